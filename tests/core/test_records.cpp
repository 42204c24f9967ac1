// Byte layouts of the three record types: fixtures built byte by byte are
// decoded, encoded back and compared byte for byte.
#include "core/records.h"
#include "tests/core/record_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Every field gets a distinct value at its own offset, so a decoder reading from a wrong place
// gets a wrong value. Unwritten bytes stay zero, matching the padding the encoder writes.
QByteArray vorbFixture() {
    QByteArray r(912, '\0');
    // Byte 0 is the record kind; 3 decodes as dkRabItem.
    r[0] = char(3);
    // fx::text writes a length byte at the offset and the text right after it, so Kode has its
    // length at 1 and its characters from 2.
    fx::text(r, 1, "KODE-1");
    fx::text(r, 52, "DIV.A");
    fx::text(r, 103, "A.2.3.1");
    fx::text(r, 154, "Galian tanah biasa sedalam 1 m");
    fx::text(r, 410, "m\xC2\xB3"); // m³ in UTF-8
    fx::text(r, 461, "12");
    fx::text(r, 512, "e1");
    fx::text(r, 563, "3+4+5");
    fx::text(r, 714, "catatan");
    fx::i32(r, 868, -7);
    fx::i32(r, 872, 3);
    fx::i32(r, 876, 2);
    fx::i32(r, 880, 0x01020304);
    fx::u16(r, 884, 2);
    fx::u16(r, 886, 12);
    // 65535 is the largest uint16, which checks that Hari is read unsigned.
    fx::u16(r, 888, 65535);
    fx::f64(r, 896, 12.5);
    fx::f64(r, 904, 98765.4321);
    return r;
}

QByteArray atmFixture() {
    // Kind 71 is akKoefAlat, as AtmFixtureReadsEveryField checks.
    QByteArray r(344, '\0');
    r[0] = char(71);
    fx::text(r, 1, "L.01");
    fx::text(r, 10, "Pekerja");
    fx::text(r, 266, "OH");
    fx::f64(r, 280, 95000.0);
    fx::text(r, 288, "A.2.3.1.1");
    fx::text(r, 304, "DIVISI 2");
    fx::f64(r, 328, 0.75);
    fx::i32(r, 336, 42);
    return r;
}

QByteArray hisFixture() {
    QByteArray r(272, '\0');
    r[0] = char(3);
    // Nilai starts at 8, with bytes 1 to 7 left as zero between the kind byte and the double.
    fx::f64(r, 8, 45000.75);
    fx::text(r, 16, "/home/user/proyek/gedung.kprj");
    return r;
}

} // namespace

TEST(Records, SizesAndOffsets) {
    namespace V = RecordLayout::Vorb;
    namespace A = RecordLayout::Atm;
    namespace H = RecordLayout::His;
    EXPECT_EQ(RecordLayout::VorbSize, 912);
    EXPECT_EQ(RecordLayout::AtmSize, 344);
    EXPECT_EQ(RecordLayout::HisSize, 272);
    // Each pair is a layout constant and its expected offset. A text field takes one length byte
    // plus its capacity, so Uraian at 154 with 255 characters puts Satuan at 154 + 256 = 410.
    const int vorb[][2] = {{V::Kode, 1},       {V::KodeDivisi, 52}, {V::KodeAnalisis, 103}, {V::Uraian, 154},
                           {V::Satuan, 410},   {V::NoKegiatan, 461}, {V::Ekstra1, 512},     {V::Pendahulu, 563},
                           {V::Ekstra2, 714},  {V::Nomor, 868},      {V::Durasi, 872},      {V::Mulai, 876},
                           {V::RecNo, 880},    {V::SubDivisi, 884},  {V::Bulan, 886},       {V::Hari, 888},
                           {V::Volume, 896},   {V::HargaSatuan, 904}};
    for (auto& p : vorb) EXPECT_EQ(p[0], p[1]);
    const int atm[][2] = {{A::Kode, 1},          {A::Uraian, 10},     {A::Satuan, 266},   {A::Harga, 280},
                          {A::KodeAnalisis, 288}, {A::KodeDivisi, 304}, {A::Koefisien, 328}, {A::RecNo, 336}};
    for (auto& p : atm) EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(H::Nilai, 8);
    EXPECT_EQ(H::Teks, 16);
}

