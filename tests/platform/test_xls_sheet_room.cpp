// Room for what a sheet shows: rows as high as their largest font, columns
// as wide as their numbers, and sheets no wider than the paper. The file is
// read back by xlrd (heights, widths and the page-setup records) and drawn
// by Gnumeric (ssconvert to PDF) and LibreOffice, whose pages pdftotext
// reads. The preparing test has both programs print the workbooks of the
// columns and of the wide sheets at once (tests/support/printed_workbooks.h);
// each wide sheet is a case of its own.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMultiHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cctype>
#include <cmath>

#include "platform/xls_text_layout.h"
#include "platform/xls_writer.h"
#include "tests/support/printed_workbooks.h"

using namespace xls;

namespace {

// Row heights, column widths and the page setup of every sheet, by xlrd and
// from the raw records.
const char* kRoomScript = R"PY(
import sys, json, struct
import xlrd
from xlrd import compdoc
path = sys.argv[1]
book = xlrd.open_workbook(path, formatting_info=True, logfile=sys.stderr)
out = {'sheets': []}
for sh in book.sheets():
    out['sheets'].append({
        'cols': {str(k): v.width for k, v in sh.colinfo_map.items()},
        'rows': {str(k): v.height for k, v in sh.rowinfo_map.items()},
        'defrow': sh.default_row_height,
    })
stream = compdoc.CompDoc(open(path, 'rb').read(), logfile=sys.stderr).get_named_stream('Workbook')
raw, pos = [], 0
while pos + 4 <= len(stream):
    rc, ln = struct.unpack('<HH', stream[pos:pos + 4])
    d = stream[pos + 4:pos + 4 + ln]
    pos += 4 + ln
    if rc == 0x0809 and struct.unpack('<H', d[2:4])[0] == 0x10:
        raw.append({})
    elif rc == 0xA1 and raw:
        paper, scale, start, fw, fh, flags = struct.unpack('<HHHHHH', d[:12])
        raw[-1].update({'paper': paper, 'scale': scale, 'fitw': fw, 'fith': fh, 'flags': flags})
    elif rc == 0x81 and raw:
        raw[-1]['fit'] = bool(struct.unpack('<H', d)[0] & 0x0100)
for s, r in zip(out['sheets'], raw):
    s['setup'] = r
print(json.dumps(out))
)PY";

QJsonObject sheetRoom(const QString& path, int sheet = 0) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kRoomScript), path});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput())
        .object()[QStringLiteral("sheets")]
        .toArray()[sheet]
        .toObject();
}

// A word of a PDF: its page and box (points, y growing downwards).
struct PdfWord {
    int page;
    double x1, y1, x2, y2;
};

struct PdfText {
    int pages = 0;
    QMultiHash<QString, PdfWord> words;
};

// The workbook as a program prints it (from the shelf the preparing test
// filled, or printed now), read by pdftotext.
PdfText pdfWords(const QString& pdf);
PdfText printedBy(const QString& xls, printedwb::Reader reader) {
    const printedwb::Printout p = printedwb::Shelf(QStringLiteral("xls_sheet_room")).Print(xls, reader);
    EXPECT_GE(p.exitCode, 0) << "the program did not end";
    EXPECT_EQ(p.exitCode, 0) << p.errors.toStdString();
    return pdfWords(p.pdf);
}
PdfText gnumericPages(const QString& xls) { return printedBy(xls, printedwb::Reader::GnumericPdfAssistant); }

// One line of a font, 1.3 times its size, in 1/20 point.
int lineTwips(double size) { return int(std::ceil(size * 1.3 * 20 - 1e-9)); }

// LibreOffice, where it is installed (it is not needed by the build).
bool hasLibreOffice() { return printedwb::HasLibreOffice(); }

PdfText pdfWords(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    PdfText out;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++out.pages;
            continue;
        }
        out.words.insert(m.captured(5), {out.pages - 1, m.captured(1).toDouble(), m.captured(2).toDouble(),
                                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return out;
}

// The workbook as LibreOffice prints it.
PdfText libreOfficePages(const QString& xls) { return printedBy(xls, printedwb::Reader::LibreOffice); }

class XlsSheetRoomTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const QString& name) const { return tmp.filePath(name); }
};

}  // namespace

