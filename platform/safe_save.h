#pragma once
// A file replaced whole or not at all: written beside the old one and put in
// its place only when every byte reached the disk. QSaveFile alone is not
// enough: Qt 6.4 can report a successful commit() after its final flush
// failed, and a full disk then leaves a cut file over the old one. So the
// bytes are flushed and checked before the commit, and any failure cancels
// the write and keeps the old file. Every file the program replaces goes
// through here.
//
//   SafeSave out(path);
//   if (!out.open()) throw Error(out.failureText("Workbook tidak dapat disimpan ke \"" + path + "\""));
//   ... write to out.device() ...
//   if (!out.commit()) throw Error(out.failureText(...));   // old file kept
//
//   QString error;                                          // bytes at hand
//   if (!SaveFileWhole(path, bytes, "Berkas \"" + path + "\" tidak dapat ditulis", &error)) ...
//
// On a full disk failureText gives the data files' own message
// (DiskFullWriteText, platform/file_errors.h) whatever the writer's words.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

class SafeSave {
public:
    explicit SafeSave(const QString& path);
    ~SafeSave();  // a write not committed is cancelled
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    bool open();
    QIODevice* device();
    bool write(const QByteArray& bytes);
    // Puts what is written so far on the disk, the file not yet in place: a
    // long save syncs a few megabytes at a time between the steps of its
    // run, and its commit has little left to wait for. False (the write
    // cancelled) when the device refuses it.
    bool syncSoFar();
    // Flushes and checks the whole write without putting the file in place:
    // several files saved as one are each finished before any replaces its
    // old one. False (the write cancelled) on any failure.
    bool finish();
    // Finishes the write (unless finish() has) and puts the file in place;
    // false (old file kept) on any failure of the whole write.
    bool commit();
    // Drops the write, the old file kept. When the device had refused a
    // write, that becomes the failure (failed(), failureText()).
    void cancel();

    const QString& path() const { return path_; }
    bool failed() const { return failed_; }
    bool diskFull() const;
    // The cause of the failure in the user's words (platform/file_errors.h).
    QString cause() const { return cause_; }
    // The message of the failure: on a full disk DiskFullWriteText(path),
    // else `what` + ": " + the cause.
    QString failureText(const QString& what) const;

private:
    void fail(int injected);  // injected: the errno of a test's fault, else 0

    QString path_;
    std::unique_ptr<QSaveFile> file_;
    bool failed_ = false;
    bool finished_ = false;
    int error_ = 0;  // an injected fault's errno
    QString cause_;
};

// The whole of `bytes` as the file at `path`; false with the message (see
// SafeSave::failureText, `what` naming the file) in `error`.
bool SaveFileWhole(const QString& path, const QByteArray& bytes, const QString& what, QString* error);

// Tests: a write fault at the final flush of every file replaced here. The
// hook gives the system error (an errno value such as ENOSPC) for the file
// about to be committed, 0 for none; an empty hook removes it.
void SetSaveFaultHook(std::function<int(const QString& path)> hook);
