// The bill-row sample workbook: its layout read back by FreeXL and
// python3-xlrd, its file name, and the round trip through the bill-row
// import into another document.
#include "tests/core/import_fixture.h"

#include <QAction>
#include <QFileInfo>

#include "estimate/main_window.h"
#include "core/loaders.h"
#include "estimate/merge_import.h"
#include "documents/rab/bill_sample.h"
#include "documents/paper/xls_setup.h"
#include "platform/xls_reader.h"

using namespace impfx;

namespace {

// One bill item, its fields in the order of the sample sheet's first nine columns (description,
// volume, analysis code, division code, unit price, unit, start, duration, sub-division). The same
// table drives the document written in SetUp and every check on what comes back from the sheet or
// the import.
struct Expected {
    const char* uraian;
    double volume;
    const char* kode;
    const char* divisi;
    double harga;
    const char* satuan;
    int mulai, durasi, sub;
};

// The document's items as the loader prices them (A.1 = 13,000, B.1 = 75,000).
const Expected kItems[] = {
    {"Pembersihan lapangan", 3, "A.1", "A", 13000, "m2", 1, 2, 0},
    {"Balok B1", 1, "ls", "B", 0, "bh", 2, 1, 1},
    {"Galian balok", 1.25, "B.1", "B", 75000, "m3", 2, 1, 2},
    {"Mobilisasi alat", 1, "LS", "C", 15234.987, "ls", 0, 1, 0},
    {"Lantai 2", 0, "taksir", "C", 0, "-", 0, 0, 3},
};

// Each test starts from the catalogue database and a document for project PRJ01 with divisions A
// and B and the five items of kItems. Division C, used by the last two items, gets no division
// record of its own.
class BillSample : public ::testing::Test {
protected:
    void SetUp() override {
        f.Db(CatalogueDb());
        std::vector<QByteArray> doc{ProjectHeader("PRJ01"), fx::divisi(1, "A", "Persiapan"),
                                    fx::divisi(2, "B", "Tanah")};
        // Items are numbered in table order, so kItems[i] is item i + 1 and lands on sheet row i +
        // 1, under the heading row.
        int nomor = 1;
        for (const Expected& e : kItems) {
            ItemSpec s;
            s.nomor = nomor++;
            s.uraian = e.uraian;
            s.volume = e.volume;
            s.kodeAnalisis = e.kode;
            s.kodeDivisi = e.divisi;
            // analysis items are priced by the loader, hand-priced ones keep theirs
            s.harga = QByteArray(e.kode).contains('.') ? 1.0 : e.harga;
            s.satuan = e.satuan;
            s.mulai = e.mulai;
            s.durasi = e.durasi;
            s.sub = uint16_t(e.sub);
            doc.push_back(Item(s));
        }
        // The document must be written after the database, since the loader prices the analysis
        // items from the catalogue.
        f.Doc(doc);
    }
    pbfx::Folder f;
};

}  // namespace

// WriteBillSample returns the name it built from the project code and reports that name once in a
// message.
TEST_F(BillSample, LayoutReadBackByFreeXl) {
    const QString name = WriteBillSample();
    EXPECT_EQ(name, "PRJ01_Tolvena_RAB.xls");
    EXPECT_EQ(f.dialogs.messages,
              QStringList{"File contoh format tambah data dapat dilihat di folder yang sama dengan aplikasi ini "
                          "(PRJ01_Tolvena_RAB.xls.)"});
    // The book is freed once the file is written, so XlsBook is null again.
    EXPECT_EQ(XlsBook, nullptr);

    xls::XlsReader r;
    ASSERT_TRUE(r.open(name)) << r.errorText().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList{"Tolvena_RAB"});
    // One heading row plus one row per item gives 1 + 5 = 6 rows of 10 columns.
    EXPECT_EQ(r.rowCount(), 6);
    EXPECT_EQ(r.columnCount(), 10);
    const QStringList headings{"Uraian", "Volume", "Kode_Analisis", "Kode_Divisi", "Harga_Satuan",
                               "Satuan", "Mulai",  "Durasi",        "Sub_Divisi",  "Catatan"};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(r.text(0, c), headings.at(c));
    // The note in the Catatan column stands only on the first item row; the loop below checks that
    // later rows leave that column empty.
    EXPECT_EQ(r.text(1, 9), "Kode_Divisi,Harga_Satuan dan Satuan hanya untuk analisis LS, Dihit dan Taksir.");
    using CT = xls::XlsReader::CellType;
    for (int i = 0; i < 5; ++i) {
        const Expected& e = kItems[i];
        const int row = i + 1;
        EXPECT_EQ(r.text(row, 0), e.uraian);
        EXPECT_EQ(r.cell(row, 1).type, CT::Number);
        EXPECT_EQ(r.number(row, 1), e.volume);
        EXPECT_EQ(r.text(row, 2), e.kode);
        EXPECT_EQ(r.text(row, 3), e.divisi);
        EXPECT_EQ(r.number(row, 4), e.harga) << row;  // unrounded
        EXPECT_EQ(r.text(row, 5), e.satuan);
        EXPECT_EQ(r.number(row, 6), e.mulai);
        EXPECT_EQ(r.number(row, 7), e.durasi);
        EXPECT_EQ(r.number(row, 8), e.sub);
        if (row > 1) { EXPECT_EQ(r.cell(row, 9).type, CT::Empty); }
    }
}

