/*
 * Shows a small always-on-top Yes/No window that asks whether a document file is to be
 * overwritten, and opens a document after either answer. Ask stores the path and shows the window.
 * Yes empties that file, then opens it or refreshes it; No opens it unchanged. Both clear the
 * stored path and set DocFileName before opening.
 */
#include "estimate/overwrite_window.h"
#include "platform/application.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "ui/grid_util.h"

TForm14* Form14 = nullptr;

TForm14::TForm14(TForm1* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(mainWindow) {
    setWindowTitle(QStringLiteral("Konfirmasi"));
    setFixedSize(450, 194);
    PaintWindow(this, QColor(215, 228, 242)); // gradient inactive caption

    QFont big = font();
    big.setPixelSize(27);

    Label1 = new QLabel(QStringLiteral("File akan ditimpa?"), this);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(24, 32, 402, 40);

    Button1 = new QPushButton(QStringLiteral("Ya"), this);
    Button1->setFont(big);
    Button1->setGeometry(88, 112, 112, 48);
    Button2 = new QPushButton(QStringLiteral("Tidak"), this);
    Button2->setFont(big);
    Button2->setGeometry(250, 112, 112, 48);

    connect(Button1, &QPushButton::clicked, this, Guarded([this]() { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this]() { Button2Click(); }));
}

void TForm14::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore; only shows requested
    // through show() centre the window.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
}

void TForm14::Ask(const QString& path) {
    // Only the latest path is kept: a second Ask before an answer replaces the first.
    pending_ = path;
    show();
    raise();
}

void TForm14::Button1Click() {
    const QString path = pending_;
    // With no pending path, Yes only closes the window.
    if (path.isEmpty()) {
        close();
        return;
    }
    // Only the file the question named is emptied, whatever document has
    // become current meanwhile.
    CreateEmptyDocument(path);
    pending_.clear();
    DocFileName = path;
    // When the emptied file is the open document, it is read again instead of opened anew.
    if (path == OpenDocName)
        PressSegarkanRab(main_); // it is the open document: read it again
    else
        OpenDocument(main_, this);
    close();
}

void TForm14::Button2Click() {
    QString path = pending_;
    if (path.isEmpty()) {
        // With no pending path, No falls back to the default document and creates it empty when it
        // is missing.
        path = DefaultDocFileName;
        if (!QFileInfo::exists(path)) CreateEmptyDocument(path);
    }
    pending_.clear();
    DocFileName = path;
    OpenDocument(main_, this);
    close();
}
