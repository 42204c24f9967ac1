#pragma once
// What every benchmark program shares.
//
// Each size runs in a fresh process: the program starts itself again for
// every size, so that no size inherits the heap, the page cache of its
// allocations or the text caches the other one left. Inside a child each
// benchmark runs several repetitions and keeps the fastest (the one least
// disturbed by other work on the machine) and the slowest, in wall time,
// and the least CPU time of the process over a repetition; the parent
// collects them by name, with the machine's load average while each child
// ran, and prints, per piece of work, its time (the fastest repetition),
// its CPU time, the spread of the repetitions (slowest over fastest), the
// load average, its limit (the bare cost of the same work: write() and the
// flush to the disk of the same output bytes, read() of the same input
// bytes, one pass over the same entries), the ratio, and the growth when the
// work doubles.
//
// A verdict never rests on wall time, which moves with the machine's load
// and caches: the growth is judged on the instructions of one iteration
// (callgrind, CountedWork below) where the benchmark counts them and
// valgrind is installed, else on the CPU time of the repeated work; a ratio
// to a limit with a goal is judged on the CPU times of the work and of its
// limit. A growth below 0.5 (less than half the cost for twice the work:
// one of the sizes was no measure of it) or a line that could not be
// measured is printed as not judged. A line above its goal is marked, and
// the program exits 1; with none above but a line not judged it exits 2
// (Verdict()). The closing lines give the range of the load average over
// the run.
//
//   BENCHMARK(BM_X)->Arg(1)->Arg(2)->Repetitions(5)->Apply(benchsupport::FastestAndSlowest);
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
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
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
inline double MaxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
// The fastest and slowest repetition of a benchmark reported, and only
// they; the CPU time is the whole process's (a reading or printing thread
// counts too).
inline void FastestAndSlowest(benchmark::internal::Benchmark* b) {
    b->MeasureProcessCPUTime()->ComputeStatistics("min", MinOf)->ComputeStatistics("max", MaxOf)->ReportAggregatesOnly(true);
}

// Values by name. Beside a time "BM_X/1" (its fastest repetition) a child
// reports "BM_X/1#slowest" and "BM_X/1#cpu" (the least CPU time of a
// repetition), and the parent adds "BM_X/1#load".
using Times = std::map<std::string, double>;
constexpr const char* kSlowest = "#slowest";
constexpr const char* kCpu = "#cpu";
constexpr const char* kLoad = "#load";

// The CPU time this process has used, in seconds, for the work a benchmark
// times by hand.
inline double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The machine's load average over the last minute (-1 when unknown).
inline double LoadAverage() {
    double load[1] = {-1};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}
inline long Cores() { return ::sysconf(_SC_NPROCESSORS_ONLN); }

// The loads met by this process's children, for the closing lines.
inline std::vector<double>& LoadsSeen() {
    static std::vector<double> loads;
    return loads;
}

// One measured value, as the lines print it: the fastest repetition in
// wall time, the slowest one (0 when unknown), the least CPU time of a
// repetition (what the verdicts are judged on when no instructions were
// counted; 0 when unknown) and the load average while it ran (-1 when
// unknown).
struct Measured {
    double value = 0;
    double slowest = 0;
    double cpu = 0;
    double load = -1;
    Measured() = default;
    Measured(double v) : value(v) {}  // NOLINT: a plain time converts
    operator double() const { return value; }
};

constexpr const char* kChildVariable = "BANGRAVA_BENCH_CHILD";
constexpr const char* kReportMark = "@@ ";

inline bool IsChild() { return std::getenv(kChildVariable) != nullptr; }

// A value for the parent, from a child.
inline void Report(const std::string& name, double value) {
    std::printf("%s%s %.17g\n", kReportMark, name.c_str(), value);
    std::fflush(stdout);
}

// The value of `name` in `t`, 0 when it did not run.
inline double Value(const Times& t, const std::string& name) {
    const auto it = t.find(name);
    return it == t.end() ? 0.0 : it->second;
}
// The fastest repetition of `name` with its slowest and the load.
inline Measured At(const Times& t, const std::string& name) {
    Measured m(Value(t, name));
    m.slowest = Value(t, name + kSlowest);
    m.cpu = Value(t, name + kCpu);
    const auto load = t.find(name + kLoad);
    if (load != t.end()) m.load = load->second;
    return m;
}

class MinTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.error_occurred) continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            if (r.aggregate_name == "min") {
                times_[name] = r.GetAdjustedRealTime();
                times_[name + kCpu] = r.GetAdjustedCPUTime();
            }
            if (r.aggregate_name == "max") times_[name + kSlowest] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The fastest repetition of `name` ("BM_X/1"), in the benchmark's unit.
    double time(const std::string& name) const { return Value(times_, name); }
    const Times& times() const { return times_; }

