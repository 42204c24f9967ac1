/*
 * Builds and runs the price-list window for labour, material and equipment. Controls are laid out
 * from the Design table and rescaled on resize, and the table is filled from the mode's list. The
 * buttons and entry fields call the rules in prices/price_list. The mode is read from ViewMode
 * once per show and kept in mode_, so a later ViewMode change does not touch an open window;
 * OpenPriceList closes and reshows it to switch lists. A percentage change goes through the
 * confirm window: Button4 stores the pending mode and factor, and the registered action applies it
 * and refreshes the bill and the table. InstallPriceLists wires the main window's menu entries,
 * the unit combo and the callbacks.
 */
#include "prices/price_list_window.h"
#include "platform/application.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "core/bill_entry.h"
#include "estimate/confirm_actions.h"
#include "estimate/main_window.h"
#include "estimate/confirm_window.h"
#include "core/globals.h"
#include "ui/grid_util.h"
#include "ui/shown_figures.h"
#include "ui/stored_text_fields.h"
#include "ui/numfield.h"
#include "ui/window_keys.h"
#include "core/numfmt.h"
#include "core/records.h"
#include "ui/scaling.h"
#include "platform/dialogs.h"
#include "prices/units_window.h"
#include "prices/price_list.h"

// Cleared by the destructor when it points at the window being destroyed.
TForm2* Form2 = nullptr;

namespace {

// Columns of the list.
constexpr int ColKode = 1, ColUraian = 2, ColSatuan = 3, ColHarga = 4, ColHarga2 = 5, ColLokasi = 6,
              ColKeterangan = 7;

// Design of the window (640 x 480).
constexpr Design dLabel1{8, 8, 70, 21}, dText1{80, 8, 100, 24};
// All designs are coordinates in the 640 x 480 base that FormResize scales from.
constexpr Design dLabel2{8, 36, 70, 21}, dText2{80, 36, 300, 24};
constexpr Design dLabel3{8, 64, 70, 21}, dCombo2{80, 64, 89, 24}, dButton7{172, 64, 30, 24};
constexpr Design dLabel4{210, 64, 50, 21}, dText4{260, 64, 120, 24};
constexpr Design dLabel9{8, 92, 70, 21}, dText6{80, 92, 150, 24};
constexpr Design dLabel5{240, 92, 40, 21}, dText9{280, 92, 100, 24};
constexpr Design dButton1{80, 124, 90, 30}, dButton2{176, 124, 90, 30}, dButton3{272, 124, 90, 30};
constexpr Design dLabel6{400, 8, 232, 21}, dText5{400, 32, 80, 24}, dLabel7{484, 32, 16, 21};
constexpr Design dButton4{504, 30, 128, 28};
constexpr Design dButton5{400, 76, 232, 30}, dButton6{400, 112, 232, 30};
constexpr Design dButton8{560, 8, 36, 21}, dGanti{600, 8, 36, 21};
constexpr Design dTampak1{120, 220, 400, 64};
constexpr Design dGrid{0, 160, 640, 304};
// Also passed to FormResize, so the preview keeps its larger font after scaling.
constexpr int kTampakFont = 30; // 40 pixels

const QColor kSkyBlue(166, 202, 240);

// The window that last registered the confirm action. The QPointer turns null when that window is
// destroyed.
QPointer<TForm2> priceChangeOwner;

}  // namespace

// ---- Construction --------------------------------------------------------------------------

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    // The controls must exist before InstallWindowKeys, which is given Button1.
    buildControls();
    // Enter presses the focused button, else "Simpan"; Esc closes the window.
    InstallWindowKeys(this, Button1, [this] { close(); });
    FormCreate();
    // Registering at construction means the confirm action exists before any Button4 click.
    // Button4 registers again before it asks.
    RegisterPriceChangeAction(this);
}