// ---- the workbooks of the columns and of the wide sheets ---------------------------------------

namespace {

// A number in a column: its width as set (0 hidden, -1 not set: the
// default of 8), the value, its format and font, and whether the column
// must widen.
struct ColumnCase {
    int col;
    double width;
    double value;
    NumberFormat format;
    std::optional<Font> font;
    bool widened;
};

std::vector<ColumnCase> ColumnCases() {
    const Font bold12{QStringLiteral("Calibri"), 12, Bold};
    return {
        {1, 9, 123456.78, NumberFormat::Thousands2, std::nullopt, true},       // "123,456.78"
        {2, 9, 12345678.5, NumberFormat::Thousands2, std::nullopt, true},      // "12,345,678.50"
        {3, 9, 12.5, NumberFormat::Thousands2, std::nullopt, false},           // fits
        {4, 0, 98765432.1, NumberFormat::Thousands2, std::nullopt, false},     // hidden
        {5, -1, 2345678901.0, NumberFormat::Thousands, std::nullopt, true},     // default width
        {6, 4, 123456, NumberFormat::General, std::nullopt, true},             // "123456"
        {7, 6, 0.0012, NumberFormat::Thousands4, std::nullopt, true},          // "0.0012"
        {8, 9, -765432.25, NumberFormat::Thousands2, bold12, true},            // bold, 12 points
    };
}

// The daily report's sheet of numbers, saved as `file`.
void WriteNumbersBook(const QString& file) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Lap Harian"));
    auto number = [](NumberFormat n, std::optional<Font> font = std::nullopt) {
        CellFormat f;
        f.number = n;
        f.font = font;
        f.borders = Borders::all();
        return f;
    };
    for (const ColumnCase& c : ColumnCases()) {
        if (c.width >= 0) s.setColumnWidth(c.col, c.width);
        s.writeNumber(0, c.col, 1, number(c.format, c.font));  // a narrow number above the wide one
        s.writeNumber(1, c.col, c.value, number(c.format, c.font));
    }
    // A formula's result counts; so does a number merged over two columns.
    s.setColumnWidth(9, 5);
    s.writeFormula(2, 9, QStringLiteral("=B2*1000"), number(NumberFormat::Thousands2));
    s.setColumnWidth(10, 5);
    s.setColumnWidth(11, 5);
    s.writeNumber(3, 10, 1234567.89, number(NumberFormat::Thousands2));
    s.mergeCells(3, 10, 3, 11);
    book.save(file);
}

enum class Expect { Kept, Lowered, Fitted };
struct WideCase {
    const char* name;
    std::vector<double> widths;  // characters of Calibri 10
    int scale;
    PaperSize paper;
    bool landscape;
    QString runOn;  // a text running on from the last column of a row
    bool fittedByDocument;
    Expect expect;
};
void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

const std::vector<WideCase> kWideCases = {
    // 180 mm between the margins of A4 is 510 points: 84 characters of
    // Calibri 10 as Gnumeric counts them, 100 as LibreOffice does.
    {"fits", {5, 35, 10, 9, 15}, 100, PaperSize::A4, false, {}, false, Expect::Kept},
    {"fits at its scaling", {5, 35, 10, 9, 15, 15}, 93, PaperSize::A4, false, {}, false, Expect::Kept},
    {"too wide for Gnumeric", {5, 35, 10, 9, 15, 15}, 100, PaperSize::A4, false, {}, false, Expect::Lowered},
    {"model-2 form", {6, 24, 6, 9, 15, 18, 1, 20}, 93, PaperSize::A4, false, {}, false, Expect::Lowered},
    {"too wide for all", {5, 45, 10, 10, 15, 15, 15, 12}, 93, PaperSize::A4, false, {}, false, Expect::Fitted},
    {"landscape Letter", {5, 60, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}, 100, PaperSize::Letter, true, {},
     false, Expect::Fitted},
    {"a title running on", {5, 35, 10, 9, 15}, 100, PaperSize::A4, false,
     QStringLiteral("REKAPITULASI RENCANA ANGGARAN BIAYA PEKERJAAN PEMBANGUNAN GEDUNG SEKOLAH DASAR NEGERI"),
     false, Expect::Fitted},
    {"fitted by the document", {5, 60, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}, 100, PaperSize::A4, false,
     {}, true, Expect::Fitted},
};
constexpr int kWideRows = 120;

