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
// arrowhead, or where the label lies over its own arrow.
// With `extents` (of every arrow), an arrow whose box lies off the label
// is passed at once.
class TArrowExtents;
bool BreakLinesUnderLabel(std::vector<TDiagramArrow>& arrows, size_t label, const TDiagramMetrics& m,
                          const TArrowExtents* extents = nullptr);

// Each arrow's box (its DrawnExtent, or a box around it), filed in bands
// across the diagram, `band` dots high: the arrows whose box comes near
// a label are found without looking at every arrow.
class TArrowExtents {
public:
    TArrowExtents() = default;
    TArrowExtents(std::vector<QRect> boxes, int band);
    size_t size() const { return boxes_.size(); }
    // Each arrow whose box does not lie wholly left of `left`, right of
    // `right`, above `top` or below `bottom` (and each without a box),
    // once, in no set order, until `visit` says false; false then.
    template <class Visit>
    bool forEachNear(int left, int top, int right, int bottom, const Visit& visit) const;

private:
    int32_t bandOf(int y) const { return int32_t((int64_t(y) - top_) / band_); }
    std::vector<QRect> boxes_;
    int band_ = 1;
    int64_t top_ = 0, bottom_ = -1;  // of the boxes, all together
    std::vector<uint32_t> starts_;   // per band, where its arrows start in `filed_` (and where the last ends)
    std::vector<uint32_t> filed_;
    std::vector<uint32_t> boxless_;
};

template <class Visit>
bool TArrowExtents::forEachNear(int left, int top, int right, int bottom, const Visit& visit) const {
    for (const uint32_t j : boxless_)
        if (!visit(size_t(j))) return false;
    if (starts_.size() < 2 || int64_t(bottom) < top_ || int64_t(top) > bottom_) return true;
    const int32_t last = int32_t(starts_.size()) - 2;
    const int32_t q1 = std::max<int32_t>(0, bandOf(std::max<int64_t>(top, top_)));
    const int32_t q2 = std::min(last, bandOf(int(std::min<int64_t>(bottom, bottom_))));
    for (int32_t q = q1; q <= q2; ++q)
        for (uint32_t k = starts_[size_t(q)]; k < starts_[size_t(q) + 1]; ++k) {
            const uint32_t j = filed_[k];
            const QRect& e = boxes_[j];
            // (an arrow in several of these bands is visited in the first of them)
            if (q != std::max(q1, bandOf(e.top()))) continue;
            if (e.right() < left || e.left() > right || e.bottom() < top || e.top() > bottom) continue;
            if (!visit(size_t(j))) return false;
        }
    return true;
}
