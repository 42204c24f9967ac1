#pragma once
// The unit-price list of the RAB workbooks: one row per analysis the bill
// uses (UniqueItems, rebuilt from RabItems), with its description from the
// database, unit, code and unit price in whole rupiah (TruncRupiah,
// documents/rab/rab_sheet_figures.h). Hand-priced codes ("ls", "taksir",
// "dihit", any letter case) have no row. In the tender set (ViewMode 11)
// the price column stays empty and the bidder's blank block closes the sheet.
//
//   AddHargaSatuanSheet();   // title A11, header row 14, rows from 15, signature in D
#include <QString>

QString HargaSatuanSheetName();   // "Harga Satuan Pekerjaan"
QString HargaSatuanSheetTitle();  // "DAFTAR HARGA SATUAN PEKERJAAN"

void AddHargaSatuanSheet();
