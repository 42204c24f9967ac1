#pragma once
// The printed page frame shared by every printed document: the unit of
// measure (1/300 inch) and its conversion to printer dots, the page
// geometry, the two paper checks, the project header block, the letterhead
// and the closing block.
//
// The frame is a set of globals (core/globals.h: PrinterScale, MarginLeft,
// PageRight, MarginTop, PageBottom, BottomReserve, RowHeight1, RowHeight2,
// LineThick, CurY, CurX, RowTop, PageState); a print run sets it up once
// with SetupPrintPage and every routine reads and advances the same values.
//
// Order of a printed document:
//   if (!ChoosePrinter()) return;                 // print dialog cancelled
//   if (!BeginPrintJob(title)) return;            // paper checks, job begun
//   if (PrintWithKop == 1) PrintKop();
//   ... content, page breaks ..., PrintClosingBlock();
//   Printer->endDoc();
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/print_canvas.h"

class QWidget;

// ---- The printer of the print run ----------------------------------------------------

// The printer chosen in the last print dialog (nullptr before the first).
extern std::unique_ptr<PrintCanvas> Printer;

// Shows the print dialog (a print to a file proposed PrintProposalName of
// `documentName` in the working folder); the chosen printer becomes
// `Printer`. False when the dialog was cancelled (`Printer` is then left as
// it was).
bool ChoosePrinter(QWidget* parent = nullptr, const QString& documentName = {});

// The name a print is proposed, as the exports name their workbooks: the
// project code (ProjectCodeForFileName) and the paper's name, the job's name
// without the application's title: "RMH-45_2026_Rab" for "<AppTitle> Rab".
// A name that has the code already stays as it is ("Mgg RMH-45_2026");
// without a project the paper's name alone.
QString PrintProposalName(const QString& documentName);

// The address named by the two paper messages (a setting).
extern QString PaperHelpAddress;

// ---- Units and frame ------------------------------------------------------------------

// `length` in 1/300 inch converted to printer dots: length x PrinterScale
// (single precision), truncated toward zero.
int32_t ScaleToPrinter(int32_t length);

// Reads the printer's resolution and page height and sets the frame:
// PrinterScale, MarginLeft S(200), PageRight S(2350), MarginTop S(150),
// PageBottom (page height - MarginTop), BottomReserve S(300),
// RowHeight2 S(55), RowHeight1 S(45), LineThick S(7), PageState 0.
// The frame is centred on the paper as the printer gives it
// (PrintCanvas::centreFrame).
void SetupPrintPage();

// ResultFlag := 0; a printable height below S(3220) shows the paper message
// and sets ResultFlag := 1. A paper set across (landscape) that would be
// long and wide enough upright is named by its orientation
// (PaperSetAcrossText), not as too short.
void CheckPaperLength();
// "Kertas terpasang mendatar (Lanskap): tinggi halaman hanya 21,5 cm, ..."
// for a printable height of `pageHeight` dots at `dotsPerInch`.
QString PaperSetAcrossText(int pageHeight, int dotsPerInch);
// ResultFlag := 0; a printable width below S(2350) shows the paper message
// and sets ResultFlag := 1.
void CheckPaperWidth();

// PageState := 0, CurY := MarginTop, CurX := MarginLeft.
void StartPrintRows();

// Steps 2 to 4 of every printed document: SetupPrintPage, the two paper
// checks (false, with ResultFlag 1, when one fails: no job is begun),
// StartPrintRows, the job begun under `title`, clear brush, pen width
// S(PrintLineWidth).
bool BeginPrintJob(const QString& title);

// ---- Text placement -------------------------------------------------------------------

// Start of a text of width `w` centred between `a` and `b`: a + (b - a - w) / 2,
// the half rounded to the nearest dot, halves to the even dot.
int32_t CenteredX(int32_t a, int32_t b, int32_t w);
// The step between the wrapped lines of a text in the printer's current
// font: its line height, at least RowHeight1.
int32_t TextLineStep();

// Prints `text` at CurY centred between the dot positions a and b. A text
// wider than a..b overhangs both sides equally as far as lo..hi allow and
// is moved over to stay inside them beyond that; a text wider than lo..hi
// is wrapped (WrapToWidth) into lines `step` apart, each placed so, and
// CurY ends on the last. The number of lines.
int PrintCenteredLines(const QString& text, int32_t a, int32_t b, int32_t lo, int32_t hi, int32_t step);
// PrintCenteredLines kept inside the frame (MarginLeft .. PageRight), lines
// TextLineStep() apart.
void PrintCenteredText(const QString& text, int32_t a, int32_t b);

// ---- Project header ---------------------------------------------------------------------

// The three-line project header at CurY, labels at `labelX`, values at
// MarginLeft + S(500); CurY ends on the block's last line.
void PrintProjectHeader(int32_t labelX);
void PrintProjectHeaderIndented();  // labels at MarginLeft + S(100)
void PrintProjectHeaderAtEdge();    // labels at MarginLeft
void PrintProjectHeaderTahun();     // indented block + budget year + volume

// ---- Letterhead -------------------------------------------------------------------------

// The path of the letterhead picture of a company: the company text
// followed by ".jpg", in the working folder. Characters that would lead
// out of that folder ("/", "\", ":" and control characters) become "_";
// an empty text gives an empty path.
QString KopPicturePath(const QString& companyText);

// Reads the letterhead picture of a company (KopPicturePath). False when
// there is none or it is not a readable JPEG.
bool ReadKopPicture(const QString& companyText, QImage* out, QString* error = nullptr);

// The letterhead panel of the report options window painted into a
// picture whose size is the panel's size in pixels. The window installs
// this; when none is installed the panel is taken at its design size,
// 600 x 130, white, with the company's letterhead picture in it
// (FitPictureRect).
extern std::function<QImage()> KopPanelSource;
QImage PaintKopPanel();

// Where a picture of `picture` pixels stands in a panel `box`: as large as
// the box allows with the picture's own proportions, centred; the whole box
// for an empty picture.
QRect FitPictureRect(const QSize& picture, const QRect& box);

// The box of a letterhead picture of `panel` pixels, in 1/300 inch (right
// and bottom are the far edges): 3W x 3H units from 50 down, centred
// between 200 and 2350 (narrowed to that width, in proportion, when wider),
// so the picture keeps its proportions.
QRect KopPictureBox(const QSize& panel);
// The letterhead picture drawn in that box on the current page.
void DrawKopPicture(const QImage& picture);

// The letterhead at the top of the current page; CurY := S(500) afterwards.
// ViewMode 10: the panel picture (KopBitmap) in KopPictureBox; other
// modes: the placeholder text in a ruled box.
void PrintKop();

// ---- Closing block ----------------------------------------------------------------------

// Place and date, company and signer (ViewMode 10 and 100; in 100 first the
// legend of the S-curves and the PPTK and supervisor columns, their names and
// NIPs from ProgressSigners(), core/globals.h), or the blank
// placeholder block in any other mode. Each text is centred in its span and
// kept inside the frame and clear of its neighbours on the line: a longer
// one wraps and the lines below move down. Starts a new page first when
// CurY has reached the page height - BottomReserve - S(100), or when the
// block's last line would fall below PageBottom.
// A progress schedule's legend names the curves its schedule carries: the
// plan always, the realised curve where it has a report week.
struct TDrawnCurves {
    bool planned = true;
    bool realised = true;
};
void PrintClosingBlock(TDrawnCurves curves = {});
