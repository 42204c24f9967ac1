// The six lists of the recapitulation window, its search and the price
// revision written to the database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/datafiles.h"
#include "core/loaders.h"
#include "core/numfmt.h"
#include "documents/recap/recap_list.h"
#include "tests/core/record_fixtures.h"
#include "tests/documents/recap/recap_fixture.h"

namespace {

// Every test reads the in-memory sample bill, and the globals are reset afterwards.
class RecapList : public ::testing::Test {
protected:
    void SetUp() override { recapfx::LoadSampleBill(); }
    void TearDown() override { testglobals::ResetCoreGlobals(); }
};

// Modes 2, 3 and 1 are labour, material and equipment. Each quantity sums volume × coefficient
// over the items whose analysis has that resource; the heading and remark rows carry no code. For
// M01, 2 × (10 + 1,500) = 3,020 and 3,020 × 1,500 = 4,530,000. For M02, 0.5 × 4 = 2 and 2 ×
// 300,000 = 600,000. For A01, 0.2 × 4 = 0.8, giving 40,000.
TEST_F(RecapList, RecapQuantitiesSumVolumeTimesCoefficientOverCountedItems) {
    struct Case {
        int mode;
        std::vector<std::tuple<QString, double, double>> rows;  // code, quantity, amount
    };
    const Case cases[] = {
        // labour: L01 0.1 x 10 + 0.1 x 1500 + 0.75 x 4; L02 0.05 x 1510
        {2, {{"L01", 154, 15400000}, {"L02", 75.5, 11325000}}},
        // material, sorted by description: Pasir before Semen
        {3, {{"M02", 2, 600000}, {"M01", 3020, 4530000}}},
        {1, {{"A01", 0.8, 40000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::vector<TRekapRow> rows = BuildRekapRows(c.mode);
        ASSERT_EQ(rows.size(), c.rows.size());
        double total = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Kode, std::get<0>(c.rows[i]));
            EXPECT_NEAR(rows[i].Volume, std::get<1>(c.rows[i]), 1e-9);
            EXPECT_NEAR(rows[i].Total, std::get<2>(c.rows[i]), 1e-6);
            total += std::get<2>(c.rows[i]);
        }
        // RekapTotal adds the row totals, so labour gives 15,400,000 + 11,325,000 = 26,725,000.
        EXPECT_NEAR(RekapTotal(rows), total, 1e-6);
    }
}

// Mode 4 groups items by analysis code. The A.1 volume is 10 + 1,500 = 1,510, and the price is the
// labour part times 1.1. B.1 has 0.75 × 100,000 = 75,000 of labour before the factor.
TEST_F(RecapList, LumpSumsApplyThePriceFactorWhileRecapsDoNot) {
    HargaFaktor = 1.1;
    const std::vector<TRekapRow> borongan = BuildRekapRows(4);
    ASSERT_EQ(borongan.size(), 2u);
    EXPECT_EQ(borongan[0].Kode, QStringLiteral("A.1"));
    EXPECT_EQ(borongan[0].Uraian, QStringLiteral("Pasangan bata"));  // its first item
    EXPECT_NEAR(borongan[0].Harga, 1.1 * 17500, 1e-9);
    EXPECT_NEAR(borongan[0].Volume, 1510, 1e-9);
    EXPECT_NEAR(borongan[0].Total, 1.1 * 17500 * 1510, 1e-6);
    EXPECT_NEAR(borongan[1].Harga, 1.1 * 75000, 1e-9);

    const std::vector<TRekapRow> rekap = BuildRekapRows(2);
    EXPECT_DOUBLE_EQ(rekap[0].Harga, 100000);  // the price-list price
}

// With no items every one of the six modes is empty, and a zero total formats as "0".
TEST_F(RecapList, EmptyBillGivesEmptyListsAndZeroTotal) {
    RabItems.clear();
    for (int mode = 1; mode <= 6; ++mode) EXPECT_TRUE(BuildRekapRows(mode).empty()) << mode;
    EXPECT_EQ(FormatFloat(RekapMoneyFormat(), RekapTotal({})), QStringLiteral("0"));
}

// "SEMEN" finds "Semen Portland" although the case differs. The code text "m01" matches nothing,
// and an empty search keeps every row.
TEST_F(RecapList, SearchFindsTheDescriptionInAnyCaseButNotTheCode) {
    std::vector<TRekapRow> rows = BuildRekapRows(3);
    const std::vector<TRekapRow> semen = FilterRekapRows(rows, QStringLiteral("SEMEN"));
    ASSERT_EQ(semen.size(), 1u);
    EXPECT_EQ(semen[0].Kode, QStringLiteral("M01"));
    EXPECT_TRUE(FilterRekapRows(rows, QStringLiteral("m01")).empty());
    EXPECT_EQ(FilterRekapRows(rows, QString()).size(), rows.size());
}

// The column constants count from 1, hence the − 1. The shown cells are rounded and grouped, while
// the plain cells parse back to the exact values.
TEST_F(RecapList, GridCellsCarryFormattedAndPlainNumbers) {
    const QStringList cells = RekapGridCells({"M01", "Semen", "kg", 12345.678, 3020, 4530000});
    ASSERT_EQ(cells.size(), 9);
    EXPECT_EQ(cells[RekapColHarga - 1], FormatFloat(QStringLiteral("#,##0"), 12345.678));
    EXPECT_EQ(cells[RekapColVolume - 1], FormatFloat(QStringLiteral("#,##0.00"), 3020));
    EXPECT_EQ(ParseNumber(cells[RekapColHargaPlain - 1]).value_or(0), 12345.678);
    EXPECT_EQ(ParseNumber(cells[RekapColTotalPlain - 1]).value_or(0), 4530000);
}

// The revision rewrites the record of the exact code: with "a01" and "A01"
// both in the labour list, revising "A01" must not touch "a01".
class RecapRevision : public ::testing::Test {
protected:
    // The fixture writes four 344-byte records to rev.vdb in a temporary directory and makes that
    // the current directory, since DbFileName is relative. A ResultFlag of 1 from OpenDbFile must
    // hold before LoadDatabase fills the lists.
    void SetUp() override {
        testglobals::ResetCoreGlobals();
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        QFile f(QStringLiteral("rev.vdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fx::priceItem(2, "a01", 1000));
        f.write(fx::priceItem(2, "A01", 2000));
        f.write(fx::priceItem(1, "T1", 50000, 7500));  // equipment with its mobilisation cost
        f.write(fx::priceItem(3, "M1", 300));
        f.close();
        DbFileName = QStringLiteral("rev.vdb");
        OpenDbFile();
        ASSERT_EQ(ResultFlag, 1);
        LoadDatabase();
    }
    void TearDown() override {
        testglobals::ResetCoreGlobals();
        QDir::setCurrent(old_);
    }
    // The file is re-read on each call, so the result shows what the revision wrote to disk.
    QByteArray Record(int pos) {
        QFile f(dir_.filePath(QStringLiteral("rev.vdb")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().mid(pos * 344, 344);
    }
    QTemporaryDir dir_;
    QString old_;
};

// The double at byte 280 is the price. The code (byte 1) and name (byte 10) stay as written, "a01"
// keeps 1,000, and after the reload A01 is the second labour entry.
TEST_F(RecapRevision, RewritesOnlyTheItemWithTheExactCode) {
    EXPECT_EQ(RevisiHargaRekap(2, QStringLiteral("A01"), 2500), RevisiHasil::Revised);
    EXPECT_EQ(fx::readF64(Record(0), 280), 1000);
    EXPECT_EQ(fx::readF64(Record(1), 280), 2500);
    EXPECT_EQ(fx::readText(Record(1), 1), QByteArray("A01"));
    EXPECT_EQ(fx::readText(Record(1), 10), QByteArray("Nama A01"));
    // the lists were read again
    EXPECT_EQ(TenagaList[1].Harga, 2500);
}

// An unknown code and "m1" against "M1" both return NotFound, and all four records keep their
// bytes.
TEST_F(RecapRevision, ReportsACodeNoItemCarries) {
    const QByteArray before = Record(0) + Record(1) + Record(2) + Record(3);
    EXPECT_EQ(RevisiHargaRekap(2, QStringLiteral("Z9"), 1), RevisiHasil::NotFound);
    EXPECT_EQ(RevisiHargaRekap(3, QStringLiteral("m1"), 1), RevisiHasil::NotFound);  // exact in every mode
    EXPECT_EQ(Record(0) + Record(1) + Record(2) + Record(3), before);
}

// Record 2 keeps its kind byte, the 7,500 at byte 328 and the "ket" text at byte 304; only the
// price at byte 280 changes.
TEST_F(RecapRevision, KeepsTheMobilisationCostOfEquipment) {
    EXPECT_EQ(RevisiHargaRekap(1, QStringLiteral("T1"), 65000), RevisiHasil::Revised);
    const QByteArray r = Record(2);
    EXPECT_EQ(uint8_t(r[0]), akAlat);
    EXPECT_EQ(fx::readF64(r, 280), 65000);
    EXPECT_EQ(fx::readF64(r, 328), 7500);
    EXPECT_EQ(fx::readText(r, 304), QByteArray("ket"));
}

}  // namespace
