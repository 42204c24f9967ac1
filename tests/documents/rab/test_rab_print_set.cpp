// The printed RAB set drawn on the recording canvas, at 300 and 600 dpi:
// the order of its documents and their page flow, the figures printed, the
// tender forms, page breaks inside each document, and a failing printer.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "documents/rab/print_analysis_forms.h"
#include "documents/rab/print_analysis_sheets.h"
#include "documents/paper/print_frame.h"
#include "documents/rab/print_rekap.h"
#include "documents/rab/rab_print_figures.h"
#include "documents/rab/rab_print_set.h"
#include "documents/rab/rab_print_support.h"
#include "tests/documents/rab/rab_print_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace {

const QString kTitles[] = {
    QStringLiteral("DAFTAR UPAH TENAGA KERJA"),       QStringLiteral("DAFTAR HARGA SATUAN BAHAN"),
    QStringLiteral("DAFTAR HARGA SEWA PERALATAN"),    QStringLiteral("ANALISA HARGA SATUAN PEKERJAAN"),
    QStringLiteral("DAFTAR HARGA SATUAN PEKERJAAN"),  QStringLiteral("RENCANA ANGGARAN BIAYA"),
    QStringLiteral("REKAPITULASI"),
};

QString Money(double v) { return FormatFloat(QStringLiteral("###,##0.#0"), v); }
QString Amount(double v) { return FormatFloat(AmountDisplayFormat(), v); }

class RabPrintSet : public ::testing::TestWithParam<int> {
protected:
    ScriptedDialogs dialogs;
    RecordingCanvas* canvas = nullptr;
    std::vector<int> progress;

    void SetUp() override {
        rabfx::Load();
        ViewMode = 10;
        StandardVariant = 1;
        PrintWithKop = 0;
        RabPrintProgressHook = [this](int p) { progress.push_back(p); };
    }
    void TearDown() override {
        RabPrintProgressHook = {};
        Printer.reset();
    }
    int Dpi() const { return GetParam(); }
    int32_t S(int32_t n) const { return ScaleToPrinter(n); }

    // The whole set on a fresh A4 canvas.
    RecordingCanvas& Print(std::unique_ptr<RecordingCanvas> c = {}) {
        if (!c) c = std::make_unique<RecordingCanvas>(Dpi(), RecordingCanvas::Paper::A4);
        canvas = c.get();
        Printer = std::move(c);
        progress.clear();
        EXPECT_TRUE(PrintRabSet());
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
        return *canvas;
    }
    int PageOf(const QString& text) const {
        const CanvasCall* t = canvas->findText(text);
        EXPECT_NE(t, nullptr) << text.toStdString();
        return t ? t->page : -1;
    }
    bool Has(const QString& text) const { return canvas->findText(text) != nullptr; }
    // Texts that end at x (right-aligned there), on `page` (0: any).
    QStringList EndingAt(int x, int page = 0) const {
        QStringList out;
        for (const CanvasCall* t : canvas->texts()) {
            if (page && t->page != page) continue;
            if (t->x() + rabfx::WidthOf(*canvas, *t) == x) out << t->text;
        }
        return out;
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Dpi, RabPrintSet, ::testing::Values(300, 600));

TEST_P(RabPrintSet, OneJobOfSevenDocumentsInOrderEachFromAFreshPage) {
    RecordingCanvas& c = Print();
    EXPECT_EQ(c.jobsBegun(), 1);
    EXPECT_EQ(c.jobsEnded(), 1);
    EXPECT_EQ(c.title(), QStringLiteral("Bangrava Rab"));
    EXPECT_EQ(progress, (std::vector<int>{0, 0, 10, 20, 30, 60, 80, 95, 100}));

    int previous = 0;
    for (const QString& title : kTitles) {
        const CanvasCall* t = c.findText(title);
        ASSERT_NE(t, nullptr) << title.toStdString();
        EXPECT_GT(t->page, previous) << title.toStdString();
        previous = t->page;
        // Without the letterhead the title is the first text of its page, at the top margin.
        EXPECT_EQ(rabfx::TextsOnPage(c, t->page).front(), t) << title.toStdString();
        EXPECT_EQ(t->y(), S(150)) << title.toStdString();
        EXPECT_EQ(t->font.size, 14);
    }
    // Every document of model 1 ends with the closing block.
    EXPECT_EQ(c.findTexts(QStringLiteral("Ir. Budi Santoso")).size(), 7u);
    EXPECT_EQ(c.pageCount(), PageOf(QStringLiteral("REKAPITULASI")));  // no blank page at the end
    EXPECT_TRUE(Has(QStringLiteral("PERKIRAAN HARGA PEKERJAAN")));
    rabfx::ExpectInsidePrintableArea(c);
}

TEST_P(RabPrintSet, LetterheadOnEveryDocumentOfTheSet) {
    PrintWithKop = 1;
    RecordingCanvas& c = Print();
    const auto pictures = c.ofKind(CanvasCall::StretchDraw);
    ASSERT_EQ(pictures.size(), 7u);
    for (const QString& title : kTitles) {
        const CanvasCall* t = c.findText(title);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->y(), S(500)) << title.toStdString();
        const bool picture = std::any_of(pictures.begin(), pictures.end(), [&](auto* p) { return p->page == t->page; });
        EXPECT_TRUE(picture) << title.toStdString();
    }
    rabfx::ExpectInsidePrintableArea(c);
}