QString WideBookName(const WideCase& c) {
    return QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".xls");
}

// A sheet of `c`'s columns, its first and last column named in every row,
// saved as `file`.
void WriteWideBook(const WideCase& c, const QString& file) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Lembar"));
    s.pageSetup().leftMm = 20;
    s.pageSetup().rightMm = 10;
    s.pageSetup().scalePercent = c.scale;
    s.pageSetup().paper = c.paper;
    s.pageSetup().landscape = c.landscape;
    if (c.fittedByDocument) s.pageSetup().fitToPage = true;  // one page wide and tall
    const int last = int(c.widths.size()) - 1;
    for (int col = 0; col <= last; ++col) s.setColumnWidth(col, c.widths[std::size_t(col)]);
    CellFormat framed;
    framed.borders = Borders::all();
    for (int r = 0; r < kWideRows; ++r) {
        s.writeText(r + 1, 0, QStringLiteral("A%1").arg(r), framed);
        for (int col = 1; col < last; ++col) s.writeBlank(r + 1, col, framed);
        s.writeText(r + 1, last, QStringLiteral("Z%1").arg(r), framed);
    }
    if (!c.runOn.isEmpty()) s.writeText(0, last, c.runOn + QStringLiteral(" UJUNG"));
    book.save(file);
}

class XlsWideSheets : public XlsSheetRoomTest, public ::testing::WithParamInterface<WideCase> {};

}  // namespace

// ---- both programs print the workbooks at once -------------------------------------------------

// The workbooks of the columns and of every wide sheet, as their tests
// write them, printed by Gnumeric and LibreOffice at once.
TEST(PreparedSheets, BothProgramsPrintTheWorkbooksAtOnce) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QStringList files{tmp.filePath(QStringLiteral("harian.xls"))};
    WriteNumbersBook(files.back());
    for (const WideCase& c : kWideCases) {
        files << tmp.filePath(WideBookName(c));
        WriteWideBook(c, files.back());
    }
    for (const QString& f : files) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    const printedwb::Shelf shelf(QStringLiteral("xls_sheet_room"));
    shelf.Clear();
    shelf.Prepare(files, {printedwb::Reader::GnumericPdfAssistant, printedwb::Reader::LibreOffice});
}

// ---- rows --------------------------------------------------------------------------------------

