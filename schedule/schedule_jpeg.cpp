#include "schedule/schedule_jpeg.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/printed_text.h"
#include "core/cell_text.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "core/project_data.h"
#include "core/textutil.h"
#include "estimate/main_window.h"
#include "platform/dialogs.h"
#include "platform/file_errors.h"
#include "platform/jpeg.h"
#include "platform/print_canvas.h"
#include "platform/work_progress.h"
#include "schedule/schedule_chart_layout.h"
#include "schedule/schedule_export.h"

namespace {

// ---- Layout, in pixels ---------------------------------------------------------------
constexpr int kL = 20;               // left edge of the table
constexpr int kXU = kL + 35;         // description column
constexpr int kXB = kL + 435;        // weight column
constexpr int kXW = kL + 485;        // week area
constexpr int kCW = 50;              // one week column
constexpr int kKetWidth = 60;        // remarks column "Ket"
constexpr int kInset = 5;            // inner line of a double rule
constexpr int kItemStep = 20;        // one item line
constexpr int kRowStep = 25;         // header, division and summary rows
constexpr int kMinWidth = 1560;
constexpr int kRightMargin = 20;     // beyond R
constexpr int kBottomMargin = 25;    // below the lowest text
constexpr int kWrapWidth = kXB - kXU - 5;  // 395
constexpr int kTitleY = 50;
constexpr int kHeaderY = 100;
constexpr int kHeaderLabelX = kL + 50;
constexpr int kHeaderValueX = kL + 250;
constexpr int kBarExtra = 15;        // bar width over the pen width
constexpr int kScaleBarWidth = 6;
constexpr int kStarRadius = 3;       // half the width of a curve point's star
constexpr int kSignX = 450;          // signature box
constexpr int kSignWidth = 150;
constexpr int kDpi = 96;
constexpr int kQuality = 75;
// Rows drawn and encoded at a time: about a million pixels, a few
// hundredths of a second of work however many weeks wide the chart is.
constexpr int kBandPixels = 1 << 20;
int BandRows(int width) { return std::clamp(kBandPixels / std::max(width, 1), 16, 256); }
const QColor kBarColor(220, 220, 22);
// Of a run with the progress bar, the part the chart's recording takes
// (a row of the bill a step); the bands drawn and encoded take the rest.
constexpr int kRecordingShare = 30;

// Start of a text of width w centred between a and b, halves to the even pixel.
int Centered(int a, int b, int w) { return a + int(std::nearbyint((b - a - w) / 2.0)); }

// ---- The drawing, recorded first -----------------------------------------------------
// The chart is recorded as a list of lines and texts, so that its height is
// known before the picture is made and each band of rows draws only what
// falls into it.
struct Op {
    bool text = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends; a text's top-left corner in x1, y1
    int penWidth = 0;
    QRgb color = 0;
    int font = 0;                        // index into Recorder::fonts
    QString s;
    int top = 0, bottom = 0;             // rows it touches
    bool turned = false;                 // a text read upwards from its baseline's start at (x1, y1)
};

struct FontKey {
    int size;
    bool bold, underline;
    bool operator<(const FontKey& o) const {
        return std::tie(size, bold, underline) < std::tie(o.size, o.bold, o.underline);
    }
};

QImage MetricsDevice() {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dpm = int(std::lround(kDpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

class Recorder {
public:
    Recorder() : device_(MetricsDevice()) { selectFont(); }

    void setFontSize(int size) { key_.size = size; selectFont(); }
    void setBold(bool on) { key_.bold = on; selectFont(); }
    void setUnderline(bool on) { key_.underline = on; selectFont(); }
    void setPen(int width, const QColor& color) {
        penWidth_ = width;
        penColor_ = color.rgb();
    }

    // Texts are measured and drawn in their shown form: a stored text's kept
    // bytes are no characters a picture can show.
    int textWidth(const QString& s) const { return metrics_[font_].horizontalAdvance(PrintedText(s)); }
    int lineHeight() const { return metrics_[font_].height(); }

    void text(int x, int y, const QString& text) { addText(x, y, text, false); }
    // A text turned 90 degrees, read upwards, its letters' tops to the left:
    // it covers x .. x + its font's height across and y .. y + its length down.
    void textTurned(int x, int y, const QString& text) { addText(x, y, text, true); }
    void addText(int x, int y, const QString& text, bool turned) {
        const QString s = PrintedText(text);
        if (s.isEmpty()) return;
        Op op;
        op.text = true;
        op.turned = turned;
        op.x1 = x;
        op.y1 = turned ? y + metrics_[font_].horizontalAdvance(s) : y;
        op.font = font_;
        op.s = s;
        op.top = y;
        op.bottom = turned ? op.y1 : y + metrics_[font_].height();
        add(std::move(op));
    }
    void textRight(int x, int y, const QString& s) { text(x - textWidth(s), y, s); }
    void textCentered(int a, int b, int y, const QString& s) { text(Centered(a, b, textWidth(s)), y, s); }

    enum class Align { Right, Centre };
    TTextMeasure measure() {
        return [this](const QString& text, int size) {
            key_.size = size;
            selectFont();
            return double(textWidth(text));
        };
    }
    // A figure, whole, its top at y inside the cell [a, b]
    // (schedule/schedule_chart_layout.h): right-aligned at b or centred, in
    // the largest size from the current one down to 6 points that holds it.
    void figure(int a, int b, int y, const QString& s, Align align) {
        const FontKey keep = key_;
        const TFigureFit f = FitWholeFigure(s, b - a, keep.size, measure());
        key_ = keep;
        key_.size = f.size;
        selectFont();
        if (align == Align::Right) textRight(b, y, s);
        else textCentered(a, b, y, s);
        key_ = keep;
        selectFont();
    }
    // A division's numeral from the top y in [a, b]: a figure where it fits
    // at 6 points or more, else turned 90 degrees in 6 points, read upwards,
    // its row growing to the numeral's length. Returns the top of the row's
    // last line.
    int numeral(int a, int b, int y, const QString& s, int step) {
        const FontKey keep = key_;
        const bool fits = FitWholeFigure(s, b - a, keep.size, measure()).fits;
        key_ = keep;
        selectFont();
        if (fits) {
            figure(a, b, y, s, Align::Centre);
            return y;
        }
        key_.size = kFigureMinFont;
        selectFont();
        const int length = textWidth(s), height = metrics_[font_].height();
        textTurned(Centered(a, b, height), y, s);
        key_ = keep;
        selectFont();
        int last = y;
        while (last + step < y + length) last += step;
        return last;
    }
    // A caption kept inside the cell [a, b] (core/cell_text.h): right-
    // aligned at b or centred, its top at y; further lines go down, or, in a
    // header row that cannot grow (`middle`), sit around y. Returns the top
    // of its last line.
    int caption(int a, int b, int y, const QString& s, Align align, bool middle = false) {
        const FontKey keep = key_;
        const TCellText t = FitFigure(s, b - a, keep.size, measure());
        key_ = keep;
        key_.size = t.size;
        selectFont();
        const int step = metrics_[font_].height();
        int ly = middle ? y - int(t.lines.size() - 1) * step / 2 : y;
        for (const QString& line : t.lines) {
            if (align == Align::Right) textRight(b, ly, line);
            else textCentered(a, b, ly, line);
            ly += step;
        }
        key_ = keep;
        selectFont();
        return ly - step;
    }
    // `s` wrapped at its blanks inside [a, b], the first line's top at y and
    // each further line `step` lower; returns the top of the last line.
    // The stored text is shown whole first: a kept byte that ends a line is
    // no cut character.
    int wrapped(int a, int b, int y, const QString& s, int step, bool centred = false) {
        const QStringList lines = WrapInCell(PrintedText(s), b - a, [this](const QString& t) { return double(textWidth(t)); });
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) y += step;
            if (centred) textCentered(a, b, y, lines[i]);
            else text(a, y, lines[i]);
        }
        return y;
    }

    void line(int x1, int y1, int x2, int y2) {
        Op op;
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.penWidth = penWidth_;
        op.color = penColor_;
        const int half = penWidth_ / 2 + 1;
        op.top = std::min(y1, y2) - half;
        op.bottom = std::max(y1, y2) + half;
        add(std::move(op));
    }

    int bottom() const { return bottom_; }
    // The top of a line of the chart's body: the line above it has ended
    // there, its descenders reaching that row at the most.
    void rowTop(int y) { rowTops_.push_back(y); }
    const std::vector<int>& rowTops() const { return rowTops_; }
    const std::vector<Op>& ops() const { return ops_; }
    const std::vector<QFont>& fonts() const { return fonts_; }
    const std::vector<QFontMetrics>& metrics() const { return metrics_; }

private:
    void selectFont() {
        auto it = index_.find(key_);
        if (it != index_.end()) {
            font_ = it->second;
            return;
        }
        PrintFontState st;
        st.size = key_.size;
        st.bold = key_.bold;
        st.underline = key_.underline;
        QFont f = MakePrintFont(st);
        fonts_.push_back(f);
        metrics_.emplace_back(f, &device_);
        font_ = int(fonts_.size()) - 1;
        index_.emplace(key_, font_);
    }
    void add(Op&& op) {
        bottom_ = std::max(bottom_, op.bottom);
        ops_.push_back(std::move(op));
    }

    QImage device_;
    FontKey key_{10, false, false};
    int font_ = 0;
    std::map<FontKey, int> index_;
    std::vector<QFont> fonts_;
    std::vector<QFontMetrics> metrics_;
    int penWidth_ = 0;
    QRgb penColor_ = qRgb(0, 0, 0);
    int bottom_ = 0;
    std::vector<int> rowTops_;
    std::vector<Op> ops_;
};

QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

// The description of an item, wrapped at spaces into lines of at most
// kWrapWidth pixels; each line is written at y, the next one item step
// lower. Returns the y of the last line.
int DrawDescription(Recorder& c, int y, const QString& stored) {
    const QString uraian = PrintedText(stored);  // shown whole, then wrapped
    const int x = kXU + 5;
    if (c.textWidth(uraian) <= kWrapWidth) {
        c.text(x, y, uraian);
        return y;
    }
    // Words keep their trailing blank; a line that a word would make too
    // wide is written without that word and without the blank before it.
    const QStringList words = SplitWordsKeepingBlank(uraian);
    auto withoutLastBlank = [](const QString& s) { return s.endsWith(QLatin1Char(' ')) ? s.chopped(1) : s; };
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString wider = line + word;
        if (c.textWidth(withoutLastBlank(wider)) > kWrapWidth) {
            lines << withoutLastBlank(line);
            line = word;
        } else {
            line = wider;
        }
    }
    lines << withoutLastBlank(line);
    // A word longer than the column breaks where the column ends.
    lines = CutOverlongLines(lines, kWrapWidth, [&c](const QString& t) { return double(c.textWidth(t)); });
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) y += kItemStep;
        c.text(x, y, lines[i]);
    }
    return y;
}

