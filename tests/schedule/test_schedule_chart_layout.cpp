// The schedule chart's shared layout (schedule/schedule_chart_layout.h) and
// what it promises every output: no figure broken inside its characters,
// on schedules of 1, 13 and 52 weeks, on every paper the print path accepts
// (A4, Letter, F4 215 x 330 mm, Legal), in the printed schedule (recording
// canvas and a real PDF read back with pdftotext -bbox), the PDF and the
// picture; and the rules themselves (whole figures, weeks over page sets).
#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "platform/qt_print_canvas.h"
#include "schedule/schedule_chart_layout.h"
#include "schedule/schedule_jpeg.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_print.h"
#include "tests/schedule/chart_checks.h"

using namespace schedfx;

namespace {

// A monospaced stand-in: each character one unit at size 10, scaled.
double Mono(const QString& s, int size) { return s.size() * size / 10.0; }

struct Paper {
    const char* name;
    QSizeF mm;
};
const Paper kPapers[] = {{"A4", {210, 297}}, {"Letter", {215.9, 279.4}}, {"F4", {215, 330}}, {"Legal", {215.9, 355.6}}};
int Dots(double mm, int dpi) { return int(mm / 25.4 * dpi); }

// 1, 13 and 52 weeks.
const int32_t kDays[] = {7, 91, 364};

// Every figure the chart carries, as one text each.
QStringList Figures(const TScheduleChart& chart) {
    QStringList out;
    for (const TChartWeek& w : chart.week) out << w.label;
    for (const TChartRow& row : chart.rows) {
        out << row.number << row.weight;
        for (const TChartWeekFigure& f : row.shares) out << f.text;
    }
    for (const auto& values : chart.summary)
        for (const TChartWeekFigure& f : values) out << f.text;
    out.removeAll(QString());
    out.removeDuplicates();
    return out;
}

// The figures that are not drawn whole as one text.
QStringList Broken(const QStringList& figures, const TChartDrawing& d) {
    QSet<QString> drawn;
    for (const TChartDrawing::Text& t : d.texts)
        for (const QString& w : t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) drawn.insert(w);
    QStringList broken;
    // A figure with a blank ("3 hr") may stand at it as two words.
    for (const QString& f : figures)
        for (const QString& w : f.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!drawn.contains(w)) broken << f;
    return broken;
}

// The picture's texts and lines as a chart drawing, and the frame they
// stand in: from the week area's left edge to its rightmost line.
TChartDrawing JpgChartDrawing(const TJadwalJpgDrawing& drawn) {
    TChartDrawing d;
    for (const TJadwalJpgText& t : drawn.texts) d.texts.push_back({t.text, QRectF(t.box), 0});
    for (const QLine& l : drawn.lines) d.lines.push_back({QLineF(l), 0});
    return d;
}
QRectF JpgChartFrame(const TChartDrawing& d, const TJadwalJpgDrawing& drawn) {
    double r = 0;
    for (const TChartDrawing::Line& l : d.lines) r = std::max(r, std::max(l.line.x1(), l.line.x2()));
    return QRectF(20, 0, r - 20, drawn.size.height());
}

class ChartEveryPaper : public ScheduleDocs {
protected:
    void TearDown() override {
        Printer.reset();
        ScheduleDocs::TearDown();
    }
    // The schedule printed on a recording A4 page at 300 dots per inch.
    static RecordingCanvas& PrintJadwalOnA4() {
        auto owned = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4);
        RecordingCanvas& canvas = *owned;
        Printer = std::move(owned);
        SetupPrintPage();
        CurY = MarginTop;
        PrintJadwal();
        return canvas;
    }
    // The long bill over `days`, its weights and curve; in progress mode the
    // plan with two realised weeks and the signers.
    void Bill(int32_t days, uint8_t mode) {
        testglobals::ResetCoreGlobals();
        AppTitle = QStringLiteral("Bangrava");
        LongBill(days);
        Prepare();
        ViewMode = mode;
        PerusahaanRec.assign(1, Text(QStringLiteral("CV Karya Mandiri")));
        if (mode != 100) return;
        TanggalMulai = QDate(2024, 12, 23);  // the weeks run over the turn of the year
        ProgressTitle = path(QStringLiteral("TS P01"));
        TempText2 = QStringLiteral("Bangrava Kurva S");
        double sum = 0;
        for (int i = 0; i <= std::min(1, JadwalMinggu - 1); ++i) {
            RealisasiMingguan[size_t(i)] = 26.57 + 3 * i;
            sum += RealisasiMingguan[size_t(i)];
            RealisasiKumulatif[size_t(i)] = sum;
        }
        MingguRealisasi = CurWeek = std::min(1, JadwalMinggu - 1);
    }
    // The chart as the outputs lay it out (sorting is idempotent).
    QStringList ChartFigures(TChartOutput output) { return Figures(LayOutScheduleChart(output)); }
};

}  // namespace

