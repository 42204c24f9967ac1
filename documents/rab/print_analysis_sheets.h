#pragma once
// The unit-price analyses of RAB model 1: one block per analysis that the
// bill uses, grouped by the bill's divisions (in number order), each with
// its labour, material and equipment lines, their sums, D = A + B + C,
// E = overhead and profit, F = the unit price of the work. In the tender
// forms (ViewMode 11, 12) prices and amounts stay blank.
//
//   PrintAnalisisModel1();   // on a fresh page; ends with the closing block
//                            // and a new page for the unit-price list
//
// It sorts RabDivisi and RabItems by number (the unit-price list and the RAB
// that follow print in that order) and leaves JumlahTenaga, JumlahMaterial,
// JumlahAlat and CurKodeAnalisis at the last analysis printed.
#include <QString>

void PrintAnalisisModel1();

// The text of the E line: "Overhead & Profit", 13 blanks, the price
// up/down percentage with two decimals and "%".
QString OverheadLineText(double hargaFaktor);
