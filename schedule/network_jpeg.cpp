#include "schedule/network_jpeg.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/globals.h"
#include "core/project_data.h"
#include "platform/dialogs.h"
#include "platform/file_errors.h"
#include "platform/jpeg.h"
#include "platform/painter_canvas.h"
#include "platform/work_progress.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "schedule/schedule_jpeg.h"

namespace {

// ---- Layout, in pixels -----------------------------------------------------------------------
constexpr int kDpi = 96;
constexpr int kQuality = 90;
constexpr int kMarginRight = 50;      // beyond the time axis and beyond the rightmost node
constexpr int kBottom = 50;           // below the last row
constexpr int kEdge = 10;             // beyond a label or line reaching past those
constexpr int kTitleX = 20, kTitleY = 50, kTitleFont = 14;
constexpr int kFont = 11;
constexpr int kLegendX = 20, kLegendTop = 20, kLegendStep = 20, kLegendMargin = 40;

// The widest and highest picture a JPEG file holds (its limit is 65,535).
constexpr int kLargestPicture = 65500;

// ---- Bands ----------------------------------------------------------------------------------
// A band holds about two million pixels, whatever the picture's width: it
// is encoded in a few hundredths of a second, so that the progress bar
// answers between bands. (Smaller bands draw the texts that cross their
// edges more often: a picture in bands of a million pixels took half as long
// again.)
constexpr int kBandPixels = 2 << 20;
// What a node or an arrow draws reaches this far beyond its boxes (the
// smoothed edges of lines, the glyphs' overhang): a band draws every item
// whose boxes come this close to it.
constexpr int kInk = 8;
// Items drawn between two steps of the run within a band (a turned label
// may take a millisecond to draw).
constexpr int kItemsPerStep = 32;

int BandRows(int width) { return std::clamp(kBandPixels / std::max(width, 1), 8, 256); }

// A scratch painter for measuring texts at the pictures' resolution.
struct Measure {
    QImage scratch{1, 1, QImage::Format_RGB32};
    QPainter painter{&scratch};
    PainterCanvas canvas;
    Measure(int size, int dpi) : canvas(painter, dpi, 1, 1) { canvas.setFontSize(size); }
    int width(const QString& s) { return canvas.textWidth(s); }
};

// A white band of a picture, its painter set as every band's is.
struct BandImage {
    QImage image;
    QPainter painter;
    BandImage(int width, int rows) : image(width, rows, QImage::Format_RGB32) {
        image.fill(Qt::white);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
    }
    QImage done() {
        painter.end();
        return std::move(image);
    }
};

// ---- The diagram --------------------------------------------------------------------------------

// One picture of the diagram: the whole, or a part of it drawn smaller by
// `scale` from `origin` (in the smaller drawing's pixels) on.
struct DiagramView {
    QString path;
    QSize size;
    double scale = 1;
    QPoint origin;
};

// The size of the whole diagram picture: wide enough for the time axis and
// for a label right of the rightmost node, high enough for every row; and
// for all that is drawn, the title included.
QSize DiagramSize(const TShownNetwork& s, const QString& work) {
    const TNetworkDrawing& d = *s.drawing;
    const TDiagramMetrics& m = d.m;
    const auto events = int32_t(s.events.size());
    const int32_t rows = std::max(s.rows, 1);
    int32_t axis = (int32_t(std::nearbyint(double(events) / rows)) + 1) * m.colPitch;
    // Events sharing their times stand in blocks on a shorter axis: it ends at the last of them.
    int32_t rightmost = 0;
    for (size_t pos = 1; pos < s.events.size(); ++pos) rightmost = std::max(rightmost, s.events[pos].Durasi);
    if (s.events.size() > 1) axis = std::min(axis, std::max(rightmost - m.left, 0));
    Measure font(kFont, s.dpi);
    const int sample = font.width(QStringLiteral("K ") + QString::number(events - 1) + QStringLiteral(" = 2"));
    // moved up or left: the picture ends where the drawing does
    int width = s.moved ? 0 : axis + kMarginRight + m.radius + 10;
    int height = s.moved ? 0 : m.rowPitch * PlacedNetworkRows(s.events, m, rows) + kBottom;
    for (size_t pos = 1; pos < s.events.size(); ++pos)
        width = std::max(width, s.events[pos].Durasi + kMarginRight + sample);
    width = std::max(width, d.bounds.right() + 1 + (s.moved ? kMarginRight : kEdge));
    height = std::max(height, d.bounds.bottom() + 1 + (s.moved ? kBottom : kEdge));
    // The title is the work's whole name: the picture widens to hold it.
    width = std::max(width, kTitleX + Measure(kTitleFont, s.dpi).width(work) + kMarginRight);
    return {width, height};
}

// The pictures of a diagram of `whole` pixels: one, or drawn smaller, its
// labels no smaller than the smallest a printed label takes; where that is
// still too large, cut into pictures of the largest size, across then down.
std::vector<DiagramView> DiagramViews(QSize whole, const QString& path) {
    if (whole.width() <= kLargestPicture && whole.height() <= kLargestPicture) return {{path, whole, 1.0, QPoint()}};
    const double smallest = double(kSmallestDiagramFont) / kFont;
    const double scale = std::max(
        smallest, std::min(double(kLargestPicture) / whole.width(), double(kLargestPicture) / whole.height()));
    const QSize smaller(int(std::ceil(whole.width() * scale)), int(std::ceil(whole.height() * scale)));
    const int across = (smaller.width() + kLargestPicture - 1) / kLargestPicture,
              down = (smaller.height() + kLargestPicture - 1) / kLargestPicture;
    std::vector<DiagramView> views;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const QPoint origin(i * kLargestPicture, j * kLargestPicture);
            const QSize size(std::min(kLargestPicture, smaller.width() - origin.x()),
                             std::min(kLargestPicture, smaller.height() - origin.y()));
            const int n = int(views.size()) + 1;
            views.push_back({across * down == 1 ? path : NetworkPictureName(path, n), size, scale, origin});
        }
    return views;
}

