// The start-and-duration editor: the check and store of one edited cell
// (bytes of the document checked), the starts fitted to a recomputed
// network, and the window offscreen (its rows, the cell editor, sorting,
// closing back to the main window or the network editor, scaling).
#include "tests/estimate/price_bill_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "estimate/main_window.h"
#include "estimate/table_edit.h"
#include "schedule/start_duration.h"
#include "schedule/start_duration_window.h"

using namespace pbfx;

namespace {

QByteArray ProyekRec(int32_t days) {
    QByteArray r = fx::vorb(dkProyek);
    fx::text(r, 1, "P-01");
    fx::i32(r, vorb::Nomor, days);
    return r;
}

QByteArray ItemRec(int32_t nomor, uint16_t sub, int32_t mulai, int32_t durasi) {
    QByteArray r = fx::rabItem(nomor, "D1", "ls", 1, 100, sub);
    fx::text(r, vorb::Uraian, "Pekerjaan " + QByteArray::number(nomor));
    fx::i32(r, vorb::Mulai, mulai);
    fx::i32(r, vorb::Durasi, durasi);
    return r;
}

// Positions: 0 project (70 days: 10 weeks), 1 division, 2 item no. 3
// (start 4, 2 weeks), 3 item no. 1, 4 a heading row no. 2 (not counted),
// 5 item no. 4 of sub-division 2.
std::vector<QByteArray> Bill() {
    return {ProyekRec(70), fx::divisi(1, "D1", "Persiapan"), ItemRec(3, 0, 4, 2), ItemRec(1, 0, 0, 3),
            ItemRec(2, 1, 0, 0), ItemRec(4, 2, 1, 1)};
}

// The document's bytes with one 32-bit field of one record replaced.
QByteArray WithField(QByteArray bytes, int pos, int offset, int32_t value) {
    QByteArray rec = bytes.mid(pos * 912, 912);
    fx::i32(rec, offset, value);
    bytes.replace(pos * 912, 912, rec);
    return bytes;
}

TVorb Activity(int32_t recNo, int32_t earliest, uint16_t latest) {
    TVorb a;
    a.RecNo = recNo;
    a.Mulai = earliest;
    a.SubDivisi = latest;
    return a;
}

}  // namespace

// ---- One edited cell -----------------------------------------------------------------------

