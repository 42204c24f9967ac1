// The geometry of the node-and-arrow diagram that keeps its words apart and
// on the paper: where an arrow's label goes, the size the printed diagram is
// drawn at, and the pages a diagram too large for one is spread over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "tests/schedule/network_activity.h"
#include "tests/support/recording_canvas.h"

namespace {

// About the printer's font at 300 dpi: 2 dots a point for each character, 4 for the height.
QSize Measured(const QString& text, int points) { return QSize(int(text.size()) * points * 2, points * 4); }


// `strands` parallel chains of `items` activities in all, 1 to 3 weeks each:
// as many node rows as strands.
TCpmNetwork Strands(int items, int strands) {
    std::vector<TVorb> list;
    QString akhir;
    for (int i = 0; i < items; ++i)
        list.push_back(Act(i + 1, i < strands ? QStringLiteral("+0") : QStringLiteral("+%1").arg(i + 1 - strands),
                           1 + i % 3));
    for (int i = items - strands; i < items; ++i) akhir += QStringLiteral("+%1").arg(i + 1);
    TCpmNetwork n = BuildCpmNetwork(list, akhir, 13);
    SortNetworkNodes(n.events);
    return n;
}

// How far the label stands off its first place across the arrow (upwards positive).
double OffTheArrow(const TArrowShape& a, QPoint corner) {
    const QPoint d = corner - a.label;
    return d.x() * std::sin(a.angle) - d.y() * std::cos(a.angle);
}

}  // namespace

TEST(NetworkDiagramLabels, GoToTheFirstFreePlaceAlongTheirArrow) {
    const TDiagramMetrics m = PrintedDiagramMetrics({}, 1.0f);  // r 108, lift 45, 11 pt
    const QString label = QStringLiteral("K40 = 1");
    struct Case {
        const char* rule;
        QPoint tail, head;
        std::function<void(TDiagramSpace&, const TArrowShape&)> taken;
        bool moves;       // leaves its first place
        int fontSize;     // the size it is drawn at
        bool free;
        bool lifted = false;  // stands further off the arrow
    } cases[] = {
        {"a free place is kept", {200, 600}, {2000, 600}, [](TDiagramSpace&, const TArrowShape&) {}, false, 11, true},
        {"off a node circle, further along", {200, 600}, {2000, 600},
         [](TDiagramSpace& s, const TArrowShape& a) { s.addCircle(a.label + QPoint(60, 0), 108); }, true, 11, true},
        {"off a node number on a slanting arrow", {200, 600}, {1700, 1800},
         [](TDiagramSpace& s, const TArrowShape& a) { s.addText({a.label + QPoint(20, 10), QSize(60, 44), 0}); },
         true, 11, true},
        {"off a label placed before", {200, 600}, {2000, 600},
         [](TDiagramSpace& s, const TArrowShape& a) { s.addText({a.label, QSize(154, 44), a.orientation}); }, true, 11,
         true},
        {"off a page cut", {200, 600}, {2000, 600},
         [](TDiagramSpace& s, const TArrowShape& a) { s.setCuts({a.label.x() + 50}, {}); }, true, 11, true},
        {"a short arrow: back towards the tail", {0, 600}, {440, 600}, [](TDiagramSpace&, const TArrowShape&) {},
         true, 11, true},
        {"no room at 11 pt: smaller", {0, 600}, {360, 600}, [](TDiagramSpace&, const TArrowShape&) {}, true, 10, true},
        {"too short even at 6 pt: further off the arrow", {0, 600}, {270, 600},
         [](TDiagramSpace&, const TArrowShape&) {}, true, 6, true, true},
        {"nowhere free: kept as it was", {200, 600}, {2000, 600},
         [](TDiagramSpace& s, const TArrowShape&) { s.addText({QPoint(0, 0), QSize(3000, 3000), 0}); }, false, 11,
         false},
    };
    for (const Case& c : cases) {
        const TArrowShape a = NetworkArrowShape(c.tail.x(), c.tail.y(), c.head.x(), c.head.y(), m);
        TDiagramSpace space;
        space.addCircle(c.tail, m.radius);
        space.addCircle(c.head, m.radius);
        c.taken(space, a);
        const TArrowLabel placed = PlaceArrowLabel(a, label, m, Measured, space);
        EXPECT_EQ(placed.box.corner != a.label, c.moves) << c.rule;
        EXPECT_EQ(placed.fontSize, c.fontSize) << c.rule;
        EXPECT_EQ(space.isFree(placed.box), c.free) << c.rule;
        EXPECT_EQ(placed.box.orientation, a.orientation) << c.rule;  // keeps its turn
        EXPECT_EQ(placed.box.size, Measured(label, placed.fontSize)) << c.rule;
        if (c.lifted) {
            EXPECT_GT(OffTheArrow(a, placed.box.corner), 1.5) << c.rule;
        } else {
            EXPECT_NEAR(OffTheArrow(a, placed.box.corner), 0, 1.5) << c.rule;
        }
    }
}

