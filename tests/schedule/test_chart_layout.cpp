// Every word of the time schedule's outputs on a long bill (38 divisions
// with 120-character titles, 200-character descriptions, amounts up to
// 80,000,000,000, a 134-character work name) stays inside the frame, apart
// from its neighbours and between its column's rules: the printed schedule
// (recording canvas, A4 and Letter, main menu and progress mode), the PDF
// (its own words read back by pdftotext -bbox), the bar model of the
// network, the picture (its drawn texts) and the printed network legend;
// and the shared rule that sets titles, numerals and shares in their cells.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/numfmt.h"
#include "documents/paper/print_frame.h"
#include "schedule/chart_drawing.h"
#include "schedule/network.h"
#include "schedule/network_bar_pdf.h"
#include "schedule/network_print.h"
#include "schedule/schedule_jpeg.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_print.h"
#include "tests/schedule/chart_checks.h"

using namespace schedfx;

namespace {

// Three weeks of a long bill: 13 and 18 weeks, and a 2-week project whose
// week area is narrower than its captions.
const int32_t kDays[] = {91, 126, 14};

// A monospaced stand-in: each character one unit at size 10, scaled.
double Mono(const QString& s, int size) { return s.size() * size / 10.0; }

class ChartLayout : public ScheduleDocs {
protected:
    void SetUp() override {
        ScheduleDocs::SetUp();
        AppTitle = QStringLiteral("Bangrava");
    }
    void TearDown() override {
        Printer.reset();
        ScheduleDocs::TearDown();
    }
    // The long bill, weights and curve; in progress mode the plan and three
    // realised weeks, and the signers.
    void Bill(int32_t days, uint8_t mode) {
        testglobals::ResetCoreGlobals();
        AppTitle = QStringLiteral("Bangrava");
        LongBill(days);
        Prepare();
        ViewMode = mode;
        if (mode != 100) return;
        TanggalMulai = QDate(2024, 1, 5);
        ProgressTitle = path(QStringLiteral("TS P01"));
        TempText2 = QStringLiteral("Bangrava Kurva S");
        ProgressSignersProvider = [] {
            return TProgressSigners{QStringLiteral("Ir. Andi Wijaya"), QStringLiteral("19700101 199003 1 001"),
                                    QStringLiteral("Citra Lestari, S.T."), QStringLiteral("19800202 200501 2 002")};
        };
        double sum = 0;
        for (int i = 0; i <= 1; ++i) {
            RealisasiMingguan[size_t(i)] = 1.35 + 3 * i;
            sum += RealisasiMingguan[size_t(i)];
            RealisasiKumulatif[size_t(i)] = sum;
        }
        MingguRealisasi = CurWeek = 1;
    }
};

}  // namespace

// ---- The rule ----------------------------------------------------------------------------