// The chart recorded in its steps, from the title down to the signature
// block, over one state: the chart laid out, the table's right edges and
// the heights each step leaves for the next.
class ChartRecording {
public:
    explicit ChartRecording(Recorder& c)
        : c_(c), chart_(LayOutScheduleChart(TChartOutput::Picture)), xe_(kXW + (JadwalHari / 7 + 1) * kCW),
          r_(xe_ + kKetWidth), lw_(std::clamp<int32_t>(PrintLineWidth, 0, 10)) {}

    // Records the whole chart; returns the picture's width.
    int run() {
        c_.setPen(lw_, kBlack);
        keepWeekEdges();
        titleAndProjectHeader();
        columnTitles();
        weekHeader();
        body();
        plannedCurve();
        scale();
        summaryRows();
        frame();
        signature();
        return std::max(r_ + kRightMargin, kMinWidth);
    }

private:
    using Align = Recorder::Align;
    static inline const QColor kBlack{0, 0, 0};

    static int X(int w) { return kXW + (w - 1) * kCW; }  // left edge of week w

    // Week edges, for the other schedule outputs that read them.
    void keepWeekEdges() {
        WeekX.assign(size_t(chart_.weeks) + 2, 0);
        // The positions are kept in 16 bits: a wider picture stops at the last one.
        for (int w = 1; w <= chart_.weeks + 1; ++w) WeekX[size_t(w)] = uint16_t(std::clamp(X(w), 0, 65535));
    }

