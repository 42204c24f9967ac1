#pragma once
// Record types of the three data files and their byte (de)serialisation.
//
//   TVorb  912-byte record of a project document (.kprj), kind TDocKind
//   TATM   344-byte record of the price and analysis database (.vdb), kind TAtmKind
//   THis   272-byte record of the settings file, kind THisKind
//
// In memory every text field is a QString; on disk it is a length-prefixed
// UTF-8 text of fixed capacity (one length byte, then up to `capacity`
// bytes). A text longer than its capacity is cut at the capacity, at a
// UTF-8 character boundary. A stored length above the capacity is read only
// up to the capacity. Integers are little-endian, doubles IEEE 754
// little-endian, dates are days since 30 December 1899.
//
// Use DecodeVorb / EncodeVorb (and the TATM / THis equivalents) to turn a
// record's bytes into the struct and back. `RecNo` has no meaning in the
// file: the loaders set it to the record's position; the encoders write the
// value held (writers leave whatever the struct holds, normally 0 on new
// records). Padding bytes are written as zero.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

enum TDocKind : uint8_t {
    dkFree = 0,
    dkProyek = 1,
    dkDivisi = 2,
    dkRabItem = 3,
    dkRealisasi = 4,
    dkDataUtama = 5,
    dkPengiriman = 6,
    dkPenawaran = 8,
    dkPendahuluAkhir = 9,
    dkNaikTurun = 11,
    dkPpn = 12,
};

enum TAtmKind : uint8_t {
    akFree = 0,
    akAlat = 1,
    akTenaga = 2,
    akMaterial = 3,
    akAnalisis = 4,
    akDivisi = 6,
    akSatuan = 12,
    akPerusahaan = 31,
    akPenandaTangan = 32,
    akKota = 33,
    akJabatan = 34,
    akKoefAlat = 71,    // 'G'
    akKoefTenaga = 72,  // 'H'
    akKoefMaterial = 73 // 'I'
};

enum THisKind : uint8_t {
    hkFree = 0,
    hkRiwayat = 3,
    hkKepada = 4,
    hkTebalGaris = 5,
};

// Project document record (912 bytes on disk).
struct TVorb {
    uint8_t Kind = 0;        // TDocKind
    QString Kode;            // cap 50
    QString KodeDivisi;      // cap 50
    QString KodeAnalisis;    // cap 50
    QString Uraian;          // cap 255
    QString Satuan;          // cap 50
    QString NoKegiatan;      // cap 50
    QString Ekstra1;         // cap 50
    QString Pendahulu;       // cap 150
    QString Ekstra2;         // cap 150
    int32_t Nomor = 0;
    int32_t Durasi = 0;
    int32_t Mulai = 0;
    int32_t RecNo = 0;       // in memory: the record's position in its file
    uint16_t SubDivisi = 0;
    uint16_t Bulan = 0;
    uint16_t Hari = 0;
    double Volume = 0.0;
    double HargaSatuan = 0.0;
};

// Price and analysis database record (344 bytes on disk).
struct TATM {
    uint8_t Kind = 0;        // TAtmKind
    QString Kode;            // cap 8
    QString Uraian;          // cap 255
    QString Satuan;          // cap 6
    double Harga = 0.0;
    QString KodeAnalisis;    // cap 15
    QString KodeDivisi;      // cap 20
    double Koefisien = 0.0;
    int32_t RecNo = 0;       // in memory: the record's position in its file
};

// Settings record (272 bytes on disk).
struct THis {
    uint8_t Kind = 0;        // THisKind
    double Nilai = 0.0;
    QString Teks;            // cap 250
};

namespace RecordLayout {
constexpr int VorbSize = 912;
constexpr int AtmSize = 344;
constexpr int HisSize = 272;

// TVorb field offsets and text capacities.
namespace Vorb {
constexpr int Kind = 0;
constexpr int Kode = 1, KodeCap = 50;
constexpr int KodeDivisi = 52, KodeDivisiCap = 50;
constexpr int KodeAnalisis = 103, KodeAnalisisCap = 50;
constexpr int Uraian = 154, UraianCap = 255;
constexpr int Satuan = 410, SatuanCap = 50;
constexpr int NoKegiatan = 461, NoKegiatanCap = 50;
constexpr int Ekstra1 = 512, Ekstra1Cap = 50;
constexpr int Pendahulu = 563, PendahuluCap = 150;
constexpr int Ekstra2 = 714, Ekstra2Cap = 150;
constexpr int Nomor = 868;
constexpr int Durasi = 872;
constexpr int Mulai = 876;
constexpr int RecNo = 880;
constexpr int SubDivisi = 884;
constexpr int Bulan = 886;
constexpr int Hari = 888;
constexpr int Volume = 896;
constexpr int HargaSatuan = 904;
} // namespace Vorb

// TATM field offsets and text capacities.
namespace Atm {
constexpr int Kind = 0;
constexpr int Kode = 1, KodeCap = 8;
constexpr int Uraian = 10, UraianCap = 255;
constexpr int Satuan = 266, SatuanCap = 6;
constexpr int Harga = 280;
constexpr int KodeAnalisis = 288, KodeAnalisisCap = 15;
constexpr int KodeDivisi = 304, KodeDivisiCap = 20;
constexpr int Koefisien = 328;
constexpr int RecNo = 336;
} // namespace Atm

// THis field offsets and text capacities.
namespace His {
constexpr int Kind = 0;
constexpr int Nilai = 8;
constexpr int Teks = 16, TeksCap = 250;
} // namespace His
} // namespace RecordLayout

