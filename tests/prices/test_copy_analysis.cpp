// The analysis copy window with real widgets offscreen over a real database
// file: choosing the source and the target, the copy of the header and of
// every coefficient line, and the refusals.
#include "tests/prices/catalogue_fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "estimate/main_window.h"
#include "core/messages.h"
#include "core/pricing.h"
#include "prices/catalogue.h"
#include "prices/method_files.h"

using namespace catfx;

namespace {

class CopyAnalysis : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        w = Form20Instance();
        w->show();
        QApplication::processEvents();
    }
    static QString Cell(QTableWidget* g, int row, int col) {
        const QTableWidgetItem* i = g->item(row, col);
        return i ? i->text() : QString();
    }
    static void ClickRow(QTableWidget* g, int row, bool twice = false) {
        const QRect r = g->visualItemRect(g->item(row, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        if (twice) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Source ABC of D1, target division D2.
    void ChooseAbcIntoD2() {
        ClickRow(w->StringGrid1, 0);
        ClickRow(w->StringGrid2, 0);
        ClickRow(w->StringGrid1, 1, true);
    }
    static double Price(const QString& code) {
        CurKodeAnalisis = LowerAZ(code);
        ComputeHargaSatuanAhsp();
        return HargaSatuanAnalisis;
    }
    TForm20* w = nullptr;
};

// A record as the copy writes it.
QByteArray Copied(uint8_t kind, const QByteArray& kode, double koef) {
    QByteArray r(344, '\0');
    r[0] = char(kind);
    fx::text(r, pbfx::atm::Kode, kode);
    fx::text(r, pbfx::atm::Uraian, "Salinan ABC");
    fx::text(r, pbfx::atm::Satuan, "m2");
    fx::text(r, pbfx::atm::KodeAnalisis, "ABC2");
    fx::text(r, pbfx::atm::KodeDivisi, "D2");
    fx::f64(r, pbfx::atm::Koefisien, koef);
    return r;
}

}  // namespace

TEST_F(CopyAnalysis, ChoosingTheSourceAndTheTarget) {
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(w->StringGrid1->rowCount(), 2);
    EXPECT_EQ(Cell(w->StringGrid1, 1, 2), "Pekerjaan Beton");
    ClickRow(w->StringGrid1, 0);
    EXPECT_EQ(SelKodeDivisi, "D1");
    ASSERT_EQ(w->StringGrid2->rowCount(), 1);
    EXPECT_EQ(Cell(w->StringGrid2, 0, 1), "ABC");
    ClickRow(w->StringGrid2, 0);
    EXPECT_EQ(w->Label2->text(), "D1");
    EXPECT_EQ(w->Label3->text(), "ABC");
    EXPECT_EQ(w->Label10->text(), "m2");
    EXPECT_TRUE(w->Label9->text().isEmpty());
    ClickRow(w->StringGrid1, 1, true);
    EXPECT_EQ(w->Label9->text(), "D2");
    // Enter in the division table also chooses the target
    w->StringGrid1->setCurrentCell(0, 1);
    QTest::keyClick(w->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(w->Label9->text(), "D1");
    EXPECT_TRUE(w->Text7->text().isEmpty());
}

TEST_F(CopyAnalysis, CopiesTheHeaderAndEveryLineUnderTheNewCode) {
    ChooseAbcIntoD2();
    QTest::keyClicks(w->Text7, "ABC2");
    QTest::keyClicks(w->Text9, "Salinan ABC");
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(Messages(), QStringList{"Kode berhasil di salin..."});

    // the header in the free record; the fields a header does not use are zero
    QByteArray header(344, '\0');
    header[0] = 4;
    fx::text(header, pbfx::atm::Uraian, "Salinan ABC");
    fx::text(header, pbfx::atm::Satuan, "m2");
    fx::text(header, pbfx::atm::KodeAnalisis, "ABC2");
    fx::text(header, pbfx::atm::KodeDivisi, "D2");
    EXPECT_EQ(Rec(11), header);
    // the lines at the end: equipment, labour, material
    ASSERT_EQ(folder->DbCount(), 17);
    EXPECT_EQ(Rec(14), Copied(akKoefAlat, "A01", 0.1));
    EXPECT_EQ(Rec(15), Copied(akKoefTenaga, "L01", 0.5));
    EXPECT_EQ(Rec(16), Copied(akKoefMaterial, "M01", 2.0));
    // the source is as it was, and the new unit price equals the source's
    EXPECT_EQ(Rec(5), fx::analisis("ABC", "D1"));
    EXPECT_EQ(Price("ABC2"), Price("ABC"));
    EXPECT_EQ(Price("abc2"), 103000);
    // the table shows the target division with the new analysis
    EXPECT_EQ(SelKodeDivisi, "D2");
    ASSERT_EQ(w->StringGrid2->rowCount(), 2);
    EXPECT_EQ(Cell(w->StringGrid2, 0, 1), "ABC2");
    EXPECT_EQ(Cell(w->StringGrid2, 1, 1), "XYZ");
    EXPECT_EQ(w->Text7->text(), "ABC2");
    // no method statement is made by a copy
    EXPECT_FALSE(QDir("Kode_Analisis").exists());
}

// A line of the source's code in another division is not the source's.
TEST_F(CopyAnalysis, LinesOfTheCodeInAnotherDivisionAreNotCopied) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    recs.push_back(fx::koefLine(akKoefTenaga, "abc", "L02", 9, "D2"));  // 14
    folder->Db(recs);
    w->FillCopyDivisiGrid();
    ChooseAbcIntoD2();
    w->Text7->setText("abc2");
    w->Text9->setText("Salinan ABC");
    w->Button1Click();
    ASSERT_EQ(folder->DbCount(), 18);
    EXPECT_EQ(KoefTenagaList.size(), 4u);
    EXPECT_EQ(Price("ABC2"), 103000);
}

TEST_F(CopyAnalysis, ACodeUsedAnywhereIsRefused) {
    ChooseAbcIntoD2();
    const QByteArray before = folder->DbBytes();
    for (const char* code : {"abc", "Xyz"}) {
        Messages().clear();
        w->Text7->setText(code);
        w->Text9->setText("Salinan");
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        const QString stored = QString(code).toUpper();
        EXPECT_EQ(Messages(),
                  QStringList{"Kode Analisis tujuan sudah digunakan pada " + stored +
                              ", ganti kode analisis lainnya"});
    }
    EXPECT_EQ(folder->DbBytes(), before);
}

TEST_F(CopyAnalysis, RefusalsWriteNothing) {
    const QByteArray before = folder->DbBytes();
    QTest::mouseClick(w->Button1, Qt::LeftButton);  // nothing chosen
    ChooseAbcIntoD2();
    QTest::mouseClick(w->Button1, Qt::LeftButton);  // no new code
    EXPECT_TRUE(w->Text7->hasFocus());
    w->Text7->setText("N1");
    QTest::mouseClick(w->Button1, Qt::LeftButton);  // no description
    EXPECT_TRUE(w->Text9->hasFocus());
    w->Text9->setText("Salinan");
    w->Text7->setText("ls");
    QTest::mouseClick(w->Button1, Qt::LeftButton);  // reserved
    w->Text7->setText("../x");
    QTest::mouseClick(w->Button1, Qt::LeftButton);  // cannot name its method statement
    EXPECT_EQ(Messages(), (QStringList{EmptyFieldMsgText(), EmptyFieldMsgText(), EmptyFieldMsgText(),
                                       ReservedCodeMsgText(), MetodeUnsafeCodeMsgText("../x")}));
    EXPECT_EQ(folder->DbBytes(), before);
}

TEST_F(CopyAnalysis, ClosingEnablesTheMainWindowAndRefreshesIt) {
    auto main = std::make_unique<TForm1>();
    Form1 = main.get();
    main->setEnabled(false);
    ChooseAbcIntoD2();
    w->Text7->setText("ABC2");
    w->Text9->setText("Salinan ABC");
    w->Button1Click();
    w->close();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_GE(main->Combo1->findText("ABC2"), 0);
    EXPECT_EQ(main->StringGrid1->rowCount(), 2);
    Form1 = nullptr;
    DestroyCatalogueWindows();
}

TEST_F(CopyAnalysis, ResizeUsesTheFixedTableBounds) {
    w->FormResize();
    EXPECT_EQ(w->StringGrid1->geometry(), QRect(0, 0, 312, 238));
    EXPECT_EQ(w->StringGrid2->geometry(), QRect(328, 0, 328, 238));
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 8);
    w->resize(1280, 960);
    QApplication::processEvents();
    w->FormResize();
    EXPECT_EQ(w->StringGrid2->geometry(), QRect(656, 0, 656, 476));
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 14);  // 8 x 2 is above 14
    EXPECT_EQ(w->StringGrid1->verticalHeader()->defaultSectionSize(), 30);
    EXPECT_EQ(w->StringGrid2->verticalHeader()->defaultSectionSize(), 25);
    EXPECT_EQ(w->StringGrid2->columnWidth(2), int(656 * 0.6));
}
