// libFuzzer target for the 784-byte records of the spesifikasi file (spesikasi.vtz): any
// bytes, read as the file, decode into records whose texts stay within their
// capacities and encode back to bytes that decode to the same record; the
// free-record search and the merge into the materials' list run over them,
// and the names proposed for the spesifikasi workbook from a damaged
// project code stay plain file names.
//
//   fuzz build: ninja -C build-fuzz fuzz_spesifikasi_record && build-fuzz/fuzz_spesifikasi_record corpus/
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/records.h"
#include "core/textutil.h"
#include "documents/tender/spesifikasi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const int32_t free = FindFreeSpecRecord(file);
    if (free < 0 || free > int32_t(size / SpLayout::Size)) std::abort();

    std::vector<TSP> records;
    for (size_t at = 0; at + SpLayout::Size <= size; at += SpLayout::Size) {
        TSP r = DecodeSP(data + at);
        if (r.Kode.toUtf8().size() > SpLayout::KodeCap * 3 || r.Uraian.size() > SpLayout::UraianCap ||
            r.Jenis.size() > SpLayout::JenisCap || r.Kualitas.size() > SpLayout::KualitasCap)
            std::abort();
        const QByteArray once = EncodeSP(r);
        if (once.size() != SpLayout::Size) std::abort();
        if (EncodeSP(DecodeSP(once)) != once) std::abort();
        r.RecNo = int32_t(at / SpLayout::Size);
        records.push_back(r);
        const QString name = SafeFileNamePart(r.Kode + r.Uraian);
        if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name == QLatin1String("..")) std::abort();
    }
    // A short tail reads as if zero-padded.
    if (size % SpLayout::Size) (void)DecodeSP(file.right(qsizetype(size % SpLayout::Size)));

    std::vector<TATM> materials;
    for (const TSP& r : records) {
        TATM m;
        m.Kode = r.Kode;
        m.Uraian = r.Uraian;
        materials.push_back(m);
    }
    std::vector<TSP> list = BuildSpecList(materials);
    MergeSpecRecords(list, records);
    if (list.size() != materials.size()) std::abort();
    return 0;
}
