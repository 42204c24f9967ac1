// libFuzzer target for the three loaders: any bytes, read as a database and
// a document, or as a settings file, must load without a crash; the unit
// prices of every analysis, the sorts and the record encoders run over what
// was loaded.
#include "core/globals.h"
#include "core/loaders.h"
#include "core/pricing.h"
#include "core/records.h"
#include "core/sorts.h"

#include <cstddef>
#include <cstdint>

namespace {

// Encoding what was decoded and decoding it again gives the same bytes.
template <typename Rec, typename Dec, typename Enc>
void checkStable(const Rec& r, Dec decode, Enc encode) {
    const QByteArray once = encode(r);
    const QByteArray twice = encode(decode(once));
    if (once != twice) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0] % 3;
    const char* body = reinterpret_cast<const char*>(data + 1);
    const int64_t n = int64_t(size - 1);
    if (mode == 0) {
        // A database followed by a document; the first 4 bytes give the split.
        int64_t split = 0;
        if (n >= 4) split = (int64_t(uint8_t(body[0])) | int64_t(uint8_t(body[1])) << 8) % (n - 3);
        const char* rest = n >= 4 ? body + 4 : body;
        const int64_t restSize = n >= 4 ? n - 4 : 0;
        if (split > restSize) split = restSize;
        LoadDatabaseBytes(rest, split);
        LoadDocumentBytes(rest + split, restSize - split);
        FindMaxNoItem();
        FindMaxNoDivisi();
        ComputeTotalRab();
        SortItemsByNomorDesc(RabItems);
        SortItemsByMulai(RabItems);
        CollectDistinctAnalisis(RabItems);
        CollectDistinctDivisi(RabItems);
        CollectTanggalKirim(RabItems);
        for (const TVorb& r : RabItems)
            checkStable(r, [](const QByteArray& b) { return DecodeVorb(b); },
                        [](const TVorb& v) { return EncodeVorb(v); });
    } else if (mode == 1) {
        LoadDatabaseBytes(body, n);
        for (const TATM& a : AnalisisList) {
            CurKodeAnalisis = LowerAZ(a.KodeAnalisis);
            ComputeHargaSatuanAhsp();
        }
        SortAtmByUraian(TenagaList);
        SortAtmByKodeDivisi(DivisiList);
        CollectDistinctResources(MaterialList);
        for (const TATM& a : KoefTenagaList) {
            CurKodeAnalisis = LowerAZ(a.KodeAnalisis);
            SumAhspTenaga();
            checkStable(a, [](const QByteArray& b) { return DecodeAtm(b); },
                        [](const TATM& v) { return EncodeAtm(v); });
        }
    } else {
        for (const THis& h : ReadSettingsBytes(body, n))
            checkStable(h, [](const QByteArray& b) { return DecodeHis(b); },
                        [](const THis& v) { return EncodeHis(v); });
    }
    return 0;
}
