#include "progress/daily.h"
#include "platform/work_progress.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/project_data.h"
#include "core/textutil.h"
#include "documents/paper/collectors.h"
#include "platform/dialogs.h"
#include "progress/records.h"

TDayTable DailyTenaga;
TDayTable DailyAlat;
TDayTable DailyMaterialUsed;
TDayTable DailyMaterialDelivered;
TDayTable DailyMaterialStock;
int32_t MaterialKindCount = 0, TenagaKindCount = 0, AlatKindCount = 0;
uint8_t NoMaterialFlag = 0, NoTenagaFlag = 0, NoAlatFlag = 0;
std::vector<TVorb> HariLaporanList;
int32_t ProgressWeeks = 0;
int32_t ProgressRows = 0;
int32_t MaterialIndex = 0;
int32_t BalanceFailDay = -1;
double BalanceFailStock = 0.0;

namespace {

// Stock, deliveries and use of this magnitude or less count as none.
constexpr double kTolerance = 0.0001;

// The resource list of a group from RekapList: code, name, unit and price
// of each resource (the material list also keeps its total quantity); one
// empty entry when the bill uses none, with its flag set.
std::vector<TATM> ResourcesFromRekap(bool keepTotal, uint8_t* noneFlag) {
    std::vector<TATM> list;
    list.reserve(RekapList.size());
    for (const TATM& r : RekapList) {
        TATM e;
        e.Kode = r.Kode;
        e.Uraian = r.Uraian;
        e.Satuan = r.Satuan;
        e.Harga = r.Harga;
        e.Koefisien = keepTotal ? r.Koefisien : 0.0;
        list.push_back(e);
    }
    if (list.empty()) {
        list.emplace_back();
        *noneFlag = 1;
    }
    return list;
}

// A table of `days` x resources, each element dated and named, quantity 0.
TDayTable EmptyTable(const std::vector<TATM>& kinds, int days, double start) {
    TDayTable t(static_cast<size_t>(days));
    for (int d = 0; d < days; ++d) {
        WorkStep();  // a project of many days answers "Batal" between them
        std::vector<TBHarian>& row = t[size_t(d)];
        row.resize(kinds.size());
        for (size_t k = 0; k < kinds.size(); ++k) {
            row[k].Tanggal = start + d;
            row[k].Kode = kinds[k].Kode;
            row[k].Uraian = kinds[k].Uraian;
            row[k].Satuan = kinds[k].Satuan;
        }
    }
    return t;
}

// The day index of a date, or -1 when it is no day of the period.
int DayIndex(double date, double start, int days) {
    const double off = date - start;
    if (!(off >= 0.0) || off >= days || off != std::floor(off)) return -1;
    return int(off);
}

QHash<QString, int> IndexByKode(const std::vector<TATM>& kinds) {
    QHash<QString, int> index;
    index.reserve(qsizetype(kinds.size()));
    for (size_t k = 0; k < kinds.size(); ++k)
        if (!index.contains(kinds[k].Kode)) index.insert(kinds[k].Kode, int(k));
    return index;
}

// Adds to `table` what each realised entry needed of the group: for each
// coefficient line of the entry's analysis and each price item of the
// line's resource, coefficient x volume on the entry's day. Indexed so that
// each entry looks at its own lines only; for a given day and resource the
// additions come in the order of the entries, the lines and the price items.
void AddUse(TDayTable& table, const std::vector<TATM>& kinds, const std::vector<TATM>& koefList,
            const std::vector<TATM>& priceList, double start, int days) {
    const QHash<QString, int> kindOf = IndexByKode(kinds);
    QHash<QString, std::vector<size_t>> linesOf;
    for (size_t i = 0; i < koefList.size(); ++i) linesOf[koefList[i].KodeAnalisis].push_back(i);
    QHash<QString, int> priceCount;
    for (const TATM& p : priceList) ++priceCount[p.Kode];

    for (const TVorb& e : RealisasiList) {
        WorkStep();
        const int d = DayIndex(e.HargaSatuan, start, days);
        if (d < 0) continue;
        const auto lines = linesOf.constFind(e.KodeAnalisis);
        if (lines == linesOf.constEnd()) continue;
        for (size_t li : lines.value()) {
            const TATM& c = koefList[li];
            const auto k = kindOf.constFind(c.Kode);
            if (k == kindOf.constEnd()) continue;
            const int m = priceCount.value(c.Kode, 0);
            double& q = table[size_t(d)][size_t(k.value())].Jumlah;
            for (int r = 0; r < m; ++r) q += c.Koefisien * e.Volume;
        }
    }
}

}  // namespace

int32_t ProgressWeekCount(int32_t days) { return ProjectWeeks(days); }

