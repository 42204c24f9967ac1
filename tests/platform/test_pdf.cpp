#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/pdf.h"

#include "tests/support/test_files.h"

using testfiles::ReadBytes;
using testfiles::RunTool;

namespace {

QImage RenderPage(const QString& pdf) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"),
        {"-r", "72", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, stem});
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(Pdf, ColourValuesHaveRedInTheLowestByte) {
    EXPECT_EQ(PdfDocument::colorFromValue(255), QColor(255, 0, 0));
    EXPECT_EQ(PdfDocument::colorFromValue(65535), QColor(255, 255, 0));
    EXPECT_EQ(PdfDocument::colorFromValue(16711680), QColor(0, 0, 255));
    EXPECT_EQ(PdfDocument::colorFromValue(0), QColor(0, 0, 0));
}

TEST(Pdf, TextWidthsOfTheBuiltInFaces) {
    PdfDocument pdf;
    // The faces print with their TrueType twins (Liberation), whose widths
    // the file gives in whole 1/1000 em cut down from the font's own units:
    // a few thousandths of an em below the built-in face's here and there.
    // Helvetica widths in 1/1000 em: H 722, e 556, l 222, o 556.
    pdf.setFont(QStringLiteral("Arial"), 10);
    EXPECT_EQ(pdf.fontName(), QStringLiteral("Helvetica"));
    EXPECT_NEAR(pdf.textWidth(QStringLiteral("Hello")), 22.78, 0.05);
    // Times-Roman: H 722, e 444, l 278, o 500.
    pdf.setFont(QStringLiteral("Times-Roman"), 12);
    EXPECT_NEAR(pdf.textWidth(QStringLiteral("Hello")), 2.222 * 12, 0.05);
    pdf.setFont(QStringLiteral("Times-bold"), 12);
    EXPECT_EQ(pdf.fontName(), QStringLiteral("Times-Bold"));
    EXPECT_EQ(pdf.textWidth(QString()), 0.0);
    EXPECT_FALSE(pdf.failed());
}

TEST(Pdf, PageTextLinesAndSaving) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jadwal.pdf"));
    PdfDocument pdf;
    pdf.addPage(805, 777);
    pdf.setFont(QStringLiteral("Arial"), 16);
    pdf.textOut(300, 727, QStringLiteral("PENJADWALAN PROYEK"));
    pdf.setFont(QStringLiteral("Times-Roman"), 12);
    pdf.textOut(70, 691, QStringLiteral("Pekerjaan : Rehab Gedung Café"));
    pdf.setFont(QStringLiteral("Times-bold"), 12);
    pdf.textOut(70, 100, QStringLiteral("Ir. Budi"));
    // A black rule, a yellow bar of width 12 and a red dashed line of width 2.
    pdf.setLineWidth(0);
    pdf.line(20, 600, 785, 600);
    pdf.setLineWidth(12);
    pdf.moveTo(100, 500);
    pdf.lineTo(400, 500);
    pdf.setStrokeColor(PdfDocument::colorFromValue(65535));  // colour set inside the path
    pdf.stroke();
    pdf.setLineWidth(2);
    pdf.setStrokeColor(PdfDocument::colorFromValue(255));
    pdf.setDash({5, 1}, 1);
    pdf.line(100, 400, 400, 400);
    pdf.setDash({}, 0);
    pdf.setStrokeColor(Qt::black);
    pdf.setLineWidth(1);
    pdf.rectangle(500, 300, 100, 50);
    QString error;
    ASSERT_TRUE(pdf.save(path, &error)) << error.toStdString();
    EXPECT_FALSE(QDir(dir.path()).entryList(QDir::Files).contains("jadwal.pdf.tmp"));

    const QString info = QString::fromUtf8(RunTool("pdfinfo", {path}));
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+805 x 777 pts"))) << info.toStdString();
    const QString text = QString::fromUtf8(RunTool("pdftotext", {"-layout", path, "-"}));
    EXPECT_TRUE(text.contains("PENJADWALAN PROYEK")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pekerjaan : Rehab Gedung Café"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Ir. Budi"));
    // The faces print with their TrueType twins of the same widths.
    const QString fonts = QString::fromUtf8(RunTool("pdffonts", {path}));
    EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains("LiberationSerif-Bold")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QRegularExpression("LiberationSerif(-Regular)?\\s"))) << fonts.toStdString();

    // Rendered at 72 dpi the picture's y runs downward: y_img = 777 - y.
    const QImage page = RenderPage(path);
    ASSERT_EQ(page.size(), QSize(805, 777));
    const QRgb bar = page.pixel(250, 777 - 500);
    EXPECT_GT(qRed(bar), 200);
    EXPECT_GT(qGreen(bar), 200);
    EXPECT_LT(qBlue(bar), 80);
    EXPECT_GT(qRed(page.pixel(250, 777 - 505)), 200);  // 12 wide
    int red = 0, gap = 0;
    for (int x = 105; x < 395; ++x) {
        const QRgb p = page.pixel(x, 777 - 400);
        if (qRed(p) > 200 && qGreen(p) < 90) ++red;
        if (qGray(p) > 200) ++gap;
    }
    EXPECT_GT(red, 150);
    EXPECT_GT(gap, 20);
    EXPECT_LT(qGray(page.pixel(550, 777 - 300)), 128);  // rectangle bottom edge
    EXPECT_GT(qGray(page.pixel(550, 777 - 325)), 200);  // not filled
}

