#pragma once
// Equipment mobilisation: every piece of equipment the bill of quantities
// needs, in whole units, with its mobilisation cost and the total.
//
//   DeriveAlatNeeds();                    // AlatNeedList, then RekapList
//   double total = SumMobilisasiTotal(RekapList);
//   StoreMobilisasiCost(row.RecNo, row.Kode, 150000);   // then DeriveAlatNeeds() again
//
// Rules kept here:
//  - a bill item (SubDivisi 0 or 2) needs, for each equipment line of its
//    analysis (KoefAlatList, codes compared exactly) and each equipment item
//    of AlatList2 with that code, coefficient x volume raised to the next
//    whole unit (MobilisasiQuantity);
//  - each piece of equipment is listed once, at its first use in bill
//    order, with that use's quantity: later uses are dropped, not added;
//  - the cost of an equipment item is its mobilisation cost, the Koefisien
//    of its akAlat record (AlatList2 carries it in Harga); StoreMobilisasiCost
//    is the one writer of that field.
#include <QString>
#include <cstdint>
#include <vector>

#include "core/records.h"

// One entry per use of an equipment item by a bill item, in bill order
// (Kode, Uraian, Satuan, Harga, KodeDivisi, RecNo of the equipment item;
// Koefisien = the quantity).
extern std::vector<TATM> AlatNeedList;

// coefficient x volume raised to the next whole number. The product is first
// taken to whole millionths, so that a product that is whole on paper but
// not in binary (0.1 x 30 = 3.0000000000000004) is not raised to one more
// unit.
double MobilisasiQuantity(double coefficient, double volume);

// AlatNeedList from RabItems, KoefAlatList and AlatList2, then RekapList :=
// MergeAlatByCode(AlatNeedList).
void DeriveAlatNeeds();

// The first entry of each code (exact), in list order.
std::vector<TATM> MergeAlatByCode(const std::vector<TATM>& list);

// The sum of Harga x Koefisien over the list, in list order.
double SumMobilisasiTotal(const std::vector<TATM>& list);

// Writes `cost` as the mobilisation cost (Koefisien) of the equipment record
// at `recNo` of the database, its other bytes kept, then reloads the
// database lists. The record must still be the equipment item `kode` (an
// akAlat record with that code): when the database has changed under the
// list (the item deleted, its place reused) nothing is written and false
// is returned.
bool StoreMobilisasiCost(int32_t recNo, const QString& kode, double cost);
