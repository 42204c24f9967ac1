#pragma once
// The recapitulation and lump-sum window (Form5): one of the six resource
// lists of documents/recap/recap_list.h in a table, chosen by ViewMode when the
// window is shown (1..3 recapitulations of equipment, labour, material;
// 4..6 lump sums of labour, material, equipment per analysis), with the
// search by description, the printed list and the workbook
// (documents/recap/recap_reports.h), and in the recapitulations the price
// revision of one resource and its detail window (Form13).
//
//   OpenRekapWindow(Form1, 2);   // "Rekap" > "Tenaga Kerja": checks, mode, show, caption
//
// While it is open the main window is disabled; closing it enables the main
// window again and refreshes the bill ("Segarkan RAB").
#include <QWidget>
#include <vector>

#include "documents/recap/recap_list.h"
#include "documents/recap/recap_reports.h"

#include "ui/shown_figures.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;
class TForm1;

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    int Mode() const { return mode_; }

    QLabel* Label1 = nullptr;       // heading of the list
    QLabel* Label3 = nullptr;       // recap total (red), recap modes only
    QLabel* Label2 = nullptr;       // "Pencarian"
    QLineEdit* Text9 = nullptr;     // search text
    QGroupBox* GroupBox1 = nullptr; // price revision, recap modes only
    QLabel* Label5 = nullptr;       // code of the chosen resource
    QLabel* Label6 = nullptr;       // its description
    QLabel* Label4 = nullptr;       // "Harga Satuan"
    QLineEdit* Text10 = nullptr;    // the price to write
    QPushButton* Button3 = nullptr; // "Revisi Harga"
    QPushButton* Button1 = nullptr; // "Cetak"
    QPushButton* Button2 = nullptr; // "Simpan ke Excel"
    QTableWidget* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnRincianR = nullptr;  // "Rincian detail"

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void Tampil1();            // the whole list into the table
    void Tampil1R();           // the rows whose description holds the search key
    void RefreshRekapTotal();  // Tampil1, then the total into Label3
    void Text9Change();        // search; also the change handler of Text10
    void StringGrid1Click();
    void Button1Click();       // "Cetak"
    void Button2Click();       // "Simpan ke Excel"
    void Button3Click();       // "Revisi Harga"
    void mnRincianRClick();    // "Rincian detail"

    // The table as shown: columns 1..9 of every row, top to bottom.
    std::vector<QStringList> RowsAsShown() const;
    TRekapDoc Document() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TShownFigures figures_;  // what the tables and labels show of stored figures
    void buildControls();
    void fillRows(const std::vector<TRekapRow>& rows);
    void sayShownFigures();  // the "?????" of this opening named once, by its cause
    void fitColumns();
    int mode_ = 0;
    std::vector<TRekapRow> list_;   // the mode's list as last built
};

extern TForm5* Form5;

// The six opening commands of the main window: RequireDocument, the
// up/down percentage check, ViewMode := mode, Form5 shown with its caption;
// "Rekap" > "Alat" and "Material" show the search field, "Borongan" >
// "Material" hides it.
void OpenRekapWindow(TForm1* form1, int mode);
