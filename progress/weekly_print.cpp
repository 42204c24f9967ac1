#include "progress/weekly_print.h"

#include <array>

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "progress/cover_letter_print.h"
#include "progress/daily.h"
#include "progress/report_rows.h"
#include "progress/report_run.h"
#include "progress/weekly.h"

namespace {

// ---- Layout, in 1/300 inch (x from MarginLeft unless noted) ------------------------------
constexpr int32_t kTopMargin = 150;        // a new page's tables start here
constexpr int32_t kHeaderLabelX = 100, kHeaderValueX = 500;
constexpr int32_t kSignatureSplit = 1000;  // the left column ends 1000 from the page origin
constexpr int32_t kRowGap = 20;            // below a heading's rule
constexpr int32_t kHeadingUp = 30;         // the heading texts beside two heading rows
constexpr int32_t kHeadingGap = 15;        // after a heading, before the next column's rule
// Descriptions and names, in every table, from 100 to the column rule at 750
// (further left where the figure columns take room).
constexpr int32_t kWrapX = 100;

// Progress page.
constexpr int32_t kHead1VolumeX = 760, kHead1BeforeX = 1170, kHead1InsideX = 1540, kHead1ToDateX = 1840;
constexpr int32_t kHead2V1 = 1180, kHead2P1 = 1348, kHead2V2 = 1530, kHead2P2 = 1679,
                  kHead2V3 = 1850, kHead2P3 = 2010;
constexpr int32_t kNoX = 20, kUraianTitleX = 300, kBobotTitleX = 1010;
constexpr int32_t kDivisionNoX = 10, kItemNoX = 30;
constexpr int32_t kVolumeRight = 890, kUnitX = 910, kBobotRight = 1140;
constexpr int32_t kBeforeRight = 1345, kPersenLaluRight = 1470, kInsideRight = 1675, kInsidePercentRight = 1805,
                  kToDateRight = 2000, kLastInset = 10;
constexpr int32_t kTotalLabelX = 120;
// Its column rules: from the top, and from the second heading row.
constexpr int32_t kProgressRules[] = {100, 750, 1000};
constexpr int32_t kBlockX = 1150, kBlockWidth = 331, kBlockSplit = 133, kVolumeSplitX = 900;

// Material table.
constexpr int32_t kMaterialColX = 1163, kMaterialColWidth = 186, kMaterialLastExtra = 50;
constexpr int32_t kMaterialTitleX = 300, kMaterialVolumeTitleX = 900;
constexpr int32_t kMaterialTotalRight = 1040, kMaterialUnitX = 1060, kMaterialUnitRule = 1050;
constexpr int32_t kMaterialRules[] = {100, 750};

// Labour table.
constexpr int32_t kLabourDateTitleX = 1200, kLabourDayX = 800, kLabourDayWidth = 150;
constexpr int32_t kLabourDayRuleLeft = 750, kLabourDayRuleRight = 1800;
constexpr int32_t kLabourTitleX = 300, kLabourOrangX = 1900, kLabourTotalInset = 20;
constexpr int32_t kLabourRules[] = {100, 750, 1800};

// Rain table.
constexpr int32_t kRainColX = 804, kRainColWidth = 218, kRainLastExtra = 37;
constexpr int32_t kRainDateX = 210, kRainDayX = 610;
constexpr int32_t kRainRules[] = {100, 550};

// Page-break margins, in rows.
constexpr int kSignatureRows = 7, kLabourRows = 5, kRainRows = 10;

constexpr int kTitleFont = 12, kHeaderFont = 10, kHeadingFont = 9, kRowFont = 8, kTableFont = 9, kTitleFont10 = 10;
constexpr int kSignatureFont = 12;

const QString kAmount = QStringLiteral("###,##0.#0");
const QString kPercent = QStringLiteral("##0.#0");
const QString kWhole = QStringLiteral("###,##0");

int32_t S(int32_t n) { return ScaleToPrinter(n); }

PrintCanvas& Canvas() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    return *Printer;
}

const TVorb& ProjectRecord() {
    static const TVorb empty;
    return Proyek.empty() ? empty : Proyek.front();
}

QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

// ---- The columns of the tables -----------------------------------------------------------
// A figure is set smaller down to the smallest figure size and never broken:
// where the widest figure a table prints in a column does not fit it even
// then, the column's left rule moves left by what it lacks, and the columns
// on its left move with it; the descriptions' column gives the room. Each
// table lays its columns out before its rows; its rulings, headings and rows
// use them. All in dots.

// Progress page: the rules after the descriptions (contract volume, unit,
// weight, then volume and percent of before, inside and up to the week);
// the last column ends at the frame.
enum ProgressColumn { PcVolume, PcUnit, PcBobot, PcV1, PcP1, PcV2, PcP2, PcV3, PcP3, PcCount };
struct TProgressColumns {
    int32_t rule[PcCount];
    int32_t right[PcCount];  // where the column's figures end
};
TProgressColumns ProgressCols;

// Material table: the rules of the total, of the unit and of the five values
// (ColPos[0..5]); labour table: the first day's rule and a day's width.
int32_t MaterialTotalRule = 0, MaterialUnitRule = 0, MaterialTotalRight = 0;
int32_t LabourDayLeft = 0, LabourDayWidth = 0;

