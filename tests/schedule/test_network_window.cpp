// The network on screen (Form32) and its two pictures: node positions in
// pixels, the scroll area, the picture sizes decoded by djpeg, the file
// names the save dialog leads to, and the diagram's pixels.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include "core/globals.h"
#include "platform/jpeg.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "schedule/network_jpeg.h"
#include "schedule/network_window.h"
#include "tests/schedule/schedule_export_fixture.h"
#include "tests/support/scripted_dialogs.h"

using namespace schedfx;

namespace {

class NetworkWindow : public ScheduleDocs {
protected:
    void Act(const QString& number, const QString& list, int32_t durasi) {
        TVorb v;
        v.Kind = dkRabItem;
        v.NoKegiatan = number;
        v.Pendahulu = list;
        v.Durasi = durasi;
        v.Uraian = QStringLiteral("Pekerjaan ") + number;
        v.RecNo = 10 + number.toInt();
        RabItems.push_back(v);
    }
    // The network computed and sorted as the editor's command leaves it.
    void Compute(const QString& akhir) {
        Project(70);
        AppTitle = QStringLiteral("Bangrava");
        PendahuluAkhir = akhir;
        ComputeCpmNetwork();
        ASSERT_EQ(ResultFlag, 0) << dialogs.messages.join(" | ").toStdString();
        SortNetworkNodes(NetworkEvents);
    }
    QPoint At(int nomor) const {
        for (const TVorb& e : NetworkEvents)
            if (e.Nomor == nomor) return {e.Durasi, e.Mulai};
        return {};
    }
    void TearDown() override {
        delete Form32;
        ScheduleDocs::TearDown();
    }
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(NetworkWindow, NodesInPixelsAndTheScrollArea) {
    Act("1", "+0", 2);
    Compute("+1");
    CreateForm32();
    ShowNetworkWindow();
    ASSERT_TRUE(Form32->isVisible());
    EXPECT_EQ(Form32->windowTitle(), "Bangrava");
    EXPECT_TRUE(Form32->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Form32->size(), QSize(773, 480));
    EXPECT_EQ(Form32->Button1->text(), "Buat file jpg");
    EXPECT_EQ(Form32->Button1->geometry(), QRect(0, 0, 168, 44));
    // One row: every node at y = 200; a 2-week item widens the columns to
    // 250: W = (3 + 1) x 250.
    EXPECT_EQ(Form32->AxisWidth(), 1000);
    EXPECT_EQ(At(1), QPoint(50, 200));
    EXPECT_EQ(At(2), QPoint(1050, 200));
    // Scroll ranges: W + B across, A x rows + y0 down.
    EXPECT_EQ(Form32->PaintBox->size(), QSize(1250, 400));
    Form32->close();
}

TEST_F(NetworkWindow, TwoPicturesDecodedByDjpeg) {
    Act("1", "+0", 3);
    Act("2", "+1", 4);
    Act("3", "+1", 5);
    Act("4", "+2+3", 3);
    Compute("+4");
    PlaceNetworkNodes(NetworkEvents, ScreenDiagramMetrics(RabItems), NetworkRows, JadwalMinggu);
    const QString diagram = path(QStringLiteral("d.jpg")), legend = path(QStringLiteral("d_1.jpg"));
    const TNetworkJpegSizes s = WriteNetworkJpegs(diagram, legend, ScreenDiagramMetrics(RabItems));
    // Two rows: 200 x 2 + 50 high; 5 events: W = (round(2.5) + 1) x 200 = 600,
    // at least W + 50 + 36 + 10 wide.
    EXPECT_EQ(s.diagram.height(), 450);
    EXPECT_GE(s.diagram.width(), 696);
    EXPECT_EQ(DjpegSize(diagram), s.diagram);
    // The list: (6 activities + 1) x 20 high.
    EXPECT_EQ(s.legend.height(), 140);
    EXPECT_EQ(DjpegSize(legend), s.legend);

    // The pixels: white ground, a red critical arrow from node 1 towards node 2.
    QImage img;
    ASSERT_TRUE(ReadJpeg(diagram, &img, nullptr));
    EXPECT_GT(img.pixelColor(2, 2).lightness(), 245);
    const QPoint a = At(1), b = At(2);
    const TArrowShape k1 = NetworkArrowShape(a.x(), a.y(), b.x(), b.y(), ScreenDiagramMetrics(RabItems));
    const QPoint mid = (k1.from + 3 * k1.to) / 4;  // beyond the label
    bool red = false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QColor c = img.pixelColor(mid + QPoint(dx, dy));
            red = red || (c.red() > 180 && c.red() - c.green() > 50 && c.red() - c.blue() > 50);
        }
    EXPECT_TRUE(red) << mid.x() << "," << mid.y() << " " << img.pixelColor(mid).name().toStdString();
}

TEST_F(NetworkWindow, SaveDialogNamesBothFiles) {
    Act("1", "+0", 3);
    Compute("+1");
    CreateForm32();
    ShowNetworkWindow();
    struct Case {
        const char* rule;
        QString chosen, diagram, legend;
    } cases[] = {
        {"the extension added", "diagram", "diagram.jpg", "diagram_1.jpg"},
        {"the extension kept", "jaringan.jpg", "jaringan.jpg", "jaringan_1.jpg"},
        {"an upper-case extension is not the extension", "diagram.JPG", "diagram.JPG.jpg", "diagram.JPG_1.jpg"},
    };
    for (const Case& c : cases) {
        dialogs.files.push_back(path(c.chosen));
        Form32->Button1->click();
        EXPECT_TRUE(QFile::exists(path(c.diagram))) << c.rule;
        EXPECT_TRUE(QFile::exists(path(c.legend))) << c.rule;
    }
    EXPECT_EQ(dialogs.saveDefaults.front(), "P01 jalur kritis.jpg");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Cancelled: nothing more.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    Form32->Button1->click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    Form32->close();
}

// The diagram's title is the work's whole name: a long name widens the
// picture rather than running off its right edge.
TEST_F(NetworkWindow, ALongWorkNameWidensTheDiagram) {
    Act("1", "+0", 3);
    Act("2", "+1", 4);
    Compute("+2");
    Proyek.at(0).Uraian = LongText(QStringLiteral("Akhir-Pekerjaan"), 134);
    PlaceNetworkNodes(NetworkEvents, ScreenDiagramMetrics(RabItems), NetworkRows, JadwalMinggu);
    const QString diagram = path(QStringLiteral("d.jpg"));
    const TNetworkJpegSizes s = WriteNetworkJpegs(diagram, path(QStringLiteral("d_1.jpg")), ScreenDiagramMetrics(RabItems));
    QImage img;
    ASSERT_TRUE(ReadJpeg(diagram, &img, nullptr));
    int rightmost = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < 128) rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, 1000);  // the whole name is drawn ...
    EXPECT_LT(rightmost, s.diagram.width() - 20);  // ... inside the picture
}

