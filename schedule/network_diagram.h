#pragma once
// The node-and-arrow drawing of the network (schedule/network.h), shared by
// the printed diagram (printer dots), the network window and its picture
// (pixels): one circle per event, placed left to right by its earliest time
// and cycling through NetworkRows rows, one arrow per bill-item activity
// from its tail event to each event naming it, critical arrows red.
//
//   SortNetworkNodes(NetworkEvents);                        // by earliest time
//   const TDiagramMetrics m = PrintedDiagramMetrics(RabItems);   // or ScreenDiagramMetrics
//   const int32_t w = PlaceNetworkNodes(NetworkEvents, m, NetworkRows, JadwalMinggu);
//   const TNetworkDrawing d = LayOutNetworkDiagram(KegiatanList, KegiatanHeads, NetworkEvents, m,
//                                                  DiagramCanvasMeasure(canvas));
//   DrawNetworkDiagram(canvas, d);                          // or one page region of it
//
// Rules kept here:
//  - the events are sorted by earliest time, equal times keeping their
//    order; the first (the start event) is neither placed nor drawn;
//  - W, the time axis, is (round(events / rows) + 1) column pitches; an
//    event's x is x0 + round(earliest x W / length); from the third event on
//    the events take the rows in turn, the second (the head of the start
//    activity) stands at x0 and, like the last, at the middle height;
//  - where more events share an earliest time than the diagram has rows
//    (durations of 0, a bill whose durations are not typed yet), the axis
//    counts such a group as the one column of rows it would fill, and the
//    group fills a block of about as many columns as rows (at least the
//    diagram's rows), down the first column, up the next, and so on, so
//    that a chain runs from neighbour to neighbour; the block's further
//    columns move every later event right by as much;
//  - an event whose circle would come within a diameter and a half radius of
//    one placed before it takes the next row of the cycle that is free there,
//    else a row below the others: no two circles are drawn over each other;
//  - node positions are kept in the events' Durasi (x) and Mulai (y);
//  - a node's number stands in its upper half, its earliest time in the
//    lower left and its latest time in the lower right quarter, each at a
//    smaller font where it would not fit inside its part of the circle;
//  - an arrow runs straight from circle to circle; where that line would
//    pass through another node's circle, it takes a detour: out from its
//    tail, along a line beside the straight one, and in to its head; arrows
//    joining two events already joined stand beside the first as the teeth
//    of a comb, sharing their legs (each leg drawn once, a critical
//    arrow's red over a shared one); where no such line is free, along
//    the rows: between two rows of nodes, its label upright on that leg;
//    where that too is blocked, row by row through the gaps between the
//    circles of each row it crosses;
//  - where more arrows come into the end event than leave any one event,
//    those from more than two columns off (not critical) run out of their
//    tail, up or down to the line between rows the end event stands on (or
//    the one beside it on their side) and along it: one line they share,
//    each drawing the stretch not drawn yet, its label by where it joins;
//  - where a label finds no free place (a dense web across few rows), the
//    events are placed and the diagram laid out again with the rows, then
//    the columns, further apart (kDiagramSpreads), until every label is free
//    but for one in a hundred arrows that lies over lines of other arrows
//    alone: those lines are drawn broken around it (as they are under any
//    label still with no free place at the widest spread);
//  - an arrow's label stands a node radius along the arrow from the tail's
//    circle; where that would lie over a node (circle or texts), over an
//    arrow (its own included: a label stands beside its arrow), over a
//    label placed before, or across a page cut, it slides along its arrow to
//    the first free place, keeping its turn, then stands beside it, then
//    below it; only where no place along the arrow is free is its font made
//    smaller, down to 6 pt; then the same along the arrow's other legs,
//    then further off it to either side; on screen its letters stand 4
//    pixels clear of their arrow;
//  - the printed diagram is drawn at full size when it fits the page, else
//    smaller by whole points of its font down to 6 pt (every length with
//    it), else at 6 pt over several pages cut between node rows and where no
//    node stands; each word is drawn whole on one page (a node a cut falls
//    across, where nodes stand closer than a page everywhere, on the page of
//    its centre, each page showing half a node of its neighbours' edge);
//    a diagram that does
//    not fit where it stands is moved to the page's top-left corner, and a
//    page on which nothing is drawn is left out;
//  - the pieces of a diagram of one band of pages lower than half a sheet
//    stand one below the other on a sheet, a half row pitch apart;
//  - a page draws only what crosses it (TPrintedDiagram::items);
//  - rounding is to the nearest integer, halves to even; the printed lengths
//    are given in 1/300 inch and truncated to dots;
//  - the network's length must be above 0 (NetworkLengthZeroMsgText).
#include <QLine>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/cell_text.h"
#include "core/records.h"