TEST_P(RabPrintSet, PriceListsCarryTheResourcesTheBillUses) {
    RecordingCanvas& c = Print();
    const int labour = PageOf(kTitles[0]), material = PageOf(kTitles[1]), equipment = PageOf(kTitles[2]);
    EXPECT_EQ(PageOf(QStringLiteral("Pekerja")), labour);
    EXPECT_EQ(PageOf(QStringLiteral("Upah harian")), labour);  // the note column
    EXPECT_EQ(PageOf(QStringLiteral("Semen Portland 50 kg")), material);
    EXPECT_EQ(PageOf(QStringLiteral("Molen 0,3 m3")), equipment);
    EXPECT_EQ(PageOf(Amount(65000)), material);
    // The unit after its slash, with the digit of m3 raised.
    const CanvasCall* slash = nullptr;
    for (const CanvasCall* t : c.findTexts(QStringLiteral("/")))
        if (t->page == material) slash = t;
    ASSERT_NE(slash, nullptr);
    EXPECT_NE(c.findText(QStringLiteral("zak")), nullptr);
    // Numbers restart in each list: the equipment list has only "1.".
    int ones = 0;
    for (const CanvasCall* t : c.findTexts(QStringLiteral("1."))) ones += t->page <= equipment;
    EXPECT_EQ(ones, 3);
}

