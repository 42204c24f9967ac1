// The printed RAB set reached through the assembled program: "Cetak" >
// "RAB model 1 " shows the print options window, whose "Cetak" prints the
// whole set with the main window's progress bar; the tender commands print
// at once; a printer failure aborts the job and says so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/records.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_options_window.h"
#include "documents/paper/project_check.h"
#include "estimate/main_window.h"
#include "estimate/project_window.h"
#include "estimate/startup.h"
#include "tests/app/show_program_windows.h"
#include "tests/documents/rab/rab_print_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// A printer that notes, at every new page, whether the main window's
// progress bar shows and where it stands; it can fail at a given page.
class WatchedPrinter : public RecordingCanvas {
public:
    explicit WatchedPrinter(int failAt = 0) : RecordingCanvas(300, Paper::A4), failAt_(failAt) {}
    std::vector<int> barValues;   // -1: the bar was hidden
    void newPage() override {
        if (failAt_ && pageCount() + 1 == failAt_) throw PrintError("Kertas macet.");
        RecordingCanvas::newPage();
        const QProgressBar* bar = Form1->ProgressBar1;
        barValues.push_back(bar->isVisible() ? bar->value() : -1);
    }

private:
    int failAt_;
};

void WriteRecords(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Percent(uint8_t kind, double value) {
    TVorb r;
    r.Kind = kind;
    r.HargaSatuan = value;
    return EncodeVorb(r);
}

}  // namespace

