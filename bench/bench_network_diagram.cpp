// Speed of the node-and-arrow diagram for networks of 500, 1,000 and 2,000
// activities of the shapes a bill takes: random (each activity after 1 to 3
// of the 20 before it, durations 0 to 8 weeks), the same with two-digit
// weeks, thirteen strands of three-digit weeks, all parallel (every activity
// from the start to the end: one pair of events, every arrow beside the
// others), a bill whose durations are not typed yet (a chain after one week
// of durations 0: every event at one time), a star (preparation first, then
// everything after it), a fan-in (every item into one), a comb between four
// events, a web of layers of 20, one event feeding many events (half the
// bill after the first item, each then followed by one of the other half),
// many events into one (half the bill from the start, each followed by one
// of the other half, all of which the last item follows), and a web of
// one-week activities with long ones among them (one of 999 weeks; five of
// 100 weeks).
//
//   BM_Layout   the printed layout on A4 (size chosen, nodes placed, arrows
//               routed, labels placed, pages cut), measured with a 300-dpi
//               font as the printer's
//   BM_Print    that layout and every page drawn through Qt's PDF printer
//               into a file, as the print command does
//   BM_Screen   the window's layout (pixels)
//   BM_Picture  "Buat file jpg" on the window's drawing of 2,000 activities
//               (the random web and the comb), inside the progress bar as
//               the command runs it: its time and the longest stretch
//               between two steps of the run (bench/bench_steps.h), to stay
//               under a tenth of a second
//
// The argument is the scale (1, 2, 4 = 500, 1,000, 2,000 activities); each
// size runs in a fresh process, three times in turn (500, 1,000, 2,000, 500,
// ...), and the least of the three is taken. The program prints each time
// and the growth when the work doubles (goal <= 2.2).
//
// Beside the wall time, the instructions of one iteration at each size
// (counted under callgrind, where valgrind is installed): the growth is
// judged on them, as wall time grows faster once the data outgrow the
// caches and on a busy machine. And the CPU time of the work (the least of
// its iterations, as many at every size; the process's own CPU clock): its
// growth is judged too, and at 2,000 activities it is to stay within a second.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/bench_steps.h"
#include "bench/bench_support.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/painter_canvas.h"
#include "platform/qt_print_canvas.h"
#include "platform/work_progress.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "schedule/network_jpeg.h"
#include "tests/schedule/network_shapes.h"

