// The printed method statement: the lines of the statement wrapped to the
// paper's printable width in the printer's font (not the view's: screen and
// printer fonts differ in width), one under the other, without heading,
// page number or letterhead.
#include "core/globals.h"
#include "documents/method/method_statement.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"

namespace {

// ---- Layout, 1/300 inch --------------------------------------------------------------------------
constexpr int kIndent = 60;   // from MarginLeft
constexpr int kFont = 12;

}  // namespace

QString MetodePrintTitle() {
    const QString kode = Proyek.empty() ? QString() : Proyek.front().Kode;
    return kode + QLatin1Char('_') + QStringLiteral("Metode");
}

void PrintMetodeLines(const QStringList& lines, QWidget* parent) {
    if (!ChoosePrinter(parent, MetodePrintTitle())) return;
    if (!BeginPrintJob(MetodePrintTitle())) return;
    PrintCanvas& p = *Printer;
    p.setFontSize(kFont);
    const int32_t x = MarginLeft + ScaleToPrinter(kIndent);
    CurY = MarginTop;
    const int32_t width = PageRight - x;
    const int32_t limit = p.pageHeight() - BottomReserve;
    // The printed lines, and the first of the closing block (the statement's
    // last kMetodeClosingLines lines) among them.
    QStringList printed;
    qsizetype closing = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - kMetodeClosingLines) closing = printed.size();
        printed << FitLineToWidth(lines[i], width);
    }
    for (qsizetype i = 0; i < printed.size(); ++i) {
        // The page is turned when a line is still to come, so that a
        // statement ending at the foot of a page leaves no blank sheet; the
        // closing block goes to the next page whole when this one cannot
        // hold it and a fresh one can.
        const int32_t block = i == closing ? int32_t(printed.size() - 1 - i) * RowHeight2 : 0;
        if (CurY >= limit || (block > 0 && CurY > MarginTop && CurY + block >= limit && MarginTop + block < limit)) {
            p.newPage();
            CurY = MarginTop;
        }
        p.textOut(x, CurY, printed[i]);
        CurY += RowHeight2;
    }
    p.endDoc();
}
