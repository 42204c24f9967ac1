#pragma once
// Unit price of an analysis (AHSP) and bill figures, over the in-memory
// lists of core/globals.h.
//
//   CurKodeAnalisis = LowerAZ(code);   // callers pass the lower-cased code
//   ComputeHargaSatuanAhsp();          // -> JumlahAlat, JumlahMaterial,
//                                      //    JumlahTenaga, HargaSatuanAnalisis
//   double price = HargaFaktor * HargaSatuanAnalisis;
//
// Rules: a coefficient line belongs to the analysis when its KodeAnalisis,
// lower-cased (A-Z only), equals CurKodeAnalisis; labour resource codes are
// compared exactly, material and equipment codes both lower-cased (A-Z
// only); every matching price item adds (duplicates count twice); each
// product and sum is taken in extended precision and stored as a double,
// lines in file order.
//
// The computations use indexes over the lists, rebuilt on demand. The
// loaders and the sorts of core/sorts.h refresh them, and a list that was
// filled anew, grew or shrank is noticed by itself; code that edits a code
// (Kode, KodeAnalisis) of an element in place calls InvalidatePricingIndex()
// afterwards. Prices and coefficients are always read from the lists.
#include <QString>

#include <cstdint>
#include <vector>

// Letters A-Z become a-z; every other character stays as it is.
QString LowerAZ(const QString& text);
// True when `raw`, lower-cased (A-Z only), equals the already lowered `lowered`.
bool EqualsLowerAZ(const QString& raw, const QString& lowered);
// True for the hand-priced codes "ls", "taksir", "dihit" (any letter case).
bool IsHandPricedCode(const QString& kodeAnalisis);
// A bill item's price within what the bill entry takes: only a typed price
// (a hand-priced code) is bounded; an analysis's price is computed again at
// every load.
bool IsWithinItemPrice(const QString& kodeAnalisis, double harga);
// The up/down percentage a HargaFaktor was made from (percent / 100 + 1), as
// typed: the shortest decimal that makes the same factor. 1.025 gives 2.5,
// where (1.025 - 1) x 100 is 2.4999999999999911.
double PercentOfFactor(double hargaFaktor);

void SumAhspTenaga();
void SumAhspMaterial();
void SumAhspAlat();
void ComputeHargaSatuanAhsp();

void FindMaxNoItem();
void FindMaxNoDivisi();
void ComputeTotalRab();

// Grand total with PPN: (PpnPersen / 100 + 1) * TotalRab, after ComputeTotalRab.
double GrandTotalWithPpn();

void InvalidatePricingIndex();

// The numbers of the text pool (core/text_pool.h) that the database loader
// read with the codes of the price lists and coefficient lines, parallel to
// the lists; [0] labour, [1] material, [2] equipment.
struct TLoadedCodes {
    std::vector<int32_t> priceKode[3];
    std::vector<int32_t> lineKode[3];
    std::vector<int32_t> lineKodeAnalisis[3];
};
// Builds the indexes for the lists that the loader has just filled, from
// those numbers, so that the codes are not read again; called by the loader
// in place of InvalidatePricingIndex().
void BuildPricingIndexFromLoad(const TLoadedCodes& codes);
