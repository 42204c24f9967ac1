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

QString ProjectField(QString TVorb::*field) { return Proyek.empty() ? QString() : Proyek.front().*field; }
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

// Records the chart on a page of height h; returns P, the right edge of the
// table. A variant (the bar model of the network) changes what its
// declaration lists.
double DrawChart(Recorder& c, double h, const TJadwalPdfVariant* variant) {
    const TScheduleChart chart = LayOutScheduleChart(TChartOutput::Pdf);
    const bool progress = chart.progress;
    const int weeks = chart.weeks;
    const double r = (JadwalHari / 7) * kCW + kC3 + kCW;
    double p = r + kKetWidth;
    if (progress && p + kPageMargin <= kProgressPageWidth) p = kProgressPageWidth - kPageMargin;
    auto X = [](int w) { return kC3 + (w - 1) * kCW; };

    WeekX.assign(size_t(weeks) + 2, 0);
    // The positions are kept in 16 bits: a wider chart stops at the last one.
    for (int w = 1; w <= weeks + 1; ++w) WeekX[size_t(w)] = uint16_t(std::clamp(X(w), 0.0, 65535.0));

    // Title and project header.
    c.setFont(kSans, 16);
    c.textCentered(kL, p, h - kTopMargin, variant ? variant->title : JadwalTitleText());
    double y = h - 86;
    c.setFont(kRoman, 12);
    bool first = true;
    // A long value wraps inside the table's width, under its first letter.
    auto headerLine = [&](const QString& label, const QString& value) {
        if (!first) y -= kRowStep;
        first = false;
        c.textOut(kL + 50, y, label);
        const QString colon = QStringLiteral(": ");
        c.textOut(kL + 250, y, colon);
        y = c.wrapped(kL + 250 + c.textWidth(colon), p - kGap, y, value, kRowStep);
    };
    if (!ProjectField(&TVorb::Pendahulu).isEmpty()) headerLine(JadwalKegiatanLabel(), ProjectField(&TVorb::Pendahulu));
    headerLine(JadwalPekerjaanLabel(), ProjectField(&TVorb::Uraian));
    headerLine(JadwalLokasiLabel(), ProjectField(&TVorb::Ekstra2));
    headerLine(JadwalTahunLabel(), ProjectField(&TVorb::Satuan));
    headerLine(JadwalVolumeLabel(), ProjectField(&TVorb::NoKegiatan));
    const double t = y - 36;

    // Table header.
    c.setLineWidth(0);
    c.DrawPdfLine(kL, t, p, t);
    c.DrawPdfLine(kL + kGap, t - kGap, p - kGap, t - kGap);
    const double hy = t - 32;
    // The header's rows keep their height: a caption wider than its cell is
    // set smaller, and only then takes two lines; a week's label and dates
    // are figures, whole on their line.
    using Align = Recorder::Align;
    auto cell = [&](double a, double b, double ty, const QString& text) {
        c.caption(a + kGap, b - kGap, ty, text, Align::Centre, true);
    };
    auto weekCell = [&](int w, double ty, const QString& text) { c.figure(X(w) + kGap, X(w + 1) - kGap, ty, text, Align::Centre); };
    cell(kL, kC1, hy, JadwalNoTitle());
    cell(kC1, kC2, hy, JadwalUraianTitle());
    cell(kC2, kC3, hy, JadwalBobotTitle());
    cell(kC2, kC3, hy - kRowStep, QStringLiteral("%"));
    cell(r, p, hy, JadwalKetTitle());
    const QString tahun = JadwalTahunText(ProjectField(&TVorb::Satuan));
    if (!progress) {
        cell(kC3, r, hy + kRowStep, tahun);
        cell(kC3, r, hy, JadwalDurasiText(Proyek.empty() ? 0 : Proyek.front().Nomor));
        cell(kC3, r, hy - kRowStep, JadwalMingguKeText());
        for (int w = 1; w <= weeks; ++w) {
            weekCell(w, hy - 2 * kRowStep, chart.week[size_t(w - 1)].label);
            c.DrawPdfLine(X(w), t - 54, X(w), t - 72);
        }
    } else {
        cell(kC3, r, hy + kRowStep, tahun);
        cell(kC3, r, hy, JadwalMingguKeText());
        for (int w = 1; w <= weeks; ++w) {
            const TChartWeek& week = chart.week[size_t(w - 1)];
            weekCell(w, hy - kRowStep, week.label);
            c.DrawPdfLine(X(w), t - 36, X(w), t - 54);
            // Two lines of 6 points fill the row from T - 54 to T - 72.
            c.setFont(kRoman, 6);
            if (c.textWidth(week.from + week.to) < kCW - 2 * kGap) {
                weekCell(w, hy - 31, week.from + week.to);
            } else {
                weekCell(w, hy - 29, week.from);
                weekCell(w, hy - 36, week.to);
            }
            c.setFont(kRoman, 10);
            c.DrawPdfLine(X(w), t - 54, X(w), t - 72);
        }
    }
    for (double ry : {t - 18, t - 36, t - 54}) c.DrawPdfLine(kC3, ry, r, ry);
    c.DrawPdfLine(kL + kGap, t - 72, p - kGap, t - 72);
    const double b0 = t - 94;

    // Body.
    double captionHeight = 0;  // down from b0 to its last line's foot
    if (progress) {
        const QString caption = JadwalPelaksanaanText(JadwalHari);
        const bool large = chart.allRows > 10;
        const double size = large ? 10 : 6;
        c.setFont(kRoman, size);
        const double step = large ? 20 : 10;
        double cy = b0;
        for (const QString& line : StackedCaption(caption)) {
            c.textOut(std::min(r + 40, p - kGap - c.textWidth(line)), cy, line);
            captionHeight = b0 - cy + 0.25 * size;
            cy -= step;
        }
    }
    c.setFont(kRoman, 12);
    y = b0;
    for (const TChartRow& row : chart.rows) {
        if (row.division) {
            if (&row != &chart.rows.front()) y -= kRowStep;
            c.breakAbove(y);
            // The numeral and the title keep to their columns; the row grows.
            const double numeralEnd = c.numeral(kL + kGap, kC1 - kGap, y, row.number, kItemStep);
            y = std::min(c.wrapped(kC1 + 2, kC2 - kGap, y, row.text, kItemStep), numeralEnd);
            continue;
        }
        const TVorb* item = row.record;
        y -= kItemStep;
        c.breakAbove(y);
        if (!row.number.isEmpty()) c.figure(kL + kGap, kC1 - 2, y, row.number, Align::Right);
        y = WriteDescription(c, y, row.text);
        if (!row.scheduled) continue;
        c.figure(kC2 + kGap, kC3 - kGap, y, row.weight, Align::Right);
        c.DrawPdfLineColored(kC3 + kCW * item->Mulai, y + 5, kC3 + kCW * (item->Mulai + item->Durasi), y + 5, 12,
                             kBarColor);
        if (variant && variant->barDrawn)
            variant->barDrawn(*item, kC3 + kCW * item->Mulai, kC3 + kCW * (item->Mulai + item->Durasi), y + 5);
        // Each share stays in its week, clear of the next week's share.
        for (const TChartWeekFigure& share : row.shares)
            c.figure(X(share.week) + kGap, X(share.week + 1) - kGap, y, share.text, Align::Right);
    }
    if (!chart.rows.empty()) y -= kRowStep;
    // A chart of few rows grows to hold its scale's labels (12 points, a
    // line of 1.25 times that each) and its caption.
    const double y0 = b0 - CurveAreaHeight(b0 - y, variant ? 0.0 : 1.25 * 12, captionHeight);
    const double dh = y0 - b0;  // height of the curve area, negative

    // Planned S-curve and its scale, or the variant's lines in their place.
    if (variant) {
        if (variant->lines)
            for (const TJadwalPdfLine& l : variant->lines()) c.DrawPdfLineColored(l.x1, l.y1, l.x2, l.y2, l.width, l.color);
    } else {
        auto planY = [&](int k) { return y0 - std::nearbyint(dh * At(RencanaKumulatif, k) / 100); };
        for (int k = 0; k <= weeks; ++k)
            if (InCurveArea(planY(k), b0, y0)) c.mark(kC3 + kCW * k, planY(k), true);
        for (int k = 1; k <= weeks; ++k) {
            TCurveSegment seg{kC3 + kCW * (k - 1), planY(k - 1), kC3 + kCW * k, planY(k)};
            if (ClipToCurveArea(seg, b0, y0)) c.DrawPdfLineColored(seg.x1, seg.y1, seg.x2, seg.y2, 2, 0);
        }
        c.textOut(r + 2, y0 - 10, JadwalZeroScaleText());
        if (b0 > y0) {
            const double step = std::nearbyint(dh / 5);
            for (int i = 1; i <= 5; ++i) {
                const double yi = y0 - step * i;
                c.textOut(r + 2, yi - 10, QString::number(20 * i) + QLatin1Char('%'));
                c.DrawPdfLine(kC3, yi, r, yi);
                if (i % 2 == 1) c.DrawPdfLineColored(r, yi, r, y0 - step * (i - 1), 4, 0);
            }
        }
    }

    // Realised S-curve, up to the report week.
    if (chart.realised) {
        const int s = int(chart.realisedFrom);
        auto realY = [&](int i) { return i < 0 ? y0 : y0 - std::trunc(dh * At(RealisasiKumulatif, i) / 100); };
        for (int j = 0; j <= MingguRealisasi - s; ++j) {
            c.setDash({5, 1}, 1);
            TCurveSegment seg{kC3 + kCW * (s + j), realY(s + j - 1), kC3 + kCW * (s + j + 1), realY(s + j)};
            if (ClipToCurveArea(seg, b0, y0)) c.DrawPdfLineColored(seg.x1, seg.y1, seg.x2, seg.y2, 2, kRealColor);
            c.setDash({}, 0);
            if (InCurveArea(realY(s + j), b0, y0)) c.mark(kC3 + kCW * (s + j + 1), realY(s + j), false, kRealColor);
        }
        c.setDash({}, 0);
    }

    // Summary rows.
    c.breakAbove(y0 - kLineTop + 2);
    for (int row = 0; row < 4; ++row) {
        const double top = y0 - kRowStep * row;
        const double ty = top - 12;
        c.DrawPdfLine(kL + kGap, top, p - kGap, top);
        c.textOut(kL + 4, ty, JadwalSummaryLabel(row));
        if (row == 0) c.figure(kC2 + kGap, kC3 - kGap, ty, QStringLiteral("100"), Align::Right);
        // A value ends at the right edge of its week, between its rules.
        for (const TChartWeekFigure& value : chart.summary[size_t(row)])
            c.figure(X(value.week) + kGap, X(value.week + 1) - kGap, ty, value.text, Align::Right);
    }
    c.DrawPdfLine(kL + kGap, y0 - 70, p - kGap, y0 - 70);
    c.DrawPdfLine(kL, y0 - 72, p, y0 - 72);
    for (int w = 1; w <= weeks - 1; ++w) c.DrawPdfLine(X(w + 1), y0 - 70, X(w + 1), y0);

    // Frame.
    c.DrawPdfLine(kL, y0 - 72, kL, t);
    c.DrawPdfLine(kL + kGap, t - kGap, kL + kGap, y0 - 70);
    c.DrawPdfLine(kC1, t - kGap, kC1, y0);
    for (double x : {kC2, kC3, r}) c.DrawPdfLine(x, t - kGap, x, y0 - 70);
    c.DrawPdfLine(p, y0 - 72, p, t);
    c.DrawPdfLine(p - kGap, t - kGap, p - kGap, y0 - 70);

    // Signature block.
    if (ViewMode != 10 && ViewMode != 100) return p;
    const double s = y0 - 108;
    c.breakAbove(s);
    c.setFont(kRoman, 12);
    if (progress) {
        // The legend names only the curves the chart drew.
        const bool planned = !variant;
        if (planned || chart.realised) c.textOut(kL, s, QStringLiteral("Keterangan"));
        c.textCentered(500, 750, s - 18, QStringLiteral("PPTK"));
        c.textCentered(750, 1000, s - 18, QStringLiteral("Pengawas Lapangan"));
        if (planned) {
            c.textOut(kL, s - 18, QStringLiteral("Rencana Prestasi Akumulasi"));
            c.DrawPdfLineColored(kL, s - 36, kL + 50, s - 36, 2, 0);
            c.mark(kL + 28, s - 36, true);
        }
        if (chart.realised) {
            c.textOut(kL, s - 58, QStringLiteral("Realisasi Prestasi Akumulasi"));
            c.setDash({5, 1}, 1);
            c.DrawPdfLineColored(kL, s - 75, kL + 50, s - 75, 2, kRealColor);
            c.setDash({}, 0);
            c.mark(kL + 28, s - 75, false, kRealColor);
        }
    }
    // Each text keeps to its column, wrapping downwards: the signer's
    // column centred on x = 375, the supervisors' columns beside it.
    const double half = std::min(375 - kL, p - kGap - 375);
    const double sa = progress ? 250 : 375 - half, sb = progress ? 500 : 375 + half;
    auto underlined = [&](double a, double b, double ty, const QString& text) {
        const QStringList lines = WrapInCell(PrintedText(text), b - a, [&c](const QString& t) { return c.textWidth(t); });
        for (const QString& line : lines) {
            const double w = c.textWidth(line);
            const double x = a + std::nearbyint((b - a - w) / 2);
            c.textOut(x, ty, line);
            if (!line.isEmpty()) c.DrawPdfLine(x, ty - 2, x + w, ty - 2);
            ty -= kItemStep;
        }
        return ty + kItemStep;
    };
    double ty = c.wrapped(sa, sb, s, TanggalLine, kItemStep, true);
    ty = c.wrapped(sa, sb, std::min(s - 18, ty - kItemStep), FirstUraian(PerusahaanRec), kItemStep, true);
    const double nameY = std::min(s - 90, ty - 2 * kRowStep);
    c.setFont(kBold, 12);
    const double lowest = underlined(sa, sb, nameY, FirstUraian(PenandaTanganRec));
    c.setFont(kRoman, 12);
    if (progress) {
        const TProgressSigners signers = ProgressSigners();
        c.setFont(kBold, 12);
        const double pptk = underlined(500, 750, nameY, signers.PptkNama);
        const double pengawas = underlined(750, 1000, nameY, signers.PengawasNama);
        c.setFont(kRoman, 12);
        c.wrapped(500, 750, pptk - kItemStep, signers.PptkNip, kItemStep, true);
        c.wrapped(750, 1000, pengawas - kItemStep, signers.PengawasNip, kItemStep, true);
    }
    c.wrapped(sa, sb, lowest - kItemStep, FirstUraian(JabatanRec), kItemStep, true);
    return p;
}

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
    const double p = DrawChart(rec, h, variant);
    // Descriptions of three lines and more, and many divisions, need more
    // room than the rows counted above: the page grows so that nothing is
    // drawn below its edge.
    const double lift = rec.lowest() < kBottomMargin ? std::ceil(kBottomMargin - rec.lowest()) : 0;
    WritePages(doc, rec, p + kPageMargin, h + lift, lift);

    QString error;
    if (!doc.save(path, &error)) throw std::runtime_error(ErrorTextBytes(error));
    OutputFileName = path;
    if (ViewMode == 100) TempText2 = path.chopped(4);
}

}  // namespace

void DrawJadwalPdf() { DrawJadwalPdf(nullptr); }

void DrawJadwalPdf(const TJadwalPdfVariant& variant) { DrawJadwalPdf(&variant); }
