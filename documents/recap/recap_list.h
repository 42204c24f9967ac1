#pragma once
// The six resource lists of the recapitulation and lump-sum window (Form5),
// selected by ViewMode:
//   1 equipment, 2 labour, 3 material recapitulation: every resource the bill
//     needs, its price-list price and its total quantity (coefficient x item
//     volume over the items of SubDivisi 0 and 2), amount = price x quantity,
//     without the price factor;
//   4 labour, 5 material, 6 equipment lump sum: every analysis of the bill,
//     its group part of the unit price x HargaFaktor, the summed volume of its
//     items, amount = part price x volume.
//
//   std::vector<TRekapRow> rows = BuildRekapRows(ViewMode);
//   double total = RekapTotal(rows);                  // recap modes
//   rows = FilterRekapRows(rows, "semen");             // the search
//   RevisiHargaRekap(1, "A01", 250000);                 // price revision
//
// The lists come from the collectors (documents/paper/collectors.h); nothing here
// reads a widget. Numbers stay unrounded doubles.
#include <QString>
#include <QStringList>
#include <vector>

struct TRekapRow {
    QString Kode;      // resource code, or the analysis code in the lump-sum modes
    QString Uraian;
    QString Satuan;
    double Harga = 0;  // price-list price, or the lump-sum unit price
    double Volume = 0; // total quantity, or the summed volume
    double Total = 0;  // Harga x Volume
};

// 1..3: a recapitulation; 4..6: a lump-sum list.
bool IsRekapMode(int mode);
bool IsBoronganMode(int mode);

// Runs the mode's builder (BuildRekapAlat / Tenaga / Material or
// CollectBoronganTenaga / Material / Alat) and returns its list in order.
std::vector<TRekapRow> BuildRekapRows(int mode);

// The sum of the amounts, added in list order.
double RekapTotal(const std::vector<TRekapRow>& rows);
// Every price, quantity and amount, and the total, a double holds
// (IsUsableTotal): the list can be printed and saved.
bool IsRekapListComputable(const std::vector<TRekapRow>& rows);

// The rows whose description, lower-cased, contains `search` lower-cased
// (the code is not searched), in list order; an empty search keeps all.
std::vector<TRekapRow> FilterRekapRows(const std::vector<TRekapRow>& rows, const QString& search);

// ---- The grid of the window ---------------------------------------------------------------
// Columns 1..9 of one grid row: code, description, unit price (money
// format), quantity or volume (quantity format), unit, amount (money
// format), then the three numbers as plain texts (FloatToText).
QStringList RekapGridCells(const TRekapRow& row);
enum RekapGridColumn {
    RekapColKode = 1, RekapColUraian, RekapColHarga, RekapColVolume, RekapColSatuan, RekapColTotal,
    RekapColHargaPlain, RekapColVolumePlain, RekapColTotalPlain,
};

// ---- Price revision -------------------------------------------------------------------------
enum class RevisiHasil { Revised, NotFound };
// Rewrites the price of the resource whose code equals `kode` exactly in the
// mode's price list (1 AlatList, 2 TenagaList, 3 MaterialList) in place in
// the database: kind, code, description, unit and note from the list entry,
// analysis code empty, the new price; every other stored field (the
// equipment's mobilisation cost) is kept. Then the database is read again.
// NotFound when no entry of the list carries the code: nothing written.
RevisiHasil RevisiHargaRekap(int mode, const QString& kode, double harga);

// ---- Texts -----------------------------------------------------------------------------------
QString RekapMoneyFormat();     // "#,##0": whole rupiah, thousands grouped
QString RekapQuantityFormat();  // "#,##0.00##"
QString RekapHeading(int mode); // Label1 of the window
QString RekapCaption(int mode); // the window caption set by the opening command
QString RekapRevisedMsgText();  // "Data Sudah diupdate"
QString RekapCodeNotFoundMsgText(const QString& kode);
QString RekapNothingChosenMsgText();
QString RekapEmptyListMsgText();
// The note line of the lump-sum lists (print and workbook).
QString BoronganNoteText();
