#include "schedule/weights.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/project_data.h"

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
