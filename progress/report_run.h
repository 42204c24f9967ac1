#pragma once
// What every progress report run shares apart from its document: the names
// of its print jobs and files, the position of the progress bar, and the
// dated line of the closing blocks put back however the run ends.
//
//   TanggalLineRestorer restore;                 // BuildTanggalLine() at the end, also on an error
//   Dialogs::saveFile(..., WeeklyDefaultName());  // "Mgg " + the project code, safe as a file name
//   for (int w = 0; w < ProgressWeeks; ++w) {
//       bar(ProgressPosition(w, ProgressWeeks));
//       Printer->beginDoc(WeeklyJobTitle(w));     // "Mgg II P01_11-03-2024"
//       ... WeeklyXlsFileName(chosen, w) ...      // chosen + "_II Mar-11-2024.xls"
//   }
//
// Rules kept here:
//  - one separator (ProgressNameSeparator) and one "mmm-dd-yyyy" text
//    (FormatTanggalMmm), both core/textutil.h, in every name; the weekly print
//    jobs alone carry their date as "dd-mm-yyyy";
//  - the names the save dialogs propose carry the project code with the
//    characters that would lead out of the folder made "_"
//    (SafeFileNamePart); job titles keep the code as typed;
//  - week w is counted from 0 and shown as the Roman numeral of w + 1; its
//    first day is TanggalMulai + 7w; day d is TanggalMulai + d.
#include <QDate>
#include <QString>
#include <QStringList>

// ---- Names -------------------------------------------------------------------------------
QString ProgressProjectCode();     // Kode of Proyek, as typed
QString WeeklyDefaultName();       // "Mgg " + the code
QString DailyDefaultName();        // "Harian " + the code
QString ScheduleDefaultName();     // "TS " + the code
QString CoverDefaultName();        // "Sampul " + the code

QDate ReportWeekFirstDay(int week);  // TanggalMulai + 7 x week
QDate ReportDay(int day);            // TanggalMulai + day

QString WeeklyTitle(int week);      // "Mgg II P01"
QString WeeklyJobTitle(int week);   // WeeklyTitle + separator + the week's first day "dd-mm-yyyy"
QString DailyTitle();               // "Harian P01"
QString DailyJobTitle(int day);     // DailyTitle + separator + the day "mmm-dd-yyyy"
// The printed schedules: week -1 is the plan alone ("Jadwal 0 P01", dated
// with the SPMK date TanggalMulai), week w "Jadwal II P01" dated with its
// first day.
QString ScheduleTitle(int week);
QString ScheduleJobTitle(int week);
QString CoverTitle();               // "Sampul P01"

// Workbook of week w and of day d, from the name chosen in the save dialog:
// chosen + separator + "II Mar-11-2024" (or "Mar-06-2024") + ".xls".
QString WeeklyXlsFileName(const QString& chosen, int week);
QString DailyXlsFileName(const QString& chosen, int day);

// ---- Messages ----------------------------------------------------------------------------
// A report per day or per week of a main data without realised days.
QString NothingToReportText();
// A run stopped from its progress bar: of print jobs (those sent stay sent)
// and of files (those written stay).
QString PrintRunCancelledText();
QString SaveRunCancelledText();
// After the files of a run were written, followed by the last file's name.
QString ProgressSavedMsgText();
// After a print run on a printer that writes files: the file, or the
// number of files, their folder and the first and last file's names.
QString ProgressPrintedFilesText(const QStringList& files);
// The negative stock in the messages of every progress output.
QString ProgressStockText(double stock);
// The place-and-date line of the SPMK date (TanggalMulai): the city of the
// company data + ", 4 Maret 2024".
QString SpmkTanggalLine();

// ---- Progress bar ------------------------------------------------------------------------
// Position of step i of `count` steps: trunc(100 x i / (count - 1)); a run
// of a single step shows 100.
int ProgressPosition(int i, int count);

// Puts TanggalLine back to the offer's line (BuildTanggalLine) when the run
// ends, however it ends: the weekly computations date it at a report week.
class TanggalLineRestorer {
public:
    TanggalLineRestorer() = default;
    ~TanggalLineRestorer();
    TanggalLineRestorer(const TanggalLineRestorer&) = delete;
    TanggalLineRestorer& operator=(const TanggalLineRestorer&) = delete;
};
