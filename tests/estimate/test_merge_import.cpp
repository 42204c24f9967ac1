// Merging another project document into the open one, and importing bill
// rows from a workbook, with real files in a temporary working folder; the
// workbooks are written with the workbook writer, by Gnumeric (ssconvert)
// and by LibreOffice (kept in tests/data/xls).
#include "tests/core/import_fixture.h"

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "estimate/merge_import.h"
#include "core/number_limits.h"
#include "core/pricing.h"
#include "tests/support/other_program_workbook.h"

using namespace impfx;
using pbfx::vorb::Kind;

namespace {

// Records are fixed 912-byte blocks, so position pos starts at byte pos * 912 and position 0 is
// the first record; for example, position 3 covers bytes 2736 to 3647.
TVorb Rec(const QByteArray& file, int pos) { return DecodeVorb(file.mid(pos * 912, 912)); }

// A bill item with the fields that only the merge copies.
QByteArray FullItem() {
    ItemSpec s;
    s.nomor = 7;
    s.kodeDivisi = "B";
    s.kodeAnalisis = "B.1";
    s.uraian = "Galian pondasi";
    s.satuan = "m3";
    s.volume = 2.5;
    s.harga = 10.25;
    s.sub = 2;
    s.durasi = 4;
    s.mulai = 5;
    QByteArray r = Item(s);
    // Item(s) builds the record from the spec, and these fields are then written straight into its
    // bytes at fixed offsets. This lets the merge test tell which survive: Pendahulu, Ekstra2,
    // Bulan and Hari are expected to be kept, while Kode, NoKegiatan and Ekstra1 should arrive
    // empty.
    fx::text(r, 1, "K");       // Kode
    fx::text(r, 461, "9");     // NoKegiatan
    fx::text(r, 512, "e1");    // Ekstra1
    fx::text(r, 563, "3+4");   // Pendahulu
    fx::text(r, 714, "x2");    // Ekstra2
    fx::u16(r, 886, 2);        // Bulan
    fx::u16(r, 888, 3);        // Hari
    return r;
}

// Each test starts in a fresh pbfx::Folder with the catalogue database installed. Each test then
// puts its own open document in place with f.Doc before merging into it.
class Merge : public ::testing::Test {
protected:
    void SetUp() override { f.Db(CatalogueDb()); }
    pbfx::Folder f;
};

}  // namespace

// The other file holds two divisions numbered 5 and 2, two items numbered 7 and 3, two fx::vorb
// records and its own project header. Only the divisions and items are expected to arrive, so the
// open document grows from 1 record to 1 + 2 + 2 = 5.
TEST_F(Merge, IntoAnEmptyDocumentNumbersFromOne) {
    f.Doc({ProjectHeader("P1")});
    ItemSpec ls;
    ls.nomor = 3;
    ls.kodeDivisi = "A";
    ls.kodeAnalisis = "ls";
    ls.harga = 1234.5;
    const QByteArray other = fx::divisi(5, "B", "Tanah") + FullItem() + fx::vorb(0) + fx::divisi(2, "A", "Persiapan") +
                             Item(ls) + fx::vorb(4) + ProjectHeader("LAIN");
    WriteFileBytes("other.kprj", other);

    const TMergeResult r = MergeDocumentFile("other.kprj");
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.divisiAdded, 2);
    EXPECT_EQ(r.itemsAdded, 2);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(FileBytes("other.kprj"), other);  // only read

    const QByteArray doc = f.DocBytes();
    // The merged records follow the header in the other file's order: divisions at 1 and 2, items
    // at 3 and 4. Divisions are renumbered from 1 in that order, so B, numbered 5 in its file,
    // becomes 1 and A becomes 2.
    ASSERT_EQ(f.DocCount(), 5);
    TVorb d1 = Rec(doc, 1), d2 = Rec(doc, 2);
    EXPECT_EQ(d1.Kind, dkDivisi);
    EXPECT_EQ(d1.Nomor, 1);
    EXPECT_EQ(d1.KodeDivisi, "B");
    EXPECT_EQ(d1.Uraian, "Tanah");
    EXPECT_EQ(d2.Nomor, 2);
    EXPECT_EQ(d2.KodeDivisi, "A");

    // With no items in the open document, the items are numbered from 1 as well: the source's 7
    // becomes 1 and its 3 becomes 2. Text, schedule and price fields come across, while Kode,
    // NoKegiatan and Ekstra1 are expected empty.
    const TVorb i1 = Rec(doc, 3);
    EXPECT_EQ(i1.Kind, dkRabItem);
    EXPECT_EQ(i1.Nomor, 1);
    EXPECT_EQ(i1.KodeDivisi, "B");
    EXPECT_EQ(i1.KodeAnalisis, "B.1");
    EXPECT_EQ(i1.Uraian, "Galian pondasi");
    EXPECT_EQ(i1.Satuan, "m3");
    EXPECT_EQ(i1.Pendahulu, "3+4");  // unchanged
    EXPECT_EQ(i1.Ekstra2, "x2");
    EXPECT_EQ(i1.Kode, "");
    EXPECT_EQ(i1.NoKegiatan, "");
    EXPECT_EQ(i1.Ekstra1, "");
    EXPECT_EQ(i1.Durasi, 4);
    EXPECT_EQ(i1.Mulai, 5);
    EXPECT_EQ(i1.SubDivisi, 2);
    EXPECT_EQ(i1.Bulan, 2);
    EXPECT_EQ(i1.Hari, 3);
    EXPECT_EQ(i1.Volume, 2.5);
    EXPECT_EQ(i1.HargaSatuan, 10.25);
    // The lump-sum code "ls" keeps the price stored in the other file, 1234.5.
    const TVorb i2 = Rec(doc, 4);
    EXPECT_EQ(i2.Nomor, 2);
    EXPECT_EQ(i2.KodeAnalisis, "ls");
    EXPECT_EQ(i2.HargaSatuan, 1234.5);
}

