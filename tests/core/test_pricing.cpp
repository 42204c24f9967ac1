// Unit price of an analysis and the bill figures, against the rules of the
// computation written out literally in the test.
#include "core/globals.h"
#include "core/pricing.h"
#include "core/sorts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Only Kode and Harga take part in the subtotal rules.
TATM price(const QString& kode, double harga) {
    TATM t;
    t.Kode = kode;
    t.Harga = harga;
    return t;
}
// The division defaults to "D". SubtotalsAndTotalInOrder shows that a different division still
// counts toward the subtotal.
TATM line(const QString& kodeAnalisis, const QString& kode, double koef, const QString& div = "D") {
    TATM t;
    t.KodeAnalisis = kodeAnalisis;
    t.Kode = kode;
    t.Koefisien = koef;
    t.KodeDivisi = div;
    return t;
}

// Lower-cases only ASCII A-Z, with the same behaviour LowerAZ is tested for, so the reference sum
// does not call the code under test.
QString lowerAz(const QString& s) {
    QString o;
    for (QChar c : s) o += (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
    return o;
}

// The subtotal as the rules state it: every line, every price item, no index.
double literalSum(const std::vector<TATM>& lines, const std::vector<TATM>& prices, bool lowerResource,
                  const QString& cur) {
    double sum = 0.0;
    for (const TATM& l : lines) {
        // The line's analysis code is lower-cased but cur is compared as given, so a cur with a
        // capital letter matches no line.
        if (lowerAz(l.KodeAnalisis) != cur) continue;
        for (const TATM& p : prices) {
            // Labour codes compare exactly. Material and equipment codes compare after
            // lower-casing, selected by lowerResource.
            const bool same = lowerResource ? lowerAz(p.Kode) == lowerAz(l.Kode) : p.Kode == l.Kode;
            // Each product is taken in long double and added to the running sum in long double.
            // The sum is then rounded to double, once per matching pair.
            if (same) sum = double((long double)sum + (long double)p.Harga * (long double)l.Koefisien);
        }
    }
    return sum;
}

void clearLists() {
    TenagaList.clear();
    MaterialList.clear();
    AlatList.clear();
    KoefTenagaList.clear();
    KoefMaterialList.clear();
    KoefAlatList.clear();
    // Invalidating after the clear keeps an index built by an earlier test from being reused.
    InvalidatePricingIndex();
}

double unitPrice(const QString& cur) {
    // The computation reads the global CurKodeAnalisis and fills the Jumlah* subtotals and
    // HargaSatuanAnalisis, so the code must be set first.
    CurKodeAnalisis = cur;
    ComputeHargaSatuanAhsp();
    return HargaSatuanAnalisis;
}

} // namespace

TEST(Pricing, LowerAZOnlyTouchesAsciiCapitals) {
    EXPECT_EQ(LowerAZ(QString::fromUtf8("AbC.1-ÉZ")), QString::fromUtf8("abc.1-Éz"));
    EXPECT_TRUE(IsHandPricedCode("LS"));
    EXPECT_TRUE(IsHandPricedCode("Taksir"));
    EXPECT_TRUE(IsHandPricedCode("dihit"));
    EXPECT_FALSE(IsHandPricedCode("ls "));
}

TEST(Pricing, SubtotalsAndTotalInOrder) {
    clearLists();
    TenagaList = {price("L.1", 100.0), price("L.2", 150.0)};
    MaterialList = {price("M.1", 40.0)};
    AlatList = {price("A.1", 1000.0)};
    // For "a.1", labour gives 2 x 100 + 0.5 x 150 = 275, because the line code "A.1" lower-cases
    // to a.1; the "b" line is skipped. Material gives 1.5 x 40 = 60 and equipment 0.01 x 1000 =
    // 10.
    KoefTenagaList = {line("a.1", "L.1", 2.0), line("A.1", "L.2", 0.5), line("b", "L.1", 9.0)};
    KoefMaterialList = {line("A.1", "M.1", 1.5)};
    KoefAlatList = {line("a.1", "A.1", 0.01, "other division")};
    EXPECT_EQ(unitPrice("a.1"), 10.0 + 275.0 + 60.0);
    EXPECT_EQ(JumlahTenaga, 275.0);
    EXPECT_EQ(JumlahMaterial, 60.0);
    EXPECT_EQ(JumlahAlat, 10.0);
}

