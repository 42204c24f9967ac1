// The coefficient editor: its rules over a real database file (saving,
// deleting, totals and shares, copying coefficients with a multiplier) and
// the window with real widgets offscreen.
#include "tests/prices/catalogue_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QTableWidget>
#include <QTest>

#include "core/messages.h"
#include "core/numfmt.h"
#include "prices/catalogue.h"
#include "prices/coefficients.h"
#include "core/number_limits.h"

using namespace catfx;

namespace {

// Fixture over the catalogue database that adds helpers to build the exact bytes a coefficient
// record should hold and to write decimals the way the current locale reads them.
class Coefficients : public CatalogueTest {
protected:
    // Turns a literal written with '.' into text in the locale's decimal separator; with a comma
    // separator, "1.25" becomes "1,25". The parsers under test then see what a user would type.
    static QString Dec(const char* t) { return QString::fromLatin1(t).replace('.', DecimalSeparator()); }
    // A coefficient line as the editor writes it.
    static QByteArray Line(uint8_t kind, const QByteArray& analisis, const QByteArray& kode, double koef,
                           const QByteArray& divisi) {
        // The record starts zero-filled, so every field the editor does not write must also be
        // zero in the stored record for the whole-record comparisons to pass.
        QByteArray r(344, '\0');
        // The first byte is the record kind; the deletion tests check this byte alone and expect 0
        // once a line is deleted.
        r[0] = char(kind);
        fx::text(r, atm::Kode, kode);
        fx::text(r, atm::KodeAnalisis, analisis);
        fx::text(r, atm::KodeDivisi, divisi);
        // The coefficient is stored as a double, so a whole-record match also needs the parsed
        // text to give the exact same bits as the literal.
        fx::f64(r, atm::Koefisien, koef);
        return r;
    }
};

// Fixture that opens the coefficient window for analysis ABC of division D1 with unit m2, the way
// a user would from the catalogue window.
class CoefficientWindow : public Coefficients {
protected:
    void SetUp() override {
        Coefficients::SetUp();
        form3 = new TForm3;
        // The fields are filled before the button is pressed because the editor takes the open
        // analysis, its division and its unit from them.
        form3->Text1->setText("D1");
        form3->Text3->setText("ABC");
        form3->Text4->setText("Analisis ABC");
        form3->Combo2->setEditText("m2");
        form3->show();
        form3->Button7Click();
        // The editor is reached through the global Form12 that the button sets; it must exist and
        // be shown, or every window test stops here.
        w = Form12;
        ASSERT_TRUE(w && w->isVisible());
        // Lets the shown window lay out, so visualItemRect returns real positions for the clicks
        // below.
        QApplication::processEvents();
    }
    static QString Cell(QTableWidget* g, int row, int col) {
        // Returns an empty string for a cell with no item, so a missing cell fails the comparison
        // instead of crashing.
        const QTableWidgetItem* i = g->item(row, col);
        return i ? i->text() : QString();
    }
    static void ClickRow(QTableWidget* g, int row) {
        // Scrolls first so the centre of the cell lies inside the viewport; otherwise the click
        // could land outside it.
        g->scrollToItem(g->item(row, 1));
        const QRect r = g->visualItemRect(g->item(row, 1));
        // A real mouse click on column 1, so the grid's own selection handlers run as they would
        // for a user.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    static int RowOf(QTableWidget* g, const QString& kode) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (Cell(g, r, 1) == kode) return r;
        // Gives -1 when no row holds the code in column 1.
        return -1;
    }
    void Press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QString Share(double sub, double total) {
        // Builds the expected share label. For 50000 of 103000 the percent is 48.5436…, which the
        // totals test writes as 48.54 through the same format.
        return FormatFloat("###,##0.#0", sub) + " (" + FormatFloat("##0.#0", sub / total * 100) + "%)";
    }
    TForm3* form3 = nullptr;
    TForm12* w = nullptr;
};

}  // namespace

// ---- Rules ---------------------------------------------------------------------------------------------

