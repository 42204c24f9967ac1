#include "documents/rab/print_rab_body.h"

#include <algorithm>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/rab/rab_print_figures.h"
#include "documents/rab/rab_print_support.h"

using namespace rabprint;

namespace {

// ---- Layout, in 1/300 inch ---------------------------------------------------------------
// Column rules right of the left frame edge: no. | description | code |
// unit | volume | unit price | amount.
constexpr int32_t kColDescription = 90;
constexpr int32_t kColCode = 1000;
constexpr int32_t kColUnit = 1200;
constexpr int32_t kColVolume = 1360;
constexpr int32_t kColPrice = 1580;
constexpr int32_t kColAmount = 1850;
constexpr int32_t kTitleToHeader = 100;   // the project header below the title
constexpr int32_t kHeaderToTable = 50;
constexpr int32_t kDivisionNumberX = 20;  // the Roman numeral, right of the frame edge
constexpr int32_t kDivisionTitleX = 100;
constexpr int32_t kDivisionStep = 45;     // from the division's title to its first item
constexpr int32_t kRowStep = 55;
constexpr int kTitleFontSize = 14;
constexpr int kRowFontSize = 10;

void SetColumns() {
    ColPos[0] = MarginLeft + LineThick;
    ColPos[1] = MarginLeft + S(kColDescription);
    ColPos[2] = MarginLeft + S(kColCode);
    ColPos[3] = MarginLeft + S(kColUnit);
    ColPos[4] = MarginLeft + S(kColVolume);
    ColPos[5] = MarginLeft + S(kColPrice);
    ColPos[6] = MarginLeft + S(kColAmount);
    ColPos[7] = PageRight - LineThick;
}

// Where the rows of the current page begin: just below the table's header.
int32_t gRowsTop = 0;

void NextPage() {
    PageState = 2;
    CloseRabTable();
    Canvas().newPage();
    MarginTop = S(150);
    CurY = S(150);
    PrintRabTableHeader();
    gRowsTop = CurY;
}

void CheckRabPageBreak() {
    if (CurY >= PageLimit()) NextPage();
}

QString Amount(double v) { return ShownFigure(AmountDisplayFormat(), v); }

// The lines an item's row takes, S(kRowStep) apart: its description's,
// and below its last one the further lines of a unit or code that wraps in
// its column.
int ItemLines(const TVorb& item) {
    const int32_t width = ColPos[2] - ColPos[1] - LineThick;
    const bool measured = item.SubDivisi == 0 || item.SubDivisi == 2;
    const int unitLines =
        measured ? std::max(UnitLinesInCell(QString(), item.Satuan, ColPos[3], ColPos[4]), CellCenteredLines(2, item.KodeAnalisis))
                 : 1;
    return CountWrappedLines(item.Uraian, width) + unitLines - 1;
}

// The label of a division's total line.
QString TotalLabel(const TVorb& divisi) {
    return StandardVariant != 0 ? QStringLiteral("Jumlah ")
                                : QStringLiteral("Jumlah Harga Pekerjaan ") + divisi.KodeDivisi +
                                      QStringLiteral(" (masuk pada Rekapitulasi Perkiraan Harga Pekerjaan)");
}
int32_t TotalLabelX() { return (StandardVariant != 0 ? ColPos[5] : ColPos[1]) + LineThick; }
int32_t TotalLabelWidth() { return (StandardVariant != 0 ? ColPos[6] : ColPos[2]) - TotalLabelX() - LineThick; }

// A row of `lines` lines `step` apart starting at y has a line at or below
// the page limit.
bool ReachesPageLimit(int32_t y, int lines, int32_t step) {
    return y + (std::max(lines, 1) - 1) * step >= PageLimit();
}

void PrintItem(const TVorb& item, int& itemNumber) {
    const int32_t x0 = ColPos[1] + LineThick;
    const int32_t width = ColPos[2] - ColPos[1] - LineThick;
    // The unit wraps in its column below the description's last line: the
    // row goes to the next page whole with both.
    const bool measured = item.SubDivisi == 0 || item.SubDivisi == 2;
    if (RowCrossesPageLimit(ItemLines(item), S(kRowStep))) NextPage();
    if (item.SubDivisi == 0 || item.SubDivisi == 1) {
        ++itemNumber;
        PrintFittedRight(QString::number(itemNumber) + QLatin1Char('.'), ColPos[0], ColPos[1]);
    }
    WrapText = item.Uraian;
    PrintWrappedText(x0, width, S(kRowStep));
    int lines = 1;  // a figure wider than its column even when set smaller takes a second line
    if (measured) {
        lines = PrintFittedRight(ShownFigure(VolumeDisplayFormat(), item.Volume), ColPos[4], ColPos[5]);
        PrintFontSize = kRowFontSize;
        lines = std::max(lines, PrintUnitInCell(QString(), item.Satuan, ColPos[3], ColPos[4]));
        WrapText = item.KodeAnalisis;
        lines = std::max(lines, PrintCellCentered(2));
        if (ViewMode == 10) {
            lines = std::max(lines, PrintFittedRight(Amount(item.HargaSatuan), ColPos[5], ColPos[6]));
            lines = std::max(lines, PrintFittedRight(Amount(item.Volume * item.HargaSatuan), ColPos[6], ColPos[7]));
        }
    }
    CurY += S(kRowStep) + (lines - 1) * RowHeight1;
    CheckRabPageBreak();
}

}  // namespace

