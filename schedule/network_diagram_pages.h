#pragma once
// The diagram on paper (schedule/network_diagram.h): the size it is printed
// at, the pages a diagram too large for one is cut into, what each page
// draws, and the sheets they are printed on.
//
// Rules kept here:
//  - the printed diagram is drawn at full size when it fits the page, else
//    smaller by whole points of its font down to 6 pt (every length with
//    it), else at 6 pt over several pages cut between node rows and where no
//    node stands; each word is drawn whole on one page (a node a cut falls
//    across, where nodes stand closer than a page everywhere, on the page of
//    its centre, each page showing half a node of its neighbours' edge);
//    a diagram that does not fit where it stands is moved to the page's
//    top-left corner, and a page on which nothing is drawn is left out;
//  - each page keeps only what it draws; a page under a quarter inked, or
//    lower or narrower than half a sheet, shares a sheet with the page
//    before it, or takes the next one onto its sheet, where there is room
//    beside what that sheet holds (a half column pitch apart) or below it
//    (a half row pitch apart);
//  - a page of the cut on which no node stands and no label is written
//    (only stretches of lines running on to other pages) is left out: the
//    lines go on on the pages of their ends and labels;
//  - over several sheets, each names its place at its foot, in a strip
//    kept free of the drawing: "Lembar 3 / 12 (Baris 2, Kolom 3)".
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/records.h"
#include "schedule/network_diagram_drawing.h"
#include "schedule/network_diagram_labels.h"
#include "schedule/network_diagram_layout.h"
#include "schedule/network_diagram_placement.h"

class PrintCanvas;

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

struct TPrintedDiagram {
    TNetworkDrawing drawing;
    std::vector<QRect> pages;           // the regions, across then down; none blank
    std::vector<TDiagramPageItems> items;  // what each draws
    std::vector<int> sheet;             // the sheet each is printed on (several on one for a low strip)
    std::vector<QPoint> at;             // where on its sheet
    std::vector<QPoint> place;          // its column (x) and row (y) in the cut, from 1; none on one page
    int32_t captionTop = -1;            // where each sheet names its place (none on one page)
};
int PrintedSheetCount(const TPrintedDiagram& p);
// What sheet `sheet` (from 0) says of its place: "Lembar 3 / 12 (Baris 2,
// Kolom 3)", every page it holds named ("; " between them), or, where that
// is wider than `width` (a `measure` of the text), the rows and columns it
// spans ("Baris 1–4, Kolom 2–3"); empty on a diagram of one page.
QString PrintedSheetCaption(const TPrintedDiagram& p, int sheet, int32_t width = 0,
                            const std::function<int32_t(const QString&)>& measure = {});
// Every sheet, a new page before each but the first; `going` (sheets done,
// sheets in all) is asked before each further sheet and at the end; false
// from it stops the drawing, and the function gives false.
bool DrawPrintedDiagram(PrintCanvas& c, const TPrintedDiagram& p, const std::function<bool(int done, int total)>& going = {});
// The printed diagram on pages of `page` dots, from the full-size metrics:
// at full size when it fits one page; else at the first smaller font size
// (down to kSmallestDiagramFont) at which it fits; else at that smallest
// size over several pages, no label across a cut. Places the events at the
// size chosen (and moved with the drawing); at each size a crowded diagram
// is spread as PlaceAndLayOutNetwork does. `going` is told how far the
// layout has come (0 to 99) between its steps and, every few hundredths of a
// second, within them (TDiagramLayoutProgress); false from it ends the
// layout early with no pages.
TPrintedDiagram LayOutPrintedDiagram(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& full,
                                     QSize page, const std::function<bool(int percent)>& going = {});
