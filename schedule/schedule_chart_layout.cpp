/*
 * Builds the time-schedule chart once from the bill and schedule globals. LayOutScheduleChart
 * sorts the divisions and items by Nomor, then fills the week headers, the rows, the summary rows
 * and the realised-curve range, in that order, because the last step reads the row count AddRows
 * leaves. The remaining functions are helpers the outputs call on the finished chart: they pick a
 * font size that holds a figure whole, find the widest week figure, split the weeks into page
 * bands and keep curve segments inside the curve area.
 */
#include "schedule/schedule_chart_layout.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "platform/work_progress.h"
#include "schedule/schedule_export.h"
#include "schedule/weights.h"

namespace {

// An index that is negative or past the end reads as 0, so a week beyond the stored plan or
// realised arrays shows 0.
double At(const std::vector<double>& a, int64_t i) {
    return i >= 0 && i < int64_t(a.size()) ? a[size_t(i)] : 0.0;
}

// The printed schedule words a last partial week "3h"; the files "3 hr".
QString WeekLabel(TChartOutput output, int32_t w) {
    // This applies only to the printed output, on the last week, when MingguPenuh is 0. For
    // example, JadwalHari 45 gives 45 % 7 = 3, which is worded "3h".
    if (output == TChartOutput::Print && w == JadwalMinggu && MingguPenuh == 0)
        return QString::number(JadwalHari % 7) + QStringLiteral("h");
    return JadwalWeekLabel(w);
}

void AddRows(TScheduleChart& c) {
    // Items are grouped by division code once, keeping their sorted order, so each division finds
    // its items without scanning the bill. An item whose code matches no division never gets a
    // row.
    QHash<QString, std::vector<const TVorb*>> itemsOf;
    for (const TVorb& item : RabItems) itemsOf[item.KodeDivisi].push_back(&item);
    for (size_t d = 0; d < RabDivisi.size(); ++d) {
        TChartRow division;
        division.division = true;
        division.record = &RabDivisi[d];
        // Divisions are numbered by their position after sorting, starting at 1.
        division.number = RomanNumeral(int32_t(d) + 1);
        division.text = RabDivisi[d].Uraian;
        c.rows.push_back(division);
        ++c.printedRows;
        // The counter restarts under each division and advances only for sub-division 0 and 1
        // items; any other item gets an empty number.
        int counter = 0;
        const auto found = itemsOf.constFind(RabDivisi[d].KodeDivisi);
        if (found == itemsOf.constEnd()) continue;
        for (const TVorb* item : found.value()) {
            WorkStep();  // (a bill of thousands of items answers "Batal" between its rows)
            TChartRow row;
            row.record = item;
            row.text = item->Uraian;
            if (item->SubDivisi == 0 || item->SubDivisi == 1) row.number = QString::number(++counter);
            row.scheduled = IsCountedItem(*item);
            if (row.scheduled) {
                row.weight = JadwalPercent(item->Hari / 100.0);
                row.barFrom = item->Mulai;
                // The end is summed in 64 bits and clamped, so a huge Durasi cannot overflow
                // int32. For example, Mulai 3 and Durasi 4 give a bar ending after week 7.
                row.barTo = int32_t(std::clamp<int64_t>(int64_t(item->Mulai) + item->Durasi, INT32_MIN, INT32_MAX));
                const std::vector<double> shares = SpreadWeight(item->Hari, item->Durasi);
                // shares[k - 1] belongs to week Mulai + k: with Mulai 3, the first share stands in
                // week 4.
                for (size_t k = 1; k <= shares.size(); ++k) {
                    const int64_t w = int64_t(item->Mulai) + int64_t(k);
                    if (w < 1 || w > c.weeks) continue;  // a start the check did not pass
                    row.shares.push_back({int32_t(w), ShownFigure(QString(), shares[k - 1])});
                }
            }
            c.rows.push_back(std::move(row));
            ++c.printedRows;
        }
    }
}

void AddWeeks(TScheduleChart& c) {
    // Progress mode writes the global one week before TanggalMulai, so that week 1 (w = 1 adds 7
    // days) starts on TanggalMulai itself.
    if (c.progress) JadwalTanggalAwal = TanggalMulai.addDays(-7);
    for (int32_t w = 1; w <= c.weeks; ++w) {
        TChartWeek week;
        week.label = WeekLabel(c.output, w);
        if (c.progress) {
            const QDate first = JadwalTanggalAwal.addDays(7 * int64_t(w));
            QDate last = first.addDays(6);
            // A partial last week ends early. With JadwalHari % 7 = 3, last = first + 6 - 4 =
            // first + 2, so the week spans three days.
            if (w == c.weeks && MingguPenuh == 0) last = last.addDays(-(7 - JadwalHari % 7));
            week.from = JadwalDayMonth(first) + QLatin1Char('-');
            week.to = JadwalDayMonth(last);
        }
        c.week.push_back(week);
    }
}

void AddSummary(TScheduleChart& c) {
    const bool pdf = c.output == TChartOutput::Pdf;
    // The printed schedule writes a cumulative value that has reached 100 without decimals.
    auto shortForm = [&c](double v) {
        return c.output == TChartOutput::Print ? ShownFigure(QStringLiteral("##0"), v) : JadwalPercentShort(v);
    };
    const int32_t W = c.weeks;
    // Week w reads index w of the planned arrays; their index 0 is never shown.
    for (int32_t w = 1; w <= W; ++w) c.summary[0].push_back({w, JadwalPercent(At(RencanaMingguan, w))});
    for (int32_t w = 1; w <= W; ++w) {
        const double v = At(RencanaKumulatif, w);
        // Only the last week's cumulative value takes the short form. The PDF then writes a value
        // of exactly 100 as "100".
        QString text = w < W ? JadwalPercent(v) : shortForm(v);
        if (pdf && v == 100) text = QStringLiteral("100");
        c.summary[1].push_back({w, text});
    }
    if (!c.realised) return;
    // Realised entry i is shown in week i + 1, from index 0 up to MingguRealisasi, and never past
    // the chart's last week.
    for (int32_t i = 0; i <= MingguRealisasi && i + 1 <= W; ++i) {
        const double v = At(RealisasiMingguan, i);
        c.summary[2].push_back({i + 1, pdf && v == 100 ? QStringLiteral("100") : JadwalPercent(v)});
        const double k = At(RealisasiKumulatif, i);
        // A cumulative value below 99.991 keeps its decimals; from there on it counts as having
        // reached 100.
        c.summary[3].push_back({i + 1, k < 99.991 ? JadwalPercent(k) : pdf ? QStringLiteral("100") : shortForm(k)});
    }
}

// The realised curve starts where the printed rows begin within the bill:
// at 0 when every item was printed once under its division.
void AddRealisedRange(TScheduleChart& c) {
    if (!c.realised) return;
    // This is the percentage of bill rows that are not printed, and allRows 0 avoids a division by
    // zero. For example, allRows 50 and printedRows 40 give 20, so the curve starts at the first
    // index whose cumulative value reaches 20.
    const double from = c.allRows == 0 ? 0.0 : 100.0 * (1.0 - double(c.printedRows) / double(c.allRows));
    const int64_t last = int64_t(RealisasiKumulatif.size()) - 1;
    // When no value reaches `from`, the curve starts at the last entry. An empty array gives
    // realisedFrom 0 and realisedTo -1, an empty range.
    int64_t s = std::max<int64_t>(last, 0);
    for (int64_t i = 0; i <= last; ++i)
        if (RealisasiKumulatif[size_t(i)] >= from) {
            s = i;
            break;
        }
    c.realisedFrom = s;
    // The curve ends at the report week or at the last stored entry, whichever comes first.
    c.realisedTo = std::min<int64_t>(MingguRealisasi, last);
}

}  // namespace

