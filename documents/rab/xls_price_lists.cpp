/*
 * Writes the three price-list sheets through one routine. AddResourceSheet runs a collector, adds
 * the sheet and its title, then WriteResourceSheetHeader lays out the table and
 * WriteResourceSheetRows fills it from RekapList and places the signature. The header fixes the
 * file-level lastCol, which the rows then read, so the header must run first on each sheet.
 */
#include "documents/rab/xls_price_lists.h"

#include "core/globals.h"
#include "documents/paper/collectors.h"
#include "documents/paper/xls_setup.h"

using namespace xls;

namespace {

// ---- Layout (rows and columns from 0) --------------------------------------------------
constexpr int kTitleRow = 10;          // A11
constexpr int kHeaderRow = 13;         // row 14
constexpr int kFirstRow = 14;          // row 15
constexpr double kTitleSize = 16;
constexpr double kHeaderFontSize = 11;
constexpr double kHeaderHeightLines = 2;
constexpr double kWidths[] = {5, 35, 10, 9, 15, 15, 15};  // A..G (G only in the tender set)
constexpr int kLastColPriced = 5;      // F
constexpr int kLastColTender = 6;      // G
constexpr int kSignatureCol = 3;       // D
enum Col { cNo = 0, cUraian = 1, cKode = 2, cSatuan = 3, cHarga = 4, cKeterangan = 5, cPenawar = 6 };

// The last table column of the current sheet, fixed by the header.
int lastCol = kLastColPriced;

bool Tender() { return ViewMode == 11; }

void AddResourceSheet(void (*collect)(), const QString& name, const QString& title) {
    // The collector runs before the sheet is added, so the rows come from what it gathered.
    collect();
    AddXlsSheet(name);
    XlsTitle(kTitleRow, 0, title, kTitleSize);
    WriteResourceSheetHeader();
    WriteResourceSheetRows();
}

}  // namespace

QString TenagaSheetName() { return QStringLiteral("Upah Tenaga Kerja"); }
QString MaterialSheetName() { return QStringLiteral("Harga Bahan"); }
QString AlatSheetName() { return QStringLiteral("Harga Alat"); }

QString TenagaSheetTitle(bool tender) {
    return tender ? QStringLiteral("DAFTAR UPAH TENAGA KERJA (PENAWARAN)") : QStringLiteral("DAFTAR UPAH TENAGA KERJA");
}
QString MaterialSheetTitle(bool tender) {
    return tender ? QStringLiteral("DAFTAR HARGA BAHAN (PENAWARAN)") : QStringLiteral("DAFTAR HARGA BAHAN");
}
QString AlatSheetTitle(bool tender) {
    return tender ? QStringLiteral("DAFTAR HARGA SEWA ALAT (PENAWARAN)") : QStringLiteral("DAFTAR HARGA SEWA ALAT");
}

void AddTenagaSheet() { AddResourceSheet(CollectTenagaQuantities, TenagaSheetName(), TenagaSheetTitle(Tender())); }
void AddMaterialSheet() {
    AddResourceSheet(CollectMaterialQuantities, MaterialSheetName(), MaterialSheetTitle(Tender()));
}
void AddAlatSheet() { AddResourceSheet(CollectAlatQuantities, AlatSheetName(), AlatSheetTitle(Tender())); }

void WriteResourceSheetHeader() {
    SetSheetMargins();
    // The tender set adds column G, "Keterangan Penawar", which is left empty in every row.
    lastCol = Tender() ? kLastColTender : kLastColPriced;
    for (int c = 0; c <= lastCol; ++c) XlsColumnWidth(c, kWidths[c]);

    // The title cell written by AddResourceSheet gets the title font again, then spans to lastCol.
    XlsSheet->setFont(kTitleRow, 0, XlsTitleFont(kTitleSize));
    XlsMerge(kTitleRow, 0, kTitleRow, lastCol);
    XlsCenter(kTitleRow, 0);

    for (int c = 0; c <= lastCol; ++c) {
        XlsAllBorders(kHeaderRow, c);
        XlsYellow(kHeaderRow, c);
        XlsFontSize(kHeaderRow, c, kHeaderFontSize);
        XlsCenter(kHeaderRow, c);
        XlsVAlign(kHeaderRow, c, VAlign::Top);
    }
    XlsText(kHeaderRow, cNo, QStringLiteral("No."));
    XlsText(kHeaderRow, cUraian, QStringLiteral("Uraian"));
    XlsText(kHeaderRow, cKode, QStringLiteral("Kode"));
    XlsText(kHeaderRow, cSatuan, QStringLiteral("Satuan"));
    XlsText(kHeaderRow, cHarga, QStringLiteral("Harga Satuan (Rp)"));
    XlsText(kHeaderRow, cKeterangan, QStringLiteral("Keterangan"));
    if (Tender()) XlsText(kHeaderRow, cPenawar, QStringLiteral("Keterangan Penawar"));
    XlsRowHeight(kHeaderRow, kHeaderHeightLines);
}

void WriteResourceSheetRows() {
    const bool priced = ViewMode == 10;
    // Starting at the header row means an empty RekapList leaves CurY on the header, so the
    // signature still follows the table.
    int row = kHeaderRow;
    for (int i = 0; i < int(RekapList.size()); ++i) {
        const TATM& r = RekapList[size_t(i)];
        // Row i goes on row 15 plus i; for example, the third line lands on row 17.
        row = kFirstRow + i;
        for (int c = 0; c <= lastCol; ++c) XlsAllBorders(row, c);
        XlsNumber(row, cNo, i + 1);
        XlsText(row, cUraian, r.Uraian);
        XlsWrap(row, cUraian);
        XlsText(row, cKode, r.Kode);
        // The unit is shown with a leading slash, as a rate per unit.
        XlsText(row, cSatuan, QLatin1Char('/') + r.Satuan);
        if (priced) XlsMoney(row, cHarga, r.Harga);
        // The note column shows the resource's KodeDivisi.
        XlsText(row, cKeterangan, r.KodeDivisi);
        // Only A to E are centred vertically; the note columns keep their default.
        for (int c = cNo; c <= cHarga; ++c) XlsVAlign(row, c, VAlign::Center);
    }
    CurY = row;
    // CurY on the last row and CurX on column D place the signature block.
    CurX = kSignatureCol;
    if (Tender())
        WriteSheetBidderSignature();
    else
        WriteSheetSignature();
}
