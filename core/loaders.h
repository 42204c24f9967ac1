#pragma once
// Loading the open project document and the open database into the
// in-memory lists of core/globals.h. Both readers rebuild their lists from
// empty; each element's RecNo is its record position in the file. A trailing
// partial record is ignored, unknown kinds are skipped.
//
//   LoadDatabase();            // after OpenDbFile, and after every database change
//   TDocLoadInfo i = LoadDocument(); // refills RabItems, RabDivisi, Proyek ...
//   // the main window then shows i.NaikTurunPersen in Text8 (empty when
//   // !i.HasNaikTurun) and i.PpnPersen in Text10, and rebuilds TanggalLine
//   // when the city is known, else opens the project data window
//   // (TForm1::LoadDocument).
#include "core/records.h"

#include <QString>
#include <cstdint>
#include <vector>

struct TDocLoadInfo {
    bool HasNaikTurun = false;    // the document has a dkNaikTurun record
    double NaikTurunPersen = 0.0; // its percentage (HargaSatuan)
    bool HasPpn = false;          // the document has a dkPpn record
    double PpnPersen = 0.0;       // the PPN percentage (0 when none)
    bool HasProyek = false;       // the document has a dkProyek record
    // A bill item's volume, a hand-typed unit price or a percentage that is
    // no number (NaN, an infinity) is read as 0, in memory only (the file
    // keeps its bytes): the first such record, named
    // (DamagedDocumentRecordMsgText), or empty. A finite figure of any size is
    // read as stored.
    QString damaged;
};

// Reads DocFile into RabItems, RabDivisi, NaikTurunRecs, Proyek (one element)
// and PendahuluAkhir; sets HargaFaktor (1 when the document has no up/down
// percentage), PpnPersen, ResultFlag (1 exactly when a dkNaikTurun record
// exists) and re-prices every bill item from its analysis (items coded
// "ls", "taksir", "dihit" in any letter case keep their stored price).
// Requires the database lists to be loaded.
TDocLoadInfo LoadDocument();

// Reads DbFile into the price lists, AlatList2, AnalisisList, DivisiList,
// the coefficient lists, SatuanList (sorted by Satuan) and the one-element
// PerusahaanRec, PenandaTanganRec, KotaRec, JabatanRec.
// A price, mobilisation cost or coefficient that is no number (NaN, an
// infinity) is read as 0, in memory only: one damaged record would make
// every total it reaches no number. A finite figure of any size is read as
// stored (the bounds of core/number_limits.h are for typing).
void LoadDatabase();
void ReloadDatabase();
// The first such record of the last database load, named for a message
// (DamagedDatabaseRecordMsgText), or empty.
QString DatabaseDamageText();
// "Data database rusak pada catatan ke-<pos + 1> (<what>): nilai yang tidak
// terbaca dihitung 0.", the control characters of `what` written escaped;
// `what` names the field and its owner: "koefisien analisis A.1, baris M01".
QString DamagedDatabaseRecordMsgText(int64_t pos, const QString& what);
// The same for the document: "Data dokumen rusak pada catatan ke-...".
QString DamagedDocumentRecordMsgText(int64_t pos, const QString& what);

// Loader cores over raw file bytes (whole records; a partial tail is
// ignored). Used by the file loaders above, by tests and by the fuzz target.
TDocLoadInfo LoadDocumentBytes(const char* data, int64_t size);
void LoadDatabaseBytes(const char* data, int64_t size);
// Reads settings records (THis) from raw bytes; returns the whole records
// in file order (index = position; kinds not checked).
std::vector<THis> ReadSettingsBytes(const char* data, int64_t size);
// Reads every settings record of SettingsFile the same way.
std::vector<THis> ReadSettingsFile();

// Every whole record of a project document file other than the open one (a
// document to merge): the records in file order, RecNo = position. A missing
// file gives an empty list; an unreadable one throws TFileError.
std::vector<TVorb> ReadVorbFile(const QString& path);
std::vector<TVorb> ReadVorbBytes(const char* data, int64_t size);

// Re-prices RabItems with the current HargaFaktor (step of LoadDocument).
// Inside a run with the progress bar it turns the bar at its items, but
// never stops half-way (WorkTurn).
void RepriceRabItems();
// The HargaFaktor the bill was last priced with (RepriceRabItems); NaN
// before the first pricing. A command that needs the bill priced with the
// factor just checked prices it again only when this one differs.
double LastPricedHargaFaktor();
