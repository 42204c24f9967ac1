/*
 * Edits the activity numbers and predecessor lists of the bill items in RabItems, writing each
 * change to the file and, when a write throws, restoring the in-memory value before rethrowing.
 * NumberKegiatanWhenNone and CheckKegiatanNumbers number and check the whole list, while
 * EditKegiatanNumber checks one typed number against the reserved numbers and against duplicates
 * before storing it. AddPendahulu, RemovePendahulu and ClearPendahulu change one item's list, or
 * the end list PendahuluAkhir when recNo is -2. RecIndex is set to the item's index before each
 * item write.
 */
#include "schedule/network_edit.h"

#include <algorithm>

#include <QHash>
#include <QSet>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "estimate/table_edit.h"
#include "platform/dialogs.h"
#include "schedule/network.h"
#include "schedule/weights.h"

namespace {

// Longest list text accepted; AddPendahulu refuses a longer one with a message instead of storing
// it.
constexpr int kListCapacity = RecordLayout::Vorb::PendahuluCap;

// The index in RabItems of the item at record position `recNo`, or -1.
int32_t ItemIndex(int32_t recNo) {
    // A linear search for the first item with that RecNo; a negative recNo is refused at once.
    if (recNo < 0) return -1;
    for (size_t i = 0; i < RabItems.size(); ++i)
        if (RabItems[i].RecNo == recNo) return int32_t(i);
    return -1;
}

// Writes RabItems[index] with its changed list; on a failed write the
// element keeps what the file still holds.
void StoreItemList(int32_t index, const QString& list) {
    TVorb& item = RabItems[size_t(index)];
    // Kept so that a throwing write leaves memory matching the file.
    const QString before = item.Pendahulu;
    item.Pendahulu = list;
    RecIndex = index;
    // Runs after RecIndex points at the item and before the write.
    SortPendahuluList();
    try {
        RewriteRabItem(VorbField::Pendahulu);
    } catch (...) {
        RabItems[size_t(index)].Pendahulu = before;
        // Rethrown so the caller learns the list was not stored.
        throw;
    }
}

void StoreEndList(const QString& list) {
    // Same restore-on-failure rule as StoreItemList, for the end list.
    const QString before = PendahuluAkhir;
    PendahuluAkhir = list;
    try {
        StorePendahuluAkhir();
    } catch (...) {
        PendahuluAkhir = before;
        throw;
    }
}

}  // namespace

QString IsiNomorKegiatanMsgText() { return QStringLiteral("Isi dulu nomer kegiatan."); }
QString KegiatanGandaMsgText(const QString& number) {
    return QStringLiteral("Kegiatan ganda No = ") + number + QStringLiteral(". Ganti salah satu No kegiatan ini.");
}
QString KegiatanMulaiMsgText() {
    return QStringLiteral("0 adalah kegiatan Mulai. Ganti No kegiatan ini.");
}
QString KegiatanAkhirMsgText(const QString& number) {
    return number + QStringLiteral(" adalah kegiatan Akhir. Ganti No kegiatan ini.");
}
QString KegiatanMinimalMsgText(const QString& number) {
    return QStringLiteral("Kegiatan No = ") + number +
           QStringLiteral(" kurang dari nilai minimal (1). Ganti No kegiatan ini.");
}
QString DataProyekErrorMsgText() { return QStringLiteral("Data Proyek Error. Buat data proyek baru."); }
// The only message here that takes the upper bound as an argument; CheckKegiatanNumbers passes the
// item count plus one.
QString KegiatanMaksimalMsgText(const QString& number, int32_t maximum) {
    return QStringLiteral("Kegiatan No = ") + number + QStringLiteral(" melebihi nilai maksimal (") +
           QString::number(maximum) + QStringLiteral("). Ganti No kegiatan ini.");
}
QString PilihKeduanyaMsgText() {
    return QStringLiteral("Kegiatan yang dipilih atau Kegiatan sesudahnya masih kosong");
}
QString PilihSamaMsgText() { return QStringLiteral("Kegiatan yang dipilih sama dengan Kegiatan sesudahnya"); }
QString PilihKegiatanMsgText() { return QStringLiteral("Kegiatan yang dipilih masih kosong"); }
QString PendahuluTerlaluPanjangMsgText() {
    return QStringLiteral("Daftar kegiatan pendahulu sudah terlalu panjang (lebih dari 150 karakter). "
                          "Kegiatan pendahulu tidak ditambahkan.");
}

