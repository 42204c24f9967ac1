#include "progress/weekly_print.h"

#include "core/globals.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "progress/cover_letter_print.h"
#include "progress/daily.h"
#include "progress/report_rows.h"
#include "progress/report_run.h"
#include "progress/weekly.h"

namespace {

// ---- Layout, in 1/300 inch (x from MarginLeft unless noted) ------------------------------
constexpr int32_t kTopMargin = 150;        // a new page's tables start here
constexpr int32_t kHeaderLabelX = 100, kHeaderValueX = 500;
constexpr int32_t kSignatureSplit = 1000;  // the left column ends 1000 from the page origin
constexpr int32_t kRowGap = 20;            // below a heading's rule
constexpr int32_t kHeadingUp = 30;         // the heading texts beside two heading rows
// Descriptions and names, in every table, from 100 to the column rule at 750.
constexpr int32_t kWrapX = 100, kWrapRule = 750;

// Progress page.
constexpr int32_t kHead1VolumeX = 760, kHead1BeforeX = 1170, kHead1InsideX = 1540, kHead1ToDateX = 1840;
constexpr int32_t kHead2RuleX = 1150;
constexpr int32_t kHead2V1 = 1180, kHead2P1 = 1348, kHead2V2 = 1530, kHead2P2 = 1679,
                  kHead2V3 = 1850, kHead2P3 = 2010;
constexpr int32_t kNoX = 20, kUraianTitleX = 300, kBobotTitleX = 1010;
constexpr int32_t kDivisionNoX = 10, kItemNoX = 30;
constexpr int32_t kVolumeRight = 890, kUnitX = 910, kBobotRight = 1140;
constexpr int32_t kBeforeRight = 1345, kPersenLaluRight = 1470, kInsideRight = 1675, kInsidePercentRight = 1805,
                  kToDateRight = 2000, kLastInset = 10;
constexpr int32_t kTotalLabelX = 120;
// Its column rules: from the top, and from the second heading row.
constexpr int32_t kProgressRules[] = {100, 750, 1000};
constexpr int32_t kBlockX = 1150, kBlockWidth = 331, kBlockSplit = 133, kVolumeSplitX = 900;

// Material table.
constexpr int32_t kMaterialColX = 1163, kMaterialColWidth = 186, kMaterialLastExtra = 50;
constexpr int32_t kMaterialTitleX = 300, kMaterialVolumeTitleX = 900;
constexpr int32_t kMaterialTotalRight = 1040, kMaterialUnitX = 1060, kMaterialUnitRule = 1050;
constexpr int32_t kMaterialRules[] = {100, 750};

// Labour table.
constexpr int32_t kLabourDateTitleX = 1200, kLabourDayX = 800, kLabourDayWidth = 150;
constexpr int32_t kLabourDayRuleLeft = 750, kLabourDayRuleRight = 1800;
constexpr int32_t kLabourTitleX = 300, kLabourOrangX = 1900, kLabourTotalInset = 20;
constexpr int32_t kLabourRules[] = {100, 750, 1800};

// Rain table.
constexpr int32_t kRainColX = 804, kRainColWidth = 218, kRainLastExtra = 37;
constexpr int32_t kRainDateX = 210, kRainDayX = 610;
constexpr int32_t kRainRules[] = {100, 550};

// Page-break margins, in rows.
constexpr int kSignatureRows = 7, kLabourRows = 5, kRainRows = 10;

constexpr int kTitleFont = 12, kHeaderFont = 10, kHeadingFont = 9, kRowFont = 8, kTableFont = 9, kTitleFont10 = 10;
constexpr int kSignatureFont = 12;

const QString kAmount = QStringLiteral("###,##0.#0");
const QString kPercent = QStringLiteral("##0.#0");
const QString kWhole = QStringLiteral("###,##0");

int32_t S(int32_t n) { return ScaleToPrinter(n); }

PrintCanvas& Canvas() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    return *Printer;
}

