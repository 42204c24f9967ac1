// The time schedule as picture, PDF and workbook: a schedule of 100 weeks
// with 1,000 items, then 2,000, each size in a fresh process.
//
// For each document the program prints its time, its limit (write() and the
// flush to the disk of the same number of bytes from a buffer made
// beforehand, as the program flushes every file it saves), the ratio, and the
// growth t(2,000 items) / t(1,000 items), which should stay near 2 (the
// renderers are linear in the items). The picture is also compared with
// encoding a blank picture of the same size band by band (what any picture
// of that size costs).
//
// "TS ke jpg" as the command runs it, inside the progress bar, on 2,000
// items over 364 days: the longest stretch between two steps of the run
// (bench/bench_steps.h), to stay under a tenth of a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <unistd.h>

#include "bench/bench_steps.h"
#include "bench/bench_support.h"

#include "core/globals.h"
#include "documents/paper/xls_setup.h"
#include "platform/jpeg.h"
#include "platform/work_progress.h"
#include "schedule/schedule_jpeg.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_xls.h"
#include "schedule/weights.h"

namespace {

constexpr int kWeeks = 100;

void MakeBill(int items, int weeks = kWeeks) {
    Proyek.assign(1, TVorb{});
    Proyek[0].Kode = QStringLiteral("B01");
    Proyek[0].Nomor = weeks * 7;
    RabDivisi.clear();
    RabItems.clear();
    const int divisions = items / 50;
    for (int d = 1; d <= divisions; ++d) {
        TVorb div;
        div.Nomor = d;
        div.KodeDivisi = QStringLiteral("D%1").arg(d);
        div.Uraian = QStringLiteral("Pekerjaan divisi %1").arg(d);
        RabDivisi.push_back(div);
    }
    TotalRab = 0;
    for (int i = 1; i <= items; ++i) {
        TVorb v;
        v.Nomor = i;
        v.KodeDivisi = QStringLiteral("D%1").arg((i - 1) / 50 + 1);
        v.Uraian = QStringLiteral("Pekerjaan pasangan dinding bata merah nomor %1").arg(i);
        v.Volume = 1;
        v.HargaSatuan = 1000 + i;
        v.Mulai = i % (weeks - 10);
        v.Durasi = 1 + i % 10;
        TotalRab += v.HargaSatuan;
        RabItems.push_back(v);
    }
    JadwalHari = Proyek[0].Nomor;
    ComputeBobotItems();
    ComputeKurvaSRencana();
}

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

QSize lastPictureSize;

void WritePicture() { lastPictureSize = WriteJadwalJpg(Dir().filePath(QStringLiteral("b.jpg"))); }

// Encoding alone: a blank picture of the size the chart had.
void WriteBlankPicture() {
    QImage band(lastPictureSize.width(), 256, QImage::Format_RGB32);
    band.fill(Qt::white);
    WriteJpegBands(lastPictureSize.width(), lastPictureSize.height(), 256, [&](int, int) { return band; },
                   Dir().filePath(QStringLiteral("blank.jpg")), 75, 96, nullptr);
}

void WritePdf() {
    ViewMode = 10;
    OutputFileName = Dir().filePath(QStringLiteral("b.pdf"));
    DrawJadwalPdf();
}

void WriteXls() {
    ViewMode = 1;
    XlsBookScope scope;
    BuildJadwalXls();
    WriteXlsBookTo(Dir().filePath(QStringLiteral("b.xls")));
}

std::map<std::pair<int, int>, qint64> written;  // (document, items) -> bytes

qint64 SizeOf(const QString& name) { return QFileInfo(Dir().filePath(name)).size(); }

void Document(benchmark::State& state, int doc, void (*work)(), const char* file) {
    MakeBill(int(state.range(0)));
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        work();
    }
    written[{doc, int(state.range(0))}] = SizeOf(QString::fromLatin1(file));
}

void BM_Picture(benchmark::State& state) { Document(state, 0, WritePicture, "b.jpg"); }
void BM_Pdf(benchmark::State& state) { Document(state, 1, WritePdf, "b.pdf"); }
void BM_Workbook(benchmark::State& state) { Document(state, 2, WriteXls, "b.xls"); }

void BM_BlankPicture(benchmark::State& state) {
    MakeBill(int(state.range(0)));
    WritePicture();
    for (auto _ : state) WriteBlankPicture();
}

