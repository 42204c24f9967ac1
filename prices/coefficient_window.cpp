/*
 * Edits the resource lines of the analysis that Form3 has open. StringGrid3 lists the price list
 * of the current category, and StringGrid4 lists the coefficient lines of the open analysis. A
 * group box, hidden at first, lists analyses to copy lines from. The open division and analysis
 * codes are read from Form3's fields each time. The category comes from the global
 * ResourceCategory when the window is shown, and from the three group buttons after that. Saving,
 * deleting and copying go to SaveKoefLine, DeleteKoefLine and CopyKoefLines; on success, TampilS
 * refills the lines and recomputes the totals shown in the title and in Label10. Closing shows
 * Form3 again.
 */
#include "prices/coefficient_window.h"
#include "platform/application.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "estimate/confirm_actions.h"
#include "core/globals.h"
#include "ui/grid_util.h"
#include "ui/shown_figures.h"
#include "ui/numfield.h"
#include "ui/stored_text_fields.h"
#include "core/numfmt.h"
#include "core/records.h"
#include "ui/scaling.h"
#include "platform/dialogs.h"
#include "prices/coefficients.h"
#include "prices/catalogue_window.h"

// Set by Form12Instance or by the first constructor, and cleared only by that same window's
// destructor.
TForm12* Form12 = nullptr;

// Creates the editor on the first call and returns the same one afterwards.
TForm12* Form12Instance() {
    if (!Form12) Form12 = new TForm12;
    return Form12;
}

