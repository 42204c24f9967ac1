/*
 * Checks the conversion between the K and Fc concrete grades, first as plain functions and then
 * through the TForm33 window. The free tests call KToFc, FcToK, FormatGeneral and MutuBetonTable
 * directly, including once under a comma-decimal default locale. The fixture shows and activates
 * the window so that simulated keys and clicks reach it, while d.messages collects every message
 * text the window shows. Edit1/Edit2 with Button1 convert K to Fc, Edit3/Edit4 with Button2
 * convert Fc to K, and each test also checks which of the two tables StringGrid1 holds afterwards.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/messages.h"
#include "tests/support/scripted_dialogs.h"
#include "tools/calc_logic.h"
#include "tools/concrete_grade_window.h"

// The expected pairs follow a factor of 0.083: K 100 gives 100 × 0.083 = 8.3, and Fc 25 gives 25 /
// 0.083 ≈ 301.204819277108. Going back, 8.3 returns exactly 100. FormatGeneral drops trailing
// zeros ("0", "10.375") and keeps at most 15 significant digits.
TEST(ConcreteGrade, Conversions) {
    struct {
        bool toFc;
        long double in;
        const char* out;
    } cases[] = {
        {true, 100, "8.3"},   {true, 125, "10.375"},  {true, 475, "39.425"},  {true, 0, "0"},
        {true, 250.5L, "20.7915"},
        {false, 25, "301.204819277108"},  {false, 10, "120.481927710843"},
        {false, 30, "361.44578313253"},   {false, 85, "1024.09638554217"},
        {false, 8.3L, "100"},
    };
    // The expected text is streamed into the failure message, so a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.toFc ? KToFc(c.in) : FcToK(c.in)), QString::fromLatin1(c.out)) << c.out;
}

// The K table runs from 100 to 475 in steps of 25 (100 + 15 × 25 = 475). The Fc table runs from 10
// to 85 in steps of 5, so its row 1 is 15 / 0.083 ≈ 180.722891566265. The column titles swap order
// with the direction.
TEST(ConcreteGrade, Tables) {
    const auto k = MutuBetonTable(true);
    ASSERT_EQ(k.size(), 16u);
    EXPECT_EQ(k[0].first, QStringLiteral("100"));
    EXPECT_EQ(k[0].second, QStringLiteral("8.3"));
    EXPECT_EQ(k[1].first, QStringLiteral("125"));
    EXPECT_EQ(k[1].second, QStringLiteral("10.375"));
    EXPECT_EQ(k[15].first, QStringLiteral("475"));
    EXPECT_EQ(k[15].second, QStringLiteral("39.425"));
    const auto fc = MutuBetonTable(false);
    ASSERT_EQ(fc.size(), 16u);
    EXPECT_EQ(fc[0].first, QStringLiteral("10"));
    EXPECT_EQ(fc[0].second, QStringLiteral("120.481927710843"));
    EXPECT_EQ(fc[1].second, QStringLiteral("180.722891566265"));
    EXPECT_EQ(fc[15].first, QStringLiteral("85"));
    EXPECT_EQ(fc[15].second, QStringLiteral("1024.09638554217"));
    EXPECT_EQ(MutuBetonTitles(true), (QStringList{QStringLiteral("K (Kg/m2)"), QStringLiteral("Fc (MPa atau N/mm2)")}));
    EXPECT_EQ(MutuBetonTitles(false), (QStringList{QStringLiteral("Fc (MPa atau N/mm2)"), QStringLiteral("K (Kg/m2)")}));
}

// The default locale also changes the decimal separator in the table texts, since row 3 of the Fc
// table is 25 / 0.083. It is reset to C afterwards so that later tests still see "." as the
// separator.
TEST(ConcreteGrade, CommaLocale) {
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(FormatGeneral(KToFc(100)), QStringLiteral("8,3"));
    EXPECT_EQ(MutuBetonTable(false)[3].second, QStringLiteral("301,204819277108"));
    QLocale::setDefault(QLocale::c());
}

// d is declared before w, so it is constructed first and destroyed last, and it outlives the
// window on both ends.
class ConcreteWindow : public ::testing::Test {
protected:
    // Focus and key checks only work once the window is active; the ASSERT aborts the test if
    // activation times out.
    void SetUp() override {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Clicks the centre of the row's first-column cell inside the viewport, as a user would, so
    // the window's own click handling runs; the ASSERT catches a row past the end.
    void clickRow(int row) {
        QTableWidgetItem* item = w.StringGrid1->item(row, 0);
        ASSERT_NE(item, nullptr);
        const QRect r = w.StringGrid1->visualItemRect(item);
        QTest::mouseClick(w.StringGrid1->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Assumes the header item exists for the column.
    QString title(int col) { return w.StringGrid1->horizontalHeaderItem(col)->text(); }
    ScriptedDialogs d;
    TForm33 w;
};

// Edit1 starts at 100, so Button1 yields 100 × 0.083 in the read-only Edit2.
TEST_F(ConcreteWindow, KToFcAndBack) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Koversi"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("100"));
    EXPECT_TRUE(w.showsKTable());
    EXPECT_EQ(w.StringGrid1->rowCount(), 16);
    EXPECT_EQ(title(0), QStringLiteral("K (Kg/m2)"));
    EXPECT_EQ(w.StringGrid1->columnWidth(0), 220);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("8.3"));
    EXPECT_TRUE(w.Edit2->isReadOnly());

    w.Edit3->setFocus();
    QTest::keyClicks(w.Edit3, QStringLiteral("25"));
    // Besides converting, this switches StringGrid1 to the Fc table, whose first row is 10.
    QTest::keyClick(w.Edit3, Qt::Key_Return);  // Enter presses "=  K (Kg/m2)"
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("301.204819277108"));
    EXPECT_FALSE(w.showsKTable());
    EXPECT_EQ(title(0), QStringLiteral("Fc (MPa atau N/mm2)"));
    EXPECT_EQ(w.StringGrid1->item(0, 0)->text(), QStringLiteral("10"));
    EXPECT_TRUE(d.messages.isEmpty());
}

// A click on the Fc table's row 4, which is 10 + 4 × 5 = 30, fills Edit3 with 30 and Edit4 with 30
// / 0.083.
TEST_F(ConcreteWindow, ClickingARowTakesItIntoTheFields) {
    w.Edit3->setText(QStringLiteral("25"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    clickRow(4);  // "30"
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("30"));
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("361.44578313253"));
    // the K table fills the K fields
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // Row 2 of the K table is 100 + 2 × 25 = 150, which gives 150 × 0.083 = 12.45.
    clickRow(2);
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("150"));
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("12.45"));
    // showing the window again shows the K table
    w.Edit3->setText(QStringLiteral("40"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    w.hide();
    // Showing the window again brings back the K table, even though Button2 had last switched to
    // Fc.
    w.show();
    EXPECT_TRUE(w.showsKTable());
    EXPECT_EQ(w.StringGrid1->item(0, 0)->text(), QStringLiteral("100"));
}

// On an empty field the empty-field message appears, focus returns to Edit1 and Edit2 keeps its
// earlier result.
TEST_F(ConcreteWindow, EmptyAndBadInput) {
    w.Edit1->clear();
    w.Edit2->setText(QStringLiteral("8.3"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], EmptyFieldMsgText());
    EXPECT_TRUE(w.Edit1->hasFocus());
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("8.3"));
    // a text with two separators: the not-a-number message, nothing changed
    w.Edit3->setText(QStringLiteral("25"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    w.Edit1->setText(QStringLiteral("1.2.3"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    ASSERT_EQ(d.messages.size(), 2);
    EXPECT_EQ(d.messages[1], NotNumberMsgText());
    EXPECT_TRUE(w.Edit1->hasFocus());
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("8.3"));
    // Since the table is still Fc, a bad number stops the conversion before the table is switched.
    EXPECT_FALSE(w.showsKTable());  // the table stays as it was
    w.Edit3->clear();
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    EXPECT_EQ(d.messages.back(), EmptyFieldMsgText());
    EXPECT_TRUE(w.Edit3->hasFocus());
}

TEST_F(ConcreteWindow, KeyFilterAndAnchoredTable) {
    w.Edit1->clear();
    w.Edit1->setFocus();
    // The typed letter and minus are dropped, and the comma is entered as the decimal point.
    QTest::keyClicks(w.Edit1, QStringLiteral("2a5-0,5"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("250.5"));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    // 250.5 × 0.083 = 20.7915.
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("20.7915"));
    const QRect before = w.StringGrid1->geometry();
    // The grid grows by exactly the window's growth, so it follows all four edges.
    w.resize(w.width() + 100, w.height() + 60);
    EXPECT_EQ(w.StringGrid1->width(), before.width() + 100);
    EXPECT_EQ(w.StringGrid1->height(), before.height() + 60);
}
