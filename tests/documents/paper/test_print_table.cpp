#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "tests/support/recording_canvas.h"

namespace {

class PrintTable : public ::testing::Test {
protected:
    RecordingCanvas* canvas = nullptr;

    void Begin(int dpi) {
        auto c = std::make_unique<RecordingCanvas>(dpi);
        canvas = c.get();
        Printer = std::move(c);
        SetupPrintPage();
        StartPrintRows();
        canvas->beginDoc(QStringLiteral("tabel"));
        canvas->setBrushClear();
    }
    void SetUp() override {
        ViewMode = 10;
        StandardVariant = 1;
        PageState = 0;
        Begin(300);
    }
    void TearDown() override { Printer.reset(); }

    // The RAB column grid.
    void RabColumns() {
        ColPos[0] = MarginLeft + LineThick;
        ColPos[1] = MarginLeft + ScaleToPrinter(90);
        ColPos[2] = MarginLeft + ScaleToPrinter(1000);
        ColPos[3] = MarginLeft + ScaleToPrinter(1200);
        ColPos[4] = MarginLeft + ScaleToPrinter(1360);
        ColPos[5] = MarginLeft + ScaleToPrinter(1580);
        ColPos[6] = MarginLeft + ScaleToPrinter(1850);
        ColPos[7] = PageRight - LineThick;
    }
    QVector<QVector<int>> Lines() const {
        QVector<QVector<int>> out;
        for (const CanvasCall* l : canvas->lines()) out << l->v;
        return out;
    }
    const CanvasCall* At(const char* text) const {
        const CanvasCall* t = canvas->findText(QString::fromUtf8(text));
        EXPECT_NE(t, nullptr) << text;
        return t;
    }
};

QVector<int> L(int x1, int y1, int x2, int y2) { return {x1, y1, x2, y2}; }

}  // namespace

TEST_F(PrintTable, SplitTextWordsKeepsTheBlanks) {
    struct Case {
        const char* text;
        QStringList words;
    } cases[] = {
        {"a  b", {"a ", " ", "b "}},
        {"Beton", {"Beton "}},
        {"Galian tanah biasa", {"Galian ", "tanah ", "biasa "}},
        {"akhir ", {"akhir ", " "}},
        {"", {" "}},
    };
    for (const Case& c : cases) {
        WrapText = QString::fromUtf8(c.text);
        WrapWords = {QStringLiteral("old")};
        SplitTextWords();
        EXPECT_EQ(WrapWords, c.words) << c.text;
        EXPECT_TRUE(WrapText.isEmpty());
    }
}

// The lines of the word wrap are those of measuring every line whole, while
// the texts measured add up to about the text itself, not to every prefix of
// every line (the shaping of a year of daily reports).
TEST_F(PrintTable, WordWrapMeasuresEachWordOnce) {
    QString text;
    for (int i = 0; i < 60; ++i) text += QStringLiteral("kata%1 ").arg(i * 37 % 1000) + (i % 7 ? "" : "AV ");
    text += QStringLiteral("Wolfram, Tj. T.Y. Avanza");
    const QStringList words = SplitWordsKeepingBlank(text);
    for (const int width : {120, 300, 555, 901}) {
        // Every line measured whole, the rule as it stands.
        QStringList expected;
        QString line;
        for (const QString& word : words) {
            line += word + QLatin1Char(' ');
            if (canvas->textWidth(line) > width) {
                line.chop(word.size() + 1);
                expected << line;
                line = word;
            }
        }
        expected << line;
        qsizetype measured = 0;
        const QStringList lines = WrapWordLines(words, width, [&](const QString& t) {
            measured += t.size();
            return double(canvas->textWidth(t));
        }, 1 + canvas->textHeight("X") / 16.0);
        EXPECT_EQ(lines, expected) << width;
        EXPECT_LT(measured, 4 * text.size()) << width;
    }
    // The printed wrap goes the same way and counts the same lines; printed
    // again (the next day's page), its words are not shaped again.
    struct CountingCanvas : RecordingCanvas {
        using RecordingCanvas::RecordingCanvas;
        qsizetype measured = 0;
        int shownTextWidth(const QString& t) override {
            measured += t.size();
            return RecordingCanvas::shownTextWidth(t);
        }
    };
    auto counting = std::make_unique<CountingCanvas>(300);
    CountingCanvas* c = counting.get();
    Printer = std::move(counting);
    c->beginDoc(QStringLiteral("tabel"));
    WrapText = text;
    CurY = 100;
    PrintWrappedText(10, 1500, 45);
    EXPECT_LT(c->measured, 5 * text.size());  // every prefix of every line: about 12x
    const qsizetype once = c->measured;
    EXPECT_EQ(c->textStrings().size(), CountWrappedLines(text, 1500));
    EXPECT_EQ(c->textStrings(), WrapPrintLines(text, 1500));
    WrapText = text;
    PrintWrappedText(10, 1500, 45);
    EXPECT_EQ(c->measured, once);
    canvas = nullptr;
}

