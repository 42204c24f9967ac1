/*
 * Drives a QPrinter through QPainter, or writes each job's PDF through a QPdfWriter into a
 * SafeSave temporary file when the printer prints to a file. beginDoc picks the job's file
 * (jobFile), opens the save and begins the painter; each drawing call first checks a job is
 * running (requireJob) and calls WorkStep; endDoc ends the painter and commits the file, recording
 * it in written_. Failures raise PrintError through stop(), which lists the files already written
 * in the run. The frame shift from centreFrame is kept in shift_ and set on the painter again at
 * each job and page.
 */
#include "platform/qt_print_canvas.h"
#include "platform/dialogs.h"
#include "platform/shown_text.h"
#include "platform/painter_canvas.h"
#include "platform/safe_save.h"
#include "platform/work_progress.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QPolygon>
#include <QPrinter>
#include <algorithm>

// Only a PDF printer with a file name sets chosenFile_; an empty chosenFile_ makes writesFile()
// false, so the job goes to the printer.
QtPrintCanvas::QtPrintCanvas(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
        chosenFile_ = QFileInfo(printer_->outputFileName()).absoluteFilePath();
}

// A job still running when the canvas goes is aborted, which cancels its temporary file.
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
    printer->setOutputFileName(QFileInfo(path).absoluteFilePath());
    return std::make_unique<QtPrintCanvas>(std::move(printer));
}

QString PrintReplaceQuestionText(const QString& path) {
    return QStringLiteral("Berkas \"%1\" sudah ada. Timpa berkas ini dan berkas lain yang sudah ada pada "
                          "pencetakan ini?")
        .arg(EscapedControlText(QDir::toNativeSeparators(path)));
}

// Logical DPI of the printer, which is also the scale of the page sizes below.
int QtPrintCanvas::horizontalResolution() const { return printer_->logicalDpiX(); }
int QtPrintCanvas::pageWidth() const { return printer_->width(); }
int QtPrintCanvas::pageHeight() const { return printer_->height(); }

void QtPrintCanvas::requireJob(const char* what) const {
    if (!painter_.isActive())
        throw PrintError(QStringLiteral("Pencetakan belum dimulai (%1).")
                             .arg(QString::fromLatin1(what))
                             .toStdString());
}

// The first job of the run returns the chosen file; later jobs are named from their titles in the
// same folder.
QString QtPrintCanvas::jobFile(const QString& title) {
    // The print dialog asked about the file it chose.
    if (written_.isEmpty()) return chosenFile_;
    const QDir folder = QFileInfo(chosenFile_).dir();
    const QString stem = PrintFileStem(title);
    // For example, "Report.pdf" already written in this run becomes "Report (2).pdf", then "Report
    // (3).pdf" and so on.
    QString path = folder.absoluteFilePath(stem + QStringLiteral(".pdf"));
    // Two jobs of one run never share a file.
    for (int n = 2; written_.contains(path) || path == chosenFile_; ++n)
        path = folder.absoluteFilePath(stem + QStringLiteral(" (%1).pdf").arg(n));
    // A file of an earlier print (last month's weekly reports) is replaced
    // only when the user says so, asked once for the whole run.
    if (!replaceAllowed_ && QFileInfo::exists(path)) {
        // stop() throws, so replaceAllowed_ is set only after a "yes", and no later job asks
        // again.
        if (!Dialogs::ask(PrintReplaceQuestionText(path)))
            stop(QStringLiteral("Pencetakan dihentikan: berkas \"%1\" sudah ada dan tidak ditimpa.")
                     .arg(EscapedControlText(QDir::toNativeSeparators(path))));
        replaceAllowed_ = true;
    }
    return path;
}

void QtPrintCanvas::stop(const QString& text) const {
    QString full = text;
    if (!written_.isEmpty()) {
        full += QStringLiteral("\nBerkas yang sudah tertulis:");
        for (const QString& f : written_) full += QStringLiteral("\n") + QDir::toNativeSeparators(f);
    }
    throw PrintError(full.toStdString());
}

// Centres the frame on the paper, not on the printable area. Example: paper 2480 dots wide,
// page.left 50, page width 2380, frame 0..2000: shift = (2480-2000)/2 - 50 - 0 = 190, within the
// clamp [0, 380], so the frame lands at 240..2240 on the paper.
void QtPrintCanvas::centreFrame(int left, int right) {
    const QPageLayout layout = printer_->pageLayout();
    const int dpi = printer_->resolution();
    const QRect paper = layout.fullRectPixels(dpi);
    const QRect page = layout.paintRectPixels(dpi);
    const int width = pageWidth();
    int shift = 0;
    // An empty frame, or one wider than the printable area, gets no shift.
    if (right > left && right - left <= width) {
        shift = (paper.width() - (right - left)) / 2 - page.left() - left;
        // Keeps the shifted frame inside the printable area: at least -left and at most width -
        // right.
        shift = std::clamp(shift, -left, width - right);
    }
    // Kept for the later pages and jobs; applied at once when a job is running.
    shift_ = shift;
    if (painter_.isActive()) applyShift();
}

void QtPrintCanvas::applyShift() {
    // Reset first so the shift replaces the previous one instead of adding to it.
    painter_.resetTransform();
    if (shift_ != 0) painter_.translate(shift_, 0);
}

