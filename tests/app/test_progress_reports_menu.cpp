// The progress reports through the assembled program: the worked project
// in a real document and database, the main data entered in its window,
// every entry of the progress window's "Cetak", "Export ke spreadsheet" and
// "Export ke pdf" menus run with a recording printer and files in the
// working folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <QProcess>
#include <limits>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "platform/file_errors.h"
#include "platform/jpeg.h"
#include "platform/safe_save.h"
#include "platform/qt_print_canvas.h"
#include "progress/daily.h"
#include "progress/date_field.h"
#include "progress/main_data.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "progress/report_run.h"
#include "platform/work_progress.h"
#include "schedule/timesch_command.h"
#include "tests/app/show_program_windows.h"
#include "tests/app/worked_project.h"
#include "tests/app/main_data_fill.h"
#include "tests/core/record_fixtures.h"
#include "tests/schedule/schedule_export_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/app/shared_bar_fixture.h"

namespace {

using namespace workedfx;

QString LetterheadMissing() {
    return QStringLiteral("Pengantar dicetak tanpa Kop Surat. Salin file \"CV Maju Jaya.jpg\", ke folder kerja ") +
           AppTitle + QStringLiteral(" (") + QDir::toNativeSeparators(QDir::currentPath()) + QStringLiteral(").");
}

class ReportsProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        old = QDir::currentPath();
        QDir::setCurrent(dir->path());
        Write(QStringLiteral("bangrava.vdb"), Database());
        Write(QStringLiteral("tanpajudul.kprj"), Document());
        ShowProgramWindows();
    }
    static void TearDownTestSuite() {
        Printer.reset();
        QDir::setCurrent(old);
        delete dir;
    }
    void SetUp() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Form24, Form27})
            if (w) w->hide();
        Form1->setEnabled(true);
        d.printer = [this] {
            auto c = std::make_unique<RecordingCanvas>(dpi, width, height);
            canvas = c.get();
            ++printersGiven;
            return c;
        };
    }

    // Opens a document of its own, then the progress window with the main
    // data entered and stored (labour and equipment counted in days).
    void OpenWithMainData(const QByteArray& bytes = Document(), const QString& days = QStringLiteral("10")) {
        static int n = 0;
        const QString name = QStringLiteral("doc%1.kprj").arg(++n);
        Write(name, bytes);
        DocFileName = name;
        OpenDocument(Form1);
        Form1->mnProgrss->trigger();
        QCoreApplication::processEvents();
        FillMainData(QDate(2024, 3, 4), days);
        Form27->Combo3->setCurrentIndex(1);
        Form27->Combo4->setCurrentIndex(1);
        Form27->Button6->click();
        Form27->close();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Form24->isVisible());
        d.messages.clear();
        d.saveDefaults.clear();
    }

    QStringList JobTitles() const {
        QStringList t;
        if (canvas)
            for (const CanvasCall* b : canvas->ofKind(CanvasCall::BeginDoc)) t << b->text;
        return t;
    }
    QStringList Texts(int job) const {
        QStringList t;
        for (const CanvasCall* c : canvas->texts())
            if (c->job == job) t << c->text;
        return t;
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline QString old;
    ScriptedDialogs d;
    RecordingCanvas* canvas = nullptr;
    int printersGiven = 0;
    int dpi = 300, width = 2480, height = 3508;  // A4
};

}  // namespace