TForm2::~TForm2() {
    // The action is removed only when this window is the owner or no owner is left. Destroying
    // another TForm2 therefore keeps the action of a living one.
    if (priceChangeOwner == this || !priceChangeOwner) UnregisterConfirmAction(ConfirmPriceChange);
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::buildControls() {
    setWindowTitle(QStringLiteral(" "));
    resize(ScaleBaseWidth, ScaleBaseHeight);
    PaintWindow(this, kSkyBlue);

    auto label = [this](const QString& text, const Design& d) {
        auto* l = new QLabel(text, this);
        Place(l, d);
        return l;
    };
    auto edit = [this](const Design& d) {
        auto* e = new QLineEdit(this);
        Place(e, d);
        return e;
    };
    auto button = [this](const QString& text, const Design& d) {
        auto* b = new QPushButton(text, this);
        Place(b, d);
        // With autoDefault off, a focused button does not become the dialog default. Enter is left
        // to InstallWindowKeys and the event filter.
        b->setAutoDefault(false);
        return b;
    };

    Label1 = label(QStringLiteral("Kode"), dLabel1);
    Text1 = edit(dText1);
    Label2 = label(QStringLiteral("Uraian"), dLabel2);
    Text2 = edit(dText2);
    Label3 = label(QStringLiteral("Satuan /"), dLabel3);
    Combo2 = new QComboBox(this);
    Combo2->setEditable(true);
    // NoInsert keeps typed units out of the drop-down list. The typed text itself is later cut to
    // the unit capacity when stored.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->lineEdit()->setMaxLength(15);
    Place(Combo2, dCombo2);
    Button7 = button(QStringLiteral("---"), dButton7);
    Label4 = label(QStringLiteral("Harga"), dLabel4);
    Text4 = edit(dText4);
    Text4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label9 = label(QStringLiteral("Keterangan"), dLabel9);
    Text6 = edit(dText6);
    Text6->setMaxLength(20);
    Label5 = label(QStringLiteral("Cari"), dLabel5);
    Text9 = edit(dText9);
    Button1 = button(QStringLiteral("Simpan"), dButton1);
    Button2 = button(QStringLiteral("Hapus"), dButton2);
    Button3 = button(QStringLiteral("Bersih"), dButton3);
    Label6 = label(QStringLiteral("Naikkan/Turunkan Semua Harga"), dLabel6);
    Text5 = edit(dText5);
    Text5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label7 = label(QStringLiteral("%"), dLabel7);
    Button4 = button(QStringLiteral("Naik(+)/Turun(-)"), dButton4);
    // Left empty here, because FormShow sets the text for the list being shown.
    Button5 = button(QString(), dButton5);
    Button6 = button(QStringLiteral("Contoh format file xls"), dButton6);
    Button8 = button(QStringLiteral("exp"), dButton8);
    ganti = button(QStringLiteral("ganti"), dGanti);

    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Satuan"), QStringLiteral("Harga"), QStringLiteral("Harga2"),
                                  QStringLiteral("lokasi"), QStringLiteral("Keterangan")});
    Place(StringGrid1, dGrid);
    QFont gridFont = StringGrid1->font();
    gridFont.setPixelSize(16);
    StringGrid1->setFont(gridFont);
    StringGrid1->horizontalHeader()->setFont(gridFont);
    StringGrid1->setColumnWidth(ColKode, 100);
    StringGrid1->setColumnWidth(ColUraian, 300);
    StringGrid1->setColumnWidth(ColSatuan, 60);
    StringGrid1->setColumnWidth(ColHarga, 100);
    StringGrid1->setColumnWidth(ColKeterangan, 150);
    // These columns are hidden at zero width but still hold the data the code reads back.
    for (int c : {ColHarga2, ColLokasi}) {
        StringGrid1->setColumnWidth(c, 0);
        StringGrid1->setColumnHidden(c, true);
    }

    // A read-only, large-font preview of the typed price over the table, hidden until a price is
    // typed.
    Tampak1 = new QLineEdit(this);
    Place(Tampak1, dTampak1);
    Tampak1->setAlignment(Qt::AlignCenter);
    Tampak1->setReadOnly(true);
    QFont tf = Tampak1->font();
    tf.setPointSize(kTampakFont);
    Tampak1->setFont(tf);
    Tampak1->hide();

    // Keys of the entry fields.
    InstallNumberFilter(Text4, false, [this]() {
        Button1Click();
        QApplication::beep();
    });
    InstallNumberFilter(Text5, true, []() {});
    // The window filters these for Enter navigation, focus changes and the mouse entering the
    // preview.
    for (QObject* o : std::initializer_list<QObject*>{Text1, Text2, Combo2, Combo2->lineEdit(), Text4,
                                                      Text5, Tampak1})
        o->installEventFilter(this);

    // Every change of the search text refilters the table.
    connect(Text9, &QLineEdit::textChanged, this, Guarded([this](const QString&) { Text9Change(); }));
    // A user's edit is announced (textEdited) just before the change itself:
    // only those show the preview, the program's own filling of the fields
    // (a code looked up, a row clicked, a save) takes it away.
    for (QLineEdit* e : {Text4, Text5}) {
        connect(e, &QLineEdit::textEdited, this, [this] { userEdit_ = true; });
        connect(e, &QLineEdit::textChanged, this, Guarded([this](const QString&) {
                    // The flag is cleared on each change, so it cannot carry over to a later
                    // change made by code.
                    const bool typed = userEdit_;
                    userEdit_ = false;
                    if (typed)
                        Text4Change();
                    else
                        Tampak1->hide();
                }));
    }
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid1Click(); }));
    connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded([this](int col) {
        // Clicking the same heading again flips the order, and a new column starts ascending.
        // Tampil1 resets sortColumn_ to -1, so the first click after a refill sorts ascending.
        sortAscending_ = (col == sortColumn_) ? !sortAscending_ : true;
        sortColumn_ = col;
        SortRowsByColumn(StringGrid1, col, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this]() { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this]() { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this]() { Button3Click(); }));
    connect(Button4, &QPushButton::clicked, this, Guarded([this]() { Button4Click(); }));
    connect(Button7, &QPushButton::clicked, this, Guarded([this]() { Button7Click(); }));
}

