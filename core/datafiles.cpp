/*
 * Keeps fixed-size records in data files opened unbuffered, read and written by record position,
 * and lets each command's writes succeed or fail whole. Every TRecordFile registers itself in one
 * list. Inside a TWriteBatch, each file journals, per nesting level, its size and the original
 * bytes of every existing record it overwrites. Commit merges a level's journal into the level
 * outside it, and rollback truncates and rewrites what was journaled and then reloads the lists.
 * Below that are the piecewise reads with a reader thread and the functions that open the
 * database, settings and document files and move records through the global buffers DocRec, DbRec,
 * SettingsRec, RecIndex and ResultFlag.
 */
#include "core/datafiles.h"

#include "core/globals.h"
#include "core/loaders.h"
#include "platform/command_scope.h"
#include "platform/file_errors.h"
#include "platform/memory_pages.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <unistd.h>

TFileError::TFileError(const QString& text) : std::runtime_error(ErrorTextBytes(text)) {}

namespace {

// Builds `what "fileName"`, adding ": detail" only when a detail is given, and throws it. For
// example, "File tidak ditemukan" with a.dat and no detail gives `File tidak ditemukan "a.dat"`.
[[noreturn]] void fail(const QString& what, const QString& fileName, const QString& detail) {
    QString text = what + QStringLiteral(" \"") + fileName + QStringLiteral("\"");
    if (!detail.isEmpty()) text += QStringLiteral(": ") + detail;
    throw TFileError(text);
}

// The message of a write (or an opening for writing) that the system
// refused with `error`: the cause in the user's words, with the file name.
[[noreturn]] void failWrite(const QString& fileName, int error) {
    const QString name = QStringLiteral("\"") + fileName + QStringLiteral("\"");
    // Disk-full and quota errors share the disk-full text, and the permission-like errors share
    // the read-only text. Any other code is shown with its number and the system's own text for
    // it.
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        throw TFileError(DiskFullWriteText(fileName));
    case EACCES:
    case EPERM:
    case EROFS:
    // A write on a descriptor that is not open for writing fails with EBADF, so it gets the same
    // read-only message.
    case EBADF:
        throw TFileError(QStringLiteral("File %1 tidak dapat ditulis: file atau foldernya hanya boleh dibaca "
                                        "(tidak ada izin menulis).")
                             .arg(name));
    case EFBIG:
        throw TFileError(QStringLiteral("File %1 tidak dapat ditulis: ukuran file melebihi batas.").arg(name));
    case EIO:
        throw TFileError(
            QStringLiteral("File %1 tidak dapat ditulis: kesalahan baca/tulis pada disk.").arg(name));
    default:
        throw TFileError(QStringLiteral("File %1 tidak dapat ditulis (kesalahan sistem %2: %3).")
                             .arg(name)
                             .arg(error)
                             .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
}

// A function-local static, so the list exists before any record file with static storage registers
// itself in its constructor.
std::vector<TRecordFile*>& AllRecordFiles() {
    static std::vector<TRecordFile*> files;
    return files;
}

// While a hook is set, it is asked before each opening for writing and before each write. A
// nonzero error in its answer makes that step fail as if the system had returned the error.
TFileFaultHook& FaultHook() {
    static TFileFaultHook hook;
    return hook;
}

// Open batch levels; the innermost is BatchDepth - 1.
size_t BatchDepth = 0;
// Rollbacks that put something back, and what could not be put back.
uint64_t RollbackCount = 0;
// Gathered by every rollback, nested ones included. The outermost batch reports them and clears
// them.
QStringList RollbackProblems;
// The cause of a failed operation on an open data file, for its message.
QString cause(const QFile& file, FileAccess access) { return FileErrorText(file, access); }

} // namespace

// One hook serves every record file at once.
void SetFileFaultHook(TFileFaultHook hook) { FaultHook() = std::move(hook); }

TRecordFile::TRecordFile(int recordSize) : recordSize_(recordSize) { AllRecordFiles().push_back(this); }

TRecordFile::~TRecordFile() {
    auto& files = AllRecordFiles();
    files.erase(std::remove(files.begin(), files.end(), this), files.end());
}

// Closes first, so the old file's buffers and journal are dropped before the name changes.
void TRecordFile::Assign(const QString& fileName) {
    Close();
    fileName_ = fileName;
}

// A file with no name counts as missing.
bool TRecordFile::Exists() const {
    return !fileName_.isEmpty() && QFileInfo::exists(fileName_);
}

bool TRecordFile::IsOpen() const { return file_ && file_->isOpen(); }

// A handle already open is kept as it is, even a read-only one. Writes later reopen such a handle
// through requireWritable. A missing file is an error here and is never created.
void TRecordFile::Reset() {
    if (IsOpen()) return;
    if (fileName_.isEmpty()) throw TFileError(QStringLiteral("Nama file data belum ditentukan."));
    auto f = std::make_unique<QFile>(fileName_);
    if (!f->exists()) fail(QStringLiteral("File tidak ditemukan"), fileName_, QString());
    if (const TFileFaultHook& hook = FaultHook()) {
        const TFileFault fault = hook(*this, TFileOp::OpenForWriting, -1);
        if (fault.error) failWrite(fileName_, fault.error);
    }
    if (!f->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        // Taken right after the failed open, before other calls can change errno. Permission-like
        // causes get the write-refusal messages.
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS) failWrite(fileName_, error);
        fail(QStringLiteral("File tidak dapat dibuka untuk dibaca dan ditulis"), fileName_,
             cause(*f, FileAccess::ReadWrite));
    }
    file_ = std::move(f);
    readOnly_ = false;
}

