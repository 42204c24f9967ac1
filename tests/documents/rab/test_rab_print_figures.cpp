// The figures of the printed RAB set, apart from the pages: analysis sums,
// division subtotals, the recapitulation's (A), (B), (C) and rounded total;
// and the indexed collectors the documents use, against the plain ones.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/pricing.h"
#include "core/sorts.h"
#include "documents/paper/collectors.h"
#include "documents/rab/rab_print_figures.h"

namespace {

// Builds a component line with only its code, price and coefficient set; every other field keeps
// its default.
TATM Line(const QString& kode, double harga, double koef) {
    TATM r;
    r.Kode = kode;
    r.Harga = harga;
    r.Koefisien = koef;
    return r;
}

// Builds a bill item; `sub` defaults to 0, an ordinary item, while the cases below use 1 for a
// sub-division heading, 2 for an item inside one and 3 for a remark line.
TVorb Item(const QString& divisi, double volume, double harga, uint16_t sub = 0) {
    TVorb r;
    r.KodeDivisi = divisi;
    r.Volume = volume;
    r.HargaSatuan = harga;
    r.SubDivisi = sub;
    return r;
}

}  // namespace

// ComponentLinesSum adds price times coefficient over the lines: 0.5 x 100,000 + 0.2 x 150,000 =
// 50,000 + 30,000 = 80,000, and 3 x 65,000 + 0.5 x 250,000 = 195,000 + 125,000 = 320,000.
TEST(RabPrintFigures, AnalysisSumsDEF) {
    // Labour 0.5 x 100,000 + 0.2 x 150,000; material 3 x 65,000 + 0.5 x 250,000;
    // equipment 0.1 x 50,000.
    const double tenaga = ComponentLinesSum({Line("L1", 100000, 0.5), Line("L2", 150000, 0.2)});
    const double material = ComponentLinesSum({Line("M1", 65000, 3), Line("M2", 250000, 0.5)});
    const double alat = ComponentLinesSum({Line("E1", 50000, 0.1)});
    EXPECT_DOUBLE_EQ(tenaga, 80000);
    EXPECT_DOUBLE_EQ(material, 320000);
    EXPECT_DOUBLE_EQ(alat, 5000);
    // An empty list sums to exactly 0, not merely near it.
    EXPECT_EQ(ComponentLinesSum({}), 0.0);

    // The sheet (model 1) and the form (model 2) must give the same D, E and F for the same
    // inputs; with HargaFaktor 1.1, E is 10 % of D = 80,000 + 320,000 + 5,000.
    for (const AnalisisFigures& f : {AnalisisSheetFigures(tenaga, material, alat, 1.1),
                                     AnalisisFormFigures(tenaga, material, alat, 1.1)}) {
        EXPECT_DOUBLE_EQ(f.D, 405000);          // D = A + B + C
        EXPECT_NEAR(f.E, 40500, 1e-6);          // E = D x 10 %
        EXPECT_NEAR(f.F, 445500, 1e-6);         // F = D x HargaFaktor = D + E
        EXPECT_NEAR(f.F, f.D + f.E, 1e-6);
    }
    // A price reduction gives a negative overhead.
    const AnalisisFigures down = AnalisisSheetFigures(100, 0, 0, 0.95);
    EXPECT_NEAR(down.E, -5, 1e-9);
    EXPECT_NEAR(down.F, 95, 1e-9);
    // No price change: E is 0 and F equals D.
    const AnalisisFigures none = AnalisisFormFigures(1, 2, 3, 1.0);
    EXPECT_EQ(none.E, 0.0);
    EXPECT_EQ(none.F, none.D);
}

