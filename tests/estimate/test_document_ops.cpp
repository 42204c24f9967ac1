// Opening, creating and saving documents through the main window's File
// commands, with real files in a temporary working folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <cerrno>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "estimate/overwrite_window.h"
#include "estimate/project_window.h"
#include "core/globals.h"
#include "core/messages.h"
#include "platform/file_errors.h"
#include "platform/safe_save.h"
#include "tests/estimate/documents_fixture.h"
#include "tests/support/scripted_dialogs.h"

using docfx::his;

namespace {

class Documents : public ::testing::Test {
protected:
    void SetUp() override {
        // The main window is created before the default document is written, as the comment below
        // notes.
        w = std::make_unique<docfx::WorkFolder>();
        // The main window's creation empties the document names; start-up
        // names the default document after it.
        form = std::make_unique<TForm1>();
        InstallDocumentMenu(form.get());
        w->write(DefaultDocFileName, docfx::ProjectHeader());
        w->Start(docfx::BaseDb(), QByteArray(""));
    }
    void TearDown() override {
        // The new-document command is reset and the document windows are deleted before the main
        // window and the folder go.
        SetNewDocumentCommand({});
        docfx::DeleteDocumentWindows();
        form.reset();
        w.reset();
    }
    // A document with a project header and two hand-priced items.
    QByteArray SampleDoc(double secondPrice = 2500.0) const {
        // The second price can be zero, which triggers the zero-price notice on opening.
        return docfx::ProjectHeader() + docfx::LsItem(1, 1000.0) + docfx::LsItem(2, secondPrice);
    }
    void OpenPath(const QString& path) {
        // OpenDocument reads its path from the global DocFileName, so the path is set there first.
        DocFileName = path;
        OpenDocument(form.get());
    }
    // This is the window title expected for an open path: the app title followed by the path in
    // parentheses.
    QString Caption(const QString& path) const { return AppTitle + QStringLiteral(" (") + path + QStringLiteral(")"); }
    // Appends a record to the open document: it must be writable.
    void ExpectWritable(const QString& path) {
        const int before = w->read(path).size();
        // A fresh record of kind dkPpn is appended. The file must grow by exactly one 912-byte
        // record, which shows that DocFile is open on that path for writing.
        DocRec = TVorb{};
        DocRec.Kind = dkPpn;
        AppendDocRec();
        EXPECT_EQ(w->read(path).size(), before + 912) << path.toStdString();
    }

