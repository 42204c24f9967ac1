/*
 * Replaces a file whole through QSaveFile: open, write through write() or device(), optionally
 * syncSoFar along the way, then finish and commit. Each failure goes to fail(), which records only
 * the first cause in the user's words and cancels the write, so the old file stays. A test hook
 * can inject an errno at the final flush, read by finish().
 */
#include "platform/safe_save.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "platform/file_errors.h"

namespace {

// A function-local static, so the hook exists on first use whatever the order of static
// initialisation.
std::function<int(const QString&)>& FaultHook() {
    static std::function<int(const QString&)> hook;
    return hook;
}

}  // namespace

void SetSaveFaultHook(std::function<int(const QString& path)> hook) { FaultHook() = std::move(hook); }

SafeSave::SafeSave(const QString& path) : path_(path), file_(std::make_unique<QSaveFile>(path)) {}

// Cancels only while the file is open; after commit or cancel the file is closed and nothing
// happens.
SafeSave::~SafeSave() { cancel(); }

bool SafeSave::open() {
    if (file_->open(QIODevice::WriteOnly)) return true;
    fail(0);
    return false;
}

QIODevice* SafeSave::device() { return file_.get(); }

bool SafeSave::write(const QByteArray& bytes) {
    // Once failed, or before open, every write is refused.
    if (failed_ || !file_->isOpen()) return false;
    if (file_->write(bytes) == bytes.size()) return true;
    fail(0);
    return false;
}

bool SafeSave::syncSoFar() {
    if (failed_ || !file_->isOpen()) return false;
    if (!file_->flush() || file_->error() != QFileDevice::NoError) {
        fail(0);
        return false;
    }
#ifdef Q_OS_UNIX
    // EINVAL is let through: it is what fdatasync gives for a file that cannot be synced, not a
    // lost write.
    if (::fdatasync(file_->handle()) != 0 && errno != EINVAL) {
        fail(errno);
        return false;
    }
#endif
    return true;
}

bool SafeSave::finish() {
    if (failed_ || !file_->isOpen()) return false;
    // A commit after a successful finish() does not flush or consult the hook again.
    if (finished_) return true;
    // The last buffered bytes are written here, where a failure can still be
    // seen: the commit itself would put a cut file in place.
    const bool flushed = file_->flush();
    int injected = 0;
    // The hook is asked only after a flush that succeeded, so a real failure keeps its own cause.
    if (const auto& hook = FaultHook(); hook && flushed) injected = hook(path_);
    if (!flushed || file_->error() != QFileDevice::NoError || injected != 0) {
        fail(injected);
        return false;
    }
    finished_ = true;
    return true;
}

bool SafeSave::commit() {
    if (!finish()) return false;
    if (file_->commit()) return true;
    fail(0);
    return false;
}

void SafeSave::cancel() {
    // fail() records the device's error and calls cancel() again; failed_ is then true, so that
    // second call reaches the cancelling branch.
    if (!failed_ && file_ && file_->isOpen() && file_->error() != QFileDevice::NoError) {
        fail(0);  // the device's own error is the cause; fail() cancels
        return;
    }
    if (file_ && file_->isOpen()) {
        file_->cancelWriting();
        file_->commit();  // closes and removes the temporary file; the old file stays
    }
}

void SafeSave::fail(int injected) {
    // Only the first failure is kept; a later one cannot replace its cause.
    if (failed_) return;
    failed_ = true;
    error_ = injected;
    // Qt words the system's error of the failed call in errorString().
    const QString system = injected ? QString::fromLocal8Bit(std::strerror(injected)) : file_->errorString();
    cause_ = FileErrorText(path_, system, FileAccess::Write);
    cancel();
}

bool SafeSave::diskFull() const {
#ifdef EDQUOT
    if (error_ == EDQUOT) return true;
#endif
    // A full disk is recognised from an injected errno or from the cause text matching the
    // full-disk wording.
    return error_ == ENOSPC || cause_ == DiskFullText();
}

QString SafeSave::failureText(const QString& what) const {
    if (diskFull()) return DiskFullWriteText(path_);
    return what + QStringLiteral(": ") + cause_;
}

bool SaveFileWhole(const QString& path, const QByteArray& bytes, const QString& what, QString* error) {
    SafeSave out(path);
    if (out.open() && out.write(bytes) && out.commit()) return true;
    if (error) *error = out.failureText(what);
    return false;
}
