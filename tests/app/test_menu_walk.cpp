// Every entry of the main menu, of the two table popups and of the progress
// window's menus, through the assembled program: the captions are the
// program's own, every visible entry opens a window or runs its command,
// and no entry stays hidden.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <functional>
#include <iostream>
#include <map>

#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "tests/app/program_fixture.h"

namespace {

struct Entry {
    QAction* action;
    QString path;  // "Cetak > Metode Pelaksanaan"
};

// Walks a list of actions depth first and sorts every leaf into visible or hidden. Separators and
// the Form1 divider are skipped, and the divider is compared by pointer only when Form1 exists. A
// submenu's own action is never recorded: only its leaves are, with the submenu caption and " > "
// prefixed, so a leaf "Metode Pelaksanaan" under "Cetak" becomes "Cetak > Metode Pelaksanaan".
void Collect(const QList<QAction*>& actions, const QString& prefix, std::vector<Entry>& visible,
             QStringList& hidden) {
    for (QAction* a : actions) {
        if (a->isSeparator() || (Form1 && a == Form1->MenuItem1)) continue;
        const QString path = prefix + a->text();
        // The submenu's own visibility is not checked here, so a hidden submenu still contributes
        // its leaves to either list.
        if (QMenu* sub = a->menu()) {
            Collect(sub->actions(), path + QStringLiteral(" > "), visible, hidden);
            continue;
        }
        // QAction::isVisible reads the action's own visible flag, so this holds whether or not its
        // menu is currently shown.
        if (a->isVisible())
            visible.push_back({a, path});
        else
            hidden << path + QStringLiteral(" (") + a->objectName() + QLatin1Char(')');
    }
}

// The effect of the entries that open no window and ask nothing.
struct Effect {
    // Runs before the trigger to move the program into a state the entry will visibly change; it
    // may be left empty.
    std::function<void()> prepare;
    // Checked after the trigger; true means the entry did its work even though no window or dialog
    // appeared.
    std::function<bool()> happened;
};

using programfx::Program;

// Compares each named menu, submenu and action against the caption listed below, looking each one
// up by object name across the main menu bar and both table popups.
TEST_F(Program, EveryMenuEntryCarriesItsCaption) {
    const std::map<QString, QString> captions = {
        {"mnFile", "File"}, {"mnBaru", "Baru"}, {"mnBuka", "Buka"}, {"mnSimpan", "Simpan sebagai"},
        {"mnSejarah", "Sejarah File"}, {"MenuItem1", "==============="}, {"MnKeluar1", "Keluar"},
        {"mnMaterial", "Material"}, {"mnTenaga", "Tenaga_Kerja"}, {"mnAlat", "Alat"}, {"mnAHS", "AHSP"},
        {"MnAHSBaru", " Baru/Edit"}, {"MnAHSCopy", "Salin/Copy"}, {"MenuItem2", "Data_RAB"},
        {"MenuItem3", "Tampilan Satu Layar"}, {"MenuItem4", "Tampilan Awal"}, {"mnSemuadata", "Tampilkan Semua Data"},
        {"mnRevisi", "Revisi Proyek"}, {"mnTxlsrab1", "Tambahkan dari xls"},
        {"MenuItem9", "Kirim ke (contoh format file)  xls "}, {"mnTdk1", "Tambahkan dari kprj (Bangrava)"},
        {"mnCetak", "Cetak"}, {"MenuItem8", "Atur tebal garis"}, {"mnRAB", "RAB model 1 "},
        {"MNCrab2", "RAB model 2 (AHSP perlembar)"}, {"mnTawar1", "Penawaran"},
        {"mnTimesch", "Penjadwalan Proyek (Time Schedule)"}, {"mnLelangB", "Lelang Biasa model1"},
        {"mnlelangB2", "Lelang Biasa model 2"}, {"mnLelangR", "Lelang Rekapitulasi model 1"},
        {"mnlelangR2", "Lelang Rekapitulasi model 2"}, {"mnMetodec", "Metode Pelaksanaan"},
        {"mnMaterialSp", "Spesifikasi Teknis"}, {"mnMobil", "Mobilisasi Alat"}, {"mnExport", "Export"},
        {"mnRABE", "RAB model 1 ke xls"}, {"MnRabXl2", "RAB model 2 ke xls (AHSP per lembar)"},
        {"mnTawarxl", "Penawaran ke xls"}, {"mnJadwalE", "Penjadwalan Proyek (Time Schedule) ke xls"},
        {"Mnjpg", "Penjadwalan Proyek (Time Schedule) ke jpg"}, {"mnpdf", "Penjadwalan Proyek (Time Schedule) ke pdf"},
        {"mnLelangRE", "Lelang Rekapitulasi ke xls"}, {"mnMetode", "Metode Pelaksanaan ke xls"},
        {"XlMaterialSp", "Spesifikasi Teknis"}, {"mnxlmobil", "Mobilisasi Alat"}, {"mnRekap", "Rekap"},
        {"mnRekapT", "Tenaga Kerja"}, {"mnRekapM", "Material"}, {"mnRekapA", "Alat"}, {"mnCPM", "Jalur Kritis(CPM)"},
        {"mnProrep", "Pelaksanaan"}, {"mnProgrss", "Progress Report (Laporan Kemajuan Proyek)"},
        {"mnRenC", "Borongan"}, {"MenuItem5", "Alat"}, {"MenuItem6", "Tenaga Kerja"}, {"MenuItem7", "Material"},
        {"mnCalk", "Extra"}, {"MnCalkulator", "Kalkulator"}, {"mnTerbilang", "Terbilang"},
        {"mnTabelBesi", "Tabel Besi Tulangan"}, {"MnBangun", "Panjang,Luas dan keliling"},
        {"MenuItem10", "Konversi mutu Beton dari K ke Fc' dan sebaliknya"}, {"mnKontak", "Kontak"},
        {"mnBantu", "Bantuan"}, {"mnHapus", "Hapus"}, {"mhHapus4", "Hapus"}, {"MnPerbesar", "Tampilan Satu Layar"},
        {"mnPerkecil", "Tampilan Awal"}, {"mnTampilA", "Tampilkan Semua Data"}, {"mn4BorongT", "Borongan Tenaga Kerja"},
        {"mn4BorongM", "Borongan Material"}, {"mn4BorongA", "Borongan Alat"},
        {"mnBuatTS", "Perbaharui Mulai dan Durasi"},
    };
    // Keyed by object name; a name met twice keeps the caption seen last.
    std::map<QString, QString> found;
    // Records the menu's own title under its object name before descending, so submenus such as
    // "mnCetak" are checked as well as their leaves; unnamed leaf actions are left out.
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        found[m->objectName()] = m->title();
        for (QAction* a : m->actions()) {
            if (a->menu()) walk(a->menu());
            else if (!a->objectName().isEmpty()) found[a->objectName()] = a->text();
        }
    };
    for (QAction* a : Form1->MainMenu1->actions()) {
        if (a->menu()) walk(a->menu());
        else found[a->objectName()] = a->text();
    }
    walk(Form1->PopupMenu1);
    walk(Form1->PopupMenu2);
    for (const auto& [name, caption] : captions) {
        // ASSERT stops before found[name] below could insert an empty caption for a missing name.
        ASSERT_TRUE(found.count(name)) << name.toStdString();
        EXPECT_EQ(found[name], caption) << name.toStdString();
    }
    // the divider does nothing
    EXPECT_FALSE(Form1->MenuItem1->isEnabled());
    // Kept visible but disabled, which is also why Collect skips it instead of counting it as an
    // entry that does nothing.
    EXPECT_TRUE(Form1->MenuItem1->isVisible());
}

