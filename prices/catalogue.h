#pragma once
// The rules of the analysis catalogue: saving a work division and an
// analysis header, asking to delete one, and the two deletions that the
// Ya/Tidak window performs (action 3, a division with its analyses,
// coefficient lines and method statements; action 4, an analysis with its
// coefficient lines and method statement). The divisions window
// (prices/catalogue_window.h) only reads its fields and calls these; tests call them
// directly.
//
// Codes are compared with the letters A-Z of both sides lower-cased
// (LowerAZ, core/pricing.h); records are written with the codes as typed.
// Every save writes one record at once and reads the database again where
// the rules say so; messages go through platform/dialogs.h.
#include "core/records.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

// ---- Texts -------------------------------------------------------------------------------
QString CatalogueCaption();            // the caption of the divisions window
QString AnalisisPriceFormat();         // the price column of the analysis table
QString DivisiUpdatedText();           // "Data Sudah diupdate"
QString DivisiAddedText();             // "Data sudah ditambahkan"
QString AnalisisUpdatedText();         // "Data sudah diperbarui/diedit..."
QString AnalisisAddedText();           // "Data sudah ditambahkan"
QString AnalisisInUseMsgText(const QString& kodeDivisi); // "Data sudah digunakan Kode Divisi: " + code
QString MissingDivisiCodeMsgText();
QString MissingAnalisisCodeMsgText();
QString MissingUraianMsgText();
QString MissingSatuanMsgText();
QString ReservedCodeMsgText();
QString NoSuchDivisiMsgText();
QString ProtectedDivisiMsgText();
QString IncompleteEntryMsgText();      // the coefficient editor needs division, code and unit
QString NotInCatalogueMsgText();       // "Kode Analisis dan Kode Pekerjaan tidak ada ..."
QString MetodeNeedsSaveMsgText();      // "File/Arsip tidak ada, Simpan dulu ..."
// Another analysis whose method-statement file is the one of `code` (a code
// holding a tab names the file of the same code with "_"), or an empty text.
QString MetodeFileSharedWith(const QString& code);
// "Kode Analisis ... memakai file metode pelaksanaan yang sama dengan ..."
QString MetodeFileSharedMsgText(const QString& code, const QString& other);
QString AnalisisDeleteQuestion(const QString& kodeAnalisis);
QString DivisiDeleteQuestion(const QString& kodeDivisi);

// ---- Reserved codes ----------------------------------------------------------------------
// The analysis codes that cannot be saved or deleted here: the hand-priced
// codes of the bill ("LS", "TAKSIR", "DIHIT") and every code whose first
// four characters are the reserved prefix, compared upper-cased.
QString ReservedAnalisisPrefix();
QStringList ReservedAnalisisCodes();
bool IsReservedAnalisisCode(const QString& kodeAnalisis);
// The division that cannot be deleted (compared exactly).
QString ProtectedDivisiCode();
bool IsProtectedDivisiCode(const QString& kodeDivisi);

// ---- Look-ups ----------------------------------------------------------------------------
// Index in DivisiList of the first division whose code matches, or -1.
int FindDivisi(const QString& kodeDivisi);
// Index in AnalisisList of the first analysis with this code in this
// division, or -1.
int FindAnalisisInDivisi(const QString& kodeAnalisis, const QString& kodeDivisi);
// Index of the first analysis with this code in any division, or -1.
int FindAnalisis(const QString& kodeAnalisis);
// Index of the LAST entry matching the code (the look-up on leaving a code
// field: the last entry wins), or -1.
int FindLastDivisi(const QString& kodeDivisi);
int FindLastAnalisis(const QString& kodeAnalisis);
// The analysis headers of a division, compared exactly as stored, in the
// order of the list (which the caller sorts).
std::vector<int> AnalisesOfDivisi(const QString& kodeDivisiExact);
// The unit price of an analysis (CurKodeAnalisis := its lower-cased code;
// the subtotals are left as computed).
double AnalisisUnitPrice(const QString& kodeAnalisis);

// ---- Saving a division ---------------------------------------------------------------------
enum class DivisiField { None, Kode, Uraian };
struct TDivisiSaveResult {
    bool saved = false;
    bool added = false;  // a new division (the database was read again)
    int32_t recNo = -1;  // the position written
    DivisiField focus = DivisiField::None;
};
// " Simpan" of a division: code and name are required (ShowEmptyGridMsg).
// A division with the same code is rewritten in place (kind, code and name;
// its other stored fields kept), and its in-memory entry takes the typed
// code and name; "Data Sudah diupdate". Otherwise the division goes into the
// first free record, else at the end; the database is read again; "Data
// sudah ditambahkan".
TDivisiSaveResult SaveDivisi(const QString& kode, const QString& uraian, QWidget* parent = nullptr);

