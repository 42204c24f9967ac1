/*
 * Writes a compound file, a container of named streams laid out in fixed-size sectors, to a
 * QIODevice, or into a byte array through build(). write() first checks the names and sizes. It
 * then assigns every sector in one pass: big streams, the mini stream, the mini FAT, the
 * directory, the FAT and the DIFAT. Finally it writes the header and those sections in the same
 * order. No sector number is written explicitly; each follows from the write position, so the
 * order of the layout and the order of the writes must stay identical.
 */
#include "platform/cfb.h"
#include "platform/file_errors.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <functional>

namespace cfb {

const Clsid kExcelWorkbookClsid = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

namespace {

// Each FAT sector holds this many four-byte sector numbers, derived from kSectorSize.
constexpr std::uint32_t kEntriesPerSector = kSectorSize / 4;        // 128
constexpr std::uint32_t kDirEntrySize = 128;
constexpr std::uint32_t kDirEntriesPerSector = kSectorSize / kDirEntrySize;  // 4
// The last four-byte slot of every DIFAT sector links to the next DIFAT sector, so one fewer entry
// holds FAT sector numbers.
constexpr std::uint32_t kDifatEntriesPerSector = kEntriesPerSector - 1;   // 127 + next link

// Why writing to `out` failed: for a file, the cause in Indonesian when it
// is a common one (platform/file_errors.h).
QString deviceError(const QIODevice& out) {
    // Files get the Indonesian cause from FileErrorText; other devices, such as the QBuffer used
    // by build(), give their own errorString().
    if (const auto* file = qobject_cast<const QFileDevice*>(&out)) return FileErrorText(*file, FileAccess::Write);
    return out.errorString();
}

// Stores the value little-endian, low byte first, as put32 below does for four bytes.
void put16(char* p, std::uint16_t v) {
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}
void put32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// Rounds up to whole units, e.g. 130 bytes in 64-byte units gives 3, and 0 bytes gives 0.
std::uint32_t sectorsFor(std::uint64_t bytes, std::uint32_t unit) {
    return std::uint32_t((bytes + unit - 1) / unit);
}

// Directory entries compare by name length first, then by the upper-cased
// names, as the container format requires of siblings.
bool nameLess(const QString& a, const QString& b) {
    // A shorter name always sorts first, e.g. "B" before "AA"; names of equal length compare
    // case-insensitively.
    if (a.size() != b.size()) return a.size() < b.size();
    return a.toUpper() < b.toUpper();
}

struct DirEntry {
    QString name;
    std::uint8_t type = 0;  // 0 free, 2 stream, 5 root
    std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
    Clsid clsid{};
};

// Builds a binary search tree over the sorted ids [lo, hi) and returns its
// root. Every node is black, which the format allows for a plain tree.
std::uint32_t buildTree(std::vector<DirEntry>& dir, const std::vector<std::uint32_t>& ids,
                        std::size_t lo, std::size_t hi) {
    // An empty range yields kNoStream, which becomes the missing child of a leaf, or the root's
    // child when there are no streams.
    if (lo >= hi) return kNoStream;
    // Taking the middle id as the node keeps the tree balanced, with a depth of about log2 of the
    // stream count.
    std::size_t mid = lo + (hi - lo) / 2;
    std::uint32_t id = ids[mid];
    dir[id].left = buildTree(dir, ids, lo, mid);
    dir[id].right = buildTree(dir, ids, mid + 1, hi);
    return id;
}

// Returns false so that callers can write `return fail(...)`; `error` may be null, and then the
// text is dropped.
bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

bool write(QIODevice& out, const std::vector<StreamRef>& streams, const Clsid& rootClsid,
           QString* error) {
    // --- check the input --------------------------------------------------
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const QString& n = streams[i].name;
        // 31 characters plus a terminating zero take 64 bytes as UTF-16, which is exactly the name
        // area before offset 0x40 of a directory entry.
        if (n.isEmpty() || n.size() > 31)
            return fail(error, QStringLiteral("Nama stream \"%1\" tidak sah.").arg(n));
        if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
            n.contains(QLatin1Char(':')) || n.contains(QLatin1Char('!')))
            return fail(error, QStringLiteral("Nama stream \"%1\" tidak sah.").arg(n));
        // Duplicates compare case-insensitively against every earlier name, so a second name
        // differing only in letter case is refused.
        for (std::size_t j = 0; j < i; ++j)
            if (streams[j].name.compare(n, Qt::CaseInsensitive) == 0)
                return fail(error, QStringLiteral("Nama stream \"%1\" ganda.").arg(n));
        // The cap keeps the size, and the size rounded up to a sector, within 32 bits, since
        // sectorsFor returns uint32 and the entry's size field is written as 32 bits.
        if (std::uint64_t(streams[i].data.size()) >= 0xFFFFFFFFull - kSectorSize)
            return fail(error, QStringLiteral("Stream \"%1\" terlalu besar.").arg(n));
    }

