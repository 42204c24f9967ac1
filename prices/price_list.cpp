/*
 * Implements the price-list rules as free functions over the shared database globals. Each
 * function looks up the mode's list through PriceListOfMode or KoefListOfMode and compares codes
 * through PriceCodeKey. Writes go through the global DbRec and RecIndex with StoreDbRec,
 * UpdateDbRec or DeleteDbRec, and ReloadDatabase then rebuilds the lists. A save checks the entry,
 * picks the matching record or a free slot, and hands the write to WritePriceRecord. A delete
 * first checks the coefficient lines of the same mode. Messages are shown here, so callers only
 * move focus or refill their table from the returned result.
 */
#include "prices/price_list.h"

#include "ui/shown_figures.h"

#include <cmath>

#include "core/bill_entry.h"
#include "estimate/confirm_actions.h"
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "core/textutil.h"
#include "platform/dialogs.h"

namespace {
// Used by PriceInUseMsgText to break the message between the analysis code and the instruction.
const QChar CR(13);

// A price as its field shows it (Text4 of the price window): what a save
// of that text unchanged gives back.
QString PriceTextOf(double v) { return FloatToText(v); }

// The price the list shows for the record at `pos` (a stored value that is no
// number shows 0), else `stored`.
double ShownPrice(int mode, int32_t pos, double stored) {
    // Scans the whole list for the record number. When the mode has no list, or no item has that
    // record number, it falls back to the stored value.
    if (const std::vector<TATM>* list = PriceListOfMode(mode))
        for (const TATM& item : *list)
            if (item.RecNo == pos) return item.Harga;
    return stored;
}
}  // namespace

// ---- Texts --------------------------------------------------------------------------------------

QString PriceListCaption(int mode) {
    switch (mode) {
    case PriceModeTenaga: return QStringLiteral("Daftar Harga Tenaga") + QStringLiteral(" Kerja");
    case PriceModeMaterial: return QStringLiteral("Daftar Harga Material");
    case PriceModeAlat: return QStringLiteral("Daftar Harga Alat");
    // A mode outside the three lists gets a caption of one space, the same title buildControls
    // starts with.
    default: return QStringLiteral(" ");
    }
}

QString PriceDisplayFormat() { return QStringLiteral("###,##0.#0"); }
QString CodeRequiredMsgText() {
    return QStringLiteral("Kode harus diisi (tidak boleh kosong atau 0)");
}
QString DeleteCodeMsgText() { return QStringLiteral("Isi dulu kode yang akan dihapus"); }
QString CodeFreeMsgText() { return QStringLiteral("Kode belum terpakai..."); }
QString PriceUpdatedText() { return QStringLiteral("Data Sudah diperbarui"); }
QString PriceAddedText() { return QStringLiteral("Data sudah ditambahkan"); }
QString PriceDeletedText() { return QStringLiteral("Data Sudah dihapus"); }
QString DeleteFailedText() { return QStringLiteral("Proses Gagal"); }

QString PriceInUseMsgText(const QString& kodeAnalisis) {
    return QStringLiteral("Data masih digunakan untuk kode analisis ") + kodeAnalisis + CR +
           QStringLiteral(" Hapus dahulu Kode Analisis tersebut dari menu AHS");
}

// ---- Codes ----------------------------------------------------------------------------------------

QString PriceCodeKey(const QString& code) {
    // The code is cut before it is lowered, so the key is what the stored field can hold. For
    // example "ABCDEFGHIJ" gives "abcdefgh", which matches an item stored as "ABCDEFGH".
    return LowerAZ(CutToCapacity(code, RecordLayout::Atm::KodeCap));
}

int FindPriceItem(int mode, const QString& code) {
    const std::vector<TATM>* list = PriceListOfMode(mode);
    if (!list) return -1;
    const QString key = PriceCodeKey(code);
    for (size_t i = 0; i < list->size(); ++i)
        if (LowerAZ((*list)[i].Kode) == key) return static_cast<int>(i);
    return -1;
}

// ---- Saving ------------------------------------------------------------------------------------------

