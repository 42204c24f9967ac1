// The printed time schedule of the main window through the assembled
// program: a print that runs longer than half a second shows the shared
// progress bar, and "Batal" stops it between pages; the job under way is
// dropped, so an earlier file of the same name stays as it was, and the
// message says that nothing was printed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <QTest>
#include <functional>

#include "documents/paper/print_frame.h"
#include "platform/qt_print_canvas.h"
#include "platform/work_progress.h"
#include "tests/app/program_fixture.h"
#include "tests/app/shared_bar_fixture.h"
#include "tests/app/large_bill.h"
#include "tests/app/show_program_windows.h"
#include "tests/support/recording_canvas.h"
#include "core/pricing.h"
#include "documents/paper/print_options_window.h"
#include "documents/recap/recap_window.h"

namespace {

using programfx::Program;

using sharedbarfx::SecondPerStep;
using sharedbarfx::SharedBar;

// Enough items for a schedule of several pages.
void ManyItems(int count) {
    const TVorb model = RabItems.back();
    for (int i = 0; i < count; ++i) {
        TVorb r = model;
        r.Nomor = model.Nomor + 1 + i;
        r.Uraian = QStringLiteral("Pekerjaan tambahan %1").arg(i + 1);
        RabItems.push_back(r);
    }
}

TEST_F(Program, ThePrintedTimeScheduleStopsBetweenPagesAtBatal) {
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("jadwal.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier print");
    }
    ManyItems(150);
    dialogs.printer = [&] { return QtPrintCanvas::pdfFile(pdf, 300, QPageSize::A4); };

    // Not stopped: the bar shows while it prints and goes; the file is new.
    {
        SecondPerStep clock;
        bool shown = false;
        clock.onStep = [&] { shown = shown || SharedBar(); };
        Form1->mnTimesch->trigger();
        EXPECT_GT(clock.steps, 3);  // a step at every page
        EXPECT_TRUE(shown);
        EXPECT_EQ(SharedBar(), nullptr);
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    }
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray whole = printed.readAll();
    printed.close();
    EXPECT_TRUE(whole.startsWith("%PDF"));

    // "Batal" at the third page: the job is dropped, the file of the
    // earlier print stays whole.
    SecondPerStep clock;
    clock.onStep = [&] {
        if (clock.steps == 3 && SharedBar())
            QTest::mouseClick(SharedBar()->findChild<QPushButton*>(QStringLiteral("WorkStopButton")), Qt::LeftButton);
    };
    Form1->mnTimesch->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{PrintStoppedText({})});
    EXPECT_EQ(SharedBar(), nullptr);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), whole);
    EXPECT_TRUE(Form1->isEnabled());
    Printer.reset();
}

}  // namespace

// The RAB workbook takes the bill as the last "Segarkan RAB" priced it: it
// does not read and price the bill again (a change of the document on the
// disk since then does not show), unless the up/down percentage typed now
// differs from the one the bill was priced with.
TEST_F(Program, TheRabWorkbookPricesTheBillAgainOnlyForAnotherPercentage) {
    const auto volumeOfA1 = [] {
        for (const TVorb& r : RabItems)
            if (r.Kind == dkRabItem && r.KodeAnalisis == QLatin1String("A.1")) return r.Volume;
        return -1.0;
    };
    ASSERT_EQ(volumeOfA1(), 10.0);
    {
        // Item A.1 (the fourth record) with volume 20 on the disk.
        QFile doc(QStringLiteral("tanpajudul.kprj"));
        ASSERT_TRUE(doc.open(QIODevice::ReadWrite));
        ASSERT_TRUE(doc.seek(3 * RecordLayout::VorbSize + 896));
        const double twenty = 20.0;
        ASSERT_EQ(doc.write(reinterpret_cast<const char*>(&twenty), sizeof twenty), qint64(sizeof twenty));
    }
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("rab.xls"));
    dialogs.files = {path};
    Form1->mnRABE->trigger();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(volumeOfA1(), 10.0);  // not read again

    programfx::SelectAllAndType(Form1->Text8, QStringLiteral("10"));
    dialogs.files = {path};
    Form1->mnRABE->trigger();
    EXPECT_EQ(volumeOfA1(), 20.0);  // read and priced again
}

