#include "schedule/schedule_print.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/printed_text.h"
#include "core/cell_text.h"
#include "core/globals.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "platform/dialogs.h"
#include "schedule/schedule_chart_layout.h"
#include "schedule/schedule_export.h"
#include "schedule/weights.h"

namespace {

// ---- Layout, in 1/300 inch ------------------------------------------------------------
// Across the page. L is MarginLeft, P the table's right edge (PageRight).
constexpr int32_t kTableRightInset = 100;  // P = printable width - 100
constexpr int32_t kWeekAreaLeft = 1250;    // X0, measured from the page's left edge
constexpr int32_t kNumberRuleX = 95;       // L + 95: rule after the number column
constexpr int32_t kWeightX = 940;          // BX = L + 940: the weight column
constexpr int32_t kWeightWidth = 110;      // its right rule at BX + 110
constexpr int32_t kWeightRightX = 1045;    // weights end at L + 1045
constexpr int32_t kScaleColumn = 105;      // the scale column, P - 105 .. P
constexpr int32_t kScaleTextInset = 100;   // scale labels at P - 100
constexpr int32_t kInnerInset = 7;         // rules across the table run from L + 7 to P - 7

// Title and project header.
constexpr int32_t kHeaderTop = 100;        // first header line below the title
constexpr int32_t kHeaderLabelX = 100;     // L + 100
constexpr int32_t kHeaderValueX = 600;     // L + 600
constexpr int32_t kHeaderStep = 55;
constexpr int32_t kTableGap = 110;         // table top T below the volume line

// Table header, measured from h = T + 80.
constexpr int32_t kHeadY = 80;
constexpr int32_t kNoTitleX = 20;          // L + 20
constexpr int32_t kUraianTitleX = 110;     // L + 110
constexpr int32_t kYearAbove = 60;         // "Tahun ..." at h - 60
constexpr int32_t kHeadRow1 = 55, kHeadRow2 = 110, kHeadBottom = 165;
constexpr int32_t kMingguKeY = 60;         // "Minggu Ke" at h + 60 (main-menu mode)
constexpr int32_t kBodyTop = 190;          // B = h + 190
constexpr int32_t kCaptionX = 35;          // P - 35: the vertical caption of progress mode
constexpr int32_t kCaptionStepLarge = 45, kCaptionStepSmall = 25;
constexpr size_t kCaptionLargeRows = 11;   // divisions + items from which the large caption is used

// Body.
constexpr int32_t kNumeralX = 12;
constexpr int32_t kItemNoX = 30, kItemUraianX = 100, kItemUraianWidth = 820;
constexpr int32_t kBarY = 20, kBarWidth = 30;
constexpr int32_t kShareY = 5;

// Curve and scale.
constexpr int32_t kStarLeft = 15, kStarUp = 19;
constexpr int32_t kScaleLabelUp = 20;
constexpr int32_t kThickExtra = 4;         // scale rules and realised curve: line width + 4
constexpr int32_t kPlusLeft = 11, kPlusUp = 18;

// Summary rows.
constexpr int32_t kValueInset = 5;         // values end 5 left of their column's right edge
constexpr int32_t kTotalY = 5;             // the "100" of the weight column

// Font sizes, points.
constexpr int kTitleFont = 14, kTextFont = 10, kDivisionFont = 8, kItemFont = 7, kShareFont = 6;
constexpr int kScaleFont = 6, kScaleTitleFont = 8, kDateFont = 6, kValueFont = 7;
constexpr int kCaptionFontLarge = 10, kCaptionFontSmall = 6;

const QColor kBarColour(220, 220, 22);
const QColor kRealisedColour(45, 25, 250);

// ---- Run-time texts ------------------------------------------------------------------------
QString VerticalCaption(int32_t days) {
    return QStringLiteral("Durasi ") + QString::number(days) + QStringLiteral(" hari");
}

int32_t S(int32_t n) { return ScaleToPrinter(n); }

PrintCanvas& Canvas() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    return *Printer;
}

// An array element, 0 outside the array (a caller that filled fewer weeks).
double At(const std::vector<double>& a, int64_t i) {
    return i >= 0 && i < static_cast<int64_t>(a.size()) ? a[static_cast<size_t>(i)] : 0.0;
}

