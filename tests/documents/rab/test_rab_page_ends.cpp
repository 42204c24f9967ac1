// Where the printed bill meets the page end, on real bills of many
// divisions: road-and-bridge bills of 1 to 10 divisions with 1 to 40 items
// in the last (tests/support/road_bill.h), on A4, Letter, F4 and Legal, in
// the unit-price list, the RAB and the recapitulation of every variant
// (RAB models 1 and 2, the two tender forms in both models). Drawn on the
// recording canvas, one variant and paper per test. No division heading
// stands alone at a page's foot, no page holds a table's header without a
// row, and the closing block stands on one page. One bill that broke both
// ways is printed once more through Qt's PDF printer on Legal and read back
// with pdftotext -bbox.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/print_rab_body.h"
#include "documents/rab/print_rekap.h"
#include "documents/rab/print_resource_lists.h"
#include "documents/rab/print_unit_price_list.h"
#include "platform/qt_print_canvas.h"
#include "tests/core/global_state.h"
#include "tests/support/page_end_checks.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/road_bill.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_files.h"

namespace {

struct Paper {
    const char* name;
    int width, height;  // dots at 300 per inch, the whole sheet (a PDF printer's page)
};
const Paper kPapers[] = {{"A4", 2480, 3508}, {"Letter", 2550, 3300}, {"F4", 2539, 3898}, {"Legal", 2550, 4200}};

struct Variant {
    const char* name;
    uint8_t viewMode;
    uint8_t model;  // StandardVariant: 1 model 1, 0 model 2
    uint8_t kop;    // PrintWithKop, as the commands set it
};
const Variant kVariants[] = {{"rab_model1", 10, 1, 0},    {"rab_model2", 10, 0, 0},    {"lelang_biasa_model1", 12, 1, 1},
                             {"lelang_biasa_model2", 12, 0, 1}, {"lelang_rekap_model1", 11, 1, 1}, {"lelang_rekap_model2", 11, 0, 1}};

const QSet<QString>& HeaderWords() {
    static const QSet<QString> words = {"No.",        "Uraian Pekerjaan", "Satuan",    "Keterangan", "Kode",
                                        "Harga Satuan", "Analisis",       "(Rupiah)",  "Jumlah Harga", "Perkiraan",
                                        "Kode mata",  "Pembayaran",       "Kuantitas"};
    return words;
}

QSet<QString> ClosingTexts() {
    return {TanggalLine, PerusahaanRec.front().Uraian, PenandaTanganRec.front().Uraian, JabatanRec.front().Uraian,
            QStringLiteral(".............., ......................"), QStringLiteral("PT/CV............................."),
            QString(36, QLatin1Char('.')), QStringLiteral("Direktur")};
}

// The unit-price list, the RAB and the recapitulation as the set prints
// them, one job.
void PrintBillParts() {
    ASSERT_TRUE(BeginPrintJob(QStringLiteral("Bangrava Rab")));
    PrintHargaSatuanList();
    PrintRabBody();
    PrintRekap();
    Printer->endDoc();
}

// What is wrong with the page ends of one recorded job.
QStringList PageEndFaults(const RecordingCanvas& c) {
    const size_t prices = pageends::FindText(c, QStringLiteral("DAFTAR HARGA SATUAN PEKERJAAN"));
    const size_t rab = pageends::FindText(c, QStringLiteral("RENCANA ANGGARAN BIAYA"), prices);
    const size_t rekap = pageends::FindText(c, QStringLiteral("REKAPITULASI"), rab);
    QStringList faults;
    if (prices >= c.calls.size() || rab >= c.calls.size() || rekap >= c.calls.size()) return {"a part is missing"};
    QStringList headings;
    for (const TVorb& d : RabDivisi) headings << d.Uraian;
    faults << pageends::HeadingsAlone(c, headings, rab, rekap);
    const QSet<QString> closing = ClosingTexts();
    const QString uraian = QStringLiteral("Uraian Pekerjaan");
    for (const auto& [from, to, part] : {std::tuple{prices, rab, "daftar harga satuan"}, std::tuple{rab, rekap, "RAB"},
                                         std::tuple{rekap, c.calls.size(), "rekapitulasi"}}) {
        for (const QString& f : pageends::BareHeaderPages(c, uraian, HeaderWords(), closing, from, to))
            faults << QString::fromUtf8(part) + QStringLiteral(", ") + f;
        const QString first = ViewMode == 10 ? TanggalLine : QStringLiteral(".............., ......................");
        const QString last = ViewMode == 10 ? JabatanRec.front().Uraian : QStringLiteral("Direktur");
        for (const QString& f : pageends::SplitBlocks(c, first, last, from, to))
            faults << QString::fromUtf8(part) + QStringLiteral(", ") + f;
    }
    return faults;
}

class RabPageEnds : public ::testing::TestWithParam<std::tuple<Paper, Variant>> {
protected:
    void TearDown() override {
        Printer.reset();
        testglobals::ResetCoreGlobals();
    }
};

TEST_P(RabPageEnds, NoHeadingAloneNoBareHeaderPage) {
    const auto& [paper, variant] = GetParam();
    ScriptedDialogs dialogs;
    int faulty = 0;
    std::string report;
    for (int divisions = 1; divisions <= 10; ++divisions)
        for (int last = 1; last <= 40; ++last) {
            testglobals::ResetCoreGlobals();
            roadbill::Load(divisions, last);
            ViewMode = variant.viewMode;
            StandardVariant = variant.model;
            PrintWithKop = variant.kop;
            auto canvas = std::make_unique<RecordingCanvas>(300, paper.width, paper.height);
            RecordingCanvas& c = *canvas;
            Printer = std::move(canvas);
            PrintBillParts();
            if (HasFatalFailure()) return;
            const QStringList faults = PageEndFaults(c);
            if (!faults.isEmpty() && ++faulty <= 5)
                report += std::to_string(divisions) + " divisions, " + std::to_string(last) + " items in the last (" +
                          std::to_string(c.pageCount()) + " pages):\n  " + faults.join("\n  ").toStdString() + "\n";
            Printer.reset();
        }
    EXPECT_EQ(faulty, 0) << report;
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(PapersAndVariants, RabPageEnds,
                         ::testing::Combine(::testing::ValuesIn(kPapers), ::testing::ValuesIn(kVariants)),
                         [](const ::testing::TestParamInfo<std::tuple<Paper, Variant>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The recapitulation of 1 to 90 divisions, priced and as the tender form:
// its rows, totals and amount in words pass through every page end; no page
// holds its header alone, and the amount in words stays with its label.
class RekapPageEnds : public ::testing::TestWithParam<Paper> {
protected:
    void TearDown() override {
        Printer.reset();
        testglobals::ResetCoreGlobals();
    }
};

TEST_P(RekapPageEnds, NoBareHeaderPageAndTheWordsWithTheirLabel) {
    const Paper& paper = GetParam();
    ScriptedDialogs dialogs;
    int faulty = 0;
    std::string report;
    for (const uint8_t mode : {uint8_t(10), uint8_t(11)})
        for (int divisions = 1; divisions <= 90; ++divisions) {
            testglobals::ResetCoreGlobals();
            roadbill::Load(1, 1);
            const TVorb model = RabDivisi.front();
            RabDivisi.clear();
            for (int d = 1; d <= divisions; ++d) {
                TVorb divisi = model;
                divisi.Nomor = d;
                divisi.KodeDivisi = QStringLiteral("DIV%1").arg(d);
                divisi.Uraian = roadbill::DivisionTitles().at((d - 1) % roadbill::DivisionTitles().size());
                divisi.HargaSatuan = 1234567891.0 * d;  // the words of the total take two lines or three
                RabDivisi.push_back(divisi);
            }
            ViewMode = mode;
            PrintWithKop = mode == 10 ? 0 : 1;
            auto canvas = std::make_unique<RecordingCanvas>(300, paper.width, paper.height);
            RecordingCanvas& c = *canvas;
            Printer = std::move(canvas);
            ASSERT_TRUE(BeginPrintJob(QStringLiteral("Bangrava Rab")));
            PrintRekap();
            Printer->endDoc();
            QStringList faults = pageends::BareHeaderPages(c, QStringLiteral("Uraian Pekerjaan"), HeaderWords(),
                                                           ClosingTexts(), 0, c.calls.size());
            // The words' label and the words (or the tender's dotted line) on one page.
            const size_t label = pageends::FindText(c, QStringLiteral("Terbilang :"));
            if (label >= c.calls.size() || label + 1 >= c.calls.size())
                faults << QStringLiteral("no amount in words");
            else
                for (size_t i = label + 1; i < c.calls.size(); ++i)
                    if (c.calls[i].kind == CanvasCall::Text) {
                        if (c.calls[i].page != c.calls[label].page) faults << QStringLiteral("the words apart from their label");
                        break;
                    }
            if (!faults.isEmpty() && ++faulty <= 5)
                report += "mode " + std::to_string(mode) + ", " + std::to_string(divisions) + " divisions (" +
                          std::to_string(c.pageCount()) + " pages):\n  " + faults.join("\n  ").toStdString() + "\n";
            Printer.reset();
        }
    EXPECT_EQ(faulty, 0) << report;
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, RekapPageEnds, ::testing::ValuesIn(kPapers),
                         [](const ::testing::TestParamInfo<Paper>& info) { return std::string(info.param.name); });

// The labour price list of 1 to 80 kinds, priced and as the tender form:
// its last rows, the table's end and the closing block pass through every
// page end; no page holds the list's header alone.
class ResourceListPageEnds : public ::testing::TestWithParam<Paper> {
protected:
    void TearDown() override {
        Printer.reset();
        testglobals::ResetCoreGlobals();
    }
};

TEST_P(ResourceListPageEnds, NoBareHeaderPage) {
    const Paper& paper = GetParam();
    ScriptedDialogs dialogs;
    int faulty = 0;
    std::string report;
    const QSet<QString> header = {"No.", "Uraian", "Kode", "Satuan", "Harga (Rp)", "Keterangan", "Merk/Spesifikasi"};
    for (const uint8_t mode : {uint8_t(10), uint8_t(12)})
        for (int kinds = 1; kinds <= 80; ++kinds) {
            testglobals::ResetCoreGlobals();
            roadbill::Load(1, 1);
            TenagaList.clear();
            KoefTenagaList.clear();
            for (int k = 1; k <= kinds; ++k) {
                const QString kode = QStringLiteral("L.%1").arg(k, 2, 10, QLatin1Char('0'));
                TenagaList.push_back(roadbill::Price(akTenaga, kode, QStringLiteral("Tenaga kerja golongan %1").arg(k),
                                                     QStringLiteral("OH"), 100000 + 1000 * k));
                KoefTenagaList.push_back(roadbill::Koef(akKoefTenaga, QStringLiteral("1.1"), kode, 0.1));
            }
            ViewMode = mode;
            PrintWithKop = mode == 10 ? 0 : 1;
            auto canvas = std::make_unique<RecordingCanvas>(300, paper.width, paper.height);
            RecordingCanvas& c = *canvas;
            Printer = std::move(canvas);
            ASSERT_TRUE(BeginPrintJob(QStringLiteral("Bangrava Rab")));
            PrintResourceList(ResourceGroup::Tenaga);
            Printer->endDoc();
            const QStringList faults =
                pageends::BareHeaderPages(c, QStringLiteral("Uraian"), header, ClosingTexts(), 0, c.calls.size());
            if (!faults.isEmpty() && ++faulty <= 5)
                report += "mode " + std::to_string(mode) + ", " + std::to_string(kinds) + " kinds (" +
                          std::to_string(c.pageCount()) + " pages):\n  " + faults.join("\n  ").toStdString() + "\n";
            Printer.reset();
        }
    EXPECT_EQ(faulty, 0) << report;
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, ResourceListPageEnds, ::testing::ValuesIn(kPapers),
                         [](const ::testing::TestParamInfo<Paper>& info) { return std::string(info.param.name); });

// ---- Through the PDF printer --------------------------------------------------------------------

struct PdfWord {
    int page;
    double yMin, yMax;
    QString text;
};

// The words of a PDF as pdftotext -bbox gives them, page by page (from 1).
std::vector<PdfWord> PdfWords(const QString& path) {
    const QString xml = QString::fromUtf8(testfiles::RunTool("pdftotext", {"-bbox", path, "-"}));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> out;
    int page = 0;
    for (const QString& chunk : xml.split(QStringLiteral("<page ")).mid(1)) {
        ++page;
        for (auto m = word.globalMatch(chunk); m.hasNext();) {
            const auto w = m.next();
            out.push_back({page, w.captured(2).toDouble(), w.captured(4).toDouble(), w.captured(5)});
        }
    }
    return out;
}

// A road bill of 8 divisions, 25 items in the last, on Legal: model 2 left
// "DIVISI 6." at the foot of a page without its items, model 1 ended its
// RAB on a page of the repeated header with the signatures only. Read back
// from the PDF, each heading's page holds its first item ("6.1", its pay
// item code), and every page with the RAB's header "Kuantitas" holds a
// figure below it.
TEST(RabPageEndsPdf, ARoadBillOnLegalKeepsItsHeadingsAndRows) {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const uint8_t model : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(model == 0 ? "model 2" : "model 1");
        testglobals::ResetCoreGlobals();
        roadbill::Load(8, 25);
        ViewMode = 10;
        StandardVariant = model;
        PrintWithKop = 0;
        const QString path = dir.filePath(QStringLiteral("rab_%1.pdf").arg(model));
        Printer = QtPrintCanvas::pdfFile(path, 300, QPageSize::Legal);
        PrintBillParts();
        Printer.reset();
        const std::vector<PdfWord> words = PdfWords(path);
        ASSERT_FALSE(words.empty());
        // The RAB's pages: from its title to the recapitulation's.
        int rabFrom = 0, rabTo = 0;
        for (const PdfWord& w : words) {
            if (w.text == QLatin1String("RENCANA") && rabFrom == 0) rabFrom = w.page;
            if (w.text == QLatin1String("REKAPITULASI") && rabFrom != 0 && rabTo == 0) rabTo = w.page;
        }
        ASSERT_GT(rabFrom, 0);
        ASSERT_GT(rabTo, rabFrom);
        auto pageOf = [&](const QString& text) {
            for (const PdfWord& w : words)
                if (w.page >= rabFrom && w.page < rabTo && w.text == text) return w.page;
            return 0;
        };
        static const QRegularExpression code(QStringLiteral("^[0-9]+\\.[0-9]+$"));
        for (int d = 2; d <= 8; ++d) {
            // "DIVISI d." in the RAB, then its first item's code "d.1".
            int heading = 0;
            for (size_t i = 0; i + 1 < words.size(); ++i)
                if (words[i].page >= rabFrom && words[i].page < rabTo && words[i].text == QLatin1String("DIVISI") &&
                    words[i + 1].text == QStringLiteral("%1.").arg(d))
                    heading = words[i].page;
            EXPECT_GT(heading, 0) << d;
            EXPECT_EQ(pageOf(QStringLiteral("%1.1").arg(d)), heading) << "DIVISI " << d;
        }
        for (int page = rabFrom; page < rabTo; ++page) {
            double header = -1;
            bool row = false;
            for (const PdfWord& w : words)
                if (w.page == page && w.text == QLatin1String("Kuantitas")) header = w.yMax;
            for (const PdfWord& w : words)
                row = row || (w.page == page && header >= 0 && w.yMin > header && code.match(w.text).hasMatch());
            if (header >= 0) {
                EXPECT_TRUE(row) << "page " << page << " holds the RAB's header without a row";
            }
        }
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

}  // namespace
