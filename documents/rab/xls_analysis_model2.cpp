/*
 * Writes the model-2 analysis forms, one sheet per bill item. AddAnalisisFormSheets walks
 * RabItems, skips hand-priced items and names each sheet against the names already taken.
 * WriteForm then sets the page, the heading block and the table heading, and calls WriteFormGroup
 * three times, each group's total row fixing where the next group starts. Each group's lines are
 * added into JumlahTenaga, JumlahMaterial or JumlahAlat through GroupTotal. Those totals give the
 * D, E and F rows, after which the notes of FormNotes close the form.
 */
#include "documents/rab/xls_analysis_model2.h"
#include "platform/work_progress.h"

#include <QSet>

#include "core/globals.h"
#include "core/pricing.h"
#include "documents/paper/collectors.h"
#include "documents/rab/rab_sheet_figures.h"
#include "documents/rab/xls_analysis_rows.h"
#include "documents/paper/xls_setup.h"
#include "platform/xls_writer.h"

using namespace xls;

namespace {

// ---- Layout (rows and columns from 0) --------------------------------------------------
constexpr double kWidths[] = {6, 24, 6, 9, 15, 18, 1, 20};  // A..H
constexpr double kMarginLeftMm = 20, kMarginRightMm = 10, kMarginTopMm = 10, kMarginBottomMm = 10;
constexpr int kScalePercent = 93;
enum Col { cA = 0, cB = 1, cC = 2, cD = 3, cE = 4, cF = 5, cG = 6, cH = 7 };
constexpr int kLastCol = cH;

constexpr int kAnalisisRow = 0;      // H1
constexpr int kFormTitleRow = 2;     // A3
constexpr int kFormSubtitleRow = 3;  // A4
constexpr double kFormTitleSize = 14, kFormSubtitleSize = 12;
constexpr int kProjectRow = 6;       // A7: the project header rows
constexpr int kItemRow = 9;          // A10..A12: the item
constexpr int kRuleRow = 13;         // row 14: bottom border under the heading block
constexpr int kFrameTop = 14;        // row 15: the table frame starts
constexpr int kHeadRow1 = 15, kHeadRow2 = 16, kHeadRow3 = 17;  // rows 16 to 18
constexpr int kHeadBottomRow = 18;   // row 19: the bottom rule of the table heading
constexpr int kGroupARow = 20;       // A21
// Two empty rows lie between a group's total and the next heading: a total on row index 28 puts
// the next heading on index 31.
constexpr int kGroupGap = 3;         // from a group's total row to the next heading

// Returns the global total by reference so the row writer adds into it; any group other than 0 or
// 1 maps to JumlahAlat.
double& GroupTotal(int group) {
    switch (group) {
    case 0: return JumlahTenaga;
    case 1: return JumlahMaterial;
    default: return JumlahAlat;
    }
}

// Left and right borders in A, D, E, F and a right border in H of every row
// from `first` to `last`.
void Frame(int first, int last) {
    // Columns B, C and G get no side borders here.
    for (int r = first; r <= last; ++r) {
        for (int c : {cA, cD, cE, cF}) XlsBorders(r, c, Left | Right);
        XlsBorders(r, cH, Right);
    }
}

// The closing rules of a total row or of the D, E and F rows, columns B to H.
void ClosingRules(int row) {
    // Column A is left alone: total rows take its sides from Frame, and the D, E and F rows box it
    // themselves.
    for (int c = cB; c <= cF; ++c) XlsBorders(row, c, Top | Bottom);
    XlsBorders(row, cG, Top | Left | Bottom);
    XlsBorders(row, cH, Top | Right | Bottom);
}

// One group: heading row at CurY, its lines, the framed rows from
// `frameFrom` and its total row. Returns the total row.
int WriteFormGroup(int group, const char* letter, const QString& heading, const ComponentLineIndex& lines,
                   void (ComponentLineIndex::*list)() const, const QString& totalLabel, int frameFrom,
                   int lowestTotalRow) {
    // The heading goes on CurY as given, not on the row after it.
    XlsText(CurY, cA, QString::fromLatin1(letter));
    XlsText(CurY, cB, heading);
    (lines.*list)();
    // The total is cleared before the rows, which add each amount to it in the priced set.
    GroupTotal(group) = 0;
    WriteAnalisisFormRows(group);
    // FormTotalRow gets the last line row and the group's lowest total row and gives the row the
    // total goes on.
    const int total = FormTotalRow(CurY, lowestTotalRow);
    // The frame runs from `frameFrom`, so for group A it covers the table heading from row 15, and
    // for B and C it starts after the previous total.
    Frame(frameFrom, total);
    ClosingRules(total);
    XlsMerge(total, cE, total, cF);
    XlsText(total, cE, totalLabel);
    // Written in every mode; outside the priced set it shows the 0 set above.
    XlsMoney(total, cH, GroupTotal(group));
    return total;
}

void WriteForm(const TVorb& item, const ComponentLineIndex& lines) {
    PageSetup& page = XlsSheet->pageSetup();
    page.leftMm = kMarginLeftMm;
    page.rightMm = kMarginRightMm;
    page.topMm = kMarginTopMm;
    page.bottomMm = kMarginBottomMm;
    page.scalePercent = kScalePercent;
    for (int c = 0; c <= kLastCol; ++c) XlsColumnWidth(c, kWidths[c]);

    XlsText(kAnalisisRow, cH, QStringLiteral("Analisis: EI-") + item.KodeAnalisis);
    XlsHAlign(kAnalisisRow, cH, HAlign::Right);
    XlsAllBorders(kAnalisisRow, cH);

    XlsTitle(kFormTitleRow, cA, QStringLiteral("FORMULIR STANDAR UNTUK"), kFormTitleSize);
    XlsMerge(kFormTitleRow, cA, kFormTitleRow, cH);
    XlsTitle(kFormSubtitleRow, cA, QStringLiteral("PEREKAMAN ANALISIS MASING-MASING HARGA SATUAN"), kFormSubtitleSize);
    XlsMerge(kFormSubtitleRow, cA, kFormSubtitleRow, cH);
    XlsCenter(kFormTitleRow, cA);
    XlsCenter(kFormSubtitleRow, cA);

    CurY = kProjectRow;
    CurX = cC;
    WriteSheetProjectHeader(cA);

    XlsText(kItemRow, cA, QStringLiteral("ITEM PEMBAYARAN NO"));
    XlsText(kItemRow, cC, QStringLiteral(": ") + item.KodeAnalisis);
    XlsText(kItemRow + 1, cA, QStringLiteral("JENIS PEKERJAAN"));
    XlsText(kItemRow + 1, cC, QStringLiteral(": ") + item.Uraian);
    XlsText(kItemRow + 2, cA, QStringLiteral("SATUAN PEMBAYARAN"));
    XlsText(kItemRow + 2, cC, QStringLiteral(": ") + item.Satuan);
    XlsText(kItemRow, cF, QStringLiteral("PERKIRAAN VOL. PEK."));
    XlsText(kItemRow, cG, QStringLiteral(":"));
    XlsNumber2(kItemRow, cH, item.Volume);
    XlsText(kItemRow + 2, cF, QStringLiteral("TOTAL HARGA (Rp.)"));
    XlsText(kItemRow + 2, cG, QStringLiteral(":"));
    // The total price is the item's volume times its unit price, through ComponentAmount.
    XlsNumber2(kItemRow + 2, cH, ComponentAmount(item.Volume, item.HargaSatuan));

    XlsText(kHeadRow2, cA, QStringLiteral("NO"));
    XlsText(kHeadRow2, cB, QStringLiteral("KOMPONEN"));
    XlsMerge(kHeadRow2, cB, kHeadRow2, cC);
    XlsText(kHeadRow2, cD, QStringLiteral("SATUAN"));
    XlsText(kHeadRow1, cE, QStringLiteral("PERKIRAAN"));
    XlsText(kHeadRow2, cE, QStringLiteral("KUANTITAS"));
    XlsText(kHeadRow1, cF, QStringLiteral("HARGA"));
    XlsText(kHeadRow2, cF, QStringLiteral("SATUAN"));
    XlsText(kHeadRow3, cF, QStringLiteral("(Rp.)"));
    XlsText(kHeadRow1, cH, QStringLiteral("JUMLAH"));
    XlsText(kHeadRow2, cH, QStringLiteral("HARGA"));
    XlsText(kHeadRow3, cH, QStringLiteral("(Rp.)"));
    for (int c = cA; c <= cH; ++c) XlsBorders(kRuleRow, c, Bottom);
    for (int r = kHeadRow1; r <= kHeadRow3; ++r)
        for (int c = cA; c <= cH; ++c) XlsCenter(r, c);

    // Set before the three group lists are called.
    CurKodeAnalisis = LowerAZ(item.KodeAnalisis);
    CurY = kGroupARow;
    const int totalA = WriteFormGroup(0, "A.", QStringLiteral("TENAGA"), lines, &ComponentLineIndex::ListTenaga,
                                      QStringLiteral("JUMLAH HARGA TENAGA"), kFrameTop, kFormTotalRowTenaga);
    // B starts kGroupGap rows below A's total and is framed from the row after it; C follows B the
    // same way.
    CurY = totalA + kGroupGap;
    const int totalB = WriteFormGroup(1, "B.", QStringLiteral("BAHAN"), lines, &ComponentLineIndex::ListMaterial,
                                      QStringLiteral("JUMLAH HARGA BAHAN"), totalA + 1, kFormTotalRowMaterial);
    CurY = totalB + kGroupGap;
    const int totalC = WriteFormGroup(2, "C.", QStringLiteral("PERALATAN"), lines, &ComponentLineIndex::ListAlat,
                                      QStringLiteral("JUMLAH HARGA PERALATAN"), totalB + 1, kFormTotalRowAlat);

    // Model2Totals also gets the item's unit price, unlike the model-1 totals.
    const TAnalisisTotals t = Model2Totals(JumlahTenaga, JumlahMaterial, JumlahAlat, HargaFaktor, item.HargaSatuan);
    const int rowD = totalC + 1, rowE = totalC + 2, rowF = totalC + 3;
    XlsText(rowD, cA, QStringLiteral("D."));
    XlsText(rowD, cB, QStringLiteral("Jumlah Harga Tenaga Kerja, Bahan dan Peralatan (A+B+C)"));
    XlsMoney(rowD, cH, t.d);
    XlsText(rowE, cA, QStringLiteral("E."));
    XlsText(rowE, cB, QStringLiteral("Overhead + Profit"));
    // E shows the overhead percentage in D, the D amount it applies to in E and the result in H.
    XlsText(rowE, cD, OverheadPercentText(HargaFaktor) + QStringLiteral("% x"));
    XlsMoney(rowE, cE, t.d);
    XlsMoney(rowE, cH, t.e);
    XlsText(rowF, cA, QStringLiteral("F."));
    XlsText(rowF, cB, QStringLiteral("Harga Satuan Pekerjaan per - ") + item.Satuan + QStringLiteral(" (D+E)"));
    XlsMoney(rowF, cH, t.f);
    for (int r : {rowD, rowE, rowF}) {
        ClosingRules(r);
        XlsAllBorders(r, cA);
    }

    // Row 19 closes the table heading: A, D, E and F are boxed at the sides and bottom, B and C
    // only ruled below, and G and H form a pair.
    XlsBorders(kHeadBottomRow, cA, Left | Right | Bottom);
    XlsBorders(kHeadBottomRow, cB, Bottom);
    XlsBorders(kHeadBottomRow, cC, Bottom);
    for (int c : {cD, cE, cF}) XlsBorders(kHeadBottomRow, c, Left | Right | Bottom);
    XlsBorders(kHeadBottomRow, cG, Left | Bottom);
    XlsBorders(kHeadBottomRow, cH, Right | Bottom);

    for (int r = kGroupARow; r <= rowF; ++r)
        for (int c : {cA, cC, cD}) XlsCenter(r, c);

    // Notes follow F directly. A positive number goes into A as a number, otherwise A gets its
    // text if there is any; B always gets its text.
    int row = rowF;
    for (const TFormNote& note : FormNotes()) {
        ++row;
        if (note.number > 0)
            XlsNumber(row, cA, note.number);
        else if (!note.a.isEmpty())
            XlsText(row, cA, note.a);
        XlsText(row, cB, note.b);
    }
}

}  // namespace

