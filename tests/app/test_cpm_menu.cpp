// "Jalur Kritis(CPM)" through the assembled program: the network editor
// opens with the main window disabled, numbers the unnumbered bill, takes
// the predecessors, and from its menu prints the diagram (into a PDF file
// read back with pdftotext), shows it on screen and saves its two pictures
// (djpeg), writes the bar model (pdfinfo, pdftotext) and opens the duration
// editor; closing it enables the main window again.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>

#include "core/messages.h"
#include "platform/qt_print_canvas.h"
#include "schedule/network.h"
#include "schedule/network_editor_window.h"
#include "schedule/network_window.h"
#include "schedule/start_duration_window.h"
#include "tests/app/program_fixture.h"
#include "tests/schedule/schedule_export_fixture.h"

using programfx::Program;

namespace {

// Chooses the activity in `row` and adds the predecessor in row `choice` of the offered ones.
void AddPredecessor(int row, int choice) {
    Form17->StringGrid1Click(row);
    Form17->StringGrid2Click(choice);
    Form17->Button1->click();
}

}  // namespace

TEST_F(Program, JalurKritisOpensTheNetworkEditorAndItsOutputs) {
    ASSERT_TRUE(Form1->mnCPM->isVisible());
    Form1->mnCPM->trigger();
    ASSERT_NE(Form17, nullptr);
    ASSERT_TRUE(Form17->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();

    // The unnumbered bill got the numbers 1 and 2; the end is 3.
    QTableWidget* g = Form17->StringGrid1;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(1, KegColNomor)->text(), "1");
    EXPECT_EQ(g->item(2, KegColNomor)->text(), "2");
    EXPECT_EQ(g->item(3, KegColNomor)->text(), "3");

    // Both items after the start (they overlap in time), the end after both.
    AddPredecessor(1, 0);
    AddPredecessor(2, 0);
    AddPredecessor(3, 1);
    AddPredecessor(3, 2);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(g->item(1, KegColPendahulu)->text(), "+0");
    EXPECT_EQ(g->item(3, KegColPendahulu)->text(), "+1+2");

    // The printed diagram, into a PDF file.
    const QString printed = QDir::current().filePath(QStringLiteral("jaringan.pdf"));
    dialogs.printer = [&] { return QtPrintCanvas::pdfFile(printed, 300, QPageSize::A4); };
    Form17->mncpmAon->trigger();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(JadwalMinggu, 2);
    const QString text = schedfx::PdfText(printed);
    for (const char* s : {"Keterangan:", "K1 = Pembersihan lapangan", "K2 = Galian tanah biasa"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_TRUE(schedfx::PdfInfo(printed).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));

    // On screen, and its two pictures.
    Form17->mnTampil1->trigger();
    ASSERT_NE(Form32, nullptr);
    EXPECT_TRUE(Form32->isVisible());
    dialogs.files.push_back(QDir::current().filePath(QStringLiteral("jaringan")));
    Form32->Button1->click();
    EXPECT_EQ(schedfx::DjpegSize(QStringLiteral("jaringan.jpg")).height(), 200 * NetworkRows + 50);
    EXPECT_EQ(schedfx::DjpegSize(QStringLiteral("jaringan_1.jpg")).height(), (4 + 1) * 20);
    Form32->close();

    // The bar model.
    dialogs.files.push_back(QDir::current().filePath(QStringLiteral("batang")));
    Form17->mnexgaris->trigger();
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_TRUE(schedfx::PdfText(QStringLiteral("batang.pdf")).contains(QStringLiteral("DIAGRAM HUBUNGAN AKTIVITAS")));
    EXPECT_EQ(dialogs.saveDefaults.back(), "PRJ-01 jaringan_batang.pdf");

    // The duration editor, and back.
    Form17->mnDurasi->trigger();
    EXPECT_TRUE(Form9->isVisible());
    EXPECT_FALSE(Form17->isEnabled());
    Form9->close();
    EXPECT_TRUE(Form17->isEnabled());
    EXPECT_FALSE(Form1->isEnabled());

    Form17->close();
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(Program, JalurKritisNeedsABill) {
    Form1->StringGrid4->setRowCount(0);
    Form1->mnCPM->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{EmptyGridMsgText()});
    EXPECT_FALSE(Form17 && Form17->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
}
