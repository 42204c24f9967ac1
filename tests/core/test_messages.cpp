/*
 * Checks the message helpers and RequireDocument against a ScriptedDialogs recorder, which
 * collects every shown text in its messages list and can run onMessage as each appears.
 * RequireDocument depends on the globals DocFileName, ResultFlag and the registered new-document
 * command. The fixture saves and restores these so each test starts from a known state.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/messages.h"
#include "tests/support/scripted_dialogs.h"

namespace {

TEST(Messages, EachShowsItsTextOnce) {
    ScriptedDialogs d;
    ShowSavedMsg();
    ShowEmptyFieldMsg();
    ShowNotNumberMsg();
    ShowNotIntegerMsg();
    ShowEmptyGridMsg();
    const QStringList expected = {
        QStringLiteral("Data sudah tersimpan"),
        QStringLiteral("Data belum lengkap, isian tidak boleh kosong"),
        QStringLiteral("Isian harus berupa angka (tanpa pemisah ribuan)"),
        QStringLiteral("Isian harus berupa bilangan bulat"),
        QStringLiteral("Data masih kosong, belum ada yang dapat diolah"),
    };
    // Comparing the whole list checks that each call shows exactly one text, with none repeated or
    // out of order.
    EXPECT_EQ(d.messages, expected);
    EXPECT_EQ(SavedMsgText(), expected[0]);
    EXPECT_EQ(EmptyFieldMsgText(), expected[1]);
    EXPECT_EQ(NotNumberMsgText(), expected[2]);
    EXPECT_EQ(NotIntegerMsgText(), expected[3]);
    EXPECT_EQ(EmptyGridMsgText(), expected[4]);
}

TEST(Messages, TheyChangeNoState) {
    ScriptedDialogs d;
    ResultFlag = 7;
    ShowNotNumberMsg();
    ShowEmptyGridMsg();
    // The value 7 is arbitrary; any write by a helper would change it. ResultFlag is shared by all
    // tests, so it is put back to 0.
    EXPECT_EQ(ResultFlag, 7);
    ResultFlag = 0;
}

class RequireDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = DocFileName; }
    void TearDown() override {
        DocFileName = saved_;
        // Clearing the command keeps a lambda that captures a finished test's locals from
        // outliving it. WithoutARegisteredCommandStillStops also relies on this.
        SetNewDocumentCommand({});
        ResultFlag = 0;
    }
    QString saved_;
};

TEST_F(RequireDocumentTest, WithADocumentNothingHappens) {
    ScriptedDialogs d;
    int runs = 0;
    SetNewDocumentCommand([&] { ++runs; });
    DocFileName = QStringLiteral("tanpajudul.kprj");
    ResultFlag = 1;  // left over from an earlier check
    RequireDocument();
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(runs, 0);
}

TEST_F(RequireDocumentTest, WithoutADocumentAsksForANewOneAndStopsTheCaller) {
    ScriptedDialogs d;
    QStringList order;
    d.onMessage = [&](const QString&) { order << QStringLiteral("message"); };
    SetNewDocumentCommand([&] {
        order << QStringLiteral("baru");
        ResultFlag = 0;  // whatever the command leaves, the caller must stop
    });
    DocFileName.clear();
    RequireDocument();
    EXPECT_EQ(d.messages, QStringList{QStringLiteral("File harus dibuat untuk menyimpan database...")});
    EXPECT_EQ(RequireDocumentMsgText(), QStringLiteral("File harus dibuat untuk menyimpan database..."));
    // The message comes before the command. The flag ends at 1 even though the command set it to
    // 0, so RequireDocument sets it after the command returns.
    EXPECT_EQ(order, (QStringList{QStringLiteral("message"), QStringLiteral("baru")}));
    EXPECT_EQ(ResultFlag, 1);
}

TEST_F(RequireDocumentTest, WithoutARegisteredCommandStillStops) {
    ScriptedDialogs d;
    DocFileName.clear();
    RequireDocument();
    EXPECT_EQ(d.messages.size(), 1);
    EXPECT_EQ(ResultFlag, 1);
}

}  // namespace