class PrintCanvas;

struct TDiagramMetrics {
    int32_t rowPitch = 0;     // A: between node rows; also the top y0 of the first row
    int32_t colPitch = 0;     // B: one column of the time axis
    int32_t left = 0;         // x0
    int32_t radius = 0;       // r
    int32_t textOffset = 0;   // o: the texts inside a node
    int32_t labelLift = 0;    // the arrow's label above the arrow
    int32_t labelGap = 0;     // the least clear gap between a label's letters and its arrow
    int32_t headLength = 0;   // the arrowhead's length; its half width is a third of it
    int fontSize = 11;        // points
};

// The wider column pitch is used when any bill item (every sub-division
// code) lasts 1 or 2 weeks, whose short arrows would hide their labels.
bool NetworkNeedsWideColumns(const std::vector<TVorb>& items);

// The printed values, in 1/300 inch converted with `printerScale` (dots per
// 1/300 inch): A 600, B 600 or 750, x0 200, r 108, o 30, lift 45, head 36.
TDiagramMetrics PrintedDiagramMetrics(const std::vector<TVorb>& items, float printerScale);
// `length` (1/300 inch) in printer dots: length x printerScale, truncated.
int32_t ScaleToPrinterDiagram(int32_t length, float printerScale);
// The window's and the picture's values, in pixels: A 200, B 200 or 250,
// x0 50, r 36, o 10, lift 15, head 12, gap 4 (the letters clear of their
// arrow at screen size).
TDiagramMetrics ScreenDiagramMetrics(const std::vector<TVorb>& items);

// "Durasi jaringan ..." : a network of length 0 cannot be laid out.
QString NetworkLengthZeroMsgText();

// Sorts the events by earliest time (Hari), equal times keeping their order.
void SortNetworkNodes(std::vector<TVorb>& events);

// Places the sorted events (Durasi := x, Mulai := y); returns W. Needs
// length > 0; rows below 1 count as 1.
int32_t PlaceNetworkNodes(std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows, int32_t length);

// The rows the placed events take: `rows`, or more when events had to move
// below them to stand clear of each other. Pictures size their height by it.
int32_t PlacedNetworkRows(const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows);

// The diagram drawn smaller, by whole points of its font: every length
// times fontSize / m.fontSize, rounded.
TDiagramMetrics ScaleDiagramMetrics(const TDiagramMetrics& m, int fontSize);
// The smallest font the diagram or a label is shrunk to: that of any printed figure.
constexpr int kSmallestDiagramFont = kFigureMinFont;

// One arrow from the centre of its tail node to the centre of its head node.
struct TArrowShape {
    QPoint from, to;          // both ends moved inward by the node radius
    QVector<QPoint> bends;    // a detour's corners between them (none: straight)
    QPoint label;             // top-left corner of the label where it stands first
    int orientation = 0;      // the label's turn, tenths of a degree
    double angle = 0;         // the angle of the line the label runs along, radians (y downwards)
    QPoint labelFrom, labelTo;  // that line: the whole arrow, or a detour's middle leg
    double labelStart = 0;    // how far along it the label's first place starts
    QVector<QPoint> head;     // base corner, tip, base corner
    // from, the bends, to
    QVector<QPoint> path() const;
};
TArrowShape NetworkArrowShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TDiagramMetrics& m);
// The arrow between the same centres taking a detour `offset` away from the
// straight line (positive: to its right as it runs): out of the tail's
// circle to a corner, along the straight line's parallel, into the head's
// circle. Offset 0 is NetworkArrowShape.
TArrowShape NetworkDetourShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset,
                               const TDiagramMetrics& m);
