// Editing the bill tables in place: the checks of every editable column, the
// records written (bytes checked), and the main window's tables with real
// widgets offscreen (cell editor, fast double click, Enter).
#include "tests/estimate/price_bill_fixture.h"

#include "estimate/main_window.h"
#include "core/number_limits.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "estimate/table_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QSignalSpy>
#include <memory>

using namespace pbfx;

namespace {

// Replaces every '.' with DecimalSeparator(), so a number written with a point is typed the way
// the editors expect it; with a ',' separator, "2.5" becomes "2,5".
QString Dec(const char* t) { return QString::fromLatin1(t).replace('.', DecimalSeparator()); }

// Builds the project record that opens the bill, with the number of days in its Nomor field. The
// edit checks turn those days into the week limit through JadwalWeeks, so Bill(30) gives 5 weeks.
QByteArray Proyek(int32_t days) {
    QByteArray r = fx::vorb(dkProyek);
    fx::text(r, 1, "P-01");
    fx::i32(r, vorb::Nomor, days);
    return r;
}

// Item at position 2 starts in week 2; a sub-division heading at 3.
std::vector<QByteArray> Bill(int32_t days = 30) {
    // The first item: number 7, division D1, analysis "ls", volume 2 and unit price 100. Its total
    // of 200 becomes 300 once the volume is edited to 3.
    QByteArray item = fx::rabItem(7, "D1", "ls", 2, 100);
    fx::i32(item, vorb::Mulai, 2);
    fx::i32(item, vorb::Durasi, 1);
    fx::text(item, vorb::Ekstra1, "0");
    QByteArray div = fx::divisi(1, "D1", "Persiapan");
    fx::text(div, vorb::KodeAnalisis, "ls"); // kept by the rewrite
    fx::text(div, vorb::Satuan, "0");
    // Four records at positions 0 to 3, so the project record is 0, the division is 1, item 7 is 2
    // and the record with number 8 is 3. DocRecord(n) reads position n.
    return {Proyek(days), div, item, fx::rabItem(8, "D1", "x", 0, 0, 1)};
}

// The item edit of the row of position 2 (Durasi 1, Mulai 2).
TCellEdit EditItem(int col, const QString& oldText, const QString& newText,
                   const QString& durasi = "1", const QString& mulai = "2") {
    // The second argument "2" picks the row, the first item at document position 2.
    // RowNoLongerInMemoryStoresNothing passes "9" instead, which matches no item in memory.
    return EditRabItemCell(col, "2", durasi, mulai, oldText, newText);
}

}  // namespace

TEST(TableEdit, ScheduleWeeks) {
    // The weeks are the days divided by 7, rounded up: 28 gives 4 and 29 gives 5. Zero or negative
    // days give 0 weeks.
    EXPECT_EQ(JadwalWeeks(30), 5);
    EXPECT_EQ(JadwalWeeks(28), 4);
    EXPECT_EQ(JadwalWeeks(29), 5);
    EXPECT_EQ(JadwalWeeks(1), 1);
    EXPECT_EQ(JadwalWeeks(0), 0);
    EXPECT_EQ(JadwalWeeks(-3), 0);
    EXPECT_EQ(JadwalLimitMsgText(5), "waktu pelaksanaan melebihi batas (5 minggu)");
}

TEST(TableEdit, StartTwoAcceptsDurationThreeAndRefusesFour) {
    Folder f;
    f.Doc(Bill(30));
    const QByteArray before = f.DocBytes();

    // The start week plus the duration may not pass the limit. Here 2 + 4 = 6 is more than 5
    // weeks, so the edit is refused, the old text comes back and one message names the limit.
    TCellEdit r = EditItem(ItemColDurasi, "1", "4");
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(r.text, "1");
    EXPECT_EQ(f.dialogs.messages, QStringList{"waktu pelaksanaan melebihi batas (5 minggu)"});
    EXPECT_EQ(f.DocBytes(), before);

    // 2 + 3 = 5 fits the limit, so the duration is stored both in RabItems and in record 2.
    r = EditItem(ItemColDurasi, "1", "3");
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.grandTotal);
    EXPECT_EQ(r.text, "3");
    EXPECT_EQ(RabItems.at(0).Durasi, 3);
    const QByteArray rec = f.DocRecord(2);
    EXPECT_EQ(fx::readI32(rec, vorb::Durasi), 3);
    EXPECT_EQ(fx::readI32(rec, vorb::Mulai), 2);
    EXPECT_EQ(fx::readI32(rec, vorb::Nomor), 7);
    EXPECT_EQ(uint8_t(rec[0]), dkRabItem);
    // Each record is 912 bytes. The bytes before position 2 and from position 3 on are unchanged,
    // so only the edited record was rewritten.
    EXPECT_EQ(f.DocBytes().left(2 * 912), before.left(2 * 912));
    EXPECT_EQ(f.DocBytes().mid(3 * 912), before.mid(3 * 912));

    // the start against the duration: 3 + 2 fits, 3 + 3 does not
    EXPECT_TRUE(EditItem(ItemColMulai, "2", "2", "3").stored);
    // The stored duration is now 3, so start 2 gives 5 and fits, while start 3 gives 6 and is
    // refused.
    EXPECT_FALSE(EditItem(ItemColMulai, "2", "3", "3").stored);
}

