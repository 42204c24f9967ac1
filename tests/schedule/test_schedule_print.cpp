// The printed time schedule on the recording canvas (week columns, bars,
// shares, the planned and realised curves, the summary rows, continuation
// pages) at 300 and 600 dpi, and once end to end as a PDF read back with
// poppler's pdftotext, pdfinfo and pdftoppm.
#include <limits>
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>

#include "core/globals.h"
#include "core/numfmt.h"
#include "documents/paper/print_frame.h"
#include "platform/qt_print_canvas.h"
#include "schedule/schedule_print.h"
#include "schedule/weights.h"
#include "tests/core/global_state.h"
#include "tests/support/made_records.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::RunTool;

namespace {

const QColor kBar(220, 220, 22);
const QColor kRealised(45, 25, 250);

using maderec::Text;

TVorb Division(int32_t nomor, const QString& kode, const QString& nama) {
    TVorb d;
    d.Kind = dkDivisi;
    d.Nomor = nomor;
    d.KodeDivisi = kode;
    d.Uraian = nama;
    return d;
}

TVorb Item(int32_t nomor, const QString& uraian, double amount, int32_t durasi, int32_t mulai,
           uint16_t sub = 0, const QString& kode = QStringLiteral("D1")) {
    TVorb v;
    v.Kind = dkRabItem;
    v.Nomor = nomor;
    v.KodeDivisi = kode;
    v.Uraian = uraian;
    v.Volume = 1.0;
    v.HargaSatuan = amount;
    v.Durasi = durasi;
    v.Mulai = mulai;
    v.SubDivisi = sub;
    return v;
}

// The worked bill: weights 3333, 3333, 3334 over weeks 1-3, 3-6 and 6-10.
std::vector<TVorb> WorkedBill() {
    return {Item(1, QStringLiteral("Pembersihan lapangan"), 100, 3, 0),
            Item(2, QStringLiteral("Galian tanah pondasi"), 100, 4, 2),
            Item(3, QStringLiteral("Pasangan batu kali"), 100, 5, 5)};
}

QString Dec(const char* t) { return QString::fromLatin1(t).replace(QLatin1Char('.'), DecimalSeparator()); }

class SchedulePrint : public ::testing::Test {
protected:
    RecordingCanvas* canvas = nullptr;

    void SetUp() override {
        testglobals::ResetCoreGlobals();
        AppTitle = QStringLiteral("Bangrava");
        TVorb p;
        p.Kind = dkProyek;
        p.Kode = QStringLiteral("P-01");
        p.Pendahulu = QStringLiteral("Peningkatan Sarana");
        p.Uraian = QStringLiteral("Rehab Gedung Kantor");
        p.Ekstra2 = QStringLiteral("Kendari");
        p.Satuan = QStringLiteral("2024");
        p.NoKegiatan = QStringLiteral("1 Paket");
        p.Nomor = 70;
        Proyek = {p};
        PerusahaanRec = {Text(QStringLiteral("PT Maju Jaya"))};
        PenandaTanganRec = {Text(QStringLiteral("Ir. Budi Santoso"))};
        JabatanRec = {Text(QStringLiteral("Direktur Utama"))};
        TanggalLine = QStringLiteral("Kendari, 14 Desember 2024");
        RabDivisi = {Division(1, QStringLiteral("D1"), QStringLiteral("PEKERJAAN PERSIAPAN"))};
        RabItems = WorkedBill();
    }
    void TearDown() override {
        Printer.reset();
        testglobals::ResetCoreGlobals();
    }

    // The printer set up, weights and planned curve computed: what the print
    // command does before PrintJadwal.
    void Prepare(std::unique_ptr<RecordingCanvas> c, uint8_t mode = 10) {
        canvas = c.get();
        Printer = std::move(c);
        SetupPrintPage();
        JadwalHari = Proyek[0].Nomor;
        TotalRab = 0;
        for (const TVorb& v : RabItems)
            if (IsCountedItem(v)) TotalRab += v.Volume * v.HargaSatuan;
        ComputeBobotItems();
        CurY = MarginTop;
        ViewMode = mode;
        ComputeKurvaSRencana();
    }
    RecordingCanvas& Print(std::unique_ptr<RecordingCanvas> c) {
        Prepare(std::move(c));
        PrintJadwal();
        return *canvas;
    }

