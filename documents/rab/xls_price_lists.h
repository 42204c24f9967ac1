#pragma once
// The first three sheets of the RAB workbooks: the price lists of the
// labour, material and equipment that the bill uses, one row per distinct
// resource (from the collectors, documents/paper/collectors.h) with its
// description, code, unit, price and note.
//
//   CreateXlsBook(XlsDefaultFontName(), 10);
//   ViewMode = 10;                       // 11: the tender set, prices left empty
//   AddTenagaSheet(); AddMaterialSheet(); AddAlatSheet();
//
// Each sheet: the title in A11 (merged to the last table column), the table
// header on row 14, the rows from row 15 on, then the signature block two rows
// below the last row in column D (the bidder's blank block in the tender
// set). CurY and CurX are left where the block ends (CurX = 3, column D).
#include <QString>

// Sheet names and titles.
QString TenagaSheetName();    // "Upah Tenaga Kerja"
QString MaterialSheetName();  // "Harga Bahan"
QString AlatSheetName();      // "Harga Alat"
QString TenagaSheetTitle(bool tender);
QString MaterialSheetTitle(bool tender);
QString AlatSheetTitle(bool tender);

void AddTenagaSheet();
void AddMaterialSheet();
void AddAlatSheet();

// Margins, widths, title format and table header of XlsSheet (title text in A11).
void WriteResourceSheetHeader();
// The rows from RekapList, then the signature block.
void WriteResourceSheetRows();
