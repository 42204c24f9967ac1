#pragma once
// The progress records of the open project document and their in-memory
// lists: realised work (dkRealisasi, kind 4), the progress main data
// (dkDataUtama, kind 5, only the first one counts) and material deliveries
// (dkPengiriman, kind 6).
//
//   FreeOrphanRealisasi();                  // when the progress window opens
//   const TProgressLoad l = LoadProgressRecords();  // the loader's file part
//   if (l.HasDataUtama) ... l.DataUtama ...  // the window fills its fields
//   AppendRealisasi({date, code, uraian, volume, itemRecNo});
//   FreeRealisasi(pos);                      // only a record still of kind 4
//
// Rules kept here:
//  - an entry points to its bill item by the item's record position (Nomor);
//    RealisasiList keeps only the entries whose item is in RabItems with
//    SubDivisi 0 or 2, in file order, each with the ITEM's current Uraian
//    and RecNo = the entry's own position;
//  - new kind-4 and kind-6 records are appended at the end of the file and
//    every field they do not set is zero; a deletion frees a record in place
//    (kind 0) only when it still holds the kind it is meant to be;
//  - the main-data record is the first kind-5 record: it is rewritten in
//    place, only the fields whose value the window changed (every other
//    byte as stored), or appended zeroed apart from its fields when the
//    document has none;
//  - a stored volume of any sign and size is read as it is (a negative
//    delivery records a correction); only one that is no number is read as
//    0 and named;
//  - dates are whole days since 30 December 1899 (HargaSatuan), compared
//    exactly.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/records.h"

// ---- The lists (rebuilt by LoadProgressRecords) ----------------------------------------
extern std::vector<TVorb> RealisasiList;        // realised-work entries of current items
extern std::vector<TVorb> PengirimanList;       // every delivery, file order, RecNo = position
extern std::vector<TVorb> TanggalRealisasiList; // first entry of each distinct date
// TanggalKirimList (core/globals.h): first delivery of each distinct date.

// True once the open document's main-data record has been read (or stored):
// the outputs need it, since their cut-off and period end come from it.
extern bool DataUtamaStored;

// ---- Loading -----------------------------------------------------------------------------
struct TProgressLoad {
    bool HasDataUtama = false;  // the document holds a kind-5 record
    TVorb DataUtama;            // the first one (RecNo = its position)
    QString damaged;            // DamagedProgressRecordMsgText of the first damaged record, or empty
};
// Reads the whole document once: RealisasiList, PengirimanList,
// TanggalKirimList and TanggalRealisasiList rebuilt; the first kind-5 record
// returned. Reads RabItems for the entry filter. Touches no window and no
// other global. What cannot be used (a date that IsUsableStoredDate
// refuses, a volume that is no number) is read as no date (NoDateDays) or 0,
// in memory only; the first such record is named in `damaged`. Every other
// volume, 0, negative or of any size, is read as stored.
TProgressLoad LoadProgressRecords();
// "Data progres rusak pada catatan ke-<pos + 1> (<what>): tanggal tidak
// sah, dibaca kosong; volume bukan angka, dihitung 0." (the parts that apply);
// control characters of `what` (a stored code) written escaped.
QString DamagedProgressRecordMsgText(int32_t pos, const QString& what, bool date, bool volume);

// ---- What the progress windows can write -------------------------------------------------
// A date field holds a day after 01-01-1800 up to 31-12-9999; a stored date
// at or before NoDateDays reads as no date (an empty field, no text).
constexpr double NoDateDays = -36522.0;        // 01-01-1800, days since 30-12-1899
constexpr double LastDateDays = 2958465.0;     // 31-12-9999
// The largest realised or delivered volume the windows take when it is
// typed: 11 whole digits and the 4 decimals the volume columns show are the
// 15 significant digits a double always holds. A stored one beyond it is
// read as it is.
constexpr double MaxProgressVolume = 99999999999.9999;
// A stored date a date field can show: finite, after NoDateDays, up to
// LastDateDays (four places of the year). Another one is no day the windows
// and outputs can name.
bool IsUsableStoredDate(double days);
// A stored volume a computation can use: a number (any sign, any size).
bool IsUsableStoredVolume(double volume);
// "Volume terlalu besar. Paling besar 99,999,999,999.9999." (in the
// locale's separators): a typed volume above MaxProgressVolume.
QString VolumeTooLargeText();

// TanggalRealisasiList := for each distinct HargaSatuan of entries[0..last]
// (exact), the first entry that has it, in order (Nomor, HargaSatuan,
// KodeAnalisis, Uraian, Volume, RecNo copied).
void CollectRealisasiDates(const std::vector<TVorb>& entries, int last);
void CollectRealisasiDates(const std::vector<TVorb>& entries);

