// The document history: LoadRiwayat and its sort, the history entries that
// opening a document writes, the limit of 15, and the history window.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTableWidget>
#include <QTest>

#include "estimate/document_ops.h"
#include "core/globals.h"
#include "estimate/history_window.h"
#include "tests/estimate/documents_fixture.h"
#include "tests/support/scripted_dialogs.h"

using docfx::his;

namespace {

// The settings file is a run of fixed 272-byte records. Byte 0 is the kind, bytes 8 to 15 hold the
// double Nilai, byte 16 the text length and the text starts at byte 17.
QByteArray recordAt(const QByteArray& file, int pos) { return file.mid(pos * 272, 272); }

QStringList Paths(const std::vector<THis>& list) {
    QStringList out;
    // Only the path text is compared, so the order of the list can be checked in one assertion.
    for (const THis& h : list) out << h.Teks;
    return out;
}

// Only kind-3 records are loaded; the kind-4 addressee and the kind-0 free record are skipped.
// Sorting is by Nilai, newest first, and stable, so the two 7.0 records keep file order (b then d)
// and the three 5.0 records follow as a, c, e.
TEST(LoadRiwayat, NewestFirstAndEqualDatesKeepFileOrder) {
    docfx::WorkFolder w;
    w.write(DefaultSettingsFileName, his(3, 5.0, "a.kprj") + his(3, 7.0, "b.kprj") + his(4, 9.0, "kepada") +
                                         his(3, 5.0, "c.kprj") + his(0, 99.0, "bebas.kprj") +
                                         his(3, 7.0, "d.kprj") + his(3, 5.0, "e.kprj"));
    SettingsFileName = DefaultSettingsFileName;
    LoadRiwayat();
    EXPECT_EQ(Paths(RiwayatList), (QStringList{"b.kprj", "d.kprj", "a.kprj", "c.kprj", "e.kprj"}));
    // Entries in the in-memory list carry Kind 0, not the 3 they have in the file.
    for (const THis& h : RiwayatList) EXPECT_EQ(h.Kind, 0);
    EXPECT_EQ(RiwayatList[0].Nilai, 7.0);
}

// Kind-5 records hold the print line width in Nilai. The last kind-5 record wins and the value is
// cut toward zero (2.9 gives 2). A trailing free record does not hide it. With no kind-5 record
// the width becomes 0 and ResultFlag 0, which is why the width is preset to 9 first.
TEST(LoadRiwayat, LineWidthFromTheLastRecord) {
    struct Case {
        QByteArray file;
        int width;
        int flag;
    } cases[] = {
        {QByteArray(), 0, 0},
        {his(5, 3.0, "") + his(3, 1.0, "x.kprj") + his(5, 5.0, ""), 5, 1},
        {his(5, 2.9, ""), 2, 1},
        {his(5, 7.0, "") + his(0, 1.0, ""), 7, 1},
        {his(3, 1.0, "x.kprj"), 0, 0},
    };
    for (const Case& c : cases) {
        docfx::WorkFolder w;
        w.write(DefaultSettingsFileName, c.file);
        SettingsFileName = DefaultSettingsFileName;
        PrintLineWidth = 9;
        LoadRiwayat();
        EXPECT_EQ(PrintLineWidth, c.width);
        EXPECT_EQ(ResultFlag, c.flag);
    }
}

// A missing settings file is created with zero bytes and the list is left empty.
TEST(LoadRiwayat, MissingSettingsFileIsCreatedEmpty) {
    docfx::WorkFolder w;
    SettingsFileName = DefaultSettingsFileName;
    LoadRiwayat();
    EXPECT_TRUE(RiwayatList.empty());
    EXPECT_TRUE(w.exists(DefaultSettingsFileName));
    EXPECT_EQ(w.read(DefaultSettingsFileName).size(), 0);
}

// The second argument is the last index to sort. Indexes 0 to 2 end up descending (3, 2, 1) while
// index 3 keeps its 4. A last of -1 on an empty list leaves it empty.
TEST(SortRiwayat, SortsOnlyUpToLast) {
    std::vector<THis> list(4);
    const double v[] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) list[size_t(i)].Nilai = v[i];
    SortRiwayat(list, 2);
    EXPECT_EQ(list[0].Nilai, 3);
    EXPECT_EQ(list[1].Nilai, 2);
    EXPECT_EQ(list[2].Nilai, 1);
    EXPECT_EQ(list[3].Nilai, 4);
    std::vector<THis> empty;
    SortRiwayat(empty, -1);
    EXPECT_TRUE(empty.empty());
}

