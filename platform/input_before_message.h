#pragma once
// What the user types before a message box shows reaches the field it was
// typed into; the box shows when his typing pauses, and only a key pressed
// then answers it.
//
//   // BangravaApplication::notify, around every event it delivers:
//   const UserInputWatch input(receiver, event);
//   return QApplication::notify(receiver, event);
//
//   // the message box:
//   const int answer = ShowWhenTypingPauses([&] { return box.exec(); });
//
// Why: a message raised while the user types (a field left for the next
// one, a value refused) comes while his next click and keys are on their
// way or still to come. A fast user types a code, clicks the next field and
// types its text at once: the click leaves the code field, whose check
// raises the message, and a box shown at that moment takes the letters
// meant for the field (its blank presses OK). So:
// - the mouse press under way reaches its control first: Qt moves the focus
//   (which leaves the field and raises the message) before it hands the
//   press to the control clicked, and the control must have the press
//   before the release and the keys that follow it; when Qt's delivery of
//   that press goes on, the control does not get it twice;
// - the clicks and keys that came meanwhile are delivered in their order;
// - while the user types on (a key or click came less than
//   kTypingPauseMs ago and the control with the keyboard takes text), the
//   keys that edit the text reach it as typed, and the box shows once no
//   key came for kTypingPauseMs; anything else the user does meanwhile (a
//   click, Enter, Tab, Esc, a shortcut) shows the box at once and reaches
//   its place once the box is answered. The box never shows later than
//   kTypingWaitMs after it was raised.
#include <functional>

class QObject;
class QEvent;

constexpr int kTypingPauseMs = 600;
constexpr int kTypingWaitMs = 10000;

// Notes the user's input while Qt delivers it: when it came, and the mouse
// press a message raised in its focus change hands on first.
class UserInputWatch {
public:
    UserInputWatch(QObject* receiver, QEvent* event);
    ~UserInputWatch();
    UserInputWatch(const UserInputWatch&) = delete;
    UserInputWatch& operator=(const UserInputWatch&) = delete;

private:
    bool kept_ = false;
};

// Hands the press under way to its control when it has not reached it yet,
// and delivers every click and key the window system has sent and every
// event posted so far.
void DeliverInputGivenBefore();

// Runs `show` (the box, returning its answer) as the rules above say, and
// returns its answer.
int ShowWhenTypingPauses(const std::function<int()>& show);
