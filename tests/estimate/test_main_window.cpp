// The main window with real widgets: its tables, their clicks, the entry
// fields with their key filters, the store buttons and the views.
#include "tests/estimate/main_window_support.h"

#include "core/loaders.h"
#include "core/messages.h"
#include "core/records.h"
#include "ui/stored_text_fields.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace form1test;

namespace {

// Each test starts in a new working folder with the sample database under the default name. Start
// then builds the program's windows on that folder, so every test sees the same catalogue.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<WorkFolder>();
        WriteFile(DefaultDbFileName, SampleDatabase());
    }
    // The working folder is dropped at the end of each test, so files never leak into the next
    // one.
    void TearDown() override { w.reset(); }

    // Starts the program's main window on the given default document.
    void Start(const std::vector<QByteArray>& doc = {}) {
        // The default document is written before CreateWindows, so start-up opens it. It is not
        // shown in the tables until a refresh.
        if (!doc.empty()) WriteFile(DefaultDocFileName, doc);
        CreateWindows();
        f = Form1;
        // the windows shown by start-up and by a document read are not part of these tests
        StartupHooks().ShowHistoryWindow = [] {};
        f->mnRevisi->setVisible(false);
        f->show();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        // Start-up must show no dialog; any message it did show is joined into the failure text.
        ASSERT_TRUE(w->dialogs.messages.isEmpty()) << w->dialogs.messages.join("|").toStdString();
        // A normal 800x600 window and processed events give fixed item positions, which ClickCell
        // relies on.
        f->setWindowState(Qt::WindowNoState);
        f->resize(800, 600);
        QApplication::processEvents();
    }
    // The click goes to the centre of the cell on the viewport, so real mouse handling runs:
    // selection first, then the click handler. An invalid rect means the cell is not shown, and
    // the helper stops there.
    static void ClickCell(QTableWidget* g, int row, int col) {
        const QRect r = g->visualItemRect(g->item(row, col));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    static QString Cell(QTableWidget* g, int row, int col) {
        const QTableWidgetItem* i = g->item(row, col);
        // A cell with no item reads as an empty string instead of dereferencing null.
        return i ? i->text() : QString();
    }
    QByteArray Doc() const { return ReadFile(DefaultDocFileName); }
    // Chooses catalogue division `row` and analysis `arow` by clicks.
    void ChooseAnalysis(int row, int arow) {
        // Column 1 is clicked because column 0 of every table has width 0 and cannot be hit.
        ClickCell(f->StringGrid1, row, 1);
        ClickCell(f->StringGrid2, arow, 1);
    }

    std::unique_ptr<WorkFolder> w;
    TForm1* f = nullptr;
};

}  // namespace

