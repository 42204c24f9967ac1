// The bid letter: amounts and texts, the dkPenawaran record, the window
// (fields per document, keys, calendar, agency pick), the printed letter
// (recorded and as PDF read back by pdftotext) and the workbook (FreeXL and
// python3-xlrd).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/records.h"
#include "documents/tender/agency_list.h"
#include "documents/tender/agency_window.h"
#include "documents/tender/bid_letter.h"
#include "documents/tender/bid_letter_window.h"
#include "documents/tender/bid_letter_xls.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_options_window.h"
#include "platform/jpeg.h"
#include "documents/paper/xls_setup.h"
#include "platform/qt_print_canvas.h"
#include "platform/xls_reader.h"
#include "tests/core/global_state.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/made_records.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::ReadBytes;
using testfiles::RunTool;
using testfiles::WriteFile;

namespace {

using maderec::Text;

// The letter's fields as the window would hold them. The validity "030" keeps its leading zero,
// since the letter prints it as typed.
TPenawaranData Sample() {
    TPenawaranData d;
    d.NoSurat = QStringLiteral("027/PNW/CV-MJ/2024");
    d.Kepada = DefaultKepadaText();
    d.Dinas = QStringLiteral("Dinas Pekerjaan Umum Kabupaten Konawe");
    d.Di = QStringLiteral("Unaaha");
    d.MasaBerlaku = QStringLiteral("030");
    d.NoDokumen = QStringLiteral("05/POKJA-PU/2024");
    d.TglDokumen = QStringLiteral("5 Januari 2024");
    return d;
}

// The project values a letter draws on. The amount is passed in so each test can set both the
// figure and its words.
TPenawaranContext Context(double amount) {
    TPenawaranContext c;
    c.Pekerjaan = QStringLiteral("Rehab Gedung Sekolah");
    c.TahunAnggaran = QStringLiteral("2024");
    c.LamaPelaksanaan = 90;
    c.Jumlah = amount;
    c.TanggalLine = QStringLiteral("Kendari, 14 Januari 2024");
    c.Perusahaan = QStringLiteral("CV Maju Jaya");
    c.PenandaTangan = QStringLiteral("Ir. Budi Santoso");
    c.Jabatan = QStringLiteral("Direktur");
    return c;
}

// The program's globals for a project with a letter to write; the current
// folder is a temporary one holding the open document.
class BidLetter : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString old;
    std::unique_ptr<QWidget> main;

    // The globals hold the same values as Context(). TotalRab 1,234,567.89 plus 10 % tax is
    // 1,358,024.68, which is cut to 1,358,000 for the current letter.
    void SetUp() override {
        testglobals::ResetCoreGlobals();
        ASSERT_TRUE(dir.isValid());
        old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        AppTitle = QStringLiteral("Bangrava");
        TVorb p;
        p.Kode = QStringLiteral("P-01");
        p.Uraian = QStringLiteral("Rehab Gedung Sekolah");
        p.Satuan = QStringLiteral("2024");
        p.Nomor = 90;
        Proyek = {p};
        PerusahaanRec = {Text(QStringLiteral("CV Maju Jaya"))};
        PenandaTanganRec = {Text(QStringLiteral("Ir. Budi Santoso"))};
        JabatanRec = {Text(QStringLiteral("Direktur"))};
        TanggalLine = QStringLiteral("Kendari, 14 Januari 2024");
        TotalRab = 1234567.89;
        PpnPersen = 10;
        StandardVariant = 1;
        // main is the parent of the letter window, which disables it while shown.
        main = std::make_unique<QWidget>();
    }
    void TearDown() override {
        // Both windows live in globals, so they are deleted and cleared here. The printer canvas
        // and the workbook are released before the globals are reset.
        delete Form15;
        Form15 = nullptr;
        delete Form8;
        Form8 = nullptr;
        Printer.reset();
        FreeXlsBook();
        testglobals::ResetCoreGlobals();
        QDir::setCurrent(old);
    }
    // A document file of the given records, opened as DocFile.
    void OpenDocument(const QString& name, const std::vector<QByteArray>& records) {
        // The records are written end to end and opened as DocFile by their full path.
        QByteArray bytes;
        for (const QByteArray& r : records) bytes += r;
        WriteFile(name, bytes);
        OpenDocFile(QDir(dir.path()).filePath(name), false);
    }

    TForm15* Window() {
        // The window is kept in Form15, so TearDown deletes it.
        Form15 = new TForm15(main.get());
        return Form15;
    }
    // Shown and active, so that the focus can move between its fields.
    static void ShowActive(QWidget* w) {
        // A widget only reports focus inside the active window, so showing it alone is not enough.
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
};

}  // namespace

// ---- Amounts and texts -------------------------------------------------------------------------