    std::unique_ptr<docfx::WorkFolder> w;
    std::unique_ptr<TForm1> form;
};

TEST(DocumentEndings, CaseIgnoredAndNewEndingAppended) {
    const struct {
        const char* path;
        bool accepted;
        bool isNew;
    } cases[] = {
        {"tanpajudul.kprj", true, false}, {"a.KPRJ", true, false}, {"a.kprjb", true, true},
        {"a.KprjB", true, true},          {"a.kprjx", false, false}, {"a.kpr", false, false},
        {"kprj", false, false},           {"", false, false},       {".kprj", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasDocEnding(QString::fromUtf8(c.path)), c.accepted) << c.path;
        EXPECT_EQ(HasNewDocEnding(QString::fromUtf8(c.path)), c.isNew) << c.path;
    }
    EXPECT_EQ(WithNewDocEnding("proyek"), QStringLiteral("proyek.kprjb"));
    // An old ending is not replaced: ".kprjb" is appended after it. A new ending in any letter
    // case is left as it is.
    EXPECT_EQ(WithNewDocEnding("proyek.kprj"), QStringLiteral("proyek.kprj.kprjb"));
    EXPECT_EQ(WithNewDocEnding("proyek.KPRJB"), QStringLiteral("proyek.KPRJB"));
    EXPECT_EQ(DocEnding().size(), 5);
    EXPECT_EQ(NewDocEnding().size(), 6);
    EXPECT_TRUE(NewDocEnding().startsWith(DocEnding()));
}

TEST_F(Documents, BukaOpensReadsAndRecords) {
    const QString path = w->path("proyek.kprj");
    w->write("proyek.kprj", SampleDoc());
    ScriptedDialogs d;
    // The scripted dialogs answer the file question with this path.
    d.files = {path};
    form->mnBuka->trigger();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join('|').toStdString();
    EXPECT_EQ(DocFile.FileName(), path);
    EXPECT_EQ(DocFileName, path);
    EXPECT_EQ(OpenDocName, path);
    EXPECT_EQ(form->windowTitle(), Caption(path));
    EXPECT_EQ(RabItems.size(), 2u);
    EXPECT_EQ(form->StringGrid4->rowCount(), 2);
    const QByteArray settings = w->read(DefaultSettingsFileName);
    // One opening writes one 272-byte settings entry. Its first byte is 3, and the encoded path is
    // stored as text from offset 16.
    ASSERT_EQ(settings.size(), 272);
    EXPECT_EQ(settings[0], 3);
    EXPECT_EQ(fx::readText(settings, 16), QFile::encodeName(path));
}

TEST_F(Documents, OpeningTheSamePathDoesNothing) {
    const QString path = w->path("proyek.kprj");
    w->write("proyek.kprj", SampleDoc());
    OpenPath(path);
    ASSERT_EQ(RabItems.size(), 2u);
    const QByteArray settings = w->read(DefaultSettingsFileName);
    // Another item written behind the program's back is not read again.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(docfx::LsItem(3, 10.0));
    f.close();
    ScriptedDialogs d;
    // Opening the path that is already open reads nothing, writes no settings and leaves
    // ResultFlag at 0.
    OpenPath(path);
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(RabItems.size(), 2u);
    EXPECT_EQ(w->read(DefaultSettingsFileName), settings);
    EXPECT_EQ(ResultFlag, 0);

    // The same file under another spelling is another path.
    OpenPath(w->path("./proyek.kprj"));
    EXPECT_EQ(RabItems.size(), 3u);
    EXPECT_EQ(w->read(DefaultSettingsFileName).size(), 2 * 272);
}

TEST_F(Documents, RefusedPathsKeepTheOpenDocument) {
    const QString path = w->path("proyek.kprj");
    w->write("proyek.kprj", SampleDoc());
    w->write("catatan.txt", QByteArray("bukan dokumen"));
    OpenPath(path);
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {w->path("tidakada.kprj"), MissingFileMsgText()},
        {QString(), MissingFileMsgText()},
        {w->path("catatan.txt"), NotOpenedMsgText()},
        {w->path(""), MissingFileMsgText()}, // the folder itself
    };
    for (const auto& c : cases) {
        ScriptedDialogs d;
        OpenPath(c.path);
        EXPECT_EQ(d.messages, QStringList{c.message}) << c.path.toStdString();
        EXPECT_EQ(ResultFlag, 1);
        EXPECT_EQ(DocFile.FileName(), path);
        EXPECT_EQ(DocFileName, path);
        EXPECT_EQ(OpenDocName, path);
        EXPECT_EQ(form->windowTitle(), Caption(path));
        ExpectWritable("proyek.kprj");
    }
    EXPECT_EQ(w->read("catatan.txt"), QByteArray("bukan dokumen"));
    // No refused path adds a settings entry.
    EXPECT_EQ(w->read(DefaultSettingsFileName).size(), 272);
}

TEST_F(Documents, CancelledBukaGivesTheNotOpenedMessage) {
    ScriptedDialogs d;
    // An empty answer stands for a cancelled dialog, which gives the NotOpened message and keeps
    // the default document.
    d.files = {QString()};
    DocumentBuka(form.get());
    EXPECT_EQ(d.messages, QStringList{NotOpenedMsgText()});
    EXPECT_EQ(DocFileName, DefaultDocFileName);
    EXPECT_EQ(DocFile.FileName(), DefaultDocFileName);
}

TEST_F(Documents, AFailingOpenLeavesThePreviousDocumentOpenAndWritable) {
    const QString path = w->path("proyek.kprj");
    w->write("proyek.kprj", SampleDoc());
    OpenPath(path);
    // A socket carries the document ending but cannot be read as a file. Opening it throws, and
    // the previous document stays open, current and writable.
    ASSERT_TRUE(w->makeSocket("soket.kprj"));
    ScriptedDialogs d;
    d.files = {w->path("soket.kprj")};
    EXPECT_THROW(DocumentBuka(form.get()), TFileError);
    EXPECT_EQ(DocFile.FileName(), path);
    EXPECT_TRUE(DocFile.IsOpen());
    EXPECT_EQ(DocFileName, path);
    EXPECT_EQ(OpenDocName, path);
    EXPECT_EQ(form->windowTitle(), Caption(path));
    EXPECT_EQ(RabItems.size(), 2u);
    ExpectWritable("proyek.kprj");
    EXPECT_EQ(w->read(DefaultSettingsFileName).size(), 272);
}