const std::vector<TFormNote>& FormNotes() {
    // Built once on first use. Rows with number 0 and empty text in A continue the note above.
    static const std::vector<TFormNote> notes = {
        {QStringLiteral("Note: 1"), 0,
         QStringLiteral("Satuan dapat berdasarkan atas jam operasi untuk Tenaga Kerja dan Peralatan, volume "
                        "dan/atau ukuran")},
        {QString(), 0, QStringLiteral("berat untuk bahan-bahan.")},
        {QString(), 2,
         QStringLiteral("Kuantitas satuan adalah kuantitas perkiraan setiap komponen untuk menyelesaikan satu "
                        "satuan pekerjaan ")},
        {QString(), 0,
         QStringLiteral("dari nomor mata pembayaran. Harga Satuan yang disampaikan Penyedia Jasa tidak dapat "
                        "diubah kecuali")},
        {QString(), 0,
         QStringLiteral("terdapat Penyesuaian Harga (Eskalasi/Deskalasi) sesuai ketentuan dalam Instruksi Kepada "
                        "Peserta Lelang")},
        {QString(), 3,
         QStringLiteral("Biaya satuan untuk peralatan sudah termasuk bahan bakar, bahan habis dipakai dan "
                        "operator.")},
        {QString(), 4,
         QStringLiteral("Biaya satuan sudah termasuk pengeluaran untuk seluruh pajak yang berkaitan (tetapi tidak "
                        "termasuk PPN")},
        {QString(), 0, QStringLiteral("yang dibayar dari kontrak) dan biaya-biaya lainnya.")},
    };
    return notes;
}

