/*
 * Builds, from the in-memory bill, coefficient and price lists, the shared lists that the printed
 * and exported documents read: resource quantities, per-analysis lump sums, the analyses of one
 * division and the priced lines of one analysis. The lookups are hash indexes from a code to list
 * positions, built once per call, so each bill item reaches its lines and prices without scanning
 * the whole lists. The free routines rebuild their index on every call. ComponentLineIndex and
 * UsedAnalysesIndex build theirs once and then answer many analyses or divisions. Several routines
 * take their input from CurKodeAnalisis or TempText, which the caller must set first.
 */
#include "documents/paper/collectors.h"

#include "core/globals.h"
#include "core/pricing.h"
#include "core/sorts.h"

#include <QHash>
#include <vector>

namespace {

// Positions of the elements of `list` by their key, list order kept inside
// each key.
template <typename Key>
QHash<QString, std::vector<int>> IndexBy(const std::vector<TATM>& list, Key key) {
    QHash<QString, std::vector<int>> index;
    index.reserve(qsizetype(list.size()));
    // operator[] creates the key's vector on first sight, so every key present in the list gets an
    // entry, and positions are appended in ascending order.
    for (size_t i = 0; i < list.size(); ++i) index[key(list[i])].push_back(int(i));
    return index;
}

// Only SubDivisi 0 and 2 are counted; every other value, including negatives, is skipped by the
// quantity collectors.
bool CountsInTotals(const TVorb& item) { return item.SubDivisi == 0 || item.SubDivisi == 2; }

// A resource of `price` (code, name, unit, price) with the given coefficient.
TATM PricedResource(const TATM& price, double koefisien) {
    TATM r;
    r.Kode = price.Kode;
    r.Uraian = price.Uraian;
    r.Satuan = price.Satuan;
    r.Harga = price.Harga;
    r.Koefisien = koefisien;
    return r;
}

// The raw quantity list of one resource group and its distinct resources.
void CollectQuantities(const std::vector<TATM>& lines, const std::vector<TATM>& prices,
                       std::vector<TATM>& raw, bool keepRecNo) {
    raw.clear();
    // Both keys are exact. Analysis codes differing only in letter case do not match here, unlike
    // ListAnalisis.
    const auto linesByAnalisis = IndexBy(lines, [](const TATM& r) { return r.KodeAnalisis; });
    const auto pricesByKode = IndexBy(prices, [](const TATM& r) { return r.Kode; });
    for (const TVorb& item : RabItems) {
        if (!CountsInTotals(item)) continue;
        const auto l = linesByAnalisis.constFind(item.KodeAnalisis);
        if (l == linesByAnalisis.constEnd()) continue;
        for (const int li : *l) {
            const TATM& line = lines[size_t(li)];
            const auto p = pricesByKode.constFind(line.Kode);
            if (p == pricesByKode.constEnd()) continue;
            // Every price item sharing the line's Kode gets its own element, so a resource listed
            // twice in a price list is counted twice.
            for (const int pi : *p) {
                const TATM& price = prices[size_t(pi)];
                // The quantity is coefficient times bill volume. For example, a line of 0.5 on an
                // item of volume 10 gives Koefisien 5.
                TATM q = PricedResource(price, line.Koefisien * item.Volume);
                q.KodeDivisi = price.KodeDivisi;
                if (keepRecNo) q.RecNo = price.RecNo;
                raw.push_back(std::move(q));
            }
        }
    }
    // RekapList is refilled from the raw list here, so any previous RekapList content is lost.
    CollectDistinctResources(raw);
    SortAtmByUraian(RekapList);
}

// RekapList's Koefisien := the total quantity of each resource in `raw`.
void FillTotals(const std::vector<TATM>& raw) {
    QHash<QString, double> totals;
    totals.reserve(qsizetype(RekapList.size()));
    // Sums in raw-list order, keyed by exact Kode. Two raw elements of code "T1" with 5 and 2.5
    // give 7.5.
    for (const TATM& r : raw) totals[r.Kode] += r.Koefisien;
    // A RekapList code absent from raw gets 0 rather than keeping its old value.
    for (TATM& r : RekapList) r.Koefisien = totals.value(r.Kode, 0.0);
}

enum class CodeMatch { Exact, Lowered };

// UniqueItems with each analysis's total volume and one group's part of its
// unit price.
void CollectBorongan(CodeMatch match, void (*groupSum)(), const double& subtotal) {
    CollectDistinctAnalisis(RabItems);
    QHash<QString, double> volumes;
    for (const TVorb& item : RabItems) {
        // The volume key and the lookup key use the same rule, so an item's volume is found
        // whenever its code is the same under that rule.
        const QString key = match == CodeMatch::Exact ? item.KodeAnalisis : LowerAZ(item.KodeAnalisis);
        volumes[key] += item.Volume;
    }
    for (TVorb& u : UniqueItems) {
        const QString key = match == CodeMatch::Exact ? u.KodeAnalisis : LowerAZ(u.KodeAnalisis);
        u.Volume = volumes.value(key, 0.0);
        // The SumAhsp routine reads CurKodeAnalisis, so it is set (lower-cased) before each call.
        CurKodeAnalisis = LowerAZ(u.KodeAnalisis);
        groupSum();
        u.HargaSatuan = subtotal;
    }
}

// The priced component lines of the analysis CurKodeAnalisis. An analysis
// has a handful of lines while a price list has hundreds of items, and this
// runs once per analysis of a document: only the codes the lines name are
// looked up, in one pass over the price list.
void ListAnalisis(const std::vector<TATM>& lines, const std::vector<TATM>& prices) {
    RekapList.clear();
    std::vector<const TATM*> matched;
    for (const TATM& line : lines)
        if (EqualsLowerAZ(line.KodeAnalisis, CurKodeAnalisis)) matched.push_back(&line);
    // No matching line leaves RekapList empty, and the price list is never scanned.
    if (matched.empty()) return;
    QHash<QString, std::vector<int>> pricesByKode;  // the price items of each named code, list order
    // Only the codes the matched lines name get an entry. The single pass below then fills only
    // those entries, and a code named twice shares one entry.
    for (const TATM* line : matched) pricesByKode.insert(line->Kode, {});
    for (size_t i = 0; i < prices.size(); ++i) {
        const auto p = pricesByKode.find(prices[i].Kode);
        if (p != pricesByKode.end()) p->push_back(int(i));
    }
    // Output follows coefficient-line order, then price-list order within one code. A line whose
    // code has no price item adds nothing.
    for (const TATM* line : matched)
        for (const int pi : pricesByKode.value(line->Kode))
            RekapList.push_back(PricedResource(prices[size_t(pi)], line->Koefisien));
}

}  // namespace

