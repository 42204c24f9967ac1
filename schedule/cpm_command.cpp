/*
 * Runs the CPM entry's checks in turn, stopping at the first that fails, then shows Form17 bound
 * to the main window; the install step connects the entry and passes the editor its help callback.
 */
#include "schedule/cpm_command.h"

#include <QTableWidget>

#include "core/globals.h"
#include "core/messages.h"
#include "documents/paper/project_check.h"
#include "estimate/main_window.h"
#include "estimate/schedule_check.h"
#include "schedule/network_editor_window.h"

void mnCPMClick(TForm1* mainWindow) {
    if (mainWindow->StringGrid4->rowCount() < 1) {
        ShowEmptyGridMsg(mainWindow);
        return;
    }
    RequireProjectData(mainWindow);
    if (ResultFlag == 1) return;
    ValidateJadwalItems(mainWindow);
    if (ResultFlag == 1) return;
    CreateForm17();
    Form17->MainWindow = mainWindow;
    // An editor that is already visible is refreshed through FormShow rather than shown again.
    if (Form17->isVisible())
        Form17->FormShow();
    else
        Form17->show();
    Form17->raise();
    Form17->activateWindow();
}

void InstallCpmMenu(TForm1* mainWindow, std::function<void(int topic)> showHelp) {
    if (!mainWindow) return;
    // Form17 must exist before its ShowHelp is set.
    CreateForm17();
    Form17->ShowHelp = std::move(showHelp);
    mainWindow->InstallMenuHandler(mainWindow->mnCPM, [mainWindow] { mnCPMClick(mainWindow); });
}
