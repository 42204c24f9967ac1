#include "prices/coefficients.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "platform/dialogs.h"

namespace {

using namespace RecordLayout;

QString Key(const QString& code, int capacity) { return LowerAZ(CutToCapacity(code, capacity)); }

// Writes one new coefficient line at `pos` through the staged database writer.
void WriteKoefLine(uint8_t kind, const QString& kodeDivisi, const QString& kodeAnalisis,
                   const QString& kode, double koef, int32_t pos) {
    DbWriteKind = kind;
    DbWriteKodeDivisi = kodeDivisi;
    DbWriteKodeAnalisis = kodeAnalisis;
    DbWriteKode = kode;
    DbWriteKoefisien = koef;
    DbWriteUraian.clear();
    DbWriteSatuan.clear();
    DbWriteHarga = 0.0;
    RecIndex = pos;
    WriteDbRec();
}

// A line already stored, written again with the codes the user works with:
// the open analysis (its division and code as the catalogue window holds
// them) and the resource code. A code stored in another letter case takes
// the one picked, so that the line names its price item again (the unit
// price matches resource codes as they are written). The coefficient is
// written when `koef` is set. A code that reads as stored keeps its bytes,
// and so do the fields a line does not use (its texts and price).
void RewriteKoefLine(int32_t pos, const QString& kodeDivisi, const QString& kodeAnalisis, const QString& kode,
                     std::optional<double> koef) {
    ReadDbRec(pos);
    const TATM stored = DbRec;
    DbRec.KodeDivisi = CutToCapacity(kodeDivisi, Atm::KodeDivisiCap);
    DbRec.KodeAnalisis = CutToCapacity(kodeAnalisis, Atm::KodeAnalisisCap);
    DbRec.Kode = CutToCapacity(kode, Atm::KodeCap);
    if (koef) DbRec.Koefisien = *koef;
    namespace F = AtmField;
    const uint32_t fields = ChangedAtmFields(stored, DbRec) & (F::KodeDivisi | F::KodeAnalisis | F::Kode);
    UpdateDbRec(pos, fields | (koef ? F::Koefisien : 0u));
}

// A computed coefficient the copy may write: within what the window takes,
// or no larger than a figure already stored that it comes from (a database
// written before the bound keeps working).
bool CopiedKoefFits(double v, double largestStored) {
    return IsWithinQuantity(v) || (std::isfinite(v) && std::fabs(v) <= largestStored);
}

std::vector<int> SearchByUraian(const std::vector<TATM>& list, const QString& text) {
    const QString t = LowerAZ(text);
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i)
        if (t.isEmpty() || LowerAZ(list[i].Uraian).contains(t)) out.push_back(int(i));
    return out;
}

}  // namespace

bool IsResourceCategory(int category) {
    return category == CategoryAlat || category == CategoryTenaga || category == CategoryMaterial;
}

const std::vector<TATM>* PriceListOfCategory(int category) {
    switch (category) {
    case CategoryAlat: return &AlatList;
    case CategoryTenaga: return &TenagaList;
    case CategoryMaterial: return &MaterialList;
    default: return nullptr;
    }
}

const std::vector<TATM>* KoefListOfCategory(int category) {
    switch (category) {
    case CategoryAlat: return &KoefAlatList;
    case CategoryTenaga: return &KoefTenagaList;
    case CategoryMaterial: return &KoefMaterialList;
    default: return nullptr;
    }
}

uint8_t KoefKindOfCategory(int category) {
    switch (category) {
    case CategoryAlat: return akKoefAlat;
    case CategoryTenaga: return akKoefTenaga;
    case CategoryMaterial: return akKoefMaterial;
    default: return 0;
    }
}

QString GroupLabelText(int category) {
    switch (category) {
    case CategoryAlat: return QStringLiteral("Kode Alat");
    case CategoryTenaga: return QStringLiteral("Kode Tenaga Kerja");
    case CategoryMaterial: return QStringLiteral("Kode Material");
    default: return QStringLiteral("Kode");
    }
}

// ---- Texts ------------------------------------------------------------------------------------------

QString KoefPriceFormat() { return QStringLiteral("###,##0.#0"); }
QString KoefShareFormat() { return QStringLiteral("##0.#0"); }
QString NoResourceMsgText() {
    return QStringLiteral(
        "Kode material/alat/tenaga kerja masih kosong, Pilih kode material/alat/tenaga kerja dari "
        "tabel sebelah kiri dengan klik pada bagian yang diinginkan.");
}
QString PickFromTableMsgText() {
    return QStringLiteral(
        "Pilihlah dari tabel sebelah kiri dengan klik mouse pada item yang dimaksudkan.");
}
QString SelectRowToDeleteMsgText() {
    return QStringLiteral("Pilih dahulu data yang akan dihapus dari tabel 1.");
}
QString DeleteFailedMsgText() { return QStringLiteral("Data gagal Terhapus..."); }
QString MultiplierMsgText() {
    return QStringLiteral("Pengali Koefisien harus diisi dengan angka selain 0");
}
QString NoSourceMsgText() {
    return QStringLiteral("Pilih dahulu kode analisis asal dari Daftar Analisis");
}
QString NothingCopiedMsgText() { return QStringLiteral("Tidak ada Data yang Tersalin..."); }