TEST(Pricing, EdgeCases) {
    clearLists();
    // Two price items share L.1, so one line for L.1 adds both prices: 100 + 20 = 120.
    TenagaList = {price("L.1", 100.0), price("L.1", 20.0), price("Ldup", 1.0)};
    MaterialList = {price("m.semen", 50.0)};
    AlatList = {price("ALAT", 7.0)};
    // "l.1" misses L.1 because labour codes compare exactly, while M.SEMEN and alat match their
    // lower-case material and equipment prices.
    KoefTenagaList = {line("x", "L.1", 1.0), line("case", "l.1", 1.0), line("none", "NOPRICE", 3.0)};
    KoefMaterialList = {line("case", "M.SEMEN", 2.0), line("none", "nothing", 1.0)};
    KoefAlatList = {line("case", "alat", 1.0)};
    struct Case {
        const char* cur;
        double tenaga, material, alat;
    } cases[] = {
        {"x", 120.0, 0, 0},          // duplicate labour codes both add
        {"case", 0.0, 100.0, 7.0},   // labour exact, material/equipment lower-cased
        {"none", 0.0, 0.0, 0.0},     // codes without a price item add nothing
        {"empty", 0.0, 0.0, 0.0},    // no lines at all
        {"X", 0.0, 0.0, 0.0},        // a capital letter in CurKodeAnalisis matches no line
    };
    for (const Case& c : cases) {
        unitPrice(c.cur);
        EXPECT_EQ(JumlahTenaga, c.tenaga) << c.cur;
        EXPECT_EQ(JumlahMaterial, c.material) << c.cur;
        EXPECT_EQ(JumlahAlat, c.alat) << c.cur;
    }
    // Letters outside A-Z are not lower-cased: É and é are different codes.
    MaterialList = {price(QString::fromUtf8("É1"), 5.0)};
    // Only the É1 line matches, giving 2 x 5 = 10; é1 stays a separate code.
    KoefMaterialList = {line("e", QString::fromUtf8("é1"), 1.0), line("e", QString::fromUtf8("É1"), 2.0)};
    CurKodeAnalisis = "e";
    SumAhspMaterial();
    EXPECT_EQ(JumlahMaterial, 10.0);
}

