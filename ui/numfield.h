#pragma once
// The key filter of the number fields. Installed on a QLineEdit, it lets
// through digits, backspace, delete and the editing and navigation keys (and
// "-" where negative numbers are allowed); a typed "," or "." becomes the
// locale's decimal separator (DecimalSeparator()); every other typed
// character is dropped. Enter runs the field's Enter action, or, without
// one, moves the focus to the next field; Enter itself is swallowed.
// Pasted text (Ctrl+V, Shift+Insert, the field's context menu, a middle
// click, a drop) is taken whole or not at all (PastedNumber): a number the
// field takes goes in as the user would have typed it, anything else is
// refused with the field's message and leaves the field as it was. A paste
// is never made into another number by dropping what a key would drop
// ("1e5" is no 15, "-250" no 250).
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

// The characters of a key's text that the key filter lets in: those
// FilterNumberChar keeps (digits alone in a whole-number field).
QString TypedNumberText(const QString& text, bool allowMinus, bool wholeNumbers);

// What a paste into a number field does: `text` goes in where the paste
// would have put it, or, when `refusal` is not empty, nothing goes in and
// `refusal` is the message the user is shown.
struct TPasteResult {
    QString text;
    QString refusal;
};

// A paste into a number field, taken as if its text had been typed whole:
// the blanks and line breaks around it (a copied workbook cell ends in one)
// are left out; what remains must be a number in plain digits: an optional
// "-" (where allowMinus) first, digits with at most one "," or "." as the
// decimal separator, which becomes the locale's (FilterNumberChar). Anything
// else is refused: with NegativeNotAllowedMsgText() for a negative number in
// a field without minus, else with NotNumberMsgText(). An exponent ("1e5"),
// thousands separators ("1,000.50") and letters are refused, never dropped.
// Nothing pasted (only blanks) inserts nothing, without a message.
TPasteResult PastedNumber(const QString& pasted, bool allowMinus);

// The same for a whole-number field: digits alone, else refused with
// NotIntegerMsgText() (NegativeNotAllowedMsgText() for "-" and digits).
TPasteResult PastedWholeNumber(const QString& pasted);

// The paste filter of a field whose key filter is its window's own (the
// calculators, the project data window): every paste into `edit` goes
// through filter(field, pasted text): its text goes into the field, or its
// refusal is shown and the field stays as it was. Returns the filter object
// (owned by the edit).
using TPasteFilter = std::function<TPasteResult(const QLineEdit* edit, const QString& pasted)>;
QObject* InstallPasteFilter(QLineEdit* edit, TPasteFilter filter);
// The paste handling on its own, for an event filter of the field: true when
// `event` was a paste into `edit` and has been handled through `filter`.
bool HandlePasteEvent(QLineEdit* edit, QEvent* event, const TPasteFilter& filter);
