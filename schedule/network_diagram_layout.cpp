#include "schedule/network_diagram_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "schedule/network.h"
#include "schedule/network_diagram_arrows.h"
#include "schedule/network_diagram_geometry.h"
#include "schedule/network_diagram_space.h"

using namespace diagram_geometry;

namespace {

// The places a diagram's labels may try in all, per label (PlaceArrowLabel's budget).
constexpr int64_t kPlacesPerLabel = 200;
// How many places along the line between rows beside its tail an arrow
// into the end tries to go down to the line it shares.
constexpr int kDropsAlongTheLine = 24;

// The smallest font a node's text is drawn at: a five-digit time fits a
// 6-pt diagram's circle at it.
constexpr int kSmallestNodeFont = 4;

// The width of a blank between two words at a font size.
int BlankWidth(const TDiagramMeasure& measure, int points) {
    return measure(QStringLiteral("K K"), points).width() - measure(QStringLiteral("KK"), points).width();
}

// Where each event number stands among the sorted events (-1: not among them).
class EventPositions {
public:
    explicit EventPositions(const std::vector<TVorb>& sortedEvents) {
        for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
            const auto nomor = size_t(std::max(sortedEvents[pos].Nomor, 0));
            if (at_.size() <= nomor) at_.resize(nomor + 1, -1);
            at_[nomor] = int32_t(pos);
        }
    }
    int32_t operator()(int32_t nomor) const {
        return nomor < 0 || size_t(nomor) >= at_.size() ? -1 : at_[size_t(nomor)];
    }

private:
    std::vector<int32_t> at_;
};

enum class NodePart { Upper, LowerLeft, LowerRight };

// Does the box lie inside its part of the circle (centre `c`, radius `r`),
// `gap` off the dividing lines and the circle?
bool InsidePart(const QRect& b, QPoint c, int32_t r, NodePart part, int gap) {
    const int left = b.left() - c.x(), right = b.right() + 1 - c.x(), top = b.top() - c.y(),
              bottom = b.bottom() + 1 - c.y();
    switch (part) {
    case NodePart::Upper:
        if (bottom > 0) return false;
        break;
    case NodePart::LowerLeft:
        if (right > 0 || top < 0) return false;
        break;
    case NodePart::LowerRight:
        if (left < 0 || top < 0) return false;
        break;
    }
    const double limit = double(r - gap);
    for (const int x : {left, right})
        for (const int y : {top, bottom})
            if (DotsLength(double(x), double(y)) > limit) return false;
    return true;
}


// What one layout is asked for beside its network: the page cuts its labels
// keep off, the layout before whose labels clear of the cuts it keeps, the
// layout before whose nodes it moves to where they stand (their texts set
// in their parts of the circle again only at another font size or radius),
// and, where it may be given up for a wider spread, the labels that found
// no free place at a step before (placed first, and told back).
struct LayoutAsked {
    TDiagramCuts cuts;
    const std::vector<TDiagramArrow>* labelsBefore = nullptr;
    const TNetworkDrawing* nodesBefore = nullptr;
    std::vector<size_t>* crowdedFirst = nullptr;
    bool stopWhenCrowded = false;
    TDiagramLayoutProgress* progress = nullptr;
};

// Per pair of events: the next offset to try, whether its first arrow
// ran straight, and how far its comb reaches to either side.
struct EventPair {
    int32_t next = 0;
    bool straight = false, stubs = false;
    int32_t reach[2] = {0, 0};
    // how much of them is drawn red: the legs along the line, and the teeth to either side
    bool redStubs = false;
    int32_t redReach[2] = {0, 0};
};

// A tooth of a comb an arrow was routed as.
struct Comb {
    bool is = false;
    int side = 0;
    int32_t offset = 0, reachBefore = 0;
    QPointF across;  // one dot across the line, to its side
    bool stubs = false;  // it adds the legs out of and into the circles
};

using Legs = std::vector<std::pair<QPoint, QPoint>>;

// One arrow being routed: its ends, its pair of events, and what the way
// found adds to the drawing (a comb's shared legs once).
struct Routing {
    QPoint t, hd;
    EventPair* pair = nullptr;
    bool critical = false;
    TDiagramArrow arrow;
    bool found = false;
    Legs added;
    Comb comb;
};

// The diagram laid out in its steps over one state: the nodes, the arrows
// routed one by one, the labels kept from a layout before, then every
// label placed, where most lines cross first.
class DiagramLayout {
public:
    DiagramLayout(const TDiagramNetwork& net, const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                  const LayoutAsked& asked)
        : kegiatan_(net.kegiatan), heads_(net.heads), events_(sortedEvents), placed_(sortedEvents), m_(m),
          measure_(net.measure), asked_(asked), r_(m.radius), o_(m.textOffset),
          // Cells of half the pitch between nodes: a label's query meets few
          // shapes beside its own, and a line files in as many cells however
          // far apart the events stand.
          space_(std::max({m.radius, 16, std::min(m.rowPitch, m.colPitch) / 2}), m.radius * kClearancePerRadius),
          gap_(std::max(1, Round(m.radius / 36.0))) {
        d_.m = m;
        size_t arrows = 0;
        for (size_t a = 1; a + 1 < kegiatan_.size() && a < heads_.size(); ++a) arrows += heads_[a].size();
        d_.arrows.reserve(arrows);
        // (a circle and three texts a node; an arrow's label, and its legs
        // and arrowhead: five or so, more where it takes a detour)
        space_.reserve(sortedEvents.size(), 3 * sortedEvents.size() + arrows, 6 * arrows);
        space_.setCuts(asked.cuts.xs, asked.cuts.ys, asked.cuts.overhang);
        // A label keeps a blank off every other word: "K40 = 3" and "K34 = 3" are
        // not read as one (and a dot more: a turned label is drawn at whole dots).
        space_.setTextGap(BlankWidth(measure_, m.fontSize) + 1);
    }
    DiagramLayout(const DiagramLayout&) = delete;
    DiagramLayout& operator=(const DiagramLayout&) = delete;