namespace {

// Column indexes. StringGrid3 and StringGrid1 use Kode, Uraian, Satuan and Harga. StringGrid4 puts
// the coefficient at 3 and its hidden RecNo at 4, so indexes 3 and 4 mean different things
// depending on the table.
constexpr int ColKode = 1, ColUraian = 2, ColSatuan = 3, ColHarga = 4;
constexpr int ColKoef = 3, ColRecNo = 4;
constexpr int kFont = 9;
constexpr int kGridFont = 10;
// Label10 has its own larger point size, which FormResize passes instead of kFont.
constexpr int kLabel10Font = 16;

constexpr Design dLKP{8, 4, 624, 21};
constexpr Design dButton12{8, 28, 100, 26}, dButton11{112, 28, 100, 26}, dButton10{216, 28, 100, 26};
constexpr Design dLabel73{330, 32, 30, 21}, dText9{362, 28, 150, 24}, dButton4{518, 28, 70, 26};
// GBox1 covers exactly the area of StringGrid3, so when it is shown and raised, the analysis list
// covers the price table. Its table and button are placed relative to the box.
constexpr Design dGrid3{0, 60, 320, 240}, dGBox1{0, 60, 320, 240};
constexpr Design dGrid1{4, 18, 312, 186}, dButton2{4, 208, 200, 28};
constexpr Design dGrid4{324, 60, 316, 170}, dLabel10{324, 234, 316, 36};
constexpr Design dLabel7{8, 306, 110, 21}, dText6{120, 304, 100, 24}, dLabel11{226, 306, 400, 21};
constexpr Design dLabel71{8, 334, 110, 21}, dText5{120, 332, 100, 24};
constexpr Design dButton9{226, 330, 90, 28}, dButton8{322, 330, 90, 28};
constexpr Design dLabel72{8, 372, 110, 21}, dTKali{120, 370, 60, 24}, dButton1{186, 368, 110, 28};
constexpr Design dCombo1{302, 370, 120, 24}, dDrPesan{428, 368, 130, 28};
constexpr Design dButton3{8, 420, 110, 30}, dButton5{124, 420, 110, 30};

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

TForm12::TForm12(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Only the first editor registers itself as Form12.
    if (!Form12) Form12 = this;
    buildControls();
    FormCreate();
}

TForm12::~TForm12() {
    if (Form12 == this) Form12 = nullptr;
}

void TForm12::buildControls() {
    resize(ScaleBaseWidth, ScaleBaseHeight);
    QFont f = font();
    f.setPointSize(kFont);
    setFont(f);

    auto label = [](QWidget* parent, const QString& text, const Design& d) {
        auto* l = new QLabel(text, parent);
        Place(l, d);
        return l;
    };
    auto edit = [](QWidget* parent, const Design& d) {
        auto* e = new QLineEdit(parent);
        Place(e, d);
        return e;
    };
    auto button = [](QWidget* parent, const QString& text, const Design& d) {
        auto* b = new QPushButton(text, parent);
        Place(b, d);
        b->setAutoDefault(false);
        return b;
    };

    // The bold top label is written by Form3's Button7Click with the open analysis code and
    // description.
    LKP = label(this, QString(), dLKP);
    QFont lf = LKP->font();
    lf.setBold(true);
    LKP->setFont(lf);
    Button12 = button(this, QStringLiteral("Tenaga Kerja"), dButton12);
    Button11 = button(this, QStringLiteral("Material"), dButton11);
    Button10 = button(this, QStringLiteral("Alat"), dButton10);
    Label73 = label(this, QStringLiteral("Cari"), dLabel73);
    Text9 = edit(this, dText9);
    Button4 = button(this, QStringLiteral("Semua"), dButton4);

    StringGrid3 = MakeGrid(this, {QString(), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Satuan"), QStringLiteral("Harga")},
                           kGridFont);
    Place(StringGrid3, dGrid3);
    // Starting widths in base pixels. FormResize later scales them against each table's base
    // width.
    StringGrid3->setColumnWidth(ColKode, 60);
    StringGrid3->setColumnWidth(ColUraian, 150);
    StringGrid3->setColumnWidth(ColSatuan, 40);
    StringGrid3->setColumnWidth(ColHarga, 66);
    // A right click on the price table opens PopupMenu1. Its three items ask the price-list hook
    // for a category.
    StringGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    mntenaga = PopupMenu1->addAction(QStringLiteral("Tambah Tenaga Kerja"));
    mnmaterial = PopupMenu1->addAction(QStringLiteral("Tambah Material"));
    mnalat = PopupMenu1->addAction(QStringLiteral("Tambah Peralatan"));

    StringGrid4 = MakeGrid(this, {QString(), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Koefisien"), QStringLiteral("RecNo")},
                           kGridFont);
    // RecNo is hidden but read by Button8Click to identify the line to delete.
    StringGrid4->setColumnHidden(ColRecNo, true);
    Place(StringGrid4, dGrid4);
    StringGrid4->setColumnWidth(ColKode, 60);
    StringGrid4->setColumnWidth(ColUraian, 170);
    StringGrid4->setColumnWidth(ColKoef, 80);

    // Label10 shows the text from ComputeAhspTotals, right-aligned on a red background.
    Label10 = label(this, QString(), dLabel10);
    Label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label10->setAutoFillBackground(true);
    QPalette rp = Label10->palette();
    rp.setColor(QPalette::Window, Qt::red);
    Label10->setPalette(rp);
    QFont bf = Label10->font();
    bf.setPointSize(kLabel10Font);
    Label10->setFont(bf);

    Label7 = label(this, QStringLiteral("Kode"), dLabel7);
    Text6 = edit(this, dText6);
    // The code field is filled only by a click in StringGrid3 or StringGrid4; eventFilter refuses
    // typing there.
    Text6->setReadOnly(true);
    Label11 = label(this, QString(), dLabel11);
    Label71 = label(this, QStringLiteral("Koefisien"), dLabel71);
    Text5 = edit(this, dText5);
    Text5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Button9 = button(this, QStringLiteral("Simpan"), dButton9);
    Button8 = button(this, QStringLiteral("Hapus"), dButton8);
    Label72 = label(this, QStringLiteral("Pengali Koefisien"), dLabel72);
    TKali = edit(this, dTKali);
    // The multiplier starts at 1.
    TKali->setText(QStringLiteral("1"));
    TKali->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Button1 = button(this, QStringLiteral("Cari Analisis"), dButton1);
    // Combo1 is a read-only line edit that a click in StringGrid1 fills. DrPesanClick copies from
    // the analysis code it holds.
    Combo1 = edit(this, dCombo1);
    Combo1->setReadOnly(true);
    DrPesan = button(this, QStringLiteral("Salin Koefisien"), dDrPesan);
    Button3 = button(this, QStringLiteral("Kalkulator"), dButton3);
    Button5 = button(this, QStringLiteral("Bantuan"), dButton5);

    GBox1 = new QGroupBox(QStringLiteral("Daftar Analisis"), this);
    Place(GBox1, dGBox1);
    StringGrid1 = MakeGrid(GBox1, {QString(), QStringLiteral("Analisis"), QStringLiteral("Keterangan")},
                           kGridFont);
    Place(StringGrid1, dGrid1);
    StringGrid1->setColumnWidth(ColKode, 90);
    StringGrid1->setColumnWidth(ColUraian, 210);
    Button2 = button(GBox1, QStringLiteral("Tutup Daftar Analisis"), dButton2);
    // The analysis list starts hidden. Button1Click and DrPesanClick show it, and Button2Click
    // hides it.
    GBox1->hide();

    // Keys: the coefficient and the multiplier take numbers only; Enter in
    // the coefficient saves the line, in the multiplier it does nothing.
    InstallNumberFilter(Text5, false, [this] { Button9Click(); });
    InstallNumberFilter(TKali, false, [] {});
    // Filters Text6 so that typed characters are refused.
    Text6->installEventFilter(this);

    connect(StringGrid3, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid3Click(); }));
    connect(StringGrid4, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid4Click(); }));
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid1Click(); }));
    for (QTableWidget* g : {StringGrid3, StringGrid4, StringGrid1}) SortOnTitle(g);
    // The menu opens at the click point, mapped from the viewport's coordinates to screen
    // coordinates.
    connect(StringGrid3, &QWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint& p) { PopupMenu1->popup(StringGrid3->viewport()->mapToGlobal(p)); }));
    connect(mntenaga, &QAction::triggered, this, Guarded([this] { mntenagaClick(); }));
    connect(mnmaterial, &QAction::triggered, this, Guarded([this] { mnmaterialClick(); }));
    connect(mnalat, &QAction::triggered, this, Guarded([this] { mnalatClick(); }));
    connect(Text9, &QLineEdit::textChanged, this, Guarded([this](const QString&) { Text9Change(); }));
    connect(Button12, &QPushButton::clicked, this, Guarded([this] { Button12Click(); }));
    connect(Button11, &QPushButton::clicked, this, Guarded([this] { Button11Click(); }));
    connect(Button10, &QPushButton::clicked, this, Guarded([this] { Button10Click(); }));
    connect(Button9, &QPushButton::clicked, this, Guarded([this] { Button9Click(); }));
    connect(Button8, &QPushButton::clicked, this, Guarded([this] { Button8Click(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(Button4, &QPushButton::clicked, this, Guarded([this] { Button4Click(); }));
    connect(DrPesan, &QPushButton::clicked, this, Guarded([this] { DrPesanClick(); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { Button3Click(); }));
    connect(Button5, &QPushButton::clicked, this, Guarded([this] { Button5Click(); }));
}

void TForm12::FormCreate() {
    // The title shows a zero total in the coefficient price format until FormShow computes the
    // real totals.
    for (QTableWidget* g : {StringGrid1, StringGrid3, StringGrid4}) AlternateRows(g);
    setWindowTitle(QStringLiteral("Total AHSP = ") + FormatFloat(KoefPriceFormat(), 0.0));
}

// ---- Show, close, resize ---------------------------------------------------------------------------

void TForm12::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events, such as a restore from minimised, do not reload the tables.
    if (event->spontaneous()) return;
    RunGuarded([this] { FormShow(); });
}

void TForm12::FormShow() {
    // Starts a new opening for figures_. The category falls back to CategoryTenaga when the global
    // does not hold a valid resource category.
    figures_.newOpening();
    category_ = IsResourceCategory(ResourceCategory) ? ResourceCategory : CategoryTenaga;
    Tampil3();
    Tampil4();
    ShowAhspTotals();
}

void TForm12::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) RunGuarded([this] { FormClose(); });
}

void TForm12::FormClose() {
    // Undoes the hide from Form3's Button7Click. SelKodeDivisi is reset from Form3's division code
    // before Tampil2, so the analysis table is rebuilt and its prices are computed again.
    if (!Form3) return;
    Form3->show();
    SelKodeDivisi = StoredText(Form3->Text1);
    Form3->Tampil2();
}

void TForm12::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm12::FormResize() {
    // The tables are given font 0 and only their bounds; their font goes through gridBaseFont and
    // layout.grids.
    auto c = [](QWidget* w, const Design& d, int font = kFont, unsigned props = SpAll) {
        return ScaledControl{w, props, d.left, d.top, d.width, d.height, font};
    };
    const unsigned bounds = SpTop | SpLeft | SpHeight | SpWidth;
    ScaleLayout layout;
    layout.gridBaseFont = kGridFont;
    layout.grids = {{StringGrid1, 30}, {StringGrid3, 30}, {StringGrid4, 30}};
    layout.controls = {
        c(StringGrid3, dGrid3, 0, bounds), c(StringGrid4, dGrid4, 0, bounds),
        c(GBox1, dGBox1), c(StringGrid1, dGrid1, 0, bounds), c(Button2, dButton2),
        c(LKP, dLKP), c(Button12, dButton12), c(Button11, dButton11), c(Button10, dButton10),
        c(Label73, dLabel73), c(Text9, dText9), c(Button4, dButton4),
        c(Label10, dLabel10, kLabel10Font),
        c(Label7, dLabel7), c(Text6, dText6), c(Label11, dLabel11),
        c(Label71, dLabel71), c(Text5, dText5), c(Button9, dButton9), c(Button8, dButton8),
        c(Label72, dLabel72), c(TKali, dTKali), c(Button1, dButton1), c(Combo1, dCombo1),
        c(DrPesan, dDrPesan), c(Button3, dButton3), c(Button5, dButton5),
    };
    // Each column width is given in base pixels over the table's base width. For example, the
    // StringGrid3 code column is 60 of 320.
    layout.columns = {
        {StringGrid3, {{ColKode, 60, 320}, {ColUraian, 150, 320}, {ColSatuan, 40, 320}, {ColHarga, 66, 320}}},
        {StringGrid4, {{ColKode, 60, 316}, {ColUraian, 170, 316}, {ColKoef, 80, 316}}},
        {StringGrid1, {{ColKode, 90, 312}, {ColUraian, 210, 312}}},
    };
    ScaleWindow(this, layout);
}

// ---- The open analysis --------------------------------------------------------------------------------

QString TForm12::openKodeDivisi() const { return Form3 ? StoredText(Form3->Text1) : QString(); }
// The open division and analysis are whatever Form3's code fields hold at the moment of the call,
// not values saved when the editor opened. Without Form3, both are empty.
QString TForm12::openKodeAnalisis() const { return Form3 ? StoredText(Form3->Text3) : QString(); }

// ---- Tables -------------------------------------------------------------------------------------------

void TForm12::fillPriceRows(const std::vector<int>& indexes) {
    // Rows are taken by index from the current category's price list. With no list for category_,
    // the table stays empty. The indexes must come from that same list, as SearchPricesByUraian
    // with category_ provides them.
    ClearRows(StringGrid3);
    const std::vector<TATM>* list = PriceListOfCategory(category_);
    if (!list) return;
    for (int i : indexes) {
        const TATM& it = (*list)[size_t(i)];
        const int r = StringGrid3->rowCount();
        StringGrid3->insertRow(r);
        StringGrid3->setItem(r, ColKode, Cell(it.Kode));
        StringGrid3->setItem(r, ColUraian, Cell(it.Uraian));
        StringGrid3->setItem(r, ColSatuan, Cell(it.Satuan));
        StringGrid3->setItem(r, ColHarga,
                             Cell(figures_(KoefPriceFormat(), it.Harga), Qt::AlignRight | Qt::AlignVCenter));
    }
}

// Stands for the unfiltered price list, as Text9Change uses it for an empty search.
void TForm12::Tampil3() { fillPriceRows(SearchPricesByUraian(category_, QString())); }

void TForm12::Tampil4() {
    ClearRows(StringGrid4);
    // Lists the lines of the current category for the analysis in Form3's code field. The
    // coefficient is shown plain, and each line's RecNo is kept in the hidden column.
    for (const TKoefRow& row : KoefRowsOfAnalysis(category_, openKodeAnalisis())) {
        const int r = StringGrid4->rowCount();
        StringGrid4->insertRow(r);
        StringGrid4->setItem(r, ColKode, Cell(row.Kode));
        StringGrid4->setItem(r, ColUraian, Cell(row.Uraian));
        StringGrid4->setItem(r, ColKoef, Cell(figures_.plain(row.Koefisien), Qt::AlignRight | Qt::AlignVCenter));
        StringGrid4->setItem(r, ColRecNo, Cell(QString::number(row.RecNo)));
    }
}

void TForm12::fillAnalisisRows(const std::vector<int>& indexes) {
    ClearRows(StringGrid1);
    for (int i : indexes) {
        const TATM& a = AnalisisList[size_t(i)];
        const int r = StringGrid1->rowCount();
        StringGrid1->insertRow(r);
        StringGrid1->setItem(r, ColKode, Cell(a.KodeAnalisis));
        StringGrid1->setItem(r, ColUraian, Cell(a.Uraian));
    }
}

// Lists every analysis in AnalisisList order. An empty list still leaves one blank row.
void TForm12::Tampil1() {
    std::vector<int> all;
    for (size_t i = 0; i < AnalisisList.size(); ++i) all.push_back(int(i));
    fillAnalisisRows(all);
    if (StringGrid1->rowCount() == 0) StringGrid1->setRowCount(1);  // one empty row
}

// Both the title and Label10 come from one ComputeAhspTotals call. The total and subtotal are
// noted to figures_ before sayOnce.
void TForm12::ShowAhspTotals() {
    const TAhspTotals t = ComputeAhspTotals(category_, openKodeAnalisis());
    setWindowTitle(t.Caption);
    Label10->setText(t.Label10);
    figures_.note(t.Total);
    figures_.note(t.Subtotal);
    figures_.sayOnce(this);
}

// Runs after each successful save, delete or copy. It refills the lines and clears the picked
// code, coefficient and name. It also refreshes Form3's global codes through cepat1 and recomputes
// the totals.
void TForm12::TampilS() {
    Tampil4();
    Text6->clear();
    Text5->clear();
    Label11->clear();
    if (Form3) Form3->cepat1();
    ShowAhspTotals();
}

// Switches the category. The global ResourceCategory is kept in step, so a later FormShow opens on
// the same category. The picked code is cleared because it belonged to the old category's list.
void TForm12::ShowGroup(int category) {
    Text6->clear();
    Label7->setText(GroupLabelText(category));
    ResourceCategory = uint8_t(category);
    category_ = category;
    Tampil3();
    Tampil4();
    ShowAhspTotals();
}

// ---- Events -----------------------------------------------------------------------------------------------

void TForm12::pickResourceRow(QTableWidget* grid) {
    // Serves both resource tables, since each keeps its code and description in columns 1 and 2.
    // The focus then moves to the coefficient field.
    const int row = grid->currentRow();
    if (row < 0) return;
    ShowStoredText(Text6, CellText(grid, row, ColKode));
    Label11->setText(CellText(grid, row, ColUraian));
    Text5->setFocus(Qt::OtherFocusReason);
}

void TForm12::StringGrid3Click() { pickResourceRow(StringGrid3); }
void TForm12::StringGrid4Click() { pickResourceRow(StringGrid4); }

// Puts the chosen analysis code into Combo1 and moves the focus to the copy button.
void TForm12::StringGrid1Click() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    ShowStoredText(Combo1, CellText(StringGrid1, row, ColKode));
    DrPesan->setFocus(Qt::OtherFocusReason);
}

