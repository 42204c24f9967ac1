// "Spesifikasi Teknis": the 784-byte records of "spesikasi.vtz" against
// fixtures built at their literal offsets, storing texts (rewrite, reuse of
// a free record, append, duplicates), the window's editing, the printed list
// (recorded and as PDF) and the workbook (FreeXL and python3-xlrd).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "documents/paper/print_frame.h"
#include "documents/tender/spesifikasi_file.h"
#include "documents/tender/spesifikasi_print.h"
#include "documents/tender/spesifikasi_window.h"
#include "documents/tender/spesifikasi_xls.h"
#include "documents/paper/xls_setup.h"
#include "platform/file_errors.h"
#include "platform/qt_print_canvas.h"
#include "platform/safe_save.h"
#include <cerrno>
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

// A record at its literal offsets: used flag 0, code 1, name 10, type 266,
// quality 522, position 780.
QByteArray Sp(uint8_t used, const QByteArray& kode, const QByteArray& jenis, const QByteArray& kualitas,
              const QByteArray& uraian = {}, int32_t recNo = 0) {
    // The record starts as 784 zero bytes, so a field left out, and the two padding bytes at 778
    // and 779, stay zero; the tests build whole expected files by joining these records.
    QByteArray r(784, '\0');
    r[0] = char(used);
    fx::text(r, 1, kode);
    fx::text(r, 10, uraian);
    fx::text(r, 266, jenis);
    fx::text(r, 522, kualitas);
    fx::i32(r, 780, recNo);
    return r;
}

// A rekap entry of material kind; SetUp puts three of these in RekapList, and both the window and
// BuildSpecList take their rows from it.
TATM Material(const QString& kode, const QString& uraian) {
    TATM m;
    m.Kind = akMaterial;
    m.Kode = kode;
    m.Uraian = uraian;
    return m;
}

using maderec::Text;

// Each test runs with a fresh temporary folder as the working directory, so the relative name
// "spesikasi.vtz" always points at a file private to that test.
class Spesifikasi : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString old;
    std::unique_ptr<QWidget> main;

    // Sets every global that the outputs read: the file name, an empty list and record, one
    // project, and the company, signer, position and date lines that the printed and workbook
    // tests look for.
    void SetUp() override {
        testglobals::ResetCoreGlobals();
        ASSERT_TRUE(dir.isValid());
        old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        SpecFileName = QStringLiteral("spesikasi.vtz");
        SpecList.clear();
        SpecRec = TSP{};
        TVorb p;
        p.Kode = QStringLiteral("P-01");
        p.Uraian = QStringLiteral("Rehab Gedung Sekolah");
        Proyek = {p};
        PerusahaanRec = {Text(QStringLiteral("CV Maju Jaya"))};
        PenandaTanganRec = {Text(QStringLiteral("Ir. Budi Santoso"))};
        JabatanRec = {Text(QStringLiteral("Direktur"))};
        TanggalLine = QStringLiteral("Kendari, 14 Januari 2024");
        RekapList = {Material("M01", "Semen Portland"), Material("M02", "Pasir Beton"), Material("M03", "Batu Pecah")};
        // The parent of the window; closing the window re-enables it, as the window test checks.
        main = std::make_unique<QWidget>();
    }
    // The window is deleted first, then the printer and the workbook are released and the globals
    // reset; the working directory is restored before the fixture's temporary folder is destroyed.
    void TearDown() override {
        delete Form30;
        Form30 = nullptr;
        Printer.reset();
        FreeXlsBook();
        RekapList.clear();
        testglobals::ResetCoreGlobals();
        QDir::setCurrent(old);
    }

    // The window goes into the global Form30 so that TearDown deletes it, and it takes main as its
    // parent.
    TForm30* ShownWindow() {
        Form30 = new TForm30(main.get());
        Form30->show();
        return Form30;
    }
};

}  // namespace

// ---- Records and the file ----------------------------------------------------------------------