    TNetworkDrawing run() {
        placeNodes();
        routeArrows();
        space_.pack();
        keepLabelsClearOfCuts();
        // The places the labels may try in all, a few hundred a label on the
        // average: where many find no free place, the last ones try fewer.
        budget_ = kPlacesPerLabel * int64_t(d_.arrows.size());
        // The labels a layout may leave with lines broken under them.
        allowed_ = BreaksAllowed(d_.arrows.size());
        placeLabels(byCrowding());
        return std::move(d_);
    }

private:
    // ---- The nodes ----
    TTextBox nodeText(const QString& s, QPoint centre, QPoint first, NodePart part) const;
    TDiagramNode node(size_t pos, const TDiagramNode* before, bool sameSizes) const;
    void placeNodes();
    // Where an event number stands among the sorted events (-1: not placed).
    int32_t find(int32_t nomor) const { return placed_(nomor); }
    // ---- The arrows ----
    bool collectsIntoTheEnd() const;
    void routeArrows();
    bool clearOf(const Routing& w, const Legs& legs) const {
        for (const auto& [p, q] : legs)
            if (space_.segmentMeetsCircle(p, q, w.t, w.hd)) return false;
        return true;
    }
    // Offsets 0, +1, -1, +2, -2, ... spacings; a pair's arrows take them in turn.
    int32_t offsetOf(int32_t i) const { return (i + 1) / 2 * (i % 2 == 1 ? 1 : -1) * spacing_; }
    void alongTheLineIntoTheEnd(Routing& w);
    void asATooth(Routing& w);
    void besideTheStraightLine(Routing& w);
    void alongTheRows(Routing& w);
    void rowByRow(Routing& w);
    void anyway(Routing& w);
    void file(Routing& w, const QString& label);
    // ---- The labels ----
    bool breakUnder(size_t i);
    void keepLabelsClearOfCuts();
    const TArrowShape& labelLeg(size_t i) const {
        const auto own = labelLegs_.find(i);
        return own != labelLegs_.end() ? own->second : d_.arrows[i].shape;
    }
    void remember(size_t i) {
        std::vector<size_t>& first = *asked_.crowdedFirst;
        if (std::find(first.begin(), first.end(), i) == first.end()) first.push_back(i);
    }
    std::vector<size_t> byCrowding() const;
    void placeLabels(const std::vector<size_t>& byCrowding);

    const std::vector<TVorb>& kegiatan_;
    const std::vector<std::vector<int32_t>>& heads_;
    const std::vector<TVorb>& events_;
    const EventPositions placed_;
    const TDiagramMetrics& m_;
    const TDiagramMeasure& measure_;
    const LayoutAsked& asked_;
    const int32_t r_, o_;
    TNetworkDrawing d_;
    TDiagramSpace space_;
    const int gap_;
    // A row of nodes (the diagram may have been moved): the third event stands on one.
    int32_t rowOrigin_ = 0;
    // How far apart the teeth of a comb and the detours beside one line stand.
    int32_t spacing_ = 0;
    std::unordered_map<int64_t, EventPair> pairs_;
    bool collect_ = false;
    std::map<int32_t, int32_t> collectedFrom_;  // per line into the end event: the x it is drawn from
    // per line between rows: the stretches of it arrows into the end run along out to their line
    std::unordered_map<int32_t, std::vector<std::pair<int32_t, int32_t>>> alongBeside_;
    // where a label stands other than along its whole arrow (the few arrows into the end along one line)
    std::unordered_map<size_t, TArrowShape> labelLegs_;
    std::vector<char> kept_;
    std::vector<QRect> drawnBoxes_;  // each arrow's DrawnExtent, once a label breaks lines
    int64_t budget_ = 0;
    int allowed_ = 0;
};

// A node's text where it has always stood when it fits its part of the
// circle there; else set against the dividing lines, at the largest
// size that fits (the first, from the full size down).
TTextBox DiagramLayout::nodeText(const QString& s, QPoint centre, QPoint first, NodePart part) const {
    const TDiagramMetrics& m = m_;
    const int32_t r = r_;
    const int gap = gap_;
    const int smallest = std::min(kSmallestNodeFont, m.fontSize);
    const QSize full = measure_(s, m.fontSize);
    TTextBox box{first, full, 0, m.fontSize};
    if (InsidePart(box.bounds(), centre, r, part, 0)) return box;
    auto against = [&](int pt) {
        const QSize size = pt == m.fontSize ? full : measure_(s, pt);
        switch (part) {
        case NodePart::Upper:
            return TTextBox{QPoint(centre.x() - size.width() / 2, centre.y() - gap - size.height()), size, 0, pt};
        case NodePart::LowerLeft:
            return TTextBox{QPoint(centre.x() - gap - size.width(), centre.y() + gap), size, 0, pt};
        case NodePart::LowerRight:
            break;
        }
        return TTextBox{QPoint(centre.x() + gap, centre.y() + gap), size, 0, pt};
    };
    auto fits = [&](const TTextBox& b) { return InsidePart(b.bounds(), centre, r, part, gap); };
    box = against(m.fontSize);
    for (int pt = m.fontSize - 1; pt >= smallest && !fits(box); --pt) box = against(pt);
    return box;  // (none fitting: the smallest, as near its place as it goes)
}

