#pragma once
// A node-and-arrow diagram as it was drawn, read back from the recording
// canvas (its texts, lines, circles and arrowheads), and judged by this
// file's own geometry and limits, not by the layout's: every word apart from
// every other, off every circle, line and arrowhead; no line through a
// circle; each node's texts inside its circle; and the ends of lines broken
// under a label, counted by the label they stop at. Per sheet, what a reader
// finds on it (nodes, labels, ink); and the pitch of lines running side by
// side, which print as one band where they stand too close.
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "tests/support/recording_canvas.h"

namespace drawn {

// Shapes that reach into each other by no more than this merely touch: a
// line is a dot wide.
constexpr double kTouch = 1.0;
// The letters of a label ("K", digits, " = ") stand on the baseline; the
// font's descent, below it, is a fifth of its height.
constexpr double kLettersHigh = 0.8;

using Corners = std::array<QPointF, 4>;

struct Text {
    QString text;
    Corners box;      // as measured, turned about its top-left corner
    Corners letters;  // the part above the baseline
    int points = 0;
    bool label = false;  // an arrow's "K... = ..."
    double blank = 0;    // the width of a blank at its size
};
struct Circle {
    QPointF centre;
    double radius = 0;
};

struct Diagram {
    std::vector<Text> texts;
    std::vector<QLineF> lines;
    std::vector<Circle> circles;
    std::vector<std::vector<QPointF>> heads;
};

inline Corners Turned(QPointF corner, double w, double h, int tenths) {
    const double a = tenths / 10.0 * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    // counter-clockwise on the page (y downwards)
    const QPointF along(c, -s), down(s, c);
    return {corner, corner + along * w, corner + along * w + down * h, corner + down * h};
}

// What was drawn on `page` (0: every page, as one plane).
inline Diagram ReadBack(const RecordingCanvas& c, int dpi, int page = 0) {
    Diagram d;
    RecordingCanvas measure(dpi, 1000, 1000);
    std::map<std::pair<QString, int>, QSizeF> sizes;
    std::map<int, double> blanks;
    for (const CanvasCall& call : c.calls) {
        if (page > 0 && call.page != page) continue;
        switch (call.kind) {
        case CanvasCall::Text: {
            const int pt = call.font.size;
            auto it = sizes.find({call.text, pt});
            if (it == sizes.end()) {
                measure.setFontSize(pt);
                it = sizes.emplace(std::pair{call.text, pt}, QSizeF(measure.textWidth(call.text), measure.textHeight(call.text))).first;
                if (!blanks.count(pt)) blanks[pt] = measure.textWidth(QStringLiteral("K K")) - measure.textWidth(QStringLiteral("KK"));
            }
            Text t;
            t.text = call.text;
            t.points = pt;
            t.box = Turned(QPointF(call.x(), call.y()), it->second.width(), it->second.height(), call.font.orientation);
            t.letters = Turned(QPointF(call.x(), call.y()), it->second.width(), std::ceil(it->second.height() * kLettersHigh),
                               call.font.orientation);
            t.label = call.text.startsWith(QLatin1Char('K'));
            t.blank = blanks[pt];
            d.texts.push_back(t);
            break;
        }
        case CanvasCall::Line:
            d.lines.emplace_back(call.x(), call.y(), call.x2(), call.y2());
            break;
        case CanvasCall::Ellipse:
            d.circles.push_back({QPointF((call.x() + call.x2()) / 2.0, (call.y() + call.y2()) / 2.0), (call.x2() - call.x()) / 2.0});
            break;
        case CanvasCall::Polygon: {
            std::vector<QPointF> p;
            for (qsizetype i = 0; i + 1 < call.v.size(); i += 2) p.emplace_back(call.v[i], call.v[i + 1]);
            d.heads.push_back(p);
            break;
        }
        default:
            break;
        }
    }
    return d;
}

// ---- Plane geometry of its own -------------------------------------------------------------

inline std::pair<double, double> Range(const std::vector<QPointF>& p, QPointF axis) {
    double lo = 1e300, hi = -1e300;
    for (const QPointF& v : p) {
        const double d = v.x() * axis.x() + v.y() * axis.y();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

// How far apart two convex shapes (points in turn; a line as its two ends)
// stand: the widest gap along any of their edges' normals (negative: how
// deep they reach into each other).
inline double Apart(const std::vector<QPointF>& a, const std::vector<QPointF>& b) {
    double widest = -1e300;
    for (const std::vector<QPointF>* p : {&a, &b}) {
        const size_t n = p->size();
        for (size_t i = 0; i < n; ++i) {
            const QPointF e = (*p)[(i + 1) % n] - (*p)[i];
            const double len = std::hypot(e.x(), e.y());
            if (len == 0) continue;
            const QPointF axis(-e.y() / len, e.x() / len);
            const auto [a0, a1] = Range(a, axis);
            const auto [b0, b1] = Range(b, axis);
            widest = std::max(widest, std::max(b0 - a1, a0 - b1));
        }
    }
    return widest;
}

inline std::vector<QPointF> Of(const Corners& c) { return {c.begin(), c.end()}; }
inline std::vector<QPointF> Of(const QLineF& l) { return {l.p1(), l.p2()}; }

inline double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0);
    const QPointF q = a + t * ab - p;
    return std::hypot(q.x(), q.y());
}

// How far a convex outline stands off a circle (negative: inside it).
inline double OffCircle(const std::vector<QPointF>& p, const Circle& c) {
    bool inside = true;
    for (size_t i = 0; i < p.size() && inside; ++i) {
        const QPointF e = p[(i + 1) % p.size()] - p[i], v = c.centre - p[i];
        if (e.x() * v.y() - e.y() * v.x() < 0) inside = false;
    }
    double nearest = 1e300;
    for (size_t i = 0; i < p.size(); ++i) nearest = std::min(nearest, DistanceToSegment(c.centre, p[i], p[(i + 1) % p.size()]));
    return inside ? -c.radius : nearest - c.radius;
}

inline QRectF BoundsOf(const std::vector<QPointF>& p) {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (const QPointF& q : p) {
        x1 = std::min(x1, q.x());
        y1 = std::min(y1, q.y());
        x2 = std::max(x2, q.x());
        y2 = std::max(y2, q.y());
    }
    return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

// Things filed by the cells of a grid their bounds touch.
class Grid {
public:
    explicit Grid(double cell) : cell_(cell) {}
    void add(const QRectF& r, int i) {
        forCells(r, [&](int64_t k) { cells_[k].push_back(i); });
    }
    // Each thing near `r`, once.
    std::vector<int> near(const QRectF& r) const {
        std::vector<int> out;
        forCells(r, [&](int64_t k) {
            const auto it = cells_.find(k);
            if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
        });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    template <class F>
    void forCells(const QRectF& r, const F& f) const {
        for (int64_t y = int64_t(std::floor(r.top() / cell_)); y <= int64_t(std::floor(r.bottom() / cell_)); ++y)
            for (int64_t x = int64_t(std::floor(r.left() / cell_)); x <= int64_t(std::floor(r.right() / cell_)); ++x)
                f(y * 1000003 + x);
    }
    double cell_;
    std::unordered_map<int64_t, std::vector<int>> cells_;
};

// ---- The judgement -------------------------------------------------------------------------

struct Judged {
    std::vector<std::string> faults;  // what may never be
    int overBrokenLines = 0;          // labels with lines ending broken beside them
    int closeLabels = 0;              // labels less than a blank off another text
    int labelsOnLines = 0;            // labels with a line under their letters
    int labels = 0;
};

inline std::string Where(const Text& t) {
    return t.text.toStdString() + " at " + std::to_string(int(t.box[0].x())) + "," + std::to_string(int(t.box[0].y()));
}

inline Judged Judge(const Diagram& d) {
    Judged j;
    double cell = 64;
    for (const Circle& c : d.circles) cell = std::max(cell, 4 * c.radius);
    Grid texts(cell), lines(cell), circles(cell), heads(cell);
    for (size_t i = 0; i < d.texts.size(); ++i) texts.add(BoundsOf(Of(d.texts[i].box)), int(i));
    for (size_t i = 0; i < d.lines.size(); ++i) lines.add(BoundsOf(Of(d.lines[i])), int(i));
    for (size_t i = 0; i < d.circles.size(); ++i) {
        const Circle& c = d.circles[i];
        circles.add(QRectF(c.centre.x() - c.radius, c.centre.y() - c.radius, 2 * c.radius, 2 * c.radius), int(i));
    }
    for (size_t i = 0; i < d.heads.size(); ++i) heads.add(BoundsOf(d.heads[i]), int(i));
    // A node's own lines (its diameter and lower radius) lie inside its circle.
    auto ownLine = [&](const QLineF& l, const Circle& c) {
        return std::hypot(l.x1() - c.centre.x(), l.y1() - c.centre.y()) <= c.radius + 1 &&
               std::hypot(l.x2() - c.centre.x(), l.y2() - c.centre.y()) <= c.radius + 1;
    };
    // No line through a circle: nearer its centre than its radius, a dot aside.
    for (const QLineF& l : d.lines)
        for (int k : circles.near(BoundsOf(Of(l)))) {
            const Circle& c = d.circles[size_t(k)];
            if (ownLine(l, c)) continue;
            if (DistanceToSegment(c.centre, l.p1(), l.p2()) < c.radius - 1)
                j.faults.push_back("a line " + std::to_string(int(l.x1())) + "," + std::to_string(int(l.y1())) + " to " +
                                   std::to_string(int(l.x2())) + "," + std::to_string(int(l.y2())) + " runs through the circle at " +
                                   std::to_string(int(c.centre.x())) + "," + std::to_string(int(c.centre.y())));
        }
    // A line's end that meets nothing (no other line, circle or arrowhead):
    // broken under a label.
    std::vector<QPointF> loose;
    for (size_t i = 0; i < d.lines.size(); ++i)
        for (const QPointF& p : {d.lines[i].p1(), d.lines[i].p2()}) {
            const QRectF around(p.x() - 2, p.y() - 2, 4, 4);
            bool met = false;
            for (int k : lines.near(around))
                if (size_t(k) != i && DistanceToSegment(p, d.lines[size_t(k)].p1(), d.lines[size_t(k)].p2()) <= 1.5) met = true;
            for (int k : circles.near(around))
                if (!met && std::abs(std::hypot(p.x() - d.circles[size_t(k)].centre.x(), p.y() - d.circles[size_t(k)].centre.y()) -
                                     d.circles[size_t(k)].radius) <= 2)
                    met = true;
            for (int k : heads.near(around))
                for (const QPointF& v : d.heads[size_t(k)])
                    if (!met && std::hypot(p.x() - v.x(), p.y() - v.y()) <= 1.5) met = true;
            if (!met) loose.push_back(p);
        }
    std::vector<char> looseUsed(loose.size(), 0);
    Grid looseEnds(cell);
    for (size_t i = 0; i < loose.size(); ++i) looseEnds.add(QRectF(loose[i], QSizeF(0, 0)), int(i));

    for (size_t i = 0; i < d.texts.size(); ++i) {
        const Text& t = d.texts[i];
        const std::vector<QPointF> box = Of(t.box), letters = Of(t.letters);
        const QRectF b = BoundsOf(box);
        if (!t.label) {
            // a node's text inside its circle
            bool inside = false;
            for (int k : circles.near(b)) {
                const Circle& c = d.circles[size_t(k)];
                if (std::all_of(box.begin(), box.end(), [&](QPointF p) {
                        return std::hypot(p.x() - c.centre.x(), p.y() - c.centre.y()) <= c.radius + kTouch;
                    }))
                    inside = true;
            }
            if (!inside) j.faults.push_back("the node text " + Where(t) + " leaves its circle");
            continue;
        }
        ++j.labels;
        const QRectF wide = b.adjusted(-2 * t.blank - 2, -2 * t.blank - 2, 2 * t.blank + 2, 2 * t.blank + 2);
        for (int k : circles.near(wide))
            if (OffCircle(box, d.circles[size_t(k)]) < -kTouch) j.faults.push_back(Where(t) + ": over a node's circle");
        bool close = false;
        for (int k : texts.near(wide)) {
            if (size_t(k) == i) continue;
            const double apart = Apart(box, Of(d.texts[size_t(k)].box));
            if (apart < -kTouch) j.faults.push_back(Where(t) + ": over " + Where(d.texts[size_t(k)]));
            else if (apart < t.blank) close = true;
        }
        j.closeLabels += close;
        bool onLine = false;
        std::string under;
        for (int k : lines.near(b))
            if (Apart(letters, Of(d.lines[size_t(k)])) < -kTouch) {
                onLine = true;
                const QLineF& l = d.lines[size_t(k)];
                under = " (" + std::to_string(int(l.x1())) + "," + std::to_string(int(l.y1())) + " to " +
                        std::to_string(int(l.x2())) + "," + std::to_string(int(l.y2())) + ")";
            }
        if (onLine) {
            ++j.labelsOnLines;
            j.faults.push_back(Where(t) + ": a line under its letters" + under + " letters " + std::to_string(t.letters[1].x()) + "," + std::to_string(t.letters[1].y()) + " " + std::to_string(t.letters[2].x()) + "," + std::to_string(t.letters[2].y()) + " " + std::to_string(t.letters[3].x()) + "," + std::to_string(t.letters[3].y()));
        }
        for (int k : heads.near(b))
            if (Apart(letters, d.heads[size_t(k)]) < -kTouch) j.faults.push_back(Where(t) + ": over an arrowhead");
        // the loose ends beside its letters (within half its height): lines broken under it
        const double gapOffLines = std::hypot(t.box[3].x() - t.box[0].x(), t.box[3].y() - t.box[0].y()) / 2;
        bool broken = false;
        for (int k : looseEnds.near(b.adjusted(-gapOffLines - 2, -gapOffLines - 2, gapOffLines + 2, gapOffLines + 2)))
            if (Apart(letters, {loose[size_t(k)]}) <= gapOffLines + 2) {
                broken = true;
                looseUsed[size_t(k)] = 1;
            }
        j.overBrokenLines += broken;
    }
    for (size_t i = 0; i < loose.size(); ++i)
        if (!looseUsed[i])
            j.faults.push_back("a line ends at " + std::to_string(int(loose[i].x())) + "," + std::to_string(int(loose[i].y())) +
                               " meeting nothing");
    return j;
}

// ---- Per sheet ------------------------------------------------------------------------------

// What a reader finds on one sheet: circles (nodes), labels, other texts,
// and its ink: the length of every line and circle drawn and the width of
// every text, in dots (a text as much ink as a line under it).
struct SheetRead {
    int nodes = 0, labels = 0, texts = 0;
    double ink = 0;
    QRectF box;  // around what is drawn
};

// Each sheet of a printed job, 1 to `sheets` (index 0 unused).
inline std::vector<SheetRead> ReadSheets(const RecordingCanvas& c, int sheets) {
    std::vector<SheetRead> out(size_t(std::max(sheets, 0)) + 1);
    RecordingCanvas measure(c.horizontalResolution(), 1000, 1000);
    auto take = [](SheetRead& s, const QRectF& r) { s.box = s.box.isNull() ? r : s.box.united(r); };
    for (const CanvasCall& call : c.calls) {
        if (call.page < 1 || call.page > sheets) continue;
        SheetRead& s = out[size_t(call.page)];
        switch (call.kind) {
        case CanvasCall::Text: {
            measure.setFontSize(call.font.size);
            const double w = measure.textWidth(call.text);
            const Corners box = Turned(QPointF(call.x(), call.y()), w, measure.textHeight(call.text), call.font.orientation);
            take(s, BoundsOf(Of(box)));
            s.ink += w;
            if (call.text.startsWith(QLatin1Char('K'))) ++s.labels;
            else ++s.texts;
            break;
        }
        case CanvasCall::Line:
            s.ink += std::hypot(call.x2() - call.x(), call.y2() - call.y());
            take(s, QRectF(QPointF(call.x(), call.y()), QPointF(call.x2(), call.y2())).normalized());
            break;
        case CanvasCall::Ellipse:
            ++s.nodes;
            s.ink += M_PI * (call.x2() - call.x());
            take(s, QRectF(QPointF(call.x(), call.y()), QPointF(call.x2(), call.y2())).normalized());
            break;
        default:
            break;
        }
    }
    return out;
}

// ---- Lines side by side ---------------------------------------------------------------------

// Two lines running side by side: how far apart, and along how much of them.
struct SideBySide {
    QLineF a, b;
    double apart = 0, along = 0;
};

// The lines of `d` that run side by side (within a degree of parallel, over
// at least `along` of their length) nearer than `pitch` but not on one
// line (a line drawn over another, as the shared legs of a comb are, reads
// as one): each such pair once.
inline std::vector<SideBySide> LinesTooClose(const Diagram& d, double pitch, double along) {
    std::vector<SideBySide> out;
    Grid grid(std::max(64.0, 4 * pitch));
    for (size_t i = 0; i < d.lines.size(); ++i) grid.add(BoundsOf(Of(d.lines[i])), int(i));
    const double sine = std::sin(M_PI / 180);
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const QLineF& a = d.lines[i];
        const double len = a.length();
        if (len < along) continue;
        const QPointF u = (a.p2() - a.p1()) / len, n(-u.y(), u.x());
        for (const int k : grid.near(BoundsOf(Of(a)).adjusted(-pitch, -pitch, pitch, pitch))) {
            if (size_t(k) <= i) continue;
            const QLineF& b = d.lines[size_t(k)];
            const double lb = b.length();
            if (lb < along) continue;
            const QPointF v = (b.p2() - b.p1()) / lb;
            if (std::abs(u.x() * v.y() - u.y() * v.x()) > sine) continue;
            // across: from a's line to b's middle; along: the overlap of their spans
            const QPointF mid = (b.p1() + b.p2()) / 2 - a.p1();
            const double apart = std::abs(QPointF::dotProduct(mid, n));
            if (apart < 0.5 || apart >= pitch) continue;
            const double b0 = QPointF::dotProduct(b.p1() - a.p1(), u), b1 = QPointF::dotProduct(b.p2() - a.p1(), u);
            const double overlap = std::min(len, std::max(b0, b1)) - std::max(0.0, std::min(b0, b1));
            if (overlap < along) continue;
            out.push_back({a, b, apart, overlap});
        }
    }
    return out;
}

}  // namespace drawn
