// Workbook writer speed and memory: a sheet of 20,000 rows x 10 columns
// with mixed formats, written and saved; then twice the rows.
//
// Prints the time ratio t(40,000 rows) / t(20,000 rows), which must stay at
// or below 2.2 (the writer is linear), and the peak memory the 20,000-row
// workbook needed against the size of its file, which must stay below 10x.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>

#include "platform/xls_writer.h"

using namespace xls;

namespace {

void buildSheet(XlsWorkbook& book, int rows) {
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("RAB"));
    CellFormat text;
    text.borders = Borders::all();
    text.vAlign = VAlign::Center;
    CellFormat wrapped = text;
    wrapped.wrap = true;
    CellFormat money = text;
    money.number = NumberFormat::Thousands;
    CellFormat two = text;
    two.number = NumberFormat::Thousands2;
    CellFormat four = text;
    four.number = NumberFormat::Thousands4;
    CellFormat heading = text;
    heading.fill = colours::Yellow;
    heading.font = Font{QStringLiteral("Calibri"), 11, Bold};
    heading.hAlign = HAlign::Center;
    const double widths[] = {5, 40, 12, 10, 8, 12, 14, 16, 10, 20};
    for (int c = 0; c < 10; ++c) {
        s.setColumnWidth(c, widths[c]);
        s.writeText(0, c, QStringLiteral("Kolom %1").arg(c + 1), heading);
    }
    for (int r = 1; r <= rows; ++r) {
        s.writeNumber(r, 0, r, text);
        s.writeText(r, 1, QStringLiteral("Pekerjaan pasangan dinding bata merah nomor %1").arg(r), wrapped);
        s.writeText(r, 2, QStringLiteral("A.4.4.%1").arg(r % 97), text);
        s.writeNumber(r, 3, r * 0.37, two);
        s.writeText(r, 4, r % 3 ? QStringLiteral("m2") : QStringLiteral("m3"), text);
        s.writeNumber(r, 5, 0.0125 * (r % 13), four);
        s.writeNumber(r, 6, 125000.5 + r, money);
        s.writeNumber(r, 7, (125000.5 + r) * r * 0.37, money);
        s.writeNumber(r, 8, r % 52);
        s.writeText(r, 9, r % 10 ? QString() : QStringLiteral("Catatan %1").arg(r), text);
        if (r % 10 == 0) s.setBackground(r, 8, colours::ScheduleWeek);
    }
    s.mergeCells(rows + 1, 0, rows + 1, 6);
    s.writeText(rows + 1, 0, QStringLiteral("Jumlah"), heading);
    s.pageSetup().leftMm = 20;
    s.pageSetup().scalePercent = 98;
}

qint64 writeOnce(int rows, const QString& path) {
    XlsWorkbook book;
    buildSheet(book, rows);
    book.save(path);
    return QFileInfo(path).size();
}

double cpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Timing {
    double wall = 1e30;  // best of the runs
    double cpu = 1e30;
};

// Best of several runs, in wall-clock time and in processor time of this
// process (the latter is hardly disturbed by other programs on the machine).
Timing timeFor(int rows, const QString& path, int repeats) {
    Timing best;
    for (int i = 0; i < repeats; ++i) {
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = cpuSeconds();
        writeOnce(rows, path);
        const double c1 = cpuSeconds();
        const auto w1 = std::chrono::steady_clock::now();
        best.wall = std::min(best.wall, std::chrono::duration<double>(w1 - w0).count());
        best.cpu = std::min(best.cpu, c1 - c0);
    }
    return best;
}

long maxRssKb() {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QTemporaryDir* benchDir() {
    static QTemporaryDir dir;
    return &dir;
}

void BM_WriteSheet(benchmark::State& state) {
    const QString path = benchDir()->filePath(QStringLiteral("bench.xls"));
    qint64 size = 0;
    for (auto _ : state) size = writeOnce(int(state.range(0)), path);
    state.counters["file_bytes"] = double(size);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_WriteSheet)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process: otherwise the C library gives the
    // larger workbook's buffers back to the system after each run and the
    // next run pays for fresh pages, while the smaller one reuses its heap,
    // which would compare unlike with unlike.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    const QString path = benchDir()->filePath(QStringLiteral("ukur.xls"));

    // Memory first, while the process has not yet grown for anything else.
    const long before = maxRssKb();
    const qint64 fileSize = writeOnce(20000, path);
    const long after = maxRssKb();
    const double peakBytes = double(after - before) * 1024.0;
    const double memRatio = peakBytes / double(fileSize);
    std::printf("20000 baris: file %.2f MB, memori puncak tambahan %.2f MB, rasio %.2f (batas < 10)\n",
                fileSize / 1048576.0, peakBytes / 1048576.0, memRatio);

    timeFor(40000, path, 1);  // warm up
    Timing t20, t40;
    for (int round = 0; round < 5; ++round) {  // interleaved, so that a busy spell hits both
        const Timing a = timeFor(20000, path, 3), b = timeFor(40000, path, 3);
        t20.wall = std::min(t20.wall, a.wall), t20.cpu = std::min(t20.cpu, a.cpu);
        t40.wall = std::min(t40.wall, b.wall), t40.cpu = std::min(t40.cpu, b.cpu);
    }
    const double timeRatio = t40.cpu / t20.cpu;
    std::printf("waktu prosesor 20000 baris %.3f s, 40000 baris %.3f s, rasio %.2f (batas <= 2.2)\n", t20.cpu,
                t40.cpu, timeRatio);
    std::printf("waktu jam dinding 20000 baris %.3f s, 40000 baris %.3f s, rasio %.2f\n", t20.wall, t40.wall,
                t40.wall / t20.wall);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const bool ok = memRatio < 10 && timeRatio <= 2.2;
    std::printf("%s\n", ok ? "HASIL: memenuhi batas" : "HASIL: MELEWATI BATAS");
    return ok ? 0 : 1;
}
