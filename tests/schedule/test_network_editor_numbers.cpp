// The network editor (Form17) on stored bills whose activity numbers need
// mending: heading rows that keep the entry's "0", two activities of one
// number, a typed number that is the start's or the end's; and the choice
// of activities by the keyboard alone.
#include "tests/estimate/price_bill_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "schedule/network.h"
#include "schedule/network_edit.h"
#include "schedule/network_editor_window.h"
#include "ui/grid_util.h"
#include "schedule/network_window.h"
#include "schedule/start_duration_window.h"
#include "ui/grid_util.h"

using namespace pbfx;

namespace {

constexpr int kNoKegiatan = 461, kPendahulu = 563;

QByteArray ItemRec(int32_t nomor, const QByteArray& number, const QByteArray& list, int32_t durasi,
                   uint16_t sub = 0) {
    QByteArray r = fx::rabItem(nomor, "D1", "A." + QByteArray::number(nomor), 1, 100, sub);
    fx::text(r, vorb::Uraian, "Pekerjaan " + QByteArray::number(nomor));
    fx::text(r, kNoKegiatan, number);
    fx::text(r, kPendahulu, list);
    fx::i32(r, vorb::Durasi, durasi);
    return r;
}

QByteArray EndList(const QByteArray& list) {
    QByteArray r = fx::vorb(dkPendahuluAkhir);
    fx::text(r, kPendahulu, list);
    return r;
}

class NetworkNumbers : public ::testing::Test {
protected:
    // Positions: 0 project (70 days), 1 division, 2.. `records`.
    void Open(const std::vector<QByteArray>& records) {
        QByteArray p = fx::vorb(dkProyek);
        fx::text(p, 1, "P-01");
        fx::i32(p, vorb::Nomor, 70);
        std::vector<QByteArray> all = {p, fx::divisi(1, "D1", "Persiapan")};
        all.insert(all.end(), records.begin(), records.end());
        f.Doc(all);
        AppTitle = QStringLiteral("Bangrava");
        CreateForm9();
        CreateForm17();
        Form17->MainWindow = &main;
        main.show();
        Form17->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        delete Form17;
        delete Form9;
        Form9Network = TForm9NetworkSeam{};
        DurasiFromCpm = 0;
    }
    int RowOf(QTableWidget* g, int col, const QString& text) const {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, col) && g->item(r, col)->text() == text) return r;
        return -1;
    }
    QString Messages() const { return f.dialogs.messages.join(" | "); }

    Folder f;
    QWidget main;
};

}  // namespace

