#pragma once
// A bill item as the network takes it: its activity number, predecessor list
// ("+1+2", "+0" for the start) and duration in weeks. Shared by the diagram's
// tests and its benchmark.
#include <QString>
#include <cstdint>

#include "core/records.h"

inline TVorb Act(int number, const QString& list, int32_t durasi) {
    TVorb v;
    v.Kind = dkRabItem;
    v.NoKegiatan = QString::number(number);
    v.Pendahulu = list;
    v.Durasi = durasi;
    v.Uraian = QStringLiteral("Pekerjaan %1").arg(number);
    v.Nomor = number;
    v.RecNo = number;
    return v;
}
