#pragma once
// The main window's "Jalur Kritis(CPM)": the network editor (Form17,
// schedule/network_editor_window.h) and, from it, the network's diagrams.
//
//   InstallCpmMenu(Form1, [](int topic) { ShowHelpTopic(topic); });
#include <functional>

class TForm1;

// An empty item table gives the empty-table message; then the project data
// and the schedule check, each stopping the command; then Form17 is shown
// with the main window disabled (its close enables it again).
void mnCPMClick(TForm1* mainWindow);

// Connects and shows the entry; `showHelp` serves the editor's "Bantuan".
void InstallCpmMenu(TForm1* mainWindow, std::function<void(int topic)> showHelp);
