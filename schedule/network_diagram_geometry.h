#pragma once
// The plane geometry the diagram's parts share (schedule/network_diagram.h):
// rounding, a text's box as the canvas draws it, where turned boxes, lines
// and circles meet, and the part of a line inside a rectangle.
//
// Rules kept here:
//  - rounding is to the nearest integer, halves to even;
//  - shapes that only touch (within half a dot) are apart;
//  - a text is turned counter-clockwise about its top-left corner, its
//    letters (K, digits and "=") standing on a baseline at 0.8 of its height;
//  - labels are turned by the angle of their line with pi taken as 22/7.
#include <QLine>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

// A text as the canvas draws it: its top-left corner, its size, turned by
// `orientation` tenths of a degree counter-clockwise about that corner.
struct TTextBox {
    QPoint corner;
    QSize size;
    int orientation = 0;
    int fontSize = 0;           // points; 0: the diagram's
    std::array<QPointF, 4> corners() const;  // the four corners on the page
    QPolygonF outline() const;               // the same as a polygon
    QRect bounds() const;                    // the upright box around them
};

// The part of a label's box its letters take: a K, digits and "=" stand on
// the baseline, nothing of them reaches into the space below it.
TTextBox LabelInk(const TTextBox& box);

namespace diagram_geometry {

// Degrees per radian as the diagrams have always turned their labels (pi taken as 22/7).
constexpr double kDegreesPerRadian = 630.0 / 11.0;
// Shapes that only touch (within half a dot) are apart.
constexpr double kTouch = 0.5;
// How far a label keeps from the nodes and the other labels: a twentieth of
// a node's radius.
constexpr double kClearancePerRadius = 1.0 / 20;

inline int32_t Round(double v) { return int32_t(std::nearbyint(v)); }

// The length of a step of whole dots (exact squares: a plain root is
// rounded as finely as hypot).
inline double DotsLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// The key of a cell of a grid: its column and row.
inline int64_t CellKey(int64_t column, int64_t row) { return int64_t(uint64_t(uint32_t(row)) << 32 | uint32_t(column)); }

// The whole numbers at or below and at or above v (well inside the int range).
inline int FloorOf(double v) {
    const int i = int(v);
    return double(i) > v ? i - 1 : i;
}
inline int CeilOf(double v) {
    const int i = int(v);
    return double(i) < v ? i + 1 : i;
}

// The upright rectangle of whole dots around the corners.
QRect OuterRectOf(const std::array<QPointF, 4>& p);
// The upright rectangle around the corners.
QRectF BoxAround(std::span<const QPointF> p);

// How far two spans along one axis reach into each other: how far one
// would have to move to leave the other (negative: the gap between them).
// A span inside the other, even a single point as a line gives across
// itself, reaches in by the way out to the nearer end.
inline double Depth(double lo1, double hi1, double lo2, double hi2) { return std::min(hi1 - lo2, hi2 - lo1); }

// Two convex outlines come closer than `gap` when no edge of either
// separates them by that much.
bool OutlinesMeet(std::span<const QPointF> a, std::span<const QPointF> b, double gap);

// The cosine and sine of a text's turn (tenths of a degree); upright, exactly
// 1 and 0.
std::pair<double, double> CosSinOfTurn(int orientation);

// A turned rectangle (a text box: its corner, unit vectors along and down
// its text, its width and height) and a line from a to b come closer than
// `gap`? The three axes that can part them: the rectangle's two and the
// line's normal.
struct TurnedRect {
    QPointF corner, along, down;
    double w = 0, h = 0;
    QPointF at(double x, double y) const { return corner + along * x + down * y; }
};

inline TurnedRect RectOf(const TTextBox& box) {
    const auto [c, s] = CosSinOfTurn(box.orientation);
    return {QPointF(box.corner), QPointF(c, -s), QPointF(s, c), double(box.size.width()), double(box.size.height())};
}

bool LineMeetsRect(const TurnedRect& r, QPointF a, QPointF b, QPointF normal, double gap);
// A turned rectangle sliding by t * `shift` from where it stands, for t
// from t0 to t1, each place off its slide by less than `slack` (a place
// rounded to whole dots).
struct TSlidingRect {
    TurnedRect rect;
    QPointF shift;
    double t0 = 0, t1 = 0, slack = 0;
};
// LineMeetsRect, true only where it holds wherever the rectangle stands on its slide.
bool LineMeetsSlidingRect(const TSlidingRect& r, QPointF a, QPointF b, QPointF normal, double gap);

// A box's outline (its corners in turn) and a circle come closer than `gap`?
bool OutlineMeetsCircle(std::span<const QPointF> p, QPointF centre, double radius, double gap);

// The stretch (as parts of its length, from a) of the line from a to b that
// comes within `gap` of the turned rectangle; empty (first > second) where none.
std::pair<double, double> StretchNear(const TurnedRect& r, QPointF a, QPointF b, double gap);

// The part of a line inside the closed rectangle (Liang-Barsky); false when none.
bool ClipLine(QPoint& a, QPoint& b, const QRect& r);

}  // namespace diagram_geometry
