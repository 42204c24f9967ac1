// A fast user types on while a field's check raises a message: a new code,
// a click on the next field and its text at once, the events queued before
// the message shows (tests/support/typed_ahead.h). Every character reaches
// the field it was typed into, the real message box shows over its own
// window, centred on it, and waits for a key pressed after it showed.
// One case per window whose fields raise a message when left or when a
// value is refused: the code and percentage fields checked when left, a
// refused paste (every number field), and the tables whose edits are checked
// when the cell is left.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <cctype>
#include <functional>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "estimate/project_window.h"
#include "estimate/table_edit.h"
#include "prices/price_list.h"
#include "prices/price_list_window.h"
#include "schedule/network_editor_window.h"
#include "schedule/start_duration.h"
#include "schedule/start_duration_window.h"
#include "ui/grid_util.h"
#include "tests/app/program_fixture.h"
#include "tests/support/typed_ahead.h"

using programfx::Activate;
using programfx::Program;
using programfx::SelectAllAndType;
using typedahead::BoxAnswers;
using typedahead::SeenBox;
using typedahead::TypedAhead;

namespace {

// What the user does in one window: `begin` opens the window and types into
// the field that is checked (synchronously: nothing is checked yet);
// `ahead` queues the click and the keys that follow at once; the message
// that the check raises; then the fields as they must stand.
struct AheadCase {
    const char* name;
    std::function<QWidget*()> begin;  // the window
    std::function<void(TypedAhead&)> ahead;
    std::function<QString()> message;
    std::function<std::vector<std::pair<QLineEdit*, QString>>()> fields;
    // Typed once the box is answered, into the field that has the keyboard,
    // and that field's text then (the caret stood where the user left it).
    const char* typedAfter = nullptr;
    const char* fieldAfter = nullptr;
    // What else must stand when the box is answered (a table's cells).
    std::function<void()> check = nullptr;
};

// The far right of a field: a click there leaves the caret after its text.
QPoint End(const QWidget* field) { return {field->width() - 4, field->height() / 2}; }

// Opens the editor of a table cell and types over its text, as a user does
// before he leaves the cell.
void TypeIntoCell(QTableWidget* grid, int row, int col, const QString& text) {
    grid->setFocus();
    grid->setCurrentCell(row, col);
    grid->editItem(grid->item(row, col));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && editor->parentWidget() == grid->viewport());
    SelectAllAndType(editor, text);
}

// The middle of a cell, in the table's viewport.
QPoint CellCentre(QTableWidget* grid, int row, int col) { return grid->visualItemRect(grid->item(row, col)).center(); }

