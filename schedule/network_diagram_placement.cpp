#include "schedule/network_diagram_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "schedule/network_diagram_geometry.h"

using namespace diagram_geometry;

namespace {

// ---- Layout: printed (1/300 inch) and on screen (pixels) ------------------------------------
constexpr int32_t kPrintRowPitch = 600, kPrintColPitch = 600, kPrintColPitchWide = 750, kPrintLeft = 200,
                  kPrintRadius = 108, kPrintTextOffset = 30, kPrintLabelLift = 45, kPrintHead = 36,
                  kPrintLabelGap = 0;
constexpr int32_t kScreenRowPitch = 200, kScreenColPitch = 200, kScreenColPitchWide = 250, kScreenLeft = 50,
                  kScreenRadius = 36, kScreenTextOffset = 10, kScreenLabelLift = 15, kScreenHead = 12,
                  kScreenLabelGap = 4;
constexpr int kFontSize = 11;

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


// The circles placed so far, kept in cells a clash distance wide: whether a
// new one comes too near looks at the nine cells around it only.
class PlacedCircles {
public:
    explicit PlacedCircles(int32_t apart) : apart_(std::max(apart, 1)) {}
    bool clashes(int32_t x, int32_t y) const { return rightmostClash(x, y) != kNone; }
    // Of the circles too near (x, y), the x of the rightmost; kNone where none is.
    static constexpr int64_t kNone = std::numeric_limits<int64_t>::min();
    int64_t rightmostClash(int32_t x, int32_t y) const {
        int64_t found = kNone;
        const int64_t cx = cellOf(x), cy = cellOf(y);
        for (int64_t j = cy - 1; j <= cy + 1; ++j)
            for (int64_t i = cx - 1; i <= cx + 1; ++i) {
                const auto it = cells_.find(CellKey(i, j));
                if (it == cells_.end()) continue;
                for (const QPoint& p : it->second)
                    if (std::abs(int64_t(p.x()) - x) < apart_ && std::abs(int64_t(p.y()) - y) < apart_)
                        found = std::max(found, int64_t(p.x()));
            }
        return found;
    }
    void add(int32_t x, int32_t y) { cells_[CellKey(cellOf(x), cellOf(y))].push_back(QPoint(x, y)); }

private:
    int64_t cellOf(int32_t v) const { return int64_t(std::floor(double(v) / apart_)); }
    int32_t apart_;
    std::unordered_map<int64_t, std::vector<QPoint>> cells_;
};

}  // namespace

namespace {

// The events from the third on, in groups of one earliest time.
struct TimeGroup {
    int32_t first = 0, size = 0;
};

// The events placed in their steps over one state: the rows they take in
// turn, the groups of one earliest time, and the circles placed so far (no
// two drawn over each other). Each way of placing them returns W.
class NodePlacing {
public:
    NodePlacing(std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows, int32_t length);
    int32_t place(bool shortAxis);

private:
    // ---- The ways the events are placed ----
    int32_t inTheOrderOfTheirTimes();
    int32_t onTheTimeAxis();
    int32_t onTheShortAxis();
    int32_t inBlocks(bool shortAxis);
    // ---- Each event clear of those placed before it ----
    void settle(int32_t pos);
    void settleRight(int32_t pos);
    // ---- Lengths ----
    int32_t blockRows(int32_t size) const;
    int32_t onAxis(const TVorb& e, int32_t w) const { return m_.left + Round(double(e.Hari) * w / std::max(length_, 1)); }
    int32_t turnOf(int32_t pos) const { return pos >= 2 ? (pos - 2) % rows_ : 0; }
    int32_t rowY(int32_t row) const { return y0_ + m_.rowPitch * row; }

