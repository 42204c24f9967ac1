/*
 * Builds the weekly table of the progress report and computes its per-week sums. BuildWeeklyRows
 * lays out division heads and their items once, copies that table into every week and indexes each
 * item row's realised entries. The per-week functions then work through CurWeek, CurRow and
 * MaterialIndex and write into shared arrays: VolumeKumulatif, RealisasiMingguan,
 * RealisasiKumulatif and the weekly stocks. A week's stock and delivered totals build on the
 * previous week's, so weeks run from 0 upwards after BuildWeeklyRows and SizeWeeklyStock.
 */
#include "progress/weekly.h"

#include <QHash>
#include <QSet>
#include <cmath>

#include "core/globals.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "progress/daily.h"
#include "progress/records.h"
#include "schedule/weights.h"

// One copy of the row table per report week, differing in TanggalMinggu and in the values written
// for that week.
std::vector<std::vector<TRAB>> WeeklyRows;
std::vector<std::vector<double>> WeeklyStockBefore;
std::vector<std::vector<double>> WeeklyStockAfter;
// Running total delivered up to each week's end, per material kind.
std::vector<std::vector<double>> MaterialDeliveredToDate;
int32_t CurRow = 0;
// Set by FormatWeekPeriod: the week's first day and its last day clipped to the realised period.
QDate WeekPeriodFirst, WeekPeriodLast;

namespace {

constexpr double kTolerance = 0.0001;

double Settled(double v) { return std::fabs(v) <= kTolerance ? 0.0 : v; }

// What the rows need of the items beyond TRAB: whether a row is an item and
// its full analysis code (the row keeps at most 15 characters of it).
struct TRowKey {
    bool item = false;
    QString kodeAnalisis;
    int32_t recNo = 0;
};
// Parallel to the row table: division heads keep item false and collect no entries.
std::vector<TRowKey> rowKeys;

// The realised entries of each row (date and volume, in RealisasiList
// order), so that a week looks at each entry once instead of every entry
// for every row. Rebuilt by BuildWeeklyRows, and when RealisasiList has
// changed since.
struct TRowEntry {
    double date;
    double volume;
};
std::vector<std::vector<TRowEntry>> rowEntries;
// The list's buffer address and size when last indexed; size_t(-1) makes the first check rebuild.
const TVorb* indexedData = nullptr;
size_t indexedSize = size_t(-1);

void IndexEntries() {
    rowEntries.assign(rowKeys.size(), {});
    QHash<int32_t, size_t> rowOf;
    for (size_t r = 0; r < rowKeys.size(); ++r)
        if (rowKeys[r].item && !rowOf.contains(rowKeys[r].recNo)) rowOf.insert(rowKeys[r].recNo, r);
    for (size_t i = 0; i < RealisasiList.size(); ++i) {
        const TVorb& e = RealisasiList[i];
        const auto it = rowOf.constFind(e.Nomor);
        // The full analysis code must match as well as the record number.
        if (it == rowOf.constEnd() || rowKeys[it.value()].kodeAnalisis != e.KodeAnalisis) continue;
        rowEntries[it.value()].push_back({e.HargaSatuan, e.Volume});
    }
    indexedData = RealisasiList.data();
    indexedSize = RealisasiList.size();
}

void RequireIndex() {
    // A moved buffer, a changed size or a resized row table triggers a rebuild.
    if (indexedData != RealisasiList.data() || indexedSize != RealisasiList.size() ||
        rowEntries.size() != rowKeys.size())
        IndexEntries();
}

bool WeekInRange(int32_t w) { return w >= 0 && size_t(w) < WeeklyRows.size(); }

}  // namespace

void SizeWeeklyStock() {
    const size_t weeks = size_t(std::max(ProgressWeeks, 0));
    const size_t kinds = size_t(std::max(MaterialKindCount, 0));
    WeeklyStockBefore.assign(weeks, std::vector<double>(kinds, 0.0));
    WeeklyStockAfter.assign(weeks, std::vector<double>(kinds, 0.0));
}

