#pragma once
// The printed daily site report ("Cetak" > "Laporan Harian"): for every day
// of the realised period one print job with a framed page: the project and
// date header, the labour and material of the day, the equipment, the work
// done and the deliveries, the fixed rows for working hours, rain, overtime,
// notes and instructions (filled in by hand), and the signatures of the site
// supervisor and the site executor.
//
//   // after the print dialog, SetupPrintPage and the paper checks
//   // (documents/paper/print_frame.h), Harian1 and the balance (progress/daily.h):
//   PrintDailyReports(mainData, [](int pos) { bar->setValue(pos); });
//
// Lengths are in 1/300 inch through ScaleToPrinter, x from MarginLeft. A
// day whose lists do not fit on the page goes on to further pages of the
// same job: the material and labour rows, and the equipment and work
// lines, continue below a rule at the top margin with the column rules
// carried on; the fixed rows and the signatures stay together. More than
// seven work lines (or a long equipment list) push the fixed rows down. A
// day that fits is one page. A printer failure drops the job under way and
// is passed on.
#include <functional>

struct TReportMainData;
struct TDailyReport;

void PrintDailyReports(const TReportMainData& mainData, const std::function<void(int)>& step = {});

// Day `day` on the open job, from CurY = MarginTop (the page frame set up).
void PrintDailyPage(const TDailyReport& report, const TReportMainData& mainData);