const TVorb& ProjectRecord() {
    static const TVorb empty;
    return Proyek.empty() ? empty : Proyek.front();
}

QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

// A text at x units from MarginLeft, at CurY.
void At(int32_t x, const QString& text) { Canvas().textOut(MarginLeft + S(x), CurY, text); }
// A text ending at the dot position x, at CurY.
void RightAt(int32_t xDots, const QString& text) {
    PrintCanvas& p = Canvas();
    p.textOut(xDots - p.textWidth(text), CurY, text);
}
void RightAtUnits(int32_t x, const QString& text) { RightAt(MarginLeft + S(x), text); }

void FullRule(int32_t y) { Canvas().line(MarginLeft + LineThick, y, PageRight - LineThick, y); }

void VerticalRule(int32_t xDots, int32_t top) { Canvas().line(xDots, top, xDots, CurY); }

void NewTablePage() {
    Canvas().newPage();
    MarginTop = CurY = S(kTopMargin);
}

bool NearBottom(int32_t reserve = 0) { return CurY >= Canvas().pageHeight() - BottomReserve - reserve; }

// A description or name at 100, wrapped inside its column: the rows of
// every table grow by its further lines, and CurY ends on the last one.
void Wrapped(const QString& text) {
    const int32_t x = MarginLeft + S(kWrapX);
    PrintWrappedLines(text, x, MarginLeft + S(kWrapRule) - LineThick - x, RowHeight1);
}

// The figures of a row, each right-aligned at its place and kept right of
// its cell's left rule; one that needs more lines makes the row taller.
class RowFigures {
public:
    // `right` and `leftRule` in dots.
    void add(const QString& text, int32_t leftRule, int32_t right) {
        lines_ = std::max(lines_, PrintFittedRight(text, leftRule, right));
    }
    void addUnits(const QString& text, int32_t leftRule, int32_t right) {
        add(text, MarginLeft + S(leftRule), MarginLeft + S(right));
    }
    // CurY on the row's last line.
    void finish() const { CurY += (lines_ - 1) * RowHeight1; }

private:
    int lines_ = 1;
};

// ---- Progress page -----------------------------------------------------------------------