TEST(BidLetterAmount, TotalWithPpnCutToWholeThousandsWithItsWords) {
    const struct {
        double total, ppn, amount;
        const char* figures;
        const char* words;
    } cases[] = {
        {1234567.89, 10, 1358000, "1,358,000", "satu juta tiga ratus lima puluh delapan ribu"},
        {999.99, 0, 0, "0", "nol"},
        {100000, 13, 113000, "113,000", "seratus tiga belas ribu"},  // 112999.99999999999 in binary
        {0, 11, 0, "0", "nol"},
    };
    // 1,234,567.89 × 1.10 = 1,358,024.68 falls to 1,358,000. 999.99 with no tax stays under a
    // thousand and falls to 0, which reads "nol". 100,000 × 1.13 must give 113,000.
    for (const auto& c : cases) {
        const double amount = PenawaranAmount(c.total, c.ppn);
        EXPECT_EQ(amount, c.amount) << c.total;
        EXPECT_EQ(PenawaranAmountText(amount), QString::fromUtf8(c.figures)) << c.total;
        const QString opening = ComposePenawaranOpening(Sample(), 1, Context(amount));
        EXPECT_TRUE(opening.endsWith(QStringLiteral(" sebesar Rp. %1 (%2 rupiah).")
                                         .arg(QString::fromUtf8(c.figures), QString::fromUtf8(c.words))))
            << opening.toStdString();
    }
}

TEST(BidLetterText, OpeningAndTermsOfBothVariants) {
    const TPenawaranContext ctx = Context(1358000);
    EXPECT_EQ(ComposePenawaranOpening(Sample(), 1, ctx),
              "Sehubungan dengan pengumuman Pemilihan Langsung dengan Pascakualifikasi dan Dokumen Pengadaan "
              "nomor 05/POKJA-PU/2024, Tanggal 5 Januari 2024 dan setelah kami pelajari dengan seksama Dokumen "
              "Pengadaan dan Berita Acara Pemberian Penjelasan [serta adendum Dokumen Pengadaan], dengan ini kami "
              "mengajukan penawaran untuk pekerjaan Rehab Gedung Sekolah sebesar Rp. 1,358,000 (satu juta tiga "
              "ratus lima puluh delapan ribu rupiah).");
    // Variant 0 opens with a different sentence that names no announcement.
    EXPECT_TRUE(ComposePenawaranOpening(Sample(), 0, ctx)
                    .startsWith("Sehubungan dengan Undangan Pemilihan Langsung nomor 05/POKJA-PU/2024, Tanggal "));
    // The validity stands as typed, its words are those of the whole number.
    EXPECT_EQ(ComposePenawaranTerms(Sample(), 30, ctx),
              "Penawaran ini sudah memperhatikan ketentuan dan persyaratan yang tercantum dalam Dokumen Pengadaan "
              "untuk melaksanakan pekerjaan tersebut. Kami akan melaksanakan pekerjaan tersebut dengan jangka waktu "
              "paling lama 90 (sembilan puluh) hari kalender, dan penawaran ini berlaku selama 030 (tiga puluh) hari "
              "kalender sejak batas akhir pemasukan Dokumen Penawaran, yang dilampiri dengan :");
    // Only a text of digits counts as a validity: "030" gives 30, while "30 hari" or an empty
    // field gives no value.
    EXPECT_EQ(PenawaranValidityDays(QStringLiteral("030")), 30);
    EXPECT_FALSE(PenawaranValidityDays(QStringLiteral("30 hari")));
    EXPECT_FALSE(PenawaranValidityDays(QString()));
    EXPECT_EQ(PenawaranDateText(5, 1, 2024), "5 Januari 2024");
}

TEST(BidLetterText, LettersLineByLine) {
    const TPenawaranContext ctx = Context(1358000);
    for (uint8_t variant : {uint8_t(1), uint8_t(0)}) {
        const QStringList l = ComposePenawaranLetter(Sample(), variant, ctx, 30);
        const QStringList attachments = PenawaranAttachmentLines(variant);
        ASSERT_EQ(attachments.size(), variant == 1 ? 13 : 2);
        // Sixteen lines run up to and including the first attachment, then come the variant's
        // other attachments (13 or 2) and 13 closing lines. The closing lines are a blank, the
        // closing text, a blank, the date line, the company, six blanks for the signature, the
        // signer and the title.
        ASSERT_EQ(l.size(), 16 + attachments.size() + 13) << variant;
        EXPECT_EQ(l.mid(0, 12), (QStringList{"Nomor       : 027/PNW/CV-MJ/2024",
                                             "Lampiran   : Satu set dokumen lampiran Penawaran", "", "Kepada Yth.",
                                             "Pokja Pengadaan Barang/Jasa", "Dinas Pekerjaan Umum Kabupaten Konawe",
                                             "Tahun Anggaran 2024", "Di", "   Unaaha", "",
                                             "Perihal  : Penawaran Pekerjaan Rehab Gedung Sekolah", ""}));
        EXPECT_EQ(l[12], ComposePenawaranOpening(Sample(), variant, ctx));
        EXPECT_EQ(l[13], "");
        EXPECT_EQ(l[14], ComposePenawaranTerms(Sample(), 30, ctx));
        EXPECT_EQ(l[15], "1. Daftar Kuantitas dan Harga;");
        EXPECT_EQ(l.mid(16, attachments.size()), attachments);
        EXPECT_EQ(l.mid(16 + attachments.size()),
                  (QStringList{"", PenawaranClosingText(), "", "Kendari, 14 Januari 2024", "CV Maju Jaya", "", "", "",
                               "", "", "", "Ir. Budi Santoso", "Direktur"}));
    }
    EXPECT_EQ(PenawaranAttachmentLines(1).last(), "    (apabila memenuhi syarat untuk diberikan preferensi harga).");
    EXPECT_EQ(PenawaranAttachmentLines(0).first(), "2. Daftar Harga Satuan Pekerjaan;");
}