TEST(Pricing, ProductsAndSumsInExtendedPrecision) {
    // The expected value only comes out with at least a 64-bit mantissa, so the test is skipped
    // where long double is narrower.
    if (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "no extended precision here";
    clearLists();
    // With a = 1 + 2^-30, a x a = 1 + 2^-29 + 2^-60. Rounded to double first, the 2^-60 term would
    // fall below the last bit of 1 + 2^-29.
    const double a = 1.0 + std::ldexp(1.0, -30);
    TenagaList = {price("P", 1.0), price("Q", a)};
    KoefTenagaList = {line("k", "P", -1.0), line("k", "Q", a)};
    CurKodeAnalisis = "k";
    SumAhspTenaga();
    // -1 + (1 + 2^-29 + 2^-60): the 2^-60 survives only when the product is
    // kept in extended precision until it is added.
    EXPECT_EQ(JumlahTenaga, std::ldexp(1.0, -29) + std::ldexp(1.0, -60));
}

TEST(Pricing, IndexFollowsChangedLists) {
    clearLists();
    TenagaList = {price("L.1", 100.0)};
    KoefTenagaList = {line("a", "L.1", 1.0)};
    EXPECT_EQ(unitPrice("a"), 100.0);
    TenagaList.push_back(price("L.1", 5.0)); // a grown list
    EXPECT_EQ(unitPrice("a"), 105.0);
    TenagaList[0].Harga = 200.0; // a price changed in place
    EXPECT_EQ(unitPrice("a"), 205.0);
    TenagaList = {price("X", 1.0), price("L.1", 3.0)}; // filled anew, same size and storage
    EXPECT_EQ(unitPrice("a"), 3.0);
    KoefTenagaList = {line("b", "L.1", 1.0), line("a", "X", 2.0)}; // grown: noticed without a call
    EXPECT_EQ(unitPrice("a"), 2.0);
    EXPECT_EQ(unitPrice("b"), 3.0);
    TenagaList[0].Uraian = "z";
    TenagaList[1].Uraian = "a";
    SortAtmByUraian(TenagaList); // reordered in place
    EXPECT_EQ(unitPrice("a"), 2.0);
    // After the sort, element 0 is the L.1 item (Uraian "a"). Renaming it to Y leaves "b" with no
    // price. The index is invalidated explicitly for this in-place code change.
    TenagaList[0].Kode = "Y"; // a code changed in place
    InvalidatePricingIndex();
    EXPECT_EQ(unitPrice("b"), 0.0);
}

TEST(Pricing, MatchesTheLiteralRulesOnRandomData) {
    // The fixed seed gives the same lists on every run, so a failure can be reproduced.
    std::mt19937 rng(12345);
    // Names differ only in case or by a dot, so the exact and lower-cased matching rules give
    // different results.
    const QStringList codes = {"a", "A", "b", "B.1", "b.1", "c", "C", "d"};
    const QStringList analyses = {"x", "X", "y", "Y.2", "y.2", "z"};
    auto pick = [&](const QStringList& l) { return l[int(rng() % l.size())]; };
    // An integer below a million scaled by a power of two, minus 3, is exact in a double and may
    // be negative.
    auto value = [&]() { return std::ldexp(double(rng() % 1000000), -int(rng() % 20)) - 3.0; };
    for (int round = 0; round < 30; ++round) {
        clearLists();
        for (auto* prices : {&TenagaList, &MaterialList, &AlatList})
            for (int i = 0; i < 12; ++i) prices->push_back(price(pick(codes), value()));
        for (auto* lines : {&KoefTenagaList, &KoefMaterialList, &KoefAlatList})
            for (int i = 0; i < 40; ++i) lines->push_back(line(pick(analyses), pick(codes), value()));
        for (const QString& a : analyses) {
            // Only lower-cased names are tried, because a current code with a capital letter
            // matches no line.
            const QString cur = lowerAz(a);
            unitPrice(cur);
            EXPECT_EQ(JumlahTenaga, literalSum(KoefTenagaList, TenagaList, false, cur));
            EXPECT_EQ(JumlahMaterial, literalSum(KoefMaterialList, MaterialList, true, cur));
            EXPECT_EQ(JumlahAlat, literalSum(KoefAlatList, AlatList, true, cur));
            // EXPECT_EQ on doubles: the total must be added in exactly this order, equipment then
            // labour then material.
            EXPECT_EQ(HargaSatuanAnalisis, JumlahAlat + JumlahTenaga + JumlahMaterial);
        }
    }
}

TEST(Pricing, BillFigures) {
    RabItems.clear();
    RabDivisi.clear();
    FindMaxNoItem();
    FindMaxNoDivisi();
    // With empty lists both maxima are 0 and the total is 0.0.
    ComputeTotalRab();
    EXPECT_EQ(MaxNoItem, 0);
    EXPECT_EQ(MaxNoDivisi, 0);
    EXPECT_EQ(TotalRab, 0.0);

    auto item = [](int nomor, uint16_t sub, double vol, double harga) {
        TVorb v;
        v.Nomor = nomor;
        v.SubDivisi = sub;
        v.Volume = vol;
        v.HargaSatuan = harga;
        return v;
    };
    // TotalRab is 700 = 2 x 100 + 1 x 500, so only the SubDivisi 0 and 2 items are summed; the 1,
    // 3 and 4 items add nothing. The maximum number is 7, with -5 ignored.
    RabItems = {item(3, 0, 2.0, 100.0), item(-5, 1, 9.0, 9.0), item(7, 2, 1.0, 500.0), item(2, 3, 4.0, 4.0),
                item(1, 4, 3.0, 3.0)};
    FindMaxNoItem();
    EXPECT_EQ(MaxNoItem, 7);
    ComputeTotalRab();
    EXPECT_EQ(TotalRab, 700.0);
    RabItems = {item(0, 0, 1, 1), item(-2, 0, 1, 1)};
    FindMaxNoItem();
    EXPECT_EQ(MaxNoItem, 0);
    // Division records reuse TVorb, and only Nomor takes part in their maximum.
    RabDivisi = {item(4, 0, 0, 0), item(9, 0, 0, 0)};
    FindMaxNoDivisi();
    EXPECT_EQ(MaxNoDivisi, 9);

    RabItems = {item(1, 0, 1.0, 1000000.0)};
    ComputeTotalRab();
    PpnPersen = 10.0;
    // 10 percent PPN on 1,000,000 gives 1,100,000. PpnPersen is a global, so it is reset
    // afterwards.
    EXPECT_DOUBLE_EQ(GrandTotalWithPpn(), 1100000.0);
    PpnPersen = 0.0;
}
