// Export of the RAB workbook: a bill of 1,000 items, each priced from an
// analysis of its own, in a catalogue of 2,000 analyses, then a bill of 2,000
// items from 4,000 analyses (the database grows with the bills a user makes;
// the price lists double too), written as the model-1 and the model-2
// workbook.
//
// Each size runs in a fresh process, with the heap as the program has it (no
// allocator tuning). Prints, per model, the export time, its limit (write()
// and the flush to the disk of the same number of bytes from a buffer made
// beforehand), the ratio, and
// the growth t(2,000 items) / t(1,000 items), which must stay at or below
// 2.2; and the peak memory the 1,000-item workbook needed against the size
// of its file, which must stay below 10x.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/bench_support.h"
#include "core/globals.h"
#include "core/pricing.h"
#include "documents/rab/rab_xls_export.h"
#include "documents/paper/xls_setup.h"

namespace {

// Per 1,000 bill items.
constexpr int kAnalysesPer1000 = 2000;
constexpr int kTenagaPer1000 = 200, kMaterialPer1000 = 1000, kAlatPer1000 = 200;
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

// The price lists and the analyses for a bill of `items`: 3 labour, 4
// material and 1 equipment line each.
int catalogueAnalyses = kAnalysesPer1000;

void MakeCatalogue(int items) {
    const int scale = std::max(1, items / 1000);
    const int kTenaga = kTenagaPer1000 * scale, kMaterial = kMaterialPer1000 * scale, kAlat = kAlatPer1000 * scale;
    const int kAnalyses = kAnalysesPer1000 * scale;
    catalogueAnalyses = kAnalyses;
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

// A bill of `items` items in items / 50 divisions, each item priced from an
// analysis of its own (so model 1 writes an analysis sheet for each); one
// item in 40 is hand-priced, sub-divisions here and there.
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
    const int used = std::min(catalogueAnalyses, std::max(1, items));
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

long MaxRssKb() {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QTemporaryDir* BenchDir() {
    static QTemporaryDir dir;
    return &dir;
}

// The file size each model and size wrote, for the limit.
std::map<std::pair<int, int>, qint64> written;

// The export with the bill rebuilt outside the timing.
void Export(benchmark::State& state, RabXlsKind kind) {
    const int items = int(state.range(0));
    MakeCatalogue(items);
    MakeProject();
    const QString path = BenchDir()->filePath(QStringLiteral("bench.xls"));
    qint64 size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MakeBill(items);
        SetRabXlsVariant(kind);
        state.ResumeTiming();
        {
            benchsupport::CountedWork counted;
            XlsBookScope scope;
            BuildRabXlsBook(kind);
            WriteXlsBookTo(path);
        }
        size = QFileInfo(path).size();
    }
    written[{int(kind), items}] = size;
    state.counters["file_bytes"] = double(size);
}

void BM_ExportModel1(benchmark::State& state) { Export(state, RabXlsKind::Model1); }
void BM_ExportModel2(benchmark::State& state) { Export(state, RabXlsKind::Model2); }

// The limit: write() and flush of as many bytes from a buffer made and touched once.
void RawWrite(benchmark::State& state, RabXlsKind kind) {
    const qint64 bytes = written[{int(kind), int(state.range(0))}];
    if (bytes == 0) {
        state.SkipWithError("the workbook was not written");
        return;
    }
    const std::vector<char> buffer(size_t(bytes), 'x');
    const QByteArray path = QFile::encodeName(BenchDir()->filePath(QStringLiteral("mentah.bin")));
    for (auto _ : state) benchsupport::WriteWhole(path.constData(), buffer);
}
void BM_RawWriteModel1(benchmark::State& state) { RawWrite(state, RabXlsKind::Model1); }
void BM_RawWriteModel2(benchmark::State& state) { RawWrite(state, RabXlsKind::Model2); }

#define BG_RAB_XLS_BENCH(fn)                                                                            \
    BENCHMARK(fn)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(2) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_RAB_XLS_BENCH(BM_ExportModel1);
BG_RAB_XLS_BENCH(BM_RawWriteModel1);
BG_RAB_XLS_BENCH(BM_ExportModel2);
BG_RAB_XLS_BENCH(BM_RawWriteModel2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (benchsupport::IsChild()) {
        benchsupport::RunEachSizeFresh(argc, argv, {});
        return 0;
    }
    // Memory first, while the process has not yet grown for anything else.
    MakeCatalogue(1000);
    MakeProject();
    for (const RabXlsKind kind : {RabXlsKind::Model1, RabXlsKind::Model2}) {
        MakeBill(1000);
        const long before = MaxRssKb();
        const qint64 fileSize = ExportOnce(kind, 1000, BenchDir()->filePath(QStringLiteral("ukur.xls")));
        const long after = MaxRssKb();
        const double peakBytes = double(after - before) * 1024.0;
        const double memRatio = peakBytes / double(fileSize);
        const int model = kind == RabXlsKind::Model1 ? 1 : 2;
        std::printf("model %d, 1,000 items: file %.2f MB, extra peak memory %.2f MB, ratio %.2f (goal < 10)\n", model,
                    fileSize / 1048576.0, peakBytes / 1048576.0, memRatio);
        benchsupport::CheckGoal("memory, model " + std::to_string(model), memRatio < 10,
                                benchsupport::Format("memory ratio %.2f >= 10", memRatio));
    }

    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1000", "2000"});
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nRAB workbook against write() and flush of the same bytes (a fresh process per size; an "
                "analysis per bill item, a catalogue of 2 analyses per bill item):\n");
    for (const int model : {1, 2}) {
        const std::string m = std::to_string(model);
        const benchsupport::Instructions counted = benchsupport::CountBothSizes("BM_ExportModel" + m, "1000", "2000");
        benchsupport::PrintRatio(
            "model " + m, "ms",
            {"1,000 items", at("BM_ExportModel" + m + "/1000"), at("BM_RawWriteModel" + m + "/1000")},
            {"2,000 items", at("BM_ExportModel" + m + "/2000"), at("BM_RawWriteModel" + m + "/2000")}, 0, counted);
    }
    return benchsupport::Verdict();
}