TEST_F(MainWindow, TablesAndTheirColumns) {
    Start();
    struct Grid {
        QTableWidget* g;
        QStringList titles;
        std::vector<int> hidden;
    };
    const std::vector<Grid> grids = {
        {f->StringGrid1, {"Divisi", "Keterangan"}, {}},
        {f->StringGrid2, {"Analisis", "Keterangan", "Satuan"}, {}},
        {f->StringGrid3, {"No", "Divisi", "Uraian", "Title"}, {4}},
        {f->StringGrid4,
         {"No", "Analisis", "Uraian", "Volume", "Satuan", "Harga_Satuan", "Sub_Total", "Durasi", "Mulai",
          "Kode_SNI", "vol", "Hsat", "Sub Devisi", "Title"},
         {10, 11, 12, 14}},
    };
    for (const Grid& g : grids) {
        // Each table has one more column than titles. Titles start at column 1, and column 0 has
        // width 0.
        ASSERT_EQ(g.g->columnCount(), g.titles.size() + 1);
        EXPECT_EQ(g.g->columnWidth(0), 0);
        for (int c = 1; c < g.g->columnCount(); ++c) {
            EXPECT_EQ(g.g->horizontalHeaderItem(c)->text(), g.titles[c - 1]);
            const bool hidden = std::find(g.hidden.begin(), g.hidden.end(), c) != g.hidden.end();
            EXPECT_EQ(g.g->isColumnHidden(c), hidden) << c;
            // A hidden column must also have width 0.
            if (hidden) { EXPECT_EQ(g.g->columnWidth(c), 0); }
        }
        EXPECT_TRUE(g.g->alternatingRowColors());
        EXPECT_EQ(g.g->palette().color(QPalette::AlternateBase), QColor(225, 250, 250));
        EXPECT_FALSE(g.g->verticalHeader()->isVisible());
    }
    EXPECT_EQ(f->centralWidget()->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(f->Button1->text(), QStringLiteral("Segarkan RAB"));
    EXPECT_EQ(f->Button2->text(), QStringLiteral("Bersih"));
    EXPECT_EQ(f->Button3->text(), QStringLiteral("Simpan"));
    EXPECT_EQ(f->Button10->text(), QStringLiteral("Simpan Naik(+)/(-)"));
    EXPECT_EQ(f->Button11->text(), QStringLiteral("Simpan PPN"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->tampak1->isVisible());
    EXPECT_FALSE(f->Panel1->isVisible());
    EXPECT_FALSE(f->ProgressBar1->isVisible());
}

TEST_F(MainWindow, MenuEntriesOfThisWindowAndHiddenPlaces) {
    Start();
    EXPECT_TRUE(f->MnKeluar1->isVisible());
    EXPECT_TRUE(f->MenuItem3->isVisible());
    EXPECT_TRUE(f->MenuItem4->isVisible());
    EXPECT_TRUE(f->mnSemuadata->isVisible());
    EXPECT_EQ(f->MenuItem3->text(), QStringLiteral("Tampilan Satu Layar"));
    EXPECT_EQ(f->mnFile->title(), QStringLiteral("File"));
    EXPECT_EQ(f->MenuItem2->title(), QStringLiteral("Data_RAB"));
    // entries of other windows wait for their handler, in their place
    EXPECT_FALSE(f->mnBuka->isVisible());
    EXPECT_FALSE(f->mnCetak->menuAction()->isVisible());
    int opened = 0;
    f->InstallMenuHandler(f->mnRAB, [&] { ++opened; });
    EXPECT_TRUE(f->mnRAB->isVisible());
    EXPECT_TRUE(f->mnCetak->menuAction()->isVisible());
    f->mnRAB->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f->mnCetak->actions().indexOf(f->mnRAB), 1);
}

TEST_F(MainWindow, CatalogueDivisionClickListsItsAnalysesExactly) {
    Start();
    // The sample catalogue has three divisions, shown in byte order: A, B, a.
    ASSERT_EQ(f->StringGrid1->rowCount(), 3);
    // Column 2 is the description. Any cell of the row selects that division.
    ClickCell(f->StringGrid1, 1, 2); // "B"
    EXPECT_EQ(SelKodeDivisi, QStringLiteral("B"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral("B"));
    EXPECT_EQ(f->Text7->text(), QStringLiteral("Pekerjaan Tanah"));
    ASSERT_EQ(f->StringGrid2->rowCount(), 1);
    EXPECT_EQ(Cell(f->StringGrid2, 0, 1), QStringLiteral("B.1"));
    EXPECT_EQ(Cell(f->StringGrid2, 0, 2), QStringLiteral("Galian tanah biasa"));
    EXPECT_EQ(Cell(f->StringGrid2, 0, 3), QStringLiteral("m3"));
    // "a" differs from "A" only in letter case: only its own analysis
    ClickCell(f->StringGrid1, 2, 1);
    ASSERT_EQ(f->StringGrid2->rowCount(), 1);
    EXPECT_EQ(Cell(f->StringGrid2, 0, 1), QStringLiteral("X.9"));
    // a division without analyses leaves only the title row
    DivisiList.push_back(TATM{});
    DivisiList.back().KodeDivisi = QStringLiteral("Z");
    // FillDivisiGrid rebuilds the table from DivisiList in byte order. "Z" (0x5A) sorts before "a"
    // (0x61), so it lands on row 2.
    f->FillDivisiGrid();
    ASSERT_EQ(Cell(f->StringGrid1, 2, 1), QStringLiteral("Z")); // byte order: "Z" before "a"
    ClickCell(f->StringGrid1, 2, 1);
    EXPECT_EQ(SelKodeDivisi, QStringLiteral("Z"));
    // The header is not counted as a row, so a division without analyses gives zero rows.
    EXPECT_EQ(f->StringGrid2->rowCount(), 0);
}

TEST_F(MainWindow, SortingByATitleClickChangesOnlyTheOrderShown) {
    Start();
    // by "Keterangan": Divisi huruf kecil, Pekerjaan Persiapan, Pekerjaan Tanah
    const QHeaderView* h = f->StringGrid1->horizontalHeader();
    // The click goes 5 pixels inside the header section of column 2, at half the header height.
    QTest::mouseClick(f->StringGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    EXPECT_EQ(Cell(f->StringGrid1, 0, 1), QStringLiteral("a"));
    EXPECT_EQ(Cell(f->StringGrid1, 2, 1), QStringLiteral("B"));
    EXPECT_EQ(DivisiList.front().KodeDivisi, QStringLiteral("A")); // the list itself is unchanged
    // the click handler reads the row as shown
    ClickCell(f->StringGrid1, 2, 1);
    EXPECT_EQ(SelKodeDivisi, QStringLiteral("B"));
    // a second click reverses
    QTest::mouseClick(f->StringGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    EXPECT_EQ(Cell(f->StringGrid1, 0, 1), QStringLiteral("B"));
}

// Text8 holds an up/down percentage. Typing 10 gives a factor of 1.1, and the A.1 price of 13000
// becomes 13000 * 1.1 = 14300.
TEST_F(MainWindow, AnalysisClickFillsTheEntryWithTheFactoredPrice) {
    Start();
    QTest::keyClicks(f->Text8, "10");
    ChooseAnalysis(0, 0); // A / A.1
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("A.1"));
    EXPECT_EQ(f->Text6->text(), QStringLiteral("Pembersihan lapangan"));
    EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("m2"));
    EXPECT_EQ(f->Text4->text(), QStringLiteral("14300"));
    EXPECT_NEAR(HargaFaktor, 1.1, 1e-12);
    // A catalogue price cannot be typed over: the field becomes read-only and is coloured, and
    // focus moves on to the volume.
    EXPECT_TRUE(f->Text4->isReadOnly());
    EXPECT_EQ(f->Text4->palette().color(QPalette::Base), QColor(153, 180, 209));
    EXPECT_TRUE(f->Text5->hasFocus());
    // The current analysis code is kept in lower case while the combo still shows A.1.
    EXPECT_EQ(CurKodeAnalisis, QStringLiteral("a.1"));
}

TEST_F(MainWindow, EnteringTheAnalysisTableWithTheKeyboardTakesItsRow) {
    Start();
    ClickCell(f->StringGrid1, 1, 1);
    f->Text2->setFocus();
    QApplication::processEvents();
    // Entering the analysis table by Tab takes its current row just as a click does: B.1 with its
    // price of 75000.
    f->StringGrid2->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("B.1"));
    EXPECT_EQ(f->Text4->text(), QStringLiteral("75000"));
    EXPECT_TRUE(f->Text5->hasFocus());
}

// Entering an empty analysis table takes no row. Text8 holds "abc", yet no message appears, so the
// factor check does not run in this case.
TEST_F(MainWindow, EnteringAnEmptyCatalogueTableTakesNoTitleRow) {
    Start();
    f->Text8->setText("abc");
    f->StringGrid2->setFocus(Qt::TabFocusReason); // no division chosen: no analyses
    QApplication::processEvents();
    EXPECT_TRUE(f->Combo1->currentText().isEmpty());
    EXPECT_TRUE(f->Text6->text().isEmpty());
    EXPECT_TRUE(w->dialogs.messages.isEmpty());
    EXPECT_TRUE(SelKodeDivisi.isEmpty());
}

TEST_F(MainWindow, FactorCheckOnAnalysisClick) {
    Start();
    struct Case {
        const char* typed;
        QString message;
        double factor;
    };
    // -99 is the lowest accepted percentage and gives a factor of 0.01, so 13000 becomes 130.
    // -99.5 is below the minimum, and "5-" is not a number. Both leave the price empty and put
    // focus back in Text8.
    for (const Case& c : std::vector<Case>{{"-99", {}, 0.01},
                                           {"-99.5", NaikTurunMinimumMsgText(), 0},
                                           {"5-", NotNumberMsgText(), 0}}) {
        f->Text8->clear();
        f->Text4->clear();
        QTest::keyClicks(f->Text8, c.typed);
        w->dialogs.messages.clear();
        ChooseAnalysis(0, 0);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w->dialogs.messages.isEmpty()) << c.typed;
            EXPECT_NEAR(HargaFaktor, c.factor, 1e-12);
            EXPECT_EQ(f->Text4->text(), QStringLiteral("130")) << c.typed;
        } else {
            EXPECT_EQ(w->dialogs.messages.value(0), c.message) << c.typed;
            EXPECT_TRUE(f->Text8->hasFocus()) << c.typed;
            EXPECT_TRUE(f->Text4->text().isEmpty()) << c.typed;
        }
    }
    // an empty field becomes "0" at the next check
    f->Text8->clear();
    ChooseAnalysis(0, 0);
    EXPECT_EQ(f->Text8->text(), QStringLiteral("0"));
    EXPECT_EQ(f->Text4->text(), QStringLiteral("13000"));
}