TEST_F(Coefficients, SavingALineCreatesItThenUpdatesItInAnyCase) {
    // ABC has no L02 line yet, so the save reuses free record 11 instead of appending, and the
    // labour list grows from 2 to 3.
    TKoefSaveResult r = SaveKoefLine(CategoryTenaga, "D1", "ABC", "L02", Dec("1.25"));
    EXPECT_EQ(r.status, KoefSave::Saved);
    EXPECT_TRUE(r.added);
    EXPECT_EQ(r.recNo, 11);
    EXPECT_EQ(Rec(11), Line(akKoefTenaga, "ABC", "L02", 1.25, "D1"));
    EXPECT_EQ(KoefTenagaList.size(), 3u);

    // The same line named in another letter case: the line is the same one,
    // written with the codes as given and the new coefficient.
    r = SaveKoefLine(CategoryTenaga, "d1", "abc", "l02", Dec("0.75"));
    // Division, analysis and resource code are matched ignoring case, so this save overwrites
    // record 11 rather than adding a line.
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.recNo, 11);
    EXPECT_EQ(Rec(11), Line(akKoefTenaga, "abc", "l02", 0.75, "d1"));
    // 14 records before and after: the update was written in place.
    EXPECT_EQ(folder->DbCount(), 14);

    // no free record left: a new line goes to the end
    r = SaveKoefLine(CategoryMaterial, "D1", "ABC", "M02", "0");
    // With record 11 taken there is no free record left, so the line goes at index 14, the count
    // before the save.
    EXPECT_EQ(r.recNo, 14);
    EXPECT_EQ(Rec(14), Line(akKoefMaterial, "ABC", "M02", 0.0, "D1"));
    // Successful saves put no message on screen.
    EXPECT_TRUE(Messages().isEmpty());
}

// A labour item stored as "l.01" and saved again in the price window as
// "L.01" no longer prices the line that names it "l.01" (labour codes are
// matched exactly). Saving the line again, picking "L.01" with the same
// coefficient, writes the code as picked: the analysis is priced again.
TEST_F(Coefficients, SavingALineAgainWritesTheCodeAsPicked) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    // The stored price item now differs in case from the line that names it.
    recs[2] = fx::priceItem(akTenaga, "L.01", 100000);               // was "l.01"
    recs[6] = fx::koefLine(akKoefTenaga, "abc", "l.01", 0.5, "d1");  // the line as it was saved
    folder->Db(recs);
    // The subtotal is 0 here because labour codes are matched exactly, so "l.01" finds no price
    // under "L.01".
    EXPECT_EQ(ComputeAhspTotals(CategoryTenaga, "ABC").Subtotal, 0.0);
    // Record 6 is kept to compare the coefficient's eight bytes after the rewrite.
    const QByteArray before = Rec(6);

    const TKoefSaveResult r = SaveKoefLine(CategoryTenaga, "D1", "ABC", "L.01", FloatToText(0.5));
    EXPECT_EQ(r.status, KoefSave::Saved);
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.recNo, 6);
    EXPECT_EQ(Rec(6), Line(akKoefTenaga, "ABC", "L.01", 0.5, "D1"));
    // The coefficient kept its bytes: it was saved as it shows.
    EXPECT_EQ(Rec(6).mid(atm::Koefisien, 8), before.mid(atm::Koefisien, 8));
    // 0.5 x 100000 = 50000 once the code matches the stored item.
    EXPECT_EQ(ComputeAhspTotals(CategoryTenaga, "ABC").Subtotal, 50000.0);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(Coefficients, RefusedSaves) {
    // A snapshot of the whole database; each refusal below must leave every byte as it was.
    const QByteArray before = folder->DbBytes();
    // An empty resource is refused first, even though the coefficient "1" is valid.
    EXPECT_EQ(SaveKoefLine(CategoryTenaga, "D1", "ABC", "", "1").status, KoefSave::NoResource);
    EXPECT_EQ(SaveKoefLine(CategoryTenaga, "D1", "ABC", "L01", "").status, KoefSave::EmptyKoef);
    EXPECT_EQ(SaveKoefLine(CategoryTenaga, "D1", "ABC", "L01", "1x").status, KoefSave::NotNumber);
    // Both 1e11 and the exponent form "1e200" parse as numbers but pass the largest quantity
    // allowed.
    EXPECT_EQ(SaveKoefLine(CategoryTenaga, "D1", "ABC", "L01", "100000000000").status, KoefSave::TooLarge);
    EXPECT_EQ(SaveKoefLine(CategoryTenaga, "D1", "ABC", "L01", "1e200").status, KoefSave::TooLarge);
    // Each refusal adds exactly one message, in the order of the calls.
    EXPECT_EQ(Messages(), (QStringList{NoResourceMsgText(), EmptyFieldMsgText(), NotNumberMsgText(),
                                       QuantityTooLargeText(), QuantityTooLargeText()}));
    EXPECT_EQ(folder->DbBytes(), before);
}