TEST_F(ReportsProgram, EveryReportEntryShownAndRun) {
    OpenWithMainData();
    const std::vector<QAction*> entries = {Form24->MnCHarian, Form24->MnCMgg,     Form24->MenuItem10,
                                           Form24->mnSampulC, Form24->MnXlHarian, Form24->MnXlMgg,
                                           Form24->MenuItem11, Form24->mnSAmpulxl, Form24->MenuItem4};
    for (QAction* a : entries) EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    for (QMenu* m : {Form24->mnCetak, Form24->mnExport, Form24->Menupdf}) EXPECT_TRUE(m->menuAction()->isVisible());

    BuildTanggalLine();
    const QString offer = TanggalLine;
    QSignalSpy bar(Form24->ProgressBar1, &QProgressBar::valueChanged);

    // "Cetak" > "Laporan Mingguan": no letterhead picture yet, one message.
    Form24->MnCMgg->trigger();
    EXPECT_EQ(d.messages, QStringList{LetterheadMissing()});
    EXPECT_EQ(JobTitles(), QStringList({"Mgg I P01_04-03-2024", "Mgg II P01_11-03-2024"}));
    EXPECT_TRUE(Texts(2).contains(QStringLiteral("-18.33 %")));
    EXPECT_TRUE(Texts(2).contains(QStringLiteral("1. Kepala Dinas PU")));
    EXPECT_TRUE(canvas->ofKind(CanvasCall::StretchDraw).empty());
    EXPECT_FALSE(Form24->ProgressBar1->isVisible());
    EXPECT_EQ(bar.last().at(0).toInt(), 100);
    EXPECT_EQ(TanggalLine, offer);

    // "Cetak" > "Laporan Harian".
    d.messages.clear();
    Form24->MnCHarian->trigger();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(" | ").toStdString();
    ASSERT_EQ(canvas->jobsEnded(), 10);
    EXPECT_EQ(JobTitles().at(2), QStringLiteral("Harian P01_Mar-06-2024"));
    const QStringList wed = Texts(3);
    for (const char* t : {": Rabu", "29.00", "10.00", "19.00", "Uraian B.1", "8", "16", "PROYEK KEGIATAN APBD"})
        EXPECT_TRUE(wed.contains(QString::fromLatin1(t))) << t << " in " << wed.join(" | ").toStdString();
    EXPECT_TRUE(Texts(4).contains(QStringLiteral("Tidak ada kegiatan")));
    EXPECT_TRUE(Texts(1).contains(QStringLiteral("Mendatangkan Material")));

    // "Cetak" > "Penjadwalan Proyek/Kurva S".
    Form24->MenuItem10->trigger();
    EXPECT_EQ(JobTitles(), QStringList({"Jadwal 0 P01_Mar-04-2024", "Jadwal I P01_Mar-04-2024", "Jadwal II P01_Mar-11-2024"}));
    EXPECT_EQ(ViewMode, 100);
    EXPECT_EQ(TanggalLine, offer);

    // "Cetak" > "Sampul".
    Form24->mnSampulC->trigger();
    EXPECT_EQ(JobTitles(), QStringList{QStringLiteral("Sampul P01")});
    EXPECT_TRUE(d.messages.isEmpty());

    // The workbooks and PDFs, each named from the name chosen.
    const QString folder = dir->path() + QLatin1Char('/');
    const struct {
        QAction* entry;
        const char* proposed;
        const char* chosen;
        QStringList files;
    } exports[] = {
        {Form24->MnXlMgg, "Mgg P01", "Mingguan", {"Mingguan_I Mar-04-2024.xls", "Mingguan_II Mar-11-2024.xls"}},
        {Form24->MnXlHarian, "Harian P01", "Harian", {"Harian_Mar-04-2024.xls", "Harian_Mar-13-2024.xls"}},
        {Form24->MenuItem11, "TS P01", "TS", {"TS_ 0 Mar-04-2024.xls", "TS_I Mar-04-2024.xls", "TS_II Mar-11-2024.xls"}},
        {Form24->MenuItem4, "TS P01", "TS", {"TS_ 0 Mar-04-2024.pdf", "TS_I Mar-04-2024.pdf", "TS_II Mar-11-2024.pdf"}},
        {Form24->mnSAmpulxl, "Sampul P01", "Sampul", {"Sampul.xls"}},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.entry->objectName().toStdString());
        d.messages.clear();
        d.saveDefaults.clear();
        d.files.push_back(folder + QString::fromLatin1(e.chosen));
        e.entry->trigger();
        EXPECT_EQ(d.saveDefaults, QStringList{QString::fromLatin1(e.proposed)});
        for (const QString& f : e.files) EXPECT_TRUE(QFileInfo::exists(folder + f)) << f.toStdString();
        ASSERT_EQ(d.messages.size(), 1) << d.messages.join(" | ").toStdString();
        EXPECT_EQ(d.messages.front(), ProgressSavedMsgText() + folder + e.files.last());
        EXPECT_EQ(TanggalLine, offer);
    }
    EXPECT_EQ(QDir(dir->path()).entryList({QStringLiteral("Harian_*.xls")}).size(), 10);

    // A cancelled dialog writes nothing and says nothing.
    d.messages.clear();
    d.files.push_back(QString());
    Form24->MnXlMgg->trigger();
    EXPECT_TRUE(d.messages.isEmpty());
    const int asked = printersGiven;
    d.printer = [] { return std::unique_ptr<PrintCanvas>(); };
    Form24->MnCMgg->trigger();
    EXPECT_EQ(printersGiven, asked);
    EXPECT_EQ(TanggalLine, offer);
}