const std::vector<AheadCase>& Cases() {
    static const std::vector<AheadCase> cases = {
        {"price list: a new code, then its description",
         [] {
             OpenPriceList(Form2, 5);
             Activate(Form2);
             SelectAllAndType(Form2->Text1, QStringLiteral("M.20"));
             return static_cast<QWidget*>(Form2);
         },
         [](TypedAhead& user) {
             // Near the field's left end: the caret goes to the start of
             // the empty field, and the text typed follows it.
             user.click(Form2->Text2, QPoint(12, Form2->Text2->height() / 2));
             user.type(QStringLiteral("Agregat kelas B"));
         },
         [] { return CodeFreeMsgText(); },
         [] {
             return std::vector<std::pair<QLineEdit*, QString>>{{Form2->Text1, QStringLiteral("M.20")},
                                                                 {Form2->Text2, QStringLiteral("Agregat kelas B")}};
         },
         " padat", "Agregat kelas B padat"},
        {"price list: a refused paste, then the price typed",
         [] {
             OpenPriceList(Form2, 5);
             Activate(Form2);
             QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
             Form2->Text4->setFocus(Qt::MouseFocusReason);
             return static_cast<QWidget*>(Form2);
         },
         [](TypedAhead& user) {
             user.press(Qt::Key_V, Qt::ControlModifier);
             user.type(QStringLiteral("500 000"));
         },
         [] { return NotNumberMsgText(); },
         [] { return std::vector<std::pair<QLineEdit*, QString>>{{Form2->Text4, QStringLiteral("500000")}}; }},
        {"project data: the duration emptied, then the next field",
         [] {
             Form1->mnRevisi->trigger();
             QCoreApplication::processEvents();
             Activate(Form7);
             SelectAllAndType(Form7->Edit12, QString());
             QTest::keyClick(Form7->Edit12, Qt::Key_Delete);
             return static_cast<QWidget*>(Form7);
         },
         [](TypedAhead& user) {
             user.click(Form7->Edit5, End(Form7->Edit5));
             user.type(QStringLiteral("Kab. Sleman"));
         },
         [] { return QStringLiteral("Lama Pelaksanaan masih kosong, isi dulu."); },
         [] {
             return std::vector<std::pair<QLineEdit*, QString>>{{Form7->Edit12, QString()},
                                                                 {Form7->Edit5, QStringLiteral("Kab. Sleman")}};
         }},
        {"main window: PPN above its bound, then the price percentage",
         [] {
             Activate(Form1);
             SelectAllAndType(Form1->Text10, QStringLiteral("1001"));
             return static_cast<QWidget*>(Form1);
         },
         [](TypedAhead& user) {
             user.click(Form1->Text8, End(Form1->Text8));
             user.type(QStringLiteral("5"));
         },
         [] { return PercentTooLargeText(); },
         [] {
             return std::vector<std::pair<QLineEdit*, QString>>{{Form1->Text10, QStringLiteral("1001")},
                                                                 {Form1->Text8, QStringLiteral("5")}};
         }},
        {"bill table: a volume refused, then the entry's volume",
         [] {
             Activate(Form1);
             TypeIntoCell(Form1->StringGrid4, 0, ItemColVolume, QStringLiteral("12x"));
             return static_cast<QWidget*>(Form1);
         },
         [](TypedAhead& user) {
             user.click(Form1->Text5, End(Form1->Text5));
             user.type(QStringLiteral("25"));
         },
         [] { return NotNumberMsgText(); },
         [] { return std::vector<std::pair<QLineEdit*, QString>>{{Form1->Text5, QStringLiteral("25")}}; }},
        {"starts and durations: a duration refused, then the next row's",
         [] {
             Form1->mnBuatTS->trigger();
             QCoreApplication::processEvents();
             Activate(Form9);
             TypeIntoCell(Form9->StringGrid1, 0, JadwalColDurasi, QStringLiteral("x"));
             return static_cast<QWidget*>(Form9);
         },
         [](TypedAhead& user) {
             user.click(Form9->StringGrid1->viewport(), CellCentre(Form9->StringGrid1, 1, JadwalColDurasi));
             user.type(QStringLiteral("4"));
         },
         [] { return JadwalNotIntegerMsgText(); },
         [] { return std::vector<std::pair<QLineEdit*, QString>>{}; },
         nullptr, nullptr,
         [] {
             EXPECT_EQ(CellText(Form9->StringGrid1, 1, JadwalColDurasi), QStringLiteral("4"));
             EXPECT_NE(CellText(Form9->StringGrid1, 0, JadwalColDurasi), QStringLiteral("x"));
         }},
        {"network editor: an activity number refused, then the next row's",
         [] {
             Form1->mnCPM->trigger();
             QCoreApplication::processEvents();
             Activate(Form17);
             TypeIntoCell(Form17->StringGrid1, 1, KegColNomor, QStringLiteral("x"));
             return static_cast<QWidget*>(Form17);
         },
         [](TypedAhead& user) {
             user.click(Form17->StringGrid1->viewport(), CellCentre(Form17->StringGrid1, 2, KegColNomor));
             user.type(QStringLiteral("9"));
         },
         [] { return NotIntegerMsgText(); },
         [] { return std::vector<std::pair<QLineEdit*, QString>>{}; },
         nullptr, nullptr,
         [] {
             EXPECT_EQ(CellText(Form17->StringGrid1, 1, KegColNomor), QStringLiteral("1"));
             EXPECT_EQ(CellText(Form17->StringGrid1, 2, KegColNomor), QStringLiteral("9"));
         }},
    };
    return cases;
}

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class TypingAhead : public Program, public ::testing::WithParamInterface<AheadCase> {};

// The box stands over `window`: kept in front of it, centred on it (where
// the window lies on the screen whole), as wide as its title needs, inside
// the screen, and staying on top when a window of the program does.
void ExpectOver(const SeenBox& box, const QWidget* window) {
    EXPECT_EQ(box.over, window) << "kept in front of "
                                << (box.over ? box.over->windowTitle().toStdString() : std::string("nothing"));
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.geometry)) << "box off the screen";
    if (screen.contains(window->geometry())) {
        const QPoint off = box.geometry.center() - window->geometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << "box not centred on its window: off by " << off.x() << ", " << off.y();
    }
    EXPECT_GE(box.geometry.width(), box.titleRoom) << "title cut";
    EXPECT_EQ(box.title, QStringLiteral("Bangrava"));
    bool onTop = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) onTop = true;
    EXPECT_EQ(box.staysOnTop, onTop);
}

}  // namespace

TEST_P(TypingAhead, EveryCharacterReachesTheFieldItWasTypedInto) {
    const AheadCase& c = GetParam();
    QWidget* window = c.begin();
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();

    TypedAhead user;
    c.ahead(user);
    QStringList fieldsWhenShown;
    BoxAnswers boxes(&dialogs, [&] {
        QStringList texts;
        for (const auto& [field, text] : c.fields()) texts << field->text();
        return texts;
    });
    user.deliver();

    ASSERT_EQ(boxes.messages, QStringList{c.message()});
    ASSERT_EQ(boxes.seen.size(), 1u) << "a box was answered by a key typed before it showed";
    EXPECT_TRUE(boxes.seen[0].keyAnswered) << "the box did not take the key pressed after it showed";
    QStringList expected;
    for (const auto& [field, text] : c.fields()) expected << text;
    // Typed ahead: in the field before the box showed, and still there.
    EXPECT_EQ(boxes.seen[0].fields, expected);
    for (const auto& [field, text] : c.fields()) EXPECT_EQ(field->text(), text) << field->objectName().toStdString();
    ExpectOver(boxes.seen[0], window);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    if (c.check) c.check();
    if (c.typedAfter) {
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, QString::fromUtf8(c.typedAfter));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.fieldAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TypingAhead, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<AheadCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });
