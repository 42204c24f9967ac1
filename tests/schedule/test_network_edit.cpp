// The network editor's changes to the document, checked in the file's
// bytes: predecessors added, removed and cleared (bill items normalised, the
// end activity's own record), the number checks of "Tambahkan", numbers
// typed into the table (stored as the number they read as), the numbering
// of an unnumbered bill and the length limit of a list.
#include "tests/estimate/price_bill_fixture.h"

#include "core/messages.h"
#include "estimate/table_edit.h"
#include "schedule/network.h"
#include "schedule/network_edit.h"

using namespace pbfx;

namespace {

// Field positions passed to fx::text and fx::readText, so the tests write and read an item's
// activity number and its predecessor list at the same places the code under test uses.
constexpr int kNoKegiatan = 461, kPendahulu = 563;

// Builds one bill item record: item number `nomor`, description "Pekerjaan n", the activity number
// and predecessor list as given text, and a duration of 2; `sub` is passed on to fx::rabItem, and
// the tests use it to make rows that are not activities.
QByteArray ItemRec(int32_t nomor, const QByteArray& number, const QByteArray& list, uint16_t sub = 0) {
    QByteArray r = fx::rabItem(nomor, "D1", "ls", 1, 100, sub);
    fx::text(r, vorb::Uraian, "Pekerjaan " + QByteArray::number(nomor));
    fx::text(r, kNoKegiatan, number);
    fx::text(r, kPendahulu, list);
    fx::i32(r, vorb::Durasi, 2);
    return r;
}

// Positions: 0 project, 1 division, 2.. the items.
void Bill(Folder& f, const std::vector<QByteArray>& items) {
    // The project record comes first, so the division lands at position 1 and the items from
    // position 2 on.
    QByteArray p = fx::vorb(dkProyek);
    fx::i32(p, vorb::Nomor, 70);
    std::vector<QByteArray> all = {p, fx::divisi(1, "D1", "Persiapan")};
    all.insert(all.end(), items.begin(), items.end());
    f.Doc(all);
}

// The record position is the same one the editor calls take as a record number here: the second
// item is edited as 3 and read back at position 3.
QByteArray ListAt(const Folder& f, int pos) { return fx::readText(f.DocRecord(pos), kPendahulu); }
QByteArray NumberAt(const Folder& f, int pos) { return fx::readText(f.DocRecord(pos), kNoKegiatan); }

}  // namespace

TEST(NetworkEdit, PredecessorsOfABillItem) {
    struct Case {
        const char* rule;
        QByteArray stored;
        enum { Add, Remove, Clear } what;
        QString number;
        TPendahuluEdit result;
        QByteArray after;
    } cases[] = {
        {"added in text order", "+12", Case::Add, "1", TPendahuluEdit::Stored, "+1+12"},
        {"added again: nothing changes", "+1+12", Case::Add, "1", TPendahuluEdit::Unchanged, "+1+12"},
        {"the entry default is emptied first", "0", Case::Add, "3", TPendahuluEdit::Stored, "+3"},
        {"an unsorted list is normalised on a change", "3+12", Case::Add, "1", TPendahuluEdit::Stored, "+1+12+3"},
        {"removed as a whole number only", "+1+12", Case::Remove, "1", TPendahuluEdit::Stored, "+12"},
        {"removed wherever it stands", "+1+2+1", Case::Remove, "1", TPendahuluEdit::Stored, "+2"},
        {"removing from the entry default writes an empty list", "0", Case::Remove, "1", TPendahuluEdit::Stored, ""},
        {"all removed", "+1+2", Case::Clear, "", TPendahuluEdit::Stored, ""},
    };
    for (const Case& c : cases) {
        Folder f;
        Bill(f, {ItemRec(1, "1", "+0"), ItemRec(2, "2", c.stored)});
        const int32_t recNo = 3;
        // Starts at NoActivity, so a case whose kind matched no call would fail against its
        // expected result.
        TPendahuluEdit r = TPendahuluEdit::NoActivity;
        if (c.what == Case::Add) r = AddPendahulu(recNo, c.number);
        if (c.what == Case::Remove) r = RemovePendahulu(recNo, c.number);
        if (c.what == Case::Clear) r = ClearPendahulu(recNo);
        EXPECT_EQ(r, c.result) << c.rule;
        // The list is read back only when the edit reports Stored; Unchanged promises no write.
        if (r == TPendahuluEdit::Stored) {
            EXPECT_EQ(ListAt(f, 3), c.after) << c.rule;
        }
        EXPECT_EQ(ListAt(f, 2), "+0") << c.rule;
        EXPECT_TRUE(f.dialogs.messages.isEmpty()) << c.rule;
    }
}

