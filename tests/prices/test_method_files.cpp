// Method-statement files in the folder "Kode_Analisis" of the working folder:
// safe names, the look-up that ignores letter case, the file bytes, the
// "Metode Pelaksanaan" button of the divisions window and the editor Form28.
#include "tests/prices/catalogue_fixture.h"

#include <QLineEdit>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/datafiles.h"
#include "prices/catalogue.h"
#include "prices/method_files.h"
#include "platform/application.h"
#include "platform/safe_save.h"
#include <QDir>
#include <cerrno>

using namespace catfx;

namespace {

class MethodFiles : public CatalogueTest {
protected:
    void OpenCatalogue() {
        form = new TForm3;
        form->show();
        QApplication::processEvents();
    }
    void Press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    TForm3* form = nullptr;
};

}  // namespace

TEST(MethodFileNames, WhichCodesCanNameAFile) {
    struct Case {
        const char* code;
        bool safe;
    };
    const Case cases[] = {
        {"A.2.3.1", true},  {"abc", true},    {"6.1.(1a)", true}, {"K 1", true}, {".x", true},
        {"../x", false},    {"..\\x", false}, {"a/b", false},     {"c:x", false}, {"a..b", false},
        {"..", false},      {"", false},      {"a*b", false},     {"a?b", false}, {"a\"b", false},
        {"a<b", false},     {"a>b", false},   {"a|b", false},     {"a\tb", true},  {"a\x7f", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeMetodeCode(QString::fromUtf8(c.code)), c.safe) << c.code;
    EXPECT_EQ(MetodeNewFilePath("A.1"), "Kode_Analisis/A.1.txt");
    EXPECT_TRUE(MetodeNewFilePath("../x").isEmpty());
    EXPECT_TRUE(MetodeFilePath("../x").isEmpty());
    // a control character stands in the name as "_"
    EXPECT_EQ(MetodeNewFilePath("A\tB\x7f"), "Kode_Analisis/A_B_.txt");
    // the name is the code as it is stored (15 bytes)
    EXPECT_EQ(MetodeNewFilePath("123456789012345678"), "Kode_Analisis/123456789012345.txt");
}

TEST_F(MethodFiles, CreatedInTheWorkingFolderWithTwoLines) {
    EXPECT_EQ(CreateMetodeFile("A.1", "Pasangan bata \xC2\xBD bata"), MetodeCreate::Created);
    EXPECT_TRUE(QFileInfo(QDir::current().filePath("Kode_Analisis")).isDir());
    EXPECT_EQ(ReadBytes("Kode_Analisis/A.1.txt"), QByteArray("A.1\r\nPasangan bata \xC2\xBD bata\r\n"));
    // an existing file, in any letter case, is left as it is
    WriteText("Kode_Analisis/A.1.txt", "diubah");
    EXPECT_EQ(CreateMetodeFile("a.1", "lain"), MetodeCreate::Existed);
    EXPECT_EQ(ReadBytes("Kode_Analisis/A.1.txt"), QByteArray("diubah"));
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"Kode_Analisis/A.1.txt", "bangrava.vdb"}));
    EXPECT_EQ(CreateMetodeFile("../x", "u"), MetodeCreate::Unsafe);
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"Kode_Analisis/A.1.txt", "bangrava.vdb"}));
}

TEST_F(MethodFiles, LookUpIgnoresLetterCase) {
    WriteText("Kode_Analisis/ABC.txt", "1");
    EXPECT_EQ(MetodeFilePath("abc"), "Kode_Analisis/ABC.txt");
    EXPECT_EQ(MetodeFilePath("Abc"), "Kode_Analisis/ABC.txt");
    EXPECT_EQ(MetodeFilePath("abd"), "Kode_Analisis/abd.txt");
    WriteText("Kode_Analisis/abc.txt", "2");
    // the file named exactly comes first
    EXPECT_EQ(FindMetodeFiles("abc"), (QStringList{"Kode_Analisis/abc.txt", "Kode_Analisis/ABC.txt"}));
    EXPECT_EQ(FindMetodeFiles("ABC"), (QStringList{"Kode_Analisis/ABC.txt", "Kode_Analisis/abc.txt"}));
    EXPECT_EQ(DeleteMetodeFiles("aBc"), 2);
    EXPECT_FALSE(MetodeFileExists("abc"));
    EXPECT_EQ(DeleteMetodeFiles("abc"), 0);
}

TEST_F(MethodFiles, LinesReadWhateverTheLineEnds) {
    WriteText("Kode_Analisis/L.txt", "satu\r\ndua\nTiga\rempat");
    EXPECT_EQ(ReadMetodeLines("Kode_Analisis/L.txt"), (QStringList{"satu", "dua", "Tiga", "empat"}));
    WriteText("Kode_Analisis/L.txt", "a\r\n\r\nb\r\n");
    EXPECT_EQ(ReadMetodeLines("Kode_Analisis/L.txt"), (QStringList{"a", "", "b"}));
    WriteMetodeLines("Kode_Analisis/L.txt", {"x", "", "\xC3\xA9"});
    EXPECT_EQ(ReadBytes("Kode_Analisis/L.txt"), QByteArray("x\r\n\r\n\xC3\xA9\r\n"));
    WriteMetodeLines("Kode_Analisis/L.txt", {});
    EXPECT_EQ(ReadBytes("Kode_Analisis/L.txt"), QByteArray());
    EXPECT_THROW(ReadMetodeLines("Kode_Analisis/tidakada.txt"), TFileError);
    EXPECT_EQ(SplitMemoLines(""), QStringList());
    EXPECT_EQ(SplitMemoLines("a\nb"), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitMemoLines("a\n"), (QStringList{"a", ""}));
}

// ---- The "Metode Pelaksanaan" button and the editor ----------------------------------------------------

TEST_F(MethodFiles, ButtonNeedsASavedAnalysis) {
    OpenCatalogue();
    form->Text3->setText("BARU");
    Press(form->Button8);
    EXPECT_EQ(Messages(), QStringList{"File/Arsip tidak ada, Simpan dulu baru membuat metode pelaksanaan"});
    EXPECT_FALSE(QDir(MetodeFolderName()).exists());
    EXPECT_TRUE(!Form28 || !Form28->isVisible());
}

TEST_F(MethodFiles, ButtonCreatesOnceThenEditsTheSameFile) {
    OpenCatalogue();
    form->Text1->setText("D1");
    form->Text3->setText("ABC");
    form->Text4->setText("Analisis ABC");
    Press(form->Button8);
    ASSERT_TRUE(Form28 && Form28->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(TempText, "Kode_Analisis/ABC.txt");
    EXPECT_EQ(ReadBytes("Kode_Analisis/ABC.txt"), QByteArray("ABC\r\nAnalisis ABC\r\n"));
    EXPECT_EQ(Form28->Memo1->toPlainText(), "ABC\nAnalisis ABC");

    // the method text is typed below and saved
    Form28->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(Form28->Memo1, Qt::Key_Return);
    QTest::keyClicks(Form28->Memo1, "Galian dengan alat berat");
    Press(Form28->Button2);
    EXPECT_EQ(Messages(), QStringList{"Data sudah tersimpan."});
    EXPECT_EQ(ReadBytes("Kode_Analisis/ABC.txt"),
              QByteArray("ABC\r\nAnalisis ABC\r\nGalian dengan alat berat\r\n"));
    Form28->close();
    EXPECT_TRUE(form->isEnabled());

    // pressed again with the code in other letter case: the same file, its text
    form->Text3->setText("abc");
    Press(form->Button8);
    ASSERT_TRUE(Form28->isVisible());
    EXPECT_EQ(Form28->Memo1->toPlainText(), "ABC\nAnalisis ABC\nGalian dengan alat berat");
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"Kode_Analisis/ABC.txt", "bangrava.vdb"}));
    Form28->close();
}

// The editor reads its file whatever resource group the coefficient editor
// showed last, so a save never replaces a statement it did not show.
TEST_F(MethodFiles, EditorAlwaysLoadsTheFileItEdits) {
    WriteText("Kode_Analisis/XYZ.txt", "XYZ\r\nBeton\r\nCor di tempat\r\n");
    for (uint8_t category : {0, 1, 2, 3}) {
        ResourceCategory = category;
        TempText = "Kode_Analisis/XYZ.txt";
        TForm28* editor = Form28Instance();
        editor->show();
        EXPECT_EQ(editor->Memo1->toPlainText(), "XYZ\nBeton\nCor di tempat") << int(category);
        editor->Button2Click();
        editor->close();
        EXPECT_EQ(ReadBytes("Kode_Analisis/XYZ.txt"), QByteArray("XYZ\r\nBeton\r\nCor di tempat\r\n"));
    }
    // saving keeps to the file shown, whatever TempText holds now
    TempText = "Kode_Analisis/XYZ.txt";
    Form28->show();
    TempText = "lain";
    Form28->Memo1->setPlainText(QString());
    Form28->Button2Click();
    EXPECT_EQ(ReadBytes("Kode_Analisis/XYZ.txt"), QByteArray());
    EXPECT_FALSE(QFile::exists("lain"));
    Form28->close();
}

