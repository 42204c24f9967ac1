// The printed recapitulation and lump-sum list (recording canvas and PDF)
// and its workbook (read back with FreeXL, xlrd and ssconvert).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/number_limits.h"
#include "core/numfmt.h"
#include "documents/paper/print_frame.h"
#include "documents/recap/recap_list.h"
#include "documents/recap/recap_reports.h"
#include "platform/qt_print_canvas.h"
#include "platform/xls_reader.h"
#include "tests/documents/recap/recap_fixture.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::RunTool;

namespace {

// Builds the document that printing and saving take, using the sample bill: the rows of the given
// mode, the mode's heading and the total formatted with the money format. Each row becomes one
// string list of grid cells. Tests then overwrite single cells to print figures the sample bill
// does not hold.
TRekapDoc Doc(int mode) {
    const std::vector<TRekapRow> rows = BuildRekapRows(mode);
    TRekapDoc d{mode, RekapHeading(mode), FormatFloat(RekapMoneyFormat(), RekapTotal(rows)), {}};
    for (const TRekapRow& r : rows) d.rows.push_back(RekapGridCells(r));
    return d;
}

// Each test starts from the sample bill loaded into the core globals and gets its own temporary
// folder for output files. TearDown drops the canvas held in Printer and resets the globals, so no
// test sees another test's printer or data.
class RecapReports : public ::testing::Test {
protected:
    void SetUp() override {
        recapfx::LoadSampleBill();
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override {
        Printer.reset();
        testglobals::ResetCoreGlobals();
    }
    // Prints on a recording canvas that the test keeps looking at.
    RecordingCanvas* PrintOn(const TRekapDoc& doc, int dpi = 300) {
        // The dialog takes ownership of the canvas, so the raw pointer is kept first. The lambda
        // refers to this local pointer, so it can only serve a request made during this call; a
        // second request in the same call would get an empty pointer. After the call the canvas
        // stays reachable through Printer, which TearDown resets.
        auto canvas = std::make_unique<RecordingCanvas>(dpi, RecordingCanvas::Paper::Letter);
        RecordingCanvas* c = canvas.get();
        dialogs_.printer = [&canvas] { return std::move(canvas); };
        PrintRekapList(doc);
        return c;
    }
    ScriptedDialogs dialogs_;
    QTemporaryDir dir_;
};

// At 300 dpi one unit is one dot: MarginLeft 200, MarginTop 150.
TEST_F(RecapReports, RecapPrintPlacesTitleHeadingsRowsAndRules) {
    // Mode 2 has two rows, L01 and L02. The title lines stand 55 apart from the top margin: the
    // heading at 150, the project line at 205 and the total at 260.
    RecordingCanvas* c = PrintOn(Doc(2));
    EXPECT_EQ(c->title(), QStringLiteral("Rekap Tenaga Kerja Gedung Kantor Desa"));
    EXPECT_EQ(c->jobsEnded(), 1);
    const CanvasCall* heading = c->findText(RekapHeading(2));
    ASSERT_TRUE(heading);
    EXPECT_EQ(QPoint(heading->x(), heading->y()), QPoint(200, 150));
    ASSERT_TRUE(c->findText(QStringLiteral("Pekerjaan : Gedung Kantor Desa")));
    EXPECT_EQ(c->findText(QStringLiteral("Pekerjaan : Gedung Kantor Desa"))->y(), 205);
    // The total line is the total label followed by the sum grouped without decimals, which is
    // 26,725,000 for the sample bill.
    const CanvasCall* total = c->findText(RekapTotalLabelText() + FormatFloat("#,##0", 26725000));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->y(), 260);

