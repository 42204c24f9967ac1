// Loading documents and databases from byte fixtures and files, and the
// loaders' robustness against damaged input.
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/number_limits.h"
#include "core/pricing.h"
#include "tests/core/record_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Concatenates whole records back to back, as they lie in a data file, so a record's index in the
// list is its position.
QByteArray join(const QList<QByteArray>& records) {
    QByteArray all;
    for (const QByteArray& r : records) all += r;
    return all;
}

// Both wrappers hand raw bytes to the loaders, which fill the shared globals (RabItems, Proyek,
// the database lists) that the tests then inspect.
TDocLoadInfo loadDoc(const QByteArray& bytes) { return LoadDocumentBytes(bytes.constData(), bytes.size()); }
void loadDb(const QByteArray& bytes) { LoadDatabaseBytes(bytes.constData(), bytes.size()); }

// A small database: analysis A.1 = 2 x labour L.1 (100) + 0.5 x material M.1 (40).
QByteArray smallDb() {
    // The records take positions 0 to 4, and A.1's unit price works out to 2 x 100 + 0.5 x 40 =
    // 220, the figure the later tests expect.
    return join({fx::analisis("A.1", "DIV"), fx::priceItem(2, "L.1", 100.0), fx::priceItem(3, "M.1", 40.0),
                 fx::koefLine(72, "A.1", "L.1", 2.0), fx::koefLine(73, "A.1", "M.1", 0.5)});
}

} // namespace

TEST(LoadDocument, EmptyDocument) {
    // Stale values are set first, so the test proves that loading an empty document brings the
    // factor back to 1 and PPN back to 0.
    HargaFaktor = 3.0;
    PpnPersen = 10.0;
    loadDb(QByteArray());
    const TDocLoadInfo info = loadDoc(QByteArray());
    EXPECT_TRUE(RabItems.empty());
    EXPECT_TRUE(RabDivisi.empty());
    // Even with no project record, Proyek holds one default entry, so index 0 can be read.
    ASSERT_EQ(Proyek.size(), 1u);
    EXPECT_TRUE(Proyek[0].Kode.isEmpty());
    EXPECT_EQ(PpnPersen, 0.0);
    EXPECT_EQ(HargaFaktor, 1.0);
    EXPECT_FALSE(info.HasNaikTurun);
    EXPECT_FALSE(info.HasPpn);
    EXPECT_FALSE(info.HasProyek);
    EXPECT_EQ(ResultFlag, 0);
}

