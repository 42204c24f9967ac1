// Every workbook of the program as the spreadsheet programs users open them
// in print it: Gnumeric (ssconvert) and, where it is installed, LibreOffice
// (soffice). The bill carries long real data: a 130-character activity, a
// 134-character work name, a 98-character company name, a 120-character
// division title and amounts in the billions.
//
// Gnumeric prints each workbook without a complaint of its own on stderr,
// apart from the one message it prints for a merged range of any file,
// its own included (checked on a file of its own format here); and every
// word of the long texts stands on the paper in both programs, which print
// the method statement on the same number of pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "core/globals.h"
#include "documents/method/method_xls.h"
#include "documents/paper/xls_setup.h"
#include "documents/rab/bill_sample.h"
#include "documents/rab/rab_xls_export.h"
#include "documents/recap/recap_reports.h"
#include "documents/tender/bid_letter_xls.h"
#include "documents/tender/mobilisasi_xls.h"
#include "documents/tender/spesifikasi_xls.h"
#include "prices/method_files.h"
#include "progress/cover_page.h"
#include "tests/documents/rab/rab_xls_fixture.h"
#include "tests/support/test_files.h"

namespace {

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
                             m.captured(6).toDouble(), w, h});
    }
    return out;
}

Printed Run(const QString& program, const QStringList& args, const QString& pdf) {
    QFile::remove(pdf);
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(180000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString();
    Printed out = ReadPdf(pdf);
    out.complaints = QString::fromUtf8(p.readAllStandardError());
    return out;
}

Printed Gnumeric(const QString& file) {
    const QString pdf = file + QStringLiteral(".gnumeric.pdf");
    return Run(QStringLiteral("ssconvert"), {file, pdf}, pdf);
}

bool HasLibreOffice() { return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(); }

Printed LibreOffice(const QString& file) {
    const QFileInfo info(file);
    const QString dir = info.absolutePath() + QStringLiteral("/lo");
    return Run(QStringLiteral("soffice"),
               {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + info.absolutePath() +
                                                  QStringLiteral("/lo-profile"),
                QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir, file},
               dir + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf"));
}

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
QSet<QString> GnumericOwnMergeComplaints(const QString& dir) {
    const QString file = dir + QStringLiteral("/own.gnumeric");
    testfiles::WriteFile(file, R"(<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
<gnm:SheetNameIndex><gnm:SheetName>Data</gnm:SheetName></gnm:SheetNameIndex>
<gnm:Sheets><gnm:Sheet><gnm:Name>Data</gnm:Name><gnm:MaxCol>4</gnm:MaxCol><gnm:MaxRow>4</gnm:MaxRow>
<gnm:Cells><gnm:Cell Row="0" Col="0" ValueType="60">Judul</gnm:Cell></gnm:Cells>
<gnm:MergedRegions><gnm:Merge>A1:D1</gnm:Merge></gnm:MergedRegions>
</gnm:Sheet></gnm:Sheets></gnm:Workbook>
)");
    const QStringList lines = ComplaintLines(Gnumeric(file).complaints);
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

class WorkbookReaders : public rabfx::Bill {
protected:
    void SetUp() override {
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
    void TearDown() override {
        QDir::setCurrent(old);
        rabfx::Bill::TearDown();
    }
    QTemporaryDir dir;
    QString old;
};

}  // namespace

TEST_F(WorkbookReaders, GnumericAndLibreOfficePrintEveryWorkbookWhole) {
    const QSet<QString> gnumericOwn = GnumericOwnMergeComplaints(dir.path());
    TPenawaranContext letter;
    letter.Pekerjaan = kWork;
    letter.TahunAnggaran = QStringLiteral("2026");
    letter.LamaPelaksanaan = 120;
    letter.Jumlah = 2500000000;
    letter.TanggalLine = TanggalLine;
    letter.Perusahaan = kCompany;
    letter.PenandaTangan = QStringLiteral("Budi Santoso");
    letter.Jabatan = QStringLiteral("Direktur");
    TPenawaranData letterData;
    letterData.Dinas = QStringLiteral("Dinas Pendidikan dan Kebudayaan Kabupaten Gowa");
    TRekapDoc recap;
    recap.mode = 1;
    recap.heading = QStringLiteral("Rekapitulasi Tenaga");
    recap.totalText = QStringLiteral("2,500,000,000");

    const struct Kind {
        const char* file;
        std::function<void()> build;
        QStringList texts;  // long texts the workbook shows whole
    } kinds[] = {
        {"rab1.xls", [] { BuildRabXlsBook(RabXlsKind::Model1); }, {kActivity, kWork, kDivision, kCompany}},
        {"rab2.xls", [] { BuildRabXlsBook(RabXlsKind::Model2); }, {kActivity, kWork, kDivision}},
        {"lelang.xls", [] { BuildRabXlsBook(RabXlsKind::Tender); }, {kActivity, kWork, kDivision}},
        {"metode.xls", [] { BuildMetodeXlsBook(); }, {kMethodLine, kWork, kCompany}},
        {"rekap.xls", [&] { BuildRekapWorkbook(recap); }, {kWork}},
        {"penawaran.xls", [&] { WritePenawaranWorkbook(letterData, 1, letter, 60); }, {kCompany}},
        {"spesifikasi.xls",
         [] { WriteSpesifikasiWorkbook({{kDivision, QStringLiteral("Semen"), QStringLiteral("SNI 15-2049-2004")}}); },
         {kWork}},
        {"mobilisasi.xls", [] { WriteMobilisasiWorkbook(AlatList); }, {kWork}},
        {"contoh.xls", [] { BuildBillSample(); }, {}},
        {"sampul.xls", [] { BuildCoverWorkbook(); }, {kWork, kCompany}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.file);
        LongBill();
        kind.build();
        ASSERT_NE(XlsBook, nullptr);
        const QString file = dir.filePath(QString::fromLatin1(kind.file));
        WriteXlsBookTo(file);
        const int merges = MergeCount();  // those the writer added included
        FreeXlsBook();

        const Printed g = Gnumeric(file);
        const QStringList complaints = ComplaintLines(g.complaints);
        int ownMerge = 0;
        for (const QString& line : complaints) {
            if (gnumericOwn.contains(line)) ++ownMerge;
            else ADD_FAILURE() << "Gnumeric: " << line.toStdString();
        }
        EXPECT_LE(ownMerge, merges) << "more of Gnumeric's merged-range messages than merged ranges";
        WordsOnThePaper(g, kind.texts, std::string("Gnumeric ") + kind.file);
        if (!HasLibreOffice()) continue;
        const Printed lo = LibreOffice(file);
        WordsOnThePaper(lo, kind.texts, std::string("LibreOffice ") + kind.file);
        if (QLatin1String(kind.file) == QLatin1String("metode.xls")) {
            EXPECT_EQ(g.pages, lo.pages) << "the method statement on as many pages in both programs";
        }
    }
}
