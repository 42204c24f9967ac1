#pragma once
// The checks and labels of the progress main data, apart from the window
// that shows them (progress/main_data_window.h), so that every rule can be
// checked without a screen.
//
//   TDataUtamaInput in{...texts of the fields...};
//   const TDataUtamaCheck c = CheckDataUtama(in, Proyek[0].Nomor);
//   if (c.field != TDataUtamaField::None) { message c.message, focus c.field }
//   else { RealisasiHari = c.hari; TanggalMulai = c.mulai; PelaksanaCount = c.pelaksana; }
//
// Rules kept here:
//  - the fields are checked in a fixed order, the first failure ends the
//    check: PPTK, site executor, site supervisor, agency, realised days,
//    SPMK date (empty, then invalid), number of site executors, the
//    realised days against the planned days (equal passes), and last the
//    SPMK date against the dates the reports print: its day plus the
//    planned (or realised) days less one stays within 31-12-9999;
//  - whole numbers are decimal digits with an optional sign; the realised
//    days and the executor count must fit their 16-bit fields;
//  - the end of the realised period is the SPMK date + days - 1.
#include <QDate>
#include <QString>
#include <cstdint>

enum class TDataUtamaField {
    None,
    Pptk,            // Edit5
    Pelaksana,       // Edit8
    Pengawas,        // Edit4
    Instansi,        // Edit10
    Hari,            // Edit9
    Spmk,            // DateEdit2
    PelaksanaCount,  // Combo1
};

struct TDataUtamaInput {
    QString Pptk, Pelaksana, Pengawas, Instansi;
    QString Hari;            // "Realita Pelaksanaan"
    bool SpmkEmpty = true;   // the date field shows no date
    QDate Spmk;              // its date (invalid: cannot be read)
    QString PelaksanaCount;  // "Jumlah Pelaksana Lapangan"
};

struct TDataUtamaCheck {
    TDataUtamaField field = TDataUtamaField::None;  // None: every check passed
    QString message;          // the message to show when a check failed
    bool capped = false;      // the realised days exceeded the plan
    uint16_t hari = 0;        // realised days (when passed, or capped)
    QDate mulai;              // SPMK date (when passed)
    int16_t pelaksana = 0;    // number of site executors (when passed)
};
// The gate of every progress output and of the save, steps 2 to 10.
TDataUtamaCheck CheckDataUtama(const TDataUtamaInput& in, int32_t plannedDays);

// The cap of the realised duration: when `hariText` is a whole number above
// `plannedDays`, the cap message (its field falls back to the planned
// days). Not a number: no cap.
struct TKelamaan {
    bool capped = false;
    QString message;
};
TKelamaan CheckKelamaan(const QString& hariText, int32_t plannedDays);

// The read-only end label: "??????" when the days are empty or not a whole
// number or the date cannot be read, else the end date as "13 Maret 2024".
QString EndDateLabel(const QString& hariText, bool spmkEmpty, const QDate& spmk);
QString UnknownEndText();  // "??????"

// The period label of the progress windows: "4 Maret 2024 s/d 13 Maret 2024";
// empty when the SPMK date is no date (IsUsableStoredDate, progress/records.h).
QString PeriodLabel(double spmkDays, int hari);

// Messages.
QString PptkEmptyText();            // "PPTK masih Kosong"
QString PelaksanaEmptyText();       // "Pelaksana Lapangan masih Kosong"
QString PengawasEmptyText();        // "Pengawas Lapangan masih Kosong"
QString InstansiEmptyText();        // "Instansi Pemberi Proyek masih Kosong"
QString NotWholeNumberText();       // "Masukkan bilangan cacah"
QString SpmkEmptyText();            // "waktu mulai masih kosong...."
QString SpmkInvalidText();          // "waktu mulai bermasalah...."
QString KelamaanText(int32_t plannedDays);
// "Tanggal SPMK 31-12-9999 terlalu akhir: 10 hari pelaksanaan ... paling
// akhir untuk 10 hari adalah 22-12-9999."
QString SpmkTooLateText(const QDate& spmk, int days);
QString DataUtamaIncompleteText();  // the outputs' message after a failed gate
QString DataUtamaNotStoredText();   // the outputs' message before the data are stored
QString RealitaKosongText();        // the progress window's question at show
