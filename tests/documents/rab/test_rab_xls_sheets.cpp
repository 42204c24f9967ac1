// The sheets of the RAB workbook, cell by cell in memory: the price lists,
// the model-1 analysis sheet, the model-2 forms, the unit-price list, the RAB
// and the recapitulation, in the priced and the tender set. Rows and columns
// count from 0; the comments give the spreadsheet addresses.
#include "tests/documents/rab/rab_xls_fixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "documents/rab/xls_analysis_model1.h"
#include "documents/rab/xls_analysis_model2.h"
#include "documents/rab/xls_price_lists.h"
#include "documents/rab/xls_rab.h"
#include "documents/rab/xls_recap.h"
#include "documents/rab/xls_unit_prices.h"
#include "tests/core/import_fixture.h"

using namespace xls;
using namespace rabfx;
using CT = XlsWorksheet::CellType;

namespace {

// The fixture adds nothing to Bill, so each test gets a fresh Bill object from GoogleTest and its
// changes to the lists, ViewMode or StandardVariant do not carry over to the next test.
class RabSheets : public Bill {};

}  // namespace

// ---- Price lists ---------------------------------------------------------------------------

TEST_F(RabSheets, LabourPriceListPriced) {
    NewBook();
    AddTenagaSheet();
    EXPECT_EQ(XlsSheet->name(), TenagaSheetName());
    EXPECT_EQ(Text(10, 0), TenagaSheetTitle(false));  // A11
    EXPECT_EQ(FontSize(10, 0), 16);
    EXPECT_EQ(FontStyle(10, 0), unsigned(Bold));
    EXPECT_TRUE(Merged(10, 0, 10, 5));
    EXPECT_EQ(Fmt(10, 0).hAlign, HAlign::Center);

    const char* heads[] = {"No.", "Uraian", "Kode", "Satuan", "Harga Satuan (Rp)", "Keterangan"};
    for (int c = 0; c <= 5; ++c) {  // row 14
        EXPECT_EQ(Text(13, c), heads[c]);
        EXPECT_EQ(Fmt(13, c).borders, AllThin());
        EXPECT_EQ(Fmt(13, c).fill, colours::Yellow);
        EXPECT_EQ(FontSize(13, c), 11);
        EXPECT_EQ(Fmt(13, c).hAlign, HAlign::Center);
        EXPECT_EQ(Fmt(13, c).vAlign, VAlign::Top);
    }
    EXPECT_EQ(Type(13, 6), CT::None);

    // rows 15 to 17, sorted by description
    const struct { const char* uraian; const char* kode; double harga; const char* ket; } rows[] = {
        {"Mandor", "L03", 1234567.89, "harian"}, {"Pekerja", "L01", 100000, ""}, {"Tukang batu", "L02", 120000, ""}};
    for (int i = 0; i < 3; ++i) {
        const int r = 14 + i;
        // IsNumber checks the cell's value and its number format together; the running number
        // starts at 1 for the first sorted row.
        EXPECT_TRUE(IsNumber(r, 0, i + 1, NumberFormat::General)) << r;
        EXPECT_EQ(Text(r, 1), rows[i].uraian);
        EXPECT_TRUE(Fmt(r, 1).wrap);
        EXPECT_EQ(Text(r, 2), rows[i].kode);
        EXPECT_EQ(Text(r, 3), "/OH");
        // Here the price list keeps the full stored value, 1,234,567.89. The unit-price list and
        // the RAB cut their prices to whole rupiah.
        EXPECT_TRUE(IsNumber(r, 4, rows[i].harga, NumberFormat::Thousands)) << r;  // unrounded
        EXPECT_EQ(Text(r, 5), rows[i].ket);
        for (int c = 0; c <= 5; ++c) EXPECT_EQ(Fmt(r, c).borders, AllThin()) << r << c;
        for (int c = 0; c <= 4; ++c) EXPECT_EQ(Fmt(r, c).vAlign, VAlign::Center) << r << c;
        // Only the remark column sits at the bottom and does not wrap; the five columns before it
        // are centred vertically.
        EXPECT_EQ(Fmt(r, 5).vAlign, VAlign::Bottom);
        EXPECT_FALSE(Fmt(r, 5).wrap);
    }
    EXPECT_EQ(Text(18, 3), TanggalLine);     // D19
    EXPECT_EQ(Text(23, 3), "Budi Santoso");  // D24
    // The cursor stays on the row after the name (D24 is row 23) and in column D. A sheet added
    // next starts from these values, which is why the analysis tests set CurX to 3 by hand.
    EXPECT_EQ(CurY, 24);
    EXPECT_EQ(CurX, 3);
}

TEST_F(RabSheets, PriceListsOfTheTenderSet) {
    // ViewMode 11 is the setting these tests use for the tender set. It adds a seventh column and
    // leaves the price cells blank but bordered.
    ViewMode = 11;
    NewBook();
    AddTenagaSheet();
    EXPECT_EQ(Text(10, 0), TenagaSheetTitle(true));
    // The two sets must not share a title.
    EXPECT_NE(TenagaSheetTitle(true), TenagaSheetTitle(false));
    EXPECT_TRUE(Merged(10, 0, 10, 6));  // A11:G11
    EXPECT_FALSE(Text(13, 6).isEmpty());
    EXPECT_EQ(Fmt(13, 6).fill, colours::Yellow);
    for (int r = 14; r <= 16; ++r) {
        // Row 17 (index 16) is the last of the three fixture labour rows. The loop covers only
        // those rows.
        EXPECT_EQ(Type(r, 4), CT::Blank) << r;  // the price left for the bidder
        EXPECT_EQ(Fmt(r, 4).borders, AllThin());
        EXPECT_EQ(Type(r, 6), CT::Blank) << r;
        EXPECT_EQ(Fmt(r, 6).borders, AllThin());
    }
    // The tender set puts a blank place-and-date line where the priced set has TanggalLine.
    EXPECT_EQ(Text(18, 3), ".........,................");  // D19

    AddMaterialSheet();
    EXPECT_EQ(Text(10, 0), MaterialSheetTitle(true));
    EXPECT_EQ(Text(14, 1), "Semen");
    EXPECT_EQ(Text(14, 3), "/zak");
}

