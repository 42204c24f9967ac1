#pragma once
// What the start-and-duration editor (Form9, schedule/start_duration_window.h)
// does to the bill, without its window: one edited "Durasi" or "Mulai" cell
// checked and stored, and the starts moved to fit a recomputed network.
//
//   TJadwalCellEdit r = EditJadwalCell(JadwalColDurasi, {recNoText, durasiText, mulaiText}, old, typed);
//   cell->setText(r.text);                  // the stored value, or the old text when refused
//   MoveStartsToNetwork(activities);        // after the network editor's duration edits
//
// Rules kept here:
//  - the bound is the schedule check's: start + duration at most the
//    project's weeks (from Proyek[0].Nomor, computed afresh on every edit);
//  - a start or duration is a whole number, not below 0;
//  - an accepted value is written to the document at once (RewriteRabItem);
//    a refused one writes nothing and the cell gets its old text back.
#include <QString>
#include <cstdint>
#include <vector>

#include "core/records.h"

class QWidget;

// Columns of the editor's table (0 is the empty indicator column).
constexpr int JadwalColNo = 1, JadwalColKode = 2, JadwalColUraian = 3, JadwalColDurasi = 4,
              JadwalColMulai = 5, JadwalColRecNo = 6;

QString JadwalNotIntegerMsgText();  // "Masukkan Bilangan bulat...."
QString JadwalNegativeMsgText();    // a start or duration below 0

struct TJadwalCellEdit {
    bool stored = false;  // the item changed and was written
    QString text;         // what the cell shows afterwards
};

// A row of the editor's table as it stood: its hidden position column and
// its two cells.
struct TJadwalRow {
    QString recNo, durasi, mulai;
};

// An edit of the "Durasi" or "Mulai" cell of `row`. Refused, with the old text back and nothing written:
// an empty text ("isian kosong"); a value or partner cell that is not a whole
// number (JadwalNotIntegerMsgText); a value below 0 (JadwalNegativeMsgText);
// start + duration beyond the weeks ("waktu pelaksanaan melebihi batas (W
// minggu)"). A row whose position is no item's changes nothing. Otherwise the
// RabItems element of that RecNo gets the value and is written.
TJadwalCellEdit EditJadwalCell(int col, const TJadwalRow& row, const QString& oldText, const QString& newText,
                               QWidget* parent = nullptr);

// After a successful network computation: each bill item whose activity (same
// RecNo, the first in list order whose earliest start Mulai differs from the
// item's) starts elsewhere is moved, to the earliest start when the item
// starts earlier, to the latest time of the activity's tail event
// (SubDivisi) when it starts later, and written. Returns the items moved.
int MoveStartsToNetwork(const std::vector<TVorb>& activities);
