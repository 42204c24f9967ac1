/*
 * Builds the rows that show where one resource of a recapitulation is used, into the shared
 * RekapDetailRows. For the given mode it picks a coefficient list and keeps the lines whose Kode
 * equals the resource code. It pairs each kept line with every bill item of SubDivisi 0 or 2 that
 * has the same analysis code. RekapDetailCells turns one row into the eight column texts, and
 * RekapDetailTitle gives the heading.
 */
#include "documents/recap/recap_detail.h"

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"

std::vector<TVorb> RekapDetailRows;

namespace {

// Any mode other than 1..3 gives nullptr, which BuildRekapDetailRows turns into an empty list.
const std::vector<TATM>* KoefListOfMode(int mode) {
    switch (mode) {
    case 1: return &KoefAlatList;
    case 2: return &KoefTenagaList;
    case 3: return &KoefMaterialList;
    default: return nullptr;
    }
}

}  // namespace

void AppendRekapDetailRow(const TVorb& item, double koefisien) {
    TVorb r;
    r.KodeAnalisis = item.KodeAnalisis;
    r.Uraian = item.Uraian;
    r.Volume = item.Volume;
    // HargaSatuan is reused to hold the line's coefficient, so Volume × HargaSatuan is the
    // resource quantity this item needs.
    r.HargaSatuan = koefisien;
    RekapDetailRows.push_back(r);
}

void BuildRekapDetailRows(int mode, const QString& kode) {
    // Cleared first, so an unknown mode or an unmatched code leaves the list empty rather than
    // keeping the previous resource's rows.
    RekapDetailRows.clear();
    const std::vector<TATM>* lines = KoefListOfMode(mode);
    if (!lines) return;
    for (const TATM& line : *lines) {
        // If two lines carry the same code and analysis, the same bill items are appended twice.
        if (line.Kode != kode) continue;
        for (const TVorb& item : RabItems)
            if ((item.SubDivisi == 0 || item.SubDivisi == 2) && item.KodeAnalisis == line.KodeAnalisis)
                AppendRekapDetailRow(item, line.Koefisien);
    }
}

QStringList RekapDetailCells(const TVorb& r) {
    // For example, volume 12.5 and coefficient 0.2 give a total of 2.5, which goes into both the
    // formatted and the plain total column.
    const double total = r.Volume * r.HargaSatuan;
    return {r.KodeAnalisis,
            r.Uraian,
            ShownFigure(QStringLiteral("#,##0.#0"), r.Volume),
            ShownFigure(QStringLiteral("#,##0.###0"), r.HargaSatuan),
            ShownFigure(QStringLiteral("#,##0.###0"), total),
            FloatToText(r.Volume),
            FloatToText(r.HargaSatuan),
            FloatToText(total)};
}

QString RekapDetailTitle(const TRekapDetailDoc& doc) {
    return QStringLiteral("Perincian Rekapitulasi ") + doc.kode + QLatin1Char(' ') + doc.uraian;
}