TEST_F(RabSheets, PriceListWithoutResourcesHasItsHeaderAndSignature) {
    // With no equipment coefficients the equipment list is empty. The sheet is still written, with
    // its header and signature.
    KoefAlatList.clear();
    NewBook();
    AddTenagaSheet();
    AddMaterialSheet();
    AddAlatSheet();
    // Three sheets show that the empty equipment list still gets its own sheet.
    EXPECT_EQ(XlsBook->worksheetCount(), 3);
    EXPECT_EQ(XlsSheet->name(), AlatSheetName());
    EXPECT_EQ(Text(13, 1), "Uraian");
    EXPECT_EQ(Type(14, 0), CT::None);
    // The header is on row 13 and no data rows follow it, so the date line moves up from row 18 to
    // row 15.
    EXPECT_EQ(Text(15, 3), TanggalLine);  // two rows below the header
}

// ---- Model-1 analysis sheet -------------------------------------------------------------------

TEST_F(RabSheets, ModelOneBlocksFollowTheirRowMap) {
    NewBook();
    CurX = 3;  // left by the price lists
    AddAnalisisSheet();
    EXPECT_EQ(XlsSheet->name(), AnalisisSheetName());
    EXPECT_EQ(Text(10, 0), AnalisisSheetTitle());
    EXPECT_TRUE(Merged(10, 0, 10, 7));

    // A.1, first of division A: 2 labour lines, 1 material, none of equipment
    EXPECT_EQ(Text(12, 0), "A.1 Pembersihan lapangan");  // A13
    EXPECT_EQ(Text(13, 1), "No");                        // header row 14
    EXPECT_EQ(Text(13, 6), "Harga Satuan");
    EXPECT_EQ(Text(14, 1), "A.");
    EXPECT_EQ(Text(14, 2), "TENAGA KERJA");
    EXPECT_EQ(Text(15, 2), "Pekerja");  // lines in coefficient order, rows 16 and 17
    EXPECT_TRUE(IsNumber(15, 1, 1, NumberFormat::General));
    EXPECT_TRUE(IsNumber(15, 5, 0.1, NumberFormat::Thousands4));
    EXPECT_TRUE(IsNumber(15, 6, 100000, NumberFormat::Thousands));
    EXPECT_TRUE(IsNumber(15, 7, 10000, NumberFormat::Thousands));
    EXPECT_EQ(Text(16, 2), "Mandor");
    // The Mandor coefficient is 0.005. The amount 0.005 × 1,234,567.89 = 6,172.83945 is kept
    // uncut.
    EXPECT_TRUE(IsNumber(16, 7, 0.005 * 1234567.89, NumberFormat::Thousands));  // unrounded
    EXPECT_EQ(Text(17, 2), "JUMLAH TENAGA KERJA");                                // row 18
    EXPECT_TRUE(Merged(17, 2, 17, 6));
    // The labour total is 10,000 for Pekerja (0.1 × 100,000) plus 6,172.83945 for Mandor, which
    // gives 16,172.83945.
    EXPECT_NEAR(Num(17, 7), 16172.83945, 1e-9);
    EXPECT_EQ(Text(18, 1), "B.");  // row 19
    EXPECT_EQ(Text(19, 2), "Semen");
    EXPECT_EQ(Text(20, 2), "JUMLAH BAHAN");  // row 21
    EXPECT_EQ(Num(20, 7), 13000);
    EXPECT_EQ(Text(21, 2), "PERALATAN");  // row 22
    EXPECT_EQ(Text(22, 2), "JUMLAH PERALATAN");
    // An empty equipment group still gets its label, its total row and a total of 0.
    EXPECT_TRUE(IsNumber(22, 7, 0, NumberFormat::Thousands));
    EXPECT_EQ(Text(23, 1), "D.");  // rows 24 to 26
    EXPECT_EQ(Text(23, 2), "Jumlah A + B + C");
    // D = 16,172.83945 (labour) + 13,000 (material) + 0 (equipment) = 29,172.83945.
    EXPECT_NEAR(Num(23, 7), 29172.83945, 1e-9);
    EXPECT_EQ(Text(24, 2), "Overhead & Profit  10%");
    // E is 10% of D: 29,172.83945 × 0.1 = 2,917.283945.
    EXPECT_NEAR(Num(24, 7), 2917.283945, 1e-6);
    EXPECT_EQ(Text(25, 2), "Harga Satuan Pekerjaan per-m2 (D+E)");
    // F = D + E = 32,090.123395. It must match the fixture's kPriceA1 to within 1e-6.
    EXPECT_NEAR(Num(25, 7), kPriceA1, 1e-6);
    for (int r : {23, 24, 25}) EXPECT_TRUE(Merged(r, 2, r, 6)) << r;
    // The frame covers columns B to H, from the header row through row F. The title row above it
    // and the blank row below it have no borders, as the two checks after the loop show.
    for (int r = 13; r <= 25; ++r)  // B14:H26
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(Fmt(r, c).borders, AllThin()) << r << "," << c;
    EXPECT_EQ(Fmt(12, 1).borders, Borders{});
    EXPECT_EQ(Fmt(26, 1).borders, Borders{});
    EXPECT_EQ(Fmt(15, 1).hAlign, HAlign::Center);
    EXPECT_EQ(Fmt(15, 4).hAlign, HAlign::Center);
    EXPECT_EQ(Fmt(15, 2).vAlign, VAlign::Center);

    // The A.1 block runs from row 12 to row 25 and row 26 is left blank, so the next block starts
    // on row 27.
    EXPECT_EQ(Text(27, 0), "B.1 Galian tanah biasa");  // A28, next division's block
    EXPECT_EQ(Text(30, 2), "Pekerja");
    EXPECT_EQ(Text(36, 2), "Molen");
    EXPECT_EQ(Text(43, 3), TanggalLine);  // after the last block, in column D
    // JumlahAlat sums the equipment amounts of all blocks. A.1 adds 0, so the 5,000 comes from the
    // later block with the Molen line.
    EXPECT_EQ(JumlahAlat, 5000);
    // RabItems and RabDivisi are left sorted by number
    EXPECT_EQ(RabDivisi.front().KodeDivisi, "A");
}

