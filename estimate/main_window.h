#pragma once
// The main window (Form1): the catalogue tables (divisions, analyses), the
// bill tables (divisions, items), the entry of one bill item with the price
// up/down and PPN percentages and the grand total, the main menu and the two
// table popups.
//
// Menu entries of other windows and commands: every entry of the main menu
// and of the popups exists as a member named like the entry (mnBuka,
// mnMaterial, mhHapus4 ...), in its place, hidden until a handler is
// installed for it:
//     Form1->InstallMenuHandler(Form1->mnBuka, [] { ... });
// which connects the entry and shows it (and its menu). Entries with a
// handler of this window are connected here.
#include "core/records.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Tables ------------------------------------------------------------
    QTableWidget* StringGrid1 = nullptr; // catalogue divisions
    QTableWidget* StringGrid2 = nullptr; // analyses of the chosen catalogue division
    QTableWidget* StringGrid3 = nullptr; // bill divisions (PopupMenu1)
    QTableWidget* StringGrid4 = nullptr; // bill items (PopupMenu2)

    // ---- Entry fields ------------------------------------------------------
    QLineEdit* Text2 = nullptr;  // division code
    QLineEdit* Text7 = nullptr;  // division name
    QComboBox* Combo1 = nullptr; // analysis code (drop-down list)
    QLineEdit* Text6 = nullptr;  // description
    QComboBox* Combo2 = nullptr; // unit (editable)
    QLineEdit* Text5 = nullptr;  // volume
    QLineEdit* Text4 = nullptr;  // unit price
    QLineEdit* Text8 = nullptr;  // price up/down percentage
    QLineEdit* Text10 = nullptr; // PPN percentage
    QLineEdit* tampak1 = nullptr; // enlarged preview of a number

    QPushButton* Button1 = nullptr;  // "Segarkan RAB"
    QPushButton* Button2 = nullptr;  // "Bersih"
    QPushButton* Button3 = nullptr;  // "Simpan"
    QPushButton* Button10 = nullptr; // "Simpan Naik(+)/(-)"
    QPushButton* Button11 = nullptr; // "Simpan PPN"

    QLabel* Label2 = nullptr;  // grand total including PPN
    QLabel* Label4 = nullptr;  // "Divisi"
    QLabel* Label5 = nullptr;  // "Analisis"
    QLabel* Label6 = nullptr;  // "Volume"
    QLabel* Label7 = nullptr;  // "Satuan"
    QLabel* Label88 = nullptr; // "Harga"
    QLabel* Label15 = nullptr; // "%" of Text8
    QLabel* Label16 = nullptr; // "%" of Text10
    QLabel* Panel1 = nullptr;  // red "X": back to the initial view
    QProgressBar* ProgressBar1 = nullptr;

    // ---- Menus -------------------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // of StringGrid3
    QMenu* PopupMenu2 = nullptr; // of StringGrid4

    QMenu* mnFile = nullptr;
    QAction* mnBaru = nullptr;
    QAction* mnBuka = nullptr;
    QAction* mnSimpan = nullptr;
    QAction* mnSejarah = nullptr;
    QAction* MenuItem1 = nullptr; // divider
    QAction* MnKeluar1 = nullptr;
    QAction* mnMaterial = nullptr;
    QAction* mnTenaga = nullptr;
    QAction* mnAlat = nullptr;
    QMenu* mnAHS = nullptr;
    QAction* MnAHSBaru = nullptr;
    QAction* MnAHSCopy = nullptr;
    QMenu* MenuItem2 = nullptr; // "Data_RAB"
    QAction* MenuItem3 = nullptr; // "Tampilan Satu Layar"
    QAction* MenuItem4 = nullptr; // "Tampilan Awal"
    QAction* mnSemuadata = nullptr;
    QAction* mnRevisi = nullptr;
    QAction* mnTxlsrab1 = nullptr;
    QAction* MenuItem9 = nullptr;
    QAction* mnTdk1 = nullptr;
    QMenu* mnCetak = nullptr;
    QAction* MenuItem8 = nullptr;
    QAction* mnRAB = nullptr;
    QAction* MNCrab2 = nullptr;
    QAction* mnTawar1 = nullptr;
    QAction* mnTimesch = nullptr;
    QAction* mnLelangB = nullptr;
    QAction* mnlelangB2 = nullptr;
    QAction* mnLelangR = nullptr;
    QAction* mnlelangR2 = nullptr;
    QAction* mnMetodec = nullptr;
    QAction* mnMaterialSp = nullptr;
    QAction* mnMobil = nullptr;
    QMenu* mnExport = nullptr;
    QAction* mnRABE = nullptr;
    QAction* MnRabXl2 = nullptr;
    QAction* mnTawarxl = nullptr;
    QAction* mnJadwalE = nullptr;
    QAction* Mnjpg = nullptr;
    QAction* mnpdf = nullptr;
    QAction* mnLelangRE = nullptr;
    QAction* mnMetode = nullptr;
    QAction* XlMaterialSp = nullptr;
    QAction* mnxlmobil = nullptr;
    QMenu* mnRekap = nullptr;
    QAction* mnRekapT = nullptr;
    QAction* mnRekapM = nullptr;
    QAction* mnRekapA = nullptr;
    QAction* mnCPM = nullptr;
    QMenu* mnProrep = nullptr;
    QAction* mnProgrss = nullptr;
    QMenu* mnRenC = nullptr; // "Borongan"
    QAction* MenuItem5 = nullptr;
    QAction* MenuItem6 = nullptr;
    QAction* MenuItem7 = nullptr;
    QMenu* mnCalk = nullptr; // "Extra"
    QAction* MnCalkulator = nullptr;
    QAction* mnTerbilang = nullptr;
    QAction* mnTabelBesi = nullptr;
    QAction* MnBangun = nullptr;
    QAction* MenuItem10 = nullptr;
    QAction* mnKontak = nullptr;
    QAction* mnBantu = nullptr;
    // PopupMenu1
    QAction* mnHapus = nullptr;
    // PopupMenu2
    QAction* mhHapus4 = nullptr;
    QAction* MnPerbesar = nullptr;
    QAction* mnPerkecil = nullptr;
    QAction* mnTampilA = nullptr;
    QAction* mn4BorongT = nullptr;
    QAction* mn4BorongM = nullptr;
    QAction* mn4BorongA = nullptr;
    QAction* mnBuatTS = nullptr;

    // Connects a menu entry to its handler and shows it (with its menus).
    void InstallMenuHandler(QAction* entry, std::function<void()> handler);

    // ---- Creation and show (start-up) -----------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void MnKeluar1Click();

    // ---- Fill routines -----------------------------------------------------
    void SortDivisiList();
    void FillDivisiGrid();
    void FillAnalisisGrid();
    void FillRabDivisiGrid();
    void FillRabItemGrid();
    void FillItemGridForDivisi();
    void FillAnalisisCombo();
    void FillSatuanCombos();

    // ---- Table clicks ------------------------------------------------------
    void StringGrid1Click();
    void StringGrid2Click();
    void StringGrid3Click();
    void StringGrid4Click();

    // ---- Views ---------------------------------------------------------------
    void MenuItem3Click();  // "Tampilan Satu Layar"
    void MnPerbesarClick();
    void MenuItem4Click();  // "Tampilan Awal"
    void mnPerkecilClick();
    void Panel1Click();
    void mnSemuadataClick();
    void mnTampilAClick();
    void ShowEntryControls();
    void HideEntryControls();

    // ---- Grand-total and number previews ---------------------------------------
    void Label2MouseEnter();
    void Label2MouseLeave();
    void Tampak1MouseEnter();
    void ShowPreview(QLineEdit* field);
    void HidePreview();

    // ---- Bill entry ----------------------------------------------------------
    void Combo1Change();
    void Text4Change();
    void Text5Change();
    void Text8Change();
    void Text10Change();
    void Text8Exit();
    void Text10Exit();
    void Text4Enter(); // Enter in Text4: conversion check, then "Simpan"
    void Text5Enter(); // Enter in Text5: "Simpan"
    void ValidateNaikTurun();
    void Button1Click(); // "Segarkan RAB"
    void Button2Click(); // "Bersih"
    void Button3Click(); // "Simpan"
    void Button10Click(); // "Simpan Naik(+)/(-)"
    void Button11Click(); // "Simpan PPN"

    // The document read of the refresh: LoadDocument, then the stored
    // percentages into Text8 / Text10 and the dated signature line, or the
    // project data command when the city or the project code is empty.
    void LoadDocument();
    // ShowGrandTotal: the grand total with PPN into Label2.
    void ShowGrandTotal();

    // Unit lists of other windows that FillSatuanCombos fills with Combo2
    // (the price-list and division windows register theirs when created).
    void RegisterSatuanCombo(QComboBox* combo);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void SetPriceLocked(bool locked);
    void NumberFieldChange(QLineEdit* field);
    void FillItemRow(int row, const TVorb& item, bool perDivisi);
    QWidget* FieldWidget(int field) const;

    bool shown_ = false;
    QLineEdit* previewField_ = nullptr; // the number field whose text tampak1 shows
    QLineEdit* editedField_ = nullptr;  // the field the user is changing right now
    std::vector<QPointer<QComboBox>> satuanCombos_;
    QString namedDatabaseDamage_;       // the damaged database record last named
    QString documentDamage_;            // the damaged record of the last document read, named
    QString namedDocumentDamage_;       // the document and its damaged record last named
    QString namedTotalTooLarge_;        // the document whose total was last named too large
    QString namedFigureTooWide_;        // the document whose too-wide figures were last named
};

// The one main window.
extern TForm1* Form1;

// The window a secondary window was opened from (`opener`), or the main
// window when none was given: the window it disables while it is shown and
// enables again when it closes. Null when neither exists.
inline QWidget* OpenerOrMainWindow(QWidget* opener) { return opener ? opener : static_cast<QWidget*>(Form1); }
