// The progress records in the document: what the writers put into the file
// byte by byte, what the loader keeps, the sweep of entries without an item,
// the deletions and the sums the windows show.
#include "tests/estimate/price_bill_fixture.h"

#include <limits>

#include "core/numfmt.h"
#include "estimate/confirm_actions.h"
#include "progress/records.h"
#include "tests/progress/progress_fixture.h"

using namespace pbfx;

namespace {

// A kind-4 record as the window must write it: only its fields, zero elsewhere.
QByteArray RealisasiBytes(int32_t item, const QByteArray& kode, const QByteArray& uraian, double volume, double date) {
    // Starts from a zeroed kind-4 record, so every byte the entry writer is not meant to set must
    // read as zero in the stored record. The date goes at offset 904, and the loader hands it back
    // in HargaSatuan. The item field at 868 holds the record position of the bill item, not its
    // number: Item(1, ...) at position 2 is named by 2.
    QByteArray r = fx::vorb(4);
    fx::text(r, 103, kode);
    fx::text(r, 154, uraian);
    fx::i32(r, 868, item);
    fx::f64(r, 896, volume);
    fx::f64(r, 904, date);
    return r;
}

// A delivery has no item field, so offset 868 stays zero, unlike an entry.
QByteArray PengirimanBytes(const QByteArray& kode, const QByteArray& uraian, double volume, double date) {
    QByteArray r = fx::vorb(6);
    fx::text(r, 103, kode);
    fx::text(r, 154, uraian);
    fx::f64(r, 896, volume);
    fx::f64(r, 904, date);
    return r;
}

// A bill item whose duration and start are set (the loader copies them).
QByteArray Item(int32_t nomor, const QByteArray& divisi, const QByteArray& kode, double volume, double harga,
                uint16_t sub = 0) {
    // Writes 1 over the i32 at offset 872 of the record fx::rabItem builds, so the item carries a
    // nonzero value there that the loader copies.
    QByteArray r = fx::rabItem(nomor, divisi, kode, volume, harga, sub);
    fx::i32(r, 872, 1);
    return r;
}

// Junk in the shared buffer: the writers must not carry it into new records.
void DirtyBuffer() {
    // Each writer test calls this just before writing. If any of these leftovers (code "sisa",
    // predecessor "1+2", 7, 3, 99) reached the file, the byte comparison with the zero-based
    // expected record would fail.
    DocRec = TVorb{};
    DocRec.Kode = QStringLiteral("sisa");
    DocRec.Pendahulu = QStringLiteral("1+2");
    DocRec.Durasi = 7;
    DocRec.Mulai = 3;
    DocRec.Hari = 99;
}

class ProgressRecords : public ::testing::Test {
protected:
    // Resets the global progress lists (RealisasiList, PengirimanList and the date lists) so that
    // one test's loaded records cannot be seen by the next.
    void TearDown() override { progressfx::ResetProgressGlobals(); }
    // The document under test. Doc writes its records from position 0, and DocRecord(n) and
    // DocCount read back the raw bytes and the record count.
    Folder f;
};

}  // namespace

TEST_F(ProgressRecords, NewEntriesAndDeliveriesCarryOnlyTheirFields) {
    // There are three records (header 0, division 1, item 2), so the first appended record lands
    // at position 3 and the next at 4.
    f.Doc({fx::vorb(1), fx::divisi(1, "D1", "Div"), Item(1, "D1", "A.1", 8, 250000)});
    DirtyBuffer();
    // The fields are date, code, text, volume and the item's record position (2). The return value
    // is the position the entry was written to.
    const int32_t p = AppendRealisasi({progressfx::Day(5), QStringLiteral("A.1"), QStringLiteral("Pekerjaan A"), 2.5, 2});
    EXPECT_EQ(p, 3);
    DirtyBuffer();
    const int32_t q = AppendPengiriman({progressfx::Day(4), QStringLiteral("M01"), QStringLiteral("Semen"), 30});
    EXPECT_EQ(q, 4);
    // The expected records are built from zero, so any leftover from DirtyBuffer, or an item
    // number other than 2, shows as a byte mismatch.
    EXPECT_EQ(f.DocRecord(3), RealisasiBytes(2, "A.1", "Pekerjaan A", 2.5, progressfx::Day(5)));
    EXPECT_EQ(f.DocRecord(4), PengirimanBytes("M01", "Semen", 30, progressfx::Day(4)));
}