TEST(NetworkEdit, TheEndActivityKeepsItsOwnRecord) {
    Folder f;
    Bill(f, {ItemRec(1, "1", "+0"), ItemRec(2, "2", "+1")});
    // The end activity (-2) is not a bill item. Its list goes into a record of its own kind
    // appended after the items, so the count grows from 4 to 5, with the record at position 4.
    EXPECT_EQ(AddPendahulu(-2, "2"), TPendahuluEdit::Stored);
    EXPECT_EQ(f.DocCount(), 5);
    EXPECT_EQ(uint8_t(f.DocRecord(4)[0]), dkPendahuluAkhir);
    EXPECT_EQ(fx::readText(f.DocRecord(4), kPendahulu), "+2");
    // Appended as chosen, not sorted, not tested for a number already there.
    AddPendahulu(-2, "1");
    AddPendahulu(-2, "1");
    EXPECT_EQ(fx::readText(f.DocRecord(4), kPendahulu), "+2+1+1");
    // One removal drops every "+1", including both duplicates appended above.
    RemovePendahulu(-2, "1");
    EXPECT_EQ(fx::readText(f.DocRecord(4), kPendahulu), "+2");
    ClearPendahulu(-2);
    EXPECT_EQ(fx::readText(f.DocRecord(4), kPendahulu), "");
    // Clearing empties the end record's text but keeps the record, so the count stays 5.
    EXPECT_EQ(f.DocCount(), 5);
    // The start row is no bill item: nothing changes.
    const QByteArray before = f.DocBytes();
    EXPECT_EQ(AddPendahulu(-1, "1"), TPendahuluEdit::NoActivity);
    EXPECT_EQ(ClearPendahulu(-1), TPendahuluEdit::NoActivity);
    EXPECT_EQ(f.DocBytes(), before);
}

TEST(NetworkEdit, AListLongerThanItsRecordIsRefusedWhole) {
    // 37 numbers of three digits make 148 characters; one more would be cut
    // in the middle of a number when written.
    QByteArray full;
    // Each of 100..136 adds four characters ("+" and three digits): 37 × 4 = 148.
    for (int n = 100; n < 137; ++n) full += "+" + QByteArray::number(n);
    ASSERT_EQ(full.size(), 148);
    Folder f;
    Bill(f, {ItemRec(1, "1", "+0"), ItemRec(2, "2", full)});
    const QByteArray before = f.DocBytes();
    // "+999" would make 152, over the 150 limit, so the add is refused, one message is shown and
    // no byte changes.
    EXPECT_EQ(AddPendahulu(3, "999"), TPendahuluEdit::TooLong);
    EXPECT_EQ(f.dialogs.messages, QStringList{PendahuluTerlaluPanjangMsgText()});
    EXPECT_EQ(f.DocBytes(), before);
    EXPECT_EQ(AddPendahulu(3, "99"), TPendahuluEdit::TooLong);  // 151
    // "+9" makes exactly 150 and is stored. In text order "9" follows "136", so it goes at the
    // end.
    EXPECT_EQ(AddPendahulu(3, "9"), TPendahuluEdit::Stored);    // exactly 150, sorted after "+136"
    EXPECT_EQ(ListAt(f, 3), full + "+9");
    // The end activity's list is set directly in the global that holds it, so the same limit is
    // checked against it. The snapshot is taken after the stored add above.
    PendahuluAkhir = QString::fromLatin1(full);
    const QByteArray stored = f.DocBytes();
    EXPECT_EQ(AddPendahulu(-2, "99"), TPendahuluEdit::TooLong);
    EXPECT_EQ(f.DocBytes(), stored);
    EXPECT_EQ(AddPendahulu(-2, "9"), TPendahuluEdit::Stored);  // exactly 150
}

TEST(NetworkEdit, NumberChecksOfTambahkan) {
    struct Case {
        const char* rule;
        std::vector<QByteArray> numbers;
        QString message;
    } cases[] = {
        {"numbers 1 .. n", {"1", "2", "3"}, {}},
        {"two items keeping the entry default 0", {"0", "0", "1"}, KegiatanGandaMsgText("0")},
        {"not a whole number", {"1", "x", "3"}, DataProyekErrorMsgText()},
        {"n + 1 is the end activity's number", {"1", "2", "4"}, KegiatanAkhirMsgText("4")},
        {"the start activity's number", {"1", "0", "2"}, KegiatanMulaiMsgText()},
        {"a number below 1", {"1", "-3", "2"}, KegiatanMinimalMsgText("-3")},
        {"a number below 1 read as it reads", {"1", "2", "-03"}, KegiatanMinimalMsgText("-3")},
        {"n + 2 is refused naming n + 1", {"1", "2", "5"}, KegiatanMaksimalMsgText("5", 4)},
        {"the first item at fault is named", {"9", "2", "2"}, KegiatanMaksimalMsgText("9", 4)},
        {"numbers that read alike are one number", {"1", "07", "7"}, KegiatanGandaMsgText("7")},
    };
    // Each case numbers the items with the given texts. CheckKegiatanNumbers returns an empty
    // string when all pass, or else the message for the first fault. With three items the end
    // activity is 4: "4" is refused as its number, and "5" or "9" is refused naming 4 as the
    // highest allowed.
    for (const Case& c : cases) {
        Folder f;
        std::vector<QByteArray> items;
        for (size_t i = 0; i < c.numbers.size(); ++i) items.push_back(ItemRec(int32_t(i + 1), c.numbers[i], "+0"));
        Bill(f, items);
        EXPECT_EQ(CheckKegiatanNumbers(), c.message) << c.rule;
    }
    // Heading and remark rows keeping the entry's 0 are not activities.
    {
        Folder f;
        // The rows with `sub` 1 and 3 hold "0" or "x" yet raise no message; only the items
        // numbered 1 and 2 are checked.
        Bill(f, {ItemRec(1, "1", "+0"), ItemRec(2, "0", "0", 1), ItemRec(3, "0", "0", 3), ItemRec(4, "x", "0", 1),
                 ItemRec(5, "2", "+1")});
        EXPECT_EQ(CheckKegiatanNumbers(), QString());
    }
    // The message texts are pinned word for word, including the number as it reads ("-3", not
    // "-03").
    EXPECT_EQ(KegiatanGandaMsgText("0"), "Kegiatan ganda No = 0. Ganti salah satu No kegiatan ini.");
    EXPECT_EQ(KegiatanMinimalMsgText("-3"), "Kegiatan No = -3 kurang dari nilai minimal (1). Ganti No kegiatan ini.");
    EXPECT_EQ(KegiatanMaksimalMsgText("12", 11), "Kegiatan No = 12 melebihi nilai maksimal (11). Ganti No kegiatan ini.");
}

