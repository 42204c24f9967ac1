#include "core/pricing.h"

#include "core/globals.h"
#include "core/loaders.h"
#include "core/number_limits.h"
#include "core/text_pool.h"
#include "platform/work_progress.h"

#include <limits>

#include <QString>
#include <cmath>

#include <vector>

QString LowerAZ(const QString& text) {
    const QChar* p0 = text.constData();
    qsizetype first = 0;
    const qsizetype n0 = text.size();
    while (first < n0 && !(p0[first].unicode() >= u'A' && p0[first].unicode() <= u'Z')) ++first;
    if (first == n0) return text; // nothing to change: shares the text
    QString out = text;
    QChar* p = out.data();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'A' && c <= u'Z') p[i] = QChar(char16_t(c + 32));
    }
    return out;
}

bool IsHandPricedCode(const QString& kodeAnalisis) {
    const QString k = LowerAZ(kodeAnalisis);
    return k == QLatin1String("taksir") || k == QLatin1String("dihit") || k == QLatin1String("ls");
}

bool IsWithinItemPrice(const QString& kodeAnalisis, double harga) {
    return !IsHandPricedCode(kodeAnalisis) || IsWithinPrice(harga);
}

double PercentOfFactor(double hargaFaktor) {
    const double p = (hargaFaktor - 1.0) * 100.0;
    if (!std::isfinite(p)) return p;
    for (int digits = 1; digits <= 17; ++digits) {
        const double typed = QString::number(p, 'g', digits).toDouble();
        if (typed / 100.0 + 1.0 == hargaFaktor) return typed;
    }
    return p;
}

// True when `raw`, lower-cased (A-Z only), equals `lowered`.
bool EqualsLowerAZ(const QString& raw, const QString& lowered) {
    const qsizetype n = raw.size();
    if (n != lowered.size()) return false;
    const QChar* a = raw.constData();
    const QChar* b = lowered.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = a[i].unicode();
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
        if (c != b[i].unicode()) return false;
    }
    return true;
}

namespace {

// True when both texts are equal after lower-casing A-Z on both sides.
bool eqFoldAZ(const QString& x, const QString& y) {
    const qsizetype n = x.size();
    if (n != y.size()) return false;
    const QChar* a = x.constData();
    const QChar* b = y.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = a[i].unicode();
        char16_t d = b[i].unicode();
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
        if (d >= u'A' && d <= u'Z') d = char16_t(d + 32);
        if (c != d) return false;
    }
    return true;
}

// Final mixing of a 64-bit hash, so that every bit of the input reaches the
// low bits that select a slot.
uint64_t mix64(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// Hash of a text with A-Z folded to a-z (when `fold`), without building it.
size_t foldedHash(const QString& text, bool fold) {
    size_t h = 1469598103934665603ull;
    const QChar* p = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        char16_t c = p[i].unicode();
        if (fold && c >= u'A' && c <= u'Z') c = char16_t(c + 32);
        h = (h ^ c) * 1099511628211ull;
    }
    return size_t(mix64(h));
}

// Table from a key (a text compared exactly, or with A-Z folded on both
// sides) to a dense id. Keys are kept as given (shared, not copied) and
// looked up without building a folded text.
class KeyTable {
public:
    explicit KeyTable(bool fold) : fold_(fold) {}
    void reset(size_t expected) {
        size_t cap = 16;
        while (cap < expected * 2) cap <<= 1;
        slots_.assign(cap, -1);
        keys_.clear();
        hashes_.clear();
    }
    // Id of `raw`'s key, or -1.
    int find(const QString& raw) const { return probe(raw, foldedHash(raw, fold_)).second; }
    // Id of `raw`'s key, adding it when new.
    int insert(const QString& raw) {
        const size_t h = foldedHash(raw, fold_);
        auto [slot, id] = probe(raw, h);
        if (id >= 0) return id;
        id = int(keys_.size());
        keys_.push_back(raw);
        hashes_.push_back(h);
        slots_[slot] = id;
        if (keys_.size() * 2 > slots_.size()) grow();
        return id;
    }
    size_t size() const { return keys_.size(); }
    const QString& key(int id) const { return keys_[size_t(id)]; }

private:
    bool same(const QString& raw, int id) const {
        return fold_ ? eqFoldAZ(raw, keys_[size_t(id)]) : raw == keys_[size_t(id)];
    }
    std::pair<size_t, int> probe(const QString& raw, size_t h) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const int id = slots_[i];
            if (id < 0) return {i, -1};
            if (hashes_[size_t(id)] == h && same(raw, id)) return {i, id};
        }
    }
    void grow() {
        slots_.assign(slots_.size() * 2, -1);
        const size_t mask = slots_.size() - 1;
        for (size_t id = 0; id < keys_.size(); ++id) {
            size_t i = hashes_[id] & mask;
            while (slots_[i] >= 0) i = (i + 1) & mask;
            slots_[i] = int(id);
        }
    }
    bool fold_;
    std::vector<int> slots_;
    std::vector<QString> keys_;
    std::vector<size_t> hashes_;
};

