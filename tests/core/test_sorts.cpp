// Record sorts (order and stability) and the distinct-list builders.
#include "core/globals.h"
#include "core/sorts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Builds a record whose sort key is nomor (or mulai) and whose Durasi carries a tag, so that
// tags() after a sort shows where each original element ended up.
TVorb item(int nomor, int tag, int mulai = 0) {
    TVorb v;
    v.Nomor = nomor;
    v.Mulai = mulai;
    v.Durasi = tag; // marks the original position
    return v;
}
// Reads the tags back in array order; comparing this list is how each test checks both order and
// stability.
std::vector<int> tags(const std::vector<TVorb>& a) {
    std::vector<int> out;
    for (const TVorb& v : a) out.push_back(v.Durasi);
    return out;
}
// Puts the same text in all four text keys, so one fixture serves each of the text sorts; RecNo
// carries the tag.
TATM atm(const QString& text, int tag) {
    TATM t;
    t.Uraian = text;
    t.KodeDivisi = text;
    t.KodeAnalisis = text;
    t.Satuan = text;
    t.RecNo = tag;
    return t;
}
std::vector<int> tags(const std::vector<TATM>& a) {
    std::vector<int> out;
    for (const TATM& v : a) out.push_back(v.RecNo);
    return out;
}

// The bubble sort as the rules describe it (swap when the next key comes
// strictly first; repeat until a pass makes no swap), as a reference.
template <typename T, typename Less>
void bubble(std::vector<T>& a, int last, Less less) {
    // last is the index of the final element taken part: pairs are compared up to (last-1, last),
    // so with last -1 or 0 no swap happens. Only a strictly smaller next key swaps, so equal keys
    // never pass each other and the result is stable.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i < last; ++i)
            if (less(a[size_t(i) + 1], a[size_t(i)])) {
                std::swap(a[size_t(i)], a[size_t(i) + 1]);
                swapped = true;
            }
    }
}

} // namespace

// An empty array with -1 as the last index and a single element with 0 must come back as they
// were.
TEST(Sorts, EmptyAndSingleArraysStayUnchanged) {
    std::vector<TVorb> none;
    SortItemsByNomorAsc(none, -1);
    SortItemsByNomorDesc(none);
    EXPECT_TRUE(none.empty());
    std::vector<TVorb> one = {item(5, 1)};
    SortItemsByMulai(one, 0);
    EXPECT_EQ(tags(one), std::vector<int>({1}));
    std::vector<TATM> atms;
    SortAtmByUraian(atms, -1);
    EXPECT_TRUE(atms.empty());
}

TEST(Sorts, NumberSortsAreStable) {
    // Keys 3,1,3,-2,1 with tags 0 to 4: ascending gives -2(3), 1(1), 1(4), 3(0), 3(2), each pair
    // of equal keys keeping tag order.
    std::vector<TVorb> a = {item(3, 0), item(1, 1), item(3, 2), item(-2, 3), item(1, 4)};
    SortItemsByNomorAsc(a);
    EXPECT_EQ(tags(a), std::vector<int>({3, 1, 4, 0, 2}));
    std::vector<TVorb> d = {item(3, 0), item(1, 1), item(3, 2), item(-2, 3), item(1, 4)};
    SortItemsByNomorDesc(d);
    EXPECT_EQ(tags(d), std::vector<int>({0, 2, 1, 4, 3})); // highest first, equal keep order
    // Nomor is 0 everywhere, so only Mulai decides: keys 4,2,4,0 give 0(3), 2(1), 4(0), 4(2).
    std::vector<TVorb> m = {item(0, 0, 4), item(0, 1, 2), item(0, 2, 4), item(0, 3, 0)};
    SortItemsByMulai(m);
    EXPECT_EQ(tags(m), std::vector<int>({3, 1, 0, 2}));
}

TEST(Sorts, OnlyElementsUpToLastAreSorted) {
    std::vector<TVorb> a = {item(3, 0), item(2, 1), item(1, 2), item(0, 3)};
    // With last 2 only indexes 0 to 2 (keys 3,2,1) are sorted, to 1,2,3; key 0 at index 3 stays
    // put.
    SortItemsByNomorAsc(a, 2);
    EXPECT_EQ(tags(a), std::vector<int>({2, 1, 0, 3}));
    // Keys are now 1,2,3,0; a last past the end sorts all four, to 0(3), 1(2), 2(1), 3(0).
    SortItemsByNomorAsc(a, 99); // beyond the end: the whole array
    EXPECT_EQ(tags(a), std::vector<int>({3, 2, 1, 0}));
}

