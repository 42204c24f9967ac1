/*
 * Runs the progress window. It lists the bill divisions, the items of the chosen division with the
 * volume still unrealised, the dates that have entries and the entries themselves, and it records
 * a realised volume for an item on a date. When shown, it reloads the stored progress records
 * (Bukaprog), which also fills or resets the main-data window, redraws the four lists and then,
 * queued, asks for the realised duration if it is empty. Clicks flow from list to list: a division
 * fills the item list, an item loads its label, maximum and hidden position, and Simpan validates
 * and appends an entry before everything reloads. Deletion goes through a confirm action that
 * frees the entry kept in pendingRealisasiPos. Selections live in shared globals such as
 * SelDivisiKode, ChosenDate and the Sel* fields.
 */
#include "progress/progress_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <cmath>

#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "core/sorts.h"
#include "documents/paper/line_width_window.h"
#include "documents/paper/print_options_window.h"
#include "documents/paper/project_check.h"
#include "estimate/confirm_actions.h"
#include "estimate/confirm_window.h"
#include "estimate/main_window.h"
#include "estimate/schedule_check.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "progress/daily.h"
#include "progress/date_field.h"
#include "progress/deliveries_window.h"
#include "progress/main_data_window.h"
#include "progress/records.h"
#include "tools/tools_windows.h"
#include "ui/grid_util.h"
#include "ui/menu_entries.h"
#include "ui/numfield.h"
#include "ui/window_keys.h"
#include "ui/scaling.h"
#include "platform/shown_text.h"

// The single progress window, created by mnProgrssClick and set back to null by its destructor.
TForm24* Form24 = nullptr;

namespace {

// Columns (column 0 is the hidden fixed column).
namespace g1 { constexpr int No = 1, Divisi = 2, Uraian = 3; }
namespace g2 { constexpr int No = 1, Analisis = 2, Uraian = 3, Volume = 4, Vol2 = 5, Urut = 6, Kurang = 7; }
namespace g3 { constexpr int No = 1, Tanggal1 = 2, Tanggal2 = 3, Title = 4; }
namespace g4 { constexpr int No = 1, Analisis = 2, Uraian = 3, Volume = 4, Vol = 5, Title = 6, Tanggal = 7; }

// The window's design: 640 x 476, controls placed in its client area.
constexpr int kDesignWidth = 640, kDesignHeight = 476;
constexpr int kFont = 9;
// Design rectangles in the 640 x 476 client design; buildControls records the placed controls for
// the resize rule.
constexpr Design dLDate{8, 6, 130, 24}, dDate{140, 6, 120, 24};
constexpr Design dLKode{8, 34, 130, 22}, dLabel1{140, 34, 200, 22};
constexpr Design dLabel2{8, 58, 332, 34};
constexpr Design dLVol{8, 96, 130, 24}, dEdit3{140, 96, 100, 24};
constexpr Design dLMax{8, 124, 130, 24}, dEdit4{140, 124, 100, 24};
constexpr Design dButton1{250, 96, 90, 52};
constexpr Design dLPersen{350, 6, 150, 24}, dEdit5{500, 6, 90, 24}, dLPct{594, 6, 30, 24};
constexpr Design dLPeriode{350, 34, 60, 22}, dLabel3{410, 34, 226, 22};
constexpr Design dButton2{350, 124, 282, 26};
constexpr Design dGrid1{0, 154, 240, 146}, dGrid2{244, 154, 396, 146};
constexpr Design dGrid3{0, 304, 240, 148}, dGrid4{244, 304, 396, 148};
// The letterhead panel, in pixels.
constexpr int kLetterheadWidth = 600, kLetterheadHeight = 130;

// The entry that "Ya" of action 24 frees, kept when the question is asked.
int32_t pendingRealisasiPos = -1;

// Entry volumes show up to four decimals and the percentage up to two, with thousands grouped.
QString EntryPercentFormat() { return QStringLiteral("###,##0.##"); }
QString EntryVolumeFormat() { return QStringLiteral("###,##0.####"); }

// Adds a row at the end and fills only the listed columns; unlisted ones, the hidden column 0
// included, stay empty.
void AppendRow(QTableWidget* g, const std::vector<std::pair<int, QString>>& cells) {
    const int row = g->rowCount();
    g->insertRow(row);
    for (const auto& [col, text] : cells) SetCellText(g, row, col, text);
}

}  // namespace

