#pragma once
// The layout measures of a sheet as it is written: the widths its columns
// need for their numbers, the heights its rows need for their lines, and
// the width of what it prints, each as the spreadsheet programs measure.
//
//     const MergeIndex merges(sheet);
//     const ColumnWidths widths = ShownColumnWidths(sheet, merges, valueOfNumberCell);
//     const std::vector<int> heights = NeededRowHeights(sheet, merges, widths, lineTwips);
#include <functional>
#include <optional>
#include <vector>

#include "platform/xls_sheet_model.h"

namespace xls {

// Share of the paper's printable width a sheet may take at its own scaling;
// the rest allows for the rounding of the spreadsheet programs.
inline constexpr double kPrintedWidthShare = 0.99;

// The widths the columns are written with: those given, each column widened
// where a number it shows is wider than the column, as spreadsheet programs
// show such a number as "###". A number merged over several columns widens
// the last visible one of them; hidden columns stay hidden. Numbers under a
// merged range, in hidden rows and rotated do not count. `shownNumber` gives
// the value a number or formula cell shows (none for an error).
ColumnWidths ShownColumnWidths(const XlsWorksheet::Impl& s, const MergeIndex& merges,
                               const std::function<std::optional<double>(const Cell&)>& shownNumber);

// Heights the rows without a height of their own need, in 1/20 point (0:
// the default height will do), by row.
std::vector<int> NeededRowHeights(const XlsWorksheet::Impl& s, const MergeIndex& merges, const ColumnWidths& widths,
                                  int lineTwips);

// Width of the paper across the page, in millimetres.
double PaperWidthMm(const PageSetup& page);

// Width of what a sheet prints, in points at full size, with the columns
// as wide as `columnPoints` counts them.
double PrintedWidthPoints(const XlsWorksheet::Impl& s, const MergeIndex& merges, const ColumnWidths& widths,
                          int lastCol, double (*columnPoints)(double, const Font&));

}  // namespace xls