// ---- The rules --------------------------------------------------------------------------------

TEST(ScheduleChartRules, AFigureIsWholeOnOneLineOrReportedTooWide) {
    struct Case {
        const char* rule;
        QString text;
        double width;
        int size;
        TFigureFit want;
    } cases[] = {
        {"fits as it is", "26.57", 6, 10, {10, true}},
        {"smaller before anything else", "26.57", 3.5, 10, {7, true}},
        {"at 6 still too wide: not cut, reported", "100.00", 2, 7, {6, false}},
        {"a numeral the same", "XXXVIII", 4, 8, {6, false}},
        {"a size below 6 is kept", "12", 1, 5, {5, true}},
    };
    for (const Case& c : cases) {
        const TFigureFit f = FitWholeFigure(c.text, c.width, c.size, Mono);
        EXPECT_EQ(f.size, c.want.size) << c.rule;
        EXPECT_EQ(f.fits, c.want.fits) << c.rule;
    }
    // A cell whose right edge lies left of its left edge holds nothing and
    // is never measured.
    int measured = 0;
    auto counting = [&measured](const QString& s, int size) {
        ++measured;
        return Mono(s, size);
    };
    for (double width : {0.0, -1.0, -1e9, std::nan("")}) {
        const TFigureFit f = FitWholeFigure(QStringLiteral("5 Jan-"), width, 6, counting);
        EXPECT_FALSE(f.fits) << width;
        EXPECT_EQ(f.size, 6) << width;
    }
    EXPECT_EQ(measured, 0);
}

TEST(ScheduleChartRules, WeeksSpreadOverPageSetsOnlyWhereTheirFiguresNeedIt) {
    struct Case {
        const char* rule;
        int32_t weeks;
        double area, need;
        double width;
        std::vector<std::pair<int32_t, int32_t>> bands;
    } cases[] = {
        {"all on one page set when they fit", 10, 1000, 87, 100, {{1, 10}}},
        {"one week", 1, 1000, 87, 1000, {{1, 1}}},
        {"as many as hold the need, sharing the area", 52, 1020, 87, 92, {{1, 11}, {12, 22}, {23, 33}, {34, 44}, {45, 52}}},
        {"exactly the need", 4, 348, 87, 87, {{1, 4}}},
        {"an area narrower than one week: one week a page set", 3, 50, 87, 50, {{1, 1}, {2, 2}, {3, 3}}},
        {"no area: still every week, none negative", 2, -40, 87, 0, {{1, 1}, {2, 2}}},
        {"no need: the area shared evenly by the weeks", 40, 1850, 0, 46, {{1, 40}}},
        {"no weeks", 0, 1000, 87, 0, {}},
    };
    for (const Case& c : cases) {
        const TWeekBands b = SpreadWeeks(c.weeks, c.area, c.need);
        EXPECT_EQ(b.columnWidth, c.width) << c.rule;
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const TWeekBand& band : b.bands) got.emplace_back(band.first, band.last);
        EXPECT_EQ(got, c.bands) << c.rule;
    }
}

// The curve area is as tall as its rows, or as its five scale steps of a
// label each, or as its caption, whichever is tallest.
TEST(ScheduleChartRules, TheCurveAreaHoldsItsScaleAndCaption) {
    EXPECT_DOUBLE_EQ(CurveAreaHeight(900, 30, 400), 900);   // many rows
    EXPECT_DOUBLE_EQ(CurveAreaHeight(60, 30, 0), 150);      // one row: the scale's labels apart
    EXPECT_DOUBLE_EQ(CurveAreaHeight(60, 30, 400), 400);    // one row: the caption down the scale column
    EXPECT_DOUBLE_EQ(CurveAreaHeight(0, 0, 0), 0);
}

