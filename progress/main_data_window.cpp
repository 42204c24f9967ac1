/*
 * Builds and runs the main-data window: a top-most window of line edits, a date field and combo
 * boxes. Their contents become a check input (Input), a record to store (Fields) and, through a
 * provider installed at construction, the signer names of the progress reports. Edits to the day
 * count or the SPMK date rewrite the end label and cap the days at the planned duration. Saving
 * runs the mingguan1 gate, stores the fields and marks them as stored for the open document. The
 * free functions at the end are what outputs call. PassDataUtamaGate creates Form27 on demand,
 * runs the gate, then requires that the stored SPMK date equals the checked one. ResultFlag,
 * RealisasiHari, TanggalMulai, PelaksanaCount, SpmkDate and DataUtamaStored are globals shared
 * with the callers.
 */
#include "progress/main_data_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "documents/tender/agency_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "progress/daily.h"
#include "progress/date_field.h"
#include "progress/progress_window.h"
#include "progress/records.h"
#include "ui/grid_util.h"
#include "ui/numfield.h"
#include "ui/stored_text_fields.h"
#include "ui/window_keys.h"

// The single instance, created on demand by PassDataUtamaGate, ShowMainDataWindow or the progress
// loader, and set back to null by its own destructor.
TForm27* Form27 = nullptr;

namespace {

// The window opens at 640 x 430 and scales against 640 x 480.
constexpr int kOpenWidth = 640, kOpenHeight = 430;
// The design font size recorded with every control for the resize rule.
constexpr int kFont = 9;

// Shared by both unit combos. Fields stores their index as 0 or 1, and HeadCountTenaga and
// HeadCountAlat pass the index on, so the order of the two items matters.
const QStringList kUnitItems = {QStringLiteral("Jam/Hour--yang setara"), QStringLiteral("Hari/OH/day--yang setara")};

// The planned duration in days, the Nomor of the first Proyek record. It is 0 when no project
// record is loaded, and the checks then receive 0 as the planned days.
int PlannedDays() { return Proyek.empty() ? 0 : Proyek.front().Nomor; }

// The key that ties the typed fields to one document: an absolute path, or an empty string when
// the open document has no file name.
QString OpenDocumentPath() {
    return DocFile.FileName().isEmpty() ? QString() : QFileInfo(DocFile.FileName()).absoluteFilePath();
}

}  // namespace

QString DefaultWilayahText() { return QStringLiteral("KABUPATEN SLEMAN"); }
QString DefaultKegiatanText() { return QStringLiteral("PROYEK KEGIATAN APBD"); }

// Order matters here. The controls must exist before the keys, FormCreate and SetDefaults touch
// them, and the signer provider is installed after all of them, so it reads fields that already
// exist.
TForm27::TForm27() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    buildControls();
    // Enter presses the focused button; Esc closes the window (the progress window comes back).
    InstallWindowKeys(this, Button6, [this] { close(); });
    FormCreate();
    SetDefaults();
    // The signature blocks of the progress reports read the four names as
    // they stand here.
    QPointer<TForm27> self(this);
    // Captures a QPointer rather than this: a provider called after the window is destroyed
    // returns empty signers instead of reading freed widgets.
    ProgressSignersProvider = [self]() {
        TProgressSigners s;
        if (self) {
            s.PptkNama = StoredText(self->Edit5);
            s.PptkNip = StoredText(self->Edit7);
            s.PengawasNama = StoredText(self->Edit4);
            s.PengawasNip = StoredText(self->Edit6);
        }
        return s;
    };
    // Registers Edit10 with the agency list only if that list already exists; otherwise
    // Button1Click registers it when it creates the list.
    EnsureAgencyTarget();
}

TForm27::~TForm27() {
    // Only the registered instance clears the global and the provider, so destroying any other
    // TForm27 leaves the active window's hooks in place.
    if (Form27 == this) {
        Form27 = nullptr;
        ProgressSignersProvider = nullptr;
    }
}