// Merging the open document's own file copies only the two original items, not the copies it
// appends. Division A already exists, so no division is added. The copies follow in the original
// order, numbered after the highest existing 4, giving 5 and 6.
TEST_F(Merge, IntoItselfAddsASecondCopyOfEveryItem) {
    ItemSpec a, b;
    a.nomor = 1;
    b.nomor = 4;
    b.kodeAnalisis = "ls";
    b.harga = 50;
    f.Doc({ProjectHeader("P1"), fx::divisi(1, "A", "Persiapan"), Item(a), Item(b)});
    const TMergeResult r = MergeDocumentFile(pbfx::kDoc);
    EXPECT_EQ(r.divisiAdded, 0);
    EXPECT_EQ(r.itemsAdded, 2);
    const QByteArray doc = f.DocBytes();
    // Header, division, the two originals and the two copies make 6 records.
    ASSERT_EQ(f.DocCount(), 6);
    EXPECT_EQ(Rec(doc, 4).Nomor, 5);
    EXPECT_EQ(Rec(doc, 4).KodeAnalisis, "A.1");
    EXPECT_EQ(Rec(doc, 5).Nomor, 6);
    EXPECT_EQ(Rec(doc, 5).KodeAnalisis, "ls");
}

// Division codes are matched exactly. "A" already exists, numbered 3, so the other file's "A" is
// skipped even though its name differs. "a" counts as new and is numbered after the highest
// existing division, giving 4. The single item is numbered 2, after the existing item.
TEST_F(Merge, DivisionsThatExistAreSkippedExactly) {
    f.Doc({ProjectHeader("P1"), fx::divisi(3, "A", "Persiapan"), Item({})});
    WriteFileBytes("b.KPRJB", fx::divisi(1, "A", "Nama lain") + fx::divisi(2, "a", "Huruf kecil") + Item({}));
    const TMergeResult r = MergeDocumentFile("b.KPRJB");  // the new-document ending, any case
    EXPECT_EQ(r.divisiAdded, 1);
    const QByteArray doc = f.DocBytes();
    ASSERT_EQ(f.DocCount(), 5);
    EXPECT_EQ(Rec(doc, 3).KodeDivisi, "a");  // letter case counts
    EXPECT_EQ(Rec(doc, 3).Nomor, 4);
    EXPECT_EQ(Rec(doc, 4).KodeDivisi, "A");  // joins the existing division
    EXPECT_EQ(Rec(doc, 4).Nomor, 2);
}

