/*
 * Checks that the first project record has a code and the first company record a description. When
 * one is missing it shows that message, triggers mnRevisi and sets ResultFlag to 1.
 */
#include "documents/paper/project_check.h"

#include <QAction>

#include "core/globals.h"
#include "estimate/main_window.h"
#include "platform/dialogs.h"

QString MissingProjectCodeMsgText() {
    return QStringLiteral("Kode proyek masih kosong. Lengkapi dulu data proyek.");
}

QString MissingCompanyMsgText() {
    return QStringLiteral("Nama perusahaan masih kosong. Lengkapi dulu data perusahaan.");
}

void RequireProjectData(TForm1* mainWindow) {
    // Cleared first, so that when both fields are present the caller reads 0.
    ResultFlag = 0;
    QString message;
    if (Proyek.empty() || Proyek[0].Kode.isEmpty())
        message = MissingProjectCodeMsgText();
    else if (PerusahaanRec.empty() || PerusahaanRec[0].Uraian.isEmpty())
        message = MissingCompanyMsgText();
    if (message.isEmpty()) return;
    Dialogs::message(message, mainWindow);
    if (mainWindow && mainWindow->mnRevisi) mainWindow->mnRevisi->trigger();
    ResultFlag = 1;
}
