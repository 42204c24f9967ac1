#pragma once
// The "Spesifikasi Teknis" window (Form30): the materials of the bill with
// the type and quality texts kept for them in "spesikasi.vtz"
// (documents/tender/spesifikasi_file.h); a finished edit of either text stores the
// row at once. "Cetak" prints the list and "Simpan ke xls" writes it as a
// workbook, both in the table's current order.
//
//   Form30 = new TForm30;            // once, at start-up (window order)
//   ShowSpesifikasiWindow(Form1);    // "Spesifikasi Teknis": materials
//                                    // collected, Form1 disabled, Form30 shown
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "documents/tender/spesifikasi_print.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TForm30 : public QWidget {
    Q_OBJECT
public:
    // `mainWindow`: the window that closing enables (Form1 when unset).
    explicit TForm30(QWidget* mainWindow = nullptr);

    // Columns of StringGrid1 (0 is the hidden fixed column).
    enum Column { ColKode = 1, ColUraian = 2, ColJenis = 3, ColKualitas = 4, ColRecNo = 5 };

    QLabel* Label1 = nullptr;            // how to fill the table
    QPushButton* Button1 = nullptr;      // "Cetak"
    QPushButton* Button2 = nullptr;      // "Simpan ke xls"
    QTableWidget* StringGrid1 = nullptr;

    QPointer<QWidget> MainWindow;

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void LoadSpecRecords();
    // A finished edit in `row`: both texts of the row are stored.
    void StringGrid1ValidateEntry(int row);
    void Button1Click();
    void Button2Click();

    // The rows as the table shows them, in its current order.
    std::vector<TSpesifikasiRow> GridRows() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

extern TForm30* Form30;

// Creates Form30 when it does not exist yet.
void CreateForm30();
// CollectMaterialQuantities, disables `mainWindow`, shows Form30 (creating
// it when needed).
void ShowSpesifikasiWindow(QWidget* mainWindow);
