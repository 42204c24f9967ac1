#pragma once
// The divisions and analysis codes window (Form3): the catalogue of work
// divisions and the analysis headers of the chosen division with their unit
// prices. It saves divisions and analyses, asks (through the Ya/Tidak window)
// to delete them, and opens the coefficient editor (Form12), the method-
// statement editor (Form28), the analysis copy (Form20), the units window
// (Form29) and the help page.
//
// The main menu's "AHSP" > " Baru/Edit" shows it with the main window
// disabled (InstallCatalogueMenu below); closing it enables the
// main window and refreshes the main window's catalogue table and analysis
// list.
//
// Tables: column 0 is an empty, hidden first column; the horizontal header
// is the title row.
//   StringGrid1: 1 division code, 2 name, 3 (hidden) record position
//   StringGrid2: 1 analysis code, 2 description, 3 unit, 4 (hidden) record
//                position, 5 unit price
#include <QWidget>
#include <functional>

#include "ui/shown_figures.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What the catalogue windows reach outside their own folder. Each has a
// default; the program may replace them at start-up.
struct TCatalogueHooks {
    // HelpTopic := topic, then the help window (default: the TForm26
    // window among the top-level windows, when it exists).
    std::function<void(int topic)> ShowHelp;
    // The calculator (default: the TForm18 window, when it exists).
    std::function<void()> ShowCalculator;
    // The price-list window for a list (4, 5, 6): ViewMode := mode and
    // Form2 shown, not closed first.
    std::function<void(int mode)> ShowPriceList;
    // The units window (default: ShowUnitsWindow(Form1)).
    std::function<void()> ShowUnits;
};
TCatalogueHooks& CatalogueHooks();
// Puts the hooks back to their defaults.
void ResetCatalogueHooks();

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // ---- Controls ----------------------------------------------------------------------
    QGroupBox* Frame1 = nullptr;   // "Penambahan Kode Divisi"
    QLabel* Label1 = nullptr;      // "Kode"
    QLineEdit* Text1 = nullptr;    // division code (20)
    QLabel* Label2 = nullptr;      // "Uraian"
    QLineEdit* Text2 = nullptr;    // division name (255)
    QPushButton* Button2 = nullptr; // " Simpan" (division)
    QPushButton* Button3 = nullptr; // "Hapus" (division)
    QGroupBox* Frame2 = nullptr;   // "Penambahan Kode Analisis"
    QLabel* Label3 = nullptr;      // "Kode"
    QLineEdit* Text3 = nullptr;    // analysis code (15)
    QLabel* Label4 = nullptr;      // "Uraian"
    QLineEdit* Text4 = nullptr;    // analysis description (255)
    QLabel* Label5 = nullptr;      // "Satuan"
    QComboBox* Combo2 = nullptr;   // unit (6)
    QPushButton* Button9 = nullptr; // "---": units window
    QPushButton* Button5 = nullptr; // "Simpan" (analysis)
    QPushButton* Button6 = nullptr; // "Hapus" (analysis)
    QPushButton* Button7 = nullptr; // "Edit Tenaga, Material dan Alat"
    QPushButton* Button8 = nullptr; // "Metode Pelaksanaan"
    QPushButton* Button10 = nullptr; // "Salin Analisis"
    QPushButton* Button4 = nullptr; // "Bantuan"
    QTableWidget* StringGrid1 = nullptr; // divisions
    QTableWidget* StringGrid2 = nullptr; // analyses of SelKodeDivisi

    // ---- Routines -------------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void Tampil1();  // divisions from DivisiList
    void Tampil2();  // analyses of SelKodeDivisi with their unit prices
    void cepat1();   // TempText := lower Text1; CurKodeAnalisis := lower Text3
    void UpdateDivisiGridRow(int recNo);
    void UpdateAnalisisGridRow(int recNo);

    // ---- Events ---------------------------------------------------------------------------
    void StringGrid1Click();
    void StringGrid2Click();
    void Text1Exit();
    void Text3Exit();
    void Button2Click();  // save the division
    void Button3Click();  // ask to delete the division (action 3)
    void Button5Click();  // save the analysis
    void Button6Click();  // ask to delete the analysis (action 4)
    void Button7Click();  // the coefficient editor
    void Button8Click();  // the method statement
    void Button9Click();  // the units window
    void Button10Click(); // the analysis copy
    void Button4Click();  // help

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TShownFigures figures_;  // what the tables and labels show of stored figures
    void buildControls();
    void sortOnTitle(QTableWidget* grid, int column);
    int sortColumn1_ = -1, sortColumn2_ = -1;
    bool sortAscending1_ = true, sortAscending2_ = true;
};

// The one divisions window (created at start-up; the constructor sets it
// when it is not set yet).
extern TForm3* Form3;
TForm3* Form3Instance();

// Registers Ya/Tidak actions 3 and 4 with `form3` as the asking window.
// TForm3's constructor does it for itself.
void RegisterCatalogueActions(TForm3* form3);

// ---- Main menu "AHSP" -------------------------------------------------------------------
class TForm1;
// " Baru/Edit": shows Form3, disables the main window, fills the division
// table (Form3.Tampil1).
void MnAHSBaruClick(TForm1* form1);
// "Salin/Copy": shows the analysis copy window Form20 and disables the main
// window.
void MnAHSCopyClick(TForm1* form1);
// Creates the catalogue windows that do not exist yet, in the order of
// start-up: Form3, Form12, Form20, Form28.
void CreateCatalogueWindows();
// Wires the catalogue into the main window: "AHSP" > " Baru/Edit" and
// "Salin/Copy", and Form3's unit list filled with the main window's units.
// Creates the windows that do not exist yet.
void InstallCatalogueMenu(TForm1* form1);

// The method-statement command without arguments, as the analysis save and
// the "Metode Pelaksanaan" button use it: the file of Form3's analysis code
// (Text3) with its description (Text4). TempText := the file's path.
void CreateMetodeFile();