// A cell's text wrapped once per font and width from the widths of its
// words gives the lines of measuring every line whole, in every font size,
// also where letter pairs kern ("AV", "Tj", "W.").
TEST_F(PrintTable, CellWrapFromWordWidthsIsTheWholeLayouts) {
    const QString texts[] = {
        QStringLiteral("Semen Portland Composite Cement (PCC) kemasan 50 kg setara SNI 7064:2014 merek Tiga Roda"),
        QStringLiteral("AV.TY W. Tj. LT.01 AVAVAV Wolfram Tjahjono Yogya, VA/TA AHSP.6.1.1.2.3a 999.999.999.999,00"),
        QStringLiteral("Pekerja  terampil   bangunan gedung bersertifikat kompetensi kerja jenjang tiga"),
    };
    for (const int size : {6, 8, 10, 12})
        for (const bool bold : {false, true}) {
            canvas->setFontSize(size);
            canvas->setFontBold(bold);
            for (const QString& text : texts)
                for (int width = 40; width < 1400; width += 37)
                    EXPECT_EQ(WrapToWidth(text, width),
                              WrapInCell(text, width, [&](const QString& t) { return double(canvas->textWidth(t)); }))
                        << size << (bold ? " bold " : " ") << width << " " << text.toStdString();
        }
    canvas->setFontBold(false);
}

