// The divisions and analysis codes window with real widgets offscreen: its
// tables, the fields filled by clicks and by leaving a code field, the saves,
// the deletions through the Ya/Tidak window (actions 3 and 4), the coefficient
// editor opened from it, its other buttons, and the main menu entries.
#include "tests/prices/catalogue_fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "estimate/confirm_actions.h"
#include "estimate/main_window.h"
#include "estimate/confirm_window.h"
#include "core/numfmt.h"
#include "prices/catalogue.h"
#include "prices/method_files.h"

using namespace catfx;

namespace {

class CatalogueWindow : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The window is shown and events are processed before Tampil1 fills the divisions table,
        // so rows have screen rectangles for the clicks.
        w = new TForm3;
        w->show();
        QApplication::processEvents();
        w->Tampil1();
    }
    // A missing item gives an empty string instead of a null dereference.
    static QString Cell(QTableWidget* g, int row, int col) {
        const QTableWidgetItem* i = g->item(row, col);
        return i ? i->text() : QString();
    }
    static void ClickRow(QTableWidget* g, int row) {
        // The click lands on the centre of column 1 through the viewport, so the same handlers run
        // as for a user's click.
        const QRect r = g->visualItemRect(g->item(row, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    void Press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    TForm3* w = nullptr;
};

}  // namespace

TEST_F(CatalogueWindow, DivisionsAndTheAnalysesOfTheClickedOneWithPrices) {
    EXPECT_EQ(w->windowTitle(), CatalogueCaption());
    ASSERT_EQ(w->StringGrid1->rowCount(), 2);
    EXPECT_EQ(Cell(w->StringGrid1, 0, 1), "D1");
    EXPECT_EQ(Cell(w->StringGrid1, 0, 2), "Pekerjaan Tanah");
    // The hidden column 3 holds the record number: D2 is record 1.
    EXPECT_EQ(Cell(w->StringGrid1, 1, 3), "1");
    EXPECT_TRUE(w->StringGrid1->isColumnHidden(3));
    ClickRow(w->StringGrid1, 0);
    EXPECT_EQ(w->Text1->text(), "D1");
    EXPECT_EQ(w->Text2->text(), "Pekerjaan Tanah");
    EXPECT_EQ(SelKodeDivisi, "D1");
    ASSERT_EQ(w->StringGrid2->rowCount(), 1);
    EXPECT_EQ(Cell(w->StringGrid2, 0, 1), "ABC");
    EXPECT_EQ(Cell(w->StringGrid2, 0, 2), "Analisis ABC");
    EXPECT_EQ(Cell(w->StringGrid2, 0, 3), "m2");
    // ABC's record number, 5, and its price built from its coefficient lines, 103000.
    EXPECT_EQ(Cell(w->StringGrid2, 0, 4), "5");
    EXPECT_EQ(Cell(w->StringGrid2, 0, 5), FormatFloat("###,##0.#0", 103000));
    ClickRow(w->StringGrid2, 0);
    EXPECT_EQ(w->Text3->text(), "ABC");
    EXPECT_EQ(w->Text4->text(), "Analisis ABC");
    EXPECT_EQ(w->Combo2->currentText(), "m2");
    // the analyses are listed by the division code as stored
    SelKodeDivisi = "d1";
    // Analyses are listed by exact division code, so "d1" lists none even though D1 exists.
    w->Tampil2();
    EXPECT_EQ(w->StringGrid2->rowCount(), 0);
}

TEST_F(CatalogueWindow, LeavingACodeFieldFillsItsTexts) {
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, "d2");
    // Typing lowercase "d2" and pressing Enter moves the focus on, and the description of D2 is
    // filled in.
    QTest::keyClick(w->Text1, Qt::Key_Return);  // Enter moves on, leaving the field
    EXPECT_TRUE(w->Text2->hasFocus());
    EXPECT_EQ(w->Text2->text(), "Pekerjaan Beton");
    w->Text3->setFocus();
    QTest::keyClicks(w->Text3, "abc");
    // Moving the focus off Text3 fills the description and unit of ABC.
    w->Text4->setFocus();
    EXPECT_EQ(w->Text4->text(), "Analisis ABC");
    EXPECT_EQ(w->Combo2->currentText(), "m2");
}

