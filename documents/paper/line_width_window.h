#pragma once
// The printed line width window (FCetakG): the width of the printed rules,
// 0 to 10 in 1/300 inch, kept in the settings file as the first
// hkTebalGaris record (Nilai = the width) and in PrintLineWidth.
//
//   CreateFCetakG();                 // once, at start-up (window order)
//   InstallPrintOptionsMenu(Form1);  // "Cetak" > "Atur tebal garis" (MenuItem8)
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TForm1;

// The message of a width that is not a whole number from 0 to 10.
QString TebalGarisInvalidText();   // "Masukkan bilangan bulat dari 0 sd 10"
QString TebalGarisSavedText();     // "Data Sudah di Simpan"

// "Simpan" of the window: `text` converted to a whole number; outside 0 to
// 10, or not a whole number, the invalid message and nothing stored.
// Otherwise PrintLineWidth := the number, the first hkTebalGaris record of
// the settings file is rewritten in place (its other fields kept) or, when
// there is none, one is appended (other fields empty), and the saved
// message is shown. Later width records of the file (which this window
// never writes) get the same width, since the history reader takes the
// last one. ResultFlag := 1 when a record was rewritten. True when
// stored.
bool StorePrintLineWidth(const QString& text, QWidget* parent = nullptr);

class TFCetakG : public QWidget {
    Q_OBJECT
public:
    // `mainWindow`: the window that the close handler enables (Form1 when unset).
    explicit TFCetakG(QWidget* mainWindow = nullptr);

    QPlainTextEdit* Memo1 = nullptr;  // read-only explanation
    QLabel* Label1 = nullptr;         // "Tebal Garis"
    QComboBox* ComboBox2 = nullptr;   // "0" .. "10", selection only
    QPushButton* Button1 = nullptr;   // "Simpan"
    QLabel* Label2 = nullptr;         // "Tebal Garis Awal = 0"

    QPointer<QWidget> MainWindow;

    void FormCreate();
    void FormShow();
    void FormClose();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

extern TFCetakG* FCetakG;

// Creates FCetakG when it does not exist yet.
void CreateFCetakG();

// Disables `mainWindow` and shows FCetakG (creating it when needed):
// TForm1::MenuItem8Click.
void ShowFCetakG(QWidget* mainWindow);

// Connects "Cetak" > "Atur tebal garis" (MenuItem8) of the main window.
void InstallPrintOptionsMenu(TForm1* mainWindow);