void PrintProgressPage(const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    PrintWeeklyHeader();
    CurY += RowHeight2;
    p.setFontSize(kHeadingFont);
    const int32_t y0 = MarginTop = CurY;
    At(kHead1VolumeX, QStringLiteral("Volume Sesuai"));
    At(kHead1BeforeX, QStringLiteral("Pelaks s/d mgg lalu"));
    At(kHead1InsideX, QStringLiteral("Pelaks mgg ini"));
    At(kHead1ToDateX, QStringLiteral("Pelaks s/d mgg ini"));
    FullRule(y0);
    const int32_t y1 = CurY = y0 + RowHeight2;
    // Centred in the contract volume's cell: at its own place it runs into the unit column.
    PrintFittedCentered(QStringLiteral("Kontrak"), MarginLeft + S(kProgressRules[1]), MarginLeft + S(kVolumeSplitX));
    At(kHead2V1, QStringLiteral("Volume"));
    At(kHead2P1, QStringLiteral("% bobot"));
    At(kHead2V2, QStringLiteral("Volume"));
    At(kHead2P2, QStringLiteral("% bobot"));
    At(kHead2V3, QStringLiteral("Volume"));
    At(kHead2P3, QStringLiteral("% bobot"));
    p.line(MarginLeft + S(kHead2RuleX), y1, PageRight - LineThick, y1);
    CurY = y1 - S(kHeadingUp);
    At(kNoX, QStringLiteral("No"));
    At(kUraianTitleX, QStringLiteral("Uraian Pekerjaan"));
    At(kBobotTitleX, QStringLiteral("% bobot"));
    CurY = y1 + RowHeight2;
    FullRule(CurY);
    CurY += S(kRowGap);
    p.setFontSize(kRowFont);

    const int32_t rows = CurWeek >= 0 && size_t(CurWeek) < WeeklyRows.size()
                             ? int32_t(WeeklyRows[size_t(CurWeek)].size()) : 0;
    for (CurRow = 0; CurRow < rows; ++CurRow) {
        const TRAB row = WeeklyRows[size_t(CurWeek)][size_t(CurRow)];
        // A long number ("XXXVIII") is set smaller, or over two lines, in its column.
        const int32_t rowTop = CurY;
        int numberLines = 1;
        auto number = [&](int32_t x) {
            numberLines = PrintNumberInCell(row.Nomor, MarginLeft + S(x), MarginLeft + S(kProgressRules[0]), RowHeight1);
        };
        if (row.Satuan.isEmpty())
            number(kDivisionNoX);
        else if (row.SubDivisi == 0 || row.SubDivisi == 1)
            number(kItemNoX);
        Wrapped(row.Uraian);
        CurY = std::max(CurY, rowTop + (numberLines - 1) * RowHeight1);
        const TWeeklyRowValues v = WeeklyRowValues();
        RowFigures figures;
        if (v.valued) {
            // Each value column: its left rule, the value's right end.
            const int32_t block = S(kBlockWidth), split = S(kBlockSplit);
            auto blockRule = [&](int i) { return MarginLeft + S(kBlockX) + i * block; };
            if (v.contract) {
                figures.addUnits(FormatFloat(kAmount, row.Volume), kProgressRules[1], kVolumeRight);
                figures.addUnits(FormatFloat(kPercent, row.Bobot), kProgressRules[2], kBobotRight);
                At(kUnitX, row.Satuan);
            }
            if (v.hasBefore) {
                figures.add(FormatFloat(kAmount, v.before), blockRule(0), MarginLeft + S(kBeforeRight));
                figures.add(FormatFloat(kPercent, v.persenLalu), blockRule(1) - split, MarginLeft + S(kPersenLaluRight));
            }
            if (v.hasInside) {
                figures.add(FormatFloat(kAmount, v.inside), blockRule(1), MarginLeft + S(kInsideRight));
                figures.add(FormatFloat(kAmount, v.insidePercent), blockRule(2) - split,
                            MarginLeft + S(kInsidePercentRight));
            }
            if (v.hasKumulatif) {
                figures.add(FormatFloat(kAmount, v.kumulatif), blockRule(2), MarginLeft + S(kToDateRight));
                figures.add(FormatFloat(kAmount, v.persenKumulatif), blockRule(3) - split, PageRight - S(kLastInset));
            }
        }
        figures.finish();
        CurY += RowHeight1;
        if (NearBottom()) {
            DrawWeeklyProgressRulings();
            NewTablePage();
        }
    }

    FullRule(CurY);
    CurY += S(kRowGap);
    p.setFontSize(kTitleFont10);
    At(kTotalLabelX, QStringLiteral("JUMLAH"));
    RightAtUnits(kBobotRight, FormatFloat(kAmount, 100.0));
    ComputeWeeklyRealisasiPercent();
    const TWeeklyTotals t = WeeklyTotals();
    RightAtUnits(kPersenLaluRight, FormatFloat(kAmount, t.before));
    RightAtUnits(kInsidePercentRight, FormatFloat(kAmount, t.week));
    RightAt(PageRight - S(kLastInset), FormatFloat(kAmount, t.kumulatif));
    CurY += RowHeight1;
    DrawWeeklyProgressRulings();
    CurY += RowHeight2;
    PrintWeeklySignatures(md);
    p.newPage();
}

// ---- Material, labour and rain -----------------------------------------------------------

void PrintTwoHeadingRows(const QStringList& first, const QStringList& second) {
    for (int i = 0; i < first.size(); ++i) PrintWeeklyCellCentered(first.at(i), i);
    FullRule(MarginTop);
    CurY = MarginTop + RowHeight2;
    for (int i = 0; i < second.size(); ++i) PrintWeeklyCellCentered(second.at(i), i);
}