TEST_F(ReportsProgram, LetterheadPictureInTheCoverLetter) {
    OpenWithMainData();
    QImage picture(300, 65, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    QString error;
    ASSERT_TRUE(WriteJpeg(picture, QStringLiteral("CV Maju Jaya.jpg"), 90, &error)) << error.toStdString();
    EXPECT_EQ(schedfx::DjpegSize(QStringLiteral("CV Maju Jaya.jpg")), QSize(300, 65));

    Form24->MnCMgg->trigger();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(" | ").toStdString();
    const auto draws = canvas->ofKind(CanvasCall::StretchDraw);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->page, 3);
    EXPECT_EQ(draws[0]->pictureSize, QSize(600, 130));  // the panel, with the picture stretched into it
    EXPECT_EQ(draws[0]->v, (QVector<int>{375, 50, 2175, 440}));  // the picture's proportions
    const QColor middle = KopBitmap.pixelColor(300, 65);
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 80);
    QFile::remove(QStringLiteral("CV Maju Jaya.jpg"));
}

// The weekly report of a three-week project printed to a PDF file through
// the print path: every week reaches a file (the first the file chosen, the
// others beside it named from their job titles), each read back with its
// own week, and the closing message names them all.
TEST_F(ReportsProgram, WeeklyReportPrintedToAPdfFileKeepsEveryWeek) {
    OpenWithMainData(Document(), QStringLiteral("21"));
    const QString folder = dir->path() + QLatin1Char('/');
    d.printer = [&] { return QtPrintCanvas::pdfFile(folder + "Mgg P01.pdf", 300, QPageSize::A4); };
    d.printerNames.clear();
    Form24->MnCMgg->trigger();
    EXPECT_EQ(d.printerNames, QStringList{QStringLiteral("Mgg P01")});
    const QStringList files = {folder + "Mgg P01.pdf", folder + "Mgg II P01_11-03-2024.pdf",
                               folder + "Mgg III P01_18-03-2024.pdf"};
    ASSERT_FALSE(d.messages.isEmpty());
    EXPECT_EQ(d.messages.last(), ProgressPrintedFilesText(files));
    const char* firstDays[] = {"04-03-2024", "11-03-2024", "18-03-2024"};
    for (int w = 0; w < 3; ++w) {
        SCOPED_TRACE(files[w].toStdString());
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), files[w], QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("LAPORAN KEMAJUAN PROYEK MINGGUAN"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(firstDays[w])));
        for (int other = 0; other < 3; ++other)
            if (other != w) {
                EXPECT_FALSE(text.contains(QString::fromLatin1(firstDays[other]))) << other;
            }
    }
    for (const QString& f : files) QFile::remove(f);
}

// A daily report of 120 days printed to PDF files: every day reaches its
// file, and the closing message gives their number, their folder and the
// first and the last file in a box that fits a 1366 x 768 screen.
TEST_F(ReportsProgram, DailyReportOfManyDaysEndsWithAShortMessage) {
    OpenWithMainData(Document("P01", 120), QStringLiteral("120"));
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString folder = out.path() + QLatin1Char('/');
    d.printer = [&] { return QtPrintCanvas::pdfFile(folder + "Harian P01.pdf", 300, QPageSize::A4); };
    Form24->MnCHarian->trigger();
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.pdf")}).size(), 120);
    ASSERT_FALSE(d.messages.isEmpty());
    const QString m = d.messages.last();
    EXPECT_LE(m.count(QLatin1Char('\n')), 4) << m.toStdString();
    for (const QString& part : {QStringLiteral("120 file"), QDir::toNativeSeparators(out.path()),
                                QStringLiteral("Harian P01.pdf"), QStringLiteral("Harian P01_Jul-01-2024.pdf")})
        EXPECT_TRUE(m.contains(part)) << part.toStdString() << " in " << m.toStdString();
    QMessageBox box;
    box.setText(m);
    box.setStandardButtons(QMessageBox::Ok);
    const QSize size = box.sizeHint();
    EXPECT_LE(size.height(), 600) << size.height();  // with the window's title bar and a task bar
    EXPECT_LE(size.width(), 1366) << size.width();
}

