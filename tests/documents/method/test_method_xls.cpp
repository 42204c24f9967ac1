// The method-statement workbook: the items in start-week order, one merged
// row per line of each item's method-statement file, the messages for
// missing files, the company's signature block whatever variant ran before,
// and the command's checks and save through the main window.
#include "tests/documents/rab/rab_xls_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/messages.h"
#include "documents/method/method_xls.h"
#include "estimate/main_window.h"
#include "platform/xls_reader.h"
#include "prices/method_files.h"
#include "tests/core/import_fixture.h"

using namespace rabfx;
using CT = xls::XlsWorksheet::CellType;

namespace {

class MetodeXls : public Bill {
protected:
    void SetUp() override {
        Bill::SetUp();
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override {
        QDir::setCurrent(old_);
        Bill::TearDown();
    }
    static void WriteText(const QString& code, const QStringList& lines) {
        WriteMetodeLines(MetodeNewFilePath(code), lines);
    }

    QTemporaryDir dir_;
    QString old_;
};

}  // namespace

TEST_F(MetodeXls, ItemsInStartWeekOrderOneRowPerLine) {
    RabItems = {Item(1, "A", "A.1", "x", "m2", 1, 1, 0, 3), Item(2, "B", "B.1", "y", "m3", 1, 1, 0, 1)};
    WriteText("A.1", {"a1", "a2"});
    WriteText("B.1", {"b1", "", "b3"});
    BuildMetodeXlsBook();
    EXPECT_EQ(XlsBook->defaultFont().name, "Calibri");
    EXPECT_EQ(XlsBook->defaultFont().size, 12);
    EXPECT_EQ(XlsBook->worksheetCount(), 1);
    EXPECT_EQ(XlsSheet->name(), "Metode");
    EXPECT_EQ(Text(0, 0), "METODE PELAKSANAAN");
    EXPECT_TRUE(Merged(0, 0, 0, 8));
    EXPECT_EQ(Fmt(0, 0).hAlign, xls::HAlign::Center);
    EXPECT_EQ(Text(1, 0), "PEKERJAAN GEDUNG KELAS");
    EXPECT_TRUE(Merged(1, 0, 1, 8));
    EXPECT_TRUE(Fmt(1, 0).wrap);  // a long work name grows its row instead of leaving the page

    // week 1 first, the texts one after the other from row 4
    const char* lines[] = {"b1", "", "b3", "a1", "a2"};
    for (int i = 0; i < 5; ++i) {
        const int r = 3 + i;
        EXPECT_EQ(Text(r, 0), lines[i]) << r;
        EXPECT_TRUE(Merged(r, 0, r, 8)) << r;
        EXPECT_EQ(Fmt(r, 0).vAlign, xls::VAlign::Top);
        EXPECT_TRUE(Fmt(r, 0).wrap);
    }
    EXPECT_EQ(Type(8, 0), CT::None);
    EXPECT_EQ(Text(11, 3), TanggalLine);  // D12
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(RabItems.front().KodeAnalisis, "B.1");  // left sorted by start week
}

TEST_F(MetodeXls, ThreeLinesPutTheSignatureInD10AndD15) {
    RabItems = {Item(1, "A", "A.1", "x", "m2", 1, 1)};
    WriteText("A.1", {"satu", "dua", "tiga"});
    Proyek[0].Uraian = "jalan desa ke-2";
    BuildMetodeXlsBook();
    EXPECT_EQ(Text(1, 0), "PEKERJAAN JALAN DESA KE-2");
    EXPECT_EQ(Text(5, 0), "tiga");  // A6
    EXPECT_EQ(Text(9, 3), TanggalLine);      // D10
    EXPECT_EQ(Text(14, 3), "Budi Santoso");  // D15
    EXPECT_EQ(FontStyle(14, 3), unsigned(xls::Bold | xls::Underline));
}

TEST_F(MetodeXls, MissingFilesAreToldInOneMessageNamingTheItems) {
    RabItems = {Item(1, "A", "Z.9", "x", "m2", 1, 1), Item(2, "A", "A.1", "y", "m2", 1, 1),
                Item(3, "A", "Z.9", "z", "m2", 1, 1), Item(4, "A", "Z.9", "w", "m2", 1, 1),
                Item(5, "A", "../A.1", "v", "m2", 1, 1)};
    WriteText("A.1", {"ada"});
    BuildMetodeXlsBook();
    // One message for the three items without a file, then the code that names no file.
    EXPECT_EQ(dialogs.messages, (QStringList{MetodeUnsafeCodeMsgText("../A.1"),
                                             "File: \"Kode_Analisis" + QString(QDir::separator()) +
                                                 "Z.9.txt\" tidak ada. Item: \"x\", \"z\", \"w\"."}));
    EXPECT_EQ(Text(3, 0), "ada");
    EXPECT_EQ(Text(7, 3), TanggalLine);  // D8
}

TEST_F(MetodeXls, TheCompanyBlockWhateverVariantRanBefore) {
    RabItems = {Item(1, "A", "A.1", "x", "m2", 1, 1)};
    WriteText("A.1", {"satu"});
    ProgressSignersProvider = [] { return TProgressSigners{"Andi", "1", "Rudi", "2"}; };
    for (uint8_t mode : {uint8_t(11), uint8_t(100), uint8_t(10)}) {
        ViewMode = mode;
        BuildMetodeXlsBook();
        EXPECT_EQ(Text(7, 3), TanggalLine) << int(mode);  // D8
        EXPECT_EQ(Text(8, 3), "CV Maju Jaya") << int(mode);
        EXPECT_EQ(Text(12, 3), "Budi Santoso") << int(mode);
        EXPECT_EQ(Type(8, 7), CT::None) << int(mode);  // no progress columns
        EXPECT_EQ(Type(8, 11), CT::None) << int(mode);
        EXPECT_EQ(ViewMode, mode);                      // left as it was
    }
    ProgressSignersProvider = nullptr;
}

TEST_F(MetodeXls, TheCommandChecksThenSavesUnderTheProjectCode) {
    WriteText("A.1", {"Pekerjaan pembersihan dengan tenaga manusia."});
    WriteText("B.1", {"Galian dengan alat sederhana."});
    const auto db = BillDbRecords();
    auto doc = BillDocRecords();
    pbfx::Folder folder;
    QDir().mkpath("Kode_Analisis");
    for (const char* code : {"A.1", "B.1"})
        QFile::copy(QDir(dir_.path()).filePath(MetodeNewFilePath(code)), MetodeNewFilePath(code));
    folder.Db(db);
    folder.Doc(doc);
    TForm1 form;
    form.Button1Click();
    folder.dialogs.messages.clear();

    // no division: the empty-table message only
    form.StringGrid3->setRowCount(0);
    MetodeXlsCommand(&form);
    EXPECT_EQ(folder.dialogs.messages, QStringList{EmptyGridMsgText()});
    form.FillRabDivisiGrid();

    // a schedule that does not fit: the check's message, no workbook
    folder.dialogs.messages.clear();
    RabItems[0].Mulai = 20;
    MetodeXlsCommand(&form);
    ASSERT_EQ(folder.dialogs.messages.size(), 1);
    EXPECT_TRUE(folder.dialogs.messages[0].contains("melebihi lama pelaksanaan"));
    EXPECT_TRUE(folder.dialogs.fileTitles.isEmpty());
    RabItems[0].Mulai = 0;

    folder.dialogs.messages.clear();
    folder.dialogs.files.push_back(QDir::current().filePath("metode"));
    MetodeXlsCommand(&form);
    EXPECT_EQ(folder.dialogs.saveDefaults, QStringList{"PRJ01_Motode"});
    const QString path = QDir::current().filePath("metode.xls");
    // the "ls" item, the sub-division heading "-" and the remark have no file
    ASSERT_EQ(folder.dialogs.messages.size(), 2);
    const QStringList missing = folder.dialogs.messages[0].split(QLatin1Char('\n'));
    ASSERT_EQ(missing.size(), 3);
    const QString sep = QDir::separator();
    EXPECT_TRUE(missing[0].startsWith("File: \"Kode_Analisis" + sep + "ls.txt\" tidak ada. Item: \"")) << missing[0].toStdString();
    EXPECT_TRUE(missing[1].startsWith("File: \"Kode_Analisis" + sep + "-.txt\" tidak ada. Item: \"")) << missing[1].toStdString();
    EXPECT_TRUE(missing[2].startsWith("File: \"Kode_Analisis" + sep + ".txt\" tidak ada. Item: \"")) << missing[2].toStdString();
    EXPECT_EQ(folder.dialogs.messages[1], "File sudah tersimpan: " + path);
    EXPECT_EQ(XlsBook, nullptr);
    xls::XlsReader r;
    ASSERT_TRUE(r.open(path)) << r.errorText().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList{"Metode"});
    EXPECT_EQ(r.text(1, 0), "PEKERJAAN GEDUNG KELAS");
    EXPECT_EQ(r.text(3, 0), "Pekerjaan pembersihan dengan tenaga manusia.");
    EXPECT_EQ(r.text(4, 0), "Galian dengan alat sederhana.");  // one row per item of B.1
    EXPECT_EQ(r.text(5, 0), "Galian dengan alat sederhana.");
    EXPECT_EQ(r.text(9, 3), "Makassar, 5 Maret 2024");  // D10
}
