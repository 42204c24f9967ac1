/*
 * Shows one of six resource lists in a table and lets the user search it, revise a resource's
 * price, open its detail, print it or save it as a workbook. OpenRekapWindow sets ViewMode and
 * shows the window. On show, FormShow copies ViewMode into mode_, builds list_, fills the grid
 * through fillRows and sets the total label. The search and price fields refill the grid through
 * Text9Change. The print and workbook buttons turn the rows the grid shows into a TRekapDoc.
 * figures_ is shared by every fill and label for one opening and is reset when the window closes,
 * while the main window stays disabled from show to close.
 */
#include "documents/recap/recap_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "documents/recap/recap_detail_window.h"
#include "estimate/main_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "ui/grid_util.h"
#include "ui/numfield.h"
#include "ui/scaling.h"

// The window OpenRekapWindow shows; the destructor of the window it points to sets it back to
// null, so the null checks of its users still hold.
TForm5* Form5 = nullptr;

namespace {

// Design of the window (640 x 480); GroupBox1's controls relative to it.
constexpr Design dLabel1{8, 4, 624, 24}, dLabel3{8, 32, 300, 24};
constexpr Design dLabel2{330, 34, 70, 21}, dText9{400, 32, 232, 24};
constexpr Design dGroupBox1{8, 60, 624, 58};
// These positions are inside GroupBox1, so dLabel5's top of 24 falls 84 units down the window's
// 640 x 480 design, because the box's top is 60.
constexpr Design dLabel5{8, 24, 80, 21}, dLabel6{92, 24, 250, 21}, dLabel4{345, 24, 85, 21},
    dText10{430, 22, 90, 24}, dButton3{525, 20, 92, 28};
constexpr Design dButton1{8, 124, 120, 30}, dButton2{136, 124, 150, 30};
constexpr Design dGrid{0, 160, 640, 320};
constexpr int kFont = 9;
constexpr int kTitleFont = 8;
constexpr int kGridFont = 12, kGridRow = 24, kGridMaxFont = 14, kGridMaxRow = 30;
// Shares of the grid width, in sixtieths, of the six visible columns.
constexpr int kColumnShares[] = {6, 20, 7, 8, 4, 10};

const QColor kTotalColour(Qt::red);

// A total no double holds stops the print and the workbook before any
// dialog or file, as it stops the bill's outputs: the bill's own, or one of
// the list (a quantity, an amount, the recap total).
bool StopOnUncomputableList(const std::vector<TRekapRow>& list, QWidget* parent) {
    // The bill's own check comes first; only when it passes is the list checked, and only a
    // failure of the list shows TotalTooLargeText here and sets ResultFlag to 1.
    if (StopOnUncomputableTotal(parent)) return true;
    if (IsRekapListComputable(list)) return false;
    Dialogs::message(TotalTooLargeText(), parent);
    ResultFlag = 1;
    return true;
}

}  // namespace

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Window) {
    // FormCreate works on the grid, so the controls must exist before it runs.
    buildControls();
    FormCreate();
}

TForm5::~TForm5() {
    if (Form5 == this) Form5 = nullptr;
}

