#include "schedule/schedule_pdf.h"

#include <QFontMetrics>
#include <QImage>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/printed_text.h"
#include "core/cell_text.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "core/project_data.h"
#include "core/textutil.h"
#include "platform/file_errors.h"
#include "platform/pdf.h"
#include "platform/print_canvas.h"
#include "platform/work_progress.h"
#include "schedule/chart_drawing.h"
#include "schedule/schedule_chart_layout.h"
#include "schedule/schedule_export.h"

namespace {

// ---- Layout, in points -------------------------------------------------------------------
constexpr double kL = 20;            // left edge of the table
constexpr double kTopMargin = 50;    // title baseline below the top of the page
constexpr double kItemStep = 15;
constexpr double kRowStep = 18;
constexpr double kGap = 2;           // between the lines of a double rule
constexpr double kCW = 40;           // one week column
constexpr double kC1 = kL + 35;      // number column | description
constexpr double kC2 = kL + 435;     // description | weight
constexpr double kC3 = kL + 485;     // weight | first week
constexpr double kKetWidth = 80;     // R .. P, the remarks column
constexpr double kPageMargin = 20;   // page width = P + 20
constexpr double kProgressPageWidth = 1020;
constexpr double kWrapWidth = kC2 - kC1 - 2;  // 398
constexpr double kLongText = 400;    // pixels: a longer description takes an extra line
constexpr double kBottomMargin = 20; // least room below the lowest text
constexpr double kMaxPage = 14400;   // largest page side a PDF allows
constexpr double kMinPage = 3;       // smallest
constexpr double kLineTop = 12;      // a body line reaches this far above its baseline
constexpr uint32_t kBarColor = 65535;   // yellow (red in the lowest byte)
constexpr uint32_t kRealColor = 255;    // red
const QString kRoman = QStringLiteral("Times-Roman");
const QString kBold = QStringLiteral("Times-bold");
const QString kSans = QStringLiteral("Arial");

TJadwalPdfLayout LastLayout;

// ---- The drawing, recorded first -------------------------------------------------------------
// The chart is recorded as a list of texts and strokes with the state each
// needs, so that it can be moved up when it runs below the page and cut into
// pages when it is larger than a PDF page may be.
struct Op {
    bool text = false;
    QString font;
    double size = 0;
    QString s;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a text starts its baseline at (x1, y1)
    double width = 0;
    uint32_t color = 0;
    QVector<int> dash;
    int phase = 0;
    double left = 0, right = 0, bottom = 0, top = 0;
    bool turned = false;  // a text read upwards, its baseline starting at (x1, y1)
};

class Recorder {
public:
    explicit Recorder(PdfDocument& metrics) : m_(metrics) {}

    void setFont(const QString& name, double size) {
        font_ = name;
        size_ = size;
        m_.setFont(name, size);
    }
    double textWidth(const QString& s) const { return m_.textWidth(s); }
    void textOut(double x, double y, const QString& s) { addText(x, y, s, false); }
    // A text turned 90 degrees, read upwards from its baseline's start at (x, y).
    void textTurned(double x, double y, const QString& s) { addText(x, y, s, true); }
    void addText(double x, double y, const QString& s, bool turned) {
        if (s.isEmpty()) return;
        Op op;
        op.text = true;
        op.turned = turned;
        op.font = font_;
        op.size = size_;
        op.s = s;
        op.x1 = x;
        op.y1 = y;
        const double width = textWidth(s);
        if (turned) {
            op.left = x - size_;
            op.right = x + 0.25 * size_;
            op.bottom = y;
            op.top = y + width;
        } else {
            op.left = x;
            op.right = x + width;
            op.bottom = y - 0.25 * size_;
            op.top = y + size_;
        }
        add(std::move(op));
    }
    void textRight(double x, double y, const QString& s) { textOut(x - textWidth(s), y, s); }
    void textCentered(double a, double b, double y, const QString& s) {
        textOut(a + std::nearbyint((b - a - textWidth(s)) / 2), y, s);
    }

