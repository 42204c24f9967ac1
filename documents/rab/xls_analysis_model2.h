#pragma once
// The model-2 analysis forms of the RAB model 2 workbook ("AHSP per lembar"):
// one sheet per bill item, a filled-in standard form "FORMULIR STANDAR UNTUK"
// / "PEREKAMAN ANALISIS MASING-MASING HARGA SATUAN" with the project and item
// heading, the labour (A), material (B) and equipment (C) groups with their
// totals on fixed rows (at the lowest spreadsheet rows 29, 41 and 53), D, E, F
// and the four standard notes. No signature block.
//
//   ViewMode = 10;
//   AddAnalisisFormSheets();
//
// Items are taken in the current order of RabItems; the sheet of the item at
// position p (from 1) is named p, "-" and its analysis code. Hand-priced items
// ("ls", "taksir", "dihit", any letter case) get no form but keep their
// position. A name the workbook would refuse is made acceptable
// (AcceptableSheetName, documents/rab/rab_sheet_figures.h). Overwrites RekapList,
// CurKodeAnalisis and JumlahTenaga, JumlahMaterial, JumlahAlat.
#include <QString>
#include <vector>

// The four notes: column A and column B of each note row.
struct TFormNote {
    QString a;  // "Note: 1", or empty
    int number; // 2, 3, 4 written as a number in column A; 0 for none
    QString b;
};
const std::vector<TFormNote>& FormNotes();

void AddAnalisisFormSheets();
// The component lines of RekapList below CurY for group 0 (labour), 1
// (material) or 2 (equipment); in the priced set each amount is added to the
// group's total (JumlahTenaga, JumlahMaterial or JumlahAlat).
void WriteAnalisisFormRows(int group);
