// The longest stretch of work without a step of the progress bar, per long
// command of the assembled program, on the bill of 2,000 items over 364
// days of tests/app/large_bill.h (one realised entry a week): every print,
// export and report that can run over half a second, started from its menu
// as the user starts it, into files of a temporary folder.
//
// The bar's clock is replaced by one that reads the steady clock and keeps,
// per command, the longest time between two readings (the run's start, its
// steps, the end of the command): while that stretch stays under a tenth of
// a second the bar shows within half a second of the start and "Batal" and
// Esc are answered within a tenth of a second. Each command is one
// benchmark of one iteration, repeated; its counters are the longest
// stretch (`longest_ms`, the fastest repetition's), the time to the first
// step (`first_ms`) and the steps. At the end the program prints a line per
// command with the load average while it ran; a stretch of 100 ms or more
// is marked, and judged (exit 1) only on a quiet machine (load average
// under 2), as wall time is no measure on a busy one.
//
//   bench_long_commands [--benchmark_filter=RAB]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_options_window.h"
#include "documents/recap/recap_window.h"
#include "estimate/main_window.h"
#include "platform/application.h"
#include "platform/qt_print_canvas.h"
#include "platform/work_progress.h"
#include "progress/date_field.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "tests/app/large_bill.h"
#include "tests/app/show_program_windows.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double MsBetween(SteadyClock::time_point a, SteadyClock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The longest stretch between two readings of the bar's clock.
struct StretchMeter {
    SteadyClock::time_point start = SteadyClock::now(), last = start;
    double longest = 0, first = -1;
    long long steps = 0;
    StretchMeter() {
        SetWorkProgressClock([this] {
            const auto now = SteadyClock::now();
            longest = std::max(longest, MsBetween(last, now));
            if (first < 0) first = MsBetween(start, now);
            last = now;
            ++steps;
            return (long long)std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        });
    }
    void end() {
        longest = std::max(longest, MsBetween(last, SteadyClock::now()));
        SetWorkProgressClock(nullptr);
    }
};

struct Command {
    std::string name;
    std::function<void()> start;
    bool print;
};

ScriptedDialogs* g_dialogs = nullptr;
QTemporaryDir* g_dir = nullptr;

struct Result {
    double longest = 1e9, first = 0, load = 0;
    long long steps = 0;
};
std::map<std::string, Result> g_results;

double Load() {
    double l[1] = {0};
    return getloadavg(l, 1) == 1 ? l[0] : -1;
}