// Every control is a direct child of this window at its design rectangle. The three lambdas only
// bundle creation, placement and, for edits, a maximum text length.
void TForm27::buildControls() {
    resize(kOpenWidth, kOpenHeight);
    auto label = [this](const QString& text, const Design& d) {
        auto* l = new QLabel(text, this);
        Place(l, d);
        return l;
    };
    auto edit = [this](const Design& d, int maxLength) {
        auto* e = new QLineEdit(this);
        Place(e, d);
        e->setMaxLength(maxLength);
        return e;
    };
    auto combo = [this](const Design& d, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->addItems(items);
        Place(c, d);
        return c;
    };

    label(QStringLiteral("Pengawas Lap."), {16, 12, 130, 24});
    Edit4 = edit({150, 12, 200, 24}, 50);
    label(QStringLiteral("NIP"), {364, 12, 34, 24});
    Edit6 = edit({400, 12, 224, 24}, 50);
    label(QStringLiteral("PPTK"), {16, 42, 130, 24});
    Edit5 = edit({150, 42, 200, 24}, 50);
    label(QStringLiteral("NIP"), {364, 42, 34, 24});
    Edit7 = edit({400, 42, 224, 24}, 50);
    label(QStringLiteral("Pelaksana Lap."), {16, 72, 130, 24});
    Edit8 = edit({150, 72, 200, 24}, 50);
    label(QStringLiteral("Instansi"), {16, 102, 130, 24});
    Edit10 = edit({150, 102, 436, 24}, 255);
    Button1 = new QPushButton(QStringLiteral("---"), this);
    Place(Button1, {590, 102, 34, 24});
    Button1->setAutoDefault(false);
    label(QStringLiteral("PROYEK KEGIATAN"), {16, 132, 130, 24});
    Edit12 = edit({150, 132, 474, 24}, 50);
    label(QStringLiteral("KAB/KOD/PROV"), {16, 162, 130, 24});
    Edit11 = edit({150, 162, 474, 24}, 150);

    label(QStringLiteral("Tanggal SPMK"), {16, 200, 130, 24});
    DateEdit2 = new TDateField(this);
    Place(DateEdit2, {150, 200, 130, 24});
    label(QStringLiteral("Realita Pelaksanaan"), {16, 230, 130, 24});
    // The day count takes at most five characters.
    Edit9 = edit({150, 230, 60, 24}, 5);
    label(QStringLiteral("Hari  s/d"), {216, 230, 70, 24});
    // Starts with the unknown-end text; Gantispmk rewrites it whenever the days or the SPMK date
    // change.
    Label4 = label(UnknownEndText(), {290, 230, 240, 24});

    Label26 = label(QStringLiteral("== Untuk Laporan Harian =="), {16, 266, 320, 24});
    label(QStringLiteral("Jumlah Pelaksana Lapangan"), {16, 296, 200, 24});
    Combo1 = combo({220, 296, 60, 24},
                   {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Editable, so any count can be typed, but NoInsert keeps typed values out of the list and the
    // two-character limit caps the count at 99. Fields parses the text and falls back to 0.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->lineEdit()->setMaxLength(2);
    label(QStringLiteral("Jabatan Pimpinan"), {16, 326, 200, 24});
    Combo2 = combo({220, 326, 120, 24}, {QStringLiteral("Kepala "), QStringLiteral("Direktur ")});
    label(QStringLiteral("Satuan  Tenaga Kerja"), {16, 356, 200, 24});
    Combo3 = combo({220, 356, 230, 24}, kUnitItems);
    label(QStringLiteral("Satuan Sewa Alat"), {16, 386, 200, 24});
    Combo4 = combo({220, 386, 230, 24}, kUnitItems);
    Button6 = new QPushButton(QStringLiteral("Simpan data"), this);
    Place(Button6, {480, 340, 144, 60});
    Button6->setAutoDefault(false);

    // Days alone; Enter moves on to the supervisor.
    InstallWholeNumberFilter(Edit9, [this] { Edit4->setFocus(Qt::TabFocusReason); });
    // Both the day count and the date feed the end label, so a change to either reruns Gantispmk.
    // textChanged also fires on programmatic changes, so SetDefaults and LoadRecord run it too.
    connect(Edit9, &QLineEdit::textChanged, this, Guarded([this] { Gantispmk(); }));
    connect(DateEdit2, &QLineEdit::textChanged, this, Guarded([this] { Gantispmk(); }));
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button6, &QPushButton::clicked, this, Guarded([this] { Button6Click(); }));

    // The design values of the resize rule: every control as placed above.
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        layout_.controls.push_back(DesignOf(w, SpAll, kFont));
    }
}

void TForm27::FormCreate() {
    PaintWindow(this);
    setWindowTitle(AppTitle);
}

void TForm27::SetDefaults() {
    // The duration first: clearing the date checks the duration shown.
    Edit9->clear();
    // clearDate fires Gantispmk through textChanged. Because Edit9 is already empty, Gantispmk
    // returns before Kelamaan, so clearing shows no cap message.
    DateEdit2->clearDate();
    for (QLineEdit* e : {Edit4, Edit6, Edit5, Edit7, Edit8, Edit10}) e->clear();
    Edit12->setText(DefaultKegiatanText());
    Edit11->setText(DefaultWilayahText());
    // One field executor is the default count.
    Combo1->setCurrentIndex(1);
    Combo1->setEditText(QStringLiteral("1"));
    Combo2->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
    Combo4->setCurrentIndex(0);
    // Set last, because the change handlers above have already rewritten the label from the
    // cleared fields.
    Label4->setText(UnknownEndText());
}

