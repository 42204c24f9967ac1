/*
 * Computes the printed RAB set's figures without drawing anything: component line sums, an
 * analysis's D, E and F, division subtotals and the recapitulation. The analysis figures reuse the
 * workbook's Model1Totals and Model2Totals, so the print and the workbook add in the same order.
 * DivisionSubtotal works on the positions that IndexItemsByDivisi groups by division code, and
 * ComputeRekapFigures turns those subtotals into A, B, C and the rounded total.
 */
#include "documents/rab/rab_print_figures.h"

#include "core/textutil.h"
#include "documents/rab/rab_sheet_figures.h"
#include "documents/paper/rab_totals.h"

double ComponentLinesSum(const std::vector<TATM>& lines) {
    double sum = 0.0;
    for (const TATM& r : lines) sum += r.Harga * r.Koefisien;
    return sum;
}

namespace {

AnalisisFigures FromTotals(const TAnalisisTotals& t) { return {t.d, t.e, t.f}; }

// Items with any other SubDivisi are left out of every subtotal.
bool CountsInTotals(const TVorb& item) { return item.SubDivisi == 0 || item.SubDivisi == 2; }

}  // namespace

// The workbook's sheets and forms add the groups in the same orders.
AnalisisFigures AnalisisSheetFigures(double tenaga, double material, double alat, double hargaFaktor) {
    return FromTotals(Model1Totals(tenaga, material, alat, hargaFaktor));
}

AnalisisFigures AnalisisFormFigures(double tenaga, double material, double alat, double hargaFaktor) {
    // The printed form's F is D x factor; the workbook's form shows the
    // item's own unit price there instead.
    TAnalisisTotals t = Model2Totals(tenaga, material, alat, hargaFaktor, 0.0);
    // Model2Totals copies the stored unit price into F, here 0, so F is replaced with factor x D.
    t.f = double(static_cast<long double>(hargaFaktor) * t.d);
    return FromTotals(t);
}

QHash<QString, std::vector<int>> IndexItemsByDivisi(const std::vector<TVorb>& items) {
    QHash<QString, std::vector<int>> index;
    for (size_t i = 0; i < items.size(); ++i) index[items[i].KodeDivisi].push_back(int(i));
    return index;
}

double DivisionSubtotal(const std::vector<TVorb>& items, const std::vector<int>& positions) {
    double sum = 0.0;
    for (const int i : positions) {
        const TVorb& item = items[size_t(i)];
        if (CountsInTotals(item)) sum += item.Volume * item.HargaSatuan;
    }
    return sum;
}

RekapFigures ComputeRekapFigures(const std::vector<double>& subtotals, double ppnPersen) {
    RekapFigures r;
    for (const double s : subtotals) r.A += s;
    r.B = RoundHalfEven(ppnPersen * r.A / 100.0);
    // C is rounded from A directly, not from A + B. Example: A = 100.5 at 10 percent gives B = 10
    // and C = 111, while A + B is 110.5.
    r.C = RoundHalfEven((ppnPersen / 100.0 + 1.0) * r.A);
    r.R = RoundedRabTotal(r.A, ppnPersen);
    return r;
}

QString RekapWords(double rounded) { return Terbilang(rounded) + QStringLiteral(" rupiah."); }
