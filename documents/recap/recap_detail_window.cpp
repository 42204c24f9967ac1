/*
 * Runs the detail window of one resource: labels for code and description, print and save buttons,
 * and a table whose hidden columns 6..8 keep the unrounded figures. A show event that the program
 * itself causes runs Tampil1. Tampil1 rebuilds RekapDetailRows from ViewMode and Label5's text, so
 * the labels must be filled before the window is shown. Printing and saving do not read
 * RekapDetailRows; they read the table back through Document(). Closing the window shows and
 * raises Form5 again when it exists. Each resize rescales the controls and then recomputes the
 * column widths.
 */
#include "documents/recap/recap_detail_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "core/globals.h"
#include "documents/recap/recap_window.h"
#include "platform/application.h"
#include "ui/grid_util.h"
#include "ui/scaling.h"

// Set by CreateForm13 and cleared by the destructor, so a null value means no window exists.
TForm13* Form13 = nullptr;

namespace {

// Design of the window (640 x 480).
constexpr Design dLabel8{8, 8, 60, 21}, dLabel5{70, 8, 200, 21};
// Positions and sizes at the 640 × 480 design size; FormResize scales them to the current window
// size.
constexpr Design dLabel7{8, 32, 60, 21}, dLabel6{70, 32, 560, 21};
constexpr Design dButton1{8, 60, 120, 30}, dButton2{136, 60, 150, 30};
constexpr Design dGrid{0, 96, 640, 384};
constexpr int kFont = 9, kGridFont = 12;
// Shares of the window width of columns 1..5.
constexpr double kColumnShares[] = {0.10, 0.40, 0.15, 0.15, 0.15};

}  // namespace

TForm13::TForm13(QWidget* parent) : QWidget(parent, Qt::Window) {
    resize(ScaleBaseWidth, ScaleBaseHeight);
    auto label = [this](const QString& text, const Design& d) {
        auto* l = new QLabel(text, this);
        Place(l, d);
        return l;
    };
    auto button = [this](const QString& text, const Design& d) {
        auto* b = new QPushButton(text, this);
        Place(b, d);
        b->setAutoDefault(false);
        return b;
    };
    Label8 = label(QStringLiteral("Kode :"), dLabel8);
    Label5 = label(QString(), dLabel5);
    Label7 = label(QStringLiteral("Uraian :"), dLabel7);
    Label6 = label(QString(), dLabel6);
    Button1 = button(QStringLiteral("Cetak"), dButton1);
    Button2 = button(QStringLiteral("Simpan ke Excel"), dButton2);
    // Column 0 has an empty heading and takes no data, so each grid column index equals its
    // DetailCol enumerator.
    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("Analisis"), QStringLiteral("Uraian"),
                                  QStringLiteral("Volume"), QStringLiteral("Koefisien"),
                                  QStringLiteral("Total_Volume"), QStringLiteral("Title"),
                                  QStringLiteral("Title"), QStringLiteral("Title")});
    Place(StringGrid1, dGrid);
    // Columns 6..8 hold the FloatToText texts. They are hidden from view but are still read by
    // Document() for the workbook's numbers.
    for (int c = DetailColVolumePlain; c <= DetailColTotalPlain; ++c) StringGrid1->setColumnHidden(c, true);
    SortOnTitle(StringGrid1);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    FormCreate();
}

TForm13::~TForm13() {
    // Clears the global only when it points to this window, so destroying any other instance
    // leaves Form13 intact.
    if (Form13 == this) Form13 = nullptr;
}

void TForm13::FormCreate() {
    AlternateRows(StringGrid1);
    setWindowTitle(AppTitle);
    FormResize();
}

void TForm13::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Window-system show events, such as restoring from minimised, skip the refill, so the table
    // is rebuilt only when the program shows the window.
    if (event->spontaneous()) return;
    RunGuarded([this] { FormShow(); });
}

void TForm13::FormShow() {
    setWindowTitle(QStringLiteral("Rincian Rekapitulasi"));
    Tampil1();
    figures_.sayOnce(this);
}

void TForm13::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    RunGuarded([this] { FormClose(); });
}

void TForm13::FormClose() {
    figures_.newOpening();
    if (Form5) {
        Form5->show();
        Form5->raise();
    }
}

void TForm13::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm13::setColumnWidths() {
    const int w = width();
    // At width 640 the shares give 64, 256, 96, 96 and 96 pixels for columns 1..5. Column 0 and
    // the hidden columns are left as they are.
    for (int i = 0; i < 5; ++i) StringGrid1->setColumnWidth(DetailColAnalisis + i, int(w * kColumnShares[i]));
}

void TForm13::FormResize() {
    auto control = [](QWidget* w, const Design& d) {
        return ScaledControl{w, SpAll, d.left, d.top, d.width, d.height, kFont};
    };
    ScaleLayout layout;
    layout.gridBaseFont = kGridFont;
    layout.grids = {{StringGrid1, 30}};
    layout.controls = {control(Label8, dLabel8), control(Label5, dLabel5), control(Label7, dLabel7),
                       control(Label6, dLabel6), control(Button1, dButton1), control(Button2, dButton2),
                       ScaledControl{StringGrid1, SpTop | SpLeft | SpWidth | SpHeight, dGrid.left, dGrid.top,
                                     dGrid.width, dGrid.height, 0}};
    ScaleWindow(this, layout);
    // Runs after ScaleWindow because the shares are taken of the new width.
    setColumnWidths();
}

void TForm13::Tampil1() {
    // ViewMode 4..6 and any other non-recap mode give an empty table.
    BuildRekapDetailRows(ViewMode, Label5->text());
    ClearRows(StringGrid1);
    StringGrid1->setRowCount(int(RekapDetailRows.size()));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < int(RekapDetailRows.size()); ++r) {
        const TVorb& item = RekapDetailRows[size_t(r)];
        // The product is noted along with the volume and the coefficient, because the table shows
        // all three.
        for (const double v : {item.Volume, item.HargaSatuan, item.Volume * item.HargaSatuan}) figures_.note(v);
        const QStringList cells = RekapDetailCells(item);
        for (int c = 0; c < cells.size(); ++c) {
            const int col = c + 1;
            // Only the three visible figure columns are right-aligned; the hidden plain texts keep
            // the default alignment.
            const bool number = col >= DetailColVolume && col <= DetailColTotal;
            StringGrid1->setItem(r, col, number ? Cell(cells[c], right) : Cell(cells[c]));
        }
    }
    // Widths are applied again after refilling, so a new row count does not leave stale widths.
    setColumnWidths();
}

TRekapDetailDoc TForm13::Document() const {
    // Takes the texts of the table in its current row order, so the print and the workbook follow
    // whatever order the table shows.
    TRekapDetailDoc doc{Label5->text(), Label6->text(), {}};
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        QStringList cells;
        for (int c = DetailColAnalisis; c <= DetailColTotalPlain; ++c) cells << CellText(StringGrid1, r, c);
        doc.rows.push_back(cells);
    }
    return doc;
}

void TForm13::Button1Click() { PrintRekapDetail(Document(), this); }

void TForm13::Button2Click() { SaveRekapDetailWorkbook(Document(), this); }
