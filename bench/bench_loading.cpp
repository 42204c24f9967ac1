// Loading speed: LoadDatabase and LoadDocument (with the re-pricing of every
// bill item) against the bare reading of the same two files' bytes with
// read() into buffers allocated once.
//
// The generated database holds 3,000 price items, 5,000 analyses and 60,000
// coefficient lines; the document 2,000 bill items in 40 divisions. The
// argument scales every size (1 and 2). At the end the program prints
//   load ratio  = (LoadDatabase + LoadDocument) / bare read
//   growth      = full load at size 2 / full load at size 1
// each from the fastest of five repetitions.
#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/records.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Dataset {
    QString dbPath;
    QString docPath;
};

QTemporaryDir& tempDir() {
    static QTemporaryDir dir;
    return dir;
}

void writeRecords(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
}

Dataset makeDataset(int scale) {
    const int nPrice = 1000 * scale; // per group: labour, material, equipment
    const int nAnalisis = 5000 * scale;
    const int linesPerGroup = 4;     // 12 lines per analysis: 60,000 at scale 1
    const int nItems = 2000 * scale;
    const int nDivisi = 40 * scale;

    QByteArray db;
    db.reserve(qsizetype(nPrice * 3 + nAnalisis * 13 + 50) * RecordLayout::AtmSize);
    auto addAtm = [&](const TATM& r) { db += EncodeAtm(r); };
    const char* prefix[3] = {"L", "M", "E"};
    const uint8_t priceKind[3] = {akTenaga, akMaterial, akAlat};
    const uint8_t lineKind[3] = {akKoefTenaga, akKoefMaterial, akKoefAlat};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < nPrice; ++i) {
            TATM r;
            r.Kind = priceKind[g];
            r.Kode = QStringLiteral("%1.%2").arg(QLatin1String(prefix[g])).arg(i);
            r.Uraian = QStringLiteral("Sumber daya %1 nomor %2 untuk pekerjaan").arg(g).arg(i);
            r.Satuan = QStringLiteral("OH");
            r.Harga = 1000.0 + i * 17.5;
            r.KodeDivisi = QStringLiteral("ket");
            r.Koefisien = g == 2 ? 250000.0 : 0.0;
            addAtm(r);
        }
    for (int d = 0; d < 60; ++d) {
        TATM r;
        r.Kind = akDivisi;
        r.KodeDivisi = QStringLiteral("DIV.%1").arg(d);
        r.Uraian = QStringLiteral("Divisi %1").arg(d);
        addAtm(r);
    }
    for (int a = 0; a < nAnalisis; ++a) {
        const QString code = QStringLiteral("A.%1.%2").arg(a % 60).arg(a);
        TATM h;
        h.Kind = akAnalisis;
        h.KodeAnalisis = code;
        h.KodeDivisi = QStringLiteral("DIV.%1").arg(a % 60);
        h.Uraian = QStringLiteral("Analisis pekerjaan nomor %1").arg(a);
        h.Satuan = QStringLiteral("m3");
        addAtm(h);
        for (int g = 0; g < 3; ++g)
            for (int k = 0; k < linesPerGroup; ++k) {
                TATM l;
                l.Kind = lineKind[g];
                l.KodeAnalisis = (k % 2) ? code.toLower() : code; // letter case varies
                l.KodeDivisi = h.KodeDivisi;
                l.Kode = QStringLiteral("%1.%2").arg(QLatin1String(prefix[g])).arg((a * 7 + k * 131) % nPrice);
                l.Koefisien = 0.01 * (k + 1);
                addAtm(l);
            }
    }
    for (const char* s : {"m", "m2", "m3", "kg", "bh", "OH", "ls", "unit"}) {
        TATM r;
        r.Kind = akSatuan;
        r.Satuan = QString::fromLatin1(s);
        addAtm(r);
    }
    for (uint8_t k : {akPerusahaan, akPenandaTangan, akKota, akJabatan}) {
        TATM r;
        r.Kind = k;
        r.Uraian = QStringLiteral("Teks perusahaan");
        addAtm(r);
    }

    QByteArray doc;
    doc.reserve(qsizetype(nItems + nDivisi + 4) * RecordLayout::VorbSize);
    TVorb p;
    p.Kind = dkProyek;
    p.Kode = QStringLiteral("PRJ");
    doc += EncodeVorb(p);
    TVorb nt;
    nt.Kind = dkNaikTurun;
    nt.HargaSatuan = 5.0;
    doc += EncodeVorb(nt);
    for (int d = 0; d < nDivisi; ++d) {
        TVorb r;
        r.Kind = dkDivisi;
        r.Nomor = d + 1;
        r.KodeDivisi = QStringLiteral("D%1").arg(d);
        r.Uraian = QStringLiteral("Divisi proyek %1").arg(d);
        doc += EncodeVorb(r);
    }
    for (int i = 0; i < nItems; ++i) {
        TVorb r;
        r.Kind = dkRabItem;
        r.Nomor = i + 1;
        r.KodeDivisi = QStringLiteral("D%1").arg(i % nDivisi);
        const int a = (i * 37) % nAnalisis;
        r.KodeAnalisis = i % 50 == 0 ? QStringLiteral("ls") : QStringLiteral("A.%1.%2").arg(a % 60).arg(a);
        r.Uraian = QStringLiteral("Pekerjaan nomor %1 sesuai analisis").arg(i);
        r.Satuan = QStringLiteral("m3");
        r.NoKegiatan = QStringLiteral("0");
        r.Ekstra1 = QStringLiteral("0");
        r.Pendahulu = QStringLiteral("0");
        r.Volume = 1.0 + i % 13;
        r.HargaSatuan = 1.0;
        doc += EncodeVorb(r);
    }

    Dataset ds;
    ds.dbPath = tempDir().filePath(QStringLiteral("bench%1.vdb").arg(scale));
    ds.docPath = tempDir().filePath(QStringLiteral("bench%1.kprj").arg(scale));
    writeRecords(ds.dbPath, db);
    writeRecords(ds.docPath, doc);
    return ds;
}

