// The method statement of the project: its lines in start-week order from
// the files of "Kode_Analisis" only, the one message of missing files, and
// its printed pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/method/method_statement.h"
#include "documents/paper/print_frame.h"
#include "prices/method_files.h"
#include "tests/documents/recap/recap_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

namespace {

// Each test starts from the sample bill with the current directory moved into a fresh temporary
// directory, so the method files written here and the ones AssembleMetodeStatement reads are
// inside it. The date, company, signer and position set here are the values that Closing()
// expects. A.1 gets three lines and B.1 two.
class MethodStatement : public ::testing::Test {
protected:
    void SetUp() override {
        recapfx::LoadSampleBill();
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        // This has to happen before the WriteMetodeLines calls below, or the files would be
        // written into the real working directory. TearDown puts old_ back so later tests see the
        // original directory.
        QDir::setCurrent(dir_.path());
        TanggalLine = QStringLiteral("Bandung, 2 Mei 2024");
        PerusahaanRec[0].Uraian = QStringLiteral("CV Maju Jaya");
        PenandaTanganRec[0].Uraian = QStringLiteral("Budi");
        JabatanRec[0].Uraian = QStringLiteral("Direktur");
        WriteMetodeLines(MetodeNewFilePath(QStringLiteral("A.1")),
                         {QStringLiteral("A.1"), QStringLiteral("Pasangan bata"), QStringLiteral("Bata dipasang rapi.")});
        WriteMetodeLines(MetodeNewFilePath(QStringLiteral("B.1")), {QStringLiteral("B.1"), QStringLiteral("Galian")});
    }
    void TearDown() override {
        // Drops any printer the printing test left behind before the globals are reset.
        Printer.reset();
        QDir::setCurrent(old_);
        testglobals::ResetCoreGlobals();
    }
    QTemporaryDir dir_;
    QString old_;
    ScriptedDialogs dialogs_;
};

// Expected closing block of a statement built from the fixture: two blank lines, the date, the
// company, six blank lines, then the signer and the position, 12 entries in all.
QStringList Closing() {
    QStringList l{QString(), QString(), QStringLiteral("Bandung, 2 Mei 2024"), QStringLiteral("CV Maju Jaya")};
    for (int i = 0; i < 6; ++i) l << QString();
    l << QStringLiteral("Budi") << QStringLiteral("Direktur");
    return l;
}

TEST_F(MethodStatement, ItemsFollowTheirStartWeekEachCodeOncePerItem) {
    // The sample bill has B.1 starting in week 1 and A.1 items starting in weeks 2 and 3. So the
    // statement is the four heading lines, then B.1's two lines, then A.1's three lines once for
    // each of its two items, then the closing block.
    const TMetodeStatement m = AssembleMetodeStatement();
    QStringList expected{QStringLiteral("METODE PELAKSANAAN"), QStringLiteral("PEKERJAAN GEDUNG KANTOR DESA"), QString(),
                         QString()};
    // week 1 B.1, week 2 A.1, week 3 A.1 again
    expected << QStringLiteral("B.1") << QStringLiteral("Galian");
    for (int i = 0; i < 2; ++i)
        expected << QStringLiteral("A.1") << QStringLiteral("Pasangan bata") << QStringLiteral("Bata dipasang rapi.");
    expected << Closing();
    EXPECT_EQ(m.Lines, expected);
    // the heading and the remark line have no code: one file named, once
    ASSERT_EQ(m.Missing.size(), 1u);
    // An item with an empty code is looked up as ".txt" inside the folder, so it is reported as
    // that one file.
    EXPECT_EQ(m.Missing[0].File, QStringLiteral("Kode_Analisis") + QDir::separator() + QStringLiteral(".txt"));
    EXPECT_EQ(RabItems.front().SubDivisi, 1);  // RabItems stays sorted by start week
    EXPECT_EQ(RabItems[2].KodeAnalisis, QStringLiteral("B.1"));
}

TEST_F(MethodStatement, MissingFilesMakeOneMessageNamingFilesAndItems) {
    // Adds two "ls" items and one "taksir" item, none of which has a file. The two "ls" items must
    // share one missing entry.
    RabItems.push_back(recapfx::Item("ls", "Mobilisasi", 1, 0, 4, 30, 100));
    RabItems.push_back(recapfx::Item("taksir", "Lain-lain", 1, 0, 4, 31, 100));
    RabItems.push_back(recapfx::Item("ls", "Demobilisasi", 1, 0, 5, 32, 100));
    const TMetodeStatement m = AssembleMetodeStatement();
    ASSERT_EQ(m.Missing.size(), 3u);
    // this system's folder separator
    const QString sep = QDir::separator();
    EXPECT_EQ(m.Missing[0].File, "Kode_Analisis" + sep + ".txt");
    // One entry per file, and the items of that file are listed in bill order.
    EXPECT_EQ(m.Missing[1], (TMetodeMissing{"Kode_Analisis" + sep + "ls.txt", {"Mobilisasi", "Demobilisasi"}}));
    EXPECT_EQ(m.Missing[2], (TMetodeMissing{"Kode_Analisis" + sep + "taksir.txt", {"Lain-lain"}}));
    // The message has one line per missing entry, in the same order as m.Missing.
    const QStringList lines = MetodeMissingMsgText(m.Missing).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("File: \"Kode_Analisis" + sep + ".txt\" tidak ada. Item: \"")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "File: \"Kode_Analisis" + sep + "ls.txt\" tidak ada. Item: \"Mobilisasi\", \"Demobilisasi\".");
    EXPECT_EQ(lines[2], "File: \"Kode_Analisis" + sep + "taksir.txt\" tidak ada. Item: \"Lain-lain\".");
#ifndef Q_OS_WIN
    // Away from Windows the separator is '/', so no backslash may appear anywhere in the message.
    EXPECT_FALSE(MetodeMissingMsgText(m.Missing).contains(QLatin1Char('\\')));
#endif
}

