// The rules of the price lists over real database files: save in place or
// into the first free record, the code compared as stored, deletion refused
// while an analysis uses the item, the search, and the refused inputs.
#include "tests/estimate/price_bill_fixture.h"

#include "estimate/confirm_actions.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "prices/price_list.h"
#include "core/number_limits.h"

using namespace pbfx;

namespace {

// Separates the two lines of the refused-deletion message.
const QChar CR(13);

// A number as typed in the current locale ("1.5" becomes "1,5" where the
// decimal separator is a comma).
QString Dec(const char* text) { return QString::fromLatin1(text).replace('.', DecimalSeparator()); }

// A small database: labour ABC (with stale bytes in the fields a price item
// does not use), a free record, material ABC, equipment G1 with a
// mobilisation cost, an analysis line of X that uses material M2.
std::vector<QByteArray> Sample() {
    // The stale KodeAnalisis and Koefisien on this labour record show that an update keeps fields
    // a price entry does not set.
    QByteArray labour = fx::priceItem(akTenaga, "ABC", 1000);
    fx::text(labour, atm::KodeAnalisis, "keep");
    fx::f64(labour, atm::Koefisien, 7.5);
    QByteArray freeRec = fx::priceItem(akTenaga, "OLD", 5, 99);
    // Clearing the kind byte frees the record while its other bytes stay, so a save into it must
    // zero them itself.
    freeRec[0] = 0;
    fx::text(freeRec, atm::KodeAnalisis, "stale");
    return {
        labour,                                          // 0
        freeRec,                                         // 1 free
        fx::priceItem(akMaterial, "ABC", 2000),          // 2
        fx::priceItem(akAlat, "G1", 3000, 250000),       // 3
        fx::koefLine(akKoefMaterial, "X", "m2", 1.5),    // 4
        fx::priceItem(akMaterial, "M2", 40),             // 5
        fx::koefLine(akKoefTenaga, "Y", "TK9", 2),       // 6 (labour TK9 absent)
    };
}

// Entry fields in order: code, description, unit, price text, note.
TPriceEntry Entry(const QString& kode, const QString& harga = QStringLiteral("1500")) {
    return {kode, QStringLiteral("Tukang batu"), QStringLiteral("OH"), harga, QStringLiteral("catatan")};
}

}  // namespace

TEST(PriceList, LowerCaseCodeRewritesTheSameRecordKeepingOtherFields) {
    Folder f;
    f.Db(Sample());
    const QByteArray before = f.DbBytes();

    // "abc" finds the labour item "ABC" without regard to letter case and only in the labour list,
    // so material ABC at record 2 is not touched.
    const TPriceSaveResult r = SavePriceItem(PriceModeTenaga, Entry("abc", Dec("1250.5")));
    ASSERT_TRUE(r.saved);
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.recNo, 0);
    EXPECT_EQ(f.dialogs.messages, QStringList{"Data Sudah diperbarui"});

    const QByteArray after = f.DbBytes();
    ASSERT_EQ(after.size(), before.size());
    // The first record's bytes, taken as 344 long, the same length the slices below use.
    const QByteArray rec = after.left(344);
    EXPECT_EQ(uint8_t(rec[0]), akTenaga);
    EXPECT_EQ(fx::readText(rec, atm::Kode), QByteArray("abc")); // stored as now typed
    EXPECT_EQ(fx::readText(rec, atm::Uraian), QByteArray("Tukang batu"));
    EXPECT_EQ(fx::readText(rec, atm::Satuan), QByteArray("OH"));
    EXPECT_EQ(fx::readF64(rec, atm::Harga), 1250.5);
    EXPECT_EQ(fx::readText(rec, atm::KodeDivisi), QByteArray("catatan"));
    // fields a price item does not set keep their stored values
    EXPECT_EQ(fx::readText(rec, atm::KodeAnalisis), QByteArray("keep"));
    EXPECT_EQ(fx::readF64(rec, atm::Koefisien), 7.5);
    // every other record is untouched (the material ABC above all)
    EXPECT_EQ(after.mid(344), before.mid(344));
    // the lists were read again
    ASSERT_EQ(TenagaList.size(), 1u);
    EXPECT_EQ(TenagaList[0].Kode, "abc");
}