// The three corners of an arrowhead of the given length at `tip` for the
// arrow's angle (radians): tip + (-a, +a/3) turned, tip, tip + (-a, -a/3) turned.
QVector<QPoint> ComputeArrowHead(QPoint tip, double angle, int32_t length);
// A further arrow between two events already joined: out of the tail's
// circle along the straight line, straight across it by `offset` (positive:
// to the right as the arrow runs), along, back across and into the head's
// circle. The arrows of one side share their legs across the line, so that
// many of them between the same two events draw a comb, not a fan.
TArrowShape NetworkCombShape(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offset, const TDiagramMetrics& m);
// The ways round for an arrow that crosses rows of nodes where no line
// beside the straight one is free: out of its tail to the right, up or down
// to the line halfway between two rows, along it, and down or up into its
// head from the left; the nearest such lines and turning points first.
// `rowOrigin` is the y of a node row. Each way as its corners (the arrow
// runs through them from circle to circle).
std::vector<std::array<QPoint, 4>> NetworkChannelCorners(QPoint tail, QPoint head, const TDiagramMetrics& m, int32_t rowOrigin);

// The label of an arrow: "K" + activity number + " = " + duration.
QString NetworkArrowLabel(const TVorb& activity);

// ---- Keeping the words apart -------------------------------------------------------------

// A text as the canvas draws it: its top-left corner, its size, turned by
// `orientation` tenths of a degree counter-clockwise about that corner.
struct TTextBox {
    QPoint corner;
    QSize size;
    int orientation = 0;
    int fontSize = 0;           // points; 0: the diagram's
    std::array<QPointF, 4> corners() const;  // the four corners on the page
    QPolygonF outline() const;               // the same as a polygon
    QRect bounds() const;                    // the upright box around them
};

// The width and height of a text at a font size (points).
using TDiagramMeasure = std::function<QSize(const QString& text, int points)>;
// Measured with the canvas's own font; its font size is left as it was.
TDiagramMeasure DiagramCanvasMeasure(PrintCanvas& c);