// A bill whose files are all missing still gives one message of bounded
// size: the first files with their first items, the rest counted, and the
// longest description a bill item holds cut short.
TEST_F(MethodStatement, TheMissingFilesMessageStaysReadableForALargeBill) {
    std::vector<TMetodeMissing> missing;
    const QString longest = QString(255, QLatin1Char('x'));
    // Five files more than the message shows, so the last line must count exactly those five.
    for (int f = 0; f < kMetodeMissingFilesShown + 5; ++f) {
        TMetodeMissing m{QStringLiteral("Kode_Analisis/K.%1.txt").arg(f), {}};
        // File f gets f % 6 + 1 items, so counts run from 1 to 6. File 5 has six items, and every
        // file's first item is the 255-character description.
        for (int i = 0; i <= f % 6; ++i) m.Items << (i == 0 ? longest : QStringLiteral("Item %1").arg(i));
        missing.push_back(m);
    }
    const QStringList lines = MetodeMissingMsgText(missing).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), kMetodeMissingFilesShown + 1);
    EXPECT_EQ(lines.back(), QStringLiteral("... dan 5 file lainnya."));
    // An over-long item is cut to kMetodeMissingItemLength - 3 characters and followed by "...",
    // which brings it back to kMetodeMissingItemLength characters inside its quotes.
    const QString cut = QLatin1Char('"') + longest.left(kMetodeMissingItemLength - 3) + QStringLiteral("...\"");
    EXPECT_EQ(lines[0], QStringLiteral("File: \"Kode_Analisis/K.0.txt\" tidak ada. Item: ") + cut + QLatin1Char('.'));
    // With six items, the first three are written out and the other three are only counted.
    EXPECT_EQ(lines[5], QStringLiteral("File: \"Kode_Analisis/K.5.txt\" tidak ada. Item: ") + cut +
                            QStringLiteral(", \"Item 1\", \"Item 2\", dan 3 item lainnya."));
    // The caps on files, items and item length together keep every line at or under 220
    // characters.
    for (const QString& l : lines) EXPECT_LE(l.size(), 220) << l.toStdString();
}