// The node of the event at `pos` with its texts set in their parts of
// its circle: `before` the layout before's node of the same event, if any.
TDiagramNode DiagramLayout::node(size_t pos, const TDiagramNode* before, bool sameSizes) const {
    const TVorb& e = events_[pos];
    const QPoint centre(e.Durasi, e.Mulai);
    TDiagramNode n = before ? *before : TDiagramNode{};
    const bool same = !n.number.isNull() && n.number.toInt() == e.Nomor && n.earliest.toInt() == e.Hari &&
                      n.latest.toInt() == e.Bulan;
    if (same && sameSizes) {
        const QPoint by = centre - n.centre;
        n.centre = centre;
        for (TTextBox* b : {&n.numberBox, &n.earliestBox, &n.latestBox}) b->corner += by;
        n.box.translate(by);
        return n;
    }
    if (!same) {
        n.number = QString::number(e.Nomor);
        n.earliest = QString::number(e.Hari);
        n.latest = QString::number(e.Bulan);
    }
    const int32_t o = o_, r = r_;
    n.centre = centre;
    n.numberBox = nodeText(n.number, centre, centre + QPoint(-o, -2 * o), NodePart::Upper);
    n.earliestBox = nodeText(n.earliest, centre, centre + QPoint(-2 * o, 0), NodePart::LowerLeft);
    n.latestBox = nodeText(n.latest, centre, centre + QPoint(o, 0), NodePart::LowerRight);
    n.box = QRect(centre - QPoint(r, r), centre + QPoint(r, r)) | n.numberBox.bounds() | n.earliestBox.bounds() |
            n.latestBox.bounds();
    return n;
}

void DiagramLayout::placeNodes() {
    // (the nodes of the layout before, moved along with their texts)
    const TNetworkDrawing* before = asked_.nodesBefore;
    const bool sameSizes =
        before && before->m.fontSize == m_.fontSize && before->m.radius == r_ && before->m.textOffset == o_;
    d_.nodes.reserve(events_.empty() ? 0 : events_.size() - 1);
    for (size_t pos = 1; pos < events_.size(); ++pos)
        d_.nodes.push_back(node(pos, before && pos - 1 < before->nodes.size() ? &before->nodes[pos - 1] : nullptr, sameSizes));
    for (const TDiagramNode& n : d_.nodes) {
        space_.addCircle(n.centre, r_);
        for (const TTextBox* b : {&n.numberBox, &n.earliestBox, &n.latestBox}) space_.addText(*b);
        d_.bounds |= n.box;
    }
}

// Into the end event (the last, at the right edge) come the arrows of
// every activity nothing follows: where more of them come in than
// leave any one event, those from far off run along the line between
// rows beside it, one line they share (each draws what is not drawn
// yet), instead of a fan of long lines across the whole diagram.
bool DiagramLayout::collectsIntoTheEnd() const {
    const auto lastPos = int32_t(events_.size()) - 1;
    if (lastPos < 2) return false;
    std::unordered_map<int32_t, int32_t> leaving;
    int32_t into = 0, most = 0;
    for (size_t a = 1; a + 1 < kegiatan_.size() && a < heads_.size(); ++a) {
        into += int32_t(std::count_if(heads_[a].begin(), heads_[a].end(), [&](int32_t h) { return find(h) == lastPos; }));
        most = std::max(most, leaving[kegiatan_[a].Hari] += int32_t(heads_[a].size()));
    }
    return into > most;
}

// The arrows first, each on a line through no other node's circle and
// apart from the arrows between the same two events; then the labels,
// clear of every arrow.
void DiagramLayout::routeArrows() {
    rowOrigin_ = events_.size() > 2 ? events_[2].Mulai : m_.rowPitch;
    const int32_t labelHigh = measure_(QStringLiteral("K0 = 0"), m_.fontSize).height();
    spacing_ = std::max(m_.labelLift, labelHigh) + labelHigh / 2 + 2 * (gap_ + 1);
    collect_ = collectsIntoTheEnd();
    for (size_t a = 1; a + 1 < kegiatan_.size(); ++a) {
        if (asked_.progress) asked_.progress->at(a, 2 * kegiatan_.size());
        const TVorb& k = kegiatan_[a];
        const int32_t tailPos = find(k.Hari);
        if (tailPos < 0 || a >= heads_.size()) continue;
        const TVorb& tail = events_[size_t(tailPos)];
        QString label;  // (one for all its arrows)
        for (int32_t h : heads_[a]) {
            const int32_t headPos = find(h);
            if (headPos < 0) continue;
            const TVorb& head = events_[size_t(headPos)];
            Routing w;
            w.t = QPoint(tail.Durasi, tail.Mulai);
            w.hd = QPoint(head.Durasi, head.Mulai);
            w.pair = &pairs_[int64_t(tailPos) << 32 | uint32_t(headPos)];
            w.arrow.tail = w.t;
            w.arrow.head = w.hd;
            w.critical = IsCriticalArrow(tail, head, k.Durasi);
            if (collect_ && headPos == int32_t(events_.size()) - 1 && !w.critical && w.hd.x() - w.t.x() > 2 * m_.colPitch &&
                m_.rowPitch >= 2)
                alongTheLineIntoTheEnd(w);
            if (!w.found && w.pair->next > 0) asATooth(w);
            besideTheStraightLine(w);
            if (!w.found) alongTheRows(w);
            if (!w.found) rowByRow(w);
            if (!w.found) anyway(w);
            if (label.isNull()) label = NetworkArrowLabel(k);
            file(w, label);
        }
    }
}

