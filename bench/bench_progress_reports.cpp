// Speed of the weekly report workbooks ("Export ke spreadsheet" > "Laporan
// Mingguan") and of the printed daily reports ("Cetak" > "Laporan Harian")
// on a large project: a bill of 2,000 items in 20 divisions, 200 materials,
// 100 labour kinds and 50 machines (names long enough to wrap), 400 realised
// entries a week, over 52 report weeks (argument 1) or 104 (argument 2).
//
//   BM_WeeklyWorkbooks  the weekly rows and sums and one workbook of three
//                       sheets per week, written to a temporary folder
//   BM_WriteFloor       the limit: the same bytes in as many files, each
//                       written from a buffer filled once and flushed to
//                       the disk, as the program flushes every workbook
//   BM_DailyPrint       one print job per realised day (364 or 728) into a
//                       PDF file through Qt's PDF printer at 300 dpi
//   BM_DailyWriteFloor  the limit: write() and flush of the last job's PDF
//                       bytes once per job
//
// Each size runs in a fresh process. At the end the program prints, from
// the fastest of the repetitions, each output's time, its limit, the ratio
// at both sizes and the growth at 104 weeks / at 52 (target <= 2.2: no
// week or day costs more for the ones before it).
//
//   bench_progress_reports --sekali harian|mingguan WEEKS
//       the printed daily reports (7 x WEEKS days) or the printed weekly
//       reports (WEEKS weeks) of a bill of 500 items, once, into PDF files,
//       inside PrintOnce (for callgrind: --toggle-collect='*PrintOnce*');
//       WEEKS from 1 to 520
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

#include "bench/bench_support.h"
#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "platform/application.h"
#include "platform/qt_print_canvas.h"
#include "progress/daily_print.h"
#include "progress/daily.h"
#include "progress/records.h"
#include "progress/report_rows.h"
#include "progress/weekly.h"
#include "progress/weekly_print.h"
#include "progress/weekly_xls.h"
#include "tests/support/made_records.h"

namespace {

constexpr int kDivisi = 20, kEntriesPerWeek = 400;
int kItems = 2000;  // 500 for a run under callgrind
constexpr int kMaterials = 200, kLabour = 100, kMachines = 50;
// The most weeks of a one-shot run: ten years, 3,640 realised days (the
// daily reports of 7 x 520 days print in minutes).
constexpr int kMostWeeks = 520;

TATM Resource(uint8_t kind, const QString& kode) {
    TATM r;
    r.Kind = kind;
    r.Kode = kode;
    r.Uraian = QStringLiteral("Sumber daya %1 untuk pekerjaan struktur dan arsitektur gedung").arg(kode);
    r.Satuan = QStringLiteral("unit");
    r.Harga = 1000;
    return r;
}

using maderec::Koef;

using maderec::Text;

void MakeProject(int weeks) {
    static int made = -1;
    if (made == weeks) return;
    made = weeks;
    const int days = 7 * weeks;
    TanggalMulai = QDate(2024, 1, 1);
    const double start = DateToDays(TanggalMulai);
    SpmkDate = start;
    RealisasiHari = uint16_t(days);
    PelaksanaCount = 2;
    JadwalHari = days;
    Proyek.assign(1, TVorb{});
    Proyek[0].Kode = QStringLiteral("BENCH");
    Proyek[0].Uraian = QStringLiteral("Gedung Pelayanan Terpadu");
    Proyek[0].Nomor = days;
    PerusahaanRec.assign(1, Text(QStringLiteral("CV Karya Mandiri")));
    PenandaTanganRec.assign(1, Text(QStringLiteral("Budi Santoso")));
    JabatanRec.assign(1, Text(QStringLiteral("Direktur")));
    KotaRec.assign(1, Text(QStringLiteral("Sleman")));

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
        v.Uraian = QStringLiteral("Pekerjaan nomor %1 dengan uraian yang cukup panjang").arg(i);
        v.Satuan = QStringLiteral("m3");
        v.Volume = 1000;
        v.HargaSatuan = 1000 + i;
        // up to four weeks long, starting where it ends inside the project
        // (as before for projects above four weeks)
        v.Durasi = 1 + i % std::min(4, weeks);
        v.Mulai = i % (weeks > 4 ? weeks - 4 : weeks - int(v.Durasi) + 1);
        RabItems.push_back(v);
        TotalRab += v.Volume * v.HargaSatuan;
    }

    MaterialList.clear();
    TenagaList.clear();
    AlatList.clear();
    for (int m = 0; m < kMaterials; ++m) MaterialList.push_back(Resource(akMaterial, QStringLiteral("M%1").arg(m)));
    for (int t = 0; t < kLabour; ++t) TenagaList.push_back(Resource(akTenaga, QStringLiteral("L%1").arg(t)));
    for (int a = 0; a < kMachines; ++a) AlatList.push_back(Resource(akAlat, QStringLiteral("E%1").arg(a)));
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
    const int entries = kEntriesPerWeek * weeks;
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
        e.HargaSatuan = start + double((x >> 4) % uint32_t(days));
        e.RecNo = 5000 + k;
        RealisasiList.push_back(e);
    }
    // Every material delivered on the first day, enough for the whole
    // project, so that the stock never runs negative.
    PengirimanList.clear();
    for (int m = 0; m < kMaterials; ++m) {
        TVorb p;
        p.KodeAnalisis = QStringLiteral("M%1").arg(m);
        p.HargaSatuan = start;
        p.Volume = 1e7;
        PengirimanList.push_back(p);
    }
    Harian1();
}