// A full disk under a workbook export and a print to a PDF file: the old
// files stay byte for byte, the message says the disk is full, and no
// "saved" message follows.
TEST_F(ReportsProgram, FullDiskKeepsTheOldFilesAndSaysSo) {
    OpenWithMainData();
    const QString folder = dir->path() + QLatin1Char('/');
    const QByteArray old("berkas lama");
    Write(folder + "Sampul.xls", old);
    Write(folder + "Mgg P01.pdf", old);
    d.printer = [&] { return QtPrintCanvas::pdfFile(folder + "Mgg P01.pdf", 300, QPageSize::A4); };
    SetSaveFaultHook([](const QString&) { return ENOSPC; });
    d.files.push_back(folder + "Sampul");
    Form24->mnSAmpulxl->trigger();
    Form24->MnCMgg->trigger();
    SetSaveFaultHook({});
    const QStringList expected = {DiskFullWriteText(folder + "Sampul.xls"), LetterheadMissing(),
                                  DiskFullWriteText(folder + "Mgg P01.pdf")};
    ASSERT_EQ(d.messages.size(), 3) << d.messages.join(" | ").toStdString();
    EXPECT_TRUE(d.messages[0].startsWith(expected[0])) << d.messages[0].toStdString();
    EXPECT_EQ(d.messages[1], expected[1]);
    EXPECT_TRUE(d.messages[2].startsWith(expected[2])) << d.messages[2].toStdString();
    for (const QString& m : d.messages) EXPECT_FALSE(m.startsWith(QStringLiteral("File sudah tersimpan"))) << m.toStdString();
    QFile a(folder + "Sampul.xls"), b(folder + "Mgg P01.pdf");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), old);
    EXPECT_EQ(b.readAll(), old);
    EXPECT_FALSE(QFileInfo::exists(folder + "Mgg II P01_11-03-2024.pdf"));
}

TEST_F(ReportsProgram, PaperChecksUseThePrinterChosen) {
    OpenWithMainData();
    Form24->mnSampulC->trigger();  // a run at 300 dpi: scale 1.0
    ASSERT_EQ(PrinterScale, 1.0f);
    // 600 dpi, 6000 dots high: 10 inches, less than the 3220 units the reports need.
    dpi = 600;
    width = 4960;
    height = 6000;
    const QString shortPaper = QStringLiteral("Panjang kertas kurang dari 27,9 cm");
    for (QAction* a : {Form24->MnCHarian, Form24->MnCMgg, Form24->mnSampulC}) {
        SCOPED_TRACE(a->objectName().toStdString());
        d.messages.clear();
        a->trigger();
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_TRUE(d.messages.front().startsWith(shortPaper)) << d.messages.front().toStdString();
        EXPECT_EQ(canvas->jobsBegun(), 0);
    }
    // The schedules take paper of 21 cm: 6000 dots at 600 dpi are enough.
    d.messages.clear();
    Form24->MenuItem10->trigger();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(" | ").toStdString();
    EXPECT_EQ(canvas->jobsEnded(), 3);
}

