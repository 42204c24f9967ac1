#pragma once
// What the user did before a message box showed reaches where it was aimed;
// only what he does while the box shows answers it.
//
//   // BangravaApplication::notify, around every event it delivers:
//   const PressUnderWay press(receiver, event);
//   return QApplication::notify(receiver, event);
//
//   // the message box, just before it shows:
//   DeliverInputGivenBefore();
//
// Why: a message raised while the user types (a field left for the next
// one, a value refused) comes while his next click and keys are on their
// way. A fast user types a code, clicks the next field and types its text
// at once: the click leaves the code field, whose check raises the message,
// and a box shown at that moment takes the letters meant for the field
// (its blank presses OK). So, before the box shows:
// - the mouse press under way reaches its control now: Qt moves the focus
//   (which leaves the field and raises the message) before it hands the
//   press to the control clicked, and the control must have the press
//   before the release and the keys that follow it; when Qt's delivery of
//   that press goes on after the box, the control does not get it twice;
// - the clicks and keys that came meanwhile are delivered in their order,
//   to the field clicked into.
class QObject;
class QEvent;

// Keeps, while Qt delivers it, a mouse press the window system sent to a
// control (a spontaneous press or double click to a widget): the press a
// message raised in its focus change hands on first. Nothing for any other
// event.
class PressUnderWay {
public:
    PressUnderWay(QObject* receiver, QEvent* event);
    ~PressUnderWay();
    PressUnderWay(const PressUnderWay&) = delete;
    PressUnderWay& operator=(const PressUnderWay&) = delete;

private:
    bool kept_ = false;
};

// Hands the press under way to its control, when it has not reached it yet,
// and delivers every click and key that the window system has sent so far.
void DeliverInputGivenBefore();