// On screen (the window, the picture) a label's letters stand a clear gap
// of 4 pixels off their own arrow at every slant.
TEST(NetworkDiagramLabels, StandAClearGapOffTheirArrow) {
    struct Case {
        const char* what;
        int dpi;
        TDiagramMetrics m;
        double gap;
    } cases[] = {
        {"screen", 96, ScreenDiagramMetrics({}), 4},
        {"screen, narrow columns", 96, ScreenDiagramMetrics({Act(1, "+0", 4)}), 4},
        {"screen, wide columns", 96, ScreenDiagramMetrics({Act(1, "+0", 2)}), 4},
    };
    const QString label = QStringLiteral("K40 = 12");
    for (const Case& c : cases) {
        RecordingCanvas canvas(c.dpi, 3000, 3000);
        canvas.setFontSize(11);
        const TDiagramMeasure measure = DiagramCanvasMeasure(canvas);
        const int32_t far = 8 * c.m.colPitch;
        for (const QPoint head : {QPoint(far, 0), QPoint(far, far / 4), QPoint(far, far), QPoint(far / 4, far),
                                  QPoint(far, -far / 3), QPoint(0, far)}) {
            const QPoint tail(0, 0);
            const TArrowShape a = NetworkArrowShape(tail.x(), tail.y(), head.x(), head.y(), c.m);
            TDiagramSpace space;
            space.addCircle(tail, c.m.radius);
            space.addCircle(head, c.m.radius);
            const TArrowLabel placed = PlaceArrowLabel(a, label, c.m, measure, space);
            ASSERT_TRUE(space.isFree(placed.box)) << c.what;
            // the distance of the letters' nearest corner from the arrow's line
            const QPointF u = QPointF(head - tail) / std::hypot(double(head.x()), double(head.y()));
            double nearest = 1e300;
            for (const QPointF& p : LabelInk(placed.box).outline())
                nearest = std::min(nearest, std::abs(p.x() * u.y() - p.y() * u.x()));
            EXPECT_GE(nearest, c.gap)
                << c.what << " towards " << head.x() << "," << head.y() << ": " << nearest << " of "
                << placed.box.size.height();
        }
    }
}

TEST(NetworkDiagramPaper, ScaleFitAndPages) {
    const TDiagramMetrics full = PrintedDiagramMetrics({Act(1, "+0", 2)}, 1.0f);
    const TDiagramMetrics six = ScaleDiagramMetrics(full, 6);
    EXPECT_EQ(six.fontSize, 6);
    EXPECT_EQ(six.radius, 59);     // 108 x 6/11
    EXPECT_EQ(six.colPitch, 409);  // 750 x 6/11
    EXPECT_EQ(six.rowPitch, 327);
    EXPECT_EQ(ScaleDiagramMetrics(full, 11).radius, full.radius);

    EXPECT_TRUE(DiagramFitsPage(QRect(0, 0, 2480, 3508), QSize(2480, 3508)));
    EXPECT_FALSE(DiagramFitsPage(QRect(0, 0, 2481, 100), QSize(2480, 3508)));
    EXPECT_FALSE(DiagramFitsPage(QRect(-1, 0, 10, 10), QSize(2480, 3508)));

    // Three rows of nodes 100 high, 300 apart, on pages 1000 x 450: cut
    // down in the middle of each gap between the rows, the page's height
    // allowing; across where the page ends, which falls between two nodes.
    const std::vector<QRect> nodes = {QRect(100, 100, 100, 100), QRect(700, 400, 100, 100),
                                      QRect(1300, 700, 100, 100)};
    const std::vector<QRect> pages = DiagramPageRegions(nodes, QRect(100, 100, 1300, 700), QSize(1000, 450));
    const std::vector<QRect> expected = {QRect(0, 0, 1000, 300), QRect(1000, 0, 400, 300),
                                         QRect(0, 300, 1000, 300), QRect(1000, 300, 400, 300),
                                         QRect(0, 600, 1000, 200), QRect(1000, 600, 400, 200)};
    EXPECT_EQ(pages, expected);
}