TEST_F(ReportsProgram, OneDayOneWeekAndNoDays) {
    OpenWithMainData(Document(), QStringLiteral("1"));
    QSignalSpy bar(Form24->ProgressBar1, &QProgressBar::valueChanged);
    Form24->MnCHarian->trigger();
    EXPECT_EQ(canvas->jobsEnded(), 1);
    Form24->MnCMgg->trigger();
    EXPECT_EQ(canvas->jobsEnded(), 1);
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.last().at(0).toInt(), 100);

    // No realised day: the reports per day and per week have nothing to
    // report; the schedules still give the plan.
    OpenWithMainData(Document(), QStringLiteral("0"));
    const int asked = printersGiven;
    for (QAction* a : {Form24->MnCHarian, Form24->MnCMgg, Form24->MnXlHarian, Form24->MnXlMgg}) {
        SCOPED_TRACE(a->objectName().toStdString());
        d.messages.clear();
        d.fileTitles.clear();
        a->trigger();
        EXPECT_EQ(d.messages, QStringList{NothingToReportText()});
        EXPECT_TRUE(d.fileTitles.isEmpty());
    }
    EXPECT_EQ(printersGiven, asked);
    d.messages.clear();
    Form24->MenuItem10->trigger();
    EXPECT_EQ(JobTitles(), QStringList{QStringLiteral("Jadwal 0 P01_Mar-04-2024")});
}

TEST_F(ReportsProgram, ProposedNamesStayInTheFolder) {
    OpenWithMainData(Document("A/B"));
    for (QAction* a : {Form24->MnXlMgg, Form24->MnXlHarian, Form24->MenuItem11, Form24->MenuItem4, Form24->mnSAmpulxl}) {
        d.files.push_back(QString());
        a->trigger();
    }
    EXPECT_EQ(d.saveDefaults, QStringList({"Mgg A_B", "Harian A_B", "TS A_B", "TS A_B", "Sampul A_B"}));
    // The job titles keep the code as typed.
    Form24->mnSampulC->trigger();
    EXPECT_EQ(JobTitles(), QStringList{QStringLiteral("Sampul A/B")});
}

namespace {

// A recording printer that does something at the start of each job: what a
// user does while a long run prints.
class WatchedCanvas : public RecordingCanvas {
public:
    using RecordingCanvas::RecordingCanvas;
    std::function<void(int job)> onBegin;
    void beginDoc(const QString& title) override {
        RecordingCanvas::beginDoc(title);
        if (onBegin) onBegin(++begun_);
    }

private:
    int begun_ = 0;
};

}  // namespace

using sharedbarfx::SecondPerStep;
using sharedbarfx::SharedBar;

// A long run of print jobs stops at its next page or job when "Batal" of
// the shared bar is pressed, or at Esc; the
// jobs sent before stay sent, the job under way is dropped, the bar goes,
// and meanwhile no other click or key reaches the windows.
TEST_F(ReportsProgram, LongRunsStopFromTheirProgressBar) {
    OpenWithMainData(Document("P01", 120), QStringLiteral("120"));
    SecondPerStep clock;
    const auto pressBatal = [] {
        QDialog* bar = SharedBar();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("WorkStopButton")), Qt::LeftButton);
    };
    const struct {
        const char* how;
        QAction* command;
        int stopAt;  // the job during which the user acts
        std::function<void()> act;
        QString message;
    } cases[] = {
        {"Batal, daily report", Form24->MnCHarian, 3, pressBatal, PrintRunCancelledText()},
        {"Esc in the bar, daily report", Form24->MnCHarian, 1,
         [] { QTest::keyClick(SharedBar(), Qt::Key_Escape); }, PrintRunCancelledText()},
        {"Batal, weekly report", Form24->MnCMgg, 2, pressBatal, PrintRunCancelledText()},
        {"Batal, S-curves", Form24->MenuItem10, 4, pressBatal, PrintRunCancelledText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        WatchedCanvas* watched = nullptr;
        int menusShown = 0;
        d.printer = [&] {
            auto w = std::make_unique<WatchedCanvas>(dpi, width, height);
            watched = w.get();
            w->onBegin = [&](int job) {
                EXPECT_NE(SharedBar(), nullptr);
                EXPECT_TRUE(Form24->ProgressBar1->isVisible());
                // Other clicks and keys wait for the end of the run: the menu
                // bar's "Cetak" is not opened.
                QWidget* menuBar = Form24->menuWidget();
                if (menuBar)
                    QTest::mouseClick(Form24->windowHandle(), Qt::LeftButton, {}, menuBar->mapTo(Form24, QPoint(20, 8)));
                QTest::keyClick(Form24->windowHandle(), Qt::Key_C, Qt::AltModifier);
                if (QApplication::activePopupWidget()) ++menusShown;
                if (job == c.stopAt) c.act();
            };
            return w;
        };
        d.messages.clear();
        c.command->trigger();
        QCoreApplication::processEvents();
        ASSERT_NE(watched, nullptr);
        // No job begins after the stop; the one under way ended or was dropped.
        const int begun = int(watched->ofKind(CanvasCall::BeginDoc).size());
        EXPECT_EQ(begun, c.stopAt);
        EXPECT_EQ(watched->jobsEnded() + watched->jobsAborted(), begun);
        EXPECT_GE(watched->jobsEnded(), c.stopAt - 1);
        EXPECT_TRUE(d.messages.contains(c.message)) << d.messages.join(" | ").toStdString();
        EXPECT_EQ(SharedBar(), nullptr);
        EXPECT_FALSE(Form24->ProgressBar1->isVisible());
        EXPECT_EQ(menusShown, 0);
        Printer.reset();
    }
    // A run that is not stopped prints every day.
    d.printer = [this] {
        auto c = std::make_unique<RecordingCanvas>(dpi, width, height);
        canvas = c.get();
        return c;
    };
    Form24->MnCHarian->trigger();
    EXPECT_EQ(canvas->jobsEnded(), 120);
    EXPECT_EQ(SharedBar(), nullptr);
}

