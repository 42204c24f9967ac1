#pragma once
// A large project as data-file bytes, for the assembled program's long
// commands: a database of 300 labour, 300 material and 300 equipment prices
// and one analysis per bill item with 12 coefficient lines (4 of each
// group); a document of `items` items (2,000 by default) in 40 divisions,
// one item in 50 a lump sum ("ls"), over 364 days (52 weeks, every item
// with its weeks), a price change of 5 % and PPN 11 %, and one realised
// entry on every seventh day for the progress reports. Its texts carry
// Indonesian characters (m², m³, –, é).
//   largebillfx::Write(QStringLiteral("bangrava.vdb"), largebillfx::Database());
//   largebillfx::Write(QStringLiteral("tanpajudul.kprj"), largebillfx::Document());
// (the tests and the long-commands benchmark share it).
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include "core/records.h"

namespace largebillfx {

constexpr int kPrices = 300;  // per group
constexpr int kDivisions = 40;
constexpr int kDays = 364;

inline QString AnalysisCode(int item) { return QStringLiteral("A.%1.%2").arg(item % kDivisions).arg(item); }
inline bool LumpSum(int item) { return item % 50 == 49; }

// Whether the file was written whole.
inline bool Write(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray Database(int items = 2000) {
    QByteArray db;
    auto add = [&](uint8_t kind, const QString& kode, const QString& uraian, const QString& satuan, double harga,
                   const QString& kodeAnalisis, const QString& kodeDivisi, double koef) {
        TATM r;
        r.Kind = kind;
        r.Kode = kode;
        r.Uraian = uraian;
        r.Satuan = satuan;
        r.Harga = harga;
        r.KodeAnalisis = kodeAnalisis;
        r.KodeDivisi = kodeDivisi;
        r.Koefisien = koef;
        db += EncodeAtm(r);
    };
    const char* prefix[3] = {"L", "M", "E"};
    const uint8_t priceKind[3] = {akTenaga, akMaterial, akAlat};
    const uint8_t lineKind[3] = {akKoefTenaga, akKoefMaterial, akKoefAlat};
    const QString units[3] = {QStringLiteral("OH"), QStringLiteral("m³"), QStringLiteral("jam")};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < kPrices; ++i)
            add(priceKind[g], QStringLiteral("%1%2").arg(QLatin1String(prefix[g])).arg(i, 3, 10, QLatin1Char('0')),
                QStringLiteral("Sumber daya %1 – nomor %2 (café)").arg(g).arg(i), units[g], 12500.0 + i * 1375.25,
                QString(), QStringLiteral("ket"), g == 2 ? 150000.0 : 0.0);
    for (int d = 0; d < kDivisions; ++d)
        add(akDivisi, QString(), QStringLiteral("Divisi %1").arg(d), QString(), 0, QString(),
            QStringLiteral("DV%1").arg(d), 0);
    for (int a = 0; a < items; ++a) {
        if (LumpSum(a)) continue;
        const QString code = AnalysisCode(a);
        const QString div = QStringLiteral("DV%1").arg(a % kDivisions);
        add(akAnalisis, QString(), QStringLiteral("Analisis pekerjaan beton K-225 – nomor %1").arg(a),
            QStringLiteral("m²"), 0, code, div, 0);
        for (int g = 0; g < 3; ++g)
            for (int k = 0; k < 4; ++k)
                add(lineKind[g], QStringLiteral("%1%2").arg(QLatin1String(prefix[g])).arg((a * 7 + k * 131) % kPrices, 3, 10, QLatin1Char('0')),
                    QString(), QString(), 0, code, div, 0.0125 * (k + 1) + g);
    }
    for (const char* s : {"m", "m²", "m³", "kg", "bh", "OH", "ls", "jam"}) add(akSatuan, QString(), QString(), QString::fromUtf8(s), 0, QString(), QString(), 0);
    add(akPerusahaan, QString(), QStringLiteral("CV Maju Jaya"), QString(), 0, QString(), QString(), 0);
    add(akPenandaTangan, QString(), QStringLiteral("Budi"), QString(), 0, QString(), QString(), 0);
    add(akKota, QString(), QStringLiteral("Bandung"), QString(), 0, QString(), QString(), 0);
    add(akJabatan, QString(), QStringLiteral("Direktur"), QString(), 0, QString(), QString(), 0);
    return db;
}

// The first day of the project and of its realised work.
inline QDate StartDate() { return QDate(2024, 1, 8); }

inline QByteArray Document(int items = 2000) {
    QByteArray doc;
    TVorb p;
    p.Kind = dkProyek;
    p.Kode = QStringLiteral("PRJ-02");
    p.Uraian = QStringLiteral("Pembangunan gedung kantor – tahap II");
    p.Nomor = kDays;
    p.Hari = uint16_t(StartDate().day());
    p.Bulan = uint16_t(StartDate().month());
    p.SubDivisi = uint16_t(StartDate().year());
    doc += EncodeVorb(p);
    TVorb nt;
    nt.Kind = dkNaikTurun;
    nt.HargaSatuan = 5.0;
    doc += EncodeVorb(nt);
    TVorb ppn;
    ppn.Kind = dkPpn;
    ppn.HargaSatuan = 11.0;
    doc += EncodeVorb(ppn);
    for (int d = 0; d < kDivisions; ++d) {
        TVorb r;
        r.Kind = dkDivisi;
        r.Nomor = d + 1;
        r.KodeDivisi = QStringLiteral("D%1").arg(d);
        r.Uraian = QStringLiteral("PEKERJAAN DIVISI %1").arg(d + 1);
        doc += EncodeVorb(r);
    }
    const int weeks = kDays / 7;
    for (int i = 0; i < items; ++i) {
        TVorb r;
        r.Kind = dkRabItem;
        r.Nomor = i + 1;
        r.KodeDivisi = QStringLiteral("D%1").arg(i % kDivisions);
        r.KodeAnalisis = LumpSum(i) ? QStringLiteral("ls") : AnalysisCode(i);
        r.Uraian = QStringLiteral("Pekerjaan beton nomor %1 – lantai %2").arg(i + 1).arg(i % 7 + 1);
        r.Satuan = QStringLiteral("m³");
        r.NoKegiatan = QStringLiteral("0");
        r.Ekstra1 = QStringLiteral("0");
        r.Pendahulu = QStringLiteral("0");
        r.Volume = 1.5 + i % 13 * 125.75;
        r.HargaSatuan = LumpSum(i) ? 2500000000.0 : 1.0;
        r.Mulai = i % weeks;  // weeks from 0
        r.Durasi = 1 + (i * 7) % (weeks - r.Mulai);
        doc += EncodeVorb(r);
    }
    // Realised work: on every seventh day, a part of the item of that day.
    for (int day = 0; day < kDays; day += 7) {
        const int i = (day * 11) % items;
        TVorb r;
        r.Kind = dkRealisasi;
        r.Kode = LumpSum(i) ? QStringLiteral("ls") : AnalysisCode(i);
        r.Uraian = QStringLiteral("Pekerjaan beton nomor %1 – lantai %2").arg(i + 1).arg(i % 7 + 1);
        r.Nomor = i + 1;
        r.Volume = 0.5;
        r.HargaSatuan = DateToDays(StartDate().addDays(day));
        doc += EncodeVorb(r);
    }
    return doc;
}

}  // namespace largebillfx
