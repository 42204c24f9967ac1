// "Jalur Kritis(CPM)" through the assembled program: the network editor
// opens with the main window disabled, numbers the unnumbered bill, takes
// the predecessors, and from its menu prints the diagram (into a PDF file
// read back with pdftotext), shows it on screen and saves its two pictures
// (djpeg), writes the bar model (pdfinfo, pdftotext) and opens the duration
// editor; closing it enables the main window again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/globals.h"
#include "core/messages.h"
#include "estimate/confirm_window.h"
#include "platform/qt_print_canvas.h"
#include "schedule/network.h"
#include "schedule/network_edit.h"
#include "schedule/network_editor_window.h"
#include "schedule/network_window.h"
#include "schedule/start_duration_window.h"
#include "tests/app/program_fixture.h"
#include "tests/schedule/schedule_export_fixture.h"
#include "tests/support/test_files.h"
#include "ui/grid_util.h"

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
    // (two items in parallel between the same two events: one row, though the network counts two)
    EXPECT_EQ(NetworkRows, 2);
    EXPECT_EQ(schedfx::DjpegSize(QStringLiteral("jaringan.jpg")).height(), 200 * 1 + 50);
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

namespace {

// Tab (or Shift+Tab) on the focused control until `target` has the focus.
bool TabTo(QWidget* target, bool back = false, int limit = 12) {
    for (int i = 0; i < limit && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() == target;
}

// Down `rows` times from the first row of `g`, then Enter.
void ChooseByKeys(QTableWidget* g, int rows) {
    g->setFocus(Qt::TabFocusReason);
    g->setCurrentCell(0, 2);
    for (int i = 0; i < rows; ++i) QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Return);
}

}  // namespace

// By the keyboard alone: activity 2 chosen with the arrows and Enter, Tab
// on to the lower table, the start chosen as its predecessor, Shift+Tab back
// to "Tambahkan" and Space. Tab chose no row on its way; activity 2,
// renumbered by typing, stays the chosen one under its new number.
TEST_F(Program, JalurKritisByTheKeyboardAlone) {
    Form1->mnCPM->trigger();
    ASSERT_TRUE(Form17->isVisible());
    programfx::Activate(Form17);
    QTableWidget* g1 = Form17->StringGrid1;
    QTableWidget* g2 = Form17->StringGrid2;
    ChooseByKeys(g1, 2);
    ASSERT_EQ(Form17->Edit1->text(), "2");
    ASSERT_TRUE(TabTo(Form17->Button1));
    EXPECT_EQ(Form17->Edit1->text(), "2");
    EXPECT_TRUE(Form17->Edit2->text().isEmpty());
    ASSERT_TRUE(TabTo(g2));
    EXPECT_EQ(Form17->Edit1->text(), "2");
    EXPECT_TRUE(Form17->Edit2->text().isEmpty());
    QTest::keyClick(g2, Qt::Key_Down);  // the start, the first row offered
    QTest::keyClick(g2, Qt::Key_Up);
    QTest::keyClick(g2, Qt::Key_Return);
    ASSERT_EQ(Form17->Edit2->text(), "0");
    ASSERT_TRUE(TabTo(Form17->Button1, true));
    QTest::keyClick(Form17->Button1, Qt::Key_Space);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(RabItems[1].Pendahulu, "+0");
    EXPECT_EQ(CellText(g1, 2, KegColPendahulu), "+0");
    EXPECT_TRUE(CellText(g1, 1, KegColPendahulu).isEmpty());
    EXPECT_TRUE(PendahuluAkhir.isEmpty());

    // Activity 2 renumbered 7 in its cell, then 2 again: the choice follows it.
    ASSERT_TRUE(TabTo(g1, true));
    for (const char* typed : {"7", "2"}) {
        g1->editItem(g1->item(2, KegColNomor));
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor && editor->parentWidget() == g1->viewport());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
        EXPECT_EQ(CellText(g1, 2, KegColNomor), QString::fromLatin1(typed));
        EXPECT_EQ(Form17->Edit1->text(), QString::fromLatin1(typed));
        EXPECT_EQ(RabItems[1].NoKegiatan, QString::fromLatin1(typed));
    }
    Form17->close();
    EXPECT_TRUE(Form1->isEnabled());
}

// A numbered bill whose first item is deleted keeps the number 2 on its
// other item, which is now the end activity's number: "Tambahkan" and
// "Tampilkan" refuse it as a typed one is refused, and nothing is written.
TEST_F(Program, JalurKritisRefusesAStoredEndActivityNumber) {
    Form1->mnCPM->trigger();
    ASSERT_TRUE(Form17->isVisible());
    ASSERT_EQ(CellText(Form17->StringGrid1, 2, KegColNomor), "2");
    AddPredecessor(2, 0);  // item 2 after the start
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    Form17->close();

    // Item 1 (A.1) deleted from the bill's popup: "Hapus", then "Ya".
    QTableWidget* bill = Form1->StringGrid4;
    int row = -1;
    for (int r = 0; r < bill->rowCount(); ++r)
        if (CellText(bill, r, 1) == QStringLiteral("1")) row = r;
    ASSERT_GE(row, 0);
    const QRect cell = bill->visualItemRect(bill->item(row, 1));
    QTest::mouseClick(bill->viewport(), Qt::LeftButton, {}, cell.center());
    Form1->mhHapus4->trigger();
    ASSERT_TRUE(Form19 && Form19->isVisible());
    Form19->Button1->click();
    ASSERT_EQ(RabItems.size(), 1u);
    ASSERT_EQ(RabItems[0].NoKegiatan, "2");
    ASSERT_EQ(RabItems[0].Pendahulu, "+0");
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();

    Form1->mnCPM->trigger();
    ASSERT_TRUE(Form17->isVisible());
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    programfx::Activate(Form17);
    ChooseByKeys(Form17->StringGrid1, 2);  // the end activity
    ASSERT_EQ(Form17->SelectedKegiatanRecNo, -2);
    ChooseByKeys(Form17->StringGrid2, 1);  // the item numbered 2
    ASSERT_EQ(Form17->Edit2->text(), "2");
    const QByteArray before = testfiles::ReadBytes(DocFileName);
    ASSERT_TRUE(TabTo(Form17->Button1, true));
    QTest::keyClick(Form17->Button1, Qt::Key_Space);
    EXPECT_EQ(dialogs.messages, QStringList{KegiatanAkhirMsgText("2")}) << dialogs.messages.join(" | ").toStdString();
    dialogs.messages.clear();
    Form17->mnTampil1->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{KegiatanAkhirMsgText("2")}) << dialogs.messages.join(" | ").toStdString();
    EXPECT_TRUE(!Form32 || !Form32->isVisible());
    EXPECT_EQ(testfiles::ReadBytes(DocFileName), before);
    EXPECT_TRUE(PendahuluAkhir.isEmpty());
}
