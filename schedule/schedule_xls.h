#pragma once
// The time schedule as an Excel 97-2003 workbook ("Export" > "Penjadwalan
// Proyek (Time Schedule) ke xls" with ViewMode 1, and the progress reports'
// weekly schedules with ViewMode 100): sheet "Jadwal" with the title, the
// project header, one row per division and item (number, description,
// hidden volume and unit, weight), one column per week in which the item's
// weeks are coloured and hold the week's share, the four summary rows, the
// rotated remarks column and the signature block; landscape, fitted to the
// page's width, as many pages long as it needs.
//
//     ComputeBobotItems(); ComputeKurvaSRencana();   // first (schedule/weights.h)
//     ExportJadwalXls(Form1);   // ViewMode 1: save dialog, file, saved message
//     // ViewMode 100 (progress reports): no dialog, no message; the file is
//     // ProgressOutputStem() + ".xls" (schedule/schedule_export.h) and
//     // TempText2 is left holding that name without the extension.
//
// Sheet layout (rows and columns from 0): column A the number, B the
// description, C and D the hidden volume and unit, E the weight, F (hidden)
// the 0 that starts each summary row, G onwards the weeks, then the remarks
// column; header rows 9 to 12, the body from row 13. A worksheet holds 256
// columns, so a schedule of more than 249 weeks continues on the sheets
// "Jadwal 2", "Jadwal 3" ..., each a complete chart of its weeks.
#include <QString>

class QWidget;

// Weeks one worksheet can hold (columns G .. IU, the remarks in IV).
constexpr int kJadwalXlsWeeksPerSheet = 249;

QString JadwalXlsSheetName(int sheet);   // "Jadwal", "Jadwal 2", ...
QString JadwalXlsDefaultName();          // the project code + " Penjadwalan.xls"

// Builds the workbook in XlsBook (created here) from the current lists.
void BuildJadwalXls();
// Builds and saves it as described above. A file that cannot be written
// throws xls::XlsError; an existing file is then left as it was.
void ExportJadwalXls(QWidget* parent = nullptr);
