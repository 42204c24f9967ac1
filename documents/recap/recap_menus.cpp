/*
 * Creates the recap-related windows on demand and binds the main window's menu entries to them.
 * Each CreateForm function makes its window only while the global pointer is null, so repeated
 * calls reuse one instance. InstallRecapMenus maps six entries to OpenRekapWindow with a ViewMode,
 * and the rest to the lump-sum item or method-statement commands.
 */
#include "documents/recap/recap_menus.h"

#include "documents/recap/borongan_window.h"
#include "documents/method/method_statement_window.h"
#include "documents/recap/recap_detail_window.h"
#include "documents/recap/recap_window.h"
#include "estimate/main_window.h"

// A second call does nothing while Form4 exists.
void CreateForm4() {
    if (!Form4) Form4 = new TForm4;
}
void CreateForm5() {
    if (!Form5) Form5 = new TForm5;
}
void CreateForm13() {
    if (!Form13) Form13 = new TForm13;
}
void CreateForm16() {
    if (!Form16) Form16 = new TForm16;
}

void InstallRecapMenus(TForm1* f) {
    // A null main window installs no handlers.
    if (!f) return;
    f->InstallMenuHandler(f->mnRekapT, [f] { OpenRekapWindow(f, 2); });
    f->InstallMenuHandler(f->mnRekapM, [f] { OpenRekapWindow(f, 3); });
    f->InstallMenuHandler(f->mnRekapA, [f] { OpenRekapWindow(f, 1); });
    // The lump-sum entries pass mode 6 for equipment, mode 4 for labour and mode 5 for material.
    f->InstallMenuHandler(f->MenuItem5, [f] { OpenRekapWindow(f, 6); });
    f->InstallMenuHandler(f->MenuItem6, [f] { OpenRekapWindow(f, 4); });
    f->InstallMenuHandler(f->MenuItem7, [f] { OpenRekapWindow(f, 5); });
    f->InstallMenuHandler(f->mn4BorongT, [f] { OpenBoronganItem(f, BoronganGroup::Tenaga); });
    f->InstallMenuHandler(f->mn4BorongM, [f] { OpenBoronganItem(f, BoronganGroup::Material); });
    f->InstallMenuHandler(f->mn4BorongA, [f] { OpenBoronganItem(f, BoronganGroup::Alat); });
    f->InstallMenuHandler(f->mnMetodec, [f] { MetodeStatementCommand(f); });
}
