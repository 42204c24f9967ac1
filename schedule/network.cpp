#include "schedule/network.h"
#include "schedule/network_edit.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "core/datafiles.h"
#include "core/globals.h"
#include "platform/dialogs.h"
#include "platform/shown_text.h"

std::vector<TVorb> KegiatanList;
std::vector<TVorb> NetworkEvents;
std::vector<std::vector<int32_t>> KegiatanHeads;
int32_t NetworkRows = 0;

namespace {

constexpr int kListCapacity = RecordLayout::Vorb::PendahuluCap;  // 150 characters
constexpr int64_t kMaxWeeks = std::numeric_limits<uint16_t>::max();

// Texts looked at in place: the computation compares and hashes views into
// the lists' own characters, so that splitting a list makes no copies.
using TextView = std::u16string_view;
TextView ViewOf(const QString& s) { return {reinterpret_cast<const char16_t*>(s.constData()), size_t(s.size())}; }

// Calls f(number) for each number of a list: the runs between "+" signs,
// empty ones dropped.
template <class F>
void ForEachNumber(const QString& list, F&& f) {
    const TextView v = ViewOf(list);
    size_t start = 0;
    for (size_t i = 0; i <= v.size(); ++i) {
        if (i < v.size() && v[i] != u'+') continue;
        if (i > start) f(v.substr(start, i - start));
        start = i + 1;
    }
}

}  // namespace

// ---- Messages --------------------------------------------------------------------------------

QString CpmNoKegiatanMsgText() { return QStringLiteral("No Kegiatan ada yang belum diisi."); }
QString CpmPendahuluMsgText() {
    return QStringLiteral("Kegiatan Pendahulu ada yang belum diisi. Kegiatan tanpa pendahulu diisi 0 (kegiatan Mulai).");
}
QString CpmLimitMsgText() {
    return QStringLiteral("Data ada yang bermasalah atau terlalu besar. Silahkan hubungi Tolvena");
}
QString CpmNoSuccessorMsgText(const TVorb& activity) {
    return QStringLiteral("Kegiatan ") + EscapedControlText(activity.KodeDivisi) + QLatin1Char(' ') +
           EscapedControlText(activity.Uraian) +
           QStringLiteral(" belum memiliki kegiatan sesudah (successor).") + QLatin1Char(' ') +
           QStringLiteral("Jika tidak ada jadikan Kegiatan Akhir sebagai kegiatan sesudahnya.");
}

// ---- Predecessor lists --------------------------------------------------------------------------

QStringList SplitPendahulu(const QString& list) { return list.split(QLatin1Char('+'), Qt::SkipEmptyParts); }

void SortTextArray(QStringList& texts) {
    // Byte order of the texts as stored (UTF-8), a proper prefix first.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
}

namespace {

QString JoinPendahulu(const QStringList& numbers) {
    QString out;
    for (const QString& n : numbers) out += QLatin1Char('+') + n;
    return out;
}

}  // namespace

QString NormalisePendahulu(const QString& list) {
    QStringList numbers = SplitPendahulu(list);
    SortTextArray(numbers);
    return JoinPendahulu(numbers);
}

void SortPendahuluList() {
    if (RecIndex < 0 || size_t(RecIndex) >= RabItems.size()) return;
    TVorb& item = RabItems[size_t(RecIndex)];
    item.Pendahulu = NormalisePendahulu(item.Pendahulu);
}

bool PendahuluNames(const QString& list, const QString& number) { return SplitPendahulu(list).contains(number); }

QString RemoveFromPendahulu(const QString& list, const QString& number) {
    QStringList kept = SplitPendahulu(list);
    kept.removeAll(number);
    return JoinPendahulu(kept);
}

