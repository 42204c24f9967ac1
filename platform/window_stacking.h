#pragma once
// The one rule by which the program's windows stay in front of the window
// they were opened from. The windows are top-level windows of their own
// (disabling their opener leaves them usable), so the window manager would
// otherwise put the disabled opener in front of them when it is clicked,
// and nothing would answer the keyboard.
//
//   InstallWindowStacking(Form1);   // once, when the main window exists
//
// - A window shown is kept in front of its opener: the active window at the
//   moment it is shown (the main window when none is): the opener becomes
//   its transient parent, as for a dialog. A window that has one keeps it.
// - A window that becomes active (a click on it, its title bar, Alt+Tab)
//   has the windows kept in front of it raised again; a disabled one hands
//   the activation on to the window last shown in front of it (or, when its
//   windows came through one that is hidden now, to the open window shown
//   last): that window keeps the keyboard. While a modal window waits for
//   its answer (a message, the progress bar), that one is raised again and
//   keeps the keyboard instead.
// - A dialog not placed yet is still centred on its window by Qt when it
//   comes up; it is only moved (and made smaller) where it would not be
//   whole on the screen.
class QWidget;

void InstallWindowStacking(QWidget* mainWindow);

// The window `window` is kept in front of; nullptr when none.
QWidget* WindowKeptInFrontOf(const QWidget* window);

// The window a message raised for `window` stands over: `window` itself
// while the user can work in it; when it is disabled (it opened a window
// that stands in front of it), the window in front of it that the user
// works in; when it is hidden or none is named, the active window (the
// same way), else the window the user opened last, else the main window.
// nullptr when no window of the program shows.
QWidget* WindowUserWorksIn(QWidget* window);
