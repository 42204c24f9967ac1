/*
 * Writes the RAB sheet: title, project rows and a two-row heading, then each division in number
 * order with its items and a total row, then one border pass over the table and the signature.
 * Items are grouped by division code in their RabItems order. In the priced set each division
 * total is written back into the division's HargaSatuan, changing RabDivisi in place.
 */
#include "documents/rab/xls_rab.h"
#include "platform/work_progress.h"

#include <QHash>
#include <vector>

#include "core/globals.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "documents/rab/rab_sheet_figures.h"
#include "documents/paper/xls_setup.h"

using namespace xls;

namespace {

// ---- Layout (rows and columns from 0) --------------------------------------------------
constexpr int kTitleRow = 10;  // A11
constexpr double kTitleSize = 16;
constexpr int kScalePercent = 98;
constexpr double kWidths[] = {5, 17, 18, 12, 11, 7, 11, 13};  // A..H
enum Col { cNo = 0, cUraian = 1, cUraian2 = 2, cKode = 3, cVolume = 4, cSatuan = 5, cHarga = 6, cJumlah = 7 };
constexpr int kLastCol = cJumlah;

constexpr int kProjectRow = 12;     // B13: the project header rows
constexpr int kTahunRow = 15;       // B16
constexpr int kVolumeRow = 16;      // B17
constexpr int kHeadRow1 = 18;       // row 19
constexpr int kHeadRow2 = 19;       // row 20
constexpr int kHeadEmptyRow = 20;   // row 21: an empty bordered row under the heading
constexpr int kFirstRow = 21;       // row 22
constexpr double kHeaderFontSize = 11;
// Division and item descriptions are cut to their first 250 characters.
constexpr int kDescriptionCap = 250;
constexpr int kSignatureCol = 4;    // E

bool Priced() { return ViewMode == 10; }

void WriteHeading() {
    XlsText(kHeadRow1, cNo, QStringLiteral("No."));
    XlsText(kHeadRow1, cUraian, QStringLiteral("Uraian Pekerjaan"));
    // StandardVariant 1 names the column by analysis code, any other variant by pay item.
    XlsText(kHeadRow1, cKode,
            StandardVariant == 1 ? QStringLiteral("Kode Analisis") : QStringLiteral("Kode mata Pembayaran"));
    XlsText(kHeadRow1, cVolume, QStringLiteral("Perkiraan Kuantitas"));
    XlsText(kHeadRow1, cSatuan, QStringLiteral("Satuan"));
    XlsText(kHeadRow1, cHarga, QStringLiteral("H. Satuan"));
    XlsText(kHeadRow1, cJumlah, QStringLiteral("Jml. Harga"));
    XlsText(kHeadRow2, cHarga, QStringLiteral("Rp."));
    XlsText(kHeadRow2, cJumlah, QStringLiteral("Rp."));
    // Columns A to F span both heading rows, B and C as one cell; G and H carry "Rp." on the
    // second row.
    XlsMerge(kHeadRow1, cNo, kHeadRow2, cNo);
    XlsMerge(kHeadRow1, cUraian, kHeadRow2, cUraian2);
    XlsMerge(kHeadRow1, cKode, kHeadRow2, cKode);
    XlsMerge(kHeadRow1, cVolume, kHeadRow2, cVolume);
    XlsMerge(kHeadRow1, cSatuan, kHeadRow2, cSatuan);
    for (int c = cNo; c <= cSatuan; ++c) XlsWrap(kHeadRow1, c);
    for (int r = kHeadRow1; r <= kHeadRow2; ++r)
        for (int c = 0; c <= kLastCol; ++c) {
            XlsCenter(r, c);
            XlsVAlign(r, c, VAlign::Center);
            XlsYellow(r, c);
            XlsFontSize(r, c, kHeaderFontSize);
        }
    // The borders include row 21, an empty row between the heading and the first division.
    for (int r = kHeadRow1; r <= kHeadEmptyRow; ++r)
        for (int c = 0; c <= kLastCol; ++c) XlsAllBorders(r, c);
}

QString TotalLabel(const TVorb& divisi) {
    // Variant 1 uses a plain "Jumlah"; the others name the division code in the label.
    if (StandardVariant == 1) return QStringLiteral("Jumlah");
    return QStringLiteral("Jumlah Harga Pekerjaan ") + divisi.KodeDivisi +
           QStringLiteral(" (masuk pada Rekapitulasi Perkiraan Harga Pekerjaan)");
}

}  // namespace

QString RabSheetName() { return QStringLiteral("RAB"); }
QString RabSheetTitle() { return QStringLiteral("RENCANA ANGGARAN BIAYA"); }
QString VolumeLabelText() { return QStringLiteral("Volume"); }

