// Record writers, free-record searches and deletions on real files; the
// written bytes are checked at their literal offsets with a plain QFile.
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/pricing.h"
#include "tests/core/record_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test writes its own record files into a fresh temporary folder, opens them through the
// global DocFile, DbFile and SettingsFile, and checks the bytes on disk at their offsets.
class Writers : public ::testing::Test {
protected:
    // The file handles and item lists are globals that outlive a test, so each test starts with
    // them closed and empty.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        DocFile.Close();
        DbFile.Close();
        SettingsFile.Close();
        RabItems.clear();
        RabDivisi.clear();
    }
    // Releases every handle on a file inside dir before the QTemporaryDir member removes the
    // folder.
    void TearDown() override {
        DocFile.Close();
        DbFile.Close();
        SettingsFile.Close();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    void writeFile(const QString& p, const QList<QByteArray>& records) const {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray& r : records) f.write(r);
    }
    // A file that cannot be opened reads as empty bytes, so a missing file and an empty one
    // compare alike.
    static QByteArray fileBytes(const QString& p) {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    void openDb(const QList<QByteArray>& records) {
        DbFileName = path("test.vdb");
        writeFile(DbFileName, records);
        OpenDbFile();
        // ResultFlag is 1 after a database opens and 0 when it is missing, as the next test shows.
        ASSERT_EQ(ResultFlag, 1);
    }
    void openDoc(const QList<QByteArray>& records) {
        DocFileName = path("doc.kprj");
        writeFile(DocFileName, records);
        OpenDocFile(DocFileName, false);
    }
    // Slices one record by its size, 344 bytes in the database and 912 in the document; past the
    // end mid gives a short or empty array.
    QByteArray dbRecord(int pos) const { return fileBytes(DbFileName).mid(pos * 344, 344); }
    QByteArray docRecord(int pos) const { return fileBytes(DocFileName).mid(pos * 912, 912); }

    // Sets the DbWrite globals that WriteDbRec puts into the record; the fixed texts and the zero
    // Koefisien appear at their offsets in the expected bytes.
    static void stage(uint8_t kind, const QString& kode, double harga) {
        DbWriteKind = kind;
        DbWriteKode = kode;
        DbWriteUraian = "Semen Portland";
        DbWriteSatuan = "zak";
        DbWriteKodeAnalisis = "";
        DbWriteKodeDivisi = "catatan";
        DbWriteHarga = harga;
        DbWriteKoefisien = 0.0;
    }
    // Volume 2.5 and HargaSatuan 1000 are the numbers later found at offsets 896 and 904 of the
    // written item.
    static TRabEntry entry(const QString& div, const QString& kode) {
        TRabEntry e;
        e.KodeDivisi = div;
        e.NamaDivisi = "Pekerjaan " + div;
        e.KodeAnalisis = kode;
        e.Uraian = "Item " + kode;
        e.Satuan = "m3";
        e.Volume = 2.5;
        e.HargaSatuan = 1000.0;
        return e;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Writers, OpenDbFileReportsAMissingDatabase) {
    DbFileName = path("missing.vdb");
    // A value other than 0 or 1, so the test proves OpenDbFile sets the flag itself.
    ResultFlag = 7;
    OpenDbFile();
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_FALSE(DbFile.IsOpen());
    EXPECT_FALSE(QFile::exists(DbFileName)); // nothing created
}

TEST_F(Writers, EmptyDatabaseGetsItsFirstRecordAtZero) {
    openDb({});
    // An empty file has neither a free nor a last record, so RecIndex is -1 and the write
    // position, RecIndex + 1, is 0.
    EXPECT_FALSE(FindFreeDbSlot());
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(RecIndex, -1);
    EXPECT_EQ(DbWritePosition(), 0);
    stage(akMaterial, "M.01", 62000.0);
    WriteDbRec();
    const QByteArray r = dbRecord(0);
    ASSERT_EQ(fileBytes(DbFileName).size(), 344);
    // Built from fx::atm(3) with only the staged fields set; the empty KodeAnalisis leaves its
    // field at 288 blank and Koefisien at 328 stays zero.
    QByteArray expected = fx::atm(3);
    fx::text(expected, 1, "M.01");
    fx::text(expected, 10, "Semen Portland");
    fx::text(expected, 266, "zak");
    fx::f64(expected, 280, 62000.0);
    fx::text(expected, 304, "catatan");
    EXPECT_EQ(r, expected);
}

TEST_F(Writers, FreeDatabaseRecordIsReusedBeforeTheEnd) {
    QByteArray freed = fx::priceItem(2, "OLD", 5.0);
    // A zero kind byte marks a record free; the last record, fx::atm(0), is free the same way.
    freed[0] = 0;
    openDb({fx::priceItem(2, "L.01", 1.0), freed, fx::priceItem(2, "L.03", 3.0), fx::atm(0)});
    EXPECT_TRUE(FindFreeDbSlot());
    EXPECT_EQ(RecIndex, 1);
    stage(akTenaga, "L.02", 2.0);
    WriteDbRec();
    EXPECT_EQ(fx::readText(dbRecord(1), 1), QByteArray("L.02"));
    // The slot is reused, but its kind byte is written anew from DbWriteKind.
    EXPECT_EQ(uint8_t(dbRecord(1)[0]), 2);
    // Next: the free record at 3, then the end (4).
    EXPECT_EQ(DbWritePosition(), 3);
    // The same staged values fill the free record at 3, leaving none free.
    WriteDbRec();
    EXPECT_FALSE(FindFreeDbSlot());
    EXPECT_EQ(RecIndex, 3); // the last record; the caller writes at RecIndex + 1
    EXPECT_EQ(DbWritePosition(), 4);
    WriteDbRec();
    // With both free records used, this write appends a fifth record.
    EXPECT_EQ(fileBytes(DbFileName).size(), 5 * 344);
}

// Each text is cut to its field's width: the code to 8 characters, Uraian to 255, Satuan to 6
// ('meter ' keeps its blank), KodeAnalisis to 15 and KodeDivisi to 20.
TEST_F(Writers, WriteDbRecCutsTextsToTheirFields) {
    openDb({});
    DbWriteKind = akAnalisis;
    DbWriteKode = "ABCDEFGHIJK";
    DbWriteUraian = QString(300, QLatin1Char('x'));
    DbWriteSatuan = "meter persegi";
    DbWriteKodeAnalisis = "A.1.2.3.4.5.6.7.8";
    DbWriteKodeDivisi = "DIVISI YANG SANGAT PANJANG";
    DbWriteHarga = 0.0;
    DbWriteKoefisien = 1.5;
    RecIndex = 0;
    WriteDbRec();
    const QByteArray r = dbRecord(0);
    EXPECT_EQ(fx::readText(r, 1), QByteArray("ABCDEFGH"));
    EXPECT_EQ(fx::readText(r, 10), QByteArray(255, 'x'));
    EXPECT_EQ(fx::readText(r, 266), QByteArray("meter "));
    EXPECT_EQ(fx::readText(r, 288), QByteArray("A.1.2.3.4.5.6.7"));
    EXPECT_EQ(fx::readText(r, 304), QByteArray("DIVISI YANG SANGAT P"));
    EXPECT_EQ(fx::readF64(r, 328), 1.5);
}

// Deletion zeroes byte 0 and nothing else, so the old contents stay in the file and the
// neighbouring record is untouched.
TEST_F(Writers, DeleteDbRecOnlyFreesTheKindByte) {
    const QByteArray item = fx::priceItem(1, "A.01", 750000.0, 125000.0);
    openDb({fx::priceItem(2, "L.01", 1.0), item});
    RecIndex = 1;
    DeleteDbRec();
    QByteArray expected = item;
    expected[0] = 0;
    EXPECT_EQ(dbRecord(1), expected);
    EXPECT_EQ(dbRecord(0), fx::priceItem(2, "L.01", 1.0));
}

TEST_F(Writers, ReadModifyWriteKeepsEveryOtherField) {
    // The mobilisation window's edit: read an equipment item, set Koefisien, write back.
    const QByteArray item = fx::priceItem(1, "A.01", 750000.0, 0.0);
    openDb({item});
    ReadDbRec(0);
    DbRec.Koefisien = 125000.0;
    // StoreDbRec writes the whole DbRec back, so the record equals the original except for the
    // eight Koefisien bytes at 328.
    StoreDbRec(0);
    QByteArray expected = item;
    fx::f64(expected, 328, 125000.0);
    EXPECT_EQ(dbRecord(0), expected);
}

TEST_F(Writers, EmptyDocumentGetsItemAtZeroAndDivisionAtOne) {
    openDoc({});
    // MaxNoItem and MaxNoDivisi give the numbers the appended records take, found as the i32 at
    // 868.
    MaxNoItem = 1;
    AppendRabItem(entry("D1", "A.1"));
    EXPECT_EQ(RecIndex, 0);
    // No division D1 exists yet, so it is appended after the item.
    EXPECT_FALSE(FindDivisiByCode("D1"));
    MaxNoDivisi = 1;
    AppendDivisi(entry("D1", "A.1"));
    EXPECT_EQ(RecIndex, 1);
    ASSERT_EQ(fileBytes(DocFileName).size(), 2 * 912);

    // Several text fields of both records hold the string "0" instead of staying blank, and only
    // the item carries Volume and HargaSatuan.
    QByteArray item = fx::vorb(3);
    fx::text(item, 52, "D1");
    fx::text(item, 103, "A.1");
    fx::text(item, 154, "Item A.1");
    fx::text(item, 410, "m3");
    fx::text(item, 461, "0");
    fx::text(item, 512, "0");
    fx::text(item, 563, "0");
    fx::text(item, 714, "0");
    fx::i32(item, 868, 1);
    fx::f64(item, 896, 2.5);
    fx::f64(item, 904, 1000.0);
    EXPECT_EQ(docRecord(0), item);

    QByteArray div = fx::vorb(2);
    // The division stores NamaDivisi in the Uraian field at 154 and copies KodeAnalisis at 103.
    fx::text(div, 1, "0");
    fx::text(div, 52, "D1");
    fx::text(div, 103, "A.1");
    fx::text(div, 154, "Pekerjaan D1");
    fx::text(div, 410, "0");
    fx::text(div, 461, "0");
    fx::text(div, 512, "0");
    fx::text(div, 563, "0");
    fx::text(div, 714, "0");
    fx::i32(div, 868, 1);
    EXPECT_EQ(docRecord(1), div);
}

TEST_F(Writers, FreeDocumentRecordIsReusedButDivisionsAreAppended) {
    QByteArray freed = fx::rabItem(9, "D9", "X", 1, 1);
    freed[0] = 0;
    openDoc({fx::divisi(1, "D1", "satu"), fx::rabItem(1, "D1", "A", 1, 1), fx::rabItem(2, "D1", "B", 1, 1), freed,
             fx::rabItem(3, "D1", "C", 1, 1)});
    EXPECT_TRUE(FindFreeDocSlot());
    EXPECT_EQ(RecIndex, 3);
    MaxNoItem = 4;
    // The item fills the free slot at 3 and takes MaxNoItem, 4, as its number.
    AppendRabItem(entry("D2", "E"));
    EXPECT_EQ(RecIndex, 3);
    EXPECT_EQ(fx::readText(docRecord(3), 52), QByteArray("D2"));
    EXPECT_EQ(fx::readI32(docRecord(3), 868), 4);
    MaxNoDivisi = 2;
    // The division skips the free-slot search and is appended at 5.
    AppendDivisi(entry("D2", "E"));
    EXPECT_EQ(RecIndex, 5);
    EXPECT_EQ(uint8_t(docRecord(5)[0]), 2);
    // No free record left: the next item goes to the end.
    EXPECT_FALSE(FindFreeDocSlot());
    // No free slot is left, so the item lands at the end, 6.
    AppendRabItem(entry("D2", "F"));
    EXPECT_EQ(RecIndex, 6);
    EXPECT_EQ(fileBytes(DocFileName).size(), 7 * 912);
}

TEST_F(Writers, FindDivisiByCodeIsExact) {
    RabDivisi.clear();
    TVorb d;
    d.KodeDivisi = "Div.A";
    RabDivisi.push_back(d);
    d.KodeDivisi = "Div.B";
    RabDivisi.push_back(d);
    // On a match RecIndex is the division's position in RabDivisi.
    EXPECT_TRUE(FindDivisiByCode("Div.B"));
    EXPECT_EQ(RecIndex, 1);
    // Case counts: div.a does not match Div.A, and a miss sets ResultFlag to 0.
    EXPECT_FALSE(FindDivisiByCode("div.a"));
    EXPECT_EQ(ResultFlag, 0);
}

TEST_F(Writers, RewriteRabItemWritesOnlyTheFieldsNamed) {
    // The stored item carries bytes the rewrite must leave alone: a Kode at 1, the text at 714,
    // the u16 values at 886 and 888, the i32 at 880 and a padding byte at 893.
    QByteArray stored = fx::rabItem(7, "D1", "A.1", 2.0, 111.0);
    fx::text(stored, 1, "kode lama");
    fx::text(stored, 714, "0");
    fx::u16(stored, 886, 3);
    fx::u16(stored, 888, 4);
    fx::i32(stored, 880, 99); // RecNo bytes of the file are kept
    stored[893] = char(0x5A);  // padding
    openDoc({fx::divisi(1, "D1", "satu"), stored});
    // Database: analysis A.1 = 1 x labour L at 500.
    DbFileName = path("p.vdb");
    writeFile(DbFileName, {fx::analisis("A.1", "X"), fx::priceItem(2, "L", 500.0), fx::koefLine(72, "A.1", "L", 1.0)});
    OpenDbFile();
    LoadDatabase();
    LoadDocument();
    ASSERT_EQ(RabItems.size(), 1u);
    // LoadDocument prices the item from the database, 1 x 500, replacing the stored 111 in memory
    // only.
    EXPECT_EQ(RabItems[0].HargaSatuan, 500.0);  // priced anew in memory
    RabItems[0].Durasi = 3;
    RabItems[0].Mulai = 1;
    RabItems[0].Hari = 250; // weight in memory
    RabItems[0].Uraian = "diubah";
    // RecIndex indexes RabItems; item 0 sits at file record 1, after the division, and the rewrite
    // lands there.
    RecIndex = 0;
    // Only Durasi at 872 is written; the new price, Mulai, Hari and Uraian set in memory stay out
    // of the file.
    RewriteRabItem(VorbField::Durasi);
    QByteArray expected = stored;
    fx::i32(expected, 872, 3);
    EXPECT_EQ(docRecord(1), expected);  // the stored price, Kode, Ekstra2, Bulan, Hari, RecNo and padding stay
    // Flags combine with |, so Mulai at 876 and Uraian are written in one call.
    RewriteRabItem(VorbField::Mulai | VorbField::Uraian);
    fx::i32(expected, 876, 1);
    // The Uraian field is written whole: the new text, then zeros over the rest of its 256 bytes.
    QByteArray uraian(256, '\0');
    fx::text(uraian, 0, "diubah");
    expected.replace(154, 256, uraian);
    EXPECT_EQ(docRecord(1), expected);
    RecIndex = 5;
    // An index past the end of RabItems is refused with TFileError.
    EXPECT_THROW(RewriteRabItem(VorbField::Durasi), TFileError);
}

TEST_F(Writers, DeletedItemIsReusedByTheNextItem) {
    openDoc({fx::divisi(1, "D1", "satu"), fx::rabItem(1, "D1", "A", 1, 1), fx::rabItem(2, "D1", "B", 1, 1)});
    const QByteArray before = docRecord(1);
    RecIndex = 1;
    // Besides zeroing the kind byte, deletion leaves DocRec marked dkFree.
    DeleteDocRec();
    QByteArray expected = before;
    expected[0] = 0;
    EXPECT_EQ(docRecord(1), expected);
    EXPECT_EQ(DocRec.Kind, dkFree);
    MaxNoItem = 3;
    AppendRabItem(entry("D1", "C"));
    // The freed record 1 is the first free slot, so the new item reuses it.
    EXPECT_EQ(RecIndex, 1);
    EXPECT_EQ(fx::readText(docRecord(1), 103), QByteArray("C"));
}

TEST_F(Writers, BufferRoundTripKeepsTheBytes) {
    const QByteArray rec = fx::rabItem(5, "D1", "A", 3.25, 17.5, 2);
    openDoc({rec});
    ReadDocRec(0);
    EXPECT_EQ(DocRec.RecNo, 0);
    DocRec.RecNo = 0; // in memory only; the stored value is 0
    StoreDocRec(0);
    // Storing the read record back gives the original 912 bytes exactly.
    EXPECT_EQ(docRecord(0), rec);
    // AppendDocRec returns the index of the new record.
    EXPECT_EQ(AppendDocRec(), 1);
    EXPECT_EQ(DocRecCount(), 2);
    // Reading at the count, 2, and storing at -1 both fall outside the file and throw.
    EXPECT_THROW(ReadDocRec(2), TFileError);
    EXPECT_THROW(StoreDocRec(-1), TFileError);
}

TEST_F(Writers, FirstRecordOfAKind) {
    openDoc({fx::rabItem(1, "D", "A", 1, 1), fx::percent(11, 5.0), fx::percent(11, 7.0)});
    // The first of the two records at 1 and 2 is returned; a kind with no record gives -1.
    EXPECT_EQ(FindFirstDocKind(dkNaikTurun), 1);
    EXPECT_EQ(FindFirstDocKind(dkPpn), -1);
}

TEST_F(Writers, SettingsFileIsCreatedEmptyAndRecordsCanBeFreed) {
    SettingsFileName = path("set.his");
    // A missing settings file is created empty rather than reported.
    OpenSettingsFile();
    EXPECT_TRUE(QFile::exists(SettingsFileName));
    EXPECT_EQ(SettingsRecCount(), 0);
    SettingsRec = THis{};
    SettingsRec.Kind = hkRiwayat;
    SettingsRec.Nilai = 45000.5;
    SettingsRec.Teks = "a.kprj";
    EXPECT_EQ(AppendSettingsRec(), 0);
    SettingsRec.Teks = "b.kprj";
    EXPECT_EQ(AppendSettingsRec(), 1);
    // Freeing zeroes only byte 0 of record 0; settings records are 272 bytes, with Teks at 16 and
    // Nilai at 8.
    FreeSettingsRec(0);
    const QByteArray all = fileBytes(SettingsFileName);
    ASSERT_EQ(all.size(), 2 * 272);
    EXPECT_EQ(uint8_t(all[0]), 0);
    EXPECT_EQ(fx::readText(all, 16), QByteArray("a.kprj")); // other bytes kept
    EXPECT_EQ(fx::readF64(all, 272 + 8), 45000.5);
    // The search passes over the freed record 0.
    EXPECT_EQ(FindFirstSettingsKind(hkRiwayat), 1);
    // ReadSettingsFile still returns both records, the freed one included.
    const std::vector<THis> recs = ReadSettingsFile();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1].Teks, "b.kprj");
}

TEST_F(Writers, WritesReachTheDiskAtOnce) {
    openDoc({});
    DocRec = TVorb{};
    DocRec.Kind = dkPpn;
    DocRec.HargaSatuan = 11.0;
    // The test expects dkPpn as kind byte 12 and HargaSatuan at offset 904.
    AppendDocRec();
    // Read through a separate handle while DocFile stays open.
    const QByteArray r = fileBytes(DocFileName);
    ASSERT_EQ(r.size(), 912);
    EXPECT_EQ(uint8_t(r[0]), 12);
    EXPECT_EQ(fx::readF64(r, 904), 11.0);
    EXPECT_TRUE(DocFile.IsOpen());
}

TEST_F(Writers, OperationsOnAClosedFileFail) {
    DocFile.Close();
    // Counting on a closed file throws instead of returning 0.
    EXPECT_THROW(DocRecCount(), TFileError);
    // Without create, a missing document throws; with create, an empty one is made and counts 0.
    EXPECT_THROW(OpenDocFile(path("none.kprj"), false), TFileError);
    OpenDocFile(path("new.kprj"), true);
    EXPECT_EQ(DocRecCount(), 0);
}
