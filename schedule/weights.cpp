#include "schedule/weights.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/project_data.h"

TWeekCount ScheduleWeekCount(int32_t days) {
    TWeekCount c;
    c.weeks = ProjectWeeks(days);
    c.full = days <= 0 || days % 7 == 0 ? 1 : 0;
    return c;
}

namespace {

// trunc() of a double known to lie well inside the 64-bit range.
int64_t Trunc64(double v) { return static_cast<int64_t>(std::trunc(v)); }

}  // namespace

void ComputeBobotItems() {
    if (TotalRab == 0.0 || !std::isfinite(TotalRab)) {
        for (TVorb& item : RabItems)
            if (IsCountedItem(item)) item.Hari = 0;
        return;
    }
    int64_t carry = 0;  // millionths of a weight unit
    TVorb* lastWithAmount = nullptr;
    double lastWeight = 0.0;
    for (TVorb& item : RabItems) {
        if (!IsCountedItem(item)) continue;
        const double w = 10000.0 * item.Volume * item.HargaSatuan / TotalRab;
        carry += Trunc64((w - std::trunc(w)) * 1000000.0);
        if (carry >= 1000000) {
            item.Hari = static_cast<uint16_t>(Trunc64(w) + 1);
            carry -= 1000000;
        } else {
            item.Hari = static_cast<uint16_t>(Trunc64(w));
        }
        if (item.Volume * item.HargaSatuan != 0.0) {
            lastWithAmount = &item;
            lastWeight = w;
        }
    }
    // The leftover unit goes to the last item that has an amount, never to a
    // zero item after it.
    if (carry > 0 && lastWithAmount) lastWithAmount->Hari = static_cast<uint16_t>(Trunc64(lastWeight) + 1);
}

namespace {

// The weekly shares of a weight, handed to `add(j, share)` for j = 0 ..
// durasi - 1 (the item's first week is 0), so that the curve adds them up
// without a list per item. Only the shares up to index `last` are handed
// on: a week's share depends on the weeks before it only, and a damaged
// duration of two thousand million weeks must not be walked to its end.
template <class Add>
void ForEachShare(uint16_t hari, int32_t durasi, int64_t last, Add&& add) {
    const double per = static_cast<double>(hari) / durasi;  // hundredths of a percent
    const double whole = std::trunc(per) / 100.0;
    const int64_t step = Trunc64((per - std::trunc(per)) * 100.0);
    int64_t carry = 0;  // ten-thousandths of a percent
    const int64_t end = std::min<int64_t>(durasi, last + 1);
    for (int64_t j = 1; j <= end; ++j) {
        carry += step;
        double v;
        if (carry >= 100) {
            v = whole + 0.01;
            carry -= 100;
        } else {
            v = whole;
        }
        if (carry > 0 && j == durasi) v = whole + 0.01;
        add(int32_t(j - 1), v);
    }
}

}  // namespace

std::vector<double> SpreadWeight(uint16_t hari, int32_t durasi) {
    std::vector<double> shares;
    // No item of a schedule lasts longer than the longest project; a longer
    // (damaged) duration has no shares to show.
    if (durasi <= 0 || durasi > MaxProjectWeeks) return shares;
    shares.reserve(static_cast<size_t>(durasi));
    ForEachShare(hari, durasi, durasi, [&](int32_t, double v) { shares.push_back(v); });
    return shares;
}

void ComputeKurvaSRencana() {
    const TWeekCount wc = ScheduleWeekCount(JadwalHari);
    JadwalMinggu = wc.weeks;
    MingguPenuh = wc.full;
    const size_t w = static_cast<size_t>(std::max(JadwalMinggu, 0));
    RencanaMingguan.assign(w + 1, 0.0);
    RealisasiMingguan.assign(w + 1, 0.0);
    RencanaKumulatif.assign(w + 2, 0.0);
    RealisasiKumulatif.assign(w + 2, 0.0);
    for (const TVorb& item : RabItems) {
        if (!IsCountedItem(item)) continue;
        if (item.Durasi <= 0) continue;
        const int64_t lastInside = static_cast<int64_t>(w) - 1 - item.Mulai;
        ForEachShare(item.Hari, item.Durasi, lastInside, [&](int32_t j, double v) {
            // The schedule check keeps every item inside the weeks; an item
            // that is not (the check was skipped) adds nothing outside them.
            const int64_t week = static_cast<int64_t>(item.Mulai) + 1 + j;
            if (week >= 1 && week <= static_cast<int64_t>(w)) RencanaMingguan[static_cast<size_t>(week)] += v;
        });
    }
    RencanaKumulatif[0] = RencanaMingguan[0];
    for (size_t k = 1; k <= w; ++k) RencanaKumulatif[k] = RencanaMingguan[k] + RencanaKumulatif[k - 1];
}