    // table header 125 below the total line
    EXPECT_TRUE(c->hasLine(200, 385, 2350, 385));
    // The outer rule lies at 260 + 125 = 385 across the whole frame, 200..2350. The inner rule
    // sits 7 units inside it on every side: 207..2343 at 392.
    EXPECT_TRUE(c->hasLine(207, 392, 2343, 392));
    // "Harga Satuan" starts right of its column's rule at 1400, not on it.
    const std::pair<const char*, int> headings[] = {{"Kode", 215}, {"Uraian", 450}, {"Harga Satuan", 1407},
                                                    {"Jumlah", 1670}, {"Satuan", 1900}, {"   Total Biaya", 2090}};
    // Every heading stands on 385 + 25 = 410. Each x is its column's left rule plus a small inset,
    // for example Kode at 200 + 15.
    for (const auto& [text, x] : headings) {
        const CanvasCall* t = c->findText(QString::fromUtf8(text));
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(QPoint(t->x(), t->y()), QPoint(x, 410)) << text;
    }
    // In this mode the quantity column is headed "Jumlah", so no "Volume" heading may appear.
    EXPECT_FALSE(c->findText(QStringLiteral("Volume")));
    // The header's bottom rule lies 125 below its top rule: 385 + 125 = 510.
    EXPECT_TRUE(c->hasLine(200, 510, 2350, 510));

    // rows from 560, one RowHeight1 apart
    const CanvasCall* l01 = c->findText(QStringLiteral("L01"));
    // The first row starts 50 below the header's bottom rule (510 + 50 = 560), and L02 follows one
    // step of 45 later, at 605.
    const CanvasCall* l02 = c->findText(QStringLiteral("L02"));
    ASSERT_TRUE(l01 && l02);
    EXPECT_EQ(QPoint(l01->x(), l01->y()), QPoint(215, 560));
    EXPECT_EQ(l02->y(), 605);
    const CanvasCall* pekerja = c->findText(QStringLiteral("Pekerja"));
    ASSERT_TRUE(pekerja);
    // A row's description starts a little right of its heading, at 457 against 450.
    EXPECT_EQ(pekerja->x(), 457);
    const QString amount = FormatFloat("#,##0", 15400000);
    const CanvasCall* a = c->findText(amount);
    ASSERT_TRUE(a);
    // Amounts are set right-aligned. Measuring the printed text in the same 10-point font at 300
    // dpi puts its right edge at 2340, 3 units inside the inner rule at 2343.
    RecordingCanvas measure(300);
    measure.setFontSize(10);
    EXPECT_EQ(a->x() + measure.textWidth(amount), 2340);
    EXPECT_EQ(a->y(), 560);

    // closing: 25 below the last row's step; column rules inside the double rules
    EXPECT_TRUE(c->hasLine(207, 668, 2343, 668));
    // With two rows, the last row's step ends at 605 + 45 = 650. The outer closing rule is
    // therefore at 675 and the inner one 7 above it, at 668.
    EXPECT_TRUE(c->hasLine(200, 675, 2350, 675));
    // The frame's sides run between the outer rules, 385..675. The five column rules run only
    // between the inner rules, 392..668.
    EXPECT_TRUE(c->hasLine(200, 385, 200, 675));
    EXPECT_TRUE(c->hasLine(2343, 392, 2343, 668));
    for (int x : {440, 1400, 1650, 1870, 2040}) EXPECT_TRUE(c->hasLine(x, 392, x, 668)) << x;
}

TEST_F(RecapReports, LumpSumPrintShowsTheNoteAndNoTotal) {
    // Mode 5 prints the lump-sum list: its note takes the total's line at 260, and its quantity
    // column is headed "Volume" at 1700. No text may begin with the total label.
    RecordingCanvas* c = PrintOn(Doc(5));
    EXPECT_EQ(c->title(), QStringLiteral("Borongan Material Gedung Kantor Desa"));
    const CanvasCall* note = c->findText(BoronganNoteText());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->y(), 260);
    const CanvasCall* vol = c->findText(QStringLiteral("Volume"));
    ASSERT_TRUE(vol);
    EXPECT_EQ(vol->x(), 1700);
    for (const QString& t : c->textStrings()) EXPECT_FALSE(t.startsWith(RekapTotalLabelText())) << t.toStdString();
}

