// The plane geometry of the diagram: a text turned about its corner, its
// letters above the baseline, shapes that only touch kept apart, and a line
// clipped to a page.
#include <gtest/gtest.h>

#include "schedule/network_diagram_geometry.h"

using namespace diagram_geometry;

TEST(NetworkDiagramGeometry, ATextTurnedCounterClockwiseAboutItsCorner) {
    struct Case {
        const char* rule;
        int orientation;
        std::array<QPointF, 4> corners;
    } cases[] = {
        {"upright", 0, {QPointF(100, 100), QPointF(150, 100), QPointF(150, 110), QPointF(100, 110)}},
        {"a quarter turn: reads upwards", 900, {QPointF(100, 100), QPointF(100, 50), QPointF(110, 50), QPointF(110, 100)}},
        {"half a turn", 1800, {QPointF(100, 100), QPointF(50, 100), QPointF(50, 90), QPointF(100, 90)}},
    };
    for (const Case& c : cases) {
        const TTextBox box{QPoint(100, 100), QSize(50, 10), c.orientation};
        const std::array<QPointF, 4> p = box.corners();
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(p[i].x(), c.corners[i].x(), 1e-9) << c.rule << " corner " << i;
            EXPECT_NEAR(p[i].y(), c.corners[i].y(), 1e-9) << c.rule << " corner " << i;
        }
    }
    EXPECT_EQ((TTextBox{QPoint(100, 100), QSize(50, 10), 0}.bounds()), QRect(100, 100, 50, 10));
    // the letters take the box down to its baseline, 0.8 of its height, rounded up
    EXPECT_EQ(LabelInk(TTextBox{QPoint(5, 5), QSize(154, 44), 300}).size, QSize(154, 36));
}

TEST(NetworkDiagramGeometry, ShapesThatOnlyTouchAreApart) {
    const std::array<QPointF, 4> a{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)};
    auto square = [](double x) { return std::array<QPointF, 4>{QPointF(x, 0), QPointF(x + 10, 0), QPointF(x + 10, 10), QPointF(x, 10)}; };
    EXPECT_FALSE(OutlinesMeet(a, square(10), 0));    // touching
    EXPECT_FALSE(OutlinesMeet(a, square(10.4), 0));  // within half a dot
    EXPECT_TRUE(OutlinesMeet(a, square(9), 0));      // a dot over
    EXPECT_TRUE(OutlinesMeet(a, square(12), 3));     // nearer than the gap
    EXPECT_FALSE(OutlineMeetsCircle(a, QPointF(20, 5), 10, 0));
    EXPECT_TRUE(OutlineMeetsCircle(a, QPointF(19, 5), 10, 0));
    EXPECT_TRUE(OutlineMeetsCircle(a, QPointF(5, 5), 1, 0));  // inside
}

TEST(NetworkDiagramGeometry, ALineClippedToAPage) {
    const QRect page(50, 0, 100, 100);
    QPoint a(0, 50), b(200, 50);
    ASSERT_TRUE(ClipLine(a, b, page));
    EXPECT_EQ(a, QPoint(50, 50));
    EXPECT_EQ(b, QPoint(150, 50));
    QPoint c(0, 150), d(200, 150);
    EXPECT_FALSE(ClipLine(c, d, page));
    QPoint e(60, 10), f(70, 20);  // inside: unchanged
    ASSERT_TRUE(ClipLine(e, f, page));
    EXPECT_EQ(e, QPoint(60, 10));
    EXPECT_EQ(f, QPoint(70, 20));
}

// A label slid along a line is ruled out by the line as a whole only where
// every place of the slide, rounded to whole dots, lies over it.
TEST(NetworkDiagramGeometry, ARectSlidAlongALineMeetsItEverywhereOrIsTriedPlaceByPlace) {
    const double gap = 4, slack = 0.75;
    struct Case {
        const char* rule;
        QPointF a, b;
        TTextBox box;
        QPointF shift;
        double t0, t1;
        bool always;
    } cases[] = {
        {"across the line, within its ends", QPointF(0, 0), QPointF(200, 0), {QPoint(10, -5), QSize(50, 10), 0}, QPointF(1, 0), 0,
         100, true},
        {"across the line, its last place past the line's end but for ten dots", QPointF(0, 0), QPointF(200, 0),
         {QPoint(10, -5), QSize(50, 10), 0}, QPointF(1, 0), -50, 160, true},
        {"across the line, its last place wholly past its end", QPointF(0, 0), QPointF(200, 0), {QPoint(10, -5), QSize(50, 10), 0},
         QPointF(1, 0), 0, 200, false},
        {"a dot nearer than the gap: rounding could part them", QPointF(0, 0), QPointF(200, 0), {QPoint(10, -13), QSize(50, 10), 0},
         QPointF(1, 0), 0, 100, false},
        {"two dots nearer than the gap", QPointF(0, 0), QPointF(200, 0), {QPoint(10, -12), QSize(50, 10), 0}, QPointF(1, 0), 0, 100,
         true},
        {"clear of the line by the gap", QPointF(0, 0), QPointF(200, 0), {QPoint(10, -14), QSize(50, 10), 0}, QPointF(1, 0), 0, 100,
         false},
        {"slid off the line", QPointF(0, 0), QPointF(200, 0), {QPoint(10, -5), QSize(50, 10), 0}, QPointF(0, -1), 0, 30, false},
        {"along a slanting line, turned with it",
         QPointF(0, 0),
         QPointF(173.2, -100),
         {QPoint(18, -15), QSize(60, 12), 300},
         QPointF(0.866, -0.5),
         0,
         80,
         true},
        {"upwards along an upright line, its letters over it", QPointF(0, 200), QPointF(0, 0), {QPoint(-6, 180), QSize(50, 12), 900},
         QPointF(0, -1), 0, 120, true},
        {"upwards beside an upright line", QPointF(0, 200), QPointF(0, 0), {QPoint(-20, 180), QSize(50, 12), 900}, QPointF(0, -1),
         0, 120, false},
    };
    for (const Case& c : cases) {
        const QPointF d = c.b - c.a;
        const double l = std::hypot(d.x(), d.y());
        const QPointF normal(-d.y() / l, d.x() / l);
        const TurnedRect r = RectOf(c.box);
        const bool always = LineMeetsSlidingRect({r, c.shift, c.t0, c.t1, slack}, c.a, c.b, normal, gap);
        EXPECT_EQ(always, c.always) << c.rule;
        if (!always) continue;
        // every place of the slide, and each rounded off it by less than the slack, lies over the line
        for (double t = c.t0; t <= c.t1; t += 0.25)
            for (int k = -1; k < 8; ++k) {
                const double angle = k * M_PI / 4;
                TurnedRect at = r;
                at.corner += c.shift * t + (k < 0 ? QPointF() : QPointF(std::cos(angle), std::sin(angle)) * 0.74);
                ASSERT_TRUE(LineMeetsRect(at, c.a, c.b, normal, gap)) << c.rule << " at t = " << t << ", rounded " << k;
            }
    }
}
