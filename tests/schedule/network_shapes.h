#pragma once
// The shapes of network a bill takes, as bills of n items and the end
// activity's list: a chain, all parallel, equal times, random webs (short,
// two-digit weeks), strands of three-digit weeks, a star, a fan-out, a
// fan-in, a comb between four events, a web of layers and long activities
// among one-week ones. Shared by the diagram's shape test and its
// benchmark, so that both judge the same networks.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "tests/schedule/network_activity.h"

namespace network_shapes {

using Make = std::function<void(int n, std::vector<TVorb>& items, QString& akhir)>;

// Item 1 from the start, every other item after it, all into the end.
inline void Star(int n, std::vector<TVorb>& items, QString& akhir, const std::function<int32_t(int)>& durasi) {
    for (int i = 1; i <= n; ++i) {
        items.push_back(Act(i, i == 1 ? QStringLiteral("+0") : QStringLiteral("+1"), durasi(i)));
        if (i > 1 || n == 1) akhir += QStringLiteral("+%1").arg(i);
    }
}

inline void Chain(int n, std::vector<TVorb>& items, QString& akhir, const std::function<int32_t(int)>& durasi) {
    for (int i = 1; i <= n; ++i) items.push_back(Act(i, QStringLiteral("+%1").arg(i - 1), durasi(i)));
    akhir = n > 0 ? QStringLiteral("+%1").arg(n) : QString();
}

// Each item names 1 to 3 of the 20 before it (the first three the start);
// the end names every item nothing names.
inline void Random(int n, std::vector<TVorb>& items, QString& akhir, const std::function<int32_t(std::mt19937&)>& durasi) {
    std::mt19937 random(20261215u + unsigned(n));
    std::vector<char> named(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        std::set<int> preds;
        if (i <= 3) {
            preds.insert(0);
        } else {
            const int count = 1 + int(random() % 3);
            for (int k = 0; k < count; ++k) preds.insert(std::max(1, i - 1 - int(random() % 20)));
        }
        QString list;
        for (int p : preds) {
            list += QStringLiteral("+%1").arg(p);
            named[size_t(p)] = 1;
        }
        items.push_back(Act(i, NormalisePendahulu(list), durasi(random)));
    }
    for (int i = 1; i <= n; ++i)
        if (!named[size_t(i)]) akhir += QStringLiteral("+%1").arg(i);
}

inline void AllParallel(int n, std::vector<TVorb>& items, QString& akhir) {
    for (int i = 1; i <= n; ++i) {
        items.push_back(Act(i, QStringLiteral("+0"), 1 + i % 5));
        akhir += QStringLiteral("+%1").arg(i);
    }
}

// Thirteen chains side by side from the start, three-digit weeks.
inline void ThirteenStrands(int n, std::vector<TVorb>& items, QString& akhir) {
    const int strands = std::min(n, 13);
    for (int i = 0; i < n; ++i)
        items.push_back(Act(i + 1, i < strands ? QStringLiteral("+0") : QStringLiteral("+%1").arg(i + 1 - strands),
                            int32_t(100 + (i * 37) % 100)));
    for (int i = n - strands; i < n; ++i) akhir += QStringLiteral("+%1").arg(i + 1);
}

// Every item into one.
inline void FanIn(int n, std::vector<TVorb>& items, QString& akhir) {
    QString all;
    for (int i = 1; i < n; ++i) {
        items.push_back(Act(i, QStringLiteral("+0"), 2 + i % 3));
        all += QStringLiteral("+%1").arg(i);
    }
    items.push_back(Act(n, n > 1 ? all : QStringLiteral("+0"), 2));
    akhir = QStringLiteral("+%1").arg(n);
}

// Four events: the first item, then two combs of parallel activities.
inline void FourEventComb(int n, std::vector<TVorb>& items, QString& akhir) {
    if (n < 4) return Star(n, items, akhir, [](int) { return 3; });
    const int h = n / 2;
    QString first;
    for (int i = 2; i <= h; ++i) first += QStringLiteral("+%1").arg(i);
    for (int i = 1; i <= n; ++i)
        items.push_back(Act(i, i == 1 ? QStringLiteral("+0") : i <= h ? QStringLiteral("+1") : first, 3 + i % 2));
    for (int i = h + 1; i <= n; ++i) akhir += QStringLiteral("+%1").arg(i);
}

// Layers of 20, each item after 1 to 3 of the layer before.
inline void Layers(int n, std::vector<TVorb>& items, QString& akhir) {
    std::mt19937 random(7u + unsigned(n));
    std::vector<char> named(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        const int layer = (i - 1) / 20;
        std::set<int> preds;
        if (layer == 0) preds.insert(0);
        else
            for (int k = 0, count = 1 + int(random() % 3); k < count; ++k) preds.insert((layer - 1) * 20 + 1 + int(random() % 20));
        QString list;
        for (int p : preds) {
            list += QStringLiteral("+%1").arg(p);
            named[size_t(p)] = 1;
        }
        items.push_back(Act(i, NormalisePendahulu(list), int32_t(1 + random() % 4)));
    }
    for (int i = 1; i <= n; ++i)
        if (!named[size_t(i)]) akhir += QStringLiteral("+%1").arg(i);
}

// A random web of one-week activities with `longOnes` activities of
// `weeks` weeks among them, spread evenly over the bill: one long activity
// stretches the diagram along its time axis far beyond the others.
inline void LongAmongShort(int n, std::vector<TVorb>& items, QString& akhir, int longOnes, int32_t weeks) {
    int i = 0;
    Random(n, items, akhir, [&](std::mt19937&) {
        ++i;
        const int every = std::max(1, n / std::max(1, longOnes));
        return longOnes > 0 && i % every == every / 2 && i / every < longOnes ? weeks : int32_t(1);
    });
}

struct Shape {
    const char* name;  // as the test names it
    const char* id;    // as the benchmark names it
    Make make;
    // few events joined by many parallel activities: as much paper as the same activities in parallel
    bool likeParallel = false;
};

inline const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"chain", "Chain", [](int n, auto& items, auto& akhir) { Chain(n, items, akhir, [](int i) { return 1 + i % 4; }); }},
        {"all parallel", "Parallel", [](int n, auto& items, auto& akhir) { AllParallel(n, items, akhir); }},
        {"equal times (durations 0)", "EqualTimes",
         [](int n, auto& items, auto& akhir) { Chain(n, items, akhir, [](int i) { return i == 1 ? 1 : 0; }); }},
        {"random, some durations 0", "Random",
         [](int n, auto& items, auto& akhir) { Random(n, items, akhir, [](std::mt19937& r) { return int32_t(r() % 9); }); }},
        {"random, two-digit weeks", "TwoDigitWeeks",
         [](int n, auto& items, auto& akhir) { Random(n, items, akhir, [](std::mt19937& r) { return int32_t(10 + r() % 90); }); }},
        {"thirteen strands, three-digit weeks", "ThreeDigitStrands",
         [](int n, auto& items, auto& akhir) { ThirteenStrands(n, items, akhir); }},
        // "preparation first, then everything after it"
        {"a star", "Star", [](int n, auto& items, auto& akhir) { Star(n, items, akhir, [](int i) { return 1 + i % 4; }); }, true},
        {"a fan-out, two-digit weeks", "FanOut",
         [](int n, auto& items, auto& akhir) { Star(n, items, akhir, [](int i) { return 10 + i * 7 % 90; }); }, true},
        {"a fan-in", "FanIn", [](int n, auto& items, auto& akhir) { FanIn(n, items, akhir); }, true},
        {"a comb between four events", "FourEventComb", [](int n, auto& items, auto& akhir) { FourEventComb(n, items, akhir); },
         true},
        {"a web of layers of 20", "Layers", [](int n, auto& items, auto& akhir) { Layers(n, items, akhir); }},
        // a long activity stretches the time axis: the short ones crowd at its ends, long lines run between
        {"one activity of 999 weeks among one-week ones", "OneLongAmongShort",
         [](int n, auto& items, auto& akhir) { LongAmongShort(n, items, akhir, 1, 999); }},
        {"five activities of 100 weeks among one-week ones", "FiveLongAmongShort",
         [](int n, auto& items, auto& akhir) { LongAmongShort(n, items, akhir, 5, 100); }},
    };
    return shapes;
}

// The shape of that benchmark name, or null.
inline const Shape* ShapeNamed(const char* id) {
    for (const Shape& s : Shapes())
        if (std::string_view(s.id) == id) return &s;
    return nullptr;
}

// The bill of n items of the shape and its network, the events sorted.
struct Made {
    std::vector<TVorb> items;
    TCpmNetwork net;
};
inline Made MakeNetwork(const Shape& shape, int n) {
    Made m;
    QString akhir;
    shape.make(n, m.items, akhir);
    m.net = BuildCpmNetwork(m.items, akhir, 0);
    SortNetworkNodes(m.net.events);
    return m;
}

}  // namespace network_shapes