namespace {

// The first item of each distinct Pendahulu text, in order of first appearance.
std::vector<size_t> DistinctSets(const std::vector<TVorb>& list) {
    std::vector<size_t> first;
    QHash<QString, size_t> seen;
    seen.reserve(qsizetype(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        if (seen.contains(list[i].Pendahulu)) continue;
        seen.insert(list[i].Pendahulu, first.size());
        first.push_back(i);
    }
    return first;
}

}  // namespace

void CollectPendahuluSets(const std::vector<TVorb>& list) {
    UniqueItems.clear();
    for (size_t i : DistinctSets(list)) {
        TVorb u;
        u.KodeAnalisis = list[i].KodeAnalisis;
        u.Uraian = list[i].Uraian;
        u.Pendahulu = list[i].Pendahulu;
        u.Nomor = list[i].Nomor;
        UniqueItems.push_back(std::move(u));
    }
}

// ---- The computation --------------------------------------------------------------------------------

namespace {

// The events as nodes, the activities as weighted edges from their tail to
// each head. Edges are kept in compressed rows both ways.
struct EventGraph {
    int32_t nodes = 0;
    std::vector<int32_t> outStart, outTo;
    std::vector<int64_t> outWeight;
    std::vector<int32_t> inStart, inFrom;
    std::vector<int64_t> inWeight;

