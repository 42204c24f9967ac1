/*
 * Holds the main window's design table and turns it into direct placement, the shared scaling
 * description and the fitting of the bill tables' columns. Form1DesignTable is the single source
 * of bounds and fonts: PlaceForm1Design applies it as is, while Form1ScaleLayout copies it into a
 * ScaleLayout with row heights and column shares looked up by title. FitBillColumns rebuilds that
 * layout to set the two bill tables' column widths, then widens columns whose text would not show.
 * InitialViewBounds also sets the global scale factors as a side effect.
 */
#include "estimate/main_window_layout.h"

#include "estimate/main_window.h"
#include "core/globals.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

namespace {
// Masks of the design values the resize handler scales; a control without SpLeft, for instance,
// keeps its design left while its other masked values follow the window.
constexpr unsigned TLF = SpTop | SpLeft | SpFont;
constexpr unsigned TLWF = SpTop | SpLeft | SpWidth | SpFont;
constexpr unsigned TLHWF = SpTop | SpLeft | SpHeight | SpWidth | SpFont;
constexpr unsigned THW = SpTop | SpHeight | SpWidth;
constexpr unsigned TLHW = SpTop | SpLeft | SpHeight | SpWidth;
constexpr unsigned LHWF = SpLeft | SpHeight | SpWidth | SpFont;
}  // namespace

// Built anew on every call from the member pointers as they stand, so it is only meaningful after
// the controls have been created.
std::vector<TForm1Design> Form1DesignTable(TForm1* f) {
    // Bounds at 640 x 480; fonts in points. Tables first, then the panel,
    // the progress bar, the labels, the edits and the buttons.
    return {
        {f->StringGrid1, THW, 0, 0, 224, 238, 0},
        {f->StringGrid2, TLHW, 224, 0, 416, 238, 0},
        {f->StringGrid3, THW, 0, 352, 272, 99, 0},
        {f->StringGrid4, TLHW, 269, 352, 373, 99, 0},
        {f->Panel1, LHWF, 600, 0, 40, 22, 12},
        {f->ProgressBar1, THW, 290, 326, 150, 16, 0},
        {f->Label4, TLF, 4, 240, 0, 0, 10},
        {f->Label5, TLF, 232, 240, 0, 0, 10},
        {f->Label6, TLF, 232, 292, 0, 0, 8},
        {f->Label7, TLF, 368, 242, 0, 0, 8},
        {f->Label88, TLF, 342, 292, 0, 0, 8},
        {f->Label2, TLHWF, 462, 283, 174, 26, 14},
        {f->Label15, TLF, 480, 258, 0, 0, 12},
        {f->Label16, TLF, 506, 322, 0, 0, 12},
        {f->Text2, TLWF, 4, 256, 60, 0, 10},
        {f->Combo2, TLWF, 368, 256, 56, 0, 10},
        {f->Text4, TLWF, 376, 288, 84, 0, 10},
        {f->Text5, TLWF, 274, 288, 64, 0, 10},
        {f->Text6, TLWF, 4, 288, 224, 0, 10},
        {f->Text7, TLWF, 68, 257, 160, 0, 10},
        {f->Text8, TLWF, 426, 256, 52, 0, 10},
        {f->Text10, TLWF, 446, 320, 58, 0, 10},
        {f->tampak1, TLWF, 140, 190, 360, 0, 28},
        {f->Button1, TLHWF, 4, 319, 112, 28, 10},
        {f->Button2, TLHWF, 120, 319, 80, 28, 10},
        {f->Button3, TLHWF, 204, 319, 80, 28, 10},
        {f->Button10, TLHWF, 496, 254, 140, 26, 10},
        {f->Button11, TLHWF, 522, 319, 114, 28, 10},
        {f->Combo1, TLHWF, 232, 256, 132, 21, 10},
    };
}

void PlaceForm1Design(TForm1* f) {
    for (const TForm1Design& d : Form1DesignTable(f)) {
        // The font is set before the size is read, so a zero width or height takes the size hint
        // for the new point size; Label4, for example, gets its 10-point hint for both.
        if (d.fontSize > 0) {
            QFont font = d.widget->font();
            font.setPointSize(d.fontSize);
            d.widget->setFont(font);
        }
        int height = d.height;
        int width = d.width;
        if (width <= 0) width = d.widget->sizeHint().width();
        if (height <= 0) height = d.widget->sizeHint().height();
        d.widget->setGeometry(d.left, d.top, width, height);
    }
}

