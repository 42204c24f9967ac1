/*
 * Shows the catalogue of work divisions and, for the division picked in the left table, its
 * analysis headers with their unit prices, and lets the user save or delete either kind of record.
 * A click in StringGrid1 sets the global SelKodeDivisi and refills StringGrid2. A click in
 * StringGrid2 loads that row into the analysis fields. Saves and delete questions go to catalogue
 * routines, with the results written back into the tables. Several globals carry state between
 * windows: Form3, SelKodeDivisi, TempText, CurKodeAnalisis and ResourceCategory. Button7 hides
 * this window while the coefficient editor runs; that editor's close shows it again, and this
 * window's own close re-enables and refreshes the main window.
 */
#include "prices/catalogue_window.h"
#include "platform/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>

#include "ui/numfield.h"
#include "ui/stored_text_fields.h"
#include "ui/window_keys.h"
#include "estimate/confirm_actions.h"
#include "estimate/main_window.h"
#include "estimate/confirm_window.h"
#include "core/globals.h"
#include "ui/grid_util.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/records.h"
#include "ui/scaling.h"
#include "core/sorts.h"
#include "platform/dialogs.h"
#include "prices/catalogue.h"
#include "prices/coefficients.h"
#include "prices/coefficient_window.h"
#include "prices/price_list_window.h"
#include "prices/analysis_copy_window.h"
#include "prices/method_editor_window.h"
#include "prices/units_window.h"
#include "prices/method_files.h"

// The shared pointer that other windows use to reach this one. It is set by Form3Instance or by
// the first constructor, and cleared only by that same window's destructor.
TForm3* Form3 = nullptr;

// Creates the window on the first call and returns the same one on every later call. The
// constructor already stores itself in Form3, so the assignment here only repeats that value.
TForm3* Form3Instance() {
    if (!Form3) Form3 = new TForm3;
    return Form3;
}

// ---- Hooks ------------------------------------------------------------------------------------

namespace {

// Returns the first top-level widget whose class inherits the given name, using Qt's meta-object
// information, or null when there is none. This lets the hooks reach those windows by class name
// alone.
QWidget* TopLevelOfClass(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className)) return w;
    return nullptr;
}

// A null window is ignored, which makes the hook do nothing when its window does not exist.
// Otherwise the window is shown if it is hidden, then raised and activated.
void BringUp(QWidget* w) {
    if (!w) return;
    if (!w->isVisible()) w->show();
    w->raise();
    w->activateWindow();
}

// ShowHelp stores the topic in the global HelpTopic before it brings the help window up, so the
// topic is already set when that window appears.
TCatalogueHooks DefaultHooks() {
    TCatalogueHooks h;
    h.ShowHelp = [](int topic) {
        HelpTopic = uint8_t(topic);
        BringUp(TopLevelOfClass("TForm26"));
    };
    h.ShowCalculator = [] { BringUp(TopLevelOfClass("TForm18")); };
    h.ShowPriceList = [](int mode) {
        // When the price-list window does not exist, ViewMode is left unchanged and nothing is
        // shown.
        if (!Form2) return;
        ViewMode = uint8_t(mode);
        BringUp(Form2);
    };
    h.ShowUnits = [] { ShowUnitsWindow(Form1); };
    return h;
}

}  // namespace

// A function-local static, built on its first use. Callers can replace single members through the
// returned reference, and ResetCatalogueHooks assigns fresh defaults through that same reference.
TCatalogueHooks& CatalogueHooks() {
    static TCatalogueHooks hooks = DefaultHooks();
    return hooks;
}

void ResetCatalogueHooks() { CatalogueHooks() = DefaultHooks(); }

// ---- Layout -------------------------------------------------------------------------------------

