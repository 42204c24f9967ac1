// A stored text with kept bytes (a Windows-1252 "é" and "³", a character cut
// at the end of its field) reaches every output in its shown form: the
// workbook as xlrd reads it, the PDFs as pdftotext reads them, the printed
// page, the painted picture and the window's cells and labels, never as a
// lone surrogate.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/records.h"
#include "core/textutil.h"
#include "platform/printed_text.h"
#include "platform/shown_text.h"
#include "platform/painter_canvas.h"
#include "platform/pdf.h"
#include "platform/qt_print_canvas.h"
#include "platform/xls_writer.h"
#include "tests/support/recording_canvas.h"

#include "tests/support/test_files.h"

using testfiles::RunTool;

namespace {

// "Beton café 1 m³ – fc' ≥ 19,3 MPa" with é and ³ as Windows-1252 bytes, the
// dash and the sign as UTF-8, and the first byte of a cut "é" at the end.
const QByteArray kStored("Beton caf\xE9 1 m\xB3 \xE2\x80\x93 fc' \xE2\x89\xA5 19,3 MPa\xC3");
const QString kShown = QStringLiteral("Beton caf\u00E9 1 m\u00B3 \u2013 fc' \u2265 19,3 MPa");

QString Stored() { return DecodeStoredText(kStored); }

QString PdfText(const QString& path) {
    return QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")}))
        .trimmed();
}

}  // namespace

// The cut rule is the whole field's: a stored field broken into lines, or
// trimmed, keeps every character, and a title in capitals keeps its letters.
TEST(ShownText, TheCutRuleLooksAtTheWholeFieldOnly) {
    struct Case {
        const char* rule;
        QByteArray stored;
        int width;          // in characters
        QString shown;      // the whole field as every output shows it
        QString capitals;   // ShownUpper
    };
    const Case cases[] = {
        {"a Windows-1252 \"\u00E9\" ends a wrapped line", "Lantai caf\xE9 selasar", 11,
         QStringLiteral("Lantai caf\u00E9 selasar"), QStringLiteral("LANTAI CAF\u00C9 SELASAR")},
        {"a Windows-1252 \"\u00E9\" before the field's trailing blanks", "Caf\xE9  ", 100, QStringLiteral("Caf\u00E9  "),
         QStringLiteral("CAF\u00C9  ")},
        {"the same letter ending the field is a cut character", "Lantai caf\xE9", 11, QStringLiteral("Lantai caf"),
         QStringLiteral("LANTAI CAF")},
        {"a UTF-8 character cut at the field's end, wrapped", "Galian tanah biasa \xE2\x80", 8,
         QStringLiteral("Galian tanah biasa "), QStringLiteral("GALIAN TANAH BIASA ")},
        {"Windows-1252 letters inside every line", "m\xB3 caf\xE9 \x96 caf\xE9 m\xB2 caf\xE9 x", 6,
         QStringLiteral("m\u00B3 caf\u00E9 \u2013 caf\u00E9 m\u00B2 caf\u00E9 x"),
         QStringLiteral("M\u00B3 CAF\u00C9 \u2013 CAF\u00C9 M\u00B2 CAF\u00C9 X")},
    };
    const auto chars = [](const QString& t) { return double(t.size()); };
    for (const Case& c : cases) {
        const QString stored = DecodeStoredText(c.stored);
        EXPECT_EQ(DisplayText(stored), c.shown) << c.rule;
        EXPECT_EQ(ShownUpper(stored), c.capitals) << c.rule;
        EXPECT_FALSE(ShownUpper(stored).contains(QChar(0xFFFD))) << c.rule;
        // Wrapped, each line as a printer shows it: the words of the whole field.
        const QStringList lines = WrapWordLines(SplitWordsKeepingBlank(stored), c.width, chars, 0);
        EXPECT_GT(lines.size(), c.width < 100 ? 1 : 0) << c.rule;
        QStringList printed;
        for (const QString& line : lines) printed << DisplayText(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_EQ(printed, c.shown.split(QLatin1Char(' '), Qt::SkipEmptyParts)) << c.rule;
    }
}

TEST(ShownText, TheFixtureHoldsKeptBytes) {
    EXPECT_FALSE(Stored().isValidUtf16());
    EXPECT_EQ(EncodeStoredText(Stored()), kStored);
    EXPECT_EQ(DisplayText(Stored()), kShown);
}

TEST(ShownText, WorkbookCellReadByXlrd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rab.xls"));
    xls::XlsWorkbook book;
    xls::XlsWorksheet& sheet = book.addWorksheet(QStringLiteral("RAB"));
    sheet.writeText(0, 0, Stored());
    book.save(path);
    const QByteArray out = RunTool(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"),
                                QStringLiteral("import sys, xlrd\n"
                                               "b = xlrd.open_workbook(sys.argv[1])\n"
                                               "sys.stdout.buffer.write(b.sheet_by_index(0).cell_value(0, 0)"
                                               ".encode('utf-8'))\n"),
                                path});
    EXPECT_EQ(QString::fromUtf8(out), kShown);
}

