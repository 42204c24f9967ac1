// Every workbook of the program as the spreadsheet programs users open them
// in print it: Gnumeric (ssconvert) and, where it is installed, LibreOffice
// (soffice). The bill carries long real data: a 130-character activity, a
// 134-character work name, a 98-character company name, a 120-character
// division title and amounts in the billions.
//
// A second bill takes every field to its limit (the record caps of
// core/records.h, the unit box, the largest lump sum, 38 divisions, a
// division of 150 items beside divisions of 0 and 1 item, schedules of 1,
// 13 and 52 weeks, 7 and 21 realised days): every code, unit word and Roman
// numeral that a workbook holds (as xlrd reads its cells) is printed whole,
// as one word, by both programs, over no other word; LibreOffice prints
// the schedule large enough to read.
//
// Gnumeric prints each workbook without a complaint of its own on stderr,
// apart from the one message it prints for a merged range of any file,
// its own included (checked on a file of its own format here); and every
// word of the long texts stands on the paper in both programs, which print
// the method statement on the same number of pages.
//
// Each workbook is a case of its own (kReaderKinds, kLimitsKinds). The
// preparing test writes them all and has both programs print them at once
// (LibreOffice in one start, tests/support/printed_workbooks.h); each case
// writes its workbook again and reads what the programs printed of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iostream>

#include "core/globals.h"
#include "documents/method/method_xls.h"
#include "documents/paper/xls_setup.h"
#include "documents/rab/bill_sample.h"
#include "documents/rab/rab_xls_export.h"
#include "documents/recap/recap_detail.h"
#include "documents/recap/recap_list.h"
#include "documents/recap/recap_reports.h"
#include "documents/tender/bid_letter_xls.h"
#include "documents/tender/mobilisasi_xls.h"
#include "documents/tender/spesifikasi_xls.h"
#include "prices/method_files.h"
#include "progress/cover_page.h"
#include "progress/daily_xls.h"
#include "progress/report_rows.h"
#include "progress/weekly_xls.h"
#include "schedule/schedule_xls.h"
#include "schedule/weights.h"
#include "tests/documents/rab/rab_xls_fixture.h"
#include "tests/progress/progress_fixture.h"
#include "tests/support/printed_workbooks.h"
#include "tests/support/test_files.h"

namespace {

using printedwb::HasLibreOffice;
using printedwb::Reader;

const QString kActivity = QStringLiteral(
    "Rehabilitasi dan Peningkatan Prasarana Gedung Sekolah Dasar Negeri di Kabupaten Gowa Provinsi Sulawesi "
    "Selatan Tahun Anggaran 2026");
const QString kWork = QStringLiteral(
    "Pembangunan Gedung Kelas Dua Lantai Beserta Sarana Penunjang, Pagar Keliling, Saluran Drainase dan "
    "Penataan Halaman Sekolah Tahap II Gowa");
const QString kCompany = QStringLiteral(
    "PT Karya Bangun Persada Nusantara Sejahtera Abadi Jaya Konstruksi dan Perdagangan Umum Indonesia");
const QString kDivision = QStringLiteral(
    "Pekerjaan Tanah dan Pondasi Batu Kali Termasuk Galian, Urugan Pasir Bawah Pondasi, Urugan Tanah Kembali "
    "dan Pemadatannya");
const QString kMethodLine = QStringLiteral(
    "Galian tanah dilaksanakan dengan excavator dan tenaga manusia sesuai gambar kerja; hasil galian diangkut "
    "keluar lokasi proyek sejauh 5 km dan dibuang di tempat yang disetujui Direksi Teknis.");

void LongBill() {
    rabfx::FillBill();
    Proyek[0].Pendahulu = kActivity;
    Proyek[0].Uraian = kWork;
    PerusahaanRec[0].Uraian = kCompany;
    for (TVorb& d : RabDivisi)
        if (d.KodeDivisi == QLatin1String("B")) d.Uraian = kDivision;
    for (TVorb& i : RabItems)
        if (i.KodeAnalisis == QLatin1String("B.1")) i.HargaSatuan = 2500000000;
    ComputeTotalRab();
}

struct PdfWord {
    QString text;
    double x1, y1, x2, y2, pageWidth, pageHeight;
    int page = 0;
};

struct Printed {
    int pages = 0;
    std::vector<PdfWord> words;
    QString complaints;  // what the program said on stderr
};

Printed ReadPdf(const QString& pdf) {
    Printed out;
    const QString html = QString::fromUtf8(testfiles::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    double w = 0, h = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++out.pages;
            w = m.captured(1).toDouble();
            h = m.captured(2).toDouble();
            continue;
        }
        QString text = m.captured(7);
        text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        out.words.push_back({text,
                             m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
                             m.captured(6).toDouble(), w, h, out.pages - 1});
    }
    return out;
}