// Index over one resource group: the coefficient lines grouped by their
// lower-cased analysis code (file order kept inside each group), each with
// the group of price items that share its resource key (file order kept).
// Labour keys are the codes as stored, material and equipment keys the
// lower-cased codes. Groups are stored as offsets into flat arrays.
struct GroupIndex {
    explicit GroupIndex(bool lower) : lowerResource(lower), analyses(true), resources(lower) {}
    const bool lowerResource;        // material and equipment: resource codes lower-cased
    const TATM* linesData = nullptr;
    size_t linesSize = 0;
    const TATM* pricesData = nullptr;
    size_t pricesSize = 0;
    bool built = false;
    KeyTable analyses;               // lower-cased analysis code -> group
    KeyTable resources;              // resource key -> price group
    std::vector<int> lineStart;      // per analysis group: offset into lineOrder
    std::vector<int> lineOrder;      // line indexes by group, file order
    std::vector<int> linePriceGroup; // per line: its price group, or -1
    std::vector<int> priceStart;     // per price group: offset into priceOrder
    std::vector<int> priceOrder;     // price indexes by group, file order
    std::vector<const void*> probes; // text identities of sampled elements
    // Built from the numbers of the text pool (core/text_pool.h) when every
    // code of both lists is a pooled text, as after a load: then `analyses`
    // and `resources` stay empty and this maps the number of a lower-cased
    // analysis code to its group (-1 = none).
    bool byId = false;
    std::vector<int> analysisOfId;
};

GroupIndex gTenaga(false), gMaterial(true), gAlat(true);

// Small table from a text's identity (its data pointer and length) to a
// remembered id: texts that share their data are equal.
class PointerMemo {
public:
    static constexpr int kUnset = -2;
    explicit PointerMemo(size_t expected) {
        size_t cap = 64;
        while (cap < expected * 2) cap <<= 1;
        keys_.assign(cap, Key{nullptr, -1});
        values_.assign(cap, kUnset);
        used_ = 0;
    }
    int* slot(const QString& text) {
        const Key k{text.constData(), text.size()};
        size_t mask = keys_.size() - 1;
        size_t i = mix(k) & mask;
        for (;; i = (i + 1) & mask) {
            if (keys_[i].n < 0) break;
            if (keys_[i].p == k.p && keys_[i].n == k.n) return &values_[i];
        }
        if ((used_ + 1) * 2 > keys_.size()) {
            grow();
            return slot(text);
        }
        keys_[i] = k;
        ++used_;
        return &values_[i];
    }

private:
    struct Key {
        const void* p;
        qsizetype n;
    };
    static size_t mix(const Key& k) { return size_t(mix64(uint64_t(reinterpret_cast<uintptr_t>(k.p)) ^ uint64_t(k.n) << 48)); }
    void grow() {
        std::vector<Key> oldKeys;
        std::vector<int> oldValues;
        oldKeys.swap(keys_);
        oldValues.swap(values_);
        keys_.assign(oldKeys.size() * 2, Key{nullptr, -1});
        values_.assign(oldKeys.size() * 2, kUnset);
        const size_t mask = keys_.size() - 1;
        for (size_t j = 0; j < oldKeys.size(); ++j) {
            if (oldKeys[j].n < 0) continue;
            size_t i = mix(oldKeys[j]) & mask;
            while (keys_[i].n >= 0) i = (i + 1) & mask;
            keys_[i] = oldKeys[j];
            values_[i] = oldValues[j];
        }
    }
    std::vector<Key> keys_;
    std::vector<int> values_;
    size_t used_;
};

