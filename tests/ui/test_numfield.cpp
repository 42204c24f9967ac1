/*
 * Tests the number-field input rules in ui/numfield under the C and Indonesian locales.
 * FilterNumberChar maps each typed character: digits pass, comma and point both become the default
 * locale's decimal separator, and minus passes only where allowed. Anything else maps to a null
 * QChar and is dropped. InstallNumberFilter applies this mapping to a QLineEdit key by key, runs
 * an optional action on Return or Enter, and otherwise moves focus on. Pastes take another path:
 * PastedNumber and PastedWholeNumber accept the whole clipboard text, trimmed and with the
 * separator mapped, or refuse it with a message that the field shows. The tests switch the
 * process-wide default locale, so the fixture puts the C locale back after each one.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <QClipboard>
#include <QGuiApplication>

#include "core/messages.h"
#include "core/numfmt.h"
#include "tests/support/scripted_dialogs.h"
#include "ui/numfield.h"

namespace {

// Built once at namespace scope; the fixture only installs it as the default, so every Indonesian
// case uses this same locale value.
const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

class LocaleTest : public ::testing::Test {
protected:
    // QLocale::setDefault changes the locale for the whole process. Without this reset, a test
    // ending in Indonesian would leave later tests parsing with a comma separator.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    void useC() { QLocale::setDefault(QLocale::c()); }
    void useIndonesian() { QLocale::setDefault(kIndonesian); }
};

// ---- the number-field key filter ------------------------------------------------------

TEST_F(LocaleTest, FilterCharacterMapping) {
    useC();
    // The second argument allows minus. A null QChar means the key is dropped, and space and plus
    // are dropped even where minus is allowed.
    EXPECT_EQ(FilterNumberChar(u'5', false), QChar(u'5'));
    EXPECT_EQ(FilterNumberChar(u',', false), QChar(u'.'));
    EXPECT_EQ(FilterNumberChar(u'.', false), QChar(u'.'));
    EXPECT_TRUE(FilterNumberChar(u'-', false).isNull());
    EXPECT_EQ(FilterNumberChar(u'-', true), QChar(u'-'));
    EXPECT_TRUE(FilterNumberChar(u'a', true).isNull());
    EXPECT_TRUE(FilterNumberChar(u'+', true).isNull());
    EXPECT_TRUE(FilterNumberChar(u' ', true).isNull());
    useIndonesian();
    EXPECT_EQ(FilterNumberChar(u'.', false), QChar(u','));
    EXPECT_EQ(FilterNumberChar(u',', false), QChar(u','));
}

TEST_F(LocaleTest, TypedCommaOrPointBecomesTheDecimalSeparator) {
    QLineEdit edit;
    // The filter is installed before either locale is set, yet after the switch a typed point
    // becomes a comma. The separator is therefore looked up per key, not fixed at install time.
    InstallNumberFilter(&edit, false);
    useC();
    QTest::keyClicks(&edit, QStringLiteral("1,5"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
    edit.clear();
    useIndonesian();
    QTest::keyClicks(&edit, QStringLiteral("12.75"));
    EXPECT_EQ(edit.text(), QStringLiteral("12,75"));
    // ParseNumber reads "12,75" as 12.75 under the same Indonesian default.
    EXPECT_DOUBLE_EQ(*ParseNumber(edit.text()), 12.75);
}

TEST_F(LocaleTest, OtherCharactersAreDroppedAndEditingKeysWork) {
    useC();
    QLineEdit edit;
    InstallNumberFilter(&edit, false);
    // Letters, the space, the minus (not allowed here) and the plus are each dropped, while the
    // digits land in order.
    QTest::keyClicks(&edit, QStringLiteral("1a2 b-3+e"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    // Home, Delete and End pass through the filter and keep their usual editing effect.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, QStringLiteral("0"));
    EXPECT_EQ(edit.text(), QStringLiteral("20"));
}

TEST_F(LocaleTest, MinusOnlyWhereAllowed) {
    useC();
    QLineEdit noMinus, withMinus;
    InstallNumberFilter(&noMinus, false);
    InstallNumberFilter(&withMinus, true);
    QTest::keyClicks(&noMinus, QStringLiteral("-12"));
    QTest::keyClicks(&withMinus, QStringLiteral("-12"));
    EXPECT_EQ(noMinus.text(), QStringLiteral("12"));
    EXPECT_EQ(withMinus.text(), QStringLiteral("-12"));
}

TEST_F(LocaleTest, EnterRunsTheFieldsActionAndIsSwallowed) {
    useC();
    QLineEdit edit;
    int presses = 0;
    // The third argument is the field's action. Return and Enter each run it once,
    // QLineEdit::returnPressed is never emitted, and no character is added.
    InstallNumberFilter(&edit, false, [&] { ++presses; });
    bool returnPressed = false;
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { returnPressed = true; });
    QTest::keyClicks(&edit, QStringLiteral("7"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter);
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(returnPressed);
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
}

TEST_F(LocaleTest, EnterWithoutActionMovesToTheNextField) {
    useC();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    InstallNumberFilter(first, false);
    window.show();
    window.activateWindow();
    // The wait and the focus assertion make a setup failure show up before the key is sent, so a
    // failing check below points at Enter itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Return);
    // With no action given, Enter moves focus to the next widget in the tab order, here the second
    // field.
    EXPECT_TRUE(second->hasFocus());
}

// ---- pasting ---------------------------------------------------------------------------

// A paste is the whole text typed at once, or it is refused with the
// field's message: never another number made by dropping characters.
TEST_F(LocaleTest, APasteIsTakenWholeOrRefusedWithTheFieldsMessage) {
    // The three field kinds the cases cover: InstallNumberFilter without minus,
    // InstallNumberFilter with minus, and InstallWholeNumberFilter.
    enum Field { Number, NumberWithMinus, Whole };
    const QString notNumber = NotNumberMsgText(), notWhole = NotIntegerMsgText(),
                  negative = NegativeNotAllowedMsgText();
    // "1e5" and "2.5e3" are refused rather than having letters stripped into other digits. Spaces,
    // tabs and a line break around the text are trimmed, and an empty or blank paste changes
    // nothing and shows nothing. "-0" counts as negative although its value is zero, and "030"
    // keeps its leading zero. A lone minus is not a number in a minus field but not whole in a
    // whole-number field.
    const struct {
        const char* pasted;
        Field field;
        bool indonesian;
        const char* text;     // the field afterwards (it held nothing)
        QString message;      // the message shown, empty for none
    } cases[] = {
        {"125", Number, false, "125", {}},
        {" 12.5\n", Number, false, "12.5", {}},          // a copied cell's line break
        {"\t7,25 ", Number, false, "7.25", {}},          // either mark as the decimal separator
        {"12.5", Number, true, "12,5", {}},
        {"12,5", Number, true, "12,5", {}},
        {".5", Number, false, ".5", {}},
        {"0", Number, false, "0", {}},
        {"", Number, false, "", {}},
        {"  \n", Number, false, "", {}},
        {"1e5", Number, false, "", notNumber},           // not 15
        {"2.5e3", Number, false, "", notNumber},         // not 2.53
        {"1E+300", Number, false, "", notNumber},
        {"1,000.50", Number, false, "", notNumber},      // not 1.000.50
        {"1.000,50", Number, true, "", notNumber},
        {"1 000", Number, false, "", notNumber},
        {"12..5", Number, false, "", notNumber},
        {".", Number, false, "", notNumber},
        {"Rp 5000", Number, false, "", notNumber},
        {"+4", Number, false, "", notNumber},
        {"5-", NumberWithMinus, false, "", notNumber},
        {"--5", NumberWithMinus, false, "", notNumber},
        {"-", NumberWithMinus, false, "", notNumber},
        {"inf", NumberWithMinus, false, "", notNumber},
        {"nan", NumberWithMinus, false, "", notNumber},
        {"-250", Number, false, "", negative},           // not 250
        {"-0", Number, false, "", negative},
        {"-250", NumberWithMinus, false, "-250", {}},
        {"-12.5", NumberWithMinus, true, "-12,5", {}},
        {"30", Whole, false, "30", {}},
        {"030", Whole, false, "030", {}},
        {"1e3 hari", Whole, false, "", notWhole},        // not 13
        {"2.5", Whole, false, "", notWhole},
        {"-3", Whole, false, "", negative},
        {"-", Whole, false, "", notWhole},
    };
    ScriptedDialogs dialogs;
    for (const auto& c : cases) {
        // Each case sets its own locale, builds a fresh field so the text starts empty, and clears
        // the collected messages. The paste goes through the system clipboard and Ctrl+V, as a
        // user's would.
        c.indonesian ? useIndonesian() : useC();
        QLineEdit edit;
        if (c.field == Whole) InstallWholeNumberFilter(&edit);
        else InstallNumberFilter(&edit, c.field == NumberWithMinus);
        dialogs.messages.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text)) << c.pasted;
        EXPECT_EQ(dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.pasted;
    }
}

// A paste goes where the cursor is, as typing would, and a refused one
// leaves the text around it as it was.
TEST_F(LocaleTest, APasteGoesInAtTheCursorAndARefusalChangesNothing) {
    useC();
    ScriptedDialogs dialogs;
    QLineEdit edit;
    InstallNumberFilter(&edit, false);
    QTest::keyClicks(&edit, QStringLiteral("19"));
    // Left puts the cursor between 1 and 9, so the pasted "00" goes in there, giving "1009".
    QTest::keyClick(&edit, Qt::Key_Left);
    QGuiApplication::clipboard()->setText(QStringLiteral("00"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("1009"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("5e2"));
    // With all the text selected, the refused "5e2" neither replaces the selection nor changes the
    // text, and exactly one message appears.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("1009"));
    EXPECT_EQ(dialogs.messages, QStringList{NotNumberMsgText()});
}

// The pasting rule on its own, for the windows with key filters of their own.
TEST_F(LocaleTest, PastedNumberRule) {
    useIndonesian();
    // Each result carries text and refusal. On success the text is the cleaned number with the
    // locale's separator and the refusal is empty. On refusal the text is empty and the refusal
    // holds the message a field would show.
    EXPECT_EQ(PastedNumber(QStringLiteral("3.75"), false).text, QStringLiteral("3,75"));
    EXPECT_TRUE(PastedNumber(QStringLiteral("3.75"), false).refusal.isEmpty());
    EXPECT_EQ(PastedNumber(QStringLiteral("3e2"), false).refusal, NotNumberMsgText());
    EXPECT_TRUE(PastedNumber(QStringLiteral("3e2"), false).text.isEmpty());
    EXPECT_EQ(PastedNumber(QStringLiteral("-3"), false).refusal, NegativeNotAllowedMsgText());
    EXPECT_EQ(PastedWholeNumber(QStringLiteral("12")).text, QStringLiteral("12"));
    EXPECT_EQ(PastedWholeNumber(QStringLiteral("1,2")).refusal, NotIntegerMsgText());
}

}  // namespace