TEST(NetworkEdit, TypedNumbersAreStoredAsTheyRead) {
    struct Case {
        const char* rule;
        QString typed;
        QByteArray stored;  // empty: refused, the file unchanged
        QString message;
    } cases[] = {
        {"a number", "5", "5", {}},
        {"leading zeros dropped, so 07 matches 7", "07", "7", {}},
        {"blanks and a plus sign", " +5 ", "5", {}},
        {"its own number again", "02", "2", {}},
        {"empty", "", "", EmptyCellMsgText()},
        {"not a whole number", "3a", "", NotIntegerMsgText()},
        {"another item's number", "01", "", KegiatanGandaMsgText("1")},
        {"the start activity's number", "0", "", KegiatanMulaiMsgText()},
        {"the end activity's number", "3", "", KegiatanAkhirMsgText("3")},
        {"a number below 1", "-3", "", KegiatanMinimalMsgText("-3")},
    };
    // The second item, showing "2", is edited each time. On refusal the returned text stays "2",
    // the file is byte for byte the same and exactly one message is shown. On success the file
    // field and the in-memory RabItems entry both hold the number as it reads. "3" is refused
    // because with two items it is the end activity's number.
    for (const Case& c : cases) {
        Folder f;
        Bill(f, {ItemRec(1, "1", "+0"), ItemRec(2, "2", "+1")});
        const QByteArray before = f.DocBytes();
        const TKegiatanNumberEdit r = EditKegiatanNumber(3, QStringLiteral("2"), c.typed);
        EXPECT_EQ(r.stored, !c.stored.isEmpty()) << c.rule;
        if (c.stored.isEmpty()) {
            EXPECT_EQ(r.text, "2") << c.rule;
            EXPECT_EQ(f.DocBytes(), before) << c.rule;
            EXPECT_EQ(f.dialogs.messages, QStringList{c.message}) << c.rule;
        } else {
            EXPECT_EQ(r.text, QString::fromLatin1(c.stored)) << c.rule;
            EXPECT_EQ(NumberAt(f, 3), c.stored) << c.rule;
            EXPECT_EQ(RabItems[1].NoKegiatan, QString::fromLatin1(c.stored)) << c.rule;
        }
    }
    // The start and end rows are no bill items: nothing is written.
    Folder f;
    Bill(f, {ItemRec(1, "1", "+0")});
    const QByteArray before = f.DocBytes();
    // Row numbers -1 and -2 are the start and end rows, never stored, whatever is typed.
    EXPECT_FALSE(EditKegiatanNumber(-1, "0", "5").stored);
    EXPECT_FALSE(EditKegiatanNumber(-2, "2", "5").stored);
    EXPECT_EQ(f.DocBytes(), before);
    // KegiatanNumberText gives the number as it reads: "07" becomes "7", "-0" becomes "0", and a
    // non-number gives an empty string.
    EXPECT_EQ(KegiatanNumberText("07"), "7");
    EXPECT_EQ(KegiatanNumberText("-0"), "0");
    EXPECT_EQ(KegiatanNumberText("x"), "");
}

TEST(NetworkEdit, AnUnnumberedBillIsNumberedInItsOrder) {
    Folder f;
    // "0", the number a bill item entered in the main window gets, is no number.
    Bill(f, {ItemRec(2, "0", "0"), ItemRec(1, "", "0"), ItemRec(3, "0", "0", 3)});
    // With no item numbered, the items are numbered 1, 2, 3 in document order, not by item number:
    // item 2, first in the bill, gets "1".
    EXPECT_TRUE(NumberKegiatanWhenNone());
    EXPECT_EQ(NumberAt(f, 2), "1");
    EXPECT_EQ(NumberAt(f, 3), "2");
    EXPECT_EQ(NumberAt(f, 4), "3");  // every sub-division code
    // Once any item has a number, only items added later with an amount are
    // numbered: the smallest numbers nobody has.
    Folder g;
    // Here 4 and 1 are taken, so the unnumbered items get the smallest free numbers, 2 and 3, in
    // document order.
    Bill(g, {ItemRec(1, "0", "0"), ItemRec(2, "4", "0"), ItemRec(3, "0", "0", 3), ItemRec(4, "1", "0"),
             ItemRec(5, "", "0", 2)});
    EXPECT_TRUE(NumberKegiatanWhenNone());
    EXPECT_EQ(NumberAt(g, 2), "2");
    EXPECT_EQ(NumberAt(g, 3), "4");
    EXPECT_EQ(NumberAt(g, 4), "0");  // a row without an amount is no activity
    EXPECT_EQ(NumberAt(g, 5), "1");
    EXPECT_EQ(NumberAt(g, 6), "3");
    const QByteArray before = g.DocBytes();
    // A second call finds nothing left to number, returns false and writes nothing.
    EXPECT_FALSE(NumberKegiatanWhenNone());
    EXPECT_EQ(g.DocBytes(), before);
}