TEST(LoadDocument, ListsFieldsAndPositions) {
    loadDb(smallDb());
    QByteArray proyek = fx::vorb(1);
    fx::text(proyek, 1, "PRJ-01");
    fx::text(proyek, 154, "Gedung Sekolah");
    fx::text(proyek, 563, "Kegiatan");
    fx::text(proyek, 714, "Lokasi");
    fx::i32(proyek, 868, 120);
    fx::i32(proyek, 872, 9); // Durasi is not copied
    fx::u16(proyek, 884, 2014);
    fx::u16(proyek, 886, 3);
    fx::u16(proyek, 888, 5);
    QByteArray proyek2 = fx::vorb(1);
    fx::text(proyek2, 1, "SECOND");
    QByteArray item = fx::rabItem(4, "D1", "A.1", 2.0, 999.0, 2);
    fx::text(item, 1, "k");
    fx::text(item, 461, "7");
    fx::text(item, 512, "x1");
    fx::text(item, 563, "1+2");
    fx::text(item, 714, "e2");
    fx::i32(item, 872, 3);
    fx::i32(item, 876, 1);
    fx::u16(item, 886, 8);
    fx::u16(item, 888, 9);
    QByteArray div = fx::divisi(1, "D1", "Persiapan");
    fx::text(div, 103, "A.1");
    // Positions: free record 0, project 1, division 2, item 3, a second project 4, then kinds 7
    // and 200, which add nothing to the lists checked. Only the first project is kept.
    const QByteArray doc = join({fx::vorb(0), proyek, div, item, proyek2, fx::vorb(7), fx::vorb(200)});
    const TDocLoadInfo info = loadDoc(doc);
    EXPECT_TRUE(info.HasProyek);
    ASSERT_EQ(Proyek.size(), 1u);
    EXPECT_EQ(Proyek[0].Kode, "PRJ-01");
    EXPECT_EQ(Proyek[0].Uraian, "Gedung Sekolah");
    EXPECT_EQ(Proyek[0].Pendahulu, "Kegiatan");
    EXPECT_EQ(Proyek[0].Ekstra2, "Lokasi");
    EXPECT_EQ(Proyek[0].Nomor, 120);
    EXPECT_EQ(Proyek[0].Durasi, 0);
    EXPECT_EQ(Proyek[0].SubDivisi, 2014);
    EXPECT_EQ(Proyek[0].Bulan, 3);
    EXPECT_EQ(Proyek[0].Hari, 5);
    // RecNo is the record's position in the file, not a count of projects. Kind reads 0 here
    // although the stored kind byte is 1.
    EXPECT_EQ(Proyek[0].RecNo, 1);
    EXPECT_EQ(Proyek[0].Kind, 0);

    ASSERT_EQ(RabDivisi.size(), 1u);
    EXPECT_EQ(RabDivisi[0].Kind, 0);
    EXPECT_EQ(RabDivisi[0].KodeDivisi, "D1");
    EXPECT_EQ(RabDivisi[0].Uraian, "Persiapan");
    EXPECT_EQ(RabDivisi[0].Nomor, 1);
    EXPECT_EQ(RabDivisi[0].RecNo, 2);
    EXPECT_TRUE(RabDivisi[0].KodeAnalisis.isEmpty()); // written, never read

    ASSERT_EQ(RabItems.size(), 1u);
    const TVorb& e = RabItems[0];
    EXPECT_EQ(e.Kind, dkRabItem);
    // RecNo 3 is the item's file position, while Nomor 4 is the number stored at offset 868.
    EXPECT_EQ(e.RecNo, 3);
    EXPECT_EQ(e.Nomor, 4);
    EXPECT_EQ(e.KodeDivisi, "D1");
    EXPECT_EQ(e.KodeAnalisis, "A.1");
    EXPECT_EQ(e.Uraian, "Uraian A.1");
    EXPECT_EQ(e.Satuan, "m3");
    EXPECT_EQ(e.NoKegiatan, "7");
    EXPECT_EQ(e.Ekstra1, "x1");
    EXPECT_EQ(e.Pendahulu, "1+2");
    EXPECT_EQ(e.Durasi, 3);
    EXPECT_EQ(e.Mulai, 1);
    EXPECT_EQ(e.SubDivisi, 2);
    EXPECT_EQ(e.Volume, 2.0);
    // Kode, Ekstra2, Bulan and Hari were set in the record but are not copied for an item.
    EXPECT_TRUE(e.Kode.isEmpty());
    EXPECT_TRUE(e.Ekstra2.isEmpty());
    EXPECT_EQ(e.Bulan, 0);
    EXPECT_EQ(e.Hari, 0);
    EXPECT_EQ(e.HargaSatuan, 2.0 * 100.0 + 0.5 * 40.0); // re-priced, stored 999 dropped
}

TEST(LoadDocument, PercentagesFirstRecordCounts) {
    loadDb(smallDb());
    // One item at position 0, then up/down records (kind 11) of 10 and 50 percent and PPN records
    // (kind 12) of 11 and 12. Only the first of each kind takes effect, so the factor is 1 +
    // 10/100 = 1.1.
    const TDocLoadInfo info = loadDoc(join({fx::rabItem(1, "D", "a.1", 1, 0), fx::percent(11, 10.0),
                                            fx::percent(11, 50.0), fx::percent(12, 11.0), fx::percent(12, 12.0)}));
    EXPECT_TRUE(info.HasNaikTurun);
    EXPECT_EQ(info.NaikTurunPersen, 10.0);
    EXPECT_EQ(ResultFlag, 1);
    EXPECT_DOUBLE_EQ(HargaFaktor, 1.1);
    ASSERT_EQ(NaikTurunRecs.size(), 1u);
    // The kept up/down record is the one at position 1, and its percentage sits in HargaSatuan.
    EXPECT_EQ(NaikTurunRecs[0].RecNo, 1);
    EXPECT_EQ(NaikTurunRecs[0].HargaSatuan, 10.0);
    EXPECT_TRUE(info.HasPpn);
    EXPECT_EQ(PpnPersen, 11.0);
    // The percentage stands after the item in the file, and still prices it;
    // the item's code differs from the analysis's in letter case only.
    EXPECT_DOUBLE_EQ(RabItems[0].HargaSatuan, 1.1 * 220.0);
}

