#pragma once
// The bill items as the schedule takes them, and the check that every
// schedule, network, method-statement and progress output runs first: which
// items are counted, the week count of the project's duration, and each
// counted item's start and duration against those weeks.
//
//   const TJadwalCheck c = CheckJadwalItems();   // JadwalHari set, or 0
//   if (c.problem != TJadwalProblem::None) show(c.message);
//   for (const TVorb& item : RabItems) if (IsCountedItem(item)) ...
//
// Widget-free: the windows show the message (estimate/schedule_check.h),
// the schedule's computations build on it (schedule/weights.h).
#include <QString>
#include <cstdint>

#include "core/records.h"

// The week count of a duration in days: days / 7 rounded up; `full` is 1 when
// the days are a whole number of weeks. No days (or a negative count) give
// no weeks.
struct TWeekCount {
    int32_t weeks = 0;
    uint8_t full = 0;
};
TWeekCount ScheduleWeekCount(int32_t days);

// True for the bill rows that carry an amount and take part in the schedule.
inline bool IsCountedItem(const TVorb& item) { return item.SubDivisi == 0 || item.SubDivisi == 2; }

// ---- The schedule check -------------------------------------------------------------
// What the check found. The first problem ends it: a stored duration beyond
// MaxProjectDays (core/project_data.h), a project of no weeks,
// then per counted item in RabItems order a negative start, a start and
// duration beyond the weeks, a duration below 1; then a bill of counted
// items whose total is too large for a double or 0 (no weight can be
// computed); last, a counted item whose amount is below 0 (its weight, a
// share below 0, has no place on a schedule: the weights are counts of
// hundredths of a percent from 0).
enum class TJadwalProblem {
    None,
    DurationTooLong,
    NoWeeks,
    NegativeStart,
    TooLong,
    NoDuration,
    TotalTooLarge,
    ZeroTotal,
    NegativeAmount
};
struct TJadwalCheck {
    TJadwalProblem problem = TJadwalProblem::None;
    int32_t nomor = 0;      // Nomor of the item at fault
    QString message;        // the Indonesian message to show
    bool opensEditor() const {
        return problem == TJadwalProblem::NegativeStart || problem == TJadwalProblem::TooLong ||
               problem == TJadwalProblem::NoDuration;
    }
};
// The check; JadwalHari := Proyek[0].Nomor when the duration passes, else 0
// (so that nothing is sized from a refused duration). Shows nothing.
TJadwalCheck CheckJadwalItems();
// The message of a project of `days` days that makes no week.
QString JadwalNoWeeksMsgText(int32_t days);
// The message of a stored duration beyond the longest project.
QString JadwalTooLongMsgText(int32_t days);
// The message of a counted item whose amount (volume x unit price) is below 0.
QString JadwalNegativeAmountMsgText(int32_t nomor);
