#pragma once
// A printer canvas drawn with a QPainter that the caller has begun on a
// window or a picture, so that a drawing made for paper (the network
// diagram) shows on screen and goes into pictures as it is. Coordinates are
// the device's pixels (under the painter's own transformation, so a picture
// drawn in bands translates the painter); font sizes are points at `dpi`.
// The job calls do nothing: the device is the one page.
//
//   QPainter p(&image);
//   PainterCanvas c(p, 96, image.width(), image.height());
//   c.setBrushClear();  c.textOut(20, 20, "Keterangan:");
#include <QPainter>

#include "platform/print_canvas.h"
#include "platform/print_font_cache.h"

class PainterCanvas : public PrintCanvas {
public:
    PainterCanvas(QPainter& painter, int dpi, int width, int height);

    int horizontalResolution() const override { return dpi_; }
    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }

    void beginDoc(const QString&) override {}
    void newPage() override {}
    void endDoc() override {}
    void abort() override {}
    bool printing() const override { return painter_.isActive(); }

    int textHeight(const QString& text) override;

    void line(int x1, int y1, int x2, int y2) override;
    void roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void polygon(const QVector<QPoint>& points) override;
    void stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) override;

protected:
    int shownTextWidth(const QString& shown) override;
    void drawShownText(int x, int y, const QString& shown) override;

private:
    // The font of the current state, at the canvas's resolution.
    const PrintFontCache::Font& currentFont();

    QPainter& painter_;
    int dpi_;
    int width_;
    int height_;
    PrintFontCache fonts_;
};

// The drawing every QPainter-based canvas shares (this one and the printer
// canvas of platform/qt_print_canvas.h): the canvas's state applied to the
// painter, then the shape drawn as the print canvas defines it.
namespace painterdraw {
void ApplyPen(QPainter& painter, const PrintPenState& pen);
void ApplyBrush(QPainter& painter, bool clear, const QColor& colour);
// `text` with its top-left corner at (x, y), turned by the font's
// orientation, on the brush's background unless the brush is clear.
void Text(QPainter& painter, const QFont& font, int ascent, const PrintFontState& state, bool brushClear,
          const QColor& brushColour, int x, int y, const QString& text);
void RoundRect(QPainter& painter, int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
void Ellipse(QPainter& painter, int x1, int y1, int x2, int y2);
void Polygon(QPainter& painter, const QVector<QPoint>& points);
void Stretch(QPainter& painter, int x1, int y1, int x2, int y2, const QImage& picture);
}  // namespace painterdraw