// A kind-3 record with the same path is overwritten in place with the new date. The file keeps its
// size, every other record stays byte for byte, and ResultFlag 1 reports that an existing entry
// was found.
TEST(RiwayatEntry, ReopeningRewritesTheDateInPlace) {
    docfx::WorkFolder w;
    const QByteArray before = his(0, 1.0, "lama.kprj") + his(3, 2.0, "x.kprj") + his(4, 3.0, "kepada");
    w.write(DefaultSettingsFileName, before);
    SettingsFileName = DefaultSettingsFileName;
    WriteRiwayatEntry(QStringLiteral("x.kprj"), 45000.5);
    EXPECT_EQ(ResultFlag, 1);
    const QByteArray after = w.read(DefaultSettingsFileName);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(recordAt(after, 0), recordAt(before, 0));
    EXPECT_EQ(recordAt(after, 2), recordAt(before, 2));
    EXPECT_EQ(recordAt(after, 1), his(3, 45000.5, "x.kprj"));
}

// Records 0 and 2 are both free. The new entry takes record 2, the last free one, and ResultFlag 0
// reports a new entry.
TEST(RiwayatEntry, NewEntryTakesTheLastFreeRecordElseTheEnd) {
    docfx::WorkFolder w;
    // Record 2 is a freed addressee; it is free too.
    const QByteArray before = his(0, 1.0, "a.kprj") + his(3, 2.0, "b.kprj") + his(0, 3.0, "kepada lama") +
                              his(3, 4.0, "c.kprj");
    w.write(DefaultSettingsFileName, before);
    SettingsFileName = DefaultSettingsFileName;
    WriteRiwayatEntry(QStringLiteral("baru.kprj"), 50.0);
    EXPECT_EQ(ResultFlag, 0);
    QByteArray after = w.read(DefaultSettingsFileName);
    ASSERT_EQ(after.size(), 4 * 272);
    EXPECT_EQ(recordAt(after, 2), his(3, 50.0, "baru.kprj"));
    EXPECT_EQ(recordAt(after, 0), recordAt(before, 0));

    // A freed entry of the same path does not count as its entry.
    WriteRiwayatEntry(QStringLiteral("a.kprj"), 60.0);
    after = w.read(DefaultSettingsFileName);
    EXPECT_EQ(recordAt(after, 0), his(3, 60.0, "a.kprj"));

    // No free record left: appended.
    WriteRiwayatEntry(QStringLiteral("d.kprj"), 70.0);
    after = w.read(DefaultSettingsFileName);
    ASSERT_EQ(after.size(), 5 * 272);
    EXPECT_EQ(recordAt(after, 4), his(3, 70.0, "d.kprj"));
}

// A 305-character path is stored cut to 250 bytes, and the length byte holds 250. The second write
// compares the full path with the cut text, finds no match and appends a second record.
TEST(RiwayatEntry, LongPathIsStoredCutAndNeverFoundAgain) {
    docfx::WorkFolder w;
    w.write(DefaultSettingsFileName, QByteArray());
    SettingsFileName = DefaultSettingsFileName;
    const QString longPath = QString(300, QLatin1Char('p')) + QStringLiteral(".kprj");
    WriteRiwayatEntry(longPath, 1.0);
    WriteRiwayatEntry(longPath, 2.0);
    const QByteArray after = w.read(DefaultSettingsFileName);
    ASSERT_EQ(after.size(), 2 * 272);
    EXPECT_EQ(uint8_t(after[16]), 250);
    EXPECT_EQ(after.mid(17, 250), QByteArray(250, 'p'));
}

