/*
 * Turns a failed file operation into an Indonesian cause for a message. FileErrorText first
 * matches the system's error text against the strerror texts of a few errno codes and their
 * English wordings. Only when none matches does it look at the path for the access asked. When
 * that finds nothing either, it keeps the system's text, or a fixed unknown-error text when the
 * system's text is empty.
 */
#include "platform/file_errors.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <initializer_list>

QString FileIsFolderText() { return QStringLiteral("itu sebuah folder, bukan file"); }
QString FileNoPermissionText() { return QStringLiteral("tidak ada izin untuk membaca atau menulisnya"); }
QString DiskFullText() { return QStringLiteral("disk penuh, tidak ada ruang tersisa"); }
QString DiskFullWriteText(const QString& fileName) {
    return QStringLiteral("Disk penuh: file \"%1\" tidak dapat ditulis. Kosongkan sebagian isi disk, lalu ulangi.")
        .arg(fileName);
}
QString FileMissingText() { return QStringLiteral("file atau foldernya tidak ada"); }
QString FileNameTooLongText() { return QStringLiteral("nama file atau foldernya terlalu panjang"); }

std::string ErrorTextBytes(const QString& text) {
    QString shown = text;
    shown.replace(QChar(0), QChar(0xFFFD));
    return shown.toUtf8().toStdString();
}

namespace {

// The system's text for `code` as it reaches a message: in the running
// language, and the library's own English for the few it words itself.
bool isSystemText(const QString& text, std::initializer_list<int> codes, std::initializer_list<const char*> english) {
    // strerror gives the running language's text in the local 8-bit encoding, so it is decoded
    // that way before the exact comparison.
    for (int code : codes)
        if (text == QString::fromLocal8Bit(std::strerror(code))) return true;
    for (const char* e : english)
        if (text.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString causeFromText(const QString& text) {
    // The lists are tried in this order, so the first matching cause wins.
    if (isSystemText(text, {EISDIR}, {"Is a directory", "file to open is a directory"})) return FileIsFolderText();
    if (isSystemText(text, {EACCES, EPERM, EROFS},
                     {"Permission denied", "Operation not permitted", "Read-only file system"}))
        return FileNoPermissionText();
    if (isSystemText(text, {ENOSPC, EDQUOT}, {"No space left on device", "Disk quota exceeded"}))
        return DiskFullText();
    if (isSystemText(text, {ENOENT}, {"No such file or directory", "File not found"})) return FileMissingText();
    if (isSystemText(text, {ENAMETOOLONG}, {"File name too long"})) return FileNameTooLongText();
    return QString();
}

QString causeFromPath(const QString& path, FileAccess access) {
    if (path.isEmpty()) return QString();
    const QFileInfo info(path);
    if (info.isDir()) return FileIsFolderText();
    // ReadWrite counts as both reading and writing.
    const bool reads = access != FileAccess::Write;
    const bool writes = access != FileAccess::Read;
    if (!info.exists()) {
        const QFileInfo folder(info.absolutePath());
        // A missing file that is read is reported missing. A missing file that is only written is
        // reported missing only if its folder is absent; otherwise the folder's write permission
        // decides.
        if (reads || !folder.isDir()) return FileMissingText();
        if (!folder.isWritable()) return FileNoPermissionText();
    } else if ((reads && !info.isReadable()) || (writes && !info.isWritable())) {
        return FileNoPermissionText();
    }
    if (writes) {
        const QStorageInfo disk(info.exists() ? info.absoluteFilePath() : info.absolutePath());
        // Under 4096 bytes free counts as full; a volume that is invalid or not ready is skipped.
        if (disk.isValid() && disk.isReady() && disk.bytesAvailable() < 4096) return DiskFullText();
    }
    return QString();
}

} // namespace

QString FileErrorText(const QString& path, const QString& systemText, FileAccess access) {
    // The text is trimmed only for matching. For example, with "Permission denied" and Read, the
    // no-permission text comes back without the path being looked at.
    QString cause = causeFromText(systemText.trimmed());
    if (cause.isEmpty()) cause = causeFromPath(path, access);
    if (!cause.isEmpty()) return cause;
    return systemText.isEmpty() ? QStringLiteral("kesalahan yang tidak dikenal") : systemText;
}

QString FileErrorText(const QFileDevice& file, FileAccess access) {
    return FileErrorText(file.fileName(), file.errorString(), access);
}
