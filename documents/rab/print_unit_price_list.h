#pragma once
// The unit-price list of the printed RAB set: one row per analysis that the
// bill uses (its first item counted in the totals gives the price, which
// includes the price factor), with its description, unit and code. Items
// coded "ls", "taksir" or "dihit" have no row. In the tender forms the
// price column stays blank.
//
//   PrintHargaSatuanList();   // on a fresh page; ends with the closing block
//                             // and a new page for the RAB
//
// It replaces UniqueItems. A row whose wrapped description would reach the
// page limit goes to the next page whole.
void PrintHargaSatuanList();
