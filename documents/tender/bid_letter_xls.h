#pragma once
// The bid letter as a workbook: the sheet "Penawaran" of a new workbook
// (Calibri 12), in the variant given (1 standard, 0 PL), with the company's
// signature block in column F.
//
//   XlsBookScope scope;
//   WritePenawaranWorkbook(data, StandardVariant, CurrentPenawaranContext(), days);
//   SaveXlsBook(PenawaranXlsName(StandardVariant));
//
// Rows as the spreadsheet counts them: the letter number and the place and
// date in row 8, the two paragraphs in the merged rows 20 and 21, the
// attachments from row 22, the closing sentence in row 37 (standard) or 26
// (PL), two lines high, the signature block from two rows below it.
#include <QString>
#include <cstdint>

#include "documents/tender/bid_letter.h"

// Creates XlsBook with the sheet (ViewMode := 10 for the signature block).
void WritePenawaranWorkbook(const TPenawaranData& data, uint8_t standardVariant, const TPenawaranContext& ctx,
                            int validityDays);

// The row (0-based) of the closing sentence in the variant.
int PenawaranXlsClosingRow(uint8_t standardVariant);

// The name the save dialog proposes: the project code, "_" and "Penawaran";
// the PL letter "Penawaran PL", so that neither letter takes the other's file.
QString PenawaranXlsName(uint8_t standardVariant = 1);
