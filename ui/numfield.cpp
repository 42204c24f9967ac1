#include "ui/numfield.h"
#include "platform/application.h"

#include "core/messages.h"
#include "core/numfmt.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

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
        if (watched != edit_) return false;
        const bool allowMinus = allowMinus_, whole = wholeNumbers_;
        if (HandlePasteEvent(edit_, event, [allowMinus, whole](const QLineEdit*, const QString& pasted) {
                return whole ? PastedWholeNumber(pasted) : PastedNumber(pasted, allowMinus);
            }))
            return true;
        if (event->type() != QEvent::KeyPress) return false;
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
        // Shortcuts (Ctrl+A, Ctrl+C ...) keep their meaning whatever text the
        // system gives them; AltGr typing comes as Ctrl+Alt on some systems.
        const Qt::KeyboardModifiers mods = key->modifiers();
        if ((mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier)) return false;
        // Control characters: backspace (8), delete (127), tab and the shortcuts
        // (Ctrl+C, Ctrl+V ...) keep their usual meaning.
        bool control = true;
        for (const QChar c : text)
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f) control = false;
        if (control) return false;

        const QString accepted = TypedNumberText(text, allowMinus_, wholeNumbers_);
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

NumberFieldFilter* InstallWholeNumberFilter(QLineEdit* edit, std::function<void()> onEnter) {
    NumberFieldFilter* filter = InstallNumberFilter(edit, false, std::move(onEnter));
    filter->setWholeNumbers(true);
    return filter;
}

bool IsEnterKeyPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString TypedNumberText(const QString& text, bool allowMinus, bool wholeNumbers) {
    QString accepted;
    for (const QChar c : text) {
        if (wholeNumbers) {
            if (c >= u'0' && c <= u'9') accepted += c;
            continue;
        }
        const QChar out = FilterNumberChar(c, allowMinus);
        if (!out.isNull()) accepted += out;
    }
    return accepted;
}

namespace {

// The pasted text as typed whole, or the reason it cannot be: `refusal` is
// set when a character would not have been taken by the keys or the text
// is not a number written out.
TPasteResult PastedText(const QString& pasted, bool allowMinus, bool wholeNumbers) {
    const QString t = pasted.trimmed();
    TPasteResult r;
    if (t.isEmpty()) return r;
    const QString notNumber = wholeNumbers ? NotIntegerMsgText() : NotNumberMsgText();
    QString typed;
    typed.reserve(t.size());
    bool negative = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'-' && i == 0) {
            negative = true;
            typed += c;
            continue;
        }
        const QChar out = wholeNumbers ? ((c >= u'0' && c <= u'9') ? c : QChar()) : FilterNumberChar(c, true);
        if (out.isNull() || out == u'-') {
            r.refusal = notNumber;
            return r;
        }
        typed += out;
    }
    // One sign, digits and at most one decimal separator: ParseNumber's own
    // rule, the exponent having been refused above.
    if (!ParseNumber(typed) || (wholeNumbers && typed == QLatin1String("-"))) {
        r.refusal = notNumber;
        return r;
    }
    if (negative && !allowMinus) {
        r.refusal = NegativeNotAllowedMsgText();
        return r;
    }
    r.text = typed;
    return r;
}

}  // namespace

TPasteResult PastedNumber(const QString& pasted, bool allowMinus) { return PastedText(pasted, allowMinus, false); }

TPasteResult PastedWholeNumber(const QString& pasted) { return PastedText(pasted, false, true); }

namespace {

// Puts the pasted text where the paste would have put it, or names why not.
void insertFiltered(QLineEdit* edit, const QString& pasted, const TPasteFilter& filter) {
    if (edit->isReadOnly() || !edit->isEnabled()) return;
    const TPasteResult r = filter(edit, pasted);
    if (!r.refusal.isEmpty()) {
        Dialogs::message(r.refusal, edit->window());
        return;
    }
    if (!r.text.isEmpty()) edit->insert(r.text);
}

class PasteFilter : public QObject {
public:
    PasteFilter(QLineEdit* edit, TPasteFilter filter) : QObject(edit), edit_(edit), filter_(std::move(filter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_) return false;
        return RunGuardedResult([&] { return HandlePasteEvent(edit_, event, filter_); });
    }

private:
    QLineEdit* edit_;
    TPasteFilter filter_;
};

} // namespace

bool HandlePasteEvent(QLineEdit* edit, QEvent* event, const TPasteFilter& filter) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste)) return false;
        insertFiltered(edit, QGuiApplication::clipboard()->text(QClipboard::Clipboard), filter);
        return true;
    }
    case QEvent::ContextMenu: {
        // The field's own menu, with its "Paste" going through the filter.
        auto* ce = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The field's "Paste" entry: by its name where the toolkit gives
        // one, else by its caption.
        const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* a : menu->actions()) {
            if (a->objectName() != QLatin1String("edit-paste") &&
                !(a->objectName().isEmpty() && a->text().startsWith(pasteCaption)))
                continue;
            QObject::disconnect(a, &QAction::triggered, edit, nullptr);
            QObject::connect(a, &QAction::triggered, edit, Guarded([edit, filter] {
                insertFiltered(edit, QGuiApplication::clipboard()->text(QClipboard::Clipboard), filter);
            }));
        }
        menu->popup(ce->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // A middle click pastes the selection where the system has one.
        auto* me = static_cast<QMouseEvent*>(event);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (me->button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
        edit->setCursorPosition(edit->cursorPositionAt(me->position().toPoint()));
        insertFiltered(edit, clipboard->text(QClipboard::Selection), filter);
        return true;
    }
    case QEvent::Drop: {
        // Text dragged in from elsewhere; a move inside the field is the field's own.
        auto* de = static_cast<QDropEvent*>(event);
        if (de->source() == edit || !de->mimeData() || !de->mimeData()->hasText()) return false;
        edit->setCursorPosition(edit->cursorPositionAt(de->position().toPoint()));
        insertFiltered(edit, de->mimeData()->text(), filter);
        de->acceptProposedAction();
        return true;
    }
    default: return false;
    }
}

QObject* InstallPasteFilter(QLineEdit* edit, TPasteFilter filter) {
    auto* f = new PasteFilter(edit, std::move(filter));
    edit->installEventFilter(f);
    return f;
}