TEST_F(Program, EveryVisibleEntryOpensItsWindowOrRunsItsCommand) {
    std::vector<Entry> entries;
    QStringList hidden;
    Collect(Form1->MainMenu1->actions(), QString(), entries, hidden);
    Collect(Form1->PopupMenu1->actions(), QStringLiteral("[tabel divisi] "), entries, hidden);
    Collect(Form1->PopupMenu2->actions(), QStringLiteral("[tabel item] "), entries, hidden);
    // Guards the loop, since an empty walk would otherwise pass trivially.
    ASSERT_FALSE(entries.empty());

    // isVisibleTo judges visibility relative to Form1, so these checks hold even while Form1
    // itself is not on screen.
    const auto onePanel = [] { return Form1->Panel1->isVisibleTo(Form1) && !Form1->Text2->isVisibleTo(Form1); };
    const auto initial = [] { return !Form1->Panel1->isVisibleTo(Form1) && Form1->Text2->isVisibleTo(Form1); };
    const auto emptyItems = [] { Form1->StringGrid4->setRowCount(0); };
    const auto allItems = [] { return Form1->StringGrid4->rowCount() == int(RabItems.size()); };
    // Entries that neither open a window nor ask anything prove themselves through a state change.
    // Each view entry is first set to the opposite view with the other handler, so the view it
    // sets differs from where it started. The show-all entries start from an empty item grid and
    // must refill it to RabItems' size.
    const std::map<QAction*, Effect> effects = {
        {Form1->MenuItem3, {[] { Form1->MenuItem4Click(); }, onePanel}},
        {Form1->MnPerbesar, {[] { Form1->MenuItem4Click(); }, onePanel}},
        {Form1->MenuItem4, {[] { Form1->MenuItem3Click(); }, initial}},
        {Form1->mnPerkecil, {[] { Form1->MenuItem3Click(); }, initial}},
        {Form1->mnSemuadata, {emptyItems, allItems}},
        {Form1->mnTampilA, {emptyItems, allItems}},
        {Form1->MnKeluar1, {{}, [this] { return terminated > 0; }}},
    };

    QStringList failed, report;
    for (const Entry& e : entries) {
        // The reset before each entry puts every entry into the same starting state. It closes
        // windows, restores the initial view and refills both grids.
        CloseOtherWindows();
        Form1->MenuItem4Click();
        Form1->FillRabDivisiGrid();
        Form1->FillRabItemGrid();
        // A current cell in the first row gives row-dependent commands a row to act on; empty
        // grids are left without one.
        if (Form1->StringGrid3->rowCount() > 0) Form1->StringGrid3->setCurrentCell(0, 2);
        if (Form1->StringGrid4->rowCount() > 0) Form1->StringGrid4->setCurrentCell(0, 2);
        // The dialog records are cleared so that only what this entry asks for is counted.
        dialogs.messages.clear();
        dialogs.fileTitles.clear();
        dialogs.files.clear();
        dialogs.printersAsked = 0;
        const auto effect = effects.find(e.action);
        if (effect != effects.end() && effect->second.prepare) effect->second.prepare();
        // The snapshot lets windows the entry opens be told apart from windows that were already
        // open.
        const std::set<QWidget*> before = OpenWindows();

        e.action->trigger();
        // Lets queued work, such as a deferred show, run before the outcome is read.
        QCoreApplication::processEvents();

        // Any one of these counts as doing something: a new window, a message (cut to 40
        // characters in the report), a file question, a print dialog, or the entry's listed
        // effect.
        QStringList what;
        for (QWidget* w : OpenWindows())
            if (!before.count(w)) what << QStringLiteral("window \"") + w->windowTitle() + QLatin1Char('"');
        if (!dialogs.messages.isEmpty()) what << QStringLiteral("message \"") + dialogs.messages.front().left(40) + QLatin1Char('"');
        if (!dialogs.fileTitles.isEmpty()) what << QStringLiteral("file question");
        if (dialogs.printersAsked > 0) what << QStringLiteral("print dialog");
        if (effect != effects.end() && effect->second.happened()) what << QStringLiteral("its effect");
        if (what.isEmpty()) failed << e.path;
        report << e.path + QStringLiteral(": ") + what.join(QStringLiteral(", "));
    }
    // Closes the windows left open by the last entry.
    CloseOtherWindows();

    std::cout << "Entries walked (" << entries.size() << "):\n";
    for (const QString& r : report) std::cout << "  " << r.toStdString() << "\n";
    std::cout << "Entries still hidden (" << hidden.size() << "):\n";
    for (const QString& h : hidden) std::cout << "  " << h.toStdString() << "\n";
    // The hidden entries go only into the test's recorded properties and printed report;
    // NoEntryStaysHidden is the test that fails on them.
    RecordProperty("hidden_entries", hidden.join(QStringLiteral("; ")).toStdString());
    EXPECT_TRUE(failed.isEmpty()) << "entries that did nothing: " << failed.join(QStringLiteral("; ")).toStdString();
}