void WriteRabProjectRows() {
    CurY = kProjectRow;
    CurX = cUraian2;
    WriteSheetProjectHeader(cUraian);
    // An empty Proyek gives a default record, so the labels still appear.
    const TVorb p = Proyek.empty() ? TVorb{} : Proyek.front();
    XlsText(kTahunRow, cUraian, QStringLiteral("Tahun Anggaran"));
    // The budget year comes from the project's Satuan, the volume line from NoKegiatan.
    XlsText(kTahunRow, cUraian2, QStringLiteral(": ") + p.Satuan);
    XlsText(kVolumeRow, cUraian, VolumeLabelText());
    XlsText(kVolumeRow, cUraian2, QStringLiteral(": ") + p.NoKegiatan);
}

void AddRabSheet() {
    AddXlsSheet(RabSheetName());
    SetSheetMargins();
    XlsSheet->pageSetup().scalePercent = kScalePercent;
    for (int c = 0; c <= kLastCol; ++c) XlsColumnWidth(c, kWidths[c]);
    XlsTitle(kTitleRow, 0, RabSheetTitle(), kTitleSize);
    XlsMerge(kTitleRow, 0, kTitleRow, kLastCol);
    XlsCenter(kTitleRow, 0);
    WriteRabProjectRows();
    WriteHeading();

    CurY = kFirstRow;
    SortItemsByNomorAsc(RabDivisi);
    // The items of each division, in the order of RabItems.
    QHash<QString, std::vector<int>> itemsOf;
    // Item indices grouped by KodeDivisi keep the RabItems order; an item whose code matches no
    // division is never written.
    for (int i = 0; i < int(RabItems.size()); ++i) itemsOf[RabItems[size_t(i)].KodeDivisi].push_back(i);
    for (int d = 0; d < int(RabDivisi.size()); ++d) {
        WorkStepOf(d, qsizetype(RabDivisi.size()));
        TVorb& divisi = RabDivisi[size_t(d)];
        XlsText(CurY, cNo, RomanNumeral(d + 1));
        XlsText(CurY, cUraian, divisi.Uraian.left(kDescriptionCap));
        // A long title wraps inside the description's two columns, as the
        // items do; the row grows with it.
        XlsWrap(CurY, cUraian);
        XlsMerge(CurY, cUraian, CurY, cUraian2);
        ++CurY;
        // Item numbering restarts at 1 in each division.
        int nomor = 0;
        double total = 0;
        for (const int i : itemsOf.value(divisi.KodeDivisi)) {
            const TVorb& item = RabItems[size_t(i)];
            XlsText(CurY, cUraian, item.Uraian.left(kDescriptionCap));
            XlsWrap(CurY, cUraian);
            XlsMerge(CurY, cUraian, CurY, cUraian2);
            // SubDivisi 0 or 1 takes a number, and 0 or 2 takes volume, unit, code and price; any
            // other value shows only the description. So a 1 row is numbered without figures, and
            // a 2 row has figures without a number.
            if (item.SubDivisi == 0 || item.SubDivisi == 1) XlsNumber(CurY, cNo, ++nomor);
            if (item.SubDivisi == 0 || item.SubDivisi == 2) {
                XlsNumber2(CurY, cVolume, item.Volume);
                XlsText(CurY, cSatuan, item.Satuan);
                XlsText(CurY, cKode, item.KodeAnalisis);
                if (Priced()) {
                    const double amount = ItemAmount(item.Volume, item.HargaSatuan);
                    // The unit price is shown through TruncRupiah, while the amount comes from
                    // ItemAmount on the untruncated price.
                    XlsMoney(CurY, cHarga, TruncRupiah(item.HargaSatuan));
                    XlsMoney(CurY, cJumlah, amount);
                    total += amount;
                }
            }
            ++CurY;
        }
        XlsText(CurY, cUraian, TotalLabel(divisi));
        XlsMerge(CurY, cUraian, CurY, cHarga);
        if (Priced()) {
            XlsMoney(CurY, cJumlah, total);
            // Stored only in the priced set; in the tender set the division keeps its earlier
            // HargaSatuan.
            divisi.HargaSatuan = total;
        }
        ++CurY;
    }

    // Runs from row 21 through CurY, which is one past the last total row, so one empty bordered
    // row closes the table. B and C drop their shared inner border so the merged pair reads as one
    // cell.
    for (int r = kHeadEmptyRow; r <= CurY; ++r)
        for (int c = 0; c <= kLastCol; ++c) {
            XlsVAlign(r, c, VAlign::Center);
            if (c == cUraian)
                XlsBorders(r, c, Top | Left | Bottom);
            else if (c == cUraian2)
                XlsBorders(r, c, Top | Right | Bottom);
            else
                XlsAllBorders(r, c);
        }

    // The signature starts at column E with CurY below the table.
    CurX = kSignatureCol;
    if (ViewMode == 11)
        WriteSheetBidderSignature();
    else
        WriteSheetSignature();
}
