// Writes that succeed or fail whole: a record write that the disk refuses
// leaves the file as it was, a batch puts back every record of a failed
// command, a guarded handler is such a batch and says what happened; writes
// past the end are refused; a settings file that may only be read does not
// stop the reading. The disk is made to fail through the fault seam.
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "platform/application.h"
#include "tests/core/global_state.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& p, const QByteArray& bytes) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Fails the n-th record write (counted from 1) of every file with `error`,
// after `partial` bytes of it reached the file; later writes fail as well
// (a full disk stays full).
struct FailFromWrite {
    int n;
    int error = ENOSPC;
    int partial = 0;
    int writes = 0;
    TFileFault operator()(const TRecordFile&, TFileOp op, int32_t) {
        if (op != TFileOp::Write) return {};
        return ++writes >= n ? TFileFault{error, partial} : TFileFault{};
    }
};

class WriteSafety : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        testglobals::ResetCoreGlobals();
        DocFileName = dir.filePath("doc.kprj");
        writeFile(DocFileName, fx::divisi(1, "A", "Persiapan") + fx::rabItem(1, "A", "A.1", 2, 100) +
                                   fx::rabItem(2, "A", "A.2", 3, 200));
        OpenDocFile(DocFileName, false);
        DbFileName = dir.filePath("db.vdb");
        writeFile(DbFileName, fx::priceItem(akTenaga, "L01", 100000) + fx::priceItem(akMaterial, "M01", 1500));
        OpenDbFile();
        LoadDatabase();
        LoadDocument();
    }
    void TearDown() override {
        SetFileFaultHook({});
        testglobals::ResetCoreGlobals();
    }
    static void appendItem(int32_t nomor) {
        DocRec = DecodeVorb(fx::rabItem(nomor, "B", "B.1", 1, 1));
        AppendDocRec();
    }
    QTemporaryDir dir;
};

TEST_F(WriteSafety, ARefusedAppendLeavesTheFileAsItWasAndNamesTheCause) {
    const QByteArray before = fileBytes(DocFileName);
    const struct {
        int error;
        const char* says;
    } cases[] = {
        {ENOSPC, "Disk penuh"},
        {EROFS, "hanya boleh dibaca"},
        {EACCES, "hanya boleh dibaca"},
        {EFBIG, "melebihi batas"},
        {EIO, "kesalahan baca/tulis"},
    };
    for (const auto& c : cases) {
        // half of the record reaches the disk before it is refused
        SetFileFaultHook(FailFromWrite{1, c.error, 500});
        try {
            appendItem(9);
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const TFileError& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
            EXPECT_TRUE(text.contains("\"" + DocFileName + "\"")) << text.toStdString();
            EXPECT_FALSE(text.contains("Unknown error"));
        }
        EXPECT_EQ(fileBytes(DocFileName), before) << c.error;
    }
}

TEST_F(WriteSafety, ARefusedOverwriteKeepsTheStoredRecord) {
    const QByteArray before = fileBytes(DocFileName);
    SetFileFaultHook(FailFromWrite{1, ENOSPC, 300});
    DocRec = DecodeVorb(fx::rabItem(7, "Z", "Z.9", 9, 9));
    EXPECT_THROW(StoreDocRec(1), TFileError);
    RecIndex = 2;
    EXPECT_THROW(DeleteDocRec(), TFileError);
    EXPECT_EQ(fileBytes(DocFileName), before);
}

TEST_F(WriteSafety, AFailedBatchPutsBackEveryRecordAndReadsTheListsAgain) {
    const QByteArray doc = fileBytes(DocFileName), db = fileBytes(DbFileName);
    SetFileFaultHook(FailFromWrite{5});
    try {
        TWriteBatch batch;
        RecIndex = 1;
        DeleteDocRec();                 // a deletion
        DocRec = DecodeVorb(fx::divisi(1, "A", "Ganti"));
        StoreDocRec(0);                 // an overwrite
        appendItem(3);                  // an append
        DbRec = DecodeAtm(fx::priceItem(akAlat, "E01", 5));
        AppendDbRec();                  // another file
        appendItem(4);                  // the disk is full here
        batch.Commit();
        ADD_FAILURE() << "the fifth write went through";
    } catch (const TFileError&) {
    }
    EXPECT_EQ(fileBytes(DocFileName), doc);
    EXPECT_EQ(fileBytes(DbFileName), db);
    // the lists hold the files as they are again
    ASSERT_EQ(RabItems.size(), 2u);
    EXPECT_EQ(RabDivisi.at(0).Uraian, "Persiapan");
    EXPECT_TRUE(AlatList.empty());
}