// Also checks the progress window's menu bar and popup. Because Collect never examines a submenu's
// own action, the three progress submenus are checked separately below.
TEST_F(Program, NoEntryStaysHidden) {
    std::vector<Entry> entries;
    QStringList hidden;
    Collect(Form1->MainMenu1->actions(), QString(), entries, hidden);
    Collect(Form1->PopupMenu1->actions(), QStringLiteral("[tabel divisi] "), entries, hidden);
    Collect(Form1->PopupMenu2->actions(), QStringLiteral("[tabel item] "), entries, hidden);
    // ASSERT before Form24 is dereferenced.
    ASSERT_NE(Form24, nullptr);
    Collect(Form24->menuBar()->actions(), QStringLiteral("[progress] "), entries, hidden);
    Collect(Form24->PopupMenu1->actions(), QStringLiteral("[progress, tabel realisasi] "), entries, hidden);
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QStringLiteral("; ")).toStdString();
    for (QMenu* m : {Form24->mnCetak, Form24->mnExport, Form24->Menupdf})
        EXPECT_TRUE(m->menuAction()->isVisible()) << m->objectName().toStdString();
}

TEST_F(Program, EveryProgressWindowEntryOpensItsWindowOrRunsItsCommand) {
    ASSERT_NE(Form24, nullptr);
    std::vector<Entry> entries;
    QStringList hidden;
    Collect(Form24->menuBar()->actions(), QString(), entries, hidden);
    // Counts only leaves, so adding or removing any progress menu entry must change this number.
    ASSERT_EQ(entries.size(), 13u);  // 3 entries of their own, 5 of "Cetak", 4 of the workbooks, 1 PDF
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QStringLiteral("; ")).toStdString();

    QStringList failed, report;
    for (const Entry& e : entries) {
        CloseOtherWindows();
        // The progress window is shown again before each entry so that entries acting on it find
        // it open.
        Form24->show();
        QCoreApplication::processEvents();
        // Without main data the window asks for it at once: that window is
        // put away so that the entry's own effect shows.
        if (Form27) Form27->hide();
        dialogs.messages.clear();
        dialogs.fileTitles.clear();
        dialogs.files.clear();
        dialogs.printersAsked = 0;
        std::set<QWidget*> before = OpenWindows();
        // Form24 is taken out of the snapshot and also skipped below, so re-showing it never
        // counts as the entry's window.
        before.erase(Form24);

        e.action->trigger();
        QCoreApplication::processEvents();

        QStringList what;
        for (QWidget* w : OpenWindows())
            if (!before.count(w) && w != Form24) what << QStringLiteral("window \"") + w->windowTitle() + QLatin1Char('"');
        if (!dialogs.messages.isEmpty()) what << QStringLiteral("message \"") + dialogs.messages.front().left(40) + QLatin1Char('"');
        if (!dialogs.fileTitles.isEmpty()) what << QStringLiteral("file question");
        if (dialogs.printersAsked > 0) what << QStringLiteral("print dialog");
        // There is no effects table here: only a new window, a message, a file question or a print
        // dialog counts.
        if (what.isEmpty()) failed << e.path;
        report << e.path + QStringLiteral(": ") + what.join(QStringLiteral(", "));
    }
    CloseOtherWindows();
    std::cout << "Progress window entries walked (" << entries.size() << "):\n";
    for (const QString& r : report) std::cout << "  " << r.toStdString() << "\n";
    EXPECT_TRUE(failed.isEmpty()) << "entries that did nothing: " << failed.join(QStringLiteral("; ")).toStdString();
}

}  // namespace