// Groups `n` elements with ids `ids` (-1 = none) into start/order arrays.
void groupBy(const std::vector<int>& ids, size_t groups, std::vector<int>& start, std::vector<int>& order) {
    start.assign(groups + 1, 0);
    for (int id : ids)
        if (id >= 0) ++start[size_t(id) + 1];
    for (size_t g = 0; g < groups; ++g) start[g + 1] += start[g];
    order.assign(size_t(start[groups]), 0);
    static std::vector<int> fill; // kept: the index is built again after every load
    fill.assign(start.begin(), start.end() - 1);
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] >= 0) order[size_t(fill[size_t(ids[i])]++)] = int(i);
}

void sampleProbes(const std::vector<TATM>& lines, const std::vector<TATM>& prices, std::vector<const void*>& out);
void buildIndexByText(GroupIndex& g, const std::vector<TATM>& lines, const std::vector<TATM>& prices);

// The index from the pooled texts' numbers: a look-up in an array per code
// instead of a hash of its characters. False (and nothing usable built) when
// a code is not a pooled text.
// `priceKode`, `lineKode` and `lineAnalisis` give the numbers of the codes
// when the caller has them (else null: they are taken from the texts).
bool buildIndexById(GroupIndex& g, const std::vector<TATM>& lines, const std::vector<TATM>& prices,
                    bool lowerResource, const int32_t* priceKode = nullptr, const int32_t* lineKode = nullptr,
                    const int32_t* lineAnalisis = nullptr) {
    const int32_t ids = PoolIdCount();
    // Lower-cased forms of codes are pooled with them: one outside the
    // numbers known here (not expected) sends the caller to the texts.
    auto folded = [ids](int32_t id) {
        const int32_t f = PoolFoldedId(id);
        return f < ids ? f : -1;
    };
    // Scratch arrays kept from one build to the next (one build per load).
    static std::vector<int> resourceOfId; // resource key number -> price group
    static std::vector<int> priceIds, lineIds;
    resourceOfId.assign(size_t(ids), -1);
    priceIds.resize(prices.size());
    int resourceGroups = 0;
    for (size_t i = 0; i < prices.size(); ++i) {
        int32_t id = priceKode ? priceKode[i] : PoolTextId(prices[i].Kode);
        if (lowerResource && id >= 0) id = folded(id);
        if (id < 0) return false;
        int& r = resourceOfId[size_t(id)];
        if (r < 0) r = resourceGroups++;
        priceIds[i] = r;
    }
    groupBy(priceIds, size_t(resourceGroups), g.priceStart, g.priceOrder);

    g.analysisOfId.assign(size_t(ids), -1);
    lineIds.resize(lines.size());
    g.linePriceGroup.assign(lines.size(), -1);
    int analysisGroups = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t a = lineAnalisis ? lineAnalisis[i] : PoolTextId(lines[i].KodeAnalisis);
        int32_t r = lineKode ? lineKode[i] : PoolTextId(lines[i].Kode);
        const int32_t lowerA = a >= 0 ? folded(a) : -1;
        if (lowerResource && r >= 0) r = folded(r);
        if (lowerA < 0 || r < 0) return false;
        int& group = g.analysisOfId[size_t(lowerA)];
        if (group < 0) group = analysisGroups++;
        lineIds[i] = group;
        g.linePriceGroup[i] = resourceOfId[size_t(r)];
    }
    groupBy(lineIds, size_t(analysisGroups), g.lineStart, g.lineOrder);
    return true;
}

void buildIndex(GroupIndex& g, const std::vector<TATM>& lines, const std::vector<TATM>& prices,
                const int32_t* priceKode = nullptr, const int32_t* lineKode = nullptr,
                const int32_t* lineAnalisis = nullptr) {
    g.byId = buildIndexById(g, lines, prices, g.lowerResource, priceKode, lineKode, lineAnalisis);
    if (g.byId) {
        g.analyses.reset(0);
        g.resources.reset(0);
    } else {
        g.analysisOfId.clear();
        buildIndexByText(g, lines, prices);
    }
    g.linesData = lines.data();
    g.linesSize = lines.size();
    g.pricesData = prices.data();
    g.pricesSize = prices.size();
    sampleProbes(lines, prices, g.probes);
    g.built = true;
}

