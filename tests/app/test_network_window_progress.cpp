// The network window's layout through the assembled program: "Tampilkan
// Model Node dan Panah" on a web of hundreds of activities lays it out with
// the shared progress bar, which shows while the layout runs (a step every
// few hundredths of a second, the event loop turning), and "Batal" or Esc
// stop it at any point of the layout: no window is shown, no message.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "core/globals.h"
#include "platform/work_progress.h"
#include "schedule/network.h"
#include "schedule/network_editor_window.h"
#include "schedule/network_window.h"
#include "tests/app/program_fixture.h"
#include "tests/app/shared_bar_fixture.h"
#include "tests/schedule/network_shapes.h"

namespace {

using programfx::Program;
using sharedbarfx::SecondPerStep;
using sharedbarfx::SharedBar;

TEST_F(Program, TheNetworkWindowsLayoutShowsTheSharedBarAndStopsAtBatalOrEsc) {
    Form1->mnCPM->trigger();
    ASSERT_NE(Form17, nullptr);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    // The bill: a web of 800 activities of two-digit weeks.
    const network_shapes::Shape& web = *network_shapes::ShapeNamed("TwoDigitWeeks");
    std::vector<TVorb> items;
    QString akhir;
    web.make(800, items, akhir);
    const auto item = std::find_if(RabItems.begin(), RabItems.end(), [](const TVorb& r) { return r.Kind == dkRabItem; });
    ASSERT_NE(item, RabItems.end());
    const TVorb model = *item;
    RabItems.clear();
    for (const TVorb& a : items) {
        TVorb r = model;
        r.Nomor = a.Nomor;
        r.NoKegiatan = a.NoKegiatan;
        r.Pendahulu = a.Pendahulu;
        r.Durasi = a.Durasi;
        r.Uraian = a.Uraian;
        RabItems.push_back(r);
    }
    PendahuluAkhir = akhir;

    // Not stopped: the layout steps every few hundredths of a second (no
    // two steps half a second apart, so that the bar shows in time)...
    int steps = 0;
    {
        QElapsedTimer clock;
        clock.start();
        long long last = 0, widest = 0;
        SetWorkProgressClock([&] {
            ++steps;
            widest = std::max(widest, clock.elapsed() - last);
            last = clock.elapsed();
            return clock.elapsed();
        });
        Form17->mnTampil1->trigger();
        SetWorkProgressClock(nullptr);
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
        ASSERT_NE(Form32, nullptr);
        EXPECT_TRUE(Form32->isVisible());
        EXPECT_EQ(KegiatanList.size(), items.size() + 2);
        EXPECT_GE(steps, 3);
        EXPECT_LT(widest, 500) << "ms between two steps of the layout";
        Form32->close();
    }
    // ... and the bar shows (here at its first step) while the windows' events are served.
    {
        SecondPerStep clock;
        bool shown = false, served = false, servedWhileShown = false;
        clock.onStep = [&] {
            shown = shown || SharedBar();
            servedWhileShown = servedWhileShown || (served && SharedBar());
        };
        QTimer::singleShot(0, [&] { served = true; });
        Form17->mnTampil1->trigger();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(servedWhileShown);
        EXPECT_TRUE(Form32->isVisible());
        EXPECT_EQ(SharedBar(), nullptr);
        Form32->close();
    }

    // Stopped by "Batal" or Esc at the layout's first step and a third of the way.
    struct Stop {
        const char* how;
        std::function<void(QDialog*)> press;
    };
    const Stop stops[] = {
        {"Batal", [](QDialog* bar) { QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("WorkStopButton")), Qt::LeftButton); }},
        {"Esc", [](QDialog* bar) { QTest::keyClick(bar, Qt::Key_Escape); }},
    };
    for (const Stop& stop : stops)
        for (const int at : {1, std::max(1, steps / 3)}) {
            const std::string what = std::string(stop.how) + " at step " + std::to_string(at) + " of " + std::to_string(steps);
            SecondPerStep clock;
            bool pressed = false;
            clock.onStep = [&] {
                if (!pressed && clock.steps >= at && SharedBar()) {
                    pressed = true;
                    stop.press(SharedBar());
                }
            };
            Form17->mnTampil1->trigger();
            EXPECT_TRUE(pressed) << what;
            EXPECT_FALSE(Form32 && Form32->isVisible()) << what;
            EXPECT_TRUE(dialogs.messages.isEmpty()) << what << ": " << dialogs.messages.join(" | ").toStdString();
            EXPECT_EQ(SharedBar(), nullptr) << what;
            EXPECT_TRUE(Form17->isEnabled()) << what;
        }
}

}  // namespace
