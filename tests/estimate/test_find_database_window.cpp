// The find-database window: a chosen database is copied where start-up
// looks for it (the working folder), or an empty one is created there; both
// end the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

#include "estimate/find_database_window.h"
#include "core/globals.h"
#include "tests/estimate/documents_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// Each test gets its own working folder (w) and a second temporary folder (elsewhere) from which a
// database can be picked. The window's terminate hook is swapped for a counter, so a test can see
// that the program would end while it keeps running.
class CariDb : public ::testing::Test {
protected:
    void SetUp() override {
        // DbFileName is a global. Resetting it stops a name left by an earlier test from reaching
        // the window's notice text or its target path.
        DbFileName = DefaultDbFileName;
        window.setTerminate([this] { ++terminated; });
        window.show();
    }
    void TearDown() override {
        // The counting lambda captures this. A no-op hook is put back before hiding, so nothing
        // the window does during teardown reaches the counter of a fixture that is going away.
        window.setTerminate([] {});
        window.hide();
    }
    docfx::WorkFolder w;
    QTemporaryDir elsewhere;
    TFCariDb window;
    int terminated = 0;

    QString elsewherePath(const QString& name) const { return QDir(elsewhere.path()).filePath(name); }
    void writeElsewhere(const QString& name, const QByteArray& bytes) const {
        QFile f(elsewherePath(name));
        // ASSERT_TRUE in a void helper returns only from the helper. The test itself goes on and
        // then fails on the missing file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Two records back to back give the copy a content that can be compared byte for byte.
QByteArray SampleDb() { return fx::satuan("m3") + fx::priceItem(2, "L.01", 150000.0); }

TEST_F(CariDb, ShowsTheNoticeAndCaptions) {
    EXPECT_TRUE(window.Memo2->toPlainText().endsWith(DefaultDbFileName));
    EXPECT_TRUE(window.Memo2->toPlainText().startsWith(MissingDbNoticeText()));
    EXPECT_EQ(window.Button4->text(), LocateDbCaption());
    EXPECT_EQ(window.Button5->text(), QStringLiteral("Buat Databe baru"));
}

TEST_F(CariDb, CopiesTheChosenDatabaseIntoTheWorkingFolder) {
    writeElsewhere("lama-" + DefaultDbFileName, SampleDb());
    ScriptedDialogs d;
    d.files = {elsewherePath("lama-" + DefaultDbFileName)};
    window.Button4->click();
    EXPECT_EQ(d.messages, QStringList{DbReadyMsgText()});
    EXPECT_EQ(w.read(DefaultDbFileName), SampleDb());
    EXPECT_EQ(DbTargetPath(), w.path(DefaultDbFileName));
    EXPECT_EQ(terminated, 1);
    // The source is untouched.
    QFile src(elsewherePath("lama-" + DefaultDbFileName));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    EXPECT_EQ(src.readAll(), SampleDb());
    // Start-up now finds it.
    OpenDbFile();
    EXPECT_EQ(ResultFlag, 1);
}

TEST_F(CariDb, RefusesOtherNamesAndCancel) {
    const QString upper = DefaultDbFileName.toUpper();
    writeElsewhere(upper, SampleDb());
    writeElsewhere("lain.vdb", SampleDb());
    ScriptedDialogs d;
    // The answers are used one per click: an upper-cased name, another name and an empty choice.
    // Only the first two draw the wrong-file message, so the name check is case-sensitive and an
    // empty choice passes silently.
    d.files = {elsewherePath(upper), elsewherePath("lain.vdb"), QString()};
    // Button4Click is the handler behind Button4, called here directly instead of through a click.
    window.Button4Click();
    window.Button4Click();
    window.Button4Click();
    EXPECT_EQ(d.messages, (QStringList{WrongDbFileMsgText(), WrongDbFileMsgText()}));
    EXPECT_FALSE(w.exists(DefaultDbFileName));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CariDb, PickingTheDatabaseAlreadyThereKeepsIt) {
    w.write(DefaultDbFileName, SampleDb());
    ScriptedDialogs d;
    // Source and target are the same file here. The read that follows shows the database survives
    // being copied onto itself.
    d.files = {w.path(DefaultDbFileName)};
    window.Button4Click();
    EXPECT_EQ(w.read(DefaultDbFileName), SampleDb());
    EXPECT_EQ(d.messages, QStringList{DbReadyMsgText()});
    EXPECT_EQ(terminated, 1);
}

TEST_F(CariDb, AnUnreadableChoiceIsAnErrorAndTheWindowStays) {
    // A socket can be listed and chosen but cannot be read as a file. The copy fails with
    // TFileError, no target is created and the program is not ended.
    ASSERT_TRUE(w.makeSocket("x" + DefaultDbFileName));
    ScriptedDialogs d;
    d.files = {w.path("x" + DefaultDbFileName)};
    EXPECT_THROW(window.Button4Click(), TFileError);
    EXPECT_FALSE(w.exists(DefaultDbFileName));
    EXPECT_EQ(terminated, 0);
}

TEST_F(CariDb, CreatesAnEmptyDatabase) {
    ScriptedDialogs d;
    window.Button5->click();
    EXPECT_TRUE(w.exists(DefaultDbFileName));
    EXPECT_EQ(w.read(DefaultDbFileName).size(), 0);
    EXPECT_EQ(d.messages, QStringList{DbReadyMsgText()});
    EXPECT_EQ(terminated, 1);
    // An existing database is never emptied.
    w.write(DefaultDbFileName, SampleDb());
    window.Button5Click();
    EXPECT_EQ(w.read(DefaultDbFileName), SampleDb());
}

TEST_F(CariDb, ClosingEndsTheProgramWithoutAMessage) {
    ScriptedDialogs d;
    // Closing the window runs the terminate hook once and shows no dialog, unlike the two buttons,
    // which report DbReadyMsgText first.
    window.close();
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(terminated, 1);
}

} // namespace
