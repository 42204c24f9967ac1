/*
 * Checks the Terbilang tool in two ways. FormatGroupedWhole and ParseNumberExtended are called
 * directly. A TForm21 window is driven with QTest key and mouse events. In the window tests, keys
 * typed into Edit1 pass a key filter, and Label2 shows the grouped whole value as the text
 * changes. Enter or Button1 then writes the value in words into Memo1, or shows the not-a-number
 * message when the text is not a number.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/messages.h"
#include "tests/support/scripted_dialogs.h"
#include "tools/calc_logic.h"
#include "tools/terbilang_window.h"

TEST(Terbilang, GroupedWholeNumber) {
    // In these cases rounding goes half away from zero: 12.5 gives 13 and -1234.5 gives -1,235.
    // -0.4 rounds to zero and is printed as "0" with no sign.
    struct {
        long double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {2150011, "2,150,011"},
        {12.05L, "12"},
        {12.5L, "13"},
        {-1234.5L, "-1,235"},
        {-0.4L, "0"},
        {9999999999999999.0L, "9,999,999,999,999,999"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGroupedWhole(c.v), QString::fromLatin1(c.text)) << c.text;
}

TEST(Terbilang, ExtendedParse) {
    // The result is dereferenced for its value and tested as false on failure. Surrounding spaces,
    // a bare leading or trailing point and an exponent are accepted. An empty text, a lone point,
    // a second point, a comma, letters, an exponent without digits and a doubled sign are refused.
    EXPECT_EQ(*ParseNumberExtended(QStringLiteral("9999999999999999")), 9999999999999999.0L);
    EXPECT_EQ(*ParseNumberExtended(QStringLiteral(" -12.5 ")), -12.5L);
    EXPECT_EQ(*ParseNumberExtended(QStringLiteral(".5")), 0.5L);
    EXPECT_EQ(*ParseNumberExtended(QStringLiteral("12.")), 12.0L);
    EXPECT_EQ(*ParseNumberExtended(QStringLiteral("1E+3")), 1000.0L);
    for (const char* bad : {"", ".", "1.2.", "1,5", "abc", "1e", "--1"})
        EXPECT_FALSE(ParseNumberExtended(QString::fromLatin1(bad))) << bad;
}

class TerbilangWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w.show();
        w.activateWindow();
        // The assertion stops the test at once if the window never becomes active, so each test
        // starts with Edit1 focused in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Edit1->setFocus();
    }
    ScriptedDialogs d;
    TForm21 w;
};

TEST_F(TerbilangWindow, SevenDigitsGroupedAndInWords) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Terbilang"));
    // Label2 follows each keystroke, so it shows the grouped text before any conversion has run.
    EXPECT_EQ(w.Label2->text(), QStringLiteral("0"));
    QTest::keyClicks(w.Edit1, QStringLiteral("2150011"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("2,150,011"));
    QTest::keyClick(w.Edit1, Qt::Key_Return);  // Enter converts
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("dua juta seratus lima puluh ribu sebelas"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("2150011"));  // the Enter itself is dropped
    EXPECT_TRUE(d.messages.isEmpty());
}

TEST_F(TerbilangWindow, FractionShownWithoutDecimalsWordsFromTheFullValue) {
    QTest::keyClicks(w.Edit1, QStringLiteral("12,05"));  // "," becomes the separator after a number
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("12.05"));
    // Label2 drops the decimals and shows 12, while the words below are built from the full 12.05,
    // fraction included.
    EXPECT_EQ(w.Label2->text(), QStringLiteral("12"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("dua belas koma nol lima"));
}

TEST_F(TerbilangWindow, KeyFilter) {
    QTest::keyClicks(w.Edit1, QStringLiteral(".,-a"));  // no separator first, no other keys
    EXPECT_EQ(w.Edit1->text(), QString());
    QTest::keyClicks(w.Edit1, QStringLiteral("1.5"));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("1.5"));
    QTest::keyClick(w.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("1."));
    QTest::keyClicks(w.Edit1, QStringLiteral("12345678901234567890"));
    // After "1." only fourteen of the twenty typed digits can go in.
    EXPECT_EQ(w.Edit1->text().size(), 16);  // at most 16 characters
}

TEST_F(TerbilangWindow, NotANumber) {
    QTest::keyClick(w.Edit1, Qt::Key_Return);  // empty field
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], NotNumberMsgText());
    EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
    // words of an earlier number are emptied by a failing conversion; the
    // grouped label keeps its value
    QTest::keyClicks(w.Edit1, QStringLiteral("150"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("seratus lima puluh"));
    // The filter lets a second point through, so validity is left to the conversion. At "150.5"
    // Label2 had already become 151, before the last point made the text invalid. Each failed
    // conversion adds one message.
    QTest::keyClicks(w.Edit1, QStringLiteral(".5."));  // 150.5. is not a number
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("150.5."));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("151"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(d.messages.size(), 2);
    EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(w.Label2->text(), QStringLiteral("151"));
}

TEST_F(TerbilangWindow, SixteenDigitsKeepEveryDigit) {
    // Sixteen nines lie above 2 to the 53rd, past which a double cannot hold every integer. The
    // grouped label and the words at both ends check that no digit is lost between Edit1 and the
    // conversion.
    QTest::keyClicks(w.Edit1, QStringLiteral("9999999999999999"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("9,999,999,999,999,999"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_TRUE(w.Memo1->toPlainText().startsWith(QStringLiteral("sembilan kwadrilyun sembilan ratus")))
        << w.Memo1->toPlainText().toStdString();
    EXPECT_TRUE(w.Memo1->toPlainText().endsWith(QStringLiteral("sembilan puluh sembilan")));
}

TEST_F(TerbilangWindow, ScalesAgainst640x480) {
    // The design values are read before any resize. At 1280 by 960 both factors are exactly 2, so
    // geometry and point size double with nothing to truncate.
    const QRect design = w.Button1->geometry();
    const int font = w.Button1->font().pointSize();
    w.resize(1280, 960);
    EXPECT_EQ(w.Button1->geometry(), QRect(design.x() * 2, design.y() * 2, design.width() * 2, design.height() * 2));
    EXPECT_EQ(w.Button1->font().pointSize(), font * 2);
    w.resize(600, 300);  // below the reference size: the design values
    EXPECT_EQ(w.Button1->geometry(), design);
}