// Two failures run in a row. A file whose ending is not a document ending is refused with the
// not-opened message. A missing file with an accepted ending is neither refused nor found and adds
// no second message. Neither failure touches the open document.
TEST_F(Merge, RefusedEndingAndMissingFileChangeNothing) {
    f.Doc({ProjectHeader("P1"), Item({})});
    const QByteArray before = f.DocBytes();
    WriteFileBytes("other.txt", fx::divisi(1, "Z", "Z") + Item({}));

    const TMergeResult refused = MergeDocumentFile("other.txt");
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(f.dialogs.messages, QStringList{NotOpenedMsgText()});

    const TMergeResult missing = MergeDocumentFile("tidak-ada.kprj");
    EXPECT_FALSE(missing.refused);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.itemsAdded, 0);
    EXPECT_EQ(f.dialogs.messages.size(), 1);
    EXPECT_EQ(f.DocBytes(), before);
}

// ---- Workbook import ----------------------------------------------------------------------------------

namespace {

// Nine headings in the column order every bill row uses; BillRow below fills its cells in the same
// order.
const Row kHeading{T("Uraian"), T("Volume"), T("Kode_Analisis"), T("Kode_Divisi"), T("Harga_Satuan"),
                   T("Satuan"), T("Mulai"),  T("Durasi"),        T("Sub_Divisi")};

// Only description, volume, code and division must be given. Price, unit, start, duration and
// sub-division default to 0, "m2", 0, 0 and 0.
Row BillRow(const char* uraian, Cell volume, const char* code, const char* div, Cell harga = N(0),
            const char* satuan = "m2", Cell mulai = N(0), Cell durasi = N(0), Cell sub = N(0)) {
    return {T(uraian), volume, T(code), T(div), harga, T(satuan), mulai, durasi, sub};
}

// Every import test starts from a document holding a header, division B named "Tanah lama" at
// position 1 and one B.1 item at position 2. Imported items are therefore numbered after that
// item, and division B already has a name.
class Import : public ::testing::Test {
protected:
    void SetUp() override {
        f.Db(CatalogueDb());
        ItemSpec old;
        old.kodeDivisi = "B";
        old.kodeAnalisis = "B.1";
        f.Doc({ProjectHeader("P1"), fx::divisi(1, "B", "Tanah lama"), Item(old)});
    }
    // Prepends the heading row, so the first bill row lands on spreadsheet row 2 and the next on
    // row 3, which is how the error messages count them.
    std::vector<Row> Sheet(std::vector<Row> rows) const {
        rows.insert(rows.begin(), kHeading);
        return rows;
    }
    pbfx::Folder f;
};

}  // namespace

