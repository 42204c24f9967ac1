/*
 * Writes the activity network as a bar-model PDF. mnexgarisClick checks the input and computes the
 * network, runs the schedule check, rebuilds BatangList from RabItems, updates the weights and
 * planned arrays, asks for a file name, and then calls DrawModelBatang. DrawModelBatang gives the
 * schedule PDF a variant with two callbacks: barDrawn records each bar's ends and height, and
 * lines joins the recorded bars from predecessor to successor. BatangList and the local bar table
 * are indexed alike, through each item's RecNo.
 */
#include "schedule/network_bar_pdf.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/project_data.h"
#include "platform/dialogs.h"
#include "schedule/network.h"
#include "schedule/schedule_pdf.h"
#include "schedule/weights.h"

std::vector<TVorb> BatangList;

namespace {

constexpr uint32_t kLineColor = 16711680;  // blue (red in the lowest byte)
constexpr double kLineWidth = 1;

// Rounds to the nearest point and clamps into 16 bits: 12.5 gives 13, -3.2 gives 0, 70000 gives
// 65535.
uint16_t Position(double v) { return uint16_t(std::clamp<long>(std::lround(v), 0, 65535)); }

}  // namespace

QString BatangPdfDefaultName() {
    return ProjectCodeForFileName() + QStringLiteral(" jaringan_batang.pdf");
}
QString BatangPdfSaveTitle() { return QStringLiteral("Simpan model batang sebagai PDF"); }
QString BatangTitleText() { return QStringLiteral("DIAGRAM HUBUNGAN AKTIVITAS"); }

void BuildBatangList() {
    BatangList.clear();
    BatangList.reserve(RabItems.size());
    for (const TVorb& item : RabItems) {
        TVorb b;
        b.Pendahulu = item.Pendahulu;
        b.RecNo = item.RecNo;
        b.Nomor = item.Nomor;
        b.Uraian = item.Uraian;
        b.KodeDivisi = item.NoKegiatan;
        BatangList.push_back(std::move(b));
    }
}

void DrawModelBatang() {
    QHash<int32_t, size_t> entryOf;
    // A RecNo seen twice maps only to its first entry, so a later duplicate item's bar overwrites
    // that entry.
    for (size_t k = 0; k < BatangList.size(); ++k)
        if (!entryOf.contains(BatangList[k].RecNo)) entryOf.insert(BatangList[k].RecNo, k);
    // The bars as drawn, at full precision (BatangList keeps them in 16 bits).
    struct Bar {
        bool drawn = false;
        double x1 = 0, x2 = 0, y = 0;
    };
    std::vector<Bar> bars(BatangList.size());

    TJadwalPdfVariant variant;
    variant.title = BatangTitleText();
    // Runs once per bar the schedule draws; an item whose RecNo is not in BatangList is ignored.
    variant.barDrawn = [&](const TVorb& item, double x1, double x2, double y) {
        const auto found = entryOf.constFind(item.RecNo);
        if (found == entryOf.constEnd()) return;
        bars[found.value()] = {true, x1, x2, y};
        TVorb& b = BatangList[found.value()];
        b.Hari = Position(x1);
        b.Bulan = Position(x2);
        // Mulai and Durasi both take the bar's rounded y.
        b.Mulai = b.Durasi = int32_t(std::lround(y));
    };
    variant.lines = [&] {
        QHash<QString, std::vector<const TVorb*>> itemsOfNumber;
        // Groups the bill items by NoKegiatan, so each number named in a list reaches every item
        // carrying it.
        for (const TVorb& item : RabItems) itemsOfNumber[item.NoKegiatan].push_back(&item);
        auto bar = [&](const TVorb& item) -> const Bar* {
            const auto found = entryOf.constFind(item.RecNo);
            // Null for an item with no bar recorded, so a pair missing either end gives no line.
            return found == entryOf.constEnd() || !bars[found.value()].drawn ? nullptr : &bars[found.value()];
        };
        std::vector<TJadwalPdfLine> lines;
        for (const TVorb& i : RabItems) {
            if (i.NoKegiatan == QLatin1String("A")) continue;
            const Bar* to = bar(i);
            if (!to) continue;
            for (const QString& number : SplitPendahulu(i.Pendahulu)) {
                if (number == QLatin1String("A")) continue;
                const auto named = itemsOfNumber.constFind(number);
                if (named == itemsOfNumber.constEnd()) continue;
                // Each line runs from the predecessor bar's end (x2, its y) to the successor bar's
                // start (x1, its y).
                for (const TVorb* j : named.value())
                    if (const Bar* from = bar(*j)) lines.push_back({from->x2, from->y, to->x1, to->y, kLineWidth, kLineColor});
            }
        }
        return lines;
    };
    DrawJadwalPdf(variant);
}

void mnexgarisClick(QWidget* editor) {
    ValidateCpmInput(editor);
    if (ResultFlag == 1) return;
    ComputeCpmNetwork(editor);
    if (ResultFlag == 1) return;
    // The bars stand in the schedule's weeks: a start or duration outside
    // them, or a bill whose weights cannot be computed, is refused first.
    const TJadwalCheck check = CheckJadwalItems();
    // A problem shows its message and sets ResultFlag to 1 before BatangList or the weights are
    // touched.
    if (check.problem != TJadwalProblem::None) {
        Dialogs::message(check.message, editor);
        ResultFlag = 1;
        return;
    }
    BuildBatangList();
    ViewMode = 10;
    ComputeBobotItems();
    UpdateKurvaSRencana();
    const QString chosen = Dialogs::saveFile(BatangPdfSaveTitle(), QStringLiteral("Dokumen PDF (*.pdf)"),
                                             BatangPdfDefaultName(), editor);
    // Cancelling the dialog keeps OutputFileName and writes nothing, although BatangList and the
    // weights have already been rebuilt.
    if (chosen.isEmpty()) return;
    OutputFileName = chosen;
    DrawModelBatang();
}
