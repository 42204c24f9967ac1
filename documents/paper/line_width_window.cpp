/*
 * Lets the user choose the printed line width and stores it both in PrintLineWidth and in the
 * settings file. TFCetakG is a single top-level window created once by CreateFCetakG. ShowFCetakG
 * disables the opener and shows the window, and FormClose re-enables the opener when the window
 * closes. "Simpan" passes the combo box text to StorePrintLineWidth, which checks it, writes the
 * settings records and reports the outcome in a message.
 */
#include "documents/paper/line_width_window.h"
#include "ui/grid_util.h"
#include "platform/application.h"

#include "core/datafiles.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

TFCetakG* FCetakG = nullptr;

QString TebalGarisInvalidText() { return QStringLiteral("Masukkan bilangan bulat dari 0 sd 10"); }
QString TebalGarisSavedText() { return QStringLiteral("Data Sudah di Simpan"); }

bool StorePrintLineWidth(const QString& text, QWidget* parent) {
    bool ok = false;
    // Base-10 parsing, so empty text, "abc" or "3.5" fail, and the invalid message is shown.
    const int width = text.toInt(&ok, 10);
    if (!ok || width < 0 || width > 10) {
        Dialogs::message(TebalGarisInvalidText(), parent);
        return false;
    }
    PrintLineWidth = width;

    OpenSettingsFile();
    ResultFlag = 0;
    // The first width record in the file is the one rewritten. Its position is reused for the
    // later-record pass below.
    const int32_t pos = FindFirstSettingsKind(hkTebalGaris);
    if (pos >= 0) {
        ReadSettingsRec(pos);
        SettingsRec.Kind = hkTebalGaris;
        SettingsRec.Nilai = width;
        // Only the Kind and Nilai fields are written back, so the record's other fields are
        // preserved.
        UpdateSettingsRec(pos, HisField::Kind | HisField::Nilai);
        ResultFlag = 1;
        // The history reader takes the last width record of the file: any
        // later one gets the same width, so the width saved is the one read
        // at the next start.
        const int32_t count = SettingsRecCount();
        for (int32_t later = pos + 1; later < count; ++later) {
            ReadSettingsRec(later);
            if (SettingsRec.Kind != hkTebalGaris) continue;
            SettingsRec.Nilai = width;
            UpdateSettingsRec(later, HisField::Nilai);
        }
    } else {
        // A fresh record, so every field except Kind and Nilai is left at its default.
        SettingsRec = THis{};
        SettingsRec.Kind = hkTebalGaris;
        SettingsRec.Nilai = width;
        AppendSettingsRec();
    }
    Dialogs::message(TebalGarisSavedText(), parent);
    return true;
}

// There is no Qt parent, so the window is top-level and is not deleted with the main window.
// MainWindow is a QPointer and becomes null if that window is destroyed.
TFCetakG::TFCetakG(QWidget* mainWindow) : QWidget(nullptr), MainWindow(mainWindow) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    resize(560, 260);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(12, 12, 536, 150);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringList{
        QStringLiteral("Untuk printer laser yang sudah di isi ulang tonernya kadang-kadang garis "),
        QStringLiteral("tidak bisa tercetak karena kwalitas serbuk toner atau drumnya yang "),
        QStringLiteral("sudah tidak prima. Untuk itu diperlukan pengaturan ketebalan garis "),
        QStringLiteral("sehingga terlihat pada saat dicetak."),
        QString(),
        QStringLiteral("Garis paling tipis 0 dan paling tebal 10, silahkan sesuaikan dengan kondisi "),
        QStringLiteral("printer anda. "),
    }.join(QLatin1Char('\n')));

    Label1 = new QLabel(QStringLiteral("Tebal Garis"), this);
    Label1->setGeometry(12, 176, 100, 26);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setGeometry(116, 176, 80, 26);
    ComboBox2->setEditable(false);
    // The entries 0 to 10 match the range StorePrintLineWidth accepts, so a selection from the
    // list is always valid.
    for (int i = 0; i <= 10; ++i) ComboBox2->addItem(QString::number(i));
    Button1 = new QPushButton(QStringLiteral("Simpan"), this);
    Button1->setGeometry(216, 174, 120, 30);
    Label2 = new QLabel(QStringLiteral("Tebal Garis Awal = 0"), this);
    Label2->setGeometry(12, 216, 200, 26);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));

    FormCreate();
}

void TFCetakG::FormCreate() {
    PaintWindow(this);
    setWindowTitle(AppTitle);
}

void TFCetakG::FormShow() {
    // A width that is not in the list leaves no entry chosen.
    ComboBox2->setCurrentIndex(ComboBox2->findText(QString::number(PrintLineWidth)));
}

void TFCetakG::FormClose() {
    // Without this the window that ShowFCetakG disabled would stay disabled.
    if (QWidget* main = OpenerOrMainWindow(MainWindow)) main->setEnabled(true);
}

void TFCetakG::Button1Click() { StorePrintLineWidth(ComboBox2->currentText(), this); }

void TFCetakG::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only program-initiated shows reselect the stored width. A system-generated show, such as
    // restoring from minimised, keeps the user's current choice.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TFCetakG::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

void CreateFCetakG() {
    // If Form1 is still null here, MainWindow stays unset until ShowFCetakG supplies a window.
    if (!FCetakG) FCetakG = new TFCetakG(Form1);
}

void ShowFCetakG(QWidget* mainWindow) {
    CreateFCetakG();
    // A later call with a different window replaces the stored one, and that window is the one
    // re-enabled on close.
    if (mainWindow) FCetakG->MainWindow = mainWindow;
    if (FCetakG->MainWindow) FCetakG->MainWindow->setEnabled(false);
    FCetakG->show();
    FCetakG->raise();
    FCetakG->activateWindow();
}

void InstallPrintOptionsMenu(TForm1* mainWindow) {
    if (!mainWindow) return;
    mainWindow->InstallMenuHandler(mainWindow->MenuItem8, [mainWindow] { ShowFCetakG(mainWindow); });
}
