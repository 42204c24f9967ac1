// Every printed word on the paper, inside the frame, apart from its
// neighbours and clear of the column rules, in every print, PDF and picture
// the program makes, with every field at the most the program takes: each
// stored text as long as its record holds (with blanks and without, with
// Indonesian characters and Windows-1252 bytes kept in stored fields), each
// typed text as long as its window takes, the largest figures, and the
// counts at their edges (a division of 150 items, one of none and one of
// one item; schedules of 1, 2, 13, 18 and 52 weeks; none and 364 realised
// days). The fixture is made from one table of fields and their limits
// (kFieldLimits): a field added there is at its limit in every output.
//
// Besides their length the fields hold other content, as a user's data
// brings it (Content): the widest text each length allows ("BM.MMMM.WWW.001",
// words of "M" and "W"), texts with tabs and other control characters and
// the Windows-1252 bytes 0x80..0x9F, and empty texts with zero and negative
// figures; and the counts at 1 (one item, week, activity and day). Each of
// those runs every output once, on a paper taken in turn. A sweep of one
// division of 1 to 46 items (EveryPageEnd) finds where the weekly report's
// signatures and the schedule's header meet each paper's page end; a sweep
// of every printed document on every paper (EveryPrintAtItsPageEnds, 1 to 30
// items and as many more materials in every list and analysis) judges each
// count as above and by its page ends: every continued page of a table
// repeats its header, no header or heading stands alone at a page's end,
// and no closing block is split.
//
// Every print runs on every paper the print path accepts (A4, Letter, F4
// 215 x 330 mm and Legal), and on its side where the print accepts that.
//
// Each output is read back where its words landed: the recording canvas for
// the printed documents, the PDF's own words (pdftotext -bbox) and its
// stroked lines for the PDFs, the drawn text boxes for the pictures. A word
// fails when it lies outside the paper or the document's frame, when it
// prints over another word, or when a vertical rule runs through it; and
// every word of the data an output shows must be printed.
//
// An output that still fails stands in kKnownFaults with what is wrong: the
// test skips it and names it. Mend the output, then delete its line; a
// listed output that has become clean fails until its line is gone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <iostream>
#include <set>

#include "core/globals.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/records.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "documents/method/method_statement.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/rab_print_set.h"
#include "documents/recap/recap_detail.h"
#include "documents/recap/recap_list.h"
#include "documents/recap/recap_reports.h"
#include "documents/tender/bid_letter.h"
#include "documents/tender/bid_letter_print.h"
#include "documents/tender/spesifikasi_file.h"
#include "documents/tender/spesifikasi_print.h"
#include "prices/method_files.h"
#include "progress/cover_page.h"
#include "progress/daily.h"
#include "progress/daily_print.h"
#include "progress/records.h"
#include "progress/report_rows.h"
#include "progress/scurve_outputs.h"
#include "progress/weekly.h"
#include "progress/weekly_print.h"
#include "schedule/network.h"
#include "schedule/network_bar_pdf.h"
#include "schedule/network_diagram.h"
#include "schedule/network_jpeg.h"
#include "schedule/network_print.h"
#include "schedule/schedule_jpeg.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_print.h"
#include "schedule/weights.h"
#include "tests/core/global_state.h"
#include "tests/progress/progress_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_files.h"
#include "platform/qt_print_canvas.h"

#include <QPrinter>

namespace {

// ---- The fixture: every field at the most the program takes ----------------------------------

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
enum class Field {
    ProjectCode, ProjectKegiatan, ProjectName, ProjectLocation, ProjectYear, ProjectVolume,
    DivisionCode, DivisionTitle, ItemDescription, ItemUnit,
    AnalysisCode, AnalysisName, AnalysisUnit, AnalysisGroup, ResourceCode, ResourceName, ResourceUnit, ResourceNote,
    SpecType, SpecQuality,
    Company, Signer, Position, City,
    Supervisor, SupervisorNip, Pptk, PptkNip, SiteManager, Agency, Programme, Region,
};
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

// How a text fills its field: words with blanks, one word without a blank,
// or words up to what the field's window takes.
enum class Shape { Words, Solid, Typed };

// What the fields hold besides their length: the longest texts of words
// (above), the widest text each length allows (capitals "W" and "M"), texts
// with tabs and other control characters and the Windows-1252 bytes
// 0x80..0x9F kept, or empty texts with zero and negative figures.
enum class Content { Longest, Widest, Controls, Empty };
Content gContent = Content::Longest;
// Counts at 1: one division of one item, one week, one realised day.
bool gOne = false;
// Materials beyond the fixture's six, each in every analysis (the page-end sweep).
int gExtraMaterials = 0;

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
QString Full(Field field, const QString& head, int seed, Shape shape = Shape::Words, bool capitals = false) {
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

TATM Atm(uint8_t kind, const QString& kode, const QString& uraian, const QString& satuan, double harga) {
    TATM r;
    r.Kind = kind;
    r.Kode = kode;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Harga = harga;
    return r;
}
TATM Koef(uint8_t kind, const QString& analisis, const QString& kode, double koef) {
    TATM r;
    r.Kind = kind;
    r.KodeAnalisis = analisis;
    r.Kode = kode;
    r.Koefisien = koef;
    return r;
}
TATM TextRec(const QString& s) {
    TATM r;
    r.Uraian = s;
    return r;
}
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
    TATM r = Atm(kind, ResourceCode(prefix, n), Full(Field::ResourceName, QString::fromLatin1(prefix) + kCafe, n, shape), unit,
                 Figure(harga, n));
    r.KodeDivisi = Full(Field::ResourceNote, QStringLiteral("SNI"), n, shape);
    return r;
}

// The fixture in memory: the bill at its limits, its prices and progress; a
// schedule of `weeks` weeks with `days` realised days.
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
    PerusahaanRec = {TextRec(CompanyName())};
    PenandaTanganRec = {TextRec(Full(Field::Signer, QStringLiteral("Ir. Bambang Sudarsono Wicaksono, S.T., M.T."), 2))};
    JabatanRec = {TextRec(Full(Field::Position, QStringLiteral("Direktur Utama"), 4))};
    KotaRec = {TextRec(Full(Field::City, QStringLiteral("Kabupaten Kepulauan Selayar"), 6))};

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

// The items worked on realised day `day` (as LoadLongBill spreads them).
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

// ---- Where the words landed ------------------------------------------------------------------

struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double w() const { return x2 - x1; }
    double h() const { return y2 - y1; }
};
struct Word {
    QString text;
    int page = 0;   // index into Drawn::pages
    Box box;
    bool turned = false;          // drawn at an angle: only its paper is checked
    double frameL = -1, frameR = -1;  // the document's frame in force (-1: none)
    QString line;                 // the whole text call, for messages
    int call = 0;                 // which text call (a PDF's line) drew it
    double base = -1;             // its baseline (-1: four fifths down its box)
    double baseline() const { return base >= 0 ? base : box.y1 + 0.8 * box.h(); }
};
struct Rule {
    int page = 0;
    double x = 0, y1 = 0, y2 = 0;
};
struct Across {  // a horizontal rule
    int page = 0;
    double y = 0, x1 = 0, x2 = 0;
};
struct Drawn {
    std::vector<QSizeF> pages;
    std::vector<QString> pageNames;  // "job 2 page 3", "file.pdf p1"
    std::vector<Word> words;
    std::vector<Rule> rules;
    std::vector<Across> across;
    // A chart drawn over its figures on purpose (the S-curves and their
    // scale over the weekly shares): its horizontal lines are no rules.
    bool chart = false;
    double tol = 1;                  // what counts as touching, in the output's unit
};