// The same for a run of files: those written stay, the rest is not made.
TEST_F(ReportsProgram, LongRunsOfFilesStopFromTheirProgressBar) {
    OpenWithMainData(Document("P01", 30), QStringLiteral("30"));
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    SecondPerStep clock;
    int written = 0;
    bool pressed = false;
    clock.onStep = [&] {
        written = int(QDir(out.path()).entryList({QStringLiteral("*.xls")}).size());
        QDialog* bar = SharedBar();
        if (written == 5 && bar && !pressed) {
            pressed = true;
            QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("WorkStopButton")), Qt::LeftButton);
        }
    };
    d.files = {out.path() + QStringLiteral("/Harian")};
    Form24->MnXlHarian->trigger();
    clock.onStep = {};
    EXPECT_TRUE(pressed);
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.xls")}).size(), 5);
    EXPECT_TRUE(d.messages.contains(SaveRunCancelledText())) << d.messages.join(" | ").toStdString();
    EXPECT_FALSE(d.messages.last().startsWith(ProgressSavedMsgText()));
}

// ---- One rule per kind of value -------------------------------------------------------------------

// The outputs that run the progress head, each with what it is.
struct HeadOutput {
    const char* what;
    QAction* TForm24::*entry;
    bool print;
};
const HeadOutput kHeadOutputs[] = {
    {"Cetak > Laporan Harian", &TForm24::MnCHarian, true},
    {"Cetak > Laporan Mingguan", &TForm24::MnCMgg, true},
    {"Cetak > Kurva S", &TForm24::MenuItem10, true},
    {"xls > Laporan Harian", &TForm24::MnXlHarian, false},
    {"xls > Laporan Mingguan", &TForm24::MnXlMgg, false},
    {"xls > Kurva S", &TForm24::MenuItem11, false},
    {"pdf > Kurva S", &TForm24::MenuItem4, false},
};

// A delivery without a date is named, the same way, by every progress
// output, and stops it before its print dialog or its file: the reports
// and the S-curve alike (the S-curve used to count it as no delivery and
// report a negative stock, and write its files).
TEST_F(ReportsProgram, AnUndatedDeliveryIsNamedAlikeByEveryOutput) {
    OpenWithMainData(Document() + Delivery(5, std::numeric_limits<double>::quiet_NaN()));
    TVorb undated;
    undated.KodeAnalisis = QStringLiteral("M01");
    undated.Uraian = QStringLiteral("Nama M01");
    undated.RecNo = 10;
    const QString named = UndatedDeliveryText(undated);
    EXPECT_TRUE(named.contains(QStringLiteral("catatan ke-11 tidak bertanggal"))) << named.toStdString();
    const QString folder = dir->path() + QLatin1Char('/');
    for (const HeadOutput& o : kHeadOutputs) {
        SCOPED_TRACE(o.what);
        d.messages.clear();
        d.saveDefaults.clear();
        const int asked = printersGiven;
        const QStringList before = QDir(folder).entryList(QDir::Files);
        d.files.push_back(folder + QStringLiteral("tidak_ditulis"));
        (Form24->*o.entry)->trigger();
        EXPECT_EQ(d.messages, QStringList{named});
        EXPECT_EQ(printersGiven, asked);
        EXPECT_TRUE(d.saveDefaults.isEmpty());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
        d.files.clear();
    }
}