void TForm2::FormCreate() {
    // Alternating row colours are set once, at creation.
    AlternateRows(StringGrid1);
}

// ---- Show and resize ----------------------------------------------------------------------------

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show that comes from the window system, such as a restore, skips the setup, so the fields
    // and the filter survive it.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    RunGuarded([this] { FormShow(); });
}

void TForm2::FormShow() {
    figures_.newOpening();
    Button8->setVisible(false);
    ganti->setVisible(false);
    // The window keeps the list it is shown for.
    mode_ = ViewMode;
    setWindowTitle(PriceListCaption(mode_));
    // The button names the list, for example "Tambah Daftar Harga Material (xls)".
    Button5->setText(QStringLiteral("Tambah ") + windowTitle() + QStringLiteral(" (xls)"));
    Button6->setText(QStringLiteral("Contoh format file xls"));
    // Clearing comes first, because clearing Text9 can itself refill the table through
    // Text9Change; Tampil1 then fills the full list.
    Button3Click();
    Tampil1();
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm2::FormResize() {
    auto control = [](QWidget* w, const Design& d, int font = 0) {
        ScaledControl c;
        c.widget = w;
        c.props = SpAll;
        c.left = d.left;
        c.top = d.top;
        c.width = d.width;
        c.height = d.height;
        // A font of 0 means the control takes the application's point size.
        c.fontSize = font > 0 ? font : QApplication::font().pointSize();
        return c;
    };
    ScaleLayout layout;
    layout.gridBaseFont = 10;
    layout.grids = {{StringGrid1, 30}};
    ScaledControl grid = control(StringGrid1, dGrid);
    // The grid keeps its left edge, while every other control scales all its properties.
    grid.props = SpTop | SpHeight | SpWidth;
    layout.controls = {
        grid,
        control(Label1, dLabel1), control(Text1, dText1), control(Label2, dLabel2),
        control(Text2, dText2), control(Label3, dLabel3), control(Combo2, dCombo2),
        control(Button7, dButton7), control(Label4, dLabel4), control(Text4, dText4),
        control(Label9, dLabel9), control(Text6, dText6), control(Label5, dLabel5),
        control(Text9, dText9), control(Button1, dButton1), control(Button2, dButton2),
        control(Button3, dButton3), control(Label6, dLabel6), control(Text5, dText5),
        control(Label7, dLabel7), control(Button4, dButton4), control(Button5, dButton5),
        control(Button6, dButton6), control(Tampak1, dTampak1, kTampakFont),
    };
    // The columns' shares of the grid width add up to 0.92. Keterangan and the hidden columns get
    // no share here.
    layout.columns = {{StringGrid1,
                       {{ColKode, 0.15}, {ColUraian, 0.5}, {ColSatuan, 0.12}, {ColHarga, 0.15}}}};
    ScaleWindow(this, layout);
}

// ---- The table ------------------------------------------------------------------------------------

void TForm2::appendRow(int mode, int index) {
    const std::vector<TATM>* list = PriceListOfMode(mode);
    // An index outside the list adds no row.
    if (!list || index < 0 || index >= int(list->size())) return;
    const TATM& it = (*list)[size_t(index)];
    const int row = StringGrid1->rowCount();
    StringGrid1->insertRow(row);
    StringGrid1->setItem(row, ColKode, Cell(it.Kode));
    StringGrid1->setItem(row, ColUraian, Cell(it.Uraian));
    // The unit is shown with a leading "/", which StringGrid1Click strips with mid(1).
    StringGrid1->setItem(row, ColSatuan, Cell(QStringLiteral("/") + it.Satuan));
    StringGrid1->setItem(row, ColHarga,
                         Cell(figures_(PriceDisplayFormat(), it.Harga), Qt::AlignRight | Qt::AlignVCenter));
    // The plain text goes back into Text4 on a row click, so saving it unchanged compares equal in
    // SavePriceItem.
    StringGrid1->setItem(row, ColHarga2, Cell(figures_.plain(it.Harga)));
    // The record number is the row's only link to the database record.
    StringGrid1->setItem(row, ColLokasi, Cell(QString::number(it.RecNo)));
    StringGrid1->setItem(row, ColKeterangan, Cell(it.KodeDivisi));
}

void TForm2::Tenaga4(int index) { appendRow(PriceModeTenaga, index); }
void TForm2::Material5(int index) { appendRow(PriceModeMaterial, index); }
void TForm2::Alat6(int index) { appendRow(PriceModeAlat, index); }

void TForm2::Tampil1() {
    StringGrid1->clearSelection();
    StringGrid1->setRowCount(0);
    // The sort indicator is cleared because rows arrive in list order.
    StringGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    sortColumn_ = -1;
    const std::vector<TATM>* list = PriceListOfMode(mode_);
    if (!list) return;
    for (int i = 0; i < int(list->size()); ++i) appendRow(mode_, i);
    figures_.sayOnce(this);
}

void TForm2::Text9Change() {
    // An empty search goes through Tampil1, which also resets the sort. A non-empty search keeps
    // sortColumn_.
    if (Text9->text().isEmpty()) {
        Tampil1();
        return;
    }
    StringGrid1->clearSelection();
    StringGrid1->setRowCount(0);
    for (int i : SearchPriceList(mode_, Text9->text())) appendRow(mode_, i);
}

void TForm2::UpdatePriceGridRow(int recNo) {
    // A price the field shows "?????" was saved as stored: its cells stay.
    const bool kept = IsHiddenFigureText(Text4->text());
    const double harga = ParseNumber(Text4->text()).value_or(0.0);
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        // Rows are matched by their hidden record number. The texts are cut as the record stores
        // them, so the table shows what the file holds.
        const std::optional<int> pos = ParseInteger(CellText(StringGrid1, row, ColLokasi));
        if (!pos || *pos != recNo) continue;
        SetCellText(StringGrid1, row, ColKode, CutToCapacity(StoredText(Text1), RecordLayout::Atm::KodeCap));
        SetCellText(StringGrid1, row, ColUraian,
                    CutToCapacity(StoredText(Text2), RecordLayout::Atm::UraianCap));
        SetCellText(StringGrid1, row, ColSatuan,
                    QStringLiteral("/") + CutToCapacity(StoredText(Combo2), RecordLayout::Atm::SatuanCap));
        if (!kept) {
            SetCellText(StringGrid1, row, ColHarga, FormatFloat(PriceDisplayFormat(), harga));
            SetCellText(StringGrid1, row, ColHarga2, Text4->text());
        }
        SetCellText(StringGrid1, row, ColKeterangan,
                    CutToCapacity(StoredText(Text6), RecordLayout::Atm::KodeDivisiCap));
    }
}

