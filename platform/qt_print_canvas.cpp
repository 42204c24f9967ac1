#include "platform/qt_print_canvas.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPolygon>
#include <QPrinter>
#include <cstdio>

QtPrintCanvas::QtPrintCanvas(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QtPrintCanvas::~QtPrintCanvas() {
    if (painter_.isActive()) abort();
}

std::unique_ptr<QtPrintCanvas> QtPrintCanvas::pdfFile(const QString& path, int dpi,
                                                      QPageSize::PageSizeId size,
                                                      const QMarginsF& marginsMm) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(dpi);
    printer->setPageSize(QPageSize(size));
    printer->setPageMargins(marginsMm, QPageLayout::Millimeter);
    printer->setFullPage(false);
    auto canvas = std::make_unique<QtPrintCanvas>(std::move(printer));
    canvas->finalPath_ = QFileInfo(path).absoluteFilePath();
    canvas->partPath_ = canvas->finalPath_ + QStringLiteral(".part");
    return canvas;
}

int QtPrintCanvas::horizontalResolution() const { return printer_->logicalDpiX(); }
int QtPrintCanvas::pageWidth() const { return printer_->width(); }
int QtPrintCanvas::pageHeight() const { return printer_->height(); }

void QtPrintCanvas::requireJob(const char* what) const {
    if (!painter_.isActive())
        throw PrintError(QStringLiteral("Pencetakan belum dimulai (%1).")
                             .arg(QString::fromLatin1(what))
                             .toStdString());
}

void QtPrintCanvas::beginDoc(const QString& title) {
    if (painter_.isActive()) throw PrintError("Pencetakan sebelumnya belum selesai.");
    printer_->setDocName(title);
    if (!partPath_.isEmpty()) {
        QFile::remove(partPath_);
        printer_->setOutputFileName(partPath_);
    }
    if (!painter_.begin(printer_.get())) {
        if (!partPath_.isEmpty()) QFile::remove(partPath_);
        throw PrintError(QStringLiteral("Pencetakan tidak dapat dimulai pada printer \"%1\".")
                             .arg(printer_->printerName().isEmpty() ? printer_->outputFileName()
                                                                    : printer_->printerName())
                             .toStdString());
    }
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void QtPrintCanvas::newPage() {
    requireJob("halaman baru");
    if (!printer_->newPage()) throw PrintError("Halaman baru tidak dapat dimulai pada printer.");
}

void QtPrintCanvas::endDoc() {
    requireJob("akhir dokumen");
    const bool ok = painter_.end() && printer_->printerState() != QPrinter::Error;
    if (!partPath_.isEmpty()) {
        if (ok && std::rename(QFile::encodeName(partPath_).constData(),
                              QFile::encodeName(finalPath_).constData()) == 0)
            return;
        QFile::remove(partPath_);
        throw PrintError(QStringLiteral("Berkas \"%1\" tidak dapat ditulis.")
                             .arg(finalPath_)
                             .toStdString());
    }
    if (!ok) throw PrintError("Pencetakan gagal diselesaikan oleh printer.");
}

void QtPrintCanvas::abort() {
    if (!painter_.isActive()) return;
    printer_->abort();
    painter_.end();
    if (!partPath_.isEmpty()) QFile::remove(partPath_);
}

const QtPrintCanvas::FontCache& QtPrintCanvas::currentFont() {
    FontCache& c = fontCache_;
    const PrintFontState& s = font_;
    const bool same = c.metrics && c.state.name == s.name && c.state.size == s.size && c.state.bold == s.bold &&
                      c.state.underline == s.underline;
    if (!same) {
        c.state = s;
        c.font = MakePrintFont(s);
        c.metrics = std::make_unique<QFontMetrics>(c.font, printer_.get());
    }
    return c;
}

int QtPrintCanvas::textWidth(const QString& text) { return currentFont().metrics->horizontalAdvance(text); }

int QtPrintCanvas::textHeight(const QString&) { return currentFont().metrics->height(); }

void QtPrintCanvas::applyPen() {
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

void QtPrintCanvas::applyBrush() {
    painter_.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(brushColor_));
}

void QtPrintCanvas::textOut(int x, int y, const QString& text) {
    requireJob("teks");
    const FontCache& fc = currentFont();
    painter_.setFont(fc.font);
    painter_.setPen(QPen(font_.color));
    if (brushClear_) {
        painter_.setBackgroundMode(Qt::TransparentMode);
    } else {
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(QBrush(brushColor_));
    }
    const int ascent = fc.metrics->ascent();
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

void QtPrintCanvas::line(int x1, int y1, int x2, int y2) {
    requireJob("garis");
    applyPen();
    painter_.drawLine(x1, y1, x2, y2);
}

void QtPrintCanvas::roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    requireJob("kotak");
    applyPen();
    applyBrush();
    painter_.drawRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1).normalized(), ellipseWidth / 2.0,
                             ellipseHeight / 2.0, Qt::AbsoluteSize);
}

void QtPrintCanvas::ellipse(int x1, int y1, int x2, int y2) {
    requireJob("lingkaran");
    applyPen();
    applyBrush();
    painter_.drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1).normalized());
}

void QtPrintCanvas::polygon(const QVector<QPoint>& points) {
    requireJob("segi banyak");
    if (points.isEmpty()) return;
    applyPen();
    applyBrush();
    painter_.drawPolygon(QPolygon(points));
}

void QtPrintCanvas::stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) {
    requireJob("gambar");
    if (picture.isNull()) return;
    painter_.drawImage(QRectF(x1, y1, x2 - x1, y2 - y1).normalized(), picture);
}
