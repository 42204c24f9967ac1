// The printed time schedule of the main window through the assembled
// program: a print that runs longer than half a second shows the shared
// progress bar, and "Batal" stops it between pages; the job under way is
// dropped, so an earlier file of the same name stays as it was, and the
// message says that nothing was printed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "documents/paper/print_frame.h"
#include "platform/qt_print_canvas.h"
#include "platform/work_progress.h"
#include "tests/app/program_fixture.h"
#include "tests/app/shared_bar_fixture.h"

namespace {

using programfx::Program;

using sharedbarfx::SecondPerStep;
using sharedbarfx::SharedBar;

// Enough items for a schedule of several pages.
void ManyItems(int count) {
    const TVorb model = RabItems.back();
    for (int i = 0; i < count; ++i) {
        TVorb r = model;
        r.Nomor = model.Nomor + 1 + i;
        r.Uraian = QStringLiteral("Pekerjaan tambahan %1").arg(i + 1);
        RabItems.push_back(r);
    }
}

TEST_F(Program, ThePrintedTimeScheduleStopsBetweenPagesAtBatal) {
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("jadwal.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier print");
    }
    ManyItems(150);
    dialogs.printer = [&] { return QtPrintCanvas::pdfFile(pdf, 300, QPageSize::A4); };

    // Not stopped: the bar shows while it prints and goes; the file is new.
    {
        SecondPerStep clock;
        bool shown = false;
        clock.onStep = [&] { shown = shown || SharedBar(); };
        Form1->mnTimesch->trigger();
        EXPECT_GT(clock.steps, 3);  // a step at every page
        EXPECT_TRUE(shown);
        EXPECT_EQ(SharedBar(), nullptr);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    }
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray whole = printed.readAll();
    printed.close();
    EXPECT_TRUE(whole.startsWith("%PDF"));

    // "Batal" at the third page: the job is dropped, the file of the
    // earlier print stays whole.
    SecondPerStep clock;
    clock.onStep = [&] {
        if (clock.steps == 3 && SharedBar())
            QTest::mouseClick(SharedBar()->findChild<QPushButton*>(QStringLiteral("WorkStopButton")), Qt::LeftButton);
    };
    Form1->mnTimesch->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{PrintStoppedText({})});
    EXPECT_EQ(SharedBar(), nullptr);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), whole);
    EXPECT_TRUE(Form1->isEnabled());
    Printer.reset();
}

}  // namespace