QString KegiatanNumberText(const QString& noKegiatan) {
    // Yields the number in canonical form ("07" gives "7") or an empty string when the text is not
    // an integer, so equal numbers compare equal as text.
    const std::optional<int> n = ParseInteger(noKegiatan);
    return n ? QString::number(*n) : QString();
}

// The end activity takes the number after the last item: with 5 items it is "6".
QString EndKegiatanNumber() { return QString::number(qint64(RabItems.size()) + 1); }

bool NumberKegiatanWhenNone() {
    // A bill item entered in the main window stores "0": no number yet.
    auto unnumbered = [](const TVorb& item) {
        // Empty text and any text reading as 0 both count as unnumbered.
        return item.NoKegiatan.isEmpty() || KegiatanNumberText(item.NoKegiatan) == QLatin1String("0");
    };
    QSet<int> used;
    for (const TVorb& item : RabItems)
        if (!unnumbered(item))
            if (const std::optional<int> n = ParseInteger(item.NoKegiatan)) used.insert(*n);
    bool numbered = false;
    // Only when no item is numbered at all does every row, counted or not, get its position plus
    // one: items A, B, C become 1, 2, 3. With no items nothing is written and false is returned.
    if (used.isEmpty() && std::all_of(RabItems.begin(), RabItems.end(), unnumbered)) {
        for (size_t i = 0; i < RabItems.size(); ++i) {
            RabItems[i].NoKegiatan = QString::number(qint64(i) + 1);
            RecIndex = int32_t(i);
            RewriteRabItem(VorbField::NoKegiatan);  // the number alone: the rest stays as stored
            numbered = true;
        }
        return numbered;
    }
    // An item added to a numbered bill: an activity of the network (a row
    // with an amount) gets the smallest number no other item has, so that it
    // takes neither the start activity's 0 nor another activity's number.
    int next = 1;
    // Otherwise only counted, unnumbered items are numbered, each with the smallest free number:
    // with 1, 2 and 4 used, two new items get 3 and then 5.
    for (size_t i = 0; i < RabItems.size(); ++i) {
        const TVorb& item = RabItems[i];
        if (!unnumbered(item) || !IsCountedItem(item)) continue;
        while (used.contains(next)) ++next;
        used.insert(next);
        RabItems[i].NoKegiatan = QString::number(next);
        RecIndex = int32_t(i);
        RewriteRabItem(VorbField::NoKegiatan);
        numbered = true;
    }
    return numbered;
}

QString ReservedKegiatanNumberMsgText(int n) {
    // Empty for an allowed number. A number above the end number is not caught here;
    // CheckKegiatanNumbers tests that separately.
    if (n == 0) return KegiatanMulaiMsgText();
    if (n < 0) return KegiatanMinimalMsgText(QString::number(n));
    const QString number = QString::number(n);
    if (number == EndKegiatanNumber()) return KegiatanAkhirMsgText(number);
    return {};
}

QString CheckKegiatanNumbers() {
    // Heading and remark rows keep the entry's "0": the editor does not list
    // them and the numbering skips them, so the user could never mend them.
    // Two numbers that read alike ("07" and "7") are one number in the grid.
    QHash<QString, int> count;
    // Non-integer text is counted under its raw text, so two items both holding "x" are reported
    // as duplicates before the parse fails.
    auto key = [](const TVorb& item) {
        const QString n = KegiatanNumberText(item.NoKegiatan);
        return n.isEmpty() ? item.NoKegiatan : n;
    };
    for (const TVorb& item : RabItems)
        if (IsCountedItem(item)) ++count[key(item)];
    // With 5 items the limit is 6, but 6 is refused earlier as the end number, so 7 is the first
    // number reported as too large.
    const qint64 maximum = qint64(RabItems.size()) + 1;
    // Reports only the first problem met in item order, checking in turn duplicates, unreadable
    // numbers, reserved numbers and the upper bound.
    for (const TVorb& item : RabItems) {
        if (!IsCountedItem(item)) continue;
        if (count.value(key(item)) > 1) return KegiatanGandaMsgText(key(item));
        const std::optional<int> n = ParseInteger(item.NoKegiatan);
        if (!n) return DataProyekErrorMsgText();
        // A stored number the start or end activity has, or one below 1, is
        // refused here as it is when typed.
        if (const QString taken = ReservedKegiatanNumberMsgText(*n); !taken.isEmpty()) return taken;
        if (*n > maximum) return KegiatanMaksimalMsgText(item.NoKegiatan, int32_t(maximum));
    }
    return {};
}

