#include "schedule/network_diagram_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/print_canvas.h"
#include "schedule/network_diagram_drawing.h"
#include "schedule/network_diagram_space.h"

using namespace diagram_geometry;

namespace {

// A label struck through by its own arrow reads worse than one crossing a
// few others: where no place is free, it is avoided first.
constexpr int kOwnArrowConflict = 5;
// The most places a label tries along a long arrow at one size and lift.
constexpr double kPlacesAlong = 24;
// A place rounded to whole dots stands less than this off its slide.
constexpr double kRounded = 0.75;

}  // namespace

TDiagramMeasure DiagramCanvasMeasure(PrintCanvas& c) {
    return [&c](const QString& text, int points) {
        const int keep = c.font().size;
        if (points != keep) c.setFontSize(points);
        const QSize size(c.textWidth(text), c.textHeight(text));
        if (points != keep) c.setFontSize(keep);
        return size;
    };
}

TArrowLabel PlaceArrowLabel(const TArrowShape& arrow, const QString& label, const TDiagramMetrics& m,
                            const TDiagramMeasure& measure, const TDiagramSpace& space, int owner, int64_t* budget) {
    auto spent = [budget] { return budget && *budget <= 0; };
    const QVector<QPoint> path = arrow.path();
    // A label stands beside its own arrow: its letters touch none of its legs.
    std::vector<QPointF> normals;
    normals.reserve(size_t(path.size() + arrow.head.size()));
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        const QPointF d = QPointF(path[i + 1] - path[i]);
        const double l = DotsLength(d.x(), d.y());
        normals.push_back(l > 0 ? QPointF(-d.y() / l, d.x() / l) : QPointF());
    }
    // (and of its arrowhead, which is wider than the line)
    const TArrowHead& head = arrow.head;
    for (size_t i = 0; i < head.size(); ++i) {
        const QPointF d = QPointF(head[(i + 1) % head.size()] - head[i]);
        const double l = DotsLength(d.x(), d.y());
        normals.push_back(l > 0 ? QPointF(-d.y() / l, d.x() / l) : QPointF());
    }
    // Is `meets(a, b, normal)` true of one of its own lines (its legs, its arrowhead's sides)?
    auto anyOwnLine = [&](const auto& meets) {
        for (qsizetype i = 0; i + 1 < path.size(); ++i)
            if (meets(QPointF(path[i]), QPointF(path[i + 1]), normals[size_t(i)])) return true;
        for (size_t i = 0; i < head.size(); ++i)
            if (meets(QPointF(head[i]), QPointF(head[(i + 1) % head.size()]), normals[size_t(path.size() - 1) + i])) return true;
        return false;
    };
    auto touchesOwn = [&](const TTextBox& box, double gap) {
        const TurnedRect ink = RectOf(LabelInk(box));
        return anyOwnLine([&](QPointF a, QPointF b, QPointF normal) { return LineMeetsRect(ink, a, b, normal, gap); });
    };
    auto onOwnArrow = [&](const TTextBox& box) { return touchesOwn(box, m.labelGap); };
    // Does every place of a run (the box at its first place lifted by
    // `lift`, then moved by t * `along` for t from t0 to t1, each place
    // rounded to whole dots) lie over one line of its own arrow?
    auto runOnOwnArrow = [&](const TTextBox& first, QPointF along, QPointF lift, double t0, double t1) {
        TurnedRect ink = RectOf(LabelInk(first));
        ink.corner += lift;
        return anyOwnLine([&](QPointF a, QPointF b, QPointF normal) {
            return LineMeetsSlidingRect(ink, along, t0, t1, kRounded, a, b, normal, m.labelGap);
        });
    };
    TArrowLabel best;
    int fewest = std::numeric_limits<int>::max();
    // the fewest a place can lie over: none, until no place was found free
    int least = 0;
    int under = -1;
    const int smallest = std::min(kSmallestDiagramFont, m.fontSize);
    // (each size measured once: the sizes from the diagram's down, in turn)
    std::vector<std::pair<int, QSize>> sizes;
    auto sized = [&](int pt) {
        for (const auto& [p, size] : sizes)
            if (p == pt) return size;
        sizes.emplace_back(pt, measure(label, pt));
        return sizes.back().second;
    };
    // (the places of one run, the room kept from run to run)
    std::vector<double> places;
    places.reserve(2 * size_t(kPlacesAlong) + 8);
    // (the shapes found under its places so far, and where they lie
    // under the places of the run being tried)
    std::vector<int> foundUnder;
    std::vector<std::pair<double, double>> skips;
    // The places along one leg; true when one is free.
    auto alongLeg = [&](const TArrowShape& leg, bool further) {
        const double c = std::cos(leg.angle), s = std::sin(leg.angle);
        const double length = DotsLength(double(leg.labelTo.x() - leg.labelFrom.x()), double(leg.labelTo.y() - leg.labelFrom.y()));
        // The label's own upward direction, as the canvas turns it.
        const double turn = leg.orientation / 10.0 * M_PI / 180.0;
        const QPointF up(-std::sin(turn), -std::cos(turn));
        const QPointF normal(-s, c);
        const double side = QPointF::dotProduct(normal, up) >= 0 ? 1 : -1;
        const double perUp = std::abs(QPointF::dotProduct(normal, up));
        // How far the label's letters reach to its upper side of the line
        // at its first place: the least and the most.
        auto reach = [&](const QSize& size) {
            const std::array<QPointF, 4> ink = LabelInk(TTextBox{leg.label, size, leg.orientation}).corners();
            double lo = 1e300, hi = -1e300;
            for (const QPointF& p : ink) {
                const double d = side * QPointF::dotProduct(p - QPointF(leg.labelFrom), normal);
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            return std::pair{lo, hi};
        };
        // Moved off the line, the letters keep the clearance and the clear gap off it.
        auto gapOf = [&](const QSize&) { return std::max(m.radius * kClearancePerRadius + 1, m.labelGap + 1.0); };
        // Above the line, the letters that gap off it.
        auto besideLift = [&](const QSize& size) {
            return perUp < 1e-6 ? 0.0 : std::max(0.0, (gapOf(size) - reach(size).first) / perUp);
        };
        // Below the line, as far off it.
        auto belowLift = [&](const QSize& size) {
            return perUp < 1e-6 ? 0.0 : std::min(0.0, (-gapOf(size) - reach(size).second) / perUp);
        };
        // Tries the places along the leg at one size, lifted by `lift`.
        auto tryAlong = [&](int pt, const QSize& size, double lift) {
            // From its first place on towards the head, its end no further than
            // the line's end; then back towards the tail, its start no
            // nearer than the line's start.
            const double room = length - leg.labelStart - size.width();
            // In steps of half its height; on a long arrow, no more than a few
            // dozen places, spread over its length.
            const double step = std::max({1.0, size.height() / 2.0, room / kPlacesAlong});
            places.assign(1, 0.0);
            for (double along = step; along < room; along += step) places.push_back(along);
            if (room > 0) places.push_back(room);
            for (double along = -step; along > -leg.labelStart; along -= step) places.push_back(along);
            if (leg.labelStart > 0) places.push_back(-leg.labelStart);
            // Where its own arrow alone rules a place out, a run whose every
            // place lies over one of its lines is passed at once (each place
            // taken from the budget as if tried).
            if (fewest <= kOwnArrowConflict &&
                runOnOwnArrow(TTextBox{leg.label, size, leg.orientation, pt}, QPointF(c, s), lift * up,
                              *std::min_element(places.begin(), places.end()), *std::max_element(places.begin(), places.end()))) {
                if (budget) *budget -= int64_t(places.size());
                return false;
            }
            // Where only a free place will do: the stretches of this run over
            // which a leg found under a place before (along this run or
            // another) surely lies under it too, their places passed at once
            // (each taken from the budget as if tried).
            skips.clear();
            std::optional<TDiagramSpace::Slide> slide;
            auto skipOver = [&](int shape) {
                if (!slide)
                    slide.emplace(space, TTextBox{leg.label, size, leg.orientation, pt}, lift * up, QPointF(c, s), kRounded,
                                  owner);
                const std::pair<double, double> stretch = slide->over(shape);
                if (stretch.first <= stretch.second) skips.push_back(stretch);
            };
            if (fewest == 1)
                for (const int shape : foundUnder) skipOver(shape);
            auto found = [&](int shape) {
                if (std::find(foundUnder.begin(), foundUnder.end(), shape) != foundUnder.end()) return;
                foundUnder.push_back(shape);
                skipOver(shape);
            };
            for (double along : places) {
                if (budget) --*budget;
                if (fewest == 1 && std::any_of(skips.begin(), skips.end(), [along](const auto& st) {
                        return along >= st.first && along <= st.second;
                    }))
                    continue;
                const QPoint at = leg.label + QPoint(Round(along * c + lift * up.x()), Round(along * s + lift * up.y()));
                const TTextBox box{at, size, leg.orientation, pt};
                // (where only a free place will do, what lay under the last
                // place tried is looked at first: it mostly lies under this one too)
                if (fewest == 1 && under >= 0 && space.liesOver(box, under, owner)) {
                    found(under);
                    continue;
                }
                const int own = onOwnArrow(box) ? kOwnArrowConflict : 0;
                if (own >= fewest) continue;
                const int n = own + space.conflictsNoting(box, owner, fewest - own, &under);
                if (fewest == 1 && n > 0 && under >= 0) found(under);
                if (n < fewest) {
                    fewest = n;
                    best = {box, pt, n};
                    if (n <= least) return true;
                }
            }
            return false;
        };
        if (!further) {
            // Above the line, then below it, at each size from the diagram's down.
            for (int pt = m.fontSize; pt >= smallest; --pt) {
                const QSize size = sized(pt);
                // where it first stands (its letters clear of the line by the gap)
                if (tryAlong(pt, size, 0)) return true;
                if (tryAlong(pt, size, besideLift(size))) return true;
                if (tryAlong(pt, size, belowLift(size))) return true;
            }
            return false;
        }
        // No free place beside the leg even at the smallest size: the label
        // stands further off it, to either side, as far as clears the nodes' circles.
        if (spent()) return false;
        const QSize size = sized(smallest);
        const double step = std::max(1.0, size.height() / 2.0);
        const double above = besideLift(size), below = belowLift(size);
        for (double more = step; more <= m.radius + 2 * size.height(); more += step) {
            if (tryAlong(smallest, size, above + more)) return true;
            if (tryAlong(smallest, size, below - more)) return true;
        }
        return false;
    };
    // Where no place is free, what its place lies over, not counting what it only comes near.
    auto settled = [&] {
        if (best.conflicts > 0)
            best.conflicts = (touchesOwn(best.box, 0) ? kOwnArrowConflict : 0) +
                             space.conflicts(best.box, owner, std::numeric_limits<int>::max(), 0);
        return best;
    };
    // The arrow's other legs long enough for the label at its smallest, the
    // longest first (found when its own leg has no free place).
    std::vector<std::pair<double, qsizetype>> legs;
    bool legsFound = false;
    auto otherLegs = [&]() -> const std::vector<std::pair<double, qsizetype>>& {
        if (legsFound) return legs;
        legsFound = true;
        const double shortest = sized(smallest).width();
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            const double l = DotsLength(double(path[i + 1].x() - path[i].x()), double(path[i + 1].y() - path[i].y()));
            const bool main = (path[i] == arrow.labelFrom && path[i + 1] == arrow.labelTo) ||
                              (path[i] == arrow.labelTo && path[i + 1] == arrow.labelFrom);
            if (!main && l >= shortest) legs.emplace_back(-l, i);
        }
        std::sort(legs.begin(), legs.end());
        return legs;
    };
    auto search = [&] {
        if (alongLeg(arrow, false)) return true;
        for (const auto& [l, i] : otherLegs())
            if (alongLeg(AlongLeg(arrow, path[i], path[i + 1], m), false)) return true;
        if (alongLeg(arrow, true)) return true;
        for (const auto& [l, i] : otherLegs())
            if (!spent() && alongLeg(AlongLeg(arrow, path[i], path[i + 1], m), true)) return true;
        return false;
    };
    // First the places in turn for a free one, each given up at the first
    // thing it lies over; only where none is free, the same places again
    // for the one that lies over fewest (from the budget as it was): the
    // first that lies over one thing alone is as good as any after it.
    const int64_t before = budget ? *budget : 0;
    fewest = 1;
    if (search()) return best;
    if (budget) *budget = before;
    fewest = std::numeric_limits<int>::max();
    least = 1;
    best = TArrowLabel{};
    search();
    return settled();
}

