/*
 * Keeps a registry of Ya/Tidak handlers keyed by action code, plus the pending values that the
 * price-change and bill-deletion actions work on. An asker first checks the user's selection with
 * a Prepare function, which fills the pending values. Form19 then asks, and its buttons call
 * RunConfirmYa or RunConfirmTidak with ConfirmAction, which look up and run the registered
 * handler. The price change rewrites only the kind and the price of each record of one list,
 * inside one write batch. The deletions check a record's kind before freeing it.
 */
#include "estimate/confirm_actions.h"

#include "core/datafiles.h"
#include "estimate/main_window.h"
#include "estimate/confirm_window.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/numfmt.h"
#include "core/sorts.h"

#include "platform/dialogs.h"
#include "platform/shown_text.h"

#include <QPointer>
#include <QTableWidget>
#include <cmath>
#include <map>

namespace {

// Either function may be empty; an empty one makes its Run call return false, and Form19 then
// stays open.
struct Handlers {
    std::function<void()> ya;
    std::function<void()> tidak;
};

// A function-local static is built on first use, so registrations made during start-up find the
// map ready.
std::map<int, Handlers>& Registry() {
    static std::map<int, Handlers> registry;
    return registry;
}

// These hold the values between asking and answering; only SetPendingPriceChange and the Prepare
// functions write them.
TPendingPriceChange pendingPrice;
TPendingRabDelete pendingRab;

const QChar CR(13);

// Whether the document record at `pos` still holds a record of `kind`.
bool DocRecordIs(int32_t pos, uint8_t kind) {
    // Rejects a position beyond the file and a record whose kind has changed since the question;
    // ReadDocRec leaves the record in DocRec.
    if (pos < 0 || pos >= DocRecCount()) return false;
    ReadDocRec(pos);
    return DocRec.Kind == kind;
}

}  // namespace

// ---- Registration -------------------------------------------------------------------------

void RegisterConfirmAction(int code, std::function<void()> ya, std::function<void()> tidak) {
    // operator[] inserts or overwrites, so a second registration replaces both handlers.
    Registry()[code] = Handlers{std::move(ya), std::move(tidak)};
}

void UnregisterConfirmAction(int code) { Registry().erase(code); }

bool IsConfirmActionRegistered(int code) { return Registry().count(code) != 0; }

bool RunConfirmYa(int code) {
    auto it = Registry().find(code);
    if (it == Registry().end() || !it->second.ya) return false;
    // A copy: the handler may register or replace handlers itself.
    std::function<void()> ya = it->second.ya;
    ya();
    return true;
}

bool RunConfirmTidak(int code) {
    auto it = Registry().find(code);
    if (it == Registry().end() || !it->second.tidak) return false;
    // Copied for the same reason as the "Ya" handler.
    std::function<void()> tidak = it->second.tidak;
    tidak();
    return true;
}

// ---- Price lists by mode --------------------------------------------------------------------

bool IsPriceMode(int mode) {
    return mode == PriceModeTenaga || mode == PriceModeMaterial || mode == PriceModeAlat;
}

// ApplyPriceChange calls this only for modes that PriceListOfMode accepted, so the 0 default is
// never written there.
uint8_t PriceKindOfMode(int mode) {
    switch (mode) {
    case PriceModeTenaga: return akTenaga;
    case PriceModeMaterial: return akMaterial;
    case PriceModeAlat: return akAlat;
    default: return 0;
    }
}

std::vector<TATM>* PriceListOfMode(int mode) {
    switch (mode) {
    case PriceModeTenaga: return &TenagaList;
    case PriceModeMaterial: return &MaterialList;
    case PriceModeAlat: return &AlatList;
    default: return nullptr;
    }
}

const std::vector<TATM>* KoefListOfMode(int mode) {
    switch (mode) {
    case PriceModeTenaga: return &KoefTenagaList;
    case PriceModeMaterial: return &KoefMaterialList;
    case PriceModeAlat: return &KoefAlatList;
    default: return nullptr;
    }
}

// ---- Action 22 ----------------------------------------------------------------------------------

void SetPendingPriceChange(int mode, double factor) {
    pendingPrice.mode = mode;
    pendingPrice.factor = factor;
    // The global gets the factor too, so anything reading DaftarHargaFaktor sees the factor the
    // question was asked with.
    DaftarHargaFaktor = factor;
}

TPendingPriceChange PendingPriceChange() { return pendingPrice; }

QString PriceChangeQuestion() {
    return QStringLiteral("Anda yakin akan menaikkan/menurunkan semua harga?") + CR +
           QStringLiteral("Harga tidak dapat dikembalikan seperti semula...");
}

QString PriceChangeDoneText() { return QStringLiteral("Data Sudah diperbarui"); }