const Dataset& dataset(int scale) {
    static std::map<int, Dataset> cache;
    auto it = cache.find(scale);
    if (it == cache.end()) it = cache.emplace(scale, makeDataset(scale)).first;
    return it->second;
}

void openFiles(const Dataset& ds) {
    DbFileName = ds.dbPath;
    OpenDbFile();
    if (ResultFlag != 1) std::abort();
    OpenDocFile(ds.docPath, false);
}

// The physical limit: read() of both files' bytes into buffers allocated
// once, as a program that only fetches the bytes would do.
void readWhole(const QString& path, std::vector<char>& buffer) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) std::abort();
    size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
    if (got != buffer.size()) std::abort();
}

void BM_BareRead(benchmark::State& state) {
    const Dataset& ds = dataset(int(state.range(0)));
    std::vector<char> db(size_t(QFileInfo(ds.dbPath).size())), doc(size_t(QFileInfo(ds.docPath).size()));
    for (auto _ : state) {
        readWhole(ds.dbPath, db);
        readWhole(ds.docPath, doc);
    }
}

// The loads are measured as the program repeats them after each change: one
// untimed load first, so that the file's read buffer exists.
void BM_LoadDatabase(benchmark::State& state) {
    openFiles(dataset(int(state.range(0))));
    LoadDatabase();
    for (auto _ : state) LoadDatabase();
    state.counters["records"] = double(AnalisisList.size() + KoefTenagaList.size() + KoefMaterialList.size() +
                                       KoefAlatList.size() + TenagaList.size() + MaterialList.size() + AlatList.size());
}

// LoadDocument with the re-pricing of every item; the database is loaded
// again in each iteration (outside the timing) so that every document load
// builds its pricing indexes afresh.
void BM_LoadDocument(benchmark::State& state) {
    openFiles(dataset(int(state.range(0))));
    LoadDatabase();
    LoadDocument();
    for (auto _ : state) {
        state.PauseTiming();
        LoadDatabase();
        state.ResumeTiming();
        LoadDocument();
    }
    state.counters["items"] = double(RabItems.size());
}

// Both loads, as the program runs them after a database change.
void BM_FullLoad(benchmark::State& state) {
    openFiles(dataset(int(state.range(0))));
    LoadDatabase();
    LoadDocument();
    for (auto _ : state) {
        LoadDatabase();
        LoadDocument();
    }
}

// Several repetitions; the ratios use the fastest repetition of each, the
// one least disturbed by other work on the machine.
double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
#define BG_LOAD_BENCH(fn)                                                                        \
    BENCHMARK(fn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.2) \
        ->ComputeStatistics("min", minOf)->ReportAggregatesOnly(true)
BG_LOAD_BENCH(BM_BareRead);
BG_LOAD_BENCH(BM_LoadDatabase);
BG_LOAD_BENCH(BM_LoadDocument);
BG_LOAD_BENCH(BM_FullLoad);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min" && !r.error_occurred)
                times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = [&](const char* name) {
        auto it = reporter.times.find(name);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double bare1 = t("BM_BareRead/1"), bare2 = t("BM_BareRead/2");
    const double full1 = t("BM_FullLoad/1"), full2 = t("BM_FullLoad/2");
    const double split1 = t("BM_LoadDatabase/1") + t("BM_LoadDocument/1");
    const double split2 = t("BM_LoadDatabase/2") + t("BM_LoadDocument/2");
    if (bare1 > 0 && full1 > 0) {
        std::printf("\nload ratio (LoadDatabase + LoadDocument with re-pricing) / bare read:\n");
        std::printf("  size 1: %.2f (full %.2f ms, split %.2f ms, bare %.2f ms)   target <= 3\n", full1 / bare1,
                    full1, split1, bare1);
        if (bare2 > 0 && full2 > 0)
            std::printf("  size 2: %.2f (full %.2f ms, split %.2f ms, bare %.2f ms)\n", full2 / bare2, full2, split2,
                        bare2);
    }
    if (full1 > 0 && full2 > 0)
        std::printf("growth (every size doubled): full load %.2fx, bare read %.2fx   target <= 2.2\n", full2 / full1,
                    bare2 / bare1);
    benchmark::Shutdown();
    return 0;
}
