#include "schedule/network.h"

#include <QHash>
#include <algorithm>
#include <limits>

#include "core/datafiles.h"
#include "core/globals.h"
#include "platform/dialogs.h"

std::vector<TVorb> KegiatanList;
std::vector<TVorb> NetworkEvents;
std::vector<std::vector<int32_t>> KegiatanHeads;
int32_t NetworkRows = 0;

namespace {

constexpr int kListCapacity = RecordLayout::Vorb::PendahuluCap;  // 150 characters
constexpr int64_t kMaxWeeks = std::numeric_limits<uint16_t>::max();

}  // namespace

// ---- Messages --------------------------------------------------------------------------------

QString CpmNoKegiatanMsgText() { return QStringLiteral("No Kegiatan ada yang belum diisi."); }
QString CpmPendahuluMsgText() { return QStringLiteral("Kegiatan Pendahulu ada yang belum diisi."); }
QString CpmLimitMsgText() {
    return QStringLiteral("Data ada yang bermasalah atau terlalu besar. Silahkan hubungi Tolvena");
}
QString CpmNoSuccessorMsgText(const TVorb& activity) {
    return QStringLiteral("Kegiatan ") + activity.KodeDivisi + QLatin1Char(' ') + activity.Uraian +
           QStringLiteral(" belum memiliki kegiatan sesudah (successor).") + QLatin1Char(' ') +
           QStringLiteral("Jika tidak ada jadikan Kegiatan Akhir sebagai kegitan sesudahnya.");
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

// Strongly connected components of the graph without the edges into event 0
// (the start event's time is fixed, so nothing flows back through it),
// sinks first.
std::vector<std::vector<int32_t>> Components(const EventGraph& g) {
    const auto n = size_t(g.nodes);
    std::vector<int32_t> index(n, -1), low(n, 0);
    std::vector<char> onStack(n, 0);
    std::vector<int32_t> stack;
    std::vector<std::vector<int32_t>> comps;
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
                std::vector<int32_t> comp;
                int32_t w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[size_t(w)] = 0;
                    comp.push_back(w);
                } while (w != f.v);
                comps.push_back(std::move(comp));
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
bool EarliestTimes(const EventGraph& g, const std::vector<std::vector<int32_t>>& comps, std::vector<int64_t>& e) {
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
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        const std::vector<int32_t>& comp = *it;
        if (comp.size() == 1 && !HasSelfLoop(g, comp.front())) {
            relax(comp.front());
            continue;
        }
        for (size_t pass = 0;; ++pass) {
            bool changed = false;
            for (int32_t v : comp) changed = relax(v) || changed;
            if (!changed) break;
            if (pass >= comp.size()) return false;
        }
    }
    return true;
}

// Latest times, sinks first: each event's least latest start of the
// activities leaving it; the start and the end event keep the length.
bool LatestTimes(const EventGraph& g, const std::vector<std::vector<int32_t>>& comps, int32_t endEvent,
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
    for (const std::vector<int32_t>& comp : comps) {
        if (comp.size() == 1 && !HasSelfLoop(g, comp.front())) {
            relax(comp.front());
            continue;
        }
        for (size_t pass = 0;; ++pass) {
            bool changed = false;
            for (int32_t v : comp) changed = relax(v) || changed;
            if (!changed) break;
            if (pass >= comp.size()) return false;
        }
    }
    return true;
}

uint16_t Weeks16(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, kMaxWeeks)); }

}  // namespace

