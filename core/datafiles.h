#pragma once
// The three data files, record reads and writes at positions, the free-record
// searches and the shared record writers.
//
// TRecordFile is a file of fixed-size records kept open for the whole run
// (the globals DocFile, DbFile and SettingsFile, see core/globals.h). Every
// write goes to the disk at once. A failing open, read, seek or write throws
// TFileError (a std::runtime_error with an Indonesian text naming the file
// and the cause: a full disk, a file that cannot be written ...), which
// reaches the application's error message. A record write happens whole or
// not at all: a write that fails leaves the file as it was.
//
// A command that writes several records opens a TWriteBatch: when the
// command fails before Commit(), every record it wrote is put back and every
// file it grew is cut back, so that the data files never hold half a change
// (an item without its division, the first rows of an import). Every handler
// run through Guarded / RunGuarded (platform/application.h) is such a batch
// by itself; batches nest.
//
// Typical use:
//   ReadDocRec(pos);  DocRec.Volume = 2;  StoreDocRec(pos);   // update in place
//   DocRec = TVorb{}; DocRec.Kind = dkPpn; AppendDocRec();      // new record at the end
//   FindFreeDbSlot(); if (!ResultFlag) RecIndex += 1; WriteDbRec(); // staged DB write
//   RecIndex = item.RecNo; DeleteDocRec();                      // free a record
// Searches report in ResultFlag / RecIndex (see core/globals.h) and also
// return their result. Nothing here reloads the in-memory lists: call
// LoadDocument / LoadDatabase (core/loaders.h) after a change.
#include "core/records.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

class TFileError : public std::runtime_error {
public:
    explicit TFileError(const QString& text);
};

class TWriteBatch;

class TRecordFile {
public:
    explicit TRecordFile(int recordSize);
    ~TRecordFile();
    TRecordFile(const TRecordFile&) = delete;
    TRecordFile& operator=(const TRecordFile&) = delete;

    int RecordSize() const { return recordSize_; }

    // Names the file; an open file is closed first.
    void Assign(const QString& fileName);
    QString FileName() const { return fileName_; }
    bool Exists() const;

    // Opens the named file for reading and writing (it must exist).
    // An already open file stays open.
    void Reset();
    // Opens the named file (it must exist) for reading only; the first write
    // opens it for writing as well, and reports then when that is refused
    // (a read-only file). An already open file stays open.
    void ResetForReading();
    // Creates the named file empty (or empties it) and opens it for
    // reading and writing.
    void Rewrite();
    void Close();
    bool IsOpen() const;

    // Number of whole records (a trailing partial record does not count).
    int32_t Count() const;
    // The bytes of the record at `pos` (0 <= pos < Count()).
    QByteArray ReadRecord(int32_t pos) const;
    // Writes one whole record (RecordSize() bytes) at `pos` (0 <= pos <=
    // Count(): over a record, or appended at the end) and flushes it to the
    // disk. A position past the end is refused, as a negative one is.
    void WriteRecord(int32_t pos, const QByteArray& bytes);
    // Writes one byte at `offset` inside the record at `pos`, flushed.
    void WriteByte(int32_t pos, int offset, uint8_t value);
    // All whole records from position 0, in one read.
    QByteArray ReadAllRecords() const;
    // Position of the first record whose kind byte is `kind`, or -1.
    int32_t FirstOfKind(uint8_t kind) const;

    // `count` whole records from position `first` read into a buffer that
    // the file keeps for the next call (so that a load reads its file in
    // pieces that stay in the processor's cache, and reloading allocates
    // nothing). The pointer is valid until the next call or Close().
    const char* ReadRecordsIntoBuffer(int32_t first, int32_t count) const;