namespace {

// Column indexes shared by both tables; column 0 is left empty. The RecNo columns hold each
// record's position, which the update routines parse to match a table row back to its record after
// a save.
constexpr int ColKode = 1, ColUraian = 2, ColSatuan = 3;
constexpr int DivColRecNo = 3;
constexpr int AnaColRecNo = 4, AnaColHarga = 5;
// kFont is the point size for the window's controls, and kGridFont is the base size for both
// tables. FormResize passes both values to the scaler.
constexpr int kFont = 9;
constexpr int kGridFont = 10;

// Window 640 x 480; the controls of the two frames relative to their frame.
constexpr Design dFrame1{8, 4, 300, 116};
constexpr Design dLabel1{8, 22, 50, 21}, dText1{60, 20, 140, 24};
constexpr Design dLabel2{8, 50, 50, 21}, dText2{60, 48, 232, 24};
constexpr Design dButton2{60, 80, 100, 28}, dButton3{166, 80, 100, 28};
constexpr Design dFrame2{316, 4, 316, 172};
constexpr Design dLabel3{8, 22, 50, 21}, dText3{60, 20, 140, 24};
constexpr Design dLabel4{8, 50, 50, 21}, dText4{60, 48, 248, 24};
constexpr Design dLabel5{8, 78, 50, 21}, dCombo2{60, 76, 89, 24}, dButton9{152, 76, 30, 24};
constexpr Design dButton5{60, 106, 90, 28}, dButton6{156, 106, 90, 28};
constexpr Design dButton7{8, 138, 300, 28};
// These three buttons are children of the window, not of a frame. They sit below Frame1, which
// ends at y 120 (4 + 116).
constexpr Design dButton8{8, 124, 150, 28}, dButton10{164, 124, 144, 28}, dButton4{8, 154, 100, 24};
// The two tables share the lower part of the window. StringGrid1 covers x 0 to 216 and StringGrid2
// covers x 220 to 640 (220 + 420), and both run from y 184 down to the bottom at 480 (184 + 296).
constexpr Design dGrid1{0, 184, 216, 296}, dGrid2{220, 184, 420, 296};

// A list table in the window's table font, every other row coloured.
QTableWidget* MakeShadedGrid(QWidget* parent, const QStringList& titles) {
    QTableWidget* g = MakeGrid(parent, titles, kGridFont);
    AlternateRows(g);
    return g;
}

// Leaving a field for another control (not a message box or a menu taking
// the focus for a while).
bool IsLeaving(const QEvent* event) {
    // For example, a focus-out with Qt::TabFocusReason or Qt::MouseFocusReason counts as leaving.
    // A focus-out with Qt::ActiveWindowFocusReason does not; that reason comes when another
    // window, such as a message box, becomes active.
    if (event->type() != QEvent::FocusOut) return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

// The list entry is selected only on an exact, case-sensitive match. The text is shown through
// ShowStoredText in every case, so a unit that is not in the list still appears in the editable
// field.
void SetComboText(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) combo->setCurrentIndex(i);
    ShowStoredText(combo, text);
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Only the first window registers itself as Form3. A second instance leaves the global
    // pointing at the first one.
    if (!Form3) Form3 = this;
    buildControls();
    // Enter presses the focused button; Esc closes the window (its close handler runs).
    InstallWindowKeys(this, nullptr, [this] { close(); });
    // FormCreate runs once the controls exist. The confirmation actions are then registered, and
    // their lambdas read this window's Text1 and tables.
    FormCreate();
    RegisterCatalogueActions(this);
}

// Only the window that Form3 points to unregisters the two confirmation actions and clears the
// global. Destroying a second instance therefore leaves the first window's actions in place.
TForm3::~TForm3() {
    if (Form3 == this) {
        UnregisterConfirmAction(ConfirmDeleteDivisiKatalog);
        UnregisterConfirmAction(ConfirmDeleteAnalisis);
        Form3 = nullptr;
    }
}

void TForm3::buildControls() {
    // Starts at the base size that all the Design coordinates assume.
    resize(ScaleBaseWidth, ScaleBaseHeight);
    QFont f = font();
    f.setPointSize(kFont);
    setFont(f);

    auto label = [](QWidget* parent, const QString& text, const Design& d) {
        auto* l = new QLabel(text, parent);
        Place(l, d);
        return l;
    };
    // Typing is capped at the record layout's capacity for that field, for example
    // RecordLayout::Atm::KodeDivisiCap for the division code.
    auto edit = [](QWidget* parent, const Design& d, int maxLength) {
        auto* e = new QLineEdit(parent);
        Place(e, d);
        e->setMaxLength(maxLength);
        return e;
    };
    auto button = [](QWidget* parent, const QString& text, const Design& d) {
        auto* b = new QPushButton(text, parent);
        Place(b, d);
        // Buttons are not auto-default, so Enter in a field does not press a button. The event
        // filter moves the focus on instead.
        b->setAutoDefault(false);
        return b;
    };

    Frame1 = new QGroupBox(QStringLiteral("Penambahan Kode Divisi"), this);
    Place(Frame1, dFrame1);
    Label1 = label(Frame1, QStringLiteral("Kode"), dLabel1);
    Text1 = edit(Frame1, dText1, RecordLayout::Atm::KodeDivisiCap);
    Label2 = label(Frame1, QStringLiteral("Uraian"), dLabel2);
    Text2 = edit(Frame1, dText2, RecordLayout::Atm::UraianCap);
    Button2 = button(Frame1, QStringLiteral(" Simpan"), dButton2);
    Button3 = button(Frame1, QStringLiteral("Hapus"), dButton3);

    Frame2 = new QGroupBox(QStringLiteral("Penambahan Kode Analisis"), this);
    Place(Frame2, dFrame2);
    Label3 = label(Frame2, QStringLiteral("Kode"), dLabel3);
    Text3 = edit(Frame2, dText3, RecordLayout::Atm::KodeAnalisisCap);
    Label4 = label(Frame2, QStringLiteral("Uraian"), dLabel4);
    Text4 = edit(Frame2, dText4, RecordLayout::Atm::UraianCap);
    Label5 = label(Frame2, QStringLiteral("Satuan"), dLabel5);
    Combo2 = new QComboBox(Frame2);
    // The combo is editable so that any unit can be typed, but NoInsert keeps typed text out of
    // the list. Its line edit takes the unit capacity.
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->lineEdit()->setMaxLength(RecordLayout::Atm::SatuanCap);
    Place(Combo2, dCombo2);
    Button9 = button(Frame2, QStringLiteral("---"), dButton9);
    Button5 = button(Frame2, QStringLiteral("Simpan"), dButton5);
    Button6 = button(Frame2, QStringLiteral("Hapus"), dButton6);
    Button7 = button(Frame2, QStringLiteral("Edit Tenaga, Material dan Alat"), dButton7);

    Button8 = button(this, QStringLiteral("Metode Pelaksanaan"), dButton8);
    Button10 = button(this, QStringLiteral("Salin Analisis"), dButton10);
    Button4 = button(this, QStringLiteral("Bantuan"), dButton4);

    // Column 0 has no title. The RecNo column is hidden but still read back by UpdateDivisiGridRow
    // to find a row.
    StringGrid1 = MakeShadedGrid(this, {QString(), QStringLiteral("Divisi"), QStringLiteral("Uraian"),
                                  QStringLiteral("RecNo")});
    StringGrid1->setColumnHidden(DivColRecNo, true);
    Place(StringGrid1, dGrid1);
    StringGrid2 = MakeShadedGrid(this, {QString(), QStringLiteral("Analisis"), QStringLiteral("Uraian"),
                                  QStringLiteral("Satuan"), QStringLiteral("RecNo"), QStringLiteral("Harga")});
    StringGrid2->setColumnHidden(AnaColRecNo, true);
    Place(StringGrid2, dGrid2);

    // The line edit inside the combo is filtered as well, because key presses and focus-outs reach
    // it rather than the combo itself.
    for (QObject* o : std::initializer_list<QObject*>{Text1, Text2, Text3, Text4, Combo2, Combo2->lineEdit()})
        o->installEventFilter(this);

    // Every handler is wrapped in Guarded, so an exception thrown by the window's work does not
    // pass through Qt's signal dispatch.
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid1Click(); }));
    connect(StringGrid2, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid2Click(); }));
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Guarded([this](int col) { sortOnTitle(StringGrid1, col); }));
    connect(StringGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Guarded([this](int col) { sortOnTitle(StringGrid2, col); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, Guarded([this] { Button4Click(); }));
    connect(Button5, &QPushButton::clicked, this, Guarded([this] { Button5Click(); }));
    connect(Button6, &QPushButton::clicked, this, Guarded([this] { Button6Click(); }));
    connect(Button7, &QPushButton::clicked, this, Guarded([this] { Button7Click(); }));
    connect(Button8, &QPushButton::clicked, this, Guarded([this] { Button8Click(); }));
    connect(Button9, &QPushButton::clicked, this, Guarded([this] { Button9Click(); }));
    connect(Button10, &QPushButton::clicked, this, Guarded([this] { Button10Click(); }));
}

void TForm3::sortOnTitle(QTableWidget* grid, int column) {
    // Each table keeps its own last sort column and direction. Clicking the same title again flips
    // the order, and a different column starts ascending. For example, clicks on column 1, then 1,
    // then 2 give ascending, descending, then ascending.
    int& sortColumn = grid == StringGrid1 ? sortColumn1_ : sortColumn2_;
    bool& ascending = grid == StringGrid1 ? sortAscending1_ : sortAscending2_;
    ascending = (column == sortColumn) ? !ascending : true;
    sortColumn = column;
    SortRowsByColumn(grid, column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TForm3::FormCreate() { setWindowTitle(CatalogueCaption()); }

void TForm3::FormShow() {
    // The import, export and merge tools of this window are not part of the
    // program; nothing to show.
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. FormShow runs only for shows that the program asks for.
    if (event->spontaneous()) return;
    RunGuarded([this] { FormShow(); });
}

void TForm3::closeEvent(QCloseEvent* event) {
    // QWidget's handler accepts the event. FormClose runs only when the close still stands, so a
    // refused close leaves the main window as it is.
    QWidget::closeEvent(event);
    if (event->isAccepted()) RunGuarded([this] { FormClose(); });
}

void TForm3::FormClose() {
    // Hidden while the coefficients are edited, the window stays open; a
    // close ends its opening.
    figures_.newOpening();
    // With no main window there is nothing to re-enable or refresh. Otherwise the main window,
    // which MnAHSBaruClick disabled, is enabled again. Its division table and analysis list are
    // refilled from the lists that this window's saves and deletes work on, and its second table
    // is emptied.
    if (!Form1) return;
    Form1->setEnabled(true);
    Form1->FillDivisiGrid();
    Form1->FillAnalisisCombo();
    Form1->StringGrid2->setRowCount(0);
}

void TForm3::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm3::FormResize() {
    // Builds one scaling entry from a Design. Every property is scaled by default, at the window's
    // control font.
    auto c = [](QWidget* w, const Design& d, unsigned props = SpAll) {
        return ScaledControl{w, props, d.left, d.top, d.width, d.height, kFont};
    };
    // The tables get only their four bounds; every other control takes SpAll.
    const unsigned bounds = SpTop | SpLeft | SpHeight | SpWidth;
    ScaleLayout layout;
    layout.gridBaseFont = kGridFont;
    layout.grids = {{StringGrid1, 30}, {StringGrid2, 30}};
    layout.controls = {
        c(StringGrid1, dGrid1, bounds), c(StringGrid2, dGrid2, bounds),
        c(Frame1, dFrame1), c(Label1, dLabel1), c(Text1, dText1), c(Label2, dLabel2), c(Text2, dText2),
        c(Button2, dButton2), c(Button3, dButton3),
        c(Frame2, dFrame2), c(Label3, dLabel3), c(Text3, dText3), c(Label4, dLabel4), c(Text4, dText4),
        c(Label5, dLabel5), c(Combo2, dCombo2), c(Button9, dButton9), c(Button5, dButton5),
        c(Button6, dButton6), c(Button7, dButton7),
        c(Button8, dButton8), c(Button10, dButton10), c(Button4, dButton4),
    };
    // Column proportions for the scaler. StringGrid1 gives the code column 0.1875 against 0.75 for
    // the description, one quarter as wide. StringGrid2 gives each column a pair of values, such
    // as 5.0 and 34.0 for the code.
    layout.columns = {
        {StringGrid1, {{ColKode, 0.1875}, {ColUraian, 0.75}}},
        {StringGrid2, {{ColKode, 5.0, 34.0}, {ColUraian, 21.0, 34.0}, {ColSatuan, 4.0, 34.0},
                       {AnaColHarga, 5.0, 34.0}}},
    };
    ScaleWindow(this, layout);
}

// ---- Tables ----------------------------------------------------------------------------------------

void TForm3::Tampil1() {
    // The table is rebuilt in DivisiList order, so the header's sort indicator and the remembered
    // sort column are reset. The next title click then starts ascending.
    StringGrid1->clearSelection();
    StringGrid1->setRowCount(0);
    StringGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    sortColumn1_ = -1;
    for (const TATM& d : DivisiList) {
        const int r = StringGrid1->rowCount();
        StringGrid1->insertRow(r);
        StringGrid1->setItem(r, ColKode, Cell(d.KodeDivisi));
        StringGrid1->setItem(r, ColUraian, Cell(d.Uraian));
        StringGrid1->setItem(r, DivColRecNo, Cell(QString::number(d.RecNo)));
    }
    // Sets first widths from the table's current width. For example, 216 px gives 43 for the code
    // (216 × 0.2 = 43.2) and 151 for the description (216 × 0.7 = 151.2).
    StringGrid1->setColumnWidth(ColKode, int(StringGrid1->width() * 0.2));
    StringGrid1->setColumnWidth(ColUraian, int(StringGrid1->width() * 0.7));
}

void TForm3::Tampil2() {
    StringGrid2->clearSelection();
    StringGrid2->setRowCount(0);
    StringGrid2->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    sortColumn2_ = -1;
    // With no division chosen, the table stays empty. SortAnalisisList runs before
    // AnalisesOfDivisi, whose results are indexes into AnalisisList, so the indexes match the
    // sorted list.
    if (SelKodeDivisi.isEmpty()) return;
    SortAnalisisList();
    for (int i : AnalisesOfDivisi(SelKodeDivisi)) {
        const TATM a = AnalisisList[size_t(i)];
        const int r = StringGrid2->rowCount();
        StringGrid2->insertRow(r);
        StringGrid2->setItem(r, ColKode, Cell(a.KodeAnalisis));
        StringGrid2->setItem(r, ColUraian, Cell(a.Uraian));
        StringGrid2->setItem(r, ColSatuan, Cell(a.Satuan));
        StringGrid2->setItem(r, AnaColRecNo, Cell(QString::number(a.RecNo)));
        // The price is formatted through figures_ with AnalisisPriceFormat and right-aligned.
        // sayOnce runs once, after all the rows are filled.
        StringGrid2->setItem(r, AnaColHarga,
                             Cell(figures_(AnalisisPriceFormat(), AnalisisUnitPrice(a.KodeAnalisis)),
                                  Qt::AlignRight | Qt::AlignVCenter));
    }
    figures_.sayOnce(this);
}

// Called right before a delete is asked and before the coefficient editor opens, so the two
// globals hold the codes as they were at that moment.
void TForm3::cepat1() {
    TempText = LowerAZ(StoredText(Text1));
    CurKodeAnalisis = LowerAZ(StoredText(Text3));
}

// Patches every row whose hidden RecNo equals recNo, writing the field texts cut to their
// capacities, instead of refilling the table. This keeps the current row order and sort. Rows
// whose RecNo does not parse are skipped.
void TForm3::UpdateDivisiGridRow(int recNo) {
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        const std::optional<int> pos = ParseInteger(CellText(StringGrid1, r, DivColRecNo));
        if (!pos || *pos != recNo) continue;
        SetCellText(StringGrid1, r, ColKode, CutToCapacity(StoredText(Text1), RecordLayout::Atm::KodeDivisiCap));
        SetCellText(StringGrid1, r, ColUraian, CutToCapacity(StoredText(Text2), RecordLayout::Atm::UraianCap));
    }
}

// Uses the same RecNo matching as UpdateDivisiGridRow, and writes the code, description and unit.
void TForm3::UpdateAnalisisGridRow(int recNo) {
    for (int r = 0; r < StringGrid2->rowCount(); ++r) {
        const std::optional<int> pos = ParseInteger(CellText(StringGrid2, r, AnaColRecNo));
        if (!pos || *pos != recNo) continue;
        SetCellText(StringGrid2, r, ColKode,
                    CutToCapacity(StoredText(Text3), RecordLayout::Atm::KodeAnalisisCap));
        SetCellText(StringGrid2, r, ColUraian, CutToCapacity(StoredText(Text4), RecordLayout::Atm::UraianCap));
        SetCellText(StringGrid2, r, ColSatuan,
                    CutToCapacity(StoredText(Combo2), RecordLayout::Atm::SatuanCap));
    }
}

// ---- Events ------------------------------------------------------------------------------------------

void TForm3::StringGrid1Click() {
    // currentRow is -1 when no row is current.
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    ShowStoredText(Text1, CellText(StringGrid1, row, ColKode));
    ShowStoredText(Text2, CellText(StringGrid1, row, ColUraian));
    // The chosen code becomes SelKodeDivisi, and Tampil2 lists the analyses of that division.
    SelKodeDivisi = StoredText(Text1);
    Tampil2();
}

void TForm3::StringGrid2Click() {
    const int row = StringGrid2->currentRow();
    if (row < 0) return;
    ShowStoredText(Text3, CellText(StringGrid2, row, ColKode));
    ShowStoredText(Text4, CellText(StringGrid2, row, ColUraian));
    SetComboText(Combo2, CellText(StringGrid2, row, ColSatuan));
    // The analysis fields now hold the row's values, and the focus moves to the analysis code.
    Text3->setFocus(Qt::OtherFocusReason);
}

void TForm3::Text1Exit() {
    // The name is filled from the last division with the typed code. An unknown code leaves the
    // typed name unchanged.
    const int i = FindLastDivisi(StoredText(Text1));
    if (i >= 0) ShowStoredText(Text2, DivisiList[size_t(i)].Uraian);
}

void TForm3::Text3Exit() {
    // An unknown analysis code leaves the description and unit as typed. A known code fills both
    // from its last record.
    const int i = FindLastAnalisis(StoredText(Text3));
    if (i < 0) return;
    ShowStoredText(Text4, AnalisisList[size_t(i)].Uraian);
    SetComboText(Combo2, AnalisisList[size_t(i)].Satuan);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        // Enter moves the focus along two chains and is consumed with a beep: Text1, Text2,
        // Button2 and Text3, Text4, Combo2, Button5. Other keys go on unchanged.
        QWidget* next = nullptr;
        if (watched == Text1) next = Text2;
        else if (watched == Text2) next = Button2;
        else if (watched == Text3) next = Text4;
        else if (watched == Text4) next = Combo2;
        else if (watched == Combo2 || watched == Combo2->lineEdit()) next = Button5;
        if (next && IsEnterKeyPress(event)) {
            next->setFocus(Qt::TabFocusReason);
            QApplication::beep();
            return true;
        }
        // A focus-out from either code field fills in the rest of that record. The event is still
        // passed on afterwards.
        if (IsLeaving(event)) {
            if (watched == Text1) Text1Exit();
            else if (watched == Text3) Text3Exit();
        }
        return QWidget::eventFilter(watched, event);
    });
}

