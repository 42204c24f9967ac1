#pragma once
// The rules of the labour, material and equipment price lists: finding an
// item by its code, saving the entry fields as a new item or over the item
// with the same code, deleting an item no analysis uses, the search by
// description, and the check of the percentage that raises or lowers a
// whole list. The price-list window (prices/price_list_window.h) only reads its fields
// and calls these; tests call them directly.
//
// Every function takes the list it works on (its mode: 4 labour, 5 material,
// 6 equipment; estimate/confirm_actions.h) as an argument; none reads ViewMode.
//
// Codes: a stored code holds at most 8 bytes. A typed code is compared as it
// will be stored (cut to 8 bytes), with the letters A-Z of both sides
// lower-cased, so "abc" finds "ABC" and a longer code finds the item saved
// under its first 8 characters.
#include "core/records.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

// ---- Texts ---------------------------------------------------------------------------------
QString PriceListCaption(int mode);   // the window caption of a list
QString PriceDisplayFormat();         // the price column of the table
QString CodeRequiredMsgText();        // save without a code (or with "0")
QString DeleteCodeMsgText();          // delete without a code
QString CodeFreeMsgText();            // "Kode belum terpakai..."
QString PriceUpdatedText();           // "Data Sudah diperbarui"
QString PriceAddedText();             // "Data sudah ditambahkan"
QString PriceDeletedText();           // "Data Sudah dihapus"
QString DeleteFailedText();           // "Proses Gagal"
// "Data masih digunakan untuk kode analisis " + code + CR + " Hapus dahulu ..."
QString PriceInUseMsgText(const QString& kodeAnalisis);

// ---- Codes --------------------------------------------------------------------------------------
// The comparison key of a code: cut to the stored 8 bytes, A-Z lower-cased.
QString PriceCodeKey(const QString& code);
// Index in the mode's list of the first item whose code matches, or -1.
int FindPriceItem(int mode, const QString& code);

// ---- Saving ---------------------------------------------------------------------------------------
struct TPriceEntry {
    QString Kode;       // Text1
    QString Uraian;     // Text2
    QString Satuan;     // Combo2
    QString Harga;      // Text4, as typed
    QString Keterangan; // Text6 (the note)
};

enum class PriceField { None, Kode, Uraian, Satuan, Harga };

struct TPriceSaveResult {
    bool saved = false;   // a record was written
    bool added = false;   // a new item (else an update in place)
    int32_t recNo = -1;   // the position written
    PriceField focus = PriceField::None; // the field to focus after a refused save
};

// "Simpan": a code is required (not empty, not "0"); then the description,
// unit and price must be filled, and the price must be a number (each with
// its message) within MaxPrice, unless it is the stored price saved again as
// its field shows it. An item of the list with the same code (as stored, letter
// case of A-Z ignored) is rewritten in place with the code as now typed, its
// other stored fields kept ("Data Sudah diperbarui"); otherwise the item goes
// into the first free record of the database, else at its end ("Data sudah
// ditambahkan"). The database is read again before the message.
TPriceSaveResult SavePriceItem(int mode, const TPriceEntry& entry, QWidget* parent = nullptr);

// The record write of a save (MasukATM without its reload and message): the
// entry's fields at `pos` with the kind of the mode. keepStored (an update):
// only the fields that differ from the record as stored (the price: from the
// text its field shows) are written, every other byte stays; else the
// record's other fields are zero.
void WritePriceRecord(int mode, const TPriceEntry& entry, double harga, int32_t pos, bool keepStored);

// ---- Deleting --------------------------------------------------------------------------------------
enum class PriceDeleteStatus { Deleted, CodeRequired, InUse, NotFound };
struct TPriceDeleteResult {
    PriceDeleteStatus status = PriceDeleteStatus::NotFound;
    QString kodeAnalisis; // the analysis that uses the item (InUse)
    int32_t recNo = -1;   // the freed position (Deleted)
};

// "Hapus": a code is required; an item that a coefficient line of the same
// resource group uses is not deleted (the message names the analysis);
// otherwise the first item with the code is freed, the database read again
// (then `afterReload` runs, the window's refill) and "Data Sudah dihapus"
// shown; no such item gives "Proses Gagal".
TPriceDeleteResult DeletePriceItem(int mode, const QString& code, QWidget* parent = nullptr,
                                   const std::function<void()>& afterReload = {});
// The analysis code of the first coefficient line of the mode's resource
// group that uses `code`, or an empty text.
QString FindUsingAnalysis(int mode, const QString& code);

// ---- Searching ----------------------------------------------------------------------------------------
// Indexes of the list's items whose description, A-Z lower-cased, contains
// the search text, A-Z lower-cased, in list order; every item for an empty
// text.
std::vector<int> SearchPriceList(int mode, const QString& text);

// ---- Raising or lowering a whole list --------------------------------------------------------------------
enum class PriceChangeCheck {
    Nothing,     // the text is exactly "0": nothing happens
    NotNumber,   // not a number (the not-a-number message was shown)
    BelowMinimum, // below -99 ("Penurunan harga maksimum -99%" was shown)
    Ask,         // the question may be asked with `factor`
};
// The check of the percentage of "Naik(+)/Turun(-)"; factor := p / 100 + 1
// when the question may be asked.
PriceChangeCheck CheckPriceChangePercent(const QString& text, double* factor, QWidget* parent = nullptr);
// Whether every price of the list of `mode` times `factor` stays within
// MaxPrice (core/number_limits.h); when one would not, a message names it
// and nothing is to change.
bool PriceChangeFits(int mode, double factor, QWidget* parent = nullptr);
QString PriceChangeTooLargeMsgText(const QString& kode);