// Descriptions hold characters beyond Windows Latin-1 ("≥"): each face is an
// embedded TrueType font written in UTF-8, so every character prints, and a
// text is as wide on the page as textWidth says.
TEST(Pdf, EveryCharacterOfADescriptionPrints) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jadwal.pdf"));
    const QStringList texts = {QStringLiteral("fc' \u2265 19,3 MPa"), QStringLiteral("m\u00B2"), QStringLiteral("m\u00B3"),
                               QStringLiteral("Caf\u00E9"), QStringLiteral("\u2013")};
    const QStringList faces = {QStringLiteral("Times-Roman"), QStringLiteral("Times-bold"), QStringLiteral("Arial")};
    PdfDocument pdf;
    pdf.addPage(600, 400);
    QHash<QString, double> widths;
    for (int f = 0; f < faces.size(); ++f) {
        pdf.setFont(faces[f], 12);
        EXPECT_FALSE(pdf.fontFile().isEmpty()) << faces[f].toStdString();
        for (int t = 0; t < texts.size(); ++t) {
            pdf.textOut(20 + 180 * f, 350 - 40 * t, texts[t]);
            widths.insert(faces[f] + texts[t], pdf.textWidth(texts[t]));
        }
    }
    QString error;
    ASSERT_TRUE(pdf.save(path, &error)) << error.toStdString();

    const QString fonts = QString::fromUtf8(RunTool("pdffonts", {path}));
    const QStringList rows = fonts.split(QLatin1Char('\n')).mid(2).filter(QRegularExpression("\\S"));
    EXPECT_EQ(rows.size(), 3) << fonts.toStdString();
    for (const QString& row : rows) {
        EXPECT_TRUE(row.contains("TrueType")) << row.toStdString();
        EXPECT_TRUE(row.contains(QRegularExpression("\\byes\\s+yes\\s+yes\\b"))) << row.toStdString();  // emb sub uni
    }
    QProcess reader;  // the text map is one a reader takes without complaint
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_EQ(reader.readAllStandardError(), QByteArray());
    for (const QString& t : texts) EXPECT_EQ(text.count(t), 3) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('?')));

    // The box pdftotext gives a one-word text is as wide as textWidth.
    const QString bbox = QString::fromUtf8(RunTool("pdftotext", {"-bbox", path, "-"}));
    const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
                                                 "yMax=\"[0-9.]+\">([^<]+)<"));
    int checked = 0;
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        const double x = m.captured(1).toDouble();
        const QString face = faces.value(int(x - 20 + 1) / 180);
        const QString w = m.captured(3);
        if (!widths.contains(face + w)) continue;
        EXPECT_NEAR(m.captured(2).toDouble() - x, widths.value(face + w), 0.05) << w.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 12);  // m², m³, Café and – in the three faces
}

TEST(Pdf, LibraryErrorsBecomeAClearFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("besar.pdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older pdf");
    }
    {
        PdfDocument pdf;
        pdf.addPage(805, 20000);  // above the 14400 points a page may have
        EXPECT_TRUE(pdf.failed());
        pdf.setFont(QStringLiteral("Times-Roman"), 12);
        pdf.textOut(10, 10, QStringLiteral("tidak digambar"));  // ignored, no crash
        pdf.line(0, 0, 10, 10);
        QString error;
        EXPECT_FALSE(pdf.save(path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("ukuran halaman"))) << error.toStdString();
    }
    EXPECT_EQ(ReadBytes(path), QByteArray("older pdf"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    PdfDocument unknownFont;
    unknownFont.addPage(100, 100);
    unknownFont.setFont(QStringLiteral("Wingdings"), 12);
    QString error;
    EXPECT_FALSE(unknownFont.save(dir.filePath("f.pdf"), &error));
    EXPECT_TRUE(error.contains("Wingdings"));
    EXPECT_FALSE(QFile::exists(dir.filePath("f.pdf")));

    PdfDocument noPage;
    EXPECT_FALSE(noPage.save(dir.filePath("kosong.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());

    PdfDocument textFirst;
    textFirst.textOut(1, 1, QStringLiteral("x"));
    EXPECT_TRUE(textFirst.failed());

    PdfDocument fine;
    fine.addPage(100, 100);
    EXPECT_FALSE(fine.save(dir.filePath("no/such/folder.pdf"), &error));
    EXPECT_TRUE(error.contains("folder.pdf"));
}