    int32_t S(int32_t n) const { return ScaleToPrinter(n); }
    // Top of the table header's text rows and of the body, reckoned here
    // from the printout's layout (title, five header lines, table top,
    // header) rather than taken from the code under test.
    int32_t H() const { return MarginTop + S(100) + 4 * S(55) + S(110) + S(80); }
    int32_t B() const { return H() + S(190); }
    int32_t X0() const { return S(1250); }
    int32_t CW() const { return WeekX[2] - WeekX[1]; }

    int Width(const CanvasCall* t) const {
        RecordingCanvas m(canvas->horizontalResolution());
        m.setFontSize(t->font.size);
        m.setFontBold(t->font.bold);
        return m.textWidth(t->text);
    }
    // The text call `text` whose right end is at `right` on line `y`.
    const CanvasCall* TextEndingAt(const QString& text, int right, int y) const {
        for (const CanvasCall* t : canvas->findTexts(text))
            if (t->y() == y && t->x() + Width(t) == right) return t;
        return nullptr;
    }
    const CanvasCall* TextAt(const QString& text, int x, int y) const {
        for (const CanvasCall* t : canvas->findTexts(text))
            if (t->x() == x && t->y() == y) return t;
        return nullptr;
    }
    std::vector<const CanvasCall*> LinesIn(const QColor& colour) const {
        std::vector<const CanvasCall*> out;
        for (const CanvasCall* l : canvas->lines())
            if (l->pen.color == colour) out.push_back(l);
        return out;
    }
    std::string Log() const { return canvas->log().join(QLatin1Char('\n')).toStdString(); }
};

// ---- Week columns ---------------------------------------------------------------------

TEST_F(SchedulePrint, WeekColumnsShareTheWidthThePaperLeaves) {
    struct Case {
        int dpi, width, days, columnWidth, pageSets;
    } cases[] = {
        // The week area ends clear of the scale column's rule: (P - 105 - 7 - 1250) / weeks,
        {300, 2550, 70, 108, 1}, {600, 5100, 71, 197, 1},  // 10 weeks; 11 weeks, the last a partial one
        // unless a week would then be too narrow for its widest figure ("100,00")
        // at 6 points: 40 weeks of 45 or 22 dots are spread over page sets of
        // as many weeks as hold it, sharing the area.
        {300, 3300, 280, 87, 2}, {300, 2350, 280, 88, 4},
        {600, 6600, 280, 175, 2}, {600, 4700, 280, 177, 4},  // the same paper at 600 dpi
    };
    for (const Case& c : cases) {
        Proyek[0].Nomor = c.days;
        RabItems = {Item(1, QStringLiteral("Satu"), 100, 1, 0)};
        Print(std::make_unique<RecordingCanvas>(c.dpi, c.width, 4000 * c.dpi / 300));
        const int32_t W = JadwalMinggu;
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.width << " wide, " << W << " weeks");
        EXPECT_EQ(PageRight, c.width - S(100));
        ASSERT_EQ(WeekX.size(), size_t(W) + 2);
        EXPECT_EQ(WeekX[1], X0());
        EXPECT_EQ(int(canvas->findTexts(JadwalPrintTitle()).size()), c.pageSets);
        // Each page set starts again at the week area's left edge; WeekX holds
        // each week's edges on its own page set.
        const int32_t perSet = (PageRight - S(105) - LineThick - X0()) / c.columnWidth;
        EXPECT_EQ((W + perSet - 1) / perSet, c.pageSets);
        for (int32_t w = 1; w <= W; ++w) {
            if ((w - 1) % perSet == 0) {
                EXPECT_EQ(WeekX[w], X0()) << "week " << w;
            }
            if (w % perSet != 0 || w == W) {
                EXPECT_EQ(WeekX[w + 1] - WeekX[w], c.columnWidth) << "week " << w;
            }
        }
        // labels whole, centred in their columns, the rules between them, the rules across the area
        const QString last = MingguPenuh ? QString::number(W) : QString::number(c.days % 7) + "h";
        for (const auto& [w, label] : std::map<int32_t, QString>{{1, "1"}, {W, last}}) {
            EXPECT_TRUE(canvas->hasLine(WeekX[w], H() + S(110), WeekX[w], H() + S(165)));
            const CanvasCall* t = canvas->findText(label);
            ASSERT_NE(t, nullptr) << label.toStdString();
            EXPECT_EQ(t->y(), H() + S(110));
            EXPECT_EQ(t->x(), CenteredX(WeekX[w] + S(5), WeekX[w + 1] - S(5), Width(t)));
            EXPECT_EQ(t->font.size, 10);
        }
        for (int32_t y : {H(), H() + S(55), H() + S(110)})
            EXPECT_TRUE(canvas->hasLine(X0(), y, WeekX[W + 1], y)) << y;
        EXPECT_EQ(canvas->jobsEnded(), 1);
    }
}

