/*
 * Wires the six RAB print menu entries, and the hook behind the options window's "Cetak", to one
 * print routine. The two model commands refresh the bill and open the options window. The four
 * tender commands set ViewMode, PrintWithKop and StandardVariant and print straight away.
 * PrintRabDocuments stops at the first check that fails (project data, price up/down, total,
 * printer choice), then prints the set inside RunWithWorkProgress while ProgressOnBar feeds
 * RabPrintProgressHook into ProgressBar1. ViewMode and StandardVariant are globals that must be
 * set before printing, because RabPaperName and the documents read them.
 */
#include "documents/rab/rab_print_commands.h"

#include <QPointer>
#include <QProgressBar>
#include <QTableWidget>

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/messages.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_options_window.h"
#include "documents/paper/project_check.h"
#include "documents/rab/rab_print_set.h"
#include "documents/rab/rab_print_support.h"
#include "estimate/main_window.h"
#include "platform/dialogs.h"
#include "platform/work_progress.h"
#include "core/bill_entry.h"

namespace {

// Shows the job's progress in the main window's bar while it runs, and
// hides the bar again however the job ends.
class ProgressOnBar {
public:
    explicit ProgressOnBar(QProgressBar* bar) : bar_(bar) {
        // While this object lives, each progress report moves the main window's bar and steps the
        // shared work progress. The lambda captures the QPointer, so a bar that has been deleted
        // is skipped.
        RabPrintProgressHook = [bar = bar_](int position) {
            if (!bar) return;
            bar->setValue(position);
            bar->show();
            bar->repaint();
            WorkStep(position);  // the shared bar, with "Batal", for a long job
        };
    }
    // The hook is cleared before the bar is hidden, so later reports have no bar to touch. This
    // runs on a normal return and when the job throws.
    ~ProgressOnBar() {
        RabPrintProgressHook = {};
        if (bar_) bar_->hide();
    }

private:
    QPointer<QProgressBar> bar_;
};

// A null window, a null grid or a grid with no division rows all count as an empty bill.
bool BillHasDivisions(TForm1* f) { return f && f->StringGrid3 && f->StringGrid3->rowCount() > 0; }

// "RAB model 1 " (standardVariant 1) and "RAB model 2 (AHSP perlembar)" (0):
// the bill refreshed, then the print options window.
void RunRabModelCommand(TForm1* mainWindow, uint8_t standardVariant) {
    if (!mainWindow) return;
    if (!BillHasDivisions(mainWindow)) {
        ShowEmptyGridMsg(mainWindow);
        return;
    }
    // The global keeps this model, so the print that the options window starts later uses it.
    StandardVariant = standardVariant;
    mainWindow->Button1Click();       // "Segarkan RAB"
    OpenRabPrintOptions(mainWindow);  // with the company's letterhead picture
}

// The tender forms at once, from the bill as it stands in memory.
void RunTenderCommand(TForm1* mainWindow, uint8_t viewMode, uint8_t standardVariant) {
    if (!BillHasDivisions(mainWindow)) {
        ShowEmptyGridMsg(mainWindow);
        return;
    }
    // ViewMode 12 gives the ordinary tender form and 11 the recapitulation form; both leave prices
    // blank.
    ViewMode = viewMode;
    PrintWithKop = 1;
    StandardVariant = standardVariant;
    PrintRabDocuments(mainWindow);
}

}  // namespace

void PrintRabDocuments(TForm1* mainWindow) {
    RequireProjectData(mainWindow);
    // RequireProjectData and ValidateNaikTurun report failure through the global ResultFlag rather
    // than a return value, so the flag is checked after each of them.
    if (ResultFlag == 1) return;
    if (mainWindow) {
        mainWindow->ValidateNaikTurun();
        if (ResultFlag == 1) return;
    }
    if (StopOnUncomputableTotal(mainWindow)) return;
    // The paper name is what a print to file proposes, and it differs for each variant.
    if (!ChoosePrinter(mainWindow, RabPaperName())) return;
    // Declared only after a printer is chosen, so the bar appears only for a job that really
    // starts.
    const ProgressOnBar progress(mainWindow ? mainWindow->ProgressBar1 : nullptr);
    const TOutputFigureRun figures;
    // A false result means the job was stopped with "Batal", and the message lists the files
    // already written.
    if (!RunWithWorkProgress(QStringLiteral("Mencetak RAB ..."), mainWindow, [] { PrintRabSet(); }))
        Dialogs::message(PrintStoppedText(Printer ? Printer->writtenFiles() : QStringList()), mainWindow);
    else
        NameTooWideFigures(mainWindow);
}

// Model 1 passes StandardVariant 1 and model 2 passes 0; the tender commands use ViewMode 12
// (ordinary) and 11 (recapitulation).
void mnRABClick(TForm1* mainWindow) { RunRabModelCommand(mainWindow, 1); }
void MNCrab2Click(TForm1* mainWindow) { RunRabModelCommand(mainWindow, 0); }
void mnLelangBClick(TForm1* mainWindow) { RunTenderCommand(mainWindow, 12, 1); }
void mnlelangB2Click(TForm1* mainWindow) { RunTenderCommand(mainWindow, 12, 0); }
void mnLelangRClick(TForm1* mainWindow) { RunTenderCommand(mainWindow, 11, 1); }
void mnlelangR2Click(TForm1* mainWindow) { RunTenderCommand(mainWindow, 11, 0); }

void InstallRabPrintMenu(TForm1* f) {
    // Each handler holds a QPointer, so a click after the window is gone passes null to the
    // command.
    const QPointer<TForm1> main(f);
    PrintRabDocumentsHook = [main] { PrintRabDocuments(main); };
    f->InstallMenuHandler(f->mnRAB, [main] { mnRABClick(main); });
    f->InstallMenuHandler(f->MNCrab2, [main] { MNCrab2Click(main); });
    f->InstallMenuHandler(f->mnLelangB, [main] { mnLelangBClick(main); });
    f->InstallMenuHandler(f->mnlelangB2, [main] { mnlelangB2Click(main); });
    f->InstallMenuHandler(f->mnLelangR, [main] { mnLelangRClick(main); });
    f->InstallMenuHandler(f->mnlelangR2, [main] { mnlelangR2Click(main); });
}