// The left rule of a column whose figures end at `right`: where it stands
// unless its widest figure needs more room at the smallest figure size.
int32_t LeftRule(int32_t standard, int32_t right, const QStringList& figures) {
    return std::min(standard, right - FigureColumnRoom(figures));
}

// A material row's figures as printed: its total, then its five values
// (empty where the value is 0 and nothing is printed).
using TMaterialFigures = std::array<QString, 6>;
TMaterialFigures MaterialFigures(const TWeeklyMaterialRow& m) {
    TMaterialFigures f;
    f[0] = ShownFigure(kAmount, m.total);
    const double v[] = {m.before, m.delivered, m.used, m.after, m.deliveredToDate};
    for (int i = 0; i < 5; ++i)
        if (v[i] != 0.0) f[size_t(i) + 1] = ShownFigure(kAmount, v[i]);
    return f;
}

// The material table's columns for its rows' figures, in the table font.
void LayOutMaterialColumns(const std::vector<TMaterialFigures>& rows) {
    QStringList totals, values[5];
    for (const TMaterialFigures& f : rows) {
        totals << f[0];
        for (int i = 0; i < 5; ++i)
            if (!f[size_t(i) + 1].isEmpty()) values[i] << f[size_t(i) + 1];
    }
    ColPos[5] = MarginLeft + S(kMaterialColX + 5 * kMaterialColWidth + kMaterialLastExtra);
    for (int i = 4; i >= 0; --i)
        ColPos[i] = LeftRule(MarginLeft + S(kMaterialColX + i * kMaterialColWidth), ColPos[i + 1] - LineThick, values[i]);
    MaterialUnitRule = std::min(MarginLeft + S(kMaterialUnitRule), ColPos[0] - S(kMaterialColX - kMaterialUnitRule));
    MaterialTotalRight = MaterialUnitRule - S(kMaterialUnitRule - kMaterialTotalRight);
    MaterialTotalRule = LeftRule(MarginLeft + S(kMaterialRules[1]), MaterialTotalRight, totals);
    // Its heading, in the title font, stays before the unit's rule.
    PrintCanvas& p = Canvas();
    const int size = p.font().size;
    p.setFontSize(kTitleFont10);
    const int32_t heading = S(kMaterialVolumeTitleX - kMaterialRules[1]) + p.textWidth(QStringLiteral("Volume")) +
                            S(kHeadingGap);
    p.setFontSize(size);
    MaterialTotalRule = std::min(MaterialTotalRule, MaterialUnitRule - heading);
}

// The labour table's day columns for its counts, in the table font: a
// count starts kLabourDayX - kLabourDayRuleLeft after its day's rule.
void LayOutLabourColumns(const TWeeklyLabourTable& t) {
    QStringList counts;
    for (const TWeeklyLabourRow& row : t.rows)
        for (int64_t n : row.counts) counts << QString::number(n);
    for (int64_t n : t.pelaksana.counts) counts << QString::number(n);
    const int32_t right = MarginLeft + S(kLabourDayRuleRight);
    const int32_t days = 7;
    LabourDayWidth = std::max(S(kLabourDayWidth), S(kLabourDayX - kLabourDayRuleLeft) + FigureColumnRoom(counts));
    LabourDayLeft = std::min(MarginLeft + S(kLabourDayRuleLeft), right - days * LabourDayWidth);
}

// A text at x units from MarginLeft, at CurY.
void At(int32_t x, const QString& text) { Canvas().textOut(MarginLeft + S(x), CurY, text); }
// A text ending at the dot position x, at CurY.
void RightAt(int32_t xDots, const QString& text) {
    PrintCanvas& p = Canvas();
    p.textOut(xDots - p.textWidth(text), CurY, text);
}

void FullRule(int32_t y) { Canvas().line(MarginLeft + LineThick, y, PageRight - LineThick, y); }

void VerticalRule(int32_t xDots, int32_t top) { Canvas().line(xDots, top, xDots, CurY); }

void NewTablePage() {
    Canvas().newPage();
    MarginTop = CurY = S(kTopMargin);
}

bool NearBottom(int32_t reserve = 0) { return CurY >= Canvas().pageHeight() - BottomReserve - reserve; }

// A column heading at x units, at CurY, moved left (down to the rule at 100)
// as far as it must to end before the rule at `rule` (dots); set smaller when
// even there it does not fit.
void TitleBefore(int32_t x, int32_t rule, const QString& text) {
    PrintCanvas& p = Canvas();
    const int32_t left = MarginLeft + S(kWrapX);
    const int32_t at = std::min(MarginLeft + S(x), rule - LineThick - p.textWidth(text));
    if (at >= left + LineThick)
        p.textOut(at, CurY, text);
    else
        PrintFittedLeft(text, left + LineThick, rule);
}

// A description or name at 100 wrapped inside its column up to the rule at
// `rule` (dots), in the current font.
QStringList WrappedLines(const QString& text, int32_t rule) {
    const int32_t x = MarginLeft + S(kWrapX);
    return WrapToWidth(text, rule - LineThick - x);
}
// Those lines printed from CurY: the rows of every table grow by its further
// lines, and CurY ends on the last one.
void Wrapped(const QStringList& lines) {
    PrintCanvas& p = Canvas();
    const int32_t x = MarginLeft + S(kWrapX);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) CurY += RowHeight1;
        p.textOut(x, CurY, lines[i]);
    }
}
// True when a row of these lines, starting at CurY below the table's top on
// this page, would have a line past the page's limit: the row goes to the
// next page whole.
bool WrappedRowLeavesPage(const QStringList& lines) {
    return CurY > MarginTop && RowCrossesPageLimit(int(lines.size()), RowHeight1);
}