// ---- Bars, weights and weekly shares --------------------------------------------------------

TEST_F(SchedulePrint, BarsAndSharesSitInTheirWeeks) {
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        RabItems = WorkedBill();
        Print(std::make_unique<RecordingCanvas>(dpi, RecordingCanvas::Paper::Letter));
        const int32_t cw = CW();
        EXPECT_EQ(cw, (int(8.5 * dpi) - S(100) - S(105) - S(7) - S(1250)) / 10);

        struct Bar {
            int row, mulai, durasi;
            const char* weight;
            std::vector<const char*> shares;
        } bars[] = {{1, 0, 3, "33.33", {"11.11", "11.11", "11.11"}},
                    {2, 2, 4, "33.33", {"8.33", "8.33", "8.33", "8.34"}},
                    {3, 5, 5, "33.34", {"6.66", "6.67", "6.67", "6.67", "6.67"}}};
        const std::vector<const CanvasCall*> drawn = LinesIn(kBar);
        ASSERT_EQ(drawn.size(), 3u) << Log();
        for (size_t i = 0; i < 3; ++i) {
            const Bar& b = bars[i];
            const int32_t y = B() + b.row * S(45);
            const CanvasCall* l = drawn[i];
            EXPECT_EQ(l->x(), X0() + b.mulai * cw);
            EXPECT_EQ(l->x2(), X0() + (b.mulai + b.durasi) * cw);
            EXPECT_EQ(l->y(), y + S(20));
            EXPECT_EQ(l->y2(), y + S(20));
            EXPECT_EQ(l->pen.width, S(30));
            EXPECT_EQ(l->pen.cap, PenCap::Flat);
            EXPECT_NE(TextEndingAt(Dec(b.weight), MarginLeft + S(1045), y), nullptr) << b.weight;
            for (size_t k = 1; k <= b.shares.size(); ++k) {
                const CanvasCall* t = TextEndingAt(Dec(b.shares[k - 1]), X0() + (b.mulai + int(k)) * cw, y + S(5));
                ASSERT_NE(t, nullptr) << "row " << b.row << " week " << k << "\n" << Log();
                EXPECT_EQ(t->font.size, 6);
            }
        }
        // the pen is back to the rules' width and colour after the bars
        const CanvasCall* rule = canvas->lines().back();
        EXPECT_EQ(rule->pen.color, QColor(Qt::black));
        EXPECT_EQ(rule->pen.width, 0);
    }
}

TEST_F(SchedulePrint, RowsWithoutWeightGetNoBar) {
    RabItems = {Item(1, QStringLiteral("Dihitung"), 100, 2, 0, 0), Item(2, QStringLiteral("Judul bagian"), 0, 0, 0, 1),
                Item(3, QStringLiteral("Catatan"), 0, 0, 0, 3), Item(4, QStringLiteral("Sub item"), 100, 2, 2, 2)};
    Print(std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::Letter));
    // numbers for sub-divisions 0 and 1, weights and bars for 0 and 2
    for (int row : {1, 2}) EXPECT_NE(TextAt(QString::number(row), MarginLeft + S(30), B() + row * S(45)), nullptr) << row;
    for (int row : {3, 4})
        for (const CanvasCall* t : canvas->texts())
            EXPECT_FALSE(t->x() == MarginLeft + S(30) && t->y() == B() + row * S(45)) << t->describe().toStdString();
    const std::vector<const CanvasCall*> bars = LinesIn(kBar);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->y(), B() + S(45) + S(20));
    EXPECT_EQ(bars[1]->y(), B() + 4 * S(45) + S(20));
    int weights = 0;
    for (const CanvasCall* t : canvas->findTexts(Dec("50.00"))) weights += t->x() + Width(t) == MarginLeft + S(1045);
    EXPECT_EQ(weights, 2);
}

