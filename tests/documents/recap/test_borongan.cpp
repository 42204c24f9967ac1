// The lump sum of one bill item (the popup commands of the bill table and
// the window Form4 with its subcontract percentage).
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "core/bill_entry.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "documents/recap/borongan_window.h"
#include "estimate/main_window.h"
#include "tests/documents/recap/recap_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// Each test starts from the sample bill, a fresh main window Form1 and lump-sum window Form4 held
// in the globals, and a filled bill grid. The popup commands read their row from that grid.
// dialogs_ records every message the code under test shows, so tests can compare the exact texts.
class Borongan : public ::testing::Test {
protected:
    void SetUp() override {
        recapfx::LoadSampleBill();
        Form1 = new TForm1;
        Form4 = new TForm4;
        Form1->FillRabItemGrid();
    }
    // Resetting the globals after deleting both windows keeps prices or the factor changed by one
    // test from reaching the next.
    void TearDown() override {
        delete Form4;
        delete Form1;
        testglobals::ResetCoreGlobals();
    }
    // Grid rows follow RabItems order: row 1 is the sub-division heading, row 3 the A.1 item of
    // volume 1,500, and row 4 the remark line.
    void Choose(int row) { Form1->StringGrid4->setCurrentCell(row, 2); }
    ScriptedDialogs dialogs_;
};

// The A.1 labour part is 0.1 × 100,000 + 0.05 × 150,000 = 17,500, so with factor 1.1 it is 19,250.
// The share is 19,250 / 39,050 ≈ 49.3 %, the same as 17,500 / 35,500. The total is 19,250 × 1,500
// = 28,875,000.
TEST_F(Borongan, PartPriceShareTotalAndResourceRows) {
    HargaFaktor = 1.1;
    RabItems[3].HargaSatuan = 1.1 * 35500;  // the bill price holds the factor
    TBoronganItem b;
    ASSERT_TRUE(ComputeBoronganItem(BoronganGroup::Tenaga, RabItems[3], &b));
    EXPECT_NEAR(b.Harga, 1.1 * 17500, 1e-9);
    // the part's share of the item's own price, the factor counted once
    EXPECT_NEAR(b.Share, 100.0 * 17500 / 35500, 1e-9);
    // volume 1,500 taken as a number (the table shows it grouped)
    EXPECT_NEAR(b.Total, 1.1 * 17500 * 1500, 1e-6);
    // Rows keep the order of the coefficient list. Each Jumlah is the coefficient times the
    // volume: 0.1 × 1,500 = 150 and 0.05 × 1,500 = 75.
    ASSERT_EQ(b.Lines.size(), 2u);
    EXPECT_EQ(b.Lines[0].Kode, QStringLiteral("L01"));
    EXPECT_NEAR(b.Lines[0].Jumlah, 150, 1e-9);
    EXPECT_NEAR(b.Lines[1].Jumlah, 75, 1e-9);
}

// The extra line raises the material price from 3,000 to 2 × 1,500 + 1 × 300,000 = 303,000, yet
// the row list still holds only the exact-code M01 line.
TEST_F(Borongan, RowsMatchResourceCodesExactlyWhileThePriceIgnoresCase) {
    KoefMaterialList.push_back(recapfx::Line("a.1", "m02", 1));  // "m02" prices as M02 but lists no row
    TBoronganItem b;
    ASSERT_TRUE(ComputeBoronganItem(BoronganGroup::Material, RabItems[0], &b));
    EXPECT_NEAR(b.Harga, 2 * 1500 + 300000, 1e-9);
    ASSERT_EQ(b.Lines.size(), 1u);
    EXPECT_EQ(b.Lines[0].Kode, QStringLiteral("M01"));
}

// Analysis "ls" has no coefficient lines, so it gets a zero part and an empty row list, and the
// call still succeeds. Once the item's own price is 0 the share has no divisor and the call
// returns false.
TEST_F(Borongan, HandPricedItemHasNoPartAndAZeroPriceCannotBeShared) {
    TVorb ls = recapfx::Item("ls", "Mobilisasi", 1, 0, 1, 20, 5000000);
    TBoronganItem b;
    ASSERT_TRUE(ComputeBoronganItem(BoronganGroup::Alat, ls, &b));
    EXPECT_EQ(b.Harga, 0);
    EXPECT_EQ(b.Share, 0);
    EXPECT_TRUE(b.Lines.empty());
    ls.HargaSatuan = 0;
    EXPECT_FALSE(ComputeBoronganItem(BoronganGroup::Alat, ls, &b));
}

