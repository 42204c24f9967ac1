/*
 * A window for the bill's activity network, with two tables. The upper table lists the start
 * activity, each bill item with an amount and the end activity. The lower table offers the
 * predecessors that may be added to the activity chosen in the upper one. Choosing an upper row
 * fills the chosen-activity field, its record position and a week limit, and the lower table is
 * refilled from that limit; choosing a lower row fills the predecessor field. The buttons pass the
 * chosen record position and predecessor number to the network_edit functions, which write the
 * change, and the window then reads the document again and refills the upper table. Showing the
 * window disables the main window, and closing it refills the main window's tables and enables it
 * again.
 */
#include "schedule/network_editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <utility>

#include "core/globals.h"
#include "core/loaders.h"
#include "core/numfmt.h"
#include "core/sorts.h"
#include "estimate/main_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "schedule/network.h"
#include "schedule/network_bar_pdf.h"
#include "schedule/network_diagram.h"
#include "schedule/network_edit.h"
#include "schedule/network_print.h"
#include "schedule/network_window.h"
#include "schedule/start_duration_window.h"
#include "schedule/weights.h"
#include "ui/cell_edit.h"
#include "ui/grid_util.h"
#include "ui/scaling.h"

// The window in use: set by the first TForm17 made and cleared when that one is destroyed.
// CreateForm17 makes one only while it is null, and the duration editor's refill reaches the
// activity table through it.
TForm17* Form17 = nullptr;

