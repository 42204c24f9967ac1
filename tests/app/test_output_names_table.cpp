// Every print, PDF, picture and workbook command of the assembled program
// for one project, with the file it proposes: no two commands propose the
// same file, so answering "Ya" to the replace question never replaces
// another paper. The print and save dialogs are cancelled; the table holds
// what they proposed. A command that writes a run of files (one per day or
// week) proposes the stem of their names: its files are the stem, the name
// separator and the day or week.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <map>

#include "core/textutil.h"
#include "documents/method/method_statement_window.h"
#include "documents/recap/recap_detail_window.h"
#include "documents/recap/recap_window.h"
#include "documents/tender/bid_letter_window.h"
#include "documents/tender/mobilisasi_window.h"
#include "documents/tender/spesifikasi_window.h"
#include "documents/paper/print_options_window.h"
#include "platform/print_canvas.h"
#include "progress/date_field.h"
#include "progress/main_data_window.h"
#include "tests/app/main_data_fill.h"
#include "progress/progress_window.h"
#include "progress/report_run.h"
#include "schedule/network_editor_window.h"
#include "schedule/network_window.h"
#include "tests/app/program_fixture.h"

namespace {

using programfx::Program;

enum class Asks { Printer, Save };

struct Output {
    QString command;   // where the user finds it
    QString proposed;  // the file name it proposes
};

class OutputNamesProgram : public Program {
protected:
    // Runs `command` and adds what its dialog proposed to the table.
    // `extension` is the one the command gives the file it writes; `run`
    // marks a command that writes a run of files named after the stem.
    void Record(const QString& where, Asks asks, const QString& extension, const std::function<void()>& command,
                bool run = false) {
        const qsizetype printers = dialogs.printerNames.size();
        const qsizetype saves = dialogs.saveDefaults.size();
        command();
        QCoreApplication::processEvents();
        QString proposed;
        if (asks == Asks::Printer) {
            ASSERT_EQ(dialogs.printerNames.size(), printers + 1)
                << where.toStdString() << ": " << dialogs.messages.join(" | ").toStdString();
            proposed = QFileInfo(ProposedPrintFileName(dialogs.printerNames.back())).fileName();
        } else {
            ASSERT_EQ(dialogs.saveDefaults.size(), saves + 1)
                << where.toStdString() << ": " << dialogs.messages.join(" | ").toStdString();
            proposed = dialogs.saveDefaults.back();
            if (run) proposed += ProgressNameSeparator() + QStringLiteral("*");
            if (!proposed.endsWith(extension, Qt::CaseInsensitive)) proposed += extension;
        }
        table.push_back({where, proposed});
    }

