// Schedule speed: the item weights and the planned S-curve (ComputeBobotItems
// + ComputeKurvaSRencana) of a 2,000-item bill over 104 weeks, against the
// least work the same result needs: one pass over the items adding an even
// share of each item's amount into each of its weeks.
//
// The argument scales the bill (2,000 and 4,000 items, 104 weeks both). At
// the end the program prints
//   schedule ratio = weights + curve / even-share pass
//   growth         = weights + curve at 4,000 items / at 2,000 items
// each from the fastest of five repetitions, each size in a fresh process.
#include "core/globals.h"
#include "schedule/weights.h"

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int32_t kDays = 728;  // 104 weeks
constexpr int kItemsPerScale = 2000;

// A bill of counted items (every twentieth a heading without weight) of
// varied amounts, each running 1 to 26 weeks somewhere in the 104.
std::vector<TVorb> makeBill(int scale) {
    std::vector<TVorb> bill;
    const int n = kItemsPerScale * scale;
    bill.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        TVorb v;
        v.Kind = dkRabItem;
        v.Nomor = i + 1;
        v.SubDivisi = i % 20 == 0 ? 1 : 0;
        v.Volume = 1.0 + i % 13;
        v.HargaSatuan = 1000.0 + (i * 7919) % 250000;
        v.Durasi = 1 + i % 26;
        v.Mulai = (i * 31) % (104 - v.Durasi + 1);
        bill.push_back(v);
    }
    return bill;
}

void useBill(int scale) {
    RabItems = makeBill(scale);
    TotalRab = 0.0;
    for (const TVorb& v : RabItems)
        if (IsCountedItem(v)) TotalRab += v.Volume * v.HargaSatuan;
    JadwalHari = kDays;
}

// The floor: each item's amount visited once and an even share added into
// each of its weeks, into an array allocated once.
void BM_EvenSharePass(benchmark::State& state) {
    useBill(int(state.range(0)));
    std::vector<double> weeks(105, 0.0);
    for (auto _ : state) {
        std::fill(weeks.begin(), weeks.end(), 0.0);
        for (const TVorb& v : RabItems) {
            if (!IsCountedItem(v)) continue;
            const double share = 100.0 * v.Volume * v.HargaSatuan / TotalRab / v.Durasi;
            for (int32_t j = 1; j <= v.Durasi; ++j) weeks[size_t(v.Mulai + j)] += share;
        }
        benchmark::DoNotOptimize(weeks.data());
    }
}

void BM_WeightsAndCurve(benchmark::State& state) {
    useBill(int(state.range(0)));
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        ComputeBobotItems();
        ComputeKurvaSRencana();
        benchmark::DoNotOptimize(RencanaKumulatif.data());
    }
    state.counters["items"] = double(RabItems.size());
    state.counters["weeks"] = double(JadwalMinggu);
}

#define BG_SCHEDULE_BENCH(fn)                                                                     \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->MinTime(0.2) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_SCHEDULE_BENCH(BM_EvenSharePass);
BG_SCHEDULE_BENCH(BM_WeightsAndCurve);

}  // namespace

int main(int argc, char** argv) {
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nitem weights and planned S-curve against one even-share pass, 104 weeks "
                "(a fresh process per size):\n");
    benchsupport::PrintRatio("weights + curve", "us", {"2,000 items", at("BM_WeightsAndCurve/1"), at("BM_EvenSharePass/1")},
                             {"4,000 items", at("BM_WeightsAndCurve/2"), at("BM_EvenSharePass/2")}, 0,
                             benchsupport::CountBothSizes("BM_WeightsAndCurve"));
    return benchsupport::Verdict();
}