// ---- The planned curve and its scale ----------------------------------------------------------

TEST_F(SchedulePrint, PlannedCurveRunsOverTheBarsOnItsScale) {
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        RabItems = WorkedBill();
        Print(std::make_unique<RecordingCanvas>(dpi, RecordingCanvas::Paper::A4));
        const double cumulative[] = {0, 11.11, 22.22, 41.66, 49.99, 58.32, 73.32, 79.99, 86.66, 93.33, 100.00};
        for (int k = 0; k <= 10; ++k) EXPECT_NEAR(RencanaKumulatif[k], cumulative[k], 1e-9) << k;

        const int32_t y0 = B() + 3 * S(45) + S(55), d = y0 - B();
        const int32_t cw = CW();
        int32_t px = 0, py = 0;
        for (int k = 0; k <= 10; ++k) {
            const int32_t x = X0() + k * cw, y = y0 - int32_t(d * RencanaKumulatif[k] / 100);
            EXPECT_NE(TextAt(QStringLiteral("*"), x - S(15), y - S(19)), nullptr) << "point " << k << "\n" << Log();
            if (k > 0) {
                EXPECT_TRUE(canvas->hasLine(px, py, x, y)) << "segment " << k;
            }
            px = x;
            py = y;
        }
        EXPECT_EQ(canvas->findTexts(QStringLiteral("*")).size(), 11u);
        EXPECT_NEAR(py, B(), 1);  // 100 % at the top of the body

        const int32_t labelX = PageRight - S(100);
        EXPECT_NE(TextAt(QStringLiteral("0%"), labelX, y0 - S(20)), nullptr);
        int32_t below = y0;
        for (int i = 1; i <= 5; ++i) {
            const int32_t yi = y0 - i * d / 5;
            EXPECT_NE(TextAt(QString::number(20 * i) + "%", labelX, yi - S(20)), nullptr) << i;
            EXPECT_TRUE(canvas->hasLine(X0(), yi, labelX, yi)) << i;
            if (i % 2 == 1) {
                bool thick = false;
                for (const CanvasCall* l : canvas->lines())
                    thick |= l->x() == WeekX[11] && l->x2() == WeekX[11] && l->y() == yi && l->y2() == below &&
                             l->pen.width == S(4);
                EXPECT_TRUE(thick) << "scale rule " << i;
            }
            below = yi;
        }
    }
}

// ---- Summary rows -------------------------------------------------------------------------------

TEST_F(SchedulePrint, SummaryRowsCarryTheWeeklyAndCumulativePlan) {
    Print(std::make_unique<RecordingCanvas>(600, RecordingCanvas::Paper::Letter));
    const int32_t top = B() + 3 * S(45) + S(55);  // the curve's base, where the summary starts
    const int32_t row1 = top, row2 = top + S(55);
    const char* weekly[] = {"11.11", "11.11", "19.44", "8.33", "8.33", "15.00", "6.67", "6.67", "6.67", "6.67"};
    const char* cumulative[] = {"11.11", "22.22", "41.66", "49.99", "58.32", "73.32", "79.99", "86.66", "93.33"};
    for (int w = 1; w <= 10; ++w) {
        EXPECT_NE(TextEndingAt(Dec(weekly[w - 1]), WeekX[w + 1] - S(5), row1), nullptr) << "week " << w << "\n" << Log();
        const QString c = w < 10 ? Dec(cumulative[w - 1]) : QStringLiteral("100");
        EXPECT_NE(TextEndingAt(c, WeekX[w + 1] - S(5), row2), nullptr) << "cumulative " << w;
    }
    // the total in the weight column, clear of the curve's first star
    EXPECT_NE(TextEndingAt(QStringLiteral("100"), X0() - LineThick - S(15), row1 + S(5)), nullptr);
    EXPECT_NE(TextAt(JadwalWeeklyPlanLabel(), MarginLeft + S(7), row1), nullptr);
    EXPECT_NE(TextAt(JadwalCumulativePlanLabel(), MarginLeft + S(7), row2), nullptr);
    EXPECT_NE(TextAt(JadwalCumulativeRealLabel(), MarginLeft + S(7), top + 3 * S(55)), nullptr);
    for (int w = 1; w <= 9; ++w)
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(canvas->hasLine(WeekX[w + 1], top + row * S(55), WeekX[w + 1], top + (row + 1) * S(55)));
    // the table closes under the fourth row, the closing block two rows lower
    EXPECT_TRUE(canvas->hasLine(MarginLeft, top + 4 * S(55), PageRight, top + 4 * S(55)));
    const CanvasCall* date = canvas->findText(TanggalLine);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->y(), top + 6 * S(55));
    EXPECT_NE(canvas->findText(QStringLiteral("Ir. Budi Santoso")), nullptr);
    EXPECT_EQ(canvas->title(), QStringLiteral("Bangrava Penjadwalan"));
    EXPECT_EQ(canvas->pageCount(), 1);
}

