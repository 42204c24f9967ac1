#pragma once
// A printer canvas for tests: records every call with its coordinates and
// the font and pen in force, on a printer of fixed resolution and paper.
// Text metrics come from the real fonts (QFontMetrics at the canvas
// resolution), so word wrap and centring behave as on paper.
//
//   RecordingCanvas c(600, RecordingCanvas::Paper::A4);
//   ... print ...
//   const CanvasCall* t = c.findText("Keterangan");   // t->x(), t->y(), t->page
#include <QFontMetrics>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/print_canvas.h"

struct CanvasCall {
    enum Kind {
        BeginDoc, NewPage, EndDoc, Abort,
        FontName, FontSize, FontBold, FontUnderline, FontColor, FontOrientation,
        PenWidth, PenStyleSet, PenColor, PenCapSet, BrushClear, BrushColor,
        Text, Line, RoundRect, Ellipse, Polygon, StretchDraw
    };
    Kind kind = Text;
    int job = 0;              // 1-based number of the job the call belongs to (0: outside)
    int page = 0;             // 1-based page within the job (0: outside a job)
    QString text;             // text drawn, job title or font name
    QVector<int> v;           // coordinates, or the value set
    PrintFontState font;      // font in force at the call
    PrintPenState pen;        // pen in force at the call
    bool brushClear = false;  // brush in force at the call
    QSize pictureSize;        // StretchDraw: size of the picture

    int x() const { return v.value(0); }
    int y() const { return v.value(1); }
    int x2() const { return v.value(2); }
    int y2() const { return v.value(3); }
    QString describe() const;
};

class RecordingCanvas : public PrintCanvas {
public:
    enum class Paper { Letter, A4 };
    explicit RecordingCanvas(int dpi = 300, Paper paper = Paper::Letter);
    // A printer with a printable area of exactly width x height dots.
    RecordingCanvas(int dpi, int widthDots, int heightDots);

    std::vector<CanvasCall> calls;
    // The document's frame as centreFrame gave it, in force from call
    // `from` (an index into calls) on; no drawing call of its own.
    struct FrameSet {
        size_t from;
        int left, right;
    };
    std::vector<FrameSet> frames;

    // ---- queries -----------------------------------------------------------
    std::vector<const CanvasCall*> ofKind(CanvasCall::Kind kind) const;
    std::vector<const CanvasCall*> texts() const { return ofKind(CanvasCall::Text); }
    std::vector<const CanvasCall*> lines() const { return ofKind(CanvasCall::Line); }
    // The first text call whose text equals `text` (nullptr when none).
    const CanvasCall* findText(const QString& text) const;
    // Every text call whose text equals `text`.
    std::vector<const CanvasCall*> findTexts(const QString& text) const;
    // Is there a line from (x1, y1) to (x2, y2) (either direction)?
    bool hasLine(int x1, int y1, int x2, int y2) const;
    // The texts in drawing order.
    QStringList textStrings() const;
    // One line per call, for failure messages.
    QStringList log() const;

    int jobsBegun() const { return jobs_; }
    int jobsEnded() const { return ended_; }
    int jobsAborted() const { return aborted_; }
    int pageCount() const { return page_; }   // pages of the current / last job
    QString title() const { return title_; }  // title of the current / last job

    // ---- PrintCanvas --------------------------------------------------------
    int horizontalResolution() const override { return dpi_; }
    int pageWidth() const override { return width_; }
    int pageHeight() const override { return height_; }

    void beginDoc(const QString& title) override;
    void newPage() override;
    void endDoc() override;
    void abort() override;
    bool printing() const override { return active_; }

    void setFontName(const QString& name) override;
    void setFontSize(int points) override;
    void setFontBold(bool on) override;
    void setFontUnderline(bool on) override;
    void setFontColor(const QColor& c) override;
    void setFontOrientation(int tenthsOfDegree) override;
    void setPenWidth(int dots) override;
    void setPenStyle(PenStyle s) override;
    void setPenColor(const QColor& c) override;
    void setPenCap(PenCap c) override;
    void setBrushClear() override;
    void setBrushColor(const QColor& c) override;

    int textHeight(const QString& text) override;

    void line(int x1, int y1, int x2, int y2) override;
    void roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void polygon(const QVector<QPoint>& points) override;
    void stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) override;
    void centreFrame(int left, int right) override;

protected:
    int shownTextWidth(const QString& shown) override;
    void drawShownText(int x, int y, const QString& shown) override;

private:
    CanvasCall& record(CanvasCall::Kind kind, QVector<int> v = {}, const QString& text = {});
    void requireJob(const char* what) const;

    int dpi_;
    int width_;
    int height_;
    QImage device_;   // carries the resolution for the font metrics
    // The metrics of each font drawn with and the widths of the texts
    // measured in it: a print of many pages measures the same texts over
    // and over (what MakePrintFont takes of a font state is its key).
    struct Measured {
        QFontMetrics metrics;
        std::unordered_map<QString, int> widths;
    };
    std::map<std::tuple<QString, int, bool, bool>, Measured> measured_;
    Measured& measuredFont();
    bool active_ = false;
    int jobs_ = 0, ended_ = 0, aborted_ = 0, page_ = 0;
    QString title_;
};