// A curve's segment keeps to the area between its top and bottom: the part
// outside is cut where it crosses the edge, a segment wholly outside is
// dropped, and the edges may come in either order (PDF heights grow upwards).
TEST(ScheduleChartRules, CurvesAreClippedToTheCurveArea) {
    const struct {
        TCurveSegment in;
        bool kept;
        TCurveSegment out;
    } cases[] = {
        {{0, 50, 10, 80}, true, {0, 50, 10, 80}},      // inside
        {{0, 100, 10, 140}, true, {0, 100, 5, 120}},   // leaves through the bottom (120)
        {{0, 40, 10, 0}, true, {0, 40, 5, 20}},        // leaves through the top (20)
        {{0, 0, 10, 140}, true, {10.0 / 7, 20, 60.0 / 7, 120}},  // crosses the whole area
        {{0, 130, 10, 150}, false, {}},                 // below it
        {{0, 0, 10, 10}, false, {}},                    // above it
    };
    for (const auto& c : cases)
        for (bool upwards : {false, true}) {
            TCurveSegment seg = c.in;
            const bool kept = upwards ? ClipToCurveArea(seg, 120, 20) : ClipToCurveArea(seg, 20, 120);
            ASSERT_EQ(kept, c.kept) << c.in.y1 << " " << c.in.y2;
            if (!kept) continue;
            EXPECT_NEAR(seg.x1, c.out.x1, 1e-9);
            EXPECT_NEAR(seg.y1, c.out.y1, 1e-9);
            EXPECT_NEAR(seg.x2, c.out.x2, 1e-9);
            EXPECT_NEAR(seg.y2, c.out.y2, 1e-9);
        }
    EXPECT_TRUE(InCurveArea(20, 120, 20));
    EXPECT_FALSE(InCurveArea(121, 20, 120));
}

TEST(ScheduleChartRules, TheStackedCaptionKeepsItsFigureWhole) {
    EXPECT_EQ(StackedCaption(QStringLiteral("Durasi 91 hari")),
              QStringList({"D", "u", "r", "a", "s", "i", " ", "91", " ", "h", "a", "r", "i"}));
    EXPECT_EQ(StackedCaption(QStringLiteral("Pelaksanaan 3650 hari")).at(12), QStringLiteral("3650"));
    EXPECT_EQ(StackedCaption(QStringLiteral("7")), QStringList({"7"}));
    EXPECT_EQ(StackedCaption(QString()), QStringList());
}

// ---- The printed schedule on every paper ---------------------------------------------------------

// On the recording canvas, upright and on its side: every word inside the paper's table frame, none
// over another or crossed by a rule, every figure drawn whole, every word of
// the bill on the paper.
TEST_F(ChartEveryPaper, PrintedScheduleKeepsEveryFigureWholeOnEveryPaper) {
    for (int32_t days : kDays)
        for (const Paper& paper : kPapers)
            for (bool landscape : {false, true})
                for (uint8_t mode : {uint8_t(10), uint8_t(100)}) {
                    SCOPED_TRACE(testing::Message() << days << " days on " << paper.name << (landscape ? " landscape" : "")
                                                    << ", mode " << int(mode));
                    Bill(days, mode);
                    const QSizeF mm = landscape ? paper.mm.transposed() : paper.mm;
                    auto owned = std::make_unique<RecordingCanvas>(300, Dots(mm.width(), 300), Dots(mm.height(), 300));
                    RecordingCanvas& canvas = *owned;
                    Printer = std::move(owned);
                    SetupPrintPage();
                    CurY = MarginTop;
                    PrintJadwal();
                    ASSERT_EQ(canvas.jobsEnded(), 1);
                    const TChartDrawing d = CanvasDrawing(canvas);
                    const TChartFaults f = CheckChart(d, QRectF(MarginLeft, 0, PageRight - MarginLeft, canvas.pageHeight()), 2);
                    EXPECT_TRUE(f.empty()) << f.describe().toStdString();
                    const QStringList broken = Broken(ChartFigures(TChartOutput::Print), d);
                    EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(" | ").toStdString();
                    const QStringList missing = MissingWords(BillTexts(), d);
                    EXPECT_TRUE(missing.isEmpty()) << missing.mid(0, 10).join(" | ").toStdString();
                    // No figure below 6 points; nothing turned but a division's numeral.
                    static const QRegularExpression numeral(QStringLiteral("^[IVXLCDM]+$"));
                    for (const CanvasCall* t : canvas.texts()) {
                        EXPECT_GE(t->font.size, kFigureMinFont) << t->describe().toStdString();
                        if (t->font.orientation != 0) {
                            EXPECT_TRUE(numeral.match(t->text).hasMatch()) << t->describe().toStdString();
                        }
                    }
                    Printer.reset();
                }
}

