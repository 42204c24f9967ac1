// Long texts and large amounts on the printed RAB set, the method statement
// and the bid letter: every word stays on the page, inside the frame and
// inside its column, nothing is lost at a page break, and a closing block
// stays on one page. Drawn on the recording canvas at A4 and Letter, and once
// through Qt's PDF printer read back with pdftotext -bbox.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "documents/tender/bid_letter_print.h"
#include "documents/method/method_statement.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/print_rab_body.h"
#include "documents/rab/print_resource_lists.h"
#include "documents/paper/print_table.h"
#include "documents/rab/rab_print_set.h"
#include "documents/rab/rab_print_support.h"
#include "platform/qt_print_canvas.h"
#include "tests/documents/rab/rab_print_fixture.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::RunTool;

namespace {

int32_t S(int32_t n) { return ScaleToPrinter(n); }

// The smallest font a printed figure may take.
constexpr int kSmallestReadable = 6;

// ---- The long-text fixture --------------------------------------------------------------------

const QString kLongProject = QStringLiteral(
    "Pembangunan Gedung Serbaguna Dua Lantai beserta Pagar Keliling, Saluran Drainase, Jalan Lingkungan dan "
    "Penataan Halaman Kantor Kecamatan Tomia Timur di Kabupaten Wakatobi, Provinsi Sulawesi Tenggara (Tahap "
    "Lanjutan – Anggaran Perubahan)");
const QString kLongDivision = QStringLiteral(
    "PEKERJAAN STRUKTUR BETON BERTULANG MUTU fc' 25 MPa UNTUK PONDASI TELAPAK, SLOOF, KOLOM, BALOK, PLAT LANTAI "
    "DAN TANGGA TERMASUK BEKISTING, PEMBESIAN, PENGECORAN, PERAWATAN DAN PENGUJIAN KUAT TEKAN SILINDER");
const QString kLongMaterial = QStringLiteral(
    "Bahan tambah beton (admixture) jenis superplasticizer untuk menambah kelecakan dan mempercepat pengerasan, "
    "dosis sesuai rekomendasi pabrik, tambahan besar produksi di lapangan termasuk uji coba campuran (trial mix) "
    "dan pengiriman ke lokasi");
const QString kLongAnalysis = QStringLiteral(
    "Pasangan batu kali campuran 1 PC : 4 PP untuk pondasi menerus dan dinding penahan tanah setinggi dua meter "
    "lengkap dengan siar, plesteran sisi atas dan lubang rembesan (suling-suling) pipa PVC ø 2\" setiap 2 meter");

// The RAB fixture with long texts, prices and amounts in the millions and
// billions, and 24 divisions (Roman numerals up to XXIV).
void LoadLongFixture() {
    rabfx::Load();
    Proyek[0].Uraian = kLongProject;
    Proyek[0].Pendahulu = kLongProject;
    RabDivisi[0].Uraian = kLongDivision;
    for (int n = 4; n <= 25; ++n)
        RabDivisi.push_back(rabfx::Divisi(n, QStringLiteral("X%1").arg(n), QStringLiteral("PEKERJAAN LAIN-LAIN %1").arg(n)));
    for (TATM& m : MaterialList) {
        if (m.Kode == QLatin1String("M.01")) m.Uraian = kLongMaterial;
        if (m.Kode == QLatin1String("M.03")) m.Harga = 14750000;
    }
    AlatList[0].Harga = 2500000000.0;  // E.01: an amount in the billions
    for (TATM& a : AnalisisList)
        if (a.KodeAnalisis == QLatin1String("A.2")) a.Uraian = kLongAnalysis;
    for (TVorb& item : RabItems)
        if (item.KodeAnalisis == QLatin1String("A.2")) item.Uraian = kLongAnalysis;
    rabfx::PriceItems();
}

bool IsFigure(const QString& s) {
    static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9.,]*$"));
    return figure.match(s).hasMatch();
}

