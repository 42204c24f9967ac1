#pragma once
// The printer canvas drawn with QPainter on a QPrinter: the printer chosen in
// the print dialog, or a PDF file (the dialog's "Print to File", and the
// end-to-end tests, which read it back with pdftotext).
//
// A printer that writes a PDF file gives every job a file of its own: the
// first job the file chosen, each later job a file beside it named from its
// job title ("Mgg II P01_11-03-2024.pdf"); when such a file is there from
// an earlier print the user is asked once in the run whether to replace
// the files already there ("Tidak" stops the run). A run that stops names
// the files its earlier jobs wrote in its error. A job is painted into a
// temporary file beside its target and replaces the old file only when the
// job ended whole (platform/safe_save.h); an aborted or failed job leaves
// the old file as it was.
#include <QFont>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/print_canvas.h"
#include "platform/print_font_cache.h"

class QPrinter;
class QPdfWriter;
class QPaintDevice;
class SafeSave;

// The question before a later job replaces a file already there.
QString PrintReplaceQuestionText(const QString& path);

class QtPrintCanvas : public PrintCanvas {
public:
    explicit QtPrintCanvas(std::unique_ptr<QPrinter> printer);
    ~QtPrintCanvas() override;

    // The canvas of a print to the PDF file `path` (as the print dialog
    // gives it), on pages of the given size and margins, at a fixed
    // resolution.
    static std::unique_ptr<QtPrintCanvas> pdfFile(const QString& path, int dpi = 300,
                                                  QPageSize::PageSizeId size = QPageSize::A4,
                                                  const QMarginsF& marginsMm = QMarginsF());

    QPrinter* printer() const { return printer_.get(); }

    int horizontalResolution() const override;
    int pageWidth() const override;
    int pageHeight() const override;

    void beginDoc(const QString& title) override;
    void newPage() override;
    void endDoc() override;
    void abort() override;
    bool printing() const override { return painter_.isActive(); }
    QStringList writtenFiles() const override { return written_; }
    void centreFrame(int left, int right) override;
    int frameShift() const { return shift_; }  // dots the drawing is moved to the right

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
    void requireJob(const char* what) const;
    bool writesFile() const { return !chosenFile_.isEmpty(); }
    // The file of the job about to begin.
    QString jobFile(const QString& title);
    // Throws PrintError with `text` and the files written so far.
    [[noreturn]] void stop(const QString& text) const;
    void applyShift();
    void dropFileJob();
    // The font of the current state and its metrics on the printer.
    const PrintFontCache::Font& currentFont();

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString chosenFile_;               // the file the dialog chose; empty for a printer
    std::unique_ptr<SafeSave> save_;   // the running job's file
    std::unique_ptr<QPdfWriter> pdf_;  // the running job's PDF, written into save_
    QString jobPath_;
    QStringList written_;
    bool replaceAllowed_ = false;      // "Ya" to replacing the files of an earlier print
    int shift_ = 0;
    PrintFontCache fonts_;
};
