/*
 * Builds the shapes of the diagram's arrows: straight ones, detours and combs pushed sideways by
 * an offset, and routes through the lines between node rows. Every function here fills a
 * TArrowShape in the same way. Its ends sit on the circles' edges, with any corners between them.
 * Its label rides on one leg, from labelFrom to labelTo, with the leg's angle and an orientation
 * in tenths of a degree. Its head is a triangle from ComputeArrowHead. NetworkChannelCorners only
 * proposes corner sets, and RouteThrough turns chosen corners into a shape. StairRoute searches
 * for a way with TDiagramSpace before calling RouteThrough.
 */
#include "schedule/network_diagram_arrows.h"

#include <algorithm>
#include <cmath>

#include "schedule/network_diagram_geometry.h"
#include "schedule/network_diagram_space.h"

using namespace diagram_geometry;

// Rotates the local points (-length, ±d) by angle about the tip, giving a triangle that points
// along angle. For example, angle 0, length 9 and tip (100,50) give d = 3 and corners (91,53),
// (100,50) and (91,47).
TArrowHead ComputeArrowHead(QPoint tip, double angle, int32_t length) {
    const int32_t d = Round(length / 3.0);
    const double c = std::cos(angle), s = std::sin(angle);
    auto corner = [&](int32_t u, int32_t v) {
        return QPoint(tip.x() + Round(u * c - v * s), tip.y() + Round(u * s + v * c));
    };
    return {corner(-length, d), tip, corner(-length, -d)};
}

// Pulls both ends in by the radius along the centre line, so the line runs edge to edge. For
// example, (0,0)→(100,0) with radius 10 gives (10,0)→(90,0) with dx = 10 and dy = 0.
StraightWay StraightEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m) {
    const double angle = std::atan2(double(y2 - y1), double(x2 - x1));
    const int32_t dx = Round(m.radius * std::cos(angle)), dy = Round(m.radius * std::sin(angle));
    return {QPoint(x1 + dx, y1 + dy), QPoint(x2 - dx, y2 - dy), angle, dx, dy};
}
TArrowShape NetworkArrowShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m) {
    const auto [from, to, angle, dx, dy] = StraightEnds(x1, y1, x2, y2, m);
    TArrowShape a;
    a.from = from;
    a.to = to;
    // The label stands a further radius along from the tail's edge, raised by labelLift.
    a.label = QPoint(a.from.x() + dx, a.from.y() - m.labelLift + dy);
    // The orientation counts the other way round from the angle, in tenths of a degree. Angle 0
    // gives 3600, and π/2 gives 2700.
    a.orientation = Round(3600 - angle * kDegreesPerRadian * 10);
    a.angle = angle;
    a.labelFrom = a.from;
    a.labelTo = a.to;
    a.labelStart = m.radius;
    a.head = ComputeArrowHead(a.to, angle, m.headLength);
    return a;
}

// Gives the length, the unit direction (or (1,0) when both centres coincide) and its normal a
// quarter turn on. It also gives q, how far from each centre a detour leaves the line: radius +
// max(radius/2, 2·headLength), capped at 30% of the length. With radius 10, headLength 4 and
// length 200, q is 18.
DetourFrame DetourFrameOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m) {
    const double length = DotsLength(double(x2 - x1), double(y2 - y1));
    const QPointF u = length > 0 ? QPointF(x2 - x1, y2 - y1) / length : QPointF(1, 0);
    return {length, u, QPointF(-u.y(), u.x()), std::min(m.radius + std::max(m.radius / 2.0, 2.0 * m.headLength), length * 0.3)};
}