void TForm3::Button2Click() {
    // SaveDivisi does the checks and shows the messages. When it refuses, it names the field to
    // focus. A new division refills the table, while an edit of an existing one only patches its
    // row.
    const TDivisiSaveResult r = SaveDivisi(StoredText(Text1), StoredText(Text2), this);
    if (!r.saved) {
        if (r.focus == DivisiField::Kode) Text1->setFocus();
        if (r.focus == DivisiField::Uraian) Text2->setFocus();
        return;
    }
    if (r.added)
        Tampil1();
    else
        UpdateDivisiGridRow(r.recNo);
}

void TForm3::Button3Click() {
    const TCatalogueAsk r = PrepareDeleteDivisi(StoredText(Text1), this);
    // Any result other than Ask means there is nothing to confirm, and the focus goes back to the
    // code.
    if (r.result != DeleteAskResult::Ask) {
        Text1->setFocus();
        return;
    }
    // The codes are captured, and the actions are registered again with this window as the asking
    // window, just before the question is put.
    cepat1();
    RegisterCatalogueActions(this);
    Form19Instance()->Ask(r.question, ConfirmDeleteDivisiKatalog, this);
}

void TForm3::Button5Click() {
    // The entry carries the division code from Text1, so the analysis is saved under that
    // division. The callback patches the row on Updated and refills the table on Added. Afterwards
    // the focus goes to whichever field SaveAnalisis reports.
    const TAnalisisEntry entry{StoredText(Text1), StoredText(Text3), StoredText(Text4), StoredText(Combo2)};
    const TAnalisisSaveResult r = SaveAnalisis(entry, this, [this](const TAnalisisSaveResult& s) {
        if (s.status == AnalisisSave::Updated)
            UpdateAnalisisGridRow(s.recNo);
        else if (s.status == AnalisisSave::Added)
            Tampil2();
    });
    switch (r.focus) {
    case AnalisisField::KodeDivisi: Text1->setFocus(); break;
    case AnalisisField::KodeAnalisis: Text3->setFocus(); break;
    case AnalisisField::Uraian: Text4->setFocus(); break;
    case AnalisisField::Satuan: Combo2->setFocus(); break;
    case AnalisisField::None: break;
    }
}