// ---- The record ---------------------------------------------------------------------------------

TEST_F(BidLetter, FirstSaveAppendsLaterSavesRewriteTheFirstLetterInPlace) {
    // The document holds a project record and one bill item of 912 bytes each, and no letter yet.
    QByteArray proyek = fx::vorb(dkProyek);
    fx::text(proyek, 1, "P-01");
    QByteArray item = fx::rabItem(1, "A", "A.1", 2, 1000);
    OpenDocument("a.kprj", {proyek, item});
    EXPECT_FALSE(ReadPenawaranRecord());

    TPenawaranData d = Sample();
    // A first save appends the letter as record 2 and returns that index.
    EXPECT_EQ(WritePenawaranRecord(d), 2);
    QByteArray bytes = ReadBytes("a.kprj");
    ASSERT_EQ(bytes.size(), 3 * 912);
    EXPECT_EQ(bytes.left(2 * 912), proyek + item);
    // The texts land at fixed offsets: the number at 1, the validity at 52, the place at 103, the
    // agency at 154, the document number at 410, the document date at 512 and the default
    // addressee at 714.
    QByteArray expected = fx::vorb(dkPenawaran);
    fx::text(expected, 1, d.NoSurat.toUtf8());
    fx::text(expected, 52, "030");
    fx::text(expected, 103, "Unaaha");
    fx::text(expected, 154, d.Dinas.toUtf8());
    fx::text(expected, 410, d.NoDokumen.toUtf8());
    fx::text(expected, 512, "5 Januari 2024");
    fx::text(expected, 714, "Pokja Pengadaan Barang/Jasa");
    EXPECT_EQ(bytes.mid(2 * 912), expected);

    // A second letter record and stray bytes in the first: the first one is
    // rewritten, its other bytes kept; texts are cut to their capacity.
    QByteArray first = bytes.mid(2 * 912);
    // Stray values at offsets 896 and 868 must survive a rewrite.
    fx::f64(first, 896, 7.5);
    fx::i32(first, 868, 42);
    QByteArray second = fx::vorb(dkPenawaran);
    fx::text(second, 1, "LAIN");
    DocFile.Close();
    // The first letter now sits at index 1, and a second letter follows the bill item at index 3.
    WriteFile("a.kprj", proyek + first + item + second);
    OpenDocFile(QDir(dir.path()).filePath("a.kprj"), false);
    d.NoSurat = QString(60, QLatin1Char('n'));
    d.Dinas = QStringLiteral("Dinas PU");
    // The save rewrites the first letter, at index 1, and cuts the 60-character number to its
    // 50-byte capacity.
    EXPECT_EQ(WritePenawaranRecord(d), 1);
    bytes = ReadBytes("a.kprj");
    ASSERT_EQ(bytes.size(), 4 * 912);
    EXPECT_EQ(fx::readText(bytes, 912 + 1), QByteArray(50, 'n'));
    EXPECT_EQ(fx::readText(bytes, 912 + 154), "Dinas PU");
    EXPECT_EQ(fx::readF64(bytes, 912 + 896), 7.5);
    EXPECT_EQ(fx::readI32(bytes, 912 + 868), 42);
    // The second letter keeps every byte.
    EXPECT_EQ(bytes.mid(3 * 912), second);
    // Reading finds the first letter, so the cut number and the default addressee come back.
    const std::optional<TPenawaranData> read = ReadPenawaranRecord();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->NoSurat, QString(50, QLatin1Char('n')));
    EXPECT_EQ(read->Kepada, DefaultKepadaText());
    EXPECT_EQ(read->TglDokumen, "5 Januari 2024");
}

// ---- The window ---------------------------------------------------------------------------------