    std::vector<Output> table;
};

TEST_F(OutputNamesProgram, EveryOutputCommandProposesItsOwnFile) {
    const QString pdf = QStringLiteral(".pdf");
    const QString xls = QStringLiteral(".xls");
    const QString jpg = QStringLiteral(".jpg");
    auto trigger = [](QAction* a) { return [a] { a->trigger(); }; };
    auto closeAll = [] { CloseOtherWindows(); };

    // ---- Cetak of the main window
    Record("Cetak > RAB model 1", Asks::Printer, pdf, [] {
        Form1->mnRAB->trigger();
        Form6->Button1->click();
    });
    closeAll();
    Record("Cetak > RAB model 2", Asks::Printer, pdf, [] {
        Form1->MNCrab2->trigger();
        Form6->Button1->click();
    });
    closeAll();
    Record("Cetak > Lelang Biasa model 1", Asks::Printer, pdf, trigger(Form1->mnLelangB));
    Record("Cetak > Lelang Biasa model 2", Asks::Printer, pdf, trigger(Form1->mnlelangB2));
    Record("Cetak > Lelang Rekapitulasi model 1", Asks::Printer, pdf, trigger(Form1->mnLelangR));
    Record("Cetak > Lelang Rekapitulasi model 2", Asks::Printer, pdf, trigger(Form1->mnlelangR2));
    Record("Cetak > Time Schedule", Asks::Printer, pdf, trigger(Form1->mnTimesch));
    closeAll();
    Record("Cetak > Metode Pelaksanaan > Cetak", Asks::Printer, pdf, [] {
        Form1->mnMetodec->trigger();
        Form16->Button1->click();
    });
    closeAll();
    Record("Cetak > Spesifikasi Teknis > Cetak", Asks::Printer, pdf, [] {
        Form1->mnMaterialSp->trigger();
        Form30->Button1->click();
    });
    Record("Cetak > Spesifikasi Teknis > Simpan ke Excel", Asks::Save, xls, [] { Form30->Button2->click(); });
    closeAll();
    Record("Cetak > Mobilisasi Alat > Simpan ke Excel", Asks::Save, xls, [] {
        Form1->mnMobil->trigger();
        Form31->Button2->click();
    });
    closeAll();

    // ---- The bid letter, both variants
    Form1->mnTawar1->trigger();
    ASSERT_TRUE(Form15->isVisible());
    Form15->Edit1->setText(QStringLiteral("001/PNW/2024"));
    Form15->Edit2->setText(QStringLiteral("Dinas PU"));
    Form15->Edit3->setText(QStringLiteral("Bandung"));
    Form15->Edit4->setText(QStringLiteral("30"));
    Form15->Edit5->setText(QStringLiteral("027/PKJ/2024"));
    Form15->Edit6->setText(QStringLiteral("1 Mei 2024"));
    Form15->Button3->click();
    Record("Penawaran > Cetak dari Tampilan", Asks::Printer, pdf, [] { Form15->Button4->click(); });
    Record("Penawaran > Ke xls std", Asks::Save, xls, [] { Form15->Button6->click(); });
    Record("Penawaran > Ke xls PL", Asks::Save, xls, [] { Form15->Button10->click(); });
    closeAll();

    // ---- Export of the main window
    Record("Export > RAB model 1 ke xls", Asks::Save, xls, trigger(Form1->mnRABE));
    Record("Export > RAB model 2 ke xls", Asks::Save, xls, trigger(Form1->MnRabXl2));
    Record("Export > Lelang Rekapitulasi ke xls", Asks::Save, xls, trigger(Form1->mnLelangRE));
    Record("Export > Metode Pelaksanaan ke xls", Asks::Save, xls, trigger(Form1->mnMetode));
    Record("Export > Time Schedule ke xls", Asks::Save, xls, trigger(Form1->mnJadwalE));
    Record("Export > Time Schedule ke jpg", Asks::Save, jpg, trigger(Form1->Mnjpg));
    Record("Export > Time Schedule ke pdf", Asks::Save, pdf, trigger(Form1->mnpdf));
    closeAll();

    // ---- The recapitulations and lump sums, and the detail of one resource
    const struct {
        const char* name;
        QAction* entry;
    } recaps[] = {
        {"Rekap Tenaga", Form1->mnRekapT},  {"Rekap Material", Form1->mnRekapM}, {"Rekap Alat", Form1->mnRekapA},
        {"Borongan Alat", Form1->MenuItem5}, {"Borongan Tenaga", Form1->MenuItem6},
        {"Borongan Material", Form1->MenuItem7},
    };
    for (const auto& r : recaps) {
        r.entry->trigger();
        ASSERT_TRUE(Form5->isVisible()) << r.name;
        Record(QString::fromUtf8(r.name) + " > Cetak", Asks::Printer, pdf, [] { Form5->Button1->click(); });
        Record(QString::fromUtf8(r.name) + " > Simpan ke Excel", Asks::Save, xls, [] { Form5->Button2->click(); });
        closeAll();
    }
    Form1->mnRekapT->trigger();
    Form5->StringGrid1->setCurrentCell(0, 0);
    Form5->StringGrid1Click();
    Form5->mnRincianR->trigger();
    ASSERT_TRUE(Form13->isVisible());
    Record("Rekap Tenaga > Rincian detail > Cetak", Asks::Printer, pdf, [] { Form13->Button1->click(); });
    Record("Rekap Tenaga > Rincian detail > Simpan ke Excel", Asks::Save, xls, [] { Form13->Button2->click(); });
    closeAll();

    // ---- The network: both items after the start, the end after both
    Form1->mnCPM->trigger();
    ASSERT_TRUE(Form17->isVisible());
    for (auto [row, choice] : {std::pair{1, 0}, {2, 0}, {3, 1}, {3, 2}}) {
        Form17->StringGrid1Click(row);
        Form17->StringGrid2Click(choice);
        Form17->Button1->click();
    }
    Record("Jalur Kritis > Cetak", Asks::Printer, pdf, trigger(Form17->mncpmAon));
    Record("Jalur Kritis > ke pdf (batang)", Asks::Save, pdf, trigger(Form17->mnexgaris));
    Form17->mnTampil1->trigger();
    ASSERT_TRUE(Form32->isVisible());
    Record("Jalur Kritis > Tampilkan > Buat file jpg", Asks::Save, jpg, [] { Form32->Button1->click(); });
    closeAll();

    // ---- The progress window, with its main data and ten realised days
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();  // the main-data window comes once the window is shown
    ASSERT_TRUE(Form27 && Form27->isVisible()) << dialogs.messages.join(" | ").toStdString();
    FillMainData(QDate(2024, 5, 6), QStringLiteral("10"));
    Form27->Button6->click();
    Form27->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form24->isVisible());
    Record("Progres > Cetak > Laporan Harian", Asks::Printer, pdf, trigger(Form24->MnCHarian));
    Record("Progres > Cetak > Laporan Mingguan", Asks::Printer, pdf, trigger(Form24->MnCMgg));
    Record("Progres > Cetak > Kurva S", Asks::Printer, pdf, trigger(Form24->MenuItem10));
    Record("Progres > Cetak > Sampul", Asks::Printer, pdf, trigger(Form24->mnSampulC));
    Record("Progres > xls > Laporan Harian", Asks::Save, xls, trigger(Form24->MnXlHarian), true);
    Record("Progres > xls > Laporan Mingguan", Asks::Save, xls, trigger(Form24->MnXlMgg), true);
    Record("Progres > xls > Kurva S", Asks::Save, xls, trigger(Form24->MenuItem11), true);
    Record("Progres > xls > Sampul", Asks::Save, xls, trigger(Form24->mnSAmpulxl));
    Record("Progres > pdf > Kurva S", Asks::Save, pdf, trigger(Form24->MenuItem4), true);
    closeAll();

    // No two commands propose one file (letter case aside, as a file
    // system that ignores it sees them).
    std::map<QString, QString> owner;
    QString shown;
    for (const Output& o : table) {
        shown += o.command + QStringLiteral(": ") + o.proposed + QLatin1Char('\n');
        const auto [it, fresh] = owner.emplace(o.proposed.toLower(), o.command);
        EXPECT_TRUE(fresh) << o.command.toStdString() << " proposes \"" << o.proposed.toStdString()
                           << "\" as " << it->second.toStdString() << " does";
        EXPECT_TRUE(o.proposed.contains(QStringLiteral("PRJ-01"))) << o.command.toStdString();
    }
    EXPECT_EQ(table.size(), 47u) << shown.toStdString();
}

}  // namespace
