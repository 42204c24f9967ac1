#include "platform/application.h"

#include <exception>

#include "platform/dialogs.h"

BangravaApplication::BangravaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ShowExceptionMessage(const char* what) {
    QString text = QString::fromUtf8(what ? what : "");
    if (text.isEmpty()) text = QStringLiteral("Terjadi kesalahan yang tidak dikenal.");
    Dialogs::message(text);
}

void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ShowExceptionMessage(e.what());
    } catch (...) {
        ShowExceptionMessage(nullptr);
    }
}

bool BangravaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowExceptionMessage(e.what());
    } catch (...) {
        ShowExceptionMessage(nullptr);
    }
    return false;
}