// What the programs printed of the workbook: from the shelf the preparing
// test filled, or printed now when the workbook is not there.
Printed PrintedBy(const QString& file, Reader reader, const char* program) {
    const printedwb::Printout p = printedwb::Shelf(QStringLiteral("workbook_readers")).Print(file, reader);
    if (!p.prepared)
        std::cerr << "note: " << program << " printed " << file.toStdString()
                  << " for this case (not among the prepared workbooks)\n";
    EXPECT_GE(p.exitCode, 0) << program << " did not end";
    EXPECT_EQ(p.exitCode, 0) << program;
    Printed out = ReadPdf(p.pdf);
    out.complaints = p.errors;
    return out;
}

Printed Gnumeric(const QString& file) { return PrintedBy(file, Reader::Gnumeric, "ssconvert"); }

Printed LibreOffice(const QString& file) { return PrintedBy(file, Reader::LibreOffice, "soffice"); }

// The lines of Gnumeric's complaints: its CRITICAL messages and failed
// assertions, without the process id and time that start them.
QStringList ComplaintLines(const QString& err) {
    QStringList out;
    for (const QString& line : err.split(QLatin1Char('\n'))) {
        if (!line.contains(QLatin1String("CRITICAL")) && !line.contains(QLatin1String("assertion"))) continue;
        const qsizetype at = line.indexOf(QRegularExpression(QStringLiteral("[a-z_]+: ")));
        out << (at < 0 ? line : line.mid(at));
    }
    return out;
}

// What Gnumeric says when it prints a merged range of a file in its own
// format: not a fault of the file's writer.
QString OwnGnumericFile(const QString& dir) {
    const QString file = dir + QStringLiteral("/own.gnumeric");
    testfiles::WriteFile(file, R"(<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
<gnm:SheetNameIndex><gnm:SheetName>Data</gnm:SheetName></gnm:SheetNameIndex>
<gnm:Sheets><gnm:Sheet><gnm:Name>Data</gnm:Name><gnm:MaxCol>4</gnm:MaxCol><gnm:MaxRow>4</gnm:MaxRow>
<gnm:Cells><gnm:Cell Row="0" Col="0" ValueType="60">Judul</gnm:Cell></gnm:Cells>
<gnm:MergedRegions><gnm:Merge>A1:D1</gnm:Merge></gnm:MergedRegions>
</gnm:Sheet></gnm:Sheets></gnm:Workbook>
)");
    return file;
}
QSet<QString> GnumericOwnMergeComplaints(const QString& dir) {
    const QStringList lines = ComplaintLines(Gnumeric(OwnGnumericFile(dir)).complaints);
    return QSet<QString>(lines.begin(), lines.end());
}

// Every word of the texts on the paper, none outside it.
void WordsOnThePaper(const Printed& printed, const QStringList& texts, const std::string& where) {
    QMultiHash<QString, const PdfWord*> byText;
    for (const PdfWord& w : printed.words) byText.insert(w.text, &w);
    // A word printed with what stands before it in its cell ("Pekerjaan
    // :Pembangunan") counts as printed, and so does a word of a title set in
    // capitals (the method statement's "PEKERJAAN <work>").
    auto isPrinted = [&](const QString& word) {
        if (byText.contains(word)) return true;
        return std::any_of(byText.keyBegin(), byText.keyEnd(),
                           [&](const QString& w) { return w.endsWith(word, Qt::CaseInsensitive); });
    };
    for (const QString& text : texts)
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(isPrinted(word)) << where << ": \"" << word.toStdString() << "\" of \""
                                               << text.left(40).toStdString() << "…\" is not printed";
    for (const PdfWord& w : printed.words)
        EXPECT_TRUE(w.x1 >= 0 && w.y1 >= 0 && w.x2 <= w.pageWidth && w.y2 <= w.pageHeight)
            << where << ": \"" << w.text.toStdString() << "\" leaves the paper";
}

// The merged ranges of the workbook being written.
int MergeCount() {
    int n = 0;
    for (int i = 0; i < XlsBook->worksheetCount(); ++i) n += int(XlsBook->worksheet(i).merges().size());
    return n;
}

// The bill of FillBill with the long texts, in a folder of its own that
// holds the method statements of A.1 and B.1.
class BillInAFolder : public rabfx::Bill {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override { End(); }
    void Begin() {
        rabfx::Bill::SetUp();
        ASSERT_TRUE(dir.isValid());
        old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        LongBill();
        QStringList lines;
        for (int i = 0; i < 30; ++i) lines << QStringLiteral("%1. ").arg(i + 1) + kMethodLine;
        WriteMetodeLines(MetodeNewFilePath(QStringLiteral("A.1")), lines);
        WriteMetodeLines(MetodeNewFilePath(QStringLiteral("B.1")), lines);
    }
    void End() {
        QDir::setCurrent(old);
        rabfx::Bill::TearDown();
    }
    QTemporaryDir dir;
    QString old;
};

