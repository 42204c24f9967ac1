/*
 * Runs the single Ya/Tidak question window shared by the askers. Ask refuses while a question is
 * open; otherwise it sets the text and ConfirmAction, shows the window and disables the asker.
 * Each button runs the handler registered for ConfirmAction and closes the window only when a
 * handler ran. closeEvent ignores every close except the one Finish makes with closing_ set, so
 * any other close request leaves an open question in place.
 */
#include "estimate/confirm_window.h"
#include "platform/application.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include "estimate/confirm_actions.h"
#include "core/globals.h"
#include "ui/grid_util.h"
#include "ui/scaling.h"
#include "ui/window_keys.h"
#include "platform/dialogs.h"

TForm19* Form19 = nullptr;

// Created on first use; later calls return the same window.
TForm19* Form19Instance() {
    if (!Form19) Form19 = new TForm19;
    return Form19;
}

namespace {
// Design of the window: 580 x 240.
constexpr int kLabelLeft = 0, kLabelTop = 32, kLabelWidth = 580, kLabelHeight = 120, kLabelFont = 12;
constexpr int kYaLeft = 104, kButtonTop = 168, kYaWidth = 120, kButtonHeight = 48, kButtonFont = 20;
constexpr int kTidakLeft = 360, kTidakWidth = 135;
}  // namespace

TForm19::TForm19(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint) {
    resize(YaTidakDesignWidth, YaTidakDesignHeight);

    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setGeometry(kLabelLeft, kLabelTop, kLabelWidth, kLabelHeight);
    QFont lf = Label1->font();
    lf.setPointSize(kLabelFont);
    Label1->setFont(lf);

    Button1 = new QPushButton(QStringLiteral("Ya"), this);
    Button1->setGeometry(kYaLeft, kButtonTop, kYaWidth, kButtonHeight);
    Button2 = new QPushButton(QStringLiteral("Tidak"), this);
    Button2->setGeometry(kTidakLeft, kButtonTop, kTidakWidth, kButtonHeight);
    for (QPushButton* b : {Button1, Button2}) {
        QFont bf = b->font();
        bf.setPointSize(kButtonFont);
        b->setFont(bf);
        // Auto-default is off, so Enter is handled by InstallWindowKeys rather than by a default
        // button.
        b->setAutoDefault(false);
    }

    connect(Button1, &QPushButton::clicked, this, Guarded([this]() { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this]() { Button2Click(); }));

    // Enter presses the focused button, else "Ya"; Esc answers "Tidak".
    InstallWindowKeys(this, Button1, [this] { Button2Click(); });

    FormCreate();
}

void TForm19::FormCreate() { setWindowTitle(AppTitle); }

void TForm19::FormResize() {
    ScaleLayout layout;
    layout.baseWidth = YaTidakDesignWidth;
    layout.baseHeight = YaTidakDesignHeight;
    layout.controls = {
        {Label1, SpAll, kLabelLeft, kLabelTop, kLabelWidth, kLabelHeight, kLabelFont},
        {Button1, SpAll, kYaLeft, kButtonTop, kYaWidth, kButtonHeight, kButtonFont},
        {Button2, SpAll, kTidakLeft, kButtonTop, kTidakWidth, kButtonHeight, kButtonFont},
    };
    ScaleWindow(this, layout);
}

void TForm19::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

QString TForm19::DisplayText(const QString& question) {
    QString text = question;
    // Windows line ends are replaced first, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(13), QChar(10));
    return text;
}

void TForm19::showEvent(QShowEvent* event) {
    // An asker that wrote its question into Label1 itself: its carriage
    // returns become line breaks as well.
    const QString shown = DisplayText(Label1->text());
    if (shown != Label1->text()) Label1->setText(shown);
    QWidget::showEvent(event);
    // A spontaneous show, such as restoring from minimised, keeps the position; only the program's
    // own show centres the window.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
}

void TForm19::closeEvent(QCloseEvent* event) {
    // Only "Ya" and "Tidak" leave the question.
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
}

void TForm19::ShowQuestion() {
    show();
    raise();
    activateWindow();
}

// Visibility stands for an unanswered question, because closeEvent refuses any close outside
// Finish.
bool TForm19::QuestionPending() const { return isVisible(); }

QString TForm19::PendingQuestionMsgText() {
    return QStringLiteral("Masih ada pertanyaan Ya/Tidak yang belum dijawab. Jawab dulu pertanyaan itu, "
                          "lalu ulangi perintah ini.");
}

bool TForm19::Ask(const QString& question, int action, QWidget* asker) {
    if (QuestionPending()) {
        // The earlier question keeps its action and its asker's pending values.
        Dialogs::message(PendingQuestionMsgText(), asker);
        ShowQuestion();
        return false;
    }
    Label1->setText(DisplayText(question));
    ConfirmAction = action;
    // Every question starts on "Ya", whichever button answered the last one.
    Button1->setFocus(Qt::OtherFocusReason);
    ShowQuestion();
    if (asker) asker->setEnabled(false);
    return true;
}

void TForm19::Finish() {
    closing_ = true;
    // close() runs closeEvent, which accepts because closing_ is set; resetting it afterwards
    // keeps later close requests refused.
    close();
    closing_ = false;
}

void TForm19::Button1Click() {
    // With no handler for the code, the window stays open with its question.
    if (!RunConfirmYa(ConfirmAction)) return;
    Finish();
}

void TForm19::Button2Click() {
    if (!RunConfirmTidak(ConfirmAction)) return;
    Finish();
}
