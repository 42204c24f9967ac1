// Stored text read and written without loss: bytes that are no valid UTF-8
// (a damaged file, a text cut inside a character) come back byte for byte,
// equal texts are equal bytes, and codes that the pricing compares exactly
// as stored stay apart when only such a byte tells them apart.
#include "core/globals.h"
#include "core/loaders.h"
#include "core/pricing.h"
#include "core/records.h"
#include "core/sorts.h"
#include "tests/core/global_state.h"
#include "tests/core/record_fixtures.h"

#include <gtest/gtest.h>
#include <random>

namespace {

QByteArray roundTrip(const QByteArray& bytes) { return EncodeStoredText(DecodeStoredText(bytes)); }

TEST(StoredText, EveryByteStringComesBackAsItWas) {
    const QByteArray cases[] = {
        "",
        "Semen Portland",
        "Pek. \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",           // valid two-, three- and four-byte characters
        "L\xFF",                                                   // a byte that starts nothing
        "\xE2\x82",                                                // a character cut short
        "A\xC0\xAF",                                               // an overlong form
        "\xED\xB2\x80",                                            // a surrogate written as UTF-8
        "\xF4\x90\x80\x80",                                        // beyond U+10FFFF
        "\xF0\x90\x82\x80\xFE",                                    // U+10080 followed by a stray byte
    };
    for (const QByteArray& b : cases) EXPECT_EQ(roundTrip(b), b) << b.toHex().toStdString();

    std::mt19937 rng(14);
    for (int n = 0; n < 2000; ++n) {
        QByteArray b(int(rng() % 40), '\0');
        for (char& c : b) c = char(rng() % 256);
        ASSERT_EQ(roundTrip(b), b) << b.toHex().toStdString();
    }
}

TEST(StoredText, ValidTextReadsAsItsCharactersAndTypedTextWritesAsUtf8) {
    EXPECT_EQ(DecodeStoredText(QByteArray("Beton K-225 \xC2\xB0")), QString::fromUtf8("Beton K-225 \xC2\xB0"));
    EXPECT_EQ(EncodeStoredText(QStringLiteral("m\u00B2")), QByteArray("m\xC2\xB2"));
    // two texts that differ in an invalid byte differ as texts
    EXPECT_NE(DecodeStoredText(QByteArray("L\xFF")), DecodeStoredText(QByteArray("L\xFE")));
}

TEST(StoredText, ALongDescriptionEndingInsideACharacterKeepsItsBytes) {
    // 253 letters and the first two bytes of a three-byte character: 255 bytes
    const QByteArray stored = QByteArray(253, 'a') + "\xE2\x82";
    uint8_t field[256];
    field[0] = 255;
    std::memcpy(field + 1, stored.constData(), 255);
    const QString text = ReadShortString(field, 255);
    uint8_t written[256];
    WriteShortString(written, 255, text);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(written), 256), QByteArray(reinterpret_cast<const char*>(field), 256));
    // a longer text is still cut before a character that does not fit whole
    const QString longer = text + QString::fromUtf8("\xE2\x82\xAC");
    EXPECT_EQ(Utf8Cut(longer, 255), stored);
    EXPECT_EQ(Utf8Cut(QString(254, u'a') + QString::fromUtf8("\xE2\x82\xAC"), 255), QByteArray(254, 'a'));
}

TEST(StoredText, LabourCodesThatDifferInAnInvalidByteArePricedApart) {
    testglobals::ResetCoreGlobals();
    const std::vector<QByteArray> db = {
        fx::priceItem(akTenaga, "L\xFF", 100),
        fx::priceItem(akTenaga, "L\xFE", 1000),
        fx::koefLine(akKoefTenaga, "a.1", "L\xFF", 1.0),
        fx::koefLine(akKoefTenaga, "a.2", "L\xFE", 1.0),
    };
    QByteArray bytes;
    for (const QByteArray& r : db) bytes += r;
    LoadDatabaseBytes(bytes.constData(), bytes.size());
    ASSERT_EQ(TenagaList.size(), 2u);
    EXPECT_NE(TenagaList[0].Kode, TenagaList[1].Kode);
    CurKodeAnalisis = "a.1";
    SumAhspTenaga();
    EXPECT_EQ(JumlahTenaga, 100);
    CurKodeAnalisis = "a.2";
    SumAhspTenaga();
    EXPECT_EQ(JumlahTenaga, 1000);
    testglobals::ResetCoreGlobals();
    // text keys sort by their stored bytes
    std::vector<TATM> list(3);
    list[0].KodeDivisi = DecodeStoredText(QByteArray("L\xFF"));
    list[1].KodeDivisi = DecodeStoredText(QByteArray("L\xC3\xA9"));
    list[2].KodeDivisi = DecodeStoredText(QByteArray("L\xFE"));
    SortAtmByKodeDivisi(list);
    EXPECT_EQ(EncodeStoredText(list[0].KodeDivisi), QByteArray("L\xC3\xA9"));
    EXPECT_EQ(EncodeStoredText(list[1].KodeDivisi), QByteArray("L\xFE"));
    EXPECT_EQ(EncodeStoredText(list[2].KodeDivisi), QByteArray("L\xFF"));
}

} // namespace