// Marking the handle read-only makes the first write reopen the file for writing.
void TRecordFile::ResetForReading() {
    if (IsOpen()) return;
    if (fileName_.isEmpty()) throw TFileError(QStringLiteral("Nama file data belum ditentukan."));
    auto f = std::make_unique<QFile>(fileName_);
    if (!f->exists()) fail(QStringLiteral("File tidak ditemukan"), fileName_, QString());
    if (!f->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("File tidak dapat dibuka untuk dibaca"), fileName_, cause(*f, FileAccess::Read));
    file_ = std::move(f);
    readOnly_ = true;
}

// Only the first write after ResetForReading reopens the file. A refusal throws before file_ is
// replaced, so the read-only handle stays usable.
void TRecordFile::requireWritable() {
    if (!readOnly_) return;
    // Opened for reading only: open it for writing now, on a handle of its
    // own, so that a refusal leaves the file readable as before.
    if (const TFileFaultHook& hook = FaultHook()) {
        const TFileFault fault = hook(*this, TFileOp::OpenForWriting, -1);
        if (fault.error) failWrite(fileName_, fault.error);
    }
    auto f = std::make_unique<QFile>(fileName_);
    if (!f->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        const int error = errno;
        // When errno is zero, EACCES is assumed so that the message is still one of the refusal
        // texts.
        failWrite(fileName_, error ? error : EACCES);
    }
    loadBuffer_.reset();
    loadBufferSize_ = 0;
    file_ = std::move(f);
    readOnly_ = false;
}