TEST_F(BidLetter, EachDocumentShowsItsOwnLetterAndSavesIntoItself) {
    QByteArray letter = fx::vorb(dkPenawaran);
    fx::text(letter, 1, "001/A");
    fx::text(letter, 154, "Dinas A");
    fx::text(letter, 103, "Kota A");
    fx::text(letter, 52, "14");
    fx::text(letter, 410, "DOK-A");
    fx::text(letter, 512, "1 Maret 2024");
    fx::text(letter, 714, "Panitia A");
    OpenDocument("a.kprj", {fx::vorb(dkProyek), letter});
    ScriptedDialogs d;
    TForm15* w = Window();
    w->show();
    // While the window is shown, main is disabled; closing the window enables it again.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(w->Edit1->text(), "001/A");
    EXPECT_EQ(w->Edit2->text(), "Dinas A");
    EXPECT_EQ(w->Edit3->text(), "Kota A");
    EXPECT_EQ(w->Edit4->text(), "14");
    EXPECT_EQ(w->Edit5->text(), "DOK-A");
    EXPECT_EQ(w->Edit6->text(), "1 Maret 2024");
    EXPECT_EQ(w->Edit7->text(), "Panitia A");
    // The calendar starts at today, whatever date the letter holds.
    EXPECT_EQ(w->DBCalendar1->selectedDate(), QDate::currentDate());
    // Composing fills the memo from the fields.
    w->Button3Click();
    EXPECT_FALSE(w->Memo1->toPlainText().isEmpty());
    w->close();
    EXPECT_TRUE(main->isEnabled());

    // Another document without a letter: nothing of document A remains.
    DocFile.Close();
    // Showing again after document B is opened reads its record afresh. B has no letter, so six
    // fields are empty, the addressee is the default and the memo is empty.
    OpenDocument("b.kprj", {fx::vorb(dkProyek)});
    w->show();
    for (QLineEdit* e : {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6}) EXPECT_EQ(e->text(), "");
    EXPECT_EQ(w->Edit7->text(), DefaultKepadaText());
    EXPECT_TRUE(w->Memo1->toPlainText().isEmpty());

    // Saving: every field is required, in the order of the checks.
    const std::vector<std::pair<QLineEdit*, QString>> fill = {
        {w->Edit1, "002/B"}, {w->Edit2, "Dinas B"}, {w->Edit3, "Kota B"}, {w->Edit4, "21"},
        {w->Edit5, "DOK-B"}, {w->Edit6, "2 April 2024"}};
    // Each save with a field still empty shows one message and leaves the file at its single
    // 912-byte record. A field is filled only after its attempt, so Edit1 to Edit6 are checked in
    // that order.
    for (const auto& [field, text] : fill) {
        d.messages.clear();
        w->Button1Click();
        EXPECT_EQ(d.messages, QStringList{EmptyFieldMsgText()});
        EXPECT_EQ(ReadBytes("b.kprj").size(), 912);
        field->setText(text);
    }
    // The addressee field is checked last.
    w->Edit7->clear();
    d.messages.clear();
    w->Button1Click();
    EXPECT_EQ(d.messages, QStringList{EmptyFieldMsgText()});
    w->Edit7->setText(QStringLiteral("Panitia B"));
    d.messages.clear();
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(d.messages, QStringList{SavedMsgText()});
    // The save appends B's letter after its project record, making two records.
    const QByteArray b = ReadBytes("b.kprj");
    ASSERT_EQ(b.size(), 2 * 912);
    EXPECT_EQ(fx::readText(b, 912 + 1), "002/B");
    EXPECT_EQ(fx::readText(b, 912 + 714), "Panitia B");
    EXPECT_EQ(fx::readText(ReadBytes("a.kprj"), 912 + 1), "001/A");  // document A untouched
}

TEST_F(BidLetter, AStoredLetterWithoutAddresseeKeepsTheAddresseeField) {
    // A letter holding only its number; its addressee text is empty.
    QByteArray letter = fx::vorb(dkPenawaran);
    fx::text(letter, 1, "001");
    OpenDocument("a.kprj", {letter});
    ScriptedDialogs d;
    TForm15* w = Window();
    // A text put into the addressee field before showing stays, because the stored empty addressee
    // does not replace it.
    w->Edit7->setText(QStringLiteral("Panitia Lelang"));
    w->show();
    EXPECT_EQ(w->Edit1->text(), "001");
    EXPECT_EQ(w->Edit7->text(), "Panitia Lelang");
}

