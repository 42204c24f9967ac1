#pragma once
// What the network editor (Form17, schedule/network_editor_window.h) does to
// the bill, without its window: activity numbers and predecessor lists of
// the bill items, and the end activity's list (PendahuluAkhir).
//
//   if (NumberKegiatanWhenNone()) LoadDocument();        // on show
//   const QString problem = CheckKegiatanNumbers();      // before "Tambahkan"
//   AddPendahulu(recNo, "3", window);                    // then LoadDocument, refill
//
// Rules kept here:
//  - an activity is chosen by its row's record position: a bill item's RecNo,
//    -1 the start row, -2 the end row (the end activity's list is
//    PendahuluAkhir, stored with StorePendahuluAkhir);
//  - a bill item's list is normalised (SortPendahuluList) whenever it is
//    changed here; the end activity's list keeps its order;
//  - an activity number is stored as the whole number it reads as ("07" is
//    stored as "7"), so that the texts the network compares are the ones the
//    grid shows;
//  - a list is at most 150 characters: a change that would make it longer is
//    refused with its message, never cut in the middle of a number;
//  - every change is written at once (RewriteRabItem / StorePendahuluAkhir).
#include <QString>
#include <cstdint>

#include "core/records.h"

class QWidget;

// ---- Messages ------------------------------------------------------------------------------
QString IsiNomorKegiatanMsgText();    // "Isi dulu nomer kegiatan."
QString KegiatanGandaMsgText(const QString& number);
QString KegiatanMulaiMsgText();       // "0 adalah kegiatan Mulai. ..."
QString KegiatanAkhirMsgText(const QString& number);  // "<n> adalah kegiatan Akhir. ..."
QString KegiatanMinimalMsgText(const QString& number);  // a number below 1
QString DataProyekErrorMsgText();     // "Data Proyek Error. Buat data proyek baru."
QString KegiatanMaksimalMsgText(const QString& number, int32_t maximum);
QString PilihKeduanyaMsgText();       // chosen activity or predecessor empty
QString PilihSamaMsgText();           // chosen activity = predecessor
QString PilihKegiatanMsgText();       // "Kegiatan yang dipilih masih kosong"
QString PendahuluTerlaluPanjangMsgText();

// The number a NoKegiatan reads as ("07" -> "7", "+3" -> "3"); empty when it
// is not a whole number.
QString KegiatanNumberText(const QString& noKegiatan);
// The end activity's number: the count of every bill item + 1.
QString EndKegiatanNumber();

// When no bill item has an activity number (empty, or the "0" that the
// bill entry stores): every item, in RabItems order, gets its position + 1
// and is written. When some have: every unnumbered item with an amount
// (sub-division 0 or 2, an activity of the network) gets the smallest number
// from 1 up that no other item has, and is written. True when it numbered
// any (the caller reads the document again).
bool NumberKegiatanWhenNone();

// The message refusing `n` as a bill item's activity number, typed or
// stored: the start activity's 0, a number below 1, the end activity's
// number. Empty when `n` is none of these.
QString ReservedKegiatanNumberMsgText(int n);

// The numbers of the activities (the items with an amount, IsCountedItem), item by item: a
// number another activity has too (numbers compared as they read, "07" as
// 7), one that is not a whole number, one the start or end activity has or
// below 1 (ReservedKegiatanNumberMsgText), one above the end activity's number.
// The first problem's message, or empty when there is none. Heading and
// remark rows are not looked at.
QString CheckKegiatanNumbers();

// A number typed into the activity grid for the item at `recNo`. Refused,
// with `oldText` back and nothing written: an empty text ("isian kosong"),
// text that is not a whole number (the not-a-whole-number message), a row
// of no bill item, a number another activity has or one below 1 (the
// start activity's 0, the end activity's number and a negative number with
// ReservedKegiatanNumberMsgText, another item's with the duplicate message
// of "Tambahkan"). Otherwise the item's NoKegiatan := the number as it
// reads, written at once.
struct TKegiatanNumberEdit {
    bool stored = false;
    QString text;   // what the cell shows afterwards
};
TKegiatanNumberEdit EditKegiatanNumber(int32_t recNo, const QString& oldText, const QString& newText,
                                       QWidget* parent = nullptr);

// What an edit of a predecessor list did.
enum class TPendahuluEdit { Stored, Unchanged, NoActivity, TooLong };

// "Tambahkan": the list of the activity at `recNo` gets `number` (a bill
// item: its bare "0" list emptied first, nothing changed when the number is
// there already, else added and normalised; the end activity: appended).
TPendahuluEdit AddPendahulu(int32_t recNo, const QString& number, QWidget* parent = nullptr);
// "Hapus Kegiatan": every occurrence of `number` removed (a bill item's list
// normalised and written even when nothing was removed; its bare "0" list
// written empty).
TPendahuluEdit RemovePendahulu(int32_t recNo, const QString& number);
// "Hapus Semua Pendahulu pada Kegiatan ini": the list emptied.
TPendahuluEdit ClearPendahulu(int32_t recNo);
