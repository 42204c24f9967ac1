#include "schedule/network_diagram_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/print_canvas.h"
#include "schedule/network_diagram_drawing.h"
#include "schedule/network_diagram_space.h"

using namespace diagram_geometry;


TDiagramMeasure DiagramCanvasMeasure(PrintCanvas& c) {
    return [&c](const QString& text, int points) {
        const int keep = c.font().size;
        if (points != keep) c.setFontSize(points);
        const QSize size(c.textWidth(text), c.textHeight(text));
        if (points != keep) c.setFontSize(keep);
        return size;
    };
}

namespace {

// A label struck through by its own arrow reads worse than one crossing a
// few others: where no place is free, it is avoided first.
constexpr int kOwnArrowConflict = 5;
// The most places a label tries along a long arrow at one size and lift.
constexpr double kPlacesAlong = 24;
// A place rounded to whole dots stands less than this off its slide.
constexpr double kRounded = 0.75;

// A leg a label runs along, as its places need it: its direction and
// length, and the label's own upward direction (as the canvas turns it)
// against the leg's normal.
struct LegFrame {
    explicit LegFrame(const TArrowShape& leg);
    // How far the label's letters reach to its upper side of the line at its
    // first place: the least and the most.
    std::pair<double, double> reach(QSize size) const;

