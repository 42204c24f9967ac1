/*
 * Writes the model-1 analysis sheet. AddAnalisisSheet opens a titled sheet, then for each division
 * in number order collects the analyses the division uses and writes them with WriteBlock.
 * WriteBlock builds three groups through WriteGroup and then the D, E and F rows. The component
 * rows come from the shared WriteAnalisisLineRows, and the globals CurY, CurKodeAnalisis and the
 * Jumlah totals carry position and figures between the steps.
 */
#include "documents/rab/xls_analysis_model1.h"
#include "platform/work_progress.h"

#include "core/globals.h"
#include "core/pricing.h"
#include "core/sorts.h"
#include "documents/paper/collectors.h"
#include "documents/rab/rab_sheet_figures.h"
#include "documents/rab/xls_analysis_rows.h"
#include "documents/paper/xls_setup.h"

using namespace xls;

namespace {

// ---- Layout (rows and columns from 0) --------------------------------------------------
constexpr int kTitleRow = 10;  // A11
constexpr double kTitleSize = 16;
constexpr double kWidths[] = {5, 5, 35, 5, 5, 10, 12, 12};  // A..H
enum Col { cTitle = 0, cNo = 1, cUraian = 2, cKode = 3, cSatuan = 4, cKoef = 5, cHarga = 6, cJumlah = 7 };
constexpr int kLastCol = cJumlah;
constexpr int kLastSheetRow = 65535;  // the last row an Excel 97-2003 sheet holds
// Title, header, three group headings, three group totals and D, E, F. With CurY before the block,
// F lands on CurY plus the lines plus 11, so makeRoom's test keeps F on the sheet.
constexpr int kBlockRowsBesideLines = 11;  // title, header, three headings and totals, D, E, F
constexpr int kSignatureRows = 8;

// Only ViewMode 10 shows prices; any other mode leaves the money cells empty.
bool Priced() { return ViewMode == 10; }

// A group: its heading row, its lines and its total row; returns the group sum.
double WriteGroup(const char* letter, const QString& heading, const ComponentLineIndex& lines,
                  void (ComponentLineIndex::*list)() const, const QString& totalLabel) {
    ++CurY;
    XlsText(CurY, cNo, QString::fromLatin1(letter));
    XlsText(CurY, cUraian, heading);
    (lines.*list)();
    // The selected list of `lines` is called just before, so these are that group's lines; CurY
    // ends on the last one.
    const double sum = WriteAnalisisGroupRows();
    ++CurY;
    XlsMerge(CurY, cUraian, CurY, cHarga);
    XlsText(CurY, cUraian, totalLabel);
    if (Priced()) XlsMoney(CurY, cJumlah, sum);
    // Returns 0 outside the priced set, so the Jumlah totals stay 0 there.
    return Priced() ? sum : 0.0;
}

void WriteBlock(const TATM& analisis, const ComponentLineIndex& lines) {
    ++CurY;
    XlsText(CurY, cTitle, analisis.KodeAnalisis + QLatin1Char(' ') + analisis.Uraian);
    CurKodeAnalisis = LowerAZ(analisis.KodeAnalisis);

    // Each total is reset before its group, so none carries over from the previous block.
    JumlahTenaga = 0;
    ++CurY;
    WriteAnalisisSheetHeader();
    const int top = CurY;
    const double tenaga = WriteGroup("A.", QStringLiteral("TENAGA KERJA"), lines, &ComponentLineIndex::ListTenaga,
                                     QStringLiteral("JUMLAH TENAGA KERJA"));
    if (Priced()) JumlahTenaga = tenaga;
    JumlahMaterial = 0;
    const double material =
        WriteGroup("B.", QStringLiteral("BAHAN"), lines, &ComponentLineIndex::ListMaterial,
                   QStringLiteral("JUMLAH BAHAN"));
    if (Priced()) JumlahMaterial = material;
    JumlahAlat = 0;
    const double alat =
        WriteGroup("C.", QStringLiteral("PERALATAN"), lines, &ComponentLineIndex::ListAlat,
                   QStringLiteral("JUMLAH PERALATAN"));
    if (Priced()) JumlahAlat = alat;

    const int rowD = ++CurY;
    XlsText(rowD, cNo, QStringLiteral("D."));
    XlsText(rowD, cUraian, QStringLiteral("Jumlah A + B + C"));
    const int rowE = ++CurY;
    XlsText(rowE, cNo, QStringLiteral("E."));
    XlsText(rowE, cUraian, QStringLiteral("Overhead & Profit  ") + OverheadPercentText(HargaFaktor) +
                               QLatin1Char('%'));
    const int rowF = ++CurY;
    XlsText(rowF, cNo, QStringLiteral("F."));
    XlsText(rowF, cUraian, QStringLiteral("Harga Satuan Pekerjaan per-") + analisis.Satuan + QStringLiteral(" (D+E)"));
    if (Priced()) {
        const TAnalisisTotals t = Model1Totals(JumlahTenaga, JumlahMaterial, JumlahAlat, HargaFaktor);
        XlsMoney(rowD, cJumlah, t.d);
        XlsMoney(rowE, cJumlah, t.e);
        XlsMoney(rowF, cJumlah, t.f);
    }
    for (int r : {rowD, rowE, rowF}) XlsMerge(r, cUraian, r, cHarga);

    for (int r = top; r <= rowF; ++r) {
        for (int c = cNo; c <= kLastCol; ++c) XlsAllBorders(r, c);
        for (int c : {cNo, cKode, cSatuan}) XlsCenter(r, c);
    }
    // Leaves CurY below F, so the next block's title follows one empty row.
    ++CurY;
}

}  // namespace

