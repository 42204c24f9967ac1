#pragma once
// Where one resource of a recapitulation comes from (the detail window,
// Form13): one row per pair of a coefficient line of the resource and a
// bill item (SubDivisi 0 or 2) whose analysis is that line's analysis.
//
//   BuildRekapDetailRows(2, "L01");          // labour resource L01
//   for (const TVorb& r : RekapDetailRows)   // KodeAnalisis, Uraian, Volume,
//       ... r.Volume * r.HargaSatuan ...     // HargaSatuan = the coefficient
//
// Codes are compared exactly (letter case counts): the resource code with
// the line's Kode, the line's analysis code with the item's. Lines in the
// order of the database, items in bill order within each line.
// The printed detail and its workbook take the rows as the window's table
// shows them (column texts 1..8, index = column - 1).
#include <QString>
#include <QStringList>
#include <vector>

#include "core/records.h"

class QWidget;

extern std::vector<TVorb> RekapDetailRows;

// mode: 1 equipment (KoefAlatList), 2 labour (KoefTenagaList), 3 material
// (KoefMaterialList). Rebuilds RekapDetailRows from empty.
void BuildRekapDetailRows(int mode, const QString& kode);
// One row: the item's analysis code, description and volume, the coefficient.
void AppendRekapDetailRow(const TVorb& item, double koefisien);

// Columns 1..8 of one table row: analysis, description, volume
// ("#,##0.#0"), coefficient ("#,##0.###0"), total volume ("#,##0.###0"),
// then the three numbers as plain texts.
QStringList RekapDetailCells(const TVorb& row);
enum RekapDetailColumn {
    DetailColAnalisis = 1, DetailColUraian, DetailColVolume, DetailColKoef, DetailColTotal,
    DetailColVolumePlain, DetailColKoefPlain, DetailColTotalPlain,
};

struct TRekapDetailDoc {
    QString kode;                   // the resource
    QString uraian;
    std::vector<QStringList> rows;  // columns 1..8 of the table
};

QString RekapDetailTitle(const TRekapDetailDoc& doc);  // "Perincian Rekapitulasi " + code + " " + description
// "Cetak": empty-list message, print dialog, paper checks, one job.
void PrintRekapDetail(const TRekapDetailDoc& doc, QWidget* parent = nullptr);
// "Simpan ke Excel": the workbook built into XlsBook, then the save rule.
void BuildRekapDetailWorkbook(const TRekapDetailDoc& doc);
QString RekapDetailFileName(const TRekapDetailDoc& doc);  // proposed name, without extension
bool SaveRekapDetailWorkbook(const TRekapDetailDoc& doc, QWidget* parent = nullptr);