void TForm2::StringGrid1Click() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    ShowStoredText(Text1, CellText(StringGrid1, row, ColKode));
    ShowStoredText(Text2, CellText(StringGrid1, row, ColUraian));
    ShowStoredText(Combo2, CellText(StringGrid1, row, ColSatuan).mid(1));
    Text4->setText(CellText(StringGrid1, row, ColHarga2));
    ShowStoredText(Text6, CellText(StringGrid1, row, ColKeterangan));
    Tampak1->hide();
}

// ---- Entry fields --------------------------------------------------------------------------------------

void TForm2::Text1Exit() {
    // An empty code is ignored without a message.
    if (Text1->text().isEmpty()) return;
    // The lookup folds letter case, so "abc" fills the fields of "ABC". An unknown code only
    // reports that it is free and leaves the fields as typed.
    const int i = FindPriceItem(mode_, StoredText(Text1));
    if (i < 0) {
        Dialogs::message(CodeFreeMsgText(), this);
        return;
    }
    const TATM& it = (*PriceListOfMode(mode_))[size_t(i)];
    ShowStoredText(Text2, it.Uraian);
    ShowStoredText(Combo2, it.Satuan);
    // A price no field shows is "?????": saved so, it stays as stored.
    Text4->setText(figures_.plain(it.Harga));
    ShowStoredText(Text6, it.KodeDivisi);
}

