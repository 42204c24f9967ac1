/*
 * Tests the geometry helpers and the TForm23 window. PersegiPanjang, Lingkaran and SegitigaHeron
 * return an area and a perimeter; SegitigaHeron returns an empty value when no triangle exists.
 * SisiCosinus and SisiSinus compute a side, and DerajatKeRadian converts degrees using 22/7 for
 * pi. GeometriText15 and GeometriText18 format with 15 or 18 significant digits. In the window,
 * Button1, Button2 and Button4 write the area and perimeter to Edit3/Edit4, Button6 writes the
 * cosine-law side to Edit16 and Button7 writes the sine-law side to Edit20. Errors go to
 * d.messages.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/messages.h"
#include "tests/support/scripted_dialogs.h"
#include "tools/calc_logic.h"
#include "tools/geometry_window.h"

TEST(Geometry, AreasAndPerimeters) {
    // 3 × 4.5 = 13.5 for the area and 2 × (3 + 4.5) = 15 for the perimeter.
    const LuasKeliling rect = PersegiPanjang(3, 4.5);
    EXPECT_EQ(GeometriText15(rect.luas), QStringLiteral("13.5"));
    EXPECT_EQ(GeometriText15(rect.keliling), QStringLiteral("15"));
    // The argument acts as a diameter: the area is 22/7 × 7² = 154 and the circumference is 22/7 ×
    // 14 = 44, so Lingkaran(1) gives 22/7.
    const LuasKeliling circle = Lingkaran(14);
    EXPECT_EQ(GeometriText15(circle.luas), QStringLiteral("154"));
    EXPECT_EQ(GeometriText18(circle.keliling), QStringLiteral("44"));
    EXPECT_EQ(GeometriText18(Lingkaran(1).keliling), QStringLiteral("3.14285714285714286"));

    // With Heron, the sides 3, 4, 5 give s = 6 and an area of √(6·3·2·1) = 6, whatever the side
    // order. An equilateral triangle of side 2 gives s = 3 and an area of √3. 1, 2, 3 yields an
    // area of 0, and 1, 1, 5 would need the root of a negative number.
    struct {
        long double a, b, c;
        const char* luas;  // nullptr: no triangle
        const char* keliling;
    } triangles[] = {
        {3, 5, 4, "6", "12"},
        {3, 4, 5, "6", "12"},
        {2, 2, 2, "1.73205080756887729", "6"},
        {1, 2, 3, nullptr, nullptr},  // flat
        {1, 1, 5, nullptr, nullptr},  // impossible
        {0, 0, 0, nullptr, nullptr},
    };
    for (const auto& t : triangles) {
        const auto r = SegitigaHeron(t.a, t.b, t.c);
        if (!t.luas) {
            // The sides are cast to double only so they can be streamed into the failure message.
            EXPECT_FALSE(r) << static_cast<double>(t.a) << static_cast<double>(t.b) << static_cast<double>(t.c);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(GeometriText18(r->luas), QString::fromLatin1(t.luas));
        EXPECT_EQ(GeometriText15(r->keliling), QString::fromLatin1(t.keliling));
    }
}

TEST(Geometry, TriangleSides) {
    // cos 90 degrees with pi as 22/7 is about -0.00063: 5.0015, not 5
    EXPECT_NEAR(static_cast<double>(SisiCosinus(3, 4, 90)), 5.0015, 0.0001);
    // At 0° the side is √(9 + 16 − 24) = 1, and two equal sides close to 0.
    EXPECT_NEAR(static_cast<double>(SisiCosinus(3, 4, 0)), 1.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(SisiCosinus(5, 5, 0)), 0.0, 1e-3);
    // The side is the first value × sin(third) / sin(second): 5 × sin 37° / sin 90° ≈ 3.0101, with
    // 22/7 for pi.
    EXPECT_NEAR(static_cast<double>(*SisiSinus(5, 90, 37)), 3.0101, 0.0001);
    EXPECT_TRUE(SisiSinus(5, 120, 60));
    EXPECT_FALSE(SisiSinus(5, 0, 37));  // sin 0 = 0
    EXPECT_NEAR(static_cast<double>(DerajatKeRadian(180)), 22.0 / 7.0, 1e-15);
}

class GeometryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    ScriptedDialogs d;
    TForm23 w;
};

// The default side fields give an area of 6 and a perimeter of 12. The flat 1-2-3 triangle raises
// the "wrong sides" message and leaves the last result.
TEST_F(GeometryWindow, TriangleDefaultsAndWrongSides) {
    click(w.Button4);
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("6"));
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("12"));
    EXPECT_TRUE(w.Edit3->isReadOnly());
    w.Edit9->setText(QStringLiteral("1"));
    w.Edit10->setText(QStringLiteral("2"));
    w.Edit11->setText(QStringLiteral("3"));
    click(w.Button4);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], QStringLiteral("Isilah ketiga sisi segitiga dengan benar, jangan ngawur...."));
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("6"));  // the last result stays
    w.Edit10->clear();
    click(w.Button4);
    ASSERT_EQ(d.messages.size(), 2);
    // An empty side raises a different message from the impossible-triangle one.
    EXPECT_EQ(d.messages[1], QStringLiteral("Tentukan panjang ketiga sisi segitiga dulu...\n"
                                            "Luas segitiga di cari menggunakan teorema Heron."));
}

TEST_F(GeometryWindow, RectangleAndCircle) {
    w.Edit1->setFocus();
    QTest::keyClicks(w.Edit1, QStringLiteral("-2,5"));  // minus swallowed, "," the separator
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("2.5"));
    // Unlike the rebar window, Enter here does not move focus on.
    QTest::keyClick(w.Edit1, Qt::Key_Return);  // Enter does nothing
    EXPECT_TRUE(w.Edit1->hasFocus());
    // An empty side raises the not-a-number message rather than the empty-field one, and focus
    // moves to that field.
    click(w.Button1);  // the top side is empty
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], NotNumberMsgText());
    EXPECT_TRUE(w.Edit2->hasFocus());
    QTest::keyClicks(w.Edit2, QStringLiteral("4"));
    click(w.Button1);
    // 2.5 × 4 = 10 for the area and 2 × 6.5 = 13 for the perimeter.
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("10"));
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("13"));

    w.Edit5->setText(QStringLiteral("14"));
    click(w.Button2);
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("154"));
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("44"));
    // Still one message: the circle raised none.
    EXPECT_EQ(d.messages.size(), 1);
}

TEST_F(GeometryWindow, LawOfCosines) {
    // The default fields give sides 3 and 4 at 90°.
    click(w.Button6);
    EXPECT_TRUE(w.Edit16->text().startsWith(QStringLiteral("5.0015"))) << w.Edit16->text().toStdString();
    EXPECT_EQ(w.Edit16->text().size(), 19);  // 18 significant digits
    w.Edit19->setText(QStringLiteral("180"));  // 180 itself is accepted
    click(w.Button6);
    // 180° in 22/7 radians gives cos ≈ −0.9999992, so c ≈ 6.999999 rather than exactly 7.
    EXPECT_TRUE(w.Edit16->text().startsWith(QStringLiteral("6.99999")));
    EXPECT_TRUE(d.messages.isEmpty());
    w.Edit19->setText(QStringLiteral("181"));
    click(w.Button6);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], QStringLiteral("Maksimum sudut 180 derajat"));
    EXPECT_TRUE(w.Edit19->hasFocus());
    // A refused angle clears the earlier result as well as showing the message.
    EXPECT_TRUE(w.Edit16->text().isEmpty());
    w.Edit17->clear();
    click(w.Button6);
    EXPECT_EQ(d.messages.back(), EmptyFieldMsgText());
    w.Edit17->setText(QStringLiteral("4.."));
    w.Edit19->setText(QStringLiteral("60"));
    click(w.Button6);
    EXPECT_EQ(d.messages.back(), NotNumberMsgText());
    // Two separators raise the not-a-number message, and focus goes to the bad field.
    EXPECT_TRUE(w.Edit17->hasFocus());
}

TEST_F(GeometryWindow, LawOfSines) {
    // The default fields give 5 × sin 37° / sin 90°.
    click(w.Button7);
    EXPECT_TRUE(w.Edit20->text().startsWith(QStringLiteral("3.0101"))) << w.Edit20->text().toStdString();
    // alpha + beta = 180 is accepted, above it is refused
    w.Edit21->setText(QStringLiteral("120"));
    w.Edit22->setText(QStringLiteral("60"));
    click(w.Button7);
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_FALSE(w.Edit20->text().isEmpty());
    w.Edit22->setText(QStringLiteral("61"));
    click(w.Button7);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], QStringLiteral("Jumlah sudut Maksimum 180 derajat"));
    EXPECT_TRUE(w.Edit20->text().isEmpty());
    // an angle above 180
    w.Edit21->setText(QStringLiteral("30"));
    w.Edit22->setText(QStringLiteral("190"));
    click(w.Button7);
    EXPECT_EQ(d.messages.back(), QStringLiteral("Maksimum sudut 180 derajat"));
    EXPECT_TRUE(w.Edit22->hasFocus());
    // alpha 0: no triangle, the bad-input message instead of an infinite side
    w.Edit21->setText(QStringLiteral("0"));
    w.Edit22->setText(QStringLiteral("37"));
    click(w.Button7);
    // sin 0 = 0 makes SisiSinus return no value, which the window reports as not-a-number.
    EXPECT_EQ(d.messages.back(), NotNumberMsgText());
    EXPECT_TRUE(w.Edit21->hasFocus());
    EXPECT_TRUE(w.Edit20->text().isEmpty());
    // an empty field
    w.Edit18->clear();
    w.Edit21->setText(QStringLiteral("90"));
    click(w.Button7);
    EXPECT_EQ(d.messages.back(), EmptyFieldMsgText());
}
