// The recapitulation and lump-sum list as an Excel 97-2003 workbook: a title
// block, a yellow heading row and one bordered row per table row, the
// amounts as true numbers shown without decimals.
#include "documents/recap/recap_reports.h"
#include "platform/work_progress.h"

#include "core/globals.h"
#include "core/numfmt.h"
#include "core/project_data.h"
#include "documents/recap/recap_list.h"
#include "documents/paper/xls_setup.h"
#include "platform/dialogs.h"

namespace {

// ---- Layout (rows and columns from 0) ------------------------------------------------------------
constexpr double kFontSize = 12;
// The title row uses this size and every other row uses kFontSize.
constexpr double kTitleSize = 16;
constexpr int kPrintScale = 94;
// One width for each of the kColumns columns, A to F.
constexpr double kWidths[] = {6, 35, 12, 11, 8, 14};   // A .. F, in characters
constexpr int kTitleRow = 0, kProjectRow = 1, kTotalRow = 2;
constexpr int kHeadRow = 4;       // row 5 of the sheet
constexpr int kFirstDataRow = 6;  // row 7; row 6 stays empty
constexpr int kColumns = 6;

// Reads a hidden plain-number cell (column c is at index c - 1). Text that does not parse throws
// XlsError naming the text, which ends the build.
double PlainNumber(const QStringList& cells, int column) {
    const QString text = cells.value(column - 1);
    const std::optional<double> v = ParseNumber(text);
    if (!v) throw xls::XlsError(QStringLiteral("Angka \"") + text + QStringLiteral("\" tidak dapat dibaca."));
    return *v;
}

}  // namespace

QString RekapSheetName(int mode) {
    return IsRekapMode(mode) ? QStringLiteral("Rekapitulasi") : QStringLiteral("Borongan");
}

QString RekapFileSuffix(int mode) {
    switch (mode) {
    case 1: return QStringLiteral(" Rekap Alat");
    case 2: return QStringLiteral(" Rekap Tenaga") + QStringLiteral(" Kerja");
    case 3: return QStringLiteral(" Rekap Material");
    case 4: return QStringLiteral(" Borongan Tenaga") + QStringLiteral(" Kerja");
    case 5: return QStringLiteral(" Borongan Material");
    case 6: return QStringLiteral(" Borongan Alat");
    default: return {};
    }
}

void BuildRekapWorkbook(const TRekapDoc& doc) {
    // Each build starts a new book, so nothing is left over from an earlier save.
    CreateXlsBook(XlsDefaultFontName(), kFontSize);
    AddXlsSheet(RekapSheetName(doc.mode));
    SetSheetMargins();
    XlsSheet->pageSetup().scalePercent = kPrintScale;
    for (int c = 0; c < kColumns; ++c) XlsColumnWidth(c, kWidths[c]);

    // The project's name is the Uraian of the first entry in Proyek, or empty when there is none.
    const QString project = Proyek.empty() ? QString() : Proyek.front().Uraian;
    XlsTitle(kTitleRow, 0, doc.heading, kTitleSize);
    XlsText(kProjectRow, 0, QStringLiteral("Pekerjaan :") + project);
    // The total as the window shows it; where the window's column is too
    // narrow for it ("?????"), every digit: a sheet's text is as wide as its
    // figure.
    const QString total =
        doc.totalText == NoFigureText() ? FormatFloat(RekapMoneyFormat(), doc.total) : doc.totalText;
    XlsText(kTotalRow, 0, IsRekapMode(doc.mode) ? QStringLiteral("Total = ") + total : BoronganNoteText());
    // Only the project and total rows get the body size; the title keeps kTitleSize.
    for (int r : {kProjectRow, kTotalRow}) XlsFontSize(r, 0, kFontSize);

    const QStringList headings = {QStringLiteral("Kode"),
                                  QStringLiteral("Uraian"),
                                  QStringLiteral("Harga Satuan"),
                                  IsRekapMode(doc.mode) ? QStringLiteral("Jumlah") : QStringLiteral("Volume"),
                                  QStringLiteral("Satuan"),
                                  QStringLiteral("Total Biaya")};
    for (int c = 0; c < kColumns; ++c) XlsText(kHeadRow, c, headings[c]);

    int row = kFirstDataRow;
    for (const QStringList& cells : doc.rows) {
        XlsText(row, 0, cells.value(RekapColKode - 1));
        XlsText(row, 1, cells.value(RekapColUraian - 1));
        // Money cells come from the plain columns, so the sheet holds numbers rather than the
        // formatted texts.
        XlsMoney(row, 2, PlainNumber(cells, RekapColHargaPlain));
        XlsMoney(row, 3, PlainNumber(cells, RekapColVolumePlain));
        XlsText(row, 4, cells.value(RekapColSatuan - 1));
        XlsMoney(row, 5, PlainNumber(cells, RekapColTotalPlain));
        // Only the description column wraps; every cell is aligned to the top, so a wrapped row's
        // figures line up with its first line.
        XlsWrap(row, 1);
        for (int c = 0; c < kColumns; ++c) XlsVAlign(row, c, xls::VAlign::Top);
        ++row;
    }
    const int lastRow = row - 1;
    // Borders run from the heading row to the last data row, so the empty row between them is
    // bordered too; three rows give rows 6 to 8, and borders cover rows 4 to 8.
    for (int r = kHeadRow; r <= lastRow; ++r)
        for (int c = 0; c < kColumns; ++c) XlsAllBorders(r, c);
    for (int c = 0; c < kColumns; ++c) {
        XlsCenter(kHeadRow, c);
        XlsYellow(kHeadRow, c);
        XlsFontSize(kHeadRow, c, kFontSize);
    }
}

bool SaveRekapWorkbook(const TRekapDoc& doc, QWidget* parent) {
    // An empty list shows its message and creates no book.
    if (doc.rows.empty()) {
        Dialogs::message(RekapEmptyListMsgText(), parent);
        return false;
    }
    XlsBookScope scope;
    // When the build is stopped, the save dialog never opens and no file is written.
    if (!RunWithWorkProgress(QStringLiteral("Menyusun workbook ..."), parent, [&] { BuildRekapWorkbook(doc); })) {
        Dialogs::message(SaveStoppedText(), parent);
        return false;
    }
    return SaveXlsBook(RekapXlsDefaultName(doc.mode), parent);
}

// For mode 1 this proposes the project's code followed by " Rekap Alat".
QString RekapXlsDefaultName(int mode) { return ProjectCodeForFileName() + RekapFileSuffix(mode); }
