// The recapitulation, lump-sum and method-statement entries through the
// assembled program: the windows they open and what those windows do there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/bill_entry.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "documents/recap/borongan_window.h"
#include "documents/method/method_statement.h"
#include "documents/method/method_statement_window.h"
#include "documents/paper/print_frame.h"
#include "documents/recap/recap_detail_window.h"
#include "documents/recap/recap_window.h"
#include "tests/app/program_fixture.h"
#include "tests/support/recording_canvas.h"

namespace {

using programfx::Program;

// Collects the text of every row of one column, with an empty string where a row has no item, so
// the list's length always equals the row count.
QStringList Column(QTableWidget* g, int col) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, col) ? g->item(r, col)->text() : QString());
    return out;
}

// The fixture's bill uses one labour code, L01, at 100,000; its quantity is 1 + 1,125 = 1,126, so
// the total label reads 112,600,000.
TEST_F(Program, RekapTenagaListsTheLabourAndRevisesItsPrice) {
    Form1->mnRekapT->trigger();
    ASSERT_TRUE(Form5->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    EXPECT_EQ(Form5->windowTitle(), RekapCaption(2));
    EXPECT_EQ(Form5->Label1->text(), RekapHeading(2));
    EXPECT_TRUE(Form5->GroupBox1->isVisibleTo(Form5));
    // L01: 0.1 x 10 + 0.75 x 1,500
    EXPECT_EQ(Column(Form5->StringGrid1, RekapColKode), QStringList{QStringLiteral("L01")});
    EXPECT_EQ(Column(Form5->StringGrid1, RekapColVolume),
              QStringList{FormatFloat(RekapQuantityFormat(), 1126)});
    EXPECT_EQ(Form5->Label3->text(), FormatFloat(QStringLiteral("#,##0"), 112600000));

    // Setting the search text is enough to refilter the grid: "PEK" still keeps the one row while
    // the lower-case code matches none.
    Form5->Text9->setText(QStringLiteral("PEK"));
    EXPECT_EQ(Form5->StringGrid1->rowCount(), 1);
    Form5->Text9->setText(QStringLiteral("l01"));  // the code is not searched
    EXPECT_EQ(Form5->StringGrid1->rowCount(), 0);
    // Clearing brings the row back; without it the click below would find no row 0.
    Form5->Text9->clear();

    // The click handler loads the chosen resource's code into Label5 and its price into Text10,
    // which Button3 then saves as the revised price.
    Form5->StringGrid1->setCurrentCell(0, RekapColUraian);
    Form5->StringGrid1Click();
    EXPECT_EQ(Form5->Label5->text(), QStringLiteral("L01"));
    EXPECT_EQ(Form5->Text10->text(), QStringLiteral("100000"));
    Form5->Text10->setText(QStringLiteral("120000"));
    // The revision reports once, stores the price in the labour list and recomputes the total as
    // 1,126 x 120,000 = 135,120,000.
    Form5->Button3->click();
    EXPECT_EQ(dialogs.messages, QStringList{RekapRevisedMsgText()});
    EXPECT_EQ(TenagaList.front().Harga, 120000);
    EXPECT_EQ(Form5->Label3->text(), FormatFloat(QStringLiteral("#,##0"), 1126 * 120000.0));
    // the bill was priced again: A.1 = 0.1 x 120,000 + 2 x 1,500
    EXPECT_EQ(RabItems.front().HargaSatuan, 15000);

    // Closing gives the main window back and empties the grid, so the next opening fills it
    // afresh.
    Form5->close();
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(Form5->StringGrid1->rowCount(), 0);
}

// Without a chosen row the detail menu only reports and opens nothing. With L01 chosen it replaces
// the recap by Form13, which lists A.1 and B.1, the two analyses whose terms make up 1,126.
// Closing Form13 brings back the recap, not the main window, which stays disabled.
TEST_F(Program, RincianDetailShowsTheItemsOfOneResourceAndComesBack) {
    Form1->mnRekapT->trigger();
    Form5->mnRincianR->trigger();
    EXPECT_EQ(dialogs.last(), RekapNothingChosenMsgText());
    EXPECT_FALSE(Form13->isVisible());

    Form5->StringGrid1->setCurrentCell(0, RekapColKode);
    Form5->StringGrid1Click();
    Form5->mnRincianR->trigger();
    ASSERT_TRUE(Form13->isVisible());
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    EXPECT_EQ(Form13->windowTitle(), QStringLiteral("Rincian Rekapitulasi"));
    EXPECT_EQ(Column(Form13->StringGrid1, 1), (QStringList{QStringLiteral("A.1"), QStringLiteral("B.1")}));
    Form13->close();
    EXPECT_TRUE(Form5->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
}

// The material lump-sum recap, caption kind 5, hides the search, the price group and the total.
// The later openings check that the labour recap also hides the search while the material recap
// shows it, so each kind sets it when it opens.
TEST_F(Program, BoronganMaterialHidesTheSearchUntilARecapShowsIt) {
    Form1->MenuItem7->trigger();
    ASSERT_TRUE(Form5->isVisible());
    EXPECT_EQ(Form5->windowTitle(), RekapCaption(5));
    EXPECT_FALSE(Form5->Text9->isVisibleTo(Form5));
    EXPECT_FALSE(Form5->GroupBox1->isVisibleTo(Form5));
    EXPECT_FALSE(Form5->Label3->isVisibleTo(Form5));
    // every analysis of the bill, B.1 with no material part
    EXPECT_EQ(Column(Form5->StringGrid1, RekapColKode), (QStringList{QStringLiteral("A.1"), QStringLiteral("B.1")}));
    EXPECT_EQ(Column(Form5->StringGrid1, RekapColHarga)[1], QStringLiteral("0"));
    Form5->close();
    Form1->mnRekapT->trigger();
    EXPECT_FALSE(Form5->Text9->isVisibleTo(Form5));
    Form5->close();
    Form1->mnRekapM->trigger();
    EXPECT_TRUE(Form5->Text9->isVisibleTo(Form5));
    Form5->close();
}

// Row 1 is B.1 at 75,000 per unit. The lump-sum window opens without disabling the main window and
// shows 75,000 x 1,500 = 112,500,000, with one resource line of 0.75 x 1,500 = 1,125.
TEST_F(Program, BoronganPopupOpensTheLumpSumOfTheChosenItem) {
    Form1->FillRabItemGrid();
    Form1->StringGrid4->setCurrentCell(1, 2);  // B.1, volume 1,500
    Form1->mn4BorongT->trigger();
    ASSERT_TRUE(Form4->isVisible());
    EXPECT_TRUE(Form1->isEnabled());
    EXPECT_EQ(Form4->Edit1->text(), FormatFloat(AmountDisplayFormat(), 75000));
    EXPECT_EQ(Form4->Edit3->text(), FormatFloat(AmountDisplayFormat(), 75000.0 * 1500));
    ASSERT_EQ(Form4->StringGrid1->rowCount(), 1);
    EXPECT_EQ(Form4->StringGrid1->item(0, 3)->text(), FormatFloat(QStringLiteral("###,##0.###0"), 1125));
}

// The window opens over a disabled main window. B.1 has no file in the fixture, so exactly one
// message names it while the statement is still assembled.
TEST_F(Program, MetodePelaksanaanAssemblesPrintsAndCopiesTheStatement) {
    Form1->mnMetodec->trigger();
    ASSERT_TRUE(Form16->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    EXPECT_EQ(Form16->windowTitle(), QStringLiteral("Metode Pelaksanaan"));
    // one message naming the file and its item, with this system's folder separator
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("File: \"Kode_Analisis") + QDir::separator() +
                                            QStringLiteral("B.1.txt\" tidak ada. Item: \"Galian tanah biasa\".")});
    const QStringList lines = Form16->Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("METODE PELAKSANAAN"), QStringLiteral("PEKERJAAN GEDUNG SERBAGUNA")}));
    EXPECT_EQ(lines[6], QStringLiteral("Lapangan dibersihkan dari semak dan sampah."));
    EXPECT_EQ(lines[9], QStringLiteral("Bandung, 2 Mei 2024"));
    EXPECT_EQ(lines.back(), QStringLiteral("Direktur"));

    Form16->Button2->click();
    EXPECT_EQ(QApplication::clipboard()->text(), Form16->Memo1->toPlainText());
    EXPECT_EQ(dialogs.last(), MetodeCopiedMsgText());

    // A long line is printed as the paper wraps it: every word, none past
    // the frame's right edge, whatever the width of the view.
    Form16->Memo1->appendPlainText(QString(80, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("kata ")));
    // Eighty repetitions of "kata " make a 400-character line; narrowing the view to 200 pixels
    // shows that the print wraps by the paper, not by the view.
    Form16->resize(200, Form16->height());
    auto canvas = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::Letter);
    RecordingCanvas* c = canvas.get();
    // The callback hands the canvas's ownership to the print, so c keeps the raw pointer for
    // reading the calls afterwards.
    dialogs.printer = [&canvas] { return std::move(canvas); };
    Form16->Button1->click();
    EXPECT_EQ(c->title(), QStringLiteral("PRJ-01_Metode"));
    // More text calls than memo blocks means lines were wrapped, and equal simplified text means
    // no word was lost. Each call is measured at its own font size on a separate canvas of the
    // same resolution.
    EXPECT_GT(c->texts().size(), size_t(Form16->Memo1->document()->blockCount()));
    EXPECT_EQ(c->textStrings().join(QLatin1Char(' ')).simplified(), Form16->Memo1->toPlainText().simplified());
    RecordingCanvas measure(300);
    for (const CanvasCall* t : c->texts()) {
        measure.setFontSize(t->font.size);
        EXPECT_LE(t->x() + measure.textWidth(t->text), 2350) << t->text.toStdString();
    }

    Form16->close();
    EXPECT_TRUE(Form1->isEnabled());
}