// With the table cut to two items, the sheet has 1 + 2 = 3 rows.
TEST_F(BillSample, LayoutReadBackByXlrd) {
    // two items: spreadsheet rows 1 to 3; the first with a description far
    // wider than its column and a code of wide letters, which stay as they
    // are: unwrapped, in the default font, unmerged
    RabItems.resize(2);
    RabItems[0].Uraian = QStringLiteral("Pembersihan lapangan dan perataan tanah dengan alat berat sampai rata");
    RabItems[0].KodeAnalisis = QStringLiteral("BM.MMMM.WWW.001");
    const QString name = WriteBillSample();
    // The script reports, for each cell: its type, value, number format, horizontal alignment, top
    // border, wrap flag and font size. xlrd gives font height in twentieths of a point, hence the
    // division by 20.
    const QJsonObject d = RunPython(R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
s = b.sheet_by_index(0)
cells = []
for r in range(s.nrows):
    row = []
    for c in range(s.ncols):
        cell = s.cell(r, c)
        xf = b.xf_list[cell.xf_index]
        row.append([cell.ctype, cell.value, b.format_map[xf.format_key].format_str,
                    xf.alignment.hor_align, xf.border.top_line_style, xf.alignment.text_wrapped,
                    b.font_list[xf.font_index].height / 20.0])
    cells.append(row)
print(json.dumps({'names': b.sheet_names(), 'nrows': s.nrows, 'ncols': s.ncols, 'cells': cells,
                  'merged': len(s.merged_cells),
                  'cols': len([c for c in s.colinfo_map.values() if c.width != 8 * 256])}))
)PY",
                                    {QFileInfo(name).absoluteFilePath()});
    EXPECT_EQ(d["names"].toArray(), QJsonArray{"Tolvena_RAB"});
    EXPECT_EQ(d["nrows"].toInt(), 3);
    EXPECT_EQ(d["ncols"].toInt(), 10);
    EXPECT_EQ(d["merged"].toInt(), 0);
    // xlrd measures column widths in 1/256 of a character, so 8 * 256 is the default width.
    EXPECT_EQ(d["cols"].toInt(), 0);  // no widths but the default one (8 characters), stored per column
    const QJsonArray rows = d["cells"].toArray();
    const QJsonArray first = rows[1].toArray();
    // These are xlrd's cell type codes for text and number cells.
    const int textType = 1, numberType = 2;
    for (int c : {0, 2, 3, 5, 9}) EXPECT_EQ(first[c].toArray()[0].toInt(), textType) << c;
    for (int c : {1, 4, 6, 7, 8}) {
        EXPECT_EQ(first[c].toArray()[0].toInt(), numberType) << c;
        EXPECT_EQ(first[c].toArray()[2].toString(), "General") << c;
        EXPECT_EQ(first[c].toArray()[3].toInt(), 0) << c;  // no alignment
        EXPECT_EQ(first[c].toArray()[4].toInt(), 0) << c;  // no border
    }
    for (const QJsonValue row : rows)
        for (int c = 0; c < 10; ++c) {
            EXPECT_EQ(row.toArray()[c].toArray()[5].toInt(), 0) << c;       // not wrapped
            EXPECT_EQ(row.toArray()[c].toArray()[6].toDouble(), 10) << c;   // the default font's size
        }
    EXPECT_EQ(first[0].toArray()[1].toString(), RabItems[0].Uraian);
    EXPECT_EQ(first[2].toArray()[1].toString(), "BM.MMMM.WWW.001");
    // The first item reads 13000, the loader's A.1 price, not the 1.0 placeholder written in
    // SetUp.
    EXPECT_EQ(first[4].toArray()[1].toDouble(), 13000);
    // Row index 2 is the second item, "Balok B1", whose sub-division in kItems is 1.
    EXPECT_EQ(rows[2].toArray()[8].toArray()[1].toDouble(), 1);  // the heading's sub-division
    EXPECT_EQ(rows[2].toArray()[9].toArray()[0].toInt(), 0);    // J3 empty
}