namespace {

// ---- Design, in pixels at 640 x 480 (the controls below the menu) ---------------------------
constexpr Design dGrid1{0, 0, 640, 210};
// The chosen-activity band and the predecessor band lie between the two tables; FormResize scales
// every control from these rectangles.
constexpr Design dLabel1{8, 218, 200, 20}, dEdit1{210, 215, 60, 24}, dButton5{278, 213, 300, 28};
constexpr Design dLabel2{8, 250, 250, 20}, dEdit2{264, 247, 56, 24}, dButton1{326, 245, 92, 28},
    dButton2{422, 245, 108, 28}, dButton3{534, 245, 104, 28};
constexpr Design dGrid2{0, 280, 640, 172};
constexpr int kFont = 10;            // labels, fields and buttons
constexpr int kGridFont = 10;        // cells (13 pixels high)
constexpr int kGridTitleFont = 12;   // column titles (16 pixels high)
constexpr int kFixedRowHeight = 30;  // once the cells' font stops growing
constexpr int kHelpTopic = 17;
// Column widths in sixtieths of the table's width.
constexpr int kShare1Nomor = 4, kShare1Kode = 8, kShare1Uraian = 30, kShare1Durasi = 4, kShare1Mulai = 4,
              kShare1Pendahulu = 8;
// Each table's listed shares add up to 58 of its 60 sixtieths. The hidden record column and the
// activity table's Title column are not in these lists.
constexpr int kShare2Nomor = 4, kShare2Kode = 8, kShare2Uraian = 40, kShare2Mulai = 6;

// A centred activity-number cell. Only a bill item's row asks for the editable flag; the start and
// end rows' numbers are made with editable false.
QTableWidgetItem* NumberCell(const QString& text, bool editable) {
    QTableWidgetItem* item = Cell(text, Qt::AlignCenter);
    if (editable) item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

// The shared look of both tables: alternating rows, drawn grid lines, and titles in the larger
// font that can be resized but not clicked.
void StyleGrid(QTableWidget* g) {
    AlternateRows(g);
    g->setShowGrid(true);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QFont tf = g->horizontalHeader()->font();
    tf.setPointSize(kGridTitleFont);
    g->horizontalHeader()->setFont(tf);
    g->horizontalHeader()->setSectionsClickable(false);
}

// Appends one row and puts each (column, cell) pair into it. The table takes ownership of the
// cells passed, and a column given no pair gets no item.
void AddRow(QTableWidget* g, const std::vector<std::pair<int, QTableWidgetItem*>>& cells) {
    const int r = g->rowCount();
    g->insertRow(r);
    for (const auto& [col, item] : cells) g->setItem(r, col, item);
}

}  // namespace

// Only the first window made becomes Form17. The controls exist before FormCreate, whose
// FormResize lays them out.
TForm17::TForm17(QWidget* parent) : QWidget(parent, Qt::Window) {
    if (!Form17) Form17 = this;
    buildControls();
    FormCreate();
}

// A second window never clears the pointer held for the first.
TForm17::~TForm17() {
    if (Form17 == this) Form17 = nullptr;
}

void TForm17::buildControls() {
    resize(ScaleBaseWidth, ScaleBaseHeight);
    PaintWindow(this);
    // (made in the order the keyboard walks them)
    buildMenu();
    // Client holds every control below the menu. FormResize moves it down by the menu's height, so
    // the Design tops count from the menu's lower edge.
    Client = new QWidget(this);
    buildActivityGrid();
    buildChoices();
    buildPredecessorGrid();
    connectGrids();
    connectCommands();
}

void TForm17::buildMenu() {
    MainMenu1 = new QMenuBar(this);
    mnJalur = MainMenu1->addMenu(QStringLiteral("Metode Jalur Kritis(CPM)"));
    mnJalur->setObjectName(QStringLiteral("mnJalur"));
    auto entry = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mncpmAon = entry(mnJalur, "mncpmAon", QStringLiteral("Cetakmodel Node dan panah "));
    mnTampil1 = entry(mnJalur, "mnTampil1", QStringLiteral("Tampilkan Model Node dan Panah"));
    mnexgaris = entry(mnJalur, "mnexgaris", QStringLiteral("Export Model Batang ke pdf"));
    mnDurasi = entry(mnJalur, "mnDurasi", QStringLiteral("Ubah_Durasi"));
    mnBantu = MainMenu1->addAction(QStringLiteral("Bantuan"));
    mnBantu->setObjectName(QStringLiteral("mnBantu"));
}

void TForm17::buildActivityGrid() {
    StringGrid1 = MakeGrid(Client,
                           {QString(), QStringLiteral("Kegiatan"), QStringLiteral("Kode Analisis"),
                            QStringLiteral("Uraian"), QStringLiteral("Durasi"), QStringLiteral("Mulai"),
                            QStringLiteral("Title"), QStringLiteral("Pendahulu")},
                           kGridFont);
    Place(StringGrid1, dGrid1);
    // The hidden column keeps each row's record position: -1 for the start, -2 for the end,
    // otherwise the bill item's RecNo. Every choice and edit reads it instead of the row index.
    StringGrid1->setColumnHidden(KegColRecNo, true);
    StyleGrid(StringGrid1);
    // Only a bill item's number is edited in place; the edit is checked and
    // stored once its editor has closed.
    edits_ = new DeferredCellEdits(
        StringGrid1, [this](int row, int col) { return IsEditableCell(row, col); },
        [this](int row, int col, const QString& oldText, const QString& newText) {
            StringGrid1ValidateEntry(row, col, oldText, newText);
        });
    // Any key pressed on an editable number starts its editor, so typing replaces the number
    // directly.
    StringGrid1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// The chosen activity and predecessor, and the buttons beside them.
void TForm17::buildChoices() {
    auto sized = [](QWidget* w, const Design& d) {
        Place(w, d);
        QFont f = w->font();
        f.setPointSize(kFont);
        w->setFont(f);
    };
    auto label = [&](const QString& text, const Design& d) {
        auto* l = new QLabel(text, Client);
        sized(l, d);
        return l;
    };
    auto field = [&](const Design& d) {
        auto* e = new QLineEdit(Client);
        // Read-only, so the two numbers the buttons use always come from choosing table rows,
        // never from typing.
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
        sized(e, d);
        return e;
    };
    auto button = [&](const QString& text, const Design& d) {
        auto* b = new QPushButton(text, Client);
        b->setAutoDefault(false);
        sized(b, d);
        return b;
    };
    Label1 = label(QStringLiteral("Pilih Kegiatan yang diinginkan"), dLabel1);
    Edit1 = field(dEdit1);
    Button5 = button(QStringLiteral("Hapus Semua Pendahulu pada Kegiatan ini"), dButton5);
    Label2 = label(QStringLiteral("Pilih Kegiatan Pendahulu (Predecessor)"), dLabel2);
    Edit2 = field(dEdit2);
    Button1 = button(QStringLiteral("Tambahkan"), dButton1);
    Button2 = button(QStringLiteral("Hapus Kegiatan"), dButton2);
    Button3 = button(QStringLiteral("segarkan data"), dButton3);
}

void TForm17::buildPredecessorGrid() {
    StringGrid2 = MakeGrid(Client,
                           {QString(), QStringLiteral("Kegiatan"), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                            QStringLiteral("Title"), QStringLiteral("Mulai")},
                           kGridFont);
    Place(StringGrid2, dGrid2);
    // The hidden column holds the candidate's record position, -1 for the start activity.
    // StringGrid1ValidateEntry matches on it to renumber an offered predecessor.
    StringGrid2->setColumnHidden(PreColRecNo, true);
    StyleGrid(StringGrid2);
}

void TForm17::connectGrids() {
    // Tab and Shift+Tab leave a table for the next control: walking its
    // cells would choose every row passed on the way.
    for (QTableWidget* g : {StringGrid1, StringGrid2}) g->setTabKeyNavigation(false);
    // A click chooses the row whatever its column.
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this](int row, int) { StringGrid1Click(row); }));
    connect(StringGrid2, &QTableWidget::cellClicked, this, Guarded([this](int row, int) { StringGrid2Click(row); }));
    // The row chosen by the arrow keys (or by Enter on it) is chosen as a
    // click chooses it. A refill that empties the table chooses nothing, nor
    // does the table taking the focus (its first cell becomes the current
    // one without being selected): the window opens with nothing chosen.
    for (QTableWidget* g : {StringGrid1, StringGrid2}) {
        auto choose = [this, g](int row) {
            if (g == StringGrid1)
                StringGrid1Click(row);
            else
                StringGrid2Click(row);
        };
        // A move to another cell of the row already chosen keeps the choice
        // (and the predecessor chosen for it).
        auto chosen = [this, g](int row) {
            // An activity is matched by record position, since two rows can show the same or an
            // empty number. A predecessor is matched by the number in its field.
            if (g == StringGrid1)
                return !Edit1->text().isEmpty() &&
                       ParseInteger(CellText(g, row, KegColRecNo)) == std::optional<int>(SelectedKegiatanRecNo);
            return !Edit2->text().isEmpty() && Edit2->text() == CellText(g, row, PreColNomor);
        };
        connect(g, &QTableWidget::currentCellChanged, this, Guarded([g, choose, chosen](int row, int col, int, int) {
            if (row < 0 || chosen(row)) return;
            if (g->selectionModel()->isSelected(g->model()->index(row, col))) choose(row);
        }));
        // Enter, and a double click where the platform activates on it, chooses even the row
        // already chosen; for the upper table that clears the chosen predecessor.
        connect(g, &QAbstractItemView::activated, this, Guarded([choose](const QModelIndex& index) {
            choose(index.row());
        }));
    }
}

