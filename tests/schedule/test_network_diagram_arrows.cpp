// The arrows' shapes: straight from circle to circle, a detour beside the
// straight line, the teeth of a comb, the ways along the rows, and where a
// label first stands. Printed values: radius 108, arrowhead 36, lift 45.
#include <cmath>
#include <gtest/gtest.h>

#include "schedule/network_diagram_arrows.h"

TEST(NetworkDiagramArrows, StraightFromCircleToCircle) {
    const TDiagramMetrics m = PrintedDiagramMetrics({}, 1.0f);
    const TArrowShape a = NetworkArrowShape(0, 0, 1000, 0, m);
    EXPECT_EQ(a.from, QPoint(108, 0));
    EXPECT_EQ(a.to, QPoint(892, 0));
    EXPECT_TRUE(a.bends.isEmpty());
    // the label a radius along from the tail's circle, lifted
    EXPECT_EQ(a.label, QPoint(216, -45));
    EXPECT_EQ(a.orientation, 3600);
    // the arrowhead: its length back along the line, a third of it to either side
    EXPECT_EQ(a.head, (TArrowHead{QPoint(856, 12), QPoint(892, 0), QPoint(856, -12)}));
    // downwards: the label turned to read down the arrow (pi taken as 22/7)
    const TArrowShape down = NetworkArrowShape(0, 0, 0, 1000, m);
    EXPECT_EQ(down.from, QPoint(0, 108));
    EXPECT_EQ(down.to, QPoint(0, 892));
    EXPECT_EQ(down.orientation, 2700);
}

TEST(NetworkDiagramArrows, ADetourAndACombBesideTheStraightLine) {
    const TDiagramMetrics m = PrintedDiagramMetrics({}, 1.0f);
    // the corners a radius and two arrowheads (180) along from either centre, 100 to the right
    const TArrowShape d = NetworkDetourShape(0, 0, 2000, 0, 100, m);
    EXPECT_EQ(d.bends, (QVector<QPoint>{QPoint(180, 100), QPoint(1820, 100)}));
    EXPECT_EQ(d.from, QPoint(94, 52));  // on the tail's circle towards the first corner
    EXPECT_EQ(d.to, QPoint(1906, 52));
    EXPECT_EQ(d.labelFrom, QPoint(180, 100));
    EXPECT_EQ(d.labelTo, QPoint(1820, 100));
    EXPECT_EQ(d.label, QPoint(191, 55));  // a tenth of a radius past the corner
    // a tooth: out along the line, straight across, along, back and in
    const TArrowShape c = NetworkCombShape(0, 0, 2000, 0, -100, m);
    EXPECT_EQ(c.from, QPoint(108, 0));
    EXPECT_EQ(c.to, QPoint(1892, 0));
    EXPECT_EQ(c.bends, (QVector<QPoint>{QPoint(180, 0), QPoint(180, -100), QPoint(1820, -100), QPoint(1820, 0)}));
    // a short arrow: the teeth still leave the line outside both circles
    const TArrowShape shortTooth = NetworkCombShape(0, 0, 300, 0, -100, m);
    EXPECT_EQ(shortTooth.bends, (QVector<QPoint>{QPoint(110, 0), QPoint(110, -100), QPoint(190, -100), QPoint(190, 0)}));
    for (const QPoint b : shortTooth.bends)
        for (const QPoint centre : {QPoint(0, 0), QPoint(300, 0)})
            EXPECT_GT(std::hypot(b.x() - centre.x(), b.y() - centre.y()), m.radius) << b.x() << "," << b.y();
    // offset 0: the straight arrow
    EXPECT_EQ(NetworkDetourShape(0, 0, 2000, 0, 0, m).path(), NetworkArrowShape(0, 0, 2000, 0, m).path());
    EXPECT_EQ(NetworkCombShape(0, 0, 2000, 0, 0, m).path(), NetworkArrowShape(0, 0, 2000, 0, m).path());
}

TEST(NetworkDiagramArrows, WaysAlongTheRowsAndLabelsOnOtherLegs) {
    const TDiagramMetrics m = PrintedDiagramMetrics({}, 1.0f);  // rows 600 apart
    // the nearest way first: out to the right, down to the line between the
    // tail's row and the next, along it, down into the head from the left
    const auto ways = NetworkChannelCorners(QPoint(0, 0), QPoint(2000, 1200), m, 0);
    ASSERT_FALSE(ways.empty());
    EXPECT_EQ(ways.front(), (std::array<QPoint, 4>{QPoint(180, 0), QPoint(180, 300), QPoint(1820, 300), QPoint(1820, 1200)}));
    // a label along another leg reads from left to right
    const TArrowShape a = NetworkArrowShape(0, 0, 1000, 0, m);
    const TArrowShape leg = AlongLeg(a, QPoint(500, 500), QPoint(100, 100), m);
    EXPECT_EQ(leg.labelFrom, QPoint(100, 100));
    EXPECT_EQ(leg.labelTo, QPoint(500, 500));
    EXPECT_EQ(leg.path(), a.path());
    // the label of an activity
    TVorb k;
    k.KodeDivisi = QStringLiteral("40");
    k.Durasi = 12;
    EXPECT_EQ(NetworkArrowLabel(k), QStringLiteral("K40 = 12"));
}
