/*
 * Builds the fixtures of the main-window tests: encoders that fill a TATM or TVorb record and
 * encode it, helpers that write a list of records to a file or read a whole file back, and a small
 * catalogue from SampleDatabase. WorkFolder makes a temporary directory the current folder, clears
 * the core globals and startup hooks, and replaces the Terminate hook with a counter. Its
 * destructor destroys the windows, clears the same state and puts the previous folder back. Each
 * test must therefore keep one WorkFolder alive for its whole run, and create it before writing
 * any file by a bare name.
 */
#pragma once
// Shared set-up of the main-window tests: a temporary working folder with a
// small database, record builders, and a clean global state.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <vector>

#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "estimate/main_window.h"
#include "core/globals.h"
#include "core/records.h"
#include "estimate/startup.h"
#include "tests/core/global_state.h"
#include "tests/support/scripted_dialogs.h"

namespace form1test {

// Fields not passed keep the values a fresh TATM holds; koef matters only for the coefficient
// kinds, as in SampleDatabase.
inline QByteArray Atm(uint8_t kind, const QString& kode, const QString& uraian, const QString& satuan,
                      double harga, const QString& kodeAnalisis, const QString& kodeDivisi,
                      double koef = 0.0) {
    TATM r;
    r.Kind = kind;
    r.Kode = kode;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Harga = harga;
    r.KodeAnalisis = kodeAnalisis;
    r.KodeDivisi = kodeDivisi;
    r.Koefisien = koef;
    return EncodeAtm(r);
}

// A non-zero sub marks a row that the bill tests treat as no amount, such as a heading (1) or a
// note (3).
inline QByteArray Item(int nomor, const QString& kodeDivisi, const QString& kodeAnalisis, const QString& uraian,
                       const QString& satuan, double volume, double harga, uint16_t sub = 0) {
    TVorb r;
    r.Kind = dkRabItem;
    r.Nomor = nomor;
    r.KodeDivisi = kodeDivisi;
    r.KodeAnalisis = kodeAnalisis;
    r.Uraian = uraian;
    r.Satuan = satuan;
    r.Volume = volume;
    r.HargaSatuan = harga;
    r.SubDivisi = sub;
    return EncodeVorb(r);
}

inline QByteArray Divisi(int nomor, const QString& kode, const QString& uraian) {
    TVorb r;
    r.Kind = dkDivisi;
    r.Nomor = nomor;
    r.KodeDivisi = kode;
    r.Uraian = uraian;
    return EncodeVorb(r);
}

inline QByteArray Percent(uint8_t kind, double value) {
    TVorb r;
    r.Kind = kind;
    r.HargaSatuan = value;
    return EncodeVorb(r);
}

// An all-zero record of document size, which the numbering tests expect to be reused as a free
// slot.
inline QByteArray FreeDoc() { return QByteArray(RecordLayout::VorbSize, '\0'); }

// ASSERT_TRUE in a void helper returns only from this helper on failure, so the calling test goes
// on with the file unwritten.
inline void WriteFile(const QString& name, const std::vector<QByteArray>& records) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray& r : records) f.write(r);
}

// A file that cannot be opened reads as an empty array, so a missing document shows size 0.
inline QByteArray ReadFile(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// pos counts records, not bytes; a position past the end gives DecodeVorb a short or empty slice.
inline TVorb DocRecordAt(const QByteArray& file, int pos) {
    return DecodeVorb(file.mid(pos * RecordLayout::VorbSize, RecordLayout::VorbSize));
}

// Reads eight little-endian bytes at a byte offset and reinterprets them as a double; the offset
// must leave eight bytes inside the array.
inline double DoubleAt(const QByteArray& bytes, int offset) {
    quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The small catalogue of the tests:
//   divisions "A" Pekerjaan Persiapan, "B" Pekerjaan Tanah, "a" (lower case)
//   analysis A.1 (division A, m2): 0.1 x labour L01 (100,000) + 2 x material M01 (1,500) = 13,000
//   analysis B.1 (division B, m3): 0.75 x labour L01 = 75,000
//   analysis X.9 (division "a"): no lines
//   units m2, m3, OH; city "Bandung"
inline std::vector<QByteArray> SampleDatabase() {
    return {
        Atm(akDivisi, "", "Pekerjaan Tanah", "", 0, "", "B"),
        Atm(akDivisi, "", "Pekerjaan Persiapan", "", 0, "", "A"),
        Atm(akDivisi, "", "Divisi huruf kecil", "", 0, "", "a"),
        Atm(akAnalisis, "", "Galian tanah biasa", "m3", 0, "B.1", "B"),
        Atm(akAnalisis, "", "Pembersihan lapangan", "m2", 0, "A.1", "A"),
        Atm(akAnalisis, "", "Analisis kecil", "m2", 0, "X.9", "a"),
        Atm(akTenaga, "L01", "Pekerja", "OH", 100000, "", ""),
        Atm(akMaterial, "M01", "Semen", "kg", 1500, "", ""),
        Atm(akKoefTenaga, "L01", "", "", 0, "A.1", "A", 0.1),
        Atm(akKoefMaterial, "M01", "", "", 0, "A.1", "A", 2),
        Atm(akKoefTenaga, "L01", "", "", 0, "B.1", "B", 0.75),
        Atm(akSatuan, "", "", "m3", 0, "", ""),
        Atm(akSatuan, "", "", "OH", 0, "", ""),
        Atm(akSatuan, "", "", "m2", 0, "", ""),
        Atm(akKota, "", "Bandung", "", 0, "", ""),
    };
}

inline void ResetGlobals() { testglobals::ResetCoreGlobals(); }

// A temporary working folder, scripted dialogs and a counted termination.
class WorkFolder {
public:
    WorkFolder() {
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ResetGlobals();
        ResetStartupHooks();
        // Counts termination requests instead of ending the process; the lambda holds this, so the
        // hooks are reset in the destructor before the folder object goes away.
        StartupHooks().Terminate = [this] { ++terminated; };
    }
    ~WorkFolder() {
        DestroyWindows();
        ResetGlobals();
        ResetStartupHooks();
        // The old folder is made current again before the QTemporaryDir member is destroyed and
        // deletes its directory.
        QDir::setCurrent(old_);
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    ScriptedDialogs dialogs;
    int terminated = 0;

private:
    QTemporaryDir dir_;
    QString old_;
};

}  // namespace form1test
