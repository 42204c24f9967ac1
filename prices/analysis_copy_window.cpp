/*
 * A window for copying a price analysis from one division to another. The left table lists the
 * divisions of DivisiList, and a click on one lists that division's analyses in the right table. A
 * double click or Enter on a division puts its code in the target box (Label9), and a click on an
 * analysis fills the source boxes: division, analysis code and unit. Button1 passes those boxes,
 * together with the new code and description, to CopyAnalisis and refills the tables after a
 * successful copy. One instance is kept in Form20: it is created on demand and cleared when
 * destroyed, and closing the window re-enables Form1 and refreshes its analysis combo and division
 * grid.
 */
#include "prices/analysis_copy_window.h"
#include "platform/application.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "estimate/main_window.h"
#include "core/globals.h"
#include "ui/grid_util.h"
#include "core/records.h"
#include "ui/scaling.h"
#include "core/sorts.h"
#include "prices/catalogue.h"

// The window's single instance: the constructor sets it when it is empty, and that instance's
// destructor resets it.
TForm20* Form20 = nullptr;

TForm20* Form20Instance() {
    // Created on first use; later calls return the same window until it is destroyed.
    if (!Form20) Form20 = new TForm20;
    return Form20;
}

namespace {

// Column 0 of both tables has no title and no items; the data start at column 1.
constexpr int ColKode = 1, ColUraian = 2, ColSatuan = 3;
constexpr int kFont = 9;
constexpr int kGridFont = 8;
// Height the window is built at, with ScaleBaseWidth as its width; the Design rectangles below
// refer to this size.
constexpr int kDesignHeight = 448;
const QColor kMoneyGreen(192, 220, 192);

constexpr Design dGrid1{0, 0, 312, 238}, dGrid2{312, 0, 328, 238};
// The analysis table is built at left 312 (dGrid2) but placed at left 328 when the window is
// resized.
constexpr Design dGrid2Scaled{328, 0, 328, 238}; // where the resize puts the analysis table
constexpr Design dLabel7{80, 244, 150, 18}, dLabel6{240, 244, 150, 18};
constexpr Design dLabel4{8, 266, 70, 21}, dLabel2{80, 264, 150, 24}, dLabel9{240, 264, 150, 24};
constexpr Design dLabel5{8, 294, 70, 21}, dLabel3{80, 292, 150, 24}, dText7{240, 292, 150, 24};
constexpr Design dLabel11{8, 322, 70, 21}, dLabel10{80, 320, 150, 24};
constexpr Design dLabel12{8, 350, 70, 21}, dText9{80, 348, 310, 24};
constexpr Design dButton1{400, 290, 232, 44};
constexpr Design dLabel13{8, 380, 624, 20}, dLabel8{8, 404, 624, 20};

// A list table in the window's table font, sorted by a click on a title.
QTableWidget* MakeSortedGrid(QWidget* parent, const QStringList& titles) {
    QTableWidget* g = MakeGrid(parent, titles, kGridFont);
    SortOnTitle(g);
    return g;
}

// Gives a value label a white, sunken panel so it reads as a field, and returns the same label so
// it can wrap label().
QLabel* Boxed(QLabel* l) {
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    return l;
}

}  // namespace

// A second instance does not replace the registered one. buildControls must run before FormCreate,
// which uses the grids.
TForm20::TForm20(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    if (!Form20) Form20 = this;
    buildControls();
    FormCreate();
}

TForm20::~TForm20() {
    // Only the registered instance clears the pointer, so destroying another window keeps Form20
    // valid.
    if (Form20 == this) Form20 = nullptr;
}

