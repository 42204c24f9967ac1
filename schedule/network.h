#pragma once
// The activity network of the bill ("Jalur Kritis(CPM)"): every bill item is
// an activity with its number (NoKegiatan), its duration in weeks (Durasi)
// and its predecessor list (Pendahulu, numbers joined by "+"); the network
// editor (Form17) edits them, the diagrams and the start-and-duration editor
// read what is computed here.
//
//   ValidateCpmInput(window);  if (ResultFlag == 1) return;   // numbers and lists filled in
//   ComputeCpmNetwork(window); if (ResultFlag == 1) return;   // KegiatanList, NetworkEvents,
//                                                             // JadwalMinggu := network length
//   TCpmNetwork n = BuildCpmNetwork(RabItems, PendahuluAkhir, JadwalMinggu);  // the same, no globals
//
// The lists (the records' fields put to other uses, in memory only):
//  - KegiatanList: [0] the start activity (number "0", list "A"), [1..n] the
//    bill items in RabItems order, [n+1] the end activity (number n+1 as
//    text, list PendahuluAkhir). KodeDivisi the number, Pendahulu the list,
//    Ekstra2 the successor list ("+" numbers), Hari the tail event, Bulan the
//    head event (the last set naming it; 0 when none does), Mulai / SubDivisi
//    the earliest / latest time of the tail event, RecNo the item's record
//    (-1 start, -2 end), Nomor, Durasi, Uraian as the item's.
//  - NetworkEvents: [0] the start event (set "0"), one event per distinct
//    predecessor text in order of first appearance, the end event (set
//    PendahuluAkhir). Nomor the event number (kept when the diagrams sort the
//    list), Pendahulu the set, Hari / Bulan the earliest / latest time,
//    Kind the number of activities leaving it (at most 255 shown there),
//    RecNo -1 / -2 on the first / last; Durasi and Mulai hold the diagrams'
//    node positions.
//  - KegiatanHeads[a]: the numbers of every event whose set names activity a
//    (its first activity of that number), in event order; the diagrams draw
//    one arrow to each.
//
// Rules kept here:
//  - lists are compared as exact texts ("+1+2" and "+2+1" are two events;
//    SortPendahuluList makes them one); a list splits into numbers at "+",
//    empty pieces dropped; a number stands for the first activity of that
//    number in list order;
//  - an activity leaves the first event whose set is its own list's text;
//  - earliest time of an event: the latest finish (earliest time of its tail
//    + duration) of the activities its set names, 0 for the start event;
//    latest time: the least latest start over the activities leaving it
//    (latest time of each event naming it, or of the start event when none
//    does, less the duration), the network length for the start and the end
//    event. Both are longest paths, computed once in topological order; a
//    cycle that would lengthen the network without end, or a time beyond
//    65535 weeks, stops the computation with the limit message at once;
//  - every activity but the end one must be named by some list (its
//    successors), else the successor message for the first that is not.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/records.h"

class QWidget;

// ---- Results of the last ComputeCpmNetwork ------------------------------------------
extern std::vector<TVorb> KegiatanList;
extern std::vector<TVorb> NetworkEvents;
extern std::vector<std::vector<int32_t>> KegiatanHeads;
// The largest number of activities leaving one event: the diagrams' rows.
extern int32_t NetworkRows;

// ---- Messages ----------------------------------------------------------------------------
QString CpmNoKegiatanMsgText();    // "No Kegiatan ada yang belum diisi."
QString CpmPendahuluMsgText();     // "Kegiatan Pendahulu ada yang belum diisi. ... diisi 0 ..."
QString CpmLimitMsgText();         // "Data ada yang bermasalah atau terlalu besar. ..."
// "Kegiatan <number> <Uraian> belum memiliki kegiatan sesudah (successor). Jika ..."
QString CpmNoSuccessorMsgText(const TVorb& activity);

// ---- Predecessor lists -------------------------------------------------------------------
// The numbers of a list: the runs between "+" signs, empty ones dropped.
QStringList SplitPendahulu(const QString& list);
// Sorts texts in ascending order by their bytes, a proper prefix first;
// equal texts keep their order.
void SortTextArray(QStringList& texts);
// The normalised list: the numbers sorted as texts, each preceded by "+"
// ("3+12+1" -> "+1+12+3"); an empty list stays empty.
QString NormalisePendahulu(const QString& list);
// Normalises the Pendahulu of RabItems[RecIndex] in memory (the caller writes
// the item with RewriteRabItem, which keeps 150 characters of it).
void SortPendahuluList();
// Does the list name `number` as a whole number?
bool PendahuluNames(const QString& list, const QString& number);
// The list without any piece equal to `number`, the other pieces kept in
// their order, each preceded by "+".
QString RemoveFromPendahulu(const QString& list, const QString& number);

// UniqueItems := one record per distinct Pendahulu text of `list` (exact
// text), in order of first appearance, with KodeAnalisis, Uraian, Pendahulu
// and Nomor of the first item that has it.
void CollectPendahuluSets(const std::vector<TVorb>& list);

// ---- The computation -----------------------------------------------------------------------
enum class TCpmProblem { None, Limit, NoSuccessor };

struct TCpmNetwork {
    std::vector<TVorb> kegiatan;                 // as KegiatanList
    std::vector<TVorb> events;                   // as NetworkEvents
    std::vector<std::vector<int32_t>> heads;     // as KegiatanHeads
    int32_t length = 0;                          // the largest earliest time
    int32_t rows = 0;                            // as NetworkRows
    TCpmProblem problem = TCpmProblem::None;
    int32_t faultIndex = -1;                     // NoSuccessor: the activity at fault
};

// The whole network of `items` (every sub-division code) with the end
// activity's list; `jadwalMinggu` is what the end activity's earliest start
// holds until it is computed (the schedule's week count). Touches no
// global. On a problem the lists are as far as they were built.
TCpmNetwork BuildCpmNetwork(const std::vector<TVorb>& items, const QString& pendahuluAkhir, int32_t jadwalMinggu);

// ResultFlag := 0; the first item (every sub-division code) with an empty
// NoKegiatan, or else with an empty Pendahulu, gets its message and
// ResultFlag := 1; then the activity numbers are checked as "Tambahkan"
// checks them (CheckKegiatanNumbers, schedule/network_edit.h), a problem
// shown with ResultFlag := 1.
void ValidateCpmInput(QWidget* parent = nullptr);

// BuildCpmNetwork over RabItems and PendahuluAkhir into KegiatanList,
// NetworkEvents, KegiatanHeads, NetworkRows and UniqueItems; JadwalMinggu :=
// the network length (0 when the limit was reached). A problem shows its
// message and sets ResultFlag := 1, else ResultFlag := 0.
void ComputeCpmNetwork(QWidget* parent = nullptr);

// The critical test of one arrow: both events have earliest = latest time
// and the activity fills the time between them exactly.
bool IsCriticalArrow(const TVorb& tailEvent, const TVorb& headEvent, int32_t durasi);

// ---- The end activity's list in the document ---------------------------------------------
// Writes PendahuluAkhir (cut to 150 bytes) into the first dkPendahuluAkhir
// record of the open document (ResultFlag := 1), or appends a new one at the
// end of the file when there is none (ResultFlag := 0). A failing write throws.
void StorePendahuluAkhir();
