// Loading speed: LoadDatabase and LoadDocument (with the re-pricing of every
// bill item) against the bare reading of the same two files' bytes with
// read() into buffers allocated once.
//
// The generated database holds 3,000 price items, 5,000 analyses and 60,000
// coefficient lines; the document 2,000 bill items in 40 divisions. The
// argument scales every size (1 and 2). At the end the program prints
//   load ratio  = (LoadDatabase + LoadDocument) / bare read
//   growth      = full load at size 2 / full load at size 1
// each from the fastest of five repetitions.
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/records.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/bench_dataset.h"
#include "bench/bench_support.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

void openFiles(const BenchDataset& ds) {
    DbFileName = ds.dbPath;
    OpenDbFile();
    if (ResultFlag != 1) std::abort();
    OpenDocFile(ds.docPath, false);
}

// The physical limit: read() of both files' bytes into buffers allocated
// once, as a program that only fetches the bytes would do.
void readWhole(const QString& path, std::vector<char>& buffer) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) std::abort();
    size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    if (got != buffer.size()) std::abort();
}

void BM_BareRead(benchmark::State& state) {
    const BenchDataset& ds = BenchDatasetFiles(int(state.range(0)));
    std::vector<char> db(size_t(QFileInfo(ds.dbPath).size())), doc(size_t(QFileInfo(ds.docPath).size()));
    for (auto _ : state) {
        readWhole(ds.dbPath, db);
        readWhole(ds.docPath, doc);
    }
}

// The loads are measured as the program repeats them after each change: one
// untimed load first, so that the file's read buffer exists.
void BM_LoadDatabase(benchmark::State& state) {
    openFiles(BenchDatasetFiles(int(state.range(0))));
    LoadDatabase();
    for (auto _ : state) LoadDatabase();
    state.counters["records"] = double(AnalisisList.size() + KoefTenagaList.size() + KoefMaterialList.size() +
                                       KoefAlatList.size() + TenagaList.size() + MaterialList.size() + AlatList.size());
}

// LoadDocument with the re-pricing of every item; the database is loaded
// again in each iteration (outside the timing) so that every document load
// builds its pricing indexes afresh.
void BM_LoadDocument(benchmark::State& state) {
    openFiles(BenchDatasetFiles(int(state.range(0))));
    LoadDatabase();
    LoadDocument();
    for (auto _ : state) {
        state.PauseTiming();
        LoadDatabase();
        state.ResumeTiming();
        LoadDocument();
    }
    state.counters["items"] = double(RabItems.size());
}

// Both loads, as the program runs them after a database change.
void BM_FullLoad(benchmark::State& state) {
    openFiles(BenchDatasetFiles(int(state.range(0))));
    LoadDatabase();
    LoadDocument();
    for (auto _ : state) {
        LoadDatabase();
        LoadDocument();
    }
}

// Several repetitions; the ratios use the fastest repetition of each, the
// one least disturbed by other work on the machine.
#define BG_LOAD_BENCH(fn)                                                                        \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.2) \
        ->ComputeStatistics("min", benchsupport::MinOf)->ReportAggregatesOnly(true)
BG_LOAD_BENCH(BM_BareRead);
BG_LOAD_BENCH(BM_LoadDatabase);
BG_LOAD_BENCH(BM_LoadDocument);
BG_LOAD_BENCH(BM_FullLoad);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::MinTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = [&](const std::string& name) { return reporter.time(name); };
    const double bare1 = t("BM_BareRead/1"), bare2 = t("BM_BareRead/2");
    const double full1 = t("BM_FullLoad/1"), full2 = t("BM_FullLoad/2");
    const double split1 = t("BM_LoadDatabase/1") + t("BM_LoadDocument/1");
    const double split2 = t("BM_LoadDatabase/2") + t("BM_LoadDocument/2");
    if (bare1 > 0 && full1 > 0) {
        std::printf("\nload ratio (LoadDatabase + LoadDocument with re-pricing) / bare read:\n");
        std::printf("  size 1: %.2f (full %.2f ms, split %.2f ms, bare %.2f ms)   target <= 3\n", full1 / bare1,
                    full1, split1, bare1);
        if (bare2 > 0 && full2 > 0)
            std::printf("  size 2: %.2f (full %.2f ms, split %.2f ms, bare %.2f ms)\n", full2 / bare2, full2, split2,
                        bare2);
    }
    if (full1 > 0 && full2 > 0)
        std::printf("growth (every size doubled): full load %.2fx, bare read %.2fx   target <= 2.2\n", full2 / full1,
                    bare2 / bare1);
    benchmark::Shutdown();
    return 0;
}
