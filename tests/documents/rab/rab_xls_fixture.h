#pragma once
// A small priced bill in memory for the RAB workbook tests, and helpers to
// look at the cells of the sheet being written.
//
// Database:
//   labour   L01 Pekerja 100,000 / OH, L02 Tukang batu 120,000 / OH,
//            L03 Mandor 1,234,567.89 / OH (note "harian")
//   material M01 Semen 65,000 / zak
//   equipment E01 Molen 50,000 / jam
//   A.1 (division A, m2): L01 0.1, L03 0.005, M01 0.2          = 29,172.83945
//   B.1 (division B, m3): L01 0.75, L02 0.1, E01 0.1             = 92,000
// Bill (price factor 1.1, PPN 10 %), divisions A 1, B 2, C 3 (no items):
//   1 A  A.1 Pembersihan lapangan  10 m2     32,090.123395
//   2 A  ls  Mobilisasi            2.5 ls    15,234.99 (hand-priced)
//   3 B  -   Galian                (sub-division heading)
//   4 B  B.1 Galian tanah pondasi  12.5 m3   101,200 (in the sub-division)
//   5 B  B.1 Galian tanah saluran  3 m3      101,200 (in the sub-division)
//   6 B      Catatan tanah keras   (remark)
#include <gtest/gtest.h>

#include <QString>

#include "core/globals.h"
#include "core/pricing.h"
#include "documents/paper/xls_setup.h"
#include "platform/xls_writer.h"
#include "core/records.h"
#include "tests/core/global_state.h"
#include "tests/support/scripted_dialogs.h"

#include <vector>

namespace rabfx {

inline TATM Price(const char* kode, const char* uraian, const char* satuan, double harga, const char* ket = "") {
    TATM r;
    r.Kode = kode;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Harga = harga;
    r.KodeDivisi = ket;
    return r;
}
inline TATM Koef(const char* analisis, const char* kode, double k) {
    TATM r;
    r.KodeAnalisis = analisis;
    r.Kode = kode;
    r.Koefisien = k;
    return r;
}
inline TATM Analisis(const char* kode, const char* divisi, const char* uraian, const char* satuan) {
    TATM r;
    r.Kind = akAnalisis;
    r.KodeAnalisis = kode;
    r.KodeDivisi = divisi;
    r.Uraian = uraian;
    r.Satuan = satuan;
    return r;
}
inline TVorb Divisi(int nomor, const char* kode, const char* uraian) {
    TVorb r;
    r.Kind = dkDivisi;
    r.Nomor = nomor;
    r.KodeDivisi = kode;
    r.Uraian = uraian;
    return r;
}
inline TVorb Item(int nomor, const char* divisi, const char* kode, const char* uraian, const char* satuan,
                  double volume, double harga, uint16_t sub = 0, int mulai = 0, int durasi = 1) {
    TVorb r;
    r.Kind = dkRabItem;
    r.Nomor = nomor;
    r.KodeDivisi = divisi;
    r.KodeAnalisis = kode;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Volume = volume;
    r.HargaSatuan = harga;
    r.SubDivisi = sub;
    r.Mulai = mulai;
    r.Durasi = durasi;
    return r;
}

inline constexpr double kPriceA1 = 1.1 * 29172.83945;
inline constexpr double kPriceB1 = 1.1 * 92000;

inline void FillBill() {
    testglobals::ResetCoreGlobals();
    TenagaList = {Price("L01", "Pekerja", "OH", 100000), Price("L02", "Tukang batu", "OH", 120000),
                  Price("L03", "Mandor", "OH", 1234567.89, "harian")};
    MaterialList = {Price("M01", "Semen", "zak", 65000)};
    AlatList = {Price("E01", "Molen", "jam", 50000)};
    AnalisisList = {Analisis("B.1", "B", "Galian tanah biasa", "m3"),
                    Analisis("A.1", "A", "Pembersihan lapangan", "m2")};
    KoefTenagaList = {Koef("A.1", "L01", 0.1), Koef("A.1", "L03", 0.005), Koef("B.1", "L01", 0.75),
                      Koef("B.1", "L02", 0.1)};
    KoefMaterialList = {Koef("A.1", "M01", 0.2)};
    KoefAlatList = {Koef("B.1", "E01", 0.1)};
    RabDivisi = {Divisi(2, "B", "Pekerjaan Tanah"), Divisi(1, "A", "Pekerjaan Persiapan"),
                 Divisi(3, "C", "Pekerjaan Akhir")};
    RabItems = {
        Item(1, "A", "A.1", "Pembersihan lapangan", "m2", 10, kPriceA1),
        Item(2, "A", "ls", "Mobilisasi", "ls", 2.5, 15234.99),
        Item(3, "B", "-", "Galian", "", 0, 0, 1),
        Item(4, "B", "B.1", "Galian tanah pondasi", "m3", 12.5, kPriceB1, 2),
        Item(5, "B", "B.1", "Galian tanah saluran", "m3", 3, kPriceB1, 2),
        Item(6, "B", "", "Catatan tanah keras", "", 0, 0, 3),
    };
    Proyek.assign(1, TVorb{});
    Proyek[0].Kode = "PRJ01";
    Proyek[0].Pendahulu = "Rehabilitasi Sekolah";
    Proyek[0].Uraian = "Gedung Kelas";
    Proyek[0].Ekstra2 = "Gowa";
    Proyek[0].Satuan = "2024";
    Proyek[0].NoKegiatan = "1 paket";
    PerusahaanRec[0].Uraian = "CV Maju Jaya";
    PenandaTanganRec[0].Uraian = "Budi Santoso";
    JabatanRec[0].Uraian = "Direktur";
    TanggalLine = "Makassar, 5 Maret 2024";
    HargaFaktor = 1.1;
    PpnPersen = 10;
    ComputeTotalRab();
    ViewMode = 10;
    StandardVariant = 1;
    CurX = CurY = 0;
}

// The database records of the bill of FillBill (city "Makassar").
inline std::vector<QByteArray> BillDbRecords() {
    std::vector<QByteArray> out;
    auto add = [&out](const std::vector<TATM>& list, uint8_t kind) {
        for (TATM r : list) {
            r.Kind = kind;
            out.push_back(EncodeAtm(r));
        }
    };
    add(TenagaList, akTenaga);
    add(MaterialList, akMaterial);
    add(AlatList, akAlat);
    add(AnalisisList, akAnalisis);
    add(KoefTenagaList, akKoefTenaga);
    add(KoefMaterialList, akKoefMaterial);
    add(KoefAlatList, akKoefAlat);
    add(PerusahaanRec, akPerusahaan);
    add(PenandaTanganRec, akPenandaTangan);
    TATM kota;
    kota.Uraian = "Makassar";
    add({kota}, akKota);
    add(JabatanRec, akJabatan);
    return out;
}

// The document records of the bill of FillBill: the project (offer date
// 5-3-2024, 70 days), the divisions, the items, 10 % up and 10 % PPN.
inline std::vector<QByteArray> BillDocRecords() {
    std::vector<QByteArray> out;
    TVorb p = Proyek.front();
    p.Kind = dkProyek;
    p.Nomor = 70;
    p.SubDivisi = 2024;
    p.Bulan = 3;
    p.Hari = 5;
    out.push_back(EncodeVorb(p));
    for (const TVorb& d : RabDivisi) out.push_back(EncodeVorb(d));
    for (const TVorb& i : RabItems) out.push_back(EncodeVorb(i));
    for (uint8_t kind : {uint8_t(dkNaikTurun), uint8_t(dkPpn)}) {
        TVorb r;
        r.Kind = kind;
        r.HargaSatuan = 10;
        out.push_back(EncodeVorb(r));
    }
    return out;
}

// The bill in memory; the shared state is put back afterwards.
class Bill : public ::testing::Test {
protected:
    void SetUp() override { FillBill(); }
    void TearDown() override {
        FreeXlsBook();
        TanggalLine.clear();
        testglobals::ResetCoreGlobals();
        StandardVariant = 1;
        CurX = CurY = 0;
    }
    static void NewBook() { CreateXlsBook(XlsDefaultFontName(), 10); }