// True when the current row (CurRow of CurWeek) is a division's, an item
// row follows it, and the two together would reach past the page's limit:
// the division's row goes to the next page with its first item rather than
// stand alone at the foot of this one. `uraian`: the row's lines; `rule`:
// where the descriptions end.
bool DivisionRowLeavesItsFirstItem(const QStringList& uraian, int32_t rows, int32_t rule) {
    const std::vector<TRAB>& week = WeeklyRows[size_t(CurWeek)];
    if (!week[size_t(CurRow)].Satuan.isEmpty() || CurRow + 1 >= rows) return false;
    const TRAB& next = week[size_t(CurRow) + 1];
    if (next.Satuan.isEmpty()) return false;
    const int lines = int(uraian.size() + WrappedLines(next.Uraian, rule).size());
    return CurY > MarginTop && RowCrossesPageLimit(lines, RowHeight1);
}

// The progress page's columns for the figures of its rows, in the row font,
// each keeping `heading` dots after its rule for its heading, and each
// volume column `span` dots up to the end of its percent column for the
// heading over both.
void LayOutProgressColumns(const std::vector<QStringList>& figures, const int32_t (&heading)[PcCount],
                           const int32_t (&span)[PcCount]) {
    TProgressColumns& c = ProgressCols;
    const int32_t standard[PcCount] = {kProgressRules[1], kVolumeSplitX, kProgressRules[2],
                                       kBlockX, kBlockX + kBlockWidth - kBlockSplit,
                                       kBlockX + kBlockWidth, kBlockX + 2 * kBlockWidth - kBlockSplit,
                                       kBlockX + 2 * kBlockWidth, kBlockX + 3 * kBlockWidth - kBlockSplit};
    // Where the figures end, before the next column's rule.
    const int32_t inset[PcCount] = {kVolumeSplitX - kVolumeRight, 0, kBlockX - kBobotRight,
                                    standard[PcP1] - kBeforeRight, standard[PcV2] - kPersenLaluRight,
                                    standard[PcP2] - kInsideRight, standard[PcV3] - kInsidePercentRight,
                                    standard[PcP3] - kToDateRight, 0};
    for (int k = PcCount - 1; k >= 0; --k) {
        const int32_t next = k == PcCount - 1 ? PageRight - S(kLastInset) : c.rule[k + 1] - S(inset[k]);
        c.right[k] = next;
        const int32_t nextRule = k == PcCount - 1 ? PageRight - LineThick : c.rule[k + 1];
        c.rule[k] = k == PcUnit ? std::min(MarginLeft + S(standard[k]), c.rule[k + 1] - S(kBobotTitleX - kVolumeSplitX))
                                : LeftRule(MarginLeft + S(standard[k]), next, figures[size_t(k)]);
        c.rule[k] = std::min(c.rule[k], nextRule - heading[k]);
        if (span[k] > 0) c.rule[k] = std::min(c.rule[k], (k + 2 < PcCount ? c.rule[k + 2] : PageRight - LineThick) - span[k]);
    }
}

// The figures of a row, each right-aligned at its place and kept right of
// its cell's left rule; one that needs more lines makes the row taller.
class RowFigures {
public:
    // `right` and `leftRule` in dots.
    void add(const QString& text, int32_t leftRule, int32_t right) {
        lines_ = std::max(lines_, PrintFittedRight(text, leftRule, right));
    }
    void addUnits(const QString& text, int32_t leftRule, int32_t right) {
        add(text, MarginLeft + S(leftRule), MarginLeft + S(right));
    }
    // A unit from x in the cell between the rules (dots), fitted as the
    // figures are: smaller, then wrapped or broken inside the cell.
    void unit(const QString& text, int32_t leftRule, int32_t rightRule, int32_t x) {
        PrintFontSize = Canvas().font().size;
        lines_ = std::max(lines_, PrintUnitInCell(QString(), text, leftRule, rightRule, x));
    }
    // CurY on the row's last line.
    void finish() const { CurY += (lines_ - 1) * RowHeight1; }

private:
    int lines_ = 1;
};

// ---- Progress page -----------------------------------------------------------------------

