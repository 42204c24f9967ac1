#include "schedule/schedule_xls.h"
#include "platform/work_progress.h"
#include "platform/dialogs.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "core/globals.h"
#include "core/project_data.h"
#include "core/sorts.h"
#include "core/textutil.h"
#include "documents/paper/xls_setup.h"
#include "schedule/schedule_export.h"
#include "schedule/weights.h"

using namespace xls;

namespace {

// ---- Layout: rows and columns from 0 ----------------------------------------------------
constexpr int kTitleRow = 0;
constexpr int kKegiatanRow = 2;       // then work, location, budget year, volume
constexpr int kTopBorderRow = 8;
constexpr int kHeadRow1 = 9;          // "Tahun ..." and the weight title
constexpr int kHeadRow2 = 10;         // column titles; duration or "Minggu Ke"
constexpr int kHeadRow3 = 11;
constexpr int kHeadRow4 = 12;         // week numbers or dates; the remarks title
constexpr int kBodyRow = 13;
constexpr int kColNo = 0, kColUraian = 1, kColVolume = 2, kColSatuan = 3, kColBobot = 4, kColZero = 5;
constexpr int kColWeek1 = 6;          // G: the sheet's first week
constexpr int kHeaderValueCol = 4;    // ": " + the project field
constexpr int kSignatureCol = 4;      // E
constexpr double kWidthNo = 5, kWidthUraian = 42, kWidthBobot = 9, kWidthWeek = 9;
constexpr double kTitleSize = 16, kDateSize = 8;
constexpr double kBottomMarginMm = 10;
constexpr Colour kWeekColour = colours::ScheduleWeek;   // RGB(220, 220, 22)

XlsWorksheet& Sheet() { return *XlsSheet; }

double At(const std::vector<double>& a, int i) { return i >= 0 && size_t(i) < a.size() ? a[size_t(i)] : 0.0; }

// Adds thin borders on the given sides, keeping the cell's other sides.
void AddBorders(int row, int col, unsigned sides) {
    Borders b = Sheet().format(row, col).borders;
    const Borders add = Borders::sides(sides, LineStyle::Thin);
    if (sides & Top) b.top = add.top;
    if (sides & Left) b.left = add.left;
    if (sides & Right) b.right = add.right;
    if (sides & Bottom) b.bottom = add.bottom;
    Sheet().setBorders(row, col, b);
}

void MergedCentred(int row, int col1, int col2, const QString& text) {
    XlsText(row, col1, text);
    XlsCenter(row, col1);
    if (col2 > col1) XlsMerge(row, col1, row, col2);
}

// The weeks one worksheet holds: first..last of the project's `weeks`,
// the last of which is a whole week only where `fullWeeks`.
struct TSheetWeeks {
    int index = 1;  // the sheet's number, 1 for "Jadwal"
    int first = 1, last = 0, weeks = 0;
    bool fullWeeks = true;
};

// One worksheet written in its steps, from the page set-up down to the
// signature block, over one state: the sheet's weeks, the remarks column
// and the first summary row.
class SheetWriter {
public:
    explicit SheetWriter(const TSheetWeeks& span)
        : s_(span), progress_(ViewMode == 100), n_(std::max(0, span.last - span.first + 1)), ket_(kColWeek1 + n_) {}

    void run() {
        AddXlsSheet(JadwalXlsSheetName(s_.index));
        pageSetup();
        columnWidths();
        titleAndProjectHeader();
        columnTitles();
        if (n_ > 0) {
            if (progress_) progressWeekHeader();
            else weekHeader();
        }
        XlsText(kHeadRow4, ket_, JadwalKetTitle());
        headerBorders();
        body();
        summaryRows();
        bodyBorders();
        remarksColumn();
        // Signature block below the summary rows.
        CurY = r0_ + 3;
        CurX = kSignatureCol;
        WriteSheetSignature();
    }

private:
    int col(int w) const { return w - s_.first + kColWeek1; }
    bool shows(int w) const { return w >= s_.first && w <= s_.last; }

    // Landscape, one page wide and as many pages long as the rows need:
    // fitted to one page in length too, a long bill is scaled down to the
    // spreadsheet programs' smallest scaling and still runs over several
    // pages, too small to read.
    void pageSetup() {
        SetSheetMargins();
        PageSetup& page = Sheet().pageSetup();
        page.bottomMm = kBottomMarginMm;
        page.landscape = true;
        page.fitToPage = true;
        page.fitWidth = 1;
        page.fitHeight = 0;
    }

    void columnWidths() {
        XlsColumnWidth(kColNo, kWidthNo);
        XlsColumnWidth(kColUraian, kWidthUraian);
        XlsColumnWidth(kColVolume, 0);
        XlsColumnWidth(kColSatuan, 0);
        XlsColumnWidth(kColBobot, kWidthBobot);
        XlsColumnWidth(kColZero, 0);
        for (int w = s_.first; w <= s_.last; ++w) XlsColumnWidth(col(w), kWidthWeek);
    }

