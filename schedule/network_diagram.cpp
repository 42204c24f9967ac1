#include "schedule/network_diagram.h"

#include <QColor>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/print_canvas.h"
#include "schedule/network.h"

namespace {

// ---- Layout: printed (1/300 inch) and on screen (pixels) ------------------------------------
constexpr int32_t kPrintRowPitch = 600, kPrintColPitch = 600, kPrintColPitchWide = 750, kPrintLeft = 200,
                  kPrintRadius = 108, kPrintTextOffset = 30, kPrintLabelLift = 45, kPrintHead = 36;
constexpr int32_t kScreenRowPitch = 200, kScreenColPitch = 200, kScreenColPitchWide = 250, kScreenLeft = 50,
                  kScreenRadius = 36, kScreenTextOffset = 10, kScreenLabelLift = 15, kScreenHead = 12;
constexpr int kFontSize = 11;
// Degrees per radian as the diagrams have always turned their labels (pi taken as 22/7).
constexpr double kDegreesPerRadian = 630.0 / 11.0;

const QColor kNumberColour(255, 0, 0);    // red
const QColor kEarliestColour(0, 0, 255);  // blue
const QColor kLatestColour(0, 128, 0);    // green
const QColor kCriticalColour(255, 0, 0);  // red

int32_t Round(double v) { return int32_t(std::nearbyint(v)); }

}  // namespace

bool NetworkNeedsWideColumns(const std::vector<TVorb>& items) {
    return std::any_of(items.begin(), items.end(), [](const TVorb& v) { return v.Durasi == 1 || v.Durasi == 2; });
}

int32_t ScaleToPrinterDiagram(int32_t length, float printerScale) {
    // The factor is single precision; the product is formed exactly and cut
    // toward zero, as for every printed length.
    return int32_t(double(length) * double(printerScale));
}

TDiagramMetrics PrintedDiagramMetrics(const std::vector<TVorb>& items, float printerScale) {
    auto s = [printerScale](int32_t v) { return ScaleToPrinterDiagram(v, printerScale); };
    TDiagramMetrics m;
    m.rowPitch = s(kPrintRowPitch);
    m.colPitch = s(NetworkNeedsWideColumns(items) ? kPrintColPitchWide : kPrintColPitch);
    m.left = s(kPrintLeft);
    m.radius = s(kPrintRadius);
    m.textOffset = s(kPrintTextOffset);
    m.labelLift = s(kPrintLabelLift);
    m.headLength = s(kPrintHead);
    m.fontSize = kFontSize;
    return m;
}

TDiagramMetrics ScreenDiagramMetrics(const std::vector<TVorb>& items) {
    TDiagramMetrics m;
    m.rowPitch = kScreenRowPitch;
    m.colPitch = NetworkNeedsWideColumns(items) ? kScreenColPitchWide : kScreenColPitch;
    m.left = kScreenLeft;
    m.radius = kScreenRadius;
    m.textOffset = kScreenTextOffset;
    m.labelLift = kScreenLabelLift;
    m.headLength = kScreenHead;
    m.fontSize = kFontSize;
    return m;
}

QString NetworkLengthZeroMsgText() {
    return QStringLiteral("Durasi jaringan kegiatan 0 minggu: diagram tidak dapat dibuat. "
                          "Isi dulu durasi kegiatan.");
}

void SortNetworkNodes(std::vector<TVorb>& events) {
    std::stable_sort(events.begin(), events.end(), [](const TVorb& a, const TVorb& b) { return a.Hari < b.Hari; });
}

int32_t PlaceNetworkNodes(std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows,
                          int32_t length) {
    rows = std::max(rows, 1);
    const auto count = int32_t(sortedEvents.size());
    const int32_t w = (Round(double(count) / rows) + 1) * m.colPitch;
    const int32_t y0 = m.rowPitch;
    const int32_t middle = y0 + Round(double(rows - 1) * m.rowPitch / 2);
    // Two circles closer than this (centre to centre, across and down) would
    // touch: a diameter and a half radius between them.
    const int32_t apart = 2 * m.radius + m.radius / 2;
    auto clashes = [&](int32_t upTo, int32_t x, int32_t y) {
        for (int32_t k = 1; k < upTo; ++k) {
            const TVorb& o = sortedEvents[size_t(k)];
            if (std::abs(int64_t(o.Durasi) - x) < apart && std::abs(int64_t(o.Mulai) - y) < apart) return true;
        }
        return false;
    };
    for (int32_t pos = 1; pos < count; ++pos) {
        TVorb& e = sortedEvents[size_t(pos)];
        e.Durasi = m.left + Round(double(e.Hari) * w / std::max(length, 1));
        e.Mulai = pos >= 2 ? y0 + m.rowPitch * ((pos - 2) % rows) : middle;
        if (pos == 1) e.Durasi = m.left;
        if (pos == count - 1) e.Mulai = middle;
        // An event that would be drawn over one already placed (the same or
        // a close earliest time in the same row) takes the next free row,
        // below the diagram's rows when they are all taken there.
        const int32_t first = pos >= 2 ? (pos - 2) % rows : 0;
        for (int32_t k = 1; clashes(pos, e.Durasi, e.Mulai); ++k)
            e.Mulai = y0 + m.rowPitch * (k < rows ? (first + k) % rows : k);
    }
    return w;
}