TEST(SpesifikasiRecord, EncodesAndDecodesAtTheFixedOffsets) {
    // One record is encoded and compared byte for byte against a fixture, then decoded and
    // compared field by field.
    TSP r;
    r.Used = 1;
    r.Kode = QStringLiteral("M01");
    r.Uraian = QStringLiteral("Semen");
    r.Jenis = QStringLiteral("Portland tipe I");
    r.Kualitas = QStringLiteral("SNI 15-2049-2004");
    // Four different bytes, so a wrong byte order at offset 780 would show.
    r.RecNo = 0x01020304;
    const QByteArray expected = Sp(1, "M01", "Portland tipe I", "SNI 15-2049-2004", "Semen", 0x01020304);
    EXPECT_EQ(EncodeSP(r), expected);
    const TSP back = DecodeSP(expected);
    EXPECT_EQ(back.Used, 1);
    EXPECT_EQ(back.Kode, "M01");
    EXPECT_EQ(back.Uraian, "Semen");
    EXPECT_EQ(back.Jenis, "Portland tipe I");
    EXPECT_EQ(back.Kualitas, "SNI 15-2049-2004");
    EXPECT_EQ(back.RecNo, 0x01020304);

    // Texts are cut to their capacity, a character never split.
    r.Kode = QStringLiteral("ABCDEFGHIJ");
    r.Jenis = QString(300, QChar(0x00E9));  // two bytes each in UTF-8
    const QByteArray cut = EncodeSP(r);
    EXPECT_EQ(fx::readText(cut, 1), "ABCDEFGH");
    // The count byte holds 254, not 255, because the 128th character would need bytes 255 and 256;
    // it is dropped whole, so 127 characters decode back.
    EXPECT_EQ(uint8_t(cut[266]), 254);
    EXPECT_EQ(DecodeSP(cut).Jenis, QString(127, QChar(0x00E9)));
    // The quality field ends at 522 + 256 = 778, and the position starts at 780.
    EXPECT_EQ(cut.mid(778, 2), QByteArray(2, '\0'));  // padding
}

// The returned number is the record's index in the file. ResultFlag is 1 when a record of that
// code was rewritten and 0 when a new one was written, whether appended or placed in a free
// record.
TEST_F(Spesifikasi, StoringRewritesReusesAFreeRecordOrAppends) {
    // Opening creates the file empty when it does not exist.
    OpenSpecFile();
    ASSERT_TRUE(QFile::exists("spesikasi.vtz"));
    EXPECT_EQ(ReadBytes("spesikasi.vtz").size(), 0);

    EXPECT_EQ(StoreSpecTexts("M01", "Portland", "SNI"), 0);
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(ReadBytes("spesikasi.vtz"), Sp(1, "M01", "Portland", "SNI"));
    EXPECT_EQ(StoreSpecTexts("M01", "Portland tipe I", "SNI 2004"), 0);  // rewritten in place
    EXPECT_EQ(ResultFlag, 1);
    // "m01" does not match "M01", so it is appended as index 1 rather than rewriting index 0.
    EXPECT_EQ(StoreSpecTexts("m01", "lain", ""), 1);                     // letter case counts
    EXPECT_EQ(ReadBytes("spesikasi.vtz"), Sp(1, "M01", "Portland tipe I", "SNI 2004") + Sp(1, "m01", "lain", ""));

    // A free record is reused, its other bytes kept; a rewrite keeps the
    // name and position bytes it does not set.
    const QByteArray free = Sp(0, "OLD", "x", "y", "Nama lama", 77);
    const QByteArray used = Sp(1, "M02", "a", "b", "Pasir", 5);
    WriteFile("spesikasi.vtz", used + free);
    // Record 1 has used flag 0, so M03 goes there, at index 1, instead of being appended; its name
    // "Nama lama" and position 77 stay.
    EXPECT_EQ(StoreSpecTexts("M03", "Split 2/3", "Keras"), 1);
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(StoreSpecTexts("M02", "Beton", "Bersih"), 0);
    EXPECT_EQ(ReadBytes("spesikasi.vtz"),
              Sp(1, "M02", "Beton", "Bersih", "Pasir", 5) + Sp(1, "M03", "Split 2/3", "Keras", "Nama lama", 77));
    // After the rewrite SpecRec.RecNo is 0, the record's index, while the file still holds 5 at
    // offset 780.
    EXPECT_EQ(SpecRec.Kode, "M02");
    EXPECT_EQ(SpecRec.RecNo, 0);

    // A partial record at the end is no record: reading skips it, a new
    // record takes its place.
    WriteFile("spesikasi.vtz", used + QByteArray(100, 'z'));
    EXPECT_EQ(ReadSpecFile().size(), 1u);
    EXPECT_EQ(StoreSpecTexts("M04", "", "Baik"), 1);
    // The new record is written at offset 784 and the 100 trailing bytes are gone: the file is
    // exactly two records long.
    EXPECT_EQ(ReadBytes("spesikasi.vtz"), used + Sp(1, "M04", "", "Baik"));
}

