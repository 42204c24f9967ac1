/*
 * Builds and presents the six lists of the recapitulation window. BuildRekapRows runs the
 * collector for the mode, which fills the global RekapList (modes 1..3) or UniqueItems (modes
 * 4..6), and copies the result into TRekapRow values. Callers then total, check, filter and format
 * those values. RevisiHargaRekap writes one new price to the database and reloads it, so any list
 * built earlier must be rebuilt afterwards. The remaining functions return the window's fixed
 * texts and number formats.
 */
#include "documents/recap/recap_list.h"

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "documents/paper/collectors.h"
#include "platform/shown_text.h"

bool IsRekapMode(int mode) { return mode >= 1 && mode <= 3; }
bool IsBoronganMode(int mode) { return mode >= 4 && mode <= 6; }

namespace {

// Koefisien holds the resource's total quantity here, so Total is price × quantity; HargaFaktor is
// not applied.
std::vector<TRekapRow> FromRekapList() {
    std::vector<TRekapRow> rows;
    rows.reserve(RekapList.size());
    for (const TATM& r : RekapList)
        rows.push_back({r.Kode, r.Uraian, r.Satuan, r.Harga, r.Koefisien, r.Harga * r.Koefisien});
    return rows;
}

// HargaFaktor scales both the price and the amount. For example, HargaSatuan 1000, factor 1.1 and
// Volume 3 give Harga 1100 and Total 3300.
std::vector<TRekapRow> FromUniqueItems() {
    std::vector<TRekapRow> rows;
    rows.reserve(UniqueItems.size());
    for (const TVorb& u : UniqueItems) {
        const double harga = HargaFaktor * u.HargaSatuan;
        rows.push_back({u.KodeAnalisis, u.Uraian, u.Satuan, harga, u.Volume, HargaFaktor * u.HargaSatuan * u.Volume});
    }
    return rows;
}

std::vector<TATM>* PriceListOfRekap(int mode) {
    switch (mode) {
    case 1: return &AlatList;
    case 2: return &TenagaList;
    case 3: return &MaterialList;
    default: return nullptr;
    }
}

// Any mode other than 1 or 2 maps to akMaterial. This is only reached after PriceListOfRekap has
// returned a list, so only mode 3 takes this default.
uint8_t PriceKindOfRekap(int mode) {
    switch (mode) {
    case 1: return akAlat;
    case 2: return akTenaga;
    default: return akMaterial;
    }
}

}  // namespace

// A mode outside 1..6 runs no collector and returns an empty list.
std::vector<TRekapRow> BuildRekapRows(int mode) {
    switch (mode) {
    case 1: BuildRekapAlat(); return FromRekapList();
    case 2: BuildRekapTenaga(); return FromRekapList();
    case 3: BuildRekapMaterial(); return FromRekapList();
    case 4: CollectBoronganTenaga(); return FromUniqueItems();
    case 5: CollectBoronganMaterial(); return FromUniqueItems();
    case 6: CollectBoronganAlat(); return FromUniqueItems();
    default: return {};
    }
}

// Sums the unrounded amounts, so the total can differ from the sum of the rounded texts shown in
// the grid.
double RekapTotal(const std::vector<TRekapRow>& rows) {
    double total = 0;
    for (const TRekapRow& r : rows) total += r.Total;
    return total;
}

// Every row can pass and the sum can still fail, which is why the total is checked on its own at
// the end.
bool IsRekapListComputable(const std::vector<TRekapRow>& rows) {
    for (const TRekapRow& r : rows)
        if (!IsUsableTotal(r.Harga) || !IsUsableTotal(r.Volume) || !IsUsableTotal(r.Total)) return false;
    return IsUsableTotal(RekapTotal(rows));
}

std::vector<TRekapRow> FilterRekapRows(const std::vector<TRekapRow>& rows, const QString& search) {
    // An empty search returns a copy of every row.
    if (search.isEmpty()) return rows;
    // Both sides are lower-cased, so "Semen" matches "semen". Only Uraian is searched; Kode and
    // Satuan are not.
    const QString key = search.toLower();
    std::vector<TRekapRow> out;
    for (const TRekapRow& r : rows)
        if (r.Uraian.toLower().contains(key)) out.push_back(r);
    return out;
}

