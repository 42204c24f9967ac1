#include "schedule/network_diagram_geometry.h"

#include <algorithm>
#include <limits>

namespace diagram_geometry {

namespace {

QRect OuterRect(double x1, double y1, double x2, double y2) {
    return QRect(QPoint(FloorOf(x1 + 1e-9), FloorOf(y1 + 1e-9)), QPoint(CeilOf(x2 - 1e-9) - 1, CeilOf(y2 - 1e-9) - 1));
}

// The least and the most x and y of the points.
struct Extent {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
};

Extent ExtentOf(std::span<const QPointF> p) {
    Extent e;
    for (const QPointF& q : p) {
        e.x1 = std::min(e.x1, q.x());
        e.x2 = std::max(e.x2, q.x());
        e.y1 = std::min(e.y1, q.y());
        e.y2 = std::max(e.y2, q.y());
    }
    return e;
}

// Where the baseline of a text lies in its measured height (the font's
// ascent over ascent and descent).
constexpr double kBaseline = 0.8;

}  // namespace

QRect OuterRectOf(const std::array<QPointF, 4>& p) {
    const Extent e = ExtentOf(p);
    return OuterRect(e.x1, e.y1, e.x2, e.y2);
}

bool OutlinesMeet(std::span<const QPointF> a, std::span<const QPointF> b, double gap) {
    auto range = [](std::span<const QPointF> q, QPointF axis) {
        double lo = 1e300, hi = -1e300;
        for (const QPointF& v : q) {
            const double d = v.x() * axis.x() + v.y() * axis.y();
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
    };
    for (const std::span<const QPointF> p : {a, b})
        for (size_t i = 0; i < p.size(); ++i) {
            const QPointF e = p[(i + 1) % p.size()] - p[i];
            const double len = std::hypot(e.x(), e.y());
            if (len == 0) continue;
            const QPointF axis(-e.y() / len, e.x() / len);
            const auto [a0, a1] = range(a, axis);
            const auto [b0, b1] = range(b, axis);
            if (Depth(a0, a1, b0, b1) <= kTouch - gap) return false;
        }
    return true;
}

namespace {

// The line and the rectangle overlap by more than `limit` along each of the
// three axes that can part them (LineMeetsRect).
inline bool LineDeeperThan(const TurnedRect& r, QPointF a, QPointF b, QPointF normal, double limit) {
    auto apart = [limit](double lo1, double hi1, double lo2, double hi2) { return Depth(lo1, hi1, lo2, hi2) <= limit; };
    const QPointF da = a - r.corner, db = b - r.corner;
    const double a1 = QPointF::dotProduct(da, r.along), b1 = QPointF::dotProduct(db, r.along);
    if (apart(std::min(a1, b1), std::max(a1, b1), 0, r.w)) return false;
    const double a2 = QPointF::dotProduct(da, r.down), b2 = QPointF::dotProduct(db, r.down);
    if (apart(std::min(a2, b2), std::max(a2, b2), 0, r.h)) return false;
    if (normal.isNull()) return true;
    const double d = QPointF::dotProduct(a, normal);
    double lo = 1e300, hi = -1e300;
    for (const QPointF& p : {r.at(0, 0), r.at(r.w, 0), r.at(r.w, r.h), r.at(0, r.h)}) {
        const double v = QPointF::dotProduct(p, normal);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return !apart(lo, hi, d, d);
}

}  // namespace

bool LineMeetsRect(const TurnedRect& r, QPointF a, QPointF b, QPointF normal, double gap) {
    return LineDeeperThan(r, a, b, normal, kTouch - gap);
}

bool LineMeetsSlidingRect(const TSlidingRect& r, QPointF a, QPointF b, QPointF normal, double gap) {
    // Along each axis, the overlap is the least of two lengths, each of them
    // linear in t: it is least at one end of the slide or the other. Off
    // its place by less than `slack`, the rectangle overlaps by less than that less.
    for (const double t : {r.t0, r.t1}) {
        TurnedRect at = r.rect;
        at.corner += r.shift * t;
        if (!LineDeeperThan(at, a, b, normal, kTouch - gap + r.slack)) return false;
    }
    return true;
}

std::pair<double, double> CosSinOfTurn(int orientation) {
    if (orientation % 3600 == 0) return {1.0, 0.0};
    // (the places tried for one label share its turn, and a label is looked
    // at beside the few others near it: the last few turns are kept)
    struct Known {
        int orientation = 0;
        std::pair<double, double> cosSin{1.0, 0.0};
    };
    thread_local std::array<Known, 64> known{};
    Known& k = known[size_t(orientation) % known.size()];
    if (k.orientation != orientation) {
        const double a = orientation / 10.0 * M_PI / 180.0;
        k = {orientation, {std::cos(a), std::sin(a)}};
    }
    return k.cosSin;
}

QRectF BoxAround(std::span<const QPointF> p) {
    const Extent e = ExtentOf(p);
    return QRectF(QPointF(e.x1, e.y1), QPointF(e.x2, e.y2));
}

bool OutlineMeetsCircle(std::span<const QPointF> p, QPointF centre, double radius, double gap) {
    // the centre inside the outline: on one side of every edge
    int left = 0, right = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const QPointF e = p[(i + 1) % p.size()] - p[i], v = centre - p[i];
        const double cross = e.x() * v.y() - e.y() * v.x();
        left += cross > 0;
        right += cross < 0;
    }
    if ((left == 0) != (right == 0)) return true;
    const double reach = radius + gap - kTouch;
    if (reach <= 0) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        const QPointF a = p[i], b = p[(i + 1) % p.size()];
        const QPointF ab = b - a;
        const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
        const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(centre - a, ab) / len2, 0.0, 1.0);
        const QPointF near = a + t * ab - centre;
        if (near.x() * near.x() + near.y() * near.y() < reach * reach) return true;
    }
    return false;
}

