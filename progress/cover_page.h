#pragma once
// The cover page ("Sampul") of the progress report, printed ("Cetak" >
// "Sampul") and as a one-sheet workbook ("Export ke spreadsheet" >
// "Sampul"): the report's title, the project, an ornament, the contractor
// and the budget year inside a frame. It needs no progress data.
//
//   // after the print dialog, SetupPrintPage and the paper checks:
//   PrintCoverPage();                  // one job, titled CoverTitle()
//   // after the save dialog:
//   const QString file = WriteCoverWorkbook(chosenName);   // chosenName (+ ".xls")
//
// Printed lengths are in 1/300 inch through ScaleToPrinter; every text is
// "Calibri" 20, centred across the frame (halves to the even dot). A
// project name wider than the frame is wrapped into centred lines 100 apart,
// and what follows moves down with it.
#include <QString>

// One print job on Printer: ProgressTitle and TempText2 become CoverTitle().
void PrintCoverPage();

// The workbook in XlsBook (created here): sheet "Sampul".
void BuildCoverWorkbook();
// Builds and writes it under `chosenName` with the workbook extension
// appended when missing (compared without regard to case); ProgressTitle
// is `chosenName`, TempText2 and the result the file written. xls::XlsError
// when it cannot be written (a file of that name stays as it was).
QString WriteCoverWorkbook(const QString& chosenName);

QString CoverSheetName();      // "Sampul"
QString CoverReportTitle();    // "LAPORAN KEMAJUAN PROYEK"
QString CoverContractorText(); // "KONTRAKTOR PELAKSANA"
