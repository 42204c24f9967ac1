// The figures of the RAB workbook: whole rupiah, component amounts, the D/E/F
// rows of both analysis models, the recapitulation, the fixed total rows of
// the model-2 forms and acceptable sheet names.
#include <gtest/gtest.h>

#include <QLocale>

#include "core/textutil.h"
#include "documents/rab/rab_sheet_figures.h"
#include "tests/core/import_fixture.h"

TEST(RabSheetFigures, WholeRupiahDropTheFractionTowardZero) {
    const struct {
        const char* rule;
        long double value;
        double expected;
    } cases[] = {
        {"a unit price is cut, not rounded", 15234.99L, 15234},
        {"a negative value is cut toward zero", -1500.5L, -1500},
        {"a product held just below a whole rupiah is that rupiah", 1.13L * 100000.0L - 1e-11L, 113000},
        {"a fraction of a rupiah is dropped", 0.75L, 0},
        {"a whole value stays", 38087.0L, 38087},
    };
    for (const auto& c : cases) EXPECT_EQ(TruncRupiah(c.value), c.expected) << c.rule;

    EXPECT_EQ(ItemAmount(2.5, 15234.99), 38087);  // from 38,087.475
    EXPECT_EQ(ItemAmount(100000, 1.13), 113000);  // 112999.99999999999 as doubles
    EXPECT_EQ(ItemAmount(0, 15234.99), 0);
}

TEST(RabSheetFigures, ComponentAmountsAndSums) {
    EXPECT_EQ(ComponentAmount(0.1, 100000), 10000);
    EXPECT_EQ(ComponentAmount(2, 1500), 3000);
    double sum = 0;
    for (double a : {10000.0, 3000.0, 0.5}) sum = AddAmount(sum, a);
    EXPECT_EQ(sum, 13000.5);
}

TEST(RabSheetFigures, AnalysisTotalsOfBothModels) {
    const TAnalisisTotals m1 = Model1Totals(10000, 3000, 500, 1.1);
    EXPECT_EQ(m1.d, 13500);
    EXPECT_NEAR(m1.e, 1350, 1e-9);
    EXPECT_NEAR(m1.f, 14850, 1e-9);
    const TAnalisisTotals m2 = Model2Totals(10000, 3000, 500, 1.1, 14850.25);
    EXPECT_EQ(m2.d, 13500);
    EXPECT_NEAR(m2.e, 1350, 1e-9);
    EXPECT_EQ(m2.f, 14850.25);  // the item's own unit price
    EXPECT_EQ(Model1Totals(1, 2, 3, 1.0).e, 0);
}

TEST(RabSheetFigures, OverheadPercentInTheGeneralFormat) {
    impfx::LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(OverheadPercentText(1.1), "10");
    EXPECT_EQ(OverheadPercentText(1.0), "0");
    EXPECT_EQ(OverheadPercentText(1.125), "12.5");
    EXPECT_EQ(OverheadPercentText(0.85), "-15");
    impfx::LocaleScope indonesian(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(OverheadPercentText(1.125), "12,5");
}

// The percentage as the user typed it, which the factor was made from
// (percent / 100 + 1): 2.5 typed is 2.5 in the sheet, where (factor - 1) x 100
// reads 2.49999999999999.
TEST(RabSheetFigures, OverheadPercentIsThePercentageTyped) {
    impfx::LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        double typed;
        const char* text;
    } cases[] = {{2.5, "2.5"},   {0.1, "0.1"},       {7.35, "7.35"},   {33.3333, "33.3333"},
                 {-12.75, "-12.75"}, {999.99, "999.99"}, {0.01, "0.01"}, {-99.99, "-99.99"}};
    for (const auto& c : cases) EXPECT_EQ(OverheadPercentText(c.typed / 100.0 + 1.0), c.text) << c.typed;
    EXPECT_EQ(OverheadPercentText(1e300 / 100.0 + 1.0), "1" + QString(300, QLatin1Char('0')));
}