// The progress table's headings from CurY, the table's top on its page
// (MarginTop), down to the rule under them; CurY ends below it, in the row
// font. Every page of the table starts with them.
void PrintProgressHeadings() {
    PrintCanvas& p = Canvas();
    const TProgressColumns& c = ProgressCols;
    const int32_t y0 = MarginTop = CurY;
    p.setFontSize(kHeadingFont);
    // The headings keep their places in their columns.
    auto inColumn = [](int32_t rule, int32_t standardRule, int32_t standardX, const QString& text) {
        Canvas().textOut(rule + S(standardX - standardRule), CurY, text);
    };
    inColumn(c.rule[PcVolume], kProgressRules[1], kHead1VolumeX, QStringLiteral("Volume Sesuai"));
    inColumn(c.rule[PcV1], kBlockX, kHead1BeforeX, QStringLiteral("Pelaks s/d mgg lalu"));
    inColumn(c.rule[PcV2], kBlockX + kBlockWidth, kHead1InsideX, QStringLiteral("Pelaks mgg ini"));
    inColumn(c.rule[PcV3], kBlockX + 2 * kBlockWidth, kHead1ToDateX, QStringLiteral("Pelaks s/d mgg ini"));
    FullRule(y0);
    const int32_t y1 = CurY = y0 + RowHeight2;
    // Centred in the contract volume's cell: at its own place it runs into the unit column.
    PrintFittedCentered(QStringLiteral("Kontrak"), c.rule[PcVolume], c.rule[PcUnit]);
    for (int b = 0; b < 3; ++b) {
        const int32_t volume = kBlockX + b * kBlockWidth, percent = volume + kBlockWidth - kBlockSplit;
        const int32_t headings[3][2] = {{kHead2V1, kHead2P1}, {kHead2V2, kHead2P2}, {kHead2V3, kHead2P3}};
        inColumn(c.rule[PcV1 + 2 * b], volume, headings[b][0], QStringLiteral("Volume"));
        inColumn(c.rule[PcP1 + 2 * b], percent, headings[b][1], QStringLiteral("% bobot"));
    }
    p.line(c.rule[PcV1], y1, PageRight - LineThick, y1);
    CurY = y1 - S(kHeadingUp);
    At(kNoX, QStringLiteral("No"));
    TitleBefore(kUraianTitleX, c.rule[PcVolume], QStringLiteral("Uraian Pekerjaan"));
    inColumn(c.rule[PcBobot], kProgressRules[2], kBobotTitleX, QStringLiteral("% bobot"));
    CurY = y1 + RowHeight2;
    FullRule(CurY);
    CurY += S(kRowGap);
    p.setFontSize(kRowFont);
}

void PrintProgressPage(const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    PrintWeeklyHeader();
    CurY += RowHeight2;
    p.setFontSize(kHeadingFont);
    const int32_t y0 = MarginTop = CurY;

    // The rows' values, first for the columns they need.
    const int32_t rows = CurWeek >= 0 && size_t(CurWeek) < WeeklyRows.size()
                             ? int32_t(WeeklyRows[size_t(CurWeek)].size()) : 0;
    // Each figure formatted once, printed from here; empty: none printed.
    std::vector<std::array<QString, PcCount>> texts(size_t(std::max(rows, 0)));
    std::vector<QStringList> figures(PcCount);
    for (CurRow = 0; CurRow < rows; ++CurRow) {
        const TRAB& row = WeeklyRows[size_t(CurWeek)][size_t(CurRow)];
        const TWeeklyRowValues v = WeeklyRowValues();
        if (!v.valued) continue;
        std::array<QString, PcCount>& t = texts[size_t(CurRow)];
        if (v.contract) {
            t[PcVolume] = ShownFigure(kAmount, row.Volume);
            t[PcBobot] = ShownFigure(kPercent, row.Bobot);
        }
        if (v.hasBefore) t[PcV1] = ShownFigure(kAmount, v.before), t[PcP1] = ShownFigure(kPercent, v.persenLalu);
        if (v.hasInside) t[PcV2] = ShownFigure(kAmount, v.inside), t[PcP2] = ShownFigure(kAmount, v.insidePercent);
        if (v.hasKumulatif) t[PcV3] = ShownFigure(kAmount, v.kumulatif), t[PcP3] = ShownFigure(kAmount, v.persenKumulatif);
        for (int k = 0; k < PcCount; ++k)
            if (!t[size_t(k)].isEmpty()) figures[size_t(k)] << t[size_t(k)];
    }
    p.setFontSize(kHeadingFont);
    int32_t heading[PcCount] = {}, span[PcCount] = {};
    heading[PcBobot] = S(kBobotTitleX - kProgressRules[2]) + p.textWidth(QStringLiteral("% bobot")) + LineThick;
    const std::pair<int32_t, QString> spans[] = {{kHead1BeforeX - kBlockX, QStringLiteral("Pelaks s/d mgg lalu")},
                                                 {kHead1InsideX - kBlockX - kBlockWidth, QStringLiteral("Pelaks mgg ini")},
                                                 {kHead1ToDateX - kBlockX - 2 * kBlockWidth, QStringLiteral("Pelaks s/d mgg ini")}};
    for (int b = 0; b < 3; ++b) {
        span[PcV1 + 2 * b] = S(spans[b].first) + p.textWidth(spans[b].second) + LineThick;
        heading[PcV1 + 2 * b] = S(kHead2V1 - kBlockX) + p.textWidth(QStringLiteral("Volume")) + LineThick;
        heading[PcP1 + 2 * b] = S(kHead2P1 - (kBlockX + kBlockWidth - kBlockSplit)) +
                                p.textWidth(QStringLiteral("% bobot")) + LineThick;
    }
    // The total row's percents, in its larger font, are figures of their columns too.
    ComputeWeeklyRealisasiPercent();
    const TWeeklyTotals t = WeeklyTotals();
    const QString totals[] = {ShownFigure(kAmount, 100.0), ShownFigure(kAmount, t.before),
                              ShownFigure(kAmount, t.week), ShownFigure(kAmount, t.kumulatif)};
    figures[PcBobot] << totals[0];
    figures[PcP1] << totals[1];
    figures[PcP2] << totals[2];
    figures[PcP3] << totals[3];
    p.setFontSize(kRowFont);
    LayOutProgressColumns(figures, heading, span);
    const TProgressColumns& c = ProgressCols;
    CurY = y0;
    PrintProgressHeadings();

    for (CurRow = 0; CurRow < rows; ++CurRow) {
        const TRAB row = WeeklyRows[size_t(CurWeek)][size_t(CurRow)];
        const QStringList uraian = WrappedLines(row.Uraian, c.rule[PcVolume]);
        if (WrappedRowLeavesPage(uraian) || DivisionRowLeavesItsFirstItem(uraian, rows, c.rule[PcVolume])) {
            DrawWeeklyProgressRulings();
            NewTablePage();
            PrintProgressHeadings();
        }
        // A long number ("XXXVIII") is set smaller, or over two lines, in its column.
        const int32_t rowTop = CurY;
        int numberLines = 1;
        auto number = [&](int32_t x) {
            numberLines = PrintNumberInCell(row.Nomor, MarginLeft + S(x), MarginLeft + S(kProgressRules[0]), RowHeight1);
        };
        if (row.Satuan.isEmpty())
            number(kDivisionNoX);
        else if (row.SubDivisi == 0 || row.SubDivisi == 1)
            number(kItemNoX);
        Wrapped(uraian);
        CurY = std::max(CurY, rowTop + (numberLines - 1) * RowHeight1);
        const std::array<QString, PcCount>& t = texts[size_t(CurRow)];
        RowFigures figures;
        // Each value column: its left rule, the value's right end.
        for (int k = 0; k < PcCount; ++k) {
            if (t[size_t(k)].isEmpty()) continue;
            figures.add(t[size_t(k)], c.rule[k], c.right[k]);
            if (k == PcBobot)
                figures.unit(row.Satuan, c.rule[PcUnit], c.rule[PcBobot], c.rule[PcUnit] + S(kUnitX - kVolumeSplitX));
        }
        figures.finish();
        CurY += RowHeight1;
        if (NearBottom()) {
            DrawWeeklyProgressRulings();
            NewTablePage();
            PrintProgressHeadings();
        }
    }

    if (rows > 0) CurRow = rows - 1;  // where the week's percent left it
    FullRule(CurY);
    CurY += S(kRowGap);
    p.setFontSize(kTitleFont10);
    At(kTotalLabelX, QStringLiteral("JUMLAH"));
    PrintFittedRight(totals[0], c.rule[PcBobot], c.right[PcBobot]);
    PrintFittedRight(totals[1], c.rule[PcP1], c.right[PcP1]);
    PrintFittedRight(totals[2], c.rule[PcP2], c.right[PcP2]);
    PrintFittedRight(totals[3], c.rule[PcP3], c.right[PcP3]);
    CurY += RowHeight1;
    DrawWeeklyProgressRulings();
    CurY += RowHeight2;
    PrintWeeklySignatures(md);
    p.newPage();
}

