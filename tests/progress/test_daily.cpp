#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/numfmt.h"
#include "progress/daily.h"
#include "tests/progress/progress_fixture.h"
#include "tests/support/scripted_dialogs.h"

using namespace progressfx;

namespace {

class Daily : public ::testing::Test {
protected:
    void TearDown() override {
        testglobals::ResetCoreGlobals();
        ResetProgressGlobals();
    }
};

// The closing stock of each day, as the balance leaves it.
std::vector<double> ClosingStocks() {
    std::vector<double> c;
    for (size_t d = 0; d < DailyMaterialUsed.size(); ++d)
        c.push_back(DailyMaterialDelivered[d][0].Jumlah + DailyMaterialStock[d][0].Jumlah - DailyMaterialUsed[d][0].Jumlah);
    return c;
}

}  // namespace

TEST_F(Daily, WorkedProjectDayTables) {
    LoadWorkedProject();
    Harian1();
    EXPECT_EQ(ProgressWeeks, 2);
    EXPECT_EQ(ProgressRows, 3);
    ASSERT_EQ(HariLaporanList.size(), 10u);
    EXPECT_EQ(HariLaporanList[9].HargaSatuan, Day(13));
    EXPECT_EQ(MaterialKindCount, 1);
    EXPECT_EQ(RekapMaterial[0].Uraian, QStringLiteral("Semen"));
    EXPECT_DOUBLE_EQ(RekapMaterial[0].Koefisien, 44.0);  // the need of the bill
    EXPECT_EQ(TenagaKindCount, 1);
    EXPECT_EQ(RekapTenaga[0].Koefisien, 0.0);
    // No equipment in the bill: one empty entry and its flag.
    EXPECT_EQ(NoAlatFlag, 1);
    EXPECT_EQ(AlatKindCount, 1);
    EXPECT_TRUE(DailyAlat[0][0].Kode.isEmpty());
    EXPECT_EQ(NoMaterialFlag, 0);

    // The 14-3 entry lies after the period: it counts on no day.
    const double used[] = {0, 1, 10, 0, 0, 0, 0, 10, 2, 0};
    const double labour[] = {0, 1.5, 1.5, 0, 0, 0, 0, 1.5, 3, 0};
    for (int d = 0; d < 10; ++d) {
        EXPECT_DOUBLE_EQ(DailyMaterialUsed[size_t(d)][0].Jumlah, used[d]) << d;
        EXPECT_DOUBLE_EQ(DailyTenaga[size_t(d)][0].Jumlah, labour[d]) << d;
        EXPECT_EQ(DailyMaterialUsed[size_t(d)][0].Tanggal, Day(4 + d));
    }
    EXPECT_EQ(DailyMaterialDelivered[0][0].Jumlah, 30.0);

    ASSERT_TRUE(ComputeMaterialBalance());
    EXPECT_EQ(ResultFlag, 0);
    const std::vector<double> expected = {30, 29, 19, 19, 19, 19, 19, 9, 7, 7};
    EXPECT_EQ(ClosingStocks(), expected);
    EXPECT_EQ(DailyMaterialStock[0][0].Jumlah, 0.0);
}

TEST_F(Daily, NegativeStockStopsAtTheDayItFallsBelowZero) {
    LoadWorkedProject(20.0);
    Harian1();
    EXPECT_FALSE(ComputeMaterialBalance());
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(BalanceFailDay, 7);
    EXPECT_EQ(MaterialIndex, 0);
    EXPECT_EQ(BalanceFailStock, -1.0);
    EXPECT_EQ(NegativeStockText(FloatToText(BalanceFailStock)),
              QStringLiteral("Sisa bahan: Semen..... negatif -1 pada tanggal 11-03-2024"));
}

TEST_F(Daily, StockWithinTheToleranceCountsAsZeroButIsCarriedUnrounded) {
    // 0.99995 delivered, 1 used on 5-3: -0.00005 passes; 6-3 starts from it.
    LoadWorkedProject(0.99995);
    Harian1();
    EXPECT_FALSE(ComputeMaterialBalance());
    EXPECT_EQ(BalanceFailDay, 2);
    EXPECT_NEAR(DailyMaterialStock[2][0].Jumlah, -0.00005, 1e-12);
    EXPECT_NE(DailyMaterialStock[2][0].Jumlah, 0.0);
    EXPECT_NEAR(BalanceFailStock, -10.00005, 1e-9);
}

TEST_F(Daily, MaterialUsedOnTheFirstDayWithoutDeliveryFailsOnThatDay) {
    LoadWorkedProject(0.0);
    RealisasiList.push_back(Entry(kItemA, QStringLiteral("A.1"), 1, Day(4), 20));
    Harian1();
    EXPECT_FALSE(ComputeMaterialBalance());
    EXPECT_EQ(BalanceFailDay, 0);
    EXPECT_TRUE(NegativeStockText(QStringLiteral("-0,5")).endsWith(QStringLiteral("pada tanggal 04-03-2024")));
}