    enum class Align { Right, Centre };
    TTextMeasure measure() const {
        const double size = size_;
        return [this, size](const QString& text, int sz) {
            return textWidth(text) * sz / size;  // a PDF font's widths grow with its size
        };
    }
    // A figure, whole, on baseline y inside the cell [a, b]
    // (schedule/schedule_chart_layout.h): right-aligned at b or centred, in the
    // largest size from the current one down to 6 points that holds it.
    void figure(double a, double b, double y, const QString& s, Align align) {
        const double size = size_;
        const TFigureFit f = FitWholeFigure(s, b - a, int(size), measure());
        if (f.size != int(size)) setFont(font_, f.size);
        if (align == Align::Right) textRight(b, y, s);
        else textCentered(a, b, y, s);
        if (f.size != int(size)) setFont(font_, size);
    }
    // A division's numeral from baseline y in [a, b]: a figure where it fits
    // at 6 points or more, else turned 90 degrees in 6 points and read
    // upwards, its row growing downwards to the numeral's length. Returns the
    // baseline of the row's last line.
    double numeral(double a, double b, double y, const QString& s, double step) {
        const double size = size_;
        if (FitWholeFigure(s, b - a, int(size), measure()).fits) {
            figure(a, b, y, s, Align::Centre);
            return y;
        }
        setFont(font_, kFigureMinFont);
        const double length = textWidth(s);
        // The numeral's top stands where an upright line's letters would.
        const double top = y + 0.75 * size;
        textTurned(a + std::nearbyint((b - a + kFigureMinFont) / 2), top - length, s);
        setFont(font_, size);
        double last = y;
        while (last - 0.25 * size > top - length) last -= step;
        return last;
    }
    // A caption kept inside the cell [a, b] (core/cell_text.h): right-
    // aligned at b or centred, on baseline y; further lines go down, or, in a
    // header row that cannot grow (`middle`), sit around y. Returns the
    // baseline of its last line.
    double caption(double a, double b, double y, const QString& s, Align align, bool middle = false) {
        const double size = size_;
        const TCellText t = FitFigure(s, b - a, int(size), measure());
        if (t.size != int(size)) setFont(font_, t.size);
        const double step = LineStep(t.size);
        double ly = middle ? y + (t.lines.size() - 1) * step / 2 : y;
        for (const QString& line : t.lines) {
            if (align == Align::Right) textRight(b, ly, line);
            else textCentered(a, b, ly, line);
            ly -= step;
        }
        if (t.size != int(size)) setFont(font_, size);
        return ly + step;
    }
    // `s` wrapped at its blanks inside [a, b] from baseline y, each further
    // line `step` lower; returns the baseline of the last line.
    // The stored text is shown whole first: a kept byte that ends a line is
    // no cut character.
    double wrapped(double a, double b, double y, const QString& s, double step, bool centred = false) {
        const QStringList lines = WrapInCell(PrintedText(s), b - a, [this](const QString& t) { return textWidth(t); });
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                y -= step;
                breakAbove(y);
            }
            if (centred) textCentered(a, b, y, lines[i]);
            else textOut(a, y, lines[i]);
        }
        return y;
    }
    // `s` wrapped and centred in [a, b] from baseline y, each line underlined
    // and each further one `step` lower; returns the baseline of the last.
    double underlined(double a, double b, double y, const QString& s, double step) {
        const QStringList lines = WrapInCell(PrintedText(s), b - a, [this](const QString& t) { return textWidth(t); });
        for (const QString& line : lines) {
            const double w = textWidth(line);
            const double x = a + std::nearbyint((b - a - w) / 2);
            textOut(x, y, line);
            if (!line.isEmpty()) DrawPdfLine(x, y - 2, x + w, y - 2);
            y -= step;
        }
        return y + step;
    }
    static double LineStep(double size) { return std::ceil(size * 1.15); }

    void setLineWidth(double w) { width_ = w; }
    void setStrokeColor(uint32_t c) { color_ = c; }
    void setDash(const QVector<int>& pattern, int phase) {
        dash_ = pattern;
        phase_ = phase;
    }
    // A line with the current width and colour.
    void DrawPdfLine(double x1, double y1, double x2, double y2) {
        Op op;
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.width = width_;
        op.color = color_;
        op.dash = dash_;
        op.phase = phase_;
        const double half = std::max(width_, 1.0) / 2;
        op.left = std::min(x1, x2) - half;
        op.right = std::max(x1, x2) + half;
        op.bottom = std::min(y1, y2) - half;
        op.top = std::max(y1, y2) + half;
        add(std::move(op));
    }
    // A line of its own width and colour; afterwards the thinnest black line.
    void DrawPdfLineColored(double x1, double y1, double x2, double y2, double width, uint32_t color) {
        setLineWidth(width);
        setStrokeColor(color);
        DrawPdfLine(x1, y1, x2, y2);
        setLineWidth(0);
        setStrokeColor(0);
    }

    // A point of a curve marked by a star ("*") or a cross ("+") drawn in
    // lines around it: a mark, not a word that the figures under the curve
    // would be printed over. The colour is the curve's.
    void mark(double x, double y, bool star, uint32_t color = 0) {
        constexpr double r = 3;
        if (star) {
            for (double deg : {90.0, 30.0, -30.0}) {
                const double dx = r * std::cos(deg * M_PI / 180), dy = r * std::sin(deg * M_PI / 180);
                DrawPdfLineColored(x - dx, y - dy, x + dx, y + dy, 0.8, color);
            }
        } else {
            DrawPdfLineColored(x - r, y, x + r, y, 0.8, color);
            DrawPdfLineColored(x, y - r, x, y + r, 0.8, color);
        }
    }

    // Where the chart may be cut between two pages: above a body line whose
    // baseline is at y.
    void breakAbove(double y) { breaks_.push_back(y + kLineTop); }

    const std::vector<Op>& ops() const { return ops_; }
    const std::vector<double>& breaks() const { return breaks_; }
    double lowest() const { return lowest_; }

private:
    void add(Op&& op) {
        lowest_ = std::min(lowest_, op.bottom);
        ops_.push_back(std::move(op));
    }

    PdfDocument& m_;
    QString font_;
    double size_ = 0;
    double width_ = 0;
    uint32_t color_ = 0;
    QVector<int> dash_;
    int phase_ = 0;
    std::vector<Op> ops_;
    std::vector<double> breaks_;
    double lowest_ = 1e300;
};

QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }
double At(const std::vector<double>& a, int i) { return i >= 0 && size_t(i) < a.size() ? a[size_t(i)] : 0.0; }

// The descriptions that take more than one line of 400 pixels in the
// default window font at size 10: each adds a row step to the page.
int CountLongDescriptions() {
    QImage scratch(400, 200, QImage::Format_RGB32);
    const int dpm = int(std::lround(96 / 0.0254));
    scratch.setDotsPerMeterX(dpm);
    scratch.setDotsPerMeterY(dpm);
    PrintFontState st;
    st.size = 10;
    const QFontMetrics fm(MakePrintFont(st), &scratch);
    int n = 0;
    for (const TVorb& item : RabItems)
        if (std::ceil(fm.horizontalAdvance(PrintedText(item.Uraian)) / kLongText) > 1) ++n;
    return n;
}

// A description wrapped into lines of at most 398 points, the table's rule:
// each word keeps its blank and one more is added; the line a word makes too
// wide is written without it, 15 points lower the word starts the next one.
double WriteDescription(Recorder& c, double y, const QString& stored) {
    const QString uraian = PrintedText(stored);  // shown whole, then wrapped
    const double x = kC1 + 2;
    if (c.textWidth(uraian) <= kWrapWidth) {
        c.textOut(x, y, uraian);
        return y;
    }
    // The PDF's widths are sums of glyph widths: a hundredth of a point
    // covers their rounding.
    // A word longer than the column breaks where the column ends.
    auto width = [&c](const QString& t) { return c.textWidth(t); };
    const QStringList lines =
        CutOverlongLines(WrapWordLines(SplitWordsKeepingBlank(uraian), kWrapWidth, width, 0.01), kWrapWidth, width);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            y -= kItemStep;
            c.breakAbove(y);
        }
        c.textOut(x, y, lines[i]);
    }
    return y;
}

// The chart recorded in its steps on a page of height h, from the title
// down to the signature block, over one state: the chart laid out, the
// table's right edges and the heights each step leaves for the next. A
// variant (the bar model of the network) changes what its declaration lists.
class PdfChart {
public:
    PdfChart(Recorder& c, double h, const TJadwalPdfVariant* variant)
        : c_(c), h_(h), variant_(variant), chart_(LayOutScheduleChart(TChartOutput::Pdf)),
          r_((JadwalHari / 7) * kCW + kC3 + kCW), p_(TableRight(r_, chart_.progress)) {}