TArrowExtents::TArrowExtents(std::vector<QRect> boxes, int band) : boxes_(std::move(boxes)), band_(std::max(band, 1)) {
    int64_t top = std::numeric_limits<int64_t>::max(), bottom = std::numeric_limits<int64_t>::min();
    for (size_t j = 0; j < boxes_.size(); ++j) {
        const QRect& e = boxes_[j];
        if (!e.isValid()) {
            boxless_.push_back(uint32_t(j));
            continue;
        }
        top = std::min<int64_t>(top, e.top());
        bottom = std::max<int64_t>(bottom, e.bottom());
    }
    if (top > bottom) return;
    top_ = top;
    bottom_ = bottom;
    // (counted first, then filed: each band's arrows in one run)
    starts_.assign(size_t(bandOf(int(bottom)) + 2), 0);
    for (const QRect& e : boxes_)
        if (e.isValid())
            for (int32_t b = bandOf(e.top()); b <= bandOf(e.bottom()); ++b) ++starts_[size_t(b) + 1];
    for (size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    filed_.resize(starts_.back());
    std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (size_t j = 0; j < boxes_.size(); ++j) {
        const QRect& e = boxes_[j];
        if (e.isValid())
            for (int32_t b = bandOf(e.top()); b <= bandOf(e.bottom()); ++b) filed_[next[size_t(b)]++] = uint32_t(j);
    }
}

bool BreakLinesUnderLabel(std::vector<TDiagramArrow>& arrows, size_t label, const TDiagramMetrics& m,
                          const TArrowExtents* extents) {
    if (label >= arrows.size()) return false;
    const TurnedRect ink = RectOf(LabelInk(arrows[label].placed.box));
    const double gap = std::max(m.radius * kClearancePerRadius + 1, m.labelGap + 1.0);
    // a piece left of a line at either end: a corner or an arrowhead stays whole
    const double keep = 2 * gap, keepAtHead = m.headLength + 2 * gap;
    // (a line whose box stays off the label's box by more than the gap is passed by at once)
    const QRectF around =
        BoxAround(LabelInk(arrows[label].placed.box).corners()).adjusted(-gap - 1, -gap - 1, gap + 1, gap + 1);
    // (in whole dots: a dot short of the box's edge or past it is off it)
    const int left = int(std::ceil(around.left())), right = int(std::floor(around.right()));
    const int top = int(std::ceil(around.top())), bottom = int(std::floor(around.bottom()));
    auto far = [&](QPoint a, QPoint b) {
        return std::max(a.x(), b.x()) < left || std::min(a.x(), b.x()) > right || std::max(a.y(), b.y()) < top ||
               std::min(a.y(), b.y()) > bottom;
    };
    auto near = [&](QPoint a, QPoint b, double within) {
        if (far(a, b)) return false;
        const auto [t0, t1] = StretchNear(ink, QPointF(a), QPointF(b), within);
        return t0 <= t1;
    };
    // Each arrow's lines near the label broken around it; false where one may not be.
    std::vector<std::pair<size_t, QVector<QLine>>> broken;
    auto breaks = [&](size_t j) {
        const TDiagramArrow& a = arrows[j];
        // (its own arrow runs beside it, as near as the gap a label keeps off it)
        const double within = j == label ? -kTouch : gap;
        const TArrowHead& head = a.shape.head;
        for (size_t k = 0; k < head.size(); ++k)
            if (near(head[k], head[(k + 1) % head.size()], within)) return false;
        const QVector<QLine> lines = DrawnLines(a);
        QVector<QLine> out;  // (made from the first line broken on)
        bool changed = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QLine& l = lines[i];
            const auto [t0, t1] = far(l.p1(), l.p2()) ? std::pair{1.0, 0.0} : StretchNear(ink, QPointF(l.p1()), QPointF(l.p2()), within);
            if (t0 > t1) {
                if (changed) out << l;
                continue;
            }
            if (j == label) return false;  // over its own arrow
            const double length = DotsLength(double(l.dx()), double(l.dy()));
            const double before = t0 * length, after = (1 - t1) * length;
            if (before < (l.p1() == a.shape.to ? keepAtHead : keep) || after < (l.p2() == a.shape.to ? keepAtHead : keep))
                return false;
            auto at = [&](double t) { return QPoint(Round(l.x1() + t * l.dx()), Round(l.y1() + t * l.dy())); };
            if (!changed) out = lines.first(i);
            out << QLine(l.p1(), at(t0)) << QLine(at(t1), l.p2());
            changed = true;
        }
        if (changed) broken.emplace_back(j, std::move(out));
        return true;
    };
    // (an arrow whose box lies off the label has no line near it: passed at once)
    if (extents && extents->size() == arrows.size()) {
        if (!extents->forEachNear(left, top, right, bottom, breaks)) return false;
    } else {
        for (size_t j = 0; j < arrows.size(); ++j)
            if (!breaks(j)) return false;
    }
    for (auto& [j, lines] : broken) arrows[j].lines = std::move(lines);
    return !broken.empty();
}