TEST(StartDuration, EditsAreCheckedAndStoredAtOnce) {
    const QString limit = JadwalLimitMsgText(10);
    struct Case {
        const char* rule;
        int col;
        QString recNo, durasi, mulai, typed;
        int32_t stored;  // the value in the file, or -100 when nothing is written
        QString message;
    } cases[] = {
        {"a duration that fits", JadwalColDurasi, "2", "2", "4", "6", 6, {}},
        {"one week too many", JadwalColDurasi, "2", "2", "4", "7", -100, limit},
        {"a start that fits", JadwalColMulai, "2", "2", "4", "8", 8, {}},
        {"a start one week too late", JadwalColMulai, "2", "2", "4", "9", -100, limit},
        {"a duration of 0 is stored", JadwalColDurasi, "2", "2", "4", "0", 0, {}},
        {"blanks around a number", JadwalColMulai, "2", "2", "4", " 3 ", 3, {}},
        {"empty", JadwalColDurasi, "2", "2", "4", "", -100, EmptyCellMsgText()},
        {"not a whole number", JadwalColDurasi, "2", "2", "4", "2,5", -100, JadwalNotIntegerMsgText()},
        {"letters", JadwalColMulai, "2", "2", "4", "dua", -100, JadwalNotIntegerMsgText()},
        {"the partner cell is not a number", JadwalColDurasi, "2", "2", "?", "1", -100, JadwalNotIntegerMsgText()},
        {"a negative start", JadwalColMulai, "2", "2", "4", "-1", -100, JadwalNegativeMsgText()},
        {"a negative duration", JadwalColDurasi, "2", "2", "4", "-2", -100, JadwalNegativeMsgText()},
        {"a row of no item", JadwalColDurasi, "99", "2", "4", "1", -100, {}},
        {"a column that is not edited", JadwalColUraian, "2", "2", "4", "baru", -100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Folder f;
        f.Doc(Bill());
        const QByteArray before = f.DocBytes();
        const QString old = c.col == JadwalColMulai ? c.mulai : c.durasi;
        const TJadwalCellEdit r = EditJadwalCell(c.col, {c.recNo, c.durasi, c.mulai}, old, c.typed);
        EXPECT_EQ(f.dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(r.stored, c.stored != -100);
        if (c.stored == -100) {
            EXPECT_EQ(r.text, old);
            EXPECT_EQ(f.DocBytes(), before);
            continue;
        }
        EXPECT_EQ(r.text, QString::number(c.stored));
        const int offset = c.col == JadwalColDurasi ? vorb::Durasi : vorb::Mulai;
        EXPECT_EQ(f.DocBytes(), WithField(before, 2, offset, c.stored));  // that field and nothing else
        const TVorb& item = RabItems[0];
        EXPECT_EQ(item.RecNo, 2);
        EXPECT_EQ(c.col == JadwalColDurasi ? item.Durasi : item.Mulai, c.stored);
    }
}

TEST(StartDuration, TheBoundFollowsTheProjectDuration) {
    Folder f;
    f.Doc(Bill());
    Proyek[0].Nomor = 71;  // 11 weeks, the last a partial one
    EXPECT_TRUE(EditJadwalCell(JadwalColDurasi, {"2", "2", "4"}, "2", "7").stored);
    Proyek[0].Nomor = 0;  // no weeks: nothing fits
    EXPECT_FALSE(EditJadwalCell(JadwalColDurasi, {"2", "7", "4"}, "7", "0").stored);
    EXPECT_EQ(f.dialogs.last(), JadwalLimitMsgText(0));
}

// ---- Starts fitted to the network ----------------------------------------------------------------

TEST(StartDuration, StartsMoveToFitTheNetwork) {
    Folder f;
    f.Doc(Bill());
    const QByteArray before = f.DocBytes();
    // item at 2 starts in week 4, the network allows 1 (latest 3): it moves
    // to 3; item at 3 starts at 0 but cannot before 2: it moves to 2; item at
    // 5 starts where the network puts it. The start and end activities (-1,
    // -2) belong to no item.
    const int moved = MoveStartsToNetwork({Activity(-1, 0, 0), Activity(2, 1, 3), Activity(3, 2, 5),
                                           Activity(5, 1, 9), Activity(-2, 8, 0)});
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(f.DocBytes(), WithField(WithField(before, 2, vorb::Mulai, 3), 3, vorb::Mulai, 2));
    EXPECT_EQ(f.dialogs.messages, QStringList());
}

// ---- The window --------------------------------------------------------------------------------------

namespace {

class Form9Window : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<Folder>();
        f->Db({fx::uraianRec(akKota, "Kendari")});
        f->Doc(Bill());
        Form1 = new TForm1;
        Form1->show();
        Form1->FillRabItemGrid();
        CreateForm9();
        g = Form9->StringGrid1;
    }
    void TearDown() override {
        delete Form9;
        delete Form1;
        Form1 = nullptr;
        Form9NetworkSeamReset();
        DurasiFromCpm = 0;
        f.reset();
    }
    static void Form9NetworkSeamReset() { Form9Network = TForm9NetworkSeam{}; }

    QString Cell(int row, int col) const {
        const QTableWidgetItem* i = g->item(row, col);
        return i ? i->text() : QString();
    }
    int RowOf(int recNo) const {
        for (int r = 0; r < g->rowCount(); ++r)
            if (Cell(r, JadwalColRecNo) == QString::number(recNo)) return r;
        return -1;
    }
    // The cell editor open in the table, if any.
    QLineEdit* Editor() const {
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Selects the cell, opens its editor, types the text and presses Enter.
    bool Type(int row, int col, const QString& text) {
        Form9->activateWindow();
        QApplication::setActiveWindow(Form9);
        QApplication::processEvents();  // let the window's activation settle before the editor opens
        g->setFocus();
        g->setCurrentCell(row, col);
        g->editItem(g->item(row, col));
        QApplication::processEvents();
        QLineEdit* e = Editor();
        if (!e) return false;
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        return true;
    }

    std::unique_ptr<Folder> f;
    QTableWidget* g = nullptr;
};

}  // namespace

TEST_F(Form9Window, ListsTheCountedItemsByNumberAndStoresEdits) {
    mnBuatTSClick(Form1);
    ASSERT_TRUE(Form9->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    EXPECT_EQ(Form9->windowTitle(), AppTitle);
    ASSERT_EQ(g->rowCount(), 3);  // the heading row no. 2 is not listed
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Cell(r, JadwalColNo), QString::number(QList<int>{1, 3, 4}[r]));
    EXPECT_EQ(Cell(1, JadwalColKode), "ls");
    EXPECT_EQ(Cell(1, JadwalColUraian), "Pekerjaan 3");
    EXPECT_EQ(Cell(1, JadwalColDurasi), "2");
    EXPECT_EQ(Cell(1, JadwalColMulai), "4");
    EXPECT_FALSE(g->isColumnHidden(JadwalColMulai));
    EXPECT_TRUE(g->isColumnHidden(JadwalColRecNo));
    EXPECT_EQ(RabItems.front().Nomor, 1);  // the bill is left sorted by number

    // only durations and starts open an editor
    for (int col = JadwalColNo; col <= JadwalColMulai; ++col) {
        g->setCurrentCell(0, col);
        g->editItem(g->item(0, col));
        QApplication::processEvents();
        QLineEdit* e = Editor();
        EXPECT_EQ(e != nullptr, col == JadwalColDurasi || col == JadwalColMulai) << col;
        if (e) QTest::keyClick(e, Qt::Key_Escape);
    }

    const QByteArray before = f->DocBytes();
    ASSERT_TRUE(Type(1, JadwalColDurasi, "6"));
    EXPECT_EQ(Cell(1, JadwalColDurasi), "6");
    EXPECT_EQ(f->DocBytes(), WithField(before, 2, vorb::Durasi, 6));

    ASSERT_TRUE(Type(1, JadwalColDurasi, "7"));
    EXPECT_EQ(f->dialogs.messages, QStringList{JadwalLimitMsgText(10)});
    EXPECT_EQ(Cell(1, JadwalColDurasi), "6");
    EXPECT_EQ(f->DocBytes(), WithField(before, 2, vorb::Durasi, 6));

    // sorted by a column title, an edit still reaches its own item
    g->horizontalHeader()->sectionClicked(JadwalColUraian);
    g->horizontalHeader()->sectionClicked(JadwalColUraian);  // descending
    ASSERT_EQ(Cell(0, JadwalColUraian), "Pekerjaan 4");
    ASSERT_TRUE(Type(RowOf(5), JadwalColMulai, "3"));
    EXPECT_EQ(f->DocBytes(), WithField(WithField(before, 2, vorb::Durasi, 6), 5, vorb::Mulai, 3));

    // closing returns to the main window, its item table refilled
    Form1->StringGrid4->setRowCount(0);
    Form9->close();
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(Form1->StringGrid4->rowCount(), int(RabItems.size()));
}

TEST_F(Form9Window, ClosingStoresAnEditStillOpen) {
    mnBuatTSClick(Form1);
    const QByteArray before = f->DocBytes();
    Form9->activateWindow();
    QApplication::setActiveWindow(Form9);
    QApplication::processEvents();
    g->setCurrentCell(RowOf(3), JadwalColDurasi);
    g->editItem(g->item(RowOf(3), JadwalColDurasi));
    QApplication::processEvents();
    QLineEdit* e = Editor();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, "5");  // no Enter: the window is closed while the editor is open
    Form9->close();
    EXPECT_EQ(f->DocBytes(), WithField(before, 3, vorb::Durasi, 5));
    EXPECT_TRUE(Form1->isEnabled());
    // the main window's item table already shows it
    const QTableWidget* items = Form1->StringGrid4;
    int row = 0;
    while (row < items->rowCount() && items->item(row, ItemColUraian)->text() != "Pekerjaan 1") ++row;
    ASSERT_LT(row, items->rowCount());
    EXPECT_EQ(items->item(row, ItemColDurasi)->text(), "5");
}