// The line between rows the end event stands on (an even number of rows),
// else the one beside it on the tail's side.
void DiagramLayout::alongTheLineIntoTheEnd(Routing& w) {
    const TDiagramMetrics& m = m_;
    const QPoint t = w.t, hd = w.hd;
    const int32_t half = m.rowPitch / 2;
    const int32_t off = ((hd.y() - rowOrigin_) % m.rowPitch + m.rowPitch) % m.rowPitch;
    const bool onLine = std::abs(off - half) <= 1;
    const int32_t c = onLine ? hd.y() : hd.y() + (t.y() <= hd.y() ? -half : half);
    const int32_t out1 = r_ + 2 * m.headLength, step = std::max(m.colPitch / 4, 1);
    const int32_t end = onLine ? hd.x() - r_ : hd.x() - out1;
    const auto drawn = collectedFrom_.find(c);
    // One way: its corners from the tail to where it meets the line (the
    // last of them); taken where its legs are clear.
    auto take = [&](QVector<QPoint> bends) {
        const qsizetype meets = bends.size() - 1;
        const int32_t join = bends[meets].x();
        if (!onLine) bends << QPoint(end, c);
        TArrowShape shape = RouteThrough(t, hd, bends, m);
        Legs legs{{shape.from, bends[0]}};
        for (qsizetype j = 0; j < meets; ++j) legs.emplace_back(bends[j], bends[j + 1]);
        const int32_t upTo = drawn == collectedFrom_.end() ? end : std::min(drawn->second, end);
        if (join < upTo) legs.emplace_back(QPoint(join, c), QPoint(upTo, c));
        if (drawn == collectedFrom_.end() && !onLine) legs.emplace_back(QPoint(end, c), shape.to);
        if (!clearOf(w, legs)) return;
        collectedFrom_[c] = drawn == collectedFrom_.end() ? join : std::min(drawn->second, join);
        // Its label along its own legs, by where it joins: out to the
        // line, then the stretch of it this arrow adds.
        TArrowShape own = shape;
        own.bends = bends.first(meets);
        own.to = bends[meets];
        if (join < upTo) {
            own.bends << bends[meets];
            own.to = QPoint(upTo, c);
        }
        labelLegs_[d_.arrows.size()] = AlongLeg(own, bends[meets - 1], bends[meets], m);
        w.arrow.shape = std::move(shape);
        w.arrow.shared = true;
        w.added = std::move(legs);
        w.found = true;
    };
    if (t.y() == c) return;
    // Down from its own row, just right of the tail.
    for (int32_t q = out1, tries = 0; tries < 3 && !w.found; q += step, ++tries) {
        const int32_t join = t.x() + q;
        if (join >= end) return;
        take({QPoint(join, t.y()), QPoint(join, c)});
    }
    if (w.found) return;
    // Else out to the line between rows beside the tail, on the line's
    // side, along it (no circle stands on it) to where the way down is clear.
    const int32_t beside = t.y() + (c > t.y() ? half : -half);
    if (beside == c) return;
    const int32_t out = t.x() + out1;
    std::vector<std::pair<int32_t, int32_t>>& taken = alongBeside_[beside];  // (no stretch drawn twice)
    for (int32_t join = out + step, tries = 0; tries < kDropsAlongTheLine && join < end && !w.found; join += step, ++tries) {
        if (std::any_of(taken.begin(), taken.end(), [&](const auto& s) { return s.first < join && out < s.second; })) return;
        take({QPoint(out, t.y()), QPoint(out, beside), QPoint(join, beside), QPoint(join, c)});
        if (w.found) taken.emplace_back(out, join);
    }
}

// A further arrow between the same two events: a comb beside the first,
// whose legs out of and into the circles it shares.
void DiagramLayout::asATooth(Routing& w) {
    EventPair& pair = *w.pair;
    for (int32_t i = std::max(pair.next, 1), tries = 0; tries < 24; ++i, ++tries) {
        const int32_t offset = offsetOf(i);
        const int side = offset > 0 ? 0 : 1;
        TArrowShape shape = NetworkCombShape(w.t.x(), w.t.y(), w.hd.x(), w.hd.y(), offset, m_);
        const QVector<QPoint>& b = shape.bends;  // A, B, C, D
        const QPointF n = QPointF(b[1] - b[0]) / std::max(1.0, double(std::abs(offset)));
        const QPoint out(Round(n.x() * pair.reach[side]), Round(n.y() * pair.reach[side]));
        Legs legs{{b[1], b[2]}};
        if (pair.reach[side] < std::abs(offset)) {
            legs.emplace_back(b[0] + out, b[1]);
            legs.emplace_back(b[3] + out, b[2]);
        }
        if (!pair.straight && !pair.stubs) {
            legs.emplace_back(shape.from, b[0]);
            legs.emplace_back(b[3], shape.to);
        }
        if (!clearOf(w, legs)) continue;
        w.comb = {true, side, std::abs(offset), pair.reach[side], n, !pair.straight && !pair.stubs};
        w.arrow.shape = std::move(shape);
        w.added = std::move(legs);
        pair.reach[side] = std::max(pair.reach[side], std::abs(offset));
        pair.stubs = true;
        pair.next = i + 1;
        w.found = true;
        break;
    }
}

