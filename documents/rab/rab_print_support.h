#pragma once
// Small helpers shared by the documents of the printed RAB set
// (documents/print_*.cpp): the printer of the run, lengths in 1/300 inch,
// the page limit of the table documents, and the progress of the running
// job. Figures go into their cells through PrintFittedRight
// (documents/paper/print_table.h).
//
//   if (CurY >= PageLimit()) ...        // the row reached the bottom reserve
//   ReportRabPrintProgress(60);
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/print_canvas.h"

namespace rabprint {

// The printer of the run (documents/paper/print_frame.h); a PrintError when none is chosen.
PrintCanvas& Canvas();

// `n` units of 1/300 inch in printer dots.
int32_t S(int32_t n);

// Prices and amounts are printed in the priced RAB (ViewMode 10) and left
// blank in the two tender forms (11, 12).
bool TenderForm();

}  // namespace rabprint

// The progress of the running RAB print job, 0 to 100 (the main window's
// ProgressBar1 while PrintRabDocuments runs; unset otherwise).
extern std::function<void(int)> RabPrintProgressHook;
void ReportRabPrintProgress(int position);
