/*
 * Runs the method-statement editor window, a single shared instance created on demand, with a save
 * button and a memo. When the program shows it, it disables Form3, reads the file named by
 * TempText into the memo, and remembers that path with the lines and line ends as read. Saving
 * writes lines built from the memo back to that remembered path only, then reads the lines and
 * ends again so a second save matches the new file. A failed read leaves the path empty, which
 * blocks saving. Closing enables Form3 again.
 */
#include "prices/method_editor_window.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <exception>

#include "core/globals.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "prices/catalogue_window.h"
#include "prices/method_files.h"
#include "ui/stored_text_fields.h"

// Set by the first window constructed and cleared only by that window's destructor.
TForm28* Form28 = nullptr;

TForm28* Form28Instance() {
    // The constructor stores the new window in Form28 itself; the assignment here leaves the same
    // pointer.
    if (!Form28) Form28 = new TForm28;
    return Form28;
}

QString MetodeSavedText() { return QStringLiteral("Data sudah tersimpan."); }
QString MetodeNotLoadedMsgText() {
    return QStringLiteral("File metode pelaksanaan belum terbaca, data tidak disimpan.");
}

TForm28::TForm28(QWidget* parent) : QWidget(parent, Qt::Window) {
    if (!Form28) Form28 = this;
    setWindowTitle(QStringLiteral("Metode Pelaksanaan"));
    resize(690, 240);
    Button2 = new QPushButton(QStringLiteral(" Simpan"), this);
    Button2->setGeometry(8, 8, 100, 28);
    Button2->setAutoDefault(false);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 44, 674, 188);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
}

TForm28::~TForm28() {
    if (Form28 == this) Form28 = nullptr;
}

void TForm28::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when the window is restored. It is
    // skipped so that the file is not read again and the memo's edits are kept.
    if (event->spontaneous()) return;
    RunGuarded([this] { FormShow(); });
}

void TForm28::FormShow() {
    if (Form3) Form3->setEnabled(false);
    Memo1->clear();
    // Cleared before reading: if the read throws, path_ stays empty and Button2Click refuses to
    // save over a file it never read.
    path_.clear();
    readLines_.clear();
    readEnds_.clear();
    const QString path = TempText;
    try {
        QStringList ends;
        const QStringList lines = ReadMetodeLines(path, &ends);
        Memo1->setPlainText(ShownLines(lines).join(QChar(10)));
        // The path and the read state are kept only after the read succeeded.
        path_ = path;
        readLines_ = lines;
        readEnds_ = ends;
    } catch (const std::exception& e) {
        ShowExceptionMessage(e.what());
    }
}

void TForm28::Button2Click() {
    if (path_.isEmpty()) {
        Dialogs::message(MetodeNotLoadedMsgText(), this);
        return;
    }
    // The lines the user left keep their line ends as read.
    const QStringList lines = StoredLines(SplitMemoLines(Memo1->toPlainText()), readLines_);
    WriteMetodeLines(path_, lines, readLines_, readEnds_);
    // ReadMetodeLines appends to the list it is given, so the old ends must go first.
    readEnds_.clear();
    readLines_ = ReadMetodeLines(path_, &readEnds_);
    Dialogs::message(MetodeSavedText(), this);
}

void TForm28::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) RunGuarded([this] { FormClose(); });
}

void TForm28::FormClose() {
    if (Form3) Form3->setEnabled(true);
}
