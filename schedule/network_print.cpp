#include "schedule/network_print.h"

#include <QApplication>
#include <memory>

#include "core/globals.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "platform/dialogs.h"
#include "platform/print_canvas.h"
#include "platform/work_progress.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "schedule/timesch_command.h"

namespace {

// ---- Layout, in 1/300 inch ----------------------------------------------------------------
constexpr int32_t kMinPageHeight = 2350;   // 21 cm
constexpr int32_t kLegendTop = 200;        // "Keterangan:"
constexpr int32_t kLegendStep = 55;
constexpr int kFontSize = 11;
// The part of the progress bar the diagram's layout takes.
constexpr int kLayoutShare = 50;

int32_t S(int32_t v) { return ScaleToPrinterDiagram(v, PrinterScale); }

// The user pressed "Batal" on the progress bar.
struct PrintCancelled {};

}  // namespace

void mncpmAonClick(QWidget* editor) {
    ValidateCpmInput(editor);
    if (ResultFlag == 1) return;
    ComputeCpmNetwork(editor);
    if (ResultFlag == 1) return;
    if (JadwalMinggu <= 0) {
        Dialogs::message(NetworkLengthZeroMsgText(), editor);
        return;
    }
    SortNetworkNodes(NetworkEvents);
    if (!ChoosePrinter(editor, AppTitle + QStringLiteral(" PERT-CPM"))) return;
    PrinterScale = float(Printer->horizontalResolution() / 300.0);
    if (Printer->pageHeight() < S(kMinPageHeight)) {
        Dialogs::message(JadwalPaperShortMsgText(), editor);
        return;
    }
    CheckPaperWidth();
    if (ResultFlag == 1) return;
    // A large network takes a while: the progress bar, with "Batal", shows
    // after half a second.
    WorkProgress run(QStringLiteral("Mencetak diagram jaringan kerja ..."), editor);
    // The hook goes with the bar, whatever ends the job.
    struct Unhook {
        ~Unhook() { NetworkPrintProgressHook = {}; }
    } unhook;
    NetworkPrintProgressHook = [&run](int position) {
        try {
            run.step(position);
            return true;
        } catch (const WorkStopped&) {
            return false;
        }
    };
    bool whole = false;
    try {
        whole = PrintNetworkDiagram();
    } catch (const WorkStopped&) {
        // stopped at a page the canvas began: the job is dropped
    }
    if (!whole) Dialogs::message(PrintStoppedText(Printer->writtenFiles()), editor);
}

std::function<bool(int)> NetworkPrintProgressHook;

bool PrintNetworkDiagram() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    PrintCanvas& c = *Printer;
    PrinterScale = float(c.horizontalResolution() / 300.0);
    const TDiagramMetrics full = PrintedDiagramMetrics(RabItems, PrinterScale);

    c.beginDoc(AppTitle + QStringLiteral(" PERT-CPM"));
    try {
        c.setFontSize(kFontSize);
        c.setFontOrientation(0);
        c.setFontColor(Qt::black);
        c.setPenColor(Qt::black);
        c.setBrushClear();
        // A diagram larger than the paper is drawn smaller, down to 6 pt,
        // and beyond that spread over several pages.
        // The layout is the first half of the progress (it tells how far it
        // has come, and the event loop turns, every few hundredths of a
        // second), the pages the rest.
        auto cancelled = [](int position) { return NetworkPrintProgressHook && !NetworkPrintProgressHook(position); };
        const TPrintedDiagram diagram = LayOutPrintedDiagram(
            {KegiatanList, KegiatanHeads, NetworkRows, JadwalMinggu, DiagramCanvasMeasure(c)}, NetworkEvents, full,
            QSize(c.pageWidth(), c.pageHeight()), [&](int percent) { return !cancelled(kLayoutShare * percent / 100); });
        if (diagram.pages.empty() || cancelled(kLayoutShare)) throw PrintCancelled();
        if (!DrawPrintedDiagram(c, diagram, [&](int done, int total) {
                return !cancelled(kLayoutShare + (100 - kLayoutShare) * done / std::max(total, 1));
            }))
            throw PrintCancelled();
        if (c.font().size != kFontSize) c.setFontSize(kFontSize);

        // The activities' names, on the pages after the diagram.
        c.newPage();
        SetupPrintPage();
        int32_t y = S(kLegendTop);
        c.textOut(MarginLeft, y, QStringLiteral("Keterangan:"));
        // A long name wraps inside the page frame under its first letter; an
        // entry is never split by a page break.
        const int32_t right = PageRight - LineThick;
        const int32_t step = S(kLegendStep);
        for (size_t a = 1; a + 1 < KegiatanList.size(); ++a) {
            const TVorb& k = KegiatanList[a];
            const QString head = QStringLiteral("K") + k.KodeDivisi + QStringLiteral(" = ");
            const QString name = DisplayText(k.Uraian);  // shown whole, then wrapped
            QStringList lines{head + name};
            int32_t indent = 0;
            if (MarginLeft + c.textWidth(lines[0]) > right) {
                indent = c.textWidth(head);
                lines = WrapToWidth(name, std::max<int32_t>(right - MarginLeft - indent, 1));
                lines[0].prepend(head);
            }
            y += step;
            if (y + int32_t(lines.size() - 1) * step >= c.pageHeight() - BottomReserve) {
                c.newPage();
                y = MarginTop;
            }
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0) y += step;
                c.textOut(MarginLeft + (i > 0 ? indent : 0), y, lines[i]);
            }
        }
        c.endDoc();
        return true;
    } catch (const PrintCancelled&) {
        if (c.printing()) c.abort();
        return false;
    } catch (...) {
        if (c.printing()) c.abort();
        throw;
    }
}
