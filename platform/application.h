#pragma once
// The application object. An exception that leaves an event handler is
// caught here and its text shown in a message box; the program goes on.
// It sets the application font and the style that shows stored texts
// (platform/shown_text_style.h).
#include <QApplication>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

class BangravaApplication : public QApplication {
public:
    BangravaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The heap keeps up to 64 MB of freed memory at its top for the next work
// rather than handing it back to the system at once (set by the
// constructor): a diagram laid out again and again, spread a step further
// each time, files its many entries in memory already mapped. (glibc; a
// no-op elsewhere.)
void KeepFreedMemoryForReuse();

// The application font (set by the constructor): Liberation Sans
// (fonts-liberation2) at the toolkit's default size, 9 points.
constexpr const char* kApplicationFontFamily = "Liberation Sans";
constexpr int kApplicationFontPoints = 9;
void SetApplicationFont();

// Qt's own dialogs (file, print, message box and their buttons) speak
// Indonesian: the translation the program carries is installed (set by the
// constructor). False when it could not be loaded.
bool InstallQtTranslation();
// The message of a command that ran out of memory (std::bad_alloc, or a
// list asked to grow beyond what it can hold): its data is too large.
QString DataTooLargeText();

// Shows the text of a caught exception the way the application does; a
// note (what was put back of a failed command's writes) follows on a line
// of its own.
void ShowExceptionMessage(const char* what);
void ShowExceptionMessage(const char* what, const QString& note);

// Runs `fn` as one command (platform/command_scope.h: its record writes
// succeed or fail whole); an exception that leaves it is shown as notify()
// would show it.
void RunGuarded(const std::function<void()>& fn);

// Runs an event handler's own work that has a result (an event filter's
// "handled") the same way: its result, or `fallback` when it threw.
//   bool X::eventFilter(QObject* w, QEvent* e) {
//       return RunGuardedResult([&] { ...; return QWidget::eventFilter(w, e); });
//   }
template <class F, class R = std::invoke_result_t<F&>>
R RunGuardedResult(F fn, R fallback = R{}) {
    R result = fallback;
    RunGuarded([&] { result = fn(); });
    return result;
}

// Wraps a handler so that no exception leaves it into Qt's own frames (Qt is
// built without exception support, so they would not be unwound there).
// Every connection of a window goes through it; the signal's arguments are
// passed on as far as the handler takes them:
//   connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
//   connect(grid, &QTableWidget::cellClicked, this, Guarded([this](int r, int c) { ... }));
template <class F>
auto Guarded(F handler) {
    return [handler = std::move(handler)](auto&&... args)
        requires std::invocable<F&, decltype(args)...>
    { RunGuarded([&] { handler(std::forward<decltype(args)>(args)...); }); };
}