TEST_F(PrintTable, WordWrapRule) {
    int breaks = 0;
    auto after = [&] { ++breaks; };

    // Exactly as wide as the column: one line, no split.
    const QString fits = QStringLiteral("Pasangan batu kali 1:4");
    WrapText = fits;
    const int w = canvas->textWidth(fits);
    CurY = 1000;
    PrintWrappedText(300, w, 45, after);
    EXPECT_EQ(canvas->textStrings(), QStringList{fits});
    EXPECT_EQ(canvas->texts()[0]->x(), 300);
    EXPECT_EQ(CurY, 1000);
    EXPECT_EQ(breaks, 0);

    // One dot narrower: it is split (the last word moves down).
    canvas->calls.clear();
    WrapText = fits;
    PrintWrappedText(300, w - 1, 45, after);
    EXPECT_EQ(canvas->textStrings(), (QStringList{"Pasangan  batu  kali  ", "1:4 "}));
    EXPECT_EQ(CurY, 1045);
    EXPECT_EQ(breaks, 1);

    // Three words of which only the first two fit.
    canvas->calls.clear();
    breaks = 0;
    CurY = 2000;
    const int limit = canvas->textWidth(QStringLiteral("alpha  beta  "));
    ASSERT_GT(canvas->textWidth(QStringLiteral("alpha beta gammadelta")), limit);
    WrapText = QStringLiteral("alpha beta gammadelta");
    PrintWrappedText(111, limit, 54, after);
    const auto t = canvas->texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->text, QStringLiteral("alpha  beta  "));  // two blanks after each word
    EXPECT_EQ(t[0]->y(), 2000);
    EXPECT_EQ(t[1]->text, QStringLiteral("gammadelta "));
    EXPECT_EQ(t[1]->y(), 2054);
    EXPECT_EQ(t[1]->x(), 111);
    EXPECT_EQ(CurY, 2054);
    EXPECT_EQ(breaks, 1);

    // A continuation line has one blank after its first word.
    canvas->calls.clear();
    const int two = canvas->textWidth(QStringLiteral("aa  bb  "));
    ASSERT_GT(canvas->textWidth(QStringLiteral("aa  bb  cc  ")), two);
    ASSERT_LE(canvas->textWidth(QStringLiteral("cc dd  ")), two);
    WrapText = QStringLiteral("aa bb cc dd");
    PrintWrappedText(111, two, 54);
    EXPECT_EQ(canvas->textStrings(), (QStringList{"aa  bb  ", "cc dd  "}));

    // A word wider than the column: broken where the column ends, each piece
    // inside it, no empty line before it, the next word after it.
    canvas->calls.clear();
    breaks = 0;
    CurY = 500;
    WrapText = QStringLiteral("Supercalifragilistic ok");
    PrintWrappedText(300, 60, 45, after);
    const QStringList pieces = canvas->textStrings();
    ASSERT_GE(pieces.size(), 3);
    EXPECT_EQ(pieces.join(QString()).remove(QLatin1Char(' ')), QStringLiteral("Supercalifragilisticok"));
    EXPECT_EQ(pieces.back().trimmed(), QStringLiteral("ok"));
    const auto e = canvas->texts();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        EXPECT_FALSE(pieces[i].trimmed().isEmpty()) << i;
        EXPECT_LE(canvas->textWidth(pieces[i].trimmed()), 60) << pieces[i].toStdString();
        EXPECT_EQ(e[size_t(i)]->y(), 500 + 45 * i);
    }
    EXPECT_EQ(breaks, pieces.size() - 1);
}

TEST_F(PrintTable, DoubleRulesAndSideBorders) {
    Begin(600);
    CurY = 1000;
    DrawTableTopBorder();
    EXPECT_EQ(Lines(), (QVector<QVector<int>>{L(400, 1000, 4700, 1000), L(414, 1014, 4686, 1014)}));
    canvas->calls.clear();
    CurY = 3000;
    DrawTableBottomBorder();
    EXPECT_EQ(Lines(), (QVector<QVector<int>>{L(414, 2986, 4686, 2986), L(400, 3000, 4700, 3000)}));
    canvas->calls.clear();
    RowTop = 1000;
    DrawTableSideBorders();
    EXPECT_EQ(Lines(), (QVector<QVector<int>>{L(400, 1000, 400, 3000), L(4700, 1000, 4700, 3000),
                                               L(414, 1014, 414, 2986), L(4686, 1014, 4686, 2986)}));
}

TEST_F(PrintTable, TheThreeTableClosers) {
    for (int i = 0; i <= 6; ++i) ColPos[i] = 207 + 300 * i;
    RowTop = 600;
    CurY = 2000;
    const QVector<int> top = L(200, 600, 200, 2000);

    CloseResourceTable();
    QVector<QVector<int>> expected;
    for (int i = 1; i <= 5; ++i) expected << L(ColPos[i], 607, ColPos[i], 1993);
    expected << top << L(2350, 600, 2350, 2000) << L(207, 607, 207, 1993) << L(2343, 607, 2343, 1993);
    expected << L(207, 1993, 2343, 1993) << L(200, 2000, 2350, 2000);
    EXPECT_EQ(Lines(), expected);

    canvas->calls.clear();
    CloseHargaSatuanTable();
    QVector<QVector<int>> hs;
    hs << L(207, 1993, 2343, 1993) << L(200, 2000, 2350, 2000);
    hs << top << L(2350, 600, 2350, 2000) << L(207, 607, 207, 1993) << L(2343, 607, 2343, 1993);
    for (int i = 1; i <= 5; ++i) hs << L(ColPos[i], 607, ColPos[i], 1993);
    EXPECT_EQ(Lines(), hs);

    canvas->calls.clear();
    CloseRabTable();
    QVector<QVector<int>> rab;
    rab << top << L(2350, 600, 2350, 2000) << L(207, 607, 207, 1993) << L(2343, 607, 2343, 1993);
    rab << L(207, 2000, 2343, 2000);
    for (int i = 1; i <= 6; ++i) rab << L(ColPos[i], 607, ColPos[i], 2000);  // down to CurY
    EXPECT_EQ(Lines(), rab);
}