TEST(Records, VorbFixtureReadsEveryField) {
    const QByteArray bytes = vorbFixture();
    const TVorb r = DecodeVorb(bytes);
    EXPECT_EQ(r.Kind, dkRabItem);
    EXPECT_EQ(r.Kode, "KODE-1");
    EXPECT_EQ(r.KodeDivisi, "DIV.A");
    EXPECT_EQ(r.KodeAnalisis, "A.2.3.1");
    EXPECT_EQ(r.Uraian, "Galian tanah biasa sedalam 1 m");
    EXPECT_EQ(r.Satuan, QString::fromUtf8("m³"));
    EXPECT_EQ(r.NoKegiatan, "12");
    EXPECT_EQ(r.Ekstra1, "e1");
    EXPECT_EQ(r.Pendahulu, "3+4+5");
    EXPECT_EQ(r.Ekstra2, "catatan");
    EXPECT_EQ(r.Nomor, -7);
    EXPECT_EQ(r.Durasi, 3);
    EXPECT_EQ(r.Mulai, 2);
    EXPECT_EQ(r.RecNo, 0x01020304);
    EXPECT_EQ(r.SubDivisi, 2);
    EXPECT_EQ(r.Bulan, 12);
    EXPECT_EQ(r.Hari, 65535);
    EXPECT_EQ(r.Volume, 12.5);
    EXPECT_EQ(r.HargaSatuan, 98765.4321);
    // Re-encoding must reproduce the fixture byte for byte, padding included, so no field lands
    // anywhere but its offset.
    EXPECT_EQ(EncodeVorb(r), bytes);
}

TEST(Records, AtmFixtureReadsEveryField) {
    const QByteArray bytes = atmFixture();
    const TATM r = DecodeAtm(bytes);
    EXPECT_EQ(r.Kind, akKoefAlat);
    // akKoefAlat equals the character code of 'G', so the kind byte reads as that letter.
    EXPECT_EQ(r.Kind, uint8_t('G'));
    EXPECT_EQ(r.Kode, "L.01");
    EXPECT_EQ(r.Uraian, "Pekerja");
    EXPECT_EQ(r.Satuan, "OH");
    EXPECT_EQ(r.Harga, 95000.0);
    EXPECT_EQ(r.KodeAnalisis, "A.2.3.1.1");
    EXPECT_EQ(r.KodeDivisi, "DIVISI 2");
    EXPECT_EQ(r.Koefisien, 0.75);
    EXPECT_EQ(r.RecNo, 42);
    EXPECT_EQ(EncodeAtm(r), bytes);
}

TEST(Records, HisFixtureReadsEveryField) {
    const QByteArray bytes = hisFixture();
    const THis r = DecodeHis(bytes);
    EXPECT_EQ(r.Kind, hkRiwayat);
    EXPECT_EQ(r.Nilai, 45000.75);
    EXPECT_EQ(r.Teks, "/home/user/proyek/gedung.kprj");
    EXPECT_EQ(EncodeHis(r), bytes);
}

TEST(Records, KindValues) {
    const int doc[][2] = {{dkFree, 0}, {dkProyek, 1},         {dkDivisi, 2},    {dkRabItem, 3},
                          {dkRealisasi, 4}, {dkDataUtama, 5},  {dkPengiriman, 6}, {dkPenawaran, 8},
                          {dkPendahuluAkhir, 9}, {dkNaikTurun, 11}, {dkPpn, 12}};
    for (auto& p : doc) EXPECT_EQ(p[0], p[1]);
    const int db[][2] = {{akFree, 0},        {akAlat, 1},     {akTenaga, 2},        {akMaterial, 3},
                         {akAnalisis, 4},    {akDivisi, 6},   {akSatuan, 12},       {akPerusahaan, 31},
                         {akPenandaTangan, 32}, {akKota, 33}, {akJabatan, 34},      {akKoefAlat, 71},
                         {akKoefTenaga, 72}, {akKoefMaterial, 73}};
    for (auto& p : db) EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(hkFree, 0);
    EXPECT_EQ(hkRiwayat, 3);
    EXPECT_EQ(hkKepada, 4);
    EXPECT_EQ(hkTebalGaris, 5);
}

