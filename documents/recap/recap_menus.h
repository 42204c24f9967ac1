#pragma once
// Connects the main-window entries of the recapitulation, lump-sum and
// method-statement windows:
//   "Rekap" > "Tenaga Kerja" / "Material" / "Alat"           Form5, ViewMode 2 / 3 / 1
//   "Pelaksanaan" > "Borongan" > "Alat" / "Tenaga Kerja" / "Material"
//                                                            Form5, ViewMode 6 / 4 / 5
//   bill table popup "Borongan Tenaga Kerja" / "Material" / "Alat"   Form4
//   "Cetak" > "Metode Pelaksanaan"                           Form16
class TForm1;
void InstallRecapMenus(TForm1* form1);

// Creates Form4, Form5, Form13 and Form16 (each when it does not exist yet).
void CreateForm4();
void CreateForm5();
void CreateForm13();
void CreateForm16();