TEST_F(Documents, ZeroPriceNoticeOnceWhenAnItemHasNoPrice) {
    // Two items have no price, yet the notice appears only once. The first document, where every
    // item has a price, shows no message.
    w->write("nol.kprj", SampleDoc(0.0) + docfx::LsItem(3, 0.0));
    w->write("harga.kprj", SampleDoc());
    {
        ScriptedDialogs d;
        OpenPath(w->path("harga.kprj"));
        EXPECT_TRUE(d.messages.isEmpty());
    }
    ScriptedDialogs d;
    OpenPath(w->path("nol.kprj"));
    EXPECT_EQ(d.messages, QStringList{ZeroPriceMsgText()});
    EXPECT_EQ(OpenDocName, w->path("nol.kprj"));
    EXPECT_EQ(RabItems.size(), 3u);
}

TEST_F(Documents, BaruCreatesAnEmptyDocumentWithTheNewEnding) {
    w->write("lama.kprj", SampleDoc());
    OpenPath(w->path("lama.kprj"));
    ScriptedDialogs d;
    // The answer has no ending, so ".kprjb" is appended. The new file is created empty, and the
    // overwrite question does not appear because no file of that name existed.
    d.files = {w->path("baru")};
    form->mnBaru->trigger();
    const QString created = w->path("baru.kprjb");
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_TRUE(w->exists("baru.kprjb"));
    EXPECT_EQ(w->read("baru.kprjb").size(), 0);
    EXPECT_EQ(OpenDocName, created);
    EXPECT_EQ(form->windowTitle(), Caption(created));
    EXPECT_TRUE(RabItems.empty());
    EXPECT_EQ(w->read("lama.kprj"), SampleDoc());
    EXPECT_FALSE(Form14 && Form14->isVisible());
}

TEST_F(Documents, BaruCancelledOrOnTheOpenDocumentDoesNothing) {
    const QString open = w->path("x.kprjb");
    w->write("x.kprjb", SampleDoc());
    OpenPath(open);
    ScriptedDialogs d;
    // The first answer cancels. The second resolves to the open document "x.kprjb", so nothing is
    // asked, emptied or reread.
    d.files = {QString(), w->path("x")};
    DocumentBaru(form.get());
    DocumentBaru(form.get());
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(w->read("x.kprjb"), SampleDoc());
    EXPECT_EQ(RabItems.size(), 2u);
    EXPECT_FALSE(Form14 && Form14->isVisible());
}

TEST_F(Documents, BaruOnAnExistingFileAsksFirst) {
    for (const bool ya : {false, true}) {
        w->write("ada.kprjb", SampleDoc());
        ScriptedDialogs d;
        d.files = {w->path("ada.kprjb")};
        DocumentBaru(form.get());
        // When the file already exists, the overwrite window asks first and holds the path it asks
        // about.
        ASSERT_TRUE(Form14);
        EXPECT_TRUE(Form14->isVisible());
        EXPECT_EQ(Form14->windowTitle(), QStringLiteral("Konfirmasi"));
        EXPECT_EQ(Form14->PendingPath(), w->path("ada.kprjb"));
        // Nothing is opened or changed until the answer.
        EXPECT_EQ(DocFile.FileName(), DefaultDocFileName);
        EXPECT_EQ(DocFileName, DefaultDocFileName);
        EXPECT_EQ(w->read("ada.kprjb"), SampleDoc());
        if (ya) {
            // "Ya" empties the file and opens it with no items. "Tidak" opens the existing file as
            // it is, with its two items.
            Form14->Button1->click();
            EXPECT_EQ(w->read("ada.kprjb").size(), 0);
            EXPECT_TRUE(RabItems.empty());
        } else {
            Form14->Button2->click();
            EXPECT_EQ(w->read("ada.kprjb"), SampleDoc());
            EXPECT_EQ(RabItems.size(), 2u);
        }
        EXPECT_FALSE(Form14->isVisible());
        EXPECT_EQ(OpenDocName, w->path("ada.kprjb"));
        EXPECT_EQ(form->windowTitle(), Caption(w->path("ada.kprjb")));
        // Back to the default document for the next round.
        OpenPath(DefaultDocFileName);
    }
}