TEST_F(RecapReports, LongDescriptionWrapsAndTheNumbersStandOnItsLastLine) {
    TRekapDoc doc = Doc(2);
    const QString longText = QStringLiteral(
        "Tenaga kerja untuk pekerjaan pasangan dinding bata merah dengan campuran satu semen empat pasir "
        "termasuk plesteran dan acian kedua sisi");
    // The RekapCol constants count columns from 1, hence the - 1 when indexing a row's cells.
    doc.rows[0][RekapColUraian - 1] = longText;
    RecordingCanvas* c = PrintOn(doc);
    const CanvasCall* l02 = c->findText(QStringLiteral("L02"));
    ASSERT_TRUE(l02);
    std::vector<const CanvasCall*> lines;
    // The wrapped lines are the texts at the description's x, 457, from the row's top at 560 down
    // to the start of L02.
    for (const CanvasCall* t : c->texts())
        if (t->x() == 457 && t->y() >= 560 && t->y() < l02->y()) lines.push_back(t);
    ASSERT_GE(lines.size(), 2u);
    RecordingCanvas measure(300);
    measure.setFontSize(10);
    QString joined;
    for (const CanvasCall* l : lines) {
        // Each line must fit in 963 units at 10 points. Joined together with their spaces
        // normalised, the lines must give back the whole text.
        EXPECT_LE(measure.textWidth(l->text), 970 - 7) << l->text.toStdString();
        joined += l->text;
    }
    EXPECT_EQ(joined.simplified(), longText);
    // The code stands on the first line and the amount on the last. L02 starts one row step, 45,
    // below that last line.
    EXPECT_EQ(c->findText(QStringLiteral("L01"))->y(), lines.front()->y());
    EXPECT_EQ(c->findText(FormatFloat("#,##0", 15400000))->y(), lines.back()->y());
    EXPECT_EQ(l02->y(), lines.back()->y() + 45);
}

// Figures wider than their columns (a six-digit quantity with four
// decimals, amounts in the billions) are set smaller inside their columns,
// never over a rule or a neighbour; the headings and a long unit too.
TEST_F(RecapReports, WideFiguresStayBetweenTheirColumnRules) {
    // The first row gets a ten-digit price and a quantity with four decimals. Its total is their
    // product: 2,500,000,000 × 222,554.6225 = 556,386,556,250,000.
    for (const int mode : {3, 5}) {
        TRekapDoc doc = Doc(mode);
        QStringList& row = doc.rows[0];
        row[RekapColHarga - 1] = QStringLiteral("2,500,000,000");
        row[RekapColVolume - 1] = QStringLiteral("222,554.6225");
        row[RekapColSatuan - 1] = QStringLiteral("m³/jam");
        row[RekapColTotal - 1] = QStringLiteral("556,386,556,250,000");
        RecordingCanvas* c = PrintOn(doc);
        // Letter at 300 dpi: the frame 200..2350, rules at 200 + 240, 1200, 1450, 1670, 1840.
        const int rules[] = {207, 440, 1400, 1650, 1870, 2040, 2343};
        RecordingCanvas measure(300);
        int found = 0;
        // The list of rules also holds 207 and 2343, the inner frame's sides. A text crosses a
        // rule when the rule lies strictly between its left and right edges, measured at the size
        // it was printed in.
        for (const CanvasCall* t : c->texts()) {
            if (t->y() < 410) continue;  // the title lines above the table
            measure.setFontSize(t->font.size);
            const int x1 = t->x(), x2 = t->x() + measure.textWidth(t->text);
            // A shrunk text may not go below 6 points.
            EXPECT_GE(t->font.size, 6) << t->describe().toStdString();
            for (int r : rules)
                EXPECT_FALSE(x1 < r && r < x2) << t->describe().toStdString() << " crosses " << r;
            // The four figures must be printed as written, only smaller and not replaced, so each
            // is found among the texts.
            if (t->text == row[RekapColHarga - 1] || t->text == row[RekapColVolume - 1] ||
                t->text == row[RekapColSatuan - 1] || t->text == row[RekapColTotal - 1])
                ++found;
        }
        EXPECT_EQ(found, 4) << mode;
        // The price does not run into the quantity: both on the row's line, apart.
        const CanvasCall* harga = c->findText(row[RekapColHarga - 1]);
        const CanvasCall* volume = c->findText(row[RekapColVolume - 1]);
        ASSERT_TRUE(harga && volume);
        // Shrinking keeps the price and the quantity on the same line.
        EXPECT_EQ(harga->y(), volume->y());
    }
}

