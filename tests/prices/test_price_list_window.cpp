// The price-list window with real widgets offscreen: the table, the search,
// the fields filled by a row click or a typed code, "Simpan", "Hapus",
// "Bersih", the keys of the entry fields, the resize, and the list kept from
// the show even when ViewMode changes afterwards.
#include "tests/estimate/price_bill_fixture.h"

#include "estimate/confirm_actions.h"
#include "estimate/main_window.h"
#include "core/numfmt.h"
#include "prices/price_list_window.h"
#include "prices/price_list.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace pbfx;

namespace {

// The fixture stores six records in the order shown, so DbRecord(n) in the tests means the nth of
// them. Three records are labour items (L01, L02 and Mandor), so the labour table has three rows.
// The coefficient line at position 5 uses L02.
class PriceWindow : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<Folder>();
        f->Db({
            fx::priceItem(akTenaga, "L01", 100000),   // 0
            fx::priceItem(akMaterial, "M01", 1500),   // 1
            fx::priceItem(akTenaga, "L02", 90000),    // 2
            fx::uraianRec(akTenaga, "Mandor"),         // 3 (no code)
            fx::priceItem(akAlat, "A01", 500000, 7),  // 4
            fx::koefLine(akKoefTenaga, "B.1", "L02", 0.5), // 5
        });
        // The window is made after the database is filled, and the global Form2 is pointed at it.
        w = std::make_unique<TForm2>();
        Form2 = w.get();
    }
    // The window is released before the folder, the reverse of the order in SetUp.
    void TearDown() override {
        w.reset();
        f.reset();
    }
    // ViewMode is set before show() because the window takes its list at that moment. Activation
    // and processEvents let focus and queued events settle before keys are sent.
    void Show(int mode) {
        ViewMode = uint8_t(mode);
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        QApplication::processEvents();
    }
    // A missing item gives an empty string instead of a null dereference.
    QString Cell(int row, int col) const {
        const QTableWidgetItem* i = w->StringGrid1->item(row, col);
        return i ? i->text() : QString();
    }
    // A real mouse click at the centre of the row's code cell, in viewport coordinates, so the
    // window's own click handling runs.
    void ClickRow(int row) {
        const QRect r = w->StringGrid1->visualItemRect(w->StringGrid1->item(row, 1));
        QTest::mouseClick(w->StringGrid1->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Numbers are written with '.' and turned into the locale's separator, e.g. "125000.5" becomes
    // "125000,5" where the separator is ','.
    static QString Dec(const char* t) { return QString::fromLatin1(t).replace('.', DecimalSeparator()); }

    std::unique_ptr<Folder> f;
    std::unique_ptr<TForm2> w;
};

}  // namespace

// Column 3 shows the unit behind a '/', column 4 the formatted price and column 5 the raw one.
// Column 6 here matches each item's record position: 0 for L01 and 2 for L02.
TEST_F(PriceWindow, ShowsTheListOfItsMode) {
    Show(PriceModeTenaga);
    EXPECT_EQ(w->windowTitle(), "Daftar Harga Tenaga Kerja");
    EXPECT_EQ(w->Button5->text(), "Tambah Daftar Harga Tenaga Kerja (xls)");
    EXPECT_EQ(w->Button6->text(), "Contoh format file xls");
    EXPECT_FALSE(w->Button8->isVisible());
    EXPECT_FALSE(w->ganti->isVisible());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(w->StringGrid1->rowCount(), 3);
    EXPECT_EQ(Cell(0, 1), "L01");
    EXPECT_EQ(Cell(0, 2), "Nama L01");
    EXPECT_EQ(Cell(0, 3), "/OH");
    EXPECT_EQ(Cell(0, 4), FormatFloat(PriceDisplayFormat(), 100000));
    EXPECT_EQ(Cell(0, 5), "100000");
    EXPECT_EQ(Cell(0, 6), "0");
    EXPECT_EQ(Cell(0, 7), "ket");
    EXPECT_EQ(Cell(1, 6), "2");
    EXPECT_EQ(Cell(2, 2), "Mandor");

    // Closing and showing again in another mode rebuilds the table, leaving the single equipment
    // item.
    w->close();
    Show(PriceModeAlat);
    EXPECT_EQ(w->windowTitle(), "Daftar Harga Alat");
    ASSERT_EQ(w->StringGrid1->rowCount(), 1);
    EXPECT_EQ(Cell(0, 1), "A01");
}

