#pragma once
// How a printed output sets a text in its cell, whatever it draws on: the
// printed page (dots), the PDF (points) and the picture (pixels) measure in
// their own fonts and units and lay out by these two rules, so that a title,
// a numeral or a share behaves the same in all of them.
//
//   const TCellText t = FitFigure(FloatToText(share), cellWidth, 6, measure);
//   for (i ...) draw t.lines[i] in size t.size, right-aligned, one line lower each;
//   const QStringList lines = WrapInCell(division.Uraian, cellWidth, [&](auto& s) { return width(s, 12); });
//
// Rules kept:
//  - a figure (a Roman numeral, a weight, a share, a week label, a caption of
//    a header row that cannot grow) keeps one line in the largest size from
//    its own down to kFigureMinFont that holds it; only when even the smallest
//    is too wide does it take further lines: at its blanks, else two lines
//    split after one of its separators ("1," over "35"), else as even as the
//    cell allows ("XXX" over "VIII"), else cut where it must;
//  - a title or description keeps its size and wraps at its blanks; a word
//    wider than the whole cell is cut where it must; the row grows;
//  - every character is kept: the lines joined give the text back (less the
//    blanks the wrap replaced by line ends).
#include <QString>
#include <QStringList>
#include <functional>

// Below this a printed figure is no longer read easily.
constexpr int kFigureMinFont = 6;

// The width of a text in a font size, in the caller's unit.
using TTextMeasure = std::function<double(const QString& text, int size)>;

struct TCellText {
    int size = 0;
    QStringList lines;  // at least one
};

// A figure in a cell `width` wide, starting from `size` (a size already
// below kFigureMinFont is kept and never grown).
TCellText FitFigure(const QString& text, double width, int size, const TTextMeasure& measure);

// `text` wrapped at its blanks into lines of at most `width`, in one size
// (`measure` gives widths in it); a word wider than the cell is cut. Never
// empty; a cell of no width gets the text whole on one line. The line
// breaking of every output (WrapLines, platform/wrap_lines.h).
QStringList WrapInCell(const QString& text, double width, const std::function<double(const QString&)>& measure);
