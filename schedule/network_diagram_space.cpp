#include "schedule/network_diagram_space.h"

#include <algorithm>
#include <cmath>

using namespace diagram_geometry;

namespace {

// A word across a page cut is worse than any number of words over each other.
constexpr int kCutConflict = 1000;

}  // namespace

TDiagramSpace::TDiagramSpace(int cell, double clearance) : cell_(std::max(cell, 16)), clearance_(clearance) {}

int32_t TDiagramSpace::cellOf(int v) const {
    const int q = v / cell_;
    return v % cell_ != 0 && v < 0 ? q - 1 : q;
}

template <class Visit>
bool TDiagramSpace::forCellsIn(const QRect& r, const Visit& visit) const {
    for (int32_t cy = cellOf(r.top()); cy <= cellOf(r.bottom()); ++cy)
        for (int32_t cx = cellOf(r.left()); cx <= cellOf(r.right()); ++cx)
            if (visit(CellKey(cx, cy))) return true;
    return false;
}

int TDiagramSpace::crowding(const QRect& r) const {
    int n = 0;
    forCellsIn(r, [&](int64_t key) {
        if (const Cell* c = findCell(key)) n += c->count;
        return false;
    });
    return n;
}

const TDiagramSpace::Cell* TDiagramSpace::findCell(int64_t key) const {
    const auto it = cells_.find(key);
    return it == cells_.end() ? nullptr : &it->second;
}

void TDiagramSpace::file(int64_t key, int index) {
    Cell& c = cells_[key];
    entries_.push_back({index, c.last});
    c.last = int(entries_.size()) - 1;
    ++c.count;
}

void TDiagramSpace::pack() {
    std::vector<Entry> packed;
    packed.reserve(entries_.size());
    for (auto& [key, cell] : cells_) {
        const int first = int(packed.size());
        for (int e = cell.last; e >= 0; e = entries_[size_t(e)].next)
            packed.push_back({entries_[size_t(e)].shape, int(packed.size()) + 1});
        if (packed.size() == size_t(first)) continue;
        packed.back().next = -1;
        cell.last = first;
    }
    entries_ = std::move(packed);
}

template <class Visit>
bool TDiagramSpace::forCellsAlong(QPoint a, QPoint b, int reach, const Visit& visit) const {
    // Column by column of cells: the stretch of rows the line passes in each,
    // widened by `reach` — every cell it passes, however long and slanting,
    // each once, from its left end on; true as soon as `visit` says so.
    if (a.x() > b.x()) std::swap(a, b);
    auto cellOf = [this](double v) { return int32_t(FloorOf(v / cell_)); };
    // (a short line, an arrowhead's side, mostly lies in one cell)
    const int32_t top = cellOf(std::min(a.y(), b.y()) - reach);
    if (cellOf(a.x() - reach) == cellOf(b.x() + reach) && top == cellOf(std::max(a.y(), b.y()) + reach))
        return visit(CellKey(cellOf(a.x() - reach), top));
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const int32_t first = cellOf(a.x() - reach), last = cellOf(b.x() + reach);
    for (int32_t cx = first; cx <= last; ++cx) {
        // the part of the line within this column, widened by reach
        const double x0 = std::max(double(a.x()), double(cx) * cell_ - reach);
        const double x1 = std::min(double(b.x()), double(cx + 1) * cell_ + reach);
        double y0, y1;
        if (dx == 0) {
            y0 = a.y();
            y1 = b.y();
        } else {
            const double lo = std::clamp(x0, double(a.x()), double(b.x())), hi = std::clamp(x1, double(a.x()), double(b.x()));
            y0 = a.y() + dy * (lo - a.x()) / dx;
            y1 = a.y() + dy * (hi - a.x()) / dx;
        }
        if (y0 > y1) std::swap(y0, y1);
        for (int32_t cy = cellOf(y0 - reach); cy <= cellOf(y1 + reach); ++cy)
            if (visit(CellKey(cx, cy))) return true;
    }
    return false;
}

void TDiagramSpace::reserve(size_t circles, size_t texts, size_t legs) {
    // (room only: what is not filled takes no memory)
    const size_t shapes = circles + texts + legs;
    circles_.reserve(circles);
    texts_.reserve(texts);
    legs_.reserve(legs);
    shapes_.reserve(shapes);
    seen_.reserve(shapes);
    entries_.reserve(4 * shapes);
    cells_.reserve(shapes / 2);  // (a cell for every two or three shapes)
}

int TDiagramSpace::addShape(Kind kind, size_t index) {
    shapes_.push_back(uint32_t(kind) << kKindShift | uint32_t(index));
    return int(shapes_.size()) - 1;
}

