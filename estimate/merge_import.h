#pragma once
// Adding bill items to the open document in bulk:
//  - "Tambahkan dari kprj (Bangrava)": another project document is merged in:
//    its divisions whose codes are new to the open document and all of its
//    bill items are appended, with new numbers;
//  - "Tambahkan dari xls": bill rows are read from the first worksheet of an
//    Excel 97-2003 workbook (the layout of the bill-row sample), priced like
//    a manual entry and appended; the document's divisions are then rebuilt
//    and numbered from 1.
// Also the conventions that every workbook import shares (the price-list
// import uses them too): the ".xls" check, the reading of a cell as a
// number, and the messages.
//
// Workbook imports read the first worksheet from its second row on and stop
// at the first row whose code cell is empty. The whole workbook is read and
// checked before anything is written: a file that is not a readable
// workbook, or a number cell that does not convert, refuses the import with
// a message and leaves the document as it was.
//
//     InstallWorkbookImportMenu(Form1);   // connects mnTxlsrab1 and mnTdk1
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;
class TForm1;
namespace xls {
class XlsReader;
}

// ---- Messages ----------------------------------------------------------------------------------
QString XlsEndingMsgText();                  // "format file harus dalam .xls, cari file lainnya"
// "format cell tidak sesuai, jangan gunakan pemisah ribuan pada harga,
// perbaiki cell pada baris ke " + the row number as the spreadsheet shows it.
QString CellFormatMsgText(int sheetRowNumber);
// A figure beyond what the window that takes it accepts refuses the whole
// import: "Angka pada baris ke <row> terlalu besar, ..." + `limitText`
// (core/number_limits.h).
QString ImportTooLargeMsgText(int sheetRowNumber, const QString& limitText);
// "File contoh format tambah data dapat dilihat di folder yang sama dengan
// aplikasi ini (" + fileName + ".)" — the message of both sample workbooks.
QString SampleWorkbookMsgText(const QString& fileName);
// The closing message of the bill-row import (two lines joined by CR).
QString BillImportDoneMsgText();
QString BillImportTitle();                   // title of the "Tambahkan dari xls" dialog
QString MergeTitle();                        // title of the "Tambahkan dari kprj" dialog

// ---- Reading workbooks for an import ------------------------------------------------------------
// Opens `path` for an import: a path whose last four characters are not
// ".xls" (any letter case) gets XlsEndingMsgText(); a file that cannot be
// read as a workbook gets the reader's message (wrong content, truncated,
// damaged, protected). False when refused (the message was shown).
bool OpenImportWorkbook(xls::XlsReader& reader, const QString& path, QWidget* parent = nullptr);

enum class ImportCellStatus {
    Number,  // a number: a number or date cell's value, 1 or 0 for a boolean, or a text that converts
    Empty,   // an empty cell, or a text of blanks only
    Bad,     // a text that does not convert (thousands separators, letters ...), or an error value
};
// A cell read as a number the way the imports read it: a number cell by its
// value (a formula by the result stored with it); a boolean as 1 or 0; a
// text cell converted with the locale's decimal separator and without
// thousands separators (ParseNumber of core/numfmt.h); an error value
// (#DIV/0!, #N/A ...) is Bad.
ImportCellStatus ReadImportNumber(const xls::XlsReader& reader, int row, int col, double* value);
// A cell read as text the way the imports read it (XlsReader::text); nothing
// for an error value, which refuses the workbook like a number cell that
// does not convert.
std::optional<QString> ReadImportText(const xls::XlsReader& reader, int row, int col);

// ---- The bill-row layout (shared with the bill-row sample) --------------------------------------------
namespace BillCol {
constexpr int Uraian = 0, Volume = 1, KodeAnalisis = 2, KodeDivisi = 3, HargaSatuan = 4, Satuan = 5,
              Mulai = 6, Durasi = 7, SubDivisi = 8, Catatan = 9;
constexpr int Count = 10;
}  // namespace BillCol
// The headings of row 0: "Uraian", "Volume", "Kode_Analisis", "Kode_Divisi",
// "Harga_Satuan", "Satuan", "Mulai", "Durasi", "Sub_Divisi", "Catatan".
QStringList BillRowHeadings();

// One bill row as read from a workbook (texts cut to their stored capacity).
struct TBillRow {
    int SheetRow = 0;          // row counted from 0 (the spreadsheet shows SheetRow + 1)
    QString Uraian;
    double Volume = 0.0;
    QString KodeAnalisis;
    QString KodeDivisi;
    double HargaSatuan = 0.0;  // used only for "taksir", "dihit", "ls"
    QString Satuan;
    int32_t Mulai = 0;         // truncated toward zero
    int32_t Durasi = 0;
    uint16_t SubDivisi = 0;
};