int32_t Trunc32(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(std::trunc(v));
}

// The week columns of one page set, in printer dots: weeks first..last of
// the schedule stand side by side from x0.
struct WeekColumns {
    int32_t x0 = 0;     // left edge of the page set's first week
    int32_t width = 0;  // CW
    int32_t first = 1, last = 0;
    // x after k weeks of the schedule: the left edge of week k + 1
    // (k = first - 1..last).
    int32_t after(int64_t k) const { return Trunc32(double(x0) + double(k - (first - 1)) * double(width)); }
    // Left edge of week w, the right edge of the last at last + 1.
    int32_t left(int64_t w) const { return after(w - 1); }
    bool shows(int64_t w) const { return w >= first && w <= last; }
};

void TextCentred(PrintCanvas& p, int32_t a, int32_t b, int32_t y, const QString& text) {
    p.textOut(CenteredX(a, b, p.textWidth(text)), y, text);
}

enum class Align { Left, Right, Centre };

TTextMeasure PrinterMeasure(PrintCanvas& p) {
    return [&p](const QString& s, int points) {
        if (p.font().size != points) p.setFontSize(points);
        return double(p.textWidth(s));
    };
}

// How the rule sets a caption in `width` dots from the current font size;
// the font is left as it was.
TCellText FitOnPrinter(PrintCanvas& p, const QString& text, int32_t width) {
    const int size = p.font().size;
    const TCellText t = FitFigure(text, width, size, PrinterMeasure(p));
    if (p.font().size != size) p.setFontSize(size);
    return t;
}

// Where a text stands: between left and right, its (first) line at y,
// set to one side or centred.
struct ChartCell {
    int32_t left = 0, right = 0, y = 0;
    Align align = Align::Left;
};

// x of a text `w` wide in its cell.
int32_t CellX(const ChartCell& cell, int32_t w) {
    return cell.align == Align::Left    ? cell.left
           : cell.align == Align::Right ? cell.right - w
                                        : CenteredX(cell.left, cell.right, w);
}

// A caption (a column title, a header row's text) in its cell: its first
// line at the cell's y and each further one a line of its own size lower;
// in a header row that cannot grow (`row` its height) several lines sit in
// the middle of the row. The font comes back; returns the lines' height.
int32_t PrintChartCaption(PrintCanvas& p, const QString& text, const ChartCell& cell, int32_t row = 0) {
    const int size = p.font().size;
    const TCellText t = FitOnPrinter(p, text, cell.right - cell.left);
    if (p.font().size != t.size) p.setFontSize(t.size);
    const int32_t step = p.textHeight(text);
    int32_t y = cell.y;
    if (row > 0 && t.lines.size() > 1) y += (row - int32_t(t.lines.size()) * step) / 2;
    for (qsizetype i = 0; i < t.lines.size(); ++i) p.textOut(CellX(cell, p.textWidth(t.lines[i])), y + int32_t(i) * step, t.lines[i]);
    if (p.font().size != size) p.setFontSize(size);
    return int32_t(t.lines.size()) * step;
}

// A figure, whole, on one line in its cell (schedule_chart_layout.h): the
// largest size from the current one down to 6 points that holds it.
// Returns its height.
int32_t PrintChartFigure(PrintCanvas& p, const QString& text, const ChartCell& cell) {
    const int size = p.font().size;
    const TFigureFit f = FitWholeFigure(text, cell.right - cell.left, size, PrinterMeasure(p));
    if (p.font().size != f.size) p.setFontSize(f.size);
    p.textOut(CellX(cell, p.textWidth(text)), cell.y, text);
    const int32_t height = p.textHeight(text);
    if (p.font().size != size) p.setFontSize(size);
    return height;
}

// A division's numeral in the number column: upright when it fits at 6
// points or more, else turned 90 degrees (read upwards) from the row's top,
// in 6 points. Returns how far down it reaches.
int32_t PrintNumeral(PrintCanvas& p, const QString& numeral, int32_t left, int32_t right, int32_t top) {
    const int size = p.font().size;
    if (FitWholeFigure(numeral, right - left, size, PrinterMeasure(p)).fits) {
        if (p.font().size != size) p.setFontSize(size);
        return PrintChartFigure(p, numeral, {left, right, top, Align::Left});
    }
    p.setFontSize(kFigureMinFont);
    const int32_t length = p.textWidth(numeral), height = p.textHeight(numeral);
    p.setFontOrientation(900);
    p.textOut(CenteredX(left, right, height), top + length, numeral);
    p.setFontOrientation(0);
    p.setFontSize(size);
    return length;
}

