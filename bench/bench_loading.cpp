// Loading speed: LoadDatabase and LoadDocument (with the re-pricing of every
// bill item) against the bare reading of the same two files' bytes with
// read() into buffers allocated and touched once, outside the timing.
//
// The generated database holds 3,000 price items, 5,000 analyses and 60,000
// coefficient lines; the document 2,000 bill items in 40 divisions. The
// argument scales every size (1 and 2). Two loads are measured:
//   warm   the reload after each change (the loop, in a fresh process per
//          size; the fastest of five repetitions)
//   first  the first load of a fresh process, what a user waits for after
//          opening a document, against the first read() of both files in
//          another fresh process: the program starts itself again for each
//          sample of each, in turn (the fastest of seven of each; the
//          medians too)
// For each the program prints the time, the bare read, the ratio (goal
// <= 3, judged on the CPU times of the load and of the read) and the growth
// when every size doubles (goal <= 2.2, judged on the instructions of a
// warm reload and of a first load); a line above its goal fails the
// program.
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
#include <chrono>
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
    if (benchsupport::ReadWhole(QFile::encodeName(path).constData(), buffer) != buffer.size()) std::abort();
}

// Buffers of the files' sizes, allocated and written to once so that their
// pages exist before any timed read().
struct Buffers {
    std::vector<char> db, doc;
    Buffers(const QString& dbPath, const QString& docPath)
        : db(size_t(QFileInfo(dbPath).size()), 1), doc(size_t(QFileInfo(docPath).size()), 1) {
        benchmark::DoNotOptimize(db.data());
        benchmark::DoNotOptimize(doc.data());
    }
};

Buffers& BuffersFor(int scale) {
    static std::map<int, std::unique_ptr<Buffers>> made;
    auto& b = made[scale];
    if (!b) {
        const BenchDataset& ds = BenchDatasetFiles(scale);
        b = std::make_unique<Buffers>(ds.dbPath, ds.docPath);
    }
    return *b;
}

void BM_BareRead(benchmark::State& state) {
    const BenchDataset& ds = BenchDatasetFiles(int(state.range(0)));
    Buffers& b = BuffersFor(int(state.range(0)));
    for (auto _ : state) {
        readWhole(ds.dbPath, b.db);
        readWhole(ds.docPath, b.doc);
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
        benchsupport::CountedWork counted;
        LoadDatabase();
        LoadDocument();
    }
}

// Several repetitions; the ratios use the fastest repetition of each, the
// one least disturbed by other work on the machine.
#define BG_LOAD_BENCH(fn)                                                                        \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.2) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_LOAD_BENCH(BM_BareRead);
BG_LOAD_BENCH(BM_LoadDatabase);
BG_LOAD_BENCH(BM_LoadDocument);
BG_LOAD_BENCH(BM_FullLoad);

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// One sample of the first load, or of the bare read of both files that is
// its limit, each in a process started for it alone (so that neither finds
// bytes the other touched). Reported in milliseconds.
void FirstSample(const std::string& what, const QString& dbPath, const QString& docPath) {
    if (what == "--pertama-baca") {
        Buffers b(dbPath, docPath);
        const double c0 = benchsupport::ProcessCpuSeconds();
        const auto r0 = std::chrono::steady_clock::now();
        readWhole(dbPath, b.db);
        readWhole(docPath, b.doc);
        const double wall = Seconds(r0, std::chrono::steady_clock::now());
        benchsupport::Report(std::string("first_bare") + benchsupport::kCpu, (benchsupport::ProcessCpuSeconds() - c0) * 1e3);
        benchsupport::Report("first_bare", wall * 1e3);
        return;
    }
    DbFileName = dbPath;
    OpenDbFile();
    if (ResultFlag != 1) std::abort();
    OpenDocFile(docPath, false);
    const double c0 = benchsupport::ProcessCpuSeconds();
    const auto l0 = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lm;
    {
        benchsupport::CountedWork counted(0);
        LoadDatabase();
        lm = std::chrono::steady_clock::now();
        LoadDocument();
    }
    const auto l1 = std::chrono::steady_clock::now();
    benchsupport::Report(std::string("first_load") + benchsupport::kCpu, (benchsupport::ProcessCpuSeconds() - c0) * 1e3);
    benchsupport::Report("first_load", Seconds(l0, l1) * 1e3);
    benchsupport::Report("first_db", Seconds(l0, lm) * 1e3);
    benchsupport::Report("first_doc", Seconds(lm, l1) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    if (benchsupport::IsChild() && argc == 4 &&
        (std::string(argv[1]) == "--pertama-baca" || std::string(argv[1]) == "--pertama-muat")) {
        FirstSample(argv[1], QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        return 0;
    }
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };

    benchsupport::Samples first[3];
    double firstCounted[3] = {0, 0, 0};
    for (int scale : {1, 2}) {
        const BenchDataset& ds = BenchDatasetFiles(scale);
        const std::string db = ds.dbPath.toStdString(), doc = ds.docPath.toStdString();
        first[scale] = benchsupport::RunFreshInTurn(7, {{"--pertama-baca", db, doc}, {"--pertama-muat", db, doc}});
        firstCounted[scale] = benchsupport::CountInstructionsWith({"--pertama-muat", db, doc});
    }
    using benchsupport::Fastest;
    using benchsupport::Median;
    std::printf("\nLoadDatabase + LoadDocument with re-pricing against read() of both files, goal ratio <= 3:\n");
    using benchsupport::PrintRatio;
    PrintRatio("warm reload (after a change; a fresh process per size)", "ms",
               {"size 1", at("BM_FullLoad/1"), at("BM_BareRead/1")}, {"size 2", at("BM_FullLoad/2"), at("BM_BareRead/2")},
               3.0, benchsupport::CountBothSizes("BM_FullLoad"));
    std::printf("  of which LoadDatabase %.2f / %.2f ms, LoadDocument %.2f / %.2f ms\n", at("BM_LoadDatabase/1").value,
                at("BM_LoadDatabase/2").value, at("BM_LoadDocument/1").value, at("BM_LoadDocument/2").value);
    PrintRatio("first load of a fresh process against the first read() of another (fastest of 7 each)", "ms",
               {"size 1", Fastest(first[1], "first_load"), Fastest(first[1], "first_bare")},
               {"size 2", Fastest(first[2], "first_load"), Fastest(first[2], "first_bare")}, 3.0,
               {firstCounted[1], firstCounted[2]});
    std::printf("  of which LoadDatabase %.2f / %.2f ms, LoadDocument %.2f / %.2f ms\n",
                Fastest(first[1], "first_db").value, Fastest(first[2], "first_db").value,
                Fastest(first[1], "first_doc").value, Fastest(first[2], "first_doc").value);
    std::printf("  medians: load %.2f / %.2f ms, read() %.2f / %.2f ms\n", Median(first[1], "first_load"),
                Median(first[2], "first_load"), Median(first[1], "first_bare"), Median(first[2], "first_bare"));
    return benchsupport::Verdict();
}