QString ProgressVolumeFormat() { return QStringLiteral("###,##0.####"); }
QString SelectEntryFirstText() {
    return QStringLiteral("Belum ada data yang dipilih. Klik kiri dulu data yang akan dihapus pada tabel realisasi.");
}

// ---- Construction ------------------------------------------------------------------------------

TForm24::TForm24() : QMainWindow(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    // Controls come before menus and keys, since InstallWindowKeys needs Button1. The confirm
    // action is registered per window and unregistered by its destructor.
    buildControls();
    buildMenus();
    // Enter presses the focused button; Esc closes the window (the main window comes back).
    InstallWindowKeys(this, Button1, [this] { close(); });
    FormCreate();
    QPointer<TForm24> self(this);
    // The "Ya" handler sets RecIndex and RecIndex2 and frees the pending entry even if the window
    // is gone; with the window alive, it re-enables it and reloads the records and lists. The
    // other handler only re-enables the window. The QPointer keeps both from touching a deleted
    // window.
    RegisterConfirmAction(
        ConfirmDeleteRealisasi,
        [self]() {
            RecIndex = RecIndex2 = pendingRealisasiPos;
            FreeRealisasi(pendingRealisasiPos);
            if (!self) return;
            self->setEnabled(true);
            self->Bukaprog();
            self->Tampil2K();
            self->Tampil3();
            self->Tampil4();
        },
        [self]() {
            if (self) self->setEnabled(true);
        });
}

TForm24::~TForm24() {
    if (Form24 == this) {
        Form24 = nullptr;
        // Only the registered instance clears the global and the confirm action.
        UnregisterConfirmAction(ConfirmDeleteRealisasi);
    }
}

