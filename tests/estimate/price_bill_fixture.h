#pragma once
// A temporary working folder holding a database and a project document
// built byte by byte (tests/core/record_fixtures.h), opened as the program
// opens them and read into the in-memory lists; the messages go to scripted
// dialogs. Used by the tests of the price lists, the Ya/Tidak actions and
// the table edits.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "core/datafiles.h"
#include "estimate/confirm_window.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/records.h"
#include "tests/core/global_state.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_files.h"

namespace pbfx {

inline const QString kDb = QStringLiteral("bangrava.vdb");
inline const QString kDoc = QStringLiteral("tanpajudul.kprj"); // the default document

inline void ResetState() { testglobals::ResetCoreGlobals(); }

inline QByteArray Join(const std::vector<QByteArray>& records) {
    QByteArray all;
    for (const QByteArray& r : records) all += r;
    return all;
}

inline void WriteBytes(const QString& name, const QByteArray& bytes) { testfiles::WriteFile(name, bytes); }

using testfiles::ReadBytes;

class Folder {
public:
    Folder() {
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ResetState();
    }
    ~Folder() {
        delete Form19;
        Form19 = nullptr;
        ResetState();
        QDir::setCurrent(old_);
    }

    // Writes the database, opens it and reads it into the lists.
    void Db(const std::vector<QByteArray>& records) {
        WriteBytes(kDb, Join(records));
        DbFileName = kDb;
        OpenDbFile();
        ASSERT_EQ(ResultFlag, 1);
        LoadDatabase();
    }
    // Writes the project document, opens it and reads it into the lists.
    void Doc(const std::vector<QByteArray>& records) {
        WriteBytes(kDoc, Join(records));
        DocFileName = kDoc;
        OpenDocFile(kDoc, false);
        LoadDocument();
    }

    QByteArray DbBytes() const { return ReadBytes(kDb); }
    QByteArray DocBytes() const { return ReadBytes(kDoc); }
    QByteArray DbRecord(int pos) const { return DbBytes().mid(pos * 344, 344); }
    QByteArray DocRecord(int pos) const { return DocBytes().mid(pos * 912, 912); }
    int DbCount() const { return int(DbBytes().size() / 344); }
    int DocCount() const { return int(DocBytes().size() / 912); }

    ScriptedDialogs dialogs;

private:
    QTemporaryDir dir_;
    QString old_;
};

// Offsets of the fields checked in the files.
namespace atm {
constexpr int Kind = 0, Kode = 1, Uraian = 10, Satuan = 266, Harga = 280, KodeAnalisis = 288,
              KodeDivisi = 304, Koefisien = 328;
}
namespace vorb {
constexpr int Kind = 0, KodeDivisi = 52, KodeAnalisis = 103, Uraian = 154, Satuan = 410, Ekstra1 = 512,
              Nomor = 868, Durasi = 872, Mulai = 876, SubDivisi = 884, Volume = 896, HargaSatuan = 904;
}

}  // namespace pbfx