    // Records the whole chart; returns P, the right edge of the table.
    double run() {
        keepWeekEdges();
        titleAndProjectHeader();
        columnTitles();
        if (chart_.progress) progressWeekHeader();
        else weekHeader();
        headerRules();
        progressCaption();
        body();
        // A chart of few rows grows to hold its scale's labels (12 points, a
        // line of 1.25 times that each) and its caption.
        y0_ = b0_ - CurveAreaHeight(b0_ - y_, variant_ ? 0.0 : 1.25 * 12, captionHeight_);
        dh_ = y0_ - b0_;
        // The planned S-curve and its scale, or the variant's lines in their place.
        if (variant_) variantLines();
        else plannedCurveAndScale();
        if (chart_.realised) realisedCurve();
        summaryRows();
        frame();
        if (ViewMode == 10 || ViewMode == 100) signatureBlock();
        return p_;
    }

private:
    using Align = Recorder::Align;

    // The remarks column ends the table; a progress chart fills a page 1020 wide at least.
    static double TableRight(double r, bool progress) {
        double p = r + kKetWidth;
        if (progress && p + kPageMargin <= kProgressPageWidth) p = kProgressPageWidth - kPageMargin;
        return p;
    }
    static double X(int w) { return kC3 + (w - 1) * kCW; }  // left edge of week w

    void keepWeekEdges() {
        WeekX.assign(size_t(chart_.weeks) + 2, 0);
        // The positions are kept in 16 bits: a wider chart stops at the last one.
        for (int w = 1; w <= chart_.weeks + 1; ++w) WeekX[size_t(w)] = uint16_t(std::clamp(X(w), 0.0, 65535.0));
    }

    void titleAndProjectHeader() {
        c_.setFont(kSans, 16);
        c_.textCentered(kL, p_, h_ - kTopMargin, variant_ ? variant_->title : JadwalTitleText());
        y_ = h_ - 86;
        c_.setFont(kRoman, 12);
        bool first = true;
        for (const TJadwalHeaderLine& line : JadwalHeaderLines()) {
            if (!line.always && line.value.isEmpty()) continue;
            if (!first) y_ -= kRowStep;
            first = false;
            headerLine(line.label, line.value);
        }
        t_ = y_ - 36;
    }

    // A long value wraps inside the table's width, under its first letter.
    void headerLine(const QString& label, const QString& value) {
        c_.textOut(kL + 50, y_, label);
        const QString colon = QStringLiteral(": ");
        c_.textOut(kL + 250, y_, colon);
        y_ = c_.wrapped(kL + 250 + c_.textWidth(colon), p_ - kGap, y_, value, kRowStep);
    }

    // The header's rows keep their height: a caption wider than its cell is
    // set smaller, and only then takes two lines; a week's label and dates
    // are figures, whole on their line.
    void cell(double a, double b, double ty, const QString& text) {
        c_.caption(a + kGap, b - kGap, ty, text, Align::Centre, true);
    }
    void weekCell(int w, double ty, const QString& text) {
        c_.figure(X(w) + kGap, X(w + 1) - kGap, ty, text, Align::Centre);
    }

    // The table's top rule and the titles of the columns left and right of
    // the weeks, with the budget year over the weeks.
    void columnTitles() {
        c_.setLineWidth(0);
        c_.DrawPdfLine(kL, t_, p_, t_);
        c_.DrawPdfLine(kL + kGap, t_ - kGap, p_ - kGap, t_ - kGap);
        hy_ = t_ - 32;
        cell(kL, kC1, hy_, JadwalNoTitle());
        cell(kC1, kC2, hy_, JadwalUraianTitle());
        cell(kC2, kC3, hy_, JadwalBobotTitle());
        cell(kC2, kC3, hy_ - kRowStep, QStringLiteral("%"));
        cell(r_, p_, hy_, JadwalKetTitle());
        cell(kC3, r_, hy_ + kRowStep, JadwalTahunText(JadwalProject().Satuan));
    }

    // The main menu's chart: the duration, "Minggu Ke" and the week labels.
    void weekHeader() {
        cell(kC3, r_, hy_, JadwalDurasiText(JadwalProject().Nomor));
        cell(kC3, r_, hy_ - kRowStep, JadwalMingguKeText());
        for (int w = 1; w <= chart_.weeks; ++w) {
            weekCell(w, hy_ - 2 * kRowStep, chart_.week[size_t(w - 1)].label);
            c_.DrawPdfLine(X(w), t_ - 54, X(w), t_ - 72);
        }
    }

