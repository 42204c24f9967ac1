/*
 * Writes one spreadsheet row per RekapList line into the columns the caller names, numbering from
 * 1, and in the priced set only adds each amount to the caller's sum.
 */
#include "documents/rab/xls_analysis_rows.h"

#include "core/globals.h"
#include "documents/paper/xls_setup.h"
#include "documents/rab/rab_sheet_figures.h"
#include "platform/xls_writer.h"

void WriteAnalisisLineRows(const TAnalisisRowColumns& c, double& sum) {
    const bool priced = ViewMode == 10;
    for (int i = 0; i < int(RekapList.size()); ++i) {
        const TATM& line = RekapList[size_t(i)];
        ++CurY;
        XlsNumber(CurY, c.no, i + 1);
        XlsText(CurY, c.uraian, line.Uraian);
        XlsWrap(CurY, c.uraian);
        XlsText(CurY, c.kode, line.Kode);
        XlsText(CurY, c.satuan, line.Satuan);
        XlsNumber4(CurY, c.koef, line.Koefisien);
        if (priced) {
            const double amount = ComponentAmount(line.Koefisien, line.Harga);
            XlsMoney(CurY, c.harga, line.Harga);
            XlsMoney(CurY, c.jumlah, amount);
            sum = AddAmount(sum, amount);
        }
        // Centres every column vertically from number to amount, including any between them that
        // the row leaves empty.
        for (int col = c.no; col <= c.jumlah; ++col) XlsVAlign(CurY, col, xls::VAlign::Center);
    }
}