// ---- The workbooks with the long texts -------------------------------------------------------

TPenawaranContext LongLetter() {
    TPenawaranContext letter;
    letter.Pekerjaan = kWork;
    letter.TahunAnggaran = QStringLiteral("2026");
    letter.LamaPelaksanaan = 120;
    letter.Jumlah = 2500000000;
    letter.TanggalLine = TanggalLine;
    letter.Perusahaan = kCompany;
    letter.PenandaTangan = QStringLiteral("Budi Santoso");
    letter.Jabatan = QStringLiteral("Direktur");
    return letter;
}

TPenawaranData LongLetterData() {
    TPenawaranData letterData;
    letterData.Dinas = QStringLiteral("Dinas Pendidikan dan Kebudayaan Kabupaten Gowa");
    return letterData;
}

TRekapDoc LongRecap() {
    TRekapDoc recap;
    recap.mode = 1;
    recap.heading = QStringLiteral("Rekapitulasi Tenaga");
    recap.totalText = QStringLiteral("2,500,000,000");
    return recap;
}

struct ReaderKind {
    const char* file;
    std::function<void()> build;
    QStringList texts;  // long texts the workbook shows whole
};
void PrintTo(const ReaderKind& k, std::ostream* os) { *os << k.file; }

const std::vector<ReaderKind> kReaderKinds = {
    {"rab1.xls", [] { BuildRabXlsBook(RabXlsKind::Model1); }, {kActivity, kWork, kDivision, kCompany}},
    {"rab2.xls", [] { BuildRabXlsBook(RabXlsKind::Model2); }, {kActivity, kWork, kDivision}},
    {"lelang.xls", [] { BuildRabXlsBook(RabXlsKind::Tender); }, {kActivity, kWork, kDivision}},
    {"metode.xls", [] { BuildMetodeXlsBook(); }, {kMethodLine, kWork, kCompany}},
    {"rekap.xls", [] { BuildRekapWorkbook(LongRecap()); }, {kWork}},
    {"penawaran.xls", [] { WritePenawaranWorkbook(LongLetterData(), 1, LongLetter(), 60); }, {kCompany}},
    {"spesifikasi.xls",
     [] { WriteSpesifikasiWorkbook({{kDivision, QStringLiteral("Semen"), QStringLiteral("SNI 15-2049-2004")}}); },
     {kWork}},
    {"mobilisasi.xls", [] { WriteMobilisasiWorkbook(AlatList); }, {kWork}},
    {"contoh.xls", [] { BuildBillSample(); }, {}},
    {"sampul.xls", [] { BuildCoverWorkbook(); }, {kWork, kCompany}},
};

// Writes the workbook of `kind` as `file`; `merges`: its merged ranges,
// those the writer added included.
void WriteReaderWorkbook(const ReaderKind& kind, const QString& file, int* merges) {
    LongBill();
    kind.build();
    ASSERT_NE(XlsBook, nullptr);
    WriteXlsBookTo(file);
    *merges = MergeCount();
    FreeXlsBook();
}

// ---- The limits ------------------------------------------------------------------------------

// A text of `length` characters: words from `head` on, cut at the length.
QString Filled(const QString& head, int length) {
    static const QString words = QStringLiteral(
        " pekerjaan pemasangan saluran drainase beton bertulang pracetak dengan penutup besi cor dan urugan "
        "pasir padat");
    QString out = head;
    while (out.size() < length) out += words;
    out.truncate(length);
    if (out.endsWith(QLatin1Char(' '))) out[out.size() - 1] = QLatin1Char('x');
    return out;
}

const QString kResourceCodes[] = {QStringLiteral("TNG.0001"), QStringLiteral("MAT.0004"), QStringLiteral("ALT.0007")};
const QString kLongCode = QStringLiteral("AHSP.6.1.1.2.3a");   // an analysis code at its cap of 15
const QString kUnitBox = QStringLiteral("titik instalasi");    // the bill's unit box: 15 characters
const QString kUnitBoxSolid = QStringLiteral("m3/hari/pekerja");  // 15 characters without a blank
const QString kUnitRecord = QStringLiteral("titik instalasi listrik lengkap kabel NYAF tembaga");  // 50
constexpr double kLargestSum = 999999999999;
constexpr int kDivisionCount = 38;  // up to XXXVIII, the longest numeral below 50
constexpr int kBigDivision = 150;