class SchedulePrinter {
public:
    explicit SchedulePrinter(PrintCanvas& p) : p_(p) {}

    void run() {
        chart_ = LayOutScheduleChart(TChartOutput::Print);
        // The legend of a progress schedule explains its curves' marks
        // whether or not the body left room to draw them on its first page;
        // the realised curve's line only where the schedule has a report week.
        drawn_ = {true, chart_.realised};
        PageState = 0;
        WeekX.assign(static_cast<size_t>(chart_.weeks) + 2, 0);
        PageRight = p_.pageWidth() - S(kTableRightInset);
        p_.centreFrame(MarginLeft, PageRight);
        L_ = MarginLeft;
        P_ = PageRight;
        bx_ = L_ + S(kWeightX);
        weeks_.x0 = S(kWeekAreaLeft);
        // The week area ends clear of the scale column's rule, so that the
        // last week's figures stay inside the table. Where the paper leaves
        // each week too little room for its widest figure at 6 points, the
        // weeks are spread over page sets of as many weeks as hold it.
        const int32_t area = std::max<int32_t>(0, P_ - S(kScaleColumn) - LineThick - weeks_.x0);
        p_.setFontSize(kFigureMinFont);
        const double widest = WeekColumnNeed(chart_, [this](const QString& s) { return double(p_.textWidth(s)); });
        const TWeekBands bands = SpreadWeeks(chart_.weeks, area, widest + 2 * S(kValueInset) + 1);
        weeks_.width = int32_t(bands.columnWidth);

        p_.beginDoc(chart_.progress ? TempText2 : AppTitle + QStringLiteral(" Penjadwalan"));
        p_.setPenWidth(S(PrintLineWidth));
        p_.setPenCap(PenCap::Flat);
        p_.setPenStyle(PenStyle::Solid);
        p_.setPenColor(Qt::black);
        p_.setBrushClear();

        for (size_t b = 0; b < bands.bands.size(); ++b) {
            // Each page set is a whole table of its weeks: title, header,
            // rows, curve and summary; the closing block follows the last.
            if (b > 0) {
                p_.newPage();
                CurY = MarginTop;
                PageState = 0;
            }
            weeks_.first = bands.bands[b].first;
            weeks_.last = bands.bands[b].last;
            for (int32_t w = weeks_.first; w <= weeks_.last + 1; ++w)
                WeekX[static_cast<size_t>(w)] = static_cast<uint16_t>(std::clamp(weeks_.left(w), 0, 65535));
            titleAndProjectHeader();
            tableHeader();
            body();
            curveAndScale();
            summaryRows();
            PrintJadwalFrame();
            DrawTableBottomBorder();
        }

        CurY += RowHeight2;
        if (CurY >= p_.pageHeight() - 2 * BottomReserve) {
            p_.newPage();
            CurY = MarginTop;
        }
        CurY += RowHeight2;
        PrintClosingBlock(drawn_);
        p_.endDoc();
    }

private:
    void normalPen() {
        p_.setPenWidth(S(PrintLineWidth));
        p_.setPenStyle(PenStyle::Solid);
        p_.setPenColor(Qt::black);
    }

    void titleAndProjectHeader() {
        p_.setFontSize(kTitleFont);
        TextCentred(p_, L_, P_, MarginTop, JadwalPrintTitle());

        CurY = MarginTop + S(kHeaderTop);
        p_.setFontSize(kTextFont);
        // A long value wraps inside the table's width; the lines below move down.
        auto line = [this](const QString& label, const QString& value) {
            p_.textOut(L_ + S(kHeaderLabelX), CurY, label);
            PrintColonValue(L_ + S(kHeaderValueX), QStringLiteral(": "), PrintedText(value), RowHeight1);
        };
        // Each line keeps its place; the activity's stays empty without one.
        bool first = true;
        for (const TJadwalHeaderLine& h : JadwalHeaderLines()) {
            if (!first) CurY += S(kHeaderStep);
            first = false;
            if (h.always || !h.value.isEmpty()) line(h.label, h.value);
        }

        CurY += S(kTableGap);
        ColX = P_;
        DrawTableTopBorder();
        RowTop = CurY;
    }