TEST_F(MethodStatement, ReadsNothingOutsideItsFolderAndEmptyFilesAddNothing) {
    {
        // This file sits in the current directory, one level above Kode_Analisis, where the code
        // "../rahasia" would lead.
        QFile outside(QStringLiteral("rahasia.txt"));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("isi rahasia\r\n");
    }
    // B.1 is rewritten with no lines, so its item adds nothing to the statement.
    WriteMetodeLines(MetodeNewFilePath(QStringLiteral("B.1")), {});
    RabItems = {recapfx::Item("../rahasia", "Jalan keluar", 1, 0, 1, 1, 10),
                recapfx::Item("B.1", "Galian", 1, 0, 2, 2, 10)};
    const TMetodeStatement m = AssembleMetodeStatement();
    EXPECT_FALSE(m.Lines.contains(QStringLiteral("isi rahasia")));
    // Only the four heading lines and the closing block remain: neither item contributes a line.
    EXPECT_EQ(m.Lines.size(), 4 + Closing().size());
    ASSERT_EQ(m.Missing.size(), 1u);
    // The escaping code is not read. It is reported as missing under its literal path.
    EXPECT_EQ(m.Missing[0], (TMetodeMissing{QStringLiteral("Kode_Analisis") + QDir::separator() + QStringLiteral("../rahasia.txt"),
                                            {QStringLiteral("Jalan keluar")}}));
}

TEST_F(MethodStatement, PrintedLinesRunDownThePagesAtOneIndent) {
    Proyek[0].Kode = QStringLiteral("PRJ-01");
    struct Case {
        int lines;
        int pages;
    };
    // Letter at 300 dpi: lines at 150 + 55 k while below 3300 - 300, so 52 a
    // page. The last ten lines are the closing block: with 53 lines it goes
    // to page 2 whole.
    for (const Case& c : {Case{52, 1}, Case{53, 2}, Case{120, 3}}) {
        // The test keeps a raw pointer because the canvas itself is moved into the printer
        // callback and the statement code then owns it.
        auto canvas = std::make_unique<RecordingCanvas>(300, RecordingCanvas::Paper::Letter);
        RecordingCanvas* rc = canvas.get();
        dialogs_.printer = [&canvas] { return std::move(canvas); };
        QStringList lines;
        for (int i = 0; i < c.lines; ++i) lines << QStringLiteral("baris %1").arg(i);
        PrintMetodeLines(lines);
        // The print job title is the project code followed by "_Metode".
        EXPECT_EQ(rc->title(), QStringLiteral("PRJ-01_Metode"));
        EXPECT_EQ(rc->pageCount(), c.pages) << c.lines;
        const CanvasCall* first = rc->findText(QStringLiteral("baris 0"));
        ASSERT_TRUE(first);
        // Every page starts its first line at x 260, y 150.
        EXPECT_EQ(QPoint(first->x(), first->y()), QPoint(260, 150));
        EXPECT_EQ(first->font.size, 12);
        if (c.lines == 53) {
            EXPECT_EQ(rc->findText(QStringLiteral("baris 42"))->page, 1);
            const CanvasCall* block = rc->findText(QStringLiteral("baris 43"));
            ASSERT_TRUE(block);
            EXPECT_EQ(block->page, 2);
            EXPECT_EQ(block->y(), 150);
            EXPECT_EQ(rc->findText(QStringLiteral("baris 52"))->y(), 150 + 9 * 55);
            continue;
        }
        if (c.lines > 52) {
            const CanvasCall* next = rc->findText(QStringLiteral("baris 52"));
            ASSERT_TRUE(next);
            EXPECT_EQ(next->page, 2);
            EXPECT_EQ(next->y(), 150);
        }
        EXPECT_EQ(rc->findText(QStringLiteral("baris 51"))->y(), 150 + 51 * 55);
    }
}

}  // namespace
