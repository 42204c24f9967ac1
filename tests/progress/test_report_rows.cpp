// The rows the daily and weekly reports show, on the worked project, and
// the names of the progress outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/textutil.h"
#include "progress/report_rows.h"
#include "progress/report_run.h"
#include "tests/progress/report_fixture.h"

using namespace reportfx;

namespace {

// Prepare loads the first daily pass, requires the material balance to succeed, then sizes the
// weekly stock and builds the weekly rows. The row, material, labour and letter functions read
// these shared globals, so each test calls it before setting CurWeek and CurRow. An ASSERT failing
// here leaves only Prepare, not the calling test.
void Prepare() {
    Harian1();
    ASSERT_TRUE(ComputeMaterialBalance());
    SizeWeeklyStock();
    BuildWeeklyRows();
}

}  // namespace

TEST_F(Reports, WeeklyRowsOfWeekTwo) {
    Prepare();
    // Both weeks are walked in order. Each week reads the division row, item A and item B through
    // the CurRow cursor, then computes that week's realised percent.
    for (CurWeek = 0; CurWeek < 2; ++CurWeek) {
        std::vector<TWeeklyRowValues> rows;
        for (CurRow = 0; CurRow < 3; ++CurRow) rows.push_back(WeeklyRowValues());
        ComputeWeeklyRealisasiPercent();
        if (CurWeek == 0) {
            EXPECT_FALSE(rows[1].hasBefore);  // nothing before the first week
            continue;
        }
        EXPECT_TRUE(rows[0].valued);          // the division row: code 0, no values
        EXPECT_FALSE(rows[0].contract);
        EXPECT_FALSE(rows[0].hasInside || rows[0].hasBefore || rows[0].hasKumulatif);
        const TWeeklyRowValues& a = rows[1];
        EXPECT_TRUE(a.contract);
        // Item A in week II has 2 before plus 4 inside, a cumulative 6. At 2.5 % of the project
        // per unit of A, these give 5, 10 and 15 % (6 × 2.5 = 15).
        EXPECT_EQ(a.before, 2.0);
        EXPECT_EQ(a.persenLalu, 5.0);
        EXPECT_EQ(a.inside, 4.0);
        EXPECT_EQ(a.insidePercent, 10.0);
        EXPECT_EQ(a.kumulatif, 6.0);
        EXPECT_EQ(a.persenKumulatif, 15.0);
        // The row values are also stored back into WeeklyRows, where the same percents must
        // appear.
        EXPECT_EQ(WeeklyRows[1][1].PersenLalu, 5.0);
        EXPECT_EQ(WeeklyRows[1][1].PersenKumulatif, 15.0);
    }
    CurWeek = 1;
    // Week II totals: 25 before, which is week I's realised percent, 30 in the week, and 55 = 25 +
    // 30 to date.
    const TWeeklyTotals t = WeeklyTotals();
    EXPECT_EQ(t.before, 25.0);
    EXPECT_EQ(t.week, 30.0);
    EXPECT_EQ(t.kumulatif, 55.0);
}

TEST_F(Reports, RowsOfNoValueAndOfVolumeZero) {
    // Item B as a row of code 1 (no values), item A with a volume of 0.
    RabItems[0].Volume = 0;
    RabItems[1].SubDivisi = 1;
    Prepare();
    CurWeek = 0;
    CurRow = 1;
    const TWeeklyRowValues a = WeeklyRowValues();
    // The 2 units realised still count inside the week even though the bill volume is 0.
    EXPECT_EQ(a.inside, 2.0);
    EXPECT_EQ(a.insidePercent, 0.0);  // no share of a row without volume
    EXPECT_EQ(a.persenKumulatif, 0.0);
    CurRow = 2;
    EXPECT_FALSE(WeeklyRowValues().valued);
}

