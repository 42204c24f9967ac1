#pragma once
// The recapitulation sheet "Rekap" of the RAB workbooks: one row per bill
// division with the total the RAB sheet left in its HargaSatuan, then (A) the
// bill total, (B) its PPN, (C) the total with PPN, the total rounded down to
// thousands and that amount in words (RekapFigures,
// documents/rab/rab_sheet_figures.h, from TotalRab and PpnPersen). In the
// tender set (ViewMode 11 or 12) no figure and no words are written and the
// bidder's blank block closes the sheet.
//
//   AddRabSheet();     // sorts RabDivisi and leaves the division totals
//   AddRekapSheet();
#include <QString>

QString RekapSheetName();       // "Rekap"
// The five summary labels: (A), (B) with the PPN percentage, (C), the
// rounded total, and the label of the amount in words.
QString RekapLabelA();
QString RekapLabelB(double ppnPersen);
QString RekapLabelC();
QString RekapLabelRounded();
QString RekapLabelWords();

void AddRekapSheet();