TEST(TableEdit, TwentyEightDaysAndNoProjectData) {
    {
        Folder f;
        f.Doc(Bill(28));
        // 28 days allow 4 weeks, so start 2 with duration 3 (5) is refused and duration 2 (4)
        // fits.
        EXPECT_FALSE(EditItem(ItemColDurasi, "1", "3").stored);
        EXPECT_EQ(f.dialogs.last(), "waktu pelaksanaan melebihi batas (4 minggu)");
        EXPECT_TRUE(EditItem(ItemColDurasi, "1", "2").stored);
    }
    {
        Folder f;
        f.Doc(Bill(0));
        // With 0 days the limit is 0 weeks. Even start 0 with duration 1 passes it, and only
        // duration 0 is accepted.
        EXPECT_FALSE(EditItem(ItemColDurasi, "1", "1", "1", "0").stored);
        EXPECT_EQ(f.dialogs.last(), "waktu pelaksanaan melebihi batas (0 minggu)");
        EXPECT_TRUE(EditItem(ItemColDurasi, "1", "0", "1", "0").stored);
    }
}

TEST(TableEdit, RefusedItemEditsKeepTheOldTextAndWriteNothing) {
    struct Case {
        int col;
        QString newText;
        QString durasi, mulai;
        QString message;
    };
    // Each case expects exactly one message. An empty partner column (Durasi or Mulai) marks a
    // heading row, and it refuses both schedule columns as not whole numbers.
    const std::vector<Case> cases = {
        {ItemColUraian, "", "1", "2", "isian kosong"},
        {ItemColVolume, "", "1", "2", "isian kosong"},
        {ItemColVolume, "12a", "1", "2", NotNumberMsgText()},
        {ItemColHarga, "1.000.000,5", "1", "2", NotNumberMsgText()},
        // beyond what the bill entry takes (the item is priced by hand)
        {ItemColVolume, "100000000000", "1", "2", QuantityTooLargeText()},
        {ItemColVolume, "1e308", "1", "2", QuantityTooLargeText()},
        {ItemColHarga, "10000000000000", "1", "2", PriceTooLargeText()},
        {ItemColHarga, "1e162", "1", "2", PriceTooLargeText()},
        {ItemColDurasi, "1.5", "1", "2", NotIntegerMsgText()},
        {ItemColDurasi, "-1", "1", "2", NotIntegerMsgText()},
        {ItemColMulai, "-2", "1", "2", NotIntegerMsgText()},
        {ItemColDurasi, "1", "", "", NotIntegerMsgText()}, // a heading: empty partner
        {ItemColMulai, "1", "", "", NotIntegerMsgText()},
        {ItemColSubDivisi, "4", "1", "2", "Isi dengan 0, 1, 2  atau 3"},
        {ItemColSubDivisi, "-1", "1", "2", "Isi dengan 0, 1, 2  atau 3"},
        {ItemColSubDivisi, "dua", "1", "2", NotIntegerMsgText()},
        {ItemColNo, "7a", "1", "2", NotIntegerMsgText()},
        {ItemColNo, "99999999999", "1", "2", NotIntegerMsgText()},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so the message list starts empty and a case cannot see
        // what an earlier case wrote.
        Folder f;
        f.Doc(Bill());
        const QByteArray before = f.DocBytes();
        const TVorb memory = RabItems.at(0);
        const TCellEdit r = EditItem(c.col, "old", c.newText, c.durasi, c.mulai);
        EXPECT_FALSE(r.stored) << c.col << " " << c.newText.toStdString();
        EXPECT_EQ(r.text, "old");
        EXPECT_EQ(f.dialogs.messages, QStringList{c.message}) << c.col << " " << c.newText.toStdString();
        EXPECT_EQ(f.DocBytes(), before);
        EXPECT_EQ(RabItems.at(0).Durasi, memory.Durasi);
        EXPECT_EQ(RabItems.at(0).Volume, memory.Volume);
    }
}