    void titleAndProjectHeader() {
        c_.setFontSize(14);
        c_.textCentered(kL, r_, kTitleY, JadwalTitleText());
        c_.setFontSize(12);
        y_ = kHeaderY;
        for (const TJadwalHeaderLine& line : JadwalHeaderLines()) {
            if (!line.always && line.value.isEmpty()) continue;
            headerLine(line.label, line.value);
            y_ += kRowStep;
        }
        y_ += kRowStep;
    }

    // A long value wraps inside the table's width, under its first letter.
    void headerLine(const QString& label, const QString& value) {
        c_.text(kHeaderLabelX, y_, label);
        const QString colon = QStringLiteral(": ");
        c_.text(kHeaderValueX, y_, colon);
        y_ = c_.wrapped(kHeaderValueX + c_.textWidth(colon), r_ - kInset, y_, value, kRowStep);
    }

    // The header's rows keep their height: a caption wider than its cell is
    // set smaller, and only then takes two lines.
    void cell(int a, int b, int y, const QString& text) { c_.caption(a + 2, b - 2, y, text, Align::Centre, true); }

    // The top rule and the titles of the columns left and right of the weeks.
    void columnTitles() {
        yR_ = y_;
        c_.line(kL, yR_, r_, yR_);
        c_.line(kL + kInset, yR_ + kInset, r_ - kInset, yR_ + kInset);
        yH_ = yR_ + kRowStep;
        cell(kL + kInset, kXU, yH_, JadwalNoTitle());
        cell(kXU, kXB, yH_, JadwalUraianTitle());
        cell(kXB, kXW, yH_, JadwalBobotTitle());
        cell(kXB, kXW, yH_ + kRowStep, QStringLiteral("%"));
        cell(xe_, r_ - kInset, yH_, JadwalKetTitle());
    }

