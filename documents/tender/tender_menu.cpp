/*
 * Connects the main window's tender-document menu entries and runs the bid-letter command.
 * mnTawarxlClick stops at the first failed check: ResultFlag at 1 after RequireProjectData or
 * ValidateNaikTurun, an empty item grid, or an uncomputable total. Otherwise it brings the grand
 * total up to date and gives Form15 the letterhead before showing it. Each paired entry only
 * triggers its partner, so every command has a single handler.
 */
#include "documents/tender/tender_menu.h"

#include <QAction>
#include <QImage>
#include <QTableWidget>

#include "core/globals.h"
#include "documents/tender/bid_letter_window.h"
#include "documents/tender/mobilisasi_window.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/project_check.h"
#include "documents/tender/spesifikasi_window.h"
#include "estimate/main_window.h"
#include "platform/dialogs.h"
#include "core/bill_entry.h"

QString EmptyBillMsgText() {
    return QStringLiteral("RAB masih kosong, isi dulu item pekerjaannya sebelum membuat surat penawaran.");
}

void mnTawarxlClick(TForm1* f) {
    RequireProjectData(f);
    if (ResultFlag == 1) return;
    if (f->StringGrid4->rowCount() < 1) {
        Dialogs::message(EmptyBillMsgText(), f);
        return;
    }
    f->ValidateNaikTurun();
    if (ResultFlag == 1) return;
    if (StopOnUncomputableTotal(f)) return;
    f->ShowGrandTotal();
    CreateForm15();
    QImage kop;
    // Without a company record the picture is looked up under an empty name; a failed read leaves
    // Form15's picture unchanged.
    if (ReadKopPicture(PerusahaanRec.empty() ? QString() : PerusahaanRec.front().Uraian, &kop))
        Form15->SetKopImage(kop);
    ShowPenawaranWindow(f);
}

void InstallTenderDocumentMenus(TForm1* f, std::function<void(int topic)> showHelp) {
    f->InstallMenuHandler(f->mnTawarxl, [f] { mnTawarxlClick(f); });
    f->InstallMenuHandler(f->mnTawar1, [f] { f->mnTawarxl->trigger(); });
    f->InstallMenuHandler(f->mnMaterialSp, [f] { ShowSpesifikasiWindow(f); });
    f->InstallMenuHandler(f->XlMaterialSp, [f] { f->mnMaterialSp->trigger(); });
    f->InstallMenuHandler(f->mnxlmobil, [f] { ShowMobilisasiWindow(f); });
    f->InstallMenuHandler(f->mnMobil, [f] { f->mnxlmobil->trigger(); });
    // Form31 is created here so that it holds `showHelp` before it is first shown.
    CreateForm31();
    Form31->ShowHelp = std::move(showHelp);
}