// The rows are two valid rows, then three rows that are skipped: an unknown code Z.9, an empty
// division, and a code differing only in case (b.1). Next comes a valid row with a text volume and
// empty price, duration and sub-division. An empty row then ends reading, so the row after it is
// never read. That gives 3 items added and 3 rows skipped.
TEST_F(Import, RowsArePricedLikeAnEntryAndDivisionsRebuilt) {
    WriteWorkbook("rab.xls", Sheet({
                                 BillRow("Pembersihan", N(3), "A.1", "A", N(999), "m2", N(2), N(3), N(0)),
                                 BillRow("Mobilisasi", N(1), "Ls", "C", N(1500000.5), "ls", N(0), N(1.9), N(1)),
                                 BillRow("Tak dikenal", N(1), "Z.9", "A"),
                                 BillRow("Tanpa divisi", N(1), "B.1", ""),
                                 BillRow("Beda huruf", N(1), "b.1", "B"),
                                 BillRow("Galian", T("1.5"), "B.1", "B", E, "m3", N(-2.7), E, E),
                                 BillRow("", E, "", ""),
                                 BillRow("Tidak dibaca", N(1), "A.1", "A"),
                             }));
    const TBillImportResult r = ImportBillWorkbook("rab.xls");
    ASSERT_TRUE(r.imported);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(r.itemsAdded, 3);
    EXPECT_EQ(r.rowsSkipped, 3);

    const QByteArray doc = f.DocBytes();
    // Eleven records: the header at 0, the old division at 1 and old item at 2, the three new
    // items at 3, 5 and 7, two records at 4 and 6 that end up free, and the three rebuilt
    // divisions at 8 to 10.
    ASSERT_EQ(f.DocCount(), 11);
    // items at the end, numbered after the highest
    const TVorb a = Rec(doc, 3), ls = Rec(doc, 5), b = Rec(doc, 7);
    EXPECT_EQ(a.Kind, dkRabItem);
    EXPECT_EQ(a.Nomor, 2);
    EXPECT_EQ(a.Uraian, "Pembersihan");
    EXPECT_EQ(a.KodeDivisi, "A");
    EXPECT_EQ(a.Volume, 3);
    EXPECT_EQ(a.HargaSatuan, 13000);  // the analysis, not the sheet's 999
    EXPECT_EQ(a.Satuan, "m2");
    EXPECT_EQ(a.Mulai, 2);
    EXPECT_EQ(a.Durasi, 3);
    EXPECT_EQ(a.NoKegiatan, "0");
    EXPECT_EQ(a.Ekstra1, "0");
    EXPECT_EQ(a.Pendahulu, "0");
    EXPECT_EQ(a.Ekstra2, "0");
    EXPECT_EQ(ls.Nomor, 3);
    EXPECT_EQ(ls.KodeAnalisis, "Ls");
    EXPECT_EQ(ls.HargaSatuan, 1500000.5);  // the sheet's price, decimals kept
    EXPECT_EQ(ls.Durasi, 1);                // truncated
    EXPECT_EQ(ls.SubDivisi, 1);
    // In the Galian row the text volume "1.5" converts to 1.5, the start -2.7 truncates toward
    // zero to -2, and the empty duration reads as 0. The empty price does not matter: the price
    // still comes from the B.1 analysis, 75000.
    EXPECT_EQ(b.Nomor, 4);
    EXPECT_EQ(b.Volume, 1.5);
    EXPECT_EQ(b.HargaSatuan, 75000);
    EXPECT_EQ(b.Mulai, -2);
    EXPECT_EQ(b.Durasi, 0);

    // the divisions: every old and new record freed, one per code rebuilt
    // in the order of their first records, numbered from 1
    for (int pos : {1, 4, 6}) EXPECT_EQ(Rec(doc, pos).Kind, dkFree) << pos;
    // Division B keeps the old record's name, and A takes a name that is not in the sheet. C, the
    // lump-sum row's division, is named by its code alone.
    const struct {
        int pos;
        const char* kode;
        const char* nama;
    } divs[] = {{8, "B", "Tanah lama"}, {9, "A", "Pekerjaan Persiapan"}, {10, "C", "C"}};
    for (int i = 0; i < 3; ++i) {
        const TVorb d = Rec(doc, divs[i].pos);
        EXPECT_EQ(d.Kind, dkDivisi);
        EXPECT_EQ(d.Nomor, i + 1);
        EXPECT_EQ(d.KodeDivisi, divs[i].kode);
        EXPECT_EQ(d.Uraian, divs[i].nama);
    }
    // The in-memory lists match the rewritten document: three divisions, and the old item plus
    // three new ones.
    ASSERT_EQ(RabDivisi.size(), 3u);
    EXPECT_EQ(RabItems.size(), 4u);
}

TEST_F(Import, ThePriceFactorOfTheDocumentApplies) {
    f.Doc({ProjectHeader("P1"), fx::percent(dkNaikTurun, 10)});
    WriteWorkbook("rab.xls", Sheet({BillRow("Pembersihan", N(1), "A.1", "A")}));
    ASSERT_TRUE(ImportBillWorkbook("rab.xls").imported);
    EXPECT_DOUBLE_EQ(Rec(f.DocBytes(), 2).HargaSatuan, 1.1 * 13000);
}

// For 1, 2, 3 and 5 rows, each followed by an empty row, every row is imported with no message.
// The document is reset on each pass, so RabItems counts only that pass.
TEST_F(Import, ShortWorkbooksImportEveryRow) {
    for (int n : {1, 2, 3, 5}) {
        f.Doc({ProjectHeader("P1")});
        std::vector<Row> rows;
        for (int i = 0; i < n; ++i) rows.push_back(BillRow("Item", N(i + 1), "A.1", "A"));
        rows.push_back(BillRow("", E, "", ""));  // an empty row after them
        WriteWorkbook("rab.xls", Sheet(rows));
        const TBillImportResult r = ImportBillWorkbook("rab.xls");
        EXPECT_TRUE(r.imported) << n;
        EXPECT_EQ(r.itemsAdded, n);
        EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.last().toStdString();
        EXPECT_EQ(int(RabItems.size()), n);
    }
    // a workbook with the heading only adds nothing
    f.Doc({ProjectHeader("P1")});
    WriteWorkbook("rab.xls", {kHeading});
    EXPECT_EQ(ImportBillWorkbook("rab.xls").itemsAdded, 0);
    EXPECT_TRUE(RabItems.empty());
}

