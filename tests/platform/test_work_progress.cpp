// The shared progress bar of long prints and saves: it shows half a second
// after the run began and not before, "Batal", Esc and its close button
// stop the run at its next step (also at 0 %), and a run inside another
// shares its bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "platform/work_progress.h"

namespace {

// A clock the test moves by hand.
struct TestClock {
    // Tests move time only by adding to this value, and a run begun at 1000000 may first show its
    // bar at 1000000 + 500.
    long long now = 1000000;
    TestClock() {
        // The hook captures this, so the clock must outlive every run that steps while it is
        // installed. Each test therefore declares it before its runs.
        SetWorkProgressClock([this] { return now; });
    }
    // Clears the hook so nothing later calls into a clock that no longer exists.
    ~TestClock() { SetWorkProgressClock(nullptr); }
};

// Finds the button by object name and returns null when there is none, so the tests assert on it
// before clicking.
QPushButton* StopButton(QDialog* bar) { return bar->findChild<QPushButton*>(QStringLiteral("WorkStopButton")); }

TEST(WorkProgress, ShowsHalfASecondAfterTheRunBeganAndNotBefore) {
    TestClock clock;
    WorkProgress run(QStringLiteral("Mencetak ..."));
    // Constructing a run makes it current, the run that the free WorkStep functions reach.
    EXPECT_EQ(WorkProgress::current(), &run);
    // At 0, 100 and 499 ms no bar exists yet, although step is told positions 0, 10 and 49.
    for (int ms : {0, 100, 499}) {
        clock.now = 1000000 + ms;
        run.step(ms / 10);
        EXPECT_EQ(run.bar(), nullptr) << ms;
    }
    // At exactly 500 ms this step builds and shows the bar, opening at the position it was told.
    clock.now = 1000000 + 500;
    run.step(40);
    ASSERT_NE(run.bar(), nullptr);
    EXPECT_TRUE(run.bar()->isVisible());
    ASSERT_NE(StopButton(run.bar()), nullptr);
    EXPECT_EQ(StopButton(run.bar())->text(), QStringLiteral("Batal"));
    auto* bar = run.bar()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 40);
    // The canvas's steps tell no position: the bar stays where it was.
    WorkStep();
    EXPECT_EQ(bar->value(), 40);
}

TEST(WorkProgress, ARunThatToldNoPositionShowsABusyBar) {
    TestClock clock;
    WorkProgress run(QStringLiteral("Mencetak ..."));
    // At 600 ms, past the threshold, the position-less WorkStep below is the step that shows the
    // bar.
    clock.now += 600;
    WorkStep();
    ASSERT_NE(run.bar(), nullptr);
    auto* bar = run.bar()->findChild<QProgressBar*>();
    // A range of 0 to 0 is QProgressBar's busy indicator, used here because no position was ever
    // told.
    EXPECT_EQ(bar->maximum(), 0);
    // The first told position switches the bar to a 0 to 100 range.
    run.step(25);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 25);
}

TEST(WorkProgress, BatalEscAndTheCloseButtonStopTheRunAtAnyPosition) {
    const struct {
        const char* how;
        std::function<void(QDialog*)> act;
    } ways[] = {
        {"Batal", [](QDialog* bar) { QTest::mouseClick(StopButton(bar), Qt::LeftButton); }},
        {"Esc", [](QDialog* bar) { QTest::keyClick(bar, Qt::Key_Escape); }},
        {"close button", [](QDialog* bar) { bar->close(); }},
    };
    for (const auto& way : ways) {
        // Position 0 checks that a stop works before any progress is shown.
        for (int position : {0, 60}) {
            SCOPED_TRACE(std::string(way.how) + " at " + std::to_string(position));
            // The clock sits outside the try, so unwinding destroys the run first while its clock
            // still exists.
            TestClock clock;
            // A final count of 0 means the first WorkStep after the stop threw WorkStopped.
            int steps = 0;
            bool stopped = false;
            try {
                // The run's destructor runs as WorkStopped leaves the try; after that current()
                // must be null.
                WorkProgress run(QStringLiteral("Menyimpan ..."));
                clock.now += 700;
                run.step(position);
                ASSERT_NE(run.bar(), nullptr);
                way.act(run.bar());
                // The bar stays up until the run has stopped.
                EXPECT_TRUE(run.bar()->isVisible());
                // Stopping only marks the run; nothing throws until the next step.
                EXPECT_TRUE(run.stopped());
                for (; steps < 5; ++steps) WorkStep();
            } catch (const WorkStopped&) {
                stopped = true;
            }
            EXPECT_TRUE(stopped);
            EXPECT_EQ(steps, 0);
            EXPECT_EQ(WorkProgress::current(), nullptr);
        }
    }
}

