#pragma once
// The six "Cetak" commands of the printed RAB set and PrintRabDocuments,
// which the print options window (Form6) runs from its "Cetak".
//
//   InstallRabPrintMenu(Form1);   // once, at start-up: the six menu entries
//                                 // and Form6's "Cetak"
//
//   "RAB model 1 " / "RAB model 2 (AHSP perlembar)": the bill refreshed,
//       then Form6, whose "Cetak" prints the priced set (ViewMode 10).
//   "Lelang Biasa model1/2" (ViewMode 12), "Lelang Rekapitulasi model 1/2"
//       (ViewMode 11): the tender forms at once, with the placeholder
//       letterhead, from the bill as it stands in memory.
#include <cstdint>

class TForm1;

// The project data check, the price up/down percentage, the print dialog
// (which offers printing to a PDF file), then the whole set as one job with
// the main window's ProgressBar1 showing its progress. A failure while
// printing aborts the job, hides the bar and is thrown on (the caller's
// guard shows it).
void PrintRabDocuments(TForm1* mainWindow);

// The menu commands, by their entries.
void mnRABClick(TForm1* mainWindow);       // "RAB model 1 "
void MNCrab2Click(TForm1* mainWindow);     // "RAB model 2 (AHSP perlembar)"
void mnLelangBClick(TForm1* mainWindow);   // "Lelang Biasa model1"
void mnlelangB2Click(TForm1* mainWindow);  // "Lelang Biasa model 2"
void mnLelangRClick(TForm1* mainWindow);   // "Lelang Rekapitulasi model 1"
void mnlelangR2Click(TForm1* mainWindow);  // "Lelang Rekapitulasi model 2"

void InstallRabPrintMenu(TForm1* mainWindow);
