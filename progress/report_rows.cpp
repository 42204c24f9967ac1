/*
 * Turns the shared progress state into the row values that the daily and weekly reports show. The
 * weekly functions read the cursors CurWeek, CurRow and MaterialIndex. They call the weekly sums
 * of progress/weekly.h and write some results back into WeeklyRows and the stock arrays, so weeks
 * must be run from 0 upwards. DailyReportOf gathers one day's materials, labour, equipment and
 * realised entries. It also carries that day's closing stocks into the next day's opening stocks,
 * so days are built in order.
 */
#include "progress/report_rows.h"

#include <cmath>

#include "core/globals.h"
#include "core/textutil.h"
#include "progress/daily.h"
#include "progress/records.h"
#include "progress/weekly.h"
#include "progress/report_run.h"

namespace {

constexpr double kTolerance = 0.0001;

// Magnitudes up to the tolerance become exactly 0, so noise such as 0.00003 or -0.00005 neither
// shows nor counts as a delivery.
double Settled(double v) { return std::fabs(v) <= kTolerance ? 0.0 : v; }

template <typename T>
const T* At(const std::vector<T>& v, int64_t i) {
    // Bounds-checked element pointer: a negative or too-large index gives nullptr instead of a
    // read outside the vector.
    return i >= 0 && i < int64_t(v.size()) ? &v[size_t(i)] : nullptr;
}

double ArrayAt(const std::vector<double>& v, int64_t i) {
    // An index outside the array reads as 0, so a week before the first or past the last has zero
    // totals.
    const double* p = At(v, i);
    return p ? *p : 0.0;
}

}  // namespace

// ---- Weekly report ---------------------------------------------------------------------------

TWeeklyRowValues WeeklyRowValues() {
    TWeeklyRowValues v;
    // Cursors out of range give an all-false value, which shows as an empty row.
    if (CurWeek < 0 || size_t(CurWeek) >= WeeklyRows.size()) return v;
    std::vector<TRAB>& week = WeeklyRows[size_t(CurWeek)];
    if (CurRow < 0 || size_t(CurRow) >= week.size()) return v;
    // Only sub-division codes 0 and 2 carry values; any other row returns with just valued false.
    v.valued = week[size_t(CurRow)].SubDivisi == 0 || week[size_t(CurRow)].SubDivisi == 2;
    if (!v.valued) return v;
    // The sum runs first because SumRealisasiInWeek also writes this row's VolumeKumulatif, which
    // the cumulative columns below read.
    const TWeekSums s = SumRealisasiInWeek();
    TRAB& row = week[size_t(CurRow)];
    v.contract = !row.Satuan.isEmpty();
    if (CurWeek > 0) {
        // The same row index in the previous week; its VolumeKumulatif was set when that week was
        // summed, which is why weeks go from 0 upwards.
        const TRAB* previous = At(WeeklyRows[size_t(CurWeek - 1)], CurRow);
        if (previous && previous->VolumeKumulatif != 0.0) {
            v.hasBefore = true;
            v.before = previous->VolumeKumulatif;
            // PersenLalu is stored on the row as well as returned: before 10 on a row of volume 50
            // and Bobot 2.5 gives 10 / 50 × 2.5 = 0.5.
            row.PersenLalu = RowPercent(row, v.before);
            v.persenLalu = row.PersenLalu;
        }
    }
    if (s.inside != 0.0) {
        v.hasInside = true;
        v.inside = s.inside;
        v.insidePercent = RowPercent(row, s.inside);
    }
    if (row.VolumeKumulatif != 0.0) {
        v.hasKumulatif = true;
        v.kumulatif = row.VolumeKumulatif;
        row.PersenKumulatif = RowPercent(row, row.VolumeKumulatif);
        v.persenKumulatif = row.PersenKumulatif;
    }
    return v;
}

TWeeklyTotals WeeklyTotals() {
    TWeeklyTotals t;
    // The first week has no previous total; week w reads the cumulative at w - 1, its own weekly
    // value and the cumulative at w.
    t.before = CurWeek > 0 ? ArrayAt(RealisasiKumulatif, CurWeek - 1) : 0.0;
    t.week = ArrayAt(RealisasiMingguan, CurWeek);
    t.kumulatif = ArrayAt(RealisasiKumulatif, CurWeek);
    return t;
}

