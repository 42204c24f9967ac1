#pragma once
// Excel 97-2003 (BIFF8, ".xls") workbook writer.
//
// A workbook is built in memory, one worksheet after another, and written
// at the end with save(). Cells are addressed by row and column counted from
// 0 (row 0 / column 0 is cell A1); a sheet holds rows 0..65535 and columns
// 0..255.
//
// Every cell call creates the cell when it does not exist yet. Writing a
// value keeps the cell's formatting (the number-format variants set the
// number format; the overloads with a CellFormat replace the whole format);
// formatting calls keep the cell's value, and formatting a cell without a
// value leaves an empty formatted cell. An empty text is stored as such an
// empty cell.
//
// A cell's look is a CellFormat: font (the workbook's default font unless
// one is set), number format, borders per side, background colour,
// horizontal and vertical alignment, word wrap and text rotation.
//
//     XlsWorkbook book;
//     book.setDefaultFont("Calibri", 10);
//     XlsWorksheet& sheet = book.addWorksheet("Rekap");
//     sheet.writeText(10, 0, "REKAPITULASI");
//     sheet.setFont(10, 0, Font{"Calibri", 16, Bold, colours::Black});
//     sheet.mergeCells(10, 0, 10, 4);
//     sheet.setHAlign(10, 0, HAlign::Center);
//     CellFormat money;
//     money.number = NumberFormat::Thousands;
//     money.borders = Borders::all();
//     sheet.writeNumber(20, 4, 1234567.89, money);
//     sheet.writeFormula(21, 4, "=SUM(E21:E21)", money);
//     sheet.setColumnWidth(1, 35);
//     sheet.pageSetup().leftMm = 20;
//     book.save("/path/RAB.xls");
//
// Errors (a refused sheet name, a bad formula, a cell outside the sheet, a
// file that cannot be written) are thrown as XlsError with a text for the
// user.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/xls_formula.h"

namespace xls {

// Error of the workbook writer or reader; what() is UTF-8 text for the user.
class XlsError : public std::runtime_error {
public:
    explicit XlsError(const QString& text);
    QString text() const { return QString::fromUtf8(what()); }
};

// ---------------------------------------------------------------------------
// Cell vocabulary

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// Colours the documents use. Colours of the standard palette are stored by
// their palette entry; any other colour replaces an unused palette entry.
namespace colours {
inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour White{255, 255, 255};
inline constexpr Colour Red{255, 0, 0};
inline constexpr Colour Blue{0, 0, 255};
inline constexpr Colour Yellow{255, 255, 0};           // header rows
inline constexpr Colour LightGrey{192, 192, 192};
inline constexpr Colour ScheduleWeek{220, 220, 22};    // weeks of a schedule bar
}  // namespace colours

enum class HAlign : std::uint8_t { General = 0, Left = 1, Center = 2, Right = 3 };
enum class VAlign : std::uint8_t { Top = 0, Center = 1, Bottom = 2 };

// Border line styles (values as stored in the file).
enum class LineStyle : std::uint8_t {
    None = 0, Thin = 1, Medium = 2, Dashed = 3, Dotted = 4, Thick = 5, Double = 6, Hair = 7
};

enum class NumberFormat : std::uint8_t {
    General,      // whole numbers without decimals, others as needed
    Thousands,    // "#,##0"
    Thousands2,   // "#,##0.00"
    Thousands4,   // "#,##0.0000"
};

enum class Rotation : std::uint8_t {
    None,
    Up90,    // 90 degrees counter-clockwise (reads upwards)
    Down90,  // 90 degrees clockwise (reads downwards)
};

// Sides of a cell, to be or-ed together.
enum BorderSide : unsigned { Top = 1, Left = 2, Right = 4, Bottom = 8, AllSides = 15 };

struct Borders {
    LineStyle top = LineStyle::None, left = LineStyle::None, right = LineStyle::None,
              bottom = LineStyle::None;
    // The given sides (BorderSide bits) in one style, the others none.
    static constexpr Borders sides(unsigned mask, LineStyle s = LineStyle::Thin) {
        Borders b;
        if (mask & Top) b.top = s;
        if (mask & Left) b.left = s;
        if (mask & Right) b.right = s;
        if (mask & Bottom) b.bottom = s;
        return b;
    }
    static constexpr Borders all(LineStyle s = LineStyle::Thin) { return sides(AllSides, s); }
    friend constexpr bool operator==(const Borders&, const Borders&) = default;
};

// Font style bits, to be or-ed together.
enum FontStyle : unsigned { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

struct Font {
    QString name = QStringLiteral("Arial");
    double size = 10;                 // points
    unsigned style = Regular;         // FontStyle bits
    std::optional<Colour> colour;     // none: the automatic text colour