void TForm5::buildControls() {
    resize(ScaleBaseWidth, ScaleBaseHeight);
    auto label = [](QWidget* parent, const QString& text, const Design& d) {
        auto* l = new QLabel(text, parent);
        Place(l, d);
        return l;
    };
    auto button = [this](QWidget* parent, const QString& text, const Design& d) {
        auto* b = new QPushButton(text, parent);
        Place(b, d);
        b->setAutoDefault(false);
        return b;
    };
    Label1 = label(this, QString(), dLabel1);
    QFont hf = Label1->font();
    hf.setBold(true);
    Label1->setFont(hf);
    Label3 = label(this, QString(), dLabel3);
    // Without autofill the label paints no background, and the red Window colour set below would
    // not show.
    Label3->setAutoFillBackground(true);
    QPalette lp = Label3->palette();
    lp.setColor(QPalette::Window, kTotalColour);
    lp.setColor(QPalette::WindowText, Qt::white);
    Label3->setPalette(lp);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = label(this, QStringLiteral("Pencarian"), dLabel2);
    Text9 = new QLineEdit(this);
    Place(Text9, dText9);

    GroupBox1 = new QGroupBox(QStringLiteral("Revisi Harga Satuan"), this);
    Place(GroupBox1, dGroupBox1);
    Label5 = label(GroupBox1, QString(), dLabel5);
    Label6 = label(GroupBox1, QString(), dLabel6);
    Label4 = label(GroupBox1, QStringLiteral("Harga Satuan"), dLabel4);
    Text10 = new QLineEdit(GroupBox1);
    Place(Text10, dText10);
    Text10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Button3 = button(GroupBox1, QStringLiteral("Revisi Harga"), dButton3);

    Button1 = button(this, QStringLiteral("Cetak"), dButton1);
    Button2 = button(this, QStringLiteral("Simpan ke Excel"), dButton2);

    // Grid column 0 has an empty title and columns 1 to 9 line up with the RekapCol numbers; the
    // three columns titled "Title" hold the plain numbers.
    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Harga_Satuan"), QStringLiteral("Volume"),
                                  QStringLiteral("Satuan"), QStringLiteral("Total_Biaya"),
                                  QStringLiteral("Title"), QStringLiteral("Title"), QStringLiteral("Title")});
    Place(StringGrid1, dGrid);
    for (int c = RekapColHargaPlain; c <= RekapColTotalPlain; ++c) StringGrid1->setColumnHidden(c, true);
    SortOnTitle(StringGrid1);

    PopupMenu1 = new QMenu(this);
    mnRincianR = PopupMenu1->addAction(QStringLiteral("Rincian detail"));
    mnRincianR->setObjectName(QStringLiteral("mnRincianR"));
    // Without this policy the grid would not emit customContextMenuRequested, and the handler
    // connected below would never run.
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    // The price field takes a number only; Enter does nothing there.
    InstallNumberFilter(Text10, false, [] {});

    connect(Text9, &QLineEdit::textChanged, this, Guarded([this] { Text9Change(); }));
    // Typing a price also refilters by the search text; StringGrid1Click relies on this to refill
    // the table after it sets Text10.
    connect(Text10, &QLineEdit::textChanged, this, Guarded([this] { Text9Change(); }));
    // The clicked position is ignored; StringGrid1Click reads the grid's current row instead.
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid1Click(); }));
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, Guarded([this](const QPoint& pos) {
                // Only the recapitulations have a detail.
                if (IsRekapMode(mode_)) PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(pos));
            }));
    connect(mnRincianR, &QAction::triggered, this, Guarded([this] { mnRincianRClick(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { Button3Click(); }));
}

void TForm5::FormCreate() {
    AlternateRows(StringGrid1);
    setWindowTitle(AppTitle);
    // This first resize scales the controls and columns to the window's size at creation.
    FormResize();
}

// ---- Show, close, resize ----------------------------------------------------------------------

void TForm5::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events from the window system, such as a restore from minimised, do not rebuild the
    // list; only a show made by the program does.
    if (event->spontaneous()) return;
    RunGuarded([this] { FormShow(); });
}

void TForm5::FormShow() {
    if (Form1) Form1->setEnabled(false);
    Label5->clear();
    Label6->clear();
    // The window keeps the list it was shown for.
    mode_ = ViewMode;
    list_ = BuildRekapRows(mode_);
    const bool rekap = IsRekapMode(mode_);
    Tampil1();
    // The table is filled before the total so that sayShownFigures, run after both, covers every
    // figure of this opening with one message.
    if (rekap) Label3->setText(figures_(RekapMoneyFormat(), RekapTotal(list_)));
    sayShownFigures();
    Label1->setText(RekapHeading(mode_));
    Label3->setVisible(rekap);
    GroupBox1->setVisible(rekap);
    // Clearing a non-empty search fires Text9Change, which refills the whole list again; an empty
    // field fires nothing.
    Text9->clear();
}

void TForm5::closeEvent(QCloseEvent* event) {
    // The event is left accepted, so the window closes and FormClose then re-enables and refreshes
    // the main window.
    QWidget::closeEvent(event);
    RunGuarded([this] { FormClose(); });
}

void TForm5::FormClose() {
    // Hidden while a row's detail shows, the window stays open; a close
    // ends its opening.
    figures_.newOpening();
    if (Form1) {
        Form1->setEnabled(true);
        Form1->Button1Click();
    }
    // The rows are dropped while the window is closed; the next FormShow builds and fills them
    // again.
    ClearRows(StringGrid1);
}