void TForm24::buildControls() {
    resize(kDesignWidth, kDesignHeight);
    // Controls live on a central client widget, so the resize loop walks only the client's
    // children and the menu bar stays out of it.
    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto label = [client](const QString& text, const Design& d) {
        auto* l = new QLabel(text, client);
        Place(l, d);
        return l;
    };
    // All three edits are right-aligned. Edit4 (the maximum) and Edit5 (the percentage) are
    // read-only, so only Edit3 takes typed volumes.
    auto edit = [client](const Design& d, bool readOnly) {
        auto* e = new QLineEdit(client);
        Place(e, d);
        e->setReadOnly(readOnly);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };

    label(QStringLiteral("Tanggal Dikerjakan"), dLDate);
    DateEdit1 = new TDateField(client);
    Place(DateEdit1, dDate);
    label(QStringLiteral("Kode Analisis"), dLKode);
    Label1 = label(QString(), dLabel1);
    Label2 = label(QString(), dLabel2);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hidden, it keeps the chosen item's position (its urut cell) for Button1Click and
    // RefreshKurangCell, and it is left out of the resize rule.
    Label5 = label(QString(), {0, 0, 10, 10});
    Label5->hide();
    label(QStringLiteral("Volume Dikerjakan"), dLVol);
    Edit3 = edit(dEdit3, false);
    label(QStringLiteral("Volume Max"), dLMax);
    Edit4 = edit(dEdit4, true);
    Button1 = new QPushButton(QStringLiteral("Simpan"), client);
    Place(Button1, dButton1);
    label(QStringLiteral("Prosentase Terlaksana"), dLPersen);
    Edit5 = edit(dEdit5, true);
    label(QStringLiteral("%"), dLPct);
    label(QStringLiteral("Periode"), dLPeriode);
    Label3 = label(QString(), dLabel3);
    Button2 = new QPushButton(QStringLiteral("Tampilkan Tabel 4  Semua"), client);
    Place(Button2, dButton2);
    for (QPushButton* b : {Button1, Button2}) b->setAutoDefault(false);

    StringGrid1 = MakeGrid(client, {QString(), QStringLiteral("No"), QStringLiteral("Divisi"), QStringLiteral("Uraian")});
    StringGrid2 = MakeGrid(client, {QString(), QStringLiteral("No"), QStringLiteral("Analisis"), QStringLiteral("Uraian"),
                                    QStringLiteral("Volume"), QStringLiteral("vol2"), QStringLiteral("urut"),
                                    QStringLiteral("Kurang")});
    StringGrid3 = MakeGrid(client, {QString(), QStringLiteral("No"), QStringLiteral("Tanggal 1"),
                                    QStringLiteral("Tanggal 2"), QStringLiteral("Title")});
    StringGrid4 = MakeGrid(client, {QString(), QStringLiteral("No"), QStringLiteral("Analisis"), QStringLiteral("Uraian"),
                                    QStringLiteral("Volume"), QStringLiteral("vol"), QStringLiteral("Title"),
                                    QStringLiteral("Tanggal")});
    Place(StringGrid1, dGrid1);
    Place(StringGrid2, dGrid2);
    Place(StringGrid3, dGrid3);
    Place(StringGrid4, dGrid4);
    // The hidden columns carry raw values for the code: Vol2 the unformatted item volume, Urut the
    // item's RecNo, StringGrid3's Title the date in days, StringGrid4's Vol the raw volume and
    // Title the entry's RecNo.
    StringGrid2->setColumnHidden(g2::Vol2, true);
    StringGrid2->setColumnHidden(g2::Urut, true);
    StringGrid3->setColumnHidden(g3::Title, true);
    StringGrid4->setColumnHidden(g4::Vol, true);
    StringGrid4->setColumnHidden(g4::Title, true);

    ProgressBar1 = new QProgressBar(client);
    Place(ProgressBar1, {350, 96, 282, 22});
    ProgressBar1->hide();

    PopupMenu1 = new QMenu(this);
    MnHapus4 = PopupMenu1->addAction(QStringLiteral("Hapus"));
    StringGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped from the viewport to place
    // the popup at the click.
    connect(StringGrid4, &QWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint& p) { PopupMenu1->popup(StringGrid4->viewport()->mapToGlobal(p)); }));
    connect(MnHapus4, &QAction::triggered, this, Guarded([this] { MnHapus4Click(); }));

    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid1Click(); }));
    connect(StringGrid2, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid2Click(); }));
    connect(StringGrid3, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid3Click(); }));
    connect(StringGrid3, &QTableWidget::cellDoubleClicked, this, Guarded([this] { StringGrid3DblClick(); }));
    connect(StringGrid4, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid4Click(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    // The filters' callback runs Button1Click, the same save as the Simpan button.
    for (QLineEdit* e : {Edit3, Edit4, Edit5}) InstallNumberFilter(e, false, [this] { RunGuarded([this] { Button1Click(); }); });
    // A mouse press in Edit4 copies the maximum into the volume; Backspace in the item or entry
    // list asks to delete the chosen entry (see eventFilter).
    Edit4->installEventFilter(this);
    StringGrid2->installEventFilter(this);
    StringGrid4->installEventFilter(this);

    // The design values of the resize rule: every control as placed above
    // (the lists' fonts and rows follow their own rule, FormResize).
    for (QObject* o : client->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == Label5) continue;
        const bool grid = qobject_cast<QTableWidget*>(w) != nullptr;
        layout_.controls.push_back(DesignOf(w, grid ? (SpTop | SpLeft | SpWidth | SpHeight) : SpAll, kFont));
    }

    // The letterhead panel of the cover letters: never seen, only painted
    // into the letters, so it keeps its design size and stays out of the
    // resize rule.
    Panel1 = new QWidget(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Negative coordinates keep the panel outside the visible client area.
    Panel1->setGeometry(-kLetterheadWidth - 100, -kLetterheadHeight - 100, kLetterheadWidth, kLetterheadHeight);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Image2 = new KopPictureLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(0, 0, kLetterheadWidth, kLetterheadHeight);
}

void TForm24::buildMenus() {
    QMenuBar* bar = menuBar();
    const MenuEntries m(bar, this);
    auto entry = [&m](QMenu* menu, const char* name, const QString& caption) { return m.entry(menu, name, caption); };
    auto topEntry = [&m](const char* name, const QString& caption) { return m.topEntry(name, caption); };
    auto menu = [&m](const char* name, const QString& caption) { return m.menu(nullptr, name, caption); };
    MenuItem1 = topEntry("MenuItem1", QStringLiteral("Data_Utama"));
    MenuItem7 = topEntry("MenuItem7", QStringLiteral("Pengiriman_Material"));
    mnCetak = menu("mnCetak", QStringLiteral("Cetak"));
    MenuItem6 = entry(mnCetak, "MenuItem6", QStringLiteral("Atur tebal garis"));
    MnCHarian = entry(mnCetak, "MnCHarian", QStringLiteral("Laporan Harian"));
    MnCMgg = entry(mnCetak, "MnCMgg", QStringLiteral("Laporan Mingguan"));
    MenuItem10 = entry(mnCetak, "MenuItem10", QStringLiteral("Penjadwalan Proyek/Kurva S"));
    mnSampulC = entry(mnCetak, "mnSampulC", QStringLiteral("Sampul"));
    mnExport = menu("mnExport", QStringLiteral("Export ke spreadsheet"));
    MnXlHarian = entry(mnExport, "MnXlHarian", QStringLiteral("Laporan Harian"));
    MnXlMgg = entry(mnExport, "MnXlMgg", QStringLiteral("Laporan Mingguan"));
    MenuItem11 = entry(mnExport, "MenuItem11", QStringLiteral("Penjadwalan Proyek/Kurva S"));
    mnSAmpulxl = entry(mnExport, "mnSAmpulxl", QStringLiteral("Sampul"));
    Menupdf = menu("Menupdf", QStringLiteral("Export ke pdf"));
    MenuItem4 = entry(Menupdf, "MenuItem4", QStringLiteral("Penjadwalan Proyek/Kurva S"));
    mnBahtu = topEntry("mnBahtu", QStringLiteral("Bantuan"));

    InstallMenuHandler(MenuItem1, [this] { MenuItem1Click(); });
    InstallMenuHandler(MenuItem7, [this] { MenuItem7Click(); });
    InstallMenuHandler(MenuItem6, [this] { MenuItem6Click(); });
    InstallMenuHandler(mnBahtu, [this] { mnBahtuClick(); });
}

void TForm24::InstallMenuHandler(QAction* entry, std::function<void()> handler) {
    InstallEntryHandler(menuBar(), entry, std::move(handler));
}

void TForm24::FormCreate() {
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3, StringGrid4}) {
        AlternateRows(g);
        SortOnTitle(g);
    }
    PaintWindow(this);
    setWindowTitle(AppTitle);
}

