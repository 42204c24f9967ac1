#pragma once
// The cover letter ("Pengantar") of a week of the printed weekly report:
// the letterhead, subject and addressee, the paragraph naming the work and
// the contractor, the week's period with the realised, planned and
// difference percentages, the contractor's signature and the copy list. It
// is printed on the week's open print job (progress/weekly_print.h), on a
// page of its own.
//
//   ComputeWeeklyRealisasiPercent();                 // for CurWeek (progress/weekly.h)
//   PrintWeeklyCoverLetter(letterhead, mainData);    // a null picture: no letterhead
//
// Lengths are in 1/300 inch through ScaleToPrinter; the letterhead box is
// worked out in 1/300 inch before it is converted, as PrintKop does it. The
// letter leaves CurY, MarginTop and the font size (8) as it ends, and
// KopBitmap holding the letterhead drawn.
#include <QImage>

struct TReportMainData;

void PrintWeeklyCoverLetter(const QImage& letterhead, const TReportMainData& mainData);

// Texts of the letter the workbook shares.
QString CoverLetterSubject();        // "Laporan Kemajuan Proyek (Mingguan)."
QString CoverLetterParagraph(bool quoted);  // the paragraph (the workbook quotes the work)
QString CoverLetterPercent(double v);       // "55.00 %"
QString LateNoteText();               // "(- berarti Keterlambat)"