TEST(LoadDocument, DocumentWithoutPercentageIsPricedWithFactorOne) {
    loadDb(smallDb());
    loadDoc(join({fx::rabItem(1, "D", "A.1", 1, 0), fx::percent(11, 100.0)}));
    // An up/down percentage of 100 gives a factor of 1 + 100/100 = 2.
    EXPECT_EQ(HargaFaktor, 2.0);
    // The next document has no up/down record: factor 1, not 2.
    HargaFaktor = 2.0; // as the refresh's check of a stale field would leave it
    const TDocLoadInfo info = loadDoc(join({fx::rabItem(1, "D", "A.1", 1, 0)}));
    EXPECT_FALSE(info.HasNaikTurun);
    EXPECT_EQ(ResultFlag, 0);
    EXPECT_EQ(HargaFaktor, 1.0);
    EXPECT_EQ(RabItems[0].HargaSatuan, 220.0);
}

TEST(LoadDocument, HandPricedItemsKeepTheirPriceAndUnknownCodesGetZero) {
    loadDb(smallDb());
    // LS, Taksir and dihit are hand-priced codes whose stored price survives even with the 50
    // percent factor in force. NOPE matches no analysis and prices to 0.
    loadDoc(join({fx::rabItem(1, "D", "LS", 1, 123.0), fx::rabItem(2, "D", "Taksir", 1, 45.5),
                  fx::rabItem(3, "D", "dihit", 1, 7.0), fx::rabItem(4, "D", "NOPE", 1, 99.0),
                  fx::percent(11, 50.0)}));
    ASSERT_EQ(RabItems.size(), 4u);
    EXPECT_EQ(RabItems[0].HargaSatuan, 123.0);
    EXPECT_EQ(RabItems[1].HargaSatuan, 45.5);
    EXPECT_EQ(RabItems[2].HargaSatuan, 7.0);
    EXPECT_EQ(RabItems[3].HargaSatuan, 0.0);
}

TEST(LoadDocument, PendahuluAkhirTakesTheLastAndIsClearedBetweenDocuments) {
    // Kind 9 records carry the predecessor text at offset 563. Of two such records, the later one
    // wins.
    QByteArray p1 = fx::vorb(9);
    fx::text(p1, 563, "1+2");
    QByteArray p2 = fx::vorb(9);
    fx::text(p2, 563, "3+4");
    loadDoc(join({p1, p2}));
    EXPECT_EQ(PendahuluAkhir, "3+4");
    // A document without any kind 9 record must leave PendahuluAkhir empty rather than keep the
    // previous document's text.
    loadDoc(join({fx::rabItem(1, "D", "ls", 1, 1)}));
    EXPECT_TRUE(PendahuluAkhir.isEmpty());
}

TEST(LoadDocument, FreeRecordHoldingAnOldItemIsIgnored) {
    QByteArray old = fx::rabItem(1, "D", "ls", 1, 1);
    // Kind byte 0 marks a free slot, so its leftover item bytes are not loaded, and the next item
    // keeps its own position, 1.
    old[0] = 0;
    loadDoc(join({old, fx::rabItem(2, "D", "ls", 1, 1)}));
    ASSERT_EQ(RabItems.size(), 1u);
    EXPECT_EQ(RabItems[0].RecNo, 1);
}

