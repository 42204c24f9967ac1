/*
 * Main window of the estimate: it builds the catalogue tables (divisions, analyses), the bill
 * tables (bill divisions, bill items), the entry fields, buttons and menus, and on its first show
 * opens the database, settings and default document. Clicking a catalogue row fills the entry
 * fields and the analysis price. "Simpan" passes the entry texts to SimpanRabItem, and
 * Button1Click then reloads the document and refills both bill tables and the grand total. The
 * handlers share global lists (DivisiList, AnalisisList, RabItems, RabDivisi) and the status
 * ResultFlag, which several handlers read right after a call to decide whether to go on.
 */
#include "estimate/main_window.h"
#include "platform/application.h"
#include "ui/menu_entries.h"

#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "estimate/main_window_layout.h"
#include "core/globals.h"
#include "ui/grid_util.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "ui/numfield.h"
#include "ui/stored_text_fields.h"
#include "ui/window_keys.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/records.h"
#include "core/sorts.h"
#include "estimate/startup.h"
#include "core/textutil.h"
#include "platform/shown_text.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

// Global pointer to the one main window; the destructor sets it back to null only when it still
// points at the window being destroyed.
TForm1* Form1 = nullptr;

namespace {

// Base colour given to Combo2 and Text4 by SetPriceLocked(true), so a unit and price taken from
// the catalogue look different from typed ones.
const QColor kCatalogueValue(153, 180, 209); // the colour of an active window caption

// One hint text, shared by the tooltips of Text8 and Text10.
QString Text8Hint() {
    return QStringLiteral(
        "Masukkan prosentase kenaikan atau penurunan harga.\n"
        "Misalnya Naik 5% maka yang diisi adalah 5, turun 12% maka yang diisi -12");
}

// Every table gets one extra leading column, hidden and zero wide, so titles[i] and widths[i]
// belong to column i+1. For example, StringGrid3's titles No, Divisi, Uraian, Title become columns
// 1 to 4. Cells are read-only and selection is one cell at a time; the title font size is set per
// table.
QTableWidget* MakeMainGrid(QWidget* parent, const QStringList& titles, const std::vector<int>& widths,
                       int titlePointSize) {
    auto* g = new QTableWidget(parent);
    g->setColumnCount(titles.size() + 1);
    QStringList headers;
    headers << QString();
    headers << titles;
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setWordWrap(false);
    g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    g->horizontalHeader()->setSectionsClickable(true);
    g->horizontalHeader()->setHighlightSections(false);
    g->horizontalHeader()->setMinimumSectionSize(0);
    QFont titleFont = g->horizontalHeader()->font();
    titleFont.setPointSize(titlePointSize);
    g->horizontalHeader()->setFont(titleFont);
    // column 0 is the fixed, empty first column of zero width
    g->setColumnWidth(0, 0);
    g->setColumnHidden(0, true);
    // widths[c] goes to column c+1, matching the title shift; a table given fewer widths than
    // titles keeps the default width for the rest.
    for (int c = 0; c < int(widths.size()); ++c) g->setColumnWidth(c + 1, widths[size_t(c)]);
    return g;
}

// Puts a fresh, non-editable item in the cell and replaces whatever item was there before;
// alignment defaults to left and vertically centred.
void SetCell(QTableWidget* g, int row, int col, const QString& text,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    g->setItem(row, col, item);
}

// Empties a table to its title row.
void ClearGrid(QTableWidget* g) {
    // The selection is cleared before the rows are removed, and the table's remembered sort state
    // is dropped with them, so a refill starts in the order it is filled.
    g->clearSelection();
    g->setRowCount(0);
    ForgetSortOrder(g);
}

int AppendRow(QTableWidget* g) {
    // The row count before the insert is the new row's index; a table with 3 rows gets row 3
    // appended and returns 3.
    const int row = g->rowCount();
    g->insertRow(row);
    return row;
}

// The combo shows `text`: the entry with that text when the list has one
// (an editable combo takes any text).
void SetComboText(QComboBox* combo, const QString& text) {
    // Editable combo (Combo2): a matching list entry is selected when one exists, and the edit
    // then shows the text in either case, so a unit missing from the list still appears.
    if (combo->isEditable()) {
        const int i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0) combo->setCurrentIndex(i);
        ShowStoredText(combo, text);
        return;
    }
    // A listed code is found by its stored text (the item shows its shown form).
    const int i = combo->findData(text);
    combo->setCurrentIndex(i >= 0 ? i : combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

}  // namespace

// Controls must exist before the menus and before InstallWindowKeys, which is given Button3.
// PlaceForm1Design places them, and FormCreate runs last because it works on the finished tables.
// The 640x480 size applies until FormShow maximises the window.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Bangrava"));
    buildControls();
    buildMenus();
    // Enter presses the focused button, else "Simpan".
    InstallWindowKeys(this, Button3);
    PlaceForm1Design(this);
    resize(640, 480);
    FormCreate();
}

