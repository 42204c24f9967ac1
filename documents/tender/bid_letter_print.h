#pragma once
// The bid letter on paper: the letterhead panel at the top of the first
// page and the lines of the letter view below it, a long paragraph wrapped
// into as many printed lines as the paper's width needs.
//
//   if (!ChoosePrinter(window)) return;
//   PrintPenawaranLetter(Memo1->toPlainText().split('\n'), panelPicture);
//
// Lengths in 1/300 inch, converted by ScaleToPrinter (S): the letterhead in
// the box S(200), S(50) to W x S(4) - S(20), H x S(3) + S(50) (W x H the
// panel in pixels); the lines at MarginLeft + S(100) from S(500) down, one
// RowHeight2 apart, in Calibri 12. The wrapping is that of the paper, not of
// the view (screen and printer fonts differ in width): a line wider than the
// space up to PageRight is broken after its last blank that fits. A line
// that would end below the frame's bottom edge (PageBottom) goes to the top
// of a new page, so a long letter continues instead of running off the
// paper; the closing block (place and date, company, the room for the
// signature, signer and position) goes to the next page whole, and only
// when its last line would not fit on this one.
#include <QImage>
#include <QStringList>

// The print job on Printer ("<AppTitle> Penawaran"). False, with nothing
// printed, when the paper is too short or too narrow (the paper checks
// show their message and set ResultFlag).
bool PrintPenawaranLetter(const QStringList& lines, const QImage& kop);