// "MAND" finds "Mandor", so the search ignores letter case. setText filters as well as typing
// does.
TEST_F(PriceWindow, SearchNarrowsAndEmptySearchShowsAll) {
    Show(PriceModeTenaga);
    QTest::keyClicks(w->Text9, "MAND");
    ASSERT_EQ(w->StringGrid1->rowCount(), 1);
    EXPECT_EQ(Cell(0, 2), "Mandor");
    w->Text9->setText("zzz");
    EXPECT_EQ(w->StringGrid1->rowCount(), 0);
    w->Text9->clear();
    EXPECT_EQ(w->StringGrid1->rowCount(), 3);
}

// Row 1 is L02. The combo holds "OH" without the '/' the table adds. The preview stays hidden
// because the price was put in by the program.
TEST_F(PriceWindow, RowClickFillsTheFields) {
    Show(PriceModeTenaga);
    ClickRow(1);
    EXPECT_EQ(w->Text1->text(), "L02");
    EXPECT_EQ(w->Text2->text(), "Nama L02");
    EXPECT_EQ(w->Combo2->currentText(), "OH");
    EXPECT_EQ(w->Text4->text(), "90000");
    EXPECT_EQ(w->Text6->text(), "ket");
    EXPECT_FALSE(w->Tampak1->isVisible());
}

// The lowercase "l01" finds L01, so the lookup ignores case, and it runs when focus leaves the
// code field.
TEST_F(PriceWindow, TypedCodeIsLookedUpWhenLeavingTheField) {
    Show(PriceModeTenaga);
    w->activateWindow();
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, "l01");
    QTest::keyClick(w->Text1, Qt::Key_Return); // Enter moves on to Text2
    EXPECT_TRUE(w->Text2->hasFocus());
    EXPECT_EQ(w->Text2->text(), "Nama L01");
    EXPECT_EQ(w->Text4->text(), "100000");
    EXPECT_TRUE(f->dialogs.messages.isEmpty());

    // a free code keeps what the fields hold
    w->Text1->setFocus();
    // Moving focus with setFocus is enough to trigger the lookup; an unused code only shows the
    // notice.
    w->Text1->setText("BARU");
    w->Text2->setFocus();
    EXPECT_EQ(f->dialogs.messages, QStringList{"Kode belum terpakai..."});
    EXPECT_EQ(w->Text2->text(), "Nama L01");
}

// The lowercase code still matches record 0, so the record is updated in place and the code is
// stored as typed.
TEST_F(PriceWindow, SimpanUpdatesRowsInPlaceAndAddsNewItems) {
    Show(PriceModeTenaga);
    ClickRow(0);
    w->Text1->setText("l01");
    w->Text4->setText(Dec("125000.5"));
    w->Button1->click();
    EXPECT_EQ(f->dialogs.messages, QStringList{"Data Sudah diperbarui"});
    EXPECT_EQ(fx::readText(f->DbRecord(0), atm::Kode), QByteArray("l01"));
    EXPECT_EQ(fx::readF64(f->DbRecord(0), atm::Harga), 125000.5);
    EXPECT_EQ(Cell(0, 1), "l01");
    EXPECT_EQ(Cell(0, 4), FormatFloat(PriceDisplayFormat(), 125000.5));
    EXPECT_EQ(Cell(0, 5), Dec("125000.5"));
    EXPECT_EQ(w->Text1->text(), "l01"); // the fields keep their contents

    // L09 matches no item and the fixture has no free record, so it is appended as record 6 and
    // the table grows from three rows to four.
    f->dialogs.messages.clear();
    w->Text1->setText("L09");
    w->Button1->click();
    EXPECT_EQ(f->dialogs.messages, QStringList{"Data sudah ditambahkan"});
    EXPECT_EQ(f->DbCount(), 7);
    EXPECT_EQ(uint8_t(f->DbRecord(6)[0]), akTenaga);
    EXPECT_EQ(w->StringGrid1->rowCount(), 4);
}

// Here the price field's filter rejects the letter and the minus while typing, and Enter in that
// field acts like Simpan.
TEST_F(PriceWindow, EnterInThePriceSaves) {
    Show(PriceModeMaterial);
    w->activateWindow();
    w->Text1->setText("M09");
    w->Text2->setText("Pasir");
    w->Combo2->setEditText("m3");
    w->Text4->setFocus();
    QTest::keyClicks(w->Text4, "12a5-");
    EXPECT_EQ(w->Text4->text(), "125"); // letters and minus are not taken
    QTest::keyClick(w->Text4, Qt::Key_Return);
    // leaving the code field looked the free code up first
    EXPECT_EQ(f->dialogs.messages, (QStringList{"Kode belum terpakai...", "Data sudah ditambahkan"}));
    // The new record takes the kind of the list that was shown, and the unit comes from the
    // combo's edit text.
    EXPECT_EQ(uint8_t(f->DbRecord(6)[0]), akMaterial);
    EXPECT_EQ(fx::readText(f->DbRecord(6), atm::Satuan), QByteArray("m3"));
}