    const TArrowShape& leg;
    double c = 1, s = 0, length = 0;
    QPointF up, normal;
    double side = 1;   // the side of the line the label's top stands on
    double perUp = 0;  // how far a lift along `up` takes it off the line
};

LegFrame::LegFrame(const TArrowShape& l) : leg(l), c(std::cos(l.angle)), s(std::sin(l.angle)) {
    length = DotsLength(double(l.labelTo.x() - l.labelFrom.x()), double(l.labelTo.y() - l.labelFrom.y()));
    const double turn = l.orientation / 10.0 * M_PI / 180.0;
    up = QPointF(-std::sin(turn), -std::cos(turn));
    normal = QPointF(-s, c);
    side = QPointF::dotProduct(normal, up) >= 0 ? 1 : -1;
    perUp = std::abs(QPointF::dotProduct(normal, up));
}

std::pair<double, double> LegFrame::reach(QSize size) const {
    const std::array<QPointF, 4> ink = LabelInk(TTextBox{leg.label, size, leg.orientation}).corners();
    double lo = 1e300, hi = -1e300;
    for (const QPointF& p : ink) {
        const double d = side * QPointF::dotProduct(p - QPointF(leg.labelFrom), normal);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

// One run of places: along a leg at one font size, lifted off its line by
// `lift` along the label's upward direction.
struct Run {
    const LegFrame& frame;
    int pt = 0;
    QSize size;
    double lift = 0;
    // the label where the run starts (the slide's place 0) and the way it slides
    TTextBox first() const { return {frame.leg.label, size, frame.leg.orientation, pt}; }
    QPointF lifted() const { return lift * frame.up; }
    QPointF along() const { return {frame.c, frame.s}; }
};

// Where only a free place will do: the shapes found under the places tried
// so far, each once, and the stretches of the run being tried that each of
// them surely lies under (TDiagramSpace::Slide), whose places are passed
// at once.
class FoundUnder {
public:
    // A new run: the stretches of the shapes found before it.
    void startRun(const TDiagramSpace& space, const Run& run, int owner);
    // A shape found under a place of the run: its stretch too.
    void add(int shape);
    bool covers(double along) const {
        return std::any_of(stretches_.begin(), stretches_.end(),
                           [along](const auto& st) { return along >= st.first && along <= st.second; });
    }

private:
    void stretchOf(int shape);

    std::vector<int> shapes_;
    std::vector<std::pair<double, double>> stretches_;
    const TDiagramSpace* space_ = nullptr;
    std::optional<TTextBox> first_;
    QPointF lifted_, along_;
    int owner_ = -1;
    std::optional<TDiagramSpace::Slide> slide_;  // (made when a shape first asks for it)
};

void FoundUnder::startRun(const TDiagramSpace& space, const Run& run, int owner) {
    space_ = &space;
    first_ = run.first();
    lifted_ = run.lifted();
    along_ = run.along();
    owner_ = owner;
    slide_.reset();
    stretches_.clear();
    for (const int shape : shapes_) stretchOf(shape);
}

void FoundUnder::add(int shape) {
    if (std::find(shapes_.begin(), shapes_.end(), shape) != shapes_.end()) return;
    shapes_.push_back(shape);
    stretchOf(shape);
}

void FoundUnder::stretchOf(int shape) {
    if (!slide_) slide_.emplace(*space_, *first_, lifted_, along_, kRounded, owner_);
    const std::pair<double, double> stretch = slide_->over(shape);
    if (stretch.first <= stretch.second) stretches_.push_back(stretch);
}

// The search for one label's place: the places to try (runs along its
// legs, beside them and further off, at each font size), the test of a
// place (what it lies over), and the best place so far. A first search
// takes a free place only; where none is free, a second tries the same
// places again for the one that lies over the fewest.
class LabelSearch {
public:
    LabelSearch(const TArrowShape& arrow, const QString& label, const TLabelPlacing& at, int owner);
    TArrowLabel find();

private:
    // ---- The places to try ----
    bool search();
    const std::vector<TArrowShape>& otherLegs();
    bool besideLeg(const TArrowShape& leg);
    bool furtherOffLeg(const TArrowShape& leg);
    double besideLift(const LegFrame& f, QSize size) const;
    double belowLift(const LegFrame& f, QSize size) const;
    QSize sized(int pt);
    void placesAlong(const Run& run);
    bool tryRun(const Run& run);
    bool spent() const { return at_.budget && *at_.budget <= 0; }
    void spend(size_t places) {
        if (at_.budget) *at_.budget -= int64_t(places);
    }
    // ---- The test of a place ----
    bool touchesOwn(const TTextBox& box, double gap) const;
    bool runOverOwnArrow(const Run& run) const;
    int over(const TTextBox& box);
    // ---- The best so far ----
    bool better(const TTextBox& box, int pt, int n);
    TArrowLabel settled() const;

    const TArrowShape& arrow_;
    const QString& label_;
    const TLabelPlacing& at_;
    const int owner_;
    const QVector<QPoint> path_;
    // Its legs and its arrowhead's sides (wider than the line), each with its unit normal.
    struct OwnLine {
        QPointF a, b, normal;
    };
    std::vector<OwnLine> ownLines_;
    const int smallest_;
    const double clearGap_;         // the letters off its line where lifted beside or below it
    std::vector<std::pair<int, QSize>> sizes_;  // the label measured at each size tried
    std::optional<std::vector<TArrowShape>> otherLegs_;
    std::vector<double> places_;    // (the places of one run: the room kept from run to run)
    bool freeOnly_ = true;          // the first search: a free place only
    FoundUnder found_;
    TArrowLabel best_;
    int fewest_ = 1;  // a place is better when it lies over fewer than this
    int least_ = 0;   // the search ends at a place that lies over no more than this
};

LabelSearch::LabelSearch(const TArrowShape& arrow, const QString& label, const TLabelPlacing& at, int owner)
    : arrow_(arrow), label_(label), at_(at), owner_(owner), path_(arrow.path()),
      smallest_(std::min(kSmallestDiagramFont, at.m.fontSize)),
      clearGap_(std::max(at.m.radius * kClearancePerRadius + 1, at.m.labelGap + 1.0)) {
    const TArrowHead& head = arrow.head;
    ownLines_.reserve(size_t(path_.size()) + head.size());
    auto own = [this](QPoint a, QPoint b) {
        const QPointF d = QPointF(b - a);
        const double l = DotsLength(d.x(), d.y());
        ownLines_.push_back({QPointF(a), QPointF(b), l > 0 ? QPointF(-d.y() / l, d.x() / l) : QPointF()});
    };
    for (qsizetype i = 0; i + 1 < path_.size(); ++i) own(path_[i], path_[i + 1]);
    for (size_t i = 0; i < head.size(); ++i) own(head[i], head[(i + 1) % head.size()]);
    places_.reserve(2 * size_t(kPlacesAlong) + 8);
}

// First the places in turn for a free one; only where none is free, the
// same places again (from the budget as it was) for the one that lies over
// fewest: the first that lies over one thing alone is as good as any after it.
TArrowLabel LabelSearch::find() {
    const int64_t before = at_.budget ? *at_.budget : 0;
    if (search()) return best_;
    if (at_.budget) *at_.budget = before;
    freeOnly_ = false;
    fewest_ = std::numeric_limits<int>::max();
    least_ = 1;
    best_ = TArrowLabel{};
    search();
    return settled();
}

// Beside its own leg, then beside its other legs long enough for it; then
// further off them, in the same order.
bool LabelSearch::search() {
    if (besideLeg(arrow_)) return true;
    for (const TArrowShape& leg : otherLegs())
        if (besideLeg(leg)) return true;
    if (furtherOffLeg(arrow_)) return true;
    for (const TArrowShape& leg : otherLegs())
        if (furtherOffLeg(leg)) return true;
    return false;
}

// The arrow's other legs long enough for the label at its smallest, the
// longest first, each as the arrow with its label along that leg.
const std::vector<TArrowShape>& LabelSearch::otherLegs() {
    if (otherLegs_) return *otherLegs_;
    const double shortest = sized(smallest_).width();
    std::vector<std::pair<double, qsizetype>> legs;
    for (qsizetype i = 0; i + 1 < path_.size(); ++i) {
        const double l = DotsLength(double(path_[i + 1].x() - path_[i].x()), double(path_[i + 1].y() - path_[i].y()));
        const bool main = (path_[i] == arrow_.labelFrom && path_[i + 1] == arrow_.labelTo) ||
                          (path_[i] == arrow_.labelTo && path_[i + 1] == arrow_.labelFrom);
        if (!main && l >= shortest) legs.emplace_back(-l, i);
    }
    std::sort(legs.begin(), legs.end());
    otherLegs_.emplace();
    for (const auto& [l, i] : legs) otherLegs_->push_back(AlongLeg(arrow_, path_[i], path_[i + 1], at_.m));
    return *otherLegs_;
}

// At each size from the diagram's down: where it first stands, lifted just
// clear of the line, then below it.
bool LabelSearch::besideLeg(const TArrowShape& leg) {
    const LegFrame f(leg);
    for (int pt = at_.m.fontSize; pt >= smallest_; --pt) {
        const QSize size = sized(pt);
        if (tryRun({f, pt, size, 0})) return true;
        if (tryRun({f, pt, size, besideLift(f, size)})) return true;
        if (tryRun({f, pt, size, belowLift(f, size)})) return true;
    }
    return false;
}

// No free place beside the leg even at the smallest size: further off it,
// to either side, as far as clears the nodes' circles (while the budget lasts).
bool LabelSearch::furtherOffLeg(const TArrowShape& leg) {
    if (spent()) return false;
    const LegFrame f(leg);
    const QSize size = sized(smallest_);
    const double step = std::max(1.0, size.height() / 2.0);
    const double above = besideLift(f, size), below = belowLift(f, size);
    for (double more = step; more <= at_.m.radius + 2 * size.height(); more += step) {
        if (tryRun({f, smallest_, size, above + more})) return true;
        if (tryRun({f, smallest_, size, below - more})) return true;
    }
    return false;
}

// Above the line, its letters the clear gap off it.
double LabelSearch::besideLift(const LegFrame& f, QSize size) const {
    return f.perUp < 1e-6 ? 0.0 : std::max(0.0, (clearGap_ - f.reach(size).first) / f.perUp);
}

// Below the line, as far off it.
double LabelSearch::belowLift(const LegFrame& f, QSize size) const {
    return f.perUp < 1e-6 ? 0.0 : std::min(0.0, (-clearGap_ - f.reach(size).second) / f.perUp);
}

QSize LabelSearch::sized(int pt) {
    for (const auto& [p, size] : sizes_)
        if (p == pt) return size;
    sizes_.emplace_back(pt, at_.measure(label_, pt));
    return sizes_.back().second;
}

// From its first place on towards the head, its end no further than the
// line's end; then back towards the tail, its start no nearer than the
// line's start; in steps of half its height, and on a long arrow no more
// than a few dozen places spread over its length.
void LabelSearch::placesAlong(const Run& run) {
    const TArrowShape& leg = run.frame.leg;
    const double room = run.frame.length - leg.labelStart - run.size.width();
    const double step = std::max({1.0, run.size.height() / 2.0, room / kPlacesAlong});
    places_.assign(1, 0.0);
    for (double along = step; along < room; along += step) places_.push_back(along);
    if (room > 0) places_.push_back(room);
    for (double along = -step; along > -leg.labelStart; along -= step) places_.push_back(along);
    if (leg.labelStart > 0) places_.push_back(-leg.labelStart);
}

// Each place of the run in turn, each taking one from the budget; true when
// one ends the search. (A run ruled out by its own arrow alone, or, where
// only a free place will do, a place under a shape found before, is passed
// without asking the space.)
bool LabelSearch::tryRun(const Run& run) {
    placesAlong(run);
    if (fewest_ <= kOwnArrowConflict && runOverOwnArrow(run)) {
        spend(places_.size());
        return false;
    }
    if (freeOnly_) found_.startRun(at_.space, run, owner_);
    const LegFrame& f = run.frame;
    const QPointF lifted = run.lifted();
    for (const double along : places_) {
        spend(1);
        if (freeOnly_ && found_.covers(along)) continue;
        const QPoint corner = f.leg.label + QPoint(Round(along * f.c + lifted.x()), Round(along * f.s + lifted.y()));
        const TTextBox box{corner, run.size, f.leg.orientation, run.pt};
        const int n = over(box);
        if (n < fewest_ && better(box, run.pt, n)) return true;
    }
    return false;
}

// Do the label's letters come within `gap` of one of its own lines?
bool LabelSearch::touchesOwn(const TTextBox& box, double gap) const {
    const TurnedRect ink = RectOf(LabelInk(box));
    for (const OwnLine& l : ownLines_)
        if (LineMeetsRect(ink, l.a, l.b, l.normal, gap)) return true;
    return false;
}

// Does every place of the run lie over one line of its own arrow?
bool LabelSearch::runOverOwnArrow(const Run& run) const {
    TurnedRect ink = RectOf(LabelInk(run.first()));
    ink.corner += run.lifted();
    const TSlidingRect slide{ink, run.along(), *std::min_element(places_.begin(), places_.end()),
                             *std::max_element(places_.begin(), places_.end()), kRounded};
    for (const OwnLine& l : ownLines_)
        if (LineMeetsSlidingRect(slide, l.a, l.b, l.normal, at_.m.labelGap)) return true;
    return false;
}

// What the place lies over, counted no further than the best so far: its
// own arrow, and what the space holds (where only a free place will do,
// the first shape found is noted).
int LabelSearch::over(const TTextBox& box) {
    const int own = touchesOwn(box, at_.m.labelGap) ? kOwnArrowConflict : 0;
    if (own >= fewest_) return own;
    int first = -1;
    const int n = own + at_.space.conflictsNoting(box, owner_, fewest_ - own, &first);
    if (freeOnly_ && n > 0 && first >= 0) found_.add(first);
    return n;
}

// The place is the best so far; true when it is as good as any can be.
bool LabelSearch::better(const TTextBox& box, int pt, int n) {
    fewest_ = n;
    best_ = {box, pt, n};
    return n <= least_;
}

// Where no place is free, what its place lies over, not counting what it only comes near.
TArrowLabel LabelSearch::settled() const {
    TArrowLabel b = best_;
    if (b.conflicts > 0)
        b.conflicts = (touchesOwn(b.box, 0) ? kOwnArrowConflict : 0) +
                      at_.space.conflicts(b.box, owner_, std::numeric_limits<int>::max(), 0);
    return b;
}

}  // namespace

TArrowLabel PlaceArrowLabel(const TArrowShape& arrow, const QString& label, const TLabelPlacing& at, int owner) {
    return LabelSearch(arrow, label, at, owner).find();
}

bool BreakLinesUnderLabel(std::vector<TDiagramArrow>& arrows, size_t label, const TDiagramMetrics& m,
                          const std::vector<QRect>* drawnBoxes) {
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
    // (an arrow whose drawn box lies off the label has no line near it)
    const bool boxed = drawnBoxes && drawnBoxes->size() == arrows.size();
    auto off = [&](size_t j) {
        const QRect& e = (*drawnBoxes)[j];
        return e.isValid() && (e.right() < left || e.left() > right || e.bottom() < top || e.top() > bottom);
    };
    // Each arrow's lines near the label broken around it; false where one may not be.
    std::vector<std::pair<size_t, QVector<QLine>>> broken;
    auto breaks = [&](size_t j) {
        const TDiagramArrow& a = arrows[j];
        if (boxed && off(j)) return true;
        // (its own arrow runs beside it, as near as the gap a label keeps off it)
        const double within = j == label ? -kTouch : gap;
        const TArrowHead& head = a.shape.head;
        for (size_t k = 0; k < head.size(); ++k)
            if (near(head[k], head[(k + 1) % head.size()], within)) return false;
        // (an arrow none of whose lines comes near the label's box is passed at once)
        bool any = false;
        ForEachDrawnLine(a, [&](const QLine& l) { any = any || !far(l.p1(), l.p2()); });
        if (!any) return true;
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
    for (size_t j = 0; j < arrows.size(); ++j)
        if (!breaks(j)) return false;
    for (auto& [j, lines] : broken) arrows[j].lines = std::move(lines);
    return !broken.empty();
}
