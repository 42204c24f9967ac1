// The spatial index of the diagram: what a text lies over (its clearance,
// page cuts) and the circle a line passes through.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "schedule/network_diagram_space.h"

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

// Where the space keeps words a blank apart, a text nearer than that to
// another is taken, one as far off is free; circles keep the clearance.
TEST(NetworkDiagramSpace, WordsABlankApart) {
    const TTextBox box{QPoint(200, 100), QSize(100, 40), 0};
    TDiagramSpace space(256, 2);
    space.setTextGap(12);
    space.addText({QPoint(310, 100), QSize(50, 40), 0});  // 10 dots right of it
    EXPECT_FALSE(space.isFree(box));
    EXPECT_TRUE(space.isFree(TTextBox{QPoint(198, 100), QSize(100, 40), 0}));  // 12 dots off
    // (asked with a clearance of its own: that one alone)
    EXPECT_EQ(space.conflicts(box, -1, 10, 0), 0);
    space.addCircle(QPoint(148, 120), 47);  // 3 dots off its left edge
    EXPECT_TRUE(space.isFree(TTextBox{QPoint(198, 100), QSize(100, 40), 0}));
}

// A label slid along its arrow skips the places a leg surely lies under:
// every place of the stretch given, rounded to whole dots as the label's
// places are, lies over the leg as the space judges one place; and the
// stretch leaves out no more than a few dots at either end of those that do.
TEST(NetworkDiagramSpace, TheStretchOfASlideALegSurelyLiesUnder) {
    struct Case {
        const char* rule;
        QPoint a, b;  // the leg (arrow 7)
        TTextBox first;
        QPointF offset, shift;
        int owner;
        bool some;  // a stretch is expected
    } cases[] = {
        {"an upright leg across an upright label's slide", QPoint(400, 0), QPoint(400, 300), {QPoint(100, 100), QSize(80, 20), 0},
         QPointF(0, 0), QPointF(1, 0), 1, true},
        {"a level leg under the letters all along", QPoint(0, 112), QPoint(900, 112), {QPoint(100, 100), QSize(80, 20), 0},
         QPointF(0, 0.4), QPointF(1, 0), 1, true},
        {"a slanting leg across a slanting slide", QPoint(300, 0), QPoint(200, 400), {QPoint(100, 300), QSize(80, 20), 300},
         QPointF(0.3, -0.6), QPointF(0.866, -0.5), 1, true},
        {"a level leg across a label reading upwards", QPoint(0, 50), QPoint(500, 50), {QPoint(200, 300), QSize(80, 20), 900},
         QPointF(0.5, 0.5), QPointF(0, -1), 1, true},
        {"a leg far off the slide", QPoint(0, 900), QPoint(900, 900), {QPoint(100, 100), QSize(80, 20), 0}, QPointF(), QPointF(1, 0),
         1, false},
        {"the label's own arrow", QPoint(400, 0), QPoint(400, 300), {QPoint(100, 100), QSize(80, 20), 0}, QPointF(), QPointF(1, 0),
         7, false},
    };
    for (const Case& c : cases) {
        TDiagramSpace space(64, 2);
        space.setTextGap(8);
        space.addSegment(c.a, c.b, 7);
        const auto [lo, hi] = TDiagramSpace::Slide(space, c.first, c.offset, c.shift, 0.75, c.owner).over(0);
        int lying = 0, inStretch = 0;
        for (double t = -400; t <= 400; t += 0.5) {
            const QPointF ideal = c.offset + c.shift * t;
            const TTextBox box{c.first.corner + QPoint(diagram_geometry::Round(ideal.x()), diagram_geometry::Round(ideal.y())),
                               c.first.size, c.first.orientation};
            const bool over = space.liesOver(box, 0, c.owner);
            lying += over;
            if (t < lo || t > hi) continue;
            ++inStretch;
            ASSERT_TRUE(over) << c.rule << ": t = " << t;
            // (and every other whole-dot place within half a dot of the slide each way)
            for (const double x : {std::floor(ideal.x()), std::ceil(ideal.x())})
                for (const double y : {std::floor(ideal.y()), std::ceil(ideal.y())}) {
                    if (std::abs(x - ideal.x()) > 0.5 || std::abs(y - ideal.y()) > 0.5) continue;
                    const TTextBox rounded{c.first.corner + QPoint(int(x), int(y)), c.first.size, c.first.orientation};
                    EXPECT_TRUE(space.liesOver(rounded, 0, c.owner)) << c.rule << ": t = " << t << " at " << x << ", " << y;
                }
        }
        EXPECT_EQ(inStretch > 0, c.some) << c.rule;
        // (a few dots short at either end, in half-dot steps)
        if (c.some) {
            EXPECT_GE(inStretch, lying - 24) << c.rule << ": " << lying << " places lie over it";
        }
    }
    // A circle's stretch is not worked out: none is skipped.
    TDiagramSpace space(64, 2);
    space.addCircle(QPoint(300, 110), 30);
    const auto [lo, hi] = TDiagramSpace::Slide(space, {QPoint(100, 100), QSize(80, 20), 0}, QPointF(), QPointF(1, 0), 0.75).over(0);
    EXPECT_GT(lo, hi);
}

