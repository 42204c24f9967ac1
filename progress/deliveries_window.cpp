/*
 * A window that lists each material's need and what remains of it, the delivery dates, and the
 * deliveries themselves, all filled from the global lists RekapList, TanggalKirimList and
 * PengirimanList. Choosing a material fills its code, name and maximum. Clicking a date narrows
 * the deliveries table to that day, and double-clicking a date puts it in the date field. A save
 * checks the fields in a fixed order, appends one record, reloads the lists and redraws the
 * tables; "Hapus" or Backspace deletes a delivery by its record number. Showing the window hides
 * the progress window, and closing it shows that window again.
 */
#include "progress/deliveries_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <cmath>

#include "core/globals.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "documents/paper/collectors.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "progress/daily.h"
#include "progress/date_field.h"
#include "progress/progress_window.h"
#include "progress/records.h"
#include "tools/tools_windows.h"
#include "ui/grid_util.h"
#include "ui/numfield.h"
#include "ui/window_keys.h"

// The one window that ShowDeliveriesWindow creates and reuses; the destructor sets it back to
// null.
TForm25* Form25 = nullptr;

namespace {

namespace g1 { constexpr int No = 1, Kode = 2, Uraian = 3, Volume = 4, Satuan = 5, Title = 6, Kurang = 7; }
namespace g3 { constexpr int No = 1, Tanggal1 = 2, Tanggal2 = 3, Title = 4; }
namespace g4 { constexpr int No = 1, Kode = 2, Uraian = 3, Volume = 4, Vol1 = 5, Tam4urut = 6, Tanggal = 7, Urut = 8; }

// The font size passed with every control to DesignOf when the layout for scaling is recorded.
constexpr int kFont = 9;

// The need of a material (its total quantity over the bill), or nothing
// when the bill does not use it.
std::optional<double> NeedOf(const QString& kode) {
    // The first material with a matching code wins, and its Koefisien is taken as the need.
    for (const TATM& m : RekapList)
        if (m.Kode == kode) return m.Koefisien;
    return std::nullopt;
}

// What may still be delivered of a material: its need less what was
// delivered, at the precision the quantities are typed in (0 when the bill
// does not use it).
double MaterialRemaining(const QString& kode) {
    const std::optional<double> need = NeedOf(kode);
    return need ? RemainingVolume(*need, DeliveredOf(kode)) : 0.0;
}

// Adds one row at the end and fills only the listed columns; the other cells are left unset.
void AppendRow(QTableWidget* g, const std::vector<std::pair<int, QString>>& cells) {
    const int row = g->rowCount();
    g->insertRow(row);
    for (const auto& [col, text] : cells) SetCellText(g, row, col, text);
}


// The progress lists read again, through the progress window's loader.
void ReloadProgress() {
    // When the progress window exists, its own loader reads the lists; otherwise the records are
    // loaded directly. Either way, PengirimanList and TanggalKirimList are read again.
    if (Form24)
        Form24->Bukaprog();
    else
        LoadProgressRecords();
}

}  // namespace

QString DeliveryAmountFormat() { return QStringLiteral("###,##0.00##"); }
QString VolumeEmptyText() { return QStringLiteral("volume masih kosong"); }
QString DeliveryExceededText() {
    return QStringLiteral("Volume material yang dikirim sudah melebihi dari nilai maksimumnya. "
                          "Silahkan hapus kelebihan pengiriman material.");
}
QString AlreadyDeliveredText() { return QStringLiteral("Material sudah dikirim pada tanggal tersebut...."); }

TForm25::TForm25() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    buildControls();
    // Enter presses the focused button; Esc closes the window (the progress window comes back).
    InstallWindowKeys(this, Button1, [this] { close(); });
    // Runs after buildControls because it styles the three grids built there.
    FormCreate();
}

TForm25::~TForm25() {
    // Clearing the global lets the next ShowDeliveriesWindow build a new window instead of using a
    // deleted one.
    if (Form25 == this) Form25 = nullptr;
}