// The mode is fixed when the window is shown, so Simpan still matches L02 among labour items and
// writes record 2 without adding one.
TEST_F(PriceWindow, TheWindowKeepsItsListWhenViewModeChanges) {
    Show(PriceModeTenaga);
    // another command changes the shared mode while the window stays open
    ViewMode = PriceModeMaterial;
    w->Text1->setText("L02");
    w->Text2->setText("Tukang");
    w->Combo2->setEditText("OH");
    w->Text4->setText("95000");
    w->Button1->click();
    EXPECT_EQ(f->dialogs.messages, QStringList{"Data Sudah diperbarui"});
    EXPECT_EQ(uint8_t(f->DbRecord(2)[0]), akTenaga);
    EXPECT_EQ(fx::readF64(f->DbRecord(2), atm::Harga), 95000.0);
    EXPECT_EQ(f->DbCount(), 6);

    // showing the open window again (as the coefficient editor does) keeps it too
    ViewMode = PriceModeAlat;
    // Showing the already open window does not read ViewMode again.
    w->show();
    EXPECT_EQ(w->Mode(), PriceModeTenaga);

    f->dialogs.messages.clear();
    w->Text1->setText("L01");
    // Hapus frees the record by setting its kind byte to akFree, and the table drops to two rows.
    w->Button2->click();
    EXPECT_EQ(f->dialogs.messages, QStringList{"Data Sudah dihapus"});
    EXPECT_EQ(uint8_t(f->DbRecord(0)[0]), akFree);
    EXPECT_EQ(w->StringGrid1->rowCount(), 2);
}

// The coefficient line B.1 uses L02, so the delete is refused with a message that starts with that
// analysis code. The bytes and the field are left unchanged.
TEST_F(PriceWindow, HapusRefusedWhileAnAnalysisUsesTheItem) {
    Show(PriceModeTenaga);
    const QByteArray before = f->DbBytes();
    w->Text1->setText("l02");
    w->Button2->click();
    ASSERT_EQ(f->dialogs.messages.size(), 1);
    EXPECT_TRUE(f->dialogs.messages[0].startsWith("Data masih digunakan untuk kode analisis B.1"));
    EXPECT_EQ(f->DbBytes(), before);
    EXPECT_EQ(w->Text1->text(), "l02");
}

// Bersih also empties the percentage and the search, so the table is back to all three rows.
TEST_F(PriceWindow, BersihClearsTheFieldsAndTheSearch) {
    Show(PriceModeTenaga);
    ClickRow(0);
    w->Text9->setText("mandor");
    w->Text5->setText("5");
    w->Button3->click();
    for (QLineEdit* e : {w->Text1, w->Text2, w->Text4, w->Text5, w->Text6, w->Text9})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_TRUE(w->Combo2->currentText().isEmpty());
    EXPECT_EQ(w->StringGrid1->rowCount(), 3);
}

// Typed digits show formatted with "#,##0.####". Text that does not read as a number shows as it
// is. Pointing at the preview hides it, and so does setText.
TEST_F(PriceWindow, PreviewOfThePrice) {
    Show(PriceModeTenaga);
    QTest::keyClicks(w->Text4, "1234567");
    EXPECT_TRUE(w->Tampak1->isVisible());
    EXPECT_EQ(w->Tampak1->text(), FormatFloat("#,##0.####", 1234567));
    w->Text4->selectAll();
    w->Text4->insert("12x");
    EXPECT_EQ(w->Tampak1->text(), "12x");
    w->Tampak1MouseEnter();
    EXPECT_FALSE(w->Tampak1->isVisible());
    // what the program puts in (a code looked up, a row clicked) shows nothing
    QTest::keyClicks(w->Text4, "5");
    EXPECT_TRUE(w->Tampak1->isVisible());
    w->Text4->setText("1500");
    EXPECT_FALSE(w->Tampak1->isVisible());
}