int32_t PlacedNetworkRows(const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows) {
    rows = std::max(rows, 1);
    if (m.rowPitch <= 0) return rows;
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos)
        rows = std::max(rows, sortedEvents[pos].Mulai / m.rowPitch);
    return rows;
}

TDiagramMetrics ScaleDiagramMetrics(const TDiagramMetrics& m, int fontSize) {
    if (fontSize == m.fontSize || m.fontSize <= 0) return m;
    auto s = [&](int32_t v) { return Round(double(v) * fontSize / m.fontSize); };
    TDiagramMetrics out;
    out.rowPitch = s(m.rowPitch);
    out.colPitch = s(m.colPitch);
    out.left = s(m.left);
    out.radius = s(m.radius);
    out.textOffset = s(m.textOffset);
    out.labelLift = s(m.labelLift);
    out.headLength = s(m.headLength);
    out.fontSize = fontSize;
    return out;
}

QVector<QPoint> ComputeArrowHead(QPoint tip, double angle, int32_t length) {
    const int32_t d = Round(length / 3.0);
    const double c = std::cos(angle), s = std::sin(angle);
    auto corner = [&](int32_t u, int32_t v) {
        return QPoint(tip.x() + Round(u * c - v * s), tip.y() + Round(u * s + v * c));
    };
    return {corner(-length, d), tip, corner(-length, -d)};
}

TArrowShape NetworkArrowShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m) {
    const double angle = std::atan2(double(y2 - y1), double(x2 - x1));
    const int32_t dx = Round(m.radius * std::cos(angle)), dy = Round(m.radius * std::sin(angle));
    TArrowShape a;
    a.from = QPoint(x1 + dx, y1 + dy);
    a.to = QPoint(x2 - dx, y2 - dy);
    a.label = QPoint(a.from.x() + dx, a.from.y() - m.labelLift + dy);
    a.orientation = Round(3600 - angle * kDegreesPerRadian * 10);
    a.angle = angle;
    a.head = ComputeArrowHead(a.to, angle, m.headLength);
    return a;
}

QString NetworkArrowLabel(const TVorb& activity) {
    return QStringLiteral("K") + activity.KodeDivisi + QStringLiteral(" = ") + QString::number(activity.Durasi);
}

// ---- Keeping the words apart -------------------------------------------------------------

namespace {

// Shapes that only touch (within half a dot) are apart.
constexpr double kTouch = 0.5;
// How far a label keeps from the nodes and the other labels: a twentieth of
// a node's radius.
constexpr double kClearancePerRadius = 1.0 / 20;
// A word across a page cut is worse than any number of words over each other.
constexpr int kCutConflict = 1000;

QRect OuterRect(double x1, double y1, double x2, double y2) {
    return QRect(QPoint(int(std::floor(x1 + 1e-9)), int(std::floor(y1 + 1e-9))),
                 QPoint(int(std::ceil(x2 - 1e-9)) - 1, int(std::ceil(y2 - 1e-9)) - 1));
}

// Two convex outlines come closer than `gap` when no edge of either
// separates them by that much.
bool OutlinesMeet(const QPolygonF& a, const QPolygonF& b, double gap) {
    auto range = [](const QPolygonF& q, QPointF axis) {
        double lo = 1e300, hi = -1e300;
        for (const QPointF& v : q) {
            const double d = v.x() * axis.x() + v.y() * axis.y();
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
    };
    for (const QPolygonF* p : {&a, &b})
        for (qsizetype i = 0; i < p->size(); ++i) {
            const QPointF e = p->at((i + 1) % p->size()) - p->at(i);
            const double len = std::hypot(e.x(), e.y());
            if (len == 0) continue;
            const QPointF axis(-e.y() / len, e.x() / len);
            const auto [a0, a1] = range(a, axis);
            const auto [b0, b1] = range(b, axis);
            if (std::min(a1, b1) - std::max(a0, b0) <= kTouch - gap) return false;
        }
    return true;
}

bool OutlineMeetsCircle(const QPolygonF& p, QPointF centre, double radius, double gap) {
    if (p.containsPoint(centre, Qt::OddEvenFill)) return true;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF a = p.at(i), b = p.at((i + 1) % p.size());
        const QPointF ab = b - a;
        const double len2 = ab.x() * ab.x() + ab.y() * ab.y();
        const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(centre - a, ab) / len2, 0.0, 1.0);
        const QPointF near = a + t * ab - centre;
        if (std::hypot(near.x(), near.y()) < radius + gap - kTouch) return true;
    }
    return false;
}

}  // namespace