    void build(int32_t n, const std::vector<int32_t>& from, const std::vector<int32_t>& to,
               const std::vector<int64_t>& weight) {
        nodes = n;
        const size_t m = from.size();
        outStart.assign(size_t(n) + 1, 0);
        inStart.assign(size_t(n) + 1, 0);
        for (size_t k = 0; k < m; ++k) {
            ++outStart[size_t(from[k]) + 1];
            ++inStart[size_t(to[k]) + 1];
        }
        for (int32_t v = 0; v < n; ++v) {
            outStart[size_t(v) + 1] += outStart[size_t(v)];
            inStart[size_t(v) + 1] += inStart[size_t(v)];
        }
        outTo.resize(m);
        outWeight.resize(m);
        inFrom.resize(m);
        inWeight.resize(m);
        std::vector<int32_t> o(outStart.begin(), outStart.end() - 1), i(inStart.begin(), inStart.end() - 1);
        for (size_t k = 0; k < m; ++k) {
            const auto op = size_t(o[size_t(from[k])]++);
            outTo[op] = to[k];
            outWeight[op] = weight[k];
            const auto ip = size_t(i[size_t(to[k])]++);
            inFrom[ip] = from[k];
            inWeight[ip] = weight[k];
        }
    }
};

// Strongly connected components, sinks first: component c holds the nodes
// nodes[start[c] .. start[c + 1]).
struct ComponentList {
    std::vector<int32_t> nodes, start{0};
    size_t size() const { return start.size() - 1; }
    const int32_t* begin(size_t c) const { return nodes.data() + start[c]; }
    const int32_t* end(size_t c) const { return nodes.data() + start[c + 1]; }
    size_t length(size_t c) const { return size_t(start[c + 1] - start[c]); }
};

// The components of the graph without the edges into event 0 (the start
// event's time is fixed, so nothing flows back through it).
ComponentList Components(const EventGraph& g) {
    const auto n = size_t(g.nodes);
    std::vector<int32_t> index(n, -1), low(n, 0);
    std::vector<char> onStack(n, 0);
    std::vector<int32_t> stack;
    ComponentList comps;
    comps.nodes.reserve(n);
    struct Frame {
        int32_t v;
        int32_t edge;
    };
    std::vector<Frame> call;
    int32_t counter = 0;
    for (int32_t root = 0; root < g.nodes; ++root) {
        if (index[size_t(root)] >= 0) continue;
        call.push_back({root, g.outStart[size_t(root)]});
        index[size_t(root)] = low[size_t(root)] = counter++;
        stack.push_back(root);
        onStack[size_t(root)] = 1;
        while (!call.empty()) {
            Frame& f = call.back();
            const auto v = size_t(f.v);
            if (f.edge < g.outStart[v + 1]) {
                const int32_t w = g.outTo[size_t(f.edge++)];
                if (w == 0) continue;
                if (index[size_t(w)] < 0) {
                    index[size_t(w)] = low[size_t(w)] = counter++;
                    stack.push_back(w);
                    onStack[size_t(w)] = 1;
                    call.push_back({w, g.outStart[size_t(w)]});
                } else if (onStack[size_t(w)]) {
                    low[v] = std::min(low[v], index[size_t(w)]);
                }
                continue;
            }
            if (low[v] == index[v]) {
                int32_t w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[size_t(w)] = 0;
                    comps.nodes.push_back(w);
                } while (w != f.v);
                comps.start.push_back(int32_t(comps.nodes.size()));
            }
            const int32_t done = f.v;
            call.pop_back();
            if (!call.empty()) {
                const auto parent = size_t(call.back().v);
                low[parent] = std::min(low[parent], low[size_t(done)]);
            }
        }
    }
    return comps;
}

bool HasSelfLoop(const EventGraph& g, int32_t v) {
    for (int32_t k = g.outStart[size_t(v)]; k < g.outStart[size_t(v) + 1]; ++k)
        if (g.outTo[size_t(k)] == v) return true;
    return false;
}

// Earliest times: the longest finish into each event, components in
// topological order; a component with a cycle is relaxed until it settles,
// and one that would not settle (a cycle that lengthens itself) fails.
bool EarliestTimes(const EventGraph& g, const ComponentList& comps, std::vector<int64_t>& e) {
    e.assign(size_t(g.nodes), 0);
    auto relax = [&](int32_t v) {
        if (v == 0) return false;
        bool changed = false;
        for (int32_t k = g.inStart[size_t(v)]; k < g.inStart[size_t(v) + 1]; ++k) {
            const int64_t t = e[size_t(g.inFrom[size_t(k)])] + g.inWeight[size_t(k)];
            if (t > e[size_t(v)]) {
                e[size_t(v)] = t;
                changed = true;
            }
        }
        return changed;
    };
    for (size_t c = comps.size(); c-- > 0;) {
        const int32_t first = *comps.begin(c);
        if (comps.length(c) == 1 && !HasSelfLoop(g, first)) {
            relax(first);
            continue;
        }
        for (size_t pass = 0;; ++pass) {
            bool changed = false;
            for (const int32_t* v = comps.begin(c); v != comps.end(c); ++v) changed = relax(*v) || changed;
            if (!changed) break;
            if (pass >= comps.length(c)) return false;
        }
    }
    return true;
}

// Latest times, sinks first: each event's least latest start of the
// activities leaving it; the start and the end event keep the length.
bool LatestTimes(const EventGraph& g, const ComponentList& comps, int32_t endEvent,
                 int64_t length, std::vector<int64_t>& l) {
    l.assign(size_t(g.nodes), length);
    auto relax = [&](int32_t v) {
        if (v == 0 || v == endEvent) return false;
        bool changed = false;
        for (int32_t k = g.outStart[size_t(v)]; k < g.outStart[size_t(v) + 1]; ++k) {
            const int64_t t = l[size_t(g.outTo[size_t(k)])] - g.outWeight[size_t(k)];
            if (t < l[size_t(v)]) {
                l[size_t(v)] = t;
                changed = true;
            }
        }
        return changed;
    };
    for (size_t c = 0; c < comps.size(); ++c) {
        const int32_t first = *comps.begin(c);
        if (comps.length(c) == 1 && !HasSelfLoop(g, first)) {
            relax(first);
            continue;
        }
        for (size_t pass = 0;; ++pass) {
            bool changed = false;
            for (const int32_t* v = comps.begin(c); v != comps.end(c); ++v) changed = relax(*v) || changed;
            if (!changed) break;
            if (pass >= comps.length(c)) return false;
        }
    }
    return true;
}

uint16_t Weeks16(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, kMaxWeeks)); }

// The network built in its steps over one state: the activities and the
// events, the numbers and lists looked at in place (views into the
// activities' own texts), each activity's tail and head events, the event
// times, the successor lists and the rows.
class NetworkBuild {
public:
    NetworkBuild(const std::vector<TVorb>& items, const QString& pendahuluAkhir, int32_t jadwalMinggu)
        : items_(items), akhir_(pendahuluAkhir), jadwalMinggu_(jadwalMinggu) {}
    TCpmNetwork run();

private:
    void addActivities();
    void addEvents();
    void findTails();
    void chainNumbers();
    void splitLists();
    std::pair<const int32_t*, const int32_t*> namedByEvent(int32_t e) const;
    void findHeads();
    bool findTimes();
    void makeSuccessorLists();
    int32_t firstWithoutSuccessor() const;
    void copyTimesToActivities();
    void countLeaving();

