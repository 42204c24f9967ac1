// The printed time schedule on bills of many divisions: road-and-bridge
// bills of 1 to 10 divisions with 1 to 40 items in the last
// (tests/support/road_bill.h), on A4, Letter, F4 and Legal, as the main
// window prints it and as the progress window prints its plan. Drawn on the
// recording canvas, one paper and mode per test. No division's title stands
// alone at a page's foot, no page holds the table's header without a row,
// and the closing block stands on one page. A progress schedule keeps its
// legend whether or not its body fit on its first page.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/schedule_items.h"
#include "documents/paper/print_frame.h"
#include "schedule/schedule_print.h"
#include "schedule/weights.h"
#include "tests/core/global_state.h"
#include "tests/support/page_end_checks.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/road_bill.h"
#include "tests/support/scripted_dialogs.h"

namespace {

struct Paper {
    const char* name;
    int width, height;  // dots at 300 per inch, the whole sheet
};
const Paper kPapers[] = {{"A4", 2480, 3508}, {"Letter", 2550, 3300}, {"F4", 2539, 3898}, {"Legal", 2550, 4200}};

// The print as its command runs it: weights and the planned curve, then the
// job. Progress mode (`lastWeek` -5: the plan alone) as the progress window
// runs it, its realised curve rising 2 % a week.
RecordingCanvas& PrintSchedule(const Paper& paper, uint8_t mode, int32_t lastWeek = -5) {
    auto canvas = std::make_unique<RecordingCanvas>(300, paper.width, paper.height);
    RecordingCanvas& c = *canvas;
    Printer = std::move(canvas);
    SetupPrintPage();
    JadwalHari = Proyek[0].Nomor;
    ComputeBobotItems();
    CurY = MarginTop;
    ViewMode = mode;
    ComputeKurvaSRencana();
    if (mode == 100) {
        TempText2 = QStringLiteral("Jadwal 0 JLN-07_Jan-06-2025");
        TanggalMulai = QDate(2025, 1, 6);
        MingguRealisasi = lastWeek;
        for (int32_t w = 0; w <= lastWeek; ++w) {
            RealisasiMingguan[size_t(w)] = 2.0;
            RealisasiKumulatif[size_t(w)] = 2.0 * (w + 1);
        }
    }
    PrintJadwal();
    return c;
}

QSet<QString> ClosingTexts() {
    return {TanggalLine, PerusahaanRec.front().Uraian, PenandaTanganRec.front().Uraian, JabatanRec.front().Uraian,
            QStringLiteral("Keterangan"), QStringLiteral("Rencana Prestasi Akumulasi"),
            QStringLiteral("Realisasi Prestasi Akumulasi"), QStringLiteral("PPTK"), QStringLiteral("Pengawas Lapangan"),
            QStringLiteral("*"), QStringLiteral("+")};
}

class SchedulePageEnds : public ::testing::TestWithParam<std::tuple<Paper, uint8_t>> {
protected:
    void TearDown() override {
        Printer.reset();
        testglobals::ResetCoreGlobals();
    }
};

TEST_P(SchedulePageEnds, NoTitleAloneNoBareHeaderPage) {
    const auto& [paper, mode] = GetParam();
    ScriptedDialogs dialogs;
    int faulty = 0;
    std::string report;
    for (int divisions = 1; divisions <= 10; ++divisions)
        for (int last = 1; last <= 40; ++last) {
            testglobals::ResetCoreGlobals();
            roadbill::Load(divisions, last);
            const RecordingCanvas& c = PrintSchedule(paper, mode);
            QStringList headings;
            for (const TVorb& d : RabDivisi) headings << d.Uraian;
            QStringList faults = pageends::HeadingsAlone(c, headings, 0, c.calls.size());
            // The header ends with the scale column's title; in progress
            // mode the day count's caption follows it down that column.
            QSet<QString> header;
            if (mode == 100)
                for (const QChar ch : QStringLiteral("Durasi 140 hari")) header << QString(ch);
            header << QStringLiteral("140");
            faults << pageends::BareHeaderPages(c, QStringLiteral("Skala"), header, ClosingTexts(), 0, c.calls.size());
            faults << pageends::SplitBlocks(c, TanggalLine, JabatanRec.front().Uraian, 0, c.calls.size());
            if (!faults.isEmpty() && ++faulty <= 5)
                report += std::to_string(divisions) + " divisions, " + std::to_string(last) + " items in the last (" +
                          std::to_string(c.pageCount()) + " pages):\n  " + faults.join("\n  ").toStdString() + "\n";
            Printer.reset();
        }
    EXPECT_EQ(faulty, 0) << report;
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(PapersAndModes, SchedulePageEnds,
                         ::testing::Combine(::testing::ValuesIn(kPapers), ::testing::Values(uint8_t(10), uint8_t(100))),
                         [](const ::testing::TestParamInfo<std::tuple<Paper, uint8_t>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 10 ? "_jadwal" : "_kurva_s");
                         });

// A progress schedule keeps its legend ("Keterangan" and the planned
// curve's line) when its body runs over more pages and its curves are not
// drawn; the realised curve's line stands where the schedule has a report
// week, not on the plan alone. On one page and on several, on Letter.
TEST(ProgressScheduleLegend, StaysOnSchedulesOfOneAndOfSeveralPages) {
    ScriptedDialogs dialogs;
    const struct Case {
        const char* what;
        int divisions, last;
        int32_t lastWeek;
        bool onePage;  // the body on its first page
    } cases[] = {
        {"one page, the plan alone", 1, 3, -5, true},
        {"one page, three weeks realised", 1, 3, 2, true},
        {"several pages, the plan alone", 10, 40, -5, false},
        {"several pages, three weeks realised", 10, 40, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        testglobals::ResetCoreGlobals();
        roadbill::Load(k.divisions, k.last);
        const RecordingCanvas& c = PrintSchedule(kPapers[1], 100, k.lastWeek);
        const CanvasCall* date = c.findText(TanggalLine);
        ASSERT_NE(date, nullptr);
        // The curve's points are drawn only when the body fit on its first
        // page; the legend has one "*" of its own.
        EXPECT_EQ(c.findTexts(QStringLiteral("*")).size() > 1, k.onePage);
        for (const char* text : {"Keterangan", "Rencana Prestasi Akumulasi"}) {
            const CanvasCall* t = c.findText(QString::fromUtf8(text));
            ASSERT_NE(t, nullptr) << text;
            EXPECT_EQ(t->page, date->page) << text;  // beside the signatures
        }
        EXPECT_EQ(c.findText(QStringLiteral("Realisasi Prestasi Akumulasi")) != nullptr, k.lastWeek != -5);
        // The legend's sample of the realised curve: dashed, in its colour.
        bool sample = false;
        for (const CanvasCall* l : c.lines())
            sample = sample || (l->page == date->page && l->pen.style == PenStyle::Dash && l->y() > date->y());
        EXPECT_EQ(sample, k.lastWeek != -5);
        Printer.reset();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

}  // namespace
