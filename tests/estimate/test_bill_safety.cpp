// The bill's commands and a full disk, numbers at their limit and workbooks
// without rows: the document's bytes are compared before and after. The
// disk fails through the fault seam, and once for real on a tmpfs of a few
// pages where the test may mount one.
#include "tests/core/import_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

#include "core/bill_entry.h"
#include "core/datafiles.h"
#include "core/globals.h"
#include "estimate/merge_import.h"
#include "estimate/table_edit.h"

using namespace impfx;

namespace {

// Fails every record write from the n-th on (counted from 1) with ENOSPC.
TFileFaultHook FullFromWrite(int n) {
    auto writes = std::make_shared<int>(0);
    return [writes, n](const TRecordFile&, TFileOp op, int32_t) {
        if (op != TFileOp::Write) return TFileFault{};
        return ++*writes >= n ? TFileFault{ENOSPC, 200} : TFileFault{};
    };
}

const Row kHeading = {T("Uraian"), T("Volume"), T("Kode_Analisis"), T("Kode_Divisi"), T("Harga_Satuan"),
                      T("Satuan"), T("Mulai"), T("Durasi"), T("Sub_Divisi")};

Row BillRow(const char* uraian, const char* code, const char* div) {
    return {T(uraian), N(1), T(code), T(div), N(0), T("m2"), N(0), N(0), N(0)};
}

TBillEntryTexts Entry(const QString& div) {
    TBillEntryTexts t;
    t.Text2 = div;
    t.Text7 = "Pekerjaan " + div;
    t.Combo1 = "A.1";
    t.Text6 = "Pembersihan";
    t.Combo2 = "m2";
    t.Text5 = "2";
    t.Text4 = "13000";
    return t;
}

class BillSafety : public ::testing::Test {
protected:
    void SetUp() override {
        f.Db(CatalogueDb());
        ItemSpec old;
        old.kodeDivisi = "B";
        old.kodeAnalisis = "B.1";
        old.nomor = 4;
        f.Doc({ProjectHeader("P1"), fx::divisi(7, "B", "Tanah lama"), Item(old)});
        before = f.DocBytes();
    }
    void TearDown() override { SetFileFaultHook({}); }
    pbfx::Folder f;
    QByteArray before;
};

// ---- A full disk -------------------------------------------------------------------------------

TEST_F(BillSafety, AnItemWhoseNewDivisionDoesNotFitIsNotWrittenEither) {
    SetFileFaultHook(FullFromWrite(2)); // the item fits, its division does not
    try {
        SimpanRabItem(Entry("C"));
        ADD_FAILURE() << "the division was written";
    } catch (const TFileError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Disk penuh: file \"tanpajudul.kprj\"")) << e.what();
    }
    EXPECT_EQ(f.DocBytes(), before);
    EXPECT_EQ(RabItems.size(), 1u);
}

TEST_F(BillSafety, AnImportThatDoesNotFitWritesNoneOfItsRows) {
    std::vector<Row> rows = {kHeading};
    for (int i = 0; i < 60; ++i) rows.push_back(BillRow("Baris", i % 2 ? "A.1" : "B.1", i < 30 ? "A" : "D"));
    WriteWorkbook("rab.xls", rows);
    SetFileFaultHook(FullFromWrite(22)); // 21 rows fit
    EXPECT_THROW(ImportBillWorkbook("rab.xls"), TFileError);
    EXPECT_EQ(f.DocBytes(), before);
    // the lists hold the document as it is
    EXPECT_EQ(RabItems.size(), 1u);
    EXPECT_EQ(RabDivisi.size(), 1u);
}