// Called when the loaded document has no main-data record. Moving to another document resets the
// fields to their defaults, while reloading the same one keeps what was typed. Example: fields
// typed for A, then B is loaded, giving defaults and key B; loading A again also gives defaults.
void TForm27::KeepOnlyFieldsOf(const QString& documentPath) {
    if (fieldsDocument_ != documentPath) SetDefaults();
    fieldsDocument_ = documentPath;
}

void TForm27::LoadRecord(const TVorb& rec) {
    // The document path is noted first, so that a later KeepOnlyFieldsOf for the same document
    // keeps these values.
    fieldsDocument_ = OpenDocumentPath();
    ShowStoredText(Edit4, rec.Kode);
    ShowStoredText(Edit5, rec.NoKegiatan);
    ShowStoredText(Edit6, rec.KodeDivisi);
    ShowStoredText(Edit7, rec.Ekstra1);
    ShowStoredText(Edit8, rec.Ekstra2);
    // Setting the days and then the date each run Gantispmk. A stored duration above the planned
    // one can therefore be capped, with its message, while loading; Bukaprog then sets Label4
    // itself.
    Edit9->setText(QString::number(rec.Hari));
    ShowStoredText(Edit10, rec.Uraian);
    ShowStoredText(Edit11, rec.Pendahulu);
    ShowStoredText(Edit12, rec.Satuan);
    DateEdit2->setDays(rec.HargaSatuan);
    Combo1->setEditText(QString::number(rec.Durasi));
    // Any nonzero stored value selects the second item of the combo.
    Combo2->setCurrentIndex(rec.Nomor == 0 ? 0 : 1);
    Combo3->setCurrentIndex(rec.Bulan == 0 ? 0 : 1);
    Combo4->setCurrentIndex(rec.SubDivisi == 0 ? 0 : 1);
}

// The day count and the executor count are passed as typed; parsing and range checks are left to
// CheckDataUtama.
TDataUtamaInput TForm27::Input() const {
    TDataUtamaInput in;
    in.Pptk = StoredText(Edit5);
    in.Pelaksana = StoredText(Edit8);
    in.Pengawas = StoredText(Edit4);
    in.Instansi = StoredText(Edit10);
    in.Hari = Edit9->text();
    in.SpmkEmpty = DateEdit2->isEmpty();
    in.Spmk = DateEdit2->date();
    in.PelaksanaCount = Combo1->currentText();
    return in;
}

// An unparsable day count or executor count becomes 0, and each combo collapses to 0 or 1 by its
// index. Button6Click stores this record only after mingguan1 passes.
TDataUtamaRecord TForm27::Fields() const {
    TDataUtamaRecord d;
    d.Pengawas = StoredText(Edit4);
    d.PengawasNip = StoredText(Edit6);
    d.Pelaksana = StoredText(Edit8);
    d.Instansi = StoredText(Edit10);
    d.Kegiatan = StoredText(Edit12);
    d.Pptk = StoredText(Edit5);
    d.PptkNip = StoredText(Edit7);
    d.Wilayah = StoredText(Edit11);
    d.Spmk = DateEdit2->days();
    d.Hari = uint16_t(ParseInteger(Edit9->text()).value_or(0));
    d.Pelaksanaan = ParseInteger(Combo1->currentText()).value_or(0);
    d.SatuanTenaga = Combo3->currentIndex() > 0 ? 1 : 0;
    d.SatuanAlat = Combo4->currentIndex() > 0 ? 1 : 0;
    d.Direktur = Combo2->currentIndex() > 0 ? 1 : 0;
    return d;
}

// Maps the field a check failed on to the widget that takes focus. None, or any value not listed,
// gives null, and mingguan1 then only shows the message.
QWidget* TForm27::FieldWidget(TDataUtamaField field) const {
    switch (field) {
    case TDataUtamaField::Pptk: return Edit5;
    case TDataUtamaField::Pelaksana: return Edit8;
    case TDataUtamaField::Pengawas: return Edit4;
    case TDataUtamaField::Instansi: return Edit10;
    case TDataUtamaField::Hari: return Edit9;
    case TDataUtamaField::Spmk: return DateEdit2;
    case TDataUtamaField::PelaksanaCount: return Combo1;
    case TDataUtamaField::None: break;
    }
    return nullptr;
}