// A rewrite writes only the text the user changed: the other texts (with
// the bytes another program left after their end) keep their bytes.
TEST_F(Spesifikasi, ARewriteChangesOnlyTheChangedText) {
    // Each 'Z' lies just past a text: offset 5 follows the count byte and "M02", offset 272
    // follows "Beton", and offset 531 lies two bytes past the end of "Bersih" at 529.
    QByteArray stored = Sp(1, "M02", "Beton", "Bersih", "Pasir", 5);
    stored[1 + 1 + 3] = 'Z';            // after the code
    stored[266 + 1 + 5] = 'Z';          // after the type
    stored[522 + 1 + 6 + 2] = 'Z';      // after the quality
    WriteFile("spesikasi.vtz", stored);
    // Storing the same three texts leaves every byte, the 'Z's included.
    EXPECT_EQ(StoreSpecTexts("M02", "Beton", "Bersih"), 0);
    EXPECT_EQ(ReadBytes("spesikasi.vtz"), stored);
    // Only the quality changes. "Bersih sekali" fills bytes 523 to 535, so it covers the 'Z' at
    // 531, while the 'Z's after the code and the type stay.
    EXPECT_EQ(StoreSpecTexts("M02", "Beton", "Bersih sekali"), 0);
    QByteArray expected = stored;
    fx::text(expected, 522, "Bersih sekali");  // over the byte after "Bersih"
    EXPECT_EQ(ReadBytes("spesikasi.vtz"), expected);
}

TEST_F(Spesifikasi, AFileThatCannotBeWrittenIsAnErrorAndStaysAsItWas) {
    QDir().mkdir("spesikasi.vtz");  // a folder where the file should be
    // With a folder in the file's place, storing throws TFileError and the folder is left in
    // place.
    EXPECT_THROW(StoreSpecTexts("M01", "a", "b"), TFileError);
    EXPECT_TRUE(QFileInfo("spesikasi.vtz").isDir());
    // The cause in the program's words, not the toolkit's English.
    try {
        // Reading fails too, and its message must use the program's own folder text.
        ReadSpecFile();
        ADD_FAILURE() << "a folder was read as the file";
    } catch (const TFileError& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.contains(FileIsFolderText())) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("directory"))) << text.toStdString();
    }

    QDir().rmdir("spesikasi.vtz");
    const QByteArray before = Sp(1, "M01", "a", "b");
    WriteFile("spesikasi.vtz", before);
    WriteFile("blocked", "a file");
    // The parent of this path is a regular file, so the file can neither be opened nor created
    // there.
    SpecFileName = QStringLiteral("blocked/spesikasi.vtz");  // its folder is a file
    EXPECT_THROW(OpenSpecFile(), TFileError);
    SpecFileName = QStringLiteral("spesikasi.vtz");
    EXPECT_EQ(ReadBytes("spesikasi.vtz"), before);
    // Only "blocked" and the untouched original are in the folder: the failed open left no
    // temporary file.
    EXPECT_EQ(QDir().entryList(QDir::Files), (QStringList{"blocked", "spesikasi.vtz"}));  // no temporary left
}

TEST_F(Spesifikasi, AFullDiskKeepsTheFileWholeAndSaysSo) {
    const QByteArray before = Sp(1, "M01", "a", "b") + Sp(1, "M02", "Beton", "Bersih");
    WriteFile("spesikasi.vtz", before);
    // The hook makes each save report ENOSPC, as a full disk would.
    SetSaveFaultHook([](const QString&) { return ENOSPC; });
    try {
        StoreSpecTexts("M03", "Split 2/3", "Keras");
        ADD_FAILURE() << "stored on a full disk";
    } catch (const TFileError& e) {
        // The message must equal the program's disk-full text for this file name.
        EXPECT_EQ(QString::fromUtf8(e.what()), DiskFullWriteText(SpecFileName));
    }
    // The hook is cleared before the checks, so the reads below and the later tests are not
    // affected by it.
    SetSaveFaultHook({});
    EXPECT_EQ(ReadBytes("spesikasi.vtz"), before);
    // The failed save left no other file beside the original.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{"spesikasi.vtz"});
}

