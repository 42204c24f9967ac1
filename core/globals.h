#pragma once
// Shared global state of Bangrava, in one place.
//
// Every window and routine reads and writes these values directly, as the
// program's subsystems talk through shared values rather than arguments:
//  - the three open data files (DocFile, DbFile, SettingsFile) and their one
//    record buffer each (DocRec, DbRec, SettingsRec); see core/datafiles.h;
//  - the in-memory lists rebuilt by the loaders (core/loaders.h): bill items,
//    divisions, price lists, analyses, coefficient lines, company texts ...;
//  - the pricing values (core/pricing.h): CurKodeAnalisis, the subtotals,
//    HargaFaktor, PpnPersen, TotalRab, MaxNoItem, MaxNoDivisi;
//  - selection, confirmation and mode values shared between windows
//    (ResultFlag, ViewMode, ConfirmAction, HelpTopic, SelKodeDivisi ...);
//  - the print frame / table state and the collector lists of the documents.
//
// A developer who needs a global that is not here adds it at the END of this
// file and of globals.cpp.
#include "core/datafiles.h"
#include "core/records.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// ---- Application, file names ------------------------------------------------
extern QString AppTitle;        // window title text
extern QString MainCaption;     // AppTitle + " (" + DocFileName + ")"
extern QString DocFileName;     // path of the current document (as chosen)
extern QString OpenDocName;     // path of the document really opened last
extern QString DbFileName;      // database file name (relative)
extern QString SettingsFileName;// settings file name (relative)
extern QString DateFormatText;  // "dd-mm-yyyy" after start-up
extern QImage KopBitmap;        // letterhead buffer for printing

// Fixed relative names of the data files.
extern const QString DefaultDbFileName;       // "bangrava.vdb"
extern const QString DefaultSettingsFileName; // "bangrava.his"
extern const QString DefaultDocFileName;      // "tanpajudul.kprj"

// ---- The three open files and their record buffers ----------------------------
extern TRecordFile DocFile;      // project document, 912-byte TVorb records
extern TRecordFile DbFile;       // price and analysis database, 344-byte TATM records
extern TRecordFile SettingsFile; // settings, 272-byte THis records
extern TVorb DocRec;
extern TATM DbRec;
extern THis SettingsRec;

// ---- Shared flags, indexes, modes ---------------------------------------------------
extern uint8_t ResultFlag;     // checks: 1 = stop the caller; searches: 1 = found
extern uint8_t ViewMode;       // variant of a shared window or output
extern int ConfirmAction;      // the Ya/Tidak action code (3, 4, 22, 24, 101, 102)
extern uint8_t HelpTopic;      // help page to show next
extern int32_t RecIndex;       // record position / list index of searches and writers
extern int32_t RecIndex2;      // second shared index / position
extern uint8_t NaikTurunValid; // 1 while Text8 of the main window converts
extern uint8_t PpnValid;       // 1 while Text10 of the main window converts
extern double NumValue;        // shared scratch number
extern QString TempText;       // shared scratch text
extern QString TempText2;      // shared scratch text
extern float ScaleFactor1;     // vertical scale factor of the window being resized
extern float ScaleFactor2;     // horizontal scale factor

// ---- Selections ---------------------------------------------------------------------
extern QString SelKodeDivisi;    // catalogue division last chosen
extern QString& SelDivisiKode;   // the same value under its other name
extern QString SelRabKodeDivisi; // bill division last clicked in StringGrid3
extern QString SelItemRecNo;     // texts of the bill item row last clicked
extern QString SelItemKodeDivisi;
extern QString SelItemNo;
extern QString SelItemKodeAnalisis;
extern QString SelItemUraian;
extern QString SelItemSatuan;
extern double DaftarHargaFaktor; // pending factor of a price-list raise/lower
extern uint8_t ResourceCategory; // 1 equipment, 2 labour, 3 material

// ---- Pricing ------------------------------------------------------------------------
extern QString CurKodeAnalisis;      // analysis code to price next (lower-cased)
extern double JumlahTenaga;          // labour subtotal of the last computation
extern double JumlahMaterial;        // material subtotal
extern double JumlahAlat;            // equipment subtotal
extern double HargaSatuanAnalisis;   // JumlahAlat + JumlahTenaga + JumlahMaterial
extern double HargaFaktor;           // 1 + up/down percentage / 100
extern double PpnPersen;             // PPN percentage of the document
extern double TotalRab;              // bill total without PPN
extern int32_t MaxNoItem;            // highest item number (writers store it)
extern int32_t MaxNoDivisi;          // highest division number

// ---- Staged values of WriteDbRec --------------------------------------------------
extern uint8_t DbWriteKind;
extern QString DbWriteKode;
extern QString DbWriteUraian;
extern QString DbWriteSatuan;
extern QString DbWriteKodeAnalisis;
extern QString DbWriteKodeDivisi;
extern double DbWriteHarga;
extern double DbWriteKoefisien;

// ---- Document lists (LoadDocument) -------------------------------------------------
extern std::vector<TVorb> RabItems;       // dkRabItem records, file order
extern std::vector<TVorb> RabDivisi;      // dkDivisi records, file order
extern std::vector<TVorb> Proyek;         // exactly one element after a load
extern std::vector<TVorb> NaikTurunRecs;  // at most one element
extern QString PendahuluAkhir;            // Pendahulu of the dkPendahuluAkhir record

