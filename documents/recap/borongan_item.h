#pragma once
// The lump sum ("Borongan") of one bill item: the labour, material or
// equipment part of its analysis's unit price, what that part comes to for
// the item's volume, and the resources of the part with their quantities.
//
//   const int i = FindRabItemByRecNo(recNo);            // -1: not in RabItems
//   TBoronganItem b;
//   if (ComputeBoronganItem(BoronganGroup::Tenaga, RabItems[i], &b)) ... b.Harga, b.Lines ...
//
// Rules:
//  - Harga (P) = HargaFaktor x the group subtotal of the analysis (SumAhsp*,
//    core/pricing.h: lines matched by the analysis code lower-cased);
//  - Share = 100 x P / the item's HargaSatuan, in percent of the price the
//    bill uses (which already holds HargaFaktor);
//  - Total = P x the item's Volume (the stored number, not a table text);
//  - Lines: for each coefficient line of the group in database order whose
//    analysis code, lower-cased, is the item's, and each price item of the
//    group whose code equals the line's exactly: the price item's code,
//    description and unit, quantity = the item's Volume x the coefficient.
// Fails (false) when the item's HargaSatuan is 0, which leaves no share.
#include <QString>
#include <vector>

#include "core/records.h"

enum class BoronganGroup { Tenaga, Material, Alat };

struct TBoronganLine {
    QString Kode;
    QString Uraian;
    QString Satuan;
    double Jumlah = 0;
};

struct TBoronganItem {
    double Harga = 0;  // P, per unit of work
    double Share = 0;  // percent of the item's unit price
    double Total = 0;  // P x volume
    std::vector<TBoronganLine> Lines;
};

// The index in RabItems of the element whose RecNo is `recNo`, or -1.
int FindRabItemByRecNo(int recNo);

bool ComputeBoronganItem(BoronganGroup group, const TVorb& item, TBoronganItem* out);

// ---- Texts -----------------------------------------------------------------------------------
QString BoronganCaption(BoronganGroup group);   // the window caption
QString BoronganItemPrefix();                   // "Analisis " before code and description
QString BoronganFailedMsgText();                // the computation failed
QString BoronganSubDivisiMsgText();             // "Sub Direkteri"
QString BoronganKeteranganMsgText();            // "Keterangan"
QString BoronganQuantityFormat();               // "###,##0.###0"