// Clears the global only when it still refers to this window, so destroying another instance
// leaves it alone.
TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(central);

    // Division catalogue: column 1 is the division code and column 2 its description, filled by
    // FillDivisiGrid and read by StringGrid1Click.
    StringGrid1 = MakeMainGrid(central, {QStringLiteral("Divisi"), QStringLiteral("Keterangan")}, {50, 100}, 12);
    StringGrid2 = MakeMainGrid(central,
                           {QStringLiteral("Analisis"), QStringLiteral("Keterangan"), QStringLiteral("Satuan")},
                           {50, 200, 50}, 12);
    // Bill divisions: column 1 is Nomor, column 2 the division code (read by StringGrid3Click),
    // column 3 the description and column 4 the record number.
    StringGrid3 = MakeMainGrid(central,
                           {QStringLiteral("No"), QStringLiteral("Divisi"), QStringLiteral("Uraian"),
                            QStringLiteral("Title")},
                           {50, 50, 100, 0}, 12);
    // Column 4 holds RecNo (FillRabDivisiGrid), which is kept in the row but not shown.
    StringGrid3->setColumnHidden(4, true);
    // Bill items: FillItemRow fills columns 1 to 9 with No, code, description, volume, unit, unit
    // price, subtotal, duration and start, then 10 with the division code, 11 and 12 with the
    // unformatted price and volume, 13 with SubDivisi and 14 with RecNo.
    StringGrid4 = MakeMainGrid(central,
                           {QStringLiteral("No"), QStringLiteral("Analisis"), QStringLiteral("Uraian"),
                            QStringLiteral("Volume"), QStringLiteral("Satuan"), QStringLiteral("Harga_Satuan"),
                            QStringLiteral("Sub_Total"), QStringLiteral("Durasi"), QStringLiteral("Mulai"),
                            QStringLiteral("Kode_SNI"), QStringLiteral("vol"), QStringLiteral("Hsat"),
                            QStringLiteral("Sub Devisi"), QStringLiteral("Title")},
                           {50, 50, 100, 50, 50, 50, 50, 50, 50, 0, 50, 50, 50, 0}, 10);
    // Columns 10, 11, 12 and 14 carry data for StringGrid4Click and the raw numbers, so they stay
    // hidden while column 13 (SubDivisi) is shown.
    for (int c : {10, 11, 12, 14}) StringGrid4->setColumnHidden(c, true);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
    StringGrid4->setObjectName(QStringLiteral("StringGrid4"));
    StringGrid3->setToolTip(QStringLiteral(
        "Klik tombol mouse Kanan,Kiri dan klik cepat 2x.\n"
        "Kiri untuk sub dari kode pekerjaan utama.\n"
        "Kanan untuk menghapus,\n"
        "klik cepat 2x untuk menyalin ke form isian kode.\n"
        "klik perlahan 2x memperbarui Nomer, dan uraian pada tabelnya.\n"
        "Kode tidak bisa diperbarui, tapi dihapus baru diganti dengan kode lainnya."));
    StringGrid4->setToolTip(QStringLiteral(
        "Klik tombol mouse Kanan,Kiri dan klik cepat 2x, klik perlahan 2x.\n"
        "Kanan untuk menghapus, perbesar/perkecil tampilan, tampilkan semua data,....\n"
        "klik cepat 2x untuk menyalin ke form isian analisis.\n"
        "klik perlahan 2x memperbarui Nomer, uraian, Volume, Satuan, Harga Satuan, Mulai dan Durasi "
        "pada tabelnya.\n"
        "Analisis dan Sub_Total tidak bisa diperbarui, tapi dihapus baru diganti dengan kode lainnya."));

    auto label = [central](const char* name, const QString& text) {
        auto* l = new QLabel(text, central);
        l->setObjectName(QString::fromUtf8(name));
        return l;
    };
    Label4 = label("Label4", QStringLiteral("Divisi"));
    Label5 = label("Label5", QStringLiteral("Analisis"));
    Label6 = label("Label6", QStringLiteral("Volume"));
    Label7 = label("Label7", QStringLiteral("Satuan"));
    Label88 = label("Label88", QStringLiteral("Harga"));
    Label15 = label("Label15", QStringLiteral("%"));
    Label16 = label("Label16", QStringLiteral("%"));
    // Label2 shows the grand total set by ShowGrandTotal; hovering over it copies that text into
    // the tampak1 preview box.
    Label2 = label("Label2", QStringLiteral("0"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setToolTip(QStringLiteral("Harga Total+PPN 10%"));

    auto edit = [central](const char* name) {
        auto* e = new QLineEdit(central);
        e->setObjectName(QString::fromUtf8(name));
        return e;
    };
    Text2 = edit("Text2");
    Text7 = edit("Text7");
    Combo1 = new QComboBox(central);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Combo1 only picks from its list (three fixed codes plus the analyses). Combo2 takes typed
    // units of up to 15 characters, and NoInsert keeps typed text out of its list.
    Combo1->setEditable(false);
    Combo1->setMaxVisibleItems(20);
    Text6 = edit("Text6");
    Combo2 = new QComboBox(central);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->lineEdit()->setMaxLength(15);
    Text5 = edit("Text5");
    Text4 = edit("Text4");
    Text8 = edit("Text8");
    Text10 = edit("Text10");
    // The four number fields are right-aligned; Text4 and Text5 go into the bill entry, while
    // Text8 and Text10 hold the percentages stored by Button10 and Button11.
    for (QLineEdit* e : {Text5, Text4, Text8, Text10}) e->setAlignment(Qt::AlignRight);
    Text8->setToolTip(Text8Hint());
    Text10->setToolTip(Text8Hint());

    auto button = [central](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, central);
        b->setObjectName(QString::fromUtf8(name));
        // No button becomes a default button on focus; Enter is routed by InstallWindowKeys
        // instead.
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Segarkan RAB"));
    Button2 = button("Button2", QStringLiteral("Bersih"));
    Button3 = button("Button3", QStringLiteral("Simpan"));
    Button10 = button("Button10", QStringLiteral("Simpan Naik(+)/(-)"));
    Button11 = button("Button11", QStringLiteral("Simpan PPN"));

    // Range 0 to 100, starting hidden at 0; nothing in this window changes it.
    ProgressBar1 = new QProgressBar(central);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();

    // Red "X" panel, shown only in the one-screen view (HideEntryControls); a left-button release
    // on it returns to the initial view through eventFilter and Panel1Click.
    Panel1 = label("Panel1", QStringLiteral("X"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    {
        QPalette p = Panel1->palette();
        p.setColor(QPalette::Window, Qt::red);
        p.setColor(QPalette::WindowText, Qt::white);
        Panel1->setPalette(p);
        QFont f = Panel1->font();
        f.setBold(true);
        Panel1->setFont(f);
    }
    Panel1->setCursor(Qt::PointingHandCursor);
    Panel1->hide();

    // Preview box for a number field or the total. It is read-only and never takes focus, so
    // showing it cannot pull focus away from the field being typed in.
    tampak1 = edit("tampak1");
    tampak1->setAlignment(Qt::AlignRight);
    tampak1->setReadOnly(true);
    tampak1->setFocusPolicy(Qt::NoFocus);
    tampak1->hide();

    // tab order of the entry
    setTabOrder(Text2, Text7);
    // Entry order: division, analysis code, unit, description, the two number fields, then
    // "Simpan", refresh and clear, and finally each percentage field followed by its store button.
    setTabOrder(Text7, Combo1);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Text6);
    setTabOrder(Text6, Text5);
    setTabOrder(Text5, Text4);
    setTabOrder(Text4, Button3);
    setTabOrder(Button3, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Text8);
    setTabOrder(Text8, Button10);
    setTabOrder(Button10, Text10);
    setTabOrder(Text10, Button11);

    // ---- events --------------------------------------------------------------
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid1Click(); }));
    // Each handler is wrapped by Guarded, the same wrapper used for every signal below.
    connect(StringGrid2, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid2Click(); }));
    connect(StringGrid3, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid3Click(); }));
    connect(StringGrid4, &QTableWidget::cellClicked, this, Guarded([this](int, int) { StringGrid4Click(); }));
    // sorting by a click on a column title changes only the order shown
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3, StringGrid4}) SortOnTitle(g);
    // The two catalogue tables are watched for FocusIn, so entering one with the keyboard takes
    // its current row (see eventFilter).
    StringGrid1->installEventFilter(this);
    StringGrid2->installEventFilter(this);

    StringGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup opens only when it has at least one visible entry that is not a separator; since
    // entries without a handler stay hidden, a menu with no handlers installed does not open.
    connect(StringGrid3, &QWidget::customContextMenuRequested, this, Guarded([this](const QPoint& pos) {
        for (QAction* a : PopupMenu1->actions())
            if (a->isVisible() && !a->isSeparator()) {
                PopupMenu1->popup(StringGrid3->viewport()->mapToGlobal(pos));
                return;
            }
    }));
    connect(StringGrid4, &QWidget::customContextMenuRequested, this, Guarded([this](const QPoint& pos) {
        for (QAction* a : PopupMenu2->actions())
            if (a->isVisible() && !a->isSeparator()) {
                PopupMenu2->popup(StringGrid4->viewport()->mapToGlobal(pos));
                return;
            }
    }));

    // Picking in Combo1, and picking or typing in Combo2, all rerun Combo1Change, which reads
    // Combo1's stored code and sets the price lock to match.
    connect(Combo1, &QComboBox::activated, this, Guarded([this](int) { Combo1Change(); }));
    connect(Combo2, &QComboBox::activated, this, Guarded([this](int) { Combo1Change(); }));
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this, Guarded([this](const QString&) { Combo1Change(); }));

    // A user's edit is announced (textEdited) just before the change itself.
    for (QLineEdit* e : {Text4, Text5, Text8, Text10})
        connect(e, &QLineEdit::textEdited, this, [this, e] { editedField_ = e; });
    // textChanged fires for the program's setText calls as well as for typing; the edit flag set
    // just above lets NumberFieldChange tell the two apart.
    connect(Text4, &QLineEdit::textChanged, this, Guarded([this] { Text4Change(); }));
    connect(Text5, &QLineEdit::textChanged, this, Guarded([this] { Text5Change(); }));
    connect(Text8, &QLineEdit::textChanged, this, Guarded([this] { Text8Change(); }));
    connect(Text10, &QLineEdit::textChanged, this, Guarded([this] { Text10Change(); }));

    // The callback given for Text4 stores the item only after its text parses as a number, and
    // Text5's stores at once; Text8 and Text10 get empty callbacks and act on focus-out
    // (Text8Exit, Text10Exit).
    InstallNumberFilter(Text4, false, [this] { Text4Enter(); });
    InstallNumberFilter(Text5, false, [this] { Text5Enter(); });
    InstallNumberFilter(Text8, true, [] {});
    InstallNumberFilter(Text10, true, [] {});

    // These widgets report Enter, Leave, focus and mouse-release events to eventFilter, which
    // drives the preview box and Panel1.
    for (QWidget* w : std::initializer_list<QWidget*>{Text4, Text5, Text8, Text10, Label2, tampak1, Panel1})
        w->installEventFilter(this);

    // Every button handler runs through Guarded, like the table and field signals above.
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { Button3Click(); }));
    connect(Button10, &QPushButton::clicked, this, Guarded([this] { Button10Click(); }));
    connect(Button11, &QPushButton::clicked, this, Guarded([this] { Button11Click(); }));
}

void TForm1::buildMenus() {
    // Every entry is created through MenuEntries; the object names passed in are the same names
    // the entries are kept under as members.
    MainMenu1 = menuBar();
    // Every entry is created in its place; entries without a handler stay
    // hidden until one is installed (InstallMenuHandler).
    const MenuEntries m(MainMenu1, this);
    auto entry = [&m](QMenu* menu, const char* name, const QString& caption) { return m.entry(menu, name, caption); };
    auto topEntry = [&m](const char* name, const QString& caption) { return m.topEntry(name, caption); };
    auto menu = [&m](QMenu* parent, const char* name, const QString& caption) { return m.menu(parent, name, caption); };

    mnFile = menu(nullptr, "mnFile", QStringLiteral("File"));
    mnBaru = entry(mnFile, "mnBaru", QStringLiteral("Baru"));
    mnBuka = entry(mnFile, "mnBuka", QStringLiteral("Buka"));
    mnSimpan = entry(mnFile, "mnSimpan", QStringLiteral("Simpan sebagai"));
    mnSejarah = entry(mnFile, "mnSejarah", QStringLiteral("Sejarah File"));
    // The dividing entry has a caption of its own and no action.
    MenuItem1 = new QAction(QStringLiteral("==============="), this);
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->setEnabled(false);
    mnFile->addAction(MenuItem1);
    MnKeluar1 = entry(mnFile, "MnKeluar1", QStringLiteral("Keluar"));

    mnMaterial = topEntry("mnMaterial", QStringLiteral("Material"));
    mnTenaga = topEntry("mnTenaga", QStringLiteral("Tenaga_Kerja"));
    mnAlat = topEntry("mnAlat", QStringLiteral("Alat"));

    mnAHS = menu(nullptr, "mnAHS", QStringLiteral("AHSP"));
    MnAHSBaru = entry(mnAHS, "MnAHSBaru", QStringLiteral(" Baru/Edit"));
    MnAHSCopy = entry(mnAHS, "MnAHSCopy", QStringLiteral("Salin/Copy"));

    MenuItem2 = menu(nullptr, "MenuItem2", QStringLiteral("Data_RAB"));
    MenuItem3 = entry(MenuItem2, "MenuItem3", QStringLiteral("Tampilan Satu Layar"));
    MenuItem4 = entry(MenuItem2, "MenuItem4", QStringLiteral("Tampilan Awal"));
    mnSemuadata = entry(MenuItem2, "mnSemuadata", QStringLiteral("Tampilkan Semua Data"));
    mnRevisi = entry(MenuItem2, "mnRevisi", QStringLiteral("Revisi Proyek"));
    mnTxlsrab1 = entry(MenuItem2, "mnTxlsrab1", QStringLiteral("Tambahkan dari xls"));
    MenuItem9 = entry(MenuItem2, "MenuItem9", QStringLiteral("Kirim ke (contoh format file)  xls "));
    mnTdk1 = entry(MenuItem2, "mnTdk1", QStringLiteral("Tambahkan dari kprj (Bangrava)"));

    mnCetak = menu(nullptr, "mnCetak", QStringLiteral("Cetak"));
    MenuItem8 = entry(mnCetak, "MenuItem8", QStringLiteral("Atur tebal garis"));
    mnRAB = entry(mnCetak, "mnRAB", QStringLiteral("RAB model 1 "));
    MNCrab2 = entry(mnCetak, "MNCrab2", QStringLiteral("RAB model 2 (AHSP perlembar)"));
    mnTawar1 = entry(mnCetak, "mnTawar1", QStringLiteral("Penawaran"));
    mnTimesch = entry(mnCetak, "mnTimesch", QStringLiteral("Penjadwalan Proyek (Time Schedule)"));
    mnLelangB = entry(mnCetak, "mnLelangB", QStringLiteral("Lelang Biasa model1"));
    mnlelangB2 = entry(mnCetak, "mnlelangB2", QStringLiteral("Lelang Biasa model 2"));
    mnLelangR = entry(mnCetak, "mnLelangR", QStringLiteral("Lelang Rekapitulasi model 1"));
    mnlelangR2 = entry(mnCetak, "mnlelangR2", QStringLiteral("Lelang Rekapitulasi model 2"));
    mnMetodec = entry(mnCetak, "mnMetodec", QStringLiteral("Metode Pelaksanaan"));
    mnMaterialSp = entry(mnCetak, "mnMaterialSp", QStringLiteral("Spesifikasi Teknis"));
    mnMobil = entry(mnCetak, "mnMobil", QStringLiteral("Mobilisasi Alat"));

    mnExport = menu(nullptr, "mnExport", QStringLiteral("Export"));
    mnRABE = entry(mnExport, "mnRABE", QStringLiteral("RAB model 1 ke xls"));
    MnRabXl2 = entry(mnExport, "MnRabXl2", QStringLiteral("RAB model 2 ke xls (AHSP per lembar)"));
    mnTawarxl = entry(mnExport, "mnTawarxl", QStringLiteral("Penawaran ke xls"));
    mnJadwalE = entry(mnExport, "mnJadwalE", QStringLiteral("Penjadwalan Proyek (Time Schedule) ke xls"));
    Mnjpg = entry(mnExport, "Mnjpg", QStringLiteral("Penjadwalan Proyek (Time Schedule) ke jpg"));
    mnpdf = entry(mnExport, "mnpdf", QStringLiteral("Penjadwalan Proyek (Time Schedule) ke pdf"));
    mnLelangRE = entry(mnExport, "mnLelangRE", QStringLiteral("Lelang Rekapitulasi ke xls"));
    mnMetode = entry(mnExport, "mnMetode", QStringLiteral("Metode Pelaksanaan ke xls"));
    XlMaterialSp = entry(mnExport, "XlMaterialSp", QStringLiteral("Spesifikasi Teknis"));
    mnxlmobil = entry(mnExport, "mnxlmobil", QStringLiteral("Mobilisasi Alat"));

    mnRekap = menu(nullptr, "mnRekap", QStringLiteral("Rekap"));
    mnRekapT = entry(mnRekap, "mnRekapT", QStringLiteral("Tenaga Kerja"));
    mnRekapM = entry(mnRekap, "mnRekapM", QStringLiteral("Material"));
    mnRekapA = entry(mnRekap, "mnRekapA", QStringLiteral("Alat"));

    mnCPM = topEntry("mnCPM", QStringLiteral("Jalur Kritis(CPM)"));

    mnProrep = menu(nullptr, "mnProrep", QStringLiteral("Pelaksanaan"));
    mnProgrss = entry(mnProrep, "mnProgrss", QStringLiteral("Progress Report (Laporan Kemajuan Proyek)"));
    mnRenC = menu(mnProrep, "mnRenC", QStringLiteral("Borongan"));
    MenuItem5 = entry(mnRenC, "MenuItem5", QStringLiteral("Alat"));
    MenuItem6 = entry(mnRenC, "MenuItem6", QStringLiteral("Tenaga Kerja"));
    MenuItem7 = entry(mnRenC, "MenuItem7", QStringLiteral("Material"));

    mnCalk = menu(nullptr, "mnCalk", QStringLiteral("Extra"));
    MnCalkulator = entry(mnCalk, "MnCalkulator", QStringLiteral("Kalkulator"));
    mnTerbilang = entry(mnCalk, "mnTerbilang", QStringLiteral("Terbilang"));
    mnTabelBesi = entry(mnCalk, "mnTabelBesi", QStringLiteral("Tabel Besi Tulangan"));
    MnBangun = entry(mnCalk, "MnBangun", QStringLiteral("Panjang,Luas dan keliling"));
    MenuItem10 = entry(mnCalk, "MenuItem10", QStringLiteral("Konversi mutu Beton dari K ke Fc' dan sebaliknya"));

    mnKontak = topEntry("mnKontak", QStringLiteral("Kontak"));
    mnBantu = topEntry("mnBantu", QStringLiteral("Bantuan"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnHapus = entry(PopupMenu1, "mnHapus", QStringLiteral("Hapus"));

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    mhHapus4 = entry(PopupMenu2, "mhHapus4", QStringLiteral("Hapus"));
    MnPerbesar = entry(PopupMenu2, "MnPerbesar", QStringLiteral("Tampilan Satu Layar"));
    mnPerkecil = entry(PopupMenu2, "mnPerkecil", QStringLiteral("Tampilan Awal"));
    mnTampilA = entry(PopupMenu2, "mnTampilA", QStringLiteral("Tampilkan Semua Data"));
    mn4BorongT = entry(PopupMenu2, "mn4BorongT", QStringLiteral("Borongan Tenaga Kerja"));
    mn4BorongM = entry(PopupMenu2, "mn4BorongM", QStringLiteral("Borongan Material"));
    mn4BorongA = entry(PopupMenu2, "mn4BorongA", QStringLiteral("Borongan Alat"));
    mnBuatTS = entry(PopupMenu2, "mnBuatTS", QStringLiteral("Perbaharui Mulai dan Durasi"));

    // the entries of this window
    InstallMenuHandler(MnKeluar1, [this] { MnKeluar1Click(); });
    // This window installs handlers only for Keluar and the view entries of Data_RAB and
    // PopupMenu2; every other entry stays hidden until InstallMenuHandler is called for it.
    InstallMenuHandler(MenuItem3, [this] { MenuItem3Click(); });
    InstallMenuHandler(MenuItem4, [this] { MenuItem4Click(); });
    InstallMenuHandler(mnSemuadata, [this] { mnSemuadataClick(); });
    InstallMenuHandler(MnPerbesar, [this] { MnPerbesarClick(); });
    InstallMenuHandler(mnPerkecil, [this] { mnPerkecilClick(); });
    InstallMenuHandler(mnTampilA, [this] { mnTampilAClick(); });
}

void TForm1::InstallMenuHandler(QAction* entry, std::function<void()> handler) {
    // Forwards to InstallEntryHandler with the menu bar, which installs the handler on the entry
    // as the comment in buildMenus describes.
    InstallEntryHandler(MainMenu1, entry, std::move(handler));
}

void TForm1::RegisterSatuanCombo(QComboBox* combo) {
    // A null combo is ignored. Registered combos are held as QPointer, so FillSatuanCombos skips
    // any that have since been destroyed and refills the rest together with Combo2.
    if (combo) satuanCombos_.emplace_back(combo);
}

// ---- Creation, show, resize, close -----------------------------------------------

void TForm1::FormCreate() {
    // Starts with no document name and an empty header image. Sort indicator -1 shows no column as
    // sorted, and the sort indicators take effect before any data is filled.
    DocFileName.clear();
    OpenDocName.clear();
    KopBitmap = QImage();
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3, StringGrid4}) {
        AlternateRows(g);
        g->horizontalHeader()->setSortIndicatorShown(true);
        g->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    PaintWindow(centralWidget());
    AppTitle = QStringLiteral("Bangrava - Rencana Anggaran Biaya");
}

void TForm1::FormShow() {
    // The database comes first; when it fails to open (ResultFlag 0), the window is disabled and
    // only the find-database hook runs, so settings, catalogues and document are never loaded.
    DbFileName = DefaultDbFileName;
    DateFormatText = QStringLiteral("dd-mm-yyyy");
    OpenDbFile();
    if (ResultFlag == 0) {
        setEnabled(false);
        if (auto& show = StartupHooks().ShowFindDatabaseWindow) show();
        return;
    }
    SettingsFileName = DefaultSettingsFileName;
    // Order matters: settings, then the database lists, then the combo and table built from them,
    // then the default document and the history window, and the unit combos filled last.
    OpenSettingsFile();
    LoadDatabase();
    FillAnalisisCombo();
    FillDivisiGrid();
    setWindowTitle(AppTitle);
    setWindowState(windowState() | Qt::WindowMaximized);
    DocFileName = DefaultDocFileName;
    OpenDocFile(DocFileName, true);
    ForgetDocumentRead();
    if (auto& show = StartupHooks().ShowHistoryWindow) show();
    FillSatuanCombos();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ makes FormShow run only on the first show, so hiding and showing the window again
    // does not reload anything.
    if (shown_) return;
    shown_ = true;
    // RunGuarded keeps an exception thrown during start-up from leaving the event handler.
    RunGuarded([this] { FormShow(); });
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize() {
    // Any resize first leaves the one-screen view (entry controls shown, Panel1 hidden) and then
    // rescales the layout and the bill columns.
    ShowEntryControls();
    ScaleWindow(this, Form1ScaleLayout(this));
    FitBillColumns(this);
    // edits and labels keep the height of their font, as the toolkit sizes them
    for (QLineEdit* e : {Text2, Text7, Text6, Text5, Text4, Text8, Text10, tampak1}) {
        // Scaling may stretch a field's height; it is reset to the widget's own size hint, and x,
        // y and width are kept.
        QRect g = e->geometry();
        e->setGeometry(g.x(), g.y(), g.width(), e->sizeHint().height());
    }
    {
        QRect g = Combo2->geometry();
        Combo2->setGeometry(g.x(), g.y(), g.width(), Combo2->sizeHint().height());
    }
    for (QLabel* l : {Label4, Label5, Label6, Label7, Label88, Label15, Label16}) {
        QRect g = l->geometry();
        const QSize hint = l->sizeHint();
        l->setGeometry(g.x(), g.y(), hint.width(), hint.height());
    }
    // Keeps the preview box above the tables that scaling may have raised.
    tampak1->raise();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The close is always accepted; TerminateApplication does the shutdown, inside RunGuarded.
    event->accept();
    RunGuarded([this] { TerminateApplication(); });
}

void TForm1::MnKeluar1Click() { TerminateApplication(); }

// ---- Fill routines -----------------------------------------------------------------

void TForm1::SortDivisiList() { SortAtmByKodeDivisi(DivisiList); }

void TForm1::FillDivisiGrid() {
    // DivisiList is sorted by code in place before the refill, so the table is in code order.
    SortDivisiList();
    ClearGrid(StringGrid1);
    for (const TATM& d : DivisiList) {
        const int r = AppendRow(StringGrid1);
        SetCell(StringGrid1, r, 1, d.KodeDivisi);
        SetCell(StringGrid1, r, 2, d.Uraian);
    }
}

void TForm1::FillAnalisisGrid() {
    ClearGrid(StringGrid2);
    // With no division chosen the analysis table stays empty; otherwise it lists only the analyses
    // whose KodeDivisi equals SelKodeDivisi, in sorted order.
    if (SelKodeDivisi.isEmpty()) return;
    SortAnalisisList();
    for (const TATM& a : AnalisisList) {
        if (a.KodeDivisi != SelKodeDivisi) continue;
        const int r = AppendRow(StringGrid2);
        SetCell(StringGrid2, r, 1, a.KodeAnalisis);
        SetCell(StringGrid2, r, 2, a.Uraian);
        SetCell(StringGrid2, r, 3, a.Satuan);
    }
}

void TForm1::FillRabDivisiGrid() {
    // One row per RabDivisi entry, in list order; the column widths are refitted after the refill.
    ClearGrid(StringGrid3);
    for (const TVorb& d : RabDivisi) {
        const int r = AppendRow(StringGrid3);
        SetCell(StringGrid3, r, 1, QString::number(d.Nomor));
        SetCell(StringGrid3, r, 2, d.KodeDivisi);
        SetCell(StringGrid3, r, 3, d.Uraian);
        SetCell(StringGrid3, r, 4, QString::number(d.RecNo));
    }
    FitBillColumns(this);
}

void TForm1::FillItemRow(int r, const TVorb& item, bool perDivisi) {
    // perDivisi picks only the unit-price format; the subtotal always uses the amount format.
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    SetCell(StringGrid4, r, 1, QString::number(item.Nomor));
    SetCell(StringGrid4, r, 2, item.KodeAnalisis);
    SetCell(StringGrid4, r, 3, item.Uraian);
    // Only SubDivisi 0 or 2 rows get figures. A row with SubDivisi 1 shows just No, code,
    // description, division, SubDivisi and RecNo, with columns 4 to 9, 11 and 12 left empty.
    if (item.SubDivisi == 0 || item.SubDivisi == 2) {
        // A stored figure wider than its column shows "?????" (said once by
        // Button1Click); it is still what the totals count.
        SetCell(StringGrid4, r, 4, ShownFigure(VolumeDisplayFormat(), item.Volume), right);
        SetCell(StringGrid4, r, 5, item.Satuan);
        SetCell(StringGrid4, r, 6,
                ShownFigure(perDivisi ? DivisiPriceDisplayFormat() : AmountDisplayFormat(), item.HargaSatuan),
                right);
        // Subtotal is price times volume, for example 100000 × 2.5 = 250000, formatted like the
        // amounts.
        SetCell(StringGrid4, r, 7, ShownFigure(AmountDisplayFormat(), item.HargaSatuan * item.Volume), right);
        SetCell(StringGrid4, r, 8, QString::number(item.Durasi), right);
        SetCell(StringGrid4, r, 9, QString::number(item.Mulai), right);
        SetCell(StringGrid4, r, 11, FloatToText(item.HargaSatuan));
        SetCell(StringGrid4, r, 12, FloatToText(item.Volume));
    }
    SetCell(StringGrid4, r, 10, item.KodeDivisi);
    SetCell(StringGrid4, r, 13, QString::number(item.SubDivisi), Qt::AlignCenter);
    SetCell(StringGrid4, r, 14, QString::number(item.RecNo));
}

void TForm1::FillRabItemGrid() {
    // Lists every RabItems entry in its current order; after FillItemGridForDivisi that order is
    // by Nomor.
    ClearGrid(StringGrid4);
    for (const TVorb& item : RabItems) FillItemRow(AppendRow(StringGrid4), item, false);
    FitBillColumns(this);
}

void TForm1::FillItemGridForDivisi() {
    // Sorts RabItems in place, so the order persists for later full listings, then shows only the
    // items of the bill division chosen in StringGrid3, with the per-division price format.
    SortItemsByNomorAsc(RabItems);
    ClearGrid(StringGrid4);
    for (const TVorb& item : RabItems)
        if (item.KodeDivisi == SelRabKodeDivisi) FillItemRow(AppendRow(StringGrid4), item, true);
    FitBillColumns(this);
}

void TForm1::FillAnalisisCombo() {
    // Indices 0 to 2 are the fixed codes dihit, Taksir and ls, with no item data. Each analysis
    // follows with its shown text and its stored code as data, and index -1 leaves the combo
    // blank.
    Combo1->clear();
    Combo1->addItems({QStringLiteral("dihit"), QStringLiteral("Taksir"), QStringLiteral("ls")});
    SortAnalisisList();
    for (const TATM& a : AnalisisList) Combo1->addItem(DisplayText(a.KodeAnalisis), a.KodeAnalisis);
    Combo1->setCurrentIndex(-1);
}

void TForm1::FillSatuanCombos() {
    // Each unit of SatuanList is added to every combo in the same pass, so all unit combos list
    // the units in the same order.
    std::vector<QComboBox*> combos{Combo2};
    for (const QPointer<QComboBox>& c : satuanCombos_)
        if (c) combos.push_back(c.data());
    for (QComboBox* c : combos) c->clear();
    for (const TATM& s : SatuanList)
        for (QComboBox* c : combos) c->addItem(s.Satuan);
    // Nothing is selected afterwards, and an editable combo's edit text is emptied as well.
    for (QComboBox* c : combos) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(QString());
    }
}

// ---- Table clicks ------------------------------------------------------------------

void TForm1::StringGrid1Click() {
    // currentRow is -1 when the table has no current cell, and nothing is taken then.
    const int row = StringGrid1->currentRow();
    if (row < 0) return;  // no data row to take
    // Any exception while taking the row or filling the analyses leaves the analysis table empty
    // instead of partly filled.
    try {
        SelKodeDivisi = CellText(StringGrid1, row, 1);
        ShowStoredText(Text2, SelKodeDivisi);
        ShowStoredText(Text7, CellText(StringGrid1, row, 2));
        FillAnalisisGrid();
    } catch (...) {
        ClearGrid(StringGrid2);
    }
}

void TForm1::StringGrid2Click() {
    const int row = StringGrid2->currentRow();
    if (row < 0) return;  // no data row to take
    // A bad percentage in Text8 ends with ResultFlag 1, and the analysis is not taken until it is
    // corrected.
    ValidateNaikTurun();
    if (ResultFlag == 1) return;
    const QString kode = CellText(StringGrid2, row, 1);
    SetComboText(Combo1, kode);
    ShowStoredText(Text6, CellText(StringGrid2, row, 2));
    SetComboText(Combo2, CellText(StringGrid2, row, 3));
    // A catalogue analysis fixes the unit and price, so both are locked and coloured as catalogue
    // values.
    SetPriceLocked(true);
    CurKodeAnalisis = LowerAZ(kode);
    ComputeHargaSatuanAhsp();
    // Price = HargaFaktor × the analysis unit price from ComputeHargaSatuanAhsp; for example 1.05
    // × 200000 = 210000. Focus then moves to Text5.
    Text4->setText(FloatToText(HargaFaktor * HargaSatuanAnalisis));
    Text5->setFocus(Qt::OtherFocusReason);
}

void TForm1::StringGrid3Click() {
    const int row = StringGrid3->currentRow();
    if (row < 0) return;
    // The division code sits in column 2 of the bill-division table; the item table is then
    // narrowed to that division.
    SelRabKodeDivisi = CellText(StringGrid3, row, 2);
    FillItemGridForDivisi();
}

void TForm1::StringGrid4Click() {
    const int row = StringGrid4->currentRow();
    if (row < 0) return;
    // Keeps the selected item's record number, division, number, code and description as text,
    // taken from its hidden and shown columns.
    SelItemRecNo = CellText(StringGrid4, row, 14);
    SelItemKodeDivisi = CellText(StringGrid4, row, 10);
    SelItemNo = CellText(StringGrid4, row, 1);
    SelItemKodeAnalisis = CellText(StringGrid4, row, 2);
    SelItemUraian = CellText(StringGrid4, row, 3);
}

// ---- Views -------------------------------------------------------------------------

void TForm1::ShowEntryControls() {
    // Text10, Button11 and the labels are in neither list, so they stay visible in both views.
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Combo2, Text4, Text5, Text6, Text7, Text8, Combo1,
                                                      Button1, Button2, Button3, Button10})
        w->show();
    Panel1->hide();
}

void TForm1::HideEntryControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Combo2, Text4, Text5, Text6, Text7, Text8, Combo1,
                                                      Button1, Button2, Button3, Button10})
        w->hide();
    Panel1->show();
}

void TForm1::MenuItem3Click() {
    HideEntryControls();
    // Both bill tables are moved to the top and made 50 pixels shorter than the window, keeping
    // their x and width; an 800-pixel window gives 750-pixel tables.
    const int h = height() - 50;
    // The item table lies over the division table's right edge (they
    // overlap by a few pixels), so its numbers show whole.
    for (QTableWidget* g : {StringGrid3, StringGrid4}) {
        const QRect r = g->geometry();
        g->setGeometry(r.x(), 0, r.width(), h);
        g->raise();
    }
    // Panel1 and the preview box must stay above the raised tables to be seen and clicked.
    Panel1->raise();
    tampak1->raise();
    FitBillColumns(this);
}

// Triggers the menu action rather than calling MenuItem3Click, so both entries run the one
// installed handler.
void TForm1::MnPerbesarClick() { MenuItem3->trigger(); }

void TForm1::MenuItem4Click() {
    ShowEntryControls();
    // The tables return to positions computed from the current window size by InitialViewBounds;
    // only their x is kept from the one-screen view.
    const TInitialViewBounds b = InitialViewBounds(width(), height());
    QRect r = StringGrid4->geometry();
    StringGrid4->setGeometry(r.x(), b.grid4Top, b.grid4Width, b.grid4Height);
    r = StringGrid3->geometry();
    StringGrid3->setGeometry(r.x(), b.grid3Top, b.grid3Width, b.grid3Height);
    FitBillColumns(this);
}

