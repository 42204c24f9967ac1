/*
 * Turns workbooks into PDFs with ssconvert and soffice and keeps the results on a shelf directory,
 * keyed by the SHA-1 of each workbook's bytes, so a later Print of the same bytes reuses them.
 * Stage copies a workbook onto the shelf under its hash. The converters write <hash>.<tag>.pdf,
 * .err and, last, .exit beside that copy, and Found reads those three back into a Printout.
 * Prepare stages all files, drops duplicates, and runs every reader over the whole set. Print
 * looks for the exit file, takes a lock for that workbook and reader, and looks again before
 * converting the one file.
 */
#include "tests/support/printed_workbooks.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <memory>

namespace printedwb {
namespace {

// These are passed to waitForFinished. The batch wait is longer because one soffice start converts
// all of a test program's workbooks.
constexpr int kGnumericWait = 180000;       // ms for one workbook
constexpr int kLibreOfficeWait = 180000;    // ms for one workbook
constexpr int kLibreOfficeBatchWait = 900000;  // ms for a test program's workbooks at once
// The most ssconvert processes ConvertWithGnumeric keeps running at once.
constexpr int kGnumericAtATime = 4;

// Beside the test programs in the build tree.
QString Root() { return QCoreApplication::applicationDirPath() + QStringLiteral("/printed"); }

// The tag keeps each reader's files for one workbook apart, e.g. <hash>.gnumeric.pdf beside
// <hash>.gnumeric-assistant.pdf.
QString Tag(Reader r) {
    switch (r) {
    case Reader::Gnumeric: return QStringLiteral("gnumeric");
    case Reader::GnumericPdfAssistant: return QStringLiteral("gnumeric-assistant");
    case Reader::LibreOffice: return QStringLiteral("libreoffice");
    }
    return QStringLiteral("?");
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// A workbook on the shelf: its bytes' hash, and its copy there under that
// name (the suffix kept: the programs choose their importer by it).
struct Staged {
    QString key;   // <dir>/<hash>
    QString file;  // <dir>/<hash>.<suffix>
};

// Equal bytes always give the same key, so two workbooks with equal contents share their
// printouts. The copy is written to a .part file and then renamed, so another process that sees
// s.file sees it whole. An existing copy is left as it is, and a file without a suffix is staged
// as .xls.
Staged Stage(const QString& dir, const QString& file) {
    const QByteArray bytes = ReadAll(file);
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QString suffix = QFileInfo(file).suffix().isEmpty() ? QStringLiteral("xls") : QFileInfo(file).suffix();
    Staged s{dir + QLatin1Char('/') + hash, dir + QLatin1Char('/') + hash + QLatin1Char('.') + suffix};
    if (!QFileInfo::exists(s.file)) {
        const QString part = s.file + QStringLiteral(".part");
        WriteAll(part, bytes);
        QFile::rename(part, s.file);
    }
    return s;
}

QString PdfOf(const Staged& s, Reader r) { return s.key + QLatin1Char('.') + Tag(r) + QStringLiteral(".pdf"); }
QString ErrorsOf(const Staged& s, Reader r) { return s.key + QLatin1Char('.') + Tag(r) + QStringLiteral(".err"); }
// Written last: a printout whose exit file is there is whole.
QString ExitOf(const Staged& s, Reader r) { return s.key + QLatin1Char('.') + Tag(r) + QStringLiteral(".exit"); }

// Gives -1 when the process crashed or did not end within `wait` ms. In that last case it is
// killed and given 10 s more to go.
int Finish(QProcess& p, int wait) {
    const bool finished = p.waitForFinished(wait);
    if (!finished) {
        p.kill();
        p.waitForFinished(10000);
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Returns without waiting. Stderr goes straight into the shelf's .err file. Without -T, ssconvert
// picks its exporter from the .pdf suffix of the output.
std::unique_ptr<QProcess> StartGnumeric(const Staged& s, Reader r) {
    auto p = std::make_unique<QProcess>();
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(ErrorsOf(s, r));
    QStringList args;
    if (r == Reader::GnumericPdfAssistant) args << QStringLiteral("-T") << QStringLiteral("Gnumeric_pdf:pdf_assistant");
    args << s.file << PdfOf(s, r);
    p->start(QStringLiteral("ssconvert"), args);
    return p;
}

// Recreates the tree, hidden entries included, with relative paths kept. QFile::copy does not
// overwrite a file already at the target.
void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir()) QDir().mkpath(target);
        else QFile::copy(path, target);
    }
}

// LibreOffice's profile, made once per build tree by a first conversion
// (a profile of its own for every start: two starts on one profile hand
// their work to each other).
QString ProfileTemplate() {
    // Other test programs block on this lock until the first has built the profile. A stale time
    // of 0 means the lock is never taken over as stale. A profile counts as finished once its
    // registrymodifications.xcu exists.
    const QString root = Root();
    QDir().mkpath(root);
    const QString profile = root + QStringLiteral("/libreoffice-profile");
    QLockFile lock(profile + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    if (QFileInfo::exists(profile + QStringLiteral("/user/registrymodifications.xcu"))) return profile;
    // The profile is built in a temporary directory by one throwaway conversion, then renamed into
    // place, so it appears whole. The exit code is ignored, and QTemporaryDir deletes the rest
    // when it goes out of scope.
    QTemporaryDir work(root + QStringLiteral("/libreoffice-profile-XXXXXX"));
    const QString csv = work.filePath(QStringLiteral("leer.csv"));
    WriteAll(csv, "1\n");
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("--headless"),
             QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), work.path(), csv});
    Finish(p, kLibreOfficeWait);
    QDir(profile).removeRecursively();
    QDir().rename(work.filePath(QStringLiteral("profile")), profile);
    return profile;
}

