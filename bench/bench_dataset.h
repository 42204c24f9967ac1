/*
 * MakeBenchDataset appends encoded database and document records to two byte arrays. It hands each
 * array to WriteBenchFile, which aborts the process if its file cannot be opened.
 * BenchDatasetFiles caches the paths per scale, so each scale's files are generated at most once
 * per process, all in the one BenchTempDir folder.
 */
#pragma once
// The bench database and document that the loading, printing and workbook
// benchmarks share: 3,000 price items (1,000 each of labour, material and
// equipment), 60 catalogue divisions, 5,000 analyses with 12 coefficient
// lines each (their codes' letter case varying), units and company texts;
// a document of 2,000 items in 40 divisions with a price change of 5 % and
// PPN 11 %. The scale multiplies every count.
//   const BenchDataset& ds = BenchDatasetFiles(2);   // written once per run
//   DbFileName = ds.dbPath; OpenDbFile(); OpenDocFile(ds.docPath, false);
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

#include "core/records.h"

// Absolute paths of one scale's two files inside BenchTempDir; they stay readable only while that
// folder exists.
struct BenchDataset {
    QString dbPath;
    QString docPath;
};

// The folder is created on first use and, as a QTemporaryDir, removed with its files when statics
// are destroyed at exit.
inline QTemporaryDir& BenchTempDir() {
    static QTemporaryDir dir;
    return dir;
}

// Truncate makes a rewrite replace the old bytes; a file that cannot be opened stops the run at
// once.
inline void WriteBenchFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
}

