#pragma once
// The project data of the open document (its dkProyek record) and the
// company texts of the database (one record each of akPerusahaan,
// akPenandaTangan, akKota, akJabatan). Used by the project and company data
// window TForm7; tests call these directly.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/records.h"

// The first database record of kind `kind`: ResultFlag := 1 and RecIndex :=
// its position; else ResultFlag := 0. Returns the position or -1.
int32_t FindAtmKind(uint8_t kind);

// Writes one company record at RecIndex: Kind := DbWriteKind, Uraian :=
// DbWriteUraian, Koefisien := RecIndex. A record that is rewritten keeps its
// other fields; a new one (at the end) has zero in them.
void SPerusahaan();

struct TCompanyTexts {
    QString Perusahaan;    // akPerusahaan   (Edit8)
    QString PenandaTangan; // akPenandaTangan (Edit9)
    QString Kota;          // akKota         (Edit10)
    QString Jabatan;       // akJabatan      (Edit11)
};
// Writes the four company records: the first record of each kind is
// rewritten in place, else one is appended at the end of the database.
// Does not reload the database.
void SaveCompanyTexts(const TCompanyTexts& t);

// The longest project: the activity network counts its times in 16 bits,
// so no schedule output can go beyond 65535 weeks; the week arrays of the
// schedule and its workbook columns are sized from this count.
constexpr int32_t MaxProjectWeeks = 65535;
constexpr int32_t MaxProjectDays = MaxProjectWeeks * 7;  // 458745

// The check of a typed "Lama Pelaksanaan" (days): refused above
// MaxProjectDays with an Indonesian message.
struct TDurationCheck {
    bool ok = true;
    QString message;
};
TDurationCheck CheckProjectDuration(int32_t days);
// "Lama Pelaksanaan terlalu lama (<days> hari). Paling lama 458745 hari (65535 minggu)."
QString ProjectDurationTooLongMsgText(int32_t days);

// The project's execution time in weeks: days / 7, one more when days are
// left over; 0 for no days (or a negative count). The one week rule of the
// project data, the bill table, the schedule and the progress reports.
// A stored duration above MaxProjectDays (a damaged document; the window
// refuses it) also gives 0, so that nothing is sized from it.
int32_t ProjectWeeks(int32_t days);
// The index of the first item of `items` whose Mulai + Durasi exceeds the
// weeks of `days`, or -1 when every item fits.
int FindScheduleConflict(int32_t days, const std::vector<TVorb>& items);
// "Waktu pelaksanaan tidak sesuai dengan <code> <description>\r" +
// "Kurangi dulu waktu mulai dan durasinya."
QString ScheduleConflictMsgText(const TVorb& item);

struct TProjectData {
    QString Kode;          // Edit2  -> Kode
    QString Kegiatan;      // Edit3  -> Pendahulu
    QString Pekerjaan;     // Edit4  -> Uraian
    QString Lokasi;        // Edit5  -> Ekstra2
    QString TahunAnggaran; // Edit6  -> Satuan
    QString Volume;        // Edit7  -> NoKegiatan
    QString Kota;          // Edit10 -> Ekstra1
    int32_t LamaHari = 0;  // Edit12 -> Nomor
    QDate Tanggal;         // DateEdit1 -> SubDivisi (year), Bulan, Hari
};
// Writes the project record of the open document: the first dkProyek record
// is rewritten (its other fields kept), else one is appended (other fields
// zero). Returns the position written. Does not reload the document.
int32_t SaveProjectRecord(const TProjectData& d);

// The project code of the open document as the first part of a proposed
// output file name: SafeFileNamePart (core/textutil.h) of Proyek[0].Kode, so
// that a code such as "../x/PRJ", or a damaged one with control characters,
// keeps the name in the folder it is proposed in. Empty without a project.
QString ProjectCodeForFileName();

// The offer date of a project record (year SubDivisi, month Bulan, day
// Hari), or an invalid date when they do not form one.
QDate ProjectOfferDate(const TVorb& proyek);