QPolygonF TTextBox::outline() const {
    // Turned about the corner as the canvas turns a text: counter-clockwise on the page.
    const bool upright = orientation % 3600 == 0;
    const double a = orientation / 10.0 * M_PI / 180.0;
    const double c = upright ? 1 : std::cos(a), s = upright ? 0 : std::sin(a);
    const double w = size.width(), h = size.height();
    QPolygonF p;
    for (const auto& [px, py] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}})
        p << QPointF(corner.x() + px * c + py * s, corner.y() - px * s + py * c);
    return p;
}

QRect TTextBox::bounds() const {
    const QRectF r = outline().boundingRect();
    return OuterRect(r.left(), r.top(), r.right(), r.bottom());
}

TDiagramMeasure DiagramCanvasMeasure(PrintCanvas& c) {
    return [&c](const QString& text, int points) {
        const int keep = c.font().size;
        if (points != keep) c.setFontSize(points);
        const QSize size(c.textWidth(text), c.textHeight(text));
        if (points != keep) c.setFontSize(keep);
        return size;
    };
}

TDiagramSpace::TDiagramSpace(int cell, double clearance) : cell_(std::max(cell, 16)), clearance_(clearance) {}

std::vector<int64_t> TDiagramSpace::cellsOf(const QRect& r) const {
    auto cellOf = [this](int v) { return int32_t(std::floor(double(v) / cell_)); };
    std::vector<int64_t> out;
    for (int32_t cy = cellOf(r.top()); cy <= cellOf(r.bottom()); ++cy)
        for (int32_t cx = cellOf(r.left()); cx <= cellOf(r.right()); ++cx)
            out.push_back(int64_t(uint64_t(uint32_t(cy)) << 32 | uint32_t(cx)));
    return out;
}

void TDiagramSpace::addCircle(QPoint centre, int radius) {
    Shape s;
    s.circle = true;
    s.centre = centre;
    s.radius = radius;
    const int index = int(shapes_.size());
    shapes_.push_back(s);
    for (int64_t key : cellsOf(QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius))))
        cells_[key].push_back(index);
}

void TDiagramSpace::addText(const TTextBox& box) {
    Shape s;
    s.outline = box.outline();
    const int index = int(shapes_.size());
    shapes_.push_back(s);
    for (int64_t key : cellsOf(box.bounds())) cells_[key].push_back(index);
}

void TDiagramSpace::setCuts(std::vector<int32_t> xs, std::vector<int32_t> ys) {
    cutsX_ = std::move(xs);
    cutsY_ = std::move(ys);
}

int TDiagramSpace::conflicts(const TTextBox& box) const {
    const QRect b = box.bounds();
    int n = 0;
    // A text from the cut on lies on the next page: only one reaching over it is cut.
    for (int32_t x : cutsX_)
        if (b.left() < x && x <= b.right()) n += kCutConflict;
    for (int32_t y : cutsY_)
        if (b.top() < y && y <= b.bottom()) n += kCutConflict;
    const QPolygonF outline = box.outline();
    const int reach = int(std::ceil(clearance_));
    seen_.resize(shapes_.size(), 0);
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    for (int64_t key : cellsOf(b.adjusted(-reach, -reach, reach, reach))) {
        const auto it = cells_.find(key);
        if (it == cells_.end()) continue;
        for (int i : it->second) {
            if (seen_[size_t(i)] == stamp_) continue;
            seen_[size_t(i)] = stamp_;
            const Shape& s = shapes_[size_t(i)];
            if (s.circle ? OutlineMeetsCircle(outline, s.centre, s.radius, clearance_)
                         : OutlinesMeet(outline, s.outline, clearance_))
                ++n;
        }
    }
    return n;
}