void TForm20::buildControls() {
    resize(ScaleBaseWidth, kDesignHeight);
    QFont f = font();
    f.setPointSize(kFont);
    setFont(f);
    PaintWindow(this, kMoneyGreen);

    auto label = [this](const QString& text, const Design& d) {
        auto* l = new QLabel(text, this);
        Place(l, d);
        return l;
    };
    StringGrid1 = MakeSortedGrid(this, {QString(), QStringLiteral("Divisi"), QStringLiteral("Keterangan")});
    Place(StringGrid1, dGrid1);
    StringGrid1->setToolTip(QStringLiteral(
        "klik cepat 2x (double click) atau tekan [enter] akan mengisi divisi pada tujuan copy."));
    StringGrid2 = MakeSortedGrid(this, {QString(), QStringLiteral("Analisis"), QStringLiteral("Keterangan"),
                                        QStringLiteral("Satuan")});
    Place(StringGrid2, dGrid2);

    Label7 = label(QStringLiteral("Asal"), dLabel7);
    Label6 = label(QStringLiteral("Tujuan"), dLabel6);
    Label4 = label(QStringLiteral("Divisi"), dLabel4);
    Label5 = label(QStringLiteral("Analisis"), dLabel5);
    Label11 = label(QStringLiteral("Satuan"), dLabel11);
    Label12 = label(QStringLiteral("Uraian"), dLabel12);
    Label2 = Boxed(label(QString(), dLabel2));
    Label3 = Boxed(label(QString(), dLabel3));
    Label10 = Boxed(label(QString(), dLabel10));
    Label9 = Boxed(label(QString(), dLabel9));
    Text7 = new QLineEdit(this);
    Place(Text7, dText7);
    // Input lengths are limited to the capacities of the record fields they are copied into.
    Text7->setMaxLength(RecordLayout::Atm::KodeAnalisisCap);
    Text9 = new QLineEdit(this);
    Place(Text9, dText9);
    Text9->setMaxLength(RecordLayout::Atm::UraianCap);
    Button1 = new QPushButton(QStringLiteral("Salin Analisis Harga Satuan"), this);
    Place(Button1, dButton1);
    // The button does not become the default button when it gets focus.
    Button1->setAutoDefault(false);
    Label13 = label(
        QStringLiteral("Klik pada tabel Analisis untuk mengisikan pada Divisi dan AHSP dari AHSP asal."),
        dLabel13);
    Label8 = label(QStringLiteral("Tekan[Enter] atau Klik cepat 2x pada tabel Divisi untuk mengisikan "
                                  "Divisi pada tujuan copy."),
                   dLabel8);

    // The filter catches Enter and Return on the division table.
    StringGrid1->installEventFilter(this);
    // On the division table a click lists the analyses and a double click sets the target
    // division.
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid1Click(); }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, Guarded([this](int, int) { StringGrid1DblClick(); }));
    // On the analysis table a single click does the same as a double click.
    connect(StringGrid2, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid2DblClick(); }));
    connect(StringGrid2, &QTableWidget::cellDoubleClicked, this, Guarded([this](int, int) { StringGrid2DblClick(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
}

void TForm20::FormCreate() {
    for (QTableWidget* g : {StringGrid1, StringGrid2}) AlternateRows(g);
    setWindowTitle(AppTitle);
}

void TForm20::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events from the window system are ignored, so centring and reloading happen
    // only when the program shows the window.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    RunGuarded([this] { FormShow(); });
}

// Every program-initiated show reloads the division list, so divisions changed elsewhere appear.
void TForm20::FormShow() { FillCopyDivisiGrid(); }

void TForm20::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A close that was refused leaves Form1 untouched.
    if (event->isAccepted()) RunGuarded([this] { FormClose(); });
}

void TForm20::FormClose() {
    // Without a main window there is nothing to restore; otherwise its analysis combo and division
    // grid are refilled so copied analyses appear there.
    if (!Form1) return;
    Form1->setEnabled(true);
    Form1->FillAnalisisCombo();
    Form1->FillDivisiGrid();
}

void TForm20::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm20::FormResize() {
    auto c = [](QWidget* w, const Design& d, unsigned props = SpAll) {
        // Each control is rebuilt from its design rectangle with kFont as its base font; props
        // defaults to every scaled property.
        return ScaledControl{w, props, d.left, d.top, d.width, d.height, kFont};
    };
    // The grids take only their position and size from the control list; their fonts come from
    // gridBaseFont.
    const unsigned bounds = SpTop | SpLeft | SpHeight | SpWidth;
    ScaleLayout layout;
    layout.gridBaseFont = kGridFont;
    layout.grids = {{StringGrid1, 30}, {StringGrid2, 25}};
    layout.controls = {
        c(StringGrid1, dGrid1, bounds), c(StringGrid2, dGrid2Scaled, bounds),
        c(Label7, dLabel7), c(Label6, dLabel6), c(Label4, dLabel4), c(Label2, dLabel2),
        c(Label9, dLabel9), c(Label5, dLabel5), c(Label3, dLabel3), c(Text7, dText7),
        c(Label11, dLabel11), c(Label10, dLabel10), c(Label12, dLabel12), c(Text9, dText9),
        c(Button1, dButton1), c(Label13, dLabel13), c(Label8, dLabel8),
    };
    layout.columns = {
        {StringGrid1, {{ColKode, 0.2}, {ColUraian, 0.7}}},
        {StringGrid2, {{ColKode, 0.15}, {ColUraian, 0.6}, {ColSatuan, 0.13}}},
    };
    ScaleWindow(this, layout);
}

// ---- Tables ----------------------------------------------------------------------------------------------

void TForm20::FillCopyDivisiGrid() {
    ClearRows(StringGrid1);
    for (const TATM& d : DivisiList) {
        const int r = StringGrid1->rowCount();
        StringGrid1->insertRow(r);
        StringGrid1->setItem(r, ColKode, PlainCell(d.KodeDivisi));
        StringGrid1->setItem(r, ColUraian, PlainCell(d.Uraian));
    }
    // Widths come from the table's current width: at 312 pixels, Kode gets int(62.4) = 62 and
    // Uraian int(218.4) = 218.
    StringGrid1->setColumnWidth(ColKode, int(StringGrid1->width() * 0.2));
    StringGrid1->setColumnWidth(ColUraian, int(StringGrid1->width() * 0.7));
}

void TForm20::FillCopyAnalisisGrid() {
    ClearRows(StringGrid2);
    // With no division selected, the analysis table stays empty.
    if (SelKodeDivisi.isEmpty()) return;
    // The list is sorted first because AnalisesOfDivisi returns indices into AnalisisList, which
    // are read right after.
    SortAnalisisList();
    for (int i : AnalisesOfDivisi(SelKodeDivisi)) {
        const TATM& a = AnalisisList[size_t(i)];
        const int r = StringGrid2->rowCount();
        StringGrid2->insertRow(r);
        StringGrid2->setItem(r, ColKode, PlainCell(a.KodeAnalisis));
        StringGrid2->setItem(r, ColUraian, PlainCell(a.Uraian));
        StringGrid2->setItem(r, ColSatuan, PlainCell(a.Satuan));
    }
}

void TForm20::StringGrid1Click() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    // The selected division is kept for the analysis table and for the source division box.
    SelKodeDivisi = CellText(StringGrid1, row, ColKode);
    try {
        FillCopyAnalisisGrid();
    } catch (...) {
        // If filling fails, the table is left empty instead of half-filled, and the exception goes
        // no further.
        ClearRows(StringGrid2);
    }
}

