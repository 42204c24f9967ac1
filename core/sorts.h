#pragma once
// In-place stable sorts of record arrays and the distinct-list builders.
//
// Each sort takes the array and optionally the index of its last element
// (-1 for nothing to sort; default: the whole array) and sorts elements
// 0..last in place; equal keys keep their order. Integer keys compare as
// signed numbers, text keys byte by byte as stored (UTF-8), the shorter text
// first when it begins the other; letter case counts (upper case first).
//
// The builders fill RekapList, UniqueItems and TanggalKirimList
// (core/globals.h), emptying them first: one record per distinct key, the
// first occurrence, in order of first appearance.
#include "core/records.h"

#include <vector>

void SortItemsByNomorAsc(std::vector<TVorb>& a, int last);
void SortItemsByNomorAsc(std::vector<TVorb>& a);
void SortItemsByNomorDesc(std::vector<TVorb>& a, int last);
void SortItemsByNomorDesc(std::vector<TVorb>& a);
void SortItemsByMulai(std::vector<TVorb>& a, int last);
void SortItemsByMulai(std::vector<TVorb>& a);
void SortAtmByKodeDivisi(std::vector<TATM>& a, int last);
void SortAtmByKodeDivisi(std::vector<TATM>& a);
void SortAtmByUraian(std::vector<TATM>& a, int last);
void SortAtmByUraian(std::vector<TATM>& a);
void SortAtmByKodeAnalisis(std::vector<TATM>& a, int last);
void SortAtmByKodeAnalisis(std::vector<TATM>& a);
void SortAnalisisList(); // SortAtmByKodeAnalisis(AnalisisList)
void SortAtmBySatuan(std::vector<TATM>& a, int last);
void SortAtmBySatuan(std::vector<TATM>& a);

// RekapList := one record per distinct Kode (exact): Kode, Uraian, Satuan,
// Harga, KodeDivisi of the first; Kind, KodeAnalisis, Koefisien, RecNo zero.
void CollectDistinctResources(const std::vector<TATM>& a, int last);
void CollectDistinctResources(const std::vector<TATM>& a);
// UniqueItems := one record per distinct KodeDivisi (exact): KodeAnalisis,
// Uraian, KodeDivisi, Nomor of the first.
void CollectDistinctDivisi(const std::vector<TVorb>& a, int last);
void CollectDistinctDivisi(const std::vector<TVorb>& a);
// UniqueItems := one record per distinct KodeAnalisis (exact) among the
// items with SubDivisi 0 or 2: KodeAnalisis, Uraian, Satuan, HargaSatuan,
// KodeDivisi, Volume, Nomor of the first.
void CollectDistinctAnalisis(const std::vector<TVorb>& a, int last);
void CollectDistinctAnalisis(const std::vector<TVorb>& a);
// TanggalKirimList := one record per distinct HargaSatuan (the delivery
// date, exact double equality): HargaSatuan, KodeAnalisis, Uraian, Volume
// of the first delivery of that date.
void CollectTanggalKirim(const std::vector<TVorb>& a, int last);
void CollectTanggalKirim(const std::vector<TVorb>& a);
