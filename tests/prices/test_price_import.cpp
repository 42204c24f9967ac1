// The price-list workbook import and its sample, with real files in a
// temporary working folder: workbooks written with the workbook writer, by
// Gnumeric (ssconvert) and by LibreOffice (kept in tests/data/xls); the
// sample also read back with python3-xlrd.
#include "tests/core/import_fixture.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/number_limits.h"
#include "estimate/confirm_actions.h"
#include "estimate/merge_import.h"
#include "platform/xls_reader.h"
#include "prices/price_list_window.h"
#include "prices/price_import.h"
#include "tests/support/other_program_workbook.h"

using namespace impfx;
using namespace pbfx;

namespace {

// The heading row that Sheet puts first, so data rows start at workbook row 2; that is why the
// third data row of a sheet is reported as row 4 and a lone data row as row 2.
const Row kHeading{T("Kode"), T("Uraian"), T("Satuan"), T("Harga"), T("Keterangan")};

// Builds one data row in the heading's column order. Harga is a Cell so a test can give a number
// (N), a text (T) or an empty cell (E). The last column is what lands in KodeDivisi after import.
Row PriceRow(const char* kode, Cell harga, const char* satuan = "zak", const char* uraian = "Barang",
             const char* ket = "ket") {
    return {T(kode), T(uraian), T(satuan), harga, T(ket)};
}

// Takes the rows by value and puts the heading in front, so callers list only data rows.
std::vector<Row> Sheet(std::vector<Row> rows) {
    rows.insert(rows.begin(), kHeading);
    return rows;
}

// Each test starts from the same five-record database, and the positions below are relied on by
// DbAt calls in the tests.
class PriceImport : public ::testing::Test {
protected:
    void SetUp() override {
        // The import appends after the last record instead of filling the free record 4, so new
        // items start at position 5.
        f.Db({
            fx::priceItem(akMaterial, "M01", 1500),  // 0
            fx::priceItem(akTenaga, "L01", 100000),  // 1
            fx::satuan("m3"),                        // 2
            fx::satuan("zak"),                       // 3
            fx::atm(0),                              // 4 free: never reused by the import
        });
    }
    // Decodes the stored record at pos, letting tests compare fields instead of raw bytes.
    TATM DbAt(int pos) const { return DecodeAtm(f.DbRecord(pos)); }
    // Its dialogs member records every message shown and feeds the file names an open dialog
    // returns.
    Folder f;
};

}  // namespace

// Six rows give four added and two skipped: M01 exists as a material, and the second M02 repeats
// an earlier row of the same workbook. m01 is added because the code match here is case-sensitive.
TEST_F(PriceImport, AppendsNewItemsAndNewUnitsAtTheEnd) {
    WriteWorkbook("harga.xls", Sheet({
                                   PriceRow("M02", N(1500.75), "zak", "Pasir"),
                                   PriceRow("M01", N(9), "m3"),              // in the list: left alone
                                   PriceRow("m01", N(2500), "btg", "Besi"),  // other letter case: new
                                   PriceRow("M02", N(7), "ltr"),             // twice in the workbook
                                   PriceRow("M04", T("12.5"), "btg", "Kayu", "catatan panjang sekali lebih"),
                                   PriceRow("M05-PANJANG", N(-2.5), "kubik-meter"),
                               }));
    const TPriceImportResult r = ImportPriceWorkbook(PriceModeMaterial, "harga.xls");
    ASSERT_TRUE(r.imported);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(r.itemsAdded, 4);
    EXPECT_EQ(r.itemsSkipped, 2);
    // ltr is absent because its row was skipped, so units come only from added rows. kubik-meter
    // is stored cut to six characters.
    EXPECT_EQ(r.unitsAdded, (QStringList{"btg", "kubik-"}));

    // Five original records, four items, then two unit records after the items.
    ASSERT_EQ(f.DbCount(), 5 + 4 + 2);
    EXPECT_EQ(f.DbRecord(4), fx::atm(0));  // the free record stays free
    const TATM a = DbAt(5), b = DbAt(6), c = DbAt(7), d = DbAt(8);
    EXPECT_EQ(a.Kind, akMaterial);
    EXPECT_EQ(a.Kode, "M02");
    EXPECT_EQ(a.Uraian, "Pasir");
    EXPECT_EQ(a.Satuan, "zak");
    EXPECT_EQ(a.Harga, 1500);  // cut toward zero
    EXPECT_EQ(a.KodeDivisi, "ket");
    EXPECT_EQ(a.KodeAnalisis, "");
    EXPECT_EQ(a.Koefisien, 0);
    EXPECT_EQ(b.Kode, "m01");
    EXPECT_EQ(c.Kode, "M04");
    // The text "12.5" converts like a number and is then cut to 12.
    EXPECT_EQ(c.Harga, 12);
    EXPECT_EQ(c.KodeDivisi, "catatan panjang seka");  // cut to 20
    EXPECT_EQ(d.Kode, "M05-PANJ");                    // cut to 8
    // Cutting toward zero gives -2 for -2.5, not -3.
    EXPECT_EQ(d.Harga, -2);
    EXPECT_EQ(d.Satuan, "kubik-");
    EXPECT_EQ(DbAt(9).Kind, akSatuan);
    EXPECT_EQ(DbAt(9).Satuan, "btg");
    EXPECT_EQ(DbAt(10).Satuan, "kubik-");

    // the lists were read again
    EXPECT_EQ(MaterialList.size(), 5u);
    // m3 and zak from the fixture plus btg and kubik-; labour stays at its single item.
    EXPECT_EQ(SatuanList.size(), 4u);
    EXPECT_EQ(TenagaList.size(), 1u);
}