TKegiatanNumberEdit EditKegiatanNumber(int32_t recNo, const QString& oldText, const QString& newText,
                                       QWidget* parent) {
    // Until a store succeeds the result carries the old text, so the caller can put the cell back.
    TKegiatanNumberEdit r;
    r.text = oldText;
    if (newText.isEmpty()) {
        Dialogs::message(EmptyCellMsgText(), parent);
        return r;
    }
    const int32_t index = ItemIndex(recNo);
    // An unknown record is refused without a message.
    if (index < 0) return r;
    const std::optional<int> n = ParseInteger(newText);
    if (!n) {
        ShowNotIntegerMsg(parent);
        return r;
    }
    // A number another activity has (the start activity 0, another item,
    // the end activity) would make two activities one in the network.
    const QString number = QString::number(*n);
    QString taken = ReservedKegiatanNumberMsgText(*n);
    // Compared in canonical form against every other row, counted or not, stopping at the first
    // clash.
    for (size_t i = 0; i < RabItems.size() && taken.isEmpty(); ++i)
        if (int32_t(i) != index && KegiatanNumberText(RabItems[i].NoKegiatan) == number)
            taken = KegiatanGandaMsgText(number);
    if (!taken.isEmpty()) {
        Dialogs::message(taken, parent);
        return r;
    }
    TVorb& item = RabItems[size_t(index)];
    const QString before = item.NoKegiatan;
    // The canonical form is stored, so "07" is kept as "7".
    item.NoKegiatan = number;
    RecIndex = index;
    try {
        RewriteRabItem(VorbField::NoKegiatan);
    } catch (...) {
        item.NoKegiatan = before;
        throw;
    }
    r.stored = true;
    r.text = item.NoKegiatan;
    return r;
}

TPendahuluEdit AddPendahulu(int32_t recNo, const QString& number, QWidget* parent) {
    // The end list is appended to directly, with no duplicate check and its raw length measured.
    if (recNo == -2) {
        const QString list = PendahuluAkhir + QLatin1Char('+') + number;
        if (list.size() > kListCapacity) {
            Dialogs::message(PendahuluTerlaluPanjangMsgText(), parent);
            return TPendahuluEdit::TooLong;
        }
        StoreEndList(list);
        return TPendahuluEdit::Stored;
    }
    const int32_t index = ItemIndex(recNo);
    if (index < 0) return TPendahuluEdit::NoActivity;
    QString list = RabItems[size_t(index)].Pendahulu;
    // A list of "0" is treated as empty.
    if (list == QLatin1String("0")) list.clear();
    // Already listed: no write, but the element keeps the list with any "0" cleared.
    if (PendahuluNames(list, number)) {
        RabItems[size_t(index)].Pendahulu = list;
        return TPendahuluEdit::Unchanged;
    }
    list += QLatin1Char('+') + number;
    // The length limit is checked on the normalised form of the list.
    if (NormalisePendahulu(list).size() > kListCapacity) {
        Dialogs::message(PendahuluTerlaluPanjangMsgText(), parent);
        return TPendahuluEdit::TooLong;
    }
    StoreItemList(index, list);
    return TPendahuluEdit::Stored;
}

TPendahuluEdit RemovePendahulu(int32_t recNo, const QString& number) {
    if (recNo == -2) {
        StoreEndList(RemoveFromPendahulu(PendahuluAkhir, number));
        return TPendahuluEdit::Stored;
    }
    const int32_t index = ItemIndex(recNo);
    if (index < 0) return TPendahuluEdit::NoActivity;
    const QString& list = RabItems[size_t(index)].Pendahulu;
    // Written even when the number was not in the list; a "0" list is stored as empty.
    StoreItemList(index, list == QLatin1String("0") ? QString() : RemoveFromPendahulu(list, number));
    return TPendahuluEdit::Stored;
}

TPendahuluEdit ClearPendahulu(int32_t recNo) {
    if (recNo == -2) {
        StoreEndList(QString());
        return TPendahuluEdit::Stored;
    }
    const int32_t index = ItemIndex(recNo);
    if (index < 0) return TPendahuluEdit::NoActivity;
    // Stored as an empty list, written like any other change.
    StoreItemList(index, QString());
    return TPendahuluEdit::Stored;
}
