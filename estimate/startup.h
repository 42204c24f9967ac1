#pragma once
// Start and end of the program.
//
// StartProgram: the application title becomes "Bangrava", the windows are
// created once each, in their fixed order (the main window Form1 first, so
// that its creation has composed AppTitle before the others read it), and
// the event loop runs; its first showing of the main window runs
// TForm1::FormShow, which opens the data files and loads the database.
//
// The windows after Form1 are registered by the program's main
// (RegisterWindowCreation) in their place in that order. The windows that start-up shows are reached through
// the hooks below until they exist: the find-database window (when the
// database file is missing) and the document history window.
#include <QString>
#include <functional>

struct TStartupHooks {
    // Shown when the database file is missing; the main window is disabled.
    // Until the find-database window exists: a message, then the program ends.
    std::function<void()> ShowFindDatabaseWindow;
    // Shown over the main window once the default document is open (the
    // history window disables the main window itself). Until it exists: nothing.
    std::function<void()> ShowHistoryWindow;
    // Ends the program at once (File > "Keluar", closing the main window).
    // Tests replace it.
    std::function<void()> Terminate;
};
TStartupHooks& StartupHooks();
// Puts the hooks back to their defaults.
void ResetStartupHooks();

// The main program: returns the event loop's exit code.
int StartProgram();
// Creates every window once, in order: Form1 first, then the windows
// registered with RegisterWindowCreation, in the order registered.
void CreateWindows();
// The program's main registers the creation of each further window here, in
// the fixed order, before StartProgram (the windows of other folders are
// created there, where every part of the program is linked).
void RegisterWindowCreation(std::function<void()> create);
// Deletes the windows that CreateWindows made (tests only; the program keeps
// its windows until it ends).
void DestroyWindows();

// MainCaption := AppTitle + " (" + DocFileName + ")"; the window is not touched.
void UpdateMainCaption();

// Ends the program through StartupHooks().Terminate.
void TerminateApplication();

// The message of the missing database while the find-database window does
// not exist yet.
QString MissingDatabaseMsgText();