void PrintMaterialTable() {
    PrintCanvas& p = Canvas();
    for (int i = 0; i <= 5; ++i) ColPos[i] = MarginLeft + S(kMaterialColX) + i * S(kMaterialColWidth);
    ColPos[5] += S(kMaterialLastExtra);
    PrintWeeklyHeader();
    CurY += 2 * RowHeight2;
    bool continuation = false;
    p.setFontSize(kTitleFont10);
    At(0, QStringLiteral("PENYEDIAAN BAHAN/MATERIAL"));
    CurY += RowHeight2;
    MarginTop = CurY;
    p.setFontSize(kRowFont);
    PrintTwoHeadingRows({QStringLiteral("sisa s/d"), QStringLiteral("jml dtg"), QStringLiteral("jml dipakai"),
                         QStringLiteral("sisa s/d"), QStringLiteral("Jml yg tlh")},
                        {QStringLiteral("mgg lalu"), QStringLiteral("mgg ini"), QStringLiteral("mgg ini"),
                         QStringLiteral("mgg ini"), QStringLiteral("di drop")});
    const int32_t y1 = CurY;
    CurY = y1 - S(kHeadingUp);
    p.setFontSize(kTitleFont10);
    At(kNoX, QStringLiteral("No"));
    At(kMaterialTitleX, QStringLiteral("Jenis Material"));
    At(kMaterialVolumeTitleX, QStringLiteral("Volume"));
    CurY = y1 + RowHeight2;
    FullRule(CurY);
    CurY += S(kRowGap);
    p.setFontSize(kTableFont);

    if (!NoMaterialFlag) {
        for (MaterialIndex = 0; MaterialIndex < MaterialKindCount; ++MaterialIndex) {
            At(kDivisionNoX, QString::number(MaterialIndex + 1));
            const TWeeklyMaterialRow m = WeeklyMaterialRow();
            Wrapped(m.name);
            RowFigures figures;
            figures.addUnits(FormatFloat(kAmount, m.total), kMaterialRules[1], kMaterialTotalRight);
            At(kMaterialUnitX, m.unit);
            // Each value ends at its cell's right rule, kept clear of it.
            const double values[] = {m.before, m.delivered, m.used, m.after, m.deliveredToDate};
            for (int i = 0; i < 5; ++i)
                if (values[i] != 0.0) figures.add(FormatFloat(kAmount, values[i]), ColPos[i], ColPos[i + 1] - LineThick);
            figures.finish();
            CurY += RowHeight1;
            if (NearBottom()) {
                CurY += RowHeight2;
                DrawWeeklyMaterialRulings(continuation);
                NewTablePage();
                continuation = true;
            }
        }
    }
    CurY += RowHeight1;
    DrawWeeklyMaterialRulings(continuation);
}