TEST(Sorts, TextsCompareByteByByte) {
    std::vector<TATM> a = {atm("abc", 0), atm("Zebra", 1), atm("ab", 2), atm("a", 3), atm("", 4),
                           atm(QString::fromUtf8("é"), 5), atm("Abc", 6), atm("ab", 7)};
    SortAtmByUraian(a);
    // "" < "Abc" < "Zebra" < "a" < "ab" < "ab" < "abc" < "é" (0xC3 above ASCII)
    EXPECT_EQ(tags(a), std::vector<int>({4, 6, 1, 3, 2, 7, 0, 5}));
    // Unary plus turns each captureless lambda into a function pointer, so the three share one
    // type in the initializer list.
    for (auto sortBy : {+[](std::vector<TATM>& v) { SortAtmByKodeDivisi(v); },
                        +[](std::vector<TATM>& v) { SortAtmByKodeAnalisis(v); },
                        +[](std::vector<TATM>& v) { SortAtmBySatuan(v); }}) {
        // Byte order puts 'B' (0x42) before 'a' (0x61); the two "b" keep their order, tag 0 before
        // tag 3.
        std::vector<TATM> b = {atm("b", 0), atm("B", 1), atm("a", 2), atm("b", 3)};
        sortBy(b);
        EXPECT_EQ(tags(b), std::vector<int>({1, 2, 0, 3}));
    }
    // Byte order of UTF-8 differs from UTF-16 order for characters above U+FFFF.
    std::vector<TATM> c = {atm(QString::fromUtf8("\xF0\x9F\x98\x80"), 0), atm(QString::fromUtf8("\xEF\xBC\xA1"), 1)};
    // The leading byte 0xEF of the three-byte character is below the 0xF0 of the four-byte one, so
    // tag 1 comes first.
    SortAtmByUraian(c);
    EXPECT_EQ(tags(c), std::vector<int>({1, 0}));
}

TEST(Sorts, SortAnalisisListSortsTheGlobalList) {
    // Sets the global list directly; every text field of a fixture holds the same letter, so "a"
    // (tag 1) comes first whichever key the sort uses.
    AnalisisList = {atm("b", 0), atm("a", 1)};
    SortAnalisisList();
    EXPECT_EQ(tags(AnalisisList), std::vector<int>({1, 0}));
}

TEST(Sorts, SameResultAsTheBubbleSortOnRandomData) {
    // A fixed seed makes every run repeat the same rounds of data.
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<TVorb> a;
        const int n = int(rng() % 40);
        // Nomor keys from -3 to 3 over up to 39 elements give many ties, which is where an
        // unstable sort would differ from the bubble reference.
        for (int i = 0; i < n; ++i) a.push_back(item(int(rng() % 7) - 3, i, int(rng() % 5)));
        // last is -1 for an empty array, else a random index below n, so partial sorts are
        // compared too.
        const int last = n == 0 ? -1 : int(rng() % size_t(n));
        auto ref = a;
        // The reference swaps when the next Nomor is strictly greater: descending order with ties
        // kept in place.
        bubble(ref, last, [](const TVorb& x, const TVorb& y) { return x.Nomor > y.Nomor; });
        SortItemsByNomorDesc(a, last);
        EXPECT_EQ(tags(a), tags(ref));

        std::vector<TATM> t;
        for (int i = 0; i < n; ++i) t.push_back(atm(QString(QChar(u"aAbB"[rng() % 4])), i));
        auto tref = t;
        // Comparing the UTF-8 forms as QByteArray gives the byte order the text sort must match;
        // n-1 covers the whole array.
        bubble(tref, n - 1, [](const TATM& x, const TATM& y) { return x.Uraian.toUtf8() < y.Uraian.toUtf8(); });
        SortAtmByUraian(t);
        EXPECT_EQ(tags(t), tags(tref));
    }
}

TEST(DistinctLists, Resources) {
    std::vector<TATM> a;
    TATM r;
    r.Kind = 3;
    r.Kode = "M.1";
    r.Uraian = "Semen";
    r.Satuan = "zak";
    r.Harga = 50.0;
    r.KodeDivisi = "ket";
    r.KodeAnalisis = "A";
    r.Koefisien = 3.0;
    r.RecNo = 8;
    a.push_back(r);
    TATM r2 = r;
    // Same Kode "M.1" as the first record but another Uraian: only the first record with a code is
    // kept, so "Semen" stays.
    r2.Uraian = "Semen lain";
    a.push_back(r2);
    TATM r3 = r;
    r3.Kode = "m.1"; // differs only in letter case: kept
    a.push_back(r3);
    // Uraian and Harga are copied into RekapList, while Kind, KodeAnalisis, Koefisien and RecNo
    // are not carried over and come out zero or empty.
    CollectDistinctResources(a);
    ASSERT_EQ(RekapList.size(), 2u);
    EXPECT_EQ(RekapList[0].Uraian, "Semen");
    EXPECT_EQ(RekapList[0].Harga, 50.0);
    EXPECT_EQ(RekapList[0].Kind, 0);
    EXPECT_TRUE(RekapList[0].KodeAnalisis.isEmpty());
    EXPECT_EQ(RekapList[0].Koefisien, 0.0);
    EXPECT_EQ(RekapList[0].RecNo, 0);
    EXPECT_EQ(RekapList[1].Kode, "m.1");
    // The second argument is the last index taken, as in the sorts: 0 reads only the first record,
    // -1 none, and each call refills RekapList from scratch.
    CollectDistinctResources(a, 0);
    EXPECT_EQ(RekapList.size(), 1u);
    CollectDistinctResources(a, -1);
    EXPECT_TRUE(RekapList.empty());
}

