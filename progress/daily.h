#pragma once
// Daily quantities of the progress reports: for every day of the realised
// period and every labour kind, equipment and material the bill uses, what
// the work recorded on that day needed by its analyses; the material
// delivered on the day and the stock at its start.
//
// Every progress output runs, after the main-data gate (which sets
// RealisasiHari, TanggalMulai and PelaksanaCount):
//   CheckDeliveriesBeforeSpmk();   if (ResultFlag) stop;   // daily and weekly reports
//   CheckUndatedDeliveries();      if (ResultFlag) stop;   // the S-curve outputs
//   Harian1();
//   ComputeMaterialBalance();
//   if (ResultFlag) { Dialogs::message(NegativeStockText(ProgressStockText(BalanceFailStock))); stop; }
//   ... DailyTenaga[d][k].Jumlah, HeadCount(q, unit) ...
//
// Rules kept here:
//  - day d (0 .. RealisasiHari - 1) is TanggalMulai + d; an entry or a
//    delivery counts on the day whose date equals its date exactly, so one
//    dated outside the period counts on no day;
//  - resource k of a table is element k of RekapTenaga / RekapAlat /
//    RekapMaterial, the bill's recapitulations in their order; a group the
//    bill does not use has one empty entry and its flag set;
//  - quantities are coefficient x realised volume, added in the order of the
//    entries, the coefficient lines and the price items (a code that stands
//    twice in a price list counts twice); nothing is rounded here;
//  - the stock of a day is what the previous day closed with, unrounded; a
//    closing stock whose magnitude is at most 0.0001 counts as zero.
#include <QString>
#include <cstdint>
#include <vector>

#include "core/records.h"

// One resource on one day.
struct TBHarian {
    double Tanggal = 0.0;  // TanggalMulai + the day index
    QString Kode;          // resource code
    QString Uraian;        // name
    QString Satuan;        // unit
    double Jumlah = 0.0;   // quantity on that day
};
using TDayTable = std::vector<std::vector<TBHarian>>;  // [day][resource]

// ---- What Harian1 builds -----------------------------------------------------------------------
extern TDayTable DailyTenaga;             // labour needed per day
extern TDayTable DailyAlat;               // equipment needed per day
extern TDayTable DailyMaterialUsed;       // material used per day
extern TDayTable DailyMaterialDelivered;  // material delivered per day
extern TDayTable DailyMaterialStock;      // material stock at the start of the day (day 0: 0)
extern int32_t MaterialKindCount, TenagaKindCount, AlatKindCount;
extern uint8_t NoMaterialFlag, NoTenagaFlag, NoAlatFlag;  // 1: the bill uses none of that group
extern std::vector<TVorb> HariLaporanList;  // per report day: HargaSatuan = its date, Volume 0
extern int32_t ProgressWeeks;  // RealisasiHari / 7, rounded up
extern int32_t ProgressRows;   // divisions + items of the bill
extern int32_t MaterialIndex;  // the current material (balance failure, weekly sums)

// RealisasiHari / 7, plus 1 when a remainder is left.
int32_t ProgressWeekCount(int32_t days);

// Builds every table and value above from RealisasiList, PengirimanList,
// RealisasiHari, TanggalMulai, the coefficient lists and price lists; also
// refills RekapMaterial, RekapTenaga, RekapAlat (and leaves RekapList as the
// equipment recapitulation built last).
void Harian1();

// ---- Material balance ----------------------------------------------------------------------------
// Fills DailyMaterialStock day by day, material by material. ResultFlag := 1
// at the first closing stock below zero (after the tolerance), leaving
// BalanceFailDay, MaterialIndex and BalanceFailStock; else 0. Returns
// ResultFlag == 0.
bool ComputeMaterialBalance();
extern int32_t BalanceFailDay;   // day index of the negative stock
extern double BalanceFailStock;  // the negative closing stock
// "Sisa bahan: " + the failing material's name + "..... negatif " +
// `amountText` + " pada tanggal " + the failing day as "dd-mm-yyyy". Every
// output passes the stock with its thousands grouped (ProgressStockText,
// progress/report_run.h), as every other message shows a figure.
QString NegativeStockText(const QString& amountText);

// ---- Deliveries before the work order -----------------------------------------------------------
// First a delivery whose date could not be read (a damaged record, read as
// no date): the first such one of PengirimanList is named
// (UndatedDeliveryText) and nothing else is said. Otherwise, for each date
// of TanggalKirimList earlier than SpmkDate, in order, the message
// DeliveryBeforeSpmkText() (once per such date). ResultFlag := 1 when there
// was one, else 0. Returns ResultFlag == 0.
bool CheckDeliveriesBeforeSpmk();
// The first part alone, which every progress output runs (the S-curve ones
// too, which make no check of early dates): the first undated delivery of
// PengirimanList named, ResultFlag := 1; else 0. Returns ResultFlag == 0.
bool CheckUndatedDeliveries();
// "Pengiriman material <code> (<name>) pada catatan ke-<pos + 1> tidak
// bertanggal ...": the code and name with their control and format
// characters written escaped.
QString UndatedDeliveryText(const TVorb& delivery);
QString DeliveryBeforeSpmkText();  // "Ada pengiriman material yang dikirim sebelum tanggal SPMK."
QString DeliveryAfterEndText();    // "Ada pengiriman material yang dikirim setelah tanggal berakhirnya proyek."

// ---- Head counts -------------------------------------------------------------------------------------
// Whole workers (or machines) for a daily quantity q in the unit of the
// analyses: unit 0 ("Jam/Hour--yang setara", 7 hours a day) n := trunc(1000 q / 7),
// unit 1 ("Hari/OH/day--yang setara") n := trunc(1000 q); then n / 1000
// rounded up. An excess below one thousandth does not count: 2.0004 days
// give 2; 1.5 give 2; 14 hours give 2; 17.5 give 3. Counted in 64 bits (a
// quantity beyond them counts 9 x 10^15); a quantity that is no number
// counts 0.
int64_t HeadCount(double q, int unit);