TEST(TableEdit, AcceptedItemEditsAreWrittenAtOnce) {
    Folder f;
    f.Doc(Bill());
    struct Case {
        int col;
        QString text;
    };
    // The cases share one folder and build on each other, so the record is read once after all of
    // them. Durasi and Mulai are always passed as "1" and "2", so start 0 with duration 1 fits.
    for (const Case& c : {Case{ItemColNo, "12"}, Case{ItemColUraian, "Galian pondasi"},
                          Case{ItemColVolume, Dec("2.5")}, Case{ItemColSatuan, "m3"},
                          Case{ItemColHarga, Dec("1500.25")}, Case{ItemColMulai, "0"},
                          Case{ItemColSubDivisi, "2"}}) {
        const TCellEdit r = EditItem(c.col, "x", c.text);
        EXPECT_TRUE(r.stored) << c.col;
        EXPECT_EQ(r.text, c.text);
    }
    const QByteArray rec = f.DocRecord(2);
    EXPECT_EQ(fx::readI32(rec, vorb::Nomor), 12);
    EXPECT_EQ(fx::readText(rec, vorb::Uraian), QByteArray("Galian pondasi"));
    EXPECT_EQ(fx::readF64(rec, vorb::Volume), 2.5);
    EXPECT_EQ(fx::readText(rec, vorb::Satuan), QByteArray("m3"));
    EXPECT_EQ(fx::readF64(rec, vorb::HargaSatuan), 1500.25);
    EXPECT_EQ(fx::readI32(rec, vorb::Mulai), 0);
    // The sub-division is stored as a single byte, not as a 32-bit field.
    EXPECT_EQ(uint8_t(rec[vorb::SubDivisi]), 2);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());

    // a long description is stored as its first 255 bytes
    const QString longText(300, QChar('a'));
    // 300 characters go in and only 255 come back, both in the returned text and in the record.
    const TCellEdit r = EditItem(ItemColUraian, "x", longText);
    EXPECT_EQ(r.text.size(), 255);
    EXPECT_EQ(fx::readText(f.DocRecord(2), vorb::Uraian).size(), 255);
}

TEST(TableEdit, RowNoLongerInMemoryStoresNothing) {
    Folder f;
    f.Doc(Bill());
    const QByteArray before = f.DocBytes();
    // The old text "2,00" is returned, with no message and no write. grandTotal is still set, so
    // the caller recomputes the total anyway.
    const TCellEdit r = EditRabItemCell(ItemColVolume, "9", "1", "2", "2,00", "5");
    EXPECT_FALSE(r.stored);
    EXPECT_TRUE(r.grandTotal);
    EXPECT_EQ(r.text, "2,00");
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(f.DocBytes(), before);
}

