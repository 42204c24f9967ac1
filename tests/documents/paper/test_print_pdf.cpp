// End to end: a page printed through the frame and table primitives on
// Qt's PDF printer, read back with poppler's pdftotext and pdftoppm.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "platform/qt_print_canvas.h"
#include "tests/support/made_records.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::RunTool;

namespace {

using maderec::Text;

// A short form so that the layout numbers below read as page units.
int32_t S(int32_t n) { return ScaleToPrinter(n); }

// Prints a short RAB page: title, project header, table with one division
// and one item, closing block.
void PrintSamplePage() {
    // ASSERT in a void helper returns early, and the test then fails on the PDF it reads back.
    ASSERT_TRUE(BeginPrintJob(QStringLiteral("Bangrava RAB")));
    // The test must set Printer before calling this.
    PrintCanvas& p = *Printer;
    p.setFontSize(14);
    PrintCenteredText(QStringLiteral("RENCANA ANGGARAN BIAYA"), MarginLeft, PageRight);
    CurY += S(100);
    PrintProjectHeaderTahun();

    // Column edges in page units; the first and last sit one line thickness inside the frame.
    ColPos[0] = MarginLeft + LineThick;
    ColPos[1] = MarginLeft + S(90);
    ColPos[2] = MarginLeft + S(1000);
    ColPos[3] = MarginLeft + S(1200);
    ColPos[4] = MarginLeft + S(1360);
    ColPos[5] = MarginLeft + S(1580);
    ColPos[6] = MarginLeft + S(1850);
    ColPos[7] = PageRight - LineThick;
    RowTop = CurY + S(50);
    PrintRabTableHeader();

    p.setFontSize(10);
    p.textOut(MarginLeft + S(20), CurY, QStringLiteral("I."));
    p.textOut(MarginLeft + S(100), CurY, QStringLiteral("PEKERJAAN PERSIAPAN"));
    CurY += S(45);
    const QString no = QStringLiteral("1.");
    // Right-aligns the item number against the left edge of the description column.
    p.textOut(ColPos[1] - p.textWidth(no), CurY, no);
    WrapText = QStringLiteral("Pembersihan lapangan dan perataan tanah sekitar lokasi bangunan "
                              "termasuk pembuangan sisa galian ke luar lokasi");
    // The description wraps within its column, less one line thickness.
    PrintWrappedText(ColPos[1] + LineThick, ColPos[2] - ColPos[1] - LineThick, S(55));
    WrapText = QStringLiteral("A.2.2.1");
    PrintCellCentered(2);
    WrapText = QStringLiteral("m2");
    // The unit column is centred by setting CellTextX before PrintUnitText, while the code column
    // uses PrintCellCentered.
    CellTextX = CenteredX(ColPos[3], ColPos[4], p.textWidth(WrapText));
    PrintFontSize = 10;
    PrintUnitText();
    CurY += S(55);
    CloseRabTable();
    DrawTableBottomBorder();
    CurY += 2 * S(55);
    PrintClosingBlock();
    // Ends the document before the test releases the canvas.
    p.endDoc();
}

}  // namespace