    Font() = default;
    Font(const QString& name_, double size_, unsigned style_ = Regular, std::optional<Colour> colour_ = {})
        : name(name_), size(size_), style(style_), colour(colour_) {}
    friend bool operator==(const Font&, const Font&) = default;
};

struct CellFormat {
    std::optional<Font> font;         // none: the workbook's default font
    NumberFormat number = NumberFormat::General;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool wrap = false;
    Rotation rotation = Rotation::None;
    Borders borders;
    std::optional<Colour> fill;       // solid background; none: no fill
    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

enum class PaperSize : std::uint16_t { Letter = 1, Legal = 5, A4 = 9, F4 = 14 /* folio */ };

// Page layout of a worksheet. The defaults are those of a new Excel sheet.
// A sheet that is not fitted to pages and whose columns (as written, with
// a text running on from the last value of a row) are wider than the paper
// between the margins at scalePercent, as one of the spreadsheet programs
// measures them, is written one page wide: with the scaling lowered to what
// the widest measure needs when the narrowest one finds it fitting, else
// fitted to one page wide and as many pages tall as it needs.
struct PageSetup {
    double leftMm = 19.05, rightMm = 19.05, topMm = 25.4, bottomMm = 25.4;
    double headerMm = 12.7, footerMm = 12.7;
    int scalePercent = 100;           // 10..400; used unless fitToPage
    bool fitToPage = false;           // fit to fitWidth x fitHeight pages
    int fitWidth = 1, fitHeight = 1;  // 0 = as many as needed
    bool landscape = false;
    PaperSize paper = PaperSize::A4;
};

class XlsWorkbook;

// ---------------------------------------------------------------------------

class XlsWorksheet {
public:
    ~XlsWorksheet();
    XlsWorksheet(const XlsWorksheet&) = delete;
    XlsWorksheet& operator=(const XlsWorksheet&) = delete;

    const QString& name() const;

    // Values. Texts are stored as they are (at most 32767 characters),
    // except for control characters: of these only tab and line feed are
    // kept, a carriage return ends a line (before a line feed it goes, on its
    // own it becomes one), the others are left out.
    void writeText(int row, int col, const QString& text);
    void writeText(int row, int col, const QString& text, const CellFormat& format);
    // A number in the given number format; the cell's other formatting stays.
    void writeNumber(int row, int col, double value, NumberFormat number = NumberFormat::General);
    void writeNumber(int row, int col, double value, const CellFormat& format);
    // A formula such as "=D6*E6" or "=SUM(F6:F8)" (see xls_formula.h); its
    // result is computed when the workbook is written and stored with it.
    void writeFormula(int row, int col, const QString& formula);
    void writeFormula(int row, int col, const QString& formula, const CellFormat& format);
    // An empty cell with the given format.
    void writeBlank(int row, int col, const CellFormat& format);

    // Formatting of one cell, keeping its value.
    CellFormat format(int row, int col) const;
    void setFormat(int row, int col, const CellFormat& format);
    void setFont(int row, int col, const Font& font);
    // Change one property of the cell's font (its own, else the default font).
    void setFontSize(int row, int col, double size);
    void setFontStyle(int row, int col, unsigned style);
    void setNumberFormat(int row, int col, NumberFormat number);
    void setBorders(int row, int col, const Borders& borders);
    void setBackground(int row, int col, Colour colour);
    void setHAlign(int row, int col, HAlign align);
    void setVAlign(int row, int col, VAlign align);
    void setWordWrap(int row, int col, bool wrap);
    void setRotation(int row, int col, Rotation rotation);

    // A rectangular merged range by its corner cells. A range that overlaps
    // an earlier one replaces it; a single cell is not merged.
    void mergeCells(int row1, int col1, int row2, int col2);
    // Column width in characters of the default font; 0 hides the column.
    // A visible column is written wider where a number it shows needs more
    // room in its format (spreadsheet programs would show "###"); a number
    // merged over several columns widens the last of them.
    void setColumnWidth(int col, double characters);
    // Row height in text lines of the default font; 0 hides the row.
    // A row without a height of its own is as high as the largest font that
    // one of its values shows needs for a line, and a wrapped text gets the
    // height of its lines (estimated with the cell's font in the width of
    // its column or merged range); such heights are stored so that
    // spreadsheet programs keep them.
    void setRowHeight(int row, double lines);

