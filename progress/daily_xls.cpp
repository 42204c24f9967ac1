/*
 * Builds one Excel sheet per day of the daily site report and writes each as its own workbook. The
 * cell helpers take Excel rows counted from 1 and pass row - 1 to the xls calls, which count from
 * 0. BuildDailyWorkbook fills the sheet top to bottom: Header writes rows 2 to 11, UpperBlock
 * writes labour and material from row 13 and returns S, MiddleBlock starts at S and returns F, and
 * FixedRowsAndSignatures hangs off F. WriteDailyWorkbooks loops over RealisasiHari days, building
 * each day inside its own XlsBookScope and saving it under a per-day name.
 */
#include "progress/daily_xls.h"

#include <algorithm>

#include "core/globals.h"
#include "core/textutil.h"
#include "documents/paper/xls_setup.h"
#include "progress/daily.h"
#include "progress/report_rows.h"
#include "progress/report_run.h"

using namespace xls;

namespace {

// ---- Layout: Excel rows (from 1) and columns A.. -------------------------------------------
enum Col { A, B, C, D, E, F, G, H, I, J, K };
// One width per column, indexed by Col, so the array needs exactly 11 entries in A..K order.
constexpr double kWidths[] = {5, 14, 4, 7, 17, 4, 9, 9, 9, 9, 9};
constexpr int kTitleRow = 2, kFirstRow = 13, kBlockTop = 12;
// S grows past 28 only beyond 14 rows: n = 14 gives S = 28, n = 20 gives S = 28 + 6 = 34.
constexpr int kBlockEnd = 28, kBlockRows = 14;  // S = 28 + max(0, n - 14)
constexpr int kMiddleRows = 8;

// An empty list yields an empty QString, so callers need no emptiness check.
QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

// With no project loaded, a static default TVorb is returned, so the header reads default field
// values instead of indexing an empty vector.
const TVorb& ProjectRecord() {
    static const TVorb empty;
    return Proyek.empty() ? empty : Proyek.front();
}

// Cells by their Excel row.
void Text(int row, int col, const QString& t) { XlsText(row - 1, col, t); }
void Number(int row, int col, double v) { XlsNumber(row - 1, col, v); }
void Amount(int row, int col, double v) { XlsNumber2(row - 1, col, v); }
void Sides(int row, int col, unsigned sides) { XlsBorders(row - 1, col, sides); }
void Merge(int row1, int col1, int row2, int col2) { XlsMerge(row1 - 1, col1, row2 - 1, col2); }
void Center(int row, int col) { XlsCenter(row - 1, col); }
// Centres horizontally and vertically; the heading rows 10 and 11 use it.
void CenterBoth(int row, int col) {
    XlsCenter(row - 1, col);
    XlsVAlign(row - 1, col, VAlign::Center);
}
void Middle(int row, int col) { XlsVAlign(row - 1, col, VAlign::Center); }
void Wrap(int row, int col) { XlsWrap(row - 1, col); }

void Header(const TDailyReport& r, const TReportMainData& md) {
    const TVorb& pr = ProjectRecord();
    // The title is merged across A to K, and the company name comes upper-cased from the first
    // PerusahaanRec entry.
    Text(kTitleRow, A, QStringLiteral("LAPORAN HARIAN: ") + ShownUpper(FirstUraian(PerusahaanRec)));
    Merge(kTitleRow, A, kTitleRow, K);
    Center(kTitleRow, A);
    Text(3, A, md.Kegiatan);
    Text(4, A, QStringLiteral("TAHUN ") + pr.Satuan);
    Text(4, H, QStringLiteral("TGL      :"));
    // The date is written as day, month name and year.
    Text(4, I, QString::number(r.date.day()) + QLatin1Char(' ') + MonthName(r.date.month()) + QLatin1Char(' ') +
                   QString::number(r.date.year()));
    Text(5, A, md.Wilayah);
    Text(5, H, QStringLiteral("HARI    :"));
    Text(5, I, r.dayName);
    Text(7, A, QStringLiteral("PROYEK/ PEKERJAAN"));
    Text(7, D, QStringLiteral(": ") + pr.Uraian);
    Text(8, A, QStringLiteral("LOKASI"));
    Text(8, D, QStringLiteral(": ") + pr.Ekstra2);
    Text(10, B, QStringLiteral("TENAGA KERJA"));
    Text(10, G, QStringLiteral("BAHAN-BAHAN"));
    const std::pair<int, const char*> titles[] = {{A, "NO"},     {B, "KEAHLIAN"}, {D, "JML"},
                                                  {E, "MACAM"},  {G, "SISA YG LALU"}, {H, "DATANG"},
                                                  {I, "DITOLAK"}, {J, "DIPAKAI"}, {K, "SISA"}};
    for (const auto& [c, t] : titles) Text(11, c, QString::fromLatin1(t));
    // Column G of row 11 wraps so its heading fits the column width.
    Wrap(11, G);
    for (int row : {10, 11})
        for (int c = A; c <= K; ++c) CenterBoth(row, c);

    // The borders of rows 2 to 11: A, B and C, D, E and F, G to J, K.
    struct RowSides {
        int row;
        // Each group field applies to several columns: bc to B and C, ef to E and F, gj to G
        // through J.
        unsigned a, bc, d, ef, gj, k;
    };
    const unsigned T = Top, L = Left, R = Right, Bo = Bottom;
    const RowSides rows[] = {
        {2, T | L | Bo, T | Bo, T | Bo, T | Bo, T | Bo, T | R | Bo},
        {3, L, 0, 0, 0, 0, R},
        {4, L, 0, 0, 0, 0, R},
        {5, L, 0, 0, 0, 0, R},
        {6, L | Bo, 0, 0, 0, 0, R},
        {7, T | L, T, T, T, T, T | R},
        {8, L, 0, 0, 0, 0, R},
        {9, L | Bo, Bo, Bo, Bo, Bo, R | Bo},
        {10, T | L | R, Bo, R, Bo, Bo, T | R | Bo},
        {11, L | R | Bo, Bo, AllSides, Bo, AllSides, AllSides},
    };
    for (const RowSides& s : rows) {
        // The groups are expanded to 11 entries in Col order; a zero entry makes no border call,
        // so that cell keeps no border.
        const unsigned perCol[] = {s.a, s.bc, s.bc, s.d, s.ef, s.ef, s.gj, s.gj, s.gj, s.gj, s.k};
        for (int c = A; c <= K; ++c)
            if (perCol[c]) Sides(s.row, c, perCol[c]);
    }
}

// The labour and material rows; returns S, the row of the middle block's heading.
int UpperBlock(const TDailyReport& r) {
    int row = kFirstRow;
    // Materials fill columns E to K from row 13; column I (DITOLAK) gets no value.
    for (const TDailyMaterialRow& m : r.materials) {
        Text(row, E, m.name);
        Text(row, F, m.unit);
        Amount(row, G, m.opening);
        Amount(row, H, m.delivered);
        Amount(row, J, m.used);
        Amount(row, K, m.closing);
        ++row;
    }
    // Labour restarts at row 13, so the labour and material lists run side by side on shared rows.
    row = kFirstRow;
    std::vector<TDailyResourceRow> people = r.labour;
    // The pelaksana row, when present, goes after the labour rows.
    if (r.pelaksanaRow) people.push_back(r.pelaksana);
    for (const TDailyResourceRow& l : people) {
        Number(row, A, l.number);
        Text(row, B, l.name);
        Merge(row, B, row, C);
        Number(row, D, l.count);
        ++row;
    }
    // n is the larger of the material and labour counts, and it drives how far the block extends.
    const int n = int(std::max(r.materials.size(), r.labour.size()));
    const int s = kBlockEnd + std::max(0, n - kBlockRows);
    // Alignment runs through S inclusive, but the side rules stop at S - 1, because MiddleBlock
    // gives row S its own borders.
    for (int rr = kBlockTop; rr <= s; ++rr) {
        for (int c = A; c <= K; ++c) Middle(rr, c);
        Wrap(rr, B);
        Wrap(rr, E);
    }
    for (int rr = kBlockTop; rr < s; ++rr)
        for (int c : {A, D, G, H, I, J, K}) Sides(rr, c, Left | Right);
    return s;
}

// The equipment and the work of the day; returns F, the first fixed row.
int MiddleBlock(const TDailyReport& r, int s) {
    const std::pair<int, const char*> titles[] = {
        {A, "NO"}, {B, "MACAM ALAT"}, {D, "JML"}, {E, "PEKERJAAN YANG DILAKSANAKAN"}, {J, "TAMU"}};
    for (const auto& [c, t] : titles) Text(s, c, QString::fromLatin1(t));
    for (int c = A; c <= K; ++c) {
        unsigned sides = Top | Bottom;
        if (c == A) sides = AllSides;
        if (c == D || c == I || c == K) sides = Top | Right | Bottom;
        Sides(s, c, sides);
    }

    int row = s + 1;
    for (const TDailyResourceRow& a : r.equipment) {
        Number(row, A, a.number);
        Text(row, B, a.name);
        Merge(row, B, row, C);
        Wrap(row, B);
        Number(row, D, a.count);
        for (int c = A; c <= D; ++c) Middle(row, c);
        ++row;
    }
    const int equipmentRows = int(r.equipment.size());
    const QStringList lines = r.workLines();
    // Work lines start beside the first equipment row, in column E.
    for (int i = 0; i < lines.size(); ++i) Text(s + 1 + i, E, lines.at(i));
    int written = int(lines.size());
    // With no work lines, the placeholder text goes on the second row and counts as one written
    // line.
    if (lines.isEmpty()) {
        Text(s + 2, E, NoActivityText());
        written = 1;
    }
    // The block is at least 8 rows high; for example, 3 equipment rows and 11 work lines give h =
    // 11 and F = S + 12.
    const int h = std::max({equipmentRows, written, kMiddleRows});
    for (int i = 0; i < h; ++i) {
        const int rr = s + 1 + i;
        const bool first = i == 0;
        // Only the first row of the block carries a top rule; the rows below keep just the column
        // sides.
        Sides(rr, A, first ? Top | Left | Right : Left | Right);
        Sides(rr, D, first ? Top | Left | Right : Left | Right);
        Sides(rr, I, first ? Top | Right : Right);
        Sides(rr, K, first ? Top | Right : Right);
    }
    return s + 1 + h;
}

void FixedRowsAndSignatures(const TDailyReport& r, const TReportMainData& md, int f) {
    // Rows F to F + 5 are fully ruled, covering the hours, rain and overtime rows and the two note
    // areas.
    for (int rr = f; rr <= f + 5; ++rr)
        for (int c = A; c <= K; ++c) Sides(rr, c, AllSides);
    Text(f, A, QStringLiteral("Pekerjaan Mulai Jam"));
    Merge(f, A, f, C);
    // Start and end hours of 8 and 16 are filled in only for active days; other days leave them
    // blank.
    if (r.active()) {
        Number(f, D, 8);
        Number(f, J, 16);
    }
    Text(f, E, QStringLiteral("W I B"));
    Merge(f, E, f, G);
    Text(f, H, QStringLiteral("Berakhir Jam"));
    Merge(f, H, f, I);
    Text(f, K, QStringLiteral("W I B"));

    Text(f + 1, A, QStringLiteral("Hujan Selama"));
    Merge(f + 1, A, f + 1, C);
    Number(f + 1, D, 0);
    Text(f + 1, E, QStringLiteral("Jam"));
    Merge(f + 1, E, f + 1, G);
    Text(f + 1, H, QStringLiteral("Lembur"));
    Merge(f + 1, H, f + 1, I);
    Number(f + 1, J, 0);
    Text(f + 1, K, QStringLiteral("Jam"));

    Text(f + 2, A, QStringLiteral("Catatan Penting"));
    Merge(f + 2, A, f + 2, G);
    Text(f + 2, H, QStringLiteral("Instruksi Yang Diberikan"));
    Merge(f + 2, H, f + 2, K);
    // F + 3 to F + 5 are merged into two free writing areas under the notes and instructions
    // headings.
    Merge(f + 3, A, f + 5, G);
    Merge(f + 3, H, f + 5, K);

    // The signature captions sit at F + 7, the names at F + 11 and the NIP at F + 12, so F alone
    // sets their position.
    Text(f + 7, B, QStringLiteral("Pengawas Lapangan"));
    Text(f + 7, I, QStringLiteral("Pelaksana lapangan"));
    Text(f + 11, B, md.Pengawas);
    Text(f + 11, I, md.Pelaksana);
    Text(f + 12, B, md.PengawasNip);
    // setFontStyle is called directly on the sheet, so the row is converted to zero-based by hand.
    if (!md.PengawasNip.isEmpty()) XlsSheet->setFontStyle(f + 12 - 1, B, Underline);
    for (int rr : {f + 7, f + 11, f + 12}) {
        Center(rr, B);
        Center(rr, I);
    }
}

}  // namespace

