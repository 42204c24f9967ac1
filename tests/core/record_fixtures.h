/*
 * Records start as zero-filled buffers with the kind in byte 0: 912 bytes for a document record
 * (vorb) or 344 for a database record (atm). The field writers then place length-prefixed text and
 * little-endian integers and doubles at fixed offsets, and the readers decode those same encodings
 * so tests can inspect stored values. The record makers combine the two and leave every field they
 * do not set zero or empty.
 */
#pragma once
// Byte-level builders for data-file fixtures in the tests: records are
// assembled byte by byte at literal offsets, independently of the record
// encoders under test.
#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace fx {

// Text is one length byte followed by the bytes. Passing lengthByte stores a length that differs
// from the bytes written. The caller keeps offset + 1 + size inside the record.
inline void text(QByteArray& rec, int offset, const QByteArray& bytes, int lengthByte = -1) {
    rec[offset] = char(lengthByte < 0 ? bytes.size() : lengthByte);
    for (int i = 0; i < bytes.size(); ++i) rec[offset + 1 + i] = bytes[i];
}
// Little-endian, low byte first: 120 becomes 78 00 00 00, and a negative value goes through its
// two's-complement bits.
inline void i32(QByteArray& rec, int offset, int32_t v) {
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) rec[offset + i] = char((u >> (8 * i)) & 0xFF);
}
// 2024 (0x07E8) is stored as E8 07.
inline void u16(QByteArray& rec, int offset, uint16_t v) {
    rec[offset] = char(v & 0xFF);
    rec[offset + 1] = char(v >> 8);
}
// The IEEE bits are copied through memcpy and written low byte first, so the bytes do not depend
// on the host's byte order.
inline void f64(QByteArray& rec, int offset, double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) rec[offset + i] = char((u >> (8 * i)) & 0xFF);
}
inline double readF64(const QByteArray& rec, int offset) {
    uint64_t u = 0;
    // Each byte goes through uint8_t before widening, so bytes of 0x80 and above do not
    // sign-extend.
    for (int i = 0; i < 8; ++i) u |= uint64_t(uint8_t(rec[offset + i])) << (8 * i);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
inline int32_t readI32(const QByteArray& rec, int offset) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(uint8_t(rec[offset + i])) << (8 * i);
    return int32_t(u);
}
inline QByteArray readText(const QByteArray& rec, int offset) {
    // The length byte is read unsigned, up to 255, and mid stops at the end of the record.
    return rec.mid(offset + 1, uint8_t(rec[offset]));
}

// Document record (912 bytes) of a kind.
inline QByteArray vorb(uint8_t kind) {
    QByteArray r(912, '\0');
    r[0] = char(kind);
    return r;
}
// Bill item with the fields the loader copies.
inline QByteArray rabItem(int32_t nomor, const QByteArray& kodeDivisi, const QByteArray& kodeAnalisis,
                          double volume, double harga, uint16_t subDivisi = 0) {
    QByteArray r = vorb(3);
    text(r, 52, kodeDivisi);
    text(r, 103, kodeAnalisis);
    text(r, 154, "Uraian " + kodeAnalisis);
    text(r, 410, "m3");
    i32(r, 868, nomor);
    u16(r, 884, subDivisi);
    f64(r, 896, volume);
    f64(r, 904, harga);
    return r;
}
inline QByteArray divisi(int32_t nomor, const QByteArray& kode, const QByteArray& nama) {
    QByteArray r = vorb(2);
    text(r, 52, kode);
    text(r, 154, nama);
    i32(r, 868, nomor);
    return r;
}
inline QByteArray percent(uint8_t kind, double value) {
    QByteArray r = vorb(kind);
    f64(r, 904, value);
    return r;
}

// Database record (344 bytes) of a kind.
inline QByteArray atm(uint8_t kind) {
    QByteArray r(344, '\0');
    r[0] = char(kind);
    return r;
}
inline QByteArray priceItem(uint8_t kind, const QByteArray& kode, double harga, double koef = 0.0) {
    QByteArray r = atm(kind);
    text(r, 1, kode);
    text(r, 10, "Nama " + kode);
    text(r, 266, "OH");
    f64(r, 280, harga);
    text(r, 304, "ket");
    f64(r, 328, koef);
    return r;
}
inline QByteArray koefLine(uint8_t kind, const QByteArray& kodeAnalisis, const QByteArray& kode, double koef,
                           const QByteArray& kodeDivisi = "DIV") {
    QByteArray r = atm(kind);
    text(r, 1, kode);
    text(r, 288, kodeAnalisis);
    text(r, 304, kodeDivisi);
    f64(r, 328, koef);
    return r;
}
inline QByteArray analisis(const QByteArray& kodeAnalisis, const QByteArray& kodeDivisi) {
    QByteArray r = atm(4);
    text(r, 10, "Analisis " + kodeAnalisis);
    text(r, 266, "m2");
    text(r, 288, kodeAnalisis);
    text(r, 304, kodeDivisi);
    return r;
}
inline QByteArray uraianRec(uint8_t kind, const QByteArray& uraian) {
    QByteArray r = atm(kind);
    text(r, 10, uraian);
    return r;
}
inline QByteArray satuan(const QByteArray& s) {
    QByteArray r = atm(12);
    text(r, 266, s);
    return r;
}

} // namespace fx
