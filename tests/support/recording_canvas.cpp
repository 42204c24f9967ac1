/*
 * A PrintCanvas that draws nothing and instead appends every job, page, font, pen, brush and
 * drawing call to `calls`. Each CanvasCall is stamped with the job, the page and the font, pen and
 * brush in effect. beginDoc opens a job, numbering jobs from 1 and pages from 1; newPage moves to
 * the next page, and endDoc or abort closes the job. Page and drawing calls made outside a job
 * throw PrintError. Text is measured with QFontMetrics on a 1×1 image carrying the canvas's dpi,
 * cached per font and per string. Query helpers then search the recorded calls.
 */
#include "tests/support/recording_canvas.h"
#include "platform/work_progress.h"

#include <QFontMetrics>
#include <cmath>

namespace {

const char* KindName(CanvasCall::Kind k) {
    switch (k) {
    case CanvasCall::BeginDoc: return "beginDoc";
    case CanvasCall::NewPage: return "newPage";
    case CanvasCall::EndDoc: return "endDoc";
    case CanvasCall::Abort: return "abort";
    case CanvasCall::FontName: return "fontName";
    case CanvasCall::FontSize: return "fontSize";
    case CanvasCall::FontBold: return "fontBold";
    case CanvasCall::FontUnderline: return "fontUnderline";
    case CanvasCall::FontColor: return "fontColor";
    case CanvasCall::FontOrientation: return "fontOrientation";
    case CanvasCall::PenWidth: return "penWidth";
    case CanvasCall::PenStyleSet: return "penStyle";
    case CanvasCall::PenColor: return "penColor";
    case CanvasCall::PenCapSet: return "penCap";
    case CanvasCall::BrushClear: return "brushClear";
    case CanvasCall::BrushColor: return "brushColor";
    case CanvasCall::Text: return "text";
    case CanvasCall::Line: return "line";
    case CanvasCall::RoundRect: return "roundRect";
    case CanvasCall::Ellipse: return "ellipse";
    case CanvasCall::Polygon: return "polygon";
    case CanvasCall::StretchDraw: return "stretchDraw";
    }
    return "?";
}

// Only the resolution of this image matters: the font metrics are computed for it. At 300 dpi,
// 300/0.0254 = 11811.02 gives 11811 dots per metre.
QImage DeviceFor(int dpi) {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

}  // namespace

// Gives e.g. [job 1 page 2] text(100,200) "Total" size=10 bold. The text part appears whenever the
// text is not null, as for a BeginDoc's title.
QString CanvasCall::describe() const {
    QStringList nums;
    for (int n : v) nums << QString::number(n);
    QString s = QStringLiteral("[job %1 page %2] %3(%4)")
                    .arg(job)
                    .arg(page)
                    .arg(QString::fromLatin1(KindName(kind)), nums.join(QLatin1Char(',')));
    if (!text.isNull()) s += QStringLiteral(" \"%1\"").arg(text);
    if (kind == Text)
        s += QStringLiteral(" size=%1%2%3")
                 .arg(font.size)
                 .arg(QLatin1String(font.bold ? " bold" : ""),
                      QLatin1String(font.underline ? " underline" : ""));
    if (kind == Line) s += QStringLiteral(" pen=%1").arg(pen.width);
    return s;
}

RecordingCanvas::RecordingCanvas(int dpi, Paper paper) : dpi_(dpi), device_(DeviceFor(dpi)) {
    // Letter is 8.5×11 inches, and any other paper is A4 at 210×297 mm. At 300 dpi that gives
    // 2550×3300 dots or, for A4, 2480×3508 (2480.3 and 3507.9 rounded).
    if (paper == Paper::Letter) {
        width_ = int(std::lround(8.5 * dpi));
        height_ = 11 * dpi;
    } else {
        width_ = int(std::lround(210.0 / 25.4 * dpi));
        height_ = int(std::lround(297.0 / 25.4 * dpi));
    }
}

RecordingCanvas::RecordingCanvas(int dpi, int widthDots, int heightDots)
    : dpi_(dpi), width_(widthDots), height_(heightDots), device_(DeviceFor(dpi)) {}

// Calls made outside a job, such as font settings before beginDoc, get job 0 and page 0. The
// returned reference lets a caller add fields, as stretchDraw does. It stays valid only until the
// next call is recorded.
CanvasCall& RecordingCanvas::record(CanvasCall::Kind kind, QVector<int> v, const QString& text) {
    CanvasCall c;
    c.kind = kind;
    c.job = active_ ? jobs_ : 0;
    c.page = active_ ? page_ : 0;
    c.v = std::move(v);
    c.text = text;
    c.font = font_;
    c.pen = pen_;
    c.brushClear = brushClear_;
    calls.push_back(std::move(c));
    return calls.back();
}

void RecordingCanvas::requireJob(const char* what) const {
    if (!active_)
        throw PrintError(std::string("Pencetakan belum dimulai (") + what + ").");
}

// jobs_ is raised before anything is recorded, so the first job is numbered 1 and its BeginDoc
// call carries that number.
void RecordingCanvas::beginDoc(const QString& title) {
    if (active_) throw PrintError("Pencetakan sebelumnya belum selesai.");
    WorkStep();  // as the program's canvas does
    active_ = true;
    ++jobs_;
    page_ = 1;
    title_ = title;
    record(CanvasCall::BeginDoc, {}, title);
}

void RecordingCanvas::newPage() {
    requireJob("newPage");
    WorkStep();
    // The page is raised before recording, so the NewPage call carries the number of the page it
    // opens.
    ++page_;
    record(CanvasCall::NewPage);
}

void RecordingCanvas::endDoc() {
    requireJob("endDoc");
    // The call is recorded while the job is still active, so it keeps the job's number and last
    // page.
    record(CanvasCall::EndDoc);
    active_ = false;
    ++ended_;
}

void RecordingCanvas::abort() {
    // Outside a job this does nothing, whereas endDoc throws.
    if (!active_) return;
    record(CanvasCall::Abort);
    active_ = false;
    ++aborted_;
}

void RecordingCanvas::setFontName(const QString& name) {
    // Each setter updates the base's state first, so the call it records already carries the new
    // font, pen or brush.
    PrintCanvas::setFontName(name);
    record(CanvasCall::FontName, {}, name);
}
void RecordingCanvas::setFontSize(int points) {
    PrintCanvas::setFontSize(points);
    record(CanvasCall::FontSize, {points});
}
void RecordingCanvas::setFontBold(bool on) {
    PrintCanvas::setFontBold(on);
    record(CanvasCall::FontBold, {on ? 1 : 0});
}
void RecordingCanvas::setFontUnderline(bool on) {
    PrintCanvas::setFontUnderline(on);
    record(CanvasCall::FontUnderline, {on ? 1 : 0});
}
void RecordingCanvas::setFontColor(const QColor& c) {
    PrintCanvas::setFontColor(c);
    record(CanvasCall::FontColor, {c.red(), c.green(), c.blue()});
}
void RecordingCanvas::setFontOrientation(int tenthsOfDegree) {
    PrintCanvas::setFontOrientation(tenthsOfDegree);
    record(CanvasCall::FontOrientation, {tenthsOfDegree});
}
void RecordingCanvas::setPenWidth(int dots) {
    PrintCanvas::setPenWidth(dots);
    // Records pen_.width as the base stored it, not the requested `dots`.
    record(CanvasCall::PenWidth, {pen_.width});
}
void RecordingCanvas::setPenStyle(PenStyle s) {
    PrintCanvas::setPenStyle(s);
    // Dash records 1 and every other style 0.
    record(CanvasCall::PenStyleSet, {s == PenStyle::Dash ? 1 : 0});
}
void RecordingCanvas::setPenColor(const QColor& c) {
    PrintCanvas::setPenColor(c);
    record(CanvasCall::PenColor, {c.red(), c.green(), c.blue()});
}
void RecordingCanvas::setPenCap(PenCap c) {
    PrintCanvas::setPenCap(c);
    record(CanvasCall::PenCapSet, {int(c)});
}
void RecordingCanvas::setBrushClear() {
    PrintCanvas::setBrushClear();
    record(CanvasCall::BrushClear);
}
void RecordingCanvas::setBrushColor(const QColor& c) {
    PrintCanvas::setBrushColor(c);
    record(CanvasCall::BrushColor, {c.red(), c.green(), c.blue()});
}

RecordingCanvas::Measured& RecordingCanvas::measuredFont() {
    // Colour and orientation are not part of the key, since they do not change the metrics. Each
    // distinct font is measured once, and its QFontMetrics are kept for later calls.
    const auto key = std::make_tuple(font_.name, font_.size, font_.bold, font_.underline);
    auto it = measured_.find(key);
    if (it == measured_.end())
        it = measured_.emplace(key, Measured{QFontMetrics(MakePrintFont(font_), &device_), {}}).first;
    return it->second;
}

int RecordingCanvas::shownTextWidth(const QString& text) {
    Measured& m = measuredFont();
    // Widths are cached per font and per string, so a repeated string is measured once.
    if (const auto it = m.widths.find(text); it != m.widths.end()) return it->second;
    return m.widths.emplace(text, m.metrics.horizontalAdvance(text)).first->second;
}

// The height depends only on the current font, not on the text.
int RecordingCanvas::textHeight(const QString&) { return measuredFont().metrics.height(); }

void RecordingCanvas::drawShownText(int x, int y, const QString& text) {
    requireJob("textOut");
    WorkStep();  // as the program's canvas does at every drawing
    record(CanvasCall::Text, {x, y}, text);
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2) {
    requireJob("line");
    WorkStep();
    record(CanvasCall::Line, {x1, y1, x2, y2});
}

void RecordingCanvas::roundRect(int x1, int y1, int x2, int y2, int ellipseWidth,
                                int ellipseHeight) {
    requireJob("roundRect");
    WorkStep();
    record(CanvasCall::RoundRect, {x1, y1, x2, y2, ellipseWidth, ellipseHeight});
}

void RecordingCanvas::ellipse(int x1, int y1, int x2, int y2) {
    requireJob("ellipse");
    WorkStep();
    record(CanvasCall::Ellipse, {x1, y1, x2, y2});
}

void RecordingCanvas::polygon(const QVector<QPoint>& points) {
    requireJob("polygon");
    WorkStep();
    QVector<int> v;
    for (const QPoint& p : points) v << p.x() << p.y();
    record(CanvasCall::Polygon, v);
}

void RecordingCanvas::stretchDraw(int x1, int y1, int x2, int y2, const QImage& picture) {
    requireJob("stretchDraw");
    WorkStep();
    record(CanvasCall::StretchDraw, {x1, y1, x2, y2}).pictureSize = picture.size();
}

// Stores the index of the next call to be recorded, so the frame covers the calls recorded from
// then on.
void RecordingCanvas::centreFrame(int left, int right) { frames.push_back({calls.size(), left, right}); }

// The pointers point into `calls` and stay valid only while no further call is recorded.
std::vector<const CanvasCall*> RecordingCanvas::ofKind(CanvasCall::Kind kind) const {
    std::vector<const CanvasCall*> out;
    for (const CanvasCall& c : calls)
        if (c.kind == kind) out.push_back(&c);
    return out;
}

// Returns the first match in recording order across all jobs.
const CanvasCall* RecordingCanvas::findText(const QString& text) const {
    for (const CanvasCall& c : calls)
        if (c.kind == CanvasCall::Text && c.text == text) return &c;
    return nullptr;
}

std::vector<const CanvasCall*> RecordingCanvas::findTexts(const QString& text) const {
    std::vector<const CanvasCall*> out;
    for (const CanvasCall& c : calls)
        if (c.kind == CanvasCall::Text && c.text == text) out.push_back(&c);
    return out;
}

// A line matches when drawn in either direction.
bool RecordingCanvas::hasLine(int x1, int y1, int x2, int y2) const {
    for (const CanvasCall& c : calls) {
        if (c.kind != CanvasCall::Line) continue;
        if ((c.x() == x1 && c.y() == y1 && c.x2() == x2 && c.y2() == y2) ||
            (c.x() == x2 && c.y() == y2 && c.x2() == x1 && c.y2() == y1))
            return true;
    }
    return false;
}

QStringList RecordingCanvas::textStrings() const {
    QStringList out;
    for (const CanvasCall& c : calls)
        if (c.kind == CanvasCall::Text) out << c.text;
    return out;
}

QStringList RecordingCanvas::log() const {
    QStringList out;
    for (const CanvasCall& c : calls) out << c.describe();
    return out;
}
