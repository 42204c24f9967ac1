/*
 * Tests two print options. The first is the printed line width, stored as a kind-5 record in the
 * settings file and chosen in its own window. The second is the RAB print options window, which
 * copies a chosen JPEG letterhead into the working folder under the company name and sets the
 * print variant. The fixture makes a temporary root holding a working folder, which it makes
 * current, and a pictures folder, resets the globals the code reads, and seeds one company record.
 * ScriptedDialogs collects the messages shown and answers file dialogs from its list. Each test
 * then checks the bytes on disk and the globals.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/datafiles.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "estimate/history_window.h"
#include "documents/paper/line_width_window.h"
#include "documents/paper/print_options_window.h"
#include "documents/paper/print_frame.h"
#include "platform/jpeg.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::ReadBytes;

namespace {

// ASSERT_TRUE here only returns from this helper, so a failed open does not stop the calling test.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate replaces any existing file whole rather than overwriting its start.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Settings record (272 bytes) built at its literal offsets.
QByteArray His(uint8_t kind, double nilai, const QByteArray& teks = {}) {
    // Kind at offset 0, value as a double at 8, text from 16, and every other byte zero, so equal
    // arguments give equal bytes that can be compared whole.
    QByteArray r(272, '\0');
    r[0] = char(kind);
    fx::f64(r, 8, nilai);
    fx::text(r, 16, teks);
    return r;
}

// A working folder (the current folder) inside a root that also holds a
// folder of pictures to choose from; the settings file is the default one.
class PrintOptions : public ::testing::Test {
protected:
    QTemporaryDir root;
    // The current folder before the test, put back in TearDown.
    QString old;
    QString work;
    QString pictures;
    // Parent for the windows under test; several tests check that opening a window disables it and
    // closing enables it again.
    std::unique_ptr<QWidget> main;

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        old = QDir::currentPath();
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("kerja")));
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("gambar")));
        work = QDir(root.path()).filePath(QStringLiteral("kerja"));
        pictures = QDir(root.path()).filePath(QStringLiteral("gambar"));
        // From here on, relative names such as "PT Maju Jaya.jpg" and the default settings file
        // resolve inside the working folder.
        ASSERT_TRUE(QDir::setCurrent(work));
        // Closes any settings file an earlier test left open and points back to the default name,
        // so Settings() names the file the code writes.
        SettingsFile.Close();
        SettingsFileName = DefaultSettingsFileName;
        PrintLineWidth = 0;
        PrintWithKop = 0;
        ViewMode = 0;
        ResultFlag = 0;
        AppTitle = QStringLiteral("Bangrava uji");
        TATM company;
        company.Uraian = QStringLiteral("PT Maju Jaya");
        // One company record; its Uraian becomes the letterhead file name, here "PT Maju
        // Jaya.jpg".
        PerusahaanRec = {company};
        main = std::make_unique<QWidget>();
    }
    void TearDown() override {
        SettingsFile.Close();
        PrintRabDocumentsHook = {};
        KopPanelSource = {};
        // Done after closing the settings file and clearing the hooks, so later tests start from
        // the earlier folder with no hook installed.
        QDir::setCurrent(old);
    }

    QString Settings() const { return QDir(work).filePath(DefaultSettingsFileName); }

    // A solid picture written as JPEG into the picture folder.
    QString Jpeg(const QString& name, QColor colour) {
        // A 60 x 20 picture has a 3:1 aspect ratio, which fixes where the panel tests expect
        // colour.
        QImage img(60, 20, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = QDir(pictures).filePath(name);
        // EXPECT rather than ASSERT, so the test goes on and fails later on the missing file.
        EXPECT_TRUE(WriteJpeg(img, path, 95, nullptr));
        return path;
    }

    void SetCompany(const QString& text) { PerusahaanRec[0].Uraian = text; }

    // Every file below the root, relative to it.
    QStringList Tree() const {
        QStringList out;
        QDir r(root.path());
        // Only two levels are listed: the root's entries and the entries of each folder directly
        // inside it, hidden ones included.
        for (const QFileInfo& fi : r.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            out << fi.fileName();
            if (fi.isDir())
                for (const QString& f : QDir(fi.filePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                                        QDir::Hidden))
                    out << fi.fileName() + QLatin1Char('/') + f;
        }
        // Sorted so that comparing two snapshots does not depend on directory listing order.
        out.sort();
        return out;
    }
};

// ---- Printed line width -------------------------------------------------------------------

TEST_F(PrintOptions, LineWidthIsAppendedOnceThenRewrittenInPlace) {
    // Starts from an empty settings file, so the first save must append a record.
    OpenSettingsFile();  // created empty, as at start-up
    ASSERT_EQ(ReadBytes(Settings()).size(), 0);
    ScriptedDialogs d;
    TFCetakG w(main.get());
    w.show();
    // Eleven entries, 0 to 10, so the index set below equals the width.
    ASSERT_EQ(w.ComboBox2->count(), 11);
    // Width 0 finds no kind-5 record, so it is appended and ResultFlag is 0; widths 1 to 10
    // rewrite that same record, so ResultFlag is 1 and the file stays at 272 bytes.
    for (int width = 0; width <= 10; ++width) {
        d.messages.clear();
        w.ComboBox2->setCurrentIndex(width);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        EXPECT_EQ(d.messages, QStringList{QStringLiteral("Data Sudah di Simpan")}) << width;
        EXPECT_EQ(PrintLineWidth, width);
        const QByteArray bytes = ReadBytes(Settings());
        ASSERT_EQ(bytes.size(), 272) << width;  // one record, never a second
        EXPECT_EQ(uint8_t(bytes[0]), 5);
        EXPECT_EQ(fx::readF64(bytes, 8), double(width));
        EXPECT_EQ(ResultFlag, width == 0 ? 0 : 1);  // appended the first time, rewritten after
    }
}

TEST_F(PrintOptions, LineWidthRewritesTheFirstWidthRecordKeepingItsOtherFields) {
    // The file holds three records in order: a non-width record, then two width records.
    const QByteArray history = His(3, 45000.5, "C:/proyek/a.kprj");
    const QByteArray first = His(5, 2.0, "lama");
    const QByteArray second = His(5, 7.0);
    WriteBytes(Settings(), history + first + second);
    ScriptedDialogs d;
    // "10" is the top of the accepted range.
    ASSERT_TRUE(StorePrintLineWidth(QStringLiteral("10")));
    const QByteArray bytes = ReadBytes(Settings());
    ASSERT_EQ(bytes.size(), 3 * 272);
    EXPECT_EQ(bytes.left(272), history);
    QByteArray expected = first;
    fx::f64(expected, 8, 10.0);
    EXPECT_EQ(bytes.mid(272, 272), expected);  // kind 5, Nilai 10, "lama" kept
    // A later width record would win at the next start: it takes the same width.
    QByteArray secondExpected = second;
    fx::f64(secondExpected, 8, 10.0);
    EXPECT_EQ(bytes.mid(544), secondExpected);
    EXPECT_EQ(PrintLineWidth, 10);
    EXPECT_EQ(d.last(), QStringLiteral("Data Sudah di Simpan"));

    // What the next start reads.
    PrintLineWidth = 0;
    // Closing makes LoadRiwayat read the file from disk again, as at a fresh start.
    SettingsFile.Close();
    LoadRiwayat();
    EXPECT_EQ(PrintLineWidth, 10);
}

TEST_F(PrintOptions, LineWidthOutsideZeroToTenStoresNothing) {
    const QByteArray before = His(3, 1.0, "x.kprj") + His(5, 4.0);
    WriteBytes(Settings(), before);
    PrintLineWidth = 4;
    ScriptedDialogs d;
    // Above the range, not a number, negative, a fraction, empty, far above, and exponent form,
    // which would equal 10 as a number but is still refused.
    for (const char* text : {"11", "x", "-1", "2.5", "", "100", "1e1"}) {
        d.messages.clear();
        EXPECT_FALSE(StorePrintLineWidth(QString::fromLatin1(text))) << text;
        EXPECT_EQ(d.messages, QStringList{QStringLiteral("Masukkan bilangan bulat dari 0 sd 10")}) << text;
        // The file stays byte-for-byte the same and the global keeps 4.
        EXPECT_EQ(ReadBytes(Settings()), before) << text;
        EXPECT_EQ(PrintLineWidth, 4) << text;
    }
}

TEST_F(PrintOptions, LineWidthWindowShowsTheCurrentWidth) {
    ScriptedDialogs d;
    TFCetakG w(main.get());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bangrava uji"));
    EXPECT_FALSE(w.ComboBox2->isEditable());
    EXPECT_TRUE(w.Memo1->isReadOnly());
    EXPECT_TRUE(w.Memo1->toPlainText().startsWith(
        QStringLiteral("Untuk printer laser yang sudah di isi ulang tonernya kadang-kadang garis \n")));
    // The help text splits into seven pieces at its newlines.
    EXPECT_EQ(w.Memo1->toPlainText().split(QLatin1Char('\n')).size(), 7);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Tebal Garis Awal = 0"));

    PrintLineWidth = 7;
    // Showing the window selects the entry that matches PrintLineWidth.
    w.show();
    EXPECT_EQ(w.ComboBox2->currentText(), QStringLiteral("7"));
    w.hide();

    // A width that the list does not hold leaves nothing chosen; "Simpan"
    // then refuses and writes nothing.
    PrintLineWidth = 25;
    w.show();
    // 25 is not in the list, so no entry is selected.
    EXPECT_EQ(w.ComboBox2->currentText(), QString());
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(d.last(), QStringLiteral("Masukkan bilangan bulat dari 0 sd 10"));
    // SetUp created no settings file and the refusal writes none.
    EXPECT_FALSE(QFileInfo::exists(Settings()));
    EXPECT_EQ(PrintLineWidth, 25);
}

TEST_F(PrintOptions, LineWidthWindowDisablesAndEnablesTheMainWindow) {
    ScriptedDialogs d;
    // CreateFCetakG sets the global FCetakG that ShowFCetakG then shows.
    CreateFCetakG();
    ASSERT_NE(FCetakG, nullptr);
    ShowFCetakG(main.get());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(FCetakG->isVisible());
    EXPECT_TRUE(FCetakG->isEnabled());
    FCetakG->close();
    EXPECT_TRUE(main->isEnabled());
    // The test owns the global window from here: it deletes it and resets the pointer so later
    // tests start without one.
    delete FCetakG;
    FCetakG = nullptr;
}

TEST_F(PrintOptions, AturTebalGarisOpensTheLineWidthWindow) {
    ScriptedDialogs d;
    TForm1 form;
    // The menu item stays hidden until InstallPrintOptionsMenu is called.
    EXPECT_FALSE(form.MenuItem8->isVisible());
    InstallPrintOptionsMenu(&form);
    EXPECT_TRUE(form.MenuItem8->isVisible());
    PrintLineWidth = 3;
    // The earlier test left FCetakG null, so the trigger must create the window and show it with
    // the current width 3 selected.
    form.MenuItem8->trigger();
    ASSERT_NE(FCetakG, nullptr);
    EXPECT_FALSE(form.isEnabled());
    EXPECT_TRUE(FCetakG->isVisible());
    EXPECT_EQ(FCetakG->ComboBox2->currentText(), QStringLiteral("3"));
    FCetakG->close();
    EXPECT_TRUE(form.isEnabled());
    delete FCetakG;
    FCetakG = nullptr;
}

// ---- RAB print options and the letterhead picture ---------------------------------------------

TEST_F(PrintOptions, PickingAJpegCopiesItUnderTheCompanyName) {
    const QString chosen = Jpeg(QStringLiteral("kop baru.jpg"), QColor(255, 0, 0));
    ScriptedDialogs d;
    // The next file dialog answers with this path.
    d.files = {chosen};
    TForm6 w(main.get());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bangrava uji"));
    // The click first shows a hint naming the working folder, then asks for the file.
    QTest::mouseClick(w.Button2, Qt::LeftButton);

    // the hint names the working folder the picture is copied into
    EXPECT_EQ(d.messages, QStringList{QStringLiteral("Cari file Kop Surat yang berformat .jpg, sehingga dapat "
                                                     "tersimpan di folder kerja (") +
                                      QDir::toNativeSeparators(QDir::currentPath()) + QStringLiteral(").")});
    // The copy's name is the company name plus ".jpg".
    const QString copy = QDir(work).filePath(QStringLiteral("PT Maju Jaya.jpg"));
    EXPECT_EQ(ReadBytes(copy), ReadBytes(chosen));
    // Label8 keeps the chosen path even while it stays hidden.
    EXPECT_EQ(w.Label8->text(), chosen);
    EXPECT_TRUE(w.Label8->isHidden());
    // No temporary file is left behind.
    EXPECT_EQ(QDir(work).entryList(QDir::Files), QStringList{QStringLiteral("PT Maju Jaya.jpg")});

    // The panel shows the picture (60 x 20) in its own proportions, as
    // large as the 600 x 130 pixels allow (390 x 130, centred), white beside
    // it; the printed letterhead takes the panel as it stands.
    const QImage panel = w.PaintPanel();
    // Scaled to height 130, the picture is 60 * 130 / 20 = 390 wide; centring leaves (600 - 390) /
    // 2 = 105 on each side, so it spans x 105 to 495. Points at 110, 300 and 490 fall inside it;
    // 100 and 500 fall just outside.
    EXPECT_EQ(panel.size(), QSize(600, 130));
    for (const QPoint inside : {QPoint(110, 5), QPoint(490, 125), QPoint(300, 65)}) {
        EXPECT_GT(qRed(panel.pixel(inside)), 200) << inside.x();
        EXPECT_LT(qGreen(panel.pixel(inside)), 60) << inside.x();
    }
    for (const QPoint beside : {QPoint(100, 65), QPoint(500, 65), QPoint(10, 10), QPoint(590, 120)})
        EXPECT_EQ(panel.pixel(beside), qRgb(255, 255, 255)) << beside.x();
    // With the window open, the printed letterhead comes from the same panel image.
    const QImage printed = PaintKopPanel();
    EXPECT_EQ(printed.size(), QSize(600, 130));
    EXPECT_GT(qRed(printed.pixel(300, 65)), 200);
    EXPECT_EQ(printed.pixel(10, 65), qRgb(255, 255, 255));
}

TEST_F(PrintOptions, OnlyJpegFilesAreCopied) {
    const QString upper = Jpeg(QStringLiteral("KOP.JPG"), QColor(0, 0, 255));
    QImage green(30, 10, QImage::Format_RGB32);
    green.fill(QColor(0, 255, 0));
    const QString png = QDir(pictures).filePath(QStringLiteral("kop.png"));
    ASSERT_TRUE(green.save(png, "PNG"));
    const QString jpeg = QDir(pictures).filePath(QStringLiteral("kop.jpeg"));
    // Real JPEG content under a ".jpeg" name, so only the extension can cause it to be refused.
    ASSERT_TRUE(QFile::copy(upper, jpeg));

    ScriptedDialogs d;
    TForm6 w(main.get());
    const QString copy = QDir(work).filePath(QStringLiteral("PT Maju Jaya.jpg"));

    // A ".png" or ".jpeg" is shown but not copied.
    for (const QString& path : {png, jpeg}) {
        d.files = {path};
        // Calling the slot directly skips the mouse event.
        w.Button2Click();
        EXPECT_EQ(w.Label8->text(), path);
        EXPECT_FALSE(QFileInfo::exists(copy)) << path.toStdString();
    }
    // The PNG was green and the ".jpeg" file is a copy of the blue picture, so whichever was drawn
    // last, green plus blue is above 200.
    EXPECT_GT(qGreen(w.PaintPanel().pixel(100, 100)) + qBlue(w.PaintPanel().pixel(100, 100)), 200);

    // The extension test ignores letter case.
    d.files = {upper};
    w.Button2Click();
    // "KOP.JPG" passes, so the extension check ignores case.
    EXPECT_EQ(ReadBytes(copy), ReadBytes(upper));
}

TEST_F(PrintOptions, CancelledOrUnreadablePictureChangesNothing) {
    const QString copy = QDir(work).filePath(QStringLiteral("PT Maju Jaya.jpg"));
    const QString existing = Jpeg(QStringLiteral("lama.jpg"), QColor(10, 200, 10));
    // A letterhead is already in place before the window opens.
    ASSERT_TRUE(QFile::copy(existing, copy));
    const QByteArray before = ReadBytes(copy);
    const QString broken = QDir(pictures).filePath(QStringLiteral("rusak.jpg"));
    WriteBytes(broken, QByteArray("bukan gambar sama sekali"));

    ScriptedDialogs d;
    TForm6 w(main.get());
    // An empty path stands for a cancelled dialog.
    d.files = {QString()};
    w.Button2Click();
    EXPECT_EQ(d.messages.size(), 1);  // only the hint
    EXPECT_EQ(w.Label8->text(), QString());

    d.messages.clear();
    d.files = {broken};
    w.Button2Click();
    // The hint plus one error message.
    ASSERT_EQ(d.messages.size(), 2);
    EXPECT_TRUE(d.messages[1].startsWith(QStringLiteral("Gambar tidak dapat dibaca"))) << d.messages[1].toStdString();
    // The letterhead already in place is left exactly as it was.
    EXPECT_EQ(ReadBytes(copy), before);
    EXPECT_EQ(w.Label8->text(), QString());
}

TEST_F(PrintOptions, ChoosingTheLetterheadItselfLeavesItIntact) {
    const QString copy = QDir(work).filePath(QStringLiteral("PT Maju Jaya.jpg"));
    ASSERT_TRUE(QFile::copy(Jpeg(QStringLiteral("asli.jpg"), QColor(200, 0, 0)), copy));
    const QByteArray before = ReadBytes(copy);
    ASSERT_FALSE(before.isEmpty());

    ScriptedDialogs d;
    TForm6 w(main.get());
    // The same file by its own name, by a detour, and by a relative name.
    const QString detour = QDir(pictures).filePath(QStringLiteral("../kerja/PT Maju Jaya.jpg"));
    // The absolute path, the detour, and a name relative to the current folder all name the
    // letterhead.
    for (const QString& path : {copy, detour, QStringLiteral("PT Maju Jaya.jpg")}) {
        d.messages.clear();
        d.files = {path};
        w.Button2Click();
        // Only the hint is shown, and the bytes are unchanged: the file is neither truncated nor
        // reported as an error.
        EXPECT_EQ(d.messages.size(), 1) << path.toStdString();  // no error
        EXPECT_EQ(ReadBytes(copy), before) << path.toStdString();
    }
    // Through a link that names it.
    const QString link = QDir(pictures).filePath(QStringLiteral("tautan.jpg"));
    // Creating a link can fail on some systems, so this part runs only where a link can be made.
    if (QFile::link(copy, link)) {
        d.files = {link};
        w.Button2Click();
        EXPECT_EQ(ReadBytes(copy), before);
        EXPECT_TRUE(QFileInfo(copy).isFile());
    }
    // No temporary or second file is left in the working folder.
    EXPECT_EQ(QDir(work).entryList(QDir::Files), QStringList{QStringLiteral("PT Maju Jaya.jpg")});
}

TEST_F(PrintOptions, CompanyNameCannotLeadOutOfTheWorkingFolder) {
    const QString chosen = Jpeg(QStringLiteral("kop.jpg"), QColor(255, 0, 0));
    const QString outside = QDir(root.path()).filePath(QStringLiteral("evil.jpg"));
    WriteBytes(outside, QByteArray("jangan ditimpa"));
    // A snapshot of the whole tree, compared after each case to prove nothing was written outside
    // the working folder.
    const QStringList treeBefore = Tree();

    // Each slash, backslash and colon in the company name becomes "_", and dots are kept. So
    // "../evil" becomes ".._evil.jpg", "C:evil" becomes "C_evil.jpg", and ".." becomes "...jpg",
    // each a plain name in the working folder.
    struct Case {
        const char* company;
        const char* file;
    } cases[] = {
        {"../evil", ".._evil.jpg"},
        {"..\\evil", ".._evil.jpg"},
        {"a/../../evil", "a_.._.._evil.jpg"},
        {"../gambar/kop", ".._gambar_kop.jpg"},
        {"C:evil", "C_evil.jpg"},
        {"..", "...jpg"},
    };
    ScriptedDialogs d;
    TForm6 w(main.get());
    for (const Case& c : cases) {
        SetCompany(QString::fromUtf8(c.company));
        d.messages.clear();
        d.files = {chosen};
        w.Button2Click();
        EXPECT_EQ(d.messages.size(), 1) << c.company;
        const QString expected = QDir(work).filePath(QString::fromUtf8(c.file));
        EXPECT_EQ(ReadBytes(expected), ReadBytes(chosen)) << c.company;
        // Removing the copy lets the next case compare against the same snapshot.
        ASSERT_TRUE(QFile::remove(expected)) << c.company;
        // Nothing was written anywhere else.
        EXPECT_EQ(Tree(), treeBefore) << c.company;
        EXPECT_EQ(ReadBytes(outside), QByteArray("jangan ditimpa"));
    }

    // An empty company name: the picture is shown, nothing is written.
    SetCompany(QString());
    // Expects the hint and then a message saying the company name has not been filled in.
    d.messages.clear();
    d.files = {chosen};
    w.Button2Click();
    ASSERT_EQ(d.messages.size(), 2);
    EXPECT_TRUE(d.messages[1].startsWith(QStringLiteral("Nama Perusahaan/Instansi belum diisi")));
    EXPECT_EQ(w.Label8->text(), chosen);
    EXPECT_EQ(Tree(), treeBefore);
}

TEST_F(PrintOptions, CetakSetsTheVariantAndPrintsTheSet) {
    ScriptedDialogs d;
    TForm6 w(main.get());
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_EQ(w.RadioButton1->text(), QStringLiteral("Cetak dengan Kop "));
    EXPECT_EQ(w.RadioButton2->text(), QStringLiteral("Cetak Tanpa Kop "));

    std::vector<std::pair<int, int>> calls;  // PrintWithKop, ViewMode as the set sees them
    // Records the two globals at the moment the print routine would run.
    PrintRabDocumentsHook = [&] { calls.emplace_back(PrintWithKop, ViewMode); };
    w.show();
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    w.RadioButton2->setChecked(true);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    w.RadioButton1->setChecked(true);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // Each click sets ViewMode to 10; PrintWithKop is 1 with RadioButton1 and 0 with RadioButton2.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 10}, {0, 10}, {1, 10}}));
    EXPECT_TRUE(d.messages.isEmpty());

    // Without an installed print routine only the values are set.
    PrintRabDocumentsHook = {};
    // Set to a different value first to show that the click overwrites it.
    ViewMode = 3;
    w.RadioButton2->setChecked(true);
    w.Button1Click();
    EXPECT_EQ(PrintWithKop, 0);
    EXPECT_EQ(ViewMode, 10);
}

TEST_F(PrintOptions, OpeningLoadsTheCompanyLetterheadAndClosingEnablesTheMainWindow) {
    // A blue letterhead already waits under the company's name.
    ASSERT_TRUE(QFile::copy(Jpeg(QStringLiteral("kop.jpg"), QColor(0, 0, 255)),
                            QDir(work).filePath(QStringLiteral("PT Maju Jaya.jpg"))));
    ScriptedDialogs d;
    CreateForm6();
    ASSERT_NE(Form6, nullptr);
    // Opening loads the company's letterhead into the panel, hence blue at the centre.
    OpenRabPrintOptions(main.get());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_TRUE(Form6->isVisible());
    EXPECT_GT(qBlue(Form6->PaintPanel().pixel(300, 65)), 200);

    // A company without a picture leaves the picture as it was.
    SetCompany(QStringLiteral("CV Tanpa Kop"));
    // No "CV Tanpa Kop.jpg" exists, so loading returns false and the panel stays blue.
    EXPECT_FALSE(Form6->LoadKopPicture());
    EXPECT_GT(qBlue(Form6->PaintPanel().pixel(300, 65)), 200);

    Form6->close();
    EXPECT_TRUE(main->isEnabled());
    // The test deletes the global window and resets the pointer itself.
    delete Form6;
    Form6 = nullptr;
    // With the window gone the letterhead falls back to the company file.
    EXPECT_EQ(PaintKopPanel().size(), QSize(600, 130));
}

}  // namespace
