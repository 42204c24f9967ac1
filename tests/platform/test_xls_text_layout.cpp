// The room a text takes in a cell, as the workbook writer estimates it for
// rows with wrapped text: widths of the document fonts, lines of wrapped
// texts.
#include <gtest/gtest.h>

#include "platform/xls_text_layout.h"

using namespace xls;

TEST(XlsTextLayout, WidthsOfTheDocumentFonts) {
    const Font arial{QStringLiteral("Arial"), 10};
    // Arial's digits are 0.556 of the size wide, its space 0.278.
    EXPECT_NEAR(TextWidthPoints(QStringLiteral("0123456789"), arial), 55.6, 1e-9);
    EXPECT_NEAR(TextWidthPoints(QStringLiteral(" "), Font{QStringLiteral("Arial"), 20}), 5.56, 1e-9);
    // Calibri is measured with the widths of Carlito, which shares them.
    const Font calibri{QStringLiteral("Calibri"), 10};
    EXPECT_EQ(TextWidthPoints(QStringLiteral("Galian tanah"), calibri),
              TextWidthPoints(QStringLiteral("Galian tanah"), Font{QStringLiteral("Carlito"), 10}));
    EXPECT_LT(TextWidthPoints(QStringLiteral("Galian tanah"), calibri),
              TextWidthPoints(QStringLiteral("Galian tanah"), arial));
    // Bold is wider; an unknown font counts as Arial.
    EXPECT_GT(TextWidthPoints(QStringLiteral("Galian"), Font{QStringLiteral("Arial"), 10, Bold}),
              TextWidthPoints(QStringLiteral("Galian"), arial));
    EXPECT_EQ(TextWidthPoints(QStringLiteral("Galian"), Font{QStringLiteral("Verdana"), 10}),
              TextWidthPoints(QStringLiteral("Galian"), arial));
    // Letters with marks as their base letters, East Asian characters a
    // full square, the dash of word processors by its own width.
    EXPECT_EQ(TextWidthPoints(QStringLiteral("ĉ"), arial), TextWidthPoints(QStringLiteral("c"), arial));
    EXPECT_NEAR(TextWidthPoints(QStringLiteral("中"), arial), 10, 1e-9);
    EXPECT_GT(TextWidthPoints(QStringLiteral("–"), arial), 0);
    // A column of 10 characters is ten digits wide.
    EXPECT_NEAR(ColumnWidthPoints(10, arial), 55.6, 1e-9);
    EXPECT_NEAR(LineHeightPoints(arial), 13, 1e-9);
}

TEST(XlsTextLayout, LinesOfWrappedTexts) {
    const Font arial{QStringLiteral("Arial"), 10};
    const double word = TextWidthPoints(QStringLiteral("galian"), arial);
    const double space = TextWidthPoints(QStringLiteral(" "), arial);
    const struct {
        const char* what;
        QString text;
        double width;
        int lines;
    } cases[] = {
        {"empty text", QString(), 50, 1},
        {"one word that fits exactly", QStringLiteral("galian"), word, 1},
        {"two words that fit exactly", QStringLiteral("galian galian"), 2 * word + space, 1},
        {"two words, a little too narrow", QStringLiteral("galian galian"), 2 * word + space - 0.01, 2},
        {"three words, two per line", QStringLiteral("galian galian galian"), 2 * word + space, 2},
        {"blanks at the end do not wrap", QStringLiteral("galian   "), word, 1},
        {"line feeds", QStringLiteral("galian\ngalian\n\ngalian"), 100, 4},
        {"a word wider than the line is cut", QStringLiteral("galiangaliangalian"), word, 3},
        {"cut word, then the next word", QStringLiteral("galiangalian galian"), word, 3},
        {"no room at all: a character a line", QStringLiteral("abc"), 0, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(WrappedLineCount(c.text, arial, c.width), c.lines) << c.what;
}

TEST(XlsTextLayout, NarrowestColumnsOfTheDefaultFonts) {
    // LibreOffice counts a digit of the default font, Gnumeric a digit in
    // whole pixels: Calibri 10's 5.07 points (6.8 pixels) count 7 pixels
    // there, Arial 10's 5.56 points (7.4 pixels) 7 pixels, narrower.
    const Font calibri{QStringLiteral("Calibri"), 10};
    const Font arial{QStringLiteral("Arial"), 10};
    EXPECT_NEAR(NarrowestColumnWidthPoints(8, calibri), ColumnWidthPoints(8, calibri), 1e-9);
    EXPECT_NEAR(NarrowestColumnWidthPoints(8, arial), 8 * 7 * 0.75, 1e-9);
    EXPECT_LT(NarrowestColumnWidthPoints(8, arial), ColumnWidthPoints(8, arial));
    EXPECT_EQ(NarrowestColumnWidthPoints(0, arial), 0);
}