// A 1-row network keeps its size where it fits; on a page too narrow for
// its last node it is drawn a point smaller, still on one page.
TEST(NetworkDiagramPaper, ASmallNetworkOnOnePage) {
    struct Case {
        const char* rule;
        QSize page;
        int fontSize;
    } cases[] = {
        {"Letter across: full size", {3300, 2550}, 11},
        {"Letter: the last node would stand off the paper", {2550, 3300}, 10},
        {"A4", {2480, 3508}, 10},
    };
    for (const Case& c : cases) {
        TCpmNetwork n = Strands(1, 1);
        const TDiagramMetrics full = PrintedDiagramMetrics({Act(1, "+0", 4)}, 1.0f);
        const TPrintedDiagram p =
            LayOutPrintedDiagram(n.kegiatan, n.heads, n.events, full, n.rows, n.length, Measured, c.page);
        EXPECT_EQ(p.drawing.m.fontSize, c.fontSize) << c.rule;
        ASSERT_EQ(p.pages.size(), 1u) << c.rule;
        EXPECT_EQ(p.pages[0], QRect(QPoint(0, 0), c.page)) << c.rule;
        EXPECT_TRUE(DiagramFitsPage(p.drawing.bounds, c.page)) << c.rule;
        // the events are placed at the size chosen
        EXPECT_EQ(n.events[1].Durasi, p.drawing.m.left) << c.rule;
    }
}

// 91 activities in 13 strands (13 node rows, 26 inches high at full size)
// on A4 and Letter: at 6 pt over pages across then down, no node and no
// label cut by a page edge, and every label clear of the nodes and of
// each other.
TEST(NetworkDiagramPaper, ThirteenRowsOverSeveralPages) {
    for (const auto paper : {RecordingCanvas::Paper::A4, RecordingCanvas::Paper::Letter}) {
        RecordingCanvas printer(300, paper);
        const QSize page(printer.pageWidth(), printer.pageHeight());
        TCpmNetwork n = Strands(91, 13);
        ASSERT_EQ(n.rows, 13);
        std::vector<TVorb> items;
        for (int i = 0; i < 91; ++i) items.push_back(Act(i + 1, {}, 1 + i % 3));
        printer.setFontSize(11);
        const TPrintedDiagram p = LayOutPrintedDiagram(n.kegiatan, n.heads, n.events, PrintedDiagramMetrics(items, 1.0f),
                                                       n.rows, n.length, DiagramCanvasMeasure(printer), page);
        const TNetworkDrawing& d = p.drawing;
        EXPECT_EQ(d.m.fontSize, kSmallestDiagramFont);
        ASSERT_GT(p.pages.size(), 1u);
        for (size_t i = 0; i < p.pages.size(); ++i) {
            const QRect& r = p.pages[i];
            EXPECT_LE(r.width(), page.width());
            EXPECT_LE(r.height(), page.height());
            if (i > 0) {  // across, then down
                const QRect& before = p.pages[i - 1];
                EXPECT_TRUE(r.top() > before.top() || (r.top() == before.top() && r.left() > before.left()));
            }
        }
        // Every node and every label lies whole on exactly one page: the one
        // where it stands (the page less the strip it shows of its neighbours).
        ASSERT_EQ(p.items.size(), p.pages.size());
        auto pagesHolding = [&](const QRect& box) {
            int n = 0;
            for (size_t i = 0; i < p.pages.size(); ++i)
                if (p.items[i].own.contains(box.center()) && p.pages[i].contains(box)) ++n;
            return n;
        };
        for (const TDiagramNode& node : d.nodes) EXPECT_EQ(pagesHolding(node.box), 1) << node.number.toStdString();
        ASSERT_EQ(d.arrows.size(), 91u);
        for (const TDiagramArrow& a : d.arrows)
            EXPECT_EQ(pagesHolding(a.placed.box.bounds()), 1) << a.label.toStdString();
        // Clear of every node and of every other label.
        for (size_t k = 0; k < d.arrows.size(); ++k) {
            TDiagramSpace others;
            for (const TDiagramNode& node : d.nodes) {
                others.addCircle(node.centre, d.m.radius);
                for (const TTextBox* b : {&node.numberBox, &node.earliestBox, &node.latestBox}) others.addText(*b);
            }
            for (size_t j = 0; j < d.arrows.size(); ++j)
                if (j != k) others.addText(d.arrows[j].placed.box);
            const TDiagramArrow& a = d.arrows[k];
            EXPECT_TRUE(others.isFree(a.placed.box)) << a.label.toStdString() << " from " << a.shape.from.x() << ","
                << a.shape.from.y() << " to " << a.shape.to.x() << "," << a.shape.to.y() << " at "
                << a.placed.box.corner.x() << "," << a.placed.box.corner.y() << " size " << a.placed.box.size.width()
                << "x" << a.placed.box.size.height() << " pt " << a.placed.fontSize << " turn " << a.placed.box.orientation;
            EXPECT_GE(d.arrows[k].placed.fontSize, kSmallestDiagramFont);
        }

        // Drawn page by page: every text inside its page, each label once.
        printer.beginDoc(QStringLiteral("jaringan"));
        printer.setBrushClear();
        EXPECT_TRUE(DrawPrintedDiagram(printer, p));
        printer.endDoc();
        std::map<QString, int> labels;
        for (const CanvasCall* t : printer.texts()) {
            if (t->text.startsWith(QLatin1Char('K'))) ++labels[t->text];
            EXPECT_GE(t->x(), 0) << t->describe().toStdString();
            EXPECT_GE(t->y(), 0) << t->describe().toStdString();
            if (t->font.orientation % 3600 == 0) {
                EXPECT_LE(t->x() + printer.textWidth(t->text), page.width()) << t->describe().toStdString();
                EXPECT_LE(t->y() + printer.textHeight(t->text), page.height()) << t->describe().toStdString();
            }
        }
        EXPECT_EQ(labels.size(), 91u);
        for (const auto& [text, count] : labels) EXPECT_EQ(count, 1) << text.toStdString();
        EXPECT_EQ(printer.pageCount(), PrintedSheetCount(p));
    }
}

