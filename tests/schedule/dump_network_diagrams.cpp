// Every layout of the diagram test's shapes (tests/schedule/network_shapes.h)
// written out as what it draws, one file a layout: the events' places, the
// sheets, and every canvas call with its coordinates, text, font and pen.
// A change meant to leave the drawings as they are is checked by comparing
// two such folders byte for byte (scripts/diagram_dump.sh). Built with the
// tests, run by hand: it takes a few minutes, and a difference is no fault
// in itself.
//
//   dump_network_diagrams OUT_DIR [PART/PARTS]
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "tests/schedule/network_shapes.h"
#include "tests/support/recording_canvas.h"

namespace {

using network_shapes::Made;
using network_shapes::MakeNetwork;
using network_shapes::Shape;

// A sheet of paper for the printed layouts: its name ends the file name, and its size in dots is
// passed to Printed as the paper.
struct Paper {
    const char* name;
    QSize dots;  // at 300 dpi
};
// Each shape at each size gets one printed file per paper here, so these four names give four
// files per shape and size.
const Paper kPapers[] = {
    {"A4", {2480, 3508}}, {"Letter", {2550, 3300}}, {"F4", {2539, 3898}}, {"Legal", {2550, 4200}}};
// Event counts passed to MakeNetwork as n: each is combined with every shape, and the pair names
// the files, as in "slug-500".
const int kSizes[] = {1, 2, 20, 500, 2000};

// Colours are written as #AARRGGBB, so a change only in alpha still shows up as a difference.
QString Colour(const QColor& c) { return c.name(QColor::HexArgb); }

// One canvas call, every field of it.
QString CallText(const CanvasCall& call) {
    // Fields are written in a fixed order on one line, so that two dumps can be compared line by
    // line. The text is added only when it is non-null, so an empty but non-null text still shows
    // as "". A bold, underlined size 11 font reads "11 b u".
    QStringList v;
    for (const int n : call.v) v << QString::number(n);
    QString s = QStringLiteral("%1 p%2 k%3 (%4)").arg(call.job).arg(call.page).arg(int(call.kind)).arg(v.join(QLatin1Char(',')));
    if (!call.text.isNull()) s += QStringLiteral(" \"%1\"").arg(call.text);
    const PrintFontState& f = call.font;
    s += QStringLiteral(" font[%1 %2%3%4 %5 %6]")
             .arg(f.name)
             .arg(f.size)
             .arg(QLatin1String(f.bold ? " b" : ""), QLatin1String(f.underline ? " u" : ""))
             .arg(Colour(f.color))
             .arg(f.orientation);
    const PrintPenState& p = call.pen;
    s += QStringLiteral(" pen[%1 %2 %3 %4]").arg(p.width).arg(int(p.style)).arg(Colour(p.color)).arg(int(p.cap));
    if (call.brushClear) s += QStringLiteral(" clear");
    if (!call.pictureSize.isEmpty()) s += QStringLiteral(" picture %1x%2").arg(call.pictureSize.width()).arg(call.pictureSize.height());
    return s;
}

// Collects one job's output in text through out. The stream must be flushed before text is read,
// which main does.
struct Dump {
    QString text;
    QTextStream out{&text};
    // Records each event after layout as Nomor@Durasi,Mulai, so a change in where an event was
    // placed shows even when the drawing looks the same.
    void events(const std::vector<TVorb>& sorted) {
        out << "events";
        for (const TVorb& e : sorted) out << ' ' << e.Nomor << '@' << e.Durasi << ',' << e.Mulai;
        out << '\n';
    }
    // The metrics and bounds come before the calls, so a difference traced to spacing or size can
    // be told from one in the drawing itself.
    void drawing(const TNetworkDrawing& d) {
        const TDiagramMetrics& m = d.m;
        out << "metrics " << m.rowPitch << ' ' << m.colPitch << ' ' << m.left << ' ' << m.radius << ' ' << m.textOffset << ' '
            << m.labelLift << ' ' << m.labelGap << ' ' << m.headLength << ' ' << m.fontSize << '\n';
        out << "bounds " << d.bounds.left() << ',' << d.bounds.top() << ' ' << d.bounds.width() << 'x' << d.bounds.height()
            << " nodes " << d.nodes.size() << " arrows " << d.arrows.size() << " crowded " << d.crowdedLabels << " broken "
            << d.brokenUnder << '\n';
    }
    void calls(const RecordingCanvas& c) {
        for (const CanvasCall& call : c.calls) out << CallText(call) << '\n';
    }
    // The drawing on a canvas of its own, whole.
    void drawn(const TNetworkDrawing& d, int dpi) {
        drawing(d);
        // The canvas reaches 100 dots past the drawing's right and bottom edges and is at least
        // 100 by 100, so even a drawing with zero bounds gets a canvas.
        RecordingCanvas c(dpi, std::max(d.bounds.right() + 100, 100), std::max(d.bounds.bottom() + 100, 100));
        c.beginDoc(QStringLiteral("jaringan"));
        c.setFontSize(d.m.fontSize);
        c.setBrushClear();
        DrawNetworkDiagram(c, d);
        c.endDoc();
        calls(c);
    }
};

// file is relative to OUT_DIR and holds its subfolder. lay fills a Dump for that file.
struct Job {
    QString file;
    std::function<void(Dump&)> lay;
};

// Lowercases the name and turns every character that is not a letter or digit into '-', so "A b_c"
// becomes "a-b-c".
QString Slug(const char* name) {
    QString s = QString::fromLatin1(name).toLower();
    for (QChar& ch : s)
        if (!ch.isLetterOrNumber()) ch = QLatin1Char('-');
    return s;
}

// The printed diagram on a paper, its sheets drawn (as the print command).
void Printed(Dump& out, const Made& made, QSize paper) {
    // A 300 dpi canvas the size of the paper, whose font size of 11 is the one the measure reads.
    // The events are copied because the layout writes their places.
    RecordingCanvas printer(300, paper.width(), paper.height());
    printer.setFontSize(11);
    std::vector<TVorb> events = made.net.events;
    const TPrintedDiagram p = LayOutPrintedDiagram({made.net.kegiatan, made.net.heads, made.net.rows, made.net.length,
                                                    DiagramCanvasMeasure(printer)},
                                                   events, PrintedDiagramMetrics(made.items, 1.0f), paper);
    out.events(events);
    out.drawing(p.drawing);
    out.out << "pages " << p.pages.size() << " sheets " << PrintedSheetCount(p) << '\n';
    for (size_t i = 0; i < p.pages.size(); ++i)
        out.out << "page " << p.pages[i].left() << ',' << p.pages[i].top() << ' ' << p.pages[i].width() << 'x' << p.pages[i].height()
                << " sheet " << p.sheet[i] << " at " << p.at[i].x() << ',' << p.at[i].y() << '\n';
    // Drops whatever the canvas recorded while it was measuring, so that the file lists only the
    // calls made between beginDoc and endDoc.
    printer.calls.clear();
    printer.beginDoc(QStringLiteral("jaringan"));
    printer.setBrushClear();
    DrawPrintedDiagram(printer, p);
    printer.endDoc();
    out.calls(printer);
}

// The window's layout (spread where crowded, moved to the top left).
void Window(Dump& out, const Made& made) {
    // A 96 dpi screen canvas. The row count is raised to at least 1 before layout.
    // PlaceAndLayOutNetwork fills axis, which is written first.
    RecordingCanvas screen(96, 1000, 1000);
    screen.setFontSize(11);
    std::vector<TVorb> events = made.net.events;
    int32_t axis = 0;
    TNetworkDrawing d = PlaceAndLayOutNetwork(
        {made.net.kegiatan, made.net.heads, std::max(made.net.rows, 1), made.net.length, DiagramCanvasMeasure(screen)}, events,
        ScreenDiagramMetrics(made.items), &axis);
    out.out << "axis " << axis << '\n';
    // The offset by which the drawing was shifted to the top left is written, together with the
    // events as they stand after the shift.
    const QPoint moved = MoveDiagramToTopLeft(d, events);
    out.out << "moved " << moved.x() << ',' << moved.y() << '\n';
    out.events(events);
    out.drawn(d, 96);
}

// The picture's layout: placed once at the screen's pitches, laid out whole.
void Picture(Dump& out, const Made& made) {
    // Unlike Window, the nodes are placed once with PlaceNetworkNodes, whose return value is
    // written as the axis, and there is no spreading or move.
    RecordingCanvas screen(96, 1000, 1000);
    screen.setFontSize(11);
    const TDiagramMetrics m = ScreenDiagramMetrics(made.items);
    std::vector<TVorb> events = made.net.events;
    out.out << "axis " << PlaceNetworkNodes(events, m, std::max(made.net.rows, 1), made.net.length) << '\n';
    out.events(events);
    out.drawn(LayOutNetworkDiagram(made.net.kegiatan, made.net.heads, events, m, DiagramCanvasMeasure(screen)), 96);
}

// The window's layout at each spreading step, laid out whole.
void EverySpread(Dump& out, const Made& made) {
    RecordingCanvas screen(96, 1000, 1000);
    screen.setFontSize(11);
    // Each step starts from a fresh copy of the events, so one step's placement does not carry
    // into the next.
    for (const TDiagramSpread& step : kDiagramSpreads) {
        out.out << "step " << step.rows << '/' << step.columns << '\n';
        std::vector<TVorb> events = made.net.events;
        const TNetworkDrawing d = LayOutNetworkAtSpread(
            {made.net.kegiatan, made.net.heads, std::max(made.net.rows, 1), made.net.length, DiagramCanvasMeasure(screen)}, events,
            ScreenDiagramMetrics(made.items), step);
        out.events(events);
        out.drawn(d, 96);
    }
}

// The printed layout at a font size, on the full or the short axis, and laid
// out again for cuts through its middle.
void AtSizeAndCut(Dump& out, const Made& made, int pt, bool shortAxis) {
    // An A4 canvas at 300 dpi. The printed metrics are scaled to pt, and shortAxis chooses the
    // axis that SpreadAndLayOutNetwork spreads on.
    RecordingCanvas printer(300, 2480, 3508);
    printer.setFontSize(11);
    const TDiagramMeasure measure = DiagramCanvasMeasure(printer);
    const TDiagramMetrics m = ScaleDiagramMetrics(PrintedDiagramMetrics(made.items, 1.0f), pt);
    std::vector<TVorb> events = made.net.events;
    const TDiagramNetwork net{made.net.kegiatan, made.net.heads, std::max(made.net.rows, 1), made.net.length, measure};
    const TNetworkDrawing d = SpreadAndLayOutNetwork(net, events, m, nullptr, shortAxis);
    out.events(events);
    out.drawn(d, 300);
    // One cut through the middle of the bounds in each direction. A drawing spanning 0 to 1000
    // across is cut at x 500, and the cut layout is drawn after the whole one.
    const std::vector<int32_t> xs{d.bounds.center().x()}, ys{d.bounds.center().y()};
    out.out << "cut " << xs[0] << ',' << ys[0] << '\n';
    out.drawn(LayOutNetworkForCuts(net, events, d, {xs, ys, 0}), 300);
}

// For each shape and size this gives six files: one for each of the four papers, one window and
// one picture. The order of the list decides which jobs fall to which PART.
std::vector<Job> Jobs() {
    std::vector<Job> jobs;
    const std::vector<Shape>& shapes = network_shapes::Shapes();
    for (size_t s = 0; s < shapes.size(); ++s) {
        const Shape& shape = shapes[s];
        for (const int n : kSizes) {
            const QString base = QStringLiteral("%1-%2").arg(Slug(shape.id)).arg(n);
            for (const Paper& paper : kPapers)
                jobs.push_back({QStringLiteral("printed/%1-%2.txt").arg(base, QString::fromLatin1(paper.name)),
                                [&shape, n, paper](Dump& out) { Printed(out, MakeNetwork(shape, n), paper.dots); }});
            jobs.push_back({QStringLiteral("window/%1.txt").arg(base), [&shape, n](Dump& out) { Window(out, MakeNetwork(shape, n)); }});
            jobs.push_back({QStringLiteral("picture/%1.txt").arg(base), [&shape, n](Dump& out) { Picture(out, MakeNetwork(shape, n)); }});
        }
    }
    // a web of one-week activities with long ones among them (one of 999
    // weeks; five of 100), in the window and on paper
    struct LongOnes {
        const char* name;
        int count;
        int32_t weeks;
    };
    // Two long-among-short webs at two sizes each, with one A4 printed file and one window file
    // apiece, so eight jobs in all.
    for (const LongOnes& l : {LongOnes{"longamongshort-1x999", 1, 999}, LongOnes{"longamongshort-5x100", 5, 100}})
        for (const int n : {500, 2000}) {
            // The network is built inside the job, from copies of l and n, so each run makes it
            // anew rather than sharing one.
            auto made = [l, n] {
                Made m;
                QString akhir;
                network_shapes::LongAmongShort(n, m.items, akhir, l.count, l.weeks);
                m.net = BuildCpmNetwork(m.items, akhir, 0);
                SortNetworkNodes(m.net.events);
                return m;
            };
            const QString base = QStringLiteral("%1-%2").arg(QLatin1String(l.name)).arg(n);
            jobs.push_back({QStringLiteral("printed/%1-A4.txt").arg(base), [made](Dump& out) { Printed(out, made(), kPapers[0].dots); }});
            jobs.push_back({QStringLiteral("window/%1.txt").arg(base), [made](Dump& out) { Window(out, made()); }});
        }
    // the crowded webs the test spreads, each step laid out whole
    const std::pair<size_t, int> crowded[] = {{0, 20}, {1, 500}, {3, 500}, {4, 500}, {10, 500}, {10, 1000}, {10, 2000}};
    for (const std::pair<size_t, int>& c : crowded) {
        const Shape& shape = shapes[c.first];
        const int n = c.second;
        jobs.push_back({QStringLiteral("spread/%1-%2.txt").arg(Slug(shape.id)).arg(n),
                        [&shape, n](Dump& out) { EverySpread(out, MakeNetwork(shape, n)); }});
    }
    // the layouts of one network at several sizes, and for cuts
    for (const std::pair<int, bool>& size : {std::pair{11, false}, std::pair{6, false}, std::pair{11, true}}) {
        const int pt = size.first;
        const bool shortAxis = size.second;
        jobs.push_back({QStringLiteral("cuts/twodigitweeks-300-%1pt%2.txt").arg(pt).arg(shortAxis ? "-short" : ""),
                        [pt, shortAxis](Dump& out) { AtSizeAndCut(out, MakeNetwork(network_shapes::Shapes()[4], 300), pt, shortAxis); }});
    }
    return jobs;
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the environment already names one, so the tool runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BangravaApplication app(argc, argv);
    // Without OUT_DIR the usage is printed and the tool exits with 2.
    if (argc < 2) {
        std::fprintf(stderr, "dump_network_diagrams OUT_DIR [PART/PARTS]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    int part = 0, parts = 1;
    // PART/PARTS splits the jobs across runs. With "1/3", job i is written only when i % 3 is 1,
    // so jobs 1, 4, 7 and so on. Runs with 0/3, 1/3 and 2/3 together cover every job. A malformed
    // argument exits with 2.
    if (argc > 2 && std::sscanf(argv[2], "%d/%d", &part, &parts) != 2) return 2;
    const std::vector<Job> jobs = Jobs();
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (int(i % size_t(parts)) != part) continue;
        Dump dump;
        jobs[i].lay(dump);
        // Flushes the stream into text before text is encoded.
        dump.out.flush();
        const QString path = dir + QLatin1Char('/') + jobs[i].file;
        // Creates the job's subfolder, such as printed or spread, under OUT_DIR.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // The first file that cannot be opened or written stops the run with exit code 1. Files
        // already written stay.
        if (!f.open(QIODevice::WriteOnly) || f.write(dump.text.toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