TEST_F(Documents, YaEmptiesOnlyTheFileItAskedAbout) {
    w->write("ditanya.kprjb", SampleDoc());
    w->write("lain.kprj", SampleDoc(99.0));
    ScriptedDialogs d;
    d.files = {w->path("ditanya.kprjb"), w->path("lain.kprj")};
    DocumentBaru(form.get());
    ASSERT_TRUE(Form14 && Form14->isVisible());
    // Another document is opened while the question waits.
    DocumentBuka(form.get());
    ASSERT_EQ(OpenDocName, w->path("lain.kprj"));
    // "Ya" empties the path the window remembered, not the document that is open now, and then
    // opens the emptied file.
    Form14->Button1->click();
    EXPECT_EQ(w->read("lain.kprj"), SampleDoc(99.0));
    EXPECT_EQ(w->read("ditanya.kprjb").size(), 0);
    EXPECT_EQ(OpenDocName, w->path("ditanya.kprjb"));
    EXPECT_TRUE(RabItems.empty());
}

TEST_F(Documents, YaOnTheDocumentThatBecameOpenReadsItAgain) {
    w->write("ditanya.kprjb", SampleDoc());
    ScriptedDialogs d;
    d.files = {w->path("ditanya.kprjb")};
    DocumentBaru(form.get());
    // The asked-about file is opened before the answer. "Ya" still empties it and reloads, so both
    // the items and the grid become empty.
    OpenPath(w->path("ditanya.kprjb"));
    ASSERT_EQ(RabItems.size(), 2u);
    Form14->Button1->click();
    EXPECT_EQ(w->read("ditanya.kprjb").size(), 0);
    EXPECT_TRUE(RabItems.empty());
    EXPECT_EQ(form->StringGrid4->rowCount(), 0);
}

TEST_F(Documents, SimpanSebagaiCopiesAndOpensTheCopy) {
    const QString original = w->path("asal.kprj");
    w->write("asal.kprj", SampleDoc());
    w->write("salinan.kprjb", QByteArray("isi lama yang ditimpa"));
    OpenPath(original);
    ScriptedDialogs d;
    d.files = {w->path("salinan")};
    // The answer "salinan" becomes "salinan.kprjb". The existing file is replaced with the
    // document's bytes without a message, and the copy becomes the open document.
    form->mnSimpan->trigger();
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(w->read("salinan.kprjb"), SampleDoc());
    EXPECT_EQ(w->read("asal.kprj"), SampleDoc());
    EXPECT_EQ(OpenDocName, w->path("salinan.kprjb"));
    EXPECT_EQ(DocFile.FileName(), w->path("salinan.kprjb"));
    EXPECT_EQ(form->windowTitle(), Caption(w->path("salinan.kprjb")));
    // Changes now go to the copy only.
    ExpectWritable("salinan.kprjb");
    EXPECT_EQ(w->read("asal.kprj"), SampleDoc());
}

// A full disk while the copy is written: the old file of that name stays
// byte for byte, the message says the disk is full, and the open document
// stays the one that was open.
TEST_F(Documents, SimpanSebagaiOnAFullDiskKeepsBothFilesAndTheOpenDocument) {
    const QString original = w->path("asal.kprj");
    w->write("asal.kprj", SampleDoc());
    w->write("salinan.kprjb", QByteArray("isi lama yang tetap"));
    OpenPath(original);
    ScriptedDialogs d;
    d.files = {w->path("salinan")};
    // Every save reports ENOSPC while the hook is set. The hook is cleared straight after the
    // command so that the later checks write normally.
    SetSaveFaultHook([](const QString&) { return ENOSPC; });
    form->mnSimpan->trigger();
    SetSaveFaultHook({});
    ASSERT_EQ(d.messages.size(), 1) << d.messages.join(" | ").toStdString();
    EXPECT_TRUE(d.messages[0].startsWith(DiskFullWriteText(w->path("salinan.kprjb")))) << d.messages[0].toStdString();
    EXPECT_FALSE(d.messages.contains(SavedMsgText()));
    EXPECT_EQ(w->read("salinan.kprjb"), QByteArray("isi lama yang tetap"));
    EXPECT_EQ(w->read("asal.kprj"), SampleDoc());
    EXPECT_EQ(DocFileName, original);
    EXPECT_EQ(DocFile.FileName(), original);
    EXPECT_EQ(form->windowTitle(), Caption(original));
    // Only the target name remains in the folder, and no other file starting with "salinan" is
    // left behind.
    EXPECT_EQ(QDir(w->path(".")).entryList({QStringLiteral("salinan*")}, QDir::Files), QStringList{"salinan.kprjb"});
    ExpectWritable("asal.kprj");
}

