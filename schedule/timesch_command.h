#pragma once
// The main window's commands of the printed time schedule and of the
// start-and-duration editor:
//   InstallTimeScheduleMenu(Form1);   // "Cetak" > "Penjadwalan Proyek (Time Schedule)"
//                                     // and the bill table's "Perbaharui Mulai dan Durasi"
#include <QString>

class TForm1;

// "Panjang kertas kurang dari 21 cm": the paper is too short for the schedule.
QString JadwalPaperShortMsgText();

// "Cetak" > "Penjadwalan Proyek (Time Schedule)": an empty division table
// gives the empty-table message; then the project data and the schedule
// check, each stopping the command; the print dialog (cancelled: only the
// item table is refilled); the page set-up and the paper checks (failed:
// nothing more); the weights, ViewMode 10, the planned S-curve and the
// printed schedule; the item table refilled, since the printout sorts the
// bill by number.
void mnTimeschClick(TForm1* mainWindow);

// Connects and shows both entries.
void InstallTimeScheduleMenu(TForm1* mainWindow);
