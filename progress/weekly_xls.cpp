/*
 * Builds the spreadsheet form of the weekly progress report, one workbook per report week, each
 * with a progress sheet, a sheet of material, labour and rain tables, and a cover letter sheet.
 * WriteWeeklyWorkbooks prepares the weekly stock and rows once, then for every week sets the
 * shared CurWeek, builds the three sheets and writes the book to its own file. The sheet builders
 * share globals: CurWeek selects the week, CurRow and MaterialIndex are set before the
 * argument-less WeeklyRowValues and WeeklyMaterialRow calls, and CurY hands the last table row to
 * WriteWeeklySignatureCells, which leaves CurY on its own last row.
 */
#include "progress/weekly_xls.h"

#include "core/globals.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "documents/paper/xls_setup.h"
#include "progress/cover_letter_print.h"
#include "progress/daily.h"
#include "progress/report_rows.h"
#include "progress/report_run.h"
#include "progress/weekly.h"
#include "progress/weekly_print.h"

using namespace xls;

namespace {

// ---- Layout (rows and columns from 0) --------------------------------------------------------
constexpr double kHeaderWidths[] = {5, 35, 9, 9, 8, 9, 9, 9, 9, 9, 9};
// The title sits in row 0 and the four project lines fill rows 3 to 6, with labels in column 1 and
// values in column 2.
constexpr int kTitleRow = 0, kHeaderFirstRow = 3, kLabelCol = 1, kValueCol = 2;
constexpr double kTitleSize = 16;

// "Mgg Utama".
constexpr int kMainScale = 77, kMainLastCol = 10, kMainHeadRow = 8, kMainFirstRow = 10;
// "Mgg Material".
constexpr int kMaterialScale = 83, kMaterialLastCol = 9, kMaterialTitleRow = 8, kMaterialHeadRow = 9,
              kMaterialFirstRow = 11;
constexpr double kSmallFont = 8;
// "Pengantar Mingguan": column widths and rows.
constexpr int kLetterSignCol = 8;
// The signature block's columns.
constexpr int kSignLeftCol = 1, kSignRightCol = 8;

// Yields an empty string for an empty list, otherwise the first record's Uraian.
QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

// A static empty record stands in when Proyek is empty, so callers always get a reference that
// outlives the call and read blank fields instead of indexing an empty vector.
const TVorb& ProjectRecord() {
    static const TVorb empty;
    return Proyek.empty() ? empty : Proyek.front();
}

void CenterBoth(int row, int col) {
    XlsCenter(row, col);
    XlsVAlign(row, col, VAlign::Center);
}

// Applies the same sides to every cell of the inclusive rectangle row1..row2 by col1..col2.
void Borders(int row1, int row2, int col1, int col2, unsigned sides = AllSides) {
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) XlsBorders(r, c, sides);
}

// A text cell's value as a number when it is a whole number ("3"), else as text ("IV").
void NumberOrText(int row, int col, const QString& text) {
    // "3" converts and is written as the number 3; "1.2" or "IV" fails toInt and stays text.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        XlsNumber(row, col, n);
    else
        XlsText(row, col, text);
}