void TForm12::Button12Click() { ShowGroup(CategoryTenaga); }
void TForm12::Button11Click() { ShowGroup(CategoryMaterial); }
void TForm12::Button10Click() { ShowGroup(CategoryAlat); }

void TForm12::Button9Click() {
    const TKoefSaveResult r = SaveKoefLine(category_, openKodeDivisi(), openKodeAnalisis(), StoredText(Text6),
                                           Text5->text(), this);
    // Every check failure except NoResource moves the focus back to the coefficient; NoResource
    // leaves the focus where it is.
    switch (r.status) {
    case KoefSave::Saved: TampilS(); break;
    case KoefSave::EmptyKoef:
    case KoefSave::NotNumber:
    case KoefSave::TooLarge: Text5->setFocus(); break;
    case KoefSave::NoResource: break;
    }
}

void TForm12::Button8Click() {
    // The current row's code and hidden RecNo go to DeleteKoefLine, together with the picked code
    // in Text6 and the row count. Only a Deleted result refreshes the window.
    const int row = StringGrid4->currentRow();
    const QString rowKode = CellText(StringGrid4, row, ColKode);
    const QString rowRecNo = CellText(StringGrid4, row, ColRecNo);
    if (DeleteKoefLine(category_, StoredText(Text6), StringGrid4->rowCount(), rowKode, rowRecNo, this) ==
        KoefDelete::Deleted)
        TampilS();
}