    // Each header line keeps its row; the activity's stays empty without one.
    void titleAndProjectHeader() {
        XlsTitle(kTitleRow, 0, JadwalTitleText(), kTitleSize);
        XlsCenter(kTitleRow, 0);
        XlsMerge(kTitleRow, 0, kTitleRow, ket_);
        int row = kKegiatanRow;
        for (const TJadwalHeaderLine& h : JadwalHeaderLines()) {
            if (h.always || !h.value.isEmpty()) {
                XlsText(row, kColUraian, h.label);
                XlsText(row, kHeaderValueCol, QStringLiteral(": ") + h.value);
            }
            ++row;
        }
    }

    void columnTitles() {
        const QString titles[] = {JadwalNoTitle(), JadwalUraianTitle(), JadwalVolumeTitle(), JadwalSatuanTitle()};
        for (int c = 0; c < 4; ++c) {
            XlsText(kHeadRow2, c, titles[c]);
            XlsCenter(kHeadRow2, c);
        }
        XlsText(kHeadRow1, kColBobot, JadwalBobotTitle());
        XlsCenter(kHeadRow1, kColBobot);
        XlsText(kHeadRow2, kColBobot, QStringLiteral("  %"));
        XlsCenter(kHeadRow2, kColBobot);
    }

    // The main menu's sheet: the year, the duration, "Minggu Ke" and the
    // week numbers, a short last week by its days.
    void weekHeader() {
        const int c1 = col(s_.first), c2 = col(s_.last);
        MergedCentred(kHeadRow1, c1, c2, JadwalTahunText(JadwalProject().Satuan));
        MergedCentred(kHeadRow2, c1, c2, JadwalDurasiText(JadwalHari));
        MergedCentred(kHeadRow3, c1, c2, JadwalMingguKeText());
        for (int w = s_.first; w <= s_.last; ++w) {
            if (w == s_.weeks && !s_.fullWeeks)
                XlsText(kHeadRow4, col(w), QString::number(JadwalHari % 7) + JadwalDaySuffix());
            else XlsNumber(kHeadRow4, col(w), w);
            XlsCenter(kHeadRow4, col(w));
        }
    }

    // The progress reports' sheet: the year, "Minggu Ke", the week numbers
    // and each week's dates, a short last week ending on the last day.
    void progressWeekHeader() {
        const int c1 = col(s_.first), c2 = col(s_.last);
        MergedCentred(kHeadRow1, c1, c2, JadwalTahunText(JadwalProject().Satuan));
        MergedCentred(kHeadRow2, c1, c2, JadwalMingguKeText());
        for (int w = s_.first; w <= s_.last; ++w) {
            XlsNumber(kHeadRow3, col(w), w);
            XlsCenter(kHeadRow3, col(w));
            const QDate from = JadwalTanggalAwal.addDays(7LL * w);
            QDate to = from.addDays(6);
            if (w == s_.weeks && !s_.fullWeeks) to = to.addDays(-(7 - JadwalHari % 7));
            XlsText(kHeadRow4, col(w), JadwalDayMonth(from) + QLatin1Char('-') + JadwalDayMonth(to));
            XlsFontSize(kHeadRow4, col(w), kDateSize);
            XlsCenter(kHeadRow4, col(w));
        }
    }

    void headerBorders() {
        for (int c = kColWeek1; c < ket_; ++c) {
            AddBorders(kHeadRow1, c, Top | Bottom);
            for (int r = kHeadRow2; r <= kHeadRow4; ++r) AddBorders(r, c, AllSides);
        }
        for (int c = kColNo; c <= kColZero; ++c) {
            AddBorders(kTopBorderRow, c, Bottom);
            for (int r = kHeadRow1; r <= kHeadRow4; ++r) AddBorders(r, c, Left | Right);
        }
        AddBorders(kTopBorderRow, ket_, Bottom);
        for (int r = kHeadRow1; r <= kHeadRow3; ++r) AddBorders(r, ket_, Left | Right);
        AddBorders(kHeadRow4, ket_, Left | Right | Bottom);
    }

    // Divisions in Nomor order, each followed by its items; the summary
    // rows begin below the last.
    void body() {
        QHash<QString, std::vector<const TVorb*>> itemsOf;
        for (const TVorb& item : RabItems) itemsOf[item.KodeDivisi].push_back(&item);
        int row = kBodyRow;
        for (size_t d = 0; d < RabDivisi.size(); ++d) {
            const TVorb& div = RabDivisi[d];
            XlsText(row, kColNo, RomanNumeral(int32_t(d) + 1));
            XlsText(row, kColUraian, div.Uraian);
            int number = 0;
            const auto found = itemsOf.constFind(div.KodeDivisi);
            if (found != itemsOf.constEnd())
                for (const TVorb* item : found.value()) itemRow(++row, *item, number);
            ++row;
        }
        r0_ = row;
    }

