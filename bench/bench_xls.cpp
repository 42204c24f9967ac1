// Workbook writer speed and memory: a sheet of 20,000 rows x 10 columns
// with mixed formats, written and saved; then twice the rows.
//
// Each size runs in a fresh process, with the heap as the program has it (no
// allocator tuning). Prints the time of the build and save, its limit
// (write() and flush of the same number of bytes from a buffer made beforehand), the
// ratio, and the growth t(40,000 rows) / t(20,000 rows), which must stay at
// or below 2.2 (the writer is linear); and the peak memory the 20,000-row
// workbook needed against the size of its file, which must stay below 10x.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <fcntl.h>
#include <unistd.h>
#include <sys/resource.h>

#include "bench/bench_support.h"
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

long maxRssKb() {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QTemporaryDir* benchDir() {
    static QTemporaryDir dir;
    return &dir;
}

// The size of the file each size wrote, for the limit.
std::map<int, qint64> written;

void BM_WriteSheet(benchmark::State& state) {
    const QString path = benchDir()->filePath(QStringLiteral("bench.xls"));
    qint64 size = 0;
    for (auto _ : state) {
        benchsupport::CountedWork counted;
        size = writeOnce(int(state.range(0)), path);
    }
    written[int(state.range(0))] = size;
    state.counters["file_bytes"] = double(size);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}

// The limit: write() and flush of as many bytes from a buffer made and touched once.
void BM_RawWrite(benchmark::State& state) {
    const qint64 bytes = written[int(state.range(0))];
    if (bytes == 0) {
        state.SkipWithError("the workbook was not written");
        return;
    }
    const std::vector<char> buffer(size_t(bytes), 'x');
    const QByteArray path = QFile::encodeName(benchDir()->filePath(QStringLiteral("mentah.bin")));
    for (auto _ : state) benchsupport::WriteWhole(path.constData(), buffer);
}

#define BG_XLS_BENCH(fn)                                                                                 \
    BENCHMARK(fn)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Repetitions(5)->MinTime(0.2) \
        ->Apply(benchsupport::FastestAndSlowest)
BG_XLS_BENCH(BM_WriteSheet);
BG_XLS_BENCH(BM_RawWrite);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (benchsupport::IsChild()) {
        benchsupport::RunEachSizeFresh(argc, argv, {});
        return 0;
    }
    const QString path = benchDir()->filePath(QStringLiteral("ukur.xls"));

    // Memory first, while the process has not yet grown for anything else.
    const long before = maxRssKb();
    const qint64 fileSize = writeOnce(20000, path);
    const long after = maxRssKb();
    const double peakBytes = double(after - before) * 1024.0;
    const double memRatio = peakBytes / double(fileSize);
    std::printf("20,000 rows: file %.2f MB, extra peak memory %.2f MB, ratio %.2f (goal < 10)\n",
                fileSize / 1048576.0, peakBytes / 1048576.0, memRatio);
    benchsupport::CheckGoal("memory", memRatio < 10, benchsupport::Format("memory ratio %.2f >= 10", memRatio));

    const benchsupport::Times t = benchsupport::RunEachSizeFresh(argc, argv, {"20000", "40000"});
    auto at = [&](const std::string& n) { return benchsupport::At(t, n); };
    std::printf("\nworkbook build and save against write() and flush of the same bytes (a fresh process per size):\n");
    benchsupport::PrintRatio("one sheet of 10 columns", "ms",
                             {"20,000 rows", at("BM_WriteSheet/20000"), at("BM_RawWrite/20000")},
                             {"40,000 rows", at("BM_WriteSheet/40000"), at("BM_RawWrite/40000")}, 0,
                             benchsupport::CountBothSizes("BM_WriteSheet", "20000", "40000"));
    return benchsupport::Verdict();
}