// A label that found no free place, over lines of other arrows alone: the
// lines are drawn broken around it, a clear gap off its letters; where the
// break would take an arrowhead or a line's corner, or the label lies over
// its own arrow, nothing is broken.
TEST(NetworkDiagramLabels, LinesPassUnderALabelWithNoFreePlace) {
    const TDiagramMetrics m = PrintedDiagramMetrics({}, 1.0f);  // r 108: a gap of 6.4 dots
    const TTextBox label{QPoint(1000, 970), QSize(154, 44), 0, 11};  // its letters down to y 1004
    auto arrow = [&](QPoint tail, QPoint head) {
        TDiagramArrow a;
        a.tail = tail;
        a.head = head;
        a.shape = NetworkArrowShape(tail.x(), tail.y(), head.x(), head.y(), m);
        const QVector<QPoint> path = a.shape.path();
        for (qsizetype k = 0; k + 1 < path.size(); ++k) a.lines << QLine(path[k], path[k + 1]);
        return a;
    };
    struct Case {
        const char* rule;
        QPoint tail, head;  // the other arrow's
        int bend;           // its line drawn in two legs that meet at this height (0: one)
        bool broken;
    } cases[] = {
        {"a line across its middle", {1080, 400}, {1080, 1600}, 0, true},
        {"a slanting line", {800, 500}, {1300, 1500}, 0, true},
        {"an arrowhead under it", {1080, 400}, {1080, 1090}, 0, false},
        {"a corner under it", {1080, 400}, {1080, 1600}, 985, false},
        {"a corner off it", {1080, 400}, {1080, 1600}, 1100, true},
    };
    for (const Case& c : cases) {
        std::vector<TDiagramArrow> arrows{arrow({600, 1010}, {1400, 1010}), arrow(c.tail, c.head)};
        if (c.bend) {
            const QLine l = arrows[1].lines[0];
            arrows[1].lines = {QLine(l.p1(), QPoint(1080, c.bend)), QLine(QPoint(1080, c.bend), l.p2())};
        }
        arrows[0].placed = {label, 11, 1};
        const QVector<QLine> own = arrows[0].lines, before = arrows[1].lines;
        EXPECT_EQ(BreakLinesUnderLabel(arrows, 0, m), c.broken) << c.rule;
        EXPECT_EQ(arrows[0].lines, own) << c.rule;
        if (!c.broken) {
            EXPECT_EQ(arrows[1].lines, before) << c.rule;
            continue;
        }
        // one piece more, from the line's ends, each a clear gap off the letters
        ASSERT_EQ(arrows[1].lines.size(), before.size() + 1) << c.rule;
        EXPECT_EQ(arrows[1].lines.front().p1(), before.front().p1()) << c.rule;
        EXPECT_EQ(arrows[1].lines.back().p2(), before.back().p2()) << c.rule;
        TDiagramSpace space(256, 6);
        double drawn = 0, whole = 0;
        for (const QLine& l : arrows[1].lines) {
            space.addSegment(l.p1(), l.p2(), 1);
            drawn += std::hypot(l.dx(), l.dy());
        }
        EXPECT_TRUE(space.isFree(LabelInk(label))) << c.rule;
        // the gap no longer than the letters and the gaps either side
        for (const QLine& l : before) whole += std::hypot(l.dx(), l.dy());
        EXPECT_GT(drawn, whole - std::hypot(154.0, 44.0) - 20) << c.rule;
    }
    // over its own arrow: nothing broken
    std::vector<TDiagramArrow> arrows{arrow({600, 990}, {1400, 990}), arrow({1080, 400}, {1080, 1600})};
    arrows[0].placed = {label, 11, 5};
    const QVector<QLine> before = arrows[1].lines;
    EXPECT_FALSE(BreakLinesUnderLabel(arrows, 0, m));
    EXPECT_EQ(arrows[1].lines, before);
}