// Narrow weeks (13 and 20 weeks on the printable width of an A4 sheet in a
// printer with margins): each share and each summary value stays inside its
// own week, readable, however many weeks share the paper; a long project
// name and division title wrap inside the table.
TEST_F(SchedulePrint, ValuesOfNarrowWeeksStayInsideTheirWeek) {
    static const QRegularExpression figure(QStringLiteral("^[0-9][0-9.,]*$"));
    for (const int days : {91, 140}) {
        SCOPED_TRACE(days);
        Proyek[0].Nomor = days;
        Proyek[0].Uraian = QStringLiteral(
            "Pembangunan Gedung Serbaguna Dua Lantai beserta Pagar Keliling, Saluran Drainase, Jalan Lingkungan dan "
            "Penataan Halaman Kantor Kecamatan Tomia Timur di Kabupaten Wakatobi, Provinsi Sulawesi Tenggara");
        RabDivisi[0].Uraian = QStringLiteral(
            "PEKERJAAN STRUKTUR BETON BERTULANG MUTU fc' 25 MPa UNTUK PONDASI TELAPAK, SLOOF, KOLOM DAN BALOK");
        const int weeks = (days + 6) / 7;
        RabItems = {Item(1, QStringLiteral("Pembersihan"), 107, weeks / 3, 0),
                    Item(2, QStringLiteral("Galian"), 293, weeks / 2, weeks / 4),
                    Item(3, QStringLiteral("Pasangan"), 611, weeks - weeks / 2, weeks / 2)};
        Print(std::make_unique<RecordingCanvas>(300, 2350, 3400));
        ASSERT_EQ(JadwalMinggu, weeks);
        int figures = 0;
        for (const CanvasCall* t : canvas->texts()) {
            if (t->x() < X0() || !figure.match(t->text).hasMatch()) continue;
            const int right = t->x() + Width(t);
            for (int w = 1; w <= weeks; ++w) {
                if (right <= WeekX[w] || right > WeekX[w + 1]) continue;
                ++figures;
                EXPECT_GT(t->x(), WeekX[w]) << "week " << w << ": " << t->describe().toStdString();
                EXPECT_GE(t->font.size, 6) << t->describe().toStdString();
            }
        }
        EXPECT_GT(figures, 3 * weeks);
        // nothing of the header or the body crosses the table's right edge
        for (const CanvasCall* t : canvas->texts())
            if (t->font.orientation == 0) {
                EXPECT_LE(t->x() + Width(t), PageRight) << t->describe().toStdString();
            }
    }
}

// ---- Continuation pages ------------------------------------------------------------------------

