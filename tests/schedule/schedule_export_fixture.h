#pragma once
// A small bill in memory for the schedule documents, and the independent
// readers (djpeg, pdfinfo, pdftotext, pdftoppm, xlrd, ssconvert) that check
// what they write.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/globals.h"
#include "schedule/weights.h"
#include "tests/core/global_state.h"
#include "tests/support/made_records.h"

namespace schedfx {

using maderec::Text;

// The project of `days` days with its header texts and the signature texts.
inline void Project(int32_t days, const QString& kode = QStringLiteral("P01")) {
    TVorb& p = Proyek.at(0);
    p.Kode = kode;
    p.Nomor = days;
    p.Pendahulu = QStringLiteral("Pembangunan Gedung");
    p.Uraian = QStringLiteral("Gedung Kantor Desa");
    p.Ekstra2 = QStringLiteral("Desa Sukamaju");
    p.Satuan = QStringLiteral("2024");
    p.NoKegiatan = QStringLiteral("1 Paket");
    PerusahaanRec.assign(1, Text(QStringLiteral("CV Karya Mandiri")));
    PenandaTanganRec.assign(1, Text(QStringLiteral("Budi Santoso")));
    JabatanRec.assign(1, Text(QStringLiteral("Direktur")));
    TanggalLine = QStringLiteral("Sukamaju, 5 Januari 2024");
}

inline void Division(int32_t nomor, const QString& kode, const QString& uraian) {
    TVorb d;
    d.Kind = dkDivisi;
    d.Nomor = nomor;
    d.KodeDivisi = kode;
    d.Uraian = uraian;
    RabDivisi.push_back(d);
}

inline void Item(int32_t nomor, const QString& kodeDivisi, const QString& uraian, double amount, int32_t mulai,
                 int32_t durasi, uint16_t sub = 0) {
    TVorb v;
    v.Kind = dkRabItem;
    v.Nomor = nomor;
    v.KodeDivisi = kodeDivisi;
    v.Uraian = uraian;
    v.Satuan = QStringLiteral("m3");
    v.Volume = 1;
    v.HargaSatuan = amount;
    v.Mulai = mulai;
    v.Durasi = durasi;
    v.SubDivisi = sub;
    RabItems.push_back(v);
}

// What the menu commands do before a document: the bill total, the check's
// day count, the weights and the planned curve.
inline void Prepare() {
    TotalRab = 0;
    for (const TVorb& v : RabItems)
        if (IsCountedItem(v)) TotalRab += v.Volume * v.HargaSatuan;
    const TJadwalCheck check = CheckJadwalItems();
    ASSERT_EQ(check.problem, TJadwalProblem::None) << check.message.toStdString();
    ComputeBobotItems();
    ComputeKurvaSRencana();
}

// `divisions` divisions of `perDivision` items each, spread over the weeks.
inline void Bill(int32_t days, int divisions, int perDivision) {
    Project(days);
    const int32_t weeks = ScheduleWeekCount(days).weeks;
    int nomor = 0;
    for (int d = 1; d <= divisions; ++d) {
        const QString kode = QStringLiteral("D%1").arg(d);
        Division(d, kode, QStringLiteral("Pekerjaan Divisi %1").arg(d));
        for (int i = 0; i < perDivision; ++i) {
            ++nomor;
            const int32_t mulai = nomor % weeks;
            const int32_t durasi = 1 + (nomor * 7) % std::max(1, std::min(12, weeks - mulai));
            Item(nomor, kode, QStringLiteral("Item pekerjaan nomor %1").arg(nomor), 1000.0 + 37 * nomor, mulai,
                 std::min(durasi, weeks - mulai));
        }
    }
}

struct ToolResult {
    int exitCode = -1;
    QByteArray out, err;
};

inline ToolResult Run(const QString& program, const QStringList& args, int timeoutMs = 120000) {
    QProcess p;
    p.start(program, args);
    ToolResult r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Width and height of a JPEG as djpeg decodes it (scaled down by `scale`).
inline QSize DjpegSize(const QString& path, int scale = 1) {
    QStringList args;
    if (scale > 1) args << QStringLiteral("-scale") << QStringLiteral("1/%1").arg(scale);
    args << QStringLiteral("-pnm") << path;
    const ToolResult r = Run(QStringLiteral("djpeg"), args);
    if (r.exitCode != 0) {
        ADD_FAILURE() << "djpeg: " << r.err.toStdString();
        return {};
    }
    // "P6\n<width> <height>\n255\n"
    const QList<QByteArray> head = r.out.left(64).split('\n');
    if (head.size() < 2) return {};
    const QList<QByteArray> wh = head[1].split(' ');
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

inline QString PdfInfo(const QString& path) {
    const ToolResult r = Run(QStringLiteral("pdfinfo"), {path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out);
}

inline QString PdfText(const QString& path) {
    const ToolResult r = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out);
}

// Page 1 of a PDF as a picture at 72 dpi (one pixel per point).
inline QImage PdfPage(const QString& path, int page = 1) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"), {"-r", "72", "-f", QString::number(page), "-l", QString::number(page),
                                     "-singlefile", "-png", path, stem});
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

// Runs a Python program with Debian's xlrd, the workbook path as argv[1].
inline ToolResult Xlrd(const QString& program, const QString& path) {
    return Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), program, path});
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ScheduleDocs : public ::testing::Test {
protected:
    void SetUp() override {
        testglobals::ResetCoreGlobals();
        ProgressSignersProvider = nullptr;
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        ProgressSignersProvider = nullptr;
        testglobals::ResetCoreGlobals();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace schedfx

namespace schedfx {

// `n` characters of words ending in `tag`, with the letters an estimator's
// bill carries (², ³, –, é, ≥).
inline QString LongText(const QString& tag, int n) {
    static const QStringList words = {"Pekerjaan", "beton", "bertulang", "mutu", "fc'", "≥", "19,3", "MPa", "m³",
                                      "café", "–", "lantai", "dasar", "m²", "termasuk", "bekisting", "dan", "perancah"};
    QString s;
    for (int i = 0; s.size() < n; ++i) s += words[i % words.size()] + QLatin1Char(' ');
    s.truncate(n - tag.size() - 1);
    return s.trimmed() + QLatin1Char(' ') + tag;
}

// The long bill of a real tender on a project of `days` days: 38 divisions
// with 120-character titles, two items each with 200-character descriptions,
// amounts from 220,000 to 2,500,000,000 and one item far heavier than the
// rest, a 134-character work name and a 98-character company.
inline void LongBill(int32_t days, int divisions = 38) {
    Project(days);
    Proyek.at(0).Uraian = LongText(QStringLiteral("Akhir-Pekerjaan"), 134);
    Proyek.at(0).Pendahulu = LongText(QStringLiteral("Akhir-Kegiatan"), 120);
    PerusahaanRec.assign(1, Text(LongText(QStringLiteral("Akhir-Perusahaan"), 98)));
    const int32_t weeks = ScheduleWeekCount(days).weeks;
    const double amounts[] = {14750000.0, 2500000000.0, 220000.0, 987654321.0};
    int nomor = 0;
    for (int d = 1; d <= divisions; ++d) {
        const QString kode = QStringLiteral("D%1").arg(d);
        Division(d, kode, LongText(QStringLiteral("Judul%1").arg(d), 120));
        for (int i = 0; i < 2; ++i) {
            ++nomor;
            const int32_t mulai = nomor % weeks;
            const int32_t durasi = 1 + nomor % (weeks - mulai);
            const double amount = nomor == 3 ? 80000000000.0 : amounts[nomor % 4];
            Item(nomor, kode, LongText(QStringLiteral("Uraian%1").arg(nomor), 200), amount, mulai, durasi);
        }
    }
}

}  // namespace schedfx
