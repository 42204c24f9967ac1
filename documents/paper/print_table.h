#pragma once
// Table primitives of the printed documents, drawn inside the page frame
// (documents/paper/print_frame.h): double rules at the table's edges, the three
// table closers, centred cell text, units with raised digits, the word
// splitting and word-wrap rule of long descriptions, the five table headers
// and the rule that ends a group of the model-2 analysis form.
//
// They work on the table state of core/globals.h: ColPos (column rules,
// column i = ColPos[i] .. ColPos[i+1]), RowTop, SegmentTop, WrapText,
// WrapWords, CellTextX, PrintFontSize, and on the frame values (CurY,
// MarginLeft, PageRight, LineThick ...). Every rule is drawn with the
// printer's current pen.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "core/cell_text.h"

// WrapText + one blank split after every blank into WrapWords (each word
// keeps its trailing blank; two blanks in a row give an element that is a
// single blank); WrapText is left empty.
void SplitTextWords();

// The word-wrap rule of the tables, for the description in WrapText: when
// its printed width is at most `width` it is printed at (x0, CurY);
// otherwise the words are laid out greedily (each word followed by one more
// blank), every full line printed at (x0, CurY) followed by CurY += step
// and `afterBreak`, the last line printed at (x0, CurY). A word wider than
// the column is broken where the column ends.
void PrintWrappedText(int32_t x0, int32_t width, int32_t step,
                      const std::function<void()>& afterBreak = {});

// The printed width of `text` in the printer's current font, each text
// shaped once per font while the printer stays the same.
int PrintTextWidth(const QString& text);

// The lines of the word-wrap rule for `text` (WrapWordLines,
// platform/shown_text.h) in `width` dots, in the printer's current font; a
// word wider than `width` is broken where the width ends (WrapInCell).
QStringList WrapPrintLines(const QString& text, int32_t width);

// The number of lines PrintWrappedText prints for `text` in `width` (at
// least 1), measured with the printer's current font; nothing is printed and
// WrapText is left alone. A document uses it to keep a row on one page.
int CountWrappedLines(const QString& text, int32_t width);

// ---- Texts that must stay inside a cell or a frame ----------------------------------------

// The smallest font a figure or label is made to fit its cell with.
constexpr int kMinFittedFontSize = kFigureMinFont;

// The line from which a table document breaks its page: the printable page
// height less BottomReserve.
int32_t PageLimit();

// True when a row of `lines` lines, `step` apart, starting at CurY would
// have a line at or below PageLimit(): such a row goes to the next page
// whole, since the wrap of its text does not check the page.
bool RowCrossesPageLimit(int lines, int32_t step);

// The current font made a point smaller at a time, down to
// kMinFittedFontSize, until `text` is at most `width` dots wide; the size in
// force afterwards (the caller puts the font back).
int ShrinkFontToFit(const QString& text, int32_t width);

// `text` at CurY inside the cell from the rule at `left` to `right` (dots;
// the left rule is kept clear by LineThick), by the one rule of every
// figure, code and label in a cell: in the row's font when it fits, else a
// point smaller at a time down to kMinFittedFontSize, and when even that is
// too wide wrapped at its blanks (broken inside a word where it must) in
// that size over lines RowHeight1 apart below CurY (CurY stays); the font
// comes back afterwards. Each returns the number of lines: the row grows
// by them.
// - PrintFittedRight: a figure right-aligned at `right`, broken after its
//   decimal separator first (PrintFigureInCell).
// - PrintFittedCentered: centred between the rules (LineThick kept clear of
//   the right one too).
// - PrintFittedLeft: starting at x, kept LineThick left of the rule at `right`.
// FittedCenteredLines and FittedLeftLines count the lines without printing.
int PrintFittedRight(const QString& text, int32_t left, int32_t right);
// The room a column needs between its rules for the widest of `figures` set
// in kMinFittedFontSize of the current font (LineThick kept clear of both
// rules): a table whose figure column is narrower than that moves the
// column's left rule to give it this room, so that its figures are set
// smaller but never broken. The font comes back afterwards.
int32_t FigureColumnRoom(const QStringList& figures);
int PrintFittedCentered(const QString& text, int32_t left, int32_t right);
int PrintFittedLeft(const QString& text, int32_t x, int32_t right);
int FittedCenteredLines(const QString& text, int32_t left, int32_t right);
int FittedLeftLines(const QString& text, int32_t x, int32_t right);

// `text` broken into lines of at most `width` dots in the current font: at
// blanks where it can, inside a word wider than the whole width; a width of
// zero or less keeps it whole on one line. Never empty. Each text is wrapped
// once per font and width (WrapLines, platform/wrap_lines.h).
QStringList WrapToWidth(const QString& text, int32_t width);