TWeeklyMaterialRow WeeklyMaterialRow() {
    TWeeklyMaterialRow m;
    // A MaterialIndex outside RekapMaterial leaves name, unit and total empty, but the sums below
    // still run.
    if (const TATM* r = At(RekapMaterial, MaterialIndex)) {
        m.name = r->Uraian;
        m.unit = r->Satuan;
        m.total = r->Koefisien;
    }
    const TWeekMaterial s = SumWeeklyMaterial();
    m.delivered = s.delivered;
    m.used = s.used;
    m.deliveredToDate = s.deliveredToDate;
    // Read after SumWeeklyMaterial, which has just written this week's opening and closing stock
    // for MaterialIndex.
    if (CurWeek >= 0 && size_t(CurWeek) < WeeklyStockBefore.size()) {
        m.before = ArrayAt(WeeklyStockBefore[size_t(CurWeek)], MaterialIndex);
        m.after = ArrayAt(WeeklyStockAfter[size_t(CurWeek)], MaterialIndex);
    }
    return m;
}

TWeeklyLabourTable WeeklyLabourTable(int tenagaUnit, int pelaksanaCount) {
    TWeeklyLabourTable t;
    const int last = LastDayOfWeek();
    // A LastDayOfWeek of -1 clamps to no day columns.
    const int days = std::max(last + 1, 0);
    const QDate first = ReportWeekFirstDay(CurWeek);
    // Day serials above this cut-off lie beyond the realised period and get no count.
    const double cutOff = SpmkDate + RealisasiHari;
    for (int d = 0; d < days; ++d) t.dayNumbers.push_back(first.addDays(d).day());
    const int kinds = NoTenagaFlag ? 0 : std::max(TenagaKindCount, 0);
    // One slot per labour kind plus a final slot for the executors, sized even when NoTenagaFlag
    // hides the kinds; DayMarks has seven entries because a week never has more.
    t.WeeklyLaborTotals.assign(size_t(std::max(TenagaKindCount, 0)) + 1, 0);
    t.DayMarks.assign(7, false);
    for (int k = 0; k < kinds; ++k) {
        TWeeklyLabourRow row;
        // The name comes from the first day's labour list, else from the labour recap.
        if (!DailyTenaga.empty() && size_t(k) < DailyTenaga.front().size())
            row.name = DailyTenaga.front()[size_t(k)].Uraian;
        else if (const TATM* r = At(RekapTenaga, k))
            row.name = r->Uraian;
        row.counts.assign(size_t(days), 0);
        for (int d = 0; d < days; ++d) {
            // Flat day index into DailyTenaga: week 2, day 3 reads entry 17.
            const int64_t i = 7LL * CurWeek + d;
            if (DateToDays(first.addDays(d)) > cutOff) continue;
            const std::vector<TBHarian>* day = At(DailyTenaga, i);
            if (!day || size_t(k) >= day->size()) continue;
            const int64_t persons = HeadCount((*day)[size_t(k)].Jumlah, tenagaUnit);
            // A zero head count stays 0 and leaves the day unmarked.
            if (persons == 0) continue;
            row.counts[size_t(d)] = persons;
            // DayMarks is shared by all kinds: a day is marked when any kind has someone.
            t.DayMarks[size_t(d)] = true;
            row.total += persons;
        }
        t.WeeklyLaborTotals[size_t(k)] = row.total;
        t.rows.push_back(std::move(row));
    }
    if (!NoTenagaFlag && pelaksanaCount >= 1) {
        t.pelaksanaRow = true;
        t.pelaksana.name = QStringLiteral("Pelaksana");
        t.pelaksana.counts.assign(size_t(days), 0);
        for (int d = 0; d < days; ++d) {
            // Executors appear only on marked days: 2 executors on 3 marked days total 6, stored
            // in the last slot of WeeklyLaborTotals.
            if (!t.DayMarks[size_t(d)]) continue;
            t.pelaksana.counts[size_t(d)] = pelaksanaCount;
            t.pelaksana.total += pelaksanaCount;
        }
        t.WeeklyLaborTotals.back() = t.pelaksana.total;
    }
    return t;
}

std::vector<QDate> WeeklyRainDays() {
    std::vector<QDate> days;
    const QDate first = ReportWeekFirstDay(CurWeek);
    const double cutOff = SpmkDate + RealisasiHari;
    for (int d = 0; d <= LastDayOfWeek(); ++d)
        if (DateToDays(first.addDays(d)) <= cutOff) days.push_back(first.addDays(d));
    return days;
}

TWeeklyLetterValues WeeklyLetterValues() {
    TWeeklyLetterValues l;
    l.placeDate = FormatWeekPlaceDate();  // also the week's first and last day
    const QString fmt = QStringLiteral("dd-MM-yyyy");
    // Reads WeekPeriodFirst and WeekPeriodLast, which the call above has just set; week 1 gives
    // "II Tgl. …".
    l.period = RomanNumeral(CurWeek + 1) + QStringLiteral(" Tgl. ") + WeekPeriodFirst.toString(fmt) +
               QStringLiteral(" s/d ") + WeekPeriodLast.toString(fmt);
    // Later weeks are not computed yet, so the cumulative value at the end
    // of this week is also the one after it.
    l.realised = ArrayAt(RealisasiKumulatif, CurWeek);
    // Planned is read one slot further than realised (RencanaKumulatif[w + 1] for week w); past
    // the array it gives 0.
    l.planned = ArrayAt(RencanaKumulatif, int64_t(CurWeek) + 1);
    // Negative when behind plan: realised 12.5 against planned 15 gives -2.5.
    l.difference = l.realised - l.planned;
    return l;
}

// ---- Daily report -------------------------------------------------------------------------

QString NoActivityText() { return QStringLiteral("Tidak ada kegiatan"); }
QString MaterialDeliveredText() { return QStringLiteral("Mendatangkan Material"); }

QStringList TDailyReport::workLines() const {
    QStringList lines = entries;
    if (delivered) lines << MaterialDeliveredText();
    return lines;
}

TDailyReport DailyReportOf(int day, int tenagaUnit, int alatUnit, int pelaksanaCount) {
    TDailyReport r;
    const TVorb* hari = At(HariLaporanList, day);
    // A day serial: the listed report day's HargaSatuan, else the serial of TanggalMulai + day.
    const double date = hari ? hari->HargaSatuan : DateToDays(ReportDay(day));
    r.date = DaysToDate(date);
    r.dayName = DayName(date);

    if (!NoMaterialFlag) {
        for (int k = 0; k < MaterialKindCount; ++k) {
            const TBHarian* used = nullptr;
            const TBHarian* delivered = nullptr;
            if (const auto* row = At(DailyMaterialUsed, day)) used = At(*row, k);
            if (const auto* row = At(DailyMaterialDelivered, day)) delivered = At(*row, k);
            const std::vector<TBHarian>* stockRow = At(DailyMaterialStock, day);
            const TBHarian* stock = stockRow ? At(*stockRow, k) : nullptr;
            // A kind missing from any of the three day lists is skipped and leaves the next day's
            // stock untouched.
            if (!used || !delivered || !stock) continue;
            double u = used->Jumlah, v = delivered->Jumlah, s = stock->Jumlah;
            // Closing = delivered + opening - used: opening 10, delivered 5 and used 3 give 12.
            double c = v + s - u;
            // The unsettled closing stock becomes day d + 1's opening, so day d must be built
            // before day d + 1.
            if (size_t(day) + 1 < DailyMaterialStock.size() && size_t(k) < DailyMaterialStock[size_t(day) + 1].size())
                DailyMaterialStock[size_t(day) + 1][size_t(k)].Jumlah = c;
            u = Settled(u);
            c = Settled(c);
            s = Settled(s);
            v = Settled(v);
            // Only a delivery above the tolerance marks the day as active.
            if (v > 0.0) r.delivered = true;
            // Only a value above the tolerance keeps the row, so a material whose values are all 0
            // or negative is left out.
            if (!(u > kTolerance || c > kTolerance || s > kTolerance || v > kTolerance)) continue;
            r.materials.push_back({used->Uraian, used->Satuan, s, v, u, c});
        }
    }

    if (!NoTenagaFlag) {
        bool someone = false;
        const std::vector<TBHarian>* row = At(DailyTenaga, day);
        // Every labour kind gets a row numbered from 1; a kind with no entry that day keeps count
        // 0.
        for (int t = 0; t < TenagaKindCount; ++t) {
            const TBHarian* e = row ? At(*row, t) : nullptr;
            TDailyResourceRow l;
            l.number = t + 1;
            if (e) {
                l.name = e->Uraian;
                l.count = HeadCount(e->Jumlah, tenagaUnit);
            } else if (const TATM* k = At(RekapTenaga, t)) {
                l.name = k->Uraian;
            }
            if (l.count > 0) someone = true;
            r.labour.push_back(l);
        }
        // The executors' row follows only when some kind has someone, and it is numbered after the
        // last kind.
        if (someone && pelaksanaCount > 0) {
            r.pelaksanaRow = true;
            r.pelaksana = {TenagaKindCount + 1, QStringLiteral("Pelaksana"), pelaksanaCount};
        }
    }

    if (!NoAlatFlag) {
        const std::vector<TBHarian>* row = At(DailyAlat, day);
        for (int k = 0; row && k < AlatKindCount; ++k) {
            const TBHarian* e = At(*row, k);
            if (!e) continue;
            const int64_t count = HeadCount(e->Jumlah, alatUnit);
            // Only counts above 0 are listed, numbered by their place among the shown rows so the
            // numbers stay consecutive.
            if (count > 0) r.equipment.push_back({int(r.equipment.size()) + 1, e->Uraian, count});
        }
    }

    // An entry belongs to the day when its HargaSatuan equals the date serial exactly; entries
    // keep RealisasiList order.
    for (const TVorb& e : RealisasiList)
        if (e.HargaSatuan == date) r.entries << e.Uraian;
    return r;
}
