#pragma once
// The largest price and quantity the windows take, and the same bounds for
// what is read from the files: a stored figure beyond them (a damaged file)
// is read as 0 and named, as one that is no number.
//
//   const std::optional<double> v = ParseNumber(text);
//   if (v && !IsWithinPrice(*v)) Dialogs::message(PriceTooLargeText());   // a window refuses it
//   e.Harga = IsWithinPrice(stored) ? stored : 0.0;                       // the loader mends it
//
// A double holds 15 significant digits exactly. Prices are shown with two
// decimals, so 13 whole digits remain; volumes and coefficients with four,
// so 11 remain (as the progress volumes, progress/records.h). Within these
// bounds no sum or product of a bill can pass what a double holds: only the
// percentages of the document can make a total too large
// (IsUsableTotal).
#include <QString>

constexpr double MaxPrice = 9999999999999.99;     // a unit price, a resource price, a mobilisation cost
constexpr double MaxQuantity = 99999999999.9999;  // a bill volume, an analysis coefficient
// A typed percentage of the document ("Naik(+)/Turun(-)", PPN): a thousand
// per cent either way is beyond any mark-up, discount or tax.
constexpr double MaxPercent = 1000.0;

// |v| within the bound (never a value that is no number).
bool IsWithinPrice(double v);
bool IsWithinQuantity(double v);
bool IsWithinPercent(double v);
// A total or a price computed from the bill that a double still holds.
bool IsUsableTotal(double v);

// "Harga terlalu besar. Paling besar 9,999,999,999,999.99." (the locale's separators)
QString PriceTooLargeText();
// "Angka terlalu besar. Paling besar 99,999,999,999.9999."
QString QuantityTooLargeText();
// "Persentase terlalu besar. Paling besar 1.000%." and, for a PPN below
// -MaxPercent, "Persentase terlalu kecil. Paling kecil -1.000%."
QString PercentTooLargeText();
QString PercentTooSmallText();
// The bill total that a double no longer holds, named when the bill is
// refreshed: "Jumlah RAB terlalu besar untuk dihitung ...".
QString TotalTooLargeText();