    const std::vector<TVorb>& items_;
    const QString& akhir_;
    const int32_t jadwalMinggu_;
    TCpmNetwork net_;
    int32_t activities_ = 0, events_ = 0, endEvent_ = 0;
    std::unordered_map<TextView, int32_t> setOfText_;  // predecessor text -> set index + 1
    std::vector<int32_t> setFirst_, setOf_;            // each set's first item; each item's set
    std::vector<int32_t> tail_;
    std::unordered_map<TextView, int32_t> firstOfNumber_;  // number -> activity index + 1
    std::vector<int32_t> nextSame_;                        // the next activity of the same number
    std::vector<int32_t> namedStart_, named_;              // each list's numbers: their first activity (-1: none)
};

TCpmNetwork NetworkBuild::run() {
    addActivities();
    addEvents();
    findTails();
    chainNumbers();
    splitLists();
    findHeads();
    if (!findTimes()) {
        net_.problem = TCpmProblem::Limit;
        return std::move(net_);
    }
    makeSuccessorLists();
    if (const int32_t a = firstWithoutSuccessor(); a >= 0) {
        net_.problem = TCpmProblem::NoSuccessor;
        net_.faultIndex = a;
        return std::move(net_);
    }
    copyTimesToActivities();
    countLeaving();
    return std::move(net_);
}

// Activities: the start, the bill items, the end.
void NetworkBuild::addActivities() {
    std::vector<TVorb>& act = net_.kegiatan;
    act.reserve(items_.size() + 2);
    TVorb start;
    start.KodeDivisi = QStringLiteral("0");
    start.Uraian = QStringLiteral("Mulai");
    start.Pendahulu = QStringLiteral("A");
    start.RecNo = -1;
    act.push_back(std::move(start));
    for (const TVorb& item : items_) {
        TVorb a;
        a.Kind = item.Kind;
        a.KodeDivisi = item.NoKegiatan;
        a.KodeAnalisis = item.KodeAnalisis;
        a.Uraian = item.Uraian;
        a.Pendahulu = item.Pendahulu;
        a.Nomor = item.Nomor;
        a.Durasi = item.Durasi;
        a.RecNo = item.RecNo;
        a.SubDivisi = 0;
        act.push_back(std::move(a));
    }
    TVorb end;
    end.KodeDivisi = QString::number(int32_t(items_.size()) + 1);
    end.Uraian = QStringLiteral("Selesai");
    end.Pendahulu = akhir_;
    end.Mulai = jadwalMinggu_;
    end.RecNo = -2;
    act.push_back(std::move(end));
    activities_ = int32_t(act.size());
}

// Events: the start, one per distinct predecessor text of the items (in
// order of first appearance), the end. Each text is hashed once.
void NetworkBuild::addEvents() {
    setOfText_.reserve(items_.size());
    setOf_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        int32_t& slot = setOfText_[ViewOf(items_[i].Pendahulu)];
        if (slot == 0) {
            setFirst_.push_back(int32_t(i));
            slot = int32_t(setFirst_.size());
        }
        setOf_[i] = slot - 1;
    }
    std::vector<TVorb>& ev = net_.events;
    ev.reserve(setFirst_.size() + 2);
    TVorb start;
    start.Pendahulu = QStringLiteral("0");
    start.Uraian = QStringLiteral("Mulai");
    start.RecNo = -1;
    ev.push_back(std::move(start));
    for (int32_t i : setFirst_) {
        TVorb e;
        e.Pendahulu = items_[size_t(i)].Pendahulu;
        e.Uraian = items_[size_t(i)].Uraian;
        e.Nomor = int32_t(ev.size());
        ev.push_back(std::move(e));
    }
    TVorb end;
    end.Pendahulu = akhir_;
    end.Uraian = QStringLiteral("Selesai");
    end.Nomor = int32_t(ev.size());
    end.RecNo = -2;
    ev.push_back(std::move(end));
    events_ = int32_t(ev.size());
    endEvent_ = events_ - 1;
}

