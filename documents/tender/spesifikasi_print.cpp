#include "documents/tender/spesifikasi_print.h"

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"

namespace {

// Layout, in 1/300 inch.
constexpr int32_t kColumn1 = 800, kColumn2 = 1600;
constexpr int32_t kHeaderGap = 100, kHeaderTextOffset = 20, kHeaderHeight = 80;
constexpr int kTitleFont = 12, kRowFont = 10;

int32_t S(int32_t n) { return ScaleToPrinter(n); }
PrintCanvas& Canvas() { return *Printer; }
void Rule() { Canvas().line(MarginLeft, CurY, PageRight, CurY); }

// The lines of `text` in table column k: whole when it fits, else
// word-wrapped, every line clear of the column's rules.
QStringList CellLines(int k, const QString& text) {
    const int32_t width = ColPos[k + 1] - ColPos[k] - 2 * LineThick;
    return PrintTextWidth(text) <= width ? QStringList{text} : WrapPrintLines(text, width);
}

// Prints the lines in table column k from CurY down; CurY ends on the last.
void PrintCellLines(int k, const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) CurY += RowHeight1;
        Canvas().textOut(ColPos[k] + LineThick, CurY, lines[i]);
    }
}

}  // namespace

void CenterSpecText(int column, const QString& text) { PrintCenteredText(text, ColPos[column], ColPos[column + 1]); }

void PrintSpecHeader() {
    PrintCanvas& p = Canvas();
    if (PageState == 2) {
        RowTop = MarginTop;
        CurY = MarginTop;
    } else {
        CurY += S(kHeaderGap);
        RowTop = CurY;
    }
    p.setFontSize(kTitleFont);
    Rule();
    CurY += S(kHeaderTextOffset);
    CenterSpecText(0, QStringLiteral("Uraian"));
    CenterSpecText(1, QStringLiteral("Jenis/Type"));
    CenterSpecText(2, QStringLiteral("Kualitas"));
    CurY += S(kHeaderHeight);
    Rule();
    for (int i = 0; i <= 3; ++i) p.line(ColPos[i], RowTop, ColPos[i], CurY + RowHeight2);
    p.setFontSize(kRowFont);
}

void DrawSpecColumnRules() {
    for (int i = 0; i <= 3; ++i) Canvas().line(ColPos[i], CurY, ColPos[i], RowTop);
}

namespace {

void BreakSpecPage() {
    DrawSpecColumnRules();
    PageState = 2;
    Canvas().newPage();
    CurY = MarginTop;
    PrintSpecHeader();
}

}  // namespace

void CheckSpecPageBreak() {
    if (CurY >= Canvas().pageHeight() - BottomReserve) BreakSpecPage();
}

bool PrintSpesifikasi(const std::vector<TSpesifikasiRow>& rows) {
    if (!BeginPrintJob(QStringLiteral("Spesifikasi Teknis"))) return false;
    PrintCanvas& p = Canvas();
    ColPos[0] = MarginLeft;
    ColPos[1] = MarginLeft + S(kColumn1);
    ColPos[2] = MarginLeft + S(kColumn2);
    ColPos[3] = PageRight;
    CurY = MarginTop;
    p.setFontSize(kTitleFont);

    const QString pekerjaan = Proyek.empty() ? QString() : Proyek.front().Uraian;
    PrintCenteredText(QStringLiteral("Spesifikasi Teknis"), ColPos[0], ColPos[3]);
    CurY += RowHeight2;
    PrintCenteredText(QStringLiteral("Pekerjaan : ") + pekerjaan, ColPos[0], ColPos[3]);
    CurY += RowHeight2;

    PrintSpecHeader();
    RowTop = CurY;
    p.setFontSize(kRowFont);
    for (const TSpesifikasiRow& row : rows) {
        const QStringList cells[] = {CellLines(0, row.Uraian), CellLines(1, row.Jenis), CellLines(2, row.Kualitas)};
        // A row that would run into the bottom reserve goes to the next page whole.
        const qsizetype extra = cells[0].size() + cells[1].size() + cells[2].size() - 3;
        if (RowCrossesPageLimit(int(extra) + 1, RowHeight1)) BreakSpecPage();
        const int32_t rowTop = CurY;
        for (int k = 0; k < 3; ++k) PrintCellLines(k, cells[k]);
        // The rule between two rows goes above the row: drawn at the row's
        // last line it would cut a wrapped row in two.
        Canvas().line(MarginLeft, rowTop, PageRight, rowTop);
        CurY += RowHeight1;
        CheckSpecPageBreak();
    }
    Rule();
    DrawSpecColumnRules();
    CurY += 2 * RowHeight1;
    PrintClosingBlock();
    p.endDoc();
    return true;
}