namespace {

constexpr int kActivitiesPerScale = 500;


using network_shapes::Made;

enum Shape {
    Random = 0,
    Parallel,
    EqualTimes,
    TwoDigitWeeks,
    ThreeDigitStrands,
    Star,
    FanIn,
    FourEventComb,
    Layers,
    OneIntoMany,
    ManyIntoOne,
    LongAmongShort1x999,
    LongAmongShort5x100
};
const char* const kShapeNames[] = {"Random",     "Parallel",    "EqualTimes",          "TwoDigitWeeks",      "ThreeDigitStrands",
                                   "Star",       "FanIn",       "FourEventComb",       "Layers",             "OneIntoMany",
                                   "ManyIntoOne", "LongAmongShort1x999", "LongAmongShort5x100"};

// One event feeding many: the first item, half the bill after it (each to
// an event of its own), each of those followed by one item of the other half.
void OneIntoManyBill(int n, std::vector<TVorb>& items, QString& akhir) {
    const int h = n / 2;
    for (int i = 1; i <= n; ++i)
        items.push_back(Act(
            i, i == 1 ? QStringLiteral("+0") : i <= h ? QStringLiteral("+1") : QStringLiteral("+%1").arg(i - h + 1), 1 + i % 4));
    for (int i = h + 1; i <= n; ++i) akhir += QStringLiteral("+%1").arg(i);
}

// Many events into one: half the bill from the start, each followed by one
// item of the other half (each from an event of its own), all of which the
// last item follows.
void ManyIntoOneBill(int n, std::vector<TVorb>& items, QString& akhir) {
    const int h = (n - 1) / 2;
    QString all;
    for (int i = 1; i <= h; ++i) items.push_back(Act(i, QStringLiteral("+0"), 1 + i % 4));
    for (int i = h + 1; i <= 2 * h; ++i) {
        items.push_back(Act(i, QStringLiteral("+%1").arg(i - h), 2 + i % 3));
        all += QStringLiteral("+%1").arg(i);
    }
    items.push_back(Act(2 * h + 1, all, 2));
    akhir = QStringLiteral("+%1").arg(2 * h + 1);
}

// The bill of a shape the diagram test does not name, made here.
network_shapes::Make BenchOnlyShape(Shape shape) {
    switch (shape) {
        case OneIntoMany: return OneIntoManyBill;
        case ManyIntoOne: return ManyIntoOneBill;
        case LongAmongShort1x999:
            return [](int n, auto& items, auto& akhir) { network_shapes::LongAmongShort(n, items, akhir, 1, 999); };
        case LongAmongShort5x100:
            return [](int n, auto& items, auto& akhir) { network_shapes::LongAmongShort(n, items, akhir, 5, 100); };
        default: return {};
    }
}

const Made& NetOf(Shape shape, int scale) {
    static std::map<std::pair<int, int>, Made> made;
    const auto key = std::make_pair(int(shape), scale);
    auto it = made.find(key);
    if (it == made.end()) {
        const network_shapes::Shape* named = network_shapes::ShapeNamed(kShapeNames[shape]);
        const network_shapes::Shape own{kShapeNames[shape], kShapeNames[shape], BenchOnlyShape(shape)};
        it = made.emplace(key, network_shapes::MakeNetwork(named ? *named : own, kActivitiesPerScale * scale)).first;
    }
    return it->second;
}

// The process's own CPU time, in milliseconds.
double CpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Every size runs as many iterations, in as many processes: a least taken
// of more samples at the smaller sizes would make the growth look larger
// than it is.
constexpr int kIterations = 5;  // in each of the three repetitions of a process
constexpr int kRounds = 3;      // processes of each size

// The least CPU time of one iteration of a benchmark, reported to the parent
// as "<name>#cpu" when the benchmark ends.
class CpuOfIteration {
public:
    CpuOfIteration(const char* work, Shape shape, const benchmark::State& state)
        : name_(std::string(work) + "_" + kShapeNames[shape] + "/" + std::to_string(state.range(0))) {}
    ~CpuOfIteration() {
        if (least_ < 1e300) benchsupport::Report(name_ + "#cpu", least_);
    }
    void start() { started_ = CpuMs(); }
    void stop() { least_ = std::min(least_, CpuMs() - started_); }

private:
    std::string name_;
    double started_ = 0, least_ = 1e301;
};

// Texts measured as the printer measures them: a 300-dpi painter.
struct Measurer {
    QImage scratch{1, 1, QImage::Format_RGB32};
    QPainter painter{&scratch};
    PainterCanvas canvas;
    explicit Measurer(int dpi) : canvas(painter, dpi, 1, 1) { canvas.setFontSize(11); }
};

void BM_Layout(benchmark::State& state, Shape shape) {
    const Made& n = NetOf(shape, int(state.range(0)));
    size_t pages = 0;
    CpuOfIteration cpu("BM_Layout", shape, state);
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        Measurer m(300);  // (a fresh canvas each time, its fonts not yet made, as the print command's)
        cpu.start();
        std::vector<TVorb> events = n.net.events;
        const TPrintedDiagram p =
            LayOutPrintedDiagram({n.net.kegiatan, n.net.heads, n.net.rows, n.net.length, DiagramCanvasMeasure(m.canvas)}, events,
                                 PrintedDiagramMetrics(n.items, 1.0f), QSize(2480, 3508));
        pages = p.pages.size();
        benchmark::DoNotOptimize(p.drawing.arrows.data());
        cpu.stop();
    }
    state.counters["pages"] = double(pages);
}

void BM_Print(benchmark::State& state, Shape shape) {
    const Made& n = NetOf(shape, int(state.range(0)));
    CpuOfIteration cpu("BM_Print", shape, state);
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        cpu.start();
        // (a folder of each iteration's own, removed before the counted one ends the process)
        QTemporaryDir dir;
        auto c = QtPrintCanvas::pdfFile(dir.filePath(QStringLiteral("jaringan.pdf")), 300, QPageSize::A4);
        c->beginDoc(QStringLiteral("jaringan"));
        c->setFontSize(11);
        c->setBrushClear();
        std::vector<TVorb> events = n.net.events;
        const float scale = float(c->horizontalResolution() / 300.0);
        const TPrintedDiagram p =
            LayOutPrintedDiagram({n.net.kegiatan, n.net.heads, n.net.rows, n.net.length, DiagramCanvasMeasure(*c)}, events,
                                 PrintedDiagramMetrics(n.items, scale), QSize(c->pageWidth(), c->pageHeight()));
        DrawPrintedDiagram(*c, p);
        c->endDoc();
        cpu.stop();
    }
}