// A figure wider than its column (here a price of 1e200, its amount and
// the total) prints "?????", and the print says so once; the workbook holds
// the numbers themselves, and the total with every digit.
TEST_F(RecapReports, FiguresTooWidePrintAsQuestionMarksAndStayNumbersInTheWorkbook) {
    // Index 1 of TenagaList is L01. A price of 1e200 times its quantity of 154 gives an amount of
    // 1.54e202, and the total becomes just as wide.
    TenagaList[1].Harga = 1e200;  // L01, the first row
    const std::vector<TRekapRow> rows = BuildRekapRows(2);
    // The fifth field carries the numeric total, which Doc() leaves at its default.
    TRekapDoc doc{2, RekapHeading(2), FormatFloat(RekapMoneyFormat(), RekapTotal(rows)), {}, RekapTotal(rows)};
    for (const TRekapRow& r : rows) doc.rows.push_back(RekapGridCells(r));
    // After group commas and decimal points are removed, no printed text may hold 16 digits in a
    // row. This shows no oversized figure was printed in full.
    const QRegularExpression longFigure(QStringLiteral("\\d{16}"));
    RecordingCanvas* c = PrintOn(doc);
    int marks = 0;
    for (const CanvasCall* t : c->texts()) {
        EXPECT_FALSE(QString(t->text).remove(QLatin1Char(',')).remove(QLatin1Char('.')).contains(longFigure))
            << t->describe().toStdString();
        marks += t->text.contains(QLatin1String("?????")) ? 1 : 0;
    }
    // Three texts carry the marks: L01's price, its amount and the total line. The warning is
    // shown once for the whole print, not once per figure.
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(dialogs_.messages, QStringList{FigureTooWideText()});

    // The messages are cleared so that the check below sees only what saving shows. Saving must
    // not repeat the warning.
    dialogs_.messages.clear();
    const QString chosen = dir_.filePath(QStringLiteral("lebar.xls"));
    // The scripted save dialog answers with the queued path.
    dialogs_.files.push_back(chosen);
    ASSERT_TRUE(SaveRekapWorkbook(doc));
    EXPECT_EQ(dialogs_.messages.count(FigureTooWideText()), 0);
    xls::XlsReader reader;
    ASSERT_TRUE(reader.open(chosen)) << reader.errorText().toStdString();
    // 1e200 x 154 and the other rows: 203 whole digits, grouped.
    const QString total = reader.cell(2, 0).text;
    EXPECT_TRUE(total.startsWith(QStringLiteral("Total = 15,400,000,000,000,000,"))) << total.toStdString();
    EXPECT_EQ(QString(total).remove(QRegularExpression(QStringLiteral("[^0-9]"))).size(), 203);
    // Row 6 is the first data row. The code is in column 0, and the price, quantity and amount are
    // in columns 2, 3 and 5, stored as numbers.
    EXPECT_EQ(reader.cell(6, 0).text, QStringLiteral("L01"));
    EXPECT_EQ(reader.cell(6, 2).number, 1e200);
    EXPECT_EQ(reader.cell(6, 3).number, 154);
    EXPECT_DOUBLE_EQ(reader.cell(6, 5).number, 1e200 * 154);
}