    // The year, the duration and "Minggu Ke" over the weeks; a week's label
    // is a figure, whole on its line.
    void weekHeader() {
        cell(kXW, xe_, yH_ - 20, JadwalTahunText(JadwalProject().Satuan));
        cell(kXW, xe_, yH_, JadwalDurasiText(JadwalProject().Nomor));
        cell(kXW, xe_, yH_ + kRowStep, JadwalMingguKeText());
        for (int w = 1; w <= chart_.weeks; ++w) {
            c_.figure(X(w) + 2, X(w + 1) - 2, yH_ + 2 * kRowStep, chart_.week[size_t(w - 1)].label, Align::Centre);
            c_.line(X(w), yH_ + 2 * kRowStep, X(w), yH_ + 3 * kRowStep);
        }
        c_.line(kXW, yH_, xe_, yH_);
        c_.line(kXW, yH_ + kRowStep, xe_, yH_ + kRowStep);
        c_.line(kXW, yH_ + 2 * kRowStep, xe_, yH_ + 2 * kRowStep);
        c_.line(kL + kInset, yH_ + 3 * kRowStep, r_ - kInset, yH_ + 3 * kRowStep);
        yT_ = yH_ + 90;
    }

    // Divisions in Nomor order, each followed by its items.
    void body() {
        c_.setFontSize(10);
        y_ = yT_;
        for (const TChartRow& row : chart_.rows) {
            WorkStep(int(kRecordingShare * double(&row - chart_.rows.data()) / double(chart_.rows.size())));
            if (row.division) divisionRow(row);
            else itemRow(row);
        }
        if (!chart_.rows.empty()) y_ += kRowStep;
    }

    // The numeral and the title keep to their columns; the row grows.
    void divisionRow(const TChartRow& row) {
        if (&row != &chart_.rows.front()) y_ += kRowStep;
        c_.rowTop(y_);
        // The numeral may use the whole column between its rules, a pixel clear of each.
        const int numeralEnd = c_.numeral(kL + kInset + 1, kXU - 1, y_, row.number, kItemStep);
        y_ = std::max(c_.wrapped(kXU + 5, kXB - 5, y_, row.text, kItemStep), numeralEnd);
    }