void PrintLabourTable(const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    if (NearBottom(kLabourRows * RowHeight2)) NewTablePage();
    bool continuation = false;
    CurY += RowHeight2;
    At(0, QStringLiteral("DAFTAR TENAGA KERJA DALAM SEMINGGU"));
    CurY += RowHeight2;
    const int32_t y0 = MarginTop = CurY;
    At(kLabourDateTitleX, QStringLiteral("Tanggal"));
    FullRule(y0);
    const TWeeklyLabourTable t = WeeklyLabourTable(md.SatuanTenaga, PelaksanaCount);
    const int32_t y1 = CurY = y0 + RowHeight2;
    auto dayX = [](size_t d) { return int32_t(kLabourDayX + kLabourDayWidth * int32_t(d)); };
    for (size_t d = 0; d < t.dayNumbers.size(); ++d) At(dayX(d), QString::number(t.dayNumbers[d]));
    p.line(MarginLeft + S(kLabourDayRuleLeft), y1, MarginLeft + S(kLabourDayRuleRight), y1);
    CurY = y1 - S(kHeadingUp);
    At(kNoX, QStringLiteral("No"));
    At(kLabourTitleX, QStringLiteral("Tenaga Kerja"));
    At(kLabourOrangX, QStringLiteral("Orang"));
    CurY = y1 + RowHeight2;
    FullRule(CurY);
    CurY += S(kRowGap);

    auto counts = [&](const TWeeklyLabourRow& row) {
        for (size_t d = 0; d < row.counts.size(); ++d)
            if (row.counts[d] != 0) At(dayX(d), QString::number(row.counts[d]));
        RightAt(PageRight - S(kLabourTotalInset), FormatFloat(kWhole, row.total));
    };
    for (size_t k = 0; k < t.rows.size(); ++k) {
        At(kDivisionNoX, QString::number(k + 1));
        Wrapped(t.rows[k].name);
        counts(t.rows[k]);
        CurY += RowHeight1;
        if (NearBottom()) {
            CurY += RowHeight1;
            DrawWeeklyTenagaRulings(continuation);
            NewTablePage();
            continuation = true;
        }
    }
    if (t.pelaksanaRow) {
        At(kDivisionNoX, QString::number(TenagaKindCount + 1));
        At(kWrapX, t.pelaksana.name);
        counts(t.pelaksana);
        CurY += RowHeight1;
    }
    CurY += RowHeight1;
    DrawWeeklyTenagaRulings(continuation);
}

void PrintRainTable(const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    CurY += 2 * RowHeight2;
    if (NearBottom(kRainRows * RowHeight1)) NewTablePage();
    for (int i = 0; i <= 6; ++i) ColPos[i] = MarginLeft + S(kRainColX) + i * S(kRainColWidth);
    ColPos[6] += S(kRainLastExtra);
    p.setFontSize(kTitleFont10);
    At(0, QStringLiteral("DAFTAR CURAH HUJAN "));
    CurY += RowHeight2;
    MarginTop = CurY;
    p.setFontSize(kRowFont);
    PrintTwoHeadingRows({QStringLiteral("hujan"), QStringLiteral("tdk hujan"), QStringLiteral("dpt bekerja"),
                         QStringLiteral("tdk dpt krj"), QStringLiteral("Jam")},
                        {QStringLiteral("jam s/d jam"), QStringLiteral("jam s/d jam"), QStringLiteral("jam s/d jam"),
                         QStringLiteral("jam s/d jam"), QStringLiteral("kerja")});
    const int32_t y1 = CurY;
    CurY = y1 - S(kHeadingUp);
    p.setFontSize(kTitleFont10);
    At(kNoX, QStringLiteral("No"));
    At(kRainDateX, QStringLiteral("Tanggal"));
    At(kRainDayX, QStringLiteral("Hari"));
    PrintWeeklyCellCentered(QStringLiteral("Lembur"), 5);
    CurY = y1 + RowHeight2;
    FullRule(CurY);
    CurY += S(kRowGap);
    p.setFontSize(kTableFont);
    const std::vector<QDate> days = WeeklyRainDays();
    const QStringList cells = {QStringLiteral("-"), QStringLiteral("08-16.00"), QStringLiteral("08-16.00"),
                               QStringLiteral("-"), QStringLiteral("7"), QStringLiteral("0")};
    for (size_t d = 0; d < days.size(); ++d) {
        At(kDivisionNoX, QString::number(d + 1));
        At(kRainDateX, days[d].toString(QStringLiteral("dd-MM-yyyy")));
        At(kRainDayX, DayName(days[d]));
        for (int i = 0; i < cells.size(); ++i) PrintWeeklyCellCentered(cells.at(i), i);
        CurY += RowHeight1;
    }
    CurY += RowHeight1;
    DrawWeeklyRainRulings();
    CurY += RowHeight2;
    PrintWeeklySignatures(md);
}

