// The weekly report's progress table on bills of many divisions:
// road-and-bridge bills of 1 to 10 divisions with 1 to 40 items in the last
// (tests/support/road_bill.h), one report week, on A4, Letter, F4 and
// Legal. Drawn on the recording canvas, one paper per test. No division's
// row stands alone at a page's foot, no page holds the table's headings
// without a row.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "progress/daily.h"
#include "progress/report_rows.h"
#include "progress/weekly_print.h"
#include "tests/progress/report_fixture.h"
#include "tests/support/page_end_checks.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/road_bill.h"
#include "tests/support/scripted_dialogs.h"

namespace {

using namespace reportfx;

struct Paper {
    const char* name;
    int width, height;  // dots at 300 per inch, the whole sheet
};
const Paper kPapers[] = {{"A4", 2480, 3508}, {"Letter", 2550, 3300}, {"F4", 2539, 3898}, {"Legal", 2550, 4200}};

// The road bill with a week of work: every item worked on the third day, the
// aggregate delivered on the first.
void LoadWeek(int divisions, int last) {
    testglobals::ResetCoreGlobals();
    ResetProgressGlobals();
    roadbill::Load(divisions, last);
    TanggalMulai = QDate(2025, 1, 6);
    SpmkDate = DateToDays(TanggalMulai);
    RealisasiHari = 7;
    DataUtamaStored = true;
    PelaksanaCount = 1;
    int32_t recNo = 1000;
    for (const TVorb& item : RabItems) {
        TVorb e;
        e.Kind = dkRealisasi;
        e.Nomor = item.RecNo;
        e.KodeAnalisis = item.KodeAnalisis;
        e.Uraian = item.Uraian;
        e.Volume = item.Volume / 4;
        e.HargaSatuan = SpmkDate + 2;
        e.RecNo = recNo++;
        RealisasiList.push_back(e);
    }
    TVorb delivery;
    delivery.Kind = dkPengiriman;
    delivery.KodeAnalisis = QStringLiteral("M.01");
    delivery.Uraian = QStringLiteral("Agregat kelas A");
    delivery.Volume = 1e6;
    delivery.HargaSatuan = SpmkDate;
    delivery.RecNo = recNo;
    PengirimanList = {delivery};
    CollectTanggalKirim(PengirimanList);
}

class WeeklyPageEnds : public ::testing::TestWithParam<Paper> {
protected:
    void TearDown() override {
        Printer.reset();
        testglobals::ResetCoreGlobals();
        ResetProgressGlobals();
    }
};

TEST_P(WeeklyPageEnds, NoDivisionRowAloneNoBareHeadingsPage) {
    const Paper& paper = GetParam();
    ScriptedDialogs dialogs;
    const TReportMainData md = MainData();
    int faulty = 0;
    std::string report;
    for (int divisions = 1; divisions <= 10; ++divisions)
        for (int last = 1; last <= 40; ++last) {
            LoadWeek(divisions, last);
            Harian1();
            ASSERT_TRUE(ComputeMaterialBalance());
            auto canvas = std::make_unique<RecordingCanvas>(300, paper.width, paper.height);
            RecordingCanvas& c = *canvas;
            Printer = std::move(canvas);
            SetupPrintPage();
            PrintWeeklyReport(QImage(), md);
            // The progress table: from its first headings to its total row.
            const size_t from = pageends::FindText(c, QStringLiteral("Uraian Pekerjaan"));
            const size_t to = pageends::FindText(c, QStringLiteral("JUMLAH"), from) + 1;
            ASSERT_LT(to, c.calls.size());
            QStringList headings;
            for (const TVorb& d : RabDivisi) headings << d.Uraian;
            QStringList faults = pageends::HeadingsAlone(c, headings, from, to);
            faults << pageends::BareHeaderPages(c, QStringLiteral("Uraian Pekerjaan"), {QStringLiteral("% bobot")}, {},
                                                from, to);
            if (!faults.isEmpty() && ++faulty <= 5)
                report += std::to_string(divisions) + " divisions, " + std::to_string(last) + " items in the last (" +
                          std::to_string(c.pageCount()) + " pages):\n  " + faults.join("\n  ").toStdString() + "\n";
            Printer.reset();
        }
    EXPECT_EQ(faulty, 0) << report;
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, WeeklyPageEnds, ::testing::ValuesIn(kPapers),
                         [](const ::testing::TestParamInfo<Paper>& info) { return std::string(info.param.name); });

}  // namespace
