#pragma once
// The "Export" commands that write the whole RAB set as one Excel 97-2003
// workbook, in the order of the printed set: the labour, material and
// equipment price lists, the analyses, the unit-price list, the RAB and the
// recapitulation "Rekap".
//
//   "RAB model 1 ke xls"                   (mnRABE)     priced, model-1 analysis sheet
//   "RAB model 2 ke xls (AHSP per lembar)" (MnRabXl2)   priced, one analysis form per item
//   "Lelang Rekapitulasi ke xls"           (mnLelangRE) tender set, prices left empty
//
//     InstallRabXlsMenu(Form1);   // the three entries and "Metode Pelaksanaan ke xls"
//
// A priced command first checks the price up/down percentage and then runs
// the main window's "Segarkan RAB", so that every sheet is priced with the
// same factor. The main window's progress bar shows while the workbook is
// built and is hidden however the command ends. The save dialog proposes the
// project code followed by "_RAB" (model 2 "_RAB model 2", the tender set
// "_LelangRAB"), so no workbook takes the name of another; cancelled,
// nothing is written.
#include <QString>
#include <functional>

class TForm1;

enum class RabXlsKind { Model1, Model2, Tender };

QString RabXlsSuffix();        // "_RAB"
QString RabModel2XlsSuffix();  // "_RAB model 2"
QString TenderXlsSuffix();  // "_LelangRAB"
// The proposed file name for the open project.
QString RabXlsDefaultName(RabXlsKind kind);

// Sets ViewMode and StandardVariant for the kind.
void SetRabXlsVariant(RabXlsKind kind);
// Creates XlsBook ("Calibri" 10) and adds the seven parts with the current
// ViewMode and StandardVariant; `progress` gets 10, 20, 30, 50, 60, 90, 100
// after each part.
void BuildRabXlsBook(RabXlsKind kind, const std::function<void(int)>& progress = {});

// The menu commands (TForm1.mnRABEClick, MnRabXl2Click, mnLelangREClick).
void RabXlsCommand(TForm1* form, RabXlsKind kind);

// Connects mnRABE, MnRabXl2, mnLelangRE and mnMetode, which shows "Export".
void InstallRabXlsMenu(TForm1* form);