// A row with a value in a large font and no height of its own is at least
// one line of that font high, as the cover sheet's 20- and 32-point lines
// need; Gnumeric then draws the large text inside its row, between the
// markers at the top of its row and of the next.
TEST_F(XlsSheetRoomTest, RowsAreAsHighAsTheirLargestFont) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 14);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Sampul"));
    s.setColumnWidth(1, 40);
    const int line = book.lineHeightTwips();
    enum class Kind { Text, Number, Blank };
    const struct Case {
        int row;
        Kind kind;
        double size;
        unsigned style;
        int expected;  // height in 1/20 point; 0: at least the font's line
        const char* word;
    } cases[] = {
        {1, Kind::Text, 20, Regular, 0, "LAPORANduapuluh"},
        {3, Kind::Text, 32, Bold, 0, "TAHUNtigapuluhdua"},
        {5, Kind::Number, 24, Regular, 0, "2026"},
        {7, Kind::Text, 14, Bold, line, "PEKERJAAN"},      // the default size: the default height
        {9, Kind::Text, 8, Regular, line, "kecil"},        // a smaller font keeps the default height
        {11, Kind::Blank, 32, Regular, line, nullptr},    // an empty cell shows no line
    };
    CellFormat top;
    top.vAlign = VAlign::Top;
    for (int r = 0; r <= 13; ++r) s.writeText(r, 0, QStringLiteral("M%1").arg(r), top);
    for (const Case& c : cases) {
        CellFormat f;
        f.font = Font{QStringLiteral("Calibri"), c.size, c.style};
        f.hAlign = HAlign::Center;
        if (c.kind == Kind::Text) s.writeText(c.row, 1, QString::fromLatin1(c.word), f);
        else if (c.kind == Kind::Number) s.writeNumber(c.row, 1, QString::fromLatin1(c.word).toDouble(), f);
        else s.writeBlank(c.row, 1, f);
    }
    // A height of its own stays, however large the font.
    CellFormat large;
    large.font = Font{QStringLiteral("Calibri"), 32};
    s.writeText(12, 1, QStringLiteral("tetap"), large);
    s.setRowHeight(12, 1);
    // A large text merged over two rows shares its line between them.
    large.font->size = 40;
    s.writeText(13, 2, QStringLiteral("gabung"), large);
    s.mergeCells(13, 2, 14, 2);
    const QString file = path(QStringLiteral("sampul.xls"));
    book.save(file);

    const QJsonObject rows = sheetRoom(file)[QStringLiteral("rows")].toObject();
    auto height = [&](int r) {
        return rows.contains(QString::number(r)) ? rows[QString::number(r)].toInt() : line;
    };
    for (const Case& c : cases) {
        if (c.expected) EXPECT_EQ(height(c.row), c.expected) << c.row;
        else EXPECT_GE(height(c.row), lineTwips(c.size)) << c.row;
    }
    EXPECT_EQ(height(12), line);
    EXPECT_GE(height(13) + height(14), lineTwips(40));

    const PdfText pdf = gnumericPages(file);
    for (const Case& c : cases) {
        if (c.kind == Kind::Blank) continue;
        const auto word = pdf.words.values(QString::fromLatin1(c.word));
        const auto own = pdf.words.values(QStringLiteral("M%1").arg(c.row));
        const auto next = pdf.words.values(QStringLiteral("M%1").arg(c.row + 1));
        ASSERT_EQ(word.size(), 1) << c.word;
        ASSERT_EQ(own.size(), 1) << c.row;
        ASSERT_EQ(next.size(), 1) << c.row;
        EXPECT_GE(word.front().y1, own.front().y1 - 1) << c.word;   // not above its row
        EXPECT_LE(word.front().y2, next.front().y1 + 1) << c.word;  // nor into the next
    }
}

// ---- columns -----------------------------------------------------------------------------------

