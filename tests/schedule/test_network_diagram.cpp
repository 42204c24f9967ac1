// Every shape of network the diagram is drawn for, on every paper and on
// screen: every word whole and apart and on its page, every leg drawn, and a
// crowded web spread until its labels are free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include <QStringList>

#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "tests/schedule/network_activity.h"
#include "tests/schedule/network_drawn.h"
#include "tests/schedule/network_shapes.h"
#include "tests/support/recording_canvas.h"


// ---- Every shape of network on every paper -----------------------------------------------

namespace {

using network_shapes::Made;
using network_shapes::MakeNetwork;
using network_shapes::Shape;
const std::vector<Shape>& kShapes = network_shapes::Shapes();
// (the parallel activities the star-like shapes are held against)
constexpr size_t kAllParallel = 1;

struct Paper {
    const char* name;
    QSize dots;  // at 300 dpi
};
const Paper kPapers[] = {
    {"A4", {2480, 3508}}, {"Letter", {2550, 3300}}, {"F4", {2539, 3898}}, {"Legal", {2550, 4200}}};

// No more faults than `allowed`; the first few shown (all with ALL_FAULTS, listed with LIST_FAULTS).
void ExpectFaults(const std::vector<std::string>& faults, size_t allowed, const std::string& what) {
    EXPECT_LE(faults.size(), allowed) << what << ": " << faults.size() << " faults";
    if (faults.size() > allowed)
        for (size_t i = 0; i < std::min<size_t>(faults.size(), getenv("ALL_FAULTS") ? 100000 : 3); ++i)
            ADD_FAILURE() << what << ": " << faults[i].substr(0, 300);
    if (!faults.empty()) std::printf("  %s: %zu faults (allowed %zu)\n", what.c_str(), faults.size(), allowed);
    if (getenv("LIST_FAULTS")) for (const std::string& f : faults) std::printf("FAULT %s: %s\n", what.c_str(), f.substr(0, 200).c_str());
}

// The sheets each shape prints on today, per size and paper (A4, Letter,
// F4, Legal); 1, 2 and 20 activities print on one sheet of every paper. A
// count more than two sheets or 3 % off (whichever is more) fails, up or
// down: a deliberate change of the layout updates this table in the same
// commit.
struct PinnedSheets {
    const char* shape;
    int n;
    int sheets[4];  // in the order of kPapers
};
const PinnedSheets kSheetsToday[] = {
    {"chain", 500, {8, 8, 7, 6}},
    {"chain", 2000, {30, 31, 26, 24}},
    {"all parallel", 500, {2, 2, 2, 2}},
    {"all parallel", 2000, {6, 6, 5, 5}},
    {"equal times (durations 0)", 500, {12, 10, 9, 8}},
    {"equal times (durations 0)", 2000, {39, 40, 35, 32}},
    {"random, some durations 0", 500, {23, 22, 21, 21}},
    {"random, some durations 0", 2000, {68, 74, 56, 56}},
    {"random, two-digit weeks", 500, {21, 20, 21, 20}},
    {"random, two-digit weeks", 2000, {157, 152, 114, 102}},
    {"thirteen strands, three-digit weeks", 500, {14, 15, 12, 11}},
    {"thirteen strands, three-digit weeks", 2000, {54, 58, 47, 44}},
    {"a star", 500, {2, 2, 2, 2}},
    {"a star", 2000, {8, 7, 6, 6}},
    {"a fan-out, two-digit weeks", 500, {2, 2, 2, 2}},
    {"a fan-out, two-digit weeks", 2000, {5, 5, 4, 4}},
    {"a fan-in", 500, {2, 2, 2, 2}},
    {"a fan-in", 2000, {7, 6, 5, 5}},
    {"a comb between four events", 500, {2, 2, 2, 2}},
    {"a comb between four events", 2000, {6, 6, 5, 5}},
    {"a web of layers of 20", 500, {41, 45, 36, 32}},
    {"a web of layers of 20", 2000, {151, 163, 151, 151}},
    {"one activity of 999 weeks among one-week ones", 500, {22, 24, 20, 20}},
    {"one activity of 999 weeks among one-week ones", 2000, {169, 167, 161, 154}},
    {"five activities of 100 weeks among one-week ones", 500, {31, 34, 31, 30}},
    {"five activities of 100 weeks among one-week ones", 2000, {100, 116, 88, 86}},
};
int SheetsToday(const Shape& shape, int n, const Paper& paper) {
    const auto column = size_t(&paper - kPapers);
    for (const PinnedSheets& p : kSheetsToday)
        if (p.n == n && std::string(p.shape) == shape.name) return p.sheets[column];
    return n <= 20 ? 1 : -1;
}
// Two sheets, or 3 % of the count where that is more.
bool NearToday(int sheets, int today) { return std::abs(sheets - today) <= std::max(2.0, 0.03 * today); }

// The line at a sheet's foot naming its place among the others.
bool IsSheetPlace(const CanvasCall& t) { return t.text.startsWith(QStringLiteral("Lembar ")); }

// Each sheet something a reader can use: a node or a label on it (not only
// stretches of lines running through to other sheets), more ink than one
// circle, and, over several sheets, its place named once: "Lembar i / N",
// with the row and column of each page it holds. Reported: the least and
// the middle ink of a sheet.
void ExpectSheetsReadable(const RecordingCanvas& printer, const TPrintedDiagram& p, const std::string& what) {
    const int sheets = PrintedSheetCount(p);
    const std::vector<drawn::SheetRead> read = drawn::ReadSheets(printer, sheets);
    const double circle = 2 * M_PI * p.drawing.m.radius;
    std::vector<std::string> faults;
    std::vector<double> inks;
    for (int i = 1; i <= sheets; ++i) {
        const drawn::SheetRead& s = read[size_t(i)];
        inks.push_back(s.ink);
        const std::string sheet = "sheet " + std::to_string(i) + " of " + std::to_string(sheets);
        if (s.nodes == 0 && s.labels == 0) faults.push_back(sheet + ": only stretches of lines, no node and no label");
        if (s.ink < circle) faults.push_back(sheet + ": almost no ink (" + std::to_string(int(s.ink)) + " dots)");
    }
    ExpectFaults(faults, 0, what + " (sheets)");
    std::vector<QStringList> places(size_t(sheets) + 1);
    for (const CanvasCall* t : printer.texts())
        if (IsSheetPlace(*t) && t->page >= 1 && t->page <= sheets) places[size_t(t->page)] << t->text;
    for (int i = 1; i <= sheets; ++i) {
        if (sheets == 1 && p.captionTop < 0) {
            EXPECT_TRUE(places[1].isEmpty()) << what << ": a diagram on one page names no place";
            continue;
        }
        ASSERT_EQ(places[size_t(i)].size(), 1) << what << ": sheet " << i << " names its place once";
        const QString head = QStringLiteral("Lembar %1 / %2").arg(i).arg(sheets), text = places[size_t(i)].front();
        EXPECT_TRUE(text.startsWith(head + QStringLiteral(" (Baris "))) << what << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(", Kolom ")) && text.endsWith(QLatin1Char(')'))) << what << ": " << text.toStdString();
    }
    std::sort(inks.begin(), inks.end());
    if (sheets > 1)
        std::printf("  %s: ink per sheet at least %.0f, in the middle %.0f dots (a circle %.0f)\n", what.c_str(), inks.front(),
                    inks[inks.size() / 2], circle);
}

