#include "schedule/network_diagram.h"

#include <QColor>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <span>

#include "platform/print_canvas.h"
#include "schedule/network.h"

namespace {

// ---- Layout: printed (1/300 inch) and on screen (pixels) ------------------------------------
constexpr int32_t kPrintRowPitch = 600, kPrintColPitch = 600, kPrintColPitchWide = 750, kPrintLeft = 200,
                  kPrintRadius = 108, kPrintTextOffset = 30, kPrintLabelLift = 45, kPrintHead = 36,
                  kPrintLabelGap = 0;
constexpr int32_t kScreenRowPitch = 200, kScreenColPitch = 200, kScreenColPitchWide = 250, kScreenLeft = 50,
                  kScreenRadius = 36, kScreenTextOffset = 10, kScreenLabelLift = 15, kScreenHead = 12,
                  kScreenLabelGap = 4;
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
    m.labelGap = s(kPrintLabelGap);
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
    m.labelGap = kScreenLabelGap;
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

namespace {

// The key of a cell of a grid: its column and row.
int64_t CellKey(int64_t column, int64_t row) { return int64_t(uint64_t(uint32_t(row)) << 32 | uint32_t(column)); }

// The circles placed so far, kept in cells a clash distance wide: whether a
// new one comes too near looks at the nine cells around it only.
class PlacedCircles {
public:
    explicit PlacedCircles(int32_t apart) : apart_(std::max(apart, 1)) {}
    bool clashes(int32_t x, int32_t y) const {
        const int64_t cx = cellOf(x), cy = cellOf(y);
        for (int64_t j = cy - 1; j <= cy + 1; ++j)
            for (int64_t i = cx - 1; i <= cx + 1; ++i) {
                const auto it = cells_.find(CellKey(i, j));
                if (it == cells_.end()) continue;
                for (const QPoint& p : it->second)
                    if (std::abs(int64_t(p.x()) - x) < apart_ && std::abs(int64_t(p.y()) - y) < apart_) return true;
            }
        return false;
    }
    void add(int32_t x, int32_t y) { cells_[CellKey(cellOf(x), cellOf(y))].push_back(QPoint(x, y)); }

private:
    int64_t cellOf(int32_t v) const { return int64_t(std::floor(double(v) / apart_)); }
    int32_t apart_;
    std::unordered_map<int64_t, std::vector<QPoint>> cells_;
};

}  // namespace

int32_t PlaceNetworkNodes(std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows,
                          int32_t length) {
    rows = std::max(rows, 1);
    const auto count = int32_t(sortedEvents.size());
    const int32_t y0 = m.rowPitch;
    // Two circles closer than this (centre to centre, across and down) would
    // touch: a diameter and a half radius between them.
    const int32_t apart = 2 * m.radius + m.radius / 2;
    PlacedCircles placed(apart);

    // The events from the third on, in groups of one earliest time.
    struct Group {
        int32_t first = 0, size = 0;
    };
    std::vector<Group> groups;
    for (int32_t pos = 2; pos < count; ++pos) {
        if (groups.empty() || sortedEvents[size_t(pos)].Hari != sortedEvents[size_t(groups.back().first)].Hari)
            groups.push_back({pos, 0});
        ++groups.back().size;
    }
    const bool crowded = std::any_of(groups.begin(), groups.end(), [rows](const Group& g) { return g.size > rows; });
    // A crowded group fills a block about as high as it is wide.
    auto blockRows = [rows](int32_t size) {
        return size <= rows ? rows : std::max(rows, int32_t(std::ceil(std::sqrt(double(size)))));
    };
    int32_t shownRows = rows;
    for (const Group& g : groups) shownRows = std::max(shownRows, blockRows(g.size));
    const int32_t middle = y0 + Round(double(shownRows - 1) * m.rowPitch / 2);

    // An event that would be drawn over one already placed (the same or a
    // close earliest time in the same row) takes the next free row, below
    // the diagram's rows when they are all taken there.
    auto settle = [&](int32_t pos) {
        TVorb& e = sortedEvents[size_t(pos)];
        const int32_t first = pos >= 2 ? (pos - 2) % rows : 0;
        for (int32_t k = 1; placed.clashes(e.Durasi, e.Mulai); ++k)
            e.Mulai = y0 + m.rowPitch * (k < rows ? (first + k) % rows : k);
        placed.add(e.Durasi, e.Mulai);
    };

    if (!crowded) {
        const int32_t w = (Round(double(count) / rows) + 1) * m.colPitch;
        for (int32_t pos = 1; pos < count; ++pos) {
            TVorb& e = sortedEvents[size_t(pos)];
            e.Durasi = m.left + Round(double(e.Hari) * w / std::max(length, 1));
            e.Mulai = pos >= 2 ? y0 + m.rowPitch * ((pos - 2) % rows) : middle;
            if (pos == 1) e.Durasi = m.left;
            if (pos == count - 1) e.Mulai = middle;
            settle(pos);
        }
        return w;
    }

    // Crowded: the axis counts a crowded group as the one column of rows it
    // would have filled; its block's further columns widen the diagram from
    // its place on, and every later event moves right by as much.
    int32_t columnEvents = std::min(count - 1, 1);  // the second event
    for (const Group& g : groups) columnEvents += std::min(g.size, rows);
    const int32_t w = std::max(Round(double(columnEvents) / rows), 1) * m.colPitch;
    int32_t right = m.left;
    if (count > 1) {
        TVorb& second = sortedEvents[1];
        second.Durasi = m.left;
        second.Mulai = middle;
        settle(1);
    }
    int32_t extra = 0;  // the further columns of the blocks before
    for (const Group& g : groups) {
        const int32_t x = m.left + Round(double(sortedEvents[size_t(g.first)].Hari) * w / std::max(length, 1)) + extra;
        const int32_t blockHigh = blockRows(g.size);
        const int32_t columns = g.size <= rows ? 1 : (g.size + blockHigh - 1) / blockHigh;
        for (int32_t i = 0; i < g.size; ++i) {
            const int32_t pos = g.first + i;
            TVorb& e = sortedEvents[size_t(pos)];
            if (g.size <= rows) {
                e.Durasi = x;
                e.Mulai = g.size == 1 && pos == count - 1 ? middle : y0 + m.rowPitch * ((pos - 2) % rows);
            } else {
                // down the first column, up the next: each event beside the one before
                const int32_t column = i / blockHigh;
                const int32_t row = column % 2 == 0 ? i % blockHigh : blockHigh - 1 - i % blockHigh;
                e.Durasi = x + column * m.colPitch;
                e.Mulai = y0 + m.rowPitch * row;
            }
            settle(pos);
        }
        extra += (columns - 1) * m.colPitch;
        right = std::max(right, x + (columns - 1) * m.colPitch);
    }
    return right - m.left;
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
    out.labelGap = s(m.labelGap);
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

namespace {

// Where the straight line from circle to circle leaves the tail's and meets
// the head's, and its angle.
struct StraightWay {
    QPoint from, to;
    double angle;
    int32_t dx, dy;
};

StraightWay StraightEnds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m) {
    const double angle = std::atan2(double(y2 - y1), double(x2 - x1));
    const int32_t dx = Round(m.radius * std::cos(angle)), dy = Round(m.radius * std::sin(angle));
    return {QPoint(x1 + dx, y1 + dy), QPoint(x2 - dx, y2 - dy), angle, dx, dy};
}

}  // namespace

TArrowShape NetworkArrowShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m) {
    const auto [from, to, angle, dx, dy] = StraightEnds(x1, y1, x2, y2, m);
    TArrowShape a;
    a.from = from;
    a.to = to;
    a.label = QPoint(a.from.x() + dx, a.from.y() - m.labelLift + dy);
    a.orientation = Round(3600 - angle * kDegreesPerRadian * 10);
    a.angle = angle;
    a.labelFrom = a.from;
    a.labelTo = a.to;
    a.labelStart = m.radius;
    a.head = ComputeArrowHead(a.to, angle, m.headLength);
    return a;
}

namespace {

// The length of a step of whole dots (exact squares: a plain root is
// rounded as finely as hypot).
double DotsLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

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

DetourFrame DetourFrameOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m) {
    const double length = DotsLength(double(x2 - x1), double(y2 - y1));
    const QPointF u = length > 0 ? QPointF(x2 - x1, y2 - y1) / length : QPointF(1, 0);
    return {length, u, QPointF(-u.y(), u.x()), std::min(m.radius + std::max(m.radius / 2.0, 2.0 * m.headLength), length * 0.3)};
}

DetourWay DetourCorners(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset, const TDiagramMetrics& m) {
    const QPointF tail(x1, y1), head(x2, y2);
    const auto [length, u, n, q] = DetourFrameOf(x1, y1, x2, y2, m);
    const QPointF p1 = tail + u * q + n * offset, p2 = head - u * q + n * offset;
    auto onCircle = [&m, along = u](QPointF centre, QPointF towards) {
        const QPointF d = towards - centre;
        const double l = std::hypot(d.x(), d.y());
        const QPointF e = l > 0 ? d / l : along;
        return QPoint(Round(centre.x() + m.radius * e.x()), Round(centre.y() + m.radius * e.y()));
    };
    return {onCircle(tail, p1), QPoint(Round(p1.x()), Round(p1.y())), QPoint(Round(p2.x()), Round(p2.y())),
            onCircle(head, p2), u, p1};
}

}  // namespace

