#include "app/wiring.h"
#include "ui/whole_text_tips.h"
#include "ui/window_keys.h"
#include "platform/window_stacking.h"

#include <QApplication>
#include <QDialog>

#include "estimate/find_database_window.h"
#include "estimate/confirm_actions.h"
#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "estimate/overwrite_window.h"
#include "estimate/confirm_window.h"
#include "estimate/project_window.h"
#include "estimate/history_window.h"
#include "estimate/startup.h"
#include "estimate/table_edit.h"
#include "estimate/merge_import.h"
#include "documents/tender/agency_window.h"
#include "documents/tender/bid_letter_window.h"
#include "documents/tender/mobilisasi_window.h"
#include "documents/tender/spesifikasi_window.h"
#include "documents/tender/tender_menu.h"
#include "documents/rab/bill_sample.h"
#include "documents/paper/line_width_window.h"
#include "documents/paper/print_options_window.h"
#include "documents/recap/recap_menus.h"
#include "documents/rab/rab_xls_export.h"
#include "documents/rab/rab_print_commands.h"
#include "prices/coefficient_window.h"
#include "prices/price_list_window.h"
#include "prices/analysis_copy_window.h"
#include "prices/method_editor_window.h"
#include "prices/units_window.h"
#include "prices/catalogue_window.h"
#include "prices/price_import.h"
#include "schedule/schedule_export.h"
#include "progress/deliveries_window.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "tools/contact_window.h"
#include "tools/calculator_window.h"
#include "tools/terbilang_window.h"
#include "tools/rebar_window.h"
#include "tools/geometry_window.h"
#include "tools/help_window.h"
#include "tools/concrete_grade_window.h"
#include "tools/tools_windows.h"
#include "schedule/start_duration_window.h"
#include "schedule/timesch_command.h"
#include "schedule/cpm_command.h"
#include "schedule/network_editor_window.h"
#include "schedule/network_window.h"

namespace {

void InstallMenusAndHooks() {
    TForm1* f = Form1;

    // Start-up: the find-database window and the history window.
    StartupHooks().ShowFindDatabaseWindow = [] { FCariDb->show(); };
    StartupHooks().ShowHistoryWindow = [] { ShowHistoryWindow(Form1); };

    // File, project data, units.
    InstallDocumentMenu(f);

    // Price lists, deletions through Ya/Tidak, edits in the bill tables.
    InstallPriceLists(f, Form2);
    InstallBillDeletion(f);
    InstallBillTableEditing(f);

    // Recapitulations, lump sums, method statement.
    InstallRecapMenus(f);

    // Analysis catalogue; its help and calculator buttons.
    InstallCatalogueMenu(f);
    CatalogueHooks().ShowHelp = [](int topic) { ShowHelpTopic(topic); };
    CatalogueHooks().ShowCalculator = [] { ShowToolWindow(Form18); };

    // Workbook imports and samples.
    InstallWorkbookImportMenu(f);
    InstallPriceImportButtons(Form2);
    InstallBillSampleMenu(f);

    // Printed line width.
    InstallPrintOptionsMenu(f);

    // Time schedule as a picture, a PDF and a workbook.
    InstallScheduleExportMenu(f);
    // Printed time schedule; the start-and-duration editor.
    InstallTimeScheduleMenu(f);
    // The RAB set and the method statement as workbooks ("Export").
    InstallRabXlsMenu(f);
    // The printed RAB set and its tender forms ("Cetak").
    InstallRabPrintMenu(f);
    // Bid letter, "Spesifikasi Teknis", equipment mobilisation.
    InstallTenderDocumentMenus(f, [](int topic) { ShowHelpTopic(topic); });
    // Progress reports: realised work, main data, deliveries.
    InstallProgressMenu(f);
    // The activity network ("Jalur Kritis(CPM)"), its editor and diagrams.
    InstallCpmMenu(f, [](int topic) { ShowHelpTopic(topic); });
    // Its reports: daily and weekly, cover page, the realised S-curve.
    InstallProgressReportMenus(Form24);

    // Calculators, reference tables, help, contact.
    ToolsMainWindow = f;
    f->InstallMenuHandler(f->MnCalkulator, [] { ShowToolWindow(Form18); });
    f->InstallMenuHandler(f->mnTerbilang, [] { ShowToolWindow(Form21); });
    f->InstallMenuHandler(f->mnTabelBesi, [] { ShowToolWindow(Form22); });
    f->InstallMenuHandler(f->MnBangun, [] { ShowToolWindow(Form23); });
    f->InstallMenuHandler(f->MenuItem10, [] { ShowToolWindow(Form33); });
    f->InstallMenuHandler(f->mnKontak, [] { ShowToolWindow(Form11); });
    f->InstallMenuHandler(f->mnBantu, [] { ShowHelpTopic(1); });
}

// Esc closes every secondary window, as its title bar's close button does;
// the history window too, at start-up as from the menu (the main window is
// behind it). The main window, finding the database (closing it ends the
// program) and the overwrite question keep Esc for nothing; the windows
// with keys of their own keep theirs.
void InstallEscapeOnSecondaryWindows() {
    const QList<QWidget*> keep = {Form1, FCariDb, Form14};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowType() != Qt::Window || keep.contains(w) || qobject_cast<QDialog*>(w)) continue;
        InstallEscapeClose(w);
    }
}

}  // namespace

