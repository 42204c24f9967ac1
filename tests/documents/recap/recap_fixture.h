#pragma once
// The small bill of the recapitulation, lump-sum and method-statement
// tests, in memory:
//   labour   L01 Pekerja 100,000   L02 Tukang batu 150,000
//   material M01 Semen Portland 1,500   M02 Pasir pasang 300,000
//   equipment A01 Molen 50,000
//   analysis A.1: 0.1 L01, 0.05 L02, 2 M01      (labour part 17,500)
//   analysis B.1: 0.75 L01, 0.5 M02, 0.2 A01    (labour part 75,000)
//   items: A.1 10 (sub 0, week 3), B.1 4 (sub 2, week 1), A.1 1,500 (sub 0,
//          week 2), a sub-division heading and a remark line (no code)
//   labour recap: L01 154, L02 75.5; total 26,725,000
#include <gtest/gtest.h>

#include "core/globals.h"
#include "tests/core/global_state.h"

namespace recapfx {

inline TATM Price(uint8_t kind, const QString& kode, const QString& uraian, const QString& satuan, double harga,
                  int32_t recNo) {
    TATM r;
    r.Kind = kind;
    r.Kode = kode;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Harga = harga;
    r.KodeDivisi = QStringLiteral("ket");
    r.RecNo = recNo;
    return r;
}

inline TATM Line(const QString& kodeAnalisis, const QString& kode, double koef) {
    TATM r;
    r.Kode = kode;
    r.KodeAnalisis = kodeAnalisis;
    r.Koefisien = koef;
    return r;
}

inline TVorb Item(const QString& kodeAnalisis, const QString& uraian, double volume, uint16_t sub, int mulai,
                  int32_t recNo, double harga = 0) {
    TVorb r;
    r.Kind = dkRabItem;
    r.KodeDivisi = QStringLiteral("D1");
    r.KodeAnalisis = kodeAnalisis;
    r.Uraian = uraian;
    r.Satuan = QStringLiteral("m3");
    r.Volume = volume;
    r.SubDivisi = sub;
    r.Mulai = mulai;
    r.Durasi = 1;
    r.RecNo = recNo;
    r.HargaSatuan = harga;
    return r;
}

inline void LoadSampleBill() {
    testglobals::ResetCoreGlobals();
    TenagaList = {Price(akTenaga, "L02", "Tukang batu", "OH", 150000, 1),
                  Price(akTenaga, "L01", "Pekerja", "OH", 100000, 0)};
    MaterialList = {Price(akMaterial, "M01", "Semen Portland", "kg", 1500, 2),
                    Price(akMaterial, "M02", "Pasir pasang", "m3", 300000, 3)};
    AlatList = {Price(akAlat, "A01", "Molen", "jam", 50000, 4)};
    KoefTenagaList = {Line("A.1", "L01", 0.1), Line("A.1", "L02", 0.05), Line("B.1", "L01", 0.75)};
    KoefMaterialList = {Line("A.1", "M01", 2), Line("B.1", "M02", 0.5)};
    KoefAlatList = {Line("B.1", "A01", 0.2)};
    RabItems = {Item("A.1", "Pasangan bata", 10, 0, 3, 10, 35500),
                Item("", "Sub pekerjaan dinding", 0, 1, 0, 11),
                Item("B.1", "Galian tanah", 4, 2, 1, 12, 235000),
                Item("A.1", "Pasangan bata lantai 2", 1500, 0, 2, 13, 35500),
                Item("", "Keterangan: lihat gambar", 0, 3, 0, 14)};
    Proyek.assign(1, TVorb{});
    Proyek[0].Kode = QStringLiteral("PRJ-01");
    Proyek[0].Uraian = QStringLiteral("Gedung Kantor Desa");
    HargaFaktor = 1.0;
}

}  // namespace recapfx
