#include "progress/output_head.h"

#include "core/globals.h"
#include "core/numfmt.h"
#include "platform/dialogs.h"
#include "progress/daily.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "schedule/schedule_check.h"

bool RunProgressOutputHead(TProgressOutput kind, const std::function<QString(double)>& stockText) {
    // The weekly reports carry the planned curve, the S-curve is the schedule:
    // both are drawn only from a schedule that passes its check.
    if (kind != TProgressOutput::Daily && !PassScheduleCheck(Form24)) return false;
    if (!PassDataUtamaGate()) return false;
    if (kind != TProgressOutput::SCurve && !CheckDeliveriesBeforeSpmk()) return false;
    Harian1();
    if (!ComputeMaterialBalance()) {
        Dialogs::message(NegativeStockText(stockText ? stockText(BalanceFailStock) : FloatToText(BalanceFailStock)));
        if (kind != TProgressOutput::SCurve) return false;
    }
    ResultFlag = 0;
    return true;
}
