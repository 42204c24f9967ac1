#pragma once
// Why a file operation failed, in the words of a message: the common causes
// in Indonesian, the system's own text for any other cause.
//
//   QFile f(path);
//   if (!f.open(QIODevice::ReadWrite))
//       throw TFileError("File \"" + path + "\" tidak dapat dibuka: " + FileErrorText(f, FileAccess::ReadWrite));
//
// The common causes: a folder where a file was meant, no permission, a full
// disk, a missing file (or folder), a name too long. They are told from the
// system's error text (the texts it gives for EISDIR, EACCES, EPERM, EROFS,
// ENOSPC, EDQUOT, ENOENT and ENAMETOOLONG, in the running language and in the library's English, and
// Qt's own text for a folder opened as a file), else from the path itself:
// a folder there, nothing there, no permission for the access asked for, no
// free space left on its disk. Anything else keeps the system's text.
#include <QString>
#include <string>

class QFileDevice;

enum class FileAccess { Read, Write, ReadWrite };

// The cause of `file`'s last error (its fileName() and errorString()).
QString FileErrorText(const QFileDevice& file, FileAccess access);
// The same for a failure reported by other means (an image reader, ...).
QString FileErrorText(const QString& path, const QString& systemText, FileAccess access);

// The Indonesian texts of the common causes.
QString FileIsFolderText();
QString FileNoPermissionText();
QString DiskFullText();
// The whole message of a write refused for want of space, the same for the
// data files and every other file the program writes.
QString DiskFullWriteText(const QString& fileName);
QString FileMissingText();
QString FileNameTooLongText();

// The bytes an exception carries for a message (UTF-8). A message shows
// what() up to its first NUL, and a damaged record text may hold NULs:
// each becomes U+FFFD, so the rest of the message is not lost.
//   throw std::runtime_error(ErrorTextBytes(QStringLiteral("... ") + name));
std::string ErrorTextBytes(const QString& text);
