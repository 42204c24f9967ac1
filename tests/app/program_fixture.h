#pragma once
// The assembled program started on a temporary working folder with a small
// database and project document (as tests/app/test_wiring.cpp starts it):
//   database: the catalogue of tests/estimate/main_window_support.h
//     (A.1 = 0.1 L01 + 2 M01, B.1 = 0.75 L01), equipment E01 Molen used by
//     B.1 (0.2), company "CV Maju Jaya", signer "Budi", "Direktur", Bandung;
//   document: project "PRJ-01" "Gedung Serbaguna", 70 days; divisions A and
//     B; item A.1 volume 10 (weeks 1-2), item B.1 volume 1,500 (week 2);
//   method-statement file of A.1 only.
// The bill is read ("Segarkan RAB") before the test begins. Windows are
// created once per process, so each test of such a fixture runs in a
// process of its own (as ctest runs them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "app/wiring.h"
#include "core/globals.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "prices/method_files.h"
#include "tests/estimate/main_window_support.h"
#include "tests/support/scripted_dialogs.h"

namespace programfx {

// Makes `window` the active window, as a click on it would.
inline void Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// Ctrl+A in the field, then the keys of `text`.
inline void SelectAllAndType(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Counts the print dialogs as well (always cancelled unless `printer` is set).
class CountingDialogs : public ScriptedDialogs {
public:
    int printersAsked = 0;
    std::unique_ptr<PrintCanvas> choosePrinter(QWidget* w, const QString& documentName) override {
        ++printersAsked;
        return ScriptedDialogs::choosePrinter(w, documentName);
    }
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace form1test;
        // The windows live until the process ends: one program per process
        // (ctest runs every test on its own; by hand, pick one with --gtest_filter).
        if (Form1) GTEST_SKIP() << "the program was started by an earlier test of this process";
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ResetGlobals();
        ResetStartupHooks();
        std::vector<QByteArray> db = SampleDatabase();
        db.push_back(Atm(akAlat, "E01", "Molen", "jam", 50000, "", "", 1000));
        db.push_back(Atm(akKoefAlat, "E01", "", "", 0, "B.1", "B", 0.2));
        db.push_back(Atm(akPerusahaan, "", "CV Maju Jaya", "", 0, "", ""));
        db.push_back(Atm(akPenandaTangan, "", "Budi", "", 0, "", ""));
        db.push_back(Atm(akJabatan, "", "Direktur", "", 0, "", ""));
        WriteFile(QStringLiteral("bangrava.vdb"), db);

        TVorb proyek;
        proyek.Kind = dkProyek;
        proyek.Kode = QStringLiteral("PRJ-01");
        proyek.Uraian = QStringLiteral("Gedung Serbaguna");
        proyek.Nomor = 70;
        proyek.Hari = 2;
        proyek.Bulan = 5;
        proyek.SubDivisi = 2024;
        auto item = [](int nomor, const QString& div, const QString& kode, const QString& uraian, double vol,
                       int mulai, int durasi) {
            TVorb r = DecodeVorb(Item(nomor, div, kode, uraian, QStringLiteral("m3"), vol, 0));
            r.Mulai = mulai;
            r.Durasi = durasi;
            return EncodeVorb(r);
        };
        WriteFile(QStringLiteral("tanpajudul.kprj"),
                  {EncodeVorb(proyek), Divisi(1, "A", "Pekerjaan Persiapan"), Divisi(2, "B", "Pekerjaan Tanah"),
                   item(1, "A", "A.1", "Pembersihan lapangan", 10, 1, 2),
                   item(2, "B", "B.1", "Galian tanah biasa", 1500, 2, 1)});
        WriteMetodeLines(MetodeNewFilePath(QStringLiteral("A.1")),
                         {QStringLiteral("A.1"), QStringLiteral("Pembersihan lapangan"),
                          QStringLiteral("Lapangan dibersihkan dari semak dan sampah.")});

        RegisterProgramWindows();
        CreateWindows();
        StartupHooks().ShowHistoryWindow = [] {};
        StartupHooks().Terminate = [this] { ++terminated; };
        ASSERT_NE(Form1, nullptr);
        Form1->show();
        QCoreApplication::processEvents();
        Form1->Button1Click();  // "Segarkan RAB"
        ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        QDir::setCurrent(old_);
    }

    // The windows other than the main window that are open.
    static std::set<QWidget*> OpenWindows() {
        std::set<QWidget*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Form1 && w->isWindow() && w->isVisible() && !qobject_cast<QMenu*>(w)) open.insert(w);
        return open;
    }
    // Closes every other window (their close handlers run) and enables the main window.
    static void CloseOtherWindows() {
        for (int round = 0; round < 3; ++round)
            for (QWidget* w : OpenWindows()) w->close();
        QCoreApplication::processEvents();
        Form1->setEnabled(true);
    }

    CountingDialogs dialogs;
    int terminated = 0;
    QTemporaryDir dir_;
    QString old_;
};

}  // namespace programfx
