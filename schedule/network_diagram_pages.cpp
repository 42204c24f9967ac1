#include "schedule/network_diagram_pages.h"

#include <QColor>
#include <QStringList>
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

// Pages that leave most of their sheet blank (under a quarter inked, or a
// strip lower or narrower than half the sheet) share a sheet with the page
// before them, or take the next one onto theirs, where there is room beside
// (a half column pitch apart) or below (a half row pitch apart) what that
// sheet holds, or, moving what that sheet holds to the right, on its left:
// each page keeps only what it draws.
void SetThinPagesBeside(TPrintedDiagram& p, QSize paper, int32_t apart, int32_t gap) {
    const double quarter = double(paper.width()) * paper.height() / 4;
    auto thin = [&](const QRect& r) {
        return double(r.width()) * r.height() < quarter || 2 * r.height() < paper.height() || 2 * r.width() < paper.width();
    };
    QRect held;  // what the last sheet holds, on the sheet
    p.sheet.clear();
    p.at.clear();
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
            // (else what the sheet holds moved right, the page at its own place on their left)
            const int32_t by = std::max(0, at.x() + size.width() + apart - held.left());
            if (!shared && held.right() + by < paper.width() && at.y() + size.height() <= paper.height()) {
                for (size_t k = 0; k < i; ++k)
                    if (p.sheet[k] == sheet) p.at[k].rx() += by;
                held.translate(by, 0);
                shared = true;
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
        : net_(net), events_(sortedEvents), full_(full), page_(page), room_(page), progress_(progress) {}
    TPrintedDiagram run();

private:
    bool fitsAt(int pt, int& next);
    TPrintedDiagram onePage();
    void moveToTheCorner();
    PageCut cut() const;
    std::vector<QRect> regionsAfterCuts(const PageCut& c) const;
    void keepDrawnPages(const std::vector<QRect>& regions, int32_t bleed);
    void keepRoomForThePlace();
    // Where the drawing starts when it is moved: a little off the page's corner.
    static int32_t Margin(const TDiagramMetrics& m) { return std::max(m.labelLift, 1); }

    const TDiagramNetwork& net_;
    std::vector<TVorb>& events_;
    const TDiagramMetrics& full_;
    const QSize page_;
    QSize room_;  // of a sheet, for the drawing (less the strip naming its place, over several sheets)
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
    keepRoomForThePlace();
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
    SetThinPagesBeside(p_, room_, p_.drawing.m.colPitch / 2, p_.drawing.m.rowPitch / 2);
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
    c.core = QSize(std::max(room_.width() - 2 * c.bleed, room_.width() / 2), std::max(room_.height() - 2 * c.bleed, room_.height() / 2));
    c.bleed = std::min({c.bleed, (room_.width() - c.core.width()) / 2, (room_.height() - c.core.height()) / 2});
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

// Over several sheets, each names its place at its foot: a strip of the
// sheet as high as that line and a margin above and below it is kept free
// of the drawing.
void PrintedLayout::keepRoomForThePlace() {
    const int32_t margin = Margin(p_.drawing.m);
    const int32_t high = net_.measure(QStringLiteral("Lembar 0 / 0 (Baris 0, Kolom 0)"), p_.drawing.m.fontSize).height();
    room_ = QSize(page_.width(), std::max(page_.height() - high - 2 * margin, page_.height() / 2));
    p_.captionTop = room_.height() + margin;
}

// Does the region show something a reader can place: a node, or a label
// (its middle in the region)? Else it holds only stretches of lines that
// run on to other pages.
bool Readable(const TNetworkDrawing& d, const QRect& region, const TDiagramPageItems& items) {
    if (!items.nodes.empty()) return true;
    return std::any_of(items.arrows.begin(), items.arrows.end(),
                       [&](int a) { return region.contains(d.arrows[size_t(a)].placed.box.bounds().center()); });
}

// No sheet a reader cannot use: a region where nothing is drawn, or only
// stretches of lines running through (no node, no label), is left out;
// each other is a page, with the strips of its neighbours around it, and
// its place (column and row) in the cut.
void PrintedLayout::keepDrawnPages(const std::vector<QRect>& regions, int32_t bleed) {
    const std::vector<TDiagramPageItems> items = DiagramPageContents(p_.drawing, regions, bleed);
    std::vector<int32_t> lefts, tops;
    for (const QRect& r : regions) {
        lefts.push_back(r.left());
        tops.push_back(r.top());
    }
    for (std::vector<int32_t>* edges : {&lefts, &tops}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    auto indexOf = [](const std::vector<int32_t>& edges, int32_t v) {
        return int(std::lower_bound(edges.begin(), edges.end(), v) - edges.begin()) + 1;
    };
    p_.pages.clear();
    for (size_t i = 0; i < regions.size(); ++i) {
        if (!Readable(p_.drawing, regions[i], items[i])) continue;
        p_.pages.push_back(regions[i].adjusted(-bleed, -bleed, bleed, bleed));
        p_.items.push_back(items[i]);
        p_.place.emplace_back(indexOf(lefts, regions[i].left()), indexOf(tops, regions[i].top()));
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

QString PrintedSheetCaption(const TPrintedDiagram& p, int sheet, int32_t width, const std::function<int32_t(const QString&)>& measure) {
    if (p.captionTop < 0 || p.place.size() != p.sheet.size()) return {};
    const QString head = QStringLiteral("Lembar %1 / %2").arg(sheet + 1).arg(PrintedSheetCount(p));
    QStringList each;
    int rowFrom = 0, rowTo = 0, columnFrom = 0, columnTo = 0;
    for (size_t i = 0; i < p.sheet.size(); ++i) {
        if (p.sheet[i] != sheet) continue;
        const QPoint at = p.place[i];
        each << QStringLiteral("Baris %1, Kolom %2").arg(at.y()).arg(at.x());
        rowFrom = rowFrom == 0 ? at.y() : std::min(rowFrom, at.y());
        rowTo = std::max(rowTo, at.y());
        columnFrom = columnFrom == 0 ? at.x() : std::min(columnFrom, at.x());
        columnTo = std::max(columnTo, at.x());
    }
    if (each.isEmpty()) return head;
    const QString whole = head + QStringLiteral(" (") + each.join(QStringLiteral("; ")) + QLatin1Char(')');
    if (!measure || measure(whole) <= width) return whole;
    auto span = [](int from, int to) {
        return from == to ? QString::number(from) : QStringLiteral("%1\u2013%2").arg(from).arg(to);
    };
    return head + QStringLiteral(" (Baris ") + span(rowFrom, rowTo) + QStringLiteral(", Kolom ") + span(columnFrom, columnTo) +
           QLatin1Char(')');
}

namespace {

// The sheet's place at its foot, in the diagram's font, black and level.
void DrawSheetCaption(PrintCanvas& c, const TPrintedDiagram& p, int sheet) {
    if (p.captionTop < 0) return;
    c.setFontSize(p.drawing.m.fontSize);
    c.setFontOrientation(0);
    c.setFontColor(Qt::black);
    const int32_t margin = std::max(p.drawing.m.labelLift, 1);
    const QString text = PrintedSheetCaption(p, sheet, c.pageWidth() - 2 * margin, [&](const QString& s) { return c.textWidth(s); });
    c.textOut(margin, p.captionTop, text);
}

}  // namespace

bool DrawPrintedDiagram(PrintCanvas& c, const TPrintedDiagram& p, const std::function<bool(int done, int total)>& going) {
    const int sheets = PrintedSheetCount(p);
    for (size_t i = 0; i < p.pages.size(); ++i) {
        if (i > 0 && p.sheet[i] != p.sheet[i - 1]) {
            DrawSheetCaption(c, p, p.sheet[i - 1]);
            if (going && !going(p.sheet[i], sheets)) return false;
            c.newPage();
        }
        DrawNetworkDiagram(c, p.drawing, p.pages[i], &p.items[i], p.at[i]);
    }
    if (!p.pages.empty()) DrawSheetCaption(c, p, p.sheet.back());
    return !going || going(sheets, sheets);
}