QString DailySheetName() { return QStringLiteral("Lap Harian"); }

void BuildDailyWorkbook(const TDailyReport& report, const TReportMainData& mainData) {
    // A fresh book is created on each call, with a 10-point default font.
    CreateXlsBook(XlsDefaultFontName(), 10);
    AddXlsSheet(DailySheetName());
    SetSheetMargins();
    for (int c = A; c <= K; ++c) XlsColumnWidth(c, kWidths[c]);
    Header(report, mainData);
    const int s = UpperBlock(report);
    const int f = MiddleBlock(report, s);
    FixedRowsAndSignatures(report, mainData, f);
}

QString WriteDailyWorkbooks(const QString& chosenName, const TReportMainData& mainData,
                            const std::function<void(int)>& step) {
    ProgressTitle = chosenName;
    QString last;
    // With zero days, no file is written and an empty name is returned.
    const int days = RealisasiHari;
    for (int d = 0; d < days; ++d) {
        // Progress is reported before each day's work starts.
        if (step) step(ProgressPosition(d, days));
        const TDailyReport report =
            DailyReportOf(d, mainData.SatuanTenaga, mainData.SatuanAlat, PelaksanaCount);
        // Each day gets its own scope, holding the book only while that day is built and written.
        XlsBookScope scope;
        BuildDailyWorkbook(report, mainData);
        // TempText2 keeps the file name, so after the loop it holds the last day's file, the same
        // name that is returned.
        TempText2 = DailyXlsFileName(ProgressTitle, d);
        WriteXlsBookTo(TempText2);
        last = TempText2;
    }
    return last;
}
