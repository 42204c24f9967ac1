#include "schedule/network_diagram.h"

#include <QColor>
#include <algorithm>
#include <cmath>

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
    a.head = ComputeArrowHead(a.to, angle, m.headLength);
    return a;
}

QString NetworkArrowLabel(const TVorb& activity) {
    return QStringLiteral("K") + activity.KodeDivisi + QStringLiteral(" = ") + QString::number(activity.Durasi);
}

void DrawNetworkNodes(PrintCanvas& c, const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m) {
    const int32_t r = m.radius, o = m.textOffset;
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
        const TVorb& e = sortedEvents[pos];
        const int32_t x = e.Durasi, y = e.Mulai;
        c.setFontColor(kNumberColour);
        c.textOut(x - o, y - 2 * o, QString::number(e.Nomor));
        c.setFontColor(kEarliestColour);
        c.textOut(x - 2 * o, y, QString::number(e.Hari));
        c.setFontColor(kLatestColour);
        c.textOut(x + o, y, QString::number(e.Bulan));
        c.setFontColor(Qt::black);
        c.line(x - r, y, x + r, y);
        c.line(x, y, x, y + r);
        c.ellipse(x - r, y - r, x + r, y + r);
    }
}

void DrawNetworkArrow(PrintCanvas& c, const TArrowShape& shape, bool critical, const QString& label) {
    if (critical) c.setPenColor(kCriticalColour);
    c.line(shape.from.x(), shape.from.y(), shape.to.x(), shape.to.y());
    c.setFontOrientation(shape.orientation);
    c.textOut(shape.label.x(), shape.label.y(), label);
    c.setFontOrientation(0);
    c.polygon(shape.head);
    c.setPenColor(Qt::black);
}

void DrawNetworkArrows(PrintCanvas& c, const std::vector<TVorb>& kegiatan,
                       const std::vector<std::vector<int32_t>>& heads, const std::vector<TVorb>& sortedEvents,
                       const TDiagramMetrics& m) {
    // Where each event number stands among the sorted events (-1: not placed).
    std::vector<int32_t> placed;
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
        const auto nomor = size_t(std::max(sortedEvents[pos].Nomor, 0));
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
            const TArrowShape shape = NetworkArrowShape(tail->Durasi, tail->Mulai, head->Durasi, head->Mulai, m);
            DrawNetworkArrow(c, shape, IsCriticalArrow(*tail, *head, k.Durasi), NetworkArrowLabel(k));
        }
    }
}