TEST_F(Coefficients, TotalsAndShares) {
    // Totals find the analysis whatever the letter case; KoefRowsOfAnalysis below does not.
    TAhspTotals t = ComputeAhspTotals(CategoryTenaga, "abc");
    // 103000 = labour 50000 + equipment 50000 + material 3000. The labour share is 50000 / 103000
    // = 48.54%, and material is 3000 / 103000 = 2.91%.
    EXPECT_EQ(t.Total, 103000);
    EXPECT_EQ(t.Subtotal, 50000);
    EXPECT_EQ(t.Caption, "Total AHSP = " + FormatFloat("###,##0.#0", 103000));
    EXPECT_EQ(t.Label10, FormatFloat("###,##0.#0", 50000) + " (" + FormatFloat("##0.#0", 48.54) + "%)");
    t = ComputeAhspTotals(CategoryAlat, "ABC");
    EXPECT_EQ(t.Subtotal, 50000);
    t = ComputeAhspTotals(CategoryMaterial, "ABC");
    EXPECT_EQ(t.Label10, FormatFloat("###,##0.#0", 3000) + " (" + FormatFloat("##0.#0", 2.91) + "%)");
    // An unknown analysis has a total of 0, and the label shows "0" instead of a share.
    t = ComputeAhspTotals(CategoryTenaga, "TIDAKADA");
    EXPECT_EQ(t.Label10, "0");
    EXPECT_EQ(t.Caption, "Total AHSP = " + FormatFloat("###,##0.#0", 0));
}

TEST_F(Coefficients, RowsOfAnAnalysisAreMatchedExactly) {
    std::vector<TKoefRow> rows = KoefRowsOfAnalysis(CategoryTenaga, "ABC");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Kode, "L01");
    EXPECT_EQ(rows[0].Uraian, "Nama L01");
    EXPECT_EQ(rows[0].Koefisien, 0.5);
    // RecNo is the index of the line's record, which the delete call below takes as the text "6".
    EXPECT_EQ(rows[0].RecNo, 6);
    EXPECT_TRUE(KoefRowsOfAnalysis(CategoryTenaga, "abc").empty());
}

TEST_F(Coefficients, DeletingALine) {
    // The arguments are the chosen code, the count of rows in the line table, the code in the
    // selected row and that row's record number as text. Each refusal below breaks exactly one of
    // these.
    EXPECT_EQ(DeleteKoefLine(CategoryTenaga, "", 1, "L01", "6"), KoefDelete::EmptyCode);
    EXPECT_EQ(DeleteKoefLine(CategoryTenaga, "L01", 0, "", ""), KoefDelete::NoRows);
    EXPECT_EQ(DeleteKoefLine(CategoryTenaga, "L02", 1, "L01", "6"), KoefDelete::WrongRow);
    EXPECT_EQ(DeleteKoefLine(CategoryTenaga, "L01", 1, "L01", "7"), KoefDelete::NotFound);
    // Four refusals give three messages: NoRows adds none.
    EXPECT_EQ(Messages(), (QStringList{EmptyFieldMsgText(), "Pilih dahulu data yang akan dihapus dari tabel 1.",
                                       "Data gagal Terhapus..."}));
    // No refusal touched record 6.
    EXPECT_EQ(uint8_t(Rec(6)[0]), akKoefTenaga);
    EXPECT_EQ(DeleteKoefLine(CategoryTenaga, "L01", 1, "L01", "6"), KoefDelete::Deleted);
    // Deleting clears the kind byte and leaves the record in place as a free record; the labour
    // list drops from 2 lines to 1.
    EXPECT_EQ(uint8_t(Rec(6)[0]), 0);
    EXPECT_EQ(KoefTenagaList.size(), 1u);
}