TEST_F(PriceImport, ACutCodeMatchesTheStoredCodeAndEachModeItsList) {
    // f.Db replaces the whole database, so only this equipment record exists and the workbook's
    // M01 is new in equipment mode.
    f.Db({fx::priceItem(akAlat, "EXCAVATO", 500000, 7)});
    // EXCAVATOR is nine characters; cut to eight it equals the stored EXCAVATO, so that row is
    // skipped.
    WriteWorkbook("alat.xls", Sheet({PriceRow("EXCAVATOR", N(1), "jam"), PriceRow("M01", N(2), "")}));
    const TPriceImportResult r = ImportPriceWorkbook(PriceModeAlat, "alat.xls");
    EXPECT_EQ(r.itemsAdded, 1);
    EXPECT_EQ(r.itemsSkipped, 1);
    EXPECT_TRUE(r.unitsAdded.isEmpty());  // an empty unit is no unit
    // The stored item plus one added item, with no unit record because the unit cell is empty.
    ASSERT_EQ(f.DbCount(), 2);
    EXPECT_EQ(DbAt(1).Kind, akAlat);
    EXPECT_EQ(DbAt(1).Kode, "M01");
    EXPECT_EQ(AlatList.size(), 2u);
}

TEST_F(PriceImport, OneOrTwoRowWorkbooksImport) {
    // With one row and then two rows the import must still succeed; the file is rewritten each
    // pass, and the codes T10, T20 and T21 never repeat.
    for (int n : {1, 2}) {
        std::vector<Row> rows;
        for (int i = 0; i < n; ++i) rows.push_back(PriceRow(qPrintable(QStringLiteral("T%1%2").arg(n).arg(i)), N(10)));
        WriteWorkbook("harga.xls", Sheet(rows));
        const TPriceImportResult r = ImportPriceWorkbook(PriceModeTenaga, "harga.xls");
        EXPECT_TRUE(r.imported) << n;
        EXPECT_EQ(r.itemsAdded, n);
        EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.last().toStdString();
    }
    // Three imported labour items plus L01 from the fixture.
    EXPECT_EQ(TenagaList.size(), 4u);
    // the first empty code ends the rows, whatever follows
    WriteWorkbook("harga.xls", Sheet({PriceRow("T9", N(1)), PriceRow("", E), PriceRow("X", T("1,5,0"))}));
    EXPECT_EQ(ImportPriceWorkbook(PriceModeTenaga, "harga.xls").itemsAdded, 1);
}

