// Speed of the progress computations on a large project: a bill of 2,000
// items in 20 divisions, 52 report weeks (364 realised days), and 20,000
// realised entries (argument 1) or 40,000 (argument 2); 200 materials, 100
// labour kinds and 50 machines used by the items' analyses.
//
//   BM_Weekly     BuildWeeklyRows and every week's realised percent (the
//                 realised S-curve: every row's volumes inside and before
//                 its week, for every week)
//   BM_Harian1    the daily tables of labour, equipment and material
//   BM_EntryPass  the limit: one pass over the entries, each volume added
//                 into its day and its week
//
// Each size runs in a fresh process. At the end the program prints, from
// the fastest of five repetitions, for each computation its time, the
// limit, the ratio at both sizes and the growth at 40,000 entries / at
// 20,000 (target <= 2.2: no row or week reads every entry).
#include <QDate>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "core/globals.h"
#include "progress/daily.h"
#include "progress/records.h"
#include "progress/weekly.h"
#include "tests/support/made_records.h"

namespace {

constexpr int kItems = 2000, kDivisi = 20, kDays = 364;
constexpr int kMaterials = 200, kLabour = 100, kMachines = 50;

TATM Resource(uint8_t kind, const QString& kode, double harga) {
    TATM r;
    r.Kind = kind;
    r.Kode = kode;
    r.Uraian = QStringLiteral("Sumber daya ") + kode;
    r.Satuan = QStringLiteral("unit");
    r.Harga = harga;
    return r;
}

using maderec::Koef;

void MakeProject(int entries) {
    static int made = -1;
    if (made == entries) return;
    made = entries;
    TanggalMulai = QDate(2024, 1, 1);
    const double start = DateToDays(TanggalMulai);
    SpmkDate = start;
    RealisasiHari = kDays;
    JadwalHari = kDays;
    Proyek.assign(1, TVorb{});
    Proyek[0].Nomor = kDays;

    RabDivisi.clear();
    for (int d = 0; d < kDivisi; ++d) {
        TVorb v;
        v.Kind = dkDivisi;
        v.Nomor = d + 1;
        v.KodeDivisi = QStringLiteral("D%1").arg(d);
        v.Uraian = QStringLiteral("Divisi %1").arg(d);
        RabDivisi.push_back(v);
    }
    RabItems.clear();
    TotalRab = 0;
    for (int i = 0; i < kItems; ++i) {
        TVorb v;
        v.Kind = dkRabItem;
        v.RecNo = 100 + i;
        v.Nomor = i + 1;
        v.KodeDivisi = QStringLiteral("D%1").arg(i % kDivisi);
        v.KodeAnalisis = QStringLiteral("A.%1").arg(i);
        v.Uraian = QStringLiteral("Pekerjaan nomor %1").arg(i);
        v.Satuan = QStringLiteral("m3");
        v.Volume = 1000;
        v.HargaSatuan = 1000 + i;
        v.Durasi = 1 + i % 4;
        v.Mulai = i % 48;
        RabItems.push_back(v);
        TotalRab += v.Volume * v.HargaSatuan;
    }

    MaterialList.clear();
    TenagaList.clear();
    AlatList.clear();
    for (int m = 0; m < kMaterials; ++m) MaterialList.push_back(Resource(akMaterial, QStringLiteral("M%1").arg(m), 1000));
    for (int t = 0; t < kLabour; ++t) TenagaList.push_back(Resource(akTenaga, QStringLiteral("L%1").arg(t), 1000));
    for (int a = 0; a < kMachines; ++a) AlatList.push_back(Resource(akAlat, QStringLiteral("E%1").arg(a), 1000));
    KoefMaterialList.clear();
    KoefTenagaList.clear();
    KoefAlatList.clear();
    for (int i = 0; i < kItems; ++i) {
        const QString a = QStringLiteral("A.%1").arg(i);
        for (int k = 0; k < 3; ++k)
            KoefMaterialList.push_back(Koef(akKoefMaterial, a, QStringLiteral("M%1").arg((i + 7 * k) % kMaterials), 0.5));
        for (int k = 0; k < 2; ++k)
            KoefTenagaList.push_back(Koef(akKoefTenaga, a, QStringLiteral("L%1").arg((i + 3 * k) % kLabour), 0.25));
        KoefAlatList.push_back(Koef(akKoefAlat, a, QStringLiteral("E%1").arg(i % kMachines), 0.1));
    }

    RealisasiList.clear();
    RealisasiList.reserve(size_t(entries));
    uint32_t x = 12345;
    for (int k = 0; k < entries; ++k) {
        x = x * 1103515245u + 12345u;
        const int item = int((x >> 8) % kItems);
        TVorb e;
        e.Kind = dkRealisasi;
        e.Nomor = 100 + item;
        e.KodeAnalisis = QStringLiteral("A.%1").arg(item);
        e.Volume = 0.25;
        e.HargaSatuan = start + double((x >> 4) % kDays);
        e.RecNo = 5000 + k;
        RealisasiList.push_back(e);
    }
    PengirimanList.clear();
}

void BM_Weekly(benchmark::State& state) {
    MakeProject(20000 * int(state.range(0)));
    Harian1();
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        BuildWeeklyRows();
        ComputeWeeklyProgress();
        benchmark::DoNotOptimize(RealisasiKumulatif.data());
    }
    state.counters["entries"] = double(RealisasiList.size());
}

void BM_Harian1(benchmark::State& state) {
    MakeProject(20000 * int(state.range(0)));
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        Harian1();
        benchmark::DoNotOptimize(DailyMaterialUsed.data());
    }
}

// The limit: one pass over the entries, each volume added into its day's
// and its week's sum (what any computation of the realised progress reads).
void BM_EntryPass(benchmark::State& state) {
    MakeProject(20000 * int(state.range(0)));
    const double start = DateToDays(TanggalMulai);
    std::vector<double> days(kDays + 1), weeks(kDays / 7 + 1);
    for (auto _ : state) {
        for (const TVorb& e : RealisasiList) {
            const int day = std::clamp(int(e.HargaSatuan - start), 0, kDays);
            days[size_t(day)] += e.Volume;
            weeks[size_t(day / 7)] += e.Volume;
        }
        benchmark::DoNotOptimize(days.data());
        benchmark::DoNotOptimize(weeks.data());
    }
}

#define BG_PROGRESS_BENCH(fn)                                                                      \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.2)   \
        ->Apply(benchsupport::FastestAndSlowest)
BG_PROGRESS_BENCH(BM_EntryPass);
BG_PROGRESS_BENCH(BM_Weekly);
BG_PROGRESS_BENCH(BM_Harian1);

}  // namespace

int main(int argc, char** argv) {
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nprogress computations against one pass over the entries (a fresh process per size):\n");
    using benchsupport::PrintRatio;
    PrintRatio("weekly rows and realised S-curve", "ms", {"20,000 entries", at("BM_Weekly/1"), at("BM_EntryPass/1")},
               {"40,000 entries", at("BM_Weekly/2"), at("BM_EntryPass/2")}, 0, benchsupport::CountBothSizes("BM_Weekly"));
    PrintRatio("daily tables (Harian1)", "ms", {"20,000 entries", at("BM_Harian1/1"), at("BM_EntryPass/1")},
               {"40,000 entries", at("BM_Harian1/2"), at("BM_EntryPass/2")}, 0,
               benchsupport::CountBothSizes("BM_Harian1"));
    return benchsupport::Verdict();
}