TEST_F(Daily, DeliveriesAndPriceItemsAddUpAsListed) {
    LoadWorkedProject();
    // Two deliveries of the same material on one day both count; a price
    // code that stands twice in the price list counts twice.
    PengirimanList.push_back(Delivery(QStringLiteral("M01"), 5, Day(4), 16));
    MaterialList.push_back(Price(akMaterial, QStringLiteral("M01"), QStringLiteral("Semen"), QStringLiteral("zak"), 100000));
    Harian1();
    EXPECT_EQ(DailyMaterialDelivered[0][0].Jumlah, 35.0);
    EXPECT_EQ(DailyMaterialUsed[1][0].Jumlah, 2.0);
}

TEST_F(Daily, DeliveriesBeforeTheWorkOrderAreReportedOncePerDate) {
    LoadWorkedProject();
    PengirimanList.push_back(Delivery(QStringLiteral("M01"), 1, Day(3), 16));
    PengirimanList.push_back(Delivery(QStringLiteral("M01"), 1, Day(2), 17));
    PengirimanList.push_back(Delivery(QStringLiteral("M01"), 1, Day(2), 18));
    CollectTanggalKirim(PengirimanList);
    ScriptedDialogs d;
    EXPECT_FALSE(CheckDeliveriesBeforeSpmk());
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(d.messages, QStringList({DeliveryBeforeSpmkText(), DeliveryBeforeSpmkText()}));

    // A delivery on the SPMK date itself is in time.
    LoadWorkedProject();
    ScriptedDialogs d2;
    EXPECT_TRUE(CheckDeliveriesBeforeSpmk());
    EXPECT_TRUE(d2.messages.isEmpty());
}

// A delivery without a date (one the loader read as no date) is named, the
// first of them, by the check every progress output runs; one dated before
// the SPMK date only by the reports' check of early dates.
TEST_F(Daily, UndatedDeliveriesAreNamedEarlyOnesOnlyByTheReports) {
    const struct {
        const char* rule;
        double date;
        bool undated, early;
    } cases[] = {
        {"no date", NoDateDays, true, true},
        {"the day before the SPMK date", Day(3), false, true},
        {"30-12-1899, a date", 0.0, false, true},
        {"the SPMK date", Day(4), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        LoadWorkedProject();
        PengirimanList.push_back(Delivery(QStringLiteral("M02"), -5, c.date, 16));
        PengirimanList.back().Uraian = QStringLiteral("Pasir");
        PengirimanList.push_back(Delivery(QStringLiteral("M03"), 5, NoDateDays, 17));  // a second one, not named
        if (!c.undated) PengirimanList.pop_back();
        CollectTanggalKirim(PengirimanList);
        const QString named = QStringLiteral(
            "Pengiriman material M02 (Pasir) pada catatan ke-17 tidak bertanggal: tanggal pengirimannya tidak terbaca. "
            "Hapus pengiriman itu di jendela pengiriman material, lalu catat lagi dengan tanggalnya.");
        {
            ScriptedDialogs d;
            EXPECT_EQ(CheckUndatedDeliveries(), !c.undated);
            EXPECT_EQ(ResultFlag, c.undated ? 1 : 0);
            EXPECT_EQ(d.messages, c.undated ? QStringList{named} : QStringList{});
        }
        {
            ScriptedDialogs d;
            EXPECT_EQ(CheckDeliveriesBeforeSpmk(), !c.early);
            EXPECT_EQ(d.messages, c.undated  ? QStringList{named}
                                  : c.early ? QStringList{DeliveryBeforeSpmkText()}
                                            : QStringList{});
        }
    }
}

TEST(ProgressWeekCount, DaysRoundUpToWeeks) {
    const struct { int days, weeks; } cases[] = {{10, 2}, {14, 2}, {15, 3}, {5, 1}, {7, 1}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(ProgressWeekCount(c.days), c.weeks) << c.days;
}

TEST(HeadCount, ThousandthsRoundedUp) {
    const struct {
        double q;
        int unit;  // 0 hours, 1 days
        int count;
    } cases[] = {
        {1.5, 1, 2},  {2.0004, 1, 2}, {2.0, 1, 2}, {2.5, 1, 3}, {2.0009765625, 1, 2}, {0.0, 1, 0},
        {14, 0, 2},   {17.5, 0, 3},   {7.7, 0, 2}, {7, 0, 1},   {0.0, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HeadCount(c.q, c.unit), c.count) << c.q << " unit " << c.unit;
}

TEST(HeadCount, SixtyFourBitsAndDamagedQuantities) {
    // Counts beyond 32 bits stay whole and positive; a quantity that is no
    // number counts nobody; one beyond 64 bits counts the most that fits.
    const struct {
        double q;
        int unit;
        int64_t count;
    } cases[] = {
        {3e9, 1, 3000000000LL},
        {2147483648.0, 1, 2147483648LL},
        {7e12, 0, 1000000000000LL},
        {1e300, 1, 9000000000000000LL},
        {std::numeric_limits<double>::infinity(), 1, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HeadCount(c.q, c.unit), c.count) << c.q << " unit " << c.unit;
}
