/*
 * Tests the locale-aware number formatting and parsing helpers. Each expectation runs under the C
 * locale and again under the Indonesian one, switched through QLocale's process-wide default. The
 * LocaleTest fixture always puts that default back to C. Mask cases are written once in C
 * notation, and their Indonesian form is derived by swapping the two separators. Across every
 * formatter, no output may use exponent notation or INF/NAN text, and non-finite values render as
 * five question marks.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>
#include <optional>

#include "core/numfmt.h"

namespace {

// Built once at namespace scope so the fixtures and the round-trip loop share one Indonesian
// locale.
const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

class LocaleTest : public ::testing::Test {
protected:
    // setDefault changes a process-wide value that later tests read, so it is reset even after a
    // failed expectation.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    void useC() { QLocale::setDefault(QLocale::c()); }
    void useIndonesian() { QLocale::setDefault(kIndonesian); }
};

// ---- the decimal separator --------------------------------------------------------

TEST_F(LocaleTest, DecimalSeparatorFollowsTheDefaultLocale) {
    useC();
    EXPECT_EQ(DecimalSeparator(), QChar(u'.'));
    EXPECT_EQ(ThousandsSeparator(), QChar(u','));
    useIndonesian();
    EXPECT_EQ(DecimalSeparator(), QChar(u','));
    EXPECT_EQ(ThousandsSeparator(), QChar(u'.'));
}

// ---- masks --------------------------------------------------------------------------

struct MaskCase {
    const char* mask;
    double value;
    // Only the C form is stored; the Indonesian expectation is produced from it by Swapped.
    const char* c;           // with "." as decimal and "," as thousands separator
};

// gtest finds this by argument-dependent lookup and uses it to print a readable case when a
// parameterised test fails.
void PrintTo(const MaskCase& m, std::ostream* os) {
    *os << '"' << m.mask << "\" " << m.value << " -> " << m.c;
}

class MaskTable : public LocaleTest, public ::testing::WithParamInterface<MaskCase> {};

// The Indonesian rendering is the C one with the two separators swapped.
QString Swapped(const char* s) {
    QString out;
    // Swaps in a single pass, so "1,234.50" becomes "1.234,50"; two successive replaces would turn
    // both separators into the same character.
    for (const char* p = s; *p; ++p) out += *p == '.' ? u',' : *p == ',' ? u'.' : QChar::fromLatin1(*p);
    return out;
}

TEST_P(MaskTable, FormatsWithBothSeparators) {
    const MaskCase& m = GetParam();
    useC();
    EXPECT_EQ(FormatFloat(QString::fromLatin1(m.mask), m.value), QString::fromLatin1(m.c))
        << m.mask << " " << m.value;
    useIndonesian();
    // The mask stays in C notation in both locales; only the separators in the output change.
    EXPECT_EQ(FormatFloat(QString::fromLatin1(m.mask), m.value), Swapped(m.c))
        << m.mask << " " << m.value;
}

// From these cases: a comma in the integer part turns on grouping, and a '0' after the point
// forces every decimal place up to it ("5.00"). Places written only as '#' drop trailing zeros and
// the point itself ("2"). Case names are bare indices, because gtest allows only letters, digits
// and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTable,
    ::testing::Values(
        // amounts, two decimals always shown
        MaskCase{"###,##0.#0", 1234567.891, "1,234,567.89"},
        MaskCase{"###,##0.#0", 0, "0.00"},
        MaskCase{"###,##0.#0", 5, "5.00"},
        MaskCase{"###,##0.#0", 999, "999.00"},
        MaskCase{"###,##0.#0", 1000, "1,000.00"},
        MaskCase{"###,##0.#0", 123456789012.5, "123,456,789,012.50"},
        MaskCase{"###,##0.#0", -1234.5, "-1,234.50"},
        MaskCase{"###,##0.#0", -7, "-7.00"},
        // rounding half away from zero, on the value as written
        MaskCase{"###,##0.#0", 0.005, "0.01"},
        MaskCase{"###,##0.#0", -0.005, "-0.01"},
        MaskCase{"###,##0.#0", 1.005, "1.01"},
        // a share summed to 51.505 is stored as 51.504999999999995: the mask
        // rounds the 15-digit form, as a spreadsheet shows it
        MaskCase{"###,##0.#0", 51.504999999999995, "51.51"},
        MaskCase{"###,##0.#0", 0.1 + 0.2, "0.30"},
        MaskCase{"###,##0.#0", 2.675, "2.68"},
        MaskCase{"###,##0.#0", 0.004, "0.00"},
        MaskCase{"###,##0.#0", -0.004, "0.00"},  // no "-0.00"
        MaskCase{"###,##0.#0", 999.995, "1,000.00"},
        MaskCase{"###,##0.#0", 0.1 + 0.2, "0.30"},
        MaskCase{"#,#0.#0", 12.5, "12.50"},
        MaskCase{"#,#0.#0", 1234.567, "1,234.57"},
        MaskCase{"#,#0.#0", 0, "0.00"},
        MaskCase{"#,##0.#0", 1e12, "1,000,000,000,000.00"},
        // coefficients, four decimals
        MaskCase{"###,##0.###0", 0.12345, "0.1235"},
        MaskCase{"###,##0.###0", 1234.5, "1,234.5000"},
        MaskCase{"###,##0.###0", -0.00005, "-0.0001"},
        MaskCase{"#,##0.###0", 1, "1.0000"},
        // optional decimals
        MaskCase{"###,##0.####", 1.5, "1.5"},
        MaskCase{"###,##0.####", 2, "2"},
        MaskCase{"###,##0.####", 1234.56789, "1,234.5679"},
        MaskCase{"###,##0.####", 0.00004, "0"},
        MaskCase{"###,##0.####", 0.00005, "0.0001"},
        MaskCase{"###,##0.##", 33.333333, "33.33"},
        MaskCase{"###,##0.##", 12.3, "12.3"},
        MaskCase{"#,##0.##", 1234.456, "1,234.46"},
        MaskCase{"#,##0.####", 0.5, "0.5"},
        // percentages: no grouping
        MaskCase{"##0.#0", 45.678, "45.68"},
        MaskCase{"##0.#0", 100, "100.00"},
        MaskCase{"##0.#0", 12345.6, "12345.60"},
        MaskCase{"##0.#0", -3.25, "-3.25"},
        // whole numbers
        MaskCase{"#,##0", 1234.5, "1,235"},
        MaskCase{"#,##0", -1234.5, "-1,235"},
        MaskCase{"#,##0", 0.4, "0"},
        MaskCase{"#,##0", -0.4, "0"},
        MaskCase{"#,##0", 123, "123"},
        MaskCase{"#,##0", 100000, "100,000"},
        MaskCase{"#,##0", 999999.5, "1,000,000"},
        MaskCase{"#,##0", 1234567890123456.0, "1,234,567,890,123,456"},
        MaskCase{"###,##0", 12, "12"},
        MaskCase{"###,##0", 1234567, "1,234,567"},
        MaskCase{"0", 2.5, "3"},
        MaskCase{"0", -2.5, "-3"},
        MaskCase{"0.0", 2.45, "2.5"},
        MaskCase{"0.0", 0, "0.0"},
        // text around the places stays as it is
        MaskCase{"##0.#0 %", 12.3, "12.30 %"},
        // a total beyond what a double holds shows no digits, never "INF"
        MaskCase{"#,##0", std::numeric_limits<double>::infinity(), "?????"},
        MaskCase{"#,##0.00", -std::numeric_limits<double>::infinity(), "?????"},
        MaskCase{"###,##0.#0", std::numeric_limits<double>::quiet_NaN(), "?????"}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::to_string(info.index); });

TEST_F(LocaleTest, EmptyMaskIsThePlainConversion) {
    useIndonesian();
    // With no mask the result matches FloatToText: the Indonesian comma, no grouping, no padding.
    EXPECT_EQ(FormatFloat(QString(), 1.25), QStringLiteral("1,25"));
}

// ---- the plain conversion -------------------------------------------------------------

TEST_F(LocaleTest, FloatToTextGeneralFormat) {
    // Up to 15 significant digits are kept (1/3 gives fifteen threes), with no exponent form.
    // 1.5e20 prints all 21 digits, and -1.5e-7 prints its leading zeros.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1.5, "1.5"},
        {100, "100"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {1234567.125, "1234567.125"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1000000000000000"},
        {1.5e20, "150000000000000000000"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.000001, "0.000001"},
        {-1.5e-7, "-0.00000015"},
        {12.05, "12.05"},
    };
    useC();
    for (const auto& [v, text] : cases) EXPECT_EQ(FloatToText(v), QString::fromLatin1(text)) << v;
    useIndonesian();
    EXPECT_EQ(FloatToText(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(FloatToText(-1234567.125), QStringLiteral("-1234567,125"));  // never grouped
    // A whole number has no decimal separator, so this text is the same in both locales.
    EXPECT_EQ(FloatToText(1.5e20), QStringLiteral("150000000000000000000"));
}

// No figure is ever shown in scientific notation, nor as INF or NAN: the
// plain conversion gives every digit (and reads back as the same figure),
// the masks group them, and what no double holds is "?????".
TEST_F(LocaleTest, NoFormatterWritesScientificNotation) {
    const double inf = std::numeric_limits<double>::infinity();
    // Signed zero, magnitudes near the double limits, tiny values and non-finite values are the
    // cases where a general-purpose formatter would switch to exponent form.
    const double values[] = {0.0,    -0.0,   -1.0,    -12.5,  1e15,   -1e15, 6.5e15, 1e200,
                             -1e200, 1.7e308, -1.7e308, 1e-7,  -3e-300, 1e300, inf,   -inf,
                             std::numeric_limits<double>::quiet_NaN()};
    const QString masks[] = {QString(), QStringLiteral("#,##0"), QStringLiteral("###,##0.#0"),
                             QStringLiteral("#,##0.####"), QStringLiteral("0.0000")};
    for (const bool indonesian : {false, true}) {
        indonesian ? useIndonesian() : useC();
        for (const double v : values) {
            const QString plain = FloatToText(v);
            // Width 20 puts the width-limited path under the same rules as the plain one.
            std::vector<QString> shown{plain, FloatToTextWithin(v, 20)};
            for (const QString& mask : masks) shown.push_back(FormatFloat(mask, v));
            for (const QString& text : shown) {
                EXPECT_FALSE(text.contains(u'E') || text.contains(u'e')) << v << " " << text.toStdString();
                EXPECT_FALSE(text.contains(QLatin1String("INF")) || text.contains(QLatin1String("NAN")))
                    << v << " " << text.toStdString();
                if (!std::isfinite(v)) {
                    // Every formatter, masked or not, must give the same placeholder for infinity
                    // and NaN.
                    EXPECT_EQ(text, QStringLiteral("?????"));
                }
            }
            if (!std::isfinite(v)) continue;
            // The plain text reads back as the figure of its 15 digits.
            const std::optional<double> back = ParseNumber(plain);
            if (std::fabs(v) < 1.79e308) {
                ASSERT_TRUE(back.has_value()) << plain.toStdString();
                // The tolerance is relative because only 15 significant digits are written. For
                // zero it is 0, so zero must read back exactly.
                EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14) << plain.toStdString();
            }
        }
        // A width that the plain digits pass gives "?????".
        EXPECT_EQ(FloatToTextWithin(1e200, 20), QStringLiteral("?????"));
        // The sign counts toward the width: "-12.5" is five characters, so width 5 fits and width
        // 4 gives the placeholder.
        EXPECT_EQ(FloatToTextWithin(-12.5, 5), indonesian ? QStringLiteral("-12,5") : QStringLiteral("-12.5"));
        EXPECT_EQ(FloatToTextWithin(-12.5, 4), QStringLiteral("?????"));
        // A 1 followed by 200 zeros is 201 characters, so even this size is written out in full.
        EXPECT_EQ(FloatToText(1e200).size(), 201);
        // Seven decimal places, with the sign kept, for a value below one millionth.
        EXPECT_EQ(FloatToText(-1e-7), indonesian ? QStringLiteral("-0,0000001") : QStringLiteral("-0.0000001"));
    }
}

// ---- reading typed numbers --------------------------------------------------------------

TEST_F(LocaleTest, ParseNumberWithThePointLocale) {
    useC();
    // In the C locale, ParseNumber accepts surrounding spaces, a leading sign, exponent forms and
    // a bare leading or trailing point.
    const std::pair<const char*, double> good[] = {
        {"1.5", 1.5}, {" 2 ", 2}, {"-3.25", -3.25}, {"+4", 4}, {"1e3", 1000},
        {"2.5E-2", 0.025}, {"1E+2", 100}, {".5", 0.5}, {"1.", 1}, {"0", 0}, {"-0", 0},
        {"1234567.89", 1234567.89},
    };
    for (const auto& [t, v] : good) {
        const auto r = ParseNumber(QString::fromLatin1(t));
        ASSERT_TRUE(r.has_value()) << t;
        EXPECT_DOUBLE_EQ(*r, v) << t;
    }
    // These are rejected: any thousands separator, trailing or embedded junk, the words inf and
    // nan, an exponent that overflows a double, a sign detached from its digits, and hex.
    const char* bad[] = {"", "  ", "abc", "1,5", "1,000", "1.2.3", "inf", "nan", "1e999",
                         "- 1", "1 2", "1e", "-", ".", "12a", "0x10", "1.000,5"};
    for (const char* t : bad) EXPECT_FALSE(ParseNumber(QString::fromLatin1(t)).has_value()) << t;
}

TEST_F(LocaleTest, ParseNumberWithTheCommaLocale) {
    useIndonesian();
    ASSERT_TRUE(ParseNumber(QStringLiteral("1,5")).has_value());
    EXPECT_DOUBLE_EQ(*ParseNumber(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(*ParseNumber(QStringLiteral("-12,75")), -12.75);
    // Once the locale's decimal separator is a comma, the point is not accepted in any role.
    EXPECT_FALSE(ParseNumber(QStringLiteral("1.5")).has_value());
    EXPECT_FALSE(ParseNumber(QStringLiteral("1.000")).has_value());  // no thousands separators
    EXPECT_FALSE(ParseNumber(QStringLiteral("1.000,5")).has_value());
}

TEST_F(LocaleTest, PlainTextReadsBackInBothLocales) {
    const double values[] = {0, 1.5, -2.25, 1234567.125, 0.000012345, 1.5e20, 123456789012345.0};
    // Every value here has at most 15 significant digits, so FloatToText output must read back
    // exactly in either locale.
    for (auto loc : {QLocale::c(), kIndonesian}) {
        QLocale::setDefault(loc);
        for (double v : values) {
            const auto r = ParseNumber(FloatToText(v));
            ASSERT_TRUE(r.has_value()) << v;
            EXPECT_DOUBLE_EQ(*r, v);
        }
    }
}

TEST(ParseInteger, WholeNumbersOnly) {
    // The full int range is accepted. One past the maximum, decimals in either notation, and
    // overlong digit strings give no value.
    EXPECT_EQ(ParseInteger(QStringLiteral("12")), 12);
    EXPECT_EQ(ParseInteger(QStringLiteral(" -7 ")), -7);
    EXPECT_EQ(ParseInteger(QStringLiteral("+3")), 3);
    EXPECT_EQ(ParseInteger(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(ParseInteger(QStringLiteral("-2147483648")), std::numeric_limits<int>::min());
    for (const char* t : {"", "-", "1.0", "1,0", "12a", "2147483648", "99999999999999999999", "1 2"})
        EXPECT_FALSE(ParseInteger(QString::fromLatin1(t)).has_value()) << t;
}

}  // namespace
