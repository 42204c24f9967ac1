/*
 * Checks that messages and the open, save and printer answers are recorded by ScriptedDialogs
 * instead of being shown. It also checks that an exception thrown from an event handler or a
 * guarded slot ends up as exactly one message, and that the program goes on afterwards.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <stdexcept>

#include "platform/application.h"
#include "tests/support/scripted_dialogs.h"

TEST(Dialogs, MessagesAndAnswersGoThroughTheSeam) {
    ScriptedDialogs d;
    // Queued answers are used in order: the open call gets the path, and the save call gets the
    // empty text, which reads as a cancel.
    d.files = {QStringLiteral("/tmp/a.kprj"), QString()};
    Dialogs::message(QStringLiteral("Data sudah tersimpan"));
    EXPECT_EQ(d.messages, QStringList{QStringLiteral("Data sudah tersimpan")});
    EXPECT_EQ(Dialogs::openFile(QStringLiteral("Buka"), QStringLiteral("*.kprj")),
              QStringLiteral("/tmp/a.kprj"));
    EXPECT_TRUE(Dialogs::saveFile(QStringLiteral("Simpan"), QStringLiteral("*.kprj")).isEmpty());
    EXPECT_TRUE(Dialogs::openFile(QStringLiteral("lagi"), {}).isEmpty());  // queue empty: cancel
    // The printer choice comes back as null here, so callers must treat it as nothing chosen.
    EXPECT_EQ(Dialogs::choosePrinter(), nullptr);
}

namespace {
class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Berkas tidak dapat dibuka");
        return QObject::event(e);
    }
};
}  // namespace

TEST(Dialogs, ExceptionLeavingAHandlerIsShownAndTheProgramGoesOn) {
    ScriptedDialogs d;
    Thrower t;
    QEvent ev(QEvent::User);
    // The exception is thrown inside sendEvent; reaching the assertion shows it was caught there
    // and its text was shown once.
    QCoreApplication::sendEvent(&t, &ev);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], QStringLiteral("Berkas tidak dapat dibuka"));
}

TEST(Dialogs, GuardedHandlerShowsTheErrorWithoutLettingItIntoQt) {
    ScriptedDialogs d;
    QPushButton button;
    QTableWidget grid(2, 2);
    int cell = -1;
    QObject::connect(&button, &QPushButton::clicked,
                     Guarded([] { throw std::runtime_error("Disk penuh"); }));
    // Guarded also wraps slots with arguments. The cell click must reach the lambda with row 1 and
    // column 1, giving 1*10+1 = 11, while the button's throw gives the single message.
    QObject::connect(&grid, &QTableWidget::cellClicked, Guarded([&](int r, int c) { cell = r * 10 + c; }));
    button.click();
    emit grid.cellClicked(1, 1);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], QStringLiteral("Disk penuh"));
    EXPECT_EQ(cell, 11);
}
