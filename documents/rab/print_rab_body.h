#pragma once
// The RAB itself: the bill grouped by division (divisions numbered I, II, ...
// in number order), items numbered from 1 in each division, volume, unit,
// code, unit price and amount, and each division's total line. In the tender
// forms the unit price, amount and total columns stay blank.
//
//   PrintRabBody();   // on a fresh page; ends with the closing block and a
//                     // new page for the recapitulation
//
// It sorts RabDivisi by number and, in the priced RAB (ViewMode 10), keeps
// each division's subtotal in its HargaSatuan for the recapitulation (in
// memory only). A row whose wrapped description would reach the page limit
// goes to the next page whole.
#include <QString>

void PrintRabBody();

// The RAB's title.
QString RabTitleText();