void TForm17::connectCommands() {
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { Button3Click(); }));
    connect(Button5, &QPushButton::clicked, this, Guarded([this] { Button5Click(); }));
    connect(mncpmAon, &QAction::triggered, this, Guarded([this] { mncpmAonClick(); }));
    connect(mnTampil1, &QAction::triggered, this, Guarded([this] { mnTampil1Click(); }));
    connect(mnexgaris, &QAction::triggered, this, Guarded([this] { mnexgarisClick(); }));
    connect(mnDurasi, &QAction::triggered, this, Guarded([this] { mnDurasiClick(); }));
    connect(mnBantu, &QAction::triggered, this, Guarded([this] { mnBantuClick(); }));
}

void TForm17::FormCreate() {
    setWindowTitle(AppTitle);
    FormResize();
}

// ---- Show, close, resize ------------------------------------------------------------------------

void TForm17::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show, such as the window system restoring the window, leaves the tables and
    // choices as they are. Only a show asked for by the program refills them.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    RunGuarded([this] { FormShow(); });
}

void TForm17::FormShow() {
    setWindowTitle(AppTitle);
    // The main window stays disabled while this one is shown; FormClose enables it again.
    if (QWidget* main = OpenerOrMainWindow(MainWindow)) main->setEnabled(false);
    // Sorted by Nomor before numbering, so an unnumbered bill gets activity numbers in the order
    // of its item numbers.
    SortItemsByNomorAsc(RabItems);
    // Numbers written by NumberKegiatanWhenNone are read back from the document before the table
    // is filled.
    if (NumberKegiatanWhenNone()) LoadDocument();
    FillKegiatanGrid();
    // The window opens with nothing chosen: both fields and the predecessor table start empty.
    Edit1->clear();
    Edit2->clear();
    ClearRows(StringGrid2);
}

