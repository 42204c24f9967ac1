// The bar model of the network as PDF, read back with pdfinfo, pdftotext
// and pdftoppm: the schedule page with its own title and height, the blue
// lines from each predecessor's bar end to its successor's bar start in
// place of the S-curve, the bars' positions, and the command's refusals
// (the schedule check runs first).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/globals.h"
#include "schedule/network.h"
#include "schedule/network_bar_pdf.h"
#include "schedule/schedule_pdf.h"
#include "tests/schedule/schedule_export_fixture.h"
#include "tests/support/scripted_dialogs.h"

using namespace schedfx;

namespace {

class BarModel : public ScheduleDocs {
protected:
    // A numbered item: activity number, list, start, duration.
    void Act(int32_t nomor, const QString& kode, const QString& number, const QString& list, int32_t mulai,
             int32_t durasi, uint16_t sub = 0) {
        Item(nomor, kode, QStringLiteral("Pekerjaan nomor %1").arg(nomor), 1000.0 * nomor, mulai, durasi, sub);
        RabItems.back().NoKegiatan = number;
        RabItems.back().Pendahulu = list;
        RabItems.back().RecNo = 100 + nomor;
    }
    // Project of 10 weeks, two divisions, five rows (one a note without a bar).
    void Network() {
        Project(70);
        Division(1, QStringLiteral("D1"), QStringLiteral("Pekerjaan Persiapan"));
        Division(2, QStringLiteral("D2"), QStringLiteral("Pekerjaan Struktur"));
        Act(1, "D1", "1", "+0", 0, 2);
        Act(2, "D1", "2", "+1", 2, 3);
        Act(3, "D2", "3", "+1", 2, 2);
        Act(4, "D2", "0", "0", 0, 0, 3);
        Act(5, "D2", "5", "+2+3", 5, 2);
        PendahuluAkhir = QStringLiteral("+5");
        TotalRab = 0;
        for (const TVorb& v : RabItems)
            if (IsCountedItem(v)) TotalRab += v.Volume * v.HargaSatuan;
    }
    const TVorb& Entry(int32_t nomor) const {
        for (const TVorb& b : BatangList)
            if (b.Nomor == nomor) return b;
        static const TVorb none;
        return none;
    }
    ScriptedDialogs dialogs;
};

bool Bluish(QRgb c) { return qBlue(c) > 150 && qRed(c) < 150 && qGreen(c) < 150; }

// Is there a bluish pixel within 1 pixel of (x, y) (points, y from the bottom)?
bool BlueNear(const QImage& page, double x, double y) {
    const int px = int(std::lround(x)), py = int(std::lround(page.height() - y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (page.valid(px + dx, py + dy) && Bluish(page.pixel(px + dx, py + dy))) return true;
    return false;
}

}  // namespace

TEST_F(BarModel, PageTitleBarsAndRelationLines) {
    Network();
    const QString chosen = path(QStringLiteral("model"));
    dialogs.files.push_back(chosen);
    mnexgarisClick(nullptr);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(dialogs.saveDefaults, QStringList{"P01 jaringan_batang.pdf"});
    const QString file = chosen + QStringLiteral(".pdf");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(OutputFileName, file);
    EXPECT_EQ(ViewMode, 10);

    // Page: P + 20 wide (R = 10 x 40 + 505 + 40, P = R + 80); every row at
    // 18 points: (2 - 1 + 5 - 1 + 0 + 33) x 18.
    const QString info = PdfInfo(file);
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       1045 x 684 pts"))) << info.toStdString();
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("DIAGRAM HUBUNGAN AKTIVITAS"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pekerjaan nomor 5")));
    EXPECT_FALSE(text.contains(QStringLiteral("PENJADWALAN PROYEK")));
    EXPECT_FALSE(text.contains(QStringLiteral("80%")));  // no S-curve scale

    // Bars: x from C3 + 40 x start to C3 + 40 x (start + duration); the note none.
    EXPECT_EQ(Entry(1).Hari, 505);
    EXPECT_EQ(Entry(1).Bulan, 585);
    EXPECT_EQ(Entry(5).Hari, 705);
    EXPECT_EQ(Entry(5).Bulan, 785);
    EXPECT_EQ(Entry(4).Hari, 0);
    EXPECT_EQ(Entry(4).Mulai, 0);
    EXPECT_EQ(Entry(2).KodeDivisi, "2");
    EXPECT_GT(Entry(1).Mulai, Entry(2).Mulai);  // item 2 lies lower on the page

    // Blue lines: 1 -> 2, 1 -> 3, 2 -> 5, 3 -> 5, halfway along each.
    const QImage page = PdfPage(file);
    ASSERT_FALSE(page.isNull());
    auto middle = [&](int32_t from, int32_t to) {
        return BlueNear(page, (Entry(from).Bulan + Entry(to).Hari) / 2.0, (Entry(from).Mulai + Entry(to).Mulai) / 2.0);
    };
    EXPECT_TRUE(middle(1, 2));
    EXPECT_TRUE(middle(1, 3));
    EXPECT_TRUE(middle(2, 5));
    EXPECT_TRUE(middle(3, 5));
    EXPECT_FALSE(middle(1, 5));  // no relation, no line
}

TEST_F(BarModel, PageHeightCountsEveryRowAtEighteenPoints) {
    // 3 divisions, 20 items, 2 descriptions longer than one line of 400 pixels.
    Project(140);
    for (int d = 1; d <= 3; ++d) Division(d, QStringLiteral("D%1").arg(d), QStringLiteral("Divisi %1").arg(d));
    const QString longText = QStringLiteral(
        "Pekerjaan pemasangan rangka atap baja ringan lengkap dengan reng, penutup atap genteng metal dan "
        "bubungan");
    for (int i = 1; i <= 20; ++i) {
        Item(i, QStringLiteral("D%1").arg(1 + (i - 1) / 7), i <= 2 ? longText : QStringLiteral("Item %1").arg(i),
             1000, 0, 2);
        RabItems.back().NoKegiatan = QString::number(i);
        RabItems.back().Pendahulu = QStringLiteral("+0");
    }
    Prepare();
    ViewMode = 10;
    BuildBatangList();
    OutputFileName = path(QStringLiteral("tinggi.pdf"));
    DrawModelBatang();
    EXPECT_EQ(LastJadwalPdfLayout().height, (2 + 19 + 2 + 33) * 18);
    EXPECT_TRUE(PdfInfo(OutputFileName).contains(QStringLiteral(" x 1008 pts")));
}

TEST_F(BarModel, RefusalsWriteNoFile) {
    // A start beyond the project's weeks: the schedule check's message, no
    // save dialog, no file.
    Network();
    RabItems[4].Mulai = 9;
    dialogs.files.push_back(path(QStringLiteral("model.pdf")));
    mnexgarisClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.fileTitles.isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("model.pdf"))));

    // An activity without successor: the network's message.
    testglobals::ResetCoreGlobals();
    dialogs.messages.clear();
    Network();
    PendahuluAkhir.clear();
    mnexgarisClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().startsWith(QStringLiteral("Kegiatan 5 ")));
    EXPECT_TRUE(dialogs.fileTitles.isEmpty());

    // A cancelled save dialog.
    testglobals::ResetCoreGlobals();
    dialogs.messages.clear();
    dialogs.files.clear();
    Network();
    mnexgarisClick(nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.fileTitles.size(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
