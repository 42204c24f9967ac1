/*
 * Runs the printed time schedule command. The command checks the division table, the project data,
 * the schedule items and the bill total, stopping at the first that fails. It then asks for a
 * printer and checks the page height and width. The weights, the planned S-curve and the schedule
 * itself are computed and printed under a work-progress run. InstallTimeScheduleMenu ties this
 * command and the start-and-duration editor to the main window's menu entries.
 */
#include "schedule/timesch_command.h"

#include <QTableWidget>

#include "core/globals.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/project_check.h"
#include "estimate/main_window.h"
#include "estimate/schedule_check.h"
#include "platform/work_progress.h"
#include "platform/dialogs.h"
#include "schedule/schedule_print.h"
#include "schedule/start_duration_window.h"
#include "schedule/weights.h"
#include "core/bill_entry.h"

namespace {

// The shortest printable page the schedule takes, in 1/300 inch (21 cm).
constexpr int32_t kMinPageHeight = 2350;

}  // namespace

QString JadwalPaperShortMsgText() { return QStringLiteral("Panjang kertas kurang dari 21 cm"); }

void mnTimeschClick(TForm1* mainWindow) {
    if (mainWindow->StringGrid3->rowCount() < 1) {
        ShowEmptyGridMsg(mainWindow);
        return;
    }
    // After each of these calls, a ResultFlag of 1 ends the command before anything is printed.
    RequireProjectData(mainWindow);
    if (ResultFlag == 1) return;
    ValidateJadwalItems(mainWindow);
    if (ResultFlag == 1) return;
    if (StopOnUncomputableTotal(mainWindow)) return;
    if (ChoosePrinter(mainWindow, AppTitle + QStringLiteral(" Penjadwalan"))) {
        SetupPrintPage();
        // The 21 cm minimum is given in 1/300 inch and passed through ScaleToPrinter before it is
        // compared with the page height.
        if (Printer->pageHeight() < ScaleToPrinter(kMinPageHeight)) {
            Dialogs::message(JadwalPaperShortMsgText(), mainWindow);
            return;
        }
        CheckPaperWidth();
        if (ResultFlag == 1) return;
        const TOutputFigureRun figures;
        // The weights must come before the curve, because ComputeKurvaSRencana spreads each item's
        // Hari. CurY starts at the top margin and ViewMode is 10 before the curve and the printout
        // are made.
        const bool whole = RunWithWorkProgress(QStringLiteral("Mencetak Penjadwalan Proyek ..."), mainWindow, [] {
            ComputeBobotItems();
            CurY = MarginTop;
            ViewMode = 10;
            ComputeKurvaSRencana();
            PrintJadwal();
        });
        // A run that did not finish reports the files the printer has already written.
        if (!whole)
            Dialogs::message(PrintStoppedText(Printer->writtenFiles()), mainWindow);
        else
            NameTooWideFigures(mainWindow);
    }
    // The table is refilled after a cancelled print dialog or a finished run; the returns inside
    // the printer branch skip this.
    mainWindow->FillRabItemGrid();
}

void InstallTimeScheduleMenu(TForm1* mainWindow) {
    // A null main window leaves both entries unconnected.
    if (!mainWindow) return;
    mainWindow->InstallMenuHandler(mainWindow->mnTimesch, [mainWindow] { mnTimeschClick(mainWindow); });
    mainWindow->InstallMenuHandler(mainWindow->mnBuatTS, [mainWindow] { mnBuatTSClick(mainWindow); });
}
