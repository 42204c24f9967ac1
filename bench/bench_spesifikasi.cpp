// Storing the texts of one material in "spesikasi.vtz": StoreSpecTexts reads
// the file, finds the material's record and writes the whole file anew
// beside the old one before putting it in place (so a failure never leaves
// it half written). Its physical limit is that safe write of the same bytes
// alone (BM_SafeWrite). The file holds 1,000 materials at size 1 and 2,000
// at size 2; the material edited is the last one. At the end the program
// prints
//   store ratio = StoreSpecTexts / safe write of the same bytes
//   growth      = StoreSpecTexts at size 2 / at size 1
// each from the fastest of five repetitions.
#include "documents/spesifikasi_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "platform/safe_save.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

QByteArray makeFile(int materials) {
    QByteArray bytes;
    bytes.reserve(qsizetype(materials) * SpLayout::Size);
    for (int i = 0; i < materials; ++i) {
        TSP r;
        r.Used = 1;
        r.Kode = QStringLiteral("M%1").arg(i);
        r.Uraian = QStringLiteral("Material nomor %1").arg(i);
        r.Jenis = QStringLiteral("Tipe %1").arg(i);
        r.Kualitas = QStringLiteral("SNI %1").arg(i);
        r.RecNo = i;
        bytes += EncodeSP(r);
    }
    return bytes;
}

void prepare(int scale) {
    QDir::setCurrent(tempDir().path());
    SpecFileName = QStringLiteral("spesikasi.vtz");
    QFile f(SpecFileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(makeFile(1000 * scale));
}

void BM_StoreSpecTexts(benchmark::State& state) {
    const int scale = int(state.range(0));
    prepare(scale);
    const QString kode = QStringLiteral("M%1").arg(1000 * scale - 1);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(StoreSpecTexts(kode, QStringLiteral("Tipe %1").arg(++n), "SNI"));
}

void BM_SafeWrite(benchmark::State& state) {
    const int scale = int(state.range(0));
    prepare(scale);
    const QByteArray bytes = makeFile(1000 * scale);
    for (auto _ : state) {
        if (!SaveFileWhole(SpecFileName, bytes, QString(), nullptr)) std::abort();
    }
}

// Several repetitions; the ratios use the fastest repetition of each, the
// one least disturbed by other work on the machine.
#define BG_STORE_BENCH(fn)                                                                       \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.2) \
        ->ComputeStatistics("min", benchsupport::MinOf)->ReportAggregatesOnly(true)
BG_STORE_BENCH(BM_StoreSpecTexts);
BG_STORE_BENCH(BM_SafeWrite);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::MinTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = [&](const std::string& name) { return reporter.time(name); };
    const double store1 = t("BM_StoreSpecTexts/1"), store2 = t("BM_StoreSpecTexts/2");
    const double write1 = t("BM_SafeWrite/1"), write2 = t("BM_SafeWrite/2");
    if (store1 > 0 && write1 > 0) {
        std::printf("\nstore ratio (StoreSpecTexts / safe write of the same bytes):\n");
        std::printf("  size 1: %.2f (store %.3f ms, write %.3f ms)\n", store1 / write1, store1, write1);
        if (store2 > 0 && write2 > 0)
            std::printf("  size 2: %.2f (store %.3f ms, write %.3f ms)\n", store2 / write2, store2, write2);
    }
    if (store1 > 0 && store2 > 0)
        std::printf("growth (materials doubled): store %.2fx, safe write %.2fx\n", store2 / store1, write2 / write1);
    benchmark::Shutdown();
    return 0;
}