TEST(WorkProgress, ARunInsideAnotherSharesItsBar) {
    TestClock clock;
    WorkProgress outer(QStringLiteral("Mencetak laporan ..."));
    clock.now += 600;
    outer.step(10);
    ASSERT_NE(outer.bar(), nullptr);
    bool stopped = false;
    {
        WorkProgress inner(QStringLiteral("Mencetak jadwal ..."));
        EXPECT_EQ(WorkProgress::current(), &inner);
        // The inner step neither builds its own bar nor moves the outer bar from 10.
        inner.step(90);
        EXPECT_EQ(inner.bar(), nullptr);
        EXPECT_EQ(outer.bar()->findChild<QProgressBar*>()->value(), 10);
        // A stop on the outer bar reaches the inner run, so its next WorkStep throws.
        QTest::mouseClick(StopButton(outer.bar()), Qt::LeftButton);
        EXPECT_TRUE(inner.stopped());
        try {
            WorkStep();
        } catch (const WorkStopped&) {
            stopped = true;
        }
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(WorkProgress::current(), &outer);
}

TEST(WorkProgress, APhaseMovesTheBarWithItsPiecesAndPhasesNest) {
    TestClock clock;
    WorkProgress run(QStringLiteral("Menyimpan ..."));
    clock.now += 600;
    run.step(0);
    ASSERT_NE(run.bar(), nullptr);
    auto* bar = run.bar()->findChild<QProgressBar*>();
    {
        // Pieces map onto 30..50. For example, 5 of 10 gives 30 + 20 * 5 / 10 = 40, and 12 of 10
        // is held at 50.
        WorkPhase phase(30, 50);
        for (const auto& [done, at] : std::vector<std::pair<int, int>>{{0, 30}, {5, 40}, {10, 50}, {12, 50}}) {
            WorkStepOf(done, 10);
            EXPECT_EQ(bar->value(), at) << done;
        }
        {
            // The nested range takes over: 1 of 2 gives 40 + 4 / 2 = 42.
            WorkPhase inner(40, 44);
            WorkStepOf(1, 2);
            EXPECT_EQ(bar->value(), 42);
        }
        // Back in the outer phase, 1 of 2 gives 30 + 20 / 2 = 40.
        WorkStepOf(1, 2);
        EXPECT_EQ(bar->value(), 40);
    }
    // Outside a phase the pieces leave the bar where it is.
    WorkStepOf(1, 2);
    EXPECT_EQ(bar->value(), 40);
    // An inner run's phase moves the outer run's bar.
    {
        WorkProgress inner(QStringLiteral("Menulis ..."));
        WorkPhase phase(90, 100);
        WorkStepOf(1, 2);
        // Inside the inner run, 1 of 2 in 90..100 gives 95 on the outer bar.
        EXPECT_EQ(bar->value(), 95);
    }
}

TEST(WorkProgress, ATurnShowsAndAnswersButLeavesTheStopToTheNextStep) {
    TestClock clock;
    bool stopped = false;
    int turnsAfterStop = 0;
    try {
        WorkProgress run(QStringLiteral("Menyegarkan ..."));
        clock.now += 600;
        WorkTurn();
        ASSERT_NE(run.bar(), nullptr);
        QTest::mouseClick(StopButton(run.bar()), Qt::LeftButton);
        // Turns after the stop return normally, so all three run before the step throws.
        for (; turnsAfterStop < 3; ++turnsAfterStop) WorkTurn();  // work that ends whole
        WorkStep();
    } catch (const WorkStopped&) {
        stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(turnsAfterStop, 3);
}

// A run begun inside another hands a stop on to the outer run, which alone
// says what was kept.
TEST(WorkProgress, ARunWithTheBarInsideAnotherHandsTheStopOn) {
    TestClock clock;
    bool innerReturned = false, outerStopped = false;
    const bool whole = RunWithWorkProgress(QStringLiteral("Mencetak ..."), nullptr, [&] {
        clock.now += 600;
        WorkStep();
        QTest::mouseClick(StopButton(WorkProgress::current()->bar()), Qt::LeftButton);
        try {
            // The inner call lets WorkStopped through rather than returning false, so this
            // assignment never runs.
            innerReturned = !RunWithWorkProgress(QStringLiteral("Menyimpan ..."), nullptr, [] { WorkStep(); });
        } catch (const WorkStopped&) {
            outerStopped = true;
            // Rethrowing hands the stop to the outer call, which catches it and returns false.
            throw;
        }
    });
    EXPECT_FALSE(whole);
    EXPECT_FALSE(innerReturned);
    EXPECT_TRUE(outerStopped);
}

TEST(WorkProgress, StepsWithoutARunDoNothing) {
    EXPECT_EQ(WorkProgress::current(), nullptr);
    // With no current run, a step is ignored and throws nothing.
    EXPECT_NO_THROW(WorkStep(50));
    EXPECT_TRUE(RunWithWorkProgress(QStringLiteral("x"), nullptr, [] { WorkStep(); }));
}

TEST(WorkProgress, TheMessagesSayWhatWasKept) {
    EXPECT_EQ(PrintStoppedText({}), QStringLiteral("Pencetakan dibatalkan. Tidak ada halaman yang dicetak."));
    const QString two = PrintStoppedText({QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.pdf")});
    EXPECT_TRUE(two.startsWith(QStringLiteral("Pencetakan dibatalkan. File yang sudah selesai tetap utuh:")));
    EXPECT_TRUE(two.contains(QStringLiteral("/tmp/a.pdf\n/tmp/b.pdf")));
    QStringList many;
    for (int i = 0; i < 25; ++i) many << QStringLiteral("/tmp/f%1.pdf").arg(i);
    // Of 25 files only the first ten are listed, and the other 25 - 10 = 15 are counted, so f10
    // never appears.
    EXPECT_TRUE(PrintStoppedText(many).endsWith(QStringLiteral("... dan 15 file lagi")));
    EXPECT_FALSE(PrintStoppedText(many).contains(QStringLiteral("f10.pdf")));
}

}  // namespace