QString AnalisisSheetName() { return QStringLiteral("Analisis Harga Satuan"); }
QString AnalisisSheetTitle() { return QStringLiteral("ANALISIS HARGA SATUAN PEKERJAAN"); }

void WriteAnalisisSheetHeader() {
    XlsText(CurY, cNo, QStringLiteral("No"));
    XlsText(CurY, cUraian, QStringLiteral("Uraian"));
    XlsText(CurY, cKode, QStringLiteral("Kode"));
    XlsText(CurY, cSatuan, QStringLiteral("Sat."));
    XlsText(CurY, cKoef, QStringLiteral("Koefisien"));
    XlsText(CurY, cHarga, QStringLiteral("Harga") + QStringLiteral(" Satuan"));
    XlsText(CurY, cJumlah, QStringLiteral("Jumlah Harga"));
    for (int c = cNo; c <= kLastCol; ++c) XlsCenter(CurY, c);
}

double WriteAnalisisGroupRows() {
    double sum = 0;
    WriteAnalisisLineRows({cNo, cUraian, cKode, cSatuan, cKoef, cHarga, cJumlah}, sum);
    return sum;
}

QString AnalisisSheetName(int sheet) {
    // Sheet 0 or 1 gets the plain name; sheet 3 gives "Analisis Harga Satuan 3".
    return sheet <= 1 ? AnalisisSheetName() : AnalisisSheetName() + QStringLiteral(" %1").arg(sheet);
}

void AddAnalisisSheet() {
    int sheet = 1;
    // The sheet, or its continuation once the blocks reach the last row a
    // sheet holds: the same widths, margins and title, blocks from the top.
    auto startSheet = [&sheet] {
        AddXlsSheet(AnalisisSheetName(sheet));
        SetSheetMargins();
        for (int c = 0; c <= kLastCol; ++c) XlsColumnWidth(c, kWidths[c]);
        XlsTitle(kTitleRow, 0, AnalisisSheetTitle(), kTitleSize);
        XlsMerge(kTitleRow, 0, kTitleRow, kLastCol);
        XlsCenter(kTitleRow, 0);
        CurY = kTitleRow + 1;
    };
    auto makeRoom = [&](int rows) {
        // Nothing happens while the rows fit. A fresh sheet, with CurY still just below the title,
        // is never continued, so a block taller than a whole sheet is written there rather than
        // opening empty sheets. Example: CurY 65520 with 4 lines needs 15 rows and reaches 65535,
        // which fits; 5 lines do not.
        if (CurY + rows <= kLastSheetRow || CurY == kTitleRow + 1) return;
        ++sheet;
        startSheet();
    };
    startSheet();

    // RabDivisi and RabItems are sorted in place and the distinct analyses gathered before the
    // indexes below are built.
    SortItemsByNomorAsc(RabDivisi);
    CollectDistinctAnalisis(RabItems);
    SortItemsByNomorAsc(RabItems);
    // Every analysis of every division: looked up in indexes built once,
    // not by walking the analysis, coefficient and price lists per block.
    const ComponentLineIndex lines;
    const UsedAnalysesIndex used;
    for (size_t d = 0; d < RabDivisi.size(); ++d) {
        const TVorb& divisi = RabDivisi[d];
        WorkStepOf(qsizetype(d), qsizetype(RabDivisi.size()));
        // TempText holds the division code before Collect, which takes no argument, runs for this
        // division.
        TempText = divisi.KodeDivisi;
        used.Collect();
        SortAtmByKodeAnalisis(UsedAnalisisList);
        for (const TATM& analisis : UsedAnalisisList) {
            // The code is set before makeRoom, so the line count it takes is for this analysis.
            CurKodeAnalisis = LowerAZ(analisis.KodeAnalisis);
            makeRoom(lines.CountLines() + kBlockRowsBesideLines);
            WriteBlock(analisis, lines);
        }
    }
    makeRoom(kSignatureRows);
    // The tender set gets the bidder's signature block instead.
    if (ViewMode == 11)
        WriteSheetBidderSignature();
    else
        WriteSheetSignature();
}