void TForm2::focusField(int field) {
    // The int is cast back to PriceField. None leaves the focus where it is.
    switch (static_cast<PriceField>(field)) {
    case PriceField::Kode: Text1->setFocus(); break;
    case PriceField::Uraian: Text2->setFocus(); break;
    case PriceField::Satuan: Combo2->setFocus(); break;
    case PriceField::Harga: Text4->setFocus(); break;
    case PriceField::None: break;
    }
}

void TForm2::Button1Click() {
    const TPriceEntry entry{StoredText(Text1), StoredText(Text2), StoredText(Combo2), Text4->text(),
                            StoredText(Text6)};
    const TPriceSaveResult r = SavePriceItem(mode_, entry, this);
    if (!r.saved) {
        focusField(static_cast<int>(r.focus));
        return;
    }
    // A new item refills the whole table so it appears in list order. An update patches its row in
    // place, which keeps the current sort and filter.
    if (r.added)
        Tampil1();
    else
        UpdatePriceGridRow(r.recNo);
}

void TForm2::Button2Click() {
    // Tampil1 refills the table after the reload and before the delete message. Focus returns to
    // Text1 only when the code was missing.
    const TPriceDeleteResult r = DeletePriceItem(mode_, StoredText(Text1), this, [this]() { Tampil1(); });
    if (r.status == PriceDeleteStatus::CodeRequired) Text1->setFocus();
}

void TForm2::Button3Click() {
    Text1->clear();
    Text2->clear();
    // Clearing from code fires textChanged without textEdited, which hides the preview.
    Text4->clear();
    Text5->clear();
    Text6->clear();
    Text9->clear();
    // Both the index and the edit text are cleared, because the editable combo keeps typed text
    // after the index is reset.
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
}

void TForm2::Button4Click() {
    double factor = 1.0;
    // The question is asked only after the percentage, the mode and the fit of every price have
    // passed.
    if (CheckPriceChangePercent(Text5->text(), &factor, this) != PriceChangeCheck::Ask) return;
    if (!IsPriceMode(mode_)) return;
    if (!PriceChangeFits(mode_, factor, this)) return;
    // The question keeps the list it is about together with its factor.
    SetPendingPriceChange(mode_, factor);
    RegisterPriceChangeAction(this);
    Form19Instance()->Ask(PriceChangeQuestion(), ConfirmPriceChange, this);
}

void TForm2::Button7Click() {
    // ShowUnits is set by InstallPriceLists. Without it, the units window opens for Form1.
    if (ShowUnits)
        ShowUnits();
    else
        ShowUnitsWindow(Form1);
}

// ---- Preview ---------------------------------------------------------------------------------------------

void TForm2::Text4Change() {
    Tampak1->show();
    Tampak1->raise();
    const std::optional<double> v = ParseNumber(Text4->text());
    // A price that parses is shown in PreviewFormat; otherwise the raw text is shown.
    Tampak1->setText(v ? FormatFloat(PreviewFormat(), *v) : Text4->text());
}

