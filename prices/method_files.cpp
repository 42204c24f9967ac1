/*
 * Maps analysis codes to method-statement text files in one folder, and finds, creates, reads,
 * writes and deletes them. Every path function first turns the code into its file form and tests
 * it with IsSafeMetodeCode, so an unusable code yields an empty path or list instead of a file
 * access. Lookups list the folder and match names ignoring letter case, putting the exact name
 * first. Reading splits on CR LF, LF or CR and records each end; writing reuses those ends so
 * unchanged lines keep their bytes. Failures throw TFileError.
 */
#include "prices/method_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/datafiles.h"
#include "core/records.h"
#include "platform/safe_save.h"
#include "platform/shown_text.h"

namespace {

// Characters no file name of the folder may hold (path separators, the
// drive colon and the characters Windows file systems refuse).
const QString kForbidden = QStringLiteral("/\\:*?\"<>|");

QString FileNameOf(const QString& code) { return MetodeFileCode(code) + MetodeFileExtension(); }

QString InFolder(const QString& fileName) { return MetodeFolderName() + QLatin1Char('/') + fileName; }

}  // namespace

QString MetodeFolderName() { return QStringLiteral("Kode_Analisis"); }
QString MetodeFileExtension() { return QStringLiteral(".txt"); }

// The code is cut to capacity before replacing, so "A", a tab and then "B" becomes "A_B". DEL
// (127) is replaced as well.
QString MetodeFileCode(const QString& code) {
    // A control character (a tab from a workbook or another program) cannot
    // stand in a file name: it names the file as "_", as in every other file
    // name made from a stored text. No file of such a code was made before.
    QString c = CutToCapacity(code, RecordLayout::Atm::KodeAnalisisCap);
    for (QChar& ch : c)
        if (ch.unicode() < 32 || ch.unicode() == 127) ch = u'_';
    return c;
}

bool IsSafeMetodeCode(const QString& code) {
    const QString c = MetodeFileCode(code);
    // An empty code would name only ".txt". A ".." anywhere in the code is refused, even inside a
    // longer name.
    if (c.isEmpty() || c.contains(QStringLiteral(".."))) return false;
    for (const QChar ch : c)
        if (kForbidden.contains(ch)) return false;
    // The name must stay a plain file of the folder.
    const QDir folder(MetodeFolderName());
    const QString full = QDir::cleanPath(folder.absoluteFilePath(FileNameOf(code)));
    return QFileInfo(full).absolutePath() == QDir::cleanPath(folder.absolutePath());
}

QString MetodeUnsafeCodeMsgText(const QString& code) {
    return QStringLiteral("Kode Analisis \"") + EscapedControlText(code) +
           QStringLiteral("\" tidak dapat dipakai sebagai nama file metode pelaksanaan. "
                          "Jangan gunakan karakter / \\ : * ? \" < > | atau \"..\" pada kode analisis.");
}

QString MetodeNewFilePath(const QString& code) {
    if (!IsSafeMetodeCode(code)) return {};
    return InFolder(FileNameOf(code));
}

QStringList FindMetodeFiles(const QString& code) {
    if (!IsSafeMetodeCode(code)) return {};
    const QDir folder(MetodeFolderName());
    if (!folder.exists()) return {};
    const QString name = FileNameOf(code);
    QStringList found;
    // The exact name goes first so MetodeFilePath picks it. isFile keeps a folder with that name
    // from counting.
    if (QFileInfo(folder.filePath(name)).isFile()) found << InFolder(name);
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& e : entries) {
        if (e == name) continue;
        if (e.compare(name, Qt::CaseInsensitive) == 0) found << InFolder(e);
    }
    return found;
}

QString MetodeFilePath(const QString& code) {
    const QStringList files = FindMetodeFiles(code);
    if (!files.isEmpty()) return files.front();
    return MetodeNewFilePath(code);
}

bool MetodeFileExists(const QString& code) { return !FindMetodeFiles(code).isEmpty(); }

MetodeCreate CreateMetodeFile(const QString& code, const QString& uraian) {
    if (!IsSafeMetodeCode(code)) return MetodeCreate::Unsafe;
    // The folder is made before the existence check, so even an existing file's folder must be
    // creatable.
    if (!QDir().mkpath(MetodeFolderName()))
        throw TFileError(QStringLiteral("Folder ") + MetodeFolderName() +
                         QStringLiteral(" tidak dapat dibuat"));
    if (MetodeFileExists(code)) return MetodeCreate::Existed;
    // No read lines are passed, so both lines end with CR LF.
    WriteMetodeLines(MetodeNewFilePath(code), {code, uraian});
    return MetodeCreate::Created;
}

QStringList ReadMetodeLines(const QString& path, QStringList* ends) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TFileError(QStringLiteral("File ") + path + QStringLiteral(" tidak dapat dibaca"));
    const QString text = DecodeStoredText(f.readAll());
    QStringList lines;
    QString line;
    bool open = false; // characters since the last line end
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QChar(13) || ch == QChar(10)) {
            // Example: the text "a", CR LF, "b", CR, "c" gives the lines "a", "b", "c" with the
            // ends CR LF, CR and an empty text.
            const bool crlf = ch == QChar(13) && i + 1 < text.size() && text.at(i + 1) == QChar(10);
            if (ends) *ends << (crlf ? QStringLiteral("\r\n") : QString(ch));
            if (crlf) ++i;
            lines << line;
            line.clear();
            open = false;
        } else {
            line += ch;
            open = true;
        }
    }
    // A file ending with a line end gives no extra empty line; an empty file gives no lines at
    // all.
    if (open) {
        lines << line;
        if (ends) *ends << QString();
    }
    return lines;
}

void WriteMetodeLines(const QString& path, const QStringList& lines, const QStringList& readLines,
                      const QStringList& readEnds) {
    const QString dir = QFileInfo(path).path();
    if (!dir.isEmpty() && !QDir().mkpath(dir))
        throw TFileError(QStringLiteral("Folder ") + dir + QStringLiteral(" tidak dapat dibuat"));
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bytes += EncodeStoredText(lines[i]);
        // A line is kept only when its index exists in both read lists and its text is unchanged.
        const bool kept = i < readLines.size() && i < readEnds.size() && lines[i] == readLines[i];
        // A last line read without an end keeps none only while it stays last.
        if (kept && (!readEnds[i].isEmpty() || i + 1 == lines.size()))
            bytes += readEnds[i].toLatin1();
        else
            bytes += "\r\n";
    }
    QString error;
    if (!SaveFileWhole(path, bytes, QStringLiteral("File ") + path + QStringLiteral(" tidak dapat ditulis"), &error))
        throw TFileError(error);
}

// Stops with a throw at the first file that cannot be removed; files removed before it stay
// removed.
int DeleteMetodeFiles(const QString& code) {
    int n = 0;
    for (const QString& p : FindMetodeFiles(code)) {
        if (!QFile::remove(p))
            throw TFileError(QStringLiteral("File ") + p + QStringLiteral(" tidak dapat dihapus"));
        ++n;
    }
    return n;
}

QStringList SplitMemoLines(const QString& text) {
    // Without this, an empty memo would give one empty line. "a", LF, "b", LF gives "a", "b" and a
    // trailing empty line.
    if (text.isEmpty()) return {};
    return text.split(QChar(10));
}