// ---- Saving an analysis --------------------------------------------------------------------
struct TAnalisisEntry {
    QString KodeDivisi;   // Text1
    QString KodeAnalisis; // Text3
    QString Uraian;       // Text4
    QString Satuan;       // Combo2
};
enum class AnalisisField { None, KodeDivisi, KodeAnalisis, Uraian, Satuan };
enum class AnalisisSave {
    Refused, // a missing field, a reserved code, an unknown division, a code
             // that cannot name its method-statement file: nothing written
    InUse,   // the code belongs to another division: nothing written
    Updated, // the header of this code in this division was rewritten
    Added,   // a new header was written and its method-statement file made
};
struct TAnalisisSaveResult {
    AnalisisSave status = AnalisisSave::Refused;
    int32_t recNo = -1;    // the position written
    QString inUseDivisi;   // the division the code belongs to (InUse)
    AnalisisField focus = AnalisisField::None;
};
// "Simpan" of an analysis, with its messages. `afterWrite` runs after the
// record was written and the database read again, before the success
// message (the window refreshes its table there).
TAnalisisSaveResult SaveAnalisis(const TAnalisisEntry& entry, QWidget* parent = nullptr,
                                 const std::function<void(const TAnalisisSaveResult&)>& afterWrite = {});

// ---- Asking to delete ------------------------------------------------------------------------
enum class DeleteAskResult {
    Ask,       // the question is ready; the pending deletion is set
    FocusOnly, // the code field is empty: only the focus moves
    Refused,   // reserved analysis / protected division: the message was shown
};
struct TCatalogueAsk {
    DeleteAskResult result = DeleteAskResult::FocusOnly;
    QString question; // Form19's text when result is Ask
};
// "Hapus" of an analysis: sets CurKodeAnalisis and the pending deletion
// (the lower-cased code) for action 4. The code is not looked up.
TCatalogueAsk PrepareDeleteAnalisis(const QString& kodeAnalisis, QWidget* parent = nullptr);
// "Hapus" of a division: sets TempText and the pending deletion (the
// lower-cased code) for action 3.
TCatalogueAsk PrepareDeleteDivisi(const QString& kodeDivisi, QWidget* parent = nullptr);

// The lower-cased code the pending action 3 or 4 deletes by, taken when the
// question was asked.
QString PendingCatalogueDelete(int action);

// ---- The deletions (Ya/Tidak actions 4 and 3) --------------------------------------------------
struct TCatalogueDeleteResult {
    int analyses = 0;      // headers freed
    int lines = 0;         // coefficient lines freed
    int divisions = 0;     // division records freed (0 or 1)
    int metodeFiles = 0;   // method-statement files deleted
};
// Action 4: frees every coefficient line of the three groups and every
// header whose code matches (any division), deletes the method-statement
// files of the headers found, and reads the database again.
TCatalogueDeleteResult DeleteAnalisisCascade(const QString& kodeAnalisis);
// Action 3: frees every header and every coefficient line whose division
// matches, then the first division entry with that code, deletes the
// method-statement files of the freed analyses (not of a code that another
// division still uses), and reads the database again.
TCatalogueDeleteResult DeleteDivisiCascade(const QString& kodeDivisi);

// ---- Copying an analysis (the analysis copy window) ---------------------------------------------
struct TAnalisisCopy {
    QString SourceDivisi; // Label2
    QString SourceKode;   // Label3
    QString SourceSatuan; // Label10
    QString TargetDivisi; // Label9
    QString NewKode;      // Text7
    QString NewUraian;    // Text9
};
enum class AnalisisCopyField { None, NewKode, NewUraian };
enum class AnalisisCopy {
    Refused, // a source or target not chosen, an empty, reserved or unusable new code
    InUse,   // the new code is used by an analysis (any division)
    Copied,
};
struct TAnalisisCopyResult {
    AnalisisCopy status = AnalisisCopy::Refused;
    int32_t headerRecNo = -1; // the new header's position
    int lines = 0;            // coefficient lines copied
    QString usedBy;           // the stored code that uses the new code (InUse)
    AnalisisCopyField focus = AnalisisCopyField::None;
};
QString CopyTargetInUseMsgText(const QString& kodeAnalisis);
QString CopyDoneText(); // "Kode berhasil di salin..."
// "Salin Analisis Harga Satuan": writes a new header (description typed,
// the source's unit, the target division, the new code as typed) and a copy
// of every coefficient line of the source (its division and code, letter
// case ignored) of the three groups, in the order equipment, labour,
// material; reads the database again and shows "Kode berhasil di salin...".
TAnalisisCopyResult CopyAnalisis(const TAnalisisCopy& c, QWidget* parent = nullptr);
