// A figure, a code or a number measured on the printer from its glyphs'
// advances and its pairs' kerning is as wide as the same text laid out whole
// on that printer, in every size, weight and face the documents print with,
// at the printer's resolutions; texts that may form ligatures or need
// shaping are left to the layout.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/glyph_pair_widths.h"
#include "platform/painter_canvas.h"
#include "platform/print_canvas.h"
#include "platform/qt_print_canvas.h"

namespace {

const QStringList& Figures() {
    static const QStringList texts = {
        QStringLiteral("7"),         QStringLiteral("0,00"),          QStringLiteral("999.999.999.999,00"),
        QStringLiteral("100,00"),    QStringLiteral("26,57"),         QStringLiteral("-2.500.000.000,00"),
        QStringLiteral("1,234,567.89"), QStringLiteral("MAT.0004"),   QStringLiteral("AHSP.6.1.1.2.3A"),
        QStringLiteral("XXXVIII"),   QStringLiteral("XXXI V"),        QStringLiteral("AV.TY-7 LT.01"),
        QStringLiteral("(12.5%)"),   QStringLiteral("Y/W 'T' \"A\""), QStringLiteral("08-16.00"),
        QStringLiteral("15-12-2026"), QStringLiteral("1 1  1"),       QStringLiteral("LT.01/VA-W"),
    };
    return texts;
}

}  // namespace

TEST(GlyphPairWidths, AsWideAsTheTextLaidOutWholeOnThePrinter) {
    for (const QString& t : Figures()) EXPECT_TRUE(GlyphPairWidths::Handles(t)) << t.toStdString();
    for (const QString& t : {QStringLiteral("m\u00B2"), QStringLiteral("office"), QStringLiteral("kg"),
                             QStringLiteral("A\u2013B"), QStringLiteral("1\t2")})
        EXPECT_FALSE(GlyphPairWidths::Handles(t)) << t.toStdString();

    for (const int dpi : {300, 600, 360}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(dpi);
        for (const QString& name : {QString(), QStringLiteral("Calibri"), QStringLiteral("Arial"),
                                    QStringLiteral("Times New Roman")})
            for (int size = 5; size <= 16; ++size)
                for (const bool bold : {false, true}) {
                    PrintFontState state;
                    state.name = name;
                    state.size = size;
                    state.bold = bold;
                    const QFont font = MakePrintFont(state);
                    GlyphPairWidths pairs(font, &printer);
                    const QFontMetrics whole(font, &printer);
                    for (const QString& t : Figures())
                        EXPECT_EQ(pairs.width(t), whole.horizontalAdvance(t))
                            << dpi << " dpi " << font.family().toStdString() << " " << size
                            << (bold ? " bold: " : ": ") << t.toStdString();
                }
    }
}

// Every pair of the characters it takes, each in both orders, after a font
// has met its first characters one by one (their kerning kept a row each).
TEST(GlyphPairWidths, EveryPairOfTheCharactersItTakes) {
    QString all;
    for (char16_t u = 0x20; u <= 0x7e; ++u)
        if (u < 'a' || u > 'z') all += QChar(u);
    QString reversed = all;
    std::reverse(reversed.begin(), reversed.end());
    ASSERT_TRUE(GlyphPairWidths::Handles(all));
    for (const QString& name : {QStringLiteral("Calibri"), QStringLiteral("Times New Roman")}) {
        PrintFontState state;
        state.name = name;
        state.size = 11;
        const QFont font = MakePrintFont(state);
        GlyphPairWidths pairs(font);
        const QFontMetrics whole(font);
        for (const QChar a : all)
            for (const QString& text : {QString(a) + all, reversed + a, QString(a) + a})
                EXPECT_EQ(pairs.width(text), whole.horizontalAdvance(text)) << name.toStdString() << ": " << text.toStdString();
    }
}

// The canvas measures every text as its printer lays it out, figures from
// their glyphs, other texts whole; a figure measured in a size it went down
// to and back from is measured as before.
TEST(GlyphPairWidths, ThePrinterCanvasMeasuresAsTheLayout) {
    QTemporaryDir dir;
    auto canvas = QtPrintCanvas::pdfFile(dir.filePath(QStringLiteral("ukur.pdf")), 300, QPageSize::A4);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    canvas->setFontName(QStringLiteral("Calibri"));
    QStringList texts = Figures();
    texts << QStringLiteral("Semen Portland") << QStringLiteral("gudliter") << QStringLiteral("Kepala Divisi");
    for (int round = 0; round < 2; ++round)
        for (int size = 12; size >= 6; --size) {
            canvas->setFontSize(size);
            const QFontMetrics whole(MakePrintFont(canvas->font()), &printer);
            for (const QString& t : texts) EXPECT_EQ(canvas->textWidth(t), whole.horizontalAdvance(t)) << size;
        }
}

// The canvas of the window and of the pictures (fonts sized in pixels at its
// resolution, measured without a device) measures every text as the screen
// lays it out: the diagram's labels and node numbers, figures and words, in
// a size it went down to and back from as before.
TEST(GlyphPairWidths, ThePainterCanvasMeasuresAsTheLayout) {
    QStringList texts = Figures();
    texts << QStringLiteral("K1 = 0") << QStringLiteral("K1234 = 56") << QStringLiteral("12345")
          << QStringLiteral("Semen Portland") << QStringLiteral("m\u00B2");
    for (const int dpi : {96, 120, 144, 300}) {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        PainterCanvas canvas(painter, dpi, 1, 1);
        for (int round = 0; round < 2; ++round)
            for (int size = 12; size >= 4; --size) {
                canvas.setFontSize(size);
                QFont font = MakePrintFont(canvas.font());
                font.setPixelSize(int(std::lround(size * dpi / 72.0)));
                const QFontMetrics whole(font);
                for (const QString& t : texts) {
                    EXPECT_EQ(canvas.textWidth(t), whole.horizontalAdvance(t)) << dpi << " dpi " << size << ": " << t.toStdString();
                    EXPECT_EQ(canvas.textHeight(t), whole.height()) << dpi << " dpi " << size;
                }
            }
    }
}
