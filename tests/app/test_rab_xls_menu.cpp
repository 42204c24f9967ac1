// The "Export" menu of the assembled program: its RAB workbook entries and
// the method statement write their workbooks from a document opened at
// start-up and refreshed with "Segarkan RAB".
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include "app/wiring.h"
#include "core/globals.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "platform/xls_reader.h"
#include "prices/method_files.h"
#include "tests/documents/rab/rab_xls_fixture.h"

TEST(RabXlsMenu, ExportEntriesWriteTheirWorkbooks) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Running in a temporary working directory keeps the database, the document and every exported
    // workbook out of the real one; the old directory is restored at the end.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    rabfx::FillBill();
    auto write = [](const QString& name, const std::vector<QByteArray>& records) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QByteArray& r : records) f.write(r);
    };
    write("bangrava.vdb", rabfx::BillDbRecords());
    write("tanpajudul.kprj", rabfx::BillDocRecords());
    // Globals are cleared after the files are written and before the windows exist, so start-up
    // works from fresh state; they are cleared again at the end so later tests do not inherit this
    // run.
    testglobals::ResetCoreGlobals();
    WriteMetodeLines(MetodeNewFilePath("A.1"), {"Pembersihan lapangan dengan tenaga manusia."});
    WriteMetodeLines(MetodeNewFilePath("B.1"), {"Galian dengan alat sederhana."});

    ScriptedDialogs d;
    RegisterProgramWindows();
    CreateWindows();
    // The start-up history window hook becomes a no-op, so showing the main window opens nothing
    // else.
    StartupHooks().ShowHistoryWindow = [] {};
    ASSERT_NE(Form1, nullptr);
    Form1->show();
    // Processing events lets the show take effect before visibility is checked.
    QCoreApplication::processEvents();
    Form1->Button1->click();  // "Segarkan RAB" reads the default document
    ASSERT_EQ(Form1->StringGrid3->rowCount(), 3);

    EXPECT_TRUE(Form1->mnExport->menuAction()->isVisible());
    for (QAction* a : {Form1->mnRABE, Form1->MnRabXl2, Form1->mnLelangRE, Form1->mnMetode})
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();

    const struct {
        QAction* entry;
        const char* file;
        const char* proposed;
        int sheets;
        const char* fourth;
    } runs[] = {
        {Form1->mnRABE, "model1.xls", "PRJ01_RAB", 7, "Analisis Harga Satuan"},
        {Form1->MnRabXl2, "model2.xls", "PRJ01_RAB model 2", 11, "1-A.1"},
        {Form1->mnLelangRE, "lelang.xls", "PRJ01_LelangRAB", 7, "Analisis Harga Satuan"},
        {Form1->mnMetode, "metode.xls", "PRJ01_Motode", 1, nullptr},
    };
    // Each run queues the path the scripted save dialog will answer with, triggers the entry, then
    // checks the proposed file name, the closing message, the sheet count and, when given, the
    // fourth sheet's name.
    for (const auto& run : runs) {
        d.messages.clear();
        d.files.push_back(QDir::current().filePath(run.file));
        run.entry->trigger();
        // The last proposed name is the project code plus the entry's suffix, e.g. "PRJ01_RAB" for
        // model 1.
        EXPECT_EQ(d.saveDefaults.back(), run.proposed);
        ASSERT_FALSE(d.messages.isEmpty()) << run.file;
        EXPECT_TRUE(d.messages.back().startsWith("File sudah tersimpan: ")) << d.messages.join(" | ").toStdString();
        xls::XlsReader r;
        ASSERT_TRUE(r.open(run.file)) << r.errorText().toStdString();
        EXPECT_EQ(r.sheetNames().size(), run.sheets) << run.file;
        if (run.fourth) { EXPECT_EQ(r.sheetNames().value(3), run.fourth); }
        // After each export the progress bar must be hidden again and the main window enabled.
        EXPECT_TRUE(Form1->ProgressBar1->isHidden());
        EXPECT_TRUE(Form1->isEnabled());
    }
    DestroyWindows();
    testglobals::ResetCoreGlobals();
    QDir::setCurrent(old);
}
