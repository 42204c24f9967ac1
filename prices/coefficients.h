#pragma once
// The rules of the coefficient editor (prices/coefficient_window.h): the coefficient
// lines of one analysis per resource group, the analysis total with the
// share of a group, saving and deleting one line, the searches of its two
// lists, and copying the lines of one group of another analysis into the
// open analysis with a multiplier.
//
// Resource groups (ResourceCategory): 1 equipment, 2 labour, 3 material.
// A coefficient line is a database record of kind akKoefAlat (71),
// akKoefTenaga (72) or akKoefMaterial (73): Kode = resource code,
// KodeAnalisis and KodeDivisi = the analysis, Koefisien = quantity per unit
// of work, Uraian and Satuan empty, Harga 0. The key of a line is its
// division, analysis and resource code, each with A-Z lower-cased.
//
// Every write goes to the database file at once; the functions read the
// database again after their writes. Messages go through platform/dialogs.h.
#include "core/records.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

constexpr int CategoryAlat = 1;
constexpr int CategoryTenaga = 2;
constexpr int CategoryMaterial = 3;

bool IsResourceCategory(int category);
// The price list, the coefficient lines and the kind of new lines of a
// group (nullptr / 0 for another value).
const std::vector<TATM>* PriceListOfCategory(int category);
const std::vector<TATM>* KoefListOfCategory(int category);
uint8_t KoefKindOfCategory(int category);
// The label of the resource-code field for a group.
QString GroupLabelText(int category);

// ---- Texts -------------------------------------------------------------------------------------
QString KoefPriceFormat();          // prices, subtotal and total
QString KoefShareFormat();          // "##0.#0", the share in percent
QString NoResourceMsgText();        // "Kode material/alat/tenaga kerja masih kosong, ..."
QString PickFromTableMsgText();     // "Pilihlah dari tabel sebelah kiri ..."
QString SelectRowToDeleteMsgText(); // "Pilih dahulu data yang akan dihapus dari tabel 1."
QString DeleteFailedMsgText();      // "Data gagal Terhapus..."
QString MultiplierMsgText();        // the multiplier is empty or 0
QString NoSourceMsgText();          // no source analysis chosen
QString NothingCopiedMsgText();     // "Tidak ada Data yang Tersalin..."

// ---- Lines and totals -------------------------------------------------------------------------------
struct TKoefRow {
    QString Kode;        // the price item's code
    QString Uraian;      // the price item's description
    double Koefisien = 0.0;
    int32_t RecNo = -1;  // the line's record position
};
// The rows of the coefficient table: for every line of the group (list
// order) and every price item of the group with exactly the line's code,
// when the line's analysis code equals `kodeAnalisisExact` exactly; rows
// with an empty code are left out.
std::vector<TKoefRow> KoefRowsOfAnalysis(int category, const QString& kodeAnalisisExact);

struct TAhspTotals {
    double Total = 0.0;    // the analysis's unit price
    double Subtotal = 0.0; // the group's part of it
    QString Caption;       // "Total AHSP = " + total
    QString Label10;       // "0", or subtotal + " (" + share + "%)"
};
// The totals of the analysis (letter case of the code ignored) for a group.
TAhspTotals ComputeAhspTotals(int category, const QString& kodeAnalisis);

// ---- Saving and deleting a line ---------------------------------------------------------------------
enum class KoefSave { Saved, NoResource, EmptyKoef, NotNumber, TooLarge };
struct TKoefSaveResult {
    KoefSave status = KoefSave::NoResource;
    bool added = false;  // a new line (else the line of the key was rewritten)
    int32_t recNo = -1;  // the position written
};
// "Simpan": the resource code and a numeric coefficient within MaxQuantity
// (core/number_limits.h) are required (each with its message). The first line of the group with the same key is
// rewritten in place with the codes as given (the open analysis's division
// and code, the resource code picked: a code stored in another letter case
// takes the one given) and the coefficient (kept as stored when the text is
// the stored one as the field shows it); otherwise a new line goes into the
// first free record, else at the end. Then the database is read again.
TKoefSaveResult SaveKoefLine(int category, const QString& kodeDivisi, const QString& kodeAnalisis,
                             const QString& kodeResource, const QString& koefText,
                             QWidget* parent = nullptr);

enum class KoefDelete { Deleted, EmptyCode, NoRows, WrongRow, NotFound };
// "Hapus": `rowKode` and `rowRecNo` are the code and hidden position of the
// selected row of the coefficient table (empty when none is selected),
// `rowCount` its number of data rows. The selected row must show the
// resource code; its line is freed and the database read again.
KoefDelete DeleteKoefLine(int category, const QString& kodeResource, int rowCount,
                          const QString& rowKode, const QString& rowRecNo, QWidget* parent = nullptr);

// ---- Searches ----------------------------------------------------------------------------------------
// Indexes of the items whose description, A-Z lower-cased, contains the
// text, A-Z lower-cased (every index for an empty text).
std::vector<int> SearchAnalisisByUraian(const QString& text);
std::vector<int> SearchPricesByUraian(int category, const QString& text);

// ---- Copying coefficients ------------------------------------------------------------------------------
// The multiplier test of "Cari Analisis" and "Salin Koefisien": an empty
// text or exactly "0" gives the multiplier message and false.
bool CheckMultiplier(const QString& kaliText, QWidget* parent = nullptr);

enum class KoefCopy { Copied, BadMultiplier, NoSource, NotNumber, Nothing, TooLarge };
struct TKoefCopyResult {
    KoefCopy status = KoefCopy::Nothing;
    int updated = 0; // target lines that received an addition
    int added = 0;   // new target lines
};
// "Salin Koefisien": adds k x each source line of the group (any division)
// to the target's line of the same resource code (exact), or writes a new
// target line; a later source line of the same resource adds to the result
// of the earlier one. The written records carry the group's kind, the
// target division and code as typed, the resource code and the coefficient.
// After a copy the database is read again, `afterReload` runs and
// ShowSavedMsg; without a source line: "Tidak ada Data yang Tersalin...".
// A coefficient that would pass MaxQuantity refuses the whole copy before
// anything is written (QuantityTooLargeText).
TKoefCopyResult CopyKoefLines(int category, const QString& kodeDivisi, const QString& kodeAnalisis,
                              const QString& sourceKode, const QString& kaliText,
                              QWidget* parent = nullptr, const std::function<void()>& afterReload = {});
