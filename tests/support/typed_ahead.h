#pragma once
// A fast user's clicks and keys, queued as the window system queues them,
// and the program's real message boxes answered by a key pressed after
// they showed.
//
//   TypedAhead user;
//   user.click(Form2->Text2);                 // queued, not yet delivered
//   user.type(QStringLiteral("Agregat kelas B"));
//   BoxAnswers boxes;                         // real boxes, answered with Enter
//   user.deliver();                           // the event loop comes to them
//   EXPECT_EQ(Form2->Text2->text(), "Agregat kelas B");
//   EXPECT_EQ(boxes.seen.size(), 1);
//
// Each queued event is delivered when the event loop comes to it, in its
// order, as the platform delivers what the window system sends: a
// spontaneous event to the window (a click to the window under it, a key to
// the window that has the keyboard at that moment), none to a window that a
// modal window blocks. So a message box raised by the click finds the keys
// still on their way, as it does when a user types on at once.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/window_stacking.h"

namespace typedahead {

// Whether the platform would hold an input event for `window` back: a modal
// window shows and `window` is neither it nor a window kept in front of it.
inline bool Blocked(const QWindow* window) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !modal->windowHandle()) return false;
    for (const QWindow* w = window; w; w = w->transientParent())
        if (w == modal->windowHandle()) return false;
    return true;
}

inline void Spontaneous(QWindow* window, QEvent* event) {
    if (!window || Blocked(window)) return;
    QSpontaneKeyEvent::setSpontaneous(event);
    QApplication::instance()->notify(window, event);
}

// The key and its text of a typed character.
inline std::pair<int, QString> KeyOf(QChar c) {
    if (c == QLatin1Char(' ')) return {Qt::Key_Space, QStringLiteral(" ")};
    if (c == QLatin1Char('\r')) return {Qt::Key_Return, QStringLiteral("\r")};
    if (c.isLetter()) return {c.toUpper().unicode(), QString(c)};
    return {c.unicode(), QString(c)};
}

class TypedAhead : public QObject {
public:
    // A left click on `control` (its middle, or `at`), queued.
    void click(QWidget* control, QPoint at = QPoint(-1, -1)) {
        const QPointer<QWidget> target(control);
        if (at.x() < 0) at = control->rect().center();
        auto send = [target, at](QEvent::Type type, Qt::MouseButtons buttons) {
            if (!target) return;
            QWidget* window = target->window();
            const QPointF local = target->mapTo(window, at);
            const QPointF global = target->mapToGlobal(at);
            QMouseEvent e(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
            Spontaneous(window->windowHandle(), &e);
        };
        queue([send] { send(QEvent::MouseButtonPress, Qt::LeftButton); });
        queue([send] { send(QEvent::MouseButtonRelease, Qt::NoButton); });
    }
    // The keys of `text`, each pressed and released, queued.
    void type(const QString& text) {
        for (QChar c : text) {
            const auto [key, shown] = KeyOf(c);
            key_(key, shown, Qt::NoModifier);
        }
    }
    // One key with modifiers (Ctrl+V), queued.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { key_(key, QString(), modifiers); }
    // Lets the event loop come to everything queued.
    void deliver() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != kStep) return QObject::event(e);
        const std::size_t i = static_cast<Step*>(e)->index;
        if (i < steps_.size() && steps_[i]) std::exchange(steps_[i], {})();
        return true;
    }

private:
    static constexpr QEvent::Type kStep = QEvent::Type(QEvent::User + 77);
    struct Step : QEvent {
        explicit Step(std::size_t i) : QEvent(kStep), index(i) {}
        std::size_t index;
    };
    void queue(std::function<void()> fn) {
        steps_.push_back(std::move(fn));
        QCoreApplication::postEvent(this, new Step(steps_.size() - 1));
    }
    void key_(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
        auto send = [key, text, modifiers](QEvent::Type type) {
            // To the window that has the keyboard when the key comes.
            QKeyEvent e(type, key, modifiers, text);
            Spontaneous(QGuiApplication::focusWindow(), &e);
        };
        queue([send] { send(QEvent::KeyPress); });
        queue([send] { send(QEvent::KeyRelease); });
    }
    std::vector<std::function<void()>> steps_;
};

// A message box as it stood when it had shown.
struct SeenBox {
    QString text;
    QRect geometry;                  // the box, on the screen
    QPointer<QWidget> over;          // the window it is kept in front of
    bool staysOnTop = false;
    QString title;
    int titleRoom = 0;               // MessageBoxTitleRoom(title)
    QStringList fields;              // what `watch` read when it showed
    bool keyAnswered = true;         // closed by the key pressed after it showed
};

// The program's real message boxes for the test's time (the seam's stand-in
// is put back after): each one is recorded once it has shown and has the
// keyboard, then answered by Enter pressed then, through the same queue as
// the user's keys.
class BoxAnswers : public DialogsBackend {
public:
    explicit BoxAnswers(DialogsBackend* restore, std::function<QStringList()> watch = {})
        : restore_(restore), watch_(std::move(watch)) {
        Dialogs::setBackend(this);
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    ~BoxAnswers() override { Dialogs::setBackend(restore_); }

    std::vector<SeenBox> seen;
    QStringList messages;

    void message(QWidget* parent, const QString& text) override {
        messages << text;
        ShowMessageBox(text, parent);
    }
    bool ask(QWidget* parent, const QString& text) override {
        messages << text;
        return AskInMessageBox(text, parent);
    }
    QString openFile(QWidget* p, const QString& t, const QString& f, const QString& d) override {
        return restore_->openFile(p, t, f, d);
    }
    QString saveFile(QWidget* p, const QString& t, const QString& f, const QString& d) override {
        return restore_->saveFile(p, t, f, d);
    }
    QString openPicture(QWidget* p, const QString& t) override { return restore_->openPicture(p, t); }
    std::unique_ptr<PrintCanvas> choosePrinter(QWidget* p, const QString& n) override {
        return restore_->choosePrinter(p, n);
    }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (box == answered_) {
            // The key went elsewhere: the box is closed for the test to go on.
            if (++unanswered_ > 100) {
                seen.back().keyAnswered = false;
                box->reject();
            }
            return;
        }
        unanswered_ = 0;
        if (QGuiApplication::focusWindow() != box->windowHandle() && ++waited_ < 40) return;
        waited_ = 0;
        SeenBox s;
        s.text = box->text();
        s.geometry = box->geometry();
        s.over = WindowKeptInFrontOf(box);
        s.staysOnTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
        s.title = box->windowTitle();
        s.titleRoom = MessageBoxTitleRoom(s.title);
        if (watch_) s.fields = watch_();
        seen.push_back(s);
        answered_ = box;
        answer_.press(Qt::Key_Return);
    }
    DialogsBackend* restore_;
    std::function<QStringList()> watch_;
    QTimer timer_;
    QPointer<QMessageBox> answered_;
    int waited_ = 0;
    int unanswered_ = 0;
    TypedAhead answer_;
};

}  // namespace typedahead