void TForm5::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm5::FormResize() {
    const ScaleFactors f = UpdateScaleFactors(this);
    // The table: its font and rows grow with the window up to 14 points.
    int font = ScaleValue(f.vertical, kGridFont);
    int row = ScaleValue(f.vertical, kGridRow);
    if (font > kGridMaxFont) {
        font = kGridMaxFont;
        row = kGridMaxRow;
    }
    QFont gf = StringGrid1->font();
    gf.setPointSize(font);
    StringGrid1->setFont(gf);
    // The column titles stay small enough to show whole in their sixtieths.
    QFont tf = gf;
    tf.setPointSize(kTitleFont);
    StringGrid1->horizontalHeader()->setFont(tf);
    // The minimum is lowered when the new row height is smaller, because rows cannot be set below
    // the header's minimum section size.
    StringGrid1->verticalHeader()->setMinimumSectionSize(std::min(row, StringGrid1->verticalHeader()->minimumSectionSize()));
    StringGrid1->verticalHeader()->setDefaultSectionSize(row);
    // The default size only applies to rows added later, so the rows already in the grid are
    // resized one by one.
    for (int r = 0; r < StringGrid1->rowCount(); ++r) StringGrid1->setRowHeight(r, row);

    auto control = [](QWidget* w, const Design& d) {
        return ScaledControl{w, SpAll, d.left, d.top, d.width, d.height, kFont};
    };
    ScaleControls(f, {control(Label1, dLabel1), control(Label3, dLabel3), control(Label2, dLabel2),
                      control(Text9, dText9), control(GroupBox1, dGroupBox1), control(Label5, dLabel5),
                      control(Label6, dLabel6), control(Label4, dLabel4), control(Text10, dText10),
                      control(Button3, dButton3), control(Button1, dButton1), control(Button2, dButton2),
                      ScaledControl{StringGrid1, SpTop | SpLeft | SpWidth | SpHeight, dGrid.left, dGrid.top,
                                    dGrid.width, dGrid.height, 0}});
    // Column widths depend on the grid's width, so they are fitted only after the grid itself has
    // been scaled.
    fitColumns();
}

void TForm5::fitColumns() {
    std::vector<ColumnWidth> columns;
    for (int i = 0; i < 6; ++i) columns.push_back({RekapColKode + i, double(kColumnShares[i]), 60.0});
    SetColumnWidths(StringGrid1, columns);
    // Codes, prices, quantities, units and totals show whole; the
    // description gives the room, down to half its share.
    FitColumnsToText({StringGrid1,
                      {RekapColKode, RekapColHarga, RekapColVolume, RekapColSatuan, RekapColTotal},
                      RekapColUraian,
                      StringGrid1->width() * kColumnShares[RekapColUraian - RekapColKode] / 60 / 2});
}

// ---- The table ---------------------------------------------------------------------------------------

void TForm5::fillRows(const std::vector<TRekapRow>& rows) {
    ClearRows(StringGrid1);
    // With sorting off, an active column sort cannot move rows while the cells are being set.
    StringGrid1->setSortingEnabled(false);
    StringGrid1->setRowCount(int(rows.size()));
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < int(rows.size()); ++r) {
        const TRekapRow& row = rows[size_t(r)];
        for (const double v : {row.Harga, row.Volume, row.Total}) figures_.note(v);
        // cells[c] goes into grid column c + 1 because column 0 is blank; for example, cells[0] is
        // the code in column 1.
        const QStringList cells = RekapGridCells(row);
        for (int c = 0; c < cells.size(); ++c) {
            const int col = c + 1;
            const bool number = col == RekapColHarga || col == RekapColVolume || col == RekapColTotal;
            StringGrid1->setItem(r, col, number ? Cell(cells[c], right) : Cell(cells[c]));
        }
    }
    // The new texts can change the widths the code, figure and unit columns need.
    fitColumns();
}

void TForm5::Tampil1() { fillRows(list_); }

void TForm5::Tampil1R() { fillRows(FilterRekapRows(list_, Text9->text())); }

void TForm5::RefreshRekapTotal() {
    Tampil1();
    Label3->setText(figures_(RekapMoneyFormat(), RekapTotal(list_)));
    sayShownFigures();
}

// A "?????" that stands for a total no double holds is named for what it
// is, the message the print and the workbook stop with, not as a figure too
// wide for its column.
void TForm5::sayShownFigures() {
    if (!IsRekapListComputable(list_) || !IsBillComputable())
        figures_.sayOnce(this, TotalTooLargeText());
    else
        figures_.sayOnce(this);
}

void TForm5::Text9Change() {
    if (Text9->text().isEmpty())
        Tampil1();
    else
        Tampil1R();
}