// Tails: the first event whose set is the activity's own list: the start
// event for "0", else the event of its set; the start activity's "A" and
// the end activity's list may match a set, else they keep the start and
// the end event.
void NetworkBuild::findTails() {
    const QString zero = QStringLiteral("0");
    auto setEvent = [&](const QString& text) {
        const auto found = setOfText_.find(ViewOf(text));
        return found == setOfText_.end() ? 0 : found->second;
    };
    std::vector<TVorb>& act = net_.kegiatan;
    tail_.assign(size_t(activities_), 0);
    tail_[0] = setEvent(act[0].Pendahulu);
    for (size_t i = 0; i < items_.size(); ++i) tail_[i + 1] = items_[i].Pendahulu == zero ? 0 : setOf_[i] + 1;
    const int32_t set = setEvent(akhir_);
    tail_[size_t(activities_) - 1] = akhir_ == zero ? 0 : set > 0 ? set : endEvent_;
    for (int32_t a = 0; a < activities_; ++a) act[size_t(a)].Hari = uint16_t(tail_[size_t(a)]);
}

// Numbers: the first activity of each number, the others of the same
// number chained after it in list order.
void NetworkBuild::chainNumbers() {
    firstOfNumber_.reserve(size_t(activities_));
    nextSame_.assign(size_t(activities_), -1);
    std::vector<int32_t> lastSame(size_t(activities_), -1);
    for (int32_t a = 0; a < activities_; ++a) {
        int32_t& slot = firstOfNumber_[ViewOf(net_.kegiatan[size_t(a)].KodeDivisi)];
        if (slot == 0) {
            slot = a + 1;
            lastSame[size_t(a)] = a;
        } else {
            const auto first = size_t(slot - 1);
            nextSame_[size_t(lastSame[first])] = a;
            lastSame[first] = a;
        }
    }
}

// Each activity's list, split once: the first activity each number names
// (-1 for a number no activity has).
void NetworkBuild::splitLists() {
    namedStart_.assign(size_t(activities_) + 1, 0);
    for (int32_t a = 0; a < activities_; ++a) {
        ForEachNumber(net_.kegiatan[size_t(a)].Pendahulu, [&](TextView number) {
            const auto found = firstOfNumber_.find(number);
            named_.push_back(found == firstOfNumber_.end() ? -1 : found->second - 1);
        });
        namedStart_[size_t(a) + 1] = int32_t(named_.size());
    }
}

// The activities an event's set names: the list of the activity whose list
// the set is; the start event's "0" names the start activity alone.
std::pair<const int32_t*, const int32_t*> NetworkBuild::namedByEvent(int32_t e) const {
    static const int32_t startOnly = 0;
    if (e == 0) return {&startOnly, &startOnly + 1};
    const int32_t owner = e == endEvent_ ? activities_ - 1 : setFirst_[size_t(e - 1)] + 1;
    return {named_.data() + namedStart_[size_t(owner)], named_.data() + namedStart_[size_t(owner) + 1]};
}

// Heads: every event whose set names the activity; the last of them is the
// activity's head event.
void NetworkBuild::findHeads() {
    net_.heads.assign(size_t(activities_), {});
    for (int32_t e = 0; e < events_; ++e) {
        const auto [begin, end] = namedByEvent(e);
        for (const int32_t* p = begin; p != end; ++p) {
            if (*p < 0) continue;
            std::vector<int32_t>& h = net_.heads[size_t(*p)];
            if (h.empty() || h.back() != e) h.push_back(e);
        }
    }
    for (int32_t a = 0; a < activities_; ++a) {
        const std::vector<int32_t>& h = net_.heads[size_t(a)];
        net_.kegiatan[size_t(a)].Bulan = uint16_t(h.empty() ? 0 : h.back());
    }
}