TCpmNetwork BuildCpmNetwork(const std::vector<TVorb>& items, const QString& pendahuluAkhir, int32_t jadwalMinggu) {
    TCpmNetwork net;
    const auto n = int32_t(items.size());

    // Activities: the start, the bill items, the end.
    std::vector<TVorb>& act = net.kegiatan;
    act.reserve(size_t(n) + 2);
    {
        TVorb start;
        start.KodeDivisi = QStringLiteral("0");
        start.Uraian = QStringLiteral("Mulai");
        start.Pendahulu = QStringLiteral("A");
        start.RecNo = -1;
        act.push_back(std::move(start));
    }
    for (const TVorb& item : items) {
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
    {
        TVorb end;
        end.KodeDivisi = QString::number(n + 1);
        end.Uraian = QStringLiteral("Selesai");
        end.Pendahulu = pendahuluAkhir;
        end.Mulai = jadwalMinggu;
        end.RecNo = -2;
        act.push_back(std::move(end));
    }
    const auto activities = int32_t(act.size());

    // Events: the start, one per distinct predecessor text, the end.
    std::vector<TVorb>& ev = net.events;
    const std::vector<size_t> sets = DistinctSets(items);
    ev.reserve(sets.size() + 2);
    {
        TVorb start;
        start.Pendahulu = QStringLiteral("0");
        start.Uraian = QStringLiteral("Mulai");
        start.RecNo = -1;
        ev.push_back(std::move(start));
    }
    for (size_t i : sets) {
        TVorb e;
        e.Pendahulu = items[i].Pendahulu;
        e.Uraian = items[i].Uraian;
        e.Nomor = int32_t(ev.size());
        ev.push_back(std::move(e));
    }
    {
        TVorb end;
        end.Pendahulu = pendahuluAkhir;
        end.Uraian = QStringLiteral("Selesai");
        end.Nomor = int32_t(ev.size());
        end.RecNo = -2;
        ev.push_back(std::move(end));
    }
    const auto events = int32_t(ev.size());
    const int32_t endEvent = events - 1;

    // Tails: the first event whose set is the activity's own list.
    QHash<QString, int32_t> eventOfText;
    eventOfText.reserve(events);
    for (int32_t e = 0; e < events; ++e)
        if (!eventOfText.contains(ev[size_t(e)].Pendahulu)) eventOfText.insert(ev[size_t(e)].Pendahulu, e);
    std::vector<int32_t> tail(size_t(activities), 0);
    for (int32_t a = 0; a < activities; ++a) {
        const auto found = eventOfText.constFind(act[size_t(a)].Pendahulu);
        if (found != eventOfText.constEnd()) tail[size_t(a)] = found.value();
        act[size_t(a)].Hari = uint16_t(tail[size_t(a)]);
    }

    // Heads: every event whose set names the activity (the first of that
    // number); the last of them is the activity's head event.
    QHash<QString, int32_t> firstOfNumber;
    QHash<QString, std::vector<int32_t>> allOfNumber;
    firstOfNumber.reserve(activities);
    for (int32_t a = 0; a < activities; ++a) {
        const QString& number = act[size_t(a)].KodeDivisi;
        if (!firstOfNumber.contains(number)) firstOfNumber.insert(number, a);
        allOfNumber[number].push_back(a);
    }
    net.heads.assign(size_t(activities), {});
    for (int32_t e = 0; e < events; ++e) {
        for (const QString& number : SplitPendahulu(ev[size_t(e)].Pendahulu)) {
            const auto found = firstOfNumber.constFind(number);
            if (found == firstOfNumber.constEnd()) continue;
            std::vector<int32_t>& h = net.heads[size_t(found.value())];
            if (h.empty() || h.back() != e) h.push_back(e);
        }
    }
    for (int32_t a = 0; a < activities; ++a) {
        const std::vector<int32_t>& h = net.heads[size_t(a)];
        act[size_t(a)].Bulan = uint16_t(h.empty() ? 0 : h.back());
    }

    // Event times: longest paths over the activities, each from its tail
    // to every event naming it (or to the start event when none does).
    std::vector<int32_t> from, to;
    std::vector<int64_t> weight;
    for (int32_t a = 0; a < activities; ++a) {
        const std::vector<int32_t>& h = net.heads[size_t(a)];
        if (h.empty()) {
            from.push_back(tail[size_t(a)]);
            to.push_back(0);
            weight.push_back(act[size_t(a)].Durasi);
        }
        for (int32_t head : h) {
            from.push_back(tail[size_t(a)]);
            to.push_back(head);
            weight.push_back(act[size_t(a)].Durasi);
        }
    }
    EventGraph graph;
    graph.build(events, from, to, weight);
    const std::vector<std::vector<int32_t>> comps = Components(graph);
    std::vector<int64_t> earliest, latest;
    if (!EarliestTimes(graph, comps, earliest)) {
        net.problem = TCpmProblem::Limit;
        return net;
    }
    const int64_t length = *std::max_element(earliest.begin(), earliest.end());
    if (length > kMaxWeeks || !LatestTimes(graph, comps, endEvent, length, latest)) {
        net.problem = TCpmProblem::Limit;
        return net;
    }
    net.length = int32_t(length);
    for (int32_t e = 0; e < events; ++e) {
        ev[size_t(e)].Hari = Weeks16(earliest[size_t(e)]);
        ev[size_t(e)].Bulan = Weeks16(latest[size_t(e)]);
    }

    // Successor lists: every activity named by a list, in list order.
    for (int32_t b = 0; b < activities; ++b) {
        for (const QString& number : SplitPendahulu(act[size_t(b)].Pendahulu)) {
            const auto named = allOfNumber.constFind(number);
            if (named == allOfNumber.constEnd()) continue;
            for (int32_t a : named.value()) {
                QString& s = act[size_t(a)].Ekstra2;
                if (s.size() >= kListCapacity) continue;
                s += QLatin1Char('+') + act[size_t(b)].KodeDivisi;
                s.truncate(kListCapacity);
            }
        }
    }
    for (int32_t a = 0; a + 1 < activities; ++a) {
        if (!act[size_t(a)].Ekstra2.isEmpty()) continue;
        net.problem = TCpmProblem::NoSuccessor;
        net.faultIndex = a;
        return net;
    }

    // Activity times from the tail event; the start event's are not the
    // network's (its latest time is only the length).
    for (int32_t a = 0; a < activities; ++a) {
        const int32_t t = tail[size_t(a)];
        if (t == 0) continue;
        act[size_t(a)].Mulai = ev[size_t(t)].Hari;
        act[size_t(a)].SubDivisi = ev[size_t(t)].Bulan;
    }

    // Activities leaving each event; the most of them make the diagrams' rows.
    std::vector<int32_t> leaving(size_t(events), 0);
    for (int32_t a = 0; a < activities; ++a) ++leaving[size_t(tail[size_t(a)])];
    for (int32_t e = 0; e < events; ++e) {
        ev[size_t(e)].Kind = uint8_t(std::min<int32_t>(leaving[size_t(e)], 255));
        net.rows = std::max(net.rows, leaving[size_t(e)]);
    }
    return net;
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
        ReadDocRec(pos);
        DocRec.Pendahulu = PendahuluAkhir;
        StoreDocRec(pos);
        ResultFlag = 1;
        return;
    }
    // A record of its own: nothing of another record is carried into it.
    DocRec = TVorb{};
    DocRec.Kind = dkPendahuluAkhir;
    DocRec.Pendahulu = PendahuluAkhir;
    AppendDocRec();
}
