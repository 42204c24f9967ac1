/*
 * Checks the progress main data and builds the labels derived from the SPMK date and a day count.
 * CheckDataUtama stops at the first failing check and returns that field with its message. It
 * fills hari, mulai and pelaksana as each one is read, so a failed result still carries the values
 * read before the failure. CheckKelamaan, EndDateLabel and PeriodLabel can also be called on their
 * own.
 */
#include "progress/main_data.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/numfmt.h"
#include "progress/records.h"

QString PptkEmptyText() { return QStringLiteral("PPTK masih Kosong"); }
QString PelaksanaEmptyText() { return QStringLiteral("Pelaksana Lapangan masih Kosong"); }
QString PengawasEmptyText() { return QStringLiteral("Pengawas Lapangan masih Kosong"); }
QString InstansiEmptyText() { return QStringLiteral("Instansi Pemberi Proyek masih Kosong"); }
QString NotWholeNumberText() { return QStringLiteral("Masukkan bilangan cacah"); }
QString SpmkEmptyText() { return QStringLiteral("waktu mulai masih kosong...."); }
QString SpmkInvalidText() { return QStringLiteral("waktu mulai bermasalah...."); }
QString UnknownEndText() { return QStringLiteral("??????"); }

QString KelamaanText(int32_t plannedDays) {
    return QStringLiteral("Realita Pelaksanaan lebih besar dari Rencana Pelaksanaan. Nilai Maksimalnya ") +
           QString::number(plannedDays);
}

QString DataUtamaIncompleteText() {
    return QStringLiteral("Data utama laporan kemajuan proyek belum lengkap. "
                          "Lengkapi dulu data utamanya, lalu klik \"Simpan data\".");
}

QString DataUtamaNotStoredText() {
    return QStringLiteral("Data utama laporan kemajuan proyek belum disimpan untuk file ini "
                          "(atau tanggal SPMK yang tampil belum disimpan). Klik \"Simpan data\" dulu.");
}

QString RealitaKosongText() {
    return QStringLiteral(
        "Lama realita pelaksanaan kosong (dapat berbeda dengan lama waktu pelaksanaan dalam SPMK)...");
}

namespace {

// A whole number within [lo, hi], or nothing.
std::optional<int> WholeIn(const QString& text, int lo, int hi) {
    const std::optional<int> v = ParseInteger(text);
    // lo and hi are inclusive; text that is not a whole number, or is out of range, gives nothing.
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

}  // namespace

TDataUtamaCheck CheckDataUtama(const TDataUtamaInput& in, int32_t plannedDays) {
    TDataUtamaCheck c;
    // Writes the field and message into c and returns a copy of it, with the values already read
    // still set.
    auto fail = [&c](TDataUtamaField f, const QString& m) {
        c.field = f;
        c.message = m;
        return c;
    };
    if (in.Pptk.isEmpty()) return fail(TDataUtamaField::Pptk, PptkEmptyText());
    if (in.Pelaksana.isEmpty()) return fail(TDataUtamaField::Pelaksana, PelaksanaEmptyText());
    if (in.Pengawas.isEmpty()) return fail(TDataUtamaField::Pengawas, PengawasEmptyText());
    if (in.Instansi.isEmpty()) return fail(TDataUtamaField::Instansi, InstansiEmptyText());
    // The range is 0 to 65535, so "70000" fails with the whole-number message.
    const std::optional<int> hari = WholeIn(in.Hari, 0, std::numeric_limits<uint16_t>::max());
    if (!hari) return fail(TDataUtamaField::Hari, NotWholeNumberText());
    c.hari = uint16_t(*hari);
    if (in.SpmkEmpty) return fail(TDataUtamaField::Spmk, SpmkEmptyText());
    if (!in.Spmk.isValid()) return fail(TDataUtamaField::Spmk, SpmkInvalidText());
    c.mulai = in.Spmk;
    const std::optional<int> count =
        WholeIn(in.PelaksanaCount, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    if (!count) return fail(TDataUtamaField::PelaksanaCount, NotWholeNumberText());
    c.pelaksana = int16_t(*count);
    const TKelamaan k = CheckKelamaan(in.Hari, plannedDays);
    // A capped result reports the Hari field with capped set, and c.hari already holds the typed
    // days.
    if (k.capped) {
        c.capped = true;
        return fail(TDataUtamaField::Hari, k.message);
    }
    // The reports print every day of the plan from the SPMK date on (the
    // schedules' week dates, the daily pages, the files named by day): the
    // last of them must be a date of four-digit year.
    const int days = std::max({int(c.hari), int(plannedDays), 1});
    // With 10 days, the SPMK day plus 9 must not pass LastDateDays.
    if (DateToDays(in.Spmk) + (days - 1) > LastDateDays) return fail(TDataUtamaField::Spmk, SpmkTooLateText(in.Spmk, days));
    return c;
}

QString SpmkTooLateText(const QDate& spmk, int days) {
    // For 10 days, latest is LastDateDays less 9, the last SPMK day whose final day is still
    // printable.
    const double latest = LastDateDays - (days - 1);
    return QStringLiteral("Tanggal SPMK %1 terlalu akhir: %2 hari pelaksanaan sejak tanggal itu berakhir setelah "
                          "31-12-9999, tanggal terakhir yang dapat dicetak. Tanggal SPMK paling akhir untuk %2 hari "
                          "adalah %3.")
        .arg(spmk.toString(QStringLiteral("dd-MM-yyyy")))
        .arg(days)
        .arg(ShortDateText(latest));
}

TKelamaan CheckKelamaan(const QString& hariText, int32_t plannedDays) {
    TKelamaan k;
    const std::optional<int> n = ParseInteger(hariText);
    // Text that is not a number gives no cap, and a count equal to the plan passes.
    if (n && *n > plannedDays) {
        k.capped = true;
        k.message = KelamaanText(plannedDays);
    }
    return k;
}

QString EndDateLabel(const QString& hariText, bool spmkEmpty, const QDate& spmk) {
    if (hariText.isEmpty()) return UnknownEndText();
    const std::optional<int> days = ParseInteger(hariText);
    if (!days || spmkEmpty || !spmk.isValid()) return UnknownEndText();
    // The count is widened before one is subtracted, so the smallest int cannot overflow. Ten days
    // from 4 March end on 13 March, and zero days give the day before the SPMK date.
    const QDate end = spmk.addDays(qint64(*days) - 1);
    // An end date beyond the range QDate can hold shows the unknown-end text.
    return end.isValid() ? LongDateText(end) : UnknownEndText();
}

QString PeriodLabel(double spmkDays, int hari) {
    if (!IsUsableStoredDate(spmkDays)) return QString();  // no SPMK date: no period
    // The period ends hari - 1 days after the SPMK day, the same rule EndDateLabel uses.
    return LongDateText(spmkDays) + QStringLiteral(" s/d ") + LongDateText(spmkDays + hari - 1);
}
