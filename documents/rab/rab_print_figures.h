#pragma once
// The figures of the printed RAB set, apart from where they are drawn:
// the sums of an analysis (D, E, F), the division subtotals of the RAB and
// the recapitulation's (A), (B), (C) and rounded total.
//
//   AnalisisFigures f = AnalisisSheetFigures(JumlahTenaga, JumlahMaterial, JumlahAlat, HargaFaktor);
//   f.D, f.E, f.F                       // "Jumlah A + B + C", overhead, unit price
//
//   const auto byDivisi = IndexItemsByDivisi(RabItems);
//   double sub = DivisionSubtotal(RabItems, byDivisi.value(kode));
//
//   RekapFigures r = ComputeRekapFigures(subtotals, PpnPersen);
//   RekapWords(r.R)                     // "... rupiah."
//
// Rules: sums are taken in list order in double precision, nothing is rounded
// but (B) and (C), which go to whole rupiah with halves to the even number;
// the rounded total comes from the total with PPN taken to whole cents first
// (RoundedRabTotal, documents/paper/rab_totals.h). Only items with SubDivisi 0 or 2
// carry amounts.
#include <QHash>
#include <QString>
#include <vector>

#include "core/records.h"

// ---- One analysis ---------------------------------------------------------------------------

// Sum of Harga x Koefisien over component lines (ListAnalisis*, documents/paper/collectors.h).
double ComponentLinesSum(const std::vector<TATM>& lines);

struct AnalisisFigures {
    double D = 0.0;  // labour + material + equipment
    double E = 0.0;  // D x (HargaFaktor - 1): overhead and profit
    double F = 0.0;  // D x HargaFaktor: the unit price of the work
};
// The model-1 sheet adds material, labour and equipment in that order; the
// model-2 form labour, equipment and material (the last bit can differ).
AnalisisFigures AnalisisSheetFigures(double tenaga, double material, double alat, double hargaFaktor);
AnalisisFigures AnalisisFormFigures(double tenaga, double material, double alat, double hargaFaktor);

// ---- The RAB by division --------------------------------------------------------------------

// Positions of the items of each division code (exact), list order kept.
QHash<QString, std::vector<int>> IndexItemsByDivisi(const std::vector<TVorb>& items);
// Sum of Volume x HargaSatuan over the items at `positions` that count in
// the totals (SubDivisi 0 or 2), in that order.
double DivisionSubtotal(const std::vector<TVorb>& items, const std::vector<int>& positions);

// ---- The recapitulation -------------------------------------------------------------------------

struct RekapFigures {
    double A = 0.0;  // the division subtotals added in order
    double B = 0.0;  // PPN: PpnPersen x A / 100 to whole rupiah, halves to even
    double C = 0.0;  // (PpnPersen / 100 + 1) x A to whole rupiah, halves to even
    double R = 0.0;  // the total with PPN cut to whole thousands ("DIBULATKAN")
};
RekapFigures ComputeRekapFigures(const std::vector<double>& subtotals, double ppnPersen);

// The rounded total in words: Terbilang(R) + " rupiah.".
QString RekapWords(double rounded);