TEST_F(BidLetter, ComposingChecksTheValidityAndShowsTheVariant) {
    OpenDocument("a.kprj", {fx::vorb(dkProyek)});
    ScriptedDialogs d;
    TForm15* w = Window();
    ShowActive(w);
    const TPenawaranData s = Sample();
    w->Edit1->setText(s.NoSurat);
    w->Edit2->setText(s.Dinas);
    w->Edit3->setText(s.Di);
    w->Edit5->setText(s.NoDokumen);
    w->Edit6->setText(s.TglDokumen);

    // Keys of the validity field: digits only; Enter moves on.
    w->Edit4->setFocus();
    // Only digits get into the field: "0a3,x0 " becomes "030".
    QTest::keyClicks(w->Edit4, QStringLiteral("0a3,x0 "));
    EXPECT_EQ(w->Edit4->text(), "030");
    // Return moves the focus on: from the validity to the document number, from the letter number
    // to the agency, and from the addressee to the place.
    QTest::keyClick(w->Edit4, Qt::Key_Return);
    EXPECT_TRUE(w->Edit5->hasFocus());
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_TRUE(w->Edit2->hasFocus());
    QTest::keyClick(w->Edit7, Qt::Key_Return);
    EXPECT_TRUE(w->Edit3->hasFocus());

    QTest::mouseClick(w->Button3, Qt::LeftButton);
    // Composing keeps variant 1; Button9 switches to variant 0 and composes again.
    EXPECT_EQ(StandardVariant, 1);
    const QStringList standard = ComposePenawaranLetter(s, 1, CurrentPenawaranContext(), 30);
    EXPECT_EQ(w->Memo1->toPlainText(), standard.join('\n'));
    EXPECT_TRUE(standard[12].contains("1,358,000 (satu juta tiga ratus lima puluh delapan ribu rupiah)."));
    QTest::mouseClick(w->Button9, Qt::LeftButton);
    EXPECT_EQ(StandardVariant, 0);
    EXPECT_EQ(w->Memo1->toPlainText(), ComposePenawaranLetter(s, 0, CurrentPenawaranContext(), 30).join('\n'));

    // A pasted text that is not a whole number stops composing.
    w->Edit4->setText(QStringLiteral("3O"));
    const QString shown = w->Memo1->toPlainText();
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    // The check shows one message, sets ResultFlag to 1, leaves the memo as it was and puts the
    // focus back in Edit4.
    EXPECT_EQ(d.messages, QStringList{NotIntegerMsgText()});
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(w->Memo1->toPlainText(), shown);
    EXPECT_TRUE(w->Edit4->hasFocus());

    // Clicking a calendar day writes its date in words into Edit6.
    w->DBCalendar1Click(QDate(2024, 1, 5));
    EXPECT_EQ(w->Edit6->text(), "5 Januari 2024");
}

TEST_F(BidLetter, TheAgencyListFillsTheDinasField) {
    OpenDocument("a.kprj", {fx::vorb(dkProyek)});
    // The agency list uses SettingsFileName, set to the default file in the temporary folder.
    SettingsFileName = DefaultSettingsFileName;
    SaveKepada(QStringLiteral("Dinas Pendidikan Provinsi"));
    ScriptedDialogs d;
    Form8 = new TForm8;
    TForm15* w = Window();
    w->show();
    // Button7 shows Form8 listing the one saved agency. Pick with row 0 selected fills Edit2 and
    // hides Form8.
    QTest::mouseClick(w->Button7, Qt::LeftButton);
    ASSERT_TRUE(Form8->isVisible());
    ASSERT_EQ(Form8->StringGrid1->rowCount(), 1);
    Form8->StringGrid1->setCurrentCell(0, 1);
    Form8->Pick();
    EXPECT_EQ(w->Edit2->text(), "Dinas Pendidikan Provinsi");
    EXPECT_FALSE(Form8->isVisible());
}

TEST_F(BidLetter, TheLetterheadPickerCopiesIntoTheWorkingFolderOnly) {
    OpenDocument("a.kprj", {fx::vorb(dkProyek)});
    // The picture is taken from a subfolder of the working folder.
    ASSERT_TRUE(QDir().mkdir("gambar"));
    QImage picture(60, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString chosen = QDir(dir.path()).filePath("gambar/kop.JPG");
    ASSERT_TRUE(WriteJpeg(picture, chosen, 95, nullptr));
    ScriptedDialogs d;
    TForm15* w = Window();
    w->show();
    // A company text that names another folder still gives a file in the
    // working folder.
    PerusahaanRec[0].Uraian = QStringLiteral("../luar/CV Maju");
    d.files = {chosen};
    QTest::mouseClick(w->Button5, Qt::LeftButton);
    EXPECT_EQ(d.messages, QStringList{KopPickHintText()});
    EXPECT_EQ(w->Label8->text(), chosen);
    EXPECT_FALSE(w->Image2->pixmap().isNull());
    EXPECT_TRUE(QFile::exists(QStringLiteral(".._luar_CV Maju.jpg")));
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("../luar")));
    // The copy is the chosen file byte for byte, not a re-encoded picture.
    EXPECT_EQ(ReadBytes(QStringLiteral(".._luar_CV Maju.jpg")), ReadBytes(chosen));
}

// ---- Printing -----------------------------------------------------------------------------------