void TForm17::closeEvent(QCloseEvent* event) {
    // A number typed but not yet ended belongs to the bill before the main
    // window reads it again.
    RunGuarded([this] { edits_->FinishPending(); });
    QWidget::closeEvent(event);
    // FormClose runs only when the close is accepted.
    if (event->isAccepted()) RunGuarded([this] { FormClose(); });
}

void TForm17::FormClose() {
    QWidget* main = OpenerOrMainWindow(MainWindow);
    if (!main) return;
    // Numbers, lists and starts may have changed under the main window's tables.
    if (auto* form1 = qobject_cast<TForm1*>(main)) {
        // Only an opener that is the bill's main window gets its division and item tables
        // refilled. Any opener is enabled again below.
        form1->FillRabDivisiGrid();
        form1->FillRabItemGrid();
    }
    main->setEnabled(true);
}

void TForm17::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm17::FormResize() {
    const int menu = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, width(), menu);
    // The max keeps Client's height from going negative when the window is shorter than the menu.
    Client->setGeometry(0, menu, width(), std::max(0, height() - menu));

    ScaleLayout layout;
    layout.gridBaseFont = kGridFont;
    layout.grids = {{StringGrid1, kFixedRowHeight}, {StringGrid2, kFixedRowHeight}};
    auto control = [](QWidget* w, unsigned props, const Design& d) {
        return ScaledControl{w, props, d.left, d.top, d.width, d.height, kFont};
    };
    // StringGrid1 keeps its top-left corner and only grows, while StringGrid2 also moves. Fields
    // keep their Design height, buttons scale in every respect, and labels are sized to their text
    // afterwards.
    layout.controls = {
        control(StringGrid1, SpHeight | SpWidth, dGrid1),
        control(StringGrid2, SpTop | SpLeft | SpHeight | SpWidth, dGrid2),
        control(Label1, SpTop | SpLeft | SpFont, dLabel1),
        control(Label2, SpTop | SpLeft | SpFont, dLabel2),
        control(Edit1, SpTop | SpLeft | SpWidth | SpFont, dEdit1),
        control(Edit2, SpTop | SpLeft | SpWidth | SpFont, dEdit2),
        control(Button1, SpAll, dButton1),
        control(Button2, SpAll, dButton2),
        control(Button3, SpAll, dButton3),
        control(Button5, SpAll, dButton5),
    };
    const double sixtieths = 60.0;
    layout.columns = {{StringGrid1,
                       {{KegColNomor, kShare1Nomor, sixtieths},
                        {KegColKode, kShare1Kode, sixtieths},
                        {KegColUraian, kShare1Uraian, sixtieths},
                        {KegColDurasi, kShare1Durasi, sixtieths},
                        {KegColMulai, kShare1Mulai, sixtieths},
                        {KegColPendahulu, kShare1Pendahulu, sixtieths}}},
                      {StringGrid2,
                       {{PreColNomor, kShare2Nomor, sixtieths},
                        {PreColKode, kShare2Kode, sixtieths},
                        {PreColUraian, kShare2Uraian, sixtieths},
                        {PreColMulai, kShare2Mulai, sixtieths}}}};
    ScaleWindow(this, layout);
    // A label keeps its top-left corner and takes the width its text needs.
    for (QLabel* l : {Label1, Label2}) l->adjustSize();
}

// ---- The two tables --------------------------------------------------------------------------------

