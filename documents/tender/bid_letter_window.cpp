/*
 * TForm15 edits the seven bid letter fields, composes the letter into Memo1, prints that view and
 * exports a workbook. Each program-requested show disables the main window, loads the stored
 * record, and clears Memo1 when it was composed for another document file; closing enables the
 * main window again. Composing and exporting both start with CheckPenawaranValue, which sets
 * ResultFlag to 1 on a bad validity. The clicked button sets StandardVariant first. Edit2 is
 * registered with Form8, so a pick in the agency list fills the "Dinas" field.
 */
#include "documents/tender/bid_letter_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "documents/tender/agency_window.h"
#include "documents/tender/bid_letter_print.h"
#include "documents/tender/bid_letter_xls.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_options_window.h"
#include "documents/paper/xls_setup.h"
#include "estimate/main_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "ui/grid_util.h"
#include "platform/shown_text.h"
#include "ui/stored_text_fields.h"

TForm15* Form15 = nullptr;

namespace {

// Design of the window.
constexpr int kWidth = 776, kHeight = 572;
constexpr Design dPanel1{16, 8, 600, 130}, dButton5{624, 8, 136, 30};
// Each field row n starts at top 150 + 30·n. For example, "Dinas" is row 2 at top 210.
constexpr int kLabelLeft = 16, kLabelWidth = 250, kFieldLeft = 268, kFieldWidth = 220, kFirstRow = 150,
              kRowStep = 30, kRowHeight = 24;
constexpr Design dCalendar{500, 150, 260, 204};
constexpr Design dButton1{16, 362, 90, 30}, dButton3{112, 362, 180, 30}, dButton9{298, 362, 180, 30},
    dButton4{484, 362, 150, 30}, dButton6{112, 398, 180, 30}, dButton10{298, 398, 180, 30};
constexpr Design dMemo1{16, 436, 728, 120};

// This accepts both the main Return key and the keypad Enter key.
bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

// The window has no parent, so it is a top-level window. MainWindow is kept as the window to
// disable while this one is open.
TForm15::TForm15(QWidget* mainWindow) : QWidget(nullptr, Qt::Window), MainWindow(mainWindow) {
    resize(kWidth, kHeight);

    Panel1 = new QFrame(this);
    Place(Panel1, dPanel1);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Image2 = new KopPictureLabel(Panel1);
    // Image2 covers all of Panel1, so rendering the panel includes the letterhead picture.
    Image2->setGeometry(0, 0, dPanel1.width, dPanel1.height);
    Label8 = new QLabel(this);
    // Label8 is never shown itself; it is only handed to PickKopPicture.
    Label8->setVisible(false);

    int row = 0;
    // Each call adds a label and an edit on the next row, and installs this window's filter for
    // Enter navigation and digit filtering.
    auto field = [this, &row](const QString& label, int width = kFieldWidth) {
        const int top = kFirstRow + row * kRowStep;
        auto* l = new QLabel(label, this);
        Place(l, {kLabelLeft, top, kLabelWidth, kRowHeight});
        auto* e = new QLineEdit(this);
        Place(e, {kFieldLeft, top, width, kRowHeight});
        e->installEventFilter(this);
        ++row;
        return e;
    };
    Edit1 = field(QStringLiteral("No Surat"));
    Edit7 = field(QStringLiteral("Kepada"));
    // "Dinas" is 30 pixels narrower to leave room for Button7. The edit is 190 wide and ends at
    // 458; the button starts at 462.
    Edit2 = field(QStringLiteral("Dinas"), kFieldWidth - 30);
    Button7 = new QPushButton(QStringLiteral("---"), this);
    // The button's top uses row index 2, the "Dinas" row.
    Place(Button7, {kFieldLeft + kFieldWidth - 26, kFirstRow + 2 * kRowStep, 26, kRowHeight});
    Edit3 = field(QStringLiteral("Di"));
    Edit4 = field(QStringLiteral("Masa Berlakunya surat penawaran (hari)"), 80);
    Edit5 = field(QStringLiteral("No Dok. Pengadaan"));
    Edit6 = field(QStringLiteral("Tgl No Dok. Pengadaan"));
    // Edit6 is disabled, so only DBCalendar1Click writes it. Its empty check in Button1Click
    // therefore depends on a calendar click.
    Edit6->setEnabled(false);  // filled from the calendar only
    Edit7->setText(DefaultKepadaText());

    DBCalendar1 = new QCalendarWidget(this);
    Place(DBCalendar1, dCalendar);
    DBCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    DBCalendar1->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));

    auto button = [this](const QString& text, const Design& d) {
        auto* b = new QPushButton(text, this);
        Place(b, d);
        b->setAutoDefault(false);
        return b;
    };
    Button5 = button(QStringLiteral("Cari File Kop Surat"), dButton5);
    Button1 = button(QStringLiteral("Simpan"), dButton1);
    Button3 = button(QStringLiteral("Tampilkan Penawaran Std "), dButton3);
    Button9 = button(QStringLiteral("Tampilkan Penawaran PL"), dButton9);
    Button4 = button(QStringLiteral("Cetak dari Tampilan"), dButton4);
    Button6 = button(QStringLiteral("Ke xls std"), dButton6);
    Button10 = button(QStringLiteral("Ke xls PL"), dButton10);

    Memo1 = new QPlainTextEdit(this);
    Place(Memo1, dMemo1);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guarded([this] { Button3Click(); }));
    connect(Button9, &QPushButton::clicked, this, Guarded([this] { Button9Click(); }));
    connect(Button4, &QPushButton::clicked, this, Guarded([this] { Button4Click(); }));
    connect(Button6, &QPushButton::clicked, this, Guarded([this] { Button6Click(); }));
    connect(Button10, &QPushButton::clicked, this, Guarded([this] { Button10Click(); }));
    connect(Button5, &QPushButton::clicked, this, Guarded([this] { Button5Click(); }));
    connect(Button7, &QPushButton::clicked, this, Guarded([this] { Button7Click(); }));
    connect(DBCalendar1, &QCalendarWidget::clicked, this,
            Guarded([this](const QDate& date) { DBCalendar1Click(date); }));

    // This only registers when Form8 already exists; Button7Click tries again after
    // ShowAgencyList.
    registerWithAgencyList();
    FormCreate();
}

