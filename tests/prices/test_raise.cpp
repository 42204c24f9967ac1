// Raising or lowering every price of one list through the Ya/Tidak window,
// with real widgets offscreen and the database bytes checked.
#include "tests/estimate/price_bill_fixture.h"

#include "estimate/confirm_actions.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "prices/price_list_window.h"
#include "prices/price_list.h"
#include "core/number_limits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

using namespace pbfx;

namespace {

const QChar CR(13);
const QChar LF(10); // the label shows the question's carriage returns as line breaks

QString Dec(const char* t) { return QString::fromLatin1(t).replace('.', DecimalSeparator()); }

class Raise : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<Folder>();
        QByteArray tukang = fx::priceItem(akTenaga, "L01", 1000);
        fx::text(tukang, atm::KodeAnalisis, "stale"); // kept by the rewrite
        f->Db({
            tukang,                                        // 0
            fx::priceItem(akMaterial, "M01", 1000),        // 1
            fx::priceItem(akTenaga, "L02", 250),           // 2
            fx::priceItem(akAlat, "A01", 1000, 123456.5),  // 3 (mobilisation cost)
            fx::koefLine(akKoefTenaga, "X", "L01", 2),     // 4
        });
        w = std::make_unique<TForm2>();
        Form2 = w.get();
        w->RefreshBill = [this] { ++refreshes; };
    }
    void TearDown() override {
        w.reset();
        f.reset();
    }
    void Show(int mode) {
        ViewMode = uint8_t(mode);
        w->show();
        QApplication::processEvents();
    }
    // Types the percentage and presses "Naik(+)/Turun(-)".
    void Ask(const QString& percent) {
        w->Text5->setText(percent);
        w->Button4->click();
    }
    double HargaAt(int pos) const { return fx::readF64(f->DbRecord(pos), atm::Harga); }

    std::unique_ptr<Folder> f;
    std::unique_ptr<TForm2> w;
    int refreshes = 0;
};

}  // namespace

TEST_F(Raise, TenPercentAsksThenRaisesOnlyTheShownList) {
    Show(PriceModeTenaga);
    const QByteArray before = f->DbBytes();
    Ask("10");
    ASSERT_NE(Form19, nullptr);
    EXPECT_TRUE(Form19->isVisible());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(ConfirmAction, ConfirmPriceChange);
    EXPECT_EQ(Form19->Label1->text(),
              QStringLiteral("Anda yakin akan menaikkan/menurunkan semua harga?") + LF +
                  QStringLiteral("Harga tidak dapat dikembalikan seperti semula..."));
    EXPECT_EQ(f->DbBytes(), before); // nothing before "Ya"

    Form19->Button1->click();
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(f->dialogs.messages, QStringList{"Data Sudah diperbarui"});
    EXPECT_DOUBLE_EQ(HargaAt(0), 1100.0);
    EXPECT_DOUBLE_EQ(HargaAt(2), 275.0);
    const QByteArray after = f->DbBytes();
    // labour records: only the price changed (the stale field is kept)
    EXPECT_EQ(after.left(280), before.left(280));
    EXPECT_EQ(after.mid(288, 344 - 288), before.mid(288, 344 - 288));
    // the other lists and the coefficient line are untouched
    EXPECT_EQ(f->DbRecord(1), before.mid(344, 344));
    EXPECT_EQ(f->DbRecord(3), before.mid(3 * 344, 344));
    EXPECT_EQ(f->DbRecord(4), before.mid(4 * 344, 344));
    // the table shows the new prices
    ASSERT_EQ(w->StringGrid1->rowCount(), 2);
    EXPECT_EQ(w->StringGrid1->item(0, 5)->text(), "1100");
}

TEST_F(Raise, PercentagesAndTheirFactors) {
    struct Case {
        QString percent;
        double expected;
    };
    const std::vector<Case> cases = {{"-10", 900.0}, {"-99", 10.0}, {Dec("0.0"), 1000.0}, {"150", 2500.0}};
    bool first = true;
    for (const Case& c : cases) {
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Show(PriceModeMaterial);
        Ask(c.percent);
        ASSERT_TRUE(Form19->isVisible()) << c.percent.toStdString();
        Form19->Button1->click();
        EXPECT_NEAR(HargaAt(1), c.expected, 1e-9) << c.percent.toStdString();
        EXPECT_DOUBLE_EQ(HargaAt(0), 1000.0);
    }
}