    std::vector<TVorb>& events_;
    const TDiagramMetrics& m_;
    const bool fewEvents_;
    const int32_t rows_, length_, count_, y0_;
    PlacedCircles placed_;
    std::vector<TimeGroup> groups_;
    bool crowded_ = false;
    int32_t middle_ = 0;
};

NodePlacing::NodePlacing(std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows, int32_t length)
    : events_(sortedEvents), m_(m), fewEvents_(UsedNetworkRows(sortedEvents, rows) < rows),
      rows_(UsedNetworkRows(sortedEvents, rows)), length_(length), count_(int32_t(sortedEvents.size())), y0_(m.rowPitch),
      // (two circles closer than a diameter and a half radius, centre to centre, across and down, would touch)
      placed_(2 * m.radius + m.radius / 2) {
    for (int32_t pos = 2; pos < count_; ++pos) {
        if (groups_.empty() || events_[size_t(pos)].Hari != events_[size_t(groups_.back().first)].Hari) groups_.push_back({pos, 0});
        ++groups_.back().size;
    }
    crowded_ = std::any_of(groups_.begin(), groups_.end(), [this](const TimeGroup& g) { return g.size > rows_; });
    int32_t shownRows = rows_;
    for (const TimeGroup& g : groups_) shownRows = std::max(shownRows, blockRows(g.size));
    middle_ = y0_ + Round(double(shownRows - 1) * m.rowPitch / 2);
}

int32_t NodePlacing::place(bool shortAxis) {
    if (fewEvents_ && !crowded_) return inTheOrderOfTheirTimes();
    if (crowded_) return inBlocks(shortAxis);
    return shortAxis ? onTheShortAxis() : onTheTimeAxis();
}

// A crowded group fills a block about as high as it is wide.
int32_t NodePlacing::blockRows(int32_t size) const {
    return size <= rows_ ? rows_ : std::max(rows_, int32_t(std::ceil(std::sqrt(double(size)))));
}

// An event that would be drawn over one already placed (the same or a
// close earliest time in the same row) takes the next free row, below the
// diagram's rows when they are all taken there.
void NodePlacing::settle(int32_t pos) {
    TVorb& e = events_[size_t(pos)];
    const int32_t first = turnOf(pos);
    for (int32_t k = 1; placed_.clashes(e.Durasi, e.Mulai); ++k) e.Mulai = rowY(k < rows_ ? (first + k) % rows_ : k);
    placed_.add(e.Durasi, e.Mulai);
}

// On the short axis: an event that finds every row taken where it stands
// moves right, a column pitch past its own row's circle.
void NodePlacing::settleRight(int32_t pos) {
    TVorb& e = events_[size_t(pos)];
    const int32_t first = turnOf(pos);
    const int32_t own = e.Mulai;
    for (int32_t k = 1; k < rows_ && placed_.clashes(e.Durasi, e.Mulai); ++k) e.Mulai = rowY((first + k) % rows_);
    if (placed_.clashes(e.Durasi, e.Mulai)) {
        e.Mulai = own;
        for (int64_t c; (c = placed_.rightmostClash(e.Durasi, e.Mulai)) != PlacedCircles::kNone;) e.Durasi = int32_t(c) + m_.colPitch;
    }
    placed_.add(e.Durasi, e.Mulai);
}

// Few events joined by many parallel activities, in one row: in the order
// of their times a column pitch apart, as much as their arrows' labels
// need, however unevenly their times fall.
int32_t NodePlacing::inTheOrderOfTheirTimes() {
    for (int32_t pos = 1; pos < count_; ++pos) {
        TVorb& e = events_[size_t(pos)];
        e.Durasi = m_.left + (pos - 1) * m_.colPitch;
        e.Mulai = pos >= 2 && pos < count_ - 1 ? y0_ : middle_;
        settle(pos);
    }
    return std::max(count_ - 2, 1) * m_.colPitch;
}

// On the time axis W, taking the rows in turn.
int32_t NodePlacing::onTheTimeAxis() {
    const int32_t w = (Round(double(count_) / rows_) + 1) * m_.colPitch;
    for (int32_t pos = 1; pos < count_; ++pos) {
        TVorb& e = events_[size_t(pos)];
        e.Durasi = pos == 1 ? m_.left : onAxis(e, w);
        e.Mulai = pos >= 2 && pos < count_ - 1 ? rowY(turnOf(pos)) : middle_;
        settle(pos);
    }
    return w;
}

// On the time axis W, the axis kept as short as the rows allow: a later
// time stands no more than a column pitch right of the time before it (a
// long wait between events draws no wider than the arrows' labels need),
// and an event that finds every row taken where it stands moves right, a
// column pitch past its own row's circle, with every later event (no row
// below the others).
int32_t NodePlacing::onTheShortAxis() {
    const int32_t w = (Round(double(count_) / rows_) + 1) * m_.colPitch;
    int32_t before = m_.left, at = m_.left, right = m_.left;  // the time before: on the axis W, and placed
    for (int32_t pos = 1; pos < count_; ++pos) {
        TVorb& e = events_[size_t(pos)];
        const int32_t there = pos == 1 ? m_.left : onAxis(e, w);
        const bool sameTime = pos >= 2 && e.Hari == events_[size_t(pos - 1)].Hari;
        e.Durasi = pos == 1 ? m_.left : sameTime ? at : at + std::min(there - before, m_.colPitch);
        e.Mulai = pos >= 2 && pos < count_ - 1 ? rowY(turnOf(pos)) : middle_;
        settleRight(pos);
        before = there;
        at = e.Durasi;
        right = std::max(right, e.Durasi);
    }
    return right - m_.left;
}

// Crowded: the axis counts a crowded group as the one column of rows it
// would have filled; its block's further columns widen the diagram from
// its place on, and every later event moves right by as much. A block is
// filled down its first column, up the next: each event beside the one
// before.
int32_t NodePlacing::inBlocks(bool shortAxis) {
    int32_t columnEvents = std::min(count_ - 1, 1);  // the second event
    for (const TimeGroup& g : groups_) columnEvents += std::min(g.size, rows_);
    const int32_t w = std::max(Round(double(columnEvents) / rows_), 1) * m_.colPitch;
    int32_t right = m_.left;
    if (count_ > 1) {
        TVorb& second = events_[1];
        second.Durasi = m_.left;
        second.Mulai = middle_;
        settle(1);
    }
    int32_t extra = 0;  // the further columns of the blocks before
    for (const TimeGroup& g : groups_) {
        const int32_t x = onAxis(events_[size_t(g.first)], w) + extra;
        const int32_t blockHigh = blockRows(g.size);
        const int32_t columns = g.size <= rows_ ? 1 : (g.size + blockHigh - 1) / blockHigh;
        int32_t at = x;  // (moved right with an event of the group that found every row taken)
        for (int32_t i = 0; i < g.size; ++i) {
            const int32_t pos = g.first + i;
            TVorb& e = events_[size_t(pos)];
            if (g.size <= rows_) {
                e.Durasi = at;
                e.Mulai = g.size == 1 && pos == count_ - 1 ? middle_ : rowY(turnOf(pos));
            } else {
                const int32_t column = i / blockHigh;
                e.Durasi = x + column * m_.colPitch;
                e.Mulai = rowY(column % 2 == 0 ? i % blockHigh : blockHigh - 1 - i % blockHigh);
            }
            if (!shortAxis || g.size > rows_) {
                settle(pos);
                continue;
            }
            settleRight(pos);
            extra += e.Durasi - at;
            at = e.Durasi;
        }
        extra += (columns - 1) * m_.colPitch;
        right = std::max(right, at + (columns - 1) * m_.colPitch);
    }
    return right - m_.left;
}

}  // namespace

int32_t PlaceNetworkNodes(std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows, int32_t length,
                          bool shortAxis) {
    return NodePlacing(sortedEvents, m, rows, length).place(shortAxis);
}

int32_t UsedNetworkRows(const std::vector<TVorb>& sortedEvents, int32_t rows) {
    // (the second and the last stand at the middle height, the others take the rows in turn)
    const auto turns = int32_t(std::max<size_t>(sortedEvents.size(), 3) - 3);
    return rows > turns ? 1 : std::max(rows, 1);
}

int32_t PlacedNetworkRows(const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows) {
    rows = UsedNetworkRows(sortedEvents, rows);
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
