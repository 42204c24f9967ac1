// Equipment mobilisation: whole units per use, the first use of each piece
// of equipment, the cost written into the database record, the window and
// the workbook with its formulas (FreeXL, python3-xlrd, and gnumeric's
// ssconvert recomputing them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/datafiles.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "documents/tender/mobilisasi.h"
#include "documents/tender/mobilisasi_window.h"
#include "documents/tender/mobilisasi_xls.h"
#include "documents/paper/xls_setup.h"
#include "platform/xls_reader.h"
#include "tests/core/global_state.h"
#include "tests/core/record_fixtures.h"
#include "tests/support/scripted_dialogs.h"

#include "tests/support/test_files.h"

using testfiles::ReadBytes;
using testfiles::RunTool;
using testfiles::WriteFile;

namespace {

TVorb Item(const QString& kode, double volume, uint16_t subDivisi = 0) {
    TVorb v;
    v.Kind = dkRabItem;
    v.KodeAnalisis = kode;
    v.Volume = volume;
    v.SubDivisi = subDivisi;
    return v;
}

// A database: the company texts, three pieces of equipment (their
// mobilisation costs 150000, 0 and 90000), a material, and the equipment
// lines of three analyses (one naming a code that is not in the list).
QByteArray Database() {
    return fx::uraianRec(akPerusahaan, "CV Maju Jaya") + fx::uraianRec(akPenandaTangan, "Ir. Budi Santoso") +
           fx::uraianRec(akJabatan, "Direktur") +
           fx::priceItem(akAlat, "E01", 2000, 150000) +     // position 3
           fx::priceItem(akAlat, "E02", 500, 0) +           // 4
           fx::priceItem(akMaterial, "M01", 1000, 7) +      // 5
           fx::priceItem(akAlat, "E03", 800, 90000) +       // 6
           fx::koefLine(akKoefAlat, "A.1", "E01", 0.25) + fx::koefLine(akKoefAlat, "A.1", "E02", 0.1) +
           fx::koefLine(akKoefAlat, "A.2", "E01", 0.5) + fx::koefLine(akKoefAlat, "A.2", "E99", 1) +
           fx::koefLine(akKoefAlat, "A.3", "E03", 1);
}

class Mobilisasi : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString old;
    std::unique_ptr<QWidget> main;

    void SetUp() override {
        testglobals::ResetCoreGlobals();
        ASSERT_TRUE(dir.isValid());
        old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        WriteFile("bangrava.vdb", Database());
        DbFileName = QStringLiteral("bangrava.vdb");
        OpenDbFile();
        ASSERT_EQ(ResultFlag, 1);
        LoadDatabase();
        TVorb p;
        p.Kode = QStringLiteral("P-01");
        p.Uraian = QStringLiteral("Rehab Gedung Sekolah");
        Proyek = {p};
        TanggalLine = QStringLiteral("Kendari, 14 Januari 2024");
        // E01 at 3 units (first use), E02 at 1, E01 again at 2 and 5 units,
        // E02 again at 3; the heading line's E03 does not count.
        RabItems = {Item("A.1", 10), Item("A.2", 4, 2), Item("A.3", 100, 1), Item("A.1", 20), Item("A.9", 5)};
        main = std::make_unique<QWidget>();
    }
    void TearDown() override {
        delete Form31;
        Form31 = nullptr;
        FreeXlsBook();
        AlatNeedList.clear();
        RekapList.clear();
        testglobals::ResetCoreGlobals();
        QDir::setCurrent(old);
    }

    TForm31* ShownWindow() {
        Form31 = new TForm31(main.get());
        Form31->show();
        Form31->activateWindow();
        QApplication::setActiveWindow(Form31);
        return Form31;
    }
};

QStringList Codes(const std::vector<TATM>& list) {
    QStringList out;
    for (const TATM& e : list) out << QStringLiteral("%1:%2").arg(e.Kode).arg(e.Koefisien);
    return out;
}

}  // namespace