// Example: mode 5 with factor 1.1 turns a stored Harga of 2000 into 2200 for every material; mode
// 7 returns 0 and writes nothing.
int ApplyPriceChange(int mode, double factor) {
    const std::vector<TATM>* list = PriceListOfMode(mode);
    if (!list) return 0;
    const uint8_t kind = PriceKindOfMode(mode);
    // The list is not touched by the writes; it is read again at the end.
    const std::vector<TATM> items = *list;
    // All prices of the list change, or none does.
    TWriteBatch batch;
    for (const TATM& item : items) {
        // Only the price changes, every other byte of the record stays as it
        // is. The price is the stored one times the factor: a stored value
        // that is no number (read as 0 in the list) stays as it is.
        DbRec = DecodeAtm(DbFile.ReadRecord(item.RecNo));
        // A NaN or infinite price is skipped, yet it still counts in the returned items.size().
        if (!std::isfinite(DbRec.Harga)) continue;
        // The field mask limits the write to Kind and Harga, so Kind is set from the mode along
        // with the new price.
        DbRec.Kind = kind;
        DbRec.Harga = factor * DbRec.Harga;
        UpdateDbRec(item.RecNo, AtmField::Kind | AtmField::Harga);
    }
    // Commit is reached only after every update; the reload then brings the in-memory lists up to
    // the new prices.
    batch.Commit();
    ReloadDatabase();
    return static_cast<int>(items.size());
}

// ---- Actions 101 and 102 ---------------------------------------------------------------------

TPendingRabDelete PendingRabDelete() { return pendingRab; }

QString NoSelectionMsgText() {
    return QStringLiteral("Belum ada data yang dipilih. Klik kiri dulu data yang akan dihapus.");
}

QString StaleRowMsgText() {
    return QStringLiteral("Klik kiri dulu data yang akan dihapus, setelah itu baru klik kanan.");
}

QString DivisiQuestionLine() {
    return QStringLiteral("Divisi ini beserta semua item pekerjaannya akan dihapus?");
}

TDeleteQuestion PrepareDeleteRabItem(const QString& selRecNo, const QString& selNo,
                                     const QString& selKodeAnalisis) {
    TDeleteQuestion q;
    // An empty number means no item row was clicked, and that case gets its own message apart from
    // the stale one.
    if (selNo.isEmpty()) {
        q.result = DeleteAsk::NoSelection;
        q.message = NoSelectionMsgText();
        return q;
    }
    const std::optional<int> recNo = ParseInteger(selRecNo);
    const std::optional<int> nomor = ParseInteger(selNo);
    // Stale is the default answer: a text that is no integer, or no entry matching all three keys,
    // returns it unchanged.
    q.result = DeleteAsk::Stale;
    q.message = StaleRowMsgText();
    if (!recNo || !nomor) return q;
    for (const TVorb& item : RabItems) {
        // All three keys must match, so a selection whose position now holds a different entry is
        // refused.
        if (item.Nomor == *nomor && item.KodeAnalisis == selKodeAnalisis && item.RecNo == *recNo) {
            pendingRab.recNo = item.RecNo;
            pendingRab.kodeDivisi = item.KodeDivisi;
            RecIndex2 = item.RecNo;
            q.result = DeleteAsk::Ask;
            q.message.clear();
            // Lines are joined with CR, which Form19's DisplayText turns into line breaks.
            q.question = QStringLiteral("No: ") + QString::number(item.Nomor) + CR +
                         QStringLiteral("Analisis: ") + EscapedControlText(item.KodeAnalisis) + CR +
                         QStringLiteral("Uraian: ") + EscapedControlText(item.Uraian) + CR +
                         QStringLiteral("Akan dihapus?");
            return q;
        }
    }
    return q;
}

TDeleteQuestion PrepareDeleteRabDivisi(const QString& colNo, const QString& colKode,
                                       const QString& colRecNo) {
    TDeleteQuestion q;
    // There is no empty-selection case here: empty or non-numeric cells give the stale message.
    q.result = DeleteAsk::Stale;
    q.message = StaleRowMsgText();
    const std::optional<int> recNo = ParseInteger(colRecNo);
    const std::optional<int> nomor = ParseInteger(colNo);
    if (!recNo || !nomor) return q;
    for (const TVorb& d : RabDivisi) {
        if (d.Nomor == *nomor && d.KodeDivisi == colKode && d.RecNo == *recNo) {
            pendingRab.recNo = d.RecNo;
            pendingRab.kodeDivisi = d.KodeDivisi;
            RecIndex2 = d.RecNo;
            q.result = DeleteAsk::Ask;
            q.message.clear();
            q.question = QStringLiteral("No: ") + QString::number(d.Nomor) + CR +
                         QStringLiteral("Kode: ") + EscapedControlText(d.KodeDivisi) + CR +
                         EscapedControlText(d.Uraian) + CR +
                         DivisiQuestionLine();
            return q;
        }
    }
    return q;
}

