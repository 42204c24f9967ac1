// The report outputs of the progress window (TForm24): the menu commands of
// "Cetak", "Export ke spreadsheet" and "Export ke pdf", the letterhead of
// the cover letters, and the main-data texts the reports take from Form27.
// Each command runs the outputs' common head (progress/output_head.h), asks
// for its printer or file name, shows the shared progress bar while the documents are
// made (progress/daily_print.h, weekly_print.h, daily_xls.h, weekly_xls.h,
// scurve_outputs.h, cover_page.h) and puts TanggalLine back however it ends.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>

#include "core/globals.h"
#include "core/number_limits.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/xls_setup.h"
#include "estimate/main_window.h"
#include "platform/dialogs.h"
#include "platform/work_progress.h"
#include "platform/shown_text.h"
#include "progress/cover_letter_print.h"
#include "progress/cover_page.h"
#include "progress/daily_print.h"
#include "progress/daily_xls.h"
#include "progress/main_data_window.h"
#include "progress/output_head.h"
#include "progress/progress_window.h"
#include "progress/report_rows.h"
#include "progress/report_run.h"
#include "progress/scurve_outputs.h"
#include "progress/weekly_print.h"
#include "progress/weekly_xls.h"
#include "schedule/schedule_pdf.h"
#include "schedule/timesch_command.h"

namespace {

// The shortest printable page the schedules take, in 1/300 inch (21 cm).
constexpr int32_t kSchedulePageHeight = 2350;

TReportMainData ReportMainData() {
    TReportMainData d;
    if (!Form27) return d;
    d.Pengawas = Form27->Edit4->text();
    d.PengawasNip = Form27->Edit6->text();
    d.Pptk = Form27->Edit5->text();
    d.PptkNip = Form27->Edit7->text();
    d.Pelaksana = Form27->Edit8->text();
    d.Instansi = Form27->Edit10->text();
    d.Pimpinan = Form27->Combo2->currentText();
    d.Wilayah = Form27->Edit11->text();
    d.Kegiatan = Form27->Edit12->text();
    d.SatuanTenaga = Form27->Combo3->currentIndex() > 0 ? 1 : 0;
    d.SatuanAlat = Form27->Combo4->currentIndex() > 0 ? 1 : 0;
    return d;
}

// ProgressBar1 shown for a run and hidden however the run ends.
class BarShown {
public:
    explicit BarShown(QProgressBar* bar) : bar_(bar) {
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->show();
    }
    ~BarShown() {
        if (bar_) bar_->hide();
    }
    BarShown(const BarShown&) = delete;
    BarShown& operator=(const BarShown&) = delete;
    void set(int position) {
        if (bar_) bar_->setValue(position);
    }

private:
    QPointer<QProgressBar> bar_;
};

// `work` with the window's ProgressBar1 and the shared progress bar
// (platform/work_progress.h) and their step; false when it was stopped
// ("Batal" or Esc), after the message that says what was kept: the jobs
// sent and the files written before it stay whole, the job or file under
// way is dropped.
bool RunWithBar(TForm24* form, bool print, const std::function<void(const std::function<void(int)>&)>& work) {
    const QString label = print ? QStringLiteral("Mencetak laporan ...") : QStringLiteral("Menyimpan laporan ...");
    bool whole = false;
    const TOutputFigureRun figures;
    {
        BarShown shown(form->ProgressBar1);
        WorkProgress run(label, form);
        try {
            work([&run, &shown](int position) {
                shown.set(position);
                run.step(position);
            });
            whole = true;
        } catch (const WorkStopped&) {
        }
    }
    if (whole) {
        NameTooWideFigures(form);
        return true;
    }
    QString text = print ? PrintRunCancelledText() : SaveRunCancelledText();
    const QStringList files = print && Printer ? Printer->writtenFiles() : QStringList();
    if (!files.isEmpty()) text += QLatin1Char('\n') + ProgressPrintedFilesText(files);
    Dialogs::message(text, form);
    return false;
}

// The reports of days and weeks need at least one realised day.
bool HasDaysToReport(QWidget* parent) {
    if (RealisasiHari > 0) return true;
    Dialogs::message(NothingToReportText(), parent);
    return false;
}

// The print dialog, the page frame set up for the chosen printer, and the
// two paper checks on it.
bool ChoosePrinterForReport(QWidget* parent, const QString& documentName) {
    if (!ChoosePrinter(parent, documentName)) return false;
    SetupPrintPage();
    CheckPaperLength();
    if (ResultFlag == 1) return false;
    CheckPaperWidth();
    return ResultFlag == 0;
}

// The weekly outputs and the schedules sort the bill lists by number: the
// bill table of the main window follows them.
void RefillBillTable(TForm24* form) {
    TForm1* main = form->MainWindow ? form->MainWindow.data() : Form1;
    if (main) main->FillRabItemGrid();
}

QString SaveName(QWidget* parent, const QString& title, const QString& filter, const QString& proposed) {
    return Dialogs::saveFile(title, filter, proposed, parent);
}

QString XlsFilter() { return QStringLiteral("Workbook Excel 97-2003 (*.xls)"); }

// A print run of several jobs on a printer that writes files: every file
// written, the first the one chosen in the print dialog.
void ShowPrintedFiles(QWidget* parent) {
    const QStringList files = Printer ? Printer->writtenFiles() : QStringList();
    if (!files.isEmpty()) Dialogs::message(ProgressPrintedFilesText(files), parent);
}

void ShowSaved(QWidget* parent, const QString& last) {
    Dialogs::message(ProgressSavedMsgText() + EscapedControlText(QFileInfo(last).absoluteFilePath()), parent);
}

QString LetterheadMissingText() {
    const QString company = PerusahaanRec.empty() ? QString() : PerusahaanRec.front().Uraian;
    return QStringLiteral("Pengantar dicetak tanpa Kop Surat. Salin file \"") + EscapedControlText(company) +
           QStringLiteral(".jpg\", ke folder kerja ") + AppTitle + QStringLiteral(" (") +
           EscapedControlText(QDir::toNativeSeparators(QDir::currentPath())) + QStringLiteral(").");
}

}  // namespace

