/*
 * Tests the agency list, kept in the settings file as hkKepada records among records of other
 * kinds. SaveKepada appends a new text; for a text already stored (case counted) it only sets that
 * record's Nilai to the record's position. DeleteKepada marks every matching record hkFree in
 * place, and ReadKepadaList reads the remaining entries back. Each test runs with a fresh
 * temporary folder as the current folder, and the core globals are reset before and after. The
 * window TForm8 lists the entries, adds and deletes through its buttons and copies a pick into
 * every registered field.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/records.h"
#include "documents/tender/agency_list.h"
#include "documents/tender/agency_window.h"
#include "tests/core/global_state.h"
#include "tests/support/scripted_dialogs.h"

namespace {

class AgencyList : public ::testing::Test {
protected:
    void SetUp() override {
        testglobals::ResetCoreGlobals();
        ASSERT_TRUE(dir.isValid());
        // The tests open DefaultSettingsFileName through the current folder, which is the
        // temporary one from here on.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override {
        testglobals::ResetCoreGlobals();
        QDir::setCurrent(QDir::tempPath());
    }
    // Encodes one history record of the given kind, text and value as EncodeHis lays it out.
    static QByteArray Record(uint8_t kind, const QString& teks, double nilai = 0) {
        THis h;
        h.Kind = kind;
        h.Teks = teks;
        h.Nilai = nilai;
        return EncodeHis(h);
    }
    // Replaces the settings file with the given records, laid end to end.
    static void WriteSettings(const std::vector<QByteArray>& records) {
        QFile f(DefaultSettingsFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray& r : records) f.write(r);
    }
    static QByteArray Settings() {
        // The program's handle is closed first, so the bytes read back are those it left in the
        // file.
        SettingsFile.Close();
        QFile f(DefaultSettingsFileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList Texts() {
        QStringList t;
        for (const TKepadaEntry& e : ReadKepadaList()) t << e.Teks;
        return t;
    }
    QTemporaryDir dir;
};

TEST_F(AgencyList, SaveRewritesTheSameTextAndAppendsAnother) {
    SaveKepada(QStringLiteral("Dinas PU"));  // the file is created
    SaveKepada(QStringLiteral("Dinas PU"));
    std::vector<TKepadaEntry> list = ReadKepadaList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Nilai, 0.0);  // its own position once saved over
    EXPECT_EQ(ResultFlag, 0);       // reading reopens the file
    SaveKepada(QStringLiteral("dinas pu"));  // letter case counts
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Dinas PU"), QStringLiteral("dinas pu")}));

    const QString longText(300, QLatin1Char('x'));
    SaveKepada(longText);
    SaveKepada(longText);  // the stored text is cut, so it differs: a second entry
    list = ReadKepadaList();
    ASSERT_EQ(list.size(), 4u);
    // Index 2 is the first long entry, its text cut to 250 characters.
    EXPECT_EQ(list[2].Teks, QString(250, QLatin1Char('x')));
}

// Saving a text already stored writes nothing of it: its bytes after the
// end (another program's) stay; only a position that differs is set.
TEST_F(AgencyList, SavingAStoredTextKeepsItsBytes) {
    QByteArray stored = Record(hkKepada, QStringLiteral("Dinas PU"), 0);
    // The byte just past each text's characters (8 for Dinas PU, 7 for Bappeda) is set to 'Z'. If
    // a matching save rewrote the text field, this byte would change.
    stored[RecordLayout::His::Teks + 1 + 8] = 'Z';
    QByteArray second = Record(hkKepada, QStringLiteral("Bappeda"), 7);
    second[RecordLayout::His::Teks + 1 + 7] = 'Z';
    WriteSettings({stored, second});
    SaveKepada(QStringLiteral("Dinas PU"));
    SaveKepada(QStringLiteral("Bappeda"));
    QByteArray expected = stored + second;
    // The only expected change is Bappeda's 8-byte value going from 7 to 1, its record position.
    // Dinas PU at position 0 already holds 0.
    const QByteArray one = Record(hkKepada, QString(), 1);
    expected.replace(stored.size() + RecordLayout::His::Nilai, 8, one.mid(RecordLayout::His::Nilai, 8));
    EXPECT_EQ(Settings(), expected);
}

TEST_F(AgencyList, OnlyAgencyRecordsAreMatchedAndDeletingFreesEveryCopy) {
    // Five records: history, an agency Dinas PU at 1, a line-width record, Bappeda at 3 and a
    // second Dinas PU at 4. Only hkKepada records may match.
    WriteSettings({Record(hkRiwayat, QStringLiteral("Dinas PU"), 45000), Record(hkKepada, QStringLiteral("Dinas PU")),
                   Record(hkTebalGaris, QStringLiteral("Dinas PU"), 3), Record(hkKepada, QStringLiteral("Bappeda")),
                   Record(hkKepada, QStringLiteral("Dinas PU"))});
    const QByteArray before = Settings();
    SaveKepada(QStringLiteral("Dinas PU"));
    QByteArray after = Settings();
    EXPECT_EQ(ResultFlag, 1);
    // Only the first match, record 1, is set: the history record and every byte from record 2 on
    // stay as they were.
    EXPECT_EQ(after.left(RecordLayout::HisSize), before.left(RecordLayout::HisSize));  // history untouched
    EXPECT_EQ(after.mid(2 * RecordLayout::HisSize), before.mid(2 * RecordLayout::HisSize));
    EXPECT_EQ(ReadKepadaList()[0].Nilai, 1.0);

    DeleteKepada(QStringLiteral("Dinas PU"));
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Bappeda")});
    after = Settings();
    // Deleting frees records in place. The file keeps its size, the other kinds keep their bytes,
    // and record 4 changes only its kind byte to hkFree.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(RecordLayout::HisSize), before.left(RecordLayout::HisSize));
    EXPECT_EQ(after.mid(2 * RecordLayout::HisSize, RecordLayout::HisSize),
              before.mid(2 * RecordLayout::HisSize, RecordLayout::HisSize));
    EXPECT_EQ(uint8_t(after[4 * RecordLayout::HisSize]), hkFree);
    EXPECT_EQ(after.mid(4 * RecordLayout::HisSize + 1), before.mid(4 * RecordLayout::HisSize + 1));  // rest kept
}

TEST_F(AgencyList, WindowSavesPicksIntoEveryFieldAndCloses) {
    ScriptedDialogs d;
    // Two fields are registered as pick targets, and both receive the picked text.
    TForm8 w;
    QLineEdit dinas, instansi;
    w.RegisterPickTarget(&dinas);
    w.RegisterPickTarget(&instansi);
    w.show();
    w.Edit2->setText(QStringLiteral("Dinas Pekerjaan Umum"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    w.Edit2->setText(QStringLiteral("Bappeda"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    ASSERT_EQ(w.StringGrid1->rowCount(), 2);
    EXPECT_TRUE(w.StringGrid1->isColumnHidden(2));

    // Selecting row 0, column 1 and calling the click handler copies the entry into Edit2. Return
    // in the grid sends it to every target and hides the window.
    w.StringGrid1->setCurrentCell(0, 1);
    w.StringGrid1Click();
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("Dinas Pekerjaan Umum"));
    QTest::keyClick(w.StringGrid1, Qt::Key_Return);
    EXPECT_EQ(dinas.text(), QStringLiteral("Dinas Pekerjaan Umum"));
    EXPECT_EQ(instansi.text(), QStringLiteral("Dinas Pekerjaan Umum"));
    EXPECT_FALSE(w.isVisible());

    // Button2 deletes the text in Edit2, leaving one row, without showing a message.
    w.show();  // each showing reads the file again
    w.Edit2->setText(QStringLiteral("Bappeda"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    EXPECT_EQ(w.StringGrid1->rowCount(), 1);
    EXPECT_TRUE(d.messages.isEmpty());
}

}  // namespace