// Lines drawn side by side nearer than a millimetre along 5 mm or more
// print as one band a reader cannot follow: reported, with the least pitch.
void ReportLinesSideBySide(const drawn::Diagram& drawing, int dpi, const std::string& what) {
    const double mm = dpi / 25.4;
    const std::vector<drawn::SideBySide> close = drawn::LinesTooClose(drawing, mm, 5 * mm);
    if (close.empty()) return;
    double least = close.front().apart;
    for (const drawn::SideBySide& c : close) least = std::min(least, c.apart);
    std::printf("  %s: %zu pairs of lines side by side nearer than 1 mm, the nearest %.2f mm apart\n", what.c_str(), close.size(),
                least / mm);
}

// The arrows between the same two events (the teeth of a comb): the lines
// drawn for them, side by side, at least a millimetre apart (a pitch a
// reader follows with a finger), but for lines drawn over one another.
std::vector<std::string> ParallelArrowsTooClose(const TNetworkDrawing& d, int dpi) {
    std::map<std::tuple<int, int, int, int>, std::pair<int, drawn::Diagram>> between;
    for (const TDiagramArrow& a : d.arrows) {
        auto& [count, lines] = between[{a.tail.x(), a.tail.y(), a.head.x(), a.head.y()}];
        ++count;
        for (const QLine& l : DrawnLines(a)) lines.lines.emplace_back(l);
    }
    std::vector<std::string> faults;
    const double mm = dpi / 25.4;
    for (const auto& [ends, arrows] : between) {
        if (arrows.first < 2) continue;
        for (const drawn::SideBySide& c : drawn::LinesTooClose(arrows.second, mm, mm))
            faults.push_back(std::to_string(arrows.first) + " arrows from " + std::to_string(std::get<0>(ends)) + "," +
                             std::to_string(std::get<1>(ends)) + ": lines " + std::to_string(c.apart / mm) + " mm apart");
    }
    return faults;
}

// One label in a hundred may be left with the lines under it broken (a
// dense web at its widest spread); none more.
constexpr int kBrokenLabelsOneIn = 100;

