#pragma once
// The program's message box, as the dialogs seam shows it
// (platform/dialogs.h):
//
//   ShowMessageBox(QStringLiteral("Kode belum terpakai..."), window);  // OK
//   const bool yes = AskInMessageBox(question, window);  // "Ya" / "Tidak"
//
// - It takes nothing the user did before it showed
//   (DeliverInputGivenBefore, platform/input_before_message.h): the click
//   and the keys typed ahead reach the field they were meant for, and only
//   a key pressed while the box shows answers it.
// - It stands over its own window (WindowUserWorksIn,
//   platform/window_stacking.h: the window it was raised for, or the one
//   in front of it when that one is disabled), centred on it and whole on
//   its screen, and in front of every other window of the program: kept in
//   front of its window, and staying on top while a window of the program
//   stays on top.
// - It is wide enough for its whole title beside the window frame's
//   buttons.
#include <QString>

class QWidget;

void ShowMessageBox(const QString& text, QWidget* window);
bool AskInMessageBox(const QString& text, QWidget* window);

// The least width of a box whose title is `title`: the title in a window
// frame's bold face with room for the frame's icon and buttons.
int MessageBoxTitleRoom(const QString& title);