// Group of the analysis code `cur` (already lower-cased), or -1.
int analysisGroup(const GroupIndex& g, const QString& cur) {
    if (!g.byId) return g.analyses.find(cur);
    const int32_t id = PoolFindId(cur);
    return id >= 0 && size_t(id) < g.analysisOfId.size() ? g.analysisOfId[size_t(id)] : -1;
}

void buildIndexByText(GroupIndex& g, const std::vector<TATM>& lines, const std::vector<TATM>& prices) {
    g.resources.reset(prices.size());
    std::vector<int> priceIds(prices.size());
    for (size_t i = 0; i < prices.size(); ++i) priceIds[i] = g.resources.insert(prices[i].Kode);
    groupBy(priceIds, g.resources.size(), g.priceStart, g.priceOrder);

    g.analyses.reset(lines.size() / 4 + 16);
    std::vector<int> lineIds(lines.size());
    g.linePriceGroup.assign(lines.size(), -1);
    // Lines that share one text (the loader lets equal codes share it) need
    // only one lookup: remember the result per text identity.
    PointerMemo analysisMemo(lines.size() / 4 + 16), resourceMemo(prices.size() + 16);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString& code = lines[i].KodeAnalisis;
        int* a = analysisMemo.slot(code);
        if (*a == PointerMemo::kUnset) *a = g.analyses.insert(code);
        lineIds[i] = *a;
        const QString& kode = lines[i].Kode;
        int* r = resourceMemo.slot(kode);
        if (*r == PointerMemo::kUnset) *r = g.resources.find(kode);
        g.linePriceGroup[i] = *r;
    }
    groupBy(lineIds, g.analyses.size(), g.lineStart, g.lineOrder);
}

// The identities of the key texts of a few elements spread over both lists:
// a list that was filled anew holds new texts, so a changed list is noticed
// without reading it whole. `visit` is called with each identity in turn
// and stops the walk by returning false.
template <typename Visit>
bool forEachProbe(const std::vector<TATM>& lines, const std::vector<TATM>& prices, Visit visit) {
    const size_t samples = 24;
    auto take = [&](const std::vector<TATM>& v, bool withAnalisis) {
        if (v.empty()) return true;
        const size_t step = v.size() / samples + 1;
        for (size_t i = 0; i < v.size(); i += step) {
            if (!visit(v[i].Kode.constData())) return false;
            if (withAnalisis && !visit(v[i].KodeAnalisis.constData())) return false;
        }
        return visit(v.back().Kode.constData());
    };
    return take(lines, true) && take(prices, false);
}

void sampleProbes(const std::vector<TATM>& lines, const std::vector<TATM>& prices, std::vector<const void*>& out) {
    out.clear();
    forEachProbe(lines, prices, [&](const void* p) {
        out.push_back(p);
        return true;
    });
}

bool indexMatches(const GroupIndex& g, const std::vector<TATM>& lines, const std::vector<TATM>& prices) {
    if (!g.built || g.linesData != lines.data() || g.linesSize != lines.size() || g.pricesData != prices.data() ||
        g.pricesSize != prices.size())
        return false;
    size_t k = 0;
    const bool same = forEachProbe(lines, prices, [&](const void* p) {
        return k < g.probes.size() && g.probes[k++] == p;
    });
    return same && k == g.probes.size();
}

bool sameKey(const TATM& a, const TATM& b, bool lowerResource) {
    return lowerResource ? eqFoldAZ(a.Kode, b.Kode) : a.Kode == b.Kode;
}