    // Keeps the texts inside the sheet's columns: a text that is the last
    // value of its row and would run on past the last column of the sheet
    // (the last one holding a cell or a merged range), unwrapped, not
    // merged, not centred, right-aligned or rotated, in a row without a
    // height of its own, is wrapped in a range merged from its cell to that
    // column; such a text merged over its row's columns and wider than them
    // (which every program cuts at the range's edges) is wrapped there. A
    // centred text of a cell not under a merged range, unwrapped and not
    // rotated, in such a row, whose centred line would leave the sheet's
    // columns or reach a neighbouring value (where the programs cut it), is
    // wrapped in a range merged over the empty columns around it in its row
    // (up to a shown value, a merged range, the sheet's first and last
    // column, or a vertical border line between two columns), the widest
    // one whose middle lies in the middle half of its cell, and centred
    // there: it moves to the range's first cell, taking that cell's borders
    // and fill, and its own cell stays as an empty formatted one. The row
    // grows with the lines, and the row's other values stand on its first
    // line. LibreOffice prints nothing beyond the last column (it cut such a
    // text off), Gnumeric a page of its own. A text without blanks (a code,
    // a unit, a figure, a Roman numeral) is never wrapped by these rules.
    //
    // Then, in every row, no text is cut at the edges of its room (its
    // merged range, else its cell with the empty columns it runs on into)
    // and no word is broken between its characters: a text of several
    // words that does not fit wraps (a left-aligned one merged over the
    // empty columns up to a vertical line), a text of one word is set in a
    // smaller font that fits it on one line, and a wrapped text whose
    // longest word or whose lines (in a row with a height of its own) do
    // not fit is set in the largest smaller font that fits, in half points
    // (a text of several words no smaller than 4 points; one whose lines
    // would not fit a row of its own height even so stays unwrapped, as
    // the programs would draw the lines over the rows around). Widths are
    // judged with the widths of the fonts as LibreOffice, the narrowest
    // measure, lays the cells out. Texts that fit stay as they are. Called
    // before a document workbook is saved.
    void keepTextsInsideColumns();

    PageSetup& pageSetup();
    const PageSetup& pageSetup() const;

    // What a cell holds (for checks of the callers and tests).
    enum class CellType { None, Blank, Number, Text, Formula };
    CellType cellType(int row, int col) const;
    double number(int row, int col) const;   // 0 unless a number cell
    QString text(int row, int col) const;    // the text, or a formula's text
    struct Merge {
        int row1, col1, row2, col2;
    };
    const std::vector<Merge>& merges() const;

    struct Impl;  // internal

private:
    friend class XlsWorkbook;
    XlsWorksheet(XlsWorkbook& book, const QString& name);
    std::unique_ptr<Impl> d;
};

class XlsWorkbook {
public:
    XlsWorkbook();
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    // The default font of the workbook (initially Arial 10).
    void setDefaultFont(const QString& name, double size);
    const Font& defaultFont() const;

    // Adds a worksheet; it goes after the existing ones. A name that is
    // empty, longer than 31 characters, holds one of [ ] : * ? / \, begins or
    // ends with an apostrophe, or is already used (letter case ignored) is
    // refused with XlsError "\"<name>\" is not a valid worksheet name.".
    XlsWorksheet& addWorksheet(const QString& name);
    int worksheetCount() const;
    XlsWorksheet& worksheet(int index);
    const XlsWorksheet& worksheet(int index) const;

    // The rule for one name on its own (without the uniqueness check).
    static bool isValidWorksheetName(const QString& name);

    // The BIFF8 "Workbook" stream, and the complete file in memory.
    QByteArray workbookStream() const;
    QByteArray toBytes() const;

    // Writes the file. An existing file is replaced only after the new one
    // has been written completely; on any failure it stays as it was and
    // XlsError is thrown.
    void save(const QString& path) const;

    // Height of one text line of the default font, in 1/20 point.
    int lineHeightTwips() const;

private:
    friend class XlsWorksheet;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace xls
