/*
 * Derives the equipment each bill item needs from the analysis coefficients, in whole units, and
 * totals their mobilisation cost. DeriveAlatNeeds fills AlatNeedList and replaces RekapList with
 * one entry per code. SumMobilisasiTotal prices that list. StoreMobilisasiCost patches one stored
 * record and reloads the database lists, after which DeriveAlatNeeds must run again to see the new
 * cost.
 */
#include "documents/tender/mobilisasi.h"

#include <bit>
#include <cmath>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"

std::vector<TATM> AlatNeedList;

double MobilisasiQuantity(double coefficient, double volume) {
    long double product = static_cast<long double>(coefficient) * static_cast<long double>(volume);
    // Example: 0.25 x 10 = 2.5. It truncates to 2, the remainder 0.5 is above zero, so the result
    // is 3. A zero volume gives 0. A negative product only truncates: -2.5 gives -2.
    product = std::nearbyint(product * 1e6L) / 1e6L;
    long double units = std::trunc(product);
    if (product - units > 0) units += 1;
    return static_cast<double>(units);
}

void DeriveAlatNeeds() {
    // Cleared first, so each call rebuilds the list instead of adding to the last one.
    AlatNeedList.clear();
    for (const TVorb& item : RabItems) {
        // Headings and remark lines carry no quantity of work.
        if (item.SubDivisi != 0 && item.SubDivisi != 2) continue;
        for (const TATM& line : KoefAlatList) {
            if (line.KodeAnalisis != item.KodeAnalisis) continue;
            for (const TATM& alat : AlatList2) {
                if (alat.Kode != line.Kode) continue;
                // A copy of the equipment item keeps its Kode, Uraian, Harga and RecNo. Only
                // Koefisien is replaced, by the quantity.
                TATM need = alat;
                need.Koefisien = MobilisasiQuantity(line.Koefisien, item.Volume);
                AlatNeedList.push_back(need);
            }
        }
    }
    RekapList = MergeAlatByCode(AlatNeedList);
}

// A linear search of the entries kept so far. A later entry with a code already present is
// skipped, not summed.
std::vector<TATM> MergeAlatByCode(const std::vector<TATM>& list) {
    std::vector<TATM> merged;
    for (const TATM& e : list) {
        bool present = false;
        for (const TATM& m : merged)
            if (m.Kode == e.Kode) {
                present = true;
                break;
            }
        if (!present) merged.push_back(e);
    }
    return merged;
}

double SumMobilisasiTotal(const std::vector<TATM>& list) {
    double total = 0;
    for (const TATM& e : list) total = total + e.Harga * e.Koefisien;
    return total;
}

bool StoreMobilisasiCost(int32_t recNo, const QString& kode, double cost) {
    // The range check comes before ReadDbRec, so a stale row number never reads past the file.
    if (recNo < 0 || recNo >= DbFile.Count()) return false;
    ReadDbRec(recNo);
    if (DbRec.Kind != akAlat || DbRec.Kode != kode) return false;
    // Only the cost changes: the record's other bytes stay as stored.
    QByteArray bytes = DbFile.ReadRecord(recNo);
    const auto bits = std::bit_cast<uint64_t>(cost);
    // The double's bits are written low byte first, over the 8 bytes at the Koefisien offset of
    // the raw record.
    for (int i = 0; i < 8; ++i) bytes[RecordLayout::Atm::Koefisien + i] = char((bits >> (8 * i)) & 0xFF);
    DbFile.WriteRecord(recNo, bytes);
    // DbRec is updated too, so it agrees with the record just written even before the reload.
    DbRec.Koefisien = cost;
    ReloadDatabase();
    return true;
}