    // The progress chart: "Minggu Ke", the week labels and each week's dates.
    void progressWeekHeader() {
        cell(kC3, r_, hy_, JadwalMingguKeText());
        for (int w = 1; w <= chart_.weeks; ++w) {
            const TChartWeek& week = chart_.week[size_t(w - 1)];
            weekCell(w, hy_ - kRowStep, week.label);
            c_.DrawPdfLine(X(w), t_ - 36, X(w), t_ - 54);
            // Two lines of 6 points fill the row from T - 54 to T - 72.
            c_.setFont(kRoman, 6);
            if (c_.textWidth(week.from + week.to) < kCW - 2 * kGap) {
                weekCell(w, hy_ - 31, week.from + week.to);
            } else {
                weekCell(w, hy_ - 29, week.from);
                weekCell(w, hy_ - 36, week.to);
            }
            c_.setFont(kRoman, 10);
            c_.DrawPdfLine(X(w), t_ - 54, X(w), t_ - 72);
        }
    }

    void headerRules() {
        for (double ry : {t_ - 18, t_ - 36, t_ - 54}) c_.DrawPdfLine(kC3, ry, r_, ry);
        c_.DrawPdfLine(kL + kGap, t_ - 72, p_ - kGap, t_ - 72);
        b0_ = t_ - 94;
    }

    // Progress mode: the duration written down the scale column.
    void progressCaption() {
        captionHeight_ = 0;  // down from b0 to its last line's foot
        if (!chart_.progress) return;
        const QString caption = JadwalPelaksanaanText(JadwalHari);
        const bool large = chart_.allRows > 10;
        const double size = large ? 10 : 6;
        c_.setFont(kRoman, size);
        const double step = large ? 20 : 10;
        double cy = b0_;
        for (const QString& line : StackedCaption(caption)) {
            c_.textOut(std::min(r_ + 40, p_ - kGap - c_.textWidth(line)), cy, line);
            captionHeight_ = b0_ - cy + 0.25 * size;
            cy -= step;
        }
    }

    void body() {
        c_.setFont(kRoman, 12);
        y_ = b0_;
        for (const TChartRow& row : chart_.rows) {
            WorkStep();
            if (row.division) divisionRow(row);
            else itemRow(row);
        }
        if (!chart_.rows.empty()) y_ -= kRowStep;
    }

    // The numeral and the title keep to their columns; the row grows.
    void divisionRow(const TChartRow& row) {
        if (&row != &chart_.rows.front()) y_ -= kRowStep;
        c_.breakAbove(y_);
        const double numeralEnd = c_.numeral(kL + kGap, kC1 - kGap, y_, row.number, kItemStep);
        y_ = std::min(c_.wrapped(kC1 + 2, kC2 - kGap, y_, row.text, kItemStep), numeralEnd);
    }

    void itemRow(const TChartRow& row) {
        const TVorb* item = row.record;
        y_ -= kItemStep;
        c_.breakAbove(y_);
        if (!row.number.isEmpty()) c_.figure(kL + kGap, kC1 - 2, y_, row.number, Align::Right);
        y_ = WriteDescription(c_, y_, row.text);
        if (!row.scheduled) return;
        c_.figure(kC2 + kGap, kC3 - kGap, y_, row.weight, Align::Right);
        c_.DrawPdfLineColored(kC3 + kCW * item->Mulai, y_ + 5, kC3 + kCW * (item->Mulai + item->Durasi), y_ + 5, 12,
                              kBarColor);
        if (variant_ && variant_->barDrawn)
            variant_->barDrawn(*item, kC3 + kCW * item->Mulai, kC3 + kCW * (item->Mulai + item->Durasi), y_ + 5);
        // Each share stays in its week, clear of the next week's share.
        for (const TChartWeekFigure& share : row.shares)
            c_.figure(X(share.week) + kGap, X(share.week + 1) - kGap, y_, share.text, Align::Right);
    }

    void variantLines() {
        if (variant_->lines)
            for (const TJadwalPdfLine& l : variant_->lines()) c_.DrawPdfLineColored(l.x1, l.y1, l.x2, l.y2, l.width, l.color);
    }

