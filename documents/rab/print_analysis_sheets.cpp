#include "documents/rab/print_analysis_sheets.h"
#include "platform/work_progress.h"

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/sorts.h"
#include "documents/paper/collectors.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/rab/rab_print_figures.h"
#include "documents/rab/rab_print_support.h"

using namespace rabprint;

namespace {

// ---- Layout, in 1/300 inch ---------------------------------------------------------------
// Column rules right of the left frame edge; the table's frame starts at
// column 1: no. | description | code | unit | coefficient | price | amount.
constexpr int32_t kColNumber = 100;
constexpr int32_t kColDescription = 200;
constexpr int32_t kColCode = 1050;
constexpr int32_t kColUnit = 1200;
constexpr int32_t kColKoef = 1350;
constexpr int32_t kColPrice = 1600;
constexpr int32_t kColAmount = 1900;
constexpr int32_t kTitleGap = 100;    // below the section title
constexpr int32_t kCodeIndent = 10;   // the analysis code line, right of the frame edge
constexpr int32_t kTextIndent = 10;   // group titles, labels and codes right of their rule
constexpr int32_t kKoefInset = 10;    // the coefficient ends short of its rule
constexpr int kTitleFontSize = 14;
constexpr int kCodeFontSize = 11;
constexpr int kRowFontSize = 10;

const QString kSectionTitle = QStringLiteral("ANALISA HARGA SATUAN PEKERJAAN");
const QString kKoefMask = QStringLiteral("###,##0.###0");
const QString kMoneyMask = QStringLiteral("###,##0.#0");
const QString kPercentMask = QStringLiteral("#,#0.#0");

bool Priced() { return ViewMode == 10; }

void SetColumns() {
    ColPos[0] = MarginLeft + LineThick;
    ColPos[1] = MarginLeft + S(kColNumber);
    ColPos[2] = MarginLeft + S(kColDescription);
    ColPos[3] = MarginLeft + S(kColCode);
    ColPos[4] = MarginLeft + S(kColUnit);
    ColPos[5] = MarginLeft + S(kColKoef);
    ColPos[6] = MarginLeft + S(kColPrice);
    ColPos[7] = MarginLeft + S(kColAmount);
    ColPos[8] = PageRight - LineThick;
}

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { Canvas().line(x1, y1, x2, y2); }

void Centered(int column, const QString& text) {
    WrapText = text;
    PrintCellCentered(column);
}

// The vertical rules of the analysis table from RowTop to CurY: double at
// both frame edges, single between the columns.
void CloseAnalisisTable() {
    const int32_t g = LineThick;
    Line(ColPos[1] + g, RowTop + g, ColPos[1] + g, CurY - g);
    Line(ColPos[1], RowTop, ColPos[1], CurY);
    Line(PageRight - g, RowTop + g, PageRight - g, CurY - g);
    Line(PageRight, RowTop, PageRight, CurY);
    for (int i = 2; i <= 6; ++i) Line(ColPos[i], RowTop, ColPos[i], CurY);
    Line(ColPos[7], RowTop + g, ColPos[7], CurY - g);
}

// The rules above and below the current line.
void DrawAnalisisSumRules() {
    for (const int32_t y : {CurY, CurY + RowHeight2}) Line(ColPos[1] + LineThick, y, PageRight - LineThick, y);
}

// How far the table header moves CurY down (PrintAnalisisTableHeader).
constexpr int32_t kHeaderDepth = 95;

// The table goes on at the top of the next page under its header again.
void BreakAnalisisPage() {
    CloseAnalisisTable();
    PageState = 2;
    Canvas().newPage();
    MarginTop = S(150);
    // The header's top rule stands S(30) above the CurY it starts from.
    CurY = MarginTop + S(30);
    PrintAnalisisTableHeader();
}

void CheckAnalisisPageBreak() {
    if (CurY >= PageLimit()) BreakAnalisisPage();
}

// A group title at CurY stays on the page of its first line, one step below.
void KeepTitleWithFirstLine() {
    if (CurY + RowHeight2 >= PageLimit()) BreakAnalisisPage();
}

// The component lines in RekapList and the group's "Jumlah" line; the
// group sum (0 in the tender forms).
double PrintAnalisisGroup() {
    PrintCanvas& p = Canvas();
    double sum = 0.0;
    int lineNo = 1;
    for (const TATM& r : RekapList) {
        CurY += RowHeight2;
        CheckAnalisisPageBreak();
        Centered(1, QString::number(lineNo) + QLatin1Char('.'));
        ++lineNo;
        WrapText = r.Uraian;
        PrintWrappedText(ColPos[2] + LineThick, ColPos[3] - ColPos[2] - LineThick, RowHeight1,
                         CheckAnalisisPageBreak);
        // A code as long as its field is set smaller to stay left of the unit's rule.
        int figureLines = PrintFittedLeft(r.Kode, ColPos[3] + S(kTextIndent), ColPos[4]);
        PrintFontSize = kRowFontSize;
        figureLines = std::max(figureLines, PrintUnitInCell(QString(), r.Satuan, ColPos[4], ColPos[5]));
        figureLines = std::max(figureLines,
                               PrintFittedRight(ShownFigure(kKoefMask, r.Koefisien), ColPos[5], ColPos[6] - S(kKoefInset)));
        if (Priced()) {
            figureLines = std::max(figureLines, PrintFittedRight(ShownFigure(kMoneyMask, r.Harga), ColPos[6], ColPos[7]));
            sum += r.Harga * r.Koefisien;
            figureLines = std::max(figureLines,
                                   PrintFittedRight(ShownFigure(kMoneyMask, r.Koefisien * r.Harga), ColPos[7], ColPos[8]));
        }
        // A figure or a unit over two lines: the row grows.
        CurY += (figureLines - 1) * RowHeight1;
    }
    CurY += RowHeight2;
    CheckAnalisisPageBreak();
    p.textOut(ColPos[6] + S(kTextIndent), CurY, QStringLiteral("Jumlah"));
    DrawAnalisisSumRules();
    PrintFittedRight(Priced() ? ShownFigure(kMoneyMask, sum) : QStringLiteral("-"), ColPos[7], ColPos[8]);
    return Priced() ? sum : 0.0;
}

void GroupTitle(const QString& letter, const QString& title) {
    Centered(1, letter);
    Canvas().textOut(ColPos[2] + S(kTextIndent), CurY, title);
}

void PrintAnalisisBlock(const TATM& analysis, const ComponentLineIndex& lines) {
    PrintCanvas& p = Canvas();
    const int32_t pageHeight = p.pageHeight();
    CurY += RowHeight2;
    // An analysis never starts in the last 2 x BottomReserve of a page.
    if (CurY >= pageHeight - 2 * BottomReserve) {
        p.newPage();
        CurY = MarginTop;
    }
    p.setFontSize(kCodeFontSize);
    const int32_t titleX = MarginLeft + S(kCodeIndent);
    const QString title = analysis.KodeAnalisis + QLatin1Char(' ') + analysis.Uraian;
    // A title, the table's header, its first group title and that group's
    // first line stay together: the title goes to the next page with them,
    // rather than under the last table.
    const int titleLines = int(WrapToWidth(title, PageRight - LineThick - titleX).size());
    if (CurY > MarginTop && CurY + (titleLines + 2) * RowHeight2 + S(kHeaderDepth) >= PageLimit()) {
        p.newPage();
        CurY = MarginTop;
    }
    PrintWrappedLines(title, titleX, PageRight - LineThick - titleX, RowHeight2);
    CurY += 2 * RowHeight2;
    if (CurY >= PageLimit()) {
        p.newPage();
        CurY = MarginTop;
    }
    PrintAnalisisTableHeader();
    CurKodeAnalisis = LowerAZ(analysis.KodeAnalisis);

    GroupTitle(QStringLiteral("A. "), QStringLiteral("TENAGA KERJA"));
    lines.ListTenaga();
    JumlahTenaga = PrintAnalisisGroup();

    CurY += RowHeight2;
    KeepTitleWithFirstLine();
    GroupTitle(QStringLiteral("B. "), QStringLiteral("BAHAN"));
    lines.ListMaterial();
    JumlahMaterial = PrintAnalisisGroup();

    CurY += RowHeight2;
    KeepTitleWithFirstLine();
    GroupTitle(QStringLiteral("C. "), QStringLiteral("PERALATAN"));
    lines.ListAlat();
    JumlahAlat = PrintAnalisisGroup();

    const AnalisisFigures f = AnalisisSheetFigures(JumlahTenaga, JumlahMaterial, JumlahAlat, HargaFaktor);

    CurY += RowHeight2;
    CheckAnalisisPageBreak();
    GroupTitle(QStringLiteral("D. "), QStringLiteral("Jumlah A + B + C"));
    if (Priced()) PrintFittedRight(ShownFigure(kMoneyMask, f.D), ColPos[7], ColPos[8]);
    DrawAnalisisSumRules();

    CurY += RowHeight2;
    CheckAnalisisPageBreak();
    GroupTitle(QStringLiteral("E. "), OverheadLineText(HargaFaktor));
    if (Priced()) PrintFittedRight(ShownFigure(kMoneyMask, f.E), ColPos[7], ColPos[8]);
    DrawAnalisisSumRules();

    CurY += RowHeight2;
    CheckAnalisisPageBreak();
    // A long unit wraps the label inside the description's column, clear
    // of the column rules that run through the row; the row grows.
    Centered(1, QStringLiteral("F. "));
    const int32_t top = CurY;
    const int32_t labelX = ColPos[2] + S(kTextIndent);
    PrintWrappedLines(QStringLiteral("Harga Satuan Pekerjaan per- ") + analysis.Satuan + QStringLiteral(" (D+E)"), labelX,
                      ColPos[3] - LineThick - labelX, RowHeight1);
    if (Priced()) PrintFittedRight(ShownFigure(kMoneyMask, f.F), ColPos[7], ColPos[8]);
    for (const int32_t y : {top, CurY + RowHeight2}) Line(ColPos[1] + LineThick, y, PageRight - LineThick, y);

    CurY += RowHeight2;
    CloseAnalisisTable();
    Line(ColPos[1] + LineThick, CurY - LineThick, PageRight - LineThick, CurY - LineThick);
    Line(ColPos[1], CurY, PageRight, CurY);
}

}  // namespace

