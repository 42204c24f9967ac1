// The price writers keep every byte they do not set: an update and a raise
// change only their fields (RecNo, the mobilisation cost, padding and a
// description that ends inside a character stay as stored), and a raise
// that the disk stops half-way changes no price.
#include "tests/estimate/price_bill_fixture.h"

#include "estimate/confirm_actions.h"
#include "prices/price_list.h"

#include <cerrno>

using namespace pbfx;

namespace {

// A labour item with bytes that no writer of the price list sets.
QByteArray OddItem(const QByteArray& kode, double harga) {
    QByteArray r = fx::priceItem(akTenaga, kode, harga, 77.25);
    fx::text(r, 10, QByteArray(253, 'a') + "\xE2\x82"); // 255 bytes, the last character cut
    fx::text(r, 288, "A.9");                            // KodeAnalisis
    fx::i32(r, 336, 4242);                              // RecNo as an older program left it
    r[273] = char(0x11);                                // padding
    r[341] = char(0x22);
    return r;
}

class PriceWriters : public ::testing::Test {
protected:
    void SetUp() override {
        f.Db({OddItem("L01", 1000), OddItem("L02", 250), fx::priceItem(akMaterial, "M01", 10)});
    }
    void TearDown() override { SetFileFaultHook({}); }
    Folder f;
};

TEST_F(PriceWriters, ARaiseChangesOnlyThePrices) {
    const QByteArray before = f.DbBytes();
    ASSERT_EQ(ApplyPriceChange(PriceModeTenaga, 1.1), 2);
    for (int pos : {0, 1}) {
        QByteArray expected = before.mid(pos * 344, 344);
        fx::f64(expected, 280, (pos == 0 ? 1000 : 250) * 1.1);
        EXPECT_EQ(f.DbRecord(pos), expected) << pos;
    }
    EXPECT_EQ(f.DbRecord(2), before.mid(688, 344));
}

TEST_F(PriceWriters, AnUpdateChangesOnlyItsFields) {
    const QByteArray before = f.DbRecord(1);
    TPriceEntry e{"L02", "Tukang batu", "OH", "300", "harian"};
    WritePriceRecord(PriceModeTenaga, e, 300, 1, true);
    QByteArray expected = before;
    fx::text(expected, 1, "L02");
    QByteArray uraian(256, '\0');
    fx::text(uraian, 0, "Tukang batu");
    expected.replace(10, 256, uraian);
    QByteArray satuan(7, '\0');
    fx::text(satuan, 0, "OH");
    expected.replace(266, 7, satuan);
    fx::f64(expected, 280, 300);
    QByteArray note(21, '\0');
    fx::text(note, 0, "harian");
    expected.replace(304, 21, note);
    EXPECT_EQ(f.DbRecord(1), expected);
    EXPECT_EQ(fx::readI32(f.DbRecord(1), 336), 4242); // RecNo stays
    EXPECT_EQ(fx::readF64(f.DbRecord(1), 328), 77.25); // and so does the mobilisation cost
}

TEST_F(PriceWriters, ARaiseThatTheDiskStopsChangesNoPrice) {
    const QByteArray before = f.DbBytes();
    int writes = 0;
    SetFileFaultHook([&writes](const TRecordFile&, TFileOp op, int32_t) {
        return op == TFileOp::Write && ++writes == 2 ? TFileFault{EIO, 0} : TFileFault{};
    });
    EXPECT_THROW(ApplyPriceChange(PriceModeTenaga, 2), TFileError);
    EXPECT_EQ(f.DbBytes(), before);
    EXPECT_EQ(TenagaList.at(0).Harga, 1000); // the list as the file holds it
}

}  // namespace