TEST_F(BillSafety, AnImportOnARealDiskThatFillsUpWritesNoneOfItsRows) {
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    const QByteArray where = QFile::encodeName(mountPoint.path());
    // 16 pages: the document and a few rows fit, sixty rows do not
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
    struct Unmount {
        QByteArray where;
        ~Unmount() {
            DocFile.Close();
            ::umount2(where.constData(), MNT_DETACH);
        }
    } unmount{where};
    const QString doc = mountPoint.filePath("rab.kprj");
    QFile::copy(pbfx::kDoc, doc);
    {
        // fill the disk up to its last 20 records or so
        QFile filler(mountPoint.filePath("isi.bin"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(64 * 1024 - 4 * 4096 - 20 * 912, 'x'));
    }
    DocFileName = doc;
    OpenDocFile(doc, false);
    LoadDocument();
    const QByteArray start = pbfx::ReadBytes(doc);

    std::vector<Row> rows = {kHeading};
    for (int i = 0; i < 60; ++i) rows.push_back(BillRow("Baris", "A.1", "A"));
    WriteWorkbook("rab.xls", rows);
    try {
        ImportBillWorkbook("rab.xls");
        ADD_FAILURE() << "sixty rows fitted";
    } catch (const TFileError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Disk penuh: file \"" + doc + "\"")) << e.what();
    }
    EXPECT_EQ(pbfx::ReadBytes(doc), start);
    // a single item still fits
    EXPECT_TRUE(SimpanRabItem(Entry("B")).Stored);
}

// ---- Workbooks without rows ----------------------------------------------------------------------

TEST_F(BillSafety, AWorkbookWithoutRowsWritesNothingAndSaysSo) {
    const struct {
        std::vector<Row> rows;
        QString message;
    } cases[] = {
        {{kHeading}, NoBillRowsMsgText(-1)},
        {{kHeading, Row{}, BillRow("Galian", "B.1", "B")}, NoBillRowsMsgText(1)},
    };
    for (const auto& c : cases) {
        f.dialogs.messages.clear();
        WriteWorkbook("rab.xls", c.rows);
        EXPECT_FALSE(ImportBillWorkbook("rab.xls").imported);
        EXPECT_EQ(f.DocBytes(), before);
        EXPECT_EQ(f.dialogs.messages, QStringList{c.message});
    }
    EXPECT_TRUE(NoBillRowsMsgText(1).contains("baris ke 2"));

    // through the command: no refresh, no closing message
    f.dialogs.files.push_back("rab.xls");
    ImportBillRowsCommand(nullptr);
    EXPECT_EQ(f.dialogs.last(), NoBillRowsMsgText(1));
    EXPECT_EQ(f.DocBytes(), before);
}

TEST_F(BillSafety, RowsAfterAnEmptyRowAreNamedInTheClosingMessage) {
    WriteWorkbook("rab.xls", {kHeading, BillRow("Pembersihan", "A.1", "A"), Row{}, BillRow("Galian", "B.1", "B")});
    f.dialogs.files.push_back("rab.xls");
    ImportBillRowsCommand(nullptr);
    ASSERT_FALSE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(f.dialogs.last(), BillImportDoneMsgText() + QChar(13) + StoppedAtEmptyRowMsgText(2));
    EXPECT_TRUE(StoppedAtEmptyRowMsgText(2).contains("baris ke 3"));
    EXPECT_EQ(RabItems.size(), 2u); // the old item and the first row only
}

TEST_F(BillSafety, RowsThatAreAllSkippedLeaveTheDivisionsAsTheyWere) {
    WriteWorkbook("rab.xls", {kHeading, BillRow("Tak dikenal", "Z.9", "A"), BillRow("Tanpa divisi", "A.1", "")});
    const TBillImportResult r = ImportBillWorkbook("rab.xls");
    EXPECT_TRUE(r.imported);
    EXPECT_EQ(r.itemsAdded, 0);
    EXPECT_EQ(f.DocBytes(), before); // division 7 keeps its number
}

// ---- Numbers at their limit --------------------------------------------------------------------------

