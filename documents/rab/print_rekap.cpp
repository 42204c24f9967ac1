#include "documents/rab/print_rekap.h"

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/rab/rab_print_figures.h"
#include "documents/rab/rab_print_support.h"

using namespace rabprint;

namespace {

// ---- Layout, in 1/300 inch ---------------------------------------------------------------
// Column rules right of the left frame edge: no. | description | amount.
constexpr int32_t kColDescription = 110;
constexpr int32_t kColAmount = 1500;
constexpr int32_t kTitleStep = 70;        // "REKAPITULASI" to its second line
constexpr int32_t kTitleToHeader = 100;
constexpr int32_t kHeaderToTable = 55;
constexpr int32_t kRowStep = 55;
constexpr int32_t kColumnRuleEnd = 10;    // column 1's rule ends this far below the divisions
constexpr int32_t kTotalsRight = 2140;    // (B), (C) and the rounded total end here
constexpr int32_t kWordsToBottom = 100;
constexpr int kTitleFontSize = 14;
constexpr int kRowFontSize = 10;
constexpr int kDottedLength = 100;

const QString kLabelA = QStringLiteral(" (A)  Jumlah Harga Pekerjaan (termasuk Biaya Umum dan Keuntungan)");
const QString kLabelC = QStringLiteral(" (C)  JUMLAH TOTAL HARGA PEKERJAAN = (A) + (B)");
const QString kWordsLabel = QStringLiteral("Terbilang");

void SetColumns() {
    ColPos[0] = MarginLeft + LineThick;
    ColPos[1] = MarginLeft + S(kColDescription);
    ColPos[2] = MarginLeft + S(kColAmount);
    ColPos[3] = PageRight - LineThick;
}

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { Canvas().line(x1, y1, x2, y2); }
void InnerRule() { Line(MarginLeft + LineThick, CurY, PageRight - LineThick, CurY); }

// The first column whose rule still runs down at the current line: 1 while
// the divisions are listed, 2 over the totals, 3 (none) below them.
int gFirstOpenColumn = 1;

// The table closed at CurY with its own columns, the ones still running.
void CloseRekapTable() {
    DrawTableSideBorders();
    InnerRule();
    for (int i = gFirstOpenColumn; i <= 2; ++i) Line(ColPos[i], RowTop + LineThick, ColPos[i], CurY);
}

void BreakRekapPage() {
    PageState = 2;
    CloseRekapTable();
    Canvas().newPage();
    MarginTop = S(150);
    CurY = S(150);
    PrintRekapTableHeader();
    // The header leaves its own 12-point font; the rows go on in theirs.
    Canvas().setFontSize(kRowFontSize);
}

void CheckRekapPageBreak() {
    if (CurY >= PageLimit()) BreakRekapPage();
}

QString Amount(double v) { return ShownFigure(AmountDisplayFormat(), v); }

// A total right-aligned at `right` in the amount column; CurY ends on its
// last line.
void PrintTotal(const QString& text, int32_t right) {
    CurY += (PrintFittedRight(text, ColPos[2], right) - 1) * RowHeight1;
}

}  // namespace

QString RekapPpnLabel(double ppnPersen) {
    return QStringLiteral(" (B)  Pajak Pertambahan Nilai ( PPN ) = ") + PercentText(ppnPersen) +
           QStringLiteral("% X (A)");
}