TEST_F(Reports, WeeklyMaterialLabourRainAndLetter) {
    Prepare();
    // MainData supplies the labour unit that the labour table is counted in.
    const TReportMainData md = MainData();
    for (CurWeek = 0; CurWeek < 2; ++CurWeek) {
        ComputeWeeklyRealisasiPercent();
        MaterialIndex = 0;
        const TWeeklyMaterialRow m = WeeklyMaterialRow();
        const TWeeklyLabourTable t = WeeklyLabourTable(md.SatuanTenaga, PelaksanaCount);
        const TWeeklyLetterValues l = WeeklyLetterValues();
        if (CurWeek == 0) {
            EXPECT_EQ(t.dayNumbers, (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
            EXPECT_EQ(l.realised, 25.0);
            // The letter's difference is realised minus planned: 25 − 46.66 = −21.66.
            EXPECT_NEAR(l.planned, 46.66, 1e-9);
            EXPECT_NEAR(l.difference, -21.66, 1e-9);
            continue;
        }
        EXPECT_EQ(m.name, QStringLiteral("Semen"));
        EXPECT_EQ(m.total, 44.0);
        EXPECT_EQ(m.before, 19.0);
        EXPECT_EQ(m.delivered, 0.0);
        EXPECT_EQ(m.used, 12.0);
        EXPECT_EQ(m.after, 7.0);
        EXPECT_EQ(m.deliveredToDate, 30.0);

        EXPECT_EQ(t.dayNumbers, (std::vector<int>{11, 12, 13}));
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].name, QStringLiteral("Pekerja"));
        // The worker counts 2 + 3 + 0 give the row total 5. WeeklyLaborTotals pairs that 5 with
        // the executors' 1 + 1 = 2.
        EXPECT_EQ(t.rows[0].counts, (std::vector<int64_t>{2, 3, 0}));
        EXPECT_EQ(t.rows[0].total, 5);
        ASSERT_TRUE(t.pelaksanaRow);
        EXPECT_EQ(t.pelaksana.counts, (std::vector<int64_t>{1, 1, 0}));
        EXPECT_EQ(t.WeeklyLaborTotals, (std::vector<int64_t>{5, 2}));
        // One rain entry for each headed day of week II.
        EXPECT_EQ(WeeklyRainDays().size(), 3u);

        // The letter's period writes the week in Roman numerals and the dates as dd-MM-yyyy.
        EXPECT_EQ(l.period, QStringLiteral("II Tgl. 11-03-2024 s/d 13-03-2024"));
        EXPECT_EQ(l.realised, 55.0);
        EXPECT_NEAR(l.planned, 73.33, 1e-9);
        EXPECT_EQ(l.placeDate, QStringLiteral("Sleman, 13 Maret 2024"));
    }
}

TEST_F(Reports, LabourCountsInHoursAndWithoutExecutors) {
    Prepare();
    // With no executors, the executors' row disappears even though workers are present.
    PelaksanaCount = 0;
    CurWeek = 1;
    // 1.5 and 3 "hours" of work give one worker each day.
    const TWeeklyLabourTable t = WeeklyLabourTable(0, PelaksanaCount);
    EXPECT_EQ(t.rows[0].counts, (std::vector<int64_t>{1, 1, 0}));
    EXPECT_FALSE(t.pelaksanaRow);
}

TEST_F(Reports, DailyReports) {
    Harian1();
    ASSERT_TRUE(ComputeMaterialBalance());
    const TReportMainData md = MainData();
    std::vector<TDailyReport> days;
    // One report for each realised day; index 0 is Monday 4 March.
    for (int d = 0; d < RealisasiHari; ++d) days.push_back(DailyReportOf(d, md.SatuanTenaga, md.SatuanAlat, 1));

    const TDailyReport& delivery = days[0];  // 4-3: cement delivered, no work
    EXPECT_EQ(delivery.dayName, QStringLiteral("Senin"));
    EXPECT_TRUE(delivery.delivered);
    EXPECT_TRUE(delivery.active());
    EXPECT_EQ(delivery.workLines(), QStringList{MaterialDeliveredText()});
    ASSERT_EQ(delivery.materials.size(), 1u);
    EXPECT_EQ(delivery.materials[0].delivered, 30.0);
    // With nothing used on the delivery day, closing equals the 30 delivered. Tuesday then uses 1,
    // so Wednesday opens at 29.
    EXPECT_EQ(delivery.materials[0].closing, 30.0);
    EXPECT_FALSE(delivery.pelaksanaRow);  // nobody worked

    const TDailyReport& wednesday = days[2];  // 6-3: item B 5
    EXPECT_EQ(wednesday.date, QDate(2024, 3, 6));
    EXPECT_EQ(wednesday.dayName, QStringLiteral("Rabu"));
    ASSERT_EQ(wednesday.materials.size(), 1u);
    const TDailyMaterialRow& semen = wednesday.materials[0];
    EXPECT_EQ(semen.opening, 29.0);
    EXPECT_EQ(semen.delivered, 0.0);
    EXPECT_EQ(semen.used, 10.0);
    // 29 − 10 = 19. Tuesday's 1 plus these 10 make week I's 11 used.
    EXPECT_EQ(semen.closing, 19.0);
    ASSERT_EQ(wednesday.labour.size(), 1u);
    EXPECT_EQ(wednesday.labour[0].count, 2);
    ASSERT_TRUE(wednesday.pelaksanaRow);
    EXPECT_EQ(wednesday.pelaksana.number, 2);
    EXPECT_EQ(wednesday.pelaksana.count, 1);
    ASSERT_EQ(wednesday.equipment.size(), 1u);
    EXPECT_EQ(wednesday.equipment[0].name, QStringLiteral("Molen"));
    EXPECT_EQ(wednesday.equipment[0].count, 1);
    EXPECT_EQ(wednesday.workLines(), QStringList{QStringLiteral("Pekerjaan B.1")});

    const TDailyReport& idle = days[3];  // 7-3: nothing
    EXPECT_FALSE(idle.active());
    EXPECT_TRUE(idle.workLines().isEmpty());
    // An idle day still lists each labour row with count 0, but shows no equipment row.
    EXPECT_EQ(idle.labour[0].count, 0);
    EXPECT_FALSE(idle.pelaksanaRow);
    EXPECT_TRUE(idle.equipment.empty());
    ASSERT_EQ(idle.materials.size(), 1u);  // the stock alone still shows
    EXPECT_EQ(idle.materials[0].opening, 19.0);
    EXPECT_EQ(idle.materials[0].used, 0.0);
}

