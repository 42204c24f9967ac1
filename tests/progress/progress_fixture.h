/*
 * Builds the worked project of the progress tests in the program's global lists, then runs the
 * weekly computation over it. ResetProgressGlobals empties the progress globals so that each test
 * starts from nothing. Item, Divisi, Entry and Delivery make bill, division, realisation and
 * delivery records. LoadWorkedProject resets the core and progress globals and then fills the
 * bill, the price and coefficient lists, the entries, the deliveries and the main data.
 * RunWeeklyComputation reads those globals, so it must come after LoadWorkedProject, and it leaves
 * its results in the weekly globals.
 */
#pragma once
// The worked project of the progress tests, in memory: SPMK 4 March 2024,
// 10 realised days of 21 planned; one division; item A "A.1" 8 x 250 000 in
// week 1, item B "B.1" 20 x 400 000 over weeks 1 to 3; entries A 2 (5-3),
// A 4 (12-3), B 5 (6-3), B 5 (11-3), B 3 (14-3); cement 0.5 per A and 2 per
// B, 30 delivered on 4-3; labour 0.75 per A and 0.3 per B.
#include <QDate>

#include "core/globals.h"
#include "core/sorts.h"
#include "progress/daily.h"
#include "progress/records.h"
#include "progress/weekly.h"
#include "tests/core/global_state.h"
#include "tests/support/made_records.h"

