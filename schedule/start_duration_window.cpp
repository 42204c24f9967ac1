/*
 * Shows the counted bill items in a grid whose Durasi and Mulai cells are edited in place.
 * DeferredCellEdits passes each finished edit to StringGrid1ValidateEntry, which hands the row's
 * texts to EditJadwalCell and puts the resulting text back into the cell. On close, an open edit
 * is finished first. The window then either refills and re-enables the main window, or, when
 * DurasiFromCpm is 1, runs the Form9Network seam to recompute the network, move the starts and
 * reload before re-enabling the network editor. The single window is held in Form9, created on
 * demand by CreateForm9.
 */
#include "schedule/start_duration_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QShowEvent>
#include <QTableWidget>
#include <utility>

#include "core/globals.h"
#include "core/loaders.h"
#include "core/sorts.h"
#include "estimate/main_window.h"
#include "platform/application.h"
#include "schedule/start_duration.h"
#include "ui/cell_edit.h"
#include "ui/grid_util.h"
#include "ui/scaling.h"

// ShowForm9FromNetwork sets this to 1 and the network branch of FormClose sets it back to 0.
uint8_t DurasiFromCpm = 0;
TForm9NetworkSeam Form9Network;
TForm9* Form9 = nullptr;

namespace {

// Design, in pixels at the base size 640 x 480.
constexpr Design kGridDesign{-1, 0, 640, 472};
constexpr int kGridFont = 10;        // cells (13 pixels high)
constexpr int kGridTitleFont = 12;   // column titles (16 pixels high)
constexpr int kFixedRowHeight = 30;  // once the font stops growing
// The columns' shares of the grid width, in sixtieths.
constexpr int kShareNo = 4, kShareKode = 8, kShareUraian = 30, kShareDurasi = 8, kShareMulai = 8;
// clGradientInactiveCaption
const QColor kBackground(215, 228, 242);

// These are the same two columns that EditJadwalCell accepts; every other column gets no editor.
bool IsEditableColumn(int col) { return col == JadwalColDurasi || col == JadwalColMulai; }

QTableWidgetItem* EditableCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

// The window stays above the others. Only the first instance becomes Form9; a later one does not
// replace it.
TForm9::TForm9(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    if (!Form9) Form9 = this;
    resize(ScaleBaseWidth, ScaleBaseHeight);
    PaintWindow(this, kBackground);

    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("No"), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Durasi"), QStringLiteral("Mulai"), QStringLiteral("Title")},
                           kGridFont);
    Place(StringGrid1, kGridDesign);
    // The hidden RecNo column is what StringGrid1ValidateEntry reads to find the bill item of a
    // row.
    StringGrid1->setColumnHidden(JadwalColRecNo, true);
    StringGrid1->setShowGrid(true);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QFont titleFont = StringGrid1->horizontalHeader()->font();
    titleFont.setPointSize(kGridTitleFont);
    StringGrid1->horizontalHeader()->setFont(titleFont);
    for (int col : {JadwalColNo, JadwalColKode, JadwalColDurasi, JadwalColMulai})
        StringGrid1->horizontalHeaderItem(col)->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    StringGrid1->horizontalHeaderItem(JadwalColUraian)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // These are pixel widths at the base size; FormResize later sizes columns 1 to 5 from their
    // sixtieth shares.
    const int designWidths[] = {0, 50, 100, 50, 50, 50, 0};
    for (int col = 1; col <= JadwalColMulai; ++col) StringGrid1->setColumnWidth(col, designWidths[col]);
    // Only durations and starts are edited; an edit is checked and stored
    // once its editor has closed.
    edits_ = new DeferredCellEdits(
        StringGrid1, [](int, int col) { return IsEditableColumn(col); },
        [this](int row, int col, const QString& oldText, const QString& newText) {
            StringGrid1ValidateEntry(row, col, oldText, newText);
        });
    // AnyKeyPressed lets typing into a selected cell start an edit at once.
    StringGrid1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    FormCreate();
}

// Form9 is cleared only when it points at this window, so destroying another instance leaves it
// set.
TForm9::~TForm9() {
    if (Form9 == this) Form9 = nullptr;
}

void TForm9::FormCreate() {
    AlternateRows(StringGrid1);
    SortOnTitle(StringGrid1);
    setWindowTitle(AppTitle);
}

void TForm9::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shows raised by the window system, such as a restore, neither recentre the window nor reload
    // the grid.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    RunGuarded([this] { FormShow(); });
}

void TForm9::FormShow() {
    // Sorting reorders RabItems itself, which is why edits find their item by RecNo and not by
    // grid row.
    SortItemsByNomorAsc(RabItems);
    Tampil4();
}

