// The bid letter, "Spesifikasi Teknis" and "Mobilisasi Alat" reached from
// the main menu of the assembled program, started on a working folder with a
// database and a document.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/messages.h"
#include "documents/tender/agency_window.h"
#include "documents/tender/bid_letter.h"
#include "documents/tender/bid_letter_window.h"
#include "documents/tender/mobilisasi_window.h"
#include "documents/paper/project_check.h"
#include "documents/tender/spesifikasi_window.h"
#include "documents/tender/tender_menu.h"
#include "estimate/main_window.h"
#include "estimate/project_window.h"
#include "estimate/startup.h"
#include "platform/jpeg.h"
#include "tests/app/show_program_windows.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/scripted_dialogs.h"
#include "tools/help_window.h"

#include "tests/support/test_files.h"

using testfiles::WriteFile;

namespace {

// Company texts, one analysis "A.1" of a material (0.5 x 1000) and a piece
// of equipment (0.25 x 2000, mobilisation cost 150000).
QByteArray Database() {
    // The records are joined back to back into one database file; the company text "CV Maju Jaya"
    // matches the name of the letterhead JPEG the test writes, and the coefficients give A.1 a
    // unit price of 0.5 x 1000 + 0.25 x 2000 = 1000.
    return fx::uraianRec(akPerusahaan, "CV Maju Jaya") + fx::uraianRec(akPenandaTangan, "Ir. Budi Santoso") +
           fx::uraianRec(akKota, "Kendari") + fx::uraianRec(akJabatan, "Direktur") + fx::analisis("A.1", "A") +
           fx::priceItem(akMaterial, "M01", 1000) + fx::priceItem(akAlat, "E01", 2000, 150000) +
           fx::koefLine(akKoefMaterial, "A.1", "M01", 0.5) + fx::koefLine(akKoefAlat, "A.1", "E01", 0.25);
}

// The project P-01 with one division and ten units of "A.1".
QByteArray Document() {
    QByteArray proyek = fx::vorb(dkProyek);
    fx::text(proyek, 1, "P-01");
    fx::text(proyek, 154, "Gedung Kantor");
    fx::text(proyek, 410, "2024");
    fx::i32(proyek, 868, 90);
    // The 16-bit values at 884, 886 and 888 hold 2024, 1 and 14, the date the letter below prints
    // as "14 Januari 2024".
    fx::u16(proyek, 884, 2024);
    fx::u16(proyek, 886, 1);
    fx::u16(proyek, 888, 14);
    // The bill item is A.1 with volume 10 and a price of 0, so its amount is reckoned from the
    // analysis: 10 x 1000.
    return proyek + fx::divisi(1, "A", "Persiapan") + fx::rabItem(1, "A", "A.1", 10, 0);
}

}  // namespace