void TForm20::StringGrid1DblClick() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    // Only the target division box changes; the analysis table and the selection stay as they are.
    Label9->setText(CellText(StringGrid1, row, ColKode));
}

void TForm20::StringGrid1KeyPress() { StringGrid1DblClick(); }

void TForm20::StringGrid2DblClick() {
    const int row = StringGrid2->currentRow();
    // Needs a selected division and a current row in a non-empty analysis table.
    if (SelKodeDivisi.isEmpty() || StringGrid2->rowCount() < 1 || row < 0) return;
    // The source division is the one whose analyses are listed, not the row of the division table.
    Label2->setText(SelKodeDivisi);
    Label3->setText(CellText(StringGrid2, row, ColKode));
    Label10->setText(CellText(StringGrid2, row, ColSatuan));
}

bool TForm20::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            // Enter is consumed (true is returned), so the grid does not handle it as well; other
            // events go on to the base filter.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                StringGrid1KeyPress();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

void TForm20::Button1Click() {
    // The request is read from the boxes: source division, source code and unit, then target
    // division, new code and new description.
    const TAnalisisCopy c{Label2->text(), Label3->text(), Label10->text(),
                          Label9->text(), Text7->text(),  Text9->text()};
    const TAnalisisCopyResult r = CopyAnalisis(c, this);
    // Focus moves to the field CopyAnalisis names, even when nothing was copied.
    if (r.focus == AnalisisCopyField::NewKode) Text7->setFocus();
    if (r.focus == AnalisisCopyField::NewUraian) Text9->setFocus();
    if (r.status != AnalisisCopy::Copied) return;
    FillCopyDivisiGrid();
    // After a copy, the target division becomes the selected one, so the analysis table lists that
    // division's analyses.
    SelKodeDivisi = Label9->text();
    FillCopyAnalisisGrid();
}