    // An item's row: its number (a sub-item has none), description, and
    // where it counts its weight, volume and unit and its weeks' shares in
    // coloured cells.
    void itemRow(int row, const TVorb& item, int& number) {
        XlsText(row, kColUraian, item.Uraian);
        XlsWrap(row, kColUraian);
        if (item.SubDivisi == 0 || item.SubDivisi == 1) XlsNumber(row, kColNo, ++number);
        if (IsCountedItem(item)) {
            XlsNumber2(row, kColBobot, item.Hari / 100.0);
            XlsNumber2(row, kColVolume, item.Volume);
            XlsText(row, kColSatuan, item.Satuan);
            const std::vector<double> shares = SpreadWeight(item.Hari, item.Durasi);
            for (size_t j = 0; j < shares.size(); ++j) {
                const int w = item.Mulai + int(j) + 1;
                if (!shows(w)) continue;
                XlsNumber2(row, col(w), shares[j]);
                Sheet().setBackground(row, col(w), kWeekColour);
                XlsVAlign(row, col(w), VAlign::Center);
            }
        }
        for (int c = kColNo; c <= kColBobot; ++c) XlsVAlign(row, c, VAlign::Center);
    }

    void summaryRows() {
        for (int i = 0; i < 4; ++i) {
            XlsText(r0_ + i, kColNo, JadwalSummaryLabel(i));
            XlsNumber(r0_ + i, kColZero, 0);
        }
        XlsNumber(r0_, kColBobot, 100);
        for (int w = s_.first; w <= s_.last; ++w) {
            XlsNumber2(r0_, col(w), At(RencanaMingguan, w));
            XlsNumber2(r0_ + 1, col(w), At(RencanaKumulatif, w));
        }
        if (!progress_ || MingguRealisasi == -5) return;
        for (int i = 0; i <= MingguRealisasi; ++i) {
            const int w = i + 1;
            if (!shows(w)) continue;
            XlsNumber2(r0_ + 2, col(w), At(RealisasiMingguan, i));
            XlsNumber2(r0_ + 3, col(w), At(RealisasiKumulatif, i));
        }
    }

    void bodyBorders() {
        for (int r = kBodyRow; r <= r0_ + 3; ++r)
            for (int c = kColNo; c <= kColBobot; ++c) AddBorders(r, c, AllSides);
        for (int c = kColWeek1; c <= ket_; ++c) {
            for (int r = kBodyRow; r < r0_; ++r) AddBorders(r, c, Left | Right);
            for (int r = r0_; r <= r0_ + 3; ++r) AddBorders(r, c, AllSides);
        }
    }

    // The remarks column down the body; without body rows there is nothing to merge.
    void remarksColumn() {
        if (r0_ - 1 < kBodyRow) return;
        if (progress_) XlsText(kBodyRow, ket_, QStringLiteral("Pelaks %1 hari").arg(JadwalHari));
        XlsMerge(kBodyRow, ket_, r0_ - 1, ket_);
        Sheet().setRotation(kBodyRow, ket_, Rotation::Down90);
        XlsVAlign(kBodyRow, ket_, VAlign::Center);
        XlsHAlign(kBodyRow, ket_, HAlign::Right);
    }

    const TSheetWeeks s_;
    const bool progress_;
    const int n_;    // the sheet's weeks
    const int ket_;  // the remarks column
    int r0_ = kBodyRow;  // the first summary row
};

}  // namespace

QString JadwalXlsSheetName(int sheet) {
    return sheet <= 1 ? QStringLiteral("Jadwal") : QStringLiteral("Jadwal %1").arg(sheet);
}

QString JadwalXlsDefaultName() {
    return ProjectCodeForFileName() + QStringLiteral(" Penjadwalan") + XlsExtension();
}

void BuildJadwalXls() {
    // The week count from the day count, as every schedule output has it.
    const TWeekCount wc = ScheduleWeekCount(JadwalHari);
    if (ViewMode == 100) JadwalTanggalAwal = TanggalMulai.addDays(-7);
    SortItemsByNomorAsc(RabDivisi);
    SortItemsByNomorAsc(RabItems);

    CreateXlsBook(XlsDefaultFontName(), 10);
    const int weeks = std::max(wc.weeks, 0);
    const int sheets = std::max(1, (weeks + kJadwalXlsWeeksPerSheet - 1) / kJadwalXlsWeeksPerSheet);
    for (int s = 1; s <= sheets; ++s) {
        WorkStepOf(s - 1, sheets);
        const int first = (s - 1) * kJadwalXlsWeeksPerSheet + 1;
        const int last = std::min(weeks, s * kJadwalXlsWeeksPerSheet);
        SheetWriter({s, first, last, weeks, wc.full == 1}).run();
    }
}

void ExportJadwalXls(QWidget* parent) {
    XlsBookScope scope;
    // A bill of thousands of items over many weeks shows the progress bar
    // while the sheets are built; "Batal" writes nothing.
    if (!RunWithWorkProgress(QStringLiteral("Menyusun workbook Penjadwalan Proyek ..."), parent, BuildJadwalXls)) {
        Dialogs::message(SaveStoppedText(), parent);
        return;
    }
    if (ViewMode == 100) {
        const QString stem = ProgressOutputStem();
        WriteXlsBookTo(WithXlsExtension(stem));
        TempText2 = stem;
        return;
    }
    SaveXlsBook(JadwalXlsDefaultName(), parent);
}
