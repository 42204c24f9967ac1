#pragma once
// The arrows' labels (schedule/network_diagram.h): the texts measured, a
// label's place beside its arrow clear of everything placed before, and the
// lines broken under a label that found no free place.
//
// Rules kept here:
//  - an arrow's label stands a node radius along the arrow from the tail's
//    circle; where that would lie over a node (circle or texts), over an
//    arrow (its own included: a label stands beside its arrow), over a
//    label placed before, or across a page cut, it slides along its arrow to
//    the first free place, keeping its turn, then stands beside it, then
//    below it; only where no place along the arrow is free is its font made
//    smaller, down to 6 pt; then the same along the arrow's other legs,
//    then further off it to either side; on screen its letters stand 4
//    pixels clear of their arrow;
//  - a label that finds no free place, over lines of other arrows alone,
//    has those lines drawn broken around it.
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "schedule/network_diagram_arrows.h"
#include "schedule/network_diagram_geometry.h"
#include "schedule/network_diagram_placement.h"

class PrintCanvas;
class TDiagramSpace;
struct TDiagramArrow;

// The width and height of a text at a font size (points).
using TDiagramMeasure = std::function<QSize(const QString& text, int points)>;
// Measured with the canvas's own font; its font size is left as it was.
TDiagramMeasure DiagramCanvasMeasure(PrintCanvas& c);

// Where an arrow's label goes: its first place when that is free, else the
// first free place along the arrow, keeping its turn (in steps of half its
// height: towards the head, its end not past the arrowhead's tip, then back
// towards the tail, its start not before the tail's circle), else the same
// places lifted just clear of the arrow (its letters m.labelGap off it),
// else the same below the arrow, else all that at each smaller font size
// down to kSmallestDiagramFont; then the same along the arrow's other legs
// long enough for it, the longest first; then the places at that size
// further off the arrow to either side (up to a node radius and the
// label's height), on its leg and then on the others; where nothing is
// free, the place with the fewest conflicts (the first of them). The space
// is not changed.
struct TArrowLabel {
    TTextBox box;
    int fontSize = 11;
    int conflicts = 0;  // what it lies over where no place was free
};
// What the labels of a diagram are placed with: its lengths, how its texts
// measure, and what is placed so far. With a `budget`, each place tried
// takes one from it; once it is spent, a label tries no places further off
// its legs (a layout gives all its labels one budget in proportion to their
// number, so that a crowded diagram costs no more than a few places a label).
struct TLabelPlacing {
    const TDiagramMetrics& m;
    const TDiagramMeasure& measure;
    const TDiagramSpace& space;
    int64_t* budget = nullptr;
};
// `owner`: the arrow's number in the space, whose own legs a label is judged against apart.
TArrowLabel PlaceArrowLabel(const TArrowShape& arrow, const QString& label, const TLabelPlacing& at, int owner = -1);

// A label that found no free place, over lines of other arrows alone: each
// line is drawn broken around it (it passes under the label, a clear gap
// off its letters), as a drawing breaks a line under a text. Nothing is
// broken, and false, where a break would take a line's corner or an
// arrowhead, or where the label lies over its own arrow. With
// `drawnBoxes` (each arrow's DrawnExtent, as a caller that breaks the lines
// under many labels takes them once: a break only shortens lines), an
// arrow whose box lies off the label is passed at once.
bool BreakLinesUnderLabel(std::vector<TDiagramArrow>& arrows, size_t label, const TDiagramMetrics& m,
                          const std::vector<QRect>* drawnBoxes = nullptr);
