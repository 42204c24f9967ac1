#pragma once
// Editing the bill tables of the main window in place: the division table
// (StringGrid3: "No", "Uraian") and the item table (StringGrid4: "No",
// "Uraian", "Volume", "Satuan", "Harga_Satuan", "Durasi", "Mulai",
// "Sub Devisi"). A finished cell edit is checked, put into its in-memory
// entry (found by the record position in the row's hidden column) and
// written to the document at once. A fast double click (or Enter) copies the
// row into the entry fields.
//
// The checks and stores are plain functions over the in-memory bill, for
// tests and for the main window; InstallBillTableEditing() connects them to
// the main window's tables.
#include <QString>
#include <cstdint>

class QWidget;
class TForm1;

// ---- Columns --------------------------------------------------------------------------------
constexpr int DivColNo = 1, DivColKode = 2, DivColUraian = 3, DivColRecNo = 4;
constexpr int ItemColNo = 1, ItemColAnalisis = 2, ItemColUraian = 3, ItemColVolume = 4,
              ItemColSatuan = 5, ItemColHarga = 6, ItemColDurasi = 8, ItemColMulai = 9,
              ItemColPlainHarga = 11, ItemColPlainVolume = 12, ItemColSubDivisi = 13,
              ItemColRecNo = 14;

bool IsRabDivisiColumnEditable(int col); // 1 and 3
bool IsRabItemColumnEditable(int col);   // 1, 3, 4, 5, 6, 8, 9 and 13

// ---- Messages -------------------------------------------------------------------------------
QString EmptyCellMsgText();              // "isian kosong"
QString JadwalLimitMsgText(int32_t weeks); // "waktu pelaksanaan melebihi batas (W minggu)"
QString SubDivisiMsgText();              // "Isi dengan 0, 1, 2  atau 3"

// The schedule length in weeks of a project of `days` days: days / 7,
// rounded up (0 for no days). An item's Mulai + Durasi must not exceed it.
int32_t JadwalWeeks(int32_t days);
// The weeks of the loaded project (Nomor of Proyek, "Lama Pelaksanaan").
int32_t ProjectJadwalWeeks();

// ---- Checks and stores ------------------------------------------------------------------------
struct TCellEdit {
    bool stored = false;     // the entry was changed and written
    bool grandTotal = false; // the grand total must be shown again
    QString text;            // what the cell shows afterwards (the old text when refused)
};

// An edit of the division table: `recNoText` is the row's hidden position
// column. An empty text gives "isian kosong"; a "No" that is not a whole
// number the not-a-whole-number message; both keep the old text and write
// nothing. Otherwise the RabDivisi entry at that position gets its Nomor or
// Uraian (cut to its field) and is written back as a dkDivisi record, the
// fields it does not set keeping their stored values.
TCellEdit EditRabDivisiCell(int col, const QString& recNoText, const QString& oldText,
                            const QString& newText, QWidget* parent = nullptr);

// An edit of the item table: `durasiText` and `mulaiText` are the row's
// "Durasi" and "Mulai" cells (the partner of an edit of one of them).
// Refused with the old text back and nothing written: an empty text ("isian
// kosong"); a volume or price that is not a number (the not-a-number
// message); a "No", start, duration or sub-division that is not a whole
// number, a negative start or duration, or an empty partner cell (the
// not-a-whole-number message); a start + duration beyond the project's weeks
// (JadwalLimitMsgText); a sub-division outside 0..3 (SubDivisiMsgText).
// Otherwise the RabItems entry at the position changes and the one field
// edited is written over its record (RewriteRabItem: every other byte stays
// as stored), and the grand total is to be shown again. A row whose
// position no item has stores nothing; the cell keeps its old text and only
// the grand total is shown again.
TCellEdit EditRabItemCell(int col, const QString& recNoText, const QString& durasiText,
                          const QString& mulaiText, const QString& oldText, const QString& newText,
                          QWidget* parent = nullptr);

// ---- The main window --------------------------------------------------------------------------
// The validate handlers on the main window's tables: the check and store of
// the cell (row, col) whose edit ended with `newText`, the cell's text set to
// the result, and the grand total shown again when the result asks for it.
void StringGrid3ValidateEntry(TForm1* form1, int row, int col, const QString& oldText,
                              const QString& newText);
void StringGrid4ValidateEntry(TForm1* form1, int row, int col, const QString& oldText,
                              const QString& newText);
// Fast double click or Enter: the division row's code and name into Text2 /
// Text7; the item row's code, unit, plain price, plain volume and
// description into Combo1, Combo2, Text4, Text5, Text6.
void StringGrid3DblClick(TForm1* form1);
void StringGrid4DblClick(TForm1* form1);

// Makes StringGrid3 and StringGrid4 editable in their editable columns (a
// click on the selected cell, or F2, opens the editor), checks and stores
// every finished edit, and connects the fast double click and Enter to the
// copy into the entry fields.
void InstallBillTableEditing(TForm1* form1);