// The bill of FillBill with every field at its limit, on a schedule of
// `weeks` weeks.
void LimitsBill(int weeks) {
    rabfx::FillBill();
    ASSERT_EQ(kUnitBox.size(), 15);
    ASSERT_EQ(kUnitBoxSolid.size(), 15);
    ASSERT_EQ(kUnitRecord.size(), 50);
    ASSERT_EQ(kLongCode.size(), 15);
    const QString resourceUnit = QStringLiteral("batang");  // a resource unit at its cap of 6
    TenagaList.push_back(rabfx::Price("", "", "", 999999999.99));
    TenagaList.back().Kode = kResourceCodes[0];
    TenagaList.back().Uraian = Filled(QStringLiteral("Tukang pasang lampu"), 255);
    TenagaList.back().Satuan = resourceUnit;
    MaterialList.push_back(rabfx::Price("", "", "", 999999999.99));
    MaterialList.back().Kode = kResourceCodes[1];
    MaterialList.back().Uraian = Filled(QStringLiteral("Kabel NYM"), 255);
    MaterialList.back().Satuan = resourceUnit;
    AlatList.push_back(rabfx::Price("", "", "", 999999999.99));
    AlatList.back().Kode = kResourceCodes[2];
    AlatList.back().Uraian = Filled(QStringLiteral("Concrete pump"), 255);
    AlatList.back().Satuan = resourceUnit;
    TATM analysis = rabfx::Analisis("", "D1", "", "");
    analysis.KodeAnalisis = kLongCode;
    analysis.Uraian = Filled(QStringLiteral("Pemasangan lampu taman"), 255);
    analysis.Satuan = QStringLiteral("lembar");
    AnalisisList.push_back(analysis);
    auto koef = [](const QString& resource, double k) {
        TATM r = rabfx::Koef("", "", k);
        r.KodeAnalisis = kLongCode;
        r.Kode = resource;
        return r;
    };
    KoefTenagaList.push_back(koef(kResourceCodes[0], 0.0125));
    KoefTenagaList.push_back(koef(QStringLiteral("L01"), 0.5));
    KoefMaterialList.push_back(koef(kResourceCodes[1], 1.05));
    KoefAlatList.push_back(koef(kResourceCodes[2], 0.004));

    Proyek[0].Kode = QStringLiteral("PRJ-LIMIT");
    Proyek[0].Pendahulu = Filled(QStringLiteral("Program peningkatan"), 150);
    Proyek[0].Uraian = Filled(QStringLiteral("Pembangunan gedung"), 255);
    Proyek[0].Ekstra2 = Filled(QStringLiteral("Jalan poros"), 150);
    Proyek[0].NoKegiatan = Filled(QStringLiteral("1 paket"), 50);
    Proyek[0].Nomor = weeks * 7;
    PerusahaanRec[0].Uraian = Filled(QStringLiteral("PT Karya"), 255);
    PenandaTanganRec[0].Uraian = Filled(QStringLiteral("Ir. Bambang"), 255);
    JabatanRec[0].Uraian = Filled(QStringLiteral("Direktur"), 255);
    TanggalLine = Filled(QStringLiteral("Kabupaten Kepulauan Selayar"), 255);
    KotaRec.assign(1, TATM{});
    KotaRec[0].Uraian = Filled(QStringLiteral("Kabupaten Kepulauan Selayar"), 255);

    RabDivisi.clear();
    RabItems.clear();
    for (int d = 0; d < kDivisionCount; ++d) {
        TVorb v = rabfx::Divisi(d + 1, "", "");
        v.KodeDivisi = QStringLiteral("D%1").arg(d + 1);
        v.Uraian = d == 0 ? Filled(QStringLiteral("Pekerjaan instalasi"), 255) : QStringLiteral("Pekerjaan %1").arg(d + 1);
        RabDivisi.push_back(v);
    }
    const QString units[] = {kUnitBox, kUnitBoxSolid, kUnitRecord, QStringLiteral("m3")};
    int nomor = 0;
    auto addItem = [&](int division, int k) {
        TVorb v = rabfx::Item(++nomor, "", "", "", "", 1, 0);
        v.KodeDivisi = QStringLiteral("D%1").arg(division + 1);
        v.Uraian = k % 5 == 0 ? Filled(QStringLiteral("Pasang"), 255) : QStringLiteral("Pasang lampu %1").arg(k + 1);
        v.Satuan = units[k % 4];
        v.Volume = 12.5 + k;
        switch (k % 3) {
            case 0:
                v.KodeAnalisis = kLongCode;
                break;
            case 1:
                v.KodeAnalisis = QStringLiteral("A.1");
                break;
            default:  // a lump sum at the largest the price box takes
                v.KodeAnalisis = QStringLiteral("ls");
                v.Volume = 1;
                v.HargaSatuan = kLargestSum;
                break;
        }
        v.Mulai = std::min(k % weeks, weeks - 1);
        v.Durasi = std::max(1, std::min(3, weeks - v.Mulai));
        RabItems.push_back(v);
    };
    for (int k = 0; k < kBigDivision; ++k) addItem(0, k);
    for (int d = 2; d < kDivisionCount; ++d) addItem(d, d);  // the second division stays empty
    for (TVorb& item : RabItems) {
        if (IsHandPricedCode(item.KodeAnalisis)) continue;
        CurKodeAnalisis = LowerAZ(item.KodeAnalisis);
        ComputeHargaSatuanAhsp();
        item.HargaSatuan = HargaFaktor * HargaSatuanAnalisis;
    }
    ComputeTotalRab();
    JadwalHari = weeks * 7;

    // Progress from 6 January 2025 over the weeks of the schedule (at most
    // 364 days): the first items worked on two days of every week, the
    // materials delivered on the first day.
    progressfx::ResetProgressGlobals();
    TanggalLine = Filled(QStringLiteral("Kabupaten Kepulauan Selayar"), 255);
    TanggalMulai = QDate(2025, 1, 6);
    SpmkDate = DateToDays(TanggalMulai);
    RealisasiHari = std::min(364, weeks * 7);
    DataUtamaStored = true;
    PelaksanaCount = 2;
    int32_t rec = 5000;
    for (std::size_t i = 0; i < RabItems.size(); ++i) RabItems[i].RecNo = 1000 + int32_t(i);
    for (int day = 0; day < RealisasiHari; day += 3)
        for (std::size_t i = 0; i < 6; ++i) {
            TVorb e = progressfx::Entry(RabItems[i].RecNo, RabItems[i].KodeAnalisis, 0.25, SpmkDate + day, rec++);
            e.Uraian = RabItems[i].Uraian;
            RealisasiList.push_back(e);
        }
    for (const TATM& m : MaterialList) {
        TVorb delivered = progressfx::Delivery(m.Kode, kLargestSum / 1000, SpmkDate, rec++);
        delivered.Uraian = m.Uraian;
        PengirimanList.push_back(delivered);
    }
    CollectTanggalKirim(PengirimanList);
}

