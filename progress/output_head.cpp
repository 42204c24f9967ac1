#include "progress/output_head.h"
#include "platform/work_progress.h"

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "core/project_data.h"
#include "core/schedule_items.h"
#include "estimate/schedule_check.h"
#include "platform/dialogs.h"
#include "progress/daily.h"
#include "progress/main_data_window.h"
#include "progress/records.h"
#include "progress/report_run.h"
#include "progress/progress_window.h"

QString ReportPreparationStoppedText() {
    return QStringLiteral("Pembuatan laporan dibatalkan. Tidak ada yang dicetak atau disimpan.");
}

bool RunProgressOutputHead(TProgressOutput kind, const std::function<QString(double)>& stockText) {
    // The weekly reports carry the planned curve, the S-curve is the schedule:
    // both are drawn only from a schedule that passes its check.
    if (kind != TProgressOutput::Daily && !PassScheduleCheck(Form24)) return false;
    // The weights of the reports are shares of the bill total.
    if (StopOnUncomputableTotal(Form24)) return false;
    if (kind == TProgressOutput::Daily) {
        const int32_t planned = Proyek.empty() ? 0 : Proyek[0].Nomor;
        if (planned > MaxProjectDays) {
            Dialogs::message(JadwalTooLongMsgText(planned), Form24);
            ResultFlag = 1;
            return false;
        }
    }
    if (!PassDataUtamaGate()) return false;
    // A delivery without a date is named, and stops, in every output alike;
    // one dated before the SPMK date stops the reports only, which count the
    // stock from that date.
    if (kind == TProgressOutput::SCurve ? !CheckUndatedDeliveries() : !CheckDeliveriesBeforeSpmk()) return false;
    // The day tables of a long project with many resources take their time:
    // the bar shows, and "Batal" stops before anything is printed or written.
    if (!RunWithWorkProgress(QStringLiteral("Menyiapkan laporan ..."), Form24, [] { Harian1(); })) {
        Dialogs::message(ReportPreparationStoppedText(), Form24);
        ResultFlag = 1;
        return false;
    }
    if (!ComputeMaterialBalance()) {
        // At the precision the deliveries are typed in: "-0.04", not "-0.0399999999999991".
        const double stock = RoundQuantity(BalanceFailStock);
        Dialogs::message(NegativeStockText(stockText ? stockText(stock) : ProgressStockText(stock)));
        if (kind != TProgressOutput::SCurve) return false;
    }
    ResultFlag = 0;
    return true;
}
