#pragma once
// Compound file (the OLE2 container of Excel 97-2003 workbooks) writer.
//
// The container is written in version 3 layout: 512-byte sectors, 64-byte
// mini sectors, a mini-stream cutoff of 4096 bytes. Streams shorter than the
// cutoff live in the mini stream (kept in the root entry's chain), longer ones
// in chains of ordinary sectors. The FAT grows as the streams need it; beyond
// 109 FAT sectors (streams of about 7 MB and more) the extra FAT sector
// numbers go into DIFAT sectors.
//
// All streams sit directly under the root storage; the workbook writer needs
// no sub-storages.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QIODevice;

namespace cfb {

// One stream to store: its name (at most 31 UTF-16 units) and its bytes. The
// bytes are only referenced; they must stay alive while the writer runs.
struct StreamRef {
    QString name;
    QByteArrayView data;
};

using Clsid = std::array<std::uint8_t, 16>;

// The class id of an Excel 97-2003 workbook, stored in the root entry.
extern const Clsid kExcelWorkbookClsid;

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kHeaderDifatEntries = 109;

// Special sector numbers of the allocation tables.
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

// Writes the compound file with the given streams to `out`. Returns false
// when a write to the device fails or the input cannot be stored (an empty,
// too long or repeated name, a stream of 4 GB or more); `error` then gets an
// Indonesian description.
bool write(QIODevice& out, const std::vector<StreamRef>& streams, const Clsid& rootClsid,
           QString* error = nullptr);

// The same, into memory.
QByteArray build(const std::vector<StreamRef>& streams, const Clsid& rootClsid);

}  // namespace cfb
