/*
 * Reads and rewrites the specification file of fixed 784-byte records, always as one whole byte
 * array. Reads go through ReadFileBytes, which gives an empty array for a missing file. Every
 * change reads the whole file, patches one record inside the array and hands all the bytes to
 * WriteFileBytes. DecodeSP and EncodeSP convert between a record and a TSP. BuildSpecList builds
 * the window's list from the materials, and MergeSpecRecords fills it from the file. SpecRec and
 * the global ResultFlag are shared outputs: StoreSpecTexts sets both after writing, and
 * FindFreeSpecRecord sets ResultFlag as a side effect.
 */
#include "documents/tender/spesifikasi_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "core/datafiles.h"
#include "core/globals.h"
#include "platform/file_errors.h"
#include "platform/safe_save.h"

QString SpecFileName = QStringLiteral("spesikasi.vtz");
TSP SpecRec;
std::vector<TSP> SpecList;

namespace {

// Assembles the value byte by byte, so the result does not depend on the host's byte order; bytes
// 2C 01 00 00 give 300.
int32_t ReadI32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The inverse of ReadI32; negative values keep their two's-complement bits, so -2 survives the
// round trip.
void WriteI32(uint8_t* p, int32_t v) {
    const auto u = uint32_t(v);
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}

// Writes the text into its field unless the field holds it already (its
// bytes after the text's end stay then too).
void SetShortString(uint8_t* field, int capacity, const QString& text) {
    // A damaged length byte above the capacity is clamped, so the comparison never reads past the
    // field.
    const int length = std::min<int>(field[0], capacity);
    // The stored bytes are compared with the text cut as WriteShortString would cut it; when they
    // are equal nothing is written.
    if (Utf8Cut(text, capacity) == QByteArray(reinterpret_cast<const char*>(field) + 1, length)) return;
    WriteShortString(field, capacity, text);
}

// The fields a store sets; every other byte of the record stays.
void SetStoredFields(uint8_t* rec, const QString& kode, const QString& jenis, const QString& kualitas) {
    // The flag is set even on a reused free record, so the record counts as in use from this write
    // on.
    rec[SpLayout::Used] = 1;
    SetShortString(rec + SpLayout::Kode, SpLayout::KodeCap, kode);
    SetShortString(rec + SpLayout::Jenis, SpLayout::JenisCap, jenis);
    SetShortString(rec + SpLayout::Kualitas, SpLayout::KualitasCap, kualitas);
}

QByteArray ReadFileBytes() {
    QFile f(SpecFileName);
    // A missing file reads as empty rather than as an error, so there are no records and a store
    // starts at position 0.
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly))
        throw TFileError(QStringLiteral("File spesifikasi tidak dapat dibaca: ") + SpecFileName +
                         QStringLiteral(" (") + FileErrorText(f, FileAccess::Read) + QStringLiteral(")"));
    QByteArray bytes = f.readAll();
    // readAll can stop partway; this check keeps a partial read from being taken for the file.
    if (f.error() != QFileDevice::NoError)
        throw TFileError(QStringLiteral("File spesifikasi tidak dapat dibaca: ") + SpecFileName +
                         QStringLiteral(" (") + FileErrorText(f, FileAccess::Read) + QStringLiteral(")"));
    return bytes;
}

// The whole file written beside the old one and then put in its place.
void WriteFileBytes(const QByteArray& bytes) {
    QString error;
    if (!SaveFileWhole(SpecFileName, bytes, QStringLiteral("File spesifikasi tidak dapat disimpan: ") + SpecFileName,
                       &error))
        throw TFileError(error);
}

// Trailing bytes short of a record are ignored; for example, 1600 bytes hold 2 records and the
// last 32 bytes are not counted.
int32_t WholeRecords(const QByteArray& bytes) { return int32_t(bytes.size() / SpLayout::Size); }

// There is no bounds check here; callers pass a position below WholeRecords.
const uint8_t* RecordAt(const QByteArray& bytes, int32_t pos) {
    return reinterpret_cast<const uint8_t*>(bytes.constData()) + qsizetype(pos) * SpLayout::Size;
}

}  // namespace

// ---- Records ---------------------------------------------------------------------------------

TSP DecodeSP(const uint8_t* data) {
    TSP r;
    r.Used = data[SpLayout::Used];
    r.Kode = ReadShortString(data + SpLayout::Kode, SpLayout::KodeCap);
    r.Uraian = ReadShortString(data + SpLayout::Uraian, SpLayout::UraianCap);
    r.Jenis = ReadShortString(data + SpLayout::Jenis, SpLayout::JenisCap);
    r.Kualitas = ReadShortString(data + SpLayout::Kualitas, SpLayout::KualitasCap);
    r.RecNo = ReadI32(data + SpLayout::RecNo);
    return r;
}

void EncodeSP(const TSP& rec, uint8_t* out) {
    // The buffer is zeroed first, so the padding and every byte after each text's end are zero.
    std::memset(out, 0, SpLayout::Size);
    out[SpLayout::Used] = rec.Used;
    WriteShortString(out + SpLayout::Kode, SpLayout::KodeCap, rec.Kode);
    WriteShortString(out + SpLayout::Uraian, SpLayout::UraianCap, rec.Uraian);
    WriteShortString(out + SpLayout::Jenis, SpLayout::JenisCap, rec.Jenis);
    WriteShortString(out + SpLayout::Kualitas, SpLayout::KualitasCap, rec.Kualitas);
    WriteI32(out + SpLayout::RecNo, rec.RecNo);
}