// ---- Every long command of a 2,000-item bill ----------------------------------------------------
//
// The program started once per test program on the bill of 2,000 items over
// 364 days (tests/app/large_bill.h). Each print, export and window that can
// run long on it runs inside the shared bar: with a clock that runs a second
// on at every step, the bar shows at the first step and every phase steps at
// least once per piece of its work (items priced, forms and rows built,
// sheets written, rows printed); "Batal" at the first step, half-way and in
// the last phase stops the run at that step, the earlier file stays
// byte-identical and the message says that nothing was kept.

namespace {


// A stretch of the bar's positions and the least steps the work in it takes.
struct PhaseWork {
    int from, to;  // bar positions [from, to)
    int pieces;
};

struct LongCommand {
    const char* name;
    bool print;                     // a print (else a saved file)
    QString file;                   // the file it writes, in the working folder
    std::function<void()> start;    // as the user starts it
    std::vector<PhaseWork> phases;  // the phases it reports, with their work
    int pieces;                     // the least steps of the whole run
};

// A clock that runs a millisecond on at every step: the bar shows at the
// 500th step of a run, and the windows are served at every 40th (a clock of
// seconds would serve them at every step of the hundreds of thousands).
struct MillisecondPerStep {
    long long now = 0;
    int steps = 0;
    std::function<void()> onStep;
    MillisecondPerStep() {
        SetWorkProgressClock([this] {
            ++steps;
            if (onStep) onStep();
            return ++now;
        });
    }
    ~MillisecondPerStep() { SetWorkProgressClock(nullptr); }
    MillisecondPerStep(const MillisecondPerStep&) = delete;
    MillisecondPerStep& operator=(const MillisecondPerStep&) = delete;
};

// The shared bar's position (0 for a busy bar), -1 while no bar shows; the
// bar found once per run is asked again only when it went.
struct BarWatch {
    QPointer<QDialog> bar;
    QPointer<QProgressBar> progress;
    int position() {
        if (!bar || !bar->isVisible()) {
            bar = SharedBar();
            progress = bar ? bar->findChild<QProgressBar*>() : nullptr;
        }
        if (!progress) return -1;
        return progress->maximum() == 0 ? 0 : progress->value();
    }
};

class LargeBill : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        if (Form1) return;  // a program of another fixture runs in this process
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        QDir::setCurrent(dir->path());
        dialogs = new ScriptedDialogs;
        ASSERT_TRUE(largebillfx::Write(QStringLiteral("bangrava.vdb"), largebillfx::Database()));
        ASSERT_TRUE(largebillfx::Write(QStringLiteral("tanpajudul.kprj"), largebillfx::Document()));
        ShowProgramWindows();
        Form1->Button1Click();  // "Segarkan RAB"
    }
    // The folder goes with its files; the program's windows stay until the
    // process ends.
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        if (!dir) GTEST_SKIP() << "the program was started by an earlier test of this process";
        ASSERT_EQ(RabItems.size(), 2000u);
        ASSERT_TRUE(dialogs->messages.isEmpty() || started_) << dialogs->messages.join(" | ").toStdString();
        started_ = true;
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Form1) w->hide();
        Form1->setEnabled(true);
        Printer.reset();
    }

    // The command run as the user runs it, with `file` chosen in the save
    // dialog, or a printer: one that writes into `file` (`toFile`), else the
    // recording canvas of the tests, which lays the pages out alike
    // (`recorded`), so that the test's wall time stays small.
    static void Run(const LongCommand& c, bool toFile, RecordingCanvas** recorded = nullptr) {
        dialogs->messages.clear();
        dialogs->files.clear();
        const QString path = QDir::current().absoluteFilePath(c.file);
        if (c.print && toFile) {
            dialogs->printer = [path] { return QtPrintCanvas::pdfFile(path, 100, QPageSize::A4); };
        } else if (c.print) {
            dialogs->printer = [recorded] {
                auto canvas = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4);
                if (recorded) *recorded = canvas.get();
                return canvas;
            };
        } else {
            dialogs->files.push_back(path);
        }
        c.start();
        QCoreApplication::processEvents();
    }

    static inline bool started_ = false;
    static inline QTemporaryDir* dir = nullptr;
    static inline ScriptedDialogs* dialogs = nullptr;
};

