#pragma once
// The records the fixtures and benchmarks fill the lists with: a price-list
// item, a coefficient line of an analysis, and a text record (company,
// signer, city and the like).
#include <QString>
#include <cstdint>

#include "core/records.h"

namespace maderec {

inline TATM Price(uint8_t kind, const QString& kode, const QString& uraian, const QString& satuan, double harga) {
    TATM r;
    r.Kind = kind;
    r.Kode = kode;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Harga = harga;
    return r;
}

inline TATM Koef(uint8_t kind, const QString& analisis, const QString& kode, double koef) {
    TATM r;
    r.Kind = kind;
    r.KodeAnalisis = analisis;
    r.Kode = kode;
    r.Koefisien = koef;
    return r;
}

inline TATM Text(const QString& uraian) {
    TATM r;
    r.Uraian = uraian;
    return r;
}

}  // namespace maderec
