// The three "Export" commands of the RAB workbook on a bill read from its
// files: the checks before the build, the progress bar, the proposed names,
// the seven parts in order, and the file read back by FreeXL (values),
// python3-xlrd (formats, fonts, fills, borders, merges, widths, margins) and
// gnumeric's ssconvert with --recalc (another engine reads our figures).
#include "tests/documents/rab/rab_xls_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <freexl.h>
#include <map>

#include "core/messages.h"
#include "documents/rab/rab_xls_export.h"
#include "documents/rab/xls_analysis_model1.h"
#include "documents/rab/xls_price_lists.h"
#include "documents/rab/xls_rab.h"
#include "documents/rab/xls_recap.h"
#include "documents/rab/xls_unit_prices.h"
#include "estimate/main_window.h"
#include "tests/core/import_fixture.h"
#include "tests/support/printed_workbooks.h"

using namespace rabfx;

namespace {

// One worksheet read by FreeXL: cells by (row, column) as number or text.
struct FxSheet {
    QString name;
    std::map<std::pair<int, int>, double> numbers;
    std::map<std::pair<int, int>, QString> texts;
    double num(int r, int c) const {
        auto it = numbers.find({r, c});
        return it == numbers.end() ? -1e300 : it->second;
    }
    QString text(int r, int c) const {
        auto it = texts.find({r, c});
        return it == texts.end() ? QString() : it->second;
    }
    bool hasNumber(int r, int c) const { return numbers.count({r, c}) > 0; }
};

std::vector<FxSheet> ReadWithFreeXl(const QString& path) {
    std::vector<FxSheet> out;
    const void* h = nullptr;
    const QByteArray p = path.toUtf8();
    EXPECT_EQ(freexl_open(p.constData(), &h), FREEXL_OK);
    unsigned count = 0;
    EXPECT_EQ(freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count), FREEXL_OK);
    for (unsigned s = 0; s < count; ++s) {
        FxSheet sheet;
        const char* name = nullptr;
        freexl_get_worksheet_name(h, (unsigned short)s, &name);
        sheet.name = QString::fromUtf8(name);
        EXPECT_EQ(freexl_select_active_worksheet(h, (unsigned short)s), FREEXL_OK);
        unsigned rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(h, &rows, &cols);
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) continue;
                if (v.type == FREEXL_CELL_INT)
                    sheet.numbers[{int(r), int(c)}] = v.value.int_value;
                else if (v.type == FREEXL_CELL_DOUBLE)
                    sheet.numbers[{int(r), int(c)}] = v.value.double_value;
                else if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
                    sheet.texts[{int(r), int(c)}] = QString::fromUtf8(v.value.text_value);
            }
        out.push_back(std::move(sheet));
    }
    freexl_close(h);
    return out;
}

QStringList Names(const std::vector<FxSheet>& sheets) {
    QStringList n;
    for (const FxSheet& s : sheets) n << s.name;
    return n;
}

// The bill written to its files and read as the program reads them, with the
// main window's tables filled by its "Segarkan RAB".
class RabExport : public ::testing::Test {
protected:
    void SetUp() override {
        FillBill();
        const auto db = BillDbRecords();
        const auto doc = BillDocRecords();
        folder = std::make_unique<pbfx::Folder>();
        folder->Db(db);
        folder->Doc(doc);
        form = std::make_unique<TForm1>();
        form->Button1Click();
        ASSERT_EQ(form->StringGrid3->rowCount(), 3);
        ASSERT_EQ(form->StringGrid4->rowCount(), 6);
        ASSERT_EQ(HargaFaktor, 1.1);
        ASSERT_EQ(TanggalLine, "Makassar, 5 Maret 2024");
    }
    void TearDown() override {
        form.reset();
        FreeXlsBook();
        folder.reset();
        StandardVariant = 1;
    }
    ScriptedDialogs& dialogs() { return folder->dialogs; }
    QString Export(RabXlsKind kind, const QString& name) {
        const QString path = QDir::current().filePath(name);
        dialogs().files.push_back(path);
        RabXlsCommand(form.get(), kind);
        return path;
    }

