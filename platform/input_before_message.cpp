#include "platform/input_before_message.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

// A press while Qt delivers it. `reached`: it came to its control (the
// application's filters see it just before the control does); `handedOn`:
// a message handed a copy on ahead of it.
struct Press {
    QPointer<QWidget> control;
    QMouseEvent* event = nullptr;
    bool reached = false;
    bool handedOn = false;
};

// Nested: a press delivered while a message's box waits for its answer.
std::vector<Press>& Presses() {
    static std::vector<Press> presses;
    return presses;
}

Press* Kept(const QEvent* event) {
    for (Press& p : Presses())
        if (p.event == event) return &p;
    return nullptr;
}

bool IsPress(const QEvent* event) {
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

// Sees a kept press where its control would: it has reached it, or, when a
// copy was handed on ahead of it, it goes no further.
class PressWatch final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!IsPress(event)) return false;
        Press* p = Kept(event);
        if (!p) return false;
        if (p->handedOn) {
            event->accept();
            return true;
        }
        p->reached = true;
        return false;
    }
};

// The time of the user's last key or click, on a clock of the run.
QElapsedTimer& Clock() {
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock;
}
qint64& LastInput() {
    static qint64 last = -1;
    return last;
}

bool IsUserInput(const QEvent* event) {
    return event->type() == QEvent::KeyPress || IsPress(event);
}

bool TakesText(const QWidget* w) { return w && w->isEnabled() && w->testAttribute(Qt::WA_InputMethodEnabled); }

// A key that edits the text it is typed into (or moves in it), as opposed
// to one that leaves the field, answers, or runs a command.
bool EditsText(const QKeyEvent* key) {
    const Qt::KeyboardModifiers m = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Menu:
        return false;
    default:
        break;
    }
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35) return false;
    if (m == Qt::NoModifier) return true;
    if (m != Qt::ControlModifier) return false;
    switch (key->key()) {
    case Qt::Key_A: case Qt::Key_C: case Qt::Key_V: case Qt::Key_X: case Qt::Key_Z: case Qt::Key_Y:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Backspace: case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

bool Typing() {
    return LastInput() >= 0 && Clock().elapsed() - LastInput() < kTypingPauseMs &&
           TakesText(QApplication::focusWidget());
}

// A box waiting for the user's typing to pause: keys that edit text go on
// to the field; anything else the user does shows the box before it goes
// on. Only the innermost wait acts.
class TypingWait final : public QObject {
public:
    explicit TypingWait(const std::function<int()>& show) : show_(show) {
        Waits().push_back(this);
        qApp->installEventFilter(this);
    }
    ~TypingWait() override {
        qApp->removeEventFilter(this);
        Waits().pop_back();
    }

    int run() {
        QTimer tick;
        tick.setInterval(50);
        QObject::connect(&tick, &QTimer::timeout, &loop_, [this] {
            const qint64 now = Clock().elapsed();
            if (shown_ || now - LastInput() >= kTypingPauseMs || now - started_ >= kTypingWaitMs) loop_.quit();
        });
        tick.start();
        loop_.exec();
        if (!shown_) showNow();
        return answer_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (shown_ || Waits().back() != this || !event->spontaneous() || !watched->isWindowType()) return false;
        const QEvent::Type type = event->type();
        const bool typed = type == QEvent::KeyPress && EditsText(static_cast<QKeyEvent*>(event)) &&
                           TakesText(QApplication::focusWidget());
        const bool other = (type == QEvent::KeyPress && !typed) || IsPress(event) || type == QEvent::Close;
        if (other) {
            showNow();
            loop_.quit();
        }
        return false;
    }

private:
    static std::vector<TypingWait*>& Waits() {
        static std::vector<TypingWait*> waits;
        return waits;
    }
    void showNow() {
        shown_ = true;
        answer_ = show_();
    }

    const std::function<int()>& show_;
    QEventLoop loop_;
    qint64 started_ = Clock().elapsed();
    bool shown_ = false;
    int answer_ = 0;
};

void WatchPresses() {
    static QPointer<PressWatch> watch;
    if (watch || !qApp) return;
    watch = new PressWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

}  // namespace

UserInputWatch::UserInputWatch(QObject* receiver, QEvent* event) {
    if (!receiver || !event || !event->spontaneous()) return;
    if (receiver->isWindowType() && IsUserInput(event)) LastInput() = Clock().elapsed();
    if (!IsPress(event) || !receiver->isWidgetType()) return;
    WatchPresses();
    Presses().push_back({static_cast<QWidget*>(receiver), static_cast<QMouseEvent*>(event)});
    kept_ = true;
}

UserInputWatch::~UserInputWatch() {
    if (kept_) Presses().pop_back();
}

void DeliverInputGivenBefore() {
    // Only the innermost press can be on its way still: an outer one was
    // under way when the box that holds the inner one showed.
    if (!Presses().empty()) {
        Press& p = Presses().back();
        if (!p.reached && !p.handedOn && p.control) {
            p.handedOn = true;
            const QPointer<QWidget> control = p.control;
            const std::unique_ptr<QEvent> copy(p.event->clone());
            QCoreApplication::sendEvent(control, copy.get());
        }
    }
    // What the window system has sent meanwhile, in its order (a round
    // trip to the display first, where the platform has one); and what was
    // posted before: a nested turn of the event loop leaves the events
    // posted before the one being delivered for later.
    QGuiApplication::sync();
    QCoreApplication::sendPostedEvents();
}

int ShowWhenTypingPauses(const std::function<int()>& show) {
    DeliverInputGivenBefore();
    if (!Typing()) return show();
    TypingWait wait(show);
    return wait.run();
}
