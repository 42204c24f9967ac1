#pragma once
// The key filter of the number fields. Installed on a QLineEdit, it lets
// through digits, backspace, delete and the editing and navigation keys (and
// "-" where negative numbers are allowed); a typed "," or "." becomes the
// locale's decimal separator (DecimalSeparator()); every other typed
// character is dropped. Enter runs the field's Enter action, or, without
// one, moves the focus to the next field; Enter itself is swallowed.
// Pasted text (Ctrl+V, Shift+Insert, the field's context menu, a middle
// click, a drop) goes through the same filter as typed text: what a key
// would drop is dropped ("-1" becomes "1" where no minus is allowed, "1e308"
// becomes "1308").
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

class NumberFieldFilter : public QObject {
public:
    NumberFieldFilter(QLineEdit* edit, bool allowMinus, std::function<void()> onEnter);

    bool allowMinus() const { return allowMinus_; }
    void setAllowMinus(bool on) { allowMinus_ = on; }
    void setOnEnter(std::function<void()> onEnter) { onEnter_ = std::move(onEnter); }
    // Digits alone: no sign, no decimal separator.
    void setWholeNumbers(bool on) { wholeNumbers_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    bool allowMinus_;
    bool wholeNumbers_ = false;
    std::function<void()> onEnter_;
};

// Installs the filter on `edit` (owned by the edit) and returns it.
// onEnter: what Enter does (press the window's main button, check the field
// ...); empty = move the focus to the next field.
NumberFieldFilter* InstallNumberFilter(QLineEdit* edit, bool allowMinus,
                                       std::function<void()> onEnter = {});

// The filter of a whole-number field (days, counts): digits alone, the
// rest as InstallNumberFilter. An empty field is no error while the user
// types; the window checks the field when it is left or saved.
NumberFieldFilter* InstallWholeNumberFilter(QLineEdit* edit, std::function<void()> onEnter = {});

// The character the filter puts into the field for a typed one: "," and "."
// become the decimal separator when it is "." or ","; a digit stays; "-"
// stays when allowMinus; anything else gives a null QChar (dropped).
QChar FilterNumberChar(QChar typed, bool allowMinus);

// True for a key press of Enter (either the main or the keypad key).
bool IsEnterKeyPress(const QEvent* event);

// Pasted text as the number filter lets it in: every character through
// FilterNumberChar, the others (letters, blanks, line breaks ...) dropped.
QString FilterPastedNumber(const QString& text, bool allowMinus);

// Pasted text as the whole-number filter lets it in: its digits alone.
QString FilterPastedWholeNumber(const QString& text);

// The paste filter of a field whose key filter is its window's own (the
// calculators, the project data window): every paste into `edit` puts
// filter(pasted text) into the field instead, as if it had been typed.
// `filter` gets the field and the pasted text. Returns the filter object
// (owned by the edit).
using TPasteFilter = std::function<QString(const QLineEdit* edit, const QString& pasted)>;
QObject* InstallPasteFilter(QLineEdit* edit, TPasteFilter filter);
// The paste handling on its own, for an event filter of the field: true when
// `event` was a paste into `edit` and has been handled through `filter`.
bool HandlePasteEvent(QLineEdit* edit, QEvent* event, const TPasteFilter& filter);