// ---- Lines and totals ---------------------------------------------------------------------------------

std::vector<TKoefRow> KoefRowsOfAnalysis(int category, const QString& kodeAnalisisExact) {
    std::vector<TKoefRow> rows;
    const std::vector<TATM>* koef = KoefListOfCategory(category);
    const std::vector<TATM>* prices = PriceListOfCategory(category);
    if (!koef || !prices) return rows;
    for (const TATM& line : *koef) {
        if (line.KodeAnalisis != kodeAnalisisExact) continue;
        for (const TATM& item : *prices) {
            if (item.Kode != line.Kode || item.Kode.isEmpty()) continue;
            rows.push_back(TKoefRow{item.Kode, item.Uraian, line.Koefisien, line.RecNo});
        }
    }
    return rows;
}

TAhspTotals ComputeAhspTotals(int category, const QString& kodeAnalisis) {
    TAhspTotals t;
    CurKodeAnalisis = LowerAZ(kodeAnalisis);
    ComputeHargaSatuanAhsp();
    t.Total = HargaSatuanAnalisis;
    switch (category) {
    case CategoryAlat: t.Subtotal = JumlahAlat; break;
    case CategoryTenaga: t.Subtotal = JumlahTenaga; break;
    case CategoryMaterial: t.Subtotal = JumlahMaterial; break;
    default: break;
    }
    // A figure wider than the window shows "?????" (the window says so).
    t.Caption = QStringLiteral("Total AHSP = ") + ShownFigure(KoefPriceFormat(), t.Total);
    if (t.Total == 0.0)
        t.Label10 = QStringLiteral("0");
    else
        t.Label10 = ShownFigure(KoefPriceFormat(), t.Subtotal) + QStringLiteral(" (") +
                    ShownFigure(KoefShareFormat(), t.Subtotal / t.Total * 100.0) + QStringLiteral("%)");
    return t;
}

// ---- Saving and deleting a line -------------------------------------------------------------------------

TKoefSaveResult SaveKoefLine(int category, const QString& kodeDivisi, const QString& kodeAnalisis,
                             const QString& kodeResource, const QString& koefText, QWidget* parent) {
    TKoefSaveResult r;
    if (kodeResource.isEmpty()) {
        Dialogs::message(NoResourceMsgText(), parent);
        r.status = KoefSave::NoResource;
        return r;
    }
    if (koefText.isEmpty()) {
        ShowEmptyFieldMsg(parent);
        r.status = KoefSave::EmptyKoef;
        return r;
    }
    const std::optional<double> koef = ParseNumber(koefText);
    if (!koef) {
        ShowNotNumberMsg(parent);
        r.status = KoefSave::NotNumber;
        return r;
    }
    const std::vector<TATM>* lines = KoefListOfCategory(category);
    if (!lines) return r;
    TempText = LowerAZ(kodeDivisi);
    CurKodeAnalisis = LowerAZ(kodeAnalisis);
    const QString d = Key(kodeDivisi, Atm::KodeDivisiCap), a = Key(kodeAnalisis, Atm::KodeAnalisisCap),
                  k = Key(kodeResource, Atm::KodeCap);
    uint8_t kind = KoefKindOfCategory(category);
    r.added = true;
    const TATM* stored = nullptr;
    for (const TATM& l : *lines) {
        if (LowerAZ(l.KodeDivisi) == d && LowerAZ(l.KodeAnalisis) == a && LowerAZ(l.Kode) == k) {
            r.recNo = l.RecNo;
            r.added = false;
            stored = &l;
            break;
        }
    }
    // The bound is for a figure typed: the stored one saved again as the
    // field shows it (a database written before the bound) is taken.
    const bool typed = !stored || FloatToText(*koef) != FloatToText(stored->Koefisien);
    if (typed && !IsWithinQuantity(*koef)) {
        Dialogs::message(QuantityTooLargeText(), parent);
        r.status = KoefSave::TooLarge;
        return r;
    }
    if (r.added) {
        r.recNo = DbWritePosition();
        WriteKoefLine(kind, kodeDivisi, kodeAnalisis, kodeResource, *koef, r.recNo);
    } else {
        // The codes as picked, always; the coefficient shown and saved again
        // unchanged keeps its stored bytes.
        RewriteKoefLine(r.recNo, kodeDivisi, kodeAnalisis, kodeResource,
                        typed ? std::optional<double>(*koef) : std::nullopt);
    }
    r.status = KoefSave::Saved;
    ReloadDatabase();
    return r;
}