// A number wider than its column would show as "###" (the daily report's
// "DATANG" and "SISA" of six-digit quantities): the column is written as
// wide as its widest number in its format and font; a number merged over
// columns widens the last of them; a hidden column stays hidden and a
// column with room keeps its width.
TEST_F(XlsSheetRoomTest, ColumnsAreWideEnoughForTheirNumbers) {
    const Font calibri{QStringLiteral("Calibri"), 10};
    const double digit = ColumnWidthPoints(1, calibri);
    const std::vector<ColumnCase> cases = ColumnCases();
    const QString file = path(QStringLiteral("harian.xls"));
    WriteNumbersBook(file);

    const QJsonObject cols = sheetRoom(file)[QStringLiteral("cols")].toObject();
    auto chars = [&](int col) {
        return cols.contains(QString::number(col)) ? cols[QString::number(col)].toInt() / 256.0 : 8.0;
    };
    auto needed = [&](double value, NumberFormat n, const Font& font) {
        return (TextWidthPoints(NumberText(value, n), font) + kCellPaddingPoints) / digit;
    };
    for (const ColumnCase& c : cases) {
        const double set = c.width < 0 ? 8 : c.width;
        if (c.widened) EXPECT_GE(chars(c.col), needed(c.value, c.format, c.font.value_or(calibri))) << c.col;
        else EXPECT_EQ(chars(c.col), set) << c.col;
    }
    EXPECT_GE(chars(9), needed(123456780, NumberFormat::Thousands2, calibri));
    EXPECT_EQ(chars(10), 5);
    EXPECT_GE(chars(10) + chars(11), needed(1234567.89, NumberFormat::Thousands2, calibri));

    // Gnumeric, and LibreOffice where it is installed, show every number,
    // none as "###" (Gnumeric's minus sign is U+2212).
    for (const bool libreOffice : {false, true}) {
        if (libreOffice && !hasLibreOffice()) continue;
        SCOPED_TRACE(libreOffice ? "LibreOffice" : "Gnumeric");
        const PdfText pdf = libreOffice ? libreOfficePages(file) : gnumericPages(file);
        QSet<QString> shownWords;
        for (auto it = pdf.words.begin(); it != pdf.words.end(); ++it) {
            EXPECT_FALSE(it.key().contains(QLatin1Char('#'))) << it.key().toStdString();
            shownWords.insert(QString(it.key()).replace(QChar(0x2212), QLatin1Char('-')));
        }
        for (const QString& shown : {QStringLiteral("123,456.78"), QStringLiteral("12,345,678.50"),
                                     QStringLiteral("2,345,678,901"), QStringLiteral("123456"),
                                     QStringLiteral("0.0012"), QStringLiteral("-765,432.25"),
                                     QStringLiteral("123,456,780.00"), QStringLiteral("1,234,567.89")})
            EXPECT_TRUE(shownWords.contains(shown)) << shown.toStdString();
    }
}

TEST(XlsNumberText, TheShortestTextWithoutHashes) {
    const struct {
        double value;
        NumberFormat format;
        const char* text;
    } cases[] = {
        {1234567.891, NumberFormat::Thousands2, "1,234,567.89"},
        {-1234.5, NumberFormat::Thousands, "-1,235"},
        {999.99999, NumberFormat::Thousands2, "1,000.00"},
        {-0.001, NumberFormat::Thousands2, "0.00"},
        {0.5, NumberFormat::Thousands4, "0.5000"},
        {123456.75, NumberFormat::General, "123457"},
        {-42, NumberFormat::General, "-42"},
        {100, NumberFormat::Thousands, "100"},
    };
    const Font fonts[] = {{QStringLiteral("Calibri"), 10}, {QStringLiteral("Arial"), 12, Bold}};
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value, c.format), QString::fromLatin1(c.text)) << c.text;
        for (const Font& f : fonts)
            EXPECT_NEAR(NumberWidthPoints(c.value, c.format, f), TextWidthPoints(QString::fromLatin1(c.text), f), 1e-9)
                << c.text;
    }
}

// ---- pages -------------------------------------------------------------------------------------

