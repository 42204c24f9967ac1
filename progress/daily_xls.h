#pragma once
// The daily site report as Excel 97-2003 workbooks ("Export ke
// spreadsheet" > "Laporan Harian"): one workbook per day of the realised
// period with the sheet "Lap Harian", the contents of the printed page
// (progress/daily_print.h) in cells.
//
//   // after Harian1 and the balance (progress/daily.h):
//   const QString last = WriteDailyWorkbooks(chosenName, mainData, step);
//   // chosenName + "_Mar-04-2024.xls", chosenName + "_Mar-05-2024.xls", ...
//
// Rows below are Excel rows (from 1) as the sheet shows them. The upper
// block (labour and material) ends before row S = 28, or lower when more
// than 14 rows are needed; the middle block (equipment and work) has at
// least 8 rows and grows with the day's entries; the fixed rows and the
// signatures follow. Each workbook is written whole before it replaces a
// file of its name; earlier days stay written when a later one fails
// (xls::XlsError is passed on).
#include <QString>
#include <functional>

struct TReportMainData;
struct TDailyReport;

// Writes the workbook of every day; returns the name of the last one
// (also left in TempText2; ProgressTitle holds `chosenName`).
QString WriteDailyWorkbooks(const QString& chosenName, const TReportMainData& mainData,
                            const std::function<void(int)>& step = {});

// The workbook of one day in XlsBook (created here).
void BuildDailyWorkbook(const TDailyReport& report, const TReportMainData& mainData);

QString DailySheetName();  // "Lap Harian"
