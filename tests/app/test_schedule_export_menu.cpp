/*
 * Checks that the main window's three Export entries write the schedule as a JPEG, a PDF and a
 * workbook. The test writes a database and a project document into a temporary working folder and
 * starts the program's windows with scripted dialogs. It then refreshes the bill and triggers each
 * entry with file names queued in the dialogs. Each output is confirmed by the exit code of an
 * outside tool. Finally, an item with zero duration must stop the PDF export before any file is
 * asked for.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/messages.h"
#include "documents/paper/xls_setup.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/scripted_dialogs.h"

namespace {

void WriteFile(const QString& name, const QList<QByteArray>& records) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QByteArray& r : records) f.write(r);
}

QByteArray Project(const QByteArray& kode, int32_t days) {
    QByteArray r = fx::vorb(1);
    fx::text(r, 1, kode);
    fx::text(r, 154, "Gedung Kantor Desa");
    fx::i32(r, 868, days);
    return r;
}

// Builds a lump-sum bill item of volume 1 in division div, with its start and duration written
// into the record.
QByteArray Item(int32_t nomor, const QByteArray& div, double harga, int32_t mulai, int32_t durasi) {
    QByteArray r = fx::rabItem(nomor, div, "ls", 1, harga);
    fx::i32(r, 872, durasi);
    fx::i32(r, 876, mulai);
    return r;
}

// Gives -1 when the tool ends abnormally, so only a normal exit with code 0 passes the checks
// below.
int ExitCode(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

// The three "Export" entries of the assembled program write the schedule as
// a picture, a PDF and a workbook.
TEST(ScheduleExportMenu, TheThreeEntriesWriteTheirFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program reads and writes its files in the current folder, so the test switches into the
    // temporary folder and switches back at the end, before the folder is removed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    WriteFile(QStringLiteral("bangrava.vdb"),
              {fx::uraianRec(31, "CV Karya Mandiri"), fx::uraianRec(32, "Budi Santoso"), fx::uraianRec(33, "Sukamaju"),
               fx::uraianRec(34, "Direktur")});
    WriteFile(QStringLiteral("tanpajudul.kprj"),
              {Project("P01", 70), fx::divisi(1, "A", "Persiapan"), Item(1, "A", 1000, 0, 2), Item(2, "A", 3000, 2, 3),
               fx::divisi(2, "B", "Struktur"), Item(3, "B", 6000, 4, 6)});

    ScriptedDialogs d;
    RegisterProgramWindows();
    CreateWindows();
    // Replaces the startup hook with a no-op so that no history window opens during the test.
    StartupHooks().ShowHistoryWindow = [] {};
    ASSERT_NE(Form1, nullptr);
    Form1->show();
    QCoreApplication::processEvents();

    const QList<QAction*> exportEntries = Form1->mnExport->actions();
    for (QAction* a : {Form1->Mnjpg, Form1->mnpdf, Form1->mnJadwalE}) {
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
        EXPECT_TRUE(exportEntries.contains(a));
    }
    EXPECT_EQ(Form1->Mnjpg->text(), QStringLiteral("Penjadwalan Proyek (Time Schedule) ke jpg"));

    // Before the bill is read the item table is empty.
    Form1->Mnjpg->trigger();
    // The item grid is still empty before Button1, so the jpg entry only shows the empty-grid
    // message and asks for no file name.
    EXPECT_EQ(d.last(), EmptyGridMsgText());
    EXPECT_TRUE(d.fileTitles.isEmpty());
    d.messages.clear();

    Form1->Button1->click();  // "Segarkan RAB"
    ASSERT_EQ(Form1->StringGrid4->rowCount(), 3);

    // One name is queued per save dialog, in order: picture, PDF, workbook. The entries add the
    // extensions themselves, giving gambar.jpg, jadwal.pdf and jadwal.xls.
    d.files = {dir.filePath(QStringLiteral("gambar")), dir.filePath(QStringLiteral("jadwal")),
               dir.filePath(QStringLiteral("jadwal"))};
    Form1->Mnjpg->trigger();
    EXPECT_EQ(ViewMode, 10);
    EXPECT_EQ(ExitCode(QStringLiteral("djpeg"), {QStringLiteral("-outfile"), QStringLiteral("/dev/null"),
                                                  dir.filePath(QStringLiteral("gambar.jpg"))}),
              0);
    Form1->mnpdf->trigger();
    EXPECT_EQ(ExitCode(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("jadwal.pdf"))}), 0);
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(QStringLiteral(" | ")).toStdString();
    Form1->mnJadwalE->trigger();
    EXPECT_EQ(ViewMode, 1);
    const QString xls = dir.filePath(QStringLiteral("jadwal.xls"));
    EXPECT_EQ(ExitCode(QStringLiteral("ssconvert"), {xls, dir.filePath(QStringLiteral("jadwal.csv"))}), 0);
    // Only the workbook reports its saving; the picture and the PDF left no message.
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_TRUE(d.messages[0].startsWith(XlsSavedMsgText())) << d.messages[0].toStdString();
    EXPECT_EQ(Form1->StringGrid4->rowCount(), 3);  // refilled after the documents sorted the items

    // An item without a duration: the check's message, nothing asked or written.
    d.messages.clear();
    d.fileTitles.clear();
    // A zero duration on the first item fails the schedule check: ResultFlag becomes 1, one
    // message names "Durasi", and no save dialog is shown.
    RabItems[0].Durasi = 0;
    Form1->mnpdf->trigger();
    EXPECT_EQ(ResultFlag, 1);
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_TRUE(d.messages[0].contains(QStringLiteral("Durasi"))) << d.messages[0].toStdString();
    EXPECT_TRUE(d.fileTitles.isEmpty());
    QDir::setCurrent(QDir::tempPath());
}
