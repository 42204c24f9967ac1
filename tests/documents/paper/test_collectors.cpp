/*
 * Covers how resource quantities are gathered from the bill into global lists. The collect and
 * build routines multiply each matching coefficient line by the item volume into a raw list per
 * resource group, and keep a distinct, description-sorted resource list in RekapList. The lump-sum
 * collectors fill UniqueItems with one entry per analysis code and its unit cost.
 * CollectUsedAnalyses and the component listing read UniqueItems, AnalisisList, TempText and
 * CurKodeAnalisis. Every routine reads and writes shared globals, so the fixture clears them all
 * and invalidates the pricing index before and after each test, and inside loops that reuse the
 * globals.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/pricing.h"
#include "documents/paper/collectors.h"

namespace {

// A plain bill item: unit m3, description "Pekerjaan <code>". Its fixed 777 unit price appears in
// none of the expected values.
TVorb Item(const QString& kodeAnalisis, double volume, uint16_t subDivisi = 0,
           const QString& kodeDivisi = QStringLiteral("D1")) {
    TVorb r;
    r.Kind = dkRabItem;
    r.KodeAnalisis = kodeAnalisis;
    r.KodeDivisi = kodeDivisi;
    r.Uraian = QStringLiteral("Pekerjaan ") + kodeAnalisis;
    r.Satuan = QStringLiteral("m3");
    r.Volume = volume;
    r.SubDivisi = subDivisi;
    r.HargaSatuan = 777.0;
    return r;
}

// A coefficient line saying how much of resource kode one unit of analysis kodeAnalisis uses.
TATM Line(const QString& kode, const QString& kodeAnalisis, double koef, int32_t recNo = 0) {
    TATM r;
    r.Kode = kode;
    r.KodeAnalisis = kodeAnalisis;
    r.KodeDivisi = QStringLiteral("DIV");
    r.Koefisien = koef;
    r.RecNo = recNo;
    return r;
}

// A price-list entry. KodeDivisi is set to "catatan <code>" so the tests can see that field
// carried into the quantities.
TATM Price(const QString& kode, const QString& uraian, double harga, int32_t recNo = 0) {
    TATM r;
    r.Kode = kode;
    r.Uraian = uraian;
    r.Satuan = QStringLiteral("OH");
    r.Harga = harga;
    r.KodeDivisi = QStringLiteral("catatan ") + kode;
    r.RecNo = recNo;
    return r;
}

// An analysis header of unit m2, which CollectUsedAnalyses matches against bill codes.
TATM Analisis(const QString& kodeAnalisis, const QString& kodeDivisi, const QString& uraian) {
    TATM r;
    r.KodeAnalisis = kodeAnalisis;
    r.KodeDivisi = kodeDivisi;
    r.Uraian = uraian;
    r.Satuan = QStringLiteral("m2");
    return r;
}

// Codes in list order, for checking how a list is sorted.
QStringList Kodes(const std::vector<TATM>& list) {
    QStringList out;
    for (const TATM& r : list) out << r.Kode;
    return out;
}

// One resource group: its coefficient lines, price list, raw list and routines.
struct Group {
    const char* name;
    std::vector<TATM>* lines;
    std::vector<TATM>* prices;
    std::vector<TATM>* raw;
    void (*collect)();
    void (*build)();
    void (*list)();
    // Only the equipment group copies the price item's RecNo into its raw quantities; the other
    // two leave it 0.
    bool keepsRecNo;
};

// Lets one test body run over labour, material and equipment in turn.
const Group kGroups[] = {
    {"tenaga", &KoefTenagaList, &TenagaList, &RekapTenaga, CollectTenagaQuantities, BuildRekapTenaga,
     ListAnalisisTenaga, false},
    {"material", &KoefMaterialList, &MaterialList, &RekapMaterial, CollectMaterialQuantities,
     BuildRekapMaterial, ListAnalisisMaterial, false},
    {"alat", &KoefAlatList, &AlatList, &RekapAlat, CollectAlatQuantities, BuildRekapAlat, ListAnalisisAlat,
     true},
};

class Collectors : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Besides the lists this resets HargaFaktor to 1 and invalidates the pricing index, so each
    // test starts from its own lists.
    static void Clear() {
        RabItems.clear();
        for (auto* l : {&TenagaList, &MaterialList, &AlatList, &KoefTenagaList, &KoefMaterialList,
                        &KoefAlatList, &AnalisisList, &RekapTenaga, &RekapMaterial, &RekapAlat, &RekapList,
                        &UsedAnalisisList})
            l->clear();
        UniqueItems.clear();
        TempText.clear();
        CurKodeAnalisis.clear();
        HargaFaktor = 1.0;
        InvalidatePricingIndex();
    }
};

TEST_F(Collectors, QuantityIsCoefficientTimesVolume) {
    for (const Group& g : kGroups) {
        // The globals carry over from the previous group, so they are cleared for each one.
        Clear();
        RabItems = {Item("A1", 10.0)};
        *g.lines = {Line("R1", "A1", 0.25)};
        *g.prices = {Price("R1", "Tukang batu", 150000.0, 42)};
        // 10 × 0.25 gives 2.5. The raw entry takes code, description, unit, price and note from
        // the price item and leaves KodeAnalisis empty.
        g.collect();
        ASSERT_EQ(g.raw->size(), 1u) << g.name;
        const TATM& q = g.raw->front();
        EXPECT_EQ(q.Koefisien, 2.5) << g.name;
        EXPECT_EQ(q.Kode, "R1");
        EXPECT_EQ(q.Uraian, "Tukang batu");
        EXPECT_EQ(q.Satuan, "OH");
        EXPECT_EQ(q.Harga, 150000.0);
        EXPECT_EQ(q.KodeDivisi, "catatan R1");
        EXPECT_EQ(q.KodeAnalisis, "");
        EXPECT_EQ(q.RecNo, g.keepsRecNo ? 42 : 0) << g.name;
        // The distinct list carries no total yet.
        ASSERT_EQ(RekapList.size(), 1u);
        EXPECT_EQ(RekapList[0].Koefisien, 0.0);
        EXPECT_EQ(RekapList[0].Harga, 150000.0);
        EXPECT_EQ(RekapList[0].RecNo, 0);

        // Two such items: two quantities, one resource with the total.
        RabItems.push_back(Item("A1", 10.0));
        // The raw list holds 2 entries, not 3, so build rebuilds it from scratch rather than
        // appending to what collect left. The total is 2 × 2.5 = 5.
        g.build();
        EXPECT_EQ(g.raw->size(), 2u) << g.name;
        ASSERT_EQ(RekapList.size(), 1u) << g.name;
        EXPECT_EQ(RekapList[0].Koefisien, 5.0) << g.name;
        EXPECT_EQ(RekapList[0].Uraian, "Tukang batu");
        EXPECT_EQ(RekapList[0].KodeDivisi, "catatan R1");
    }
}

TEST_F(Collectors, HeadingsAndRemarksCarryNoQuantity) {
    struct Case {
        uint16_t subDivisi;
        bool counts;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        Clear();
        RabItems = {Item("A1", 8.0, c.subDivisi)};
        KoefTenagaList = {Line("T1", "A1", 0.5)};
        TenagaList = {Price("T1", "Pekerja", 100.0)};
        BuildRekapTenaga();
        EXPECT_EQ(RekapTenaga.size(), c.counts ? 1u : 0u) << c.subDivisi;
        ASSERT_EQ(RekapList.size(), c.counts ? 1u : 0u) << c.subDivisi;
        if (c.counts) {
            EXPECT_EQ(RekapList[0].Koefisien, 4.0);
        }
    }
}

TEST_F(Collectors, ResourceCodesAreComparedExactly) {
    RabItems = {Item("A1", 2.0)};
    // The quantities are 2 × 1 for T1 and 2 × 3 for t1. The raw list follows the order of the
    // coefficient lines.
    KoefTenagaList = {Line("T1", "A1", 1.0), Line("t1", "A1", 3.0)};
    TenagaList = {Price("t1", "pekerja kecil", 10.0), Price("T1", "Pekerja besar", 20.0)};
    BuildRekapTenaga();
    // Each line finds only the price item of its own spelling.
    ASSERT_EQ(RekapTenaga.size(), 2u);
    EXPECT_EQ(RekapTenaga[0].Kode, "T1");
    EXPECT_EQ(RekapTenaga[0].Koefisien, 2.0);
    EXPECT_EQ(RekapTenaga[1].Kode, "t1");
    EXPECT_EQ(RekapTenaga[1].Koefisien, 6.0);
    // Two resources, sorted by description (upper case first).
    EXPECT_EQ(Kodes(RekapList), (QStringList{"T1", "t1"}));
    EXPECT_EQ(RekapList[0].Koefisien, 2.0);
    EXPECT_EQ(RekapList[1].Koefisien, 6.0);

    // Material and equipment lines whose code differs in case find nothing here,
    // although the unit price lower-cases them.
    MaterialList = {Price("SEMEN", "Semen", 1.0)};
    KoefMaterialList = {Line("semen", "A1", 1.0)};
    BuildRekapMaterial();
    EXPECT_TRUE(RekapMaterial.empty());
    EXPECT_TRUE(RekapList.empty());
}

TEST_F(Collectors, AnalysisCodeCaseSplitsQuantitiesButNotComponentLines) {
    RabItems = {Item("A1", 4.0)};
    KoefTenagaList = {Line("T1", "a1", 0.5)};
    TenagaList = {Price("T1", "Pekerja", 100.0)};
    // The quantity lists compare the analysis code exactly.
    BuildRekapTenaga();
    EXPECT_TRUE(RekapTenaga.empty());
    EXPECT_TRUE(RekapList.empty());
    // The component lines lower-case it.
    CurKodeAnalisis = QStringLiteral("a1");
    ListAnalisisTenaga();
    ASSERT_EQ(RekapList.size(), 1u);
    EXPECT_EQ(RekapList[0].Koefisien, 0.5);
    // CurKodeAnalisis is taken as given: a capital matches nothing.
    CurKodeAnalisis = QStringLiteral("A1");
    ListAnalisisTenaga();
    EXPECT_TRUE(RekapList.empty());
}

TEST_F(Collectors, SortByDescriptionIsStable) {
    RabItems = {Item("A1", 1.0)};
    KoefMaterialList = {Line("M4", "A1", 1.0), Line("M1", "A1", 1.0), Line("M3", "A1", 1.0),
                        Line("M2", "A1", 1.0), Line("M5", "A1", 1.0), Line("M1", "A1", 1.0)};
    MaterialList = {Price("M1", "pasir", 1.0), Price("M2", "Semen", 1.0), Price("M3", "pasir", 1.0),
                    Price("M4", "Zink", 1.0), Price("M5", "batu", 1.0)};
    BuildRekapMaterial();
    // Byte order: "Semen" < "Zink" < "batu" < "pasir"; the two "pasir" keep the
    // order in which their codes first occurred (M1 before M3).
    EXPECT_EQ(Kodes(RekapList), (QStringList{"M2", "M4", "M5", "M1", "M3"}));
    // Both M1 lines, each 1 × 1, add up under one resource.
    EXPECT_EQ(RekapList[3].Koefisien, 2.0);  // M1 used twice
}

TEST_F(Collectors, DuplicatePriceItemsCountTwice) {
    RabItems = {Item("A1", 3.0)};
    KoefAlatList = {Line("E1", "A1", 2.0)};
    AlatList = {Price("E1", "Molen", 50.0, 7), Price("E1", "Molen lama", 40.0, 9)};
    // Each matching price item yields its own quantity of 3 × 2 = 6, and RekapList adds them to 12
    // under the first item's fields.
    BuildRekapAlat();
    ASSERT_EQ(RekapAlat.size(), 2u);
    EXPECT_EQ(RekapAlat[0].RecNo, 7);
    EXPECT_EQ(RekapAlat[1].RecNo, 9);
    ASSERT_EQ(RekapList.size(), 1u);  // one code; the first price item's fields
    EXPECT_EQ(RekapList[0].Uraian, "Molen");
    EXPECT_EQ(RekapList[0].Koefisien, 12.0);
}

TEST_F(Collectors, CollectMaterialQuantitiesListsDistinctMaterialsWithoutTotals) {
    // C3 is a heading (SubDivisi 1), so its M3 line is skipped. "ls" has no lines.
    RabItems = {Item("A1", 10.0), Item("B2", 4.0, 2), Item("A1", 6.0), Item("ls", 1.0), Item("C3", 5.0, 1)};
    KoefMaterialList = {Line("M1", "A1", 0.5), Line("M2", "A1", 0.25), Line("M1", "B2", 1.5),
                        Line("M3", "C3", 1.0)};
    MaterialList = {Price("M1", "Semen", 1500.0), Price("M2", "Pasir", 250000.0), Price("M3", "Kerikil", 1.0)};
    // A stale entry that collect must replace, not keep.
    RekapList = {Price("OLD", "sisa daftar lama", 1.0)};
    CollectMaterialQuantities();
    // Raw quantities in item, line and price order.
    ASSERT_EQ(RekapMaterial.size(), 5u);
    // Item A1 (10): M1 5, M2 2.5; item B2 (4): M1 6; item A1 (6): M1 3, M2 1.5.
    const double order[] = {5.0, 2.5, 6.0, 3.0, 1.5};
    EXPECT_EQ(RekapMaterial[0].Kode, "M1");
    EXPECT_EQ(RekapMaterial[1].Kode, "M2");
    EXPECT_EQ(RekapMaterial[2].Kode, "M1");
    EXPECT_EQ(RekapMaterial[3].Kode, "M1");
    EXPECT_EQ(RekapMaterial[4].Kode, "M2");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RekapMaterial[size_t(i)].Koefisien, order[i]) << i;
    // Distinct materials, sorted by description, Koefisien not filled; the
    // material of the heading row (C3) is not among them.
    EXPECT_EQ(Kodes(RekapList), (QStringList{"M2", "M1"}));
    for (const TATM& r : RekapList) EXPECT_EQ(r.Koefisien, 0.0);

    // The totals of the same bill.
    BuildRekapMaterial();
    EXPECT_EQ(Kodes(RekapList), (QStringList{"M2", "M1"}));
    // M2 is 2.5 + 1.5 and M1 is 5 + 6 + 3.
    EXPECT_EQ(RekapList[0].Koefisien, 4.0);
    EXPECT_EQ(RekapList[1].Koefisien, 14.0);
}

TEST_F(Collectors, EmptyBillGivesEmptyLists) {
    RekapTenaga = {Price("X", "x", 1.0)};
    RekapList = {Price("X", "x", 1.0)};
    UniqueItems = {Item("Z", 1.0)};
    KoefTenagaList = {Line("T1", "A1", 1.0)};
    TenagaList = {Price("T1", "Pekerja", 1.0)};
    // The lines and prices exist but there is no bill item, so the stale output lists are emptied.
    BuildRekapTenaga();
    EXPECT_TRUE(RekapTenaga.empty());
    EXPECT_TRUE(RekapList.empty());
    CollectBoronganTenaga();
    EXPECT_TRUE(UniqueItems.empty());
}

TEST_F(Collectors, LumpSumsPerAnalysis) {
    // An A1 item with SubDivisi 1 still counts because A1 also appears as a plain item: 10 + 4 + 6
    // + 5 = 25. The lines "a1" and "m1" still join A1 and M1, so these collectors compare
    // case-blind. HargaSatuan is the cost per unit of analysis, not multiplied by the volume.
    HargaFaktor = 1.5;  // never applied to the lump sums
    RabItems = {Item("A1", 10.0), Item("B2", 2.0, 2, "D2"), Item("A1", 4.0, 1), Item("A1", 6.0, 3),
                Item("A1", 5.0), Item("ls", 1.0), Item("C3", 9.0, 1)};
    KoefTenagaList = {Line("T1", "A1", 0.25), Line("T2", "a1", 0.5), Line("T1", "B2", 2.0)};
    TenagaList = {Price("T1", "Tukang", 100000.0), Price("T2", "Pekerja", 80000.0)};
    KoefMaterialList = {Line("M1", "A1", 8.0)};
    MaterialList = {Price("m1", "Semen", 1500.0)};  // material codes lower-cased in the unit price
    KoefAlatList = {Line("E1", "B2", 0.125)};
    AlatList = {Price("E1", "Molen", 400000.0)};
    InvalidatePricingIndex();

    struct Expect {
        const char* kode;
        double volume;
        double tenaga, material, alat;
    } expected[] = {
        // A1: every item with the code counts, headings and remarks included.
        {"A1", 25.0, 100000.0 * 0.25 + 80000.0 * 0.5, 1500.0 * 8.0, 0.0},
        {"B2", 2.0, 100000.0 * 2.0, 0.0, 400000.0 * 0.125},
        {"ls", 1.0, 0.0, 0.0, 0.0},
    };
    struct Member {
        const char* name;
        void (*collect)();
        // Points at the expected cost for the collector being checked.
        double Expect::*part;
        double* subtotal;
    } members[] = {{"tenaga", CollectBoronganTenaga, &Expect::tenaga, &JumlahTenaga},
                   {"material", CollectBoronganMaterial, &Expect::material, &JumlahMaterial},
                   {"alat", CollectBoronganAlat, &Expect::alat, &JumlahAlat}};
    for (const Member& m : members) {
        m.collect();
        // C3 is only a heading: not an analysis of the bill.
        ASSERT_EQ(UniqueItems.size(), 3u) << m.name;
        for (size_t i = 0; i < 3; ++i) {
            const TVorb& u = UniqueItems[i];
            EXPECT_EQ(u.KodeAnalisis, expected[i].kode) << m.name;
            EXPECT_EQ(u.Volume, expected[i].volume) << m.name << " " << expected[i].kode;
            EXPECT_DOUBLE_EQ(u.HargaSatuan, expected[i].*(m.part)) << m.name << " " << expected[i].kode;
        }
        EXPECT_EQ(UniqueItems[1].KodeDivisi, "D2");
        // Left at the last analysis.
        EXPECT_EQ(CurKodeAnalisis, "ls") << m.name;
        // Each collector leaves its subtotal global at 0.
        EXPECT_EQ(*m.subtotal, 0.0) << m.name;
    }
}

TEST_F(Collectors, OnlyTheMaterialLumpSumJoinsCodesDifferingInCase) {
    RabItems = {Item("A1", 3.0), Item("a1", 4.0)};
    // Labour and equipment keep A1 and a1 apart, with volumes 3 and 4.
    for (void (*collect)() : {CollectBoronganTenaga, CollectBoronganAlat}) {
        collect();
        ASSERT_EQ(UniqueItems.size(), 2u);
        EXPECT_EQ(UniqueItems[0].Volume, 3.0);
        EXPECT_EQ(UniqueItems[1].Volume, 4.0);
    }
    CollectBoronganMaterial();
    ASSERT_EQ(UniqueItems.size(), 2u);
    // Material joins the two codes: both entries get 3 + 4 = 7, and the list still has two
    // entries.
    EXPECT_EQ(UniqueItems[0].Volume, 7.0);
    EXPECT_EQ(UniqueItems[1].Volume, 7.0);
}

TEST_F(Collectors, AnalysesUsedByOneDivision) {
    UniqueItems = {Item("A1", 1.0, 0, "D1"), Item("b2", 1.0, 0, "D1"), Item("C3", 1.0, 0, "D2"),
                   Item("ls", 1.0, 0, "D1"), Item("E5", 1.0, 0, "d1")};
    UniqueItems[0].HargaSatuan = 1000.0;
    UniqueItems[1].HargaSatuan = 2000.0;
    AnalisisList = {Analisis("B2", "K-02", "Beton"), Analisis("A1", "K-01", "Galian"),
                    Analisis("C3", "K-03", "Plester"), Analisis("a1", "K-09", "Galian lain"),
                    Analisis("E5", "K-05", "Cat")};
    // TempText selects the division, compared exactly, so the "d1" item is left out.
    TempText = QStringLiteral("D1");
    CollectUsedAnalyses();
    // Items of D1 in UniqueItems order; analysis headers matched lower-cased,
    // in list order; "ls" has no header; "d1" is another division.
    ASSERT_EQ(UsedAnalisisList.size(), 3u);
    // For each item of D1 in UniqueItems order, every header whose code matches case-blind is
    // taken in AnalisisList order. A1 gives the "A1" and "a1" headers, b2 gives "B2", and "ls"
    // gives none. Each row keeps the header's code, division, description and unit, with Harga
    // taken from the item's HargaSatuan.
    EXPECT_EQ(UsedAnalisisList[0].KodeAnalisis, "A1");
    EXPECT_EQ(UsedAnalisisList[0].KodeDivisi, "K-01");
    EXPECT_EQ(UsedAnalisisList[0].Uraian, "Galian");
    EXPECT_EQ(UsedAnalisisList[0].Satuan, "m2");
    EXPECT_EQ(UsedAnalisisList[0].Harga, 1000.0);
    EXPECT_EQ(UsedAnalisisList[1].KodeAnalisis, "a1");
    EXPECT_EQ(UsedAnalisisList[1].Harga, 1000.0);
    EXPECT_EQ(UsedAnalisisList[2].KodeAnalisis, "B2");
    EXPECT_EQ(UsedAnalisisList[2].Harga, 2000.0);

    TempText = QStringLiteral("D9");
    CollectUsedAnalyses();
    EXPECT_TRUE(UsedAnalisisList.empty());
}

TEST_F(Collectors, ComponentLinesKeepDatabaseOrder) {
    KoefMaterialList = {Line("M2", "A1", 0.5), Line("M9", "A1", 1.0), Line("M1", "B2", 3.0),
                        Line("M1", "a1", 0.25), Line("m2", "A1", 7.0)};
    MaterialList = {Price("M1", "Semen", 1500.0), Price("M2", "Pasir", 250000.0)};
    // Lines are picked by lower-casing their analysis code, so "A1" and "a1" lines both match and
    // "B2" does not.
    CurKodeAnalisis = QStringLiteral("a1");
    ListAnalisisMaterial();
    // M9 has no price item, m2 differs in case from M2 (exact), B2 is another analysis.
    ASSERT_EQ(RekapList.size(), 2u);
    // The output keeps the lines' order and unscaled coefficients. It takes description, unit and
    // price from the price item and leaves KodeDivisi empty.
    EXPECT_EQ(RekapList[0].Kode, "M2");
    EXPECT_EQ(RekapList[0].Uraian, "Pasir");
    EXPECT_EQ(RekapList[0].Satuan, "OH");
    EXPECT_EQ(RekapList[0].Harga, 250000.0);
    EXPECT_EQ(RekapList[0].Koefisien, 0.5);
    EXPECT_EQ(RekapList[0].KodeDivisi, "");
    EXPECT_EQ(RekapList[1].Kode, "M1");
    EXPECT_EQ(RekapList[1].Koefisien, 0.25);
}

}  // namespace