struct TBillRowsRead {
    bool ok = false;
    QString error;             // the message when refused
    std::vector<TBillRow> rows;
    int stopRow = -1;          // the empty row the reading stopped at, when later rows hold data
};
// Reads every bill row of an open workbook, from row 1 to the first row
// whose analysis-code cell is empty (or the end of the sheet). When a later
// row still holds something, stopRow names the empty row (rows after it
// are not read). The volume
// must be a number; the price, start, duration and sub-division cells may be
// empty (0) but a text in them must convert; start and duration must fit a
// 32-bit whole number and the sub-division 0..65535 after truncation; no
// cell read may hold an error value. The first cell that fails refuses the
// whole workbook with CellFormatMsgText(its row).
TBillRowsRead ReadBillRows(const xls::XlsReader& reader);

// The values that the import leaves in the main window's entry fields: the
// last row processed (the division and analysis fields end empty).
struct TBillStaging {
    QString Uraian;       // Text6
    QString Volume;       // Text5
    QString HargaSatuan;  // Text4
    QString Satuan;       // Combo2
    QString NamaDivisi;   // Text7
};

struct TBillImportResult {
    bool imported = false;     // the workbook was accepted (items may be 0)
    int itemsAdded = 0;
    int rowsSkipped = 0;       // unknown analysis code, or no division code
    std::optional<TBillStaging> staging;  // absent when no row was processed
    int stopRow = -1;          // the empty row the reading stopped at, with rows after it
};

// The message of a workbook from which no row was collected: only its
// heading row, or an empty row 2 (`stopRow`, counted from 0) with rows after it.
QString NoBillRowsMsgText(int stopRow);
// The line the closing message gets when rows after an empty row were not read.
QString StoppedAtEmptyRowMsgText(int stopRow);

// Appends the rows to the open document (steps of "Tambahkan dari xls"
// after the reading): each row whose analysis code is in the database
// (exact) is priced HargaFaktor x the analysis's unit price; a row coded
// "taksir", "dihit" or "ls" (any letter case) keeps the sheet's price; other
// rows, and rows without a division code, are skipped. Each item gets the
// next item number and goes to the end of the document; a division new to
// the document is appended with the catalogue's name of the code (else the
// code itself). Then the division records are rebuilt: one record per
// division code in the order of their first records, numbered from 1, the
// old records freed. The in-memory lists are read again at the end.
// When no row is written, nothing at all is written (the divisions keep
// their numbers). The numbers the new items and divisions need must fit in
// 32 bits (else ItemNumberLimitMsgText / DivisiNumberLimitMsgText, imported
// false, nothing written). The writes succeed or fail whole.
TBillImportResult AppendBillRows(const std::vector<TBillRow>& rows);

// The whole import of one file without the refresh and the closing message:
// the ".xls" check, the reading and checking of every row (a refusal shows
// its message and writes nothing), then AppendBillRows.
TBillImportResult ImportBillWorkbook(const QString& path, QWidget* parent = nullptr);

// ---- Merging another document -------------------------------------------------------------------------
struct TMergeResult {
    bool refused = false;      // no document ending, or the numbers would not fit (message shown)
    bool found = false;        // the file exists and was read
    int divisiAdded = 0;
    int itemsAdded = 0;
};
// Merges the document at `path` into the open one: the path must end in the
// document or new-document ending (else the not-opened message); a missing
// file merges nothing. Its divisions whose codes (exact) the open document
// lacks are appended with the next division numbers, and all its bill items
// are appended with the next item numbers, Kode, NoKegiatan and Ekstra1
// empty, every other field copied (Pendahulu unchanged). The other file is
// only read. The in-memory lists are not reloaded here. When the numbers
// the new divisions or items need would pass the 32-bit limit, the merge is
// refused with a message and nothing is written; the writes succeed or fail
// whole.
TMergeResult MergeDocumentFile(const QString& path, QWidget* parent = nullptr);

// ---- The main window's commands --------------------------------------------------------------------
// "Tambahkan dari kprj (Bangrava)": asks for a document, merges it, and
// refills the tables (numbers in descending order) and the grand total.
void MergeDocumentCommand(TForm1* form);
// "Tambahkan dari xls": asks for a workbook, imports it, presses "Segarkan
// RAB" and shows BillImportDoneMsgText().
void ImportBillRowsCommand(TForm1* form);
// Connects mnTxlsrab1 and mnTdk1 of the main window to the two commands.
void InstallWorkbookImportMenu(TForm1* form);
