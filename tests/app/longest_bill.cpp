#include "tests/app/longest_bill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/globals.h"
#include "core/pricing.h"
#include "core/records.h"
#include "core/textutil.h"
#include "documents/tender/spesifikasi_file.h"
#include "prices/method_files.h"
#include "progress/daily.h"
#include "progress/records.h"
#include "tests/core/global_state.h"
#include "tests/progress/progress_fixture.h"
#include "tests/support/made_records.h"

namespace everyoutput {

Content gContent = Content::Longest;
bool gOne = false;
int gExtraMaterials = 0;

// A Windows-1252 byte kept in a stored text (DecodeStoredText keeps such a
// byte as the escape U+DC00 + byte).
QString Kept(const char* ascii, uint8_t byte, const char* after = "") {
    return QString::fromLatin1(ascii) + QChar(char16_t(0xDC00 + byte)) + QString::fromLatin1(after);
}
const QString kCafe = Kept("caf", 0xE9);  // "café" as another program stored it

const QStringList kVocabulary = {
    QStringLiteral("pekerjaan"), QStringLiteral("struktur"), QStringLiteral("beton"),
    QStringLiteral("bertulang"), QStringLiteral("mutu"),      QStringLiteral("fc'"),
    QStringLiteral("25"),        QStringLiteral("MPa"),      QStringLiteral("termasuk"),
    QStringLiteral("bekisting"), QStringLiteral("perancah"), QStringLiteral("dan"),
    QStringLiteral("pembesian"), QStringLiteral("lantai"),   QStringLiteral("dua"),
    QStringLiteral("gedung"),    QStringLiteral("utama"),    QStringLiteral("sisi"),
    QStringLiteral("timur"),     QStringLiteral("–"),        QStringLiteral("m²"),
    QStringLiteral("m³"),        QStringLiteral("≥"),        QStringLiteral("selasar"),
    QStringLiteral("kafé"),      QStringLiteral("pemasangan"), QStringLiteral("plafon"),
    QStringLiteral("gipsum"),    QStringLiteral("rangka"),   QStringLiteral("hollow"),
    QStringLiteral("galvalum"),  QStringLiteral("finishing"), QStringLiteral("cat"),
    QStringLiteral("dinding"),   QStringLiteral("eksterior"), QStringLiteral("interior"),
};

// The texts the outputs show, each with the most its record field holds
// (core/records.h, in stored bytes) and the most its window lets one type
// (setMaxLength, in characters; 0 where the window sets none of its own).
// Every text of the fixture is made from this table, so a field added to it
// is at its limit in every output at once.
struct FieldLimit {
    Field field;
    int stored;  // bytes its record holds
    int typed;   // characters its window takes (0: no limit of its own)
};
namespace VL = RecordLayout::Vorb;
namespace AL = RecordLayout::Atm;
const FieldLimit kFieldLimits[] = {
    {Field::ProjectCode, VL::KodeCap, 50},
    {Field::ProjectKegiatan, VL::PendahuluCap, 150},
    {Field::ProjectName, VL::UraianCap, 255},
    {Field::ProjectLocation, VL::Ekstra2Cap, 150},
    {Field::ProjectYear, VL::SatuanCap, 0},
    {Field::ProjectVolume, VL::NoKegiatanCap, 0},
    {Field::DivisionCode, VL::KodeDivisiCap, 0},
    {Field::DivisionTitle, VL::UraianCap, 0},
    {Field::ItemDescription, VL::UraianCap, 0},
    {Field::ItemUnit, VL::SatuanCap, 15},                 // the bill's unit box
    {Field::AnalysisCode, AL::KodeAnalisisCap, AL::KodeAnalisisCap},
    {Field::AnalysisName, AL::UraianCap, AL::UraianCap},
    {Field::AnalysisUnit, AL::SatuanCap, AL::SatuanCap},
    {Field::AnalysisGroup, AL::KodeDivisiCap, AL::KodeDivisiCap},
    {Field::ResourceCode, AL::KodeCap, 0},
    {Field::ResourceName, AL::UraianCap, 0},
    {Field::ResourceUnit, AL::SatuanCap, 6},
    {Field::ResourceNote, AL::KodeDivisiCap, 20},
    // A material's Spesifikasi Teknis entry (documents/tender/spesifikasi_file.h).
    {Field::SpecType, SpLayout::JenisCap, 0},
    {Field::SpecQuality, SpLayout::KualitasCap, 0},
    {Field::Company, AL::UraianCap, 0},
    {Field::Signer, AL::UraianCap, 0},
    {Field::Position, AL::UraianCap, 0},
    {Field::City, AL::UraianCap, 0},
    // The report's main data, as StoreDataUtama keeps it.
    {Field::Supervisor, VL::KodeCap, 50},
    {Field::SupervisorNip, VL::KodeDivisiCap, 50},
    {Field::Pptk, VL::NoKegiatanCap, 50},
    {Field::PptkNip, VL::Ekstra1Cap, 50},
    {Field::SiteManager, VL::KodeAnalisisCap, 50},
    {Field::Agency, VL::UraianCap, 255},
    {Field::Programme, VL::SatuanCap, 50},
    {Field::Region, VL::PendahuluCap, 150},
};
const FieldLimit& LimitOf(Field f) {
    for (const FieldLimit& l : kFieldLimits)
        if (l.field == f) return l;
    throw std::logic_error("a field without its limit");
}

QString Longest(Field field, const QString& head, int seed, Shape shape, bool capitals);

// The widest text `field` holds: words of seven capitals "M" and "W" (one
// word without blanks for Shape::Solid), as long as its window or record takes.
QString Widest(Field field, int seed, Shape shape) {
    const FieldLimit& limit = LimitOf(field);
    const int length = shape == Shape::Typed && limit.typed > 0 ? std::min(limit.typed, limit.stored) : limit.stored;
    QString s;
    for (int i = 0; s.size() < length; ++i) {
        if (shape != Shape::Solid && i % 8 == 7) s += QLatin1Char(' ');
        else s += (i + seed) % 2 ? QLatin1Char('W') : QLatin1Char('M');
    }
    return s;
}

// The control characters put in place of blanks, and the Windows-1252 byte
// 0x80 + n % 32 kept in place of each kept byte of the longest text.
const char16_t kControls[] = {u'\t', u'\t', 0x01, u'\r', 0x1F, 0x7F, u'\n', u'\t'};
QString WithControls(QString s, int seed) {
    int blank = seed, kept = seed;
    for (QChar& c : s) {
        if (c == QLatin1Char(' ') && blank++ % 2 == 0) c = QChar(kControls[size_t(blank / 2) % std::size(kControls)]);
        else if (c.unicode() >= 0xDCA0 && c.unicode() <= 0xDCFF) c = QChar(char16_t(0xDC80 + kept++ % 32));
    }
    return s;
}

// The text a field holds in the fixture's content.
QString Full(Field field, const QString& head, int seed, Shape shape, bool capitals) {
    switch (gContent) {
    case Content::Widest: return Widest(field, seed, shape);
    case Content::Controls: return WithControls(Longest(field, head, seed, shape, capitals), seed);
    case Content::Empty: return QString();
    default: return Longest(field, head, seed, shape, capitals);
    }
}

// `head` and then words of the vocabulary from `seed` on (joined without
// blanks for Shape::Solid), in capitals for a title (the kept byte then
// that of "É"), as long as `field` holds: exactly its stored bytes (a
// character never split), or the characters its window takes.
QString Longest(Field field, const QString& head, int seed, Shape shape, bool capitals) {
    const FieldLimit& limit = LimitOf(field);
    const bool typed = shape == Shape::Typed && limit.typed > 0;
    QString s = head;
    for (int i = 0; EncodeStoredText(s).size() < limit.stored && (!typed || s.size() < limit.typed); ++i) {
        const QString word = kVocabulary[(seed * 7 + i * 5) % kVocabulary.size()];
        const QString w = i % 11 == 5 ? (capitals ? Kept("CAF", 0xC9) : kCafe) : capitals ? word.toUpper() : word;
        if (!s.isEmpty() && shape != Shape::Solid) s += QLatin1Char(' ');
        s += w;
    }
    s = CutToCapacity(s, limit.stored);
    if (typed) s = s.left(limit.typed);
    // A cut that leaves a blank at the end: the record keeps it.
    return s;
}

// The counts at their edges: a division of 150 items, one of none and one
// of one item, then short ones.
std::vector<int> kDivisionSizesLong = {150, 0, 1, 2, 3, 2, 3, 2};
std::vector<int> kDivisionSizes = kDivisionSizesLong;
constexpr int kAnalyses = 10;
constexpr int kStrands = 13;  // parallel chains of the network

// The largest figures the fields take: a volume as the progress windows
// cap it, a lump sum and a resource price of 999,999,999,999.
constexpr double kLargestVolume = MaxProgressVolume;
constexpr double kLargestPrice = 999999999999.0;

int ItemCount() {
    int n = 0;
    for (int s : kDivisionSizes) n += s;
    return n;
}

QString ProjectName() { return Full(Field::ProjectName, QStringLiteral("Pembangunan Gedung ") + kCafe, 3); }
QString CompanyName() { return Full(Field::Company, QStringLiteral("PT Karya Konstruksi ") + kCafe, 5); }
QString DivisionTitle(int d) {
    return Full(Field::DivisionTitle, QStringLiteral("PEKERJAAN %1").arg(d + 1), d, d % 3 == 1 ? Shape::Solid : Shape::Words, true);
}
// Descriptions in turn with blanks, without a blank, and as typed.
Shape ItemShape(int i) { return i % 4 == 1 ? Shape::Solid : i % 4 == 3 ? Shape::Typed : Shape::Words; }
QString ItemDescription(int i) {
    return Full(Field::ItemDescription, QStringLiteral("Item %1").arg(i + 1), i, ItemShape(i));
}
// Units in turn as the analysis gives them, as long as the unit box takes,
// and as long as the record holds with and without blanks.
QString ItemUnit(int i, const QString& analysisUnit) {
    switch (i % 4) {
    case 0: return analysisUnit;
    case 1: return Full(Field::ItemUnit, QStringLiteral("titik"), i, Shape::Typed);
    case 2: return Full(Field::ItemUnit, QStringLiteral("titik"), i, Shape::Words);
    default: return Full(Field::ItemUnit, QStringLiteral("titik"), i, Shape::Solid);
    }
}

using maderec::Koef;

// Codes as long as their field: "AHSP.6.1.1.2.3a", "MAT.0004"; of the
// widest letters "BM.MMMM.WWW.001", "MWMW.001"; with a tab and a kept byte
// "AHSP<tab>6.1.1<0x8n>.."; the empty content keeps the codes (an item's
// code names its analysis) but the longest ones.
QString AnalysisCode(int a) {
    const int cap = LimitOf(Field::AnalysisCode).stored;
    switch (gContent) {
    case Content::Widest: return CutToCapacity(QStringLiteral("BM.MMMM.WWW.%1").arg(a, 3, 10, QLatin1Char('0')), cap);
    case Content::Controls:
        // (A code names its method file: no control character there.)
        return CutToCapacity(QStringLiteral("AHSP.%1.1.1").arg(a % 10) + QChar(char16_t(0xDC80 + a % 32)) + QStringLiteral(".2.") + QString::number(a), cap);
    default: return CutToCapacity(QStringLiteral("AHSP.%1.1.1.2.3a").arg(a % 10) + QString::number(a), cap);
    }
}
QString ResourceCode(const char* kind, int n) {
    const int cap = LimitOf(Field::ResourceCode).stored;
    switch (gContent) {
    case Content::Widest: return CutToCapacity(QStringLiteral("MW%1W.%2").arg(QLatin1Char(kind[0])).arg(n, 3, 10, QLatin1Char('0')), cap);
    case Content::Controls: return CutToCapacity(QStringLiteral("%1\t%2").arg(QLatin1String(kind)).arg(n, 4, 10, QLatin1Char('0')), cap);
    default: return CutToCapacity(QStringLiteral("%1.%2").arg(QLatin1String(kind)).arg(n, 4, 10, QLatin1Char('0')), cap);
    }
}
// A figure of the fixture: as it stands, or in the empty content zero and
// below zero in turn.
double Figure(double v, int n) { return gContent != Content::Empty ? v : n % 2 ? -v : 0.0; }
// A short unit: "kg" and "m3" (its digit raised) in turn; of the widest
// letters "M3/JAM"; empty in the empty content.
QString ShortUnit(int n) {
    switch (gContent) {
    case Content::Widest: return QStringLiteral("M3/JAM");
    case Content::Empty: return QString();
    default: return n % 4 == 2 ? QStringLiteral("m3") : QStringLiteral("kg");
    }
}

// A resource: name and unit at their limits in turn.
TATM Resource(uint8_t kind, const char* prefix, int n, double harga) {
    const Shape shape = n % 3 == 1 ? Shape::Solid : Shape::Words;
    const QString unit = n % 2 ? Full(Field::ResourceUnit, QStringLiteral("m²"), n) : ShortUnit(n);
    TATM r = maderec::Price(kind, ResourceCode(prefix, n), Full(Field::ResourceName, QString::fromLatin1(prefix) + kCafe, n, shape),
                            unit, Figure(harga, n));
    r.KodeDivisi = Full(Field::ResourceNote, QStringLiteral("SNI"), n, shape);
    return r;
}

void LoadLongBill(int weeks, int days) {
    kDivisionSizes = gOne ? std::vector<int>{1} : kDivisionSizesLong;
    testglobals::ResetCoreGlobals();
    progressfx::ResetProgressGlobals();
    ViewMode = 10;
    StandardVariant = 1;
    PrintWithKop = 0;
    MingguRealisasi = -5;
    CurWeek = 0;
    OutputFileName.clear();
    ProgressTitle.clear();
    TempText2.clear();
    KopBitmap = QImage();
    AppTitle = QStringLiteral("Bangrava");
    TenagaList = {Resource(akTenaga, "TNG", 1, 135000), Resource(akTenaga, "TNG", 2, 185000),
                  Resource(akTenaga, "TNG", 3, 225000)};
    MaterialList = {Resource(akMaterial, "MAT", 1, 14750), Resource(akMaterial, "MAT", 2, 72500),
                    Resource(akMaterial, "MAT", 3, 385000), Resource(akMaterial, "MAT", 4, 412000),
                    Resource(akMaterial, "MAT", 5, 98500), Resource(akMaterial, "MAT", 6, kLargestPrice)};
    // The page-end sweep's further materials, every analysis taking each.
    for (int k = 0; k < gExtraMaterials; ++k)
        MaterialList.push_back(Resource(akMaterial, "MAT", 7 + k, 21500 + 1250 * k));
    AlatList = {Resource(akAlat, "ALT", 1, 125000), Resource(akAlat, "ALT", 2, 14750000)};
    AlatList2 = AlatList;
    for (int a = 0; a < kAnalyses; ++a) {
        TATM an;
        an.Kind = akAnalisis;
        an.KodeAnalisis = AnalysisCode(a);
        an.KodeDivisi = Full(Field::AnalysisGroup, QStringLiteral("PS."), a, Shape::Solid);
        an.Uraian = Full(Field::AnalysisName, QStringLiteral("Analisa %1").arg(a + 1), a + 9, a % 3 == 2 ? Shape::Solid : Shape::Words);
        an.Satuan = a % 2 ? Full(Field::AnalysisUnit, QStringLiteral("m³"), a) : ShortUnit(a);
        AnalisisList.push_back(an);
        KoefTenagaList.push_back(Koef(akKoefTenaga, an.KodeAnalisis, TenagaList[0].Kode, 0.75 + a));
        KoefTenagaList.push_back(Koef(akKoefTenaga, an.KodeAnalisis, TenagaList[1].Kode, Figure(0.025 * (a + 1), a)));
        KoefMaterialList.push_back(Koef(akKoefMaterial, an.KodeAnalisis, MaterialList[0].Kode, 1.05 + a));
        // The most expensive material only in the last analysis, which no large volume takes.
        KoefMaterialList.push_back(Koef(akKoefMaterial, an.KodeAnalisis, MaterialList[size_t(1 + a % 4 + (a == kAnalyses - 1))].Kode, 0.52));
        KoefAlatList.push_back(Koef(akKoefAlat, an.KodeAnalisis, AlatList[size_t(a % 2)].Kode, 0.1));
        for (int k = 0; k < gExtraMaterials; ++k)
            KoefMaterialList.push_back(Koef(akKoefMaterial, an.KodeAnalisis, MaterialList[size_t(6 + k)].Kode, 0.03 * (k + 1)));
    }
    PerusahaanRec = {maderec::Text(CompanyName())};
    PenandaTanganRec = {maderec::Text(Full(Field::Signer, QStringLiteral("Ir. Bambang Sudarsono Wicaksono, S.T., M.T."), 2))};
    JabatanRec = {maderec::Text(Full(Field::Position, QStringLiteral("Direktur Utama"), 4))};
    KotaRec = {maderec::Text(Full(Field::City, QStringLiteral("Kabupaten Kepulauan Selayar"), 6))};

    TVorb p;
    p.Kind = dkProyek;
    p.Kode = Full(Field::ProjectCode, QStringLiteral("PRJ-36"), 1, Shape::Solid);
    p.Pendahulu = Full(Field::ProjectKegiatan, QStringLiteral("Program Peningkatan Sarana dan Prasarana"), 6);
    p.Uraian = ProjectName();
    p.Ekstra2 = Full(Field::ProjectLocation, QStringLiteral("Jl. Poros Benteng – Bontomatene,"), 7, Shape::Solid);
    p.Satuan = Full(Field::ProjectYear, QStringLiteral("2025"), 8);
    p.NoKegiatan = Full(Field::ProjectVolume, QStringLiteral("1 Paket"), 9);
    p.Nomor = weeks * 7;
    p.Hari = 6;
    p.Bulan = 1;
    p.SubDivisi = 2025;
    Proyek = {p};
    const int items = ItemCount();
    int item = 0;
    for (size_t d = 0; d < kDivisionSizes.size(); ++d) {
        TVorb v;
        v.Kind = dkDivisi;
        v.RecNo = 1000 + int(d);
        v.Nomor = int(d) + 1;
        // Division codes in turn short and as long as their field holds.
        v.KodeDivisi = d % 2 ? Full(Field::DivisionCode, QStringLiteral("D%1").arg(d + 1), int(d), Shape::Solid)
                             : QStringLiteral("D%1").arg(d + 1);
        v.Uraian = DivisionTitle(int(d));
        RabDivisi.push_back(v);
        for (int k = 0; k < kDivisionSizes[d]; ++k, ++item) {
            const int i = item;
            TVorb it;
            it.Kind = dkRabItem;
            it.RecNo = 2000 + i;
            it.Nomor = i + 1;
            it.KodeDivisi = v.KodeDivisi;
            // The largest volume on an analysis of ordinary prices.
            const int a = i == 0 ? 0 : i % (kAnalyses - 1) + (i % 17 == 16);
            it.KodeAnalisis = AnalysisCode(a);
            it.Uraian = ItemDescription(i);
            it.Satuan = ItemUnit(i, AnalisisList[size_t(a)].Satuan);
            it.Volume = Figure(i == 0 ? kLargestVolume : 12.5 + i * 37.25, i);
            if (items > 1 && (i == 5 || i == 6 || i == items - 1)) {  // hand-priced lump sums
                it.KodeAnalisis = QStringLiteral("ls");
                it.Satuan = i == 6 ? Full(Field::ItemUnit, QStringLiteral("ls"), i, Shape::Typed) : QStringLiteral("ls");
                it.Volume = Figure(1, i);
                it.HargaSatuan = Figure(i == 5 ? 14750000 : kLargestPrice, i + 1);
            }
            it.NoKegiatan = QString::number(i + 1);
            it.Pendahulu = i < kStrands ? QStringLiteral("+0") : QStringLiteral("+") + QString::number(i + 1 - kStrands);
            const int start = std::min(i * weeks / items, weeks - 1);
            it.Mulai = start;
            it.Durasi = std::max(1, std::min(1 + i % 3, weeks - start));
            RabItems.push_back(it);
        }
    }
    for (int i = std::max(0, items - kStrands); i < items; ++i) PendahuluAkhir += QStringLiteral("+") + QString::number(i + 1);
    HargaFaktor = 1.1;
    PpnPersen = 11;
    PrintLineWidth = 2;
    TotalRab = 0;
    for (TVorb& it : RabItems) {
        if (!IsHandPricedCode(it.KodeAnalisis)) {
            CurKodeAnalisis = LowerAZ(it.KodeAnalisis);
            ComputeHargaSatuanAhsp();
            it.HargaSatuan = HargaFaktor * HargaSatuanAnalisis;
        }
        TotalRab += it.Volume * it.HargaSatuan;
    }
    TanggalLine = KotaRec.front().Uraian + QStringLiteral(", 6 Januari 2025");
    JadwalHari = weeks * 7;

    // Progress: SPMK on 6 January 2025, `days` realised days, three items
    // worked each day in turn (an item at most a tenth of its volume a
    // time), every material delivered on the first day.
    TanggalMulai = QDate(2025, 1, 6);
    SpmkDate = DateToDays(TanggalMulai);
    RealisasiHari = days;
    DataUtamaStored = true;
    PelaksanaCount = 2;
    int32_t rec = 5000;
    std::vector<int> worked(size_t(items), 0);
    for (int day = 0; day < days; ++day)
        for (int k = 0; k < 3; ++k) {
            const int i = (day * 3 + k) % items;
            if (worked[size_t(i)] >= 9) continue;
            ++worked[size_t(i)];
            const TVorb& it = RabItems[size_t(i)];
            TVorb e;
            e.Kind = dkRealisasi;
            e.Nomor = it.RecNo;
            e.KodeAnalisis = it.KodeAnalisis;
            e.Uraian = it.Uraian;
            e.Volume = it.Volume / 10;
            e.HargaSatuan = SpmkDate + day;
            e.RecNo = rec++;
            RealisasiList.push_back(e);
        }
    if (days > 0)
        for (const TATM& m : MaterialList) {
            TVorb d;
            d.Kind = dkPengiriman;
            d.KodeAnalisis = m.Kode;
            d.Uraian = m.Uraian;
            d.Volume = kLargestVolume;  // no day's stock below zero
            d.HargaSatuan = SpmkDate;
            d.RecNo = rec++;
            PengirimanList.push_back(d);
        }
    CollectTanggalKirim(PengirimanList);
}

QStringList WorkedOn(int day) {
    QStringList out;
    for (int k = 0; k < 3; ++k) out << RabItems[size_t((day * 3 + k) % RabItems.size())].Uraian;
    return out;
}

TReportMainData MainData() {
    TReportMainData d;
    d.Pengawas = Full(Field::Supervisor, QStringLiteral("Andi Pratama Kusumawardhana, S.T."), 1);
    d.PengawasNip = Full(Field::SupervisorNip, QStringLiteral("19710101 199803 1 007"), 2, Shape::Solid);
    d.Pptk = Full(Field::Pptk, QStringLiteral("Dra. Sitti Nurhayati Mappaturung"), 3);
    d.PptkNip = Full(Field::PptkNip, QStringLiteral("19700101 199503 2 004"), 4, Shape::Solid);
    d.Pelaksana = Full(Field::SiteManager, QStringLiteral("Muhammad Yusuf Daeng Matutu"), 5);
    d.Instansi = Full(Field::Agency, QStringLiteral("Dinas Pekerjaan Umum dan Penataan Ruang"), 8);
    d.Pimpinan = QStringLiteral("Kepala ");
    d.Wilayah = Full(Field::Region, QStringLiteral("PEMERINTAH KABUPATEN KEPULAUAN SELAYAR"), 6, Shape::Words, true);
    d.Kegiatan = Full(Field::Programme, QStringLiteral("PROGRAM PENYELENGGARAAN JALAN"), 2, Shape::Words, true);
    d.SatuanTenaga = 1;
    d.SatuanAlat = 0;
    return d;
}

QString Sentence(const QString& head, int seed, int length) {
    QString s = head;
    for (int i = 0;; ++i) {
        const QString w = i % 11 == 5 ? kCafe : kVocabulary[(seed * 7 + i * 5) % kVocabulary.size()];
        if (s.size() + 1 + w.size() > length) break;
        s += QLatin1Char(' ') + w;
    }
    return s;
}

void WriteMethodFiles() {
    for (int a = 0; a < kAnalyses; ++a)
        WriteMetodeLines(MetodeNewFilePath(AnalysisCode(a)),
                         {AnalysisCode(a), AnalisisList[size_t(a)].Uraian, Sentence(QStringLiteral("Metode"), a, 400),
                          Sentence(QStringLiteral("Langkah"), a + 3, 250) + QLatin1Char(' ') + kCafe});
    WriteMetodeLines(MetodeNewFilePath(QStringLiteral("ls")), {QStringLiteral("ls"), Sentence(QStringLiteral("Lump"), 1, 200)});
}

}  // namespace everyoutput