    // The planned S-curve, its points starred, and the percentage scale in
    // the remarks column with the week area's right edge as a bar of
    // alternating thick and thin fifths.
    void plannedCurveAndScale() {
        for (int k = 0; k <= chart_.weeks; ++k)
            if (InCurveArea(planY(k), b0_, y0_)) c_.mark(kC3 + kCW * k, planY(k), true);
        for (int k = 1; k <= chart_.weeks; ++k) {
            TCurveSegment seg{kC3 + kCW * (k - 1), planY(k - 1), kC3 + kCW * k, planY(k)};
            if (ClipToCurveArea(seg, b0_, y0_)) c_.DrawPdfLineColored(seg.x1, seg.y1, seg.x2, seg.y2, 2, 0);
        }
        c_.textOut(r_ + 2, y0_ - 10, JadwalZeroScaleText());
        if (b0_ <= y0_) return;
        const double step = std::nearbyint(dh_ / 5);
        for (int i = 1; i <= 5; ++i) {
            const double yi = y0_ - step * i;
            c_.textOut(r_ + 2, yi - 10, QString::number(20 * i) + QLatin1Char('%'));
            c_.DrawPdfLine(kC3, yi, r_, yi);
            if (i % 2 == 1) c_.DrawPdfLineColored(r_, yi, r_, y0_ - step * (i - 1), 4, 0);
        }
    }
    double planY(int k) const { return y0_ - std::nearbyint(dh_ * At(RencanaKumulatif, k) / 100); }

    // The realised S-curve, dashed and crossed, up to the report week.
    void realisedCurve() {
        const int s = int(chart_.realisedFrom);
        for (int j = 0; j <= MingguRealisasi - s; ++j) {
            c_.setDash({5, 1}, 1);
            TCurveSegment seg{kC3 + kCW * (s + j), realY(s + j - 1), kC3 + kCW * (s + j + 1), realY(s + j)};
            if (ClipToCurveArea(seg, b0_, y0_)) c_.DrawPdfLineColored(seg.x1, seg.y1, seg.x2, seg.y2, 2, kRealColor);
            c_.setDash({}, 0);
            if (InCurveArea(realY(s + j), b0_, y0_)) c_.mark(kC3 + kCW * (s + j + 1), realY(s + j), false, kRealColor);
        }
        c_.setDash({}, 0);
    }
    double realY(int i) const { return i < 0 ? y0_ : y0_ - std::trunc(dh_ * At(RealisasiKumulatif, i) / 100); }

    void summaryRows() {
        c_.breakAbove(y0_ - kLineTop + 2);
        for (int row = 0; row < 4; ++row) {
            const double top = y0_ - kRowStep * row;
            const double ty = top - 12;
            c_.DrawPdfLine(kL + kGap, top, p_ - kGap, top);
            c_.textOut(kL + 4, ty, JadwalSummaryLabel(row));
            if (row == 0) c_.figure(kC2 + kGap, kC3 - kGap, ty, QStringLiteral("100"), Align::Right);
            // A value ends at the right edge of its week, between its rules.
            for (const TChartWeekFigure& value : chart_.summary[size_t(row)])
                c_.figure(X(value.week) + kGap, X(value.week + 1) - kGap, ty, value.text, Align::Right);
        }
        c_.DrawPdfLine(kL + kGap, y0_ - 70, p_ - kGap, y0_ - 70);
        c_.DrawPdfLine(kL, y0_ - 72, p_, y0_ - 72);
        for (int w = 1; w <= chart_.weeks - 1; ++w) c_.DrawPdfLine(X(w + 1), y0_ - 70, X(w + 1), y0_);
    }

    void frame() {
        c_.DrawPdfLine(kL, y0_ - 72, kL, t_);
        c_.DrawPdfLine(kL + kGap, t_ - kGap, kL + kGap, y0_ - 70);
        c_.DrawPdfLine(kC1, t_ - kGap, kC1, y0_);
        for (double x : {kC2, kC3, r_}) c_.DrawPdfLine(x, t_ - kGap, x, y0_ - 70);
        c_.DrawPdfLine(p_, y0_ - 72, p_, t_);
        c_.DrawPdfLine(p_ - kGap, t_ - kGap, p_ - kGap, y0_ - 70);
    }

    void signatureBlock() {
        const double s = y0_ - 108;
        c_.breakAbove(s);
        c_.setFont(kRoman, 12);
        if (chart_.progress) legend(s);
        signers(s);
    }

