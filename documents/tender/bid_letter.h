#pragma once
// The bid letter (surat penawaran): its seven typed fields as the project
// document keeps them (the first dkPenawaran record), the offered amount and
// the texts of the letter in its two variants, the standard letter (answer
// to an announcement with post-qualification, StandardVariant 1) and the
// "PL" letter (answer to an invitation to direct selection, 0).
//
//   TPenawaranData d = ...;                          // the window's fields
//   TPenawaranContext c = CurrentPenawaranContext(); // project, company, amount
//   QStringList lines = ComposePenawaranLetter(d, 1, c, 30);
//
// Rules kept here:
//  - the amount is the RAB total with PPN cut down to whole thousands,
//    taken to whole cents first (RoundedRabTotal, documents/paper/rab_totals.h),
//    shown with the amount format ("#,##0") and in words (Terbilang);
//  - the validity of the offer stands in the terms as typed ("030"), its
//    words are those of the whole number (30);
//  - only the first dkPenawaran record of the document counts; saving
//    rewrites it in place (its other bytes kept) or appends one at the end.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct TPenawaranData {
    QString NoSurat;      // "No Surat" (Edit1)                     -> Kode (50)
    QString Kepada;       // "Kepada" (Edit7)                       -> Ekstra2 (150)
    QString Dinas;        // "Dinas" (Edit2)                        -> Uraian (255)
    QString Di;           // "Di" (Edit3)                           -> KodeAnalisis (50)
    QString MasaBerlaku;  // validity in days, as typed (Edit4)     -> KodeDivisi (50)
    QString NoDokumen;    // "No Dok. Pengadaan" (Edit5)            -> Satuan (50)
    QString TglDokumen;   // "Tgl No Dok. Pengadaan" (Edit6)        -> Ekstra1 (50)
};

// What the letter takes from the project, the company and the bill.
struct TPenawaranContext {
    QString Pekerjaan;        // work name (Proyek Uraian)
    QString TahunAnggaran;    // fiscal year (Proyek Satuan)
    int32_t LamaPelaksanaan = 0;  // execution time in days (Proyek Nomor)
    double Jumlah = 0;        // the offered amount (PenawaranAmount)
    QString TanggalLine;      // place and date of the offer
    QString Perusahaan;       // company text
    QString PenandaTangan;    // signer
    QString Jabatan;          // signer's position
};

// The addressee a letter starts with.
QString DefaultKepadaText();  // "Pokja Pengadaan Barang/Jasa"

// The offered amount: (ppn / 100 + 1) x total, to whole cents, cut down to
// whole thousands.
double PenawaranAmount(double totalRab, double ppnPersen);
// Where the amount in figures stands: the window and the print show a
// figure wider than their line is laid out for as "?????" (ShownFigure); a
// workbook's text carries every digit, however wide.
enum class AmountPlace { Shown, Workbook };
// The amount in figures ("1,358,000" in the program's locale).
QString PenawaranAmountText(double amount, AmountPlace place = AmountPlace::Shown);

// The context from the loaded lists: Proyek, TanggalLine, the company texts
// and PenawaranAmount(TotalRab, PpnPersen).
TPenawaranContext CurrentPenawaranContext();

// The validity typed in Edit4 as a whole number; none when it is not one.
std::optional<int> PenawaranValidityDays(const QString& typed);

// The two long paragraphs and the whole letter, line by line (an empty
// line is an empty text). `validityDays` is the whole number of
// data.MasaBerlaku.
QString ComposePenawaranOpening(const TPenawaranData& data, uint8_t standardVariant,
                                const TPenawaranContext& ctx, AmountPlace place = AmountPlace::Shown);
QString ComposePenawaranTerms(const TPenawaranData& data, int validityDays, const TPenawaranContext& ctx);
QStringList PenawaranAttachmentLines(uint8_t standardVariant);  // after "1. Daftar Kuantitas dan Harga;"
QString PenawaranClosingText();  // "Dengan disampaikannya Surat Penawaran ini, ..."
QStringList ComposePenawaranLetter(const TPenawaranData& data, uint8_t standardVariant,
                                   const TPenawaranContext& ctx, int validityDays);

// The date field's text: day, month name and year ("5 Januari 2024").
QString PenawaranDateText(int day, int month, int year);

// ---- The record in the open document (DocFile) -------------------------------------------
// The first dkPenawaran record of DocFile, or none.
std::optional<TPenawaranData> ReadPenawaranRecord();
// Writes `data` as the first dkPenawaran record (texts cut to their
// capacity): that record rewritten with its other bytes as stored, or a new
// record (other fields empty) at the end of the document. DocRec holds the
// record written; returns its position.
int32_t WritePenawaranRecord(const TPenawaranData& data);