// A label keeps a little away from what it passes: a circle or a text
// nearer than the clearance counts as taken; one touching, with none, not.
TEST(NetworkDiagramLabels, KeepTheirClearance) {
    const TTextBox box{QPoint(200, 100), QSize(100, 40), 0};
    struct Case {
        const char* rule;
        double clearance;
        std::function<void(TDiagramSpace&)> taken;
        bool free;
        bool cut = false;
    } cases[] = {
        {"a circle touching", 0, [](TDiagramSpace& s) { s.addCircle({150, 120}, 50); }, true},
        {"a circle 3 dots off, clearance 5", 5, [](TDiagramSpace& s) { s.addCircle({147, 120}, 50); }, false},
        {"a circle 6 dots off, clearance 5", 5, [](TDiagramSpace& s) { s.addCircle({144, 120}, 50); }, true},
        {"a text touching", 0, [](TDiagramSpace& s) { s.addText({QPoint(300, 100), QSize(50, 40), 0}); }, true},
        {"a text 3 dots below, clearance 5", 5, [](TDiagramSpace& s) { s.addText({QPoint(200, 143), QSize(50, 40), 0}); },
         false},
        {"a turned text over it", 0, [](TDiagramSpace& s) { s.addText({QPoint(250, 200), QSize(200, 40), 900}); },
         false},
        // a line through its letters, with no clearance: along them, slanting, or a text inside a larger one
        {"a line along its letters", 0, [](TDiagramSpace& s) { s.addSegment({150, 115}, {350, 115}, 1); }, false},
        {"a line slanting through it", 0, [](TDiagramSpace& s) { s.addSegment({180, 60}, {320, 160}, 1); }, false},
        {"a line along it just above", 0, [](TDiagramSpace& s) { s.addSegment({150, 99}, {350, 99}, 1); }, true},
        {"a small text inside it", 0, [](TDiagramSpace& s) { s.addText({QPoint(220, 110), QSize(20, 10), 0}); }, false},
        {"a cut through it", 0, [](TDiagramSpace& s) { s.setCuts({}, {120}); }, false, true},
        {"a cut at its top", 0, [](TDiagramSpace& s) { s.setCuts({}, {100}); }, true, true},
    };
    for (const Case& c : cases) {
        TDiagramSpace space(256, c.clearance);
        c.taken(space);
        EXPECT_EQ(space.isFree(box), c.free) << c.rule;
        // the shape found under it (the one each case adds), and that shape alone asked again
        int first = -2;
        EXPECT_EQ(space.conflictsNoting(box, -1, 1, &first) == 0, c.free) << c.rule;
        EXPECT_EQ(first, c.free || c.cut ? -1 : 0) << c.rule;
        EXPECT_EQ(space.liesOver(box, 0), !c.free && !c.cut) << c.rule;
    }
}

// The circle a line passes (nearer than its radius and the clearance),
// other than those at the line's own ends.
TEST(NetworkDiagramSpace, NamesTheCircleALineMeets) {
    TDiagramSpace space(64, 5);
    for (const QPoint c : {QPoint(100, 100), QPoint(300, 100), QPoint(200, 300)}) space.addCircle(c, 20);
    struct Case {
        const char* rule;
        QPoint a, b, skipA, skipB;
        std::optional<QPoint> met;
    } cases[] = {
        {"along the row 26 dots off", {0, 126}, {400, 126}, {}, {}, std::nullopt},
        {"along the row 24 dots off", {0, 124}, {400, 124}, {}, {}, QPoint(100, 100)},
        {"the first one its own end", {0, 124}, {400, 124}, {100, 100}, {}, QPoint(300, 100)},
        {"both its own ends", {100, 100}, {300, 100}, {100, 100}, {300, 100}, std::nullopt},
        {"down across the rows", {200, 0}, {200, 400}, {}, {}, QPoint(200, 300)},
        {"a slanting line between them", {0, 200}, {400, 190}, {}, {}, std::nullopt},
        {"a single point inside one", {305, 95}, {305, 95}, {}, {}, QPoint(300, 100)},
    };
    for (const Case& c : cases) {
        const std::optional<TDiagramSpace::CircleMet> met = space.circleMet(c.a, c.b, c.skipA, c.skipB);
        EXPECT_EQ(met.has_value(), c.met.has_value()) << c.rule;
        EXPECT_EQ(space.segmentMeetsCircle(c.a, c.b, c.skipA, c.skipB), c.met.has_value()) << c.rule;
        if (met && c.met) {
            EXPECT_EQ(met->centre, *c.met) << c.rule;
            EXPECT_DOUBLE_EQ(met->reach, 24.5) << c.rule;
        }
    }
}

// ---- Every shape of network on every paper -----------------------------------------------