TScheduleChart LayOutScheduleChart(TChartOutput output) {
    TScheduleChart c;
    c.output = output;
    c.progress = ViewMode == 100;
    c.realised = c.progress && MingguRealisasi != -5;
    // A negative JadwalMinggu gives a chart without weeks.
    c.weeks = std::max(JadwalMinggu, 0);
    // The globals are sorted in place before allRows is counted and before AddRows reads them.
    SortItemsByNomorAsc(RabDivisi);
    SortItemsByNomorAsc(RabItems);
    c.allRows = RabDivisi.size() + RabItems.size();
    AddWeeks(c);
    AddRows(c);
    AddSummary(c);
    AddRealisedRange(c);
    return c;
}

TFigureFit FitWholeFigure(const QString& text, double width, int size, const TTextMeasure& measure) {
    // A size already below kFigureMinFont is the only size tried.
    const int smallest = std::min(size, kFigureMinFont);
    // The negated test also turns a NaN width away without measuring.
    if (!(width > 0)) return {smallest, false};
    // Sizes are tried downward, so the first that fits is the largest. For example, size 7 tries
    // 7, then kFigureMinFont.
    for (int s = size; s >= smallest; --s)
        if (measure(text, s) <= width) return {s, true};
    return {smallest, false};
}

double WeekColumnNeed(const TScheduleChart& chart, const std::function<double(const QString&)>& widthAt6) {
    // Figures repeat a great deal (shares, two-decimal values): each text is measured once.
    QHash<QString, double> seen;
    double widest = 0;
    auto take = [&](const QString& text) {
        // Empty texts, such as week dates outside progress mode or items without shares, are
        // neither measured nor counted.
        if (text.isEmpty()) return;
        auto it = seen.constFind(text);
        if (it == seen.constEnd()) it = seen.insert(text, widthAt6(text));
        widest = std::max(widest, it.value());
    };
    for (const TChartWeek& w : chart.week) {
        take(w.label);
        take(w.from);
        take(w.to);
    }
    for (const TChartRow& row : chart.rows)
        for (const TChartWeekFigure& f : row.shares) take(f.text);
    for (const auto& values : chart.summary)
        for (const TChartWeekFigure& f : values) take(f.text);
    return widest;
}

