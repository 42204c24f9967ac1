#include "platform/qt_print_canvas.h"
#include "platform/painter_canvas.h"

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

int QtPrintCanvas::shownTextWidth(const QString& text) { return currentFont().metrics->horizontalAdvance(text); }

int QtPrintCanvas::textHeight(const QString&) { return currentFont().metrics->height(); }

void QtPrintCanvas::drawShownText(int x, int y, const QString& text) {
    requireJob("teks");
    const FontCache& fc = currentFont();
    painterdraw::Text(painter_, fc.font, fc.metrics->ascent(), font_, brushClear_, brushColor_, x, y, text);
}

void QtPrintCanvas::line(int x1, int y1, int x2, int y2) {
    requireJob("garis");
    painterdraw::ApplyPen(painter_, pen_);
    painter_.drawLine(x1, y1, x2, y2);
}

void QtPrintCanvas::roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    requireJob("kotak");
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::RoundRect(painter_, x1, y1, x2, y2, ellipseWidth, ellipseHeight);
}

void QtPrintCanvas::ellipse(int x1, int y1, int x2, int y2) {
    requireJob("lingkaran");
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::Ellipse(painter_, x1, y1, x2, y2);
}

void QtPrintCanvas::polygon(const QVector<QPoint>& points) {
    requireJob("segi banyak");
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::Polygon(painter_, points);
}

void QtPrintCanvas::stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) {
    requireJob("gambar");
    painterdraw::Stretch(painter_, x1, y1, x2, y2, picture);
}
