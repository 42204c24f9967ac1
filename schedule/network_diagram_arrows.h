#pragma once
// The arrows of the diagram (schedule/network_diagram.h): their shapes from
// circle to circle, their arrowheads and labels' first places, and the ways
// round that the layout tries where the straight line is blocked.
//
// Rules kept here:
//  - an arrow runs straight from circle to circle; a detour leaves its
//    tail's circle to a corner beside the straight line (half a radius and
//    two arrowheads off each circle, or nearer on a short arrow), runs
//    along its parallel and into the head's circle;
//  - arrows joining two events already joined stand beside the first as
//    the teeth of a comb, sharing their legs;
//  - where no line beside the straight one is free, along the rows: between
//    two rows of nodes, its label upright on that leg; where that too is
//    blocked, row by row through the gaps between the circles of each row;
//  - an arrow's label first stands a node radius along the arrow from the
//    tail's circle (on a detour, a tenth of a radius past its first corner),
//    lifted by the label lift, turned along its line.
#include <QPoint>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <vector>

#include "core/records.h"
#include "schedule/network_diagram_placement.h"

class TDiagramSpace;

// An arrowhead's three corners: base corner, tip, base corner.
using TArrowHead = std::array<QPoint, 3>;
// One arrow from the centre of its tail node to the centre of its head node.
struct TArrowShape {
    QPoint from, to;          // both ends moved inward by the node radius
    QVector<QPoint> bends;    // a detour's corners between them (none: straight)
    QPoint label;             // top-left corner of the label where it stands first
    int orientation = 0;      // the label's turn, tenths of a degree
    double angle = 0;         // the angle of the line the label runs along, radians (y downwards)
    QPoint labelFrom, labelTo;  // that line: the whole arrow, or a detour's middle leg
    double labelStart = 0;    // how far along it the label's first place starts
    TArrowHead head{};        // base corner, tip, base corner
    // from, the bends, to
    QVector<QPoint> path() const;
};
TArrowShape NetworkArrowShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m);
// The arrow between the same centres taking a detour `offset` away from the
// straight line (positive: to its right as it runs): out of the tail's
// circle to a corner, along the straight line's parallel, into the head's
// circle. Offset 0 is NetworkArrowShape.
TArrowShape NetworkDetourShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset,
                               const TDiagramMetrics& m);
// The three corners of an arrowhead of the given length at `tip` for the
// arrow's angle (radians): tip + (-a, +a/3) turned, tip, tip + (-a, -a/3) turned.
TArrowHead ComputeArrowHead(QPoint tip, double angle, int32_t length);
// A further arrow between two events already joined: out of the tail's
// circle along the straight line, straight across it by `offset` (positive:
// to the right as the arrow runs), along, back across and into the head's
// circle. The teeth leave the line where a detour's corners stand, but never
// inside a circle (a radius and two dots off each centre, as the arrow allows). The arrows of one side share their legs across the line, so that
// many of them between the same two events draw a comb, not a fan.
TArrowShape NetworkCombShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset, const TDiagramMetrics& m);
// The ways round for an arrow that crosses rows of nodes where no line
// beside the straight one is free: out of its tail to the right, up or down
// to the line halfway between two rows, along it, and down or up into its
// head from the left; the nearest such lines and turning points first.
// `rowOrigin` is the y of a node row. Each way as its corners (the arrow
// runs through them from circle to circle).
std::vector<std::array<QPoint, 4>> NetworkChannelCorners(QPoint tail, QPoint head, const TDiagramMetrics& m, int32_t rowOrigin);

// The label of an arrow: "K" + activity number + " = " + duration.
QString NetworkArrowLabel(const TVorb& activity);

// ---- The ways the layout tries -------------------------------------------------------------

// The same arrow with its label along another of its legs, read from left to right.
TArrowShape AlongLeg(const TArrowShape& arrow, QPoint a, QPoint b, const TDiagramMetrics& m);

// Where the straight line from circle to circle leaves the tail's and meets
// the head's, and its angle.
struct StraightWay {
    QPoint from, to;
    double angle;
    int32_t dx, dy;
};
StraightWay StraightEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m);

// A detour's way: where it leaves the tail's circle, its two corners, and
// where it meets the head's circle.
struct DetourWay {
    QPoint from, p1, p2, to;
    QPointF u;      // along the straight line
    QPointF c1;     // the first corner, not rounded
};
// The straight line a detour runs beside: its length, its direction, the
// normal to its right as the arrow runs (y downwards), and how far along
// it from either end the corners stand (off each circle by half a radius
// and two arrowheads, or nearer on a short arrow, so that the middle leg
// keeps some length).
struct DetourFrame {
    double length;
    QPointF u, n;
    double q;
};
DetourFrame DetourFrameOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m);
DetourWay DetourCorners(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset, const TDiagramMetrics& m);

// Where a line from a circle's centre towards a point leaves the circle.
QPoint OnCircle(QPoint centre, QPoint towards, int32_t radius);
// An arrow from circle to circle through the given corners; its label on
// the longest leg between two corners.
TArrowShape RouteThrough(QPoint tail, QPoint head, const QVector<QPoint>& bends, const TDiagramMetrics& m);

// The way down (or up) the rows where every other way is blocked: out of
// the tail straight to the line between its row and the next, along it to
// a gap in that next row, through the gap to the following line, and so
// on row by row to the line beside the head's row, along it and straight
// into the head. Each gap is the free one nearest to an even share of the
// way across. Same-row events go by the line below, else above. Gives
// false where a row has no gap near enough.
bool StairRoute(QPoint tail, QPoint head, const TDiagramMetrics& m, int32_t rowOrigin, const TDiagramSpace& space,
                TArrowShape& out);