// Draws the diagram's items on a canvas in their order, nodes first, a few
// hundred at a time with a step of the run between.
void DrawItems(PrintCanvas& c, const TNetworkDrawing& d, const QRect& region, const std::vector<int>& nodes,
               const std::vector<int>& arrows) {
    TDiagramPageItems items;
    items.own = region;
    auto inTurns = [&](const std::vector<int>& all, std::vector<int>& into) {
        for (size_t from = 0; from < all.size(); from += kItemsPerStep) {
            into.assign(all.begin() + std::ptrdiff_t(from),
                        all.begin() + std::ptrdiff_t(std::min(all.size(), from + kItemsPerStep)));
            DrawNetworkDiagram(c, d, region, &items);
            WorkStep();
        }
        into.clear();
    };
    inTurns(nodes, items.nodes);
    inTurns(arrows, items.arrows);
}

// One picture of the diagram drawn band by band: each band draws the title
// and only the nodes and arrows that reach into it, as the whole drawing
// draws them there. The region given the drawing is the whole picture's, so
// that nothing in it is moved or cut as on a page.
class DiagramPicture {
public:
    DiagramPicture(const TShownNetwork& s, const QString& work, QSize whole, const DiagramView& view)
        : s_(s), work_(work), view_(view), rows_(BandRows(view.size.width())),
          region_(QPoint(0, 0), whole), bands_(size_t((view.size.height() + rows_ - 1) / rows_)) {
        const TNetworkDrawing& d = *s.drawing;
        for (size_t i = 0; i < d.nodes.size(); ++i) file(d.nodes[i].box, &Band::nodes, int(i));
        for (size_t i = 0; i < d.arrows.size(); ++i) {
            const TDiagramArrow& a = d.arrows[i];
            QRect ext = DrawnExtent(a);
            const QRect label = a.placed.box.bounds();
            if (!label.isNull()) ext = ext.isNull() ? label : ext.united(label);
            file(ext, &Band::arrows, int(i));
        }
    }

    TJpegPicture picture() const {
        return {view_.path, view_.size.width(), view_.size.height(), rows_,
                [this](int top, int rows) { return band(top, rows); }};
    }

    // The whole diagram, as the window's picture shows it.
    void drawWhole(PrintCanvas& c) const {
        drawTitle(c);
        DrawNetworkDiagram(c, *s_.drawing);
    }

private:
    struct Band {
        std::vector<int> nodes, arrows;
    };

    // Files an item under every band its box (and its ink) reaches into.
    void file(const QRect& box, std::vector<int> Band::*list, int index) {
        if (box.isNull()) return;
        const double k = view_.scale;
        const int left = int(std::floor((box.left() - kInk) * k)) - view_.origin.x(),
                  right = int(std::ceil((box.right() + kInk) * k)) - view_.origin.x(),
                  top = int(std::floor((box.top() - kInk) * k)) - view_.origin.y(),
                  bottom = int(std::ceil((box.bottom() + kInk) * k)) - view_.origin.y();
        if (right < 0 || left >= view_.size.width() || bottom < 0 || top >= view_.size.height()) return;
        const int first = std::max(top, 0) / rows_, last = std::min(bottom, view_.size.height() - 1) / rows_;
        for (int b = first; b <= last; ++b) (bands_[size_t(b)].*list).push_back(index);
    }