// A full disk as the editor saves: the file stays as it was, the message
// says the disk is full and no "saved" message follows.
TEST_F(MethodFiles, EditorSaveOnAFullDiskKeepsTheFile) {
    const QByteArray old("XYZ\r\nBeton\r\nCor di tempat\r\n");
    WriteText("Kode_Analisis/XYZ.txt", old);
    TempText = "Kode_Analisis/XYZ.txt";
    Form28Instance()->show();
    Form28->Memo1->setPlainText(QStringLiteral("XYZ\nBeton\nCor di tempat, lalu dirawat tujuh hari"));
    Messages().clear();
    SetSaveFaultHook([](const QString&) { return ENOSPC; });
    RunGuarded([] { Form28->Button2Click(); });
    SetSaveFaultHook({});
    ASSERT_EQ(Messages().size(), 1) << Messages().join(" | ").toStdString();
    EXPECT_TRUE(Messages().front().startsWith(QStringLiteral("Disk penuh: file \"Kode_Analisis/XYZ.txt\"")))
        << Messages().front().toStdString();
    EXPECT_EQ(ReadBytes("Kode_Analisis/XYZ.txt"), old);
    EXPECT_EQ(QDir("Kode_Analisis").entryList(QDir::Files), QStringList{"XYZ.txt"});
    Form28->close();
}

TEST_F(MethodFiles, EditorOnAFileThatCannotBeReadSavesNothing) {
    TempText = "Kode_Analisis/hilang.txt";
    Form28Instance()->show();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().front().contains("hilang.txt"));
    Form28->Button2Click();
    EXPECT_EQ(Messages().back(), MetodeNotLoadedMsgText());
    EXPECT_FALSE(QFile::exists("Kode_Analisis/hilang.txt"));
    Form28->close();
}

// A file written in Notepad holds Windows-1252 bytes (é = E9, ³ = B3, – = 96):
// opened and saved without an edit it keeps every byte; an edit changes only
// what was typed.
TEST_F(MethodFiles, AFileOfAnotherProgramKeepsItsBytes) {
    const QByteArray notepad("PB-01\r\nBeton fc' 19,3 MPa \x96 1 m\xB3\r\nCor di tempat, caf\xE9\r\n");
    WriteText("Kode_Analisis/PB-01.txt", notepad);
    TempText = "Kode_Analisis/PB-01.txt";
    TForm28* editor = Form28Instance();
    editor->show();
    editor->Button2Click();
    EXPECT_EQ(ReadBytes("Kode_Analisis/PB-01.txt"), notepad);

    editor->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->Memo1, Qt::Key_Return);
    QTest::keyClicks(editor->Memo1, "Dipadatkan");
    editor->Button2Click();
    EXPECT_EQ(ReadBytes("Kode_Analisis/PB-01.txt"), notepad + "Dipadatkan\r\n");
    editor->close();
}

// A stored code that cannot name a file (from another program): the button
// says so and no file is made or read.
TEST_F(MethodFiles, ButtonOnACodeThatCannotNameAFile) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    recs[11] = fx::analisis("../x", "D2");
    folder->Db(recs);
    WriteText("x.txt", "tetap");
    OpenCatalogue();
    form->Text1->setText("D2");
    form->Text3->setText("../x");
    Press(form->Button8);
    EXPECT_EQ(Messages(), QStringList{MetodeUnsafeCodeMsgText("../x")});
    EXPECT_TRUE(!Form28 || !Form28->isVisible());
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"bangrava.vdb", "x.txt"}));
}

