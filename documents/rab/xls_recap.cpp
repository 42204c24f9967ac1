/*
 * Writes the "Rekap" sheet: title and subtitle, the project rows shared with the RAB sheet, a
 * header at row 19, one row per entry of RabDivisi from row 21, then a six-row summary block and a
 * signature. Division amounts are read from each division's HargaSatuan, so they are totals only
 * once the RAB sheet has been built. The summary figures come separately from TotalRab through
 * RekapSheetFigures. Figures, the words row and the official signature are written only when
 * ViewMode is 10; any other mode leaves them blank and writes the bidder's block.
 */
#include "documents/rab/xls_recap.h"

#include "core/globals.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "documents/rab/rab_sheet_figures.h"
#include "documents/rab/xls_rab.h"
#include "documents/paper/xls_setup.h"

using namespace xls;

namespace {

// ---- Layout (rows and columns from 0) --------------------------------------------------
constexpr int kTitleRow = 10;     // A11
constexpr int kSubtitleRow = 11;  // A12
constexpr double kTitleSize = 16;
constexpr double kWidths[] = {5, 17, 22, 24, 23};  // A..E
// cUraianEnd and cLabel are both D: each description merges B:D, while the summary labels sit in D
// beside their amounts in E.
enum Col { cNo = 0, cUraian = 1, cUraianEnd = 3, cLabel = 3, cJumlah = 4 };
constexpr int kFigureLabelsEnd = 2;  // A(t):C(t+3), the block beside the summary labels
constexpr int kLastCol = cJumlah;
constexpr int kHeadRow = 18;      // row 19
constexpr double kHeadHeightLines = 3;
constexpr double kHeadFontSize = 12;
constexpr int kFirstRow = 20;     // row 21
constexpr int kSignatureCol = 3;  // D

}  // namespace

QString RekapSheetName() { return QStringLiteral("Rekap"); }
QString RekapLabelA() { return QStringLiteral("(A) Jumlah Harga Pekerjaan"); }
QString RekapLabelB(double ppnPersen) {
    // Every digit, however wide: the sheet's reader sees the percentage used.
    return QStringLiteral("(B) PPN ") + FloatToText(ppnPersen) + QStringLiteral("% x (A)");
}
QString RekapLabelC() { return QStringLiteral("(C) Jumlah Total (A) + (B)"); }
QString RekapLabelRounded() { return QStringLiteral("Dibulatkan"); }
QString RekapLabelWords() { return QStringLiteral("Terbilang :"); }

void AddRekapSheet() {
    AddXlsSheet(RekapSheetName());
    SetSheetMargins();
    for (int c = 0; c <= kLastCol; ++c) XlsColumnWidth(c, kWidths[c]);
    XlsTitle(kTitleRow, 0, QStringLiteral("REKAPITULASI"), kTitleSize);
    XlsMerge(kTitleRow, 0, kTitleRow, kLastCol);
    XlsCenter(kTitleRow, 0);
    XlsText(kSubtitleRow, 0, QStringLiteral("PERKIRAAN HARGA PEKERJAAN "));
    XlsMerge(kSubtitleRow, 0, kSubtitleRow, kLastCol);
    XlsCenter(kSubtitleRow, 0);
    WriteRabProjectRows();

    XlsText(kHeadRow, cNo, QStringLiteral("No."));
    XlsText(kHeadRow, cUraian, QStringLiteral("Uraian Pekerjaan"));
    XlsText(kHeadRow, cJumlah, QStringLiteral("Jumlah Harga (Rp)"));
    XlsRowHeight(kHeadRow, kHeadHeightLines);

    // Only ViewMode 10 is priced; both tender modes, 11 and 12, take the unpriced path.
    const bool priced = ViewMode == 10;
    CurY = kFirstRow;
    for (int d = 0; d < int(RabDivisi.size()); ++d) {
        const TVorb& divisi = RabDivisi[size_t(d)];
        // Numbering follows the position in RabDivisi, so the third entry shows III.
        XlsText(CurY, cNo, RomanNumeral(d + 1));
        XlsText(CurY, cUraian, divisi.Uraian);
        XlsWrap(CurY, cUraian);
        for (int c = 0; c <= kLastCol; ++c) XlsVAlign(CurY, c, VAlign::Center);
        if (priced) XlsMoney(CurY, cJumlah, divisi.HargaSatuan);
        ++CurY;
    }
    // One blank row separates the divisions from the summary: with three divisions on rows 20 to
    // 22 (from 0), CurY ends at 23 and the summary starts at t = 24; with no divisions, row 20 is
    // the blank one.
    const int t = CurY + 1;

    // The loop runs to t - 1, so the blank row gets borders and the B:D merge like a division row.
    for (int r = kHeadRow; r <= t - 1; ++r) {
        for (int c = 0; c <= kLastCol; ++c) XlsAllBorders(r, c);
        XlsCenter(r, cNo);
        XlsMerge(r, cUraian, r, cUraianEnd);
    }
    for (int c = 0; c <= kLastCol; ++c) {
        XlsYellow(kHeadRow, c);
        XlsCenter(kHeadRow, c);
        XlsVAlign(kHeadRow, c, VAlign::Center);
        XlsFontSize(kHeadRow, c, kHeadFontSize);
    }

    XlsText(t, cLabel, RekapLabelA());
    XlsText(t + 1, cLabel, RekapLabelB(PpnPersen));
    XlsText(t + 2, cLabel, RekapLabelC());
    XlsText(t + 3, cLabel, RekapLabelRounded());
    XlsText(t + 4, cNo, RekapLabelWords());

    for (int r = t; r <= t + 4; ++r)
        for (int c = 0; c <= kLastCol; ++c) XlsAllBorders(r, c);
    XlsMerge(t, cNo, t + 3, kFigureLabelsEnd);
    XlsMerge(t + 4, cNo, t + 4, kLastCol);
    XlsMerge(t + 5, cNo, t + 5, kLastCol);
    for (int c = 0; c <= kLastCol; ++c) {
        XlsBorders(t + 4, c, Left | Right);
        XlsBorders(t + 5, c, Left | Right | Bottom);
    }

    CurY = t + 5;
    if (priced) {
        // The summary figures are derived from TotalRab, not from the division amounts written
        // above.
        const TRekapFigures f = RekapSheetFigures(TotalRab, PpnPersen);
        XlsMoney(t, cJumlah, f.a);
        XlsMoney(t + 1, cJumlah, f.b);
        XlsMoney(t + 2, cJumlah, f.c);
        XlsMoney(t + 3, cJumlah, f.r);
        XlsText(t + 5, cNo, Terbilang(f.r) + QStringLiteral(" rupiah"));
        CurX = kSignatureCol;
        WriteSheetSignature();
    } else {
        // The bidder's block stands in the column the project rows left (C).
        WriteSheetBidderSignature();
    }
}
