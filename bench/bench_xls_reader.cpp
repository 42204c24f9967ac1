// Workbook reading speed: XlsReader::open and the reading of every cell of
// a price-list sheet (code, description, unit, price, note; a third of the
// prices formulas) against the bare read() of the same file's bytes into a
// buffer allocated and touched once, outside the timing. The heap is left as
// the program has it (no allocator tuning).
//
// Two readings are measured, at 20,000 and 40,000 rows:
//   repeated  the reading in a loop, in a fresh process per size (the
//             fastest of five repetitions)
//   first     the first reading of a fresh process, as an import does,
//             against the first read() of the file in another fresh process:
//             the program starts itself again for each sample of each, in
//             turn (fastest of seven each)
// For each the program prints the time, the bare read, the ratio and the
// growth when the rows double, judged on the instructions of the reading;
// a line above its goal fails the program.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "bench/bench_support.h"
#include <vector>

#include "platform/xls_reader.h"
#include "platform/xls_writer.h"

using namespace xls;

namespace {

QTemporaryDir& benchDir() {
    static QTemporaryDir dir;
    return dir;
}

QString makeWorkbook(int rows) {
    const QString path = benchDir().filePath(QStringLiteral("harga_%1.xls").arg(rows));
    if (QFile::exists(path)) return path;
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Harga"));
    const QStringList heads{"Kode", "Uraian", "Satuan", "Harga", "Keterangan"};
    for (int c = 0; c < heads.size(); ++c) s.writeText(0, c, heads[c]);
    for (int r = 1; r <= rows; ++r) {
        s.writeText(r, 0, QStringLiteral("M.%1").arg(r));
        s.writeText(r, 1, QStringLiteral("Bahan bangunan nomor %1 untuk pekerjaan struktur").arg(r));
        s.writeText(r, 2, r % 3 ? QStringLiteral("zak") : QStringLiteral("m3"));
        if (r % 3 == 0) s.writeFormula(r, 3, QStringLiteral("=1500*%1").arg(r % 97 + 1));
        else s.writeNumber(r, 3, 1250.5 + r);
        s.writeText(r, 4, QStringLiteral("ket %1").arg(r % 50));
    }
    book.save(path);
    return path;
}

double readAll(const QString& path) {
    XlsReader reader;
    if (!reader.open(path)) std::abort();
    double sum = 0;
    for (int r = 1; r < reader.rowCount(); ++r) {
        sum += reader.text(r, 0).size() + reader.text(r, 1).size() + reader.text(r, 2).size();
        sum += reader.number(r, 3);
        sum += reader.text(r, 4).size();
    }
    return sum;
}

// The limit: the file's bytes read into a buffer made beforehand.
double bareRead(const QString& path, std::vector<char>& buffer) {
    const size_t got = benchsupport::ReadWhole(QFile::encodeName(path).constData(), buffer);
    if (got == 0) std::abort();
    return double(got);
}

// A buffer one byte larger than the file, every page written once.
std::vector<char> bufferFor(const QString& path) { return std::vector<char>(std::size_t(QFile(path).size()) + 1, 1); }

void BM_ReadSheet(benchmark::State& state) {
    const QString path = makeWorkbook(int(state.range(0)));
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        benchmark::DoNotOptimize(readAll(path));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}

void BM_BareRead(benchmark::State& state) {
    const QString path = makeWorkbook(int(state.range(0)));
    std::vector<char> buffer = bufferFor(path);
    for (auto _ : state) benchmark::DoNotOptimize(bareRead(path, buffer));
}

#define BG_READER_BENCH(fn)                                                                              \
    BENCHMARK(fn)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.2) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_READER_BENCH(BM_BareRead);
BG_READER_BENCH(BM_ReadSheet);

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// One sample of the first reading, or of the bare read that is its limit,
// each in a process started for it alone: neither finds the file's bytes
// touched by the other.
void firstSample(const std::string& what, const QString& path) {
    std::vector<char> buffer = bufferFor(path);
    const double c0 = benchsupport::ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const std::string name = what == "--pertama-baca" ? "first_bare" : "first_read";
    if (what == "--pertama-baca") {
        benchmark::DoNotOptimize(bareRead(path, buffer));
    } else {
        benchsupport::CountedWork counted(0);
        benchmark::DoNotOptimize(readAll(path));
    }
    const double wall = seconds(t0, std::chrono::steady_clock::now());
    benchsupport::Report(name + benchsupport::kCpu, (benchsupport::ProcessCpuSeconds() - c0) * 1e3);
    benchsupport::Report(name, wall * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (benchsupport::IsChild() && argc == 3 &&
        (std::string(argv[1]) == "--pertama-baca" || std::string(argv[1]) == "--pertama-buka")) {
        firstSample(argv[1], QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"20000", "40000"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    benchsupport::Samples first[2];
    double firstCounted[2] = {0, 0};
    const int rows[] = {20000, 40000};
    for (int k = 0; k < 2; ++k) {
        const std::string path = makeWorkbook(rows[k]).toStdString();
        first[k] = benchsupport::RunFreshInTurn(7, {{"--pertama-baca", path}, {"--pertama-buka", path}});
        firstCounted[k] = benchsupport::CountInstructionsWith({"--pertama-buka", path});
    }
    std::printf("\nXlsReader (open and every cell) against read() of the file:\n");
    using benchsupport::PrintRatio;
    PrintRatio("repeated reading (a fresh process per size)", "ms",
               {"20,000 rows", at("BM_ReadSheet/20000"), at("BM_BareRead/20000")},
               {"40,000 rows", at("BM_ReadSheet/40000"), at("BM_BareRead/40000")}, 0,
               benchsupport::CountBothSizes("BM_ReadSheet", "20000", "40000"));
    PrintRatio("first reading of a fresh process against the first read() of another (fastest of 7 each)", "ms",
               {"20,000 rows", benchsupport::Fastest(first[0], "first_read"), benchsupport::Fastest(first[0], "first_bare")},
               {"40,000 rows", benchsupport::Fastest(first[1], "first_read"),
                benchsupport::Fastest(first[1], "first_bare")},
               0, {firstCounted[0], firstCounted[1]});
    return benchsupport::Verdict();
}
