// Export of the RAB workbook: a bill of 2,000 items, then of 4,000, priced
// from one catalogue of 1,500 analyses (the catalogue does not grow with the
// bill, as in use), written as the model-1 and the model-2 workbook.
//
// Prints, per model, the time ratio t(4,000 items) / t(2,000 items), which
// must stay at or below 2.2; the peak memory the 2,000-item workbook needed
// against the size of its file, which must stay below 10x; and the export
// time against writing the same number of bytes to a file with write(), the
// physical limit of the last step.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/globals.h"
#include "core/pricing.h"
#include "documents/rab_xls_export.h"
#include "documents/xls_setup.h"

namespace {

constexpr int kAnalyses = 1500;
constexpr int kTenaga = 200, kMaterial = 1000, kAlat = 200;
constexpr int kItemsPerDivisi = 50;

TATM Price(const QString& kode, const QString& uraian, const QString& satuan, double harga) {
    TATM r;
    r.Kode = kode;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Harga = harga;
    r.KodeDivisi = QStringLiteral("SNI 2016");
    return r;
}

TATM Line(const QString& analisis, const QString& kode, double koef) {
    TATM r;
    r.KodeAnalisis = analisis;
    r.Kode = kode;
    r.Koefisien = koef;
    return r;
}

QString AnalisisCode(int a) { return QStringLiteral("A.%1.%2").arg(a / 100 + 1).arg(a % 100 + 1); }

// The price lists and the analyses: 3 labour, 4 material and 1 equipment
// line each.
void MakeCatalogue() {
    TenagaList.clear();
    MaterialList.clear();
    AlatList.clear();
    AnalisisList.clear();
    KoefTenagaList.clear();
    KoefMaterialList.clear();
    KoefAlatList.clear();
    for (int i = 0; i < kTenaga; ++i)
        TenagaList.push_back(Price(QStringLiteral("L.%1").arg(i), QStringLiteral("Tenaga kerja %1").arg(i), "OH",
                                   90000 + 250.5 * i));
    for (int i = 0; i < kMaterial; ++i)
        MaterialList.push_back(Price(QStringLiteral("M.%1").arg(i),
                                     QStringLiteral("Bahan bangunan nomor %1 mutu baik").arg(i), "kg",
                                     1500 + 37.25 * i));
    for (int i = 0; i < kAlat; ++i)
        AlatList.push_back(Price(QStringLiteral("E.%1").arg(i), QStringLiteral("Alat berat %1").arg(i), "jam",
                                 150000 + 999.9 * i));
    for (int a = 0; a < kAnalyses; ++a) {
        const QString code = AnalisisCode(a);
        TATM h;
        h.Kind = akAnalisis;
        h.KodeAnalisis = code;
        h.KodeDivisi = QStringLiteral("D%1").arg(a % 40);
        h.Uraian = QStringLiteral("Pekerjaan standar nomor %1 sesuai analisis harga satuan").arg(a);
        h.Satuan = a % 2 ? "m2" : "m3";
        AnalisisList.push_back(h);
        for (int k = 0; k < 3; ++k) KoefTenagaList.push_back(Line(code, QStringLiteral("L.%1").arg((a + 7 * k) % kTenaga), 0.05 * (k + 1)));
        for (int k = 0; k < 4; ++k)
            KoefMaterialList.push_back(Line(code, QStringLiteral("M.%1").arg((a * 3 + 11 * k) % kMaterial), 1.25 * (k + 1)));
        KoefAlatList.push_back(Line(code, QStringLiteral("E.%1").arg(a % kAlat), 0.0125));
    }
    InvalidatePricingIndex();
}

// A bill of `items` items in items / 50 divisions, using items / 4 distinct
// analyses; one item in 40 is hand-priced, sub-divisions here and there.
void MakeBill(int items) {
    RabItems.clear();
    RabDivisi.clear();
    const int divisions = std::max(1, items / kItemsPerDivisi);
    for (int d = 0; d < divisions; ++d) {
        TVorb v;
        v.Kind = dkDivisi;
        v.Nomor = d + 1;
        v.KodeDivisi = QStringLiteral("D%1").arg(d);
        v.Uraian = QStringLiteral("Divisi pekerjaan %1").arg(d + 1);
        RabDivisi.push_back(v);
    }
    const int used = std::min(kAnalyses, std::max(1, items / 4));
    for (int i = 0; i < items; ++i) {
        TVorb it;
        it.Kind = dkRabItem;
        it.Nomor = i + 1;
        it.KodeDivisi = QStringLiteral("D%1").arg(i / kItemsPerDivisi);
        it.KodeAnalisis = i % 40 == 39 ? QStringLiteral("ls") : AnalisisCode((i * 7) % used);
        it.Uraian = QStringLiteral("Item pekerjaan %1 di lantai %2").arg(i + 1).arg(i % 5 + 1);
        it.Satuan = "m2";
        it.Volume = 1.5 + (i % 97) * 0.25;
        it.SubDivisi = i % 25 == 0 ? 1 : (i % 25 < 5 ? 2 : 0);
        it.Mulai = i % 10;
        it.Durasi = 2;
        it.HargaSatuan = i % 40 == 39 ? 2500000.5 : 0;
        RabItems.push_back(it);
    }
    HargaFaktor = 1.1;
    PpnPersen = 11;
    for (TVorb& it : RabItems) {
        if (IsHandPricedCode(it.KodeAnalisis)) continue;
        CurKodeAnalisis = LowerAZ(it.KodeAnalisis);
        ComputeHargaSatuanAhsp();
        it.HargaSatuan = HargaFaktor * HargaSatuanAnalisis;
    }
    ComputeTotalRab();
}

void MakeProject() {
    Proyek.assign(1, TVorb{});
    Proyek[0].Kode = "PRJ01";
    Proyek[0].Uraian = "Pembangunan Gedung";
    Proyek[0].Ekstra2 = "Makassar";
    PerusahaanRec.assign(1, TATM{});
    PerusahaanRec[0].Uraian = "CV Maju Jaya";
    PenandaTanganRec.assign(1, TATM{});
    PenandaTanganRec[0].Uraian = "Budi Santoso";
    JabatanRec.assign(1, TATM{});
    JabatanRec[0].Uraian = "Direktur";
    TanggalLine = "Makassar, 5 Maret 2024";
}

qint64 ExportOnce(RabXlsKind kind, int items, const QString& path) {
    MakeBill(items);
    SetRabXlsVariant(kind);
    XlsBookScope scope;
    BuildRabXlsBook(kind);
    WriteXlsBookTo(path);
    return QFileInfo(path).size();
}

// The same number of bytes written to a file with write(), from a buffer
// allocated once.
double RawWriteSeconds(qint64 bytes, const QString& path) {
    static std::vector<char> buffer;
    buffer.assign(size_t(bytes), 'x');
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = ::open(path.toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 0;
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double CpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Timing {
    double wall = 1e30;
    double cpu = 1e30;
};

// Best of several runs; the bill is rebuilt outside the timed part.
Timing TimeFor(RabXlsKind kind, int items, const QString& path, int repeats) {
    Timing best;
    for (int i = 0; i < repeats; ++i) {
        MakeBill(items);
        SetRabXlsVariant(kind);
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = CpuSeconds();
        {
            XlsBookScope scope;
            BuildRabXlsBook(kind);
            WriteXlsBookTo(path);
        }
        const double c1 = CpuSeconds();
        const auto w1 = std::chrono::steady_clock::now();
        best.wall = std::min(best.wall, std::chrono::duration<double>(w1 - w0).count());
        best.cpu = std::min(best.cpu, c1 - c0);
    }
    return best;
}

long MaxRssKb() {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QTemporaryDir* BenchDir() {
    static QTemporaryDir dir;
    return &dir;
}

void BM_ExportModel1(benchmark::State& state) {
    const QString path = BenchDir()->filePath(QStringLiteral("bench1.xls"));
    qint64 size = 0;
    for (auto _ : state) size = ExportOnce(RabXlsKind::Model1, int(state.range(0)), path);
    state.counters["file_bytes"] = double(size);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportModel1)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ExportModel2(benchmark::State& state) {
    const QString path = BenchDir()->filePath(QStringLiteral("bench2.xls"));
    qint64 size = 0;
    for (auto _ : state) size = ExportOnce(RabXlsKind::Model2, int(state.range(0)), path);
    state.counters["file_bytes"] = double(size);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportModel2)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process, so that the runs compare like with
    // like (see bench_xls.cpp).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    MakeCatalogue();
    MakeProject();
    const QString path = BenchDir()->filePath(QStringLiteral("ukur.xls"));
    const QString rawPath = BenchDir()->filePath(QStringLiteral("mentah.bin"));
    bool ok = true;

    const struct {
        RabXlsKind kind;
        const char* name;
    } models[] = {{RabXlsKind::Model1, "model 1"}, {RabXlsKind::Model2, "model 2"}};
    for (const auto& m : models) {
        // Memory first, while the process has not yet grown for a larger bill.
        MakeBill(2000);
        const long before = MaxRssKb();
        const qint64 fileSize = ExportOnce(m.kind, 2000, path);
        const long after = MaxRssKb();
        const double peakBytes = double(after - before) * 1024.0;
        const double memRatio = peakBytes / double(fileSize);
        std::printf("%s, 2000 item: file %.2f MB, memori puncak tambahan %.2f MB, rasio %.2f (batas < 10)\n", m.name,
                    fileSize / 1048576.0, peakBytes / 1048576.0, memRatio);

        TimeFor(m.kind, 4000, path, 1);  // warm up
        Timing t2, t4;
        for (int round = 0; round < 3; ++round) {  // interleaved, so that a busy spell hits both
            const Timing a = TimeFor(m.kind, 2000, path, 2), b = TimeFor(m.kind, 4000, path, 2);
            t2.wall = std::min(t2.wall, a.wall), t2.cpu = std::min(t2.cpu, a.cpu);
            t4.wall = std::min(t4.wall, b.wall), t4.cpu = std::min(t4.cpu, b.cpu);
        }
        const double timeRatio = t4.cpu / t2.cpu;
        std::printf("%s: waktu prosesor 2000 item %.3f s, 4000 item %.3f s, rasio %.2f (batas <= 2.2)\n", m.name,
                    t2.cpu, t4.cpu, timeRatio);
        double raw = 1e30;
        for (int i = 0; i < 5; ++i) raw = std::min(raw, RawWriteSeconds(fileSize, rawPath));
        std::printf("%s: tulis %.2f MB dengan write() %.4f s; ekspor %.1f kali batas fisik itu\n", m.name,
                    fileSize / 1048576.0, raw, t2.wall / raw);
        ok = ok && memRatio < 10 && timeRatio <= 2.2;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("%s\n", ok ? "HASIL: memenuhi batas" : "HASIL: MELEWATI BATAS");
    return ok ? 0 : 1;
}