TEST(RabPrintMenu, CetakEntriesPrintTheSetThroughTheAssembledProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QByteArray db, doc;
    for (const TATM& r : rabfx::DatabaseRecords()) db += EncodeAtm(r);
    for (const TVorb& r : rabfx::DocumentRecords()) doc += EncodeVorb(r);
    doc += Percent(dkNaikTurun, 10);
    doc += Percent(dkPpn, 11);
    WriteRecords(QStringLiteral("bangrava.vdb"), db);
    WriteRecords(QStringLiteral("tanpajudul.kprj"), doc);

    ScriptedDialogs d;
    WatchedPrinter* printer = nullptr;
    int failAt = 0;
    bool cancel = false;
    d.printer = [&]() -> std::unique_ptr<PrintCanvas> {
        if (cancel) return nullptr;
        auto p = std::make_unique<WatchedPrinter>(failAt);
        printer = p.get();
        return p;
    };
    ShowProgramWindows();

    // The six entries are shown.
    for (QAction* a : {Form1->mnRAB, Form1->MNCrab2, Form1->mnLelangB, Form1->mnlelangB2, Form1->mnLelangR,
                       Form1->mnlelangR2})
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();

    // The document is not read yet: no division, the empty-table message.
    Form1->mnRAB->trigger();
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], EmptyGridMsgText());
    EXPECT_FALSE(Form6->isVisible());
    d.messages.clear();

    // "Segarkan RAB", then "RAB model 1 ": the bill refreshed and the options window shown.
    Form1->Button1->click();
    ASSERT_EQ(Form1->StringGrid3->rowCount(), 2);
    StandardVariant = 0;
    Form1->mnRAB->trigger();
    EXPECT_TRUE(Form6->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    EXPECT_EQ(StandardVariant, 1);

    // Its "Cetak", without the letterhead: the whole priced set, one job.
    Form6->RadioButton2->setChecked(true);
    Form6->Button1->click();
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join("|").toStdString();
    EXPECT_EQ(ViewMode, 10);
    EXPECT_EQ(PrintWithKop, 0);
    EXPECT_EQ(printer->jobsEnded(), 1);
    EXPECT_EQ(printer->title(), AppTitle + QStringLiteral(" Rab"));
    EXPECT_NE(printer->findText(QStringLiteral("ANALISA HARGA SATUAN PEKERJAAN")), nullptr);
    EXPECT_NE(printer->findText(QStringLiteral("Kendari, 14 Desember 2024")), nullptr);
    const CanvasCall* rekap = printer->findText(QStringLiteral("REKAPITULASI"));
    ASSERT_NE(rekap, nullptr);
    EXPECT_EQ(rekap->page, printer->pageCount());
    // The progress bar showed the job's progress and is hidden again.
    EXPECT_EQ(printer->barValues.front(), 0);
    EXPECT_EQ(printer->barValues.back(), 80);
    EXPECT_FALSE(std::count(printer->barValues.begin(), printer->barValues.end(), -1));
    EXPECT_FALSE(Form1->ProgressBar1->isVisible());

    // The window can print again; closing it enables the main window.
    printer = nullptr;
    Form6->RadioButton1->setChecked(true);
    Form6->Button1->click();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(PrintWithKop, 1);
    EXPECT_EQ(printer->ofKind(CanvasCall::StretchDraw).size(), 7u);
    Form6->close();
    EXPECT_TRUE(Form1->isEnabled());

    // "RAB model 2 (AHSP perlembar)": the model-2 forms.
    Form1->MNCrab2->trigger();
    EXPECT_EQ(StandardVariant, 0);
    Form6->Button1->click();
    EXPECT_NE(printer->findText(QStringLiteral("FORMULIR STANDAR UNTUK")), nullptr);
    Form6->close();

    // The tender commands print at once, with the placeholder letterhead and no amount.
    struct Tender {
        QAction* entry;
        uint8_t mode, model;
        const char* lastHeading;
    } tenders[] = {{Form1->mnLelangB, 12, 1, "Keterangan"},
                   {Form1->mnlelangB2, 12, 0, "Keterangan"},
                   {Form1->mnLelangR, 11, 1, "Merk/Spesifikasi"},
                   {Form1->mnlelangR2, 11, 0, "Merk/Spesifikasi"}};
    for (const Tender& t : tenders) {
        printer = nullptr;
        t.entry->trigger();
        ASSERT_NE(printer, nullptr) << t.entry->text().toStdString();
        EXPECT_EQ(ViewMode, t.mode);
        EXPECT_EQ(StandardVariant, t.model);
        EXPECT_EQ(PrintWithKop, 1);
        EXPECT_EQ(printer->jobsEnded(), 1);
        EXPECT_NE(printer->findText(QStringLiteral("KOP PT/CV.......................")), nullptr);
        EXPECT_NE(printer->findText(QString::fromUtf8(t.lastHeading)), nullptr);
        EXPECT_EQ(printer->findText(QStringLiteral("Ir. Budi Santoso")), nullptr);
        EXPECT_EQ(printer->findText(QStringLiteral("FORMULIR STANDAR UNTUK")) != nullptr, t.model == 0);
    }
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join("|").toStdString();

    // The print dialog cancelled: nothing printed, nothing said.
    cancel = true;
    printer = nullptr;
    Form1->mnLelangB->trigger();
    EXPECT_EQ(printer, nullptr);
    EXPECT_TRUE(d.messages.isEmpty());
    cancel = false;

    // A printer failure in the middle: the job aborted, the bar hidden, the user told.
    failAt = 6;
    Form1->mnLelangR->trigger();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->jobsAborted(), 1);
    EXPECT_EQ(printer->jobsEnded(), 0);
    EXPECT_FALSE(Form1->ProgressBar1->isVisible());
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], QStringLiteral("Pencetakan RAB dibatalkan: Kertas macet."));
    d.messages.clear();
    failAt = 0;

    // Without a project code nothing is printed: the message and the project data window.
    const QString kode = Proyek[0].Kode;
    Proyek[0].Kode.clear();
    printer = nullptr;
    Form1->mnlelangR2->trigger();
    EXPECT_EQ(printer, nullptr);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_EQ(d.messages[0], MissingProjectCodeMsgText());
    EXPECT_TRUE(Form7->isVisible());
    Form7->close();
    Proyek[0].Kode = kode;

    QDir::setCurrent(old);
}