TEST(LoadDatabase, ListsByKind) {
    // The value at offset 328 of an equipment price record is its mobilisation cost, which goes to
    // AlatList2 rather than to the equipment's coefficient.
    QByteArray alat = fx::priceItem(1, "A.01", 500000.0, 125000.0);
    QByteArray kota1 = fx::uraianRec(33, "Medan");
    QByteArray kota2 = fx::uraianRec(33, "Binjai");
    QByteArray div = fx::atm(6);
    fx::text(div, 304, "DIV-1");
    fx::text(div, 10, "Persiapan");
    QByteArray ana = fx::analisis("A.1", "DIV-1");
    fx::f64(ana, 328, 3.0);
    loadDb(join({alat, fx::priceItem(2, "L.1", 100.0), fx::priceItem(3, "M.1", 40.0), ana, div, kota1, kota2,
                 fx::uraianRec(31, "CV Maju"), fx::koefLine(71, "A.1", "A.01", 0.1), fx::koefLine(72, "A.1", "L.1", 2),
                 fx::koefLine(73, "A.1", "M.1", 3), fx::satuan("kg"), fx::atm(5), fx::atm(99)}));
    ASSERT_EQ(AlatList.size(), 1u);
    ASSERT_EQ(AlatList2.size(), 1u);
    EXPECT_EQ(AlatList[0].Harga, 500000.0);
    EXPECT_EQ(AlatList[0].Koefisien, 0.0);
    EXPECT_EQ(AlatList2[0].Harga, 125000.0); // the mobilisation cost
    // For a price item, the text "ket" at offset 304 reaches KodeDivisi.
    EXPECT_EQ(AlatList[0].KodeDivisi, "ket");
    EXPECT_EQ(AlatList[0].Kind, 0);
    EXPECT_EQ(AlatList[0].RecNo, 0);
    EXPECT_EQ(TenagaList.size(), 1u);
    EXPECT_EQ(MaterialList.size(), 1u);
    EXPECT_EQ(MaterialList[0].RecNo, 2);
    ASSERT_EQ(AnalisisList.size(), 1u);
    EXPECT_EQ(AnalisisList[0].KodeAnalisis, "A.1");
    EXPECT_EQ(AnalisisList[0].KodeDivisi, "DIV-1");
    EXPECT_EQ(AnalisisList[0].Satuan, "m2");
    EXPECT_EQ(AnalisisList[0].Koefisien, 3.0);
    ASSERT_EQ(DivisiList.size(), 1u);
    EXPECT_EQ(DivisiList[0].KodeDivisi, "DIV-1");
    EXPECT_EQ(DivisiList[0].Uraian, "Persiapan");
    // Of the two city records, only the first, Medan at position 5, is kept.
    ASSERT_EQ(KotaRec.size(), 1u);
    EXPECT_EQ(KotaRec[0].Uraian, "Medan");
    EXPECT_EQ(KotaRec[0].Kind, akKota);
    EXPECT_EQ(KotaRec[0].RecNo, 5);
    EXPECT_EQ(PerusahaanRec[0].Uraian, "CV Maju");
    ASSERT_EQ(JabatanRec.size(), 1u);
    // No position or signer record is present, yet JabatanRec and PenandaTanganRec each still hold
    // one entry, and Jabatan's is blank.
    EXPECT_TRUE(JabatanRec[0].Uraian.isEmpty());
    EXPECT_EQ(PenandaTanganRec.size(), 1u);
    ASSERT_EQ(KoefAlatList.size(), 1u);
    EXPECT_EQ(KoefAlatList[0].Kind, akKoefAlat);
    EXPECT_EQ(KoefAlatList[0].Kode, "A.01");
    EXPECT_EQ(KoefAlatList[0].KodeAnalisis, "A.1");
    // koefLine's default division, DIV, reaches the coefficient line.
    EXPECT_EQ(KoefAlatList[0].KodeDivisi, "DIV");
    EXPECT_EQ(KoefAlatList[0].Koefisien, 0.1);
    EXPECT_EQ(KoefTenagaList.size(), 1u);
    EXPECT_EQ(KoefMaterialList.size(), 1u);
    ASSERT_EQ(SatuanList.size(), 1u);
    EXPECT_EQ(SatuanList[0].Satuan, "kg");
    EXPECT_EQ(SatuanList[0].Kind, akSatuan);
}