TEST(ShownText, LibharuPdfReadByPdftotext) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jadwal.pdf"));
    PdfDocument pdf;
    pdf.addPage(600, 200);
    pdf.setFont(QStringLiteral("Times-Roman"), 12);
    pdf.textOut(20, 100, Stored());
    EXPECT_DOUBLE_EQ(pdf.textWidth(Stored()), pdf.textWidth(kShown));
    QString error;
    ASSERT_TRUE(pdf.save(path, &error)) << error.toStdString();
    EXPECT_EQ(PdfText(path), kShown);
}

TEST(ShownText, PrintedPdfReadByPdftotext) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cetak.pdf"));
    auto c = QtPrintCanvas::pdfFile(path, 300, QPageSize::A4);
    c->beginDoc(QStringLiteral("Uji"));
    c->setBrushClear();
    c->textOut(300, 300, Stored());
    EXPECT_EQ(c->textWidth(Stored()), c->textWidth(kShown));
    c->endDoc();
    EXPECT_EQ(PdfText(path), kShown);
}

TEST(ShownText, PrintedPageOnTheRecordingCanvas) {
    RecordingCanvas c(300, RecordingCanvas::Paper::A4);
    c.beginDoc(QStringLiteral("Uji"));
    c.textOut(100, 100, Stored());
    c.endDoc();
    EXPECT_EQ(c.textStrings(), QStringList{kShown});
    EXPECT_EQ(c.textWidth(Stored()), c.textWidth(kShown));
}

// The picture of a stored text is the picture of its shown form.
TEST(ShownText, PaintedPicture) {
    auto paint = [](const QString& text) {
        QImage img(700, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        PainterCanvas c(p, 96, img.width(), img.height());
        c.setBrushClear();
        c.textOut(5, 5, text);
        p.end();
        return img;
    };
    const QImage shown = paint(kShown);
    EXPECT_NE(shown, paint(QStringLiteral("Beton caf")));  // the text does draw
    EXPECT_EQ(paint(Stored()), shown);
}

// A window's table cell and label show the shown form and keep the stored
// text, so that saving it back writes the same bytes.
TEST(ShownText, WindowCellAndLabel) {
    auto table = [](const QString& text) {
        QTableWidget t(1, 1);
        t.resize(700, 80);
        t.setColumnWidth(0, 650);
        t.setItem(0, 0, new QTableWidgetItem(text));
        return t.grab().toImage();
    };
    const QImage shownCell = table(kShown);
    EXPECT_NE(shownCell, table(QStringLiteral("Beton")));
    EXPECT_EQ(table(Stored()), shownCell);

    QTableWidget t(1, 1);
    t.setItem(0, 0, new QTableWidgetItem(Stored()));
    EXPECT_EQ(EncodeStoredText(t.item(0, 0)->text()), kStored);

    auto label = [](const QString& text) {
        QLabel l(text);
        l.resize(700, 30);
        return l.grab().toImage();
    };
    EXPECT_EQ(label(Stored()), label(kShown));
}

// A printed line shows a tab and every other control character as a blank,
// as a window's cell does, and keeps every other character of the shown form.
TEST(PrintedText, ControlCharactersPrintAsBlanks) {
    const QString kept = QStringLiteral("caf") + QChar(char16_t(0xDC00 + 0xE9));  // "café" kept as its byte
    const struct {
        QString stored, printed;
    } cases[] = {
        {QStringLiteral("beton\tK-250"), QStringLiteral("beton K-250")},
        {QStringLiteral("a\r\nb\x01" "c\x1F"), QStringLiteral("a  b c ")},
        {QStringLiteral("x") + QChar(0x7F) + QChar(0x85) + QChar(0x9F) + QStringLiteral("y"), QStringLiteral("x   y")},
        {kept + QStringLiteral("\t1"), QStringLiteral("caf\u00E9 1")},
        {QStringLiteral("m\u00B3 \u2013 \u20AC"), QStringLiteral("m\u00B3 \u2013 \u20AC")},  // no control: as shown
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintedText(c.stored), c.printed) << c.stored.toStdString();
    // A Windows-1252 byte 0x80..0x9F kept in a stored text is its character, no control.
    EXPECT_EQ(PrintedText(QStringLiteral("x") + QChar(char16_t(0xDC80))), QStringLiteral("x\u20AC"));
}
