#pragma once
// Table primitives of the printed documents, drawn inside the page frame
// (documents/print_frame.h): double rules at the table's edges, the three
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

// WrapText + one blank split after every blank into WrapWords (each word
// keeps its trailing blank; two blanks in a row give an element that is a
// single blank); WrapText is left empty.
void SplitTextWords();

// The word-wrap rule of the tables, for the description in WrapText: when
// its printed width is at most `width` it is printed at (x0, CurY);
// otherwise the words are laid out greedily (each word followed by one more
// blank), every full line printed at (x0, CurY) followed by CurY += step
// and `afterBreak`, the last line printed at (x0, CurY). A first word wider
// than the column gives an empty first line.
void PrintWrappedText(int32_t x0, int32_t width, int32_t step,
                      const std::function<void()>& afterBreak = {});

// The printed width of `text` in the printer's current font, each text
// shaped once per font while the printer stays the same.
int PrintTextWidth(const QString& text);

// The lines of the word-wrap rule for `text` (WrapWordLines,
// core/textutil.h) in `width` dots, in the printer's current font.
QStringList WrapPrintLines(const QString& text, int32_t width);

// The number of lines PrintWrappedText prints for `text` in `width` (at
// least 1), measured with the printer's current font; nothing is printed and
// WrapText is left alone. A document uses it to keep a row on one page.
int CountWrappedLines(const QString& text, int32_t width);

// Double rules across the frame at CurY, and down both frame edges from
// RowTop to CurY.
void DrawTableTopBorder();
void DrawTableBottomBorder();
void DrawTableSideBorders();

// Closing a table at CurY.
void CloseResourceTable();     // column rules 1..5, side borders, bottom border
void CloseHargaSatuanTable();  // bottom border, side borders, column rules 1..5
void CloseRabTable();          // side borders, single rule, column rules 1..6 down to CurY

// WrapText centred in column i at CurY; CellTextX := where it starts.
void PrintCellCentered(int i);

// WrapText as a unit at (CellTextX, CurY): "M1", "m1", "M2", "m2", "M3",
// "m3" get their digit raised and two points smaller than PrintFontSize.
void PrintUnitText();

// The table headers; each leaves CurY on (or just below) its bottom rule.
void PrintAnalisisTableHeader();
void PrintHargaSatuanTableHeader();
void PrintRekapTableHeader();
void PrintRabTableHeader();
void PrintResourceTableHeader();

// One line down, then the rule that ends a component group of the model-2
// analysis form and its inner column rules from SegmentTop.
void DrawAnalisisFormRule();