TEST(LoadDatabase, SatuanListInByteOrder) {
    // The units are stored in the order m3, bh, M3, Ls, kg, m, at positions 0 to 5.
    loadDb(join({fx::satuan("m3"), fx::satuan("bh"), fx::satuan("M3"), fx::satuan("Ls"), fx::satuan("kg"),
                 fx::satuan("m")}));
    QStringList got;
    for (const TATM& s : SatuanList) got << s.Satuan;
    // The list is ordered by raw bytes, so upper-case letters come before lower-case ones: Ls and
    // M3 precede bh, and Ls keeps its file position 3.
    EXPECT_EQ(got, QStringList({"Ls", "M3", "bh", "kg", "m", "m3"}));
    EXPECT_EQ(SatuanList[0].RecNo, 3);
}

TEST(LoadDatabase, EmptyDatabase) {
    loadDb(QByteArray());
    EXPECT_TRUE(TenagaList.empty());
    // An empty database still leaves one blank city entry.
    EXPECT_EQ(KotaRec.size(), 1u);
    EXPECT_TRUE(KotaRec[0].Uraian.isEmpty());
}

TEST(LoaderRobustness, TrailingPartialRecordIsIgnored) {
    loadDb(QByteArray());
    QByteArray doc = join({fx::rabItem(1, "D", "ls", 1, 5), fx::rabItem(2, "D", "ls", 1, 6)});
    // Cutting one byte from the second 912-byte record leaves it partial, so only the first item
    // loads. Keeping 343 of 344 bytes does the same for the database.
    doc.chop(1);
    loadDoc(doc);
    ASSERT_EQ(RabItems.size(), 1u);
    QByteArray db = join({fx::priceItem(2, "L", 1.0), fx::priceItem(2, "M", 2.0).left(343)});
    loadDb(db);
    EXPECT_EQ(TenagaList.size(), 1u);
}

TEST(LoaderRobustness, BadLengthBytesUnknownKindsAndNaN) {
    QByteArray item = fx::rabItem(1, "D", "ls", std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity());
    item[52] = char(255);  // KodeDivisi: capacity 50
    item[154] = char(255); // Uraian: capacity 255, exactly fits
    item[714] = char(200); // Ekstra2: capacity 150, reaches the padding
    QByteArray db = fx::priceItem(2, "L", std::numeric_limits<double>::quiet_NaN());
    db[1] = char(255);   // Kode, capacity 8
    db[266] = char(255); // Satuan, capacity 6
    db[304] = char(255); // KodeDivisi, capacity 20
    // atm(250) is a kind that none of the checked lists take.
    loadDb(join({db, fx::koefLine(72, "A", "L", std::numeric_limits<double>::quiet_NaN()), fx::analisis("A", "X"),
                 fx::atm(250)}));
    ASSERT_EQ(TenagaList.size(), 1u);
    // The length byte of 255 is clipped to each field's capacity: 8 bytes for Kode and 6 for
    // Satuan.
    EXPECT_EQ(TenagaList[0].Kode.toUtf8().size(), 8);
    EXPECT_EQ(TenagaList[0].Satuan.toUtf8().size(), 6);
    // Kinds 13 and 255 are skipped, and the damaged item sits at position 1 and keeps RecNo 1.
    loadDoc(join({fx::vorb(13), item, fx::rabItem(2, "D", "A", 1, 0), fx::vorb(255), fx::percent(11, NAN)}));
    ASSERT_EQ(RabItems.size(), 2u);
    EXPECT_EQ(RabItems[0].RecNo, 1);
    EXPECT_EQ(RabItems[0].KodeDivisi.toUtf8().size(), 50);
    // Numbers that are no number count 0: the volume, the hand-typed price,
    // the percentage, and the price and coefficient of analysis A.
    EXPECT_EQ(RabItems[0].Volume, 0.0);
    EXPECT_EQ(RabItems[0].HargaSatuan, 0.0);
    // Item 2 uses analysis A, whose only line has a NaN coefficient on a labour item with a NaN
    // price. Both read as 0, so the item prices to 0.
    EXPECT_EQ(RabItems[1].HargaSatuan, 0.0);
    // An up/down percentage of NaN counts as 0, which leaves the factor at 1.
    EXPECT_EQ(HargaFaktor, 1.0);
}

