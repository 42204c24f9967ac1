/*
 * Prints the whole RAB set as one print job and reports its progress. PrintDocuments runs seven
 * documents in a fixed order, each inside a WorkPhase that covers its share of the 0 to 100 bar.
 * The analysis slot takes the model-1 sheets or the model-2 forms according to StandardVariant.
 * PrintRabSet opens the job, runs the documents and ends the document. On any failure it aborts
 * the job: a "Batal" stop is thrown on unchanged, and every other exception becomes a PrintError.
 */
#include "documents/rab/rab_print_set.h"

#include <exception>

#include "core/globals.h"
#include "documents/rab/print_analysis_forms.h"
#include "documents/rab/print_analysis_sheets.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/print_rab_body.h"
#include "documents/rab/print_rekap.h"
#include "documents/rab/print_resource_lists.h"
#include "documents/rab/print_unit_price_list.h"
#include "documents/rab/rab_print_support.h"
#include "platform/file_errors.h"
#include "platform/work_progress.h"

QString RabJobTitle() { return AppTitle + QStringLiteral(" Rab"); }

QString RabPaperName() {
    // Any ViewMode other than 11 or 12, including 10, gives "Rab".
    QString paper = ViewMode == 12   ? QStringLiteral("Lelang Biasa")
                    : ViewMode == 11 ? QStringLiteral("Lelang Rekapitulasi")
                                     : QStringLiteral("Rab");
    if (StandardVariant == 0) paper += QStringLiteral(" model 2");
    return paper;
}

namespace {

// Each document of the set is a phase of the shared bar, from the position
// it reports at its start to the next one's.
void PrintDocuments() {
    // 0 is reported before the first phase begins; after that each WorkPhase covers its own
    // from..to range.
    ReportRabPrintProgress(0);
    const struct {
        int from, to;
        void (*print)();
    } documents[] = {
        {0, 10, [] { PrintResourceList(ResourceGroup::Tenaga); }},
        {10, 20, PrintMaterialSection},
        {20, 30, PrintAlatSection},
        {30, 60, StandardVariant != 0 ? PrintAnalisisModel1 : PrintAnalisisForms},
        {60, 80, PrintHargaSatuanList},
        {80, 95, PrintRabBody},
        {95, 100, PrintRekap},
    };
    for (const auto& d : documents) {
        const WorkPhase phase(d.from, d.to);
        d.print();
    }
}

// Example: the reason " out of paper " gives "Pencetakan RAB dibatalkan: out of paper"; a null or
// blank reason ends with a period instead.
[[noreturn]] void Cancelled(const char* why) {
    if (Printer) Printer->abort();
    QString text = QStringLiteral("Pencetakan RAB dibatalkan");
    const QString detail = QString::fromUtf8(why ? why : "").trimmed();
    text += detail.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + detail;
    throw PrintError(ErrorTextBytes(text));
}

}  // namespace

bool PrintRabSet() {
    try {
        // When BeginPrintJob fails, the function returns false without throwing and without
        // aborting anything.
        if (!BeginPrintJob(RabJobTitle())) return false;
        PrintDocuments();
        rabprint::Canvas().endDoc();
    } catch (const WorkStopped&) {
        // "Batal" on the progress bar: the job is dropped, the command says so
        if (Printer) Printer->abort();
        // Thrown on unchanged, so the caller's RunWithWorkProgress sees the stop and returns
        // false.
        throw;
    } catch (const std::exception& e) {
        Cancelled(e.what());
    } catch (...) {
        Cancelled(nullptr);
    }
    return true;
}