// Prints the lines of WrapToWidth(text, width) at x, the first at CurY and
// each further one `step` lower (CurY ends on the last line); centred
// between x and x + width when `centred`. Returns the number of lines.
int PrintWrappedLines(const QString& text, int32_t x, int32_t width, int32_t step, bool centred = false);

// Texts side by side at CurY, each centred in its span (left and right in
// dots) and wrapped inside it, lines `step` apart: the columns of a
// signature block. CurY ends on the last line of the text that took most
// lines.
struct CenteredSpan {
    QString text;
    int32_t left, right;
};
void PrintCenteredSpans(std::initializer_list<CenteredSpan> spans, int32_t step);
// The number of lines the tallest of them takes; nothing is printed.
int CenteredSpanLines(std::initializer_list<CenteredSpan> spans);

// A line of a letter or statement as it fits in `width` dots in the
// current font: broken after its last blank that fits (its indent kept on
// the first part), a word wider than the whole width cut where it must;
// a width of 0 or less leaves the line whole.
QStringList FitLineToWidth(const QString& line, int32_t width);

// `colon` + `value` at (x, CurY), wrapped inside the frame (PageRight less
// LineThick): further lines `step` lower start under the value's first
// letter; CurY ends on the last line.
void PrintColonValue(int32_t x, const QString& colon, const QString& value, int32_t step);
// The same kept left of `right` (LineThick clear of it): a label or a
// figure stands right of it on the line.
void PrintColonValueWithin(int32_t x, const QString& colon, const QString& value, int32_t right, int32_t step);

// A number (a Roman numeral, an item number) starting at x, at CurY, kept
// left of `right`: in a smaller font when needed and, when even the
// smallest is too wide, over lines `step` apart below CurY (CurY stays).
// The number of lines printed.
int PrintNumberInCell(const QString& text, int32_t x, int32_t right, int32_t step);

// A figure right-aligned at `right` at height y, kept right of `left`: in
// the current font when it fits, else smaller down to kMinFittedFontSize,
// and when even that is too wide broken after its decimal separator (or
// where it must) over lines `step` apart. The font comes back afterwards.
// The number of lines printed.
int PrintFigureInCell(const QString& text, int32_t left, int32_t right, int32_t y, int32_t step);

// Double rules across the frame at CurY, and down both frame edges from
// RowTop to CurY.
void DrawTableTopBorder();
void DrawTableBottomBorder();
void DrawTableSideBorders();

// Closing a table at CurY.
void CloseResourceTable();     // column rules 1..5, side borders, bottom border
void CloseHargaSatuanTable();  // bottom border, side borders, column rules 1..5
void CloseRabTable();          // side borders, single rule, column rules 1..6 down to CurY

// WrapText centred in column i at CurY; CellTextX := where it starts. A
// text wider than the column is set smaller, then broken
// (PrintFittedCentered); the number of lines. CellCenteredLines counts
// them for `text` without printing.
int PrintCellCentered(int i);
int CellCenteredLines(int i, const QString& text);

// WrapText as a unit at (CellTextX, CurY): "M1", "m1", "M2", "m2", "M3",
// "m3" get their digit raised and two points smaller than PrintFontSize.
void PrintUnitText();

// A unit in the cell from the rule at `left` to the rule at `right`
// (LineThick kept clear of both), after `prefix` ("1 " of a unit price, "/"
// of a resource price; may be empty), centred at CurY in the printer's
// current font (PrintFontSize). When it is wider than the cell it wraps
// inside the cell at its blanks, lines RowHeight1 apart below CurY (CurY
// stays), set smaller (down to kMinFittedFontSize) only as far as its
// widest word needs; a word wider than the cell even then is broken where
// the cell ends, in the row's font. The number of lines: the row grows by them.
// With `x` at or right of `left` the unit starts there instead of being
// centred (a column whose heading stands on the left).
int PrintUnitInCell(const QString& prefix, const QString& unit, int32_t left, int32_t right, int32_t x = -1);
// The number of lines PrintUnitInCell takes; nothing is printed.
int UnitLinesInCell(const QString& prefix, const QString& unit, int32_t left, int32_t right);

// The table headers; each leaves CurY on (or just below) its bottom rule.
void PrintAnalisisTableHeader();
void PrintHargaSatuanTableHeader();
void PrintRekapTableHeader();
void PrintRabTableHeader();
void PrintResourceTableHeader();

// One line down, then the rule that ends a component group of the model-2
// analysis form and its inner column rules from SegmentTop.
void DrawAnalisisFormRule();