// The diagram drawn whole, read back and judged by the test's own geometry:
// no fault, and no more labels over broken lines than allowed.
void ExpectDrawnApart(const TNetworkDrawing& d, int dpi, const std::string& what, size_t allowed = 0) {
    RecordingCanvas c(dpi, std::max(d.bounds.right() + 100, 100), std::max(d.bounds.bottom() + 100, 100));
    c.beginDoc(QStringLiteral("jaringan"));
    c.setFontSize(d.m.fontSize);
    c.setBrushClear();
    DrawNetworkDiagram(c, d);
    c.endDoc();
    const drawn::Diagram drawing = drawn::ReadBack(c, dpi);
    const drawn::Judged j = drawn::Judge(drawing);
    ReportLinesSideBySide(drawing, dpi, what);
    ExpectFaults(ParallelArrowsTooClose(d, dpi), 0, what + " (arrows between the same two events)");
    ExpectFaults(j.faults, allowed, what);
    EXPECT_LE(j.overBrokenLines, j.labels / kBrokenLabelsOneIn) << what;
    // a blank between two words, but for as many as may be left over broken lines
    EXPECT_LE(j.closeLabels, j.labels / kBrokenLabelsOneIn) << what;
    EXPECT_EQ(j.labels, int(d.arrows.size())) << what;
    if (j.overBrokenLines > 0 || j.closeLabels > 0)
        std::printf("  %s: %d of %d labels over broken lines, %d less than a blank off another text\n", what.c_str(),
                    j.overBrokenLines, j.labels, j.closeLabels);
}

}  // namespace

