#include "documents/rab/rab_xls_export.h"

#include <QPointer>
#include <QProgressBar>
#include <QTableWidget>

#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/project_data.h"
#include "documents/method/method_xls.h"
#include "documents/rab/xls_analysis_model1.h"
#include "documents/rab/xls_analysis_model2.h"
#include "documents/rab/xls_price_lists.h"
#include "documents/rab/xls_rab.h"
#include "documents/rab/xls_recap.h"
#include "documents/paper/xls_setup.h"
#include "documents/rab/xls_unit_prices.h"
#include "platform/dialogs.h"
#include "platform/work_progress.h"
#include "estimate/main_window.h"
#include "core/bill_entry.h"

namespace {

// ---- Progress after each part --------------------------------------------------------
constexpr int kAfterTenaga = 10, kAfterMaterial = 20, kAfterAlat = 30, kAfterAnalisis = 50,
              kAfterHargaSatuan = 60, kAfterRab = 90, kAfterRekap = 100;
constexpr double kDefaultFontSize = 10;

// Shows the main window's progress bar at 0 and hides it again however the
// command ends.
class ProgressScope {
public:
    explicit ProgressScope(TForm1* form) : bar_(form ? form->ProgressBar1 : nullptr) {
        if (!bar_) return;
        bar_->setValue(0);
        bar_->setVisible(true);
    }
    ~ProgressScope() {
        if (bar_) bar_->setVisible(false);
    }
    void set(int value) {
        if (bar_) bar_->setValue(value);
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    QPointer<QProgressBar> bar_;
};

bool Priced(RabXlsKind kind) { return kind != RabXlsKind::Tender; }

}  // namespace

QString RabXlsSuffix() { return QStringLiteral("_RAB"); }
QString RabModel2XlsSuffix() { return QStringLiteral("_RAB model 2"); }
QString TenderXlsSuffix() { return QStringLiteral("_LelangRAB"); }

QString RabXlsDefaultName(RabXlsKind kind) {
    const QString kode = ProjectCodeForFileName();
    switch (kind) {
    case RabXlsKind::Model1: return kode + RabXlsSuffix();
    case RabXlsKind::Model2: return kode + RabModel2XlsSuffix();
    case RabXlsKind::Tender: break;
    }
    return kode + TenderXlsSuffix();
}

void SetRabXlsVariant(RabXlsKind kind) {
    StandardVariant = kind == RabXlsKind::Model2 ? 0 : 1;
    ViewMode = Priced(kind) ? 10 : 11;
}

void BuildRabXlsBook(RabXlsKind kind, const std::function<void(int)>& progress) {
    // Each part is a phase of the shared bar, between the positions the
    // main window's bar shows after the part before it and after itself.
    int from = 0;
    auto part = [&](int after, void (*add)()) {
        {
            const WorkPhase phase(from, after);
            add();
        }
        from = after;
        if (progress) progress(after);
    };
    CreateXlsBook(XlsDefaultFontName(), kDefaultFontSize);
    part(kAfterTenaga, AddTenagaSheet);
    part(kAfterMaterial, AddMaterialSheet);
    part(kAfterAlat, AddAlatSheet);
    part(kAfterAnalisis, kind == RabXlsKind::Model2 ? AddAnalisisFormSheets : AddAnalisisSheet);
    part(kAfterHargaSatuan, AddHargaSatuanSheet);
    part(kAfterRab, AddRabSheet);
    part(kAfterRekap, AddRekapSheet);
}

void RabXlsCommand(TForm1* form, RabXlsKind kind) {
    if (!form) return;
    const QTableWidget* grid = kind == RabXlsKind::Model2 ? form->StringGrid4 : form->StringGrid3;
    if (!grid || grid->rowCount() == 0) {
        ShowEmptyGridMsg(form);
        return;
    }
    bool reprice = false;
    if (Priced(kind)) {
        form->ValidateNaikTurun();
        if (ResultFlag == 1) return;
        // The analysis sheets take the factor just checked, the unit prices
        // and the RAB the item prices: the bill is priced again first only
        // when its prices come from another factor, so that every sheet
        // agrees; a bill just priced with it is not priced twice.
        reprice = !(LastPricedHargaFaktor() == HargaFaktor);
    }
    ProgressScope bar(form);
    XlsBookScope book;
    bool built = false;
    // A large bill shows the shared progress bar from the start, pricing
    // included; "Batal" saves nothing.
    const bool whole = RunWithWorkProgress(QStringLiteral("Menyusun workbook RAB ..."), form, [&] {
        if (reprice) form->Button1Click();  // "Segarkan RAB": read back whole, a stop acts after it
        if (Priced(kind) && StopOnUncomputableTotal(form)) return;
        SetRabXlsVariant(kind);
        BuildRabXlsBook(kind, [&bar](int value) {
            bar.set(value);
            WorkStep(value);
        });
        built = true;
    });
    if (!whole) {
        Dialogs::message(SaveStoppedText(), form);
        return;
    }
    if (!built) return;
    SaveXlsBook(RabXlsDefaultName(kind), form);
}

void InstallRabXlsMenu(TForm1* form) {
    if (!form) return;
    const QPointer<TForm1> f(form);
    form->InstallMenuHandler(form->mnRABE, [f] { RabXlsCommand(f, RabXlsKind::Model1); });
    form->InstallMenuHandler(form->MnRabXl2, [f] { RabXlsCommand(f, RabXlsKind::Model2); });
    form->InstallMenuHandler(form->mnLelangRE, [f] { RabXlsCommand(f, RabXlsKind::Tender); });
    form->InstallMenuHandler(form->mnMetode, [f] { MetodeXlsCommand(f); });
}
