#pragma once
// The application object. An exception that leaves an event handler is
// caught here and its text shown in a message box; the program goes on.
#include <QApplication>

class BangravaApplication : public QApplication {
public:
    BangravaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the text of a caught exception the way the application does.
void ShowExceptionMessage(const char* what);
