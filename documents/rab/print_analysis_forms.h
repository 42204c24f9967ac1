#pragma once
// The unit-price analyses of RAB model 2: one standard form ("FORMULIR
// STANDAR UNTUK" / "PEREKAMAN ANALISIS MASING-MASING HARGA SATUAN") per bill
// item, each starting on a page of its own: the item's data, the labour,
// material and equipment lines with their sums, D, E, F and the notes. In
// the tender forms (ViewMode 11, 12) volumes, prices and amounts stay blank.
//
//   PrintAnalisisForms();    // on a fresh page; every form ends with a new page
//
// Items coded "ls", "taksir" or "dihit" (any letter case) get no form. A form
// whose rows do not fit its page is closed at the page limit and goes on at
// the top of the next page below a repeat of its column headings; the notes
// go to the next page whole when they would not fit below the table.
#include <QString>

void PrintAnalisisForms();

// The text of the E line for a price factor: "Overhead + Profit", 8 blanks,
// the percentage in its shortest form and "% x ".
QString FormOverheadText(double hargaFaktor);