TEST_F(PrintTable, CentredCellsAndRaisedUnitDigits) {
    ColPos[2] = 1000;
    ColPos[3] = 1301;
    CurY = 800;
    WrapText = QStringLiteral("Kode");
    PrintCellCentered(2);
    const CanvasCall* t = At("Kode");
    EXPECT_EQ(t->x(), CenteredX(1000, 1301, canvas->textWidth(QStringLiteral("Kode"))));
    EXPECT_EQ(t->y(), 800);
    EXPECT_EQ(CellTextX, t->x());

    PrintFontSize = 10;
    canvas->setFontSize(10);
    for (const char* unit : {"m2", "M3", "m1", "M1", "M2", "m3"}) {
        canvas->calls.clear();
        CellTextX = 1500;
        WrapText = QString::fromUtf8(unit);
        PrintUnitText();
        const auto texts = canvas->texts();
        ASSERT_EQ(texts.size(), 2u) << unit;
        const QString letter = QString::fromUtf8(unit).left(1);
        EXPECT_EQ(texts[0]->text, letter);
        EXPECT_EQ(texts[0]->x(), 1500);
        EXPECT_EQ(texts[0]->y(), 800);
        EXPECT_EQ(texts[0]->font.size, 10);
        EXPECT_EQ(texts[1]->text, QString::fromUtf8(unit).mid(1));
        EXPECT_EQ(texts[1]->font.size, 8);
        EXPECT_EQ(texts[1]->x(), 1500 + canvas->textWidth(letter));
        // Two points smaller with its top on the line's top: raised, and
        // inside its own line (clear of the line above).
        EXPECT_EQ(texts[1]->y(), 800);
        EXPECT_EQ(canvas->font().size, 10);  // back to the body size
    }
    for (const char* unit : {"m22", "m 2", "kg", "M4", "", "m2 ", "bh"}) {
        canvas->calls.clear();
        CellTextX = 1500;
        WrapText = QString::fromUtf8(unit);
        PrintUnitText();
        EXPECT_EQ(canvas->textStrings(), QStringList{QString::fromUtf8(unit)}) << unit;
        EXPECT_EQ(canvas->texts()[0]->x(), 1500);
    }
}

TEST_F(PrintTable, HeadersStartBelowTheTextOrAtTheTopMargin) {
    for (int i = 0; i <= 6; ++i) ColPos[i] = 207 + 300 * i;
    // First page: 100 units below CurY.
    CurY = 500;
    PageState = 0;
    PrintResourceTableHeader();
    EXPECT_EQ(RowTop, 600);
    EXPECT_TRUE(canvas->hasLine(200, 600, 2350, 600));
    EXPECT_EQ(At("Uraian")->y(), 620);
    EXPECT_EQ(At("Uraian")->font.size, 12);
    EXPECT_NE(At("Keterangan"), nullptr);
    EXPECT_TRUE(canvas->hasLine(207, 700, 2343, 700));
    EXPECT_EQ(CurY, 720);
    EXPECT_EQ(canvas->font().size, 10);

    // Continuation page: at the top margin whatever CurY was.
    canvas->calls.clear();
    CurY = 2900;
    PageState = 2;
    ViewMode = 11;
    PrintResourceTableHeader();
    EXPECT_EQ(RowTop, 150);
    EXPECT_TRUE(canvas->hasLine(200, 150, 2350, 150));
    EXPECT_EQ(At("Uraian")->y(), 170);
    EXPECT_EQ(canvas->findText(QStringLiteral("Keterangan")), nullptr);  // its mode-11 title instead
    EXPECT_NE(At("Merk/Spesifikasi"), nullptr);
    EXPECT_EQ(CurY, 270);

    canvas->calls.clear();
    PageState = 0;
    CurY = 500;
    PrintHargaSatuanTableHeader();
    EXPECT_EQ(RowTop, 600);
    EXPECT_EQ(At("Uraian Pekerjaan")->y(), 640);
    EXPECT_EQ(At("Keterangan")->y(), 640);
    EXPECT_EQ(At("Kode")->y(), 610);
    EXPECT_EQ(At("Analisis")->y(), 670);
    EXPECT_EQ(At("Harga Satuan")->y(), 610);
    EXPECT_TRUE(canvas->hasLine(207, 730, 2343, 730));
    EXPECT_EQ(CurY, 750);

    canvas->calls.clear();
    CurY = 500;
    ColPos[3] = 2343;  // the recapitulation's amount column, wide enough for its 12-point heading
    PrintRekapTableHeader();
    EXPECT_EQ(RowTop, 600);
    EXPECT_EQ(At("Jumlah Harga")->y(), 620);
    EXPECT_EQ(At("Jumlah Harga")->font.size, 12);
    EXPECT_EQ(At("No.")->y(), 650);
    EXPECT_EQ(At("(Rupiah)")->y(), 680);
    EXPECT_TRUE(canvas->hasLine(207, 750, 2343, 750));
    EXPECT_EQ(CurY, 750);
    EXPECT_EQ(canvas->font().size, 12);
}