private:
    Times times_;
};

// `args` quoted for the shell, each after a blank.
inline std::string Quoted(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args) {
        out += " '";
        for (const char ch : a) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        out += "'";
    }
    return out;
}

// Runs this program again with `args` (quoted for the shell) as a child:
// its output is passed on, and the values it reported are returned (the
// smallest, when one is reported more than once; the largest of the
// slowest repetitions), each time with the load average while the child ran
// (the larger of the averages at its start and its end) as "<name>#load".
inline Times RunChild(const std::vector<std::string>& args) {
    std::string command = kChildVariable;
    command += "=1 /proc/";
    command += std::to_string(::getpid());
    command += "/exe";
    command += Quoted(args);
    Times out;
    std::fflush(stdout);
    const double loadBefore = LoadAverage();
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
        const bool slowest = name.size() > std::strlen(kSlowest) &&
                             name.compare(name.size() - std::strlen(kSlowest), std::string::npos, kSlowest) == 0;
        out[name] = it == out.end() ? v : slowest ? std::max(it->second, v) : std::min(it->second, v);
    }
    ::pclose(child);
    const double load = std::max(loadBefore, LoadAverage());
    LoadsSeen().push_back(load);
    std::vector<std::string> names;
    for (const auto& entry : out)
        if (entry.first.find('#') == std::string::npos) names.push_back(entry.first);
    for (const std::string& name : names) out[name + kLoad] = load;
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
// The fastest of the processes, with the slowest, the least CPU time (the
// samples of "<name>#cpu") and the highest load met.
inline Measured Fastest(const Samples& s, const std::string& name) {
    const auto it = s.find(name);
    if (it == s.end() || it->second.empty()) return {};
    Measured m(MinOf(it->second));
    m.slowest = MaxOf(it->second);
    const auto cpu = s.find(name + kCpu);
    if (cpu != s.end() && !cpu->second.empty()) m.cpu = MinOf(cpu->second);
    const auto load = s.find(name + kLoad);
    if (load != s.end() && !load->second.empty()) m.load = MaxOf(load->second);
    return m;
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
// With `rounds` above 1, the sizes run in turn that many times (1, 2, 1, 2,
// ...), each time in a fresh process, and each value is the least of them
// (the slowest repetition and the load the largest): a stretch of seconds
// in which the machine runs slower falls on one process of a size, not on
// every measure of it.
inline Times RunEachSizeFresh(int argc, char** argv, const std::vector<std::string>& sizes, int rounds = 1) {
    if (IsChild()) {
        benchmark::Initialize(&argc, argv);
        MinTimeReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        for (const auto& [name, t] : reporter.times()) Report(name, t);
        return reporter.times();
    }
    auto largest = [](const std::string& name) {
        for (const char* mark : {kSlowest, kLoad}) {
            const size_t n = std::strlen(mark);
            if (name.size() > n && name.compare(name.size() - n, std::string::npos, mark) == 0) return true;
        }
        return false;
    };
    Times all;
    for (int round = 0; round < std::max(rounds, 1); ++round)
        for (const std::string& size : sizes) {
            std::vector<std::string> args;
            for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
            args.push_back("--benchmark_filter=^[^/]+/" + size + "(/|$)");
            for (const auto& [name, t] : RunChild(args)) {
                const auto it = all.find(name);
                all[name] = it == all.end() ? t : largest(name) ? std::max(it->second, t) : std::min(it->second, t);
            }
        }
    return all;
}

// ---- Instructions ------------------------------------------------------------------
// Wall time grows faster than the work once the data outgrow the caches, and
// faster still on a busy machine; the instructions of the same work say how
// the work itself grows. A benchmark whose growth is judged on them puts
//   for (auto _ : state) { benchsupport::CountedWork counted; work(); }
// and main asks CountInstructions("BM_X/1") for one iteration's count: the
// program runs again under callgrind, counting only the second iteration of
// the loop (the first may fill caches once), and ends after it. Natively
// CountedWork costs a test of a flag. Work a child does once, by hand, in a
// fresh process (a first load) puts `benchsupport::CountedWork counted(0);`
// around it, and main asks CountInstructionsWith(<the child's arguments>).
constexpr const char* kCountVariable = "BANGRAVA_BENCH_COUNT";

class CountedWork {
public:
    // `which`: the instance counted, from 0 (the default, 1: the second).
    explicit CountedWork(int which = 1) : counted_(Active() && Index()++ == which) {
        if (counted_) CALLGRIND_TOGGLE_COLLECT;
    }
    ~CountedWork() {
        if (!counted_) return;
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT("counted");
        std::fflush(nullptr);
        std::_Exit(0);
    }
    CountedWork(const CountedWork&) = delete;
    CountedWork& operator=(const CountedWork&) = delete;

private:
    static bool Active() {
        static const bool active = std::getenv(kCountVariable) != nullptr;
        return active;
    }
    static int& Index() {
        static int index = 0;
        return index;
    }
    bool counted_;
};

// The instructions of the counted work of this program run again with
// `args` as a child, counted by callgrind; 0 when valgrind is not installed
// or the run failed (the line is then judged on its CPU time).
inline double CountInstructionsWith(const std::vector<std::string>& args) {
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    char dir[] = "/tmp/bg_callgrind_XXXXXX";
    if (n <= 0 || !::mkdtemp(dir)) return 0;
    exe[n] = 0;
    const std::string file = std::string(dir) + "/out";
    // (appended piece by piece: g++ 12 warns wrongly of a chain of + on strings)
    std::string command = kChildVariable;
    command += "=1 ";
    command += kCountVariable;
    command += "=1 valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=";
    command += file;
    command += " '";
    command += exe;
    command += "'";
    command += Quoted(args);
    command += " >/dev/null 2>&1";
    std::fflush(stdout);
    double total = 0;
    if (std::system(command.c_str()) == 0) {
        if (FILE* f = std::fopen((file + ".1").c_str(), "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, f))
                if (std::strncmp(line, "totals:", 7) == 0) total = std::strtod(line + 7, nullptr);
            std::fclose(f);
        }
    }
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    return total;
}
// The instructions of one iteration of the benchmark `name` ("BM_X/1").
inline double CountInstructions(const std::string& name) {
    return CountInstructionsWith({"--benchmark_filter=^" + name + "(/|$)"});
}
// The instructions a piece of work executes at the two sizes (0: not
// counted), for the lines whose growth is judged on them.
struct Instructions {
    double a = 0;
    double b = 0;
};
// Both sizes of `name`: "BM_X/1" and "BM_X/2", or the sizes given.
inline Instructions CountBothSizes(const std::string& name, const std::string& a = "1", const std::string& b = "2") {
    return {CountInstructions(name + "/" + a), CountInstructions(name + "/" + b)};
}

// ---- Goals ----------------------------------------------------------------------
// Every line with a goal (the growth when the work doubles at most 2.2, a
// ratio to its limit, a memory ratio) is checked through CheckGoal, or
// noted through NotJudged where it could not be measured; a line that
// misses its goal is marked where it is printed, and main ends with
// `return benchsupport::Verdict();`, which names those lines again and
// sets the program's exit code.
constexpr double kGrowthGoal = 2.2;
// Below this a growth is no measure of the work (twice the work in less
// than half the cost): one of the sizes was disturbed or cut short.
constexpr double kLeastGrowth = 0.5;

struct GoalRecord {
    int checked = 0;
    std::vector<std::string> missed;
    std::vector<std::string> notJudged;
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

// Notes that `what` could not be judged, and why; printed at once.
inline void NotJudged(const std::string& what, const std::string& why) {
    std::printf("  -- not judged: %s\n", why.c_str());
    Goals().notJudged.push_back(what + ": " + why);
}

inline std::string Format(const char* format, double a, double b = 0, double c = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The closing lines and the program's exit code: 0 when every line was
// judged and met its goal, 1 when a line is above its goal, 2 when none is
// but a line could not be judged.
inline int Verdict() {
    const GoalRecord& g = Goals();
    if (!LoadsSeen().empty())
        std::printf("machine: %ld cores, load average %.1f to %.1f while the sizes ran\n", Cores(),
                    MinOf(LoadsSeen()), MaxOf(LoadsSeen()));
    int code = 0;
    if (!g.missed.empty()) {
        std::printf("RESULT: %zu of %d judged lines ABOVE THE GOAL:\n", g.missed.size(), g.checked);
        for (const std::string& m : g.missed) std::printf("  - %s\n", m.c_str());
        code = 1;
    } else if (g.notJudged.empty()) {
        std::printf("RESULT: all %d judged lines within their goals\n", g.checked);
    } else {
        std::printf("RESULT: the %d judged lines within their goals\n", g.checked);
        code = 2;
    }
    if (!g.notJudged.empty()) {
        std::printf("NOT JUDGED: %zu lines:\n", g.notJudged.size());
        for (const std::string& m : g.notJudged) std::printf("  - %s\n", m.c_str());
    }
    std::fflush(stdout);
    return code;
}

// One piece of work at one size: its time and its limit, in one unit (a
// limit of 0: the work has no physical limit to compare with).
struct Sample {
    std::string size;
    Measured time{};
    Measured limit{};
};

// "spread +12%  load 1.3": how far the slowest repetition lies above the
// fastest, and the load average while they ran.
inline std::string SpreadAndLoad(const Measured& m) {
    std::string out;
    if (m.slowest > 0 && m.value > 0) out += Format("   spread %+4.0f%%", 100.0 * (m.slowest / m.value - 1.0));
    if (m.load >= 0) out += Format("   load %.1f", m.load);
    return out;
}

// Judges the growth of `what` measured in `basis` ("instructions", "CPU
// time"): not judged below kLeastGrowth, else against kGrowthGoal.
inline void JudgeGrowth(const std::string& what, double growth, const char* basis) {
    if (!(growth >= kLeastGrowth)) {
        NotJudged(what, Format("growth %.2fx in ", growth) + basis + Format(" is below %.1f: no measure of the work",
                                                                            kLeastGrowth));
        return;
    }
    if (CheckGoal(what, growth <= kGrowthGoal,
                  Format("growth %.2fx in ", growth) + basis + Format(" > %.1f", kGrowthGoal)))
        std::printf("  judged on %s: %.2fx, within the goal\n", basis, growth);
}

// "what: size a: time, CPU time, limit, ratio; size b: ...; growth", each
// line checked: the growth against kGrowthGoal on `instructions` when both
// sizes were counted, else on the CPU times; when `ratioGoal` is given,
// each ratio of the CPU time to the limit's CPU time against it. The wall
// times, their ratios and their growth are printed beside, never judged.
// Returns the growth of the wall time (0 when a size did not run).
inline double PrintRatio(const std::string& what, const char* unit, const Sample& a, const Sample& b,
                         double ratioGoal = 0, Instructions instructions = {}) {
    std::printf("%s\n", what.c_str());
    for (const Sample* s : {&a, &b}) {
        if (s->time <= 0) {
            std::printf("  %s: did not run\n", s->size.c_str());
            NotJudged(what + ", " + s->size, "did not run");
            continue;
        }
        std::printf("  %-14s time %10.3f %s   CPU %10.3f %s", s->size.c_str(), s->time.value, unit, s->time.cpu, unit);
        if (s->limit <= 0) {
            std::printf("   (no limit)%s\n", SpreadAndLoad(s->time).c_str());
            continue;
        }
        std::printf("   limit %10.3f %s (CPU %.3f)   ratio %8.2f (CPU %.2f)%s\n", s->limit.value, unit, s->limit.cpu,
                    s->time / s->limit, s->limit.cpu > 0 ? s->time.cpu / s->limit.cpu : 0.0,
                    SpreadAndLoad(s->time).c_str());
        if (ratioGoal <= 0) continue;
        if (s->time.cpu > 0 && s->limit.cpu > 0) {
            const double ratio = s->time.cpu / s->limit.cpu;
            CheckGoal(what + ", " + s->size, ratio <= ratioGoal, Format("CPU time ratio %.2f > %.2f", ratio, ratioGoal));
        } else {
            NotJudged(what + ", " + s->size, "no CPU time of the work and of its limit for the ratio");
        }
    }
    if (a.time <= 0 || b.time <= 0) return 0;
    const double growth = b.time / a.time;
    std::printf("  growth when the work doubles: %.2fx wall time", growth);
    if (a.limit > 0 && b.limit > 0) std::printf(" (limit %.2fx)", b.limit / a.limit);
    if (a.time.cpu > 0 && b.time.cpu > 0) std::printf(", %.2fx CPU time", b.time.cpu / a.time.cpu);
    if (instructions.a > 0 && instructions.b > 0)
        std::printf(", instructions %.4g / %.4g M, %.2fx", instructions.a / 1e6, instructions.b / 1e6,
                    instructions.b / instructions.a);
    std::printf("   goal <= %.1f\n", kGrowthGoal);
    if (instructions.a > 0 && instructions.b > 0)
        JudgeGrowth(what, instructions.b / instructions.a, "instructions");
    else if (a.time.cpu > 0 && b.time.cpu > 0)
        JudgeGrowth(what, b.time.cpu / a.time.cpu, "CPU time");
    else
        NotJudged(what, "neither instructions nor CPU times of both sizes");
    return growth;
}

}  // namespace benchsupport