TEST(Records, LengthByteAboveCapacityReadsOnlyTheField) {
    QByteArray r(344, '\0');
    r[0] = char(2);
    // The length byte says 200 but Kode holds 8, so decoding stops at 8 bytes instead of reading
    // into Uraian's length byte at 10.
    fx::text(r, 1, "ABCDEFGH", 200); // capacity 8, length byte 200
    fx::text(r, 10, "tail");
    const TATM a = DecodeAtm(r);
    EXPECT_EQ(a.Kode, "ABCDEFGH");
    EXPECT_EQ(a.Uraian, "tail");

    QByteArray h(272, '\0');
    // Teks holds at most 250 bytes, so a length byte of 255 yields only 250.
    fx::text(h, 16, QByteArray(250, 'x'), 255); // Teks capacity 250: never past the record
    EXPECT_EQ(DecodeHis(h).Teks.size(), 250);
}

TEST(Records, LongTextsAreCutAtCapacity) {
    TVorb v;
    v.Uraian = QString(300, QLatin1Char('u'));
    TATM a;
    a.Uraian = QString(300, QLatin1Char('u'));
    a.Kode = "ABCDEFGHIJ";
    const QByteArray vb = EncodeVorb(v);
    const QByteArray ab = EncodeAtm(a);
    // Uraian keeps 255 of the 300 characters. Its length byte is 255, and the byte after its
    // capacity, Satuan's length, stays 0.
    EXPECT_EQ(uint8_t(vb[154]), 255);
    EXPECT_EQ(fx::readText(vb, 154), QByteArray(255, 'u'));
    EXPECT_EQ(uint8_t(vb[154 + 256]), 0); // next field (Satuan) untouched
    EXPECT_EQ(uint8_t(ab[10]), 255);
    EXPECT_EQ(fx::readText(ab, 1), QByteArray("ABCDEFGH"));
    EXPECT_EQ(uint8_t(ab[10]), 255); // Kode did not spill into Uraian's length byte
}

TEST(Records, CutKeepsWholeUtf8Characters) {
    struct Case {
        QString text;
        int capacity;
        QByteArray stored;
    } cases[] = {
        {QString::fromUtf8("abcdefg\xC3\xA9"), 8, "abcdefg"},             // é would need bytes 8 and 9
        {QString::fromUtf8("abcdef\xC3\xA9"), 8, "abcdef\xC3\xA9"},       // fits exactly
        {QString::fromUtf8("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"), 8, "\xE2\x82\xAC\xE2\x82\xAC"}, // €€€
        {QString::fromUtf8("ab\xF0\x9F\x98\x80xyz"), 5, "ab"},            // 4-byte emoji
        {QString(), 6, ""},
    };
    // Each case also goes through WriteShortString into a buffer prefilled with 'z'. This checks
    // the length byte, the stored bytes and the zeroing of the unused capacity.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8Cut(c.text, c.capacity), c.stored) << c.text.toStdString();
        QByteArray field(c.capacity + 1, 'z');
        WriteShortString(reinterpret_cast<uint8_t*>(field.data()), c.capacity, c.text);
        EXPECT_EQ(uint8_t(field[0]), c.stored.size());
        EXPECT_EQ(field.mid(1, c.stored.size()), c.stored);
        // No 'z' may remain after the stored bytes; the rest of the capacity must be zero.
        EXPECT_EQ(field.mid(1 + c.stored.size()), QByteArray(c.capacity - c.stored.size(), '\0'));
    }
    // An atm Satuan of capacity 6 with "m²m²m²" (9 bytes) keeps "m²m²" (6 bytes).
    TATM a;
    a.Satuan = QString::fromUtf8("m²m²m²");
    EXPECT_EQ(DecodeAtm(EncodeAtm(a)).Satuan, QString::fromUtf8("m²m²"));
}