TEST_F(SchedulePrint, LongBillContinuesOnFurtherPagesWithoutCurve) {
    RabItems.clear();
    for (int i = 1; i <= 90; ++i) {
        // every word tagged with its item, so that each line can be traced back
        QStringList words;
        for (int w = 0; w < 30; ++w) words << QStringLiteral("i%1w%2").arg(i).arg(w);
        RabItems.push_back(Item(i, words.join(QLatin1Char(' ')), 100 + i, 1, i % 10));
    }
    Print(std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::Letter));
    ASSERT_GE(canvas->pageCount(), 3);
    EXPECT_EQ(PageState, 2);
    EXPECT_TRUE(canvas->findTexts(QStringLiteral("*")).empty());
    EXPECT_EQ(canvas->findText(QStringLiteral("20%")), nullptr);
    EXPECT_EQ(canvas->findText(QStringLiteral("0%")), nullptr);
    EXPECT_NE(canvas->findText(JadwalCumulativePlanLabel()), nullptr);
    EXPECT_NE(canvas->findText(QStringLiteral("PT Maju Jaya")), nullptr);
    EXPECT_EQ(canvas->findTexts(JadwalPrintTitle()).size(), 1u);
    EXPECT_EQ(canvas->jobsEnded(), 1);

    // a description is never split by a page break
    std::map<int, std::set<int>> pagesOfItem;
    for (const CanvasCall* t : canvas->texts()) {
        if (!t->text.startsWith(QLatin1Char('i'))) continue;
        const int item = t->text.mid(1, t->text.indexOf(QLatin1Char('w')) - 1).toInt();
        pagesOfItem[item].insert(t->page);
    }
    ASSERT_EQ(pagesOfItem.size(), 90u);
    for (const auto& [item, pages] : pagesOfItem) EXPECT_EQ(pages.size(), 1u) << "item " << item;

    // every page's table part is closed by its side borders
    for (int page = 1; page <= canvas->pageCount(); ++page) {
        bool side = false;
        for (const CanvasCall* l : canvas->lines())
            side |= l->page == page && l->x() == MarginLeft && l->x2() == MarginLeft && l->y2() > l->y();
        EXPECT_TRUE(side) << "page " << page;
    }
    // the number column's rule stays inside the table on continuation pages
    for (const CanvasCall* l : canvas->lines())
        if (l->page > 1) {
            EXPECT_GE(std::min(l->y(), l->y2()), MarginTop) << l->describe().toStdString();
        }
}

TEST_F(SchedulePrint, ClosingBlockNearTheBottomStartsOneNewPage) {
    // A page just too short for the closing block: the line 55 below the
    // table's bottom lies within 2 x 300 of the page's foot.
    // 300 dpi, so units are dots: the body starts at 850 (B), the table ends
    // three items, the division's gap and four summary rows lower.
    const int32_t bottom = 850 + 3 * 45 + 55 + 4 * 55;
    Print(std::make_unique<RecordingCanvas>(300, 2550, bottom + 55 + 600 - 10));
    ASSERT_EQ(canvas->pageCount(), 2) << Log();
    EXPECT_FALSE(canvas->findTexts(QStringLiteral("*")).empty());  // the body fit on page 1
    const CanvasCall* date = canvas->findText(TanggalLine);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->page, 2);
    EXPECT_EQ(date->y(), MarginTop + 55);
}

// ---- Progress mode -----------------------------------------------------------------------------