    std::unique_ptr<pbfx::Folder> folder;
    std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(RabExport, ModelOneWritesTheSevenSheetsInOrder) {
    std::vector<std::pair<int, bool>> progress;  // value, shown
    QObject::connect(form->ProgressBar1, &QProgressBar::valueChanged,
                     [&](int v) { progress.push_back({v, !form->ProgressBar1->isHidden()}); });
    const QString path = Export(RabXlsKind::Model1, "satu");
    EXPECT_EQ(dialogs().saveDefaults, QStringList{"PRJ01_RAB"});
    EXPECT_EQ(dialogs().messages, QStringList{"File sudah tersimpan: " + QFileInfo(path + ".xls").absoluteFilePath()});
    const std::vector<std::pair<int, bool>> shown{{10, true}, {20, true}, {30, true},
                                                  {50, true}, {60, true}, {90, true}, {100, true}};
    EXPECT_EQ(progress, shown);
    EXPECT_TRUE(form->ProgressBar1->isHidden());
    EXPECT_EQ(XlsBook, nullptr);
    EXPECT_EQ(ViewMode, 10);
    EXPECT_EQ(StandardVariant, 1);

    const auto sheets = ReadWithFreeXl(path + ".xls");
    EXPECT_EQ(Names(sheets), (QStringList{TenagaSheetName(), MaterialSheetName(), AlatSheetName(), AnalisisSheetName(),
                                          HargaSatuanSheetName(), RabSheetName(), "Rekap"}));
    ASSERT_EQ(sheets.size(), 7u);
    // price list: the price as stored, unrounded
    EXPECT_EQ(sheets[0].text(14, 1), "Mandor");
    EXPECT_EQ(sheets[0].num(14, 4), 1234567.89);
    EXPECT_EQ(sheets[0].text(18, 3), "Makassar, 5 Maret 2024");
    // analysis sheet: the block of A.1 and its unit price
    EXPECT_EQ(sheets[3].text(12, 0), "A.1 Pembersihan lapangan");
    EXPECT_NEAR(sheets[3].num(25, 7), kPriceA1, 1e-6);
    // unit prices and RAB in whole rupiah
    EXPECT_EQ(sheets[4].num(14, 4), 32090);
    EXPECT_EQ(sheets[5].num(22, 7), 320901);
    EXPECT_EQ(sheets[5].num(23, 6), 15234);
    EXPECT_EQ(sheets[5].num(23, 7), 38087);
    // recapitulation D25..D28, the words in A30
    const FxSheet& rekap = sheets[6];
    EXPECT_EQ(rekap.text(24, 3), RekapLabelA());
    EXPECT_EQ(rekap.num(24, 4), 1927588);
    EXPECT_EQ(rekap.num(25, 4), 192758);
    EXPECT_EQ(rekap.num(26, 4), 2120347);
    EXPECT_EQ(rekap.num(27, 4), 2120000);
    EXPECT_EQ(rekap.text(29, 0), "dua juta seratus dua puluh ribu rupiah");
    EXPECT_EQ(rekap.text(31, 3), "Makassar, 5 Maret 2024");
    EXPECT_EQ(rekap.text(36, 3), "Budi Santoso");
}

TEST_F(RabExport, FormatsMergesAndWidthsReadBackByXlrd) {
    const QString path = Export(RabXlsKind::Model1, "format.xls");
    const QJsonObject d = impfx::RunPython(R"PY(
import sys, json, struct, xlrd
from xlrd import compdoc
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = {'names': b.sheet_names(), 'sheets': {}}
def rgb(i):
    c = b.colour_map.get(i)
    return list(c) if c else None
for s in b.sheets():
    cells = {}
    for r in range(s.nrows):
        for c in range(s.ncols):
            cell = s.cell(r, c)
            xf = b.xf_list[cell.xf_index]
            f = b.font_list[xf.font_index]
            cells['%d,%d' % (r, c)] = {
                'type': cell.ctype, 'value': cell.value,
                'fmt': b.format_map[xf.format_key].format_str,
                'font': [f.name, f.height // 20, int(f.bold), f.underline_type],
                'fill': rgb(xf.background.pattern_colour_index) if xf.background.fill_pattern else None,
                'borders': [xf.border.top_line_style, xf.border.left_line_style,
                            xf.border.right_line_style, xf.border.bottom_line_style],
                'h': xf.alignment.hor_align, 'v': xf.alignment.vert_align, 'wrap': xf.alignment.text_wrapped}
    widths = {str(c): s.colinfo_map[c].width for c in s.colinfo_map}
    heights = {str(r): s.rowinfo_map[r].height for r in s.rowinfo_map if s.rowinfo_map[r].has_default_height == 0}
    out['sheets'][s.name] = {'cells': cells, 'merges': [list(m) for m in s.merged_cells],
                             'widths': widths, 'heights': heights}
# the print scaling of each sheet, from its page set-up record
stream = compdoc.CompDoc(open(sys.argv[1], 'rb').read()).get_named_stream('Workbook')
scales, pos = [], 0
while pos + 4 <= len(stream):
    rc, ln = struct.unpack('<HH', stream[pos:pos + 4])
    if rc == 0xA1:
        scales.append(struct.unpack('<H', stream[pos + 6:pos + 8])[0])
    pos += 4 + ln
for name, scale in zip(b.sheet_names(), scales):
    out['sheets'][name]['scale'] = scale
print(json.dumps(out))
)PY",
                                           {path});
    const QJsonObject sheets = d["sheets"].toObject();
    ASSERT_EQ(sheets.size(), 7);
    auto cell = [&](const QString& sheet, int r, int c) {
        return sheets[sheet].toObject()["cells"].toObject()[QStringLiteral("%1,%2").arg(r).arg(c)].toObject();
    };
    auto widths = [&](const QString& sheet) {
        QList<int> w;
        const QJsonObject m = sheets[sheet].toObject()["widths"].toObject();
        for (int c = 0; c < 10; ++c)
            if (m.contains(QString::number(c))) w << m[QString::number(c)].toInt();
        return w;
    };
    auto merged = [&](const QString& sheet, int r1, int r2, int c1, int c2) {  // xlrd: rlo, rhi+1, clo, chi+1
        for (const QJsonValue& m : sheets[sheet].toObject()["merges"].toArray())
            if (m.toArray() == QJsonArray{r1, r2 + 1, c1, c2 + 1}) return true;
        return false;
    };

    // price list: widths, title font, yellow bordered header, the money format
    const QString tenaga = TenagaSheetName();
    EXPECT_EQ(widths(tenaga), (QList<int>{5 * 256, 35 * 256, 10 * 256, 9 * 256, 15 * 256, 15 * 256}));
    EXPECT_EQ(cell(tenaga, 10, 0)["font"].toArray(), (QJsonArray{"Calibri", 16, 1, 0}));
    EXPECT_TRUE(merged(tenaga, 10, 10, 0, 5));
    EXPECT_EQ(cell(tenaga, 13, 2)["fill"].toArray(), (QJsonArray{255, 255, 0}));
    EXPECT_EQ(cell(tenaga, 13, 2)["borders"].toArray(), (QJsonArray{1, 1, 1, 1}));
    EXPECT_EQ(cell(tenaga, 13, 2)["font"].toArray()[1].toDouble(), 11);
    EXPECT_EQ(cell(tenaga, 14, 4)["value"].toDouble(), 1234567.89);
    EXPECT_EQ(cell(tenaga, 14, 4)["fmt"].toString(), "#,##0");
    EXPECT_EQ(cell(tenaga, 14, 0)["fmt"].toString(), "General");
    EXPECT_EQ(cell(tenaga, 14, 1)["wrap"].toInt(), 1);
    EXPECT_EQ(cell(tenaga, 23, 3)["font"].toArray(), (QJsonArray{"Calibri", 10, 1, 1}));  // signer
    EXPECT_EQ(sheets[tenaga].toObject()["heights"].toObject().contains("13"), true);

    // analysis sheet: widths, four-decimal coefficients
    const QString analisis = AnalisisSheetName();
    EXPECT_EQ(widths(analisis), (QList<int>{5 * 256, 5 * 256, 35 * 256, 5 * 256, 5 * 256, 10 * 256, 12 * 256, 12 * 256}));
    EXPECT_EQ(cell(analisis, 15, 5)["fmt"].toString(), "#,##0.0000");
    EXPECT_TRUE(merged(analisis, 25, 25, 2, 6));

    // unit prices, RAB and recapitulation
    EXPECT_EQ(widths(HargaSatuanSheetName()), (QList<int>{5 * 256, 50 * 256, 7 * 256, 15 * 256, 15 * 256}));
    const QString rab = RabSheetName();
    EXPECT_EQ(widths(rab), (QList<int>{5 * 256, 17 * 256, 18 * 256, 12 * 256, 11 * 256, 7 * 256, 11 * 256, 13 * 256}));
    // The sheet's 98 % is lowered so that its columns fit the width of A4
    // as Gnumeric measures them (see WideSheetsArePrintedOnePageWide).
    EXPECT_LT(sheets[rab].toObject()["scale"].toInt(), 98);
    EXPECT_GT(sheets[rab].toObject()["scale"].toInt(), 80);
    EXPECT_EQ(cell(rab, 22, 4)["fmt"].toString(), "#,##0.00");
    EXPECT_TRUE(merged(rab, 18, 19, 1, 2));
    EXPECT_EQ(widths("Rekap"), (QList<int>{5 * 256, 17 * 256, 22 * 256, 24 * 256, 23 * 256}));
    EXPECT_TRUE(merged("Rekap", 24, 27, 0, 2));
    EXPECT_TRUE(merged("Rekap", 29, 29, 0, 4));
    EXPECT_EQ(cell("Rekap", 27, 4)["value"].toDouble(), 2120000);
    EXPECT_EQ(cell("Rekap", 27, 4)["fmt"].toString(), "#,##0");
    EXPECT_EQ(cell("Rekap", 18, 0)["fill"].toArray(), (QJsonArray{255, 255, 0}));
}

TEST_F(RabExport, AnotherSpreadsheetProgramReadsTheSameFigures) {
    const QString path = Export(RabXlsKind::Model1, "hitung.xls");
    // every sheet as text, recomputed by gnumeric and shown in the cells' formats
    QProcess p;
    p.start("ssconvert", {"--recalc", "-S", "-T", "Gnumeric_stf:stf_assistant", "-O", "separator=, format=preserve",
                          path, QDir::current().filePath("hitung_%n.csv")});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The rows of one sheet (the export starts at the first used row).
    auto csv = [](int n) {
        QFile f(QDir::current().filePath(QStringLiteral("hitung_%1.csv").arg(n)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        QList<QStringList> rows;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
            QStringList cells{QString()};
            bool quoted = false;
            for (const QChar ch : line) {
                if (ch == '"') quoted = !quoted;
                else if (ch == ',' && !quoted) cells << QString();
                else cells.back() += ch;
            }
            rows << cells;
        }
        return rows;
    };
    // The cell `offset` columns right of the first cell that reads `label`.
    auto beside = [](const QList<QStringList>& rows, const QString& label, int offset = 1) {
        for (const QStringList& r : rows)
            for (int c = 0; c < r.size(); ++c)
                if (r[c] == label) return c + offset < r.size() ? r[c + offset] : QString();
        return QString("(tidak ada)");
    };
    const auto rekap = csv(6);
    EXPECT_EQ(beside(rekap, RekapLabelA()), "1,927,588");
    EXPECT_EQ(beside(rekap, RekapLabelB(10)), "192,758");
    EXPECT_EQ(beside(rekap, RekapLabelC()), "2,120,347");
    EXPECT_EQ(beside(rekap, RekapLabelRounded()), "2,120,000");
    EXPECT_EQ(beside(rekap, "Pekerjaan Tanah", 3), "1,568,600");
    EXPECT_TRUE(rekap.contains(QStringList{"dua juta seratus dua puluh ribu rupiah", "", "", "", ""}));
    const auto rab = csv(5);
    EXPECT_EQ(beside(rab, "Mobilisasi", 5), "15,234");
    EXPECT_EQ(beside(rab, "Mobilisasi", 6), "38,087");
    EXPECT_EQ(beside(rab, "Galian tanah saluran", 3), "3.00");
    const auto tenaga = csv(0);
    EXPECT_EQ(beside(tenaga, "Mandor", 3), "1,234,568");  // shown whole, stored unrounded
    const auto analisis = csv(3);
    EXPECT_EQ(beside(analisis, "Mandor", 3), "0.0050");
}

TEST_F(RabExport, ModelTwoHasAFormPerItemAndTheTenderSetNoPrices) {
    const QString two = Export(RabXlsKind::Model2, "dua.xls");
    EXPECT_EQ(dialogs().saveDefaults.back(), "PRJ01_RAB model 2");
    EXPECT_EQ(StandardVariant, 0);
    const auto sheets = ReadWithFreeXl(two);
    EXPECT_EQ(Names(sheets), (QStringList{TenagaSheetName(), MaterialSheetName(), AlatSheetName(), "1-A.1", "3--",
                                          "4-B.1", "5-B.1", "6-", HargaSatuanSheetName(), RabSheetName(), "Rekap"}));
    EXPECT_EQ(sheets[9].text(18, 3), "Kode mata Pembayaran");

    const QString tender = Export(RabXlsKind::Tender, "lelang.xls");
    EXPECT_EQ(dialogs().saveDefaults.back(), "PRJ01_LelangRAB");
    EXPECT_EQ(ViewMode, 11);
    const auto t = ReadWithFreeXl(tender);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_FALSE(t[0].hasNumber(14, 4));
    EXPECT_EQ(t[0].text(18, 3), ".........,................");
    EXPECT_EQ(t[5].text(18, 3), "Kode Analisis");  // whatever model ran before
    EXPECT_EQ(t[5].text(24, 1), "Jumlah");
    EXPECT_FALSE(t[5].hasNumber(22, 7));
    EXPECT_FALSE(t[6].hasNumber(27, 4));
    EXPECT_EQ(t[6].text(31, 2), ".........,................");
}

// The model-2 analysis forms (93 %) and the RAB sheet (98 %) are wider than
// A4 between their margins as Gnumeric measures Calibri's columns (their
// last columns went onto pages of their own): they are written one page
// wide, at a lowered scaling or fitted to the page width. Gnumeric then
// prints each sheet of this small bill on one page, and so does
// LibreOffice where it is installed.
TEST_F(RabExport, WideSheetsArePrintedOnePageWide) {
    const QString two = Export(RabXlsKind::Model2, "lebar.xls");
    const QJsonObject d = impfx::RunPython(R"PY(
import sys, json, struct, xlrd
from xlrd import compdoc
b = xlrd.open_workbook(sys.argv[1])
stream = compdoc.CompDoc(open(sys.argv[1], 'rb').read()).get_named_stream('Workbook')
setups, pos = [], 0
while pos + 4 <= len(stream):
    rc, ln = struct.unpack('<HH', stream[pos:pos + 4])
    d = stream[pos + 4:pos + 4 + ln]
    if rc == 0x0809 and struct.unpack('<H', d[2:4])[0] == 0x10:
        setups.append({})
    elif rc == 0x81:
        setups[-1]['fit'] = bool(struct.unpack('<H', d)[0] & 0x100)
    elif rc == 0xA1:
        setups[-1]['scale'], setups[-1]['fitw'], setups[-1]['fith'] = struct.unpack('<HxxHH', d[2:10])
    pos += 4 + ln
print(json.dumps({'names': b.sheet_names(), 'setups': dict(zip(b.sheet_names(), setups))}))
)PY",
                                           {two});
    const int sheetCount = d["names"].toArray().size();
    ASSERT_EQ(sheetCount, 11);
    for (const auto& [name, scale] : std::vector<std::pair<QString, int>>{{"1-A.1", 93}, {"4-B.1", 93},
                                                                           {RabSheetName(), 98}}) {
        const QJsonObject setup = d["setups"].toObject()[name].toObject();
        if (setup["fit"].toBool()) {
            EXPECT_EQ(setup["fitw"].toInt(), 1) << name.toStdString();
            EXPECT_EQ(setup["fith"].toInt(), 0) << name.toStdString();
        } else {
            EXPECT_LT(setup["scale"].toInt(), scale) << name.toStdString();
        }
    }

    // Each program's pages (LibreOffice on the profile made once per build tree).
    auto pages = [&two](printedwb::Reader reader) {
        const printedwb::Printout p = printedwb::Shelf(QStringLiteral("rab_xls_export")).Print(two, reader);
        EXPECT_GE(p.exitCode, 0) << "the program did not end";
        EXPECT_EQ(p.exitCode, 0) << p.errors.toStdString();
        QProcess info;
        info.start("pdfinfo", {p.pdf});
        EXPECT_TRUE(info.waitForFinished(60000));
        const QRegularExpression count("Pages:\\s+(\\d+)");
        return count.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
    };
    EXPECT_EQ(pages(printedwb::Reader::GnumericPdfAssistant), sheetCount);
    if (printedwb::HasLibreOffice()) {
        EXPECT_EQ(pages(printedwb::Reader::LibreOffice), sheetCount);
    }
}

TEST_F(RabExport, ChecksBeforeTheBuild) {
    // an invalid percentage: its message, nothing built, no question asked
    form->Text8->setText("abc");
    RabXlsCommand(form.get(), RabXlsKind::Model1);
    EXPECT_EQ(dialogs().messages, QStringList{NotNumberMsgText()});
    EXPECT_TRUE(dialogs().fileTitles.isEmpty());
    EXPECT_TRUE(form->ProgressBar1->isHidden());
    // the tender set does not check it
    dialogs().messages.clear();
    RabXlsCommand(form.get(), RabXlsKind::Tender);  // cancelled
    EXPECT_EQ(dialogs().fileTitles.size(), 1);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    form->Text8->setText("10");

    // no item for model 2, no division for the others: the empty-table message
    form->StringGrid4->setRowCount(0);
    RabXlsCommand(form.get(), RabXlsKind::Model2);
    EXPECT_EQ(dialogs().messages, QStringList{EmptyGridMsgText()});
    form->StringGrid3->setRowCount(0);
    for (RabXlsKind kind : {RabXlsKind::Model1, RabXlsKind::Tender}) RabXlsCommand(form.get(), kind);
    EXPECT_EQ(dialogs().messages.size(), 3);
    EXPECT_EQ(dialogs().fileTitles.size(), 1);
}

TEST_F(RabExport, CancelledOrFailedSaveLeavesNothingAndHidesTheBar) {
    dialogs().files.push_back(QString());
    RabXlsCommand(form.get(), RabXlsKind::Model1);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_TRUE(form->ProgressBar1->isHidden());
    EXPECT_EQ(XlsBook, nullptr);
    EXPECT_TRUE(QDir::current().entryList({"*.xls"}).isEmpty());

    dialogs().files.push_back(QDir::current().filePath("tidak/ada/folder.xls"));
    EXPECT_THROW(RabXlsCommand(form.get(), RabXlsKind::Model1), xls::XlsError);
    EXPECT_TRUE(form->ProgressBar1->isHidden());
    EXPECT_EQ(XlsBook, nullptr);
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(RabExport, EverySheetIsPricedWithTheSameFactor) {
    // prices in memory left from another factor, and a percentage typed but
    // not stored: the factor checked differs from the one the bill was
    // priced with, so the command prices the bill again first (a bill just
    // priced with the same factor is not priced twice)
    for (TVorb& item : RabItems)
        if (item.KodeAnalisis == "A.1") item.HargaSatuan = 29172.83945;
    form->Text8->setText("20");
    const QString path = Export(RabXlsKind::Model1, "faktor.xls");
    const auto sheets = ReadWithFreeXl(path);
    ASSERT_EQ(sheets.size(), 7u);
    const double f = sheets[3].num(25, 7);  // F of A.1 on the analysis sheet
    EXPECT_NEAR(f, kPriceA1, 1e-6);
    EXPECT_EQ(sheets[4].num(14, 4), std::trunc(f));      // the unit-price list
    EXPECT_EQ(sheets[5].num(22, 6), std::trunc(f));      // the RAB
    EXPECT_EQ(sheets[5].num(22, 7), std::trunc(10 * f));
}
