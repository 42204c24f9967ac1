#include "platform/input_before_message.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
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

void WatchPresses() {
    static QPointer<PressWatch> watch;
    if (watch || !qApp) return;
    watch = new PressWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

}  // namespace

PressUnderWay::PressUnderWay(QObject* receiver, QEvent* event) {
    if (!receiver || !event || !event->spontaneous() || !IsPress(event) || !receiver->isWidgetType()) return;
    WatchPresses();
    Presses().push_back({static_cast<QWidget*>(receiver), static_cast<QMouseEvent*>(event)});
    kept_ = true;
}

PressUnderWay::~PressUnderWay() {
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