TEST_F(BidLetter, PrintedUnderTheLetterheadAndContinuedOnANewPage) {
    OpenDocument("a.kprj", {fx::vorb(dkProyek)});
    ScriptedDialogs d;
    RecordingCanvas* canvas = nullptr;
    // The lambda records each canvas it hands out. A pointer still null afterwards shows the
    // printer was never asked.
    d.printer = [&canvas] {
        auto c = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4);
        canvas = c.get();
        return c;
    };
    TForm15* w = Window();
    w->show();
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    // An empty memo prints nothing and shows its message.
    EXPECT_EQ(d.messages, QStringList{TForm15::EmptyViewMsgText()});
    EXPECT_EQ(canvas, nullptr);

    QImage kop(60, 20, QImage::Format_RGB32);
    kop.fill(Qt::blue);
    // A 60 × 20 letterhead and 70 numbered lines, more than one page holds.
    w->SetKopImage(kop);
    QStringList lines;
    for (int i = 1; i <= 70; ++i) lines << QStringLiteral("Baris %1").arg(i);
    w->Memo1->setPlainText(lines.join('\n'));
    d.messages.clear();
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join('|').toStdString();
    EXPECT_EQ(canvas->title(), "Bangrava Penawaran");
    EXPECT_EQ(canvas->jobsEnded(), 1);

    // At 300 dpi one unit is one dot: the panel (600 x 130) in the box of
    // 3 units a pixel, centred between 200 and 2350: 375, 50 .. 2175, 440.
    const auto pictures = canvas->ofKind(CanvasCall::StretchDraw);
    ASSERT_EQ(pictures.size(), 1u);
    // The panel is 600 × 3 = 1800 units wide, leaving 175 on each side of the 2150-unit frame: 200
    // + 175 = 375. It is 130 × 3 = 390 units tall, so it runs down from 50 to 440.
    EXPECT_EQ(pictures[0]->v, (QVector<int>{375, 50, 2175, 440}));
    EXPECT_EQ(pictures[0]->pictureSize, QSize(600, 130));
    EXPECT_EQ(KopBitmap.size(), QSize(600, 130));
    // The small picture is stretched over the whole panel, so the panel's middle takes its colour.
    EXPECT_EQ(KopBitmap.pixelColor(300, 65), QColor(Qt::blue));  // the picture fills the panel

    // Lines from S(500), 55 apart, at MarginLeft + S(100); the line that
    // would start at or below the page height less S(300) opens page 2.
    const CanvasCall* first = canvas->findText("Baris 1");
    ASSERT_NE(first, nullptr);
    // The x is the margin 200 plus 100, and the first line starts at 500.
    EXPECT_EQ(first->x(), 300);
    EXPECT_EQ(first->y(), 500);
    EXPECT_EQ(first->font.size, 12);
    EXPECT_EQ(first->font.name, "calibri");
    EXPECT_TRUE(first->brushClear);
    // A line stays on the page when it ends above the frame's bottom edge
    // (the page height less S(150)).
    RecordingCanvas measure(300);
    measure.setFontName(QStringLiteral("calibri"));
    measure.setFontSize(12);
    const int lineHeight = measure.textHeight(QStringLiteral("Xg"));
    // perPage counts the lines at 500 + 55k whose bottom, the start plus the 12-point line height,
    // stays at or above pageHeight - 150.
    const int perPage = (canvas->pageHeight() - 150 - lineHeight - 500) / 55 + 1;
    const CanvasCall* lastOnPage1 = canvas->findText(QStringLiteral("Baris %1").arg(perPage));
    const CanvasCall* firstOnPage2 = canvas->findText(QStringLiteral("Baris %1").arg(perPage + 1));
    ASSERT_TRUE(lastOnPage1 && firstOnPage2);
    EXPECT_EQ(lastOnPage1->page, 1);
    EXPECT_LE(lastOnPage1->y() + lineHeight, canvas->pageHeight() - 150);
    EXPECT_GT(lastOnPage1->y() + 55 + lineHeight, canvas->pageHeight() - 150);
    EXPECT_EQ(firstOnPage2->page, 2);
    // Page 2 starts at the top margin, 150, with no second letterhead.
    EXPECT_EQ(firstOnPage2->y(), 150);
    EXPECT_EQ(canvas->findText("Baris 70")->page, 2);
    // Exactly 70 texts are drawn: the lines alone.
    EXPECT_EQ(canvas->texts().size(), 70u);
}

TEST_F(BidLetter, PrintedLetterReadsBackFromPdfWithItsWrappedParagraphs) {
    OpenDocument("a.kprj", {fx::vorb(dkProyek)});
    ScriptedDialogs d;
    const QString pdf = QDir(dir.path()).filePath("penawaran.pdf");
    d.printer = [&pdf] { return QtPrintCanvas::pdfFile(pdf, 300, QPageSize::A4); };
    TForm15* w = Window();
    w->show();
    const TPenawaranData s = Sample();
    w->Edit1->setText(s.NoSurat);
    w->Edit2->setText(s.Dinas);
    w->Edit3->setText(s.Di);
    w->Edit4->setText(s.MasaBerlaku);
    w->Edit5->setText(s.NoDokumen);
    w->Edit6->setText(s.TglDokumen);
    // The letter is composed from the fields, with the validity "030", and then printed.
    w->Button3Click();
    w->Button4Click();
    // The canvas is released before the file is checked.
    Printer.reset();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = QString::fromUtf8(RunTool("pdftotext", {"-layout", pdf, "-"}));
    // (Carlito joins "ft", "ti" and "fi" into one glyph, which pdftotext
    // gives back as a blank: the words looked for have none of them.)
    for (const char* needle : {"Nomor", "027/PNW/CV-MJ/2024", "Kepada Yth.", "Perihal", "Rehab Gedung Sekolah",
                               "1,358,000", "dan Harga;", "Kendari, 14 Januari 2024", "Direktur"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(needle))) << needle << "\n" << text.toStdString();
    // On the page the addressee block comes first, then the subject, then the signature.
    EXPECT_LT(text.indexOf("Kepada Yth."), text.indexOf("Perihal"));
    EXPECT_LT(text.indexOf("Perihal"), text.indexOf("CV Maju Jaya"));

    // The paragraphs are wrapped to the paper: every word ends left of the
    // frame's right edge (2350 units, 564 points), and the opening paragraph
    // takes several lines.
    const QString bbox = QString::fromUtf8(RunTool("pdftotext", {"-bbox", pdf, "-"}));
    // Only each word's right edge is captured; in pdftotext's output yMin directly precedes xMax.
    const QRegularExpression word(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\""));
    double right = 0;
    int words = 0;
    for (auto it = word.globalMatch(bbox); it.hasNext(); ++words) right = std::max(right, it.next().captured(2).toDouble());
    EXPECT_GT(words, 200);
    // 2350 × 72 / 300 = 564 points, with half a point allowed for rounding.
    EXPECT_LE(right, 564.5);
    const QStringList lines = text.split('\n');
    int from = -1, to = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (from < 0 && lines[i].contains("Sehubungan")) from = i;
        if (to < 0 && lines[i].contains("rupiah).")) to = i;
    }
    // The opening paragraph runs from "Sehubungan" to "rupiah)." over at least three lines.
    EXPECT_GE(to - from, 2) << text.toStdString();
}

