#pragma once
// The worked project of the progress tests through the assembled program,
// as data-file bytes: the database of cement, a labourer and a mixer with
// analyses A.1 (250 000) and B.1 (400 000) and the company texts; project
// P01 of 21 days with items A.1 (position 2, volume 8) and B.1 (position 3,
// volume 20), five realised entries (positions 4-8) and 30 cement delivered
// on 4-3-2024 (position 9).
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "core/records.h"
#include "tests/core/record_fixtures.h"

namespace workedfx {

inline double Day(int d) { return DateToDays(QDate(2024, 3, d)); }

inline QByteArray Join(const std::vector<QByteArray>& records) {
    QByteArray all;
    for (const QByteArray& r : records) all += r;
    return all;
}

inline void Write(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Cement, a labourer and a mixer; A.1 and B.1; the company texts.
// `mobilisation`: the mixer's mobilisation cost.
inline QByteArray Database(double mobilisation = 0) {
    return Join({
        fx::priceItem(3, "M01", 100000), fx::priceItem(2, "L01", 200000), fx::priceItem(1, "E01", 100000, mobilisation),
        fx::analisis("A.1", "DIV"), fx::analisis("B.1", "DIV"),
        fx::koefLine(73, "A.1", "M01", 0.5), fx::koefLine(72, "A.1", "L01", 0.75), fx::koefLine(71, "A.1", "E01", 0.5),
        fx::koefLine(73, "B.1", "M01", 2.0), fx::koefLine(72, "B.1", "L01", 0.3), fx::koefLine(71, "B.1", "E01", 1.4),
        fx::uraianRec(31, "CV Maju Jaya"), fx::uraianRec(32, "Ir. Budi"), fx::uraianRec(33, "Sleman"),
        fx::uraianRec(34, "Direktur"),
    });
}

inline QByteArray Item(int32_t nomor, const QByteArray& kode, double volume, int32_t durasi) {
    QByteArray r = fx::rabItem(nomor, "D1", kode, volume, 0);
    fx::i32(r, 872, durasi);
    return r;
}

inline QByteArray Realisasi(int32_t item, const QByteArray& kode, double volume, double date) {
    QByteArray r = fx::vorb(4);
    fx::text(r, 103, kode);
    fx::text(r, 154, "Pekerjaan " + kode);
    fx::i32(r, 868, item);
    fx::f64(r, 896, volume);
    fx::f64(r, 904, date);
    return r;
}

inline QByteArray Delivery(double volume, double date) {
    QByteArray r = fx::vorb(6);
    fx::text(r, 103, "M01");
    fx::text(r, 154, "Nama M01");
    fx::f64(r, 896, volume);
    fx::f64(r, 904, date);
    return r;
}

// The worked project: P01 of 21 days (or `plannedDays`), items A (position 2)
// and B (3), the five entries and 30 cement on 4-3.
inline QByteArray Document(const QByteArray& kode = "P01", int32_t plannedDays = 21) {
    QByteArray project = fx::vorb(1);
    fx::text(project, 1, kode);
    fx::text(project, 154, "Gedung Kantor Desa");
    fx::text(project, 512, "Desa Sukamaju");
    fx::i32(project, 868, plannedDays);
    fx::u16(project, 884, 2024);
    fx::u16(project, 886, 1);
    fx::u16(project, 888, 2);
    return Join({project, fx::divisi(1, "D1", "PEKERJAAN STRUKTUR"), Item(1, "A.1", 8, 1), Item(2, "B.1", 20, 3),
                 Realisasi(2, "A.1", 2, Day(5)), Realisasi(2, "A.1", 4, Day(12)), Realisasi(3, "B.1", 5, Day(6)),
                 Realisasi(3, "B.1", 5, Day(11)), Realisasi(3, "B.1", 3, Day(14)), Delivery(30, Day(4))});
}

}  // namespace workedfx