TEST_F(MethodFiles, SavingAnAnalysisWithADotDotCodeThroughTheWindow) {
    WriteText("x.txt", "tetap");
    OpenCatalogue();
    QTest::keyClicks(form->Text1, "D2");
    QTest::keyClicks(form->Text3, "../x");
    QTest::keyClicks(form->Text4, "Coba");
    form->Combo2->setEditText("m");
    Press(form->Button5);
    EXPECT_EQ(Messages(), QStringList{MetodeUnsafeCodeMsgText("../x")});
    EXPECT_EQ(FilesInWorkingFolder(), (QStringList{"bangrava.vdb", "x.txt"}));
    EXPECT_EQ(ReadBytes("x.txt"), QByteArray("tetap"));
    EXPECT_LT(FindAnalisis("../x"), 0);
}

// A file with other line ends (LF, a last line without one), saved with
// a line added: every line the user left keeps its bytes.
TEST_F(MethodFiles, LinesLeftAsTheyWereKeepTheirEnds) {
    const QByteArray unix("XYZ\nBeton\rCor di tempat");
    WriteText("Kode_Analisis/XYZ.txt", unix);
    TempText = "Kode_Analisis/XYZ.txt";
    TForm28* editor = Form28Instance();
    editor->show();
    Press(editor->Button2);
    EXPECT_EQ(ReadBytes("Kode_Analisis/XYZ.txt"), unix);
    editor->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->Memo1, Qt::Key_Return);
    QTest::keyClicks(editor->Memo1, "Dirawat");
    Press(editor->Button2);
    EXPECT_EQ(ReadBytes("Kode_Analisis/XYZ.txt"), QByteArray("XYZ\nBeton\rCor di tempat\r\nDirawat\r\n"));
    // the second line typed over: only it is written anew
    editor->Memo1->setPlainText("XYZ\nBeton K-225\nCor di tempat\nDirawat");
    Press(editor->Button2);
    EXPECT_EQ(ReadBytes("Kode_Analisis/XYZ.txt"), QByteArray("XYZ\nBeton K-225\r\nCor di tempat\r\nDirawat\r\n"));
    editor->close();
}

// A stored code holding a tab (from a workbook or another program): its file
// is named with "_" and holds the code as stored; the editor saves it. A
// code "A_B" beside it would name the same file: only one of them uses it,
// and deleting the other keeps it.
TEST_F(MethodFiles, ACodeWithATabHasItsFile) {
    std::vector<QByteArray> recs = catfx::Catalogue();
    recs[11] = fx::analisis("A\tB", "D2");
    folder->Db(recs);
    OpenCatalogue();
    form->Text1->setText("D2");
    form->Text3->setText("A\tB");
    form->Text4->setText("Tab");
    Press(form->Button8);
    EXPECT_EQ(Messages(), QStringList());
    ASSERT_TRUE(Form28 && Form28->isVisible());
    EXPECT_EQ(ReadBytes("Kode_Analisis/A_B.txt"), QByteArray("A\tB\r\nTab\r\n"));
    Form28->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(Form28->Memo1, Qt::Key_Return);
    QTest::keyClicks(Form28->Memo1, "Cor");
    Press(Form28->Button2);
    EXPECT_EQ(Messages(), QStringList{"Data sudah tersimpan."});
    EXPECT_EQ(ReadBytes("Kode_Analisis/A_B.txt"), QByteArray("A\tB\r\nTab\r\nCor\r\n"));
    Form28->close();
    delete form;

    // "A_B" beside it: the button refuses, the file stays the tab code's
    recs[13] = fx::analisis("A_B", "D1");
    folder->Db(recs);
    Messages().clear();
    OpenCatalogue();
    form->Text1->setText("D1");
    form->Text3->setText("A_B");
    Press(form->Button8);
    EXPECT_EQ(Messages(), QStringList{MetodeFileSharedMsgText("A_B", "A\tB")});
    EXPECT_TRUE(Messages().front().contains("Kode Analisis \"A\\x09B\"")) << Messages().front().toStdString();
    EXPECT_EQ(ReadBytes("Kode_Analisis/A_B.txt"), QByteArray("A\tB\r\nTab\r\nCor\r\n"));
    DeleteAnalisisCascade("A_B");
    EXPECT_EQ(ReadBytes("Kode_Analisis/A_B.txt"), QByteArray("A\tB\r\nTab\r\nCor\r\n"));
    DeleteAnalisisCascade("A\tB");
    EXPECT_FALSE(QFile::exists("Kode_Analisis/A_B.txt"));
}