// ---- The workbook -------------------------------------------------------------------------------

TEST_F(BidLetter, WorkbookOfBothVariantsReadsBack) {
    OpenDocument("a.kprj", {fx::vorb(dkProyek)});
    ScriptedDialogs d;
    TForm15* w = Window();
    w->show();
    const TPenawaranData s = Sample();
    w->Edit1->setText(s.NoSurat);
    w->Edit2->setText(s.Dinas);
    w->Edit3->setText(s.Di);
    w->Edit4->setText(QStringLiteral("x"));
    w->Edit5->setText(s.NoDokumen);
    w->Edit6->setText(s.TglDokumen);
    // Button6 checks the validity first, so no save dialog is opened.
    QTest::mouseClick(w->Button6, Qt::LeftButton);  // not a whole number: nothing written
    EXPECT_EQ(d.messages, QStringList{NotIntegerMsgText()});
    EXPECT_TRUE(d.fileTitles.isEmpty());
    w->Edit4->setText(s.MasaBerlaku);
    // The suggested name is the project code followed by "_Penawaran", with " PL" added for
    // variant 0.
    EXPECT_EQ(PenawaranXlsName(), "P-01_Penawaran");
    EXPECT_EQ(PenawaranXlsName(0), "P-01_Penawaran PL");

    const QString stdPath = QDir(dir.path()).filePath("std.xls");
    const QString plPath = QDir(dir.path()).filePath("pl.xls");
    d.messages.clear();
    // The first answer has no extension and becomes std.xls. Button10 saves variant 0 to pl.xls.
    d.files = {QDir(dir.path()).filePath("std"), plPath};
    QTest::mouseClick(w->Button6, Qt::LeftButton);
    QTest::mouseClick(w->Button10, Qt::LeftButton);
    EXPECT_EQ(d.messages, (QStringList{XlsSavedMsgText() + stdPath, XlsSavedMsgText() + plPath}));
    // After saving, ViewMode is 10 and no workbook is left open.
    EXPECT_EQ(ViewMode, 10);
    EXPECT_EQ(XlsBook, nullptr);

    const TPenawaranContext ctx = CurrentPenawaranContext();
    xls::XlsReader r;
    ASSERT_TRUE(r.open(stdPath)) << r.errorText().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList{"Penawaran"});
    const struct {
        int row, col;
        QString text;
    } cells[] = {
        {7, 0, "Nomor"}, {7, 2, ":"}, {7, 3, s.NoSurat}, {7, 6, "Kendari, 14 Januari 2024"},
        {8, 0, "Lampiran"}, {8, 3, "1 (satu) Berkas"}, {10, 0, "Kepada Yth.:"}, {11, 0, s.Kepada},
        {12, 0, s.Dinas}, {13, 0, "Tahun Anggaran 2024"}, {14, 0, "Di"}, {15, 1, "Unaaha"},
        {17, 0, "Perihal"}, {17, 3, "Penawaran Pekerjaan Rehab Gedung Sekolah"},
        {19, 0, ComposePenawaranOpening(s, 1, ctx)}, {20, 0, ComposePenawaranTerms(s, 30, ctx)},
        {21, 0, "1."}, {21, 1, "Daftar Kuantitas dan Harga;"}, {22, 0, "2."}, {23, 0, "3."},
        {24, 1, "a. Metoda Pelaksanaan;"}, {31, 1, "h. [Bagian Pekerjaan yang akan disubkontrakkan, apabila ada];"},
        {32, 0, "4."}, {33, 0, "5."}, {34, 1, "(apabila memenuhi syarat untuk diberikan preferensi harga)."},
        {36, 0, PenawaranClosingText()}, {38, 5, "Kendari, 14 Januari 2024"}, {39, 5, "CV Maju Jaya"},
        {43, 5, "Ir. Budi Santoso"}, {44, 5, "Direktur"},
    };
    // Rows are counted from 0. The standard letter's closing is at row 36, with the date, company,
    // signer and title two, three, seven and eight rows below it.
    for (const auto& c : cells) EXPECT_EQ(r.text(c.row, c.col), c.text) << c.row << "," << c.col;
    ASSERT_TRUE(r.open(plPath)) << r.errorText().toStdString();
    // Variant 0 has 2 attachment rows instead of 13, so its closing moves up 11 rows, to 25.
    EXPECT_EQ(r.text(19, 0), ComposePenawaranOpening(s, 0, ctx));
    EXPECT_EQ(r.text(22, 0), "2. Daftar Harga Satuan Pekerjaan;");
    EXPECT_EQ(r.text(23, 0), "3. Daftar Harga Bahan, Upah dan sewa alat serta daftar Analisis Harga Satuan Pekerjaan.");
    EXPECT_EQ(r.text(25, 0), PenawaranClosingText());
    EXPECT_EQ(r.text(27, 5), "Kendari, 14 Januari 2024");
    EXPECT_EQ(r.text(33, 5), "Direktur");
    r.close();

    // Layout through python3-xlrd: merges, wrapping, heights, widths, the
    // centred and emphasised signature cells.
    const char* script = R"PY(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sh = book.sheet_by_index(0)
