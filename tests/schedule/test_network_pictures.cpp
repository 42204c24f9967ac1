// "Buat file jpg" of the network window on big networks: the pictures draw
// the window's own drawing (never laid out again), band by band exactly as
// the whole drawing draws, a list of 3,300 activities is cut into pictures
// named as the window proposes plus a number, and the save is one: every
// old file stays byte for byte when a file cannot be written or the save is
// stopped from the progress bar, at its first step, midway or in its last
// band.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

#include "core/globals.h"
#include "platform/jpeg.h"
#include "platform/painter_canvas.h"
#include "platform/work_progress.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "schedule/network_jpeg.h"
#include "schedule/network_window.h"
#include "tests/app/shared_bar_fixture.h"
#include "tests/schedule/network_shapes.h"
#include "tests/schedule/schedule_export_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

using namespace schedfx;
using sharedbarfx::SecondPerStep;
using sharedbarfx::SharedBar;

namespace {

class NetworkPictures : public ScheduleDocs {
protected:
    // The bill of `n` items of the shape, computed and sorted as the
    // editor's command leaves it, shown in the window.
    void Show(const char* shape, int n) {
        Project(70);
        AppTitle = QStringLiteral("Bangrava");
        QString akhir;
        network_shapes::ShapeNamed(shape)->make(n, RabItems, akhir);
        PendahuluAkhir = akhir;
        ComputeCpmNetwork();
        ASSERT_EQ(ResultFlag, 0) << dialogs.messages.join(" | ").toStdString();
        SortNetworkNodes(NetworkEvents);
        ShowNetworkWindow();
        ASSERT_TRUE(Form32 && Form32->isVisible());
    }
    // "Buat file jpg", the save dialog answered with `name`.
    void Save(const QString& name) {
        dialogs.files.push_back(path(name));
        Form32->Button1->click();
    }
    // Every file of the folder with its bytes.
    std::map<QString, QByteArray> Files() const {
        std::map<QString, QByteArray> out;
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) out[f] = ReadAll(path(f));
        return out;
    }
    void TearDown() override {
        NetworkJpegDrawnHook = {};
        delete Form32;
        ScheduleDocs::TearDown();
    }
    ScriptedDialogs dialogs;
};

// The texts each picture drawn whole draws, as the hook shows them.
struct DrawnPictures {
    std::vector<QSize> sizes;
    std::vector<std::vector<std::pair<QPoint, QString>>> texts;
    DrawnPictures() {
        NetworkJpegDrawnHook = [this](const QSize& size, const std::function<void(PrintCanvas&)>& draw) {
            RecordingCanvas c(96, size.width(), size.height());
            c.beginDoc(QStringLiteral("gambar"));
            draw(c);
            c.endDoc();
            sizes.push_back(size);
            texts.emplace_back();
            for (const CanvasCall* t : c.texts()) texts.back().emplace_back(QPoint(t->x(), t->y()), t->text);
        };
    }
};

bool InkIn(const QImage& img, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
}

// The dark pixels of two pictures of one drawing with no ink, however
// light, within a pixel of them in the other.
struct Strays {
    int ink = 0, missing = 0, extra = 0;
    QPoint firstMissing, firstExtra;
};
Strays InkWithoutInkNear(const QImage& picture, const QImage& drawing) {
    auto dark = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 100; };
    auto near = [](const QImage& img, int x, int y) {
        for (int v = std::max(y - 1, 0); v <= std::min(y + 1, img.height() - 1); ++v)
            for (int u = std::max(x - 1, 0); u <= std::min(x + 1, img.width() - 1); ++u)
                if (qGray(img.pixel(u, v)) < 200) return true;
        return false;
    };
    Strays s;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) {
            if (dark(drawing, x, y)) {
                ++s.ink;
                if (!near(picture, x, y) && s.missing++ == 0) s.firstMissing = QPoint(x, y);
            }
            if (dark(picture, x, y) && !near(drawing, x, y) && s.extra++ == 0) s.firstExtra = QPoint(x, y);
        }
    return s;
}

}  // namespace