// The SPMK date and every date a report prints stay within 31-12-9999:
// refused at "Simpan data" with the latest SPMK date the plan leaves, and
// named by every output when a document holds such a date (the daily files
// were named "Harian P01_Jan-01-10000", the pages dated "1 Januari 10000").
TEST_F(ReportsProgram, TheSpmkDateIsRefusedWhereTheReportsWouldPassTheYear9999) {
    OpenWithMainData();
    d.messages.clear();
    FillMainData(QDate(9999, 12, 31), QStringLiteral("10"));
    Form27->Button6->click();
    const QString tooLate = SpmkTooLateText(QDate(9999, 12, 31), 21);
    ASSERT_EQ(d.messages.value(0), tooLate) << d.messages.join(" | ").toStdString();
    EXPECT_TRUE(tooLate.contains(QStringLiteral("paling akhir untuk 21 hari adalah 11-12-9999")));
    EXPECT_EQ(d.messages.size(), 1);
    Form27->close();
    QCoreApplication::processEvents();

    // Stored by another program: the outputs name it, and print and write nothing.
    namespace V = RecordLayout::Vorb;
    QByteArray main = fx::vorb(5);
    fx::text(main, V::Kode, "Budi");
    fx::text(main, V::KodeDivisi, "19710101");
    fx::text(main, V::KodeAnalisis, "Joko");
    fx::text(main, V::Uraian, "Dinas PU");
    fx::text(main, V::NoKegiatan, "Andi");
    fx::text(main, V::Ekstra1, "19700101");
    fx::text(main, V::Ekstra2, "Joko");
    fx::i32(main, V::Durasi, 1);
    fx::u16(main, V::Hari, 10);
    fx::f64(main, V::HargaSatuan, DateToDays(QDate(9999, 12, 31)));
    static int n = 0;
    const QString name = QStringLiteral("spmk9999_%1.kprj").arg(++n);
    Write(name, Document() + main);
    DocFileName = name;
    OpenDocument(Form1);
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    Form27->hide();
    const QString folder = dir->path() + QLatin1Char('/');
    for (const HeadOutput& o : kHeadOutputs) {
        SCOPED_TRACE(o.what);
        d.messages.clear();
        d.saveDefaults.clear();
        const int asked = printersGiven;
        const QStringList before = QDir(folder).entryList(QDir::Files);
        (Form24->*o.entry)->trigger();
        EXPECT_EQ(d.messages.value(0), tooLate) << d.messages.join(" | ").toStdString();
        EXPECT_EQ(printersGiven, asked);
        EXPECT_TRUE(d.saveDefaults.isEmpty());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
        Form27->hide();
    }
}

// A negative stock is told with its thousands grouped by every output, the
// printed daily report too (it wrote "-499999999700").
TEST_F(ReportsProgram, TheNegativeStockIsToldAlikeByEveryOutput) {
    // 999,999,999,400 more of A.1 on 5-3 needs 499,999,999,700 more cement.
    QByteArray doc = Document();
    doc += Realisasi(2, "A.1", 999999999400.0, Day(5));
    fx::f64(doc, 2 * 912 + 896, 1e12);  // item A's volume holds it
    OpenWithMainData(doc);
    // With the 2 of the worked project that day: 499,999,999,701 used, 30 in stock.
    const QString told = QStringLiteral("Sisa bahan: Nama M01..... negatif -499,999,999,671 pada tanggal 05-03-2024");
    for (const HeadOutput& o : kHeadOutputs) {
        SCOPED_TRACE(o.what);
        d.messages.clear();
        d.files.push_back(QString());  // the S-curve goes on to its dialog: cancelled
        (Form24->*o.entry)->trigger();
        EXPECT_EQ(d.messages.value(0), told) << d.messages.join(" | ").toStdString();
        d.files.clear();
    }
}