TEST_F(RecapReports, RowsPastThePageFootContinueUnderARepeatedHeader) {
    TRekapDoc doc = Doc(2);
    const QStringList row = doc.rows[0];
    doc.rows.clear();
    // Eighty copies of the first row, coded K0..K79, are more than one Letter page holds.
    for (int i = 0; i < 80; ++i) {
        QStringList r = row;
        r[0] = QStringLiteral("K%1").arg(i);
        doc.rows.push_back(r);
    }
    RecordingCanvas* c = PrintOn(doc);
    ASSERT_EQ(c->pageCount(), 2);
    // Letter at 300 dpi: rows at 560 + 45 i; the break follows the row whose
    // next line reaches 3300 - 300.
    const int lastOnFirst = (3000 - 560 + 44) / 45 - 1;
    const CanvasCall* last = c->findText(QStringLiteral("K%1").arg(lastOnFirst));
    const CanvasCall* first2 = c->findText(QStringLiteral("K%1").arg(lastOnFirst + 1));
    ASSERT_TRUE(last && first2);
    EXPECT_EQ(last->page, 1);
    EXPECT_EQ(first2->page, 2);
    // yBreak = 560 + 45 × 55 = 3035 is where K55 would have stood, so the outer closing rule lies
    // at 3060.
    const int yBreak = 560 + 45 * (lastOnFirst + 1);
    // The table closed at the foot, 25 below its last row as at its end.
    EXPECT_TRUE(c->hasLine(200, yBreak + 25, 2350, yBreak + 25));
    // page 2: header at the top margin, rows right under it
    bool topRule = false;
    // Page 2's header begins with a rule at the top margin, 150, starting at the frame's left
    // edge, 200.
    for (const CanvasCall* l : c->lines())
        if (l->page == 2 && l->y() == 150 && l->y2() == 150 && l->x() == 200) topRule = true;
    EXPECT_TRUE(topRule);
    // 150 + 25 + 100 + 25 puts the first row of page 2 at 300.
    EXPECT_EQ(first2->y(), 150 + 25 + 100 + 25);
}

TEST_F(RecapReports, PrinterResolutionScalesEveryLength) {
    // At 600 dpi every length doubles. The heading moves to (400, 300), and the Uraian rule runs
    // at 880 from 784 to 1336, twice 440, 392 and 668.
    RecordingCanvas* c = PrintOn(Doc(2), 600);
    const CanvasCall* heading = c->findText(RekapHeading(2));
    ASSERT_TRUE(heading);
    EXPECT_EQ(QPoint(heading->x(), heading->y()), QPoint(400, 300));
    EXPECT_TRUE(c->hasLine(880, 784, 880, 1336));
}

TEST_F(RecapReports, EmptyListAndSmallPaperPrintNothing) {
    TRekapDoc empty = Doc(2);
    empty.rows.clear();
    int asked = 0;
    // The lambda counts printer requests and offers paper of 2000 × 3000 dots, which is too short
    // for the list.
    dialogs_.printer = [&asked] {
        ++asked;
        return std::make_unique<RecordingCanvas>(300, 2000, 3000);
    };
    // An empty list stops before the printer is asked and shows the empty-list message.
    PrintRekapList(empty);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(dialogs_.last(), RekapEmptyListMsgText());
    // The full list asks for the printer once and is refused for the paper's length. No job is
    // begun on the canvas left in Printer.
    PrintRekapList(Doc(2));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(dialogs_.last().startsWith(QStringLiteral("Panjang kertas kurang")));
    EXPECT_EQ(static_cast<RecordingCanvas*>(Printer.get())->jobsBegun(), 0);
}