void TForm15::FormCreate() { setWindowTitle(AppTitle); }

void TForm15::registerWithAgencyList() {
    // agencyList_ remembers which Form8 received Edit2, so repeated calls register only once. A
    // different Form8 gets its own registration.
    if (!Form8 || agencyList_ == Form8) return;
    Form8->RegisterPickTarget(Edit2);
    agencyList_ = Form8;
}

// ---- Show and close -----------------------------------------------------------------------------

void TForm15::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm15::FormShow() {
    // The calendar returns to today on every show.
    DBCalendar1->setSelectedDate(QDate::currentDate());
    // The main window stays disabled until FormClose enables it again.
    if (QWidget* main = OpenerOrMainWindow(MainWindow)) main->setEnabled(false);
    LoadPenawaranData();
    // composedFor_ names the file the view was composed for. A view from another document is
    // cleared so it cannot be printed by mistake.
    if (composedFor_ != DocFile.FileName()) Memo1->clear();
}

void TForm15::FormClose() {
    if (QWidget* main = OpenerOrMainWindow(MainWindow)) main->setEnabled(true);
}

void TForm15::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

// ---- The letter data ------------------------------------------------------------------------------

TPenawaranData TForm15::Data() const {
    // The fields are read fresh on every call; nothing is cached.
    TPenawaranData d;
    d.NoSurat = StoredText(Edit1);
    d.Kepada = StoredText(Edit7);
    d.Dinas = StoredText(Edit2);
    d.Di = StoredText(Edit3);
    d.MasaBerlaku = StoredText(Edit4);
    d.NoDokumen = StoredText(Edit5);
    d.TglDokumen = StoredText(Edit6);
    return d;
}

void TForm15::ClearFields() {
    // Edit7 is not cleared but set back to the default addressee.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->clear();
    Edit7->setText(DefaultKepadaText());
}

void TForm15::LoadPenawaranData() {
    const std::optional<TPenawaranData> stored = ReadPenawaranRecord();
    if (!stored) {
        ClearFields();
        return;
    }
    ShowStoredText(Edit1, stored->NoSurat);
    ShowStoredText(Edit2, stored->Dinas);
    ShowStoredText(Edit3, stored->Di);
    ShowStoredText(Edit4, stored->MasaBerlaku);
    ShowStoredText(Edit5, stored->NoDokumen);
    ShowStoredText(Edit6, stored->TglDokumen);
    // An empty stored Kepada leaves Edit7 with whatever it already holds.
    if (!stored->Kepada.isEmpty()) ShowStoredText(Edit7, stored->Kepada);
}

void TForm15::Button1Click() {
    // The first empty field, in this order, stops the save.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) {
        if (!e->text().isEmpty()) continue;
        ShowEmptyFieldMsg(this);
        // The disabled Edit6 cannot take focus, so focus stays where it is when that field is
        // empty.
        if (e->isEnabled()) e->setFocus(Qt::OtherFocusReason);
        return;
    }
    WritePenawaranRecord(Data());
    ShowSavedMsg(this);
}

void TForm15::CheckPenawaranValue() {
    // ResultFlag works as the result: 0 when the validity is a whole number, 1 when it is not.
    ResultFlag = 0;
    if (PenawaranValidityDays(Edit4->text())) return;
    ShowNotIntegerMsg(this);
    Edit4->setFocus(Qt::OtherFocusReason);
    ResultFlag = 1;
}

// ---- The letter ----------------------------------------------------------------------------------

void TForm15::ComposePenawaranLetter() {
    CheckPenawaranValue();
    if (ResultFlag == 1) return;
    // CheckPenawaranValue has just returned with ResultFlag 0, so PenawaranValidityDays yields a
    // value here.
    const QStringList lines = ::ComposePenawaranLetter(Data(), StandardVariant, CurrentPenawaranContext(),
                                                       *PenawaranValidityDays(Edit4->text()));
    // Shown as it prints (each line in its shown form, as the print takes it).
    QStringList shown;
    for (const QString& line : lines) shown << DisplayText(line);
    Memo1->setPlainText(shown.join(QLatin1Char('\n')));
    // This records the document the view belongs to, which FormShow compares on the next show.
    composedFor_ = DocFile.FileName();
}