// Twenty entries with dates 1 to 20 and one addressee after the eleventh. LimitRiwayat frees the
// five oldest (dates 1 to 5) by setting their kind byte to 0 in place. The addressee and the
// fifteen newest stay byte for byte, and the file keeps its size.
TEST(RiwayatLimit, TwentyEntriesKeepTheFifteenNewest) {
    docfx::WorkFolder w;
    QByteArray before;
    // Dates 1..20 in a mixed file order, with an addressee between them.
    const int order[20] = {7, 3, 20, 1, 15, 9, 11, 2, 18, 4, 6, 13, 19, 5, 8, 10, 12, 14, 16, 17};
    for (int i = 0; i < 20; ++i) {
        before += his(3, order[i], "doc" + QByteArray::number(order[i]) + ".kprj");
        if (i == 10) before += his(4, 0.0, "kepada");
    }
    w.write(DefaultSettingsFileName, before);
    SettingsFileName = DefaultSettingsFileName;
    LimitRiwayat();
    const QByteArray after = w.read(DefaultSettingsFileName);
    ASSERT_EQ(after.size(), before.size());
    int kept = 0;
    // There are 21 records: the twenty entries plus the addressee.
    for (int pos = 0; pos < 21; ++pos) {
        const QByteArray a = recordAt(after, pos), b = recordAt(before, pos);
        if (b[0] == 4) {
            EXPECT_EQ(a, b);
            continue;
        }
        const double nilai = fx::readF64(b, 8);
        if (nilai > 5) {
            EXPECT_EQ(a, b) << "entry " << nilai;
            ++kept;
        } else {
            // Freed: only the kind byte changes.
            EXPECT_EQ(a[0], 0) << "entry " << nilai;
            EXPECT_EQ(a.mid(1), b.mid(1));
        }
    }
    EXPECT_EQ(kept, 15);
}

// At exactly fifteen entries nothing is freed. The list is still loaded, as its size of 15 shows.
TEST(RiwayatLimit, FifteenEntriesAreLeftAlone) {
    docfx::WorkFolder w;
    QByteArray before;
    for (int i = 1; i <= 15; ++i) before += his(3, i, "d" + QByteArray::number(i) + ".kprj");
    w.write(DefaultSettingsFileName, before);
    SettingsFileName = DefaultSettingsFileName;
    LimitRiwayat();
    EXPECT_EQ(w.read(DefaultSettingsFileName), before);
    EXPECT_EQ(RiwayatList.size(), 15u);
}

TEST(RiwayatLimit, SixteenthPathFreesTheOldestAndTheNextReusesIt) {
    docfx::WorkFolder w;
    w.Start(docfx::BaseDb(), QByteArray(""));
    for (int i = 1; i <= 17; ++i) w.write(QStringLiteral("d%1.kprj").arg(i), QByteArray());
    // Each opened document adds an entry through OpenDocumentFile, so fifteen opens give fifteen
    // records.
    for (int i = 1; i <= 15; ++i)
        ASSERT_EQ(OpenDocumentFile(w.path(QStringLiteral("d%1.kprj").arg(i)), 100.0 + i), TOpenResult::Opened);
    QByteArray file = w.read(DefaultSettingsFileName);
    ASSERT_EQ(file.size(), 15 * 272);

    // The sixteenth open appends a record and then frees the oldest, d1. After that the file holds
    // 16 records, 15 of them kind 3.
    ASSERT_EQ(OpenDocumentFile(w.path(QStringLiteral("d16.kprj")), 116.0), TOpenResult::Opened);
    file = w.read(DefaultSettingsFileName);
    ASSERT_EQ(file.size(), 16 * 272);
    EXPECT_EQ(file[0], 0); // d1, the oldest, freed
    // Freeing changes only the kind byte; the path text of d1 stays in the record.
    EXPECT_EQ(fx::readText(recordAt(file, 0), 16), QFile::encodeName(w.path("d1.kprj")));
    EXPECT_EQ(recordAt(file, 15), his(3, 116.0, QFile::encodeName(w.path("d16.kprj"))));
    int entries = 0;
    for (int pos = 0; pos < 16; ++pos) entries += file[pos * 272] == 3;
    EXPECT_EQ(entries, 15);

    // The 17th goes into the freed record; d2 is freed now.
    ASSERT_EQ(OpenDocumentFile(w.path(QStringLiteral("d17.kprj")), 117.0), TOpenResult::Opened);
    file = w.read(DefaultSettingsFileName);
    ASSERT_EQ(file.size(), 16 * 272);
    EXPECT_EQ(recordAt(file, 0), his(3, 117.0, QFile::encodeName(w.path("d17.kprj"))));
    EXPECT_EQ(file[272], 0);
}