TEST_F(PrintTable, RabHeaderOfBothModels) {
    RabColumns();
    CurY = 500;
    StandardVariant = 1;
    PrintRabTableHeader();
    EXPECT_EQ(RowTop, 600);
    EXPECT_EQ(SegmentTop, 600);
    EXPECT_EQ(At("No.")->y(), 640);
    EXPECT_EQ(At("Satuan")->y(), 640);
    EXPECT_EQ(At("Perkiraan")->y(), 620);
    EXPECT_EQ(At("Kode")->y(), 620);
    EXPECT_EQ(At("Kode")->font.size, 10);
    EXPECT_EQ(At("Analisis")->y(), 680);
    EXPECT_EQ(At("Kuantitas")->y(), 680);
    EXPECT_EQ(canvas->findTexts(QStringLiteral("(Rupiah)")).size(), 2u);
    EXPECT_TRUE(canvas->hasLine(207, 740, 2343, 740));
    EXPECT_TRUE(canvas->hasLine(ColPos[2], 600, ColPos[2], 740));
    EXPECT_TRUE(canvas->hasLine(ColPos[3], 600, ColPos[3], 740));
    EXPECT_EQ(CurY, 740);

    canvas->calls.clear();
    StandardVariant = 0;
    PageState = 2;
    PrintRabTableHeader();
    EXPECT_EQ(RowTop, 150);
    const CanvasCall* kode = At("Kode mata");
    const CanvasCall* bayar = At("Pembayaran");
    EXPECT_EQ(kode->font.size, 8);
    EXPECT_EQ(bayar->font.size, 8);
    EXPECT_EQ(kode->y(), 170);
    EXPECT_EQ(bayar->y(), 230);
    EXPECT_EQ(At("Kuantitas")->font.size, 10);
    EXPECT_EQ(canvas->findText(QStringLiteral("Analisis")), nullptr);
}