// The printed diagram of every shape and size on every paper: pages only
// where something is drawn, as many sheets as today (but for a few), every
// word whole and apart and on its page.
TEST(NetworkDiagramShapes, PrintedOnEveryPaper) {
    for (const Shape& shape : kShapes)
        for (const int n : {1, 2, 20, 500, 2000}) {
            Made made = MakeNetwork(shape, n);
            ASSERT_EQ(made.net.problem, TCpmProblem::None) << shape.name << " " << n;
            ASSERT_GT(made.net.length, 0) << shape.name << " " << n;
            for (const Paper& paper : kPapers) {
                const std::string what = std::string(shape.name) + ", " + std::to_string(n) + " activities on " + paper.name;
                RecordingCanvas printer(300, paper.dots.width(), paper.dots.height());
                printer.setFontSize(11);
                std::vector<TVorb> events = made.net.events;
                const TPrintedDiagram p = LayOutPrintedDiagram(
                    {made.net.kegiatan, made.net.heads, made.net.rows, made.net.length, DiagramCanvasMeasure(printer)}, events,
                    PrintedDiagramMetrics(made.items, 1.0f), paper.dots);
                const TNetworkDrawing& d = p.drawing;
                ASSERT_FALSE(p.pages.empty()) << what;
                ASSERT_EQ(p.items.size(), p.pages.size()) << what;
                // an arrow for each event naming an activity
                size_t named = 0;
                for (size_t a = 1; a + 1 < made.net.kegiatan.size() && a < made.net.heads.size(); ++a) named += made.net.heads[a].size();
                EXPECT_EQ(d.arrows.size(), named) << what;
                ExpectDrawnApart(d, 300, what);
                if (n >= 500) std::printf("  %s: %zu pages at %d pt\n", what.c_str(), p.pages.size(), d.m.fontSize);
                // Every node and label whole on one page, from its top-left.
                for (const QRect& r : p.pages) {
                    EXPECT_LE(r.width(), paper.dots.width()) << what;
                    EXPECT_LE(r.height(), paper.dots.height()) << what;
                }
                // each node and label drawn by one page, which holds it whole
                std::vector<int> nodePages(d.nodes.size(), 0), labelPages(d.arrows.size(), 0);
                std::vector<std::string> seamFaults;
                for (size_t i = 0; i < p.pages.size(); ++i) {
                    for (int k : p.items[i].nodes) {
                        ++nodePages[size_t(k)];
                        EXPECT_TRUE(p.pages[i].contains(d.nodes[size_t(k)].box)) << what << " node " << d.nodes[size_t(k)].number.toStdString();
                    }
                    for (int k : p.items[i].arrows) {
                        const TDiagramArrow& a = d.arrows[size_t(k)];
                        const QRect own = p.items[i].own.isNull() ? p.pages[i] : p.items[i].own;
                        if (!own.contains(a.placed.box.bounds().center())) continue;
                        ++labelPages[size_t(k)];
                        // (drawn moved onto its page where it reaches over: a fault of a dense web)
                        if (!p.pages[i].contains(a.placed.box.bounds())) {
                            const QRect b = a.placed.box.bounds(), r = p.pages[i];
                            seamFaults.push_back(a.label.toStdString() + " across a page edge: " + std::to_string(b.left()) + "," +
                                                 std::to_string(b.top()) + " to " + std::to_string(b.right()) + "," +
                                                 std::to_string(b.bottom()) + ", page " + std::to_string(r.left()) + "," +
                                                 std::to_string(r.top()) + " to " + std::to_string(r.right()) + "," +
                                                 std::to_string(r.bottom()));
                        }
                    }
                }
                for (size_t k = 0; k < d.nodes.size(); ++k) EXPECT_EQ(nodePages[k], 1) << what << " node " << d.nodes[k].number.toStdString();
                for (size_t k = 0; k < d.arrows.size(); ++k) EXPECT_EQ(labelPages[k], 1) << what << " " << d.arrows[k].label.toStdString();
                ExpectFaults(seamFaults, 0, what + " (page edges)");
                // Drawn: no blank page, every text on its paper, each label once.
                printer.beginDoc(QStringLiteral("jaringan"));
                printer.setBrushClear();
                EXPECT_TRUE(DrawPrintedDiagram(printer, p));
                printer.endDoc();
                const int sheets = PrintedSheetCount(p);
                EXPECT_EQ(printer.pageCount(), sheets) << what;
                // as many sheets as today, but for a few
                const int today = SheetsToday(shape, n, paper);
                ASSERT_GT(today, 0) << what << ": no count of today's sheets";
                EXPECT_TRUE(NearToday(sheets, today)) << what << ": " << sheets << " sheets, " << today << " today";
                std::vector<int> callsOnPage(size_t(sheets) + 1, 0);
                for (const CanvasCall& call : printer.calls)
                    if (call.kind == CanvasCall::Text || call.kind == CanvasCall::Line || call.kind == CanvasCall::Ellipse)
                        ++callsOnPage[size_t(std::clamp(call.page, 0, sheets))];
                for (int i = 1; i <= sheets; ++i) EXPECT_GT(callsOnPage[size_t(i)], 0) << what << ": sheet " << i << " blank";
                ExpectSheetsReadable(printer, p, what);
                // As much paper as the same activities in parallel, for few events joined by many.
                static std::map<std::pair<int, std::string>, int> parallelSheets;
                if (&shape == &kShapes[kAllParallel]) parallelSheets[{n, paper.name}] = sheets;
                if (shape.likeParallel) {
                    const int parallel = parallelSheets[{n, paper.name}];
                    EXPECT_LE(sheets, 2 * parallel + 1) << what << " (in parallel: " << parallel << ")";
                }
                // How much of each sheet its drawing takes: the box around what is drawn on it.
                std::vector<QRect> inked(size_t(sheets) + 1);
                for (const CanvasCall& call : printer.calls)
                    if ((call.kind == CanvasCall::Line || call.kind == CanvasCall::Ellipse) && call.page >= 1 && call.page <= sheets)
                        inked[size_t(call.page)] |= QRect(QPoint(call.x(), call.y()), QPoint(call.x2(), call.y2())).normalized();
                int thin = 0;
                for (int i = 1; i <= sheets && sheets > 1; ++i)
                    thin += 4.0 * inked[size_t(i)].width() * inked[size_t(i)].height() < double(paper.dots.width()) * paper.dots.height();
                // A sheet under a quarter inked, or whose drawing is a strip lower or narrower
                // than half the sheet, has no neighbour with room for its drawing beside (half a
                // column pitch apart) or below (half a row pitch apart) what that one holds, by
                // more than a node's width (the labels reach beyond the lines). (The room: the
                // sheet above the line naming its place.)
                const int32_t slack = 2 * d.m.radius;
                const QSize room(paper.dots.width(), p.captionTop >= 0 ? p.captionTop : paper.dots.height());
                auto thinOnSheet = [&](const QRect& r) {
                    return 4.0 * r.width() * r.height() < double(room.width()) * room.height() || 2 * r.height() < room.height() ||
                           2 * r.width() < room.width();
                };
                std::vector<QRect> withTexts = inked;
                RecordingCanvas sized(300, paper.dots.width(), paper.dots.height());
                for (const CanvasCall* t : printer.texts()) {
                    if (t->page < 1 || t->page > sheets || IsSheetPlace(*t)) continue;
                    sized.setFontSize(t->font.size);
                    withTexts[size_t(t->page)] |= TTextBox{QPoint(t->x(), t->y()),
                                                           QSize(sized.textWidth(t->text), sized.textHeight(t->text)),
                                                           t->font.orientation}
                                                      .bounds();
                }
                for (int i = 1; i < sheets; ++i) {
                    const QRect a = withTexts[size_t(i)], b = withTexts[size_t(i + 1)];
                    if (a.isEmpty() || b.isEmpty()) continue;
                    for (const auto& [thinOne, other] : {std::pair{a, b}, std::pair{b, a}}) {
                        if (!thinOnSheet(thinOne)) continue;
                        const bool beside = other.right() + d.m.colPitch / 2 + thinOne.width() + slack <= room.width() &&
                                            other.top() + thinOne.height() + slack <= room.height();
                        const bool below = other.bottom() + d.m.rowPitch / 2 + thinOne.height() + slack <= room.height() &&
                                           other.left() + thinOne.width() + slack <= room.width();
                        EXPECT_FALSE(beside || below) << what << ": sheets " << i << " and " << i + 1 << " would share one (inked " << a.left() << "," << a.top()
                                                      << " " << a.width() << "x" << a.height() << " and " << b.left() << "," << b.top()
                                                      << " " << b.width() << "x" << b.height() << ")";
                    }
                }
                if (n >= 500 || thin > 0) std::printf("  %s: %d sheets, %d of them under a quarter inked\n", what.c_str(), sheets, thin);
                std::map<QString, int> labels;
                RecordingCanvas measure(300, paper.dots.width(), paper.dots.height());
                for (const CanvasCall* t : printer.texts()) {
                    if (t->text.startsWith(QLatin1Char('K'))) ++labels[t->text];
                    measure.setFontSize(t->font.size);
                    const QRect b = TTextBox{QPoint(t->x(), t->y()),
                                             QSize(measure.textWidth(t->text), measure.textHeight(t->text)),
                                             t->font.orientation}
                                        .bounds();
                    EXPECT_TRUE(QRect(QPoint(0, 0), paper.dots).contains(b)) << what << ": " << t->describe().toStdString();
                }
                std::map<QString, int> arrows;
                for (const TDiagramArrow& a : d.arrows) ++arrows[a.label];
                EXPECT_EQ(labels, arrows) << what;  // each arrow's label once
            }
        }
}