void DeleteRabItem(const TPendingRabDelete& d) {
    // If the record was freed or changed since the question, nothing is written.
    if (!DocRecordIs(d.recNo, dkRabItem)) return;
    // The item and its division's records go together, or nothing goes.
    TWriteBatch batch;
    RecIndex = d.recNo;
    DeleteDocRec();
    FreeRealisasiOfItems({d.recNo});
    // The document is read again before the division check, so RabItems no longer holds the freed
    // item.
    LoadDocument();
    for (const TVorb& item : RabItems)
        if (item.KodeDivisi == d.kodeDivisi) {
            // Another item still uses the division, so only the item and its realised-work entries
            // go.
            batch.Commit();
            return;
        }
    // The division has no item left: free its records (every one with that code).
    const std::vector<TVorb> divisions = RabDivisi;
    // The loop runs over a copy, and every division record with the code is freed, not only the
    // first.
    for (const TVorb& div : divisions) {
        if (div.KodeDivisi != d.kodeDivisi || !DocRecordIs(div.RecNo, dkDivisi)) continue;
        RecIndex = div.RecNo;
        DeleteDocRec();
    }
    batch.Commit();
}

void DeleteRabDivisi(const TPendingRabDelete& d) {
    if (!DocRecordIs(d.recNo, dkDivisi)) return;
    // The division and its items go together, or nothing goes.
    TWriteBatch batch;
    RecIndex = d.recNo;
    DeleteDocRec();
    // The document is not reloaded here, so RabItems still lists the division's items, and each is
    // checked against the file before it is freed.
    const std::vector<TVorb> items = RabItems;
    std::vector<int32_t> freed;
    for (const TVorb& item : items) {
        if (item.KodeDivisi != d.kodeDivisi) continue;
        if (!DocRecordIs(item.RecNo, dkRabItem)) continue;
        RecIndex = item.RecNo;
        DeleteDocRec();
        freed.push_back(item.RecNo);
    }
    // Called once for all removed positions, with an empty list when no item matched.
    FreeRealisasiOfItems(freed);
    batch.Commit();
}

void ReloadBillNewestFirst() {
    LoadDocument();
    SortItemsByNomorDesc(RabDivisi);
    SortItemsByNomorDesc(RabItems);
}

// ---- The main window's askers and actions 101 and 102 ----------------------------------------

namespace {

void FinishBillDeletion(TForm1* form1) {
    // The window is enabled first. The reload and newest-first sort match ReloadBillNewestFirst
    // but go through the window's LoadDocument, and then both grids and the total are filled
    // again.
    form1->setEnabled(true);
    form1->LoadDocument();
    SortItemsByNomorDesc(RabDivisi);
    SortItemsByNomorDesc(RabItems);
    form1->FillRabDivisiGrid();
    form1->FillRabItemGrid();
    form1->ShowGrandTotal();
}

QString CellText(const QTableWidget* grid, int row, int col) {
    // An out-of-range row (currentRow is -1 with no selection), an out-of-range column or an empty
    // cell gives an empty text, which PrepareDeleteRabDivisi treats as stale.
    if (row < 0 || row >= grid->rowCount() || col >= grid->columnCount()) return {};
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

}  // namespace

void AskDeleteRabItem(TForm1* form1) {
    const TDeleteQuestion q = PrepareDeleteRabItem(SelItemRecNo, SelItemNo, SelItemKodeAnalisis);
    if (q.result != DeleteAsk::Ask) {
        Dialogs::message(q.message, form1);
        return;
    }
    // The pending values are already set by PrepareDeleteRabItem; Form19 stores the code and
    // disables form1.
    Form19Instance()->Ask(q.question, ConfirmDeleteRabItem, form1);
}

void AskDeleteRabDivisi(TForm1* form1) {
    const QTableWidget* grid = form1->StringGrid3;
    const int row = grid->currentRow();
    const TDeleteQuestion q =
        PrepareDeleteRabDivisi(CellText(grid, row, 1), CellText(grid, row, 2), CellText(grid, row, 4));
    if (q.result != DeleteAsk::Ask) {
        Dialogs::message(q.message, form1);
        return;
    }
    Form19Instance()->Ask(q.question, ConfirmDeleteRabDivisi, form1);
}

void InstallBillDeletion(TForm1* form1) {
    // Through QPointer, a handler that runs after the window is destroyed still deletes but skips
    // the refresh.
    QPointer<TForm1> main(form1);
    auto enableMain = [main]() {
        if (main) main->setEnabled(true);
    };
    RegisterConfirmAction(
        ConfirmDeleteRabItem,
        [main]() {
            DeleteRabItem(PendingRabDelete());
            if (main) FinishBillDeletion(main);
        },
        enableMain);
    RegisterConfirmAction(
        ConfirmDeleteRabDivisi,
        [main]() {
            DeleteRabDivisi(PendingRabDelete());
            if (main) FinishBillDeletion(main);
        },
        enableMain);
    // Each popup entry is connected only when the window has it.
    if (form1->mhHapus4) form1->InstallMenuHandler(form1->mhHapus4, [main]() {
        if (main) AskDeleteRabItem(main);
    });
    if (form1->mnHapus) form1->InstallMenuHandler(form1->mnHapus, [main]() {
        if (main) AskDeleteRabDivisi(main);
    });
}
