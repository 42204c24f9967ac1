#pragma once
// The RAB sheet of the RAB workbooks: the bill by division (Roman division
// numbers, item numbers, code, quantity, unit, unit price, amount) with a
// total per division, at 98 % scaling. Unit prices and amounts are whole
// rupiah (TruncRupiah / ItemAmount, documents/rab/rab_sheet_figures.h) and each
// division total is the sum of its written amounts, so the column adds up in
// the spreadsheet. In the tender set (ViewMode 11) no price, amount or total
// is written.
//
//   StandardVariant = 1;   // model 1: "Kode Analisis", totals "Jumlah"
//   AddRabSheet();         // before AddRekapSheet, which reads the totals
//
// Sorts RabDivisi by number in place and leaves each division's total in its
// HargaSatuan (in memory only; priced set); items are taken in the current
// order of RabItems.
#include <QString>

QString RabSheetName();    // "RAB"
QString RabSheetTitle();   // "RENCANA ANGGARAN BIAYA"
QString VolumeLabelText(); // the label of the project's volume text

void AddRabSheet();

// The project rows of the RAB and the recapitulation sheets: the project
// header from row 13 (labels in B, values in C), "Tahun Anggaran" in B16 and
// the volume in B17, with ": " and their values in C16 and C17. Leaves
// CurX = 2 (column C).
void WriteRabProjectRows();