TEST(DistinctLists, DivisiAndAnalisis) {
    auto v = [](const QString& div, const QString& ana, uint16_t sub, int nomor) {
        TVorb t;
        t.KodeDivisi = div;
        t.KodeAnalisis = ana;
        t.SubDivisi = sub;
        t.Nomor = nomor;
        t.Volume = nomor;
        t.HargaSatuan = 10.0 * nomor;
        t.Satuan = "m";
        t.Uraian = "u" + ana;
        t.RecNo = 77;
        t.Pendahulu = "1+2";
        return t;
    };
    const std::vector<TVorb> a = {v("D1", "A", 1, 1), v("D1", "B", 0, 2), v("D2", "A", 2, 3),
                                  v("D2", "B", 3, 4), v("D3", "C", 3, 5), v("D1", "a", 0, 6)};
    // One entry per KodeDivisi in first-seen order: D1 from the first record (KodeAnalisis "A"),
    // D2, and D3 with its Nomor 5.
    CollectDistinctDivisi(a);
    ASSERT_EQ(UniqueItems.size(), 3u);
    EXPECT_EQ(UniqueItems[0].KodeAnalisis, "A");
    EXPECT_EQ(UniqueItems[2].KodeDivisi, "D3");
    EXPECT_EQ(UniqueItems[2].Nomor, 5);
    EXPECT_EQ(UniqueItems[2].Volume, 0.0); // not carried
    // The records with SubDivisi 1 and 3 are left out; of the rest, "A" from D2 and "a" from D1
    // are both kept, so codes are not compared case-blind.
    CollectDistinctAnalisis(a);
    ASSERT_EQ(UniqueItems.size(), 3u); // B (0), A (2), a (0); the headings and remarks skipped
    EXPECT_EQ(UniqueItems[0].KodeAnalisis, "B");
    // Nomor 2 gives HargaSatuan 20 and Volume 2; unlike the division list these carry over, while
    // RecNo 77 and Pendahulu "1+2" are cleared.
    EXPECT_EQ(UniqueItems[0].Nomor, 2);
    EXPECT_EQ(UniqueItems[0].HargaSatuan, 20.0);
    EXPECT_EQ(UniqueItems[0].Volume, 2.0);
    EXPECT_EQ(UniqueItems[0].Satuan, "m");
    EXPECT_EQ(UniqueItems[0].Uraian, "uB");
    EXPECT_EQ(UniqueItems[0].KodeDivisi, "D1");
    EXPECT_EQ(UniqueItems[0].RecNo, 0);
    EXPECT_TRUE(UniqueItems[0].Pendahulu.isEmpty());
    EXPECT_EQ(UniqueItems[1].KodeAnalisis, "A");
    EXPECT_EQ(UniqueItems[1].Nomor, 3);
    EXPECT_EQ(UniqueItems[2].KodeAnalisis, "a");
}

TEST(DistinctLists, TanggalKirim) {
    auto d = [](double date, const QString& kode, double vol) {
        TVorb t;
        t.HargaSatuan = date;
        t.KodeAnalisis = kode;
        t.Uraian = "n" + kode;
        t.Volume = vol;
        return t;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // HargaSatuan holds the date value. Eight records give six: M3 repeats M1's date 41703 and
    // Z2's -0 matches Z, so both drop, while each NaN stays.
    CollectTanggalKirim({d(41703.0, "M1", 5), d(41702.0, "M2", 1), d(41703.0, "M3", 2), d(41702.5, "M4", 3),
                         d(0.0, "Z", 1), d(-0.0, "Z2", 1), d(nan, "N1", 1), d(nan, "N2", 1)});
    ASSERT_EQ(TanggalKirimList.size(), 6u);
    EXPECT_EQ(TanggalKirimList[0].HargaSatuan, 41703.0);
    EXPECT_EQ(TanggalKirimList[0].KodeAnalisis, "M1");
    // The first record for a date is kept as it is: M1's volume 5, neither M3's 2 nor a sum.
    EXPECT_EQ(TanggalKirimList[0].Volume, 5.0);
    EXPECT_EQ(TanggalKirimList[1].HargaSatuan, 41702.0); // order of first appearance, not sorted
    EXPECT_EQ(TanggalKirimList[2].HargaSatuan, 41702.5); // other time of day: another date value
    EXPECT_EQ(TanggalKirimList[3].KodeAnalisis, "Z");    // 0 and -0 are equal
    EXPECT_EQ(TanggalKirimList[4].KodeAnalisis, "N1");   // a NaN equals nothing
    EXPECT_EQ(TanggalKirimList[5].KodeAnalisis, "N2");
    // An empty input leaves an empty list, so each call clears the previous result.
    CollectTanggalKirim({});
    EXPECT_TRUE(TanggalKirimList.empty());
}