class PrintFit : public ::testing::TestWithParam<RecordingCanvas::Paper> {
protected:
    ScriptedDialogs dialogs;
    RecordingCanvas* canvas = nullptr;

    void SetUp() override {
        LoadLongFixture();
        ViewMode = 10;
        StandardVariant = 1;
        PrintWithKop = 0;
    }
    void TearDown() override { Printer.reset(); }

    RecordingCanvas& Print() {
        auto c = std::make_unique<RecordingCanvas>(300, GetParam());
        canvas = c.get();
        Printer = std::move(c);
        EXPECT_TRUE(PrintRabSet());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
        return *canvas;
    }
    int Width(const CanvasCall* t) const { return rabfx::WidthOf(*canvas, *t); }
    // The text calls between the first call drawing `from` and the first
    // drawing `to` after it (to the end when `to` is empty).
    std::vector<const CanvasCall*> Between(const QString& from, const QString& to = {}) const {
        std::vector<const CanvasCall*> out;
        bool in = false;
        for (const CanvasCall* t : canvas->texts()) {
            if (!in && t->text == from) in = true;
            else if (in && !to.isEmpty() && t->text == to) break;
            if (in) out.push_back(t);
        }
        return out;
    }
    // Every upright text lies between the frame's edges.
    void ExpectInsideFrame() const {
        int bad = 0;
        for (const CanvasCall* t : canvas->texts()) {
            if (t->font.orientation != 0 || t->text.trimmed().isEmpty()) continue;
            if (t->x() >= MarginLeft && t->x() + Width(t) <= PageRight) continue;
            if (++bad <= 5) ADD_FAILURE() << "outside the frame: " << t->describe().toStdString();
        }
        EXPECT_EQ(bad, 0);
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Paper, PrintFit,
                         ::testing::Values(RecordingCanvas::Paper::A4, RecordingCanvas::Paper::Letter),
                         [](const auto& info) { return info.param == RecordingCanvas::Paper::A4 ? "A4" : "Letter"; });

// Every long text of both models of the set stays on the page and inside
// the frame: the header's "Pekerjaan" and "Kegiatan" lines, the division
// titles, the analysis titles, model 2's "Jenis Pekerjaan".
TEST_P(PrintFit, LongTextsWrapInsideTheFrame) {
    for (const uint8_t variant : {uint8_t(1), uint8_t(0)}) {
        StandardVariant = variant;
        Print();
        ExpectInsideFrame();
        rabfx::ExpectInsidePrintableArea(*canvas);
        // Each word of the project's name is printed, in order.
        QStringList header;
        for (const CanvasCall* t : Between(QStringLiteral("Pekerjaan"), QStringLiteral("Lokasi")))
            if (t->text != QLatin1String("Pekerjaan")) header << t->text;
        EXPECT_EQ(header.join(QLatin1Char(' ')).simplified(), QStringLiteral(": ") + kLongProject)
            << "variant " << int(variant);
    }
}

// The division title of the RAB wraps inside the description column, and the
// Roman numerals of the RAB and the recapitulation stay in their number
// column, readable.
TEST_P(PrintFit, DivisionTitlesAndNumeralsStayInTheirColumns) {
    Print();
    const auto rab = Between(RabTitleText(), QStringLiteral("REKAPITULASI"));
    const int32_t titleX = MarginLeft + S(100), descriptionEnd = MarginLeft + S(1000);
    QStringList title;
    bool inTitle = false;
    for (const CanvasCall* t : rab) {
        if (t->x() == titleX) {
            EXPECT_LE(t->x() + Width(t), descriptionEnd) << t->describe().toStdString();
            if (t->text.startsWith(QStringLiteral("PEKERJAAN STRUKTUR"))) inTitle = true;
            if (inTitle) title << t->text;
        } else if (inTitle) {
            inTitle = false;
        }
    }
    EXPECT_GE(title.size(), 2);
    EXPECT_EQ(title.join(QLatin1Char(' ')), kLongDivision);

    static const QRegularExpression numeral(QStringLiteral("^[IVXL]+\\.?$"));
    int numerals = 0;
    const std::tuple<QString, QString, int32_t> documents[] = {
        {RabTitleText(), QStringLiteral("REKAPITULASI"), MarginLeft + S(90)},
        {QStringLiteral("REKAPITULASI"), QString(), MarginLeft + S(110)}};
    for (const auto& [from, to, right] : documents) {
        for (const CanvasCall* t : Between(from, to)) {
            if (!numeral.match(t->text).hasMatch() || t->x() > MarginLeft + S(100)) continue;
            ++numerals;
            EXPECT_LE(t->x() + Width(t), right) << t->describe().toStdString();
            EXPECT_GE(t->x(), MarginLeft) << t->describe().toStdString();
            EXPECT_GE(t->font.size, kSmallestReadable) << t->describe().toStdString();
        }
    }
    EXPECT_EQ(numerals, 2 * 24);  // each of the 24 divisions in the RAB and the recapitulation
    EXPECT_NE(canvas->findText(QStringLiteral("XXIV.")), nullptr);
}

// Model 1's price and amount columns hold amounts in the tens of millions
// and billions, and their headings, each between its own rules.
TEST_P(PrintFit, AnalysisFiguresStayInsideTheirColumns) {
    Print();
    const int32_t col[] = {MarginLeft + S(1350), MarginLeft + S(1600), MarginLeft + S(1900), PageRight - LineThick};
    const auto sheets = Between(QStringLiteral("ANALISA HARGA SATUAN PEKERJAAN"),
                                QStringLiteral("DAFTAR HARGA SATUAN PEKERJAAN"));
    int figures = 0;
    bool billions = false;
    for (const CanvasCall* t : sheets) {
        if (!IsFigure(t->text)) continue;
        const int32_t right = t->x() + Width(t);
        for (int k = 0; k < 3; ++k) {
            if (right <= col[k] || right > col[k + 1]) continue;
            ++figures;
            billions = billions || t->text.size() >= 16;
            EXPECT_GT(t->x(), col[k]) << t->describe().toStdString();
            EXPECT_GE(t->font.size, kSmallestReadable) << t->describe().toStdString();
        }
    }
    EXPECT_GT(figures, 20);
    EXPECT_TRUE(billions);
    EXPECT_NE(canvas->findText(FormatFloat(QStringLiteral("###,##0.#0"), 14750000.0 * 1.2)), nullptr);
    for (const CanvasCall* t : canvas->findTexts(QStringLiteral("Jumlah Harga"))) {
        if (t->x() < col[2]) continue;  // the other documents' headings
        EXPECT_LE(t->x() + Width(t), col[3]) << t->describe().toStdString();
    }
    const auto heading = canvas->findTexts(QStringLiteral("Jumlah Harga"));
    EXPECT_TRUE(std::any_of(heading.begin(), heading.end(), [&](auto* t) { return t->x() > col[2]; }));
}

// No column rule runs through a printed word anywhere in the set, in both
// models and both tender forms: the billions of the equipment list and the
// analysis forms stand inside their columns (set smaller where needed), the
// resource codes beside the descriptions, and model 2's "Jumlah Harga
// Pekerjaan ... (masuk pada Rekapitulasi ...)" wraps inside its column.
TEST_P(PrintFit, NoColumnRuleCrossesAPrintedWord) {
    for (const auto& [variant, mode] : {std::pair{1, 10}, std::pair{0, 10}, std::pair{0, 11}, std::pair{1, 12}}) {
        StandardVariant = uint8_t(variant);
        ViewMode = uint8_t(mode);
        Print();
        const QStringList crossed = rabfx::TextsCrossedByRules(*canvas, canvas->texts());
        EXPECT_TRUE(crossed.isEmpty()) << "variant " << variant << " mode " << mode << ": " << crossed.size()
                                       << "\n" << crossed.mid(0, 8).join(QLatin1Char('\n')).toStdString();
        ExpectInsideFrame();
        for (const CanvasCall* t : canvas->texts()) EXPECT_GE(t->font.size, kSmallestReadable) << t->describe().toStdString();
        if (mode == 10) {
            // Every figure is there whole, on one line or over two.
            const QString billions = FormatFloat(AmountDisplayFormat(), 2500000000.0);
            QString all;
            for (const CanvasCall* t : canvas->texts()) all += t->text;
            EXPECT_TRUE(all.contains(billions)) << billions.toStdString();
        }
    }
}

// A division of the recapitulation that goes whole to the next page is
// printed in the rows' font, not in the 12-point font of the header above it.
TEST_P(PrintFit, RecapitulationRowsKeepTheirFontAcrossAPageBreak) {
    for (TVorb& d : RabDivisi) d.Uraian = kLongDivision.left(120);
    for (int n = 26; n <= 38; ++n)
        RabDivisi.push_back(rabfx::Divisi(n, QStringLiteral("X%1").arg(n), kLongDivision.left(120)));
    Print();
    const auto rekap = Between(QStringLiteral("REKAPITULASI"), QStringLiteral("Terbilang :"));
    ASSERT_FALSE(rekap.empty());
    int rows = 0;
    bool broke = false;
    for (const CanvasCall* t : rekap) {
        broke = broke || t->page != rekap.front()->page;
        if (!kLongDivision.contains(t->text.simplified()) || t->text.simplified().size() < 10) continue;
        ++rows;
        EXPECT_EQ(t->font.size, 10) << t->describe().toStdString();
    }
    EXPECT_TRUE(broke);
    EXPECT_GE(rows, 2 * 38);
    // The labels below the divisions too.
    for (const CanvasCall* t : rekap)
        if (t->text.startsWith(QStringLiteral(" (A)")) || t->text.startsWith(QStringLiteral(" (C)"))) {
            EXPECT_EQ(t->font.size, 10) << t->describe().toStdString();
        }
}

// A description wrapped across a page break of a price list keeps the word
// that waits for the next line: the header printed after the break does not
// take its place (the labour list's "Keterangan", the tender list's
// "Merk/Spesifikasi").
TEST_P(PrintFit, WrappedDescriptionKeepsItsWordsAcrossAPageBreak) {
    for (const uint8_t mode : {uint8_t(10), uint8_t(11)}) {
        ViewMode = mode;
        auto c = std::make_unique<RecordingCanvas>(300, GetParam());
        canvas = c.get();
        Printer = std::move(c);
        ASSERT_TRUE(BeginPrintJob(QStringLiteral("daftar")));
        ColPos[0] = MarginLeft + LineThick;
        ColPos[1] = MarginLeft + S(100);
        ColPos[2] = MarginLeft + S(1150);
        ColPos[3] = MarginLeft + S(1300);
        ColPos[4] = MarginLeft + S(1500);
        ColPos[5] = MarginLeft + S(1750);
        ColPos[6] = PageRight - LineThick;
        RowTop = MarginTop;
        RekapList = {rabfx::Price(akMaterial, "M.01", kLongMaterial, "ltr", 85000)};
        Printer->setFontSize(10);
        CurY = PageLimit() - RowHeight1 + 1;  // the second line falls below the page limit
        PrintResourceRows();
        QStringList words;
        for (const CanvasCall* t : canvas->texts())
            if (t->x() == ColPos[1] + LineThick) words << t->text;
        EXPECT_EQ(words.join(QLatin1Char(' ')).simplified(), kLongMaterial) << "mode " << int(mode);
        const QString heading = mode == 11 ? QStringLiteral("Merk/Spesifikasi") : QStringLiteral("Keterangan");
        const CanvasCall* h = canvas->findText(heading);
        ASSERT_NE(h, nullptr) << heading.toStdString();
        EXPECT_EQ(h->page, 2);
        // The row goes on below the header, in the row's font.
        for (const CanvasCall* t : canvas->texts())
            if (t->page == 2 && t->x() == ColPos[1] + LineThick) {
                EXPECT_GT(t->y(), h->y());
                EXPECT_EQ(t->font.size, 10);
            }
        Printer.reset();
    }
}

// The printed method statement is wrapped to the paper, whatever the view:
// every word of a long line is printed, none past the frame's right edge.
TEST_P(PrintFit, MethodStatementWrapsToThePaper) {
    Proyek[0].Kode = QStringLiteral("PRJ-01");
    auto c = std::make_unique<RecordingCanvas>(300, GetParam());
    canvas = c.get();
    dialogs.printer = [&c] { return std::move(c); };
    const QString indented = QStringLiteral("    ") + kLongMaterial;
    const QString url = QStringLiteral("https://contoh.go.id/") + QString(120, QLatin1Char('x'));
    PrintMetodeLines({QStringLiteral("METODE PELAKSANAAN"), QStringLiteral("PEKERJAAN ") + kLongProject.toUpper(),
                      indented, url});
    ExpectInsideFrame();
    QStringList all;
    for (const CanvasCall* t : canvas->texts()) all << t->text;
    EXPECT_GT(all.size(), 7);
    QString expected = QStringLiteral("METODE PELAKSANAAN PEKERJAAN ") + kLongProject.toUpper() + indented + url;
    EXPECT_EQ(all.join(QString()).remove(QLatin1Char(' ')), expected.remove(QLatin1Char(' ')));
    // The indent of a line stays on its first printed line.
    EXPECT_TRUE(all.join(QLatin1Char('|')).contains(QStringLiteral("|    Bahan tambah")));
}

// The closing block of the bid letter (place and date, company, the room
// for the signature, signer and position) is printed on one page wherever
// the letter's body ends.
TEST_P(PrintFit, BidLetterKeepsItsClosingBlockOnOnePage) {
    const QStringList closing = {QString(), QStringLiteral("Kendari, 14 Desember 2024"), QStringLiteral("PT Maju Jaya"),
                                 QString(), QString(), QString(), QString(), QString(), QString(),
                                 QStringLiteral("Ir. Budi Santoso"), QStringLiteral("Direktur Utama")};
    int moved = 0, kept = 0;
    RecordingCanvas measure(300);
    measure.setFontName(QStringLiteral("calibri"));
    measure.setFontSize(12);
    const int lineHeight = measure.textHeight(QStringLiteral("Xg"));
    for (int body = 30; body <= 60; ++body) {
        auto c = std::make_unique<RecordingCanvas>(300, GetParam());
        canvas = c.get();
        Printer = std::move(c);
        QStringList lines;
        for (int i = 1; i <= body; ++i) lines << QStringLiteral("Baris isi surat %1").arg(i);
        ASSERT_TRUE(PrintPenawaranLetter(lines + closing, QImage()));
        const CanvasCall* place = canvas->findText(closing[1]);
        const CanvasCall* company = canvas->findText(closing[2]);
        const CanvasCall* signer = canvas->findText(closing[9]);
        const CanvasCall* position = canvas->findText(closing[10]);
        ASSERT_TRUE(place && company && signer && position);
        EXPECT_EQ(place->page, position->page) << body;
        EXPECT_EQ(company->page, signer->page) << body;
        // The body is not held back: a line stays on the page when it ends
        // above the frame's bottom edge.
        const int frameBottom = canvas->pageHeight() - S(150);
        const CanvasCall* last = canvas->findText(QStringLiteral("Baris isi surat %1").arg(body));
        EXPECT_EQ(last->page, S(500) + (body - 1) * S(55) + lineHeight > frameBottom ? 2 : 1) << body;
        // The block moves only when its last line would not fit: a short
        // letter keeps it on the first page.
        const int placeY = S(500) + (body + 1) * S(55);
        const bool fits = placeY + 9 * S(55) + lineHeight <= frameBottom;
        if (last->page == 1) {
            EXPECT_EQ(place->page, fits ? 1 : 2) << body;
        }
        moved += place->page == 2 && last->page == 1;
        kept += place->page == 1 && placeY + 9 * S(55) + lineHeight > canvas->pageHeight() - S(300);
        Printer.reset();
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(kept, 0);  // blocks that reach into the bottom reserve and still fit stay
}

// ---- Read back from a PDF ------------------------------------------------------------------------

namespace {

struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};

// The words of each page, as pdftotext -bbox gives them.
std::vector<std::vector<Word>> PdfWords(const QString& path) {
    const QString xml = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::vector<Word>> pages;
    for (const QString& chunk : xml.split(page).mid(1)) {
        pages.emplace_back();
        for (auto it = word.globalMatch(chunk); it.hasNext();) {
            const auto m = it.next();
            pages.back().push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                    m.captured(4).toDouble(), m.captured(5)});
        }
    }
    return pages;
}

}  // namespace

