/*
 * Builds the help window: a bold heading above a read-only memo that holds HelpText for the
 * current HelpTopic. The memo is refilled by FormShow on every non-spontaneous show, so HelpTopic
 * must be set before the window is shown for a new topic to appear, which is what ShowHelpTopic
 * does. On each resize, ScaleWindow runs on the recorded layout first, and then the memo is
 * stretched to keep its margins.
 */
#include "tools/help_window.h"
#include "ui/grid_util.h"
#include "platform/application.h"

#include "core/globals.h"
#include "tools/help_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>

TForm26* Form26 = nullptr;

namespace {
constexpr int DesignWidth = 640;
constexpr int DesignHeight = 480;
constexpr int MemoLeft = 8;
constexpr int MemoTop = 40;
}  // namespace

TForm26::TForm26(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    resize(DesignWidth, DesignHeight);

    Label29 = new QLabel(QStringLiteral("Bantuan"), this);
    QFont lf = font();
    lf.setPointSize(16);
    lf.setBold(true);
    Label29->setFont(lf);
    Label29->setGeometry(MemoLeft, 6, 300, 30);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont mf = font();
    mf.setPointSize(12);  // 16 pixels
    Memo1->setFont(mf);
    // At the design size, the memo sits at 8,40 and measures 624 by 432, leaving 8 pixels to the
    // right and bottom edges.
    Memo1->setGeometry(MemoLeft, MemoTop, DesignWidth - 2 * MemoLeft, DesignHeight - MemoTop - MemoLeft);

    layout_.controls = {DesignOf(Label29, SpTop | SpLeft | SpFont, 16),
                        DesignOf(Memo1, SpTop | SpFont, 12)};
    FormCreate();
}

void TForm26::FormCreate() {
    PaintWindow(this);
    setWindowTitle(AppTitle.isEmpty() ? QStringLiteral("Bangrava") : AppTitle);
}

void TForm26::FillHelpText() {
    Memo1->clear();
    // The topic's lines are joined with newlines into one plain text.
    Memo1->setPlainText(HelpText(HelpTopic).join(u'\n'));
    // Moves the view back to the heading, so a long topic is not opened scrolled down.
    Memo1->moveCursor(QTextCursor::Start);
}

void TForm26::FormShow() { FillHelpText(); }

void TForm26::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a real show fills the text; restoring a minimised window does not.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm26::FormResize() {
    ScaleWindow(this, layout_);
    // The memo keeps its margins to the window's right and bottom edges.
    const QRect g = Memo1->geometry();
    // The 50-pixel floor keeps the memo usable in a tiny window: a width of 60 gives 60 - 16 = 44,
    // which is raised to 50.
    Memo1->setGeometry(MemoLeft, g.y(), qMax(50, width() - 2 * MemoLeft),
                       qMax(50, height() - g.y() - MemoLeft));
}

void TForm26::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}