// ---- Copying coefficients -------------------------------------------------------------------------------

// The target T (division DT) and the source S hold labour lines; k = 2.
TEST_F(Coefficients, EveryAdditionOfACopyCounts) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    // Record 11, the free record, becomes the header of target T in D1, so every new line below is
    // appended.
    recs[11] = fx::analisis("T", "D1");
    recs.push_back(fx::koefLine(akKoefTenaga, "T", "R1", 2.0, "D1"));   // 14
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R1", 1.5, "D2"));   // 15
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R2", 0.5, "D2"));   // 16
    // This line counts as a source line: the source analysis code is matched ignoring case and in
    // any division.
    recs.push_back(fx::koefLine(akKoefTenaga, "s", "R1", 0.5, "D1"));   // 17 (same code, other case and division)
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R3", 0.25, "D2"));  // 18
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R3", 0.25, "D2"));  // 19
    // Resource codes are matched exactly, so r1 does not add into R1.
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "r1", 1.0, "D2"));   // 20
    recs.push_back(fx::koefLine(akKoefMaterial, "S", "M01", 4.0, "D2")); // 21 (another group)
    folder->Db(recs);
    bool refreshed = false;
    const TKoefCopyResult r =
        CopyKoefLines(CategoryTenaga, "D1", "T", "s", "2", nullptr, [&] { refreshed = true; });
    EXPECT_EQ(r.status, KoefCopy::Copied);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(Messages(), QStringList{SavedMsgText()});
    // R1: 2.0 + 2 x 1.5 + 2 x 0.5
    EXPECT_EQ(Rec(14), Line(akKoefTenaga, "T", "R1", 6.0, "D1"));
    // R2: new line 2 x 0.5; R3: one new line with both additions; r1: a line of its own
    EXPECT_EQ(folder->DbCount(), 25);
    EXPECT_EQ(Rec(22), Line(akKoefTenaga, "T", "R2", 1.0, "D1"));
    // The two equal R3 source lines give 2 x 0.25 + 2 x 0.25; the second addition updates the line
    // the first one appended.
    EXPECT_EQ(Rec(23), Line(akKoefTenaga, "T", "R3", 1.0, "D1"));
    EXPECT_EQ(Rec(24), Line(akKoefTenaga, "T", "r1", 2.0, "D1"));
    // Counts are per addition. R1 is updated twice and the appended R3 line once, which makes 3
    // updates; R2, R3 and r1 are appended, which makes 3 additions.
    EXPECT_EQ(r.updated, 3);
    EXPECT_EQ(r.added, 3);
    // the source and the other groups are untouched
    EXPECT_EQ(F64(Rec(15), atm::Koefisien), 1.5);
    // Only the chosen group is copied; the material line of S stays 4.0.
    EXPECT_EQ(F64(Rec(21), atm::Koefisien), 4.0);
}

// A target line stored with its analysis and division in another letter
// case gets the addition under the open analysis's codes as typed; its own
// resource code stays.
TEST_F(Coefficients, ACopyWritesTheTargetLinesUnderTheOpenAnalysis) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    recs.push_back(fx::koefLine(akKoefTenaga, "t", "R1", 2.0, "d1"));  // 14
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R1", 1.5, "D2"));  // 15
    folder->Db(recs);
    EXPECT_EQ(CopyKoefLines(CategoryTenaga, "D1", "T", "S", "2").status, KoefCopy::Copied);
    // 2.0 + 2 x 1.5 = 5.0, now stored under "T" and "D1" as typed.
    EXPECT_EQ(Rec(14), Line(akKoefTenaga, "T", "R1", 5.0, "D1"));
}