// A chain too long for one picture (65,500 pixels) is drawn smaller; too
// long even at the smallest label size, it is written as several pictures
// named as the window proposes plus a number, across.
TEST_F(NetworkWindow, APictureTooLargeForOneIsDrawnSmallerOrCut) {
    struct Case {
        const char* rule;
        int items;
        int pictures;
    } cases[] = {
        {"400 activities: one picture, drawn smaller", 400, 1},
        {"700 activities: two pictures at the smallest", 700, 2},
    };
    for (const Case& c : cases) {
        RabItems.clear();
        for (int i = 1; i <= c.items; ++i) Act(QString::number(i), "+" + QString::number(i - 1), 3);
        Compute("+" + QString::number(c.items));
        PlaceNetworkNodes(NetworkEvents, ScreenDiagramMetrics(RabItems), NetworkRows, JadwalMinggu);
        const QString diagram = path(QStringLiteral("%1.jpg").arg(c.items)), legend = path(QStringLiteral("%1_1.jpg").arg(c.items));
        const TNetworkJpegSizes s = WriteNetworkJpegs(diagram, legend, ScreenDiagramMetrics(RabItems));
        EXPECT_EQ(s.diagramPictures, c.pictures) << c.rule;
        // at full size the chain is 200 pixels a node across; drawn no smaller than 6 of 11
        EXPECT_GE(s.diagram.width(), c.items * 200 * 6 / 11) << c.rule;
        EXPECT_LT(s.diagram.width(), c.items * 200) << c.rule;
        if (c.pictures == 1) {
            EXPECT_EQ(DjpegSize(diagram), s.diagram) << c.rule;
            continue;
        }
        EXPECT_FALSE(QFile::exists(diagram)) << c.rule;
        int across = 0;
        for (int n = 1; n <= c.pictures; ++n) {
            const QSize size = DjpegSize(NetworkPictureName(diagram, n));
            EXPECT_LE(size.width(), 65500) << c.rule << " " << n;
            EXPECT_EQ(size.height(), s.diagram.height()) << c.rule << " " << n;
            across += size.width();
        }
        EXPECT_EQ(across, s.diagram.width()) << c.rule;
        EXPECT_EQ(NetworkPictureName(diagram, 2), path(QStringLiteral("700 2.jpg"))) << c.rule;
        EXPECT_EQ(DjpegSize(legend), s.legend) << c.rule;
    }
}
