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

QString ProjectField(QString TVorb::*field) { return Proyek.empty() ? QString() : Proyek.front().*field; }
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

// One worksheet with the weeks first..last of the project's `weeks`.
void WriteSheet(int index, int first, int last, int weeks, bool fullWeeks) {
    AddXlsSheet(JadwalXlsSheetName(index));
    const bool progress = ViewMode == 100;
    const int n = std::max(0, last - first + 1);
    const int ket = kColWeek1 + n;                          // remarks column
    auto col = [first](int w) { return w - first + kColWeek1; };

    // Page: landscape, one page wide and as many pages long as the rows
    // need: fitted to one page in length too, a long bill is scaled down to
    // the spreadsheet programs' smallest scaling and still runs over
    // several pages, too small to read.
    SetSheetMargins();
    PageSetup& page = Sheet().pageSetup();
    page.bottomMm = kBottomMarginMm;
    page.landscape = true;
    page.fitToPage = true;
    page.fitWidth = 1;
    page.fitHeight = 0;

    XlsColumnWidth(kColNo, kWidthNo);
    XlsColumnWidth(kColUraian, kWidthUraian);
    XlsColumnWidth(kColVolume, 0);
    XlsColumnWidth(kColSatuan, 0);
    XlsColumnWidth(kColBobot, kWidthBobot);
    XlsColumnWidth(kColZero, 0);
    for (int w = first; w <= last; ++w) XlsColumnWidth(col(w), kWidthWeek);

    // Title and project header.
    XlsTitle(kTitleRow, 0, JadwalTitleText(), kTitleSize);
    XlsCenter(kTitleRow, 0);
    XlsMerge(kTitleRow, 0, kTitleRow, ket);
    const struct {
        int row;
        QString label, value;
        bool always;
    } header[] = {
        {kKegiatanRow, JadwalKegiatanLabel(), ProjectField(&TVorb::Pendahulu), false},
        {kKegiatanRow + 1, JadwalPekerjaanLabel(), ProjectField(&TVorb::Uraian), true},
        {kKegiatanRow + 2, JadwalLokasiLabel(), ProjectField(&TVorb::Ekstra2), true},
        {kKegiatanRow + 3, JadwalTahunLabel(), ProjectField(&TVorb::Satuan), true},
        {kKegiatanRow + 4, JadwalVolumeLabel(), ProjectField(&TVorb::NoKegiatan), true},
    };
    for (const auto& h : header) {
        if (!h.always && h.value.isEmpty()) continue;
        XlsText(h.row, kColUraian, h.label);
        XlsText(h.row, kHeaderValueCol, QStringLiteral(": ") + h.value);
    }

    // Column titles.
    const QString titles[] = {JadwalNoTitle(), JadwalUraianTitle(), JadwalVolumeTitle(), JadwalSatuanTitle()};
    for (int c = 0; c < 4; ++c) {
        XlsText(kHeadRow2, c, titles[c]);
        XlsCenter(kHeadRow2, c);
    }
    XlsText(kHeadRow1, kColBobot, JadwalBobotTitle());
    XlsCenter(kHeadRow1, kColBobot);
    XlsText(kHeadRow2, kColBobot, QStringLiteral("  %"));
    XlsCenter(kHeadRow2, kColBobot);

    // Week header.
    if (n > 0) {
        const int c1 = col(first), c2 = col(last);
        MergedCentred(kHeadRow1, c1, c2, JadwalTahunText(ProjectField(&TVorb::Satuan)));
        if (!progress) {
            MergedCentred(kHeadRow2, c1, c2, JadwalDurasiText(JadwalHari));
            MergedCentred(kHeadRow3, c1, c2, JadwalMingguKeText());
            for (int w = first; w <= last; ++w) {
                if (w == weeks && !fullWeeks)
                    XlsText(kHeadRow4, col(w), QString::number(JadwalHari % 7) + JadwalDaySuffix());
                else XlsNumber(kHeadRow4, col(w), w);
                XlsCenter(kHeadRow4, col(w));
            }
        } else {
            MergedCentred(kHeadRow2, c1, c2, JadwalMingguKeText());
            for (int w = first; w <= last; ++w) {
                XlsNumber(kHeadRow3, col(w), w);
                XlsCenter(kHeadRow3, col(w));
                const QDate from = JadwalTanggalAwal.addDays(7LL * w);
                QDate to = from.addDays(6);
                if (w == weeks && !fullWeeks) to = to.addDays(-(7 - JadwalHari % 7));
                XlsText(kHeadRow4, col(w), JadwalDayMonth(from) + QLatin1Char('-') + JadwalDayMonth(to));
                XlsFontSize(kHeadRow4, col(w), kDateSize);
                XlsCenter(kHeadRow4, col(w));
            }
        }
    }
    XlsText(kHeadRow4, ket, JadwalKetTitle());

    // Header borders.
    for (int c = kColWeek1; c < ket; ++c) {
        AddBorders(kHeadRow1, c, Top | Bottom);
        for (int r = kHeadRow2; r <= kHeadRow4; ++r) AddBorders(r, c, AllSides);
    }
    for (int c = kColNo; c <= kColZero; ++c) {
        AddBorders(kTopBorderRow, c, Bottom);
        for (int r = kHeadRow1; r <= kHeadRow4; ++r) AddBorders(r, c, Left | Right);
    }
    AddBorders(kTopBorderRow, ket, Bottom);
    for (int r = kHeadRow1; r <= kHeadRow3; ++r) AddBorders(r, ket, Left | Right);
    AddBorders(kHeadRow4, ket, Left | Right | Bottom);

    // Body: divisions in Nomor order, each followed by its items.
    QHash<QString, std::vector<const TVorb*>> itemsOf;
    for (const TVorb& item : RabItems) itemsOf[item.KodeDivisi].push_back(&item);
    int row = kBodyRow;
    for (size_t d = 0; d < RabDivisi.size(); ++d) {
        const TVorb& div = RabDivisi[d];
        XlsText(row, kColNo, RomanNumeral(int32_t(d) + 1));
        XlsText(row, kColUraian, div.Uraian);
        int number = 0;
        const auto found = itemsOf.constFind(div.KodeDivisi);
        if (found != itemsOf.constEnd()) {
            for (const TVorb* item : found.value()) {
                ++row;
                XlsText(row, kColUraian, item->Uraian);
                XlsWrap(row, kColUraian);
                if (item->SubDivisi == 0 || item->SubDivisi == 1) XlsNumber(row, kColNo, ++number);
                if (IsCountedItem(*item)) {
                    XlsNumber2(row, kColBobot, item->Hari / 100.0);
                    XlsNumber2(row, kColVolume, item->Volume);
                    XlsText(row, kColSatuan, item->Satuan);
                    const std::vector<double> shares = SpreadWeight(item->Hari, item->Durasi);
                    for (size_t j = 0; j < shares.size(); ++j) {
                        const int w = item->Mulai + int(j) + 1;
                        if (w < first || w > last) continue;
                        XlsNumber2(row, col(w), shares[j]);
                        Sheet().setBackground(row, col(w), kWeekColour);
                        XlsVAlign(row, col(w), VAlign::Center);
                    }
                }
                for (int c = kColNo; c <= kColBobot; ++c) XlsVAlign(row, c, VAlign::Center);
            }
        }
        ++row;
    }
    const int r0 = row;

    // Summary rows.
    for (int i = 0; i < 4; ++i) {
        XlsText(r0 + i, kColNo, JadwalSummaryLabel(i));
        XlsNumber(r0 + i, kColZero, 0);
    }
    XlsNumber(r0, kColBobot, 100);
    for (int w = first; w <= last; ++w) {
        XlsNumber2(r0, col(w), At(RencanaMingguan, w));
        XlsNumber2(r0 + 1, col(w), At(RencanaKumulatif, w));
    }
    if (progress && MingguRealisasi != -5) {
        for (int i = 0; i <= MingguRealisasi; ++i) {
            const int w = i + 1;
            if (w < first || w > last) continue;
            XlsNumber2(r0 + 2, col(w), At(RealisasiMingguan, i));
            XlsNumber2(r0 + 3, col(w), At(RealisasiKumulatif, i));
        }
    }

    // Body borders.
    for (int r = kBodyRow; r <= r0 + 3; ++r)
        for (int c = kColNo; c <= kColBobot; ++c) AddBorders(r, c, AllSides);
    for (int c = kColWeek1; c <= ket; ++c) {
        for (int r = kBodyRow; r < r0; ++r) AddBorders(r, c, Left | Right);
        for (int r = r0; r <= r0 + 3; ++r) AddBorders(r, c, AllSides);
    }

    // Remarks column down the body; without body rows there is nothing to merge.
    if (r0 - 1 >= kBodyRow) {
        if (progress) XlsText(kBodyRow, ket, QStringLiteral("Pelaks %1 hari").arg(JadwalHari));
        XlsMerge(kBodyRow, ket, r0 - 1, ket);
        Sheet().setRotation(kBodyRow, ket, Rotation::Down90);
        XlsVAlign(kBodyRow, ket, VAlign::Center);
        XlsHAlign(kBodyRow, ket, HAlign::Right);
    }

    // Signature block below the summary rows.
    CurY = r0 + 3;
    CurX = kSignatureCol;
    WriteSheetSignature();
}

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
        WriteSheet(s, first, last, weeks, wc.full == 1);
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