// ---- Show, close, resize ----------------------------------------------------------------------------

void TForm24::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, so the reload runs only for show()
    // calls.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm24::FormShow() {
    // Entries whose item is gone are freed; the bill in memory must be the
    // open document's for that (it always is once the document was read).
    if (DocFile.IsOpen() && DocumentReadSinceOpened()) FreeOrphanRealisasi();
    Bukaprog();
    Tampil1();
    Tampil2K();
    Tampil3();
    Tampil4();
    // Asked once the window is on the screen: showing the main-data window
    // hides this one, which must not happen while it is still being shown.
    QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { AskRealita(); }); }, Qt::QueuedConnection);
}

void TForm24::AskRealita() {
    // Checked again when the queued call runs: since FormShow queued it, the window may have been
    // hidden or closed, or the duration filled in.
    if (!isVisible() || !Form27 || !Form27->Edit9->text().isEmpty()) return;
    Dialogs::message(RealitaKosongText(), this);
    ShowMainDataWindow();
}

void TForm24::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    RunGuarded([this] { FormClose(); });
}

void TForm24::FormClose() {
    // Hidden while deliveries or the main data show, the window stays open;
    // a close ends its opening.
    figures_.newOpening();
    // Re-enables the main window that mnProgrssClick disabled; Form1 is the fallback when
    // MainWindow is null.
    if (MainWindow) MainWindow->setEnabled(true);
    else if (Form1) Form1->setEnabled(true);
}

void TForm24::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    RunGuarded([this] { FormResize(); });
}

void TForm24::FormResize() {
    const ScaleFactors f = ScaleWindow(this, layout_);
    // The lists: 10 points x the factor and rows of 20 x the factor, until 8
    // x the factor passes 14; then 14 points and fixed rows.
    const bool large = ScaleValue(f.vertical, 8) > 14;
    const struct {
        QTableWidget* grid;
        int fixedRow;
    } grids[] = {{StringGrid1, 30}, {StringGrid2, 25}, {StringGrid3, 30}, {StringGrid4, 25}};
    for (const auto& g : grids) {
        QFont font = g.grid->font();
        // The std::max keeps a point size of at least 1 when a small factor scales 10 down to 0.
        font.setPointSize(large ? 14 : std::max(1, ScaleValue(f.vertical, 10)));
        g.grid->setFont(font);
        g.grid->verticalHeader()->setDefaultSectionSize(large ? g.fixedRow : ScaleValue(f.vertical, 20));
    }
    // Widths are set for the visible columns only; the hidden ones are not listed.
    SetColumnWidths(StringGrid1, {{g1::No, 0.12}, {g1::Divisi, 0.2}, {g1::Uraian, 0.54}});
    SetColumnWidths(StringGrid2, {{g2::No, 0.08}, {g2::Analisis, 0.16}, {g2::Uraian, 0.36},
                                  {g2::Volume, 0.16}, {g2::Kurang, 0.16}});
    SetColumnWidths(StringGrid3, {{g3::No, 0.14}, {g3::Tanggal1, 0.38}, {g3::Tanggal2, 0.38}});
    SetColumnWidths(StringGrid4, {{g4::No, 0.07}, {g4::Analisis, 0.14}, {g4::Uraian, 0.33},
                                  {g4::Volume, 0.14}, {g4::Tanggal, 0.24}});
}