TEST_P(RabPrintSet, Model1SheetsPrintTheirSumsDEF) {
    RecordingCanvas& c = Print();
    const int first = PageOf(kTitles[3]);
    // The blocks come by division in number order, then by code: A.1 (D1), A.2, A.3 (D2).
    const CanvasCall* a1 = c.findText(QStringLiteral("A.1 Galian tanah biasa sedalam 1 meter"));
    const CanvasCall* a2 = c.findText(QStringLiteral("A.2 Pasangan batu kali 1:4"));
    const CanvasCall* a3 = c.findText(QStringLiteral("A.3 Plesteran 1:4 tebal 15 mm"));
    ASSERT_TRUE(a1 && a2 && a3);
    EXPECT_EQ(a1->page, first);
    EXPECT_LT(&*a1, &*a2);
    EXPECT_LT(&*a2, &*a3);
    // A.2: labour 277,500, material 701,900, equipment 5,000; +10 %.
    const int32_t right = ScaleToPrinter(2350) - ScaleToPrinter(7);
    const QStringList sums = EndingAt(right, a2->page);
    for (const double v : {277500.0, 701900.0, 5000.0, 984400.0, 98440.0, 1082840.0})
        EXPECT_TRUE(sums.contains(Money(v))) << Money(v).toStdString() << " in " << sums.join(" ").toStdString();
    const AnalisisFigures f = AnalisisSheetFigures(277500, 701900, 5000, 1.1);
    EXPECT_EQ(Money(f.F), Money(1082840));
    EXPECT_EQ(OverheadLineText(1.1), QStringLiteral("Overhead & Profit") + QString(13, ' ') + FormatFloat("#,#0.#0", 10) + "%");
    EXPECT_TRUE(Has(OverheadLineText(1.1)));
    EXPECT_TRUE(Has(QStringLiteral("Harga Satuan Pekerjaan per- m3 (D+E)")));
    EXPECT_TRUE(Has(QStringLiteral("Jumlah A + B + C")));
    // The unit-price list carries F of each analysis; ls has no row.
    const int list = PageOf(kTitles[4]);
    EXPECT_TRUE(EndingAt(ScaleToPrinter(200) + ScaleToPrinter(1900), list).contains(Amount(88000.00000000001)));
    EXPECT_TRUE(EndingAt(ScaleToPrinter(200) + ScaleToPrinter(1900), list).contains(Amount(1082840)));
    auto onList = [&](const QString& text) {
        const auto pages = rabfx::PagesOf(c, text);
        return std::count(pages.begin(), pages.end(), list);
    };
    EXPECT_EQ(onList(QStringLiteral("3.")), 1);  // A.1, A.2, A.3
    EXPECT_EQ(onList(QStringLiteral("4.")), 0);
    const std::vector<const CanvasCall*> texts = c.texts();
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                             [&](auto* t) { return t->page == list && t->text == QStringLiteral("ls"); }));
    rabfx::ExpectInsidePrintableArea(c);
}

TEST_P(RabPrintSet, RabDivisionTotalsAndRecapitulation) {
    RecordingCanvas& c = Print();
    const int rab = PageOf(kTitles[5]);
    const int rekap = PageOf(kTitles[6]);
    // Divisions numbered I, II by position (numbers 1 and 3); the item without a division is not printed.
    EXPECT_EQ(PageOf(QStringLiteral("I.")), rab);
    EXPECT_EQ(PageOf(QStringLiteral("II.")), rab);
    EXPECT_FALSE(Has(QStringLiteral("Galian tanpa divisi")));
    EXPECT_EQ(PageOf(QStringLiteral("Mobilisasi dan demobilisasi")), rab);  // the ls item with its own price
    EXPECT_EQ(PageOf(QStringLiteral("Termasuk perancah dan pembersihan")), rab);

    const int32_t ml = ScaleToPrinter(200);
    const QStringList amounts = EndingAt(ScaleToPrinter(2350) - ScaleToPrinter(7), rab);
    // D1: 25 x 88,000 + 2,500,000; D2: 120 x 70,400 + 12.5 x 1,082,840.
    for (const double v : {2200000.0, 2500000.0, 4700000.0, 8448000.0, 13535500.0, 21983500.0})
        EXPECT_TRUE(amounts.contains(Amount(v))) << Amount(v).toStdString();
    EXPECT_EQ(c.findTexts(QStringLiteral("Jumlah ")).size(), 2u);
    // The subtotals are kept for the recapitulation.
    EXPECT_NEAR(RabDivisi[0].HargaSatuan, 4700000, 1e-6);
    EXPECT_NEAR(RabDivisi[1].HargaSatuan, 21983500, 1e-6);

    const RekapFigures f = ComputeRekapFigures({RabDivisi[0].HargaSatuan, RabDivisi[1].HargaSatuan}, 11);
    EXPECT_EQ(f.C, 29618685);
    EXPECT_EQ(f.R, 29618000);
    const QStringList recapRight = EndingAt(ScaleToPrinter(2350) - ScaleToPrinter(7), rekap);
    EXPECT_TRUE(recapRight.contains(Amount(4700000)));
    EXPECT_TRUE(recapRight.contains(Amount(21983500)));
    EXPECT_TRUE(recapRight.contains(Amount(26683500)));  // (A)
    const QStringList totals = EndingAt(ml + ScaleToPrinter(2140), rekap);
    EXPECT_EQ(totals, (QStringList{Amount(2935185), Amount(29618685), Amount(29618000)}));
    EXPECT_TRUE(Has(RekapPpnLabel(11)));
    EXPECT_TRUE(Has(QStringLiteral(" (C)  JUMLAH TOTAL HARGA PEKERJAAN = (A) + (B) DIBULATKAN")));
    EXPECT_TRUE(Has(QStringLiteral("Terbilang :")));
    // The words, however they wrap.
    QString words;
    bool after = false;
    for (const CanvasCall* t : rabfx::TextsOnPage(c, rekap)) {
        if (after && t->text == TanggalLine) break;
        if (after) words += t->text;
        after = after || t->text == QStringLiteral("Terbilang :");
    }
    EXPECT_EQ(words.simplified(), QStringLiteral("dua puluh sembilan juta enam ratus delapan belas ribu rupiah."));
    rabfx::ExpectInsidePrintableArea(c);
}