void QtPrintCanvas::beginDoc(const QString& title) {
    // A second beginDoc while a job is running is refused.
    if (painter_.isActive()) throw PrintError("Pencetakan sebelumnya belum selesai.");
    // A run with its progress bar stops between jobs and pages.
    WorkStep();
    printer_->setDocName(title);
    QPaintDevice* device = printer_.get();
    if (writesFile()) {
        jobPath_ = jobFile(title);
        save_ = std::make_unique<SafeSave>(jobPath_);
        // The failed save is dropped before stop() throws, so no temporary file is left.
        if (!save_->open()) {
            const QString text = save_->failureText(QStringLiteral("Berkas \"%1\" tidak dapat ditulis").arg(jobPath_));
            save_.reset();
            stop(text);
        }
        // The job's PDF goes into the temporary file, on the pages and at
        // the resolution the printer was given.
        pdf_ = std::make_unique<QPdfWriter>(save_->device());
        pdf_->setResolution(printer_->resolution());
        pdf_->setPageLayout(printer_->pageLayout());
        pdf_->setTitle(title);
        pdf_->setCreator(printer_->creator());
        device = pdf_.get();
    }
    // A painter that cannot begin drops the file job; the message names the printer, or the job's
    // file when the printer has no name.
    if (!painter_.begin(device)) {
        dropFileJob();
        stop(QStringLiteral("Pencetakan tidak dapat dimulai pada printer \"%1\".")
                 .arg(printer_->printerName().isEmpty() ? jobPath_ : printer_->printerName()));
    }
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The shift is set after begin(), since QPainter::begin resets the painter's state.
    applyShift();
}

void QtPrintCanvas::newPage() {
    requireJob("halaman baru");
    WorkStep();
    // A file job adds its page to its own writer; otherwise the printer adds it.
    const bool ok = pdf_ ? pdf_->newPage() : printer_->newPage();
    if (!ok) throw PrintError("Halaman baru tidak dapat dimulai pada printer.");
    // Each new page starts again with the frame shift alone.
    applyShift();
}

void QtPrintCanvas::endDoc() {
    requireJob("akhir dokumen");
    if (!writesFile()) {
        // A printer job fails when the painter cannot end or the printer reports an error.
        const bool ok = painter_.end() && printer_->printerState() != QPrinter::Error;
        if (!ok) throw PrintError("Pencetakan gagal diselesaikan oleh printer.");
        return;
    }
    // The painter ends first so the PDF is complete; the writer is released before the commit puts
    // the temporary file in place.
    const bool painted = painter_.end();
    pdf_.reset();
    if (painted && save_->commit()) {
        written_ << jobPath_;
        save_.reset();
        return;
    }
    // With a recorded failure SafeSave words the cause (or the full-disk text); a painter that
    // failed to end has no cause, so a plain message is used.
    const QString text = save_->failed()
                             ? save_->failureText(QStringLiteral("Berkas \"%1\" tidak dapat ditulis").arg(jobPath_))
                             : QStringLiteral("Berkas \"%1\" tidak dapat ditulis.").arg(jobPath_);
    // The temporary file is cancelled, so the old file stays as it was.
    dropFileJob();
    stop(text);
}

void QtPrintCanvas::dropFileJob() {
    pdf_.reset();
    if (save_) save_->cancel();
    save_.reset();
}

// Does nothing without a running job; only a real printer's job is aborted at the printer, and a
// file job just drops its temporary file.
void QtPrintCanvas::abort() {
    if (!painter_.isActive()) return;
    if (!writesFile()) printer_->abort();
    painter_.end();
    dropFileJob();
}

// The cached font for the current state, with metrics on the printer device at its resolution.
const PrintFontCache::Font& QtPrintCanvas::currentFont() {
    return fonts_.of(font_, printer_.get(), [this] { return MakePrintFont(font_); });
}

int QtPrintCanvas::shownTextWidth(const QString& text) { return currentFont().width(text); }

// The height depends on the font only, not on the text.
int QtPrintCanvas::textHeight(const QString&) { return currentFont().metrics->height(); }

void QtPrintCanvas::drawShownText(int x, int y, const QString& text) {
    requireJob("teks");
    WorkStep();  // a page of many rows answers "Batal" between its rows
    const PrintFontCache::Font& fc = currentFont();
    // The ascent is passed because y is the top of the text, not its baseline.
    painterdraw::Text(painter_, fc.font, fc.metrics->ascent(), font_, brushClear_, brushColor_, x, y, text);
}

void QtPrintCanvas::line(int x1, int y1, int x2, int y2) {
    requireJob("garis");
    WorkStep();
    // The pen is applied on every call, as the pen state can change between calls.
    painterdraw::ApplyPen(painter_, pen_);
    painter_.drawLine(x1, y1, x2, y2);
}

void QtPrintCanvas::roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
    requireJob("kotak");
    WorkStep();
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::RoundRect(painter_, x1, y1, x2, y2, ellipseWidth, ellipseHeight);
}

void QtPrintCanvas::ellipse(int x1, int y1, int x2, int y2) {
    requireJob("lingkaran");
    WorkStep();
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::Ellipse(painter_, x1, y1, x2, y2);
}

void QtPrintCanvas::polygon(const QVector<QPoint>& points) {
    requireJob("segi banyak");
    WorkStep();
    painterdraw::ApplyPen(painter_, pen_);
    painterdraw::ApplyBrush(painter_, brushClear_, brushColor_);
    painterdraw::Polygon(painter_, points);
}

void QtPrintCanvas::stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) {
    requireJob("gambar");
    WorkStep();
    painterdraw::Stretch(painter_, x1, y1, x2, y2, picture);
}
