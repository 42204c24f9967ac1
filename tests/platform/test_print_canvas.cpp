/*
 * Checks the printing canvases: the recording canvas, which keeps every drawing call with the pen,
 * brush, font and page in force; the mapping of office font names to metric-compatible faces; and
 * the Qt canvas that writes PDF files. Output from the Qt canvas is checked from outside with the
 * poppler tools: pdftotext for words and their boxes, pdftoppm renderings at 72 dpi for pixels, so
 * one pixel is one point and a 300 dpi unit is 72/300 of a pixel. The later tests run the real
 * print dialogs, driving them from zero-delay timers that fire once the modal dialog's event loop
 * runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/paper_choice.h"
#include "platform/qt_print_canvas.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::RunTool;

namespace {

// The page of a PDF rendered by poppler at 72 dpi (one pixel per point).
QImage RenderPage(const QString& pdf, int page) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // rc starts at -1, so the check below fails unless RunTool reports a zero exit code.
    int rc = -1;
    RunTool(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
         QStringLiteral("-png"), pdf, stem},
        &rc);
    EXPECT_EQ(rc, 0);
    // -singlefile makes pdftoppm write stem.png with no page suffix; converting to RGB32 gives
    // every pixel() the same QRgb layout for qRed, qGray and the rest.
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Gray below 100 of 255 counts as ink; white paper and pale anti-aliased edges do not.
bool IsDark(QRgb c) { return qGray(c) < 100; }

}  // namespace

// Sizes are inches times dots per inch, rounded to the nearest dot: Letter is 8.5 x 11 in, so 300
// dpi gives 2550 x 3300; A4 is 210 x 297 mm, so 300 dpi gives 2480.3 and 3507.9, that is 2480 x
// 3508, and 600 dpi gives 4961 x 7016.
TEST(RecordingCanvas, ResolutionsAndPaperSizes) {
    struct Case {
        int dpi;
        RecordingCanvas::Paper paper;
        int width, height;
    } cases[] = {
        {300, RecordingCanvas::Paper::Letter, 2550, 3300},
        {360, RecordingCanvas::Paper::Letter, 3060, 3960},
        {600, RecordingCanvas::Paper::Letter, 5100, 6600},
        {300, RecordingCanvas::Paper::A4, 2480, 3508},
        {600, RecordingCanvas::Paper::A4, 4961, 7016},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas(c.dpi, c.paper);
        EXPECT_EQ(canvas.horizontalResolution(), c.dpi);
        EXPECT_EQ(canvas.pageWidth(), c.width) << c.dpi;
        EXPECT_EQ(canvas.pageHeight(), c.height) << c.dpi;
    }
    // The three-argument form takes the page size in dots as given, with no rounding from a paper.
    RecordingCanvas exact(300, 2400, 3219);
    EXPECT_EQ(exact.pageWidth(), 2400);
    EXPECT_EQ(exact.pageHeight(), 3219);
}

TEST(RecordingCanvas, TextMetricsFollowTheResolutionAndTheFont) {
    RecordingCanvas c300(300), c600(600);
    const QString text = QStringLiteral("Rencana Anggaran Biaya");
    const int w300 = c300.textWidth(text), w600 = c600.textWidth(text);
    ASSERT_GT(w300, 300);  // 10 pt text of 22 letters is about an inch wide
    // Doubling the resolution doubles the width; the 3% allows for whole-dot rounding of each
    // measure.
    EXPECT_NEAR(double(w600) / w300, 2.0, 0.03);
    // A bigger and a bold font are wider; the height follows the size.
    const int h10 = c300.textHeight(text);
    // Twice the font size is twice the width and, within 10%, twice the height.
    c300.setFontSize(20);
    EXPECT_NEAR(double(c300.textWidth(text)) / w300, 2.0, 0.05);
    EXPECT_NEAR(double(c300.textHeight(text)) / h10, 2.0, 0.1);
    c300.setFontSize(10);
    c300.setFontBold(true);
    EXPECT_GT(c300.textWidth(text), w300);
    // 10 pt is 10/72 inch: the line height at 300 dpi is a little above 41 dots.
    EXPECT_GE(h10, 41);
    EXPECT_LE(h10, 55);
}

TEST(RecordingCanvas, RecordsCallsWithTheStateInForce) {
    RecordingCanvas c(300);
    // Drawing before beginDoc throws PrintError rather than recording a call with no page.
    EXPECT_THROW(c.textOut(0, 0, QStringLiteral("x")), PrintError);  // no job yet
    c.beginDoc(QStringLiteral("Bangrava RAB"));
    c.setBrushClear();
    c.setPenWidth(3);
    c.setFontSize(14);
    c.setFontBold(true);
    // Each call is stored with the state set before it: page 1, font 14 bold, clear brush, pen
    // width 3.
    c.textOut(10, 20, QStringLiteral("JUDUL"));
    c.line(1, 2, 3, 4);
    c.newPage();
    c.setPenStyle(PenStyle::Dash);
    c.roundRect(0, 0, 100, 50, 10, 20);
    c.stretchDraw(5, 6, 105, 56, QImage(30, 10, QImage::Format_RGB32));
    c.endDoc();

    EXPECT_EQ(c.title(), QStringLiteral("Bangrava RAB"));
    EXPECT_EQ(c.jobsBegun(), 1);
    EXPECT_EQ(c.jobsEnded(), 1);
    EXPECT_EQ(c.pageCount(), 2);
    const CanvasCall* t = c.findText(QStringLiteral("JUDUL"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x(), 10);
    EXPECT_EQ(t->y(), 20);
    // Pages count from 1; the newPage below makes the round rectangle's page 2.
    EXPECT_EQ(t->page, 1);
    EXPECT_EQ(t->font.size, 14);
    EXPECT_TRUE(t->font.bold);
    EXPECT_TRUE(t->brushClear);
    ASSERT_EQ(c.lines().size(), 1u);
    EXPECT_EQ(c.lines()[0]->pen.width, 3);
    // The line was drawn from (1, 2) to (3, 4); hasLine finds it with its ends swapped.
    EXPECT_TRUE(c.hasLine(3, 4, 1, 2));
    const auto rr = c.ofKind(CanvasCall::RoundRect);
    ASSERT_EQ(rr.size(), 1u);
    EXPECT_EQ(rr[0]->page, 2);
    EXPECT_EQ(rr[0]->pen.style, PenStyle::Dash);
    // v keeps the round rectangle's arguments in call order, corner sizes last.
    EXPECT_EQ(rr[0]->v, (QVector<int>{0, 0, 100, 50, 10, 20}));
    // pictureSize is the size of the image given, not of the box it is stretched into.
    EXPECT_EQ(c.ofKind(CanvasCall::StretchDraw)[0]->pictureSize, QSize(30, 10));
    // Once endDoc has run, the job is over and page calls throw again.
    EXPECT_THROW(c.newPage(), PrintError);  // job over
}

// QFontInfo reports the family the font system actually resolved, so this checks what prints, and
// needs those faces installed.
TEST(PrintFonts, OfficeFacesMapToTheirMetricTwins) {
    struct Case {
        const char* asked;
        const char* face;
    } cases[] = {{"Calibri", "Carlito"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Arial", "Liberation Sans"},
                 {"", "Liberation Sans"}};
    for (const Case& c : cases) {
        PrintFontState s;
        s.name = QString::fromLatin1(c.asked);
        // An empty name falls back to Liberation Sans, the same face as Arial.
        EXPECT_EQ(QFontInfo(MakePrintFont(s)).family(), QString::fromLatin1(c.face)) << c.asked;
    }
}

TEST(QtPrintCanvas, PdfPrinterHasTheRequestedGeometry) {
    QTemporaryDir dir;
    auto a4 = QtPrintCanvas::pdfFile(dir.filePath("a.pdf"), 300, QPageSize::A4);
    EXPECT_EQ(a4->horizontalResolution(), 300);
    // Qt sizes A4 as 595 x 842 points.
    EXPECT_EQ(a4->pageWidth(), 595 * 300 / 72);
    EXPECT_EQ(a4->pageHeight(), 842 * 300 / 72);
    auto letter = QtPrintCanvas::pdfFile(dir.filePath("b.pdf"), 600, QPageSize::Letter);
    EXPECT_EQ(letter->horizontalResolution(), 600);
    EXPECT_EQ(letter->pageWidth(), 5100);
    EXPECT_EQ(letter->pageHeight(), 6600);
}

TEST(QtPrintCanvas, WritesTextAtItsTopLeftCornerOnEachPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    auto c = QtPrintCanvas::pdfFile(path, 300, QPageSize::A4);
    c->beginDoc(QStringLiteral("Uji cetak"));
    EXPECT_TRUE(c->printing());
    c->setBrushClear();
    c->setFontSize(12);
    // At 300 dpi, (600, 900) dots is (144, 216) points, which the word box below is checked
    // against.
    c->textOut(600, 900, QStringLiteral("Halaman satu"));
    c->newPage();
    c->setFontName(QStringLiteral("Calibri"));
    c->textOut(300, 300, QStringLiteral("Halaman dua"));
    // Nothing is written at the chosen path until the job ends.
    EXPECT_FALSE(QFile::exists(path));  // the file appears when the job ends
    c->endDoc();
    ASSERT_TRUE(QFile::exists(path));
    // No partial file is left beside the finished one.
    EXPECT_FALSE(QFile::exists(path + ".part"));

    const QString text = QString::fromUtf8(RunTool("pdftotext", {"-layout", path, "-"}));
    // pdftotext ends each page with a form feed, so the split pieces are the pages in order.
    const QStringList pages = text.split(QChar('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Halaman satu")) << text.toStdString();
    EXPECT_TRUE(pages[1].contains("Halaman dua")) << text.toStdString();

    // The word box: its left edge at x and its top near y (600, 900 dots at
    // 300 dpi = 144, 216 points).
    const QString bbox = QString::fromUtf8(RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"}));
    const QRegularExpression re(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Halaman<"));
    const auto m = re.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 144.0, 1.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 216.0, 3.0);
    // y is the text's top, so a 12 pt line must reach more than 8 points below it.
    EXPECT_GT(m.captured(3).toDouble(), 216.0 + 8.0);  // 12 pt text hangs below y
}

TEST(QtPrintCanvas, DrawsLinesShapesAndPictures) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shapes.pdf"));
    auto c = QtPrintCanvas::pdfFile(path, 300, QPageSize::A4);
    c->beginDoc(QStringLiteral("Bentuk"));
    c->setBrushClear();
    c->setPenWidth(8);
    // The pen is 8 dots, about 1.9 points, so row 120 is on the line and row 130 is clear of it.
    c->line(300, 500, 1500, 500);  // 72..360 pt at y = 120 pt
    c->setPenColor(QColor(45, 25, 250));
    c->setPenStyle(PenStyle::Dash);
    c->line(300, 1000, 1500, 1000);  // y = 240 pt
    c->setPenStyle(PenStyle::Solid);
    c->setPenColor(Qt::black);
    // 1500..1800 dots are 360..432 points: row 360 is the top edge and row 400 is inside.
    c->roundRect(300, 1500, 1500, 1800, 10, 20);  // y = 360..432 pt
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    // The 20 x 10 image is stretched to 288 x 72 points; row 515 is inside it and row 570 is below
    // it.
    c->stretchDraw(300, 2000, 1500, 2300, red);  // 72..360 x 480..552 pt
    c->endDoc();

    const QImage page = RenderPage(path, 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(IsDark(page.pixel(200, 120)));
    // Row 130 must be blank, which shows the line is only pen-wide and in its place.
    EXPECT_FALSE(IsDark(page.pixel(200, 130)));
    // The dashed line is blue and has gaps.
    int blue = 0, white = 0;
    for (int x = 80; x < 350; ++x) {
        const QRgb p = page.pixel(x, 240);
        if (qBlue(p) > 180 && qRed(p) < 120) ++blue;
        if (qGray(p) > 240) ++white;
    }
    EXPECT_GT(blue, 50);
    // Both counts are needed: blue pixels show the colour was used, white ones that the dash left
    // gaps.
    EXPECT_GT(white, 20);
    // The rounded box: its top edge is drawn, its inside is not filled.
    EXPECT_TRUE(IsDark(page.pixel(200, 360)));
    EXPECT_FALSE(IsDark(page.pixel(200, 400)));
    // The picture fills its box.
    const QRgb inside = page.pixel(200, 515);
    EXPECT_GT(qRed(inside), 200);
    EXPECT_LT(qGreen(inside), 60);
    EXPECT_GT(qGray(page.pixel(200, 570)), 240);
}

TEST(QtPrintCanvas, AbortLeavesNoFileAndKeepsAnOlderOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.pdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older content");
    }
    auto c = QtPrintCanvas::pdfFile(path, 300);
    c->beginDoc(QStringLiteral("batal"));
    c->textOut(10, 10, QStringLiteral("tidak jadi"));
    // abort ends the job without replacing the chosen file.
    c->abort();
    EXPECT_FALSE(c->printing());
    // Neither a partial file nor a change to the older content may remain.
    EXPECT_FALSE(QFile::exists(path + ".part"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("older content"));
}

TEST(QtPrintCanvas, FailuresRaisePrintError) {
    // The folder cannot exist, so the file cannot be opened when the job begins.
    auto c = QtPrintCanvas::pdfFile(QStringLiteral("/nonexistent-folder/x/y.pdf"), 300);
    EXPECT_THROW(c->beginDoc(QStringLiteral("gagal")), PrintError);
    EXPECT_FALSE(c->printing());
    // After the failed start the canvas is not printing, so each later call throws instead of
    // drawing nowhere.
    EXPECT_THROW(c->textOut(0, 0, QStringLiteral("x")), PrintError);
    EXPECT_THROW(c->newPage(), PrintError);
    EXPECT_THROW(c->endDoc(), PrintError);
}

// A printer that writes a file gives every job a file: the first the one
// chosen, each later one a file beside it named from its job title.
TEST(QtPrintCanvas, EveryJobReachesAFileOfItsOwn) {
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("Mgg P01.pdf"));
    auto c = QtPrintCanvas::pdfFile(chosen, 300, QPageSize::A4);
    // The first title is ignored for naming, since the first job takes the chosen file; the last
    // title repeats the second one.
    const QStringList titles = {"Mgg I P01_04-03-2024", "Mgg II P01_11-03-2024", "Mgg ../III: P01", "Mgg II P01_11-03-2024"};
    for (const QString& t : titles) {
        c->beginDoc(t);
        c->textOut(300, 300, QStringLiteral("Minggu ") + t);
        c->endDoc();
    }
    // Slash and colon in a title become underscores, and a name already used in the run gets "
    // (2)" before the extension.
    const QStringList expected = {chosen, dir.filePath("Mgg II P01_11-03-2024.pdf"), dir.filePath("Mgg .._III_ P01.pdf"),
                                  dir.filePath("Mgg II P01_11-03-2024 (2).pdf")};
    EXPECT_EQ(c->writtenFiles(), expected);
    for (int i = 0; i < expected.size(); ++i) {
        const QString text = QString::fromUtf8(RunTool("pdftotext", {expected[i], "-"}));
        EXPECT_TRUE(text.contains(QStringLiteral("Minggu ") + titles[i])) << i << text.toStdString();
    }
    // Exactly four files: no partial file is left for any job.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

// A later job whose file is there from an earlier print: the user is asked
// once in the run; "Ya" replaces it and the next ones, "Tidak" stops the run
// naming what was written, the old files untouched.
TEST(QtPrintCanvas, ALaterJobAsksOnceBeforeReplacingAnOldFile) {
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("Mgg P01.pdf"));
    const QStringList titles = {"Mgg I P01", "Mgg II P01", "Mgg III P01"};
    // The canvas is new on each run, so each run starts again at the chosen file; d collects the
    // questions asked and answers them from its answers list.
    auto run = [&](ScriptedDialogs& d) {
        auto c = QtPrintCanvas::pdfFile(chosen, 300, QPageSize::A4);
        for (const QString& t : titles) {
            c->beginDoc(t);
            c->textOut(300, 300, t);
            c->endDoc();
        }
        return c->writtenFiles();
    };
    {
        ScriptedDialogs d;
        EXPECT_EQ(run(d).size(), 3);
        // The first run finds none of the files, so it asks nothing.
        EXPECT_TRUE(d.questions.isEmpty());  // nothing was there
    }
    {
        ScriptedDialogs d;
        d.answers = {true};
        EXPECT_EQ(run(d).size(), 3);
        // The first job writes the chosen file without asking; one yes for Mgg II also covers Mgg
        // III, so there is a single question.
        EXPECT_EQ(d.questions, QStringList{PrintReplaceQuestionText(dir.filePath("Mgg II P01.pdf"))});
    }
    const QByteArray old = testfiles::ReadBytes(dir.filePath("Mgg III P01.pdf"));
    ScriptedDialogs d;
    d.answers = {false};
    try {
        run(d);
        // Reached only if refusing to replace let the run go on.
        ADD_FAILURE() << "the run went on";
    } catch (const PrintError& e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.contains(QStringLiteral("tidak ditimpa"))) << e.what();
        // The error names the file already written in this run, in the platform's path separators.
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(chosen))) << e.what();
    }
    EXPECT_EQ(d.questions.size(), 1);
    // Refusing at Mgg II stops the run before Mgg III, which keeps its bytes from the earlier run.
    EXPECT_EQ(testfiles::ReadBytes(dir.filePath("Mgg III P01.pdf")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// The printer of the print dialog: a proposal in the working folder named
// from the document, and the file chosen there written by the jobs.
TEST(QtPrintCanvas, PrintDialogProposesTheDocumentInTheWorkingFolder) {
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The slash in the document name becomes an underscore; an empty name uses the application's
    // name.
    EXPECT_EQ(ProposedPrintFileName(QStringLiteral("Mgg A/B")), dir.filePath("Mgg A_B.pdf"));
    EXPECT_EQ(ProposedPrintFileName(QString()), dir.filePath(QCoreApplication::applicationName() + ".pdf"));

    QString proposed;
    // The timer fires inside the dialog's own event loop, so the active modal widget is the print
    // dialog.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(field, nullptr);
        proposed = field->text();
        dialog->accept();
    });
    std::unique_ptr<PrintCanvas> c = chooseQtPrinter(nullptr, QStringLiteral("Mgg P01"));
    // The working folder is restored before any ASSERT can leave the test early with it changed.
    QDir::setCurrent(old);
    EXPECT_EQ(proposed, dir.filePath("Mgg P01.pdf"));
    ASSERT_NE(c, nullptr);
    auto* qt = dynamic_cast<QtPrintCanvas*>(c.get());
    ASSERT_NE(qt, nullptr);
    // A system printer writes no file, so the file checks below do not apply.
    if (qt->printer()->outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "a system printer was chosen";
    // A PDF file's page is the whole paper: Letter, 11 inches, holds the
    // 3220 units of 1/300 inch the documents ask for.
    EXPECT_TRUE(qt->printer()->pageLayout().margins().isNull());
    qt->printer()->setPageSize(QPageSize(QPageSize::Letter));
    // Device units times 300 over the printer's resolution gives 1/300 inch: Letter's 11 inches
    // are 3300 units, at least 3220.
    EXPECT_GE(c->pageHeight() * 300 / qt->printer()->resolution(), 3220);
    for (const char* t : {"Mgg I P01", "Mgg II P01"}) {
        c->beginDoc(QString::fromLatin1(t));
        c->textOut(300, 300, QString::fromLatin1(t));
        c->endDoc();
    }
    // The second job's file is named from its own title, beside the chosen one.
    EXPECT_EQ(c->writtenFiles(), QStringList({dir.filePath("Mgg P01.pdf"), dir.filePath("Mgg II P01.pdf")}));
}

// The 1/300-inch frame of the documents (200 to 2350 units) sits in the
// middle of the paper on A4 and Letter, with the margins of the print
// dialog's printer and without, on every page.
TEST(QtPrintCanvas, FrameCentredOnThePaper) {
    const struct {
        QPageSize::PageSizeId size;
        bool dialogMargins;
    } cases[] = {{QPageSize::A4, true}, {QPageSize::A4, false}, {QPageSize::Letter, true}, {QPageSize::Letter, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(QPageSize::name(k.size).toStdString() + (k.dialogMargins ? " dialog" : " bare"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frame.pdf"));
        std::unique_ptr<QtPrintCanvas> c;
        if (k.dialogMargins) {
            // As the dialog returns it: high resolution, Qt's own margins.
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPageSize(QPageSize(k.size));
            printer->setOutputFileName(path);
            c = std::make_unique<QtPrintCanvas>(std::move(printer));
        } else {
            c = QtPrintCanvas::pdfFile(path, 300, k.size);
        }
        // s scales the 1/300-inch frame to the printer's resolution, whether 300 dpi or the
        // dialog's high resolution.
        const double s = c->horizontalResolution() / 300.0;
        // The frame is set before beginDoc, and the checks expect it to hold on both pages.
        c->centreFrame(int(200 * s), int(2350 * s));
        c->beginDoc(QStringLiteral("Bingkai"));
        c->setPenWidth(int(4 * s));
        for (int page = 0; page < 2; ++page) {
            if (page) c->newPage();
            c->line(int(200 * s), int(600 * s), int(2350 * s), int(600 * s));
        }
        c->endDoc();
        for (int page = 1; page <= 2; ++page) {
            const QImage img = RenderPage(path, page);
            ASSERT_FALSE(img.isNull());
            int left = -1, right = -1;
            // The scan stops after the first row that has any dark pixel, which is the rule's row;
            // left and right are its outermost ink.
            for (int y = 0; y < img.height() && left < 0; ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (IsDark(img.pixel(x, y))) {
                        if (left < 0) left = x;
                        right = x;
                    }
            ASSERT_GE(left, 0);
            // Centred means the blank space on the left equals that on the right, within 2 pixels.
            EXPECT_NEAR(left, img.width() - 1 - right, 2) << "page " << page << ": " << left << " .. " << right;
        }
    }
}

// The text layer keeps every letter: no ligature replaces "ti" or "ft".
TEST(QtPrintCanvas, TextLayerKeepsEveryLetter) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teks.pdf"));
    auto c = QtPrintCanvas::pdfFile(path, 300, QPageSize::A4);
    c->beginDoc(QStringLiteral("Teks"));
    int y = 300;
    for (const char* face : {"", "Calibri", "Times New Roman"}) {
        c->setFontName(QString::fromLatin1(face));
        c->textOut(300, y, QStringLiteral("Daftar Kuantitas berarti efisien fluktuasi"));
        y += 100;
    }
    c->endDoc();
    const QString text = QString::fromUtf8(RunTool("pdftotext", {path, "-"}));
    // A ligature would put one glyph in the text layer for "fi", "ti" or "ft", and the phrase
    // would not be found; it must appear once per face.
    EXPECT_EQ(text.count(QStringLiteral("Daftar Kuantitas berarti efisien fluktuasi")), 3) << text.toStdString();
}

// The paper and orientation chosen in one print dialog are proposed by the
// next; the print setup ("Properti") offers F4 by its name.
TEST(QtPrintCanvas, ThePaperChosenIsProposedByTheNextPrintAndF4IsOfferedByName) {
    // The remembered paper is cleared first and last so neither this test nor the next one starts
    // from a paper another print chose.
    ForgetChosenPaper();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QPageSize f4 = F4PageSize();
    EXPECT_EQ(f4.name(), QStringLiteral("F4 (215 x 330 mm)"));
    // F4 is 215 x 330 mm, named with its size because Qt's standard list has no F4.
    EXPECT_EQ(f4.size(QPageSize::Millimeter), QSizeF(215, 330));

    // In the first dialog: "Properti", F4 from the paper list, landscape.
    QStringList offered;
    bool setupShown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(properties, nullptr);
        // The inner timer is queued before the click that opens the setup, so it fires inside the
        // setup's own modal loop.
        QTimer::singleShot(0, [&] {
            auto* setup = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr);
            setupShown = true;
            auto* papers = setup->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            ASSERT_NE(papers, nullptr);
            for (int i = 0; i < papers->count(); ++i) offered << papers->itemText(i);
            const int at = papers->findText(f4.name());
            ASSERT_GE(at, 0);
            papers->setCurrentIndex(at);
            // Landscape is clicked only when the setup has that button; the check on orientation
            // below then shows whether it took effect.
            if (auto* landscape = setup->findChild<QRadioButton*>(QStringLiteral("landscape"))) landscape->click();
            setup->accept();
        });
        properties->click();
        // Runs after the setup has been accepted and click has returned.
        dialog->accept();
    });
    std::unique_ptr<PrintCanvas> first = chooseQtPrinter(nullptr, QStringLiteral("Jadwal"));
    ASSERT_TRUE(setupShown);
    EXPECT_TRUE(offered.contains(f4.name())) << offered.join(QStringLiteral(", ")).toStdString();
    ASSERT_NE(first, nullptr);
    auto* chosen = dynamic_cast<QtPrintCanvas*>(first.get());
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->printer()->pageLayout().pageSize().isEquivalentTo(f4));
    EXPECT_EQ(chosen->printer()->pageLayout().orientation(), QPageLayout::Landscape);

    // The next dialog proposes them.
    QPageSize proposed;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->printer()->pageLayout().pageSize();
        orientation = dialog->printer()->pageLayout().orientation();
        // Rejecting the second dialog makes chooseQtPrinter return no canvas, but the proposal has
        // already been read.
        dialog->reject();
    });
    EXPECT_EQ(chooseQtPrinter(nullptr, QStringLiteral("Jadwal")), nullptr);
    EXPECT_TRUE(proposed.isEquivalentTo(f4)) << proposed.name().toStdString();
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    ForgetChosenPaper();
    QDir::setCurrent(old);
}
