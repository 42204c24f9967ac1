/*
 * Computes the RAB workbook's figures and worksheet names as plain values. Products and sums are
 * taken in long double and stored as double. Every whole-rupiah figure goes through TruncRupiah.
 * The two analysis models differ only in the order in which they add the groups and in F, which
 * model 2 takes from the item. AcceptableSheetName turns a wanted name into one the workbook
 * accepts and that is not yet taken, and FormSheetName builds each model-2 form's name through it.
 */
#include "documents/rab/rab_sheet_figures.h"

#include <algorithm>
#include <cmath>

#include "core/numfmt.h"
#include "core/pricing.h"
#include "documents/paper/rab_totals.h"

namespace {

constexpr int kMaxSheetName = 31;

bool RefusedInSheetName(QChar c) {
    switch (c.unicode()) {
    case '[': case ']': case ':': case '*': case '?': case '/': case '\\': return true;
    // Every other character below 0x20 is a control character and is refused as well.
    default: return c.unicode() < 0x20;
    }
}

// Replaces an apostrophe at either end, which the workbook refuses.
void MendEnds(QString& name) {
    if (name.isEmpty()) return;
    if (name.front() == QLatin1Char('\'')) name.front() = QLatin1Char('_');
    if (name.back() == QLatin1Char('\'')) name.back() = QLatin1Char('_');
}

}  // namespace

double TruncRupiah(long double value) {
    // Example: 112999.99999999999 times 100 rounds to 11300000 cents, giving 113000.00, and trunc
    // keeps 113000; truncating directly would give 112999.
    const double cents = RoundHalfEven(double(value * 100.0L)) / 100.0;
    return std::trunc(cents);
}

double ItemAmount(double volume, double hargaSatuan) {
    return TruncRupiah(static_cast<long double>(volume) * hargaSatuan);
}

double ComponentAmount(double koefisien, double harga) {
    return double(static_cast<long double>(koefisien) * harga);
}

double AddAmount(double sum, double amount) { return double(static_cast<long double>(sum) + amount); }

TAnalisisTotals Model1Totals(double tenaga, double material, double alat, double hargaFaktor) {
    TAnalisisTotals t;
    t.d = double(static_cast<long double>(material) + tenaga + alat);
    t.e = double(static_cast<long double>(t.d) * (hargaFaktor - 1.0L));
    t.f = double(static_cast<long double>(hargaFaktor) * t.d);
    return t;
}

TAnalisisTotals Model2Totals(double tenaga, double material, double alat, double hargaFaktor,
                             double hargaSatuan) {
    TAnalisisTotals t;
    t.d = double(static_cast<long double>(tenaga) + alat + material);
    t.e = double(static_cast<long double>(t.d) * (hargaFaktor - 1.0L));
    t.f = hargaSatuan;
    return t;
}

// The percentage as typed, every digit: a workbook's text is as wide as its
// figure (no "?????").
QString OverheadPercentText(double hargaFaktor) { return FloatToText(PercentOfFactor(hargaFaktor)); }

// Example: a last component row of 30 with lowest row 28 gives 31, while a last row of 20 gives
// 28.
int FormTotalRow(int lastComponentRow, int lowestRow) { return std::max(lastComponentRow + 1, lowestRow); }

TRekapFigures RekapSheetFigures(double totalRab, double ppnPersen) {
    const long double total = totalRab;
    TRekapFigures f;
    f.a = TruncRupiah(total);
    // A, B and C are each truncated from the unrounded total, so C can differ from A + B by a
    // rupiah.
    f.b = TruncRupiah(static_cast<long double>(ppnPersen) * total / 100.0L);
    f.c = TruncRupiah((static_cast<long double>(ppnPersen) / 100.0L + 1.0L) * total);
    f.r = RoundedRabTotal(totalRab, ppnPersen);
    return f;
}

QString AcceptableSheetName(const QString& wanted, const QSet<QString>& takenFolded) {
    QString name = wanted;
    for (QChar& c : name)
        if (RefusedInSheetName(c)) c = QLatin1Char('_');
    // This runs before the cut, so an empty wanted name still becomes a one-character name.
    if (name.isEmpty()) name = QStringLiteral("_");
    name.truncate(kMaxSheetName);
    MendEnds(name);
    // The name is compared in case-folded form, because the names in takenFolded are already
    // case-folded.
    if (!takenFolded.contains(name.toCaseFolded())) return name;
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The base is cut so that base plus suffix fits in 31 characters; a 31-character name with
        // " (2)" keeps 27. MendEnds runs again because the cut can leave an apostrophe at the end.
        QString candidate = name.left(kMaxSheetName - int(suffix.size()));
        MendEnds(candidate);
        candidate += suffix;
        if (!takenFolded.contains(candidate.toCaseFolded())) return candidate;
    }
}

QString FormSheetName(int position, const QString& kodeAnalisis, const QSet<QString>& takenFolded) {
    return AcceptableSheetName(QString::number(position) + QLatin1Char('-') + kodeAnalisis, takenFolded);
}