TReportMainData LimitsMainData() {
    TReportMainData d;
    d.Pengawas = Filled(QStringLiteral("Andi Pratama"), 255);
    d.PengawasNip = QStringLiteral("19710101 199803 1 007");
    d.Pptk = Filled(QStringLiteral("Dra. Sitti"), 255);
    d.PptkNip = QStringLiteral("19700101 199503 2 004");
    d.Pelaksana = Filled(QStringLiteral("Muhammad Yusuf"), 255);
    d.Instansi = Filled(QStringLiteral("Dinas Pekerjaan Umum"), 255);
    d.Pimpinan = QStringLiteral("Kepala ");
    d.Wilayah = Filled(QStringLiteral("PEMERINTAH KABUPATEN"), 255);
    d.Kegiatan = Filled(QStringLiteral("PROGRAM"), 255);
    d.SatuanTenaga = 1;
    return d;
}

// The words of every text cell that a workbook shows (columns and rows not
// hidden, cells not hidden under a merged range), as xlrd reads them.
const char* kShownWords = R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
words = []
for s in b.sheets():
    hidden = set()
    for (r1, r2, c1, c2) in s.merged_cells:
        for r in range(r1, r2):
            for c in range(c1, c2):
                if (r, c) != (r1, c1):
                    hidden.add((r, c))
    for r in range(s.nrows):
        ri = s.rowinfo_map.get(r)
        if ri is not None and ri.hidden:
            continue
        for c in range(s.row_len(r)):
            ci = s.colinfo_map.get(c)
            if (ci is not None and (ci.hidden or ci.width == 0)) or (r, c) in hidden:
                continue
            cell = s.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_TEXT:
                words.extend(cell.value.split())
print(json.dumps(words))
)PY";

QStringList ShownWords(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kShownWords), file});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList out;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) out << v.toString();
    return out;
}

// The words of the limits that must be printed whole.
bool IsLimitWord(const QString& w) {
    static const QRegularExpression numeral(QStringLiteral("^[IVXL]+$"));
    static const QSet<QString> words = [] {
        QSet<QString> out{kLongCode, kUnitBoxSolid};
        for (const QString& c : kResourceCodes) out.insert(c);
        for (const QString& u : {kUnitBox, kUnitRecord})
            for (const QString& part : u.split(QLatin1Char(' '))) out.insert(part);
        return out;
    }();
    return words.contains(w) || numeral.match(w).hasMatch();
}