void TForm27::mingguan1() {
    // Reset first, so a passing check leaves 0. On success, the three globals take the check's
    // parsed values.
    ResultFlag = 0;
    const TDataUtamaCheck c = CheckDataUtama(Input(), PlannedDays());
    if (c.field == TDataUtamaField::None) {
        RealisasiHari = c.hari;
        TanggalMulai = c.mulai;
        PelaksanaCount = c.pelaksana;
        return;
    }
    Dialogs::message(c.message, this);
    // A capped day count already holds its message. The field is set to the planned days and needs
    // no focus change.
    if (c.capped) {
        Edit9->setText(QString::number(PlannedDays()));  // runs Kelamaan again, which passes
        // Assigned after setText, because the Kelamaan that setText triggers resets ResultFlag to
        // 0.
        ResultFlag = 1;
        return;
    }
    ResultFlag = 1;
    if (QWidget* w = FieldWidget(c.field)) w->setFocus(Qt::OtherFocusReason);
}

// Example: 40 days typed against a planned 30, if the check caps it. The message shows, Edit9
// becomes "30" and ResultFlag is 1. That setText re-enters Gantispmk and Kelamaan, which passes
// and sets 0, so the final assignment must come after it.
void TForm27::Kelamaan() {
    ResultFlag = 0;
    const TKelamaan k = CheckKelamaan(Edit9->text(), PlannedDays());
    if (!k.capped) return;
    Dialogs::message(k.message, this);
    Edit9->setText(QString::number(PlannedDays()));
    ResultFlag = 1;
}

// The end label is refreshed on every change. The cap is skipped while the day field is empty, so
// clearing it gives no message.
void TForm27::Gantispmk() {
    Label4->setText(EndDateLabel(Edit9->text(), DateEdit2->isEmpty(), DateEdit2->date()));
    if (Edit9->text().isEmpty()) return;
    Kelamaan();
}

void TForm27::Button6Click() {
    mingguan1();
    if (ResultFlag == 1) return;
    // SpmkDate and DataUtamaStored are set only after storing. PassDataUtamaGate compares SpmkDate
    // with the checked start date, so an output after a date change that was not saved is refused.
    StoreDataUtama(Fields());
    fieldsDocument_ = OpenDocumentPath();
    ShowSavedMsg(this);
    SpmkDate = DateEdit2->days();
    DataUtamaStored = true;
    // The progress window's period label takes the saved start date and the end label's text.
    if (Form24)
        Form24->Label3->setText(LongDateText(SpmkDate) + QStringLiteral(" s/d ") + Label4->text());
}

void TForm27::EnsureAgencyTarget() {
    // agencyList_ is a QPointer, so a destroyed list reads as null and a newly created Form8 is
    // registered again. The same list is registered only once.
    if (!Form8 || agencyList_ == Form8) return;
    Form8->RegisterPickTarget(Edit10);
    agencyList_ = Form8;
}

void TForm27::Button1Click() {
    if (!Form8) Form8 = new TForm8;
    EnsureAgencyTarget();
    ShowAgencyList();
}

void TForm27::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimised, so
    // FormShow runs only for show() calls.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm27::FormShow() {
    // The progress window stays hidden while this one shows; FormClose decides whether it comes
    // back.
    if (Form24) Form24->hide();
}

void TForm27::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    RunGuarded([this] { FormClose(); });
}

void TForm27::FormClose() {
    if (!Form24) return;
    // Without "Realita Pelaksanaan" the progress window would ask for it
    // again at once and bring this window back: the user leaves to the main
    // window instead (the progress window's close enables it).
    if (Edit9->text().isEmpty())
        Form24->close();
    else
        Form24->show();
}

void TForm27::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm27::FormResize() { ScaleWindow(this, layout_); }

// ---- For the outputs ----------------------------------------------------------------------------------

void ShowDataUtamaIncomplete() { Dialogs::message(DataUtamaIncompleteText()); }

bool PassDataUtamaGate() {
    // Two stages. First the field check; then the stored data must match, meaning DataUtamaStored
    // is set and the checked start date, in days, equals SpmkDate. Example: data saved with one
    // SPMK date and the date then edited without saving gives different day values and the
    // not-stored message. Either failure shows the main-data window and leaves ResultFlag at 1.
    if (!Form27) Form27 = new TForm27;
    Form27->mingguan1();
    if (ResultFlag == 1) {
        ShowDataUtamaIncomplete();
        ShowMainDataWindow();
        return false;
    }
    if (!DataUtamaStored || DateToDays(TanggalMulai) != SpmkDate) {
        Dialogs::message(DataUtamaNotStoredText(), Form27);
        ShowMainDataWindow();
        ResultFlag = 1;
        return false;
    }
    return true;
}

// Without the window, index 0, the first unit item, is passed.
int64_t HeadCountTenaga(double q) { return HeadCount(q, Form27 ? Form27->Combo3->currentIndex() : 0); }
int64_t HeadCountAlat(double q) { return HeadCount(q, Form27 ? Form27->Combo4->currentIndex() : 0); }