TEST(TableEdit, DivisionEditsKeepTheFieldsTheyDoNotSet) {
    Folder f;
    f.Doc(Bill());
    const QByteArray before = f.DocBytes();

    // Both edits go to record 1, one after the other. The record is read once afterwards to show
    // that the rewrite keeps the code, the analysis code "ls" and the "0" unit, which no division
    // column sets.
    TCellEdit r = EditRabDivisiCell(DivColUraian, "1", "Persiapan", "Pekerjaan Persiapan");
    EXPECT_TRUE(r.stored);
    r = EditRabDivisiCell(DivColNo, "1", "1", "4");
    EXPECT_TRUE(r.stored);
    const QByteArray rec = f.DocRecord(1);
    EXPECT_EQ(uint8_t(rec[0]), dkDivisi);
    EXPECT_EQ(fx::readI32(rec, vorb::Nomor), 4);
    EXPECT_EQ(fx::readText(rec, vorb::Uraian), QByteArray("Pekerjaan Persiapan"));
    EXPECT_EQ(fx::readText(rec, vorb::KodeDivisi), QByteArray("D1"));
    EXPECT_EQ(fx::readText(rec, vorb::KodeAnalisis), QByteArray("ls"));
    EXPECT_EQ(fx::readText(rec, vorb::Satuan), QByteArray("0"));
    EXPECT_EQ(RabDivisi.at(0).Nomor, 4);

    // refused: empty text, a number that is not whole; nothing written
    const QByteArray after = f.DocBytes();
    EXPECT_FALSE(EditRabDivisiCell(DivColUraian, "1", "x", "").stored);
    EXPECT_FALSE(EditRabDivisiCell(DivColNo, "1", "4", "4,5").stored);
    // The code column refuses without a message, which is why three refusals leave only two
    // messages.
    EXPECT_FALSE(EditRabDivisiCell(DivColKode, "1", "D1", "D9").stored); // the code is not editable
    EXPECT_EQ(f.dialogs.messages, (QStringList{"isian kosong", NotIntegerMsgText()}));
    EXPECT_EQ(f.DocBytes(), after);
    EXPECT_NE(after, before);
}

// ---- The main window's tables ---------------------------------------------------------------

namespace {

class TableWindow : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<Folder>();
        // The database holds one city text and the units m3 and OH. The unit combo is filled from
        // these units, so "m3" can be chosen later.
        f->Db({fx::uraianRec(akKota, "Bandung"), fx::satuan("m3"), fx::satuan("OH")});
        f->Doc(Bill());
        Form1 = new TForm1;
        m = Form1;
        InstallBillTableEditing(m);
        m->FillAnalisisCombo();
        m->FillSatuanCombos();
        m->show();
        m->resize(800, 600);
        m->activateWindow();
        // Editor finds the cell editor through the application's focus widget, so the window is
        // shown and made active before any cell is edited.
        QApplication::setActiveWindow(m);
        // Fills both tables from the document, as the refresh button does, so row 0 of StringGrid4
        // is item 7 and row 0 of StringGrid3 is division D1.
        m->Button1Click();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window is deleted before the folder is reset, and the global pointer is cleared so
        // no later test sees the freed window.
        delete Form1;
        Form1 = nullptr;
        f.reset();
    }
    // Opens the editor of a cell, types the text and presses Enter.
    void EditCell(QTableWidget* g, int row, int col, const QString& text) {
        g->setFocus();
        g->setCurrentCell(row, col);
        QTableWidgetItem* item = g->item(row, col);
        // editItem needs an item in the cell, so an empty cell gets one first.
        if (!item) {
            item = new QTableWidgetItem;
            g->setItem(row, col, item);
        }
        g->editItem(item);
        QApplication::processEvents();
        QLineEdit* editor = Editor(g);
        ASSERT_NE(editor, nullptr) << "no editor at " << row << "," << col;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        // Two event passes let work queued by the commit run before the test reads the file or the
        // cells.
        QApplication::processEvents();
    }
    static QLineEdit* Editor(QTableWidget* g) {
        auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // Only a line edit placed on this grid's viewport counts as its cell editor. Focus on any
        // other line edit, such as the entry fields, gives null.
        return e && e->parentWidget() == g->viewport() ? e : nullptr;
    }
    bool HasEditor(QTableWidget* g, int row, int col) {
        g->setFocus();
        g->setCurrentCell(row, col);
        if (QTableWidgetItem* item = g->item(row, col)) g->editItem(item);
        QApplication::processEvents();
        QLineEdit* e = Editor(g);
        // Escape closes the editor without committing, which keeps the document bytes unchanged
        // for the check at the end of the test.
        if (e) QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
        return e != nullptr;
    }
    static QString Cell(QTableWidget* g, int row, int col) {
        const QTableWidgetItem* i = g->item(row, col);
        // A cell with no item reads as empty text.
        return i ? i->text() : QString();
    }

    std::unique_ptr<Folder> f;
    TForm1* m = nullptr;
};

}  // namespace

TEST_F(TableWindow, OnlyTheEditableColumnsOpenAnEditor) {
    const QByteArray before = f->DocBytes();
    ASSERT_EQ(m->StringGrid4->rowCount(), 2);
    for (int col = 1; col <= 14; ++col) {
        // A hidden column cannot open an editor, so it is not compared with the editable flag.
        if (m->StringGrid4->isColumnHidden(col)) continue;
        EXPECT_EQ(HasEditor(m->StringGrid4, 0, col), IsRabItemColumnEditable(col)) << col;
    }
    for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(HasEditor(m->StringGrid3, 0, col), IsRabDivisiColumnEditable(col)) << col;
    EXPECT_EQ(f->DocBytes(), before);
}