TEST(LoaderRobustness, InvalidUtf8IsReadWithoutCrashing) {
    QByteArray item = fx::rabItem(1, "D", "ls", 1, 1);
    // These three bytes are not valid UTF-8. The test asserts only that some text results and that
    // loading does not crash.
    fx::text(item, 154, QByteArray("\xFF\xFE\xC3", 3));
    loadDoc(item);
    ASSERT_EQ(RabItems.size(), 1u);
    EXPECT_FALSE(RabItems[0].Uraian.isEmpty());
}

TEST(LoadFiles, LoadDatabaseAndDocumentFromOpenFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both files are closed first so that the opens below start from a known state.
    DbFile.Close();
    DocFile.Close();
    DbFileName = dir.filePath("x.vdb");
    {
        QFile f(DbFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(smallDb());
    }
    // OpenDbFile takes its path from DbFileName and sets ResultFlag to 1 on success.
    // ReloadDatabase then fills the lists from the open file.
    OpenDbFile();
    ASSERT_EQ(ResultFlag, 1);
    ReloadDatabase();
    EXPECT_EQ(AnalisisList.size(), 1u);
    const QString doc = dir.filePath("d.kprj");
    {
        QFile f(doc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(join({fx::divisi(1, "D", "n"), fx::rabItem(1, "D", "A.1", 1, 0)}));
    }
    OpenDocFile(doc, false);
    LoadDocument();
    ASSERT_EQ(RabItems.size(), 1u);
    // 220 is A.1's price from smallDb with factor 1, since the document has no up/down record.
    EXPECT_EQ(RabItems[0].HargaSatuan, 220.0);
    // A second document read apart from the open one (merge).
    const std::vector<TVorb> other = ReadVorbFile(doc);
    ASSERT_EQ(other.size(), 2u);
    // ReadVorbFile returns every record, including the division, so the item at position 1 keeps
    // RecNo 1 and its kind.
    EXPECT_EQ(other[1].RecNo, 1);
    EXPECT_EQ(other[1].Kind, dkRabItem);
    // A missing file yields an empty list rather than an error.
    EXPECT_TRUE(ReadVorbFile(dir.filePath("missing.kprj")).empty());
    // Both files are closed again so the shared file objects do not carry over into other tests.
    DocFile.Close();
    DbFile.Close();
}

// A price, a mobilisation cost or a coefficient that is no number counts 0,
// so that the unit price and every total it reaches stay numbers; the first
// damaged record is named with its analysis and line, or its price item.
TEST(LoaderRobustness, NumbersThatAreNoNumberCountZeroAndTheFirstIsNamed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* rule;
        QByteArray record;  // replaces record 1 (L.1) or is added at position 5
        bool replacesLabour;
        double unitPrice;   // of A.1 afterwards
        const char* named;  // "" for none
    } cases[] = {
        {"sound", fx::priceItem(2, "L.1", 100.0), true, 220.0, ""},
        {"labour price NaN", fx::priceItem(2, "L.1", nan), true, 20.0,
         "Data database rusak pada catatan ke-2 (harga tenaga kerja L.1): nilai yang tidak terbaca dihitung 0."},
        {"labour price -inf", fx::priceItem(2, "L.1", -inf), true, 20.0, "catatan ke-2 (harga tenaga kerja L.1)"},
        {"material price +inf", fx::priceItem(3, "M.1", inf), false, 220.0, "catatan ke-6 (harga material M.1)"},
        {"coefficient NaN", fx::koefLine(73, "A.1", "M.1", nan), false, 220.0,
         "catatan ke-6 (koefisien analisis A.1, baris M.1)"},
        {"coefficient +inf", fx::koefLine(72, "A.1", "L.1", inf), false, 220.0,
         "catatan ke-6 (koefisien analisis A.1, baris L.1)"},
        {"equipment line -inf", fx::koefLine(71, "A.1\x07", "E.1", -inf), false, 220.0,
         "catatan ke-6 (koefisien analisis A.1\\x07, baris E.1)"},
        {"mobilisation cost NaN", fx::priceItem(1, "E.1", 5.0, nan), false, 220.0,
         "catatan ke-6 (biaya mobilisasi alat E.1)"},
        // A finite figure of any size is read as stored and names nothing:
        // the bounds of the windows are for typing.
        {"labour price at the largest a window takes", fx::priceItem(2, "L.1", MaxPrice), true, 2 * MaxPrice + 20, ""},
        {"labour price just beyond it", fx::priceItem(2, "L.1", std::nextafter(MaxPrice, inf)), true,
         2 * std::nextafter(MaxPrice, inf) + 20, ""},
        {"labour price 12,000,000,000,000", fx::priceItem(2, "L.1", 12e12), true, 24e12 + 20, ""},
        {"labour price 1e200", fx::priceItem(2, "L.1", 1e200), true, 2e200, ""},
        {"coefficient at the largest a window takes", fx::koefLine(72, "A.1", "L.1", MaxQuantity), false,
         220.0 + 100.0 * MaxQuantity, ""},
        {"coefficient 1e12", fx::koefLine(72, "A.1", "L.1", 1e12), false, 220.0 + 1e14, ""},
        {"mobilisation cost 1e162", fx::priceItem(1, "E.1", 5.0, 1e162), false, 220.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // The base database takes positions 0 to 4. A replacing case takes position 1 and is
        // reported as record 2, and an appended one takes position 5 and is reported as record 6,
        // so the messages count from 1.
        QList<QByteArray> records = {fx::analisis("A.1", "DIV"), fx::priceItem(2, "L.1", 100.0),
                                     fx::priceItem(3, "M.1", 40.0), fx::koefLine(72, "A.1", "L.1", 2.0),
                                     fx::koefLine(73, "A.1", "M.1", 0.5)};
        if (c.replacesLabour)
            records[1] = c.record;
        else
            records.push_back(c.record);
        // This damaged line follows every case. When the case itself is sound, this line becomes
        // the first damaged record and is the one named.
        records.push_back(fx::koefLine(73, "B.1", "M.1", nan));  // damaged too, named only when first
        loadDb(join(records));
        // Volume 2 does not enter HargaSatuan, which is the unit price alone.
        loadDoc(fx::rabItem(1, "D", "A.1", 2, 0));
        ASSERT_EQ(RabItems.size(), 1u);
        // A labour price read as 0 leaves 2 x 0 + 0.5 x 40 = 20. An added second L.1 line adds its
        // own 100 x coefficient, as the MaxQuantity and 1e12 cases show.
        EXPECT_EQ(RabItems[0].HargaSatuan, c.unitPrice);
        // Every number kept in the price and coefficient lists must be finite, whatever the case
        // stored.
        for (const auto* list : {&TenagaList, &MaterialList, &AlatList, &AlatList2, &KoefTenagaList,
                                 &KoefMaterialList, &KoefAlatList})
            for (const TATM& e : *list) {
                EXPECT_TRUE(std::isfinite(e.Harga));
                EXPECT_TRUE(std::isfinite(e.Koefisien));
            }
        // A finite mobilisation cost of any size is kept as stored, even though it does not reach
        // A.1's price.
        if (std::string(c.rule) == "mobilisation cost 1e162") {
            EXPECT_EQ(AlatList2.at(0).Harga, 1e162);
        }
        const QString named = QString::fromUtf8(c.named);
        if (named.isEmpty())
            EXPECT_EQ(DatabaseDamageText(), DamagedDatabaseRecordMsgText(qint64(records.size()) - 1,
                                                                         QStringLiteral("koefisien analisis B.1, baris M.1")));
        else
            EXPECT_TRUE(DatabaseDamageText().contains(named)) << DatabaseDamageText().toStdString();
    }
    // A sound database names nothing.
    loadDb(smallDb());
    // Loading a sound database afterwards clears the previous damage text.
    EXPECT_TRUE(DatabaseDamageText().isEmpty());
}

// The document's numbers that are no number: a bill item's volume, a price
// typed by hand, the two percentages. Each reads as 0, the first is named;
// an analysis-priced item's stored price is priced anew and names nothing.
// A finite figure of any size is read as stored and names nothing.
TEST(LoaderRobustness, DocumentNumbersThatAreNoNumberCountZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    loadDb(smallDb());
    const struct {
        const char* rule;
        QByteArray record;  // at position 1, after a sound item
        const char* named;  // "" for none
    } cases[] = {
        {"volume NaN", fx::rabItem(7, "D", "A.1", nan, 0), "catatan ke-2 (volume pekerjaan nomor 7)"},
        {"volume -inf", fx::rabItem(7, "D", "A.1", -inf, 0), "catatan ke-2 (volume pekerjaan nomor 7)"},
        {"hand price +inf", fx::rabItem(7, "D", "LS", 1, inf), "catatan ke-2 (harga satuan pekerjaan nomor 7)"},
        {"analysis price NaN is priced anew", fx::rabItem(7, "D", "A.1", 1, nan), ""},
        {"up/down NaN", fx::percent(11, nan), "catatan ke-2 (persentase naik/turun harga)"},
        {"PPN -inf", fx::percent(12, -inf), "catatan ke-2 (persentase PPN)"},
        // A finite figure of any size is read as stored and names nothing.
        {"volume at the largest a window takes", fx::rabItem(7, "D", "A.1", MaxQuantity, 0), ""},
        {"volume just beyond it", fx::rabItem(7, "D", "A.1", std::nextafter(MaxQuantity, inf), 0), ""},
        {"volume 1e308", fx::rabItem(7, "D", "A.1", 1e308, 0), ""},
        {"hand price at the largest a window takes", fx::rabItem(7, "D", "taksir", 1, MaxPrice), ""},
        {"hand price just beyond it", fx::rabItem(7, "D", "taksir", 1, std::nextafter(MaxPrice, inf)), ""},
        {"hand price 12,000,000,000,000", fx::rabItem(7, "D", "ls", 1, 12e12), ""},
        {"hand price 1e162", fx::rabItem(7, "D", "dihit", 1, 1e162), ""},
        {"analysis price 1e300 is priced anew", fx::rabItem(7, "D", "A.1", 1, 1e300), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // A sound item sits at position 0 and the case at position 1, which the messages call
        // record 2.
        const TDocLoadInfo info = loadDoc(join({fx::rabItem(1, "D", "A.1", 2, 0), c.record}));
        for (const TVorb& e : RabItems) {
            EXPECT_TRUE(std::isfinite(e.Volume));
            EXPECT_TRUE(std::isfinite(e.HargaSatuan));
        }
        EXPECT_TRUE(std::isfinite(HargaFaktor));
        EXPECT_TRUE(std::isfinite(PpnPersen));
        // The sound first item keeps 220 whatever follows it.
        EXPECT_EQ(RabItems[0].HargaSatuan, 220.0);
        // The second item as stored: its volume, and a price typed by hand.
        const double storedVolume = fx::readF64(c.record, 896), storedPrice = fx::readF64(c.record, 904);
        // Only item records (kind 3) with a finite stored volume are compared with the stored
        // values. A damaged volume has already been checked for finiteness above.
        if (c.record[0] == char(3) && std::isfinite(storedVolume)) {
            ASSERT_EQ(RabItems.size(), 2u);
            EXPECT_EQ(RabItems[1].Volume, storedVolume);
            // For a hand-priced code with a finite stored price, that price is kept exactly.
            if (IsHandPricedCode(RabItems[1].KodeAnalisis) && std::isfinite(storedPrice)) {
                EXPECT_EQ(RabItems[1].HargaSatuan, storedPrice);
            }
        }
        // The damage text wraps the named record between a fixed prefix and suffix, and every case
        // without a name must leave it empty.
        if (*c.named)
            EXPECT_EQ(info.damaged, QStringLiteral("Data dokumen rusak pada ") + QString::fromUtf8(c.named) +
                                        QStringLiteral(": nilai yang tidak terbaca dihitung 0."));
        else
            EXPECT_TRUE(info.damaged.isEmpty()) << info.damaged.toStdString();
    }
}
