// The Ya/Tidak window and the bill deletions behind actions 101 and 102:
// the window's design and scaling, the dispatch by action code, the askers'
// questions and the records freed in the document.
#include "tests/estimate/price_bill_fixture.h"

#include "estimate/confirm_actions.h"
#include "estimate/confirm_window.h"
#include "core/pricing.h"
#include "core/records.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

using namespace pbfx;

namespace {

// The questions are built with carriage returns; the window's label shows each one as a line
// break, as DispatchByActionCode checks.
const QChar CR(13);

// A bill: division D1 with one item, division D2 with items of every
// sub-division kind, a free record, and the up/down percentage.
std::vector<QByteArray> Bill() {
    // Record positions are the indices in the trailing comments, and each record is 912 bytes, so
    // the kind byte of record n sits at n * 912. The last argument of records 3 to 6 runs from 0
    // to 3, one item per sub-division kind. Record 8 belongs to "d1", which differs from "D1" only
    // in letter case, and its division record comes after it.
    return {
        fx::divisi(1, "D1", "Persiapan"),                   // 0
        fx::rabItem(1, "D1", "A.1", 2, 100),                // 1
        fx::divisi(2, "D2", "Struktur"),                    // 2
        fx::rabItem(2, "D2", "B.1", 1, 50, 0),              // 3
        fx::rabItem(3, "D2", "B.2", 1, 50, 1),              // 4
        fx::rabItem(4, "D2", "B.3", 1, 50, 2),              // 5
        fx::rabItem(5, "D2", "B.4", 1, 50, 3),              // 6
        fx::vorb(0),                                        // 7 free
        fx::rabItem(6, "d1", "A.2", 3, 10),                 // 8 (another division: d1)
        fx::divisi(3, "d1", "huruf kecil"),                 // 9
    };
}

}  // namespace

// ---- The window ----------------------------------------------------------------------------

TEST(YaTidakWindow, DesignAndScaling) {
    Folder f;
    // The first checks are the design geometry and fonts, before the window has been shown or
    // resized.
    TForm19* w = Form19Instance();
    EXPECT_EQ(w->size(), QSize(580, 240));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(w->Button1->text(), "Ya");
    EXPECT_EQ(w->Button2->text(), "Tidak");
    EXPECT_TRUE(w->Label1->wordWrap());
    EXPECT_EQ(w->Label1->alignment(), Qt::AlignCenter);
    EXPECT_EQ(w->Label1->geometry(), QRect(0, 32, 580, 120));
    EXPECT_EQ(w->Label1->font().pointSize(), 12);
    EXPECT_EQ(w->Button1->geometry(), QRect(104, 168, 120, 48));
    EXPECT_EQ(w->Button2->geometry(), QRect(360, 168, 135, 48));
    EXPECT_EQ(w->Button1->font().pointSize(), 20);

    w->ShowQuestion();
    // Width 1160 / 580 gives 2 and height 360 / 240 gives 1.5. The label's y becomes 32 * 1.5 = 48
    // and its height 120 * 1.5 = 180. Button2's x becomes 360 * 2 = 720 and its width 135 * 2 =
    // 270. The fonts grow by 1.5 here: 12 becomes 18 and 20 becomes 30.
    w->resize(1160, 360); // factors 1.5 and 2
    QApplication::processEvents();
    EXPECT_EQ(w->Label1->geometry(), QRect(0, 48, 1160, 180));
    EXPECT_EQ(w->Label1->font().pointSize(), 18);
    EXPECT_EQ(w->Button2->geometry(), QRect(720, 252, 270, 72));
    EXPECT_EQ(w->Button2->font().pointSize(), 30);

    // Both sides are now below the design size, and the geometry and fonts go back to the design
    // values rather than shrinking.
    w->resize(400, 200); // smaller: the design values
    QApplication::processEvents();
    EXPECT_EQ(w->Button1->geometry(), QRect(104, 168, 120, 48));
    EXPECT_EQ(w->Button1->font().pointSize(), 20);
}