// ---- The loader and the lists --------------------------------------------------------------------------

void TForm24::Bukaprog() {
    // Loads the progress records. With a main-data record, it fills the main-data window and the
    // shared DataUtamaStored, RealisasiHari and SpmkDate. Without one, it clears them and lets the
    // main-data window keep only fields typed for this document. The resulting period goes to this
    // window's label and, if Form25 exists, to its label too.
    const TProgressLoad l = LoadProgressRecords();
    // A damaged record is named once, not again on every reload of the lists
    // of the same document.
    Dialogs::messageOnce(l.damaged, DocFile.FileName() + QLatin1Char('\n') + l.damaged, namedDamage_, this);
    // Form27 must exist before LoadRecord or KeepOnlyFieldsOf.
    if (!Form27) Form27 = new TForm27;
    QString period;
    if (l.HasDataUtama) {
        const TVorb& d = l.DataUtama;
        DataUtamaStored = true;
        Form27->LoadRecord(d);
        RealisasiHari = d.Hari;
        SpmkDate = d.HargaSatuan;
        // A damaged SPMK date was read as no date: the window shows an empty
        // field and no period, and the outputs ask for the date.
        const bool dated = IsUsableStoredDate(d.HargaSatuan);
        // Example: SPMK day d and 30 days give an end of d + 29, the SPMK day counting as day one.
        // This overrides the label set by LoadRecord's change handlers.
        Form27->Label4->setText(dated ? LongDateText(d.HargaSatuan + d.Hari - 1) : UnknownEndText());
        period = PeriodLabel(d.HargaSatuan, d.Hari);
    } else {
        // A document without main data: nothing of another document's data
        // stays in the window or in the values the reports read.
        DataUtamaStored = false;
        // The same absolute-path key that the main-data window uses for its fields.
        const QString doc = DocFile.FileName().isEmpty() ? QString() : QFileInfo(DocFile.FileName()).absoluteFilePath();
        Form27->KeepOnlyFieldsOf(doc);
        SpmkDate = 0.0;
        RealisasiHari = 0;
    }
    Label3->setText(period);
    if (Form25) Form25->Label3->setText(period);
}

void TForm24::Tampil1() {
    ClearRows(StringGrid1);
    for (const TVorb& d : RabDivisi)
        AppendRow(StringGrid1, {{g1::No, QString::number(d.Nomor)}, {g1::Divisi, d.KodeDivisi}, {g1::Uraian, d.Uraian}});
    SetColumnWidths(StringGrid1, {{g1::No, 0.12}, {g1::Divisi, 0.2}, {g1::Uraian, 0.54}});
}

void TForm24::Tampil2K() {
    // Sorts the shared RabItems in place by Nomor, so the rows come out in that order.
    SortItemsByNomorAsc(RabItems);
    QHash<int32_t, double> realised;
    // Realised volumes are summed by each entry's Nomor and read back with the item's RecNo, so an
    // item without entries subtracts 0. Example: a volume of 100 with entries of 30 and 20 shows
    // 50 in Kurang.
    for (const TVorb& e : RealisasiList) realised[e.Nomor] += e.Volume;
    ClearRows(StringGrid2);
    for (const TVorb& item : RabItems) {
        // Only bill items of the selected division with SubDivisi 0 or 2 are listed.
        if (item.Kind != dkRabItem || item.KodeDivisi != SelDivisiKode) continue;
        if (item.SubDivisi != 0 && item.SubDivisi != 2) continue;
        AppendRow(StringGrid2, {{g2::No, QString::number(item.Nomor)},
                                {g2::Analisis, item.KodeAnalisis},
                                {g2::Uraian, item.Uraian},
                                {g2::Volume, figures_(ProgressVolumeFormat(), item.Volume)},
                                {g2::Vol2, FloatToText(item.Volume)},
                                {g2::Urut, QString::number(item.RecNo)},
                                {g2::Kurang, figures_(ProgressVolumeFormat(), item.Volume - realised.value(item.RecNo))}});
    }
    sayFiguresOnceShown();
}

void TForm24::Tampil3() {
    ClearRows(StringGrid3);
    int n = 0;
    // Rows are numbered from 1 in list order; both visible date columns and the hidden day value
    // come from HargaSatuan.
    for (const TVorb& t : TanggalRealisasiList)
        AppendRow(StringGrid3, {{g3::No, QString::number(++n)},
                                {g3::Tanggal1, ShortDateText(t.HargaSatuan)},
                                {g3::Tanggal2, MonthFirstDateText(t.HargaSatuan)},
                                {g3::Title, FloatToText(t.HargaSatuan)}});
}

void TForm24::FillEntryRows(bool onlyChosenDate) {
    ClearRows(StringGrid4);
    // When filtering, an entry is shown only if its whole day equals the chosen date's; an
    // unparsable ChosenDate shows none. No counts the shown rows, while the entry's record number
    // sits in the hidden Title column.
    const std::optional<double> chosen = ParseNumber(ChosenDate);
    int n = 0;
    for (const TVorb& e : RealisasiList) {
        if (onlyChosenDate && (!chosen || std::trunc(e.HargaSatuan) != std::trunc(*chosen))) continue;
        AppendRow(StringGrid4, {{g4::No, QString::number(++n)},
                                {g4::Analisis, e.KodeAnalisis},
                                {g4::Uraian, e.Uraian},
                                {g4::Volume, figures_(EntryVolumeFormat(), e.Volume)},
                                {g4::Vol, FloatToText(e.Volume)},
                                {g4::Title, QString::number(e.RecNo)},
                                {g4::Tanggal, ShortDateText(e.HargaSatuan)}});
    }
}

void TForm24::Tampil4() {
    FillEntryRows(false);
    // Lists every entry and refreshes the overall percentage realised.
    Edit5->setText(figures_(EntryPercentFormat(), RealisasiPercent()));
    sayFiguresOnceShown();
}

void TForm24::sayFiguresOnceShown() {
    // Said once the window is on the screen, as the question of AskRealita.
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { if (isVisible()) figures_.sayOnce(this); }); }, Qt::QueuedConnection);
}

void TForm24::Tam4msql() { FillEntryRows(true); }

void TForm24::RefreshKurangCell() {
    // After a save, rewrites the Kurang cell of the item in Label5 from its new realised total
    // without rebuilding the list. If Label5 holds no number, nothing changes.
    const std::optional<int> pos = ParseInteger(Label5->text());
    if (!pos) return;
    const double realised = RealisedVolumeOfItem(*pos);
    for (int row = 0; row < StringGrid2->rowCount(); ++row) {
        if (ParseInteger(CellText(StringGrid2, row, g2::Urut)) != pos) continue;
        const double volume = ParseNumber(CellText(StringGrid2, row, g2::Vol2)).value_or(0.0);
        SetCellText(StringGrid2, row, g2::Kurang, figures_(ProgressVolumeFormat(), volume - realised));
    }
}

void TForm24::Bersih() {
    // Clears the chosen item's code and description, so a further save is refused until an item is
    // clicked again; Label5 keeps its position.
    Label1->clear();
    Label2->clear();
    Edit4->clear();
    Edit3->clear();
}

// Qualified with :: so that it calls the free function rather than itself.
void TForm24::Harian1() { ::Harian1(); }

// ---- Clicks ------------------------------------------------------------------------------------------------

void TForm24::StringGrid1Click() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    // Stores the chosen division in the shared SelDivisiKode and relists its items.
    SelDivisiKode = CellText(StringGrid1, row, g1::Divisi);
    Tampil2K();
}

