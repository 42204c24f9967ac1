#pragma once
// The spatial index of the diagram (schedule/network_diagram.h): the node
// circles, the texts and the arrows' legs placed so far, and the page cuts,
// kept in cells so that a query looks at its neighbourhood only. What a
// label would lie over, what circle a line would pass through.
//
// Rules kept here:
//  - a text lies over a circle, a text or a leg nearer to it than the
//    clearance (shapes that only touch are apart); a leg is judged against
//    the letters of a label (above its baseline) alone;
//  - a line passes through a circle nearer to its centre than its radius
//    and the clearance;
//  - a text reaching over a page cut by no more than the overhang (the
//    strip of its neighbour a page shows) on the side away from its middle
//    is not cut; any other text across a cut counts as many conflicts.
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "schedule/network_diagram_geometry.h"

// The places a label may not take: node circles, texts already placed
// (nor nearer to them than `clearance`), and the page cuts no word may
// cross. Kept in cells, so that a query looks at its neighbourhood only.
class TDiagramSpace {
public:
    explicit TDiagramSpace(int cell = 256, double clearance = 0);
    // Room for about that many circles, texts and legs, each filed in a few cells.
    void reserve(size_t circles, size_t texts, size_t legs);
    void addCircle(QPoint centre, int radius);
    void addText(const TTextBox& box);
    // An arrow's leg; `owner` names the arrow, so that its own label may
    // be checked against it apart (PlaceArrowLabel).
    void addSegment(QPoint a, QPoint b, int owner);
    // The first circle the segment passes through (nearer to it than the
    // clearance), other than those centred at `skipA` and `skipB`; false when none.
    bool segmentMeetsCircle(QPoint a, QPoint b, QPoint skipA, QPoint skipB) const {
        return circleMet(a, b, skipA, skipB).has_value();
    }
    // That circle: its centre, and how near a line may come to it
    // (its radius and the clearance).
    struct CircleMet {
        QPoint centre;
        double reach = 0;
    };
    std::optional<CircleMet> circleMet(QPoint a, QPoint b, QPoint skipA, QPoint skipB) const;
    // Page cuts: the x of each cut down the diagram, the y of each across.
    // A text reaching over a cut by no more than `overhang` (the strip of
    // its neighbour a page shows) on the side away from its middle is
    // drawn whole on the page of its middle: it is not cut.
    void setCuts(std::vector<int32_t> xs, std::vector<int32_t> ys, int32_t overhang = 0);
    // How far a text keeps from the texts placed (a blank between two
    // words), where that is more than the clearance; not with a clearance
    // of its own given to conflicts.
    void setTextGap(double gap) { textGap_ = gap; }
    // What the box would lie over: 0 when it is free; a cut counts as many.
    // The legs of arrow `owner` do not count (-1: every leg counts).
    // Counting stops at `enough`. With a `clearance` of 0 or more, that
    // one instead of the space's. Without `lines`, the arrows' legs do not count.
    int conflicts(const TTextBox& box, int owner = -1, int enough = std::numeric_limits<int>::max(),
                  double clearance = -1, bool lines = true) const;
    bool isFree(const TTextBox& box) const { return conflicts(box) == 0; }
    // The same, and the first shape found under the box (-1: none, or only cuts).
    int conflictsNoting(const TTextBox& box, int owner, int enough, int* first) const {
        return query(box, {.owner = owner, .enough = enough, .first = first});
    }
    // Does the box lie over that one shape (as conflicts counts it)?
    bool liesOver(const TTextBox& box, int shape, int owner = -1) const {
        return query(box, {.owner = owner, .enough = 1, .only = shape}) > 0;
    }
    // Where along a slide the box surely lies over a shape, as liesOver
    // judges it: the box at `first` moved by `offset` and then by t *
    // `shift`, each place off its slide by less than `slack` (rounded to
    // whole dots). The box's part is worked out once, for many shapes.
    class Slide {
    public:
        Slide(const TDiagramSpace& space, const TTextBox& first, QPointF offset, QPointF shift, double slack, int owner = -1);
        // The stretch [lo, hi] of t over which it lies over that shape,
        // empty (lo > hi) where it is sure nowhere; worked out for a leg
        // only (any other shape: empty).
        std::pair<double, double> over(int shape) const;

    private:
        const TDiagramSpace& space_;
        QPointF shift_;
        int owner_;
        double reach_, within_, limit_;
        QRectF around_;
        QPointF middle_;
        diagram_geometry::TurnedRect ink_;
        std::array<QPointF, 4> inkCorners_;
    };
    // How many shapes stand in the cells the rectangle touches (a shape
    // reaching over several cells counts in each): how crowded it is there.
    int crowding(const QRect& r) const;
    // Once many shapes are filed (every arrow routed), each cell's shapes
    // laid out one after another, in the order a query reads them: the
    // shapes of a cell crossed by many long lines are read in a row rather
    // than from all over the index. What any query finds stays the same.
    void pack();

private:
    // The shapes, tens of thousands in a large diagram, each kind in its own
    // list and kept small; a shape's number (as the cells file it) is its
    // place in `shapes_`, which names its kind and its place in that list.
    struct Circle {
        QPoint centre;
        int32_t radius = 0;
    };
    struct Leg {
        QPoint a, b;
        QPointF normal;  // its unit normal
        int owner = -1;  // its arrow
    };
    struct Text {
        TTextBox text;  // (its corners worked out again only for a text its box does not tell apart)
        QRectF box;     // around its corners: most shapes of a cell are told apart by it alone
    };
    enum Kind : uint32_t { kCircleShape, kLegShape, kTextShape };
    static constexpr int kKindShift = 30;
    static constexpr uint32_t kIndexMask = (1u << kKindShift) - 1;
    int addShape(Kind kind, size_t index);
    std::vector<Circle> circles_;
    std::vector<Leg> legs_;
    std::vector<Text> texts_;
    std::vector<uint32_t> shapes_;  // kind << kKindShift | index
    // What a query asks (conflicts, conflictsNoting, liesOver).
    struct Asked {
        int owner = -1;
        int enough = std::numeric_limits<int>::max();
        double clearance = -1;  // below 0: the space's
        bool lines = true;
        int* first = nullptr;   // where given, the first shape found under the box
        int only = -1;          // that one shape alone, no cut
    };
    int query(const TTextBox& box, const Asked& q) const;
    int cutConflicts(const QRect& b, double gap) const;
    int32_t cellOf(int v) const;
    // Each cell the rectangle touches, until `visit` says true.
    template <class Visit>
    bool forCellsIn(const QRect& r, const Visit& visit) const;
    template <class Visit>
    bool forCellsAlong(QPoint a, QPoint b, int reach, const Visit& visit) const;
    int cell_;
    double clearance_;
    double textGap_ = 0;
    // Each cell's shapes, as a list through `entries_` from its last one.
    struct Cell {
        int last = -1, count = 0;
    };
    struct Entry {
        int shape, next;
    };
    void file(int64_t key, int index);
    const Cell* findCell(int64_t key) const;
    std::unordered_map<int64_t, Cell> cells_;  // by CellKey
    std::vector<Entry> entries_;
    // The circles alone, by the height of their centre and then across:
    // what a line is checked against, row by row of nodes it passes,
    // however long it runs.
    struct RowCircle {
        int32_t x, radius;
    };
    std::vector<int32_t> circleRowYs_;                   // sorted
    std::vector<std::vector<RowCircle>> circleRows_;     // each by x
    double widest_ = 0;  // the largest circle's radius
    std::vector<int32_t> cutsX_, cutsY_;
    int32_t overhang_ = 0;
    // (per shape, the query that last looked at it: a query's stamp, all of
    // them cleared when the stamps run out)
    mutable std::vector<uint16_t> seen_;
    mutable uint16_t stamp_ = 0;
};
