#pragma once
// The line breaking of every output (printed tables and letters, the cells
// of the schedule's print, PDF and picture, the progress reports): words
// are added to a line while it stays within `width` (in the unit of
// `measure`), and the line ends before the word that does not fit. The outputs differ only in how a line
// is made of the words:
//  - WrapJoin::Tables, the word-wrap rule of the printed tables: each word
//    keeps its own blank and gets one more ("a  b  "); a line after a break
//    starts with the word alone; a word wider than the line stands alone and
//    overhangs (a first one gives an empty first line);
//  - WrapJoin::OneBlank, a cell's text: words joined by one blank (runs of
//    blanks and blanks at the ends dropped); a word wider than the line is
//    cut where it must;
//  - WrapJoin::AsTyped, a line of a letter or statement: its blanks and
//    indent kept, one blank dropped at each break; a word wider than the line
//    is cut where it must (the indent stays on its first part).
// A text that fits whole comes back as one line as it stands. A width of
// zero or less (or not a number) holds no character: the text comes back
// whole on one line, never one character per line. Lines are made of the
// text's shown form (DisplayText): a piece is no stored field. A cut keeps
// a character beyond U+FFFF whole. Never empty.
//
// Shaping a text is what costs in a print: with a finite `slack` every part
// is measured once and a line's width is the sum of its parts, which may
// differ from the whole line's by rounding and kerning at the joins, at
// most `slack` per part: only a line whose sum lies within that much of
// `width` is measured whole, so the lines are exactly those of measuring
// every line whole. Without it (the default) every line is measured whole.
//   const QStringList lines = WrapLines(text, 400, [&](const QString& t) { return canvas.textWidth(t); },
//                                       WrapJoin::Tables, 3);
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>

enum class WrapJoin { Tables, OneBlank, AsTyped };
using TextWidth = std::function<double(const QString&)>;
constexpr double kMeasureWhole = std::numeric_limits<double>::infinity();
QStringList WrapLines(const QString& text, double width, const TextWidth& measure, WrapJoin join,
                      double slack = kMeasureWhole);

// The tables' rule over words already split (SplitWordsKeepingBlank), for a
// caller that keeps them, is WrapWordLines (platform/shown_text.h), a caller
// of the same breaking.