// One start of LibreOffice for all of `staged`; each PDF is moved onto the shelf.
void ConvertWithLibreOffice(const std::vector<Staged>& staged, int wait) {
    if (staged.empty()) return;
    const QString profileTemplate = ProfileTemplate();
    // Each start gets its own copy of the template, so soffice runs from different test programs
    // never share a profile.
    QTemporaryDir work(Root() + QStringLiteral("/libreoffice-run-XXXXXX"));
    const QString profile = work.filePath(QStringLiteral("profile"));
    CopyTree(profileTemplate, profile);
    const QString out = work.filePath(QStringLiteral("out"));
    QStringList args = {QStringLiteral("--headless"),
                        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out};
    for (const Staged& s : staged) args << s.file;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(work.filePath(QStringLiteral("err")));
    p.start(QStringLiteral("soffice"), args);
    const int code = Finish(p, wait);
    const QByteArray errors = ReadAll(work.filePath(QStringLiteral("err")));
    for (const Staged& s : staged) {
        const QString pdf = PdfOf(s, Reader::LibreOffice);
        // The old PDF goes first, so a failed conversion leaves no printout from an earlier run.
        // soffice names its output after the input's base name (<hash>.pdf), which is renamed to
        // the reader's name.
        QFile::remove(pdf);
        QFile::rename(out + QLatin1Char('/') + QFileInfo(s.key).fileName() + QStringLiteral(".pdf"), pdf);
        // The run's whole stderr and exit code are written for every workbook of the batch. The
        // exit file comes after the PDF and the errors.
        WriteAll(ErrorsOf(s, Reader::LibreOffice), errors);
        WriteAll(ExitOf(s, Reader::LibreOffice), QByteArray::number(code));
    }
}

// Keeps a queue of at most kGnumericAtATime processes and waits for the oldest whenever it is
// full. With 6 files, 4 start, the 5th waits for the 1st and the 6th for the 2nd, then the rest
// are drained. Each exit file is written only after its process has ended.
void ConvertWithGnumeric(const std::vector<Staged>& staged, Reader r) {
    std::deque<std::pair<Staged, std::unique_ptr<QProcess>>> running;
    auto finishFirst = [&] {
        auto& [s, p] = running.front();
        const int code = Finish(*p, kGnumericWait);
        WriteAll(ExitOf(s, r), QByteArray::number(code));
        running.pop_front();
    };
    for (const Staged& s : staged) {
        if (running.size() >= kGnumericAtATime) finishFirst();
        QFile::remove(PdfOf(s, r));
        running.emplace_back(s, StartGnumeric(s, r));
    }
    while (!running.empty()) finishFirst();
}

// A missing exit file reads as exit code 0 through toInt on empty bytes. Print clears `prepared`
// when it converted the file itself.
Printout Found(const Staged& s, Reader r) {
    Printout out;
    out.pdf = PdfOf(s, r);
    out.exitCode = ReadAll(ExitOf(s, r)).trimmed().toInt();
    out.errors = QString::fromUtf8(ReadAll(ErrorsOf(s, r)));
    out.prepared = true;
    return out;
}

}  // namespace

bool HasLibreOffice() {
    // Searched on PATH once per process, then cached.
    static const bool found = !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
    return found;
}

Shelf::Shelf(const QString& name) : dir_(Root() + QLatin1Char('/') + name) { QDir().mkpath(dir_); }

void Shelf::Clear() const {
    QDir(dir_).removeRecursively();
    QDir().mkpath(dir_);
}

// Duplicate workbooks are converted once. LibreOffice is skipped when soffice is not found.
void Shelf::Prepare(const QStringList& files, const std::vector<Reader>& readers) const {
    QDir().mkpath(dir_);
    std::vector<Staged> staged;
    for (const QString& f : files) {
        const Staged s = Stage(dir_, f);
        if (std::none_of(staged.begin(), staged.end(), [&](const Staged& o) { return o.key == s.key; }))
            staged.push_back(s);
    }
    for (Reader r : readers) {
        if (r == Reader::LibreOffice) {
            if (HasLibreOffice()) ConvertWithLibreOffice(staged, kLibreOfficeBatchWait);
        } else {
            ConvertWithGnumeric(staged, r);
        }
    }
}

Printout Shelf::Print(const QString& file, Reader reader) const {
    QDir().mkpath(dir_);
    const Staged s = Stage(dir_, file);
    // The first check is made without the lock, for the common case where Prepare already printed
    // the file. The second check, made under the lock, finds a conversion that another process
    // finished while this one waited. The lock is released on return.
    if (QFileInfo::exists(ExitOf(s, reader))) return Found(s, reader);
    QLockFile lock(s.key + QLatin1Char('.') + Tag(reader) + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    if (QFileInfo::exists(ExitOf(s, reader))) return Found(s, reader);
    if (reader == Reader::LibreOffice) ConvertWithLibreOffice({s}, kLibreOfficeWait);
    else ConvertWithGnumeric({s}, reader);
    Printout out = Found(s, reader);
    out.prepared = false;
    return out;
}

}  // namespace printedwb
