// Storing the texts of one material in "spesikasi.vtz": StoreSpecTexts reads
// the file, finds the material's record and writes the whole file anew
// beside the old one before putting it in place (so a failure never leaves
// it half written). Its physical limit (BM_ReadWrite) is read() of the file
// and write() and the flush to the disk of the same bytes into a new file,
// from buffers made beforehand. The file holds 1,000 materials at size 1
// and 2,000 at size 2; the material edited is the last one. At the end the
// program prints
//   store ratio = StoreSpecTexts / the limit
//   growth      = StoreSpecTexts at size 2 / at size 1 (goal <= 2.2)
// each from the fastest of five repetitions, each size in a fresh process;
// the growth is judged on the CPU time.
#include "documents/tender/spesifikasi_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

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
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        benchmark::DoNotOptimize(StoreSpecTexts(kode, QStringLiteral("Tipe %1").arg(++n), "SNI"));
    }
}

void BM_ReadWrite(benchmark::State& state) {
    const int scale = int(state.range(0));
    prepare(scale);
    const QByteArray bytes = makeFile(1000 * scale);
    std::vector<char> in(size_t(bytes.size()), 1);
    const std::vector<char> out(bytes.begin(), bytes.end());
    const QByteArray from = QFile::encodeName(SpecFileName);
    const QByteArray to = QFile::encodeName(SpecFileName + QStringLiteral(".baru"));
    for (auto _ : state) {
        if (benchsupport::ReadWhole(from.constData(), in) != in.size()) std::abort();
        benchsupport::WriteWhole(to.constData(), out);
    }
}

// Several repetitions; the ratios use the fastest repetition of each, the
// one least disturbed by other work on the machine.
#define BG_STORE_BENCH(fn)                                                                       \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.2) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_STORE_BENCH(BM_StoreSpecTexts);
BG_STORE_BENCH(BM_ReadWrite);

}  // namespace

int main(int argc, char** argv) {
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nStoreSpecTexts against read(), write() and flush of the same bytes (a fresh process per size):\n");
    benchsupport::PrintRatio("store", "ms", {"1,000 mat.", at("BM_StoreSpecTexts/1"), at("BM_ReadWrite/1")},
                             {"2,000 mat.", at("BM_StoreSpecTexts/2"), at("BM_ReadWrite/2")}, 0,
                             benchsupport::CountBothSizes("BM_StoreSpecTexts"));
    return benchsupport::Verdict();
}