void PrintWeek(const QImage& letterhead, const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    p.beginDoc(WeeklyJobTitle(CurWeek));
    p.setPenWidth(PrintLineWidth);
    p.setBrushClear();
    PrintProgressPage(md);
    PrintMaterialTable();
    PrintLabourTable(md);
    PrintRainTable(md);
    PrintWeeklyCoverLetter(letterhead, md);
    p.endDoc();
}

}  // namespace

QString WeeklyReportTitle() { return QStringLiteral("LAPORAN KEMAJUAN PROYEK MINGGUAN"); }

void PrintWeeklyHeader() {
    PrintCanvas& p = Canvas();
    MarginTop = CurY = S(kTopMargin);
    p.setFontName(QStringLiteral("Calibri"));
    p.setFontSize(kTitleFont);
    PrintCenteredText(WeeklyReportTitle(), MarginLeft, PageRight);
    CurY += RowHeight2;
    p.setFontSize(kHeaderFont);
    const TVorb& pr = ProjectRecord();
    const QString lines[][2] = {
        {QStringLiteral("PEKERJAAN"), pr.Uraian},
        {QStringLiteral("LOKASI"), pr.Ekstra2},
        {QStringLiteral("VOLUME"), pr.NoKegiatan},
    };
    // A long value wraps inside the frame; the lines below move down.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) CurY += RowHeight2;
        At(kHeaderLabelX, lines[i][0]);
        PrintColonValue(MarginLeft + S(kHeaderValueX), QStringLiteral(": "), lines[i][1], RowHeight1);
    }
    CurY += RowHeight2;
    At(kHeaderLabelX, QStringLiteral("PERIODE"));
    At(kHeaderValueX, FormatWeekPeriod());
}

void PrintWeeklyCellCentered(const QString& text, int i) {
    RecIndex = i;
    WrapText = text;
    PrintCellCentered(i);
}

void CheckWeeklyPageBreak() {
    if (NearBottom(kSignatureRows * RowHeight2)) NewTablePage();
}

void PrintWeeklySignatures(const TReportMainData& md) {
    PrintCanvas& p = Canvas();
    MarginTop = CurY;
    p.setFontSize(kSignatureFont);
    // A long name or company wraps in its column; what follows moves down.
    const int32_t split = S(kSignatureSplit);
    const auto boldUnderline = [&](bool on) {
        p.setFontBold(on);
        p.setFontUnderline(on);
    };
    enum Columns { Left = 1, Right = 2, Both = 3 };
    struct Row {
        QString left, right;
        bool bold;
        Columns columns;
    };
    const auto print = [&](const Row& r) {
        boldUnderline(r.bold);
        if (r.columns == Right) PrintCenteredSpans({{r.right, MarginLeft + split, PageRight}}, RowHeight2);
        else if (r.columns == Left) PrintCenteredSpans({{r.left, MarginLeft, split}}, RowHeight2);
        else PrintCenteredSpans({{r.left, MarginLeft, split}, {r.right, MarginLeft + split, PageRight}}, RowHeight2);
        boldUnderline(false);
    };
    // Each of the two signature blocks stays on one page: it goes to the
    // next when its rows and the further lines of its wrapped texts do not
    // fit below CurY.
    const auto keepTogether = [&](std::initializer_list<Row> rows) {
        int further = 0;
        for (const Row& r : rows) {
            boldUnderline(r.bold);
            further += CenteredSpanLines({{r.left, MarginLeft, split}, {r.right, MarginLeft + split, PageRight}}) - 1;
            boldUnderline(false);
        }
        if (NearBottom((kSignatureRows + further) * RowHeight2)) NewTablePage();
    };
    const Row place{QString(), FormatWeekPlaceDate(), false, Right};
    const Row titles{QStringLiteral("Pengawas Lapangan"), QStringLiteral("Pelaksana Lapangan"), false, Both};
    const Row names{md.Pengawas, md.Pelaksana, true, Both};
    const Row nip{md.PengawasNip, QString(), false, Left};
    keepTogether({place, titles, names, nip});
    print(place);
    CurY += RowHeight2;
    print(titles);
    CurY += 5 * RowHeight2;
    print(names);
    CurY += RowHeight2;
    print(nip);
    const Row ownerTitles{QStringLiteral("Pejabat Pelaksana Teknis Kegiatan"), FirstUraian(PerusahaanRec), false, Both};
    const Row ownerNames{md.Pptk, FirstUraian(PenandaTanganRec), true, Both};
    const Row positions{md.PptkNip, FirstUraian(JabatanRec), false, Both};
    keepTogether({ownerTitles, ownerNames, positions});
    CurY += RowHeight2;
    print(ownerTitles);
    CurY += 5 * RowHeight2;
    print(ownerNames);
    CurY += RowHeight2 + S(10);
    print(positions);
}

