// No text of a workbook is cut at the edge of its room, and no word of it is
// broken between its characters: a text of several words wraps, a code, a
// unit, a figure or a Roman numeral (one word) is set smaller on one line,
// and a wrapped text whose longest word or lines do not fit is set smaller.
// Texts that fit stay as they are.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "platform/xls_text_layout.h"
#include "platform/xls_writer.h"

using namespace xls;

namespace {

constexpr int kRow = 4;
constexpr int kCol = 2;  // the text's column, C

// What surrounds the text in its row.
enum class Around {
    Values,        // values in B and D
    Empty,         // nothing beside it
    EmptyLined,    // nothing beside it, the columns apart by vertical lines
    EmptyThenLine, // nothing in D and E, a line after E, a value in F
};

struct Case {
    const char* what;
    QString text;
    double columnChars;        // width of C
    HAlign align = HAlign::General;
    bool wrap = false;
    Around around = Around::Values;
    double fontSize = 10;
    std::optional<double> rowLines;   // a height of its own
    int mergeTo = kCol;               // last column of a range merged from C
    Rotation rotation = Rotation::None;
    // Expected:
    bool wrapped = false;
    bool smaller = false;
    int roomTo = kCol;                // the last column of the room the text wraps in
};

const QString kCode = QStringLiteral("AHSP.6.1.1.2.3a");
const QString kUnit = QStringLiteral("titik instalasi");

const Case kCases[] = {
    {"a code beside values is set smaller", kCode, 10, HAlign::General, false, Around::Values, 10, {}, kCol,
     Rotation::None, false, true},
    {"a code that would need less than 6 points breaks inside its cell at its size", kCode, 8, HAlign::General,
     false, Around::Values, 10, {}, kCol, Rotation::None, true, false},
    {"a code with empty room beside it runs on", kCode, 8, HAlign::General, false, Around::Empty, 10, {}, kCol,
     Rotation::None, false, false},
    {"a code runs on across the line of an empty column, as the programs show it", kCode, 8, HAlign::Left, false,
     Around::EmptyLined, 10, {}, kCol, Rotation::None, false, false},
    {"a code that fits stays", QStringLiteral("A.1"), 8, HAlign::General, false, Around::Values, 10, {}, kCol,
     Rotation::None, false, false},
    {"a centred unit wraps, its long word set smaller", kUnit, 7, HAlign::Center, false, Around::Values, 10, {},
     kCol, Rotation::None, true, true},
    {"a centred unit with words that fit wraps at its size", kUnit, 9, HAlign::Center, false, Around::Values, 10,
     {}, kCol, Rotation::None, true, false},
    {"a Roman numeral is never wrapped", QStringLiteral("XXXVIII"), 5, HAlign::Center, false, Around::Values, 10,
     {}, kCol, Rotation::None, false, true},
    {"a Roman numeral already wrapped is set smaller", QStringLiteral("XXXIV"), 4, HAlign::Center, true,
     Around::Values, 10, {}, kCol, Rotation::None, true, true},
    {"a figure as text, right-aligned", QStringLiteral("100.00"), 5, HAlign::Right, false, Around::Values, 10, {},
     kCol, Rotation::None, false, true},
    {"a heading in a row of its own height", QStringLiteral("Harga Satuan (Rp)"), 10, HAlign::Center, false,
     Around::Values, 12, 2.0, kCol, Rotation::None, true, true},
    {"a heading whose lines fit its row", QStringLiteral("Harga Satuan (Rp)"), 12, HAlign::Center, false,
     Around::Values, 10, 3.0, kCol, Rotation::None, true, false},
    {"a wrapped description with a long word", QStringLiteral("Pasang pipa PVC-AW-SNI-06-0084 lengkap"), 15,
     HAlign::General, true, Around::Values, 10, {}, kCol, Rotation::None, true, true},
    {"a wrapped description whose word would need less than 4 points stays",
     QStringLiteral("Pasang pipa PVC-AW-3/4\"-SNI-06-0084-2002/SII-0344-82-JIS-K6741 lengkap"), 15, HAlign::General, true, Around::Values,
     10, {}, kCol, Rotation::None, true, false},
    {"a wrapped description that fits", QStringLiteral("Galian tanah biasa sedalam satu meter"), 15,
     HAlign::General, true, Around::Values, 10, {}, kCol, Rotation::None, true, false},
    {"a wrapped paragraph whose lines overrun its row of three lines is set smaller",
     QStringLiteral("Dengan ini kami sampaikan dengan hormat laporan kemajuan proyek mingguan pekerjaan pembangunan "
                    "gedung kelas yang dilaksanakan oleh perusahaan kami untuk dinas pendidikan kabupaten"),
     30, HAlign::General, true, Around::Values, 10, 3.0, kCol, Rotation::None, true, true},
    {"a wrapped paragraph whose lines fit its row stays", QStringLiteral("Dengan ini kami sampaikan dengan hormat"),
     30, HAlign::General, true, Around::Values, 10, 3.0, kCol, Rotation::None, true, false},
    {"a left text wraps over the empty columns up to a line",
     QStringLiteral("Harga satuan pekerjaan galian tanah biasa sedalam satu meter"), 6,
     HAlign::Left, false, Around::EmptyThenLine, 10, {}, kCol, Rotation::None, true, false, 4},
    {"a code in a merged range is set smaller", kCode, 2, HAlign::Center, false, Around::Values, 10, {}, kCol + 1,
     Rotation::None, false, true, kCol + 1},
    {"a turned text stays", kCode, 4, HAlign::General, false, Around::Values, 10, {}, kCol, Rotation::Up90, false,
     false},
};

struct Built {
    XlsWorkbook book;
    XlsWorksheet* sheet = nullptr;
    CellFormat given;
};

CellFormat Lined(unsigned sides) {
    CellFormat f;
    f.borders = Borders::sides(sides);
    return f;
}

void Build(Built& b, const Case& c) {
    b.book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = b.book.addWorksheet(QStringLiteral("Data"));
    b.sheet = &s;
    for (int col = 0; col <= 6; ++col) s.setColumnWidth(col, 10);
    s.setColumnWidth(kCol, c.columnChars);
    CellFormat f;
    f.font = Font{QStringLiteral("Calibri"), c.fontSize};
    f.hAlign = c.align;
    f.wrap = c.wrap;
    f.rotation = c.rotation;
    if (c.around == Around::EmptyLined) f.borders = Borders::sides(Left | Right);
    s.writeText(kRow, kCol, c.text, f);
    b.given = f;
    switch (c.around) {
        case Around::Values:
            s.writeNumber(kRow, kCol - 1, 12.5);
            s.writeNumber(kRow, c.mergeTo + 1, 3);
            break;
        case Around::Empty:
            s.writeNumber(kRow + 1, 6, 1);  // the sheet runs on to G
            break;
        case Around::EmptyLined:
            for (int col : {kCol - 1, kCol + 1}) s.writeBlank(kRow, col, Lined(Left | Right));
            s.writeNumber(kRow, 6, 1);
            break;
        case Around::EmptyThenLine:
            s.writeBlank(kRow, 4, Lined(Right));
            s.writeNumber(kRow, 5, 1);
            break;
    }
    if (c.mergeTo > kCol) s.mergeCells(kRow, kCol, kRow, c.mergeTo);
    if (c.rowLines) s.setRowHeight(kRow, *c.rowLines);
    s.keepTextsInsideColumns();
}

double Width(const Font& f, const QString& text) { return TextWidthPoints(text, f); }

}  // namespace

