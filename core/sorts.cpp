/*
 * Sorts the first last + 1 records of item and resource arrays stably in place, and builds the
 * distinct lists RekapList, UniqueItems and TanggalKirimList from the first occurrence of each
 * key. Integer keys go straight to std::stable_sort. Text keys are encoded once per record into
 * their stored bytes; an index order is sorted on those bytes and the records are then moved into
 * it. Sorting any of the six pricing or coefficient lists calls InvalidatePricingIndex. The
 * overloads without `last` take the whole array, so an empty array gives -1 and nothing happens.
 */
#include "core/sorts.h"

#include "core/globals.h"
#include "core/pricing.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// How many records index `last` covers, clamped to the array: last -1 gives 0, last 9 on a
// 5-record array gives 5, last 2 gives 3.
size_t countOf(size_t size, int last) {
    if (last < 0) return 0;
    return std::min(size, size_t(last) + 1);
}

// Reorders a[0..n) by the stable order of `keys` (one per element).
template <typename Rec, typename Key, typename Less>
void permuteByKeys(std::vector<Rec>& a, size_t n, const std::vector<Key>& keys, Less less) {
    // Sorting indices lets each comparison read a precomputed key, and the stable sort keeps
    // records with equal keys in list order.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return less(keys[x], keys[y]); });
    std::vector<Rec> sorted;
    sorted.reserve(n);
    // Records are moved out in sorted order and then moved back over a[0..n); records past n keep
    // their places.
    for (size_t i : order) sorted.push_back(std::move(a[i]));
    std::move(sorted.begin(), sorted.end(), a.begin());
}

// Byte order of the stored texts; the shorter first when it begins the other.
bool bytesLess(const QByteArray& x, const QByteArray& y) {
    const qsizetype n = std::min(x.size(), y.size());
    // memcmp is skipped when either text is empty, so the size test below puts an empty text
    // before any other.
    const int c = n ? std::memcmp(x.constData(), y.constData(), size_t(n)) : 0;
    if (c != 0) return c < 0;
    return x.size() < y.size();
}

template <typename Field>
void sortVorbByInt(std::vector<TVorb>& a, int last, Field field, bool descending) {
    const size_t n = countOf(a.size(), last);
    if (n < 2) return;
    // Only a[0..n) is sorted; records past n stay where they are.
    std::stable_sort(a.begin(), a.begin() + std::ptrdiff_t(n), [&](const TVorb& x, const TVorb& y) {
        return descending ? field(x) > field(y) : field(x) < field(y);
    });
}

template <typename Field>
void sortAtmByText(std::vector<TATM>& a, int last, Field field) {
    const size_t n = countOf(a.size(), last);
    if (n >= 2) {
        std::vector<QByteArray> keys;
        keys.reserve(n);
        // Encoding each key once costs n encodings instead of two per comparison.
        for (size_t i = 0; i < n; ++i) keys.push_back(EncodeStoredText(field(a[i])));
        permuteByKeys(a, n, keys, bytesLess);
    }
    // A reordered price or coefficient list needs a fresh pricing index.
    if (&a == &TenagaList || &a == &MaterialList || &a == &AlatList || &a == &KoefTenagaList ||
        &a == &KoefMaterialList || &a == &KoefAlatList)
        InvalidatePricingIndex();
}

// Last index of the whole array; -1 for an empty one, which countOf turns into no records.
int whole(const std::vector<TVorb>& a) { return int(a.size()) - 1; }
int whole(const std::vector<TATM>& a) { return int(a.size()) - 1; }

} // namespace

void SortItemsByNomorAsc(std::vector<TVorb>& a, int last) {
    sortVorbByInt(a, last, [](const TVorb& r) { return r.Nomor; }, false);
}
void SortItemsByNomorAsc(std::vector<TVorb>& a) { SortItemsByNomorAsc(a, whole(a)); }
void SortItemsByNomorDesc(std::vector<TVorb>& a, int last) {
    sortVorbByInt(a, last, [](const TVorb& r) { return r.Nomor; }, true);
}
void SortItemsByNomorDesc(std::vector<TVorb>& a) { SortItemsByNomorDesc(a, whole(a)); }
void SortItemsByMulai(std::vector<TVorb>& a, int last) {
    sortVorbByInt(a, last, [](const TVorb& r) { return r.Mulai; }, false);
}
void SortItemsByMulai(std::vector<TVorb>& a) { SortItemsByMulai(a, whole(a)); }

void SortAtmByKodeDivisi(std::vector<TATM>& a, int last) {
    // The lambda returns a reference, so reading the key copies no QString.
    sortAtmByText(a, last, [](const TATM& r) -> const QString& { return r.KodeDivisi; });
}
void SortAtmByKodeDivisi(std::vector<TATM>& a) { SortAtmByKodeDivisi(a, whole(a)); }
void SortAtmByUraian(std::vector<TATM>& a, int last) {
    sortAtmByText(a, last, [](const TATM& r) -> const QString& { return r.Uraian; });
}
void SortAtmByUraian(std::vector<TATM>& a) { SortAtmByUraian(a, whole(a)); }
void SortAtmByKodeAnalisis(std::vector<TATM>& a, int last) {
    sortAtmByText(a, last, [](const TATM& r) -> const QString& { return r.KodeAnalisis; });
}
void SortAtmByKodeAnalisis(std::vector<TATM>& a) { SortAtmByKodeAnalisis(a, whole(a)); }
// Sorts the whole of AnalisisList, and, being one of the guarded lists, may also invalidate the
// pricing index.
void SortAnalisisList() { SortAtmByKodeAnalisis(AnalisisList); }
void SortAtmBySatuan(std::vector<TATM>& a, int last) {
    sortAtmByText(a, last, [](const TATM& r) -> const QString& { return r.Satuan; });
}
void SortAtmBySatuan(std::vector<TATM>& a) { SortAtmBySatuan(a, whole(a)); }

