/*
 * Carries out the print canvas's calls on a QPainter, through painterdraw helpers that the printer
 * canvas shares. Each shape call first applies the canvas's pen and brush to the painter, because
 * text drawing leaves its own pen and background mode there. Fonts come from a cache keyed by the
 * canvas's font state, sized in pixels from points at the canvas's dpi.
 */
#include "platform/painter_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>

PainterCanvas::PainterCanvas(QPainter& painter, int dpi, int width, int height)
    : painter_(painter), dpi_(dpi > 0 ? dpi : 96), width_(width), height_(height) {}

const PrintFontCache::Font& PainterCanvas::currentFont() {
    return fonts_.of(font_, nullptr, [this] {
        // Points at the canvas's resolution, whatever the device reports.
        QFont f = MakePrintFont(font_);
        // For example, 10 pt at 96 dpi gives lround(13.33) = 13 px. A size of zero or less counts
        // as 1 pt, and the result is never below 1 px.
        f.setPixelSize(std::max(1, int(std::lround((font_.size > 0 ? font_.size : 1) * dpi_ / 72.0))));
        return f;
    });
}

int PainterCanvas::shownTextWidth(const QString& text) { return currentFont().width(text); }

// The text is ignored: every text gets the current font's line height.
int PainterCanvas::textHeight(const QString&) { return currentFont().metrics->height(); }

namespace painterdraw {

void ApplyPen(QPainter& painter, const PrintPenState& pen) {
    QPen p(pen.color);
    p.setWidth(pen.width);
    // Any style other than Dash draws solid.
    p.setStyle(pen.style == PenStyle::Dash ? Qt::DashLine : Qt::SolidLine);
    switch (pen.cap) {
    case PenCap::Round: p.setCapStyle(Qt::RoundCap); break;
    case PenCap::Square: p.setCapStyle(Qt::SquareCap); break;
    case PenCap::Flat: p.setCapStyle(Qt::FlatCap); break;
    }
    p.setJoinStyle(Qt::RoundJoin);
    painter.setPen(p);
}

void ApplyBrush(QPainter& painter, bool clear, const QColor& colour) {
    painter.setBrush(clear ? QBrush(Qt::NoBrush) : QBrush(colour));
}

void Text(QPainter& painter, const QFont& font, int ascent, const PrintFontState& state, bool brushClear,
          const QColor& brushColour, int x, int y, const QString& text) {
    painter.setFont(font);
    // The pen takes the font's colour here, so the next shape call must set its own pen again.
    painter.setPen(QPen(state.color));
    if (brushClear) {
        painter.setBackgroundMode(Qt::TransparentMode);
    } else {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QBrush(brushColour));
    }
    // Orientation is in tenths of a degree; any whole number of turns, 0 included, draws without
    // rotating. Otherwise 900 gives rotate(-90), which turns the text counter-clockwise on the
    // y-down device, around its top-left corner.
    if (state.orientation % 3600 == 0) {
        // The point given is the top-left corner, and drawText takes the baseline, so y moves down
        // by the ascent.
        painter.drawText(QPoint(x, y + ascent), text);
        return;
    }
    painter.save();
    painter.translate(x, y);
    painter.rotate(-state.orientation / 10.0);
    painter.drawText(QPoint(0, ascent), text);
    painter.restore();
}

void RoundRect(QPainter& painter, int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    // Qt takes corner radii, so the ellipse width and height are halved; normalized() accepts
    // corners given in either order.
    painter.drawRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1).normalized(), ellipseWidth / 2.0, ellipseHeight / 2.0,
                            Qt::AbsoluteSize);
}

void Ellipse(QPainter& painter, int x1, int y1, int x2, int y2) {
    painter.drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1).normalized());
}

void Polygon(QPainter& painter, const QVector<QPoint>& points) {
    // An empty point list draws nothing.
    if (!points.isEmpty()) painter.drawPolygon(QPolygon(points));
}

void Stretch(QPainter& painter, int x1, int y1, int x2, int y2, const QImage& picture) {
    // A null picture draws nothing.
    if (!picture.isNull()) painter.drawImage(QRectF(x1, y1, x2 - x1, y2 - y1).normalized(), picture);
}

}  // namespace painterdraw

void PainterCanvas::drawShownText(int x, int y, const QString& text) {
    const PrintFontCache::Font& f = currentFont();
    painterdraw::Text(painter_, f.font, f.metrics->ascent(), font_, brushClear_, brushColor_, x, y, text);
}

void PainterCanvas::line(int x1, int y1, int x2, int y2) {
    painterdraw::ApplyPen(painter_, pen_);
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::RoundRect(painter_, x1, y1, x2, y2, ellipseWidth, ellipseHeight);
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::Ellipse(painter_, x1, y1, x2, y2);
}

void PainterCanvas::polygon(const QVector<QPoint>& points) {
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::Polygon(painter_, points);
}

void PainterCanvas::stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) {
    // No pen or brush is applied: the picture is drawn as it is.
    painterdraw::Stretch(painter_, x1, y1, x2, y2, picture);
}