// Frees every kind-4 record whose Nomor is the RecNo of no element of
// RabItems (whatever its SubDivisi). Returns the number freed.
int FreeOrphanRealisasi();
// (The bill deletions free the entries of the items they delete:
// FreeRealisasiOfItems, core/datafiles.h.)

// ---- Writing -------------------------------------------------------------------------------
struct TRealisasiEntry {
    double Tanggal = 0.0;   // the day, whole days
    QString KodeAnalisis;   // the item's analysis code as shown
    QString Uraian;         // the item's description as shown
    double Volume = 0.0;
    int32_t ItemRecNo = 0;  // the bill item's record position
};
// Appends a kind-4 record; returns its position.
int32_t AppendRealisasi(const TRealisasiEntry& e);

struct TPengirimanEntry {
    double Tanggal = 0.0;   // delivery date, whole days
    QString Kode;           // material code
    QString Uraian;         // material name
    double Volume = 0.0;
};
// Appends a kind-6 record; returns its position.
int32_t AppendPengiriman(const TPengirimanEntry& e);

// Frees the record at `pos` when it still holds `kind`; false (nothing
// written) otherwise, also for a position outside the file.
bool FreeDocRecordOfKind(int32_t pos, uint8_t kind);
inline bool FreeRealisasi(int32_t pos) { return FreeDocRecordOfKind(pos, dkRealisasi); }
inline bool FreePengiriman(int32_t pos) { return FreeDocRecordOfKind(pos, dkPengiriman); }

// The main data as the window stores it.
struct TDataUtamaRecord {
    QString Pengawas;       // Kode        "Pengawas Lap."
    QString PengawasNip;    // KodeDivisi  its "NIP"
    QString Pelaksana;      // KodeAnalisis and Ekstra2 "Pelaksana Lap."
    QString Instansi;       // Uraian      "Instansi"
    QString Kegiatan;       // Satuan      "PROYEK KEGIATAN"
    QString Pptk;           // NoKegiatan  "PPTK"
    QString PptkNip;        // Ekstra1     its "NIP"
    QString Wilayah;        // Pendahulu   "KAB/KOD/PROV"
    int32_t Direktur = 0;   // Nomor       0 "Kepala ", 1 "Direktur "
    int32_t Pelaksanaan = 0;// Durasi      number of site executors
    uint16_t SatuanAlat = 0;   // SubDivisi 0 per hour, 1 per day
    uint16_t SatuanTenaga = 0; // Bulan     0 per hour, 1 per day
    uint16_t Hari = 0;      // Hari        realised duration in days
    double Spmk = 0.0;      // HargaSatuan SPMK date
};
// Rewrites the first kind-5 record, else appends one. Returns its position.
int32_t StoreDataUtama(const TDataUtamaRecord& d);
// The fields of a kind-5 record (the executor from Ekstra2, as the loader
// takes it).
TDataUtamaRecord DataUtamaOf(const TVorb& rec);

// ---- Sums the windows show --------------------------------------------------------------
// Realised volume of the item at `itemRecNo`: every entry of RealisasiList
// naming it, whatever its code ("Kurang").
double RealisedVolumeOfItem(int32_t itemRecNo);
// The same, counting only entries with that analysis code ("Volume Max").
double RealisedVolumeOfItem(int32_t itemRecNo, const QString& kodeAnalisis);
// A quantity at the precision the progress windows compare and show:
// round(q x 10000) / 10000, ties to even, -0 made 0. What remains of a
// volume or a material after the work and the deliveries so far is taken
// through it, so that "17.04 less 17" is 0.04, the number a user types back.
double RoundQuantity(double q);
// What may still be realised: RoundQuantity(volume - realised).
double RemainingVolume(double volume, double realised);
// The realised share of the project total in percent: the sum over the
// entries of item price x entry volume / TotalRab, x 100; 0 when TotalRab is
// 0 (nothing to divide by).
double RealisasiPercent();
// Quantity of material `kode` delivered (PengirimanList, exact code).
double DeliveredOf(const QString& kode);

// ---- Dates ------------------------------------------------------------------------------------
// "11 Maret 2024": day and year as plain numbers, the Indonesian month name.
// A stored date that is no date (IsUsableStoredDate) gives an empty text,
// here and in the two forms below.
QString LongDateText(const QDate& date);
QString LongDateText(double days);
// "11-03-2024" and "Mar-11-2024" (FormatTanggalMmm, core/textutil.h: the
// date part of the progress files and job names).
QString ShortDateText(double days);
QString MonthFirstDateText(double days);