// ---- Material, labour and rain -----------------------------------------------------------

void PrintTwoHeadingRows(const QStringList& first, const QStringList& second) {
    for (int i = 0; i < first.size(); ++i) PrintWeeklyCellCentered(first.at(i), i);
    FullRule(MarginTop);
    CurY = MarginTop + RowHeight2;
    for (int i = 0; i < second.size(); ++i) PrintWeeklyCellCentered(second.at(i), i);
}

// The material table's headings from CurY, the table's top on its page
// (MarginTop), down to the rule under them; CurY ends below it, in the
// table's font. Every page of the table starts with them.
void PrintMaterialHeadings() {
    PrintCanvas& p = Canvas();
    MarginTop = CurY;
    p.setFontSize(kRowFont);
    PrintTwoHeadingRows({QStringLiteral("sisa s/d"), QStringLiteral("jml dtg"), QStringLiteral("jml dipakai"),
                         QStringLiteral("sisa s/d"), QStringLiteral("Jml yg tlh")},
                        {QStringLiteral("mgg lalu"), QStringLiteral("mgg ini"), QStringLiteral("mgg ini"),
                         QStringLiteral("mgg ini"), QStringLiteral("di drop")});
    const int32_t y1 = CurY;
    CurY = y1 - S(kHeadingUp);
    p.setFontSize(kTitleFont10);
    At(kNoX, QStringLiteral("No"));
    TitleBefore(kMaterialTitleX, MaterialTotalRule, QStringLiteral("Jenis Material"));
    p.textOut(MaterialTotalRule + S(kMaterialVolumeTitleX - kMaterialRules[1]), CurY, QStringLiteral("Volume"));
    CurY = y1 + RowHeight2;
    FullRule(CurY);
    CurY += S(kRowGap);
    p.setFontSize(kTableFont);
}