// ---- Distinct lists -----------------------------------------------------------------

namespace {

// The first record of each key among the first last + 1 records, in list
// order, passed through `copy`; records that `keep` refuses are skipped.
template <class Rec, class Key, class Keep, class Copy>
std::vector<Rec> distinctBy(const std::vector<Rec>& a, int last, Key key, Keep keep, Copy copy) {
    std::vector<Rec> out;
    // Keys match by exact QString equality, so texts that differ only in letter case count as
    // distinct.
    QSet<QString> seen;
    const size_t n = countOf(a.size(), last);
    for (size_t i = 0; i < n; ++i) {
        const Rec& r = a[i];
        if (!keep(r)) continue;
        const QString& k = key(r);
        if (seen.contains(k)) continue;
        seen.insert(k);
        out.push_back(copy(r));
    }
    return out;
}

}  // namespace

void CollectDistinctResources(const std::vector<TATM>& a, int last) {
    // distinctBy builds a fresh vector before the assignment, so RekapList could be passed as `a`:
    // it is read whole before it is replaced.
    RekapList = distinctBy(
        a, last, [](const TATM& r) -> const QString& { return r.Kode; }, [](const TATM&) { return true; },
        [](const TATM& r) {
            TATM e;
            e.Kode = r.Kode;
            e.Uraian = r.Uraian;
            e.Satuan = r.Satuan;
            e.Harga = r.Harga;
            e.KodeDivisi = r.KodeDivisi;
            return e;
        });
}
void CollectDistinctResources(const std::vector<TATM>& a) { CollectDistinctResources(a, whole(a)); }

void CollectDistinctDivisi(const std::vector<TVorb>& a, int last) {
    UniqueItems = distinctBy(
        a, last, [](const TVorb& r) -> const QString& { return r.KodeDivisi; }, [](const TVorb&) { return true; },
        [](const TVorb& r) {
            TVorb e;
            e.KodeAnalisis = r.KodeAnalisis;
            e.Uraian = r.Uraian;
            e.KodeDivisi = r.KodeDivisi;
            e.Nomor = r.Nomor;
            return e;
        });
}
void CollectDistinctDivisi(const std::vector<TVorb>& a) { CollectDistinctDivisi(a, whole(a)); }

void CollectDistinctAnalisis(const std::vector<TVorb>& a, int last) {
    UniqueItems = distinctBy(
        a, last, [](const TVorb& r) -> const QString& { return r.KodeAnalisis; },
        [](const TVorb& r) { return r.SubDivisi == 0 || r.SubDivisi == 2; },
        [](const TVorb& r) {
            TVorb e;
            e.KodeAnalisis = r.KodeAnalisis;
            e.Uraian = r.Uraian;
            e.Satuan = r.Satuan;
            e.HargaSatuan = r.HargaSatuan;
            e.KodeDivisi = r.KodeDivisi;
            e.Volume = r.Volume;
            e.Nomor = r.Nomor;
            return e;
        });
}
void CollectDistinctAnalisis(const std::vector<TVorb>& a) { CollectDistinctAnalisis(a, whole(a)); }

void CollectTanggalKirim(const std::vector<TVorb>& a, int last) {
    std::vector<TVorb> out;
    QSet<quint64> seen; // bit patterns of the dates seen (0.0 and -0.0 as one)
    const size_t n = countOf(a.size(), last);
    for (size_t i = 0; i < n; ++i) {
        const TVorb& r = a[i];
        const double date = r.HargaSatuan;
        if (!std::isnan(date)) { // a NaN date equals no other date
            // 0.0 == -0.0 holds, so both become +0.0 before their bits are taken; otherwise the
            // two bit patterns would list one date twice.
            const double norm = date == 0.0 ? 0.0 : date;
            quint64 bits;
            std::memcpy(&bits, &norm, sizeof bits);
            if (seen.contains(bits)) continue;
            seen.insert(bits);
        }
        // Reached for every NaN date and for the first occurrence of each other date.
        TVorb e;
        e.HargaSatuan = r.HargaSatuan;
        e.KodeAnalisis = r.KodeAnalisis;
        e.Uraian = r.Uraian;
        e.Volume = r.Volume;
        out.push_back(std::move(e));
    }
    // `out` is filled before the assignment, so `a` may be TanggalKirimList itself without being
    // changed while it is read.
    TanggalKirimList = std::move(out);
}
void CollectTanggalKirim(const std::vector<TVorb>& a) { CollectTanggalKirim(a, whole(a)); }
