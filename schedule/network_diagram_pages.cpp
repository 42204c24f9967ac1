#include "schedule/network_diagram_pages.h"

#include <algorithm>
#include <limits>

#include "platform/print_canvas.h"
#include "schedule/network_diagram_geometry.h"
#include "schedule/network_diagram_layout.h"

using namespace diagram_geometry;

std::vector<TDiagramPageItems> DiagramPageContents(const TNetworkDrawing& d, const std::vector<QRect>& regions,
                                                   int32_t bleed) {
    std::vector<TDiagramPageItems> items(regions.size());
    if (regions.empty()) return items;
    for (size_t i = 0; i < regions.size(); ++i) items[i].own = regions[i];
    // The regions form a grid: its column and row edges.
    std::vector<int> xs, ys;
    for (const QRect& r : regions) {
        xs.push_back(r.left());
        ys.push_back(r.top());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const auto columns = int(xs.size()), rows = int(ys.size());
    const bool grid = size_t(columns) * size_t(rows) == regions.size();
    auto columnOf = [&](int x) { return std::clamp(int(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) - 1, 0, columns - 1); };
    auto rowOf = [&](int y) { return std::clamp(int(std::upper_bound(ys.begin(), ys.end(), y) - ys.begin()) - 1, 0, rows - 1); };
    // The regions a box may reach (a range of the grid), those holding a point.
    auto each = [&](const QRect& box, const auto& f) {
        if (!grid) {
            for (size_t i = 0; i < regions.size(); ++i)
                if (regions[i].intersects(box)) f(int(i));
            return;
        }
        for (int j = rowOf(box.top()); j <= rowOf(box.bottom()); ++j)
            for (int i = columnOf(box.left()); i <= columnOf(box.right()); ++i) f(j * columns + i);
    };
    auto holding = [&](QPoint p, const auto& f) {
        each(QRect(p, QSize(1, 1)), [&](int i) {
            if (regions[size_t(i)].contains(p)) f(i);
        });
    };
    for (size_t n = 0; n < d.nodes.size(); ++n) holding(d.nodes[n].centre, [&](int i) { items[size_t(i)].nodes.push_back(int(n)); });
    std::vector<int> found;  // (the pages of one arrow)
    for (size_t a = 0; a < d.arrows.size(); ++a) {
        const TDiagramArrow& arrow = d.arrows[a];
        auto add = [&](int i) {
            std::vector<int>& list = items[size_t(i)].arrows;
            if (list.empty() || list.back() != int(a)) list.push_back(int(a));
        };
        found.clear();
        ForEachDrawnLine(arrow, [&](const QLine& l) {
            each(QRect(l.p1(), l.p2()).normalized().adjusted(-bleed, -bleed, bleed, bleed), [&](int i) {
                QPoint p = l.p1(), q = l.p2();
                if (ClipLine(p, q, regions[size_t(i)].adjusted(-bleed, -bleed, bleed, bleed))) found.push_back(i);
            });
        });
        holding(arrow.placed.box.bounds().center(), [&](int i) { found.push_back(i); });
        holding(arrow.shape.head[1], [&](int i) { found.push_back(i); });
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (int i : found) add(i);
    }
    return items;
}

bool DiagramFitsPage(const QRect& bounds, QSize page) {
    if (bounds.isNull()) return true;
    return bounds.left() >= 0 && bounds.top() >= 0 && bounds.right() < page.width() &&
           bounds.bottom() < page.height();
}

namespace {

// Where to cut [from, to) into pieces of at most `page`: in a gap between
// the occupied spans [a, b), at its middle or as late as the piece allows;
// at the piece's end where no gap lies within it. Gives every edge, from
// `from` to `to`.
// The occupied spans [a, b) merged where they overlap.
std::vector<std::pair<int32_t, int32_t>> Taken(std::vector<std::pair<int32_t, int32_t>> spans) {
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int32_t, int32_t>> taken;
    for (const auto& s : spans)
        if (!taken.empty() && s.first < taken.back().second) taken.back().second = std::max(taken.back().second, s.second);
        else taken.push_back(s);
    return taken;
}

// Where to cut [from, to) into pieces of at most `page`: in a gap between
// the spans of `first` (nodes and labels), else between those of `second`
// (nodes alone), at its middle or as late as the piece allows; at the
// piece's end where no gap lies within it. Gives every edge, from `from` to `to`.
std::vector<int32_t> Cuts(const std::vector<std::pair<int32_t, int32_t>>& first,
                          const std::vector<std::pair<int32_t, int32_t>>& second, int32_t from, int32_t to, int32_t page) {
    const auto strict = Taken(first), loose = Taken(second);
    std::vector<int32_t> edges{from};
    page = std::max(page, 1);
    for (int32_t top = from; to - top > page;) {
        const int32_t limit = top + page;
        int32_t cut = top;
        for (const auto* taken : {&strict, &loose}) {
            // the last gap starting within the piece
            auto it = std::upper_bound(taken->begin(), taken->end(), std::pair{limit, std::numeric_limits<int32_t>::max()},
                                       [](const auto& x, const auto& y) { return x.second < y.second; });
            for (auto k = it; k != taken->begin();) {
                --k;
                const int32_t g0 = k->second, g1 = k + 1 != taken->end() ? (k + 1)->first : to;
                if (g0 <= top) break;
                if (g0 > limit) continue;
                cut = std::max(cut, std::min(g0 + (g1 - g0) / 2, limit));
                break;
            }
            // (a gap of nodes and labels in the first half of the piece would
            // leave a strip: a later one between the nodes alone is taken)
            if (cut > top + page / 2) break;
        }
        if (cut <= top) cut = limit;
        edges.push_back(cut);
        top = cut;
    }
    edges.push_back(to);
    return edges;
}

}  // namespace

std::vector<QRect> DiagramPageRegions(const std::vector<QRect>& nodeBoxes, const QRect& bounds, QSize page,
                                      const std::vector<QRect>& labelBoxes) {
    std::vector<std::pair<int32_t, int32_t>> across, down, acrossAll, downAll;
    for (const QRect& b : nodeBoxes) {
        across.emplace_back(b.left(), b.right() + 1);
        down.emplace_back(b.top(), b.bottom() + 1);
    }
    acrossAll = across;
    downAll = down;
    for (const QRect& b : labelBoxes) {
        acrossAll.emplace_back(b.left(), b.right() + 1);
        downAll.emplace_back(b.top(), b.bottom() + 1);
    }
    const std::vector<int32_t> xs =
        Cuts(acrossAll, across, std::min(0, bounds.left()), std::max(bounds.right() + 1, 1), page.width());
    const std::vector<int32_t> ys =
        Cuts(downAll, down, std::min(0, bounds.top()), std::max(bounds.bottom() + 1, 1), page.height());
    std::vector<QRect> regions;
    for (size_t j = 0; j + 1 < ys.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            regions.emplace_back(QPoint(xs[i], ys[j]), QPoint(xs[i + 1] - 1, ys[j + 1] - 1));
    return regions;
}

namespace {

// The extent of the placed circles: the least the drawing takes.
QRect NodeExtent(const std::vector<TVorb>& sortedEvents, int32_t radius) {
    QRect r;
    for (size_t pos = 1; pos < sortedEvents.size(); ++pos) {
        const QPoint c(sortedEvents[pos].Durasi, sortedEvents[pos].Mulai);
        r |= QRect(c - QPoint(radius, radius), c + QPoint(radius, radius));
    }
    return r;
}

}  // namespace

namespace {

// What a page draws, in the drawing's dots: its nodes, the lines of its
// arrows as far as they run through it, the labels and heads it owns.
QRect InkOf(const TNetworkDrawing& d, const QRect& region, const TDiagramPageItems& items) {
    QRect ink;
    const QRect own = items.own.isNull() ? region : items.own;
    for (const int n : items.nodes) ink |= d.nodes[size_t(n)].box;
    for (const int a : items.arrows) {
        const TDiagramArrow& arrow = d.arrows[size_t(a)];
        ForEachDrawnLine(arrow, [&](const QLine& l) {
            QPoint p = l.p1(), q = l.p2();
            if (ClipLine(p, q, region)) ink |= QRect(p, q).normalized();
        });
        if (own.contains(arrow.placed.box.bounds().center())) ink |= arrow.placed.box.bounds();
        if (own.contains(arrow.shape.head[1]))
            for (const QPoint& h : arrow.shape.head) ink |= QRect(h, QSize(1, 1));
    }
    return ink & region;
}

// Pages that leave most of their sheet blank (under a quarter inked) share
// a sheet with the page before them, or take the next one onto theirs, where
// there is room beside (a half column pitch apart) or below (a half row
// pitch apart) what that sheet holds: each page keeps only what it draws.
void SetThinPagesBeside(TPrintedDiagram& p, QSize paper, int32_t apart, int32_t gap) {
    const double quarter = double(paper.width()) * paper.height() / 4;
    auto thin = [&](const QRect& r) { return double(r.width()) * r.height() < quarter; };
    QRect held;  // what the last sheet holds, on the sheet
    int sheet = -1;
    for (size_t i = 0; i < p.pages.size(); ++i) {
        const QRect region = p.pages[i];
        QRect ink = InkOf(p.drawing, region, p.items[i]);
        if (ink.isEmpty()) ink = region;
        p.pages[i] = ink;
        // (where it stood on its own sheet: its region's corner at the sheet's)
        QPoint at = ink.topLeft() - region.topLeft();
        const QSize size = ink.size();
        bool shared = false;
        if (sheet >= 0 && (thin(held) || thin(QRect(at, size)))) {
            // (beside: at the height it stands on its own sheet, or level with what the sheet holds;
            // below: where it stands across on its own sheet, or in line with what the sheet holds)
            const QPoint beside(held.right() + 1 + apart, at.y()), level(held.right() + 1 + apart, held.top()),
                below(at.x(), held.bottom() + 1 + gap), inLine(held.left(), held.bottom() + 1 + gap);
            for (const QPoint& q : {beside, level, below, inLine})
                if (q.x() + size.width() <= paper.width() && q.y() + size.height() <= paper.height()) {
                    at = q;
                    shared = true;
                    break;
                }
        }
        if (!shared) {
            ++sheet;
            held = QRect();
        }
        held |= QRect(at, size);
        p.sheet.push_back(sheet);
        p.at.push_back(at);
    }
}

// The pages a drawing is cut into, and how wide a strip of its neighbours
// each shows: a node a cut falls across (where nodes stand closer than a
// page in every place) is drawn whole on the page of its centre, each page
// showing a strip of its neighbours' edge as wide as half a node.
struct PageCut {
    std::vector<QRect> regions;  // across, then down
    std::vector<int32_t> xs, ys;  // the cuts between them
    QSize core;                   // a page less the strips of its neighbours
    int32_t bleed = 0;            // how wide a strip
};

// One axis of pages: its edges closed at `last`, or further on (pages at
// most `size` long) up to `hi`; more before the first down to `lo`.
void CloseEdges(std::vector<int32_t>& edges, int32_t last, int32_t lo, int32_t hi, int32_t size) {
    for (const int32_t end = std::max(last, hi); last < end;) {
        if (end - edges.back() > size) {
            edges.push_back(edges.back() + size);
            last = std::max(last, edges.back());
        } else {
            last = end;
        }
    }
    edges.push_back(last);
    while (lo < edges.front()) edges.insert(edges.begin(), edges.front() - size);
}

// The printed diagram laid out in its steps over one state: at the largest
// font size at which it fits one page; else at the smallest, cut into
// pages, its labels laid out again off the cuts, the pages that draw
// something kept, the thin ones sharing sheets.
class PrintedLayout {
public:
    PrintedLayout(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& full, QSize page,
                  TDiagramLayoutProgress& progress)
        : net_(net), events_(sortedEvents), full_(full), page_(page), progress_(progress) {}
    TPrintedDiagram run();

private:
    bool fitsAt(int pt, int& next);
    TPrintedDiagram onePage();
    void moveToTheCorner();
    PageCut cut() const;
    std::vector<QRect> regionsAfterCuts(const PageCut& c) const;
    void keepDrawnPages(const std::vector<QRect>& regions, int32_t bleed);
    // Where the drawing starts when it is moved: a little off the page's corner.
    static int32_t Margin(const TDiagramMetrics& m) { return std::max(m.labelLift, 1); }

    const TDiagramNetwork& net_;
    std::vector<TVorb>& events_;
    const TDiagramMetrics& full_;
    const QSize page_;
    TDiagramLayoutProgress& progress_;
    TPrintedDiagram p_;
};

TPrintedDiagram PrintedLayout::run() {
    for (int pt = full_.fontSize;;) {
        int next = pt - 1;
        if (fitsAt(pt, next)) return onePage();
        if (pt <= kSmallestDiagramFont) break;
        pt = next;
    }
    progress_.ask();
    // Over several pages: from the page's corner, cut between the nodes and
    // the labels where a gap lies within a page.
    moveToTheCorner();
    PageCut c = cut();
    progress_.ask();
    // The labels a cut falls across (where no gap was) move off it; a label
    // may reach over a cut into the strip of its neighbour its page shows,
    // but no further.
    p_.drawing = LayOutNetworkForCuts(net_, events_, p_.drawing, {c.xs, c.ys, c.bleed}, &progress_);
    keepDrawnPages(regionsAfterCuts(c), c.bleed);
    // Pages that leave most of their sheet blank share one with their
    // neighbour: the strips of a long chain in a row or two one below the
    // other, as lines of text; those of the tall comb of many parallel
    // activities between few events side by side, as columns of a newspaper.
    SetThinPagesBeside(p_, page_, p_.drawing.m.colPitch / 2, p_.drawing.m.rowPitch / 2);
    return std::move(p_);
}

// The diagram at `pt` (placed, laid out and spread where crowded), where its
// circles alone fit the page (at the smallest size whatever they take):
// true when it fits one page, moved to its corner where it must be. `next`:
// the next size worth trying.
bool PrintedLayout::fitsAt(int pt, int& next) {
    progress_.ask();
    const TDiagramMetrics m = ScaleDiagramMetrics(full_, pt);
    // (below its full size, a diagram too large for one page keeps its time axis short)
    const bool shortAxis = pt < full_.fontSize;
    PlaceNetworkNodes(events_, m, net_.rows, net_.length, shortAxis);
    // Circles alone larger than the page: no need to lay the labels out.
    const QRect nodes = NodeExtent(events_, m.radius);
    const bool nodesFit = nodes.width() + 2 * Margin(m) <= page_.width() && nodes.height() + 2 * Margin(m) <= page_.height();
    if (pt > kSmallestDiagramFont && !nodesFit) return false;
    p_.drawing = {};  // (the larger size's drawing is not kept while this one is laid out)
    p_.drawing = SpreadAndLayOutNetwork(net_, events_, m, &progress_, shortAxis);
    if (DiagramFitsPage(p_.drawing.bounds, page_)) return true;
    const QSize size = p_.drawing.bounds.size() + QSize(2 * Margin(m), 2 * Margin(m));
    if (size.width() <= page_.width() && size.height() <= page_.height()) {
        moveToTheCorner();
        return true;
    }
    // Every length shrinks with the font: the sizes between this one and
    // the one at which the drawing, shrunk as much, would fit cannot fit
    // and are not laid out (on the short axis, which the full size does
    // not take).
    if (shortAxis) {
        const double ratio = std::min(double(page_.width()) / size.width(), double(page_.height()) / size.height());
        next = std::clamp(int(pt * ratio + 0.5), kSmallestDiagramFont, pt - 1);
    }
    return false;
}

TPrintedDiagram PrintedLayout::onePage() {
    p_.pages = {QRect(QPoint(0, 0), page_)};
    p_.items = DiagramPageContents(p_.drawing, p_.pages);
    p_.sheet = {0};
    p_.at = {QPoint()};
    return std::move(p_);
}

// The drawing and its events moved to a little off the page's corner.
void PrintedLayout::moveToTheCorner() {
    const QPoint by = QPoint(Margin(p_.drawing.m), Margin(p_.drawing.m)) - p_.drawing.bounds.topLeft();
    MoveDiagram(p_.drawing, by);
    MoveNetworkEvents(events_, by);
}

// Where the pages are cut: between the node boxes and the labels where a
// gap lies within a page (DiagramPageRegions), each page a strip of its
// neighbours' edge the smaller.
PageCut PrintedLayout::cut() const {
    const TNetworkDrawing& d = p_.drawing;
    std::vector<QRect> boxes, labels;
    for (const TDiagramNode& n : d.nodes) boxes.push_back(n.box);
    for (const TDiagramArrow& a : d.arrows) labels.push_back(a.placed.box.bounds());
    PageCut c;
    for (const TDiagramNode& n : d.nodes)
        c.bleed = std::max({c.bleed, n.centre.x() - n.box.left(), n.box.right() + 1 - n.centre.x(), n.centre.y() - n.box.top(),
                            n.box.bottom() + 1 - n.centre.y()});
    c.core = QSize(std::max(page_.width() - 2 * c.bleed, page_.width() / 2), std::max(page_.height() - 2 * c.bleed, page_.height() / 2));
    c.bleed = std::min({c.bleed, (page_.width() - c.core.width()) / 2, (page_.height() - c.core.height()) / 2});
    c.regions = DiagramPageRegions(boxes, d.bounds, c.core, labels);
    for (const QRect& r : c.regions) {
        if (r.left() != c.regions.front().left()) c.xs.push_back(r.left());
        if (r.top() != c.regions.front().top()) c.ys.push_back(r.top());
    }
    for (std::vector<int32_t>* cuts : {&c.xs, &c.ys}) {
        std::sort(cuts->begin(), cuts->end());
        cuts->erase(std::unique(cuts->begin(), cuts->end()), cuts->end());
    }
    return c;
}

// The regions of the cut, with pages of their own for a label moved beyond
// its last row or column of pages.
std::vector<QRect> PrintedLayout::regionsAfterCuts(const PageCut& c) const {
    std::vector<int32_t> edgesX{c.regions.front().left()}, edgesY{c.regions.front().top()};
    edgesX.insert(edgesX.end(), c.xs.begin(), c.xs.end());
    edgesY.insert(edgesY.end(), c.ys.begin(), c.ys.end());
    int32_t right = 0, bottom = 0;
    for (const QRect& r : c.regions) {
        right = std::max(right, r.right() + 1);
        bottom = std::max(bottom, r.bottom() + 1);
    }
    const QRect& bounds = p_.drawing.bounds;
    CloseEdges(edgesX, right, bounds.left(), bounds.right() + 1, c.core.width());
    CloseEdges(edgesY, bottom, bounds.top(), bounds.bottom() + 1, c.core.height());
    std::vector<QRect> regions;
    for (size_t j = 0; j + 1 < edgesY.size(); ++j)
        for (size_t i = 0; i + 1 < edgesX.size(); ++i)
            regions.emplace_back(QPoint(edgesX[i], edgesY[j]), QPoint(edgesX[i + 1] - 1, edgesY[j + 1] - 1));
    return regions;
}

// No blank sheet: a region where nothing is drawn is left out; each other
// is a page, with the strips of its neighbours around it.
void PrintedLayout::keepDrawnPages(const std::vector<QRect>& regions, int32_t bleed) {
    const std::vector<TDiagramPageItems> items = DiagramPageContents(p_.drawing, regions, bleed);
    p_.pages.clear();
    for (size_t i = 0; i < regions.size(); ++i) {
        if (items[i].nodes.empty() && items[i].arrows.empty()) continue;
        p_.pages.push_back(regions[i].adjusted(-bleed, -bleed, bleed, bleed));
        p_.items.push_back(items[i]);
    }
}

}  // namespace

TPrintedDiagram LayOutPrintedDiagram(const TDiagramNetwork& net, std::vector<TVorb>& sortedEvents, const TDiagramMetrics& full,
                                     QSize page, const std::function<bool(int percent)>& going) {
    TDiagramLayoutProgress progress(going);
    try {
        return PrintedLayout(net, sortedEvents, full, page, progress).run();
    } catch (const TDiagramLayoutStopped&) {
        return {};
    }
}

int PrintedSheetCount(const TPrintedDiagram& p) { return p.sheet.empty() ? 0 : p.sheet.back() + 1; }

bool DrawPrintedDiagram(PrintCanvas& c, const TPrintedDiagram& p, const std::function<bool(int done, int total)>& going) {
    const int sheets = PrintedSheetCount(p);
    for (size_t i = 0; i < p.pages.size(); ++i) {
        if (i > 0 && p.sheet[i] != p.sheet[i - 1]) {
            if (going && !going(p.sheet[i], sheets)) return false;
            c.newPage();
        }
        DrawNetworkDiagram(c, p.drawing, p.pages[i], &p.items[i], p.at[i]);
    }
    return !going || going(sheets, sheets);
}
