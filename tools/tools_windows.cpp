/*
 * Keeps the main-window pointer and the helpers that create the tool windows, bring them forward,
 * open help on a topic and read a number field with an error message on failure.
 */
#include "tools/tools_windows.h"

#include "core/globals.h"
#include "core/messages.h"
#include "tools/calc_logic.h"
#include "tools/contact_window.h"
#include "tools/calculator_window.h"
#include "tools/terbilang_window.h"
#include "tools/rebar_window.h"
#include "tools/geometry_window.h"
#include "tools/help_window.h"
#include "tools/concrete_grade_window.h"

#include <QLineEdit>


QPointer<QWidget> ToolsMainWindow;

// Each window is created only while its pointer is null, so repeated calls create only the missing
// ones.
void CreateToolWindows() {
    if (!Form18) Form18 = new TForm18;
    if (!Form21) Form21 = new TForm21;
    if (!Form22) Form22 = new TForm22;
    if (!Form23) Form23 = new TForm23;
    if (!Form26) Form26 = new TForm26;
    if (!Form33) Form33 = new TForm33;
    if (!Form11) Form11 = new TForm11;
}

void ShowToolWindow(QWidget* window) {
    if (!window) return;
    // Restoring first is needed because show alone leaves a minimised window minimised.
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

void ShowHelpTopic(int topic) {
    if (!Form26) Form26 = new TForm26;
    // The topic is stored as uint8_t, so only its value modulo 256 is kept.
    HelpTopic = static_cast<uint8_t>(topic);
    ShowToolWindow(Form26);
}

std::optional<long double> ReadNumberField(QWidget* window, QLineEdit* edit) {
    // On failure, the empty result is returned after the message, with focus moved to the field.
    const auto v = ParseNumberExtended(edit->text());
    if (!v) {
        ShowNotNumberMsg(window);
        edit->setFocus();
    }
    return v;
}