def xf(r, c):
    x = book.xf_list[sh.cell_xf_index(r, c)]
    f = book.font_list[x.font_index]
    return [x.alignment.hor_align, x.alignment.vert_align, x.alignment.text_wrapped, f.bold, f.underline_type, f.name, f.height]
print(json.dumps({
  'merged': sorted([list(m) for m in sh.merged_cells]),
  'cols': {str(k): v.width for k, v in sh.colinfo_map.items()},
  'rows': {str(k): v.height for k, v in sh.rowinfo_map.items() if k in (19, 20, int(sys.argv[2]))},
  'opening': xf(19, 0), 'closing': xf(int(sys.argv[2]), 0),
  'signer': xf(int(sys.argv[2]) + 7, 5), 'date': xf(int(sys.argv[2]) + 2, 5),
}))
)PY";
    // The script receives the closing row. xlrd lists a merge as its first row, the row after the
    // last, its first column and the column after the last.
    for (const auto& [path, closing] : {std::pair{stdPath, 36}, std::pair{plPath, 25}}) {
        const QJsonObject o =
            QJsonDocument::fromJson(RunTool("/usr/bin/python3", {"-c", script, path, QString::number(closing)}))
                .object();
        // The opening (19), the terms (20) and the closing are each merged across columns 0..8
        // within their own row.
        EXPECT_EQ(o["merged"].toArray(), QJsonDocument::fromJson(QStringLiteral("[[19,20,0,9],[20,21,0,9],[%1,%2,0,9]]")
                                                                     .arg(closing)
                                                                     .arg(closing + 1)
                                                                     .toUtf8())
                                             .array())
            << path.toStdString();
        const QJsonObject cols = o["cols"].toObject();
        // Widths are in 1/256 of a character: 3, 7, 1 and 21 characters for the first four columns
        // and 16 for column 6.
        EXPECT_EQ(cols["0"].toInt(), 3 * 256);
        EXPECT_EQ(cols["1"].toInt(), 7 * 256);
        EXPECT_EQ(cols["2"].toInt(), 1 * 256);
        EXPECT_EQ(cols["3"].toInt(), 21 * 256);
        EXPECT_EQ(cols["6"].toInt(), 16 * 256);
        const QJsonObject rows = o["rows"].toObject();
        EXPECT_EQ(rows["19"].toInt() * 7, rows["20"].toInt() * 8);  // 8 lines and 7 lines
        EXPECT_EQ(rows[QString::number(closing)].toInt() * 4, rows["19"].toInt());  // 2 lines
        // Row 20 is taller than six 12-point lines of 240 twentieths each.
        EXPECT_GT(rows["20"].toInt(), 6 * 240);
        // hor_align, vert_align (0 top), wrap, bold, underline, font, height
        EXPECT_EQ(o["opening"].toArray()[1].toInt(), 0);
        EXPECT_EQ(o["opening"].toArray()[2].toInt(), 1);
        EXPECT_EQ(o["opening"].toArray()[5].toString(), "Calibri");
        EXPECT_EQ(o["opening"].toArray()[6].toInt(), 240);
        EXPECT_EQ(o["closing"].toArray()[1].toInt(), 0);
        EXPECT_EQ(o["closing"].toArray()[2].toInt(), 1);
        // The date and the signer are centred, and the signer is bold and underlined.
        EXPECT_EQ(o["date"].toArray()[0].toInt(), 2);  // centred
        EXPECT_EQ(o["signer"].toArray()[0].toInt(), 2);
        EXPECT_EQ(o["signer"].toArray()[3].toInt(), 1);
        EXPECT_EQ(o["signer"].toArray()[4].toInt(), 1);
    }
}