void TForm25::buildControls() {
    // The positions given below are in this base size; FormResize later scales them through
    // layout_.
    resize(ScaleBaseWidth, ScaleBaseHeight);
    auto label = [this](const QString& text, const Design& d) {
        auto* l = new QLabel(text, this);
        Place(l, d);
        return l;
    };
    auto edit = [this](const Design& d, bool readOnly) {
        auto* e = new QLineEdit(this);
        Place(e, d);
        e->setReadOnly(readOnly);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    label(QStringLiteral("Tgl Pengiriman"), {8, 6, 120, 24});
    DateEdit1 = new TDateField(this);
    Place(DateEdit1, {130, 6, 120, 24});
    label(QStringLiteral("Kode Material"), {8, 34, 120, 22});
    Label1 = label(QString(), {130, 34, 210, 22});
    Label2 = label(QString(), {8, 58, 332, 34});
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label(QStringLiteral("Volume Dikirim"), {8, 96, 120, 24});
    Edit3 = edit({130, 96, 110, 24}, false);
    label(QStringLiteral("Volume Max"), {8, 124, 120, 24});
    Edit4 = edit({130, 124, 110, 24}, true);
    Button1 = new QPushButton(QStringLiteral("Simpan pengiriman material"), this);
    Place(Button1, {250, 96, 200, 52});
    label(QStringLiteral("Periode"), {350, 6, 60, 22});
    Label3 = label(QString(), {410, 6, 226, 22});
    Button2 = new QPushButton(QStringLiteral("Bantuan"), this);
    Place(Button2, {540, 124, 92, 26});
    // Neither button becomes the default just by taking focus, so Enter is left to the keys
    // installed by InstallWindowKeys.
    for (QPushButton* b : {Button1, Button2}) b->setAutoDefault(false);

    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("No"), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Volume"), QStringLiteral("Satuan"), QStringLiteral("Title"),
                                  QStringLiteral("Kurang")});
    StringGrid3 = MakeGrid(this, {QString(), QStringLiteral("No"), QStringLiteral("Tanggal1"),
                                  QStringLiteral("Tanggal2"), QStringLiteral("Title")});
    StringGrid4 = MakeGrid(this, {QString(), QStringLiteral("No"), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Volume"), QStringLiteral("vol1"), QStringLiteral("tam4urut"),
                                  QStringLiteral("Tanggal"), QStringLiteral("urut")});
    Place(StringGrid1, {0, 154, 640, 146});
    Place(StringGrid3, {0, 304, 240, 176});
    Place(StringGrid4, {244, 304, 396, 176});
    // The hidden Title columns hold raw numbers: the unformatted need in StringGrid1, and in
    // StringGrid3 the day number that the click handlers read.
    StringGrid1->setColumnHidden(g1::Title, true);
    StringGrid3->setColumnHidden(g3::Title, true);
    // vol1 keeps the unformatted volume, and urut keeps the record number that MenuItem1Click
    // deletes by.
    for (int c : {g4::Vol1, g4::Tam4urut, g4::Urut}) StringGrid4->setColumnHidden(c, true);
    StringGrid4->setToolTip(QStringLiteral("untuk menghapus data: klik mouse kanan kemudian tekan [Backspace]"));

    PopupMenu1 = new QMenu(this);
    MenuItem1 = PopupMenu1->addAction(QStringLiteral("Hapus"));
    StringGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid4, &QWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint& p) { PopupMenu1->popup(StringGrid4->viewport()->mapToGlobal(p)); }));
    connect(MenuItem1, &QAction::triggered, this, Guarded([this] { MenuItem1Click(); }));
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid1Click(); }));
    // The material moved to with the arrow keys, or Enter on it, is chosen
    // as a click chooses it (the table taking the focus chooses nothing:
    // its first cell becomes current without being selected).
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, Guarded([this](int row, int col, int, int) {
        // A row of -1 comes when the table loses its current cell. Moving onto the material
        // already chosen does nothing, so Edit4 and remaining_ are not recomputed.
        if (row < 0 || CellText(StringGrid1, row, g1::Kode) == Label1->text()) return;
        if (StringGrid1->selectionModel()->isSelected(StringGrid1->model()->index(row, col))) StringGrid1Click();
    }));
    connect(StringGrid1, &QAbstractItemView::activated, this, Guarded([this] { StringGrid1Click(); }));
    connect(StringGrid3, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid3Click(); }));
    connect(StringGrid3, &QTableWidget::cellDoubleClicked, this, Guarded([this] { StringGrid3DblClick(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    // A quantity of any sign: a correction of an earlier delivery is a
    // negative one, typed or pasted.
    InstallNumberFilter(Edit3, true, [this] { RunGuarded([this] { Button1Click(); }); });
    // The filter lets a click on the maximum copy it into the volume field, and Backspace in the
    // deliveries table delete the current row.
    Edit4->installEventFilter(this);
    StringGrid4->installEventFilter(this);

    // Each child widget except the popup menu is recorded for scaling. A control created after
    // this loop would not be rescaled, so every control must be built above it.
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == PopupMenu1) continue;
        layout_.controls.push_back(DesignOf(w, SpAll, kFont));
    }
    layout_.grids = {{StringGrid1, 30}, {StringGrid3, 30}, {StringGrid4, 30}};
    // Hidden columns get no share. The shares of each grid add up to less than one: 0.96, 0.90 and
    // 0.92.
    layout_.columns = {
        {StringGrid1, {{g1::No, 0.06}, {g1::Kode, 0.12}, {g1::Uraian, 0.38}, {g1::Volume, 0.15}, {g1::Satuan, 0.1},
                       {g1::Kurang, 0.15}}},
        {StringGrid3, {{g3::No, 0.14}, {g3::Tanggal1, 0.38}, {g3::Tanggal2, 0.38}}},
        {StringGrid4, {{g4::No, 0.08}, {g4::Kode, 0.14}, {g4::Uraian, 0.34}, {g4::Volume, 0.16}, {g4::Tanggal, 0.2}}},
    };
}

void TForm25::FormCreate() {
    for (QTableWidget* g : {StringGrid1, StringGrid3, StringGrid4}) {
        AlternateRows(g);
        SortOnTitle(g);
    }
    PaintWindow(this);
    setWindowTitle(AppTitle);
}

// ---- Show, close, resize -----------------------------------------------------------------------------

void TForm25::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show, such as restoring the window from being minimised, does not run FormShow
    // again, so the lists are not rebuilt and the date warnings are not repeated.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm25::FormShow() {
    figures_.newOpening();
    // The material recap is rebuilt first because Tampil1 and MaterialRemaining read RekapList.
    BuildRekapMaterial();
    Tampil1();
    Tampil3();
    Tampil4();
    figures_.sayOnce(this);
    // FormClose shows the progress window again.
    if (Form24) Form24->hide();
    // Without stored main data, or without its SPMK date, there is no period
    // to hold the dates against.
    if (!DataUtamaStored || !IsUsableStoredDate(SpmkDate)) return;
    // For example, with SpmkDate at day 45000 and RealisasiHari at 10, the last day is 45009, so a
    // delivery on day 45010 is late and one on day 44999 is early.
    const double last = SpmkDate + RealisasiHari - 1;
    bool early = false, late = false;
    // HargaSatuan holds a delivery's day number here. Each warning is shown at most once per
    // opening, however many dates break the period.
    for (const TVorb& t : TanggalKirimList) {
        if (t.HargaSatuan < SpmkDate) early = true;
        if (t.HargaSatuan > last) late = true;
    }
    if (early) Dialogs::message(DeliveryBeforeSpmkText(), this);
    if (late) Dialogs::message(DeliveryAfterEndText(), this);
}