// How often a word is printed broken inside its cell: pieces on lines one
// under the other, each overlapping the line above across, that together
// spell the word. A word that cannot stand whole at the smallest font a
// workbook uses is broken that way; a word cut at a cell's edge is not.
int PrintedBroken(const std::vector<PdfWord>& words, const QString& word) {
    std::vector<bool> used(words.size(), false);
    int found = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const PdfWord& first = words[i];
        if (used[i] || first.text.size() >= word.size() || !word.startsWith(first.text)) continue;
        std::vector<std::size_t> chain{i};
        QString spelled = first.text;
        while (spelled.size() < word.size()) {
            const PdfWord& above = words[chain.back()];
            const double height = above.y2 - above.y1;
            std::size_t next = words.size();
            for (std::size_t j = 0; j < words.size(); ++j) {
                const PdfWord& w = words[j];
                if (used[j] || w.page != above.page || w.text.isEmpty()) continue;
                const double down = w.y1 - above.y1;
                if (down < 0.3 * height || down > 2.5 * height) continue;
                if (std::min(w.x2, above.x2) < std::max(w.x1, above.x1)) continue;
                if (!word.mid(spelled.size()).startsWith(w.text)) continue;
                next = j;
                break;
            }
            if (next == words.size()) break;
            chain.push_back(next);
            spelled += words[next].text;
        }
        if (spelled != word) continue;
        for (std::size_t k : chain) used[k] = true;
        ++found;
    }
    return found;
}

// Every limit word that the cells hold is printed at least as often, whole
// or broken inside its cell over lines one under the other (a word cut at a
// cell's edge is another word), and over no other word; no number is shown
// as "###".
void LimitWordsWhole(const Printed& printed, const QStringList& cellWords, const std::string& where) {
    QHash<QString, int> inCells, onPaper;
    for (const QString& w : cellWords)
        if (IsLimitWord(w)) ++inCells[w];
    std::vector<const PdfWord*> limits;
    for (const PdfWord& w : printed.words) {
        if (IsLimitWord(w.text)) {
            ++onPaper[w.text];
            limits.push_back(&w);
        }
        EXPECT_FALSE(w.text.startsWith(QLatin1String("##"))) << where << ": a number shown as " << w.text.toStdString();
    }
    for (auto it = inCells.begin(); it != inCells.end(); ++it) {
        const int whole = onPaper.value(it.key());
        const int broken = whole >= it.value() ? 0 : PrintedBroken(printed.words, it.key());
        EXPECT_GE(whole + broken, it.value())
            << where << ": \"" << it.key().toStdString() << "\" printed whole " << whole << " times and broken in "
            << "its cell " << broken << " times, held by " << it.value() << " cells";
    }
    // Over another word: boxes of one page that overlap across, and by
    // more than half their height (the boxes of a wrapped text's lines,
    // as high as the font's ascent and descent, touch a little).
    std::vector<std::vector<const PdfWord*>> byPage(std::size_t(std::max(printed.pages, 1)));
    for (const PdfWord& w : printed.words) byPage[std::size_t(std::max(w.page, 0))].push_back(&w);
    int overlaps = 0;
    for (const PdfWord* a : limits)
        for (const PdfWord* b : byPage[std::size_t(std::max(a->page, 0))]) {
            if (b == a) continue;
            const double dx = std::min(a->x2, b->x2) - std::max(a->x1, b->x1);
            const double dy = std::min(a->y2, b->y2) - std::max(a->y1, b->y1);
            if (dx > 0.5 && dy > 0.5 * std::min(a->y2 - a->y1, b->y2 - b->y1) && ++overlaps <= 10)
                ADD_FAILURE() << where << ": \"" << a->text.toStdString() << "\" over \"" << b->text.toStdString()
                              << "\" on page " << a->page + 1;
        }
    EXPECT_EQ(overlaps, 0) << where << ": limit words over others";
}

TRekapDoc RekapDocOf(int mode) {
    ViewMode = uint8_t(mode);
    TRekapDoc d{mode, RekapHeading(mode), QStringLiteral("999,999,999,999"), {}};
    for (const TRekapRow& row : BuildRekapRows(mode)) d.rows.push_back(RekapGridCells(row));
    return d;
}


// ---- The workbooks at the limits ---------------------------------------------------------------

struct LimitsKind {
    const char* file;  // a workbook's name, or the name the progress workbooks start with
    int weeks;
    std::function<void(const QString& folder)> build;
};
void PrintTo(const LimitsKind& k, std::ostream* os) { *os << k.file; }