TSP DecodeSP(const QByteArray& bytes) {
    // left() drops bytes beyond one record, and the append pads a short array with zeros up to the
    // full size.
    QByteArray padded = bytes.left(SpLayout::Size);
    padded.append(QByteArray(SpLayout::Size - padded.size(), '\0'));
    return DecodeSP(reinterpret_cast<const uint8_t*>(padded.constData()));
}

QByteArray EncodeSP(const TSP& rec) {
    QByteArray out(SpLayout::Size, '\0');
    EncodeSP(rec, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

// ---- The file --------------------------------------------------------------------------------

void OpenSpecFile() {
    // An existing file is left untouched, even when it is empty or ends in a partial record.
    if (QFileInfo::exists(SpecFileName)) return;
    WriteFileBytes(QByteArray());
}

std::vector<TSP> ReadSpecFile() {
    const QByteArray bytes = ReadFileBytes();
    std::vector<TSP> out;
    const int32_t count = WholeRecords(bytes);
    out.reserve(size_t(count));
    for (int32_t pos = 0; pos < count; ++pos) {
        TSP r = DecodeSP(RecordAt(bytes, pos));
        // The position replaces the stored RecNo field, which the file does not keep up to date.
        r.RecNo = pos;
        out.push_back(r);
    }
    return out;
}

int32_t FindFreeSpecRecord(const QByteArray& fileBytes) {
    // The flag is reset first, so a caller sees 0 when the scan finds no free record.
    ResultFlag = 0;
    const int32_t count = WholeRecords(fileBytes);
    for (int32_t pos = 0; pos < count; ++pos) {
        if (RecordAt(fileBytes, pos)[SpLayout::Used] == 0) {
            ResultFlag = 1;
            return pos;
        }
    }
    // The count is the append position: one record past the last whole one.
    return count;
}

std::vector<TSP> BuildSpecList(const std::vector<TATM>& materials) {
    std::vector<TSP> list;
    // Each entry keeps the default RecNo of -2, which MergeSpecRecords reads as not yet filled.
    list.reserve(materials.size());
    for (const TATM& m : materials) {
        TSP e;
        e.Kode = m.Kode;
        e.Uraian = m.Uraian;
        list.push_back(e);
    }
    return list;
}

void MergeSpecRecords(std::vector<TSP>& list, const std::vector<TSP>& records) {
    for (const TSP& r : records) {
        // Free records never reach the list.
        if (r.Used != 1) continue;
        for (TSP& e : list) {
            // The decoded codes are compared as QStrings, so case counts.
            if (e.Kode != r.Kode) continue;
            // The first record of a code is the one shown and the one that
            // edits rewrite; a later duplicate changes nothing.
            if (e.RecNo < 0) {
                // Uraian is not copied: the list keeps the material's own name, not the name
                // stored in the file.
                e.Kode = r.Kode;
                e.Jenis = r.Jenis;
                e.Kualitas = r.Kualitas;
                e.RecNo = r.RecNo;
            }
            // The search stops at the first entry of the code, so a list with two entries of one
            // code gets only the first one filled.
            break;
        }
    }
}

int32_t StoreSpecTexts(const QString& kode, const QString& jenis, const QString& kualitas) {
    QByteArray bytes = ReadFileBytes();
    const int32_t count = WholeRecords(bytes);
    // The code compared as stored: its bytes, cut to the field's capacity.
    const QByteArray stored = Utf8Cut(kode, SpLayout::KodeCap);
    int32_t pos = -1;
    // The loop ends at the first match, which is what makes the first of two duplicate records the
    // one rewritten.
    for (int32_t p = 0; p < count && pos < 0; ++p) {
        const uint8_t* rec = RecordAt(bytes, p);
        const int length = std::min<int>(rec[SpLayout::Kode], SpLayout::KodeCap);
        if (rec[SpLayout::Used] == 1 && length == stored.size() &&
            std::memcmp(rec + SpLayout::Kode + 1, stored.constData(), size_t(length)) == 0)
            pos = p;
    }
    uint8_t flag = 1;
    QByteArray rec;
    if (pos >= 0) {
        // The existing record's bytes are copied so that every field this store does not set keeps
        // its value.
        rec = bytes.mid(qsizetype(pos) * SpLayout::Size, SpLayout::Size);
    } else {
        pos = FindFreeSpecRecord(bytes);
        // A free record is reused together with its old bytes; a record at the end starts as all
        // zeros.
        rec = ResultFlag == 1 ? bytes.mid(qsizetype(pos) * SpLayout::Size, SpLayout::Size)
                              : QByteArray(SpLayout::Size, '\0');
        flag = 0;
    }
    SetStoredFields(reinterpret_cast<uint8_t*>(rec.data()), kode, jenis, kualitas);
    // The patched record is put back into the whole array, which is then written out in one piece.
    bytes.replace(qsizetype(pos) * SpLayout::Size, SpLayout::Size, rec);
    WriteFileBytes(bytes);
    // SpecRec is decoded from the bytes written, so its texts are cut exactly as they were stored.
    SpecRec = DecodeSP(rec);
    SpecRec.RecNo = pos;
    // Restores the flag that FindFreeSpecRecord overwrote: 1 for a rewrite, 0 for a new record.
    ResultFlag = flag;
    return pos;
}
