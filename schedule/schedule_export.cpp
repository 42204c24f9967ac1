/*
 * Supplies the fixed texts, number formats, date forms and file-name stem that the schedule's
 * outputs share, and the three commands that export the schedule as a picture, a PDF and a
 * spreadsheet. Each command stops on an empty item table or a failed check, sets ViewMode, runs
 * PrepareSchedule and writes its output, then refills the item grid. InstallScheduleExportMenu
 * hangs the commands on the main window's menu entries.
 */
#include "schedule/schedule_export.h"

#include <QPointer>
#include <QTableWidget>

#include "core/globals.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "estimate/main_window.h"
#include "estimate/schedule_check.h"
#include "platform/work_progress.h"
#include "platform/dialogs.h"
#include "schedule/schedule_jpeg.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_xls.h"
#include "schedule/weights.h"
#include "core/bill_entry.h"

// ---- Texts of the chart ------------------------------------------------------------

QString JadwalTitleText() { return QStringLiteral("PENJADWALAN PROYEK"); }
QString JadwalKegiatanLabel() { return QStringLiteral("Kegiatan"); }
QString JadwalPekerjaanLabel() { return QStringLiteral("Pekerjaan"); }
QString JadwalLokasiLabel() { return QStringLiteral("Lokasi"); }
QString JadwalTahunLabel() { return QStringLiteral("Tahun Anggaran"); }
QString JadwalVolumeLabel() { return QStringLiteral("Volume"); }
const TVorb& JadwalProject() {
    // When there is no project, a static empty record stands in, so the header values are empty
    // and the returned reference stays valid.
    static const TVorb none;
    return Proyek.empty() ? none : Proyek.front();
}

std::vector<TJadwalHeaderLine> JadwalHeaderLines() {
    const TVorb& project = JadwalProject();
    // Only the Kegiatan line sets the third member to false; the other lines keep its default.
    return {{JadwalKegiatanLabel(), project.Pendahulu, false},
            {JadwalPekerjaanLabel(), project.Uraian},
            {JadwalLokasiLabel(), project.Ekstra2},
            {JadwalTahunLabel(), project.Satuan},
            {JadwalVolumeLabel(), project.NoKegiatan}};
}

QString JadwalNoTitle() { return QStringLiteral("No."); }
QString JadwalUraianTitle() { return QStringLiteral("Uraian Pekerjaan"); }
QString JadwalBobotTitle() { return QStringLiteral("Bobot"); }
QString JadwalVolumeTitle() { return QStringLiteral("Volume"); }
QString JadwalSatuanTitle() { return QStringLiteral("Satuan"); }
QString JadwalKetTitle() { return QStringLiteral("Ket"); }
QString JadwalTahunText(const QString& tahun) { return QStringLiteral("Tahun ") + tahun; }
QString JadwalMingguKeText() { return QStringLiteral("Minggu Ke"); }
QString JadwalDurasiText(int32_t days) { return QStringLiteral("Waktu Pelaksanaan %1 Hari Kalender").arg(days); }
QString JadwalZeroScaleText() { return QStringLiteral("0%"); }

QString JadwalSummaryLabel(int row) {
    switch (row) {
    case 0: return QStringLiteral("Rencana Prestasi Mingguan (%)");
    case 1: return QStringLiteral("Rencana Prestasi Kumulatif (%)");
    case 2: return QStringLiteral("Realisasi Prestasi Mingguan (%)");
    // Any row other than 0 to 2 gets the realised cumulative label.
    default: return QStringLiteral("Realisasi Prestasi Kumulatif (%)");
    }
}

QString JadwalPelaksanaanText(int32_t days) { return QStringLiteral("Pelaksanaan %1 hari").arg(days); }

QString JadwalDaySuffix() { return QStringLiteral(" hr"); }

QString JadwalWeekLabel(int32_t w) {
    // With MingguPenuh 0, the last week carries its days. For example, JadwalHari 45 gives "3 hr".
    if (MingguPenuh == 0 && w == JadwalMinggu) return QString::number(JadwalHari % 7) + JadwalDaySuffix();
    return QString::number(w);
}

// ---- Number formats -----------------------------------------------------------------

QString JadwalPercent(double v) { return ShownFigure(QStringLiteral("##0.#0"), v); }
QString JadwalPercentShort(double v) { return ShownFigure(QStringLiteral("##0.#"), v); }

