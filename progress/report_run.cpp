/*
 * Builds the names, titles and messages that progress report runs share, from the first project's
 * code and the start date TanggalMulai. Week and day numbers count from 0 and become dates by
 * adding 7 × week or day days to TanggalMulai. Titles join a fixed prefix, the Roman number of
 * week + 1 and the code. Dated then appends a date after the shared separator. The file also
 * computes the progress-bar position and defines the destructor that rebuilds TanggalLine when a
 * run's restorer goes out of scope.
 */
#include "progress/report_run.h"

#include <QDir>
#include <QFileInfo>

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/project_data.h"
#include "core/textutil.h"
#include "documents/paper/xls_setup.h"

// With no project record the code is empty, so titles end after the prefix.
QString ProgressProjectCode() { return Proyek.empty() ? QString() : Proyek.front().Kode; }

namespace {

QString DefaultName(const QString& prefix) { return prefix + ProjectCodeForFileName(); }

// Every dated name passes through here, so all of them use one separator.
QString Dated(const QString& title, const QString& date) { return title + ProgressNameSeparator() + date; }

}  // namespace

QString WeeklyDefaultName() { return DefaultName(QStringLiteral("Mgg ")); }
QString DailyDefaultName() { return DefaultName(QStringLiteral("Harian ")); }
QString ScheduleDefaultName() { return DefaultName(QStringLiteral("TS ")); }
QString CoverDefaultName() { return DefaultName(QStringLiteral("Sampul ")); }

// 64-bit day arithmetic: week 2 starts 14 days after TanggalMulai.
QDate ReportWeekFirstDay(int week) { return TanggalMulai.addDays(7LL * week); }
QDate ReportDay(int day) { return TanggalMulai.addDays(day); }

QString WeeklyTitle(int week) {
    return QStringLiteral("Mgg ") + RomanNumeral(week + 1) + QLatin1Char(' ') + ProgressProjectCode();
}

QString WeeklyJobTitle(int week) {
    return Dated(WeeklyTitle(week), ReportWeekFirstDay(week).toString(QStringLiteral("dd-MM-yyyy")));
}

QString DailyTitle() { return QStringLiteral("Harian ") + ProgressProjectCode(); }

QString DailyJobTitle(int day) { return Dated(DailyTitle(), FormatTanggalMmm(ReportDay(day))); }

QString ScheduleTitle(int week) {
    // Week -1 is the plan-only schedule and shows as "0".
    const QString number = week < 0 ? QStringLiteral("0") : RomanNumeral(week + 1);
    return QStringLiteral("Jadwal ") + number + QLatin1Char(' ') + ProgressProjectCode();
}

QString ScheduleJobTitle(int week) {
    return Dated(ScheduleTitle(week), FormatTanggalMmm(week < 0 ? TanggalMulai : ReportWeekFirstDay(week)));
}

QString CoverTitle() { return QStringLiteral("Sampul ") + ProgressProjectCode(); }

QString WeeklyXlsFileName(const QString& chosen, int week) {
    return WithXlsExtension(
        Dated(chosen, RomanNumeral(week + 1) + QLatin1Char(' ') + FormatTanggalMmm(ReportWeekFirstDay(week))));
}

QString DailyXlsFileName(const QString& chosen, int day) {
    return WithXlsExtension(Dated(chosen, FormatTanggalMmm(ReportDay(day))));
}

QString NothingToReportText() {
    return QStringLiteral("Belum ada hari pelaksanaan yang dapat dilaporkan. Isi \"Realita Pelaksanaan\" pada "
                          "Data Utama.");
}

QString PrintRunCancelledText() {
    return QStringLiteral("Pencetakan dibatalkan. Halaman yang sudah dikirim ke printer tetap tercetak; "
                          "halaman berikutnya tidak dicetak.");
}

QString SaveRunCancelledText() {
    return QStringLiteral("Penyimpanan dibatalkan. File yang sudah tersimpan tetap ada; file berikutnya tidak dibuat.");
}

QString ProgressSavedMsgText() { return QStringLiteral("File sudah tersimpan. File terakhir: "); }

QString ProgressPrintedFilesText(const QStringList& files) {
    // The names are made from stored texts (the project code): shown escaped.
    if (files.size() <= 1)
        return QStringLiteral("File sudah tersimpan:\n") + EscapedControlText(QDir::toNativeSeparators(files.value(0)));
    // A report of a year writes hundreds of files: one line each would push
    // the box's button off the screen.
    const QString folder = QFileInfo(files.front()).absolutePath();
    // Files in the first file's folder show by name alone; any other file gets its full native
    // path.
    auto shown = [&folder](const QString& file) {
        const QFileInfo info(file);
        return EscapedControlText(info.absolutePath() == folder ? info.fileName()
                                                                : QDir::toNativeSeparators(info.absoluteFilePath()));
    };
    return QStringLiteral("%1 file sudah tersimpan di folder:\n%2\nPertama: %3\nTerakhir: %4")
        .arg(files.size())
        .arg(EscapedControlText(QDir::toNativeSeparators(folder)), shown(files.front()), shown(files.back()));
}

QString ProgressStockText(double stock) { return ShownFigure(QStringLiteral("###,##0.####"), stock); }

QString SpmkTanggalLine() {
    const QString kota = KotaRec.empty() ? QString() : KotaRec.front().Uraian;
    return BuildTanggalLine(kota, TanggalMulai.day(), TanggalMulai.month(), TanggalMulai.year());
}

int ProgressPosition(int i, int count) {
    // One step or none shows a full bar instead of dividing by zero.
    if (count <= 1) return 100;
    // Integer division truncates: step 2 of 4 gives 200 / 3 = 66, and the last step gives 100.
    return int(100LL * i / (count - 1));
}

// BuildTanggalLine without arguments rebuilds the offer's line, undoing the week dating of the
// run.
TanggalLineRestorer::~TanggalLineRestorer() { BuildTanggalLine(); }
