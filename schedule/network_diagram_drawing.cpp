/*
 * Draws the laid-out diagram on a PrintCanvas, either whole or one page region of it, and moves
 * every stored point of a drawing. An arrow's lines come from its explicit `lines` or else from
 * its path: tail end, the bends, head end. DrawNetworkDiagram writes each node's texts and circle
 * before the arrows, and keeps the canvas's font size and pen changes local to the call.
 * MoveDiagramToTopLeft moves the drawing and the sorted events together, so the caller's events
 * keep matching the picture.
 */
#include "schedule/network_diagram_drawing.h"

#include <QColor>
#include <algorithm>
#include <limits>

#include "platform/print_canvas.h"

using namespace diagram_geometry;

namespace {

const QColor kNumberColour(255, 0, 0);    // red
const QColor kEarliestColour(0, 0, 255);  // blue
const QColor kLatestColour(0, 128, 0);    // green
const QColor kCriticalColour(255, 0, 0);  // red

}  // namespace

// An arrow's own `lines` win over its path, so shared comb legs that were left out stay out.
QVector<QLine> DrawnLines(const TDiagramArrow& arrow) {
    if (!arrow.lines.isEmpty()) return arrow.lines;
    QVector<QLine> whole;
    whole.reserve(arrow.shape.bends.size() + 1);
    ForEachDrawnLine(arrow, [&whole](const QLine& l) { whole << l; });
    return whole;
}

QRect DrawnExtent(const TDiagramArrow& arrow) {
    // Starts inverted so that the first point taken sets both ends; the arrowhead counts even
    // where the lines alone would end sooner.
    int x1 = std::numeric_limits<int>::max(), y1 = x1, x2 = std::numeric_limits<int>::min(), y2 = x2;
    auto take = [&](QPoint p) {
        x1 = std::min(x1, p.x());
        y1 = std::min(y1, p.y());
        x2 = std::max(x2, p.x());
        y2 = std::max(y2, p.y());
    };
    ForEachDrawnLine(arrow, [&](const QLine& l) {
        take(l.p1());
        take(l.p2());
    });
    for (const QPoint& p : arrow.shape.head) take(p);
    return x1 > x2 ? QRect() : QRect(QPoint(x1, y1), QPoint(x2, y2));
}

void DrawNetworkDiagram(PrintCanvas& c, const TNetworkDrawing& d, const QRect& region,
                        const TDiagramPageItems* items, QPoint at) {
    const bool whole = region.isNull();
    // A point p is drawn at p - shift, that is, p - region.topLeft() + at; drawn whole, nothing
    // moves.
    const QPoint shift = whole ? QPoint() : region.topLeft() - at;
    const int32_t r = d.m.radius;
    // What belongs to the page (nodes, labels, arrowheads) by where it
    // stands; lines as far as they run through the region.
    const QRect own = items && !items->own.isNull() ? items->own : region;
    auto here = [&](QPoint p) { return whole || own.contains(p); };
    // A word drawn on a page stays inside it: only a node cut by a page edge,
    // where no gap between nodes was found, would reach over it.
    auto corner = [&](const TTextBox& box) {
        // Pulls a text box back onto the page. For example, with the page's right edge at 999 and
        // the box's right edge at 1050, the corner moves 51 left.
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
    // Holds the size last set on the canvas, so setFontSize is called only when a box wants a
    // different size; a box size of 0 means the diagram's size.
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
        // Whether a node is drawn depends only on its centre; its texts and circle follow it even
        // where they cross the edge.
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
        const bool head = here(a.shape.head[1]);
        bool pen = false;
        auto penOn = [&] {
            if (!pen && a.critical) c.setPenColor(kCriticalColour);
            pen = true;
        };
        auto drawLine = [&](QPoint from, QPoint to) {
            // Leaves out a line entirely outside the region and shortens one that crosses its
            // edge.
            if (!whole && !ClipLine(from, to, region)) return;
            penOn();
            c.line(from.x() - shift.x(), from.y() - shift.y(), to.x() - shift.x(), to.y() - shift.y());
        };
        ForEachDrawnLine(a, [&](const QLine& l) { drawLine(l.p1(), l.p2()); });
        if (label) {
            penOn();
            // A label box without its own size is replaced by a temporary box carrying the placed
            // font size, so sizeFor can choose it.
            sizeFor(a.placed.box.fontSize > 0 ? a.placed.box : TTextBox{{}, {}, 0, a.placed.fontSize});
            c.setFontOrientation(a.placed.box.orientation);
            const QPoint p = corner(a.placed.box);
            c.textOut(p.x(), p.y(), a.label);
            // Turns the font back to level so that the node texts and later labels are not drawn
            // rotated.
            c.setFontOrientation(0);
        }
        if (head) {
            penOn();
            QVector<QPoint> tri(a.shape.head.begin(), a.shape.head.end());
            for (QPoint& p : tri) p -= shift;
            c.polygon(tri);
        }
        if (pen) c.setPenColor(Qt::black);
    };
    if (items) {
        // Draws just the indexed nodes and arrows of one page, in their list order.
        for (int i : items->nodes) drawNode(d.nodes[size_t(i)]);
        for (int i : items->arrows) drawArrow(d.arrows[size_t(i)]);
    } else {
        for (const TDiagramNode& n : d.nodes) drawNode(n);
        for (const TDiagramArrow& a : d.arrows) drawArrow(a);
    }
    if (size != d.m.fontSize) c.setFontSize(d.m.fontSize);
}

void MoveDiagram(TNetworkDrawing& d, QPoint by) {
    // A zero move leaves the drawing untouched.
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

void MoveNetworkEvents(std::vector<TVorb>& sortedEvents, QPoint by) {
    // Starts at index 1, so the first event is left as it stands.
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
        sortedEvents[pos].Durasi += by.x();
        sortedEvents[pos].Mulai += by.y();
    }
}

QPoint MoveDiagramToTopLeft(TNetworkDrawing& d, std::vector<TVorb>& sortedEvents) {
    if (d.bounds.isNull()) return {};
    const TDiagramMetrics& m = d.m;
    // A whole empty row above, or column left, is taken away; what reaches
    // above or left of the picture is brought in.
    int dx = 0, dy = 0;
    // Moves the picture only when its top is more than one row pitch down, or above 0. For
    // example, with rowPitch 100 and top 350, dy = 50 - 350 = -300, which brings the top to 50.
    if (d.bounds.top() > m.rowPitch || d.bounds.top() < 0) dy = m.rowPitch / 2 - d.bounds.top();
    // Likewise for the left edge: with m.left 40, colPitch 120 and left 400, dx = 20 - 400 = -380,
    // bringing the left edge to 20.
    if (d.bounds.left() > m.left + m.colPitch || d.bounds.left() < 0) dx = m.left / 2 - d.bounds.left();
    const QPoint by(dx, dy);
    MoveDiagram(d, by);
    MoveNetworkEvents(sortedEvents, by);
    return by;
}
