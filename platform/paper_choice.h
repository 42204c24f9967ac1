#pragma once
// The paper of the print dialog (chooseQtPrinter, platform/print_canvas.h):
//
//   ProposeChosenPaper(printer);        // before the dialog shows
//   // the dialog's print setup ("Properti") calls PreparePrintSetup
//   RememberChosenPaper(*printer);      // after the user printed
//
// - The paper and orientation chosen in one print are proposed by the next
//   print of the running program.
// - The print setup ("Properti") shows the paper and the orientation that
//   will print when it first shows: OK there prints on them (Qt's own setup
//   shows its printer's default paper for a size it does not list, F4
//   among them, and OK there would print on that).
// - Its paper list offers F4 by its name where the list takes a size of the
//   user's, and a paper name typed into the list picks the paper of that
//   name ("Legal" is Legal, not "Legal Ekstra"; PaperEntryTyped).
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

class QPrinter;
class QWidget;

// F4 paper, 215 x 330 mm, named "F4 (215 x 330 mm)" (Qt's "Folio" is 210 x 330).
QPageSize F4PageSize();
// The next print dialog proposes its own paper again (tests).
void ForgetChosenPaper();

// The paper and orientation of the last print, put into `printer`.
void ProposeChosenPaper(QPrinter* printer);
// `printer`'s paper and orientation, proposed by the next print.
void RememberChosenPaper(const QPrinter& printer);

// Makes the print setup window `setup` ready the first time it shows: the
// paper list completed (F4), the paper and orientation of `printing`
// chosen in it, and the list's typed search by paper names.
void PreparePrintSetup(QWidget* setup, const QPageLayout& printing);

// The entry of a paper list that `typed` names, any letter case: the entry
// that is the typed text, else the first (from the top) whose name begins
// with it as a whole word ("Letter" for "Letter / ANSI A"), else the first
// that begins with it; -1 when none does.
int PaperEntryTyped(const QStringList& entries, const QString& typed);
