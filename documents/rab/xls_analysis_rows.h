#pragma once
// The component rows of an analysis in the RAB workbooks, shared by the
// model-1 analysis sheet and the model-2 forms, which place the same figures
// in their own columns.
//
//   double sum = 0;
//   WriteAnalisisLineRows({cNo, cUraian, cKode, cSatuan, cKoef, cHarga, cJumlah}, sum);
//
// One row a line of RekapList below CurY (CurY ends on the last one): number,
// description (wrapped), code, unit, coefficient, and in the priced set
// (ViewMode 10) price and amount, each amount added to `sum` in turn.

// The columns of a component row, from the number to the amount (the
// rightmost column of the row).
struct TAnalisisRowColumns {
    int no, uraian, kode, satuan, koef, harga, jumlah;
};

void WriteAnalisisLineRows(const TAnalisisRowColumns& c, double& sum);