TEST_F(CatalogueWindow, SavingAnAnalysisUpdatesItsRowAtOnce) {
    ClickRow(w->StringGrid1, 0);
    ClickRow(w->StringGrid2, 0);
    w->Text4->setFocus();  // leaving the code field fills the description from the catalogue
    w->Text4->setText("Galian baru");
    // Button5 saves the analysis, and its row in StringGrid2 shows the new description without
    // another click.
    Press(w->Button5);
    EXPECT_EQ(Messages(), QStringList{"Data sudah diperbarui/diedit..."});
    EXPECT_EQ(Cell(w->StringGrid2, 0, 2), "Galian baru");
    EXPECT_EQ(Text(Rec(5), pbfx::atm::Uraian), "Galian baru");
    // the same code under the other division is refused
    Messages().clear();
    // ABC stays in D1, so saving it under D2 is refused.
    w->Text1->setText("D2");
    Press(w->Button5);
    EXPECT_EQ(Messages(), QStringList{"Data sudah digunakan Kode Divisi: D1"});
    // a missing field gets its message and the focus
    Messages().clear();
    w->Text4->clear();
    Press(w->Button5);
    EXPECT_EQ(Messages(), QStringList{MissingUraianMsgText()});
    // The empty field both gets its message and receives the focus.
    EXPECT_TRUE(w->Text4->hasFocus());
}

TEST_F(CatalogueWindow, ANewAnalysisIsListedWithItsMethodFile) {
    w->Text1->setText("D2");
    w->Text3->setText("N.1");
    w->Text4->setText("Beton baru");
    w->Combo2->setEditText("m3");
    Press(w->Button5);
    EXPECT_EQ(Messages(), QStringList{"Data sudah ditambahkan"});
    // N.1 is listed before XYZ, though its record (11) comes after XYZ's (9).
    ASSERT_EQ(w->StringGrid2->rowCount(), 2);
    EXPECT_EQ(Cell(w->StringGrid2, 0, 1), "N.1");
    EXPECT_EQ(Cell(w->StringGrid2, 1, 1), "XYZ");
    // The method file holds the code and the description, each ending in CRLF.
    EXPECT_EQ(ReadBytes("Kode_Analisis/N.1.txt"), QByteArray("N.1\r\nBeton baru\r\n"));
}

TEST_F(CatalogueWindow, SavingADivisionUpdatesOrAddsItsRow) {
    ClickRow(w->StringGrid1, 1);
    w->Text2->setText("Beton bertulang");
    // Button2 saves the division that the clicked row filled in.
    Press(w->Button2);
    EXPECT_EQ(Messages(), QStringList{"Data Sudah diupdate"});
    EXPECT_EQ(Cell(w->StringGrid1, 1, 2), "Beton bertulang");
    // An unknown code is added as a third row.
    w->Text1->setText("D3");
    Press(w->Button2);
    EXPECT_EQ(Messages().back(), "Data sudah ditambahkan");
    ASSERT_EQ(w->StringGrid1->rowCount(), 3);
    EXPECT_EQ(Cell(w->StringGrid1, 2, 1), "D3");
    w->Text1->clear();
    Press(w->Button2);
    EXPECT_TRUE(w->Text1->hasFocus());
}

TEST_F(CatalogueWindow, DeletingAnAnalysisAsksThenYaDeletes) {
    WriteText("Kode_Analisis/ABC.txt", "ABC\r\n");
    ClickRow(w->StringGrid1, 0);
    ClickRow(w->StringGrid2, 0);
    // Button6 opens Form19 with question 4 and disables the catalogue window while it waits.
    Press(w->Button6);
    ASSERT_TRUE(Form19 && Form19->isVisible());
    EXPECT_EQ(Form19->Label1->text(), "Kode Analisis ABC ini akan Dihapus?");
    EXPECT_EQ(ConfirmAction, 4);
    EXPECT_FALSE(w->isEnabled());
    // whatever changes the shared values meanwhile, "Ya" deletes the code asked about
    CurKodeAnalisis = "xyz";
    Press(Form19->Button1);
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->StringGrid2->rowCount(), 0);
    for (int pos : {5, 6, 7, 8}) EXPECT_EQ(uint8_t(Rec(pos)[0]), 0) << pos;
    // XYZ's header keeps its kind 4.
    EXPECT_EQ(uint8_t(Rec(9)[0]), 4);
    EXPECT_FALSE(QFile::exists("Kode_Analisis/ABC.txt"));
}

