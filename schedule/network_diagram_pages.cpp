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

TPrintedDiagram LayOutPages(const std::vector<TVorb>& kegiatan, const std::vector<std::vector<int32_t>>& heads,
                            std::vector<TVorb>& sortedEvents, const TDiagramMetrics& full, int32_t rows, int32_t length,
                            const TDiagramMeasure& measure, QSize page, TDiagramLayoutProgress& progress) {
    TPrintedDiagram p;
    // (each layout moves the nodes of the one before, their texts made once)
    TDiagramHandOn handOn;
    auto onePage = [&] {
        p.pages = {QRect(QPoint(0, 0), page)};
        p.items = DiagramPageContents(p.drawing, p.pages);
        p.sheet = {0};
        p.at = {QPoint()};
        return p;
    };
    // Where the drawing starts when it is moved: a little off the page's corner.
    auto margin = [](const TDiagramMetrics& m) { return std::max(m.labelLift, 1); };
    for (int pt = full.fontSize, next = pt - 1;; pt = next, next = pt - 1) {
        progress.ask();
        const TDiagramMetrics m = ScaleDiagramMetrics(full, pt);
        // (below its full size, a diagram too large for one page keeps its time axis short)
        const bool shortAxis = pt < full.fontSize;
        PlaceNetworkNodes(sortedEvents, m, rows, length, shortAxis);
        const bool last = pt <= kSmallestDiagramFont;
        // Circles alone larger than the page: no need to lay the labels out.
        const QRect nodes = NodeExtent(sortedEvents, m.radius);
        const bool nodesFit =
            nodes.width() + 2 * margin(m) <= page.width() && nodes.height() + 2 * margin(m) <= page.height();
        if (!last && !nodesFit) continue;
        // (the larger size's drawing is not kept while this one is laid out, but its nodes)
        HandOnDiagram(handOn, p.drawing);
        p.drawing = {};
        p.drawing =
            SpreadAndLayOutNetwork(kegiatan, heads, sortedEvents, m, rows, length, measure, nullptr, &progress, shortAxis, &handOn);
        if (DiagramFitsPage(p.drawing.bounds, page)) return onePage();
        const QSize size = p.drawing.bounds.size() + QSize(2 * margin(m), 2 * margin(m));
        if (size.width() <= page.width() && size.height() <= page.height()) {
            const QPoint by = QPoint(margin(m), margin(m)) - p.drawing.bounds.topLeft();
            MoveDiagram(p.drawing, by);
            MoveNetworkEvents(sortedEvents, by);
            return onePage();
        }
        if (last) break;
        // Every length shrinks with the font: the sizes between this one and
        // the one at which the drawing, shrunk as much, would fit cannot fit
        // and are not laid out (on the short axis, which the full size does
        // not take).
        if (shortAxis) {
            const double ratio = std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
            next = std::clamp(int(pt * ratio + 0.5), kSmallestDiagramFont, pt - 1);
        }
    }
    progress.ask();
    // Over several pages: from the page's corner, cut between the nodes and
    // the labels where a gap lies within a page.
    const QPoint by = QPoint(margin(p.drawing.m), margin(p.drawing.m)) - p.drawing.bounds.topLeft();
    MoveDiagram(p.drawing, by);
    MoveNetworkEvents(sortedEvents, by);
    std::vector<QRect> boxes, labels;
    for (const TDiagramNode& n : p.drawing.nodes) boxes.push_back(n.box);
    for (const TDiagramArrow& a : p.drawing.arrows) labels.push_back(a.placed.box.bounds());
    // A node a cut falls across (where nodes stand closer than a page in
    // every place) is drawn whole on the page of its centre: each page shows
    // a strip of its neighbours' edge, as wide as half a node.
    int32_t bleed = 0;
    for (const TDiagramNode& n : p.drawing.nodes)
        bleed = std::max({bleed, n.centre.x() - n.box.left(), n.box.right() + 1 - n.centre.x(), n.centre.y() - n.box.top(),
                          n.box.bottom() + 1 - n.centre.y()});
    const QSize core(std::max(page.width() - 2 * bleed, page.width() / 2), std::max(page.height() - 2 * bleed, page.height() / 2));
    bleed = std::min({bleed, (page.width() - core.width()) / 2, (page.height() - core.height()) / 2});
    p.pages = DiagramPageRegions(boxes, p.drawing.bounds, core, labels);
    std::vector<int32_t> xs, ys;
    for (const QRect& r : p.pages) {
        if (r.left() != p.pages.front().left()) xs.push_back(r.left());
        if (r.top() != p.pages.front().top()) ys.push_back(r.top());
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    progress.ask();
    // The labels a cut falls across (where no gap was) move off it.
    const std::vector<TDiagramArrow> before = std::move(p.drawing.arrows);
    // (a label may reach over a cut into the strip of its neighbour its page shows, but no further)
    HandOnDiagram(handOn, p.drawing);
    p.drawing =
        LayOutNetworkForCuts(kegiatan, heads, sortedEvents, p.drawing.m, measure, xs, ys, before, bleed, &progress, &handOn);
    // A label moved beyond the last row or column of pages gets pages of its own.
    std::vector<int32_t> edgesX{p.pages.front().left()}, edgesY{p.pages.front().top()};
    edgesX.insert(edgesX.end(), xs.begin(), xs.end());
    edgesY.insert(edgesY.end(), ys.begin(), ys.end());
    int32_t right = 0, bottom = 0;
    for (const QRect& r : p.pages) {
        right = std::max(right, r.right() + 1);
        bottom = std::max(bottom, r.bottom() + 1);
    }
    // One axis: its edges closed at `last`, or further on (pages at most
    // `size` long) up to `hi`; more before the first down to `lo`.
    auto close = [](std::vector<int32_t>& edges, int32_t last, int32_t lo, int32_t hi, int32_t size) {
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
    };
    close(edgesX, right, p.drawing.bounds.left(), p.drawing.bounds.right() + 1, core.width());
    close(edgesY, bottom, p.drawing.bounds.top(), p.drawing.bounds.bottom() + 1, core.height());
    std::vector<QRect> regions;
    for (size_t j = 0; j + 1 < edgesY.size(); ++j)
        for (size_t i = 0; i + 1 < edgesX.size(); ++i)
            regions.emplace_back(QPoint(edgesX[i], edgesY[j]), QPoint(edgesX[i + 1] - 1, edgesY[j + 1] - 1));
    const std::vector<TDiagramPageItems> items = DiagramPageContents(p.drawing, regions, bleed);
    // No blank sheet: a region where nothing is drawn is left out.
    p.pages.clear();
    for (size_t i = 0; i < regions.size(); ++i) {
        if (items[i].nodes.empty() && items[i].arrows.empty()) continue;
        p.pages.push_back(regions[i].adjusted(-bleed, -bleed, bleed, bleed));
        p.items.push_back(items[i]);
    }
    // Pages that leave most of their sheet blank share one with their
    // neighbour: the strips of a long chain in a row or two one below the
    // other, as lines of text; those of the tall comb of many parallel
    // activities between few events side by side, as columns of a newspaper.
    SetThinPagesBeside(p, page, p.drawing.m.colPitch / 2, p.drawing.m.rowPitch / 2);
    return p;
}

}  // namespace

TPrintedDiagram LayOutPrintedDiagram(const std::vector<TVorb>& kegiatan,
                                     const std::vector<std::vector<int32_t>>& heads,
                                     std::vector<TVorb>& sortedEvents, const TDiagramMetrics& full, int32_t rows,
                                     int32_t length, const TDiagramMeasure& measure, QSize page,
                                     const std::function<bool(int percent)>& going) {
    TDiagramLayoutProgress progress(going);
    try {
        return LayOutPages(kegiatan, heads, sortedEvents, full, rows, length, measure, page, progress);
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