TEST_P(RabPrintSet, Model2FormsOnePerItemThenTheLists) {
    StandardVariant = 0;
    RecordingCanvas& c = Print();
    // One form per item that is not hand-priced, in the bill's order, each on a page of its own.
    const auto forms = rabfx::PagesOf(c, QStringLiteral("FORMULIR STANDAR UNTUK"));
    ASSERT_EQ(forms.size(), 5u);
    for (size_t i = 1; i < forms.size(); ++i) EXPECT_EQ(forms[i], forms[i - 1] + 1);
    EXPECT_EQ(forms.front(), PageOf(kTitles[2]) + 1);
    EXPECT_EQ(PageOf(kTitles[4]), forms.back() + 1);
    EXPECT_FALSE(Has(kTitles[3]));
    EXPECT_EQ(PageOf(QStringLiteral("Analisis: EI-A.3")), forms[0]);
    EXPECT_EQ(PageOf(QStringLiteral("Analisis: EI-A.2")), forms[2]);
    EXPECT_FALSE(Has(QStringLiteral("Analisis: EI-ls")));
    EXPECT_EQ(c.ofKind(CanvasCall::RoundRect).size(), 5u);
    // A.2's form: sums, D, E, F and the item's total.
    const QStringList right = EndingAt(ScaleToPrinter(2350) - ScaleToPrinter(7), forms[2]);
    for (const double v : {277500.0, 701900.0, 5000.0, 984400.0, 98440.0, 1082840.0, 13535500.0})
        EXPECT_TRUE(right.contains(Money(v))) << Money(v).toStdString();
    EXPECT_TRUE(Has(FormOverheadText(1.1)));
    EXPECT_EQ(FormOverheadText(1.1), QStringLiteral("Overhead + Profit") + QString(8, ' ') + "10% x ");
    EXPECT_EQ(PageOf(QStringLiteral("Note: ")), forms[0]);
    // Model 2 heads the RAB's code column "Kode mata" / "Pembayaran" and totals each division by code.
    EXPECT_EQ(PageOf(QStringLiteral("Kode mata")), PageOf(kTitles[5]));
    // The label wraps in the description column: its lines, one under the other, read it whole.
    QString label;
    for (const CanvasCall* t : c.texts())
        if (t->text.startsWith(QStringLiteral("Jumlah Harga Pekerjaan D1")) || (!label.isEmpty() && !label.trimmed().endsWith(')')))
            label += t->text + QLatin1Char(' ');
    EXPECT_EQ(label.simplified(), QStringLiteral("Jumlah Harga Pekerjaan D1 (masuk pada Rekapitulasi Perkiraan Harga Pekerjaan)"));
    // The closing block is not printed after the forms.
    EXPECT_EQ(c.findTexts(QStringLiteral("Ir. Budi Santoso")).size(), 6u);
    rabfx::ExpectInsidePrintableArea(c);
}