TEST_F(RecapReports, PdfReadsBackWithItsTextsAndPages) {
    const QString pdf = dir_.filePath(QStringLiteral("rekap.pdf"));
    // Qt's PDF writer at 300 dpi on Letter takes the place of the recording canvas.
    dialogs_.printer = [&pdf] { return QtPrintCanvas::pdfFile(pdf, 300, QPageSize::Letter); };
    PrintRekapList(Doc(3));
    ASSERT_TRUE(QFile::exists(pdf));
    // BG_KEEP_OUTPUT=<folder> keeps the file for a look at it.
    if (const QByteArray keep = qgetenv("BG_KEEP_OUTPUT"); !keep.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(keep) + QStringLiteral("/rekap.pdf"));
    // pdftotext with -layout writes the page text to standard output, in reading order.
    const QString text = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    for (const char* s : {"Rekapitulasi Material (kenaikan =0%) yang ada Kode analisisnya", "Semen Portland",
                          "Pasir pasang", "Total Biaya", "Pekerjaan : Gedung Kantor Desa"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // Rendering at 40 dpi only shows that the file draws; pdftoppm names the first page
    // page-1.png.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
                                         dir_.filePath(QStringLiteral("page"))});
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("page-1.png"))));
}

// Through Qt's PDF printer on A4: the wide figures of a row read back as
// words of their own, each apart from its neighbours, and every word of the
// page lies inside the frame (the title's left edge marks the frame).
TEST_F(RecapReports, PdfOfWideFiguresKeepsThemApart) {
    TRekapDoc doc = Doc(3);
    QStringList& row = doc.rows[0];
    row[RekapColUraian - 1] = QStringLiteral(
        "Besi beton ulir BjTS 420B diameter 16 mm panjang 12 m untuk kolom, balok dan pelat lantai dua termasuk kawat "
        "ikat – sesuai SNI 2052:2017");
    row[RekapColHarga - 1] = QStringLiteral("1,650,000");
    row[RekapColVolume - 1] = QStringLiteral("222,554.6225");
    row[RekapColTotal - 1] = QStringLiteral("2,500,000,000");
    const QString pdf = dir_.filePath(QStringLiteral("rekap.pdf"));
    dialogs_.printer = [&pdf] { return QtPrintCanvas::pdfFile(pdf, 300, QPageSize::A4); };
    PrintRekapList(doc);
    ASSERT_TRUE(QFile::exists(pdf));
    if (const QByteArray keep = qgetenv("BG_KEEP_OUTPUT"); !keep.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(keep) + QStringLiteral("/rekap-lebar.pdf"));
    // With -bbox, pdftotext writes each word with its box in points. The pattern captures the four
    // edges and the word.
    const QString xml = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    struct Box {
        double x1, y1, x2, y2;
        QString text;
    };
    std::vector<Box> words;
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    ASSERT_FALSE(words.empty());
    // A word that is not found adds a failure and returns an all-zero box, so the checks below
    // fail instead of reading an empty result.
    auto find = [&](const QString& text) {
        for (const Box& b : words)
            if (b.text == text) return b;
        ADD_FAILURE() << "not read back: " << text.toStdString();
        return Box{};
    };
    const Box harga = find(row[RekapColHarga - 1]), volume = find(row[RekapColVolume - 1]),
              total = find(row[RekapColTotal - 1]);
    // In points: the rules at 1450 and 1670 units lie 220 x 72 / 300 apart.
    EXPECT_LT(harga.x2, volume.x1);
    // The two columns' rules lie 220 units apart, 52.8 points. Less two 7-unit insets (3.36
    // points) and one point of slack, the gap must exceed 48.44 points.
    EXPECT_GT(volume.x2 - harga.x2, 220 * 72.0 / 300 - 2 * 7 * 72.0 / 300 - 1);
    EXPECT_LT(volume.x2, total.x1);
    // Every word between the frame's edges, the title's left edge being the frame's.
    const double left = words.front().x1, right = left + 2150 * 72.0 / 300;
    for (const Box& b : words) EXPECT_TRUE(b.x1 >= left - 0.5 && b.x2 <= right + 0.5) << b.text.toStdString();
}

// ---- Workbook ----------------------------------------------------------------------------------------

const char* kXlrdScript = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sh = book.sheet_by_index(0)
def rgb(i):
    c = book.colour_map.get(i)
    return list(c) if c else None