    // The table's header (again on each page the body continues on) and,
    // in progress mode, the duration down the scale column.
    void tableHeader() {
        const int32_t h = RowTop + S(kHeadY);
        p_.setFontSize(kTextFont);
        columnTitles(h);
        extra_ = 0;
        if (!chart_.progress) weekHeader(h);
        else progressWeekHeader(h);
        for (int32_t y : {h, h + S(kHeadRow1), h + S(kHeadRow2)}) p_.line(weeks_.x0, y, weeks_.left(weeks_.last + 1), y);
        p_.line(L_ + S(kInnerInset), h + S(kHeadBottom) + extra_, P_ - S(kInnerInset), h + S(kHeadBottom) + extra_);

        p_.setFontSize(kScaleTitleFont);
        PrintChartCaption(p_, QStringLiteral("Skala"),
                          {P_ - S(kScaleColumn) + LineThick, P_ - LineThick, h + S(kHeadRow1), Align::Centre});

        b_ = h + S(kBodyTop) + extra_;
        progressCaption();
        ColX = L_ + S(kNumberRuleX);
        p_.line(ColX, RowTop + LineThick, ColX, b_);
    }

    // Each title keeps between its column's rules.
    void columnTitles(int32_t h) {
        PrintChartCaption(p_, QStringLiteral("No"), {L_ + S(kNoTitleX), L_ + S(kNumberRuleX) - LineThick, h, Align::Left});
        PrintChartCaption(p_, QStringLiteral("Uraian Pekerjaan"), {L_ + S(kUraianTitleX), bx_ - LineThick, h, Align::Left});
        const int32_t weightRight = bx_ + S(kWeightWidth) - LineThick;
        PrintChartCaption(p_, QStringLiteral("Bobot"), {bx_ + LineThick, weightRight, h, Align::Centre});
        PrintChartCaption(p_, QStringLiteral("%"), {bx_ + LineThick, weightRight, h + S(kHeadRow1), Align::Centre});
    }

    // A header row's text centred over the week area, in the row's height.
    void centreArea(const QString& text, int32_t y) {
        const int32_t areaRight = P_ - S(kScaleColumn) - LineThick;
        PrintChartCaption(p_, text, {weeks_.x0 + LineThick, areaRight, y, Align::Centre}, S(kHeadRow1));
    }
    // A label keeps the values' clearance of the week's rules.
    void centreWeek(int32_t w, const QString& text, int32_t y) {
        const int32_t clear = S(kValueInset);
        PrintChartFigure(p_, text, {weeks_.left(w) + clear, weeks_.left(w + 1) - clear, y, Align::Centre});
    }
    void weekRule(int32_t w, int32_t y1, int32_t y2) { p_.line(weeks_.left(w), y1, weeks_.left(w), y2); }

    // The main menu's chart: the year, the duration, "Minggu Ke" and the week labels.
    void weekHeader(int32_t h) {
        centreArea(JadwalTahunText(JadwalProject().Satuan), h - S(kYearAbove));
        centreArea(JadwalDurasiText(JadwalProject().Nomor), h);
        centreArea(JadwalMingguKeText(), h + S(kMingguKeY));
        for (int32_t w = weeks_.first; w <= weeks_.last; ++w) {
            centreWeek(w, week(w).label, h + S(kHeadRow2));
            weekRule(w, h + S(kHeadRow2), h + S(kHeadBottom));
        }
    }

