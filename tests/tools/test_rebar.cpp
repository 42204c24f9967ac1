/*
 * Tests the rebar calculations and the TForm22 window. BesiBerat gives the weight from the
 * diameter and length, BesiHarga the price from these and a unit price, and BesiPanjang the length
 * from a weight; BesiPanjang returns no value for a diameter of 0. The *Text functions format each
 * result. BesiTable builds the price table. In the window, Edit8 is the diameter, Edit9 the
 * length, Edit10 the weight, Edit11 the unit price, Edit12 the price, and Edit13/Edit14 the
 * weight-to-length pair. Button9, Button10, Button11 and Button8 compute, refill the table and
 * clear, and d.messages collects any errors.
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
#include "tools/rebar_window.h"
#include "tools/tools_windows.h"

TEST(Rebar, WeightPriceLength) {
    struct {
        double d, len, price;
        const char* berat;
        const char* harga;
    } cases[] = {
        {13, 1, 0, "1.0424", "0"},
        {10, 12, 0, "7.4014", "0"},
        {13, 1, 15000, "1.0424", "15,635.5179"},
        {8, 12, 12500, "4.7369", "59,211.4286"},
        {0, 12, 10000, "0", "0"},
        {6, 0, 10000, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BesiBeratText(BesiBerat(c.d, c.len)), QString::fromLatin1(c.berat)) << c.d << " " << c.len;
        EXPECT_EQ(BesiHargaText(BesiHarga(c.d, c.len, c.price)), QString::fromLatin1(c.harga)) << c.d;
    }
    EXPECT_NEAR(BesiBerat(13, 1), 1.04237, 1e-5);

    // 100 / 1.04237 ≈ 95.936, which shows as "95.94" with 2 decimals.
    const auto len = BesiPanjang(13, 100);
    ASSERT_TRUE(len);
    EXPECT_EQ(BesiPanjangText(*len), QStringLiteral("95.94"));
    EXPECT_EQ(BesiPanjangText(*BesiPanjang(10, 7.4014)), QStringLiteral("12"));
    EXPECT_FALSE(BesiPanjang(0, 100));  // no length for a diameter of 0
    EXPECT_FALSE(BesiPanjang(0, 0));
}

TEST(Rebar, Table) {
    // Two rows per diameter from 1 to 21, with lengths 1 and 12, so the diameter d sits at rows
    // 2(d − 1) and 2(d − 1) + 1.
    const auto rows = BesiTable(10000);
    ASSERT_EQ(rows.size(), 42u);
    for (int d = 1; d <= 21; ++d) {
        const BesiRow& one = rows[static_cast<size_t>(2 * (d - 1))];
        const BesiRow& twelve = rows[static_cast<size_t>(2 * (d - 1) + 1)];
        EXPECT_EQ(one.diameter, QString::number(d));
        EXPECT_EQ(one.panjang, QStringLiteral("1"));
        EXPECT_EQ(twelve.diameter, QString::number(d));
        EXPECT_EQ(twelve.panjang, QStringLiteral("12"));
    }
    // Row 24 is 2 × 12, that is 13 mm at 1 m, and row 19 is 10 mm at 12 m. Both prices match the
    // 4-decimal weight × 10000.
    EXPECT_EQ(rows[24].berat, QStringLiteral("1.0424"));  // 13 mm, 1 m
    EXPECT_EQ(rows[24].harga, QStringLiteral("10,424"));
    EXPECT_EQ(rows[19].berat, QStringLiteral("7.4014"));  // 10 mm, 12 m
    EXPECT_EQ(rows[19].harga, QStringLiteral("74,014"));
    // A unit price of 0 gives a price of "0" in every row.
    for (const BesiRow& r : BesiTable(0)) EXPECT_EQ(r.harga, QStringLiteral("0"));
}

TEST(Rebar, LocaleSeparators) {
    // In this locale "." groups thousands and "," separates decimals. The default is reset so that
    // later tests use C again.
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(BesiBeratText(BesiBerat(13, 1)), QStringLiteral("1,0424"));
    EXPECT_EQ(BesiHargaText(BesiHarga(13, 1, 15000)), QStringLiteral("15.635,5179"));
    QLocale::setDefault(QLocale::c());
}

class RebarWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Cell text of the price table; assumes the item exists.
    QString cell(int r, int c) { return w.StringGrid2->item(r, c)->text(); }
    ScriptedDialogs d;
    TForm22 w;
};

TEST_F(RebarWindow, WeightAndPriceThroughEnter) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tabel  Berat Besi"));
    w.Edit8->setFocus();
    QTest::keyClicks(w.Edit8, QStringLiteral("13"));
    // Enter moves focus along the fields: Edit8 to Edit9, then to Edit11.
    QTest::keyClick(w.Edit8, Qt::Key_Return);
    EXPECT_TRUE(w.Edit9->hasFocus());
    QTest::keyClicks(w.Edit9, QStringLiteral("1"));
    QTest::keyClick(w.Edit9, Qt::Key_Return);
    EXPECT_TRUE(w.Edit11->hasFocus());
    // BesiActiveField records the field that has focus, by its number.
    EXPECT_EQ(w.BesiActiveField, 11);
    QTest::keyClick(w.Edit11, Qt::Key_Return);  // price empty: computed with 0
    EXPECT_EQ(w.Edit10->text(), QStringLiteral("1.0424"));
    // An empty unit price counts as 0.
    EXPECT_EQ(w.Edit12->text(), QStringLiteral("0"));
    QTest::keyClicks(w.Edit11, QStringLiteral("15000"));
    QTest::keyClick(w.Edit11, Qt::Key_Return);
    EXPECT_EQ(w.Edit12->text(), QStringLiteral("15,635.5179"));
    EXPECT_TRUE(d.messages.isEmpty());
}

TEST_F(RebarWindow, LengthFromWeight) {
    w.Edit8->setText(QStringLiteral("13"));
    w.Edit13->setFocus();
    // The minus sign is swallowed by the key filter, not by the calculation.
    QTest::keyClicks(w.Edit13, QStringLiteral("1-00"));  // the minus sign is swallowed
    EXPECT_EQ(w.Edit13->text(), QStringLiteral("100"));
    QTest::keyClick(w.Edit13, Qt::Key_Return);
    // Enter in Edit13 computes the length from the weight, with Edit8 as the diameter.
    EXPECT_EQ(w.Edit14->text(), QStringLiteral("95.94"));
    EXPECT_TRUE(d.messages.isEmpty());
}

TEST_F(RebarWindow, BadInput) {
    // a diameter of 0 has no length: the not-a-number message, no result
    w.Edit8->setText(QStringLiteral("0"));
    w.Edit13->setText(QStringLiteral("100"));
    // Button11 computes the length from the weight; the focus goes to the field at fault.
    QTest::mouseClick(w.Button11, Qt::LeftButton);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], NotNumberMsgText());
    EXPECT_TRUE(w.Edit8->hasFocus());
    EXPECT_TRUE(w.Edit14->text().isEmpty());
    // weight missing
    w.Edit8->setText(QStringLiteral("10"));
    w.Edit13->clear();
    QTest::mouseClick(w.Button11, Qt::LeftButton);
    EXPECT_EQ(d.messages.size(), 2);
    EXPECT_TRUE(w.Edit13->hasFocus());
    // length missing for the weight of a bar
    w.Edit9->clear();
    // Button9 computes the weight and price; on error Edit10 stays empty.
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    EXPECT_EQ(d.messages.size(), 3);
    EXPECT_TRUE(w.Edit9->hasFocus());
    EXPECT_TRUE(w.Edit10->text().isEmpty());
    // diameter not a number
    w.Edit8->setText(QStringLiteral("1.2.3"));
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    EXPECT_EQ(d.messages.size(), 4);
    EXPECT_EQ(d.messages.back(), NotNumberMsgText());
    EXPECT_TRUE(w.Edit8->hasFocus());
}

TEST_F(RebarWindow, TableSortAndPick) {
    // At start the table has a unit price of 0, so the price column shows "0".
    ASSERT_EQ(w.StringGrid2->rowCount(), 42);
    EXPECT_EQ(w.StringGrid2->horizontalHeaderItem(0)->text(), QStringLiteral("Diameter (mm)"));
    EXPECT_EQ(w.StringGrid2->columnWidth(0), 130);
    EXPECT_EQ(w.StringGrid2->columnWidth(3), 200);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("12"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("0"));
    // price entered, table refreshed
    w.Edit11->setText(QStringLiteral("10000"));
    // Button10 rebuilds the table with the unit price from Edit11.
    QTest::mouseClick(w.Button10, Qt::LeftButton);
    EXPECT_EQ(cell(24, 3), QStringLiteral("10,424"));
    // a click on a column title sorts the rows (by their texts), twice reverses
    QHeaderView* h = w.StringGrid2->horizontalHeader();
    const QPoint title1(h->sectionViewportPosition(1) + 10, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, title1);
    // Sorting column 1 by text puts the 21 rows of "1" first, so "12" begins at row 21. A second
    // click reverses the order.
    EXPECT_EQ(cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(21, 1), QStringLiteral("12"));
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, title1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("12"));
    // a click on a row takes diameter, length and weight into the fields
    QTableWidgetItem* item = w.StringGrid2->item(0, 0);
    const QString dia = item->text();
    QTest::mouseClick(w.StringGrid2->viewport(), Qt::LeftButton, {}, w.StringGrid2->visualItemRect(item).center());
    EXPECT_EQ(w.Edit8->text(), dia);
    // After the reversed sort, row 0 has length 12.
    EXPECT_EQ(w.Edit9->text(), QStringLiteral("12"));
    EXPECT_EQ(w.Edit10->text(), cell(0, 2));
    // refilling restores the order
    QTest::mouseClick(w.Button10, Qt::LeftButton);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(41, 0), QStringLiteral("21"));
    // "Bersih"
    QTest::mouseClick(w.Button8, Qt::LeftButton);
    for (QLineEdit* e : {w.Edit8, w.Edit9, w.Edit10, w.Edit11, w.Edit12, w.Edit13, w.Edit14})
        EXPECT_TRUE(e->text().isEmpty());
}

TEST_F(RebarWindow, ClosingEnablesTheMainWindow) {
    QWidget main;
    main.setEnabled(false);
    // The window re-enables ToolsMainWindow when it closes. The pointer is reset because main is a
    // local that goes away.
    ToolsMainWindow = &main;
    w.close();
    EXPECT_TRUE(main.isEnabled());
    ToolsMainWindow = nullptr;
}