// Two heading or remark rows keep the entry's "0"; the editor does not list
// them, so they must not stop "Tambahkan".
TEST_F(NetworkNumbers, HeadingRowsDoNotBlockTambahkan) {
    Open({ItemRec(1, "1", "+0", 2), ItemRec(2, "0", "0", 0, 1), ItemRec(3, "0", "0", 0, 3), ItemRec(4, "2", "", 3)});
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(CheckKegiatanNumbers(), QString());
    QTableWidget* g = Form17->StringGrid1;
    const int row = RowOf(g, KegColNomor, QStringLiteral("2"));
    ASSERT_GE(row, 0);
    Form17->StringGrid1Click(row);
    const int choice = RowOf(Form17->StringGrid2, PreColNomor, QStringLiteral("0"));
    ASSERT_GE(choice, 0);
    Form17->StringGrid2Click(choice);
    Form17->Button1->click();
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(fx::readText(f.DocRecord(5), kPendahulu), "+0");
    // Two activities of one number are still refused.
    Form17->StringGrid1ValidateEntry(row, KegColNomor, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(f.dialogs.last(), KegiatanGandaMsgText("1"));
}

// Activities 1 (3 weeks), 2 (2 weeks) and 2 (5 weeks): every output of the
// editor refuses the numbers before it computes a network; mended, the
// network is 8 weeks long.
TEST_F(NetworkNumbers, DuplicateNumbersStopEveryOutput) {
    Open({ItemRec(1, "1", "+0", 3), ItemRec(2, "2", "+1", 2), ItemRec(3, "2", "+1", 5), EndList("+2+3")});
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    const struct {
        const char* output;
        QAction* action;
    } outputs[] = {{"Tampilkan", Form17->mnTampil1},
                   {"Cetak", Form17->mncpmAon},
                   {"Export Model Batang", Form17->mnexgaris},
                   {"Ubah_Durasi", Form17->mnDurasi}};
    for (const auto& o : outputs) {
        f.dialogs.messages.clear();
        JadwalMinggu = 0;
        o.action->trigger();
        EXPECT_EQ(Messages(), KegiatanGandaMsgText("2")) << o.output;
        EXPECT_EQ(ResultFlag, 1) << o.output;
        EXPECT_EQ(f.dialogs.printerNames.size(), 0) << o.output;
        EXPECT_TRUE(f.dialogs.fileTitles.isEmpty()) << o.output;
        EXPECT_FALSE(Form9->isVisible()) << o.output;
        EXPECT_TRUE(!Form32 || !Form32->isVisible()) << o.output;
    }

    // The second "2" becomes 3, typed into its cell.
    QTableWidget* g = Form17->StringGrid1;
    const int row = RowOf(g, KegColRecNo, QStringLiteral("4"));
    ASSERT_GE(row, 0);
    f.dialogs.messages.clear();
    Form17->StringGrid1ValidateEntry(row, KegColNomor, QStringLiteral("2"), QStringLiteral("3"));
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    Form17->mnTampil1->trigger();
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(JadwalMinggu, 8);
    ASSERT_NE(Form32, nullptr);
    EXPECT_TRUE(Form32->isVisible());
}

// A typed 0 or the end activity's number is refused with what it is.
TEST_F(NetworkNumbers, TypedStartOrEndNumberSaysWhatItIs) {
    Open({ItemRec(1, "1", "+0", 2), ItemRec(2, "2", "+1", 2)});
    QTableWidget* g = Form17->StringGrid1;
    const struct {
        const char* typed;
        QString message;
    } cases[] = {{"0", KegiatanMulaiMsgText()}, {"3", KegiatanAkhirMsgText("3")}, {"1", KegiatanGandaMsgText("1")}};
    for (const auto& c : cases) {
        f.dialogs.messages.clear();
        Form17->StringGrid1ValidateEntry(2, KegColNomor, QStringLiteral("2"), QString::fromLatin1(c.typed));
        EXPECT_EQ(Messages(), c.message) << c.typed;
        EXPECT_EQ(g->item(2, KegColNomor)->text(), "2") << c.typed;
    }
    EXPECT_EQ(KegiatanMulaiMsgText(), "0 adalah kegiatan Mulai. Ganti No kegiatan ini.");
    EXPECT_EQ(KegiatanAkhirMsgText("3"), "3 adalah kegiatan Akhir. Ganti No kegiatan ini.");
    EXPECT_EQ(fx::readText(f.DocRecord(3), kNoKegiatan), "2");
}

// The arrow keys and Enter choose an activity and its predecessor as the
// mouse does; a list left empty is named with the way to fill it.
TEST_F(NetworkNumbers, RowsFollowTheKeyboard) {
    Open({ItemRec(1, "1", "+0", 2), ItemRec(2, "2", "", 3)});
    QTableWidget* g1 = Form17->StringGrid1;
    QTableWidget* g2 = Form17->StringGrid2;
    Form17->activateWindow();
    QApplication::setActiveWindow(Form17);
    g1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Entering the table chooses nothing yet.
    EXPECT_TRUE(Form17->Edit1->text().isEmpty());
    EXPECT_EQ(g2->rowCount(), 0);
    g1->setCurrentCell(0, KegColKode);
    QTest::keyClick(g1, Qt::Key_Down);
    QTest::keyClick(g1, Qt::Key_Down);
    EXPECT_EQ(g1->currentRow(), 2);
    EXPECT_EQ(Form17->Edit1->text(), "2");
    EXPECT_EQ(Form17->SelectedKegiatanRecNo, 3);
    ASSERT_EQ(g2->rowCount(), 2);  // the start and item 1
    g2->setFocus();
    g2->setCurrentCell(0, PreColKode);
    EXPECT_EQ(Form17->Edit2->text(), "0");
    QTest::keyClick(g2, Qt::Key_Down);
    EXPECT_EQ(Form17->Edit2->text(), "1");
    // Enter on the row chosen again keeps it chosen.
    QTest::keyClick(g2, Qt::Key_Return);
    EXPECT_EQ(Form17->Edit2->text(), "1");
    QTest::keyClick(g1, Qt::Key_Up);
    EXPECT_EQ(Form17->Edit1->text(), "1");
    EXPECT_TRUE(Form17->Edit2->text().isEmpty());
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();

    // Item 2 has no predecessor yet.
    Form17->mnTampil1->trigger();
    EXPECT_EQ(Messages(), CpmPendahuluMsgText());
    EXPECT_TRUE(CpmPendahuluMsgText().contains(QStringLiteral("diisi 0")));
}

namespace {

// Brings the editor to the front and walks its activity table with Down
// from the first row to `row`, as the keyboard alone does.
void FocusActivityRow(QTableWidget* g1, int row) {
    Form17->activateWindow();
    QApplication::setActiveWindow(Form17);
    g1->setFocus(Qt::TabFocusReason);
    g1->setCurrentCell(0, KegColKode);
    for (int i = 0; i < row; ++i) QTest::keyClick(g1, Qt::Key_Down);
}

}  // namespace

// After "Tambahkan" the activity chosen stays the current row of the
// refilled table: the next activity is one Down away.
TEST_F(NetworkNumbers, TheActivityTableKeepsItsRowAfterTambahkan) {
    Open({ItemRec(1, "1", "+0", 2), ItemRec(2, "2", "", 3), ItemRec(3, "3", "", 4)});
    QTableWidget* g1 = Form17->StringGrid1;
    QTableWidget* g2 = Form17->StringGrid2;
    FocusActivityRow(g1, 2);
    ASSERT_EQ(Form17->Edit1->text(), "2");
    g2->setFocus();
    g2->setCurrentCell(1, PreColKode);  // item 1
    ASSERT_EQ(Form17->Edit2->text(), "1");
    Form17->Button1->click();
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(CellText(g1, 2, KegColPendahulu), "+1");
    EXPECT_EQ(g1->currentRow(), 2);
    EXPECT_EQ(Form17->Edit1->text(), "2");
    // One Down: the next activity, chosen with its predecessors offered.
    g1->setFocus();
    QTest::keyClick(g1, Qt::Key_Down);
    EXPECT_EQ(g1->currentRow(), 3);
    EXPECT_EQ(Form17->Edit1->text(), "3");
    EXPECT_GT(g2->rowCount(), 0);
}

namespace {

// Presses Tab (or Shift+Tab) on the focused control until `target` has the
// focus; false when it is not reached within `limit` presses.
bool TabTo(QWidget* target, bool back = false, int limit = 12) {
    for (int i = 0; i < limit && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == target;
}

// Opens the editor of the cell, types `text` over it and ends with Enter.
void TypeIntoCell(QTableWidget* g, int row, int col, const QString& text) {
    g->setFocus();
    g->editItem(g->item(row, col));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && editor->parentWidget() == g->viewport()) << "no editor at " << row << "," << col;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

// Activity 2 chosen with the arrows and Enter stays chosen while Tab walks
// to "Tambahkan", on to the lower table and back: Tab leaves a table for the
// next control and chooses no row on its way. "Tambahkan" pressed with the
// keyboard then adds the predecessor chosen with the arrows.
TEST_F(NetworkNumbers, TabLeavesTheTablesWithoutChoosingRows) {
    Open({ItemRec(1, "1", "+0", 2), ItemRec(2, "2", "", 3), ItemRec(3, "3", "+2", 4), EndList("+3")});
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    QTableWidget* g1 = Form17->StringGrid1;
    QTableWidget* g2 = Form17->StringGrid2;
    FocusActivityRow(g1, 2);
    QTest::keyClick(g1, Qt::Key_Return);
    ASSERT_EQ(Form17->Edit1->text(), "2");
    ASSERT_EQ(Form17->SelectedKegiatanRecNo, 3);
    ASSERT_EQ(g2->rowCount(), 2);  // the start and item 1

    auto stillActivity2 = [&](const char* where) {
        EXPECT_EQ(Form17->Edit1->text(), "2") << where;
        EXPECT_EQ(Form17->SelectedKegiatanRecNo, 3) << where;
        EXPECT_EQ(g1->currentRow(), 2) << where;
        EXPECT_EQ(g2->rowCount(), 2) << where;
    };
    ASSERT_TRUE(TabTo(Form17->Button1));
    stillActivity2("Tab to Tambahkan");
    EXPECT_TRUE(Form17->Edit2->text().isEmpty());
    ASSERT_TRUE(TabTo(g2));
    stillActivity2("Tab into the lower table");
    EXPECT_TRUE(Form17->Edit2->text().isEmpty());
    QTest::keyClick(g2, Qt::Key_Down);
    QTest::keyClick(g2, Qt::Key_Return);
    ASSERT_EQ(Form17->Edit2->text(), "1");
    ASSERT_TRUE(TabTo(Form17->Button1, true));
    stillActivity2("Shift+Tab back to Tambahkan");
    EXPECT_EQ(Form17->Edit2->text(), "1");
    QTest::keyClick(Form17->Button1, Qt::Key_Space);
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(fx::readText(f.DocRecord(3), kPendahulu), "+1");
    EXPECT_EQ(fx::readText(f.DocRecord(2), kPendahulu), "+0");
    EXPECT_EQ(fx::readText(f.DocRecord(4), kPendahulu), "+2");
    EXPECT_EQ(PendahuluAkhir, "+3");

    // Shift+Tab on into the activity table, and Tab out of it again.
    ASSERT_TRUE(TabTo(g1, true));
    EXPECT_EQ(Form17->Edit1->text(), "2");
    ASSERT_TRUE(TabTo(Form17->Button5));
    EXPECT_EQ(Form17->Edit1->text(), "2");
    EXPECT_EQ(Form17->SelectedKegiatanRecNo, 3);
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
}

// The chosen activity and the chosen predecessor follow their rows when
// their numbers are typed anew: "Tambahkan" then adds the predecessor's new
// number to the activity chosen.
TEST_F(NetworkNumbers, ChoicesFollowTheirRenumberedRows) {
    // A heading row (sub-division 1) counts among the bill items: the end
    // activity is 5 and the number 4 is free.
    Open({ItemRec(1, "1", "+0", 1), ItemRec(2, "2", "+0", 1), ItemRec(3, "0", "0", 0, 1), ItemRec(4, "3", "", 3)});
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    QTableWidget* g1 = Form17->StringGrid1;
    QTableWidget* g2 = Form17->StringGrid2;
    ASSERT_EQ(CellText(g1, 4, KegColNomor), "5");
    Form17->activateWindow();
    QApplication::setActiveWindow(Form17);
    g1->setFocus(Qt::TabFocusReason);
    g1->setCurrentCell(0, KegColKode);
    for (int i = 0; i < 3; ++i) QTest::keyClick(g1, Qt::Key_Down);
    ASSERT_EQ(Form17->Edit1->text(), "3");
    ASSERT_EQ(g2->rowCount(), 3);  // the start, items 1 and 2
    g2->setFocus(Qt::TabFocusReason);
    g2->setCurrentCell(0, PreColKode);
    QTest::keyClick(g2, Qt::Key_Down);
    QTest::keyClick(g2, Qt::Key_Down);
    ASSERT_EQ(Form17->Edit2->text(), "2");

    TypeIntoCell(g1, 3, KegColNomor, QStringLiteral("4"));
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(CellText(g1, 3, KegColNomor), "4");
    EXPECT_EQ(Form17->Edit1->text(), "4");
    EXPECT_EQ(Form17->Edit2->text(), "2");
    TypeIntoCell(g1, 2, KegColNomor, QStringLiteral("3"));
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(Form17->Edit1->text(), "4");
    EXPECT_EQ(Form17->Edit2->text(), "3");
    EXPECT_EQ(CellText(g2, 2, PreColNomor), "3");

    Form17->Button1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form17->Button1, Qt::Key_Space);
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
    EXPECT_EQ(fx::readText(f.DocRecord(5), kNoKegiatan), "4");
    EXPECT_EQ(fx::readText(f.DocRecord(5), kPendahulu), "+3");
    EXPECT_EQ(fx::readText(f.DocRecord(3), kNoKegiatan), "3");
}

// A stored number the end activity has (a numbered bill 1, 2, 4 whose item
// 3 was deleted) or one below 1 is refused by "Tambahkan" and "Tampilkan" as
// a typed one is; the document is left as it was.
TEST_F(NetworkNumbers, StoredEndOrNegativeNumberStopsTambahkanAndTampilkan) {
    const struct {
        const char* stored;
        QString message;
    } cases[] = {{"4", KegiatanAkhirMsgText("4")}, {"-3", KegiatanMinimalMsgText("-3")}, {"+4", KegiatanAkhirMsgText("4")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Open({ItemRec(1, "1", "+0", 1), ItemRec(2, "2", "+1", 2), ItemRec(3, c.stored, "+2", 3), EndList("+1")});
        ASSERT_TRUE(f.dialogs.messages.isEmpty()) << Messages().toStdString();
        QTableWidget* g1 = Form17->StringGrid1;
        Form17->activateWindow();
        QApplication::setActiveWindow(Form17);
        g1->setFocus(Qt::TabFocusReason);
        g1->setCurrentCell(0, KegColKode);
        for (int i = 0; i < 4; ++i) QTest::keyClick(g1, Qt::Key_Down);  // the end activity
        ASSERT_EQ(Form17->SelectedKegiatanRecNo, -2);
        Form17->StringGrid2->setFocus(Qt::TabFocusReason);
        Form17->StringGrid2->setCurrentCell(0, PreColKode);
        QTest::keyClick(Form17->StringGrid2, Qt::Key_Down);
        QTest::keyClick(Form17->StringGrid2, Qt::Key_Down);
        ASSERT_EQ(Form17->Edit2->text(), "2");
        const QByteArray before = f.DocBytes();
        ASSERT_TRUE(TabTo(Form17->Button1, true));
        QTest::keyClick(Form17->Button1, Qt::Key_Space);
        EXPECT_EQ(Messages(), c.message);
        EXPECT_EQ(f.DocBytes(), before);
        EXPECT_EQ(PendahuluAkhir, "+1");
        f.dialogs.messages.clear();
        Form17->mnTampil1->trigger();
        EXPECT_EQ(Messages(), c.message);
        EXPECT_EQ(ResultFlag, 1);
        EXPECT_TRUE(!Form32 || !Form32->isVisible());
        EXPECT_EQ(f.DocBytes(), before);
        TearDown();
        f.dialogs.messages.clear();
    }
}
