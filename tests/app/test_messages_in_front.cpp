// Every message box stands over its own window, centred on it, and in
// front of every other window of the program: the real boxes of the
// assembled program, raised where a window stands in front of the one that
// raised the message (the letterhead window over the main window after a
// stopped print), and kept in front with the keyboard when the user clicks
// another window of the program meanwhile.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <functional>

#include "documents/paper/print_frame.h"
#include "documents/paper/print_options_window.h"
#include "estimate/project_window.h"
#include "platform/qt_print_canvas.h"
#include "platform/work_progress.h"
#include "prices/price_list_window.h"
#include "tests/app/program_fixture.h"
#include "tests/app/shared_bar_fixture.h"
#include "tests/support/typed_ahead.h"

using programfx::Activate;
using programfx::Program;
using sharedbarfx::SecondPerStep;
using sharedbarfx::SharedBar;
using typedahead::BoxAnswers;
using typedahead::SeenBox;

namespace {

// What the box shows over and in front of, read while it waits: every
// other window of the program is activated in turn (a click on it); the box
// must be given the keyboard back each time.
QStringList KeyboardKeptAgainstEveryWindow() {
    QWidget* box = QApplication::activeModalWidget();
    QStringList lost;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == box || !w->isVisible() || !w->isWindow() || !w->windowHandle()) continue;
        w->windowHandle()->requestActivate();
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        if (QGuiApplication::focusWindow() != box->windowHandle())
            lost << w->windowTitle() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
                        QStringLiteral(")");
    }
    return lost;
}

void ExpectCentredOn(const SeenBox& box, const QWidget* window) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(box.over, window) << "kept in front of "
                                << (box.over ? box.over->windowTitle().toStdString() : std::string("nothing"));
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.geometry));
    if (screen.contains(window->geometry())) {
        const QPoint off = box.geometry.center() - window->geometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << "off by " << off.x() << ", " << off.y();
    }
    EXPECT_GE(box.geometry.width(), box.titleRoom);
    EXPECT_EQ(box.title, QStringLiteral("Bangrava"));
}

}  // namespace

// A RAB print stopped from its bar: "Pencetakan dibatalkan..." stands over
// the letterhead window it was started from, in front of it, and keeps the
// keyboard when the grey main window behind is clicked.
TEST_F(Program, AStoppedPrintIsNamedInFrontOfTheLetterheadWindow) {
    Form1->mnRAB->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form6 && Form6->isVisible());
    ASSERT_FALSE(Form1->isEnabled());
    Activate(Form6);
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("rab.pdf"));
    dialogs.printer = [&] { return QtPrintCanvas::pdfFile(pdf, 300, QPageSize::A4); };

    BoxAnswers boxes(&dialogs, KeyboardKeptAgainstEveryWindow);
    SecondPerStep clock;
    QWidget* barOver = nullptr;  // the window the bar stood over
    clock.onStep = [&] {
        if (QDialog* bar = SharedBar()) {
            barOver = bar->parentWidget();
            bar->findChild<QPushButton*>(QStringLiteral("WorkStopButton"))->click();
        }
    };
    Form6->Button1->click();  // "Cetak"
    EXPECT_EQ(barOver, Form6) << "the bar stood over "
                              << (barOver ? barOver->windowTitle().toStdString() : std::string("nothing"));
    ASSERT_EQ(boxes.messages.size(), 1) << boxes.messages.join(" | ").toStdString();
    EXPECT_TRUE(boxes.messages[0].startsWith(QStringLiteral("Pencetakan dibatalkan"))) << boxes.messages[0].toStdString();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].keyAnswered) << "the box did not take the key pressed after it showed";
    ExpectCentredOn(boxes.seen[0], Form6);
    EXPECT_TRUE(boxes.seen[0].fields.isEmpty()) << "the keyboard went to: "
                                                << boxes.seen[0].fields.join(", ").toStdString();
    EXPECT_TRUE(Form6->isVisible());
    Printer.reset();
}

namespace {

// A message raised for a window, with the windows that stand then.
struct OverCase {
    const char* name;
    std::function<void()> open;             // the windows on screen
    std::function<QWidget*()> raisedFor;    // the window named by the caller (may be null)
    std::function<QWidget*()> over;         // the window the box must stand over
};

const std::vector<OverCase>& OverCases() {
    static const std::vector<OverCase> cases = {
        {"the main window alone", [] { Activate(Form1); }, [] { return static_cast<QWidget*>(Form1); },
         [] { return static_cast<QWidget*>(Form1); }},
        {"the main window behind the project data it opened",
         [] {
             Form1->mnRevisi->trigger();
             QCoreApplication::processEvents();
             Activate(Form7);
         },
         [] { return static_cast<QWidget*>(Form1); }, [] { return static_cast<QWidget*>(Form7); }},
        {"no window named, the project data open",
         [] {
             Form1->mnRevisi->trigger();
             QCoreApplication::processEvents();
             Activate(Form7);
         },
         [] { return static_cast<QWidget*>(nullptr); }, [] { return static_cast<QWidget*>(Form7); }},
        {"the main window, the price list open beside it",
         [] {
             OpenPriceList(Form2, 4);
             Activate(Form1);
         },
         [] { return static_cast<QWidget*>(Form1); }, [] { return static_cast<QWidget*>(Form1); }},
        {"the price list",
         [] {
             OpenPriceList(Form2, 4);
             Activate(Form2);
         },
         [] { return static_cast<QWidget*>(Form2); }, [] { return static_cast<QWidget*>(Form2); }},
        {"a hidden window: the one the user works in",
         [] {
             OpenPriceList(Form2, 4);
             Activate(Form2);
         },
         [] { return static_cast<QWidget*>(Form7); }, [] { return static_cast<QWidget*>(Form2); }},
    };
    return cases;
}

void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }

class MessageOver : public Program, public ::testing::WithParamInterface<OverCase> {};

}  // namespace

TEST_P(MessageOver, TheBoxStandsOverItsWindowInFrontOfEveryOther) {
    const OverCase& c = GetParam();
    c.open();
    QWidget* raisedFor = c.raisedFor();
    QWidget* over = c.over();
    BoxAnswers boxes(&dialogs, KeyboardKeptAgainstEveryWindow);
    Dialogs::message(QStringLiteral("Data sudah tersimpan."), raisedFor);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].keyAnswered) << "the box did not take the key pressed after it showed";
    ExpectCentredOn(boxes.seen[0], over);
    EXPECT_TRUE(boxes.seen[0].fields.isEmpty()) << "the keyboard went to: "
                                                << boxes.seen[0].fields.join(", ").toStdString();
    bool onTop = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) onTop = true;
    EXPECT_EQ(boxes.seen[0].staysOnTop, onTop);
}

INSTANTIATE_TEST_SUITE_P(Windows, MessageOver, ::testing::ValuesIn(OverCases()),
                         [](const ::testing::TestParamInfo<OverCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });
