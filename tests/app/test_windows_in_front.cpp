// Every window the menus open stays in front of the window it was opened
// from: the main window, when the window disables it. A click on the
// disabled main window hands the focus back to the open window, which
// answers the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QWindow>
#include <iostream>

#include "platform/window_stacking.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "tests/app/program_fixture.h"

namespace {

using programfx::Program;

void Collect(const QList<QAction*>& actions, const QString& prefix, std::vector<std::pair<QAction*, QString>>& out) {
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible() || (Form1 && a == Form1->MenuItem1)) continue;
        if (QMenu* sub = a->menu()) {
            Collect(sub->actions(), prefix + a->text() + QStringLiteral(" > "), out);
            continue;
        }
        out.emplace_back(a, prefix + a->text());
    }
}

// Whether `w` is kept in front of `base`, directly or through the windows
// it was opened from.
bool InFrontOf(const QWidget* w, const QWidget* base) {
    for (int depth = 0; w && depth < 10; ++depth) {
        w = WindowKeptInFrontOf(w);
        if (w == base) return true;
    }
    return false;
}

TEST_F(Program, EveryWindowTheMenusOpenStaysInFrontAndKeepsTheKeyboard) {
    std::vector<std::pair<QAction*, QString>> entries;
    Collect(Form1->MainMenu1->actions(), QString(), entries);
    Collect(Form1->PopupMenu2->actions(), QStringLiteral("[tabel item] "), entries);
    ASSERT_FALSE(entries.empty());

    QStringList report, wrong;
    int disabling = 0;
    for (const auto& [action, path] : entries) {
        if (action == Form1->MnKeluar1) continue;
        CloseOtherWindows();
        Form1->MenuItem4Click();
        Form1->FillRabItemGrid();
        if (Form1->StringGrid4->rowCount() > 0) Form1->StringGrid4->setCurrentCell(0, 2);
        programfx::Activate(Form1);
        const std::set<QWidget*> before = OpenWindows();
        action->trigger();
        QCoreApplication::processEvents();

        std::vector<QWidget*> opened;
        for (QWidget* w : OpenWindows())
            if (!before.count(w)) opened.push_back(w);
        if (opened.empty()) continue;
        for (QWidget* w : opened) {
            const bool front = InFrontOf(w, Form1);
            if (!front) wrong << path + QStringLiteral(": \"") + w->windowTitle() + QStringLiteral("\" not in front");
        }
        QString line = path + QStringLiteral(": ") + opened.front()->windowTitle();
        if (!Form1->isEnabled()) {
            ++disabling;
            // A click on the disabled main window: the window system makes
            // it active; the open window is active again.
            opened.back()->windowHandle()->requestActivate();
            QCoreApplication::processEvents();
            Form1->windowHandle()->requestActivate();
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            QWidget* active = QApplication::activeWindow();
            const bool answers = active && active != Form1 && active->isEnabled() &&
                                 std::find(opened.begin(), opened.end(), active) != opened.end();
            if (!answers)
                wrong << path + QStringLiteral(": the focus stayed on the disabled main window");
            line += answers ? QStringLiteral(" (main window disabled; focus handed back)")
                            : QStringLiteral(" (main window disabled; focus lost)");
        }
        report << line;
    }
    CloseOtherWindows();
    std::cout << "Windows opened (" << report.size() << "):\n";
    for (const QString& r : report) std::cout << "  " << r.toStdString() << "\n";
    EXPECT_GE(disabling, 18);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("\n")).toStdString();
}

}  // namespace