void TForm25::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    RunGuarded([this] { FormClose(); });
}

void TForm25::FormClose() {
    if (Form24) Form24->show();
}

void TForm25::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunGuarded([this] { FormResize(); });
}

void TForm25::FormResize() { ScaleWindow(this, layout_); }

// ---- The lists ------------------------------------------------------------------------------------------------

void TForm25::Tampil1() {
    ClearRows(StringGrid1);
    int n = 0;
    for (const TATM& m : RekapList)
        AppendRow(StringGrid1, {{g1::No, QString::number(++n)},
                                {g1::Kode, m.Kode},
                                {g1::Uraian, m.Uraian},
                                {g1::Volume, figures_(DeliveryAmountFormat(), m.Koefisien)},
                                {g1::Satuan, m.Satuan},
                                {g1::Title, FloatToText(m.Koefisien)},
                                {g1::Kurang, figures_(DeliveryAmountFormat(), MaterialRemaining(m.Kode))}});
}

void TForm25::Tampil3() {
    ClearRows(StringGrid3);
    int n = 0;
    // The Title column keeps the whole day number, or NoDateDays when the stored day is unusable,
    // so that StringGrid3Click and StringGrid3DblClick always find a number to parse.
    for (const TVorb& t : TanggalKirimList)
        AppendRow(StringGrid3, {{g3::No, QString::number(++n)},
                                {g3::Tanggal1, ShortDateText(t.HargaSatuan)},
                                {g3::Tanggal2, MonthFirstDateText(t.HargaSatuan)},
                                {g3::Title, QString::number(qint64(
                                                std::trunc(IsUsableStoredDate(t.HargaSatuan) ? t.HargaSatuan : NoDateDays)))}});
}

