// Printing speed of the whole RAB set (price lists, analyses, unit-price
// list, RAB, recapitulation) for a 2,000-item bill, into the recording
// canvas of the tests (the layout alone) and into a PDF file through Qt's
// PDF printer (what the user gets), in both models.
//
// The bench database is the one of bench_loading: 3,000 price items, 5,000
// analyses with 12 coefficient lines each, a document of 2,000 items in 40
// divisions; the first argument scales every size (1 and 2), the second is
// the model (1 sheets per analysis, 2 forms per item). It is read with the
// program's loaders, so the items carry their real unit prices.
//
// The limit of the PDF: write() and the flush to the disk of the PDF's
// bytes from a buffer made beforehand, the bare cost of putting the printed
// set in a file. The recording canvas writes nothing and so has no limit:
// its lines give the time and the growth. Each size runs in a fresh process;
// the program prints for each canvas and model the time, the limit, the
// ratio at both sizes and the growth (goal <= 2.2), judged on the CPU time
// of the repetitions (bench/bench_support.h); a line above its goal fails
// the program.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/bench_dataset.h"
#include "bench/bench_support.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/records.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/rab_print_set.h"
#include "platform/application.h"
#include "platform/qt_print_canvas.h"
#include "tests/support/recording_canvas.h"

namespace {

// The lists as the loaders leave them, kept per scale so that each run of
// the set starts from the same bill (the set sorts and annotates it).
struct Loaded {
    std::vector<TVorb> items, divisi, proyek;
    std::vector<TATM> tenaga, material, alat, analisis, kt, km, ka, perusahaan, penanda, kota, jabatan;
    double hargaFaktor = 1.0, ppn = 0.0;
};

const Loaded& loaded(int scale) {
    static std::map<int, Loaded> cache;
    auto it = cache.find(scale);
    if (it != cache.end()) return it->second;
    const BenchDataset& ds = BenchDatasetFiles(scale);
    DbFileName = ds.dbPath;
    OpenDbFile();
    if (ResultFlag != 1) std::abort();
    OpenDocFile(ds.docPath, false);
    LoadDatabase();
    const TDocLoadInfo info = LoadDocument();
    Loaded l{RabItems,        RabDivisi,      Proyek,         TenagaList,       MaterialList,
             AlatList,        AnalisisList,   KoefTenagaList, KoefMaterialList, KoefAlatList,
             PerusahaanRec,   PenandaTanganRec, KotaRec,      JabatanRec};
    l.hargaFaktor = info.HasNaikTurun ? info.NaikTurunPersen / 100.0 + 1.0 : 1.0;
    l.ppn = info.HasPpn ? info.PpnPersen : 0.0;
    DocFile.Close();
    DbFile.Close();
    return cache.emplace(scale, std::move(l)).first->second;
}

void restore(const Loaded& l, int model) {
    RabItems = l.items;
    RabDivisi = l.divisi;
    Proyek = l.proyek;
    TenagaList = l.tenaga;
    MaterialList = l.material;
    AlatList = l.alat;
    AnalisisList = l.analisis;
    KoefTenagaList = l.kt;
    KoefMaterialList = l.km;
    KoefAlatList = l.ka;
    PerusahaanRec = l.perusahaan;
    PenandaTanganRec = l.penanda;
    KotaRec = l.kota;
    JabatanRec = l.jabatan;
    HargaFaktor = l.hargaFaktor;
    PpnPersen = l.ppn;
    AppTitle = QStringLiteral("Bangrava");
    TanggalLine = QStringLiteral("Kendari, 14 Desember 2024");
    ViewMode = 10;
    StandardVariant = model == 1 ? 1 : 0;
    PrintWithKop = 0;
    PrintLineWidth = 1;
}

std::unique_ptr<PrintCanvas> pdfCanvas() {
    return QtPrintCanvas::pdfFile(BenchTempDir().filePath(QStringLiteral("rab.pdf")), 300, QPageSize::A4);
}

void BM_SetRecording(benchmark::State& state) {
    const int scale = int(state.range(0)), model = int(state.range(1));
    const Loaded& l = loaded(scale);
    size_t calls = 0;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(l, model);
        auto canvas = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4);
        RecordingCanvas* c = canvas.get();
        Printer = std::move(canvas);
        state.ResumeTiming();
        if (!PrintRabSet()) state.SkipWithError("paper check failed");
        calls = c->calls.size();
        pages = c->pageCount();
        state.PauseTiming();
        Printer.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["calls"] = double(calls);
}

// The PDF bytes of the set at each scale and model.
std::map<std::pair<int, int>, qint64> pdfBytes;

void BM_SetPdf(benchmark::State& state) {
    const int scale = int(state.range(0)), model = int(state.range(1));
    const Loaded& l = loaded(scale);
    for (auto _ : state) {
        state.PauseTiming();
        restore(l, model);
        Printer = pdfCanvas();
        state.ResumeTiming();
        if (!PrintRabSet()) state.SkipWithError("paper check failed");
        state.PauseTiming();
        Printer.reset();
        state.ResumeTiming();
    }
    pdfBytes[{scale, model}] = QFile(BenchTempDir().filePath(QStringLiteral("rab.pdf"))).size();
    state.counters["bytes"] = double(pdfBytes[{scale, model}]);
}

// The limit: write() of the set's PDF bytes from a buffer made and touched
// once.
void BM_WritePdfBytes(benchmark::State& state) {
    const qint64 bytes = pdfBytes[{int(state.range(0)), int(state.range(1))}];
    if (bytes == 0) {
        state.SkipWithError("the PDF set did not run");
        return;
    }
    const std::vector<char> buffer(size_t(bytes), 'x');
    const QByteArray path = QFile::encodeName(BenchTempDir().filePath(QStringLiteral("mentah.bin")));
    for (auto _ : state) benchsupport::WriteWhole(path.constData(), buffer);
}

#define BG_RAB_BENCH(fn)                                                                                      \
    BENCHMARK(fn)->ArgsProduct({{1, 2}, {1, 2}})->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_RAB_BENCH(BM_SetRecording);
BG_RAB_BENCH(BM_SetPdf);
BENCHMARK(BM_WritePdfBytes)->ArgsProduct({{1, 2}, {1, 2}})->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->MinTime(0.1)->Apply(benchsupport::FastestAndSlowest);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // fonts and Qt's PDF printer
    KeepFreedMemoryForReuse();  // the heap as the program has it
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1", "2"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nwhole RAB set (a fresh process per size); the PDF against write() and flush of its bytes:\n");
    for (const char* canvas : {"Recording", "Pdf"}) {
        const bool pdf = std::string(canvas) == "Pdf";
        for (const int model : {1, 2}) {
            const std::string m = std::to_string(model);
            const std::string set = std::string("BM_Set") + canvas;
            benchsupport::PrintRatio(
                std::string(canvas) + " canvas, model " + m, "ms",
                {"2,000 items", at(set + "/1/" + m), pdf ? at("BM_WritePdfBytes/1/" + m) : benchsupport::Measured()},
                {"4,000 items", at(set + "/2/" + m), pdf ? at("BM_WritePdfBytes/2/" + m) : benchsupport::Measured()});
        }
    }
    return benchsupport::Verdict();
}
