#pragma once
// The figures under a RAB that every document shows alike (the printed and
// workbook recapitulations, the bid letter): the PPN on the work, the total
// with PPN and that total rounded down to whole thousands.
//   double r = RoundedRabTotal(TotalRab, PpnPersen);   // "DIBULATKAN"
//   QString words = Terbilang(r) + " rupiah.";
// The total with PPN is taken to whole cents before it is cut to thousands,
// so that a product such as 1.13 x 100000 = 112999.99999999999 still gives
// 113000.
#include <cstdint>

// To the nearest whole number, a value exactly halfway to the even one.
double RoundHalfEven(double value);

// (PpnPersen / 100 + 1) x total, to whole cents, cut toward zero to whole
// thousands.
double RoundedRabTotal(double total, double ppnPersen);