TEST_F(Coefficients, CopyingTheOneLineOfTheExample) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    recs.push_back(fx::koefLine(akKoefTenaga, "T", "R1", 2.0, "D1"));  // 14
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R1", 1.5, "D2"));  // 15
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R2", 0.5, "D2"));  // 16
    folder->Db(recs);
    EXPECT_EQ(CopyKoefLines(CategoryTenaga, "D1", "T", "S", "2").status, KoefCopy::Copied);
    EXPECT_EQ(F64(Rec(14), atm::Koefisien), 5.0);
    // R2 has no target line, so its line (2 x 0.5) fills the free record 11 instead of going to
    // the end.
    EXPECT_EQ(Rec(11), Line(akKoefTenaga, "T", "R2", 1.0, "D1"));  // the free record
}

TEST_F(Coefficients, CopyingAnAnalysisOntoItself) {
    // ABC's material M01 is 2.0, and adding 0.5 x 2.0 gives 3.0; the labour line in record 6 is in
    // another group and keeps 0.5.
    EXPECT_EQ(CopyKoefLines(CategoryMaterial, "D1", "ABC", "abc", Dec("0.5")).status, KoefCopy::Copied);
    EXPECT_EQ(F64(Rec(7), atm::Koefisien), 3.0);
    EXPECT_EQ(F64(Rec(6), atm::Koefisien), 0.5);
}

// A copy whose sum would pass the largest coefficient a window takes is
// refused whole, before any line is written.
TEST_F(Coefficients, ACopyBeyondTheLargestCoefficientWritesNothing) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    recs.push_back(fx::koefLine(akKoefTenaga, "T", "R1", 2.0, "D1"));             // 14
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R2", 0.5, "D2"));             // 15
    // 2.0 + 2 x MaxQuantity/2 passes the limit. The whole copy is refused, although the R2 line
    // alone would fit.
    recs.push_back(fx::koefLine(akKoefTenaga, "S", "R1", MaxQuantity / 2, "D2"));  // 16
    folder->Db(recs);
    const QByteArray before = folder->DbBytes();
    EXPECT_EQ(CopyKoefLines(CategoryTenaga, "D1", "T", "S", "2").status, KoefCopy::TooLarge);
    EXPECT_EQ(Messages(), QStringList{QuantityTooLargeText()});
    EXPECT_EQ(folder->DbBytes(), before);
}

TEST_F(Coefficients, RefusedCopies) {
    const QByteArray before = folder->DbBytes();
    // An empty or zero multiplier is refused before the source is checked.
    EXPECT_EQ(CopyKoefLines(CategoryTenaga, "D1", "ABC", "XYZ", "").status, KoefCopy::BadMultiplier);
    EXPECT_EQ(CopyKoefLines(CategoryTenaga, "D1", "ABC", "XYZ", "0").status, KoefCopy::BadMultiplier);
    EXPECT_EQ(CopyKoefLines(CategoryTenaga, "D1", "ABC", "", "1").status, KoefCopy::NoSource);
    // The source check comes before the number check, so "x" reaches NotNumber only when a source
    // is named.
    EXPECT_EQ(CopyKoefLines(CategoryTenaga, "D1", "ABC", "XYZ", "x").status, KoefCopy::NotNumber);
    // XYZ has no equipment lines, so there is nothing to copy.
    EXPECT_EQ(CopyKoefLines(CategoryAlat, "D1", "ABC", "XYZ", "1").status, KoefCopy::Nothing);
    EXPECT_EQ(Messages(), (QStringList{MultiplierMsgText(), MultiplierMsgText(), NoSourceMsgText(),
                                       NotNumberMsgText(), "Tidak ada Data yang Tersalin..."}));
    EXPECT_EQ(folder->DbBytes(), before);
    EXPECT_TRUE(CheckMultiplier(Dec("0.0")));
}

// ---- The window ------------------------------------------------------------------------------------------