TEST(PriceList, NewCodeGoesToTheFirstFreeRecordWithZeroedFields) {
    Folder f;
    f.Db(Sample());
    const QByteArray before = f.DbBytes();

    const TPriceSaveResult r = SavePriceItem(PriceModeTenaga, Entry("TK2"));
    ASSERT_TRUE(r.saved);
    EXPECT_TRUE(r.added);
    // Record 1 is the first free record, so the new item reuses it and its stale KodeAnalisis and
    // Koefisien come back zeroed.
    EXPECT_EQ(r.recNo, 1);
    EXPECT_EQ(f.dialogs.messages, QStringList{"Data sudah ditambahkan"});

    const QByteArray after = f.DbBytes();
    ASSERT_EQ(after.size(), before.size());
    const QByteArray rec = f.DbRecord(1);
    EXPECT_EQ(uint8_t(rec[0]), akTenaga);
    EXPECT_EQ(fx::readText(rec, atm::Kode), QByteArray("TK2"));
    EXPECT_EQ(fx::readF64(rec, atm::Harga), 1500.0);
    EXPECT_EQ(fx::readText(rec, atm::KodeAnalisis), QByteArray());
    EXPECT_EQ(fx::readF64(rec, atm::Koefisien), 0.0);
    EXPECT_EQ(after.left(344), before.left(344));
    EXPECT_EQ(after.mid(2 * 344), before.mid(2 * 344));

    // without a free record the next one goes to the end
    f.dialogs.messages.clear();
    const TPriceSaveResult r2 = SavePriceItem(PriceModeTenaga, Entry("TK3"));
    // The free record is now used, so TK3 is appended after the seven records.
    EXPECT_EQ(r2.recNo, 7);
    EXPECT_EQ(f.DbCount(), 8);
    EXPECT_EQ(uint8_t(f.DbRecord(7)[0]), akTenaga);
}

TEST(PriceList, LongCodeIsComparedAsItWillBeStored) {
    Folder f;
    f.Db({fx::priceItem(akMaterial, "ABCDEFGH", 10), fx::priceItem(akMaterial, "Z", 20)});

    // The code is cut to eight characters, "abcdefgh", before comparing, so it updates ABCDEFGH
    // instead of adding an item.
    const TPriceSaveResult r = SavePriceItem(PriceModeMaterial, Entry("abcdefghIJK", "11"));
    ASSERT_TRUE(r.saved);
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.recNo, 0);
    EXPECT_EQ(f.DbCount(), 2);
    EXPECT_EQ(fx::readText(f.DbRecord(0), atm::Kode), QByteArray("abcdefgh"));
    EXPECT_EQ(fx::readF64(f.DbRecord(0), atm::Harga), 11.0);
    // Lookups cut the same way: "ABCDEFGH-x" becomes "ABCDEFGH" and finds record 0.
    EXPECT_EQ(FindPriceItem(PriceModeMaterial, "ABCDEFGH-x"), 0);
}

TEST(PriceList, EquipmentUpdateKeepsMobilisationCostWhateverWasReadLast) {
    Folder f;
    f.Db(Sample());
    // The buffer now holds record 1, whose Koefisien differs. Taking the mobilisation cost from
    // the buffer would not give 250000.
    ReadDbRec(1); // another record in the buffer
    const TPriceSaveResult r = SavePriceItem(PriceModeAlat, Entry("g1", "3500"));
    ASSERT_TRUE(r.saved);
    const QByteArray rec = f.DbRecord(3);
    EXPECT_EQ(uint8_t(rec[0]), akAlat);
    EXPECT_EQ(fx::readF64(rec, atm::Harga), 3500.0);
    EXPECT_EQ(fx::readF64(rec, atm::Koefisien), 250000.0);
}

TEST(PriceList, RefusedSavesWriteNothing) {
    struct Case {
        TPriceEntry entry;
        QString message;
        PriceField focus;
    };
    const std::vector<Case> cases = {
        {Entry(""), CodeRequiredMsgText(), PriceField::Kode},
        {Entry("0"), CodeRequiredMsgText(), PriceField::Kode},
        {{"N1", "", "OH", "5", ""}, EmptyFieldMsgText(), PriceField::Uraian},
        {{"N1", "x", "", "5", ""}, EmptyFieldMsgText(), PriceField::Satuan},
        {{"N1", "x", "OH", "", ""}, EmptyFieldMsgText(), PriceField::Harga},
        {Entry("N1", "1.000,5"), NotNumberMsgText(), PriceField::Harga},
        {Entry("N1", "12a"), NotNumberMsgText(), PriceField::Harga},
        // beyond the largest price a window takes, 9,999,999,999,999.99
        {Entry("N1", "10000000000000"), PriceTooLargeText(), PriceField::Harga},
        {Entry("N1", Dec("9999999999999.995")), PriceTooLargeText(), PriceField::Harga},
        {Entry("N1", "1e308"), PriceTooLargeText(), PriceField::Harga},
    };
    // Each case gets a fresh folder, so no refusal can depend on an earlier one.
    for (const Case& c : cases) {
        Folder f;
        f.Db(Sample());
        const QByteArray before = f.DbBytes();
        const TPriceSaveResult r = SavePriceItem(PriceModeTenaga, c.entry);
        EXPECT_FALSE(r.saved) << c.entry.Kode.toStdString();
        EXPECT_EQ(r.focus, c.focus) << c.message.toStdString();
        EXPECT_EQ(f.dialogs.messages, QStringList{c.message});
        EXPECT_EQ(f.DbBytes(), before);
    }
}