TEST_F(MainWindow, KeyFiltersOfTheNumberFields) {
    Start();
    // the tests run with "." as the decimal separator
    struct Case {
        QLineEdit* field;
        const char* typed;
        const char* shown;
    };
    // "ls" is a code whose price is typed by hand, and Combo1Change unlocks Text4 so the filter
    // can be tried on it.
    f->Combo1->setCurrentIndex(f->Combo1->findText("ls"));
    f->Combo1Change(); // hand-priced: the price can be typed
    // A comma becomes the decimal point. Text5 and Text4 drop letters and every minus sign, Text10
    // drops letters, and Text8 keeps a minus even after digits ("5-"), which is left for the
    // number check to catch later.
    for (const Case& c : std::vector<Case>{{f->Text5, "1,5", "1.5"},
                                           {f->Text5, "-2x.5", "2.5"},
                                           {f->Text4, "12a,5-", "12.5"},
                                           {f->Text8, "-1,5", "-1.5"},
                                           {f->Text8, "5-", "5-"},
                                           {f->Text10, "1x0", "10"}}) {
        c.field->clear();
        QTest::keyClicks(c.field, c.typed);
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    EXPECT_TRUE(w->dialogs.messages.isEmpty());
}

TEST_F(MainWindow, OnACommaSystemAPointBecomesAComma) {
    // The locale is saved here and restored before any ASSERT can return early, so later tests
    // keep "." as the separator.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    Start();
    QTest::keyClicks(f->Text8, "2.5");
    EXPECT_EQ(f->Text8->text(), QStringLiteral("2,5"));
    ChooseAnalysis(0, 0);
    // With a comma separator, 2,5 percent gives a factor of 1.025, and 13000 * 1.025 = 13325.
    EXPECT_NEAR(HargaFaktor, 1.025, 1e-12);
    EXPECT_EQ(f->Text4->text(), QStringLiteral("13325"));
    QTest::keyClicks(f->Text5, "1.5");
    EXPECT_EQ(f->Text5->text(), QStringLiteral("1,5"));
    QTest::keyClick(f->Text5, Qt::Key_Return);
    const QByteArray doc = Doc();
    QLocale::setDefault(before);
    EXPECT_TRUE(w->dialogs.messages.isEmpty()) << w->dialogs.messages.join("|").toStdString();
    ASSERT_GE(doc.size(), 2 * RecordLayout::VorbSize);
    // The item record may come first or second in the file, so the volume is read from whichever
    // record has kind dkRabItem.
    EXPECT_DOUBLE_EQ(DocRecordAt(doc, 0).Kind == dkRabItem ? DocRecordAt(doc, 0).Volume
                                                               : DocRecordAt(doc, 1).Volume,
                     1.5);
}

TEST_F(MainWindow, SimpanChecksTheFieldsInOrderAndFocusesTheFirstEmpty) {
    Start();
    // The fields are checked in order and focus goes to the first empty one. With everything empty
    // that is Text2.
    QTest::mouseClick(f->Button3, Qt::LeftButton);
    EXPECT_EQ(w->dialogs.messages, QStringList{EmptyFieldMsgText()});
    EXPECT_TRUE(f->Text2->hasFocus());
    // everything but the analysis code
    f->Text2->setText("A");
    f->Text7->setText("Pekerjaan Persiapan");
    f->Combo2->setEditText("m2");
    f->Text4->setText("100");
    f->Text5->setText("2");
    f->Text6->setText("Uraian");
    w->dialogs.messages.clear();
    QTest::mouseClick(f->Button3, Qt::LeftButton);
    EXPECT_EQ(w->dialogs.messages, QStringList{EmptyFieldMsgText()});
    EXPECT_TRUE(f->Combo1->hasFocus());
    // a volume that is not a number (typed past the filter)
    f->Combo1->setCurrentIndex(f->Combo1->findText("Taksir"));
    f->Text5->setText("2-");
    w->dialogs.messages.clear();
    QTest::mouseClick(f->Button3, Qt::LeftButton);
    EXPECT_EQ(w->dialogs.messages, QStringList{NotNumberMsgText()});
    EXPECT_TRUE(f->Text5->hasFocus());
    EXPECT_EQ(Doc().size(), 0);
}

TEST_F(MainWindow, AddingItemsThroughTheFields) {
    Start();
    // catalogue item: division A, analysis A.1, volume typed, Enter
    ChooseAnalysis(0, 0);
    // "12,5" goes through the key filter and is stored as 12.5.
    QTest::keyClicks(f->Text5, "12,5");
    QTest::keyClick(f->Text5, Qt::Key_Return);
    EXPECT_TRUE(w->dialogs.messages.isEmpty()) << w->dialogs.messages.join("|").toStdString();
    // stored, refreshed, the analysis fields cleared, the division kept
    QByteArray doc = Doc();
    // The first item of a division also writes a division record, so the document holds two
    // records: the item at position 0 and the division at position 1.
    ASSERT_EQ(doc.size(), 2 * RecordLayout::VorbSize);
    EXPECT_EQ(DocRecordAt(doc, 0).Nomor, 1);
    EXPECT_DOUBLE_EQ(DocRecordAt(doc, 0).Volume, 12.5);
    EXPECT_EQ(DocRecordAt(doc, 1).Kind, dkDivisi);
    ASSERT_EQ(f->StringGrid4->rowCount(), 1);
    ASSERT_EQ(f->StringGrid3->rowCount(), 1);
    EXPECT_EQ(Cell(f->StringGrid4, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(f->StringGrid4, 0, 4), QStringLiteral("12.50"));
    // Column 6 is the price and column 7 the subtotal, 12.5 * 13000 = 162,500. Hidden column 11
    // holds the bare price, 12 the bare volume and 14 the record position, here 0.
    EXPECT_EQ(Cell(f->StringGrid4, 0, 6), QStringLiteral("13,000"));
    EXPECT_EQ(Cell(f->StringGrid4, 0, 7), QStringLiteral("162,500"));
    EXPECT_EQ(Cell(f->StringGrid4, 0, 11), QStringLiteral("13000"));
    EXPECT_EQ(Cell(f->StringGrid4, 0, 12), QStringLiteral("12.5"));
    EXPECT_EQ(Cell(f->StringGrid4, 0, 14), QStringLiteral("0"));
    // Hidden column 4 of the division table holds the position of the division record, here 1.
    EXPECT_EQ(Cell(f->StringGrid3, 0, 4), QStringLiteral("1"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("162,500"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral("A"));
    EXPECT_EQ(f->Text7->text(), QStringLiteral("Pekerjaan Persiapan"));
    EXPECT_TRUE(f->Text5->text().isEmpty());
    EXPECT_TRUE(f->Text4->text().isEmpty());
    EXPECT_TRUE(f->Text6->text().isEmpty());
    EXPECT_TRUE(f->Combo1->currentText().isEmpty());
    EXPECT_TRUE(f->Combo2->currentText().isEmpty());

    // hand-priced item in the same division: "Taksir" unlocks the price
    f->Combo1->setCurrentIndex(f->Combo1->findText("Taksir"));
    f->Combo1Change();
    EXPECT_FALSE(f->Text4->isReadOnly());
    QTest::keyClicks(f->Text6, "Pekerjaan lain");
    f->Combo2->setEditText("ls");
    QTest::keyClicks(f->Text4, "250000");
    QTest::keyClicks(f->Text5, "1");
    // Enter in the price field also stores. The item gets number 2, and no new division record is
    // written because division A already has one. The total becomes 162,500 + 250,000 = 412,500.
    QTest::keyClick(f->Text4, Qt::Key_Return);
    doc = Doc();
    ASSERT_EQ(doc.size(), 3 * RecordLayout::VorbSize);
    EXPECT_EQ(DocRecordAt(doc, 2).Nomor, 2);
    EXPECT_EQ(DocRecordAt(doc, 2).KodeAnalisis, QStringLiteral("Taksir"));
    EXPECT_DOUBLE_EQ(DocRecordAt(doc, 2).HargaSatuan, 250000);
    ASSERT_EQ(f->StringGrid4->rowCount(), 2);
    EXPECT_EQ(Cell(f->StringGrid4, 1, 6), QStringLiteral("250,000"));
    EXPECT_EQ(f->StringGrid3->rowCount(), 1);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("412,500"));

    // choosing a catalogue code afterwards locks the price again and fills it
    f->Combo1->setCurrentIndex(f->Combo1->findText("B.1"));
    f->Combo1Change();
    // A catalogue code locks the price again and fills it, along with the division and the unit,
    // from that analysis.
    EXPECT_TRUE(f->Text4->isReadOnly());
    EXPECT_EQ(f->Text4->text(), QStringLiteral("75000"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral("B"));
    EXPECT_EQ(f->Text7->text(), QStringLiteral("Pekerjaan Tanah"));
    EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("m3"));
    EXPECT_TRUE(w->dialogs.messages.isEmpty());
}

// An analysis code another program stored in Windows-1252 ("A.\xE9" "2") is
// listed as the prints show it, and picked from the list, it is the stored
// code that finds its analysis.
TEST_F(MainWindow, AStoredWindows1252AnalysisCodeIsListedAsPrintedAndTakenAsStored) {
    std::vector<QByteArray> db = SampleDatabase();
    // The appended analysis gets the code built from those bytes, under division A.
    db.push_back(Atm(akAnalisis, "", "Galian khusus", "m3", 0, DecodeStoredText(QByteArray("A.\xE9" "2")), "A"));
    WriteFile(DefaultDbFileName, db);
    Start();
    const int i = f->Combo1->findText(QStringLiteral("A.é2"));
    ASSERT_GE(i, 0);
    f->Combo1->setCurrentIndex(i);
    f->Combo1Change();
    EXPECT_EQ(f->Text6->text(), QStringLiteral("Galian khusus"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral("A"));
    EXPECT_EQ(f->Combo2->currentText(), QStringLiteral("m3"));
    // Encoding the combo's text gives back the same bytes, so the lookup uses the stored code.
    EXPECT_EQ(EncodeStoredText(StoredText(f->Combo1)), QByteArray("A.\xE9" "2"));
}

TEST_F(MainWindow, EnterInThePriceFieldChecksItFirst) {
    Start();
    f->Combo1->setCurrentIndex(f->Combo1->findText("ls"));
    f->Combo1Change();
    f->Text4->setText("1-");
    // The price "1-" is set directly, since the filter would drop the minus. Enter checks it and
    // gives the not-a-number message.
    QTest::keyClick(f->Text4, Qt::Key_Return);
    EXPECT_EQ(w->dialogs.messages, QStringList{NotNumberMsgText()});
}

TEST_F(MainWindow, BersihEmptiesTheEntry) {
    Start();
    ChooseAnalysis(0, 0);
    f->Text5->setText("3");
    QTest::mouseClick(f->Button2, Qt::LeftButton);
    for (QLineEdit* e : {f->Text2, f->Text7, f->Text4, f->Text5, f->Text6}) EXPECT_TRUE(e->text().isEmpty());
    EXPECT_TRUE(f->Combo1->currentText().isEmpty());
    EXPECT_TRUE(f->Combo2->currentText().isEmpty());
    // The entry is emptied, but the price field stays read-only.
    EXPECT_TRUE(f->Text4->isReadOnly()); // not changed
}

TEST_F(MainWindow, MendFirstSaveNumbersAgainstTheUnreadDefaultDocument) {
    // The default document already holds a division and items 1 to 3, but the tables are empty
    // because start-up does not read it into them.
    Start({Divisi(1, "A", "Pekerjaan Persiapan"), Item(1, "A", "A.1", "x", "m2", 1, 1),
           Item(2, "A", "A.1", "y", "m2", 2, 1), Item(3, "A", "A.1", "z", "m2", 3, 1)});
    EXPECT_EQ(f->StringGrid4->rowCount(), 0);
    ChooseAnalysis(0, 0);
    QTest::keyClicks(f->Text5, "4");
    QTest::mouseClick(f->Button3, Qt::LeftButton);
    const QByteArray doc = Doc();
    // The save numbers against the records in the file, so the new item gets number 4. Division A
    // is found there as well, so no second division record is added and the file has five records.
    ASSERT_EQ(doc.size(), 5 * RecordLayout::VorbSize); // no second division record
    EXPECT_EQ(DocRecordAt(doc, 4).Nomor, 4);
    EXPECT_EQ(DocRecordAt(doc, 4).Kind, dkRabItem);
    // the refresh after the save shows the whole document
    EXPECT_EQ(f->StringGrid4->rowCount(), 4);
    EXPECT_EQ(f->StringGrid3->rowCount(), 1);
}

TEST_F(MainWindow, LeavingThePercentageFieldsStoresThem) {
    Start({Item(1, "A", "ls", "Borongan", "ls", 4, 250000)});
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    // One item of 4 * 250000 gives a total of 1,000,000.
    EXPECT_EQ(f->Label2->text(), QStringLiteral("1,000,000"));
    EXPECT_EQ(f->Text10->text(), QStringLiteral("0"));
    f->Text10->setFocus();
    QApplication::processEvents();
    f->Text10->selectAll();
    QTest::keyClicks(f->Text10, "10");
    // Leaving Text10 stores a dkPpn record with 10 as its HargaSatuan and refreshes. The total
    // becomes 1,000,000 * 1.1 = 1,100,000.
    QTest::keyClick(f->Text10, Qt::Key_Tab); // leaves the field: stored, refreshed
    QByteArray doc = Doc();
    ASSERT_EQ(doc.size(), 2 * RecordLayout::VorbSize);
    EXPECT_EQ(DocRecordAt(doc, 1).Kind, dkPpn);
    EXPECT_DOUBLE_EQ(DocRecordAt(doc, 1).HargaSatuan, 10);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("1,100,000"));
    EXPECT_EQ(f->Text10->text(), QStringLiteral("10"));

    // the up/down percentage: "Simpan Naik(+)/(-)" writes and refreshes
    f->Text8->clear();
    QTest::keyClicks(f->Text8, "-99");
    // Button10 stores the percentage as a dkNaikTurun record. -99 gives a factor of 0.01.
    QTest::mouseClick(f->Button10, Qt::LeftButton);
    doc = Doc();
    ASSERT_EQ(doc.size(), 3 * RecordLayout::VorbSize);
    EXPECT_EQ(DocRecordAt(doc, 2).Kind, dkNaikTurun);
    EXPECT_DOUBLE_EQ(DocRecordAt(doc, 2).HargaSatuan, -99);
    EXPECT_NEAR(HargaFaktor, 0.01, 1e-12);
    EXPECT_EQ(f->Text8->text(), QStringLiteral("-99"));
    // refused below -99: nothing written
    f->Text8->setText("-99.5");
    w->dialogs.messages.clear();
    // -99.5 is refused with the minimum message. Focus returns to Text8 and the document is
    // unchanged.
    QTest::mouseClick(f->Button10, Qt::LeftButton);
    EXPECT_EQ(w->dialogs.messages, QStringList{NaikTurunMinimumMsgText()});
    EXPECT_TRUE(f->Text8->hasFocus());
    EXPECT_EQ(Doc(), doc);
}

TEST_F(MainWindow, SimpanPpnWithTextThatIsNotANumberReachesTheErrorMessage) {
    Start();
    const QByteArray before = Doc();
    f->Text10->clear();
    QTest::keyClicks(f->Text10, "1-0");
    // Button11 with text that is not a number shows one message that quotes the text, and writes
    // nothing.
    QTest::mouseClick(f->Button11, Qt::LeftButton);
    ASSERT_EQ(w->dialogs.messages.size(), 1);
    EXPECT_TRUE(w->dialogs.messages[0].contains("1-0")) << w->dialogs.messages[0].toStdString();
    EXPECT_EQ(Doc(), before);
    // leaving the field with such a text stores nothing and says nothing
    w->dialogs.messages.clear();
    f->Text10->setFocus();
    QApplication::processEvents();
    // Leaving the field with the same text neither stores nor warns; only the button reports.
    QTest::keyClick(f->Text10, Qt::Key_Tab);
    EXPECT_TRUE(w->dialogs.messages.isEmpty());
    EXPECT_EQ(Doc(), before);
}

TEST_F(MainWindow, BillDivisionClickListsItsItemsByNumber) {
    // The document holds divisions A and B, and items 5, 2, 3 and 4 in that file order. Item 4 is
    // a sub-division heading, shown by its last argument of 1.
    Start({Divisi(1, "A", "Persiapan"), Divisi(2, "B", "Tanah"), Item(5, "A", "ls", "a5", "ls", 1, 1),
           Item(2, "B", "ls", "b2", "ls", 1, 1), Item(3, "A", "ls", "a3", "ls", 1, 1),
           Item(4, "A", "ls", "kepala", "", 1, 1, 1)});
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    ASSERT_EQ(f->StringGrid4->rowCount(), 4);
    // Clicking a division of the bill lists only its items, sorted by number: 3, 4, 5.
    ClickCell(f->StringGrid3, 0, 2);
    EXPECT_EQ(SelRabKodeDivisi, QStringLiteral("A"));
    ASSERT_EQ(f->StringGrid4->rowCount(), 3);
    EXPECT_EQ(Cell(f->StringGrid4, 0, 1), QStringLiteral("3"));
    EXPECT_EQ(Cell(f->StringGrid4, 1, 1), QStringLiteral("4"));
    EXPECT_EQ(Cell(f->StringGrid4, 2, 1), QStringLiteral("5"));
    EXPECT_EQ(Cell(f->StringGrid4, 0, 6), QStringLiteral("1.00")); // the per-division price format
    // a sub-division heading shows number, code, description, division, kind, position only
    for (int c : {4, 5, 6, 7, 8, 9, 11, 12}) EXPECT_TRUE(Cell(f->StringGrid4, 1, c).isEmpty()) << c;
    // Column 13 is the kind (1 for a heading), column 10 the division, and column 14 the record
    // position: item 4 is record 5, after the two divisions and three items.
    EXPECT_EQ(Cell(f->StringGrid4, 1, 13), QStringLiteral("1"));
    EXPECT_EQ(Cell(f->StringGrid4, 1, 10), QStringLiteral("A"));
    EXPECT_EQ(Cell(f->StringGrid4, 1, 14), QStringLiteral("5"));
    // "Tampilkan Semua Data": every item, still by number
    f->mnSemuadata->trigger();
    ASSERT_EQ(f->StringGrid4->rowCount(), 4);
    EXPECT_EQ(Cell(f->StringGrid4, 0, 1), QStringLiteral("2"));
    EXPECT_EQ(Cell(f->StringGrid4, 3, 1), QStringLiteral("5"));
}

TEST_F(MainWindow, ItemClickRemembersTheRow) {
    Start({Divisi(1, "A", "Persiapan"), Item(7, "A", "ls", "Mobilisasi", "ls", 1, 1)});
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    ClickCell(f->StringGrid4, 0, 3);
    // SelItemRecNo is the record position, 1, behind the single division record. The other values
    // come from the row clicked.
    EXPECT_EQ(SelItemRecNo, QStringLiteral("1"));
    EXPECT_EQ(SelItemKodeDivisi, QStringLiteral("A"));
    EXPECT_EQ(SelItemNo, QStringLiteral("7"));
    EXPECT_EQ(SelItemKodeAnalisis, QStringLiteral("ls"));
    EXPECT_EQ(SelItemUraian, QStringLiteral("Mobilisasi"));
    // kept across refreshes
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    // A refresh leaves the remembered item as it was.
    EXPECT_EQ(SelItemNo, QStringLiteral("7"));
}

TEST_F(MainWindow, GrandTotalZoom) {
    Start({Item(1, "A", "ls", "x", "ls", 4, 250000)});
    QTest::mouseClick(f->Button1, Qt::LeftButton);
    QEvent enter(QEvent::Enter);
    // Pointer entry on Label2 shows the total enlarged in tampak1. Entering tampak1 hides it
    // again, and so does leaving Label2.
    QApplication::sendEvent(f->Label2, &enter);
    EXPECT_TRUE(f->tampak1->isVisible());
    EXPECT_EQ(f->tampak1->text(), QStringLiteral("1,000,000"));
    QApplication::sendEvent(f->tampak1, &enter);
    EXPECT_FALSE(f->tampak1->isVisible());
    QApplication::sendEvent(f->Label2, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f->Label2, &leave);
    EXPECT_FALSE(f->tampak1->isVisible());
    // the number fields preview what is typed
    QTest::keyClicks(f->Text5, "1234.5");
    EXPECT_TRUE(f->tampak1->isVisible());
    // Typed digits are previewed with grouping, so 1234.5 shows as 1,234.5.
    EXPECT_EQ(f->tampak1->text(), QStringLiteral("1,234.5"));
    // a text the program puts in shows no preview, and takes away the one of the old text
    f->Text5->clear();
    // Text set by the program shows no preview and hides the one that was showing.
    EXPECT_FALSE(f->tampak1->isVisible());
    f->Text4->setText(QStringLiteral("2500000"));
    EXPECT_FALSE(f->tampak1->isVisible());
    QTest::keyClicks(f->Text5, "1");
    QTest::keyClick(f->Text5, Qt::Key_Backspace);
    EXPECT_TRUE(f->tampak1->isVisible());
    EXPECT_EQ(f->tampak1->text(), QStringLiteral("?????"));
    QTest::keyClicks(f->Text5, "7");
    EXPECT_EQ(f->tampak1->text(), QStringLiteral("7"));
    QApplication::sendEvent(f->Text5, &leave);
    EXPECT_FALSE(f->tampak1->isVisible());
    f->Text8->setText("5-");
    QApplication::sendEvent(f->Text8, &enter);
    EXPECT_EQ(f->tampak1->text(), QStringLiteral("?????"));
}

TEST_F(MainWindow, OneScreenViewAndBack) {
    Start();
    f->resize(640, 480);
    QApplication::processEvents();
    // The one-screen view hides the entry fields and buttons and shows Panel1. Both tables move to
    // y 0 and are 50 pixels shorter than the 480-high window, 430. The item table stays at x 269.
    f->MenuItem3->trigger();
    for (QWidget* c : std::initializer_list<QWidget*>{f->Text2, f->Combo2, f->Text4, f->Text5, f->Text6, f->Text7,
                                                      f->Text8, f->Combo1, f->Button1, f->Button2, f->Button3,
                                                      f->Button10})
        EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(f->Panel1->isVisible());
    EXPECT_EQ(f->StringGrid4->y(), 0);
    EXPECT_EQ(f->StringGrid4->height(), 480 - 50);
    EXPECT_EQ(f->StringGrid3->y(), 0);
    EXPECT_EQ(f->StringGrid3->height(), 430);
    EXPECT_EQ(f->StringGrid4->x(), 269);
    // the red "X" goes back to the initial view
    QTest::mouseClick(f->Panel1, Qt::LeftButton);
    EXPECT_FALSE(f->Panel1->isVisible());
    EXPECT_TRUE(f->Text5->isVisible());
    // After going back, the tables return to these positions at the 640x480 window size: both at y
    // 352 and 99 high, the division table at x 0 and the item table at x 269.
    EXPECT_EQ(f->StringGrid4->geometry(), QRect(269, 352, 373, 99));
    EXPECT_EQ(f->StringGrid3->geometry(), QRect(0, 352, 272, 99));
    // the popup entries do the same
    f->MnPerbesar->trigger();
    EXPECT_TRUE(f->Panel1->isVisible());
    f->mnPerkecil->trigger();
    EXPECT_FALSE(f->Panel1->isVisible());
}