    void drawTitle(PrintCanvas& c) const {
        c.setFontSize(kTitleFont);
        c.textOut(kTitleX, kTitleY, work_);
        c.setFontSize(kFont);
    }

    QImage band(int top, int rows) const {
        BandImage img(view_.size.width(), rows);
        img.painter.translate(-view_.origin.x(), -top - view_.origin.y());
        if (view_.scale != 1) img.painter.scale(view_.scale, view_.scale);
        PainterCanvas c(img.painter, s_.dpi, view_.size.width(), rows);
        c.setBrushClear();
        drawTitle(c);
        const Band& b = bands_[size_t(top / rows_)];
        DrawItems(c, *s_.drawing, region_, b.nodes, b.arrows);
        return img.done();
    }

    const TShownNetwork& s_;
    QString work_;
    DiagramView view_;
    int rows_;
    QRect region_;
    std::vector<Band> bands_;
};

// ---- The list -----------------------------------------------------------------------------------

// The list's lines in one picture: the activities first .. first + count - 1
// (1-based), under "Keterangan:" in the first picture, from the top in the others.
struct LegendPiece {
    QString path;
    QSize size;
    size_t first = 1, count = 0;
    bool heading = true;
};

// The lines a picture holds: with the heading, (lines + 3) rows of 20 at most 65,500.
constexpr size_t kLegendLinesFirst = kLargestPicture / kLegendStep - 3;
constexpr size_t kLegendLinesMore = kLargestPicture / kLegendStep - 2;

std::vector<LegendPiece> LegendPieces(const TShownNetwork& s, int width, const QString& path) {
    const auto count = int32_t(s.activities.size());
    // (the start and the end activity are not listed)
    const size_t lines = count > 2 ? size_t(count) - 2 : 0;
    const int wholeHeight = (count + 1) * kLegendStep;
    if (wholeHeight <= kLargestPicture) return {{path, QSize(width, wholeHeight), 1, lines, true}};
    std::vector<LegendPiece> pieces;
    for (size_t first = 1; first <= lines;) {
        const bool heading = pieces.empty();
        const size_t n = std::min(lines - first + 1, heading ? kLegendLinesFirst : kLegendLinesMore);
        const int height = int(n + (heading ? 3 : 2)) * kLegendStep;
        pieces.push_back({NetworkPictureName(path, int(pieces.size()) + 1), QSize(width, height), first, n, heading});
        first += n;
    }
    return pieces;
}

// Draws the rows top .. top + rows - 1 of a piece of the list (all of it: rows 0 .. height).
void DrawLegend(PrintCanvas& c, const TShownNetwork& s, const LegendPiece& piece, int top, int rows) {
    c.setFontSize(kFont);
    if (piece.heading) c.textOut(kLegendX, kLegendTop, QStringLiteral("Keterangan:"));
    // The line of activity a stands this many steps below the top.
    const int lead = piece.heading ? 1 : 0;
    // Only the lines that reach into the band.
    const int skip = std::max(0, (top - kLegendTop) / kLegendStep - 1 - lead);
    for (size_t i = size_t(skip); i < piece.count; ++i) {
        const int y = kLegendTop + kLegendStep * (int(i) + lead);
        if (y > top + rows) break;
        const TVorb& k = s.activities[piece.first + i];
        c.textOut(kLegendX, y, QStringLiteral("K") + k.KodeDivisi + QStringLiteral(" = ") + k.Uraian);
    }
}

QImage LegendBand(const TShownNetwork& s, const LegendPiece& piece, int top, int rows) {
    BandImage img(piece.size.width(), rows);
    img.painter.translate(0, -top);
    PainterCanvas c(img.painter, kDpi, piece.size.width(), rows);
    c.setBrushClear();
    DrawLegend(c, s, piece, top, rows);
    return img.done();
}

// The list as wide as its widest line.
int LegendWidth(const TShownNetwork& s) {
    Measure font(kFont, kDpi);
    const auto count = int32_t(s.activities.size());
    int widest = 0;
    for (size_t a = 1; a < s.activities.size(); ++a) {
        widest = std::max(widest, font.width(QStringLiteral("K = ") + QString::number(count - 1) + s.activities[a].Uraian));
        if (a % kItemsPerStep == 0) WorkStep();
    }
    return widest + kLegendMargin;
}

