#pragma once
// The actions behind the Ya/Tidak window (estimate/confirm_window.h) and the askers of
// the bill deletions.
//
// Every question goes the same way: the asking window puts its question
// into Form19's label, leaves what the action needs in a pending value,
// sets ConfirmAction, shows Form19 and disables itself. "Ya" runs the
// handler registered for ConfirmAction, "Tidak" the handler that only
// enables the asking window again.
//
// Handlers are registered by code, so that each window plugs its own
// actions in:
//   RegisterConfirmAction(ConfirmDeleteAnalisis,
//       [] { /* free the records, reload, refresh, enable Form3 */ },
//       [] { Form3->setEnabled(true); });
// A code without a handler does nothing on "Ya" (the question stays open)
// nor on "Tidak".
//
// The values an action works on are kept in pending values of its own,
// taken when the question is asked, so that whatever runs while the
// question is open (another price computation, another window's mode, a
// click in another table) cannot change what "Ya" writes.
#include "core/records.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// ---- Action codes ---------------------------------------------------------------------
constexpr int ConfirmDeleteDivisiKatalog = 3; // a catalogue division with its analyses
constexpr int ConfirmDeleteAnalisis = 4;      // an analysis with its coefficient lines
constexpr int ConfirmPriceChange = 22;        // raise or lower every price of one list
constexpr int ConfirmDeleteRealisasi = 24;    // a realised-work entry
constexpr int ConfirmDeleteRabItem = 101;     // a bill item
constexpr int ConfirmDeleteRabDivisi = 102;   // a bill division with its items

// ---- Registration -----------------------------------------------------------------------
// ya: performs the action, refreshes and enables the asking window (Form19
//     closes itself afterwards).
// tidak: enables the asking window (Form19 closes itself afterwards).
// Registering a code again replaces its handlers.
void RegisterConfirmAction(int code, std::function<void()> ya, std::function<void()> tidak);
void UnregisterConfirmAction(int code);
bool IsConfirmActionRegistered(int code);
// Run the handler of `code`; false (and nothing done) when none is registered.
bool RunConfirmYa(int code);
bool RunConfirmTidak(int code);

// ---- Price lists by mode ------------------------------------------------------------------
// The price-list modes of the price-list window: 4 labour, 5 material,
// 6 equipment.
constexpr int PriceModeTenaga = 4;
constexpr int PriceModeMaterial = 5;
constexpr int PriceModeAlat = 6;
bool IsPriceMode(int mode);
// The database kind of a mode's items: akTenaga, akMaterial, akAlat (0 for
// another mode).
uint8_t PriceKindOfMode(int mode);
// The in-memory list of a mode (TenagaList, MaterialList, AlatList), or
// nullptr for another mode.
std::vector<TATM>* PriceListOfMode(int mode);
// The coefficient lines of the same resource group (KoefTenagaList,
// KoefMaterialList, KoefAlatList), or nullptr.
const std::vector<TATM>* KoefListOfMode(int mode);

// ---- Action 22: raise or lower every price of one list -------------------------------------
struct TPendingPriceChange {
    int mode = 0;        // the list: 4, 5 or 6
    double factor = 1.0; // 1 + percentage / 100
};
// Keeps the list and the factor for "Ya" (DaftarHargaFaktor := factor too).
void SetPendingPriceChange(int mode, double factor);
TPendingPriceChange PendingPriceChange();

QString PriceChangeQuestion();  // "Anda yakin akan menaikkan/menurunkan semua harga?" CR ...
QString PriceChangeDoneText();  // "Data Sudah diperbarui"

// Rewrites every element of the mode's list at its RecNo: Kind of the mode,
// Kode, Uraian, Satuan and KodeDivisi as the list holds them (which is what
// the records store: their bytes are left as they are), Harga := factor x
// the list's Harga; every other stored byte (the mobilisation cost of an
// equipment item, RecNo) is kept. Every price changes or none does (a write
// that fails puts back the ones written before it). Then reloads the
// database. Returns the number of records written (0 for a mode that is no
// price list).
int ApplyPriceChange(int mode, double factor);

// ---- Actions 101 and 102: bill deletions ----------------------------------------------------
struct TPendingRabDelete {
    int32_t recNo = -1;  // document position of the item or division record
    QString kodeDivisi;  // the division code (of the item, or of the division)
};
TPendingRabDelete PendingRabDelete();

enum class DeleteAsk {
    Ask,         // the question is ready; the pending values are set
    NoSelection, // no item row has been clicked yet
    Stale,       // the row does not match the loaded document
};
struct TDeleteQuestion {
    DeleteAsk result = DeleteAsk::Stale;
    QString question; // the text for Form19's label when result is Ask
    QString message;  // the message to show otherwise
};

QString NoSelectionMsgText();   // no item row clicked yet
QString StaleRowMsgText();      // "Klik kiri dulu data yang akan dihapus, setelah itu baru klik kanan."
QString DivisiQuestionLine();   // last line of the division question

// The bill item last clicked (its row's texts: position, number, analysis
// code): looks for the RabItems entry with that number, analysis code
// (exact) and position. Found: the question names that entry (number,
// analysis code, description), the pending values take its position and
// division code, and RecIndex2 := the position.
TDeleteQuestion PrepareDeleteRabItem(const QString& selRecNo, const QString& selNo,
                                     const QString& selKodeAnalisis);
// The division row of StringGrid3 (columns 1 number, 2 code, 4 position):
// looks for the RabDivisi entry with that number, code (exact) and
// position. Found: the question (number, code, name of that entry), the
// pending values, RecIndex2.
TDeleteQuestion PrepareDeleteRabDivisi(const QString& colNo, const QString& colKode,
                                       const QString& colRecNo);

// "Ya" of action 101 up to its refresh: frees the item record and the
// realised-work entries that name its position, reads the document again
// and, when no item of its division remains, frees every division record
// with that code. All of it, or nothing when a write fails; the same holds
// for DeleteRabDivisi.
void DeleteRabItem(const TPendingRabDelete& d);
// "Ya" of action 102 up to its refresh: frees the division record and every
// item of the in-memory bill with that division code (exact), whatever its
// SubDivisi, with the realised-work entries of those items.
void DeleteRabDivisi(const TPendingRabDelete& d);
// The refresh that ends both: reads the document again and sorts RabDivisi
// and RabItems by number, highest first.
void ReloadBillNewestFirst();

// ---- The main window's askers and actions 101 and 102 ----------------------------------------
class TForm1;
// "Hapus" of the item table's popup (mhHapus4Click): asks about the item
// last clicked (SelItemRecNo, SelItemNo, SelItemKodeAnalisis), or shows
// why not.
void AskDeleteRabItem(TForm1* form1);
// "Hapus" of the division table's popup (mnHapusClick): asks about the
// division of StringGrid3's current row, or shows why not.
void AskDeleteRabDivisi(TForm1* form1);
// Registers actions 101 and 102 (their "Ya" and "Tidak" on `form1`) and
// connects the popup entries mhHapus4 and mnHapus to the askers.
void InstallBillDeletion(TForm1* form1);