// The long-text set through Qt's PDF printer: on every page every word lies
// between the frame's edges (found from the centred title of the RAB), and
// the project's whole name can be read back.
TEST_P(PrintFit, PdfOfTheLongTextSetKeepsEveryWordInsideTheFrame) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rab.pdf"));
    Printer = QtPrintCanvas::pdfFile(path, 300, GetParam() == RecordingCanvas::Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
    ASSERT_TRUE(PrintRabSet());
    Printer.reset();
    // BG_KEEP_OUTPUT=<folder> keeps the file for a look at it.
    if (const QByteArray keep = qgetenv("BG_KEEP_OUTPUT"); !keep.isEmpty())
        QFile::copy(path, QString::fromLocal8Bit(keep) + QStringLiteral("/rab-panjang.pdf"));
    const auto pages = PdfWords(path);
    ASSERT_GT(pages.size(), 7u);
    // "RENCANA ANGGARAN BIAYA" is centred between the frame's edges.
    double offset = 0;
    bool found = false;
    for (const auto& page : pages)
        for (size_t i = 0; i + 2 < page.size(); ++i)
            if (!found && page[i].text == QLatin1String("RENCANA") && page[i + 2].text == QLatin1String("BIAYA")) {
                offset = (page[i].xMin + page[i + 2].xMax) / 2 - (200 + 2350) / 2.0 * 72 / 300;
                found = true;
            }
    ASSERT_TRUE(found);
    const double left = offset + 200 * 72.0 / 300 - 0.5, right = offset + 2350 * 72.0 / 300 + 0.5;
    int bad = 0;
    QString text;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const Word& w : pages[p]) {
            text += w.text + QLatin1Char(' ');
            if (w.xMin >= left && w.xMax <= right) continue;
            if (++bad <= 5) ADD_FAILURE() << "page " << p + 1 << ": \"" << w.text.toStdString() << "\" " << w.xMin << ".." << w.xMax;
        }
    EXPECT_EQ(bad, 0);
    // Every word of the long names is read back (those without the letter
    // pairs a font may print as one glyph).
    const QStringList read = text.split(QLatin1Char(' '));
    for (const QString& source : {kLongProject, kLongMaterial, kLongDivision})
        for (const QString& w : source.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            static const QRegularExpression joined(QStringLiteral("ti|ft|fi|fl|ff|tt|'"));
            if (!w.contains(joined)) {
                EXPECT_TRUE(read.contains(w)) << w.toStdString();
            }
        }
    EXPECT_FALSE(text.contains(QStringLiteral("Keterangan")) && text.contains(QStringLiteral("Keteranganbesar")));
}