// The plain columns 7..9 carry full precision for later reading, while columns 3, 4 and 6 are
// rounded for display.
QStringList RekapGridCells(const TRekapRow& r) {
    return {r.Kode,
            r.Uraian,
            ShownFigure(RekapMoneyFormat(), r.Harga),
            ShownFigure(RekapQuantityFormat(), r.Volume),
            r.Satuan,
            ShownFigure(RekapMoneyFormat(), r.Total),
            FloatToText(r.Harga),
            FloatToText(r.Volume),
            FloatToText(r.Total)};
}

RevisiHasil RevisiHargaRekap(int mode, const QString& kode, double harga) {
    std::vector<TATM>* list = PriceListOfRekap(mode);
    if (!list) return RevisiHasil::NotFound;
    // The code is matched exactly: two items whose codes differ only in
    // letter case are two resources, and the list rows carry the stored code.
    const TATM* entry = nullptr;
    // Stops at the first entry with the code, so when codes repeat only the earliest entry is
    // revised.
    for (const TATM& e : *list)
        if (e.Kode == kode) {
            entry = &e;
            break;
        }
    if (!entry) return RevisiHasil::NotFound;
    // The entry is copied, so the RecNo used below does not depend on the list while the record is
    // read, written and the database reloaded.
    const TATM found = *entry;
    // The price alone is revised: its texts, the mobilisation cost of
    // equipment, RecNo and every other byte stay as stored.
    ReadDbRec(found.RecNo);
    // Only Kind and Harga are named in the field mask passed to UpdateDbRec; the rest of the
    // record read back is left as stored.
    DbRec.Kind = PriceKindOfRekap(mode);
    DbRec.Harga = harga;
    namespace F = AtmField;
    UpdateDbRec(found.RecNo, F::Kind | F::Harga);
    DbRec.RecNo = found.RecNo;
    // Reloading makes the price lists carry the new price.
    ReloadDatabase();
    return RevisiHasil::Revised;
}

// No decimals, so amounts are shown as whole numbers with thousands grouped.
QString RekapMoneyFormat() { return QStringLiteral("#,##0"); }
QString RekapQuantityFormat() { return QStringLiteral("#,##0.00##"); }

QString RekapHeading(int mode) {
    switch (mode) {
    case 1: return QStringLiteral("Rekapitulasi Sewa Alat (kenaikan =0%) yang ada Kode analisisnya");
    case 2: return QStringLiteral("Rekapitulasi Tenaga Kerja (kenaikan =0%) yang ada Kode analisisnya");
    case 3: return QStringLiteral("Rekapitulasi Material (kenaikan =0%) yang ada Kode analisisnya");
    // The heading is built from two literals; the resulting text is the same as one literal.
    case 4: return QStringLiteral("Harga Borongan per Analisis untuk Upah Tenaga") + QStringLiteral(" Kerja");
    case 5: return QStringLiteral("Harga Borongan per Analisis untuk") + QStringLiteral(" Material");
    case 6: return QStringLiteral("Harga Borongan per Analisis untuk") + QStringLiteral(" Sewa Alat");
    default: return {};
    }
}

QString RekapCaption(int mode) {
    switch (mode) {
    case 1: return QStringLiteral("Rekapitulasi Peralatan Pekerjaan");
    case 2: return QStringLiteral("Rekapitulasi Tenaga Kerja Pekerjaan");
    case 3: return QStringLiteral("Rekapitulasi Material Pekerjaan");
    case 4: return QStringLiteral("Borongan Tenaga Kerja");
    case 5: return QStringLiteral("Borongan Material");
    case 6: return QStringLiteral("Borongan Sewa Alat");
    default: return {};
    }
}

QString RekapRevisedMsgText() { return QStringLiteral("Data Sudah diupdate"); }

QString RekapCodeNotFoundMsgText(const QString& kode) {
    // The code passes through EscapedControlText before it goes into the message.
    return QStringLiteral("Kode \"") + EscapedControlText(kode) +
           QStringLiteral("\" tidak ada lagi pada daftar harga; harga tidak diubah.");
}

QString RekapNothingChosenMsgText() {
    return QStringLiteral("Pilih dulu salah satu baris pada tabel.");
}

QString RekapEmptyListMsgText() { return QStringLiteral("Daftar masih kosong."); }

QString BoronganNoteText() {
    return QStringLiteral("Harga borongan sudah termasuk kenaikan/penurunan harga (Naik(+)/(-)).");
}