void TForm2::Text4Enter() {
    // An empty field hides the preview instead of showing it empty.
    if (Text4->text().isEmpty()) {
        Tampak1->hide();
        return;
    }
    Tampak1->show();
    Tampak1->raise();
    const std::optional<double> v = ParseNumber(Text4->text());
    // On entry the preview uses the fixed "#,##0.00" pattern rather than PreviewFormat.
    Tampak1->setText(v ? FormatFloat(QStringLiteral("#,##0.00"), *v) : Text4->text());
}

void TForm2::Text4Exit() { Tampak1->hide(); }

// Moving the mouse onto the preview hides it, so it stops covering the table.
void TForm2::Tampak1MouseEnter() { Tampak1->hide(); }

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        const QEvent::Type type = event->type();
        if (watched == Tampak1) {
            if (type == QEvent::Enter) Tampak1MouseEnter();
            return QWidget::eventFilter(watched, event);
        }
        if (watched == Text1) {
            // Returning true consumes Enter, so it moves on to the next field instead of going to
            // the window's key handling.
            if (IsEnterKeyPress(event)) {
                Text2->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (type == QEvent::FocusOut) {
                // Leaving the field for another control; a message box or a menu
                // taking the focus for a while is not leaving it.
                // A hidden window is not left by the user either.
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Text1Exit runs the code lookup and can show a message.
                if (isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                    reason != Qt::MenuBarFocusReason)
                    Text1Exit();
            }
        } else if (watched == Text2) {
            if (IsEnterKeyPress(event)) {
                Combo2->setFocus(Qt::TabFocusReason);
                QApplication::beep();
                return true;
            }
        } else if (watched == Combo2 || watched == Combo2->lineEdit()) {
            if (IsEnterKeyPress(event)) {
                Text4->setFocus(Qt::TabFocusReason);
                QApplication::beep();
                return true;
            }
        } else if (watched == Text4 || watched == Text5) {
            if (type == QEvent::FocusIn) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Focus changes caused by switching windows or by popups neither show nor hide the
                // preview.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Text4Enter();
            } else if (type == QEvent::FocusOut) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Text4Exit();
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// ---- Wiring ----------------------------------------------------------------------------------------------

void OpenPriceList(TForm2* form2, int mode) {
    // Closing first makes the show handler set the window up for the new list.
    form2->close();
    // ViewMode is set between close and show, because FormShow reads it into mode_.
    ViewMode = static_cast<uint8_t>(mode);
    form2->show();
    form2->raise();
}

void RegisterPriceChangeAction(TForm2* form2) {
    priceChangeOwner = form2;
    const QPointer<TForm2> f(form2);
    // Both callbacks hold a QPointer and check it on each use, so a destroyed window is skipped.
    // The bill refresh then falls back to Form1.
    RegisterConfirmAction(
        ConfirmPriceChange,
        [f]() {
            // The mode and factor come from the pending change at confirmation time, not from when
            // the action was registered.
            const TPendingPriceChange p = PendingPriceChange();
            ApplyPriceChange(p.mode, p.factor);
            Dialogs::message(PriceChangeDoneText(), f);
            if (f) f->setEnabled(true);
            if (f && f->RefreshBill)
                f->RefreshBill();
            else if (Form1)
                Form1->Button1Click();
            if (f) f->Tampil1();
        },
        [f]() {
            // Declining only re-enables the window.
            if (f) f->setEnabled(true);
        });
}

void InstallPriceLists(TForm1* form1, TForm2* form2) {
    const QPointer<TForm1> main(form1);
    const QPointer<TForm2> prices(form2);
    // Both callbacks capture the main window through a QPointer and do nothing once it is gone.
    form2->RefreshBill = [main]() {
        if (main) main->Button1Click();
    };
    form2->ShowUnits = [main]() { ShowUnitsWindow(main); };
    form1->RegisterSatuanCombo(form2->Combo2);
    const std::pair<QAction*, int> entries[] = {
        {form1->mnTenaga, PriceModeTenaga},
        {form1->mnMaterial, PriceModeMaterial},
        {form1->mnAlat, PriceModeAlat},
    };
    for (const auto& [entry, mode] : entries) {
        // A menu action that does not exist is skipped.
        if (!entry) continue;
        // Each handler captures its own mode by value, and the window through a QPointer.
        form1->InstallMenuHandler(entry, [prices, m = mode]() {
            if (prices) OpenPriceList(prices, m);
        });
    }
}
