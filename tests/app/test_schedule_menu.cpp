// The assembled program: "Cetak" > "Penjadwalan Proyek (Time Schedule)"
// prints the schedule (here into a PDF file, read back with pdftotext), and
// the bill table's "Perbaharui Mulai dan Durasi" opens the start-and-duration
// editor; the schedule check opens the same editor when an item does not fit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/wiring.h"
#include "core/globals.h"
#include "core/messages.h"
#include "documents/paper/print_frame.h"
#include "estimate/main_window.h"
#include "estimate/startup.h"
#include "platform/qt_print_canvas.h"
#include "schedule/schedule_print.h"
#include "schedule/start_duration_window.h"
#include "schedule/timesch_command.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

namespace {

void Write(const QString& name, const std::vector<QByteArray>& records) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray& r : records) f.write(r);
}

QByteArray ProyekRec() {
    QByteArray r = fx::vorb(dkProyek);
    fx::text(r, 1, "P-01");
    fx::text(r, 154, "Rehab Gedung Kantor");
    fx::text(r, 714, "Kendari");
    fx::text(r, 410, "2024");
    fx::i32(r, 868, 70);  // 10 weeks
    fx::u16(r, 884, 2024);
    fx::u16(r, 886, 12);
    fx::u16(r, 888, 14);
    return r;
}

QByteArray Item(int32_t nomor, const QByteArray& uraian, int32_t mulai, int32_t durasi) {
    QByteArray r = fx::rabItem(nomor, "D1", "ls", 1, 1000);
    fx::text(r, 154, uraian);
    fx::i32(r, 876, mulai);
    fx::i32(r, 872, durasi);
    return r;
}

QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int DocDurasi(int pos) {
    QFile f(QStringLiteral("tanpajudul.kprj"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return fx::readI32(f.readAll().mid(pos * 912, 912), 872);
}

}  // namespace

TEST(ScheduleMenu, PrintsTheScheduleAndOpensTheStartAndDurationEditor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Write(QStringLiteral("bangrava.vdb"),
          {fx::uraianRec(akPerusahaan, "PT Maju Jaya"), fx::uraianRec(akPenandaTangan, "Ir. Budi Santoso"),
           fx::uraianRec(akKota, "Kendari"), fx::uraianRec(akJabatan, "Direktur Utama")});
    Write(QStringLiteral("tanpajudul.kprj"),
          {ProyekRec(), fx::divisi(1, "D1", "PEKERJAAN PERSIAPAN"), Item(1, "Pembersihan lapangan", 0, 3),
           Item(2, "Galian tanah pondasi", 2, 4)});

    ScriptedDialogs d;
    RegisterProgramWindows();
    CreateWindows();
    StartupHooks().ShowHistoryWindow = [] {};
    ASSERT_NE(Form1, nullptr);
    ASSERT_NE(Form9, nullptr);
    Form1->show();
    QCoreApplication::processEvents();
    Form1->Button1Click();  // "Segarkan RAB": the document read and priced
    ASSERT_EQ(Form1->StringGrid3->rowCount(), 1);
    ASSERT_TRUE(d.messages.isEmpty()) << d.messages.join(" | ").toStdString();

    // ---- "Cetak" > "Penjadwalan Proyek (Time Schedule)", printed to a PDF file
    EXPECT_TRUE(Form1->mnTimesch->isVisible());
    const QString pdf = dir.filePath(QStringLiteral("jadwal.pdf"));
    d.printer = [&] { return QtPrintCanvas::pdfFile(pdf, 300, QPageSize::A4); };
    Form1->StringGrid4->setRowCount(0);
    Form1->mnTimesch->trigger();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join(" | ").toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    for (const char* s : {"PENJADWALAN PROYEK", "Rehab Gedung Kantor", "PEKERJAAN PERSIAPAN", "Galian tanah pondasi",
                          "Minggu Ke", "Rencana Prestasi Kumulatif (%)", "PT Maju Jaya", "Kendari, 14 Desember 2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_EQ(ViewMode, 10);
    EXPECT_EQ(Form1->StringGrid4->rowCount(), 2);  // the item table refilled

    // cancelled print dialog: nothing printed, the item table refilled
    d.printer = nullptr;
    Form1->StringGrid4->setRowCount(0);
    Form1->mnTimesch->trigger();
    EXPECT_EQ(Form1->StringGrid4->rowCount(), 2);

    // paper shorter than 21 cm: the message, nothing printed
    RecordingCanvas* shortPaper = nullptr;
    d.printer = [&] {
        auto c = std::make_unique<RecordingCanvas>(300, 2550, 2000);
        shortPaper = c.get();
        return c;
    };
    Form1->mnTimesch->trigger();
    EXPECT_EQ(d.messages, QStringList{JadwalPaperShortMsgText()});
    ASSERT_NE(shortPaper, nullptr);
    EXPECT_EQ(shortPaper->jobsBegun(), 0);
    d.messages.clear();

    // ---- the bill table's popup: "Perbaharui Mulai dan Durasi"
    EXPECT_TRUE(Form1->PopupMenu2->actions().contains(Form1->mnBuatTS));
    EXPECT_TRUE(Form1->mnBuatTS->isVisible());
    Form1->mnBuatTS->trigger();
    EXPECT_TRUE(Form9->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    ASSERT_EQ(Form9->StringGrid1->rowCount(), 2);
    Form9->StringGrid1ValidateEntry(1, 4, QStringLiteral("4"), QStringLiteral("0"));  // item 2: no weeks
    EXPECT_EQ(DocDurasi(3), 0);
    Form9->close();
    EXPECT_TRUE(Form1->isEnabled());

    // the schedule check stops the printout and opens the editor again
    int asked = 0;
    d.printer = [&] {
        ++asked;
        return std::unique_ptr<PrintCanvas>();
    };
    Form1->mnTimesch->trigger();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(d.messages.size(), 1);
    EXPECT_TRUE(Form9->isVisible());
    EXPECT_FALSE(Form1->isEnabled());
    Form9->close();
    EXPECT_TRUE(Form1->isEnabled());

    Printer.reset();
    QDir::setCurrent(QDir::tempPath());
}
