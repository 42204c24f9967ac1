#pragma once
// The one seam through which every window shows a message or asks for a
// file, a picture or a printer. The program uses the Qt dialogs; tests
// install a scripted stand-in (tests/support/scripted_dialogs.h) that
// records the messages and answers the questions without a screen.
#include <QString>
#include <memory>

class QWidget;
class PrintCanvas;

class DialogsBackend {
public:
    virtual ~DialogsBackend() = default;
    // Modal message box with one OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // File-open dialog; an empty result means the user cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& dir) = 0;
    // File-save dialog; an empty result means the user cancelled.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& dir) = 0;
    // Picture-open dialog; an empty result means the user cancelled.
    virtual QString openPicture(QWidget* parent, const QString& title) = 0;
    // Question with the buttons "Ya" and "Tidak": true for "Ya".
    virtual bool ask(QWidget* parent, const QString& text) = 0;
    // Print dialog: the chosen printer as a canvas, or nullptr when cancelled.
    // A print to a file is proposed the name `documentName` in the working
    // folder.
    virtual std::unique_ptr<PrintCanvas> choosePrinter(QWidget* parent, const QString& documentName) = 0;
};

namespace Dialogs {
// The backend in use; the Qt one unless a test installed another.
DialogsBackend& backend();
// Installs a backend (not owned); nullptr restores the Qt dialogs.
void setBackend(DialogsBackend* b);

void message(const QString& text, QWidget* parent = nullptr);
// `text` shown once for `key`: not when it is empty or was shown last for
// the same key; `shownKey` keeps the key (emptied while there is no text).
void messageOnce(const QString& text, const QString& key, QString& shownKey, QWidget* parent = nullptr);
bool ask(const QString& text, QWidget* parent = nullptr);
QString openFile(const QString& title, const QString& filter, const QString& dir = {},
                 QWidget* parent = nullptr);
QString saveFile(const QString& title, const QString& filter, const QString& dir = {},
                 QWidget* parent = nullptr);
QString openPicture(const QString& title, QWidget* parent = nullptr);
std::unique_ptr<PrintCanvas> choosePrinter(QWidget* parent = nullptr, const QString& documentName = {});
}  // namespace Dialogs