// The row number is passed in, so that Tampil4 and Tam4msql each number their own rows from 1.
void TForm25::FillPengirimanRow(const TVorb& p, int number) {
    AppendRow(StringGrid4, {{g4::No, QString::number(number)},
                            {g4::Kode, p.KodeAnalisis},
                            {g4::Uraian, p.Uraian},
                            {g4::Volume, figures_(QStringLiteral("###,##0.####"), p.Volume)},
                            {g4::Vol1, FloatToText(p.Volume)},
                            {g4::Tam4urut, QStringLiteral("0")},
                            {g4::Tanggal, ShortDateText(p.HargaSatuan)},
                            {g4::Urut, QString::number(p.RecNo)}});
}

void TForm25::Tampil4() {
    ClearRows(StringGrid4);
    int n = 0;
    for (const TVorb& p : PengirimanList) FillPengirimanRow(p, ++n);
}

void TForm25::Tam4msql() {
    ClearRows(StringGrid4);
    // An unparseable ChosenDay shows no rows. Otherwise, a delivery is shown only when its stored
    // day equals the parsed day exactly.
    const std::optional<double> day = ParseNumber(ChosenDay);
    int n = 0;
    for (const TVorb& p : PengirimanList)
        if (day && p.HargaSatuan == *day) FillPengirimanRow(p, ++n);
}

// After a save, only the chosen material's row is recomputed, rather than rebuilding the whole
// table through Tampil1.
void TForm25::RefreshMaterialKurang() {
    const QString kode = Label1->text();
    for (int row = 0; row < StringGrid1->rowCount(); ++row)
        if (CellText(StringGrid1, row, g1::Kode) == kode)
            SetCellText(StringGrid1, row, g1::Kurang, figures_(DeliveryAmountFormat(), MaterialRemaining(kode)));
}

// Clears the chosen material and both volumes; the date field is kept.
void TForm25::Bersih() {
    Label1->clear();
    Label2->clear();
    Edit3->clear();
    Edit4->clear();
}

// ---- Clicks -------------------------------------------------------------------------------------------------------

void TForm25::StringGrid1Click() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    Label1->setText(CellText(StringGrid1, row, g1::Kode));
    Label2->setText(CellText(StringGrid1, row, g1::Uraian));
    // remaining_ holds the figure as computed, and Edit4 shows it through figures_.plain.
    // Button1Click falls back on remaining_ when the text of Edit4 cannot be read back.
    remaining_ = MaterialRemaining(Label1->text());
    Edit4->setText(figures_.plain(remaining_));
}

void TForm25::StringGrid3Click() {
    const int row = StringGrid3->currentRow();
    if (row < 0) return;
    ChosenDay = CellText(StringGrid3, row, g3::Title);
    Tam4msql();
}

void TForm25::StringGrid3DblClick() {
    const int row = StringGrid3->currentRow();
    if (row < 0) return;
    if (const std::optional<double> d = ParseNumber(CellText(StringGrid3, row, g3::Title))) DateEdit1->setDays(*d);
}

// Clicking the maximum copies it into the volume field, so the whole remaining quantity can be
// delivered in one step.
void TForm25::Edit4Click() { Edit3->setText(Edit4->text()); }

void TForm25::Button2Click() { ShowHelpTopic(3); }

// ---- Saving and deleting ----------------------------------------------------------------------------------------------