// The corners stand q in from each centre and offset along the normal. The ends are where lines
// from the centres towards those corners leave the circles. The unrounded first corner is returned
// for placing the label.
DetourWay DetourCorners(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset, const TDiagramMetrics& m) {
    const QPointF tail(x1, y1), head(x2, y2);
    const DetourFrame f = DetourFrameOf(x1, y1, x2, y2, m);
    const QPointF u = f.u;
    const QPointF p1 = tail + u * f.q + f.n * offset, p2 = head - u * f.q + f.n * offset;
    auto onCircle = [&](QPointF centre, QPointF towards) {
        const QPointF d = towards - centre;
        const double l = std::hypot(d.x(), d.y());
        const QPointF e = l > 0 ? d / l : u;
        return QPoint(Round(centre.x() + m.radius * e.x()), Round(centre.y() + m.radius * e.y()));
    };
    return {onCircle(tail, p1), QPoint(Round(p1.x()), Round(p1.y())), QPoint(Round(p2.x()), Round(p2.y())),
            onCircle(head, p2), u, p1};
}
TArrowShape NetworkDetourShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset,
                               const TDiagramMetrics& m) {
    if (offset == 0) return NetworkArrowShape(x1, y1, x2, y2, m);
    const DetourWay w = DetourCorners(x1, y1, x2, y2, offset, m);
    const QPointF u = w.u, p1 = w.c1;
    TArrowShape a;
    a.from = w.from;
    a.to = w.to;
    a.bends = {w.p1, w.p2};
    // The middle leg runs parallel to the tail-to-head line, so the label takes that line's
    // direction.
    a.angle = std::atan2(u.y(), u.x());
    a.orientation = Round(3600 - a.angle * kDegreesPerRadian * 10);
    a.labelFrom = a.bends[0];
    a.labelTo = a.bends[1];
    // The label starts a little past the corner, clear of the legs coming in beside it.
    a.labelStart = std::max(1.0, m.radius / 10.0);
    a.label = QPoint(Round(p1.x() + a.labelStart * u.x()), Round(p1.y() + a.labelStart * u.y()) - m.labelLift);
    const QPoint last = a.bends[1];
    // The last leg slants from the second corner into the circle, so the head follows that leg,
    // not the label's direction.
    a.head = ComputeArrowHead(a.to, std::atan2(double(a.to.y() - last.y()), double(a.to.x() - last.x())), m.headLength);
    return a;
}

// Where a line from a circle's centre towards a point leaves the circle.
QPoint OnCircle(QPoint centre, QPoint towards, int32_t radius) {
    const double dx = towards.x() - centre.x(), dy = towards.y() - centre.y();
    const double l = DotsLength(dx, dy);
    // A point at the centre gives no direction, so the centre itself is returned.
    return l > 0 ? QPoint(Round(centre.x() + radius * dx / l), Round(centre.y() + radius * dy / l)) : centre;
}

// An arrow from circle to circle through the given corners; its label on
// the longest leg between two corners.
TArrowShape RouteThrough(QPoint tail, QPoint head, const QVector<QPoint>& bends, const TDiagramMetrics& m) {
    TArrowShape a;
    // Needs at least two corners, because the label's leg reads bends[longest + 1].
    a.from = OnCircle(tail, bends.front(), m.radius);
    a.to = OnCircle(head, bends.back(), m.radius);
    a.bends = bends;
    qsizetype longest = 0;
    double most = -1;
    for (qsizetype i = 0; i + 1 < bends.size(); ++i) {
        const double l = DotsLength(double(bends[i + 1].x() - bends[i].x()), double(bends[i + 1].y() - bends[i].y()));
        // Strict comparison keeps the earliest leg when legs tie.
        if (l > most) {
            most = l;
            longest = i;
        }
    }
    a.labelFrom = bends[longest];
    a.labelTo = bends[longest + 1];
    a.angle = std::atan2(double(a.labelTo.y() - a.labelFrom.y()), double(a.labelTo.x() - a.labelFrom.x()));
    a.orientation = Round(3600 - a.angle * kDegreesPerRadian * 10);
    a.labelStart = std::max(1.0, m.radius / 10.0);
    a.label = QPoint(Round(a.labelFrom.x() + a.labelStart * std::cos(a.angle)),
                     Round(a.labelFrom.y() + a.labelStart * std::sin(a.angle)) - m.labelLift);
    a.head = ComputeArrowHead(a.to, std::atan2(double(a.to.y() - bends.back().y()), double(a.to.x() - bends.back().x())),
                              m.headLength);
    return a;
}
// Proposes four-corner ways between two circles without checking them against anything placed; the
// caller chooses among them.
std::vector<std::array<QPoint, 4>> NetworkChannelCorners(QPoint tail, QPoint head, const TDiagramMetrics& m, int32_t rowOrigin) {
    std::vector<std::array<QPoint, 4>> out;
    const int32_t r = m.radius, pitch = std::max(m.rowPitch, 1);
    // The lines halfway between node rows, beside either end.
    const int32_t y0 = rowOrigin;
    auto channel = [&](int32_t y, int side) {
        const int32_t j = int32_t(std::lround(double(y - y0) / pitch));
        return y0 + j * pitch + side * pitch / 2;
    };
    const int toward = head.y() >= tail.y() ? 1 : -1;
    const int32_t nearTail = channel(tail.y(), toward), nearHead = channel(head.y(), -toward);
    std::vector<int32_t> channels{nearTail, nearHead, channel(tail.y(), -toward), channel(head.y(), toward)};
    const int32_t out1 = r + 2 * m.headLength;
    const int32_t step = std::max(m.colPitch / 4, 1);
    // Along a line between rows: out of the tail to the right, along, into the head from the left.
    const int32_t span = head.x() - tail.x();
    std::vector<int32_t> turns;
    // At most three turn distances fit, and none when half the span is shorter than out1. That
    // gives up to 4·3·3 = 36 ways here.
    for (int32_t q = out1; q <= span / 2 && turns.size() < 3; q += step) turns.push_back(q);
    for (int32_t c : channels)
        for (int32_t q1 : turns)
            for (int32_t q2 : turns)
                out.push_back({QPoint(tail.x() + q1, tail.y()), QPoint(tail.x() + q1, c), QPoint(head.x() - q2, c),
                               QPoint(head.x() - q2, head.y())});
    // Across many rows: beside the tail to the line between rows, along it to
    // a free way up or down, along the line beside the head, and in.
    const int32_t first = tail.x() + out1, last = head.x() - out1;
    // Twelve crossing places, starting two steps left of the nearer inner end. Each end leaves on
    // whichever side of its circle faces the crossing.
    for (int32_t v = std::min(first, last) - 2 * step, k = 0; k < 12; v += step, ++k) {
        const int32_t a = tail.x() + (tail.x() + out1 <= v ? out1 : -out1), b = head.x() + (head.x() - out1 >= v ? -out1 : out1);
        out.push_back({QPoint(a, nearTail), QPoint(v, nearTail), QPoint(v, nearHead), QPoint(b, nearHead)});
    }
    return out;
}