inline BenchDataset MakeBenchDataset(int scale) {
    const int nPrice = 1000 * scale; // per group: labour, material, equipment
    const int nAnalisis = 5000 * scale;
    const int linesPerGroup = 4;     // 12 lines per analysis: 60,000 at scale 1
    const int nItems = 2000 * scale;
    const int nDivisi = 40 * scale;

    QByteArray db;
    // Room for every price record, 13 records per analysis (a header and its 12 lines), plus 50:
    // at scale 1, 3,000 + 65,000 + 50 = 68,050 records.
    db.reserve(qsizetype(nPrice * 3 + nAnalisis * 13 + 50) * RecordLayout::AtmSize);
    auto addAtm = [&](const TATM& r) { db += EncodeAtm(r); };
    const char* prefix[3] = {"L", "M", "E"};
    const uint8_t priceKind[3] = {akTenaga, akMaterial, akAlat};
    const uint8_t lineKind[3] = {akKoefTenaga, akKoefMaterial, akKoefAlat};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < nPrice; ++i) {
            TATM r;
            r.Kind = priceKind[g];
            r.Kode = QStringLiteral("%1.%2").arg(QLatin1String(prefix[g])).arg(i);
            r.Uraian = QStringLiteral("Sumber daya %1 nomor %2 untuk pekerjaan").arg(g).arg(i);
            r.Satuan = QStringLiteral("OH");
            // Prices rise by 17.5 per index, so item 2 costs 1,035; only the third group, E, gets
            // a nonzero Koefisien.
            r.Harga = 1000.0 + i * 17.5;
            r.KodeDivisi = QStringLiteral("ket");
            r.Koefisien = g == 2 ? 250000.0 : 0.0;
            addAtm(r);
        }
    for (int d = 0; d < 60; ++d) {
        TATM r;
        r.Kind = akDivisi;
        r.KodeDivisi = QStringLiteral("DIV.%1").arg(d);
        r.Uraian = QStringLiteral("Divisi %1").arg(d);
        addAtm(r);
    }
    for (int a = 0; a < nAnalisis; ++a) {
        // The first number picks one of the 60 divisions: analysis 65 is A.5.65 in DIV.5.
        const QString code = QStringLiteral("A.%1.%2").arg(a % 60).arg(a);
        TATM h;
        h.Kind = akAnalisis;
        h.KodeAnalisis = code;
        h.KodeDivisi = QStringLiteral("DIV.%1").arg(a % 60);
        h.Uraian = QStringLiteral("Analisis pekerjaan nomor %1").arg(a);
        h.Satuan = QStringLiteral("m3");
        addAtm(h);
        for (int g = 0; g < 3; ++g)
            for (int k = 0; k < linesPerGroup; ++k) {
                TATM l;
                l.Kind = lineKind[g];
                l.KodeAnalisis = (k % 2) ? code.toLower() : code; // letter case varies
                l.KodeDivisi = h.KodeDivisi;
                // The modulus keeps every line on an existing price code: analysis 65 with k = 1
                // gives (455 + 131) % 1000 = 586, so L.586, M.586 and E.586.
                l.Kode = QStringLiteral("%1.%2").arg(QLatin1String(prefix[g])).arg((a * 7 + k * 131) % nPrice);
                l.Koefisien = 0.01 * (k + 1);
                addAtm(l);
            }
    }
    for (const char* s : {"m", "m2", "m3", "kg", "bh", "OH", "ls", "unit"}) {
        TATM r;
        r.Kind = akSatuan;
        r.Satuan = QString::fromLatin1(s);
        addAtm(r);
    }
    for (uint8_t k : {akPerusahaan, akPenandaTangan, akKota, akJabatan}) {
        TATM r;
        r.Kind = k;
        r.Uraian = QStringLiteral("Teks perusahaan");
        addAtm(r);
    }

    QByteArray doc;
    doc.reserve(qsizetype(nItems + nDivisi + 4) * RecordLayout::VorbSize);
    TVorb p;
    p.Kind = dkProyek;
    p.Kode = QStringLiteral("PRJ");
    p.Uraian = QStringLiteral("Pembangunan gedung kantor");
    doc += EncodeVorb(p);
    // The price change and PPN percentages travel in HargaSatuan.
    TVorb nt;
    nt.Kind = dkNaikTurun;
    nt.HargaSatuan = 5.0;
    doc += EncodeVorb(nt);
    TVorb ppn;
    ppn.Kind = dkPpn;
    ppn.HargaSatuan = 11.0;
    doc += EncodeVorb(ppn);
    for (int d = 0; d < nDivisi; ++d) {
        TVorb r;
        r.Kind = dkDivisi;
        r.Nomor = d + 1;
        r.KodeDivisi = QStringLiteral("D%1").arg(d);
        r.Uraian = QStringLiteral("Divisi proyek %1").arg(d);
        doc += EncodeVorb(r);
    }
    for (int i = 0; i < nItems; ++i) {
        TVorb r;
        r.Kind = dkRabItem;
        r.Nomor = i + 1;
        // Items go round the divisions: at scale 1 each of the 40 holds 50 items.
        r.KodeDivisi = QStringLiteral("D%1").arg(i % nDivisi);
        // Every 50th item (i = 0, 50, ...) gets the code ls; the others spread over the analyses,
        // so i = 3 gives a = 111 and A.51.111.
        const int a = (i * 37) % nAnalisis;
        r.KodeAnalisis = i % 50 == 0 ? QStringLiteral("ls") : QStringLiteral("A.%1.%2").arg(a % 60).arg(a);
        r.Uraian = QStringLiteral("Pekerjaan nomor %1 sesuai analisis").arg(i);
        r.Satuan = QStringLiteral("m3");
        r.NoKegiatan = QStringLiteral("0");
        r.Ekstra1 = QStringLiteral("0");
        r.Pendahulu = QStringLiteral("0");
        r.Volume = 1.0 + i % 13;
        r.HargaSatuan = 1.0;
        doc += EncodeVorb(r);
    }

    BenchDataset ds;
    // The scale in the file names lets both scales' files share the one folder.
    ds.dbPath = BenchTempDir().filePath(QStringLiteral("bench%1.vdb").arg(scale));
    ds.docPath = BenchTempDir().filePath(QStringLiteral("bench%1.kprj").arg(scale));
    WriteBenchFile(ds.dbPath, db);
    WriteBenchFile(ds.docPath, doc);
    return ds;
}

// The files of a scale, made once per run.
inline const BenchDataset& BenchDatasetFiles(int scale) {
    // std::map never moves its nodes on insertion, so a reference returned for scale 1 stays valid
    // after scale 2 is added.
    static std::map<int, BenchDataset> cache;
    auto it = cache.find(scale);
    if (it == cache.end()) it = cache.emplace(scale, MakeBenchDataset(scale)).first;
    return it->second;
}

