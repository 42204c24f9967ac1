/*
 * Renders the plan-only schedule, then one schedule per report week, either printed or written to
 * files. Before each renderer call it sets the shared state the renderers read: PreparePlan for
 * the plan, then ComputeWeeklyRealisasiPercent for week CurWeek, which sets MingguRealisasi and
 * dates TanggalLine.
 */
#include "progress/scurve_outputs.h"

#include "core/globals.h"
#include "progress/daily.h"
#include "progress/report_run.h"
#include "progress/weekly.h"
#include "schedule/schedule_pdf.h"
#include "schedule/schedule_print.h"
#include "schedule/schedule_xls.h"

namespace {

// The plan alone: no realised curve, dated at the SPMK date.
void PreparePlan() {
    // -5 marks the plan alone, so no realised curve is drawn.
    MingguRealisasi = -5;
    CurWeek = 0;
    TanggalLine = SpmkTanggalLine();
}

}  // namespace

void PrintProgressSchedules(const std::function<void(int)>& step) {
    BuildWeeklyRows();
    PreparePlan();
    ProgressTitle = ScheduleTitle(-1);
    TempText2 = ScheduleJobTitle(-1);
    PrintJadwal();
    // ResultFlag 1 after a renderer call stops the whole run.
    if (ResultFlag == 1) return;
    for (CurWeek = 0; CurWeek < ProgressWeeks; ++CurWeek) {
        if (step) step(ProgressPosition(CurWeek, ProgressWeeks));
        ProgressTitle = ScheduleTitle(CurWeek);
        TempText2 = ScheduleJobTitle(CurWeek);
        ComputeWeeklyRealisasiPercent();
        PrintJadwal();
        if (ResultFlag == 1) return;
    }
}

QString WriteProgressSchedules(TScheduleFile kind, const QString& chosenName, const std::function<void(int)>& step) {
    ProgressTitle = chosenName;
    BuildWeeklyRows();
    const QString extension = kind == TScheduleFile::Pdf ? QStringLiteral(".pdf") : QStringLiteral(".xls");
    auto render = [kind] {
        if (kind == TScheduleFile::Pdf)
            DrawJadwalPdf();
        else
            ExportJadwalXls(nullptr);
    };
    PreparePlan();
    render();
    for (CurWeek = 0; CurWeek < ProgressWeeks; ++CurWeek) {
        if (step) step(ProgressPosition(CurWeek, ProgressWeeks));
        ComputeWeeklyRealisasiPercent();
        render();
    }
    // TempText2 as the last render left it, plus the extension, is the last file's name.
    return TempText2 + extension;
}