// A method file written by another program (Windows-1252 bytes) shows, and
// is copied, with its characters.
TEST_F(Program, MetodePelaksanaanShowsAFileOfAnotherProgramWithItsCharacters) {
    // The bytes are written raw with CR LF ends, so only the program's reading decides which
    // characters \xB3 and \xE9 become.
    QFile f(MetodeNewFilePath(QStringLiteral("A.1")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("A.1\r\nPembersihan lapangan\r\nTanah dipadatkan 1 m\xB3, caf\xE9\r\n");
    f.close();
    Form1->mnMetodec->trigger();
    ASSERT_TRUE(Form16->isVisible());
    const QStringList lines = Form16->Memo1->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines[6], QStringLiteral("Tanah dipadatkan 1 m\u00B3, caf\u00E9"));
    Form16->Button2->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("m\u00B3, caf\u00E9")));
    Form16->close();
}

TEST_F(Program, MetodePelaksanaanNeedsDivisionsAndAFittingSchedule) {
    // With no division rows the command only shows the empty-grid message.
    Form1->StringGrid3->setRowCount(0);
    Form1->mnMetodec->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{EmptyGridMsgText()});
    EXPECT_FALSE(Form16->isVisible());

    dialogs.messages.clear();
    Form1->FillRabDivisiGrid();
    // The schedule is checked before the memo is rebuilt, so the text set just before must survive
    // the refusal.
    RabItems.back().Durasi = 50;  // beyond the project's ten weeks
    Form16->Memo1->setPlainText(QStringLiteral("tetap"));
    Form1->mnMetodec->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(Form16->isVisible());
    EXPECT_EQ(Form16->Memo1->toPlainText(), QStringLiteral("tetap"));
}

