/*
 * Tells the user which database file is missing and offers two ways to put it into the working
 * folder. Button4 copies a file the user picks, but only if its path ends in the database file
 * name; Button5 creates an empty file. Both then show the ready message and end the program
 * through Terminate, and closing the window ends it too. Terminate runs a replaceable callback,
 * and a flag stops it from running again while it is still running.
 */
#include "estimate/find_database_window.h"
#include "ui/grid_util.h"
#include "platform/application.h"
#include "platform/file_errors.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/datafiles.h"
#include "estimate/document_ops.h"
#include "core/globals.h"
#include "estimate/startup.h"
#include "platform/dialogs.h"

TFCariDb* FCariDb = nullptr;

QString MissingDbNoticeText() {
    return QStringLiteral("Database harga dan analisis tidak ditemukan di folder kerja. "
                          "Cari file database yang sudah ada atau buat database baru. Nama file database: ");
}
QString LocateDbCaption() { return QStringLiteral("Cari Database"); }
QString DbFilter() { return QStringLiteral("Database Bangrava (*.vdb);;Semua file (*)"); }
QString WrongDbFileMsgText() {
    // Falls back on DefaultDbFileName exactly as dbName() does, so the message names the file the
    // picker looks for.
    return QStringLiteral("File yang dipilih bukan database Bangrava. Pilih file bernama %1.")
        .arg(DbFileName.isEmpty() ? DefaultDbFileName : DbFileName);
}
QString DbReadyMsgText() {
    return QStringLiteral("Database sudah siap. Program akan ditutup, silakan jalankan kembali.");
}

namespace {
QString dbName() { return DbFileName.isEmpty() ? DefaultDbFileName : DbFileName; }
}

// Resolved against the working folder at call time.
QString DbTargetPath() { return QDir::current().absoluteFilePath(dbName()); }

void CopyDatabaseInto(const QString& source) {
    // Picking the database that is already in place copies nothing (the
    // copy leaves a file alone when source and target are the same).
    CopyDocumentFile(source, DbTargetPath());
}

void CreateEmptyDatabase() {
    const QString target = DbTargetPath();
    // An existing file is kept and no error is raised.
    if (QFileInfo::exists(target)) return;
    QFile f(target);
    // NewOnly fails rather than truncates if a file appears between the check above and this open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw TFileError(QStringLiteral("Database \"%1\" tidak dapat dibuat: %2")
                             .arg(target, FileErrorText(f, FileAccess::Write)));
    f.close();
}

TFCariDb::TFCariDb()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    setFixedSize(535, 240);
    QFont f = font();
    f.setPixelSize(16);

    Memo2 = new QPlainTextEdit(this);
    Memo2->setGeometry(88, 32, 369, 122);
    Memo2->setFont(f);
    Memo2->setReadOnly(true);

    Button4 = new QPushButton(this);
    Button4->setGeometry(32, 176, 232, 43);
    Button4->setFont(f);
    Button5 = new QPushButton(this);
    Button5->setGeometry(288, 176, 232, 43);
    Button5->setFont(f);

    connect(Button4, &QPushButton::clicked, this, Guarded([this]() { Button4Click(); }));
    connect(Button5, &QPushButton::clicked, this, Guarded([this]() { Button5Click(); }));
}

void TFCariDb::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only program-made shows refill the window, not those the window system sends, such as a
    // restore from minimised.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TFCariDb::FormShow() {
    PaintWindow(this);
    // Cleared first so repeated shows do not stack the notice.
    Memo2->clear();
    Memo2->appendPlainText(MissingDbNoticeText() + dbName());
    Button4->setText(LocateDbCaption());
    Button5->setText(QStringLiteral("Buat Databe baru"));
}

void TFCariDb::Button4Click() {
    const QString chosen = Dialogs::openFile(QStringLiteral("Cari database"), DbFilter(), dbName(), this);
    if (chosen.isEmpty()) return;
    // A case-sensitive suffix test: with the name "x.vdb", both ".../x.vdb" and ".../oldx.vdb"
    // pass, while ".../X.VDB" is refused.
    if (!chosen.endsWith(dbName(), Qt::CaseSensitive)) {
        Dialogs::message(WrongDbFileMsgText(), this);
        return;
    }
    // When the copy throws, the ready message and Terminate are not reached and the window stays
    // open.
    CopyDatabaseInto(chosen);
    Dialogs::message(DbReadyMsgText(), this);
    Terminate();
}

void TFCariDb::Button5Click() {
    CreateEmptyDatabase();
    Dialogs::message(DbReadyMsgText(), this);
    Terminate();
}

void TFCariDb::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Closing the window ends the program too.
    RunGuarded([this] { FormClose(); });
}

void TFCariDb::FormClose() { Terminate(); }

void TFCariDb::Terminate() {
    // A Terminate reached while one is already running, such as from a close it causes, returns at
    // once.
    if (ending_) return;
    ending_ = true;
    if (terminate_)
        terminate_();
    else
        TerminateApplication();
    // Cleared so a later call works again when the callback returns without ending the program.
    ending_ = false;
}
