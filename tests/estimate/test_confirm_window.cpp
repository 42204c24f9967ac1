// The bill deletions from the main window's popups, through the Ya/Tidak
// window, with real widgets offscreen and the document bytes checked.
#include "tests/estimate/price_bill_fixture.h"

#include "estimate/confirm_actions.h"
#include "estimate/main_window.h"
#include "estimate/confirm_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace pbfx;

namespace {

const QChar CR(13);
// The item codes "ls" and "taksir" and the city record come from the fixture. The questions here
// are compared against line feeds because they are read back from the label.
const QChar LF(10); // the label shows the question's carriage returns as line breaks

class BillDeleteWindow : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<Folder>();
        f->Db({fx::uraianRec(akKota, "Bandung")});
        QByteArray proyek = fx::vorb(dkProyek);
        fx::text(proyek, 1, "P-01");
        // Record 0 is a project header, so each position here is one past the matching position in
        // the other bill fixtures.
        f->Doc({
            proyek,                               // 0
            fx::divisi(1, "D1", "Persiapan"),     // 1
            fx::rabItem(1, "D1", "ls", 2, 100),   // 2
            fx::divisi(2, "D2", "Struktur"),      // 3
            fx::rabItem(2, "D2", "B.1", 1, 50),   // 4
            fx::rabItem(3, "D2", "taksir", 1, 70, 2), // 5
        });
        // The global Form1 must point at the window, so TearDown deletes it and sets it back to
        // null.
        Form1 = new TForm1;
        m = Form1;
        // The popups are wired before the first refresh; Button1Click then fills both grids from
        // the document.
        InstallBillDeletion(m);
        m->show();
        m->resize(800, 600);
        m->Button1Click(); // "Segarkan RAB"
        QApplication::processEvents();
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
        // Both deletion codes have their handlers removed, and the folder is released last.
        UnregisterConfirmAction(ConfirmDeleteRabItem);
        UnregisterConfirmAction(ConfirmDeleteRabDivisi);
        f.reset();
    }
    void ClickCell(QTableWidget* g, int row, int col) {
        // The click goes to the cell's centre through the viewport like a real mouse click. The
        // assertion fails if the cell is not laid out on screen.
        const QRect r = g->visualItemRect(g->item(row, col));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    static QString Cell(QTableWidget* g, int row, int col) {
        const QTableWidgetItem* i = g->item(row, col);
        return i ? i->text() : QString();
    }

    std::unique_ptr<Folder> f;
    TForm1* m = nullptr;
};

}  // namespace

TEST_F(BillDeleteWindow, ItemQuestionNamesTheClickedItemThenYaDeletesIt) {
    // The item grid shows the three items with the highest number first, so row 1 holds item 2.
    ASSERT_EQ(m->StringGrid4->rowCount(), 3);
    ASSERT_TRUE(m->mhHapus4->isVisible());
    ClickCell(m->StringGrid4, 1, 1); // item 2 (B.1)
    // Moving the current row without a click does not change the question, which still names the
    // clicked item.
    m->StringGrid4->setCurrentCell(2, 1); // the current row moves on without a click
    m->mhHapus4->trigger();
    ASSERT_NE(Form19, nullptr);
    EXPECT_TRUE(Form19->isVisible());
    EXPECT_FALSE(m->isEnabled());
    EXPECT_EQ(ConfirmAction, ConfirmDeleteRabItem);
    EXPECT_EQ(Form19->Label1->text(), QStringLiteral("No: 2") + LF + QStringLiteral("Analisis: B.1") + LF +
                                          QStringLiteral("Uraian: Uraian B.1") + LF +
                                          QStringLiteral("Akan dihapus?"));
    const QByteArray before = f->DocBytes();
    Form19->Button1->click();
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(m->isEnabled());
    QByteArray expected = before;
    // Record 4 is B.1. D2 still holds item 3 in record 5, so its division record 3 stays.
    expected[4 * 912] = 0; // only B.1's record is freed; D2 keeps item 3
    EXPECT_EQ(f->DocBytes(), expected);
    // both tables by number, highest first
    ASSERT_EQ(m->StringGrid4->rowCount(), 2);
    EXPECT_EQ(Cell(m->StringGrid4, 0, 1), "3");
    EXPECT_EQ(Cell(m->StringGrid4, 1, 1), "1");
    EXPECT_EQ(Cell(m->StringGrid3, 0, 1), "2");
    // The remaining items give 2 × 100 + 1 × 70 = 270.
    EXPECT_EQ(m->Label2->text(), "270");

    // "Hapus" again on the row already deleted
    m->mhHapus4->trigger();
    EXPECT_EQ(f->dialogs.messages,
              QStringList{"Klik kiri dulu data yang akan dihapus, setelah itu baru klik kanan."});
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(m->isEnabled());
}

TEST_F(BillDeleteWindow, NoItemClickedYet) {
    m->mhHapus4->trigger();
    EXPECT_EQ(f->dialogs.messages, QStringList{NoSelectionMsgText()});
    // Form19 may not have been created yet, so the check allows a null pointer.
    EXPECT_TRUE(Form19 == nullptr || !Form19->isVisible());
}

TEST_F(BillDeleteWindow, TidakKeepsEverything) {
    ClickCell(m->StringGrid4, 0, 1);
    const QByteArray before = f->DocBytes();
    m->mhHapus4->trigger();
    Form19->Button2->click();
    EXPECT_TRUE(m->isEnabled());
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_EQ(f->DocBytes(), before);
}

TEST_F(BillDeleteWindow, DivisionDeletionFromItsPopup) {
    // The division popup takes its row from the current cell, without a click.
    m->StringGrid3->setCurrentCell(1, 2); // D2
    m->mnHapus->trigger();
    ASSERT_TRUE(Form19->isVisible());
    EXPECT_EQ(Form19->Label1->text(), QStringLiteral("No: 2") + LF + QStringLiteral("Kode: D2") + LF +
                                          QStringLiteral("Struktur") + LF + DivisiQuestionLine());
    const QByteArray before = f->DocBytes();
    Form19->Button1->click();
    QByteArray expected = before;
    // D2 and both of its items are freed, including the one with sub-division kind 2.
    for (int pos : {3, 4, 5}) expected[pos * 912] = 0;
    EXPECT_EQ(f->DocBytes(), expected);
    EXPECT_TRUE(m->isEnabled());
    ASSERT_EQ(m->StringGrid3->rowCount(), 1);
    EXPECT_EQ(Cell(m->StringGrid3, 0, 2), "D1");
    ASSERT_EQ(m->StringGrid4->rowCount(), 1);

    // the row now holds D1; an empty table asks nothing
    m->StringGrid3->setRowCount(0);
    m->mnHapus->trigger();
    EXPECT_EQ(f->dialogs.messages,
              QStringList{"Klik kiri dulu data yang akan dihapus, setelah itu baru klik kanan."});
}