TEST_F(TableWindow, FinishedEditsAreCheckedAndStored) {
    EditCell(m->StringGrid4, 0, ItemColVolume, "3");
    EXPECT_EQ(fx::readF64(f->DocRecord(2), vorb::Volume), 3.0);
    EXPECT_EQ(Cell(m->StringGrid4, 0, ItemColVolume), "3");
    // 3 × 100 = 300: the grand total uses the volume just stored. The other item's total is 0.
    EXPECT_EQ(m->Label2->text(), "300"); // the grand total follows the item in memory

    EditCell(m->StringGrid4, 0, ItemColDurasi, "4");
    EXPECT_EQ(f->dialogs.messages, QStringList{"waktu pelaksanaan melebihi batas (5 minggu)"});
    // The refused duration puts the old text "1" back into the cell and leaves the record
    // unchanged.
    EXPECT_EQ(Cell(m->StringGrid4, 0, ItemColDurasi), "1");
    EXPECT_EQ(fx::readI32(f->DocRecord(2), vorb::Durasi), 1);

    EditCell(m->StringGrid4, 0, ItemColDurasi, "3");
    EXPECT_EQ(fx::readI32(f->DocRecord(2), vorb::Durasi), 3);

    EditCell(m->StringGrid3, 0, DivColUraian, "Persiapan Lapangan");
    EXPECT_EQ(fx::readText(f->DocRecord(1), vorb::Uraian), QByteArray("Persiapan Lapangan"));
    EXPECT_EQ(Cell(m->StringGrid3, 0, DivColUraian), "Persiapan Lapangan");
}

TEST_F(TableWindow, FastDoubleClickAndEnterCopyTheRow) {
    m->Text2->setText("tetap");
    const QRect r = m->StringGrid4->visualItemRect(m->StringGrid4->item(0, 3));
    // a double click: the first click, then the second press as a double click
    QSignalSpy spy(m->StringGrid4, &QTableWidget::cellDoubleClicked);
    QTest::mouseClick(m->StringGrid4->viewport(), Qt::LeftButton, {}, r.center());
    // A click followed by a double click on the same cell fires cellDoubleClicked once. The item's
    // analysis, unit, price, volume and description are copied into the entry fields, while Text2
    // keeps "tetap".
    QTest::mouseDClick(m->StringGrid4->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(m->Combo1->currentText(), "ls");
    EXPECT_EQ(m->Combo2->currentText(), "m3");
    EXPECT_EQ(m->Text4->text(), "100");
    EXPECT_EQ(m->Text5->text(), "2");
    EXPECT_EQ(m->Text6->text(), "Uraian ls");
    EXPECT_EQ(m->Text2->text(), "tetap");
    // the double click opens no editor, not even after the double-click time,
    // also on a cell that was already selected
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(Editor(m->StringGrid4), nullptr);
    m->Text6->clear();
    QTest::mouseClick(m->StringGrid4->viewport(), Qt::LeftButton, {}, r.center());
    // A second double click on the cell, which is now already selected, must also open no editor
    // and must copy the row again, refilling the cleared Text6.
    QTest::mouseDClick(m->StringGrid4->viewport(), Qt::LeftButton, {}, r.center());
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(Editor(m->StringGrid4), nullptr);
    EXPECT_EQ(m->Text6->text(), "Uraian ls");

    // a slow second click on the selected cell opens its editor
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseClick(m->StringGrid4->viewport(), Qt::LeftButton, {}, r.center());
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ASSERT_NE(Editor(m->StringGrid4), nullptr);
    QTest::keyClick(Editor(m->StringGrid4), Qt::Key_Escape);

    m->StringGrid3->setFocus();
    m->StringGrid3->setCurrentCell(0, 1);
    // Enter on a division row copies its code and description into Text2 and Text7.
    QTest::keyClick(m->StringGrid3, Qt::Key_Return);
    EXPECT_EQ(m->Text2->text(), "D1");
    EXPECT_EQ(m->Text7->text(), "Persiapan");
}
