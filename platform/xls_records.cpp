#include "platform/xls_records.h"

namespace xls::biff {

void WriteSst(Writer& w, const std::vector<const QString*>& strings, std::uint32_t total) {
    const std::uint32_t perBucket = std::max<std::uint32_t>(8, std::uint32_t((strings.size() + 127) / 128));
    struct Bucket {
        std::uint32_t streamPos;
        std::uint16_t recordOffset;
    };
    std::vector<Bucket> buckets;

    w.begin(kRecSst);
    int recStart = w.pos() - 4;
    w.u32(total);
    w.u32(std::uint32_t(strings.size()));
    auto room = [&]() { return kMaxRecordData - (w.pos() - recStart - 4); };
    auto nextRecord = [&]() {
        w.end();
        w.begin(kRecContinue);
        recStart = w.pos() - 4;
    };
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const QString& s = *strings[i];
        const bool wide = Writer::needsWide(s);
        const int charSize = wide ? 2 : 1;
        const int bytes = 3 + int(s.size()) * charSize;
        // The count and flags must not be split from the first character.
        // A text that would run over two record boundaries but fits in two
        // records starts a new one: FreeXL misreads a text split twice.
        if (room() < 3 + (s.isEmpty() ? 0 : charSize) ||
            (bytes > room() + kMaxRecordData - 1 && bytes <= 2 * kMaxRecordData - 1))
            nextRecord();
        if (i % perBucket == 0)
            buckets.push_back({std::uint32_t(w.pos()), std::uint16_t(w.pos() - recStart)});
        w.u16(std::uint16_t(s.size()));
        w.u8(wide ? 1 : 0);
        int done = 0;
        for (;;) {
            int fit = std::min<int>(int(s.size()) - done, room() / charSize);
            w.chars(s, done, fit, wide);
            done += fit;
            if (done >= s.size()) break;
            // Continue the characters in the next record, which starts with
            // the flags byte again.
            nextRecord();
            w.u8(wide ? 1 : 0);
        }
    }
    w.end();

    w.begin(kRecExtSst);
    w.u16(std::uint16_t(perBucket));
    for (const Bucket& b : buckets) {
        w.u32(b.streamPos);
        w.u16(b.recordOffset);
        w.u16(0);
    }
    w.end();
}

std::size_t SstBound(const std::vector<const QString*>& strings) {
    // Each text with its count and flags, every record boundary with a
    // header and a flags byte, and the index of EXTSST.
    std::size_t stringBytes = 0;
    for (const QString* s : strings) stringBytes += 3 + std::size_t(s->size()) * (Writer::needsWide(*s) ? 2 : 1);
    return 12 + stringBytes + (strings.size() + stringBytes / 4096 + 2) * 5 + 8 + 128 * 8;
}

}  // namespace xls::biff