TEST_F(BillSafety, ANumberAtTheLimitRefusesTheNextItemAndWritesNothing) {
    ItemSpec top;
    top.kodeDivisi = "B";
    top.nomor = 2147483647; // a damaged document, or a number typed before this check
    f.Doc({ProjectHeader("P1"), fx::divisi(1, "B", "Tanah"), Item(top)});
    before = f.DocBytes();
    const TSimpanResult r = SimpanRabItem(Entry("B"));
    EXPECT_FALSE(r.Stored);
    EXPECT_EQ(f.dialogs.last(), ItemNumberLimitMsgText());
    // the merge and the import refuse as well
    pbfx::WriteBytes("lain.kprj", fx::divisi(1, "Q", "Lain") + Item(ItemSpec{}));
    EXPECT_TRUE(MergeDocumentFile("lain.kprj").refused);
    EXPECT_EQ(f.dialogs.last(), ItemNumberLimitMsgText());
    WriteWorkbook("rab.xls", {kHeading, BillRow("Pembersihan", "A.1", "A")});
    EXPECT_FALSE(ImportBillWorkbook("rab.xls").imported);
    EXPECT_EQ(f.DocBytes(), before);

    // a division number at the limit refuses only a new division
    f.Doc({ProjectHeader("P1"), fx::divisi(2147483647, "B", "Tanah")});
    before = f.DocBytes();
    EXPECT_FALSE(SimpanRabItem(Entry("C")).Stored);
    EXPECT_EQ(f.dialogs.last(), DivisiNumberLimitMsgText());
    EXPECT_EQ(f.DocBytes(), before);
    const TSimpanResult same = SimpanRabItem(Entry("B"));
    EXPECT_TRUE(same.Stored);
    EXPECT_FALSE(same.DivisiAppended);
}

TEST_F(BillSafety, TheNoCellsTakeNumbersUpToOneBelowTheLimit) {
    const QString item = QString::number(RabItems.at(0).RecNo), divisi = QString::number(RabDivisi.at(0).RecNo);
    const TCellEdit refusedItem = EditRabItemCell(ItemColNo, item, "0", "0", "4", "2147483647");
    EXPECT_FALSE(refusedItem.stored);
    EXPECT_EQ(refusedItem.text, "4");
    EXPECT_EQ(f.dialogs.last(), TypedNumberLimitMsgText());
    EXPECT_FALSE(EditRabDivisiCell(DivColNo, divisi, "7", "2147483647").stored);
    EXPECT_EQ(f.DocBytes(), before);

    EXPECT_TRUE(EditRabItemCell(ItemColNo, item, "0", "0", "4", "2147483646").stored);
    EXPECT_TRUE(EditRabDivisiCell(DivColNo, divisi, "7", "2147483646").stored);
    // the next item then takes the last number there is, and none after it
    EXPECT_EQ(SimpanRabItem(Entry("B")).Nomor, 2147483647);
    LoadDocument(); // the refresh that follows "Simpan"
    EXPECT_FALSE(SimpanRabItem(Entry("B")).Stored);
}

TEST_F(BillSafety, ADivisionRewriteKeepsTheBytesItDoesNotSet) {
    QByteArray stored = f.DocRecord(1);
    stored[866] = char(0x5A);                   // padding
    fx::text(stored, 461, "catatan lama");      // a field the rewrite does not set
    fx::text(stored, 154, QByteArray(253, 'u') + "\xE2\x82"); // a name cut inside a character
    QByteArray doc = f.DocBytes();
    doc.replace(912, 912, stored);
    pbfx::WriteBytes(pbfx::kDoc, doc);
    LoadDocument();
    ASSERT_TRUE(EditRabDivisiCell(DivColNo, QString::number(RabDivisi.at(0).RecNo), "7", "8").stored);
    QByteArray expected = stored;
    fx::i32(expected, 868, 8);  // the number alone: the stored RecNo bytes stay too
    EXPECT_EQ(f.DocRecord(1), expected);
}

}  // namespace