// The five records test the merge rules: M02 appears twice, M09 has no material, M01's record is
// free, and "m03" differs in case from the material M03.
TEST_F(Spesifikasi, TheFirstRecordOfACodeIsShownAndEdited) {
    WriteFile("spesikasi.vtz", Sp(1, "M02", "Beton", "Bersih") + Sp(1, "M09", "tidak", "dipakai") +
                                   Sp(0, "M01", "bebas", "bebas") + Sp(1, "M02", "Kedua", "Kedua") +
                                   Sp(1, "m03", "huruf", "kecil"));
    // Three rows come from the three materials in RekapList, and the records are merged into them
    // by code.
    std::vector<TSP> list = BuildSpecList(RekapList);
    MergeSpecRecords(list, ReadSpecFile());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Kode, "M01");
    EXPECT_EQ(list[0].Uraian, "Semen Portland");
    EXPECT_EQ(list[0].Jenis, "");  // a free record is no record
    // RecNo -2 marks a row with no used record of its code.
    EXPECT_EQ(list[0].RecNo, -2);
    EXPECT_EQ(list[1].Jenis, "Beton");
    EXPECT_EQ(list[1].Kualitas, "Bersih");
    // The row of M02 takes the first record, index 0; the second M02 at index 3 is not used.
    EXPECT_EQ(list[1].RecNo, 0);
    EXPECT_EQ(list[2].RecNo, -2);  // "m03" is another code

    // The store rewrites index 0, the first M02, and leaves the second M02 at offset 3 × 784 as it
    // was.
    EXPECT_EQ(StoreSpecTexts("M02", "Beton cor", "Bersih"), 0);
    const QByteArray bytes = ReadBytes("spesikasi.vtz");
    EXPECT_EQ(bytes.left(784), Sp(1, "M02", "Beton cor", "Bersih"));
    EXPECT_EQ(bytes.mid(3 * 784, 784), Sp(1, "M02", "Kedua", "Kedua"));
}

// ---- The window ---------------------------------------------------------------------------------

TEST_F(Spesifikasi, WindowShowsTheMaterialsAndStoresAnEditedRowAtOnce) {
    // The file holds records only for M02 and for M09, which is not a material, so the M01 row
    // starts empty.
    WriteFile("spesikasi.vtz", Sp(1, "M02", "Beton", "Bersih") + Sp(1, "M09", "lama", "lama"));
    ScriptedDialogs d;
    TForm30* w = ShownWindow();
    w->activateWindow();
    // The window is made active so that the editor and the key presses reach it.
    QApplication::setActiveWindow(w);
    EXPECT_EQ(w->windowTitle(), "Spesifikasi Teknis");
    QTableWidget* g = w->StringGrid1;
    ASSERT_EQ(g->rowCount(), 3);
    auto cell = [g](int r, int c) { return g->item(r, c)->text(); };
    EXPECT_EQ(cell(0, TForm30::ColKode), "M01");
    EXPECT_EQ(cell(0, TForm30::ColUraian), "Semen Portland");
    // The hidden RecNo column holds the record index as text, or -2 when there is none.
    EXPECT_EQ(cell(0, TForm30::ColRecNo), "-2");
    EXPECT_EQ(cell(1, TForm30::ColJenis), "Beton");
    EXPECT_EQ(cell(1, TForm30::ColKualitas), "Bersih");
    EXPECT_EQ(cell(1, TForm30::ColRecNo), "0");
    EXPECT_TRUE(g->isColumnHidden(TForm30::ColRecNo));

    // Only "Jenis/Type" and "Kualitas" open an editor.
    auto edit = [g](int r, int c, const QString& text) {
        g->setCurrentCell(r, c);
        g->editItem(g->item(r, c));
        QLineEdit* editor = g->findChild<QLineEdit*>();
        if (!editor || !editor->isVisible()) return false;
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits after its key press, and the row is stored
        // after the commit: two rounds of posted events.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            // Deleting the editors that have closed keeps the next findChild from finding an old
            // one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    };
    EXPECT_FALSE(edit(0, TForm30::ColKode, "X"));
    EXPECT_FALSE(edit(0, TForm30::ColUraian, "X"));
    ASSERT_TRUE(edit(0, TForm30::ColJenis, "Portland tipe I"));
    // The row's quality (still empty) is stored with its type: a new record.
    EXPECT_EQ(ReadBytes("spesikasi.vtz").mid(2 * 784), Sp(1, "M01", "Portland tipe I", ""));
    ASSERT_TRUE(edit(0, TForm30::ColKualitas, "SNI 15-2049"));
    EXPECT_EQ(ReadBytes("spesikasi.vtz").mid(2 * 784), Sp(1, "M01", "Portland tipe I", "SNI 15-2049"));
    // The second edit rewrote index 2 rather than appending: storing finds the record by its code,
    // even though the row still shows -2.
    EXPECT_EQ(ReadBytes("spesikasi.vtz").size(), 3 * 784);
    EXPECT_EQ(cell(0, TForm30::ColRecNo), "-2");  // the table is not refilled
    ASSERT_TRUE(edit(1, TForm30::ColKualitas, "Bersih, lolos ayakan"));
    EXPECT_EQ(ReadBytes("spesikasi.vtz").left(784), Sp(1, "M02", "Beton", "Bersih, lolos ayakan"));
    // Storing an edited row showed no message.
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join('|').toStdString();

    // Sorting the table changes the order of the outputs, not the file.
    const QByteArray file = ReadBytes("spesikasi.vtz");
    // Sorting by Uraian gives Batu Pecah, Pasir Beton, then Semen Portland, and GridRows follows
    // the order of the table.
    g->sortItems(TForm30::ColUraian);
    const std::vector<TSpesifikasiRow> rows = w->GridRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Uraian, "Batu Pecah");
    EXPECT_EQ(rows[1].Uraian, "Pasir Beton");
    EXPECT_EQ(rows[2].Jenis, "Portland tipe I");
    EXPECT_EQ(ReadBytes("spesikasi.vtz"), file);

    // Showing again, the stored texts come back.
    main->setEnabled(false);
    w->close();
    EXPECT_TRUE(main->isEnabled());
    // Showing the window again refills the table from the file, so the M01 row now shows the texts
    // it stored and index 2.
    w->show();
    EXPECT_EQ(cell(0, TForm30::ColKualitas), "SNI 15-2049");
    EXPECT_EQ(cell(0, TForm30::ColRecNo), "2");
}