// Straight, or a detour beside the straight line. A circle met beside the
// straight line, between where a detour's corners stand, blocks the middle
// leg of every detour that passes it nearer than its reach: those are
// passed over untried (by a dot more than a corner's rounding moves a leg).
void DiagramLayout::besideTheStraightLine(Routing& w) {
    const QPoint t = w.t, hd = w.hd;
    int32_t& next = w.pair->next;
    const DetourFrame frame = DetourFrameOf(t.x(), t.y(), hd.x(), hd.y(), m_);
    std::vector<std::pair<double, double>> blocking;  // across the line, and reach
    auto clearNoting = [&](QPoint p, QPoint q) {
        const std::optional<TDiagramSpace::CircleMet> c = space_.circleMet(p, q, t, hd);
        if (!c) return true;
        const QPointF v = QPointF(c->centre - t);
        const double along = QPointF::dotProduct(v, frame.u);
        if (along >= frame.q && along <= frame.length - frame.q)
            blocking.emplace_back(QPointF::dotProduct(v, frame.n), c->reach);
        return false;
    };
    for (int32_t i = next, tries = 0; !w.found && tries < 24; ++i, ++tries) {
        // (its legs tried before the whole shape is made, the long middle one first)
        Legs legs;
        const int32_t offset = offsetOf(i);
        if (offset != 0) {
            if (std::any_of(blocking.begin(), blocking.end(),
                            [&](const auto& b) { return std::abs(b.first - offset) < b.second - 1; }))
                continue;
            const DetourWay d = DetourCorners(t.x(), t.y(), hd.x(), hd.y(), offset, m_);
            if (!clearNoting(d.p1, d.p2) || !clearNoting(d.from, d.p1) || !clearNoting(d.p2, d.to)) continue;
            legs = {{d.from, d.p1}, {d.p1, d.p2}, {d.p2, d.to}};
        } else {
            const StraightWay s = StraightEnds(t.x(), t.y(), hd.x(), hd.y(), m_);
            if (!clearNoting(s.from, s.to)) continue;
            legs = {{s.from, s.to}};
        }
        if (i == 0) w.pair->straight = true;
        w.arrow.shape = NetworkDetourShape(t.x(), t.y(), hd.x(), hd.y(), offset, m_);
        w.added = std::move(legs);
        next = i + 1;
        w.found = true;
    }
}

// Across rows of nodes no line beside the straight one is free: along the
// rows instead, between them.
void DiagramLayout::alongTheRows(Routing& w) {
    const QPoint t = w.t, hd = w.hd;
    // (the ways share legs: one found blocked is not looked at again)
    Legs blocked;
    auto clear = [&](QPoint p, QPoint q) {
        const std::pair<QPoint, QPoint> leg(p, q);
        if (std::find(blocked.begin(), blocked.end(), leg) != blocked.end()) return false;
        if (!space_.segmentMeetsCircle(p, q, t, hd)) return true;
        blocked.push_back(leg);
        return false;
    };
    for (const std::array<QPoint, 4>& corners : NetworkChannelCorners(t, hd, m_, rowOrigin_)) {
        Legs legs{{OnCircle(t, corners.front(), r_), corners.front()}};
        for (size_t j = 0; j + 1 < corners.size(); ++j) legs.emplace_back(corners[j], corners[j + 1]);
        legs.emplace_back(corners.back(), OnCircle(hd, corners.back(), r_));
        if (std::all_of(legs.begin(), legs.end(), [&](const auto& l) { return clear(l.first, l.second); })) {
            w.arrow.shape = RouteThrough(t, hd, QVector<QPoint>(corners.begin(), corners.end()), m_);
            w.added = std::move(legs);
            w.found = true;
            break;
        }
    }
}

Legs LegsOf(const TArrowShape& shape) {
    Legs legs;
    const QVector<QPoint> path = shape.path();
    for (qsizetype j = 0; j + 1 < path.size(); ++j) legs.emplace_back(path[j], path[j + 1]);
    return legs;
}

void DiagramLayout::rowByRow(Routing& w) {
    if (!StairRoute(w.t, w.hd, m_, rowOrigin_, space_, w.arrow.shape)) return;
    w.added = LegsOf(w.arrow.shape);
    w.found = true;
}

// No free way at all: the next detour, over what it meets.
void DiagramLayout::anyway(Routing& w) {
    int32_t& next = w.pair->next;
    w.arrow.shape = NetworkDetourShape(w.t.x(), w.t.y(), w.hd.x(), w.hd.y(), offsetOf(next), m_);
    w.added = LegsOf(w.arrow.shape);
    ++next;
}

