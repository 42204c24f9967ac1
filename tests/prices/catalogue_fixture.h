#pragma once
// A working folder with a small analysis catalogue for the tests of the
// divisions window, the coefficient editor, the analysis copy and the
// method-statement files. Records are built byte by byte
// (tests/core/record_fixtures.h).
//
//  0 division D1 "Pekerjaan Tanah"      7 material line ABC/M01 2    (D1)
//  1 division D2 "Pekerjaan Beton"      8 equipment line ABC/A01 0.1 (D1)
//  2 labour L01 100000                  9 analysis XYZ in D2
//  3 material M01 1500                 10 labour line XYZ/L01 1      (D2)
//  4 equipment A01 500000              11 free record
//  5 analysis ABC in D1 (m2)           12 unit "m2"
//  6 labour line ABC/L01 0.5 (D1)      13 labour L02 80000
//
// The unit price of ABC is 0.5 x 100000 + 2 x 1500 + 0.1 x 500000 = 103000.
#include "tests/estimate/price_bill_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <memory>

#include "core/globals.h"
#include "prices/coefficient_window.h"
#include "prices/analysis_copy_window.h"
#include "prices/method_editor_window.h"
#include "prices/catalogue_window.h"

namespace catfx {

using namespace pbfx;

inline QByteArray DivisiRec(const QByteArray& kode, const QByteArray& nama) {
    QByteArray r = fx::atm(6);
    fx::text(r, 10, nama);
    fx::text(r, 304, kode);
    return r;
}

inline QByteArray FreeRec() { return QByteArray(344, '\0'); }

inline std::vector<QByteArray> Catalogue() {
    return {
        DivisiRec("D1", "Pekerjaan Tanah"),                      // 0
        DivisiRec("D2", "Pekerjaan Beton"),                      // 1
        fx::priceItem(akTenaga, "L01", 100000),                  // 2
        fx::priceItem(akMaterial, "M01", 1500),                  // 3
        fx::priceItem(akAlat, "A01", 500000),                    // 4
        fx::analisis("ABC", "D1"),                               // 5
        fx::koefLine(akKoefTenaga, "ABC", "L01", 0.5, "D1"),     // 6
        fx::koefLine(akKoefMaterial, "ABC", "M01", 2, "D1"),     // 7
        fx::koefLine(akKoefAlat, "ABC", "A01", 0.1, "D1"),       // 8
        fx::analisis("XYZ", "D2"),                               // 9
        fx::koefLine(akKoefTenaga, "XYZ", "L01", 1, "D2"),       // 10
        FreeRec(),                                               // 11
        fx::satuan("m2"),                                        // 12
        fx::priceItem(akTenaga, "L02", 80000),                   // 13
    };
}

inline void ResetCatalogueState() {
    SelKodeDivisi.clear();
    TempText.clear();
    TempText2.clear();
    CurKodeAnalisis.clear();
    ResourceCategory = 0;
    HelpTopic = 0;
}

inline void DestroyCatalogueWindows() {
    delete Form28;
    delete Form12;
    delete Form20;
    delete Form3;
    Form28 = nullptr;
    Form12 = nullptr;
    Form20 = nullptr;
    Form3 = nullptr;
}

// Every file under the working folder, relative to it, sorted.
inline QStringList FilesInWorkingFolder() {
    QStringList out;
    QDirIterator it(QStringLiteral("."), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(QStringLiteral(".")).relativeFilePath(it.next());
    out.sort();
    return out;
}

inline void WriteText(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The fixture: the folder with the catalogue, clean shared values, and the
// catalogue windows removed afterwards.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_unique<Folder>();
        ResetCatalogueState();
        folder->Db(Catalogue());
    }
    void TearDown() override {
        DestroyCatalogueWindows();
        ResetCatalogueHooks();
        ResetCatalogueState();
        folder.reset();
    }
    QStringList& Messages() { return folder->dialogs.messages; }
    QByteArray Rec(int pos) const { return folder->DbRecord(pos); }
    static QByteArray Text(const QByteArray& rec, int offset) { return fx::readText(rec, offset); }
    static double F64(const QByteArray& rec, int offset) { return fx::readF64(rec, offset); }

    std::unique_ptr<Folder> folder;
};

}  // namespace catfx