TEST_F(CatalogueWindow, TidakDeletesNothing) {
    const QByteArray before = folder->DbBytes();
    ClickRow(w->StringGrid1, 0);
    Press(w->Button3);
    ASSERT_TRUE(Form19->isVisible());
    // The label shows the question's carriage return as a newline.
    EXPECT_TRUE(Form19->Label1->text().startsWith("Divisi D1 akan Dihapus?\n"));
    EXPECT_EQ(ConfirmAction, 3);
    EXPECT_FALSE(w->isEnabled());
    // Button2 of Form19 answers Tidak, which re-enables the window and writes nothing.
    Press(Form19->Button2);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(folder->DbBytes(), before);
    // an empty code only moves the focus
    w->Text1->clear();
    w->Text3->clear();
    Press(w->Button3);
    EXPECT_TRUE(w->Text1->hasFocus());
    Press(w->Button6);
    EXPECT_TRUE(w->Text3->hasFocus());
    EXPECT_FALSE(Form19->isVisible());
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(CatalogueWindow, DeletingADivisionThroughYa) {
    WriteText("Kode_Analisis/ABC.txt", "ABC\r\n");
    WriteText("Kode_Analisis/XYZ.txt", "XYZ\r\n");
    ClickRow(w->StringGrid1, 0);
    Press(w->Button3);
    // Ya on question 3 removes D1, its analyses and ABC.txt, and refreshes both tables.
    Press(Form19->Button1);
    EXPECT_TRUE(w->isEnabled());
    ASSERT_EQ(w->StringGrid1->rowCount(), 1);
    EXPECT_EQ(Cell(w->StringGrid1, 0, 1), "D2");
    EXPECT_EQ(w->StringGrid2->rowCount(), 0);
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"Kode_Analisis/XYZ.txt", "bangrava.vdb"}));
}

TEST_F(CatalogueWindow, CoefficientEditorNeedsAnAnalysisOfTheCatalogue) {
    // Button7 with empty fields gives the incomplete-entry message and focuses the division code.
    Press(w->Button7);
    EXPECT_EQ(Messages(), QStringList{IncompleteEntryMsgText()});
    EXPECT_TRUE(w->Text1->hasFocus());
    // ABC is not in D2, so the editor does not open.
    w->Text1->setText("D2");
    w->Text3->setText("ABC");
    w->Combo2->setEditText("m2");
    Messages().clear();
    Press(w->Button7);
    EXPECT_EQ(Messages(), QStringList{"Kode Analisis dan Kode Pekerjaan tidak ada atau tidak bersesuaian..."});
    EXPECT_TRUE(!Form12 || !Form12->isVisible());

    // "d1" matches, the editor opens, and the catalogue window hides. It starts on labour
    // (category 2), listing L01 and L02.
    w->Text1->setText("d1");
    w->Text4->setText("Analisis ABC");
    Press(w->Button7);
    ASSERT_TRUE(Form12 && Form12->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ResourceCategory, 2);
    EXPECT_EQ(Form12->LKP->text(), "ABC: Analisis ABC");
    EXPECT_EQ(Form12->Label7->text(), "Kode Tenaga Kerja");
    EXPECT_EQ(Form12->StringGrid3->rowCount(), 2);  // the labour prices
    // Closing the editor shows the catalogue window again with the typed division kept.
    Form12->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(SelKodeDivisi, "d1");
}

// A labour code another program stored in Windows-1252 ("L\xE9" "1"): picked in
// the coefficient editor, its field shows it as the price list prints it, and
// the line is saved with the code's stored bytes, so that it finds its price.
TEST_F(CatalogueTest, AStoredWindows1252CodeIsShownAsPrintedAndSavedAsStored) {
    std::vector<QByteArray> db = Catalogue();
    // A labour price whose stored code is not UTF-8 is appended as record 14.
    db.push_back(fx::priceItem(akTenaga, "L\xE9" "1", 250000));
    folder->Db(db);
    auto* w = new TForm3;
    w->show();
    QApplication::processEvents();
    w->Tampil1();
    w->Text1->setText("d1");
    w->Text3->setText("ABC");
    w->Text4->setText("Analisis ABC");
    w->Combo2->setEditText("m2");
    QTest::mouseClick(w->Button7, Qt::LeftButton);
    ASSERT_TRUE(Form12 && Form12->isVisible());
    QTableWidget* g = Form12->StringGrid3;
    int row = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 1) && EncodeStoredText(g->item(r, 1)->text()) == QByteArray("L\xE9" "1")) row = r;
    ASSERT_GE(row, 0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, 1)).center());
    // Clicking the row copies the code into Text6 as the grid displays it.
    EXPECT_EQ(Form12->Text6->text(), QStringLiteral("Lé1"));
    Form12->Text5->setFocus();
    QTest::keyClicks(Form12->Text5, "2");
    // Typing coefficient 2 and pressing Enter saves the line.
    QTest::keyClick(Form12->Text5, Qt::Key_Return);
    int saved = 0;
    // Rec returns something other than 344 bytes past the last record, which ends the scan.
    // Exactly one labour line of ABC must hold the stored code bytes with coefficient 2, and the
    // messages are shown if not.
    for (int pos = 0; Rec(pos).size() == 344; ++pos) {
        const QByteArray rec = Rec(pos);
        if (uint8_t(rec[0]) == akKoefTenaga && Text(rec, 288) == "ABC" && Text(rec, 1) == "L\xE9" "1" &&
            F64(rec, 328) == 2.0)
            ++saved;
    }
    EXPECT_EQ(saved, 1) << Messages().join(" | ").toStdString();
}

