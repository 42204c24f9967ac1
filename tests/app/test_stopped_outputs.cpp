// Outputs that stop, through the assembled program: each says one thing,
// the real cause, and leaves no file behind.
//  - A bill whose total no double holds (a labour price of 1.7e308): every
//    print and workbook of the main window and of the windows it opens
//    stops with one message before its print dialog or save dialog and
//    writes nothing; the recapitulation and lump-sum windows name the
//    "?????" they show as that total, the message their print and workbook
//    stop with (they said first that a figure was too wide for its column);
//    the outputs that do not show the total ("Spesifikasi Teknis",
//    the mobilisation list, the tender recapitulation workbook) are made.
//  - A paper too small for the document, chosen in the print dialog: every
//    print says so once and leaves no file, not even an empty one.
#include "tests/app/program_fixture.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "core/bill_entry.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "documents/method/method_statement_window.h"
#include "documents/paper/print_options_window.h"
#include "documents/recap/recap_window.h"
#include "documents/tender/bid_letter_window.h"
#include "documents/tender/mobilisasi_window.h"
#include "documents/tender/spesifikasi_window.h"
#include "platform/qt_print_canvas.h"

using programfx::Program;

namespace {

// What one command did.
struct Outcome {
    QStringList messages;
    int printersAsked = 0;
    QStringList files;  // new in the working folder
};

class StoppedOutputs : public Program {
protected:
    Outcome Run(const std::function<void()>& command) {
        dialogs.messages.clear();
        dialogs.printersAsked = 0;
        dialogs.files.clear();
        dialogs.files.push_back(QDir::current().absoluteFilePath(QStringLiteral("simpan_%1").arg(++saved_)));
        const QStringList before = QDir::current().entryList(QDir::Files);
        command();
        QCoreApplication::processEvents();
        Outcome o{dialogs.messages, dialogs.printersAsked, QDir::current().entryList(QDir::Files)};
        for (const QString& b : before) o.files.removeAll(b);
        dialogs.files.clear();
        return o;
    }
    // The window a menu command left open, and its print and workbook buttons.
    static std::vector<std::pair<const char*, QPushButton*>> WindowButtons() {
        std::vector<std::pair<const char*, QPushButton*>> out;
        if (Form6 && Form6->isVisible()) out.push_back({"Cetak", Form6->Button1});
        if (Form16 && Form16->isVisible()) out.push_back({"Cetak", Form16->Button1});
        if (Form15 && Form15->isVisible()) {
            out.push_back({"Cetak dari Tampilan", Form15->Button4});
            out.push_back({"Ke xls std", Form15->Button6});
        }
        if (Form30 && Form30->isVisible()) {
            out.push_back({"Cetak", Form30->Button1});
            out.push_back({"Simpan ke xls", Form30->Button2});
        }
        if (Form31 && Form31->isVisible()) out.push_back({"Simpan ke xls", Form31->Button2});
        if (Form5 && Form5->isVisible()) {
            out.push_back({"Cetak", Form5->Button1});
            out.push_back({"Simpan ke Excel", Form5->Button2});
        }
        return out;
    }
    int saved_ = 0;
};

TEST_F(StoppedOutputs, ABillBeyondWhatADoubleHoldsStopsEveryOutputWithOneMessage) {
    TenagaList.front().Harga = 1.7e308;  // L01: every amount of its analyses
    Form1->Button1Click();
    dialogs.printer = [] { return QtPrintCanvas::pdfFile(QDir::current().absoluteFilePath("cetak.pdf"), 300); };
    const QString total = TotalTooLargeText();
    const QString weights = QStringLiteral("Jumlah RAB terlalu besar untuk dihitung: bobot pekerjaan tidak dapat "
                                           "dihitung. Periksa persentase naik/turun harga, harga satuan dan volume "
                                           "pekerjaan.");
    const struct {
        QAction* command;
        QString stop;    // the message of the command, or of its window's buttons
        bool opens;      // it opens a window whose buttons stop
        bool made;       // the output does not show the total: it is made
    } commands[] = {
        {Form1->mnRAB, total, true, false},          {Form1->MNCrab2, total, true, false},
        {Form1->mnTawar1, total, false, false},      {Form1->mnTimesch, weights, false, false},
        {Form1->mnLelangB, total, false, false},     {Form1->mnlelangB2, total, false, false},
        {Form1->mnLelangR, total, false, false},     {Form1->mnlelangR2, total, false, false},
        {Form1->mnMetodec, weights, false, false},   {Form1->mnRABE, total, false, false},
        {Form1->MnRabXl2, total, false, false},      {Form1->mnTawarxl, total, false, false},
        {Form1->mnJadwalE, weights, false, false},   {Form1->Mnjpg, weights, false, false},
        {Form1->mnpdf, weights, false, false},       {Form1->mnMetode, weights, false, false},
        {Form1->mnCPM, weights, false, false},       {Form1->mnRekapT, total, true, false},
        {Form1->mnRekapM, total, true, false},       {Form1->mnRekapA, total, true, false},
        {Form1->MenuItem5, total, true, false},      {Form1->MenuItem6, total, true, false},
        {Form1->MenuItem7, total, true, false},      {Form1->mnMaterialSp, QString(), true, true},
        {Form1->mnMobil, QString(), true, true},     {Form1->mnLelangRE, QString(), false, true},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command->objectName().toStdString());
        const Outcome opened = Run([&] { c.command->trigger(); });
        if (c.made) {
            // Made as ever: its window opens, or its file is written.
            for (const QString& m : opened.messages) EXPECT_NE(m, total);
            CloseOtherWindows();
            continue;
        }
        EXPECT_EQ(opened.printersAsked, 0);
        EXPECT_TRUE(opened.files.isEmpty()) << opened.files.join(", ").toStdString();
        if (!c.opens) {
            EXPECT_EQ(opened.messages, QStringList{c.stop});
        } else {
            // A window that shows the total's "?????" names it by its cause, once.
            EXPECT_TRUE(opened.messages.isEmpty() || opened.messages == QStringList{total})
                << opened.messages.join(" | ").toStdString();
            const auto buttons = WindowButtons();
            EXPECT_FALSE(buttons.empty());
            for (const auto& b : buttons) {
                SCOPED_TRACE(b.first);
                QPushButton* button = b.second;
                const Outcome o = Run([&] { button->click(); });
                EXPECT_EQ(o.messages, QStringList{c.stop});
                EXPECT_EQ(o.printersAsked, 0);
                EXPECT_TRUE(o.files.isEmpty()) << o.files.join(", ").toStdString();
            }
        }
        CloseOtherWindows();
    }
    // The labour recapitulation and lump-sum list show the total's "?????":
    // named as the total, not as a figure too wide for its column.
    for (QAction* a : {Form1->mnRekapT, Form1->MenuItem6}) {
        const Outcome o = Run([&] { a->trigger(); });
        EXPECT_EQ(o.messages, QStringList{total}) << a->objectName().toStdString();
        CloseOtherWindows();
    }
}