TEST_F(Program, RekapNeedsAValidPercentage) {
    // A percentage of -150 is refused with the minimum message before the recap opens.
    Form1->Text8->setText(QStringLiteral("-150"));
    Form1->mnRekapA->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{NaikTurunMinimumMsgText()});
    EXPECT_FALSE(Form5->isVisible());
}

// A total no double holds (a labour price of 1.7e308 over 1,126 hours) stops
// the print and the workbook before their dialogs, as the bill's do.
TEST_F(Program, RekapOutputsStopOnATotalNoDoubleHolds) {
    // The first opening shows the recap opens with the normal prices; the second uses the same
    // window with 1.7e308 x 1,126, which no double holds.
    Form1->mnRekapT->trigger();
    ASSERT_TRUE(Form5->isVisible());
    Form5->close();
    TenagaList.front().Harga = 1.7e308;  // L01
    Form1->mnRekapT->trigger();
    ASSERT_TRUE(Form5->isVisible());
    for (QPushButton* b : {Form5->Button1, Form5->Button2}) {
        dialogs.messages.clear();
        b->click();
        EXPECT_EQ(dialogs.messages, QStringList{TotalTooLargeText()}) << b->text().toStdString();
    }
    // No printer or file dialog was asked for, so the check stops both outputs before any dialog.
    EXPECT_TRUE(dialogs.printerNames.isEmpty());
    EXPECT_TRUE(dialogs.fileTitles.isEmpty());
    Form5->close();
}

// Without a document name the recap refuses, and the new-document command asks for its file once.
// With a name, an empty bill still opens an empty recap.
TEST_F(Program, RekapRefusesWithoutADocumentButOpensOnAnEmptyBill) {
    DocFileName.clear();
    Form1->mnRekapT->trigger();
    EXPECT_EQ(dialogs.messages.value(0), RequireDocumentMsgText());
    EXPECT_EQ(dialogs.fileTitles.size(), 1);  // the new-document command asks for its file
    EXPECT_FALSE(Form5->isVisible());

    DocFileName = QStringLiteral("tanpajudul.kprj");
    RabItems.clear();
    Form1->MenuItem6->trigger();
    ASSERT_TRUE(Form5->isVisible());
    EXPECT_EQ(Form5->StringGrid1->rowCount(), 0);
    Form5->close();  // reads the bill again
    // Emptied again because the close read the bill back in; the all-items recap then shows zero
    // rows and a total of "0".
    RabItems.clear();
    Form1->mnRekapA->trigger();
    EXPECT_EQ(Form5->StringGrid1->rowCount(), 0);
    EXPECT_EQ(Form5->Label3->text(), QStringLiteral("0"));
}

}  // namespace