TArrowLabel PlaceArrowLabel(const TArrowShape& arrow, const QString& label, const TDiagramMetrics& m,
                            const TDiagramMeasure& measure, const TDiagramSpace& space) {
    const double c = std::cos(arrow.angle), s = std::sin(arrow.angle);
    const double length = std::hypot(double(arrow.to.x() - arrow.from.x()), double(arrow.to.y() - arrow.from.y()));
    // The label's own upward direction, as the canvas turns it.
    const double turn = arrow.orientation / 10.0 * M_PI / 180.0;
    const QPointF up(-std::sin(turn), -std::cos(turn));
    TArrowLabel best;
    int fewest = std::numeric_limits<int>::max();
    // Tries the places along the arrow at one size, lifted by `lift` more;
    // true when one is free.
    auto tryAlong = [&](int pt, const QSize& size, double lift) {
        // From its first place on towards the head, its end no further than
        // the arrowhead's tip; then back towards the tail, its start no
        // nearer than the tail's circle.
        const double room = length - m.radius - size.width();
        const double step = std::max(1.0, size.height() / 2.0);
        std::vector<double> places{0};
        for (double along = step; along < room; along += step) places.push_back(along);
        if (room > 0) places.push_back(room);
        for (double along = -step; along > -m.radius; along -= step) places.push_back(along);
        if (m.radius > 0) places.push_back(-m.radius);
        for (double along : places) {
            const QPoint at = arrow.label + QPoint(Round(along * c + lift * up.x()), Round(along * s + lift * up.y()));
            const TTextBox box{at, size, arrow.orientation};
            const int n = space.conflicts(box);
            if (n < fewest) {
                fewest = n;
                best = {box, pt};
                if (n == 0) return true;
            }
        }
        return false;
    };
    const int smallest = std::min(kSmallestDiagramFont, m.fontSize);
    for (int pt = m.fontSize; pt >= smallest; --pt)
        if (tryAlong(pt, measure(label, pt), 0)) return best;
    // An arrow shorter than its label even at the smallest size: the label
    // stands further off its arrow, as far as clears the nodes' circles.
    const QSize size = measure(label, smallest);
    const double step = std::max(1.0, size.height() / 2.0);
    for (double lift = step; lift <= m.radius + size.height(); lift += step)
        if (tryAlong(smallest, size, lift)) return best;
    return best;
}

// ---- The laid-out diagram ----------------------------------------------------------------

TNetworkDrawing LayOutNetworkDiagram(const std::vector<TVorb>& kegiatan,
                                     const std::vector<std::vector<int32_t>>& heads,
                                     const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                     const TDiagramMeasure& measure, const std::vector<int32_t>& cutsX,
                                     const std::vector<int32_t>& cutsY) {
    TNetworkDrawing d;
    d.m = m;
    const int32_t r = m.radius, o = m.textOffset;
    TDiagramSpace space(std::max({m.rowPitch, m.colPitch, 64}), m.radius * kClearancePerRadius);
    space.setCuts(cutsX, cutsY);
    QHash<QString, QSize> sizes;  // the node texts repeat (weeks)
    auto text = [&](const QString& s, int x, int y) {
        auto it = sizes.find(s);
        if (it == sizes.end()) it = sizes.insert(s, measure(s, m.fontSize));
        return TTextBox{QPoint(x, y), it.value(), 0};
    };

    // Where each event number stands among the sorted events (-1: not placed).
    std::vector<int32_t> placed;
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
        const TVorb& e = sortedEvents[pos];
        const int32_t x = e.Durasi, y = e.Mulai;
        TDiagramNode n;
        n.centre = QPoint(x, y);
        n.number = QString::number(e.Nomor);
        n.earliest = QString::number(e.Hari);
        n.latest = QString::number(e.Bulan);
        n.numberBox = text(n.number, x - o, y - 2 * o);
        n.earliestBox = text(n.earliest, x - 2 * o, y);
        n.latestBox = text(n.latest, x + o, y);
        n.box = QRect(QPoint(x - r, y - r), QPoint(x + r, y + r)) | n.numberBox.bounds() | n.earliestBox.bounds() |
                n.latestBox.bounds();
        space.addCircle(n.centre, r);
        for (const TTextBox* b : {&n.numberBox, &n.earliestBox, &n.latestBox}) space.addText(*b);
        d.bounds |= n.box;
        d.nodes.push_back(std::move(n));

        const auto nomor = size_t(std::max(e.Nomor, 0));
        if (placed.size() <= nomor) placed.resize(nomor + 1, -1);
        placed[nomor] = int32_t(pos);
    }
    auto find = [&](int32_t nomor) -> const TVorb* {
        if (nomor < 0 || size_t(nomor) >= placed.size() || placed[size_t(nomor)] < 0) return nullptr;
        return &sortedEvents[size_t(placed[size_t(nomor)])];
    };
    for (size_t a = 1; a + 1 < kegiatan.size(); ++a) {
        const TVorb& k = kegiatan[a];
        const TVorb* tail = find(k.Hari);
        if (!tail || a >= heads.size()) continue;
        for (int32_t h : heads[a]) {
            const TVorb* head = find(h);
            if (!head) continue;
            TDiagramArrow arrow;
            arrow.shape = NetworkArrowShape(tail->Durasi, tail->Mulai, head->Durasi, head->Mulai, m);
            arrow.critical = IsCriticalArrow(*tail, *head, k.Durasi);
            arrow.label = NetworkArrowLabel(k);
            arrow.placed = PlaceArrowLabel(arrow.shape, arrow.label, m, measure, space);
            space.addText(arrow.placed.box);
            d.bounds |= arrow.placed.box.bounds();
            d.bounds |= QRect(arrow.shape.from, arrow.shape.to).normalized();
            for (const QPoint& p : arrow.shape.head) d.bounds |= QRect(p, QSize(1, 1));
            d.arrows.push_back(std::move(arrow));
        }
    }
    return d;
}