namespace progressfx {

// Gives the stored day count of a date that defaults to March 2024, so Day(4) is the SPMK date
// 4-3-2024 and Day(13) is the tenth realised day.
inline double Day(int d, int m = 3, int y = 2024) { return DateToDays(QDate(y, m, d)); }

// Clears only the progress globals and leaves the core lists alone; LoadWorkedProject calls it
// after ResetCoreGlobals, and the test teardowns call both.
inline void ResetProgressGlobals() {
    RealisasiList.clear();
    PengirimanList.clear();
    TanggalRealisasiList.clear();
    TanggalKirimList.clear();
    DataUtamaStored = false;
    SpmkDate = 0.0;
    RealisasiHari = 0;
    PelaksanaCount = 0;
    for (TDayTable* t : {&DailyTenaga, &DailyAlat, &DailyMaterialUsed, &DailyMaterialDelivered, &DailyMaterialStock})
        t->clear();
    HariLaporanList.clear();
    ProgressWeeks = ProgressRows = 0;
    MaterialKindCount = TenagaKindCount = AlatKindCount = 0;
    MaterialIndex = 0;
    WeeklyRows.clear();
    WeeklyStockBefore.clear();
    WeeklyStockAfter.clear();
    MaterialDeliveredToDate.clear();
    CurRow = 0;
    RekapList.clear();
    RekapMaterial.clear();
    RekapTenaga.clear();
    RekapAlat.clear();
    TanggalLine.clear();
}

// Makes a bill item described as "Pekerjaan " plus its code, with unit m3; mulai and sub default
// to 0, so items A (durasi 1) and B (durasi 3) both start at the first week.
inline TVorb Item(int32_t recNo, int32_t nomor, const QString& divisi, const QString& kode, double volume,
                  double harga, int32_t durasi, int32_t mulai = 0, uint16_t sub = 0) {
    TVorb v;
    v.Kind = dkRabItem;
    v.RecNo = recNo;
    v.Nomor = nomor;
    v.KodeDivisi = divisi;
    v.KodeAnalisis = kode;
    v.Uraian = QStringLiteral("Pekerjaan ") + kode;
    v.Satuan = QStringLiteral("m3");
    v.Volume = volume;
    v.HargaSatuan = harga;
    v.Durasi = durasi;
    v.Mulai = mulai;
    v.SubDivisi = sub;
    return v;
}

inline TVorb Divisi(int32_t recNo, int32_t nomor, const QString& kode, const QString& nama) {
    TVorb v;
    v.Kind = dkDivisi;
    v.RecNo = recNo;
    v.Nomor = nomor;
    v.KodeDivisi = kode;
    v.Uraian = nama;
    return v;
}

// An entry keeps its item's record number in Nomor and the entry date, as a day count, in
// HargaSatuan, not a price.
inline TVorb Entry(int32_t itemRecNo, const QString& kode, double volume, double date, int32_t recNo) {
    TVorb v;
    v.Kind = dkRealisasi;
    v.Nomor = itemRecNo;
    v.KodeAnalisis = kode;
    v.Volume = volume;
    v.HargaSatuan = date;
    v.RecNo = recNo;
    return v;
}

// A delivery, like an entry, carries its date in HargaSatuan; every delivery made here is named
// "Semen" whatever its code.
inline TVorb Delivery(const QString& kode, double volume, double date, int32_t recNo) {
    TVorb v;
    v.Kind = dkPengiriman;
    v.KodeAnalisis = kode;
    v.Uraian = QStringLiteral("Semen");
    v.Volume = volume;
    v.HargaSatuan = date;
    v.RecNo = recNo;
    return v;
}

using maderec::Price;

using maderec::Koef;

// Record numbers of items A and B; the entries carry them in Nomor to point at their item.
constexpr int32_t kItemA = 2, kItemB = 3;

// Sets the bill, the database lists, the entries and deliveries and the main
// data of the worked project. `delivered` is the cement delivered on 4-3.
inline void LoadWorkedProject(double delivered = 30.0) {
    testglobals::ResetCoreGlobals();
    ResetProgressGlobals();
    // The project record's Nomor holds the 21 planned days, the same as JadwalHari.
    Proyek.assign(1, TVorb{});
    Proyek[0].Kind = dkProyek;
    Proyek[0].Kode = QStringLiteral("PRJ");
    Proyek[0].Nomor = 21;
    JadwalHari = 21;
    RabDivisi = {Divisi(1, 1, QStringLiteral("D1"), QStringLiteral("PEKERJAAN STRUKTUR"))};
    RabItems = {Item(kItemA, 1, QStringLiteral("D1"), QStringLiteral("A.1"), 8, 250000, 1),
                Item(kItemB, 2, QStringLiteral("D1"), QStringLiteral("B.1"), 20, 400000, 3)};
    // 2 000 000 for A plus 8 000 000 for B, so TotalRab is 10 000 000.
    TotalRab = 8 * 250000.0 + 20 * 400000.0;
    MaterialList = {Price(akMaterial, QStringLiteral("M01"), QStringLiteral("Semen"), QStringLiteral("zak"), 100000)};
    TenagaList = {Price(akTenaga, QStringLiteral("L01"), QStringLiteral("Pekerja"), QStringLiteral("OH"), 200000)};
    KoefMaterialList = {Koef(akKoefMaterial, QStringLiteral("A.1"), QStringLiteral("M01"), 0.5),
                        Koef(akKoefMaterial, QStringLiteral("B.1"), QStringLiteral("M01"), 2.0)};
    KoefTenagaList = {Koef(akKoefTenaga, QStringLiteral("A.1"), QStringLiteral("L01"), 0.75),
                      Koef(akKoefTenaga, QStringLiteral("B.1"), QStringLiteral("L01"), 0.3)};
    KotaRec.assign(1, TATM{});
    KotaRec[0].Uraian = QStringLiteral("Sleman");
    // Record numbers 10 to 14 in date order per item; the 14-3 entry lies beyond the ten realised
    // days that start on 4-3, so it counts on no day.
    RealisasiList = {Entry(kItemA, QStringLiteral("A.1"), 2, Day(5), 10),
                     Entry(kItemA, QStringLiteral("A.1"), 4, Day(12), 11),
                     Entry(kItemB, QStringLiteral("B.1"), 5, Day(6), 12),
                     Entry(kItemB, QStringLiteral("B.1"), 5, Day(11), 13),
                     Entry(kItemB, QStringLiteral("B.1"), 3, Day(14), 14)};
    PengirimanList = {Delivery(QStringLiteral("M01"), delivered, Day(4), 15)};
    // Collected after the list is set, so the date of the `delivered` load on 4-3 is among the
    // delivery dates the checks read.
    CollectTanggalKirim(PengirimanList);
    TanggalMulai = QDate(2024, 3, 4);
    // SPMK on 4-3 with 10 realised days makes the period run from 4-3 to 13-3.
    SpmkDate = Day(4);
    RealisasiHari = 10;
    DataUtamaStored = true;
}

// Harian1, the balance, the weekly rows and every week's percent and
// material sums, as a weekly output runs them.
inline void RunWeeklyComputation() {
    // Called in the order a weekly output runs them.
    Harian1();
    ComputeMaterialBalance();
    SizeWeeklyStock();
    BuildWeeklyRows();
    // CurWeek and MaterialIndex are globals that the per-week functions read, so the loops set
    // them rather than pass them.
    for (CurWeek = 0; CurWeek < ProgressWeeks; ++CurWeek) {
        ComputeWeeklyRealisasiPercent();
        for (MaterialIndex = 0; MaterialIndex < MaterialKindCount; ++MaterialIndex) SumWeeklyMaterial();
    }
}

}  // namespace progressfx