QImage Device(int dpi) {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

// The words of a text drawn with its top-left corner at (x, y).
void AddTextWords(Drawn& d, int page, const QString& text, const QFontMetrics& fm, double x, double y,
                  double frameL, double frameR) {
    const int call = d.words.empty() ? 0 : d.words.back().call + 1;
    qsizetype from = 0;
    while (from < text.size()) {
        while (from < text.size() && text[from].isSpace()) ++from;
        if (from >= text.size()) break;
        qsizetype to = from;
        while (to < text.size() && !text[to].isSpace()) ++to;
        Word w;
        w.text = text.mid(from, to - from);
        w.page = page;
        w.box = {x + fm.horizontalAdvance(text.left(from)), y, x + fm.horizontalAdvance(text.left(to)),
                 y + fm.height()};
        w.frameL = frameL;
        w.frameR = frameR;
        w.base = y + fm.ascent();
        w.line = text;
        w.call = call;
        d.words.push_back(w);
        from = to;
    }
}

// A recorded printer's jobs; pages are numbered on from those already in `d`.
void AddCanvas(const RecordingCanvas& c, Drawn& d, const QString& name = {}) {
    const QImage device = Device(c.horizontalResolution());
    std::map<std::pair<int, int>, int> pageOf;
    auto page = [&](const CanvasCall& call) {
        const auto key = std::make_pair(call.job, call.page);
        auto it = pageOf.find(key);
        if (it != pageOf.end()) return it->second;
        d.pages.emplace_back(c.pageWidth(), c.pageHeight());
        d.pageNames.push_back(QStringLiteral("%1job %2 page %3").arg(name).arg(call.job).arg(call.page));
        return pageOf[key] = int(d.pages.size()) - 1;
    };
    double frameL = -1, frameR = -1;
    size_t nextFrame = 0;
    for (size_t i = 0; i < c.calls.size(); ++i) {
        const CanvasCall& call = c.calls[i];
        for (; nextFrame < c.frames.size() && c.frames[nextFrame].from <= i; ++nextFrame) {
            frameL = c.frames[nextFrame].left;
            frameR = c.frames[nextFrame].right;
        }
        if (call.kind == CanvasCall::Text && call.job > 0 && !call.text.trimmed().isEmpty()) {
            const QFontMetrics fm(MakePrintFont(call.font), &device);
            if (call.font.orientation % 3600 == 0) {
                AddTextWords(d, page(call), call.text, fm, call.x(), call.y(), frameL, frameR);
                continue;
            }
            // Turned about its top-left corner, counter-clockwise on the page.
            const double a = call.font.orientation / 10.0 * M_PI / 180.0;
            const double w = fm.horizontalAdvance(call.text), h = fm.height();
            Box b{1e18, 1e18, -1e18, -1e18};
            for (auto [px, py] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
                const double x = call.x() + px * std::cos(a) + py * std::sin(a);
                const double y = call.y() - px * std::sin(a) + py * std::cos(a);
                b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
            }
            Word word{call.text, page(call), b, true, frameL, frameR, call.text,
                      d.words.empty() ? 0 : d.words.back().call + 1};
            d.words.push_back(word);
        } else if (call.kind == CanvasCall::Line && call.job > 0 && call.x() == call.x2() && call.y() != call.y2()) {
            d.rules.push_back({page(call), double(call.x()), double(std::min(call.y(), call.y2())),
                               double(std::max(call.y(), call.y2()))});
        } else if (call.kind == CanvasCall::Line && call.job > 0 && call.y() == call.y2() && call.x() != call.x2()) {
            d.across.push_back({page(call), double(call.y()), double(std::min(call.x(), call.x2())),
                                double(std::max(call.x(), call.x2()))});
        }
    }
}

// ---- PDF files: the words pdftotext finds, the lines the pages stroke ----------------------

QString Unescaped(QString s) {
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

// The decoded content stream of every page, in page order (the files
// libharu writes: one content stream per page, no object streams).
std::vector<QByteArray> PageContents(const QByteArray& pdf) {
    std::vector<QByteArray> out;
    static const QRegularExpression pageDict(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    const QString text = QString::fromLatin1(pdf);
    for (auto it = pageDict.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const qsizetype dictStart = text.lastIndexOf(QLatin1String("<<"), m.capturedStart());
        const qsizetype dictEnd = text.indexOf(QLatin1String("endobj"), m.capturedStart());
        const auto c = contents.match(text.mid(dictStart, dictEnd - dictStart));
        if (!c.hasMatch()) {
            out.emplace_back();
            continue;
        }
        const QRegularExpression obj(QStringLiteral("(^|\\s)%1\\s+0\\s+obj").arg(c.captured(1)));
        const auto o = obj.match(text);
        const qsizetype s = text.indexOf(QLatin1String("stream"), o.capturedEnd());
        qsizetype begin = s + 6;
        if (text[begin] == QLatin1Char('\r')) ++begin;
        if (text[begin] == QLatin1Char('\n')) ++begin;
        const qsizetype end = text.indexOf(QLatin1String("endstream"), begin);
        const QByteArray raw = pdf.mid(begin, end - begin);
        const bool flate = text.mid(o.capturedEnd(), s - o.capturedEnd()).contains(QLatin1String("FlateDecode"));
        if (!flate) {
            out.push_back(raw);
            continue;
        }
        QByteArray sized(4, '\0');
        const quint32 hint = quint32(raw.size()) * 8 + 64;
        sized[0] = char(hint >> 24), sized[1] = char(hint >> 16), sized[2] = char(hint >> 8), sized[3] = char(hint);
        out.push_back(qUncompress(sized + raw));
    }
    return out;
}

// The straight segments a content stream strokes, in PDF points (y upwards).
std::vector<std::pair<QPointF, QPointF>> StrokedSegments(const QByteArray& content) {
    std::vector<double> nums;
    std::vector<std::pair<QPointF, QPointF>> path, segs;
    QPointF cur, start;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n;) {
        const char ch = content[i];
        if (isspace(uchar(ch))) { ++i; continue; }
        if (ch == '(') {  // a string, with nesting and escapes
            int depth = 0;
            for (; i < n; ++i) {
                if (content[i] == '\\') { ++i; continue; }
                if (content[i] == '(') ++depth;
                if (content[i] == ')' && --depth == 0) { ++i; break; }
            }
            nums.clear();
            continue;
        }
        if (ch == '<' || ch == '>' || ch == '[' || ch == ']') {
            if (ch == '<') { const qsizetype e = content.indexOf('>', i); i = e < 0 ? n : e + 1; }
            else ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && !isspace(uchar(content[j])) && !strchr("()<>[]", content[j])) ++j;
        const QByteArray tok = content.mid(i, j - i);
        i = j;
        bool ok = false;
        const double v = tok.toDouble(&ok);
        if (ok) { nums.push_back(v); continue; }
        if (tok == "m" && nums.size() >= 2) {
            cur = start = QPointF(nums[nums.size() - 2], nums.back());
        } else if (tok == "l" && nums.size() >= 2) {
            const QPointF p(nums[nums.size() - 2], nums.back());
            path.push_back({cur, p});
            cur = p;
        } else if (tok == "re" && nums.size() >= 4) {
            const double x = nums[nums.size() - 4], y = nums[nums.size() - 3], w = nums[nums.size() - 2], h = nums.back();
            path.push_back({QPointF(x, y), QPointF(x, y + h)});
            path.push_back({QPointF(x + w, y), QPointF(x + w, y + h)});
        } else if (tok == "h") {
            path.push_back({cur, start});
        } else if (tok == "S" || tok == "s" || tok == "B" || tok == "b" || tok == "f" || tok == "F") {
            if (tok == "S" || tok == "s" || tok == "B" || tok == "b") segs.insert(segs.end(), path.begin(), path.end());
            path.clear();
        } else if (tok == "n") {
            path.clear();
        }
        nums.clear();
    }
    return segs;
}

void AddPdf(const QString& path, Drawn& d) {
    d.tol = 0.3;
    const QString html = QString::fromUtf8(testfiles::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    static const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    const std::vector<QByteArray> contents = PageContents(testfiles::ReadBytes(path));
    const QStringList pages = html.split(QStringLiteral("<page "));
    int k = 0;
    for (qsizetype p = 1; p < pages.size(); ++p, ++k) {
        const auto pm = pageRe.match(QStringLiteral("<page ") + pages[p]);
        const double W = pm.captured(1).toDouble(), H = pm.captured(2).toDouble();
        d.pages.emplace_back(W, H);
        d.pageNames.push_back(QStringLiteral("%1 p%2").arg(QFileInfo(path).fileName()).arg(k + 1));
        const int index = int(d.pages.size()) - 1;
        for (auto it = wordRe.globalMatch(pages[p]); it.hasNext();) {
            const auto m = it.next();
            Word w;
            w.text = Unescaped(m.captured(5));
            w.page = index;
            w.box = {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
            w.line = w.text;
            // pdftotext gives a line's words in order on one baseline.
            const Word* last = d.words.empty() ? nullptr : &d.words.back();
            const bool sameLine = last && last->page == index && std::abs(last->box.y2 - w.box.y2) < 0.5 &&
                                  last->box.x2 <= w.box.x1 + 0.5;
            w.call = !last ? 0 : sameLine ? last->call : last->call + 1;
            d.words.push_back(w);
        }
        if (size_t(k) < contents.size())
            for (const auto& [a, b] : StrokedSegments(contents[size_t(k)])) {
                if (std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) > 0.01)
                    d.rules.push_back({index, a.x(), H - std::max(a.y(), b.y()), H - std::min(a.y(), b.y())});
                else if (std::abs(a.y() - b.y()) < 0.01 && std::abs(a.x() - b.x()) > 0.01)
                    d.across.push_back({index, H - a.y(), std::min(a.x(), b.x()), std::max(a.x(), b.x())});
            }
    }
}

void AddScheduleJpeg(Drawn& d) {
    const TJadwalJpgDrawing pic = RecordJadwalJpg();
    const QImage device = Device(96);
    d.pages.emplace_back(pic.size);
    d.pageNames.push_back(QStringLiteral("picture"));
    const int page = int(d.pages.size()) - 1;
    for (const TJadwalJpgText& t : pic.texts)
        AddTextWords(d, page, t.text, QFontMetrics(t.font, &device), t.box.x(), t.box.y(), -1, -1);
    for (const QLine& l : pic.lines)
        if (l.x1() == l.x2() && l.y1() != l.y2())
            d.rules.push_back({page, double(l.x1()), double(std::min(l.y1(), l.y2())), double(std::max(l.y1(), l.y2()))});
        else if (l.y1() == l.y2() && l.x1() != l.x2())
            d.across.push_back({page, double(l.y1()), double(std::min(l.x1(), l.x2())), double(std::max(l.x1(), l.x2()))});
}

// ---- The checks ------------------------------------------------------------------------------

struct Verdict {
    int words = 0, outside = 0, overlapping = 0, crossing = 0, lost = 0;
    QStringList outsideEx, overlapEx, crossingEx, lostEx;
    bool clean() const { return outside == 0 && overlapping == 0 && crossing == 0 && lost == 0; }
};

QString Where(const Drawn& d, const Word& w) {
    return QStringLiteral("%1 \"%2\" [%3,%4-%5,%6] in \"%7\"")
        .arg(d.pageNames[size_t(w.page)], w.text)
        .arg(w.box.x1, 0, 'f', 0).arg(w.box.y1, 0, 'f', 0).arg(w.box.x2, 0, 'f', 0).arg(w.box.y2, 0, 'f', 0)
        .arg(w.line.left(90));
}

// The words of a stored text as a reader finds them printed: its shown
// form parted at blanks and at control characters.
QStringList ShownWords(const QString& t) {
    static const QRegularExpression gap(QStringLiteral("[\\s\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]+"));
    return DisplayText(t).split(gap, Qt::SkipEmptyParts);
}

// A word as the data words are compared: lower case, without the
// punctuation that may cling to it in a printed line.
QString Token(const QString& w) {
    static const QRegularExpression edge(QStringLiteral("^[\\(\\[\"':;,.]+|[\\)\\]\"':;,.]+$"));
    return QString(w).remove(edge).toLower();
}

Verdict Judge(const Drawn& d, const QStringList& dataTexts) {
    Verdict v;
    v.words = int(d.words.size());
    const double tol = d.tol;
    // BG_PRINT_CHECK_EXAMPLES=<n>: so many examples of each kind (4 unset).
    static const int examples = qEnvironmentVariableIsSet("BG_PRINT_CHECK_EXAMPLES")
                                    ? qEnvironmentVariableIntValue("BG_PRINT_CHECK_EXAMPLES")
                                    : 4;
    auto note = [](QStringList& ex, const QString& s) {
        if (ex.size() < examples) ex << s;
    };
    // Outside the paper or the frame.
    for (const Word& w : d.words) {
        const QSizeF paper = d.pages[size_t(w.page)];
        const bool offPaper = w.box.x1 < -tol || w.box.y1 < -tol || w.box.x2 > paper.width() + tol ||
                              w.box.y2 > paper.height() + tol;
        const bool offFrame = !w.turned && w.frameL >= 0 && (w.box.x1 < w.frameL - tol || w.box.x2 > w.frameR + tol);
        if (offPaper || offFrame) {
            ++v.outside;
            note(v.outsideEx, (offPaper ? QStringLiteral("off the paper: ") : QStringLiteral("outside the frame: ")) + Where(d, w));
        }
    }
    // Over another word: boxes meeting across more than a touch, on the same line.
    std::map<int, std::vector<const Word*>> byPage;
    for (const Word& w : d.words)
        if (!w.turned) byPage[w.page].push_back(&w);
    std::set<const Word*> over;
    for (auto& [page, words] : byPage) {
        std::sort(words.begin(), words.end(), [](const Word* a, const Word* b) { return a->box.y1 < b->box.y1; });
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size() && words[j]->box.y1 < words[i]->box.y2; ++j) {
                const Box& a = words[i]->box;
                const Box& b = words[j]->box;
                const double dx = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
                const double dy = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
                if (dx <= tol || dy <= 0.4 * std::min(a.h(), b.h())) continue;
                const bool same = words[i]->text == words[j]->text && std::abs(a.x1 - b.x1) <= tol &&
                                  std::abs(a.y1 - b.y1) <= tol;
                if (same) continue;  // drawn twice in one place: nothing shows
                if (over.insert(words[i]).second | over.insert(words[j]).second)
                    note(v.overlapEx, Where(d, *words[i]) + QStringLiteral("  over  ") + Where(d, *words[j]));
            }
    }
    v.overlapping = int(over.size());
    // Crossed by a rule: a vertical one through the word, or a horizontal
    // one through its letters (from a quarter of its height below its top
    // down to its baseline: a rule on the baseline strikes the line too).
    std::map<int, std::vector<const Rule*>> rulesOf;
    for (const Rule& r : d.rules) rulesOf[r.page].push_back(&r);
    std::map<int, std::vector<const Across*>> acrossOf;
    for (const Across& r : d.across) acrossOf[r.page].push_back(&r);
    for (const Word& w : d.words) {
        if (w.turned) continue;
        const double mid = (w.box.y1 + w.box.y2) / 2;
        bool crossed = false;
        for (const Rule* r : rulesOf[w.page])
            if (r->x > w.box.x1 + tol && r->x < w.box.x2 - tol && r->y1 <= mid && r->y2 >= mid) {
                note(v.crossingEx, Where(d, w) + QStringLiteral(" crossed at x=%1").arg(r->x, 0, 'f', 0));
                crossed = true;
                break;
            }
        const double top = w.box.y1 + w.box.h() / 4;
        for (size_t i = 0; !crossed && !d.chart && i < acrossOf[w.page].size(); ++i) {
            const Across* r = acrossOf[w.page][i];
            if (r->y > top && r->y <= w.baseline() && r->x1 < w.box.x2 - tol && r->x2 > w.box.x1 + tol) {
                note(v.crossingEx, Where(d, w) + QStringLiteral(" crossed at y=%1").arg(r->y, 0, 'f', 0));
                crossed = true;
            }
        }
        if (crossed) ++v.crossing;
    }
    // Every word of the data it shows, in its order: within a printed line
    // the next word follows at once; a text wrapped onto further lines goes
    // on at the start of a later line, a few other lines (the cells beside a
    // wrapped description) allowed between.
    std::vector<QString> stream;
    std::vector<int> call;
    std::map<QString, std::vector<size_t>> at;
    for (const Word& w : d.words) {
        at[Token(w.text)].push_back(stream.size());
        stream.push_back(Token(w.text));
        call.push_back(w.call);
    }
    if (const QByteArray dump = qgetenv("BG_PRINT_CHECK_DUMP"); !dump.isEmpty()) {
        QFile f(QString::fromLocal8Bit(dump));
        if (f.open(QIODevice::WriteOnly))
            for (const Word& w : d.words) f.write(Where(d, w).toUtf8() + "\n");
    }
    constexpr size_t kGap = 40;
    for (const QString& t : dataTexts) {
        QStringList want;
        for (const QString& w : ShownWords(t))
            if (!Token(w).isEmpty()) want << Token(w);
        if (want.isEmpty()) continue;
        qsizetype best = 0;
        for (size_t start : at[want[0]]) {
            qsizetype k = 1;
            for (size_t pos = start; k < want.size(); ++k) {
                size_t next = pos + 1;
                if (next < stream.size() && call[next] == call[pos]) {
                    if (stream[next] != want[k]) break;
                } else {
                    const size_t limit = std::min(stream.size(), pos + 1 + kGap);
                    while (next < limit && !(stream[next] == want[k] && call[next] != call[next - 1])) ++next;
                    if (next >= limit) break;
                }
                pos = next;
            }
            best = std::max(best, k);
            if (best == want.size()) break;
        }
        if (best < want.size()) {
            ++v.lost;
            note(v.lostEx, QStringLiteral("\"%1\" (word %2 of \"%3\")").arg(want[best]).arg(best + 1).arg(DisplayText(t).left(60)));
        }
    }
    return v;
}

// ---- The commands ------------------------------------------------------------------------------

// Every paper the print path accepts: at least 21 cm wide and 27.9 cm long
// (CheckPaperWidth, CheckPaperLength), F4 the common Indonesian folio; the
// prints that take a paper only 21 cm long (the schedules, the network)
// also on their side. Own: the output sizes its own page.
enum class Paper { A4, Letter, F4, Legal, Own };
struct Sheet {
    Paper paper = Paper::A4;
    bool landscape = false;
};
// The paper in printer dots at `dpi`, portrait.
QSize PaperDots(Paper paper, int dpi) {
    auto mm = [dpi](double w, double h) {
        return QSize(int(std::lround(w / 25.4 * dpi)), int(std::lround(h / 25.4 * dpi)));
    };
    switch (paper) {
    case Paper::Letter: return QSize(int(std::lround(8.5 * dpi)), 11 * dpi);
    case Paper::F4: return mm(215, 330);
    case Paper::Legal: return QSize(int(std::lround(8.5 * dpi)), 14 * dpi);
    default: return mm(210, 297);
    }
}

// The texts whose words can be found as they print: a word longer than
// any column breaks where the column ends (the solid texts of the fixture).
QStringList Whole(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts) {
        const QStringList words = ShownWords(t);
        if (std::all_of(words.begin(), words.end(), [](const QString& w) { return w.size() <= 20; })) out << t;
    }
    return out;
}
QStringList Divisions() {
    QStringList out;
    for (const TVorb& d : RabDivisi) out << d.Uraian;
    return Whole(out);
}
QStringList Items() {
    QStringList out;
    for (const TVorb& i : RabItems) out << i.Uraian;
    return Whole(out);
}
QStringList Bill() { return QStringList{ProjectName(), CompanyName()} + Divisions() + Items(); }
// The tender forms close with the blank block the bidder signs, not the company.
QStringList TenderBill() { return QStringList{ProjectName()} + Divisions() + Items(); }
QStringList Names(const std::vector<TATM>& list) {
    QStringList out;
    for (const TATM& a : list) out << a.Uraian;
    return Whole(out);
}

struct Session {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Sheet sheet;
    Drawn drawn;
    QString file(const QString& name) const { return dir.filePath(name); }

    // Where the prints go as PDF files to be looked at, instead of being
    // recorded (empty: recorded).
    QString pdfFolder;
    int pdfJobs = 0;

    std::unique_ptr<PrintCanvas> NewCanvas() {
        const QSize portrait = PaperDots(sheet.paper, 300);
        const QSize dots = sheet.landscape ? portrait.transposed() : portrait;
        if (pdfFolder.isEmpty()) return std::make_unique<RecordingCanvas>(300, dots.width(), dots.height());
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(300);
        printer->setPageSize(QPageSize(QSizeF(portrait) * 25.4 / 300, QPageSize::Millimeter, QString(),
                                       QPageSize::ExactMatch));
        printer->setPageOrientation(sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
        printer->setOutputFileName(QDir(pdfFolder).filePath(QStringLiteral("%1.pdf").arg(++pdfJobs)));
        return std::make_unique<QtPrintCanvas>(std::move(printer));
    }
    void UsePrinter() {
        Printer = NewCanvas();
        SetupPrintPage();
    }
    // The print dialog of a command answers with a recording printer.
    void AnswerPrintDialogs() {
        dialogs.printer = [this]() -> std::unique_ptr<PrintCanvas> { return NewCanvas(); };
    }
    void TakePrinter() {
        ASSERT_NE(Printer, nullptr);
        if (!pdfFolder.isEmpty()) return;
        AddCanvas(static_cast<const RecordingCanvas&>(*Printer), drawn);
    }
};

// Which papers a command is run on.
enum class Papers {
    Own,       // the output sizes its own page
    Upright,   // A4, Letter, F4, Legal, portrait
    Turnable,  // those, and each on its side
};
struct Command {
    const char* name;
    Papers papers;
    int weeks;  // of the schedule
    int days;   // realised days of the progress
    std::function<void(Session&)> run;
    std::function<QStringList()> data;  // the texts whose every word must print
};

void RabSet(Session& r, int viewMode, int variant) {
    ViewMode = uint8_t(viewMode);
    StandardVariant = uint8_t(variant);
    PrintWithKop = 1;
    r.UsePrinter();
    ASSERT_TRUE(PrintRabSet());
    r.TakePrinter();
}

TRekapDoc RekapDoc(int mode) {
    const std::vector<TRekapRow> rows = BuildRekapRows(mode);
    TRekapDoc d{mode, RekapHeading(mode), FormatFloat(RekapMoneyFormat(), RekapTotal(rows)), {}};
    for (const TRekapRow& row : rows) d.rows.push_back(RekapGridCells(row));
    return d;
}

void Rekap(Session& r, int mode) {
    ViewMode = uint8_t(mode);
    r.AnswerPrintDialogs();
    const TRekapDoc doc = RekapDoc(mode);
    ASSERT_FALSE(doc.rows.empty());
    PrintRekapList(doc);
    r.TakePrinter();
}

QStringList RekapData(int mode) {
    QStringList out;
    for (const TRekapRow& row : BuildRekapRows(mode)) out << row.Uraian;
    return Whole(out);
}

void NetworkReady() {
    ValidateCpmInput();
    ASSERT_EQ(ResultFlag, 0);
    ComputeCpmNetwork();
    ASSERT_EQ(ResultFlag, 0);
}

void SchedulePlan() {
    ComputeBobotItems();
    ViewMode = 10;
    ComputeKurvaSRencana();
}

void Progress(Session& r) {
    r.UsePrinter();
    Harian1();
    ASSERT_TRUE(ComputeMaterialBalance());
}

std::vector<Command> MakeCommands() {
    std::vector<Command> out = {
        {"rab_model1", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 10, 1); }, Bill},
        {"rab_model2", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 10, 0); }, Bill},
        {"tender_biasa_model1", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 12, 1); }, TenderBill},
        {"tender_biasa_model2", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 12, 0); }, TenderBill},
        {"tender_rekap_model1", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 11, 1); }, TenderBill},
        {"tender_rekap_model2", Papers::Upright, 13, 0, [](Session& r) { RabSet(r, 11, 0); }, TenderBill},
        {"rekap_peralatan", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 1); }, [] { return RekapData(1); }},
        {"rekap_tenaga", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 2); }, [] { return RekapData(2); }},
        {"rekap_bahan", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 3); }, [] { return RekapData(3); }},
        {"borongan_tenaga", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 4); }, [] { return RekapData(4); }},
        {"borongan_bahan", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 5); }, [] { return RekapData(5); }},
        {"borongan_peralatan", Papers::Upright, 13, 0, [](Session& r) { Rekap(r, 6); }, [] { return RekapData(6); }},
        {"rekap_rincian", Papers::Upright, 13, 0,
         [](Session& r) {
             r.AnswerPrintDialogs();
             BuildRekapDetailRows(3, MaterialList[0].Kode);
             TRekapDetailDoc doc{MaterialList[0].Kode, MaterialList[0].Uraian, {}};
             for (const TVorb& row : RekapDetailRows) doc.rows.push_back(RekapDetailCells(row));
             PrintRekapDetail(doc);
             r.TakePrinter();
         },
         [] {
             QStringList out{MaterialList[0].Uraian};
             for (const TVorb& i : RabItems)
                 if (i.KodeAnalisis != QLatin1String("ls")) out << i.Uraian;
             return Whole(out);
         }},
        {"surat_penawaran", Papers::Upright, 13, 0,
         [](Session& r) {
             StandardVariant = 1;
             TPenawaranData data;
             data.NoSurat = QStringLiteral("027/PT-KK/I/2025");
             data.Kepada = DefaultKepadaText();
             data.Dinas = Sentence(QStringLiteral("Dinas Pekerjaan Umum"), 4, 120);
             data.Di = QStringLiteral("Benteng");
             data.MasaBerlaku = QStringLiteral("60");
             data.NoDokumen = QStringLiteral("602.1/04/POKJA-PU/2025");
             data.TglDokumen = QStringLiteral("2 Januari 2025");
             r.UsePrinter();
             ASSERT_TRUE(PrintPenawaranLetter(ComposePenawaranLetter(data, 1, CurrentPenawaranContext(), 60), QImage()));
             r.TakePrinter();
         },
         [] { return QStringList{ProjectName(), CompanyName()}; }},
        {"spesifikasi_teknis", Papers::Upright, 13, 0,
         [](Session& r) {
             std::vector<TSpesifikasiRow> rows;
             int n = 0;
             for (const TATM& m : MaterialList) {
                 const Shape shape = n % 3 == 2 ? Shape::Solid : Shape::Words;
                 rows.push_back({m.Uraian, Full(Field::SpecType, QStringLiteral("Jenis"), n, shape),
                                 Full(Field::SpecQuality, QStringLiteral("SNI 2052:2017"), n + 7, shape)});
                 ++n;
             }
             ViewMode = 10;
             r.UsePrinter();
             ASSERT_TRUE(PrintSpesifikasi(rows));
             r.TakePrinter();
         },
         [] { return QStringList{ProjectName(), CompanyName()} + Names(MaterialList); }},
        {"metode_pelaksanaan", Papers::Upright, 13, 0,
         [](Session& r) {
             const QString old = QDir::currentPath();
             QDir::setCurrent(r.dir.path());
             WriteMethodFiles();
             r.AnswerPrintDialogs();
             PrintMetodeLines(AssembleMetodeStatement().Lines);
             QDir::setCurrent(old);
             r.TakePrinter();
         },
         [] {
             // The analyses the bill's items use.
             std::vector<TATM> used;
             for (const TATM& a : AnalisisList)
                 if (std::any_of(RabItems.begin(), RabItems.end(), [&a](const TVorb& i) { return i.KodeAnalisis == a.KodeAnalisis; }))
                     used.push_back(a);
             return QStringList{ProjectName(), CompanyName()} + Names(used);
         }},
        {"jaringan_cetak", Papers::Turnable, 13, 0,
         [](Session& r) {
             r.AnswerPrintDialogs();
             mncpmAonClick(nullptr);
             ASSERT_TRUE(r.dialogs.messages.isEmpty()) << r.dialogs.messages.join(" | ").toStdString();
             r.TakePrinter();
         },
         Items},
        {"jaringan_jpg", Papers::Own, 13, 0,
         [](Session& r) {
             // As the network window shows it before its "Buat file jpg".
             NetworkReady();
             SortNetworkNodes(NetworkEvents);
             PlaceNetworkNodes(NetworkEvents, ScreenDiagramMetrics(RabItems), std::max(NetworkRows, 1), JadwalMinggu);
             NetworkJpegDrawnHook = [&r](const QSize& size, const std::function<void(PrintCanvas&)>& draw) {
                 RecordingCanvas c(96, size.width(), size.height());
                 c.beginDoc(QStringLiteral("gambar"));
                 c.setBrushClear();
                 draw(c);
                 c.endDoc();
                 AddCanvas(c, r.drawn, QStringLiteral("picture %1x%2 ").arg(size.width()).arg(size.height()));
             };
             const QString name = r.file(QStringLiteral("jaringan.jpg"));
             WriteNetworkJpegs(name, NetworkLegendName(name), ScreenDiagramMetrics(RabItems));
             NetworkJpegDrawnHook = {};
         },
         [] { return QStringList{ProjectName()} + Items(); }},
        {"jaringan_batang_pdf", Papers::Own, 13, 0,
         [](Session& r) {
             r.drawn.chart = true;
             r.dialogs.files.push_back(r.file(QStringLiteral("batang.pdf")));
             mnexgarisClick(nullptr);
             ASSERT_TRUE(r.dialogs.messages.isEmpty()) << r.dialogs.messages.join(" | ").toStdString();
             AddPdf(OutputFileName, r.drawn);
         },
         Bill},
        {"laporan_mingguan", Papers::Upright, 52, 364,
         [](Session& r) {
             Progress(r);
             PrintWeeklyReport(QImage(), MainData());
             r.TakePrinter();
         },
         [] { return QStringList{ProjectName(), CompanyName()} + Divisions() + Items(); }},
        {"laporan_harian", Papers::Upright, 52, 364,
         [](Session& r) {
             Progress(r);
             PrintDailyReports(MainData());
             r.TakePrinter();
         },
         [] { return Whole(QStringList{ProjectName(), CompanyName()} + WorkedOn(0) + WorkedOn(1) + WorkedOn(363)); }},
        {"sampul", Papers::Upright, 13, 0,
         [](Session& r) {
             r.UsePrinter();
             PrintCoverPage();
             r.TakePrinter();
         },
         [] { return QStringList{ProjectName(), CompanyName()}; }},
    };
    // The schedule at the edges of its length: 1 week, 2, 13 (a quarter),
    // 18 and 52 (a year) weeks.
    for (const auto& [weeks, print, pdf, jpg] :
         {std::tuple{1, "jadwal_cetak_1mg", "jadwal_pdf_1mg", "jadwal_jpg_1mg"},
          std::tuple{2, "jadwal_cetak_2mg", "jadwal_pdf_2mg", "jadwal_jpg_2mg"},
          std::tuple{13, "jadwal_cetak_13mg", "jadwal_pdf_13mg", "jadwal_jpg_13mg"},
          std::tuple{18, "jadwal_cetak_18mg", "jadwal_pdf_18mg", "jadwal_jpg_18mg"},
          std::tuple{52, "jadwal_cetak_52mg", "jadwal_pdf_52mg", "jadwal_jpg_52mg"}}) {
        out.push_back({print, Papers::Turnable, weeks, 0,
                       [](Session& r) {
                           r.drawn.chart = true;
                           r.UsePrinter();
                           SchedulePlan();
                           CurY = MarginTop;
                           PrintJadwal();
                           ASSERT_EQ(ResultFlag, 0);
                           r.TakePrinter();
                       },
                       Bill});
        out.push_back({pdf, Papers::Own, weeks, 0,
                       [](Session& r) {
                           r.drawn.chart = true;
                           SchedulePlan();
                           OutputFileName = r.file(QStringLiteral("jadwal.pdf"));
                           DrawJadwalPdf();
                           AddPdf(OutputFileName, r.drawn);
                       },
                       Bill});
        out.push_back({jpg, Papers::Own, weeks, 0, [](Session& r) {
                           r.drawn.chart = true;
                           SchedulePlan();
                           AddScheduleJpeg(r.drawn);
                       }, Bill});
    }
    // The progress outputs with nothing realised yet and with a whole year
    // of 364 realised days.
    for (const auto& [weeks, days, print, pdf] : {std::tuple{13, 0, "kurva_s_cetak_0hr", "kurva_s_pdf_0hr"},
                                                 std::tuple{52, 364, "kurva_s_cetak_364hr", "kurva_s_pdf_364hr"}}) {
        out.push_back({print, Papers::Turnable, weeks, days,
                       [](Session& r) {
                           r.drawn.chart = true;
                           Progress(r);
                           ViewMode = 100;
                           PrintProgressSchedules();
                           ASSERT_EQ(ResultFlag, 0);
                           r.TakePrinter();
                       },
                       Bill});
        out.push_back({pdf, Papers::Own, weeks, days,
                       [](Session& r) {
                           r.drawn.chart = true;
                           Harian1();
                           ViewMode = 100;
                           WriteProgressSchedules(TScheduleFile::Pdf, r.file(QStringLiteral("TS PRJ-36")));
                           for (const QFileInfo& f :
                                QDir(r.dir.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
                               AddPdf(f.filePath(), r.drawn);
                       },
                       Bill});
    }
    return out;
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

// ---- The outputs that still fail ---------------------------------------------------------------
// "<command>/<paper>", the kinds of fault it still has (O outside the paper
// or frame, V words over each other, C words crossed by a rule, L a data
// text with a word lost) and a note (what is wrong, the branch that mends
// it, the counts O/V/C/L on the fixture). Any other kind fails the test; a kind listed that has gone
// fails too, until its letter (or the whole line) is deleted.
// BG_PRINT_CHECK_LOG=<file> makes every case append its counts and examples.
struct KnownFault {
    const char* kinds;
    const char* note;
};
const std::map<std::string, KnownFault> kKnownFaults = {
};

struct Case {
    const Command* command;
    Sheet sheet;
    Content content = Content::Longest;
    bool one = false;  // counts at 1
};

std::string CaseName(const Case& c) {
    static const char* const names[] = {"A4", "Letter", "F4", "Legal", "own"};
    static const char* const contents[] = {"", "/widest", "/controls", "/empty"};
    return std::string(c.command->name) + "/" + names[int(c.sheet.paper)] + (c.sheet.landscape ? "_landscape" : "") +
           contents[int(c.content)] + (c.one ? "/one" : "");
}

void PrintTo(const Case& c, std::ostream* os) { *os << CaseName(c); }

// The sheets a command runs on.
std::vector<Sheet> SheetsOf(const Command& c) {
    if (c.papers == Papers::Own) return {{Paper::Own, false}};
    std::vector<Sheet> out;
    for (Paper p : {Paper::A4, Paper::Letter, Paper::F4, Paper::Legal}) out.push_back({p, false});
    if (c.papers == Papers::Turnable)
        for (Paper p : {Paper::A4, Paper::Letter, Paper::F4, Paper::Legal}) out.push_back({p, true});
    return out;
}

// Every command on every sheet with the longest texts; and with each other
// content, and with the counts at 1, on one sheet each, the sheets taken in
// turn over the commands (so that every paper meets every content), the
// schedule at one length (the counts at 1 give it its single week).
std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Command& c : Commands())
        for (const Sheet& sheet : SheetsOf(c)) out.push_back({&c, sheet});
    int n = 0;
    for (const Command& c : Commands()) {
        const std::string name = c.name;
        const bool otherLength = name.find("mg") != std::string::npos && name.find("_13mg") == std::string::npos;
        if (otherLength) continue;
        const std::vector<Sheet> sheets = SheetsOf(c);
        int k = 0;
        for (Content content : {Content::Widest, Content::Controls, Content::Empty})
            out.push_back({&c, sheets[size_t(n + 2 * k++) % sheets.size()], content});
        out.push_back({&c, sheets[size_t(n + 2 * k) % sheets.size()], Content::Longest, true});
        ++n;
    }
    return out;
}