void DrawWeeklyProgressRulings() {
    FullRule(CurY);
    VerticalRule(MarginLeft + LineThick, MarginTop);
    for (int32_t x : kProgressRules) VerticalRule(MarginLeft + S(x), MarginTop);
    for (int i = 0; i <= 3; ++i) VerticalRule(MarginLeft + S(kBlockX) + i * S(kBlockWidth), MarginTop);
    const int32_t lower = MarginTop + RowHeight2;
    VerticalRule(MarginLeft + S(kVolumeSplitX), lower);
    for (int i = 1; i <= 3; ++i)
        VerticalRule(MarginLeft + S(kBlockX) + i * S(kBlockWidth) - S(kBlockSplit), lower);
}

void DrawWeeklyMaterialRulings(bool continuation) {
    FullRule(CurY);
    VerticalRule(MarginLeft + LineThick, MarginTop);
    for (int32_t x : kMaterialRules) VerticalRule(MarginLeft + S(x), MarginTop);
    for (int i = 0; i <= 5; ++i) VerticalRule(ColPos[i], MarginTop);
    VerticalRule(MarginLeft + S(kMaterialUnitRule), continuation ? MarginTop : MarginTop + RowHeight2);
}

void DrawWeeklyTenagaRulings(bool continuation) {
    FullRule(CurY);
    VerticalRule(MarginLeft + LineThick, MarginTop);
    for (int32_t x : kLabourRules) VerticalRule(MarginLeft + S(x), MarginTop);
    VerticalRule(PageRight - LineThick, MarginTop);
    const int32_t lower = continuation ? MarginTop + LineThick : MarginTop + RowHeight2;
    for (int d = 1; d <= 6; ++d) VerticalRule(MarginLeft + S(kLabourDayRuleLeft) + d * S(kLabourDayWidth), lower);
}

void DrawWeeklyRainRulings() {
    FullRule(CurY);
    VerticalRule(MarginLeft + LineThick, MarginTop);
    for (int32_t x : kRainRules) VerticalRule(MarginLeft + S(x), MarginTop);
    for (int i = 0; i <= 6; ++i) VerticalRule(ColPos[i], MarginTop);
}

void PrintWeeklyReport(const QImage& letterhead, const TReportMainData& mainData,
                       const std::function<void(int)>& step) {
    PrintCanvas& p = Canvas();
    SizeWeeklyStock();
    BuildWeeklyRows();
    for (CurWeek = 0; CurWeek < ProgressWeeks; ++CurWeek) {
        if (step) step(ProgressPosition(CurWeek, ProgressWeeks));
        ProgressTitle = WeeklyTitle(CurWeek);
        try {
            PrintWeek(letterhead, mainData);
        } catch (...) {
            if (p.printing()) p.abort();
            throw;
        }
    }
    CurWeek = std::max(ProgressWeeks - 1, 0);
}
