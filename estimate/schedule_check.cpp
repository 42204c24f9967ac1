/*
 * Runs CheckJadwalItems and turns its result into ResultFlag: 0 when nothing is at fault, 1 after
 * the message was shown. Only ValidateJadwalItems hides the progress bar and may trigger the
 * editor command.
 */
#include "estimate/schedule_check.h"

#include <QAction>
#include <QProgressBar>

#include "core/globals.h"
#include "core/schedule_items.h"
#include "estimate/main_window.h"
#include "platform/dialogs.h"

void ValidateJadwalItems(TForm1* mainWindow) {
    // Cleared first, so a caller still reads 0 after the early return.
    ResultFlag = 0;
    const TJadwalCheck check = CheckJadwalItems();
    if (check.problem == TJadwalProblem::None) return;
    Dialogs::message(check.message, mainWindow);
    if (mainWindow && mainWindow->ProgressBar1) mainWindow->ProgressBar1->hide();
    if (check.opensEditor() && mainWindow && mainWindow->mnBuatTS) mainWindow->mnBuatTS->trigger();
    ResultFlag = 1;
}

bool PassScheduleCheck(QWidget* parent) {
    ResultFlag = 0;
    const TJadwalCheck check = CheckJadwalItems();
    if (check.problem == TJadwalProblem::None) return true;
    Dialogs::message(check.message, parent);
    ResultFlag = 1;
    return false;
}