namespace {

// The part of a line inside the closed rectangle (Liang-Barsky); false when none.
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

}  // namespace

void DrawNetworkDiagram(PrintCanvas& c, const TNetworkDrawing& d, const QRect& region) {
    const bool whole = region.isNull();
    const QPoint shift = whole ? QPoint() : region.topLeft();
    const int32_t r = d.m.radius;
    auto here = [&](QPoint p) { return whole || region.contains(p); };
    // A word drawn on a page stays inside it: only a node cut by a page edge,
    // where no gap between nodes was found, would reach over it.
    auto corner = [&](const TTextBox& box) {
        QPoint p = box.corner - shift;
        if (whole) return p;
        const QRect b = box.bounds().translated(-shift);
        const QRect page(QPoint(), region.size());
        if (b.right() > page.right()) p.rx() -= b.right() - page.right();
        if (b.left() < 0) p.rx() -= b.left();
        if (b.bottom() > page.bottom()) p.ry() -= b.bottom() - page.bottom();
        if (b.top() < 0) p.ry() -= b.top();
        return p;
    };
    auto write = [&](const QColor& colour, const TTextBox& box, const QString& s) {
        c.setFontColor(colour);
        const QPoint p = corner(box);
        c.textOut(p.x(), p.y(), s);
    };
    if (c.font().size != d.m.fontSize) c.setFontSize(d.m.fontSize);
    for (const TDiagramNode& n : d.nodes) {
        if (!here(n.centre)) continue;
        write(kNumberColour, n.numberBox, n.number);
        write(kEarliestColour, n.earliestBox, n.earliest);
        write(kLatestColour, n.latestBox, n.latest);
        c.setFontColor(Qt::black);
        const QPoint p = n.centre - shift;
        c.line(p.x() - r, p.y(), p.x() + r, p.y());
        c.line(p.x(), p.y(), p.x(), p.y() + r);
        c.ellipse(p.x() - r, p.y() - r, p.x() + r, p.y() + r);
    }
    for (const TDiagramArrow& a : d.arrows) {
        QPoint from = a.shape.from, to = a.shape.to;
        const bool line = whole || ClipLine(from, to, region);
        const bool label = here(a.placed.box.bounds().center());
        const bool head = here(a.shape.head.value(1));
        if (!line && !label && !head) continue;
        if (a.critical) c.setPenColor(kCriticalColour);
        if (line) c.line(from.x() - shift.x(), from.y() - shift.y(), to.x() - shift.x(), to.y() - shift.y());
        if (label) {
            const bool smaller = a.placed.fontSize != d.m.fontSize;
            if (smaller) c.setFontSize(a.placed.fontSize);
            c.setFontOrientation(a.placed.box.orientation);
            const QPoint p = corner(a.placed.box);
            c.textOut(p.x(), p.y(), a.label);
            c.setFontOrientation(0);
            if (smaller) c.setFontSize(d.m.fontSize);
        }
        if (head) {
            QVector<QPoint> tri = a.shape.head;
            for (QPoint& p : tri) p -= shift;
            c.polygon(tri);
        }
        c.setPenColor(Qt::black);
    }
}