void RunCommand(benchmark::State& state, const Command& c) {
    Result& r = g_results[c.name];
    for (auto _ : state) {
        g_dialogs->messages.clear();
        g_dialogs->files.clear();
        const QString path = g_dir->filePath(QString::fromStdString(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        if (c.print)
            g_dialogs->printer = [path] { return QtPrintCanvas::pdfFile(path + QStringLiteral(".pdf"), 300, QPageSize::A4); };
        else
            g_dialogs->files.push_back(path);
        StretchMeter meter;
        c.start();
        meter.end();
        if (meter.longest < r.longest) {
            r.longest = meter.longest;
            r.first = meter.first;
            r.steps = meter.steps;
        }
        r.load = std::max(r.load, Load());
        state.PauseTiming();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Form1 && w != Form24 && w->isVisible()) w->hide();
        Form1->setEnabled(true);
        Printer.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_ms"] = r.longest;
    state.counters["first_ms"] = r.first;
    state.counters["steps"] = double(r.steps);
}

void StartLargeProject() {
    g_dir = new QTemporaryDir;
    QDir::setCurrent(g_dir->path());
    g_dialogs = new ScriptedDialogs;
    if (!largebillfx::Write(QStringLiteral("bangrava.vdb"), largebillfx::Database()) ||
        !largebillfx::Write(QStringLiteral("tanpajudul.kprj"), largebillfx::Document()))
        std::abort();
    ShowProgramWindows();
    Form1->Button1Click();  // "Segarkan RAB"
    // The progress window with its main data.
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    Form27->Edit5->setText(QStringLiteral("Andi"));
    Form27->Edit7->setText(QStringLiteral("19700101"));
    Form27->Edit8->setText(QStringLiteral("Joko"));
    Form27->Edit4->setText(QStringLiteral("Budi"));
    Form27->Edit6->setText(QStringLiteral("19710101"));
    Form27->Edit10->setText(QStringLiteral("Dinas PU"));
    Form27->DateEdit2->setDate(largebillfx::StartDate());
    Form27->Edit9->setText(QString::number(largebillfx::kDays));
    Form27->Button6->click();
    Form27->hide();
    QCoreApplication::processEvents();
}

std::vector<Command> Commands() {
    const auto trigger = [](QAction* a) { return [a] { a->trigger(); }; };
    const auto rab = [](QAction* a) {
        return [a] {
            a->trigger();
            Form6->Button1->click();
        };
    };
    const auto form5 = [](QAction* a, bool print) {
        return [a, print] {
            a->trigger();
            (print ? Form5->Button1 : Form5->Button2)->click();
        };
    };
    return {
        {"Segarkan RAB", [] { Form1->Button1Click(); }, false},
        {"RAB model 1", rab(Form1->mnRAB), true},
        {"RAB model 2", rab(Form1->MNCrab2), true},
        {"Lelang Biasa model 1", trigger(Form1->mnLelangB), true},
        {"Lelang Biasa model 2", trigger(Form1->mnlelangB2), true},
        {"Lelang Rekapitulasi model 1", trigger(Form1->mnLelangR), true},
        {"Lelang Rekapitulasi model 2", trigger(Form1->mnlelangR2), true},
        {"Penjadwalan Proyek", trigger(Form1->mnTimesch), true},
        {"Rekap Material", form5(Form1->mnRekapM, true), true},
        {"Borongan Tenaga Kerja", form5(Form1->MenuItem6, true), true},
        {"Borongan Material", form5(Form1->MenuItem7, true), true},
        {"Borongan Alat", form5(Form1->MenuItem5, true), true},
        {"RAB model 1 ke xls", trigger(Form1->mnRABE), false},
        {"RAB model 2 ke xls", trigger(Form1->MnRabXl2), false},
        {"Lelang Rekapitulasi ke xls", trigger(Form1->mnLelangRE), false},
        {"Penjadwalan Proyek ke xls", trigger(Form1->mnJadwalE), false},
        {"Penjadwalan Proyek ke pdf", trigger(Form1->mnpdf), false},
        {"Borongan Material ke xls", form5(Form1->MenuItem7, false), false},
        {"Laporan Harian", trigger(Form24->MnCHarian), true},
        {"Laporan Mingguan", trigger(Form24->MnCMgg), true},
        {"Kurva S", trigger(Form24->MenuItem10), true},
        {"Laporan Harian ke xls", trigger(Form24->MnXlHarian), false},
        {"Laporan Mingguan ke xls", trigger(Form24->MnXlMgg), false},
        {"Kurva S ke xls", trigger(Form24->MenuItem11), false},
        {"Kurva S ke pdf", trigger(Form24->MenuItem4), false},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KeepFreedMemoryForReuse();  // the heap as the program has it
    StartLargeProject();
    const std::vector<Command> commands = Commands();
    for (const Command& c : commands)
        benchmark::RegisterBenchmark(c.name.c_str(), [c](benchmark::State& s) { RunCommand(s, c); })
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nlongest stretch without a step of the bar (fastest of the repetitions; goal < 100 ms):\n");
    bool above = false;
    double loadMax = 0;
    for (const Command& c : commands) {
        const auto r = g_results.find(c.name);
        if (r == g_results.end()) continue;
        const bool over = r->second.longest >= 100;
        above = above || over;
        loadMax = std::max(loadMax, r->second.load);
        std::printf("  %-30s %8.1f ms  first step %7.1f ms  %9lld steps  load %5.1f%s\n", c.name.c_str(),
                    r->second.longest, r->second.first, r->second.steps, r->second.load, over ? "  ABOVE GOAL" : "");
    }
    if (loadMax >= 2) {
        std::printf("not judged: load average up to %.1f (judged under 2)\n", loadMax);
        return above ? 2 : 0;
    }
    return above ? 1 : 0;
}
