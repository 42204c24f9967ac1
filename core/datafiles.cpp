#include "core/datafiles.h"

#include "core/globals.h"
#include "platform/file_errors.h"

#include <QFileInfo>

#include <algorithm>

TFileError::TFileError(const QString& text) : std::runtime_error(text.toStdString()) {}

namespace {

[[noreturn]] void fail(const QString& what, const QString& fileName, const QString& detail) {
    QString text = what + QStringLiteral(" \"") + fileName + QStringLiteral("\"");
    if (!detail.isEmpty()) text += QStringLiteral(": ") + detail;
    throw TFileError(text);
}

// The cause of a failed operation on an open data file, for its message.
QString cause(const QFile& file, FileAccess access) { return FileErrorText(file, access); }

} // namespace

TRecordFile::TRecordFile(int recordSize) : recordSize_(recordSize) {}

TRecordFile::~TRecordFile() = default;

void TRecordFile::Assign(const QString& fileName) {
    Close();
    fileName_ = fileName;
}

bool TRecordFile::Exists() const {
    return !fileName_.isEmpty() && QFileInfo::exists(fileName_);
}

bool TRecordFile::IsOpen() const { return file_ && file_->isOpen(); }

void TRecordFile::Reset() {
    if (IsOpen()) return;
    if (fileName_.isEmpty()) throw TFileError(QStringLiteral("Nama file data belum ditentukan."));
    auto f = std::make_unique<QFile>(fileName_);
    if (!f->exists()) fail(QStringLiteral("File tidak ditemukan"), fileName_, QString());
    if (!f->open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail(QStringLiteral("File tidak dapat dibuka untuk dibaca dan ditulis"), fileName_,
             cause(*f, FileAccess::ReadWrite));
    file_ = std::move(f);
}

void TRecordFile::Rewrite() {
    Close();
    if (fileName_.isEmpty()) throw TFileError(QStringLiteral("Nama file data belum ditentukan."));
    auto f = std::make_unique<QFile>(fileName_);
    if (!f->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
        fail(QStringLiteral("File tidak dapat dibuat"), fileName_, cause(*f, FileAccess::Write));
    file_ = std::move(f);
}

void TRecordFile::Close() {
    loadBuffer_.reset();
    loadBufferSize_ = 0;
    if (file_) {
        file_->close();
        file_.reset();
    }
}

void TRecordFile::requireOpen() const {
    if (!IsOpen()) {
        if (fileName_.isEmpty()) throw TFileError(QStringLiteral("File data belum dibuka."));
        fail(QStringLiteral("File belum dibuka"), fileName_, QString());
    }
}

int32_t TRecordFile::Count() const {
    requireOpen();
    const qint64 n = file_->size() / recordSize_;
    return n > INT32_MAX ? INT32_MAX : int32_t(n);
}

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

void TRecordFile::WriteRecord(int32_t pos, const QByteArray& bytes) {
    requireOpen();
    if (pos < 0) fail(QStringLiteral("Posisi record %1 tidak sah").arg(pos), fileName_, QString());
    if (bytes.size() != recordSize_)
        fail(QStringLiteral("Ukuran record salah"), fileName_, QString());
    if (!file_->seek(qint64(pos) * recordSize_))
        fail(QStringLiteral("Gagal mencari posisi record"), fileName_, cause(*file_, FileAccess::Write));
    if (file_->write(bytes) != bytes.size() || !file_->flush())
        fail(QStringLiteral("Gagal menulis record"), fileName_, cause(*file_, FileAccess::Write));
}

void TRecordFile::WriteByte(int32_t pos, int offset, uint8_t value) {
    requireOpen();
    if (pos < 0 || pos >= Count() || offset < 0 || offset >= recordSize_)
        fail(QStringLiteral("Posisi record %1 di luar isi file").arg(pos), fileName_, QString());
    if (!file_->seek(qint64(pos) * recordSize_ + offset))
        fail(QStringLiteral("Gagal mencari posisi record"), fileName_, cause(*file_, FileAccess::Write));
    const char c = char(value);
    if (file_->write(&c, 1) != 1 || !file_->flush())
        fail(QStringLiteral("Gagal menulis record"), fileName_, cause(*file_, FileAccess::Write));
}

QByteArray TRecordFile::ReadAllRecords() const {
    requireOpen();
    const qint64 bytes = qint64(Count()) * recordSize_;
    if (bytes == 0) return QByteArray();
    if (!file_->seek(0)) fail(QStringLiteral("Gagal mencari posisi record"), fileName_, cause(*file_, FileAccess::Read));
    QByteArray data = file_->read(bytes);
    if (data.size() != bytes) fail(QStringLiteral("Gagal membaca file"), fileName_, cause(*file_, FileAccess::Read));
    return data;
}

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

const char* TRecordFile::ReadRecordsIntoBuffer(int32_t first, int32_t count) const {
    requireOpen();
    const qint64 bytes = qint64(count) * recordSize_;
    if (bytes <= 0) return nullptr;
    if (loadBufferSize_ < size_t(bytes)) {
        loadBuffer_.reset();
        loadBuffer_.reset(new char[size_t(bytes)]); // filled by the read below
        loadBufferSize_ = size_t(bytes);
    }
    if (!file_->seek(qint64(first) * recordSize_))
        fail(QStringLiteral("Gagal mencari posisi record"), fileName_, cause(*file_, FileAccess::Read));
    qint64 done = 0;
    while (done < bytes) {
        const qint64 n = file_->read(loadBuffer_.get() + done, bytes - done);
        if (n <= 0) fail(QStringLiteral("Gagal membaca file"), fileName_, cause(*file_, FileAccess::Read));
        done += n;
    }
    return loadBuffer_.get();
}

// ---- Opening ----------------------------------------------------------------------

void OpenDbFile() {
    ResultFlag = 0;
    if (DbFileName.isEmpty() || !QFileInfo::exists(DbFileName)) return;
    DbFile.Assign(DbFileName);
    DbFile.Reset();
    ResultFlag = 1;
}

void OpenSettingsFile() {
    if (SettingsFileName.isEmpty()) SettingsFileName = DefaultSettingsFileName;
    if (SettingsFile.IsOpen() && SettingsFile.FileName() == SettingsFileName) return;
    SettingsFile.Assign(SettingsFileName);
    if (SettingsFile.Exists())
        SettingsFile.Reset();
    else
        SettingsFile.Rewrite();
}

void OpenDocFile(const QString& path, bool createWhenMissing) {
    DocFile.Assign(path);
    if (!DocFile.Exists() && createWhenMissing)
        DocFile.Rewrite();
    else
        DocFile.Reset();
}

// ---- Record buffers ---------------------------------------------------------------

void ReadDocRec(int32_t pos) {
    DocRec = DecodeVorb(DocFile.ReadRecord(pos));
    DocRec.RecNo = pos;
}
void ReadDbRec(int32_t pos) {
    DbRec = DecodeAtm(DbFile.ReadRecord(pos));
    DbRec.RecNo = pos;
}
void ReadSettingsRec(int32_t pos) { SettingsRec = DecodeHis(SettingsFile.ReadRecord(pos)); }

void StoreDocRec(int32_t pos) { DocFile.WriteRecord(pos, EncodeVorb(DocRec)); }
void StoreDbRec(int32_t pos) { DbFile.WriteRecord(pos, EncodeAtm(DbRec)); }
void StoreSettingsRec(int32_t pos) { SettingsFile.WriteRecord(pos, EncodeHis(SettingsRec)); }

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

// RecNo stored in the record at `pos` when it is a record in use (a writer
// that replaces a record keeps the fields it does not set), else 0.
int32_t storedRecNo(const TRecordFile& file, int32_t pos, int recNoOffset) {
    if (pos < 0 || pos >= file.Count()) return 0;
    const QByteArray b = file.ReadRecord(pos);
    if (b.isEmpty() || b[0] == 0) return 0;
    const auto* d = reinterpret_cast<const uint8_t*>(b.constData()) + recNoOffset;
    return int32_t(uint32_t(d[0]) | (uint32_t(d[1]) << 8) | (uint32_t(d[2]) << 16) | (uint32_t(d[3]) << 24));
}

} // namespace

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
    DbRec.RecNo = storedRecNo(DbFile, pos, RecordLayout::Atm::RecNo);
    StoreDbRec(pos);
}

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

void RewriteRabItem() {
    const int32_t i = RecIndex;
    if (i < 0 || size_t(i) >= RabItems.size())
        throw TFileError(QStringLiteral("Item RAB nomor urut %1 tidak ada dalam daftar.").arg(i));
    const TVorb& e = RabItems[size_t(i)];
    const int32_t pos = e.RecNo;
    const int32_t keptRecNo = storedRecNo(DocFile, pos, RecordLayout::Vorb::RecNo);
    DocRec = e;
    DocRec.Kind = dkRabItem;
    DocRec.RecNo = keptRecNo;
    StoreDocRec(pos);
    DocRec.RecNo = pos;
}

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