// The same through the print path into a PDF file on each paper, read back
// by poppler: every figure one word, every word on its page.
TEST_F(ChartEveryPaper, PrintedScheduleAsPdfReadsEveryFigureAsOneWord) {
    for (int32_t days : kDays)
        for (const Paper& paper : kPapers) {
            const uint8_t mode = days == 91 ? 100 : 10;
            SCOPED_TRACE(testing::Message() << days << " days on " << paper.name << ", mode " << int(mode));
            Bill(days, mode);
            const QString file = path(QStringLiteral("jadwal_%1_%2.pdf").arg(days).arg(paper.name));
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setResolution(300);
            printer->setPageSize(QPageSize(paper.mm, QPageSize::Millimeter));
            printer->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
            printer->setOutputFileName(file);
            Printer = std::make_unique<QtPrintCanvas>(std::move(printer));
            SetupPrintPage();
            CurY = MarginTop;
            PrintJadwal();
            Printer.reset();
            const TChartDrawing words = PdfWords(file, {});
            ASSERT_FALSE(words.texts.empty());
            const QStringList broken = Broken(ChartFigures(TChartOutput::Print), words);
            EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(" | ").toStdString();
            const double w = paper.mm.width() / 25.4 * 72, h = paper.mm.height() / 25.4 * 72;
            for (const TChartDrawing::Text& t : words.texts) {
                EXPECT_TRUE(QRectF(0, 0, w, h).adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.box))
                    << "p" << t.page << " " << t.text.toStdString();
            }
        }
}

// ---- The PDF and the picture ---------------------------------------------------------------------

TEST_F(ChartEveryPaper, PdfAndPictureKeepEveryFigureWhole) {
    for (int32_t days : kDays)
        for (uint8_t mode : {uint8_t(10), uint8_t(100)}) {
            SCOPED_TRACE(testing::Message() << days << " days, mode " << int(mode));
            Bill(days, mode);
            OutputFileName = path(QStringLiteral("jadwal%1.pdf").arg(days));
            DrawJadwalPdf();
            const TChartDrawing words = CheckedJadwalPdfWords(OutputFileName);
            const QStringList broken = Broken(ChartFigures(TChartOutput::Pdf), words);
            EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(" | ").toStdString();
            if (mode == 100) continue;  // the picture is the main menu's only

            const TJadwalJpgDrawing drawn = RecordJadwalJpg();
            const TChartDrawing d = JpgChartDrawing(drawn);
            const TChartFaults g = CheckChart(d, JpgChartFrame(d, drawn), 1);
            EXPECT_TRUE(g.empty()) << g.describe().toStdString();
            const QStringList brokenJpg = Broken(ChartFigures(TChartOutput::Picture), d);
            EXPECT_TRUE(brokenJpg.isEmpty()) << brokenJpg.mid(0, 10).join(" | ").toStdString();
        }
}

// The curve's first point stands on the summary's top rule at the week
// area's left edge, beside the total "100" of the weight column: on a short
// bill of one week, whose curve is drawn, its star leaves the total clear.
TEST_F(ChartEveryPaper, TheCurvesFirstStarLeavesTheTotalClear) {
    testglobals::ResetCoreGlobals();
    AppTitle = QStringLiteral("Bangrava");
    schedfx::Bill(7, 2, 2);
    Prepare();
    ViewMode = 10;
    RecordingCanvas& canvas = PrintJadwalOnA4();
    auto ink = [](const QRectF& b) { return b.adjusted(0, b.height() / 5, 0, -b.height() / 5); };
    const TChartDrawing d = CanvasDrawing(canvas);
    int stars = 0, totals = 0;
    for (const TChartDrawing::Text& star : d.texts) {
        if (star.text != QLatin1String("*")) continue;
        ++stars;
        for (const TChartDrawing::Text& total : d.texts) {
            if (total.text != QLatin1String("100")) continue;
            ++totals;
            EXPECT_FALSE(ink(star.box).intersects(ink(total.box))) << "star at " << star.box.x() << "," << star.box.y();
        }
    }
    EXPECT_EQ(stars, 2);
    EXPECT_GE(totals, 2);
    Printer.reset();

    // The picture's stars are drawn in short lines.
    const TJadwalJpgDrawing drawn = RecordJadwalJpg();
    int checked = 0;
    for (const TJadwalJpgText& t : drawn.texts) {
        if (t.text != QLatin1String("100")) continue;
        for (const QLine& l : drawn.lines) {
            if (std::hypot(l.dx(), l.dy()) > 10) continue;  // a star's stroke
            ++checked;
            const QRect stroke = QRect(l.p1(), l.p2()).normalized();
            EXPECT_FALSE(stroke.intersects(t.box)) << t.box.x() << "," << t.box.y();
        }
    }
    EXPECT_GT(checked, 0);
}

