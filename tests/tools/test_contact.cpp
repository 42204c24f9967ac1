/*
 * Checks the contact window TForm11 and the set of shared tool windows. The contact texts stay
 * empty until the window is shown, and the bottom label changes colour on enter and leave events.
 * CreateToolWindows builds the global Form* windows, and ShowToolWindow shows one of them while
 * leaving the opener enabled.
 */
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include "tools/contact_window.h"
#include "tools/calculator_window.h"
#include "tools/terbilang_window.h"
#include "tools/rebar_window.h"
#include "tools/geometry_window.h"
#include "tools/help_window.h"
#include "tools/concrete_grade_window.h"
#include "tools/tools_windows.h"

TEST(ContactWindow, TextsFilledWhenShown) {
    TForm11 w;
    // Empty before show: the texts are filled when the window is shown, not when it is
    // constructed.
    EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
    w.show();
    EXPECT_EQ(w.Label1->text(), TForm11::HeadingText());
    EXPECT_EQ(w.Label1->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(w.Label1->font().bold());
    EXPECT_TRUE(w.Memo1->isReadOnly());
    const QString memo = w.Memo1->toPlainText();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Bangrava")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Rencana Anggaran Biaya")));
    // names the program and its purpose only: no telephone number, address or mail
    EXPECT_FALSE(memo.contains(QRegularExpression(QStringLiteral("\\d{4,}|@|[Tt]elp|[Jj]alan|Jl\\."))));
    EXPECT_TRUE(w.Label2->font().underline());
    EXPECT_EQ(w.size(), QSize(620, 350));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());  // cannot be enlarged
}

// The events are sent straight to the label, so no real mouse movement is needed.
TEST(ContactWindow, BottomLabelHighlightsUnderTheMouse) {
    TForm11 w;
    w.show();
    EXPECT_EQ(w.Label2->cursor().shape(), Qt::PointingHandCursor);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w.Label2, &enter);
    EXPECT_EQ(w.Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.Label2, &leave);
    EXPECT_EQ(w.Label2->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST(ToolWindows, CreatedOnceAndShownWithoutDisablingTheOpener) {
    CreateToolWindows();
    QWidget* first = Form11;
    // A second call must reuse the existing windows rather than build new ones.
    CreateToolWindows();
    EXPECT_EQ(Form11, first);
    for (QWidget* w : std::initializer_list<QWidget*>{Form18, Form21, Form22, Form23, Form26, Form33, Form11}) {
        ASSERT_NE(w, nullptr);
        // Each window is top-level, having no parent, and starts hidden.
        EXPECT_EQ(w->parentWidget(), nullptr);
        EXPECT_FALSE(w->isVisible());
    }
    QWidget main;
    main.show();
    ShowToolWindow(Form18);
    EXPECT_TRUE(Form18->isVisible());
    EXPECT_TRUE(main.isEnabled());
    // Closed so that no visible window leaks into later tests.
    Form18->close();
}
