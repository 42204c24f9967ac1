#pragma once
// The laid-out diagram and its drawing (schedule/network_diagram.h): its
// nodes and arrows as they are drawn, drawn whole or a page region of it,
// and the whole of it moved.
//
// Rules kept here:
//  - a node's number stands in its upper half (red), its earliest time in
//    the lower left (blue) and its latest time in the lower right quarter
//    (green), with the horizontal diameter, the lower radius and the circle;
//  - an arrow is drawn red when critical, its label turned along it, and
//    its arrowhead;
//  - a page draws only what crosses it: the nodes whose centre lies in it,
//    the labels whose middle lies in it (kept inside it), the lines as far
//    as they run through it, the arrowheads whose tip lies in it.
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <vector>

#include "core/records.h"
#include "schedule/network_diagram_arrows.h"
#include "schedule/network_diagram_geometry.h"
#include "schedule/network_diagram_labels.h"
#include "schedule/network_diagram_placement.h"

class PrintCanvas;

struct TDiagramNode {
    QPoint centre;
    QString number, earliest, latest;   // red, blue, green
    TTextBox numberBox, earliestBox, latestBox;
    QRect box;                          // the circle and its texts
};
struct TDiagramArrow {
    QPoint tail, head;                  // the centres of its events' circles
    TArrowShape shape;
    bool critical = false;
    QString label;
    TArrowLabel placed;
    bool shared = false;                // along the line into the end event that arrows from far off share
    // What it draws: its legs, less those it shares with the arrows before
    // it (a comb's legs out of and into the circles) where they are drawn
    // already in its colour. None: its whole path.
    QVector<QLine> lines;
};
struct TNetworkDrawing {
    TDiagramMetrics m;
    std::vector<TDiagramNode> nodes;
    std::vector<TDiagramArrow> arrows;
    QRect bounds;                       // everything drawn
    int crowdedLabels = 0;              // labels that found no free place
    int brokenUnder = 0;                // of those, the ones with the lines under them broken
};

// What an arrow draws: its lines, or where it has none its whole path.
QVector<QLine> DrawnLines(const TDiagramArrow& arrow);
// The same, each line in turn (no list made).
template <class Visit>
void ForEachDrawnLine(const TDiagramArrow& arrow, const Visit& visit) {
    if (!arrow.lines.isEmpty()) {
        for (const QLine& l : arrow.lines) visit(l);
        return;
    }
    QPoint from = arrow.shape.from;
    for (const QPoint& bend : arrow.shape.bends) {
        visit(QLine(from, bend));
        from = bend;
    }
    visit(QLine(from, arrow.shape.to));
}
// The box around what an arrow draws: its lines and its arrowhead.
QRect DrawnExtent(const TDiagramArrow& arrow);

// What a page of the diagram draws: indexes into the drawing's nodes and arrows.
struct TDiagramPageItems {
    std::vector<int> nodes;     // centre on the page
    std::vector<int> arrows;    // a leg, the label or the arrowhead on the page
    QRect own;                  // where what it draws stands (the page less its edge strip)
};
// Draws the diagram: each node's number (red), earliest time (blue), latest
// time (green), the horizontal diameter, the lower radius and the circle;
// then each arrow, red when critical, its label turned along it, and its
// arrowhead. The brush is expected clear; font colour and pen are black and
// the font size the diagram's afterwards. With a region (a page of a
// diagram spread over several), only what belongs there, moved by the
// region's top-left corner: the nodes whose centre lies in it, the labels
// whose middle lies in it (kept inside it), the lines as far as they run
// through it, the arrowheads whose tip lies in it.
// `at`: where on the sheet the region's top-left corner goes.
void DrawNetworkDiagram(PrintCanvas& c, const TNetworkDrawing& d, const QRect& region = QRect(),
                        const TDiagramPageItems* items = nullptr, QPoint at = QPoint());

// Every point of the drawing moved by `by`.
void MoveDiagram(TNetworkDrawing& d, QPoint by);

// The window and the picture: a diagram whose nodes stand far from the top
// or the left (a few events at the middle height of many rows) is moved up
// and left to where a first row and column would stand; the events move
// with it. Returns the move.
QPoint MoveDiagramToTopLeft(TNetworkDrawing& d, std::vector<TVorb>& sortedEvents);
// The events moved by `by`, as their drawing was.
void MoveNetworkEvents(std::vector<TVorb>& sortedEvents, QPoint by);