void TForm3::Button6Click() {
    const TCatalogueAsk r = PrepareDeleteAnalisis(StoredText(Text3), this);
    if (r.result != DeleteAskResult::Ask) {
        Text3->setFocus();
        return;
    }
    cepat1();
    RegisterCatalogueActions(this);
    Form19Instance()->Ask(r.question, ConfirmDeleteAnalisis, this);
}

void TForm3::Button7Click() {
    // The division code, analysis code and unit must all be non-empty. The first empty one gets a
    // message and the focus. The text fields are read raw, and the combo through StoredText.
    for (QWidget* field : std::initializer_list<QWidget*>{Text1, Text3, Combo2}) {
        const QString text = field == Combo2 ? StoredText(Combo2) : static_cast<QLineEdit*>(field)->text();
        if (!text.isEmpty()) continue;
        Dialogs::message(IncompleteEntryMsgText(), this);
        field->setFocus();
        return;
    }
    cepat1();
    // The analysis must exist within the typed division.
    if (FindAnalisisInDivisi(StoredText(Text3), StoredText(Text1)) < 0) {
        Dialogs::message(NotInCatalogueMsgText(), this);
        return;
    }
    // The editor opens on CategoryTenaga with the analysis code and description in its top label.
    // This window hides, and the editor's FormClose shows it again and refills its analysis table.
    ResourceCategory = CategoryTenaga;
    TForm12* editor = Form12Instance();
    editor->Label7->setText(GroupLabelText(CategoryTenaga));
    editor->LKP->setText(StoredText(Text3) + QStringLiteral(": ") + StoredText(Text4));
    editor->show();
    editor->raise();
    hide();
}