// ---- Database lists (LoadDatabase) -------------------------------------------------
extern std::vector<TATM> TenagaList;
extern std::vector<TATM> MaterialList;
extern std::vector<TATM> AlatList;
extern std::vector<TATM> AlatList2;       // Harga = mobilisation cost (Koefisien)
extern std::vector<TATM> AnalisisList;
extern std::vector<TATM> DivisiList;
extern std::vector<TATM> KoefTenagaList;
extern std::vector<TATM> KoefMaterialList;
extern std::vector<TATM> KoefAlatList;
extern std::vector<TATM> SatuanList;      // sorted by Satuan
extern std::vector<TATM> PerusahaanRec;   // exactly one element after a load
extern std::vector<TATM> PenandaTanganRec;
extern std::vector<TATM> KotaRec;
extern std::vector<TATM> JabatanRec;

// ---- Distinct lists and texts ---------------------------------------------------------
extern std::vector<TATM> RekapList;
extern std::vector<TVorb> UniqueItems;
extern std::vector<TVorb> TanggalKirimList;
extern QString TanggalLine;              // place-and-date line of the offer date

// ---- Settings values ----------------------------------------------------------------
extern int32_t PrintLineWidth;           // 0 to 10

// ---- Documents: collectors, print frame and table state ----------------------------------
extern std::vector<TATM> RekapTenaga;
extern std::vector<TATM> RekapMaterial;
extern std::vector<TATM> RekapAlat;
extern std::vector<TATM> UsedAnalisisList;
extern uint8_t PrintWithKop;             // 1 = the document begins with the letterhead
extern uint8_t StandardVariant;          // 1 = model 1, 0 = model 2
extern float PrinterScale;               // dots per 1/300 inch
extern int32_t MarginLeft;
extern int32_t PageRight;
extern int32_t MarginTop;
extern int32_t PageBottom;
extern int32_t BottomReserve;
extern int32_t RowHeight2;
extern int32_t RowHeight1;
extern int32_t LineThick;
extern int32_t CurY;
extern int32_t CurX;
extern int32_t PageState;                // 0 first page of the part, 2 continuation
extern int32_t ColPos[9];
extern int32_t RowTop;
extern int32_t SegmentTop;
extern int32_t ColX;
extern QString WrapText;
extern QStringList WrapWords;
extern int32_t CellTextX;
extern int32_t PrintFontSize;

// ---- Document history (LoadRiwayat) -----------------------------------------------
extern std::vector<THis> RiwayatList;    // hkRiwayat entries, newest first

// ---- Workbooks being written (documents/paper/xls_setup.h) ------------------------------
// XlsBook exists only during the command that writes it (CreateXlsBook ..
// FreeXlsBook); XlsSheet is its current worksheet, owned by XlsBook.
namespace xls {
class XlsWorkbook;
class XlsWorksheet;
}
extern xls::XlsWorkbook* XlsBook;
extern xls::XlsWorksheet* XlsSheet;

// The four texts of the progress main-data window (Form27: Edit5 the PPTK,
// Edit7 the PPTK's NIP, Edit4 the site supervisor, Edit6 the supervisor's
// NIP) that the progress reports' signature blocks show, printed
// (PrintClosingBlock) and in workbooks (WriteSheetSignature). The main-data
// window sets the provider when it is created, so that the texts are read as
// they stand in it; without a provider the four texts are empty.
#include <functional>
struct TProgressSigners {
    QString PptkNama;
    QString PptkNip;
    QString PengawasNama;
    QString PengawasNip;
};
extern std::function<TProgressSigners()> ProgressSignersProvider;
TProgressSigners ProgressSigners(); // the provider's texts, or four empty texts

// ---- Time schedule: the time base and the S-curve arrays (schedule/weights.h) ----
// Every schedule output and the progress reports read these; ComputeKurvaSRencana
// re-creates the four arrays on every run.
#include <QDate>
extern int32_t JadwalHari;                     // project duration in days (Proyek[0].Nomor)
extern int32_t JadwalMinggu;                   // weeks W: days / 7, rounded up
extern uint8_t MingguPenuh;                    // 1 = the days are a whole number of weeks
extern std::vector<double> RencanaMingguan;    // planned % of week w at [w], w = 1..W
extern std::vector<double> RencanaKumulatif;   // planned cumulative % at the end of week w, [0..W+1]
extern std::vector<double> RealisasiMingguan;  // realised % of week i + 1 at [i]
extern std::vector<double> RealisasiKumulatif; // realised cumulative % at the end of week i + 1 at [i]
extern int32_t MingguRealisasi;                // last realised index filled; -5 = none
extern QDate TanggalMulai;                     // progress mode: the work-order (SPMK) date
extern QDate JadwalTanggalAwal;                // TanggalMulai - 7 days: origin of the week dates
extern std::vector<uint16_t> WeekX;            // left edge of week column w; [W + 1] the right edge
extern int32_t CurWeek;                        // progress mode: 0-based report week drawn
extern QString ProgressTitle;                  // progress mode: file-name stem or print-job title

// ---- Schedule PDF documents (schedule/schedule_pdf.h) ---------------------------------
// The PDF file a schedule PDF is written to: set by the menu command from its
// save dialog (the schedule, the bar model of the network); the schedule PDF
// replaces it in progress mode and leaves the name it wrote.
extern QString OutputFileName;
// ---- Progress reports: the main data (progress/main_data_window.h) ----------------
// Set by the progress loader from the stored main-data record, by the main-data
// gate from the fields shown, and read by the daily and weekly computations and
// the schedule renderers in progress mode.
extern double SpmkDate;          // SPMK date of the stored main data, days since 30-12-1899; 0 when none
extern uint16_t RealisasiHari;   // realised duration in days ("Realita Pelaksanaan")
extern int16_t PelaksanaCount;   // number of site executors ("Jumlah Pelaksana Lapangan")
