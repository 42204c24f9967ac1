#include "documents/rab/print_unit_price_list.h"

#include <algorithm>

#include <QHash>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/sorts.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/rab/rab_print_support.h"

using namespace rabprint;

namespace {

// ---- Layout, in 1/300 inch ---------------------------------------------------------------
// Column rules right of the left frame edge: no. | description | unit |
// analysis code | unit price | remarks (left empty).
constexpr int32_t kColDescription = 90;
constexpr int32_t kColUnit = 1250;
constexpr int32_t kColCode = 1380;
constexpr int32_t kColPrice = 1600;
constexpr int32_t kColRemarks = 1900;
constexpr int32_t kTitleToHeader = 55;
constexpr int32_t kRowStep = 55;
constexpr int32_t kAfterTable = 50;
constexpr int kTitleFontSize = 14;
constexpr int kRowFontSize = 10;

const QString kTitle = QStringLiteral("DAFTAR HARGA SATUAN PEKERJAAN");

void SetColumns() {
    ColPos[0] = MarginLeft + LineThick;
    ColPos[1] = MarginLeft + S(kColDescription);
    ColPos[2] = MarginLeft + S(kColUnit);
    ColPos[3] = MarginLeft + S(kColCode);
    ColPos[4] = MarginLeft + S(kColPrice);
    ColPos[5] = MarginLeft + S(kColRemarks);
    ColPos[6] = PageRight - LineThick;
}

void NextPage() {
    PageState = 2;
    CloseHargaSatuanTable();
    Canvas().newPage();
    MarginTop = S(150);
    CurY = S(150);
    PrintHargaSatuanTableHeader();
}

// "1 " and the unit centred together in the unit column (m2 and m3 with
// their raised digit), wrapped inside it when wider; the number of lines.
int PrintPerUnit(const QString& satuan) {
    PrintFontSize = kRowFontSize;
    return PrintUnitInCell(QStringLiteral("1 "), satuan, ColPos[2], ColPos[3]);
}

}  // namespace

void PrintHargaSatuanList() {
    PrintCanvas& p = Canvas();
    StartPrintRows();
    SetColumns();
    if (PrintWithKop == 1) PrintKop();
    ReportRabPrintProgress(60);
    p.setFontSize(kTitleFontSize);
    PrintCenteredText(kTitle, MarginLeft, PageRight);
    CurY += S(kTitleToHeader);
    RowTop = CurY;
    ColX = PageRight;
    PrintHargaSatuanTableHeader();

    int number = 1;
    p.setFontSize(kRowFontSize);
    CollectDistinctAnalisis(RabItems);
    // The description of an analysis: its first header with exactly that code.
    QHash<QString, QString> uraianOf;
    for (auto a = AnalisisList.rbegin(); a != AnalisisList.rend(); ++a) uraianOf.insert(a->KodeAnalisis, a->Uraian);

    const int32_t x0 = ColPos[1] + LineThick;
    const int32_t width = ColPos[2] - ColPos[1] - LineThick;
    for (const TVorb& u : UniqueItems) {
        if (IsHandPricedCode(u.KodeAnalisis)) continue;
        const QString uraian = uraianOf.value(u.KodeAnalisis);
        const int unitLines = std::max(UnitLinesInCell(QStringLiteral("1 "), u.Satuan, ColPos[2], ColPos[3]),
                                       CellCenteredLines(3, u.KodeAnalisis));
        // The page turns before a row that reaches the page limit, not after
        // the last one: a page of its own would hold the header alone.
        if (CurY >= PageLimit() || RowCrossesPageLimit(CountWrappedLines(uraian, width) + unitLines - 1, S(kRowStep)))
            NextPage();
        PrintFittedRight(QString::number(number) + QLatin1Char('.'), ColPos[0], ColPos[1]);
        ++number;
        WrapText = uraian;
        PrintWrappedText(x0, width, S(kRowStep));
        int lines = PrintPerUnit(u.Satuan);
        WrapText = u.KodeAnalisis;
        lines = std::max(lines, PrintCellCentered(3));
        if (ViewMode == 10)
            lines = std::max(lines, PrintFittedRight(ShownFigure(AmountDisplayFormat(), u.HargaSatuan), ColPos[4], ColPos[5]));
        CurY += S(kRowStep) + (lines - 1) * RowHeight1;
    }

    CurY += S(kRowStep);  // one empty row below the last
    if (PageState == 2) RowTop = MarginTop;
    CloseHargaSatuanTable();
    CurY += S(kAfterTable);
    if (CurY > PageLimit()) {
        p.newPage();
        CurY = MarginTop;
    }
    PrintClosingBlock();
    p.newPage();
    PageState = 0;
}
