#pragma once
// What every workbook document shares: the workbook being built (XlsBook)
// and its current worksheet (XlsSheet, both in core/globals.h), the cell
// vocabulary of the documents, the page margins of a sheet, the project
// header rows, the two signature blocks and the rule by which a finished
// workbook is saved.
//
// A workbook command runs like this:
//
//     XlsBookScope scope;                 // frees XlsBook however the command ends
//     CreateXlsBook(XlsDefaultFontName(), 10);
//     AddXlsSheet("RAB");                 // becomes XlsSheet
//     SetSheetMargins();
//     CurY = 4; CurX = 2;
//     WriteSheetProjectHeader(1);
//     XlsText(CurY + 2, 0, "URAIAN");  XlsHeaderCell(CurY + 2, 0);
//     XlsMoney(CurY + 3, 7, 1250000);
//     ...
//     WriteSheetSignature();
//     SaveXlsBook(Proyek[0].Kode + "_RAB");   // the save dialog, then the file
//
// Rows and columns count from 0 (row 0, column 0 is cell A1). The cell
// routines write into XlsSheet; calling them without a current sheet throws
// xls::XlsError. Errors of the platform (a refused sheet name, a file that
// cannot be written) are xls::XlsError and reach the application's error
// message; the workbook is then discarded by XlsBookScope.
//
// Saving never removes the file it replaces before the new one is written
// completely: a failed save leaves the earlier file as it was.
#include <QString>

#include "core/number_limits.h"
#include "platform/xls_writer.h"

class QWidget;

// ---- The workbook and its sheets ---------------------------------------------------------
// Creates XlsBook (an earlier one is freed first) with the platform's default
// font, or with the given default font ("Calibri" 10 in most documents, 12 in
// the method statement). XlsSheet is cleared.
void CreateXlsBook();
void CreateXlsBook(const QString& fontName, double size);
// Adds a worksheet after the others and makes it XlsSheet. A name the
// platform refuses (empty, longer than 31 characters, one of [ ] : * ? / \,
// or already used) throws xls::XlsError "\"<name>\" is not a valid worksheet
// name."; names are never altered.
xls::XlsWorksheet& AddXlsSheet(const QString& name);
// Frees XlsBook and clears XlsSheet (nothing happens when there is none).
void FreeXlsBook();

// Frees XlsBook when it goes out of scope, whichever way the command ends.
// The workbook is an output run (TOutputFigureRun) while it lives: the
// figures it shows "?????" are named by SaveXlsBook, or by the command.
struct XlsBookScope {
    XlsBookScope() = default;
    ~XlsBookScope() { FreeXlsBook(); }
    XlsBookScope(const XlsBookScope&) = delete;
    XlsBookScope& operator=(const XlsBookScope&) = delete;

private:
    TOutputFigureRun figures_;
};

// ---- Cell vocabulary (all on XlsSheet) ------------------------------------------------------
QString XlsDefaultFontName();              // "Calibri"
xls::Font XlsTitleFont(double size);       // Calibri, the size, bold, black
// Values. A figure is written as a number however wide it is (the
// spreadsheet shows it as its column allows); only a value no double holds
// is written as the text "?????", right-aligned, and noted for the run.
void XlsText(int row, int col, const QString& text);
void XlsNumber(int row, int col, double value);     // General format
void XlsMoney(int row, int col, double value);      // "#,##0"
void XlsNumber2(int row, int col, double value);    // "#,##0.00"
void XlsNumber4(int row, int col, double value);    // "#,##0.0000"
// A title: the text in the title font of the given size.
void XlsTitle(int row, int col, const QString& text, double size);
// Formatting, keeping the cell's value.
void XlsFontSize(int row, int col, double size);
void XlsBoldUnderline(int row, int col);            // signer names
void XlsBorders(int row, int col, unsigned sides);  // xls::BorderSide bits, thin lines
void XlsAllBorders(int row, int col);               // the four sides
void XlsYellow(int row, int col);                   // header rows: RGB(255, 255, 0)
void XlsHAlign(int row, int col, xls::HAlign align);
void XlsVAlign(int row, int col, xls::VAlign align);
void XlsCenter(int row, int col);                   // centred horizontally
void XlsWrap(int row, int col);                     // word wrap on
void XlsMerge(int row1, int col1, int row2, int col2);
void XlsColumnWidth(int col, double characters);    // in characters of the default font
void XlsRowHeight(int row, double lines);           // in text lines of the default font

// ---- Page margins -------------------------------------------------------------------------------
// Margins of XlsSheet: left 20 mm, right 10 mm, top 20 mm, bottom 20 mm,
// header 2 mm; footer, orientation, paper and scaling keep their defaults.
void SetSheetMargins();

// ---- Blocks -------------------------------------------------------------------------------------
// The signature block of the stored company below CurY, in column CurX:
// Y0+2 TanggalLine, Y0+3 the company, Y0+7 the signer (bold, underlined),
// Y0+8 the position; column CurX of rows Y0+2..Y0+8 centred. With ViewMode
// 100 (progress reports) also columns CurX+4 ("PPTK", its name bold and
// underlined, its NIP) and CurX+8 ("Pengawas Lapangan", the supervisor's
// name, NIP), the texts from ProgressSigners(). Leaves CurY = Y0+8 and CurX
// unchanged, or CurX+8 with ViewMode 100.
void WriteSheetSignature();
// The blank bidder's signature block of a tender sheet below CurY in column
// CurX: dotted place and date, "CV/PT ...", dotted name, the title line;
// rows Y0+2..Y0+8 of the column centred. Leaves CurY = Y0+8.
void WriteSheetBidderSignature();
QString BidderTitleText();                 // the bidder's title line
// The project header rows from CurY: "Kegiatan" (only when the activity is
// not empty), "Pekerjaan", "Lokasi" in column labelCol, ": " + the value in
// column CurX. CurY is left on the "Lokasi" row.
void WriteSheetProjectHeader(int labelCol);

// ---- Saving --------------------------------------------------------------------------------------
QString XlsExtension();                    // ".xls"
// `path` with ".xls" appended unless its last four characters, lower-cased,
// are ".xls" (a path shorter than four characters is compared whole).
QString WithXlsExtension(const QString& path);
QString XlsSavedMsgText();                 // the saved message, followed by the path
QString XlsSaveTitle();                    // title of the save dialog
// The save rule: a figure the workbook shows "?????" is named first
// (NameTooWideFigures); the save dialog proposes `defaultName`; cancelled: nothing
// is written, no message, false. Otherwise the extension rule above, the
// workbook is written (an existing file replaced only once the new one is
// complete), the saved message with the full path is shown, and true. In
// every case XlsBook is freed before the return (also when writing throws).
bool SaveXlsBook(const QString& defaultName, QWidget* parent = nullptr);
// Writes XlsBook to `path` (no dialog, no message), each sheet's texts kept
// inside its columns first (xls::XlsWorksheet::keepTextsInsideColumns); the
// replaced file survives a failure. Throws xls::XlsError.
void WriteXlsBookTo(const QString& path);
// Writes XlsBook to `path` with its cells as written, no text fitted (a
// workbook whose layout is to be read back as it stands, such as the
// bill-row sample). Throws xls::XlsError.
void WriteXlsBookAsWritten(const QString& path);
