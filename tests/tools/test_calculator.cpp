/*
 * Checks the calculator in two layers. First the pure functions of calc_logic (the operation, the
 * sign key, the result label and the general number format) are run against tables of inputs and
 * expected texts. Then the TForm18 window is driven through QTest mouse clicks and key presses.
 * The operation table hands over its operands by reference, so each row also fixes what the
 * operation writes back into the two fields. The window tests depend on the fixture showing and
 * activating a fresh window before each test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <limits>

#include "tests/support/scripted_dialogs.h"
#include "tools/calc_logic.h"
#include "tools/calculator_window.h"

namespace {

// One row of the operation table: the operand texts going in, the expected result text, and the
// operand texts CalcOperate must leave behind, since it may rewrite them in place (an empty
// operand comes back as "0").
struct CalcCase {
    const char* a;
    const char* b;
    CalcOp op;
    const char* result;
    const char* aAfter;
    const char* bAfter;
};

// The 1e300 row overflows: 1e300 × 1e300 = 1e600, past the top of the double range near 1.8e308.
// "0.0" divides as zero, while "1.2." fails to parse as the second operand.
const CalcCase kCalcCases[] = {
    {"", "", CalcOp::Add, "0", "0", "0"},                       // empty operands become 0
    {"", "5", CalcOp::Subtract, "-5", "0", "5"},
    {"7", "", CalcOp::Multiply, "0", "7", "0"},
    {"2.5", "4", CalcOp::Multiply, "10", "2.5", "4"},
    {"1", "3", CalcOp::Divide, "0.333333333333333", "1", "3"},
    {"12", "-4", CalcOp::Add, "8", "12", "-4"},
    {"0.1", "0.2", CalcOp::Add, "0.3", "0.1", "0.2"},
    {"7", "0", CalcOp::Divide, "ERROR = dibagi dengan nol", "7", "0"},
    {"abc", "0", CalcOp::Divide, "ERROR = dibagi dengan nol", "abc", "0"},  // "0" is checked first
    {"7", "", CalcOp::Divide, "ERROR = dibagi dengan nol", "7", "0"},
    {"7", "0.0", CalcOp::Divide, "ERROR = dibagi dengan nol", "7", "0.0"},  // zero by value
    {"abc", "2", CalcOp::Add, "Angka Pertama ERROR", "abc", "2"},
    {"abc", "x", CalcOp::Add, "Angka Pertama ERROR", "abc", "x"},
    {"2", "1.2.", CalcOp::Multiply, "Angka Kedua ERROR", "2", "1.2."},
    {"2", "Angka Kedua ERROR", CalcOp::Subtract, "Angka Kedua ERROR", "2", "Angka Kedua ERROR"},
    {"1e20", "10", CalcOp::Multiply, "1000000000000000000000", "1e20", "10"},
    // beyond what a double holds: no digits, never "INF"
    {"1e300", "1e300", CalcOp::Multiply, "?????", "1e300", "1e300"},
};

}  // namespace

// The operands are copied into mutable QStrings so CalcOperate can rewrite them, and the streamed
// operands name the failing row in the gtest message.
TEST(Calculator, OperationsTable) {
    for (const CalcCase& c : kCalcCases) {
        QString a = QString::fromLatin1(c.a);
        QString b = QString::fromLatin1(c.b);
        EXPECT_EQ(CalcOperate(a, b, c.op), QString::fromLatin1(c.result)) << c.a << " ? " << c.b;
        EXPECT_EQ(a, QString::fromLatin1(c.aAfter)) << c.a;
        EXPECT_EQ(b, QString::fromLatin1(c.bAfter)) << c.b;
    }
}

// The sign key works on the text, not the value: it removes or adds a leading "-", so an empty
// field becomes a lone "-" and a lone "-" becomes empty.
TEST(Calculator, SignKey) {
    EXPECT_EQ(CalcToggleSign(QStringLiteral("-12")), QStringLiteral("12"));
    EXPECT_EQ(CalcToggleSign(QStringLiteral("12")), QStringLiteral("-12"));
    EXPECT_EQ(CalcToggleSign(QString()), QStringLiteral("-"));
    EXPECT_EQ(CalcToggleSign(QStringLiteral("-")), QString());
}

// The label groups the integer part by threes with commas and leaves the fraction as it is. "1E21"
// shows that exponent notation is accepted and spread out to 22 digits. The error texts pass
// through unchanged.
TEST(Calculator, ResultLabel) {
    EXPECT_EQ(CalcResultLabel(QStringLiteral("1234567.5")), QStringLiteral("1,234,567.5"));
    EXPECT_EQ(CalcResultLabel(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(CalcResultLabel(QStringLiteral("-0.333333333333333")), QStringLiteral("-0.333333333333333"));
    EXPECT_EQ(CalcResultLabel(QStringLiteral("1E21")), QStringLiteral("1,000,000,000,000,000,000,000"));
    EXPECT_EQ(CalcResultLabel(CalcDivideByZeroText()), QStringLiteral("ERROR = dibagi dengan nol"));
    EXPECT_EQ(CalcResultLabel(CalcFirstErrorText()), QStringLiteral("Angka Pertama ERROR"));
}

// Each case gives the number of significant digits: 1/3 yields fifteen threes at 15 and eighteen
// at 18. Tiny values such as -2.5e-9 come out in plain decimals, with no exponent.
TEST(Calculator, GeneralFormat) {
    struct {
        long double v;
        int digits;
        const char* text;
    } cases[] = {
        {0, 15, "0"},
        {8.3L, 15, "8.3"},
        {-2.5L, 15, "-2.5"},
        {1e15L, 15, "1000000000000000"},
        {-6.5e15L, 15, "-6500000000000000"},
        {999999999999999.0L, 15, "999999999999999"},
        {0.00001L, 15, "0.00001"},
        {0.000001L, 15, "0.000001"},
        {-2.5e-9L, 15, "-0.0000000025"},
        {1.0L / 3, 15, "0.333333333333333"},
        {1.0L / 3, 18, "0.333333333333333333"},
        {123456789012345678.0L, 18, "123456789012345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatGeneral(c.v, c.digits), QString::fromLatin1(c.text)) << c.text;
    // Every size in plain digits; what is no number shows none.
    EXPECT_EQ(FormatGeneral(1e200L), QStringLiteral("1") + QString(200, u'0'));
    // With the default digit count, 1.7e308, near the top of the double range, must still come out
    // written in full as 17 and 307 zeros.
    EXPECT_EQ(FormatGeneral(1.7e308L), QStringLiteral("17") + QString(307, u'0'));
    // Both infinities and NaN give the same five question marks.
    EXPECT_EQ(FormatGeneral(std::numeric_limits<long double>::infinity()), QStringLiteral("?????"));
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<long double>::infinity()), QStringLiteral("?????"));
    EXPECT_EQ(FormatGeneral(std::numeric_limits<long double>::quiet_NaN()), QStringLiteral("?????"));
}

// ---- The window ---------------------------------------------------------------

class CalculatorWindow : public ::testing::Test {
protected:
    // The window must be active before a test starts, or the focus checks (hasFocus after Enter)
    // cannot hold. ASSERT_TRUE ends the test if activation times out.
    void SetUp() override {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // A member, so each test gets a new window with empty fields and the label at "0".
    TForm18 w;
};

// Button11 and Button12 type into Edit3 and Button4 into Edit4. Button27 adds, giving 12 + 7 = 19
// in both Edit5 and the label.
TEST_F(CalculatorWindow, KeypadsAndAddition) {
    EXPECT_EQ(w.Label1->text(), QStringLiteral("0"));
    EXPECT_EQ(w.width(), 460);
    EXPECT_EQ(w.height(), 380);
    // 1 2 on the left keypad, 7 on the right, then "+"
    QTest::mouseClick(w.Button11, Qt::LeftButton);
    QTest::mouseClick(w.Button12, Qt::LeftButton);
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("12"));
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("7"));
    QTest::mouseClick(w.Button27, Qt::LeftButton);
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("19"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("19"));
    // x, with a large result grouped in the label
    w.Edit3->setText(QStringLiteral("123456"));
    w.Edit4->setText(QStringLiteral("1000"));
    // Button25 multiplies: 123456 × 1000 = 123456000, grouped only in the label.
    QTest::mouseClick(w.Button25, Qt::LeftButton);
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("123456000"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("123,456,000"));
}

TEST_F(CalculatorWindow, EmptyOperandsBecomeZero) {
    QTest::mouseClick(w.Button27, Qt::LeftButton);
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("0"));
}

// Button22 puts the text "0" in Edit4 and Button24 divides, so 5 / "0" shows the error in Edit5
// and the label.
TEST_F(CalculatorWindow, DivisionByTheTextZero) {
    w.Edit3->setText(QStringLiteral("5"));
    QTest::mouseClick(w.Button22, Qt::LeftButton);  // "0" of the right keypad
    QTest::mouseClick(w.Button24, Qt::LeftButton);  // "/"
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("ERROR = dibagi dengan nol"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("ERROR = dibagi dengan nol"));
    // 5 / 2
    QTest::mouseClick(w.Button29, Qt::LeftButton);  // "Bersih" right
    QTest::mouseClick(w.Button20, Qt::LeftButton);
    QTest::mouseClick(w.Button24, Qt::LeftButton);
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("2.5"));
}

// Button17 is the first operand's sign key and Button23 the second's. Button19 then appends "1",
// giving "-1", so 12 + -1 = 11.
TEST_F(CalculatorWindow, SignKeys) {
    QTest::mouseClick(w.Button11, Qt::LeftButton);
    QTest::mouseClick(w.Button12, Qt::LeftButton);
    QTest::mouseClick(w.Button17, Qt::LeftButton);
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("-12"));
    QTest::mouseClick(w.Button17, Qt::LeftButton);
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("12"));
    // the second operand: an empty field becomes "-"
    QTest::mouseClick(w.Button23, Qt::LeftButton);
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("-"));
    QTest::mouseClick(w.Button19, Qt::LeftButton);
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("-1"));
    QTest::mouseClick(w.Button27, Qt::LeftButton);
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("11"));
    // the first operand refuses a lone "-" (not a number): it stays empty
    QTest::mouseClick(w.Button28, Qt::LeftButton);
    QTest::mouseClick(w.Button17, Qt::LeftButton);
    EXPECT_EQ(w.Edit3->text(), QString());
}

TEST_F(CalculatorWindow, TypingAndTheFirstOperandGuard) {
    w.Edit3->setFocus();
    QTest::keyClicks(w.Edit3, QStringLiteral("1a.2-"));
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("1.2"));  // letters and "-" dropped
    QTest::keyClicks(w.Edit3, QStringLiteral("."));     // a second separator is undone
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("1.2"));
    QTest::mouseClick(w.Button18, Qt::LeftButton);      // nor through the "," key
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("1.2"));
    QTest::keyClick(w.Edit3, Qt::Key_Return);           // Enter: to the other operand
    EXPECT_TRUE(w.Edit4->hasFocus());
    // The second operand takes "," as ".", but unlike the first it does not refuse a second
    // separator, so "3.5." reaches the operation and fails.
    QTest::keyClicks(w.Edit4, QStringLiteral("3,5,"));  // "," becomes the separator
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("3.5."));
    QTest::mouseClick(w.Button27, Qt::LeftButton);
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("Angka Kedua ERROR"));
    QTest::keyClick(w.Edit4, Qt::Key_Backspace);
    QTest::mouseClick(w.Button27, Qt::LeftButton);
    // Backspace leaves "3.5", and 1.2 + 3.5 = 4.7.
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("4.7"));
    QTest::keyClick(w.Edit4, Qt::Key_Return);
    EXPECT_TRUE(w.Edit3->hasFocus());
}

// Button26 subtracts (6 − 4 = 2). Button31 copies the result into Edit3 and Button32 into Edit4.
TEST_F(CalculatorWindow, TakeResultKeys) {
    w.Edit3->setText(QStringLiteral("6"));
    w.Edit4->setText(QStringLiteral("4"));
    QTest::mouseClick(w.Button26, Qt::LeftButton);
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("2"));
    QTest::mouseClick(w.Button31, Qt::LeftButton);  // result into the first operand
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("2"));
    // after an error, the result key copies the error text into the second
    // operand, so the next operation reports it
    w.Edit4->setText(QStringLiteral("0"));
    QTest::mouseClick(w.Button24, Qt::LeftButton);
    QTest::mouseClick(w.Button32, Qt::LeftButton);
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("ERROR = dibagi dengan nol"));
    QTest::mouseClick(w.Button27, Qt::LeftButton);
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("Angka Kedua ERROR"));
    // the first operand keeps its last number instead of an error text
    QTest::mouseClick(w.Button31, Qt::LeftButton);
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("2"));
}