// The three entries below all return to the initial view through MenuItem4's handler.
void TForm1::mnPerkecilClick() { MenuItem4->trigger(); }
void TForm1::Panel1Click() { MenuItem4->trigger(); }
void TForm1::mnSemuadataClick() { FillRabItemGrid(); }
void TForm1::mnTampilAClick() { FillRabItemGrid(); }

// ---- Previews ------------------------------------------------------------------------

void TForm1::ShowPreview(QLineEdit* field) {
    // previewField_ records which field owns the preview, so that field's focus-out or a program
    // change of its text can take it away.
    previewField_ = field;
    tampak1->setText(PreviewText(field->text()));
    tampak1->show();
    tampak1->raise();
}

void TForm1::HidePreview() {
    previewField_ = nullptr;
    tampak1->hide();
}

void TForm1::Label2MouseEnter() {
    // The total's preview belongs to no field (null owner), so only leaving Label2 hides it.
    previewField_ = nullptr;
    tampak1->setText(Label2->text());
    tampak1->show();
    tampak1->raise();
}

void TForm1::Label2MouseLeave() { HidePreview(); }
// Moving the pointer onto the preview box itself hides it, so it never stays covering the control
// beneath.
void TForm1::Tampak1MouseEnter() { HidePreview(); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        // Each branch below handles one event type; only the Panel1 release is consumed, and every
        // other event also goes on to the base filter.
        const QEvent::Type type = event->type();
        if (type == QEvent::Enter) {
            if (watched == Label2) Label2MouseEnter();
            else if (watched == tampak1) Tampak1MouseEnter();
            else if (watched == Text4 || watched == Text5 || watched == Text8 || watched == Text10)
                ShowPreview(static_cast<QLineEdit*>(watched));
        } else if (type == QEvent::Leave) {
            if (watched == Label2) Label2MouseLeave();
            else if (watched == Text4 || watched == Text5 || watched == Text8 || watched == Text10)
                HidePreview();
        } else if (type == QEvent::MouseButtonRelease && watched == Panel1) {
            // Any button's release on Panel1 is consumed, but only the left button returns to the
            // initial view.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Panel1Click();
            return true;
        } else if (type == QEvent::FocusIn && (watched == StringGrid1 || watched == StringGrid2)) {
            // entering a catalogue table with the keyboard takes its current row;
            // a mouse click is handled by the click that follows
            auto* fe = static_cast<QFocusEvent*>(event);
            // Mouse, window-activation and popup focus are skipped: a click is handled by its
            // cellClicked signal, and refocusing the window must not retake the row.
            if (fe->reason() != Qt::MouseFocusReason && fe->reason() != Qt::ActiveWindowFocusReason &&
                fe->reason() != Qt::PopupFocusReason) {
                auto* g = static_cast<QTableWidget*>(watched);
                // With no current row but at least one row, row 0 column 1 becomes current, so the
                // click handler has a row to take.
                if (g->currentRow() < 0 && g->rowCount() > 0) g->setCurrentCell(0, 1);
                if (g == StringGrid1) StringGrid1Click();
                else StringGrid2Click();
            }
        } else if (type == QEvent::FocusOut && watched == previewField_) {
            // the preview belongs to the field being typed in
            HidePreview();
        }
        // Checked apart from the chain above, so a Text8 or Text10 focus-out that also hid that
        // field's preview still runs its exit handler.
        if (type == QEvent::FocusOut && (watched == Text8 || watched == Text10)) {
            // leaving the field for another control of this window; a message box
            // or a menu taking the focus for a while is not leaving it
            auto* fe = static_cast<QFocusEvent*>(event);
            if (fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason &&
                fe->reason() != Qt::MenuBarFocusReason) {
                if (watched == Text8) Text8Exit();
                else Text10Exit();
            }
        }
        // Every event, handled above or not, is then passed to the base class filter.
        return QMainWindow::eventFilter(watched, event);
    });
}

// ---- Bill entry ----------------------------------------------------------------------

void TForm1::SetPriceLocked(bool locked) {
    // Only Text4 becomes read-only; Combo2 is just coloured and can still be edited. Unlocking
    // sets a default-constructed palette on both.
    Text4->setReadOnly(locked);
    for (QWidget* w : std::initializer_list<QWidget*>{Combo2, Text4}) {
        if (locked) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, kCatalogueValue);
            w->setPalette(p);
        } else {
            w->setPalette(QPalette());
        }
    }
}

void TForm1::Combo1Change() {
    // The stored code, not the shown text, decides: the three fixed codes unlock unit and price
    // for typing, and any other code is looked up in AnalisisList.
    const QString code = StoredText(Combo1);
    CurKodeAnalisis = LowerAZ(code);
    if (code != QLatin1String("dihit") && code != QLatin1String("Taksir") && code != QLatin1String("ls")) {
        SetPriceLocked(true);
        // Every analysis with exactly this code fills the description and unit, and its division's
        // code and description; with no match those fields keep their text while the price is
        // still computed.
        for (const TATM& a : AnalisisList) {
            if (a.KodeAnalisis != code) continue;
            ShowStoredText(Text6, a.Uraian);
            SetComboText(Combo2, a.Satuan);
            for (const TATM& d : DivisiList) {
                if (d.KodeDivisi != a.KodeDivisi) continue;
                ShowStoredText(Text2, d.KodeDivisi);
                ShowStoredText(Text7, d.Uraian);
            }
        }
        ComputeHargaSatuanAhsp();
        // Same price rule as StringGrid2Click: HargaFaktor × the analysis unit price, then focus
        // moves to Text5.
        Text4->setText(FloatToText(HargaFaktor * HargaSatuanAnalisis));
        Text5->setFocus(Qt::OtherFocusReason);
    } else {
        SetPriceLocked(false);
    }
}

// Every change of the field shows its preview: what the user types, and
// the texts the program puts in (a chosen analysis, a refresh, "Bersih").
void TForm1::NumberFieldChange(QLineEdit* field) {
    // What the user types or pastes shows in the preview; the program's own
    // filling and emptying of the field (loading, "Simpan", "Bersih") does
    // not, and takes away a preview of the old text.
    if (editedField_ == field) {
        editedField_ = nullptr;
        ShowPreview(field);
    } else if (previewField_ == field) {
        HidePreview();
    }
}

void TForm1::Text4Change() { NumberFieldChange(Text4); }
void TForm1::Text5Change() { NumberFieldChange(Text5); }

void TForm1::Text8Change() {
    // The flag is 1 only while the text parses as a number; "-12" gives 1 and "abc" gives 0.
    // Text8Exit stores the percentage only with flag 1.
    NaikTurunValid = 0;
    if (ParseNumber(Text8->text())) NaikTurunValid = 1;
    NumberFieldChange(Text8);
}

void TForm1::Text10Change() {
    // Same rule for the tax percentage: PpnValid decides whether leaving Text10 stores it through
    // Button11Click.
    PpnValid = 0;
    if (ParseNumber(Text10->text())) PpnValid = 1;
    NumberFieldChange(Text10);
}

void TForm1::Text8Exit() {
    // Leaving Text8 with a number stores the percentage and refreshes the bill; leaving it with
    // anything else does nothing.
    if (NaikTurunValid == 1) Button10Click();
}

void TForm1::Text10Exit() {
    if (PpnValid == 1) Button11Click();
}