// Horizontal sizes double and vertical ones grow by 1.5. For example Button1 lands at (160, 186)
// with size 180×45, which is (80, 124) and 90×30 scaled. Both row heights, 30 and 24, are 20
// scaled by the vertical factors 1.5 and 1.2.
TEST_F(PriceWindow, ResizeScalesTheTable) {
    Show(PriceModeTenaga);
    w->resize(1280, 720); // factors 2 and 1.5
    QApplication::processEvents();
    EXPECT_EQ(w->StringGrid1->geometry().top(), 240);
    EXPECT_EQ(w->StringGrid1->height(), 456);
    EXPECT_EQ(w->StringGrid1->width(), 1280);
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 14);
    EXPECT_EQ(w->StringGrid1->verticalHeader()->defaultSectionSize(), 30);
    EXPECT_EQ(w->StringGrid1->columnWidth(1), 192);
    EXPECT_EQ(w->StringGrid1->columnWidth(2), 640);
    EXPECT_EQ(w->StringGrid1->columnWidth(3), 153);
    EXPECT_EQ(w->StringGrid1->columnWidth(4), 192);
    EXPECT_EQ(w->StringGrid1->columnWidth(7), 150); // the note keeps its width
    EXPECT_EQ(w->Button1->geometry(), QRect(160, 186, 180, 45));

    w->resize(640, 576); // factor 1.2: fonts and rows grow
    QApplication::processEvents();
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 12);
    EXPECT_EQ(w->StringGrid1->verticalHeader()->defaultSectionSize(), 24);
    EXPECT_EQ(w->StringGrid1->width(), 640);
}

// Each menu entry shows the window in its mode and sets ViewMode. Triggering another entry while
// the window is open reloads the table.
TEST_F(PriceWindow, MainMenuEntriesOpenTheirLists) {
    auto main = std::make_unique<TForm1>();
    Form1 = main.get();
    InstallPriceLists(main.get(), w.get());
    ASSERT_TRUE(main->mnMaterial->isVisible());

    main->mnMaterial->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Mode(), PriceModeMaterial);
    EXPECT_EQ(w->windowTitle(), "Daftar Harga Material");
    ASSERT_EQ(w->StringGrid1->rowCount(), 1);

    // another list while the window is open: it is set up again
    main->mnTenaga->trigger();
    EXPECT_EQ(w->Mode(), PriceModeTenaga);
    EXPECT_EQ(w->StringGrid1->rowCount(), 3);
    main->mnAlat->trigger();
    EXPECT_EQ(w->Mode(), PriceModeAlat);
    EXPECT_EQ(ViewMode, PriceModeAlat);

    // the unit list is filled with the main window's
    SatuanList.clear();
    TATM unit;
    unit.Satuan = "zak";
    SatuanList.push_back(unit);
    // The main window's FillSatuanCombos also refills this window's unit combo from SatuanList.
    main->FillSatuanCombos();
    ASSERT_EQ(w->Combo2->count(), 1);
    EXPECT_EQ(w->Combo2->itemText(0), "zak");

    // The global is cleared because the main window is destroyed when the test ends.
    Form1 = nullptr;
}

// An item stored by another program (Windows-1252 quotes, "³", "–") shows in
// the fields as the prints show it; saved as shown it keeps its bytes, saved
// after a change it stores what the field shows.
TEST_F(PriceWindow, StoredWindows1252TextsShowAsPrintedAndSaveAsStored) {
    // Offsets 10, 266 and 304 hold the name, the unit and the note. The database is replaced by
    // this one item.
    QByteArray item = fx::priceItem(akMaterial, "M01", 1500);
    fx::text(item, 10, "\x93" "Beton K-225\x94 ready mix");
    fx::text(item, 266, "m\xB3");
    fx::text(item, 304, "ket \x96 B");
    f->Db({item});
    Show(PriceModeMaterial);
    ClickRow(0);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("“Beton K-225” ready mix"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("m³"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("ket – B"));
    // Saving the unchanged fields writes back the exact original bytes.
    w->Button1->click();
    EXPECT_EQ(f->dialogs.messages, QStringList{PriceUpdatedText()});
    EXPECT_EQ(f->DbRecord(0), item);

    // The code typed and left: the same shown form.
    w->Button3->click();
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, QStringLiteral("M01"));
    w->Text2->setFocus();
    EXPECT_EQ(w->Text2->text(), QStringLiteral("“Beton K-225” ready mix"));

    // Changed: stored as the field shows it.
    QTest::keyClick(w->Text2, Qt::Key_End);
    QTest::keyClicks(w->Text2, QStringLiteral(" baru"));
    w->Button1->click();
    EXPECT_EQ(fx::readText(f->DbRecord(0), 10), QStringLiteral("“Beton K-225” ready mix baru").toUtf8());
    EXPECT_EQ(fx::readText(f->DbRecord(0), 266), QByteArray("m\xB3"));
}
