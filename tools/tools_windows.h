#pragma once
// The calculators, reference tables, help and contact windows: one instance
// of each, created once and shown by the main menu (and, for the calculator
// and the help window, by a few other windows).
//
//   Extra > "Kalkulator"                                       Form18
//   Extra > "Terbilang"                                        Form21
//   Extra > "Tabel Besi Tulangan"                              Form22
//   Extra > "Panjang,Luas dan keliling"                        Form23
//   Extra > "Konversi mutu Beton dari K ke Fc' dan sebaliknya" Form33
//   "Kontak"                                                   Form11
//   "Bantuan" (any window): HelpTopic := topic, then           Form26
//
// None of them disables the window that opens it; the rebar table enables
// the main window when it closes.
#include <QPointer>
#include <QWidget>
#include <optional>

class QLineEdit;

#include "ui/grid_util.h"  // CentreOnScreen

// The main window, set by the program at start-up (may stay unset).
extern QPointer<QWidget> ToolsMainWindow;

// Creates every window of this group that does not exist yet (top-level
// windows without a parent, hidden). Safe to call more than once.
void CreateToolWindows();

// Shows a window non-modally and brings it to the front; a window that is
// already shown keeps its contents.
void ShowToolWindow(QWidget* window);

// Sets HelpTopic and shows the help window (creating it when needed). When
// the help window is already open it only comes to the front, keeping its
// text.
void ShowHelpTopic(int topic);

// Reads a number field of a calculator window; shows the not-a-number
// message and puts the focus on the field when it does not convert.
std::optional<long double> ReadNumberField(QWidget* window, QLineEdit* edit);