void TForm1::Text4Enter() {
    // A non-number is refused with a message and nothing is stored; Text5's Enter goes straight to
    // Button3Click, whose own checks apply.
    if (!ParseNumber(Text4->text())) {
        ShowNotNumberMsg(this);
        return;
    }
    Button3Click();
}

void TForm1::Text5Enter() { Button3Click(); }

void TForm1::ValidateNaikTurun() {
    // ValidateNaikTurunText may rewrite the text. It is written back only when it differs, so an
    // unchanged field gets no extra textChanged, and on failure focus returns to Text8.
    QString text = Text8->text();
    const bool ok = ValidateNaikTurunText(text, this);
    if (text != Text8->text()) Text8->setText(text);
    if (!ok) Text8->setFocus(Qt::OtherFocusReason);
}

void TForm1::LoadDocument() {
    // Both percentage fields are emptied first, so a document without an increase percentage
    // leaves Text8 empty, while Text10 shows 0 when the document has no PPN.
    Text8->clear();
    Text10->clear();
    const TDocLoadInfo info = ::LoadDocument();
    // ResultFlag from the load is kept and restored at the end, so the project-data entry
    // triggered below cannot change the result the caller reads.
    const uint8_t flag = ResultFlag;
    documentDamage_ = info.damaged;
    MarkDocumentRead();
    if (info.HasNaikTurun) Text8->setText(FloatToText(info.NaikTurunPersen));
    Text10->setText(FloatToText(info.HasPpn ? info.PpnPersen : 0.0));
    // the dated signature line needs the city; without it, or without the
    // project code, the project data are asked for
    const bool noKota = KotaRec.empty() || KotaRec.front().Uraian.isEmpty();
    // The dated line is built only when the first city record has text; otherwise, and separately
    // when the project code is missing, the project-data entry opens if its menu entry is visible.
    if (!noKota) BuildTanggalLine();
    else if (mnRevisi->isVisible()) mnRevisi->trigger();
    if ((Proyek.empty() || Proyek.front().Kode.isEmpty()) && mnRevisi->isVisible()) mnRevisi->trigger();
    ResultFlag = flag;
}

void TForm1::ShowGrandTotal() { Label2->setText(GrandTotalText()); }

void TForm1::Button1Click() {
    // A bad percentage (ResultFlag 1) stops the refresh; otherwise the document is reloaded, both
    // bill tables refilled and the total shown before the damage messages.
    ValidateNaikTurun();
    if (ResultFlag == 1) return;
    LoadDocument();
    FillRabItemGrid();
    FillRabDivisiGrid();
    ShowGrandTotal();
    // A damaged number is named once, not at every refresh: the database's
    // while it stays damaged, the document's while that document is open.
    const QString databaseDamage = DatabaseDamageText();
    Dialogs::messageOnce(databaseDamage, databaseDamage, namedDatabaseDamage_, this);
    Dialogs::messageOnce(documentDamage_, DocFile.FileName() + QLatin1Char('\n') + documentDamage_,
                         namedDocumentDamage_, this);
    // A total that every figure allows but a double does not hold (the
    // percentages multiply it) shows "?????": said once for the document.
    const QString tooLarge = IsUsableTotal(GrandTotalWithPpn()) ? QString() : TotalTooLargeText();
    Dialogs::messageOnce(tooLarge, DocFile.FileName(), namedTotalTooLarge_, this);
    // A figure the bill's columns cannot show, said once for the document.
    bool tooWide = tooLarge.isEmpty() && !IsShownFigure(GrandTotalWithPpn());
    for (const TVorb& item : RabItems)
        tooWide = tooWide || ((item.SubDivisi == 0 || item.SubDivisi == 2) &&
                              (!IsShownFigure(item.Volume) || !IsShownFigure(item.HargaSatuan) ||
                               !IsShownFigure(item.Volume * item.HargaSatuan)));
    Dialogs::messageOnce(tooWide && tooLarge.isEmpty() ? FigureTooWideText() : QString(), DocFile.FileName(),
                         namedFigureTooWide_, this);
}

void TForm1::Button2Click() {
    // Clears the entry fields and both combos; Combo2 needs its edit text cleared too because it
    // is editable. Text8 and Text10 keep their percentages.
    Text2->clear();
    Text7->clear();
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
    Text4->clear();
    Text5->clear();
    Text6->clear();
    Combo1->setCurrentIndex(-1);
}

QWidget* TForm1::FieldWidget(int field) const {
    // Maps the field named by SimpanRabItem's result to its widget; EntryField::None or any other
    // value gives null, and then no focus is set.
    switch (static_cast<EntryField>(field)) {
    case EntryField::Text2: return Text2;
    case EntryField::Combo2: return Combo2;
    case EntryField::Text4: return Text4;
    case EntryField::Text5: return Text5;
    case EntryField::Text6: return Text6;
    case EntryField::Text7: return Text7;
    case EntryField::Combo1: return Combo1;
    case EntryField::Text8: return Text8;
    case EntryField::Text10: return Text10;
    case EntryField::None: break;
    }
    return nullptr;
}

void TForm1::Button3Click() {
    TBillEntryTexts t;
    // Text fields and combos pass their stored text. The two number fields pass the text exactly
    // as typed, so SimpanRabItem does its own number check.
    t.Text2 = StoredText(Text2);
    t.Text7 = StoredText(Text7);
    t.Combo1 = StoredText(Combo1);
    t.Text6 = StoredText(Text6);
    t.Combo2 = StoredText(Combo2);
    t.Text5 = Text5->text();
    t.Text4 = Text4->text();
    const TSimpanResult r = SimpanRabItem(t, this);
    // On refusal the field named in the result gets focus and the entry is left as typed.
    if (!r.Stored) {
        if (QWidget* w = FieldWidget(static_cast<int>(r.Focus))) w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After a stored item the bill is refreshed and the entry cleared except Text2 and Text7, so
    // the next item starts in the same division.
    Button1Click();
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
    Text4->clear();
    Text5->clear();
    Text6->clear();
    Combo1->setCurrentIndex(-1);
}

void TForm1::Button10Click() {
    // Stops on a bad percentage as Button1Click does; otherwise the converted percentage is stored
    // as the increase record and the bill refreshed with it.
    ValidateNaikTurun();
    if (ResultFlag == 1) return;
    StorePercentRecord(dkNaikTurun, ConvertNumberOrThrow(Text8->text()));
    Button1Click();
}

void TForm1::Button11Click() {
    // Unlike Text8, the tax percentage is checked by TypedPercentRefusal: a non-empty refusal is
    // shown, focus returns to Text10 and nothing is stored.
    const double ppn = ConvertNumberOrThrow(Text10->text());
    if (const QString refusal = TypedPercentRefusal(dkPpn, ppn); !refusal.isEmpty()) {
        Dialogs::message(refusal, this);
        Text10->setFocus(Qt::OtherFocusReason);
        return;
    }
    StorePercentRecord(dkPpn, ppn);
    Button1Click();
}
