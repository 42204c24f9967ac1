// Network speed: the whole computation of the activity network
// (BuildCpmNetwork: events, heads, longest paths both ways, successor lists)
// of 2,000 activities with random predecessor sets, against the least work
// the same input needs: every predecessor list split into its numbers once,
// in place, and each number looked up among the activity numbers.
//
// The argument scales the network (2,000 and 4,000 activities, each naming
// 1 to 4 earlier ones). At the end the program prints
//   network ratio = computation / split-and-look-up pass
//   growth        = computation at 4,000 activities / at 2,000
// each from the fastest of five repetitions, each size in a fresh process.
#include "schedule/network.h"

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kActivitiesPerScale = 2000;

struct Network {
    std::vector<TVorb> items;
    QString akhir;
    size_t links = 0;
};

// Activity i names 1 to 4 activities among the 50 before it (the first ones
// the start); the end activity names every activity nothing else names.
Network makeNetwork(int scale) {
    Network net;
    const int n = kActivitiesPerScale * scale;
    std::mt19937 random(20240501u + unsigned(scale));
    std::vector<char> named(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        TVorb v;
        v.Kind = dkRabItem;
        v.Nomor = i;
        v.NoKegiatan = QString::number(i);
        v.Durasi = 1 + int32_t(random() % 12);
        v.RecNo = i + 1;
        QStringList preds;
        if (i <= 3) {
            preds << QStringLiteral("0");
        } else {
            const int count = 1 + int(random() % 4);
            for (int k = 0; k < count; ++k) {
                const int p = std::max(1, i - 1 - int(random() % 50));
                preds << QString::number(p);
                named[size_t(p)] = 1;
            }
        }
        net.links += size_t(preds.size());
        v.Pendahulu = NormalisePendahulu(preds.join(QLatin1Char('+')));
        net.items.push_back(std::move(v));
    }
    for (int i = 1; i <= n; ++i)
        if (!named[size_t(i)]) net.akhir += QLatin1Char('+') + QString::number(i);
    return net;
}

Network& networkOf(int scale) {
    static std::map<int, Network> made;
    auto it = made.find(scale);
    if (it == made.end()) it = made.emplace(scale, makeNetwork(scale)).first;
    return it->second;
}

std::u16string_view ViewOf(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.constData()), size_t(s.size())};
}

// The floor: each list split once in place (no copies) and each number
// looked up in a table of the activity numbers built once.
void BM_SplitAndLookUp(benchmark::State& state) {
    const Network& net = networkOf(int(state.range(0)));
    std::unordered_map<std::u16string_view, int> numbers;
    for (size_t i = 0; i < net.items.size(); ++i) numbers.emplace(ViewOf(net.items[i].NoKegiatan), int(i));
    for (auto _ : state) {
        int64_t found = 0;
        for (const TVorb& v : net.items) {
            const std::u16string_view list = ViewOf(v.Pendahulu);
            size_t start = 0;
            for (size_t i = 0; i <= list.size(); ++i) {
                if (i < list.size() && list[i] != u'+') continue;
                if (i > start) {
                    const auto it = numbers.find(list.substr(start, i - start));
                    found += it == numbers.end() ? -1 : it->second;
                }
                start = i + 1;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

void BM_ComputeNetwork(benchmark::State& state) {
    const Network& net = networkOf(int(state.range(0)));
    int32_t length = 0;
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        const TCpmNetwork result = BuildCpmNetwork(net.items, net.akhir, 0);
        if (result.problem != TCpmProblem::None) state.SkipWithError("the network did not compute");
        length = result.length;
        benchmark::DoNotOptimize(result.events.data());
    }
    state.counters["activities"] = double(net.items.size());
    state.counters["links"] = double(net.links);
    state.counters["weeks"] = double(length);
}

#define BG_NETWORK_BENCH(fn)                                                                      \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->MinTime(0.2) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_NETWORK_BENCH(BM_SplitAndLookUp);
BG_NETWORK_BENCH(BM_ComputeNetwork);

}  // namespace

int main(int argc, char** argv) {
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nactivity network against splitting and looking up every predecessor once "
                "(a fresh process per size):\n");
    benchsupport::PrintRatio("BuildCpmNetwork", "us", {"2,000 act.", at("BM_ComputeNetwork/1"), at("BM_SplitAndLookUp/1")},
                             {"4,000 act.", at("BM_ComputeNetwork/2"), at("BM_SplitAndLookUp/2")}, 0,
                             benchsupport::CountBothSizes("BM_ComputeNetwork"));
    return benchsupport::Verdict();
}