// At 640 × 480 the widths match the numbers checked first; 1280 × 600 scales widths by 2 and
// heights and fonts by 1.25.
TEST_F(Spesifikasi, ResizingScalesTheTableAndButtons) {
    TForm30* w = ShownWindow();
    w->resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StringGrid1->columnWidth(TForm30::ColUraian), 250);
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 12);
    w->resize(1280, 600);  // factors 2 and 1.25
    QCoreApplication::processEvents();
    // The code column goes to 200, the Uraian column from 250 to 500.
    EXPECT_EQ(w->StringGrid1->columnWidth(TForm30::ColKode), 200);
    EXPECT_EQ(w->StringGrid1->columnWidth(TForm30::ColUraian), 500);
    // The grid's font would be 15 points but is held at 14; the grid top moves from 44 to 55.
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 14);  // trunc(1.25 x 12) = 15 > 14
    EXPECT_EQ(w->StringGrid1->y(), 55);                 // trunc(1.25 x 44)
    EXPECT_EQ(w->Button2->geometry(), QRect(1020, 7, 244, 37));
}

// ---- Printing -----------------------------------------------------------------------------------

TEST_F(Spesifikasi, PrintedTableWrapsLongTextsAndRepeatsItsHeader) {
    // The factory keeps a pointer to the canvas it makes; the pointer stays null if no printer is
    // ever asked for.
    ScriptedDialogs d;
    RecordingCanvas* canvas = nullptr;
    d.printer = [&canvas] {
        auto c = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4);
        canvas = c.get();
        return c;
    };
    // With no materials the table is empty: printing and the workbook each show the empty-table
    // message, and no printer is made.
    RekapList.clear();
    TForm30* w = ShownWindow();
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(d.messages, (QStringList{EmptyGridMsgText(), EmptyGridMsgText()}));
    EXPECT_EQ(canvas, nullptr);

    const QString longName = QStringLiteral(
        "Besi beton ulir diameter 16 mm panjang 12 meter untuk kolom dan balok lantai dua termasuk kawat ikat");
    std::vector<TSpesifikasiRow> rows = {{longName, QStringLiteral("BJTS 420"), QStringLiteral("SNI 2052")}};
    // One long name and 80 short rows: enough to need a second page.
    for (int i = 1; i <= 80; ++i) rows.push_back({QStringLiteral("Bahan %1").arg(i), "Tipe", "Baik"});
    // 10 is the value the PDF test below finds ViewMode holding after printing from the window.
    ViewMode = 10;
    ASSERT_TRUE(ChoosePrinter());
    ASSERT_TRUE(PrintSpesifikasi(rows));
    EXPECT_EQ(canvas->title(), "Spesifikasi Teknis");
    EXPECT_EQ(canvas->jobsEnded(), 1);

    // Column rules at 200, 1000, 1800 and 2350 dots; titles centred on the frame.
    EXPECT_EQ(ColPos[0], 200);
    EXPECT_EQ(ColPos[1], 1000);
    EXPECT_EQ(ColPos[2], 1800);
    EXPECT_EQ(ColPos[3], 2350);
    const CanvasCall* title = canvas->findText("Spesifikasi Teknis");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y(), 150);
    EXPECT_EQ(title->font.size, 12);
    // The canvas measures at its current font, so it is set to the title's 12 points before the
    // title's width is taken.
    canvas->setFontSize(12);
    EXPECT_NEAR(title->x() + canvas->textWidth(title->text) / 2.0, 1275, 1);
    EXPECT_EQ(canvas->findText("Pekerjaan : Rehab Gedung Sekolah")->y(), 205);
    // The header: a rule at 260 + 100, the titles 20 lower, a rule 80 lower.
    EXPECT_TRUE(canvas->hasLine(200, 360, 2350, 360));
    EXPECT_EQ(canvas->findText("Uraian")->y(), 380);
    EXPECT_TRUE(canvas->hasLine(200, 460, 2350, 460));
    // The column rule runs 55 dots below the header's lower rule, into the first row.
    EXPECT_TRUE(canvas->hasLine(1000, 360, 1000, 460 + 55));

    // The long name wraps inside its column; type and quality stand on its
    // last line; the rule of the row lies above its first line.
    canvas->setFontSize(10);
    std::vector<const CanvasCall*> nameLines;
    for (const CanvasCall* t : canvas->texts())
        if (t->page == 1 && t->x() == 207 && t->y() >= 460 && !t->text.startsWith("Bahan")) nameLines.push_back(t);
    ASSERT_GE(nameLines.size(), 2u);
    for (const CanvasCall* t : nameLines) {
        // Each wrapped line fits within the column's 800 dots less the 7-dot inset.
        EXPECT_LE(canvas->textWidth(t->text), 800 - 7) << t->text.toStdString();
        EXPECT_EQ(t->font.size, 10);
    }
    // Wrapped lines are 45 dots apart: 460, then 505.
    EXPECT_EQ(nameLines[0]->y(), 460);
    EXPECT_EQ(nameLines[1]->y(), 505);
    const CanvasCall* jenis = canvas->findText("BJTS 420");
    ASSERT_NE(jenis, nullptr);
    EXPECT_EQ(jenis->x(), 1007);
    EXPECT_EQ(jenis->y(), nameLines.back()->y());
    EXPECT_EQ(canvas->findText("SNI 2052")->x(), 1807);
    EXPECT_FALSE(canvas->hasLine(200, 505, 2350, 505));  // no rule through the wrapped row
    const int bahan1 = canvas->findText("Bahan 1")->y();
    // The next row starts 45 dots below the last line of the long name, with its rule at that same
    // height.
    EXPECT_EQ(bahan1, nameLines.back()->y() + 45);
    EXPECT_TRUE(canvas->hasLine(200, bahan1, 2350, bahan1));

    // A second page repeats the header from the top margin.
    EXPECT_EQ(canvas->pageCount(), 2);
    const auto headers = canvas->findTexts("Uraian");
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1]->page, 2);
    // On page 2 the header starts at 170, from the top margin, not at the height it had below the
    // titles of page 1.
    EXPECT_EQ(headers[1]->y(), 170);
    EXPECT_EQ(PageState, 2);
    for (const CanvasCall* t : canvas->texts()) {
        if (t->page == 1) {
            // Every text on page 1 stays above the last 300 dots of the page.
            EXPECT_LT(t->y(), canvas->pageHeight() - 300) << t->text.toStdString();
        }
    }
    // The closing block after the table.
    const CanvasCall* company = canvas->findText("CV Maju Jaya");
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->page, 2);
    EXPECT_GT(company->y(), canvas->findText("Bahan 80")->y());
}

