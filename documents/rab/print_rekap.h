#pragma once
// The recapitulation that ends the printed RAB set: one row per division
// with its total (from the RAB just printed), then (A) the sum of the work,
// (B) the PPN, (C) the total with PPN, the total rounded down to whole
// thousands ("DIBULATKAN") and that amount in words. In the tender forms
// every amount is blank and a dotted line stands for the words.
//
//   PrintRekap();   // on a fresh page after PrintRabBody; ends with the
//                   // closing block (the job is ended by the caller)
//
// A page break inside the table closes it with the recapitulation's own
// column rules (only the columns still running at that line).
#include <QString>

void PrintRekap();

// The (B) label for a PPN percentage: the percentage in its shortest form.
QString RekapPpnLabel(double ppnPersen);
