#include "estimate/startup.h"

#include "estimate/main_window.h"
#include "core/globals.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QMetaObject>
#include <vector>

namespace {

void DefaultTerminate() {
    // Queued, so that it also ends a loop that has not started yet (the
    // main window's show handler runs before the loop).
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

void DefaultFindDatabase() {
    Dialogs::message(MissingDatabaseMsgText(), Form1);
    TerminateApplication();
}

TStartupHooks DefaultHooks() {
    TStartupHooks h;
    h.ShowFindDatabaseWindow = DefaultFindDatabase;
    h.ShowHistoryWindow = [] {};
    h.Terminate = DefaultTerminate;
    return h;
}

}  // namespace

TStartupHooks& StartupHooks() {
    static TStartupHooks hooks = DefaultHooks();
    return hooks;
}

void ResetStartupHooks() { StartupHooks() = DefaultHooks(); }

QString MissingDatabaseMsgText() {
    return QStringLiteral("Database \"%1\" tidak ditemukan di folder kerja. Program akan ditutup.")
        .arg(DbFileName.isEmpty() ? DefaultDbFileName : DbFileName);
}

void TerminateApplication() {
    if (auto& t = StartupHooks().Terminate) t();
}

void UpdateMainCaption() { MainCaption = AppTitle + QStringLiteral(" (") + DocFileName + QStringLiteral(")"); }

namespace {
std::vector<std::function<void()>>& WindowCreations() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void RegisterWindowCreation(std::function<void()> create) {
    if (create) WindowCreations().push_back(std::move(create));
}

void CreateWindows() {
    // The order of creation: Form1, Form2, Form3, Form4, Form5, Form7, Form8,
    // Form9, Form11, Form12, Form13, Form15, Form16, Form18, Form6, Form14,
    // Fsejarah, Form19, Form20, Form21, FCariDb, Form22, Form23, Form24,
    // Form25, Form26, Form27, Form28, Form29, FCetakG, Form30, Form31,
    // Form17, Form32, Form33. Form1 first: its creation composes AppTitle,
    // which the others read.
    if (Form1) return;
    Form1 = new TForm1();
    for (const auto& create : WindowCreations()) create();
}

void DestroyWindows() {
    delete Form1;
    Form1 = nullptr;
}

int StartProgram() {
    // The application's name only: a display name would be appended to every
    // window's caption.
    QApplication::setApplicationName(QStringLiteral("Bangrava"));
    CreateWindows();
    Form1->show();
    return QApplication::exec();
}