const std::vector<LimitsKind> kLimitsKinds = {
    {"rab1.xls", 13, [](const QString&) { BuildRabXlsBook(RabXlsKind::Model1); }},
    {"rab2.xls", 13, [](const QString&) { BuildRabXlsBook(RabXlsKind::Model2); }},
    {"lelang.xls", 13, [](const QString&) { BuildRabXlsBook(RabXlsKind::Tender); }},
    {"rekap_alat.xls", 13, [](const QString&) { BuildRekapWorkbook(RekapDocOf(1)); }},
    {"rekap_tenaga.xls", 13, [](const QString&) { BuildRekapWorkbook(RekapDocOf(2)); }},
    {"rekap_bahan.xls", 13, [](const QString&) { BuildRekapWorkbook(RekapDocOf(3)); }},
    {"borongan_tenaga.xls", 13, [](const QString&) { BuildRekapWorkbook(RekapDocOf(4)); }},
    {"borongan_bahan.xls", 13, [](const QString&) { BuildRekapWorkbook(RekapDocOf(5)); }},
    {"borongan_alat.xls", 13, [](const QString&) { BuildRekapWorkbook(RekapDocOf(6)); }},
    {"rincian.xls", 13,
     [](const QString&) {
         BuildRekapDetailRows(3, kResourceCodes[1]);
         TRekapDetailDoc doc{kResourceCodes[1], MaterialList.back().Uraian, {}};
         for (const TVorb& row : RekapDetailRows) doc.rows.push_back(RekapDetailCells(row));
         BuildRekapDetailWorkbook(doc);
     }},
    {"mobilisasi.xls", 13, [](const QString&) { WriteMobilisasiWorkbook(AlatList); }},
    {"metode.xls", 13, [](const QString&) { BuildMetodeXlsBook(); }},
    {"penawaran.xls", 13,
     [](const QString&) {
         TPenawaranContext letter;
         letter.Pekerjaan = Proyek[0].Uraian;
         letter.TahunAnggaran = QStringLiteral("2026");
         letter.LamaPelaksanaan = 364;
         letter.Jumlah = kLargestSum;
         letter.TanggalLine = TanggalLine;
         letter.Perusahaan = PerusahaanRec[0].Uraian;
         letter.PenandaTangan = PenandaTanganRec[0].Uraian;
         letter.Jabatan = JabatanRec[0].Uraian;
         TPenawaranData data;
         data.Dinas = Filled(QStringLiteral("Dinas Pekerjaan Umum"), 255);
         WritePenawaranWorkbook(data, 1, letter, 60);
     }},
    {"spesifikasi.xls", 13,
     [](const QString&) {
         WriteSpesifikasiWorkbook({{RabDivisi[0].Uraian, kUnitBox, kLongCode}, {kUnitRecord, kUnitBoxSolid, kResourceCodes[1]}});
     }},
    {"contoh.xls", 13, [](const QString&) { BuildBillSample(); }},
    {"sampul.xls", 13, [](const QString&) { BuildCoverWorkbook(); }},
    {"jadwal1.xls", 1, [](const QString&) { ViewMode = 1; ComputeBobotItems(); ComputeKurvaSRencana(); BuildJadwalXls(); }},
    {"jadwal13.xls", 13, [](const QString&) { ViewMode = 1; ComputeBobotItems(); ComputeKurvaSRencana(); BuildJadwalXls(); }},
    {"jadwal52.xls", 52, [](const QString&) { ViewMode = 1; ComputeBobotItems(); ComputeKurvaSRencana(); BuildJadwalXls(); }},
    // The progress workbooks of every week and day are written; the last
    // of each, which shows the most, is read.
    {"mingguan", 3,
     [](const QString& folder) {
         Harian1();
         ASSERT_TRUE(ComputeMaterialBalance());
         WriteWeeklyWorkbooks(folder + QStringLiteral("/Mingguan"), LimitsMainData());
     }},
    {"harian", 1,
     [](const QString& folder) {
         Harian1();
         ASSERT_TRUE(ComputeMaterialBalance());
         WriteDailyWorkbooks(folder + QStringLiteral("/Harian"), LimitsMainData());
     }},
};

// The method statement of the long analysis code, beside those of A.1 and B.1.
void WriteLongCodeMethod() { WriteMetodeLines(MetodeNewFilePath(kLongCode), {kLongCode, Filled(QStringLiteral("Metode"), 400)}); }

// Writes the workbook of `kind` in `folder`; the file to read (*file).
void WriteLimitsWorkbook(const LimitsKind& kind, const QString& folder, QString* file) {
    LimitsBill(kind.weeks);
    kind.build(folder);
    *file = folder + QLatin1Char('/') + QString::fromLatin1(kind.file);
    if (file->endsWith(QLatin1String(".xls"))) {
        ASSERT_NE(XlsBook, nullptr);
        WriteXlsBookTo(*file);
        FreeXlsBook();
    } else {
        *file = WithXlsExtension(TempText2);
        ASSERT_TRUE(QFileInfo::exists(*file)) << file->toStdString();
    }
}

std::string CaseName(const char* file) {
    std::string n = file;
    std::replace(n.begin(), n.end(), '.', '_');
    return n;
}

}  // namespace

// ---- Both programs print every workbook at once --------------------------------------------------

class PreparedWorkbooks : public BillInAFolder {};