    // The legend names only the curves the chart drew.
    void legend(double s) {
        const bool planned = !variant_;
        if (planned || chart_.realised) c_.textOut(kL, s, QStringLiteral("Keterangan"));
        c_.textCentered(500, 750, s - 18, QStringLiteral("PPTK"));
        c_.textCentered(750, 1000, s - 18, QStringLiteral("Pengawas Lapangan"));
        if (planned) {
            c_.textOut(kL, s - 18, QStringLiteral("Rencana Prestasi Akumulasi"));
            c_.DrawPdfLineColored(kL, s - 36, kL + 50, s - 36, 2, 0);
            c_.mark(kL + 28, s - 36, true);
        }
        if (chart_.realised) {
            c_.textOut(kL, s - 58, QStringLiteral("Realisasi Prestasi Akumulasi"));
            c_.setDash({5, 1}, 1);
            c_.DrawPdfLineColored(kL, s - 75, kL + 50, s - 75, 2, kRealColor);
            c_.setDash({}, 0);
            c_.mark(kL + 28, s - 75, false, kRealColor);
        }
    }

    // Each text keeps to its column, wrapping downwards: the signer's
    // column centred on x = 375, the supervisors' columns beside it.
    void signers(double s) {
        const double half = std::min(375 - kL, p_ - kGap - 375);
        const double sa = chart_.progress ? 250 : 375 - half, sb = chart_.progress ? 500 : 375 + half;
        double ty = c_.wrapped(sa, sb, s, TanggalLine, kItemStep, true);
        ty = c_.wrapped(sa, sb, std::min(s - 18, ty - kItemStep), FirstUraian(PerusahaanRec), kItemStep, true);
        const double nameY = std::min(s - 90, ty - 2 * kRowStep);
        c_.setFont(kBold, 12);
        const double lowest = c_.underlined(sa, sb, nameY, FirstUraian(PenandaTanganRec), kItemStep);
        c_.setFont(kRoman, 12);
        if (chart_.progress) supervisors(nameY);
        c_.wrapped(sa, sb, lowest - kItemStep, FirstUraian(JabatanRec), kItemStep, true);
    }

    void supervisors(double nameY) {
        const TProgressSigners signers = ProgressSigners();
        c_.setFont(kBold, 12);
        const double pptk = c_.underlined(500, 750, nameY, signers.PptkNama, kItemStep);
        const double pengawas = c_.underlined(750, 1000, nameY, signers.PengawasNama, kItemStep);
        c_.setFont(kRoman, 12);
        c_.wrapped(500, 750, pptk - kItemStep, signers.PptkNip, kItemStep, true);
        c_.wrapped(750, 1000, pengawas - kItemStep, signers.PengawasNip, kItemStep, true);
    }

    Recorder& c_;
    const double h_;  // the page's height
    const TJadwalPdfVariant* variant_;
    const TScheduleChart chart_;
    const double r_;  // right edge of the week area
    const double p_;  // right edge of the table
    double y_ = 0;    // the baseline the steps so far reached
    double t_ = 0, hy_ = 0, b0_ = 0;   // the table's top, its header's text row, the body's top
    double captionHeight_ = 0;         // progress mode: the caption down the scale column
    double y0_ = 0, dh_ = 0;           // foot of the curve area and its height (negative)
};

// Pieces of [0, total], each at most maxLen long, cut at the given places
// where possible.
std::vector<std::pair<double, double>> Pieces(double total, std::vector<double> cuts, double maxLen) {
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::pair<double, double>> out;
    double a = 0;
    while (total - a > maxLen) {
        const double limit = std::min(a + maxLen, total - kMinPage);
        double b = limit;
        auto it = std::upper_bound(cuts.begin(), cuts.end(), limit);
        if (it != cuts.begin() && *std::prev(it) > a + kMinPage) b = *std::prev(it);
        out.emplace_back(a, b);
        a = b;
    }
    out.emplace_back(a, total);
    return out;
}