TEST_F(Form9Window, FromTheNetworkEditorOnlyDurationsAndTheStartsFitTheNetwork) {
    QWidget editor;  // stands in for the network editor (not shown: it would take the focus)
    int refilled = 0;
    bool succeed = false;
    Form9Network.RefillEditor = [&] { ++refilled; };
    Form9Network.RecomputeNetwork = [&](std::vector<TVorb>& activities) {
        // what a computation leaves when it stops: every start at 0
        activities = {Activity(2, succeed ? 6 : 0, 0), Activity(3, 0, 0), Activity(5, 0, 0)};
        return succeed;
    };

    ShowForm9FromNetwork(&editor);
    ASSERT_TRUE(Form9->isVisible());
    EXPECT_FALSE(editor.isEnabled());
    EXPECT_TRUE(g->isColumnHidden(JadwalColMulai));
    ASSERT_TRUE(Type(RowOf(2), JadwalColDurasi, "4"));
    const QByteArray edited = f->DocBytes();
    EXPECT_EQ(fx::readI32(f->DocRecord(2), vorb::Durasi), 4);

    // a failed computation changes nothing
    Form9->close();
    EXPECT_EQ(f->DocBytes(), edited);
    EXPECT_TRUE(editor.isEnabled());
    EXPECT_EQ(refilled, 1);
    EXPECT_EQ(DurasiFromCpm, 0);
    EXPECT_EQ(RabItems.size(), 4u);  // the document was read again

    // a computed network moves the starts that do not fit it
    succeed = true;
    ShowForm9FromNetwork(&editor);
    Form9->close();
    EXPECT_EQ(f->DocBytes(), WithField(WithField(edited, 2, vorb::Mulai, 6), 5, vorb::Mulai, 0));
    EXPECT_EQ(refilled, 2);
    EXPECT_TRUE(editor.isEnabled());

    // the popup command afterwards shows the starts again
    mnBuatTSClick(Form1);
    EXPECT_FALSE(g->isColumnHidden(JadwalColMulai));
    Form9->close();
}

TEST_F(Form9Window, GridScalesWithTheWindow) {
    mnBuatTSClick(Form1);
    struct Case {
        int width, height, font, row, gridWidth, gridHeight;
    } cases[] = {
        {640, 480, 10, 20, 640, 472},     // design size
        {960, 576, 12, 24, 960, 566},     // 1.2 high: the font grows
        {1280, 960, 14, 30, 1280, 944},   // 2 high: 20 would be too large, 14 with a fixed row height
        {500, 400, 10, 20, 640, 472},     // never below the design
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Form9->resize(c.width, c.height);
        Form9->FormResize();
        EXPECT_EQ(g->font().pointSize(), c.font);
        EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), c.row);
        EXPECT_EQ(g->width(), c.gridWidth);
        EXPECT_EQ(g->height(), c.gridHeight);
        const int shares[] = {0, 4, 8, 30, 8, 8};
        for (int col = JadwalColNo; col <= JadwalColMulai; ++col)
            EXPECT_EQ(g->columnWidth(col), c.gridWidth * shares[col] / 60) << col;
    }
    Form9->close();
}