// Column 0 holds the number, 1 the description, 2 and 3 the contract volume and its unit, 4 the
// weight, then volume/percent pairs for before the week (5-6), in it (7-8) and up to its end
// (9-10).
void MainSheet(const TReportMainData& md) {
    AddXlsSheet(WeeklyMainSheetName());
    SetSheetMargins();
    XlsSheet->pageSetup().scalePercent = kMainScale;
    WriteWeeklyHeaderCells();
    XlsMerge(kTitleRow, 0, kTitleRow, kMainLastCol);

    // The first heading row merges each single heading down over both rows and each pair across
    // its two columns; the second row labels the pair halves.
    const int h = kMainHeadRow;
    XlsText(h, 0, QStringLiteral("No"));
    XlsText(h, 1, QStringLiteral("Uraian Pekerjaan"));
    XlsText(h, 2, QStringLiteral("Volume Sesuai Kontrak"));
    XlsWrap(h, 2);
    XlsText(h, 4, QStringLiteral("Bobot %"));
    XlsText(h, 5, QStringLiteral("Pelaks s/d mgg lalu"));
    XlsText(h, 7, QStringLiteral("Pelaks mgg ini"));
    XlsText(h, 9, QStringLiteral("Pelaks s/d mgg ini"));
    for (int c : {5, 7, 9}) {
        XlsText(h + 1, c, QStringLiteral("Volume"));
        XlsText(h + 1, c + 1, QStringLiteral("% bobot"));
    }
    XlsMerge(h, 0, h + 1, 0);
    XlsMerge(h, 1, h + 1, 1);
    XlsMerge(h, 2, h + 1, 3);
    XlsMerge(h, 4, h + 1, 4);
    XlsMerge(h, 5, h, 6);
    XlsMerge(h, 7, h, 8);
    XlsMerge(h, 9, h, 10);
    for (int r = h; r <= h + 1; ++r)
        for (int c = 0; c <= kMainLastCol; ++c) CenterBoth(r, c);

    // CurWeek must already lie in 0..ProgressWeeks-1, since it indexes WeeklyRows directly.
    const int32_t rows = int32_t(WeeklyRows[size_t(CurWeek)].size());
    for (CurRow = 0; CurRow < rows; ++CurRow) {
        const int r = kMainFirstRow + CurRow;
        const TRAB row = WeeklyRows[size_t(CurWeek)][size_t(CurRow)];
        // Only rows with SubDivisi 0 or 1 get a number; deeper rows show just their description.
        if (row.SubDivisi == 0 || row.SubDivisi == 1) NumberOrText(r, 0, row.Nomor);
        XlsText(r, 1, row.Uraian);
        XlsWrap(r, 1);
        for (int c = 0; c <= kMainLastCol; ++c) XlsVAlign(r, c, VAlign::Center);
        const TWeeklyRowValues v = WeeklyRowValues();
        // Rows that aren't valued keep only number and description; otherwise each column group is
        // written only when its flag is set, so missing values stay blank rather than zero.
        if (!v.valued) continue;
        if (v.contract) {
            XlsNumber2(r, 2, row.Volume);
            XlsNumber2(r, 4, row.Bobot);
            XlsText(r, 3, row.Satuan);
        }
        if (v.hasBefore) {
            XlsNumber2(r, 5, v.before);
            XlsNumber2(r, 6, v.persenLalu);
        }
        if (v.hasInside) {
            XlsNumber2(r, 7, v.inside);
            XlsNumber2(r, 8, v.insidePercent);
        }
        if (v.hasKumulatif) {
            XlsNumber2(r, 9, v.kumulatif);
            XlsNumber2(r, 10, v.persenKumulatif);
        }
    }

    // One blank row is left under the data: with 5 rows, data fills rows 10-14, row 15 stays empty
    // and the total goes to row 16.
    const int t = kMainFirstRow + rows + 1;
    XlsText(t, 1, QStringLiteral("Jumlah"));
    // The weight total is written as a fixed 100.0, not summed from the rows.
    XlsNumber2(t, 4, 100.0);
    ComputeWeeklyRealisasiPercent();
    const TWeeklyTotals totals = WeeklyTotals();
    XlsNumber2(t, 6, totals.before);
    XlsNumber2(t, 8, totals.week);
    XlsNumber2(t, 10, totals.kumulatif);
    Borders(kMainHeadRow, t, 0, kMainLastCol);
    // Signatures start two rows below CurY, so it is set to the total row.
    CurY = t;
    WriteWeeklySignatureCells(md);
}

