#pragma once
// The coefficient editor (Form12): the coefficient lines of the analysis
// open in the divisions window (Form3: division Text1, code Text3) for one
// resource group at a time (ResourceCategory: 1 equipment, 2 labour,
// 3 material), with the group's price list, the analysis total in the
// caption and the group's subtotal and share in Label10. Lines are saved and
// deleted one at a time; "Salin Koefisien" copies the group's lines of
// another analysis (prices/coefficients.h).
//
// Opened only by Form3's "Edit Tenaga, Material dan Alat", which hides Form3;
// closing the editor shows Form3 again with its analysis table refreshed.
//
// Tables (column 0 empty and hidden; the header is the title row):
//   StringGrid3: 1 code, 2 description, 3 unit, 4 price   (the price list)
//   StringGrid4: 1 code, 2 description, 3 coefficient, 4 (hidden) position
//   StringGrid1: 1 analysis code, 2 description           (in GBox1)
#include <QWidget>
#include <vector>

#include "ui/shown_figures.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

class TForm12 : public QWidget {
    Q_OBJECT
public:
    explicit TForm12(QWidget* parent = nullptr);
    ~TForm12() override;

    // The group shown (1, 2, 3), taken from ResourceCategory on show.
    int Category() const { return category_; }

    // ---- Controls -----------------------------------------------------------------------
    QLabel* LKP = nullptr;          // code + ": " + description of the open analysis
    QPushButton* Button12 = nullptr; // "Tenaga Kerja"
    QPushButton* Button11 = nullptr; // "Material"
    QPushButton* Button10 = nullptr; // "Alat"
    QLabel* Label73 = nullptr;      // "Cari"
    QLineEdit* Text9 = nullptr;     // search text
    QPushButton* Button4 = nullptr;  // "Semua"
    QTableWidget* StringGrid3 = nullptr; // price list of the group
    QMenu* PopupMenu1 = nullptr;    // of StringGrid3
    QAction* mntenaga = nullptr;    // "Tambah Tenaga Kerja"
    QAction* mnmaterial = nullptr;  // "Tambah Material"
    QAction* mnalat = nullptr;      // "Tambah Peralatan"
    QTableWidget* StringGrid4 = nullptr; // the analysis's lines of the group
    QLabel* Label10 = nullptr;      // subtotal (share %)
    QLabel* Label7 = nullptr;       // the group label of the code field
    QLineEdit* Text6 = nullptr;     // resource code (read-only)
    QLabel* Label11 = nullptr;      // its description
    QLabel* Label71 = nullptr;      // "Koefisien"
    QLineEdit* Text5 = nullptr;     // coefficient
    QPushButton* Button9 = nullptr;  // "Simpan"
    QPushButton* Button8 = nullptr;  // "Hapus"
    QLabel* Label72 = nullptr;      // "Pengali Koefisien"
    QLineEdit* TKali = nullptr;     // multiplier, "1"
    QPushButton* Button1 = nullptr;  // "Cari Analisis"
    QLineEdit* Combo1 = nullptr;    // the source analysis (read-only)
    QPushButton* DrPesan = nullptr;  // "Salin Koefisien"
    QPushButton* Button3 = nullptr;  // "Kalkulator"
    QPushButton* Button5 = nullptr;  // "Bantuan"
    QGroupBox* GBox1 = nullptr;     // the analysis list, hidden at start
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* Button2 = nullptr;  // "Tutup Daftar Analisis"

    // ---- Routines ---------------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void Tampil1();  // every analysis into StringGrid1
    void Tampil3();  // the price list of the group into StringGrid3
    void Tampil4();  // the analysis's lines of the group into StringGrid4
    void TampilS();  // Tampil4, clear the entry, Form3.cepat1, totals
    void ShowAhspTotals();
    void ShowGroup(int category); // the group buttons

    // ---- Events -----------------------------------------------------------------------------
    void StringGrid3Click();
    void StringGrid4Click();
    void StringGrid1Click();
    void Button12Click();
    void Button11Click();
    void Button10Click();
    void Button9Click();  // save the line
    void Button8Click();  // delete the line
    void Button1Click();  // show the analysis list
    void Button2Click();  // hide it
    void Button4Click();  // "Semua"
    void Text9Change();
    void DrPesanClick();  // copy coefficients
    void Button3Click();  // calculator
    void Button5Click();  // help
    void mntenagaClick();
    void mnmaterialClick();
    void mnalatClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TShownFigures figures_;  // what the tables and labels show of stored figures
    void buildControls();
    void fillPriceRows(const std::vector<int>& indexes);
    void fillAnalisisRows(const std::vector<int>& indexes);
    QString openKodeDivisi() const;
    QString openKodeAnalisis() const;
    // Takes the code and description of the grid's current row into the line fields.
    void pickResourceRow(QTableWidget* grid);
    int category_ = 2;
};

extern TForm12* Form12;
TForm12* Form12Instance();