TEST_F(SchedulePrint, ProgressModePrintsWeekDatesTheRealisedCurveAndTheLegend) {
    struct Case {
        const char* rule;
        int days;
        int32_t lastWeek;                 // MingguRealisasi
        std::vector<double> cumulative;   // RealisasiKumulatif from index 0
        int segments;
    } cases[] = {
        {"plan alone", 70, -5, {}, 0},
        {"three weeks realised", 70, 2, {5, 15, 35}, 3},
        {"a week that would fall is left out", 70, 2, {5, 15, 10}, 2},
        {"partial last week", 71, 0, {4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Proyek[0].Nomor = c.days;
        RabItems = WorkedBill();
        Prepare(std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::Letter), 100);
        TempText2 = QStringLiteral("Jadwal I P-01|Jan-08-2024");
        TanggalMulai = QDate(2024, 1, 1);
        MingguRealisasi = c.lastWeek;
        for (size_t i = 0; i < c.cumulative.size(); ++i) {
            RealisasiKumulatif[i] = c.cumulative[i];
            RealisasiMingguan[i] = c.cumulative[i] - (i ? c.cumulative[i - 1] : 0.0);
        }
        PrintJadwal();
        const int32_t W = JadwalMinggu, cw = CW(), h = H();
        EXPECT_EQ(canvas->title(), TempText2);
        EXPECT_EQ(JadwalTanggalAwal, QDate(2023, 12, 25));

        // week labels one row higher, the dates under them
        const CanvasCall* one = canvas->findText(QStringLiteral("1"));
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->y(), h + S(55));
        // Lines of 6 points, one under the other: the row grows to hold the
        // most any week needs, and the body starts lower by as much.
        RecordingCanvas small(300);
        small.setFontSize(6);
        const int32_t line = small.textHeight(QStringLiteral("0"));
        int32_t b = 0;
        for (const CanvasCall* l : canvas->lines())
            if (l->x() == MarginLeft + S(95) && l->x2() == l->x() && (b == 0 || l->y2() < b)) b = l->y2();
        const int32_t grown = b - B();
        EXPECT_GE(grown, std::max(0, 2 * line - S(55)));
        auto dates = [&](int32_t w, const QString& start, const QString& end) {
            const CanvasCall* joined = canvas->findText(start + end);
            if (joined) {
                EXPECT_GE(joined->y(), h + S(110));
                EXPECT_LT(Width(joined), cw);
                return;
            }
            const CanvasCall* s = canvas->findText(start);
            const CanvasCall* e = canvas->findText(end);
            ASSERT_TRUE(s && e) << "week " << w << ": " << (start + end).toStdString() << "\n" << Log();
            EXPECT_GE(s->y(), h + S(110));
            EXPECT_EQ(e->y(), s->y() + line);
            EXPECT_LE(e->y() + line, h + S(165) + grown);
            EXPECT_EQ(s->font.size, 6);
            EXPECT_TRUE(canvas->hasLine(WeekX[w], h + S(110), WeekX[w], h + S(165) + grown));
        };
        dates(1, QStringLiteral("1 Jan-"), QStringLiteral("7 Jan"));
        if (c.days == 71)
            dates(W, QStringLiteral("11 Mar-"), QStringLiteral("11 Mar"));  // one day
        else
            dates(W, QStringLiteral("4 Mar-"), QStringLiteral("10 Mar"));
        EXPECT_NE(canvas->findText(QStringLiteral("Keterangan")), nullptr);
        // The legend names the realised curve only where it is drawn.
        EXPECT_EQ(canvas->findText(QStringLiteral("Realisasi Prestasi Akumulasi")) != nullptr, c.lastWeek != -5);

        // the realised curve, dashed, from the chart's base (where "0%"
        // stands): the rows' own base, or lower where the chart grows to
        // hold its caption down the scale column
        const CanvasCall* zero = canvas->findText(QStringLiteral("0%"));
        ASSERT_NE(zero, nullptr);
        const int32_t y0 = zero->y() + S(20), d = y0 - b;
        EXPECT_GE(y0, b + 3 * S(45) + S(55));
        auto v = [&](int i) { return i < 0 ? y0 : y0 - int32_t(d * c.cumulative[size_t(i)] / 100); };
        std::vector<const CanvasCall*> real;  // the legend's sample line lies below the table
        for (const CanvasCall* l : LinesIn(kRealised))
            if (l->y2() <= y0) real.push_back(l);
        EXPECT_EQ(int(real.size()), c.segments) << Log();
        for (int i = 0, n = 0; i <= c.lastWeek; ++i) {
            if (v(i - 1) < v(i)) continue;
            ASSERT_LT(n, int(real.size()));
            const CanvasCall* l = real[size_t(n++)];
            EXPECT_EQ(l->pen.style, PenStyle::Dash);
            EXPECT_EQ(l->pen.width, S(4));
            EXPECT_EQ(QList<int>({l->x(), l->y(), l->x2(), l->y2()}),
                      QList<int>({X0() + i * cw, v(i - 1), X0() + (i + 1) * cw, v(i)}));
            EXPECT_NE(TextAt(QStringLiteral("+"), X0() + (i + 1) * cw - S(11), v(i) - S(18)), nullptr);
        }
        // realised summary values one column on from their index
        const int32_t row3 = y0 + 2 * S(55), row4 = y0 + 3 * S(55);
        for (int i = 0; i <= c.lastWeek; ++i) {
            const double week = c.cumulative[size_t(i)] - (i ? c.cumulative[size_t(i) - 1] : 0.0);
            EXPECT_NE(TextEndingAt(FormatFloat(QStringLiteral("##0.#0"), week), WeekX[i + 2] - S(5), row3), nullptr);
            EXPECT_NE(TextEndingAt(FormatFloat(QStringLiteral("##0.#0"), c.cumulative[size_t(i)]), WeekX[i + 2] - S(5), row4),
                      nullptr);
        }
        if (c.lastWeek == -5) {
            for (const CanvasCall* t : canvas->texts()) {
                EXPECT_FALSE(t->y() == row4 && t->x() > X0() && t->x() < WeekX[W + 1]) << t->describe().toStdString();
            }
        }

        // the caption down the scale column, small for a short bill: one
        // letter a line, the day count whole on its line
        const QStringList caption = {"D", "u", "r", "a", "s", "i", " ", QString::number(c.days), " ", "h", "a", "r", "i"};
        for (int i : {0, 1, 7, int(caption.size()) - 1}) {
            const CanvasCall* ch = TextAt(caption[i], PageRight - S(35), b + i * S(25));
            ASSERT_NE(ch, nullptr) << i;
            EXPECT_EQ(ch->font.size, 6);
        }
    }
}

