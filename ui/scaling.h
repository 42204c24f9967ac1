#pragma once
// The one scaling rule of every window's resize handler: controls, fonts and
// tables grow with the window, measured against a base size (640 x 480 for
// nearly every window; the Ya/Tidak window uses its design size 580 x 240).
//
//   vertical factor   = window height / base height, at least 1
//   horizontal factor = window width  / base width,  at least 1
//   top, height, font size  := trunc(vertical factor   x design value)
//   left, width             := trunc(horizontal factor x design value)
//
// A resize handler describes its window once (a ScaleLayout with the design
// values) and calls ScaleWindow(this, layout) on every resize; each resize
// recomputes everything from the design values, so nothing accumulates.
#include <QString>
#include <vector>


class QWidget;
class QTableWidget;

constexpr int ScaleBaseWidth = 640;
constexpr int ScaleBaseHeight = 480;
constexpr int YaTidakDesignWidth = 580;
constexpr int YaTidakDesignHeight = 240;

struct ScaleFactors {
    float vertical = 1.0f;   // ScaleFactor1
    float horizontal = 1.0f; // ScaleFactor2
};

// The factors of a window of the given size (single precision, as stored in
// ScaleFactor1 / ScaleFactor2); a factor that is not above 1 is 1.
ScaleFactors ComputeScaleFactors(int width, int height, int baseWidth = ScaleBaseWidth,
                                 int baseHeight = ScaleBaseHeight);
// The same for a window's current size; also stores them in the shared
// ScaleFactor1 (vertical) and ScaleFactor2 (horizontal).
ScaleFactors UpdateScaleFactors(const QWidget* window, int baseWidth = ScaleBaseWidth,
                                int baseHeight = ScaleBaseHeight);

// trunc(factor x design), cut toward zero.
int ScaleValue(float factor, int design);

// Which properties of a control are scaled.
enum ScaleProp : unsigned {
    SpTop = 1u,
    SpLeft = 2u,
    SpHeight = 4u,
    SpWidth = 8u,
    SpFont = 16u,
    SpAll = 31u,
};

// A control with its design bounds (relative to its parent) and base font
// size in points.
struct ScaledControl {
    QWidget* widget = nullptr;
    unsigned props = 0;      // ScaleProp bits
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int fontSize = 0;        // base size in points (used with SpFont)
};
// The control's current geometry and font size as its design values (call
// it once, after the window has laid out its design); baseFontSize > 0
// replaces the control's own point size.
ScaledControl DesignOf(QWidget* widget, unsigned props, int baseFontSize = 0);

// A table whose font and default row height follow the vertical factor:
// with b the window's grid base size, when trunc(factor x b) <= 14 the font
// is that size and the row height trunc(factor x 20); otherwise the font is
// 14 points and the row height fixedRowHeight.
struct ScaledGrid {
    QTableWidget* grid = nullptr;
    int fixedRowHeight = 30;
};

// A column width computed from the table's current width:
// trunc(table width x numerator / denominator). For fractions give the
// fraction as numerator (0.25); for "design width / 640" give both.
struct ColumnWidth {
    int column = -1;         // -1 (a title not found) is skipped
    double numerator = 0.0;
    double denominator = 1.0;
};
struct GridColumns {
    QTableWidget* grid = nullptr;
    std::vector<ColumnWidth> columns;
};

struct ScaleLayout {
    int baseWidth = ScaleBaseWidth;
    int baseHeight = ScaleBaseHeight;
    int gridBaseFont = 10;              // the window's grid base size b
    std::vector<ScaledGrid> grids;       // step 1: table fonts and row heights
    std::vector<ScaledControl> controls; // step 2: in this order
    std::vector<GridColumns> columns;    // step 3: after the tables' bounds
};

// The index of the column whose title (horizontal header text) is `title`,
// or -1.
int ColumnByTitle(const QTableWidget* grid, const QString& title);

// Single steps, for handlers that need something between them.
void ScaleGrids(const ScaleFactors& f, int gridBaseFont, const std::vector<ScaledGrid>& grids);
void ScaleControls(const ScaleFactors& f, const std::vector<ScaledControl>& controls);
void SetColumnWidths(QTableWidget* grid, const std::vector<ColumnWidth>& columns);

// Columns whose texts must show whole (amounts, units, numbers, codes).
// The shares above are sized for the design's font; a grown font or a large
// amount overflows them. After the shares are set, a listed column narrower
// than its widest cell text is widened to that text (titles may show cut);
// the room comes first from the table's unused width at the right, then
// from the `give` column (a description, which may show cut), which keeps at
// least `giveMinimum` pixels. What still does not fit scrolls sideways.
struct WholeTextColumns {
    QTableWidget* grid = nullptr;
    std::vector<int> columns;
    int give = -1;
    int giveMinimum = 0;
    int room = -1;  // the width the columns may take; -1: the table's
};
// The width a cell text needs in `grid`: the text in the cell's font, the
// view's text margins at both sides and the grid line.
int CellTextWidth(const QTableWidget* grid, int row, int column);
// The largest CellTextWidth of a column over all its rows (hidden ones
// too: the tables hide none). The widths are
// measured once for the table's contents and font and kept with the table
// until a cell, a row or the font changes, so that a resize only shares out
// the width (a bill of thousands of rows is measured once per refill, not
// once per resize).
int WidestCellText(const QTableWidget* grid, int column);

void FitColumnsToText(const WholeTextColumns& fit);

// The whole rule: UpdateScaleFactors(window, base), then the grids, the
// controls and the column widths. Returns the factors used.
ScaleFactors ScaleWindow(const QWidget* window, const ScaleLayout& layout);