// Modes 11 and 12, both models: every price and amount blank, the dotted
// line for the words, the placeholder letterhead and closing block.
TEST_P(RabPrintSet, TenderFormsPrintNoFigureInPriceAndAmountColumns) {
    for (const int mode : {11, 12}) {
        for (const int model : {1, 0}) {
            rabfx::Load();
            ViewMode = uint8_t(mode);
            StandardVariant = uint8_t(model);
            PrintWithKop = 1;
            RecordingCanvas& c = Print();
            const QString what = QStringLiteral("mode %1 model %2").arg(mode).arg(model);
            for (const double v : {100000.0, 65000.0, 50000.0, 88000.00000000001, 1082840.0, 70400.0, 2200000.0,
                                   2500000.0, 4700000.0, 21983500.0, 26683500.0, 2935185.0, 29618685.0, 29618000.0,
                                   277500.0, 984400.0, 98440.0}) {
                EXPECT_FALSE(Has(Amount(v))) << what.toStdString() << " " << Amount(v).toStdString();
                EXPECT_FALSE(Has(Money(v))) << what.toStdString() << " " << Money(v).toStdString();
            }
            // RAB: nothing right of the volume column holds a digit.
            const int rab = PageOf(kTitles[5]);
            const int32_t priceColumn = ScaleToPrinter(200) + ScaleToPrinter(1580);
            for (const CanvasCall* t : rabfx::TextsOnPage(c, rab)) {
                if (t->x() >= priceColumn && t->font.size == 10) {
                    EXPECT_FALSE(t->text.contains(QRegularExpression("[0-9]"))) << t->describe().toStdString();
                }
            }
            EXPECT_TRUE(Has(QString(100, QLatin1Char('.'))));   // the words left to the bidder
            EXPECT_TRUE(Has(QStringLiteral("KOP PT/CV.......................")));
            EXPECT_TRUE(Has(QStringLiteral("Direktur")));
            EXPECT_FALSE(Has(QStringLiteral("Ir. Budi Santoso")));
            EXPECT_TRUE(Has(RekapPpnLabel(11)));
            EXPECT_EQ(c.ofKind(CanvasCall::StretchDraw).size(), 0u);
            if (model == 1) {
                EXPECT_TRUE(Has(OverheadLineText(1.1)));  // the percentage stays
                EXPECT_FALSE(c.findTexts(QStringLiteral("-")).empty());  // each group's "Jumlah"
            } else {
                EXPECT_TRUE(Has(FormOverheadText(1.1)));
            }
            // Volumes stay in the RAB.
            EXPECT_TRUE(Has(FormatFloat(VolumeDisplayFormat(), 12.5)));
            rabfx::ExpectInsidePrintableArea(c);
            Printer.reset();
        }
    }
}

// The rounded total is cut to thousands from the total taken to whole
// cents: 13 % PPN on 100,000 prints 113,000, not 112,000.
TEST_P(RabPrintSet, RoundedTotalOfAnInexactProduct) {
    RabItems = {rabfx::Item(1, "D1", "ls", "Pekerjaan borongan", "ls", 1, 100000)};
    PpnPersen = 13;
    Print();
    const int rekap = PageOf(kTitles[6]);
    EXPECT_EQ(EndingAt(ScaleToPrinter(200) + ScaleToPrinter(2140), rekap),
              (QStringList{Amount(13000), Amount(113000), Amount(113000)}));
    EXPECT_TRUE(Has(QStringLiteral("seratus tiga belas ribu rupiah.")));
}