    // Every whole record in file order, handed in pieces to `take(data,
    // first position, count)` on the calling thread. A read error throws as
    // ReadRecordsIntoBuffer does, after the pieces read before it were taken.
    // A large file is read by a second thread a few pieces ahead of `take`
    // when `ahead` is given or the file is not all in the system's page
    // cache, so that fetching the bytes and decoding them overlap; that
    // thread hands each piece to `ahead` (when given) as soon as it is read:
    // work that prepares for the piece, shares nothing with `take` and
    // throws nothing (readying memory the decoding will fill). Otherwise the
    // calling thread reads each piece just before it is taken. `take` must
    // not use this file meanwhile.
    using PieceFn = std::function<void(const char*, int32_t, int32_t)>;
    void ReadRecordsInPieces(const PieceFn& take, const PieceFn& ahead = {}) const;

private:
    friend class TWriteBatch;
    // What a batch level must put back: the file's size when the level first
    // wrote to it, and the bytes of every record it overwrote that existed
    // then.
    struct JournalLevel {
        qint64 size = -1; // -1: the level has not written to this file
        std::map<int32_t, QByteArray> originals;
    };
    void requireOpen() const;
    void requireWritable();
    qint64 fileSize() const;
    void noteBeforeWrite(int32_t pos, const QByteArray& original);
    void writeAt(qint64 offset, const char* data, qint64 length, int32_t pos);
    bool rollbackLevel(size_t level, QString* problem);
    void commitLevel(size_t level);
    int recordSize_;
    QString fileName_;
    std::unique_ptr<QFile> file_;
    bool readOnly_ = false;
    std::vector<JournalLevel> journal_; // one per open batch level
    mutable std::unique_ptr<char[]> loadBuffer_;
    mutable size_t loadBufferSize_ = 0;
    mutable std::unique_ptr<char[]> pieceRing_; // the pieces read ahead
    // Reads `bytes` bytes at `offset` into `into`: an empty text, or what
    // failed.
    QString readAt(qint64 offset, char* into, qint64 bytes) const;
    // Whether reading `bytes` bytes on a second thread saves time.
    bool readAheadPays(qint64 bytes, bool aheadWork) const;
};

// ---- Writes that succeed or fail whole ---------------------------------------------
// Opens a batch over every record file: the records written until Commit()
// stay; when the batch ends without Commit() (an exception leaves its scope)
// they are put back as they were, files that grew are cut back to their
// length, and the in-memory lists of a document or database that changed
// are read again. An inner batch that commits hands its writes to the outer
// one. A file closed or re-created during a batch keeps what was written to
// it.
class TWriteBatch {
public:
    TWriteBatch();
    ~TWriteBatch();
    TWriteBatch(const TWriteBatch&) = delete;
    TWriteBatch& operator=(const TWriteBatch&) = delete;
    void Commit();
    // Ends the batch now, putting back what it wrote; returns a note for the
    // user (empty when nothing was written): what was put back, or what
    // could not be.
    QString Rollback();

private:
    size_t level_;
    bool done_ = false;
};

// The note added to an error message when the failed command's writes were
// put back.
QString RolledBackNoteText();

// ---- Test seam: failing writes ------------------------------------------------------
// Every record write and every opening of a file for writing asks the fault
// hook first. A fault with a non-zero `error` (an errno value: ENOSPC for a
// full disk, EACCES, EROFS ...) makes the operation fail as the system would,
// after `bytesWritten` bytes of the record have reached the file (a disk that
// fills up in the middle of a record). The hook is empty in the program.
enum class TFileOp { Write, OpenForWriting };
struct TFileFault {
    int error = 0;
    int bytesWritten = 0;
};
using TFileFaultHook = std::function<TFileFault(const TRecordFile& file, TFileOp op, int32_t pos)>;
void SetFileFaultHook(TFileFaultHook hook);

// ---- Opening --------------------------------------------------------------------------
// OpenDbFile: ResultFlag := 0; when DbFileName exists, DbFile is opened for
// reading and writing and ResultFlag := 1. Nothing is read.
void OpenDbFile();
// Names SettingsFile SettingsFileName (or the default name when empty),
// creates it empty when missing, and opens it for reading (a read-only
// settings file does not stop the program; a write to it reports it).
void OpenSettingsFile();
// Closes the current document and opens `path` as DocFile for reading and
// writing; creates it empty first when `createWhenMissing` and it does not
// exist (otherwise a missing file throws).
void OpenDocFile(const QString& path, bool createWhenMissing);

