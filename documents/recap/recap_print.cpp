// The printed recapitulation and lump-sum list: a title block and one ruled
// table of code, description, unit price, quantity (or volume), unit and
// amount, continued over as many pages as the rows need.
#include "documents/recap/recap_reports.h"

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/recap/recap_list.h"
#include "platform/dialogs.h"

namespace {

// ---- Layout, 1/300 inch from MarginLeft ----------------------------------------------------------
constexpr int kKodeX = 15;           // code, left-aligned
constexpr int kUraianLeft = 250;     // ColPos[1]: description column
constexpr int kUraianRight = 1220;   // ColPos[2]: the description's wrap limit
constexpr int kHargaRight = 1442;    // unit price, right-aligned
constexpr int kVolumeRight = 1670;   // quantity or volume, right-aligned
constexpr int kSatuanX = 1700;       // unit, left-aligned
constexpr int kTotalRight = 2140;    // amount, right-aligned
constexpr int kRules[] = {240, 1200, 1450, 1670, 1840};  // column rules
// Headings.
constexpr int kHeadKodeX = 15, kHeadUraianX = 250, kHeadHargaX = 1200, kHeadJumlahX = 1470,
              kHeadVolumeX = 1500, kHeadSatuanX = 1700, kHeadTotalX = 1890;
// Vertical steps.
constexpr int kTableGap = 125;       // title block to the table on the first page
constexpr int kHeadTextGap = 25;     // top rule to the headings
constexpr int kHeadHeight = 100;     // headings to the rule under them
constexpr int kAfterRule = 25;       // below a rule before the text
constexpr int kTitleFont = 12, kTableFont = 10;

int32_t S(int32_t n) { return ScaleToPrinter(n); }
int32_t X(int32_t n) { return MarginLeft + S(n); }

PrintCanvas& P() { return *Printer; }

void RightText(int32_t right, const QString& text) { P().textOut(right - P().textWidth(text), CurY, text); }

void PrintRekapListHeader(int mode) {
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
    P().textOut(X(kHeadKodeX), CurY, QStringLiteral("Kode"));
    P().textOut(X(kHeadUraianX), CurY, QStringLiteral("Uraian"));
    P().textOut(X(kHeadHargaX), CurY, QStringLiteral("Harga Satuan"));
    if (IsRekapMode(mode))
        P().textOut(X(kHeadJumlahX), CurY, QStringLiteral("Jumlah"));
    else
        P().textOut(X(kHeadVolumeX), CurY, QStringLiteral("Volume"));
    P().textOut(X(kHeadSatuanX), CurY, QStringLiteral("Satuan"));
    P().textOut(X(kHeadTotalX), CurY, QStringLiteral("   Total Biaya"));
    CurY += S(kHeadHeight);
    P().line(MarginLeft, CurY, PageRight, CurY);
    CurY += S(kAfterRule);
}

void CloseRekapTable() {
    DrawTableBottomBorder();
    DrawTableSideBorders();
    for (int r : kRules) P().line(X(r), RowTop + LineThick, X(r), CurY - LineThick);
}

// The description: whole when it fits the column, else word-wrapped into
// lines that leave the double-rule gap free; CurY ends on its last line.
void PrintDescription(const QString& text) {
    const int32_t x = ColPos[1] + LineThick;
    const int32_t width = ColPos[2] - ColPos[1];
    if (PrintTextWidth(text) <= width) {
        P().textOut(x, CurY, text);
        return;
    }
    WrapText = text;
    SplitTextWords();
    const QStringList lines = WrapPrintLines(text, width - LineThick);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) CurY += RowHeight1;
        P().textOut(x, CurY, lines[i]);
    }
}

void PrintRekapRow(const QStringList& cells) {
    P().textOut(X(kKodeX), CurY, cells.value(RekapColKode - 1));
    PrintDescription(cells.value(RekapColUraian - 1));
    RightText(X(kHargaRight), cells.value(RekapColHarga - 1));
    RightText(X(kVolumeRight), cells.value(RekapColVolume - 1));
    P().textOut(X(kSatuanX), CurY, cells.value(RekapColSatuan - 1));
    RightText(X(kTotalRight), cells.value(RekapColTotal - 1));
}

}  // namespace

QString RekapPrintTitlePrefix(int mode) {
    switch (mode) {
    case 1: return QStringLiteral("Rekap Peralatan ");
    case 2: return QStringLiteral("Rekap Tenaga Kerja ");
    case 3: return QStringLiteral("Rekap Material ");
    case 4: return QStringLiteral("Borongan Tenaga Kerja ");
    case 5: return QStringLiteral("Borongan Material ");
    case 6: return QStringLiteral("Borongan Alat ");
    default: return {};
    }
}

QString RekapTotalLabelText() { return QStringLiteral("Jumlah Total Biaya : Rp "); }

void PrintRekapList(const TRekapDoc& doc, QWidget* parent) {
    if (doc.rows.empty()) {
        Dialogs::message(RekapEmptyListMsgText(), parent);
        return;
    }
    const QString project = Proyek.empty() ? QString() : Proyek.front().Uraian;
    if (!ChoosePrinter(parent, RekapPrintTitlePrefix(doc.mode) + project)) return;
    if (!BeginPrintJob(RekapPrintTitlePrefix(doc.mode) + project)) return;
    ColPos[1] = X(kUraianLeft);
    ColPos[2] = X(kUraianRight);

    P().setFontSize(kTitleFont);
    P().textOut(MarginLeft, CurY, doc.heading);
    CurY += RowHeight2;
    PrintColonValue(MarginLeft, QStringLiteral("Pekerjaan : "), project, RowHeight2);
    CurY += RowHeight2;
    if (IsRekapMode(doc.mode))
        P().textOut(MarginLeft, CurY, RekapTotalLabelText() + doc.totalText);
    else
        P().textOut(MarginLeft, CurY, BoronganNoteText());

    RowTop = CurY;
    PrintRekapListHeader(doc.mode);
    P().setFontSize(kTableFont);
    CurY += S(kAfterRule);
    for (const QStringList& row : doc.rows) {
        PrintRekapRow(row);
        CurY += RowHeight1;
        if (CurY >= P().pageHeight() - BottomReserve) {
            PageState = 2;
            CloseRekapTable();
            P().newPage();
            CurY = MarginTop;
            PrintRekapListHeader(doc.mode);
        }
    }
    CurY += S(kAfterRule);
    CloseRekapTable();
    P().endDoc();
}