TEST(RabPrintFigures, DivisionSubtotalsAreTheSumOfTheirAmounts) {
    const std::vector<TVorb> items = {
        Item("D1", 10, 1500),          // 15,000
        Item("D2", 2, 700),            // another division
        Item("D1", 0, 0, 1),           // a sub-division heading: no amount
        Item("D1", 4, 250.5, 2),       // inside the sub-division: 1,002
        Item("D1", 99, 99, 3),         // a remark line: no amount
        Item("d1", 1, 1000),           // another code (letter case counts)
    };
    // The index maps each division code to the positions of its items in input order, with keys
    // compared case-sensitively, so "d1" gets its own entry.
    const auto byDivisi = IndexItemsByDivisi(items);
    // The heading (2) and the remark (4) are indexed too; only DivisionSubtotal leaves them out:
    // 15,000 + 4 x 250.5 = 16,002.
    EXPECT_EQ(byDivisi.value("D1"), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(DivisionSubtotal(items, byDivisi.value("D1")), 16002);
    EXPECT_DOUBLE_EQ(DivisionSubtotal(items, byDivisi.value("D2")), 1400);
    EXPECT_DOUBLE_EQ(DivisionSubtotal(items, byDivisi.value("d1")), 1000);
    // value() on a missing key gives an empty list, whose subtotal is 0.
    EXPECT_EQ(DivisionSubtotal(items, byDivisi.value("D9")), 0.0);  // a division without items
}

// B is A x PPN % to the whole rupiah, with halves going to the even rupiah (4.5 to 4, 5.5 to 6). C
// is A plus PPN to the whole rupiah. R cuts C to thousands toward zero: 1,358,025 to 1,358,000,
// 880 to 0, -1,500 to -1,000.
TEST(RabPrintFigures, Recapitulation) {
    struct Case {
        const char* rule;
        std::vector<double> subtotals;
        double ppn;
        double a, b, c, r;
    } cases[] = {
        {"no PPN: B is 0, C is A to whole rupiah", {1000.4, 2000.2}, 0, 3000.6, 0, 3001, 3000},
        {"B exactly halfway goes to the even rupiah", {45}, 10, 45, 4, 50, 0},
        {"B halfway up to the even rupiah; C just above its half", {55}, 10, 55, 6, 61, 0},
        {"C and R of the usual case", {1223445.657657}, 11, 1223445.657657, 134579, 1358025, 1358000},
        {"an inexact product still rounds to the thousand (13 % on 100,000)", {100000}, 13, 100000, 13000, 113000, 113000},
        {"a total with PPN below 1000 rounds to 0", {800}, 10, 800, 80, 880, 0},
        {"a negative total is cut toward zero", {-1364}, 10, -1364, -136, -1500, -1000},
        {"no division", {}, 11, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const RekapFigures f = ComputeRekapFigures(c.subtotals, c.ppn);
        EXPECT_NEAR(f.A, c.a, 1e-6) << c.rule;
        // B, C and R are compared exactly because they are whole numbers; A keeps its fraction and
        // gets a tolerance.
        EXPECT_EQ(f.B, c.b) << c.rule;
        EXPECT_EQ(f.C, c.c) << c.rule;
        EXPECT_EQ(f.R, c.r) << c.rule;
    }
    // C comes from A directly, not from the printed A + B.
    const RekapFigures f = ComputeRekapFigures({10.5}, 10);
    EXPECT_EQ(f.B, 1);   // 1.05
    EXPECT_EQ(f.C, 12);  // 11.55
}

TEST(RabPrintFigures, WordsEndInRupiah) {
    EXPECT_EQ(RekapWords(1358000), QStringLiteral("satu juta tiga ratus lima puluh delapan ribu rupiah."));
    EXPECT_EQ(RekapWords(113000), QStringLiteral("seratus tiga belas ribu rupiah."));
    // For 0 only the ending is checked.
    EXPECT_TRUE(RekapWords(0).endsWith(QStringLiteral(" rupiah.")));
}

// The indexed collectors of a whole document give exactly what the plain
// collectors give, analysis by analysis and division by division.
TEST(RabPrintFigures, IndexedCollectorsMatchThePlainOnes) {
    // Price-list entry with unit OH.
    auto price = [](const QString& kode, const QString& uraian, double harga) {
        TATM r;
        r.Kode = kode;
        r.Uraian = uraian;
        r.Satuan = QStringLiteral("OH");
        r.Harga = harga;
        return r;
    };
    // Coefficient line tying a resource code to an analysis code.
    auto line = [](const QString& analisis, const QString& kode, double koef) {
        TATM r;
        r.KodeAnalisis = analisis;
        r.Kode = kode;
        r.Koefisien = koef;
        return r;
    };
    // Analysis header placing an analysis in a division.
    auto header = [](const QString& kode, const QString& divisi) {
        TATM r;
        r.KodeAnalisis = kode;
        r.KodeDivisi = divisi;
        r.Uraian = QStringLiteral("Analisis ") + kode;
        r.Satuan = QStringLiteral("m3");
        return r;
    };
    // L1 has two price entries, and l1, m1 are lower-case twins, so that exact and duplicate code
    // matching is exercised.
    TenagaList = {price("L1", "Pekerja", 100), price("L2", "Tukang", 150), price("L1", "Pekerja lain", 110),
                  price("l1", "huruf kecil", 1)};
    MaterialList = {price("M1", "Semen", 65), price("m1", "semen kecil", 60)};
    AlatList = {price("E1", "Molen", 50)};
    // A.1 and a.1 both own lines, and A.2 uses L9, which has no price.
    KoefTenagaList = {line("A.1", "L1", 0.5), line("a.1", "L2", 0.2), line("A.2", "L9", 1), line("A.1", "l1", 3)};
    KoefMaterialList = {line("A.2", "M1", 2), line("A.1", "m1", 1), line("A.1", "M1", 4)};
    KoefAlatList = {line("A.1", "E1", 0.1)};
    // A.3 has a header but no component lines.
    AnalisisList = {header("A.1", "D1"), header("A.2", "D1"), header("a.1", "D2"), header("A.3", "D3")};

    const ComponentLineIndex index;
    // The codes differ in letter case from the headers, and A.3 (as a.3) has no lines, so matching
    // is checked both ways and on an empty result.
    for (const QString& code : {QStringLiteral("a.1"), QStringLiteral("a.2"), QStringLiteral("a.3"), QStringLiteral("A.1")}) {
        struct Pair {
            void (*plain)();
            void (ComponentLineIndex::*indexed)() const;
        } pairs[] = {{ListAnalisisTenaga, &ComponentLineIndex::ListTenaga},
                     {ListAnalisisMaterial, &ComponentLineIndex::ListMaterial},
                     {ListAnalisisAlat, &ComponentLineIndex::ListAlat}};
        for (const Pair& p : pairs) {
            // The plain collectors read CurKodeAnalisis and fill RekapList; their result is copied
            // first.
            CurKodeAnalisis = code;
            p.plain();
            const std::vector<TATM> expected = RekapList;
            // Seeding one blank entry makes an indexed collector that appended instead of
            // refilling fail the size check.
            RekapList = {TATM{}};
            (index.*p.indexed)();
            // ASSERT stops here on a size mismatch, so the loop below never reads past either
            // list.
            ASSERT_EQ(RekapList.size(), expected.size()) << code.toStdString();
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(RekapList[i].Kode, expected[i].Kode);
                EXPECT_EQ(RekapList[i].Uraian, expected[i].Uraian);
                EXPECT_EQ(RekapList[i].Harga, expected[i].Harga);
                EXPECT_EQ(RekapList[i].Koefisien, expected[i].Koefisien);
            }
        }
    }
    CurKodeAnalisis = QStringLiteral("a.1");
    ListAnalisisTenaga();
    // For a.1 the analysis code matches A.1 and a.1 regardless of case, but resource codes match
    // exactly: L1 gives its two price entries, L2 one and l1 one, 4 in all.
    EXPECT_EQ(RekapList.size(), 4u);  // L1 twice, L2, l1 (labour codes compared exactly)

    // Items use analyses A.1, a.2 and ls in divisions D1 and D2; ls has no header.
    TVorb u1, u2, u3;
    u1.KodeAnalisis = "A.1";
    u1.KodeDivisi = "D1";
    u1.HargaSatuan = 10;
    u2.KodeAnalisis = "a.2";
    u2.KodeDivisi = "D1";
    u2.HargaSatuan = 20;
    u3.KodeAnalisis = "ls";
    u3.KodeDivisi = "D2";
    UniqueItems = {u1, u2, u3};
    const UsedAnalysesIndex used;
    for (const QString& divisi : {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("d1")}) {
        // Both collectors take the division code from TempText; "d1" checks letter case.
        TempText = divisi;
        CollectUsedAnalyses();
        const std::vector<TATM> expected = UsedAnalisisList;
        // Cleared so that only the indexed collector's output is compared.
        UsedAnalisisList.clear();
        used.Collect();
        ASSERT_EQ(UsedAnalisisList.size(), expected.size()) << divisi.toStdString();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(UsedAnalisisList[i].KodeAnalisis, expected[i].KodeAnalisis);
            EXPECT_EQ(UsedAnalisisList[i].KodeDivisi, expected[i].KodeDivisi);
            EXPECT_EQ(UsedAnalisisList[i].Harga, expected[i].Harga);
        }
    }
    TempText = QStringLiteral("D1");
    used.Collect();
    // For D1: A.1 matches both the A.1 and a.1 headers, and a.2 matches A.2, giving 3.
    EXPECT_EQ(UsedAnalisisList.size(), 3u);  // A.1 and a.1 (both headers), A.2
}
