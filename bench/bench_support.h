#pragma once
// What every benchmark program shares: each benchmark runs several
// repetitions and keeps the fastest (the one least disturbed by other work
// on the machine), and the reporter remembers those times by name so that
// main() can print the ratios and the growth when the work doubles.
//   BENCHMARK(BM_X)->Arg(1)->Arg(2)->Repetitions(5)
//       ->ComputeStatistics("min", benchsupport::MinOf)->ReportAggregatesOnly(true);
//   benchsupport::MinTimeReporter reporter;
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   double t1 = reporter.time("BM_X/1");   // 0 when it did not run
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

inline double MinOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

class MinTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min" && !r.error_occurred)
                times_[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The fastest repetition of `name` ("BM_X/1"), in the benchmark's unit.
    double time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace benchsupport
