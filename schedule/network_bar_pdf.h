#pragma once
// The network as a bar model ("DIAGRAM HUBUNGAN AKTIVITAS", the network
// editor's "Export Model Batang ke pdf"): the time-schedule PDF
// (schedule/schedule_pdf.h) in main-menu mode, with a thin blue line from the
// end of each predecessor's bar to the start of its successor's bar in place
// of the planned S-curve.
//
//   mnexgarisClick(Form17);   // checks, network, schedule check, weights, save dialog, the file
//   DrawModelBatang();        // the file alone, to OutputFileName, from BatangList
//
// Rules kept here:
//  - a line joins item j to item i when j's NoKegiatan is a number of i's
//    Pendahulu (i's own number not "A"; the number "A" skipped); every item
//    of that number starts a line, and a pair of which either item has no bar
//    (sub-division code 1 or 3) gives none;
//  - the schedule check runs before anything is drawn, so that no bar lies
//    outside the project's weeks and every weight can be computed.
#include <QString>
#include <vector>

#include "core/records.h"

class QWidget;

// One entry per bill item (RabItems order when built): Pendahulu, RecNo,
// Nomor, Uraian copied, KodeDivisi := NoKegiatan; Hari / Bulan the x of the
// bar's start / end and Mulai = Durasi its y, in points (0 without a bar).
extern std::vector<TVorb> BatangList;

QString BatangPdfDefaultName();   // the project code + " jaringan_batang.pdf"
QString BatangPdfSaveTitle();
QString BatangTitleText();        // "DIAGRAM HUBUNGAN AKTIVITAS"

// BatangList from RabItems.
void BuildBatangList();
// Writes the bar model to OutputFileName (".pdf" handling as the schedule
// PDF's); needs ViewMode 10, the weights and the planned arrays current.
// Throws std::runtime_error when the file cannot be written.
void DrawModelBatang();

void mnexgarisClick(QWidget* editor);
