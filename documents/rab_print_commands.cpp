/*
 * Wires the six RAB print menu items of the main window. The two model commands set
 * StandardVariant, refresh the bill and open the print options window. The four tender commands
 * also set ViewMode to 11 or 12 and PrintWithKop, then print at once. Printing runs
 * RequireProjectData and ValidateNaikTurun and stops when either leaves ResultFlag at 1. It then
 * asks for a printer and runs PrintRabSet while ProgressOnBar sends its progress to the main
 * window's bar.
 */
#include "documents/rab_print_commands.h"

#include <QPointer>
#include <QProgressBar>
#include <QTableWidget>

#include "core/globals.h"
#include "core/messages.h"
#include "documents/print_frame.h"
#include "documents/print_options_window.h"
#include "documents/project_check.h"
#include "documents/rab_print_set.h"
#include "documents/rab_print_support.h"
#include "estimate/main_window.h"

namespace {

// Shows the job's progress in the main window's bar while it runs, and
// hides the bar again however the job ends.
class ProgressOnBar {
public:
    explicit ProgressOnBar(QProgressBar* bar) : bar_(bar) {
        // The hook holds the QPointer, so a bar destroyed during the job is skipped. repaint draws
        // the new value at once rather than waiting for the event loop.
        RabPrintProgressHook = [bar = bar_](int position) {
            if (!bar) return;
            bar->setValue(position);
            bar->show();
            bar->repaint();
        };
    }
    // Runs however PrintRabDocuments leaves, so the hook never outlives the job.
    ~ProgressOnBar() {
        RabPrintProgressHook = {};
        if (bar_) bar_->hide();
    }

private:
    QPointer<QProgressBar> bar_;
};

bool BillHasDivisions(TForm1* f) { return f && f->StringGrid3 && f->StringGrid3->rowCount() > 0; }

}  // namespace

void PrintRabDocuments(TForm1* mainWindow) {
    RequireProjectData(mainWindow);
    if (ResultFlag == 1) return;
    if (mainWindow) {
        mainWindow->ValidateNaikTurun();
        if (ResultFlag == 1) return;
    }
    if (!ChoosePrinter(mainWindow)) return;
    // Built only after a printer is chosen, so a cancelled choice never shows the bar.
    const ProgressOnBar progress(mainWindow ? mainWindow->ProgressBar1 : nullptr);
    PrintRabSet();
}

void RunRabModelCommand(TForm1* mainWindow, uint8_t standardVariant) {
    if (!mainWindow) return;
    if (!BillHasDivisions(mainWindow)) {
        ShowEmptyGridMsg(mainWindow);
        return;
    }
    StandardVariant = standardVariant;
    mainWindow->Button1Click();  // "Segarkan RAB"
    OpenRabPrintOptions(mainWindow);  // with the company's letterhead picture
}

void RunTenderCommand(TForm1* mainWindow, uint8_t viewMode, uint8_t standardVariant) {
    if (!BillHasDivisions(mainWindow)) {
        ShowEmptyGridMsg(mainWindow);
        return;
    }
    ViewMode = viewMode;
    PrintWithKop = 1;
    StandardVariant = standardVariant;
    PrintRabDocuments(mainWindow);
}

void InstallRabPrintMenu(TForm1* f) {
    const QPointer<TForm1> main(f);
    PrintRabDocumentsHook = [main] { PrintRabDocuments(main); };
    f->InstallMenuHandler(f->mnRAB, [main] { RunRabModelCommand(main, 1); });
    f->InstallMenuHandler(f->MNCrab2, [main] { RunRabModelCommand(main, 0); });
    f->InstallMenuHandler(f->mnLelangB, [main] { RunTenderCommand(main, 12, 1); });
    f->InstallMenuHandler(f->mnlelangB2, [main] { RunTenderCommand(main, 12, 0); });
    f->InstallMenuHandler(f->mnLelangR, [main] { RunTenderCommand(main, 11, 1); });
    f->InstallMenuHandler(f->mnlelangR2, [main] { RunTenderCommand(main, 11, 0); });
}