    // The progress chart: the year, "Minggu Ke", the week labels and each
    // week's dates, start and end on one line when they fit, else one over
    // the other; the row grows to hold two lines.
    void progressWeekHeader(int32_t h) {
        centreArea(JadwalTahunText(JadwalProject().Satuan), h - S(kYearAbove));
        centreArea(JadwalMingguKeText(), h);
        p_.setFontSize(kDateFont);
        const std::vector<QStringList> dates = weekDates();
        size_t most = 1;
        for (const QStringList& lines : dates) most = std::max(most, size_t(lines.size()));
        const int32_t dateLine = p_.textHeight(QStringLiteral("0"));
        const int32_t dateRow = std::max(S(kHeadBottom - kHeadRow2), int32_t(most) * dateLine);
        extra_ = dateRow - S(kHeadBottom - kHeadRow2);
        for (int32_t w = weeks_.first; w <= weeks_.last; ++w) {
            p_.setFontSize(kTextFont);
            centreWeek(w, week(w).label, h + S(kHeadRow1));
            weekRule(w, h + S(kHeadRow1), h + S(kHeadRow2));
            p_.setFontSize(kDateFont);
            const QStringList& lines = dates[size_t(w - weeks_.first)];
            int32_t y = h + S(kHeadRow2) + (dateRow - int32_t(lines.size()) * dateLine) / 2;
            for (const QString& line : lines) {
                centreWeek(w, line, y);
                y += dateLine;
            }
            weekRule(w, h + S(kHeadRow2), h + S(kHeadBottom) + extra_);
        }
        p_.setFontSize(kTextFont);
    }

    // The date lines of this page set's weeks, in the date font.
    std::vector<QStringList> weekDates() {
        const int32_t dateWidth = weeks_.width - 2 * S(kValueInset);
        std::vector<QStringList> dates(size_t(weeks_.last - weeks_.first) + 1);
        for (int32_t w = weeks_.first; w <= weeks_.last; ++w) {
            const TChartWeek& wk = week(w);
            QStringList& lines = dates[size_t(w - weeks_.first)];
            if (p_.textWidth(wk.from + wk.to) <= dateWidth) lines << wk.from + wk.to;
            else lines << wk.from << wk.to;
        }
        return dates;
    }