void TForm17::FillKegiatanGrid() {
    // Rows come from RabItems in memory: the start row, then each item with an amount in RabItems
    // order, then the end row. Headings and remarks are left out.
    ClearRows(StringGrid1);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The start row's number 0 and record -1 are fixed and not editable. Its Pendahulu cell shows
    // the word Mulai instead of a list.
    AddRow(StringGrid1, {{KegColNomor, NumberCell(QStringLiteral("0"), false)},
                         {KegColKode, PlainCell(QStringLiteral("Mulai"))},
                         {KegColUraian, PlainCell(QStringLiteral("Kegiatan Awal"))},
                         {KegColDurasi, Cell(QStringLiteral("0"), right)},
                         {KegColMulai, Cell(QStringLiteral("0"), right)},
                         {KegColRecNo, PlainCell(QStringLiteral("-1"))},
                         {KegColPendahulu, PlainCell(QStringLiteral("Mulai"))}});
    bool unnumbered = false;
    for (TVorb& item : RabItems) {
        if (!IsCountedItem(item)) continue;
        // An item whose NoKegiatan is not a whole number gets an empty number cell. A single
        // message after the fill reports all such items.
        const QString number = KegiatanNumberText(item.NoKegiatan);
        if (number.isEmpty()) unnumbered = true;
        // The entry's bare "0" means no predecessor has been chosen yet.
        if (item.Pendahulu == QLatin1String("0")) item.Pendahulu.clear();
        AddRow(StringGrid1, {{KegColNomor, NumberCell(number, true)},
                             {KegColKode, PlainCell(item.KodeAnalisis)},
                             {KegColUraian, PlainCell(item.Uraian)},
                             {KegColDurasi, Cell(QString::number(item.Durasi), right)},
                             {KegColMulai, Cell(QString::number(item.Mulai), right)},
                             {KegColRecNo, PlainCell(QString::number(item.RecNo))},
                             {KegColPendahulu, PlainCell(item.Pendahulu)}});
    }
    // The end row's number is the count of every bill item + 1 (for example, 12 items give 13),
    // and its list is PendahuluAkhir.
    AddRow(StringGrid1, {{KegColNomor, NumberCell(EndKegiatanNumber(), false)},
                         {KegColKode, PlainCell(QStringLiteral("Akhir"))},
                         {KegColUraian, PlainCell(QStringLiteral("Kegiatan Akhir"))},
                         {KegColDurasi, Cell(QStringLiteral("0"), right)},
                         {KegColMulai, Cell(QStringLiteral("0"), right)},
                         {KegColRecNo, PlainCell(QStringLiteral("-2"))},
                         {KegColPendahulu, PlainCell(PendahuluAkhir)}});
    if (unnumbered) Dialogs::message(IsiNomorKegiatanMsgText(), this);
}

// Choosing an activity drops the chosen predecessor, because the offered predecessors are refilled
// for the new limit.
void TForm17::StringGrid1Click(int row) {
    if (row < 0 || row >= StringGrid1->rowCount()) return;
    Edit2->clear();
    Edit1->setText(CellText(StringGrid1, row, KegColNomor));
    // An unreadable record position becomes 0.
    SelectedKegiatanRecNo = ParseInteger(CellText(StringGrid1, row, KegColRecNo)).value_or(0);
    // For the end activity, the limit is twice the first project's Nomor (0 when there is no
    // project), so Nomor 20 gives 40. Any other row's limit is its shown Durasi + Mulai, so 3 and
    // 2 give 5.
    if (SelectedKegiatanRecNo == -2) {
        PendahuluLimit = 2 * (Proyek.empty() ? 0 : Proyek.front().Nomor);
    } else {
        PendahuluLimit = ParseInteger(CellText(StringGrid1, row, KegColDurasi)).value_or(0) +
                         ParseInteger(CellText(StringGrid1, row, KegColMulai)).value_or(0);
    }
    FillPendahuluChoices();
}