void WritePriceRecord(int mode, const TPriceEntry& entry, double harga, int32_t pos, bool keepStored) {
    // DbRec is reset, so a new record has zero in every field not set below. For an update, only
    // the flagged fields reach the file.
    DbRec = TATM{};
    DbRec.Kind = PriceKindOfMode(mode);
    DbRec.Kode = entry.Kode;
    DbRec.Uraian = entry.Uraian;
    DbRec.Satuan = entry.Satuan;
    DbRec.Harga = harga;
    DbRec.KodeDivisi = entry.Keterangan;
    if (keepStored) {
        // An update writes what differs from the record as stored: a field
        // shown and saved again unchanged keeps its bytes (a price the loader
        // could not use, a code in the letter case it was typed in), and so
        // do the fields this window does not show (the mobilisation cost).
        namespace F = AtmField;
        namespace L = RecordLayout::Atm;
        const TATM stored = DecodeAtm(DbFile.ReadRecord(pos));
        // Kind is always among the written fields, so an update also writes the mode's kind into
        // the record.
        uint32_t fields = F::Kind;
        if (CutToCapacity(entry.Kode, L::KodeCap) != stored.Kode) fields |= F::Kode;
        if (CutToCapacity(entry.Uraian, L::UraianCap) != stored.Uraian) fields |= F::Uraian;
        if (CutToCapacity(entry.Satuan, L::SatuanCap) != stored.Satuan) fields |= F::Satuan;
        if (CutToCapacity(entry.Keterangan, L::KodeDivisiCap) != stored.KodeDivisi) fields |= F::KodeDivisi;
        // The price is compared by its shown text, against the price the list shows, because that
        // is what filled the field. A stored 1234.5 saved back as the text it showed gives the
        // same text, so the stored bytes stay.
        if (PriceTextOf(harga) != PriceTextOf(ShownPrice(mode, pos, stored.Harga))) fields |= F::Harga;
        UpdateDbRec(pos, fields);
    } else {
        StoreDbRec(pos);
    }
    // DbRec is left describing the record just written, including its position.
    DbRec.RecNo = pos;
}

TPriceSaveResult SavePriceItem(int mode, const TPriceEntry& entry, QWidget* parent) {
    TPriceSaveResult r;
    // Only the exact text "0" is refused besides an empty code.
    if (entry.Kode.isEmpty() || entry.Kode == QLatin1String("0")) {
        Dialogs::message(CodeRequiredMsgText(), parent);
        r.focus = PriceField::Kode;
        return r;
    }
    // The fields are checked in screen order. The first empty one gets the focus, and the message
    // is shown only once.
    const std::pair<const QString*, PriceField> required[] = {
        {&entry.Uraian, PriceField::Uraian},
        {&entry.Satuan, PriceField::Satuan},
        {&entry.Harga, PriceField::Harga},
    };
    for (const auto& [text, field] : required) {
        if (text->isEmpty()) {
            ShowEmptyFieldMsg(parent);
            r.focus = field;
            return r;
        }
    }
    // The lookup comes before parsing so the hidden-figure case below can reuse the stored price.
    // For a mode that is not a price list, found stays -1.
    const int found = IsPriceMode(mode) ? FindPriceItem(mode, entry.Kode) : -1;
    std::optional<double> harga = ParseNumber(entry.Harga);
    // A stored price no field shows is shown "?????": saved so, it stays.
    if (!harga && found >= 0 && IsHiddenFigureText(entry.Harga)) harga = (*PriceListOfMode(mode))[size_t(found)].Harga;
    if (!harga) {
        ShowNotNumberMsg(parent);
        r.focus = PriceField::Harga;
        return r;
    }
    // A mode outside the price lists passes every check but writes nothing. saved stays false and
    // focus stays None, so the window does nothing more.
    if (!IsPriceMode(mode)) return r;

    // The bound is for a price typed: the stored one saved again as the
    // field shows it (a database written before the bound) is taken.
    const bool typed = found < 0 || PriceTextOf(*harga) != PriceTextOf((*PriceListOfMode(mode))[size_t(found)].Harga);
    if (typed && !IsWithinPrice(*harga)) {
        Dialogs::message(PriceTooLargeText(), parent);
        r.focus = PriceField::Harga;
        return r;
    }
    if (found >= 0) {
        r.recNo = (*PriceListOfMode(mode))[size_t(found)].RecNo;
        WritePriceRecord(mode, entry, *harga, r.recNo, true);
    } else {
        int32_t pos = 0;
        // FindFreeDbSlot reports a reusable position through RecIndex. Without one, the new record
        // goes one past RecIndex.
        if (FindFreeDbSlot())
            pos = RecIndex;
        else
            pos = RecIndex + 1;
        r.recNo = pos;
        r.added = true;
        WritePriceRecord(mode, entry, *harga, pos, false);
    }
    // RecIndex is left on the written position whichever branch ran.
    RecIndex = r.recNo;
    r.saved = true;
    // The reload comes before the message, so the lists already hold the change while the message
    // is open.
    ReloadDatabase();
    Dialogs::message(r.added ? PriceAddedText() : PriceUpdatedText(), parent);
    return r;
}

// ---- Deleting ---------------------------------------------------------------------------------------------

QString FindUsingAnalysis(int mode, const QString& code) {
    const std::vector<TATM>* lines = KoefListOfMode(mode);
    if (!lines) return {};
    const QString key = PriceCodeKey(code);
    // Only the first analysis that uses the code is reported.
    for (const TATM& line : *lines)
        if (LowerAZ(line.Kode) == key) return line.KodeAnalisis;
    return {};
}