// The places a label may not take: node circles, texts already placed
// (nor nearer to them than `clearance`), and the page cuts no word may
// cross. Kept in cells, so that a query looks at its neighbourhood only.
class TDiagramSpace {
public:
    explicit TDiagramSpace(int cell = 256, double clearance = 0);
    // Room for about that many shapes, each filed in a few cells.
    void reserve(size_t shapes);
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
    // What the box would lie over: 0 when it is free; a cut counts as many.
    // The legs of arrow `owner` do not count (-1: every leg counts).
    // Counting stops at `enough`. With a `clearance` of 0 or more, that
    // one instead of the space's. Without `lines`, the arrows' legs do not count.
    int conflicts(const TTextBox& box, int owner = -1, int enough = std::numeric_limits<int>::max(),
                  double clearance = -1, bool lines = true) const;
    bool isFree(const TTextBox& box) const { return conflicts(box) == 0; }
    // The same, and the first shape found under the box (-1: none, or only cuts).
    int conflictsNoting(const TTextBox& box, int owner, int enough, int* first) const {
        return query(box, owner, enough, -1, true, first, -1);
    }
    // Does the box lie over that one shape (as conflicts counts it)?
    bool liesOver(const TTextBox& box, int shape, int owner = -1) const {
        return query(box, owner, 1, -1, true, nullptr, shape) > 0;
    }
    // How many shapes stand in the cells the rectangle touches (a shape
    // reaching over several cells counts in each): how crowded it is there.
    int crowding(const QRect& r) const;

private:
    struct Shape {
        bool circle = false;
        QPointF centre;
        double radius = 0;
        std::array<QPointF, 4> points;  // a leg's two ends, a text's four corners
        int count = 0;
        QRectF box;           // around it all: most shapes of a cell are told apart by it alone
        QPointF normal;       // a leg's unit normal
        int owner = -1;       // a leg's arrow
    };
    int query(const TTextBox& box, int owner, int enough, double clearance, bool lines, int* first, int only) const;
    int32_t cellOf(int v) const;
    // Each cell the rectangle touches, until `visit` says true.
    template <class Visit>
    bool forCellsIn(const QRect& r, const Visit& visit) const;
    template <class Visit>
    bool forCellsAlong(QPoint a, QPoint b, int reach, const Visit& visit) const;
    int cell_;
    double clearance_;
    std::vector<Shape> shapes_;
    // Each cell's shapes, as a list through `entries_` from its last one.
    struct Cell {
        int last = -1, count = 0;
    };
    struct Entry {
        int shape, next;
    };
    void file(int64_t key, int index);
    // The cells in one open table (keys probed in turn from their hash; a
    // free slot holds kNoCell), grown to keep it at most half full.
    static constexpr int64_t kNoCell = std::numeric_limits<int64_t>::min();
    const Cell* findCell(int64_t key) const;
    size_t slotOf(int64_t key) const;
    std::vector<int64_t> cellKeys_;
    std::vector<Cell> cells_;
    size_t cellsUsed_ = 0;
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
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
};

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
// With a `budget`, each place tried takes one from it; once it is spent,
// the label tries its places beside and below its arrow at the diagram's
// font size only (a layout gives all its labels one budget in proportion to
// their number, so that a crowded diagram costs no more than a few places
// a label).
TArrowLabel PlaceArrowLabel(const TArrowShape& arrow, const QString& label, const TDiagramMetrics& m,
                            const TDiagramMeasure& measure, const TDiagramSpace& space, int owner = -1,
                            int64_t* budget = nullptr);
// The part of a label's box its letters take: a K, digits and "=" stand on
// the baseline, nothing of them reaches into the space below it.
TTextBox LabelInk(const TTextBox& box);

// ---- The laid-out diagram ----------------------------------------------------------------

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

// A label that found no free place, over lines of other arrows alone: each
// line is drawn broken around it (it passes under the label, a clear gap
// off its letters), as a drawing breaks a line under a text. Nothing is
// broken, and false, where a break would take a line's corner or an
// arrowhead, or where the label lies over its own arrow.
bool BreakLinesUnderLabel(std::vector<TDiagramArrow>& arrows, size_t label, const TDiagramMetrics& m);

// Every placed event, and every bill-item activity (not the start and the
// end one) to each of its head events where both ends are placed, with the
// labels placed clear of the nodes and of each other (by a twentieth of the
// node radius) and off `cutsX`/`cutsY`.
TNetworkDrawing LayOutNetworkDiagram(const std::vector<TVorb>& kegiatan,
                                     const std::vector<std::vector<int32_t>>& heads,
                                     const std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m,
                                     const TDiagramMeasure& measure, const std::vector<int32_t>& cutsX = {},
                                     const std::vector<int32_t>& cutsY = {});

