#include "documents/rab/print_resource_lists.h"

#include <algorithm>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "documents/paper/collectors.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/rab/rab_print_support.h"

using namespace rabprint;

namespace {

// ---- Layout, in 1/300 inch ---------------------------------------------------------------
// Column rules right of the left frame edge: number | description | code |
// unit | price | note.
constexpr int32_t kColDescription = 100;
constexpr int32_t kColCode = 1150;
constexpr int32_t kColUnit = 1300;
constexpr int32_t kColPrice = 1500;
constexpr int32_t kColNote = 1750;
constexpr int32_t kTitleToTable = 50;  // the table's top below the title
constexpr int32_t kRowStep = 55;       // one row; wrapped lines step RowHeight1
constexpr int32_t kNoteIndent = 30;    // the note right of its rule
constexpr int32_t kAfterTable = 50;    // below the last row, and below the table
constexpr int kTitleFontSize = 14;
constexpr int kRowFontSize = 10;

struct GroupDocument {
    const char* title;
    int progress;
    void (*collect)();
};

GroupDocument DocumentOf(ResourceGroup g) {
    switch (g) {
    case ResourceGroup::Tenaga: return {"DAFTAR UPAH TENAGA KERJA", 0, CollectTenagaQuantities};
    case ResourceGroup::Material: return {"DAFTAR HARGA SATUAN BAHAN", 10, CollectMaterialQuantities};
    case ResourceGroup::Alat: return {"DAFTAR HARGA SEWA PERALATAN", 20, CollectAlatQuantities};
    }
    return {"", 0, nullptr};
}

void SetColumns() {
    ColPos[0] = MarginLeft + LineThick;
    ColPos[1] = MarginLeft + S(kColDescription);
    ColPos[2] = MarginLeft + S(kColCode);
    ColPos[3] = MarginLeft + S(kColUnit);
    ColPos[4] = MarginLeft + S(kColPrice);
    ColPos[5] = MarginLeft + S(kColNote);
    ColPos[6] = PageRight - LineThick;
}

// "/" and the unit centred together in the unit column (m2 and m3 with
// their raised digit), wrapped inside it when wider; the number of lines.
int PrintSlashUnit(const QString& satuan) {
    PrintFontSize = kRowFontSize;
    return PrintUnitInCell(QStringLiteral("/"), satuan, ColPos[3], ColPos[4]);
}

}  // namespace

void CheckResourcePageBreak() {
    if (CurY < PageLimit()) return;
    PageState = 2;
    CloseResourceTable();
    Canvas().newPage();
    MarginTop = S(150);
    CurY = S(150);
    PrintResourceTableHeader();
}

void PrintResourceRows() {
    PrintCanvas& p = Canvas();
    for (size_t i = 0; i < RekapList.size(); ++i) {
        const TATM& r = RekapList[i];
        // The page turns before a row that starts at the page limit, not
        // after the last one: a page of its own would hold the header alone.
        if (CurY >= PageLimit()) {
            PageState = 2;
            CloseResourceTable();
            p.newPage();
            MarginTop = S(150);
            PrintResourceTableHeader();
        }
        PrintFittedRight(QString::number(i + 1) + QLatin1Char('.'), ColPos[0], ColPos[1]);
        WrapText = r.Uraian;
        // A break inside the description closes the table below the line
        // printed last, clear of its letters.
        PrintWrappedText(ColPos[1] + LineThick, ColPos[2] - ColPos[1] - LineThick, RowHeight1, [] {
            if (CurY < PageLimit()) return;
            CurY = std::max(CurY, CurY - RowHeight1 + Canvas().textHeight(QStringLiteral("Xg")));
            CheckResourcePageBreak();
        });
        WrapText = r.Kode;
        int lines = PrintCellCentered(2);
        lines = std::max(lines, PrintSlashUnit(r.Satuan));
        if (!TenderForm())
            lines = std::max(lines, PrintFittedRight(ShownFigure(AmountDisplayFormat(), r.Harga), ColPos[4], ColPos[5]));
        lines = std::max(lines, PrintFittedLeft(r.KodeDivisi, ColPos[5] + S(kNoteIndent), ColPos[6]));
        CurY += S(kRowStep) + (lines - 1) * RowHeight1;
    }
}

void PrintResourceList(ResourceGroup group) {
    PrintCanvas& p = Canvas();
    const GroupDocument doc = DocumentOf(group);
    StartPrintRows();
    ReportRabPrintProgress(doc.progress);
    if (PrintWithKop == 1) PrintKop();
    p.setFontSize(kTitleFontSize);
    p.setFontBold(false);
    PrintCenteredText(QString::fromUtf8(doc.title), MarginLeft, PageRight);
    RowTop = CurY + S(kTitleToTable);
    ColX = PageRight;
    SetColumns();
    PrintResourceTableHeader();
    doc.collect();
    CurX = MarginLeft;
    // The table closes on the page of its last row (in the bottom reserve
    // when it must), and the closing block turns the page itself when this
    // one cannot hold it: a page of their own would show the repeated header
    // with no row.
    if (!RekapList.empty()) {
        PrintResourceRows();
        CurY += S(kAfterTable);
    }
    CloseResourceTable();
    CurY += S(kAfterTable);
    PrintClosingBlock();
    p.newPage();
    MarginTop = S(150);
}

void PrintMaterialSection() { PrintResourceList(ResourceGroup::Material); }
void PrintAlatSection() { PrintResourceList(ResourceGroup::Alat); }