TPriceDeleteResult DeletePriceItem(int mode, const QString& code, QWidget* parent,
                                   const std::function<void()>& afterReload) {
    TPriceDeleteResult r;
    if (code.isEmpty()) {
        r.status = PriceDeleteStatus::CodeRequired;
        Dialogs::message(DeleteCodeMsgText(), parent);
        return r;
    }
    // The usage check comes before the existence check. A code that an analysis uses but the price
    // list lacks therefore reports InUse, not NotFound.
    const std::vector<TATM>* lines = KoefListOfMode(mode);
    if (lines) {
        const QString key = PriceCodeKey(code);
        for (const TATM& line : *lines) {
            if (LowerAZ(line.Kode) != key) continue;
            r.status = PriceDeleteStatus::InUse;
            r.kodeAnalisis = line.KodeAnalisis;
            Dialogs::message(PriceInUseMsgText(line.KodeAnalisis), parent);
            return r;
        }
    }
    const int found = FindPriceItem(mode, code);
    if (found < 0) {
        r.status = PriceDeleteStatus::NotFound;
        Dialogs::message(DeleteFailedText(), parent);
        return r;
    }
    r.recNo = (*PriceListOfMode(mode))[size_t(found)].RecNo;
    // DeleteDbRec is given no position, so RecIndex is set to the item's record just before it.
    RecIndex = r.recNo;
    DeleteDbRec();
    r.status = PriceDeleteStatus::Deleted;
    ReloadDatabase();
    // The refill runs after the reload, so it reads the new list, and before the message, so the
    // table is already current when the message shows.
    if (afterReload) afterReload();
    Dialogs::message(PriceDeletedText(), parent);
    return r;
}

// ---- Searching ------------------------------------------------------------------------------------------

std::vector<int> SearchPriceList(int mode, const QString& text) {
    std::vector<int> rows;
    const std::vector<TATM>* list = PriceListOfMode(mode);
    if (!list) return rows;
    // Both sides are lowered, so "sem" finds "Semen Portland". An empty key takes every item.
    const QString key = LowerAZ(text);
    for (size_t i = 0; i < list->size(); ++i)
        if (key.isEmpty() || LowerAZ((*list)[i].Uraian).contains(key)) rows.push_back(int(i));
    return rows;
}

// ---- Raising or lowering ----------------------------------------------------------------------------------

QString PriceChangeTooLargeMsgText(const QString& kode) {
    // The code is escaped before it is put into the message, so control characters in a code are
    // not shown raw.
    return QStringLiteral("Harga %1 akan melebihi batas harga: harga tidak diubah. ").arg(EscapedControlText(kode)) +
           PriceTooLargeText();
}

bool PriceChangeFits(int mode, double factor, QWidget* parent) {
    const std::vector<TATM>* list = PriceListOfMode(mode);
    // Without a list nothing can overflow. The caller's own mode check decides whether anything
    // happens.
    if (!list) return true;
    // A price stored beyond the bound (a database written before it) may be
    // lowered, or kept by a change that leaves it no larger; a change never
    // makes a price beyond the bound that was not.
    for (const TATM& item : *list)
        if (const double v = factor * item.Harga;
            !IsWithinPrice(v) && !(std::isfinite(v) && std::fabs(v) <= std::fabs(item.Harga))) {
            // Reached when a result is out of bound and either grows in size or is not finite. A
            // price P already beyond the bound with factor 0.5 gives P/2 and passes, while factor
            // 1.1 stops the whole change. The first offending item is named, and nothing has
            // changed yet.
            Dialogs::message(PriceChangeTooLargeMsgText(item.Kode), parent);
            return false;
        }
    return true;
}

PriceChangeCheck CheckPriceChangePercent(const QString& text, double* factor, QWidget* parent) {
    // Only the exact text "0" does nothing. "0,0" parses and goes on to Ask with factor 1.
    if (text == QLatin1String("0")) return PriceChangeCheck::Nothing;
    const std::optional<double> p = ParseNumber(text);
    if (!p) {
        ShowNotNumberMsg(parent);
        return PriceChangeCheck::NotNumber;
    }
    // NumValue is set before the minimum check, so it holds the percentage even when it is
    // refused.
    NumValue = *p;
    // -99 is still allowed and gives factor 0.01. Likewise "10" gives 1.1 and "-25" gives 0.75.
    if (*p < -99.0) {
        Dialogs::message(NaikTurunMinimumMsgText(), parent);
        return PriceChangeCheck::BelowMinimum;
    }
    if (factor) *factor = *p / 100.0 + 1.0;
    return PriceChangeCheck::Ask;
}