TEST_F(CoefficientWindow, ShowsTheLabourGroupOfTheOpenAnalysis) {
    EXPECT_EQ(w->windowTitle(), "Total AHSP = " + FormatFloat("###,##0.#0", 103000));
    EXPECT_EQ(w->Label10->text(), Share(50000, 103000));
    // The price list holds the two labour items L01 and L02, while the line table holds only ABC's
    // L01 line.
    ASSERT_EQ(w->StringGrid3->rowCount(), 2);
    EXPECT_EQ(Cell(w->StringGrid3, 0, 1), "L01");
    EXPECT_EQ(Cell(w->StringGrid3, 0, 4), FormatFloat("###,##0.#0", 100000));
    ASSERT_EQ(w->StringGrid4->rowCount(), 1);
    EXPECT_EQ(Cell(w->StringGrid4, 0, 1), "L01");
    EXPECT_EQ(Cell(w->StringGrid4, 0, 3), Dec("0.5"));
    EXPECT_EQ(Cell(w->StringGrid4, 0, 4), "6");
    // The copy group starts hidden, and the multiplier field starts at "1".
    EXPECT_FALSE(w->GBox1->isVisible());
    EXPECT_EQ(w->TKali->text(), "1");
}

TEST_F(CoefficientWindow, SavingALineShowsTheNewSubtotalAndShare) {
    // Picking a price-list row fills the code and the name, and puts the focus on the coefficient
    // field.
    ClickRow(w->StringGrid3, RowOf(w->StringGrid3, "L02"));
    EXPECT_EQ(w->Text6->text(), "L02");
    EXPECT_EQ(w->Label11->text(), "Nama L02");
    EXPECT_TRUE(w->Text5->hasFocus());
    QTest::keyClicks(w->Text5, "1,5");  // "," becomes the decimal separator
    EXPECT_EQ(w->Text5->text(), Dec("1.5"));
    QTest::keyClick(w->Text5, Qt::Key_Return);  // Enter saves
    EXPECT_EQ(Rec(11), Line(akKoefTenaga, "ABC", "L02", 1.5, "D1"));
    // labour 50000 + 120000 of a total of 223000
    EXPECT_EQ(w->Label10->text(), Share(170000, 223000));
    EXPECT_EQ(w->windowTitle(), "Total AHSP = " + FormatFloat("###,##0.#0", 223000));
    EXPECT_EQ(w->StringGrid4->rowCount(), 2);
    // Both fields are cleared after a save, ready for the next line.
    EXPECT_TRUE(w->Text6->text().isEmpty());
    EXPECT_TRUE(w->Text5->text().isEmpty());

    // saving it again from its row updates the same line
    ClickRow(w->StringGrid4, RowOf(w->StringGrid4, "L02"));
    QTest::keyClicks(w->Text5, "2");
    QTest::mouseClick(w->Button9, Qt::LeftButton);
    EXPECT_EQ(Rec(11), Line(akKoefTenaga, "ABC", "L02", 2.0, "D1"));
    // An update in place: no record was added.
    EXPECT_EQ(folder->DbCount(), 14);
    // The first save gives 120000 / 1.5 = 80000 for L02, so 2 x 80000 plus L01's 50000 makes
    // 210000, of a total of 103000 + 160000 = 263000.
    EXPECT_EQ(w->Label10->text(), Share(210000, 263000));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(CoefficientWindow, GroupsSearchAndDelete) {
    // Switches the window to the material group; the label and the share follow the group.
    Press(w->Button11);
    EXPECT_EQ(ResourceCategory, 3);
    EXPECT_EQ(w->Label7->text(), "Kode Material");
    EXPECT_EQ(w->Label10->text(), Share(3000, 103000));
    Press(w->Button10);
    EXPECT_EQ(w->Label10->text(), Share(50000, 103000));
    Press(w->Button12);
    // search by description in the price list
    QTest::keyClicks(w->Text9, "l02");
    ASSERT_EQ(w->StringGrid3->rowCount(), 1);
    EXPECT_EQ(Cell(w->StringGrid3, 0, 1), "L02");
    // Restores the full price list after the search.
    Press(w->Button4);
    EXPECT_EQ(w->StringGrid3->rowCount(), 2);
    // a key typed in the code field only tells where to choose
    QTest::keyClicks(w->Text6, "x");
    EXPECT_EQ(Messages(), QStringList{PickFromTableMsgText()});
    // delete: the selected row must be the resource
    Messages().clear();
    ClickRow(w->StringGrid4, 0);
    // The chosen code is now L02 while the selected line is L01, so the delete refuses.
    ClickRow(w->StringGrid3, RowOf(w->StringGrid3, "L02"));
    Press(w->Button8);
    EXPECT_EQ(Messages(), QStringList{"Pilih dahulu data yang akan dihapus dari tabel 1."});
    // Selecting the line again puts its code back in place, and the delete goes through.
    ClickRow(w->StringGrid4, 0);
    Press(w->Button8);
    EXPECT_EQ(uint8_t(Rec(6)[0]), 0);
    EXPECT_EQ(w->StringGrid4->rowCount(), 0);
    // With the labour line gone, the total is 103000 - 50000 = 53000.
    EXPECT_EQ(w->Label10->text(), Share(0, 53000));
}

TEST_F(CoefficientWindow, CopyFromTheAnalysisList) {
    w->TKali->clear();
    Press(w->Button1);
    // An empty multiplier is refused before the analysis list is shown.
    EXPECT_EQ(Messages(), QStringList{MultiplierMsgText()});
    EXPECT_FALSE(w->GBox1->isVisible());
    QTest::keyClicks(w->TKali, "2");
    // Without a chosen source, the press shows the message and opens the analysis list.
    Press(w->DrPesan);
    EXPECT_EQ(Messages().back(), NoSourceMsgText());
    EXPECT_TRUE(w->GBox1->isVisible());
    // The list holds the analyses ABC and XYZ.
    ASSERT_EQ(w->StringGrid1->rowCount(), 2);
    QTest::keyClicks(w->Text9, "xyz");  // searches the analysis list while it is shown
    ASSERT_EQ(w->StringGrid1->rowCount(), 1);
    ClickRow(w->StringGrid1, 0);
    EXPECT_EQ(w->Combo1->text(), "XYZ");
    // Picking a row sets the source and moves the focus to the button, so the next press copies.
    EXPECT_TRUE(w->DrPesan->hasFocus());
    Press(w->DrPesan);
    EXPECT_EQ(Messages().back(), SavedMsgText());
    // XYZ's labour line L01 1 x 2 added to ABC's 0.5
    EXPECT_EQ(Rec(6), Line(akKoefTenaga, "ABC", "L01", 2.5, "D1"));
    // 2.5 x 100000 = 250000, and the total grows by 200000 to 303000.
    EXPECT_EQ(w->Label10->text(), Share(250000, 303000));
    // Closing the group also clears the chosen source.
    Press(w->Button2);
    EXPECT_FALSE(w->GBox1->isVisible());
    EXPECT_TRUE(w->Combo1->text().isEmpty());
}

TEST_F(CoefficientWindow, PopupCalculatorAndHelp) {
    int mode = 0, calc = 0, topic = 0;
    // The hooks record each call in place of opening the price list, the calculator or the help,
    // so the test can check the argument each one gets.
    CatalogueHooks().ShowPriceList = [&](int m) { mode = m; };
    CatalogueHooks().ShowCalculator = [&] { ++calc; };
    CatalogueHooks().ShowHelp = [&](int t) { topic = t; };
    w->mnmaterial->trigger();
    // The menu items open the price list in modes 5 for material, 6 for equipment and 4 for
    // labour.
    EXPECT_EQ(mode, 5);
    w->mnalat->trigger();
    EXPECT_EQ(mode, 6);
    w->mntenaga->trigger();
    EXPECT_EQ(mode, 4);
    Press(w->Button3);
    EXPECT_EQ(calc, 1);
    Press(w->Button5);
    EXPECT_EQ(topic, 5);
    // None of these actions closes the editor.
    EXPECT_TRUE(w->isVisible());
}
