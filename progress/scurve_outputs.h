#pragma once
// The time schedule with its planned and realised S-curves for the
// progress report ("Penjadwalan Proyek/Kurva S" in "Cetak", "Export ke
// spreadsheet" and "Export ke pdf" of the progress window): one schedule of
// the plan alone, then one per report week whose realised curve runs to
// the end of that week, drawn by the schedule renderers in progress mode
// (ViewMode 100: schedule/schedule_print.h, schedule_xls.h, schedule_pdf.h).
//
//   ViewMode = 100;   // after RunProgressOutputHead (progress/output_head.h)
//   // printed: after the print dialog, SetupPrintPage and the paper checks
//   PrintProgressSchedules(step);          // jobs "Jadwal 0 P01_Mar-04-2024", "Jadwal I P01_Mar-04-2024", ...
//   // files: after the save dialog
//   WriteProgressSchedules(TScheduleFile::Pdf, chosenName, step);  // chosenName + "_ 0 Mar-04-2024.pdf", ...
//
// Before each renderer call: MingguRealisasi (-5 for the plan, then the
// week, by ComputeWeeklyRealisasiPercent), CurWeek, ProgressTitle, the job
// title in TempText2 (printed) and TanggalLine (the SPMK date for the plan,
// the week's last day after). TanggalLine is left dated; the caller puts it
// back (TanggalLineRestorer, progress/report_run.h). The renderers leave
// RabDivisi and RabItems sorted by Nomor.
#include <QString>
#include <functional>

enum class TScheduleFile { Workbook, Pdf };

// Builds the weekly rows and prints the ProgressWeeks + 1 schedules on
// Printer. Stops (ResultFlag 1) when the renderer refuses a schedule of no
// weeks.
void PrintProgressSchedules(const std::function<void(int)>& step = {});

// Builds the weekly rows and writes the ProgressWeeks + 1 files named from
// `chosenName` (kept in ProgressTitle); returns the name of the last file.
QString WriteProgressSchedules(TScheduleFile kind, const QString& chosenName,
                               const std::function<void(int)>& step = {});