// Sub-divisions in the RAB: the heading takes a number and no figure, the
// items under it figures and no number, a remark line neither.
TEST_P(RabPrintSet, RabNumbersHeadingsItemsAndRemarks) {
    RabItems = {
        rabfx::Item(1, "D1", "A.1", "Galian tanah pondasi", "m3", 10),
        rabfx::Item(2, "D1", "A.3", "Pekerjaan plesteran", "", 0, 0, 1),
        rabfx::Item(3, "D1", "A.3", "Plesteran lantai satu", "m2", 20, 0, 2),
        rabfx::Item(4, "D1", "", "Keterangan pelaksanaan", "", 5, 0, 3),
        rabfx::Item(5, "D2", "A.2", "Pasangan batu kali", "m3", 1),
    };
    rabfx::PriceItems();
    RecordingCanvas& c = Print();
    const int rab = PageOf(kTitles[5]);
    QStringList numbers;
    for (const CanvasCall* t : rabfx::TextsOnPage(c, rab))
        if (t->x() + rabfx::WidthOf(c, *t) == S(200) + S(90)) numbers << t->text;
    EXPECT_EQ(numbers, (QStringList{"1.", "2.", "1."})) << numbers.join(" ").toStdString();
    // D1 = 10 x 88,000 + 20 x 70,400: the heading and the remark add nothing.
    EXPECT_TRUE(EndingAt(S(2350) - S(7), rab).contains(Amount(2288000)));
    EXPECT_EQ(rabfx::PagesOf(c, FormatFloat(VolumeDisplayFormat(), 5)).size(), 0u);
}

// ---- Page breaks ------------------------------------------------------------------------------

TEST_P(RabPrintSet, LongListsContinueWithTheirHeaderRepeated) {
    // 90 labour prices used by one analysis: the labour list runs over two pages.
    for (int i = 0; i < 90; ++i) {
        const QString kode = QStringLiteral("T.%1").arg(i, 2, 10, QLatin1Char('0'));
        TenagaList.push_back(rabfx::Price(akTenaga, kode, QStringLiteral("Tenaga nomor %1").arg(i), "OH", 1000 + i));
        KoefTenagaList.push_back(rabfx::Koef(akKoefTenaga, "A.1", kode, 0.01));
    }
    // 120 items in the first division: the RAB runs over several pages.
    for (int i = 0; i < 120; ++i)
        RabItems.push_back(rabfx::Item(100 + i, "D1", "A.3", QStringLiteral("Plesteran ruang %1").arg(i), "m2", 10));
    rabfx::PriceItems();
    RecordingCanvas& c = Print();

    const int labour = PageOf(kTitles[0]);
    const auto uraian = rabfx::PagesOf(c, QStringLiteral("Uraian"));
    ASSERT_GE(uraian.size(), 2u);
    EXPECT_EQ(uraian[0], labour);
    EXPECT_EQ(uraian[1], labour + 1);  // header repeated on the continuation page ...
    const CanvasCall* second = nullptr;
    for (const CanvasCall* t : c.findTexts(QStringLiteral("Uraian")))
        if (t->page == labour + 1) second = t;
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->y(), S(150) + S(100));  // ... at the top margin
    EXPECT_EQ(PageOf(kTitles[1]), labour + 2);

    const int rab = PageOf(kTitles[5]);
    const auto rabHeaders = rabfx::PagesOf(c, QStringLiteral("Perkiraan"));
    EXPECT_GE(std::count_if(rabHeaders.begin(), rabHeaders.end(), [&](int p) { return p > rab; }), 2);
    // Model 1 sheets go on under their header: the table of A.1 (92 lines) spans two pages, "Koef" on both
    // and once over each of the two other analyses.
    const auto koef = c.findTexts(QStringLiteral("Koef"));
    ASSERT_EQ(koef.size(), 4u);
    EXPECT_EQ(koef[1]->page, koef[0]->page + 1);
    EXPECT_LT(koef[1]->y(), S(150) + S(100));  // at the top margin
    EXPECT_GT(PageOf(QStringLiteral("A.2 Pasangan batu kali 1:4")), PageOf(kTitles[3]));
    rabfx::ExpectInsidePrintableArea(c);
}