// ---- On paper ----------------------------------------------------------------------------

bool DiagramFitsPage(const QRect& bounds, QSize page) {
    if (bounds.isNull()) return true;
    return bounds.left() >= 0 && bounds.top() >= 0 && bounds.right() < page.width() &&
           bounds.bottom() < page.height();
}

namespace {

// Where to cut [from, to) into pieces of at most `page`: in a gap between
// the occupied spans [a, b), at its middle or as late as the piece allows;
// at the piece's end where no gap lies within it. Gives every edge, from
// `from` to `to`.
std::vector<int32_t> Cuts(std::vector<std::pair<int32_t, int32_t>> spans, int32_t from, int32_t to, int32_t page) {
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int32_t, int32_t>> taken;
    for (const auto& s : spans)
        if (!taken.empty() && s.first < taken.back().second) taken.back().second = std::max(taken.back().second, s.second);
        else taken.push_back(s);
    std::vector<int32_t> edges{from};
    page = std::max(page, 1);
    for (int32_t top = from; to - top > page;) {
        const int32_t limit = top + page;
        int32_t cut = top;
        for (size_t i = 0; i < taken.size(); ++i) {
            const int32_t g0 = taken[i].second, g1 = i + 1 < taken.size() ? taken[i + 1].first : to;
            if (g0 <= top || g0 > limit) continue;
            cut = std::max(cut, std::min(g0 + (g1 - g0) / 2, limit));
        }
        if (cut <= top) cut = limit;
        edges.push_back(cut);
        top = cut;
    }
    edges.push_back(to);
    return edges;
}

}  // namespace

std::vector<QRect> DiagramPageRegions(const std::vector<QRect>& nodeBoxes, const QRect& bounds, QSize page) {
    std::vector<std::pair<int32_t, int32_t>> across, down;
    for (const QRect& b : nodeBoxes) {
        across.emplace_back(b.left(), b.right() + 1);
        down.emplace_back(b.top(), b.bottom() + 1);
    }
    const std::vector<int32_t> xs =
        Cuts(across, std::min(0, bounds.left()), std::max(bounds.right() + 1, 1), page.width());
    const std::vector<int32_t> ys = Cuts(down, std::min(0, bounds.top()), std::max(bounds.bottom() + 1, 1), page.height());
    std::vector<QRect> regions;
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            regions.emplace_back(QPoint(xs[i], ys[j]), QPoint(xs[i + 1] - 1, ys[j + 1] - 1));
    return regions;
}

TPrintedDiagram LayOutPrintedDiagram(const std::vector<TVorb>& kegiatan,
                                     const std::vector<std::vector<int32_t>>& heads,
                                     std::vector<TVorb>& sortedEvents, const TDiagramMetrics& full, int32_t rows,
                                     int32_t length, const TDiagramMeasure& measure, QSize page) {
    TPrintedDiagram p;
    for (int pt = full.fontSize;; --pt) {
        const TDiagramMetrics m = ScaleDiagramMetrics(full, pt);
        PlaceNetworkNodes(sortedEvents, m, rows, length);
        p.drawing = LayOutNetworkDiagram(kegiatan, heads, sortedEvents, m, measure);
        if (DiagramFitsPage(p.drawing.bounds, page)) {
            p.pages = {QRect(QPoint(0, 0), page)};
            return p;
        }
        if (pt <= kSmallestDiagramFont) break;
    }
    std::vector<QRect> boxes;
    for (const TDiagramNode& n : p.drawing.nodes) boxes.push_back(n.box);
    p.pages = DiagramPageRegions(boxes, p.drawing.bounds, page);
    // Laid out again with the cuts, so that no label lies across one.
    std::vector<int32_t> xs, ys;
    for (const QRect& r : p.pages) {
        if (r.left() != p.pages.front().left()) xs.push_back(r.left());
        if (r.top() != p.pages.front().top()) ys.push_back(r.top());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    p.drawing = LayOutNetworkDiagram(kegiatan, heads, sortedEvents, p.drawing.m, measure, xs, ys);
    return p;
}