void TForm3::Button8Click() {
    // ResultFlag becomes 1 only when the analysis code is found. Otherwise the message asks for
    // the analysis to be saved first.
    ResultFlag = 0;
    const QString code = StoredText(Text3);
    if (FindAnalisis(code) >= 0) ResultFlag = 1;
    if (ResultFlag == 0) {
        Dialogs::message(MetodeNeedsSaveMsgText(), this);
        return;
    }
    // A code that fails IsSafeMetodeCode, or whose file is shared with another code, stops here
    // with a message before any file is created.
    if (!IsSafeMetodeCode(code)) {
        Dialogs::message(MetodeUnsafeCodeMsgText(code), this);
        return;
    }
    if (const QString other = MetodeFileSharedWith(code); !other.isEmpty()) {
        Dialogs::message(MetodeFileSharedMsgText(code, other), this);
        return;
    }
    // An existing file's path goes into TempText. Otherwise CreateMetodeFile makes the file and
    // stores its path, so both branches leave a path in TempText before the editor is shown.
    if (MetodeFileExists(code)) {
        TempText = MetodeFilePath(code);
        ResourceCategory = CategoryTenaga;
    } else {
        CreateMetodeFile();
    }
    TForm28* editor = Form28Instance();
    editor->show();
    editor->raise();
}