TArrowShape NetworkCombShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset, const TDiagramMetrics& m) {
    if (offset == 0) return NetworkArrowShape(x1, y1, x2, y2, m);
    const QPointF tail(x1, y1), head(x2, y2);
    const auto [length, u, n, detourQ] = DetourFrameOf(x1, y1, x2, y2, m);
    // The teeth leave the line outside the circles, even on a short arrow
    // (a tooth from inside a circle would run through it).
    const double q = std::max(detourQ, std::min(m.radius + 2.0, length / 2.0 - 1));
    auto at = [](QPointF p) { return QPoint(Round(p.x()), Round(p.y())); };
    const QPoint a = at(tail + u * q), d = at(head - u * q);
    // the teeth: straight out across the line, so that the combs of one side share them
    const QPoint shift = at(n * offset);
    TArrowShape s;
    s.from = at(tail + u * m.radius);
    s.to = at(head - u * m.radius);
    s.bends = {a, a + shift, d + shift, d};
    s.angle = std::atan2(u.y(), u.x());
    s.orientation = Round(3600 - s.angle * kDegreesPerRadian * 10);
    s.labelFrom = s.bends[1];
    s.labelTo = s.bends[2];
    s.labelStart = std::max(1.0, m.radius / 10.0);
    s.label = QPoint(Round(s.labelFrom.x() + s.labelStart * u.x()), Round(s.labelFrom.y() + s.labelStart * u.y()) - m.labelLift);
    // The last leg runs from d along the centre line, so the head takes the line's angle.
    s.head = ComputeArrowHead(s.to, s.angle, m.headLength);
    return s;
}

// The points in drawing order: the tail's edge, the corners, then the head's edge.
QVector<QPoint> TArrowShape::path() const {
    QVector<QPoint> p;
    p.reserve(bends.size() + 2);
    p << from;
    p += bends;
    p << to;
    return p;
}

// Builds "K", then the division code, then " = " and the duration. For example, code "3" and
// duration 4 give "K3 = 4". The 4 reserved characters are the 'K' and the " = ".
QString NetworkArrowLabel(const TVorb& activity) {
    const QString weeks = QString::number(activity.Durasi);
    QString label;
    label.reserve(activity.KodeDivisi.size() + weeks.size() + 4);
    label += QLatin1Char('K');
    label += activity.KodeDivisi;
    label += QLatin1String(" = ");
    label += weeks;
    return label;
}