// The picture as the command saves it, inside the progress bar: each run's
// longest stretch between steps reported.
constexpr int kStepWeeks = 52;  // 364 days
void BM_PictureSteps(benchmark::State& state) {
    MakeBill(int(state.range(0)), kStepWeeks);
    const QString path = Dir().filePath(QStringLiteral("langkah.jpg"));
    for (auto _ : state) {
        benchsupport::StepStretches stretches;
        RunWithWorkProgress(QStringLiteral("Menyimpan gambar Penjadwalan Proyek ..."), nullptr, [&] { WriteJadwalJpg(path); });
        stretches.end();
        benchsupport::Report("BM_PictureSteps/" + std::to_string(state.range(0)) + "#stretch", stretches.longest());
        benchsupport::Report("BM_PictureSteps/" + std::to_string(state.range(0)) + "#steps", stretches.steps());
    }
}

// The limit of a document: write() and flush of as many bytes from a buffer
// made and touched once.
void RawWrite(benchmark::State& state, int doc) {
    const qint64 bytes = written[{doc, int(state.range(0))}];
    if (bytes == 0) {
        state.SkipWithError("the document was not written");
        return;
    }
    const std::vector<char> buffer(size_t(bytes), 'x');
    const QByteArray path = QFile::encodeName(Dir().filePath(QStringLiteral("mentah.bin")));
    for (auto _ : state) benchsupport::WriteWhole(path.constData(), buffer);
}
void BM_RawWritePicture(benchmark::State& state) { RawWrite(state, 0); }
void BM_RawWritePdf(benchmark::State& state) { RawWrite(state, 1); }
void BM_RawWriteWorkbook(benchmark::State& state) { RawWrite(state, 2); }

#define BG_SCHEDULE_EXPORT_BENCH(fn)                                                                     \
    BENCHMARK(fn)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(0.2) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_SCHEDULE_EXPORT_BENCH(BM_Picture);
BG_SCHEDULE_EXPORT_BENCH(BM_RawWritePicture);
BG_SCHEDULE_EXPORT_BENCH(BM_BlankPicture);
BG_SCHEDULE_EXPORT_BENCH(BM_Pdf);
BG_SCHEDULE_EXPORT_BENCH(BM_RawWritePdf);
BG_SCHEDULE_EXPORT_BENCH(BM_Workbook);
BG_SCHEDULE_EXPORT_BENCH(BM_RawWriteWorkbook);
BENCHMARK(BM_PictureSteps)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->Apply(benchsupport::FastestAndSlowest);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"1000", "2000"});
    if (benchsupport::IsChild()) return 0;
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nschedule documents against write() and flush of the same bytes (a fresh process per size):\n");
    const struct {
        const char* name;
        const char* bench;
        const char* limit;
    } docs[] = {{"picture (JPEG)", "BM_Picture", "BM_RawWritePicture"},
                {"PDF", "BM_Pdf", "BM_RawWritePdf"},
                {"workbook", "BM_Workbook", "BM_RawWriteWorkbook"}};
    benchsupport::Instructions picture;
    for (const auto& d : docs) {
        const std::string b = d.bench, l = d.limit;
        const benchsupport::Instructions counted = benchsupport::CountBothSizes(b, "1000", "2000");
        if (b == "BM_Picture") picture = counted;
        benchsupport::PrintRatio(d.name, "ms", {"1,000 items", at(b + "/1000"), at(l + "/1000")},
                                 {"2,000 items", at(b + "/2000"), at(l + "/2000")}, 0, counted);
    }
    benchsupport::PrintRatio("picture against encoding a blank picture of its size", "ms",
                             {"1,000 items", at("BM_Picture/1000"), at("BM_BlankPicture/1000")},
                             {"2,000 items", at("BM_Picture/2000"), at("BM_BlankPicture/2000")}, 0, picture);
    benchsupport::JudgeStretch("\"TS ke jpg\", 2,000 items over 364 days, inside the progress bar",
                               benchsupport::Value(t, "BM_PictureSteps/2000#stretch"),
                               int(benchsupport::Value(t, "BM_PictureSteps/2000#steps")), at("BM_PictureSteps/2000").load);
    return benchsupport::Verdict();
}