void PrintMaterialTable() {
    PrintCanvas& p = Canvas();
    // The rows, first for the columns they need.
    std::vector<TWeeklyMaterialRow> rows;
    std::vector<TMaterialFigures> figureTexts;
    if (!NoMaterialFlag)
        for (MaterialIndex = 0; MaterialIndex < MaterialKindCount; ++MaterialIndex) {
            rows.push_back(WeeklyMaterialRow());
            figureTexts.push_back(MaterialFigures(rows.back()));
        }
    p.setFontName(QStringLiteral("Calibri"));
    p.setFontSize(kTableFont);
    LayOutMaterialColumns(figureTexts);
    PrintWeeklyHeader();
    CurY += 2 * RowHeight2;
    p.setFontSize(kTitleFont10);
    At(0, QStringLiteral("PENYEDIAAN BAHAN/MATERIAL"));
    CurY += RowHeight2;
    PrintMaterialHeadings();

    if (!NoMaterialFlag) {
        for (MaterialIndex = 0; MaterialIndex < MaterialKindCount; ++MaterialIndex) {
            const TWeeklyMaterialRow& m = rows[size_t(MaterialIndex)];
            const QStringList name = WrappedLines(m.name, MaterialTotalRule);
            if (WrappedRowLeavesPage(name)) {
                CurY += RowHeight2;
                DrawWeeklyMaterialRulings();
                NewTablePage();
                PrintMaterialHeadings();
            }
            At(kDivisionNoX, QString::number(MaterialIndex + 1));
            Wrapped(name);
            RowFigures figures;
            const TMaterialFigures& f = figureTexts[size_t(MaterialIndex)];
            figures.add(f[0], MaterialTotalRule, MaterialTotalRight);
            figures.unit(m.unit, MaterialUnitRule, ColPos[0], MaterialUnitRule + S(kMaterialUnitX - kMaterialUnitRule));
            // Each value ends at its cell's right rule, kept clear of it.
            for (int i = 0; i < 5; ++i)
                if (!f[size_t(i) + 1].isEmpty()) figures.add(f[size_t(i) + 1], ColPos[i], ColPos[i + 1] - LineThick);
            figures.finish();
            CurY += RowHeight1;
            if (NearBottom()) {
                CurY += RowHeight2;
                DrawWeeklyMaterialRulings();
                NewTablePage();
                PrintMaterialHeadings();
            }
        }
    }
    CurY += RowHeight1;
    DrawWeeklyMaterialRulings();
}

void PrintLabourTable(const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    const TWeeklyLabourTable t = WeeklyLabourTable(md.SatuanTenaga, PelaksanaCount);
    LayOutLabourColumns(t);
    // The title and the headings stay with the first row, however many
    // lines its name wraps over.
    const int firstLines = t.rows.empty() ? 1 : int(WrappedLines(t.rows[0].name, LabourDayLeft).size());
    const int32_t firstRowEnd = CurY + 4 * RowHeight2 + S(kRowGap) + (firstLines - 1) * RowHeight1;
    if (NearBottom(kLabourRows * RowHeight2) || (CurY > S(kTopMargin) && firstRowEnd >= PageLimit())) NewTablePage();
    CurY += RowHeight2;
    At(0, QStringLiteral("DAFTAR TENAGA KERJA DALAM SEMINGGU"));
    CurY += RowHeight2;
    auto dayX = [](size_t d) {
        return LabourDayLeft + S(kLabourDayX - kLabourDayRuleLeft) + LabourDayWidth * int32_t(d);
    };
    // The headings from CurY, the table's top on its page, down to the rule
    // under them: every page of the table starts with them.
    auto headings = [&] {
        const int32_t y0 = MarginTop = CurY;
        At(kLabourDateTitleX, QStringLiteral("Tanggal"));
        FullRule(y0);
        const int32_t y1 = CurY = y0 + RowHeight2;
        for (size_t d = 0; d < t.dayNumbers.size(); ++d) p.textOut(dayX(d), CurY, QString::number(t.dayNumbers[d]));
        p.line(LabourDayLeft, y1, MarginLeft + S(kLabourDayRuleRight), y1);
        CurY = y1 - S(kHeadingUp);
        At(kNoX, QStringLiteral("No"));
        TitleBefore(kLabourTitleX, LabourDayLeft, QStringLiteral("Tenaga Kerja"));
        At(kLabourOrangX, QStringLiteral("Orang"));
        CurY = y1 + RowHeight2;
        FullRule(CurY);
        CurY += S(kRowGap);
    };
    headings();

    auto counts = [&](const TWeeklyLabourRow& row) {
        for (size_t d = 0; d < row.counts.size(); ++d)
            if (row.counts[d] != 0)
                PrintFittedLeft(QString::number(row.counts[d]), dayX(d), LabourDayLeft + LabourDayWidth * int32_t(d + 1));
        RightAt(PageRight - S(kLabourTotalInset), ShownFigure(kWhole, row.total));
    };
    for (size_t k = 0; k < t.rows.size(); ++k) {
        const QStringList name = WrappedLines(t.rows[k].name, LabourDayLeft);
        if (WrappedRowLeavesPage(name)) {
            CurY += RowHeight1;
            DrawWeeklyTenagaRulings();
            NewTablePage();
            headings();
        }
        At(kDivisionNoX, QString::number(k + 1));
        Wrapped(name);
        counts(t.rows[k]);
        CurY += RowHeight1;
        if (NearBottom()) {
            CurY += RowHeight1;
            DrawWeeklyTenagaRulings();
            NewTablePage();
            headings();
        }
    }
    if (t.pelaksanaRow) {
        At(kDivisionNoX, QString::number(TenagaKindCount + 1));
        At(kWrapX, t.pelaksana.name);
        counts(t.pelaksana);
        CurY += RowHeight1;
    }
    CurY += RowHeight1;
    DrawWeeklyTenagaRulings();
}