// 1,300 analyses of 40 lines fill 67,600 rows: past the 65,536 rows a sheet
// holds, the blocks go on on a second analysis sheet, and another
// spreadsheet program finds every analysis and the signature in the file.
TEST_F(RabSheets, ModelOneContinuesOnAnotherSheetPastTheLastRow) {
    // Each block has 12 fixed rows plus its lines: title, header, three group labels, three group
    // totals, D, E, F and a blank row. With 40 lines a block takes 52 rows, and 1,300 blocks take
    // 67,600 rows.
    constexpr int kAnalyses = 1300, kLines = 40;
    AnalisisList.clear();
    KoefMaterialList.clear();
    RabItems.clear();
    RabDivisi = {Divisi(1, "A", "Pekerjaan Persiapan")};
    std::vector<QByteArray> names;
    for (int a = 0; a < kAnalyses; ++a) {
        // Zero-padding to four digits makes text order match creation order. It also means that no
        // code followed by " Pekerjaan uji" can be found inside another block's title.
        names.push_back(QStringLiteral("X.%1").arg(a, 4, 10, QLatin1Char('0')).toUtf8());
        const char* kode = names.back().constData();
        AnalisisList.push_back(Analisis(kode, "A", "Pekerjaan uji", "m2"));
        // Each analysis gets 40 material lines with coefficients 0.001 to 0.040, so every block
        // has exactly 40 lines.
        for (int k = 0; k < kLines; ++k) KoefMaterialList.push_back(Koef(kode, "M01", 0.001 * (k + 1)));
        RabItems.push_back(Item(a + 1, "A", kode, "Item uji", "m2", 1, 1000));
    }
    NewBook();
    CurX = 3;
    AddAnalisisSheet();
    // Only two sheets are made. The 1,300 blocks need 67,600 rows, more than the 65,536 rows one
    // sheet holds but fewer than two sheets hold.
    ASSERT_EQ(XlsBook->worksheetCount(), 2);
    EXPECT_EQ(XlsBook->worksheet(0).name(), AnalisisSheetName());
    EXPECT_EQ(XlsBook->worksheet(1).name(), "Analisis Harga Satuan 2");
    EXPECT_EQ(XlsSheet->text(10, 0), AnalisisSheetTitle());  // the continuation has the title too
    // Blocks start on row 12, so 1,260 blocks end at row 12 + 1,260 × 52 = 65,532. Block 1,261
    // (X.1260) would need rows up to 65,584, so it opens the second sheet.
    EXPECT_EQ(XlsSheet->text(12, 0).left(6), "X.1260");       // 52 rows a block: 1,260 on the first

    QTemporaryDir dir;
    const QString path = dir.filePath("analisis.xls");
    // The book is written to disk so that another reader can check it, not just the in-memory
    // cells.
    WriteXlsBookTo(path);
    QProcess p;
    // ssconvert, from Gnumeric, exports each sheet to its own CSV because of -S. The %n in the
    // target name becomes the sheet index, 0 or 1.
    p.start("ssconvert", {"-S", "-T", "Gnumeric_stf:stf_csv", path, dir.filePath("lembar_%n.csv")});
    // The export of some 67,000 rows may take a while, so the wait is two minutes.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QString all;
    for (int n : {0, 1}) {
        QFile f(dir.filePath(QStringLiteral("lembar_%1.csv").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        all += QString::fromUtf8(f.readAll());
    }
    // Each block title must appear exactly once across both CSVs. This catches blocks that are
    // lost or written twice at the sheet break.
    for (const QByteArray& kode : names)
        EXPECT_EQ(all.count(QString::fromUtf8(kode) + QStringLiteral(" Pekerjaan uji")), 1) << kode.constData();
    // The signature appears only once, after the last block, on the continuation sheet.
    EXPECT_EQ(all.count(TanggalLine), 1);
}

TEST_F(RabSheets, ModelOneTenderShowsCoefficientsOnly) {
    ViewMode = 11;
    NewBook();
    CurX = 3;
    AddAnalisisSheet();
    // The tender set keeps the coefficients, so bidders see the quantities but fill in prices and
    // amounts themselves.
    EXPECT_TRUE(IsNumber(15, 5, 0.1, NumberFormat::Thousands4));
    // These are the line, total and D-to-F rows of the first block. Group-label rows hold no
    // figures in either set, so they are not listed.
    for (int r : {15, 16, 17, 19, 20, 22, 23, 24, 25}) {
        EXPECT_TRUE(Empty(r, 7)) << r;
        EXPECT_TRUE(Empty(r, 6)) << r;
    }
    EXPECT_EQ(Text(23, 2), "Jumlah A + B + C");
    EXPECT_EQ(Text(25, 2), "Harga Satuan Pekerjaan per-m2 (D+E)");
    // The blank date line sits where the priced set has TanggalLine, in column D after the last
    // block.
    EXPECT_EQ(Text(43, 3), ".........,................");
}

// ---- Model-2 forms ------------------------------------------------------------------------------

TEST_F(RabSheets, ModelTwoFormOfOneItem) {
    // StandardVariant 0 selects the model-2 layout: one form sheet per item, named by item number
    // and code.
    StandardVariant = 0;
    NewBook();
    AddAnalisisFormSheets();
    QStringList names;
    for (int i = 0; i < XlsBook->worksheetCount(); ++i) names << XlsBook->worksheet(i).name();
    EXPECT_EQ(names, (QStringList{"1-A.1", "3--", "4-B.1", "5-B.1", "6-"}));  // the "ls" item has none

    XlsSheet = &XlsBook->worksheet(0);
    // Each form is set to print at 93% with 10 mm top and bottom margins and a 20 mm left margin.
    EXPECT_EQ(XlsSheet->pageSetup().scalePercent, 93);
    EXPECT_EQ(XlsSheet->pageSetup().topMm, 10);
    EXPECT_EQ(XlsSheet->pageSetup().bottomMm, 10);
    EXPECT_EQ(XlsSheet->pageSetup().leftMm, 20);
    EXPECT_EQ(Text(0, 7), "Analisis: EI-A.1");  // H1
    EXPECT_EQ(Fmt(0, 7).hAlign, HAlign::Right);
    EXPECT_EQ(Fmt(0, 7).borders, AllThin());
    EXPECT_EQ(Text(2, 0), "FORMULIR STANDAR UNTUK");
    EXPECT_EQ(FontSize(2, 0), 14);
    EXPECT_TRUE(Merged(2, 0, 2, 7));
    EXPECT_EQ(Text(3, 0), "PEREKAMAN ANALISIS MASING-MASING HARGA SATUAN");
    EXPECT_EQ(FontSize(3, 0), 12);
    EXPECT_EQ(FontStyle(3, 0), unsigned(Bold));
    EXPECT_TRUE(Merged(3, 0, 3, 7));
    EXPECT_EQ(Text(6, 0), "Kegiatan");  // A7
    EXPECT_EQ(Text(8, 2), ": Gowa");
    EXPECT_EQ(Text(9, 0), "ITEM PEMBAYARAN NO");  // A10
    EXPECT_EQ(Text(9, 2), ": A.1");
    EXPECT_EQ(Text(10, 2), ": Pembersihan lapangan");
    EXPECT_EQ(Text(11, 2), ": m2");
    EXPECT_TRUE(IsNumber(9, 7, 10, NumberFormat::Thousands2));  // H10
    // H12 is the item's volume, 10, times its unit price.
    EXPECT_NEAR(Num(11, 7), 10 * kPriceA1, 1e-6);              // H12
    EXPECT_EQ(Fmt(11, 7).number, NumberFormat::Thousands2);
    EXPECT_EQ(Text(16, 1), "KOMPONEN");
    EXPECT_TRUE(Merged(16, 1, 16, 2));
    EXPECT_EQ(Text(17, 7), "(Rp.)");
    // The cell has only a bottom rule, which gives a line to write on.
    EXPECT_EQ(Fmt(13, 4).borders, Sides(Bottom));

    // two labour lines (rows 22, 23); the total stays on row 29
    EXPECT_EQ(Text(20, 0), "A.");
    // The lines keep their coefficient order, as on the model-1 sheet, so Pekerja comes first.
    EXPECT_EQ(Text(21, 1), "Pekerja");
    EXPECT_TRUE(IsNumber(21, 5, 100000, NumberFormat::Thousands));
    EXPECT_TRUE(IsNumber(21, 7, 10000, NumberFormat::Thousands));
    EXPECT_EQ(Text(28, 4), "JUMLAH HARGA TENAGA");
    EXPECT_TRUE(Merged(28, 4, 28, 5));
    // The total is the same 16,172.83945 that model 1 computes for A.1.
    EXPECT_NEAR(Num(28, 7), 16172.83945, 1e-9);
    EXPECT_EQ(Text(31, 0), "B.");  // row 32
    EXPECT_EQ(Text(40, 4), "JUMLAH HARGA BAHAN");  // row 41
    EXPECT_EQ(Text(43, 1), "PERALATAN");
    EXPECT_EQ(Text(52, 4), "JUMLAH HARGA PERALATAN");  // row 53
    EXPECT_EQ(Text(53, 1), "Jumlah Harga Tenaga Kerja, Bahan dan Peralatan (A+B+C)");
    EXPECT_NEAR(Num(53, 7), 29172.83945, 1e-9);
    EXPECT_EQ(Text(54, 3), "10% x");
    EXPECT_NEAR(Num(54, 4), 29172.83945, 1e-9);
    EXPECT_NEAR(Num(54, 7), 2917.283945, 1e-6);
    EXPECT_EQ(Text(55, 1), "Harga Satuan Pekerjaan per - m2 (D+E)");
    // EXPECT_EQ compares exactly: F is the item's stored price, not D + E added up again.
    EXPECT_EQ(Num(55, 7), kPriceA1);  // the item's stored price
    EXPECT_EQ(Text(56, 0), "Note: 1");
    EXPECT_TRUE(IsNumber(58, 0, 2, NumberFormat::General));
    EXPECT_TRUE(IsNumber(61, 0, 3, NumberFormat::General));
    EXPECT_TRUE(IsNumber(62, 0, 4, NumberFormat::General));
    EXPECT_EQ(Text(63, 1), "yang dibayar dari kontrak) dan biaya-biaya lainnya.");
    // Nothing is written below the last note line.
    EXPECT_EQ(Type(64, 1), CT::None);

    // borders of the frame, the total rows, the heading's bottom rule and D to F
    const struct { int r, c; unsigned sides; } borders[] = {
        {14, 0, Left | Right}, {14, 3, Left | Right}, {14, 7, Right}, {14, 1, 0},
        {18, 0, Left | Right | Bottom}, {18, 1, Bottom}, {18, 4, Left | Right | Bottom}, {18, 6, Left | Bottom},
        {18, 7, Right | Bottom},
        {28, 0, Left | Right}, {28, 1, Top | Bottom}, {28, 5, Top | Bottom}, {28, 6, Top | Left | Bottom},
        {28, 7, Top | Right | Bottom}, {29, 0, Left | Right}, {40, 7, Top | Right | Bottom},
        {53, 0, AllSides}, {55, 3, Top | Bottom}, {55, 7, Top | Right | Bottom}, {56, 0, 0},
    };
    // Sides turns a bit mask into a border set. An entry of 0 means no border at all, as for the
    // column-B cell inside the frame at row 14 and for the note row.
    for (const auto& b : borders) EXPECT_EQ(Fmt(b.r, b.c).borders, Sides(b.sides)) << b.r << "," << b.c;
    EXPECT_EQ(Fmt(21, 0).hAlign, HAlign::Center);
    EXPECT_EQ(Fmt(21, 2).hAlign, HAlign::Center);
    EXPECT_EQ(Fmt(55, 3).hAlign, HAlign::Center);
    EXPECT_EQ(Fmt(15, 7).hAlign, HAlign::Center);
}

TEST_F(RabSheets, ModelTwoTotalRowsMoveDownOnlyWhenTheLinesReachThem) {
    StandardVariant = 0;
    // Eight labour prices, T1 to T8, each cost 1,000. T.3 gets coefficients for the first three
    // and T.8 gets all eight, each with coefficient 1, so their totals are 3,000 and 8,000.
    for (int i = 0; i < 8; ++i) {
        TenagaList.push_back(Price(QByteArray("T").append(char('1' + i)).constData(), "Tenaga", "OH", 1000));
        if (i < 3) KoefTenagaList.push_back(Koef("T.3", TenagaList.back().Kode.toUtf8().constData(), 1));
        KoefTenagaList.push_back(Koef("T.8", TenagaList.back().Kode.toUtf8().constData(), 1));
    }
    RabItems = {Item(1, "A", "T.3", "Tiga", "m2", 1, 3300), Item(2, "A", "T.8", "Delapan", "m2", 1, 8800)};
    NewBook();
    AddAnalisisFormSheets();
    ASSERT_EQ(XlsBook->worksheetCount(), 2);
    // Three lines leave the fixed total row, row 29, where it is. The form has line rows 22 to 28
    // before it.
    XlsSheet = &XlsBook->worksheet(0);  // 3 lines on rows 22 to 24
    EXPECT_EQ(Text(23, 1), "Tenaga");
    EXPECT_EQ(Text(28, 4), "JUMLAH HARGA TENAGA");  // row 29
    EXPECT_EQ(Num(28, 7), 3000);
    EXPECT_EQ(Text(31, 0), "B.");  // row 32
    // The eighth line takes row 29, the total's own row. The total and everything below it in the
    // labour group move down by one.
    XlsSheet = &XlsBook->worksheet(1);  // 8 lines on rows 22 to 29
    EXPECT_TRUE(IsNumber(28, 0, 8, NumberFormat::General));
    EXPECT_EQ(Text(29, 4), "JUMLAH HARGA TENAGA");  // row 30
    EXPECT_EQ(Num(29, 7), 8000);
    EXPECT_EQ(Text(32, 0), "B.");  // row 33
    // The material group's total row does not move, because the shift only uses up spare rows
    // inside that group.
    EXPECT_EQ(Text(40, 4), "JUMLAH HARGA BAHAN");  // its lowest row, 41, still holds
    // The inserted row continues the frame with left and right borders only.
    EXPECT_EQ(Fmt(30, 0).borders, Sides(Left | Right));
}

TEST_F(RabSheets, ModelTwoSkipsHandPricedCodesInAnyCaseAndMendsRefusedNames) {
    StandardVariant = 0;
    // The 40-character code is longer than a sheet name can be.
    const QString longCode = QString(40, QLatin1Char('K'));
    RabItems = {Item(1, "A", "LS", "a", "", 1, 1),     Item(2, "A", "Taksir", "b", "", 1, 1),
                Item(3, "A", "taksir", "c", "", 1, 1), Item(4, "A", "DIHIT", "d", "", 1, 1),
                Item(5, "A", "A/1", "e", "", 1, 1),     Item(6, "A", "A.1", "f", "m2", 1, 1),
                Item(7, "A", "A.1", "g", "m2", 1, 1),   Item(8, "A", longCode.toUtf8().constData(), "h", "", 1, 1),
                Item(9, "A", "B:1'", "i", "", 1, 1)};
    NewBook();
    AddAnalisisFormSheets();
    QStringList names;
    for (int i = 0; i < XlsBook->worksheetCount(); ++i) names << XlsBook->worksheet(i).name();
    // LS, Taksir, taksir and DIHIT get no sheet in any letter case. The slash, colon and
    // apostrophe become underscores. The two A.1 items get separate sheets because their item
    // numbers differ. The long code is cut to 29 K's, so "8-" plus the code fits the 31-character
    // limit on sheet names.
    EXPECT_EQ(names, (QStringList{"5-A_1", "6-A.1", "7-A.1", "8-" + QString(29, QLatin1Char('K')), "9-B_1_"}));
    XlsSheet = &XlsBook->worksheet(0);
    EXPECT_EQ(Text(0, 7), "Analisis: EI-A/1");  // the code itself is shown unchanged
    EXPECT_EQ(Text(28, 4), "JUMLAH HARGA TENAGA");  // no analysis: empty groups
    // An unknown code still gets a form, with empty groups whose totals are 0.
    EXPECT_EQ(Num(28, 7), 0);
}

// ---- Unit-price list --------------------------------------------------------------------------------

TEST_F(RabSheets, UnitPriceListInWholeRupiah) {
    NewBook();
    AddHargaSatuanSheet();
    EXPECT_EQ(XlsSheet->name(), HargaSatuanSheetName());
    EXPECT_EQ(Text(10, 0), HargaSatuanSheetTitle());
    EXPECT_TRUE(Merged(10, 0, 10, 4));
    for (int c = 0; c <= 4; ++c) {
        EXPECT_EQ(Fmt(13, c).fill, colours::Yellow);
        EXPECT_TRUE(Fmt(13, c).wrap);
        EXPECT_EQ(Fmt(13, c).vAlign, VAlign::Center);
        EXPECT_EQ(FontSize(13, c), 11);
    }
    // the "ls" item has no row
    EXPECT_TRUE(IsNumber(14, 0, 1, NumberFormat::General));
    EXPECT_EQ(Text(14, 1), "Pembersihan lapangan");
    EXPECT_EQ(Text(14, 2), "1 m2");
    EXPECT_EQ(Text(14, 3), "A.1");
    // The price is cut, not rounded to nearest: 32,090.123395 becomes 32,090.
    EXPECT_TRUE(IsNumber(14, 4, 32090, NumberFormat::Thousands));  // 32,090.123395 cut
    EXPECT_TRUE(IsNumber(15, 0, 2, NumberFormat::General));
    EXPECT_EQ(Text(15, 1), "Galian tanah biasa");
    EXPECT_TRUE(IsNumber(15, 4, 101200, NumberFormat::Thousands));
    // The two spare rows after the data are Blank cells, so they carry borders but no value.
    EXPECT_EQ(Type(16, 0), CT::Blank);  // two empty bordered rows
    for (int r = 13; r <= 17; ++r)
        for (int c = 0; c <= 4; ++c) EXPECT_EQ(Fmt(r, c).borders, AllThin()) << r << c;
    EXPECT_EQ(Type(18, 0), CT::None);
    // The two spare rows are followed by one free row, then the date line.
    EXPECT_EQ(Text(19, 3), TanggalLine);  // D20
}

TEST_F(RabSheets, UnitPriceListLooksUpTheDescriptionByTheExactCode) {
    // The stored code is now lower-case. It no longer matches the analysis "A.1", so the
    // description is left empty while the code is shown as stored.
    RabItems[0].KodeAnalisis = "a.1";
    ViewMode = 11;
    NewBook();
    AddHargaSatuanSheet();
    EXPECT_TRUE(Empty(14, 1));
    EXPECT_EQ(Text(14, 3), "a.1");
    EXPECT_EQ(Type(14, 4), CT::Blank);  // tender set: no price
    EXPECT_EQ(Text(19, 3), ".........,................");
}

// ---- RAB ------------------------------------------------------------------------------------------

TEST_F(RabSheets, RabByDivisionWithWholeRupiahAmounts) {
    NewBook();
    AddRabSheet();
    EXPECT_EQ(XlsSheet->name(), RabSheetName());
    // The RAB sheet prints at 98%.
    EXPECT_EQ(XlsSheet->pageSetup().scalePercent, 98);
    EXPECT_EQ(Text(10, 0), RabSheetTitle());
    EXPECT_TRUE(Merged(10, 0, 10, 7));
    EXPECT_EQ(Text(12, 1), "Kegiatan");  // B13
    EXPECT_EQ(Text(14, 2), ": Gowa");
    EXPECT_EQ(Text(15, 1), "Tahun Anggaran");  // B16
    EXPECT_EQ(Text(15, 2), ": 2024");
    EXPECT_EQ(Text(16, 1), VolumeLabelText());  // B17
    EXPECT_EQ(Text(16, 2), ": 1 paket");
    EXPECT_EQ(Text(18, 3), "Kode Analisis");  // D19
    EXPECT_EQ(Text(18, 4), "Perkiraan Kuantitas");
    EXPECT_EQ(Text(19, 6), "Rp.");
    // Each header cell that does not split spans two rows. The description spans columns B and C.
    for (const auto& m : {std::array{18, 0, 19, 0}, std::array{18, 1, 19, 2}, std::array{18, 3, 19, 3},
                          std::array{18, 4, 19, 4}, std::array{18, 5, 19, 5}})
        EXPECT_TRUE(Merged(m[0], m[1], m[2], m[3])) << m[1];
    EXPECT_EQ(Fmt(19, 7).fill, colours::Yellow);
    // Data rows have no fill, only thin borders; the yellow is kept for the header.
    EXPECT_EQ(Fmt(20, 7).fill, std::nullopt);
    EXPECT_EQ(Fmt(20, 7).borders, AllThin());

    // division I (A), its two items and total
    EXPECT_EQ(Text(21, 0), "I");
    EXPECT_EQ(Text(21, 1), "Pekerjaan Persiapan");
    EXPECT_TRUE(Merged(21, 1, 21, 2));  // the title wraps inside the description's two columns
    EXPECT_TRUE(Fmt(21, 1).wrap);
    EXPECT_TRUE(IsNumber(22, 0, 1, NumberFormat::General));
    EXPECT_TRUE(Merged(22, 1, 22, 2));
    EXPECT_EQ(Text(22, 3), "A.1");
    EXPECT_TRUE(IsNumber(22, 4, 10, NumberFormat::Thousands2));
    EXPECT_EQ(Text(22, 5), "m2");
    EXPECT_TRUE(IsNumber(22, 6, 32090, NumberFormat::Thousands));
    // The amount uses the uncut price and is cut only at the end: 10 × 32,090.123395 =
    // 320,901.23395, shown as 320,901 and not 320,900.
    EXPECT_TRUE(IsNumber(22, 7, 320901, NumberFormat::Thousands));
    EXPECT_TRUE(IsNumber(23, 6, 15234, NumberFormat::Thousands));  // 15,234.99 cut
    // 38,087.475 is 2.5 × 15,234.99; both the price and the amount are cut.
    EXPECT_TRUE(IsNumber(23, 7, 38087, NumberFormat::Thousands));  // 38,087.475 cut
    EXPECT_EQ(Text(24, 1), "Jumlah");
    EXPECT_TRUE(Merged(24, 1, 24, 6));
    // The division total adds the shown whole amounts: 320,901 + 38,087 = 358,988.
    EXPECT_TRUE(IsNumber(24, 7, 320901 + 38087, NumberFormat::Thousands));

    // division II (B): a sub-division heading takes a number, its items none,
    // a remark neither number nor figures
    EXPECT_EQ(Text(25, 0), "II");
    EXPECT_TRUE(IsNumber(26, 0, 1, NumberFormat::General));
    EXPECT_EQ(Text(26, 1), "Galian");
    // The sub-division heading has a number but no quantity and no figures.
    EXPECT_TRUE(Empty(26, 4));
    EXPECT_TRUE(Empty(27, 0));
    EXPECT_TRUE(IsNumber(27, 7, 1265000, NumberFormat::Thousands));
    EXPECT_TRUE(IsNumber(28, 7, 303600, NumberFormat::Thousands));
    EXPECT_TRUE(Empty(29, 0));
    EXPECT_EQ(Text(29, 1), "Catatan tanah keras");
    EXPECT_TRUE(Empty(29, 7));
    // Division B's total is 1,265,000 + 303,600 = 1,568,600. The remark row adds nothing.
    EXPECT_TRUE(IsNumber(30, 7, 1568600, NumberFormat::Thousands));
    // division III without items: its total of 0
    EXPECT_EQ(Text(31, 0), "III");
    EXPECT_TRUE(IsNumber(32, 7, 0, NumberFormat::Thousands));
    // The blank row after the last division keeps the two-column description look: the left cell
    // has no right border and the right cell has no left border.
    EXPECT_EQ(Fmt(33, 1).borders, Sides(Top | Left | Bottom));  // the empty row below
    EXPECT_EQ(Fmt(33, 2).borders, Sides(Top | Right | Bottom));
    EXPECT_EQ(Fmt(33, 7).borders, AllThin());
    EXPECT_EQ(Type(34, 0), CT::None);
    EXPECT_EQ(Text(35, 4), TanggalLine);  // E36

    ASSERT_EQ(RabDivisi.size(), 3u);  // sorted, with their totals
    EXPECT_EQ(RabDivisi[0].KodeDivisi, "A");
    // The stored totals are cut too: 358,988.70895 becomes 358,988. The later recapitulation reads
    // these values.
    EXPECT_EQ(RabDivisi[0].HargaSatuan, 358988);
    EXPECT_EQ(RabDivisi[1].HargaSatuan, 1568600);
    EXPECT_EQ(RabDivisi[2].HargaSatuan, 0);
}

// A division title of 200 and more characters wraps inside its merged range
// and its row grows (read back with xlrd), instead of running across the
// item columns.
TEST_F(RabSheets, LongDivisionTitleWrapsAndGrowsItsRow) {
    const QString title = QStringLiteral(
        "PEKERJAAN STRUKTUR BETON BERTULANG MUTU fc' 25 MPa UNTUK PONDASI TELAPAK, SLOOF, KOLOM, BALOK, PLAT "
        "LANTAI DAN TANGGA TERMASUK BEKISTING, PEMBESIAN, PENGECORAN, PERAWATAN DAN PENGUJIAN KUAT TEKAN SILINDER");
    ASSERT_GE(title.size(), 200);
    for (TVorb& d : RabDivisi)
        if (d.KodeDivisi == QLatin1String("A")) d.Uraian = title;
    NewBook();
    AddRabSheet();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rab.xls"));
    // Saving through XlsBook directly writes the file that xlrd reads back below.
    XlsBook->save(path);
    // The script prints one JSON object. xlrd gives merged ranges as (first row, row after last,
    // first column, column after last), and row heights in twentieths of a point. 255 is used when
    // the sheet sets no default height.
    const QJsonObject d = impfx::RunPython(R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
xf = b.xf_list[s.cell(21, 1).xf_index]
heights = {str(r): s.rowinfo_map[r].height for r in (21, 22) if r in s.rowinfo_map}
print(json.dumps({'text': s.cell(21, 1).value, 'wrap': xf.alignment.text_wrapped,
                  'merges': [list(m) for m in s.merged_cells], 'heights': heights,
                  'default': s.default_row_height if s.default_row_height is not None else 255}))
)PY",
                                           {path});
    EXPECT_EQ(d["text"].toString(), title);
    EXPECT_EQ(d["wrap"].toInt(), 1);
    // [21, 22, 1, 3] is row 21, columns B and C: the title is merged only over the description
    // columns.
    EXPECT_TRUE(d["merges"].toArray().contains(QJsonArray{21, 22, 1, 3}));
    const QJsonObject heights = d["heights"].toObject();
    ASSERT_TRUE(heights.contains("21"));
    // two columns of 35 characters hold the title on four lines or more
    EXPECT_GE(heights["21"].toInt(), 3 * 255) << heights["21"].toInt();
}

TEST_F(RabSheets, RabOfModelTwoAndOfTheTenderSet) {
    StandardVariant = 0;
    NewBook();
    AddRabSheet();
    EXPECT_EQ(Text(18, 3), "Kode mata Pembayaran");
    EXPECT_EQ(Text(24, 1), "Jumlah Harga Pekerjaan A (masuk pada Rekapitulasi Perkiraan Harga Pekerjaan)");

    // The second book is built in the same test, so the fixture state from the first run is still
    // set when these variables change.
    StandardVariant = 1;
    ViewMode = 11;
    // The -1 marks every total, so the last checks can tell that the tender set writes no total
    // back.
    for (TVorb& d : RabDivisi) d.HargaSatuan = -1;
    NewBook();
    AddRabSheet();
    EXPECT_EQ(Text(18, 3), "Kode Analisis");
    EXPECT_EQ(Text(24, 1), "Jumlah");
    EXPECT_TRUE(IsNumber(22, 4, 10, NumberFormat::Thousands2));
    // Price and amount are empty on item, total and remark rows alike. The quantity in column E is
    // still shown.
    for (int r : {22, 23, 24, 27, 30}) {
        EXPECT_TRUE(Empty(r, 6)) << r;
        EXPECT_TRUE(Empty(r, 7)) << r;
    }
    EXPECT_EQ(RabDivisi[0].HargaSatuan, -1);  // no total stored
    EXPECT_EQ(Text(35, 4), ".........,................");
}

// ---- Recapitulation --------------------------------------------------------------------------------

TEST_F(RabSheets, RecapitulationRowMap) {
    NewBook();
    AddRabSheet();
    AddRekapSheet();
    EXPECT_EQ(XlsSheet->name(), "Rekap");
    EXPECT_EQ(Text(10, 0), "REKAPITULASI");
    EXPECT_EQ(FontSize(10, 0), 16);
    EXPECT_TRUE(Merged(10, 0, 10, 4));
    EXPECT_EQ(Text(11, 0), "PERKIRAAN HARGA PEKERJAAN ");
    EXPECT_EQ(FontSize(11, 0), 10);
    EXPECT_TRUE(Merged(11, 0, 11, 4));
    EXPECT_EQ(Text(15, 1), "Tahun Anggaran");
    EXPECT_EQ(Fmt(18, 2).fill, colours::Yellow);  // heading row 19
    EXPECT_EQ(FontSize(18, 4), 12);

    // three divisions on rows 21 to 23, row 24 empty inside the table
    const char* roman[] = {"I", "II", "III"};
    // These are the cut totals that AddRabSheet stored in RabDivisi.
    const double totals[] = {358988, 1568600, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(20 + i, 0), roman[i]);
        EXPECT_EQ(Fmt(20 + i, 0).hAlign, HAlign::Center);
        EXPECT_TRUE(IsNumber(20 + i, 4, totals[i], NumberFormat::Thousands));
        EXPECT_TRUE(Merged(20 + i, 1, 20 + i, 3));
    }
    EXPECT_TRUE(Merged(19, 1, 19, 3));
    EXPECT_TRUE(Merged(23, 1, 23, 3));
    // Row 24, inside the table, is empty but still bordered.
    EXPECT_EQ(Fmt(23, 4).borders, AllThin());

    // TotalRab 1,927,588.70895, PPN 10 %
    EXPECT_EQ(Text(24, 3), RekapLabelA());  // D25
    EXPECT_EQ(Text(25, 3), RekapLabelB(10));
    EXPECT_EQ(Text(26, 3), RekapLabelC());
    EXPECT_EQ(Text(27, 3), RekapLabelRounded());  // D28
    EXPECT_EQ(Text(28, 0), RekapLabelWords());    // A29
    // The A total adds the uncut amounts: 320,901.23395 + 38,087.475 + 1,265,000 + 303,600 =
    // 1,927,588.70895, cut to 1,927,588.
    EXPECT_TRUE(IsNumber(24, 4, 1927588, NumberFormat::Thousands));
    // 10% of 1,927,588.70895 is 192,758.870895, cut to 192,758. The uncut sum, 2,120,347.579845,
    // is cut to 2,120,347 on the next row.
    EXPECT_TRUE(IsNumber(25, 4, 192758, NumberFormat::Thousands));
    EXPECT_TRUE(IsNumber(26, 4, 2120347, NumberFormat::Thousands));
    // At whole thousands, 2,120,347 becomes 2,120,000. The words on row 30 spell out this amount.
    EXPECT_TRUE(IsNumber(27, 4, 2120000, NumberFormat::Thousands));
    EXPECT_EQ(Text(29, 0), "dua juta seratus dua puluh ribu rupiah");  // A30
    // The label block spans A to C over the four total rows, so the labels are written in column
    // D.
    EXPECT_TRUE(Merged(24, 0, 27, 2));
    EXPECT_TRUE(Merged(28, 0, 28, 4));
    EXPECT_TRUE(Merged(29, 0, 29, 4));
    EXPECT_EQ(Fmt(27, 3).borders, AllThin());
    EXPECT_EQ(Fmt(28, 2).borders, Sides(Left | Right));
    EXPECT_EQ(Fmt(29, 4).borders, Sides(Left | Right | Bottom));
    EXPECT_EQ(Text(31, 3), TanggalLine);  // D32
}

TEST_F(RabSheets, RecapitulationOfTheTenderSet) {
    ViewMode = 11;
    NewBook();
    AddRabSheet();
    AddRekapSheet();
    // The division amounts, the four totals and the amount in words are all left empty. The
    // labels, including the VAT rate, stay.
    EXPECT_TRUE(Empty(20, 4));
    for (int r = 24; r <= 27; ++r) EXPECT_TRUE(Empty(r, 4)) << r;
    EXPECT_EQ(Text(25, 3), RekapLabelB(10));
    EXPECT_TRUE(Empty(29, 0));
    // In the recapitulation the bidder's date line sits in column C, not in column D as on the
    // other sheets.
    EXPECT_EQ(Text(31, 2), ".........,................");  // the bidder's block in column C
}
