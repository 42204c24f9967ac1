// Where an arrow's label goes: the first free place beside its arrow, a
// clear gap off its letters, and the lines broken under one that finds none.
#include <gtest/gtest.h>

#include <QLine>
#include <cmath>
#include <functional>
#include <vector>

#include "schedule/network_diagram.h"
#include "tests/schedule/network_activity.h"
#include "tests/support/recording_canvas.h"

namespace {

// About the printer's font at 300 dpi: 2 dots a point for each character, 4 for the height.
QSize Measured(const QString& text, int points) { return QSize(int(text.size()) * points * 2, points * 4); }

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
        int over = -1;        // what it lies over (-1: not asked)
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
         false, false, 1},
        {"nowhere free: the first place over one thing alone", {200, 600}, {2000, 600},
         [](TDiagramSpace& s, const TArrowShape& a) {
             s.addText({QPoint(0, 0), QSize(3000, 3000), 0});
             s.addText({a.label, QSize(154, 44), a.orientation});
         },
         true, 11, false, false, 1},
    };
    for (const Case& c : cases) {
        const TArrowShape a = NetworkArrowShape(c.tail.x(), c.tail.y(), c.head.x(), c.head.y(), m);
        TDiagramSpace space;
        space.addCircle(c.tail, m.radius);
        space.addCircle(c.head, m.radius);
        c.taken(space, a);
        const TArrowLabel placed = PlaceArrowLabel(a, label, {m, Measured, space});
        EXPECT_EQ(placed.box.corner != a.label, c.moves) << c.rule;
        EXPECT_EQ(placed.fontSize, c.fontSize) << c.rule;
        EXPECT_EQ(space.isFree(placed.box), c.free) << c.rule;
        if (c.lifted) {
            // the places further off the arrow only while the budget lasts
            int64_t spent = 0;
            EXPECT_FALSE(space.isFree(PlaceArrowLabel(a, label, {m, Measured, space, &spent}).box)) << c.rule;
        }
        EXPECT_EQ(placed.box.orientation, a.orientation) << c.rule;  // keeps its turn
        EXPECT_EQ(placed.box.size, Measured(label, placed.fontSize)) << c.rule;
        if (c.over >= 0) {
            EXPECT_EQ(placed.conflicts, c.over) << c.rule;
            EXPECT_EQ(space.conflicts(placed.box, -1, 100, 0), c.over) << c.rule;
        }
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
            const TArrowLabel placed = PlaceArrowLabel(a, label, {c.m, measure, space});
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
        arrows.push_back(arrow({3000, 3000}, {3800, 3000}));  // far off
        const QVector<QLine> own = arrows[0].lines, before = arrows[1].lines, farOff = arrows[2].lines;
        // given the arrows' drawn boxes, the same lines are broken
        std::vector<QRect> boxes;
        for (const TDiagramArrow& a : arrows) boxes.push_back(DrawnExtent(a));
        std::vector<TDiagramArrow> boxed = arrows;
        EXPECT_EQ(BreakLinesUnderLabel(boxed, 0, m, &boxes), c.broken) << c.rule;
        EXPECT_EQ(BreakLinesUnderLabel(arrows, 0, m), c.broken) << c.rule;
        for (size_t j = 0; j < arrows.size(); ++j) EXPECT_EQ(boxed[j].lines, arrows[j].lines) << c.rule << " " << j;
        EXPECT_EQ(arrows[0].lines, own) << c.rule;
        EXPECT_EQ(arrows[2].lines, farOff) << c.rule;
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
