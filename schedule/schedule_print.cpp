#include "schedule/schedule_print.h"

#include <QColor>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/cell_text.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "platform/dialogs.h"
#include "schedule/weights.h"
#include "schedule/schedule_export.h"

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
const QString kPercentFormat = QStringLiteral("##0.#0");  // weights, weekly and cumulative values
const QString kShortFormat = QStringLiteral("##0");       // a cumulative value that has reached 100
QString PartialWeekUnit() { return QStringLiteral("h"); }
QString DurationCaption(int32_t days) {
    return QStringLiteral("Waktu Pelaksanaan ") + QString::number(days) + QStringLiteral(" Hari Kalender");
}
QString VerticalCaption(int32_t days) {
    return QStringLiteral("Durasi ") + QString::number(days) + QStringLiteral(" hari");
}

int32_t S(int32_t n) { return ScaleToPrinter(n); }

PrintCanvas& Canvas() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    return *Printer;
}

const TVorb& ProjectRecord() {
    static const TVorb empty;
    return Proyek.empty() ? empty : Proyek.front();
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

// The week columns of one printout, in printer dots.
struct WeekColumns {
    int32_t x0 = 0;     // left edge of week 1
    int32_t width = 0;  // CW
    int32_t weeks = 0;  // W
    // x after k weeks: the left edge of week k + 1 (k = 0..W).
    int32_t after(int64_t k) const { return Trunc32(double(x0) + double(k) * double(width)); }
    // Left edge of week w (w = 1..W), the right edge of the last at W + 1.
    int32_t left(int64_t w) const { return after(w - 1); }
};

void TextCentred(PrintCanvas& p, int32_t a, int32_t b, int32_t y, const QString& text) {
    p.textOut(CenteredX(a, b, p.textWidth(text)), y, text);
}

// A figure by the charts' rule (core/cell_text.h) inside [left, right],
// its first line at y and each further one a line of its own size lower; in
// a header row that cannot grow (`row` its height) several lines sit in the
// middle of the row. The font comes back; returns the lines' height.
enum class Align { Left, Right, Centre };

// How the rule sets `text` in `width` dots from the current font size; the
// font is left as it was.
TCellText FitOnPrinter(PrintCanvas& p, const QString& text, int32_t width) {
    const int size = p.font().size;
    const TCellText t = FitFigure(text, width, size, [&p](const QString& s, int points) {
        if (p.font().size != points) p.setFontSize(points);
        return double(p.textWidth(s));
    });
    if (p.font().size != size) p.setFontSize(size);
    return t;
}

int32_t PrintChartFigure(PrintCanvas& p, const QString& text, int32_t left, int32_t right, int32_t y, Align align,
                         int32_t row = 0) {
    const int size = p.font().size;
    const TCellText t = FitOnPrinter(p, text, right - left);
    if (p.font().size != t.size) p.setFontSize(t.size);
    const int32_t step = p.textHeight(text);
    if (row > 0 && t.lines.size() > 1) y += (row - int32_t(t.lines.size()) * step) / 2;
    for (qsizetype i = 0; i < t.lines.size(); ++i) {
        const int32_t w = p.textWidth(t.lines[i]);
        const int32_t x = align == Align::Left ? left : align == Align::Right ? right - w : CenteredX(left, right, w);
        p.textOut(x, y + int32_t(i) * step, t.lines[i]);
    }
    if (p.font().size != size) p.setFontSize(size);
    return int32_t(t.lines.size()) * step;
}

QString WeekLabel(int32_t w) {
    if (w == JadwalMinggu && MingguPenuh == 0) return QString::number(JadwalHari % 7) + PartialWeekUnit();
    return QString::number(w);
}

class SchedulePrinter {
public:
    explicit SchedulePrinter(PrintCanvas& p) : p_(p) {}

    void run() {
        progress_ = ViewMode == 100;
        PageState = 0;
        WeekX.clear();
        PageRight = p_.pageWidth() - S(kTableRightInset);
        p_.centreFrame(MarginLeft, PageRight);
        L_ = MarginLeft;
        P_ = PageRight;
        bx_ = L_ + S(kWeightX);
        weeks_.x0 = S(kWeekAreaLeft);
        weeks_.weeks = JadwalMinggu;
        // The week area ends clear of the scale column's rule, so that the
        // last week's figures stay inside the table.
        weeks_.width = std::max<int32_t>(0, (P_ - S(kScaleColumn) - LineThick - weeks_.x0) / JadwalMinggu);

        p_.beginDoc(progress_ ? TempText2 : AppTitle + QStringLiteral(" Penjadwalan"));
        p_.setPenWidth(S(PrintLineWidth));
        p_.setPenCap(PenCap::Flat);
        p_.setPenStyle(PenStyle::Solid);
        p_.setPenColor(Qt::black);
        p_.setBrushClear();

        titleAndProjectHeader();
        tableHeader();
        body();
        curveAndScale();
        summaryRows();

        PrintJadwalFrame();
        DrawTableBottomBorder();
        CurY += RowHeight2;
        if (CurY >= p_.pageHeight() - 2 * BottomReserve) {
            p_.newPage();
            CurY = MarginTop;
        }
        CurY += RowHeight2;
        PrintClosingBlock();
        p_.endDoc();
    }

private:
    void normalPen() {
        p_.setPenWidth(S(PrintLineWidth));
        p_.setPenStyle(PenStyle::Solid);
        p_.setPenColor(Qt::black);
    }

    void titleAndProjectHeader() {
        const TVorb& pr = ProjectRecord();
        p_.setFontSize(kTitleFont);
        TextCentred(p_, L_, P_, MarginTop, JadwalPrintTitle());

        CurY = MarginTop + S(kHeaderTop);
        p_.setFontSize(kTextFont);
        // A long value wraps inside the table's width; the lines below move down.
        auto line = [this](const QString& label, const QString& value) {
            p_.textOut(L_ + S(kHeaderLabelX), CurY, label);
            PrintColonValue(L_ + S(kHeaderValueX), QStringLiteral(": "), DisplayText(value), RowHeight1);
        };
        if (!pr.Pendahulu.isEmpty()) line(QStringLiteral("Kegiatan"), pr.Pendahulu);
        CurY += S(kHeaderStep);
        line(QStringLiteral("Pekerjaan"), pr.Uraian);
        CurY += S(kHeaderStep);
        line(QStringLiteral("Lokasi"), pr.Ekstra2);
        CurY += S(kHeaderStep);
        line(QStringLiteral("Tahun Anggaran"), pr.Satuan);
        CurY += S(kHeaderStep);
        line(QStringLiteral("Volume"), pr.NoKegiatan);

        CurY += S(kTableGap);
        ColX = P_;
        DrawTableTopBorder();
        RowTop = CurY;
    }

    void tableHeader() {
        const TVorb& pr = ProjectRecord();
        const int32_t W = weeks_.weeks;
        const int32_t h = RowTop + S(kHeadY);
        p_.setFontSize(kTextFont);
        // Each title keeps between its column's rules.
        PrintChartFigure(p_, QStringLiteral("No"), L_ + S(kNoTitleX), L_ + S(kNumberRuleX) - LineThick, h, Align::Left);
        PrintChartFigure(p_, QStringLiteral("Uraian Pekerjaan"), L_ + S(kUraianTitleX), bx_ - LineThick, h, Align::Left);
        const int32_t weightRight = bx_ + S(kWeightWidth) - LineThick;
        PrintChartFigure(p_, QStringLiteral("Bobot"), bx_ + LineThick, weightRight, h, Align::Centre);
        PrintChartFigure(p_, QStringLiteral("%"), bx_ + LineThick, weightRight, h + S(kHeadRow1), Align::Centre);

        WeekX.assign(static_cast<size_t>(W) + 2, 0);
        for (int32_t w = 1; w <= W + 1; ++w)
            WeekX[static_cast<size_t>(w)] = static_cast<uint16_t>(std::clamp(weeks_.left(w), 0, 65535));

        const int32_t areaRight = P_ - S(kScaleColumn) - LineThick;
        const int32_t row = S(kHeadRow1);
        auto centreArea = [&](const QString& text, int32_t y) {
            PrintChartFigure(p_, text, weeks_.x0 + LineThick, areaRight, y, Align::Centre, row);
        };
        // A label wider than its week is set smaller; it keeps the values' clearance of the week's rules.
        const int32_t clear = S(kValueInset);
        auto centreWeek = [&](int32_t w, const QString& text, int32_t y, int32_t height) {
            PrintChartFigure(p_, text, weeks_.left(w) + clear, weeks_.left(w + 1) - clear, y, Align::Centre, height);
        };
        auto weekRule = [&](int32_t w, int32_t y1, int32_t y2) { p_.line(weeks_.left(w), y1, weeks_.left(w), y2); };
        const QString year = QStringLiteral("Tahun ") + pr.Satuan;

        if (!progress_) {
            centreArea(year, h - S(kYearAbove));
            centreArea(DurationCaption(pr.Nomor), h);
            centreArea(QStringLiteral("Minggu Ke"), h + S(kMingguKeY));
            for (int32_t w = 1; w <= W; ++w) {
                centreWeek(w, WeekLabel(w), h + S(kHeadRow2), row);
                weekRule(w, h + S(kHeadRow2), h + S(kHeadBottom));
            }
        } else {
            centreArea(year, h - S(kYearAbove));
            centreArea(QStringLiteral("Minggu Ke"), h);
            JadwalTanggalAwal = TanggalMulai.addDays(-7);
            // The dates of a week: start and end on one line when they fit,
            // else each over the lines it needs; the row grows to the most.
            p_.setFontSize(kDateFont);
            const int32_t dateWidth = weeks_.width - 2 * clear;
            std::vector<QStringList> dates(size_t(W) + 1);
            size_t most = 1;
            for (int32_t w = 1; w <= W; ++w) {
                const QDate first = JadwalTanggalAwal.addDays(7 * int64_t(w));
                QDate last = first.addDays(6);
                if (w == W && MingguPenuh == 0) last = last.addDays(-(7 - JadwalHari % 7));
                const QString start = JadwalDayMonth(first) + QLatin1Char('-');
                const QString end = JadwalDayMonth(last);
                QStringList& lines = dates[size_t(w)];
                if (p_.textWidth(start + end) <= dateWidth) lines << start + end;
                else lines << FitOnPrinter(p_, start, dateWidth).lines << FitOnPrinter(p_, end, dateWidth).lines;
                most = std::max(most, size_t(lines.size()));
            }
            const int32_t dateLine = p_.textHeight(QStringLiteral("0"));
            const int32_t dateRow = std::max(S(kHeadBottom - kHeadRow2), int32_t(most) * dateLine);
            extra_ = dateRow - S(kHeadBottom - kHeadRow2);
            for (int32_t w = 1; w <= W; ++w) {
                p_.setFontSize(kTextFont);
                centreWeek(w, WeekLabel(w), h + S(kHeadRow1), row);
                weekRule(w, h + S(kHeadRow1), h + S(kHeadRow2));
                p_.setFontSize(kDateFont);
                const QStringList& lines = dates[size_t(w)];
                int32_t y = h + S(kHeadRow2) + (dateRow - int32_t(lines.size()) * dateLine) / 2;
                for (const QString& line : lines) {
                    centreWeek(w, line, y, 0);
                    y += dateLine;
                }
                weekRule(w, h + S(kHeadRow2), h + S(kHeadBottom) + extra_);
            }
            p_.setFontSize(kTextFont);
        }
        for (int32_t y : {h, h + S(kHeadRow1), h + S(kHeadRow2)}) p_.line(weeks_.x0, y, weeks_.left(W + 1), y);
        p_.line(L_ + S(kInnerInset), h + S(kHeadBottom) + extra_, P_ - S(kInnerInset), h + S(kHeadBottom) + extra_);

        p_.setFontSize(kScaleTitleFont);
        PrintChartFigure(p_, QStringLiteral("Skala"), P_ - S(kScaleColumn) + LineThick, P_ - LineThick, h + S(kHeadRow1),
                         Align::Centre);

        b_ = h + S(kBodyTop) + extra_;
        SortItemsByNomorAsc(RabDivisi);
        SortItemsByNomorAsc(RabItems);

        if (progress_) {
            const bool large = RabDivisi.size() + RabItems.size() >= kCaptionLargeRows;
            p_.setFontSize(large ? kCaptionFontLarge : kCaptionFontSmall);
            const int32_t step = S(large ? kCaptionStepLarge : kCaptionStepSmall);
            const QString caption = VerticalCaption(pr.Nomor);
            // A wide letter stays inside the frame.
            for (qsizetype i = 0; i < caption.size(); ++i) {
                const QString letter(caption[i]);
                const int32_t x = std::min(P_ - S(kCaptionX), P_ - LineThick - p_.textWidth(letter));
                p_.textOut(x, b_ + int32_t(i) * step, letter);
            }
        }

        ColX = L_ + S(kNumberRuleX);
        p_.line(ColX, RowTop + LineThick, ColX, b_);
    }

    // The rule after the number column beside the line that ends at `bottom`,
    // kept inside the table part of the page.
    void numberRule(int32_t bottom, int32_t height) {
        const int32_t x = L_ + S(kNumberRuleX);
        p_.line(x, std::max(bottom - height, RowTop), x, bottom);
    }

    void body() {
        CurY = b_;
        int32_t d = 0;
        for (const TVorb& division : RabDivisi) {
            ++d;
            ++printedRows_;
            p_.setFontSize(kDivisionFont);
            // The numeral keeps to the number column and the title to the
            // description column, wrapping before the weight column; the row grows.
            const int32_t top = CurY;
            const int32_t numeral =
                PrintChartFigure(p_, RomanNumeral(d), L_ + S(kNumeralX), L_ + S(kNumberRuleX) - LineThick, CurY, Align::Left);
            const int32_t nameX = L_ + S(kItemUraianX);
            // Shown whole, then wrapped: a kept byte ending a line is no cut character.
            PrintWrappedLines(DisplayText(division.Uraian), nameX, bx_ - LineThick - nameX, RowHeight1);
            while (CurY + RowHeight1 < top + numeral) CurY += RowHeight1;
            if (CurY > top) numberRule(CurY, CurY - top);
            int32_t counter = 0;
            p_.setFontSize(kItemFont);
            for (const TVorb& item : RabItems) {
                if (item.KodeDivisi != division.KodeDivisi) continue;
                ++printedRows_;
                CurY += RowHeight1;
                PrintJadwalPageBreak();
                if (item.SubDivisi == 0 || item.SubDivisi == 1)
                    p_.textOut(L_ + S(kItemNoX), CurY, QString::number(++counter));
                itemDescription(item.Uraian);
                if (const int32_t below = IsCountedItem(item) ? itemBar(item) : 0; below > 0) {
                    CurY += below;
                    numberRule(CurY, below);
                }
            }
            CurY += RowHeight2;
            numberRule(CurY, RowHeight2);
            PrintJadwalPageBreak();
        }
    }

    // The description, wrapped at its column's width; every printed line gets
    // the number-column rule beside it. A description is never split by a
    // page break.
    void itemDescription(const QString& uraian) {
        WrapText = DisplayText(uraian);  // shown whole, then wrapped
        // A break has already moved CurY one line down: the rule belongs to
        // the line above it.
        PrintWrappedText(L_ + S(kItemUraianX), S(kItemUraianWidth), RowHeight1,
                         [this] { numberRule(CurY - RowHeight1, RowHeight1); });
        numberRule(CurY, RowHeight1);
    }

    // The weight, the bar and the week shares on the item's last line;
    // returns how far the shares reach below one item line.
    int32_t itemBar(const TVorb& item) {
        PrintChartFigure(p_, FormatFloat(kPercentFormat, item.Hari / 100.0), bx_ + LineThick, L_ + S(kWeightRightX), CurY,
                         Align::Right);
        const int32_t y = CurY + S(kBarY);
        p_.setPenWidth(S(PrintLineWidth) + S(kBarWidth));
        p_.setPenColor(kBarColour);
        p_.line(weeks_.after(item.Mulai), y, weeks_.after(int64_t(item.Mulai) + item.Durasi), y);
        p_.setPenWidth(S(PrintLineWidth));
        p_.setPenColor(Qt::black);
        p_.setFontSize(kShareFont);
        const std::vector<double> shares = SpreadWeight(item.Hari, item.Durasi);
        // Each share stays inside its own week, however narrow the weeks; a
        // share that needs a second line makes the row taller.
        int32_t reach = 0;
        for (size_t k = 1; k <= shares.size(); ++k) {
            const int64_t w = int64_t(item.Mulai) + int64_t(k);
            if (w < 1 || w > weeks_.weeks) continue;  // a start the check did not pass
            reach = std::max(reach, S(kShareY) + PrintChartFigure(p_, FloatToText(shares[k - 1]),
                                                                   weeks_.after(w - 1) + S(kValueInset), weeks_.after(w),
                                                                   CurY + S(kShareY), Align::Right));
        }
        p_.setFontSize(kItemFont);
        return std::max(0, reach - RowHeight1);
    }

    void curveAndScale() {
        p_.setFontSize(kTextFont);
        const int32_t W = weeks_.weeks;
        const int32_t y0 = CurY;
        const int32_t D = y0 - b_;
        if (PageState != 0) return;  // the body went over more than one page

        auto y = [&](double percent) { return y0 - Trunc32(double(D) * percent / 100.0); };
        int32_t prevX = 0, prevY = 0;
        for (int32_t k = 0; k <= W; ++k) {
            const int32_t x = weeks_.after(k), py = y(At(RencanaKumulatif, k));
            p_.textOut(x - S(kStarLeft), py - S(kStarUp), QStringLiteral("*"));
            if (k > 0) p_.line(prevX, prevY, x, py);
            prevX = x;
            prevY = py;
        }

        p_.setFontSize(kScaleFont);
        const int32_t labelX = P_ - S(kScaleTextInset);
        p_.textOut(labelX, y0 - S(kScaleLabelUp), QStringLiteral("0%"));
        if (b_ < y0) {
            int32_t below = y0;
            for (int i = 1; i <= 5; ++i) {
                const int32_t yi = y0 - Trunc32(double(i) * double(D) / 5.0);
                p_.textOut(labelX, yi - S(kScaleLabelUp), QString::number(20 * i) + QLatin1Char('%'));
                p_.line(weeks_.x0, yi, labelX, yi);
                if (i % 2 == 1) {
                    p_.setPenWidth(S(PrintLineWidth + kThickExtra));
                    p_.line(weeks_.left(W + 1), yi, weeks_.left(W + 1), below);
                    p_.setPenWidth(S(PrintLineWidth));
                }
                below = yi;
            }
        }

        if (progress_ && MingguRealisasi != -5) realisedCurve(y0, D);
    }

    // The realised cumulative curve up to MingguRealisasi (index i is the end
    // of week i + 1). It starts where the printed rows begin within the
    // bill: at 0 when every item was printed once under its division.
    void realisedCurve(int32_t y0, int32_t D) {
        const size_t rows = RabDivisi.size() + RabItems.size();
        const double from = rows == 0 ? 0.0 : 100.0 * (1.0 - double(printedRows_) / double(rows));
        const int64_t last = int64_t(RealisasiKumulatif.size()) - 1;
        int64_t s = std::max<int64_t>(last, 0);
        for (int64_t i = 0; i <= last; ++i)
            if (RealisasiKumulatif[size_t(i)] >= from) {
                s = i;
                break;
            }
        auto v = [&](int64_t i) { return i < 0 ? y0 : y0 - Trunc32(double(D) * At(RealisasiKumulatif, i) / 100.0); };

        p_.setPenWidth(S(PrintLineWidth + kThickExtra));
        p_.setPenStyle(PenStyle::Dash);
        p_.setPenColor(kRealisedColour);
        p_.setFontSize(kTextFont);
        const int64_t end = std::min<int64_t>(MingguRealisasi, last);
        for (int64_t i = s; i <= end; ++i) {
            const int32_t from_y = v(i - 1), to_y = v(i);
            // A step that would take the curve down on the paper is left out.
            if (from_y < to_y) continue;
            const int32_t x2 = weeks_.after(i + 1);
            p_.line(weeks_.after(i), from_y, x2, to_y);
            p_.textOut(x2 - S(kPlusLeft), to_y - S(kPlusUp), QStringLiteral("+"));
        }
        normalPen();
    }

    void summaryRows() {
        const int32_t W = weeks_.weeks;
        const bool realised = progress_ && MingguRealisasi != -5;
        PrintJadwalPageBreak();
        p_.line(L_ + S(kInnerInset), CurY, P_ - S(kInnerInset), CurY);

        // A value ends 5 left of the right edge of its week and keeps inside
        // it (a smaller font, then two lines, the row growing to hold them),
        // so that the values of narrow weeks do not run together.
        auto cell = [&](int64_t rightWeek) {
            return std::pair(weeks_.after(rightWeek - 1) + S(kValueInset), weeks_.after(rightWeek) - S(kValueInset));
        };
        const QString labels[4] = {JadwalWeeklyPlanLabel(), JadwalCumulativePlanLabel(), JadwalWeeklyRealLabel(),
                                   JadwalCumulativeRealLabel()};
        for (int row = 1; row <= 4; ++row) {
            std::vector<std::pair<int64_t, QString>> values;  // the week a value ends in, and the value
            switch (row) {
            case 1:
                for (int32_t w = 1; w <= W; ++w) values.emplace_back(w, FormatFloat(kPercentFormat, At(RencanaMingguan, w)));
                break;
            case 2:
                for (int32_t w = 1; w <= W; ++w)
                    values.emplace_back(w, FormatFloat(w < W ? kPercentFormat : kShortFormat, At(RencanaKumulatif, w)));
                break;
            case 3:
                if (realised)
                    for (int32_t w = 0; w <= MingguRealisasi; ++w)
                        values.emplace_back(w + 1, FormatFloat(kPercentFormat, At(RealisasiMingguan, w)));
                break;
            case 4:
                if (realised)
                    for (int32_t w = 0; w <= MingguRealisasi; ++w) {
                        const double c = At(RealisasiKumulatif, w);
                        values.emplace_back(w + 1, FormatFloat(c < 99.991 ? kPercentFormat : kShortFormat, c));
                    }
                break;
            }
            std::erase_if(values, [W](const auto& v) { return v.first < 1 || v.first > W; });

            p_.setFontSize(kValueFont);
            int32_t height = RowHeight2;
            for (const auto& [w, text] : values) {
                const auto [left, right] = cell(w);
                const TCellText t = FitOnPrinter(p_, text, right - left);
                if (t.lines.size() < 2) continue;
                p_.setFontSize(t.size);
                height = std::max(height, int32_t(t.lines.size()) * p_.textHeight(text) + LineThick);
                p_.setFontSize(kValueFont);
            }
            p_.setFontSize(kTextFont);
            p_.textOut(L_ + S(kInnerInset), CurY, labels[row - 1]);
            p_.setFontSize(kValueFont);
            if (row == 1)
                PrintChartFigure(p_, QStringLiteral("100"), bx_ + LineThick, weeks_.x0 - LineThick, CurY + S(kTotalY),
                                 Align::Right);
            for (const auto& [w, text] : values) {
                const auto [left, right] = cell(w);
                PrintChartFigure(p_, text, left, right, CurY, Align::Right);
            }
            for (int32_t w = 1; w <= W - 1; ++w) p_.line(weeks_.left(w + 1), CurY, weeks_.left(w + 1), CurY + height);
            CurY += height;
            if (row < 4) {
                PrintJadwalPageBreak();
                p_.line(L_ + S(kInnerInset), CurY, P_ - S(kInnerInset), CurY);
            }
        }
    }

    PrintCanvas& p_;
    bool progress_ = false;
    int32_t L_ = 0, P_ = 0, bx_ = 0, b_ = 0;
    int32_t extra_ = 0;  // what the week dates add to the header's last row
    WeekColumns weeks_;
    size_t printedRows_ = 0;
};

}  // namespace

QString JadwalPrintTitle() { return QStringLiteral("PENJADWALAN PROYEK"); }
QString JadwalWeeklyPlanLabel() { return QStringLiteral("Rencana Prestasi Mingguan (%)"); }
QString JadwalCumulativePlanLabel() { return QStringLiteral("Rencana Prestasi Kumulatif (%)"); }
QString JadwalWeeklyRealLabel() { return QStringLiteral("Realisasi Prestasi Mingguan (%)"); }
QString JadwalCumulativeRealLabel() { return QStringLiteral("Realisasi Prestasi Kumulatif (%)"); }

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