// Lines beside a label nearly along it (a bundle of arrows out of one
// event): the space finds under it exactly the lines that come within the
// clearance of its letters, however near that they pass, upright, slanting
// and turned labels alike.
TEST(NetworkDiagramSpace, ALineBesideALabelAsNearAsItsLetters) {
    using namespace diagram_geometry;
    const double clearance = 3;
    for (const int orientation : {0, 300, 900, 1350}) {
        const TTextBox box{QPoint(400, 400), QSize(90, 22), orientation};
        const TurnedRect ink = RectOf(LabelInk(box));
        const QPointF middle = ink.at(ink.w / 2, ink.h / 2);
        const double alongLength = std::hypot(ink.along.x(), ink.along.y());
        const QPointF along = ink.along / alongLength;
        const QPointF across(-along.y(), along.x());
        int met = 0, passed = 0;
        for (const double turn : {0.0, 0.01, -0.03, 0.2})
            for (double off = -40; off <= 40; off += 0.25) {
                // a long line through the point `off` across the letters' middle, turned a little off them
                const QPointF dir = along * std::cos(turn) + across * std::sin(turn);
                const QPointF through = middle + across * off;
                const QPoint a(Round(through.x() - 300 * dir.x()), Round(through.y() - 300 * dir.y()));
                const QPoint b(Round(through.x() + 300 * dir.x()), Round(through.y() + 300 * dir.y()));
                TDiagramSpace space(64, clearance);
                space.addSegment(a, b, 1);
                const double length = std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
                const QPointF normal(-(b.y() - a.y()) / length, (b.x() - a.x()) / length);
                const bool meets = LineMeetsRect(ink, QPointF(a), QPointF(b), normal, clearance);
                ASSERT_EQ(space.conflicts(box) > 0, meets)
                    << "turned " << orientation << ", line " << a.x() << "," << a.y() << " to " << b.x() << "," << b.y();
                (meets ? met : passed) += 1;
            }
        // (both kinds seen at each turn of the label)
        EXPECT_GT(met, 50) << orientation;
        EXPECT_GT(passed, 50) << orientation;
    }
}

// Packed once every arrow is routed, the space answers every question as
// before, and finds what is filed after it as well.
TEST(NetworkDiagramSpace, PackedItAnswersAsBefore) {
    TDiagramSpace space(64, 2);
    space.setTextGap(6);
    for (int i = 0; i < 12; ++i) {
        space.addCircle(QPoint(50 + 90 * i, 60 + 45 * (i % 4)), 18);
        space.addText({QPoint(40 + 90 * i, 30 + 45 * (i % 4)), QSize(30, 12), 0});
    }
    // a fan of long lines out of one point, and a few short ones
    for (int i = 0; i < 40; ++i) space.addSegment(QPoint(20, 20), QPoint(1100, 20 + 12 * i), i);
    for (int i = 0; i < 10; ++i) space.addSegment(QPoint(100 * i, 300), QPoint(100 * i + 40, 330), 100 + i);
    struct Answer {
        int count, first, crowding;
        bool over;
        auto operator<=>(const Answer&) const = default;
    };
    auto answers = [&] {
        std::vector<Answer> all;
        for (int x = 0; x < 1100; x += 37)
            for (int y = 0; y < 360; y += 23)
                for (const int turn : {0, 150, 900}) {
                    const TTextBox box{QPoint(x, y), QSize(44, 14), turn};
                    Answer a{};
                    a.count = space.conflictsNoting(box, 3, 1000, &a.first);
                    a.crowding = space.crowding(box.bounds());
                    a.over = space.liesOver(box, 30);
                    all.push_back(a);
                }
        return all;
    };
    const std::vector<Answer> before = answers();
    space.pack();
    EXPECT_EQ(answers(), before);
    // (and what is filed after it is found as well)
    const TTextBox box{QPoint(500, 500), QSize(44, 14), 0};
    EXPECT_TRUE(space.isFree(box));
    space.addSegment(QPoint(480, 505), QPoint(560, 505), 7);
    EXPECT_FALSE(space.isFree(box));
}
