#include "platform/print_canvas.h"

std::unique_ptr<PrintCanvas> chooseQtPrinter(QWidget*) { return nullptr; }