void TForm17::FillPendahuluChoices() {
    ClearRows(StringGrid2);
    // The start activity has no predecessors, so nothing is offered when it is chosen.
    if (Edit1->text() == QLatin1String("0") || SelectedKegiatanRecNo == -1) return;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The start activity is always offered first, with record -1.
    AddRow(StringGrid2, {{PreColNomor, Cell(QStringLiteral("0"), Qt::AlignCenter)},
                         {PreColKode, PlainCell(QStringLiteral("Kegiatan Awal"))},
                         {PreColUraian, PlainCell(QStringLiteral("Mulai"))},
                         {PreColRecNo, PlainCell(QStringLiteral("-1"))}});
    for (const TVorb& item : RabItems) {
        if (!IsCountedItem(item)) continue;
        // An item finishing in the chosen one's week or later cannot precede it.
        if (int64_t(item.Durasi) + item.Mulai >= PendahuluLimit) continue;
        // With limit 5, an item with Durasi 2 and Mulai 2 (sum 4) is offered, but one with Durasi
        // 1 and Mulai 4 (sum 5) is not. The chosen item's own sum equals the limit, so it is never
        // offered as its own predecessor. The sum is computed in 64 bits.
        AddRow(StringGrid2, {{PreColNomor, Cell(KegiatanNumberText(item.NoKegiatan), Qt::AlignCenter)},
                             {PreColKode, PlainCell(item.KodeAnalisis)},
                             {PreColUraian, PlainCell(item.Uraian)},
                             {PreColRecNo, PlainCell(QString::number(item.RecNo))},
                             {PreColMulai, Cell(QString::number(item.Mulai), right)}});
    }
}

void TForm17::StringGrid2Click(int row) {
    if (row < 0 || row >= StringGrid2->rowCount()) return;
    Edit2->setText(CellText(StringGrid2, row, PreColNomor));
}

// Only the number column of a bill item's row is editable. The start (-1) and end (-2) rows, and a
// row whose record is unreadable, are not.
bool TForm17::IsEditableCell(int row, int col) const {
    if (col != KegColNomor) return false;
    const std::optional<int> recNo = ParseInteger(CellText(StringGrid1, row, KegColRecNo));
    return recNo && *recNo >= 0;
}

void TForm17::StringGrid1ValidateEntry(int row, int col, const QString& oldText, const QString& newText) {
    // The cell is checked again when the deferred edit is finally handled.
    if (!IsEditableCell(row, col)) return;
    // An unreadable record gives -1, which EditKegiatanNumber refuses as a row of no bill item.
    const int32_t recNo = ParseInteger(CellText(StringGrid1, row, KegColRecNo)).value_or(-1);
    const TKegiatanNumberEdit r = EditKegiatanNumber(recNo, oldText, newText, this);
    // The cell always ends with r.text: the number as it reads when stored, or oldText when
    // refused.
    if (QTableWidgetItem* item = StringGrid1->item(row, col)) item->setText(r.text);
    if (!r.stored) return;
    // The choices follow their row: the chosen activity and a chosen
    // predecessor show the number the row has now.
    if (recNo == SelectedKegiatanRecNo && !Edit1->text().isEmpty()) Edit1->setText(r.text);
    // A renumbered item that is offered as a predecessor shows its new number. The predecessor
    // field follows it only when the field showed the old number.
    for (int choice = 0; choice < StringGrid2->rowCount(); ++choice) {
        if (ParseInteger(CellText(StringGrid2, choice, PreColRecNo)) != std::optional<int>(recNo)) continue;
        const QString before = CellText(StringGrid2, choice, PreColNomor);
        if (QTableWidgetItem* item = StringGrid2->item(choice, PreColNomor)) item->setText(r.text);
        if (!Edit2->text().isEmpty() && Edit2->text() == before) Edit2->setText(r.text);
    }
}

// ---- The buttons -----------------------------------------------------------------------------------------

void TForm17::Button1Click() {
    // Every activity number is checked first, so any duplicate or reserved number blocks each
    // addition, not only the one involving it.
    const QString problem = CheckKegiatanNumbers();
    if (!problem.isEmpty()) {
        Dialogs::message(problem, this);
        return;
    }
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        Dialogs::message(PilihKeduanyaMsgText(), this);
        return;
    }
    // Compared as shown numbers, this refuses an activity chosen as its own predecessor.
    if (Edit1->text() == Edit2->text()) {
        Dialogs::message(PilihSamaMsgText(), this);
        return;
    }
    // The result is not used: the table is refilled from the document read again, whatever
    // AddPendahulu did.
    AddPendahulu(SelectedKegiatanRecNo, Edit2->text(), this);
    LoadDocument();
    RefillKeepingRow();
}

