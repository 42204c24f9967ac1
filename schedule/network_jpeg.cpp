#include "schedule/network_jpeg.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/globals.h"
#include "core/project_data.h"
#include "platform/dialogs.h"
#include "platform/file_errors.h"
#include "platform/jpeg.h"
#include "platform/painter_canvas.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "schedule/schedule_jpeg.h"

namespace {

// ---- Layout, in pixels -----------------------------------------------------------------------
constexpr int kDpi = 96;
constexpr int kQuality = 90;
constexpr int kBandRows = 256;
constexpr int kMarginRight = 50;      // beyond the time axis and beyond the rightmost node
constexpr int kBottom = 50;           // below the last row
constexpr int kEdge = 10;             // beyond a label or line reaching past those
constexpr int kTitleX = 20, kTitleY = 50, kTitleFont = 14;
constexpr int kFont = 11;
constexpr int kLegendX = 20, kLegendTop = 20, kLegendStep = 20, kLegendMargin = 40;

// A scratch painter for measuring texts at the pictures' resolution.
struct Measure {
    QImage scratch{1, 1, QImage::Format_RGB32};
    QPainter painter{&scratch};
    PainterCanvas canvas{painter, kDpi, 1, 1};
    explicit Measure(int size) { canvas.setFontSize(size); }
    int width(const QString& s) { return canvas.textWidth(s); }
};

// What draws a picture; it is told which rows the band holds, so that it
// may leave out what lies outside them.
using Drawing = std::function<void(PrintCanvas&, int top, int rows)>;

// The widest and highest picture a JPEG file holds (its limit is 65,535).
constexpr int kLargestPicture = 65500;

// Where a picture shows its drawing: drawn smaller by `scale`, and from
// `origin` (in the smaller drawing's pixels) on.
struct View {
    double scale = 1;
    QPoint origin;
};

// Draws the rows top .. top + rows - 1 of a picture `width` wide.
QImage Band(int width, int top, int rows, const Drawing& draw, const View& view) {
    QImage img(width, rows, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.translate(-view.origin.x(), -top - view.origin.y());
    if (view.scale != 1) p.scale(view.scale, view.scale);
    PainterCanvas c(p, kDpi, width, rows);
    c.setBrushClear();
    // (the rows of the drawing the band shows, before it was drawn smaller)
    const int first = int(std::floor((top + view.origin.y()) / view.scale));
    draw(c, first, int(std::ceil(rows / view.scale)) + 1);
    return img;
}

void Write(int width, int height, const Drawing& draw, const QString& path, const View& view = {}) {
    if (NetworkJpegDrawnHook && view.scale == 1 && view.origin.isNull())
        NetworkJpegDrawnHook(QSize(width, height), [&](PrintCanvas& c) { draw(c, 0, height); });
    QString error;
    const bool ok = WriteJpegBands(
        width, height, kBandRows, [&](int top, int rows) { return Band(width, top, rows, draw, view); }, path, kQuality,
        kDpi, &error);
    if (!ok) throw std::runtime_error(ErrorTextBytes(error));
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

QString NetworkPictureName(const QString& diagramName, int number) {
    return diagramName.left(diagramName.size() - 4) + QLatin1Char(' ') + QString::number(number) + diagramName.right(4);
}

TNetworkJpegSizes WriteNetworkJpegs(const QString& diagramPath, const QString& legendPath, const TDiagramMetrics& m) {
    const auto events = int32_t(NetworkEvents.size());
    const int32_t rows = std::max(NetworkRows, 1);
    Measure diagramFont(kFont);
    TNetworkDrawing drawing =
        LayOutNetworkDiagram(KegiatanList, KegiatanHeads, NetworkEvents, m, DiagramCanvasMeasure(diagramFont.canvas));
    int32_t axis = (int32_t(std::nearbyint(double(events) / rows)) + 1) * m.colPitch;
    // Events sharing their times stand in blocks on a shorter axis: it ends at the last of them.
    int32_t rightmost = 0;
    for (size_t pos = 1; pos < NetworkEvents.size(); ++pos) rightmost = std::max(rightmost, NetworkEvents[pos].Durasi);
    if (NetworkEvents.size() > 1) axis = std::min(axis, std::max(rightmost - m.left, 0));

    // The picture: wide enough for the axis and for a label right of the
    // rightmost node; high enough for every row; and for all that is drawn.
    const bool moved = !MoveDiagramToTopLeft(drawing, NetworkEvents).isNull();
    const int sample = diagramFont.width(QStringLiteral("K ") + QString::number(events - 1) + QStringLiteral(" = 2"));
    int width = axis + kMarginRight + m.radius + 10;
    int height = m.rowPitch * PlacedNetworkRows(NetworkEvents, m, rows) + kBottom;
    if (moved) {
        // moved up or left: the picture ends where the drawing does
        width = 0;
        height = 0;
    }
    for (size_t pos = 1; pos < NetworkEvents.size(); ++pos)
        width = std::max(width, NetworkEvents[pos].Durasi + kMarginRight + sample);
    width = std::max(width, drawing.bounds.right() + 1 + (moved ? kMarginRight : kEdge));
    height = std::max(height, drawing.bounds.bottom() + 1 + (moved ? kBottom : kEdge));
    const QString work = QStringLiteral("Pekerjaan : ") + (Proyek.empty() ? QString() : Proyek.front().Uraian);
    // The title is the work's whole name: the picture widens to hold it.
    width = std::max(width, kTitleX + Measure(kTitleFont).width(work) + kMarginRight);
    const Drawing diagram = [&](PrintCanvas& c, int, int) {
        c.setFontSize(kTitleFont);
        c.textOut(kTitleX, kTitleY, work);
        c.setFontSize(kFont);
        DrawNetworkDiagram(c, drawing);
    };
    TNetworkJpegSizes sizes;
    if (width <= kLargestPicture && height <= kLargestPicture) {
        Write(width, height, diagram, diagramPath);
        sizes.diagram = QSize(width, height);
    } else {
        // Too large for one picture: drawn smaller, its labels no smaller
        // than the smallest a printed label takes; where that is still too
        // large, cut into pictures of the largest size, across then down.
        const double smallest = double(kSmallestDiagramFont) / kFont;
        const double scale =
            std::max(smallest, std::min(double(kLargestPicture) / width, double(kLargestPicture) / height));
        const QSize whole(int(std::ceil(width * scale)), int(std::ceil(height * scale)));
        const int across = (whole.width() + kLargestPicture - 1) / kLargestPicture,
                  down = (whole.height() + kLargestPicture - 1) / kLargestPicture;
        sizes.diagram = whole;
        sizes.diagramPictures = across * down;
        for (int j = 0, n = 0; j < down; ++j)
            for (int i = 0; i < across; ++i, ++n) {
                const QPoint origin(i * kLargestPicture, j * kLargestPicture);
                const int w = std::min(kLargestPicture, whole.width() - origin.x()),
                          h = std::min(kLargestPicture, whole.height() - origin.y());
                Write(w, h, diagram, sizes.diagramPictures == 1 ? diagramPath : NetworkPictureName(diagramPath, n + 1),
                      View{scale, origin});
            }
    }

    // The list: as wide as its widest line.
    const auto count = int32_t(KegiatanList.size());
    int widest = 0;
    for (size_t a = 1; a < KegiatanList.size(); ++a)
        widest = std::max(widest, diagramFont.width(QStringLiteral("K = ") + QString::number(count - 1) +
                                                    KegiatanList[a].Uraian));
    const int legendWidth = widest + kLegendMargin;
    const int legendHeight = (count + 1) * kLegendStep;
    Write(
        legendWidth, legendHeight,
        [&](PrintCanvas& c, int top, int rows) {
            c.setFontSize(kFont);
            c.textOut(kLegendX, kLegendTop, QStringLiteral("Keterangan:"));
            // Only the lines that reach into the band.
            const auto first = size_t(std::max(1, (top - kLegendTop) / kLegendStep - 1));
            for (size_t a = first; a + 1 < KegiatanList.size(); ++a) {
                const int y = kLegendTop + kLegendStep * int(a);
                if (y > top + rows) break;
                const TVorb& k = KegiatanList[a];
                c.textOut(kLegendX, y, QStringLiteral("K") + k.KodeDivisi + QStringLiteral(" = ") + k.Uraian);
            }
        },
        legendPath);
    sizes.legend = QSize(legendWidth, legendHeight);
    return sizes;
}

void SaveNetworkJpegs(QWidget* parent, const TDiagramMetrics& m) {
    const QString chosen =
        Dialogs::saveFile(NetworkJpgSaveTitle(), QStringLiteral("Gambar JPEG (*.jpg)"), NetworkJpgDefaultName(), parent);
    if (chosen.isEmpty()) return;
    const QString name = WithJpgExtension(chosen);
    WriteNetworkJpegs(name, NetworkLegendName(name), m);
}
