/*
 * Builds and runs the window that edits the company texts and the open document's project record.
 * The constructor places every label, line edit, the date edit and four buttons at fixed pixel
 * positions. It wires the buttons and the duration field through Guarded, and makes the window the
 * event filter of each line edit so Enter can hop between fields. Each show requested by the
 * program refills the fields from Proyek[0] and the four company record lists. Closing reloads the
 * main window's document and grids when a document file is open, then enables the main window
 * again. ShowProjectDataWindow creates the single instance on first use.
 */
#include "estimate/project_window.h"
#include "platform/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/datafiles.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "ui/calendar_locale.h"
#include "ui/grid_util.h"
#include "ui/numfield.h"
#include "ui/label_fit.h"
#include "ui/stored_text_fields.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "core/project_data.h"
#include "platform/dialogs.h"

// The one window instance: created by the first call of ShowProjectDataWindow and reused by later
// calls.
TForm7* Form7 = nullptr;

namespace {

// Returns a copy of the base font with a size in pixels, so captions keep the pixel sizes of the
// fixed layout whatever point size the base font has; bold stays off unless asked.
QFont pixelFont(const QFont& base, int pixels, bool bold = false) {
    QFont f = base;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

// Creates a caption and its line edit on one 27-pixel row. The caption ends 4 pixels before the
// edit: labelX 32 and editX 232 give a 196-pixel caption. Every edit made here gets this window as
// its event filter, which eventFilter uses for Enter and for leaving the duration field.
QLineEdit* TForm7::addEdit(const QString& label, int labelX, int editX, int y, int width,
                           int labelPixels) {
    auto* l = new QLabel(label, this);
    l->setFont(pixelFont(font(), labelPixels));
    l->setGeometry(labelX, y, editX - labelX - 4, 27);
    auto* e = new QLineEdit(this);
    e->setFont(pixelFont(font(), 16));
    e->setGeometry(editX, y, width, 27);
    e->installEventFilter(this);
    return e;
}

TForm7::TForm7(TForm1* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                           Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      main_(mainWindow) {
    // The fixed 708 x 506 size matches the absolute geometries below; no layout manager moves the
    // widgets.
    setFixedSize(708, 506);
    PaintWindow(this);

    // Only the window-text role is set, so each heading's other colours still come from the
    // window.
    QPalette red;
    red.setColor(QPalette::WindowText, Qt::red);
    Label25 = new QLabel(QStringLiteral("Data Perusahaan"), this);
    Label25->setFont(pixelFont(font(), 27));
    Label25->setPalette(red);
    Label25->setGeometry(16, 8, 400, 34);
    Label24 = new QLabel(QStringLiteral("Data Proyek"), this);
    Label24->setFont(pixelFont(font(), 27));
    Label24->setPalette(red);
    Label24->setGeometry(16, 184, 400, 34);

    // Company block: captions at x 32, fields at x 232, 235 pixels wide, rows 32 pixels apart from
    // y 48.
    Edit8 = addEdit(QStringLiteral("Perusahaan/Instansi"), 32, 232, 48, 235);
    Edit10 = addEdit(QStringLiteral("Kota"), 32, 232, 80, 235);
    Edit9 = addEdit(QStringLiteral("Nama Penanda Tangan"), 32, 232, 112, 235);
    Edit11 = addEdit(QStringLiteral("Jabatan"), 32, 232, 144, 235);

    // Project block: fields start at x 216, rows from y 224 at the same 32-pixel pitch; the
    // "Kegiatan" caption takes a smaller 16-pixel font.
    Edit2 = addEdit(QStringLiteral("Kode Proyek"), 32, 216, 224, 251);
    Edit3 = addEdit(QStringLiteral("Kegiatan (boleh kosong)"), 32, 216, 256, 416, 16);
    Edit4 = addEdit(QStringLiteral("Pekerjaan"), 32, 216, 288, 480);
    Edit5 = addEdit(QStringLiteral("Lokasi"), 32, 216, 320, 195);
    Edit6 = addEdit(QStringLiteral("Tahun Anggaran"), 32, 216, 352, 147);
    Edit7 = addEdit(QStringLiteral("Volume"), 32, 216, 384, 147);
    Edit12 = addEdit(QStringLiteral("Lama Pelaksanaan"), 32, 216, 416, 80);
    // Unit caption after the 80-pixel duration field: that field ends at 216 + 80 = 296, so the
    // caption starts 8 pixels later.
    auto* hari = new QLabel(QStringLiteral("hari"), this);
    hari->setFont(pixelFont(font(), 19));
    hari->setGeometry(304, 416, 60, 27);
    // Length limits on the code, activity, work and location texts; the other fields get none
    // here.
    Edit2->setMaxLength(50);
    Edit3->setMaxLength(150);
    Edit4->setMaxLength(255);
    Edit5->setMaxLength(150);

    auto* tl = new QLabel(QStringLiteral("Tanggal Penawaran"), this);
    tl->setFont(pixelFont(font(), 19));
    tl->setGeometry(32, 448, 180, 27);
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setFont(pixelFont(font(), 16));
    DateEdit1->setGeometry(216, 448, 147, 27);
    // The date shows day first, e.g. 05-03-2024; the popup calendar opens from the field.
    DateEdit1->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    DateEdit1->setCalendarPopup(true);
    UseIndonesianCalendar(DateEdit1->calendarWidget());
    DateEdit1->setToolTip(QStringLiteral("Klik Cepat 2x untuk mengganti tanggal"));

    // All four buttons share one 21-pixel font and a 120 x 39 size.
    auto makeButton = [this](const QString& text, int x, int y) {
        auto* b = new QPushButton(text, this);
        b->setFont(pixelFont(font(), 21));
        b->setGeometry(x, y, 120, 39);
        return b;
    };
    // Each block gets its own save and clear pair in the column at x 512: the company pair beside
    // the company rows, the project pair near the bottom.
    Button5 = makeButton(QStringLiteral("Simpan"), 512, 48);
    Button9 = makeButton(QStringLiteral("Bersih"), 512, 100);
    Button4 = makeButton(QStringLiteral("Simpan"), 512, 360);
    Button8 = makeButton(QStringLiteral("Bersih"), 512, 412);

    // Tab runs through the company block, the project block and the date, then the four buttons;
    // setTabOrder links each neighbouring pair, so 16 widgets give 15 links.
    QWidget* order[] = {Edit8, Edit10, Edit9, Edit11, Edit2, Edit3, Edit4, Edit5,
                        Edit6, Edit7, Edit12, DateEdit1, Button5, Button9, Button4, Button8};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // A caption wider than its design width in the application font grows
    // into the gap before its field ("Nama Penanda Tangan").
    FitLabelsToText(this);

    // Each click runs its handler inside Guarded.
    connect(Button4, &QPushButton::clicked, this, Guarded([this]() { Button4Click(); }));
    connect(Button8, &QPushButton::clicked, this, Guarded([this]() { Button8Click(); }));
    connect(Button5, &QPushButton::clicked, this, Guarded([this]() { Button5Click(); }));
    connect(Button9, &QPushButton::clicked, this, Guarded([this]() { Button9Click(); }));
    // The duration takes digits alone; Enter moves on to the date. An empty
    // field while typing is no error: it is checked when left and on saving.
    InstallWholeNumberFilter(Edit12, [this] { moveFocus(DateEdit1); });
    // textEdited fires only for user edits, so the setText in FormShow triggers no check.
    connect(Edit12, &QLineEdit::textEdited, this, Guarded([this]() { Edit12Change(); }));

    // Runs last, after every widget exists.
    FormCreate();
}

// Reads AppTitle once, at construction.
void TForm7::FormCreate() { setWindowTitle(AppTitle); }

// A spontaneous show comes from the window system, e.g. restoring from minimized. Only a show
// requested by the program re-centres the window and refills its fields, so text typed before a
// restore is kept.
void TForm7::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    RunGuarded([this] { FormShow(); });
}

void TForm7::FormShow() {
    // With no project record yet, a default TVorb fills the fields. The project record reuses the
    // generic TVorb fields: Pendahulu holds the activity, Uraian the work, Ekstra2 the location,
    // Satuan the budget year, NoKegiatan the volume and Nomor the duration in days.
    const TVorb p = Proyek.empty() ? TVorb{} : Proyek[0];
    ShowStoredText(Edit2, p.Kode);
    ShowStoredText(Edit3, p.Pendahulu);
    ShowStoredText(Edit4, p.Uraian);
    ShowStoredText(Edit5, p.Ekstra2);
    ShowStoredText(Edit6, p.Satuan);
    ShowStoredText(Edit7, p.NoKegiatan);
    // The duration is numeric, so it is shown with setText rather than through ShowStoredText.
    Edit12->setText(QString::number(p.Nomor));
    // Each company list carries its text in its first record; an empty list leaves its field
    // empty.
    auto uraian = [](const std::vector<TATM>& list) { return list.empty() ? QString() : list[0].Uraian; };
    ShowStoredText(Edit8, uraian(PerusahaanRec));
    ShowStoredText(Edit9, uraian(PenandaTanganRec));
    ShowStoredText(Edit10, uraian(KotaRec));
    ShowStoredText(Edit11, uraian(JabatanRec));
    // A date from the record that is not valid falls back to today's date.
    const QDate offer = ProjectOfferDate(p);
    DateEdit1->setDate(offer.isValid() ? offer : QDate::currentDate());
}

// The base close runs first; FormClose then runs guarded.
void TForm7::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    RunGuarded([this] { FormClose(); });
}

// The document is reloaded and both grids refilled only while the document file is open. Whether
// or not that happens, the main window, which ShowProjectDataWindow disabled, is enabled again.
void TForm7::FormClose() {
    if (main_) {
        if (DocFile.IsOpen()) {
            main_->LoadDocument();
            main_->FillRabItemGrid();
            main_->FillRabDivisiGrid();
        }
        main_->setEnabled(true);
    }
}

namespace {

// Example: "Lokasi" gives "Lokasi masih kosong, isi dulu."
QString FieldEmptyText(const QString& name) { return name + QStringLiteral(" masih kosong, isi dulu."); }

// A message with the focus put back on the field.
void refuse(QWidget* window, QWidget* field, const QString& text) {
    Dialogs::message(text, window);
    field->setFocus();
}

} // namespace

// Project save. The checks run in this order: code, activity (a warning only), the five required
// fields, the date, the duration as an integer, the duration's bound, then conflicts with the
// loaded items' schedule. The first failure shows its message and stops. Only when every check
// passes is the record saved and the main window's document reloaded.
void TForm7::Button4Click() {
    if (StoredText(Edit2).isEmpty())
        return refuse(this, Edit2, QStringLiteral("Kode Proyek masih kosong, isi dulu kode proyeknya."));
    // An empty activity is not refused; the save goes on after the message.
    if (StoredText(Edit3).isEmpty())
        Dialogs::message(QStringLiteral("Kegiatan masih kosong. ") + QStringLiteral("Kegiatan Tidak akan tercetak."),
                         this);
    const struct {
        QLineEdit* edit;
        const char* name;
    } required[] = {
        {Edit4, "Pekerjaan"}, {Edit5, "Lokasi"}, {Edit6, "Tahun Anggaran"},
        {Edit7, "Volume"},    {Edit12, "Lama Pelaksanaan"},
    };
    // Only the first empty field in this order is reported; e.g. with Lokasi and Volume both
    // empty, the message names Lokasi and the focus goes there.
    for (const auto& r : required)
        if (r.edit->text().isEmpty())
            return refuse(this, r.edit, FieldEmptyText(QString::fromUtf8(r.name)));
    if (DateEdit1->text().isEmpty())
        return refuse(this, DateEdit1, QStringLiteral("Tanggal masih Kosong..."));
    // A duration that does not parse as an integer stops the save with the not-an-integer message.
    const std::optional<int> days = ParseInteger(Edit12->text());
    if (!days) {
        ShowNotIntegerMsg(this);
        Edit12->setFocus();
        return;
    }
    const TDurationCheck bound = CheckProjectDuration(*days);
    if (!bound.ok) return refuse(this, Edit12, bound.message);
    // A non-negative result is an index into RabItems. The message names that item, nothing is
    // saved, and the focus is left where it is.
    const int conflict = FindScheduleConflict(*days, RabItems);
    if (conflict >= 0) {
        Dialogs::message(ScheduleConflictMsgText(RabItems[size_t(conflict)]), this);
        return;
    }
    // The record carries the city from the company block as well; the company name, the signer and
    // the position are not part of it.
    TProjectData d;
    d.Kode = StoredText(Edit2);
    d.Kegiatan = StoredText(Edit3);
    d.Pekerjaan = StoredText(Edit4);
    d.Lokasi = StoredText(Edit5);
    d.TahunAnggaran = StoredText(Edit6);
    d.Volume = StoredText(Edit7);
    d.Kota = StoredText(Edit10);
    d.LamaHari = *days;
    d.Tanggal = DateEdit1->date();
    SaveProjectRecord(d);
    ShowSavedMsg(this);
    if (main_) main_->LoadDocument();
}

// Clears the seven project text fields only; the date keeps its value.
void TForm7::Button8Click() {
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();
    Edit6->clear();
    Edit7->clear();
    Edit12->clear();
    Edit2->clear();
}

// Company save: the four texts must all be non-empty, checked in the order company, signer, city,
// position, and the first empty one gets the focus. Then all four are saved together and
// ReloadDatabase runs before the saved message.
void TForm7::Button5Click() {
    if (StoredText(Edit8).isEmpty())
        return refuse(this, Edit8, QStringLiteral("Perusahaan/instansi") + QStringLiteral(" masih kosong, isi dulu."));
    if (StoredText(Edit9).isEmpty())
        return refuse(this, Edit9, QStringLiteral("Nama penanda tangan masih kosong, isi dulu."));
    if (StoredText(Edit10).isEmpty())
        return refuse(this, Edit10, QStringLiteral("Kota masih kosong, isi dulu."));
    if (StoredText(Edit11).isEmpty())
        return refuse(this, Edit11, QStringLiteral("Jabatan") + QStringLiteral(" masih kosong, isi dulu."));
    TCompanyTexts t;
    t.Perusahaan = StoredText(Edit8);
    t.PenandaTangan = StoredText(Edit9);
    t.Kota = StoredText(Edit10);
    t.Jabatan = StoredText(Edit11);
    SaveCompanyTexts(t);
    ReloadDatabase();
    ShowSavedMsg(this);
}

void TForm7::Button9Click() {
    Edit8->clear();
    Edit9->clear();
    Edit10->clear();
}

// Checks a typed duration at once. An empty field passes silently. A non-integer or an
// out-of-bound number shows its message, but the text is left as typed.
void TForm7::Edit12Change() {
    if (Edit12->text().isEmpty()) return;
    const std::optional<int> days = ParseInteger(Edit12->text());
    if (!days) return ShowNotIntegerMsg(this);
    const TDurationCheck bound = CheckProjectDuration(*days);
    if (!bound.ok) Dialogs::message(bound.message, this);
}

// Leaving the duration field: an empty field is reported here, and any other text goes through the
// same checks as typing.
void TForm7::Edit12Exit() {
    if (Edit12->text().isEmpty()) {
        Dialogs::message(FieldEmptyText(QStringLiteral("Lama Pelaksanaan")), this);
        return;
    }
    Edit12Change();
}

// Every Enter-driven move beeps before it moves the focus.
void TForm7::moveFocus(QWidget* next) {
    QApplication::beep();
    next->setFocus();
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        if (watched == Edit12 && event->type() == QEvent::FocusOut) {
            // Left for another field of the window: the duration is checked
            // now. Not for a message box or another window, nor for a button:
            // "Simpan" checks it itself and "Bersih" empties it.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            // The button test uses the widget QApplication reports as focused while this FocusOut
            // is handled.
            const bool toButton = qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr;
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !toButton && isVisible())
                Edit12Exit();
            // The event always goes on to the base filter, so the field still loses the focus as
            // usual.
            return QWidget::eventFilter(watched, event);
        }
        // Apart from the duration's FocusOut, only key presses are handled; everything else passes
        // through.
        if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Enter goes to a fixed next field. Fields with no entry here, such as the duration, pass
        // Enter on; the constructor gives the duration its own Enter handling.
        if (enter) {
            QWidget* next = nullptr;
            if (watched == Edit2) next = Edit3;
            else if (watched == Edit3) next = Edit4;
            else if (watched == Edit4) next = Edit5;
            else if (watched == Edit5) next = Edit6;
            else if (watched == Edit6) next = Edit7;
            else if (watched == Edit7) next = Edit12;
            else if (watched == Edit8) next = Edit9;
            else if (watched == Edit9) next = Edit11;
            else if (watched == Edit10 || watched == Edit11) next = Edit9;
            // Consumed, so the line edit does not also act on the Enter key.
            if (next) {
                moveFocus(next);
                return true;
            }
            return QWidget::eventFilter(watched, event);
        }
        return QWidget::eventFilter(watched, event);
    });
}

// Reuses the one window. A call with a main window rebinds the window to it. That main window is
// disabled after the show, and FormClose enables it again.
void ShowProjectDataWindow(TForm1* mainWindow) {
    if (!Form7) Form7 = new TForm7(mainWindow);
    if (mainWindow) Form7->setMainWindow(mainWindow);
    Form7->show();
    Form7->raise();
    Form7->activateWindow();
    if (mainWindow) mainWindow->setEnabled(false);
}