TEST(MobilisasiQuantity, RaisedToTheNextWholeUnit) {
    const struct {
        double coefficient, volume, units;
    } cases[] = {
        {0.25, 10, 3}, {0.5, 4, 2}, {0, 7, 0}, {0.3, 0, 0},
        {0.1, 30, 3},    // 3.0000000000000004 in binary: 3, not 4
        {0.1, 3, 1},     // 0.30000000000000004
        {0.7, 10, 7},    // 7.000000000000001
        {0.333, 3, 1}, {1.5, 3, 5}, {0.0001, 10001, 2}, {2.5, 100000, 250000},
        {-0.5, 3, -1},   // the smallest whole number not below -1.5
    };
    for (const auto& c : cases)
        EXPECT_EQ(MobilisasiQuantity(c.coefficient, c.volume), c.units) << c.coefficient << " x " << c.volume;
}

TEST_F(Mobilisasi, EachPieceOfEquipmentAtItsFirstUse) {
    DeriveAlatNeeds();
    EXPECT_EQ(Codes(AlatNeedList), (QStringList{"E01:3", "E02:1", "E01:2", "E01:5", "E02:2"}));
    ASSERT_EQ(Codes(RekapList), (QStringList{"E01:3", "E02:1"}));
    EXPECT_EQ(RekapList[0].Harga, 150000);  // the mobilisation cost, not the price 2000
    EXPECT_EQ(RekapList[0].RecNo, 3);
    EXPECT_EQ(RekapList[0].Uraian, "Nama E01");
    EXPECT_EQ(RekapList[0].Satuan, "OH");
    EXPECT_EQ(SumMobilisasiTotal(RekapList), 450000);

    EXPECT_EQ(Codes(MergeAlatByCode({})), QStringList{});
    RabItems = {Item("A.9", 1)};  // no equipment at all
    DeriveAlatNeeds();
    EXPECT_TRUE(RekapList.empty());
    EXPECT_EQ(SumMobilisasiTotal(RekapList), 0);
}

TEST_F(Mobilisasi, TheCostIsWrittenIntoItsEquipmentRecordOnly) {
    const QByteArray before = ReadBytes("bangrava.vdb");
    ASSERT_TRUE(StoreMobilisasiCost(3, "E01", 175000.5));
    QByteArray expected = before;
    fx::f64(expected, 3 * 344 + 328, 175000.5);
    EXPECT_EQ(ReadBytes("bangrava.vdb"), expected);
    EXPECT_EQ(AlatList2[0].Harga, 175000.5);  // reloaded
    EXPECT_EQ(AlatList[0].Harga, 2000);       // the equipment price is unchanged

    // The list is older than the database: the place holds another record.
    EXPECT_FALSE(StoreMobilisasiCost(5, "E01", 1));  // a material now
    EXPECT_FALSE(StoreMobilisasiCost(4, "E01", 1));  // another piece of equipment
    EXPECT_FALSE(StoreMobilisasiCost(99, "E01", 1));
    EXPECT_EQ(ReadBytes("bangrava.vdb"), expected);
}

