#pragma once
// Texts read from the data files, kept once each for the whole run.
//
//   QString code = PoolText(bytes, n, readable); // the UTF-8 text of a record field
//   int32_t id = PoolTextId(code);               // its number; -1 for a text kept elsewhere
//   int32_t lower = PoolFoldedId(id);            // the number of its A-Z lower-cased form
//
// Why: every change reloads a whole file, and a database repeats the same
// codes, units and descriptions from one load to the next. A pooled text is
// decoded and stored once; the QString made of it points at the pool's
// characters (as QString::fromRawData does), so copying and destroying it
// counts no references, and the lists of a load cost no allocation per text.
//
// Rules:
//  - Equal texts have one number and one copy of their characters; two
//    texts have the same number exactly when they are equal as QStrings
//    (invalid UTF-8 is read as QString::fromUtf8 reads it, and byte forms that
//    read alike share the number). The empty text has number 0.
//  - The characters are never freed nor changed: a QString made from them
//    stays valid wherever it is copied to, for the whole run.
//  - Texts of at most kShortTextBytes bytes are always pooled. Longer ones are
//    pooled while the pool holds less than kLongTextBudget bytes of them;
//    beyond that they come back as ordinary QStrings (number -1), which only
//    costs speed.
//  - One thread: the loaders, on the user-interface thread.
#include <QString>

#include <cstdint>
#include <vector>

constexpr int kShortTextBytes = 32;
// The longest code of the data files (an analysis code holds 15 bytes, a
// resource code 8).
constexpr int kCodeBytes = 16;
constexpr int64_t kLongTextBudget = int64_t(64) << 20;

// A pooled text as the loaders take it: its characters and number. A long
// text that the pool does not take has id -1 and no characters.
struct TPooledText {
    const char16_t* chars = nullptr;
    int32_t size = 0;
    int32_t id = 0;
};

// The QString of a pooled text, made in place (no call, no reference count).
inline QString PooledQString(const TPooledText& t) {
    return QString(QString::DataPointer(nullptr, const_cast<char16_t*>(t.chars), t.size));
}

// The pooled text of the `n` UTF-8 bytes at `bytes`; `readable` is the number
// of bytes that may be read from `bytes` (at least n; 16 or more lets the
// common case read whole words).
TPooledText PoolLookup(const uint8_t* bytes, int n, int readable);

// The same as a QString (an ordinary one when the pool does not take the
// text). An empty text gives a null QString.
QString PoolText(const uint8_t* bytes, int n, int readable);

// The text of a record field as a QString: pooled, or decoded when the pool
// did not take it (t.id < 0).
inline QString PoolFieldText(const TPooledText& t, const uint8_t* bytes, int n) {
    return t.id >= 0 ? PooledQString(t) : QString::fromUtf8(reinterpret_cast<const char*>(bytes), n);
}

// PoolLookup for one field of the records of a file that is read again and
// again (records never move in the data files, so a record's position names
// it from one load to the next). Descriptions, and the fields that the
// reader is told change from record to record (the resource code of
// coefficient lines), remember the text found at each position: when the
// file is read again the field is first compared with the text found there
// the time before, in file order and without a look-up, so that reloading a
// file after a change costs little more than reading it. Other short fields
// remember their last two texts, for texts that repeat from record to record
// (the analysis code and division of coefficient lines).
//
// Every reader keeps the short texts its field has held in a list of its
// own, with a small table to find them: a text met again (a resource code
// used by many lines, a unit) is found there, near at hand, rather than in
// the whole pool; a position remembers its text's place in that list (four
// bytes a record).
class PoolFieldReader {
public:
    enum Memory { kLastTwo, kByPosition };
    explicit PoolFieldReader(Memory memory = kLastTwo) : byPosition_(memory == kByPosition) {}

    // The text of the field of record `pos` (-1: a position not to remember).
    TPooledText Read(int64_t pos, const uint8_t* bytes, int n, int readable) {
        if (n <= 16 && readable >= 16) {
            uint64_t w0, w1;
            __builtin_memcpy(&w0, bytes, 8);
            __builtin_memcpy(&w1, bytes + 8, 8);
            if (n < 8) {
                w0 &= n ? ~0ull >> (64 - 8 * n) : 0;
                w1 = 0;
            } else if (n < 16) {
                w1 &= n > 8 ? ~0ull >> (64 - 8 * (n - 8)) : 0;
            }
            if (byPosition_) {
                if (pos >= 0 && size_t(pos) < shortAt_.size() && shortAt_[size_t(pos)] >= 0) {
                    const Seen& s = seen_[size_t(shortAt_[size_t(pos)])];
                    if (s.w0 == w0 && s.w1 == w1 && s.n == n) return s.text();
                }
            } else {
                for (const Seen& s : lastTwo_)
                    if (s.w0 == w0 && s.w1 == w1 && s.n == n) return s.text();
            }
            return readShort(pos, bytes, n, readable, w0, w1);
        }
        return readLong(pos, bytes, n, readable);
    }

    // The number of records of the file about to be read: the memory of the
    // positions is made that large at once when it first has to grow, rather
    // than growing record by record through the first read.
    void Expect(int64_t records);

private:
    TPooledText readShort(int64_t pos, const uint8_t* bytes, int n, int readable, uint64_t w0, uint64_t w1);
    TPooledText readLong(int64_t pos, const uint8_t* bytes, int n, int readable);
    // A short text (at most 16 bytes, so at most 16 characters) in 32 bytes.
    struct Seen {
        uint64_t w0 = 0, w1 = 0;
        const char16_t* chars = nullptr;
        int32_t id = 0;
        int8_t n = -1; // -1: nothing seen
        uint8_t size = 0;
        TPooledText text() const { return TPooledText{chars, size, id}; }
    };
    // The place in seen_ of a short text, adding it when new.
    int32_t placeOf(const uint8_t* bytes, int n, int readable, uint64_t w0, uint64_t w1);
    bool byPosition_;
    Seen lastTwo_[2];
    int32_t lastTwoPlace_[2] = {-1, -1}; // their places in seen_ (by position)
    int next_ = 0;
    std::vector<Seen> seen_;           // every short text read
    // A place of the table that finds a text in seen_: the high half of the
    // hash of its bytes, and its place in seen_ (-1: a free place).
    struct SeenSlot {
        uint32_t tag = 0;
        int32_t place = -1;
    };
    std::vector<SeenSlot> seenSlots_;
    std::vector<int32_t> shortAt_;     // place of the short text read at each position (-1: none)
    std::vector<int32_t> longAt_;      // number of the long text read at each position (-1: none)
    size_t expected_ = 0;
    size_t roomFor(int64_t pos) const;
};

// The number of `text` when it is a pooled text (or a copy of one), else -1;
// an empty text gives 0. Costs a few comparisons.
int32_t PoolTextId(const QString& text);

// The number of a text equal to `text` that the pool holds, else -1: for texts
// made elsewhere. Costs a conversion to UTF-8 and a look-up.
int32_t PoolFindId(const QString& text);

// The number of the text with the letters A-Z of text `id` lower-cased
// (equal to `id` when it has none); -1 when that form of a long text does not
// fit the budget. `id` must be a number of the pool. The lower-cased forms of
// texts up to kCodeBytes are pooled with them; those of longer texts when
// first asked for.
int32_t PoolFoldedId(int32_t id);

// The text of number `id`.
QString PoolTextOf(int32_t id);

// One more than the highest number given so far.
int32_t PoolIdCount();