    // Progress mode: the duration written down the scale column.
    void progressCaption() {
        captionHeight_ = 0;
        if (!chart_.progress) return;
        const bool large = chart_.allRows >= kCaptionLargeRows;
        p_.setFontSize(large ? kCaptionFontLarge : kCaptionFontSmall);
        const int32_t step = S(large ? kCaptionStepLarge : kCaptionStepSmall);
        const QStringList caption = StackedCaption(VerticalCaption(JadwalProject().Nomor));
        // A wide letter, and the day count, stay inside the frame.
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const int32_t x = std::min(P_ - S(kCaptionX), P_ - LineThick - p_.textWidth(caption[i]));
            p_.textOut(x, b_ + int32_t(i) * step, caption[i]);
        }
        // The curve area holds it down to its last line's foot.
        if (!caption.isEmpty()) captionHeight_ = int32_t(caption.size() - 1) * step + p_.textHeight(QStringLiteral("Xg"));
    }

    const TChartWeek& week(int32_t w) const { return chart_.week[size_t(w - 1)]; }

    // The rule after the number column beside the line that ends at `bottom`,
    // kept inside the table part of the page.
    void numberRule(int32_t bottom, int32_t height) {
        const int32_t x = L_ + S(kNumberRuleX);
        p_.line(x, std::max(bottom - height, RowTop), x, bottom);
    }

    void body() {
        CurY = b_;
        for (size_t i = 0; i < chart_.rows.size(); ++i) {
            const TChartRow& row = chart_.rows[i];
            if (row.division) {
                divisionRow(row);
                continue;
            }
            CurY += RowHeight1;
            // The row goes to the next page whole with its description's lines.
            p_.setFontSize(kItemFont);
            pageBreak(CountWrappedLines(PrintedText(row.text), S(kItemUraianWidth)) * RowHeight1);
            if (!row.number.isEmpty()) p_.textOut(L_ + S(kItemNoX), CurY, row.number);
            itemDescription(row.text);
            if (const int32_t below = row.scheduled ? itemBar(row) : 0; below > 0) {
                CurY += below;
                numberRule(CurY, below);
            }
            if (i + 1 == chart_.rows.size() || chart_.rows[i + 1].division) closeDivision();
        }
    }

    // The lines of an item's description in the item font.
    int32_t itemLines(const TChartRow& row) {
        const int size = p_.font().size;
        p_.setFontSize(kItemFont);
        const int32_t lines = CountWrappedLines(PrintedText(row.text), S(kItemUraianWidth));
        p_.setFontSize(size);
        return lines;
    }

    // How far a division's numeral reaches down from its row's top, in the
    // current font: a line, or its length where it is turned (PrintNumeral).
    int32_t numeralReach(const QString& numeral, int32_t left, int32_t right) {
        const int size = p_.font().size;
        int32_t reach = RowHeight1;
        if (!FitWholeFigure(numeral, right - left, size, PrinterMeasure(p_)).fits) {
            p_.setFontSize(kFigureMinFont);
            reach = p_.textWidth(numeral);
        }
        if (p_.font().size != size) p_.setFontSize(size);
        return reach;
    }

    void divisionRow(const TChartRow& row) {
        p_.setFontSize(kDivisionFont);
        // The numeral keeps to the number column and the title to the
        // description column, wrapping before the weight column; the row grows
        // and goes to the next page whole, and with it the division's first
        // item, so that the title never stands alone at a page's foot.
        const int32_t nameX = L_ + S(kItemUraianX);
        int32_t need = std::max(int32_t(WrapToWidth(PrintedText(row.text), bx_ - LineThick - nameX).size()) * RowHeight1,
                                numeralReach(row.number, L_ + S(kNumeralX), L_ + S(kNumberRuleX) - LineThick));
        need = (need + RowHeight1 - 1) / RowHeight1 * RowHeight1;
        if (&row != &chart_.rows.back() && !(&row + 1)->division) need += itemLines(*(&row + 1)) * RowHeight1;
        pageBreak(need);
        const int32_t top = CurY;
        const int32_t numeral = PrintNumeral(p_, row.number, L_ + S(kNumeralX), L_ + S(kNumberRuleX) - LineThick, CurY);
        // Shown whole, then wrapped: a kept byte ending a line is no cut character.
        PrintWrappedLines(PrintedText(row.text), nameX, bx_ - LineThick - nameX, RowHeight1);
        while (CurY + RowHeight1 < top + numeral) CurY += RowHeight1;
        if (CurY > top) numberRule(CurY, CurY - top);
        p_.setFontSize(kItemFont);
        // A division without items closes at once.
        if (&row == &chart_.rows.back() || (&row + 1)->division) closeDivision();
    }

    void closeDivision() {
        CurY += RowHeight2;
        numberRule(CurY, RowHeight2);
        pageBreak();
    }

    // A page break inside the table when CurY, or a row `need` high below
    // it, reaches the page's foot: the frame is closed there and the next
    // page begins with the table's header again, its rows below it. A row
    // taller than a whole page starts at the top of one.
    void pageBreak(int32_t need = 0) {
        const int32_t limit = p_.pageHeight() - BottomReserve;
        if (CurY + need < limit || (need > 0 && CurY <= b_)) {
            if (CurY < limit) return;
        }
        CurY = std::max(CurY, limit);
        const PrintFontState font = p_.font();
        PrintJadwalPageBreak();
        DrawTableTopBorder();
        RowTop = CurY;
        tableHeader();
        CurY = b_;
        p_.setFontSize(font.size);
        p_.setFontBold(font.bold);
    }

    // The description, wrapped at its column's width; every printed line gets
    // the number-column rule beside it. A description is never split by a
    // page break.
    void itemDescription(const QString& uraian) {
        WrapText = PrintedText(uraian);  // shown whole, then wrapped
        // A break has already moved CurY one line down: the rule belongs to
        // the line above it.
        PrintWrappedText(L_ + S(kItemUraianX), S(kItemUraianWidth), RowHeight1,
                         [this] { numberRule(CurY - RowHeight1, RowHeight1); });
        numberRule(CurY, RowHeight1);
    }

    // The weight, the bar and the week shares of this page set on the item's
    // last line; returns how far the shares reach below one item line.
    int32_t itemBar(const TChartRow& row) {
        PrintChartFigure(p_, row.weight, {bx_ + LineThick, L_ + S(kWeightRightX), CurY, Align::Right});
        const int64_t from = std::max<int64_t>(row.barFrom, weeks_.first - 1);
        const int64_t to = std::min<int64_t>(row.barTo, weeks_.last);
        if (from < to) {
            const int32_t y = CurY + S(kBarY);
            p_.setPenWidth(S(PrintLineWidth) + S(kBarWidth));
            p_.setPenColor(kBarColour);
            p_.line(weeks_.after(from), y, weeks_.after(to), y);
            p_.setPenWidth(S(PrintLineWidth));
            p_.setPenColor(Qt::black);
        }
        p_.setFontSize(kShareFont);
        // Each share stays inside its own week, whole.
        int32_t reach = 0;
        for (const TChartWeekFigure& share : row.shares) {
            if (!weeks_.shows(share.week)) continue;
            const ChartCell cell{weeks_.left(share.week) + S(kValueInset), weeks_.left(share.week + 1), CurY + S(kShareY),
                                 Align::Right};
            reach = std::max(reach, S(kShareY) + PrintChartFigure(p_, share.text, cell));
        }
        p_.setFontSize(kItemFont);
        return std::max(0, reach - RowHeight1);
    }

    void curveAndScale() {
        if (PageState != 0) return;  // the body went over more than one page
        // A chart of few rows grows to hold its scale and caption; the
        // number column's rule runs on beside the room added.
        p_.setFontSize(kScaleFont);
        const int32_t height = int32_t(std::ceil(CurveAreaHeight(CurY - b_, p_.textHeight(QStringLiteral("100%")), captionHeight_)));
        if (b_ + height > CurY) {
            numberRule(b_ + height, b_ + height - CurY);
            CurY = b_ + height;
        }
        p_.setFontSize(kTextFont);
        const int32_t y0 = CurY;
        const int32_t D = y0 - b_;

        auto y = [&](double percent) { return y0 - Trunc32(double(D) * percent / 100.0); };
        int32_t prevX = 0, prevY = 0;
        for (int32_t k = weeks_.first - 1; k <= weeks_.last; ++k) {
            const int32_t x = weeks_.after(k), py = y(At(RencanaKumulatif, k));
            if (InCurveArea(py, b_, y0)) p_.textOut(x - S(kStarLeft), py - S(kStarUp), QStringLiteral("*"));
            if (k > weeks_.first - 1) curveLine(prevX, prevY, x, py, y0);
            prevX = x;
            prevY = py;
        }

        p_.setFontSize(kScaleFont);
        const int32_t labelX = P_ - S(kScaleTextInset);
        p_.textOut(labelX, y0 - S(kScaleLabelUp), QStringLiteral("0%"));
        if (b_ < y0) {
            const int32_t right = weeks_.left(weeks_.last + 1);
            int32_t below = y0;
            for (int i = 1; i <= 5; ++i) {
                const int32_t yi = y0 - Trunc32(double(i) * double(D) / 5.0);
                p_.textOut(labelX, yi - S(kScaleLabelUp), QString::number(20 * i) + QLatin1Char('%'));
                p_.line(weeks_.x0, yi, labelX, yi);
                if (i % 2 == 1) {
                    p_.setPenWidth(S(PrintLineWidth + kThickExtra));
                    p_.line(right, yi, right, below);
                    p_.setPenWidth(S(PrintLineWidth));
                }
                below = yi;
            }
        }

        if (chart_.realised) realisedCurve(y0, D);
    }

    // A step of a curve, the part inside the curve area (b_ .. y0).
    void curveLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t y0) {
        TCurveSegment seg{double(x1), double(y1), double(x2), double(y2)};
        if (!ClipToCurveArea(seg, b_, y0)) return;
        p_.line(int32_t(std::lround(seg.x1)), int32_t(std::lround(seg.y1)), int32_t(std::lround(seg.x2)),
                int32_t(std::lround(seg.y2)));
    }

    // The realised cumulative curve of this page set's weeks (index i is the
    // end of week i + 1).
    void realisedCurve(int32_t y0, int32_t D) {
        auto v = [&](int64_t i) { return i < 0 ? y0 : y0 - Trunc32(double(D) * At(RealisasiKumulatif, i) / 100.0); };
        p_.setPenWidth(S(PrintLineWidth + kThickExtra));
        p_.setPenStyle(PenStyle::Dash);
        p_.setPenColor(kRealisedColour);
        p_.setFontSize(kTextFont);
        for (int64_t i = chart_.realisedFrom; i <= chart_.realisedTo; ++i) {
            if (i < weeks_.first - 1 || i + 1 > weeks_.last) continue;  // on another page set
            const int32_t from_y = v(i - 1), to_y = v(i);
            // A step that would take the curve down on the paper is left out.
            if (from_y < to_y) continue;
            const int32_t x2 = weeks_.after(i + 1);
            curveLine(weeks_.after(i), from_y, x2, to_y, y0);
            // The mark keeps left of the scale's bar at the week area's edge.
            const int32_t markX = std::min(x2 - S(kPlusLeft), weeks_.left(weeks_.last + 1) - LineThick - p_.textWidth(QStringLiteral("+")));
            if (InCurveArea(to_y, b_, y0)) p_.textOut(markX, to_y - S(kPlusUp), QStringLiteral("+"));
        }
        normalPen();
    }

    void summaryRows() {
        pageBreak();
        p_.line(L_ + S(kInnerInset), CurY, P_ - S(kInnerInset), CurY);

        // A value ends 5 left of the right edge of its week and keeps inside
        // it, whole, in a smaller font where it must.
        for (int row = 1; row <= 4; ++row) {
            const int32_t height = RowHeight2;
            p_.setFontSize(kTextFont);
            p_.textOut(L_ + S(kInnerInset), CurY, JadwalSummaryLabel(row - 1));
            p_.setFontSize(kValueFont);
            // The total keeps clear of the star of the curve's first point,
            // which stands on this row's top rule at the week area's left edge.
            if (row == 1)
                PrintChartFigure(p_, QStringLiteral("100"),
                                 {bx_ + LineThick, weeks_.x0 - LineThick - S(kStarLeft), CurY + S(kTotalY), Align::Right});
            for (const TChartWeekFigure& value : chart_.summary[size_t(row - 1)]) {
                if (!weeks_.shows(value.week)) continue;
                PrintChartFigure(p_, value.text,
                                 {weeks_.left(value.week) + S(kValueInset), weeks_.left(value.week + 1) - S(kValueInset),
                                  CurY, Align::Right});
            }
            for (int32_t w = weeks_.first; w <= weeks_.last - 1; ++w)
                p_.line(weeks_.left(w + 1), CurY, weeks_.left(w + 1), CurY + height);
            CurY += height;
            if (row < 4) {
                pageBreak();
                p_.line(L_ + S(kInnerInset), CurY, P_ - S(kInnerInset), CurY);
            }
        }
    }

    PrintCanvas& p_;
    TScheduleChart chart_;
    int32_t L_ = 0, P_ = 0, bx_ = 0, b_ = 0;
    int32_t extra_ = 0;  // what the week dates add to the header's last row
    int32_t captionHeight_ = 0;  // the caption down the scale column, from b_
    WeekColumns weeks_;
    TDrawnCurves drawn_{true, false};  // the curves the legend names
};

}  // namespace

