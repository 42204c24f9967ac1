#pragma once
// The common head of every progress output (daily and weekly reports on
// paper and as workbooks, the realised S-curve on paper, as workbooks and as
// PDF):
//
//   ViewMode = 100;
//   if (!RunProgressOutputHead(TProgressOutput::Weekly)) return;
//   SizeWeeklyStock(); BuildWeeklyRows(); ...   // progress/weekly.h
//
// 0. Weekly reports and the S-curve: PassScheduleCheck (estimate/
//    schedule_check.h), the schedule check with its message only. Daily
//    reports: the project duration alone, within MaxProjectDays
//    (JadwalTooLongMsgText): the realised days are capped by it, so a
//    damaged one would let a damaged realised period start a job or a file
//    for each of up to 65535 days.
// 1. PassDataUtamaGate() (progress/main_data_window.h): the main data
//    complete and stored; on failure the messages and the main-data window.
// 2. Daily and weekly reports: CheckDeliveriesBeforeSpmk() (an undated
//    delivery named, else one message per early delivery date); the
//    S-curve: CheckUndatedDeliveries() alone, so that an undated delivery is
//    named and stops every output alike.
// 3. Harian1() and ComputeMaterialBalance() (progress/daily.h). A negative
//    stock shows NegativeStockText with the stock as `stockText` gives it
//    (default: ProgressStockText, thousands grouped as in every other
//    message); the reports stop there, the S-curve goes on.
// Returns true when the output may go on; ResultFlag is 0 then.
#include <QString>
#include <functional>

enum class TProgressOutput {
    Daily,   // daily reports: print and workbook
    Weekly,  // weekly reports: print and workbook (with the cover letter)
    SCurve,  // the realised S-curve: print, workbook, PDF
};

bool RunProgressOutputHead(TProgressOutput kind, const std::function<QString(double)>& stockText = {});
// The message of a report stopped from its bar while its day tables were
// made: nothing printed or written.
QString ReportPreparationStoppedText();