class EveryPrintedWord : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        gContent = Content::Longest;
        gOne = false;
        Printer.reset();
        NetworkJpegDrawnHook = {};
        testglobals::ResetCoreGlobals();
    }
};

TEST_P(EveryPrintedWord, OnThePaperApartAndWhole) {
    const Case& c = GetParam();
    const std::string name = CaseName(c);
    gContent = c.content;
    gOne = c.one;
    // The other contents at a quarter's length, the counts at 1 with one week and day.
    const bool longest = c.content == Content::Longest && !c.one;
    const int weeks = c.one ? 1 : longest ? c.command->weeks : std::min(c.command->weeks, 13);
    const int days = c.one ? std::min(c.command->days, 1) : longest ? c.command->days : std::min(c.command->days, 91);
    LoadLongBill(weeks, days);
    Session run;
    ASSERT_TRUE(run.dir.isValid());
    run.sheet = c.sheet;
    const QStringList data = c.command->data();  // before the command sorts or reprices the lists
    c.command->run(run);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(run.drawn.words.empty()) << name << " printed nothing";

    const Verdict v = Judge(run.drawn, data);
    QString summary = QStringLiteral("%1: %2 pages, %3 words; outside %4, overlapping %5, crossing rules %6, data texts with a word lost %7")
                          .arg(QString::fromStdString(name))
                          .arg(run.drawn.pages.size())
                          .arg(v.words)
                          .arg(v.outside)
                          .arg(v.overlapping)
                          .arg(v.crossing)
                          .arg(v.lost);
    auto section = [&](const char* head, const QStringList& ex) {
        for (const QString& e : ex) summary += QStringLiteral("\n  %1 %2").arg(QLatin1String(head), e);
    };
    section("outside:", v.outsideEx);
    section("overlap:", v.overlapEx);
    section("crossing:", v.crossingEx);
    section("lost:", v.lostEx);
    // The findings of a run, for the notes: BG_PRINT_CHECK_LOG=<file> appends them.
    if (const QByteArray log = qgetenv("BG_PRINT_CHECK_LOG"); !log.isEmpty()) {
        QFile f(QString::fromLocal8Bit(log));
        if (f.open(QIODevice::Append)) f.write(summary.toUtf8() + "\n");
    }

    const auto known = kKnownFaults.find(name);
    const std::string kinds = known == kKnownFaults.end() ? std::string() : known->second.kinds;
    const std::pair<char, int> counts[] = {{'O', v.outside}, {'V', v.overlapping}, {'C', v.crossing}, {'L', v.lost}};
    bool asKnown = true;
    for (const auto& [kind, count] : counts) {
        const bool listed = kinds.find(kind) != std::string::npos;
        if (listed && count == 0) {
            ADD_FAILURE() << name << " has no fault '" << kind << "' now: delete the letter from its kKnownFaults line";
            asKnown = false;
        } else if (!listed && count > 0) {
            ADD_FAILURE() << name << " fault '" << kind << "' (not listed in kKnownFaults):\n" << summary.toStdString();
            asKnown = false;
        }
    }
    if (asKnown && !kinds.empty())
        GTEST_SKIP() << "known faults " << kinds << " of " << name << " (" << known->second.note << "):\n"
                     << summary.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllOutputs, EveryPrintedWord, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = CaseName(info.param);
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

}  // namespace