int Forms() { return int(std::count_if(RabItems.begin(), RabItems.end(), [](const TVorb& r) {
    return !IsHandPricedCode(r.KodeAnalisis);
})); }

std::vector<LongCommand> LongCommands() {
    const int items = int(RabItems.size());
    const auto rabPrint = [](QAction* entry) {
        return [entry] {
            entry->trigger();
            Form6->Button1->click();  // "Cetak"
        };
    };
    const auto trigger = [](QAction* entry) { return [entry] { entry->trigger(); }; };
    const auto borongan = [](QAction* entry, bool print) {
        return [entry, print] {
            entry->trigger();
            (print ? Form5->Button1 : Form5->Button2)->click();
        };
    };
    // The RAB set: the labour, material and equipment lists (a row each),
    // the analyses (model 2: a form per priced item), the unit prices, the
    // RAB (a row per item) and the recapitulation.
    const std::vector<PhaseWork> model1 = {{0, 10, largebillfx::kPrices}, {30, 60, 40}, {80, 95, items}};
    const std::vector<PhaseWork> model2 = {{0, 10, largebillfx::kPrices}, {30, 60, Forms()}, {80, 95, items}};
    // The workbook: the price lists, the analysis sheets, the unit prices and
    // the RAB, a cell at least per row.
    const std::vector<PhaseWork> book1 = {{0, 10, largebillfx::kPrices}, {30, 50, 40}, {60, 90, items}};
    const std::vector<PhaseWork> book2 = {{0, 10, largebillfx::kPrices}, {30, 50, Forms()}, {60, 90, items}};
    return {
        {"RAB model 1", true, "rab1.pdf", rabPrint(Form1->mnRAB), model1, items},
        {"RAB model 2", true, "rab2.pdf", rabPrint(Form1->MNCrab2), model2, items + Forms()},
        {"Lelang Biasa model 1", true, "lb1.pdf", trigger(Form1->mnLelangB), model1, items},
        {"Lelang Biasa model 2", true, "lb2.pdf", trigger(Form1->mnlelangB2), model2, items + Forms()},
        {"Lelang Rekapitulasi model 1", true, "lr1.pdf", trigger(Form1->mnLelangR), model1, items},
        {"Lelang Rekapitulasi model 2", true, "lr2.pdf", trigger(Form1->mnlelangR2), model2, items + Forms()},
        {"Penjadwalan Proyek", true, "ts.pdf", trigger(Form1->mnTimesch), {}, items},
        {"Borongan Tenaga Kerja", true, "borongan.pdf", borongan(Form1->MenuItem6, true), {}, Forms()},
        {"RAB model 1 ke xls", false, "rab1.xls", trigger(Form1->mnRABE), book1, items},
        {"RAB model 2 ke xls", false, "rab2.xls", trigger(Form1->MnRabXl2), book2, items + Forms()},
        {"Lelang Rekapitulasi ke xls", false, "lelang.xls", trigger(Form1->mnLelangRE), book1, items},
        {"Penjadwalan Proyek ke xls", false, "ts.xls", trigger(Form1->mnJadwalE), {}, items},
        {"Penjadwalan Proyek ke pdf", false, "jadwal.pdf", trigger(Form1->mnpdf), {}, items},
        {"Borongan Material ke xls", false, "borongan.xls", borongan(Form1->MenuItem7, false), {}, Forms()},
    };
}