// ---- Record buffers -------------------------------------------------------------------
// Read the record at `pos` into the file's buffer (DocRec, DbRec, SettingsRec);
// the buffer's RecNo is set to `pos`.
void ReadDocRec(int32_t pos);
void ReadDbRec(int32_t pos);
void ReadSettingsRec(int32_t pos);
// Write the file's buffer whole at `pos` (pos == count appends).
void StoreDocRec(int32_t pos);
void StoreDbRec(int32_t pos);
void StoreSettingsRec(int32_t pos);
// Write the fields of the file's buffer named in `fields` (VorbField,
// AtmField, HisField of core/records.h) over the record stored at `pos`
// (0 <= pos < count); every other byte of the stored record stays as it is.
void UpdateDocRec(int32_t pos, uint32_t fields);
void UpdateDbRec(int32_t pos, uint32_t fields);
void UpdateSettingsRec(int32_t pos, uint32_t fields);
// Write the buffer at the end of the file; returns the position written.
int32_t AppendDocRec();
int32_t AppendDbRec();
int32_t AppendSettingsRec();
int32_t DocRecCount();
int32_t DbRecCount();
int32_t SettingsRecCount();
// Frees the settings record at `pos` (kind hkFree, other bytes kept).
void FreeSettingsRec(int32_t pos);
// Position of the first record of `kind` in the file, or -1 (buffers untouched).
int32_t FindFirstDocKind(uint8_t kind);
int32_t FindFirstDbKind(uint8_t kind);
int32_t FindFirstSettingsKind(uint8_t kind);

// ---- Database writers -----------------------------------------------------------------
// First free (akFree) record: ResultFlag := 1 and RecIndex := its position;
// else ResultFlag := 0 and RecIndex := Count() - 1 (-1 when empty), so that
// RecIndex + 1 is the end of the file. Returns ResultFlag == 1.
bool FindFreeDbSlot();
// Where a new database record goes: the first free record, else the end of
// the file. Sets RecIndex to that position (and ResultFlag as
// FindFreeDbSlot) and returns it; the caller then writes at RecIndex.
int32_t DbWritePosition();
// Writes DbRec built from DbWriteKind .. DbWriteKoefisien at RecIndex (texts
// cut to their capacity). RecNo is not written (zero in the file).
void WriteDbRec();
// Makes the database record at RecIndex free (kind byte akFree; the other
// bytes stay as they are).
void DeleteDbRec();

// ---- Document writers -----------------------------------------------------------------
// The values of the main window's bill entry fields (Text2, Text7, Combo1,
// Text6, Combo2, Text5, Text4), converted by the caller.
struct TRabEntry {
    QString KodeDivisi;    // Text2
    QString NamaDivisi;    // Text7
    QString KodeAnalisis;  // Combo1
    QString Uraian;        // Text6
    QString Satuan;        // Combo2
    double Volume = 0.0;   // Text5
    double HargaSatuan = 0.0; // Text4
};

// First free (dkFree) record: ResultFlag := 1, RecIndex := its position;
// else ResultFlag := 0 (RecIndex unchanged). Returns ResultFlag == 1.
bool FindFreeDocSlot();
// Where a new bill item goes: the first free record, else the end of the
// file. Sets RecIndex (and ResultFlag as FindFreeDocSlot) and returns it.
int32_t DocWritePosition();
// New bill item into the first free record, else at the end (RecIndex is
// left at the position written). Nomor := MaxNoItem.
void AppendRabItem(const TRabEntry& entry);
// Writes a bill item from the entry at RecIndex: Kind dkRabItem, the texts,
// Volume, HargaSatuan, Nomor := MaxNoItem, Durasi/Mulai 0, NoKegiatan,
// Ekstra1, Pendahulu, Ekstra2 := "0", SubDivisi/Bulan/Hari 0.
void WriteRabItemFromEntry(const TRabEntry& entry);
// Writes the fields of RabItems[RecIndex] named in `fields` (VorbField) back
// over its record at its RecNo, with Kind dkRabItem: every other byte of the
// record stays as stored, so a rewrite changes what was changed and nothing
// else. Throws when RecIndex is not an index of RabItems.
void RewriteRabItem(uint32_t fields);
// Appends a dkDivisi record at the end: Nomor := MaxNoDivisi, KodeDivisi,
// Uraian := NamaDivisi, KodeAnalisis; the other texts "0", numbers 0.
// Never uses a free record. RecIndex is left at the position written.
void AppendDivisi(const TRabEntry& entry);
// Looks `kodeDivisi` up in RabDivisi (exact, letter case counts): ResultFlag
// := 1 and RecIndex := the index at the first match, else ResultFlag := 0.
bool FindDivisiByCode(const QString& kodeDivisi);
// Makes the document record at RecIndex free (kind byte dkFree; the other
// bytes stay as they are). DocRec.Kind becomes dkFree as well.
void DeleteDocRec();
// Frees every dkRealisasi record whose Nomor (the position of its bill item)
// is one of `itemPositions`: the realised work of deleted bill items goes
// with them, so that a new item written into a freed position later does not
// take it over. Returns the number of records freed.
int FreeRealisasiOfItems(const std::vector<int32_t>& itemPositions);
