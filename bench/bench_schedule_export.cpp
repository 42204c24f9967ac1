// The time schedule as picture, PDF and workbook: a schedule of 100 weeks
// with 1,000 items, then 2,000.
//
// The picture is compared with the physical limit of its kind, encoding a
// blank picture of the same size band by band (what any picture of that
// size costs); prints that ratio, and for each document the growth
// t(2,000 items) / t(1,000 items), which should stay near 2 (the renderers
// are linear in the items).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "core/globals.h"
#include "documents/xls_setup.h"
#include "platform/jpeg.h"
#include "schedule/schedule_jpeg.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_xls.h"
#include "schedule/weights.h"

namespace {

constexpr int kWeeks = 100;

void MakeBill(int items) {
    Proyek.assign(1, TVorb{});
    Proyek[0].Kode = QStringLiteral("B01");
    Proyek[0].Nomor = kWeeks * 7;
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
        v.Mulai = i % (kWeeks - 10);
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

double BestOf(int runs, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void BM_Picture(benchmark::State& state) {
    MakeBill(int(state.range(0)));
    for (auto _ : state) WritePicture();
}
BENCHMARK(BM_Picture)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Pdf(benchmark::State& state) {
    MakeBill(int(state.range(0)));
    for (auto _ : state) WritePdf();
}
BENCHMARK(BM_Pdf)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Workbook(benchmark::State& state) {
    MakeBill(int(state.range(0)));
    for (auto _ : state) WriteXls();
}
BENCHMARK(BM_Workbook)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    struct Doc {
        const char* name;
        void (*work)();
    } docs[] = {{"gambar", WritePicture}, {"pdf", WritePdf}, {"workbook", WriteXls}};
    for (const Doc& d : docs) {
        MakeBill(1000);
        const double t1 = BestOf(3, d.work);
        MakeBill(2000);
        const double t2 = BestOf(3, d.work);
        std::printf("%-9s 1000 item %.3f s, 2000 item %.3f s, pertumbuhan %.2f\n", d.name, t1, t2, t2 / t1);
    }
    MakeBill(2000);
    const double chart = BestOf(3, WritePicture);
    const double blank = BestOf(3, WriteBlankPicture);
    std::printf("gambar %dx%d: %.3f s, batas (gambar kosong sebesar itu dikodekan) %.3f s, rasio %.2f\n",
                lastPictureSize.width(), lastPictureSize.height(), chart, blank, chart / blank);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
