#pragma once
// The price-list window (Form2): the labour, material or equipment price
// list of the database in a table, with search by description, the entry
// fields of one item, "Simpan", "Hapus", "Bersih", the raise or lower of
// the whole list, the workbook import and sample buttons and the button of
// the units window.
//
// The opener sets ViewMode (4 labour, 5 material, 6 equipment) and shows the
// window; the show handler takes the list from ViewMode and the window keeps
// it until it is shown again, so that a later change of ViewMode by another
// command never makes a save, a deletion or a raise act on another list.
//     ViewMode = PriceModeMaterial; Form2->show();
// The main menu's entries close the window first, so that it is set up
// again for the new list (OpenPriceList).
#include <QWidget>

#include "ui/shown_figures.h"
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TForm1;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // The list the window shows (4, 5 or 6; 0 before its first show).
    int Mode() const { return mode_; }

    // ---- Controls ----------------------------------------------------------------
    QLabel* Label1 = nullptr;   // "Kode"
    QLineEdit* Text1 = nullptr; // item code
    QLabel* Label2 = nullptr;   // "Uraian"
    QLineEdit* Text2 = nullptr; // description
    QLabel* Label3 = nullptr;   // "Satuan /"
    QComboBox* Combo2 = nullptr; // unit (free text, at most 15 characters)
    QPushButton* Button7 = nullptr; // "---": the units window
    QLabel* Label4 = nullptr;   // "Harga"
    QLineEdit* Text4 = nullptr; // price
    QLabel* Label9 = nullptr;   // "Keterangan"
    QLineEdit* Text6 = nullptr; // note (at most 20 characters)
    QLabel* Label5 = nullptr;   // "Cari"
    QLineEdit* Text9 = nullptr; // search text
    QPushButton* Button1 = nullptr; // "Simpan"
    QPushButton* Button2 = nullptr; // "Hapus"
    QPushButton* Button3 = nullptr; // "Bersih"
    QLabel* Label6 = nullptr;   // "Naikkan/Turunkan Semua Harga"
    QLineEdit* Text5 = nullptr; // percentage of the raise or lower
    QLabel* Label7 = nullptr;   // "%"
    QPushButton* Button4 = nullptr; // "Naik(+)/Turun(-)"
    QPushButton* Button5 = nullptr; // workbook import (its caption is set on show)
    QPushButton* Button6 = nullptr; // "Contoh format file xls"
    QLineEdit* Tampak1 = nullptr;   // enlarged preview of the price
    QTableWidget* StringGrid1 = nullptr; // the list
    QPushButton* Button8 = nullptr; // "exp" (hidden, no function)
    QPushButton* ganti = nullptr;   // "ganti" (hidden, no function)

    // The "Segarkan RAB" of the main window, pressed after a raise or lower
    // (InstallPriceLists sets it; without it Form1's is pressed when it exists).
    std::function<void()> RefreshBill;
    // Opens the units window (Button7); ShowUnitsWindow(Form1) unless set.
    std::function<void()> ShowUnits;

    // ---- Handlers ---------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void Tampil1();              // every item of the list into the table
    void Tenaga4(int index);     // one row for TenagaList[index]
    void Material5(int index);   // one row for MaterialList[index]
    void Alat6(int index);       // one row for AlatList[index]
    void Text9Change();          // search
    void Text1Exit();            // look the typed code up
    void StringGrid1Click();     // the current row into the fields
    void Button1Click();         // "Simpan"
    void Button2Click();         // "Hapus"
    void Button3Click();         // "Bersih"
    void Button4Click();         // "Naik(+)/Turun(-)"
    void Button7Click();         // "---"
    void UpdatePriceGridRow(int recNo); // the rows of a rewritten record
    void Text4Change();          // preview of what the user types in Text4 or Text5
    void Text4Enter();           // preview on entering Text4 or Text5
    void Text4Exit();            // hides the preview (also Text5's)
    void Tampak1MouseEnter();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void appendRow(int mode, int index);
    void focusField(int field);
    int mode_ = 0;
    TShownFigures figures_;
    int sortColumn_ = -1;
    bool userEdit_ = false;  // Text4 or Text5 is being changed by the user
    bool sortAscending_ = true;
};

// The one price-list window; created at start-up.
extern TForm2* Form2;

// The main menu's "Tenaga_Kerja" (4), "Material" (5) and "Alat" (6): closes
// the window, sets ViewMode and shows it again.
void OpenPriceList(TForm2* form2, int mode);

// Registers Ya/Tidak action 22 (raise or lower every price of one list) with
// `form2` as the asking window. TForm2's constructor does it for itself.
void RegisterPriceChangeAction(TForm2* form2);

// Wires the price lists into the main window: the menu entries mnTenaga,
// mnMaterial and mnAlat open Form2 on their list, Form2's unit list is
// filled with the main window's, and a raise or lower presses the main
// window's "Segarkan RAB".
void InstallPriceLists(TForm1* form1, TForm2* form2);