// ---- Letterhead ----------------------------------------------------------------------------------

bool TForm24::LoadLetterhead() {
    QImage picture;
    const QString company = PerusahaanRec.empty() ? QString() : PerusahaanRec.front().Uraian;
    if (!ReadKopPicture(company, &picture)) {
        Image2->clear();
        return false;
    }
    Image2->setPixmap(QPixmap::fromImage(picture));
    return true;
}

QImage TForm24::LetterheadPicture() {
    if (Image2->pixmap().isNull()) return QImage();
    QImage panel(Panel1->size(), QImage::Format_RGB32);
    panel.fill(Qt::white);
    Panel1->render(&panel);
    return panel;
}

void TForm24::Pengantar() { PrintWeeklyCoverLetter(LetterheadPicture(), ReportMainData()); }

// ---- Cetak ---------------------------------------------------------------------------------------

void TForm24::MnCMggClick() {
    TanggalLineRestorer restore;
    if (!RunProgressOutputHead(TProgressOutput::Weekly, ProgressStockText)) return;
    if (!HasDaysToReport(this)) return;
    if (!ChoosePrinterForReport(this, WeeklyDefaultName())) return;
    if (!LoadLetterhead()) Dialogs::message(LetterheadMissingText(), this);
    RunWithBar(this, true, [&](const auto& step) { PrintWeeklyReport(LetterheadPicture(), ReportMainData(), step); });
    RefillBillTable(this);
    ShowPrintedFiles(this);
}

void TForm24::MnCHarianClick() {
    TanggalLineRestorer restore;
    if (!RunProgressOutputHead(TProgressOutput::Daily, ProgressStockText)) return;
    if (!HasDaysToReport(this)) return;
    if (!ChoosePrinterForReport(this, DailyDefaultName())) return;
    RunWithBar(this, true, [&](const auto& step) { PrintDailyReports(ReportMainData(), step); });
    ShowPrintedFiles(this);
}

void TForm24::MenuItem10Click() {
    ViewMode = 100;
    TanggalLineRestorer restore;
    if (!RunProgressOutputHead(TProgressOutput::SCurve, ProgressStockText)) return;
    if (!ChoosePrinter(this, ScheduleDefaultName())) return;
    SetupPrintPage();
    if (Printer->pageHeight() < ScaleToPrinter(kSchedulePageHeight)) {
        Dialogs::message(JadwalPaperShortMsgText(), this);
        return;
    }
    CheckPaperWidth();
    if (ResultFlag == 1) return;
    RunWithBar(this, true, [&](const auto& step) { PrintProgressSchedules(step); });
    RefillBillTable(this);
    ShowPrintedFiles(this);
}

