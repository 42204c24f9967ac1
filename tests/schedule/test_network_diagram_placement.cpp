// Where the diagram's events stand: left to right by earliest time over the
// time axis, the rows taken in turn, a circle never over another, and a
// crowd of events of one time set in a block.
#include <gtest/gtest.h>

#include <QPoint>
#include <vector>

#include "schedule/network_diagram_placement.h"

namespace {

// Sorted events of these earliest times (the first the start event).
std::vector<TVorb> Events(const std::vector<int32_t>& times) {
    std::vector<TVorb> events;
    for (size_t i = 0; i < times.size(); ++i) {
        TVorb e;
        e.Nomor = int32_t(i + 1);
        e.Hari = times[i];
        events.push_back(e);
    }
    return events;
}

std::vector<QPoint> Placed(const std::vector<TVorb>& events) {
    std::vector<QPoint> out;
    for (size_t pos = 1; pos < events.size(); ++pos) out.emplace_back(events[pos].Durasi, events[pos].Mulai);
    return out;
}

// Events of these times placed over `rows` rows and an axis `length` long:
// the axis they take, where they stand and how many rows they use.
struct PlacementCase {
    const char* rule;
    std::vector<int32_t> times;
    int32_t rows, length;
    int32_t axis;
    std::vector<QPoint> at;
    int32_t placedRows;
};

void ExpectPlaced(const PlacementCase& c, const TDiagramMetrics& m, bool shortAxis) {
    std::vector<TVorb> events = Events(c.times);
    EXPECT_EQ(PlaceNetworkNodes(events, m, c.rows, c.length, shortAxis), c.axis) << c.rule;
    EXPECT_EQ(Placed(events), c.at) << c.rule;
    EXPECT_EQ(PlacedNetworkRows(events, m, c.rows), c.placedRows) << c.rule;
}

}  // namespace

// Screen values: rows 200 apart from y 200, columns 200, x0 50, radius 36
// (two circles nearer than 90 across and down would touch).
TEST(NetworkDiagramPlacement, RowsInTurnAndNoCircleOverAnother) {
    const TDiagramMetrics m = ScreenDiagramMetrics({});
    const PlacementCase cases[] = {
        // W = (round(6 / 2) + 1) x 200; the second at x0 and, like the last, at the middle height
        {"two rows in turn", {0, 0, 2, 4, 6, 8}, 2, 8, 800,
         {{50, 300}, {250, 200}, {450, 400}, {650, 200}, {850, 300}}, 2},
        // the fourth would stand over the third's row neighbour: the next row is taken too,
        // so it goes below the diagram's rows
        {"a close time takes a row below", {0, 0, 10, 11, 12, 100}, 2, 100, 800,
         {{50, 300}, {130, 200}, {138, 400}, {146, 600}, {850, 300}}, 3},
        // nine events of one time over two rows: a block three high, down, up, down;
        // the axis counts it as one column of two, its further columns move the end right
        {"a crowd of one time in a block", {0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10}, 2, 10, 800,
         {{50, 400}, {250, 200}, {250, 400}, {250, 600}, {450, 600}, {450, 400}, {450, 200}, {650, 200},
          {650, 400}, {650, 600}, {850, 400}},
         3},
        // a star's events (the network counts 50 rows of parallel activities): one row, the
        // arrows beside each other, the events in the order of their times a column apart
        {"few events in a row of their own", {0, 0, 3, 6}, 50, 6, 400, {{50, 200}, {250, 200}, {450, 200}}, 1},
        // seven events to take 40 rows in turn: one row, however their times fall
        {"more rows than events to take them: one", {0, 0, 1, 2, 3, 4, 5, 6, 7, 20}, 40, 20, 1600,
         {{50, 200}, {250, 200}, {450, 200}, {650, 200}, {850, 200}, {1050, 200}, {1250, 200}, {1450, 200}, {1650, 200}}, 1},
    };
    for (const PlacementCase& c : cases) ExpectPlaced(c, m, false);
}

// A diagram too large for one page keeps its time axis short: a long wait
// between two times draws a column pitch wide, and an event that finds every
// row taken moves right past its row's circle (with every later event)
// instead of taking a row below; times that fall evenly stand as before.
TEST(NetworkDiagramPlacement, TheShortAxis) {
    const TDiagramMetrics m = ScreenDiagramMetrics({});
    const PlacementCase cases[] = {
        {"even times as on the whole axis", {0, 0, 2, 4, 6, 8}, 2, 8, 800,
         {{50, 300}, {250, 200}, {450, 400}, {650, 200}, {850, 300}}, 2},
        // the fourth finds both rows taken at 146: a column pitch right of its row's circle;
        // the last, 88 weeks later, a column pitch right of it
        {"a close time moves right", {0, 0, 10, 11, 12, 100}, 2, 100, 480,
         {{50, 300}, {130, 200}, {138, 400}, {330, 200}, {530, 300}}, 2},
        {"long waits a column wide", {0, 0, 50, 100}, 1, 100, 400, {{50, 200}, {250, 200}, {450, 200}}, 1},
        // a crowd of one time in its block, then two of a close time: the first takes the row
        // free beside the block, the second finds both rows taken and moves right, the last with it
        {"a crowd of one time, then a close time", {0, 0, 5, 5, 5, 5, 5, 6, 6, 10}, 2, 10, 1000,
         {{50, 400}, {350, 200}, {350, 400}, {350, 600}, {550, 600}, {550, 400}, {610, 200}, {810, 200}, {1050, 400}}, 3},
    };
    for (const PlacementCase& c : cases) ExpectPlaced(c, m, true);
}

TEST(NetworkDiagramPlacement, PrintedLengthsScaledAndShrunk) {
    // 1/300 inch to dots, cut toward zero
    EXPECT_EQ(ScaleToPrinterDiagram(600, 2.0f), 1200);
    EXPECT_EQ(ScaleToPrinterDiagram(108, 0.3333f), 35);
    const TDiagramMetrics wide = PrintedDiagramMetrics({}, 1.0f);
    EXPECT_EQ(wide.colPitch, 600);
    TVorb twoWeeks;
    twoWeeks.Durasi = 2;
    EXPECT_EQ(PrintedDiagramMetrics({twoWeeks}, 1.0f).colPitch, 750);
    EXPECT_EQ(ScreenDiagramMetrics({twoWeeks}).colPitch, 250);
    // a point smaller: every length times 10/11, rounded
    const TDiagramMetrics ten = ScaleDiagramMetrics(wide, 10);
    EXPECT_EQ(ten.rowPitch, 545);
    EXPECT_EQ(ten.radius, 98);
    EXPECT_EQ(ten.fontSize, 10);
}