KoefDelete DeleteKoefLine(int category, const QString& kodeResource, int rowCount, const QString& rowKode,
                          const QString& rowRecNo, QWidget* parent) {
    if (kodeResource.isEmpty()) {
        ShowEmptyFieldMsg(parent);
        return KoefDelete::EmptyCode;
    }
    if (rowCount <= 0) return KoefDelete::NoRows;
    if (rowKode != kodeResource) {
        Dialogs::message(SelectRowToDeleteMsgText(), parent);
        return KoefDelete::WrongRow;
    }
    const std::optional<int> pos = ParseInteger(rowRecNo);
    const std::vector<TATM>* lines = KoefListOfCategory(category);
    if (pos && lines) {
        for (const TATM& l : *lines) {
            if (l.RecNo != *pos) continue;
            RecIndex = l.RecNo;
            DeleteDbRec();
            ReloadDatabase();
            return KoefDelete::Deleted;
        }
    }
    Dialogs::message(DeleteFailedMsgText(), parent);
    return KoefDelete::NotFound;
}

// ---- Searches --------------------------------------------------------------------------------------------

std::vector<int> SearchAnalisisByUraian(const QString& text) { return SearchByUraian(AnalisisList, text); }

std::vector<int> SearchPricesByUraian(int category, const QString& text) {
    const std::vector<TATM>* list = PriceListOfCategory(category);
    return list ? SearchByUraian(*list, text) : std::vector<int>{};
}

// ---- Copying coefficients -----------------------------------------------------------------------------------

bool CheckMultiplier(const QString& kaliText, QWidget* parent) {
    if (kaliText.isEmpty() || kaliText == QStringLiteral("0")) {
        Dialogs::message(MultiplierMsgText(), parent);
        return false;
    }
    return true;
}

TKoefCopyResult CopyKoefLines(int category, const QString& kodeDivisi, const QString& kodeAnalisis,
                              const QString& sourceKode, const QString& kaliText, QWidget* parent,
                              const std::function<void()>& afterReload) {
    TKoefCopyResult r;
    if (!CheckMultiplier(kaliText, parent)) {
        r.status = KoefCopy::BadMultiplier;
        return r;
    }
    if (sourceKode.isEmpty()) {
        Dialogs::message(NoSourceMsgText(), parent);
        r.status = KoefCopy::NoSource;
        return r;
    }
    const std::optional<double> k = ParseNumber(kaliText);
    if (!k) {
        ShowNotNumberMsg(parent);
        r.status = KoefCopy::NotNumber;
        return r;
    }
    const std::vector<TATM>* lines = KoefListOfCategory(category);
    if (!lines) return r;
    const uint8_t kind = KoefKindOfCategory(category);
    CurKodeAnalisis = LowerAZ(kodeAnalisis);
    const QString target = Key(kodeAnalisis, Atm::KodeAnalisisCap);
    const QString source = Key(sourceKode, Atm::KodeAnalisisCap);

    // The target's lines of the group, kept up to date as they are written,
    // so that every addition counts.
    struct Scratch {
        QString kode;
        double koef;
        int32_t pos;
    };
    std::vector<Scratch> scratch;
    for (const TATM& l : *lines)
        if (LowerAZ(l.KodeAnalisis) == target) scratch.push_back(Scratch{l.Kode, l.Koefisien, l.RecNo});

    // The source lines as they were before the copy (the list is not read
    // again until the end).
    const std::vector<TATM> sourceLines = *lines;
    // Every sum the copy will write, reckoned first: a coefficient beyond
    // what the window takes refuses the whole copy.
    {
        std::vector<std::pair<QString, double>> sums;
        for (const Scratch& e : scratch) sums.emplace_back(e.kode, e.koef);
        for (const TATM& s : sourceLines) {
            if (LowerAZ(s.KodeAnalisis) != source) continue;
            auto t = std::find_if(sums.begin(), sums.end(), [&](const auto& e) { return e.first == s.Kode; });
            const double v = t != sums.end() ? *k * s.Koefisien + t->second : *k * s.Koefisien;
            const double largest = std::max(std::fabs(s.Koefisien), t != sums.end() ? std::fabs(t->second) : 0.0);
            if (!CopiedKoefFits(v, largest)) {
                Dialogs::message(QuantityTooLargeText(), parent);
                r.status = KoefCopy::TooLarge;
                return r;
            }
            if (t != sums.end())
                t->second = v;
            else
                sums.emplace_back(s.Kode, v);
        }
    }
    bool written = false;
    for (const TATM& s : sourceLines) {
        if (LowerAZ(s.KodeAnalisis) != source) continue;
        Scratch* t = nullptr;
        for (Scratch& e : scratch)
            if (e.kode == s.Kode) {
                t = &e;
                break;
            }
        if (t) {
            t->koef = *k * s.Koefisien + t->koef;
            // The target's own resource code, under the open analysis.
            RewriteKoefLine(t->pos, kodeDivisi, kodeAnalisis, t->kode, t->koef);
            ++r.updated;
        } else {
            const int32_t pos = DbWritePosition();
            const double v = *k * s.Koefisien;
            WriteKoefLine(kind, kodeDivisi, kodeAnalisis, s.Kode, v, pos);
            scratch.push_back(Scratch{s.Kode, v, pos});
            ++r.added;
        }
        written = true;
    }
    if (!written) {
        Dialogs::message(NothingCopiedMsgText(), parent);
        r.status = KoefCopy::Nothing;
        return r;
    }
    ReloadDatabase();
    if (afterReload) afterReload();
    ShowSavedMsg(parent);
    r.status = KoefCopy::Copied;
    return r;
}