TEST_F(ProgressRecords, MainDataRewritesTheFirstRecordOrAppendsOne) {
    // No kind-5 record exists yet, so the save appends one at position 1 after the header.
    f.Doc({fx::vorb(1)});
    TDataUtamaRecord d;
    d.Pengawas = QStringLiteral("Budi");
    d.PengawasNip = QStringLiteral("1971");
    d.Pelaksana = QStringLiteral("Joko");
    // The field at 154 holds one length byte and 255 characters, so the next field starts at 154 +
    // 1 + 255 = 410.
    d.Instansi = QString(300, QLatin1Char('i'));  // cut to 255
    d.Kegiatan = QStringLiteral("PROYEK KEGIATAN APBD");
    d.Pptk = QStringLiteral("Andi");
    d.PptkNip = QStringLiteral("1970");
    d.Wilayah = QStringLiteral("KABUPATEN SLEMAN");
    d.Direktur = 1;
    d.Pelaksanaan = 2;
    d.SatuanAlat = 1;
    d.SatuanTenaga = 0;
    d.Hari = 10;
    d.Spmk = progressfx::Day(4);
    DirtyBuffer();
    EXPECT_EQ(StoreDataUtama(d), 1);
    QByteArray expected = fx::vorb(5);
    fx::text(expected, 1, "Budi");
    fx::text(expected, 52, "1971");
    fx::text(expected, 103, "Joko");
    fx::text(expected, 154, QByteArray(255, 'i'));
    fx::text(expected, 410, "PROYEK KEGIATAN APBD");
    fx::text(expected, 461, "Andi");
    fx::text(expected, 512, "1970");
    fx::text(expected, 563, "KABUPATEN SLEMAN");
    // The saved Pelaksana also goes into a second text field at 714, so "Joko" appears twice in
    // the record.
    fx::text(expected, 714, "Joko");
    // Direktur and Pelaksanaan are i32 fields at 868 and 872; SatuanAlat and Hari are u16 fields
    // at 884 and 888. SatuanTenaga is 0, so its field stays zero.
    fx::i32(expected, 868, 1);
    fx::i32(expected, 872, 2);
    fx::u16(expected, 884, 1);
    fx::u16(expected, 888, 10);
    fx::f64(expected, 904, progressfx::Day(4));
    EXPECT_EQ(f.DocRecord(1), expected);

    // A later save rewrites that record and keeps what it does not set; a
    // second main-data record is never touched.
    QByteArray stored = f.DocRecord(1);
    // These set fields that StoreDataUtama does not write, to show that a second save reads the
    // record back instead of building a fresh one.
    fx::i32(stored, 876, 42);   // Mulai
    fx::f64(stored, 896, 1.5);  // Volume
    QByteArray second = fx::vorb(5);
    fx::text(second, 1, "Lain");
    // The document now has two kind-5 records; the save must pick the first, at position 1.
    f.Doc({fx::vorb(1), stored, second});
    d.Pengawas = QStringLiteral("Sari");
    d.Hari = 12;
    EXPECT_EQ(StoreDataUtama(d), 1);
    // The expectation is the first save with only Pengawas and Hari changed, plus the 42 and 1.5
    // planted above.
    QByteArray rewritten = expected;
    fx::text(rewritten, 1, "Sari");
    fx::u16(rewritten, 888, 12);
    fx::i32(rewritten, 876, 42);
    fx::f64(rewritten, 896, 1.5);
    EXPECT_EQ(f.DocRecord(1), rewritten);
    EXPECT_EQ(f.DocRecord(2), second);
    // Still three records: the save rewrote position 1 and appended nothing.
    EXPECT_EQ(f.DocCount(), 3);
}

