#pragma once
// What every benchmark program shares.
//
// Each size runs in a fresh process: the program starts itself again for
// every size, so that no size inherits the heap, the page cache of its
// allocations or the text caches the other one left. Inside a child each
// benchmark runs several repetitions and keeps the fastest (the one least
// disturbed by other work on the machine); the parent collects those times
// by name and prints, per piece of work, its time, its limit (the bare cost
// of the same work: write() and the flush to the disk of the same output
// bytes, read() of the same input bytes, one pass over the same entries),
// the ratio, and the growth when the work doubles; a line above its goal is
// marked, and the program exits non-zero (Verdict()).
//
//   BENCHMARK(BM_X)->Arg(1)->Arg(2)->Repetitions(5)
//       ->ComputeStatistics("min", benchsupport::MinOf)->ReportAggregatesOnly(true);
//   int main(int argc, char** argv) {
//       const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
//       if (benchsupport::IsChild()) return 0;
//       benchsupport::PrintRatio("export", "ms", {"1", t.at("BM_X/1"), t.at("BM_Limit/1")},
//                                {"2", t.at("BM_X/2"), t.at("BM_Limit/2")});
//       return benchsupport::Verdict();
//   }
//
// A benchmark that measures by hand (a first load in a fresh process) runs
// RunChild with arguments of its own and reports with Report().
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace benchsupport {

// The physical limit of an export: write() of the same number of bytes from
// a buffer made and touched once, into a file created anew, and the flush of
// those bytes to the disk, as the program flushes every file it saves.
inline void WriteWhole(const char* path, const std::vector<char>& buffer) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    while (fd >= 0 && done < buffer.size()) {
        const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    if (fd >= 0) {
        ::fdatasync(fd);
        ::close(fd);
    }
}

inline double MinOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

using Times = std::map<std::string, double>;

constexpr const char* kChildVariable = "BANGRAVA_BENCH_CHILD";
constexpr const char* kReportMark = "@@ ";

inline bool IsChild() { return std::getenv(kChildVariable) != nullptr; }

// A value for the parent, from a child.
inline void Report(const std::string& name, double value) {
    std::printf("%s%s %.17g\n", kReportMark, name.c_str(), value);
    std::fflush(stdout);
}

// The value of `name` in `t`, 0 when it did not run.
inline double At(const Times& t, const std::string& name) {
    const auto it = t.find(name);
    return it == t.end() ? 0.0 : it->second;
}

class MinTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min" && !r.error_occurred)
                times_[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The fastest repetition of `name` ("BM_X/1"), in the benchmark's unit.
    double time(const std::string& name) const { return At(times_, name); }
    const Times& times() const { return times_; }

private:
    Times times_;
};

// Runs this program again with `args` (quoted for the shell) as a child:
// its output is passed on, and the values it reported are returned (the
// smallest, when one is reported more than once).
inline Times RunChild(const std::vector<std::string>& args) {
    std::string command = std::string(kChildVariable) + "=1 /proc/" + std::to_string(::getpid()) + "/exe";
    for (const std::string& a : args) {
        command += " '";
        for (const char ch : a) command += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        command += "'";
    }
    Times out;
    std::fflush(stdout);
    FILE* child = ::popen(command.c_str(), "r");
    if (!child) return out;
    char line[4096];
    const std::string mark = kReportMark;
    while (std::fgets(line, sizeof line, child)) {
        const std::string s = line;
        const auto at = s.find(mark);  // the console reporter may leave a colour reset before it
        if (at == std::string::npos) {
            std::fputs(line, stdout);
            continue;
        }
        const std::string rest = s.substr(at + mark.size());
        const auto blank = rest.rfind(' ');
        if (blank == std::string::npos) continue;
        const std::string name = rest.substr(0, blank);
        const double v = std::strtod(rest.c_str() + blank + 1, nullptr);
        if (at > 0) std::fputs(s.substr(0, at).c_str(), stdout);
        const auto it = out.find(name);
        out[name] = it == out.end() ? v : std::min(it->second, v);
    }
    ::pclose(child);
    return out;
}

// Each of `runs` (the arguments of a child) `samples` times, each time in a
// process of its own, the runs in turn (a, b, a, b, ...) so that they meet
// the same machine: every value reported, by name.
using Samples = std::map<std::string, std::vector<double>>;
inline Samples RunFreshInTurn(int samples, const std::vector<std::vector<std::string>>& runs) {
    Samples out;
    for (int k = 0; k < samples; ++k)
        for (const std::vector<std::string>& args : runs)
            for (const auto& [name, v] : RunChild(args)) out[name].push_back(v);
    return out;
}
inline double Fastest(const Samples& s, const std::string& name) {
    const auto it = s.find(name);
    return it == s.end() || it->second.empty() ? 0.0 : *std::min_element(it->second.begin(), it->second.end());
}
inline double Median(const Samples& s, const std::string& name) {
    const auto it = s.find(name);
    if (it == s.end() || it->second.empty()) return 0.0;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// read() of a whole file into `buffer` (made and touched beforehand): the
// physical limit of reading it. Returns the bytes read.
inline size_t ReadWhole(const char* path, std::vector<char>& buffer) {
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) return 0;
    size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    return got;
}

// The registered benchmarks, each size (the first argument) in a process of
// its own. In the parent: the fastest times of every child by name. In a
// child: runs what it was asked for, reports it and returns its times.
inline Times RunEachSizeFresh(int argc, char** argv, const std::vector<std::string>& sizes) {
    if (IsChild()) {
        benchmark::Initialize(&argc, argv);
        MinTimeReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        for (const auto& [name, t] : reporter.times()) Report(name, t);
        return reporter.times();
    }
    Times all;
    for (const std::string& size : sizes) {
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
        args.push_back("--benchmark_filter=^[^/]+/" + size + "(/|$)");
        for (const auto& [name, t] : RunChild(args)) all[name] = t;
    }
    return all;
}

// ---- Goals ----------------------------------------------------------------------
// Every line with a goal (the growth when the work doubles at most 2.2, a
// ratio to its limit, a memory ratio) is checked through CheckGoal; a line
// that misses it is marked where it is printed, and main ends with
// `return benchsupport::Verdict();`, which names those lines again and
// makes the program exit non-zero.
constexpr double kGrowthGoal = 2.2;

struct GoalRecord {
    int checked = 0;
    std::vector<std::string> missed;
};
inline GoalRecord& Goals() {
    static GoalRecord record;
    return record;
}

// Notes whether `what` met its goal; a missed goal is marked at once.
inline bool CheckGoal(const std::string& what, bool met, const std::string& detail) {
    ++Goals().checked;
    if (!met) {
        std::printf("  !! ABOVE THE GOAL: %s\n", detail.c_str());
        Goals().missed.push_back(what + ": " + detail);
    }
    return met;
}

inline std::string Format(const char* format, double a, double b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The closing lines and the program's exit code: 0 when every line met its
// goal, 1 otherwise.
inline int Verdict() {
    const GoalRecord& g = Goals();
    if (g.missed.empty()) {
        std::printf("RESULT: all %d checked lines within their goals\n", g.checked);
        return 0;
    }
    std::printf("RESULT: %zu of %d checked lines ABOVE THE GOAL:\n", g.missed.size(), g.checked);
    for (const std::string& m : g.missed) std::printf("  - %s\n", m.c_str());
    std::fflush(stdout);
    return 1;
}

// One piece of work at one size: its time and its limit, in one unit (a
// limit of 0: the work has no physical limit to compare with).
struct Sample {
    std::string size;
    double time = 0;
    double limit = 0;
};

// "what: size a: time, limit, ratio; size b: ...; growth x (limit y)",
// each line checked: the growth against kGrowthGoal and, when `ratioGoal`
// is given, each ratio against it. Returns the growth of the time (0 when a
// size did not run).
inline double PrintRatio(const std::string& what, const char* unit, const Sample& a, const Sample& b,
                         double ratioGoal = 0) {
    std::printf("%s\n", what.c_str());
    for (const Sample* s : {&a, &b}) {
        if (s->time <= 0) {
            std::printf("  %s: did not run\n", s->size.c_str());
            CheckGoal(what + ", " + s->size, false, "did not run");
            continue;
        }
        if (s->limit <= 0) {
            std::printf("  %-14s time %10.3f %s   (no limit)\n", s->size.c_str(), s->time, unit);
            continue;
        }
        const double ratio = s->time / s->limit;
        std::printf("  %-14s time %10.3f %s   limit %10.3f %s   ratio %8.2f\n", s->size.c_str(), s->time, unit,
                    s->limit, unit, ratio);
        if (ratioGoal > 0)
            CheckGoal(what + ", " + s->size, ratio <= ratioGoal, Format("ratio %.2f > %.2f", ratio, ratioGoal));
    }
    if (a.time <= 0 || b.time <= 0) return 0;
    const double growth = b.time / a.time;
    if (a.limit > 0 && b.limit > 0)
        std::printf("  growth when the work doubles: %.2fx (limit %.2fx)   goal <= %.1f\n", growth, b.limit / a.limit,
                    kGrowthGoal);
    else
        std::printf("  growth when the work doubles: %.2fx   goal <= %.1f\n", growth, kGrowthGoal);
    CheckGoal(what, growth <= kGrowthGoal, Format("growth %.2fx > %.1f", growth, kGrowthGoal));
    return growth;
}

}  // namespace benchsupport