// ---- Dates and file names -------------------------------------------------------------

QString JadwalDayMonth(const QDate& date) {
    // The month name is cut to its first three characters.
    return QString::number(date.day()) + QLatin1Char(' ') + MonthName(date.month()).left(3);
}

QString ProgressOutputStem() {
    QString part;
    // With no report week, the stem takes " 0 " and the start date. Otherwise it takes the numeral
    // of CurWeek + 1 and the date CurWeek weeks later; for example, CurWeek 2 gives the numeral
    // for 3 and the start date + 14 days.
    if (MingguRealisasi == -5)
        part = QStringLiteral(" 0 ") + FormatTanggalMmm(TanggalMulai);
    else
        part = RomanNumeral(CurWeek + 1) + QLatin1Char(' ') + FormatTanggalMmm(TanggalMulai.addDays(7LL * CurWeek));
    return ProgressTitle + ProgressNameSeparator() + part;
}

// ---- The commands ----------------------------------------------------------------------

namespace {

bool ItemTableEmpty(TForm1* form) {
    // An empty table shows its message, and the command stops there.
    if (form->StringGrid4->rowCount() > 0) return false;
    ShowEmptyGridMsg(form);
    return true;
}

void PrepareSchedule() {
    ComputeBobotItems();
    ComputeKurvaSRencana();
}

}  // namespace

void MnjpgClick(TForm1* form) {
    if (ItemTableEmpty(form)) return;
    ValidateJadwalItems(form);
    // A ResultFlag of 1 left by the check, or a failed total check, stops the command before
    // ViewMode changes.
    if (ResultFlag == 1 || StopOnUncomputableTotal(form)) return;
    ViewMode = 10;
    PrepareSchedule();
    {
        // A long schedule shows the progress bar; "Batal" leaves no file.
        const TOutputFigureRun figures;
        // Too-wide figures are named only when the picture was written; the block ends before the
        // grid is refilled.
        if (DrawJadwalJpg(form)) NameTooWideFigures(form);
    }
    form->FillRabItemGrid();
}

void mnpdfClick(TForm1* form) {
    if (ItemTableEmpty(form)) return;
    ValidateJadwalItems(form);
    if (ResultFlag == 1 || StopOnUncomputableTotal(form)) return;
    ViewMode = 10;
    PrepareSchedule();
    const QString chosen = Dialogs::saveFile(JadwalPdfSaveTitle(), QStringLiteral("Dokumen PDF (*.pdf)"),
                                             JadwalPdfDefaultName(), form);
    // A cancelled save dialog writes nothing and leaves OutputFileName unchanged.
    if (chosen.isEmpty()) return;
    OutputFileName = chosen;
    // A long schedule shows the progress bar; "Batal" leaves no file.
    {
        const TOutputFigureRun figures;
        // When the progress bar's "Batal" stops the job, the stop message is shown instead of the
        // too-wide figures.
        if (!RunWithWorkProgress(QStringLiteral("Menyimpan Penjadwalan Proyek ..."), form, [] { DrawJadwalPdf(); }))
            Dialogs::message(SaveStoppedText(), form);
        else
            NameTooWideFigures(form);
    }
    form->FillRabItemGrid();
}

void mnJadwalEClick(TForm1* form) {
    if (ItemTableEmpty(form)) return;
    // Unlike the other two commands, the spreadsheet command sets ViewMode before the item check
    // runs.
    ViewMode = 1;
    ValidateJadwalItems(form);
    if (ResultFlag == 1 || StopOnUncomputableTotal(form)) return;
    PrepareSchedule();
    ExportJadwalXls(form);
    form->FillRabItemGrid();
}

void InstallScheduleExportMenu(TForm1* form) {
    if (!form) return;
    // Each handler holds a QPointer, so a menu action that fires after the form is destroyed does
    // nothing.
    const QPointer<TForm1> f(form);
    form->InstallMenuHandler(form->Mnjpg, [f] {
        if (f) MnjpgClick(f);
    });
    form->InstallMenuHandler(form->mnpdf, [f] {
        if (f) mnpdfClick(f);
    });
    form->InstallMenuHandler(form->mnJadwalE, [f] {
        if (f) mnJadwalEClick(f);
    });
}
