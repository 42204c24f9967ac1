/*
 * Builds the "Spesifikasi Teknis" sheet into a new workbook and proposes a file name for it.
 * WriteSpesifikasiWorkbook writes the title and project rows, the header row and one bordered,
 * wrapped, top-aligned row per given material, in the order given. It then sets ViewMode, CurY and
 * CurX for WriteSheetSignature. Saving the book is left to the caller.
 */
#include "documents/tender/spesifikasi_xls.h"

#include "core/globals.h"
#include "core/project_data.h"
#include "documents/paper/xls_setup.h"

namespace {

// Layout of the sheet (0-based rows and columns).
constexpr int A = 0, B = 1, C = 2;
constexpr double kColumnWidth = 27;
// Rows are 0-based, so the header at index 4 is the sheet's row 5, and the materials start at
// index 5.
constexpr int kRowTitle = 1, kRowPekerjaan = 2, kRowHeader = 4, kFirstRow = 5;

}  // namespace

void WriteSpesifikasiWorkbook(const std::vector<TSpesifikasiRow>& rows) {
    CreateXlsBook(XlsDefaultFontName(), 12);
    AddXlsSheet(QStringLiteral("Spesifikasi Teknis"));
    SetSheetMargins();
    for (int c = A; c <= C; ++c) XlsColumnWidth(c, kColumnWidth);

    // With an empty project list the row reads "Pekerjaan : " with no name; otherwise it takes the
    // description of the first project entry.
    const QString pekerjaan = Proyek.empty() ? QString() : Proyek.front().Uraian;
    XlsText(kRowTitle, A, QStringLiteral("Spesifikasi Teknis"));
    XlsCenter(kRowTitle, A);
    XlsMerge(kRowTitle, A, kRowTitle, C);
    XlsText(kRowPekerjaan, A, QStringLiteral("Pekerjaan : ") + pekerjaan);
    XlsCenter(kRowPekerjaan, A);
    XlsMerge(kRowPekerjaan, A, kRowPekerjaan, C);

    XlsText(kRowHeader, A, QStringLiteral("Uraian"));
    XlsText(kRowHeader, B, QStringLiteral("Jenis/Tipe"));
    XlsText(kRowHeader, C, QStringLiteral("Kualitas"));
    for (int c = A; c <= C; ++c) XlsAllBorders(kRowHeader, c);

    int row = kFirstRow;
    for (const TSpesifikasiRow& r : rows) {
        XlsText(row, A, r.Uraian);
        XlsText(row, B, r.Jenis);
        XlsText(row, C, r.Kualitas);
        for (int c = A; c <= C; ++c) {
            XlsWrap(row, c);
            XlsVAlign(row, c, xls::VAlign::Top);
            XlsAllBorders(row, c);
        }
        ++row;
    }

    ViewMode = 10;
    // CurY is the last row written: with two materials it is 6, and with none it is 4, the header
    // row.
    CurY = row - 1;
    CurX = B;
    WriteSheetSignature();
}

QString SpesifikasiXlsName() {
    const QString kode = ProjectCodeForFileName();
    return kode + QStringLiteral("_Spesifikasi Teknis");
}