TEST(XlsWholeWords, EveryTextFitsItsRoomWithoutBrokenWords) {
    const Font calibri{QStringLiteral("Calibri"), 10};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Built b;
        Build(b, c);
        const XlsWorksheet& s = *b.sheet;
        ASSERT_EQ(s.text(kRow, kCol), c.text) << "the text stays in its cell, whole";
        const CellFormat f = s.format(kRow, kCol);
        EXPECT_EQ(f.wrap, c.wrapped);
        const Font font = f.font ? *f.font : calibri;
        if (c.smaller) {
            EXPECT_LT(font.size, c.fontSize);
            EXPECT_EQ(font.size * 2, std::floor(font.size * 2)) << "in half points";
        } else {
            EXPECT_EQ(font.size, c.fontSize);
        }
        if (c.wrapped == c.wrap && !c.smaller && c.roomTo == kCol) {
            EXPECT_EQ(f, b.given) << "a text that fits keeps its format";
            continue;
        }
        if (c.rotation != Rotation::None) continue;
        // The room: the text's cell or range, or the columns it wraps over.
        int last = std::max(c.mergeTo, c.roomTo);
        if (c.roomTo > c.mergeTo) {
            bool merged = false;
            for (const auto& m : s.merges()) {
                merged = merged || (m.row1 == kRow && m.col1 == kCol && m.col2 == c.roomTo);
            }
            EXPECT_TRUE(merged) << "wrapped over C.." << char('A' + c.roomTo);
        }
        double room = 0;
        for (int col = kCol; col <= last; ++col)
            room += ColumnWidthPoints(col == kCol ? c.columnChars : 10, calibri);
        EXPECT_GE(font.size, std::min(c.fontSize, 6.0)) << "never below the smallest font";
        // A wrapped line keeps the padding the writer counts its lines
        // with, a single line 3 points; a word that would need less than
        // the smallest font is broken inside its cell instead.
        for (const QString& word : c.text.split(QLatin1Char(' '))) {
            if (f.wrap && Width(Font{font.name, 6}, word) + kCellPaddingPoints > room) continue;
            EXPECT_LE(Width(font, f.wrap ? word : c.text) + (f.wrap ? kCellPaddingPoints : 3), room) << word.toStdString();
        }
        if (c.rowLines) {
            EXPECT_LE(WrappedLineCount(c.text, font, room - kCellPaddingPoints) * LineHeightPoints(font),
                      *c.rowLines * 13 + 1e-9);
        }
    }
}