void TForm15::Button3Click() {
    // 1 selects the standard letter, 0 the PL letter.
    StandardVariant = 1;
    ComposePenawaranLetter();
}

void TForm15::Button9Click() {
    StandardVariant = 0;
    ComposePenawaranLetter();
}

QString TForm15::EmptyViewMsgText() {
    return QStringLiteral(
        "Data penawaran kosong, pilihlah salah satu opsi, penawaran standar atau penawaran PL...");
}

QImage TForm15::PaintPanel() const {
    // The image is filled white first, so any part of the panel left unpainted by render prints
    // white.
    QImage image(Panel1->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    Panel1->render(&image);
    return image;
}

void TForm15::SetKopImage(const QImage& image) {
    // A null image clears the picture instead of showing an empty pixmap.
    if (image.isNull())
        Image2->clear();
    else
        Image2->setPixmap(QPixmap::fromImage(image));
}

void TForm15::Button4Click() {
    // An empty view shows the message and prints nothing. The letter must be composed first.
    if (Memo1->toPlainText().isEmpty()) {
        Dialogs::message(EmptyViewMsgText(), this);
        return;
    }
    // The letterhead is captured before choosing the printer, so it stays in KopBitmap even if the
    // choice is cancelled.
    KopBitmap = PaintPanel();
    if (!ChoosePrinter(this, AppTitle + QStringLiteral(" Penawaran"))) return;
    // The view prints as it stands; the amount in it is the bill's total,
    // shown by the figures' rule, and a "?????" there is named once.
    const TOutputFigureRun figures;
    if (!IsShownFigure(CurrentPenawaranContext().Jumlah)) NoteTooWideFigure();
    // Too-wide figures are named only when the print job actually ran.
    if (PrintPenawaranLetter(Memo1->toPlainText().split(QLatin1Char('\n')), KopBitmap)) NameTooWideFigures(this);
}

// ---- The workbook -------------------------------------------------------------------------------

void TForm15::ExportPenawaranXls() {
    CheckPenawaranValue();
    if (ResultFlag == 1) return;
    // The workbook scope lasts until the function returns, covering both writing and saving.
    XlsBookScope scope;
    WritePenawaranWorkbook(Data(), StandardVariant, CurrentPenawaranContext(),
                           *PenawaranValidityDays(Edit4->text()));
    // The file name depends on the variant, so the standard and PL workbooks get separate names.
    SaveXlsBook(PenawaranXlsName(StandardVariant), this);
}

void TForm15::Button6Click() {
    StandardVariant = 1;
    ExportPenawaranXls();
}

void TForm15::Button10Click() {
    StandardVariant = 0;
    ExportPenawaranXls();
}

// ---- Letterhead, agency list, calendar, keys ---------------------------------------------------

void TForm15::Button5Click() { PickKopPicture(this, Image2, Label8); }

void TForm15::Button7Click() {
    // ShowAgencyList may create Form8 just now, so registration follows it.
    ShowAgencyList();
    registerWithAgencyList();
}

void TForm15::DBCalendar1Click(const QDate& date) {
    Edit6->setText(PenawaranDateText(date.day(), date.month(), date.year()));
}

bool TForm15::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; all other events pass to the default filter.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key)) {
        QWidget* next = nullptr;
        // Enter moves Edit1 → Edit2, Edit2 or Edit7 → Edit3 → Edit4 → Edit5 → calendar, so Edit7
        // is skipped coming from Edit1.
        if (watched == Edit1) next = Edit2;
        else if (watched == Edit2 || watched == Edit7) next = Edit3;
        else if (watched == Edit3) next = Edit4;
        else if (watched == Edit4) next = Edit5;
        else if (watched == Edit5) next = DBCalendar1;
        // Keys with no next field, such as Enter in Edit6, fall through to default handling.
        if (next) {
            next->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if (watched == Edit4) {
        // Typed characters other than digits are dropped; editing keys,
        // shortcuts (paste among them) and navigation pass.
        const QString text = key->text();
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QChar c = text.isEmpty() ? QChar() : text.at(0);
        // Edit4 takes only typed digits. Pasted text is not filtered, so PenawaranValidityDays
        // still checks the value before use.
        if (!shortcut && c.isPrint() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Creation and showing -------------------------------------------------------------------------

void CreateForm15() {
    // The window is created once, with Form1 as its opener.
    if (!Form15) Form15 = new TForm15(Form1);
}

void ShowPenawaranWindow(QWidget* mainWindow) {
    CreateForm15();
    // A given mainWindow replaces the opener; a null one keeps the previous opener.
    if (mainWindow) Form15->MainWindow = mainWindow;
    Form15->show();
    Form15->raise();
    Form15->activateWindow();
}
