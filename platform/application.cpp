#include "platform/application.h"

#include <QFont>

#include <exception>

#include "platform/dialogs.h"

BangravaApplication::BangravaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    SetApplicationFont();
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
