// The shared progress bar as a test drives it: finding the bar while it
// shows, and a clock that runs a second on at every step so that the bar
// shows at the first step of a run.
#pragma once

#include <QApplication>
#include <QDialog>
#include <functional>

#include "platform/work_progress.h"

namespace sharedbarfx {

inline QDialog* SharedBar() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("WorkProgressBar") && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

struct SecondPerStep {
    long long now = 0;
    int steps = 0;
    std::function<void()> onStep;
    SecondPerStep() {
        SetWorkProgressClock([this] {
            ++steps;
            if (onStep) onStep();
            return now += 1000;
        });
    }
    ~SecondPerStep() { SetWorkProgressClock(nullptr); }
    SecondPerStep(const SecondPerStep&) = delete;
    SecondPerStep& operator=(const SecondPerStep&) = delete;
};

}  // namespace sharedbarfx
