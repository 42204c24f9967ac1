#pragma once
// What the daily and weekly reports show, row by row, apart from how a page
// or a workbook lays it out: the printed reports and their workbooks take
// the same rows from here.
//
//   const TReportMainData md = ...;              // the main-data texts (Form27)
//   // weekly, after SizeWeeklyStock(); BuildWeeklyRows() (progress/weekly.h):
//   for (CurRow = 0; CurRow < rows; ++CurRow) { const TWeeklyRowValues v = WeeklyRowValues(); ... }
//   ComputeWeeklyRealisasiPercent();
//   for (MaterialIndex = 0; ...) { const TWeeklyMaterialRow m = WeeklyMaterialRow(); ... }
//   const TWeeklyLabourTable t = WeeklyLabourTable(md.SatuanTenaga, PelaksanaCount);
//   const std::vector<QDate> rain = WeeklyRainDays();
//   const TWeeklyLetterValues l = WeeklyLetterValues();
//   // daily, after Harian1() and ComputeMaterialBalance() (progress/daily.h):
//   const TDailyReport r = DailyReportOf(d, md.SatuanTenaga, md.SatuanAlat, PelaksanaCount);
//
// Rules kept here:
//  - a row's share of the project is RowPercent (progress/weekly.h): a row of
//    volume 0 adds nothing;
//  - head counts are HeadCount (progress/daily.h) in the unit of the main
//    data; a count of 0 is shown on the daily report and left out of the
//    weekly labour table;
//  - the daily material rows: magnitudes of at most 0.0001 count as 0, and a
//    material shows only when one of its four values is not 0; the next
//    day's opening stock is the day's closing stock (as the balance has it);
//  - weeks are read for CurWeek, which the callers run from 0 upwards.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The texts of the progress main data the reports show (the main-data
// window's fields) and its two units of the head counts.
struct TReportMainData {
    QString Pengawas, PengawasNip;  // site supervisor and NIP (Edit4, Edit6)
    QString Pptk, PptkNip;          // PPTK and NIP (Edit5, Edit7)
    QString Pelaksana;              // site executor (Edit8)
    QString Instansi;               // client agency (Edit10)
    QString Pimpinan;               // the leader's title, "Kepala " or "Direktur " (Combo2)
    QString Wilayah;                // region heading (Edit11)
    QString Kegiatan;               // programme heading (Edit12)
    int SatuanTenaga = 0;           // labour unit: 0 hours, 1 days (Combo3)
    int SatuanAlat = 0;             // equipment unit: 0 hours, 1 days (Combo4)
};

// ---- Weekly report ---------------------------------------------------------------------------

// The values of row CurRow in week CurWeek. Runs SumRealisasiInWeek (the
// row's VolumeKumulatif) and sets the row's PersenLalu and PersenKumulatif
// when they are shown.
struct TWeeklyRowValues {
    bool valued = false;    // sub-division code 0 or 2: the value columns apply
    bool contract = false;  // the row has a unit: volume, unit and weight shown
    bool hasBefore = false; // week > 0 and the previous week's VolumeKumulatif is not 0
    double before = 0.0, persenLalu = 0.0;
    bool hasInside = false; // realised inside the week
    double inside = 0.0, insidePercent = 0.0;
    bool hasKumulatif = false;
    double kumulatif = 0.0, persenKumulatif = 0.0;
};
TWeeklyRowValues WeeklyRowValues();

// The total row of week CurWeek, after ComputeWeeklyRealisasiPercent: the
// cumulative percent before the week (0 for the first), the week's and the
// cumulative percent to its end.
struct TWeeklyTotals {
    double before = 0.0, week = 0.0, kumulatif = 0.0;
};
TWeeklyTotals WeeklyTotals();

// Material MaterialIndex in week CurWeek (runs SumWeeklyMaterial). A value
// of 0 is left out of the report.
struct TWeeklyMaterialRow {
    QString name, unit;
    double total = 0.0;  // the bill's total quantity of the material
    double before = 0.0, delivered = 0.0, used = 0.0, after = 0.0, deliveredToDate = 0.0;
};
TWeeklyMaterialRow WeeklyMaterialRow();

// The labour table of week CurWeek: the days 0..LastDayOfWeek, one row per
// labour kind (none when the bill uses no labour) with the head count of
// each day (0: not shown) and the row's total, and the executors' row on
// the days that show a count (WeeklyLaborTotals: the row totals, the
// executors' last; DayMarks: the days that show a count).
struct TWeeklyLabourRow {
    QString name;
    std::vector<int64_t> counts;  // per day of the week
    int64_t total = 0;
};
struct TWeeklyLabourTable {
    std::vector<int> dayNumbers;  // day of the month of each day of the week
    std::vector<TWeeklyLabourRow> rows;
    bool pelaksanaRow = false;    // PelaksanaCount >= 1 and the bill uses labour
    TWeeklyLabourRow pelaksana;   // counts on the marked days, its total
    std::vector<int64_t> WeeklyLaborTotals;
    std::vector<bool> DayMarks;
};
TWeeklyLabourTable WeeklyLabourTable(int tenagaUnit, int pelaksanaCount);

// The days of week CurWeek that lie in the realised period.
std::vector<QDate> WeeklyRainDays();

// The cover letter of week CurWeek, after ComputeWeeklyRealisasiPercent:
// "II Tgl. 11-03-2024 s/d 13-03-2024" (the last day clipped to the realised
// period), the realised and planned cumulative percent at the week's end and
// their difference, and the place-and-date line of the week's last day.
struct TWeeklyLetterValues {
    QString period;
    double realised = 0.0, planned = 0.0, difference = 0.0;
    QString placeDate;
};
TWeeklyLetterValues WeeklyLetterValues();

// ---- Daily report -------------------------------------------------------------------------

struct TDailyMaterialRow {
    QString name, unit;
    double opening = 0.0, delivered = 0.0, used = 0.0, closing = 0.0;
};
struct TDailyResourceRow {
    int number = 0;  // running number shown
    QString name;
    int64_t count = 0;
};
struct TDailyReport {
    QDate date;
    QString dayName;                          // "Rabu"
    std::vector<TDailyMaterialRow> materials; // the materials shown (none when the bill uses none)
    std::vector<TDailyResourceRow> labour;    // every labour kind (none when the bill uses none)
    bool pelaksanaRow = false;                // a labour count above 0 and executors > 0
    TDailyResourceRow pelaksana;              // number: labour kinds + 1, "Pelaksana", the executors
    std::vector<TDailyResourceRow> equipment; // the equipment whose count is above 0
    QStringList entries;                      // descriptions of the day's realised entries, file order
    bool delivered = false;                   // material was delivered on the day
    // The work lines: the entries, then "Mendatangkan Material" when material
    // came; empty on a day without either.
    QStringList workLines() const;
    bool active() const { return !entries.isEmpty() || delivered; }
};
// Day d of the realised period, head counts in the given units (0 hours, 1
// days). Also sets the next day's opening stocks in DailyMaterialStock.
TDailyReport DailyReportOf(int day, int tenagaUnit, int alatUnit, int pelaksanaCount);

QString NoActivityText();        // "Tidak ada kegiatan"
QString MaterialDeliveredText(); // "Mendatangkan Material"
