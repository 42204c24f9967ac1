#pragma once
// The printed time schedule: title, project header, one table row per bill
// division and item (number, description, weight, the bar over its weeks
// with the planned share of each week), the planned S-curve over the bars
// with its 0..100 % scale, four summary rows and the closing block. One call
// is one print job on `Printer` (documents/paper/print_frame.h).
//
//   SetupPrintPage();                 // after the print dialog and the paper checks
//   ComputeBobotItems(); CurY = MarginTop; ViewMode = 10; ComputeKurvaSRencana();
//   PrintJadwal();
//
// Progress mode (ViewMode 100, the progress reports): the caller sets
// TempText2 (the job title), TanggalMulai, MingguRealisasi (-5: the plan
// alone) and the realised arrays up to that week; the header then carries the
// week dates, and the realised curve, its summary rows and the legend follow.
//
// Rules kept here:
//  - every length is in 1/300 inch, each one converted with ScaleToPrinter on
//    its own; the week columns share what the page width leaves: the week
//    area runs from 1250 to the scale column's rule (table's right edge, page
//    width - 100, less 105) less the rule's clearance (LineThick), each week
//    column (area / weeks) wide, truncated;
//  - a figure (numeral, weight, share, week label, week date, summary value)
//    is never broken (schedule/schedule_chart_layout.h): it is set smaller
//    down to 6 points; where the paper leaves a week too little room for
//    the widest week figure at 6 points, the weeks are spread over page
//    sets, each a whole table (title, header, rows, curve, summary) of as
//    many weeks as hold it, the closing block after the last; a numeral
//    wider than the number column at 6 points is turned 90 degrees and its
//    division row grows to its length;
//  - titles and descriptions keep between the rules of their cells by the
//    rule of core/cell_text.h; a division's title wraps in the description
//    column and its row grows; the week dates of progress mode stand start
//    over end where they do not fit side by side, the header's last row
//    growing with them;
//  - a long table continues on further pages (no title or header there); the
//    S-curve, its scale and the realised curve are drawn only when the body
//    fit on the first page (of its page set);
//  - RabDivisi and RabItems are left sorted by Nomor, WeekX filled with the
//    week columns' edges in printer dots (each on its page set) and, in progress mode,
//    JadwalTanggalAwal = TanggalMulai - 7 days;
//  - a schedule of no weeks is not printed: the schedule check's message is
//    shown and ResultFlag := 1 (otherwise 0).
#include <QString>

// The whole print job. Throws PrintError from the printer; a job begun is
// then dropped.
void PrintJadwal();

// Closes the table part of the current page: the double side borders from
// RowTop to CurY and the rules of the weight and scale columns.
void PrintJadwalFrame();

// When CurY has reached the page height less BottomReserve: the frame of this
// page, a new page, CurY and RowTop at the top margin, PageState := 2.
void PrintJadwalPageBreak();

// The run-time texts of the printout, for callers and tests that name them.
QString JadwalPrintTitle();             // "PENJADWALAN PROYEK"
QString JadwalWeeklyPlanLabel();        // summary row 1
QString JadwalCumulativePlanLabel();    // summary row 2
QString JadwalWeeklyRealLabel();        // summary row 3
QString JadwalCumulativeRealLabel();    // summary row 4