// ---- The window ---------------------------------------------------------------------

QStringList GridPaths(const TFsejarah& f) {
    QStringList out;
    // Column 1 holds the path; column 0 is not read.
    for (int r = 0; r < f.StringGrid1->rowCount(); ++r) out << f.StringGrid1->item(r, 1)->text();
    return out;
}

// The window loads the history itself when shown. Of 20 entries it lists the 15 newest, dates 20
// down to 6. The kind-5 record sets PrintLineWidth to 4 during that load.
TEST(HistoryWindow, ListsTheFifteenNewest) {
    docfx::WorkFolder w;
    QByteArray file;
    for (int i = 1; i <= 20; ++i) file += his(3, i, "doc" + QByteArray::number(i) + ".kprj");
    file += his(5, 4.0, "");
    w.write(DefaultSettingsFileName, file);
    SettingsFileName = DefaultSettingsFileName;
    TFsejarah f(nullptr);
    f.show();
    QStringList expected;
    for (int i = 20; i >= 6; --i) expected << QStringLiteral("doc%1.kprj").arg(i);
    EXPECT_EQ(GridPaths(f), expected);
    EXPECT_EQ(f.StringGrid1->horizontalHeaderItem(1)->text(),
              QStringLiteral("Tekan[Enter] atau Klik cepat 2x untuk membuka file"));
    EXPECT_EQ(PrintLineWidth, 4);
    // CurrentPath is the path in the current row, which starts at the first and newest entry.
    EXPECT_EQ(f.CurrentPath(), QStringLiteral("doc20.kprj"));
    // The list has the focus: Enter opens the chosen file, as its title says.
    EXPECT_EQ(f.focusWidget(), f.StringGrid1);
    f.close();
}

TEST(HistoryWindow, EnterOnAnEmptyListGivesTheMissingFileMessage) {
    docfx::WorkFolder w;
    w.Start(docfx::BaseDb(), QByteArray(""));
    ScriptedDialogs d;
    TFsejarah f(nullptr);
    f.show();
    EXPECT_EQ(f.StringGrid1->rowCount(), 0);
    // With no rows there is no path to open, so Enter gives the missing-file message and closes
    // the window. The default document stays open and current.
    QTest::keyClick(f.StringGrid1, Qt::Key_Return);
    EXPECT_EQ(d.messages, QStringList{MissingFileMsgText()});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(DocFileName, DefaultDocFileName); // the default document stays current
    EXPECT_TRUE(DocFile.IsOpen());
}

