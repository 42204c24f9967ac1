/*
 * Builds the equipment mobilisation sheet in the current workbook and proposes its file name.
 * WriteMobilisasiWorkbook writes the title and the work name, each merged over columns A to F, a
 * bordered header on row 5, one row per item from row 6, and a closing "Jumlah" row. It then sets
 * the globals the signature block reads. EveryFigureFinite is checked once, before any row is
 * written, so every cost and the total take the same form: all formulas or all plain numbers.
 */
#include "documents/tender/mobilisasi_xls.h"

#include <cmath>

#include "core/globals.h"
#include "core/project_data.h"
#include "documents/paper/xls_setup.h"

using namespace xls;

namespace {

// Layout of the sheet (0-based rows and columns).
constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5;
// Character widths indexed by the column constants, so there must be one entry for each column
// from A to F.
constexpr double kWidths[] = {8, 35, 7, 8, 14, 15};  // A to F
constexpr int kScalePercent = 93;
constexpr int kRowTitle = 1, kRowPekerjaan = 2, kRowHeader = 4, kFirstRow = 5;

// Turns a 0-based column and row into an A1 reference, for example Cell(D, 5) gives "D6"; it
// handles single-letter columns only, which A to F are.
QString Cell(int col, int row) { return QChar(QLatin1Char(char('A' + col))) + QString::number(row + 1); }

// The totals are formulas over the volume and price cells, unless one of
// them, a product or the sum is no number a double holds: that cell holds
// "?????" as a text, which a product would turn into #VALUE! and a sum would
// pass over. The sheet then holds the totals as the program reckons them.
bool EveryFigureFinite(const std::vector<TATM>& list) {
    // The sum is built in the same order as the write loop, so this check judges the very total
    // the sheet would show.
    double sum = 0.0;
    for (const TATM& e : list) {
        const double total = e.Koefisien * e.Harga;
        sum += total;
        // For example, Koefisien 1e200 times Harga 1e200 gives infinity, so the whole sheet falls
        // back to plain numbers.
        if (!std::isfinite(e.Koefisien) || !std::isfinite(e.Harga) || !std::isfinite(total)) return false;
    }
    return std::isfinite(sum);
}

}  // namespace

void WriteMobilisasiWorkbook(const std::vector<TATM>& list) {
    CreateXlsBook(XlsDefaultFontName(), 12);
    XlsWorksheet& sheet = AddXlsSheet(QStringLiteral("mobilisasi"));
    SetSheetMargins();
    sheet.pageSetup().scalePercent = kScalePercent;
    for (int c = A; c <= F; ++c) XlsColumnWidth(c, kWidths[c]);

    // The work name comes from the first project entry; with no project, the line reads "Pekerjaan
    // : " with nothing after it.
    const QString pekerjaan = Proyek.empty() ? QString() : Proyek.front().Uraian;
    XlsText(kRowTitle, A, QStringLiteral("Mobilisasi Peralatan"));
    XlsCenter(kRowTitle, A);
    XlsMerge(kRowTitle, A, kRowTitle, F);
    XlsText(kRowPekerjaan, A, QStringLiteral("Pekerjaan : ") + pekerjaan);
    XlsCenter(kRowPekerjaan, A);
    XlsMerge(kRowPekerjaan, A, kRowPekerjaan, F);

    const QString titles[] = {QStringLiteral("Kode"),   QStringLiteral("Jenis Alat"),   QStringLiteral("Satuan"),
                              QStringLiteral("Volume"), QStringLiteral("Harga satuan"), QStringLiteral("Harga Total")};
    for (int c = A; c <= F; ++c) {
        XlsText(kRowHeader, c, titles[c]);
        XlsAllBorders(kRowHeader, c);
        XlsCenter(kRowHeader, c);
    }

    // Decided for the whole list, so a single bad figure switches every row and the total together
    // rather than mixing the two forms.
    const bool formulas = EveryFigureFinite(list);
    double sum = 0.0;
    int row = kFirstRow;
    for (const TATM& e : list) {
        XlsText(row, A, e.Kode);
        XlsText(row, B, e.Uraian);
        XlsText(row, C, QStringLiteral("Unit"));
        XlsMoney(row, D, e.Koefisien);
        XlsMoney(row, E, e.Harga);
        // The sum is kept in both modes, but only the plain-number branch writes it.
        sum += e.Koefisien * e.Harga;
        if (formulas) {
            // For row index 5, that is sheet row 6, this writes "=D6*E6".
            sheet.writeFormula(row, F, QLatin1Char('=') + Cell(D, row) + QLatin1Char('*') + Cell(E, row));
            sheet.setNumberFormat(row, F, NumberFormat::Thousands);
        } else {
            XlsMoney(row, F, e.Koefisien * e.Harga);
        }
        for (int c = A; c <= C; ++c) {
            XlsWrap(row, c);
            XlsVAlign(row, c, VAlign::Top);
        }
        for (int c = A; c <= F; ++c) XlsAllBorders(row, c);
        ++row;
    }

    // The Jumlah row is the first row after the last item.
    const int jumlah = row;
    XlsText(jumlah, A, QStringLiteral("Jumlah"));
    if (formulas) {
        sheet.writeFormula(jumlah, F,
                           QStringLiteral("=SUM(") + Cell(F, kFirstRow) + QLatin1Char(':') + Cell(F, jumlah - 1) +
                               QLatin1Char(')'));
        sheet.setNumberFormat(jumlah, F, NumberFormat::Thousands);
    } else {
        XlsMoney(jumlah, F, sum);
    }
    for (int c = A; c <= F; ++c) XlsAllBorders(jumlah, c);
    // Merging A to E lets the "Jumlah" label span every column left of the total.
    XlsMerge(jumlah, A, jumlah, E);

    // WriteSheetSignature reads ViewMode, CurY and CurX, so they are set before the call, pointing
    // at the Jumlah row and column B.
    ViewMode = 10;
    CurY = jumlah;
    CurX = B;
    WriteSheetSignature();
}

// A project code "P1" gives "P1_ mobilisasi", with a blank after the underscore.
QString MobilisasiXlsName() {
    const QString kode = ProjectCodeForFileName();
    return kode + QStringLiteral("_") + QStringLiteral(" mobilisasi");
}
