/*
 * Tests the schedule's PDF export: the fixture builds small bills through the ScheduleDocs
 * helpers, picks ViewMode 10 (the main menu's schedule) or 100 (progress mode), and calls
 * DrawJadwalPdf, then reads the written file back through PdfInfo, PdfText and PdfPage. Globals
 * set before each draw steer it: OutputFileName, TanggalMulai, ProgressTitle,
 * ProgressSignersProvider, MingguRealisasi and the realised arrays. In progress mode the test
 * clears OutputFileName and the draw fills it with a name built from the title, the report week
 * and its date. Checks cover page size, the week positions left in WeekX, the text read back, file
 * naming, cutting into pages of at most 14400 points, and that a throw while drawing leaves an
 * earlier file as it was.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <stdexcept>

#include "core/globals.h"
#include "core/records.h"
#include "schedule/schedule_export.h"
#include "schedule/schedule_pdf.h"
#include "tests/schedule/schedule_export_fixture.h"

using namespace schedfx;

namespace {

// Adds to ScheduleDocs a fixed three-division bill, a draw into the temporary folder and a filler
// for the realised curve.
class SchedulePdf : public ScheduleDocs {
protected:
    // 3 divisions and 10 items, one description wider than 400 pixels.
    void SmallBill(int32_t days) {
        Project(days);
        Division(1, QStringLiteral("A"), QStringLiteral("Pekerjaan Persiapan"));
        Division(2, QStringLiteral("B"), QStringLiteral("Pekerjaan Tanah"));
        Division(3, QStringLiteral("C"), QStringLiteral("Pekerjaan Beton"));
        // The fifth and sixth arguments are the week the item starts after and the weeks it runs,
        // as in the picture test's "weeks 3..5" for 2 and 3.
        Item(1, QStringLiteral("A"), QStringLiteral("Pembersihan lapangan"), 1000, 0, 1);
        Item(2, QStringLiteral("A"), QStringLiteral("Pengukuran dan bouwplank"), 1000, 0, 2);
        Item(3, QStringLiteral("A"), QStringLiteral("Direksi keet"), 1000, 1, 1, 1);
        Item(4, QStringLiteral("B"),
             QStringLiteral("Galian tanah pondasi batu kali sedalam satu meter termasuk pembuangan sisa tanah"), 2000, 1,
             2);
        Item(5, QStringLiteral("B"), QStringLiteral("Urugan pasir"), 500, 2, 1);
        // A row with neither amount nor weeks, so the bill holds a line that carries no weight.
        Item(6, QStringLiteral("B"), QStringLiteral("Catatan"), 0, 0, 0, 3);
        Item(7, QStringLiteral("C"), QStringLiteral("Beton K-225"), 5000, 1, 3);
        Item(8, QStringLiteral("C"), QStringLiteral("Bekisting"), 1500, 2, 2);
        Item(9, QStringLiteral("C"), QStringLiteral("Pembesian"), 2500, 1, 3, 2);
        Item(10, QStringLiteral("C"), QStringLiteral("Perawatan beton"), 300, 3, 1);
        // Prepare comes last, once every division and item is in place.
        Prepare();
    }

    // Returns OutputFileName as it stands after the draw, so a test reads whatever name the draw
    // settled on.
    QString Draw(const QString& name) {
        OutputFileName = path(name);
        DrawJadwalPdf();
        return OutputFileName;
    }

    // Weekly values rise by 5 from 10 and the cumulative ones are running sums: upTo 1 gives
    // weekly 10, 15 and cumulative 10, 25.
    void FillRealised(int upTo) {
        double sum = 0;
        for (int i = 0; i <= upTo; ++i) {
            RealisasiMingguan[size_t(i)] = 10 + 5 * i;
            sum += RealisasiMingguan[size_t(i)];
            RealisasiKumulatif[size_t(i)] = sum;
        }
        MingguRealisasi = upTo;
        // MingguRealisasi and CurWeek both point at the last filled index.
        CurWeek = upTo;
    }
};

// A pixel counts only when each channel differs from the wanted one by less than the tolerance.
int CountColour(const QImage& img, QColor want, int tolerance = 40) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) < tolerance && std::abs(c.green() - want.green()) < tolerance &&
                std::abs(c.blue() - want.blue()) < tolerance)
                ++n;
        }
    return n;
}

}  // namespace

TEST_F(SchedulePdf, MainMenuPageSizeAndTextReadBack) {
    SmallBill(28);
    ViewMode = 10;
    const QString file = Draw(QStringLiteral("jadwal.pdf"));
    EXPECT_EQ(file, path(QStringLiteral("jadwal.pdf")));
    const QString info = PdfInfo(file);
    // The newline after the count keeps "Pages: 10" from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // 28 days: R = 4 x 40 + 505 + 40, P = R + 80, page P + 20 wide;
    // height (2 + 9) x 15 + (1 + 33) x 18.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+805 x 777 pts")))) << info.toStdString();
    // WeekX holds two more entries than weeks: four weeks give six, index 1 at 505 and index 5 at
    // 505 + 4 x 40.
    EXPECT_EQ(WeekX.size(), 6u);
    EXPECT_EQ(WeekX[1], 505);
    EXPECT_EQ(WeekX[5], 665);

    const QString text = PdfText(file);
    for (const char* want :
         {"PENJADWALAN PROYEK", "Pembangunan Gedung", "Gedung Kantor Desa", "Desa Sukamaju", "Tahun 2024",
          "Waktu Pelaksanaan 28 Hari Kalender", "Minggu Ke", "Pekerjaan Beton", "Perawatan beton",
          "Rencana Prestasi Mingguan (%)", "Realisasi Prestasi Kumulatif (%)", "Sukamaju, 5 Januari 2024",
          "CV Karya Mandiri", "Budi Santoso", "Direktur", "III", "Ket"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
    // The site supervisor's signature is printed only in progress mode.
    EXPECT_FALSE(text.contains(QStringLiteral("Pengawas Lapangan")));
}

// A description with characters beyond Windows Latin-1 and with kept bytes
// of another program's encoding prints every character.
TEST_F(SchedulePdf, EveryCharacterOfADescriptionPrints) {
    SmallBill(28);
    RabItems[6].Uraian = DecodeStoredText(QByteArray("Beton caf\xE9 fc' \xE2\x89\xA5 19,3 MPa 1 m\xB3"));
    ViewMode = 10;
    const QString text = PdfText(Draw(QStringLiteral("jadwal.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Beton caf\u00E9 fc' \u2265 19,3 MPa 1 m\u00B3"))) << text.toStdString();
}

TEST_F(SchedulePdf, WeekLabelsAndSharesInTheBars) {
    struct Case {
        const char* rule;
        int days;
        const char* want;
        const char* absent;
    } cases[] = {
        {"30 days: the fifth week shows its 2 days", 30, "2 hr", nullptr},
        {"28 days: four whole weeks, no day count", 28, "4", " hr"},
    };
    // Globals are reset on each case so that the earlier bill does not carry over.
    for (const Case& c : cases) {
        testglobals::ResetCoreGlobals();
        Project(c.days);
        Division(1, QStringLiteral("A"), QStringLiteral("Persiapan"));
        Item(1, QStringLiteral("A"), QStringLiteral("Satu"), 1250, 0, 3);
        // The two amounts total 10000, so the first item weighs 12.50 % and the second 87.50 %.
        Item(2, QStringLiteral("A"), QStringLiteral("Dua"), 8750, 0, 4);
        Prepare();
        ViewMode = 10;
        const QString text = PdfText(Draw(QStringLiteral("w%1.pdf").arg(c.days)));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.want))) << c.rule;
        // The 30-day case names nothing that must be missing.
        if (c.absent) {
            EXPECT_FALSE(text.contains(QString::fromUtf8(c.absent))) << c.rule;
        }
        // A weight of 1250 over three weeks: 4.16, 4.17, 4.17.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("4\\.16\\s+4\\.17\\s+4\\.17")))) << c.rule;
        EXPECT_TRUE(text.contains(QStringLiteral("12.50"))) << c.rule;  // the weight in percent
    }
}

TEST_F(SchedulePdf, FileNameRule) {
    struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {{"/tmp/a", "/tmp/a.pdf"}, {"/tmp/a.pdf", "/tmp/a.pdf"}, {"/tmp/a.PDF", "/tmp/a.PDF.pdf"}};
    ViewMode = 10;
    for (const Case& c : cases) {
        // JadwalPdfFileName builds its answer from OutputFileName.
        OutputFileName = QString::fromLatin1(c.chosen);
        EXPECT_EQ(JadwalPdfFileName(), QString::fromLatin1(c.written)) << c.chosen;
    }
    Project(28);
    EXPECT_EQ(JadwalPdfDefaultName(), QStringLiteral("P01 Penjadwalan.pdf"));
}

TEST_F(SchedulePdf, ProgressModePlanAloneAndWithTheRealisedCurve) {
    SmallBill(28);
    ViewMode = 100;
    TanggalMulai = QDate(2024, 1, 5);
    // The title carries the temporary folder, so the name the draw builds lands there.
    ProgressTitle = path(QStringLiteral("TS P01"));
    ProgressSignersProvider = [] {
        return TProgressSigners{QStringLiteral("Andi"), QStringLiteral("1970"), QStringLiteral("Citra"),
                                QStringLiteral("1980")};
    };

    // The plan alone.
    MingguRealisasi = -5;
    // Cleared so that the draw itself chooses the name: " 0" for no realised week and the start
    // date.
    OutputFileName.clear();
    DrawJadwalPdf();
    const QString plan = path(QStringLiteral("TS P01_ 0 Jan-05-2024.pdf"));
    EXPECT_EQ(OutputFileName, plan);
    EXPECT_EQ(TempText2, path(QStringLiteral("TS P01_ 0 Jan-05-2024")));
    // The chart's first date falls a week before TanggalMulai.
    EXPECT_EQ(JadwalTanggalAwal, QDate(2023, 12, 29));
    // The page grows with the chart, which holds the caption down its scale column.
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+1020 x (\\d+) pts")).match(PdfInfo(plan));
    ASSERT_TRUE(size.hasMatch());
    // At least the 777 points of the same bill in main-menu mode.
    EXPECT_GE(size.captured(1).toInt(), 777);
    QString text = PdfText(plan);
    for (const char* want : {"5 Jan-11 Jan", "26 Jan-1 Feb", "Pengawas Lapangan", "PPTK", "Andi", "1980",
                             "Rencana Prestasi Akumulasi", "Keterangan"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
    EXPECT_FALSE(text.contains(QStringLiteral("Waktu Pelaksanaan")));
    // No realised curve, so neither its legend nor its red line.
    EXPECT_FALSE(text.contains(QStringLiteral("Realisasi Prestasi Akumulasi")));
    EXPECT_EQ(CountColour(PdfPage(plan), QColor(255, 0, 0)), 0);

    // Report week II: the realised curve up to the end of the second week.
    FillRealised(1);
    DrawJadwalPdf();
    const QString week2 = path(QStringLiteral("TS P01_II Jan-12-2024.pdf"));
    EXPECT_EQ(OutputFileName, week2);
    text = PdfText(week2);
    // Weekly 10 and 15, then cumulative 10 and 25, as FillRealised(1) made them.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("10\\.00\\s+15\\.00")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("10\\.00\\s+25\\.00")))) << text.toStdString();
    // The plan-alone page had no red, so any red here comes from the realised curve.
    EXPECT_GT(CountColour(PdfPage(week2), QColor(255, 0, 0)), CountColour(PdfPage(plan), QColor(255, 0, 0)));
    EXPECT_TRUE(text.contains(QStringLiteral("Realisasi Prestasi Akumulasi")));
}

TEST_F(SchedulePdf, ManyDivisionsGrowThePageSoTheSignatureStaysOnIt) {
    // The rows counted for the page give 3 points too few per division: from
    // about twenty divisions the signature ran below the page.
    Bill(28, 30, 1);
    Prepare();
    ViewMode = 10;
    const QString file = Draw(QStringLiteral("banyak.pdf"));
    // The layout's height must pass this reckoning of rows, which fell short of the page.
    const double counted = (30 - 1 + 30 - 1) * 15 + 33 * 18;
    EXPECT_GT(LastJadwalPdfLayout().height, counted);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Budi Santoso")));
    EXPECT_TRUE(text.contains(QStringLiteral("Direktur")));
}

TEST_F(SchedulePdf, ALargeScheduleIsCutIntoPagesThePdfAllows) {
    // 300 weeks of 40 divisions with 50 items each: 2000 items.
    Bill(300 * 7, 40, 50);
    Prepare();
    ViewMode = 10;
    const QString file = Draw(QStringLiteral("besar.pdf"));
    const TJadwalPdfLayout& layout = LastJadwalPdfLayout();
    ASSERT_GT(layout.pages.size(), 1u);
    for (const TJadwalPdfPage& pg : layout.pages) {
        // Neither side of any page may exceed 14400 points.
        EXPECT_LE(pg.width, 14400);
        EXPECT_LE(pg.height, 14400);
        EXPECT_GE(pg.height, 3);
    }
    // As on the 28-day page: R lies 40 past the last week, P = R + 80, and the page is P + 20
    // wide.
    EXPECT_EQ(layout.width, 505 + 301 * 40 + 80 + 20);
    const QString info = PdfInfo(file);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(layout.pages.size()))))
        << info.toStdString();
    const QString text = PdfText(file);
    // The title stands on the first page alone.
    EXPECT_EQ(text.count(QStringLiteral("PENJADWALAN PROYEK")), 1);
    for (const char* want : {"Item pekerjaan nomor 1 ", "Item pekerjaan nomor 2000", "Direktur"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
    // No item line is cut between two pages: each description appears whole.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Item pekerjaan nomor \\d+"))), 2000);
}

TEST_F(SchedulePdf, WeekPositionsBeyondSixteenBitsStopAtTheLast) {
    // 1700 weeks: the right edge lies at 505 + 1700 x 40 = 68505 points,
    // beyond the 16 bits the week positions are kept in.
    Project(1700 * 7);
    Item(1, QStringLiteral("A"), QStringLiteral("Pekerjaan panjang"), 1000, 0, 1700);
    Prepare();
    ViewMode = 10;
    Draw(QStringLiteral("panjang.pdf"));
    // 1700 weeks plus the two extra entries.
    ASSERT_EQ(WeekX.size(), 1702u);
    EXPECT_EQ(WeekX[1], 505);
    EXPECT_EQ(WeekX[1626], 65505);  // the last that fits; week 1627 would be at 65545
    for (size_t w = 1627; w < WeekX.size(); ++w) EXPECT_EQ(WeekX[w], 65535) << "week " << w;
}

TEST_F(SchedulePdf, AFailureWhileDrawingLeavesTheEarlierFile) {
    // The file used to be emptied before anything was drawn.
    SmallBill(28);
    // Progress mode, so that the signers are asked for while drawing.
    ViewMode = 100;
    TanggalMulai = QDate(2024, 1, 5);
    ProgressTitle = path(QStringLiteral("TS"));
    MingguRealisasi = -5;
    const QString file = path(QStringLiteral("TS_ 0 Jan-05-2024.pdf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    // The throw comes after the file name is known and before anything has been written.
    ProgressSignersProvider = []() -> TProgressSigners { throw std::runtime_error("data utama tidak terbaca"); };
    EXPECT_THROW(DrawJadwalPdf(), std::runtime_error);
    // The earlier file's bytes survive the failed draw.
    EXPECT_EQ(ReadAll(file), QByteArray("earlier"));

    // A folder that does not exist: the save throws and creates no file.
    OutputFileName = path(QStringLiteral("tidak/ada/folder.pdf"));
    ViewMode = 10;
    EXPECT_THROW(DrawJadwalPdf(), std::runtime_error);
    EXPECT_FALSE(QFile::exists(OutputFileName));
}
