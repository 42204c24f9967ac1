#pragma once
// The figures of the RAB workbook (price lists, analyses, unit prices, RAB,
// recapitulation) as plain functions, so that the sheets only place them.
//
//   double g = TruncRupiah(item.HargaSatuan);                 // whole rupiah
//   double h = ItemAmount(item.Volume, item.HargaSatuan);     // whole rupiah
//   sum = AddAmount(sum, ComponentAmount(line.Koefisien, line.Harga));
//   TRekapFigures f = RekapSheetFigures(TotalRab, PpnPersen);       // (A) (B) (C) R
//   int total = FormTotalRow(CurY, 28);                        // model-2 total row
//
// Rules kept here:
//  - products are taken in extended precision and stored as doubles;
//  - a whole-rupiah figure drops its fraction toward zero after the value is
//    taken to whole cents (half to even), the rule of the rounded total
//    (documents/paper/rab_totals.h): a product such as 1.13 x 100000, held as
//    112999.99999999999, is 113000 and not 112999, and the recapitulation's
//    total with PPN never stands below its own rounded total;
//  - the rounded total R is RoundedRabTotal (documents/paper/rab_totals.h).
#include <QSet>
#include <QString>

// Whole rupiah of a value: to whole cents, then the fraction dropped toward zero.
double TruncRupiah(long double value);
// Volume x unit price in whole rupiah (the RAB sheet's amount).
double ItemAmount(double volume, double hargaSatuan);

// Coefficient x price of a component line, in extended precision, as a double.
double ComponentAmount(double koefisien, double harga);
// A running sum: sum + amount in extended precision, as a double.
double AddAmount(double sum, double amount);

// D = A + B + C, E = overhead and profit, F = the unit price of one analysis.
struct TAnalisisTotals {
    double d = 0, e = 0, f = 0;
};
// Model 1: D = material + labour + equipment; E = D x (factor - 1); F = factor x D.
TAnalisisTotals Model1Totals(double tenaga, double material, double alat, double hargaFaktor);
// Model 2: D = labour + equipment + material; E = D x (factor - 1); F = the
// item's stored unit price.
TAnalisisTotals Model2Totals(double tenaga, double material, double alat, double hargaFaktor,
                             double hargaSatuan);
// The percentage the factor was made from (PercentOfFactor, core/pricing.h)
// in the general number format, every digit however wide (a workbook's
// text): 1.1 gives "10", 1.025 "2.5" (not 2.49999999999999), 1.125 "12,5"
// under a comma locale.
QString OverheadPercentText(double hargaFaktor);

// The total row of a model-2 group: the row after its last component row,
// but not above `lowestRow` (rows counted from 0).
int FormTotalRow(int lastComponentRow, int lowestRow);
// The three fixed lowest total rows of a model-2 form (spreadsheet rows 29, 41, 53).
inline constexpr int kFormTotalRowTenaga = 28;
inline constexpr int kFormTotalRowMaterial = 40;
inline constexpr int kFormTotalRowAlat = 52;

// The recapitulation: (A) the bill total, (B) its PPN, (C) the total with PPN,
// each in whole rupiah, and R, the total with PPN rounded down to thousands.
struct TRekapFigures {
    double a = 0, b = 0, c = 0, r = 0;
};
TRekapFigures RekapSheetFigures(double totalRab, double ppnPersen);

// A worksheet name the workbook accepts, made from the wanted name: each of
// [ ] : * ? / \ and control characters becomes "_", as does an apostrophe at
// either end; the name is cut to 31 characters; when the name (letter case
// ignored) is in `takenFolded` (names already QString::toCaseFolded, as the
// workbook compares them), " (2)", " (3)" ...
// is put at its end, cutting it further. An acceptable, unused name comes back
// unchanged; an empty one becomes "_".
QString AcceptableSheetName(const QString& wanted, const QSet<QString>& takenFolded);
// The name of the model-2 form of the bill item at `position` (from 1):
// position, "-" and the analysis code, made acceptable.
QString FormSheetName(int position, const QString& kodeAnalisis, const QSet<QString>& takenFolded);