// Stacks three tables: material, then labour, then rain, each with its title two rows below the
// previous table's last bordered row and its two heading rows right after.
void MaterialSheet(const TReportMainData& md) {
    AddXlsSheet(WeeklyMaterialSheetName());
    SetSheetMargins();
    XlsSheet->pageSetup().scalePercent = kMaterialScale;
    WriteWeeklyHeaderCells();
    XlsMerge(kTitleRow, 0, kTitleRow, kMaterialLastCol);
    XlsText(kMaterialTitleRow, 0, QStringLiteral("PENYEDIAAN BAHAN/MATERIAL"));

    int h = kMaterialHeadRow;
    const std::pair<int, const char*> head1[] = {{0, "No"},       {1, "Nama Bahan"},  {2, "Volume"},
                                                 {4, "Sisa s/d"}, {5, "Jml Dtg"},     {6, "Jml dipakai"},
                                                 {7, "Sisa s/d"}, {8, "Jml yg tlh"},  {9, "Keterangan"}};
    for (const auto& [c, t] : head1) XlsText(h, c, QString::fromLatin1(t));
    const std::pair<int, const char*> head2[] = {
        {4, "Mgg lalu"}, {5, "Mgg ini"}, {6, "Mgg ini"}, {7, "Mgg ini"}, {8, "didrop"}};
    for (const auto& [c, t] : head2) XlsText(h + 1, c, QString::fromLatin1(t));
    XlsMerge(h, 0, h + 1, 0);
    XlsMerge(h, 1, h + 1, 1);
    XlsMerge(h, 2, h + 1, 3);
    XlsMerge(h, 9, h + 1, 9);
    // The first heading row gets top and side borders and the second side and bottom ones, so each
    // two-row heading reads as one box.
    for (int c = 0; c <= kMaterialLastCol; ++c) {
        CenterBoth(h, c);
        CenterBoth(h + 1, c);
        XlsBorders(h, c, Top | Left | Right);
        XlsBorders(h + 1, c, Left | Right | Bottom);
    }

    int r = kMaterialFirstRow;
    // With NoMaterialFlag set no rows are written and r stays at row 11, which the border call
    // still outlines as one empty row.
    if (!NoMaterialFlag) {
        // r ends one past the last material: with 3 kinds, rows 11-13 are filled and r is 14,
        // which is bordered as a blank row.
        for (MaterialIndex = 0; MaterialIndex < MaterialKindCount; ++MaterialIndex, ++r) {
            XlsNumber(r, 0, MaterialIndex + 1);
            const TWeeklyMaterialRow m = WeeklyMaterialRow();
            XlsText(r, 1, m.name);
            XlsWrap(r, 1);
            for (int c = 0; c <= kMaterialLastCol; ++c) XlsVAlign(r, c, VAlign::Center);
            XlsNumber2(r, 2, m.total);
            XlsText(r, 3, m.unit);
            // Columns 4 to 8 take stock before, delivered, used, stock after and delivered to
            // date; zeros are left blank.
            const double values[] = {m.before, m.delivered, m.used, m.after, m.deliveredToDate};
            for (int i = 0; i < 5; ++i)
                if (values[i] != 0.0) XlsNumber2(r, 4 + i, values[i]);
        }
    }
    Borders(kMaterialFirstRow, r, 0, kMaterialLastCol);

    // Labour.
    XlsText(r + 2, 0, QStringLiteral("DAFTAR TENAGA KERJA DALAM SEMINGGU"));
    h = r + 3;
    XlsText(h, 0, QStringLiteral("No"));
    XlsText(h, 1, QStringLiteral("Tenaga Kerja"));
    XlsText(h, 2, QStringLiteral("Tanggal"));
    XlsText(h, 9, QStringLiteral("Orang"));
    XlsMerge(h, 0, h + 1, 0);
    XlsMerge(h, 1, h + 1, 1);
    // Columns 2 to 8 form the day columns under the merged date heading; their second heading row
    // gets the day numbers.
    XlsMerge(h, 2, h, 8);
    XlsMerge(h, 9, h + 1, 9);
    for (int rr = h; rr <= h + 1; ++rr)
        for (int c = 0; c <= kMaterialLastCol; ++c) {
            CenterBoth(rr, c);
            XlsAllBorders(rr, c);
        }
    const TWeeklyLabourTable t = WeeklyLabourTable(md.SatuanTenaga, PelaksanaCount);
    for (size_t d = 0; d < t.dayNumbers.size(); ++d) XlsNumber(h + 1, int(d) + 2, t.dayNumbers[d]);
    r = h + 2;
    // Writes one labour row at r and advances r; zero day counts stay blank but the total is
    // always written.
    auto labourRow = [&](int number, const TWeeklyLabourRow& row) {
        XlsNumber(r, 0, number);
        XlsText(r, 1, row.name);
        XlsWrap(r, 1);
        for (int c = 0; c <= kMaterialLastCol; ++c) XlsVAlign(r, c, VAlign::Center);
        for (size_t d = 0; d < row.counts.size(); ++d)
            if (row.counts[d] != 0) XlsNumber(r, int(d) + 2, row.counts[d]);
        XlsNumber(r, 9, row.total);
        ++r;
    };
    for (size_t k = 0; k < t.rows.size(); ++k) labourRow(int(k) + 1, t.rows[k]);
    // The executor row is numbered after the labour kinds from TenagaKindCount, not from the
    // number of rows written.
    if (t.pelaksanaRow) labourRow(TenagaKindCount + 1, t.pelaksana);
    // As with the material table, the border also covers the empty row r after the last labour
    // row.
    Borders(h + 2, r, 0, kMaterialLastCol);

    // Rain.
    XlsText(r + 2, 0, QStringLiteral("DAFTAR CURAH HUJAN"));
    h = r + 3;
    // Column 0 is the number, 1-2 the date, 3 the day name, 4-7 the rain and work hour ranges, 8
    // working hours and 9 overtime; columns 3 to 8 use the smaller font.
    const std::pair<int, const char*> rain1[] = {{0, "No"},          {1, "Tanggal"},   {3, "Hari"},
                                                 {4, "hujan"},       {5, "Tdk hujan"}, {6, "Dpt bekerja"},
                                                 {7, "Tdk Dpt bekerja"}, {8, "Jam"},   {9, "Jam"}};
    for (const auto& [c, text] : rain1) XlsText(h, c, QString::fromLatin1(text));
    for (int c = 4; c <= 7; ++c) XlsText(h + 1, c, QStringLiteral("jam s/d jam"));
    XlsText(h + 1, 8, QStringLiteral("Kerja"));
    XlsText(h + 1, 9, QStringLiteral("Lembur"));
    XlsMerge(h, 0, h + 1, 0);
    XlsMerge(h, 1, h + 1, 2);
    XlsMerge(h, 3, h + 1, 3);
    for (int c = 0; c <= kMaterialLastCol; ++c) {
        CenterBoth(h, c);
        CenterBoth(h + 1, c);
        XlsBorders(h, c, Top | Left | Right);
        XlsBorders(h + 1, c, Left | Right | Bottom);
    }
    for (int c = 3; c <= 8; ++c) {
        XlsFontSize(h, c, kSmallFont);
        XlsFontSize(h + 1, c, kSmallFont);
    }
    r = h + 2;
    const QDate first = ReportWeekFirstDay(CurWeek);
    // The bound is inclusive, so LastDayOfWeek() 6 gives 7 day rows; each gets the same fixed
    // hours in columns 5 and 6, 7 working hours and 0 overtime.
    for (int d = 0; d <= LastDayOfWeek(); ++d, ++r) {
        const QDate day = first.addDays(d);
        XlsNumber(r, 0, d + 1);
        XlsText(r, 1, day.toString(QStringLiteral("dd-MM-yyyy")));
        XlsText(r, 3, DayName(day));
        XlsText(r, 5, QStringLiteral("08-16.00"));
        XlsText(r, 6, QStringLiteral("08-16.00"));
        XlsNumber(r, 8, 7);
        XlsNumber(r, 9, 0);
    }
    Borders(h + 2, r, 0, kMaterialLastCol);
    // The date columns 1 and 2 are merged on every bordered row, including the empty one after the
    // last day.
    for (int rr = h + 2; rr <= r; ++rr) XlsMerge(rr, 1, rr, 2);
    CurY = r;
    WriteWeeklySignatureCells(md);
}

