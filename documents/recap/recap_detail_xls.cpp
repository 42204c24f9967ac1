// The detail of one resource as an Excel 97-2003 workbook: the title, a
// heading row and one row per table row, the numbers with two decimals.
#include "core/globals.h"
#include "core/numfmt.h"
#include "core/project_data.h"
#include "core/textutil.h"
#include "documents/recap/recap_detail.h"
#include "documents/recap/recap_list.h"
#include "documents/paper/xls_setup.h"
#include "platform/dialogs.h"

namespace {

// ---- Layout (rows and columns from 0) ------------------------------------------------------------
constexpr double kFontSize = 10;
constexpr double kTitleSize = 16;
// One width for each of columns A..E, matching the five visible table columns.
constexpr double kWidths[] = {8, 50, 9, 9, 13};   // A .. E, in characters
// The title goes in row 1 and row 2 stays empty.
constexpr int kHeadRow = 2;        // row 3 of the sheet
constexpr int kFirstDataRow = 3;   // row 4

// Reads the hidden plain text rather than the formatted one, so grouping separators never reach
// the parser. Text that does not parse throws XlsError, which stops building the workbook.
double PlainNumber(const QStringList& cells, int column) {
    const QString text = cells.value(column - 1);
    const std::optional<double> v = ParseNumber(text);
    if (!v) throw xls::XlsError(QStringLiteral("Angka \"") + text + QStringLiteral("\" tidak dapat dibaca."));
    return *v;
}

}  // namespace

void BuildRekapDetailWorkbook(const TRekapDetailDoc& doc) {
    CreateXlsBook(XlsDefaultFontName(), kFontSize);
    AddXlsSheet(QStringLiteral("Perincian"));
    SetSheetMargins();
    // Widths are set before any cell is written; only the five data columns get one.
    for (int c = 0; c < 5; ++c) XlsColumnWidth(c, kWidths[c]);
    XlsTitle(0, 0, RekapDetailTitle(doc), kTitleSize);
    const QString headings[] = {QStringLiteral("Analisis"), QStringLiteral("Uraian Pekerjaan"),
                                QStringLiteral("Volume"), QStringLiteral("Koefisien"),
                                QStringLiteral("Total Volume")};
    for (int c = 0; c < 5; ++c) XlsText(kHeadRow, c, headings[c]);
    int row = kFirstDataRow;
    for (const QStringList& cells : doc.rows) {
        XlsText(row, 0, cells.value(DetailColAnalisis - 1));
        XlsText(row, 1, cells.value(DetailColUraian - 1));
        // Each number is written at full precision from the plain column and shown with two
        // decimals by XlsNumber2.
        XlsNumber2(row, 2, PlainNumber(cells, DetailColVolumePlain));
        XlsNumber2(row, 3, PlainNumber(cells, DetailColKoefPlain));
        XlsNumber2(row, 4, PlainNumber(cells, DetailColTotalPlain));
        ++row;
    }
}

// The code and description are joined by an underscore and passed through FilterAlnumSpace; the
// project code and " Perincian_" come before them.
QString RekapDetailFileName(const TRekapDetailDoc& doc) {
    const QString kode = ProjectCodeForFileName();
    return kode + QStringLiteral(" Perincian") + QLatin1Char('_') +
           FilterAlnumSpace(doc.kode + QLatin1Char('_') + doc.uraian);
}

bool SaveRekapDetailWorkbook(const TRekapDetailDoc& doc, QWidget* parent) {
    // The empty check comes before the scope is opened, so no workbook is created for an empty
    // table.
    if (doc.rows.empty()) {
        Dialogs::message(RekapEmptyListMsgText(), parent);
        return false;
    }
    // The scope object lives across both the build and the save, so the book stays open until
    // SaveXlsBook returns.
    XlsBookScope scope;
    BuildRekapDetailWorkbook(doc);
    return SaveXlsBook(RekapDetailFileName(doc), parent);
}
