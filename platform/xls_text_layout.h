#pragma once
// How much room a text takes in a worksheet cell, for the rows that the
// workbook writer sizes itself (rows with wrapped text and no height of
// their own): LibreOffice and Gnumeric, unlike Excel, keep the height
// stored in the file, so the writer must store one that fits.
//
//     const double width = ColumnWidthPoints(40, book.defaultFont());   // a column of 40 characters
//     const int lines = WrappedLineCount(text, cellFont, width - kCellPaddingPoints);
//     const double height = lines * LineHeightPoints(cellFont);
//
// The widths are those of the fonts the documents use (Calibri, Arial,
// Times New Roman; any other font is measured as Arial), bold or not. The
// estimate errs on the safe side: lines break only at blanks (spreadsheet
// programs also break after hyphens), and a word wider than the line is cut
// between characters.
#include <QString>
#include <cstdint>

#include "platform/xls_writer.h"

namespace xls {

// Room taken from a cell's width by its left and right margins, in points
// (a little more than LibreOffice and Gnumeric take).
inline constexpr double kCellPaddingPoints = 6.0;

// Width of a text in one line, in points.
double TextWidthPoints(const QString& text, const Font& font);

// Widths of a text in thousandths of its font's size, whatever the size:
// of its whole line (every character counted as TextWidthPoints counts it)
// and of its widest word (between blanks and line feeds). EmPoints() gives
// the width in points at a size exactly as TextWidthPoints() counts it, so
// that a text measured once is judged at every size it is tried in.
struct TextEms {
    std::uint32_t line = 0;
    std::uint32_t widestWord = 0;
};
TextEms MeasureTextEms(const QString& text, const Font& font);
inline double EmPoints(std::uint32_t ems, double size) { return ems * size / 1000.0; }

// Width of a column of `characters` characters of the workbook's default
// font (the width of its digits, as spreadsheet programs count), in points.
double ColumnWidthPoints(double characters, const Font& defaultFont);

// Width of a column of `characters` characters as the widest-printing of
// the spreadsheet programs prints it, in points: LibreOffice counts the
// width of the default font's digits (ColumnWidthPoints), Excel a digit in
// whole pixels at 96 dots per inch and 5 pixels more per column, Gnumeric a
// character of Calibri as 0.6 of the font size. A hidden column takes none.
double PrintedColumnWidthPoints(double characters, const Font& defaultFont);

// Width of a column of `characters` characters as the narrowest-showing of
// the spreadsheet programs shows it, in points: LibreOffice counts the
// width of the default font's digits (ColumnWidthPoints), Gnumeric a digit
// in whole pixels at 96 dots per inch, which is narrower for a font whose
// digit is rounded down (Arial 10: 7 pixels for 7.4).
double NarrowestColumnWidthPoints(double characters, const Font& defaultFont);

// Number of lines a text takes when wrapped within `widthPoints`: each line
// feed starts a line, words go to the next line when they do not fit. At
// least 1.
int WrappedLineCount(const QString& text, const Font& font, double widthPoints);

// Height of one line of text in the font, in points (1.3 times its size,
// as the writer counts the lines of setRowHeight()).
double LineHeightPoints(const Font& font);

// The shortest text in which spreadsheet programs show a number of the
// format without "###": "#,##0" and its decimals in full ("1,234,567.00"),
// the general format with its whole part only ("-1234568"), as these
// programs drop the decimals of a general number that has no room for them.
// Thousands are grouped with commas, decimals follow a point (the other
// locales' separators are about as wide).
QString NumberText(double value, NumberFormat format);
// The width of that text in the font, in points (measured without building
// the text).
double NumberWidthPoints(double value, NumberFormat format, const Font& font);

}  // namespace xls
