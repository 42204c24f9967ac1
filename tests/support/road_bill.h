#pragma once
// A road-and-bridge bill of `divisions` divisions (1 to 10, "DIVISI 1. UMUM"
// to "DIVISI 10. ..."), its last division holding `lastItems` items, for the
// sweeps of where a print's headings, rows and table ends meet the page
// end. The divisions before the last hold 1 to 7 items each, as many as
// `lastItems` makes them (so that their headings too pass through every
// place on a page as the sweep goes on); one division title is long enough
// to wrap, and item descriptions of one, two and three lines alternate.
//
//   roadbill::Load(8, 3);   // RabDivisi, RabItems (priced), analyses, prices, project, company
//
// Every item has an analysis of its own, coded with its pay item number
// ("3.2"), with one labour, one material and one equipment line; the
// schedule fields (Mulai, Durasi) spread the items over a 20-week plan, and
// the project runs 140 days.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/globals.h"
#include "core/pricing.h"
#include "core/records.h"
#include "core/textutil.h"
#include "tests/support/made_records.h"

namespace roadbill {

inline const QStringList& DivisionTitles() {
    static const QStringList titles = {
        QStringLiteral("DIVISI 1. UMUM"),
        QStringLiteral("DIVISI 2. DRAINASE"),
        QStringLiteral("DIVISI 3. PEKERJAAN TANAH DAN GEOSINTETIK"),
        QStringLiteral("DIVISI 4. PEKERJAAN PREVENTIF"),
        QStringLiteral("DIVISI 5. PERKERASAN BERBUTIR DAN PERKERASAN BETON SEMEN"),
        QStringLiteral("DIVISI 6. PERKERASAN ASPAL"),
        QStringLiteral("DIVISI 7. STRUKTUR"),
        QStringLiteral("DIVISI 8. REHABILITASI JEMBATAN"),
        QStringLiteral("DIVISI 9. PEKERJAAN HARIAN DAN PEKERJAAN LAIN-LAIN TERMASUK PEMELIHARAAN RUTIN PERKERASAN, "
                       "BAHU JALAN, DRAINASE, PERLENGKAPAN JALAN DAN JEMBATAN"),
        QStringLiteral("DIVISI 10. PEKERJAAN AKHIR"),
    };
    return titles;
}

inline const QStringList& ItemTexts() {
    static const QStringList texts = {
        QStringLiteral("Mobilisasi"),
        QStringLiteral("Manajemen dan Keselamatan Lalu Lintas"),
        QStringLiteral("Galian untuk Selokan Drainase dan Saluran Air"),
        QStringLiteral("Pasangan Batu dengan Mortar"),
        QStringLiteral("Gorong-gorong Pipa Beton Bertulang, diameter dalam 60 - 75 cm, termasuk galian, landasan "
                       "pasir dan penimbunan kembali dengan bahan pilihan"),
        QStringLiteral("Galian Biasa"),
        QStringLiteral("Timbunan Pilihan dari sumber galian"),
        QStringLiteral("Penyiapan Badan Jalan"),
        QStringLiteral("Lapis Fondasi Agregat Kelas A"),
        QStringLiteral("Lapis Resap Pengikat - Aspal Cair/Emulsi"),
        QStringLiteral("Laston Lapis Aus (AC-WC) gradasi halus/kasar termasuk pengangkutan campuran dari unit "
                       "pencampur aspal, penghamparan, pemadatan dan pengujian kepadatan di lapangan sesuai "
                       "spesifikasi umum bina marga tahun 2018 revisi 2"),
        QStringLiteral("Beton mutu sedang fc' 20 MPa"),
        QStringLiteral("Baja Tulangan Sirip BjTS 420A"),
        QStringLiteral("Marka Jalan Termoplastik"),
        QStringLiteral("Rambu Jalan Tunggal dengan Permukaan Pemantul Engineering Grade, termasuk tiang dan fondasi"),
        QStringLiteral("Patok Pengarah"),
    };
    return texts;
}

// How many items division `d` (1-based) of a bill of `divisions` holds.
inline int ItemsOf(int d, int divisions, int lastItems) {
    if (d == divisions) return lastItems;
    return 1 + (3 * d + lastItems * (d + 1)) % 7;
}

using maderec::Price;

using maderec::Koef;

inline TATM Text(uint8_t kind, const QString& uraian) {
    TATM r;
    r.Kind = kind;
    r.Uraian = uraian;
    return r;
}

// The bill, its analyses and prices, the project and the company, in the
// in-memory lists; items priced as the bill's refresh prices them.
inline void Load(int divisions, int lastItems) {
    static const QStringList units = {QStringLiteral("m3"), QStringLiteral("m2"), QStringLiteral("Ls"),
                                      QStringLiteral("Kg"), QStringLiteral("Buah"), QStringLiteral("M1")};
    TVorb p;
    p.Kind = dkProyek;
    p.Kode = QStringLiteral("JLN-07");
    p.Pendahulu = QStringLiteral("Preservasi Jalan dan Jembatan");
    p.Uraian = QStringLiteral("Rekonstruksi Jalan Lingkar Selatan");
    p.Ekstra2 = QStringLiteral("Kabupaten Konawe");
    p.Satuan = QStringLiteral("2025");
    p.NoKegiatan = QStringLiteral("1 Paket");
    p.Nomor = 140;
    p.Hari = 14;
    p.Bulan = 12;
    p.SubDivisi = 2024;
    Proyek = {p};
    TenagaList = {Price(akTenaga, QStringLiteral("L.01"), QStringLiteral("Pekerja"), QStringLiteral("OH"), 110000)};
    MaterialList = {Price(akMaterial, QStringLiteral("M.01"), QStringLiteral("Agregat kelas A"), QStringLiteral("m3"), 385000)};
    AlatList = {Price(akAlat, QStringLiteral("E.01"), QStringLiteral("Motor grader"), QStringLiteral("jam"), 650000)};
    PerusahaanRec = {Text(akPerusahaan, QStringLiteral("PT Karya Jalan Nusantara"))};
    PenandaTanganRec = {Text(akPenandaTangan, QStringLiteral("Ir. Budi Santoso"))};
    KotaRec = {Text(akKota, QStringLiteral("Unaaha"))};
    JabatanRec = {Text(akJabatan, QStringLiteral("Direktur Utama"))};
    TanggalLine = QStringLiteral("Unaaha, 14 Desember 2024");
    AnalisisList.clear();
    KoefTenagaList.clear();
    KoefMaterialList.clear();
    KoefAlatList.clear();
    RabDivisi.clear();
    RabItems.clear();
    int nomor = 0, recNo = 1;
    for (int d = 1; d <= divisions; ++d) {
        const QString kodeDivisi = QStringLiteral("DIV%1").arg(d);
        TVorb divisi;
        divisi.Kind = dkDivisi;
        divisi.Nomor = d;
        divisi.RecNo = recNo++;
        divisi.KodeDivisi = kodeDivisi;
        divisi.Uraian = DivisionTitles().at((d - 1) % DivisionTitles().size());
        RabDivisi.push_back(divisi);
        const int items = ItemsOf(d, divisions, lastItems);
        for (int k = 1; k <= items; ++k) {
            const QString kode = QStringLiteral("%1.%2").arg(d).arg(k);
            const int pick = (7 * d + 3 * k) % int(ItemTexts().size());
            TATM a;
            a.Kind = akAnalisis;
            a.KodeAnalisis = kode;
            a.KodeDivisi = kodeDivisi;
            a.Uraian = ItemTexts().at(pick);
            a.Satuan = units.at((d + k) % units.size());
            AnalisisList.push_back(a);
            KoefTenagaList.push_back(Koef(akKoefTenaga, kode, QStringLiteral("L.01"), 0.25 * k));
            KoefMaterialList.push_back(Koef(akKoefMaterial, kode, QStringLiteral("M.01"), 1.2));
            KoefAlatList.push_back(Koef(akKoefAlat, kode, QStringLiteral("E.01"), 0.05 * d));
            TVorb item;
            item.Kind = dkRabItem;
            item.Nomor = ++nomor;
            item.RecNo = recNo++;
            item.KodeDivisi = kodeDivisi;
            item.KodeAnalisis = kode;
            item.Uraian = a.Uraian;
            item.Satuan = a.Satuan;
            item.Volume = 125.5 * k + d;
            item.Mulai = (nomor * 3) % 18;
            item.Durasi = 1 + nomor % 3;
            RabItems.push_back(item);
        }
    }
    AppTitle = QStringLiteral("Bangrava");
    HargaFaktor = 1.1;
    PpnPersen = 11;
    PrintLineWidth = 2;
    for (TVorb& item : RabItems) {
        CurKodeAnalisis = LowerAZ(item.KodeAnalisis);
        ComputeHargaSatuanAhsp();
        item.HargaSatuan = HargaFaktor * HargaSatuanAnalisis;
    }
    ComputeTotalRab();
}

}  // namespace roadbill