namespace {

// ---- Where a table, a block or a heading meets the page end ------------------------------------
// One division of 1 to N items, on every paper: at some count each table
// row, the closing signatures and the headings meet the page's end. The
// counts are swept in steps that let each paper's page end pass through
// every part of the last rows and of the block below them.

// The words of page `page`.
std::vector<const Word*> WordsOn(const Drawn& d, int page) {
    std::vector<const Word*> out;
    for (const Word& w : d.words)
        if (w.page == page) out.push_back(&w);
    return out;
}

// Every page that carries a table (a vertical rule over a fifth of the
// page's height) carries its header's word `header` too.
QStringList PagesWithoutHeader(const Drawn& d, const QString& header) {
    QStringList out;
    for (int page = 0; page < int(d.pages.size()); ++page) {
        const bool table = std::any_of(d.rules.begin(), d.rules.end(), [&](const Rule& r) {
            return r.page == page && r.y2 - r.y1 > d.pages[size_t(page)].height() / 5;
        });
        if (!table) continue;
        const std::vector<const Word*> words = WordsOn(d, page);
        if (std::none_of(words.begin(), words.end(), [&](const Word* w) { return w->text == header; }))
            out << d.pageNames[size_t(page)];
    }
    return out;
}

// A block from the text call `first` to the end of its page's words that
// runs on at the text call `rest` at the top of the next page, although one
// page holds it whole: the lowest word of any page marks how low a page may
// be filled, the highest word of the next page where it starts.
QStringList BlocksSplitThatFitAPage(const Drawn& d, const QString& first, const QString& rest) {
    double floor = 0;
    for (const Word& w : d.words) floor = std::max(floor, w.box.y2);
    QStringList out;
    for (const Word& a : d.words) {
        if (a.line != first || a.text != first.section(QLatin1Char(' '), 0, 0)) continue;
        for (const Word& b : d.words) {
            if (b.page != a.page + 1 || b.line != rest || b.text != rest.section(QLatin1Char(' '), 0, 0)) continue;
            double lowest = 0, partBottom = 0, pageTop = 1e18;
            for (const Word* w : WordsOn(d, a.page)) lowest = std::max(lowest, w->box.y2);
            for (const Word* w : WordsOn(d, b.page)) {
                pageTop = std::min(pageTop, w->box.y1);
                if (w->box.y1 >= b.box.y1) partBottom = std::max(partBottom, w->box.y2);
            }
            const double whole = (lowest - a.box.y1) + (partBottom - b.box.y1), room = floor - pageTop;
            if (whole <= room)
                out << QStringLiteral("%1: a block %2 high split, a page holds %3")
                           .arg(d.pageNames[size_t(b.page)]).arg(whole, 0, 'f', 0).arg(room, 0, 'f', 0);
        }
    }
    return out;
}

TEST(EveryPageEnd, KeepsHeadersAndBlocks) {
    const std::pair<Sheet, const char*> sheets[] = {
        {{Paper::A4, false}, "A4"},          {{Paper::Letter, false}, "Letter"}, {{Paper::F4, false}, "F4"},
        {{Paper::Legal, false}, "Legal"},    {{Paper::F4, true}, "F4_landscape"}, {{Paper::A4, true}, "A4_landscape"}};
    for (const auto& [sheet, paperName] : sheets)
        for (int n = 1; n <= 46; n += 3) {
            const std::string where = std::string(paperName) + ", " + std::to_string(n) + " items";
            // The weekly report of the first week: its signatures.
            kDivisionSizesLong = {n};
            if (!sheet.landscape) {
                LoadLongBill(2, 7);
                Session run;
                run.sheet = sheet;
                Progress(run);
                CurWeek = 0;
                PrintWeeklyReport(QImage(), MainData());
                run.TakePrinter();
                const QStringList split = BlocksSplitThatFitAPage(run.drawn, QStringLiteral("Pengawas Lapangan"),
                                                              QStringLiteral("Pejabat Pelaksana Teknis Kegiatan"));
                EXPECT_TRUE(split.isEmpty()) << "weekly report, " << where << ": " << split.join(" | ").toStdString();
                if (qEnvironmentVariableIsSet("BG_PRINT_CHECK_SWEEP"))
                    for (const Word& w : run.drawn.words)
                        if (w.line.startsWith(QLatin1String("Pengawas Lapangan")) || w.line.startsWith(QLatin1String("Pejabat Pelaksana")))
                            if (w.text == QLatin1String("Pengawas") || w.text == QLatin1String("Pejabat"))
                                std::cerr << where << " " << run.drawn.pageNames[size_t(w.page)].toStdString() << " "
                                          << w.text.toStdString() << " y " << w.box.y1 << " of " << run.drawn.pages[size_t(w.page)].height() << "\n";
                Printer.reset();
            }
            // The printed schedule: every page of its table with its header.
            {
                LoadLongBill(13, 0);
                Session run;
                run.sheet = sheet;
                run.UsePrinter();
                SchedulePlan();
                CurY = MarginTop;
                PrintJadwal();
                run.TakePrinter();
                const QStringList bare = PagesWithoutHeader(run.drawn, QStringLiteral("Uraian"));
                EXPECT_TRUE(bare.isEmpty()) << "printed schedule, " << where << ": " << bare.join(", ").toStdString();
                Printer.reset();
            }
            testglobals::ResetCoreGlobals();
        }
    kDivisionSizesLong = {150, 0, 1, 2, 3, 2, 3, 2};
}

// ---- Every print at its page ends ---------------------------------------------------------------
// Each printed document run on one division of n items and a second of two,
// with n materials more in the lists and in every analysis, for n from 1
// up: the rows of every table, its end, the headings inside it and the
// closing block pass through each page end. At every count the print is
// judged as above (outside, over another, crossed, lost) and by the page
// ends: a page carrying a table carries its header at the table's top, a
// header never stands alone at a page's end, a heading (a division, an
// analysis and its code, a group of components) never stands alone at a
// page's end while the next page holds its rows, and the closing block
// stands on one page.

// The places where `text`'s words stand in order, as the lost check finds
// them: within a printed line the next word follows at once; a wrapped text
// goes on at the start of a later line, a few other lines allowed between.
std::vector<std::vector<size_t>> Occurrences(const Drawn& d, const QString& text) {
    QStringList want;
    for (const QString& w : ShownWords(text))
        if (!Token(w).isEmpty()) want << Token(w);
    std::vector<std::vector<size_t>> out;
    if (want.isEmpty()) return out;
    // The words that are more than punctuation (a lone "," stands apart
    // where a text ends in a blank), as indices into d.words.
    std::vector<size_t> words;
    std::vector<QString> tokens;
    for (size_t i = 0; i < d.words.size(); ++i)
        if (const QString t = Token(d.words[i].text); !t.isEmpty()) {
            words.push_back(i);
            tokens.push_back(t);
        }
    auto call = [&](size_t k) { return d.words[words[k]].call; };
    constexpr size_t kGap = 40;
    for (size_t start = 0; start < words.size(); ++start) {
        if (tokens[start] != want[0]) continue;
        std::vector<size_t> at{start};
        for (qsizetype k = 1; k < want.size(); ++k) {
            const size_t pos = at.back();
            size_t next = pos + 1;
            if (next < words.size() && call(next) == call(pos)) {
                if (tokens[next] != want[k]) break;
            } else {
                const size_t limit = std::min(words.size(), pos + 1 + kGap);
                while (next < limit && !(tokens[next] == want[k] && call(next) != call(next - 1))) ++next;
                if (next >= limit) break;
            }
            at.push_back(next);
        }
        if (at.size() == size_t(want.size())) {
            for (size_t& k : at) k = words[k];
            out.push_back(at);
        }
    }
    return out;
}

// The vertical rules of each page that belong to a table: not those of the
// letterhead's placeholder box (S(100) to S(400), 1/300 inch: dots here).
std::map<int, std::vector<const Rule*>> TableRules(const Drawn& d) {
    std::map<int, std::vector<const Rule*>> out;
    for (const Rule& r : d.rules)
        if (!(std::abs(r.y1 - 100) <= 2 && std::abs(r.y2 - 400) <= 2)) out[r.page].push_back(&r);
    return out;
}

// How far below a table's top its header's words may stand, and how far
// below them a row must start on the header's page (dots at 300 per inch).
constexpr double kHeaderDepth = 260;

// Pages whose first line stands in a table (between rules at three places
// across at least: a frame alone is no table) without a header word at
// the top: a table continued without its header.
QStringList HeaderlessTables(const Drawn& d, const QStringList& headers) {
    QStringList out;
    const auto rulesOf = TableRules(d);
    for (const auto& [page, rules] : rulesOf) {
        const std::vector<const Word*> words = WordsOn(d, page);
        if (words.empty()) continue;
        const Word* top = *std::min_element(words.begin(), words.end(), [](const Word* a, const Word* b) { return a->box.y1 < b->box.y1; });
        const double mid = (top->box.y1 + top->box.y2) / 2;
        std::set<long> xs;
        for (const Rule* r : rules)
            if (r->y1 <= mid && r->y2 >= mid) xs.insert(std::lround(r->x / 4));
        if (xs.size() < 3) continue;
        const bool headed = std::any_of(words.begin(), words.end(), [&](const Word* w) {
            return headers.contains(w->text) && w->box.y1 <= top->box.y1 + kHeaderDepth;
        });
        if (!headed)
            out << QStringLiteral("%1: a table continued without its header (\"%2\" first)").arg(d.pageNames[size_t(page)], top->line.left(40));
    }
    return out;
}

// The lowest bottom of the words of each page, leaving out `skip`.
double LowestOn(const Drawn& d, int page, const std::set<size_t>& skip = {}) {
    double lowest = 0;
    for (size_t i = 0; i < d.words.size(); ++i)
        if (d.words[i].page == page && !skip.count(i)) lowest = std::max(lowest, d.words[i].box.y2);
    return lowest;
}

// A header word with no row below the rule under it on its page, a later
// page following.
QStringList HeadersAlone(const Drawn& d, const QStringList& headers) {
    QStringList out;
    const int last = int(d.pages.size()) - 1;
    for (const Word& w : d.words) {
        if (w.page >= last || !headers.contains(w.text)) continue;
        double under = 1e18;
        for (const Across& r : d.across)
            if (r.page == w.page && r.y > w.box.y2 && r.x1 < w.box.x2 && r.x2 > w.box.x1) under = std::min(under, r.y);
        if (under > 1e17) continue;
        const std::vector<const Word*> words = WordsOn(d, w.page);
        if (std::none_of(words.begin(), words.end(), [&](const Word* o) { return o->box.y1 >= under - 2; }))
            out << QStringLiteral("%1: the header \"%2\" at y %3 alone at the page end").arg(d.pageNames[size_t(w.page)], w.text).arg(w.box.y1, 0, 'f', 0);
    }
    return out;
}

// A heading (its words with nothing right of its first line) whose last
// line is the lowest of its page, a later page following: its rows went on
// without it.
QStringList HeadingsAlone(const Drawn& d, const QStringList& headings) {
    QStringList out;
    const int last = int(d.pages.size()) - 1;
    for (const QString& h : headings)
        for (const std::vector<size_t>& at : Occurrences(d, h)) {
            const Word& first = d.words[at.front()];
            const Word& end = d.words[at.back()];
            if (end.page != first.page || end.page >= last) continue;
            double lineEnd = first.box.x2;
            for (size_t i : at)
                if (std::abs(d.words[i].box.y1 - first.box.y1) < 1) lineEnd = std::max(lineEnd, d.words[i].box.x2);
            const std::set<size_t> own(at.begin(), at.end());
            const bool row = std::any_of(d.words.begin(), d.words.end(), [&](const Word& w) {
                return w.page == first.page && std::abs(w.box.y1 - first.box.y1) < first.box.h() / 2 && w.box.x1 > lineEnd;
            });
            if (row) continue;
            if (LowestOn(d, end.page, own) <= end.box.y2 + d.tol)
                out << QStringLiteral("%1: the heading \"%2\" alone at the page end").arg(d.pageNames[size_t(end.page)], DisplayText(h).left(50));
        }
    return out;
}

// A block from the text `first` to the next `last` after it that does not
// stand on one page.
QStringList BlocksSplit(const Drawn& d, const QString& first, const QString& last) {
    QStringList out;
    const std::vector<std::vector<size_t>> ends = Occurrences(d, last);
    for (const std::vector<size_t>& a : Occurrences(d, first)) {
        // Only where the block's first line begins (not inside another text).
        if (a.front() > 0 && d.words[a.front() - 1].call == d.words[a.front()].call) continue;
        const auto b = std::find_if(ends.begin(), ends.end(), [&](const std::vector<size_t>& e) { return e.front() > a.back(); });
        if (b != ends.end() && d.words[b->back()].page != d.words[a.front()].page)
            out << QStringLiteral("%1: the block \"%2\" ... \"%3\" runs on to the next page")
                       .arg(d.pageNames[size_t(d.words[a.front()].page)], DisplayText(first).left(30), DisplayText(last).left(30));
    }
    return out;
}

// The headings of the RAB set: the divisions, the analyses (model 1, their
// code and name) and their groups of components.
QStringList RabHeadings() {
    QStringList out;
    for (const TVorb& d : RabDivisi) out << d.Uraian;
    if (StandardVariant != 0) {
        for (const TATM& a : AnalisisList) out << a.KodeAnalisis + QLatin1Char(' ') + a.Uraian;
        out << QStringLiteral("A. TENAGA KERJA") << QStringLiteral("B. BAHAN") << QStringLiteral("C. PERALATAN");
    } else {
        out << QStringLiteral("A. TENAGA") << QStringLiteral("B. BAHAN") << QStringLiteral("C. PERALATAN");
    }
    return out;
}

struct SweepCase {
    const Command* command;
    Sheet sheet;
};
void PrintTo(const SweepCase& c, std::ostream* os) { *os << CaseName(Case{c.command, c.sheet}); }

// The prints whose pages the sweep turns: every printed document but the
// network diagram (its sheets are a drawing, swept by its own test) and
// the schedule at other lengths than a quarter.
std::vector<SweepCase> SweepCases() {
    std::vector<SweepCase> out;
    for (const Command& c : Commands()) {
        const std::string name = c.name;
        if (c.papers == Papers::Own || name == "jaringan_cetak") continue;
        if (name.find("jadwal_cetak") == 0 && name != "jadwal_cetak_13mg") continue;
        if (name == "kurva_s_cetak_364hr") continue;
        for (const Sheet& sheet : SheetsOf(c)) out.push_back({&c, sheet});
    }
    return out;
}

// The prints that still break a page end, by command, with what is wrong:
// the sweep runs them and skips them with its findings; a listed print
// that has become clean fails until its line is gone.
const std::map<std::string, const char*> kKnownPageEndFaults = {
};

// The counts swept: every n up to where each table's end has passed a page
// end more than once.
constexpr int kSweepTo = 30;

class EveryPrintAtItsPageEnds : public ::testing::TestWithParam<SweepCase> {
protected:
    void TearDown() override {
        gExtraMaterials = 0;
        kDivisionSizesLong = {150, 0, 1, 2, 3, 2, 3, 2};
        Printer.reset();
        testglobals::ResetCoreGlobals();
    }
};

TEST_P(EveryPrintAtItsPageEnds, KeepsWordsHeadersAndBlocks) {
    const SweepCase& c = GetParam();
    const std::string name = CaseName(Case{c.command, c.sheet});
    // A table's header names its rows' number or their description; the
    // daily report's fixed rows, moved whole to a page of their own, begin
    // with their own label.
    QStringList headers = {QStringLiteral("Uraian"), QStringLiteral("URAIAN"), QStringLiteral("KOMPONEN"),
                           QStringLiteral("No"), QStringLiteral("No."), QStringLiteral("NO")};
    if (std::string(c.command->name) == "laporan_harian") headers << QStringLiteral("Pekerjaan");
    // The cover's frame and boxes are no table.
    const bool tables = std::string(c.command->name) != "sampul";
    int faults = 0;
    std::string report;
    for (int n = 1; n <= kSweepTo && faults < 6; ++n) {
        kDivisionSizesLong = {n, 2};
        gExtraMaterials = n;
        LoadLongBill(std::min(c.command->weeks, 13), std::min(c.command->days, 7));
        Session run;
        ASSERT_TRUE(run.dir.isValid());
        run.sheet = c.sheet;
        // The daily report of a week: the work of its first days (not of day 364).
        const QStringList data = std::string(c.command->name) == "laporan_harian"
                                     ? Whole(QStringList{ProjectName(), CompanyName()} + WorkedOn(0) + WorkedOn(1))
                                     : c.command->data();
        c.command->run(run);
        if (HasFatalFailure()) return;
        const Drawn& d = run.drawn;
        const Verdict v = Judge(d, data);
        QStringList found;
        auto add = [&](const QString& kind, const QStringList& ex) {
            for (const QString& e : ex) found << kind + e;
        };
        if (!v.clean()) {
            add(QStringLiteral("outside: "), v.outsideEx);
            add(QStringLiteral("overlap: "), v.overlapEx);
            add(QStringLiteral("crossing: "), v.crossingEx);
            add(QStringLiteral("lost: "), v.lostEx);
        }
        if (!d.chart && tables) {
            add(QString(), HeaderlessTables(d, headers));
            add(QString(), HeadersAlone(d, headers));
        }
        const std::string cmd = c.command->name;
        const bool rab = cmd.find("rab_") == 0 || cmd.find("tender_") == 0;
        if (rab) {
            StandardVariant = cmd.find("model1") != std::string::npos ? 1 : 0;
            add(QString(), HeadingsAlone(d, RabHeadings()));
        }
        // The closing block (place and date to the signer's position, or the
        // tender's blank block): found where the print has one, on one page.
        const QString closingFirst = cmd.find("tender_") == 0 ? QStringLiteral("PT/CV.............................") : TanggalLine;
        const QString closingLast = cmd.find("tender_") == 0 ? QStringLiteral("Direktur") : JabatanRec.front().Uraian;
        static const char* const closed[] = {"rab_", "tender_", "surat_", "spesifikasi", "metode", "laporan_mingguan",
                                             "jadwal_cetak", "kurva_s_cetak"};
        if (std::any_of(std::begin(closed), std::end(closed), [&](const char* c) { return cmd.find(c) == 0; }) &&
            Occurrences(d, closingFirst).empty())
            found << QStringLiteral("no closing block found");
        add(QString(), BlocksSplit(d, closingFirst, closingLast));
        // The daily report's fixed rows and signatures, down to the supervisor's name.
        if (cmd == "laporan_harian") {
            if (Occurrences(d, QStringLiteral("Pekerjaan Mulai Jam")).empty() || Occurrences(d, MainData().Pengawas).empty())
                found << QStringLiteral("no fixed rows or signatures found");
            add(QString(), BlocksSplit(d, QStringLiteral("Pekerjaan Mulai Jam"), MainData().Pengawas));
        }
        if (!found.isEmpty()) {
            ++faults;
            report += name + ", " + std::to_string(n) + " items and " + std::to_string(n) + " more materials (" +
                      std::to_string(d.pages.size()) + " pages):\n  " + found.join(QStringLiteral("\n  ")).toStdString() + "\n";
        }
        Printer.reset();
        NetworkJpegDrawnHook = {};
        testglobals::ResetCoreGlobals();
    }
    const auto known = kKnownPageEndFaults.find(c.command->name);
    if (known == kKnownPageEndFaults.end()) {
        EXPECT_EQ(faults, 0) << report;
    } else if (faults == 0) {
        ADD_FAILURE() << name << " keeps its page ends now: delete its kKnownPageEndFaults line";
    } else {
        GTEST_SKIP() << "known page-end faults of " << name << " (" << known->second << "):\n" << report;
    }
}

INSTANTIATE_TEST_SUITE_P(PrintedDocuments, EveryPrintAtItsPageEnds, ::testing::ValuesIn(SweepCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             std::string n = CaseName(Case{info.param.command, info.param.sheet});
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

// The printed documents as PDF files on Letter, F4 and Legal, for looking
// at: BG_PRINT_CHECK_PDF=<folder> writes <folder>/<command>_<paper>/<job>.pdf
// (pdftoppm makes pictures of them); skipped when unset.
// BG_PRINT_CHECK_ONLY=<command>[,<command>...] writes only those;
// BG_PRINT_CHECK_CONTENT=widest|controls|empty|one the fixture of that content.
// BG_PRINT_CHECK_MATERIALS=<n> n materials more.
TEST(EveryPrintedDocument, AsPdfFilesToLookAt) {
    const QString folder = qEnvironmentVariable("BG_PRINT_CHECK_PDF");
    if (folder.isEmpty()) GTEST_SKIP() << "BG_PRINT_CHECK_PDF not set";
    const QString content = qEnvironmentVariable("BG_PRINT_CHECK_CONTENT");
    gContent = content == QLatin1String("widest")     ? Content::Widest
               : content == QLatin1String("controls") ? Content::Controls
               : content == QLatin1String("empty")    ? Content::Empty
                                                      : Content::Longest;
    gOne = content == QLatin1String("one");
    // BG_PRINT_CHECK_MATERIALS=<n>: n materials more, in every analysis (as the page-end sweep has them).
    gExtraMaterials = qEnvironmentVariableIntValue("BG_PRINT_CHECK_MATERIALS");
    const QStringList only = qEnvironmentVariable("BG_PRINT_CHECK_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const Command& c : Commands()) {
        if (c.papers == Papers::Own) continue;
        if (!only.isEmpty() && !only.contains(QLatin1String(c.name))) continue;
        for (const auto& [paper, paperName] : {std::pair{Paper::Letter, "Letter"}, std::pair{Paper::F4, "F4"},
                                               std::pair{Paper::Legal, "Legal"}}) {
            LoadLongBill(gOne ? 1 : gContent == Content::Longest ? c.weeks : std::min(c.weeks, 13),
                         gOne ? std::min(c.days, 1) : gContent == Content::Longest ? c.days : std::min(c.days, 91));
            Session run;
            run.sheet = {paper, false};
            run.pdfFolder = QStringLiteral("%1/%2_%3").arg(folder, QLatin1String(c.name), QLatin1String(paperName));
            ASSERT_TRUE(QDir().mkpath(run.pdfFolder));
            c.run(run);
            if (Printer && Printer->printing()) Printer->endDoc();
            Printer.reset();
            NetworkJpegDrawnHook = {};
            testglobals::ResetCoreGlobals();
        }
    }
    gContent = Content::Longest;
    gOne = false;
    gExtraMaterials = 0;
}

// A title in capitals keeps the letters its stored text holds as
// Windows-1252 bytes: the printed method statement's "PEKERJAAN <work>" and
// the daily report's "LAPORAN HARIAN: <company>".
TEST(UpperCasedTitles, KeepTheirWindows1252Letters) {
    LoadLongBill(13, 20);
    Session run;
    ASSERT_TRUE(run.dir.isValid());
    auto texts = [] {
        const QStringList all = static_cast<const RecordingCanvas&>(*Printer).textStrings();
        for (const QString& t : all) EXPECT_FALSE(t.contains(QChar(0xFFFD))) << t.toStdString();
        return all;
    };
    auto starting = [](const QStringList& all, const QString& head) {
        for (const QString& t : all)
            if (t.startsWith(head)) return t;
        return QString();
    };

    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(run.dir.path()));
    WriteMethodFiles();
    run.AnswerPrintDialogs();
    PrintMetodeLines(AssembleMetodeStatement().Lines);
    QDir::setCurrent(old);
    const QString title = starting(texts(), QStringLiteral("PEKERJAAN "));
    EXPECT_TRUE(title.startsWith(QStringLiteral("PEKERJAAN PEMBANGUNAN GEDUNG CAF\u00C9 ")))
        << title.toStdString();

    Progress(run);
    PrintDailyReports(MainData());
    const QString daily = starting(texts(), QStringLiteral("LAPORAN HARIAN: "));
    EXPECT_TRUE(daily.startsWith(QStringLiteral("LAPORAN HARIAN: PT KARYA KONSTRUKSI CAF\u00C9 "))) << daily.toStdString();
    Printer.reset();
    testglobals::ResetCoreGlobals();
}

}  // namespace
