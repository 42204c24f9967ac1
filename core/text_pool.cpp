#include "core/text_pool.h"

#include "core/records.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The characters of every text follow a header of two UTF-16 units that
// holds the text's number, so that a QString pointing at them finds its
// number without a look-up.
constexpr int kHeaderUnits = 2;

uint64_t mix64(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

struct Key {
    const uint8_t* bytes;
    int n;
    uint64_t w0, w1; // the first 16 bytes, zero beyond n
    uint64_t hash;
};

inline __attribute__((always_inline)) Key makeKey(const uint8_t* bytes, int n, int readable) {
    Key k{bytes, n, 0, 0, 0};
    if (readable >= 16) {
        std::memcpy(&k.w0, bytes, 8);
        std::memcpy(&k.w1, bytes + 8, 8);
        if (n < 8) {
            k.w0 &= n ? ~0ull >> (64 - 8 * n) : 0;
            k.w1 = 0;
        } else if (n < 16) {
            k.w1 &= n > 8 ? ~0ull >> (64 - 8 * (n - 8)) : 0;
        }
    } else {
        uint8_t buf[16] = {};
        std::memcpy(buf, bytes, size_t(n < 16 ? n : 16));
        std::memcpy(&k.w0, buf, 8);
        std::memcpy(&k.w1, buf + 8, 8);
    }
    uint64_t h = (k.w0 * 0x9E3779B97F4A7C15ull) ^ (k.w1 * 0xC2B2AE3D27D4EB4Full) ^ uint64_t(n);
    for (int b = 16; b < n; b += 8) {
        uint64_t w = 0;
        std::memcpy(&w, bytes + b, size_t(n - b < 8 ? n - b : 8));
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    k.hash = mix64(h);
    return k;
}

bool isAscii(const Key& k) {
    constexpr uint64_t high = 0x8080808080808080ull;
    if ((k.w0 | k.w1) & high) return false;
    for (int b = 16; b < k.n; ++b)
        if (k.bytes[b] & 0x80) return false;
    return true;
}

// A list that grows by blocks of a fixed size: an element never moves, and
// growing copies nothing and touches only the memory it fills.
template <typename T>
class Blocks {
public:
    size_t size() const { return size_; }
    T& operator[](size_t i) { return blocks_[i >> kShift][i & kMask]; }
    const T& operator[](size_t i) const { return blocks_[i >> kShift][i & kMask]; }
    T& back() { return (*this)[size_ - 1]; }
    void push_back(const T& v) {
        if ((size_ >> kShift) == blocks_.size()) blocks_.emplace_back(new T[size_t(1) << kShift]);
        (*this)[size_++] = v;
    }

private:
    static constexpr int kShift = 12;
    static constexpr size_t kMask = (size_t(1) << kShift) - 1;
    std::vector<std::unique_ptr<T[]>> blocks_;
    size_t size_ = 0;
};

class Pool {
public:
    Pool() {
        slots_.assign(1 << 12, Slot{});
        // Number 0: the empty text.
        ids_.push_back(Ids{nullptr, 0, 0, 0, nullptr});
    }

    // Number of the text of `k`'s bytes, adding it when new; -1 when a long
    // text does not fit the budget.
    TPooledText intern(const Key& k) {
        if (k.n == 0) return TPooledText{};
        const size_t mask = slots_.size() - 1;
        const uint32_t tag = uint32_t(k.hash >> 32);
        size_t i = size_t(k.hash) & mask;
        for (;; i = (i + 1) & mask) {
            const Slot sl = slots_[i];
            if (sl.id == 0) break;
            if (sl.tag == tag) {
                const Ids& t = ids_[size_t(sl.id)];
                if (sameKey(t, k)) return TPooledText{t.chars, t.size, sl.id};
            }
        }
        if (k.n > kShortTextBytes && longBytes_ + k.n > kLongTextBudget) return TPooledText{nullptr, 0, -1};
        return add(k, i);
    }

    int32_t find(const Key& k) const {
        if (k.n == 0) return 0;
        const size_t mask = slots_.size() - 1;
        const uint32_t tag = uint32_t(k.hash >> 32);
        for (size_t i = size_t(k.hash) & mask;; i = (i + 1) & mask) {
            const Slot sl = slots_[i];
            if (sl.id == 0) return -1;
            if (sl.tag == tag && sameKey(ids_[size_t(sl.id)], k)) return sl.id;
        }
    }

    int32_t idOf(const QString& text) const {
        const qsizetype n = text.size();
        if (n == 0) return 0;
        if (text.data_ptr().isMutable()) return -1; // a text with its own storage
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        bool inside = false;
        for (size_t c = chunks_.size(); c-- > 0;)
            if (p >= chunks_[c].begin && p < chunks_[c].end) {
                inside = true;
                break;
            }
        if (!inside) return -1;
        int32_t id;
        std::memcpy(&id, p - kHeaderUnits, sizeof id);
        if (id <= 0 || size_t(id) >= ids_.size()) return -1;
        const Ids& t = ids_[size_t(id)];
        // A part of a pooled text shares its characters but is not that text.
        return t.chars == p && t.size == n ? id : -1;
    }

    int32_t count() const { return int32_t(ids_.size()); }

    QString textOf(int32_t id) const {
        const Ids& t = ids_[size_t(id)];
        return PooledQString(TPooledText{t.chars, t.size, id});
    }

    // True (and the text in `out`) when text `id` is stored as exactly the
    // `n` bytes at `bytes`, of which 16 may be read.
    bool sameText(int32_t id, const uint8_t* bytes, int n, TPooledText* out) const {
        if (id < 0 || size_t(id) >= ids_.size()) return false;
        const Ids& t = ids_[size_t(id)];
        if (t.keyLen != n) return false;
        if (n <= 16) {
            uint64_t a0, a1, b0, b1;
            std::memcpy(&a0, t.key, 8);
            std::memcpy(&a1, t.key + 8, 8);
            std::memcpy(&b0, bytes, 8);
            std::memcpy(&b1, bytes + 8, 8);
            const uint64_t m0 = n >= 8 ? ~0ull : n ? ~0ull >> (64 - 8 * n) : 0;
            const uint64_t m1 = n >= 16 ? ~0ull : n > 8 ? ~0ull >> (64 - 8 * (n - 8)) : 0;
            if (((a0 ^ b0) & m0) | ((a1 ^ b1) & m1)) return false;
        } else if (std::memcmp(t.key, bytes, size_t(n)) != 0) {
            return false;
        }
        *out = TPooledText{t.chars, t.size, id};
        return true;
    }

private:
    // A place of the table of texts: the number of the text (0: a free
    // place) and the high half of its key's hash, so that a look-up reads
    // the text's bytes only for a text that is very probably the one.
    struct Slot {
        uint32_t tag = 0;
        int32_t id = 0;
    };
    struct Ids {
        const char16_t* chars;
        int32_t size;
        int32_t folded;       // number of the A-Z lower-cased text
        int32_t keyLen;       // the text's UTF-8 bytes
        const uint8_t* key;   // (16 bytes may be read from here)
    };
    struct Chunk {
        char16_t* begin;
        char16_t* end;
    };

    // Adds the key of `k` at free slot `slot` of its table.
    TPooledText add(const Key& k, size_t slot) {
        const char16_t* chars = nullptr;
        int32_t size = 0;
        if (isAscii(k)) {
            char16_t* p = allocChars(k.n);
            for (int b = 0; b < k.n; ++b) p[b] = char16_t(k.bytes[b]);
            chars = p;
            size = k.n;
        } else {
            // Stored bytes decode without loss (core/records.h), so two texts
            // are the same text exactly when their bytes are the same.
            const QString decoded = DecodeStoredText(reinterpret_cast<const char*>(k.bytes), k.n);
            char16_t* p = allocChars(int(decoded.size()));
            std::memcpy(p, decoded.constData(), size_t(decoded.size()) * sizeof(char16_t));
            chars = p;
            size = int32_t(decoded.size());
        }
        const int32_t id = int32_t(ids_.size());
        std::memcpy(const_cast<char16_t*>(chars) - kHeaderUnits, &id, sizeof id);
        ids_.push_back(Ids{chars, size, id, k.n, storeBytes(k.bytes, k.n)});
        slots_[slot] = Slot{uint32_t(k.hash >> 32), id};
        if (k.n > kShortTextBytes) longBytes_ += k.n;
        // At most half the places are taken: a look-up then reads one or
        // two places, eight to a cache line.
        if (ids_.size() * 2 > slots_.size()) grow();
        // The lower-cased form, for look-ups that ignore the letter case: made
        // at once for codes (so that an index built over their numbers finds
        // every number it needs), when asked for for longer texts.
        if (k.n <= kCodeBytes) foldNow(id);
        else ids_[size_t(id)].folded = -1;
        return TPooledText{chars, size, id};
    }

    int32_t foldNow(int32_t id) {
        const Ids t = ids_[size_t(id)];
        bool upper = false;
        for (int b = 0; b < t.keyLen && !upper; ++b) upper = t.key[b] >= 'A' && t.key[b] <= 'Z';
        int32_t f = id;
        if (upper) {
            // Codes are lower-cased on the stack; longer texts in a buffer
            // of their own.
            uint8_t small[kShortTextBytes + 16] = {};
            std::unique_ptr<uint8_t[]> large;
            uint8_t* lower = small;
            if (t.keyLen > kShortTextBytes) {
                large = std::make_unique<uint8_t[]>(size_t(t.keyLen) + 16);
                lower = large.get();
            }
            for (int b = 0; b < t.keyLen; ++b) {
                const uint8_t c = t.key[b];
                lower[b] = c >= 'A' && c <= 'Z' ? uint8_t(c + 32) : c;
            }
            f = intern(makeKey(lower, t.keyLen, t.keyLen + 16)).id;
            if (f < 0) f = -1; // beyond the budget: asked for again next time
        }
        ids_[size_t(id)].folded = f;
        return f;
    }

public:
    int32_t folded(int32_t id) {
        const int32_t f = ids_[size_t(id)].folded;
        return f >= 0 ? f : foldNow(id);
    }

private:

    // True when text `t` is stored as the bytes of `k`.
    static bool sameKey(const Ids& t, const Key& k) {
        if (t.keyLen != k.n) return false;
        if (k.n <= 16) {
            uint64_t a0, a1;
            std::memcpy(&a0, t.key, 8);
            std::memcpy(&a1, t.key + 8, 8);
            const uint64_t m0 = k.n >= 8 ? ~0ull : k.n ? ~0ull >> (64 - 8 * k.n) : 0;
            const uint64_t m1 = k.n >= 16 ? ~0ull : k.n > 8 ? ~0ull >> (64 - 8 * (k.n - 8)) : 0;
            return ((a0 & m0) == k.w0) & ((a1 & m1) == k.w1);
        }
        return std::memcmp(t.key, k.bytes, size_t(k.n)) == 0;
    }

    // Twice the places, every text put at the place of its hash again (the
    // hash is made again from the text's bytes).
    void grow() {
        slots_.assign(slots_.size() * 2, Slot{});
        const size_t mask = slots_.size() - 1;
        for (size_t id = 1; id < ids_.size(); ++id) {
            const Ids& t = ids_[id];
            const Key k = makeKey(t.key, t.keyLen, 16); // 16 bytes may be read from a stored key
            size_t i = size_t(k.hash) & mask;
            while (slots_[i].id != 0) i = (i + 1) & mask;
            slots_[i] = Slot{uint32_t(k.hash >> 32), int32_t(id)};
        }
    }

    // Room for a header, `n` characters and a closing zero.
    char16_t* allocChars(int n) {
        const size_t need = size_t(n) + kHeaderUnits + 1;
        if (charFree_ < need) {
            size_t size = chunks_.empty() ? (size_t(1) << 16) : size_t(chunks_.back().end - chunks_.back().begin) * 2;
            if (size > (size_t(1) << 22)) size = size_t(1) << 22;
            if (size < need) size = need;
            charStore_.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
            char16_t* base = charStore_.back().get();
            chunks_.push_back(Chunk{base, base + size});
            charNext_ = base;
            charFree_ = size;
        }
        char16_t* p = charNext_ + kHeaderUnits;
        p[n] = 0;
        charNext_ += need;
        charFree_ -= need;
        return p;
    }

    // A copy of `n` bytes; 16 bytes may be read from it whatever `n` is.
    const uint8_t* storeBytes(const uint8_t* bytes, int n) {
        if (byteFree_ < size_t(n) + 16) {
            const size_t size = size_t(n) + 16 > (size_t(1) << 16) ? size_t(n) + 16 : size_t(1) << 16;
            byteStore_.push_back(std::make_unique_for_overwrite<uint8_t[]>(size));
            byteNext_ = byteStore_.back().get();
            byteFree_ = size;
        }
        uint8_t* p = byteNext_;
        std::memcpy(p, bytes, size_t(n));
        byteNext_ += n;
        byteFree_ -= size_t(n);
        return p;
    }

    std::vector<Slot> slots_;
    Blocks<Ids> ids_;
    std::vector<std::unique_ptr<char16_t[]>> charStore_;
    std::vector<Chunk> chunks_;
    char16_t* charNext_ = nullptr;
    size_t charFree_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> byteStore_;
    uint8_t* byteNext_ = nullptr;
    size_t byteFree_ = 0;
    int64_t longBytes_ = 0;
};

Pool& pool() {
    // Never destroyed: QStrings that point at its characters may outlive
    // every other object of the program.
    static Pool* p = new Pool;
    return *p;
}

} // namespace

TPooledText PoolLookup(const uint8_t* bytes, int n, int readable) { return pool().intern(makeKey(bytes, n, readable)); }

QString PoolText(const uint8_t* bytes, int n, int readable) {
    return PoolFieldText(PoolLookup(bytes, n, readable), bytes, n);
}


TPooledText PoolFieldReader::readShort(int64_t pos, const uint8_t* bytes, int n, int readable, uint64_t w0,
                                       uint64_t w1) {
    if (!byPosition_) {
        const int32_t place = placeOf(bytes, n, readable, w0, w1);
        lastTwo_[next_] = seen_[size_t(place)];
        next_ ^= 1;
        return seen_[size_t(place)].text();
    }
    // A field whose position says nothing (the first read of the file, or a
    // changed record) may still repeat the record before it, as an analysis
    // code repeats over its lines.
    int32_t place = -1;
    for (int k = 0; k < 2; ++k) {
        const Seen& s = lastTwo_[k];
        if (s.w0 == w0 && s.w1 == w1 && s.n == n) place = lastTwoPlace_[k];
    }
    if (place < 0) {
        place = placeOf(bytes, n, readable, w0, w1);
        lastTwo_[next_] = seen_[size_t(place)];
        lastTwoPlace_[next_] = place;
        next_ ^= 1;
    }
    if (pos >= 0) {
        if (size_t(pos) >= shortAt_.size()) shortAt_.resize(roomFor(pos), -1);
        shortAt_[size_t(pos)] = place;
    }
    return seen_[size_t(place)].text();
}

int32_t PoolFieldReader::placeOf(const uint8_t* bytes, int n, int readable, uint64_t w0, uint64_t w1) {
    auto hashOf = [](uint64_t a, uint64_t b, int len) {
        return mix64((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ uint64_t(len));
    };
    if (seenSlots_.empty()) seenSlots_.assign(1024, SeenSlot{});
    size_t mask = seenSlots_.size() - 1;
    const uint64_t h = hashOf(w0, w1, n);
    const uint32_t tag = uint32_t(h >> 32);
    size_t i = size_t(h) & mask;
    for (; seenSlots_[i].place >= 0; i = (i + 1) & mask) {
        if (seenSlots_[i].tag != tag) continue;
        const Seen& s = seen_[size_t(seenSlots_[i].place)];
        if (s.w0 == w0 && s.w1 == w1 && s.n == n) return seenSlots_[i].place;
    }
    const TPooledText text = pool().intern(makeKey(bytes, n, readable));
    Seen seen;
    seen.w0 = w0;
    seen.w1 = w1;
    seen.n = int8_t(n);
    seen.chars = text.chars;
    seen.size = uint8_t(text.size);
    seen.id = text.id;
    const int32_t place = int32_t(seen_.size());
    seen_.push_back(seen);
    seenSlots_[i] = SeenSlot{tag, place};
    if (seen_.size() * 2 > seenSlots_.size()) {
        seenSlots_.assign(seenSlots_.size() * 2, SeenSlot{});
        mask = seenSlots_.size() - 1;
        for (size_t p = 0; p < seen_.size(); ++p) {
            const uint64_t hp = hashOf(seen_[p].w0, seen_[p].w1, seen_[p].n);
            size_t j = size_t(hp) & mask;
            while (seenSlots_[j].place >= 0) j = (j + 1) & mask;
            seenSlots_[j] = SeenSlot{uint32_t(hp >> 32), int32_t(p)};
        }
    }
    return place;
}

void PoolFieldReader::Expect(int64_t records) {
    expected_ = records > 0 ? size_t(records) : 0;
    // Room for the texts a field may hold, so that the list does not move
    // while a first read fills it (its pages come as it fills).
    seen_.reserve(std::min(expected_, size_t(1) << 16));
}

size_t PoolFieldReader::roomFor(int64_t pos) const { return std::max(size_t(pos) + 1, expected_); }

TPooledText PoolFieldReader::readLong(int64_t pos, const uint8_t* bytes, int n, int readable) {
    TPooledText text;
    if (readable >= 16 && pos >= 0 && size_t(pos) < longAt_.size() &&
        pool().sameText(longAt_[size_t(pos)], bytes, n, &text))
        return text;
    text = pool().intern(makeKey(bytes, n, readable));
    if (pos >= 0) {
        if (size_t(pos) >= longAt_.size()) longAt_.resize(roomFor(pos), -1);
        longAt_[size_t(pos)] = text.id;
    }
    return text;
}

int32_t PoolTextId(const QString& text) { return pool().idOf(text); }

int32_t PoolFindId(const QString& text) {
    if (text.isEmpty()) return 0;
    const int32_t direct = pool().idOf(text);
    if (direct >= 0) return direct;
    const QByteArray bytes = text.toUtf8();
    const int32_t id =
        pool().find(makeKey(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()), 0));
    // A text whose UTF-8 form stands for another text (a lone surrogate) is
    // not that text.
    return id >= 0 && pool().textOf(id) == text ? id : -1;
}

int32_t PoolFoldedId(int32_t id) { return pool().folded(id); }

QString PoolTextOf(int32_t id) { return pool().textOf(id); }

int32_t PoolIdCount() { return pool().count(); }