TEST_F(Raise, RefusedPercentagesAskNothing) {
    Show(PriceModeTenaga);
    const QByteArray before = f->DbBytes();
    for (const QString& p : {Dec("-99.5"), QStringLiteral(""), QStringLiteral("-"), QStringLiteral("0")}) {
        Ask(p);
        EXPECT_TRUE(Form19 == nullptr || !Form19->isVisible()) << p.toStdString();
        EXPECT_TRUE(w->isEnabled());
    }
    ASSERT_EQ(f->dialogs.messages.size(), 3); // "0" is silent
    EXPECT_EQ(f->dialogs.messages[0], "Penurunan harga maksimum -99%");
    EXPECT_EQ(f->DbBytes(), before);
}

TEST_F(Raise, EquipmentKeepsItsMobilisationCost) {
    Show(PriceModeAlat);
    Ask("20");
    Form19->Button1->click();
    EXPECT_DOUBLE_EQ(HargaAt(3), 1200.0);
    EXPECT_EQ(fx::readF64(f->DbRecord(3), atm::Koefisien), 123456.5);
    EXPECT_EQ(uint8_t(f->DbRecord(3)[0]), akAlat);
    EXPECT_DOUBLE_EQ(AlatList2.at(0).Harga, 123456.5);
}

TEST_F(Raise, TidakChangesNothing) {
    Show(PriceModeTenaga);
    const QByteArray before = f->DbBytes();
    Ask("10");
    Form19->Button2->click();
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(f->dialogs.messages.isEmpty());
    EXPECT_EQ(f->DbBytes(), before);
}

TEST_F(Raise, TheQuestionKeepsItsListAndFactor) {
    Show(PriceModeTenaga);
    Ask("10");
    // meanwhile: the shared mode changes, the main menu re-opens the window
    // on another list, a unit price is computed, the shared factor is reused
    OpenPriceList(w.get(), PriceModeMaterial);
    EXPECT_EQ(w->Mode(), PriceModeMaterial);
    CurKodeAnalisis = "x";
    ComputeHargaSatuanAhsp();
    DaftarHargaFaktor = 3.0;
    ViewMode = PriceModeAlat;

    Form19->Button1->click();
    EXPECT_DOUBLE_EQ(HargaAt(0), 1100.0); // labour raised by 10 %
    EXPECT_DOUBLE_EQ(HargaAt(2), 275.0);
    EXPECT_DOUBLE_EQ(HargaAt(1), 1000.0); // material and equipment untouched
    EXPECT_DOUBLE_EQ(HargaAt(3), 1000.0);
    // the table shows the list the window now shows
    ASSERT_EQ(w->StringGrid1->rowCount(), 1);
    EXPECT_EQ(w->StringGrid1->item(0, 1)->text(), "M01");
}

TEST_F(Raise, ApplyPriceChangeReportsWhatItWrote) {
    EXPECT_EQ(ApplyPriceChange(PriceModeTenaga, 2.0), 2);
    EXPECT_DOUBLE_EQ(HargaAt(0), 2000.0);
    EXPECT_DOUBLE_EQ(TenagaList.at(0).Harga, 2000.0); // the lists were read again
    EXPECT_EQ(ApplyPriceChange(7, 2.0), 0);
}

// A raise that would take a price of the list beyond the largest price a
// window takes names it and asks nothing; the list stays as it was.
TEST_F(Raise, ARaiseBeyondTheLargestPriceAsksNothing) {
    f->Db({fx::priceItem(akTenaga, "L01", 1000), fx::priceItem(akTenaga, "L09", MaxPrice / 2)});
    ReloadDatabase();
    Show(PriceModeTenaga);
    const QByteArray before = f->DbBytes();
    Ask(QStringLiteral("100"));  // L09 would be exactly the largest: asked
    ASSERT_NE(Form19, nullptr);
    EXPECT_TRUE(Form19->isVisible());
    Form19->Button2->click();  // "Tidak"
    f->dialogs.messages.clear();
    Ask(QStringLiteral("101"));
    EXPECT_TRUE(Form19 == nullptr || !Form19->isVisible());
    EXPECT_EQ(f->dialogs.messages, QStringList{PriceChangeTooLargeMsgText(QStringLiteral("L09"))});
    EXPECT_EQ(f->DbBytes(), before);
}
