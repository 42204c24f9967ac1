#pragma once
// A working folder for the document, history, find-database and project
// data tests: a temporary directory made the current folder, the three data
// files built byte by byte, and the shared state put back afterwards.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "tests/core/global_state.h"
#include "tests/core/record_fixtures.h"

namespace docfx {

// A settings record (272 bytes): kind, Nilai at 8, Teks at 16.
inline QByteArray his(uint8_t kind, double nilai, const QByteArray& teks) {
    QByteArray r(272, '\0');
    r[0] = char(kind);
    fx::f64(r, 8, nilai);
    fx::text(r, 16, teks);
    return r;
}

class WorkFolder {
public:
    WorkFolder() : previous_(QDir::currentPath()) {
        QDir::setCurrent(dir_.path());
        ResetState();
    }
    ~WorkFolder() {
        DocFile.Close();
        DbFile.Close();
        SettingsFile.Close();
        DocFile.Assign(QString());
        DbFile.Assign(QString());
        SettingsFile.Assign(QString());
        ResetState();
        QDir::setCurrent(previous_);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFileInfo::exists(path(name)); }

    // The state of a started program: the database (and, when given, the
    // settings file) written, the database opened and loaded, the settings
    // file opened, the default document created when missing and opened.
    void Start(const QByteArray& db, const QByteArray& settings = QByteArray()) {
        write(DefaultDbFileName, db);
        if (!settings.isNull()) write(DefaultSettingsFileName, settings);
        DbFileName = DefaultDbFileName;
        OpenDbFile();
        SettingsFileName = DefaultSettingsFileName;
        OpenSettingsFile();
        LoadDatabase();
        DocFileName = DefaultDocFileName;
        OpenDocFile(DocFileName, true);
    }

    // A file that exists but cannot be opened for reading and writing,
    // even by root: a local socket.
    bool makeSocket(const QString& name) const {
        const QByteArray p = QFile::encodeName(path(name));
        sockaddr_un addr{};
        if (size_t(p.size()) >= sizeof addr.sun_path) return false;
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return false;
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }

    static void ResetState() { testglobals::ResetCoreGlobals(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A database with the city and company records, so that reading a document
// does not ask for the project data.
inline QByteArray BaseDb() {
    return fx::uraianRec(31, "CV Maju") + fx::uraianRec(32, "Budi") + fx::uraianRec(33, "Makassar") +
           fx::uraianRec(34, "Direktur");
}
// A project header with a code (same reason).
inline QByteArray ProjectHeader(const QByteArray& kode = "P-01") {
    QByteArray r = fx::vorb(1);
    fx::text(r, 1, kode);
    return r;
}
// A hand-priced item (keeps its stored price).
inline QByteArray LsItem(int32_t nomor, double harga) {
    return fx::rabItem(nomor, "A", "ls", 1.0, harga);
}

} // namespace docfx

#include "estimate/overwrite_window.h"
#include "estimate/project_window.h"
#include "estimate/history_window.h"

namespace docfx {

// Deletes the windows that the document commands create on first use, so
// that no test sees another's.
inline void DeleteDocumentWindows() {
    delete Form14;
    Form14 = nullptr;
    delete Form7;
    Form7 = nullptr;
    delete Fsejarah;
    Fsejarah = nullptr;
}

} // namespace docfx