// Each case puts one unconvertible cell after a good row. The cases are text with thousands
// separators or letters, an empty volume, a duration of 3e9 (above the 32-bit maximum 2147483647),
// a sub-division of 70000 (above 65535) and a negative sub-division. Every case gives the same
// message naming row 3.
TEST_F(Import, ACellThatDoesNotConvertRefusesTheWholeWorkbook) {
    const struct {
        const char* what;
        Row bad;
    } cases[] = {
        {"thousands in the volume", BillRow("x", T("1,500"), "A.1", "A")},
        {"letters in the volume", BillRow("x", T("dua"), "A.1", "A")},
        {"empty volume", BillRow("x", E, "A.1", "A")},
        {"thousands in the price", BillRow("x", N(1), "ls", "A", T("15,000.00"))},
        {"letters in the start", BillRow("x", N(1), "A.1", "A", N(0), "m2", T("minggu 2"))},
        {"duration beyond 32 bits", BillRow("x", N(1), "A.1", "A", N(0), "m2", N(0), N(3e9))},
        {"sub-division beyond 16 bits", BillRow("x", N(1), "A.1", "A", N(0), "m2", N(0), N(0), N(70000))},
        {"negative sub-division", BillRow("x", N(1), "A.1", "A", N(0), "m2", N(0), N(0), N(-1))},
    };
    const QByteArray before = f.DocBytes();
    for (const auto& c : cases) {
        f.dialogs.messages.clear();
        // the bad cell is on the third spreadsheet row, after a good one
        WriteWorkbook("rab.xls", Sheet({BillRow("Baik", N(1), "A.1", "A"), c.bad}));
        EXPECT_FALSE(ImportBillWorkbook("rab.xls").imported) << c.what;
        EXPECT_EQ(f.dialogs.messages,
                  QStringList{"format cell tidak sesuai, jangan gunakan pemisah ribuan pada harga, perbaiki cell pada "
                              "baris ke 3"})
            << c.what;
        // The document bytes are compared after every case, so the good row before the bad one
        // must not have been written either.
        EXPECT_EQ(f.DocBytes(), before) << c.what;
    }
}