void TForm3::Button9Click() {
    // When the hook is empty, the click does nothing.
    if (auto& f = CatalogueHooks().ShowUnits) f();
}

void TForm3::Button10Click() {
    // Opens the analysis copy window for the main window, then closes this one.
    if (Form1) MnAHSCopyClick(Form1);
    close();
}

void TForm3::Button4Click() {
    if (auto& f = CatalogueHooks().ShowHelp) f(6);
}

// ---- Ya/Tidak actions 3 and 4 ------------------------------------------------------------------------------

void RegisterCatalogueActions(TForm3* form3) {
    // The QPointer lets each action tell whether this window still exists. The delete itself runs
    // either way, and only the table refresh is skipped. The second lambda of each pair only
    // re-enables the window.
    const QPointer<TForm3> f(form3);
    RegisterConfirmAction(
        ConfirmDeleteAnalisis,
        [f]() {
            // PendingCatalogueDelete supplies the key that was kept for this action. The analysis
            // table is then refilled for the division in Text1.
            DeleteAnalisisCascade(PendingCatalogueDelete(ConfirmDeleteAnalisis));
            if (!f) return;
            SelKodeDivisi = StoredText(f->Text1);
            f->Tampil2();
            f->setEnabled(true);
        },
        [f]() {
            if (f) f->setEnabled(true);
        });
    RegisterConfirmAction(
        ConfirmDeleteDivisiKatalog,
        [f]() {
            // After a division is deleted, the division table is refilled and the analysis table
            // emptied, since its division may be gone.
            DeleteDivisiCascade(PendingCatalogueDelete(ConfirmDeleteDivisiKatalog));
            if (!f) return;
            f->setEnabled(true);
            f->Tampil1();
            f->StringGrid2->setRowCount(0);
        },
        [f]() {
            if (f) f->setEnabled(true);
        });
}