// Event times: longest paths over the activities, each from its tail to
// every event naming it (or to the start event when none does). False
// where they do not settle or pass the 16-bit weeks.
bool NetworkBuild::findTimes() {
    std::vector<int32_t> from, to;
    std::vector<int64_t> weight;
    from.reserve(named_.size() + size_t(activities_));
    to.reserve(from.capacity());
    weight.reserve(from.capacity());
    for (int32_t a = 0; a < activities_; ++a) {
        const std::vector<int32_t>& h = net_.heads[size_t(a)];
        const int64_t durasi = net_.kegiatan[size_t(a)].Durasi;
        if (h.empty()) {
            from.push_back(tail_[size_t(a)]);
            to.push_back(0);
            weight.push_back(durasi);
        }
        for (int32_t head : h) {
            from.push_back(tail_[size_t(a)]);
            to.push_back(head);
            weight.push_back(durasi);
        }
    }
    EventGraph graph;
    graph.build(events_, from, to, weight);
    const ComponentList comps = Components(graph);
    std::vector<int64_t> earliest, latest;
    if (!EarliestTimes(graph, comps, earliest)) return false;
    const int64_t length = *std::max_element(earliest.begin(), earliest.end());
    if (length > kMaxWeeks || !LatestTimes(graph, comps, endEvent_, length, latest)) return false;
    net_.length = int32_t(length);
    for (int32_t e = 0; e < events_; ++e) {
        net_.events[size_t(e)].Hari = Weeks16(earliest[size_t(e)]);
        net_.events[size_t(e)].Bulan = Weeks16(latest[size_t(e)]);
    }
    return true;
}

// Successor lists: every activity of a number a list names (all of that
// number) gets the naming activity's number, in list order. Counted first,
// so that each list is made at its size at once.
void NetworkBuild::makeSuccessorLists() {
    std::vector<TVorb>& act = net_.kegiatan;
    std::vector<int32_t> succStart(size_t(activities_) + 1, 0);
    for (int32_t b = 0; b < activities_; ++b)
        for (int32_t k = namedStart_[size_t(b)]; k < namedStart_[size_t(b) + 1]; ++k)
            for (int32_t a = named_[size_t(k)]; a >= 0; a = nextSame_[size_t(a)]) ++succStart[size_t(a) + 1];
    for (int32_t a = 0; a < activities_; ++a) succStart[size_t(a) + 1] += succStart[size_t(a)];
    std::vector<int32_t> succ(size_t(succStart.back())), fill(succStart.begin(), succStart.end() - 1);
    for (int32_t b = 0; b < activities_; ++b)
        for (int32_t k = namedStart_[size_t(b)]; k < namedStart_[size_t(b) + 1]; ++k)
            for (int32_t a = named_[size_t(k)]; a >= 0; a = nextSame_[size_t(a)]) succ[size_t(fill[size_t(a)]++)] = b;
    for (int32_t a = 0; a < activities_; ++a) {
        QString& s = act[size_t(a)].Ekstra2;
        qsizetype size = 0;
        for (int32_t k = succStart[size_t(a)]; k < succStart[size_t(a) + 1] && size < kListCapacity; ++k)
            size += 1 + act[size_t(succ[size_t(k)])].KodeDivisi.size();
        s.reserve(std::min<qsizetype>(size, kListCapacity));
        for (int32_t k = succStart[size_t(a)]; k < succStart[size_t(a) + 1] && s.size() < kListCapacity; ++k) {
            s += QLatin1Char('+');
            s += act[size_t(succ[size_t(k)])].KodeDivisi;
        }
        s.truncate(kListCapacity);
    }
}

// The first activity but the end one that nothing follows (-1: none).
int32_t NetworkBuild::firstWithoutSuccessor() const {
    for (int32_t a = 0; a + 1 < activities_; ++a)
        if (net_.kegiatan[size_t(a)].Ekstra2.isEmpty()) return a;
    return -1;
}