// A long work name wraps over centred lines inside the frame, every word
// kept, and the table starts below its last line; a row of long texts in
// all three columns stays between the rules.
TEST_F(Spesifikasi, LongWorkNameAndTextsStayInsideTheFrame) {
    ScriptedDialogs d;
    RecordingCanvas* canvas = nullptr;
    d.printer = [&canvas] {
        auto c = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4);
        canvas = c.get();
        return c;
    };
    // A work name long enough to need more than one centred line inside the frame.
    const QString name = QStringLiteral(
        "Pembangunan Gedung Serbaguna Dua Lantai beserta Pagar Keliling, Saluran Drainase, Jalan Lingkungan dan "
        "Penataan Halaman Kantor Kecamatan Tomia Timur");
    Proyek[0].Uraian = name;
    const QString longText = QStringLiteral(
        "Semen Portland tipe I kemasan 50 kg – SNI 2049:2015, disimpan di gudang beralas papan ≥ 30 cm dari lantai");
    ViewMode = 10;
    ASSERT_TRUE(ChoosePrinter());
    ASSERT_TRUE(PrintSpesifikasi({{longText, longText, longText}}));
    QStringList lines;
    int32_t lastY = 0;
    // A separate canvas measures each recorded text at its own size and weight.
    RecordingCanvas measure(300);
    for (const CanvasCall* t : canvas->texts()) {
        measure.setFontSize(t->font.size);
        measure.setFontBold(t->font.bold);
        const int w = measure.textWidth(t->text);
        // Every text lies between the left margin and the right edge of the frame.
        EXPECT_GE(t->x(), MarginLeft) << t->describe().toStdString();
        EXPECT_LE(t->x() + w, PageRight) << t->describe().toStdString();
        const bool header = t->text == QLatin1String("Uraian") || t->text == QLatin1String("Jenis/Type") ||
                            t->text == QLatin1String("Kualitas");
        // From the "Pekerjaan" line on, each size-12 text other than the column titles belongs to
        // the work name; each must be centred on 1275.
        if (t->font.size == 12 && !header && (t->text.startsWith(QStringLiteral("Pekerjaan")) || !lines.isEmpty())) {
            lines << t->text;
            lastY = t->y();
            EXPECT_NEAR(t->x() + w / 2.0, 1275, 1) << t->text.toStdString();
        }
        // The texts of the row keep clear of the column rules.
        if (t->font.size == 10 && longText.contains(t->text.trimmed()) && t->y() > lastY) {
            const int k = t->x() < ColPos[1] ? 0 : t->x() < ColPos[2] ? 1 : 2;
            EXPECT_LE(t->x() + w, ColPos[k + 1] - LineThick) << t->describe().toStdString();
        }
    }
    EXPECT_GE(lines.size(), 2);
    // Joining the lines with single spaces gives the whole name back, so the wrapping breaks only
    // at spaces and loses no word.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("Pekerjaan : ") + name);
    // The column titles start more than 55 dots below the last line of the name.
    EXPECT_GT(canvas->findText(QStringLiteral("Uraian"))->y(), lastY + 55);
}

