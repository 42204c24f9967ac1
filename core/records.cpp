#include "core/records.h"

#include <cmath>
#include <cstring>

namespace {

void putU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void putI32(uint8_t* p, int32_t v) {
    const uint32_t u = uint32_t(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}
void putF64(uint8_t* p, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(u >> (8 * i));
}
uint16_t getU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
int32_t getI32(const uint8_t* p) {
    const uint32_t u = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    return int32_t(u);
}
double getF64(const uint8_t* p) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

} // namespace

QByteArray Utf8Cut(const QString& text, int capacity) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= capacity) return bytes;
    int n = capacity;
    // Step back over continuation bytes so that no character is split.
    while (n > 0 && (uint8_t(bytes[n]) & 0xC0) == 0x80) --n;
    bytes.truncate(n);
    return bytes;
}

QString CutToCapacity(const QString& text, int capacity) {
    return QString::fromUtf8(Utf8Cut(text, capacity));
}

QString ReadShortString(const uint8_t* field, int capacity) {
    int n = field[0];
    if (n > capacity) n = capacity;
    return QString::fromUtf8(reinterpret_cast<const char*>(field + 1), n);
}

void WriteShortString(uint8_t* field, int capacity, const QString& text) {
    const QByteArray bytes = Utf8Cut(text, capacity);
    std::memset(field, 0, size_t(capacity) + 1);
    field[0] = uint8_t(bytes.size());
    if (!bytes.isEmpty()) std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
}

TVorb DecodeVorb(const uint8_t* d) {
    namespace L = RecordLayout::Vorb;
    TVorb r;
    r.Kind = d[L::Kind];
    r.Kode = ReadShortString(d + L::Kode, L::KodeCap);
    r.KodeDivisi = ReadShortString(d + L::KodeDivisi, L::KodeDivisiCap);
    r.KodeAnalisis = ReadShortString(d + L::KodeAnalisis, L::KodeAnalisisCap);
    r.Uraian = ReadShortString(d + L::Uraian, L::UraianCap);
    r.Satuan = ReadShortString(d + L::Satuan, L::SatuanCap);
    r.NoKegiatan = ReadShortString(d + L::NoKegiatan, L::NoKegiatanCap);
    r.Ekstra1 = ReadShortString(d + L::Ekstra1, L::Ekstra1Cap);
    r.Pendahulu = ReadShortString(d + L::Pendahulu, L::PendahuluCap);
    r.Ekstra2 = ReadShortString(d + L::Ekstra2, L::Ekstra2Cap);
    r.Nomor = getI32(d + L::Nomor);
    r.Durasi = getI32(d + L::Durasi);
    r.Mulai = getI32(d + L::Mulai);
    r.RecNo = getI32(d + L::RecNo);
    r.SubDivisi = getU16(d + L::SubDivisi);
    r.Bulan = getU16(d + L::Bulan);
    r.Hari = getU16(d + L::Hari);
    r.Volume = getF64(d + L::Volume);
    r.HargaSatuan = getF64(d + L::HargaSatuan);
    return r;
}

void EncodeVorb(const TVorb& r, uint8_t* d) {
    namespace L = RecordLayout::Vorb;
    std::memset(d, 0, RecordLayout::VorbSize);
    d[L::Kind] = r.Kind;
    WriteShortString(d + L::Kode, L::KodeCap, r.Kode);
    WriteShortString(d + L::KodeDivisi, L::KodeDivisiCap, r.KodeDivisi);
    WriteShortString(d + L::KodeAnalisis, L::KodeAnalisisCap, r.KodeAnalisis);
    WriteShortString(d + L::Uraian, L::UraianCap, r.Uraian);
    WriteShortString(d + L::Satuan, L::SatuanCap, r.Satuan);
    WriteShortString(d + L::NoKegiatan, L::NoKegiatanCap, r.NoKegiatan);
    WriteShortString(d + L::Ekstra1, L::Ekstra1Cap, r.Ekstra1);
    WriteShortString(d + L::Pendahulu, L::PendahuluCap, r.Pendahulu);
    WriteShortString(d + L::Ekstra2, L::Ekstra2Cap, r.Ekstra2);
    putI32(d + L::Nomor, r.Nomor);
    putI32(d + L::Durasi, r.Durasi);
    putI32(d + L::Mulai, r.Mulai);
    putI32(d + L::RecNo, r.RecNo);
    putU16(d + L::SubDivisi, r.SubDivisi);
    putU16(d + L::Bulan, r.Bulan);
    putU16(d + L::Hari, r.Hari);
    putF64(d + L::Volume, r.Volume);
    putF64(d + L::HargaSatuan, r.HargaSatuan);
}

