#pragma once
// The equipment mobilisation list as a workbook: the sheet "mobilisasi"
// (Calibri 12, printed at 93 %) with one row per equipment item from row 6,
// the cost of each row as the formula "=D<r>*E<r>" and the total as
// "=SUM(F6:F<last>)" (formula cells carry their computed results), and the
// company's signature block in column B. Every figure is a number however
// wide; when one of them, a cost or the total is no number a double holds
// (it stands as "?????"), the costs and the total are written as the
// numbers the program reckons instead of formulas.
//
//   XlsBookScope scope;
//   WriteMobilisasiWorkbook(RekapList);
//   SaveXlsBook(MobilisasiXlsName());
#include <QString>
#include <vector>

#include "core/records.h"

// Creates XlsBook with the sheet (ViewMode := 10 for the signature block).
void WriteMobilisasiWorkbook(const std::vector<TATM>& list);

// The name the save dialog proposes: the project code, "_" and " mobilisasi".
QString MobilisasiXlsName();