TEST_F(Spesifikasi, PrintedFromTheWindowReadsBackFromPdf) {
    WriteFile("spesikasi.vtz", Sp(1, "M01", "Portland tipe I", "SNI 15-2049") + Sp(1, "M02", "Beton", "Bersih"));
    ScriptedDialogs d;
    const QString pdf = QDir(dir.path()).filePath("spesifikasi.pdf");
    // A real PDF at 300 dots per inch on A4 in place of the recording canvas.
    d.printer = [&pdf] { return QtPrintCanvas::pdfFile(pdf, 300, QPageSize::A4); };
    TForm30* w = ShownWindow();
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    // The printer is released before pdftotext reads the file.
    Printer.reset();
    EXPECT_EQ(ViewMode, 10);
    // With -layout pdftotext keeps each printed row on one line, so the texts of a row can be
    // found on the same line.
    const QString text = QString::fromUtf8(RunTool("pdftotext", {"-layout", pdf, "-"}));
    const QStringList lines = text.split('\n');
    // Returns the index of the first line holding the text, or -1 after recording a failure.
    auto lineOf = [&](const QString& needle) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(needle)) return i;
        ADD_FAILURE() << "missing: " << needle.toStdString() << "\n" << text.toStdString();
        return -1;
    };
    const int semen = lineOf("Semen Portland");
    EXPECT_TRUE(lines[semen].contains("Portland tipe I"));
    EXPECT_TRUE(lines[semen].contains("SNI 15-2049"));
    EXPECT_LT(lineOf("Kualitas"), semen);
    EXPECT_LT(semen, lineOf("Pasir Beton"));
    EXPECT_LT(lineOf("Batu Pecah"), lineOf("CV Maju Jaya"));
    EXPECT_LT(lineOf("CV Maju Jaya"), lineOf("Ir. Budi Santoso"));
}