void WriteAnalisisFormRows(int group) {
    WriteAnalisisLineRows({cA, cB, cC, cD, cE, cF, cH}, GroupTotal(group));
}

void AddAnalisisFormSheets() {
    // A sheet cannot be added before the workbook exists; the command stops with XlsError.
    if (!XlsBook) throw XlsError(QStringLiteral("Belum ada workbook untuk ditambah lembar kerja."));
    QSet<QString> taken;
    // Existing sheet names are case-folded, so a form name differing only in letter case counts as
    // taken.
    for (int i = 0; i < XlsBook->worksheetCount(); ++i) taken.insert(XlsBook->worksheet(i).name().toCaseFolded());
    // One form per bill item: the lines of every analysis are looked up in
    // one index instead of walking the coefficient and price lists per form.
    const ComponentLineIndex lines;
    for (int p = 1; p <= int(RabItems.size()); ++p) {
        // The step is counted before the skip, so hand-priced items move the bar too.
        WorkStepOf(p - 1, qsizetype(RabItems.size()));  // a form per item: the bar moves with them
        const TVorb item = RabItems[size_t(p - 1)];
        // Hand-priced items have no analysis to show, whatever the letter case
        // of their code.
        if (IsHandPricedCode(item.KodeAnalisis)) continue;
        // Position p counts skipped items as well, so the numbers match RabItems. The new name
        // joins `taken` so later forms cannot reuse it.
        const QString name = FormSheetName(p, item.KodeAnalisis, taken);
        AddXlsSheet(name);
        taken.insert(name.toCaseFolded());
        WriteForm(item, lines);
    }
}
