/*
 * Tests the weekly progress computation on the worked project: the rows of divisions and items for
 * each week, each row's realised volume before and inside a week, the planned and realised
 * cumulative curves, the weekly material stock and the week's period texts. Each test loads the
 * project into shared globals and runs the steps in order: Harian1, then BuildWeeklyRows or
 * RunWeeklyComputation, with ComputeMaterialBalance and SizeWeeklyStock before material sums. The
 * week and row are picked through the CurWeek and CurRow cursors. The fixture resets the core and
 * progress globals after every test, so no state carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/textutil.h"
#include "progress/weekly.h"
#include "tests/progress/progress_fixture.h"

using namespace progressfx;

namespace {

class Weekly : public ::testing::Test {
protected:
    // Both resets are needed because the functions under test keep all their state in globals.
    void TearDown() override {
        testglobals::ResetCoreGlobals();
        ResetProgressGlobals();
    }
};

// Sets the two cursor globals, leaves them set, and sums the chosen row's entries for the chosen
// week.
TWeekSums SumsOf(int week, int row) {
    CurWeek = week;
    CurRow = row;
    return SumRealisasiInWeek();
}

}  // namespace

TEST_F(Weekly, WorkedProjectRowsPercentsAndCurve) {
    LoadWorkedProject();
    RunWeeklyComputation();
    // The period 4 to 13 March makes week I (4 to 10) and a partial week II (11 to 13).
    ASSERT_EQ(ProgressWeeks, 2);
    ASSERT_EQ(WeeklyRows.size(), 2u);
    ASSERT_EQ(WeeklyRows[1].size(), 3u);
    const TRAB& div = WeeklyRows[1][0];
    EXPECT_EQ(div.Nomor, QStringLiteral("I"));
    EXPECT_EQ(div.Uraian, QStringLiteral("PEKERJAAN STRUKTUR"));
    EXPECT_TRUE(div.Satuan.isEmpty());
    const TRAB& a = WeeklyRows[1][1];
    EXPECT_EQ(a.Nomor, QStringLiteral("1"));
    EXPECT_EQ(a.KodeAnalisis, QStringLiteral("A.1"));
    EXPECT_EQ(a.Bobot, 20.0);
    EXPECT_EQ(a.RecNo, kItemA);
    // A row's TanggalMinggu is its week's Monday: Day(11) in week II, Day(4) in week I.
    EXPECT_EQ(a.TanggalMinggu, Day(11));
    EXPECT_EQ(WeeklyRows[1][2].Bobot, 80.0);
    EXPECT_EQ(WeeklyRows[0][2].TanggalMinggu, Day(4));

    // Planned: 46.66, 73.33, 100; realised 25 and 30 (the 14-3 entry is cut off).
    EXPECT_NEAR(RencanaKumulatif[1], 46.66, 1e-9);
    // The planned curve is indexed from 1, while the realised arrays start at 0.
    EXPECT_NEAR(RencanaKumulatif[2], 73.33, 1e-9);
    EXPECT_NEAR(RencanaKumulatif[3], 100.0, 1e-9);
    // Week I: A's 2 of 8 units × 20 = 5, plus B's 5 of 20 × 80 = 20, gives 25. Week II: A's 4 give
    // 10 and B's 5 give 20, so 30.
    EXPECT_EQ(RealisasiMingguan[0], 25.0);
    EXPECT_EQ(RealisasiMingguan[1], 30.0);
    EXPECT_EQ(RealisasiKumulatif[0], 25.0);
    EXPECT_EQ(RealisasiKumulatif[1], 55.0);
    // Index of the last week holding realised work.
    EXPECT_EQ(MingguRealisasi, 1);
    EXPECT_EQ(TanggalLine, QStringLiteral("Sleman, 13 Maret 2024"));

    // Item A in week II: 2 before, 4 inside, 15 % of the project to date.
    const TWeekSums s = SumsOf(1, 1);
    EXPECT_EQ(s.before, 2.0);
    EXPECT_EQ(s.inside, 4.0);
    EXPECT_EQ(WeeklyRows[1][1].VolumeKumulatif, 6.0);
    // A's 6 of 8 units × a weight of 20 = 15 %.
    EXPECT_EQ(RowPercent(WeeklyRows[1][1], 6.0), 15.0);
    const TWeekSums b = SumsOf(1, 2);
    EXPECT_EQ(b.inside, 5.0);
    EXPECT_EQ(b.before, 5.0);
}

TEST_F(Weekly, WorkedProjectMaterialPerWeek) {
    LoadWorkedProject();
    Harian1();
    ComputeMaterialBalance();
    SizeWeeklyStock();
    BuildWeeklyRows();
    MaterialIndex = 0;
    CurWeek = 0;
    const TWeekMaterial w1 = SumWeeklyMaterial();
    EXPECT_EQ(w1.delivered, 30.0);
    EXPECT_EQ(w1.used, 11.0);
    EXPECT_EQ(w1.deliveredToDate, 30.0);
    EXPECT_EQ(WeeklyStockBefore[0][0], 0.0);
    EXPECT_EQ(WeeklyStockAfter[0][0], 19.0);
    CurWeek = 1;
    const TWeekMaterial w2 = SumWeeklyMaterial();
    EXPECT_EQ(WeeklyStockBefore[1][0], 19.0);
    EXPECT_EQ(w2.used, 12.0);
    EXPECT_EQ(w2.delivered, 0.0);
    EXPECT_EQ(WeeklyStockAfter[1][0], 7.0);
    EXPECT_EQ(w2.deliveredToDate, 30.0);
}

TEST_F(Weekly, TinyDeliveryCountsAsNoneButStaysInTheRunningTotal) {
    LoadWorkedProject(0.00005);
    RealisasiList.clear();
    Harian1();
    SizeWeeklyStock();
    BuildWeeklyRows();
    MaterialIndex = 0;
    CurWeek = 0;
    const TWeekMaterial m = SumWeeklyMaterial();
    // The delivery of 0.00005 is under the tolerance: the week shows none, and the running total
    // and the closing stock stay 0.
    EXPECT_EQ(m.delivered, 0.0);
    EXPECT_EQ(m.deliveredToDate, 0.0);
    EXPECT_EQ(WeeklyStockAfter[0][0], 0.0);
    EXPECT_EQ(MaterialDeliveredToDate[0][0], 0.0);  // settled before it was added
}

TEST_F(Weekly, EntryDatesAgainstTheWeekAndTheCutOff) {
    // Week II runs 11-3 .. 17-3; the realised period ends 13-3 (cut-off 14-3).
    const struct {
        const char* rule;
        double date;
        double inside, before;
    } cases[] = {
        {"first day of the week", Day(11), 1, 0},
        {"last realised day", Day(13), 1, 0},
        {"day before the week", Day(10), 0, 1},
        {"first day of the period", Day(4), 0, 1},
        {"before the period", Day(3), 0, 0},
        {"on the cut-off", Day(14), 0, 0},
    };
    // Each rule reloads the project and keeps a single entry of item A. Days 11 to 13 fall inside
    // week II and 4 to 10 before it. Day 3, before the period, and day 14, the cut-off, count
    // nowhere.
    for (const auto& c : cases) {
        LoadWorkedProject();
        RealisasiList = {Entry(kItemA, QStringLiteral("A.1"), 1, c.date, 10)};
        Harian1();
        BuildWeeklyRows();
        const TWeekSums s = SumsOf(1, 1);
        EXPECT_EQ(s.inside, c.inside) << c.rule;
        EXPECT_EQ(s.before, c.before) << c.rule;
    }
    // With 14 realised days the last day of week II counts inside it.
    LoadWorkedProject();
    // 14 realised days stretch the period to 17 March.
    RealisasiHari = 14;
    RealisasiList = {Entry(kItemA, QStringLiteral("A.1"), 1, Day(17), 10)};
    Harian1();
    BuildWeeklyRows();
    EXPECT_EQ(SumsOf(1, 1).inside, 1.0);
}

TEST_F(Weekly, TheRowsFollowEntriesAddedAfterTheyWereBuilt) {
    LoadWorkedProject();
    Harian1();
    BuildWeeklyRows();
    EXPECT_EQ(SumsOf(0, 1).inside, 2.0);
    // The sums read RealisasiList when called, so the entry of 1 added after building the rows
    // raises 2 to 3.
    RealisasiList.push_back(Entry(kItemA, QStringLiteral("A.1"), 1, Day(6), 30));
    EXPECT_EQ(SumsOf(0, 1).inside, 3.0);
}

TEST_F(Weekly, WeeklyPercentKeepsFourDecimals) {
    // Weight 12.5 % (amount 125 of 1000), 2 of 8 realised: 3.125.
    LoadWorkedProject();
    RabItems = {Item(kItemA, 1, QStringLiteral("D1"), QStringLiteral("A.1"), 8, 15.625, 1),
                Item(kItemB, 2, QStringLiteral("D1"), QStringLiteral("B.1"), 1, 875, 3)};
    TotalRab = 1000;
    RealisasiList = {Entry(kItemA, QStringLiteral("A.1"), 2, Day(5), 10)};
    RunWeeklyComputation();
    EXPECT_EQ(RealisasiMingguan[0], 3.125);
    EXPECT_EQ(RealisasiMingguan[1], 0.0);
    EXPECT_EQ(RealisasiKumulatif[1], 3.125);
}

TEST_F(Weekly, AnItemOfVolumeZeroAddsNothing) {
    // Its volume was set to 0 in the bill after work had been recorded.
    LoadWorkedProject();
    RabItems[0].Volume = 0;
    RunWeeklyComputation();
    EXPECT_TRUE(std::isfinite(RealisasiMingguan[0]));
    // A with volume 0 adds 0 instead of 2 / 0, so only B's 20 remains.
    EXPECT_EQ(RealisasiMingguan[0], 20.0);  // B's 5 of 20 only
    EXPECT_EQ(RowPercent(WeeklyRows[0][1], 2.0), 0.0);
}

TEST_F(Weekly, RowNumbersAndTexts) {
    LoadWorkedProject();
    // 28 divisions; the last one holds items of every sub-division code.
    RabDivisi.clear();
    // 28 divisions make the last number XXVIII. The six items of D28 carry the sub-division codes
    // 2, 0, 2, 1, 3, 0.
    for (int d = 1; d <= 28; ++d)
        RabDivisi.push_back(Divisi(100 + d, d, QStringLiteral("D%1").arg(d), QStringLiteral("Divisi %1").arg(d)));
    const uint16_t subs[] = {2, 0, 2, 1, 3, 0};
    RabItems.clear();
    for (int i = 0; i < 6; ++i)
        RabItems.push_back(Item(200 + i, i + 1, QStringLiteral("D28"), QStringLiteral("K%1").arg(i), 1, 10, 1, 0, subs[i]));
    RabItems[5].Satuan = QStringLiteral("m3/jam/x");
    RabItems[5].KodeAnalisis = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    // An item whose division is not in the bill gets no row.
    RabItems.push_back(Item(300, 7, QStringLiteral("D99"), QStringLiteral("Z"), 1, 10, 1));
    TotalRab = 60;
    RealisasiList.clear();
    Harian1();
    BuildWeeklyRows();
    const std::vector<TRAB>& rows = WeeklyRows[0];
    // 35 rows are the 28 divisions, the 6 items and a final row with no number or text.
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_EQ(rows[27].Nomor, QStringLiteral("XXVIII"));  // the whole numeral
    const char* numbers[] = {"0", "1", "1", "2", "2", "3"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[size_t(28 + i)].Nomor, QString::fromLatin1(numbers[i])) << i;
    // The unit keeps "m3/jam" of "m3/jam/x", and the analysis code is cut to its first 15
    // characters.
    EXPECT_EQ(rows[33].Satuan, QStringLiteral("m3/jam"));
    EXPECT_EQ(rows[33].KodeAnalisis, QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_TRUE(rows[34].Nomor.isEmpty());
    EXPECT_TRUE(rows[34].Uraian.isEmpty());
}

TEST_F(Weekly, DivisionsSharingACodeListEachItemOnce) {
    LoadWorkedProject();
    // A second division with code D1 gets its own heading, but the items are listed only under the
    // first one.
    RabDivisi.push_back(Divisi(5, 2, QStringLiteral("D1"), QStringLiteral("PEKERJAAN STRUKTUR (lagi)")));
    RunWeeklyComputation();
    const std::vector<TRAB>& rows = WeeklyRows[0];
    ASSERT_EQ(rows.size(), 4u);  // two divisions + two items
    EXPECT_EQ(rows[0].Nomor, QStringLiteral("I"));
    EXPECT_EQ(rows[1].KodeAnalisis, QStringLiteral("A.1"));
    EXPECT_EQ(rows[2].KodeAnalisis, QStringLiteral("B.1"));
    EXPECT_EQ(rows[3].Nomor, QStringLiteral("II"));
    EXPECT_EQ(RealisasiMingguan[0], 25.0);  // not counted twice
}

TEST_F(Weekly, DeletedItemLeavesNoTraceInTheNextRun) {
    LoadWorkedProject();
    RunWeeklyComputation();
    RabItems.erase(RabItems.begin());  // item A deleted, its entries gone with it
    RealisasiList.erase(RealisasiList.begin(), RealisasiList.begin() + 2);
    // TotalRab becomes B's amount alone (20 × 400000), so B's weight is 100. The rerun rebuilds
    // every row.
    TotalRab = 20 * 400000.0;
    RunWeeklyComputation();
    ASSERT_EQ(WeeklyRows[0].size(), 2u);
    EXPECT_EQ(WeeklyRows[0][1].KodeAnalisis, QStringLiteral("B.1"));
    EXPECT_EQ(WeeklyRows[0][1].Bobot, 100.0);
}

TEST(LastDayOfWeek, PartialLastWeek) {
    const struct { int days, week, last; } cases[] = {
        {10, 0, 6}, {10, 1, 2}, {14, 0, 6}, {14, 1, 6}, {5, 0, 4}, {15, 2, 0}, {8, 1, 0}, {21, 2, 6}};
    for (const auto& c : cases) EXPECT_EQ(LastDayOfWeek(c.week, c.days), c.last) << c.days << " " << c.week;
}

TEST_F(Weekly, PeriodAndPlaceDateOfAWeek) {
    LoadWorkedProject();
    const struct { int week; const char* period; const char* place; } cases[] = {
        {0, ": I Tgl. 4 Maret 2024 s/d 10 Maret 2024", "Sleman, 10 Maret 2024"},
        {1, ": II Tgl. 11 Maret 2024 s/d 13 Maret 2024", "Sleman, 13 Maret 2024"},
    };
    // The period runs to the last realised day, 13 March, in long dates. WeekPeriodFirst and
    // WeekPeriodLast keep the bounds of the last week formatted.
    for (const auto& c : cases) {
        CurWeek = c.week;
        EXPECT_EQ(FormatWeekPeriod(), QString::fromUtf8(c.period));
        EXPECT_EQ(FormatWeekPlaceDate(), QString::fromUtf8(c.place));
    }
    EXPECT_EQ(WeekPeriodFirst, QDate(2024, 3, 11));
    EXPECT_EQ(WeekPeriodLast, QDate(2024, 3, 13));
}