// Truncate creates the file or empties it; whatever it held is lost.
void TRecordFile::Rewrite() {
    Close();
    if (fileName_.isEmpty()) throw TFileError(QStringLiteral("Nama file data belum ditentukan."));
    if (const TFileFaultHook& hook = FaultHook()) {
        const TFileFault fault = hook(*this, TFileOp::OpenForWriting, -1);
        if (fault.error) failWrite(fileName_, fault.error);
    }
    auto f = std::make_unique<QFile>(fileName_);
    if (!f->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
        fail(QStringLiteral("File tidak dapat dibuat"), fileName_, cause(*f, FileAccess::Write));
    file_ = std::move(f);
    readOnly_ = false;
}

// Once the journal is cleared, a rollback of a batch that is still open can no longer restore this
// file: rollbackLevel finds no entry for it.
void TRecordFile::Close() {
    loadBuffer_.reset();
    loadBufferSize_ = 0;
    // What was written to a file that closes stays written.
    journal_.clear();
    readOnly_ = false;
    if (file_) {
        file_->close();
        file_.reset();
    }
}

// Gives a different message when no file name was ever assigned.
void TRecordFile::requireOpen() const {
    if (!IsOpen()) {
        if (fileName_.isEmpty()) throw TFileError(QStringLiteral("File data belum dibuka."));
        fail(QStringLiteral("File belum dibuka"), fileName_, QString());
    }
}

qint64 TRecordFile::fileSize() const { return file_->size(); }

// Counts whole records only, so a trailing partial record is ignored, and clamps the count to
// INT32_MAX. For example, 1000 bytes with 300-byte records gives 3.
int32_t TRecordFile::Count() const {
    requireOpen();
    const qint64 n = file_->size() / recordSize_;
    return n > INT32_MAX ? INT32_MAX : int32_t(n);
}

// Positions are checked against Count, and a short read is an error, so the result is always one
// whole record.
QByteArray TRecordFile::ReadRecord(int32_t pos) const {
    requireOpen();
    if (pos < 0 || pos >= Count())
        fail(QStringLiteral("Posisi record %1 di luar isi file").arg(pos), fileName_, QString());
    if (!file_->seek(qint64(pos) * recordSize_))
        fail(QStringLiteral("Gagal mencari posisi record"), fileName_, cause(*file_, FileAccess::Read));
    QByteArray bytes = file_->read(recordSize_);
    if (bytes.size() != recordSize_)
        fail(QStringLiteral("Gagal membaca record"), fileName_, cause(*file_, FileAccess::Read));
    return bytes;
}

// Journals nothing outside a batch. A level takes the file size at its first write, and saves a
// record's original only if the record existed when the level began and the level has not saved it
// already. Records past that size are undone by truncation.
void TRecordFile::noteBeforeWrite(int32_t pos, const QByteArray& original) {
    if (BatchDepth == 0) return;
    if (journal_.size() < BatchDepth) journal_.resize(BatchDepth);
    JournalLevel& level = journal_[BatchDepth - 1];
    // A negative size marks a level this file has not yet written in.
    if (level.size < 0) level.size = fileSize();
    if (qint64(pos) < level.size / recordSize_ && !level.originals.count(pos))
        level.originals.emplace(pos, original.isEmpty() ? ReadRecord(pos) : original);
}

// pwrite at an absolute offset, so the file position that reads use is not involved. It loops
// until every byte is written, retries on EINTR and treats a write of zero bytes as ENOSPC.
void TRecordFile::writeAt(qint64 offset, const char* data, qint64 length, int32_t pos) {
    const int fd = file_->handle();
    qint64 done = 0;
    int error = 0;
    if (const TFileFaultHook& hook = FaultHook()) {
        const TFileFault fault = hook(*this, TFileOp::Write, pos);
        if (fault.error) {
            // A simulated fault writes at most length - 1 bytes, so the write it fakes is always
            // torn. With length 300 and bytesWritten 500, 299 bytes are written.
            const qint64 partial = std::clamp<qint64>(fault.bytesWritten, 0, length - 1);
            if (partial > 0) (void)::pwrite(fd, data, size_t(partial), off_t(offset));
            failWrite(fileName_, fault.error);
        }
    }
    while (done < length) {
        const ssize_t n = ::pwrite(fd, data + done, size_t(length - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (n == 0) {
            error = ENOSPC;
            break;
        }
        done += n;
    }
    if (error) failWrite(fileName_, error);
}

// pos == Count() appends a record; any larger position is refused. On failure the file is cut back
// to its old size and the original bytes are rewritten, so the record ends up either new or as it
// was.
void TRecordFile::WriteRecord(int32_t pos, const QByteArray& bytes) {
    requireOpen();
    if (pos < 0) fail(QStringLiteral("Posisi record %1 tidak sah").arg(pos), fileName_, QString());
    if (bytes.size() != recordSize_)
        fail(QStringLiteral("Ukuran record salah"), fileName_, QString());
    const int32_t count = Count();
    // A record is written over a record or at the end, never past the end
    // (which would leave a gap of records nobody wrote).
    if (pos > count)
        fail(QStringLiteral("Posisi record %1 di luar isi file (%2 record)").arg(pos).arg(count), fileName_,
             QString());
    requireWritable();
    const qint64 oldSize = fileSize();
    // Read before writing, both for the journal and for the restore below. An append has no
    // original.
    const QByteArray original = pos < count ? ReadRecord(pos) : QByteArray();
    noteBeforeWrite(pos, original);
    try {
        writeAt(qint64(pos) * recordSize_, bytes.constData(), recordSize_, pos);
    } catch (...) {
        // The record is written whole or not at all.
        if (fileSize() != oldSize) file_->resize(oldSize);
        if (!original.isEmpty())
            (void)::pwrite(file_->handle(), original.constData(), size_t(original.size()),
                           off_t(qint64(pos) * recordSize_));
        throw;
    }
}

// Writes only inside an existing record. The empty original makes noteBeforeWrite read the whole
// record for the journal.
void TRecordFile::WriteByte(int32_t pos, int offset, uint8_t value) {
    requireOpen();
    if (pos < 0 || pos >= Count() || offset < 0 || offset >= recordSize_)
        fail(QStringLiteral("Posisi record %1 di luar isi file").arg(pos), fileName_, QString());
    requireWritable();
    noteBeforeWrite(pos, QByteArray());
    const char c = char(value);
    writeAt(qint64(pos) * recordSize_ + offset, &c, 1, pos);
}

// Removes this level and any deeper ones from the journal. It shrinks the file back to its
// starting size, dropping records appended since, and then rewrites each saved original. Returns
// true if anything was attempted; each failure is added to `problem`.
bool TRecordFile::rollbackLevel(size_t level, QString* problem) {
    if (journal_.size() <= level) return false;
    JournalLevel entry = std::move(journal_[level]);
    journal_.resize(level);
    // A file closed since then has nothing left to put back.
    if (entry.size < 0 || !IsOpen()) return false;
    bool restored = false;
    if (fileSize() != entry.size) {
        if (!file_->resize(entry.size) && problem)
            *problem += QStringLiteral("File \"%1\" tidak dapat dikembalikan ke ukuran semula: %2\n")
                            .arg(fileName_, FileErrorText(*file_, FileAccess::Write));
        restored = true;
    }
    for (const auto& [pos, bytes] : entry.originals) {
        const qint64 offset = qint64(pos) * recordSize_;
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(file_->handle(), bytes.constData() + done, size_t(bytes.size() - done),
                                       off_t(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += n;
        }
        if (done != bytes.size() && problem)
            *problem += QStringLiteral("Record %1 file \"%2\" tidak dapat dikembalikan.\n").arg(pos).arg(fileName_);
        restored = true;
    }
    return restored;
}

// At level 0 the writes simply stay. Otherwise the inner journal is merged into the outer level,
// so that an outer rollback still undoes them.
void TRecordFile::commitLevel(size_t level) {
    if (journal_.size() <= level) return;
    JournalLevel entry = std::move(journal_[level]);
    journal_.resize(level);
    if (level == 0 || entry.size < 0) return;
    JournalLevel& outer = journal_[level - 1];
    // When the outer level has not written this file, the inner level's starting size is the
    // file's size before any write of the outer batch, so its journal serves as the outer one
    // unchanged.
    if (outer.size < 0) {
        outer = std::move(entry);
        return;
    }
    // The outer level puts back what it found; records it did not have yet
    // are those the inner level overwrote first.
    const qint64 outerCount = outer.size / recordSize_;
    // emplace keeps the outer level's older copy. For example, if the outer level began at 10
    // records and saved record 2, and the inner one saved records 3 and 11, then record 3 is added
    // and record 11 is dropped, since the outer truncation removes it anyway.
    for (auto& [pos, bytes] : entry.originals)
        if (pos < outerCount) outer.originals.emplace(pos, std::move(bytes));
}

// ---- Batches ----------------------------------------------------------------------

namespace {

// Taken when a batch starts, so that its rollback can tell whether it, or batches nested in it,
// restored anything or hit problems.
struct BatchStart {
    uint64_t rollbacks;
    qsizetype problems;
};
std::vector<BatchStart> BatchStarts;

// Every handler of the program is one command: its writes succeed or fail whole.
class BatchScope : public TCommandScope {
public:
    void Commit() override { batch_.Commit(); }
    QString Rollback() override { return batch_.Rollback(); }

private:
    TWriteBatch batch_;
};

// Runs during static initialization and installs the factory, so each command scope the platform
// layer makes is a TWriteBatch.
const bool BatchScopeInstalled = [] {
    SetCommandScopeFactory([] { return std::make_unique<BatchScope>(); });
    return true;
}();

} // namespace

QString RolledBackNoteText() {
    return QStringLiteral("Perubahan data yang sudah tertulis oleh perintah ini dikembalikan seperti semula.");
}

// The level is the current depth. Batches must end in the reverse order of their creation, because
// Commit and Rollback set the depth back to their own level.
TWriteBatch::TWriteBatch() : level_(BatchDepth++) {
    BatchStarts.push_back(BatchStart{RollbackCount, RollbackProblems.size()});
}

// A batch that was never ended rolls back. Its errors are swallowed because it runs in a
// destructor.
TWriteBatch::~TWriteBatch() {
    if (done_) return;
    try {
        Rollback();
    } catch (...) {
    }
}

// done_ makes Commit and Rollback act only once.
void TWriteBatch::Commit() {
    if (done_) return;
    done_ = true;
    for (TRecordFile* f : AllRecordFiles()) f->commitLevel(level_);
    BatchDepth = level_;
    BatchStarts.resize(level_);
}

// Returns the note for the command's message. It is empty when nothing was rolled back since the
// batch started.
QString TWriteBatch::Rollback() {
    if (done_) return QString();
    done_ = true;
    QString problem;
    bool docChanged = false, dbChanged = false, any = false;
    for (TRecordFile* f : AllRecordFiles()) {
        if (f->rollbackLevel(level_, &problem)) {
            any = true;
            if (f == &DocFile) docChanged = true;
            if (f == &DbFile) dbChanged = true;
        }
    }
    // Falls back to the current count if the entry for this level is already gone.
    const BatchStart start = BatchStarts.size() > level_ ? BatchStarts[level_] : BatchStart{RollbackCount, 0};
    BatchDepth = level_;
    BatchStarts.resize(level_);
    if (!problem.isEmpty()) RollbackProblems.append(problem.trimmed());
    // Reload errors are swallowed so that the rollback note still reaches the caller.
    if (any) {
        ++RollbackCount;
        // The lists read from a file that was put back hold what the failed
        // command left: read them again.
        try {
            if (dbChanged && DbFile.IsOpen()) LoadDatabase();
            if (docChanged && DocFile.IsOpen()) LoadDocument();
        } catch (...) {
        }
    }
    QString note;
    // Problems come first. Otherwise RollbackCount tells whether this batch or an inner one
    // restored something.
    if (RollbackProblems.size() > start.problems) {
        note = QStringLiteral("Sebagian perubahan tidak dapat dikembalikan:\n") +
               RollbackProblems.mid(start.problems).join(QChar('\n'));
        if (level_ == 0) RollbackProblems.clear();
    } else if (RollbackCount != start.rollbacks) {
        note = RolledBackNoteText();
    }
    if (level_ == 0) RollbackProblems.clear();
    return note;
}

// Only whole records are read; a trailing partial record is left out.
QByteArray TRecordFile::ReadAllRecords() const {
    requireOpen();
    const qint64 bytes = qint64(Count()) * recordSize_;
    if (bytes == 0) return QByteArray();
    if (!file_->seek(0)) fail(QStringLiteral("Gagal mencari posisi record"), fileName_, cause(*file_, FileAccess::Read));
    QByteArray data = file_->read(bytes);
    if (data.size() != bytes) fail(QStringLiteral("Gagal membaca file"), fileName_, cause(*file_, FileAccess::Read));
    return data;
}

// Reads 4096 records per chunk, so memory stays bounded, and tests the first byte of each record
// as its kind. Returns the first index found, or -1.
int32_t TRecordFile::FirstOfKind(uint8_t kind) const {
    requireOpen();
    const int32_t n = Count();
    const int chunkRecords = 4096;
    for (int32_t first = 0; first < n; first += chunkRecords) {
        const int32_t m = std::min<int32_t>(chunkRecords, n - first);
        if (!file_->seek(qint64(first) * recordSize_))
            fail(QStringLiteral("Gagal mencari posisi record"), fileName_, cause(*file_, FileAccess::Read));
        const QByteArray chunk = file_->read(qint64(m) * recordSize_);
        if (chunk.size() != qint64(m) * recordSize_)
            fail(QStringLiteral("Gagal membaca file"), fileName_, cause(*file_, FileAccess::Read));
        const char* p = chunk.constData();
        for (int32_t i = 0; i < m; ++i)
            if (uint8_t(p[qint64(i) * recordSize_]) == kind) return first + i;
    }
    return -1;
}

// Returns an error text instead of throwing, so that it can run on the reader thread.
QString TRecordFile::readAt(qint64 offset, char* into, qint64 bytes) const {
    if (!file_->seek(offset)) return QStringLiteral("Gagal mencari posisi record");
    qint64 done = 0;
    while (done < bytes) {
        const qint64 n = file_->read(into + done, bytes - done);
        if (n <= 0) return QStringLiteral("Gagal membaca file");
        done += n;
    }
    return QString();
}

// The buffer only grows. The pointer returned stays valid until the next call, Close, or a
// reopening for writing. A count of zero gives nullptr.
const char* TRecordFile::ReadRecordsIntoBuffer(int32_t first, int32_t count) const {
    requireOpen();
    const qint64 bytes = qint64(count) * recordSize_;
    if (bytes <= 0) return nullptr;
    if (loadBufferSize_ < size_t(bytes)) {
        loadBuffer_.reset();
        loadBuffer_.reset(new char[size_t(bytes)]); // filled by the read below
        loadBufferSize_ = size_t(bytes);
    }
    const QString failed = readAt(qint64(first) * recordSize_, loadBuffer_.get(), bytes);
    if (!failed.isEmpty()) fail(failed, fileName_, cause(*file_, FileAccess::Read));
    return loadBuffer_.get();
}

namespace {
// Pieces of a quarter of a megabyte: the bytes copied in are still in the
// processor's cache when they are decoded.
constexpr qint64 kPieceBytes = qint64(1) << 18;
// Pieces read ahead of the decoding.
constexpr int kRingPieces = 4;
// Below this size a file is read on the calling thread alone: starting a
// thread would cost more than the overlap saves.
constexpr qint64 kThreadFrom = qint64(4) << 20;
} // namespace

// Reading ahead on a second thread is used only for 4 MiB or more, and then only when there is
// work to do ahead or FileInMemory reports that the bytes are not resident.
bool TRecordFile::readAheadPays(qint64 bytes, bool aheadWork) const {
    if (bytes < kThreadFrom) return false;
    // With work to do ahead, or bytes to wait for from the disk, the second
    // thread saves the decoding thread its time. A file in the page cache
    // with nothing to ready is only copied: then the handing over costs
    // more than it saves, and on a busy machine the decoding thread waits
    // for a reader that has no processor.
    return aheadWork || !FileInMemory(file_->handle(), bytes);
}

// `per` is the number of records per piece, at least 1, and the piece count is rounded up. With
// 512-byte records, per is 512, and 1300 records give pieces of 512, 512 and 276.
void TRecordFile::ReadRecordsInPieces(const PieceFn& take, const PieceFn& ahead) const {
    requireOpen();
    const int32_t total = Count();
    const int32_t per = int32_t(std::max<qint64>(1, kPieceBytes / recordSize_));
    const int64_t pieces = (int64_t(total) + per - 1) / per;
    auto countOf = [&](int64_t k) { return int32_t(std::min<int64_t>(per, int64_t(total) - k * per)); };
    if (!readAheadPays(qint64(total) * recordSize_, bool(ahead))) {
        for (int64_t k = 0; k < pieces; ++k)
            take(ReadRecordsIntoBuffer(int32_t(k * per), countOf(k)), int32_t(k * per), countOf(k));
        return;
    }
    // The ring is allocated once and reused. Its slot size depends only on the record size, which
    // is fixed for the file.
    const size_t slot = size_t(per) * size_t(recordSize_);
    if (!pieceRing_) pieceRing_.reset(new char[slot * kRingPieces]); // filled by the reads
    // The reader thread writes piece k into slot k % kRingPieces once the
    // piece kRingPieces before it is taken; `read` counts the pieces ready
    // (a failed read sets `failed`, says what failed in `failure` and stops
    // the reader), `taken` the pieces handed to `take`. Only the reader
    // touches the file until it is joined.
    std::atomic<int64_t> read{0}, taken{0};
    std::atomic<bool> failed{false}, stop{false};
    QString failure;
    std::thread reader([&] {
        for (int64_t k = 0; k < pieces && !stop.load(); ++k) {
            // Waits while the slot of piece k still holds a piece that has not been taken.
            for (int64_t t = taken.load(); k - t >= kRingPieces && !stop.load(); t = taken.load()) taken.wait(t);
            if (stop.load()) break;
            char* into = pieceRing_.get() + size_t(k % kRingPieces) * slot;
            failure = readAt(qint64(k) * per * recordSize_, into, qint64(countOf(k)) * recordSize_);
            if (!failure.isEmpty()) {
                failed.store(true);
                read.fetch_add(1); // wakes the decoding thread
                read.notify_one();
                return;
            }
            // The ahead work runs on the reader thread before the piece is published to the
            // decoding thread.
            if (ahead) ahead(into, int32_t(k * per), countOf(k));
            read.store(k + 1);
            read.notify_one();
        }
    });
    // Joins the reader however this function ends (`take` may throw).
    struct Join {
        std::thread& t;
        std::atomic<bool>& stop;
        std::atomic<int64_t>& taken;
        // stop, together with a bump of `taken`, releases a reader that is waiting for a slot, so
        // the join cannot hang after `take` throws.
        ~Join() {
            stop.store(true);
            taken.fetch_add(kRingPieces);
            taken.notify_one();
            t.join();
        }
    } join{reader, stop, taken};
    for (int64_t k = 0; k < pieces; ++k) {
        // Waits until piece k is ready or the reader has failed.
        for (int64_t r = read.load(); r <= k && !failed.load(); r = read.load()) read.wait(r);
        if (failed.load()) break;
        take(pieceRing_.get() + size_t(k % kRingPieces) * slot, int32_t(k * per), countOf(k));
        taken.store(k + 1);
        taken.notify_one();
    }
    // The reader stores `failure` before it sets `failed`, so the text is complete here. Throwing
    // unwinds through Join, which ends the reader.
    if (failed.load()) {
        stop.store(true);
        fail(failure, fileName_, cause(*file_, FileAccess::Read));
    }
}

// ---- Opening ----------------------------------------------------------------------

void OpenDbFile() {
    // ResultFlag becomes 1 only after the file opens. With no name or a missing file it stays 0,
    // and DbFile is left as it was.
    ResultFlag = 0;
    if (DbFileName.isEmpty() || !QFileInfo::exists(DbFileName)) return;
    DbFile.Assign(DbFileName);
    DbFile.Reset();
    ResultFlag = 1;
}

// Does nothing when the same file is already open. An existing file opens read-only, and a missing
// one is created empty.
void OpenSettingsFile() {
    if (SettingsFileName.isEmpty()) SettingsFileName = DefaultSettingsFileName;
    if (SettingsFile.IsOpen() && SettingsFile.FileName() == SettingsFileName) return;
    SettingsFile.Assign(SettingsFileName);
    if (SettingsFile.Exists())
        SettingsFile.ResetForReading();
    else
        SettingsFile.Rewrite();
}

// A missing file without createWhenMissing makes Reset throw its not-found error.
void OpenDocFile(const QString& path, bool createWhenMissing) {
    DocFile.Assign(path);
    if (!DocFile.Exists() && createWhenMissing)
        DocFile.Rewrite();
    else
        DocFile.Reset();
}

// ---- Record buffers ---------------------------------------------------------------

void ReadDocRec(int32_t pos) {
    // Decodes the record into the shared buffer and notes where it came from.
    DocRec = DecodeVorb(DocFile.ReadRecord(pos));
    DocRec.RecNo = pos;
}
void ReadDbRec(int32_t pos) {
    DbRec = DecodeAtm(DbFile.ReadRecord(pos));
    DbRec.RecNo = pos;
}
void ReadSettingsRec(int32_t pos) { SettingsRec = DecodeHis(SettingsFile.ReadRecord(pos)); }

// The Store functions encode and write the whole record, replacing every byte of it.
void StoreDocRec(int32_t pos) { DocFile.WriteRecord(pos, EncodeVorb(DocRec)); }
void StoreDbRec(int32_t pos) { DbFile.WriteRecord(pos, EncodeAtm(DbRec)); }
void StoreSettingsRec(int32_t pos) { SettingsFile.WriteRecord(pos, EncodeHis(SettingsRec)); }

// The Update functions patch only the flagged fields into the stored bytes, so bytes the decoder
// does not read keep their values.
void UpdateDocRec(int32_t pos, uint32_t fields) {
    QByteArray stored = DocFile.ReadRecord(pos);
    PatchVorb(stored, DocRec, fields);
    DocFile.WriteRecord(pos, stored);
}
void UpdateDbRec(int32_t pos, uint32_t fields) {
    QByteArray stored = DbFile.ReadRecord(pos);
    PatchAtm(stored, DbRec, fields);
    DbFile.WriteRecord(pos, stored);
}
void UpdateSettingsRec(int32_t pos, uint32_t fields) {
    QByteArray stored = SettingsFile.ReadRecord(pos);
    PatchHis(stored, SettingsRec, fields);
    SettingsFile.WriteRecord(pos, stored);
}

// Writing at position Count() appends a record.
int32_t AppendDocRec() {
    const int32_t pos = DocFile.Count();
    StoreDocRec(pos);
    return pos;
}
int32_t AppendDbRec() {
    const int32_t pos = DbFile.Count();
    StoreDbRec(pos);
    return pos;
}
int32_t AppendSettingsRec() {
    const int32_t pos = SettingsFile.Count();
    StoreSettingsRec(pos);
    return pos;
}
int32_t DocRecCount() { return DocFile.Count(); }
int32_t DbRecCount() { return DbFile.Count(); }
int32_t SettingsRecCount() { return SettingsFile.Count(); }

// Only the kind byte changes, so the rest of the record stays on disk.
void FreeSettingsRec(int32_t pos) {
    SettingsFile.WriteByte(pos, RecordLayout::His::Kind, hkFree);
}

namespace {
int32_t firstOfKind(const TRecordFile& file, uint8_t kind) { return file.FirstOfKind(kind); }
} // namespace

int32_t FindFirstDocKind(uint8_t kind) { return firstOfKind(DocFile, kind); }
int32_t FindFirstDbKind(uint8_t kind) { return firstOfKind(DbFile, kind); }
int32_t FindFirstSettingsKind(uint8_t kind) { return firstOfKind(SettingsFile, kind); }

// ---- Database writers -------------------------------------------------------------

namespace {

// Index of the first record whose kind byte is 0, or -1.
int32_t firstFree(const TRecordFile& file) { return firstOfKind(file, 0); }

// Whether the record at `pos` exists and is in use: a writer replaces it
// (keeping what it does not set), else it creates one (zero there).
bool recordInUse(const TRecordFile& file, int32_t pos) {
    // A position past the end is not in use. A nonzero kind byte marks a record in use.
    if (pos < 0 || pos >= file.Count()) return false;
    const QByteArray b = file.ReadRecord(pos);
    return !b.isEmpty() && b[0] != 0;
}

} // namespace

// When no record is free, RecIndex becomes the last record, or -1 for an empty file, and
// ResultFlag is 0. DbWritePosition replaces that with the end.
bool FindFreeDbSlot() {
    ResultFlag = 0;
    const int32_t i = firstFree(DbFile);
    if (i >= 0) {
        RecIndex = i;
        ResultFlag = 1;
    } else {
        RecIndex = DbFile.Count() - 1;
    }
    return ResultFlag == 1;
}

int32_t DbWritePosition() {
    if (!FindFreeDbSlot()) RecIndex = DbFile.Count();
    return RecIndex;
}

// Writes at RecIndex, which must be set first, for example by DbWritePosition. Texts are cut to
// their field capacities. A record in use has every field but RecNo patched in; otherwise a whole
// record is stored with RecNo 0 in the buffer.
void WriteDbRec() {
    const int32_t pos = RecIndex;
    DbRec.Kind = DbWriteKind;
    DbRec.KodeDivisi = CutToCapacity(DbWriteKodeDivisi, RecordLayout::Atm::KodeDivisiCap);
    DbRec.KodeAnalisis = CutToCapacity(DbWriteKodeAnalisis, RecordLayout::Atm::KodeAnalisisCap);
    DbRec.Kode = CutToCapacity(DbWriteKode, RecordLayout::Atm::KodeCap);
    DbRec.Koefisien = DbWriteKoefisien;
    DbRec.Harga = DbWriteHarga;
    DbRec.Uraian = CutToCapacity(DbWriteUraian, RecordLayout::Atm::UraianCap);
    DbRec.Satuan = CutToCapacity(DbWriteSatuan, RecordLayout::Atm::SatuanCap);
    namespace F = AtmField;
    if (recordInUse(DbFile, pos)) {
        UpdateDbRec(pos, F::All & ~F::RecNo);
        DbRec.RecNo = pos;
        return;
    }
    DbRec.RecNo = 0;
    StoreDbRec(pos);
    DbRec.RecNo = pos;
}

// Marks the record free by its kind byte, so firstFree offers it to the next write.
void DeleteDbRec() {
    DbRec.Kind = akFree;
    DbFile.WriteByte(RecIndex, RecordLayout::Atm::Kind, akFree);
}

// ---- Document writers -------------------------------------------------------------

bool FindFreeDocSlot() {
    ResultFlag = 0;
    const int32_t i = firstFree(DocFile);
    if (i >= 0) {
        RecIndex = i;
        ResultFlag = 1;
    }
    return ResultFlag == 1;
}

int32_t DocWritePosition() {
    if (!FindFreeDocSlot()) RecIndex = DocFile.Count();
    return RecIndex;
}

// Writes into the first free record, or at the end when none is free.
void AppendRabItem(const TRabEntry& entry) {
    DocWritePosition();
    WriteRabItemFromEntry(entry);
}

void WriteRabItemFromEntry(const TRabEntry& entry) {
    namespace L = RecordLayout::Vorb;
    TVorb r;
    r.Kind = dkRabItem;
    r.KodeDivisi = CutToCapacity(entry.KodeDivisi, L::KodeDivisiCap);
    r.KodeAnalisis = CutToCapacity(entry.KodeAnalisis, L::KodeAnalisisCap);
    r.Uraian = CutToCapacity(entry.Uraian, L::UraianCap);
    r.Satuan = CutToCapacity(entry.Satuan, L::SatuanCap);
    r.Volume = entry.Volume;
    r.HargaSatuan = entry.HargaSatuan;
    // The number comes from MaxNoItem, which the caller must set first. The schedule fields are
    // zero and their text fields "0".
    r.Nomor = MaxNoItem;
    r.Durasi = 0;
    r.Mulai = 0;
    r.NoKegiatan = QStringLiteral("0");
    r.Ekstra1 = QStringLiteral("0");
    r.Pendahulu = QStringLiteral("0");
    r.Ekstra2 = QStringLiteral("0");
    r.SubDivisi = 0;
    r.Bulan = 0;
    r.Hari = 0;
    r.RecNo = 0;
    DocRec = r;
    StoreDocRec(RecIndex);
}

// RecIndex is an index into RabItems, not a file position; the position is the item's RecNo. The
// Kind field is always written and RecNo never. A position outside the file stores a whole record:
// the end appends, and a negative position fails in WriteRecord.
void RewriteRabItem(uint32_t fields) {
    const int32_t i = RecIndex;
    if (i < 0 || size_t(i) >= RabItems.size())
        throw TFileError(QStringLiteral("Item RAB nomor urut %1 tidak ada dalam daftar.").arg(i));
    const TVorb& e = RabItems[size_t(i)];
    const int32_t pos = e.RecNo;
    DocRec = e;
    DocRec.Kind = dkRabItem;
    // Only the fields named: every other byte keeps what the file holds (a
    // figure the loader could not use, the fields it does not read, the
    // stored price of an item priced by its analysis).
    if (pos >= 0 && pos < DocFile.Count()) {
        UpdateDocRec(pos, (fields | VorbField::Kind) & ~VorbField::RecNo);
    } else {
        DocRec.RecNo = 0;
        StoreDocRec(pos);
    }
    DocRec.RecNo = pos;
}

// Always appended at the end, and RecIndex becomes its position. The number comes from
// MaxNoDivisi.
void AppendDivisi(const TRabEntry& entry) {
    namespace L = RecordLayout::Vorb;
    TVorb r;
    r.Kind = dkDivisi;
    r.Nomor = MaxNoDivisi;
    r.KodeDivisi = CutToCapacity(entry.KodeDivisi, L::KodeDivisiCap);
    r.Uraian = CutToCapacity(entry.NamaDivisi, L::UraianCap);
    r.KodeAnalisis = CutToCapacity(entry.KodeAnalisis, L::KodeAnalisisCap);
    const QString zero = QStringLiteral("0");
    r.Kode = zero;
    r.Satuan = zero;
    r.NoKegiatan = zero;
    r.Ekstra1 = zero;
    r.Pendahulu = zero;
    r.Ekstra2 = zero;
    DocRec = r;
    RecIndex = AppendDocRec();
}

// Exact match on the first division found. RecIndex becomes its index in RabDivisi, and it is left
// unchanged when nothing matches.
bool FindDivisiByCode(const QString& kodeDivisi) {
    ResultFlag = 0;
    for (size_t i = 0; i < RabDivisi.size(); ++i) {
        if (RabDivisi[i].KodeDivisi == kodeDivisi) {
            ResultFlag = 1;
            RecIndex = int32_t(i);
            break;
        }
    }
    return ResultFlag == 1;
}

void DeleteDocRec() {
    DocRec.Kind = dkFree;
    DocFile.WriteByte(RecIndex, RecordLayout::Vorb::Kind, dkFree);
}

// Reads the file once and frees each dkRealisasi record whose Nomor is among the given values. The
// values are sorted for binary_search. Returns the number freed and leaves RecIndex at the last
// one freed; an empty list returns 0 without reading.
int FreeRealisasiOfItems(const std::vector<int32_t>& itemPositions) {
    if (itemPositions.empty()) return 0;
    std::vector<int32_t> positions = itemPositions;
    std::sort(positions.begin(), positions.end());
    const QByteArray all = DocFile.ReadAllRecords();
    const int size = RecordLayout::VorbSize;
    const int32_t count = int32_t(all.size() / size);
    int freed = 0;
    for (int32_t pos = 0; pos < count; ++pos) {
        const auto* rec = reinterpret_cast<const uint8_t*>(all.constData()) + qsizetype(pos) * size;
        if (rec[0] != dkRealisasi) continue;
        const TVorb entry = DecodeVorb(rec);
        if (!std::binary_search(positions.begin(), positions.end(), entry.Nomor)) continue;
        RecIndex = pos;
        DeleteDocRec();
        ++freed;
    }
    return freed;
}
