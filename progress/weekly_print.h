#pragma once
// The printed weekly progress report ("Cetak" > "Laporan Mingguan"): for
// every report week one print job of three parts, the progress page (every
// division and bill item with its contract volume and weight, what was done
// before the week, in it and up to its end, the week's total), the page of
// material, labour and rain, and the week's cover letter
// (progress/cover_letter_print.h); each part ends with its signatures.
//
//   // after the print dialog, SetupPrintPage and the paper checks
//   // (documents/paper/print_frame.h), Harian1 and the balance (progress/daily.h):
//   PrintWeeklyReport(letterhead, mainData, [](int pos) { bar->setValue(pos); });
//
// Lengths are in 1/300 inch through ScaleToPrinter, x measured from
// MarginLeft. The tables break onto a new page near the page's bottom
// (page height - BottomReserve) and go on without their headings; MarginTop
// holds the top of the table being printed. A printer failure drops the job
// under way and is passed on.
#include <QImage>
#include <QString>
#include <functional>

struct TReportMainData;

// Sizes the weekly stocks, builds the weekly rows and prints every week in
// ascending order; `step` gets the progress position of each week.
void PrintWeeklyReport(const QImage& letterhead, const TReportMainData& mainData,
                       const std::function<void(int)>& step = {});

// ---- Pieces of the pages -----------------------------------------------------------------
// The page header: title, work, location, volume and the week's period;
// CurY ends on the period line.
void PrintWeeklyHeader();
// `text` at CurY centred in the cell between ColPos[i] and ColPos[i + 1].
void PrintWeeklyCellCentered(const QString& text, int i);
// The two signature columns (site supervisor and site executor, PPTK and
// contractor) from CurY, dated at the week's last day.
void PrintWeeklySignatures(const TReportMainData& mainData);
// Each table's bottom rule at CurY and its column rules from MarginTop,
// the table's top on the page, where its headings start (every page of a
// table starts with them).
void DrawWeeklyProgressRulings();
void DrawWeeklyMaterialRulings();
void DrawWeeklyTenagaRulings();
void DrawWeeklyRainRulings();

QString WeeklyReportTitle();   // "LAPORAN KEMAJUAN PROYEK MINGGUAN"