QString OverheadLineText(double hargaFaktor) {
    return QStringLiteral("Overhead & Profit") + QString(13, QLatin1Char(' ')) +
           ShownFigure(kPercentMask, (hargaFaktor - 1.0) * 100.0) + QLatin1Char('%');
}

void PrintAnalisisModel1() {
    PrintCanvas& p = Canvas();
    StartPrintRows();
    SetColumns();
    if (PrintWithKop == 1) PrintKop();
    ReportRabPrintProgress(30);
    p.setFontSize(kTitleFontSize);
    PrintCenteredText(kSectionTitle, MarginLeft, PageRight);
    CurY += S(kTitleGap);
    RowTop = CurY;

    // The first item of each analysis, in the order the bill stands now,
    // gives the division it is listed under.
    SortItemsByNomorAsc(RabDivisi);
    CollectDistinctAnalisis(RabItems);
    SortItemsByNomorAsc(RabItems);

    const ComponentLineIndex lines;
    const UsedAnalysesIndex used;
    p.setFontSize(kRowFontSize);
    for (size_t d = 0; d < RabDivisi.size(); ++d) {
        const TVorb& divisi = RabDivisi[d];
        WorkStepOf(qsizetype(d), qsizetype(RabDivisi.size()));
        TempText = divisi.KodeDivisi;
        used.Collect();
        SortAtmByKodeAnalisis(UsedAnalisisList);
        for (const TATM& analysis : UsedAnalisisList) PrintAnalisisBlock(analysis, lines);
    }

    if (CurY >= p.pageHeight() - 2 * BottomReserve) {
        p.newPage();
        CurY = MarginTop;
    }
    CurY += RowHeight2;
    PrintClosingBlock();
    p.newPage();
    MarginTop = S(150);
    PageState = 0;
}