void BM_Screen(benchmark::State& state, Shape shape) {
    const Made& n = NetOf(shape, int(state.range(0)));
    const TDiagramMetrics metrics = ScreenDiagramMetrics(n.items);
    CpuOfIteration cpu("BM_Screen", shape, state);
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        Measurer m(96);  // (a fresh canvas each time, as the window's)
        cpu.start();
        std::vector<TVorb> events = n.net.events;
        TNetworkDrawing d = PlaceAndLayOutNetwork(
            {n.net.kegiatan, n.net.heads, std::max(n.net.rows, 1), n.net.length, DiagramCanvasMeasure(m.canvas)}, events, metrics);
        MoveDiagramToTopLeft(d, events);
        benchmark::DoNotOptimize(d.arrows.data());
        cpu.stop();
    }
}

// The window's drawing laid out once (BM_Screen's work); each iteration
// saves its two pictures as "Buat file jpg" does.
void BM_Picture(benchmark::State& state, Shape shape) {
    const Made& n = NetOf(shape, int(state.range(0)));
    Measurer m(96);
    TShownNetwork shown;
    shown.events = n.net.events;
    TNetworkDrawing d = PlaceAndLayOutNetwork(
        {n.net.kegiatan, n.net.heads, std::max(n.net.rows, 1), n.net.length, DiagramCanvasMeasure(m.canvas)},
        shown.events, ScreenDiagramMetrics(n.items));
    shown.moved = !MoveDiagramToTopLeft(d, shown.events).isNull();
    shown.drawing = &d;
    shown.activities = n.net.kegiatan;
    shown.rows = std::max(n.net.rows, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jaringan.jpg"));
    const std::string name = std::string("BM_Picture_") + kShapeNames[shape] + "/" + std::to_string(state.range(0));
    TNetworkJpegSizes sizes;
    for (auto _ : state) {
        benchsupport::StepStretches stretches;
        RunWithWorkProgress(QStringLiteral("Menyimpan gambar jalur kritis ..."), nullptr,
                            [&] { sizes = WriteNetworkJpegs(path, NetworkLegendName(path), shown); });
        stretches.end();
        benchsupport::Report(name + "#stretch", stretches.longest());
        benchsupport::Report(name + "#steps", stretches.steps());
    }
    // (the pixels drawn and encoded, in millions)
    state.counters["Mpx"] = (double(sizes.diagram.width()) * sizes.diagram.height() +
                             double(sizes.legend.width()) * sizes.legend.height()) / 1e6;
}
void BM_Picture_Random(benchmark::State& state) { BM_Picture(state, Random); }
void BM_Picture_FourEventComb(benchmark::State& state) { BM_Picture(state, FourEventComb); }
BENCHMARK(BM_Picture_Random)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(2)->Iterations(1)
    ->Apply(benchsupport::FastestAndSlowest);
BENCHMARK(BM_Picture_FourEventComb)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(2)->Iterations(1)
    ->Apply(benchsupport::FastestAndSlowest);

// One function per piece of work and shape, so that each is named
// "BM_<work>_<shape>/<scale>" as the fresh processes pick them by scale.
#define BG_DIAGRAM_BENCH(fn, shape)                                                                 \
    void fn##_##shape(benchmark::State& state) { fn(state, shape); }                                \
    BENCHMARK(fn##_##shape)                                                                         \
        ->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(kIterations) \
        ->Apply(benchsupport::FastestAndSlowest)
#define BG_DIAGRAM_BENCH_SHAPES(fn)                                                                   \
    BG_DIAGRAM_BENCH(fn, Random);                                                                     \
    BG_DIAGRAM_BENCH(fn, Parallel);                                                                   \
    BG_DIAGRAM_BENCH(fn, EqualTimes);                                                                 \
    BG_DIAGRAM_BENCH(fn, TwoDigitWeeks);                                                              \
    BG_DIAGRAM_BENCH(fn, ThreeDigitStrands);                                                          \
    BG_DIAGRAM_BENCH(fn, Star);                                                                       \
    BG_DIAGRAM_BENCH(fn, FanIn);                                                                      \
    BG_DIAGRAM_BENCH(fn, FourEventComb);                                                              \
    BG_DIAGRAM_BENCH(fn, Layers);                                                                     \
    BG_DIAGRAM_BENCH(fn, OneIntoMany);                                                                \
    BG_DIAGRAM_BENCH(fn, ManyIntoOne);                                                                \
    BG_DIAGRAM_BENCH(fn, LongAmongShort1x999);                                                        \
    BG_DIAGRAM_BENCH(fn, LongAmongShort5x100)
BG_DIAGRAM_BENCH_SHAPES(BM_Layout);
BG_DIAGRAM_BENCH_SHAPES(BM_Print);
BG_DIAGRAM_BENCH_SHAPES(BM_Screen);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // fonts and Qt's PDF printer
    KeepFreedMemoryForReuse();  // the heap as the program has it
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2", "4"}, kRounds);
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nnode-and-arrow diagram, 500 / 1,000 / 2,000 activities (each size in %d fresh processes, in turn):\n", kRounds);
    for (const char* bm : {"BM_Layout", "BM_Print", "BM_Screen"})
        for (const char* shape : kShapeNames) {
            const std::string base = std::string(bm) + "_" + shape + "/";
            const std::string what = std::string(bm) + " " + shape;
            // (each size counted once: the middle one serves both lines)
            const double i1 = benchsupport::CountInstructions(base + "1"), i2 = benchsupport::CountInstructions(base + "2"),
                         i4 = benchsupport::CountInstructions(base + "4");
            benchsupport::PrintRatio(what + ", 500 -> 1,000", "ms", {"500 act.", at(base + "1"), 0},
                                     {"1,000 act.", at(base + "2"), 0}, 0, {i1, i2});
            benchsupport::PrintRatio(what + ", 1,000 -> 2,000", "ms", {"1,000 act.", at(base + "2"), 0},
                                     {"2,000 act.", at(base + "4"), 0}, 0, {i2, i4});
            // The CPU time of the work, the least of its repetitions.
            const double c1 = benchsupport::Value(t, base + "1#cpu"), c2 = benchsupport::Value(t, base + "2#cpu"),
                         c4 = benchsupport::Value(t, base + "4#cpu");
            if (c1 <= 0 || c2 <= 0 || c4 <= 0) {
                std::printf("  CPU time: not measured (not judged)\n");
                continue;
            }
            std::printf("  CPU time %.1f / %.1f / %.1f ms, growth %.2fx and %.2fx   goal <= %.1f, within 1,000 ms at 2,000\n",
                        c1, c2, c4, c2 / c1, c4 / c2, benchsupport::kGrowthGoal);
            // (on a machine busier than its cores the work shares their caches: its CPU time grows with the load)
            double load = 0;
            for (const char* size : {"1", "2", "4"}) load = std::max(load, at(base + size).load);
            if (load > double(benchsupport::Cores())) {
                std::printf("  CPU time not judged: load %.1f above the %ld cores\n", load, benchsupport::Cores());
                continue;
            }
            for (const double g : {c2 / c1, c4 / c2}) {
                // (a growth below a half: a size that did not do the same work, not judged)
                if (g < 0.5) continue;
                benchsupport::CheckGoal(what + " CPU time", g <= benchsupport::kGrowthGoal,
                                        benchsupport::Format("growth %.2fx in CPU time > %.1f", g, benchsupport::kGrowthGoal));
            }
            benchsupport::CheckGoal(what + " CPU time at 2,000", c4 <= 1000, benchsupport::Format("%.0f ms > 1,000", c4));
        }
    std::printf("\n\"Buat file jpg\" of the window's drawing, 2,000 activities, inside the progress bar:\n");
    for (const char* shape : {"Random", "FourEventComb"}) {
        const std::string name = std::string("BM_Picture_") + shape + "/4";
        const benchsupport::Measured picture = at(name);
        std::printf("  %s: time %.0f ms   CPU %.0f ms\n", shape, picture.value, picture.cpu);
        benchsupport::JudgeStretch(std::string("BM_Picture ") + shape, benchsupport::Value(t, name + "#stretch"),
                                   int(benchsupport::Value(t, name + "#steps")), picture.load);
    }
    return benchsupport::Verdict();
}