// The arrow routed, filed in the space and the drawing: the legs it adds;
// a critical comb also the shared legs it runs along that are not red yet.
void DiagramLayout::file(Routing& w, const QString& label) {
    TDiagramArrow& arrow = w.arrow;
    EventPair& pair = *w.pair;
    const Comb& comb = w.comb;
    arrow.critical = w.critical;
    arrow.label = label;
    for (const auto& [p, q] : w.added) space_.addSegment(p, q, int(d_.arrows.size()));
    const TArrowHead& tip = arrow.shape.head;
    for (size_t j = 0; j < tip.size(); ++j) space_.addSegment(tip[j], tip[(j + 1) % tip.size()], int(d_.arrows.size()));
    const QVector<QPoint> path = arrow.shape.path();
    // (an arrow that draws its whole path keeps no lines of its own; a
    // critical comb's tooth may add its red stubs and stretches)
    bool whole = !(comb.is && arrow.critical) && w.added.size() + 1 == size_t(path.size());
    for (size_t j = 0; whole && j < w.added.size(); ++j)
        whole = w.added[j] == std::pair{path[qsizetype(j)], path[qsizetype(j) + 1]};
    if (!whole) {
        arrow.lines.reserve(qsizetype(w.added.size()) + (comb.is && arrow.critical ? 4 : 0));
        for (const auto& [p, q] : w.added) arrow.lines << QLine(p, q);
    }
    if (!comb.is && arrow.critical && pair.straight && pair.next == 1) pair.redStubs = true;
    if (comb.is && arrow.critical) {
        const QVector<QPoint>& b = arrow.shape.bends;  // A, B, C, D
        if (!pair.redStubs && !comb.stubs) arrow.lines << QLine(arrow.shape.from, b[0]) << QLine(b[3], arrow.shape.to);
        pair.redStubs = true;
        int32_t& red = pair.redReach[comb.side];
        const int32_t upTo = std::min(comb.reachBefore, comb.offset);
        if (red < upTo) {
            auto at = [&](QPoint from, int32_t d) { return from + QPoint(Round(comb.across.x() * d), Round(comb.across.y() * d)); };
            arrow.lines << QLine(at(b[0], red), at(b[0], upTo)) << QLine(at(b[3], red), at(b[3], upTo));
        }
        red = std::max(red, comb.offset);
    }
    for (qsizetype j = 0; j + 1 < path.size(); ++j) d_.bounds |= QRect(path[j], path[j + 1]).normalized();
    for (const QPoint& p : arrow.shape.head) d_.bounds |= QRect(p, QSize(1, 1));
    d_.arrows.push_back(std::move(arrow));
}

// A label with no free place left that lies over lines alone (no
// circle, text or other label): the lines pass under it, broken.
bool DiagramLayout::breakUnder(size_t i) {
    if (space_.conflicts(d_.arrows[i].placed.box, int(i), 1, 0, false) != 0) return false;
    // (the arrows' drawn boxes taken once: a break only shortens lines)
    if (drawnBoxes_.size() != d_.arrows.size()) {
        drawnBoxes_.clear();
        for (const TDiagramArrow& a : d_.arrows) drawnBoxes_.push_back(DrawnExtent(a));
    }
    const bool broken = BreakLinesUnderLabel(d_.arrows, i, m_, &drawnBoxes_);
    if (broken) ++d_.brokenUnder;
    return broken;
}

// Laid out again for page cuts: the labels clear of every cut stay where
// they were, the others find new places around them.
void DiagramLayout::keepLabelsClearOfCuts() {
    kept_.assign(d_.arrows.size(), 0);
    const std::vector<TDiagramArrow>* before = asked_.labelsBefore;
    if (!before || before->size() != d_.arrows.size()) return;
    TDiagramSpace cuts(64, m_.radius * kClearancePerRadius);
    cuts.setCuts(asked_.cuts.xs, asked_.cuts.ys, asked_.cuts.overhang);
    for (size_t i = 0; i < d_.arrows.size(); ++i) {
        const TDiagramArrow& old = (*before)[i];
        if (old.shape.path() != d_.arrows[i].shape.path() || cuts.conflicts(old.placed.box) > 0) continue;
        d_.arrows[i].placed = old.placed;
        if (old.placed.conflicts > 0) {
            ++d_.crowdedLabels;
            breakUnder(i);
        }
        space_.addText(old.placed.box);
        d_.bounds |= old.placed.box.bounds();
        kept_[i] = 1;
    }
}

// The labels by how crowded the stretch of their leg where they are tried
// first is (a few of their own lengths): the shapes in its cells, for its
// room, and the more for a label long against its leg.
std::vector<size_t> DiagramLayout::byCrowding() const {
    const TDiagramMetrics& m = m_;
    const QSize size = measure_(QStringLiteral("K0000 = 00"), m.fontSize);
    std::vector<std::pair<int, size_t>> thick;
    thick.reserve(d_.arrows.size());
    for (size_t i = 0; i < d_.arrows.size(); ++i) {
        const TArrowShape& leg = labelLeg(i);
        const double length = DotsLength(double(leg.labelTo.x() - leg.labelFrom.x()), double(leg.labelTo.y() - leg.labelFrom.y()));
        const double reach = std::min(length, 3.0 * size.width()) / std::max(length, 1.0);
        const QPoint to = leg.labelFrom + (leg.labelTo - leg.labelFrom) * reach;
        const QRect along = QRect(leg.labelFrom, to).normalized().adjusted(-size.height(), -size.height(), size.height(), size.height());
        const double cells = std::max(1.0, double(along.width()) * along.height() / (double(m.radius) * m.radius));
        const double score = space_.crowding(along) / cells * size.width() / std::max(length, double(size.width()));
        thick.emplace_back(-int(score * 1000), i);
    }
    std::sort(thick.begin(), thick.end());
    std::vector<size_t> order;
    order.reserve(thick.size());
    for (const auto& [score, i] : thick) order.push_back(i);
    return order;
}