TEST(PrintPdf, PageWithHeaderTableAndClosingBlock) {
    ScriptedDialogs d;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rab.pdf"));
    // 300 dots per inch, so one page unit is 72 / 300 = 0.24 points in the PDF.
    Printer = QtPrintCanvas::pdfFile(path, 300, QPageSize::Letter);
    ViewMode = 10;
    StandardVariant = 1;
    PrintWithKop = 0;
    PrintLineWidth = 3;
    TVorb pr;
    pr.Pendahulu = QStringLiteral("Peningkatan Sarana Pendidikan");
    pr.Uraian = QStringLiteral("Rehab Gedung Sekolah");
    pr.Ekstra2 = QStringLiteral("Kendari");
    pr.Satuan = QStringLiteral("2024");
    pr.NoKegiatan = QStringLiteral("1 Paket");
    Proyek = {pr};
    PerusahaanRec = {Text(QStringLiteral("PT Maju Jaya"))};
    PenandaTanganRec = {Text(QStringLiteral("Ir. Budi Santoso"))};
    JabatanRec = {Text(QStringLiteral("Direktur Utama"))};
    TanggalLine = QStringLiteral("Kendari, 14 Desember 2024");

    PrintSamplePage();
    // Releases the canvas before the PDF is read back with pdftotext.
    Printer.reset();
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join("|").toStdString();

    const QString text = QString::fromUtf8(RunTool("pdftotext", {"-layout", path, "-"}));
    // pdftotext ends each page with a form feed, so one form feed means one page.
    EXPECT_EQ(text.count(QChar('\f')), 1) << "one page";
    const QStringList lines = text.split(QChar('\n'));
    // Returns the index of the first line containing the needle, or -1 after recording a failure.
    auto lineOf = [&](const QString& needle) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(needle)) return i;
        ADD_FAILURE() << "missing: " << needle.toStdString() << "\n" << text.toStdString();
        return -1;
    };
    const int title = lineOf("RENCANA ANGGARAN BIAYA");
    const int activity = lineOf("Kegiatan");
    const int work = lineOf(": Rehab Gedung Sekolah");
    const int year = lineOf(": 2024");
    const int head = lineOf("Jumlah Harga");
    const int division = lineOf("PEKERJAAN PERSIAPAN");
    const int item = lineOf("Pembersihan");
    const int date = lineOf("Kendari, 14 Desember 2024");
    const int company = lineOf("PT Maju Jaya");
    const int signer = lineOf("Ir. Budi Santoso");
    const int position = lineOf("Direktur Utama");
    EXPECT_TRUE(lines[activity].contains(": Peningkatan Sarana Pendidikan"));
    EXPECT_TRUE(lines[work].contains("Pekerjaan"));
    EXPECT_TRUE(lines[year].contains("Tahun Anggaran"));
    EXPECT_LT(title, activity);
    EXPECT_LT(year, head);
    EXPECT_LT(head, division);
    EXPECT_LT(division, item);
    EXPECT_LT(item, date);
    EXPECT_LT(date, company);
    EXPECT_LT(company, signer);
    EXPECT_LT(signer, position);
    EXPECT_NE(lineOf("Kode"), -1);
    EXPECT_NE(lineOf("Analisis"), -1);
    EXPECT_NE(lineOf("A.2.2.1"), -1);
    // The long description wrapped inside its column onto a second line.
    EXPECT_NE(lineOf("luar"), item);

    // The company name is centred on 1050 units (252 points) of the page.
    const QString bbox = QString::fromUtf8(RunTool("pdftotext", {"-bbox", path, "-"}));
    // Returns the bounding box, in points, of the nth (counting from 0) occurrence of the word in
    // pdftotext's bbox output.
    auto box = [&](const QString& word, int nth) {
        const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                   "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">%1<")
                                        .arg(QRegularExpression::escape(word)));
        auto it = re.globalMatch(bbox);
        QRegularExpressionMatch m;
        for (int i = 0; i <= nth && it.hasNext(); ++i) m = it.next();
        EXPECT_TRUE(m.hasMatch()) << word.toStdString();
        return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    };
    const QRectF pt = box(QStringLiteral("PT"), 0), jaya = box(QStringLiteral("Jaya"), 0);
    // 1050 units * 0.24 = 252 points, the expected midpoint from the left edge of "PT" to the
    // right edge of "Jaya".
    EXPECT_NEAR((pt.left() + jaya.right()) / 2, 252.0, 2.0);
    // The signer's name stands 5 steps (275 units, 66 points) below the company.
    EXPECT_NEAR(box(QStringLiteral("Budi"), 0).top() - pt.top(), 66.0, 1.0);

    // The table's top rule is drawn across the frame (200 .. 2350 units).
    QTemporaryDir img;
    RunTool("pdftoppm", {"-r", "150", "-singlefile", "-png", path, img.filePath("p")});
    const QImage page = QImage(img.filePath("p.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const QRectF head_ = box(QStringLiteral("Perkiraan"), 0);
    // The top rule lies 20 units (4.8 points) above the "Perkiraan" line.
    const int ruleY = int((head_.top() - 20 * 0.24) * 150 / 72);
    auto darkRow = [&](int x) {
        int best = 255;
        // Takes the darkest grey in a band 6 pixels above and below, so small rounding does not
        // miss the rule.
        for (int y = ruleY - 6; y <= ruleY + 6; ++y) best = std::min(best, qGray(page.pixel(x, y)));
        return best;
    };
    // Halving converts 300 dpi units to 150 dpi pixels: 250, 1200 and 2300 become x 125, 600 and
    // 1150, all inside the frame.
    for (int units : {250, 1200, 2300}) EXPECT_LT(darkRow(units / 2), 160) << units;
    // 2400 units is 1200 pixels, to the right of the frame's 2350-unit edge.
    EXPECT_GT(darkRow(2400 / 2), 200);  // nothing right of the frame
}