TEST(TenderMenu, BidLetterSpesifikasiAndMobilisasiFromTheMainMenu) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program reads its default database and document from the current folder, so the test
    // moves into the temporary one before writing them; the last line moves out again.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    WriteFile(DefaultDbFileName, Database());
    WriteFile(DefaultDocFileName, Document());
    QImage kop(60, 20, QImage::Format_RGB32);
    kop.fill(Qt::darkGreen);
    ASSERT_TRUE(WriteJpeg(kop, QStringLiteral("CV Maju Jaya.jpg"), 95, nullptr));

    // Made before the windows show so that the messages the windows give are collected in
    // d.messages, which later steps clear before they check it.
    ScriptedDialogs d;
    ShowProgramWindows();
    ASSERT_NE(Form15, nullptr);
    ASSERT_NE(Form30, nullptr);
    ASSERT_NE(Form31, nullptr);
    for (QAction* a : {Form1->mnTawarxl, Form1->mnTawar1, Form1->mnMaterialSp, Form1->XlMaterialSp, Form1->mnMobil,
                       Form1->mnxlmobil})
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();

    // "Segarkan RAB"; a bill table without items gives no letter.
    Form1->Button1Click();
    ASSERT_EQ(Form1->StringGrid4->rowCount(), 1);
    // Emptying the refreshed table leaves a bill with no rows, so the next trigger must stop at
    // EmptyBillMsgText and leave Form15 hidden.
    Form1->StringGrid4->setRowCount(0);
    Form1->mnTawar1->trigger();
    EXPECT_EQ(d.messages, QStringList{EmptyBillMsgText()});
    EXPECT_FALSE(Form15->isVisible());

    // "Cetak" > "Penawaran".
    Form1->Button1Click();
    d.messages.clear();
    Form1->mnTawar1->trigger();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join('|').toStdString();
    ASSERT_TRUE(Form15->isVisible());
    // While the letter window is up the main window stays disabled; closing Form15 enables it
    // again, as checked after the close.
    EXPECT_FALSE(Form1->isEnabled());
    // 10 units x 1000 per unit of A.1 give 10000.
    EXPECT_EQ(TotalRab, 10000);
    EXPECT_EQ(Form15->Edit7->text(), DefaultKepadaText());
    // The pixel at (300, 65) of the letter's painted panel falls on the letterhead drawn from the
    // dark green JPEG, so its green channel matches.
    EXPECT_EQ(Form15->PaintPanel().pixelColor(300, 65).green(), QColor(Qt::darkGreen).green());  // the letterhead
    Form15->Edit1->setText(QStringLiteral("001/PNW/2024"));
    Form15->Edit4->setText(QStringLiteral("30"));
    Form15->Button3Click();
    EXPECT_TRUE(Form15->Memo1->toPlainText().contains(
        QStringLiteral("Penawaran Pekerjaan Gedung Kantor")));
    // The offered amount is 10000 written with comma grouping and followed by its value in words.
    EXPECT_TRUE(Form15->Memo1->toPlainText().contains(QStringLiteral("Rp. 10,000 (sepuluh ribu rupiah).")));
    EXPECT_TRUE(Form15->Memo1->toPlainText().contains(QStringLiteral("Kendari, 14 Januari 2024")));
    QTest::mouseClick(Form15->Button7, Qt::LeftButton);  // the agency list
    EXPECT_TRUE(Form8->isVisible());
    Form8->close();
    Form15->close();
    EXPECT_TRUE(Form1->isEnabled());

    // "Export" > "Penawaran ke xls" checks the price percentage first.
    Form1->Text8->setText(QStringLiteral("abc"));
    // With "abc" in the percentage field the export stops at NotNumberMsgText before the letter
    // window opens.
    Form1->mnTawarxl->trigger();
    EXPECT_EQ(d.messages, QStringList{NotNumberMsgText()});
    EXPECT_FALSE(Form15->isVisible());
    Form1->Text8->setText(QStringLiteral("0"));
    // ... and the project code before everything.
    d.messages.clear();
    // With the code empty the export answers MissingProjectCodeMsgText; Form7 is closed, the code
    // restored and Form1 enabled by hand before the next step.
    Proyek[0].Kode.clear();
    Form1->mnTawarxl->trigger();
    EXPECT_EQ(d.messages, QStringList{MissingProjectCodeMsgText()});
    EXPECT_FALSE(Form15->isVisible());
    ASSERT_NE(Form7, nullptr);
    Form7->close();
    Proyek[0].Kode = QStringLiteral("P-01");
    Form1->setEnabled(true);

    // "Export" > "Spesifikasi Teknis": the materials of the bill.
    d.messages.clear();
    Form1->XlMaterialSp->trigger();
    ASSERT_TRUE(Form30->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    ASSERT_EQ(Form30->StringGrid1->rowCount(), 1);
    EXPECT_EQ(Form30->StringGrid1->item(0, TForm30::ColKode)->text(), "M01");
    // The export also writes spesikasi.vtz into the working folder.
    EXPECT_TRUE(QFile::exists(QStringLiteral("spesikasi.vtz")));
    Form30->close();
    EXPECT_TRUE(Form1->isEnabled());
    Form1->mnMaterialSp->trigger();
    EXPECT_TRUE(Form30->isVisible());
    Form30->close();

    // "Cetak" > "Mobilisasi Alat": 0.25 x 10 gives 3 units at 150000.
    Form1->mnMobil->trigger();
    ASSERT_TRUE(Form31->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    ASSERT_EQ(Form31->StringGrid1->rowCount(), 1);
    // 0.25 x 10 = 2.5 mixer units, raised to the next whole number, gives 3; 3 x 150000 = 450000,
    // the total Label1 shows.
    EXPECT_EQ(Form31->StringGrid1->item(0, TForm31::ColVolume)->text(), "3");
    EXPECT_EQ(Form31->Label1->text(), "450,000");
    QTest::mouseClick(Form31->Button1, Qt::LeftButton);  // "Bantuan"
    EXPECT_TRUE(Form26->isVisible());
    // The help button opens Form26 at topic 31.
    EXPECT_EQ(HelpTopic, 31);
    Form26->close();
    Form31->close();
    EXPECT_TRUE(Form1->isEnabled());
    Form1->mnxlmobil->trigger();
    EXPECT_TRUE(Form31->isVisible());
    Form31->close();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join('|').toStdString();
    // Leaving the temporary folder before dir is destroyed, so it is not the current folder when
    // it is removed.
    QDir::setCurrent(QDir::tempPath());
}
