/*
 * The viewer window of the method statement and the command that fills it. MetodeStatementCommand
 * checks the bill grid and the schedule, assembles the statement, reports the missing files in one
 * message, puts the lines in Memo1 and shows the one Form16 while disabling the main window;
 * closing Form16 enables the main window again. The two buttons print the memo's text or copy it
 * to the clipboard.
 */
#include "documents/method/method_statement_window.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "core/globals.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "documents/method/method_statement.h"
#include "estimate/main_window.h"
#include "estimate/schedule_check.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "ui/grid_util.h"

// Set elsewhere; the destructor clears it when this window goes, and the command does nothing
// while it is null.
TForm16* Form16 = nullptr;

namespace {

constexpr Design dButton1{10, 8, 120, 30}, dButton2{140, 8, 200, 30};
constexpr Design dMemo1{10, 46, 660, 372};
constexpr int kDesignWidth = 680, kDesignHeight = 428;

}  // namespace

TForm16::TForm16(QWidget* parent) : QWidget(parent, Qt::Window) {
    resize(kDesignWidth, kDesignHeight);
    Button1 = new QPushButton(QStringLiteral("Cetak"), this);
    Place(Button1, dButton1);
    Button2 = new QPushButton(QStringLiteral("Salin ke Pengolah kata"), this);
    Place(Button2, dButton2);
    for (QPushButton* b : {Button1, Button2}) b->setAutoDefault(false);
    Memo1 = new QPlainTextEdit(this);
    Place(Memo1, dMemo1);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    FormCreate();
}

TForm16::~TForm16() {
    if (Form16 == this) Form16 = nullptr;
}

void TForm16::FormCreate() { setWindowTitle(AppTitle); }

void TForm16::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show the program asks for runs FormShow, not one the window system sends, such as a
    // restore from minimized.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm16::FormShow() { setWindowTitle(QStringLiteral("Metode Pelaksanaan")); }

void TForm16::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    RunGuarded([this] { FormClose(); });
}

void TForm16::FormClose() {
    // Undoes the disabling done by MetodeStatementCommand; Form1 may already be gone.
    if (Form1) Form1->setEnabled(true);
}

// The paper gets the statement's own lines: the printout wraps them to its
// own width and font.
void TForm16::Button1Click() { PrintMetodeLines(Memo1->toPlainText().split(QLatin1Char('\n')), this); }

void TForm16::Button2Click() {
    // Selecting everything makes copy take the whole text rather than the user's selection; the
    // selection stays afterwards.
    Memo1->selectAll();
    Memo1->copy();
    Dialogs::message(MetodeCopiedMsgText(), this);
}

void MetodeStatementCommand(TForm1* form1) {
    if (!form1 || !Form16) return;
    if (form1->StringGrid3->rowCount() < 1) {
        ShowEmptyGridMsg(form1);
        return;
    }
    ValidateJadwalItems(form1);
    // A ResultFlag of 1 after ValidateJadwalItems stops the command before anything is assembled.
    if (ResultFlag == 1) return;
    const TMetodeStatement m = AssembleMetodeStatement();
    // One message for every file that is missing, rather than a box for each item.
    if (!m.Missing.empty()) Dialogs::message(MetodeMissingMsgText(m.Missing), form1);
    // The view is only read, printed and copied: it holds the shown form of
    // the lines.
    QStringList shown;
    for (const QString& line : m.Lines) shown << DisplayText(line);
    Form16->Memo1->setPlainText(shown.join(QLatin1Char('\n')));
    // raise and activateWindow bring the viewer to the front even when it is already open.
    Form16->show();
    Form16->raise();
    Form16->activateWindow();
    // The main window stays disabled until the viewer's FormClose.
    form1->setEnabled(false);
}
