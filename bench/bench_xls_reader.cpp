// Workbook reading speed: XlsReader::open and the reading of every cell of
// a price-list sheet (code, description, unit, price, note; a third of the
// prices formulas) against the bare read() of the same file's bytes into a
// buffer allocated once. At the end the program prints
//   read ratio = (open + every cell) / bare read, at 20,000 rows
//   growth     = time at 40,000 rows / time at 20,000 rows
// each from the fastest of several interleaved runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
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

// The physical limit: the file's bytes read into a buffer allocated once.
double bareRead(const QString& path, std::vector<char>& buffer) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) std::abort();
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + total, buffer.size() - total);
        if (n <= 0) break;
        total += std::size_t(n);
    }
    ::close(fd);
    return double(total);
}

template <typename F>
double fastest(int repeats, F&& f) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f());
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}

void BM_ReadSheet(benchmark::State& state) {
    const QString path = makeWorkbook(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(readAll(path));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_ReadSheet)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process, so that the larger workbook does not
    // pay for fresh pages in every run while the smaller one reuses its heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    const QString small = makeWorkbook(20000), large = makeWorkbook(40000);
    std::vector<char> buffer(std::size_t(QFile(large).size()) + 1);
    double tBare = 1e30, t20 = 1e30, t40 = 1e30;
    for (int round = 0; round < 5; ++round) {  // interleaved, so that a busy spell hits all three
        tBare = std::min(tBare, fastest(5, [&] { return bareRead(small, buffer); }));
        t20 = std::min(t20, fastest(2, [&] { return readAll(small); }));
        t40 = std::min(t40, fastest(2, [&] { return readAll(large); }));
    }
    std::printf("20000 baris: baca biasa %.3f ms, XlsReader %.1f ms, rasio %.0f\n", tBare * 1e3, t20 * 1e3,
                t20 / tBare);
    std::printf("40000 baris: XlsReader %.1f ms, pertumbuhan %.2f (linear: 2)\n", t40 * 1e3, t40 / t20);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