// The allowance of the pinned sheet counts: a few sheets either way, never a doubling.
TEST(NetworkDiagramShapes, SheetCountsMayMoveByAFewSheetsOnly) {
    struct Case {
        int sheets, today;
        bool near;
    } cases[] = {{1, 1, true},     {3, 1, true},     {4, 1, false},   {8, 6, true},    {9, 6, false},
                 {161, 157, true}, {162, 157, false}, {153, 157, true}, {152, 157, false}, {146, 68, false}, {34, 68, false}};
    for (const Case& c : cases) EXPECT_EQ(NearToday(c.sheets, c.today), c.near) << c.sheets << " against " << c.today;
}

// Every leg of every arrow is drawn, by the arrow itself or by one before it
// sharing it (a comb's legs out of and into the circles), and a critical
// arrow's legs in red.
TEST(NetworkDiagramShapes, EveryLegDrawn) {
    for (const Shape& shape : kShapes)
        for (const int n : {2, 20, 500}) {
            const std::string what = std::string(shape.name) + ", " + std::to_string(n) + " activities";
            Made made = MakeNetwork(shape, n);
            const TDiagramMetrics m = ScreenDiagramMetrics(made.items);
            std::vector<TVorb> events = made.net.events;
            PlaceNetworkNodes(events, m, std::max(made.net.rows, 1), made.net.length);
            RecordingCanvas screen(96, 1000, 1000);
            screen.setFontSize(11);
            const TNetworkDrawing d = LayOutNetworkDiagram(made.net.kegiatan, made.net.heads, events, m, DiagramCanvasMeasure(screen));
            struct Drawn {
                QLineF line;
                bool red;
            };
            std::vector<Drawn> drawn;
            for (const TDiagramArrow& a : d.arrows) {
                for (const QLine& l : DrawnLines(a)) drawn.push_back({QLineF(l), a.critical});
            }
            // how much of a leg the drawn lines along it cover, in red or in any colour
            auto covered = [&](QLineF leg, bool red) {
                const double length = leg.length();
                if (length < 1) return true;
                const QPointF u = (leg.p2() - leg.p1()) / length;
                std::vector<std::pair<double, double>> spans;
                for (const Drawn& l : drawn) {
                    if (red && !l.red) continue;
                    // the leg's ends on the drawn line's line, or the drawn line's ends on the
                    // leg's (a short piece of a line broken under a label, its ends rounded to
                    // whole pixels, runs along its leg though its own line, drawn on, would
                    // stray from the leg's far end; so does a short leg from its long line)
                    const double dl = l.line.length();
                    if (dl < 0.5) continue;
                    const QPointF v = (l.line.p2() - l.line.p1()) / dl;
                    auto off = [](QPointF p, QPointF from, QPointF along) {
                        const QPointF q = p - from;
                        return std::abs(q.x() * along.y() - q.y() * along.x());
                    };
                    const bool legOnLine = off(leg.p1(), l.line.p1(), v) <= 1.5 && off(leg.p2(), l.line.p1(), v) <= 1.5;
                    const bool lineOnLeg = off(l.line.p1(), leg.p1(), u) <= 1.5 && off(l.line.p2(), leg.p1(), u) <= 1.5;
                    if (!legOnLine && !lineOnLeg) continue;
                    double a = QPointF::dotProduct(l.line.p1() - leg.p1(), u), b = QPointF::dotProduct(l.line.p2() - leg.p1(), u);
                    spans.emplace_back(std::min(a, b), std::max(a, b));
                }
                // (a line passes under a label that found no free place, broken around it)
                const double gap = std::max(d.m.radius / 20.0 + 1, d.m.labelGap + 1.0) + 2;
                for (const TDiagramArrow& a : d.arrows) {
                    if (a.placed.conflicts == 0) continue;
                    const QRectF box = QRectF(a.placed.box.bounds()).adjusted(-gap, -gap, gap, gap);
                    double t0 = 0, t1 = length;
                    for (const auto& [p, dp, lo, hi] : {std::tuple{leg.p1().x(), u.x(), box.left(), box.right()},
                                                         std::tuple{leg.p1().y(), u.y(), box.top(), box.bottom()}}) {
                        if (std::abs(dp) < 1e-9) {
                            if (p < lo || p > hi) t0 = length + 1;
                            continue;
                        }
                        t0 = std::max(t0, std::min((lo - p) / dp, (hi - p) / dp));
                        t1 = std::min(t1, std::max((lo - p) / dp, (hi - p) / dp));
                    }
                    if (t0 <= t1) spans.emplace_back(t0, t1);
                }
                std::sort(spans.begin(), spans.end());
                double reach = 0;
                for (const auto& [a, b] : spans)
                    if (a <= reach + 1.5) reach = std::max(reach, b);
                return reach >= length - 1.5;
            };
            std::vector<std::string> notDrawn;
            for (const TDiagramArrow& a : d.arrows) {
                const QVector<QPoint> path = a.shape.path();
                for (qsizetype k = 0; k + 1 < path.size(); ++k) {
                    const QLineF leg(path[k], path[k + 1]);
                    if (!covered(leg, a.critical))
                        notDrawn.push_back(a.label.toStdString() + " leg " + std::to_string(k) + (a.critical ? " (red)" : ""));
                }
            }
            ExpectFaults(notDrawn, 0, what + " (legs not drawn)");
        }
}

