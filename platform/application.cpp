#include "platform/application.h"

#include <QFont>
#include <QTranslator>

#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <new>
#include <stdexcept>

#include "platform/command_scope.h"
#include "platform/dialogs.h"
#include "platform/input_before_message.h"
#include "platform/shown_text_style.h"

#include <string>

BangravaApplication::BangravaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    KeepFreedMemoryForReuse();
    SetApplicationFont();
    InstallQtTranslation();
    SetShownTextStyle();
}

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

bool InstallQtTranslation() {
    // Built into the program from translations/qt_id.ts; Qt itself ships
    // no Indonesian for its dialogs.
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral(":/translations/qt_id.qm"))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

void SetApplicationFont() {
    // Liberation Sans has the widths of the font the windows were designed
    // with; the wide fallback font of a bare Linux desktop cuts amounts in
    // the tables and labels in the windows. The controls whose design gives
    // a font size set it themselves.
    QFont font(QString::fromLatin1(kApplicationFontFamily));
    font.setPointSize(kApplicationFontPoints);
    QApplication::setFont(font);
}

QString DataTooLargeText() {
    return QStringLiteral("Data terlalu besar untuk perintah ini: memori komputer tidak cukup. "
                          "Perintah dibatalkan.");
}

void ShowExceptionMessage(const char* what) { ShowExceptionMessage(what, QString()); }

void ShowExceptionMessage(const char* what, const QString& note) {
    QString text = QString::fromUtf8(what ? what : "");
    if (text.isEmpty()) text = QStringLiteral("Terjadi kesalahan yang tidak dikenal.");
    if (!note.isEmpty()) text += QChar('\n') + note;
    Dialogs::message(text);
}

void RunGuarded(const std::function<void()>& fn) {
    // The handler is one command: its record writes are kept when it
    // returns and put back when it fails.
    std::unique_ptr<TCommandScope> scope = MakeCommandScope();
    std::string error;
    bool failed = false;
    try {
        fn();
    } catch (const std::bad_alloc&) {
        // The library's own text ("std::bad_alloc") says nothing to a user.
        failed = true;
        error = DataTooLargeText().toStdString();
    } catch (const std::length_error&) {
        failed = true;
        error = DataTooLargeText().toStdString();
    } catch (const std::exception& e) {
        failed = true;
        error = e.what();
    } catch (...) {
        failed = true;
    }
    if (!failed) {
        if (scope) scope->Commit();
        return;
    }
    const QString note = scope ? scope->Rollback() : QString();
    scope.reset();
    ShowExceptionMessage(error.c_str(), note);
}

bool BangravaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // A message raised while the user types lets his typing reach its field.
        const UserInputWatch input(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        ShowExceptionMessage(DataTooLargeText().toStdString().c_str());
    } catch (const std::length_error&) {
        ShowExceptionMessage(DataTooLargeText().toStdString().c_str());
    } catch (const std::exception& e) {
        ShowExceptionMessage(e.what());
    } catch (...) {
        ShowExceptionMessage(nullptr);
    }
    return false;
}