    // --- lay the sectors out ---------------------------------------------
    // Order in the file: big streams, the mini stream, the mini FAT, the
    // directory, the FAT, the DIFAT.
    std::vector<DirEntry> dir(1 + streams.size());
    // Entry 0 is the root; the streams follow as entries 1..n in their input order.
    dir[0].name = QStringLiteral("Root Entry");
    dir[0].type = 5;
    dir[0].clsid = rootClsid;

    std::uint32_t nextSector = 0;
    std::vector<std::uint32_t> fat;  // grows with the layout; FAT/DIFAT marks added last
    // Reserves `count` consecutive sectors starting at nextSector, each FAT entry pointing to the
    // next one. For example, with nextSector 3 and count 2, fat gets 4 and kEndOfChain, the lambda
    // returns 3, and nextSector becomes 5.
    auto chain = [&](std::uint32_t count) -> std::uint32_t {
        if (count == 0) return kEndOfChain;
        std::uint32_t first = nextSector;
        for (std::uint32_t k = 0; k < count; ++k)
            fat.push_back(k + 1 < count ? nextSector + k + 1 : kEndOfChain);
        nextSector += count;
        return first;
    };

    std::vector<std::uint32_t> miniFat;
    std::uint32_t miniSectors = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        DirEntry& e = dir[i + 1];
        e.name = streams[i].name;
        e.type = 2;
        e.size = std::uint64_t(streams[i].data.size());
        // An empty stream occupies no sector of either kind.
        if (e.size == 0) {
            e.start = kEndOfChain;
        } else if (e.size < kMiniStreamCutoff) {
            std::uint32_t n = sectorsFor(e.size, kMiniSectorSize);
            e.start = miniSectors;
            for (std::uint32_t k = 0; k < n; ++k)
                miniFat.push_back(k + 1 < n ? miniSectors + k + 1 : kEndOfChain);
            miniSectors += n;
        } else {
            e.start = chain(sectorsFor(e.size, kSectorSize));
        }
    }
    // The mini stream is itself an ordinary sector chain owned by the root entry, and the root's
    // size is its byte length.
    const std::uint64_t miniStreamBytes = std::uint64_t(miniSectors) * kMiniSectorSize;
    const std::uint32_t miniStreamSectors = sectorsFor(miniStreamBytes, kSectorSize);
    dir[0].start = miniSectors ? chain(miniStreamSectors) : kEndOfChain;
    dir[0].size = miniStreamBytes;

    const std::uint32_t miniFatSectors = sectorsFor(std::uint64_t(miniFat.size()) * 4, kSectorSize);
    const std::uint32_t firstMiniFat = miniFatSectors ? chain(miniFatSectors) : kEndOfChain;

    // The directory always holds at least the root, so it has at least one sector; for example,
    // six entries at four per sector take two.
    const std::uint32_t dirSectors = sectorsFor(dir.size(), kDirEntriesPerSector);
    const std::uint32_t firstDir = chain(dirSectors);

    // FAT and DIFAT sizes depend on each other and on the total.
    const std::uint32_t dataSectors = nextSector;
    // FAT sectors are added until the FAT covers every sector, including the FAT and DIFAT sectors
    // themselves. With 300 data sectors: 1 gives 128 < 301, 2 gives 256 < 302, and 3 gives 384 >=
    // 303, so the FAT stops at 3.
    std::uint32_t fatSectors = 1, difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > kHeaderDifatEntries
                           ? sectorsFor(fatSectors - kHeaderDifatEntries, kDifatEntriesPerSector)
                           : 0;
        if (std::uint64_t(fatSectors) * kEntriesPerSector >=
            std::uint64_t(dataSectors) + fatSectors + difatSectors)
            break;
        ++fatSectors;
    }
    const std::uint32_t firstFat = nextSector;
    // The FAT and DIFAT sectors are marked in the FAT itself, right after the data sectors,
    // matching the write order.
    for (std::uint32_t k = 0; k < fatSectors; ++k) fat.push_back(kFatSect);
    nextSector += fatSectors;
    const std::uint32_t firstDifat = difatSectors ? nextSector : kEndOfChain;
    for (std::uint32_t k = 0; k < difatSectors; ++k) fat.push_back(kDifSect);
    nextSector += difatSectors;
    // The unused tail of the last FAT sector is filled with kFreeSect.
    fat.resize(std::size_t(fatSectors) * kEntriesPerSector, kFreeSect);

    // Directory tree: the streams are the root's children.
    std::vector<std::uint32_t> ids;
    // Ids are sorted with nameLess so that buildTree gets the sibling order the format needs.
    for (std::uint32_t i = 1; i < dir.size(); ++i) ids.push_back(i);
    std::sort(ids.begin(), ids.end(),
              [&](std::uint32_t a, std::uint32_t b) { return nameLess(dir[a].name, dir[b].name); });
    dir[0].child = buildTree(dir, ids, 0, ids.size());

    // --- write -----------------------------------------------------------
    auto put = [&](const char* p, qint64 n) -> bool { return out.write(p, n) == n; };
    const QByteArray zeros(kSectorSize, '\0');
    // Writes zeros up to the next multiple of `unit`; `unit` must not exceed kSectorSize, the size
    // of `zeros`.
    auto padTo = [&](std::uint64_t written, std::uint32_t unit) -> bool {
        std::uint32_t rest = std::uint32_t(written % unit);
        return rest == 0 || put(zeros.constData(), unit - rest);
    };
    const QString writeError = QStringLiteral("Gagal menulis file: %1");

    // Header.
    QByteArray header(kSectorSize, '\0');
    char* h = header.data();
    const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(h, sig, 8);
    put16(h + 0x18, 0x003E);
    put16(h + 0x1A, 0x0003);
    put16(h + 0x1C, 0xFFFE);
    put16(h + 0x1E, 9);
    put16(h + 0x20, 6);
    put32(h + 0x28, 0);
    // The sector counts and first sectors computed in the layout go into the header at fixed
    // offsets.
    put32(h + 0x2C, fatSectors);
    put32(h + 0x30, firstDir);
    put32(h + 0x34, 0);
    put32(h + 0x38, kMiniStreamCutoff);
    put32(h + 0x3C, firstMiniFat);
    put32(h + 0x40, miniFatSectors);
    put32(h + 0x44, firstDifat);
    put32(h + 0x48, difatSectors);
    // The header lists the first kHeaderDifatEntries FAT sector numbers; any slots beyond
    // fatSectors are kFreeSect.
    for (std::uint32_t k = 0; k < kHeaderDifatEntries; ++k)
        put32(h + 0x4C + 4 * k, k < fatSectors ? firstFat + k : kFreeSect);
    if (!put(header.constData(), header.size())) return fail(error, writeError.arg(deviceError(out)));

    // Big streams.
    for (std::size_t i = 0; i < streams.size(); ++i) {
        // Big streams are written in input order, the same order in which chain() gave them their
        // starts, each padded to a full sector.
        if (dir[i + 1].size < kMiniStreamCutoff) continue;
        const QByteArrayView d = streams[i].data;
        if (!put(d.data(), d.size()) || !padTo(std::uint64_t(d.size()), kSectorSize))
            return fail(error, writeError.arg(deviceError(out)));
    }
    // Mini stream.
    if (miniSectors) {
        std::uint64_t written = 0;
        for (std::size_t i = 0; i < streams.size(); ++i) {
            const std::uint64_t size = dir[i + 1].size;
            // Small streams follow in the order they received mini sectors, each padded to a whole
            // mini sector.
            if (size == 0 || size >= kMiniStreamCutoff) continue;
            const QByteArrayView d = streams[i].data;
            if (!put(d.data(), d.size()) || !padTo(size, kMiniSectorSize))
                return fail(error, writeError.arg(deviceError(out)));
            // `written` counts padded bytes so that the final padTo fills the last sector of the
            // mini stream.
            written += std::uint64_t(sectorsFor(size, kMiniSectorSize)) * kMiniSectorSize;
        }
        if (!padTo(written, kSectorSize)) return fail(error, writeError.arg(deviceError(out)));
    }
    // Mini FAT.
    if (miniFatSectors) {
        QByteArray buf(qsizetype(miniFatSectors) * kSectorSize, '\0');
        // Mini FAT slots beyond the entries used are kFreeSect.
        for (std::uint32_t k = 0; k < miniFatSectors * kEntriesPerSector; ++k)
            put32(buf.data() + 4 * k, k < miniFat.size() ? miniFat[k] : kFreeSect);
        if (!put(buf.constData(), buf.size())) return fail(error, writeError.arg(deviceError(out)));
    }
    // Directory.
    {
        QByteArray buf(qsizetype(dirSectors) * kSectorSize, '\0');
        for (std::uint32_t k = 0; k < dirSectors * kDirEntriesPerSector; ++k) {
            char* p = buf.data() + k * kDirEntrySize;
            // Unused directory slots are zero apart from kNoStream in their three link fields.
            if (k >= dir.size()) {
                put32(p + 0x44, kNoStream);
                put32(p + 0x48, kNoStream);
                put32(p + 0x4C, kNoStream);
                continue;
            }
            const DirEntry& e = dir[k];
            for (int c = 0; c < e.name.size(); ++c) put16(p + 2 * c, e.name.at(c).unicode());
            // The length is in bytes and includes the terminating zero character, e.g. "Root
            // Entry" with 10 characters gives 22.
            put16(p + 0x40, std::uint16_t((e.name.size() + 1) * 2));
            p[0x42] = char(e.type);
            p[0x43] = 1;  // black
            put32(p + 0x44, e.left);
            put32(p + 0x48, e.right);
            put32(p + 0x4C, e.child);
            std::memcpy(p + 0x50, e.clsid.data(), 16);
            put32(p + 0x74, e.start);
            // The input check keeps every size below 32 bits, so the cast keeps the full value.
            put32(p + 0x78, std::uint32_t(e.size));
            put32(p + 0x7C, 0);
        }
        if (!put(buf.constData(), buf.size())) return fail(error, writeError.arg(deviceError(out)));
    }
    // FAT.
    {
        // `fat` was already resized to whole sectors, so this buffer is exactly fatSectors sectors
        // long.
        QByteArray buf(qsizetype(fat.size()) * 4, '\0');
        for (std::size_t k = 0; k < fat.size(); ++k) put32(buf.data() + 4 * k, fat[k]);
        if (!put(buf.constData(), buf.size())) return fail(error, writeError.arg(deviceError(out)));
    }
    // DIFAT: the FAT sector numbers beyond the 109 of the header, 127 per
    // sector, each sector ending with the number of the next one.
    if (difatSectors) {
        QByteArray buf(qsizetype(difatSectors) * kSectorSize, '\0');
        // DIFAT numbering continues where the header's list stopped.
        std::uint32_t fatIndex = kHeaderDifatEntries;
        for (std::uint32_t s = 0; s < difatSectors; ++s) {
            char* p = buf.data() + s * kSectorSize;
            for (std::uint32_t k = 0; k < kDifatEntriesPerSector; ++k, ++fatIndex)
                put32(p + 4 * k, fatIndex < fatSectors ? firstFat + fatIndex : kFreeSect);
            // The last DIFAT sector ends the chain with kEndOfChain.
            put32(p + 4 * kDifatEntriesPerSector, s + 1 < difatSectors ? firstDifat + s + 1 : kEndOfChain);
        }
        if (!put(buf.constData(), buf.size())) return fail(error, writeError.arg(deviceError(out)));
    }
    return true;
}

// Returns an empty array when write() fails; its error text is discarded.
QByteArray build(const std::vector<StreamRef>& streams, const Clsid& rootClsid) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!write(buffer, streams, rootClsid, &error)) return {};
    return bytes;
}

}  // namespace cfb
