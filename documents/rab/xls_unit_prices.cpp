/*
 * Writes the "Harga Satuan Pekerjaan" sheet: a styled header on row 14, then one numbered row per
 * entry of UniqueItems, which CollectDistinctAnalisis rebuilds from RabItems, skipping hand-priced
 * codes. Each row takes its description from the first AnalisisList entry with exactly the same
 * code, the unit prefixed with "1 ", the code and, in ViewMode 10 only, the truncated unit price.
 * Borders and then a signature block from column D close the sheet.
 */
#include "documents/rab/xls_unit_prices.h"

#include <QHash>

#include "core/globals.h"
#include "core/pricing.h"
#include "core/sorts.h"
#include "documents/rab/rab_sheet_figures.h"
#include "documents/paper/xls_setup.h"

using namespace xls;

namespace {

// ---- Layout (rows and columns from 0) --------------------------------------------------
constexpr int kTitleRow = 10;   // A11
constexpr double kTitleSize = 16;
constexpr int kHeaderRow = 13;  // row 14
constexpr int kFirstRow = 14;   // row 15
constexpr double kHeaderFontSize = 11;
constexpr double kHeaderHeightLines = 3;
constexpr double kWidths[] = {5, 50, 7, 15, 15};  // A..E
enum Col { cNo = 0, cUraian = 1, cSatuan = 2, cKode = 3, cHarga = 4 };
constexpr int kLastCol = cHarga;
constexpr int kSignatureCol = 3;  // D

}  // namespace

QString HargaSatuanSheetName() { return QStringLiteral("Harga Satuan Pekerjaan"); }
QString HargaSatuanSheetTitle() { return QStringLiteral("DAFTAR HARGA SATUAN PEKERJAAN"); }

void AddHargaSatuanSheet() {
    AddXlsSheet(HargaSatuanSheetName());
    SetSheetMargins();
    XlsTitle(kTitleRow, 0, HargaSatuanSheetTitle(), kTitleSize);
    XlsMerge(kTitleRow, 0, kTitleRow, kLastCol);
    XlsCenter(kTitleRow, 0);

    XlsText(kHeaderRow, cNo, QStringLiteral("No."));
    XlsText(kHeaderRow, cUraian, QStringLiteral("Uraian Pekerjaan"));
    XlsText(kHeaderRow, cSatuan, QStringLiteral("Satuan"));
    XlsText(kHeaderRow, cKode, QStringLiteral("Kode Analisis"));
    XlsText(kHeaderRow, cHarga, QStringLiteral("Harga Satuan (Rp)"));
    for (int c = 0; c <= kLastCol; ++c) {
        XlsCenter(kHeaderRow, c);
        XlsVAlign(kHeaderRow, c, VAlign::Center);
        XlsWrap(kHeaderRow, c);
        XlsAllBorders(kHeaderRow, c);
        XlsYellow(kHeaderRow, c);
        XlsFontSize(kHeaderRow, c, kHeaderFontSize);
    }
    XlsRowHeight(kHeaderRow, kHeaderHeightLines);
    for (int c = 0; c <= kLastCol; ++c) XlsColumnWidth(c, kWidths[c]);

    // The description is the first analysis of the database with the code as
    // written (letter case counts).
    QHash<QString, int> firstAnalisis;
    firstAnalisis.reserve(qsizetype(AnalisisList.size()));
    // Walking backwards lets earlier entries overwrite later ones: a code at indices 2 and 5 is
    // first stored as 5, then replaced by 2.
    for (int i = int(AnalisisList.size()) - 1; i >= 0; --i) firstAnalisis[AnalisisList[size_t(i)].KodeAnalisis] = i;

    CurY = kFirstRow;
    CollectDistinctAnalisis(RabItems);
    int n = 0;
    for (const TVorb& u : UniqueItems) {
        if (IsHandPricedCode(u.KodeAnalisis)) continue;
        // n counts only the rows written, so skipped hand-priced codes leave no gaps in the
        // numbering.
        ++n;
        XlsNumber(CurY, cNo, n);
        const auto a = firstAnalisis.constFind(u.KodeAnalisis);
        // A code missing from the database still gets its row, with the description cell left
        // empty.
        if (a != firstAnalisis.constEnd()) {
            XlsText(CurY, cUraian, AnalisisList[size_t(*a)].Uraian);
            XlsWrap(CurY, cUraian);
            for (int c = 0; c <= kLastCol; ++c) XlsVAlign(CurY, c, VAlign::Center);
        }
        XlsText(CurY, cSatuan, QStringLiteral("1 ") + u.Satuan);
        XlsText(CurY, cKode, u.KodeAnalisis);
        if (ViewMode == 10) XlsMoney(CurY, cHarga, TruncRupiah(u.HargaSatuan));
        ++CurY;
    }
    // This step adds a second blank row to the bordered block: with two items on rows 14 and 15
    // (from 0), CurY reaches 16, then 17, and borders run from row 13 to 17.
    ++CurY;
    for (int r = kHeaderRow; r <= CurY; ++r)
        for (int c = 0; c <= kLastCol; ++c) {
            XlsAllBorders(r, c);
            XlsVAlign(r, c, VAlign::Center);
        }

    CurX = kSignatureCol;
    // Only mode 11 gets the bidder's block here; mode 12 gets the official signature, unlike on
    // the Rekap sheet.
    if (ViewMode == 11)
        WriteSheetBidderSignature();
    else
        WriteSheetSignature();
}
