/*
 * Attaches an event filter, owned by the window as its QObject parent, that turns bare Enter and
 * Esc presses on the window into button clicks or an escape callback. InstallWindowKeys sets a
 * marker property that InstallEscapeClose checks, so a window with its own keys keeps them.
 */
#include "ui/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include "platform/application.h"

namespace {

class WindowKeys : public QObject {
public:
    WindowKeys(QWidget* window, QPushButton* mainButton, std::function<void()> onEscape)
        : QObject(window), window_(window), main_(mainButton), onEscape_(std::move(onEscape)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses sent to the window itself are handled; returning false lets the event
        // continue normally.
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) return false;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        // Keypad Enter carries KeypadModifier, so it is masked out, while Shift+Enter or Ctrl+Esc
        // pass through.
        if ((!enter && !escape) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        return RunGuardedResult([&]() -> bool {
            if (escape) {
                if (!onEscape_) return false;
                onEscape_();
                return true;
            }
            QWidget* focus = window_->focusWidget();
            // A focused widget inside the window wins over the main button; a focused non-button
            // leaves Enter alone.
            if (focus && focus != window_ && focus->window() == window_) {
                auto* button = qobject_cast<QPushButton*>(focus);
                if (!button || !button->isEnabled() || !button->isVisible()) return false;
                button->click();
                return true;
            }
            if (!main_ || !main_->isEnabled() || !main_->isVisible()) return false;
            main_->click();
            return true;
        });
    }

private:
    QWidget* window_;
    // QPointer turns null if the button is destroyed, so the later check never clicks a dead
    // button.
    QPointer<QPushButton> main_;
    std::function<void()> onEscape_;
};

}  // namespace

void InstallWindowKeys(QWidget* window, QPushButton* mainButton, std::function<void()> onEscape) {
    window->setProperty("bgWindowKeys", true);
    window->installEventFilter(new WindowKeys(window, mainButton, std::move(onEscape)));
}

void InstallEscapeClose(QWidget* window) {
    if (!window || window->property("bgWindowKeys").toBool()) return;
    // The callback does nothing once the window is gone.
    QPointer<QWidget> w(window);
    InstallWindowKeys(window, nullptr, [w] {
        if (w) w->close();
    });
}