void PrintRekap() {
    PrintCanvas& p = Canvas();
    const bool priced = ViewMode == 10;
    StartPrintRows();
    SetColumns();
    if (PrintWithKop == 1) PrintKop();
    ReportRabPrintProgress(95);
    p.setFontSize(kTitleFontSize);
    PrintCenteredText(QStringLiteral("REKAPITULASI"), MarginLeft, PageRight);
    CurY += S(kTitleStep);
    PrintCenteredText(QStringLiteral("PERKIRAAN HARGA PEKERJAAN"), MarginLeft, PageRight);
    CurY += S(kTitleToHeader);
    PrintProjectHeaderTahun();
    ColX = PageRight;
    CurY += S(kHeaderToTable);
    RowTop = CurY;
    p.setFontSize(kRowFontSize);
    gFirstOpenColumn = 1;
    PrintRekapTableHeader();

    std::vector<double> subtotals;
    subtotals.reserve(RabDivisi.size());
    const int32_t x0 = ColPos[1] + LineThick;
    const int32_t width = ColPos[2] - ColPos[1] - LineThick;
    int position = 0;
    for (const TVorb& divisi : RabDivisi) {
        p.setFontSize(kRowFontSize);
        if (RowCrossesPageLimit(CountWrappedLines(divisi.Uraian, width), S(kRowStep))) BreakRekapPage();
        PrintNumberInCell(RomanNumeral(++position) + QLatin1Char('.'), ColPos[0], ColPos[1], S(kRowStep) / 2);
        WrapText = divisi.Uraian;
        PrintWrappedText(x0, width, S(kRowStep));
        if (priced) {
            PrintTotal(Amount(divisi.HargaSatuan), ColPos[3]);
            subtotals.push_back(divisi.HargaSatuan);
        }
        CurY += S(kRowStep);
        CheckRekapPageBreak();
    }
    const RekapFigures f = ComputeRekapFigures(subtotals, PpnPersen);

    InnerRule();
    CurY += S(kColumnRuleEnd);
    Line(ColPos[1], RowTop + LineThick, ColPos[1], CurY);
    gFirstOpenColumn = 2;

    const int32_t totalsRight = MarginLeft + S(kTotalsRight);
    p.textOut(ColPos[0], CurY, kLabelA);
    if (priced) PrintTotal(Amount(f.A), ColPos[3]);
    CurY += S(kRowStep);
    CheckRekapPageBreak();
    p.textOut(ColPos[0], CurY, RekapPpnLabel(PpnPersen));
    if (priced) PrintTotal(Amount(f.B), totalsRight);
    CurY += S(kRowStep);
    CheckRekapPageBreak();
    p.textOut(ColPos[0], CurY, kLabelC);
    if (priced) PrintTotal(Amount(f.C), totalsRight);
    CurY += S(kRowStep);
    CheckRekapPageBreak();
    p.textOut(ColPos[0], CurY, kLabelC + QStringLiteral(" DIBULATKAN"));
    if (priced) PrintTotal(Amount(f.R), totalsRight);

    CurY += S(kRowStep);
    InnerRule();
    Line(ColPos[2], RowTop + LineThick, ColPos[2], CurY);
    gFirstOpenColumn = 3;
    CurY += S(kRowStep);

    // The amount in words goes with its label, and the table closes below
    // them on their page (in the bottom reserve when it must): a page of its
    // own would hold the repeated header alone. Both go to the next page
    // when the words would reach the page limit here.
    const int32_t wordsX = MarginLeft + LineThick;
    const int32_t wordsWidth = PageRight - MarginLeft - 3 * LineThick;  // inside the frame's inner rule
    const QString words = priced ? RekapWords(f.R) : QString();
    const int wordLines = priced ? CountWrappedLines(words, wordsWidth) : 1;
    if (CurY + wordLines * S(kRowStep) >= PageLimit()) BreakRekapPage();
    p.textOut(wordsX, CurY, kWordsLabel + QStringLiteral(" :"));
    CurY += S(kRowStep);
    if (priced) {
        WrapText = words;
        PrintWrappedText(wordsX, wordsWidth, S(kRowStep));
    } else {
        p.textOut(wordsX, CurY, QString(kDottedLength, QLatin1Char('.')));
    }
    CurY += S(kWordsToBottom);
    InnerRule();
    DrawTableBottomBorder();
    DrawTableSideBorders();

    // The closing block turns the page itself when this one cannot hold it.
    CurY += S(kRowStep);
    PrintClosingBlock();
    ReportRabPrintProgress(100);
}