namespace {

// A bill of `n` items of one shape and the end activity's list.
struct Shape {
    const char* name;
    std::function<void(int n, std::vector<TVorb>& items, QString& akhir)> make;
};

void Chain(int n, std::vector<TVorb>& items, QString& akhir, const std::function<int32_t(int)>& durasi) {
    for (int i = 1; i <= n; ++i) items.push_back(Act(i, QStringLiteral("+%1").arg(i - 1), durasi(i)));
    akhir = n > 0 ? QStringLiteral("+%1").arg(n) : QString();
}

// Each item names 1 to 3 of the 20 before it (the first three the start);
// the end names every item nothing names.
void Random(int n, std::vector<TVorb>& items, QString& akhir, const std::function<int32_t(std::mt19937&)>& durasi) {
    std::mt19937 random(20261215u + unsigned(n));
    std::vector<char> named(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        std::set<int> preds;
        if (i <= 3) {
            preds.insert(0);
        } else {
            const int count = 1 + int(random() % 3);
            for (int k = 0; k < count; ++k) preds.insert(std::max(1, i - 1 - int(random() % 20)));
        }
        QString list;
        for (int p : preds) {
            list += QStringLiteral("+%1").arg(p);
            named[size_t(p)] = 1;
        }
        items.push_back(Act(i, NormalisePendahulu(list), durasi(random)));
    }
    for (int i = 1; i <= n; ++i)
        if (!named[size_t(i)]) akhir += QStringLiteral("+%1").arg(i);
}

const Shape kShapes[] = {
    {"chain", [](int n, auto& items, auto& akhir) { Chain(n, items, akhir, [](int i) { return 1 + i % 4; }); }},
    {"all parallel",
     [](int n, auto& items, auto& akhir) {
         for (int i = 1; i <= n; ++i) {
             items.push_back(Act(i, QStringLiteral("+0"), 1 + i % 5));
             akhir += QStringLiteral("+%1").arg(i);
         }
     }},
    {"equal times (durations 0)",
     [](int n, auto& items, auto& akhir) { Chain(n, items, akhir, [](int i) { return i == 1 ? 1 : 0; }); }},
    {"random, some durations 0",
     [](int n, auto& items, auto& akhir) { Random(n, items, akhir, [](std::mt19937& r) { return int32_t(r() % 9); }); }},
    {"random, two-digit weeks",
     [](int n, auto& items, auto& akhir) {
         Random(n, items, akhir, [](std::mt19937& r) { return int32_t(10 + r() % 90); });
     }},
    {"thirteen strands, three-digit weeks",
     [](int n, auto& items, auto& akhir) {
         const int strands = std::min(n, 13);
         for (int i = 0; i < n; ++i)
             items.push_back(Act(i + 1, i < strands ? QStringLiteral("+0") : QStringLiteral("+%1").arg(i + 1 - strands),
                                 int32_t(100 + (i * 37) % 100)));
         for (int i = n - strands; i < n; ++i) akhir += QStringLiteral("+%1").arg(i + 1);
     }},
};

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

// A text box lies inside its part of the node's circle.
bool InCircle(const TTextBox& box, QPoint centre, int32_t r) {
    const QRect b = box.bounds();
    for (const QPoint& p : {b.topLeft(), b.topRight() + QPoint(1, 0), b.bottomLeft() + QPoint(0, 1),
                            b.bottomRight() + QPoint(1, 1)})
        if (std::hypot(double(p.x() - centre.x()), double(p.y() - centre.y())) > r + 0.5) return false;
    return true;
}

// (an arrowhead is wider than its line: a label keeps off its own one too)
constexpr int kAnyArrow = -2;

// Every node text inside its part of the circle; every label clear of the
// nodes, of every arrow and arrowhead and of every other label; no arrow
// through a circle other than its ends. Gives each fault found.
std::vector<std::string> Faults(const TNetworkDrawing& d) {
    std::vector<std::string> faults;
    const int32_t r = d.m.radius;
    TDiagramSpace nodes(std::max({d.m.rowPitch, d.m.colPitch, 64}), 0);
    for (const TDiagramNode& n : d.nodes) {
        nodes.addCircle(n.centre, r);
        for (const TTextBox* b : {&n.numberBox, &n.earliestBox, &n.latestBox}) nodes.addText(*b);
        if (!InCircle(n.numberBox, n.centre, r) || n.numberBox.bounds().bottom() >= n.centre.y())
            faults.push_back("node " + n.number.toStdString() + ": its number leaves the upper half");
        if (!InCircle(n.earliestBox, n.centre, r) || n.earliestBox.bounds().right() >= n.centre.x() ||
            n.earliestBox.bounds().top() < n.centre.y())
            faults.push_back("node " + n.number.toStdString() + ": its earliest time " + n.earliest.toStdString() +
                   " leaves the lower left quarter");
        if (!InCircle(n.latestBox, n.centre, r) || n.latestBox.bounds().left() < n.centre.x() ||
            n.latestBox.bounds().top() < n.centre.y())
            faults.push_back("node " + n.number.toStdString() + ": its latest time " + n.latest.toStdString() +
                   " leaves the lower right quarter");
    }
    for (size_t i = 0; i < d.arrows.size(); ++i) {
        const TDiagramArrow& a = d.arrows[i];
        const QVector<QPoint> path = a.shape.path();
        for (qsizetype k = 0; k + 1 < path.size(); ++k) {
            if (nodes.segmentMeetsCircle(path[k], path[k + 1], a.tail, a.head)) {
                std::string where;
                for (const QPoint& p : path) where += " " + std::to_string(p.x()) + "," + std::to_string(p.y());
                for (const TDiagramNode& n : d.nodes) {
                    const QPoint c = n.centre;
                    const double t = std::clamp(QPointF::dotProduct(QPointF(c - path[k]), QPointF(path[k + 1] - path[k])) /
                                                    std::max(1.0, QPointF::dotProduct(QPointF(path[k + 1] - path[k]), QPointF(path[k + 1] - path[k]))),
                                                0.0, 1.0);
                    const QPointF near = QPointF(path[k]) + t * QPointF(path[k + 1] - path[k]) - QPointF(c);
                    if (c != a.tail && c != a.head && std::hypot(near.x(), near.y()) < r)
                        where += " through node " + n.number.toStdString() + " at " + std::to_string(c.x()) + "," + std::to_string(c.y());
                }
                { faults.push_back(a.label.toStdString() + ": its arrow runs through another node's circle: tail " +
                       std::to_string(a.tail.x()) + "," + std::to_string(a.tail.y()) + " head " + std::to_string(a.head.x()) +
                       "," + std::to_string(a.head.y()) + " path" + where); continue; }
            }
        }
        // what is drawn of it (a line may pass under a label, broken)
        for (const QLine& l : DrawnLines(a)) nodes.addSegment(l.p1(), l.p2(), int(i));
        for (qsizetype k = 0; k < a.shape.head.size(); ++k)
            nodes.addSegment(a.shape.head[k], a.shape.head[(k + 1) % a.shape.head.size()], kAnyArrow);
    }
    TDiagramSpace labels(std::max({d.m.rowPitch, d.m.colPitch, 64}), 0);
    for (size_t i = 0; i < d.arrows.size(); ++i) {
        const TDiagramArrow& a = d.arrows[i];
        const TTextBox& box = a.placed.box;
        auto where = [&] {
            return " (" + std::to_string(box.corner.x()) + "," + std::to_string(box.corner.y()) + " turn " +
                   std::to_string(box.orientation) + ")";
        };
        if (nodes.conflicts(box, int(i)) > 0) { faults.push_back(a.label.toStdString() + ": over a node or an arrow" + where()); continue; }
        const QPolygonF ink = LabelInk(box).outline();
        const QVector<QPoint> path = a.shape.path();
        for (qsizetype k = 0; k + 1 < path.size(); ++k) {
            TDiagramSpace own(256, 0);
            own.addSegment(path[k], path[k + 1], 0);
            if (!own.isFree(box)) { faults.push_back(a.label.toStdString() + ": on its own arrow" + where()); continue; }
        }
        (void)ink;
        if (!labels.isFree(box)) { faults.push_back(a.label.toStdString() + ": over another label" + where()); continue; }
        labels.addText(box);
    }
    return faults;
}

struct Made {
    TCpmNetwork net;
    std::vector<TVorb> items;
};
Made MakeNetwork(const Shape& shape, int n) {
    Made m;
    QString akhir;
    shape.make(n, m.items, akhir);
    m.net = BuildCpmNetwork(m.items, akhir, 0);
    SortNetworkNodes(m.net.events);
    return m;
}

}  // namespace