TATM DecodeAtm(const uint8_t* d) {
    namespace L = RecordLayout::Atm;
    TATM r;
    r.Kind = d[L::Kind];
    r.Kode = ReadShortString(d + L::Kode, L::KodeCap);
    r.Uraian = ReadShortString(d + L::Uraian, L::UraianCap);
    r.Satuan = ReadShortString(d + L::Satuan, L::SatuanCap);
    r.Harga = getF64(d + L::Harga);
    r.KodeAnalisis = ReadShortString(d + L::KodeAnalisis, L::KodeAnalisisCap);
    r.KodeDivisi = ReadShortString(d + L::KodeDivisi, L::KodeDivisiCap);
    r.Koefisien = getF64(d + L::Koefisien);
    r.RecNo = getI32(d + L::RecNo);
    return r;
}

void EncodeAtm(const TATM& r, uint8_t* d) {
    namespace L = RecordLayout::Atm;
    std::memset(d, 0, RecordLayout::AtmSize);
    d[L::Kind] = r.Kind;
    WriteShortString(d + L::Kode, L::KodeCap, r.Kode);
    WriteShortString(d + L::Uraian, L::UraianCap, r.Uraian);
    WriteShortString(d + L::Satuan, L::SatuanCap, r.Satuan);
    putF64(d + L::Harga, r.Harga);
    WriteShortString(d + L::KodeAnalisis, L::KodeAnalisisCap, r.KodeAnalisis);
    WriteShortString(d + L::KodeDivisi, L::KodeDivisiCap, r.KodeDivisi);
    putF64(d + L::Koefisien, r.Koefisien);
    putI32(d + L::RecNo, r.RecNo);
}

THis DecodeHis(const uint8_t* d) {
    namespace L = RecordLayout::His;
    THis r;
    r.Kind = d[L::Kind];
    r.Nilai = getF64(d + L::Nilai);
    r.Teks = ReadShortString(d + L::Teks, L::TeksCap);
    return r;
}

void EncodeHis(const THis& r, uint8_t* d) {
    namespace L = RecordLayout::His;
    std::memset(d, 0, RecordLayout::HisSize);
    d[L::Kind] = r.Kind;
    putF64(d + L::Nilai, r.Nilai);
    WriteShortString(d + L::Teks, L::TeksCap, r.Teks);
}

namespace {
template <int N>
QByteArray padded(const QByteArray& bytes) {
    if (bytes.size() >= N) return bytes;
    QByteArray b = bytes;
    b.append(QByteArray(N - bytes.size(), '\0'));
    return b;
}
} // namespace

TVorb DecodeVorb(const QByteArray& bytes) {
    const QByteArray b = padded<RecordLayout::VorbSize>(bytes);
    return DecodeVorb(reinterpret_cast<const uint8_t*>(b.constData()));
}
TATM DecodeAtm(const QByteArray& bytes) {
    const QByteArray b = padded<RecordLayout::AtmSize>(bytes);
    return DecodeAtm(reinterpret_cast<const uint8_t*>(b.constData()));
}
THis DecodeHis(const QByteArray& bytes) {
    const QByteArray b = padded<RecordLayout::HisSize>(bytes);
    return DecodeHis(reinterpret_cast<const uint8_t*>(b.constData()));
}
QByteArray EncodeVorb(const TVorb& rec) {
    QByteArray b(RecordLayout::VorbSize, '\0');
    EncodeVorb(rec, reinterpret_cast<uint8_t*>(b.data()));
    return b;
}
QByteArray EncodeAtm(const TATM& rec) {
    QByteArray b(RecordLayout::AtmSize, '\0');
    EncodeAtm(rec, reinterpret_cast<uint8_t*>(b.data()));
    return b;
}
QByteArray EncodeHis(const THis& rec) {
    QByteArray b(RecordLayout::HisSize, '\0');
    EncodeHis(rec, reinterpret_cast<uint8_t*>(b.data()));
    return b;
}

namespace {
const QDate kDayZero(1899, 12, 30);
}

double DateToDays(const QDate& date) {
    if (!date.isValid()) return 0.0;
    return double(kDayZero.daysTo(date));
}

double DateTimeToDays(const QDateTime& dateTime) {
    if (!dateTime.isValid()) return 0.0;
    const double day = DateToDays(dateTime.date());
    const double frac = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Days before the epoch keep the time as a positive distance from midnight.
    return day < 0 ? day - frac : day + frac;
}

QDate DaysToDate(double days) {
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return QDate();
    return kDayZero.addDays(qint64(std::trunc(days)));
}

QDateTime DaysToDateTime(double days) {
    const QDate date = DaysToDate(days);
    if (!date.isValid()) return QDateTime();
    double frac = std::fabs(days - std::trunc(days));
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    if (ms >= 86400000) ms = 86399999;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}