void CollectTenagaQuantities() { CollectQuantities(KoefTenagaList, TenagaList, RekapTenaga, false); }
void CollectMaterialQuantities() { CollectQuantities(KoefMaterialList, MaterialList, RekapMaterial, false); }
// Only the equipment list copies the price item's RecNo into the raw elements.
void CollectAlatQuantities() { CollectQuantities(KoefAlatList, AlatList, RekapAlat, true); }

void BuildRekapTenaga() {
    CollectTenagaQuantities();
    FillTotals(RekapTenaga);
}
void BuildRekapMaterial() {
    CollectMaterialQuantities();
    FillTotals(RekapMaterial);
}
void BuildRekapAlat() {
    CollectAlatQuantities();
    FillTotals(RekapAlat);
}

void CollectBoronganTenaga() { CollectBorongan(CodeMatch::Exact, SumAhspTenaga, JumlahTenaga); }
void CollectBoronganMaterial() { CollectBorongan(CodeMatch::Lowered, SumAhspMaterial, JumlahMaterial); }
void CollectBoronganAlat() { CollectBorongan(CodeMatch::Exact, SumAhspAlat, JumlahAlat); }

void CollectUsedAnalyses() {
    UsedAnalisisList.clear();
    QHash<QString, std::vector<int>> analysesByCode;
    bool indexed = false;
    for (const TVorb& u : UniqueItems) {
        if (u.KodeDivisi != TempText) continue;
        // The analysis index is built only when some UniqueItems element belongs to the division,
        // so a division with no items costs no indexing.
        if (!indexed) {
            analysesByCode = IndexBy(AnalisisList, [](const TATM& r) { return LowerAZ(r.KodeAnalisis); });
            indexed = true;
        }
        // Both sides are lower-cased, so "A.1" and "a.1" name the same analysis header.
        const auto a = analysesByCode.constFind(LowerAZ(u.KodeAnalisis));
        if (a == analysesByCode.constEnd()) continue;
        for (const int ai : *a) {
            const TATM& header = AnalisisList[size_t(ai)];
            TATM r;
            r.KodeDivisi = header.KodeDivisi;
            r.KodeAnalisis = header.KodeAnalisis;
            r.Uraian = header.Uraian;
            r.Satuan = header.Satuan;
            // The price comes from the bill's unique item, not from the analysis header.
            r.Harga = u.HargaSatuan;
            UsedAnalisisList.push_back(std::move(r));
        }
    }
}