TEST_F(Mobilisasi, WindowEditsTheCostAndShowsTheNewTotal) {
    ScriptedDialogs d;
    TForm31* w = ShownWindow();
    QTableWidget* g = w->StringGrid1;
    ASSERT_EQ(g->rowCount(), 2);
    auto cell = [g](int r, int c) { return g->item(r, c)->text(); };
    EXPECT_EQ(cell(0, TForm31::ColKode), "E01");
    EXPECT_EQ(cell(0, TForm31::ColUraian), "Nama E01");
    EXPECT_EQ(cell(0, TForm31::ColSatuan), "Unit");
    EXPECT_EQ(cell(0, TForm31::ColVolume), "3");
    EXPECT_EQ(cell(0, TForm31::ColHarga), "150,000");
    EXPECT_EQ(cell(0, TForm31::ColRecNo), "3");
    EXPECT_TRUE(g->isColumnHidden(TForm31::ColRecNo));
    EXPECT_EQ(w->Label1->text(), "450,000");

    auto edit = [g](int r, int c, const QString& text, QString* started = nullptr) {
        g->setCurrentCell(r, c);
        g->editItem(g->item(r, c));
        QLineEdit* editor = g->findChild<QLineEdit*>();
        if (!editor || !editor->isVisible()) return false;
        if (started) *started = editor->text();
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits after its key press, and the cost is stored
        // after the commit: two rounds of posted events.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    };
    for (int c : {int(TForm31::ColKode), int(TForm31::ColUraian), int(TForm31::ColVolume)})
        EXPECT_FALSE(edit(0, c, "1")) << c;

    const QByteArray before = ReadBytes("bangrava.vdb");
    QString started;
    ASSERT_TRUE(edit(0, TForm31::ColHarga, "12.500,5", &started));
    EXPECT_EQ(started, "150000");  // the plain number
    EXPECT_EQ(d.messages, QStringList{NotNumberMsgText()});
    EXPECT_EQ(cell(0, TForm31::ColHarga), "150,000");
    EXPECT_EQ(ReadBytes("bangrava.vdb"), before);

    d.messages.clear();
    ASSERT_TRUE(edit(0, TForm31::ColHarga, "-1"));
    EXPECT_EQ(d.messages, QStringList{TForm31::NegativeCostMsgText()});
    EXPECT_EQ(cell(0, TForm31::ColHarga), "150,000");
    EXPECT_EQ(ReadBytes("bangrava.vdb"), before);

    d.messages.clear();
    ASSERT_TRUE(edit(0, TForm31::ColHarga, "175000"));
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join('|').toStdString();
    EXPECT_EQ(fx::readF64(ReadBytes("bangrava.vdb"), 3 * 344 + 328), 175000.0);
    EXPECT_EQ(cell(0, TForm31::ColHarga), "175000");  // as typed; the table is not refilled
    EXPECT_EQ(w->Label1->text(), "525,000");
    EXPECT_EQ(RekapList[0].Harga, 175000);

    // The database changed under the window: nothing written, the list built anew.
    {
        DbFile.Close();
        QByteArray db = ReadBytes("bangrava.vdb");
        db[4 * 344] = char(akFree);  // E02 deleted meanwhile
        WriteFile("bangrava.vdb", db);
        OpenDbFile();
    }
    const QByteArray changed = ReadBytes("bangrava.vdb");
    ASSERT_TRUE(edit(1, TForm31::ColHarga, "1000"));
    EXPECT_EQ(d.messages, QStringList{TForm31::ChangedRecordMsgText()});
    EXPECT_EQ(ReadBytes("bangrava.vdb"), changed);
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(w->Label1->text(), "525,000");

    w->close();
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(Mobilisasi, ResizingScalesTheTableLabelAndButtons) {
    TForm31* w = ShownWindow();
    w->resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StringGrid1->columnWidth(TForm31::ColUraian), 280);
    w->resize(960, 720);  // factors 1.5 and 1.5
    QCoreApplication::processEvents();
    EXPECT_EQ(w->StringGrid1->columnWidth(TForm31::ColUraian), 420);
    EXPECT_EQ(w->StringGrid1->columnWidth(TForm31::ColHarga), 150);
    EXPECT_EQ(w->StringGrid1->font().pointSize(), 14);
    EXPECT_EQ(w->StringGrid1->verticalHeader()->defaultSectionSize(), 30);
    EXPECT_EQ(w->Label1->geometry(), QRect(588, 9, 360, 45));
    EXPECT_EQ(w->Label1->font().pointSize(), 18);
    EXPECT_EQ(w->StringGrid1->width(), 960);
}

TEST_F(Mobilisasi, AnEmptyListWritesNoWorkbook) {
    RabItems.clear();
    ScriptedDialogs d;
    TForm31* w = ShownWindow();
    EXPECT_EQ(w->StringGrid1->rowCount(), 0);
    EXPECT_EQ(w->Label1->text(), "0");
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(d.messages, QStringList{EmptyGridMsgText()});
    EXPECT_TRUE(d.fileTitles.isEmpty());
    int topic = 0;
    w->ShowHelp = [&topic](int t) { topic = t; };
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(topic, 31);
    EXPECT_EQ(HelpTopic, 31);
}

TEST_F(Mobilisasi, WorkbookFormulasAgreeWithTheirRecomputedValues) {
    // Three pieces of equipment: rows 6 to 8, the total in row 9.
    // E01 3 units, E02 1, E03 2; E01 again at 2 units does not count.
    RabItems = {Item("A.1", 10), Item("A.3", 2), Item("A.2", 4)};
    ScriptedDialogs d;
    TForm31* w = ShownWindow();
    ASSERT_EQ(w->StringGrid1->rowCount(), 3);
    EXPECT_EQ(MobilisasiXlsName(), "P-01_ mobilisasi");

    // In memory: the formulas as written.
    WriteMobilisasiWorkbook(RekapList);
    EXPECT_EQ(XlsSheet->name(), "mobilisasi");
    EXPECT_EQ(XlsSheet->text(5, 5), "=D6*E6");
    EXPECT_EQ(XlsSheet->text(6, 5), "=D7*E7");
    EXPECT_EQ(XlsSheet->text(7, 5), "=D8*E8");
    EXPECT_EQ(XlsSheet->text(8, 5), "=SUM(F6:F8)");
    EXPECT_EQ(XlsSheet->pageSetup().scalePercent, 93);
    FreeXlsBook();

    const QString path = QDir(dir.path()).filePath("mob.xls");
    d.files = {QDir(dir.path()).filePath("mob")};
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(d.messages, QStringList{XlsSavedMsgText() + path});
    EXPECT_EQ(XlsBook, nullptr);

    // FreeXL: texts and numbers (it passes over formula cells, whose stored
    // results xlrd and gnumeric read below).
    xls::XlsReader r;
    ASSERT_TRUE(r.open(path)) << r.errorText().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList{"mobilisasi"});
    EXPECT_EQ(r.text(1, 0), "Mobilisasi Peralatan");
    EXPECT_EQ(r.text(2, 0), "Pekerjaan : Rehab Gedung Sekolah");
    const QStringList header = {"Kode", "Jenis Alat", "Satuan", "Volume", "Harga satuan", "Harga Total"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(r.text(4, c), header[c]);
    const struct {
        const char* kode;
        double units, cost, total;
    } rows[] = {{"E01", 3, 150000, 450000}, {"E02", 1, 0, 0}, {"E03", 2, 90000, 180000}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.text(5 + i, 0), rows[i].kode);
        EXPECT_EQ(r.text(5 + i, 2), "Unit");
        EXPECT_EQ(r.number(5 + i, 3), rows[i].units);
        EXPECT_EQ(r.number(5 + i, 4), rows[i].cost);
    }
    EXPECT_EQ(r.text(8, 0), "Jumlah");
    EXPECT_EQ(r.text(10, 1), "Kendari, 14 Januari 2024");
    EXPECT_EQ(r.text(11, 1), "CV Maju Jaya");
    EXPECT_EQ(r.text(15, 1), "Ir. Budi Santoso");
    EXPECT_EQ(r.text(16, 1), "Direktur");
    r.close();

    // gnumeric: the formulas read back as written (through its ODF export),
    // and recomputed they give the results the file carries.
    const QString ods = QDir(dir.path()).filePath("mob.ods");
    RunTool("ssconvert", {"--export-type=Gnumeric_OpenCalc:odf", path, ods});
    const QByteArray formulas = RunTool(
        "/usr/bin/python3",
        {"-c",
         "import sys, zipfile, re\n"
         "x = zipfile.ZipFile(sys.argv[1]).read('content.xml').decode()\n"
         "print('|'.join(re.findall(r'table:formula=\"([^\"]*)\"', x)))",
         ods});
    EXPECT_EQ(formulas.trimmed(), "of:=[.D6]*[.E6]|of:=[.D7]*[.E7]|of:=[.D8]*[.E8]|of:=SUM([.F6:.F8])");
    const QString cached = QDir(dir.path()).filePath("cached.csv");
    const QString recalc = QDir(dir.path()).filePath("recalc.csv");
    RunTool("ssconvert", {path, cached});
    RunTool("ssconvert", {"--recalc", path, recalc});
    const QByteArray a = ReadBytes(cached), b = ReadBytes(recalc);
    EXPECT_EQ(a, b);
    for (const char* line : {"E01,\"Nama E01\",Unit,3,150000,450000\n", "E02,\"Nama E02\",Unit,1,0,0\n",
                             "E03,\"Nama E03\",Unit,2,90000,180000\n", "Jumlah,,,,,630000\n"})
        EXPECT_TRUE(a.contains(line)) << line << "\n" << a.toStdString();

    // python3-xlrd: layout.
    const char* script = R"PY(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sh = book.sheet_by_index(0)
def xf(r, c):
    x = book.xf_list[sh.cell_xf_index(r, c)]
    b = x.border
    return [x.alignment.hor_align, x.alignment.vert_align, x.alignment.text_wrapped,
            b.top_line_style + b.left_line_style + b.right_line_style + b.bottom_line_style,
            book.format_map[x.format_key].format_str]
print(json.dumps({'merged': sorted([list(m) for m in sh.merged_cells]),
  'cols': [sh.colinfo_map[c].width for c in range(6)],
  'header': xf(4, 3), 'code': xf(5, 0), 'units': xf(5, 3), 'cost': xf(6, 4), 'total': xf(8, 5), 'jumlah': xf(8, 4),
  'results': [sh.cell_value(r, 5) for r in range(5, 9)]}))
)PY";
    const QJsonObject o = QJsonDocument::fromJson(RunTool("/usr/bin/python3", {"-c", script, path})).object();
    EXPECT_EQ(o["merged"].toArray(), QJsonDocument::fromJson("[[1,2,0,6],[2,3,0,6],[8,9,0,5]]").array());
    EXPECT_EQ(o["cols"].toArray(), QJsonDocument::fromJson("[2048,8960,1792,2048,3584,3840]").array());
    EXPECT_EQ(o["header"].toArray(), QJsonDocument::fromJson("[2,2,0,4,\"General\"]").array());
    EXPECT_EQ(o["code"].toArray(), QJsonDocument::fromJson("[0,0,1,4,\"General\"]").array());
    EXPECT_EQ(o["units"].toArray()[4].toString(), "#,##0");
    EXPECT_EQ(o["cost"].toArray()[4].toString(), "#,##0");
    EXPECT_EQ(o["total"].toArray()[3].toInt(), 4);
    EXPECT_EQ(o["jumlah"].toArray()[3].toInt(), 4);
    EXPECT_EQ(o["results"].toArray(), QJsonDocument::fromJson("[450000,0,180000,630000]").array());
}