void TForm24::StringGrid2Click() {
    const int row = StringGrid2->currentRow();
    if (row < 0) return;
    Label5->setText(CellText(StringGrid2, row, g2::Urut));
    Label1->setText(CellText(StringGrid2, row, g2::Analisis));
    Label2->setText(CellText(StringGrid2, row, g2::Uraian));
    // -1 when the position cell is not a number.
    const int32_t pos = ParseInteger(Label5->text()).value_or(-1);
    const double volume = ParseNumber(CellText(StringGrid2, row, g2::Vol2)).value_or(0.0);
    // The maximum is the item volume less what is realised for its position and analysis code.
    // remaining_ keeps the exact value, because Edit4 may show it only as text too wide to read
    // back.
    remaining_ = RemainingVolume(volume, RealisedVolumeOfItem(pos, Label1->text()));
    Edit4->setText(figures_.plain(remaining_));
}

void TForm24::StringGrid3Click() {
    const int row = StringGrid3->currentRow();
    if (row < 0) return;
    // Keeps the date's hidden day value and lists only that day's entries.
    ChosenDate = CellText(StringGrid3, row, g3::Title);
    Tam4msql();
}

void TForm24::StringGrid3DblClick() {
    const int row = StringGrid3->currentRow();
    if (row < 0) return;
    // A double click copies the date into the entry date field.
    if (const std::optional<double> d = ParseNumber(CellText(StringGrid3, row, g3::Title))) DateEdit1->setDays(*d);
}

void TForm24::StringGrid4Click() {
    const int row = StringGrid4->currentRow();
    if (row < 0) return;
    // Keeps the row's hidden RecNo, row number, analysis code, description and hidden raw volume
    // for MnHapus4Click.
    SelItemRecNo = CellText(StringGrid4, row, g4::Title);
    SelItemNo = CellText(StringGrid4, row, g4::No);
    SelItemKodeAnalisis = CellText(StringGrid4, row, g4::Analisis);
    SelItemUraian = CellText(StringGrid4, row, g4::Uraian);
    SelItemSatuan = CellText(StringGrid4, row, g4::Vol);
}

void TForm24::Button2Click() { Tampil4(); }

// Called from eventFilter on a mouse press in Edit4.
void TForm24::Edit4Click() { Edit3->setText(Edit4->text()); }

// ---- Saving and deleting an entry ---------------------------------------------------------------------

