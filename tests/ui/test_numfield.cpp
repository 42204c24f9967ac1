#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/numfield.h"
#include "core/numfmt.h"

namespace {

const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    void useC() { QLocale::setDefault(QLocale::c()); }
    void useIndonesian() { QLocale::setDefault(kIndonesian); }
};

// ---- the number-field key filter ------------------------------------------------------

TEST_F(LocaleTest, FilterCharacterMapping) {
    useC();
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
    InstallNumberFilter(&edit, false);
    useC();
    QTest::keyClicks(&edit, QStringLiteral("1,5"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
    edit.clear();
    useIndonesian();
    QTest::keyClicks(&edit, QStringLiteral("12.75"));
    EXPECT_EQ(edit.text(), QStringLiteral("12,75"));
    EXPECT_DOUBLE_EQ(*ParseNumber(edit.text()), 12.75);
}

TEST_F(LocaleTest, OtherCharactersAreDroppedAndEditingKeysWork) {
    useC();
    QLineEdit edit;
    InstallNumberFilter(&edit, false);
    QTest::keyClicks(&edit, QStringLiteral("1a2 b-3+e"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
}

}  // namespace