// How much further apart a diagram's rows and columns stand, in tenths.
struct TDiagramSpread {
    int rows = 10, columns = 10;
};
// The steps a crowded diagram is tried at, from none on: the rows apart first.
constexpr TDiagramSpread kDiagramSpreads[] = {{10, 10}, {15, 10}, {20, 15}, {20, 20}, {30, 30}};
// The row and column pitches spread; the circles, texts and labels keep their size.
TDiagramMetrics SpreadDiagramMetrics(const TDiagramMetrics& m, TDiagramSpread spread);
// How many labels of a diagram of so many arrows may be left over lines
// broken under them rather than the diagram spread further: one in a hundred.
int BreaksAllowed(size_t arrows);
// Places the events and lays the diagram out at `m`; where a label finds no
// free place there (a dense web of arrows across few rows), both again at
// each step of kDiagramSpreads until every label is free, or no more than
// BreaksAllowed are left over lines alone (broken under them). A step still
// too close is given up at the first label found with no free place that
// the lines cannot pass under, or at one more than that many, those where
// the most lines cross tried first on their own (of them, no more than a
// quarter of that many may be over lines). The events stay placed as
// drawn; `axis` gets the time axis W they were placed on.
TNetworkDrawing PlaceAndLayOutNetwork(const std::vector<TVorb>& kegiatan, const std::vector<std::vector<int32_t>>& heads,
                                      std::vector<TVorb>& sortedEvents, const TDiagramMetrics& m, int32_t rows,
                                      int32_t length, const TDiagramMeasure& measure, int32_t* axis = nullptr);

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

// ---- On paper ----------------------------------------------------------------------------

// Does everything drawn lie on a page of that size (from its top-left corner)?
bool DiagramFitsPage(const QRect& bounds, QSize page);
// The pages of a diagram too large for one: cut across between the node
// boxes and down where no node box stands (at the middle of the gap, or as
// late as the page allows), from the page's origin over the bounds; each
// region at most a page large; across, then down. Where a gap between both
// the nodes and the labels lies within the page, the cut falls in that;
// where no gap at all does, at the page's edge.
std::vector<QRect> DiagramPageRegions(const std::vector<QRect>& nodeBoxes, const QRect& bounds, QSize page,
                                      const std::vector<QRect>& labelBoxes = {});

// For each region, what crosses it; the regions are those of DiagramPageRegions
// (a grid, across then down). Each item is looked at once, not once a page.
// With a `bleed`, each page shows that much of its neighbours around its
// region: the lines running there are drawn on it too.
std::vector<TDiagramPageItems> DiagramPageContents(const TNetworkDrawing& d, const std::vector<QRect>& regions,
                                                   int32_t bleed = 0);

// Every point of the drawing moved by `by`.
void MoveDiagram(TNetworkDrawing& d, QPoint by);

struct TPrintedDiagram {
    TNetworkDrawing drawing;
    std::vector<QRect> pages;           // the regions, across then down; none blank
    std::vector<TDiagramPageItems> items;  // what each draws
    std::vector<int> sheet;             // the sheet each is printed on (several on one for a low strip)
    std::vector<QPoint> at;             // where on its sheet
};
int PrintedSheetCount(const TPrintedDiagram& p);
// Every sheet, a new page before each but the first; `going` (sheets done,
// sheets in all) is asked before each further sheet and at the end; false
// from it stops the drawing, and the function gives false.
bool DrawPrintedDiagram(PrintCanvas& c, const TPrintedDiagram& p, const std::function<bool(int done, int total)>& going = {});
// The printed diagram on pages of `page` dots, from the full-size metrics:
// at full size when it fits one page; else at the first smaller font size
// (down to kSmallestDiagramFont) at which it fits; else at that smallest
// size over several pages, no label across a cut. Places the events at the
// size chosen (and moved with the drawing); at each size a crowded diagram
// is spread as PlaceAndLayOutNetwork does. `cancelled`, asked between the
// steps, ends the layout early with no pages.
TPrintedDiagram LayOutPrintedDiagram(const std::vector<TVorb>& kegiatan,
                                     const std::vector<std::vector<int32_t>>& heads,
                                     std::vector<TVorb>& sortedEvents, const TDiagramMetrics& full, int32_t rows,
                                     int32_t length, const TDiagramMeasure& measure, QSize page,
                                     const std::function<bool()>& cancelled = {});

// The window and the picture: a diagram whose nodes stand far from the top
// or the left (a few events at the middle height of many rows) is moved up
// and left to where a first row and column would stand; the events move
// with it. Returns the move.
QPoint MoveDiagramToTopLeft(TNetworkDrawing& d, std::vector<TVorb>& sortedEvents);