void ListAnalisisTenaga() { ListAnalisis(KoefTenagaList, TenagaList); }
void ListAnalisisMaterial() { ListAnalisis(KoefMaterialList, MaterialList); }
void ListAnalisisAlat() { ListAnalisis(KoefAlatList, AlatList); }

// ---- Many analyses in one document -------------------------------------------------------------

namespace {

// The group keeps pointers to the lists, so those lists must outlive the index and stay unchanged
// while it is in use. Otherwise the stored positions point at the wrong or missing elements.
ComponentLineIndex::Group MakeGroup(const std::vector<TATM>& lines, const std::vector<TATM>& prices) {
    ComponentLineIndex::Group g;
    g.lines = &lines;
    g.prices = &prices;
    // The keys are lower-cased here, so ListIndexed can look up CurKodeAnalisis directly, with the
    // same result as ListAnalisis's lower-cased comparison.
    g.linesByAnalisis = IndexBy(lines, [](const TATM& r) { return LowerAZ(r.KodeAnalisis); });
    g.pricesByKode = IndexBy(prices, [](const TATM& r) { return r.Kode; });
    return g;
}

void ListIndexed(const ComponentLineIndex::Group& g) {
    RekapList.clear();
    const auto l = g.linesByAnalisis.constFind(CurKodeAnalisis);
    if (l == g.linesByAnalisis.constEnd()) return;
    for (const int li : *l) {
        const TATM& line = (*g.lines)[size_t(li)];
        const auto p = g.pricesByKode.constFind(line.Kode);
        if (p == g.pricesByKode.constEnd()) continue;
        for (const int pi : *p) RekapList.push_back(PricedResource((*g.prices)[size_t(pi)], line.Koefisien));
    }
}

// Counts the rows ListIndexed would append, one per matching price item of each line, without
// touching RekapList.
int CountIndexed(const ComponentLineIndex::Group& g) {
    const auto l = g.linesByAnalisis.constFind(CurKodeAnalisis);
    if (l == g.linesByAnalisis.constEnd()) return 0;
    int n = 0;
    for (const int li : *l) {
        const auto p = g.pricesByKode.constFind((*g.lines)[size_t(li)].Kode);
        if (p != g.pricesByKode.constEnd()) n += int(p->size());
    }
    return n;
}

}  // namespace

// The three groups are indexed from the lists as they stand at construction time. Later changes to
// those lists are not seen.
ComponentLineIndex::ComponentLineIndex()
    : tenaga_(MakeGroup(KoefTenagaList, TenagaList)),
      material_(MakeGroup(KoefMaterialList, MaterialList)),
      alat_(MakeGroup(KoefAlatList, AlatList)) {}

void ComponentLineIndex::ListTenaga() const { ListIndexed(tenaga_); }
void ComponentLineIndex::ListMaterial() const { ListIndexed(material_); }
void ComponentLineIndex::ListAlat() const { ListIndexed(alat_); }
int ComponentLineIndex::CountLines() const {
    return CountIndexed(tenaga_) + CountIndexed(material_) + CountIndexed(alat_);
}

UsedAnalysesIndex::UsedAnalysesIndex()
    : analysesByCode_(IndexBy(AnalisisList, [](const TATM& r) { return LowerAZ(r.KodeAnalisis); })) {
    // Positions are grouped by exact division code, in UniqueItems order, so Collect visits a
    // division's items in the same order as CollectUsedAnalyses.
    for (size_t i = 0; i < UniqueItems.size(); ++i) uniqueByDivisi_[UniqueItems[i].KodeDivisi].push_back(int(i));
}

void UsedAnalysesIndex::Collect() const {
    UsedAnalisisList.clear();
    // An unknown TempText leaves UsedAnalisisList empty.
    const auto u = uniqueByDivisi_.constFind(TempText);
    if (u == uniqueByDivisi_.constEnd()) return;
    for (const int ui : *u) {
        const TVorb& item = UniqueItems[size_t(ui)];
        const auto a = analysesByCode_.constFind(LowerAZ(item.KodeAnalisis));
        if (a == analysesByCode_.constEnd()) continue;
        for (const int ai : *a) {
            const TATM& header = AnalisisList[size_t(ai)];
            TATM r;
            r.KodeDivisi = header.KodeDivisi;
            r.KodeAnalisis = header.KodeAnalisis;
            r.Uraian = header.Uraian;
            r.Satuan = header.Satuan;
            r.Harga = item.HargaSatuan;
            UsedAnalisisList.push_back(std::move(r));
        }
    }
}