// A long model-2 form continues on a second page below its column headings.
TEST_P(RabPrintSet, FortyLineFormContinuesOnASecondPage) {
    StandardVariant = 0;
    for (int i = 0; i < 40; ++i) {
        const QString kode = QStringLiteral("X.%1").arg(i, 2, 10, QLatin1Char('0'));
        MaterialList.push_back(rabfx::Price(akMaterial, kode, QStringLiteral("Bahan tambahan nomor %1").arg(i), "kg", 500));
        KoefMaterialList.push_back(rabfx::Koef(akKoefMaterial, "A.1", kode, 2));
    }
    RabItems = {rabfx::Item(1, "D1", "A.1", "Galian tanah pondasi", "m3", 25)};
    rabfx::PriceItems();
    // On Letter paper, the shortest the set accepts.
    RecordingCanvas& c = Print(std::make_unique<RecordingCanvas>(Dpi(), RecordingCanvas::Paper::Letter));
    const int form = PageOf(QStringLiteral("FORMULIR STANDAR UNTUK"));
    const auto komponen = rabfx::PagesOf(c, QStringLiteral("KOMPONEN"));
    ASSERT_EQ(komponen, (std::vector<int>{form, form + 1}));
    // Each line once in the material list and once on the form.
    EXPECT_EQ(rabfx::PagesOf(c, QStringLiteral("Bahan tambahan nomor 0")).back(), form);
    EXPECT_EQ(rabfx::PagesOf(c, QStringLiteral("Bahan tambahan nomor 39")).back(), form + 1);
    EXPECT_EQ(PageOf(QStringLiteral("JUMLAH HARGA BAHAN")), form + 1);
    EXPECT_EQ(PageOf(QStringLiteral("F.")), form + 1);
    EXPECT_EQ(PageOf(kTitles[4]), form + 2);
    // Material: 40 x 2 x 500 = 40,000.
    EXPECT_TRUE(EndingAt(ScaleToPrinter(2350) - ScaleToPrinter(7), form + 1).contains(Money(40000)));
    // No row reaches into the bottom reserve of the first page; the page is closed by a double rule.
    for (const CanvasCall* t : rabfx::TextsOnPage(c, form)) EXPECT_LT(t->y(), c.pageHeight() - S(300));
    int bottomRules = 0;
    for (const CanvasCall* l : c.lines())
        if (l->page == form && l->y() == l->y2() && l->x() == S(200) && l->x2() == S(2350)) ++bottomRules;
    EXPECT_EQ(bottomRules, 2);  // the form's top border and the bottom border of the break
    rabfx::ExpectInsidePrintableArea(c);
}

// A RAB row whose wrapped description would run into the bottom reserve goes
// to the next page whole.
TEST_P(RabPrintSet, WrappedRabRowIsNeverSplitAcrossPages) {
    const QString longText = QStringLiteral(
        "Pekerjaan pasangan dinding bata merah tebal setengah batu dengan campuran satu semen empat pasir "
        "termasuk plesteran acian dan pengecatan dua lapis sampai rapi sesuai gambar kerja");
    RabItems.clear();
    for (int i = 0; i < 60; ++i)
        RabItems.push_back(rabfx::Item(i + 1, "D1", "A.3", QStringLiteral("%1 ").arg(i) + longText, "m2", 10));
    rabfx::PriceItems();
    RecordingCanvas& c = Print();
    const int rab = PageOf(kTitles[5]);
    const int rekap = PageOf(kTitles[6]);
    ASSERT_GT(rekap - rab, 2);
    const int32_t limit = c.pageHeight() - S(300);
    for (int i = 0; i < 60; ++i) {
        // The row's number, its description lines and its code stand on one page.
        const QString first = QStringLiteral("%1 ").arg(i);
        std::vector<const CanvasCall*> row;
        bool in = false;
        for (const CanvasCall* t : c.texts()) {
            if (t->page < rab || t->page >= rekap) continue;
            if (t->text.startsWith(first + QStringLiteral(" Pekerjaan"))) in = true;
            if (in) row.push_back(t);
            if (in && t->text == QStringLiteral("A.3")) break;
        }
        ASSERT_GE(row.size(), 3u) << i;
        for (const CanvasCall* t : row) {
            EXPECT_EQ(t->page, row.front()->page) << i;
            EXPECT_LT(t->y(), limit) << i;
        }
    }
    rabfx::ExpectInsidePrintableArea(c);
}

