/*
 * Computes one bill item's labour, material or equipment lump sum. ListsOf picks the group's
 * coefficient list, price list, summing function and subtotal variable. ComputeBoronganItem sets
 * CurKodeAnalisis, calls the summing function, reads the subtotal afterwards and then builds the
 * resource lines. The remaining functions supply the window's texts.
 */
#include "documents/recap/borongan_item.h"

#include "core/globals.h"
#include "core/pricing.h"

namespace {

struct GroupLists {
    const std::vector<TATM>* koef;
    const std::vector<TATM>* prices;
    void (*sum)();
    const double* subtotal;
};

GroupLists ListsOf(BoronganGroup g) {
    switch (g) {
    case BoronganGroup::Tenaga: return {&KoefTenagaList, &TenagaList, &SumAhspTenaga, &JumlahTenaga};
    case BoronganGroup::Material: return {&KoefMaterialList, &MaterialList, &SumAhspMaterial, &JumlahMaterial};
    case BoronganGroup::Alat: break;
    }
    // Alat, and any value the switch does not match, falls through to the equipment lists.
    return {&KoefAlatList, &AlatList, &SumAhspAlat, &JumlahAlat};
}

}  // namespace

int FindRabItemByRecNo(int recNo) {
    for (int i = 0; i < int(RabItems.size()); ++i)
        if (RabItems[size_t(i)].RecNo == recNo) return i;
    return -1;
}

bool ComputeBoronganItem(BoronganGroup group, const TVorb& item, TBoronganItem* out) {
    const GroupLists g = ListsOf(group);
    CurKodeAnalisis = LowerAZ(item.KodeAnalisis);
    g.sum();
    TBoronganItem b;
    b.Harga = HargaFaktor * *g.subtotal;
    // The check comes after the sum, so CurKodeAnalisis and the subtotal are updated even when
    // false is returned; *out is left untouched.
    if (item.HargaSatuan == 0) return false;
    // Example: HargaFaktor 1.1 and a subtotal of 50000 give Harga 55000; with a HargaSatuan of
    // 220000 the share is 25, and a volume of 3 gives a Total of 165000.
    b.Share = 100.0 * b.Harga / item.HargaSatuan;
    b.Total = b.Harga * item.Volume;
    for (const TATM& line : *g.koef) {
        for (const TATM& price : *g.prices) {
            if (price.Kode != line.Kode) continue;
            if (LowerAZ(line.KodeAnalisis) != CurKodeAnalisis) continue;
            b.Lines.push_back({price.Kode, price.Uraian, price.Satuan, item.Volume * line.Koefisien});
        }
    }
    *out = std::move(b);
    return true;
}

QString BoronganCaption(BoronganGroup group) {
    switch (group) {
    case BoronganGroup::Tenaga: return QStringLiteral("Borongan Tenaga Kerja");
    case BoronganGroup::Material: return QStringLiteral("Borongan Material");
    case BoronganGroup::Alat: break;
    }
    return QStringLiteral("Borongan Sewa Alat");
}

QString BoronganItemPrefix() { return QStringLiteral("Analisis "); }

QString BoronganFailedMsgText() {
    return QStringLiteral("Borongan tidak dapat dihitung: periksa volume dan harga satuan item ini.");
}

QString BoronganSubDivisiMsgText() { return QStringLiteral("Sub Direkteri"); }
QString BoronganKeteranganMsgText() { return QStringLiteral("Keterangan"); }
QString BoronganQuantityFormat() { return QStringLiteral("###,##0.###0"); }