TEST_F(WriteSafety, BatchesNest) {
    const QByteArray doc = fileBytes(DocFileName);
    {
        TWriteBatch outer;
        appendItem(3);
        {
            TWriteBatch inner;
            DocRec = DecodeVorb(fx::divisi(1, "A", "Dalam"));
            StoreDocRec(0);
            appendItem(4);
            inner.Commit(); // hands its writes to the outer batch
        }
        const QByteArray afterInner = fileBytes(DocFileName);
        {
            TWriteBatch failed;
            RecIndex = 1;
            DeleteDocRec();
            appendItem(5);
            EXPECT_EQ(failed.Rollback(), RolledBackNoteText());
        }
        // only the failed inner batch was put back
        EXPECT_EQ(fileBytes(DocFileName), afterInner);
        // the outer batch ends without Commit: everything is put back
    }
    EXPECT_EQ(fileBytes(DocFileName), doc);

    {
        TWriteBatch kept;
        appendItem(3);
        kept.Commit();
    }
    EXPECT_EQ(fileBytes(DocFileName).size(), doc.size() + 912);
}

TEST_F(WriteSafety, AGuardedHandlerIsOneCommand) {
    ScriptedDialogs dialogs;
    const QByteArray doc = fileBytes(DocFileName);
    SetFileFaultHook(FailFromWrite{3});
    RunGuarded([] {
        appendItem(3); // an item ...
        appendItem(4);
        DocRec = DecodeVorb(fx::divisi(2, "B", "Baru"));
        AppendDocRec(); // ... and the division that does not fit
    });
    EXPECT_EQ(fileBytes(DocFileName), doc);
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString text = dialogs.messages[0];
    EXPECT_TRUE(text.startsWith("Disk penuh: file \"" + DocFileName + "\" tidak dapat ditulis.")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n" + RolledBackNoteText())) << text.toStdString();

    // an error that wrote nothing shows exactly its own text
    SetFileFaultHook({});
    RunGuarded([] { throw TFileError(QStringLiteral("File \"x.kprj\" tidak dapat dibuka")); });
    EXPECT_EQ(dialogs.last(), "File \"x.kprj\" tidak dapat dibuka");
    // and a handler that returns keeps what it wrote
    RunGuarded([] { appendItem(3); });
    EXPECT_EQ(fileBytes(DocFileName).size(), doc.size() + 912);
}

TEST_F(WriteSafety, WritesPastTheEndAreRefusedAsNegativeOnesAre) {
    const QByteArray doc = fileBytes(DocFileName), db = fileBytes(DbFileName);
    DocRec = DecodeVorb(fx::rabItem(9, "A", "A.9", 1, 1));
    for (int32_t pos : {-1, 4, 100}) EXPECT_THROW(StoreDocRec(pos), TFileError) << pos;
    DbWriteKind = akTenaga;
    DbWriteKode = "L09";
    for (int32_t pos : {-1, 3}) {
        RecIndex = pos;
        EXPECT_THROW(WriteDbRec(), TFileError) << pos;
    }
    EXPECT_EQ(fileBytes(DocFileName), doc);
    EXPECT_EQ(fileBytes(DbFileName), db);
    StoreDocRec(3); // at the end: an append
    EXPECT_EQ(fileBytes(DocFileName).size(), doc.size() + 912);
}

TEST_F(WriteSafety, ASettingsFileThatMayOnlyBeReadIsReadAndItsWritesReported) {
    SettingsFileName = dir.filePath("bangrava.his");
    THis h;
    h.Kind = hkRiwayat;
    h.Teks = "proyek.kprj";
    writeFile(SettingsFileName, EncodeHis(h));
    SetFileFaultHook([](const TRecordFile& f, TFileOp op, int32_t) {
        return op == TFileOp::OpenForWriting && f.FileName().endsWith("bangrava.his") ? TFileFault{EACCES, 0}
                                                                                       : TFileFault{};
    });
    ASSERT_NO_THROW(OpenSettingsFile());
    const std::vector<THis> read = ReadSettingsFile();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Teks, "proyek.kprj");
    SettingsRec = h;
    try {
        AppendSettingsRec();
        ADD_FAILURE() << "the write went through";
    } catch (const TFileError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "File \"" + SettingsFileName +
                      "\" tidak dapat ditulis: file atau foldernya hanya boleh dibaca (tidak ada izin menulis).");
    }
    EXPECT_EQ(fileBytes(SettingsFileName), EncodeHis(h));
    // still readable afterwards; once the file may be written, the write goes through
    EXPECT_EQ(ReadSettingsFile().size(), 1u);
    SetFileFaultHook({});
    AppendSettingsRec();
    EXPECT_EQ(ReadSettingsFile().size(), 2u);
}

} // namespace