// A page break inside the recapitulation closes its table with its own
// three columns, not with the RAB's column rules.
TEST_P(RabPrintSet, RecapitulationBreaksWithItsOwnColumns) {
    for (int i = 0; i < 70; ++i)
        RabDivisi.push_back(rabfx::Divisi(10 + i, QStringLiteral("E%1").arg(i), QStringLiteral("DIVISI TAMBAHAN %1").arg(i)));
    RecordingCanvas& c = Print();
    const int rekap = PageOf(kTitles[6]);
    ASSERT_GT(c.pageCount(), rekap);  // the recapitulation takes two pages
    EXPECT_EQ(rabfx::PagesOf(c, QStringLiteral("Jumlah Harga")).back(), rekap + 1);  // header repeated
    const int32_t ml = S(200);
    std::vector<int32_t> rabColumns;
    for (const int32_t u : {1000, 1200, 1360, 1580, 1850}) rabColumns.push_back(ml + S(u));
    int ownColumns = 0;
    for (const CanvasCall* l : c.lines()) {
        if (l->page < rekap || l->x() != l->x2()) continue;
        EXPECT_EQ(std::count(rabColumns.begin(), rabColumns.end(), l->x()), 0) << l->describe().toStdString();
        if (l->page == rekap && (l->x() == ml + S(110) || l->x() == ml + S(1500))) ++ownColumns;
    }
    EXPECT_EQ(ownColumns, 2);  // columns 1 and 2 closed at the break
    rabfx::ExpectInsidePrintableArea(c);
}

// ---- Failures ----------------------------------------------------------------------------------

namespace {

// A printer that fails when it is asked for its `failAt`-th new page.
class FailingCanvas : public RecordingCanvas {
public:
    FailingCanvas(int dpi, int failAt) : RecordingCanvas(dpi, Paper::A4), failAt_(failAt) {}
    void newPage() override {
        if (++pages_ == failAt_) throw PrintError("Kertas macet.");
        RecordingCanvas::newPage();
    }

private:
    int failAt_;
    int pages_ = 0;
};

}  // namespace

TEST_P(RabPrintSet, PrinterFailureAbortsTheJob) {
    auto failing = std::make_unique<FailingCanvas>(Dpi(), 5);
    canvas = failing.get();
    Printer = std::move(failing);
    try {
        PrintRabSet();
        ADD_FAILURE() << "no error";
    } catch (const PrintError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Pencetakan RAB dibatalkan: Kertas macet."));
    }
    EXPECT_EQ(canvas->jobsBegun(), 1);
    EXPECT_EQ(canvas->jobsAborted(), 1);
    EXPECT_EQ(canvas->jobsEnded(), 0);
    EXPECT_FALSE(canvas->printing());
}

TEST_P(RabPrintSet, PaperTooShortPrintsNothing) {
    Printer = std::make_unique<RecordingCanvas>(Dpi(), Dpi() * 8, Dpi() * 10);  // 8 x 10 inch
    canvas = static_cast<RecordingCanvas*>(Printer.get());
    EXPECT_FALSE(PrintRabSet());
    EXPECT_EQ(canvas->jobsBegun(), 0);
    EXPECT_EQ(ResultFlag, 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Panjang kertas kurang")));
    dialogs.messages.clear();
    EXPECT_TRUE(progress.empty());
}