void TDiagramSpace::addCircle(QPoint centre, int radius) {
    circles_.push_back({centre, radius});
    const int index = addShape(kCircleShape, circles_.size() - 1);
    forCellsIn(QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius)), [&](int64_t key) {
        file(key, index);
        return false;
    });
    const auto y = std::lower_bound(circleRowYs_.begin(), circleRowYs_.end(), int32_t(centre.y()));
    const auto at = circleRows_.begin() + (y - circleRowYs_.begin());
    std::vector<RowCircle>& row =
        y != circleRowYs_.end() && *y == centre.y() ? *at : (circleRowYs_.insert(y, centre.y()), *circleRows_.emplace(at));
    const RowCircle entry{centre.x(), radius};
    row.insert(std::upper_bound(row.begin(), row.end(), entry, [](const RowCircle& a, const RowCircle& b) { return a.x < b.x; }),
               entry);
    widest_ = std::max(widest_, double(radius));
}

void TDiagramSpace::addText(const TTextBox& box) {
    texts_.push_back({box, BoxAround(box.corners())});
    const int index = addShape(kTextShape, texts_.size() - 1);
    forCellsIn(box.bounds(), [&](int64_t key) {
        file(key, index);
        return false;
    });
}

void TDiagramSpace::addSegment(QPoint a, QPoint b, int owner) {
    Leg leg;
    leg.a = a;
    leg.b = b;
    const double length = DotsLength(double(b.x() - a.x()), double(b.y() - a.y()));
    if (length > 0) leg.normal = QPointF(-(b.y() - a.y()) / length, (b.x() - a.x()) / length);
    leg.owner = owner;
    legs_.push_back(leg);
    const int index = addShape(kLegShape, legs_.size() - 1);
    forCellsAlong(a, b, 0, [&](int64_t key) {
        file(key, index);
        return false;
    });
}

std::optional<TDiagramSpace::CircleMet> TDiagramSpace::circleMet(QPoint a, QPoint b, QPoint skipA, QPoint skipB) const {
    const QPointF pa(a), ab = QPointF(b) - pa;
    const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
    // Row by row of circles within reach of the line: the stretch of the
    // line within reach of the row, and the circles across that stretch.
    const double reach = widest_ + clearance_;
    // (bounds a dot wider than the reach: the distance decides)
    const auto first = std::lower_bound(circleRowYs_.begin(), circleRowYs_.end(), int32_t(std::min(a.y(), b.y()) - reach) - 1);
    const auto last = std::upper_bound(first, circleRowYs_.end(), int32_t(std::max(a.y(), b.y()) + reach) + 1);
    for (auto row = first; row != last; ++row) {
        const double y = *row;
        double t0 = 0, t1 = 1;
        if (ab.y() != 0) {
            t0 = (y - reach - pa.y()) / ab.y();
            t1 = (y + reach - pa.y()) / ab.y();
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            if (t0 > t1) continue;
        }
        const double x0 = pa.x() + t0 * ab.x(), x1 = pa.x() + t1 * ab.x();
        const int32_t lo = int32_t(std::min(x0, x1) - reach) - 1, hi = int32_t(std::max(x0, x1) + reach) + 1;
        const std::vector<RowCircle>& circles = circleRows_[size_t(row - circleRowYs_.begin())];
        const bool skipRow = *row == skipA.y() || *row == skipB.y();
        for (auto it = std::lower_bound(circles.begin(), circles.end(), lo, [](const RowCircle& c, int32_t x) { return c.x < x; });
             it != circles.end() && it->x <= hi; ++it) {
            if (skipRow && ((it->x == skipA.x() && *row == skipA.y()) || (it->x == skipB.x() && *row == skipB.y()))) continue;
            const QPointF centre(it->x, y);
            const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(centre - pa, ab) / len2, 0.0, 1.0);
            const QPointF near = pa + t * ab - centre;
            const double within = it->radius + clearance_ - kTouch;
            if (within > 0 && near.x() * near.x() + near.y() * near.y() < within * within)
                return CircleMet{QPoint(it->x, *row), within};
        }
    }
    return std::nullopt;
}

void TDiagramSpace::setCuts(std::vector<int32_t> xs, std::vector<int32_t> ys, int32_t overhang) {
    overhang_ = std::max(overhang, 0);
    cutsX_ = std::move(xs);
    cutsY_ = std::move(ys);
    std::sort(cutsX_.begin(), cutsX_.end());
    std::sort(cutsY_.begin(), cutsY_.end());
}

