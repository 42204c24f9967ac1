// The main window with a large bill: "Segarkan RAB" (reload the document,
// refill both bill tables, show the total) and ten resizes of the window
// through common screen sizes, with the bench document of 2,000 and 4,000
// items (bench/bench_dataset.h), each size in a fresh process, the window
// shown on the offscreen platform and every event handled as a user's
// session would.
//
// No physical limit fits a window's work: the lines give the time per item
// and the growth when the bill doubles, which must stay at or below 2.2
// (the rows double; nothing may grow faster than they do). Wall time on a
// busy machine grows with the load more than with the rows: with valgrind
// installed, the growth is judged on the instructions callgrind counts in
// one refresh and in ten resizes at both sizes (benchsupport::CountedWork),
// else on their CPU time.
//
//   bench_bill_window --sekali 1|2   one refresh and ten resizes of the
//                                    2,000- or 4,000-item bill, once, in
//                                    RefreshAndTenResizes (for callgrind:
//                                    --toggle-collect='*RefreshAndTenResizes*')
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "platform/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QSize>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include "bench/bench_dataset.h"
#include "bench/bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Ten common window sizes: the table fonts take three sizes among them.
const QSize kSizes[10] = {{800, 600},  {1024, 768}, {1280, 720}, {1280, 800}, {1280, 1024},
                          {1366, 768}, {1440, 900}, {1600, 900}, {1920, 1080}, {1024, 600}};

// The main window over the bench files of `scale`, shown and refreshed once.
// The window's first show looks for the database in the working folder and
// finds none (without asking for one); the bench files are opened after it.
TForm1* BillWindow(int scale) {
    static TForm1* form = nullptr; // lives until the process ends, after the application
    if (form) return form;
    const BenchDataset& ds = BenchDatasetFiles(scale);
    QDir::setCurrent(BenchTempDir().path());
    StartupHooks().ShowFindDatabaseWindow = {};
    StartupHooks().ShowHistoryWindow = {};
    form = new TForm1;
    form->show();
    QCoreApplication::processEvents();
    form->setWindowState(Qt::WindowNoState);
    form->setEnabled(true);
    DbFileName = ds.dbPath;
    OpenDbFile();
    if (ResultFlag != 1) std::abort();
    LoadDatabase();
    OpenDocFile(ds.docPath, false);
    form->resize(kSizes[9]);
    QCoreApplication::processEvents();
    form->Text8->setText(QStringLiteral("5"));
    form->Button1Click();
    QCoreApplication::processEvents();
    if (form->StringGrid4->rowCount() != 2000 * scale || form->size() != kSizes[9]) std::abort();
    return form;
}

void Refresh(TForm1* form) {
    form->Button1Click();
    QCoreApplication::processEvents();
}

void TenResizes(TForm1* form) {
    for (const QSize& s : kSizes) {
        form->resize(s);
        QCoreApplication::processEvents();
    }
}

[[gnu::noinline]] void RefreshAndTenResizes(TForm1* form) {
    Refresh(form);
    TenResizes(form);
}

void BM_Refresh(benchmark::State& state) {
    TForm1* form = BillWindow(int(state.range(0)));
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        Refresh(form);
    }
}

void BM_TenResizes(benchmark::State& state) {
    TForm1* form = BillWindow(int(state.range(0)));
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        TenResizes(form);
    }
}

#define BG_WINDOW_BENCH(fn)                                                                    \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_WINDOW_BENCH(BM_Refresh);
BG_WINDOW_BENCH(BM_TenResizes);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BangravaApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--sekali") {
        // the benchmark's two sizes: 2,000 and 4,000 items
        const std::string size = argv[2];
        if (size != "1" && size != "2") {
            std::fprintf(stderr, "usage: %s --sekali 1|2 (2,000 or 4,000 items)\n", argv[0]);
            return 2;
        }
        RefreshAndTenResizes(BillWindow(std::stoi(size)));
        return 0;
    }
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nthe main window with a large bill (a fresh process per size; no physical limit: the "
                "time per item and the growth):\n");
    for (const char* what : {"Refresh", "TenResizes"}) {
        const std::string b = std::string("BM_") + what;
        const bool refresh = b == "BM_Refresh";
        benchsupport::PrintRatio(refresh ? "\"Segarkan RAB\"" : "ten resizes of the window", "ms",
                                 {"2,000 items", at(b + "/1")}, {"4,000 items", at(b + "/2")}, 0,
                                 benchsupport::CountBothSizes(b));
        std::printf("  per item: %.2f / %.2f us\n", at(b + "/1") * 1e3 / 2000, at(b + "/2") * 1e3 / 4000);
    }
    return benchsupport::Verdict();
}