void TForm25::Button1Click() {
    // The checks run in order: date empty, date invalid, no material, no volume, not a number,
    // over the maximum, maximum already negative, too large, and already delivered that day. The
    // first failure shows its message and stops the save. Focus goes back to the field at fault,
    // except when no material is chosen or the delivery is a duplicate.
    if (DateEdit1->isEmpty()) {
        Dialogs::message(QStringLiteral("Tanggal masih kosong"), this);
        DateEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!DateEdit1->hasDate()) {
        Dialogs::message(DateInvalidText(), this);
        DateEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Label1->text().isEmpty()) {
        Dialogs::message(QStringLiteral("Kode Analisis masih Kosong"), this);
        return;
    }
    if (Edit3->text().isEmpty()) {
        Dialogs::message(VolumeEmptyText(), this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // What remains as computed: a figure too wide shows "?????", and a
    // quantity "?????" is that figure, copied from it.
    const std::optional<double> max = FieldFigure(Edit4->text(), remaining_);
    const std::optional<double> v =
        IsHiddenFigureText(Edit4->text()) ? FieldFigure(Edit3->text(), remaining_) : ParseNumber(Edit3->text());
    if (!v || !max) {
        ShowNotNumberMsg(this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both at the precision the remaining quantity is shown at: 0.04 is what
    // remains of 17.04 after 17, not 0.0399999999999991.
    if (RoundQuantity(*v) > RoundQuantity(*max)) {
        Dialogs::message(QStringLiteral("Maximum volume yang dikerjakan ") + Edit4->text(), this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A negative maximum means the deliveries already exceed the need. With a maximum of -2, a
    // volume of -3 passes the check above, but the save stops here.
    if (*max < 0.0) {
        Dialogs::message(DeliveryExceededText(), this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A quantity of any sign within the maximum is stored: a negative
    // delivery records a correction of an earlier one.
    // The bound of a typed volume, either sign: 15 significant digits that
    // read back as typed.
    if (std::fabs(*v) > MaxProgressVolume) {
        Dialogs::message(VolumeTooLargeText(), this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    const double date = DateEdit1->days();
    // One record per material per day: the same code on the same day number is refused, and
    // nothing is added.
    for (const TVorb& p : PengirimanList) {
        if (p.KodeAnalisis == Label1->text() && p.HargaSatuan == date) {
            Dialogs::message(AlreadyDeliveredText(), this);
            return;
        }
    }
    TPengirimanEntry e;
    e.Tanggal = date;
    e.Kode = Label1->text();
    e.Uraian = Label2->text();
    e.Volume = *v;
    AppendPengiriman(e);
    // The lists are reloaded before the tables are redrawn, so that PengirimanList and
    // TanggalKirimList already hold the new record when Tampil3, Tampil4 and RefreshMaterialKurang
    // read them.
    ReloadProgress();
    RefreshMaterialKurang();
    Tampil3();
    Tampil4();
    Bersih();
}

void TForm25::MenuItem1Click() {
    const int row = StringGrid4->currentRow();
    if (row < 0) return;
    // The record number comes from the hidden urut column; a row without a parseable number
    // deletes nothing.
    const std::optional<int> pos = ParseInteger(CellText(StringGrid4, row, g4::Urut));
    if (!pos) return;
    FreePengiriman(*pos);
    ReloadProgress();
    // The whole material table is rebuilt, because the deleted row's material is read from the row
    // and not from Label1.
    Tampil1();
    Tampil3();
    Tampil4();
    Bersih();
}

bool TForm25::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit4 && event->type() == QEvent::MouseButtonPress) {
        RunGuarded([this] { Edit4Click(); });
        // Returning false lets Edit4 still receive the press after the copy.
        return false;
    }
    if (watched == StringGrid4 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        RunGuarded([this] { MenuItem1Click(); });
        // Returning true consumes Backspace, so the table itself never sees it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShowDeliveriesWindow() {
    if (!Form25) Form25 = new TForm25;
    // The window is centred only when it is not already open, so an open window keeps its place.
    if (!Form25->isVisible()) CentreOnScreen(Form25);
    Form25->show();
    Form25->raise();
    Form25->activateWindow();
}
