#pragma once
// The time-schedule chart as its three outputs draw it: the printed
// schedule (schedule/schedule_print.h, printer dots), the PDF (schedule_pdf.h,
// points) and the picture (schedule_jpeg.h, pixels). What the chart shows is
// laid out here once, from the bill and the schedule globals, together with
// the rules that keep its figures readable; each output only places it in
// its own units and fonts.
//
//   const TScheduleChart chart = LayOutScheduleChart(TChartOutput::Pdf);  // sorts RabDivisi, RabItems
//   for (const TChartRow& row : chart.rows) ... row.number, row.text, row.weight, the bar, row.shares
//   const double need = WeekColumnNeed(chart, widthAt6) + insets;   // the widest week figure at 6 pt
//   const TWeekBands bands = SpreadWeeks(chart.weeks, weekArea, need);
//   const TFigureFit f = FitWholeFigure(text, right - left, 7, measure);
//
// Rules kept here:
//  - rows come in the order of the divisions' Nomor, each division followed
//    by its items in Nomor order; an item under no division is not shown;
//    items of sub-division 0 and 1 are counted, 0 and 2 carry weight, bar
//    and shares; a share of a week outside the schedule (a damaged start) is
//    left out;
//  - a figure (a Roman numeral, a counter, a weight, a share, a week label,
//    a week date, a summary value) is never broken inside its characters:
//    it takes the largest size from its own down to kFigureMinFont that
//    holds it on one line (FitWholeFigure). Where even that is too wide the
//    output does not cut it: the week columns are given room by spreading
//    the weeks over more pages (SpreadWeeks), each page set showing a band
//    of whole weeks; a numeral wider than its column at 6 pt is turned 90
//    degrees and its row grows to the numeral's length;
//  - a description word longer than its column breaks where the column
//    ends (CutOverlongLines) instead of running over the weight and weeks;
//  - no cell has a negative width: a cell whose right edge lies left of its
//    left edge holds nothing, and is never handed to a measuring loop.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/cell_text.h"
#include "core/records.h"

// The outputs differ in a few texts their documents word differently.
enum class TChartOutput { Print, Pdf, Picture };

// A figure standing in a week column: it ends at the right edge of `week`.
struct TChartWeekFigure {
    int32_t week = 0;  // 1..weeks
    QString text;
};

struct TChartRow {
    bool division = false;
    const TVorb* record = nullptr;
    QString number;  // a division's Roman numeral, an item's counter, or empty
    QString text;    // the title or description as stored (drawn in its shown form)
    bool scheduled = false;          // weight, bar and shares
    QString weight;                  // in the schedule's percentage format
    int32_t barFrom = 0, barTo = 0;  // the bar runs from after barFrom weeks to after barTo weeks
    std::vector<TChartWeekFigure> shares;
};

struct TChartWeek {
    QString label;     // "7", or the days of a last partial week
    QString from, to;  // progress mode: "5 Jan-" and "11 Jan"
};

struct TScheduleChart {
    TChartOutput output = TChartOutput::Print;
    bool progress = false;   // ViewMode 100
    bool realised = false;   // progress mode with a report week (MingguRealisasi not -5)
    int32_t weeks = 0;
    std::vector<TChartWeek> week;  // week w at index w - 1
    std::vector<TChartRow> rows;
    size_t allRows = 0;            // divisions and items of the bill
    size_t printedRows = 0;        // of them, the rows shown
    // The four summary rows: planned per week, planned cumulative, realised
    // per week, realised cumulative.
    std::array<std::vector<TChartWeekFigure>, 4> summary;
    // The realised curve: index i of RealisasiKumulatif (the end of week
    // i + 1) for i = realisedFrom..realisedTo.
    int64_t realisedFrom = 0, realisedTo = -1;
};

// Lays the chart out from RabDivisi and RabItems (sorted in place by Nomor),
// Proyek, the schedule globals and, in progress mode, TanggalMulai and the
// realised arrays; sets JadwalTanggalAwal in progress mode.
TScheduleChart LayOutScheduleChart(TChartOutput output);

// ---- Figures --------------------------------------------------------------------------------

struct TFigureFit {
    int size = 0;       // the size to draw it in
    bool fits = false;  // false: not even at kFigureMinFont (drawn there whole, never cut)
};
// The largest size from `size` down to kFigureMinFont (a size already below
// it is kept) that holds `text` on one line in `width`. A width of 0 or
// less holds nothing and is not measured.
TFigureFit FitWholeFigure(const QString& text, double width, int size, const TTextMeasure& measure);

// The widest figure the week columns carry (shares, week labels, week
// dates, summary values), measured by `widthAt6` in kFigureMinFont.
double WeekColumnNeed(const TScheduleChart& chart, const std::function<double(const QString&)>& widthAt6);

// The duration caption written down the scale column in progress mode:
// one character a line, except that a figure ("91") stays whole on its line.
QStringList StackedCaption(const QString& caption);

// ---- Descriptions ---------------------------------------------------------------------------

// Lines of a description wrapped at its blanks by the outputs' own rule,
// each line still wider than `width` (a word longer than the column) cut
// where the column ends (core/cell_text.h), so that no word leaves its cell.
QStringList CutOverlongLines(const QStringList& lines, double width, const std::function<double(const QString&)>& measure);

// ---- Weeks over pages ------------------------------------------------------------------------

struct TWeekBand {
    int32_t first = 1, last = 0;  // weeks first..last
};
struct TWeekBands {
    double columnWidth = 0;  // one week column, the same on every page set
    std::vector<TWeekBand> bands;
};
// `weeks` week columns in an area `area` wide, each needing `need`: all on
// one page set, each area / weeks wide, when that is at least `need`; else
// as many as hold `need` on each page set (at least one), sharing the area.
// Widths are whole units (truncated). No weeks: no band.
TWeekBands SpreadWeeks(int32_t weeks, double area, double need);

// ---- Curve area ------------------------------------------------------------------------------

// The scale's labels, 0 % to 100 %, stand on the fifths of the curve area.
constexpr int kScaleFifths = 5;

// The height of the curve area (from the top of the rows to the summary
// rows): the rows' own height, but at least what keeps the scale's labels,
// each `labelHeight` high, a label apart and holds the caption written down
// the scale column (`captionHeight`): a schedule of one row keeps its scale
// and caption inside its chart.
double CurveAreaHeight(double rowsHeight, double labelHeight, double captionHeight);

// A segment of a curve, kept to the curve area between the heights `top`
// and `bottom` (either order): the part outside is cut off (a stored volume
// below zero takes the plan below 0 % and above 100 %). False when nothing
// of it lies inside.
struct TCurveSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
bool ClipToCurveArea(TCurveSegment& s, double top, double bottom);
// A point of a curve inside the area (its mark is drawn only then).
bool InCurveArea(double y, double top, double bottom);
