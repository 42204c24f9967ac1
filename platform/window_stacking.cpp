#include "platform/window_stacking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

QWidget* WidgetOf(const QWindow* handle) {
    if (!handle) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == handle) return w;
    return nullptr;
}

// Windows with a frame of their own: not menus, tooltips or splash screens.
bool FramedWindow(const QWidget* w) {
    if (!w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

// A dialog comes up whole: moved (and made smaller where it must) into the
// screen's free area, room left for its title bar. A dialog that has not
// been placed yet still places itself over its window afterwards (Qt
// centres it there when it shows, unless it counts as moved).
void KeepOnScreen(QWidget* w) {
    const QScreen* screen = w->screen();
    if (!screen) return;
    constexpr int kTitleBar = 32, kBorder = 4;
    const QRect free = screen->availableGeometry().adjusted(kBorder, kTitleBar, -kBorder, -kBorder);
    if (free.isEmpty()) return;
    QRect r = w->geometry();
    if (free.contains(r)) return;
    const bool placed = w->testAttribute(Qt::WA_Moved);
    r.setSize(r.size().boundedTo(free.size()).expandedTo(w->minimumSize()));
    r.moveLeft(std::clamp(r.left(), free.left(), std::max(free.left(), free.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), free.top(), std::max(free.top(), free.bottom() - r.height() + 1)));
    w->setGeometry(r);
    if (!placed) w->setAttribute(Qt::WA_Moved, false);
}

// The window `w` stands in front of: its opener, or, while that is hidden
// (a window that hides its opener while it is open), the opener's.
QWidget* VisibleOpener(const QWidget* w) {
    QWidget* opener = WindowKeptInFrontOf(w);
    for (int depth = 0; opener && !opener->isVisible() && depth < 16; ++depth) opener = WindowKeptInFrontOf(opener);
    return opener;
}

class WindowStacking final : public QObject {
public:
    explicit WindowStacking(QWidget* mainWindow) : main_(mainWindow) {}

    bool eventFilter(QObject* object, QEvent* event) override {
        if (!object->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(object);
        switch (event->type()) {
        case QEvent::Show:
            if (FramedWindow(w)) {
                keepInFront(w);
                if (w->windowType() == Qt::Dialog) KeepOnScreen(w);
            }
            break;
        case QEvent::WindowActivate:
            if (w->isWindow()) handOn(w);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void keepInFront(QWidget* w) {
        if (w == main_) return;
        // Shown last, handed the activation first.
        shown_.erase(std::remove(shown_.begin(), shown_.end(), w), shown_.end());
        std::erase_if(shown_, [](const QPointer<QWidget>& p) { return p.isNull(); });
        shown_.emplace_back(w);
        QWindow* handle = w->windowHandle();
        if (!handle) return;
        QWidget* active = QApplication::activeWindow();
        const bool fromActive = active && active != w && active->isVisible() && FramedWindow(active) &&
                                active->windowHandle() && !keptInFrontOf(active, w);
        if (QWidget* given = WidgetOf(handle->transientParent())) {
            // A dialog made over a window (the print dialog over the main
            // window) comes up in front of the window the user works in when
            // that one stands in front of it (the letterhead window).
            if (fromActive && given != active && keptInFrontOf(active, given))
                handle->setTransientParent(active->windowHandle());
            return;
        }
        if (handle->transientParent()) return;
        QWidget* opener = fromActive ? active : main_.data();
        if (!opener || opener == w || !opener->isVisible() || !opener->windowHandle()) return;
        handle->setTransientParent(opener->windowHandle());
    }

    // Whether `w` is kept in front of `other`, at any depth.
    static bool keptInFrontOf(const QWidget* w, const QWidget* other) {
        const QWindow* h = w->windowHandle();
        for (int depth = 0; h && depth < 64; ++depth) {
            h = h->transientParent();
            if (h && h == other->windowHandle()) return true;
        }
        return false;
    }

    void handOn(QWidget* activated) {
        // After the activation is done: the window manager is still busy
        // with the click while the event is delivered.
        QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(activated)] {
            if (!target || !target->isVisible()) return;
            raiseInFrontOf(target, 0);
            // A message (or the progress bar) waiting for its answer stays in
            // front of every window and keeps the keyboard: the windows
            // behind it answer nothing meanwhile.
            if (QWidget* modal = WaitingModal(); modal && modal != target->window()) {
                modal->raise();
                modal->activateWindow();
                return;
            }
            if (target->isEnabled()) return;
            if (QWidget* front = frontOf(target)) front->activateWindow();
        });
    }

    static QWidget* WaitingModal() {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->isVisible() ? modal->window() : nullptr;
    }

public:
    // The window the user works in, for a message raised for `window`.
    QWidget* workedIn(QWidget* window) const {
        if (window && window->isVisible()) return usable(window);
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible() && FramedWindow(active)) return usable(active);
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
            QWidget* s = *it;
            if (s && s->isVisible() && s->isEnabled() && s->windowType() == Qt::Window) return s;
        }
        return main_ && main_->isVisible() ? usable(main_) : nullptr;
    }

private:
    // `window` itself, or, when it is disabled, the window in front of it.
    QWidget* usable(QWidget* window) const {
        if (window->isEnabled()) return window;
        QWidget* front = frontOf(window);
        return front ? front : window;
    }

    // The windows kept in front of `w` are put back in front of it (the
    // window manager raised `w` alone), in the order they were shown.
    void raiseInFrontOf(QWidget* w, int depth) {
        if (depth > 16) return;
        const std::vector<QPointer<QWidget>> shown = shown_;
        for (const QPointer<QWidget>& s : shown) {
            if (!s || !s->isVisible() || VisibleOpener(s) != w) continue;
            s->raise();
            raiseInFrontOf(s, depth + 1);
        }
    }

    // The visible window last shown in front of `w`, and in front of that
    // one the same way, down to the last.
    QWidget* frontOf(QWidget* w) const {
        QWidget* front = nullptr;
        for (int depth = 0; depth < 64; ++depth) {
            QWidget* next = nullptr;
            for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
                QWidget* s = *it;
                if (s && s->isVisible() && VisibleOpener(s) == w) {
                    next = s;
                    break;
                }
            }
            if (!next) break;
            front = next;
            if (next->isEnabled()) break;
            w = next;
        }
        if (front) return front;
        // Its windows were opened through one that is hidden now: the
        // window shown last that is open and usable.
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
            QWidget* s = *it;
            if (s && s != w && s->isVisible() && s->isEnabled()) return s;
        }
        return nullptr;
    }

    QPointer<QWidget> main_;
    std::vector<QPointer<QWidget>> shown_;
};

QPointer<WindowStacking> installed;

}  // namespace

void InstallWindowStacking(QWidget* mainWindow) {
    if (installed) {
        qApp->removeEventFilter(installed);
        delete installed;
    }
    installed = new WindowStacking(mainWindow);
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}

QWidget* WindowKeptInFrontOf(const QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? WidgetOf(handle->transientParent()) : nullptr;
}

QWidget* WindowUserWorksIn(QWidget* window) {
    if (window) window = window->window();
    if (installed) return installed->workedIn(window);
    if (window && window->isVisible()) return window;
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}