// Every workbook of both tables written as its case writes it (from a
// fresh bill), then printed by both programs at once.
TEST_F(PreparedWorkbooks, BothProgramsPrintEveryWorkbookAtOnce) {
    const QString readers = dir.filePath(QStringLiteral("lang")), limits = dir.filePath(QStringLiteral("batas"));
    ASSERT_TRUE(QDir().mkpath(readers) && QDir().mkpath(limits));
    QStringList files{OwnGnumericFile(dir.path())};
    for (const ReaderKind& kind : kReaderKinds) {
        SCOPED_TRACE(kind.file);
        End();
        Begin();
        int merges = 0;
        files << readers + QLatin1Char('/') + QString::fromLatin1(kind.file);
        WriteReaderWorkbook(kind, files.back(), &merges);
    }
    for (const LimitsKind& kind : kLimitsKinds) {
        SCOPED_TRACE(kind.file);
        End();
        Begin();
        WriteLongCodeMethod();
        QString file;
        WriteLimitsWorkbook(kind, limits, &file);
        files << file;
        progressfx::ResetProgressGlobals();
    }
    for (const QString& f : files) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    const printedwb::Shelf shelf(QStringLiteral("workbook_readers"));
    shelf.Clear();
    shelf.Prepare(files, {Reader::Gnumeric, Reader::LibreOffice});
}

// ---- Every workbook whole -----------------------------------------------------------------------

class WorkbookReaders : public BillInAFolder, public ::testing::WithParamInterface<ReaderKind> {};

TEST_P(WorkbookReaders, GnumericAndLibreOfficePrintEveryWorkbookWhole) {
    const ReaderKind& kind = GetParam();
    const QSet<QString> gnumericOwn = GnumericOwnMergeComplaints(dir.path());
    const QString file = dir.filePath(QString::fromLatin1(kind.file));
    int merges = 0;
    WriteReaderWorkbook(kind, file, &merges);
    if (HasFatalFailure()) return;

    const Printed g = Gnumeric(file);
    const QStringList complaints = ComplaintLines(g.complaints);
    int ownMerge = 0;
    for (const QString& line : complaints) {
        if (gnumericOwn.contains(line)) ++ownMerge;
        else ADD_FAILURE() << "Gnumeric: " << line.toStdString();
    }
    EXPECT_LE(ownMerge, merges) << "more of Gnumeric's merged-range messages than merged ranges";
    WordsOnThePaper(g, kind.texts, std::string("Gnumeric ") + kind.file);
    if (!HasLibreOffice()) return;
    const Printed lo = LibreOffice(file);
    WordsOnThePaper(lo, kind.texts, std::string("LibreOffice ") + kind.file);
    if (QLatin1String(kind.file) == QLatin1String("metode.xls")) {
        EXPECT_EQ(g.pages, lo.pages) << "the method statement on as many pages in both programs";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWorkbook, WorkbookReaders, ::testing::ValuesIn(kReaderKinds),
                         [](const ::testing::TestParamInfo<ReaderKind>& info) { return CaseName(info.param.file); });

// ---- Every workbook at the limits ----------------------------------------------------------------

class WorkbookLimits : public BillInAFolder, public ::testing::WithParamInterface<LimitsKind> {
protected:
    void SetUp() override {
        BillInAFolder::SetUp();
        WriteLongCodeMethod();
    }
    void TearDown() override {
        progressfx::ResetProgressGlobals();
        BillInAFolder::TearDown();
    }
};

TEST_P(WorkbookLimits, CodesUnitsAndNumeralsArePrintedWholeByBothPrograms) {
    const LimitsKind& kind = GetParam();
    QString file;
    WriteLimitsWorkbook(kind, dir.path(), &file);
    if (HasFatalFailure()) return;
    const QStringList cellWords = ShownWords(file);
    LimitWordsWhole(Gnumeric(file), cellWords, std::string("Gnumeric ") + kind.file);
    if (!HasLibreOffice()) return;
    const Printed lo = LibreOffice(file);
    LimitWordsWhole(lo, cellWords, std::string("LibreOffice ") + kind.file);
    if (QLatin1String(kind.file).startsWith(QLatin1String("jadwal"))) {
        // Fitted to the page's width and as long as it needs, the
        // schedule is printed large enough to read (fitted to one page
        // long, a bill of 186 rows fell to the 10 % floor: words 0.8
        // points high).
        std::vector<double> heights;
        for (const PdfWord& w : lo.words) heights.push_back(w.y2 - w.y1);
        ASSERT_FALSE(heights.empty());
        std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
        EXPECT_GE(heights[heights.size() / 2], 3) << kind.file << ": the median word height on LibreOffice's pages";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWorkbook, WorkbookLimits, ::testing::ValuesIn(kLimitsKinds),
                         [](const ::testing::TestParamInfo<LimitsKind>& info) { return CaseName(info.param.file); });