// With factor 1.0 the window shows part 17,500, total 26,250,000 and share ≈ 49.30 %. Form1 stays
// enabled while Form4 is shown.
TEST_F(Borongan, PopupFillsTheWindowForTheChosenRow) {
    Choose(3);  // A.1, volume 1,500
    OpenBoronganItem(Form1, BoronganGroup::Tenaga);
    ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.last().toStdString();
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(Form4->windowTitle(), QStringLiteral("Borongan Tenaga Kerja"));
    EXPECT_EQ(Form4->Label4->text(), QStringLiteral("Analisis A.1 Pasangan bata lantai 2"));
    EXPECT_EQ(Form4->Edit1->text(), FormatFloat(AmountDisplayFormat(), 17500));
    EXPECT_EQ(Form4->Edit2->text(), FormatFloat(VolumeDisplayFormat(), 1500));
    EXPECT_EQ(Form4->Edit3->text(), FormatFloat(AmountDisplayFormat(), 17500.0 * 1500));
    EXPECT_EQ(Form4->Label10->text(),
              QStringLiteral("/ m3 (") + FormatFloat(AmountDisplayFormat(), 100.0 * 17500 / 35500) + QStringLiteral(" %)"));
    ASSERT_EQ(Form4->StringGrid1->rowCount(), 2);
    EXPECT_EQ(Form4->StringGrid1->item(0, 3)->text(), FormatFloat(QStringLiteral("###,##0.###0"), 150));
    EXPECT_EQ(Form4->width(), Form1->width() * 400 / 640);
}

// Messages are cleared on each pass so that only the one refusal for that row is compared. A table
// with no rows shows neither a message nor the window.
TEST_F(Borongan, PopupRefusesHeadingAndRemarkRowsAndAnEmptyTable) {
    struct Case {
        int row;
        QString message;
    };
    for (const Case& c : {Case{1, QStringLiteral("Sub Direkteri")}, Case{4, QStringLiteral("Keterangan")}}) {
        dialogs_.messages.clear();
        Choose(c.row);
        OpenBoronganItem(Form1, BoronganGroup::Material);
        EXPECT_EQ(dialogs_.messages, QStringList{c.message});
        EXPECT_FALSE(Form4->isVisible());
    }
    dialogs_.messages.clear();
    Form1->StringGrid4->setRowCount(0);
    OpenBoronganItem(Form1, BoronganGroup::Material);
    EXPECT_TRUE(dialogs_.messages.isEmpty());
    EXPECT_FALSE(Form4->isVisible());
}

// A zero bill price makes ComputeBoronganItem fail, as in the hand-priced test; the popup turns
// that into the failure message.
TEST_F(Borongan, ZeroPricedItemGivesTheFailureMessageAndNoWindow) {
    RabItems[0].HargaSatuan = 0;
    Choose(0);
    OpenBoronganItem(Form1, BoronganGroup::Tenaga);
    EXPECT_EQ(dialogs_.messages, QStringList{BoronganFailedMsgText()});
    EXPECT_FALSE(Form4->isVisible());
}

// Button1Click reads the price (Edit1), total (Edit3) and percentage (Edit4) and writes both
// shares. For example, 12.5 × 80 % = 10, 1,000 × 80 % = 800, 1,234,567 × 50 % = 617,283.5 and
// 26,250,000 × 50 % = 13,125,000.
TEST_F(Borongan, SubKonAppliesThePercentageToTypedAndShownAmounts) {
    const QString dec = DecimalSeparator();
    struct Case {
        QString harga, total, percent;
        double hasil, hasilTotal;
    };
    const Case cases[] = {
        // a decimal typed with the locale's separator keeps it
        {QStringLiteral("12") + dec + QStringLiteral("5"), FormatFloat(AmountDisplayFormat(), 1000), QStringLiteral("80"), 10, 800},
        // the grouped amounts the window shows read back whole
        {FormatFloat(AmountDisplayFormat(), 1234567), FormatFloat(AmountDisplayFormat(), 26250000), QStringLiteral("50"),
         617283.5, 13125000},
        // an emptied percentage becomes 0
        {QStringLiteral("1000"), QStringLiteral("2000"), QString(), 0, 0},
    };
    for (const Case& c : cases) {
        Form4->Edit1->setText(c.harga);
        Form4->Edit3->setText(c.total);
        Form4->Edit4->setText(c.percent);
        Form4->Button1Click();
        EXPECT_EQ(Form4->Edit5->text(), FormatFloat(AmountDisplayFormat(), c.hasil)) << c.harga.toStdString();
        EXPECT_EQ(Form4->Edit6->text(), FormatFloat(AmountDisplayFormat(), c.hasilTotal)) << c.harga.toStdString();
    }
    // The last case left the percentage empty, and the click rewrote it as "0".
    EXPECT_EQ(Form4->Edit4->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs_.messages.isEmpty());

    // A price that does not parse stops the calculation with the not-a-number message.
    Form4->Edit1->setText(QStringLiteral("abc"));
    Form4->Edit4->setText(QStringLiteral("80"));
    Form4->Button1Click();
    EXPECT_EQ(dialogs_.messages, QStringList{NotNumberMsgText()});
}

// Form4 is reused between openings, so the typed percentage survives while the results of the
// previous item are emptied.
TEST_F(Borongan, ReopeningKeepsThePercentageAndClearsTheResults) {
    Form4->Edit4->setText(QStringLiteral("65"));
    Form4->Edit5->setText(QStringLiteral("1"));
    Form4->Edit6->setText(QStringLiteral("2"));
    Choose(0);
    OpenBoronganItem(Form1, BoronganGroup::Material);
    EXPECT_EQ(Form4->Edit4->text(), QStringLiteral("65"));
    EXPECT_TRUE(Form4->Edit5->text().isEmpty());
    EXPECT_TRUE(Form4->Edit6->text().isEmpty());
}

}  // namespace