// 3,300 activities: the list, (3,302 + 1) x 20 pixels high, is cut between
// its lines into a picture of 65,500 rows under "Keterangan:" and one going
// on at its top, named as the window proposes plus a number; the chain's
// diagram is drawn smaller and cut across, as before.
TEST_F(NetworkPictures, AListOf3300ActivitiesIsCutIntoPicturesNamedAsProposedPlusANumber) {
    Show("Chain", 3300);
    DrawnPictures drawn;
    Save(QStringLiteral("jaringan"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(dialogs.saveDefaults, QStringList{QStringLiteral("P01 jalur kritis.jpg")});

    const QString diagram = path(QStringLiteral("jaringan.jpg")), legend = path(QStringLiteral("jaringan_1.jpg"));
    EXPECT_FALSE(QFile::exists(diagram));
    EXPECT_FALSE(QFile::exists(legend));
    EXPECT_EQ(NetworkPictureName(legend, 2), path(QStringLiteral("jaringan_1 2.jpg")));
    // The list's two pictures, as djpeg reads them: 3,272 lines under the
    // heading (65,500 rows), then the other 28 from the top ((28 + 2) x 20).
    const QSize first = DjpegSize(NetworkPictureName(legend, 1)), second = DjpegSize(NetworkPictureName(legend, 2));
    EXPECT_EQ(first.height(), 65500);
    EXPECT_EQ(second.height(), 600);
    EXPECT_EQ(second.width(), first.width());
    EXPECT_FALSE(QFile::exists(NetworkPictureName(legend, 3)));
    ASSERT_EQ(drawn.texts.size(), 2u) << "the hook shows the list's pictures (the diagram is drawn smaller)";
    const auto& a = drawn.texts[0];
    const auto& b = drawn.texts[1];
    ASSERT_EQ(a.size(), 3273u);
    EXPECT_EQ(a.front(), std::make_pair(QPoint(20, 20), QStringLiteral("Keterangan:")));
    EXPECT_EQ(a[1], std::make_pair(QPoint(20, 40), QStringLiteral("K1 = Pekerjaan 1")));
    EXPECT_EQ(a.back(), std::make_pair(QPoint(20, 20 + 20 * 3272), QStringLiteral("K3272 = Pekerjaan 3272")));
    ASSERT_EQ(b.size(), 28u);
    EXPECT_EQ(b.front(), std::make_pair(QPoint(20, 20), QStringLiteral("K3273 = Pekerjaan 3273")));
    EXPECT_EQ(b.back(), std::make_pair(QPoint(20, 20 + 20 * 27), QStringLiteral("K3300 = Pekerjaan 3300")));
    // The written second picture carries its first line at its top, nothing below its last.
    QImage img;
    ASSERT_TRUE(ReadJpeg(NetworkPictureName(legend, 2), &img, nullptr));
    EXPECT_TRUE(InkIn(img, QRect(20, 20, 60, 14)));
    EXPECT_FALSE(InkIn(img, QRect(0, 20 + 20 * 28, img.width(), 600 - 20 - 20 * 28)));

    // The diagram: a chain 200 pixels a node across, drawn at 6 of 11 and cut across.
    int pictures = 0, across = 0;
    for (int n = 1; QFile::exists(NetworkPictureName(diagram, n)); ++n, ++pictures) {
        const QSize size = DjpegSize(NetworkPictureName(diagram, n));
        EXPECT_LE(size.width(), 65500) << n;
        across += size.width();
    }
    EXPECT_GE(pictures, 2);
    EXPECT_EQ(pictures, (across + 65499) / 65500);
    EXPECT_GE(across, 3300 * 200 * 6 / 11);
}

// The pictures draw what the window shows: a print or a new computation
// that places the events again (in printer dots) and changes the list
// afterwards changes neither picture.
TEST_F(NetworkPictures, ThePicturesDrawTheWindowsDrawingNotTheNetworkAsItStandsNow) {
    Show("Random", 120);
    Save(QStringLiteral("a.jpg"));
    const std::map<QString, QByteArray> first = Files();
    ASSERT_EQ(first.size(), 2u);
    PlaceNetworkNodes(NetworkEvents, PrintedDiagramMetrics(RabItems, 2.0f), NetworkRows, JadwalMinggu);
    KegiatanList[1].Uraian = QStringLiteral("Diubah sesudahnya");
    QDir().mkpath(path(QStringLiteral("b")));
    Save(QStringLiteral("b/a.jpg"));
    EXPECT_EQ(ReadAll(path(QStringLiteral("b/a.jpg"))), first.at(QStringLiteral("a.jpg")));
    EXPECT_EQ(ReadAll(path(QStringLiteral("b/a_1.jpg"))), first.at(QStringLiteral("a_1.jpg")));
}

// Each band draws only the nodes and arrows that reach into it: every
// stroke of the whole drawing is in the picture and nothing else (a line
// cut at a band's edge may lie a fraction of a pixel aside, as a smoothed
// line does wherever a picture's edge cuts it).
TEST_F(NetworkPictures, BandsDrawWhatTheWholeDrawingDraws) {
    for (const char* shape : {"Random", "FourEventComb"}) {
        SCOPED_TRACE(shape);
        RabItems.clear();
        Show(shape, 300);
        QImage whole;
        NetworkJpegDrawnHook = [&whole](const QSize& size, const std::function<void(PrintCanvas&)>& draw) {
            if (!whole.isNull()) return;  // the diagram comes first
            whole = QImage(size, QImage::Format_RGB32);
            whole.fill(Qt::white);
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::TextAntialiasing, true);
            PainterCanvas c(p, Form32->PaintBox->logicalDpiX(), size.width(), size.height());
            c.setBrushClear();
            draw(c);
        };
        const QString name = QStringLiteral("%1.jpg").arg(QLatin1String(shape));
        Save(name);
        NetworkJpegDrawnHook = {};
        ASSERT_FALSE(whole.isNull());
        // Both through the same encoder, so that its blur is alike in both.
        const QString again = path(QStringLiteral("whole.jpg"));
        ASSERT_TRUE(WriteJpegBands(whole.width(), whole.height(), whole.height(), [&](int, int) { return whole; }, again,
                                   90, 96, nullptr));
        QImage banded, drawn;
        ASSERT_TRUE(ReadJpeg(path(name), &banded, nullptr));
        ASSERT_TRUE(ReadJpeg(again, &drawn, nullptr));
        ASSERT_EQ(banded.size(), drawn.size());
        const Strays strays = InkWithoutInkNear(banded, drawn);
        EXPECT_GT(strays.ink, 20000);
        EXPECT_EQ(strays.missing, 0) << "ink of the whole drawing not in the picture, first at " << strays.firstMissing.x()
                                     << "," << strays.firstMissing.y();
        EXPECT_EQ(strays.extra, 0) << "ink in the picture the whole drawing has not, first at " << strays.firstExtra.x()
                                   << "," << strays.firstExtra.y();
        delete Form32;
    }
}

// Nothing is written before the save knows it can write every picture: a
// list whose file cannot be made, and a save stopped from the bar at its
// first step, midway and in its last band, keep every old file as it was
// and leave nothing beside them.
TEST_F(NetworkPictures, EveryOldFileStaysWhenTheSaveCannotFinish) {
    Show("Random", 400);
    const std::map<QString, QByteArray> old = {{QStringLiteral("gambar.jpg"), "gambar lama"},
                                               {QStringLiteral("gambar_1.jpg"), "daftar lama"}};
    for (const auto& [name, bytes] : old) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A whole save, counted: a step at every band drawn and encoded, the bar
    // moving on by a little at a time up to the end.
    int steps = 0;
    {
        QDir().mkpath(path(QStringLiteral("utuh")));
        SecondPerStep clock;
        std::vector<int> shown;
        clock.onStep = [&] {
            if (SharedBar()) shown.push_back(SharedBar()->findChild<QProgressBar*>()->value());
        };
        Save(QStringLiteral("utuh/gambar.jpg"));
        steps = clock.steps;
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
        ASSERT_GT(steps, 20);
        ASSERT_FALSE(shown.empty());
        EXPECT_GE(shown.back(), 95);
        for (size_t i = 1; i < shown.size(); ++i) {
            EXPECT_GE(shown[i], shown[i - 1]) << "step " << i;
            EXPECT_LE(shown[i] - shown[i - 1], 10) << "step " << i;
        }
    }
    struct Stop {
        const char* when;
        int at;  // the clock's reading
    } stops[] = {{"at its first step", 1}, {"midway", steps / 2}, {"in its last band", steps - 1}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.when);
        dialogs.messages.clear();
        SecondPerStep clock;
        bool pressed = false;
        clock.onStep = [&] {
            if (pressed || clock.steps < stop.at || !SharedBar()) return;
            pressed = true;
            QTest::mouseClick(SharedBar()->findChild<QPushButton*>(QStringLiteral("WorkStopButton")), Qt::LeftButton);
        };
        Save(QStringLiteral("gambar.jpg"));
        EXPECT_TRUE(pressed);
        EXPECT_EQ(dialogs.messages, QStringList{SaveStoppedText()});
        EXPECT_EQ(Files(), old);
        EXPECT_EQ(SharedBar(), nullptr);
    }
    // The list's file cannot be made (a folder of its name): the diagram is not written either.
    dialogs.messages.clear();
    QDir().mkpath(path(QStringLiteral("x_1.jpg")));
    QFile::copy(path(QStringLiteral("gambar.jpg")), path(QStringLiteral("x.jpg")));
    const std::map<QString, QByteArray> before = Files();
    Save(QStringLiteral("x.jpg"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("x_1.jpg"))) << dialogs.messages.front().toStdString();
    EXPECT_EQ(Files(), before);
}
