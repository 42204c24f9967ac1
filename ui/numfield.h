#pragma once
// The key filter of the number fields. Installed on a QLineEdit, it lets
// through digits, backspace, delete and the editing and navigation keys (and
// "-" where negative numbers are allowed); a typed "," or "." becomes the
// locale's decimal separator (DecimalSeparator()); every other typed
// character is dropped. Enter runs the field's Enter action, or, without
// one, moves the focus to the next field; Enter itself is swallowed.
#include <QObject>
#include <functional>

class QLineEdit;

class NumberFieldFilter : public QObject {
public:
    NumberFieldFilter(QLineEdit* edit, bool allowMinus, std::function<void()> onEnter);

    bool allowMinus() const { return allowMinus_; }
    void setAllowMinus(bool on) { allowMinus_ = on; }
    void setOnEnter(std::function<void()> onEnter) { onEnter_ = std::move(onEnter); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    bool allowMinus_;
    std::function<void()> onEnter_;
};

// Installs the filter on `edit` (owned by the edit) and returns it.
// onEnter: what Enter does (press the window's main button, check the field
// ...); empty = move the focus to the next field.
NumberFieldFilter* InstallNumberFilter(QLineEdit* edit, bool allowMinus,
                                       std::function<void()> onEnter = {});

// The character the filter puts into the field for a typed one: "," and "."
// become the decimal separator when it is "." or ","; a digit stays; "-"
// stays when allowMinus; anything else gives a null QChar (dropped).
QChar FilterNumberChar(QChar typed, bool allowMinus);

// True for a key press of Enter (either the main or the keypad key).
bool IsEnterKeyPress(const QEvent* event);
