#pragma once
// The equipment mobilisation window (Form31): the equipment the bill needs
// (documents/tender/mobilisasi.h) with units, mobilisation cost and the total; the
// cost is edited in the table and written to the database at once; the list
// goes into the "mobilisasi" workbook.
//
//   Form31 = new TForm31;            // once, at start-up (window order)
//   ShowMobilisasiWindow(Form1);     // "Mobilisasi Alat": disables Form1, shows Form31
//
// Only the "Harga Satuan" column can be edited; its editor starts with the
// plain number, without thousands separators.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/shown_figures.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TForm31 : public QWidget {
    Q_OBJECT
public:
    // `mainWindow`: the window that closing enables (Form1 when unset).
    explicit TForm31(QWidget* mainWindow = nullptr);

    // Columns of StringGrid1 (0 is the hidden fixed column).
    enum Column { ColKode = 1, ColUraian = 2, ColSatuan = 3, ColVolume = 4, ColHarga = 5, ColRecNo = 6 };

    QPushButton* Button1 = nullptr;      // "Bantuan"
    QPushButton* Button2 = nullptr;      // "Simpan ke xls"
    QLabel* Label1 = nullptr;            // the total, red
    QTableWidget* StringGrid1 = nullptr;

    QPointer<QWidget> MainWindow;
    // Shows the help window at a topic (installed by the program).
    std::function<void(int topic)> ShowHelp;

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void FillMobilisasiGrid();
    // A finished edit of the "Harga Satuan" cell of `row`: `oldText` is what
    // the cell showed before.
    void StringGrid1ValidateEntry(int row, const QString& oldText, const QString& newText);
    void Button1Click();
    void Button2Click();

    // The total shown in Label1.
    static QString TotalText(double total);
    // The message when the equipment record of a row is no longer there.
    static QString ChangedRecordMsgText();
    static QString NegativeCostMsgText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TShownFigures figures_;  // what the tables and labels show of stored figures
};

extern TForm31* Form31;

// Creates Form31 when it does not exist yet.
void CreateForm31();
// Disables `mainWindow` and shows Form31 (creating it when needed).
void ShowMobilisasiWindow(QWidget* mainWindow);