void BuildWeeklyRows() {
    ComputeBobotItems();
    const size_t weeks = size_t(std::max(ProgressWeeks, 0));
    const size_t rows = size_t(std::max(ProgressRows, 0));
    MaterialDeliveredToDate.assign(weeks, std::vector<double>(size_t(std::max(MaterialKindCount, 0)), 0.0));
    SortItemsByNomorAsc(RabDivisi);
    SortItemsByNomorAsc(RabItems);

    // The rows of one week; every week holds the same rows.
    std::vector<TRAB> table(rows);
    rowKeys.assign(rows, TRowKey{});
    size_t r = 0;
    QSet<QString> listed;  // division codes whose items are listed already
    for (size_t d = 0; d < RabDivisi.size() && r < rows; ++d) {
        const TVorb& div = RabDivisi[d];
        // Every division gets a Roman-numbered head row by position, even a duplicate.
        TRAB& head = table[r++];
        head.Nomor = RomanNumeral(int32_t(d + 1));
        head.Uraian = div.Uraian;
        // A second division with the same code shows no items: they stand
        // under the first, so that no item counts twice.
        if (listed.contains(div.KodeDivisi)) continue;
        listed.insert(div.KodeDivisi);
        int counter = 0;
        for (const TVorb& item : RabItems) {
            if (item.KodeDivisi != div.KodeDivisi) continue;
            // The table holds at most ProgressRows rows; unused slots stay default.
            if (r >= rows) break;
            // Only sub-divisions 0 and 1 advance the number, so items with codes 0, 2, 0 are
            // numbered 1, 1, 2.
            if (item.SubDivisi == 0 || item.SubDivisi == 1) ++counter;
            TRAB& row = table[r];
            row.Nomor = QString::number(counter);
            row.Uraian = item.Uraian;
            row.Satuan = item.Satuan.left(6);
            row.Volume = item.Volume;
            row.HargaSatuan = item.HargaSatuan;
            row.KodeAnalisis = item.KodeAnalisis.left(15);
            // Hari divided by 100: 250 gives a Bobot of 2.5.
            row.Bobot = item.Hari / 100.0;
            row.SubDivisi = item.SubDivisi;
            row.RecNo = item.RecNo;
            rowKeys[r] = TRowKey{true, item.KodeAnalisis, item.RecNo};
            ++r;
        }
    }
    const double start = DateToDays(TanggalMulai);
    WeeklyRows.assign(weeks, table);
    for (size_t w = 0; w < weeks; ++w)
        for (TRAB& row : WeeklyRows[w]) row.TanggalMinggu = start + 7.0 * double(w);

    UpdateKurvaSRencana();
    // Rebuilt here because rowKeys has just changed.
    IndexEntries();
}

TWeekSums SumRealisasiInWeek() {
    TWeekSums s;
    if (!WeekInRange(CurWeek) || CurRow < 0 || size_t(CurRow) >= WeeklyRows[size_t(CurWeek)].size()) return s;
    RequireIndex();
    TRAB& row = WeeklyRows[size_t(CurWeek)][size_t(CurRow)];
    const double first = row.TanggalMinggu;
    const double cutOff = SpmkDate + RealisasiHari;
    const double start = DateToDays(TanggalMulai);
    for (const TRowEntry& e : rowEntries[size_t(CurRow)]) {
        if (e.date >= cutOff) continue;
        // Week days run first..first + 6, and earlier entries from the start count as before: for
        // week 1 with first = S + 7, entries on S..S + 6 are before.
        if (e.date >= first && e.date <= first + 6.0)
            s.inside += e.volume;
        else if (e.date >= start && e.date <= first - 1.0)
            s.before += e.volume;
    }
    row.VolumeKumulatif = s.inside + s.before;
    return s;
}

double RowPercent(const TRAB& row, double volume) {
    // A row without volume, such as a division head, adds nothing; a non-finite quotient also
    // gives 0.
    if (row.Volume == 0.0) return 0.0;
    const double p = volume / row.Volume * row.Bobot;
    return std::isfinite(p) ? p : 0.0;
}

void ComputeWeeklyRealisasiPercent() {
    const int32_t w = CurWeek;
    if (!WeekInRange(w)) return;
    double sum = 0.0;
    const int32_t rows = int32_t(WeeklyRows[size_t(w)].size());
    // Running every row also leaves each row's VolumeKumulatif set for this week; CurRow then
    // stays on the last row.
    for (CurRow = 0; CurRow < rows; ++CurRow) {
        const TWeekSums s = SumRealisasiInWeek();
        if (s.inside != 0.0) sum += RowPercent(WeeklyRows[size_t(w)][size_t(CurRow)], s.inside);
    }
    CurRow = rows - 1;
    if (size_t(w) < RealisasiMingguan.size()) {
        // Rounded to four decimals: 1.23456 becomes 1.2346.
        RealisasiMingguan[size_t(w)] = std::nearbyint(10000.0 * sum) / 10000.0;
        if (!RealisasiKumulatif.empty() && !RealisasiMingguan.empty()) {
            // The whole cumulative series is rebuilt from the weekly values, so a changed week
            // updates every later cumulative value.
            RealisasiKumulatif[0] = RealisasiMingguan[0];
            for (size_t i = 1; i < RealisasiMingguan.size() && i < RealisasiKumulatif.size(); ++i)
                RealisasiKumulatif[i] = RealisasiMingguan[i] + RealisasiKumulatif[i - 1];
        }
    }
    MingguRealisasi = w;
    TanggalLine = FormatWeekPlaceDate();
}

void ComputeWeeklyProgress() {
    for (int32_t w = 0; w < ProgressWeeks; ++w) {
        // Weeks in order; CurWeek is left at the last week.
        CurWeek = w;
        ComputeWeeklyRealisasiPercent();
    }
}

TWeekMaterial SumWeeklyMaterial() {
    TWeekMaterial m;
    const int32_t w = CurWeek, k = MaterialIndex;
    if (w < 0 || k < 0 || size_t(w) >= WeeklyStockBefore.size() || size_t(w) >= WeeklyStockAfter.size() ||
        size_t(w) >= MaterialDeliveredToDate.size() || size_t(k) >= WeeklyStockAfter[size_t(w)].size())
        return m;
    const double start = DateToDays(TanggalMulai);
    const int32_t last = LastDayOfWeek();
    for (int32_t d = 0; d <= last; ++d) {
        const size_t i = size_t(7 * w + d);
        if (i >= DailyMaterialUsed.size() || size_t(k) >= DailyMaterialUsed[i].size()) break;
        // A day whose entry date is not TanggalMulai + i is skipped.
        if (DailyMaterialUsed[i][size_t(k)].Tanggal != start + double(i)) continue;
        m.used += DailyMaterialUsed[i][size_t(k)].Jumlah;
        m.delivered += DailyMaterialDelivered[i][size_t(k)].Jumlah;
    }
    m.delivered = Settled(m.delivered);
    double before = 0.0, after = 0.0, toDate = 0.0;
    if (w == 0) {
        after = m.delivered - m.used;
        toDate = m.delivered;
    } else {
        // Week w opens with week w - 1's closing stock, so that week must be summed first: 8 left,
        // 5 delivered and 3 used close at 10.
        const double previous = WeeklyStockAfter[size_t(w - 1)][size_t(k)];
        before = previous;
        after = m.delivered + previous - m.used;
        toDate = m.delivered + MaterialDeliveredToDate[size_t(w - 1)][size_t(k)];
    }
    MaterialDeliveredToDate[size_t(w)][size_t(k)] = toDate;
    WeeklyStockBefore[size_t(w)][size_t(k)] = Settled(before);
    WeeklyStockAfter[size_t(w)][size_t(k)] = Settled(after);
    m.used = Settled(m.used);
    m.deliveredToDate = Settled(toDate);
    return m;
}

int32_t LastDayOfWeek(int32_t week, int32_t days) {
    if (week == 0) return days < 7 ? days - 1 : 6;
    // When the realised period ends before this week does, the last day is days % 7 - 1: week 1
    // with 10 days ends at offset 2, and with 14 days it gives 6.
    if (double(days) / double(week + 1) < 7.0) return days % 7 - 1;
    return 6;
}

int32_t LastDayOfWeek() { return LastDayOfWeek(CurWeek, RealisasiHari); }

QString FormatWeekPeriod() {
    const int32_t w = CurWeek;
    const QDate first = TanggalMulai.addDays(7 * qint64(w));
    QDate last = first.addDays(6);
    // The last realised day; a week running past it is clipped to it.
    const double end = SpmkDate + RealisasiHari - 1;
    if (end <= DateToDays(last)) last = DaysToDate(end);
    WeekPeriodFirst = first;
    WeekPeriodLast = last;
    return QStringLiteral(": ") + RomanNumeral(w + 1) + QStringLiteral(" Tgl. ") + LongDateText(first) +
           QStringLiteral(" s/d ") + LongDateText(last);
}

QString FormatWeekPlaceDate() {
    // Called to set WeekPeriodLast; its returned text is not used.
    FormatWeekPeriod();
    const QString kota = KotaRec.empty() ? QString() : KotaRec.front().Uraian;
    return kota + QStringLiteral(", ") + LongDateText(WeekPeriodLast);
}
