#pragma once
// The weekly progress report as Excel 97-2003 workbooks ("Export ke
// spreadsheet" > "Laporan Mingguan"): one workbook per report week with the
// sheets "Mgg Utama" (the progress table), "Mgg Material" (material, labour
// and rain) and "Pengantar Mingguan" (the cover letter, without the
// letterhead); the contents of the printed report (progress/weekly_print.h)
// in cells.
//
//   // after Harian1 and the balance (progress/daily.h):
//   const QString last = WriteWeeklyWorkbooks(chosenName, mainData, step);
//   // chosenName + "_I Mar-04-2024.xls", chosenName + "_II Mar-11-2024.xls", ...
//
// Rows and columns count from 0. Amounts are written with two decimals and
// thousands grouping, plain numbers in the general format. Each workbook is
// written whole before it replaces a file of its name (an earlier file
// survives a failed write); the workbooks of earlier weeks stay written
// when a later one fails (xls::XlsError is passed on).
#include <QString>
#include <functional>

struct TReportMainData;

// Sizes the weekly stocks, builds the weekly rows and writes every week's
// workbook in ascending order; returns the name of the last one written
// (also left in TempText2; ProgressTitle holds `chosenName`).
QString WriteWeeklyWorkbooks(const QString& chosenName, const TReportMainData& mainData,
                             const std::function<void(int)>& step = {});

// The workbook of week CurWeek in XlsBook (created here); the weeks before
// it must have been built already.
void BuildWeeklyWorkbook(const TReportMainData& mainData);

// Column widths and the header block of the current sheet.
void WriteWeeklyHeaderCells();
// The signature block two rows below CurY; CurY ends on its last row.
void WriteWeeklySignatureCells(const TReportMainData& mainData);

// Sheet names.
QString WeeklyMainSheetName();      // "Mgg Utama"
QString WeeklyMaterialSheetName();  // "Mgg Material"
QString WeeklyLetterSheetName();    // "Pengantar Mingguan"
