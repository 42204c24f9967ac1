#pragma once
// The resource collectors: which labour, materials and equipment the bill
// of quantities uses and in what quantity, what each analysis of the bill
// costs per resource group, which analyses a division uses, and the priced
// component lines of one analysis.
//
// They read the in-memory lists of core/globals.h (RabItems, the price
// lists, the coefficient lines, AnalisisList) and fill the shared lists
// RekapTenaga, RekapMaterial, RekapAlat, RekapList, UniqueItems and
// UsedAnalisisList. Nothing is written to a file; every call rebuilds its
// list from empty. Only bill items with SubDivisi 0 or 2 (the ones counted
// in the bill total) carry quantities.
//
// Text comparisons: "exact" is the whole text, letter case significant;
// "lower-cased" is both texts with A-Z lowered (LowerAZ, core/pricing.h).
//
//   BuildRekapTenaga();         // RekapList: distinct labour, total quantity
//   for (const TATM& r : RekapList) ... r.Kode, r.Uraian, r.Koefisien ...
//
//   CollectBoronganMaterial();  // UniqueItems: per analysis, total volume and
//                               // the material part of its unit price
//
//   CurKodeAnalisis = LowerAZ(code);
//   ListAnalisisTenaga();       // RekapList: the labour lines of that analysis
#include <QHash>
#include <QString>
#include <vector>

#include "core/records.h"

// ---- Resource quantities of the whole bill -----------------------------------------
// For every bill item (SubDivisi 0 or 2), every coefficient line of the
// group whose KodeAnalisis equals the item's exactly, and every price item
// of the group whose Kode equals the line's exactly (all matches), one
// element is appended to the raw list (RekapTenaga / RekapMaterial /
// RekapAlat): Kode, Uraian, Satuan, Harga, KodeDivisi of the price item and
// Koefisien = line coefficient x item volume (the equipment list also keeps
// the price item's RecNo). RekapList := the distinct resources of the raw
// list (exact Kode, first occurrence, Koefisien 0), stable-sorted by Uraian.
void CollectTenagaQuantities();
void CollectMaterialQuantities();
void CollectAlatQuantities();

// ---- Total quantity per resource -----------------------------------------------------
// The matching quantity collector, then each RekapList element's Koefisien
// := the sum of the raw list's Koefisien over the elements of the same Kode
// (exact), added in list order.
void BuildRekapTenaga();
void BuildRekapMaterial();
void BuildRekapAlat();

// ---- Lump sums per analysis --------------------------------------------------------------
// UniqueItems := the distinct analysis codes of the bill (CollectDistinctAnalisis,
// core/sorts.h); each element's Volume := the sum of Volume over every bill
// item (whatever its SubDivisi) whose code matches (labour and equipment:
// exact; material: lower-cased); HargaSatuan := the group's part of the
// analysis's unit price (SumAhsp*, core/pricing.h), without the price
// factor. CurKodeAnalisis and the group subtotal are left at the values of
// the last analysis.
void CollectBoronganTenaga();
void CollectBoronganMaterial();
void CollectBoronganAlat();

// ---- Analyses used by one division -------------------------------------------------------
// UsedAnalisisList := for each UniqueItems element whose KodeDivisi equals
// TempText exactly, and each AnalisisList header whose code equals the
// element's code lower-cased: the header's KodeDivisi, KodeAnalisis, Uraian,
// Satuan with Harga = the element's HargaSatuan. The caller fills
// UniqueItems first (CollectDistinctAnalisis).
void CollectUsedAnalyses();

// ---- Component lines of one analysis ---------------------------------------------------------
// RekapList := for each coefficient line of the group whose KodeAnalisis,
// lower-cased, equals CurKodeAnalisis, and each price item whose Kode
// equals the line's exactly: the line's Koefisien with the price item's
// Kode, Uraian, Satuan and Harga. Coefficient-line order; not sorted.
void ListAnalisisTenaga();
void ListAnalisisMaterial();
void ListAnalisisAlat();

// ---- Many analyses in one document -----------------------------------------------------------
// A document that lists the component lines of many analyses, or the
// analyses of every division, builds these once over the lists as they stand
// (the lists must not change while one is in use). Their members fill
// RekapList and UsedAnalisisList exactly as the routines above do, without
// walking the whole coefficient, price or analysis lists for every analysis.
//
//   ComponentLineIndex lines;          // over the coefficient and price lists
//   CurKodeAnalisis = LowerAZ(code);
//   lines.ListTenaga();                // = ListAnalisisTenaga()
//
//   CollectDistinctAnalisis(RabItems);
//   UsedAnalysesIndex used;            // over UniqueItems and AnalisisList
//   TempText = kodeDivisi;
//   used.Collect();                    // = CollectUsedAnalyses()
class ComponentLineIndex {
public:
    ComponentLineIndex();
    void ListTenaga() const;
    void ListMaterial() const;
    void ListAlat() const;
    // How many rows the three lists of CurKodeAnalisis fill together.
    int CountLines() const;

    struct Group {
        const std::vector<TATM>* lines = nullptr;
        const std::vector<TATM>* prices = nullptr;
        QHash<QString, std::vector<int>> linesByAnalisis;  // lower-cased analysis code
        QHash<QString, std::vector<int>> pricesByKode;     // exact resource code
    };

private:
    Group tenaga_, material_, alat_;
};

class UsedAnalysesIndex {
public:
    UsedAnalysesIndex();
    void Collect() const;

private:
    QHash<QString, std::vector<int>> uniqueByDivisi_;     // UniqueItems positions, exact division code
    QHash<QString, std::vector<int>> analysesByCode_;     // AnalisisList positions, lower-cased code
};