void RegisterProgramWindows() {
    // Form1 is always created first by start-up; the rest in this order.
    RegisterWindowCreation([] { Form2 = new TForm2; });
    RegisterWindowCreation([] { Form3 = new TForm3; });
    RegisterWindowCreation(CreateForm4);
    RegisterWindowCreation(CreateForm5);
    RegisterWindowCreation([] { Form7 = new TForm7(Form1); });
    RegisterWindowCreation([] { Form8 = new TForm8; });
    RegisterWindowCreation([] { CreateForm9(); });
    RegisterWindowCreation([] { Form11 = new TForm11; });
    RegisterWindowCreation([] { Form12 = new TForm12; });
    RegisterWindowCreation(CreateForm13);
    RegisterWindowCreation(CreateForm16);
    RegisterWindowCreation([] { CreateForm15(); });
    RegisterWindowCreation([] { Form18 = new TForm18; });
    RegisterWindowCreation([] { CreateForm6(); });
    RegisterWindowCreation([] { Form14 = new TForm14(Form1); });
    RegisterWindowCreation([] { Fsejarah = new TFsejarah(Form1); });
    RegisterWindowCreation([] { Form19 = new TForm19; });
    RegisterWindowCreation([] { Form20 = new TForm20; });
    RegisterWindowCreation([] { Form21 = new TForm21; });
    RegisterWindowCreation([] { FCariDb = new TFCariDb; });
    RegisterWindowCreation([] { Form22 = new TForm22; });
    RegisterWindowCreation([] { Form23 = new TForm23; });
    RegisterWindowCreation([] { Form24 = new TForm24; });
    RegisterWindowCreation([] { Form25 = new TForm25; });
    RegisterWindowCreation([] { Form26 = new TForm26; });
    RegisterWindowCreation([] { Form27 = new TForm27; });
    RegisterWindowCreation([] { Form28 = new TForm28; });
    RegisterWindowCreation([] { Form29 = new TForm29(Form1); });
    RegisterWindowCreation([] { CreateFCetakG(); });
    RegisterWindowCreation([] { CreateForm30(); });
    RegisterWindowCreation([] { CreateForm31(); });
    RegisterWindowCreation(CreateForm17);
    RegisterWindowCreation(CreateForm32);
    RegisterWindowCreation([] { Form33 = new TForm33; });
    RegisterWindowCreation(InstallMenusAndHooks);
    RegisterWindowCreation(InstallEscapeOnSecondaryWindows);
    // Every window stays in front of the window it was opened from.
    RegisterWindowCreation([] { InstallWindowStacking(Form1); });
    // A cut cell or column title shows its whole text as a tooltip, in
    // every table.
    RegisterWindowCreation(InstallWholeTextTips);
}