void TForm5::StringGrid1Click() {
    // Lump-sum modes have no price revision, so a click there fills nothing.
    if (!IsRekapMode(mode_)) return;
    const int row = StringGrid1->currentRow();
    // currentRow is -1 when the grid has no current row.
    if (row < 0) return;
    const QString kode = CellText(StringGrid1, row, RekapColKode);
    const QString uraian = CellText(StringGrid1, row, RekapColUraian);
    // A price no field shows is "?????" there too, and is not revised.
    const std::optional<double> stored = ParseNumber(CellText(StringGrid1, row, RekapColHargaPlain));
    const QString harga = stored ? figures_.plain(*stored) : CellText(StringGrid1, row, RekapColHargaPlain);
    Label5->setText(kode);
    Label6->setText(uraian);
    Text10->setText(harga);  // refills the table through its change handler
}

std::vector<QStringList> TForm5::RowsAsShown() const {
    std::vector<QStringList> rows;
    rows.reserve(size_t(StringGrid1->rowCount()));
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        QStringList cells;
        // Columns 1 to 9 include the hidden plain numbers; cells[c - 1] holds column c.
        for (int c = RekapColKode; c <= RekapColTotalPlain; ++c) cells << CellText(StringGrid1, r, c);
        rows.push_back(cells);
    }
    return rows;
}

TRekapDoc TForm5::Document() const {
    // The rows are only the visible, filtered ones, but the total comes from the whole of list_.
    return {mode_, Label1->text(), Label3->text(), RowsAsShown(), RekapTotal(list_)};
}

void TForm5::Button1Click() {
    // The check runs on the whole list before any document is built or any dialog opens.
    if (StopOnUncomputableList(list_, this)) return;
    PrintRekapList(Document(), this);
}

void TForm5::Button2Click() {
    if (StopOnUncomputableList(list_, this)) return;
    SaveRekapWorkbook(Document(), this);
}

void TForm5::Button3Click() {
    if (IsHiddenFigureText(Text10->text())) return;  // the price shown "?????" stays as stored
    const std::optional<double> harga = ParseNumber(Text10->text());
    if (!harga) {
        ShowNotNumberMsg(this);
        Text10->setFocus();
        return;
    }
    // The price is stored as the price list's window stores it.
    if (!IsWithinPrice(*harga)) {
        Dialogs::message(PriceTooLargeText(), this);
        Text10->setFocus();
        return;
    }
    // The price is validated before a resource has to be chosen; with none chosen, nothing happens
    // and no message is shown.
    if (Label5->text().isEmpty()) return;
    if (RevisiHargaRekap(mode_, Label5->text(), *harga) == RevisiHasil::Revised) {
        Dialogs::message(RekapRevisedMsgText(), this);
        list_ = BuildRekapRows(mode_);
        // RefreshRekapTotal refills the whole list through Tampil1, even when a search text is
        // still in Text9.
        RefreshRekapTotal();
    } else {
        Dialogs::message(RekapCodeNotFoundMsgText(Label5->text()), this);
    }
    // The main window's bill is refreshed whether or not the code was found.
    if (Form1) Form1->Button1Click();
}

void TForm5::mnRincianRClick() {
    if (Label5->text().isEmpty()) {
        Dialogs::message(RekapNothingChosenMsgText(), this);
        return;
    }
    if (!Form13) return;
    Form13->Label5->setText(Label5->text());
    Form13->Label6->setText(Label6->text());
    Form13->show();
    Form13->raise();
    // The window is hidden, not closed, so FormClose does not run and the main window stays
    // disabled while Form13 shows.
    hide();
}

// ---- The opening commands ----------------------------------------------------------------------------

void OpenRekapWindow(TForm1* form1, int mode) {
    RequireDocument(form1);
    // RequireDocument and ValidateNaikTurun report a failure through ResultFlag == 1, and either
    // one stops the opening.
    if (ResultFlag == 1) return;
    if (form1) {
        form1->ValidateNaikTurun();
        if (ResultFlag == 1) return;
    }
    if (!Form5) return;
    ViewMode = uint8_t(mode);
    // Shown again so that its show handler builds the list of this mode.
    if (Form5->isVisible()) Form5->hide();
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
    // The caption is set after the show, so it replaces the title set in FormCreate.
    Form5->setWindowTitle(RekapCaption(mode));
    // The search field (with its label) after the command of each mode.
    if (mode == 1 || mode == 3 || mode == 5) {
        Form5->Text9->setVisible(mode != 5);
        Form5->Label2->setVisible(mode != 5);
    }
}
