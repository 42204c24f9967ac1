#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/message_box.h"
#include "platform/print_canvas.h"
#include "platform/window_stacking.h"

namespace {

// Qt's own file dialog, not the desktop's: it speaks the program's
// Indonesian (the desktop's dialog speaks the desktop's language).
constexpr QFileDialog::Options kFileDialogOptions = QFileDialog::DontUseNativeDialog;

class QtDialogs final : public DialogsBackend {
public:
    // Over the window the user works in, once what he did before has
    // reached its place (platform/message_box.h).
    void message(QWidget* parent, const QString& text) override { ShowMessageBox(text, parent); }
    bool ask(QWidget* parent, const QString& text) override { return AskInMessageBox(text, parent); }
    // The file and print dialogs come up over the window the user works in
    // too: a dialog made over a disabled window (the main window behind the
    // letterhead window) would be disabled with it.
    QString openFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& dir) override {
        return QFileDialog::getOpenFileName(WindowUserWorksIn(parent), title, dir, filter, nullptr,
                                            kFileDialogOptions);
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& dir) override {
        return QFileDialog::getSaveFileName(WindowUserWorksIn(parent), title, dir, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite | kFileDialogOptions);
    }
    QString openPicture(QWidget* parent, const QString& title) override {
        return QFileDialog::getOpenFileName(WindowUserWorksIn(parent), title, {},
                                            QStringLiteral("Gambar (*.jpg *.jpeg *.png *.bmp)"), nullptr,
                                            kFileDialogOptions);
    }
    std::unique_ptr<PrintCanvas> choosePrinter(QWidget* parent, const QString& documentName) override {
        return chooseQtPrinter(WindowUserWorksIn(parent), documentName);
    }
};

QtDialogs& qtDialogs() {
    static QtDialogs d;
    return d;
}

DialogsBackend* current = nullptr;

}  // namespace

namespace Dialogs {

DialogsBackend& backend() { return current ? *current : qtDialogs(); }
void setBackend(DialogsBackend* b) { current = b; }

void message(const QString& text, QWidget* parent) { backend().message(parent, text); }

void messageOnce(const QString& text, const QString& key, QString& shownKey, QWidget* parent) {
    if (!text.isEmpty() && key != shownKey) message(text, parent);
    shownKey = text.isEmpty() ? QString() : key;
}
bool ask(const QString& text, QWidget* parent) { return backend().ask(parent, text); }
QString openFile(const QString& title, const QString& filter, const QString& dir, QWidget* parent) {
    return backend().openFile(parent, title, filter, dir);
}
QString saveFile(const QString& title, const QString& filter, const QString& dir, QWidget* parent) {
    return backend().saveFile(parent, title, filter, dir);
}
QString openPicture(const QString& title, QWidget* parent) {
    return backend().openPicture(parent, title);
}
std::unique_ptr<PrintCanvas> choosePrinter(QWidget* parent, const QString& documentName) {
    return backend().choosePrinter(parent, documentName);
}

}  // namespace Dialogs