TEST(RabSheetFigures, FormTotalRowsStayOnTheirFixedRowsUntilTheLinesPassThem) {
    // rows from 0: group A heading on row 20, lines from row 21
    EXPECT_EQ(FormTotalRow(20, kFormTotalRowTenaga), 28);       // no line: spreadsheet row 29
    EXPECT_EQ(FormTotalRow(20 + 3, kFormTotalRowTenaga), 28);   // three lines: still row 29
    EXPECT_EQ(FormTotalRow(20 + 7, kFormTotalRowTenaga), 28);   // seven lines end on row 28
    EXPECT_EQ(FormTotalRow(20 + 8, kFormTotalRowTenaga), 29);   // eight: the row below, 30
    EXPECT_EQ(FormTotalRow(31, kFormTotalRowMaterial), 40);
    EXPECT_EQ(FormTotalRow(60, kFormTotalRowAlat), 61);
}

TEST(RabSheetFigures, Recapitulation) {
    const TRekapFigures f = RekapSheetFigures(1234567.89, 10);
    EXPECT_EQ(f.a, 1234567);
    EXPECT_EQ(f.b, 123456);   // 123,456.789
    EXPECT_EQ(f.c, 1358024);  // 1,358,024.679
    EXPECT_EQ(f.r, 1358000);
    EXPECT_EQ(Terbilang(f.r) + " rupiah", "satu juta tiga ratus lima puluh delapan ribu rupiah");

    const TRekapFigures small = RekapSheetFigures(900, 10);  // 990 with PPN
    EXPECT_EQ(small.c, 990);
    EXPECT_EQ(small.r, 0);

    // the total with PPN never stands below its rounded total
    const TRekapFigures exact = RekapSheetFigures(100000, 13);
    EXPECT_EQ(exact.c, 113000);
    EXPECT_EQ(exact.r, 113000);

    const TRekapFigures negative = RekapSheetFigures(-1500.5, 0);
    EXPECT_EQ(negative.a, -1500);
    EXPECT_EQ(negative.b, 0);
    EXPECT_EQ(negative.r, -1000);
}

TEST(RabSheetFigures, SheetNamesAreMadeAcceptable) {
    const QSet<QString> none;
    const struct {
        const char* rule;
        int position;
        QString kode;
        QString expected;
    } cases[] = {
        {"an acceptable name is kept", 12, "A.4.1.1", "12-A.4.1.1"},
        {"an empty code", 3, "", "3-"},
        {"refused characters become _", 1, "A[1]:B*C?/D\\E", "1-A_1__B_C__D_E"},
        {"a trailing apostrophe becomes _", 2, "K'", "2-K_"},
        {"a control character becomes _", 2, QString("K") + QChar(9), "2-K_"},
        {"cut to 31 characters", 7, QString(40, 'x'), "7-" + QString(29, 'x')},
        {"an apostrophe left at the cut end", 7, QString(28, 'x') + "'yy", "7-" + QString(28, 'x') + "_"},
    };
    for (const auto& c : cases) {
        const QString name = FormSheetName(c.position, c.kode, none);
        EXPECT_EQ(name, c.expected) << c.rule;
        EXPECT_TRUE(xls::XlsWorkbook::isValidWorksheetName(name)) << c.rule;
    }

    // a name already used (letter case ignored) gets a number, still within 31 characters
    const QSet<QString> taken{"rab", "rab (2)", QString("9-" + QString(29, 'y')).toCaseFolded()};
    EXPECT_EQ(AcceptableSheetName("RAB", taken), "RAB (3)");
    const QString cut = FormSheetName(9, QString(29, 'Y'), taken);
    EXPECT_EQ(cut, "9-" + QString(25, 'Y') + " (2)");
    EXPECT_EQ(cut.size(), 31);
    EXPECT_EQ(AcceptableSheetName("", none), "_");
}