TDiagramSpace::Slide::Slide(const TDiagramSpace& space, const TTextBox& first, QPointF offset, QPointF shift, double slack,
                            int owner)
    : space_(space), shift_(shift), owner_(owner) {
    const double gap = space.clearance_, wordGap = std::max(gap, space.textGap_);
    std::array<QPointF, 4> outline = first.corners();
    for (QPointF& p : outline) p += offset;
    around_ = BoxAround(outline);
    reach_ = wordGap + 1 - slack;
    const double w = first.size.width(), h = first.size.height();
    within_ = std::sqrt(w * w + h * h) / 2 + gap + 1 - slack;
    middle_ = (outline[0] + outline[2]) / 2;
    ink_ = RectOf(LabelInk(first));
    ink_.corner += offset;
    inkCorners_ = {ink_.at(0, 0), ink_.at(ink_.w, 0), ink_.at(ink_.w, ink_.h), ink_.at(0, ink_.h)};
    limit_ = kTouch - gap + slack;
}

std::pair<double, double> TDiagramSpace::Slide::over(int shape) const {
    const std::pair<double, double> none{1, 0};
    const TDiagramSpace& sp = space_;
    if (shape < 0 || shape >= int(sp.shapes_.size()) || Kind(sp.shapes_[size_t(shape)] >> kKindShift) != kLegShape) return none;
    const Leg& l = sp.legs_[sp.shapes_[size_t(shape)] & kIndexMask];
    if (owner_ >= 0 && l.owner == owner_) return none;
    // Each test the query makes of a leg (as `meets` in query), held with
    // `slack` to spare at the place on the slide: as the box moves by t *
    // shift, each is a bound on t.
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
    auto positive = [&](double alpha, double beta) {  // alpha + beta * t > 0
        if (beta > 0)
            lo = std::max(lo, -alpha / beta);
        else if (beta < 0)
            hi = std::min(hi, -alpha / beta);
        else if (alpha <= 0)
            lo = 1, hi = 0;
    };
    const QPointF a(l.a), b(l.b), shift = shift_;
    // Not apart: the leg's box meets the box's outer rectangle in whole dots
    // (which holds its corners) widened by the word gap and a dot.
    positive(around_.right() + reach_ - std::min(a.x(), b.x()), shift.x());
    positive(std::max(a.x(), b.x()) - around_.left() + reach_, -shift.x());
    positive(around_.bottom() + reach_ - std::min(a.y(), b.y()), shift.y());
    positive(std::max(a.y(), b.y()) - around_.top() + reach_, -shift.y());
    if (lo > hi) return none;
    // Near enough the leg's line to be looked at.
    if (!l.normal.isNull()) {
        const double v = QPointF::dotProduct(middle_ - a, l.normal);
        const double dv = QPointF::dotProduct(shift, l.normal);
        positive(within_ - v, -dv);
        positive(within_ + v, dv);
    }
    // The letters within the gap of the leg: along each axis that could
    // part them, they overlap by more than the limit (LineMeetsRect).
    auto overlapping = [&](QPointF axis, double length) {
        const double from = QPointF::dotProduct(ink_.corner, axis), d = QPointF::dotProduct(shift, axis);
        const double s1 = QPointF::dotProduct(a, axis), s2 = QPointF::dotProduct(b, axis);
        positive(std::max(s1, s2) - from - limit_, -d);
        positive(from + length - std::min(s1, s2) - limit_, d);
    };
    overlapping(ink_.along, ink_.w);
    overlapping(ink_.down, ink_.h);
    if (!l.normal.isNull()) {
        double nlo = 1e300, nhi = -1e300;
        for (const QPointF& p : inkCorners_) {
            const double v = QPointF::dotProduct(p, l.normal);
            nlo = std::min(nlo, v);
            nhi = std::max(nhi, v);
        }
        const double at = QPointF::dotProduct(a, l.normal), d = QPointF::dotProduct(shift, l.normal);
        positive(nhi - at - limit_, d);
        positive(at - nlo - limit_, -d);
    }
    return {lo, hi};
}

int TDiagramSpace::conflicts(const TTextBox& box, int owner, int enough, double clearance, bool lines) const {
    return query(box, {.owner = owner, .enough = enough, .clearance = clearance, .lines = lines});
}

// A text from the cut on lies on the next page: only one reaching over it,
// or nearer to it than the clearance `gap` (what a printer draws of a letter
// may reach a little past its measured box), is cut.
int TDiagramSpace::cutConflicts(const QRect& b, double gap) const {
    const int reach = int(std::ceil(gap));
    auto across = [&](const std::vector<int32_t>& cuts, int lo, int hi) {
        for (auto it = std::upper_bound(cuts.begin(), cuts.end(), lo - reach); it != cuts.end() && *it <= hi + reach + 1; ++it) {
            // the part on the side away from its middle, shown in the page's strip of its neighbour
            const int before = *it - lo, after = hi + 1 - *it;
            if (std::min(before, after) + reach > overhang_ || before == after) return true;
        }
        return false;
    };
    return (across(cutsX_, b.left(), b.right()) ? kCutConflict : 0) +
           (across(cutsY_, b.top(), b.bottom()) ? kCutConflict : 0);
}

