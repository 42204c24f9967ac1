// End to end: the printed RAB set through Qt's PDF printer (what a user
// without a printer chooses in the print dialog), read back with poppler's
// pdftotext, pdfinfo and pdftoppm.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/rab_print_set.h"
#include "platform/qt_print_canvas.h"
#include "tests/documents/rab/rab_print_fixture.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::RunTool;

namespace {

// Formats with the same amount format the documents print with, so the strings can be searched for
// in the extracted text.
QString Amount(double v) { return FormatFloat(AmountDisplayFormat(), v); }

// The set printed into a PDF file; its pages as pdftotext reads them.
QStringList PrintToPdf(const QString& path) {
    // Printing goes through the global Printer, here a 300 dpi A4 PDF file canvas, which is
    // released before the poppler tools read the file.
    Printer = QtPrintCanvas::pdfFile(path, 300, QPageSize::A4);
    EXPECT_TRUE(PrintRabSet());
    Printer.reset();
    // With "-layout" and "-" as output, pdftotext writes to stdout, keeps columns in place and
    // ends each page with a form feed.
    QStringList pages = QString::fromUtf8(RunTool("pdftotext", {"-layout", path, "-"})).split(QChar('\f'));
    // The final form feed leaves an empty last piece; dropping it makes the list size equal the
    // page count.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// First page (0-based) containing the text, or -1 when none does.
int PageWith(const QStringList& pages, const QString& text) {
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(text)) return i;
    return -1;
}

}  // namespace

TEST(RabPrintPdf, TheWholeSetReadsBackInOrderWithItsFigures) {
    ScriptedDialogs d;
    QTemporaryDir dir;
    rabfx::Load();
    ViewMode = 10;
    StandardVariant = 1;
    PrintWithKop = 0;
    const QString path = dir.filePath(QStringLiteral("rab.pdf"));
    const QStringList pages = PrintToPdf(path);
    // ScriptedDialogs records any message the print would show; none is expected.
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join("|").toStdString();

    const QString info = QString::fromUtf8(RunTool("pdfinfo", {path}));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Bangrava Rab\n")))) << info.toStdString();
    // pdfinfo's page count must match the pages pdftotext produced.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pages.size()))))
        << info.toStdString();

    const QString order[] = {"DAFTAR UPAH TENAGA KERJA",       "DAFTAR HARGA SATUAN BAHAN",
                             "DAFTAR HARGA SEWA PERALATAN",    "ANALISA HARGA SATUAN PEKERJAAN",
                             "DAFTAR HARGA SATUAN PEKERJAAN",  "RENCANA ANGGARAN BIAYA",
                             "REKAPITULASI"};
    // Each title must be on a later page than the one before; a missing title gives -1 and fails
    // the check.
    int previous = -1;
    for (const QString& title : order) {
        const int page = PageWith(pages, title);
        EXPECT_GT(page, previous) << title.toStdString();
        previous = page;
    }
    EXPECT_EQ(previous, pages.size() - 1);  // the recapitulation is the last page

    const QString rab = pages.value(PageWith(pages, QStringLiteral("RENCANA ANGGARAN BIAYA")));
    // Division subtotals 4,700,000 and 21,983,500, and 13,535,500 = 12.5 x 1,082,840, all on the
    // RAB page.
    for (const double v : {2200000.0, 4700000.0, 13535500.0, 21983500.0})
        EXPECT_TRUE(rab.contains(Amount(v))) << Amount(v).toStdString() << "\n" << rab.toStdString();
    EXPECT_TRUE(rab.contains(QStringLiteral("PEKERJAAN PASANGAN")));

    const QString rekap = pages.back();
    // (A) = 4,700,000 + 21,983,500 = 26,683,500; (B) = 11 % = 2,935,185; (C) = 29,618,685, rounded
    // to 29,618,000.
    for (const double v : {26683500.0, 2935185.0, 29618685.0, 29618000.0})
        EXPECT_TRUE(rekap.contains(Amount(v))) << Amount(v).toStdString() << "\n" << rekap.toStdString();
    // simplified() joins the words however the layout wrapped and spaced them.
    EXPECT_TRUE(rekap.simplified().contains(
        QStringLiteral("dua puluh sembilan juta enam ratus delapan belas ribu rupiah.")))
        << rekap.toStdString();
    EXPECT_TRUE(rekap.contains(QStringLiteral("Ir. Budi Santoso")));

    // A page rendered to pixels carries ink: rules and text, not a blank sheet.
    const QString png = dir.filePath(QStringLiteral("rab"));
    // pdftoppm numbers pages from 1, so the 0-based index is raised by one.
    const QString rabPage = QString::number(PageWith(pages, QStringLiteral("RENCANA ANGGARAN BIAYA")) + 1);
    // At 40 dpi with "-singlefile", the output is written as png + ".png", without a page suffix.
    RunTool("pdftoppm", {"-r", "40", "-f", rabPage, "-l", rabPage, "-png", "-singlefile", path, png});
    const QImage image(png + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    // Counts pixels darker than mid-gray.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
}

// Mode 12 with model 0 and the letterhead: the tender forms with every figure left blank.
TEST(RabPrintPdf, TenderFormHasNoAmounts) {
    ScriptedDialogs d;
    QTemporaryDir dir;
    rabfx::Load();
    ViewMode = 12;
    StandardVariant = 0;
    PrintWithKop = 1;
    const QStringList pages = PrintToPdf(dir.filePath(QStringLiteral("lelang.pdf")));
    const QString all = pages.join(QChar('\n'));
    // The first model-2 form follows the three price lists on pages 0 to 2.
    EXPECT_EQ(PageWith(pages, QStringLiteral("FORMULIR STANDAR UNTUK")), 3);
    EXPECT_TRUE(all.contains(QStringLiteral("KOP PT/CV")));
    // A run of 40 dots stands in for the figures the bidder writes in.
    EXPECT_TRUE(all.contains(QString(40, QLatin1Char('.'))));
    for (const double v : {100000.0, 65000.0, 2200000.0, 4700000.0, 26683500.0, 29618000.0, 984400.0})
        EXPECT_FALSE(all.contains(Amount(v))) << Amount(v).toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("rupiah.")));
    EXPECT_FALSE(all.contains(QStringLiteral("Ir. Budi Santoso")));
}