// One subtotal: for every line of the analysis, in file order, every price
// item with the same resource key adds Harga x Koefisien; each product and
// sum in extended precision, the running sum stored as a double. The index
// entries used are checked against the lists; when the lists changed under
// the index it is built again.
double sumGroup(GroupIndex& g, const std::vector<TATM>& lines, const std::vector<TATM>& prices, bool lowerResource) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!indexMatches(g, lines, prices)) buildIndex(g, lines, prices);
        double sum = 0.0;
        bool stale = false;
        const int group = analysisGroup(g, CurKodeAnalisis);
        // CurKodeAnalisis is compared as given: a capital letter in it matches no line.
        if (group >= 0 && EqualsLowerAZ(CurKodeAnalisis, CurKodeAnalisis)) {
            for (int o = g.lineStart[size_t(group)]; o < g.lineStart[size_t(group) + 1] && !stale; ++o) {
                const int li = g.lineOrder[size_t(o)];
                const TATM& line = lines[size_t(li)];
                if (!EqualsLowerAZ(line.KodeAnalisis, CurKodeAnalisis)) {
                    stale = true;
                    break;
                }
                const int pg = g.linePriceGroup[size_t(li)];
                if (pg < 0) continue;
                for (int q = g.priceStart[size_t(pg)]; q < g.priceStart[size_t(pg) + 1]; ++q) {
                    const TATM& item = prices[size_t(g.priceOrder[size_t(q)])];
                    if (!sameKey(item, line, lowerResource)) {
                        stale = true;
                        break;
                    }
                    const long double product = (long double)item.Harga * (long double)line.Koefisien;
                    sum = double((long double)sum + product);
                }
            }
        }
        if (!stale) return sum;
        g.built = false; // the lists changed under the index: build it again
    }
    return 0.0; // not reached: a freshly built index is never stale
}

} // namespace

void InvalidatePricingIndex() {
    gTenaga.built = false;
    gMaterial.built = false;
    gAlat.built = false;
}

void BuildPricingIndexFromLoad(const TLoadedCodes& codes) {
    GroupIndex* g[3] = {&gTenaga, &gMaterial, &gAlat};
    const std::vector<TATM>* lines[3] = {&KoefTenagaList, &KoefMaterialList, &KoefAlatList};
    const std::vector<TATM>* prices[3] = {&TenagaList, &MaterialList, &AlatList};
    for (int k = 0; k < 3; ++k) {
        const bool complete = codes.priceKode[k].size() == prices[k]->size() &&
                              codes.lineKode[k].size() == lines[k]->size() &&
                              codes.lineKodeAnalisis[k].size() == lines[k]->size();
        if (complete)
            buildIndex(*g[k], *lines[k], *prices[k], codes.priceKode[k].data(), codes.lineKode[k].data(),
                       codes.lineKodeAnalisis[k].data());
        else
            g[k]->built = false;
    }
}

void SumAhspTenaga() { JumlahTenaga = sumGroup(gTenaga, KoefTenagaList, TenagaList, false); }
void SumAhspMaterial() { JumlahMaterial = sumGroup(gMaterial, KoefMaterialList, MaterialList, true); }
void SumAhspAlat() { JumlahAlat = sumGroup(gAlat, KoefAlatList, AlatList, true); }

void ComputeHargaSatuanAhsp() {
    SumAhspAlat();
    SumAhspMaterial();
    SumAhspTenaga();
    HargaSatuanAnalisis = JumlahAlat + JumlahTenaga + JumlahMaterial;
}

void FindMaxNoItem() {
    MaxNoItem = 0;
    for (const TVorb& e : RabItems)
        if (e.Nomor > MaxNoItem) MaxNoItem = e.Nomor;
}

void FindMaxNoDivisi() {
    MaxNoDivisi = 0;
    for (const TVorb& e : RabDivisi)
        if (e.Nomor > MaxNoDivisi) MaxNoDivisi = e.Nomor;
}

void ComputeTotalRab() {
    TotalRab = 0.0;
    for (const TVorb& e : RabItems)
        if (e.SubDivisi == 0 || e.SubDivisi == 2) TotalRab = TotalRab + e.Volume * e.HargaSatuan;
}

double GrandTotalWithPpn() { return (PpnPersen / 100.0 + 1.0) * TotalRab; }