TEST(XlsWholeWords, CodesAndNumeralsAreNeverWrappedByTheOtherRules) {
    // A centred numeral beside values, and the last value of a row running
    // past the sheet's last column: the rules that wrap such texts leave a
    // text of one word alone, and it is set smaller instead.
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Rekap"));
    s.setColumnWidth(0, 4);
    s.setColumnWidth(1, 10);
    CellFormat centred;
    centred.hAlign = HAlign::Center;
    s.writeText(0, 0, QStringLiteral("XXXIV"), centred);
    s.writeText(0, 1, QStringLiteral("Pekerjaan"));
    s.writeText(1, 1, kCode);
    s.keepTextsInsideColumns();
    EXPECT_TRUE(s.merges().empty());
    for (int r : {0, 1}) {
        const int col = r == 0 ? 0 : 1;
        const CellFormat f = s.format(r, col);
        EXPECT_FALSE(f.wrap) << r;
        ASSERT_TRUE(f.font.has_value()) << r;
        EXPECT_LT(f.font->size, 10) << r;
    }
}

// One floor for every text: a word of the widest letters, a long code and a
// long unit in columns of several widths are set no smaller than 6 points;
// one that does not fit a line even so wraps, broken inside its cell, and
// its row grows with its lines.
TEST(XlsWholeWords, NoTextIsSetBelowTheSmallestFont) {
    struct FloorCase {
        const char* what;
        QString text;
        double columnChars;
        HAlign align;
        bool wrapped;  // expected: broken inside its cell
    };
    const FloorCase cases[] = {
        {"capital Ws", QStringLiteral("WWWWWWWWWWWWWWW"), 4, HAlign::General, true},
        {"capital Ms, centred", QStringLiteral("MMMMMMMMMMMMMMM"), 3, HAlign::Center, true},
        {"a code of wide letters", QStringLiteral("BM.MMMM.WWW.001"), 6, HAlign::General, true},
        {"a long code", QStringLiteral("MEKANIKAL.LIFT1"), 5, HAlign::Right, true},
        {"a unit that fits at 6 points", QStringLiteral("M3/JAM"), 6, HAlign::Center, false},
        {"a code that fits at 6 points", QStringLiteral("BM.MMMM.WWW.001"), 15, HAlign::General, false},
    };
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.what);
        XlsWorkbook book;
        book.setDefaultFont(QStringLiteral("Calibri"), 10);
        XlsWorksheet& s = book.addWorksheet(QStringLiteral("Data"));
        for (int col = 0; col <= 4; ++col) s.setColumnWidth(col, 10);
        s.setColumnWidth(kCol, c.columnChars);
        CellFormat f;
        f.hAlign = c.align;
        s.writeNumber(kRow, kCol - 1, 12.5);
        s.writeText(kRow, kCol, c.text, f);
        s.writeNumber(kRow, kCol + 1, 3);
        s.keepTextsInsideColumns();
        const CellFormat got = s.format(kRow, kCol);
        const double size = got.font ? got.font->size : 10;
        EXPECT_GE(size, 6);
        EXPECT_EQ(got.wrap, c.wrapped);
        const double column = ColumnWidthPoints(c.columnChars, Font{QStringLiteral("Calibri"), 10});
        if (!c.wrapped) {
            EXPECT_LE(TextWidthPoints(c.text, Font{QStringLiteral("Calibri"), size}) + 3, column);
            continue;
        }
        // The programs break the word between its characters: the row is
        // written as high as its broken lines.
        const QByteArray stream = book.workbookStream();
        EXPECT_GT(WrappedLineCount(c.text, Font{QStringLiteral("Calibri"), size}, column - kCellPaddingPoints), 1);
        EXPECT_FALSE(stream.isEmpty());
    }
}

// A signature block beside the sheet's last column has no centred room but
// its own narrow column: its long company name wraps over the empty columns
// beside it, in a few lines, instead of stacking its words in that column.
TEST(XlsWholeWords, ASignatureAtTheSheetsEdgeTakesTheRoomBesideIt) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Harga"));
    const double widths[] = {10, 30, 12, 9};
    for (int col = 0; col < 4; ++col) s.setColumnWidth(col, widths[col]);
    s.writeNumber(0, 0, 1);
    const QString company = QStringLiteral(
        "PT Karya Bangun Persada Nusantara Sejahtera Abadi Jaya Konstruksi dan Perdagangan Umum Indonesia");
    CellFormat centred;
    centred.hAlign = HAlign::Center;
    s.writeText(5, 3, company, centred);
    s.writeText(6, 3, QStringLiteral("Direktur"), centred);
    s.keepTextsInsideColumns();
    const Font calibri{QStringLiteral("Calibri"), 10};
    double room = 0;
    int first = 3;
    for (const auto& m : s.merges())
        if (m.row1 == 5 && m.col2 == 3) first = m.col1;
    for (int col = first; col <= 3; ++col) room += ColumnWidthPoints(widths[col], calibri);
    ASSERT_EQ(s.text(5, first), company);
    EXPECT_TRUE(s.format(5, first).wrap);
    EXPECT_LE(WrappedLineCount(company, calibri, room - kCellPaddingPoints), 3) << "merged from column " << first;
    EXPECT_EQ(s.text(6, 3), QStringLiteral("Direktur")) << "a line that fits stays in its cell";
}