// ---- The workbook -------------------------------------------------------------------------------

TEST_F(Spesifikasi, WorkbookReadsBack) {
    WriteFile("spesikasi.vtz", Sp(1, "M01", "Portland tipe I", "SNI 15-2049") + Sp(1, "M02", "Beton", "Bersih"));
    ScriptedDialogs d;
    TForm30* w = ShownWindow();
    // The workbook's suggested name joins the project code "P-01" and the title.
    EXPECT_EQ(SpesifikasiXlsName(), "P-01_Spesifikasi Teknis");
    const QString path = QDir(dir.path()).filePath("spek.xls");
    // The scripted file dialog answers with this path.
    d.files = {path};
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(d.messages, QStringList{XlsSavedMsgText() + path});

    xls::XlsReader r;
    ASSERT_TRUE(r.open(path)) << r.errorText().toStdString();
    // Rows and columns below count from zero.
    EXPECT_EQ(r.sheetNames(), QStringList{"Spesifikasi Teknis"});
    const struct {
        int row, col;
        const char* text;
    } cells[] = {
        {1, 0, "Spesifikasi Teknis"}, {2, 0, "Pekerjaan : Rehab Gedung Sekolah"},
        {4, 0, "Uraian"}, {4, 1, "Jenis/Tipe"}, {4, 2, "Kualitas"},
        {5, 0, "Semen Portland"}, {5, 1, "Portland tipe I"}, {5, 2, "SNI 15-2049"},
        {6, 0, "Pasir Beton"}, {6, 1, "Beton"}, {6, 2, "Bersih"}, {7, 0, "Batu Pecah"},
        {9, 1, "Kendari, 14 Januari 2024"}, {10, 1, "CV Maju Jaya"}, {14, 1, "Ir. Budi Santoso"}, {15, 1, "Direktur"},
    };
    for (const auto& c : cells) EXPECT_EQ(r.text(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
    // Batu Pecah has no stored record, so its type cell is empty.
    EXPECT_EQ(r.text(7, 1), "");
    r.close();

    // xlrd with formatting_info reports the merged ranges, the column widths, the alignment,
    // wrapping and four border styles of chosen cells, and the first font.
    const char* script = R"PY(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sh = book.sheet_by_index(0)
def xf(r, c):
    x = book.xf_list[sh.cell_xf_index(r, c)]
    b = x.border
    return [x.alignment.hor_align, x.alignment.vert_align, x.alignment.text_wrapped,
            b.top_line_style, b.left_line_style, b.right_line_style, b.bottom_line_style]
print(json.dumps({'merged': sorted([list(m) for m in sh.merged_cells]),
  'cols': [sh.colinfo_map[c].width for c in range(3)],
  'title': xf(1, 0), 'header': xf(4, 1), 'row': xf(7, 2), 'signer': xf(14, 1),
  'font': [book.font_list[0].name, book.font_list[0].height]}))
)PY";
    const QJsonObject o = QJsonDocument::fromJson(RunTool("/usr/bin/python3", {"-c", script, path})).object();
    // xlrd ranges are (first row, row after last, first column, column after last): the title in
    // row 1 and the work line in row 2 each span columns 0 to 2.
    EXPECT_EQ(o["merged"].toArray(), QJsonDocument::fromJson("[[1,2,0,3],[2,3,0,3]]").array());
    // xlrd gives widths in 1/256 of a character, so 6912 is 27 characters for each of the three
    // columns.
    EXPECT_EQ(o["cols"].toArray(), QJsonDocument::fromJson("[6912,6912,6912]").array());
    // Horizontal alignment 2 is centred, for the title here and for the signer's name below.
    EXPECT_EQ(o["title"].toArray()[0].toInt(), 2);
    // The header cell has general horizontal alignment, no wrapping, and a thin border (style 1)
    // on all four sides.
    EXPECT_EQ(o["header"].toArray(), QJsonDocument::fromJson("[0,2,0,1,1,1,1]").array());
    // A table cell is top-aligned and wraps its text, with thin borders all round.
    EXPECT_EQ(o["row"].toArray(), QJsonDocument::fromJson("[0,0,1,1,1,1,1]").array());
    EXPECT_EQ(o["signer"].toArray()[0].toInt(), 2);
    // The first font's height is in twentieths of a point: 240 is 12 points.
    EXPECT_EQ(o["font"].toArray(), QJsonDocument::fromJson("[\"Calibri\",240]").array());
}