// The commands' names in the test's list, in the order of LongCommands().
constexpr const char* kCommandIds[] = {
    "RabModel1",        "RabModel2",        "LelangBiasaModel1", "LelangBiasaModel2", "LelangRekapModel1",
    "LelangRekapModel2", "TimeSchedule",    "BoronganTenaga",    "RabModel1Xls",      "RabModel2Xls",
    "LelangRekapXls",   "TimeScheduleXls",  "TimeSchedulePdf",   "BoronganMaterialXls",
};

TEST_P(LargeBill, EveryPhaseStepsWithItsWorkAndBatalStopsAtTheNextStep) {
    const std::vector<LongCommand> commands = LongCommands();
    ASSERT_EQ(commands.size(), std::size(kCommandIds));
    const LongCommand c = commands[size_t(GetParam())];
    SCOPED_TRACE(c.name);
    const QString path = QDir::current().absoluteFilePath(c.file);
    const QByteArray earlier = QByteArray("earlier file of ") + c.name;
    const auto writeEarlier = [&] {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(earlier);
    };
    const auto fileBytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // The whole run: the steps at each position of the bar.
    writeEarlier();
    std::vector<int> positions;  // the bar's position at each step; -1 before it shows
    {
        MillisecondPerStep clock;
        BarWatch watch;
        clock.onStep = [&] { positions.push_back(watch.position()); };
        Run(c, !c.print);
    }
    // Printed or saved whole: a workbook says where it went.
    for (const QString& m : dialogs->messages)
        EXPECT_TRUE(!c.print && m.startsWith(QStringLiteral("File sudah tersimpan"))) << m.toStdString();
    if (!c.print) {
        EXPECT_NE(fileBytes(), earlier);
    }
    EXPECT_EQ(SharedBar(), nullptr);
    const int total = int(positions.size());
    EXPECT_GE(total, c.pieces);
    // The bar shows half a second into each run (its 500th step) and stays
    // up to the run's end.
    ASSERT_GE(total, 1000);
    const auto shown = std::find_if(positions.begin(), positions.end(), [](int at) { return at >= 0; });
    EXPECT_LE(shown - positions.begin(), 501);
    EXPECT_LE(std::count(shown, positions.end(), -1), 501 * 2);  // a second run (the file's writing) shows anew
    for (const PhaseWork& p : c.phases) {
        const int inPhase = int(std::count_if(positions.begin(), positions.end(),
                                              [&](int at) { return at >= p.from && at < p.to; }));
        EXPECT_GE(inPhase, p.pieces) << "phase " << p.from << "-" << p.to;
    }

    // "Batal" at the first step, half-way, and near the end (the last
    // twentieth of the steps: the last phase): the run stops at that very
    // step. A print stopped at once goes to a file, so that the earlier file
    // is seen to stay; later stops of a print are seen on the recording
    // canvas: the job under way dropped, none ended.
    for (const int at : {1, total / 2, total - std::max(600, total / 20)}) {
        SCOPED_TRACE("Batal at step " + std::to_string(at) + " of " + std::to_string(total));
        writeEarlier();
        int after = -1;
        RecordingCanvas* recorded = nullptr;
        {
            MillisecondPerStep clock;
            BarWatch watch;
            clock.onStep = [&] {
                if (after >= 0) {
                    ++after;
                    return;
                }
                if (clock.steps < at || watch.position() < 0) return;
                QDialog* bar = watch.bar;
                after = 0;
                QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("WorkStopButton")), Qt::LeftButton);
            };
            Run(c, !c.print || at == 1, &recorded);
        }
        EXPECT_EQ(after, 0);
        if (recorded) {
            EXPECT_EQ(recorded->jobsEnded(), 0);
            EXPECT_EQ(recorded->jobsAborted(), 1);
        }
        EXPECT_EQ(fileBytes(), earlier);
        EXPECT_EQ(dialogs->messages, QStringList{c.print ? PrintStoppedText({}) : SaveStoppedText()});
        EXPECT_EQ(SharedBar(), nullptr);
        EXPECT_TRUE(Form1->isEnabled() || Form5->isVisible() || Form6->isVisible());
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLongCommand, LargeBill, ::testing::Range(0, int(std::size(kCommandIds))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kCommandIds[info.param]); });

}  // namespace