TArrowShape NetworkDetourShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset,
                               const TDiagramMetrics& m) {
    if (offset == 0) return NetworkArrowShape(x1, y1, x2, y2, m);
    const DetourWay w = DetourCorners(x1, y1, x2, y2, offset, m);
    const QPointF u = w.u, p1 = w.c1;
    TArrowShape a;
    a.from = w.from;
    a.to = w.to;
    a.bends = {w.p1, w.p2};
    a.angle = std::atan2(u.y(), u.x());
    a.orientation = Round(3600 - a.angle * kDegreesPerRadian * 10);
    a.labelFrom = a.bends[0];
    a.labelTo = a.bends[1];
    // The label starts a little past the corner, clear of the legs coming in beside it.
    a.labelStart = std::max(1.0, m.radius / 10.0);
    a.label = QPoint(Round(p1.x() + a.labelStart * u.x()), Round(p1.y() + a.labelStart * u.y()) - m.labelLift);
    const QPoint last = a.bends[1];
    a.head = ComputeArrowHead(a.to, std::atan2(double(a.to.y() - last.y()), double(a.to.x() - last.x())), m.headLength);
    return a;
}

namespace {

// Where a line from a circle's centre towards a point leaves the circle.
QPoint OnCircle(QPoint centre, QPoint towards, int32_t radius) {
    const double dx = towards.x() - centre.x(), dy = towards.y() - centre.y();
    const double l = DotsLength(dx, dy);
    return l > 0 ? QPoint(Round(centre.x() + radius * dx / l), Round(centre.y() + radius * dy / l)) : centre;
}

// An arrow from circle to circle through the given corners; its label on
// the longest leg between two corners.
TArrowShape RouteThrough(QPoint tail, QPoint head, const QVector<QPoint>& bends, const TDiagramMetrics& m) {
    TArrowShape a;
    a.from = OnCircle(tail, bends.front(), m.radius);
    a.to = OnCircle(head, bends.back(), m.radius);
    a.bends = bends;
    qsizetype longest = 0;
    double most = -1;
    for (qsizetype i = 0; i + 1 < bends.size(); ++i) {
        const double l = DotsLength(double(bends[i + 1].x() - bends[i].x()), double(bends[i + 1].y() - bends[i].y()));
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

}  // namespace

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
    for (int32_t q = out1; q <= span / 2 && turns.size() < 3; q += step) turns.push_back(q);
    for (int32_t c : channels)
        for (int32_t q1 : turns)
            for (int32_t q2 : turns)
                out.push_back({QPoint(tail.x() + q1, tail.y()), QPoint(tail.x() + q1, c), QPoint(head.x() - q2, c),
                               QPoint(head.x() - q2, head.y())});
    // Across many rows: beside the tail to the line between rows, along it to
    // a free way up or down, along the line beside the head, and in.
    const int32_t first = tail.x() + out1, last = head.x() - out1;
    for (int32_t v = std::min(first, last) - 2 * step, k = 0; k < 12; v += step, ++k) {
        const int32_t a = tail.x() + (tail.x() + out1 <= v ? out1 : -out1), b = head.x() + (head.x() - out1 >= v ? -out1 : out1);
        out.push_back({QPoint(a, nearTail), QPoint(v, nearTail), QPoint(v, nearHead), QPoint(b, nearHead)});
    }
    return out;
}

TArrowShape NetworkCombShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset, const TDiagramMetrics& m) {
    if (offset == 0) return NetworkArrowShape(x1, y1, x2, y2, m);
    const QPointF tail(x1, y1), head(x2, y2);
    const auto [length, u, n, q] = DetourFrameOf(x1, y1, x2, y2, m);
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
    s.head = ComputeArrowHead(s.to, s.angle, m.headLength);
    return s;
}

QVector<QPoint> TArrowShape::path() const {
    QVector<QPoint> p;
    p.reserve(bends.size() + 2);
    p << from;
    p += bends;
    p << to;
    return p;
}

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

// ---- Keeping the words apart -------------------------------------------------------------

namespace {

// Shapes that only touch (within half a dot) are apart.
constexpr double kTouch = 0.5;
// How far a label keeps from the nodes and the other labels: a twentieth of
// a node's radius.
constexpr double kClearancePerRadius = 1.0 / 20;
// A word across a page cut is worse than any number of words over each other.
constexpr int kCutConflict = 1000;
// A label struck through by its own arrow reads worse than one crossing a
// few others: where no place is free, it is avoided first.
constexpr int kOwnArrowConflict = 5;
// The most places a label tries along a long arrow at one size and lift.
constexpr double kPlacesAlong = 24;
// The places a diagram's labels may try in all, per label (PlaceArrowLabel's budget).
constexpr int64_t kPlacesPerLabel = 200;
// Of a layout that may be given up for a closer one, the labels tried
// first on their own, where the most lines cross: one in this many.
constexpr size_t kProbedLabelsOneIn = 20;
// Where the baseline of a text lies in its measured height (the font's
// ascent over ascent and descent).
constexpr double kBaseline = 0.8;

// The whole numbers at or below and at or above v (well inside the int range).
int FloorOf(double v) {
    const int i = int(v);
    return double(i) > v ? i - 1 : i;
}
int CeilOf(double v) {
    const int i = int(v);
    return double(i) < v ? i + 1 : i;
}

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

// The upright rectangle of whole dots around the corners.
QRect OuterRectOf(const std::array<QPointF, 4>& p) {
    const Extent e = ExtentOf(p);
    return OuterRect(e.x1, e.y1, e.x2, e.y2);
}

// How far two spans along one axis reach into each other: how far one
// would have to move to leave the other (negative: the gap between them).
// A span inside the other, even a single point as a line gives across
// itself, reaches in by the way out to the nearer end.
double Depth(double lo1, double hi1, double lo2, double hi2) { return std::min(hi1 - lo2, hi2 - lo1); }

// Two convex outlines come closer than `gap` when no edge of either
// separates them by that much.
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

// The cosine and sine of a text's turn (tenths of a degree); upright, exactly
// 1 and 0. (The places tried for one label share its turn: the last is kept.)
std::pair<double, double> CosSinOfTurn(int orientation) {
    if (orientation % 3600 == 0) return {1.0, 0.0};
    thread_local int last = 0;
    thread_local std::pair<double, double> known{1.0, 0.0};
    if (orientation != last) {
        const double a = orientation / 10.0 * M_PI / 180.0;
        known = {std::cos(a), std::sin(a)};
        last = orientation;
    }
    return known;
}

// A turned rectangle (a text box: its corner, unit vectors along and down
// its text, its width and height) and a line from a to b come closer than
// `gap`? The three axes that can part them: the rectangle's two and the
// line's normal.
struct TurnedRect {
    QPointF corner, along, down;
    double w = 0, h = 0;
    QPointF at(double x, double y) const { return corner + along * x + down * y; }
};

TurnedRect RectOf(const TTextBox& box) {
    const auto [c, s] = CosSinOfTurn(box.orientation);
    return {QPointF(box.corner), QPointF(c, -s), QPointF(s, c), double(box.size.width()), double(box.size.height())};
}

bool LineMeetsRect(const TurnedRect& r, QPointF a, QPointF b, QPointF normal, double gap) {
    const double limit = kTouch - gap;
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

// The upright rectangle around the corners.
QRectF BoxAround(std::span<const QPointF> p) {
    const Extent e = ExtentOf(p);
    return QRectF(QPointF(e.x1, e.y1), QPointF(e.x2, e.y2));
}

// A box's outline (its corners in turn) and a circle come closer than `gap`?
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

}  // namespace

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

// The same measure, each text measured once at each size.
TDiagramMeasure RememberingMeasure(TDiagramMeasure measure) {
    auto known = std::make_shared<QHash<QPair<QString, int>, QSize>>();
    return [measure = std::move(measure), known](const QString& text, int points) {
        const QPair<QString, int> key(text, points);
        auto it = known->constFind(key);
        if (it != known->constEnd()) return it.value();
        const QSize size = measure(text, points);
        known->insert(key, size);
        return size;
    };
}

}  // namespace

TTextBox LabelInk(const TTextBox& box) {
    TTextBox ink = box;
    ink.size.setHeight(int(std::ceil(box.size.height() * kBaseline)));
    return ink;
}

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

size_t TDiagramSpace::slotOf(int64_t key) const {
    const size_t mask = cellKeys_.size() - 1;
    size_t i = size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (cellKeys_[i] != key && cellKeys_[i] != kNoCell) i = (i + 1) & mask;
    return i;
}

const TDiagramSpace::Cell* TDiagramSpace::findCell(int64_t key) const {
    if (cellKeys_.empty()) return nullptr;
    const size_t i = slotOf(key);
    return cellKeys_[i] == key ? &cells_[i] : nullptr;
}

void TDiagramSpace::file(int64_t key, int index) {
    if (2 * (cellsUsed_ + 1) > cellKeys_.size()) {
        std::vector<int64_t> keys = std::move(cellKeys_);
        std::vector<Cell> cells = std::move(cells_);
        cellKeys_.assign(std::max<size_t>(64, 2 * keys.size()), kNoCell);
        cells_.assign(cellKeys_.size(), Cell{});
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kNoCell) {
                const size_t j = slotOf(keys[i]);
                cellKeys_[j] = keys[i];
                cells_[j] = cells[i];
            }
    }
    const size_t slot = slotOf(key);
    if (cellKeys_[slot] == kNoCell) {
        cellKeys_[slot] = key;
        ++cellsUsed_;
    }
    Cell& c = cells_[slot];
    entries_.push_back({index, c.last});
    c.last = int(entries_.size()) - 1;
    ++c.count;
}