// Inside this scope the Indonesian locale is active, where the comma is the decimal separator.
// "1.500" does not convert and is refused naming row 2, while "1,5" and "2500,25" give 1.5 and
// 2500.25. The refused attempt writes nothing, so the accepted item sits at position 3, after
// header, division and old item.
TEST_F(Import, TextNumbersUseTheLocaleDecimalSeparator) {
    {
        LocaleScope id(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        WriteWorkbook("rab.xls", Sheet({BillRow("x", T("1.500"), "A.1", "A")}));
        EXPECT_FALSE(ImportBillWorkbook("rab.xls").imported);
        EXPECT_EQ(f.dialogs.last(), CellFormatMsgText(2));
        WriteWorkbook("rab.xls", Sheet({BillRow("x", T("1,5"), "ls", "A", T("2500,25"))}));
        ASSERT_TRUE(ImportBillWorkbook("rab.xls").imported);
    }
    const TVorb item = Rec(f.DocBytes(), 3);
    EXPECT_EQ(item.Volume, 1.5);
    EXPECT_EQ(item.HargaSatuan, 2500.25);
}

// Five unreadable inputs are built: a semicolon text file with an .xls name, the first half of a
// good workbook, an empty file with an upper-case ending, a good workbook with bytes 600 to 1199
// overwritten, and a file that does not exist. Each must give exactly one message naming the file
// and leave the document unchanged.
TEST_F(Import, FilesThatAreNoReadableWorkbookAreRefused) {
    WriteWorkbook("good.xls", Sheet({BillRow("Pembersihan", N(3), "A.1", "A")}));
    const QByteArray good = FileBytes("good.xls");
    WriteFileBytes("renamed.xls", "Uraian;Volume;Kode_Analisis\nPembersihan;3;A.1\n");
    WriteFileBytes("truncated.xls", good.left(good.size() / 2));
    WriteFileBytes("empty.XLS", QByteArray());
    QByteArray damaged = good;
    for (int i = 600; i < damaged.size() && i < 1200; ++i) damaged[i] = char(0xA5);
    WriteFileBytes("damaged.xls", damaged);

    const QByteArray before = f.DocBytes();
    for (const char* name : {"renamed.xls", "truncated.xls", "empty.XLS", "damaged.xls", "missing.xls"}) {
        f.dialogs.messages.clear();
        EXPECT_FALSE(ImportBillWorkbook(name).imported) << name;
        ASSERT_EQ(f.dialogs.messages.size(), 1) << name;
        EXPECT_TRUE(f.dialogs.last().contains(name)) << f.dialogs.last().toStdString();
        EXPECT_EQ(f.DocBytes(), before) << name;
    }
    f.dialogs.messages.clear();
    // The same good bytes under an .xlsx name are refused by their ending alone, with the fixed
    // .xls message.
    WriteFileBytes("rab.xlsx", good);
    EXPECT_FALSE(ImportBillWorkbook("rab.xlsx").imported);
    EXPECT_EQ(f.dialogs.messages, QStringList{"format file harus dalam .xls, cari file lainnya"});
    EXPECT_EQ(f.DocBytes(), before);
    // the ending is compared in any letter case
    WriteFileBytes("GOOD.XLS", good);
    EXPECT_TRUE(ImportBillWorkbook("GOOD.XLS").imported);
}

// Workbooks of other spreadsheet programs hold formulas in any column: each
// cell imports as the result the program stored with it, and the rows after
// a row whose code is a formula are read too. The same rows come from
// Gnumeric (made here with ssconvert) and from LibreOffice (kept in the
// tests' data folder); the note column, which is not read, holds #DIV/0!.
TEST_F(Import, FormulasOfOtherProgramsImportAsTheirResults) {
    // The first bill row is all formulas, whose stored results are "Pembersihan lahan", 50, "A.1",
    // "A", 999, "m2", 2, 3 and 0, plus a division by zero in the unread note column. The second
    // row yields volume 0.5, code "ls", price 1650000, duration 4 and sub-division TRUE. An empty
    // row then ends reading before "Tidak dibaca".
    const QString gnumeric = QStringLiteral("gnumeric.xls");
    QString error;
    ASSERT_TRUE(otherwb::MakeXlsWithGnumeric(
        gnumeric,
        {BillRowHeadings(),
         {"=\"Pembersihan \"&\"lahan\"", "=12.5*4", "=\"A.\"&\"1\"", "=LEFT(\"AB\",1)", "=999*1", "=\"m\"&\"2\"",
          "=1+1", "=1+2", "=0*5", "=1/0"},
         {"Mobilisasi", "=2/4", "=LOWER(\"LS\")", "C", "=1500000*1.1", "ls", "0", "=2*2", "=G3>=0"},
         {"Galian", "3", "B.1", "B", "0", "m3", "0", "1", "0"},
         {},
         {"Tidak dibaca", "1", "A.1", "A"}},
        &error))
        << error.toStdString();
    const QString libreOffice = QStringLiteral(BG_SOURCE_DIR "/tests/data/xls/lo_bill_rows.xls");
    // Both files hold the same rows, so one loop checks them, with a fresh document and an empty
    // message list for each.
    for (const QString& file : {gnumeric, libreOffice}) {
        f.Doc({ProjectHeader("P1")});
        f.dialogs.messages.clear();
        const TBillImportResult r = ImportBillWorkbook(file);
        ASSERT_TRUE(r.imported) << file.toStdString();
        EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.last().toStdString();
        EXPECT_EQ(r.itemsAdded, 3) << file.toStdString();
        ASSERT_EQ(RabItems.size(), 3u) << file.toStdString();
        // RabItems holds the items newest first, as the menu merge test shows, so a copy sorted by
        // Nomor matches them to the sheet's rows in order.
        std::vector<TVorb> items = RabItems;
        std::sort(items.begin(), items.end(), [](const TVorb& a, const TVorb& b) { return a.Nomor < b.Nomor; });
        const TVorb &a = items[0], &ls = items[1], &b = items[2];
        EXPECT_EQ(a.Uraian, "Pembersihan lahan");
        EXPECT_EQ(a.Volume, 50);
        EXPECT_EQ(a.KodeAnalisis, "A.1");
        EXPECT_EQ(a.KodeDivisi, "A");
        EXPECT_EQ(a.HargaSatuan, 13000);  // from the analysis
        EXPECT_EQ(a.Satuan, "m2");
        EXPECT_EQ(a.Mulai, 2);
        EXPECT_EQ(a.Durasi, 3);
        EXPECT_EQ(a.SubDivisi, 0);
        EXPECT_EQ(ls.KodeAnalisis, "ls");
        EXPECT_EQ(ls.Volume, 0.5);
        EXPECT_DOUBLE_EQ(ls.HargaSatuan, 1500000 * 1.1);  // the sheet's computed price
        EXPECT_EQ(ls.Durasi, 4);
        EXPECT_EQ(ls.SubDivisi, 1);  // TRUE (Gnumeric), =G3+1 (LibreOffice)
        EXPECT_EQ(b.KodeAnalisis, "B.1");
        EXPECT_EQ(b.Volume, 3);
        EXPECT_EQ(b.HargaSatuan, 75000);
    }
}

// An error value in a column that is read refuses the workbook with the
// cell-format message naming its row; nothing is written.
TEST_F(Import, AnErrorValueRefusesTheWorkbookNamingItsRow) {
    // A row that is valid in every column. Each case copies it, puts an error formula into one
    // read column, and places the copy between two good rows, so the error sits on spreadsheet row
    // 3.
    const QStringList good{"Baik", "1", "A.1", "A", "0", "m2", "0", "0", "0"};
    const struct {
        int col;
        const char* formula;
    } cases[] = {
        {BillCol::Uraian, "=1/0"},      {BillCol::Volume, "=NA()"},     {BillCol::KodeAnalisis, "=NA()"},
        {BillCol::KodeDivisi, "=1/0"},  {BillCol::HargaSatuan, "=SQRT(-1)"}, {BillCol::Satuan, "=1/0"},
        {BillCol::Mulai, "=1/0"},       {BillCol::Durasi, "=NA()"},     {BillCol::SubDivisi, "=1/0"},
    };
    const QByteArray before = f.DocBytes();
    for (const auto& c : cases) {
        QStringList bad = good;
        bad[c.col] = QString::fromUtf8(c.formula);
        QString error;
        ASSERT_TRUE(otherwb::MakeXlsWithGnumeric("rab.xls", {BillRowHeadings(), good, bad, good}, &error))
            << error.toStdString();
        f.dialogs.messages.clear();
        EXPECT_FALSE(ImportBillWorkbook("rab.xls").imported) << c.col;
        EXPECT_EQ(f.dialogs.messages, QStringList{CellFormatMsgText(3)}) << c.col;
        EXPECT_EQ(f.DocBytes(), before) << c.col;
    }
}

// A volume, or a price typed for a hand-priced item, beyond what the bill
// entry takes refuses the workbook naming its row and the largest figure;
// nothing is written.
TEST_F(Import, FiguresBeyondWhatTheEntryTakesRefuseTheWorkbook) {
    // Each case puts an oversized figure on row 3, between good rows. Volumes of 1e11 and 1e308
    // are tried for an analysed item, and a price of 1e13 for an "ls" item, whose typed price is
    // the one read. The message names row 3 and the limit text for that column.
    const QStringList good{"Baik", "1", "A.1", "A", "0", "m2", "0", "0", "0"};
    const struct {
        int col;
        const char* code;
        const char* value;
        QString limit;
    } cases[] = {
        {BillCol::Volume, "A.1", "100000000000", QuantityTooLargeText()},
        {BillCol::Volume, "A.1", "1E+308", QuantityTooLargeText()},
        {BillCol::HargaSatuan, "ls", "10000000000000", PriceTooLargeText()},
    };
    const QByteArray before = f.DocBytes();
    for (const auto& c : cases) {
        QStringList bad = good;
        bad[BillCol::KodeAnalisis] = QString::fromUtf8(c.code);
        bad[c.col] = QString::fromUtf8(c.value);
        QString error;
        ASSERT_TRUE(otherwb::MakeXlsWithGnumeric("rab.xls", {BillRowHeadings(), good, bad, good}, &error))
            << error.toStdString();
        f.dialogs.messages.clear();
        EXPECT_FALSE(ImportBillWorkbook("rab.xls").imported) << c.value;
        EXPECT_EQ(f.dialogs.messages, QStringList{ImportTooLargeMsgText(3, c.limit)}) << c.value;
        EXPECT_EQ(f.DocBytes(), before) << c.value;
    }
}

// ---- Through the main window -------------------------------------------------------------------------

namespace {

// Runs the Import fixture's document set-up, then builds the main window and installs the workbook
// import menu on it. TearDown destroys the window before the fixture's working folder goes.
class Commands : public Import {
protected:
    void SetUp() override {
        Import::SetUp();
        form = std::make_unique<TForm1>();
        InstallWorkbookImportMenu(form.get());
    }
    void TearDown() override { form.reset(); }
    std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(Commands, MenuEntriesAreInstalled) {
    EXPECT_TRUE(form->mnTxlsrab1->isVisible());
    EXPECT_TRUE(form->mnTdk1->isVisible());
    EXPECT_EQ(form->mnTxlsrab1->text(), "Tambahkan dari xls");
    EXPECT_EQ(form->mnTdk1->text(), "Tambahkan dari kprj (Bangrava)");
}

TEST_F(Commands, ImportFromTheMenuRefreshesAndTells) {
    WriteWorkbook("rab.xls", Sheet({BillRow("Pembersihan", N(3), "A.1", "A"),
                                    BillRow("Mobilisasi", N(1), "ls", "C", N(2500), "ls")}));
    // The scripted dialog hands back rab.xls as the chosen file, so triggering the menu runs the
    // import on it.
    f.dialogs.files = {"rab.xls"};
    form->mnTxlsrab1->trigger();
    EXPECT_EQ(f.dialogs.messages, QStringList{BillImportDoneMsgText()});
    // The item grid shows the old item plus the two imported, 3 rows, and the division grid shows
    // B, A and C. The entry fields are emptied, except the ones that show the last row.
    EXPECT_EQ(form->StringGrid4->rowCount(), 3);
    EXPECT_EQ(form->StringGrid3->rowCount(), 3);
    EXPECT_EQ(form->Text2->text(), "");
    EXPECT_EQ(form->Combo1->currentText(), "");
    EXPECT_EQ(form->Text6->text(), "Mobilisasi");  // the last row processed
    EXPECT_EQ(form->Text7->text(), "C");

    // cancelled: nothing at all
    const QByteArray before = f.DocBytes();
    f.dialogs.messages.clear();
    form->mnTxlsrab1->trigger();
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(f.DocBytes(), before);

    // The dialog lists every file (no filter): the import itself takes
    // ".xls" in any letter case.
    WriteWorkbook("lagi.Xls", Sheet({BillRow("Mobilisasi", N(1), "ls", "C", N(2500), "ls")}));
    f.dialogs.files = {"lagi.Xls"};
    form->mnTxlsrab1->trigger();
    EXPECT_EQ(f.dialogs.messages, QStringList{BillImportDoneMsgText()});
    // One more item makes 4 rows. Each of the three dialogs opened, the cancelled one included,
    // was asked with an empty filter.
    EXPECT_EQ(form->StringGrid4->rowCount(), 4);
    EXPECT_EQ(f.dialogs.openFilters, QStringList({QString(), QString(), QString()}));
}

// The fixture's document has only division B, so the other file's division A is new and numbered
// 2, and its two items follow the old one as 2 and 3. Both grids list their rows highest number
// first, as RabItems does.
TEST_F(Commands, MergeFromTheMenuShowsNumbersDescending) {
    WriteFileBytes("other.kprj", fx::divisi(1, "A", "Persiapan") + Item({}) + Item({}));
    f.dialogs.files = {"other.kprj"};
    form->mnTdk1->trigger();
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    ASSERT_EQ(RabItems.size(), 3u);
    EXPECT_EQ(RabItems[0].Nomor, 3);
    EXPECT_EQ(RabItems[2].Nomor, 1);
    ASSERT_EQ(form->StringGrid4->rowCount(), 3);
    EXPECT_EQ(form->StringGrid4->item(0, 1)->text(), "3");
    EXPECT_EQ(form->StringGrid4->item(2, 1)->text(), "1");
    ASSERT_EQ(form->StringGrid3->rowCount(), 2);
    EXPECT_EQ(form->StringGrid3->item(0, 1)->text(), "2");  // the new division "A"
    EXPECT_EQ(form->StringGrid3->item(0, 2)->text(), "A");
    EXPECT_EQ(form->StringGrid3->item(1, 1)->text(), "1");
}