int TDiagramSpace::query(const TTextBox& box, const Asked& q) const {
    const int owner = q.owner, enough = q.enough, only = q.only;
    const double clearance = q.clearance;
    const bool lines = q.lines;
    int* const first = q.first;
    const double gap = clearance < 0 ? clearance_ : clearance;
    const std::array<QPointF, 4> outline = box.corners();
    const QRect b = OuterRectOf(outline);
    int n = 0;
    if (first) *first = -1;
    if (only < 0) {
        n = cutConflicts(b, gap);
        if (n >= enough) return n;
    }
    const TurnedRect ink = RectOf(LabelInk(box));
    // (from another text, a blank apart where the space keeps words so)
    const double wordGap = clearance < 0 ? std::max(gap, textGap_) : gap;
    const QRectF near = QRectF(b).adjusted(-wordGap - 1, -wordGap - 1, wordGap + 1, wordGap + 1);
    // A long leg passing the box's cells far off the box is told apart by
    // its distance from the box's middle alone.
    const QPointF middle = (outline[0] + outline[2]) / 2;
    const double w = box.size.width(), h = box.size.height();
    const double within = std::sqrt(w * w + h * h) / 2 + gap + 1;
    // Many lines pass beside a label nearly along it (a bundle of arrows out
    // of one event): off its letters by more than the gap across the line,
    // as LineMeetsRect finds it last, a line is passed at once. (By a
    // hundredth of a dot more: the letters' middle and half-widths across
    // the line are worked out otherwise than there.)
    const QPointF inkMiddle = ink.at(ink.w / 2, ink.h / 2);
    const double acrossLimit = gap - kTouch + 0.01;
    // (a box may have no width or height: compared by its edges)
    auto apart = [&](double left, double top, double right, double bottom) {
        return left > near.right() || right < near.left() || top > near.bottom() || bottom < near.top();
    };
    auto meets = [&](uint32_t shape) __attribute__((always_inline)) {
        const size_t i = shape & kIndexMask;
        switch (Kind(shape >> kKindShift)) {
            case kCircleShape: {
                const Circle& c = circles_[i];
                if (apart(c.centre.x() - c.radius, c.centre.y() - c.radius, c.centre.x() + c.radius, c.centre.y() + c.radius))
                    return false;
                return OutlineMeetsCircle(outline, QPointF(c.centre), c.radius, gap);
            }
            case kLegShape: {
                const Leg& l = legs_[i];
                if (apart(std::min(l.a.x(), l.b.x()), std::min(l.a.y(), l.b.y()), std::max(l.a.x(), l.b.x()),
                          std::max(l.a.y(), l.b.y())))
                    return false;
                if (!lines || (owner >= 0 && l.owner == owner)) return false;
                if (!l.normal.isNull()) {
                    if (std::abs(QPointF::dotProduct(middle - QPointF(l.a), l.normal)) > within) return false;
                    const double half = (std::abs(QPointF::dotProduct(l.normal, ink.along)) * ink.w +
                                         std::abs(QPointF::dotProduct(l.normal, ink.down)) * ink.h) / 2;
                    if (std::abs(QPointF::dotProduct(inkMiddle - QPointF(l.a), l.normal)) - half >= acrossLimit) return false;
                }
                return LineMeetsRect(ink, QPointF(l.a), QPointF(l.b), l.normal, gap);
            }
            case kTextShape: {
                const Text& t = texts_[i];
                if (apart(t.box.left(), t.box.top(), t.box.right(), t.box.bottom())) return false;
                const std::array<QPointF, 4> corners = t.text.corners();
                return OutlinesMeet(outline, std::span<const QPointF>(corners.data(), corners.size()), wordGap);
            }
        }
        return false;
    };
    if (only >= 0) return only < int(shapes_.size()) && meets(shapes_[size_t(only)]) ? 1 : 0;
    seen_.resize(shapes_.size(), 0);
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const int wordReach = int(std::ceil(wordGap));
    const QRect around = b.adjusted(-wordReach, -wordReach, wordReach, wordReach);
    forCellsIn(around, [&](int64_t key) {
        const Cell* cell = findCell(key);
        if (!cell) return false;
        for (int e = cell->last; e >= 0; e = entries_[size_t(e)].next) {
            const int i = entries_[size_t(e)].shape;
            if (seen_[size_t(i)] == stamp_) continue;
            seen_[size_t(i)] = stamp_;
            if (!meets(shapes_[size_t(i)])) continue;
            if (first && *first < 0) *first = i;
            if (++n >= enough) return true;
        }
        return false;
    });
    return n;
}