    void itemRow(const TChartRow& row) {
        const TVorb* item = row.record;
        y_ += kItemStep;
        c_.rowTop(y_);
        if (!row.number.isEmpty()) c_.figure(kL + kInset + 2, kXU - 5, y_, row.number, Align::Right);
        y_ = DrawDescription(c_, y_, row.text);
        if (!row.scheduled) return;
        c_.figure(kXB + 2, kXW - 2, y_, row.weight, Align::Right);
        c_.setPen(lw_ + kBarExtra, kBarColor);
        c_.line(kXW + item->Mulai * kCW, y_ + 10, kXW + (item->Mulai + item->Durasi) * kCW, y_ + 10);
        c_.setPen(lw_, kBlack);
        // Each share stays in its week, clear of the next week's share.
        for (const TChartWeekFigure& share : row.shares)
            c_.figure(X(share.week) + 2, X(share.week + 1) - 2, y_ + 5, share.text, Align::Right);
    }

    // The planned S-curve over the week area, which a chart of few rows
    // grows to hold its scale's labels. Each point is marked by a star drawn
    // in lines: a mark, not a word that the figures under the curve would be
    // printed over.
    void plannedCurve() {
        yB_ = yT_ + int(std::ceil(CurveAreaHeight(y_ - yT_, c_.lineHeight(), 0)));
        for (int k = 0; k <= chart_.weeks; ++k) {
            const int x = kXW + k * kCW, py = curveY(k);
            if (!InCurveArea(py, yT_, yB_)) continue;
            c_.line(x, py - kStarRadius - 1, x, py + kStarRadius + 1);
            c_.line(x - kStarRadius, py - 2, x + kStarRadius, py + 2);
            c_.line(x - kStarRadius, py + 2, x + kStarRadius, py - 2);
        }
        for (int k = 1; k <= chart_.weeks; ++k) {
            TCurveSegment seg{double(kXW + (k - 1) * kCW), double(curveY(k - 1)), double(kXW + k * kCW), double(curveY(k))};
            if (ClipToCurveArea(seg, yT_, yB_))
                c_.line(int(std::lround(seg.x1)), int(std::lround(seg.y1)), int(std::lround(seg.x2)), int(std::lround(seg.y2)));
        }
    }

    // The height of the planned curve at the end of week k.
    int curveY(int k) const {
        const double v = size_t(k) < RencanaKumulatif.size() ? RencanaKumulatif[size_t(k)] : 0.0;
        return yB_ - int(std::trunc((yB_ - yT_) * v / 100.0));
    }

    // The percentage scale in the remarks column, with the right edge of the
    // week area as a bar of alternating thick and thin fifths.
    void scale() {
        c_.text(xe_ + 5, yB_ - 10, JadwalZeroScaleText());
        if (yT_ >= yB_) return;
        const int step = (yB_ - yT_) / 5;
        for (int i = 1; i <= 5; ++i) {
            const int yi = yB_ - i * step;
            c_.text(xe_ + 5, yi - 10, QString::number(i * 20) + QLatin1Char('%'));
            c_.line(kXW, yi, xe_, yi);
            if (i % 2 == 1) {
                c_.setPen(kScaleBarWidth, kBlack);
                c_.line(xe_, yi, xe_, yB_ - (i - 1) * step);
                c_.setPen(lw_, kBlack);
            }
        }
    }

    // The picture carries the plan only: the realised rows stay empty.
    void summaryRows() {
        y_ = yB_;
        for (int row = 0; row < 4; ++row) {
            c_.line(kL + kInset, y_, r_ - kInset, y_);
            c_.text(kL + 10, y_, JadwalSummaryLabel(row));
            // The total keeps clear of the star of the curve's first point, on
            // this row's top rule at the week area's left edge.
            if (row == 0) c_.figure(kXB + 2, kXW - kStarRadius - 2, y_ + 2, QStringLiteral("100"), Align::Right);
            // A value of week w ends at its right edge, between its rules.
            if (row < 2)
                for (const TChartWeekFigure& value : chart_.summary[size_t(row)])
                    c_.figure(X(value.week) + 2, X(value.week + 1) - 2, y_ + 2, value.text, Align::Right);
            y_ += kRowStep;
        }
        c_.line(kL + kInset, y_ - kInset, r_ - kInset, y_ - kInset);
        c_.line(kL, y_, r_, y_);
    }