QStringList StackedCaption(const QString& caption) {
    QStringList out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A digit joins the line before it only when that line ends in a digit taken from the
        // caption's previous character. For example, "a91b" stacks as "a", "91", "b", and a blank
        // gets its own line.
        if (caption.at(i).isDigit() && !out.isEmpty() && !out.back().isEmpty() && out.back().back().isDigit() &&
            caption.at(i - 1).isDigit())
            out.back() += caption.at(i);
        else
            out << QString(caption.at(i));
    }
    return out;
}

QStringList CutOverlongLines(const QStringList& lines, double width, const std::function<double(const QString&)>& measure) {
    QStringList out;
    for (const QString& line : lines) {
        // Empty lines and lines that fit are kept as they are; only an overlong line goes to
        // WrapInCell.
        if (line.isEmpty() || measure(line) <= width) out << line;
        else out << WrapInCell(line, width, measure);
    }
    return out;
}

TWeekBands SpreadWeeks(int32_t weeks, double area, double need) {
    TWeekBands out;
    if (weeks <= 0) return out;
    area = std::max(area, 0.0);
    // A need of 0 or NaN, or enough room, puts every week on one page set. For example, area 600
    // and 20 weeks give 30 each, which holds a need of 25 in one band, 1..20.
    if (!(need > 0) || std::trunc(area / weeks) >= need) {
        out.columnWidth = std::trunc(area / weeks);
        out.bands.push_back({1, weeks});
        return out;
    }
    // With area 600, 20 weeks and need 40, trunc(600 / 40) = 15 weeks fit per band, each 40 wide,
    // giving bands 1..15 and 16..20. A need wider than the area still gets one week per band, at
    // the full area width.
    const int32_t perBand = std::max<int32_t>(1, int32_t(std::min<double>(weeks, std::trunc(area / need))));
    out.columnWidth = std::trunc(area / perBand);
    for (int32_t first = 1; first <= weeks; first += perBand)
        out.bands.push_back({first, std::min(weeks, first + perBand - 1)});
    return out;
}

double CurveAreaHeight(double rowsHeight, double labelHeight, double captionHeight) {
    // The scale must hold five label heights, one per fifth.
    return std::max({rowsHeight, kScaleFifths * labelHeight, captionHeight});
}

bool InCurveArea(double y, double top, double bottom) {
    return y >= std::min(top, bottom) && y <= std::max(top, bottom);
}

bool ClipToCurveArea(TCurveSegment& s, double top, double bottom) {
    const double lo = std::min(top, bottom), hi = std::max(top, bottom);
    // A NaN compares unequal to itself, so a segment with a NaN end is dropped.
    if (!(s.y1 == s.y1) || !(s.y2 == s.y2)) return false;  // not a number
    // A segment with both ends beyond the same edge has nothing inside.
    if ((s.y1 < lo && s.y2 < lo) || (s.y1 > hi && s.y2 > hi)) return false;
    // Each end outside moved along the segment to the edge it crosses.
    auto cut = [&](double& x, double& y, double ox, double oy) {
        const double edge = y < lo ? lo : y > hi ? hi : y;
        if (edge == y) return;
        // The end slides along the line to the edge. For example, (0, -10) to (10, 10) with lo 0
        // moves the first end to x = 0 + 10 * 10 / 20 = 5.
        x = x + (ox - x) * (edge - y) / (oy - y);
        y = edge;
    };
    // The first end's original values are kept so that the second end is moved along the uncut
    // segment.
    const double x1 = s.x1, y1 = s.y1;
    cut(s.x1, s.y1, s.x2, s.y2);
    cut(s.x2, s.y2, x1, y1);
    return true;
}