TEST(HistoryWindow, DeletedFileKeepsTheOpenDocument) {
    docfx::WorkFolder w;
    w.Start(docfx::BaseDb(), QByteArray(""));
    w.write("ada.kprj", docfx::ProjectHeader());
    w.write("hilang.kprj", QByteArray());
    // hilang.kprj is opened first with date 1.0 and ada.kprj second with 2.0, so the grid lists
    // ada first. hilang.kprj is then deleted to make its entry point at nothing.
    ASSERT_EQ(OpenDocumentFile(w.path("hilang.kprj"), 1.0), TOpenResult::Opened);
    ASSERT_EQ(OpenDocumentFile(w.path("ada.kprj"), 2.0), TOpenResult::Opened);
    QFile::remove(w.path("hilang.kprj"));

    ScriptedDialogs d;
    TFsejarah f(nullptr);
    f.show();
    ASSERT_EQ(GridPaths(f), (QStringList{w.path("ada.kprj"), w.path("hilang.kprj")}));
    // Row 1 is hilang.kprj, the deleted file.
    f.StringGrid1->setCurrentCell(1, 1);
    f.StringGrid1DblClick();
    EXPECT_EQ(d.messages, QStringList{MissingFileMsgText()});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(DocFile.FileName(), w.path("ada.kprj"));
    EXPECT_EQ(DocFileName, w.path("ada.kprj"));
    EXPECT_EQ(OpenDocName, w.path("ada.kprj"));
    // Still writable.
    DocRec = TVorb{};
    DocRec.Kind = dkPpn;
    // Appending after the failed open reaches ada.kprj. Its file grows to 2 * 912 bytes, so the
    // open document was never closed or replaced.
    EXPECT_EQ(AppendDocRec(), 1);
    EXPECT_EQ(w.read("ada.kprj").size(), 2 * 912);
}

TEST(HistoryWindow, AnEntryThatCannotBeOpenedKeepsTheWindowOpen) {
    docfx::WorkFolder w;
    w.Start(docfx::BaseDb(), QByteArray(""));
    ASSERT_TRUE(w.makeSocket("soket.kprj"));
    // The only entry points at a socket, which exists but cannot be opened as a document.
    w.write(DefaultSettingsFileName, his(3, 1.0, QFile::encodeName(w.path("soket.kprj"))));
    ScriptedDialogs d;
    TFsejarah f(nullptr);
    f.show();
    ASSERT_EQ(f.StringGrid1->rowCount(), 1);
    QTest::keyClick(f.StringGrid1, Qt::Key_Enter);
    // This failure has its own message, and unlike the missing-file case it keeps the window open.
    // The default document stays current.
    EXPECT_EQ(d.messages, QStringList{QStringLiteral("File tidak dapat dibuka")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(DocFile.FileName(), DefaultDocFileName);
    EXPECT_EQ(DocFileName, DefaultDocFileName);
    EXPECT_TRUE(DocFile.IsOpen());
    f.close();
}

TEST(HistoryWindow, ACutPathFailsWithTheMissingFileMessage) {
    docfx::WorkFolder w;
    w.Start(docfx::BaseDb(), QByteArray(""));
    // A document whose path is longer than an entry holds.
    QString dirPath = w.path(QString(120, QLatin1Char('a')));
    // Three nested names of 120, 120 and 20 characters push the encoded path past the 250 bytes an
    // entry holds.
    QDir().mkpath(dirPath + QLatin1Char('/') + QString(120, QLatin1Char('b')));
    const QString longPath = dirPath + QLatin1Char('/') + QString(120, QLatin1Char('b')) +
                             QLatin1Char('/') + QString(20, QLatin1Char('c')) + QStringLiteral(".kprj");
    ASSERT_GT(QFile::encodeName(longPath).size(), 250);
    QFile lf(longPath);
    ASSERT_TRUE(lf.open(QIODevice::WriteOnly));
    lf.close();
    DocFileName = longPath;
    // OpenDocument opens DocFileName and writes its history entry, which is stored cut to 250
    // bytes.
    OpenDocument(nullptr);
    ASSERT_EQ(OpenDocName, longPath);

    ScriptedDialogs d;
    TFsejarah f(nullptr);
    f.show();
    ASSERT_EQ(f.StringGrid1->rowCount(), 1);
    EXPECT_EQ(QFile::encodeName(f.CurrentPath()).size(), 250);
    // The cut path names no file, so SBuka reports it as missing. The long document stays the
    // current one.
    f.SBuka();
    EXPECT_EQ(d.messages, QStringList{MissingFileMsgText()});
    EXPECT_EQ(DocFile.FileName(), longPath);
    EXPECT_EQ(DocFileName, longPath);
}

} // namespace