// The window and its picture (pixels): every word whole and apart, nothing
// left of or above the picture.
TEST(NetworkDiagramShapes, OnScreenAndAsPicture) {
    for (const Shape& shape : kShapes)
        for (const int n : {1, 2, 20, 500, 2000}) {
            const std::string what = std::string(shape.name) + ", " + std::to_string(n) + " activities";
            Made made = MakeNetwork(shape, n);
            ASSERT_EQ(made.net.problem, TCpmProblem::None) << what;
            const TDiagramMetrics m = ScreenDiagramMetrics(made.items);
            std::vector<TVorb> events = made.net.events;
            RecordingCanvas screen(96, 1000, 1000);
            screen.setFontSize(11);
            TNetworkDrawing d = PlaceAndLayOutNetwork(
                {made.net.kegiatan, made.net.heads, std::max(made.net.rows, 1), made.net.length, DiagramCanvasMeasure(screen)},
                events, m);
            MoveDiagramToTopLeft(d, events);
            EXPECT_GE(d.bounds.left(), 0) << what;
            EXPECT_GE(d.bounds.top(), 0) << what;
            EXPECT_LE(d.bounds.top(), d.m.rowPitch) << what;
            ExpectDrawnApart(d, 96, what);
            // the events moved with the drawing
            if (!d.nodes.empty()) {
                EXPECT_EQ(d.nodes.front().centre, QPoint(events[1].Durasi, events[1].Mulai)) << what;
            }
        }
}

// A diagram whose labels all find a free place keeps its pitches; a web
// whose labels want length on arrows along its rows has those arrows made
// longer; a dense web is spread until its labels find a free place (but for
// one label in a hundred, with the lines under it broken), and its events
// stand where it is drawn.
// Into the end event, the arrows from far off share one line between rows:
// each draws only the stretch of it not drawn before, and hardly one runs
// across the diagram on its own.
TEST(NetworkDiagramShapes, CrowdedWebsSpreadAndShareTheLineIntoTheEnd) {
    struct Case {
        int shape, n;
        bool spread, lengthened;
    };
    for (const Case& c : {Case{0, 20, false, true}, Case{1, 500, false, false}, Case{3, 500, false, true},
                          Case{4, 500, false, true}, Case{10, 500, false, true}, Case{10, 1000, false, true},
                          Case{10, 2000, true, true}}) {
        const Shape& shape = kShapes[c.shape];
        const std::string what = std::string(shape.name) + ", " + std::to_string(c.n) + " activities";
        Made made = MakeNetwork(shape, c.n);
        const TDiagramMetrics m = ScreenDiagramMetrics(made.items);
        std::vector<TVorb> events = made.net.events;
        RecordingCanvas screen(96, 1000, 1000);
        screen.setFontSize(11);
        int32_t axis = 0;
        const TDiagramNetwork net{made.net.kegiatan, made.net.heads, std::max(made.net.rows, 1), made.net.length,
                                  DiagramCanvasMeasure(screen)};
        const TNetworkDrawing d = PlaceAndLayOutNetwork(net, events, m, &axis);
        // every label free, but for one in a hundred with the lines under it broken
        EXPECT_EQ(d.crowdedLabels, d.brokenUnder) << what;
        EXPECT_LE(d.brokenUnder, int(d.arrows.size()) / kBrokenLabelsOneIn) << what;
        if (d.arrows.size() < 100) {
            EXPECT_EQ(d.crowdedLabels, 0) << what;
        }
        EXPECT_EQ(d.m.rowPitch > m.rowPitch, c.spread) << what;
        // arrows made longer: a longer axis than the events placed at the pitches drawn
        std::vector<TVorb> placed = made.net.events;
        const int32_t placedAxis = PlaceNetworkNodes(placed, d.m, std::max(made.net.rows, 1), made.net.length);
        EXPECT_EQ(axis > placedAxis, c.lengthened) << what << ": axis " << axis << " placed " << placedAxis;
        // the first step that meets the rule: each closer one, laid out whole,
        // leaves a label with no free place or more over broken lines than may be
        for (const TDiagramSpread& step : kDiagramSpreads) {
            const TDiagramMetrics closer = SpreadDiagramMetrics(m, step);
            if (closer.rowPitch == d.m.rowPitch && closer.colPitch == d.m.colPitch) break;
            std::vector<TVorb> tried = made.net.events;
            const TNetworkDrawing t = LayOutNetworkAtSpread(net, tried, m, step);
            EXPECT_TRUE(t.crowdedLabels > t.brokenUnder || t.brokenUnder > int(t.arrows.size()) / kBrokenLabelsOneIn)
                << what << ": the closer step " << step.rows << "/" << step.columns << " meets the rule";
        }
        EXPECT_GE(d.m.colPitch, m.colPitch) << what;
        EXPECT_EQ(d.m.radius, m.radius) << what;
        EXPECT_EQ(d.nodes.back().centre, QPoint(events.back().Durasi, events.back().Mulai)) << what;
        EXPECT_GT(axis, 0) << what;
        // the drawn stretches along lines between rows into the end event: apart
        const QPoint end = d.nodes.back().centre;
        std::map<int, std::vector<std::pair<int, int>>> along;
        int sharing = 0;
        for (const TDiagramArrow& a : d.arrows) {
            if (!a.shared) continue;
            EXPECT_EQ(a.head, end) << what;
            EXPECT_FALSE(a.critical) << what;
            ++sharing;
            // (along the shared line, and along a line between rows out to it)
            for (const QLine& l : DrawnLines(a))
                if (l.y1() == l.y2() && l.y1() != a.tail.y() && l.x1() != l.x2())
                    along[l.y1()].emplace_back(std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2()));
        }
        EXPECT_EQ(sharing > 0, c.shape >= 3) << what;
        // and hardly one of them runs across the diagram on its own: where no
        // way down from its row is clear, it goes out along the line between rows
        int farOff = 0, alone = 0;
        for (const TDiagramArrow& a : d.arrows)
            if (a.head == end && !a.critical && a.head.x() - a.tail.x() > 2 * d.m.colPitch && a.tail.y() != end.y()) {
                ++farOff;
                if (!a.shared) ++alone;
            }
        EXPECT_LE(alone, farOff / 25) << what << ": " << alone << " of " << farOff << " arrows from far off into the end alone";
        for (auto& [y, spans] : along) {
            std::sort(spans.begin(), spans.end());
            for (size_t i = 1; i < spans.size(); ++i)
                EXPECT_GE(spans[i].first, spans[i - 1].second) << what << ": drawn twice along the line at y " << y;
        }
    }
}