    // Cells of XlsSheet (rows and columns from 0).
    static QString Text(int r, int c) { return XlsSheet->text(r, c); }
    static double Num(int r, int c) { return XlsSheet->number(r, c); }
    static xls::XlsWorksheet::CellType Type(int r, int c) { return XlsSheet->cellType(r, c); }
    static xls::CellFormat Fmt(int r, int c) { return XlsSheet->format(r, c); }
    static bool IsNumber(int r, int c, double v, xls::NumberFormat f) {
        return Type(r, c) == xls::XlsWorksheet::CellType::Number && Num(r, c) == v && Fmt(r, c).number == f;
    }
    static bool Merged(int r1, int c1, int r2, int c2) {
        for (const auto& m : XlsSheet->merges())
            if (m.row1 == r1 && m.col1 == c1 && m.row2 == r2 && m.col2 == c2) return true;
        return false;
    }
    static bool Empty(int r, int c) {
        const auto t = Type(r, c);
        return t == xls::XlsWorksheet::CellType::None || t == xls::XlsWorksheet::CellType::Blank;
    }
    static xls::Borders AllThin() { return xls::Borders::all(); }
    static xls::Borders Sides(unsigned s) { return xls::Borders::sides(s); }
    static double FontSize(int r, int c) {
        const auto f = Fmt(r, c);
        return f.font ? f.font->size : XlsBook->defaultFont().size;
    }
    static unsigned FontStyle(int r, int c) {
        const auto f = Fmt(r, c);
        return f.font ? f.font->style : XlsBook->defaultFont().style;
    }

    ScriptedDialogs dialogs;
};

}  // namespace rabfx
