#include "ui/numfield.h"
#include "platform/application.h"

#include "core/numfmt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

QChar FilterNumberChar(QChar typed, bool allowMinus) {
    if (typed >= u'0' && typed <= u'9') return typed;
    if (typed == u'-') return allowMinus ? typed : QChar();
    if (typed == u',' || typed == u'.') {
        const QChar sep = DecimalSeparator();
        return (sep == u'.' || sep == u',') ? sep : typed;
    }
    return QChar();
}

NumberFieldFilter::NumberFieldFilter(QLineEdit* edit, bool allowMinus, std::function<void()> onEnter)
    : QObject(edit), edit_(edit), allowMinus_(allowMinus), onEnter_(std::move(onEnter)) {}

bool NumberFieldFilter::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnterKeyPress(event)) {
            if (onEnter_) {
                onEnter_();
            } else {
                // the next field in the window's tab order
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(edit_, &tab);
            }
            return true;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false;  // arrows, Home, End, function keys ...
        // Control characters: backspace (8), delete (127), tab and the shortcuts
        // (Ctrl+C, Ctrl+V ...) keep their usual meaning.
        bool control = true;
        for (const QChar c : text)
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f) control = false;
        if (control) return false;

        QString accepted;
        for (const QChar c : text) {
            const QChar out = FilterNumberChar(c, allowMinus_);
            if (!out.isNull()) accepted += out;
        }
        if (accepted == text) return false;  // the field takes the key as typed
        if (!accepted.isEmpty() && !edit_->isReadOnly()) edit_->insert(accepted);
        return true;
    });
}

NumberFieldFilter* InstallNumberFilter(QLineEdit* edit, bool allowMinus, std::function<void()> onEnter) {
    auto* filter = new NumberFieldFilter(edit, allowMinus, std::move(onEnter));
    edit->installEventFilter(filter);
    return filter;
}

bool IsEnterKeyPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