// Every figure is a number in the sheet, however wide: the spreadsheet
// shows it as its column allows, and the costs and the total stay formulas
// over it. Only a cost no double holds (3 x 1e308) stands as "?????", a
// text: the costs and the total are then the numbers the program reckons,
// never formulas that would read that text (#VALUE!) or sum past it.
TEST_F(Mobilisasi, FiguresOfAnyWidthAreNumbersAndOnlyOneNoDoubleHoldsLeavesNoFormula) {
    std::vector<TATM> list(2);
    list[0].Kode = QStringLiteral("E01");
    list[0].Koefisien = 3;
    list[0].Harga = 1e200;
    list[1].Kode = QStringLiteral("E02");
    list[1].Koefisien = 2;
    list[1].Harga = 90000;
    using Cell = xls::XlsWorksheet::CellType;
    WriteMobilisasiWorkbook(list);
    EXPECT_EQ(XlsSheet->cellType(5, 4), Cell::Number);
    EXPECT_EQ(XlsSheet->number(5, 4), 1e200);
    EXPECT_EQ(XlsSheet->text(5, 5), QStringLiteral("=D6*E6"));
    EXPECT_EQ(XlsSheet->text(7, 5), QStringLiteral("=SUM(F6:F7)"));
    FreeXlsBook();

    list[0].Harga = 1e308;
    WriteMobilisasiWorkbook(list);
    EXPECT_EQ(XlsSheet->number(5, 4), 1e308);
    EXPECT_EQ(XlsSheet->text(5, 5), QStringLiteral("?????"));
    EXPECT_EQ(XlsSheet->cellType(6, 5), Cell::Number);
    EXPECT_EQ(XlsSheet->number(6, 5), 180000);
    EXPECT_EQ(XlsSheet->text(7, 5), QStringLiteral("?????"));  // 3e308 + 180,000
    for (int r = 5; r <= 7; ++r) EXPECT_NE(XlsSheet->cellType(r, 5), Cell::Formula) << r;
    FreeXlsBook();
}