// Activity times from the tail event; the start event's are not the
// network's (its latest time is only the length).
void NetworkBuild::copyTimesToActivities() {
    for (int32_t a = 0; a < activities_; ++a) {
        const int32_t t = tail_[size_t(a)];
        if (t == 0) continue;
        net_.kegiatan[size_t(a)].Mulai = net_.events[size_t(t)].Hari;
        net_.kegiatan[size_t(a)].SubDivisi = net_.events[size_t(t)].Bulan;
    }
}

// Activities leaving each event; the most of them make the diagrams' rows.
void NetworkBuild::countLeaving() {
    std::vector<int32_t> leaving(size_t(events_), 0);
    for (int32_t a = 0; a < activities_; ++a) ++leaving[size_t(tail_[size_t(a)])];
    for (int32_t e = 0; e < events_; ++e) {
        net_.events[size_t(e)].Kind = uint8_t(std::min<int32_t>(leaving[size_t(e)], 255));
        net_.rows = std::max(net_.rows, leaving[size_t(e)]);
    }
}

}  // namespace

TCpmNetwork BuildCpmNetwork(const std::vector<TVorb>& items, const QString& pendahuluAkhir, int32_t jadwalMinggu) {
    return NetworkBuild(items, pendahuluAkhir, jadwalMinggu).run();
}

void ValidateCpmInput(QWidget* parent) {
    ResultFlag = 0;
    for (const TVorb& item : RabItems) {
        if (item.NoKegiatan.isEmpty()) {
            Dialogs::message(CpmNoKegiatanMsgText(), parent);
            ResultFlag = 1;
            return;
        }
        if (item.Pendahulu.isEmpty()) {
            Dialogs::message(CpmPendahuluMsgText(), parent);
            ResultFlag = 1;
            return;
        }
    }
    // Two activities of one number are one in the network: the numbers are
    // checked as "Tambahkan" checks them before anything is computed.
    const QString problem = CheckKegiatanNumbers();
    if (!problem.isEmpty()) {
        Dialogs::message(problem, parent);
        ResultFlag = 1;
    }
}

void ComputeCpmNetwork(QWidget* parent) {
    ResultFlag = 0;
    CollectPendahuluSets(RabItems);
    TCpmNetwork net = BuildCpmNetwork(RabItems, PendahuluAkhir, JadwalMinggu);
    KegiatanList = std::move(net.kegiatan);
    NetworkEvents = std::move(net.events);
    KegiatanHeads = std::move(net.heads);
    switch (net.problem) {
    case TCpmProblem::Limit:
        JadwalMinggu = 0;
        Dialogs::message(CpmLimitMsgText(), parent);
        ResultFlag = 1;
        return;
    case TCpmProblem::NoSuccessor:
        JadwalMinggu = net.length;
        Dialogs::message(CpmNoSuccessorMsgText(KegiatanList[size_t(net.faultIndex)]), parent);
        ResultFlag = 1;
        return;
    case TCpmProblem::None:
        break;
    }
    JadwalMinggu = net.length;
    NetworkRows = net.rows;
}

bool IsCriticalArrow(const TVorb& tailEvent, const TVorb& headEvent, int32_t durasi) {
    return tailEvent.Hari == tailEvent.Bulan && headEvent.Hari == headEvent.Bulan &&
           int64_t(tailEvent.Hari) + durasi == int64_t(headEvent.Hari);
}

// ---- The end activity's list in the document ---------------------------------------------------

void StorePendahuluAkhir() {
    ResultFlag = 0;
    const int32_t pos = FindFirstDocKind(dkPendahuluAkhir);
    if (pos >= 0) {
        DocRec.Pendahulu = PendahuluAkhir;
        UpdateDocRec(pos, VorbField::Pendahulu);  // the rest of the record stays as stored
        ResultFlag = 1;
        return;
    }
    // A record of its own: nothing of another record is carried into it.
    DocRec = TVorb{};
    DocRec.Kind = dkPendahuluAkhir;
    DocRec.Pendahulu = PendahuluAkhir;
    AppendDocRec();
}
