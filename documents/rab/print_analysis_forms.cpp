#include "documents/rab/print_analysis_forms.h"
#include "platform/work_progress.h"

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "documents/paper/collectors.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/rab/rab_print_figures.h"
#include "documents/rab/rab_print_support.h"

using namespace rabprint;

namespace {

// ---- Layout, in 1/300 inch ---------------------------------------------------------------
// Column rules right of the left frame edge: no. | component (code at its
// right end) | unit | coefficient | price | amount.
constexpr int32_t kColComponent = 100;
constexpr int32_t kColUnit = 900;
constexpr int32_t kColKoef = 1100;
constexpr int32_t kColPrice = 1450;
constexpr int32_t kColAmount = 1800;
constexpr int32_t kCodeWidth = 100;        // the resource code in the last 100 of column 1
constexpr int32_t kValueColumn = 500;      // values of the item's data, right of the frame edge
constexpr int32_t kRightLabel = 1300;      // "Perkiraan Vol. Pek.", "Total Harga (Rp.)"
constexpr int32_t kRightColon = 1700;
constexpr int32_t kNoteNumber = 30;        // note numbers right of column 1's rule
constexpr int32_t kNoteText = 80;
constexpr int kLabelEllipseWidth = 10;     // the corner of the "Analisis" label, in dots
constexpr int kLabelEllipseHeight = 20;
constexpr int kTitleFontSize = 12;
constexpr int kFormFontSize = 10;

const QString kNumberMask = QStringLiteral("###,##0.#0");
const QString kKoefMask = QStringLiteral("###,##0.###0");

struct Note {
    const char* number;  // nullptr: a further line of the note before
    const char* text;
    bool longStep;       // the next line one RowHeight2 down instead of RowHeight1
};
const Note kNotes[] = {
    {"1.", "Satuan dapat berdasarkan atas jam operasi untuk Tenaga Kerja dan Peralatan, volume dan/atau ukuran", false},
    {nullptr, "berat untuk bahan-bahan.", false},
    {"2.", "Kuantitas satuan adalah kuantitas perkiraan setiap komponen untuk menyelesaikan satu satuan pekerjaan ", false},
    {nullptr, "dari nomor mata pembayaran. Harga Satuan yang disampaikan Penyedia Jasa tidak dapat diubah kecuali", true},
    {nullptr, "terdapat Penyesuaian Harga (Eskalasi/Deskalasi) sesuai ketentuan dalam Instruksi Kepada Peserta Lelang.", false},
    {"3.", "Biaya satuan untuk peralatan sudah termasuk bahan bakar, bahan habis dipakai dan operator.", false},
    {"4.", "Biaya satuan sudah termasuk pengeluaran untuk seluruh pajak yang berkaitan (tetapi tidak termasuk PPN", false},
    {nullptr, "yang dibayar dari kontrak) dan biaya-biaya lainnya.", false},
};

bool Priced() { return !TenderForm(); }

void SetColumns() {
    ColPos[0] = MarginLeft + LineThick;
    ColPos[1] = MarginLeft + S(kColComponent);
    ColPos[2] = MarginLeft + S(kColUnit);
    ColPos[3] = MarginLeft + S(kColKoef);
    ColPos[4] = MarginLeft + S(kColPrice);
    ColPos[5] = MarginLeft + S(kColAmount);
    ColPos[6] = PageRight - LineThick;
}

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { Canvas().line(x1, y1, x2, y2); }
void Text(int32_t x, const QString& text) { Canvas().textOut(x, CurY, text); }
void Centered(int column, const QString& text) {
    WrapText = text;
    PrintCellCentered(column);
}
QString Number(double v) { return ShownFigure(kNumberMask, v); }

// A sum of the form (a group's, D, E, F) in the amount column; CurY ends
// on its last line.
void PrintFigure(const QString& text) { CurY += (PrintFittedRight(text, ColPos[5], ColPos[6]) - 1) * RowHeight1; }

// What a page break inside the form needs to close the table where it stands.
struct FormPage {
    int32_t bandBottom = 0;      // bottom of the last line drawn
    bool groupRules = false;     // inside a component group: its inner column rules are still open
};
FormPage gPage;

// The column headings of the table from CurY (the top of the headings) to
// the rule under them; CurY ends on that rule.
void PrintColumnHeadings() {
    Centered(3, QStringLiteral("PERKIRAAN"));
    Centered(4, QStringLiteral("HARGA"));
    Centered(5, QStringLiteral("JUMLAH"));
    CurY += RowHeight2;
    Centered(0, QStringLiteral("NO"));
    Centered(1, QStringLiteral("KOMPONEN"));
    Centered(2, QStringLiteral("SATUAN"));
    Centered(3, QStringLiteral("KUANTITAS"));
    Centered(4, QStringLiteral("SATUAN"));
    Centered(5, QStringLiteral("HARGA"));
    CurY += RowHeight2;
    Centered(4, QStringLiteral("(Rp.)"));
    Centered(5, QStringLiteral("(Rp.)"));
    CurY += RowHeight2;
    Line(ColPos[0], CurY, ColPos[6], CurY);
}

// The form closed at the bottom of its last line on this page and its
// table begun again below the column headings on the next one; CurY is left
// `step` above the headings' rule, so that the caller's step lands on it.
void ContinueOnNewPage(int32_t step) {
    // The double rule's inner line where the last line's row ends, below its
    // baseline, as between rows.
    const int32_t bottom = gPage.bandBottom + LineThick;
    if (gPage.groupRules)
        for (int i = 2; i <= 4; ++i) Line(ColPos[i], SegmentTop, ColPos[i], bottom);
    for (const int i : {1, 5}) Line(ColPos[i], RowTop, ColPos[i], bottom - LineThick);
    CurY = bottom;
    DrawTableBottomBorder();
    DrawTableSideBorders();

    Canvas().newPage();
    MarginTop = S(150);
    CurY = MarginTop;
    DrawTableTopBorder();
    RowTop = CurY;
    CurY += LineThick;
    const int32_t top = CurY;
    PrintColumnHeadings();
    for (int i = 2; i <= 4; ++i) Line(ColPos[i], top, ColPos[i], CurY);
    SegmentTop = CurY;
    gPage.bandBottom = CurY;
    CurY -= step;
}

// Room for the next line `step` below CurY, and for `lines` - 1 more lines
// RowHeight1 apart (a wrapped description); without it the form goes on
// on a new page. The caller then makes the step.
void RoomFor(int32_t step, int lines = 1) {
    if (CurY + step + (lines - 1) * RowHeight1 >= PageLimit()) ContinueOnNewPage(step);
}

void Advance(int32_t step, int lines = 1) {
    RoomFor(step, lines);
    CurY += step;
}

// The column rules of one component row.
void DrawAnalisisFormColumns() {
    const int32_t y2 = CurY + RowHeight1;
    Line(MarginLeft + LineThick, CurY, MarginLeft + LineThick, y2);
    Line(PageRight - LineThick, CurY, PageRight - LineThick, y2);
    for (int i = 0; i <= 6; ++i) Line(ColPos[i], CurY, ColPos[i], y2);
}

// The code stands in the last 100 units of column 1, or in as much as a
// longer code needs, clear of the rule; the description wraps left of it.
int32_t FormCodeX(const TATM& r) {
    return std::min(ColPos[2] - S(kCodeWidth), ColPos[2] - LineThick - Canvas().textWidth(r.Kode));
}

// The lines a component row takes: its wrapped description and its unit.
int FormRowLines(const TATM& r) {
    const int unitLines = UnitLinesInCell(QString(), r.Satuan, ColPos[2], ColPos[3]);
    return CountWrappedLines(r.Uraian, FormCodeX(r) - ColPos[1] - LineThick) + unitLines - 1;
}

void PrintAnalisisFormRow(const TATM& r, int rowIndex) {
    PrintCanvas& p = Canvas();
    const int32_t x0 = ColPos[1] + LineThick;
    const int32_t codeX = FormCodeX(r);
    const int32_t width = codeX - x0;
    // A row is never split across pages: its description wraps without a check.
    Advance(RowHeight1, FormRowLines(r));
    DrawAnalisisFormColumns();
    Centered(0, QString::number(rowIndex) + QLatin1Char('.'));
    WrapText = r.Uraian;
    PrintWrappedText(x0, width, RowHeight1, DrawAnalisisFormColumns);
    Text(codeX, r.Kode);
    PrintFontSize = p.font().size;
    int lines = PrintUnitInCell(QString(), r.Satuan, ColPos[2], ColPos[3]);
    lines = std::max(lines, PrintFittedRight(ShownFigure(kKoefMask, r.Koefisien), ColPos[3], ColPos[4]));
    if (Priced()) {
        lines = std::max(lines, PrintFittedRight(Number(r.Harga), ColPos[4], ColPos[5]));
        lines = std::max(lines, PrintFittedRight(Number(r.Koefisien * r.Harga), ColPos[5], ColPos[6]));
    }
    // A figure over two lines: the row grows, each line with its rules.
    for (int i = 1; i < lines; ++i) {
        CurY += RowHeight1;
        DrawAnalisisFormColumns();
    }
    gPage.bandBottom = CurY + RowHeight1;
}

// One component group: title, rows, and its "JUMLAH HARGA ..." line; the group sum.
double PrintGroup(const QString& letter, const QString& title, const QString& sumLabel,
                  void (ComponentLineIndex::*list)() const, const ComponentLineIndex& lines) {
    (lines.*list)();
    // The title goes on to the next page with its first row (or its sum line).
    const int firstLines = RekapList.empty() ? 1 : FormRowLines(RekapList.front());
    const int32_t firstStep = RekapList.empty() ? RowHeight2 : RowHeight1;
    if (CurY + firstStep + (firstLines - 1) * RowHeight1 >= PageLimit()) ContinueOnNewPage(0);
    Centered(0, letter);
    Text(ColPos[1], title);
    gPage.bandBottom = CurY + RowHeight2;
    gPage.groupRules = true;
    double sum = 0.0;
    int rowIndex = 0;
    for (const TATM& r : RekapList) {
        PrintAnalisisFormRow(r, ++rowIndex);
        sum += r.Koefisien * r.Harga;
    }
    RoomFor(RowHeight2);
    DrawAnalisisFormRule();
    gPage.groupRules = false;
    Text(ColPos[3], sumLabel);
    if (Priced()) PrintFigure(Number(sum));
    gPage.bandBottom = CurY + RowHeight2;
    return sum;
}

// A rule across the component columns one step down, which the next group
// starts below.
void NextSegment() {
    Advance(RowHeight2);
    SegmentTop = CurY;
    Line(ColPos[1], CurY, ColPos[6], CurY);
    gPage.bandBottom = CurY;
}

void PrintNotes() {
    int32_t span = 0;  // from the first note line to the last
    for (size_t i = 0; i + 1 < std::size(kNotes); ++i) span += kNotes[i].longStep ? RowHeight2 : RowHeight1;
    if (CurY + span >= PageLimit()) {
        Canvas().newPage();
        CurY = MarginTop;
    }
    Text(ColPos[0], QStringLiteral("Note: "));
    for (const Note& n : kNotes) {
        if (n.number) Text(ColPos[1] + S(kNoteNumber), QString::fromUtf8(n.number));
        // A note line a little wider than the frame is set smaller.
        const QString text = QString::fromUtf8(n.text);
        const int size = Canvas().font().size;
        ShrinkFontToFit(text, PageRight - LineThick - ColPos[1] - S(kNoteText));
        Text(ColPos[1] + S(kNoteText), text);
        if (Canvas().font().size != size) Canvas().setFontSize(size);
        CurY += n.longStep ? RowHeight2 : RowHeight1;
    }
}

void PrintForm(const TVorb& item, const ComponentLineIndex& lines) {
    PrintCanvas& p = Canvas();
    const int32_t y0 = MarginTop;
    CurY = MarginTop;
    p.setFontSize(kFormFontSize);
    p.roundRect(ColPos[4], y0, ColPos[6], y0 + RowHeight2, kLabelEllipseWidth, kLabelEllipseHeight);
    PrintFittedCentered(QStringLiteral("Analisis: EI-") + item.KodeAnalisis, ColPos[4], ColPos[6]);

    p.setFontSize(kTitleFontSize);
    CurY += 2 * RowHeight2;
    PrintCenteredText(QStringLiteral("FORMULIR STANDAR UNTUK"), MarginLeft, PageRight);
    CurY += RowHeight2;
    PrintCenteredText(QStringLiteral("PEREKAMAN ANALISIS MASING-MASING HARGA SATUAN"), MarginLeft, PageRight);
    p.setFontSize(kFormFontSize);

    CurY += 2 * RowHeight2;
    PrintProjectHeaderAtEdge();
    const int32_t valueX = MarginLeft + S(kValueColumn);
    const int32_t rightLabelX = MarginLeft + S(kRightLabel);
    const int32_t rightColonX = MarginLeft + S(kRightColon);
    const QString colon = QStringLiteral(": ");
    CurY += RowHeight2;
    Text(MarginLeft, QStringLiteral("Item Pembayaran No."));
    const int32_t codeBottom = CurY + (PrintFittedLeft(colon + item.KodeAnalisis, valueX, rightLabelX) - 1) * RowHeight1;
    Text(rightLabelX, QStringLiteral("Perkiraan Vol. Pek."));
    Text(rightColonX, colon);
    const int32_t figureLeft = rightColonX + p.textWidth(colon) - LineThick;
    if (Priced()) CurY += (PrintFittedRight(Number(item.Volume), figureLeft, ColPos[6]) - 1) * RowHeight1;
    CurY = std::max(CurY, codeBottom);
    CurY += RowHeight2;
    Text(MarginLeft, QStringLiteral("Jenis Pekerjaan"));
    PrintColonValue(valueX, colon, item.Uraian, RowHeight1);
    CurY += RowHeight2;
    Text(MarginLeft, QStringLiteral("Satuan Pembayaran"));
    // A unit wider than its place wraps there, left of the total's label.
    const int32_t unitTop = CurY;
    PrintColonValueWithin(valueX, colon, item.Satuan, rightLabelX, RowHeight1);
    const int32_t unitBottom = CurY;
    CurY = unitTop;
    Text(rightLabelX, QStringLiteral("Total Harga (Rp.)"));
    Text(rightColonX, colon);
    if (Priced())
        CurY += (PrintFittedRight(Number(item.HargaSatuan * item.Volume), figureLeft, ColPos[6]) - 1) * RowHeight1;
    CurY = std::max(CurY, unitBottom);

    CurY += 2 * RowHeight2 - LineThick;
    DrawTableTopBorder();
    RowTop = CurY;
    CurY += LineThick;
    SegmentTop = CurY;
    PrintColumnHeadings();
    gPage = FormPage{CurY, false};

    CurKodeAnalisis = LowerAZ(item.KodeAnalisis);
    Advance(RowHeight2);
    JumlahTenaga = PrintGroup(QStringLiteral("A."), QStringLiteral("TENAGA"), QStringLiteral("JUMLAH HARGA TENAGA"),
                              &ComponentLineIndex::ListTenaga, lines);
    NextSegment();
    Advance(RowHeight2);
    JumlahMaterial = PrintGroup(QStringLiteral("B."), QStringLiteral("BAHAN"), QStringLiteral("JUMLAH HARGA BAHAN"),
                                &ComponentLineIndex::ListMaterial, lines);
    NextSegment();
    Advance(RowHeight2);
    JumlahAlat = PrintGroup(QStringLiteral("C."), QStringLiteral("PERALATAN"),
                            QStringLiteral("JUMLAH HARGA PERALATAN"), &ComponentLineIndex::ListAlat, lines);

    const AnalisisFigures f = AnalisisFormFigures(JumlahTenaga, JumlahMaterial, JumlahAlat, HargaFaktor);
    Advance(RowHeight2);
    SegmentTop = CurY;
    Line(ColPos[1], CurY, ColPos[6], CurY);
    Centered(0, QStringLiteral("D."));
    Text(ColPos[1], QStringLiteral("Jumlah Harga Tenaga Kerja, Bahan dan Peralatan (A+B+C)"));
    if (Priced()) PrintFigure(Number(f.D));
    gPage.bandBottom = CurY + RowHeight2;

    Advance(RowHeight2);
    Line(ColPos[1], CurY, ColPos[6], CurY);
    Centered(0, QStringLiteral("E."));
    Text(ColPos[1], FormOverheadText(HargaFaktor));
    if (Priced()) {
        PrintFittedLeft(Number(f.D), ColPos[2], ColPos[5]);
        PrintFigure(Number(f.E));
    }
    gPage.bandBottom = CurY + RowHeight2;

    Advance(RowHeight2);
    Line(ColPos[1], CurY, ColPos[6], CurY);
    Centered(0, QStringLiteral("F."));
    // A long unit wraps the label inside its columns, left of the figure's.
    PrintWrappedLines(QStringLiteral("Harga Satuan Pekerjaan per - ") + item.Satuan + QStringLiteral(" (D+E)"), ColPos[1],
                      ColPos[5] - LineThick - ColPos[1], RowHeight1);
    if (Priced()) PrintFigure(Number(f.F));

    CurY += RowHeight2 + LineThick;
    DrawTableBottomBorder();
    DrawTableSideBorders();
    for (const int i : {1, 5}) Line(ColPos[i], RowTop, ColPos[i], CurY - LineThick);

    PrintNotes();
    p.newPage();
}

}  // namespace

QString FormOverheadText(double hargaFaktor) {
    return QStringLiteral("Overhead + Profit") + QString(8, QLatin1Char(' ')) +
           PercentText(PercentOfFactor(hargaFaktor)) + QStringLiteral("% x ");
}

void PrintAnalisisForms() {
    PageState = 0;
    MarginTop = S(150);
    CurX = MarginLeft;
    SetColumns();
    ReportRabPrintProgress(30);
    const ComponentLineIndex lines;
    for (size_t i = 0; i < RabItems.size(); ++i) {
        const TVorb& item = RabItems[i];
        WorkStepOf(qsizetype(i), qsizetype(RabItems.size()));  // a form per item: the bar moves with them
        if (IsHandPricedCode(item.KodeAnalisis)) continue;
        PrintForm(item, lines);
    }
}
