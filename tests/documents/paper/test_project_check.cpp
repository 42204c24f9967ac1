/*
 * RequireProjectData is run over every mix of an empty or filled project code and company name.
 * The code is checked first, so an empty code shows its message whatever the company holds; a
 * failure sets ResultFlag to 1, shows one message and runs the mnRevisi handler once.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "core/globals.h"
#include "documents/paper/project_check.h"
#include "estimate/main_window.h"
#include "tests/core/global_state.h"
#include "tests/support/scripted_dialogs.h"

TEST(RequireProjectData, ProjectCodeThenCompanyNameMustBeFilled) {
    testglobals::ResetCoreGlobals();
    ScriptedDialogs d;
    TForm1 form;
    int projectWindow = 0;
    form.InstallMenuHandler(form.mnRevisi, [&] { ++projectWindow; });

    struct Case { const char* kode; const char* company; int flag; QString message; } cases[] = {
        {"", "", 1, MissingProjectCodeMsgText()},
        {"", "CV Maju", 1, MissingProjectCodeMsgText()},
        {"P01", "", 1, MissingCompanyMsgText()},
        {"P01", "CV Maju", 0, QString()},
    };
    int opened = 0;
    for (const Case& c : cases) {
        d.messages.clear();
        Proyek[0].Kode = QString::fromUtf8(c.kode);
        PerusahaanRec[0].Uraian = QString::fromUtf8(c.company);
        // 7 is neither result, so each case proves the flag is written.
        ResultFlag = 7;
        RequireProjectData(&form);
        EXPECT_EQ(ResultFlag, c.flag) << c.kode << "/" << c.company;
        opened += c.flag;
        EXPECT_EQ(projectWindow, opened);
        EXPECT_EQ(d.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    testglobals::ResetCoreGlobals();
}
