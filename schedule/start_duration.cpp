/*
 * Checks one edited duration or start cell of the schedule editor and stores it in the bill, and
 * moves item starts to fit a computed network. EditJadwalCell finds the RabItems element by the
 * row's hidden RecNo text, parses the new value and the row's other cell, checks them against the
 * project's week count, and passes the changed copy to StoreItem. StoreItem writes only that one
 * field, and it puts the element back when the write throws. MoveStartsToNetwork sends each
 * changed start through the same StoreItem path, so RabItems and RecIndex are shared by both.
 */
#include "schedule/start_duration.h"

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "estimate/table_edit.h"
#include "platform/dialogs.h"
#include "schedule/weights.h"

QString JadwalNotIntegerMsgText() { return QStringLiteral("Masukkan Bilangan bulat...."); }

QString JadwalNegativeMsgText() {
    return QStringLiteral("Durasi dan mulai tidak boleh kurang dari 0 minggu.");
}

namespace {

// Writes RabItems[index] with one field changed (`field`, VorbField): only
// that field's bytes change in the file. On a failed write the element keeps
// what the file still holds.
void StoreItem(size_t index, const TVorb& changed, uint32_t field) {
    const TVorb before = RabItems[index];
    RabItems[index] = changed;
    // RecIndex stays at this index even when the write throws.
    RecIndex = static_cast<int32_t>(index);
    try {
        RewriteRabItem(field);
    } catch (...) {
        RabItems[index] = before;
        throw;
    }
}

}  // namespace

TJadwalCellEdit EditJadwalCell(int col, const TJadwalRow& row, const QString& oldText, const QString& newText,
                               QWidget* parent) {
    TJadwalCellEdit r;
    r.text = oldText;
    // Other columns come back with their old text, nothing stored and no message.
    if (col != JadwalColDurasi && col != JadwalColMulai) return r;
    if (newText.isEmpty()) {
        Dialogs::message(EmptyCellMsgText(), parent);
        return r;
    }
    // A hidden RecNo cell that is not a number, or that names no item, is refused without a
    // message.
    const std::optional<int> recNo = ParseInteger(row.recNo);
    if (!recNo) return r;
    // The value size() marks "not found" until a matching RecNo is seen.
    size_t index = RabItems.size();
    for (size_t i = 0; i < RabItems.size(); ++i)
        if (RabItems[i].RecNo == *recNo) {
            index = i;
            break;
        }
    if (index == RabItems.size()) return r;

    // The days are Proyek's first Nomor; with no project the days are 0, which gives no weeks.
    const int32_t weeks = ScheduleWeekCount(Proyek.empty() ? 0 : Proyek.front().Nomor).weeks;
    const std::optional<int> value = ParseInteger(newText);
    // The partner is the row's other cell as it stood: editing Durasi reads Mulai, and editing
    // Mulai reads Durasi.
    const std::optional<int> partner = ParseInteger(col == JadwalColDurasi ? row.mulai : row.durasi);
    if (!value || !partner) {
        Dialogs::message(JadwalNotIntegerMsgText(), parent);
        return r;
    }
    // A start before the project, or a negative duration, has no place in
    // the schedule's weeks.
    if (*value < 0) {
        Dialogs::message(JadwalNegativeMsgText(), parent);
        return r;
    }
    // The sum is taken in 64 bits so that two large ints cannot overflow. For example, with 10
    // weeks and Mulai 7, a Durasi of 4 gives 11 and is refused, while 3 gives 10 and is accepted.
    if (int64_t(*value) + *partner > weeks) {
        Dialogs::message(JadwalLimitMsgText(weeks), parent);
        return r;
    }
    TVorb changed = RabItems[index];
    if (col == JadwalColDurasi)
        changed.Durasi = *value;
    else
        changed.Mulai = *value;
    StoreItem(index, changed, col == JadwalColDurasi ? VorbField::Durasi : VorbField::Mulai);
    r.stored = true;
    // The shown text is the value formatted again, so typing "007" leaves "7" in the cell.
    r.text = QString::number(*value);
    return r;
}

// Only the first activity with a matching RecNo and a different start moves an item, so each item
// moves at most once. For example, an item at 2 with an activity at 5 moves to 5; an item at 6
// with an activity at 5 and SubDivisi 8 moves to 8.
int MoveStartsToNetwork(const std::vector<TVorb>& activities) {
    int moved = 0;
    for (size_t i = 0; i < RabItems.size(); ++i) {
        for (const TVorb& a : activities) {
            if (a.RecNo != RabItems[i].RecNo || a.Mulai == RabItems[i].Mulai) continue;
            TVorb changed = RabItems[i];
            changed.Mulai = changed.Mulai < a.Mulai ? a.Mulai : int32_t(a.SubDivisi);
            StoreItem(i, changed, VorbField::Mulai);
            ++moved;
            break;
        }
    }
    return moved;
}