// The texts every schedule document shares (schedule_export.h).
QString JadwalPrintTitle() { return JadwalTitleText(); }
QString JadwalWeeklyPlanLabel() { return JadwalSummaryLabel(0); }
QString JadwalCumulativePlanLabel() { return JadwalSummaryLabel(1); }
QString JadwalWeeklyRealLabel() { return JadwalSummaryLabel(2); }
QString JadwalCumulativeRealLabel() { return JadwalSummaryLabel(3); }

void PrintJadwalFrame() {
    PrintCanvas& p = Canvas();
    DrawTableSideBorders();
    const int32_t bx = MarginLeft + S(kWeightX);
    for (const int32_t x : {bx, bx + S(kWeightWidth), PageRight - S(kScaleColumn)}) {
        p.line(x, RowTop + LineThick, x, CurY);
        ColX = x;
    }
}

void PrintJadwalPageBreak() {
    PrintCanvas& p = Canvas();
    if (CurY < p.pageHeight() - BottomReserve) return;
    PrintJadwalFrame();
    PageState = 2;
    p.newPage();
    CurY = MarginTop;
    RowTop = MarginTop;
}

void PrintJadwal() {
    ResultFlag = 0;
    PrintCanvas& p = Canvas();
    if (JadwalMinggu <= 0) {
        // No week columns to share the page between.
        Dialogs::message(JadwalNoWeeksMsgText(JadwalHari));
        ResultFlag = 1;
        return;
    }
    try {
        SchedulePrinter(p).run();
    } catch (...) {
        if (p.printing()) p.abort();
        throw;
    }
}