// The printed diagram of every shape and size on every paper: pages only
// where something is drawn, a page count in proportion to it, every word
// whole and apart and on its page.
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
                const TPrintedDiagram p =
                    LayOutPrintedDiagram(made.net.kegiatan, made.net.heads, events, PrintedDiagramMetrics(made.items, 1.0f),
                                         made.net.rows, made.net.length, DiagramCanvasMeasure(printer), paper.dots);
                const TNetworkDrawing& d = p.drawing;
                ASSERT_FALSE(p.pages.empty()) << what;
                ASSERT_EQ(p.items.size(), p.pages.size()) << what;
                // an arrow for each event naming an activity
                size_t named = 0;
                for (size_t a = 1; a + 1 < made.net.kegiatan.size() && a < made.net.heads.size(); ++a) named += made.net.heads[a].size();
                EXPECT_EQ(d.arrows.size(), named) << what;
                ExpectFaults(Faults(d), 0, what);
                // In proportion: no more pages than a page for every ten nodes and arrows, and two.
                EXPECT_LE(p.pages.size(), (d.nodes.size() + d.arrows.size()) / 10 + 2) << what;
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
                if (n >= 500) std::printf("  %s: %d sheets\n", what.c_str(), sheets);
                std::vector<int> callsOnPage(size_t(sheets) + 1, 0);
                for (const CanvasCall& call : printer.calls)
                    if (call.kind == CanvasCall::Text || call.kind == CanvasCall::Line || call.kind == CanvasCall::Ellipse)
                        ++callsOnPage[size_t(std::clamp(call.page, 0, sheets))];
                for (int i = 1; i <= sheets; ++i) EXPECT_GT(callsOnPage[size_t(i)], 0) << what << ": sheet " << i << " blank";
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
                    // the leg's ends on the drawn line's line
                    const double dl = l.line.length();
                    if (dl < 0.5) continue;
                    const QPointF v = (l.line.p2() - l.line.p1()) / dl;
                    auto off = [&](QPointF p) { const QPointF q = p - l.line.p1(); return std::abs(q.x() * v.y() - q.y() * v.x()); };
                    if (off(leg.p1()) > 1.5 || off(leg.p2()) > 1.5) continue;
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
            for (const TDiagramArrow& a : d.arrows) {
                const QVector<QPoint> path = a.shape.path();
                for (qsizetype k = 0; k + 1 < path.size(); ++k) {
                    const QLineF leg(path[k], path[k + 1]);
                    EXPECT_TRUE(covered(leg, a.critical)) << what << ": " << a.label.toStdString() << " leg " << k
                                                          << (a.critical ? " (red)" : "");
                }
            }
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
            TNetworkDrawing d = PlaceAndLayOutNetwork(made.net.kegiatan, made.net.heads, events, m, std::max(made.net.rows, 1),
                                                      made.net.length, DiagramCanvasMeasure(screen));
            MoveDiagramToTopLeft(d, events);
            EXPECT_GE(d.bounds.left(), 0) << what;
            EXPECT_GE(d.bounds.top(), 0) << what;
            EXPECT_LE(d.bounds.top(), d.m.rowPitch) << what;
            ExpectFaults(Faults(d), 0, what);
            // the events moved with the drawing
            if (!d.nodes.empty()) {
                EXPECT_EQ(d.nodes.front().centre, QPoint(events[1].Durasi, events[1].Mulai)) << what;
            }
        }
}