void Harian1() {
    NoMaterialFlag = 0;
    NoTenagaFlag = 0;
    NoAlatFlag = 0;
    const int days = RealisasiHari;
    ProgressWeeks = ProgressWeekCount(days);
    ProgressRows = int32_t(RabDivisi.size() + RabItems.size());
    const double start = DateToDays(TanggalMulai);

    HariLaporanList.assign(size_t(days), TVorb{});
    for (int d = 0; d < days; ++d) HariLaporanList[size_t(d)].HargaSatuan = start + d;

    // Material: use, deliveries, and the stock table filled by the balance.
    BuildRekapMaterial();
    RekapMaterial = ResourcesFromRekap(true, &NoMaterialFlag);
    MaterialKindCount = int32_t(RekapMaterial.size());
    DailyMaterialUsed = EmptyTable(RekapMaterial, days, start);
    DailyMaterialDelivered = DailyMaterialUsed;
    DailyMaterialStock = DailyMaterialUsed;
    const QHash<QString, int> materialOf = IndexByKode(RekapMaterial);
    for (const TVorb& p : PengirimanList) {
        const int d = DayIndex(p.HargaSatuan, start, days);
        const auto k = materialOf.constFind(p.KodeAnalisis);
        if (d < 0 || k == materialOf.constEnd()) continue;
        DailyMaterialDelivered[size_t(d)][size_t(k.value())].Jumlah += p.Volume;
    }
    AddUse(DailyMaterialUsed, RekapMaterial, KoefMaterialList, MaterialList, start, days);

    BuildRekapTenaga();
    RekapTenaga = ResourcesFromRekap(false, &NoTenagaFlag);
    TenagaKindCount = int32_t(RekapTenaga.size());
    DailyTenaga = EmptyTable(RekapTenaga, days, start);
    AddUse(DailyTenaga, RekapTenaga, KoefTenagaList, TenagaList, start, days);

    BuildRekapAlat();
    RekapAlat = ResourcesFromRekap(false, &NoAlatFlag);
    AlatKindCount = int32_t(RekapAlat.size());
    DailyAlat = EmptyTable(RekapAlat, days, start);
    AddUse(DailyAlat, RekapAlat, KoefAlatList, AlatList, start, days);
}

bool ComputeMaterialBalance() {
    ResultFlag = 0;
    BalanceFailDay = -1;
    BalanceFailStock = 0.0;
    const int days = int(DailyMaterialUsed.size());
    for (int d = 0; d < days; ++d) {
        for (int k = 0; k < MaterialKindCount; ++k) {
            const size_t dd = size_t(d), kk = size_t(k);
            double closing = DailyMaterialDelivered[dd][kk].Jumlah + DailyMaterialStock[dd][kk].Jumlah -
                             DailyMaterialUsed[dd][kk].Jumlah;
            if (d + 1 < days) DailyMaterialStock[dd + 1][kk].Jumlah = closing;
            if (std::fabs(closing) <= kTolerance) closing = 0.0;
            if (closing < 0.0) {
                ResultFlag = 1;
                BalanceFailDay = d;
                MaterialIndex = k;
                BalanceFailStock = closing;
                return false;
            }
        }
    }
    return true;
}

QString NegativeStockText(const QString& amountText) {
    QString name;
    if (MaterialIndex >= 0 && size_t(MaterialIndex) < RekapMaterial.size())
        name = RekapMaterial[size_t(MaterialIndex)].Uraian;
    return QStringLiteral("Sisa bahan: ") + name + QStringLiteral("..... negatif ") + amountText +
           QStringLiteral(" pada tanggal ") + ShortDateText(DateToDays(TanggalMulai) + BalanceFailDay);
}

QString DeliveryBeforeSpmkText() {
    return QStringLiteral("Ada pengiriman material yang dikirim sebelum tanggal SPMK.");
}

QString DeliveryAfterEndText() {
    return QStringLiteral("Ada pengiriman material yang dikirim setelah tanggal berakhirnya proyek.");
}

QString UndatedDeliveryText(const TVorb& delivery) {
    return QStringLiteral("Pengiriman material %1 (%2) pada catatan ke-%3 tidak bertanggal: tanggal pengirimannya "
                          "tidak terbaca. Hapus pengiriman itu di jendela pengiriman material, lalu catat lagi "
                          "dengan tanggalnya.")
        .arg(EscapedControlText(delivery.KodeAnalisis), EscapedControlText(delivery.Uraian))
        .arg(qint64(delivery.RecNo) + 1);
}

bool CheckUndatedDeliveries() {
    ResultFlag = 0;
    for (const TVorb& t : PengirimanList) {
        if (IsUsableStoredDate(t.HargaSatuan)) continue;
        Dialogs::message(UndatedDeliveryText(t));
        ResultFlag = 1;
        return false;
    }
    return true;
}

bool CheckDeliveriesBeforeSpmk() {
    // An undated delivery is read as no date, which lies before every SPMK
    // date: it is named for what it is, not as an early delivery.
    if (!CheckUndatedDeliveries()) return false;
    for (const TVorb& t : TanggalKirimList) {
        if (t.HargaSatuan < SpmkDate) {
            Dialogs::message(DeliveryBeforeSpmkText());
            ResultFlag = 1;
        }
    }
    return ResultFlag == 0;
}

int64_t HeadCount(double q, int unit) {
    const double scaled = unit == 0 ? 1000.0 * q / 7.0 : 1000.0 * q;
    // A quantity that is no number (a damaged volume) counts nobody; one
    // beyond 64 bits counts the most that fits.
    if (!std::isfinite(scaled)) return 0;
    const double limit = 9.0e18;
    const int64_t n = static_cast<int64_t>(std::trunc(std::clamp(scaled, -limit, limit)));
    return n % 1000 == 0 ? n / 1000 : n / 1000 + 1;
}