TEST(YaTidakWindow, DispatchByActionCode) {
    Folder f;
    QWidget asker;
    int ya = 0, tidak = 0;
    // In this case the two handlers re-enable the asker themselves. With no handler registered,
    // the asker stays disabled, as the last block shows.
    RegisterConfirmAction(
        77, [&] { ++ya; asker.setEnabled(true); }, [&] { ++tidak; asker.setEnabled(true); });
    TForm19* w = Form19Instance();

    // Ask records the action code in ConfirmAction, shows the window and disables the asker.
    w->Ask(QStringLiteral("Hapus?") + CR + QStringLiteral("Yakin"), 77, &asker);
    EXPECT_EQ(ConfirmAction, 77);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(asker.isEnabled());
    EXPECT_EQ(w->Label1->text(), "Hapus?\nYakin"); // carriage returns shown as line breaks
    w->close(); // only the two buttons leave the question
    EXPECT_TRUE(w->isVisible());
    w->Button1->click();
    EXPECT_EQ(ya, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(asker.isEnabled());

    // The same code can be asked again once the first question has been answered.
    w->Ask("lagi?", 77, &asker);
    w->Button2->click();
    EXPECT_EQ(tidak, 1);
    EXPECT_EQ(ya, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(asker.isEnabled());

    // an asker that writes the label itself gets the same line breaks
    w->Label1->setText(QStringLiteral("Baris 1") + CR + QStringLiteral("Baris 2") + CR + QChar(10) + "3");
    // ShowQuestion is called here without Ask, so the code is set directly. A carriage return
    // followed by a line feed yields one line break, not two.
    ConfirmAction = 77;
    w->ShowQuestion();
    EXPECT_EQ(w->Label1->text(), "Baris 1\nBaris 2\n3");
    w->Button2->click();

    // a code without handlers: neither button does anything
    UnregisterConfirmAction(77);
    // Once the code is unregistered, the window stays up and the asker stays disabled, because
    // neither button finds a handler. RunConfirmYa then reports false.
    w->Ask("tanpa aksi", 77, &asker);
    w->Button1->click();
    w->Button2->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(asker.isEnabled());
    EXPECT_FALSE(RunConfirmYa(77));
}

// ---- Askers -----------------------------------------------------------------------------------

TEST(BillDeletion, ItemQuestionNamesTheItemThatWillBeDeleted) {
    Folder f;
    f.Doc(Bill());
    // Record 3 holds item number 2, code B.1, in division D2. The asker remembers the record and
    // its division as the pending deletion and also sets RecIndex2 to that record.
    const TDeleteQuestion q = PrepareDeleteRabItem("3", "2", "B.1");
    ASSERT_EQ(q.result, DeleteAsk::Ask);
    EXPECT_EQ(q.question, QStringLiteral("No: 2") + CR + QStringLiteral("Analisis: B.1") + CR +
                              QStringLiteral("Uraian: Uraian B.1") + CR + QStringLiteral("Akan dihapus?"));
    EXPECT_EQ(PendingRabDelete().recNo, 3);
    EXPECT_EQ(PendingRabDelete().kodeDivisi, "D2");
    EXPECT_EQ(RecIndex2, 3);
}

// The stored texts the question names are escaped: a line break or a byte
// that is no UTF-8 in them shows as its code, not as a broken question.
TEST(BillDeletion, ItemQuestionEscapesTheStoredTexts) {
    Folder f;
    // The division code holds a line feed, and the analysis code holds a carriage return and a
    // byte that is not valid UTF-8. The code is passed through DecodeStoredText so that it matches
    // the stored bytes.
    f.Doc({fx::divisi(1, "D\x0A" "1", "Persiapan"), fx::rabItem(1, "D\x0A" "1", "C\x0D\xE9", 1, 10)});
    const TDeleteQuestion q = PrepareDeleteRabItem("1", "1", DecodeStoredText(QByteArray("C\x0D\xE9")));
    ASSERT_EQ(q.result, DeleteAsk::Ask);
    EXPECT_EQ(q.question, QStringLiteral("No: 1") + CR + QStringLiteral("Analisis: C\\x0D\\xE9") + CR +
                              QStringLiteral("Uraian: Uraian C\\x0D\\xE9") + CR + QStringLiteral("Akan dihapus?"));
}

TEST(BillDeletion, ItemAskerRefusals) {
    Folder f;
    f.Doc(Bill());
    // Only an empty selection gives NoSelection. Every mismatch below is Stale and gets the same
    // message.
    EXPECT_EQ(PrepareDeleteRabItem("", "", "").result, DeleteAsk::NoSelection);
    struct Case {
        const char* recNo;
        const char* no;
        const char* kode;
    };
    // In order, the cases are a code in another letter case, a number that record 3 does not hold,
    // and record 4, which holds item 3 and not item 2. Then come a record number that is not
    // numeric and an item number with trailing characters.
    for (const Case& c : {Case{"3", "2", "b.1"}, Case{"3", "9", "B.1"}, Case{"4", "2", "B.1"},
                          Case{"x", "2", "B.1"}, Case{"3", "2x", "B.1"}}) {
        const TDeleteQuestion q = PrepareDeleteRabItem(c.recNo, c.no, c.kode);
        EXPECT_EQ(q.result, DeleteAsk::Stale) << c.recNo << c.no << c.kode;
        EXPECT_EQ(q.message, "Klik kiri dulu data yang akan dihapus, setelah itu baru klik kanan.");
    }
}

TEST(BillDeletion, DivisionQuestion) {
    Folder f;
    f.Doc(Bill());
    // The arguments are the record, the division code and its number. Unlike the item asker, an
    // empty selection here is Stale, not NoSelection.
    const TDeleteQuestion q = PrepareDeleteRabDivisi("2", "D2", "2");
    ASSERT_EQ(q.result, DeleteAsk::Ask);
    EXPECT_EQ(q.question, QStringLiteral("No: 2") + CR + QStringLiteral("Kode: D2") + CR +
                              QStringLiteral("Struktur") + CR + DivisiQuestionLine());
    EXPECT_EQ(PendingRabDelete().recNo, 2);
    EXPECT_EQ(PendingRabDelete().kodeDivisi, "D2");
    EXPECT_EQ(PrepareDeleteRabDivisi("2", "d2", "2").result, DeleteAsk::Stale);
    EXPECT_EQ(PrepareDeleteRabDivisi("", "", "").result, DeleteAsk::Stale);
}

// ---- Actions ------------------------------------------------------------------------------------

TEST(BillDeletion, LastItemOfADivisionFreesTheDivisionToo) {
    Folder f;
    f.Doc(Bill());
    const QByteArray before = f.DocBytes();
    // Item 1 is the only item of D1, so deleting it frees both its record and division record 0.
    ASSERT_EQ(PrepareDeleteRabItem("1", "1", "A.1").result, DeleteAsk::Ask);
    DeleteRabItem(PendingRabDelete());
    const QByteArray after = f.DocBytes();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(uint8_t(after[1 * 912]), dkFree);
    EXPECT_EQ(uint8_t(after[0]), dkFree); // D1 has no item left
    // Record 9 stays a division because item 8 and record 9 belong to "d1", which counts as a
    // different division from "D1".
    EXPECT_EQ(uint8_t(after[9 * 912]), dkDivisi); // "d1" is another division (letter case counts)
    // only kind bytes changed
    QByteArray expected = before;
    // Freeing sets only the kind byte to the free kind, 0 in these checks; every other byte of the
    // record stays.
    expected[0] = 0;
    expected[912] = 0;
    EXPECT_EQ(after, expected);
}

TEST(BillDeletion, OneOfSeveralItemsKeepsTheDivision) {
    Folder f;
    f.Doc(Bill());
    ASSERT_EQ(PrepareDeleteRabItem("3", "2", "B.1").result, DeleteAsk::Ask);
    DeleteRabItem(PendingRabDelete());
    EXPECT_EQ(uint8_t(f.DocRecord(3)[0]), dkFree);
    EXPECT_EQ(uint8_t(f.DocRecord(2)[0]), dkDivisi);
    // Six items become five, and D2 keeps its record because items remain in it.
    EXPECT_EQ(RabItems.size(), 5u);
}

TEST(BillDeletion, DeletingADivisionFreesItsItemsOfEverySubDivision) {
    Folder f;
    f.Doc(Bill());
    const QByteArray before = f.DocBytes();
    ASSERT_EQ(PrepareDeleteRabDivisi("2", "D2", "2").result, DeleteAsk::Ask);
    // a price computation meanwhile does not change what "Ya" deletes
    CurKodeAnalisis = "a.1";
    ComputeHargaSatuanAhsp();
    DeleteRabDivisi(PendingRabDelete());
    const QByteArray after = f.DocBytes();
    QByteArray expected = before;
    // D2's record and all four of its items are freed, one for each sub-division kind.
    for (int pos : {2, 3, 4, 5, 6}) expected[pos * 912] = 0;
    EXPECT_EQ(after, expected);

    ReloadBillNewestFirst();
    ASSERT_EQ(RabItems.size(), 2u);
    // Items 6 and 1 remain, newest first. The divisions left are 3 ("d1") and 1 ("D1"), so
    // division 3 comes first.
    EXPECT_EQ(RabItems[0].Nomor, 6);
    EXPECT_EQ(RabItems[1].Nomor, 1);
    ASSERT_EQ(RabDivisi.size(), 2u);
    EXPECT_EQ(RabDivisi[0].Nomor, 3);
}

TEST(BillDeletion, SecondDeleteOfTheSameRowIsRefused) {
    Folder f;
    f.Doc(Bill());
    ASSERT_EQ(PrepareDeleteRabItem("3", "2", "B.1").result, DeleteAsk::Ask);
    DeleteRabItem(PendingRabDelete());
    ReloadBillNewestFirst();
    const QByteArray before = f.DocBytes();
    // After the reload, record 3 is free, so the same row is Stale instead of being asked about
    // again.
    const TDeleteQuestion again = PrepareDeleteRabItem("3", "2", "B.1");
    EXPECT_EQ(again.result, DeleteAsk::Stale);
    EXPECT_EQ(again.message, "Klik kiri dulu data yang akan dihapus, setelah itu baru klik kanan.");
    // a pending deletion whose record is no longer an item frees nothing
    DeleteRabItem(TPendingRabDelete{3, "D2"});
    DeleteRabDivisi(TPendingRabDelete{3, "D2"});
    EXPECT_EQ(f.DocBytes(), before);
}
