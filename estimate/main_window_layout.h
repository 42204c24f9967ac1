#pragma once
// The main window's design (bounds and font sizes of its controls at the
// base size 640 x 480) and the arithmetic of its two arrangements: the
// scaling of every resize (FormResize) and the initial view of
// "Tampilan Awal". The widths of the columns follow each table's width.
#include "ui/scaling.h"

#include <vector>

class TForm1;
class QWidget;

// One control of the design. `props` are the ScaleProp bits that the resize
// handler scales; the other values stay at their design values (a height of
// 0 means the control's own height for its font).
struct TForm1Design {
    QWidget* widget = nullptr;
    unsigned props = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int fontSize = 0; // points; 0 = the table's own (set by the grid rule)
};

// The controls of the main window's resize handler, in its order.
std::vector<TForm1Design> Form1DesignTable(TForm1* f);
// Puts every control of the table at its design bounds and font.
void PlaceForm1Design(TForm1* f);
// The shared scaling description of the main window (grid base size 10, row
// heights 30/25/30/25 in the large layout, column fractions by title).
ScaleLayout Form1ScaleLayout(TForm1* f);

// The bill's two tables: their columns at the shares of the layout, then
// the codes, amounts, units and numbers widened where they would not show
// whole (the description gives the room). Run after every resize and fill.
void FitBillColumns(TForm1* f);

// The two bill tables in the initial view of a window of the given size:
// factors height / 480 and width / 640 (not limited to at least 1).
struct TInitialViewBounds {
    int grid3Top = 0, grid3Height = 0, grid3Width = 0;
    int grid4Top = 0, grid4Height = 0, grid4Width = 0;
};
TInitialViewBounds InitialViewBounds(int windowWidth, int windowHeight);