// The recorded chart written into `doc`, moved up by `lift`, on one page or
// cut into pages. Fills LastLayout.
void WritePages(PdfDocument& doc, const Recorder& c, double width, double height, double lift) {
    LastLayout = TJadwalPdfLayout{};
    LastLayout.width = width;
    LastLayout.height = height;

    // Cut places measured from the top of the chart, and across at the week edges.
    std::vector<double> down;
    for (double y : c.breaks()) down.push_back(height - (y + lift));
    std::vector<double> across;
    for (int w = 1; w <= JadwalMinggu + 1; ++w) across.push_back(kC3 + (w - 1) * kCW);
    const auto rows = Pieces(height, down, kMaxPage);
    const auto cols = Pieces(width, across, kMaxPage);

    for (const auto& [t0, t1] : rows) {
        const double bottom = height - t1, top = height - t0;
        for (const auto& [left, right] : cols) {
            const double pw = right - left, ph = top - bottom;
            doc.addPage(pw, ph);
            LastLayout.pages.push_back({pw, ph});
            QString font;
            double size = -1, lineWidth = -1;
            uint32_t color = 0xFFFFFFFF;
            QVector<int> dash{-1};
            int phase = -1;
            for (const Op& op : c.ops()) {
                if (op.right < left || op.left > right || op.top + lift < bottom || op.bottom + lift > top) continue;
                const int page = int(LastLayout.pages.size()) - 1;
                if (op.text) {
                    LastLayout.drawing.texts.push_back(
                        {op.s, QRectF(QPointF(op.left - left, top - (op.top + lift)), QPointF(op.right - left, top - (op.bottom + lift))), page});
                    if (op.font != font || op.size != size) {
                        doc.setFont(op.font, op.size);
                        font = op.font;
                        size = op.size;
                    }
                    if (op.turned) doc.textOutTurned(op.x1 - left, op.y1 + lift - bottom, op.s);
                    else doc.textOut(op.x1 - left, op.y1 + lift - bottom, op.s);
                    continue;
                }
                if (op.width != lineWidth) doc.setLineWidth(lineWidth = op.width);
                if (op.color != color) doc.setStrokeColor(PdfDocument::colorFromValue(color = op.color));
                if (op.dash != dash || op.phase != phase) {
                    dash = op.dash;
                    phase = op.phase;
                    doc.setDash(dash, phase);
                }
                doc.line(op.x1 - left, op.y1 + lift - bottom, op.x2 - left, op.y2 + lift - bottom);
                LastLayout.drawing.lines.push_back(
                    {QLineF(op.x1 - left, top - (op.y1 + lift), op.x2 - left, top - (op.y2 + lift)), page});
            }
        }
    }
}

}  // namespace

QString JadwalPdfDefaultName() {
    return ProjectCodeForFileName() + QStringLiteral(" Penjadwalan.pdf");
}

QString JadwalPdfSaveTitle() { return QStringLiteral("Simpan penjadwalan sebagai PDF"); }

QString JadwalPdfFileName() {
    QString name = OutputFileName;
    if (name.right(4) == QLatin1String(".pdf")) name.chop(4);
    if (ViewMode == 100) name = ProgressOutputStem();
    return name + QStringLiteral(".pdf");
}

const TJadwalPdfLayout& LastJadwalPdfLayout() { return LastLayout; }

namespace {

void DrawJadwalPdf(const TJadwalPdfVariant* variant) {
    const QString path = JadwalPdfFileName();

    // Page height from the rows: one item step per division and item beyond
    // the first of each (the bar model: a row step), a row step per long
    // description and 33 for the rest.
    const int longTexts = CountLongDescriptions();
    const double step = variant ? kRowStep : kItemStep;
    const double h = (double(RabDivisi.size()) - 1 + double(RabItems.size()) - 1) * step + (longTexts + 33) * kRowStep;

    PdfDocument doc;
    Recorder rec(doc);
    const double p = PdfChart(rec, h, variant).run();
    // Descriptions of three lines and more, and many divisions, need more
    // room than the rows counted above: the page grows so that nothing is
    // drawn below its edge.
    const double lift = rec.lowest() < kBottomMargin ? std::ceil(kBottomMargin - rec.lowest()) : 0;
    WritePages(doc, rec, p + kPageMargin, h + lift, lift);

    WorkStep();  // (the file is compressed and written in one go)
    QString error;
    if (!doc.save(path, &error)) throw std::runtime_error(ErrorTextBytes(error));
    OutputFileName = path;
    if (ViewMode == 100) TempText2 = path.chopped(4);
}

}  // namespace

void DrawJadwalPdf() { DrawJadwalPdf(nullptr); }

void DrawJadwalPdf(const TJadwalPdfVariant& variant) { DrawJadwalPdf(&variant); }
