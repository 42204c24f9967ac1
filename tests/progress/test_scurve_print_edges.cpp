// The progress window's printed S-curve schedules ("Cetak" >
// "Penjadwalan Proyek/Kurva S") at the edges of what the data holds: an
// SPMK date at either end of the date field's range, or one that could not
// be read, on a project of ten years, on A4 and Legal. No cell handed to the fitting has a negative
// width: every week number and every date stands whole, and the print
// ends after a bounded amount of measuring (it used to fit the figures of
// cells narrower than nothing one character a line, cell after cell).
#include <gtest/gtest.h>

#include "progress/scurve_outputs.h"
#include "schedule/schedule_export.h"
#include "tests/progress/report_fixture.h"

using namespace reportfx;

namespace {

// A recording printer that gives up after `limit` measurements.
class CountingCanvas : public RecordingCanvas {
public:
    CountingCanvas(int dpi, int width, int height, long limit) : RecordingCanvas(dpi, width, height), limit_(limit) {}
    long measured = 0;

protected:
    int shownTextWidth(const QString& text) override {
        if (++measured > limit_) throw PrintError("terlalu banyak pengukuran");
        return RecordingCanvas::shownTextWidth(text);
    }

private:
    long limit_;
};

}  // namespace

TEST_F(Reports, ScurvePrintWithSpmkAtTheEdgeOfTheRangeKeepsEveryFigureWhole) {
    for (const QDate spmk : {QDate(1800, 1, 1), QDate(9999, 12, 31), QDate()})
        for (const QSize paper : {QSize(2480, 3508), QSize(2550, 4200)}) {
            SCOPED_TRACE(testing::Message() << spmk.toString(Qt::ISODate).toStdString() << " on " << paper.height());
            LoadReportProject();
            Harian1();
            ComputeMaterialBalance();
            ViewMode = 100;
            TanggalMulai = spmk;
            Proyek[0].Nomor = JadwalHari = 3650;  // 522 weeks
            Printer = std::make_unique<CountingCanvas>(300, paper.width(), paper.height(), 200000);
            auto& c = static_cast<CountingCanvas&>(*Printer);
            SetupPrintPage();
            ASSERT_NO_THROW(PrintProgressSchedules()) << c.measured << " measurements";
            EXPECT_EQ(c.jobsEnded(), ProgressWeeks + 1);
            ASSERT_EQ(JadwalMinggu, 522);

            // Every week's number and dates whole, in the first job (the plan).
            QSet<QString> texts;
            for (const CanvasCall* t : c.texts())
                if (t->job == 1) texts.insert(t->text);
            const QDate before = spmk.addDays(-7);
            for (int32_t w = 1; w <= JadwalMinggu; ++w) {
                // the last week, of 3 days, is labelled by its days
                const bool partial = w == JadwalMinggu && MingguPenuh == 0;
                const QString label = partial ? QString::number(JadwalHari % 7) + QLatin1Char('h') : QString::number(w);
                ASSERT_TRUE(texts.contains(label)) << "week " << w;
                const QString from = JadwalDayMonth(before.addDays(7LL * w)) + QLatin1Char('-');
                const QString to = JadwalDayMonth(before.addDays(7LL * w + 6 - (partial ? 7 - JadwalHari % 7 : 0)));
                ASSERT_TRUE(texts.contains(from + to) || (texts.contains(from) && texts.contains(to)))
                    << "week " << w << ": " << (from + to).toStdString();
            }
            // The day count written down the scale column stands whole.
            EXPECT_TRUE(texts.contains(QString::number(Proyek[0].Nomor)));
            // No figure below 6 points.
            for (const CanvasCall* t : c.texts()) {
                ASSERT_GE(t->font.size, 6) << t->describe().toStdString();
            }
            Printer.reset();
        }
}
