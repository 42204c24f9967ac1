/*
 * Converts between the fixed-size little-endian byte layouts of the three record kinds and their
 * structs, and between stored text bytes and QString. The decoders read each field at its
 * RecordLayout offset through ReadShortString and the get helpers. The encoders zero the whole
 * record and then run the same patch routine with every field bit set, so a full write and a
 * partial write share one path. The Patch entry points zero-pad a short stored array to the record
 * size first, then overwrite only the named fields. Text goes through DecodeStoredText and
 * Utf8Cut, so bytes that are not valid UTF-8 survive a read and a write as the characters
 * U+DC80..U+DCFF.
 */
#include "core/records.h"

#include <cmath>
#include <cstring>

namespace {

// Low byte first whatever the host byte order, e.g. 0x1234 is stored as 34 12.
void putU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
// The cast to unsigned makes the shifts well defined for negative values: -1 is stored as FF FF FF
// FF.
void putI32(uint8_t* p, int32_t v) {
    const uint32_t u = uint32_t(v);
    p[0] = uint8_t(u);
    p[1] = uint8_t(u >> 8);
    p[2] = uint8_t(u >> 16);
    p[3] = uint8_t(u >> 24);
}
// The bit pattern is copied as it is, so -0.0 and any NaN payload are stored byte for byte.
void putF64(uint8_t* p, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(u >> (8 * i));
}
// The bytes are promoted to int for the OR; the cast keeps the low 16 bits.
uint16_t getU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Built unsigned and then cast back, so FF FF FF FF reads as -1, the inverse of putI32.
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

namespace {

// One UTF-8 sequence at p (rem bytes left): its length and code point, or 0
// when the bytes there are not a valid, shortest-form sequence of a scalar
// value (no surrogates, nothing above U+10FFFF).
int decodeOne(const uint8_t* p, int rem, char32_t* cp) {
    const uint8_t b0 = p[0];
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    int len;
    char32_t c;
    char32_t min;
    // 0xC0 and 0xC1 can only begin overlong two-byte forms, so they fall to the final branch along
    // with F5..FF and a lone continuation byte 80..BF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the buffer counts as invalid.
    if (rem < len) return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[k] & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 gives 0, below 0x800. ED A0 80 gives the
    // surrogate 0xD800, and F4 90 80 80 gives 0x110000; both are refused.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *cp = c;
    return len;
}

// Escaped bytes are 0x80..0xFF only, because any byte below 0x80 always decodes as a one-byte
// character.
constexpr char16_t kEscapeFirst = 0xDC80, kEscapeLast = 0xDCFF;

// A text without escapes can take the plain toUtf8 path.
bool hasEscapes(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= kEscapeFirst && c.unicode() <= kEscapeLast) return true;
    return false;
}

// The stored bytes of a text that holds escaped bytes, cut before the first
// character that would go past `limit` bytes (no limit when negative).
QByteArray encodeEscaped(const QString& text, int limit) {
    QByteArray out;
    out.reserve(limit >= 0 ? limit : text.size() * 3);
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char buf[4];
        int len = 0;
        const char16_t c = p[i];
        char32_t cp = c;
        bool pair = false;
        // An escape character becomes its single byte again, e.g. U+DC93 becomes 0x93.
        if (c >= kEscapeFirst && c <= kEscapeLast) {
            buf[0] = char(uint8_t(c - 0xDC00));
            len = 1;
        } else {
            // A high surrogate followed by any low surrogate is combined, e.g. D83D DE00 gives
            // 0x1F600.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00);
                pair = true;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                cp = 0xFFFD; // a lone surrogate of no stored byte
            }
            if (cp < 0x80) {
                buf[0] = char(cp);
                len = 1;
            } else if (cp < 0x800) {
                buf[0] = char(0xC0 | (cp >> 6));
                buf[1] = char(0x80 | (cp & 0x3F));
                len = 2;
            } else if (cp < 0x10000) {
                buf[0] = char(0xE0 | (cp >> 12));
                buf[1] = char(0x80 | ((cp >> 6) & 0x3F));
                buf[2] = char(0x80 | (cp & 0x3F));
                len = 3;
            } else {
                buf[0] = char(0xF0 | (cp >> 18));
                buf[1] = char(0x80 | ((cp >> 12) & 0x3F));
                buf[2] = char(0x80 | ((cp >> 6) & 0x3F));
                buf[3] = char(0x80 | (cp & 0x3F));
                len = 4;
            }
        }
        if (limit >= 0 && out.size() + len > limit) break;
        out.append(buf, len);
        // Skips the low half of the pair already encoded.
        if (pair) ++i;
    }
    return out;
}

} // namespace