// Each control carries all its design values and its props, leaving to the scaling code which of
// them change.
ScaleLayout Form1ScaleLayout(TForm1* f) {
    ScaleLayout l;
    l.gridBaseFont = 10;
    l.grids = {{f->StringGrid1, 30}, {f->StringGrid2, 25}, {f->StringGrid3, 30}, {f->StringGrid4, 25}};
    for (const TForm1Design& d : Form1DesignTable(f)) {
        ScaledControl c;
        c.widget = d.widget;
        c.props = d.props;
        c.left = d.left;
        c.top = d.top;
        c.width = d.width;
        c.height = d.height;
        c.fontSize = d.fontSize;
        l.controls.push_back(c);
    }
    // Columns are found by header title, so renaming a header changes which column receives the
    // share.
    auto col = [](QTableWidget* g, const char* title, double fraction) {
        return ColumnWidth{ColumnByTitle(g, QString::fromUtf8(title)), fraction, 1.0};
    };
    l.columns = {
        {f->StringGrid1, {col(f->StringGrid1, "Divisi", 0.2), col(f->StringGrid1, "Keterangan", 0.7)}},
        {f->StringGrid2,
         {col(f->StringGrid2, "Analisis", 0.15), col(f->StringGrid2, "Keterangan", 0.6),
          col(f->StringGrid2, "Satuan", 0.13)}},
        {f->StringGrid3,
         {col(f->StringGrid3, "No", 0.12), col(f->StringGrid3, "Divisi", 0.2),
          col(f->StringGrid3, "Uraian", 0.54)}},
        {f->StringGrid4,
         {col(f->StringGrid4, "No", 0.02), col(f->StringGrid4, "Analisis", 0.1),
          col(f->StringGrid4, "Uraian", 0.25), col(f->StringGrid4, "Volume", 0.08),
          col(f->StringGrid4, "Satuan", 0.04), col(f->StringGrid4, "Harga_Satuan", 0.1),
          col(f->StringGrid4, "Sub_Total", 0.1), col(f->StringGrid4, "Durasi", 0.04),
          col(f->StringGrid4, "Mulai", 0.04)}},
    };
    return l;
}

void FitBillColumns(TForm1* f) {
    const ScaleLayout layout = Form1ScaleLayout(f);
    for (const GridColumns& gc : layout.columns)
        if (gc.grid == f->StringGrid3 || gc.grid == f->StringGrid4) SetColumnWidths(gc.grid, gc.columns);
    auto by = [](QTableWidget* g, const char* title) { return ColumnByTitle(g, QString::fromUtf8(title)); };
    // The description keeps at least half its share. In the one-screen view
    // the columns end left of the red "X" panel, which lies over the item
    // table's top right corner.
    QTableWidget* items = f->StringGrid4;
    // Stays -1 when the red panel is hidden or clear of the table; with Panel1 at x 600, the table
    // at 269 and a 1-pixel frame, room is 330.
    int room = -1;
    if (f->Panel1->isVisibleTo(f) && f->Panel1->geometry().intersects(items->geometry()))
        room = f->Panel1->x() - items->x() - items->frameWidth();
    // The description keeps at least half its 0.25 share, e.g. trunc(746 * 0.125) = 93 for a
    // 746-pixel table; "Sub Devisi" is widened to its text although it has no share in the layout.
    FitColumnsToText({items,
                      {by(items, "No"), by(items, "Analisis"), by(items, "Volume"), by(items, "Satuan"),
                       by(items, "Harga_Satuan"), by(items, "Sub_Total"), by(items, "Durasi"), by(items, "Mulai"),
                       by(items, "Sub Devisi")},
                      by(items, "Uraian"),
                      static_cast<int>(std::trunc(items->width() * 0.25 / 2)),
                      room});
    QTableWidget* divisions = f->StringGrid3;
    // No room limit is passed here; the minimum is half the 0.54 share, e.g. trunc(272 * 0.27) =
    // 73.
    FitColumnsToText({divisions,
                      {by(divisions, "No"), by(divisions, "Divisi")},
                      by(divisions, "Uraian"),
                      static_cast<int>(std::trunc(divisions->width() * 0.54 / 2))});
}

TInitialViewBounds InitialViewBounds(int windowWidth, int windowHeight) {
    // These globals are written as a side effect and stay for later scaling; a 960 x 720 window
    // gives 1.5 for both.
    ScaleFactor1 = static_cast<float>(static_cast<double>(windowHeight) / 480.0);
    ScaleFactor2 = static_cast<float>(static_cast<double>(windowWidth) / 640.0);
    TInitialViewBounds b;
    // Tops and heights use the height factor and widths the width factor; no left is computed, so
    // the tables keep their current x.
    b.grid4Height = ScaleValue(ScaleFactor1, 99);
    b.grid4Width = ScaleValue(ScaleFactor2, 373);
    b.grid4Top = ScaleValue(ScaleFactor1, 352);
    b.grid3Height = ScaleValue(ScaleFactor1, 99);
    b.grid3Width = ScaleValue(ScaleFactor2, 272);
    b.grid3Top = ScaleValue(ScaleFactor1, 352);
    return b;
}