// Places every line of the letter at fixed rows; the narrow columns 0, 1 and 5 indent the
// addressee and hold the colons, and the signature block sits in column 8.
void LetterSheet(const TReportMainData& md) {
    AddXlsSheet(WeeklyLetterSheetName());
    SetSheetMargins();
    XlsColumnWidth(0, 4);
    XlsColumnWidth(1, 4);
    XlsColumnWidth(5, 1);
    XlsColumnWidth(9, 17);
    const TWeeklyLetterValues v = WeeklyLetterValues();
    XlsText(10, 0, QStringLiteral("Perihal : ") + CoverLetterSubject());
    XlsText(12, 1, QStringLiteral("Kepada"));
    XlsText(13, 1, QStringLiteral("Yth Pejabat Pembuat Komitmen Pekerjaan"));
    XlsText(14, 1, ProjectRecord().Uraian + QLatin1Char('.'));
    XlsText(15, 1, QStringLiteral("Di"));
    XlsText(16, 2, FirstUraian(KotaRec));
    XlsText(18, 0, QStringLiteral("Dengan Hormat,"));
    XlsText(20, 0, CoverLetterParagraph(true));
    XlsMerge(20, 0, 20, 10);
    XlsWrap(20, 0);
    XlsVAlign(20, 0, VAlign::Center);
    XlsRowHeight(20, 3);
    // The percentages with every digit, however wide: the printed letter
    // shows "?????" where its column is too narrow, a sheet's text is as
    // wide as its figure.
    const auto percent = [](const char* mask, double p) {
        return FormatFloat(QString::fromLatin1(mask), p) + QStringLiteral(" %");
    };
    // Rows 21 to 24 pair a label in column 1 with its value in column 6; only the three
    // percentages are right-aligned, and a top border on row 24 separates the difference line.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Periode ke"), v.period},
        {QStringLiteral("Pelaksanaan"), percent("###,##0.#0", v.realised)},
        {QStringLiteral("Rencana Penjadwalan Proyek"), percent("##0.#0", v.planned)},
        {QStringLiteral("Kemajuan / Keterlambatan Proyek"), percent("##0.#0", v.difference)},
    };
    for (int i = 0; i < 4; ++i) {
        XlsText(21 + i, 1, rows[i].first);
        XlsText(21 + i, 5, QStringLiteral(":"));
        XlsText(21 + i, 6, rows[i].second);
    }
    // The lateness note is added beside the difference only when the project is behind plan.
    if (v.difference < 0.0) XlsText(24, 7, LateNoteText());
    for (int c = 1; c <= 6; ++c) XlsBorders(24, c, Top);
    for (int r = 22; r <= 24; ++r) XlsHAlign(r, 6, HAlign::Right);
    XlsText(26, 0, QStringLiteral("Demikian harap menjadikan maklum."));
    XlsText(28, kLetterSignCol, v.placeDate);
    XlsText(29, kLetterSignCol, QStringLiteral("Hormat Kami"));
    XlsText(30, kLetterSignCol, FirstUraian(PerusahaanRec));
    XlsText(35, kLetterSignCol, FirstUraian(PenandaTanganRec));
    XlsBoldUnderline(35, kLetterSignCol);
    XlsText(36, kLetterSignCol, FirstUraian(JabatanRec));
    for (int r = 27; r <= 36; ++r) XlsCenter(r, kLetterSignCol);
    XlsText(40, 0, QStringLiteral("Tembusan disampaikan Kepada :"));
    XlsText(41, 0, QStringLiteral("1. ") + md.Pimpinan + md.Instansi);
    XlsText(42, 0, QStringLiteral("2. PPTK"));
    XlsText(43, 0, QStringLiteral("3. Pengawas Lapangan"));
    XlsText(44, 0, QStringLiteral("4. Arsip"));
}

}  // namespace