void TForm24::Button1Click() {
    // "?????" in the volume is the maximum too wide to show, copied from it.
    const std::optional<double> volume = IsHiddenFigureText(Edit4->text()) ? FieldFigure(Edit3->text(), remaining_)
                                                                           : ParseNumber(Edit3->text());
    // Checks run in order: a number, above zero, a date present and valid, an item chosen, not
    // above the remaining maximum, and not above MaxProgressVolume. Each failure shows a message
    // and returns before anything is stored.
    if (!volume) {
        ShowNotNumberMsg(this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (*volume <= 0.0) {
        Dialogs::message(QStringLiteral("nilai harus lebih besar dari nol"), this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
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
    const std::optional<int> itemPos = ParseInteger(Label5->text());
    if (Label1->text().isEmpty() || !itemPos) {
        Dialogs::message(QStringLiteral("Kode Analisis masih Kosong"), this);
        return;
    }
    // What remains as computed: a figure too wide shows "?????".
    const std::optional<double> max = FieldFigure(Edit4->text(), remaining_);
    // Example: with 12.5 remaining, 13 is refused and 12.5 passes; a maximum that cannot be read
    // also refuses.
    if (!max || *volume > *max) {
        Dialogs::message(QStringLiteral("Maximum volume yang dikerjakan ") + Edit4->text(), this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The bound of a typed volume: 15 significant digits that read back as typed.
    if (*volume > MaxProgressVolume) {
        Dialogs::message(VolumeTooLargeText(), this);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    TRealisasiEntry e;
    // The entry takes the date in days, the code and description from the labels, and Label5's
    // position as its item.
    e.Tanggal = DateEdit1->days();
    e.KodeAnalisis = Label1->text();
    e.Uraian = Label2->text();
    e.Volume = *volume;
    e.ItemRecNo = *itemPos;
    AppendRealisasi(e);
    ShowSavedMsg(this);
    // Reload order after appending: the records, the item's Kurang cell, the date list, all
    // entries, and then the inputs are cleared.
    Bukaprog();
    RefreshKurangCell();
    Tampil3();
    Tampil4();
    Bersih();
}

void TForm24::MnHapus4Click() {
    // A row is needed, with numeric row number and RecNo.
    const std::optional<int> recNo = ParseInteger(SelItemRecNo);
    if (SelItemNo.isEmpty() || !recNo || !ParseInteger(SelItemNo)) {
        Dialogs::message(SelectEntryFirstText(), this);
        return;
    }
    const TVorb* found = nullptr;
    // Looks the entry up by analysis code and RecNo among the loaded entries; a row that matches
    // none is refused with the stale-row message.
    for (const TVorb& e : RealisasiList) {
        if (e.KodeAnalisis == SelItemKodeAnalisis && e.RecNo == *recNo) {
            found = &e;
            break;
        }
    }
    if (!found) {
        Dialogs::message(StaleRowMsgText(), this);
        return;
    }
    // The lines of the question are separated by carriage returns.
    const QChar cr(13);
    // The row's stored texts escaped: a line break or direction mark in them
    // cannot break or turn the question.
    const QString question = QStringLiteral("No: ") + EscapedControlText(SelItemNo) + cr +
                             QStringLiteral("Analisis: ") + EscapedControlText(SelItemKodeAnalisis) + cr +
                             QStringLiteral("Uraian: ") +
                             EscapedControlText(CellText(StringGrid4, StringGrid4->currentRow(), g4::Uraian)) + cr +
                             QStringLiteral("Akan dihapus?");
    // Only kept here; the confirm action's "Ya" handler does the freeing and the reload.
    pendingRealisasiPos = found->RecNo;
    RecIndex2 = found->RecNo;
    Form19Instance()->Ask(question, ConfirmDeleteRealisasi, this);
}

// ---- Menus ----------------------------------------------------------------------------------------------------

void TForm24::MenuItem1Click() { ShowMainDataWindow(); }

void TForm24::MenuItem7Click() { ShowDeliveriesWindow(); }

void TForm24::MenuItem6Click() {
    // Opens the line-width window and closes this one, whose FormClose then re-enables the main
    // window.
    ShowFCetakG(OpenerOrMainWindow(MainWindow));
    close();
}

void TForm24::mnBahtuClick() { ShowHelpTopic(2); }

// ---- Keys and clicks in fields ------------------------------------------------------------------------------

bool TForm24::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit4 && event->type() == QEvent::MouseButtonPress) {
        RunGuarded([this] { Edit4Click(); });
        // Returns false so Edit4 still handles the press; the Backspace branch returns true so the
        // list does not also handle the key.
        return false;
    }
    if ((watched == StringGrid4 || watched == StringGrid2) && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
            RunGuarded([this] { MnHapus4Click(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Commands -------------------------------------------------------------------------------------------------

void ShowMainDataWindow() {
    if (!Form27) Form27 = new TForm27;
    // Centred only when not yet visible, so a shown window keeps its place. Its FormShow then
    // hides the progress window.
    if (!Form27->isVisible()) CentreOnScreen(Form27);
    Form27->show();
    Form27->raise();
    Form27->activateWindow();
}

void mnProgrssClick(TForm1* mainWindow) {
    // Each step sets ResultFlag to 1 on failure and the command stops there. The order is:
    // document, reading it, project data, ValidateNaikTurun, schedule items, then the window.
    // MainWindow is set before show so that FormClose can re-enable it, and the main window stays
    // disabled while this one is open.
    RequireDocument(mainWindow);
    if (ResultFlag == 1) return;
    // A document opened but not read yet (the default document at start-up)
    // is read first, so that the checks and the window see its bill.
    if (!DocumentReadSinceOpened()) {
        mainWindow->Button1Click();
        if (ResultFlag == 1) return;
    }
    RequireProjectData(mainWindow);
    if (ResultFlag == 1) return;
    mainWindow->ValidateNaikTurun();
    if (ResultFlag == 1) return;
    ValidateJadwalItems(mainWindow);
    if (ResultFlag == 1) return;
    if (!Form24) Form24 = new TForm24;
    Form24->MainWindow = mainWindow;
    mainWindow->setEnabled(false);
    CentreOnScreen(Form24);
    Form24->show();
    Form24->raise();
    Form24->activateWindow();
}

void InstallProgressMenu(TForm1* mainWindow) {
    // Through the QPointer, the handler does nothing once the main window is deleted.
    QPointer<TForm1> main(mainWindow);
    mainWindow->InstallMenuHandler(mainWindow->mnProgrss, [main] {
        if (main) mnProgrssClick(main);
    });
}