void TForm9::Tampil4() {
    ClearRows(StringGrid1);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (const TVorb& item : RabItems) {
        // This is the same filter as IsCountedItem: only SubDivisi 0 and 2 get a row.
        if (item.SubDivisi != 0 && item.SubDivisi != 2) continue;
        const int r = StringGrid1->rowCount();
        StringGrid1->insertRow(r);
        StringGrid1->setItem(r, JadwalColNo, Cell(QString::number(item.Nomor), right));
        StringGrid1->setItem(r, JadwalColKode, PlainCell(item.KodeAnalisis));
        StringGrid1->setItem(r, JadwalColUraian, PlainCell(item.Uraian));
        StringGrid1->setItem(r, JadwalColDurasi, EditableCell(QString::number(item.Durasi)));
        StringGrid1->setItem(r, JadwalColMulai, EditableCell(QString::number(item.Mulai)));
        StringGrid1->setItem(r, JadwalColRecNo, PlainCell(QString::number(item.RecNo)));
    }
    // When the window is opened from the network editor the starts come from the network, so the
    // Mulai column is hidden.
    StringGrid1->setColumnHidden(JadwalColMulai, DurasiFromCpm != 0);
}

void TForm9::StringGrid1ValidateEntry(int row, int col, const QString& oldText, const QString& newText) {
    const TJadwalRow stood{CellText(StringGrid1, row, JadwalColRecNo), CellText(StringGrid1, row, JadwalColDurasi),
                           CellText(StringGrid1, row, JadwalColMulai)};
    const TJadwalCellEdit r = EditJadwalCell(col, stood, oldText, newText, this);
    // A refused edit gets its old text back, and an accepted one shows the stored value.
    if (QTableWidgetItem* item = StringGrid1->item(row, col)) item->setText(r.text);
}

void TForm9::closeEvent(QCloseEvent* event) {
    // An edit typed but not yet ended belongs to the bill before the window
    // returns to its opener (which reads the items at once).
    RunGuarded([this] { edits_->FinishPending(); });
    QWidget::closeEvent(event);
    // FormClose runs only when the close was accepted.
    if (event->isAccepted()) RunGuarded([this] { FormClose(); });
}

void TForm9::FormClose() {
    // Any value other than 1 takes the main-window path: the item table is refilled when the
    // opener is a TForm1, then the opener is enabled.
    if (DurasiFromCpm != 1) {
        QWidget* opener = OpenerOrMainWindow(MainWindow);
        if (auto* main = qobject_cast<TForm1*>(opener)) RunGuarded([main] { main->FillRabItemGrid(); });
        if (opener) opener->setEnabled(true);
        return;
    }
    // The steps run in this order: starts moved and written, the document loaded again, then the
    // editor refilled from it.
    RunGuarded([] {
        // The starts are fitted only to a network that could be computed; a
        // failed computation leaves every item as it is.
        std::vector<TVorb> activities;
        // When the recompute hook is unset or returns false, no start is moved, but the document
        // is still loaded again.
        if (Form9Network.RecomputeNetwork && Form9Network.RecomputeNetwork(activities))
            MoveStartsToNetwork(activities);
        LoadDocument();
        if (Form9Network.RefillEditor) Form9Network.RefillEditor();
    });
    // The editor is re-enabled and the flag reset outside the guarded block, so this also happens
    // when a step inside it throws.
    if (NetworkEditor) NetworkEditor->setEnabled(true);
    DurasiFromCpm = 0;
}

void TForm9::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm9::FormResize() {
    // The five shares add up to 58 of the 60 parts.
    const double sixtieths = 60.0;
    ScaleLayout layout;
    layout.gridBaseFont = kGridFont;
    layout.grids = {{StringGrid1, kFixedRowHeight}};
    layout.controls = {{StringGrid1, SpHeight | SpWidth, kGridDesign.left, kGridDesign.top, kGridDesign.width,
                        kGridDesign.height, 0}};
    layout.columns = {{StringGrid1,
                       {{JadwalColNo, kShareNo, sixtieths},
                        {JadwalColKode, kShareKode, sixtieths},
                        {JadwalColUraian, kShareUraian, sixtieths},
                        {JadwalColDurasi, kShareDurasi, sixtieths},
                        {JadwalColMulai, kShareMulai, sixtieths}}}};
    ScaleWindow(this, layout);
}

void CreateForm9() {
    if (!Form9) Form9 = new TForm9;
}

// The main window is set again on every call, because the same Form9 serves each opening.
void mnBuatTSClick(TForm1* mainWindow) {
    CreateForm9();
    Form9->MainWindow = mainWindow;
    if (mainWindow) mainWindow->setEnabled(false);
    // A show() on a window that is already visible raises no showEvent, so FormShow is called
    // directly to reload the grid.
    if (Form9->isVisible())
        Form9->FormShow();
    else
        Form9->show();
    Form9->raise();
    Form9->activateWindow();
}

void ShowForm9FromNetwork(QWidget* networkEditor) {
    CreateForm9();
    // The flag is set before the grid is filled, so that Tampil4 hides the Mulai column.
    DurasiFromCpm = 1;
    Form9->NetworkEditor = networkEditor;
    if (networkEditor) networkEditor->setEnabled(false);
    if (Form9->isVisible())
        Form9->FormShow();
    else
        Form9->show();
    Form9->raise();
    Form9->activateWindow();
}