namespace {

// The subtotal of analysis group `group` from an index that was just checked
// against its lists: the sums of sumGroup, without checking each element again.
double sumChecked(const GroupIndex& g, const std::vector<TATM>& lines, const std::vector<TATM>& prices, int group) {
    double sum = 0.0;
    if (group < 0) return sum;
    for (int o = g.lineStart[size_t(group)]; o < g.lineStart[size_t(group) + 1]; ++o) {
        const int li = g.lineOrder[size_t(o)];
        const int pg = g.linePriceGroup[size_t(li)];
        if (pg < 0) continue;
        const double koef = lines[size_t(li)].Koefisien;
        for (int q = g.priceStart[size_t(pg)]; q < g.priceStart[size_t(pg) + 1]; ++q) {
            const long double product = (long double)prices[size_t(g.priceOrder[size_t(q)])].Harga * (long double)koef;
            sum = double((long double)sum + product);
        }
    }
    return sum;
}

int groupOfId(const GroupIndex& g, int32_t id) {
    return size_t(id) < g.analysisOfId.size() ? g.analysisOfId[size_t(id)] : -1;
}

double g_lastPricedFaktor = std::numeric_limits<double>::quiet_NaN();

bool isHandPriced(const QString& code) {
    return EqualsLowerAZ(code, QStringLiteral("ls")) || EqualsLowerAZ(code, QStringLiteral("taksir")) ||
           EqualsLowerAZ(code, QStringLiteral("dihit"));
}

} // namespace

double LastPricedHargaFaktor() { return g_lastPricedFaktor; }

void RepriceRabItems() {
    // Nothing changes the lists while the bill is re-priced: the indexes are
    // checked once here, not at every item.
    struct Group {
        GroupIndex& g;
        const std::vector<TATM>& lines;
        const std::vector<TATM>& prices;
    } groups[3] = {{gAlat, KoefAlatList, AlatList}, {gMaterial, KoefMaterialList, MaterialList},
                   {gTenaga, KoefTenagaList, TenagaList}};
    bool byId = true;
    for (Group& x : groups) {
        if (!indexMatches(x.g, x.lines, x.prices)) buildIndex(x.g, x.lines, x.prices);
        byId = byId && x.g.byId;
    }
    // Every analysis header whose lower-cased code equals the item's code
    // prices the item in turn, each with the same result: whether the item
    // has a price is one look-up among the header codes.
    std::vector<char> headerOfId;
    if (byId) {
        headerOfId.assign(size_t(PoolIdCount()), 0);
        for (const TATM& a : AnalisisList) {
            const int32_t id = PoolTextId(a.KodeAnalisis);
            const int32_t lower = id >= 0 ? PoolFoldedId(id) : -1;
            if (lower < 0 || size_t(lower) >= headerOfId.size()) {
                byId = false;
                break;
            }
            headerOfId[size_t(lower)] = 1;
        }
    }
    KeyTable headers(true);
    if (!byId) {
        headers.reset(AnalisisList.size() + 16);
        for (const TATM& a : AnalisisList) headers.insert(a.KodeAnalisis);
    }
    g_lastPricedFaktor = HargaFaktor;
    for (TVorb& item : RabItems) {
        WorkTurn();
        if (isHandPriced(item.KodeAnalisis)) continue;
        item.HargaSatuan = 0.0;
        const int32_t id = byId ? PoolTextId(item.KodeAnalisis) : -1;
        const int32_t lower = id >= 0 ? PoolFoldedId(id) : -1;
        if (lower >= 0) {
            // The item's code as pooled text: its lower-cased form is a number
            // that finds the analysis in every index directly.
            CurKodeAnalisis = PoolTextOf(lower);
            if (size_t(lower) >= headerOfId.size() || !headerOfId[size_t(lower)]) continue;
            JumlahAlat = sumChecked(gAlat, KoefAlatList, AlatList, groupOfId(gAlat, lower));
            JumlahMaterial = sumChecked(gMaterial, KoefMaterialList, MaterialList, groupOfId(gMaterial, lower));
            JumlahTenaga = sumChecked(gTenaga, KoefTenagaList, TenagaList, groupOfId(gTenaga, lower));
            HargaSatuanAnalisis = JumlahAlat + JumlahTenaga + JumlahMaterial;
            item.HargaSatuan = HargaFaktor * HargaSatuanAnalisis;
            continue;
        }
        CurKodeAnalisis = LowerAZ(item.KodeAnalisis);
        const bool hasHeader = byId ? [&] {
            const int32_t f = PoolFindId(CurKodeAnalisis);
            return f >= 0 && size_t(f) < headerOfId.size() && headerOfId[size_t(f)];
        }()
                                    : headers.find(CurKodeAnalisis) >= 0;
        if (hasHeader) {
            ComputeHargaSatuanAhsp();
            item.HargaSatuan = HargaFaktor * HargaSatuanAnalisis;
        }
    }
}