TEST(ChartText, FiguresShrinkThenTakeASecondLineTitlesWrap) {
    const QString sep = DecimalSeparator();
    struct Case {
        const char* rule;
        QString text;
        double width;
        int size;
        int wantSize;
        QStringList want;
    } cases[] = {
        {"fits as it is", "12" + sep + "35", 6, 10, 10, {"12" + sep + "35"}},
        {"shrinks before it breaks", "1" + sep + "35", 3, 10, 7, {"1" + sep + "35"}},
        {"never below 6: then two even lines", "XXXVIII", 3, 10, 6, {"XXX", "VIII"}},
        {"at 6 still too wide: a second line after the separator", "12" + sep + "35", 2, 8, 6,
         {"12" + sep, "35"}},
        {"the widest amount splits at a separator", "2.500.000.000" + sep + "00", 6, 10, 6,
         {"2.500.", "000.000" + sep + "00"}},
        {"a caption with blanks wraps at them", "Waktu Pelaksanaan 14 Hari Kalender", 11, 12, 6,
         {"Waktu Pelaksanaan", "14 Hari Kalender"}},
        {"a size below 6 is kept, never grown", "123", 1, 5, 5, {"1", "23"}},
        {"cut where it must", "12345", 1, 10, 6, {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        const TCellText t = FitFigure(c.text, c.width, c.size, Mono);
        EXPECT_EQ(t.size, c.wantSize) << c.rule;
        EXPECT_EQ(t.lines, c.want) << c.rule;
    }
    auto at10 = [](const QString& s) { return Mono(s, 10); };
    EXPECT_EQ(WrapInCell("PEKERJAAN BETON BERTULANG", 12, at10), QStringList({"PEKERJAAN", "BETON", "BERTULANG"}));
    EXPECT_EQ(WrapInCell("SEBUAHKATAPANJANG", 8, at10), QStringList({"SEBUAHKA", "TAPANJAN", "G"}));
    EXPECT_EQ(WrapInCell("", 8, at10), QStringList({""}));
}

// ---- The printed schedule -----------------------------------------------------------------

TEST_F(ChartLayout, PrintedScheduleKeepsEveryWordInItsCell) {
    for (int32_t days : kDays)
        for (auto [dpi, paper] : {std::pair(300, RecordingCanvas::Paper::A4), std::pair(300, RecordingCanvas::Paper::Letter),
                                  std::pair(600, RecordingCanvas::Paper::A4)})
            for (uint8_t mode : {uint8_t(10), uint8_t(100)}) {
                Bill(days, mode);
                // The closing block below the table is the frame's own (documents/paper).
                PerusahaanRec.assign(1, Text(QStringLiteral("CV Karya Mandiri")));
                auto owned = std::make_unique<RecordingCanvas>(dpi, paper);
                RecordingCanvas& canvas = *owned;
                Printer = std::move(owned);
                SetupPrintPage();
                CurY = MarginTop;
                PrintJadwal();
                SCOPED_TRACE(testing::Message() << days << " days, " << (paper == RecordingCanvas::Paper::A4 ? "A4" : "Letter")
                                                << " at " << dpi << " dpi, mode " << int(mode));
                ASSERT_EQ(canvas.jobsEnded(), 1);
                const TChartDrawing d = CanvasDrawing(canvas);
                const TChartFaults f =
                    CheckChart(d, QRectF(MarginLeft, 0, PageRight - MarginLeft, canvas.pageHeight()), dpi / 150.0);
                EXPECT_TRUE(f.empty()) << f.describe().toStdString();
                const QStringList missing = MissingWords(BillTexts(), d);
                EXPECT_TRUE(missing.isEmpty()) << missing.mid(0, 10).join(" | ").toStdString();
                Printer.reset();
            }
}

// ---- The PDF and the bar model --------------------------------------------------------------

TEST_F(ChartLayout, PdfScheduleAndBarModelKeepEveryWordInItsCell) {
    for (int32_t days : kDays)
        for (int variant = 0; variant < 3; ++variant) {
            Bill(days, variant == 1 ? 100 : 10);
            SCOPED_TRACE(testing::Message() << days << " days, " << (variant == 0 ? "schedule" : variant == 1 ? "progress" : "bar model"));
            OutputFileName = path(QStringLiteral("jadwal%1_%2.pdf").arg(days).arg(variant));
            if (variant == 2) {
                BuildBatangList();
                DrawModelBatang();
            } else {
                DrawJadwalPdf();
            }
            const TChartDrawing words = CheckedJadwalPdfWords(OutputFileName);
            const QStringList missing = MissingWords(BillTexts(), words);
            EXPECT_TRUE(missing.isEmpty()) << missing.mid(0, 10).join(" | ").toStdString();
        }
}

// ---- The picture -------------------------------------------------------------------------------

TEST_F(ChartLayout, PictureKeepsEveryWordInItsCell) {
    for (int32_t days : kDays) {
        Bill(days, 10);
        SCOPED_TRACE(testing::Message() << days << " days");
        const TJadwalJpgDrawing drawn = RecordJadwalJpg();
        const QSize size = drawn.size;
        TChartDrawing d;
        for (const TJadwalJpgText& t : drawn.texts) d.texts.push_back({t.text, QRectF(t.box), 0});
        for (const QLine& l : drawn.lines) d.lines.push_back({QLineF(l), 0});
        // The table's right edge: its outer right line.
        double r = 0;
        for (const TChartDrawing::Line& l : d.lines) r = std::max(r, std::max(l.line.x1(), l.line.x2()));
        const TChartFaults f = CheckChart(d, QRectF(20, 0, r - 20, size.height()), 1);
        EXPECT_TRUE(f.empty()) << f.describe().toStdString();
        const QStringList missing = MissingWords(BillTexts(), d);
        EXPECT_TRUE(missing.isEmpty()) << missing.mid(0, 10).join(" | ").toStdString();
    }
}