TEST_F(StoppedOutputs, APaperTooSmallLeavesNoFile) {
    // A6 is too short and too narrow for every document.
    dialogs.printer = [] {
        return QtPrintCanvas::pdfFile(QDir::current().absoluteFilePath("cetak.pdf"), 300, QPageSize::A6);
    };
    RabItems.back().Durasi = 1;
    const struct {
        QAction* command;
        bool opens;
    } prints[] = {
        {Form1->mnRAB, true},      {Form1->MNCrab2, true},    {Form1->mnTimesch, false}, {Form1->mnLelangB, false},
        {Form1->mnlelangB2, false}, {Form1->mnLelangR, false}, {Form1->mnlelangR2, false}, {Form1->mnMetodec, true},
        {Form1->mnTawar1, true},   {Form1->mnMaterialSp, true}, {Form1->mnRekapT, true},   {Form1->MenuItem6, true},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.command->objectName().toStdString());
        const Outcome opened = Run([&] { p.command->trigger(); });
        std::vector<std::pair<const char*, QPushButton*>> buttons;
        if (p.opens) {
            for (const auto& b : WindowButtons())
                if (QString::fromUtf8(b.first).startsWith(QLatin1String("Cetak"))) buttons.push_back(b);
            ASSERT_FALSE(buttons.empty());
            // The bid letter prints what its view shows.
            if (Form15 && Form15->isVisible()) Form15->Memo1->setPlainText(QStringLiteral("Surat penawaran"));
        }
        const auto print = [&] {
            if (buttons.empty()) return opened;
            return Run([&] { buttons.front().second->click(); });
        };
        const Outcome o = print();
        EXPECT_EQ(o.printersAsked, 1);
        EXPECT_EQ(o.messages.size(), 1) << o.messages.join(" | ").toStdString();
        EXPECT_TRUE(o.messages.value(0).contains(QLatin1String("kertas"))) << o.messages.join(" | ").toStdString();
        EXPECT_TRUE(o.files.isEmpty()) << o.files.join(", ").toStdString();
        CloseOtherWindows();
    }
}

}  // namespace