// Those that found no free place in a closer layout first, so that a
// layout still too close for them ends early; then those where most lines
// cross, which have the fewest places to choose from (and where a layout
// is too close, lack one the soonest). A layout that may be given up ends
// at the first label that shows it cannot meet the rule: the labels before
// it stand as they would in the whole layout, so it is given up exactly
// where the whole layout would not meet the rule.
void DiagramLayout::placeLabels(const std::vector<size_t>& byCrowding) {
    std::vector<size_t> order;
    order.reserve(d_.arrows.size());
    std::vector<char> taken(d_.arrows.size(), 0);
    if (asked_.crowdedFirst)
        for (const size_t i : *asked_.crowdedFirst)
            if (i < d_.arrows.size() && !taken[i]) {
                order.push_back(i);
                taken[i] = 1;
            }
    for (const size_t i : byCrowding)
        if (!taken[i]) order.push_back(i);
    for (size_t n = 0; n < order.size(); ++n) {
        const size_t i = order[n];
        if (asked_.progress) asked_.progress->at(kegiatan_.size() + n * kegiatan_.size() / std::max<size_t>(order.size(), 1),
                                                 2 * kegiatan_.size());
        if (kept_[i]) continue;
        TDiagramArrow& arrow = d_.arrows[i];
        arrow.placed = PlaceArrowLabel(labelLeg(i), arrow.label, {m_, measure_, space_, &budget_}, int(i));
        if (arrow.placed.conflicts > 0) {
            ++d_.crowdedLabels;
            const bool broken = breakUnder(i);
            if (asked_.crowdedFirst) {
                remember(i);
                // (the caller lays it out again further apart: the rest need not be placed)
                if (asked_.stopWhenCrowded && (!broken || d_.brokenUnder > allowed_)) return;
            }
        }
        space_.addText(arrow.placed.box);
        d_.bounds |= arrow.placed.box.bounds();
    }
}

}  // namespace

TNetworkDrawing LayOutNetworkDiagram(const std::vector<TVorb>& kegiatan, const std::vector<std::vector<int32_t>>& heads,
                                     const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                     const TDiagramMeasure& measure) {
    return DiagramLayout({kegiatan, heads, 1, 0, measure}, sortedEvents, m, {}).run();
}

TNetworkDrawing LayOutNetworkForCuts(const TDiagramNetwork& net, const std::vector<TVorb>& sortedEvents,
                                     const TNetworkDrawing& before, const TDiagramCuts& cuts,
                                     TDiagramLayoutProgress* progress) {
    LayoutAsked asked;
    asked.cuts = cuts;
    asked.labelsBefore = &before.arrows;
    asked.nodesBefore = &before;
    asked.progress = progress;
    if (progress) progress->nextLayout();
    return DiagramLayout(net, sortedEvents, before.m, asked).run();
}

int BreaksAllowed(size_t arrows) { return int(arrows / 100); }

TDiagramMetrics SpreadDiagramMetrics(const TDiagramMetrics& m, TDiagramSpread spread) {
    TDiagramMetrics out = m;
    out.rowPitch = Round(double(m.rowPitch) * spread.rows / 10);
    out.colPitch = Round(double(m.colPitch) * spread.columns / 10);
    return out;
}

namespace {

// How long the line a label runs along (from circle to circle) must be for
// the label at the diagram's size: its width, the arrowhead's length at
// either end and a blank.
int32_t LineALabelNeeds(const QString& label, const TDiagramMetrics& m, const TDiagramMeasure& measure) {
    return measure(label, m.fontSize).width() + 2 * m.headLength + std::max(BlankWidth(measure, m.fontSize), 0);
}

// Every event from each move's x on (where a head stood) moves right by as
// much (by the largest of the moves at one x): the rows keep their order,
// and what stands left of it stays. Returns how far the rightmost event moved.
int32_t MoveEventsRight(std::vector<std::pair<int32_t, int32_t>> moves, std::vector<TVorb>& sortedEvents) {
    if (moves.empty()) return 0;
    std::sort(moves.begin(), moves.end());
    std::vector<std::pair<int32_t, int32_t>> from;
    for (const auto& mv : moves)
        if (!from.empty() && from.back().first == mv.first)
            from.back().second = mv.second;  // (sorted: the last at one x is the largest)
        else
            from.push_back(mv);
    // (how far an event at or right of each x moves: the moves up to it summed)
    for (size_t i = 1; i < from.size(); ++i) from[i].second += from[i - 1].second;
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
        TVorb& e = sortedEvents[pos];
        const auto after = std::upper_bound(from.begin(), from.end(), std::pair{e.Durasi, INT32_MAX});
        if (after != from.begin()) e.Durasi += std::prev(after)->second;
    }
    return from.back().second;
}

// Two events in one row joined by an arrow too short for its label with
// room about it: the head, and every event right of it, moves right until
// the label has a radius to spare at either end. Returns how far the
// rightmost event moved.
int32_t LengthenShortLevelArrows(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m) {
    const std::vector<TVorb>& kegiatan = net.kegiatan;
    const std::vector<std::vector<int32_t>>& heads = net.heads;
    const EventPositions find(sortedEvents);
    std::vector<std::pair<int32_t, int32_t>> moves;
    for (size_t a = 1; a + 1 < kegiatan.size() && a < heads.size(); ++a) {
        const int32_t tailPos = find(kegiatan[a].Hari);
        if (tailPos < 0) continue;
        const TVorb& tail = sortedEvents[size_t(tailPos)];
        int32_t needs = -1;  // (measured once an arrow of it is level)
        for (const int32_t h : heads[a]) {
            const int32_t headPos = find(h);
            if (headPos < 0) continue;
            const TVorb& head = sortedEvents[size_t(headPos)];
            if (head.Mulai != tail.Mulai || head.Durasi <= tail.Durasi) continue;
            const int32_t apart = head.Durasi - tail.Durasi;
            // (centre to centre)
            if (needs < 0) needs = LineALabelNeeds(NetworkArrowLabel(kegiatan[a]), m, net.measure) + 4 * m.radius;
            if (apart < needs) moves.emplace_back(head.Durasi, needs - apart);
        }
    }
    return MoveEventsRight(std::move(moves), sortedEvents);
}