void TForm17::RefillKeepingRow() {
    // The refilled table keeps the activity chosen as its current row: the
    // next activity is one Down away, not one per row from the top.
    const int col = std::max(StringGrid1->currentColumn(), int(KegColNomor));
    // The fill leaves both fields and the lower table alone, so the choice survives; only the
    // upper table's rows are new.
    FillKegiatanGrid();
    if (Edit1->text().isEmpty()) return;
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        if (ParseInteger(CellText(StringGrid1, row, KegColRecNo)) != std::optional<int>(SelectedKegiatanRecNo)) continue;
        // This row's record matches the chosen one, so currentCellChanged finds it already chosen
        // and keeps the predecessor field.
        StringGrid1->setCurrentCell(row, col);
        StringGrid1->scrollToItem(StringGrid1->item(row, col));
        return;
    }
}

void TForm17::Button2Click() {
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        Dialogs::message(PilihKeduanyaMsgText(), this);
        return;
    }
    // Unlike Tambahkan, removal does not check the activity numbers first.
    RemovePendahulu(SelectedKegiatanRecNo, Edit2->text());
    LoadDocument();
    RefillKeepingRow();
}

void TForm17::Button5Click() {
    if (Edit1->text().isEmpty()) {
        Dialogs::message(PilihKegiatanMsgText(), this);
        return;
    }
    // Only the chosen activity is needed. The whole list is emptied, whether it belongs to a bill
    // item or to the end activity.
    ClearPendahulu(SelectedKegiatanRecNo);
    LoadDocument();
    RefillKeepingRow();
}

// Refills from RabItems in memory without reading the document. The chosen activity and
// predecessor fields stay as they are.
void TForm17::Button3Click() { FillKegiatanGrid(); }

// ---- The menu ---------------------------------------------------------------------------------------------

void TForm17::mncpmAonClick() { ::mncpmAonClick(this); }

void TForm17::mnTampil1Click() {
    // A ResultFlag of 1 after validation or computation means that step failed, and nothing
    // further runs.
    ValidateCpmInput(this);
    if (ResultFlag == 1) return;
    ComputeCpmNetwork(this);
    if (ResultFlag == 1) return;
    // A network computed to zero weeks is not shown.
    if (JadwalMinggu <= 0) {
        Dialogs::message(NetworkLengthZeroMsgText(), this);
        return;
    }
    SortNetworkNodes(NetworkEvents);
    ShowNetworkWindow();
}

void TForm17::mnexgarisClick() { ::mnexgarisClick(this); }

void TForm17::mnDurasiClick() {
    ValidateCpmInput(this);
    if (ResultFlag == 1) return;
    ComputeCpmNetwork(this);
    if (ResultFlag == 1) return;
    // Unlike the network view, the duration editor opens even when the network is zero weeks long.
    ShowForm9FromNetwork(this);
}

void TForm17::mnBantuClick() {
    // HelpTopic is set even when no help viewer is installed.
    HelpTopic = kHelpTopic;
    if (ShowHelp) ShowHelp(kHelpTopic);
}

// ---- Creation ------------------------------------------------------------------------------------------

void CreateForm17() {
    // The window is made once. Later calls keep the existing window but set both callbacks again.
    if (!Form17) Form17 = new TForm17;
    // The start-and-duration editor, opened from here, fits the starts to
    // the network recomputed with its new durations and returns here.
    Form9Network.RecomputeNetwork = [](std::vector<TVorb>& activities) {
        // Computed with the duration editor as parent. On failure, activities is left untouched
        // and false is returned.
        ComputeCpmNetwork(Form9);
        if (ResultFlag == 1) return false;
        // On success, the editor gets a copy of KegiatanList, the activities just computed.
        activities = KegiatanList;
        return true;
    };
    Form9Network.RefillEditor = [] {
        // The activity table is refilled from RabItems when a window exists; without one, nothing
        // happens.
        if (Form17) Form17->FillKegiatanGrid();
    };
}
