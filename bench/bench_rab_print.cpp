// Printing speed of the whole RAB set (price lists, analyses, unit-price
// list, RAB, recapitulation) for a 2,000-item bill, into the recording
// canvas of the tests and into a PDF file through Qt's PDF printer, in both
// models.
//
// The bench database is the one of bench_loading: 3,000 price items, 5,000
// analyses with 12 coefficient lines each, a document of 2,000 items in 40
// divisions; the first argument scales every size (1 and 2), the second is
// the model (1 sheets per analysis, 2 forms per item). It is read with the
// program's loaders, so the items carry their real unit prices.
//
// The limit beside each: the same drawing calls (texts, rules, pages, font
// changes) replayed straight onto the same kind of canvas, without any of
// the set's layout, collectors or number formatting. At the end:
//   layout ratio = the set / the replay of its calls
//   growth       = the set at size 2 / the set at size 1   (target <= 2.2)
// each from the fastest of the repetitions.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/bench_dataset.h"
#include "bench/bench_support.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/records.h"
#include "documents/print_frame.h"
#include "documents/rab_print_set.h"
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

// The drawing calls of one printed set, recorded once per scale and model.
const std::vector<CanvasCall>& recordedCalls(int scale, int model) {
    static std::map<std::pair<int, int>, std::vector<CanvasCall>> cache;
    const auto key = std::make_pair(scale, model);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    restore(loaded(scale), model);
    auto canvas = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::A4);
    RecordingCanvas* c = canvas.get();
    Printer = std::move(canvas);
    if (!PrintRabSet()) std::abort();
    std::vector<CanvasCall> calls = std::move(c->calls);
    Printer.reset();
    return cache.emplace(key, std::move(calls)).first->second;
}

// The calls replayed onto `p`: the bare drawing the set asks of a printer.
void replay(const std::vector<CanvasCall>& calls, PrintCanvas& p) {
    for (const CanvasCall& c : calls) {
        switch (c.kind) {
        case CanvasCall::BeginDoc: p.beginDoc(c.text); break;
        case CanvasCall::NewPage: p.newPage(); break;
        case CanvasCall::EndDoc: p.endDoc(); break;
        case CanvasCall::FontSize: p.setFontSize(c.v.value(0)); break;
        case CanvasCall::FontBold: p.setFontBold(c.v.value(0) != 0); break;
        case CanvasCall::FontUnderline: p.setFontUnderline(c.v.value(0) != 0); break;
        case CanvasCall::PenWidth: p.setPenWidth(c.v.value(0)); break;
        case CanvasCall::BrushClear: p.setBrushClear(); break;
        case CanvasCall::Text: p.textOut(c.x(), c.y(), c.text); break;
        case CanvasCall::Line: p.line(c.x(), c.y(), c.x2(), c.y2()); break;
        case CanvasCall::RoundRect: p.roundRect(c.x(), c.y(), c.x2(), c.y2(), c.v.value(4), c.v.value(5)); break;
        default: break;
        }
    }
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
        canvas->calls.reserve(recordedCalls(scale, model).size());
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

void BM_ReplayRecording(benchmark::State& state) {
    const std::vector<CanvasCall>& calls = recordedCalls(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        RecordingCanvas canvas(300, RecordingCanvas::Paper::A4);
        canvas.calls.reserve(calls.size());
        state.ResumeTiming();
        replay(calls, canvas);
        benchmark::DoNotOptimize(canvas.calls.data());
    }
}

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
    state.counters["bytes"] = double(QFile(BenchTempDir().filePath(QStringLiteral("rab.pdf"))).size());
}

void BM_ReplayPdf(benchmark::State& state) {
    const std::vector<CanvasCall>& calls = recordedCalls(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<PrintCanvas> canvas = pdfCanvas();
        state.ResumeTiming();
        replay(calls, *canvas);
    }
}

#define BG_RAB_BENCH(fn)                                                                                      \
    BENCHMARK(fn)->ArgsProduct({{1, 2}, {1, 2}})->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1) \
        ->ComputeStatistics("min", benchsupport::MinOf)->ReportAggregatesOnly(true)
BG_RAB_BENCH(BM_SetRecording);
BG_RAB_BENCH(BM_ReplayRecording);
BG_RAB_BENCH(BM_SetPdf);
BG_RAB_BENCH(BM_ReplayPdf);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // fonts and Qt's PDF printer
    benchmark::Initialize(&argc, argv);
    benchsupport::MinTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = [&](const std::string& name) { return reporter.time(name); };
    std::printf("\nwhole RAB set, 2,000 items (size 1) and 4,000 items (size 2):\n");
    bool ok = true;
    for (const char* canvas : {"Recording", "Pdf"}) {
        for (const int model : {1, 2}) {
            const std::string m = std::to_string(model);
            const double set1 = t(std::string("BM_Set") + canvas + "/1/" + m);
            const double set2 = t(std::string("BM_Set") + canvas + "/2/" + m);
            const double rep1 = t(std::string("BM_Replay") + canvas + "/1/" + m);
            if (set1 <= 0 || set2 <= 0) continue;
            const double growth = set2 / set1;
            ok = ok && growth <= 2.2;
            std::printf("  %-9s model %d: %8.1f ms, replay of its calls %8.1f ms, layout ratio %.2f; "
                        "doubled %8.1f ms, growth %.2fx   target <= 2.2\n",
                        canvas, model, set1, rep1, rep1 > 0 ? set1 / rep1 : 0.0, set2, growth);
        }
    }
    std::printf("%s\n", ok ? "RESULT: within the target" : "RESULT: ABOVE THE TARGET");
    benchmark::Shutdown();
    return 0;
}