void TForm12::Button1Click() {
    // A multiplier that fails CheckMultiplier is cleared, and the analysis list stays closed.
    if (!CheckMultiplier(TKali->text(), this)) {
        TKali->clear();
        return;
    }
    Tampil1();
    GBox1->show();
    GBox1->raise();
}

// Hiding the list also blanks every cell and Combo1, so no earlier source stays picked.
void TForm12::Button2Click() {
    GBox1->hide();
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        for (int c = 0; c < StringGrid1->columnCount(); ++c)
            if (QTableWidgetItem* item = StringGrid1->item(r, c)) item->setText(QString());
    Combo1->clear();
}

// The search box filters whichever list is on view: the analysis list while GBox1 is visible,
// otherwise the price table. Empty text brings back that full list.
void TForm12::Text9Change() {
    const QString text = Text9->text();
    if (GBox1->isVisible()) {
        if (text.isEmpty())
            Tampil1();
        else
            fillAnalisisRows(SearchAnalisisByUraian(text));
        return;
    }
    if (text.isEmpty())
        Tampil3();
    else
        fillPriceRows(SearchPricesByUraian(category_, text));
}

// Shows the full list of whichever table is on view, as an empty search would. Text9 keeps its
// text.
void TForm12::Button4Click() {
    if (GBox1->isVisible())
        Tampil1();
    else
        Tampil3();
}

