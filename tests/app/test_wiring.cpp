/*
 * Starts the whole program in an empty temporary folder that holds only an empty database file. It
 * then checks that a project file exists once the main window shows, that menu actions show their
 * windows in the expected modes, and that no message is raised.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/wiring.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "estimate/startup.h"
#include "prices/price_list_window.h"
#include "prices/catalogue_window.h"
#include "tests/support/scripted_dialogs.h"
#include "tools/calculator_window.h"
#include "tools/help_window.h"

// The whole program put together: every registered window exists after
// start-up, and the main menu reaches them.
TEST(Wiring, StartUpCreatesEveryWindowAndTheMenuReachesThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Relative file names below, such as the database and the project file, resolve inside the
    // temporary folder.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        // Opening for writing creates the file with no content, and the scope closes it before
        // start-up.
        QFile db(QStringLiteral("bangrava.vdb"));  // an empty database
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    }
    ScriptedDialogs d;
    RegisterProgramWindows();
    CreateWindows();
    // Replaced with a no-op before the main window is shown.
    StartupHooks().ShowHistoryWindow = [] {};
    ASSERT_NE(Form1, nullptr);
    ASSERT_NE(Form2, nullptr);
    ASSERT_NE(Form3, nullptr);
    ASSERT_NE(Form18, nullptr);
    Form1->show();
    QCoreApplication::processEvents();

    EXPECT_TRUE(QFile::exists(QStringLiteral("tanpajudul.kprj")));
    EXPECT_TRUE(Form1->MnCalkulator->isVisible());
    EXPECT_TRUE(Form1->mnMaterial->isVisible());

    Form1->MnCalkulator->trigger();
    EXPECT_TRUE(Form18->isVisible());

    Form1->mnBantu->trigger();
    EXPECT_TRUE(Form26->isVisible());
    EXPECT_EQ(HelpTopic, 1);

    // Two menu entries open the same window, Form2: material in mode 5, then workers in mode 4.
    Form1->mnMaterial->trigger();
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->Mode(), 5);
    Form1->mnTenaga->trigger();
    EXPECT_EQ(Form2->Mode(), 4);

    Form1->MnAHSBaru->trigger();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(QStringLiteral(" | ")).toStdString();
    // Leaves the temporary folder before QTemporaryDir removes it at the end of the scope.
    QDir::setCurrent(QDir::tempPath());
}