void CreateMetodeFile() {
    // Does nothing when Form3 does not exist. It always reads the code and description from
    // Form3's fields.
    if (!Form3) return;
    const QString code = StoredText(Form3->Text3);
    CreateMetodeFile(code, StoredText(Form3->Text4));
    TempText = MetodeFilePath(code);
}

// ---- Main menu "AHSP" ---------------------------------------------------------------------------------------

void MnAHSBaruClick(TForm1* form1) {
    // Shows the window before Tampil1 fills it. The main window stays disabled until this window's
    // FormClose enables it again.
    TForm3* f = Form3Instance();
    f->show();
    f->raise();
    f->activateWindow();
    if (form1) form1->setEnabled(false);
    f->Tampil1();
}

void MnAHSCopyClick(TForm1* form1) {
    TForm20* f = Form20Instance();
    f->show();
    f->raise();
    f->activateWindow();
    if (form1) form1->setEnabled(false);
}

// Each Instance call creates its window only when it is missing, so calling this twice creates
// nothing new.
void CreateCatalogueWindows() {
    Form3Instance();
    Form12Instance();
    Form20Instance();
    Form28Instance();
}

// The windows are created even without a main window; only the unit combo and the menu handlers
// need one. The handlers hold a QPointer, so once the main window is gone they pass null, and both
// click functions check for null.
void InstallCatalogueMenu(TForm1* form1) {
    CreateCatalogueWindows();
    if (!form1) return;
    const QPointer<TForm1> main(form1);
    form1->RegisterSatuanCombo(Form3->Combo2);
    form1->InstallMenuHandler(form1->MnAHSBaru, [main] { MnAHSBaruClick(main); });
    form1->InstallMenuHandler(form1->MnAHSCopy, [main] { MnAHSCopyClick(main); });
}
