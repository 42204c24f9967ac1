// The printed detail of one resource: a title line and one ruled table of
// analysis, description, volume, coefficient and their product.
#include <algorithm>

#include "core/globals.h"
#include "core/number_limits.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/recap/recap_detail.h"
#include "documents/recap/recap_list.h"
#include "documents/recap/recap_reports.h"
#include "platform/dialogs.h"

namespace {

// ---- Layout, 1/300 inch from MarginLeft ----------------------------------------------------------
constexpr int kColumnRules[] = {250, 1250, 1500, 1820};  // ColPos[1..4]; ColPos[5] = PageRight
constexpr int kTextInset = 10;       // code and description after their rule
constexpr int kTotalInset = 15;      // total volume before the right edge
constexpr int kTitleStep = 65;       // between the lines of a long title
constexpr int kTableGap = 125, kHeadTextGap = 25, kHeadHeight = 100, kAfterRule = 25;
constexpr int kTitleFont = 14, kTableFont = 10;

int32_t S(int32_t n) { return ScaleToPrinter(n); }
PrintCanvas& P() { return *Printer; }

void PrintRekapDetailHeader() {
    if (PageState == 2) {
        CurY = MarginTop;
        RowTop = MarginTop;
    } else {
        CurY += S(kTableGap);
        RowTop = CurY;
    }
    P().setFontSize(kTableFont);
    DrawTableTopBorder();
    CurY += S(kHeadTextGap);
    const QString headings[] = {QStringLiteral("Analisis"), QStringLiteral("Uraian Pekerjaan"),
                                QStringLiteral("Volume"), QStringLiteral("Koefisien"), QStringLiteral("Sub_Total")};
    for (int i = 0; i < 5; ++i) {
        WrapText = headings[i];
        PrintCellCentered(i);
    }
    CurY += S(kHeadHeight);
    P().line(MarginLeft, CurY, PageRight, CurY);
    CurY += S(kAfterRule);
}

void CloseRekapDetailTable() {
    DrawTableBottomBorder();
    DrawTableSideBorders();
    for (int i = 1; i <= 4; ++i) P().line(ColPos[i], RowTop + LineThick, ColPos[i], CurY - LineThick);
}

}  // namespace

void PrintRekapDetail(const TRekapDetailDoc& doc, QWidget* parent) {
    if (doc.rows.empty()) {
        Dialogs::message(RekapEmptyListMsgText(), parent);
        return;
    }
    const QString title = AppTitle + QStringLiteral(" perincian ") + doc.kode;
    if (!ChoosePrinter(parent, title)) return;
    const TOutputFigureRun figures;
    if (!BeginPrintJob(title)) return;
    ColPos[0] = MarginLeft;
    for (int i = 0; i < 4; ++i) ColPos[i + 1] = MarginLeft + S(kColumnRules[i]);
    ColPos[5] = PageRight;

    // A long description makes a long title: it wraps inside the frame.
    P().setFontSize(kTitleFont);
    PrintWrappedLines(RekapDetailTitle(doc), MarginLeft, PageRight - MarginLeft, S(kTitleStep));
    RowTop = CurY;
    PrintRekapDetailHeader();
    auto pageBreak = [] {
        PageState = 2;
        // Closed below the last row's last line, as at the table's end, so
        // that the double rule does not strike it.
        CurY += S(kAfterRule);
        CloseRekapDetailTable();
        P().newPage();
        CurY = MarginTop;
        PrintRekapDetailHeader();
    };
    for (const QStringList& cells : doc.rows) {
        P().setFontSize(kTableFont);
        // The whole description, wrapped in its column; each figure inside its
        // column, set smaller when wider and over a second line when even that
        // is too wide. The row grows to its tallest cell and goes to the next
        // page whole when it would reach the bottom.
        const QStringList uraian = WrapToWidth(cells.value(DetailColUraian - 1),
                                               ColPos[2] - ColPos[1] - S(kTextInset) - LineThick);
        const QString code = cells.value(DetailColAnalisis - 1);
        const int codeLines = FittedLeftLines(code, ColPos[0] + S(kTextInset), ColPos[1]);
        if (RowCrossesPageLimit(std::max(int(uraian.size()), codeLines), RowHeight1)) pageBreak();
        int lines = PrintFittedLeft(code, ColPos[0] + S(kTextInset), ColPos[1]);
        lines = std::max(lines, PrintFittedRight(ShownCellFigure(cells, DetailColVolume, DetailColVolumePlain), ColPos[2],
                                                 ColPos[3]));
        lines = std::max(lines,
                         PrintFittedRight(ShownCellFigure(cells, DetailColKoef, DetailColKoefPlain), ColPos[3], ColPos[4]));
        lines = std::max(lines, PrintFittedRight(ShownCellFigure(cells, DetailColTotal, DetailColTotalPlain), ColPos[4],
                                                 ColPos[5] - S(kTotalInset)));
        lines = std::max<int>(lines, int(uraian.size()));
        for (qsizetype i = 0; i < uraian.size(); ++i)
            P().textOut(ColPos[1] + S(kTextInset), CurY + int32_t(i) * RowHeight1, uraian[i]);
        CurY += (lines - 1) * RowHeight1;
        CurY += RowHeight1;
        if (CurY >= P().pageHeight() - BottomReserve) pageBreak();
    }
    CurY += S(kAfterRule);
    CloseRekapDetailTable();
    P().endDoc();
    NameTooWideFigures(parent);
}