    void frame() {
        for (int w = 1; w <= chart_.weeks - 1; ++w) c_.line(X(w + 1), y_ - kInset, X(w + 1), y_ - 100);
        c_.line(kL, yR_, kL, y_);
        c_.line(kL + kInset, yR_ + kInset, kL + kInset, y_ - kInset);
        c_.line(kXU, yR_ + kInset, kXU, y_ - 100);
        for (int x : {kXB, kXW, xe_}) c_.line(x, yR_ + kInset, x, y_ - kInset);
        c_.line(r_ - kInset, yR_ + kInset, r_ - kInset, y_ - kInset);
        c_.line(r_, yR_, r_, y_);
        y_ += 50;
    }

    // Centred on the signature box, a long text wrapping inside the table's width.
    void signature() {
        const int centre = kSignX + kSignWidth / 2;
        const int half = std::min(centre - kL, r_ - centre);
        const int sx = centre - half, sb = centre + half;
        c_.setFontSize(10);
        y_ = c_.wrapped(sx, sb, y_, TanggalLine, kItemStep, true);
        y_ += kRowStep;
        y_ = c_.wrapped(sx, sb, y_, FirstUraian(PerusahaanRec), kItemStep, true);
        y_ += 125;
        c_.setBold(true);
        c_.setUnderline(true);
        y_ = c_.wrapped(sx, sb, y_, FirstUraian(PenandaTanganRec), kItemStep, true);
        c_.setBold(false);
        c_.setUnderline(false);
        y_ += kRowStep;
        c_.wrapped(sx, sb, y_, FirstUraian(JabatanRec), kItemStep, true);
    }

    Recorder& c_;
    const TScheduleChart chart_;
    const int xe_;  // right edge of the week area (the week columns drawn: JadwalHari / 7 + 1)
    const int r_;   // right edge of the table
    const int lw_;  // the lines' pen
    int y_ = 0;     // below what the steps so far drew
    int yR_ = 0, yH_ = 0, yT_ = 0, yB_ = 0;  // top rule, header rows, body, foot of the curve area
};

// The widest and highest picture a JPEG file holds (its limit is 65,535).
constexpr int kLargestPicture = 65500;

// The recorded chart, ready to be drawn band by band: one picture, or
// several of at most kLargestPicture rows one under the other, each cut
// between two rows of the chart.
struct Picture {
    struct Piece {
        int top = 0, height = 0;
        std::vector<std::vector<int>> bands;  // ops touching each band of bandRows rows
    };
    Recorder rec;
    int width = 0;
    int height = 0;
    int bandRows = 256;
    std::vector<Piece> pieces;

    Picture() {
        width = ChartRecording(rec).run();
        // Sized to what is drawn: the lowest text and a margin below it.
        height = rec.bottom() + kBottomMargin;
        bandRows = BandRows(width);
        for (int top : cuts()) pieces.push_back({top, 0, {}});
        for (size_t i = 0; i < pieces.size(); ++i)
            pieces[i].height = (i + 1 < pieces.size() ? pieces[i + 1].top : height) - pieces[i].top;
        for (Piece& piece : pieces) fileOps(piece);
    }

    // Where each picture begins: as low as a picture may reach, a row below
    // the top of a line of the chart's body (the line above has ended, the
    // one below has not begun to show).
    std::vector<int> cuts() const {
        std::vector<int> tops{0};
        const std::vector<int>& rows = rec.rowTops();
        while (height - tops.back() > kLargestPicture) {
            const int limit = tops.back() + kLargestPicture;
            auto below = std::upper_bound(rows.begin(), rows.end(), limit - 1);
            int cut = below == rows.begin() ? limit : *(below - 1) + 1;
            // (no line's top in reach: cut where the picture must end)
            if (cut <= tops.back() + 1) cut = limit;
            tops.push_back(cut);
        }
        return tops;
    }

    void fileOps(Piece& piece) const {
        piece.bands.resize(size_t((piece.height + bandRows - 1) / bandRows));
        const std::vector<Op>& ops = rec.ops();
        for (size_t i = 0; i < ops.size(); ++i) {
            const int top = ops[i].top - piece.top, bottom = ops[i].bottom - piece.top;
            if (bottom < 0 || top >= piece.height) continue;
            const int b0 = std::max(top, 0) / bandRows;
            const int b1 = std::min(bottom, piece.height - 1) / bandRows;
            for (int b = b0; b <= b1; ++b) piece.bands[size_t(b)].push_back(int(i));
        }
    }