// A sheet wider than the paper between its margins at its own scaling
// (every model-2 analysis form and the RAB sheet spilled their last
// columns onto pages of their own) is written one page wide: fitted to one
// page wide and as many pages tall as it needs when LibreOffice too finds
// it too wide, else (only Gnumeric, which counts 6 points a character of
// Calibri 10 where LibreOffice counts its digits' 5.07, or Excel find it
// too wide) at a scaling lowered to fit the widest measure. A sheet that
// fits keeps its scaling; a sheet fitted by the document keeps its own
// fitting. Gnumeric and LibreOffice print every row whole on one page: its
// first and last column on the same page.
TEST_P(XlsWideSheets, ArePrintedOnePageWide) {
    const WideCase& c = GetParam();
    const int rows = kWideRows;
    SCOPED_TRACE(c.name);
    const QString file = path(WideBookName(c));
    WriteWideBook(c, file);

    const QJsonObject setup = sheetRoom(file)[QStringLiteral("setup")].toObject();
    EXPECT_EQ(setup[QStringLiteral("fit")].toBool(), c.expect == Expect::Fitted);
    EXPECT_EQ(setup[QStringLiteral("flags")].toInt() & 0x02, c.landscape ? 0 : 2);
    const int scale = setup[QStringLiteral("scale")].toInt();
    if (c.expect == Expect::Lowered) {
        EXPECT_LT(scale, c.scale);
        EXPECT_GE(scale, c.scale * 80 / 100);
    } else {
        EXPECT_EQ(scale, c.scale);  // the document's own, also kept in the file when fitted
    }
    if (c.expect == Expect::Fitted) {
        EXPECT_EQ(setup[QStringLiteral("fitw")].toInt(), 1);
        EXPECT_EQ(setup[QStringLiteral("fith")].toInt(), c.fittedByDocument ? 1 : 0);
    }

    for (const bool libreOffice : {false, true}) {
        if (libreOffice && !hasLibreOffice()) continue;
        SCOPED_TRACE(libreOffice ? "LibreOffice" : "Gnumeric");
        const PdfText pdf = libreOffice ? libreOfficePages(file) : gnumericPages(file);
        for (int r = 0; r < rows; ++r) {
            const auto first = pdf.words.values(QStringLiteral("A%1").arg(r));
            const auto lastWord = pdf.words.values(QStringLiteral("Z%1").arg(r));
            ASSERT_EQ(first.size(), 1) << r;
            ASSERT_EQ(lastWord.size(), 1) << r;
            EXPECT_EQ(first.front().page, lastWord.front().page) << "row " << r;
        }
        if (!c.runOn.isEmpty()) {
            const auto end = pdf.words.values(QStringLiteral("UJUNG"));
            ASSERT_EQ(end.size(), 1);
            EXPECT_EQ(end.front().page, 0);
        }
        // Fitted by the writer, the rows are not squeezed onto one page.
        if (c.fittedByDocument) {
            EXPECT_EQ(pdf.pages, 1);
        } else {
            EXPECT_GT(pdf.pages, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WideSheetsArePrintedOnePageWide, XlsWideSheets, ::testing::ValuesIn(kWideCases),
                         [](const ::testing::TestParamInfo<WideCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// ---- texts inside the columns ------------------------------------------------------------------

// A header value longer than the sheet is wide (the RAB's "Kegiatan" row)
// wraps in a range merged to the last column, and its label stands on its
// first line; a merged title wider than its range wraps there. A short
// value stays as it is. A right-aligned text cut at the sheet's first
// column wraps in its cell, and one in a row with a height of its own wraps
// to the last column in a font small enough (no smaller than 6 points) for its lines to fit the row. Every column up to the last one is written with its width, the
// default ones too, so that every program measures the sheet alike.
TEST_F(XlsSheetRoomTest, TextsStayInsideTheSheetsColumns) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("RAB"));
    s.setColumnWidth(0, 5);
    s.setColumnWidth(1, 17);
    s.setColumnWidth(2, 18);
    const QString activity = QStringLiteral(
        ": Rehabilitasi dan Peningkatan Prasarana Gedung Sekolah Dasar Negeri di Kabupaten Gowa Provinsi "
        "Sulawesi Selatan Tahun Anggaran 2026");
    s.writeText(0, 1, QStringLiteral("Kegiatan"));
    s.writeText(0, 2, activity);
    s.writeText(1, 1, QStringLiteral("Lokasi"));
    s.writeText(1, 2, QStringLiteral(": Gowa"));
    s.writeText(2, 0, QStringLiteral("PEKERJAAN ") + activity.mid(2).toUpper());
    s.mergeCells(2, 0, 2, 4);
    s.setHAlign(2, 0, HAlign::Center);
    s.writeText(3, 2, activity);
    s.setHAlign(3, 2, HAlign::Right);
    s.writeText(4, 2, activity);
    s.setRowHeight(4, 1.5);
    s.writeNumber(5, 7, 2500000000.0, NumberFormat::Thousands);  // the last column: H

    s.keepTextsInsideColumns();
    auto merged = [&](int r1, int c1, int r2, int c2) {
        for (const auto& m : s.merges())
            if (m.row1 == r1 && m.col1 == c1 && m.row2 == r2 && m.col2 == c2) return true;
        return false;
    };
    EXPECT_TRUE(s.format(0, 2).wrap);
    EXPECT_TRUE(merged(0, 2, 0, 7));
    EXPECT_EQ(s.format(0, 1).vAlign, VAlign::Top);
    EXPECT_FALSE(s.format(1, 2).wrap);
    EXPECT_TRUE(s.format(2, 0).wrap);
    EXPECT_TRUE(merged(2, 0, 2, 4));
    EXPECT_TRUE(s.format(3, 2).wrap);
    EXPECT_EQ(s.format(3, 2).hAlign, HAlign::Right);
    EXPECT_TRUE(s.format(4, 2).wrap);
    EXPECT_TRUE(merged(4, 2, 4, 7));
    ASSERT_TRUE(s.format(4, 2).font.has_value());
    const Font smaller = *s.format(4, 2).font;
    EXPECT_LT(smaller.size, 10);
    double range = 0;
    for (int c = 2; c <= 7; ++c) range += ColumnWidthPoints(c == 2 ? 18 : 8, Font{QStringLiteral("Calibri"), 10});
    EXPECT_LE(WrappedLineCount(activity, smaller, range - kCellPaddingPoints) * LineHeightPoints(smaller),
              1.5 * lineTwips(10) / 20.0);
    EXPECT_GE(smaller.size, 6);  // the smallest font the workbooks use
    EXPECT_EQ(s.merges().size(), 3u);

    const QString file = path(QStringLiteral("rab.xls"));
    book.save(file);
    const QJsonObject room = sheetRoom(file);
    for (int c = 0; c <= 7; ++c) EXPECT_TRUE(room[QStringLiteral("cols")].toObject().contains(QString::number(c))) << c;
    EXPECT_GE(room[QStringLiteral("rows")].toObject()[QStringLiteral("0")].toInt(), 2 * lineTwips(10));  // two lines
}

// A centred text spreads to both sides of its cell and is cut where it
// would leave the sheet's columns or reach a neighbouring value (the cover
// sheet's work and company names, the company of a signature block). Such
// a text is wrapped, centred in a range merged over the empty columns
// around it (to the sheet's edges, or up to a neighbouring value or a
// table's vertical line) that keeps it about where it stood, its middle in
// the middle half of the text's cell (at the sheet's edge, where that is
// its own narrow column stacking it in more than three lines, the room
// beside it); it moves to the range's first cell,
// onto that cell's borders. A text with room (the analysis table's "Jumlah Harga" in
// its 12 characters between two headings, which the programs show whole),
// and a row with a height of its own, stay as they are.
TEST_F(XlsSheetRoomTest, CentredTextsWiderThanTheirRoomWrapInsideTheSheet) {
    const QString company = QStringLiteral(
        "PT Karya Bangun Persada Nusantara Sejahtera Abadi Jaya Konstruksi dan Perdagangan Umum Indonesia");
    const QString medium = QStringLiteral("Rehabilitasi Gedung Sekolah");
    enum class Frame { None, Box, Table };
    const struct Case {
        const char* name;
        int col;
        QString text;
        std::vector<int> neighbours;  // columns holding values of their own
        Frame frame;
        bool ownHeight;
        int shownCol, mergeFrom, mergeTo;  // where the text stands; its range (-1: none)
        bool wrapped;
    } cases[] = {
        {"fits its cell", 3, QStringLiteral("Direktur"), {}, Frame::None, false, 3, -1, -1, false},
        {"fills its table cell", 3, QStringLiteral("Jumlah Harga"), {2, 4}, Frame::Table, false, 3, -1, -1, false},
        {"fits the empty columns around it", 3, medium, {}, Frame::None, false, 3, -1, -1, false},
        {"too wide in an empty row", 3, company, {}, Frame::None, false, 0, 0, 6, true},
        {"too wide inside a box", 3, company, {}, Frame::Box, false, 0, 0, 6, true},
        {"too wide beside a value", 3, company, {5}, Frame::None, false, 2, 2, 4, true},
        {"too wide beside a value further off", 3, company, {6}, Frame::None, false, 1, 1, 5, true},
        {"leaving the first column", 0, medium, {}, Frame::None, false, 0, -1, -1, true},
        {"too wide in a framed table", 3, company, {}, Frame::Table, false, 3, -1, -1, true},
        {"too wide at the sheet's last column", 6, company, {}, Frame::None, false, 0, 0, 6, true},
        {"in a row with a height of its own", 3, company, {}, Frame::None, true, 3, -1, -1, false},
    };
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Sampul"));
    s.writeText(0, 0, QStringLiteral("Awal"));
    s.writeText(0, 6, QStringLiteral("Akhir"));  // the sheet's columns: A to G
    s.setColumnWidth(3, 12);
    CellFormat centred;
    centred.hAlign = HAlign::Center;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const int r = 2 + 2 * int(i);
        for (int col = 0; col <= 6; ++col) {
            unsigned sides = c.frame == Frame::Table ? unsigned(AllSides) : 0u;
            if (c.frame == Frame::Box && col == 0) sides |= Left;
            if (c.frame == Frame::Box && col == 6) sides |= Right;
            if (sides) s.setBorders(r, col, Borders::sides(sides));
        }
        CellFormat f = centred;
        f.borders = s.format(r, c.col).borders;
        s.writeText(r, c.col, c.text, f);
        for (int n : c.neighbours) s.writeText(r, n, QStringLiteral("Rp"), f);
        if (c.ownHeight) s.setRowHeight(r, 1);
    }

    s.keepTextsInsideColumns();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int r = 2 + 2 * int(i);
        EXPECT_EQ(s.text(r, c.shownCol), c.text);
        EXPECT_EQ(s.format(r, c.shownCol).hAlign, HAlign::Center);
        EXPECT_EQ(s.format(r, c.shownCol).wrap, c.wrapped);
        if (c.shownCol != c.col) {
            EXPECT_EQ(s.cellType(r, c.col), XlsWorksheet::CellType::Blank);
        }
        std::vector<XlsWorksheet::Merge> own;
        for (const auto& m : s.merges())
            if (m.row1 <= r && r <= m.row2) own.push_back(m);
        if (c.mergeFrom < 0) {
            EXPECT_TRUE(own.empty());
        } else {
            ASSERT_EQ(own.size(), 1u);
            EXPECT_EQ(own.front().row1, r);
            EXPECT_EQ(own.front().row2, r);
            EXPECT_EQ(own.front().col1, c.mergeFrom);
            EXPECT_EQ(own.front().col2, c.mergeTo);
        }
        for (int n : c.neighbours) {
            EXPECT_EQ(s.text(r, n), QStringLiteral("Rp"));
            // On the wrapped text's first line.
            EXPECT_EQ(s.format(r, n).vAlign, c.wrapped ? VAlign::Top : VAlign::Bottom);
        }
        // The box keeps its sides: the moved text takes the first cell's.
        if (c.frame == Frame::Box) {
            EXPECT_EQ(s.format(r, 0).borders, Borders::sides(Left));
            EXPECT_EQ(s.format(r, 6).borders, Borders::sides(Right));
        }
        if (c.frame == Frame::Table) {
            EXPECT_EQ(s.format(r, c.col).borders, Borders::all());
        }
    }
    EXPECT_EQ(s.text(0, 0), QStringLiteral("Awal"));
    EXPECT_FALSE(s.format(0, 0).wrap);

    // A row of the wrapped company name is as high as its lines; the rows
    // left as they were keep their height.
    const QString file = path(QStringLiteral("tengah.xls"));
    book.save(file);
    const QJsonObject rows = sheetRoom(file)[QStringLiteral("rows")].toObject();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const int height = rows[QString::number(2 + 2 * int(i))].toInt(book.lineHeightTwips());
        if (!c.wrapped) {
            EXPECT_EQ(height, book.lineHeightTwips()) << c.name;
        } else if (c.text == company) {
            EXPECT_GE(height, 2 * lineTwips(10)) << c.name;
        }
    }
}