template <class Visit>
bool TDiagramSpace::forCellsAlong(QPoint a, QPoint b, int reach, const Visit& visit) const {
    // Column by column of cells: the stretch of rows the line passes in each,
    // widened by `reach` — every cell it passes, however long and slanting,
    // each once, from its left end on; true as soon as `visit` says so.
    if (a.x() > b.x()) std::swap(a, b);
    auto cellOf = [this](double v) { return int32_t(FloorOf(v / cell_)); };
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

void TDiagramSpace::reserve(size_t shapes) {
    shapes_.reserve(shapes);
    entries_.reserve(3 * shapes);
    // (about as many cells as shapes, the table at most half full)
    if (cellsUsed_ == 0) {
        size_t size = 64;
        while (size < 2 * shapes) size *= 2;
        cellKeys_.assign(size, kNoCell);
        cells_.assign(size, Cell{});
    }
}

void TDiagramSpace::addCircle(QPoint centre, int radius) {
    Shape s;
    s.circle = true;
    s.centre = centre;
    s.radius = radius;
    s.box = QRectF(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    const int index = int(shapes_.size());
    shapes_.push_back(s);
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
    Shape s;
    s.points = box.corners();
    s.count = 4;
    s.box = BoxAround(s.points);
    const int index = int(shapes_.size());
    shapes_.push_back(s);
    forCellsIn(box.bounds(), [&](int64_t key) {
        file(key, index);
        return false;
    });
}

void TDiagramSpace::addSegment(QPoint a, QPoint b, int owner) {
    Shape s;
    s.points[0] = QPointF(a);
    s.points[1] = QPointF(b);
    s.count = 2;
    s.box = QRectF(s.points[0], s.points[1]).normalized();
    const double length = DotsLength(double(b.x() - a.x()), double(b.y() - a.y()));
    if (length > 0) s.normal = QPointF(-(b.y() - a.y()) / length, (b.x() - a.x()) / length);
    s.owner = owner;
    const int index = int(shapes_.size());
    shapes_.push_back(s);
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

int TDiagramSpace::conflicts(const TTextBox& box, int owner, int enough, double clearance, bool lines) const {
    return query(box, owner, enough, clearance, lines, nullptr, -1);
}

// (`only`: that one shape alone, no cut)
int TDiagramSpace::query(const TTextBox& box, int owner, int enough, double clearance, bool lines, int* first,
                         int only) const {
    const double gap = clearance < 0 ? clearance_ : clearance;
    const std::array<QPointF, 4> outline = box.corners();
    const QRect b = OuterRectOf(outline);
    int n = 0;
    if (first) *first = -1;
    // A text from the cut on lies on the next page: only one reaching over
    // it, or nearer to it than the clearance (what a printer draws of a
    // letter may reach a little past its measured box), is cut.
    const int reach = int(std::ceil(gap));
    auto across = [&](const std::vector<int32_t>& cuts, int lo, int hi) {
        for (auto it = std::upper_bound(cuts.begin(), cuts.end(), lo - reach); it != cuts.end() && *it <= hi + reach + 1; ++it) {
            // the part on the side away from its middle, shown in the page's strip of its neighbour
            const int before = *it - lo, after = hi + 1 - *it;
            if (std::min(before, after) + reach > overhang_ || before == after) return true;
        }
        return false;
    };
    if (only < 0) {
        if (across(cutsX_, b.left(), b.right())) n += kCutConflict;
        if (across(cutsY_, b.top(), b.bottom())) n += kCutConflict;
        if (n >= enough) return n;
    }
    const TurnedRect ink = RectOf(LabelInk(box));
    const QRectF near = QRectF(b).adjusted(-gap - 1, -gap - 1, gap + 1, gap + 1);
    // A long leg passing the box's cells far off the box is told apart by
    // its distance from the box's middle alone.
    const QPointF middle = (outline[0] + outline[2]) / 2;
    const double w = box.size.width(), h = box.size.height();
    const double within = std::sqrt(w * w + h * h) / 2 + gap + 1;
    auto meets = [&](const Shape& s) {
        // (a line's box may have no width or height: compared by its edges)
        if (s.box.left() > near.right() || s.box.right() < near.left() || s.box.top() > near.bottom() ||
            s.box.bottom() < near.top())
            return false;
        if (s.circle) return OutlineMeetsCircle(outline, s.centre, s.radius, gap);
        if (s.count == 2) {
            if (!lines || (owner >= 0 && s.owner == owner)) return false;
            if (!s.normal.isNull() && std::abs(QPointF::dotProduct(middle - s.points[0], s.normal)) > within) return false;
            return LineMeetsRect(ink, s.points[0], s.points[1], s.normal, gap);
        }
        return OutlinesMeet(outline, std::span<const QPointF>(s.points.data(), size_t(s.count)), gap);
    };
    if (only >= 0) return only < int(shapes_.size()) && meets(shapes_[size_t(only)]) ? 1 : 0;
    seen_.resize(shapes_.size(), 0);
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        stamp_ = 1;
    }
    const QRect around = b.adjusted(-reach, -reach, reach, reach);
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

namespace {

// The same arrow with its label along another of its legs, read from left to right.
TArrowShape AlongLeg(const TArrowShape& arrow, QPoint a, QPoint b, const TDiagramMetrics& m) {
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

}  // namespace

TArrowLabel PlaceArrowLabel(const TArrowShape& arrow, const QString& label, const TDiagramMetrics& m,
                            const TDiagramMeasure& measure, const TDiagramSpace& space, int owner,
                            int64_t* budget) {
    auto spent = [budget] { return budget && *budget <= 0; };
    const QVector<QPoint> path = arrow.path();
    // A label stands beside its own arrow: its letters touch none of its legs.
    std::vector<QPointF> normals;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        const QPointF d = QPointF(path[i + 1] - path[i]);
        const double l = DotsLength(d.x(), d.y());
        normals.push_back(l > 0 ? QPointF(-d.y() / l, d.x() / l) : QPointF());
    }
    // (and of its arrowhead, which is wider than the line)
    const QVector<QPoint>& head = arrow.head;
    for (qsizetype i = 0; i < head.size(); ++i) {
        const QPointF d = QPointF(head[(i + 1) % head.size()] - head[i]);
        const double l = DotsLength(d.x(), d.y());
        normals.push_back(l > 0 ? QPointF(-d.y() / l, d.x() / l) : QPointF());
    }
    auto touchesOwn = [&](const TTextBox& box, double gap) {
        const TurnedRect ink = RectOf(LabelInk(box));
        for (qsizetype i = 0; i + 1 < path.size(); ++i)
            if (LineMeetsRect(ink, QPointF(path[i]), QPointF(path[i + 1]), normals[size_t(i)], gap)) return true;
        for (qsizetype i = 0; i < head.size(); ++i)
            if (LineMeetsRect(ink, QPointF(head[i]), QPointF(head[(i + 1) % head.size()]),
                              normals[size_t(path.size() - 1 + i)], gap))
                return true;
        return false;
    };
    auto onOwnArrow = [&](const TTextBox& box) { return touchesOwn(box, m.labelGap); };
    TArrowLabel best;
    int fewest = std::numeric_limits<int>::max();
    int under = -1;
    const int smallest = std::min(kSmallestDiagramFont, m.fontSize);
    std::map<int, QSize> sizes;
    auto sized = [&](int pt) {
        auto it = sizes.find(pt);
        if (it == sizes.end()) it = sizes.emplace(pt, measure(label, pt)).first;
        return it->second;
    };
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
            const QPolygonF ink = LabelInk(TTextBox{leg.label, size, leg.orientation}).outline();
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
            std::vector<double> places{0};
            for (double along = step; along < room; along += step) places.push_back(along);
            if (room > 0) places.push_back(room);
            for (double along = -step; along > -leg.labelStart; along -= step) places.push_back(along);
            if (leg.labelStart > 0) places.push_back(-leg.labelStart);
            for (double along : places) {
                if (budget) --*budget;
                const QPoint at = leg.label + QPoint(Round(along * c + lift * up.x()), Round(along * s + lift * up.y()));
                const TTextBox box{at, size, leg.orientation, pt};
                // (where only a free place will do, what lay under the last
                // place tried is looked at first: it mostly lies under this one too)
                if (fewest == 1 && under >= 0 && space.liesOver(box, under, owner)) continue;
                const int own = onOwnArrow(box) ? kOwnArrowConflict : 0;
                if (own >= fewest) continue;
                const int n = own + space.conflictsNoting(box, owner, fewest - own, &under);
                if (n < fewest) {
                    fewest = n;
                    best = {box, pt, n};
                    if (n == 0) return true;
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
    // for the one that lies over fewest (from the budget as it was).
    const int64_t before = budget ? *budget : 0;
    fewest = 1;
    if (search()) return best;
    if (budget) *budget = before;
    fewest = std::numeric_limits<int>::max();
    best = TArrowLabel{};
    if (search()) return best;
    return settled();
}

// ---- The laid-out diagram ----------------------------------------------------------------

QVector<QLine> DrawnLines(const TDiagramArrow& arrow) {
    if (!arrow.lines.isEmpty()) return arrow.lines;
    QVector<QLine> whole;
    const QVector<QPoint> path = arrow.shape.path();
    for (qsizetype k = 0; k + 1 < path.size(); ++k) whole << QLine(path[k], path[k + 1]);
    return whole;
}

namespace {

// The stretch (as parts of its length, from a) of the line from a to b that
// comes within `gap` of the turned rectangle; empty (first > second) where none.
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

}  // namespace

bool BreakLinesUnderLabel(std::vector<TDiagramArrow>& arrows, size_t label, const TDiagramMetrics& m) {
    if (label >= arrows.size()) return false;
    const TurnedRect ink = RectOf(LabelInk(arrows[label].placed.box));
    const double gap = std::max(m.radius * kClearancePerRadius + 1, m.labelGap + 1.0);
    // a piece left of a line at either end: a corner or an arrowhead stays whole
    const double keep = 2 * gap, keepAtHead = m.headLength + 2 * gap;
    // (a line whose box stays off the label's box by more than the gap is passed by at once)
    const QRectF around =
        BoxAround(LabelInk(arrows[label].placed.box).corners()).adjusted(-gap - 1, -gap - 1, gap + 1, gap + 1);
    auto far = [&](QPoint a, QPoint b) {
        return std::max(a.x(), b.x()) < around.left() || std::min(a.x(), b.x()) > around.right() ||
               std::max(a.y(), b.y()) < around.top() || std::min(a.y(), b.y()) > around.bottom();
    };
    auto near = [&](QPoint a, QPoint b, double within) {
        if (far(a, b)) return false;
        const auto [t0, t1] = StretchNear(ink, QPointF(a), QPointF(b), within);
        return t0 <= t1;
    };
    std::vector<std::pair<size_t, QVector<QLine>>> broken;
    for (size_t j = 0; j < arrows.size(); ++j) {
        const TDiagramArrow& a = arrows[j];
        // (its own arrow runs beside it, as near as the gap a label keeps off it)
        const double within = j == label ? -kTouch : gap;
        const QVector<QPoint>& head = a.shape.head;
        for (qsizetype k = 0; k < head.size(); ++k)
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
    }
    for (auto& [j, lines] : broken) arrows[j].lines = std::move(lines);
    return !broken.empty();
}

namespace {

// The smallest font a node's text is drawn at: a five-digit time fits a
// 6-pt diagram's circle at it.
constexpr int kSmallestNodeFont = 4;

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

}  // namespace

namespace {

// The way down (or up) the rows where every other way is blocked: out of
// the tail straight to the line between its row and the next, along it to
// a gap in that next row, through the gap to the following line, and so
// on row by row to the line beside the head's row, along it and straight
// into the head. Each gap is the free one nearest to an even share of the
// way across. Same-row events go by the line below, else above. Gives
// false where a row has no gap near enough.
bool StairRoute(QPoint tail, QPoint head, const TDiagramMetrics& m, int32_t rowOrigin, const TDiagramSpace& space,
                TArrowShape& out) {
    const int32_t pitch = std::max(m.rowPitch, 1);
    auto rowOf = [&](int32_t y) { return int32_t(std::lround(double(y - rowOrigin) / pitch)); };
    const int32_t jt = rowOf(tail.y()), jh = rowOf(head.y());
    const int32_t step = std::max(m.radius / 2, 1);
    auto free = [&](QPoint a, QPoint b) { return a == b || !space.segmentMeetsCircle(a, b, tail, head); };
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
            const int32_t ideal = at.x() + (head.x() - at.x()) / (left + 1);
            const int32_t next = y + dir * pitch;
            ok = false;
            for (int32_t i = 0; i < 80 && !ok; ++i) {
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

// The diagram; without `labels` its nodes and arrows alone (what the pages
// of a large diagram are cut by).
TNetworkDrawing LayOut(const std::vector<TVorb>& kegiatan, const std::vector<std::vector<int32_t>>& heads,
                       const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, const TDiagramMeasure& measure,
                       const std::vector<int32_t>& cutsX, const std::vector<int32_t>& cutsY,
                       const std::vector<TDiagramArrow>* before = nullptr, int32_t overhang = 0,
                       std::vector<size_t>* crowdedFirst = nullptr, bool stopWhenCrowded = false) {
    TNetworkDrawing d;
    d.m = m;
    const int32_t r = m.radius, o = m.textOffset;
    // Cells of half the pitch between nodes: a label's query meets few
    // shapes beside its own, and a line files in as many cells however far
    // apart the events stand.
    TDiagramSpace space(std::max({m.radius, 16, std::min(m.rowPitch, m.colPitch) / 2}), m.radius * kClearancePerRadius);
    // (a circle and three texts a node; an arrow's legs, arrowhead and label)
    space.reserve(4 * sortedEvents.size() + 8 * kegiatan.size());
    space.setCuts(cutsX, cutsY, overhang);
    // (the measure remembers the texts' sizes: the node texts repeat, weeks)
    // A node's text where it has always stood when it fits its part of the
    // circle there; else set against the dividing lines, at the largest
    // size that fits.
    const int gap = std::max(1, Round(r / 36.0));
    auto text = [&](const QString& s, QPoint centre, QPoint first, NodePart part) {
        const int smallest = std::min(kSmallestNodeFont, m.fontSize);
        TTextBox box;
        for (int pt = m.fontSize; pt >= smallest; --pt) {
            const QSize size = measure(s, pt);
            if (pt == m.fontSize) {
                box = TTextBox{first, size, 0, pt};
                if (InsidePart(box.bounds(), centre, r, part, 0)) return box;
            }
            QPoint corner;
            switch (part) {
            case NodePart::Upper:
                corner = QPoint(centre.x() - size.width() / 2, centre.y() - gap - size.height());
                break;
            case NodePart::LowerLeft:
                corner = QPoint(centre.x() - gap - size.width(), centre.y() + gap);
                break;
            case NodePart::LowerRight:
                corner = QPoint(centre.x() + gap, centre.y() + gap);
                break;
            }
            box = TTextBox{corner, size, 0, pt};
            if (InsidePart(box.bounds(), centre, r, part, gap)) return box;
        }
        return box;  // the smallest, as near its place as it goes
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
        n.numberBox = text(n.number, n.centre, QPoint(x - o, y - 2 * o), NodePart::Upper);
        n.earliestBox = text(n.earliest, n.centre, QPoint(x - 2 * o, y), NodePart::LowerLeft);
        n.latestBox = text(n.latest, n.centre, QPoint(x + o, y), NodePart::LowerRight);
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
    auto find = [&](int32_t nomor) -> int32_t {
        if (nomor < 0 || size_t(nomor) >= placed.size()) return -1;
        return placed[size_t(nomor)];
    };

    // A row of nodes (the diagram may have been moved): the third event stands on one.
    const int32_t rowOrigin = sortedEvents.size() > 2 ? sortedEvents[2].Mulai : m.rowPitch;
    // The arrows first, each on a line through no other node's circle and
    // apart from the arrows between the same two events; then the labels,
    // clear of every arrow.
    const int32_t labelHigh = measure(QStringLiteral("K0 = 0"), m.fontSize).height();
    const int32_t spacing = std::max(m.labelLift, labelHigh) + labelHigh / 2 + 2 * (gap + 1);
    // Per pair of events: the next offset to try, whether its first arrow
    // ran straight, and how far its comb reaches to either side.
    struct Pair {
        int32_t next = 0;
        bool straight = false, stubs = false;
        int32_t reach[2] = {0, 0};
        // how much of them is drawn red: the legs along the line, and the teeth to either side
        bool redStubs = false;
        int32_t redReach[2] = {0, 0};
    };
    std::unordered_map<int64_t, Pair> pairs;
    // Into the end event (the last, at the right edge) come the arrows of
    // every activity nothing follows: where more of them come in than
    // leave any one event, those from far off run along the line between
    // rows beside it, one line they share (each draws what is not drawn
    // yet), instead of a fan of long lines across the whole diagram.
    const auto lastPos = int32_t(sortedEvents.size()) - 1;
    const bool collect = lastPos >= 2 && [&] {
        std::unordered_map<int32_t, int32_t> leaving;
        int32_t into = 0, most = 0;
        for (size_t a = 1; a + 1 < kegiatan.size() && a < heads.size(); ++a) {
            into += int32_t(std::count_if(heads[a].begin(), heads[a].end(), [&](int32_t h) { return find(h) == lastPos; }));
            most = std::max(most, leaving[kegiatan[a].Hari] += int32_t(heads[a].size()));
        }
        return into > most;
    }();
    std::map<int32_t, int32_t> collectedFrom;  // per line into the end event: the x it is drawn from
    std::vector<std::optional<TArrowShape>> labelLegs;  // where a label stands other than along its whole arrow
    for (size_t a = 1; a + 1 < kegiatan.size(); ++a) {
        const TVorb& k = kegiatan[a];
        const int32_t tailPos = find(k.Hari);
        if (tailPos < 0 || a >= heads.size()) continue;
        const TVorb& tail = sortedEvents[size_t(tailPos)];
        QString label;  // (one for all its arrows)
        for (int32_t h : heads[a]) {
            const int32_t headPos = find(h);
            if (headPos < 0) continue;
            const TVorb& head = sortedEvents[size_t(headPos)];
            const QPoint t(tail.Durasi, tail.Mulai), hd(head.Durasi, head.Mulai);
            Pair& pair = pairs[int64_t(tailPos) << 32 | uint32_t(headPos)];
            int32_t& next = pair.next;
            // Offsets 0, +1, -1, +2, -2, ... spacings; a pair's arrows take them in turn.
            auto offsetOf = [spacing](int32_t i) { return (i + 1) / 2 * (i % 2 == 1 ? 1 : -1) * spacing; };
            TDiagramArrow arrow;
            arrow.tail = t;
            arrow.head = hd;
            bool found = false;
            // The legs a new arrow adds to the drawing (a comb's shared legs once).
            std::vector<std::pair<QPoint, QPoint>> added;
            struct Comb {
                bool is = false;
                int side = 0;
                int32_t offset = 0, reachBefore = 0;
                QPointF across;  // one dot across the line, to its side
                bool stubs = false;  // it adds the legs out of and into the circles
            } comb;
            auto clearOf = [&](const std::vector<std::pair<QPoint, QPoint>>& legs) {
                for (const auto& [p, q] : legs)
                    if (space.segmentMeetsCircle(p, q, t, hd)) return false;
                return true;
            };
            auto legsOf = [](const TArrowShape& shape) {
                std::vector<std::pair<QPoint, QPoint>> legs;
                const QVector<QPoint> path = shape.path();
                for (qsizetype j = 0; j + 1 < path.size(); ++j) legs.emplace_back(path[j], path[j + 1]);
                return legs;
            };
            const bool critical = IsCriticalArrow(tail, head, k.Durasi);
            if (collect && headPos == lastPos && !critical && hd.x() - t.x() > 2 * m.colPitch && m.rowPitch >= 2) {
                // The line between rows the end event stands on (an even
                // number of rows), else the one beside it on the tail's side.
                const int32_t half = m.rowPitch / 2;
                const int32_t off = ((hd.y() - rowOrigin) % m.rowPitch + m.rowPitch) % m.rowPitch;
                const bool onLine = std::abs(off - half) <= 1;
                const int32_t c = onLine ? hd.y() : hd.y() + (t.y() <= hd.y() ? -half : half);
                const int32_t out1 = r + 2 * m.headLength, step = std::max(m.colPitch / 4, 1);
                const int32_t end = onLine ? hd.x() - r : hd.x() - out1;
                const auto drawn = collectedFrom.find(c);
                for (int32_t q = out1, tries = 0; t.y() != c && tries < 3 && !found; q += step, ++tries) {
                    const int32_t join = t.x() + q;
                    if (join >= end) break;
                    QVector<QPoint> bends{QPoint(join, t.y()), QPoint(join, c)};
                    if (!onLine) bends << QPoint(end, c);
                    TArrowShape shape = RouteThrough(t, hd, bends, m);
                    std::vector<std::pair<QPoint, QPoint>> legs{{shape.from, bends[0]}, {bends[0], bends[1]}};
                    const int32_t upTo = drawn == collectedFrom.end() ? end : std::min(drawn->second, end);
                    if (join < upTo) legs.emplace_back(QPoint(join, c), QPoint(upTo, c));
                    if (drawn == collectedFrom.end() && !onLine) legs.emplace_back(QPoint(end, c), shape.to);
                    if (!clearOf(legs)) continue;
                    collectedFrom[c] = drawn == collectedFrom.end() ? join : std::min(drawn->second, join);
                    // Its label along its own legs, by where it joins: out to the
                    // line, then the stretch of it this arrow adds.
                    TArrowShape own = shape;
                    own.bends = {bends[0]};
                    own.to = bends[1];
                    if (join < upTo) {
                        own.bends << bends[1];
                        own.to = QPoint(upTo, c);
                    }
                    labelLegs.resize(d.arrows.size() + 1);
                    labelLegs.back() = AlongLeg(own, bends[0], bends[1], m);
                    arrow.shape = std::move(shape);
                    arrow.shared = true;
                    added = std::move(legs);
                    found = true;
                }
            }
            if (!found && next > 0) {
                // A further arrow between the same two events: a comb beside
                // the first, whose legs out of and into the circles it shares.
                for (int32_t i = std::max(next, 1), tries = 0; tries < 24; ++i, ++tries) {
                    const int32_t offset = offsetOf(i);
                    const int side = offset > 0 ? 0 : 1;
                    TArrowShape shape = NetworkCombShape(t.x(), t.y(), hd.x(), hd.y(), offset, m);
                    const QVector<QPoint>& b = shape.bends;  // A, B, C, D
                    const QPointF n = QPointF(b[1] - b[0]) / std::max(1.0, double(std::abs(offset)));
                    const QPoint out(Round(n.x() * pair.reach[side]), Round(n.y() * pair.reach[side]));
                    std::vector<std::pair<QPoint, QPoint>> legs{{b[1], b[2]}};
                    if (pair.reach[side] < std::abs(offset)) {
                        legs.emplace_back(b[0] + out, b[1]);
                        legs.emplace_back(b[3] + out, b[2]);
                    }
                    if (!pair.straight && !pair.stubs) {
                        legs.emplace_back(shape.from, b[0]);
                        legs.emplace_back(b[3], shape.to);
                    }
                    if (!clearOf(legs)) continue;
                    comb = {true, side, std::abs(offset), pair.reach[side], n, !pair.straight && !pair.stubs};
                    arrow.shape = std::move(shape);
                    added = std::move(legs);
                    pair.reach[side] = std::max(pair.reach[side], std::abs(offset));
                    pair.stubs = true;
                    next = i + 1;
                    found = true;
                    break;
                }
            }
            // A circle met beside the straight line, between where a
            // detour's corners stand, blocks the middle leg of every detour
            // that passes it nearer than its reach: those are passed over
            // untried (by a dot more than a corner's rounding moves a leg).
            const DetourFrame frame = DetourFrameOf(t.x(), t.y(), hd.x(), hd.y(), m);
            std::vector<std::pair<double, double>> blocking;  // across the line, and reach
            auto clearNoting = [&](QPoint p, QPoint q) {
                const std::optional<TDiagramSpace::CircleMet> c = space.circleMet(p, q, t, hd);
                if (!c) return true;
                const QPointF v = QPointF(c->centre - t);
                const double along = QPointF::dotProduct(v, frame.u);
                if (along >= frame.q && along <= frame.length - frame.q)
                    blocking.emplace_back(QPointF::dotProduct(v, frame.n), c->reach);
                return false;
            };
            for (int32_t i = next, tries = 0; !found && tries < 24; ++i, ++tries) {
                // (its legs tried before the whole shape is made, the long middle one first)
                std::vector<std::pair<QPoint, QPoint>> legs;
                const int32_t offset = offsetOf(i);
                if (offset != 0) {
                    if (std::any_of(blocking.begin(), blocking.end(),
                                    [&](const auto& b) { return std::abs(b.first - offset) < b.second - 1; }))
                        continue;
                    const DetourWay w = DetourCorners(t.x(), t.y(), hd.x(), hd.y(), offset, m);
                    if (!clearNoting(w.p1, w.p2) || !clearNoting(w.from, w.p1) || !clearNoting(w.p2, w.to)) continue;
                    legs = {{w.from, w.p1}, {w.p1, w.p2}, {w.p2, w.to}};
                } else {
                    const StraightWay w = StraightEnds(t.x(), t.y(), hd.x(), hd.y(), m);
                    if (!clearNoting(w.from, w.to)) continue;
                    legs = {{w.from, w.to}};
                }
                if (i == 0) pair.straight = true;
                arrow.shape = NetworkDetourShape(t.x(), t.y(), hd.x(), hd.y(), offset, m);
                added = std::move(legs);
                next = i + 1;
                found = true;
            }
            if (!found) {
                // Across rows of nodes no line beside the straight one is
                // free: along the rows instead, between them.
                // (the ways share legs: one found blocked is not looked at again)
                std::vector<std::pair<QPoint, QPoint>> blocked;
                auto clear = [&](QPoint p, QPoint q) {
                    const std::pair<QPoint, QPoint> leg(p, q);
                    if (std::find(blocked.begin(), blocked.end(), leg) != blocked.end()) return false;
                    if (!space.segmentMeetsCircle(p, q, t, hd)) return true;
                    blocked.push_back(leg);
                    return false;
                };
                for (const std::array<QPoint, 4>& corners : NetworkChannelCorners(t, hd, m, rowOrigin)) {
                    std::vector<std::pair<QPoint, QPoint>> legs{{OnCircle(t, corners.front(), r), corners.front()}};
                    for (size_t j = 0; j + 1 < corners.size(); ++j) legs.emplace_back(corners[j], corners[j + 1]);
                    legs.emplace_back(corners.back(), OnCircle(hd, corners.back(), r));
                    if (std::all_of(legs.begin(), legs.end(), [&](const auto& l) { return clear(l.first, l.second); })) {
                        arrow.shape = RouteThrough(t, hd, QVector<QPoint>(corners.begin(), corners.end()), m);
                        added = std::move(legs);
                        found = true;
                        break;
                    }
                }
            }
            if (!found && StairRoute(t, hd, m, rowOrigin, space, arrow.shape)) {
                added = legsOf(arrow.shape);
                found = true;
            }
            if (!found) {
                arrow.shape = NetworkDetourShape(t.x(), t.y(), hd.x(), hd.y(), offsetOf(next), m);
                added = legsOf(arrow.shape);
                ++next;
            }
            arrow.critical = critical;
            if (label.isNull()) label = NetworkArrowLabel(k);
            arrow.label = label;
            for (const auto& [p, q] : added) space.addSegment(p, q, int(d.arrows.size()));
            const QVector<QPoint>& tip = arrow.shape.head;
            for (qsizetype j = 0; j < tip.size(); ++j) space.addSegment(tip[j], tip[(j + 1) % tip.size()], int(d.arrows.size()));
            // Drawn: the legs it adds; a critical comb also the shared legs
            // it runs along that are not red yet.
            arrow.lines.reserve(qsizetype(added.size()) + 4);
            for (const auto& [p, q] : added) arrow.lines << QLine(p, q);
            if (!comb.is && arrow.critical && pair.straight && next == 1) pair.redStubs = true;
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
            const QVector<QPoint> path = arrow.shape.path();
            for (qsizetype j = 0; j + 1 < path.size(); ++j) d.bounds |= QRect(path[j], path[j + 1]).normalized();
            for (const QPoint& p : arrow.shape.head) d.bounds |= QRect(p, QSize(1, 1));
            d.arrows.push_back(std::move(arrow));
        }
    }
    // A label with no free place left that lies over lines alone (no
    // circle, text or other label): the lines pass under it, broken.
    auto breakUnder = [&](size_t i) {
        const bool broken = space.conflicts(d.arrows[i].placed.box, int(i), 1, 0, false) == 0 && BreakLinesUnderLabel(d.arrows, i, m);
        if (broken) ++d.brokenUnder;
        return broken;
    };
    // Laid out again for page cuts: the labels clear of every cut stay where
    // they were, the others find new places around them.
    std::vector<char> kept(d.arrows.size(), 0);
    if (before && before->size() == d.arrows.size()) {
        const TDiagramSpace cuts = [&] {
            TDiagramSpace c(64, m.radius * kClearancePerRadius);
            c.setCuts(cutsX, cutsY, overhang);
            return c;
        }();
        for (size_t i = 0; i < d.arrows.size(); ++i) {
            const TDiagramArrow& old = (*before)[i];
            if (old.shape.path() != d.arrows[i].shape.path() || cuts.conflicts(old.placed.box) > 0) continue;
            d.arrows[i].placed = old.placed;
            if (old.placed.conflicts > 0) {
                ++d.crowdedLabels;
                breakUnder(i);
            }
            space.addText(old.placed.box);
            d.bounds |= old.placed.box.bounds();
            kept[i] = 1;
        }
    }
    // The places the labels may try in all, a few hundred a label on the
    // average: where many find no free place, the last ones try fewer.
    int64_t budget = kPlacesPerLabel * int64_t(d.arrows.size());
    // Where a closer layout is still to be tried: the labels where most
    // lines cross first, each on its own. One that finds no free place
    // even so finds none among the others either: the layout is given up
    // before the rest is placed.
    // What a label stands along: its arrow, or the legs of its own it has.
    auto labelLeg = [&](size_t i) -> const TArrowShape& {
        return i < labelLegs.size() && labelLegs[i].has_value() ? *labelLegs[i] : d.arrows[i].shape;
    };
    auto remember = [&](size_t i) {
        if (std::find(crowdedFirst->begin(), crowdedFirst->end(), i) == crowdedFirst->end()) crowdedFirst->push_back(i);
    };
    // The labels a layout may leave with lines broken under them.
    const int allowed = BreaksAllowed(d.arrows.size());
    if (stopWhenCrowded && crowdedFirst && !d.arrows.empty()) {
        int overLines = 0;
        const QSize size = measure(QStringLiteral("K0000 = 00"), m.fontSize);
        std::vector<std::pair<int, size_t>> thick;
        thick.reserve(d.arrows.size());
        for (size_t i = 0; i < d.arrows.size(); ++i) {
            const TArrowShape& leg = labelLeg(i);
            // the stretch of its leg where it is tried first: a few of its own lengths
            const double length = DotsLength(double(leg.labelTo.x() - leg.labelFrom.x()), double(leg.labelTo.y() - leg.labelFrom.y()));
            const double reach = std::min(length, 3.0 * size.width()) / std::max(length, 1.0);
            const QPoint to = leg.labelFrom + (leg.labelTo - leg.labelFrom) * reach;
            const QRect along = QRect(leg.labelFrom, to).normalized().adjusted(-size.height(), -size.height(), size.height(), size.height());
            const double cells = std::max(1.0, double(along.width()) * along.height() / (double(m.radius) * m.radius));
            const double score = space.crowding(along) / cells * size.width() / std::max(length, double(size.width()));
            thick.emplace_back(-int(score * 1000), i);
        }
        const size_t probes = std::min(thick.size(), std::max<size_t>(8, thick.size() / kProbedLabelsOneIn));
        std::partial_sort(thick.begin(), thick.begin() + ptrdiff_t(probes), thick.end());
        for (size_t k = 0; k < probes; ++k) {
            const size_t i = thick[k].second;
            int64_t alone = kPlacesPerLabel;
            const TArrowLabel probe = PlaceArrowLabel(labelLeg(i), d.arrows[i].label, m, measure, space, int(i), &alone);
            if (probe.conflicts == 0) continue;
            // (over lines alone it may yet do, with the lines broken under it;
            // but where a quarter of the labels that may be left so are among
            // these already, the rest will leave more)
            const bool linesAlone = space.conflicts(probe.box, int(i), 1, 0, false) == 0;
            if (!linesAlone || ++overLines > allowed / 4) {
                d.crowdedLabels = 1;
                remember(i);
                return d;
            }
        }
    }
    // In the arrows' order; those that found no free place in a closer
    // layout first, so that a layout still too close for them ends early.
    std::vector<size_t> order;
    order.reserve(d.arrows.size());
    std::vector<char> taken(d.arrows.size(), 0);
    if (crowdedFirst)
        for (const size_t i : *crowdedFirst)
            if (i < d.arrows.size() && !taken[i]) {
                order.push_back(i);
                taken[i] = 1;
            }
    for (size_t i = 0; i < d.arrows.size(); ++i)
        if (!taken[i]) order.push_back(i);
    for (size_t i : order) {
        if (kept[i]) continue;
        TDiagramArrow& arrow = d.arrows[i];
        arrow.placed = PlaceArrowLabel(labelLeg(i), arrow.label, m, measure, space, int(i), &budget);
        if (arrow.placed.conflicts > 0) {
            ++d.crowdedLabels;
            const bool broken = breakUnder(i);
            if (crowdedFirst) {
                remember(i);
                // (the caller lays it out again further apart: the rest need not be placed)
                if (stopWhenCrowded && (!broken || d.brokenUnder > allowed)) return d;
            }
        }
        space.addText(arrow.placed.box);
        d.bounds |= arrow.placed.box.bounds();
    }
    return d;
}

}  // namespace

TNetworkDrawing LayOutNetworkDiagram(const std::vector<TVorb>& kegiatan,
                                     const std::vector<std::vector<int32_t>>& heads,
                                     const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                     const TDiagramMeasure& measure, const std::vector<int32_t>& cutsX,
                                     const std::vector<int32_t>& cutsY) {
    return LayOut(kegiatan, heads, sortedEvents, m, RememberingMeasure(measure), cutsX, cutsY);
}

int BreaksAllowed(size_t arrows) { return int(arrows / 100); }

TDiagramMetrics SpreadDiagramMetrics(const TDiagramMetrics& m, TDiagramSpread spread) {
    TDiagramMetrics out = m;
    out.rowPitch = Round(double(m.rowPitch) * spread.rows / 10);
    out.colPitch = Round(double(m.colPitch) * spread.columns / 10);
    return out;
}

namespace {

// (the measure remembers its texts' sizes: each step measures the same labels)
TNetworkDrawing SpreadAndLayOut(const std::vector<TVorb>& kegiatan, const std::vector<std::vector<int32_t>>& heads,
                                std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows,
                                int32_t length, const TDiagramMeasure& measure, int32_t* axis) {
    TNetworkDrawing d;
    std::vector<size_t> crowded;  // the labels that found no free place at a step before
    for (const TDiagramSpread& step : kDiagramSpreads) {
        const TDiagramMetrics spread = SpreadDiagramMetrics(m, step);
        const int32_t w = PlaceNetworkNodes(sortedEvents, spread, rows, length);
        if (axis) *axis = w;
        const bool last = &step == &kDiagramSpreads[std::size(kDiagramSpreads) - 1];
        d = LayOut(kegiatan, heads, sortedEvents, spread, measure, {}, {}, nullptr, 0, &crowded, !last);
        if (d.crowdedLabels == d.brokenUnder && d.brokenUnder <= BreaksAllowed(d.arrows.size())) break;
    }
    return d;
}

}  // namespace

TNetworkDrawing PlaceAndLayOutNetwork(const std::vector<TVorb>& kegiatan, const std::vector<std::vector<int32_t>>& heads,
                                      std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows,
                                      int32_t length, const TDiagramMeasure& measure, int32_t* axis) {
    return SpreadAndLayOut(kegiatan, heads, sortedEvents, m, rows, length, RememberingMeasure(measure), axis);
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

void DrawNetworkDiagram(PrintCanvas& c, const TNetworkDrawing& d, const QRect& region,
                        const TDiagramPageItems* items, QPoint at) {
    const bool whole = region.isNull();
    const QPoint shift = whole ? QPoint() : region.topLeft() - at;
    const int32_t r = d.m.radius;
    // What belongs to the page (nodes, labels, arrowheads) by where it
    // stands; lines as far as they run through the region.
    const QRect own = items && !items->own.isNull() ? items->own : region;
    auto here = [&](QPoint p) { return whole || own.contains(p); };
    // A word drawn on a page stays inside it: only a node cut by a page edge,
    // where no gap between nodes was found, would reach over it.
    auto corner = [&](const TTextBox& box) {
        QPoint p = box.corner - shift;
        if (whole) return p;
        const QRect b = box.bounds().translated(-shift);
        const QRect page(at, region.size());
        if (b.right() > page.right()) p.rx() -= b.right() - page.right();
        if (b.left() < 0) p.rx() -= b.left();
        if (b.bottom() > page.bottom()) p.ry() -= b.bottom() - page.bottom();
        if (b.top() < 0) p.ry() -= b.top();
        return p;
    };
    int size = d.m.fontSize;
    auto sizeFor = [&](const TTextBox& box) {
        const int want = box.fontSize > 0 ? box.fontSize : d.m.fontSize;
        if (want != size) {
            c.setFontSize(want);
            size = want;
        }
    };
    auto write = [&](const QColor& colour, const TTextBox& box, const QString& s) {
        sizeFor(box);
        c.setFontColor(colour);
        const QPoint p = corner(box);
        c.textOut(p.x(), p.y(), s);
    };
    if (c.font().size != d.m.fontSize) c.setFontSize(d.m.fontSize);
    auto drawNode = [&](const TDiagramNode& n) {
        if (!here(n.centre)) return;
        write(kNumberColour, n.numberBox, n.number);
        write(kEarliestColour, n.earliestBox, n.earliest);
        write(kLatestColour, n.latestBox, n.latest);
        c.setFontColor(Qt::black);
        const QPoint p = n.centre - shift;
        c.line(p.x() - r, p.y(), p.x() + r, p.y());
        c.line(p.x(), p.y(), p.x(), p.y() + r);
        c.ellipse(p.x() - r, p.y() - r, p.x() + r, p.y() + r);
    };
    auto drawArrow = [&](const TDiagramArrow& a) {
        const bool label = here(a.placed.box.bounds().center());
        const bool head = here(a.shape.head.value(1));
        bool pen = false;
        auto penOn = [&] {
            if (!pen && a.critical) c.setPenColor(kCriticalColour);
            pen = true;
        };
        auto drawLine = [&](QPoint from, QPoint to) {
            if (!whole && !ClipLine(from, to, region)) return;
            penOn();
            c.line(from.x() - shift.x(), from.y() - shift.y(), to.x() - shift.x(), to.y() - shift.y());
        };
        for (const QLine& l : DrawnLines(a)) drawLine(l.p1(), l.p2());
        if (label) {
            penOn();
            sizeFor(a.placed.box.fontSize > 0 ? a.placed.box : TTextBox{{}, {}, 0, a.placed.fontSize});
            c.setFontOrientation(a.placed.box.orientation);
            const QPoint p = corner(a.placed.box);
            c.textOut(p.x(), p.y(), a.label);
            c.setFontOrientation(0);
        }
        if (head) {
            penOn();
            QVector<QPoint> tri = a.shape.head;
            for (QPoint& p : tri) p -= shift;
            c.polygon(tri);
        }
        if (pen) c.setPenColor(Qt::black);
    };
    if (items) {
        for (int i : items->nodes) drawNode(d.nodes[size_t(i)]);
        for (int i : items->arrows) drawArrow(d.arrows[size_t(i)]);
    } else {
        for (const TDiagramNode& n : d.nodes) drawNode(n);
        for (const TDiagramArrow& a : d.arrows) drawArrow(a);
    }
    if (size != d.m.fontSize) c.setFontSize(d.m.fontSize);
}

void MoveDiagram(TNetworkDrawing& d, QPoint by) {
    if (by.isNull()) return;
    auto moveBox = [&](TTextBox& b) { b.corner += by; };
    for (TDiagramNode& n : d.nodes) {
        n.centre += by;
        moveBox(n.numberBox);
        moveBox(n.earliestBox);
        moveBox(n.latestBox);
        n.box.translate(by);
    }
    for (TDiagramArrow& a : d.arrows) {
        a.tail += by;
        a.head += by;
        TArrowShape& s = a.shape;
        s.from += by;
        s.to += by;
        for (QPoint& p : s.bends) p += by;
        s.label += by;
        s.labelFrom += by;
        s.labelTo += by;
        for (QPoint& p : s.head) p += by;
        for (QLine& l : a.lines) l.translate(by);
        moveBox(a.placed.box);
    }
    d.bounds.translate(by);
}

namespace {

void MoveEvents(std::vector<TVorb>& sortedEvents, QPoint by) {
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
        sortedEvents[pos].Durasi += by.x();
        sortedEvents[pos].Mulai += by.y();
    }
}

}  // namespace

QPoint MoveDiagramToTopLeft(TNetworkDrawing& d, std::vector<TVorb>& sortedEvents) {
    if (d.bounds.isNull()) return {};
    const TDiagramMetrics& m = d.m;
    // A whole empty row above, or column left, is taken away; what reaches
    // above or left of the picture is brought in.
    int dx = 0, dy = 0;
    if (d.bounds.top() > m.rowPitch || d.bounds.top() < 0) dy = m.rowPitch / 2 - d.bounds.top();
    if (d.bounds.left() > m.left + m.colPitch || d.bounds.left() < 0) dx = m.left / 2 - d.bounds.left();
    const QPoint by(dx, dy);
    MoveDiagram(d, by);
    MoveEvents(sortedEvents, by);
    return by;
}

std::vector<TDiagramPageItems> DiagramPageContents(const TNetworkDrawing& d, const std::vector<QRect>& regions,
                                                   int32_t bleed) {
    std::vector<TDiagramPageItems> items(regions.size());
    if (regions.empty()) return items;
    for (size_t i = 0; i < regions.size(); ++i) items[i].own = regions[i];
    // The regions form a grid: its column and row edges.
    std::vector<int> xs, ys;
    for (const QRect& r : regions) {
        xs.push_back(r.left());
        ys.push_back(r.top());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const auto columns = int(xs.size()), rows = int(ys.size());
    const bool grid = size_t(columns) * size_t(rows) == regions.size();
    auto columnOf = [&](int x) { return std::clamp(int(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) - 1, 0, columns - 1); };
    auto rowOf = [&](int y) { return std::clamp(int(std::upper_bound(ys.begin(), ys.end(), y) - ys.begin()) - 1, 0, rows - 1); };
    // The regions a box may reach (a range of the grid), those holding a point.
    auto each = [&](const QRect& box, const std::function<void(int)>& f) {
        if (!grid) {
            for (size_t i = 0; i < regions.size(); ++i)
                if (regions[i].intersects(box)) f(int(i));
            return;
        }
        for (int j = rowOf(box.top()); j <= rowOf(box.bottom()); ++j)
            for (int i = columnOf(box.left()); i <= columnOf(box.right()); ++i) f(j * columns + i);
    };
    auto holding = [&](QPoint p, const std::function<void(int)>& f) {
        each(QRect(p, QSize(1, 1)), [&](int i) {
            if (regions[size_t(i)].contains(p)) f(i);
        });
    };
    for (size_t n = 0; n < d.nodes.size(); ++n) holding(d.nodes[n].centre, [&](int i) { items[size_t(i)].nodes.push_back(int(n)); });
    for (size_t a = 0; a < d.arrows.size(); ++a) {
        const TDiagramArrow& arrow = d.arrows[a];
        auto add = [&](int i) {
            std::vector<int>& list = items[size_t(i)].arrows;
            if (list.empty() || list.back() != int(a)) list.push_back(int(a));
        };
        std::vector<int> found;
        for (const QLine& l : DrawnLines(arrow))
            each(QRect(l.p1(), l.p2()).normalized().adjusted(-bleed, -bleed, bleed, bleed), [&](int i) {
                QPoint p = l.p1(), q = l.p2();
                if (ClipLine(p, q, regions[size_t(i)].adjusted(-bleed, -bleed, bleed, bleed))) found.push_back(i);
            });
        holding(arrow.placed.box.bounds().center(), [&](int i) { found.push_back(i); });
        holding(arrow.shape.head.value(1), [&](int i) { found.push_back(i); });
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (int i : found) add(i);
    }
    return items;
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
// The occupied spans [a, b) merged where they overlap.
std::vector<std::pair<int32_t, int32_t>> Taken(std::vector<std::pair<int32_t, int32_t>> spans) {
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int32_t, int32_t>> taken;
    for (const auto& s : spans)
        if (!taken.empty() && s.first < taken.back().second) taken.back().second = std::max(taken.back().second, s.second);
        else taken.push_back(s);
    return taken;
}

// Where to cut [from, to) into pieces of at most `page`: in a gap between
// the spans of `first` (nodes and labels), else between those of `second`
// (nodes alone), at its middle or as late as the piece allows; at the
// piece's end where no gap lies within it. Gives every edge, from `from` to `to`.
std::vector<int32_t> Cuts(const std::vector<std::pair<int32_t, int32_t>>& first,
                          const std::vector<std::pair<int32_t, int32_t>>& second, int32_t from, int32_t to, int32_t page) {
    const auto strict = Taken(first), loose = Taken(second);
    std::vector<int32_t> edges{from};
    page = std::max(page, 1);
    for (int32_t top = from; to - top > page;) {
        const int32_t limit = top + page;
        int32_t cut = top;
        for (const auto* taken : {&strict, &loose}) {
            // the last gap starting within the piece
            auto it = std::upper_bound(taken->begin(), taken->end(), std::pair{limit, std::numeric_limits<int32_t>::max()},
                                       [](const auto& x, const auto& y) { return x.second < y.second; });
            for (auto k = it; k != taken->begin();) {
                --k;
                const int32_t g0 = k->second, g1 = k + 1 != taken->end() ? (k + 1)->first : to;
                if (g0 <= top) break;
                if (g0 > limit) continue;
                cut = std::max(cut, std::min(g0 + (g1 - g0) / 2, limit));
                break;
            }
            if (cut > top) break;
        }
        if (cut <= top) cut = limit;
        edges.push_back(cut);
        top = cut;
    }
    edges.push_back(to);
    return edges;
}

}  // namespace

std::vector<QRect> DiagramPageRegions(const std::vector<QRect>& nodeBoxes, const QRect& bounds, QSize page,
                                      const std::vector<QRect>& labelBoxes) {
    std::vector<std::pair<int32_t, int32_t>> across, down, acrossAll, downAll;
    for (const QRect& b : nodeBoxes) {
        across.emplace_back(b.left(), b.right() + 1);
        down.emplace_back(b.top(), b.bottom() + 1);
    }
    acrossAll = across;
    downAll = down;
    for (const QRect& b : labelBoxes) {
        acrossAll.emplace_back(b.left(), b.right() + 1);
        downAll.emplace_back(b.top(), b.bottom() + 1);
    }
    const std::vector<int32_t> xs =
        Cuts(acrossAll, across, std::min(0, bounds.left()), std::max(bounds.right() + 1, 1), page.width());
    const std::vector<int32_t> ys =
        Cuts(downAll, down, std::min(0, bounds.top()), std::max(bounds.bottom() + 1, 1), page.height());
    std::vector<QRect> regions;
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            regions.emplace_back(QPoint(xs[i], ys[j]), QPoint(xs[i + 1] - 1, ys[j + 1] - 1));
    return regions;
}

namespace {

// The extent of the placed circles: the least the drawing takes.
QRect NodeExtent(const std::vector<TVorb>& sortedEvents, int32_t radius) {
    QRect r;
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
        const QPoint c(sortedEvents[pos].Durasi, sortedEvents[pos].Mulai);
        r |= QRect(c - QPoint(radius, radius), c + QPoint(radius, radius));
    }
    return r;
}

}  // namespace

TPrintedDiagram LayOutPrintedDiagram(const std::vector<TVorb>& kegiatan,
                                     const std::vector<std::vector<int32_t>>& heads,
                                     std::vector<TVorb>& sortedEvents, const TDiagramMetrics& full, int32_t rows,
                                     int32_t length, const TDiagramMeasure& measureOnce, QSize page,
                                     const std::function<bool()>& cancelled) {
    TPrintedDiagram p;
    // (each font size tried measures the same texts)
    const TDiagramMeasure measure = RememberingMeasure(measureOnce);
    auto stop = [&] { return cancelled && cancelled(); };
    auto onePage = [&] {
        p.pages = {QRect(QPoint(0, 0), page)};
        p.items = DiagramPageContents(p.drawing, p.pages);
        p.sheet = {0};
        p.at = {QPoint()};
        return p;
    };
    // Where the drawing starts when it is moved: a little off the page's corner.
    auto margin = [](const TDiagramMetrics& m) { return std::max(m.labelLift, 1); };
    for (int pt = full.fontSize;; --pt) {
        if (stop()) return {};
        const TDiagramMetrics m = ScaleDiagramMetrics(full, pt);
        PlaceNetworkNodes(sortedEvents, m, rows, length);
        const bool last = pt <= kSmallestDiagramFont;
        // Circles alone larger than the page: no need to lay the labels out.
        const QRect nodes = NodeExtent(sortedEvents, m.radius);
        const bool nodesFit =
            nodes.width() + 2 * margin(m) <= page.width() && nodes.height() + 2 * margin(m) <= page.height();
        if (!last && !nodesFit) continue;
        p.drawing = SpreadAndLayOut(kegiatan, heads, sortedEvents, m, rows, length, measure, nullptr);
        if (DiagramFitsPage(p.drawing.bounds, page)) return onePage();
        const QSize size = p.drawing.bounds.size() + QSize(2 * margin(m), 2 * margin(m));
        if (size.width() <= page.width() && size.height() <= page.height()) {
            const QPoint by = QPoint(margin(m), margin(m)) - p.drawing.bounds.topLeft();
            MoveDiagram(p.drawing, by);
            MoveEvents(sortedEvents, by);
            return onePage();
        }
        if (last) break;
    }
    if (stop()) return {};
    // Over several pages: from the page's corner, cut between the nodes and
    // the labels where a gap lies within a page.
    const QPoint by = QPoint(margin(p.drawing.m), margin(p.drawing.m)) - p.drawing.bounds.topLeft();
    MoveDiagram(p.drawing, by);
    MoveEvents(sortedEvents, by);
    std::vector<QRect> boxes, labels;
    for (const TDiagramNode& n : p.drawing.nodes) boxes.push_back(n.box);
    for (const TDiagramArrow& a : p.drawing.arrows) labels.push_back(a.placed.box.bounds());
    // A node a cut falls across (where nodes stand closer than a page in
    // every place) is drawn whole on the page of its centre: each page shows
    // a strip of its neighbours' edge, as wide as half a node.
    int32_t bleed = 0;
    for (const TDiagramNode& n : p.drawing.nodes)
        bleed = std::max({bleed, n.centre.x() - n.box.left(), n.box.right() + 1 - n.centre.x(), n.centre.y() - n.box.top(),
                          n.box.bottom() + 1 - n.centre.y()});
    const QSize core(std::max(page.width() - 2 * bleed, page.width() / 2), std::max(page.height() - 2 * bleed, page.height() / 2));
    bleed = std::min({bleed, (page.width() - core.width()) / 2, (page.height() - core.height()) / 2});
    p.pages = DiagramPageRegions(boxes, p.drawing.bounds, core, labels);
    std::vector<int32_t> xs, ys;
    for (const QRect& r : p.pages) {
        if (r.left() != p.pages.front().left()) xs.push_back(r.left());
        if (r.top() != p.pages.front().top()) ys.push_back(r.top());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    if (stop()) return {};
    // The labels a cut falls across (where no gap was) move off it.
    const std::vector<TDiagramArrow> before = std::move(p.drawing.arrows);
    // (a label may reach over a cut into the strip of its neighbour its page shows, but no further)
    p.drawing = LayOut(kegiatan, heads, sortedEvents, p.drawing.m, measure, xs, ys, &before, bleed);
    // A label moved beyond the last row or column of pages gets pages of its own.
    std::vector<int32_t> edgesX{p.pages.front().left()}, edgesY{p.pages.front().top()};
    edgesX.insert(edgesX.end(), xs.begin(), xs.end());
    edgesY.insert(edgesY.end(), ys.begin(), ys.end());
    int32_t right = 0, bottom = 0;
    for (const QRect& r : p.pages) {
        right = std::max(right, r.right() + 1);
        bottom = std::max(bottom, r.bottom() + 1);
    }
    // One axis: its edges closed at `last`, or further on (pages at most
    // `size` long) up to `hi`; more before the first down to `lo`.
    auto close = [](std::vector<int32_t>& edges, int32_t last, int32_t lo, int32_t hi, int32_t size) {
        for (const int32_t end = std::max(last, hi); last < end;) {
            if (end - edges.back() > size) {
                edges.push_back(edges.back() + size);
                last = std::max(last, edges.back());
            } else {
                last = end;
            }
        }
        edges.push_back(last);
        while (lo < edges.front()) edges.insert(edges.begin(), edges.front() - size);
    };
    close(edgesX, right, p.drawing.bounds.left(), p.drawing.bounds.right() + 1, core.width());
    close(edgesY, bottom, p.drawing.bounds.top(), p.drawing.bounds.bottom() + 1, core.height());
    std::vector<QRect> regions;
    for (size_t j = 0; j + 1 < edgesY.size(); ++j)
        for (size_t i = 0; i + 1 < edgesX.size(); ++i)
            regions.emplace_back(QPoint(edgesX[i], edgesY[j]), QPoint(edgesX[i + 1] - 1, edgesY[j + 1] - 1));
    const std::vector<TDiagramPageItems> items = DiagramPageContents(p.drawing, regions, bleed);
    // No blank sheet: a region where nothing is drawn is left out.
    p.pages.clear();
    for (size_t i = 0; i < regions.size(); ++i) {
        if (items[i].nodes.empty() && items[i].arrows.empty()) continue;
        p.pages.push_back(regions[i].adjusted(-bleed, -bleed, bleed, bleed));
        p.items.push_back(items[i]);
    }
    // A diagram of one band of pages lower than half a sheet (a long chain
    // in a row or two): its pieces stand one below the other on a sheet, a
    // row pitch apart, as lines of text do.
    const bool oneBand = std::all_of(p.pages.begin(), p.pages.end(), [&](const QRect& r) { return r.top() == p.pages.front().top(); });
    const int32_t high = p.pages.empty() ? 0 : p.pages.front().height(), gap = p.drawing.m.rowPitch / 2;
    const int32_t perSheet = oneBand && high > 0 ? std::max<int32_t>(1, (page.height() + gap) / (high + gap)) : 1;
    for (size_t i = 0; i < p.pages.size(); ++i) {
        p.sheet.push_back(int(i / size_t(perSheet)));
        p.at.push_back(QPoint(0, int32_t(i % size_t(perSheet)) * (high + gap)));
    }
    return p;
}

int PrintedSheetCount(const TPrintedDiagram& p) { return p.sheet.empty() ? 0 : p.sheet.back() + 1; }

bool DrawPrintedDiagram(PrintCanvas& c, const TPrintedDiagram& p, const std::function<bool(int done, int total)>& going) {
    const int sheets = PrintedSheetCount(p);
    for (size_t i = 0; i < p.pages.size(); ++i) {
        if (i > 0 && p.sheet[i] != p.sheet[i - 1]) {
            if (going && !going(p.sheet[i], sheets)) return false;
            c.newPage();
        }
        DrawNetworkDiagram(c, p.drawing, p.pages[i], &p.items[i], p.at[i]);
    }
    return !going || going(sheets, sheets);
}