// ---- Refusals -------------------------------------------------------------------------------------

TEST_F(SchedulePrint, ScheduleOfNoWeeksIsNotPrinted) {
    ScriptedDialogs dialogs;
    Proyek[0].Nomor = 0;
    Print(std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::Letter));
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(canvas->jobsBegun(), 0);
    EXPECT_EQ(dialogs.messages, QStringList{JadwalNoWeeksMsgText(0)});
}

TEST_F(SchedulePrint, PrinterFailureDropsTheJob) {
    class FailingCanvas : public RecordingCanvas {
    public:
        using RecordingCanvas::RecordingCanvas;
        void endDoc() override { throw PrintError("printer mati"); }
    };
    canvas = nullptr;
    auto c = std::make_unique<FailingCanvas>(300, RecordingCanvas::Paper::Letter);
    RecordingCanvas* raw = c.get();
    Prepare(std::move(c));
    EXPECT_THROW(PrintJadwal(), PrintError);
    EXPECT_EQ(raw->jobsAborted(), 1);
    EXPECT_FALSE(raw->printing());
}

// ---- End to end -----------------------------------------------------------------------------------

TEST_F(SchedulePrint, PdfReadsBackWithPoppler) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("jadwal.pdf"));
    Printer = QtPrintCanvas::pdfFile(pdf, 300, QPageSize::A4);
    SetupPrintPage();
    JadwalHari = 70;
    TotalRab = 300;
    ComputeBobotItems();
    ViewMode = 10;
    ComputeKurvaSRencana();
    PrintJadwal();
    Printer.reset();

    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();
    const QString text = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    for (const QString& s : {JadwalPrintTitle(), QStringLiteral("Rehab Gedung Kantor"), QStringLiteral("PEKERJAAN PERSIAPAN"),
                             QStringLiteral("Galian tanah pondasi"), QStringLiteral("Minggu Ke"), QStringLiteral("Bobot"),
                             Dec("33.34"), Dec("19.44"), Dec("93.33"), JadwalCumulativePlanLabel(), QStringLiteral("100%"),
                             QStringLiteral("PT Maju Jaya"), QStringLiteral("Ir. Budi Santoso")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();

    // the bars come out in their colour
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                                         dir.filePath(QStringLiteral("hal"))});
    QImage page(dir.filePath(QStringLiteral("hal-1.png")));
    ASSERT_FALSE(page.isNull());
    int yellow = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
        }
    EXPECT_GT(yellow, 50);
}

}  // namespace

// A damaged start reaches the renderer only when the check was skipped; the
// renderer then prints no share outside the weeks and wraps no coordinate
// around (the sanitizer build reports any signed overflow).
TEST_F(SchedulePrint, DamagedStartsPrintNoShareOutsideTheWeeks) {
    for (const int32_t mulai : {std::numeric_limits<int32_t>::min(), -3, 12, std::numeric_limits<int32_t>::max() - 1}) {
        SCOPED_TRACE(mulai);
        RabItems = WorkedBill();
        RabItems[1].Mulai = mulai;
        Print(std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::Letter));
        const int32_t right = WeekX[1] + 10 * CW();
        for (const CanvasCall* t : canvas->texts()) {
            if (t->font.size != 6 || t->y() != B() + 2 * S(45) + S(5)) continue;  // the item's share line
            EXPECT_GE(t->x(), X0()) << t->text.toStdString();
            EXPECT_LE(t->x() + Width(t), right) << t->text.toStdString();
        }
    }
}
