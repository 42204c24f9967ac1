/*
 * Tests the schedule arithmetic: days rounded up to weeks, a weight out of 10000 for each counted
 * bill item, a weight spread over an item's weeks in hundredths of a percent, the weekly and
 * cumulative planned S-curve, and the bill check run before a schedule is drawn. Every item is
 * built with volume 1, so its amount is its unit price. The tests share core globals (RabItems,
 * TotalRab, JadwalHari, Proyek and the curve arrays). The weighing reads TotalRab, so PriceBill or
 * a set total must come first. The curve then reads each item's weight from Hari.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QProgressBar>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/globals.h"
#include "estimate/main_window.h"
#include "estimate/schedule_check.h"
#include "schedule/weights.h"
#include "tests/core/global_state.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// A priced bill item with volume 1, so amount 5 adds 5 to the total. Durasi and Mulai are in
// weeks, and a non-zero sub lets a case build a row that the expected values treat as a heading or
// remark.
TVorb Counted(double amount, int32_t durasi = 1, int32_t mulai = 0, uint16_t sub = 0, int32_t nomor = 0) {
    TVorb v;
    v.Kind = dkRabItem;
    v.Nomor = nomor;
    v.Volume = 1.0;
    v.HargaSatuan = amount;
    v.Durasi = durasi;
    v.Mulai = mulai;
    v.SubDivisi = sub;
    return v;
}

// Only counted items are collected, so the expected lists leave out the rows the weighing skips.
std::vector<int> Weights() {
    std::vector<int> w;
    for (const TVorb& v : RabItems)
        if (IsCountedItem(v)) w.push_back(v.Hari);
    return w;
}

// Sums volume times price over counted items into TotalRab, which ComputeBobotItems divides by. A
// test that wants a particular total sets TotalRab by hand instead.
void PriceBill() {
    TotalRab = 0.0;
    for (const TVorb& v : RabItems)
        if (IsCountedItem(v)) TotalRab += v.Volume * v.HargaSatuan;
}

// The fixture clears the core globals on both sides, so one test's items, total or curve never
// leak into the next.
class Schedule : public ::testing::Test {
protected:
    void SetUp() override { testglobals::ResetCoreGlobals(); }
    void TearDown() override { testglobals::ResetCoreGlobals(); }
};

// Weeks round up: 8 days make 2 weeks with full 0, while 70 make exactly 10 with full 1. Zero and
// negative days give 0 weeks and count as full.
TEST(ScheduleWeeks, DaysRoundUpToWeeks) {
    struct Case { int days, weeks, full; } cases[] = {
        {70, 10, 1}, {71, 11, 0}, {0, 0, 1}, {1, 1, 0}, {7, 1, 1}, {8, 2, 0}, {28, 4, 1},
        {-6, 0, 1}, {-7, 0, 1}};  // a negative duration makes no week
    for (const Case& c : cases) {
        TWeekCount w = ScheduleWeekCount(c.days);
        EXPECT_EQ(w.weeks, c.weeks) << c.days;
        EXPECT_EQ(w.full, c.full) << c.days;
    }
}

// The weights follow the floored running totals: for seven equal items, 10000*k/7 floors to 1428,
// 2857, 4285, 5714, 7142, 8571, 10000, and the differences give the list below. The sum is always
// 10000.
TEST_F(Schedule, WeightsCarryTheirFractionsAndAddUpTo10000) {
    struct Case { const char* rule; std::vector<double> amounts; std::vector<int> weights; } cases[] = {
        {"three equal", {1, 1, 1}, {3333, 3333, 3334}},
        {"seven equal", {1, 1, 1, 1, 1, 1, 1}, {1428, 1429, 1428, 1429, 1428, 1429, 1429}},
        {"leftover skips a zero last item", {1, 1, 1, 0}, {3333, 3333, 3334, 0}},
        {"one item", {5}, {10000}},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the bill and its total, since RabItems is shared by every case.
        RabItems.clear();
        for (double a : c.amounts) RabItems.push_back(Counted(a));
        PriceBill();
        ComputeBobotItems();
        EXPECT_EQ(Weights(), c.weights) << c.rule;
    }
}

TEST_F(Schedule, RowsWithoutAmountAreNotWeighedAndKeepTheirValue) {
    // Going by the expected values, rows 2 and 4 are not weighed and keep their Hari. Row 3, with
    // sub-division 2, is weighed and is the one that takes the leftover.
    RabItems = {Counted(1), Counted(1), Counted(0, 0, 0, 1), Counted(1, 1, 0, 2), Counted(9, 0, 0, 3)};
    RabItems[2].Hari = 77;
    RabItems[4].Hari = 5;
    TotalRab = 3;  // the heading and remark rows add nothing
    ComputeBobotItems();
    EXPECT_EQ(RabItems[0].Hari, 3333);
    EXPECT_EQ(RabItems[1].Hari, 3333);
    EXPECT_EQ(RabItems[2].Hari, 77);
    EXPECT_EQ(RabItems[3].Hari, 3334);  // the last counted item, though a remark row follows
    EXPECT_EQ(RabItems[4].Hari, 5);
}

// With TotalRab 0 the weights would divide by zero; the test expects 0 for each weight, including
// one that held 12 before.
TEST_F(Schedule, ZeroTotalGivesZeroWeightsNotNaN) {
    RabItems = {Counted(0), Counted(0)};
    RabItems[0].Hari = 12;
    TotalRab = 0;
    ComputeBobotItems();
    EXPECT_EQ(Weights(), (std::vector<int>{0, 0}));
}

// Shares are percent in hundredths and follow floored running totals: weight 200 over 3 weeks is
// 66, 133, 200 hundredths, so 0.66, 0.67, 0.67.
TEST(SpreadWeight, FractionsCarryAndTheLastWeekTakesTheRest) {
    struct Case { uint16_t hari; int durasi; std::vector<double> shares; } cases[] = {
        {100, 3, {0.33, 0.33, 0.34}},
        {200, 3, {0.66, 0.67, 0.67}},
        {1, 3, {0, 0, 0.01}},
        {10000, 7, {14.28, 14.29, 14.28, 14.29, 14.28, 14.29, 14.29}},
        {10000, 1, {100}},
    };
    for (const Case& c : cases) {
        std::vector<double> s = SpreadWeight(c.hari, c.durasi);
        ASSERT_EQ(s.size(), c.shares.size()) << c.hari;
        for (size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], c.shares[i], 1e-9) << c.hari << " week " << i;
    }
    // 29 over 100 weeks: 0.29 x 100 truncates to 28 in binary floating point,
    // so the item contributes 28 weeks of 0.01.
    std::vector<double> s = SpreadWeight(29, 100);
    EXPECT_NEAR(std::accumulate(s.begin(), s.end(), 0.0), 0.28, 1e-9);
    EXPECT_TRUE(SpreadWeight(100, 0).empty());
    // No schedule item lasts beyond the longest project: a damaged duration
    // gives no shares (and asks for no list of that size).
    EXPECT_EQ(SpreadWeight(100, 65535).size(), 65535u);
    // 65535 weeks is the largest length that still yields shares; one week more yields none.
    EXPECT_TRUE(SpreadWeight(100, 65536).empty());
    EXPECT_TRUE(SpreadWeight(100, 2147483647).empty());
}

// 458745 days is exactly 65535 weeks of 7, the largest project allowed. One day more, or the
// largest int32, gives 0 weeks.
TEST_F(Schedule, DamagedDurationsSizeNothingAndEndTheirLoops) {
    // A stored project duration beyond the bound makes no weeks (four arrays
    // of one or two elements, not 2.45 GB each); an item of 2147483647
    // weeks adds its shares only to the weeks that exist.
    const struct {
        int32_t days;
        int32_t weeks;
    } projects[] = {{458745, 65535}, {458746, 0}, {2147483647, 0}};
    for (const auto& p : projects) {
        JadwalHari = p.days;
        // The first item runs 2147483647 weeks from week 0, and the second starts at week
        // 2147483600. Neither may size an array or run a loop past the project's weeks.
        RabItems = {Counted(1, 2147483647, 0), Counted(1, 3, 2147483600)};
        RabItems[0].Hari = 10000;
        RabItems[1].Hari = 10000;
        ComputeKurvaSRencana();
        EXPECT_EQ(JadwalMinggu, p.weeks) << p.days;
        // The weekly array has a slot 0 before week 1. The cumulative array has one extra slot
        // after the last week.
        ASSERT_EQ(RencanaMingguan.size(), size_t(p.weeks) + 1) << p.days;
        ASSERT_EQ(RencanaKumulatif.size(), size_t(p.weeks) + 2) << p.days;
        if (p.weeks > 0) {
            EXPECT_EQ(RencanaMingguan[1], 0.0);  // 100 % over 2147483647 weeks: 0.00 a week
            EXPECT_EQ(RencanaKumulatif[size_t(p.weeks)], 0.0);
        }
    }
}

// Traced in hundredths: item 1 (3333 over weeks 1-3) gives 1111 each, and item 2 (3333 over weeks
// 3-6) gives 833, 833, 833, 834. Item 3 (3334 over weeks 6-10) gives 666, then 667 four times.
// Week 3 is 1111+833=1944, and week 6 is 834+666=1500.
TEST_F(Schedule, PlannedCurveOfThreeItemsOverTenWeeks) {
    JadwalHari = 70;
    RabItems = {Counted(1, 3, 0), Counted(1, 4, 2), Counted(1, 5, 5)};
    RabItems[0].Hari = 3333;
    RabItems[1].Hari = 3333;
    RabItems[2].Hari = 3334;
    ComputeKurvaSRencana();
    EXPECT_EQ(JadwalMinggu, 10);
    EXPECT_EQ(MingguPenuh, 1);
    const double weekly[] = {0, 11.11, 11.11, 19.44, 8.33, 8.33, 15.00, 6.67, 6.67, 6.67, 6.67};
    ASSERT_EQ(RencanaMingguan.size(), 11u);
    ASSERT_EQ(RencanaKumulatif.size(), 12u);
    EXPECT_EQ(RealisasiMingguan.size(), 11u);
    EXPECT_EQ(RealisasiKumulatif.size(), 12u);
    double sum = 0;
    for (int w = 0; w <= 10; ++w) {
        EXPECT_NEAR(RencanaMingguan[w], weekly[w], 1e-9) << "week " << w;
        sum += weekly[w];
        EXPECT_NEAR(RencanaKumulatif[w], sum, 1e-9) << "week " << w;
    }
    // The total reaches 100 at the last week once rounded to two places, and the extra slot after
    // it stays 0.
    EXPECT_EQ(std::round(RencanaKumulatif[10] * 100) / 100, 100.00);
    EXPECT_EQ(RencanaKumulatif[11], 0.0);
}

// 71 days make 11 weeks with a partial last week. Every item starts by week 5 and lasts at most 5
// weeks, so it ends within the project and the curve should reach about 100 %.
TEST_F(Schedule, WholeBillGivesAFullCurve) {
    JadwalHari = 71;
    for (int i = 0; i < 13; ++i) RabItems.push_back(Counted(1000.0 + 37 * i, 1 + i % 5, i % 6));
    PriceBill();
    ComputeBobotItems();
    UpdateKurvaSRencana();
    EXPECT_EQ(JadwalMinggu, 11);
    EXPECT_EQ(MingguPenuh, 0);
    EXPECT_NEAR(RencanaKumulatif[11], 100.0, 0.011);
    // A second run starts again from zero.
    UpdateKurvaSRencana();
    EXPECT_NEAR(RencanaKumulatif[11], 100.0, 0.011);
}

// ---- the schedule check ---------------------------------------------------------

TEST_F(Schedule, CheckFindsTheFirstItemAtFault) {
    // Each case sets the project days and items, and the check reports the first fault, the number
    // of the item at fault and a message holding the given text.
    struct Case {
        const char* rule;
        int days;
        std::vector<TVorb> items;
        TJadwalProblem problem;
        int nomor;
        const char* inMessage;
    } cases[] = {
        {"fits at the last week", 70, {Counted(1, 1, 9, 0, 1)}, TJadwalProblem::None, 0, ""},
        {"one week too long, names the weeks", 71, {Counted(1, 1, 1, 0, 1), Counted(1, 2, 10, 0, 2)},
         TJadwalProblem::TooLong, 2, "(11 minggu)"},
        {"zero duration", 70, {Counted(1, 0, 0, 0, 4)}, TJadwalProblem::NoDuration, 4, "0 minggu"},
        {"negative duration says what was typed", 70, {Counted(1, -2, 0, 0, 6)}, TJadwalProblem::NoDuration, 6,
         "nomor 6 kurang dari 0 minggu (-2 minggu)"},
        {"negative start", 70, {Counted(1, 1, -1, 0, 3)}, TJadwalProblem::NegativeStart, 3, "nomor 3"},
        {"rows without amount pass", 70, {Counted(1, 1, 0, 0, 1), Counted(0, 0, 0, 1, 2), Counted(0, 0, 50, 3, 3)},
         TJadwalProblem::None, 0, ""},
        {"no weeks", 0, {}, TJadwalProblem::NoWeeks, 0, "0 hari"},
        {"the longest project passes", 458745, {Counted(1, 65535, 0, 0, 1)}, TJadwalProblem::None, 0, ""},
        {"a stored duration one day longer is refused", 458746, {Counted(1, 1, 0, 0, 1)},
         TJadwalProblem::DurationTooLong, 0, "458746 hari melebihi batas 458745 hari (65535 minggu)"},
        {"the largest stored number is refused", 2147483647, {Counted(1, 1, 0, 0, 1)},
         TJadwalProblem::DurationTooLong, 0, "2147483647 hari"},
        {"negative days make no weeks", -6, {Counted(1, 1, 0, 0, 1)}, TJadwalProblem::NoWeeks, 0, "-6 hari"},
        {"zero total", 70, {Counted(0, 1, 0, 0, 1)}, TJadwalProblem::ZeroTotal, 0, "Jumlah RAB 0"},
        {"a total no double holds is too large, not 0", 70, {Counted(1.7e308, 1, 0, 0, 1), Counted(1.7e308, 1, 0, 0, 2)},
         TJadwalProblem::TotalTooLarge, 0, "Jumlah RAB terlalu besar"},
        {"so is a total of no number", 70, {Counted(1.7e308), Counted(1.7e308), Counted(-1.7e308), Counted(-1.7e308)},
         TJadwalProblem::TotalTooLarge, 0, "Jumlah RAB terlalu besar"},
        {"over-length comes before zero total", 7, {Counted(0, 2, 0, 0, 5)}, TJadwalProblem::TooLong, 5, "nomor 5"},
        // A weight below 0 would show as a share far above 100 %.
        {"an amount below 0 names its item", 70, {Counted(3, 1, 0, 0, 1), Counted(-1, 1, 0, 0, 7)},
         TJadwalProblem::NegativeAmount, 7, "nomor 7 kurang dari 0"},
        {"a heading row's figure below 0 is no amount", 70, {Counted(1, 1, 0, 0, 1), Counted(-1, 0, 0, 1, 2)},
         TJadwalProblem::None, 0, ""},
    };
    // Proyek[0].Nomor holds the project's days. The check copies them into JadwalHari unless the
    // duration is refused.
    for (const Case& c : cases) {
        Proyek[0].Nomor = c.days;
        RabItems = c.items;
        // The 1.7e308 cases overflow the sum to infinity, and with the negatives added it becomes
        // NaN. Both must be reported as too large.
        PriceBill();
        TJadwalCheck r = CheckJadwalItems();
        EXPECT_EQ(r.problem, c.problem) << c.rule;
        EXPECT_EQ(r.nomor, c.nomor) << c.rule;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.inMessage))) << c.rule << ": " << r.message.toStdString();
        // A duration that makes no schedule is not kept for the renderers.
        const bool refused = c.problem == TJadwalProblem::DurationTooLong || c.problem == TJadwalProblem::NoWeeks;
        EXPECT_EQ(JadwalHari, refused ? 0 : c.days) << c.rule;
    }
}

// 14 days make 2 weeks, while the item lasts 3, so the check fails. It must hide the progress bar,
// show one message naming the weeks, set ResultFlag 1 and open the start-and-duration editor
// through the mnBuatTS handler.
TEST_F(Schedule, ValidateShowsTheMessageHidesTheBarAndOpensTheEditor) {
    ScriptedDialogs d;
    TForm1 form;
    int editorOpened = 0;
    form.InstallMenuHandler(form.mnBuatTS, [&] { ++editorOpened; });
    form.ProgressBar1->show();
    Proyek[0].Nomor = 14;
    RabItems = {Counted(1, 3, 0, 0, 1)};
    PriceBill();
    ValidateJadwalItems(&form);
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(editorOpened, 1);
    EXPECT_FALSE(form.ProgressBar1->isVisible());
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_TRUE(d.messages[0].contains(QStringLiteral("(2 minggu)")));

    // A zero total is said, but there is nothing to edit.
    RabItems = {Counted(0, 1, 0, 0, 1)};
    PriceBill();
    ValidateJadwalItems(&form);
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(editorOpened, 1);
    EXPECT_EQ(d.messages.size(), 2);

    // A 2-week item within 2 weeks passes: ResultFlag 0 and no new message.
    RabItems = {Counted(10, 2, 0, 0, 1)};
    PriceBill();
    ValidateJadwalItems(&form);
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(d.messages.size(), 2);
}

}  // namespace