// There are three paths. An all-ASCII text is read as Latin-1, which is the same for those bytes.
// Valid UTF-8 is read by Qt. Anything else is decoded here byte by byte.
QString DecodeStoredText(const char* bytes, int n) {
    if (n <= 0) return QString();
    const auto* b = reinterpret_cast<const uint8_t*>(bytes);
    int i = 0;
    while (i < n && b[i] < 0x80) ++i;
    if (i == n) return QString::fromLatin1(bytes, n);
    // Valid UTF-8 (the usual case) is decoded by Qt.
    int k = i;
    char32_t cp;
    while (k < n) {
        const int len = decodeOne(b + k, n - k, &cp);
        if (len == 0) break;
        k += len;
    }
    if (k == n) return QString::fromUtf8(bytes, n);
    // Each invalid byte becomes U+DC00 + byte, e.g. a lone 0xE9 becomes U+DCE9. Decoding then
    // restarts at the next byte, so one bad byte never swallows the valid characters after it.
    QString out;
    out.reserve(n);
    out.append(QLatin1String(bytes, i));
    while (i < n) {
        const int len = decodeOne(b + i, n - i, &cp);
        if (len == 0) {
            out.append(QChar(char16_t(0xDC00 + b[i])));
            ++i;
            continue;
        }
        // A code point above the BMP is split into a surrogate pair: 0x1F600 becomes D83D DE00.
        if (cp >= 0x10000) {
            out.append(QChar(char16_t(0xD800 + ((cp - 0x10000) >> 10))));
            out.append(QChar(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

QString DecodeStoredText(const QByteArray& bytes) { return DecodeStoredText(bytes.constData(), int(bytes.size())); }

QByteArray EncodeStoredText(const QString& text) {
    if (!hasEscapes(text)) return text.toUtf8();
    return encodeEscaped(text, -1);
}

QByteArray Utf8Cut(const QString& text, int capacity) {
    if (hasEscapes(text)) return encodeEscaped(text, capacity);
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= capacity) return bytes;
    int n = capacity;
    // Step back over continuation bytes so that no character is split.
    while (n > 0 && (uint8_t(bytes[n]) & 0xC0) == 0x80) --n;
    bytes.truncate(n);
    return bytes;
}

// Lets a caller see the text exactly as a later read will return it, cut included.
QString CutToCapacity(const QString& text, int capacity) {
    return DecodeStoredText(Utf8Cut(text, capacity));
}

// A damaged length byte of 200 in a field of capacity 50 reads only 50 bytes.
QString ReadShortString(const uint8_t* field, int capacity) {
    int n = field[0];
    if (n > capacity) n = capacity;
    return DecodeStoredText(reinterpret_cast<const char*>(field + 1), n);
}

// The whole field is cleared, so bytes of a longer former text do not linger after the new one.
// The length always fits the byte because Utf8Cut keeps at most capacity bytes.
void WriteShortString(uint8_t* field, int capacity, const QString& text) {
    const QByteArray bytes = Utf8Cut(text, capacity);
    std::memset(field, 0, size_t(capacity) + 1);
    field[0] = uint8_t(bytes.size());
    if (!bytes.isEmpty()) std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
}

// RecNo is taken from the bytes as stored.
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

namespace {

// Each bit set in f writes exactly one field at its offset; every other byte of d stays as it is.
void patchVorb(uint8_t* d, const TVorb& r, uint32_t f) {
    namespace L = RecordLayout::Vorb;
    namespace F = VorbField;
    if (f & F::Kind) d[L::Kind] = r.Kind;
    if (f & F::Kode) WriteShortString(d + L::Kode, L::KodeCap, r.Kode);
    if (f & F::KodeDivisi) WriteShortString(d + L::KodeDivisi, L::KodeDivisiCap, r.KodeDivisi);
    if (f & F::KodeAnalisis) WriteShortString(d + L::KodeAnalisis, L::KodeAnalisisCap, r.KodeAnalisis);
    if (f & F::Uraian) WriteShortString(d + L::Uraian, L::UraianCap, r.Uraian);
    if (f & F::Satuan) WriteShortString(d + L::Satuan, L::SatuanCap, r.Satuan);
    if (f & F::NoKegiatan) WriteShortString(d + L::NoKegiatan, L::NoKegiatanCap, r.NoKegiatan);
    if (f & F::Ekstra1) WriteShortString(d + L::Ekstra1, L::Ekstra1Cap, r.Ekstra1);
    if (f & F::Pendahulu) WriteShortString(d + L::Pendahulu, L::PendahuluCap, r.Pendahulu);
    if (f & F::Ekstra2) WriteShortString(d + L::Ekstra2, L::Ekstra2Cap, r.Ekstra2);
    if (f & F::Nomor) putI32(d + L::Nomor, r.Nomor);
    if (f & F::Durasi) putI32(d + L::Durasi, r.Durasi);
    if (f & F::Mulai) putI32(d + L::Mulai, r.Mulai);
    if (f & F::RecNo) putI32(d + L::RecNo, r.RecNo);
    if (f & F::SubDivisi) putU16(d + L::SubDivisi, r.SubDivisi);
    if (f & F::Bulan) putU16(d + L::Bulan, r.Bulan);
    if (f & F::Hari) putU16(d + L::Hari, r.Hari);
    if (f & F::Volume) putF64(d + L::Volume, r.Volume);
    if (f & F::HargaSatuan) putF64(d + L::HargaSatuan, r.HargaSatuan);
}

void patchAtm(uint8_t* d, const TATM& r, uint32_t f) {
    namespace L = RecordLayout::Atm;
    namespace F = AtmField;
    if (f & F::Kind) d[L::Kind] = r.Kind;
    if (f & F::Kode) WriteShortString(d + L::Kode, L::KodeCap, r.Kode);
    if (f & F::Uraian) WriteShortString(d + L::Uraian, L::UraianCap, r.Uraian);
    if (f & F::Satuan) WriteShortString(d + L::Satuan, L::SatuanCap, r.Satuan);
    if (f & F::Harga) putF64(d + L::Harga, r.Harga);
    if (f & F::KodeAnalisis) WriteShortString(d + L::KodeAnalisis, L::KodeAnalisisCap, r.KodeAnalisis);
    if (f & F::KodeDivisi) WriteShortString(d + L::KodeDivisi, L::KodeDivisiCap, r.KodeDivisi);
    if (f & F::Koefisien) putF64(d + L::Koefisien, r.Koefisien);
    if (f & F::RecNo) putI32(d + L::RecNo, r.RecNo);
}

void patchHis(uint8_t* d, const THis& r, uint32_t f) {
    namespace L = RecordLayout::His;
    namespace F = HisField;
    if (f & F::Kind) d[L::Kind] = r.Kind;
    if (f & F::Nilai) putF64(d + L::Nilai, r.Nilai);
    if (f & F::Teks) WriteShortString(d + L::Teks, L::TeksCap, r.Teks);
}

// A stored record's bytes, made whole (a short array is zero-padded).
uint8_t* wholeRecord(QByteArray& stored, int size) {
    if (stored.size() < size) stored.append(QByteArray(size - stored.size(), '\0'));
    return reinterpret_cast<uint8_t*>(stored.data());
}

} // namespace

void PatchVorb(QByteArray& stored, const TVorb& rec, uint32_t fields) {
    patchVorb(wholeRecord(stored, RecordLayout::VorbSize), rec, fields);
}
void PatchAtm(QByteArray& stored, const TATM& rec, uint32_t fields) {
    patchAtm(wholeRecord(stored, RecordLayout::AtmSize), rec, fields);
}
// RecNo is not compared. sameBits compares bytes rather than using ==, so a NaN counts as equal to
// the same NaN, while 0.0 and -0.0 differ.
uint32_t ChangedAtmFields(const TATM& stored, const TATM& now) {
    namespace F = AtmField;
    const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    uint32_t fields = 0;
    if (now.Kind != stored.Kind) fields |= F::Kind;
    if (now.Kode != stored.Kode) fields |= F::Kode;
    if (now.Uraian != stored.Uraian) fields |= F::Uraian;
    if (now.Satuan != stored.Satuan) fields |= F::Satuan;
    if (!sameBits(now.Harga, stored.Harga)) fields |= F::Harga;
    if (now.KodeAnalisis != stored.KodeAnalisis) fields |= F::KodeAnalisis;
    if (now.KodeDivisi != stored.KodeDivisi) fields |= F::KodeDivisi;
    if (!sameBits(now.Koefisien, stored.Koefisien)) fields |= F::Koefisien;
    return fields;
}
void PatchHis(QByteArray& stored, const THis& rec, uint32_t fields) {
    patchHis(wholeRecord(stored, RecordLayout::HisSize), rec, fields);
}

void EncodeVorb(const TVorb& r, uint8_t* d) {
    std::memset(d, 0, RecordLayout::VorbSize);
    patchVorb(d, r, VorbField::All);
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
    std::memset(d, 0, RecordLayout::AtmSize);
    patchAtm(d, r, AtmField::All);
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
    std::memset(d, 0, RecordLayout::HisSize);
    patchHis(d, r, HisField::All);
}

namespace {
// Copies only when the array is short; a longer array is returned unchanged and its extra bytes
// are ignored by the decoder.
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
// Day 0 of the stored day count.
const QDate kDayZero(1899, 12, 30);
}

// An invalid date gives 0.0, the same value as 30 December 1899 itself. 1 January 1900 gives 2.
double DateToDays(const QDate& date) {
    if (!date.isValid()) return 0.0;
    return double(kDayZero.daysTo(date));
}

// The fraction comes from the local clock time. For a day before day zero it is subtracted: day -1
// at 06:00 gives -1.25.
double DateTimeToDays(const QDateTime& dateTime) {
    if (!dateTime.isValid()) return 0.0;
    const double day = DateToDays(dateTime.date());
    const double frac = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Days before the epoch keep the time as a positive distance from midnight.
    return day < 0 ? day - frac : day + frac;
}

// NaN, infinities and values beyond 3,000,000 days in either direction give an invalid date. trunc
// rounds toward zero, so -1.25 gives day -1.
QDate DaysToDate(double days) {
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6) return QDate();
    return kDayZero.addDays(qint64(std::trunc(days)));
}

QDateTime DaysToDateTime(double days) {
    const QDate date = DaysToDate(days);
    if (!date.isValid()) return QDateTime();
    // The absolute fraction matches DateTimeToDays: -1.25 gives 29 December 1899 at 06:00.
    double frac = std::fabs(days - std::trunc(days));
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    // A fraction that rounds up to a full day stays at the last millisecond of the same date,
    // because QTime cannot hold 86400000 ms.
    if (ms >= 86400000) ms = 86399999;
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}