TEST_F(PrintTable, AnalysisHeaderAndFormRule) {
    ColPos[1] = MarginLeft + ScaleToPrinter(100);
    ColPos[2] = MarginLeft + ScaleToPrinter(200);
    ColPos[3] = MarginLeft + ScaleToPrinter(1050);
    ColPos[4] = MarginLeft + ScaleToPrinter(1200);
    ColPos[5] = MarginLeft + ScaleToPrinter(1350);
    ColPos[6] = MarginLeft + ScaleToPrinter(1600);
    ColPos[7] = MarginLeft + ScaleToPrinter(1900);
    ColPos[8] = PageRight - LineThick;
    CurY = 1000;
    PrintAnalisisTableHeader();
    EXPECT_EQ(RowTop, 970);
    EXPECT_EQ(Lines()[0], L(300, 970, 2350, 970));
    EXPECT_EQ(Lines()[1], L(307, 977, 2343, 977));
    EXPECT_EQ(At("No")->y(), 1000);
    EXPECT_EQ(At("No")->font.size, 11);
    EXPECT_EQ(At("Koef")->y(), 1000);
    EXPECT_EQ(At("Harga")->y(), 975);
    EXPECT_EQ(canvas->findTexts(QStringLiteral("Satuan")).back()->y(), 1025);
    EXPECT_EQ(CurY, 1095);
    EXPECT_EQ(Lines().back(), L(307, 1102, 2343, 1102));
    EXPECT_EQ(canvas->font().size, 10);

    canvas->calls.clear();
    SegmentTop = 800;
    CurY = 1000;
    DrawAnalisisFormRule();
    EXPECT_EQ(CurY, 1055);
    EXPECT_EQ(Lines(), (QVector<QVector<int>>{L(ColPos[1], 1055, ColPos[6], 1055),
                                               L(ColPos[2], 800, ColPos[2], 1055),
                                               L(ColPos[3], 800, ColPos[3], 1055),
                                               L(ColPos[4], 800, ColPos[4], 1055)}));
}

TEST_F(PrintTable, CountWrappedLinesIsWhatTheWrapPrints) {
    const QString cases[] = {
        QStringLiteral("Beton"),
        QStringLiteral("Pasangan batu kali 1:4"),
        QStringLiteral("Pekerjaan pasangan dinding bata merah tebal setengah batu dengan campuran satu semen "
                       "empat pasir termasuk plesteran acian"),
        QStringLiteral("Supercalifragilistic ok"),
        QStringLiteral("dua  blanko  di antara kata"),
        QString(),
    };
    for (const int width : {60, 400, 900}) {
        for (const QString& text : cases) {
            canvas->calls.clear();
            CurY = 100;
            WrapText = QStringLiteral("sisa");
            const int counted = CountWrappedLines(text, width);
            EXPECT_EQ(WrapText, QStringLiteral("sisa"));  // left alone
            EXPECT_TRUE(canvas->texts().empty());         // nothing printed
            WrapText = text;
            PrintWrappedText(10, width, 45);
            EXPECT_EQ(counted, int(canvas->texts().size())) << text.toStdString() << " in " << width;
        }
    }
}

// A unit in its column: on one line (its digit raised) when it fits, else
// wrapped at its blanks inside the column, the row growing by its lines;
// set smaller only when that keeps its widest word whole, a word too wide
// even then broken inside the column in the row's font.
TEST_F(PrintTable, UnitsWrapInsideTheirColumn) {
    RabColumns();
    const int32_t left = ColPos[3], right = ColPos[4];  // the RAB's unit column, 160 units
    struct Case {
        const char* prefix;
        const char* unit;
        int lines;        // 0: more than one
        bool smaller;     // some line set below the row's size
    } cases[] = {
        {"", "m2", 1, false},
        {"1 ", "m3", 1, false},
        {"/", "kg", 1, false},
        {"", "titik instalasi", 2, true},  // "instalasi" a little wider than the column
        {"", "titik dua kafe hollow eksterior termasuk pekerjaan", 0, true},
        {"", "pemasangan", 1, true},  // one word wider than the column
        {"", "titikholloweksteriorbertulangtermasuklantai", 0, false},
        {"/", "titikholloweksteriorbertulangtermasuklantai", 0, false},
    };
    for (const Case& c : cases) {
        canvas->calls.clear();
        canvas->setFontSize(10);
        PrintFontSize = 10;
        CurY = 1000;
        const QString prefix = QString::fromUtf8(c.prefix), unit = QString::fromUtf8(c.unit);
        const int expected = UnitLinesInCell(prefix, unit, left, right);
        const int lines = PrintUnitInCell(prefix, unit, left, right);
        EXPECT_EQ(lines, expected) << c.unit;
        if (c.lines > 0) {
            EXPECT_EQ(lines, c.lines) << c.unit;
        } else {
            EXPECT_GT(lines, 1) << c.unit;
        }
        EXPECT_EQ(CurY, 1000) << c.unit;
        EXPECT_EQ(canvas->font().size, 10) << c.unit;
        QString printed;
        bool smaller = false;
        int row = 0;
        std::vector<CanvasCall> texts;
        for (const CanvasCall* t : canvas->texts()) texts.push_back(*t);
        for (const CanvasCall& call : texts) {
            const CanvasCall* t = &call;
            printed += t->text;
            // Inside the column, clear of both rules.
            canvas->setFontSize(t->font.size);
            EXPECT_GE(t->x(), left + LineThick) << c.unit << " " << t->text.toStdString();
            EXPECT_LE(t->x() + canvas->textWidth(t->text), right - LineThick) << c.unit << " " << t->text.toStdString();
            canvas->setFontSize(10);
            if (t->font.size < 10 && !(lines == 1 && t->text.size() == 1 && t->text[0].isDigit())) smaller = true;
            if (lines > 1) {
                EXPECT_EQ(t->y(), 1000 + RowHeight1 * row++) << c.unit;
            }
        }
        EXPECT_EQ(smaller, c.smaller) << c.unit;
        EXPECT_EQ(printed.remove(QLatin1Char(' ')), QString(prefix + unit).remove(QLatin1Char(' '))) << c.unit;
    }
}