TEST_F(PriceImport, ACellThatDoesNotConvertRefusesEverything) {
    // Captured once; every refused case must leave these bytes unchanged, so the good rows M07 and
    // M08 before the bad one are not written either.
    const QByteArray before = f.DbBytes();
    const struct {
        const char* what;
        Row bad;
    } cases[] = {
        {"thousands separator", PriceRow("M09", T("1,500"))},
        {"letters", PriceRow("M09", T("seribu"))},
        {"empty price", PriceRow("M09", E)},
        {"blanks only", PriceRow("M09", T("   "))},
    };
    for (const auto& c : cases) {
        f.dialogs.messages.clear();
        // The bad row is the third data row, which the message gives as row 4.
        WriteWorkbook("harga.xls", Sheet({PriceRow("M07", N(1)), PriceRow("M08", N(2)), c.bad}));
        EXPECT_FALSE(ImportPriceWorkbook(PriceModeMaterial, "harga.xls").imported) << c.what;
        EXPECT_EQ(f.dialogs.messages,
                  QStringList{"format cell tidak sesuai, jangan gunakan pemisah ribuan pada harga, perbaiki cell pada "
                              "baris ke 4"})
            << c.what;
        EXPECT_EQ(f.DbBytes(), before) << c.what;
    }
    // Under the Indonesian locale a comma is the decimal separator. "1.500" is then refused like a
    // thousands separator, and "1500,75" is read as 1500.75 and cut to 1500.
    LocaleScope id(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    f.dialogs.messages.clear();
    WriteWorkbook("harga.xls", Sheet({PriceRow("M09", T("1.500"))}));
    EXPECT_FALSE(ImportPriceWorkbook(PriceModeMaterial, "harga.xls").imported);
    EXPECT_EQ(f.dialogs.messages, QStringList{CellFormatMsgText(2)});
    EXPECT_EQ(f.DbBytes(), before);
    WriteWorkbook("harga.xls", Sheet({PriceRow("M09", T("1500,75"))}));
    ASSERT_TRUE(ImportPriceWorkbook(PriceModeMaterial, "harga.xls").imported);
    // The database was still unchanged, so the first appended item lands at position 5.
    EXPECT_EQ(DbAt(5).Harga, 1500);
}

// Formulas in every column import as the results their program stored:
// Gnumeric's workbook made here with ssconvert, LibreOffice's kept in the
// tests' data folder; the rows after a formula code are read too.
TEST_F(PriceImport, FormulasOfOtherProgramsImportAsTheirResults) {
    const QString gnumeric = QStringLiteral("gnumeric.xls");
    QString error;
    // Gnumeric rows: a formula in every column, a row whose price is a formula and whose note cell
    // is missing, then an empty row. L09 after it must not be read.
    ASSERT_TRUE(otherwb::MakeXlsWithGnumeric(gnumeric,
                                             {PriceRowHeadings(),
                                              {"=\"L.\"&\"02\"", "=\"Tukang \"&\"batu\"", "=UPPER(\"oh\")",
                                               "=75000*1.1", "=\"Upah \"&2024"},
                                              {"L03", "Mandor", "OH", "=SUM(100000,25000)"},
                                              {},
                                              {"L09", "Tidak dibaca", "OH", "1"}},
                                             &error))
        << error.toStdString();
    const QString libreOffice = QStringLiteral(BG_SOURCE_DIR "/tests/data/xls/lo_price_list.xls");
    // Both files are checked against the same expected values. Each pass resets the database to
    // one unit record, so the items land at positions 1 and 2.
    for (const QString& file : {gnumeric, libreOffice}) {
        f.Db({fx::satuan("m3")});
        f.dialogs.messages.clear();
        const TPriceImportResult r = ImportPriceWorkbook(PriceModeTenaga, file);
        ASSERT_TRUE(r.imported) << file.toStdString();
        EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.last().toStdString();
        EXPECT_EQ(r.itemsAdded, 2);
        // OH is added once although both rows carry it, and m3 already exists.
        EXPECT_EQ(r.unitsAdded, QStringList{"OH"});
        const TATM a = DbAt(1), b = DbAt(2);
        EXPECT_EQ(a.Kind, akTenaga);
        EXPECT_EQ(a.Kode, "L.02");
        EXPECT_EQ(a.Uraian, "Tukang batu");
        EXPECT_EQ(a.Satuan, "OH");
        EXPECT_EQ(a.Harga, 82500);  // 75000 x 1.1, a whole number once cut
        EXPECT_EQ(a.KodeDivisi, "Upah 2024");
        EXPECT_EQ(b.Kode, "L03");
        EXPECT_EQ(b.Harga, 125000);
        // The missing fifth cell of the L03 row is stored as an empty note.
        EXPECT_EQ(b.KodeDivisi, "");
    }
}

// An error value in any column read refuses the workbook with the row.
TEST_F(PriceImport, AnErrorValueRefusesEverything) {
    const QStringList good{"M07", "Semen", "zak", "1500", "ket"};
    const QByteArray before = f.DbBytes();
    // Odd columns get a division by zero, even ones #N/A, so both error kinds are tried and every
    // column is covered.
    for (int col = 0; col < 5; ++col) {
        QStringList bad = good;
        bad[col] = col % 2 ? QStringLiteral("=1/0") : QStringLiteral("=NA()");
        QString error;
        ASSERT_TRUE(otherwb::MakeXlsWithGnumeric("harga.xls", {PriceRowHeadings(), good, bad}, &error))
            << error.toStdString();
        f.dialogs.messages.clear();
        EXPECT_FALSE(ImportPriceWorkbook(PriceModeMaterial, "harga.xls").imported) << col;
        // The heading is row 1 and the good row is row 2, so the error is reported on row 3.
        EXPECT_EQ(f.dialogs.messages, QStringList{CellFormatMsgText(3)}) << col;
        EXPECT_EQ(f.DbBytes(), before) << col;
    }
}

// A price beyond what the price list's window takes refuses everything.
TEST_F(PriceImport, APriceBeyondWhatTheWindowTakesRefusesEverything) {
    const QStringList good{"M07", "Semen", "zak", "1500", "ket"};
    const QByteArray before = f.DbBytes();
    // Ten trillion is above the window's largest price of 9,999,999,999,999.99. The negative value
    // shows that the size of a price is checked, not only its sign.
    for (const char* price : {"10000000000000", "1E+200", "-1E+162"}) {
        QStringList bad = good;
        bad[3] = QString::fromLatin1(price);
        QString error;
        ASSERT_TRUE(otherwb::MakeXlsWithGnumeric("harga.xls", {PriceRowHeadings(), good, bad}, &error))
            << error.toStdString();
        f.dialogs.messages.clear();
        EXPECT_FALSE(ImportPriceWorkbook(PriceModeMaterial, "harga.xls").imported) << price;
        EXPECT_EQ(f.dialogs.messages, QStringList{ImportTooLargeMsgText(3, PriceTooLargeText())}) << price;
        EXPECT_EQ(f.DbBytes(), before) << price;
    }
}

TEST_F(PriceImport, FilesThatAreNoReadableWorkbookAreRefused) {
    WriteWorkbook("good.xls", Sheet({PriceRow("M07", N(1))}));
    const QByteArray good = FileBytes("good.xls");
    // Plain comma-separated text under an .xls name.
    WriteFileBytes("renamed.xls", "Kode,Uraian,Satuan,Harga\nM07,Semen,zak,1500\n");
    // The first 700 bytes of a valid workbook.
    WriteFileBytes("truncated.xls", good.left(700));
    const QByteArray before = f.DbBytes();
    for (const char* name : {"renamed.xls", "truncated.xls"}) {
        f.dialogs.messages.clear();
        EXPECT_FALSE(ImportPriceWorkbook(PriceModeMaterial, name).imported) << name;
        ASSERT_EQ(f.dialogs.messages.size(), 1);
        // Each of these refusals is one message that names the file.
        EXPECT_TRUE(f.dialogs.last().contains(name)) << f.dialogs.last().toStdString();
    }
    f.dialogs.messages.clear();
    // good.ods was never written, so this message comes from the name's extension alone.
    EXPECT_FALSE(ImportPriceWorkbook(PriceModeMaterial, "good.ods").imported);
    EXPECT_EQ(f.dialogs.messages, QStringList{"format file harus dalam .xls, cari file lainnya"});
    EXPECT_EQ(f.DbBytes(), before);
    // A refused file is only read, never rewritten.
    EXPECT_EQ(FileBytes("renamed.xls"), QByteArray("Kode,Uraian,Satuan,Harga\nM07,Semen,zak,1500\n"));
}

// ---- The sample -----------------------------------------------------------------------------------------

TEST_F(PriceImport, TheSampleReadsBackAndImports) {
    // An older file at the sample's name must be replaced, not kept.
    WriteFileBytes(PriceSampleFileName(), "an earlier sample");
    WritePriceSample();
    EXPECT_EQ(f.dialogs.messages,
              QStringList{"File contoh format tambah data dapat dilihat di folder yang sama dengan aplikasi ini "
                          "(Contoh format tolvena.xls.)"});
    ASSERT_TRUE(QFileInfo::exists("Contoh format tolvena.xls"));

    // FreeXL
    xls::XlsReader reader;
    ASSERT_TRUE(reader.open(PriceSampleFileName())) << reader.errorText().toStdString();
    EXPECT_EQ(reader.sheetNames(), QStringList{"Contoh"});
    // The sample holds only the heading row.
    EXPECT_EQ(reader.rowCount(), 1);
    EXPECT_EQ(reader.columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(reader.cell(0, c).type, xls::XlsReader::CellType::Text);
        EXPECT_EQ(reader.text(0, c), PriceRowHeadings().at(c));
    }
    reader.close();

    // python3-xlrd
    const QJsonObject d = RunPython(R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
print(json.dumps({'names': b.sheet_names(), 'nrows': s.nrows, 'ncols': s.ncols,
                  'row0': [[c.ctype, c.value] for c in s.row(0)], 'merged': len(s.merged_cells)}))
)PY",
                                    {QFileInfo(PriceSampleFileName()).absoluteFilePath()});
    EXPECT_EQ(d["names"].toArray().size(), 1);
    EXPECT_EQ(d["names"].toArray()[0].toString(), "Contoh");
    EXPECT_EQ(d["nrows"].toInt(), 1);
    EXPECT_EQ(d["ncols"].toInt(), 5);
    for (int c = 0; c < 5; ++c) {
        const QJsonArray cell = d["row0"].toArray()[c].toArray();
        EXPECT_EQ(cell[0].toInt(), 1);  // text
        EXPECT_EQ(cell[1].toString(), PriceRowHeadings().at(c));
    }
    // xlrd must find no merged cells in the sample.
    EXPECT_EQ(d["merged"].toInt(), 0);

    // the sample itself imports as an empty list
    const QByteArray before = f.DbBytes();
    // A heading-only workbook counts as a successful import that adds nothing.
    const TPriceImportResult r = ImportPriceWorkbook(PriceModeMaterial, PriceSampleFileName());
    EXPECT_TRUE(r.imported);
    EXPECT_EQ(r.itemsAdded, 0);
    EXPECT_EQ(f.DbBytes(), before);
}

