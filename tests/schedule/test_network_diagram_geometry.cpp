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