QString WorkTitle() {
    return QStringLiteral("Pekerjaan : ") + (Proyek.empty() ? QString() : Proyek.front().Uraian);
}

}  // namespace

std::function<void(const QSize&, const std::function<void(PrintCanvas&)>&)> NetworkJpegDrawnHook;

QString NetworkJpgDefaultName() {
    return ProjectCodeForFileName() + QStringLiteral(" jalur kritis.jpg");
}

QString NetworkJpgSaveTitle() { return QStringLiteral("Simpan gambar jalur kritis"); }

QString NetworkLegendName(const QString& diagramName) {
    return diagramName.left(diagramName.size() - 4) + QStringLiteral("_1") + diagramName.right(4);
}

QString NetworkPictureName(const QString& diagramName, int number) { return NumberedPictureName(diagramName, number); }

TNetworkJpegSizes WriteNetworkJpegs(const QString& diagramPath, const QString& legendPath, const TShownNetwork& shown) {
    if (!shown.drawing) throw std::logic_error("WriteNetworkJpegs: no drawing");
    const QString work = WorkTitle();
    const QSize whole = DiagramSize(shown, work);
    WorkStep();
    const std::vector<DiagramView> views = DiagramViews(whole, diagramPath);
    std::vector<std::unique_ptr<DiagramPicture>> diagrams;
    std::vector<TJpegPicture> pictures;
    for (const DiagramView& view : views) {
        diagrams.push_back(std::make_unique<DiagramPicture>(shown, work, whole, view));
        pictures.push_back(diagrams.back()->picture());
        WorkStep();
    }
    const std::vector<LegendPiece> pieces = LegendPieces(shown, LegendWidth(shown), legendPath);
    WorkStep();
    for (const LegendPiece& piece : pieces)
        pictures.push_back({piece.path, piece.size.width(), piece.size.height(), BandRows(piece.size.width()),
                            [&shown, &piece](int top, int rows) { return LegendBand(shown, piece, top, rows); }});
    if (NetworkJpegDrawnHook) {
        if (views.size() == 1 && views.front().scale == 1)
            NetworkJpegDrawnHook(whole, [&](PrintCanvas& c) { diagrams.front()->drawWhole(c); });
        for (const LegendPiece& piece : pieces)
            NetworkJpegDrawnHook(piece.size, [&](PrintCanvas& c) { DrawLegend(c, shown, piece, 0, piece.size.height()); });
    }
    QString error;
    if (!WriteJpegPictures(pictures, kQuality, kDpi, &error, [](double done) { WorkStep(int(done * 100)); }))
        throw std::runtime_error(ErrorTextBytes(error));
    TNetworkJpegSizes sizes;
    sizes.diagram = views.size() == 1 ? views.front().size : QSize(int(std::ceil(whole.width() * views.front().scale)),
                                                                    int(std::ceil(whole.height() * views.front().scale)));
    sizes.diagramPictures = int(views.size());
    sizes.legend = QSize(pieces.front().size.width(), (int32_t(shown.activities.size()) + 1) * kLegendStep);
    sizes.legendPictures = int(pieces.size());
    return sizes;
}

TNetworkJpegSizes WriteNetworkJpegs(const QString& diagramPath, const QString& legendPath, const TDiagramMetrics& m) {
    Measure font(kFont, kDpi);
    TNetworkDrawing drawing =
        LayOutNetworkDiagram(KegiatanList, KegiatanHeads, NetworkEvents, m, DiagramCanvasMeasure(font.canvas));
    TShownNetwork shown;
    shown.moved = !MoveDiagramToTopLeft(drawing, NetworkEvents).isNull();
    shown.drawing = &drawing;
    shown.events = NetworkEvents;
    shown.activities = KegiatanList;
    shown.rows = std::max(NetworkRows, 1);
    shown.dpi = kDpi;
    return WriteNetworkJpegs(diagramPath, legendPath, shown);
}

void SaveNetworkJpegs(QWidget* parent, const TShownNetwork& shown) {
    const QString chosen =
        Dialogs::saveFile(NetworkJpgSaveTitle(), QStringLiteral("Gambar JPEG (*.jpg)"), NetworkJpgDefaultName(), parent);
    if (chosen.isEmpty()) return;
    const QString name = WithJpgExtension(chosen);
    if (!RunWithWorkProgress(QStringLiteral("Menyimpan gambar jalur kritis ..."), parent,
                             [&] { WriteNetworkJpegs(name, NetworkLegendName(name), shown); }))
        Dialogs::message(SaveStoppedText(), parent);
}