QString RabTitleText() { return QStringLiteral("RENCANA ANGGARAN BIAYA"); }

void PrintRabBody() {
    PrintCanvas& p = Canvas();
    StartPrintRows();
    SetColumns();
    if (PrintWithKop == 1) PrintKop();
    ReportRabPrintProgress(80);
    p.setFontSize(kTitleFontSize);
    PrintCenteredText(RabTitleText(), MarginLeft, PageRight);
    CurY += S(kTitleToHeader);
    PrintProjectHeaderTahun();
    RowTop = CurY + S(kHeaderToTable);
    ColX = PageRight;
    PrintRabTableHeader();
    gRowsTop = CurY;

    SortItemsByNomorAsc(RabDivisi);
    const auto itemsOf = IndexItemsByDivisi(RabItems);
    const auto rule = [] { Canvas().line(ColPos[0], CurY, PageRight - LineThick, CurY); };
    int position = 0;
    for (TVorb& divisi : RabDivisi) {
        p.setFontSize(kRowFontSize);
        // A long title wraps inside the description column and goes to the
        // next page whole.
        const int32_t titleX = MarginLeft + S(kDivisionTitleX);
        const int32_t titleWidth = ColPos[2] - titleX - LineThick;
        const QStringList title = WrapToWidth(divisi.Uraian, titleWidth);
        const std::vector<int> items = itemsOf.value(divisi.KodeDivisi);
        // The heading stays on the page of its division's first row (its
        // first item, or the total line of a division without items): it
        // goes to the next page with it rather than stand alone at the foot
        // of this one.
        const int32_t firstRow = CurY + (int32_t(title.size()) - 1) * S(kRowStep) + S(kDivisionStep);
        const bool kept = items.empty()
                              ? !ReachesPageLimit(firstRow, int(WrapToWidth(TotalLabel(divisi), TotalLabelWidth()).size()),
                                                  RowHeight1)
                              : !ReachesPageLimit(firstRow, ItemLines(RabItems[size_t(items.front())]), S(kRowStep));
        if (CurY > gRowsTop && (!kept || RowCrossesPageLimit(int(title.size()), S(kRowStep)))) NextPage();
        const QString number = RomanNumeral(++position) + QLatin1Char('.');
        if (p.textWidth(number) <= ColPos[1] - MarginLeft - S(kDivisionNumberX) - LineThick)
            p.textOut(MarginLeft + S(kDivisionNumberX), CurY, number);
        else
            PrintNumberInCell(number, ColPos[0], ColPos[1], S(kRowStep) / 2);
        if (title.size() == 1)
            p.textOut(titleX, CurY, divisi.Uraian);
        else
            PrintWrappedLines(divisi.Uraian, titleX, titleWidth, S(kRowStep));
        CurY += S(kDivisionStep);
        int itemNumber = 0;
        CheckRabPageBreak();
        for (const int i : items) PrintItem(RabItems[size_t(i)], itemNumber);
        const double subtotal = DivisionSubtotal(RabItems, items);

        // The subtotal's label stays inside its column: model 2's long
        // label wraps in the description column, clear of the column rules
        // that run through the row, and the row goes to the next page
        // whole when it would reach the bottom reserve.
        const QString label = TotalLabel(divisi);
        const int32_t labelX = TotalLabelX();
        const int32_t labelWidth = TotalLabelWidth();
        if (RowCrossesPageLimit(int(WrapToWidth(label, labelWidth).size()), RowHeight1)) NextPage();
        rule();
        PrintWrappedLines(label, labelX, labelWidth, RowHeight1);
        if (ViewMode == 10) {
            CurY += (PrintFittedRight(Amount(subtotal), ColPos[6], ColPos[7]) - 1) * RowHeight1;
            divisi.HargaSatuan = subtotal;
        }
        CurY += S(kRowStep);
        rule();
    }

    // The table closes on the page of its last row, one empty row below it
    // (in the bottom reserve when it must): a page of its own would hold
    // nothing but the repeated header. The closing block turns the page
    // itself when this one cannot hold it.
    CurY += S(kRowStep);
    CloseRabTable();
    DrawTableBottomBorder();
    CurY += 2 * S(kRowStep);
    PrintClosingBlock();
    p.newPage();
}
