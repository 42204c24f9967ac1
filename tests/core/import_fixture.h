#pragma once
// Shared pieces of the workbook import, merge and sample tests: a small
// catalogue database, workbooks built cell by cell with the workbook writer,
// damaged workbook files, and a runner for python3-xlrd.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "platform/xls_writer.h"
#include "tests/estimate/price_bill_fixture.h"
#include "tests/core/record_fixtures.h"

namespace impfx {

// A catalogue division record (akDivisi): KodeDivisi at 304, Uraian at 10.
inline QByteArray catalogueDivisi(const QByteArray& kode, const QByteArray& nama) {
    QByteArray r = fx::atm(6);
    fx::text(r, 10, nama);
    fx::text(r, 304, kode);
    return r;
}

// The catalogue of the tests:
//   divisions "A" Pekerjaan Persiapan, "B" Pekerjaan Tanah
//   A.1 (division A): 0.1 x labour L01 (100,000) + 2 x material M01 (1,500) = 13,000
//   B.1 (division B): 0.75 x labour L01 = 75,000
//   units "m2", "m3"; company, signer, city and position texts
inline std::vector<QByteArray> CatalogueDb() {
    return {
        catalogueDivisi("A", "Pekerjaan Persiapan"),
        catalogueDivisi("B", "Pekerjaan Tanah"),
        fx::analisis("A.1", "A"),
        fx::analisis("B.1", "B"),
        fx::priceItem(akTenaga, "L01", 100000),
        fx::priceItem(akMaterial, "M01", 1500),
        fx::koefLine(akKoefTenaga, "A.1", "L01", 0.1, "A"),
        fx::koefLine(akKoefMaterial, "A.1", "M01", 2, "A"),
        fx::koefLine(akKoefTenaga, "B.1", "L01", 0.75, "B"),
        fx::satuan("m2"),
        fx::satuan("m3"),
        fx::uraianRec(31, "CV Maju"),
        fx::uraianRec(32, "Budi"),
        fx::uraianRec(33, "Makassar"),
        fx::uraianRec(34, "Direktur"),
    };
}

inline QByteArray ProjectHeader(const QByteArray& kode) {
    QByteArray r = fx::vorb(1);
    fx::text(r, 1, kode);
    return r;
}

// A bill item with every field the merge and the sample look at.
struct ItemSpec {
    int32_t nomor = 1;
    QByteArray kodeDivisi = "A";
    QByteArray kodeAnalisis = "A.1";
    QByteArray uraian = "Pembersihan";
    QByteArray satuan = "m2";
    double volume = 1;
    double harga = 0;
    uint16_t sub = 0;
    int32_t durasi = 0, mulai = 0;
};
inline QByteArray Item(const ItemSpec& s) {
    QByteArray r = fx::vorb(3);
    fx::text(r, 52, s.kodeDivisi);
    fx::text(r, 103, s.kodeAnalisis);
    fx::text(r, 154, s.uraian);
    fx::text(r, 410, s.satuan);
    fx::i32(r, 868, s.nomor);
    fx::i32(r, 872, s.durasi);
    fx::i32(r, 876, s.mulai);
    fx::u16(r, 884, s.sub);
    fx::f64(r, 896, s.volume);
    fx::f64(r, 904, s.harga);
    return r;
}

// ---- Workbooks ------------------------------------------------------------------------------------
struct Empty {};
using Cell = std::variant<Empty, QString, double>;
using Row = std::vector<Cell>;

inline Cell T(const char* s) { return QString::fromUtf8(s); }
inline Cell N(double v) { return v; }
inline const Cell E = Empty{};

// Writes a workbook whose first sheet holds the rows (row 0 first).
inline void WriteWorkbook(const QString& path, const std::vector<Row>& rows, const QString& sheet = "Data") {
    xls::XlsWorkbook book;
    xls::XlsWorksheet& s = book.addWorksheet(sheet);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const Cell& cell = rows[r][c];
            if (const QString* t = std::get_if<QString>(&cell))
                s.writeText(r, c, *t);
            else if (const double* n = std::get_if<double>(&cell))
                s.writeNumber(r, c, *n);
        }
    book.save(path);
}

inline QByteArray FileBytes(const QString& path) { return pbfx::ReadBytes(path); }
inline void WriteFileBytes(const QString& path, const QByteArray& bytes) { pbfx::WriteBytes(path, bytes); }

// Sets the default locale for the life of the object (the decimal separator
// the conversions use follows it).
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& l) : old_(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(old_); }

private:
    QLocale old_;
};

// Runs a python3 script with xlrd and returns its JSON output.
inline QJsonObject RunPython(const char* script, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    EXPECT_TRUE(p.waitForFinished(120000));
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &err);
    EXPECT_EQ(err.error, QJsonParseError::NoError) << out.left(500).toStdString();
    return doc.object();
}

}  // namespace impfx