    QImage render(int top, int rows, const std::vector<int>* only) const {
        QImage img(width, rows, QImage::Format_RGB32);
        if (img.isNull()) return img;
        const int dpm = int(std::lround(kDpi / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        img.fill(Qt::white);
        QPainter p(&img);
        p.translate(0, -top);
        p.setBrush(Qt::NoBrush);
        const std::vector<Op>& ops = rec.ops();
        auto draw = [&](const Op& op) {
            if (op.text) {
                p.setFont(rec.fonts()[size_t(op.font)]);
                p.setPen(Qt::black);
                if (op.turned) {
                    p.save();
                    p.translate(op.x1, op.y1);
                    p.rotate(-90);
                    p.drawText(0, rec.metrics()[size_t(op.font)].ascent(), op.s);
                    p.restore();
                    return;
                }
                p.drawText(op.x1, op.y1 + rec.metrics()[size_t(op.font)].ascent(), op.s);
            } else {
                QPen pen(QColor::fromRgb(op.color));
                pen.setWidth(op.penWidth);
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                p.drawLine(op.x1, op.y1, op.x2, op.y2);
            }
        };
        if (only) {
            for (int i : *only) draw(ops[size_t(i)]);
        } else {
            for (const Op& op : ops) draw(op);
        }
        return img;
    }
};

}  // namespace

QString JadwalJpgDefaultName() {
    return ProjectCodeForFileName() + QStringLiteral(" Penjadwalan.jpg");
}

QString WithJpgExtension(const QString& name) {
    return name.right(4) == QLatin1String(".jpg") ? name : name + QStringLiteral(".jpg");
}

QString NumberedPictureName(const QString& name, int number) {
    return name.left(name.size() - 4) + QLatin1Char(' ') + QString::number(number) + name.right(4);
}

QSize WriteJadwalJpg(const QString& path, int* pictures) {
    const Picture pic;
    std::vector<TJpegPicture> files;
    for (const Picture::Piece& piece : pic.pieces)
        files.push_back({pic.pieces.size() == 1 ? path : NumberedPictureName(path, int(files.size()) + 1), pic.width,
                         piece.height, pic.bandRows, [&pic, &piece](int top, int rows) {
                             return pic.render(piece.top + top, rows, &piece.bands[size_t(top / pic.bandRows)]);
                         }});
    QString error;
    const bool ok = WriteJpegPictures(files, kQuality, kDpi, &error, [](double done) {
        WorkStep(kRecordingShare + int((100 - kRecordingShare) * done));
    });
    if (!ok) throw std::runtime_error(ErrorTextBytes(error));
    if (pictures) *pictures = int(files.size());
    return QSize(pic.width, pic.height);
}

QImage RenderJadwalJpg() {
    const Picture pic;
    return pic.render(0, pic.height, nullptr);
}

TJadwalJpgDrawing RecordJadwalJpg() {
    const Picture pic;
    TJadwalJpgDrawing out;
    out.size = QSize(pic.width, pic.height);
    for (const Op& op : pic.rec.ops()) {
        if (!op.text) {
            out.lines.emplace_back(op.x1, op.y1, op.x2, op.y2);
            continue;
        }
        const QFontMetrics& fm = pic.rec.metrics()[size_t(op.font)];
        const QRect box = op.turned ? QRect(op.x1, op.top, fm.height(), op.bottom - op.top)
                                    : QRect(op.x1, op.y1, fm.horizontalAdvance(op.s), fm.height());
        out.texts.push_back({box, op.s, pic.rec.fonts()[size_t(op.font)], op.turned});
    }
    return out;
}

bool DrawJadwalJpg(TForm1* form) {
    const QString chosen = Dialogs::saveFile(QStringLiteral("Simpan gambar penjadwalan"),
                                             QStringLiteral("Gambar JPEG (*.jpg)"), JadwalJpgDefaultName(), form);
    if (chosen.isEmpty()) return false;
    const QString path = WithJpgExtension(chosen);
    if (RunWithWorkProgress(QStringLiteral("Menyimpan gambar Penjadwalan Proyek ..."), form, [&] { WriteJadwalJpg(path); }))
        return true;
    Dialogs::message(SaveStoppedText(), form);
    return false;
}