void TForm24::mnSampulCClick() {
    if (!ChoosePrinterForReport(this, CoverDefaultName())) return;
    PrintCoverPage();
}

// ---- Export ke spreadsheet, Export ke pdf ------------------------------------------------------------

void TForm24::MnXlMggClick() {
    TanggalLineRestorer restore;
    if (!RunProgressOutputHead(TProgressOutput::Weekly, ProgressStockText)) return;
    if (!HasDaysToReport(this)) return;
    const QString chosen = SaveName(this, XlsSaveTitle(), XlsFilter(), WeeklyDefaultName());
    if (chosen.isEmpty()) return;
    QString last;
    const bool done =
        RunWithBar(this, false, [&](const auto& step) { last = WriteWeeklyWorkbooks(chosen, ReportMainData(), step); });
    RefillBillTable(this);
    if (done) ShowSaved(this, last);
}

void TForm24::MnXlHarianClick() {
    TanggalLineRestorer restore;
    if (!RunProgressOutputHead(TProgressOutput::Daily, ProgressStockText)) return;
    if (!HasDaysToReport(this)) return;
    const QString chosen = SaveName(this, XlsSaveTitle(), XlsFilter(), DailyDefaultName());
    if (chosen.isEmpty()) return;
    QString last;
    if (RunWithBar(this, false, [&](const auto& step) { last = WriteDailyWorkbooks(chosen, ReportMainData(), step); }))
        ShowSaved(this, last);
}

void TForm24::MenuItem11Click() {
    ViewMode = 100;
    TanggalLineRestorer restore;
    if (!RunProgressOutputHead(TProgressOutput::SCurve, ProgressStockText)) return;
    const QString chosen = SaveName(this, XlsSaveTitle(), XlsFilter(), ScheduleDefaultName());
    if (chosen.isEmpty()) return;
    QString last;
    const bool done = RunWithBar(
        this, false, [&](const auto& step) { last = WriteProgressSchedules(TScheduleFile::Workbook, chosen, step); });
    RefillBillTable(this);
    if (done) ShowSaved(this, last);
}

void TForm24::MenuItem4Click() {
    ViewMode = 100;
    TanggalLineRestorer restore;
    if (!RunProgressOutputHead(TProgressOutput::SCurve, ProgressStockText)) return;
    const QString chosen =
        SaveName(this, JadwalPdfSaveTitle(), QStringLiteral("Dokumen PDF (*.pdf)"), ScheduleDefaultName());
    if (chosen.isEmpty()) return;
    QString last;
    const bool done = RunWithBar(
        this, false, [&](const auto& step) { last = WriteProgressSchedules(TScheduleFile::Pdf, chosen, step); });
    RefillBillTable(this);
    if (done) ShowSaved(this, last);
}

void TForm24::mnSAmpulxlClick() {
    const QString chosen = SaveName(this, XlsSaveTitle(), XlsFilter(), CoverDefaultName());
    if (chosen.isEmpty()) return;
    ShowSaved(this, WriteCoverWorkbook(chosen));
}

// ---- Menus -----------------------------------------------------------------------------------------

void InstallProgressReportMenus(TForm24* form) {
    if (!form) return;
    const QPointer<TForm24> f(form);
    const std::pair<QAction*, void (TForm24::*)()> entries[] = {
        {form->MnCHarian, &TForm24::MnCHarianClick},   {form->MnCMgg, &TForm24::MnCMggClick},
        {form->MenuItem10, &TForm24::MenuItem10Click}, {form->mnSampulC, &TForm24::mnSampulCClick},
        {form->MnXlHarian, &TForm24::MnXlHarianClick}, {form->MnXlMgg, &TForm24::MnXlMggClick},
        {form->MenuItem11, &TForm24::MenuItem11Click}, {form->mnSAmpulxl, &TForm24::mnSAmpulxlClick},
        {form->MenuItem4, &TForm24::MenuItem4Click},
    };
    for (const auto& [entry, handler] : entries)
        form->InstallMenuHandler(entry, [f, handler = handler] {
            if (f) (f.data()->*handler)();
        });
}
