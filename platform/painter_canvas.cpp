#include "platform/painter_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>

PainterCanvas::PainterCanvas(QPainter& painter, int dpi, int width, int height)
    : painter_(painter), dpi_(dpi > 0 ? dpi : 96), width_(width), height_(height) {}

QFont PainterCanvas::font() const {
    // Points at the canvas's resolution, whatever the device reports.
    QFont f = MakePrintFont(font_);
    f.setPixelSize(std::max(1, int(std::lround((font_.size > 0 ? font_.size : 1) * dpi_ / 72.0))));
    return f;
}

int PainterCanvas::textWidth(const QString& text) { return QFontMetrics(font()).horizontalAdvance(text); }

int PainterCanvas::textHeight(const QString&) { return QFontMetrics(font()).height(); }

void PainterCanvas::applyPen() {
    QPen p(pen_.color);
    p.setWidth(pen_.width);
    p.setStyle(pen_.style == PenStyle::Dash ? Qt::DashLine : Qt::SolidLine);
    switch (pen_.cap) {
    case PenCap::Round: p.setCapStyle(Qt::RoundCap); break;
    case PenCap::Square: p.setCapStyle(Qt::SquareCap); break;
    case PenCap::Flat: p.setCapStyle(Qt::FlatCap); break;
    }
    p.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(p);
}

void PainterCanvas::applyBrush() { painter_.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(brushColor_)); }

void PainterCanvas::textOut(int x, int y, const QString& text) {
    const QFont f = font();
    painter_.setFont(f);
    painter_.setPen(QPen(font_.color));
    if (brushClear_) {
        painter_.setBackgroundMode(Qt::TransparentMode);
    } else {
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(QBrush(brushColor_));
    }
    const int ascent = QFontMetrics(f).ascent();
    if (font_.orientation % 3600 == 0) {
        painter_.drawText(QPoint(x, y + ascent), text);
        return;
    }
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-font_.orientation / 10.0);
    painter_.drawText(QPoint(0, ascent), text);
    painter_.restore();
}

void PainterCanvas::line(int x1, int y1, int x2, int y2) {
    applyPen();
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    applyPen();
    applyBrush();
    painter_.drawRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1).normalized(), ellipseWidth / 2.0, ellipseHeight / 2.0,
                             Qt::AbsoluteSize);
}

void PainterCanvas::ellipse(int x1, int y1, int x2, int y2) {
    applyPen();
    applyBrush();
    painter_.drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1).normalized());
}

void PainterCanvas::polygon(const QVector<QPoint>& points) {
    if (points.isEmpty()) return;
    applyPen();
    applyBrush();
    painter_.drawPolygon(QPolygon(points));
}

void PainterCanvas::stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) {
    if (picture.isNull()) return;
    painter_.drawImage(QRectF(x1, y1, x2 - x1, y2 - y1).normalized(), picture);
}