void PrintRainTable(const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    CurY += 2 * RowHeight2;
    if (NearBottom(kRainRows * RowHeight1)) NewTablePage();
    for (int i = 0; i <= 6; ++i) ColPos[i] = MarginLeft + S(kRainColX) + i * S(kRainColWidth);
    ColPos[6] += S(kRainLastExtra);
    p.setFontSize(kTitleFont10);
    At(0, QStringLiteral("DAFTAR CURAH HUJAN "));
    CurY += RowHeight2;
    MarginTop = CurY;
    p.setFontSize(kRowFont);
    PrintTwoHeadingRows({QStringLiteral("hujan"), QStringLiteral("tdk hujan"), QStringLiteral("dpt bekerja"),
                         QStringLiteral("tdk dpt krj"), QStringLiteral("Jam")},
                        {QStringLiteral("jam s/d jam"), QStringLiteral("jam s/d jam"), QStringLiteral("jam s/d jam"),
                         QStringLiteral("jam s/d jam"), QStringLiteral("kerja")});
    const int32_t y1 = CurY;
    CurY = y1 - S(kHeadingUp);
    p.setFontSize(kTitleFont10);
    At(kNoX, QStringLiteral("No"));
    At(kRainDateX, QStringLiteral("Tanggal"));
    At(kRainDayX, QStringLiteral("Hari"));
    PrintWeeklyCellCentered(QStringLiteral("Lembur"), 5);
    CurY = y1 + RowHeight2;
    FullRule(CurY);
    CurY += S(kRowGap);
    p.setFontSize(kTableFont);
    const std::vector<QDate> days = WeeklyRainDays();
    const QStringList cells = {QStringLiteral("-"), QStringLiteral("08-16.00"), QStringLiteral("08-16.00"),
                               QStringLiteral("-"), QStringLiteral("7"), QStringLiteral("0")};
    for (size_t d = 0; d < days.size(); ++d) {
        At(kDivisionNoX, QString::number(d + 1));
        At(kRainDateX, days[d].toString(QStringLiteral("dd-MM-yyyy")));
        At(kRainDayX, DayName(days[d]));
        for (int i = 0; i < cells.size(); ++i) PrintWeeklyCellCentered(cells.at(i), i);
        CurY += RowHeight1;
    }
    CurY += RowHeight1;
    DrawWeeklyRainRulings();
    CurY += RowHeight2;
    PrintWeeklySignatures(md);
}

void PrintWeek(const QImage& letterhead, const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    p.beginDoc(WeeklyJobTitle(CurWeek));
    p.setPenWidth(PrintLineWidth);
    p.setBrushClear();
    PrintProgressPage(md);
    PrintMaterialTable();
    PrintLabourTable(md);
    PrintRainTable(md);
    PrintWeeklyCoverLetter(letterhead, md);
    p.endDoc();
}

}  // namespace

QString WeeklyReportTitle() { return QStringLiteral("LAPORAN KEMAJUAN PROYEK MINGGUAN"); }

void PrintWeeklyHeader() {
    PrintCanvas& p = Canvas();
    MarginTop = CurY = S(kTopMargin);
    p.setFontName(QStringLiteral("Calibri"));
    p.setFontSize(kTitleFont);
    PrintCenteredText(WeeklyReportTitle(), MarginLeft, PageRight);
    CurY += RowHeight2;
    p.setFontSize(kHeaderFont);
    const TVorb& pr = ProjectRecord();
    const QString lines[][2] = {
        {QStringLiteral("PEKERJAAN"), pr.Uraian},
        {QStringLiteral("LOKASI"), pr.Ekstra2},
        {QStringLiteral("VOLUME"), pr.NoKegiatan},
    };
    // A long value wraps inside the frame; the lines below move down.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) CurY += RowHeight2;
        At(kHeaderLabelX, lines[i][0]);
        PrintColonValue(MarginLeft + S(kHeaderValueX), QStringLiteral(": "), lines[i][1], RowHeight1);
    }
    CurY += RowHeight2;
    At(kHeaderLabelX, QStringLiteral("PERIODE"));
    At(kHeaderValueX, FormatWeekPeriod());
}

void PrintWeeklyCellCentered(const QString& text, int i) {
    RecIndex = i;
    WrapText = text;
    PrintCellCentered(i);
}