// Eighty-eight divisions: "LXXXVIII" is wider than the number column even
// at 6 points in every output. It is turned and read upwards, whole, inside
// its column, and its row grows to hold it.
TEST_F(ChartEveryPaper, NumeralsWiderThanTheirColumnAreTurnedWhole) {
    testglobals::ResetCoreGlobals();
    AppTitle = QStringLiteral("Bangrava");
    schedfx::Bill(91, 88, 1);
    Prepare();
    ViewMode = 10;

    RecordingCanvas& canvas = PrintJadwalOnA4();
    const TChartDrawing printed = CanvasDrawing(canvas);
    const TChartFaults f = CheckChart(printed, QRectF(MarginLeft, 0, PageRight - MarginLeft, canvas.pageHeight()), 2);
    EXPECT_TRUE(f.empty()) << f.describe().toStdString();
    const CanvasCall* turned = canvas.findText(QStringLiteral("LXXXVIII"));
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->font.orientation, 900);
    EXPECT_EQ(turned->font.size, kFigureMinFont);
    QStringList broken = Broken(ChartFigures(TChartOutput::Print), printed);
    EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(" | ").toStdString();
    Printer.reset();

    OutputFileName = path(QStringLiteral("jadwal88.pdf"));
    DrawJadwalPdf();
    const TChartDrawing words = CheckedJadwalPdfWords(OutputFileName);
    broken = Broken(ChartFigures(TChartOutput::Pdf), words);
    EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(" | ").toStdString();

    const TJadwalJpgDrawing drawn = RecordJadwalJpg();
    TChartDrawing d;
    bool jpgTurned = false;
    for (const TJadwalJpgText& t : drawn.texts) {
        d.texts.push_back({t.text, QRectF(t.box), 0});
        if (t.text == QLatin1String("LXXXVIII")) {
            jpgTurned = t.turned;
            EXPECT_GE(t.box.left(), 25);
            EXPECT_LE(t.box.right(), 55);
        }
    }
    EXPECT_TRUE(jpgTurned);
    for (const QLine& l : drawn.lines) d.lines.push_back({QLineF(l), 0});
    double r = 0;
    for (const TChartDrawing::Line& l : d.lines) r = std::max(r, std::max(l.line.x1(), l.line.x2()));
    const TChartFaults h = CheckChart(d, QRectF(20, 0, r - 20, drawn.size.height()), 1);
    EXPECT_TRUE(h.empty()) << h.describe().toStdString();
    broken = Broken(ChartFigures(TChartOutput::Picture), d);
    EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(" | ").toStdString();
}

// A description of one word as long as its field holds (no blank to wrap
// at) breaks where the description column ends in the PDF and the picture,
// every piece inside the column, nothing lost.
TEST_F(ChartEveryPaper, ADescriptionWordLongerThanItsColumnBreaksInsideIt) {
    testglobals::ResetCoreGlobals();
    AppTitle = QStringLiteral("Bangrava");
    schedfx::Bill(91, 2, 2);
    const QString word = QString(QStringLiteral("PekerjaanBetonBertulang")).repeated(9);  // 207 characters
    RabItems[1].Uraian = word;
    Prepare();
    ViewMode = 10;
    auto joinedPieces = [&word](const TChartDrawing& d) {
        QString joined;
        for (const TChartDrawing::Text& t : d.texts)
            if (t.text.startsWith(QLatin1String("Pekerjaan")) || word.contains(t.text)) joined += t.text;
        return joined;
    };

    OutputFileName = path(QStringLiteral("kata.pdf"));
    DrawJadwalPdf();
    const TChartDrawing words = CheckedJadwalPdfWords(OutputFileName);
    EXPECT_TRUE(joinedPieces(words).contains(word));

    const TJadwalJpgDrawing drawn = RecordJadwalJpg();
    const TChartDrawing d = JpgChartDrawing(drawn);
    const TChartFaults g = CheckChart(d, JpgChartFrame(d, drawn), 1);
    EXPECT_TRUE(g.empty()) << g.describe().toStdString();
    EXPECT_TRUE(joinedPieces(d).contains(word));
}
