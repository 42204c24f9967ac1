// Speed of the node-and-arrow diagram for networks of 500, 1,000 and 2,000
// activities of three shapes: random (each activity after 1 to 3 of the 20
// before it, durations 0 to 8 weeks), all parallel (every activity from the
// start to the end: one pair of events, every arrow beside the others) and
// a bill whose durations are not typed yet (a chain after one week of
// durations 0: every event at one time).
//
//   BM_Layout   the printed layout on A4 (size chosen, nodes placed, arrows
//               routed, labels placed, pages cut), measured with a 300-dpi
//               font as the printer's
//   BM_Print    that layout and every page drawn through Qt's PDF printer
//               into a file, as the print command does
//   BM_Screen   the window's layout (pixels)
//
// The argument is the scale (1, 2, 4 = 500, 1,000, 2,000 activities); each
// size runs in a fresh process. The program prints each time and the growth
// when the work doubles (goal <= 2.2).
//
// Beside the wall time, the instructions of one iteration at each size
// (counted under callgrind, where valgrind is installed): the growth is
// judged on them, as wall time grows faster once the data outgrow the
// caches and on a busy machine.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "platform/painter_canvas.h"
#include "platform/qt_print_canvas.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "tests/schedule/network_activity.h"

namespace {

constexpr int kActivitiesPerScale = 500;


struct Net {
    std::vector<TVorb> items;
    TCpmNetwork net;
};

enum Shape { Random = 0, Parallel = 1, EqualTimes = 2 };
const char* const kShapeNames[] = {"Random", "Parallel", "EqualTimes"};

Net Make(Shape shape, int n) {
    Net out;
    QString akhir;
    if (shape == Random) {
        std::mt19937 random(20261215u + unsigned(n));
        std::vector<char> named(size_t(n) + 1, 0);
        for (int i = 1; i <= n; ++i) {
            std::set<int> preds;
            if (i <= 3) preds.insert(0);
            else
                for (int k = 0, count = 1 + int(random() % 3); k < count; ++k)
                    preds.insert(std::max(1, i - 1 - int(random() % 20)));
            QString list;
            for (int p : preds) {
                list += QStringLiteral("+%1").arg(p);
                named[size_t(p)] = 1;
            }
            out.items.push_back(Act(i, NormalisePendahulu(list), int32_t(random() % 9)));
        }
        for (int i = 1; i <= n; ++i)
            if (!named[size_t(i)]) akhir += QStringLiteral("+%1").arg(i);
    } else if (shape == Parallel) {
        for (int i = 1; i <= n; ++i) {
            out.items.push_back(Act(i, QStringLiteral("+0"), 1 + i % 5));
            akhir += QStringLiteral("+%1").arg(i);
        }
    } else {
        for (int i = 1; i <= n; ++i) out.items.push_back(Act(i, QStringLiteral("+%1").arg(i - 1), i == 1 ? 1 : 0));
        akhir = QStringLiteral("+%1").arg(n);
    }
    out.net = BuildCpmNetwork(out.items, akhir, 0);
    SortNetworkNodes(out.net.events);
    return out;
}

const Net& NetOf(Shape shape, int scale) {
    static std::map<std::pair<int, int>, Net> made;
    const auto key = std::make_pair(int(shape), scale);
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, Make(shape, kActivitiesPerScale * scale)).first;
    return it->second;
}

// Texts measured as the printer measures them: a 300-dpi painter.
struct Measurer {
    QImage scratch{1, 1, QImage::Format_RGB32};
    QPainter painter{&scratch};
    PainterCanvas canvas;
    explicit Measurer(int dpi) : canvas(painter, dpi, 1, 1) { canvas.setFontSize(11); }
};

void BM_Layout(benchmark::State& state, Shape shape) {
    const Net& n = NetOf(shape, int(state.range(0)));
    Measurer m(300);
    size_t pages = 0;
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        std::vector<TVorb> events = n.net.events;
        const TPrintedDiagram p =
            LayOutPrintedDiagram(n.net.kegiatan, n.net.heads, events, PrintedDiagramMetrics(n.items, 1.0f), n.net.rows,
                                 n.net.length, DiagramCanvasMeasure(m.canvas), QSize(2480, 3508));
        pages = p.pages.size();
        benchmark::DoNotOptimize(p.drawing.arrows.data());
    }
    state.counters["pages"] = double(pages);
}

void BM_Print(benchmark::State& state, Shape shape) {
    const Net& n = NetOf(shape, int(state.range(0)));
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        // (a folder of each iteration's own, removed before the counted one ends the process)
        QTemporaryDir dir;
        auto c = QtPrintCanvas::pdfFile(dir.filePath(QStringLiteral("jaringan.pdf")), 300, QPageSize::A4);
        c->beginDoc(QStringLiteral("jaringan"));
        c->setFontSize(11);
        c->setBrushClear();
        std::vector<TVorb> events = n.net.events;
        const float scale = float(c->horizontalResolution() / 300.0);
        const TPrintedDiagram p = LayOutPrintedDiagram(n.net.kegiatan, n.net.heads, events,
                                                       PrintedDiagramMetrics(n.items, scale), n.net.rows, n.net.length,
                                                       DiagramCanvasMeasure(*c), QSize(c->pageWidth(), c->pageHeight()));
        DrawPrintedDiagram(*c, p);
        c->endDoc();
    }
}

void BM_Screen(benchmark::State& state, Shape shape) {
    const Net& n = NetOf(shape, int(state.range(0)));
    Measurer m(96);
    const TDiagramMetrics metrics = ScreenDiagramMetrics(n.items);
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        std::vector<TVorb> events = n.net.events;
        TNetworkDrawing d = PlaceAndLayOutNetwork(n.net.kegiatan, n.net.heads, events, metrics, std::max(n.net.rows, 1),
                                                  n.net.length, DiagramCanvasMeasure(m.canvas));
        MoveDiagramToTopLeft(d, events);
        benchmark::DoNotOptimize(d.arrows.data());
    }
}

// One function per piece of work and shape, so that each is named
// "BM_<work>_<shape>/<scale>" as the fresh processes pick them by scale.
#define BG_DIAGRAM_BENCH(fn, shape)                                                                 \
    void fn##_##shape(benchmark::State& state) { fn(state, shape); }                                \
    BENCHMARK(fn##_##shape)                                                                         \
        ->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(0.05)      \
        ->Apply(benchsupport::FastestAndSlowest)
BG_DIAGRAM_BENCH(BM_Layout, Random);
BG_DIAGRAM_BENCH(BM_Layout, Parallel);
BG_DIAGRAM_BENCH(BM_Layout, EqualTimes);
BG_DIAGRAM_BENCH(BM_Print, Random);
BG_DIAGRAM_BENCH(BM_Print, Parallel);
BG_DIAGRAM_BENCH(BM_Print, EqualTimes);
BG_DIAGRAM_BENCH(BM_Screen, Random);
BG_DIAGRAM_BENCH(BM_Screen, Parallel);
BG_DIAGRAM_BENCH(BM_Screen, EqualTimes);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // fonts and Qt's PDF printer
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2", "4"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nnode-and-arrow diagram, 500 / 1,000 / 2,000 activities (a fresh process per size):\n");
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
        }
    return benchsupport::Verdict();
}