TEST(PriceList, DeletingAnItemUsedByAnAnalysisIsRefusedNamingIt) {
    Folder f;
    f.Db(Sample());
    const QByteArray before = f.DbBytes();
    // The analysis line of X names the material as "m2", so the in-use check ignores letter case.
    const TPriceDeleteResult r = DeletePriceItem(PriceModeMaterial, "M2");
    EXPECT_EQ(r.status, PriceDeleteStatus::InUse);
    EXPECT_EQ(r.kodeAnalisis, "X");
    EXPECT_EQ(f.dialogs.messages,
              QStringList{QStringLiteral("Data masih digunakan untuk kode analisis X") + CR +
                          QStringLiteral(" Hapus dahulu Kode Analisis tersebut dari menu AHS")});
    EXPECT_EQ(f.DbBytes(), before);
}

TEST(PriceList, LineOfAnotherResourceGroupDoesNotBlockDeleting) {
    Folder f;
    // a material line uses code "TK9"; the labour item TK9 may still go
    f.Db({fx::priceItem(akTenaga, "TK9", 100), fx::koefLine(akKoefMaterial, "Z", "tk9", 1),
          fx::priceItem(akMaterial, "TK9", 5)});
    const QByteArray before = f.DbBytes();
    int refills = 0;
    // The fourth argument is called after the deletion; counting its calls shows the refill runs
    // exactly once.
    const TPriceDeleteResult r = DeletePriceItem(PriceModeTenaga, "tk9", nullptr, [&] { ++refills; });
    EXPECT_EQ(r.status, PriceDeleteStatus::Deleted);
    EXPECT_EQ(r.recNo, 0);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(f.dialogs.messages, QStringList{"Data Sudah dihapus"});
    const QByteArray after = f.DbBytes();
    EXPECT_EQ(uint8_t(after[0]), akFree);
    // Deletion only frees the record by setting its kind byte, and every other byte stays.
    EXPECT_EQ(after.mid(1), before.mid(1)); // only the kind byte changed
    EXPECT_TRUE(TenagaList.empty());
    EXPECT_EQ(MaterialList.size(), 1u);
}

TEST(PriceList, DeleteWithoutCodeOrWithUnknownCode) {
    Folder f;
    f.Db(Sample());
    const QByteArray before = f.DbBytes();
    EXPECT_EQ(DeletePriceItem(PriceModeTenaga, "").status, PriceDeleteStatus::CodeRequired);
    EXPECT_EQ(DeletePriceItem(PriceModeTenaga, "NOPE").status, PriceDeleteStatus::NotFound);
    // An empty code and an unknown code each show one message, and neither writes anything.
    EXPECT_EQ(f.dialogs.messages, (QStringList{DeleteCodeMsgText(), "Proses Gagal"}));
    EXPECT_EQ(f.DbBytes(), before);
}

TEST(PriceList, SearchByDescriptionOnly) {
    Folder f;
    f.Db({fx::priceItem(akMaterial, "S1", 1), fx::priceItem(akMaterial, "S2", 2),
          fx::uraianRec(akMaterial, "Semen Portland"), fx::uraianRec(akMaterial, "PASIR")});
    // "s2" matches the description "Nama S2" of S2 without regard to letter case. The code column
    // is not what is searched.
    EXPECT_EQ(SearchPriceList(PriceModeMaterial, "s2"), std::vector<int>{1}); // "Nama S2"
    EXPECT_EQ(SearchPriceList(PriceModeMaterial, "SEMEN"), std::vector<int>{2});
    EXPECT_EQ(SearchPriceList(PriceModeMaterial, "ket"), std::vector<int>{}); // the note is not searched
    // An empty query returns every material record in stored order; the labour list here is empty.
    EXPECT_EQ(SearchPriceList(PriceModeMaterial, ""), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SearchPriceList(PriceModeTenaga, ""), std::vector<int>{});
}

TEST(PriceList, PercentCheckOfTheRaise) {
    Folder f;
    double factor = 0;
    // Only the text "0" gives Nothing without a message. "0.0" typed in the locale still asks,
    // with a factor of 1.
    EXPECT_EQ(CheckPriceChangePercent("0", &factor), PriceChangeCheck::Nothing);
    EXPECT_EQ(CheckPriceChangePercent("", &factor), PriceChangeCheck::NotNumber);
    EXPECT_EQ(CheckPriceChangePercent("-", &factor), PriceChangeCheck::NotNumber);
    // -99% is the lowest allowed change, so -99.5 is refused.
    EXPECT_EQ(CheckPriceChangePercent(Dec("-99.5"), &factor), PriceChangeCheck::BelowMinimum);
    EXPECT_EQ(f.dialogs.messages,
              (QStringList{NotNumberMsgText(), NotNumberMsgText(), "Penurunan harga maksimum -99%"}));
    EXPECT_EQ(CheckPriceChangePercent("-99", &factor), PriceChangeCheck::Ask);
    // The factor is 1 + percent/100: -99 gives 1 - 0.99 = 0.01.
    EXPECT_NEAR(factor, 0.01, 1e-12);
    EXPECT_EQ(CheckPriceChangePercent(Dec("0.0"), &factor), PriceChangeCheck::Ask);
    EXPECT_EQ(factor, 1.0);
    // Cases that reach Ask add no message, so only the three refusals are recorded.
    EXPECT_EQ(f.dialogs.messages.size(), 3);
}