bool MeetsTheLabelRule(const TNetworkDrawing& d) {
    return d.crowdedLabels == d.brokenUnder && d.brokenUnder <= BreaksAllowed(d.arrows.size());
}

// A diagram laid out at each step of kDiagramSpreads from the first until
// one meets the label rule, over one state: each step places the events at
// its pitches, takes the nodes of the step before (moved with their texts)
// and places first the labels that found no free place at a step before.
class Spreading {
public:
    Spreading(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
              TDiagramLayoutProgress* progress, bool shortAxis)
        : net_(net), events_(sortedEvents), m_(m), progress_(progress), shortAxis_(shortAxis) {}
    // Every step in turn until one meets the rule (the widest laid out whatever it meets).
    TNetworkDrawing run();
    // One step. Unless it is to be laid out `whole` (the widest step, or a
    // step judged on its own), a layout is given up at the first label that
    // shows it cannot meet the rule.
    TNetworkDrawing at(TDiagramSpread step, bool whole);
    // The time axis W the events were placed on at the last step, with what the arrows made longer added.
    int32_t axis() const { return axis_; }

private:
    int32_t place(const TDiagramMetrics& spread);

    const TDiagramNetwork& net_;
    std::vector<TVorb>& events_;
    const TDiagramMetrics& m_;
    TDiagramLayoutProgress* const progress_;
    const bool shortAxis_;
    std::vector<size_t> crowded_;  // the labels that found no free place at a step before
    TNetworkDrawing before_;       // the step before's nodes (and metrics), handed on
    int32_t axis_ = 0;
};

TNetworkDrawing Spreading::run() {
    TNetworkDrawing d;
    for (const TDiagramSpread& step : kDiagramSpreads) {
        const bool widest = &step == &kDiagramSpreads[std::size(kDiagramSpreads) - 1];
        d = {};  // (the closer step's drawing is not kept while this one is laid out, but its nodes)
        d = at(step, widest);
        if (MeetsTheLabelRule(d)) break;
    }
    return d;
}

TNetworkDrawing Spreading::at(TDiagramSpread step, bool whole) {
    const TDiagramMetrics spread = SpreadDiagramMetrics(m_, step);
    axis_ = place(spread);
    if (progress_) progress_->nextLayout();
    LayoutAsked asked;
    asked.progress = progress_;
    asked.crowdedFirst = &crowded_;
    asked.stopWhenCrowded = !whole;
    asked.nodesBefore = before_.nodes.empty() ? nullptr : &before_;
    TNetworkDrawing d = DiagramLayout(net_, events_, spread, asked).run();
    before_.m = d.m;
    before_.nodes = d.nodes;
    return d;
}

// The events placed at the step's pitches, every arrow along a row too
// short for its label with room about it made longer (not where few events
// stand in one row, a column apart: their many arrows stand beside each
// other as combs). Returns W.
int32_t Spreading::place(const TDiagramMetrics& spread) {
    int32_t w = PlaceNetworkNodes(events_, spread, net_.rows, net_.length, shortAxis_);
    if (UsedNetworkRows(events_, net_.rows) == std::max(net_.rows, 1)) w += LengthenShortLevelArrows(net_, events_, spread);
    return w;
}

}  // namespace

TNetworkDrawing LayOutNetworkAtSpread(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                      TDiagramSpread step) {
    return Spreading(net, sortedEvents, m, nullptr, false).at(step, true);
}

TNetworkDrawing SpreadAndLayOutNetwork(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                       TDiagramLayoutProgress* progress, bool shortAxis) {
    return Spreading(net, sortedEvents, m, progress, shortAxis).run();
}

TNetworkDrawing PlaceAndLayOutNetwork(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                      int32_t* axis, const std::function<bool(int percent)>& going) {
    std::optional<TDiagramLayoutProgress> progress;
    if (going) {
        progress.emplace(going);
        progress->ask();
    }
    Spreading spreading(net, sortedEvents, m, progress ? &*progress : nullptr, false);
    TNetworkDrawing d = spreading.run();
    if (axis) *axis = spreading.axis();
    return d;
}

void TDiagramLayoutProgress::nextLayout() {
    from_ += share_;
    share_ = (100 - from_) / 2;
    tell(int(from_));
}

void TDiagramLayoutProgress::at(size_t done, size_t total) {
    // (the clock read every few dozen steps only)
    if (++steps_ % 32 != 0) return;
    if (std::chrono::steady_clock::now() - last_ < std::chrono::milliseconds(40)) return;
    tell(int(from_ + share_ * double(done) / double(std::max<size_t>(total, 1))));
}

void TDiagramLayoutProgress::ask() {
    if (std::chrono::steady_clock::now() - last_ < std::chrono::milliseconds(40)) return;
    tell(int(from_));
}

void TDiagramLayoutProgress::tell(int percent) {
    shown_ = std::max(shown_, std::min(percent, 99));
    last_ = std::chrono::steady_clock::now();
    if (going_ && !going_(shown_)) throw TDiagramLayoutStopped();
}
