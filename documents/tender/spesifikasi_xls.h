#pragma once
// "Spesifikasi Teknis" as a workbook: the sheet "Spesifikasi Teknis"
// (Calibri 12, columns A to C 27 characters wide), the title rows, a
// bordered table from row 5 with one row per material in the order given,
// and the company's signature block in column B.
//
//   XlsBookScope scope;
//   WriteSpesifikasiWorkbook(rows);
//   SaveXlsBook(SpesifikasiXlsName());
#include <QString>
#include <vector>

#include "documents/tender/spesifikasi_print.h"

// Creates XlsBook with the sheet (ViewMode := 10 for the signature block).
void WriteSpesifikasiWorkbook(const std::vector<TSpesifikasiRow>& rows);

// The name the save dialog proposes: the project code, "_" and "Spesifikasi Teknis".
QString SpesifikasiXlsName();