// Decoding: `data` must hold at least the record size.
TVorb DecodeVorb(const uint8_t* data);
TATM DecodeAtm(const uint8_t* data);
THis DecodeHis(const uint8_t* data);

// Encoding: writes exactly the record size into `out`.
void EncodeVorb(const TVorb& rec, uint8_t* out);
void EncodeAtm(const TATM& rec, uint8_t* out);
void EncodeHis(const THis& rec, uint8_t* out);

// QByteArray conveniences (a short array decodes as if zero-padded).
TVorb DecodeVorb(const QByteArray& bytes);
TATM DecodeAtm(const QByteArray& bytes);
THis DecodeHis(const QByteArray& bytes);
QByteArray EncodeVorb(const TVorb& rec);
QByteArray EncodeAtm(const TATM& rec);
QByteArray EncodeHis(const THis& rec);

// Stored text <-> QString without loss. Valid UTF-8 reads as its characters;
// a byte that is not part of a valid UTF-8 sequence (a damaged file, a text
// cut inside a character, another program's encoding) reads as the lone
// surrogate U+DC00 + byte, and EncodeStoredText writes it back as that very
// byte. So equal texts are equal bytes, and a text read and written again
// keeps its bytes. Characters typed by the user encode as plain UTF-8.
QString DecodeStoredText(const char* bytes, int n);
QString DecodeStoredText(const QByteArray& bytes);
QByteArray EncodeStoredText(const QString& text);

// Length-prefixed text helpers (exposed for tests and other fixed-size files).
// Reads the text at `field` (length byte + capacity bytes).
QString ReadShortString(const uint8_t* field, int capacity);
// Writes `text` at `field` (length byte + capacity bytes, unused bytes zero),
// cut to `capacity` bytes at a UTF-8 character boundary.
void WriteShortString(uint8_t* field, int capacity, const QString& text);
// The stored bytes of `text` (EncodeStoredText), cut to at most `capacity`
// bytes without splitting a character.
QByteArray Utf8Cut(const QString& text, int capacity);
// `text` as it reads back after being stored in a field of `capacity`.
QString CutToCapacity(const QString& text, int capacity);

// Dates as stored: days since 30 December 1899, the time of day as the
// fraction (for a negative value the fraction still counts forward from
// midnight of the day given by the integer part). NaN, infinite or
// out-of-range values give an invalid QDate / QDateTime.
double DateToDays(const QDate& date);
double DateTimeToDays(const QDateTime& dateTime); // local time as shown
QDate DaysToDate(double days);
QDateTime DaysToDateTime(double days);

// ---- Writing some fields over a stored record --------------------------------------------
// A writer that replaces an existing record keeps every field it does not
// set byte for byte (and the padding between them): it names the fields it
// sets, and only their bytes change.
namespace VorbField {
enum : uint32_t {
    Kind = 1u << 0, Kode = 1u << 1, KodeDivisi = 1u << 2, KodeAnalisis = 1u << 3, Uraian = 1u << 4,
    Satuan = 1u << 5, NoKegiatan = 1u << 6, Ekstra1 = 1u << 7, Pendahulu = 1u << 8, Ekstra2 = 1u << 9,
    Nomor = 1u << 10, Durasi = 1u << 11, Mulai = 1u << 12, RecNo = 1u << 13, SubDivisi = 1u << 14,
    Bulan = 1u << 15, Hari = 1u << 16, Volume = 1u << 17, HargaSatuan = 1u << 18,
    All = (1u << 19) - 1,
};
}
namespace AtmField {
enum : uint32_t {
    Kind = 1u << 0, Kode = 1u << 1, Uraian = 1u << 2, Satuan = 1u << 3, Harga = 1u << 4,
    KodeAnalisis = 1u << 5, KodeDivisi = 1u << 6, Koefisien = 1u << 7, RecNo = 1u << 8,
    All = (1u << 9) - 1,
};
}
namespace HisField {
enum : uint32_t { Kind = 1u << 0, Nilai = 1u << 1, Teks = 1u << 2, All = (1u << 3) - 1 };
}
// Writes the fields of `rec` named in `fields` into `stored` (a whole
// record's bytes as read from its file); every other byte stays as it is.
void PatchVorb(QByteArray& stored, const TVorb& rec, uint32_t fields);
void PatchAtm(QByteArray& stored, const TATM& rec, uint32_t fields);
// The fields of `now` (RecNo aside) that differ from `stored`, figures
// compared by their bits: what an update writes, so that a field saved
// again as it was (a NaN included) keeps its stored bytes.
//   UpdateDbRec(pos, ChangedAtmFields(stored, DbRec));
uint32_t ChangedAtmFields(const TATM& stored, const TATM& now);
void PatchHis(QByteArray& stored, const THis& rec, uint32_t fields);
