#pragma once
// The paper of the print dialog (chooseQtPrinter, platform/print_canvas.h):
// the paper and orientation chosen in one print are proposed by the next
// print of the running program, and the print setup ("Properti") offers F4
// by its name where its paper list takes a size of the user's.
#include <QPageSize>

// F4 paper, 215 x 330 mm, named "F4 (215 x 330 mm)" (Qt's "Folio" is 210 x 330).
QPageSize F4PageSize();
// The next print dialog proposes its own paper again (tests).
void ForgetChosenPaper();