QString WeeklyMainSheetName() { return QStringLiteral("Mgg Utama"); }
QString WeeklyMaterialSheetName() { return QStringLiteral("Mgg Material"); }
QString WeeklyLetterSheetName() { return QStringLiteral("Pengantar Mingguan"); }

// Sets the widths of columns 0 to 10 from the eleven entries of kHeaderWidths and writes the title
// and the four project lines; each caller merges the title across its own last column. The period
// value is written as FormatWeekPeriod returns it, without the ": " the other three values get.
void WriteWeeklyHeaderCells() {
    for (int c = 0; c <= 10; ++c) XlsColumnWidth(c, kHeaderWidths[c]);
    XlsTitle(kTitleRow, 0, WeeklyReportTitle(), kTitleSize);
    CenterBoth(kTitleRow, 0);
    const TVorb& pr = ProjectRecord();
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("PEKERJAAN"), QStringLiteral(": ") + pr.Uraian},
        {QStringLiteral("LOKASI"), QStringLiteral(": ") + pr.Ekstra2},
        {QStringLiteral("VOLUME"), QStringLiteral(": ") + pr.NoKegiatan},
        {QStringLiteral("PERIODE"), FormatWeekPeriod()},
    };
    for (int i = 0; i < 4; ++i) {
        XlsText(kHeaderFirstRow + i, kLabelCol, lines[i].first);
        XlsText(kHeaderFirstRow + i, kValueCol, lines[i].second);
    }
}