void UpdateKurvaSRencana() { ComputeKurvaSRencana(); }

QString JadwalNoWeeksMsgText(int32_t days) {
    return QStringLiteral("Lama pelaksanaan proyek %1 hari: jadwal tidak dapat dibuat. "
                          "Isi dulu lama pelaksanaan pada data proyek (Data_RAB > Revisi Proyek).")
        .arg(days);
}

QString JadwalTooLongMsgText(int32_t days) {
    return QStringLiteral("Lama pelaksanaan proyek %1 hari melebihi batas %2 hari (%3 minggu): "
                          "jadwal tidak dapat dibuat. Perbaiki lama pelaksanaan pada data proyek "
                          "(Data_RAB > Revisi Proyek).")
        .arg(days)
        .arg(MaxProjectDays)
        .arg(MaxProjectWeeks);
}

TJadwalCheck CheckJadwalItems() {
    TJadwalCheck c;
    const int32_t days = Proyek.empty() ? 0 : Proyek[0].Nomor;
    // A duration the check refuses is not kept: a renderer reached without
    // the check then finds no weeks and draws none.
    JadwalHari = 0;
    if (days > MaxProjectDays) {
        c.problem = TJadwalProblem::DurationTooLong;
        c.message = JadwalTooLongMsgText(days);
        return c;
    }
    const int32_t weeks = ScheduleWeekCount(days).weeks;
    if (weeks <= 0) {
        c.problem = TJadwalProblem::NoWeeks;
        c.message = JadwalNoWeeksMsgText(days);
        return c;
    }
    JadwalHari = days;
    bool counted = false;
    for (const TVorb& item : RabItems) {
        if (!IsCountedItem(item)) continue;
        counted = true;
        if (item.Mulai < 0) {
            c.problem = TJadwalProblem::NegativeStart;
            c.nomor = item.Nomor;
            c.message = QStringLiteral("Mulai pekerjaan nomor %1 kurang dari 0 minggu. "
                                       "Perbaiki mulai pekerjaan itu.")
                            .arg(item.Nomor);
            return c;
        }
        if (static_cast<int64_t>(item.Mulai) + item.Durasi > weeks) {
            c.problem = TJadwalProblem::TooLong;
            c.nomor = item.Nomor;
            c.message = QStringLiteral("Mulai dan durasi pekerjaan nomor %1 melebihi lama pelaksanaan "
                                       "proyek (%2 minggu). Perbaiki mulai atau durasinya.")
                            .arg(item.Nomor)
                            .arg(weeks);
            return c;
        }
        if (item.Durasi <= 0) {
            c.problem = TJadwalProblem::NoDuration;
            c.nomor = item.Nomor;
            // A negative duration names itself: "belum diisi" would send the
            // user looking for an empty cell.
            c.message = item.Durasi == 0
                            ? QStringLiteral("Durasi pekerjaan belum diisi (0 minggu). "
                                             "Isi durasi setiap pekerjaan, paling sedikit 1 minggu.")
                            : QStringLiteral("Durasi pekerjaan nomor %1 kurang dari 0 minggu (%2 minggu). "
                                             "Isi durasi setiap pekerjaan, paling sedikit 1 minggu.")
                                  .arg(item.Nomor)
                                  .arg(item.Durasi);
            return c;
        }
    }
    if (counted && !std::isfinite(TotalRab)) {
        // Not "0": a total that no double holds names its own cause.
        c.problem = TJadwalProblem::TotalTooLarge;
        c.message = QStringLiteral("Jumlah RAB terlalu besar untuk dihitung: bobot pekerjaan tidak dapat dihitung. "
                                   "Periksa persentase naik/turun harga, harga satuan dan volume pekerjaan.");
        return c;
    }
    if (counted && TotalRab == 0.0) {
        c.problem = TJadwalProblem::ZeroTotal;
        c.message = QStringLiteral("Jumlah RAB 0: bobot pekerjaan tidak dapat dihitung. "
                                   "Isi volume dan harga satuan pekerjaan dulu.");
    }
    return c;
}
