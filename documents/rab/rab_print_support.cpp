/*
 * Holds the progress hook and the small RAB print helpers: the chosen printer, scaling from 1/300
 * inch to printer dots, and the tender-form test. All of them read global state.
 */
#include "documents/rab/rab_print_support.h"

#include "core/globals.h"
#include "documents/paper/print_frame.h"

std::function<void(int)> RabPrintProgressHook;

void ReportRabPrintProgress(int position) {
    if (RabPrintProgressHook) RabPrintProgressHook(position);
}

namespace rabprint {

PrintCanvas& Canvas() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    return *Printer;
}

int32_t S(int32_t n) { return ScaleToPrinter(n); }

bool TenderForm() { return ViewMode == 11 || ViewMode == 12; }

}  // namespace rabprint
