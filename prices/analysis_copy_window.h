#pragma once
// The analysis copy window (Form20): a new analysis made from an existing
// one. The source is chosen in the division table (a click) and the analysis
// table (a click), the target division by a double click or Enter in the
// division table; "Salin Analisis Harga Satuan" writes the new header and a
// copy of every coefficient line of the source (CopyAnalisis,
// prices/catalogue.h).
//
// Shown by the main menu's "AHSP" > "Salin/Copy" (MnAHSCopyClick,
// prices/catalogue_window.h) with the main window disabled; closing it enables the main
// window and refreshes its analysis list and catalogue table.
//
// Tables (column 0 empty and hidden; the header is the title row):
//   StringGrid1: 1 division code, 2 name
//   StringGrid2: 1 analysis code, 2 description, 3 unit
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm20 : public QWidget {
    Q_OBJECT
public:
    explicit TForm20(QWidget* parent = nullptr);
    ~TForm20() override;

    QTableWidget* StringGrid1 = nullptr; // divisions
    QTableWidget* StringGrid2 = nullptr; // analyses of SelKodeDivisi
    QLabel* Label7 = nullptr;   // "Asal"
    QLabel* Label6 = nullptr;   // "Tujuan"
    QLabel* Label4 = nullptr;   // "Divisi"
    QLabel* Label5 = nullptr;   // "Analisis"
    QLabel* Label11 = nullptr;  // "Satuan"
    QLabel* Label12 = nullptr;  // "Uraian"
    QLabel* Label2 = nullptr;   // source division (boxed)
    QLabel* Label3 = nullptr;   // source analysis (boxed)
    QLabel* Label10 = nullptr;  // source unit (boxed)
    QLabel* Label9 = nullptr;   // target division (boxed)
    QLineEdit* Text7 = nullptr; // new analysis code (15)
    QLineEdit* Text9 = nullptr; // new description (255)
    QPushButton* Button1 = nullptr; // "Salin Analisis Harga Satuan"
    QLabel* Label13 = nullptr;  // instruction
    QLabel* Label8 = nullptr;   // instruction

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void FillCopyDivisiGrid();
    void FillCopyAnalisisGrid();
    void StringGrid1Click();
    void StringGrid1DblClick();
    void StringGrid1KeyPress(); // Enter
    void StringGrid2DblClick(); // also the click
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
};

extern TForm20* Form20;
TForm20* Form20Instance();