TEST(Records, NumbersAreLittleEndianAndSpecialDoublesSurvive) {
    TVorb v;
    v.Nomor = -2;
    v.SubDivisi = 0xABCD;
    // NaN and negative infinity must come back through decode as NaN and infinity.
    v.Volume = std::numeric_limits<double>::quiet_NaN();
    v.HargaSatuan = -std::numeric_limits<double>::infinity();
    const QByteArray b = EncodeVorb(v);
    EXPECT_EQ(b.mid(868, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));
    // SubDivisi 0xABCD is stored low byte first.
    EXPECT_EQ(b.mid(884, 2), QByteArray("\xCD\xAB", 2));
    EXPECT_EQ(b.mid(904, 8), QByteArray("\x00\x00\x00\x00\x00\x00\xF0\xFF", 8));
    const TVorb back = DecodeVorb(b);
    EXPECT_TRUE(std::isnan(back.Volume));
    EXPECT_TRUE(std::isinf(back.HargaSatuan));
    EXPECT_EQ(back.Nomor, -2);
    // 1.0 as IEEE double, little-endian.
    TATM a;
    a.Harga = 1.0;
    EXPECT_EQ(EncodeAtm(a).mid(280, 8), QByteArray("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8));
}

TEST(Records, PaddingIsWrittenAsZero) {
    QByteArray dirty = vorbFixture();
    // Bytes 865-867 and 890-895 lie between fields. Dirtying them must not change the re-encoded
    // record, so the encoder writes them as zero.
    for (int i = 865; i < 868; ++i) dirty[i] = char(0x55);
    for (int i = 890; i < 896; ++i) dirty[i] = char(0x66);
    const QByteArray clean = EncodeVorb(DecodeVorb(dirty));
    EXPECT_EQ(clean, vorbFixture());
    QByteArray adirty = atmFixture();
    // The dirtied bytes lie in gaps: 273-279 before Harga, 325-327 before Koefisien, and 340-343
    // after RecNo at the end of the record.
    for (int i : {273, 279, 325, 327, 340, 343}) adirty[i] = char(0x77);
    EXPECT_EQ(EncodeAtm(DecodeAtm(adirty)), atmFixture());
}

TEST(Records, DatesCountDaysFrom30December1899) {
    // The whole part of a day count is days from the epoch, and the fraction is the time of day:
    // .75 is 18:00 and .25 is 06:00.
    EXPECT_EQ(DateToDays(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(DateToDays(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(DateToDays(QDate(2014, 3, 5)), 41703.0);
    EXPECT_EQ(DaysToDate(41703.75), QDate(2014, 3, 5));
    EXPECT_EQ(DateTimeToDays(QDateTime(QDate(2014, 3, 5), QTime(18, 0))), 41703.75);
    EXPECT_EQ(DaysToDateTime(41703.25), QDateTime(QDate(2014, 3, 5), QTime(6, 0)));
    // Before the epoch: -1.25 is 29 December 1899, 06:00.
    EXPECT_EQ(DaysToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The reverse also gives -1.25, so for negative days the fraction is still a forward time of
    // day, not counted back from the day. Taking the floor instead would give two days back at
    // 18:00.
    EXPECT_EQ(DateTimeToDays(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    // NaN, infinity and counts far outside the date range give an invalid result instead of some
    // arbitrary date.
    EXPECT_FALSE(DaysToDate(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(DaysToDateTime(std::numeric_limits<double>::infinity()).isValid());
    EXPECT_FALSE(DaysToDate(1e300).isValid());
}
