#pragma once
// The model-1 analysis sheet of the RAB workbooks (the RAB model 1 and the
// tender workbook): every analysis the bill uses, division by division, one
// block below the other. A block: the code and description, the table header,
// the labour (A), material (B) and equipment (C) lines with their totals, then
// D = A + B + C, E = overhead and profit, F = the unit price. In the tender set
// (ViewMode 11) prices, amounts and totals stay empty.
//
//   ViewMode = 10;
//   AddAnalisisSheet();   // after the price lists, whose signature left CurX = 3
//
// It sorts RabDivisi and RabItems by number in place, rebuilds UniqueItems,
// UsedAnalisisList and RekapList, and overwrites JumlahTenaga, JumlahMaterial
// and JumlahAlat. The signature block ends the sheet in the column CurX holds.
// A block that would pass the last row of a sheet (65,536 rows) starts a
// continuation sheet ("Analisis Harga Satuan 2", 3, ...) with the same title,
// as the schedule workbook continues past its last column.
#include <QString>

QString AnalisisSheetName();   // "Analisis Harga Satuan"
QString AnalisisSheetName(int sheet);  // sheet 1 as above, then "Analisis Harga Satuan 2", ...
QString AnalisisSheetTitle();  // "ANALISIS HARGA SATUAN PEKERJAAN"

void AddAnalisisSheet();
// The table header of a block on row CurY.
void WriteAnalisisSheetHeader();
// The component lines of RekapList below CurY (CurY ends on the last one);
// returns the group sum (0 in the tender set).
double WriteAnalisisGroupRows();