// A code or label wider than its cell is set smaller down to the floor and,
// when even that is too wide, broken over lines RowHeight1 apart inside the
// cell, every piece between the rules and nothing lost; the counts say as
// many lines as are printed, and the font comes back.
TEST_F(PrintTable, CodesFitTheirCellByTheFiguresRule) {
    struct Case {
        const char* text;
        int32_t width;  // between the rules, in dots
        bool broken;
    };
    const Case cases[] = {
        {"AHSP.6.1.1.2.3a", 600, false},  // fits in the row's font
        {"BM.MMMM.WWW.001", 330, false},  // fits a few points smaller
        {"BM.MMMM.WWW.001", 120, true},   // broken even at the floor
        {"MEKANIKAL.LIFT1", 120, true},
        {"M3/JAM MMMMMM", 90, true},
    };
    for (const Case& c : cases) {
        for (bool centred : {false, true}) {
            canvas->calls.clear();
            canvas->setFontSize(10);
            CurY = 1000;
            const int32_t left = 500, right = left + c.width;
            const QString text = QString::fromUtf8(c.text);
            const int counted = centred ? FittedCenteredLines(text, left, right) : FittedLeftLines(text, left + LineThick, right);
            const int lines = centred ? PrintFittedCentered(text, left, right) : PrintFittedLeft(text, left + LineThick, right);
            EXPECT_EQ(counted, lines) << c.text;
            EXPECT_EQ(lines > 1, c.broken) << c.text << " in " << c.width;
            QString joined;
            // (copies: setting the font below records a call, which may move the recorded ones)
            std::vector<CanvasCall> texts;
            for (const CanvasCall* t : canvas->texts()) texts.push_back(*t);
            ASSERT_EQ(int(texts.size()), lines) << c.text;
            for (size_t i = 0; i < texts.size(); ++i) {
                const CanvasCall* t = &texts[i];
                joined += t->text;
                EXPECT_EQ(t->y(), 1000 + int(i) * RowHeight1);
                EXPECT_GE(t->font.size, kMinFittedFontSize);
                canvas->setFontSize(t->font.size);
                // Clear of the rules: a centred piece by half a rule's
                // width on each side, a piece from the left by a whole one.
                const int32_t clear = centred ? LineThick / 2 : LineThick;
                EXPECT_GE(t->x(), left + (centred ? clear : LineThick)) << c.text;
                EXPECT_LE(t->x() + canvas->textWidth(t->text), right - clear) << c.text << " piece " << t->text.toStdString();
            }
            canvas->setFontSize(10);
            EXPECT_EQ(QString(joined).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' '))) << c.text;
            EXPECT_EQ(canvas->font().size, 10);
        }
    }
}