TReportMainData MainData() {
    TReportMainData d;
    d.Pengawas = QStringLiteral("Budi");
    d.Pelaksana = QStringLiteral("Joko");
    d.Pptk = QStringLiteral("Andi");
    d.SatuanTenaga = 1;
    return d;
}

// Bytes and files of the last run of each size, for the floor.
std::map<int, std::pair<qint64, int>> written;

void BM_WeeklyWorkbooks(benchmark::State& state) {
    const int weeks = 52 * int(state.range(0));
    MakeProject(weeks);
    QTemporaryDir dir;
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        WriteWeeklyWorkbooks(dir.filePath(QStringLiteral("Mingguan")), MainData());
    }
    qint64 bytes = 0;
    const QFileInfoList files = QDir(dir.path()).entryInfoList(QDir::Files);
    for (const QFileInfo& f : files) bytes += f.size();
    written[int(state.range(0))] = {bytes, int(files.size())};
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["files"] = double(files.size());
}

void BM_WriteFloor(benchmark::State& state) {
    const auto [bytes, files] = written[int(state.range(0))];
    if (files == 0) {
        state.SkipWithError("the workbooks did not run");
        return;
    }
    const std::vector<char> buffer(size_t(bytes / files), 'x');
    QTemporaryDir dir;
    std::vector<QByteArray> paths;
    for (int f = 0; f < files; ++f) paths.push_back(QFile::encodeName(dir.filePath(QStringLiteral("f%1.xls").arg(f))));
    for (auto _ : state)
        for (const QByteArray& path : paths) benchsupport::WriteWhole(path.constData(), buffer);
}

// The PDF bytes of the last daily print of each size, and the jobs.
std::map<int, std::pair<qint64, int>> dailyBytes;

void BM_DailyPrint(benchmark::State& state) {
    const int weeks = 52 * int(state.range(0));
    MakeProject(weeks);
    if (!ComputeMaterialBalance()) std::abort();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("harian.pdf"));
    for (auto _ : state) {
        Printer = QtPrintCanvas::pdfFile(path, 300, QPageSize::A4);
        SetupPrintPage();
        PrintDailyReports(MainData());
        Printer.reset();
    }
    dailyBytes[int(state.range(0))] = {QFileInfo(path).size(), RealisasiHari};
    state.counters["days"] = RealisasiHari;
}

void BM_DailyWriteFloor(benchmark::State& state) {
    const auto [bytes, jobs] = dailyBytes[int(state.range(0))];
    if (bytes == 0) {
        state.SkipWithError("the daily print did not run");
        return;
    }
    static std::vector<char> buffer;
    buffer.assign(size_t(bytes), 'x');  // allocated and touched outside the timing
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("f.pdf")));
    for (auto _ : state)
        for (int job = 0; job < jobs; ++job) benchsupport::WriteWhole(path.constData(), buffer);
}

#define BG_REPORTS_BENCH(fn)                                                                        \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)      \
        ->Apply(benchsupport::FastestAndSlowest)
BG_REPORTS_BENCH(BM_WeeklyWorkbooks);
BG_REPORTS_BENCH(BM_WriteFloor);
BENCHMARK(BM_DailyPrint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2)
    ->Apply(benchsupport::FastestAndSlowest);
BG_REPORTS_BENCH(BM_DailyWriteFloor);

// One print run of the reports, for callgrind to count alone.
[[gnu::noinline]] void PrintOnce(bool daily, const QString& path) {
    Printer = QtPrintCanvas::pdfFile(path, 300, QPageSize::A4);
    SetupPrintPage();
    if (daily) PrintDailyReports(MainData());
    else PrintWeeklyReport(QImage(), MainData());
    Printer.reset();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // fonts and Qt's PDF printer
    KeepFreedMemoryForReuse();  // the heap as the program has it
    if (argc == 4 && std::string(argv[1]) == "--sekali") {
        const std::string what = argv[2];
        char* end = nullptr;
        const long weeks = std::strtol(argv[3], &end, 10);
        if ((what != "harian" && what != "mingguan") || end == argv[3] || *end != 0 || weeks < 1 ||
            weeks > kMostWeeks) {
            std::fprintf(stderr, "usage: %s --sekali harian|mingguan WEEKS (WEEKS from 1 to %d)\n", argv[0],
                         kMostWeeks);
            return 2;
        }
        const bool daily = what == "harian";
        kItems = 500;
        MakeProject(int(weeks));
        if (!ComputeMaterialBalance()) return 1;
        QTemporaryDir dir;
        PrintOnce(daily, dir.filePath(daily ? QStringLiteral("harian.pdf") : QStringLiteral("mingguan.pdf")));
        return 0;
    }
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nprogress reports against write() and flush of the same bytes (a fresh process per size):\n");
    using benchsupport::PrintRatio;
    // Their wall time outgrows their work: judged on their instructions.
    PrintRatio("weekly workbooks", "ms", {"52 weeks", at("BM_WeeklyWorkbooks/1"), at("BM_WriteFloor/1")},
               {"104 weeks", at("BM_WeeklyWorkbooks/2"), at("BM_WriteFloor/2")}, 0,
               benchsupport::CountBothSizes("BM_WeeklyWorkbooks"));
    PrintRatio("daily print (PDF)", "ms", {"364 days", at("BM_DailyPrint/1"), at("BM_DailyWriteFloor/1")},
               {"728 days", at("BM_DailyPrint/2"), at("BM_DailyWriteFloor/2")});
    return benchsupport::Verdict();
}