cells = {}
for r in range(sh.nrows):
    for c in range(sh.ncols):
        cell = sh.cell(r, c)
        xf = book.xf_list[cell.xf_index]
        f = book.font_list[xf.font_index]
        cells['%d,%d' % (r, c)] = {'t': cell.ctype, 'v': cell.value, 'size': f.height, 'bold': f.bold,
            'font': f.name, 'fmt': book.format_map[xf.format_key].format_str,
            'brd': [xf.border.top_line_style, xf.border.left_line_style, xf.border.right_line_style,
                    xf.border.bottom_line_style],
            'fill': rgb(xf.background.pattern_colour_index) if xf.background.fill_pattern else None,
            'wrap': xf.alignment.text_wrapped, 'valign': xf.alignment.vert_align, 'halign': xf.alignment.hor_align}
widths = [sh.colinfo_map[c].width / 256.0 if c in sh.colinfo_map else None for c in range(6)]
print(json.dumps({'names': book.sheet_names(), 'cells': cells, 'widths': widths,
                  'nrows': sh.nrows, 'scale': sh.scl_mag_factor if hasattr(sh, 'scl_mag_factor') else None}))
)";

// Runs the script with python3 on the workbook and parses the JSON it prints. Font heights come in
// twentieths of a point and column widths in characters. Output that does not parse gives an empty
// object, so each later lookup fails its check.
QJsonObject ReadWithXlrd(const QString& path) {
    const QByteArray out = RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kXlrdScript), path});
    return QJsonDocument::fromJson(out).object();
}

TEST_F(RecapReports, WorkbookReadsBackWithNumbersFormatsAndBorders) {
    // A price with decimals shows that the cell stores the full value while its format shows it
    // whole.
    TenagaList[1].Harga = 12345.678;  // L01
    TRekapDoc doc = Doc(2);
    // The chosen name already ends in the extension in capitals, so no second extension is added.
    const QString chosen = dir_.filePath(QStringLiteral("rekap tenaga.XLS"));
    dialogs_.files.push_back(chosen);
    ASSERT_TRUE(SaveRekapWorkbook(doc));
    // a name ending in the extension in capitals keeps it, once
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".xls")));
    EXPECT_TRUE(dialogs_.last().endsWith(QStringLiteral("rekap tenaga.XLS")));

    xls::XlsReader reader;
    ASSERT_TRUE(reader.open(chosen)) << reader.errorText().toStdString();
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("Rekapitulasi")});
    EXPECT_EQ(reader.cell(0, 0).text, RekapHeading(2));
    // Unlike the print, the workbook's project line has no space after the colon.
    EXPECT_EQ(reader.cell(1, 0).text, QStringLiteral("Pekerjaan :Gedung Kantor Desa"));
    EXPECT_EQ(reader.cell(2, 0).text, QStringLiteral("Total = ") + doc.totalText);
    EXPECT_EQ(reader.cell(4, 3).text, QStringLiteral("Jumlah"));
    EXPECT_EQ(reader.cell(6, 0).text, QStringLiteral("L01"));
    EXPECT_EQ(reader.cell(6, 2).number, 12345.678);  // the whole value, not the shown one
    EXPECT_EQ(reader.cell(6, 3).number, 154);
    EXPECT_NEAR(reader.cell(6, 5).number, 12345.678 * 154, 1e-6);
    EXPECT_EQ(reader.cell(7, 0).text, QStringLiteral("L02"));
    // Rows 0..5 are the heading rows, and L01 and L02 follow, eight rows in all.
    EXPECT_EQ(reader.rowCount(), 8);

    const QJsonObject x = ReadWithXlrd(chosen);
    const QJsonObject cells = x["cells"].toObject();
    const QJsonObject a1 = cells["0,0"].toObject();
    // 320 twentieths make a 16-point bold title. Row 1 is Calibri at 240, that is 12 points.
    EXPECT_EQ(a1["size"].toInt(), 320);
    EXPECT_EQ(a1["bold"].toInt(), 1);
    EXPECT_EQ(cells["1,0"].toObject()["font"].toString(), QStringLiteral("Calibri"));
    EXPECT_EQ(cells["1,0"].toObject()["size"].toInt(), 240);
    for (int c = 0; c < 6; ++c) {
        const QJsonObject h = cells[QStringLiteral("4,%1").arg(c)].toObject();
        // Header row 4 is filled, centred and has line style 1 on all four sides, as row 5 does.
        // The cells of row 7, the last row, align to the top.
        EXPECT_EQ(h["fill"].toArray(), (QJsonArray{255, 255, 0})) << c;
        EXPECT_EQ(h["halign"].toInt(), 2) << c;  // centred
        EXPECT_EQ(h["brd"].toArray(), (QJsonArray{1, 1, 1, 1})) << c;
        EXPECT_EQ(cells[QStringLiteral("5,%1").arg(c)].toObject()["brd"].toArray(), (QJsonArray{1, 1, 1, 1})) << c;
        EXPECT_EQ(cells[QStringLiteral("7,%1").arg(c)].toObject()["valign"].toInt(), 0) << c;  // top
    }
    // The price, quantity and amount use the grouped whole-number format, and the description
    // column wraps.
    for (int c : {2, 3, 5}) EXPECT_EQ(cells[QStringLiteral("6,%1").arg(c)].toObject()["fmt"].toString(), QStringLiteral("#,##0"));
    EXPECT_TRUE(cells["6,1"].toObject()["wrap"].toInt());
    const QJsonArray widths = x["widths"].toArray();
    const double expected[] = {6, 35, 12, 11, 8, 14};
    // The widths are in characters, each allowed half a character either way.
    for (int c = 0; c < 6; ++c) EXPECT_NEAR(widths[c].toDouble(), expected[c], 0.5) << c;

    const QString csv = dir_.filePath(QStringLiteral("rekap.csv"));
    // ssconvert turns the workbook into CSV as a third reader. A description must come through.
    RunTool(QStringLiteral("ssconvert"), {chosen, csv});
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Tukang batu"))) << text.toStdString();
}