// Lays out sixteen rows starting two below CurY, left column 1 and right column 8. With CurY 20
// the date is at row 22, titles at 23, bold underlined names at 28, NIP at 29, the second pair of
// titles at 31, names at 36, NIP and position at 37. CurY ends on that last row, 37.
void WriteWeeklySignatureCells(const TReportMainData& md) {
    const int s = CurY + 2;
    const std::tuple<int, QString, QString, bool> rows[] = {
        {0, QString(), FormatWeekPlaceDate(), false},
        {1, QStringLiteral("Pengawas Lapangan"), QStringLiteral("Pelaksana Lapangan"), false},
        {6, md.Pengawas, md.Pelaksana, true},
        {7, md.PengawasNip, QString(), false},
        {9, QStringLiteral("Pejabat Pelaksana Teknis Kegiatan"), FirstUraian(PerusahaanRec), false},
        {14, md.Pptk, FirstUraian(PenandaTanganRec), true},
        {15, md.PptkNip, FirstUraian(JabatanRec), false},
    };
    for (const auto& [offset, left, right, names] : rows) {
        XlsText(s + offset, kSignLeftCol, left);
        XlsText(s + offset, kSignRightCol, right);
        if (names) {
            XlsSheet->setFont(s + offset, kSignLeftCol, Font(XlsDefaultFontName(), 10, Bold | Underline));
            XlsSheet->setFont(s + offset, kSignRightCol, Font(XlsDefaultFontName(), 10, Bold | Underline));
        }
    }
    for (int r = s; r <= s + 15; ++r) {
        XlsCenter(r, kSignLeftCol);
        XlsCenter(r, kSignRightCol);
    }
    CurY = s + 15;
}

void BuildWeeklyWorkbook(const TReportMainData& mainData) {
    // The book is created with the default font at size 10 before any sheet is added, and the
    // sheets are built in the order main, material, letter.
    CreateXlsBook(XlsDefaultFontName(), 10);
    MainSheet(mainData);
    MaterialSheet(mainData);
    LetterSheet(mainData);
}

// Returns the file name of the last workbook written, or an empty string when ProgressWeeks is not
// positive. The week loop needs SizeWeeklyStock and BuildWeeklyRows done first, because the sheets
// read WeeklyRows for CurWeek.
QString WriteWeeklyWorkbooks(const QString& chosenName, const TReportMainData& mainData,
                             const std::function<void(int)>& step) {
    ProgressTitle = chosenName;
    SizeWeeklyStock();
    BuildWeeklyRows();
    QString last;
    for (CurWeek = 0; CurWeek < ProgressWeeks; ++CurWeek) {
        if (step) step(ProgressPosition(CurWeek, ProgressWeeks));
        // The scope lasts one loop pass, so every week is built into its own book.
        XlsBookScope scope;
        BuildWeeklyWorkbook(mainData);
        // The file name is kept in the shared TempText2 as well as in last.
        TempText2 = WeeklyXlsFileName(ProgressTitle, CurWeek);
        WriteXlsBookTo(TempText2);
        last = TempText2;
    }
    // CurWeek is left on the last week after the loop; the max keeps it at 0 instead of -1 when
    // there are no weeks.
    CurWeek = std::max(ProgressWeeks - 1, 0);
    return last;
}
