// The one line breaking of every output: the tables' rule, a cell's text and
// a typed line, measured in characters (a blank counts as one) so that each
// case shows its lines at a glance.
#include <gtest/gtest.h>

#include "platform/shown_text.h"
#include "platform/wrap_lines.h"

#include <limits>

namespace {

double Chars(const QString& text) { return double(text.size()); }

struct Case {
    const char* rule;
    const char* text;
    double width;
    WrapJoin join;
    QStringList want;
};

}  // namespace

TEST(WrapLines, EachOutputKeepsItsRule) {
    const Case cases[] = {
        // The tables' rule: two blanks after each word, one after the first
        // word of a continuation line; a too-wide word overhangs whole.
        {"tables: a text that fits is printed as it stands", "Galian tanah", 12, WrapJoin::Tables, {"Galian tanah"}},
        {"tables: three words, two fit", "aa bb ccc", 8, WrapJoin::Tables, {"aa  bb  ", "ccc "}},
        {"tables: a continuation line starts with the word alone", "aa bb cc dd", 7, WrapJoin::Tables,
         {"aa  ", "bb cc  ", "dd "}},
        {"tables: a first word wider than the column gives an empty first line", "panjangsekali aa", 6,
         WrapJoin::Tables, {"", "panjangsekali ", "aa "}},
        // A cell's text: one blank between words, a too-wide word cut.
        {"cell: words joined by one blank", "PEKERJAAN  BETON BERTULANG", 16, WrapJoin::OneBlank,
         {"PEKERJAAN BETON", "BERTULANG"}},
        {"cell: a word wider than the cell is cut", "SEBUAHKATAPANJANG", 8, WrapJoin::OneBlank,
         {"SEBUAHKA", "TAPANJAN", "G"}},
        {"cell: the cut's rest takes the next words", "ABCDEFGHIJ K", 4, WrapJoin::OneBlank,
         {"ABCD", "EFGH", "IJ K"}},
        {"cell: an empty text is one empty line", "", 4, WrapJoin::OneBlank, {""}},
        // A typed line: its indent and inner blanks kept, one blank dropped
        // at a break.
        {"typed: the indent stays on the first line", "   Dengan hormat, kami", 17, WrapJoin::AsTyped,
         {"   Dengan hormat,", "kami"}},
        {"typed: inner blanks kept, one dropped at the break", "aa  bb  cc", 6, WrapJoin::AsTyped,
         {"aa  bb", " cc"}},
        {"typed: a word wider than the line is cut after the indent", "  ABCDEFGH", 5, WrapJoin::AsTyped,
         {"  ABC", "DEFGH"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapLines(QString::fromUtf8(c.text), c.width, Chars, c.join), c.want) << c.rule;
}

// A cell with no room holds no character: the text stays whole on one line
// rather than one character per line, and nothing loops.
TEST(WrapLines, NoWidthGivesTheTextWholeOnOneLine) {
    const QString text = QStringLiteral("Pekerjaan beton K-225 12345");
    for (const double width : {0.0, -1.0, -1e9, std::numeric_limits<double>::quiet_NaN(),
                               -std::numeric_limits<double>::infinity()}) {
        for (const WrapJoin join : {WrapJoin::Tables, WrapJoin::OneBlank, WrapJoin::AsTyped}) {
            int measured = 0;
            const auto counting = [&](const QString& t) {
                ++measured;
                return Chars(t);
            };
            EXPECT_EQ(WrapLines(text, width, counting, join), QStringList{text}) << width;
            EXPECT_LE(measured, 1) << width;
        }
        EXPECT_EQ(WrapWordLines(SplitWordsKeepingBlank(text), width, Chars, 0).size(), 1) << width;
    }
}

// The summed widths give the lines of measuring every line whole, also when
// the joins kern (here every blank after "V" takes a character less).
TEST(WrapLines, SummedWidthsGiveTheLinesOfWholeMeasures) {
    const auto kerned = [](const QString& t) { return double(t.size() - t.count(QStringLiteral("V ")) * 0.5); };
    const QString text = QStringLiteral("AV VV kata V lain V VVV satu dua VV tiga empat V");
    for (int width = 1; width < 40; ++width) {
        for (const WrapJoin join : {WrapJoin::Tables, WrapJoin::OneBlank, WrapJoin::AsTyped})
            EXPECT_EQ(WrapLines(text, width, kerned, join, 1.0), WrapLines(text, width, kerned, join)) << width;
    }
}

// Every character is kept: the lines joined give the text back, less the
// blanks a break replaced.
TEST(WrapLines, EveryCharacterIsKept) {
    const QString text = QStringLiteral("Pengadaan dan pemasangan kusen aluminium 4\" \U0001D11E warna putih");
    for (int width = 1; width < 30; ++width) {
        for (const WrapJoin join : {WrapJoin::OneBlank, WrapJoin::AsTyped}) {
            const QStringList lines = WrapLines(text, width, Chars, join);
            EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')))
                << width;
            for (const QString& line : lines) EXPECT_TRUE(line.isValidUtf16()) << width;
        }
    }
}
