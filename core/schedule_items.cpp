/*
 * Checks whether the schedule of the open project can be built and words each refusal in
 * Indonesian. CheckJadwalItems reads the duration from Proyek[0].Nomor, the items from RabItems
 * and the total from TotalRab. It reports the first problem in a fixed order: duration too long,
 * no weeks, then for each counted item a negative start, a start plus duration beyond the weeks or
 * a duration below 1, then an unusable or zero total, then a negative amount. It also sets the
 * shared JadwalHari, which stays 0 unless the duration passes.
 */
#include "core/schedule_items.h"


#include "core/globals.h"
#include "core/number_limits.h"
#include "core/project_data.h"

// full is 1 when the days fill whole weeks or are not positive: 28 days gives 4 weeks with full 1,
// and 30 days gives 5 weeks with full 0.
TWeekCount ScheduleWeekCount(int32_t days) {
    TWeekCount c;
    c.weeks = ProjectWeeks(days);
    c.full = days <= 0 || days % 7 == 0 ? 1 : 0;
    return c;
}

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
    // With no project record the duration counts as 0 days, which ends in the no-weeks message.
    const int32_t days = Proyek.empty() ? 0 : Proyek[0].Nomor;
    // A duration the check refuses is not kept: a renderer reached without
    // the check then finds no weeks and draws none.
    JadwalHari = 0;
    // This is checked before counting weeks, because ProjectWeeks gives 0 above MaxProjectDays and
    // would otherwise report the case as no weeks.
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
    // Records whether any item took part; with none, the total checks below are skipped.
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
        // Widened to 64 bits so that a sum near the int32 limit cannot overflow. With 5 weeks,
        // Mulai 3 and Durasi 3 give 6 and are refused. This runs before the duration check, so a
        // negative Durasi reaches that check only when it fits here.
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
    if (counted && !IsUsableTotal(TotalRab)) {
        // Not "0": a total that no double holds names its own cause.
        c.problem = TJadwalProblem::TotalTooLarge;
        c.message = QStringLiteral("Jumlah RAB terlalu besar untuk dihitung: bobot pekerjaan tidak dapat dihitung. "
                                   "Periksa persentase naik/turun harga, harga satuan dan volume pekerjaan.");
        return c;
    }
    // Reached only with a usable total, so the zero test is exact.
    if (counted && TotalRab == 0.0) {
        c.problem = TJadwalProblem::ZeroTotal;
        c.message = QStringLiteral("Jumlah RAB 0: bobot pekerjaan tidak dapat dihitung. "
                                   "Isi volume dan harga satuan pekerjaan dulu.");
        return c;
    }
    // A weight below 0 would be stored as a count from 0 and show as a
    // share far above 100 %.
    for (const TVorb& item : RabItems) {
        // Written as !(x < 0) so that a NaN product is not taken as negative. Volume 2 with
        // HargaSatuan -10 gives -20 and is refused.
        if (!IsCountedItem(item) || !(item.Volume * item.HargaSatuan < 0.0)) continue;
        c.problem = TJadwalProblem::NegativeAmount;
        c.nomor = item.Nomor;
        c.message = JadwalNegativeAmountMsgText(item.Nomor);
        return c;
    }
    return c;
}

QString JadwalNegativeAmountMsgText(int32_t nomor) {
    return QStringLiteral("Jumlah harga pekerjaan nomor %1 kurang dari 0: bobot pekerjaan tidak dapat dihitung. "
                          "Periksa volume dan harga satuannya.")
        .arg(nomor);
}