// TampilS is passed as the refresh to run after a copy. A bad multiplier is cleared. A missing
// source opens the analysis list so that one can be picked. A number error focuses the multiplier.
void TForm12::DrPesanClick() {
    const TKoefCopyResult r = CopyKoefLines(category_, openKodeDivisi(), openKodeAnalisis(), StoredText(Combo1),
                                            TKali->text(), this, [this] { TampilS(); });
    switch (r.status) {
    case KoefCopy::BadMultiplier: TKali->clear(); break;
    case KoefCopy::NoSource:
        Tampil1();
        GBox1->show();
        GBox1->raise();
        break;
    case KoefCopy::NotNumber:
    case KoefCopy::TooLarge: TKali->setFocus(); break;
    default: break;
    }
}

void TForm12::Button3Click() {
    if (auto& f = CatalogueHooks().ShowCalculator) f();
}

void TForm12::Button5Click() {
    if (auto& f = CatalogueHooks().ShowHelp) f(5);
}

// Each menu item passes its price mode to the price-list hook. With the default hook, nothing
// happens when Form2 does not exist.
void TForm12::mntenagaClick() {
    if (auto& f = CatalogueHooks().ShowPriceList) f(PriceModeTenaga);
}
void TForm12::mnmaterialClick() {
    if (auto& f = CatalogueHooks().ShowPriceList) f(PriceModeMaterial);
}
void TForm12::mnalatClick() {
    if (auto& f = CatalogueHooks().ShowPriceList) f(PriceModeAlat);
}

bool TForm12::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        // Any key that produces text is consumed after the message. Keys without text, such as
        // arrows or Tab, pass on.
        if (watched == Text6 && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (!key->text().isEmpty()) {
                Dialogs::message(PickFromTableMsgText(), this);
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}
