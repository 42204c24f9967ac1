#pragma once
// The "Spesifikasi Teknis" file: "spesikasi.vtz" in the working folder, a
// file of 784-byte TSP records without header, one used record per
// material code keeping the two texts the user types for it (type and
// quality).
//
//   offset  bytes  field
//      0      1    used flag: 1 in use, 0 free
//      1      9    material code, length byte + 8
//     10    256    material name, length byte + 255 (not kept up to date)
//    266    256    "Jenis/Type", length byte + 255
//    522    256    "Kualitas", length byte + 255
//    778      2    padding
//    780      4    record position, int32 little-endian (not kept up to date)
//
// Texts are UTF-8, cut to their capacity at a character boundary, as in
// the program's other files (core/records.h).
//
//   OpenSpecFile();                          // the file exists afterwards
//   SpecList = BuildSpecList(RekapList);     // one entry per material, RecNo -2
//   MergeSpecRecords(SpecList, ReadSpecFile());
//   StoreSpecTexts("M01", "Portland", "SNI 15-2049");
//
// Rules kept here:
//  - a record is found by its code, compared exactly (case counts); when
//    the file holds two used records of one code, the first one is shown
//    and it is the one edits rewrite;
//  - a rewritten record keeps every byte it does not set; a free record is
//    reused before the file grows; a new record has its other bytes zero;
//  - records are never freed;
//  - every change writes the whole file anew beside it and then puts it in
//    place, so a failure leaves the file as it was, never half written.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/records.h"

struct TSP {
    uint8_t Used = 0;
    QString Kode;        // cap 8
    QString Uraian;      // cap 255
    QString Jenis;       // cap 255, "Jenis/Type"
    QString Kualitas;    // cap 255
    int32_t RecNo = -2;  // in memory: the position of the stored record, -2 none
};

namespace SpLayout {
constexpr int Size = 784;
constexpr int Used = 0;
constexpr int Kode = 1, KodeCap = 8;
constexpr int Uraian = 10, UraianCap = 255;
constexpr int Jenis = 266, JenisCap = 255;
constexpr int Kualitas = 522, KualitasCap = 255;
constexpr int RecNo = 780;
}  // namespace SpLayout

// `data` holds at least SpLayout::Size bytes; the encoder writes exactly
// that many (padding zero).
TSP DecodeSP(const uint8_t* data);
void EncodeSP(const TSP& rec, uint8_t* out);
TSP DecodeSP(const QByteArray& bytes);  // a short array reads as if zero-padded
QByteArray EncodeSP(const TSP& rec);

// The file's name, relative to the working folder ("spesikasi.vtz").
extern QString SpecFileName;
// The record buffer: the record read or written last.
extern TSP SpecRec;
// The materials of the window, in the order of RekapList.
extern std::vector<TSP> SpecList;

// Creates the file empty when it does not exist. Throws TFileError.
void OpenSpecFile();
// Every whole record of the file in file order, RecNo = position (a
// missing file gives none). Throws TFileError when it cannot be read.
std::vector<TSP> ReadSpecFile();

// In the file's bytes: ResultFlag := 0; at the first whole record whose
// used flag is 0, ResultFlag := 1 and its position is returned; otherwise
// the number of whole records (the end of the file).
int32_t FindFreeSpecRecord(const QByteArray& fileBytes);

// One entry per material (code and name), texts empty, RecNo -2.
std::vector<TSP> BuildSpecList(const std::vector<TATM>& materials);
// Copies the used records into the entries of their code: code, texts and
// the record's position. Records of codes not in the list are ignored; the
// first record of a code wins.
void MergeSpecRecords(std::vector<TSP>& list, const std::vector<TSP>& records);

// Stores the texts of a material: the first used record of `kode` is
// rewritten (ResultFlag := 1), else a record is written into the first free
// one or at the end (ResultFlag := 0). Returns the position written.
// Throws TFileError when the file cannot be read or written.
int32_t StoreSpecTexts(const QString& kode, const QString& jenis, const QString& kualitas);