TEST_F(ProgressRecords, LoaderKeepsEntriesOfItemsWithAnAmount) {
    f.Doc({
        fx::vorb(1),                                                        // 0
        fx::divisi(1, "D1", "Div"),                                         // 1
        Item(1, "D1", "A.1", 8, 250000),                                    // 2
        Item(2, "D1", "C.1", 1, 0, 1),                                      // 3 a heading row
        RealisasiBytes(2, "A.1", "lama", 2, progressfx::Day(5)),            // 4
        RealisasiBytes(3, "C.1", "C", 1, progressfx::Day(5)),               // 5 heading: not loaded
        RealisasiBytes(9, "X.1", "X", 1, progressfx::Day(6)),               // 6 item gone: not loaded
        PengirimanBytes("M01", "Semen", 30, progressfx::Day(4)),            // 7
        RealisasiBytes(2, "A.1", "lama", 4, progressfx::Day(12)),           // 8
        PengirimanBytes("M02", "Pasir", 3, progressfx::Day(4)),             // 9
        RealisasiBytes(2, "A.1", "lama", 1, progressfx::Day(5)),            // 10
    });
    // Fills the global lists from the document; the records at positions 5 and 6 must be skipped.
    const TProgressLoad l = LoadProgressRecords();
    EXPECT_FALSE(l.HasDataUtama);
    // Only positions 4, 8 and 10 are kept. Position 5 names the heading row (sub 1, price 0), and
    // position 6 names position 9, which holds a delivery rather than a bill item.
    ASSERT_EQ(RealisasiList.size(), 3u);
    EXPECT_EQ(RealisasiList[0].RecNo, 4);
    EXPECT_EQ(RealisasiList[0].Nomor, 2);
    // The stored text "lama" is replaced with the bill item's current description.
    EXPECT_EQ(RealisasiList[0].Uraian, QStringLiteral("Uraian A.1"));  // the item's current text
    EXPECT_EQ(RealisasiList[1].RecNo, 8);
    EXPECT_EQ(RealisasiList[2].RecNo, 10);
    ASSERT_EQ(PengirimanList.size(), 2u);
    EXPECT_EQ(PengirimanList[1].RecNo, 9);
    // Positions 4 and 10 share day 5, so the list has one entry per distinct date. The shared date
    // keeps the position of its first entry (4).
    ASSERT_EQ(TanggalRealisasiList.size(), 2u);  // 5-3 (first entry) and 12-3
    EXPECT_EQ(TanggalRealisasiList[0].RecNo, 4);
    EXPECT_EQ(TanggalRealisasiList[1].HargaSatuan, progressfx::Day(12));
    // Both deliveries fall on day 4, so there is one date entry, and it carries the first
    // delivery's code, M01.
    ASSERT_EQ(TanggalKirimList.size(), 1u);
    EXPECT_EQ(TanggalKirimList[0].KodeAnalisis, QStringLiteral("M01"));

    // The sweep at opening frees the entry whose item is gone, and keeps the
    // one of the heading row.
    const QByteArray before = f.DocRecord(6);
    // Returns how many entries were freed. Only position 6 qualifies, because the heading row at
    // position 5 is still a bill item even though the loader skipped its entry.
    EXPECT_EQ(FreeOrphanRealisasi(), 1);
    QByteArray freed = before;
    // Freeing clears only the kind byte; every other byte of the record stays as it was.
    freed[0] = 0;
    EXPECT_EQ(f.DocRecord(6), freed);
    EXPECT_EQ(uint8_t(f.DocRecord(5)[0]), 4);
}