TEST_F(Reports, HugeAndDamagedQuantitiesInTheHeadCounts) {
    // Wednesday 6-3 realises item B: 0.3 workers and 0.1 machines a unit.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 5 units give 1.5 workers and 0.5 machines, expected as 2 and 1. 1e11 units give 3e10 and
    // 1e10, past 32 bits. For 1e300 both counts are expected capped at 9e15. NaN expects zero
    // counts and no executor or equipment rows.
    const struct {
        const char* rule;
        double volume;
        int64_t workers, machines;
        bool rows;  // the executors' and the equipment's rows shown
    } cases[] = {
        {"as worked", 5, 2, 1, true},
        {"beyond 32 bits", 1e11, 30000000000LL, 10000000000LL, true},
        {"beyond 64 bits", 1e300, 9000000000000000LL, 9000000000000000LL, true},
        {"not a number", nan, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Each case reloads the project because the previous case overwrote the realised volumes.
        LoadReportProject(1e305);  // enough cement delivered for any of them
        for (TVorb& e : RealisasiList)
            if (e.HargaSatuan == Day(6)) e.Volume = c.volume;
        Harian1();
        ASSERT_TRUE(ComputeMaterialBalance()) << c.rule;
        const TDailyReport r = DailyReportOf(2, 1, 1, 1);
        ASSERT_EQ(r.labour.size(), 1u) << c.rule;
        EXPECT_EQ(r.labour[0].count, c.workers) << c.rule;
        EXPECT_EQ(r.pelaksanaRow, c.rows) << c.rule;
        ASSERT_EQ(r.equipment.size(), c.rows ? 1u : 0u) << c.rule;
        if (c.rows) {
            EXPECT_EQ(r.equipment[0].count, c.machines) << c.rule;
        }

        SizeWeeklyStock();
        BuildWeeklyRows();
        CurWeek = 0;
        ComputeWeeklyRealisasiPercent();
        const TWeeklyLabourTable t = WeeklyLabourTable(1, 1);
        ASSERT_EQ(t.rows.size(), 1u) << c.rule;
        // Index 2 of week I's day counts is Wednesday. The row total can only be larger, since
        // other days add to it.
        EXPECT_EQ(t.rows[0].counts[2], c.workers) << c.rule;
        EXPECT_GE(t.rows[0].total, c.workers) << c.rule;
        EXPECT_EQ(t.pelaksana.counts[2], c.rows ? 1 : 0) << c.rule;
        // The realised percent of the cover letter stays a number.
        EXPECT_TRUE(std::isfinite(WeeklyLetterValues().realised)) << c.rule;
    }
}

TEST_F(Reports, DailyMaterialWithinTheToleranceHasNoRow) {
    // A delivery of 0.00005 falls within the tolerance, so the first day shows no material row, no
    // delivery and no activity.
    LoadReportProject(0.00005);
    RealisasiList.clear();
    Harian1();
    ASSERT_TRUE(ComputeMaterialBalance());
    const TDailyReport r = DailyReportOf(0, 1, 1, 1);
    EXPECT_TRUE(r.materials.empty());
    EXPECT_FALSE(r.delivered);
    EXPECT_FALSE(r.active());
}

TEST_F(Reports, NamesOfTheOutputs) {
    // Weekly titles carry the Roman week number and the week's Monday as dd-MM-yyyy. Daily and
    // schedule titles use the Mmm-dd-yyyy form. Schedule index −1 gives week "0" on the start
    // date.
    EXPECT_EQ(WeeklyJobTitle(0), QStringLiteral("Mgg I P01_04-03-2024"));
    EXPECT_EQ(WeeklyJobTitle(1), QStringLiteral("Mgg II P01_11-03-2024"));
    EXPECT_EQ(DailyJobTitle(2), QStringLiteral("Harian P01_Mar-06-2024"));
    EXPECT_EQ(ScheduleJobTitle(-1), QStringLiteral("Jadwal 0 P01_Mar-04-2024"));
    EXPECT_EQ(ScheduleJobTitle(1), QStringLiteral("Jadwal II P01_Mar-11-2024"));
    EXPECT_EQ(CoverTitle(), QStringLiteral("Sampul P01"));
    EXPECT_EQ(WeeklyXlsFileName(QStringLiteral("Laporan"), 1), QStringLiteral("Laporan_II Mar-11-2024.xls"));
    // A name chosen with the extension keeps it in the middle.
    EXPECT_EQ(DailyXlsFileName(QStringLiteral("Harian.xls"), 0), QStringLiteral("Harian.xls_Mar-04-2024.xls"));
    // Month abbreviations are Indonesian, so August is "Agu".
    EXPECT_EQ(FormatTanggalMmm(QDate(2024, 8, 17)), QStringLiteral("Agu-17-2024"));

    // The proposed names keep the file in its folder.
    const struct {
        const char* code;
        const char* weekly;
    } codes[] = {{"P01", "Mgg P01"}, {"A/B", "Mgg A_B"}, {"..", "Mgg __"}, {"x:*?<>|\"\\", "Mgg x________"}};
    for (const auto& c : codes) {
        Proyek[0].Kode = QString::fromLatin1(c.code);
        EXPECT_EQ(WeeklyDefaultName(), QString::fromLatin1(c.weekly)) << c.code;
    }
    Proyek[0].Kode = QStringLiteral("A/B");
    EXPECT_EQ(DailyDefaultName(), QStringLiteral("Harian A_B"));
    EXPECT_EQ(ScheduleDefaultName(), QStringLiteral("TS A_B"));
    EXPECT_EQ(CoverDefaultName(), QStringLiteral("Sampul A_B"));
}

TEST(ProgressPosition, EndsAtOneHundredAlsoForASingleStep) {
    const struct {
        int i, count, position;
    } cases[] = {{0, 1, 100}, {0, 2, 0}, {1, 2, 100}, {1, 3, 50}, {2, 3, 100}, {3, 10, 33}, {9, 10, 100}};
    for (const auto& c : cases) EXPECT_EQ(ProgressPosition(c.i, c.count), c.position) << c.i << "/" << c.count;
}

TEST_F(Reports, TanggalLineIsPutBackAlsoOnAnError) {
    // TanggalLine starts as the offer's place-date line. Computing week II replaces it with the
    // week's own place and date.
    BuildTanggalLine();
    const QString offer = TanggalLine;
    EXPECT_EQ(offer, QStringLiteral("Sleman, 2 Januari 2024"));
    try {
        // Leaving this scope, here by the thrown exception, must put the offer line back.
        TanggalLineRestorer restore;
        Prepare();
        CurWeek = 1;
        ComputeWeeklyRealisasiPercent();
        EXPECT_EQ(TanggalLine, QStringLiteral("Sleman, 13 Maret 2024"));
        throw std::runtime_error("printer");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(TanggalLine, offer);
    // The SPMK line formats the start date, 4 March.
    EXPECT_EQ(SpmkTanggalLine(), QStringLiteral("Sleman, 4 Maret 2024"));
}

TEST_F(Reports, ABillWithoutLabourOrEquipmentShowsNoSuchRows) {
    KoefTenagaList.clear();
    KoefAlatList.clear();
    Prepare();
    // With both coefficient lists empty, the no-labour and no-equipment flags are set to 1.
    ASSERT_EQ(NoTenagaFlag, 1);
    ASSERT_EQ(NoAlatFlag, 1);
    CurWeek = 1;
    const TWeeklyLabourTable t = WeeklyLabourTable(1, 1);
    EXPECT_TRUE(t.rows.empty());
    EXPECT_FALSE(t.pelaksanaRow);
    EXPECT_EQ(t.dayNumbers.size(), 3u);  // the days are still headed
    const TDailyReport r = DailyReportOf(2, 1, 1, 1);
    EXPECT_TRUE(r.labour.empty());
    EXPECT_FALSE(r.pelaksanaRow);
    EXPECT_TRUE(r.equipment.empty());
    EXPECT_EQ(r.materials.size(), 1u);
}