// The same arrow with its label along another of its legs, read from left to right.
TArrowShape AlongLeg(const TArrowShape& arrow, QPoint a, QPoint b, const TDiagramMetrics& m) {
    // Ordered so the label reads left to right; a vertical leg is read from its lower end upward.
    if (b.x() < a.x() || (b.x() == a.x() && b.y() > a.y())) std::swap(a, b);
    TArrowShape s = arrow;
    s.labelFrom = a;
    s.labelTo = b;
    s.angle = std::atan2(double(b.y() - a.y()), double(b.x() - a.x()));
    s.orientation = Round(3600 - s.angle * kDegreesPerRadian * 10);
    s.labelStart = std::max(1.0, m.radius / 10.0);
    s.label = QPoint(Round(a.x() + s.labelStart * std::cos(s.angle)), Round(a.y() + s.labelStart * std::sin(s.angle)) - m.labelLift);
    return s;
}

// Steps across the lines between rows, one row at a time, to the head's row. It returns false and
// leaves out untouched when no free way is found.
bool StairRoute(QPoint tail, QPoint head, const TDiagramMetrics& m, int32_t rowOrigin, const TDiagramSpace& space,
                TArrowShape& out) {
    const int32_t pitch = std::max(m.rowPitch, 1);
    auto rowOf = [&](int32_t y) { return int32_t(std::lround(double(y - rowOrigin) / pitch)); };
    const int32_t jt = rowOf(tail.y()), jh = rowOf(head.y());
    const int32_t step = std::max(m.radius / 2, 1);
    // A zero-length leg is free. Otherwise the leg is tested against the placed space, with the
    // tail and head passed along.
    auto free = [&](QPoint a, QPoint b) { return a == b || !space.segmentMeetsCircle(a, b, tail, head); };
    // Heads towards the head's row first. On the same row it tries the line below, then the line
    // above; a 0 direction is skipped.
    const int dirs[2] = {jh >= jt ? 1 : -1, jh == jt ? -1 : 0};
    for (const int dir : dirs) {
        if (dir == 0) continue;
        QVector<QPoint> bends;
        int32_t y = rowOrigin + jt * pitch + dir * pitch / 2;
        QPoint at(tail.x(), y);
        if (!free(tail, at)) continue;
        bends << at;
        bool ok = true;
        // the rows strictly between the tail's and the head's
        for (int32_t k = jt + dir; ok && (jh - k) * dir > 0; k += dir) {
            const int32_t left = (jh - k) * dir;  // rows still to cross, this one included
            // Spreads the remaining horizontal distance evenly over the crossings left. For
            // example, from x 0 to a head at 300 with two rows left, the ideal is 100.
            const int32_t ideal = at.x() + (head.x() - at.x()) / (left + 1);
            const int32_t next = y + dir * pitch;
            ok = false;
            for (int32_t i = 0; i < 80 && !ok; ++i) {
                // Tries the ideal, then +step, −step, +2·step and so on, up to 80 tries.
                const int32_t x = ideal + (i + 1) / 2 * (i % 2 == 1 ? 1 : -1) * step;
                const QPoint a(x, y), b(x, next);
                if (free(a, b) && free(at, a)) {
                    if (a != at) bends << a;
                    bends << b;
                    at = b;
                    y = next;
                    ok = true;
                }
            }
        }
        if (!ok) continue;
        const QPoint last(head.x(), y);
        if (!free(at, last) || !free(last, head)) continue;
        if (last != at) bends << last;
        // no corner where the way runs on straight
        QVector<QPoint> corners;
        for (const QPoint& p : bends) {
            while (corners.size() >= 2) {
                const QPoint a = corners[corners.size() - 2], b = corners.back();
                // A zero cross product means the three points are collinear, so the middle one is
                // no corner and is dropped.
                if (int64_t(b.x() - a.x()) * (p.y() - b.y()) != int64_t(b.y() - a.y()) * (p.x() - b.x())) break;
                corners.pop_back();
            }
            if (corners.isEmpty() || corners.back() != p) corners << p;
        }
        out = RouteThrough(tail, head, corners, m);
        return true;
    }
    return false;
}

