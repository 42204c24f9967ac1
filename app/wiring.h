#pragma once
// Joins the windows of every folder into the program: registers their
// creation with start-up in the fixed order (the main window first), then
// connects the main menu, the popups and start-up's hooks to them.
void RegisterProgramWindows();