TEST_F(BillSample, FileNameStaysInTheWorkingFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "_Tolvena_RAB.xls"},
        {"PRJ/01", "PRJ_01_Tolvena_RAB.xls"},
        {"../luar", ".._luar_Tolvena_RAB.xls"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i_Tolvena_RAB.xls"},
        {"Proyek 2024", "Proyek 2024_Tolvena_RAB.xls"},
    };
    // The name is derived without writing anything; the writes below check that the same names
    // reach the disk.
    for (const auto& [code, name] : cases) EXPECT_EQ(BillSampleFileName(code), name) << code;

    Proyek[0].Kode = "";
    EXPECT_EQ(WriteBillSample(), "_Tolvena_RAB.xls");
    EXPECT_TRUE(QFileInfo::exists("_Tolvena_RAB.xls"));
    Proyek[0].Kode = "../luar";
    WriteBillSample();
    EXPECT_TRUE(QFileInfo::exists(".._luar_Tolvena_RAB.xls"));
    EXPECT_FALSE(QFileInfo::exists("../luar_Tolvena_RAB.xls"));
}

// The second run, with one item, replaces the first file: its bytes differ and it reads back 1 + 1
// = 2 rows.
TEST_F(BillSample, RunningTwiceReplacesAndAFailureKeepsTheFile) {
    WriteBillSample();
    const QByteArray five = FileBytes("PRJ01_Tolvena_RAB.xls");
    RabItems.resize(1);
    WriteBillSample();
    const QByteArray one = FileBytes("PRJ01_Tolvena_RAB.xls");
    EXPECT_NE(one, five);
    xls::XlsReader r;
    ASSERT_TRUE(r.open("PRJ01_Tolvena_RAB.xls"));
    EXPECT_EQ(r.rowCount(), 2);
    r.close();

    // a name that cannot be written: the error, no message, the book freed
    f.dialogs.messages.clear();
    Proyek[0].Kode = "folder";
    // A folder holding the target file's name makes the write fail. The throw must show no
    // message, free the book and leave the earlier file unchanged.
    QDir().mkdir("folder_Tolvena_RAB.xls");
    EXPECT_THROW(WriteBillSample(), xls::XlsError);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(XlsBook, nullptr);
    EXPECT_EQ(FileBytes("PRJ01_Tolvena_RAB.xls"), one);
}

// Writing the sample, importing it into the document LAIN and reloading gives back the same five
// items in the same order.
TEST_F(BillSample, ReadsBackIntoTheSameBill) {
    const QString name = WriteBillSample();
    // another document, empty but for its header
    f.Doc({ProjectHeader("LAIN")});
    const TBillImportResult r = ImportBillWorkbook(name);
    ASSERT_TRUE(r.imported);
    EXPECT_EQ(r.itemsAdded, 5);
    EXPECT_EQ(r.rowsSkipped, 0);
    // Reloading lets the loader price the analysis items again, so their unit prices match kItems'
    // 13000 and 75000 while hand-priced items keep theirs.
    LoadDocument();
    ASSERT_EQ(RabItems.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const Expected& e = kItems[i];
        const TVorb& it = RabItems[i];
        EXPECT_EQ(it.Nomor, i + 1);
        EXPECT_EQ(it.Uraian, e.uraian);
        EXPECT_EQ(it.Volume, e.volume);
        EXPECT_EQ(it.KodeAnalisis, e.kode);
        EXPECT_EQ(it.KodeDivisi, e.divisi);
        EXPECT_EQ(it.HargaSatuan, e.harga) << i;
        EXPECT_EQ(it.Satuan, e.satuan);
        EXPECT_EQ(it.Mulai, e.mulai);
        EXPECT_EQ(it.Durasi, e.durasi);
        EXPECT_EQ(it.SubDivisi, e.sub);
    }
    // The import yields three divisions numbered 1 to 3. Division C, which had no division record
    // in the written document, comes back with its code as its description.
    ASSERT_EQ(RabDivisi.size(), 3u);
    const std::pair<const char*, const char*> divs[] = {{"A", "Pekerjaan Persiapan"}, {"B", "Pekerjaan Tanah"},
                                                        {"C", "C"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RabDivisi[i].Nomor, i + 1);
        EXPECT_EQ(RabDivisi[i].KodeDivisi, divs[i].first);
        EXPECT_EQ(RabDivisi[i].Uraian, divs[i].second);
    }
}

// Installing the menu shows MenuItem9 with its label. Triggering it writes the sample file and
// shows the message SampleWorkbookMsgText builds for that file name.
TEST_F(BillSample, TheMenuEntry) {
    auto form = std::make_unique<TForm1>();
    InstallBillSampleMenu(form.get());
    EXPECT_TRUE(form->MenuItem9->isVisible());
    EXPECT_EQ(form->MenuItem9->text(), "Kirim ke (contoh format file)  xls ");
    form->MenuItem9->trigger();
    EXPECT_EQ(f.dialogs.messages, QStringList{SampleWorkbookMsgText("PRJ01_Tolvena_RAB.xls")});
    EXPECT_TRUE(QFileInfo::exists("PRJ01_Tolvena_RAB.xls"));
}
