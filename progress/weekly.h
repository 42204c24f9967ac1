#pragma once
// The weekly view of the progress: one row per division and per bill item
// for every report week, the volume realised inside a week and before it,
// the week's realised progress (percent of the project weight) and the
// realised S-curve, the material used, delivered and in stock per week, and
// the week's period and place-and-date texts.
//
// Calling order in every weekly output (after the main-data gate, Harian1
// and ComputeMaterialBalance, progress/daily.h):
//   SizeWeeklyStock();             // WeeklyStockBefore/After: ProgressWeeks x MaterialKindCount
//   BuildWeeklyRows();
//   for (CurWeek = 0; CurWeek < ProgressWeeks; ++CurWeek) {
//       for (CurRow = 0; CurRow < ProgressRows; ++CurRow) {
//           const TWeekSums s = SumRealisasiInWeek();   // row's VolumeKumulatif := inside + before
//           ... RowPercent(row, s.before) / RowPercent(row, s.inside) ...
//       }
//       ComputeWeeklyRealisasiPercent();   // RealisasiMingguan[w], RealisasiKumulatif, TanggalLine
//       for (MaterialIndex = 0; MaterialIndex < MaterialKindCount; ++MaterialIndex)
//           const TWeekMaterial m = SumWeeklyMaterial();
//       ... FormatWeekPeriod(), FormatWeekPlaceDate(), LastDayOfWeek() ...
//   }
// ComputeWeeklyProgress() runs the week loop without the output (the S-curve).
//
// Rules kept here:
//  - week w runs from TanggalMulai + 7w to TanggalMulai + 7w + 6; an entry
//    dated on or after SpmkDate + RealisasiHari counts in no week;
//  - a row's realised volume is the sum of the entries with its analysis
//    code and its item's record position, added in RealisasiList order; the
//    week's percent is the sum of inside / Volume x Bobot over its rows (a
//    row of volume 0 adds nothing), kept to four decimals, ties to even;
//  - every item is listed once, under the first division (by number) with
//    its code; items without a division get no row (the last rows of the
//    week then stay empty);
//  - weeks are computed from 0 upwards: a week's stock starts from the
//    previous week's closing stock; magnitudes of at most 0.0001 count as 0.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

// One row of one week.
struct TRAB {
    double TanggalMinggu = 0.0;  // first day of the row's week
    QString Nomor;               // Roman numeral of the division, or the item's running number
    QString KodeAnalisis;        // the item's analysis code (at most 15 characters; empty in a division row)
    QString Uraian;              // division name or item description
    double Volume = 0.0;         // the item's contract volume
    double VolumeKumulatif = 0.0;// realised from TanggalMulai to the end of the row's week
    double Bobot = 0.0;          // the item's weight in percent
    double PersenLalu = 0.0;     // weight percent realised before the week (set by the outputs)
    double PersenKumulatif = 0.0;// weight percent realised to the end of the week (set by the outputs)
    double HargaSatuan = 0.0;    // unit price
    QString Satuan;              // unit (at most 6 characters); empty in a division row
    int32_t RecNo = 0;           // the item's record position
    int32_t SubDivisi = 0;       // the item's sub-division code 0..3
};

extern std::vector<std::vector<TRAB>> WeeklyRows;              // [week][row]
extern std::vector<std::vector<double>> WeeklyStockBefore;     // [week][material]
extern std::vector<std::vector<double>> WeeklyStockAfter;      // [week][material]
extern std::vector<std::vector<double>> MaterialDeliveredToDate; // [week][material], unrounded
extern int32_t CurRow;                                        // the current row
// The first and last day of the week that FormatWeekPeriod formatted last.
extern QDate WeekPeriodFirst, WeekPeriodLast;

// Sizes WeeklyStockBefore and WeeklyStockAfter to ProgressWeeks x
// MaterialKindCount, zeroed.
void SizeWeeklyStock();

// Needs ProgressWeeks, ProgressRows and TanggalMulai: recomputes the item
// weights (ComputeBobotItems), sorts RabDivisi and RabItems by Nomor in
// place (they stay sorted), fills WeeklyRows for every week, sizes
// MaterialDeliveredToDate and recomputes the planned S-curve
// (UpdateKurvaSRencana, which also zeroes the realised arrays). Run it again
// after RealisasiList changes.
void BuildWeeklyRows();

struct TWeekSums {
    double inside = 0.0;  // realised inside the week
    double before = 0.0;  // realised from TanggalMulai to the day before the week
};
// For CurWeek and CurRow; the row's VolumeKumulatif := inside + before.
TWeekSums SumRealisasiInWeek();

// `volume` of the row in percent of the project weight: volume / Volume x
// Bobot; 0 for a row of volume 0, and 0 when a damaged number (no number)
// makes it none. The outputs set PersenLalu and PersenKumulatif with it.
double RowPercent(const TRAB& row, double volume);

// For CurWeek: RealisasiMingguan[CurWeek], the whole RealisasiKumulatif
// series, MingguRealisasi := CurWeek, every row's VolumeKumulatif of the
// week, and TanggalLine := FormatWeekPlaceDate().
void ComputeWeeklyRealisasiPercent();

// ComputeWeeklyRealisasiPercent for every week from 0, leaving CurWeek at
// the last week.
void ComputeWeeklyProgress();

struct TWeekMaterial {
    double used = 0.0;            // used in the week
    double delivered = 0.0;       // delivered in the week
    double deliveredToDate = 0.0; // delivered from the start to the end of the week
};
// For CurWeek and MaterialIndex (weeks in ascending order); sets
// WeeklyStockBefore and WeeklyStockAfter of that week and material.
TWeekMaterial SumWeeklyMaterial();

// For CurWeek: the index 0..6 of the week's last day.
int32_t LastDayOfWeek();
int32_t LastDayOfWeek(int32_t week, int32_t days);

// For CurWeek: ": II Tgl. 11 Maret 2024 s/d 13 Maret 2024" (the last day
// clipped to SpmkDate + RealisasiHari - 1); sets WeekPeriodFirst/Last.
QString FormatWeekPeriod();
// For CurWeek: the city of the company data + ", " + the week's last day as
// "13 Maret 2024".
QString FormatWeekPlaceDate();