// What no computation can use reads as no date or 0 (a volume that is no
// number, a date no date field can show: no number, an infinity, beyond the
// date fields' years); the first such record is named, with what was
// mended. A volume of any sign and size is read as stored.
TEST_F(ProgressRecords, DamagedNumbersAreReadAsNoDateOrZeroAndTheFirstRecordIsNamed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double day = progressfx::Day(4);
    const QString delivery = QStringLiteral("catatan ke-4 (pengiriman material M02)");
    const QString entry = QStringLiteral("catatan ke-4 (realisasi A.1)");
    const QString mainData = QStringLiteral("catatan ke-4 (data utama)");
    const QString date = QStringLiteral("tanggal tidak sah, dibaca kosong.");
    const QString volume = QStringLiteral("volume bukan angka, dihitung 0.");
    const QString both = QStringLiteral("tanggal tidak sah, dibaca kosong; volume bukan angka, dihitung 0.");
    // A main-data record whose only set field is the SPMK date at 904.
    auto spmk = [](double d) {
        QByteArray r = fx::vorb(5);
        fx::f64(r, 904, d);
        return r;
    };
    // Volumes are mended to 0 only when they are NaN or infinite; 1e162, -1e308 and 1e11 (above
    // MaxProgressVolume) are kept. Dates that are not finite, at or below NoDateDays, or above
    // 2958465 become NoDateDays, while 0 is a kept date. Control bytes in a code are shown escaped
    // as \x07 and \x0A in the message. The message counts records from one, so position 3 is
    // "catatan ke-4".
    const struct {
        const char* rule;
        QByteArray record;    // at position 3, after two good ones
        double volume, date;  // as loaded
        QString named, what;  // in the message; empty for none
    } cases[] = {
        {"a good delivery", PengirimanBytes("M02", "Pasir", 3, day), 3, day, {}, {}},
        {"delivery date not a number", PengirimanBytes("M02", "Pasir", 3, nan), 3, NoDateDays, delivery, date},
        {"delivery date beyond any year", PengirimanBytes("M02", "Pasir", 3, 1e162), 3, NoDateDays, delivery, date},
        {"delivery date far before any year", PengirimanBytes("M02", "Pasir", 3, -1e162), 3, NoDateDays, delivery, date},
        {"delivery date minus infinity", PengirimanBytes("M02", "Pasir", 3, -inf), 3, NoDateDays, delivery, date},
        {"delivery volume infinite", PengirimanBytes("M02", "Pasir", inf, day), 0, day, delivery, volume},
        {"delivery volume -1e308", PengirimanBytes("M02", "Pasir", -1e308, day), -1e308, day, {}, {}},
        {"delivery volume 0", PengirimanBytes("M02", "Pasir", 0, day), 0, day, {}, {}},
        {"delivery volume -5, a correction", PengirimanBytes("M02", "Pasir", -5, day), -5, day, {}, {}},
        {"delivery volume NaN and date", PengirimanBytes("M02", "Pasir", nan, nan), 0, NoDateDays, delivery, both},
        {"delivery volume 1e162, no date", PengirimanBytes("M02", "Pasir", 1e162, nan), 1e162, NoDateDays, delivery,
         date},
        {"entry volume not a number", RealisasiBytes(2, "A.1", "x", nan, day), 0, day, entry, volume},
        {"entry volume 1e162", RealisasiBytes(2, "A.1", "x", 1e162, day), 1e162, day, {}, {}},
        {"entry volume -1e300", RealisasiBytes(2, "A.1", "x", -1e300, day), -1e300, day, {}, {}},
        {"entry volume 0", RealisasiBytes(2, "A.1", "x", 0, day), 0, day, {}, {}},
        {"entry volume the largest typed", RealisasiBytes(2, "A.1", "x", MaxProgressVolume, day), MaxProgressVolume,
         day, {}, {}},
        {"entry volume above it", RealisasiBytes(2, "A.1", "x", 1e11, day), 1e11, day, {}, {}},
        {"entry date the last day shown", RealisasiBytes(2, "A.1", "x", 1, 2958465), 1, 2958465, {}, {}},
        {"entry date a day later", RealisasiBytes(2, "A.1", "x", 1, 2958466), 1, NoDateDays, entry, date},
        {"entry date the first day typed", RealisasiBytes(2, "A.1", "x", 1, NoDateDays + 1), 1, NoDateDays + 1, {}, {}},
        {"entry date 01-01-1800", RealisasiBytes(2, "A.1", "x", 1, NoDateDays), 1, NoDateDays, entry, date},
        {"entry date 30-12-1899", RealisasiBytes(2, "A.1", "x", 1, 0), 1, 0, {}, {}},
        {"a code with control bytes", RealisasiBytes(2, QByteArray("A.1\x07\n", 5), "x", nan, day), 0, day,
         QStringLiteral("catatan ke-4 (realisasi A.1\\x07\\x0A)"), volume},
        {"SPMK not a number", spmk(nan), 0, NoDateDays, mainData, date},
        {"SPMK 1e162", spmk(1e162), 0, NoDateDays, mainData, date},
        {"SPMK minus infinity", spmk(-inf), 0, NoDateDays, mainData, date},
        {"SPMK a date", spmk(day), 0, day, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Every file ends with a delivery (M03) whose volume and date are both NaN, so there is
        // always a damaged record. When the case record is good, that delivery is the one named.
        f.Doc({fx::vorb(1), fx::divisi(1, "D1", "Div"), Item(1, "D1", "A.1", 8, 250000), c.record,
               PengirimanBytes("M03", "Batu", nan, nan)});
        const TProgressLoad l = LoadProgressRecords();
        // The kind byte decides where the loaded values appear: kind 5 in DataUtama, kind 6 in
        // PengirimanList, kind 4 in RealisasiList.
        const uint8_t kind = uint8_t(c.record[0]);
        if (kind == 5) {
            ASSERT_TRUE(l.HasDataUtama);
            EXPECT_EQ(l.DataUtama.HargaSatuan, c.date);
            EXPECT_EQ(LongDateText(l.DataUtama.HargaSatuan).isEmpty(), c.date == NoDateDays);
        } else {
            const std::vector<TVorb>& list = kind == 6 ? PengirimanList : RealisasiList;
            ASSERT_FALSE(list.empty());
            // The case record comes before M03, so it is the first of its kind in either list.
            EXPECT_EQ(list.front().Volume, c.volume);
            EXPECT_EQ(list.front().HargaSatuan, c.date);
            // A date read as no date is shown as none.
            EXPECT_EQ(ShortDateText(list.front().HargaSatuan).isEmpty(), c.date == NoDateDays);
        }
        // Only the first damaged record is named; the last one is damaged too.
        const QString expected = c.named.isEmpty()
                                     ? DamagedProgressRecordMsgText(4, QStringLiteral("pengiriman material M03"), true, true)
                                     : QStringLiteral("Data progres rusak pada ") + c.named + QStringLiteral(": ") + c.what;
        EXPECT_EQ(l.damaged, expected);
        // Whichever record the message names, M03 is still mended: volume 0, and a date every date
        // text shows as empty.
        EXPECT_EQ(PengirimanList.back().Volume, 0.0);
        EXPECT_EQ(PengirimanList.back().HargaSatuan, NoDateDays);
        EXPECT_TRUE(ShortDateText(PengirimanList.back().HargaSatuan).isEmpty());
        EXPECT_TRUE(MonthFirstDateText(PengirimanList.back().HargaSatuan).isEmpty());
    }
}

TEST_F(ProgressRecords, DeletionsFreeOnlyARecordOfTheirKind) {
    // Position 1 is a bill item, 2 a delivery and 3 an entry. Each Free call must check both the
    // kind byte and the bounds before clearing anything.
    f.Doc({fx::vorb(1), Item(1, "D1", "A.1", 8, 250000), PengirimanBytes("M01", "Semen", 30, progressfx::Day(4)),
           RealisasiBytes(1, "A.1", "A", 2, progressfx::Day(5))});
    const QByteArray item = f.DocRecord(1);
    // Position 1 holds a bill item, not a delivery.
    EXPECT_FALSE(FreePengiriman(1));  // a bill item, named by a stale row
    // Position 3 holds a realised entry, not a delivery.
    EXPECT_FALSE(FreePengiriman(3));  // a realised entry
    // Position 17 lies outside the file.
    EXPECT_FALSE(FreePengiriman(17)); // outside the file
    // Position 2 holds a delivery, not a realised entry.
    EXPECT_FALSE(FreeRealisasi(2));
    // None of the refused calls changed the item's bytes.
    EXPECT_EQ(f.DocRecord(1), item);
    EXPECT_TRUE(FreePengiriman(2));
    EXPECT_TRUE(FreeRealisasi(3));
    // A successful free clears the kind byte of both records.
    EXPECT_EQ(uint8_t(f.DocRecord(2)[0]), 0);
    EXPECT_EQ(uint8_t(f.DocRecord(3)[0]), 0);
}

TEST_F(ProgressRecords, DeletingBillItemsFreesTheirRealisedWork) {
    f.Doc({
        fx::vorb(1),                                               // 0
        fx::divisi(1, "D1", "Div"),                                // 1
        Item(1, "D1", "A.1", 8, 250000),                           // 2
        Item(2, "D1", "B.1", 20, 400000),                          // 3
        fx::divisi(2, "D2", "Lain"),                               // 4
        Item(3, "D2", "C.1", 5, 1000),                             // 5
        Item(4, "D2", "C.2", 5, 1000),                             // 6
        RealisasiBytes(2, "A.1", "A", 2, progressfx::Day(5)),      // 7
        RealisasiBytes(3, "B.1", "B", 5, progressfx::Day(6)),      // 8
        RealisasiBytes(5, "C.1", "C", 1, progressfx::Day(6)),      // 9
        RealisasiBytes(6, "C.2", "C", 1, progressfx::Day(6)),      // 10
    });
    // Item A (position 2) deleted: its entry goes, B's stays.
    DeleteRabItem({2, QStringLiteral("D1")});
    // Deleting the item at position 2 also frees the entry at position 7 that names it. The entry
    // at 8 names position 3 and stays.
    EXPECT_EQ(uint8_t(f.DocRecord(2)[0]), 0);
    EXPECT_EQ(uint8_t(f.DocRecord(7)[0]), 0);
    EXPECT_EQ(uint8_t(f.DocRecord(8)[0]), 4);
    // A new item written into the freed position starts without work.
    TRabEntry e;
    e.KodeDivisi = QStringLiteral("D1");
    e.KodeAnalisis = QStringLiteral("N.1");
    e.Volume = 1;
    // The new item reuses the freed position 2, which is why the freed entry must be gone rather
    // than left pointing at the newcomer.
    AppendRabItem(e);
    EXPECT_EQ(RecIndex, 2);
    LoadDocument();
    // After reloading, no loaded entry names position 2, so N.1 starts with no realised work.
    LoadProgressRecords();
    for (const TVorb& entry : RealisasiList) EXPECT_NE(entry.Nomor, 2);

    // Division D2 deleted: the entries of both its items go.
    LoadDocument();
    // The division at position 4 owns the items at 5 and 6. Their entries at 9 and 10 are freed,
    // and B's entry at 8 stays.
    DeleteRabDivisi({4, QStringLiteral("D2")});
    EXPECT_EQ(uint8_t(f.DocRecord(9)[0]), 0);
    EXPECT_EQ(uint8_t(f.DocRecord(10)[0]), 0);
    EXPECT_EQ(uint8_t(f.DocRecord(8)[0]), 4);
}

TEST_F(ProgressRecords, WindowSums) {
    progressfx::LoadWorkedProject();
    // Kurang: A 8 - 6, B 20 - 13.
    EXPECT_EQ(RealisedVolumeOfItem(progressfx::kItemA), 6.0);
    EXPECT_EQ(RealisedVolumeOfItem(progressfx::kItemB), 13.0);
    EXPECT_EQ(RealisedVolumeOfItem(progressfx::kItemB, QStringLiteral("X")), 0.0);
    EXPECT_EQ(FormatFloat(QStringLiteral("###,##0.##"), RealisasiPercent()), QStringLiteral("67"));
    // Nothing to divide by: 0, not a division by zero.
    TotalRab = 0;
    EXPECT_EQ(RealisasiPercent(), 0.0);
    EXPECT_EQ(FormatFloat(QStringLiteral("###,##0.##"), RealisasiPercent()), QStringLiteral("0"));
}

// At a tie, rounding to four decimals keeps the even last digit: 0.03125 keeps its 2 and becomes
// 0.0312, while 0.09375 has an odd 7 and rounds up to 0.0938. The difference 2 - 1.1 is not
// exactly 0.9 in binary, yet it still prints as 0.9.
TEST(RemainingVolume, FourDecimalsTiesToEven) {
    const struct { double volume, realised; const char* text; } cases[] = {
        {0.03125, 0, "0.0312"}, {0.09375, 0, "0.0938"}, {2, 1.1, "0.9"}, {8, 6, "2"}, {5, 5, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToText(RemainingVolume(c.volume, c.realised)), QString::fromLatin1(c.text)) << c.volume;
}

TEST(ProgressDates, Texts) {
    // Day(11) is 11 March 2024 in the fixture. Day(17, 8) picks August, shown with the Indonesian
    // abbreviation "Agu".
    const double d = progressfx::Day(11);
    EXPECT_EQ(LongDateText(d), QStringLiteral("11 Maret 2024"));
    EXPECT_EQ(ShortDateText(d), QStringLiteral("11-03-2024"));
    EXPECT_EQ(MonthFirstDateText(d), QStringLiteral("Mar-11-2024"));
    EXPECT_EQ(MonthFirstDateText(progressfx::Day(17, 8)), QStringLiteral("Agu-17-2024"));
}
