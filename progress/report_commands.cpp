// The report outputs of the progress window (TForm24): the menu commands of
// "Cetak", "Export ke spreadsheet" and "Export ke pdf", the letterhead of
// the cover letters, and the main-data texts the reports take from Form27.
// Each command runs the outputs' common head (progress/output_head.h), asks
// for its printer or file name, shows ProgressBar1 while the documents are
// made (progress/daily_print.h, weekly_print.h, daily_xls.h, weekly_xls.h,
// scurve_outputs.h, cover_page.h) and puts TanggalLine back however it ends.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/xls_setup.h"
#include "estimate/main_window.h"
#include "platform/dialogs.h"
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

// A run of print jobs or files stopped from its progress bar.
struct RunCancelled {};

// ProgressBar1 shown for a run and hidden however the run ends; called
// with each step's position. A run of one job or file per day or week can
// be long: a click on the bar, or Esc, stops it before its next job or
// file. Meanwhile the bar's steps let the windows repaint, and every other
// click or key is held back, so that nothing else starts while it runs.
class BarRun : public QObject {
public:
    explicit BarRun(QProgressBar* bar) : bar_(bar) {
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->setFormat(QStringLiteral("%p%  (klik atau Esc: batal)"));
        bar_->setToolTip(QStringLiteral("Klik di sini atau tekan Esc untuk membatalkan."));
        bar_->show();
        qApp->installEventFilter(this);
    }
    ~BarRun() override {
        qApp->removeEventFilter(this);
        if (bar_) {
            bar_->hide();
            bar_->setFormat(QStringLiteral("%p%"));
            bar_->setToolTip(QString());
        }
    }
    BarRun(const BarRun&) = delete;
    BarRun& operator=(const BarRun&) = delete;
    // The step of a run: the bar's position, the events waiting, and the
    // run ended (RunCancelled) when it was asked to stop.
    std::function<void(int)> step() {
        return [this](int position) {
            if (bar_) bar_->setValue(position);
            QCoreApplication::processEvents();
            if (cancelled_) throw RunCancelled{};
        };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window system's events reach the widgets through their
        // windows: held back at the widget they are meant for.
        if (!watched->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* w = qobject_cast<const QWidget*>(watched);
            if (bar_ && w && (w == bar_ || bar_->isAncestorOf(w))) cancelled_ = true;
            return true;
        }
        case QEvent::KeyPress:
            if (static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape) cancelled_ = true;
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            // A window closed from its frame waits for the run's end.
            if (event->spontaneous()) {
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QProgressBar> bar_;
    bool cancelled_ = false;
};

// `work` with the bar of `form` shown and its step; false when it was
// cancelled from the bar, after the message that says what happened.
bool RunWithBar(TForm24* form, bool print, const std::function<void(const std::function<void(int)>&)>& work) {
    try {
        BarRun bar(form->ProgressBar1);
        work(bar.step());
        return true;
    } catch (const RunCancelled&) {
        Dialogs::message(print ? PrintRunCancelledText() : SaveRunCancelledText(), form);
        return false;
    }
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
    if (!RunProgressOutputHead(TProgressOutput::Daily)) return;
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
