#pragma once
// The printed RAB set as one print job on the printer chosen last
// (Printer, documents/paper/print_frame.h), in the variant of ViewMode (10 the
// priced RAB, 11 and 12 the tender forms with every price blank) and
// StandardVariant (1 model 1, 0 model 2). The documents, each from a fresh
// page: labour, material and equipment price lists; the analyses (model-1
// sheets or model-2 forms); the unit-price list; the RAB; the recapitulation.
//
//   if (!ChoosePrinter(window)) return;     // the print dialog
//   PrintRabSet();                          // false: a paper check failed
//
// The progress goes to RabPrintProgressHook (documents/rab/rab_print_support.h):
// 0 once the job has begun, then 10, 20, 30, 60, 80, 95 and 100 as the
// documents start.
//
// A failure while printing (the printer, or anything the documents raise)
// aborts the job, so nothing half-printed is left queued or written, and is
// thrown on as a PrintError that names the cancelled job.
#include <QString>

bool PrintRabSet();

// The print job's name: the application title and " Rab".
QString RabJobTitle();
// The paper's name, which a print to a file proposes after the project
// code, one for each variant so that no print takes the file of another:
// "Rab", "Rab model 2" (ViewMode 10), "Lelang Rekapitulasi" (11) and
// "Lelang Biasa" (12), model 2 with " model 2" (StandardVariant 0).
QString RabPaperName();