TEST_F(CatalogueWindow, HelpUnitsAndCopyButtons) {
    int topic = -1;
    int units = 0;
    // The hooks are replaced to record calls: Button4 asks for help topic 6 and Button9 for the
    // units once.
    CatalogueHooks().ShowHelp = [&](int t) { topic = t; };
    CatalogueHooks().ShowUnits = [&] { ++units; };
    Press(w->Button4);
    EXPECT_EQ(topic, 6);
    Press(w->Button9);
    EXPECT_EQ(units, 1);
    EXPECT_TRUE(w->isEnabled());
    // the default help hook sets the topic even when no help window exists
    ResetCatalogueHooks();
    // The default hook records topic 6 in HelpTopic.
    Press(w->Button4);
    EXPECT_EQ(HelpTopic, 6);
}

TEST_F(CatalogueWindow, MainMenuEntriesAndClosing) {
    TForm1* main = new TForm1;
    Form1 = main;
    // The menu reuses the existing Form3 rather than making another.
    InstallCatalogueMenu(main);
    EXPECT_EQ(Form3, w);
    main->FillSatuanCombos();
    // The fixture holds a single unit record, so Combo2 gets one entry.
    EXPECT_EQ(w->Combo2->count(), 1);
    w->hide();
    // The menu entry shows the catalogue window and disables the main window.
    main->MnAHSBaru->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(w->StringGrid1->rowCount(), 2);
    main->StringGrid2->setRowCount(3);
    // Closing re-enables the main window, clears its StringGrid2 and refills its StringGrid1 with
    // two rows.
    w->close();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(main->StringGrid2->rowCount(), 0);
    EXPECT_EQ(main->StringGrid1->rowCount(), 2);

    // "Salin Analisis": the copy window opens and the main window is enabled
    // again when Form3 closes
    main->MnAHSBaru->trigger();
    // Button10 hides the catalogue window, opens the copy window and re-enables the main window.
    // Closing Form20 then re-enables it again.
    Press(w->Button10);
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(Form20 && Form20->isVisible());
    EXPECT_TRUE(main->isEnabled());
    main->setEnabled(false);
    Form20->close();
    EXPECT_TRUE(main->isEnabled());

    // Opened from the menu, the copy window disables the main window.
    main->MnAHSCopy->trigger();
    EXPECT_TRUE(Form20->isVisible());
    EXPECT_FALSE(main->isEnabled());
    Form20->close();
    // The catalogue windows are destroyed before the main window they were installed on.
    DestroyCatalogueWindows();
    Form1 = nullptr;
    delete main;
}

TEST_F(CatalogueWindow, ResizeScalesAgainst640By480) {
    // At twice 640 by 480, the geometry doubles from (0,184,216,296), and the row height goes from
    // 20 to 30.
    w->resize(1280, 960);
    QApplication::processEvents();
    w->FormResize();
    EXPECT_EQ(w->StringGrid1->geometry(), QRect(0, 368, 432, 592));
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 14);
    EXPECT_EQ(w->StringGrid1->verticalHeader()->defaultSectionSize(), 30);
    // Column widths are fractions of the 432-wide grid: 0.1875 x 432 = 81 and 0.75 x 432 = 324.
    EXPECT_EQ(w->StringGrid1->columnWidth(1), 81);   // 0.1875
    EXPECT_EQ(w->StringGrid1->columnWidth(2), 324);  // 0.75
    EXPECT_EQ(w->StringGrid2->columnWidth(2), 840 * 21 / 34);
    EXPECT_EQ(w->Button8->font().pointSize(), 18);
    // Back at 640 by 480 the base geometry, font and row height return.
    w->resize(640, 480);
    QApplication::processEvents();
    w->FormResize();
    EXPECT_EQ(w->StringGrid1->geometry(), QRect(0, 184, 216, 296));
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 10);
    EXPECT_EQ(w->StringGrid1->verticalHeader()->defaultSectionSize(), 20);
}