void PrintWeeklySignatures(const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    MarginTop = CurY;
    p.setFontSize(kSignatureFont);
    // A long name or company wraps in its column; what follows moves down.
    const int32_t split = S(kSignatureSplit);
    const auto boldUnderline = [&](bool on) {
        p.setFontBold(on);
        p.setFontUnderline(on);
    };
    enum Columns { Left = 1, Right = 2, Both = 3 };
    struct Row {
        QString left, right;
        bool bold;
        Columns columns;
    };
    const auto print = [&](const Row& r) {
        boldUnderline(r.bold);
        if (r.columns == Right) PrintCenteredSpans({{r.right, MarginLeft + split, PageRight}}, RowHeight2);
        else if (r.columns == Left) PrintCenteredSpans({{r.left, MarginLeft, split}}, RowHeight2);
        else PrintCenteredSpans({{r.left, MarginLeft, split}, {r.right, MarginLeft + split, PageRight}}, RowHeight2);
        boldUnderline(false);
    };
    // The four signatures stay on one page: they go to the next one only
    // when their rows and the further lines of their wrapped texts do not
    // fit below CurY and a fresh page holds them. Each of the two halves
    // stays on one page even then.
    const auto further = [&](std::initializer_list<Row> rows) {
        int n = 0;
        for (const Row& r : rows) {
            boldUnderline(r.bold);
            n += CenteredSpanLines({{r.left, MarginLeft, split}, {r.right, MarginLeft + split, PageRight}}) - 1;
            boldUnderline(false);
        }
        return n;
    };
    const auto keepTogether = [&](std::initializer_list<Row> rows) {
        if (NearBottom((kSignatureRows + further(rows)) * RowHeight2)) NewTablePage();
    };
    const Row place{QString(), FormatWeekPlaceDate(), false, Right};
    const Row titles{QStringLiteral("Pengawas Lapangan"), QStringLiteral("Pelaksana Lapangan"), false, Both};
    const Row names{md.Pengawas, md.Pelaksana, true, Both};
    const Row nip{md.PengawasNip, QString(), false, Left};
    const Row ownerTitles{QStringLiteral("Pejabat Pelaksana Teknis Kegiatan"), FirstUraian(PerusahaanRec), false, Both};
    const Row ownerNames{md.Pptk, FirstUraian(PenandaTanganRec), true, Both};
    const Row positions{md.PptkNip, FirstUraian(JabatanRec), false, Both};
    // The whole: both halves' rows, the step between them and the positions' extra.
    const int32_t whole = (2 * kSignatureRows + 1 + further({place, titles, names, nip, ownerTitles, ownerNames, positions})) *
                              RowHeight2 + S(10);
    const int32_t freshRoom = Canvas().pageHeight() - BottomReserve - S(kTopMargin);
    if (NearBottom(whole) && whole <= freshRoom && CurY > S(kTopMargin)) NewTablePage();
    keepTogether({place, titles, names, nip});
    print(place);
    CurY += RowHeight2;
    print(titles);
    CurY += 5 * RowHeight2;
    print(names);
    CurY += RowHeight2;
    print(nip);
    keepTogether({ownerTitles, ownerNames, positions});
    CurY += RowHeight2;
    print(ownerTitles);
    CurY += 5 * RowHeight2;
    print(ownerNames);
    CurY += RowHeight2 + S(10);
    print(positions);
}

void DrawWeeklyProgressRulings() {
    const TProgressColumns& c = ProgressCols;
    FullRule(CurY);
    VerticalRule(MarginLeft + LineThick, MarginTop);
    VerticalRule(MarginLeft + S(kProgressRules[0]), MarginTop);
    for (int k : {PcVolume, PcBobot, PcV1, PcV2, PcV3}) VerticalRule(c.rule[k], MarginTop);
    VerticalRule(MarginLeft + S(kBlockX + 3 * kBlockWidth), MarginTop);
    const int32_t lower = MarginTop + RowHeight2;
    for (int k : {PcUnit, PcP1, PcP2, PcP3}) VerticalRule(c.rule[k], lower);
}

void DrawWeeklyMaterialRulings() {
    FullRule(CurY);
    VerticalRule(MarginLeft + LineThick, MarginTop);
    VerticalRule(MarginLeft + S(kMaterialRules[0]), MarginTop);
    VerticalRule(MaterialTotalRule, MarginTop);
    for (int i = 0; i <= 5; ++i) VerticalRule(ColPos[i], MarginTop);
    VerticalRule(MaterialUnitRule, MarginTop + RowHeight2);
}

void DrawWeeklyTenagaRulings() {
    FullRule(CurY);
    VerticalRule(MarginLeft + LineThick, MarginTop);
    VerticalRule(MarginLeft + S(kLabourRules[0]), MarginTop);
    VerticalRule(LabourDayLeft, MarginTop);
    VerticalRule(MarginLeft + S(kLabourRules[2]), MarginTop);
    VerticalRule(PageRight - LineThick, MarginTop);
    const int32_t lower = MarginTop + RowHeight2;
    for (int d = 1; d <= 6; ++d) VerticalRule(LabourDayLeft + d * LabourDayWidth, lower);
}

void DrawWeeklyRainRulings() {
    FullRule(CurY);
    VerticalRule(MarginLeft + LineThick, MarginTop);
    for (int32_t x : kRainRules) VerticalRule(MarginLeft + S(x), MarginTop);
    for (int i = 0; i <= 6; ++i) VerticalRule(ColPos[i], MarginTop);
}

void PrintWeeklyReport(const QImage& letterhead, const TReportMainData& mainData,
                       const std::function<void(int)>& step) {
    PrintCanvas& p = Canvas();
    SizeWeeklyStock();
    BuildWeeklyRows();
    for (CurWeek = 0; CurWeek < ProgressWeeks; ++CurWeek) {
        if (step) step(ProgressPosition(CurWeek, ProgressWeeks));
        ProgressTitle = WeeklyTitle(CurWeek);
        try {
            PrintWeek(letterhead, mainData);
        } catch (...) {
            if (p.printing()) p.abort();
            throw;
        }
    }
    CurWeek = std::max(ProgressWeeks - 1, 0);
}
