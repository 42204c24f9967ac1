#pragma once
// The document history: the reader of the history entries of the settings
// file (LoadRiwayat, which also takes the printed line width from there) and
// the history window TFsejarah, which lists the newest documents and opens
// one with a double click or Enter.
//
//   LoadRiwayat();               // RiwayatList newest first, PrintLineWidth
//   Fsejarah = new TFsejarah(Form1);
//   Fsejarah->show();            // lists the entries, disables the main window
#include <QString>
#include <QWidget>
#include <vector>

#include "core/records.h"

class TForm1;
class QPushButton;
class QTableWidget;

// At most this many history entries are listed and kept.
constexpr int RiwayatMax = 15;

// RiwayatList := the hkRiwayat records of the settings file (Nilai, Teks;
// Kind left 0), newest first; PrintLineWidth := the Nilai of the last
// hkTebalGaris record, truncated toward zero (0 when there is none).
// ResultFlag := 1 when a line width was found. Opens the settings file
// (SettingsFileName, created empty when missing).
void LoadRiwayat();

// Sorts list[0..last] by Nilai, newest (greatest) first; entries with equal
// Nilai keep their order.
void SortRiwayat(std::vector<THis>& list, int last);

class TFsejarah : public QWidget {
public:
    explicit TFsejarah(TForm1* mainWindow = nullptr);

    void setMainWindow(TForm1* mainWindow) { main_ = mainWindow; }
    TForm1* mainWindow() const { return main_; }

    QPushButton* Button1 = nullptr;     // "Buka file"
    QPushButton* Button2 = nullptr;     // "Baru"
    QTableWidget* StringGrid1 = nullptr;

    void FormCreate();
    void FormShow();
    void FormClose();
    void Button1Click();
    void Button2Click();
    // Opens the document of the grid's current row.
    void SBuka();
    void StringGrid1DblClick();
    void StringGrid1KeyPress(QChar key);

    // The path shown in the current row ("" without a current entry row).
    QString CurrentPath() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1* main_ = nullptr;
};

extern TFsejarah* Fsejarah;

// File > "Sejarah File" and start-up: shows the history window over the
// main window (creating it on first use).
void ShowHistoryWindow(TForm1* mainWindow);
