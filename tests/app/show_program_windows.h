#pragma once
// The assembled program started as a user starts it, without the history
// window: every window registered and created, the main window shown and
// its first events handled.
#include <QCoreApplication>

#include "app/wiring.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"

inline void ShowProgramWindows() {
    RegisterProgramWindows();
    CreateWindows();
    StartupHooks().ShowHistoryWindow = [] {};
    Form1->show();
    QCoreApplication::processEvents();
}
