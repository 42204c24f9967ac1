#pragma once
// The price-list window's workbook buttons: "Tambah <list> (xls)" (Button5)
// adds the items of an Excel 97-2003 workbook to the list the window shows,
// and "Contoh format file xls" (Button6) writes the empty sample workbook.
//
// Layout (first worksheet, row 0 a heading that is not checked, items from
// row 1 to the first row whose code cell is empty):
//     A "Kode" (cut to 8)  B "Uraian" (255)  C "Satuan" (6)  D "Harga"  E "Keterangan" (20)
// The price is a number cell (a formula by the result stored with it), or a
// text that converts with the locale's decimal separator; its decimals are
// kept. A price that is missing or does not convert (thousands separators,
// letters), and an error value (#N/A, #DIV/0! ...) in any column read,
// refuse the whole workbook with the row number, as does a file that is not
// a readable workbook; nothing is written then.
//
// Items whose code (as stored, exact) the list holds already are left
// alone, as are later rows with the same code; the others are appended at
// the end of the database, and their units that the database lacks are
// appended once each as unit records.
//
//     InstallPriceImportButtons(Form2);
#include "core/records.h"

#include <QString>
#include <vector>

class QWidget;
class TForm2;
namespace xls {
class XlsReader;
}

// One workbook row as read (texts cut to their stored capacity).
struct TPriceRow {
    int SheetRow = 0;   // counted from 0; the spreadsheet shows SheetRow + 1
    QString Kode;
    QString Uraian;
    QString Satuan;
    double Harga = 0.0;
    QString Keterangan;
};

struct TPriceRowsRead {
    bool ok = false;
    QString error;      // the message when refused
    std::vector<TPriceRow> rows;
};
// Reads the rows of an open workbook (see above).
TPriceRowsRead ReadPriceRows(const xls::XlsReader& reader);

struct TPriceImportResult {
    bool imported = false;        // the workbook was accepted
    int itemsAdded = 0;
    int itemsSkipped = 0;         // code already in the list (or earlier in the workbook)
    QStringList unitsAdded;       // units written as new unit records, in order
};
// Appends the rows to the list of `mode` (4 labour, 5 material, 6
// equipment) and the new units, then reads the database again.
TPriceImportResult AppendPriceRows(int mode, const std::vector<TPriceRow>& rows);
// The ".xls" check, the reading and checking of the whole workbook (a
// refusal shows its message and writes nothing), then AppendPriceRows.
TPriceImportResult ImportPriceWorkbook(int mode, const QString& path, QWidget* parent = nullptr);

// ---- The sample ---------------------------------------------------------------------------------
QString PriceSampleFileName();    // "Contoh format tolvena.xls" (working folder)
QString PriceSampleSheetName();   // "Contoh"
QStringList PriceRowHeadings();   // "Kode", "Uraian", "Satuan", "Harga", "Keterangan"
// Writes the sample (an earlier one is replaced; it survives a failed write)
// and shows the sample message. Throws xls::XlsError when it cannot be written.
void WritePriceSample(QWidget* parent = nullptr);

// ---- The window -------------------------------------------------------------------------------------
QString PriceImportTitle();       // title of the import's file dialog
// TForm2.Button5Click: the file dialog, the import into the list the window
// shows, then the table and the unit lists refilled.
void PriceImportCommand(TForm2* form);
// TForm2.Button6Click.
void PriceSampleCommand(TForm2* form);
// Connects Button5 and Button6 of the price-list window.
void InstallPriceImportButtons(TForm2* form);