std::pair<double, double> StretchNear(const TurnedRect& r, QPointF a, QPointF b, double gap) {
    double t0 = 0, t1 = 1;
    const QPointF d = b - a;
    // Each of the rectangle's axes: the line's place along it runs from p by dp.
    for (const auto& [axis, size] : {std::pair{r.along, r.w}, std::pair{r.down, r.h}}) {
        const double p = QPointF::dotProduct(a - r.corner, axis), dp = QPointF::dotProduct(d, axis);
        const double lo = -gap, hi = size + gap;
        if (std::abs(dp) < 1e-12) {
            if (p < lo || p > hi) return {1, 0};
            continue;
        }
        double e0 = (lo - p) / dp, e1 = (hi - p) / dp;
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        if (t0 > t1) return {1, 0};
    }
    return {t0, t1};
}

bool ClipLine(QPoint& a, QPoint& b, const QRect& r) {
    const double x0 = a.x(), y0 = a.y(), dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left(), r.left() + r.width() - x0, y0 - r.top(), r.top() + r.height() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPoint from(Round(x0 + t0 * dx), Round(y0 + t0 * dy)), to(Round(x0 + t1 * dx), Round(y0 + t1 * dy));
    if (t0 > 0) a = from;
    if (t1 < 1) b = to;
    return true;
}

}  // namespace diagram_geometry

using namespace diagram_geometry;

std::array<QPointF, 4> TTextBox::corners() const {
    // Turned about the corner as the canvas turns a text: counter-clockwise on the page.
    const auto [c, s] = CosSinOfTurn(orientation);
    const double w = size.width(), h = size.height(), x = corner.x(), y = corner.y();
    return {QPointF(x, y), QPointF(x + w * c, y - w * s), QPointF(x + w * c + h * s, y - w * s + h * c),
            QPointF(x + h * s, y + h * c)};
}

QPolygonF TTextBox::outline() const {
    const std::array<QPointF, 4> p = corners();
    return QPolygonF(QList<QPointF>(p.begin(), p.end()));
}

QRect TTextBox::bounds() const { return OuterRectOf(corners()); }

TTextBox LabelInk(const TTextBox& box) {
    TTextBox ink = box;
    ink.size.setHeight(int(std::ceil(box.size.height() * kBaseline)));
    return ink;
}
