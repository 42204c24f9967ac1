#pragma once
// Enter and Esc of a window, for the keys its fields and tables leave alone.
//
//   InstallWindowKeys(this, Button3);                          // main window: Enter
//   InstallWindowKeys(this, Button1, [this] { Button2Click(); }); // Ya/Tidak: Esc = "Tidak"
//   InstallWindowKeys(this, nullptr, [this] { close(); });     // a secondary window
//
// - Enter on a focused, enabled button presses it (the buttons of these
//   windows are no dialog's default buttons, so the toolkit would not).
// - Enter while no control of the window has the focus presses `mainButton`
//   (when given, visible and enabled). Enter in an entry field or a table
//   keeps the meaning its own handler gives it: those keys never get here
//   unless the field lets them through, and then nothing happens.
// - Esc runs `onEscape` (when given) unless a field, a table's cell editor
//   or a drop-down list took it first.
// Held-down keys (auto-repeat) press nothing.
#include <functional>

class QPushButton;
class QWidget;

void InstallWindowKeys(QWidget* window, QPushButton* mainButton, std::function<void()> onEscape = {});

// Esc closes a secondary window (its close handler runs as for the title
// bar's close button); a window that installed its own keys keeps them.
void InstallEscapeClose(QWidget* window);