// A diagram whose labels all find a free place keeps its pitches; a dense
// web is spread until they do (but for one label in a hundred, with the
// lines under it broken), and its events stand where it is drawn.
// Into the end event, the arrows from far off share one line between rows:
// each draws only the stretch of it not drawn before.
TEST(NetworkDiagramShapes, CrowdedWebsSpreadAndShareTheLineIntoTheEnd) {
    struct Case {
        int shape, n;
        bool spread;
    };
    for (const Case& c : {Case{0, 20, false}, Case{1, 500, false}, Case{4, 500, true}}) {
        const Shape& shape = kShapes[c.shape];
        const std::string what = std::string(shape.name) + ", " + std::to_string(c.n) + " activities";
        Made made = MakeNetwork(shape, c.n);
        const TDiagramMetrics m = ScreenDiagramMetrics(made.items);
        std::vector<TVorb> events = made.net.events;
        RecordingCanvas screen(96, 1000, 1000);
        screen.setFontSize(11);
        int32_t axis = 0;
        const TNetworkDrawing d = PlaceAndLayOutNetwork(made.net.kegiatan, made.net.heads, events, m, std::max(made.net.rows, 1),
                                                        made.net.length, DiagramCanvasMeasure(screen), &axis);
        // every label free, but for one in a hundred with the lines under it broken
        EXPECT_EQ(d.crowdedLabels, d.brokenUnder) << what;
        EXPECT_LE(d.brokenUnder, BreaksAllowed(d.arrows.size())) << what;
        if (d.arrows.size() < 100) {
            EXPECT_EQ(d.crowdedLabels, 0) << what;
        }
        EXPECT_EQ(d.m.rowPitch > m.rowPitch, c.spread) << what;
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
            const int y = a.shape.bends[1].y();
            ++sharing;
            for (const QLine& l : a.lines)
                if (l.y1() == y && l.y2() == y && l.x1() != l.x2())
                    along[y].emplace_back(std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2()));
        }
        EXPECT_EQ(sharing > 0, c.shape >= 3) << what;
        for (auto& [y, spans] : along) {
            std::sort(spans.begin(), spans.end());
            for (size_t i = 1; i < spans.size(); ++i)
                EXPECT_GE(spans[i].first, spans[i - 1].second) << what << ": drawn twice along the line at y " << y;
        }
    }
}