TEST_F(Documents, SimpanSebagaiRefusals) {
    const QString original = w->path("asal.kprjb");
    w->write("asal.kprjb", SampleDoc());
    OpenPath(original);
    {
        // Cancelled, the same name, the same file under another spelling.
        ScriptedDialogs d;
        // The second answer becomes "asal.kprjb" after the ending is added. The third is the same
        // file spelled with "./". Unlike opening, saving refuses both without a message.
        d.files = {QString(), w->path("asal"), w->path("./asal.kprjb")};
        DocumentSimpanSebagai(form.get());
        DocumentSimpanSebagai(form.get());
        DocumentSimpanSebagai(form.get());
        EXPECT_TRUE(d.messages.isEmpty());
        EXPECT_EQ(w->read("asal.kprjb"), SampleDoc());
        EXPECT_EQ(OpenDocName, original);
    }
    {
        // A folder that does not exist: an error, and the original stays current.
        ScriptedDialogs d;
        // Saving into a folder that does not exist throws, and the original stays the open,
        // writable document.
        d.files = {w->path("tidak/ada/salinan")};
        EXPECT_THROW(DocumentSimpanSebagai(form.get()), TFileError);
        EXPECT_EQ(DocFile.FileName(), original);
        EXPECT_EQ(DocFileName, original);
        ExpectWritable("asal.kprjb");
    }
    {
        // The document file has disappeared.
        QFile::remove(original);
        ScriptedDialogs d;
        d.files = {w->path("salinan")};
        DocumentSimpanSebagai(form.get());
        EXPECT_EQ(d.messages, QStringList{NoDocumentMsgText()});
        EXPECT_FALSE(w->exists("salinan.kprjb"));
    }
}

TEST_F(Documents, RequireDocumentRunsBaru) {
    // With no document name set, RequireDocument runs Baru: the file question carries the Baru
    // title and ResultFlag ends as 1.
    DocFileName.clear();
    ScriptedDialogs d;
    d.files = {w->path("wajib")};
    RequireDocument(form.get());
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_EQ(d.fileTitles, QStringList{BaruTitle()});
    EXPECT_EQ(OpenDocName, w->path("wajib.kprjb"));
    EXPECT_EQ(DocFileName, w->path("wajib.kprjb"));
}

TEST_F(Documents, MenuEntriesAreInstalled) {
    for (QAction* a : {form->mnBaru, form->mnBuka, form->mnSimpan, form->mnSejarah, form->mnRevisi})
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
    // The history window disables the main window, and closing it enables the main window again.
    form->mnSejarah->trigger();
    ASSERT_TRUE(Fsejarah);
    EXPECT_TRUE(Fsejarah->isVisible());
    EXPECT_FALSE(form->isEnabled());
    Fsejarah->close();
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(Documents, HistoryWindowOpensWhileTheMainWindowIsDisabled) {
    w->write("proyek.kprj", SampleDoc());
    OpenPath(w->path("proyek.kprj"));
    // Both openings are recorded, so the history holds two rows. The row is found by its path in
    // column 1 because their order is not assumed.
    OpenPath(DefaultDocFileName);
    ShowHistoryWindow(form.get());
    ASSERT_FALSE(form->isEnabled());
    ASSERT_EQ(Fsejarah->StringGrid1->rowCount(), 2);
    const int row = Fsejarah->StringGrid1->item(0, 1)->text() == w->path("proyek.kprj") ? 0 : 1;
    Fsejarah->StringGrid1->setCurrentCell(row, 1);
    ScriptedDialogs d;
    // The document opens from history and its items are read even though the main window is
    // disabled.
    Fsejarah->SBuka();
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(OpenDocName, w->path("proyek.kprj"));
    EXPECT_EQ(RabItems.size(), 2u); // read although the main window was disabled
    EXPECT_FALSE(Fsejarah->isVisible());
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(Documents, ProjectDataAskedForKeepsTheMainWindowDisabled) {
    // This document has only an item and no project header. After it opens from the history
    // window's Buka dialog, the project window is shown, and the main window stays disabled until
    // that window closes.
    w->write("tanpakode.kprj", docfx::LsItem(1, 5.0));
    ScriptedDialogs d;
    d.files = {w->path("tanpakode.kprj")};
    ShowHistoryWindow(form.get());
    Fsejarah->Button1->click();
    EXPECT_EQ(OpenDocName, w->path("tanpakode.kprj"));
    EXPECT_FALSE(Fsejarah->isVisible());
    ASSERT_TRUE(Form7);
    EXPECT_TRUE(Form7->isVisible());
    EXPECT_FALSE(form->isEnabled());
    Form7->close();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(d.fileTitles, QStringList{BukaTitle()});
}

} // namespace
