#pragma once
// How long the program goes without turning its event loop in a run with
// the progress bar (platform/work_progress.h): the run's clock is read at
// its start and at every step, and once more when the work has ended; the
// longest stretch between two readings is what a user waits for "Batal" to
// answer.
//
//   benchsupport::StepStretches s;
//   RunWithWorkProgress(QStringLiteral("..."), nullptr, [] { work(); });
//   s.end();
//   benchsupport::Report("BM_X/2#stretch", s.longest());      // milliseconds
//
// A child reports the stretch of each run under one name; the parent keeps
// the least (RunChild), as it keeps the fastest repetition, and judges it
// with JudgeStretch: under a tenth of a second, on a machine no busier than
// its cores.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "platform/work_progress.h"

namespace benchsupport {

class StepStretches {
public:
    StepStretches() : last_(Clock::now()) {
        SetWorkProgressClock([this] {
            read();
            ++steps_;
            return std::chrono::duration_cast<std::chrono::milliseconds>(last_.time_since_epoch()).count();
        });
    }
    ~StepStretches() { SetWorkProgressClock(nullptr); }
    StepStretches(const StepStretches&) = delete;
    StepStretches& operator=(const StepStretches&) = delete;

    // The work has ended: the stretch after its last step counts too.
    void end() { read(); }
    double longest() const { return longest_; }  // milliseconds
    int steps() const { return steps_; }

private:
    using Clock = std::chrono::steady_clock;
    void read() {
        const Clock::time_point now = Clock::now();
        longest_ = std::max(longest_, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }
    Clock::time_point last_;
    double longest_ = 0;
    int steps_ = 0;
};

// The goal of every command with the bar: the event loop turns at least
// every tenth of a second of work.
constexpr double kStretchGoalMs = 100;

// Prints and judges the longest stretch between steps of `what` (the least
// of its runs, `load` the load average while they ran).
inline void JudgeStretch(const std::string& what, double longestMs, int steps, double load) {
    std::printf("%s\n  longest stretch between steps %.1f ms (%d steps)   goal < %.0f ms", what.c_str(), longestMs, steps,
                kStretchGoalMs);
    if (load >= 0) std::printf("   load %.1f", load);
    std::printf("\n");
    if (longestMs <= 0) {
        NotJudged(what, "did not run");
        return;
    }
    // (on a machine busier than its cores the work waits for one: its stretches grow with the load)
    if (load > double(Cores())) {
        NotJudged(what, Format("load %.1f above the cores", load));
        return;
    }
    CheckGoal(what, longestMs < kStretchGoalMs, Format("longest stretch %.1f ms >= %.0f ms", longestMs, kStretchGoalMs));
}

}  // namespace benchsupport