// ---- The window ---------------------------------------------------------------------------------------------

TEST_F(PriceImport, TheButtonsOfTheWindow) {
    auto w = std::make_unique<TForm2>();
    // The global Form2 points at this window until the end of the test, where it is cleared after
    // the window is destroyed.
    Form2 = w.get();
    InstallPriceImportButtons(w.get());
    ViewMode = PriceModeMaterial;
    w->show();
    QApplication::processEvents();
    // The grid starts with one row while the material list holds only M01; each imported item adds
    // one row.
    ASSERT_EQ(w->StringGrid1->rowCount(), 1);

    WriteWorkbook("harga.xls", Sheet({PriceRow("M02", N(1500.75), "btg", "Pasir")}));
    // The next open dialog returns this name. Once the list is used up, a later click behaves as a
    // cancelled dialog.
    f.dialogs.files = {"harga.xls"};
    QTest::mouseClick(w->Button5, Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(w->StringGrid1->rowCount(), 2);
    EXPECT_EQ(MaterialList.back().Harga, 1500);

    // cancelled: nothing
    const QByteArray before = f.DbBytes();
    QTest::mouseClick(w->Button5, Qt::LeftButton);
    EXPECT_EQ(f.DbBytes(), before);

    // The dialog lists every file (no filter); ".xls" counts in any letter case.
    WriteWorkbook("lagi.XLs", Sheet({PriceRow("M03", N(800), "zak", "Semen")}));
    f.dialogs.files = {"lagi.XLs"};
    QTest::mouseClick(w->Button5, Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.last().toStdString();
    EXPECT_EQ(w->StringGrid1->rowCount(), 3);
    // Three open dialogs were recorded, the cancelled one included, each with no filter.
    EXPECT_EQ(f.dialogs.openFilters, QStringList({QString(), QString(), QString()}));

    // Button6 writes the sample and reports its file name.
    QTest::mouseClick(w->Button6, Qt::LeftButton);
    EXPECT_EQ(f.dialogs.last(), SampleWorkbookMsgText("Contoh format tolvena.xls"));
    EXPECT_TRUE(QFileInfo::exists("Contoh format tolvena.xls"));
    // The window is destroyed before Form2 is cleared, so Form2 never points at a freed window.
    w.reset();
    Form2 = nullptr;
}