TEST_F(RecapReports, LumpSumWorkbookHasTheNoteAndTheFilteredRowsOnly) {
    // Mode 6 has two rows. Dropping the first leaves the list as a search would show it, and only
    // that row is saved.
    TRekapDoc doc = Doc(6);
    ASSERT_EQ(doc.rows.size(), 2u);
    doc.rows.erase(doc.rows.begin());  // as a search would show it
    // The chosen name has no extension, so the workbook is written with ".xls" appended.
    const QString chosen = dir_.filePath(QStringLiteral("borongan"));
    dialogs_.files.push_back(chosen);
    ASSERT_TRUE(SaveRekapWorkbook(doc));
    // Exactly one save dialog is shown.
    EXPECT_EQ(dialogs_.fileTitles.size(), 1);
    xls::XlsReader reader;
    ASSERT_TRUE(reader.open(chosen + QStringLiteral(".xls")));
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("Borongan")});
    EXPECT_EQ(reader.cell(2, 0).text, BoronganNoteText());
    EXPECT_EQ(reader.cell(4, 3).text, QStringLiteral("Volume"));
    EXPECT_EQ(reader.cell(6, 0).text, QStringLiteral("B.1"));
    // The six heading rows plus the one remaining row make seven.
    EXPECT_EQ(reader.rowCount(), 7);
}

TEST_F(RecapReports, WorkbookOfAnEmptyListOrACancelledDialogWritesNothing) {
    TRekapDoc doc = Doc(2);
    // An empty path from the save dialog counts as cancelling: nothing is saved and no workbook is
    // left open in XlsBook.
    dialogs_.files.push_back(QString());  // cancel
    EXPECT_FALSE(SaveRekapWorkbook(doc));
    EXPECT_EQ(XlsBook, nullptr);
    doc.rows.clear();
    // An empty list is refused with the empty-list message.
    EXPECT_FALSE(SaveRekapWorkbook(doc));
    EXPECT_EQ(dialogs_.last(), RekapEmptyListMsgText());
    // Neither case leaves a file in the folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 0);
}

}  // namespace