// Events of close times in one row: the arrow between them is made longer
// for its label, the events after it move right by as much, those before
// stay where they were placed, and every label stands on its own arrow.
TEST(NetworkDiagramShapes, AShortArrowAlongARowIsMadeLongerForItsLabel) {
    // a chain (one row): two one-week items, then longer ones; a week about
    // a hundred pixels, its events apart but its arrow shorter than its label
    std::vector<TVorb> items{Act(1, QStringLiteral("+0"), 1), Act(2, QStringLiteral("+1"), 1), Act(3, QStringLiteral("+2"), 5),
                             Act(4, QStringLiteral("+3"), 5), Act(5, QStringLiteral("+4"), 6)};
    TCpmNetwork net = BuildCpmNetwork(items, QStringLiteral("+5"), 0);
    SortNetworkNodes(net.events);
    const TDiagramMetrics m = ScreenDiagramMetrics(items);
    RecordingCanvas screen(96, 1000, 1000);
    screen.setFontSize(11);
    std::vector<TVorb> placed = net.events;
    PlaceNetworkNodes(placed, m, std::max(net.rows, 1), net.length);
    std::vector<TVorb> events = net.events;
    const TNetworkDrawing d =
        PlaceAndLayOutNetwork({net.kegiatan, net.heads, std::max(net.rows, 1), net.length, DiagramCanvasMeasure(screen)}, events, m);
    ASSERT_EQ(d.m.colPitch, m.colPitch);
    ASSERT_EQ(events.size(), placed.size());
    // (as placed, the one-week arrows are shorter than their labels)
    const int label = screen.textWidth(QStringLiteral("K2 = 1"));
    int shortOnes = 0;
    for (size_t pos = 2; pos < placed.size(); ++pos)
        if (placed[pos].Mulai == placed[pos - 1].Mulai && placed[pos].Durasi - placed[pos - 1].Durasi - 2 * m.radius < label) ++shortOnes;
    EXPECT_EQ(shortOnes, 2);
    int32_t moved = 0;
    for (size_t pos = 1; pos < events.size(); ++pos) {
        const int32_t by = events[pos].Durasi - placed[pos].Durasi;
        EXPECT_EQ(events[pos].Mulai, placed[pos].Mulai) << pos;
        EXPECT_GE(by, moved) << "event " << pos << " moved less than one before it";
        moved = by;
        // each arrow along the row: its label between the circles, with a blank either side
        if (pos >= 2 && events[pos].Mulai == events[pos - 1].Mulai) {
            EXPECT_GE(events[pos].Durasi - events[pos - 1].Durasi - 2 * m.radius, label + 8) << pos;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(events[1].Durasi, placed[1].Durasi);  // the first event stays
    EXPECT_EQ(d.crowdedLabels, 0);
    for (const TDiagramArrow& a : d.arrows) {
        // on its own arrow: between the circles, above or below the line
        const QRect b = a.placed.box.bounds();
        EXPECT_GE(b.left(), a.tail.x() + m.radius) << a.label.toStdString();
        EXPECT_LE(b.right(), a.head.x() - m.radius) << a.label.toStdString();
    }
    ExpectDrawnApart(d, 96, "a chain with one-week items");
}

// A layout handed the nodes of the one before (each step of a spread, the
// layout for page cuts) moves them with their texts: at each size, on the
// short axis and for cuts, every node text stands and is sized, and every
// label reads and stands, as in a layout that makes its nodes anew.
TEST(NetworkDiagramShapes, NodesHandedOnStandAsNodesMadeAnew) {
    auto same = [](const TTextBox& a, const TTextBox& b) {
        return a.corner == b.corner && a.size == b.size && a.orientation == b.orientation && a.fontSize == b.fontSize;
    };
    auto expectSameNodes = [&](const TNetworkDrawing& x, const TNetworkDrawing& y, const std::vector<TVorb>& events,
                               const std::string& what) {
        EXPECT_EQ(x.nodes.size(), events.size() - 1) << what;
        EXPECT_EQ(x.nodes.size(), y.nodes.size()) << what;
        int smaller = 0;
        if (x.nodes.size() != y.nodes.size() || x.nodes.size() + 1 != events.size()) return smaller;
        for (size_t i = 0; i < x.nodes.size(); ++i) {
            const TDiagramNode& p = x.nodes[i];
            const TDiagramNode& q = y.nodes[i];
            EXPECT_EQ(p.centre, q.centre) << what;
            EXPECT_EQ(p.centre, QPoint(events[i + 1].Durasi, events[i + 1].Mulai)) << what;
            EXPECT_EQ(p.number, q.number) << what;
            EXPECT_EQ(p.earliest, q.earliest) << what;
            EXPECT_EQ(p.latest, q.latest) << what;
            EXPECT_TRUE(same(p.numberBox, q.numberBox) && same(p.earliestBox, q.earliestBox) && same(p.latestBox, q.latestBox))
                << what << ", event " << p.number.toStdString();
            EXPECT_EQ(p.box, q.box) << what;
            EXPECT_EQ(p.number, QString::number(events[i + 1].Nomor)) << what;
            smaller += p.earliestBox.fontSize < x.m.fontSize || p.latestBox.fontSize < x.m.fontSize;
        }
        return smaller;
    };
    Made made = MakeNetwork(kShapes[4], 300);  // two-digit weeks: times of up to four digits
    RecordingCanvas printer(300, 2480, 3508);
    printer.setFontSize(11);
    const TDiagramMeasure measure = DiagramCanvasMeasure(printer);
    const TDiagramMetrics full = PrintedDiagramMetrics(made.items, 1.0f);
    const TDiagramNetwork net{made.net.kegiatan, made.net.heads, std::max(made.net.rows, 1), made.net.length, measure};
    int smaller = 0, spread = 0;
    for (const auto& [pt, shortAxis] : {std::pair{full.fontSize, false}, std::pair{6, false}, std::pair{full.fontSize, true}}) {
        const std::string what = std::to_string(pt) + " pt" + (shortAxis ? ", short axis" : "");
        const TDiagramMetrics m = ScaleDiagramMetrics(full, pt);
        std::vector<TVorb> events = made.net.events;
        // (the steps after the first take the nodes of the step before)
        const TNetworkDrawing a = SpreadAndLayOutNetwork(net, events, m, nullptr, shortAxis);
        spread += a.m.rowPitch != m.rowPitch;
        const TNetworkDrawing anew = LayOutNetworkDiagram(made.net.kegiatan, made.net.heads, events, a.m, measure);
        smaller += expectSameNodes(a, anew, events, what);
        // and laid out again for cuts through the middle, handed a's nodes or none
        const TDiagramCuts cuts{{a.bounds.center().x()}, {a.bounds.center().y()}, 0};
        const TNetworkDrawing ac = LayOutNetworkForCuts(net, events, a, cuts);
        TNetworkDrawing noNodes = a;
        noNodes.nodes.clear();
        const TNetworkDrawing bc = LayOutNetworkForCuts(net, events, noNodes, cuts);
        expectSameNodes(ac, bc, events, what + ", cut");
        ASSERT_EQ(ac.arrows.size(), bc.arrows.size()) << what;
        for (size_t i = 0; i < ac.arrows.size(); ++i) {
            EXPECT_EQ(ac.arrows[i].label, bc.arrows[i].label) << what;
            EXPECT_TRUE(same(ac.arrows[i].placed.box, bc.arrows[i].placed.box)) << what << ", " << ac.arrows[i].label.toStdString();
        }
    }
    // (some of the times set smaller to fit their part of the circle; some
    // layouts spread, their nodes handed on from step to step)
    EXPECT_GT(smaller, 0);
    EXPECT_GT(spread, 0);
}
