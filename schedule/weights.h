#pragma once
// The time base of every schedule output and of the progress reports: the
// project's weeks, the weight (Bobot) of each bill item and the planned
// S-curve arrays (core/globals.h: JadwalHari, JadwalMinggu, MingguPenuh,
// RencanaMingguan, RencanaKumulatif, RealisasiMingguan, RealisasiKumulatif).
//
//   CheckJadwalItems() / ValidateJadwalItems(Form1);  // sets JadwalHari, or stops
//   ComputeBobotItems();     // Hari of each counted item := its weight
//   ComputeKurvaSRencana();  // JadwalMinggu, MingguPenuh, the four arrays
//
// Rules kept here:
//  - only items with SubDivisi 0 or 2 are counted (weights, bars, curve);
//  - an item runs in weeks Mulai + 1 .. Mulai + Durasi (week 1 is the first);
//  - a weight is in hundredths of a percent (10000 = 100 %); the fractions
//    are carried from item to item in millionths, so the weights add up to
//    10000, the leftover unit going to the last counted item with an amount;
//  - a weight is spread over its weeks in hundredths of a percent, the
//    fractions carried from week to week, the last week taking the rest;
//  - a bill total of 0 gives every counted item the weight 0.
#include <QString>
#include <cstdint>
#include <vector>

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

// Writes the weight of every counted item of RabItems into its Hari, from
// TotalRab. Rows that are not counted keep their Hari.
void ComputeBobotItems();

// The shares, in percent, that a weight of `hari` hundredths of a percent
// puts into each of its `durasi` weeks (index 0 = its first week); none for
// a duration below 1 or beyond MaxProjectWeeks (core/project_data.h).
std::vector<double> SpreadWeight(uint16_t hari, int32_t durasi);

// The week count from JadwalHari, then the four arrays re-created with zeros
// and the two planned ones filled from the counted items' Hari, Durasi and
// Mulai. Run it after ComputeBobotItems.
void ComputeKurvaSRencana();
// The same, for the progress reports and the bar model of the network.
void UpdateKurvaSRencana();

// ---- The schedule check -------------------------------------------------------------
// What the check found. The first problem ends it: a stored duration beyond
// MaxProjectDays (core/project_data.h), a project of no weeks,
// then per counted item in RabItems order a negative start, a start and
// duration beyond the weeks, a duration below 1; last, a bill of counted
// items whose total is too large for a double or 0 (no weight can be
// computed).
enum class TJadwalProblem {
    None,
    DurationTooLong,
    NoWeeks,
    NegativeStart,
    TooLong,
    NoDuration,
    TotalTooLarge,
    ZeroTotal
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
