#pragma once
// The printer canvas drawn with QPainter on a QPrinter: the printer chosen in
// the print dialog, or a PDF file written by Qt's PDF printer (end-to-end
// tests read it back with pdftotext).
#include <QFont>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QString>
#include <memory>

#include "platform/print_canvas.h"

class QPrinter;

class QtPrintCanvas : public PrintCanvas {
public:
    explicit QtPrintCanvas(std::unique_ptr<QPrinter> printer);
    ~QtPrintCanvas() override;

    // A canvas whose job is written as a PDF file at `path`, on pages of the
    // given size and margins, at a fixed resolution. The file appears only
    // when the job ends; an aborted or failed job leaves no file behind.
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
    // The font of the current state and its metrics on the printer, made
    // again only when the state changes: a printed document measures and
    // draws many texts in few fonts.
    struct FontCache {
        PrintFontState state;
        QFont font;
        std::unique_ptr<QFontMetrics> metrics;
    };
    const FontCache& currentFont();

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString finalPath_;    // PDF output: the target, written at the end of the job
    QString partPath_;     // PDF output: where Qt writes while the job runs
    FontCache fontCache_;
};
