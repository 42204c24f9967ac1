// Workbook reader: workbooks built record by record in the test, workbooks
// of the writer, of Gnumeric (made at test time with ssconvert) and of
// LibreOffice (kept in tests/data/xls), and files that are no readable
// workbook, which must give an error and never a crash.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstring>

#include "platform/cfb.h"
#include "platform/xls_reader.h"
#include "platform/xls_writer.h"
#include "tests/support/other_program_workbook.h"

using namespace xls;

namespace {

// Builds little-endian record bytes; each method appends to b and returns *this, so calls chain.
class Rec {
public:
    Rec& u8(int v) {
        b.append(char(v));
        return *this;
    }
    Rec& u16(int v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
        return *this;
    }
    Rec& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Rec& f64(double d) {
        char p[8];
        std::memcpy(p, &d, 8);
        b.append(p, 8);
        return *this;
    }
    // Appends the bytes without the terminator. Callers write the length and a flag byte 0 before
    // it.
    Rec& latin(const char* s) {  // compressed characters
        b.append(s);
        return *this;
    }
    QByteArray b;
};

// Prefixes the body with its id and its byte length, 16 bits each.
QByteArray record(int id, const Rec& body) {
    Rec r;
    r.u16(id).u16(int(body.b.size()));
    return r.b + body.b;
}

// The type argument is 0x0005 for the globals and 0x0010 for each sheet in this file.
QByteArray bof(int type) { return record(0x0809, Rec().u16(0x0600).u16(type).u16(0x0DBB).u16(0x07CC).u32(0).u32(6)); }

// The format index picks the cell's number format: 14 is the built-in date, and 164 and up refer
// to formats the workbook defines.
QByteArray xf(int font, int format, int typeProt) {
    return record(0x00E0, Rec().u16(font).u16(format).u16(typeProt).u8(0x20).u8(0).u8(0).u8(0).u32(0).u32(0).u16(0x20C0));
}

// A two-sheet workbook with text (shared and in-cell), numbers (NUMBER and
// RK), a date, a boolean, written without the writer under test.
// Damages that the reader must refuse (FreeXL itself would read outside
// its buffers on some of them).
enum class Damage {
    None,
    // Each damage changes one record of the otherwise good workbook below, and every one must make
    // open fail.
    SstIndexOutOfTable,   // a LABELSST refers to a string the table lacks
    ShortNumberRecord,    // a NUMBER record with a wrong length
    XfIndexOutOfList,     // a cell refers to an XF that does not exist
    SheetOffsetMissesBof, // BOUNDSHEET points into the middle of a record
    CellOutsideDimensions,
    SstCountTooHigh,      // the table announces more strings than it holds
    RecordRunsPastEnd,
};

// Builds a two-sheet workbook record by record, bypassing the writer under test.
QByteArray handMadeWorkbook(Damage damage = Damage::None) {
    // Sheet substreams first, so that their offsets are known.
    QByteArray sheet1;
    sheet1 += bof(0x0010);
    // Its ranges, rows 0..4 and columns 0..5, give the rowCount 4 and columnCount 5 checked later;
    // CellOutsideDimensions puts a cell at row 9.
    sheet1 += record(0x0200, Rec().u32(0).u32(4).u16(0).u16(5).u16(0));
    // A1 takes shared string 0, "Kode". SstIndexOutOfTable asks for index 2 from a table of two.
    sheet1 += record(0x00FD, Rec().u16(0).u16(0).u16(15).u32(damage == Damage::SstIndexOutOfTable ? 2 : 0));
    // XfIndexOutOfList uses XF 17, while the globals define only XFs 0 to 16.
    if (damage == Damage::ShortNumberRecord)
        sheet1 += record(0x0203, Rec().u16(1).u16(1).u16(15).f64(1500.75).u16(0));
    else if (damage == Damage::XfIndexOutOfList)
        sheet1 += record(0x0203, Rec().u16(1).u16(1).u16(17).f64(1500.75));
    else if (damage == Damage::CellOutsideDimensions)
        sheet1 += record(0x0203, Rec().u16(9).u16(1).u16(15).f64(1500.75));
    else
        sheet1 += record(0x0203, Rec().u16(1).u16(1).u16(15).f64(1500.75));          // B2
    // The stored word is 42 * 4 + 2 = 170.
    sheet1 += record(0x027E, Rec().u16(1).u16(2).u16(15).u32((42u << 2) | 2u));  // C2: RK integer 42
    sheet1 += record(0x00FD, Rec().u16(2).u16(0).u16(15).u32(1));                 // A3 "Semen"
    // XF 16 carries format 14, so serial 45000 reads as the date 15/03/2023.
    sheet1 += record(0x0203, Rec().u16(2).u16(3).u16(16).f64(45000));            // D3: a date
    sheet1 += record(0x0205, Rec().u16(3).u16(0).u16(15).u8(1).u8(0));            // A4: TRUE
    sheet1 += record(0x0204, Rec().u16(3).u16(1).u16(15).u16(5).u8(0).latin("1,234"));  // B4 text
    sheet1 += record(0x0204, Rec().u16(3).u16(2).u16(15).u16(4).u8(0).latin("12.5"));   // C4 text
    sheet1 += record(0x000A, Rec());
    // Drops the two length bytes of the closing record and appends four more. The closing record
    // now claims a 10-byte body that overlaps the second sheet; sheet1 grows by two bytes before
    // the offsets are computed.
    if (damage == Damage::RecordRunsPastEnd) sheet1.chop(2), sheet1 += QByteArray("\x0A\x00\x10\x00", 4);
    QByteArray sheet2;
    sheet2 += bof(0x0010);
    sheet2 += record(0x0200, Rec().u32(0).u32(1).u16(0).u16(1).u16(0));
    sheet2 += record(0x0203, Rec().u16(0).u16(0).u16(15).f64(7));
    sheet2 += record(0x000A, Rec());

    // The two offsets fill fixed four-byte fields, so the globals have the same size whatever the
    // offsets are.
    auto globals = [&](std::uint32_t pos1, std::uint32_t pos2) {
        QByteArray g;
        g += bof(0x0005);
        g += record(0x0042, Rec().u16(1200));
        for (int i = 0; i < 4; ++i)
            g += record(0x0031, Rec().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0).u8(5).u8(0).latin("Arial"));
        // Fifteen XFs come first so that the two cell XFs land at indices 15 and 16, the ones the
        // cells use.
        for (int i = 0; i < 15; ++i) g += xf(0, 0, 0xFFF5);
        g += xf(0, 0, 0x0001);   // 15: general
        g += xf(0, 14, 0x0001);  // 16: built-in date format
        g += record(0x0293, Rec().u16(0x8000).u8(0).u8(0xFF));
        // Moves the first sheet's offset four bytes into its first record.
        if (damage == Damage::SheetOffsetMissesBof) pos1 += 4;
        g += record(0x0085, Rec().u32(pos1).u8(0).u8(0).u8(7).u8(0).latin("Pertama"));
        g += record(0x0085, Rec().u32(pos2).u8(0).u8(0).u8(5).u8(0).latin("Kedua"));
        // SstCountTooHigh raises the second count to 3 while only "Kode" and "Semen" follow.
        const int count = damage == Damage::SstCountTooHigh ? 3 : 2;
        g += record(0x00FC, Rec().u32(2).u32(count).u16(4).u8(0).latin("Kode").u16(5).u8(0).latin("Semen"));
        g += record(0x000A, Rec());
        return g;
    };
    // The first call only measures the globals' size; the second writes the real offsets:
    // globalsSize for sheet 1 and globalsSize + sheet1.size() for sheet 2.
    const int globalsSize = int(globals(0, 0).size());
    QByteArray stream = globals(std::uint32_t(globalsSize), std::uint32_t(globalsSize + sheet1.size()));
    stream += sheet1;
    stream += sheet2;
    // The records go into a compound file as the single stream "Workbook".
    return cfb::build({{QStringLiteral("Workbook"), stream}}, cfb::kExcelWorkbookClsid);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Reads every cell; the point is that nothing crashes.
int touchAll(const XlsReader& r) {
    int n = 0;
    for (int row = 0; row < std::min(r.rowCount(), 2000); ++row)
        for (int col = 0; col < r.columnCount(); ++col) {
            n += r.text(row, col).size();
            bool ok;
            r.number(row, col, &ok);
        }
    return n;
}

// Each test gets a fresh temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class XlsReaderTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const QString& name) const { return tmp.filePath(name); }
};

}  // namespace

TEST_F(XlsReaderTest, ReadsAHandMadeWorkbook) {
    const QString file = path(QStringLiteral("tangan.XLS"));  // the ending in any case
    ASSERT_TRUE(writeFile(file, handMadeWorkbook()));
    XlsReader r;
    ASSERT_TRUE(r.open(file)) << r.errorText().toStdString();
    EXPECT_TRUE(r.isOpen());
    EXPECT_EQ(r.sheetNames(), (QStringList{QStringLiteral("Pertama"), QStringLiteral("Kedua")}));
    EXPECT_EQ(r.rowCount(), 4);
    EXPECT_EQ(r.columnCount(), 5);
    // The eight cells are A1, B2, C2, A3, D3, A4, B4 and C4.
    EXPECT_EQ(r.cellCount(), 8);

    EXPECT_EQ(r.cell(0, 0).type, XlsReader::CellType::Text);
    EXPECT_EQ(r.text(0, 0), QStringLiteral("Kode"));
    EXPECT_EQ(r.text(2, 0), QStringLiteral("Semen"));
    EXPECT_EQ(r.cell(1, 1).type, XlsReader::CellType::Number);
    EXPECT_DOUBLE_EQ(r.number(1, 1), 1500.75);
    // A number read as text takes the general form.
    EXPECT_EQ(r.text(1, 1), QStringLiteral("1500.75"));
    EXPECT_DOUBLE_EQ(r.number(1, 2), 42);
    EXPECT_EQ(r.text(1, 2), QStringLiteral("42"));
    XlsReader::CellValue date = r.cell(2, 3);
    EXPECT_EQ(date.type, XlsReader::CellType::Date);
    EXPECT_EQ(date.text, QStringLiteral("15/03/2023"));  // the built-in short date, day first
    EXPECT_EQ(r.text(2, 3), QStringLiteral("15/03/2023"));
    EXPECT_DOUBLE_EQ(r.number(2, 3), 45000);
    EXPECT_DOUBLE_EQ(r.number(3, 0), 1);  // TRUE

    bool ok = true;
    // The comma makes "1,234" no number, so the result is 0 and ok is false; "12.5" converts.
    EXPECT_EQ(r.number(3, 1, &ok), 0);  // "1,234": thousands separator
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(r.number(3, 2, &ok), 12.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.number(0, 0, &ok), 0);  // "Kode"
    EXPECT_FALSE(ok);
    EXPECT_EQ(r.cell(0, 4).type, XlsReader::CellType::Empty);
    EXPECT_EQ(r.text(0, 4), QString());
    EXPECT_EQ(r.number(0, 4, &ok), 0);
    EXPECT_FALSE(ok);
    // Outside the sheet.
    EXPECT_EQ(r.cell(4, 0).type, XlsReader::CellType::Empty);
    EXPECT_EQ(r.cell(-1, 0).type, XlsReader::CellType::Empty);
    EXPECT_EQ(r.cell(0, 300).type, XlsReader::CellType::Empty);

    // Closing resets the reader: no rows and only empty cells.
    r.close();
    EXPECT_FALSE(r.isOpen());
    EXPECT_EQ(r.rowCount(), 0);
    EXPECT_EQ(r.cell(0, 0).type, XlsReader::CellType::Empty);
}

TEST_F(XlsReaderTest, ReadsTheWritersWorkbooks) {
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Tolvena_RAB"));
    const QStringList heads{"Uraian", "Volume", "Kode_Analisis"};
    for (int c = 0; c < heads.size(); ++c) s.writeText(0, c, heads[c]);
    // Text outside Latin-1 must survive the round trip.
    s.writeText(1, 0, QStringLiteral("Galian tanah ±1 m³"));
    s.writeNumber(1, 1, 15234.987);
    s.writeNumber(2, 1, 1234567.5, NumberFormat::Thousands);
    s.writeText(2, 2, QString());
    // The reader sees the result stored with the formula, 2 * 15234.987.
    s.writeFormula(3, 1, QStringLiteral("=B2*2"));
    book.addWorksheet(QStringLiteral("Kedua")).writeText(0, 0, QStringLiteral("x"));
    const QString file = path(QStringLiteral("contoh.xls"));
    book.save(file);

    XlsReader r;
    ASSERT_TRUE(r.open(file)) << r.errorText().toStdString();
    EXPECT_EQ(r.sheetNames(), (QStringList{QStringLiteral("Tolvena_RAB"), QStringLiteral("Kedua")}));
    EXPECT_EQ(r.text(0, 2), QStringLiteral("Kode_Analisis"));
    EXPECT_EQ(r.text(1, 0), QStringLiteral("Galian tanah ±1 m³"));
    EXPECT_EQ(r.text(1, 1), QStringLiteral("15234.987"));
    EXPECT_DOUBLE_EQ(r.number(2, 1), 1234567.5);
    EXPECT_EQ(r.text(2, 2), QString());
    // A formula reads as the result stored with it.
    EXPECT_EQ(r.cell(3, 1).type, XlsReader::CellType::Number);
    EXPECT_DOUBLE_EQ(r.number(3, 1), 2 * 15234.987);
    // The counts are those of the first sheet, rows 0..3 and columns 0..2.
    EXPECT_EQ(r.rowCount(), 4);
    EXPECT_EQ(r.columnCount(), 3);

    // Opening another file replaces the first.
    const QString other = path(QStringLiteral("lain.xls"));
    ASSERT_TRUE(writeFile(other, handMadeWorkbook()));
    ASSERT_TRUE(r.open(other));
    EXPECT_EQ(r.text(0, 0), QStringLiteral("Kode"));
}

TEST(XlsReaderStatic, GeneralText) {
    EXPECT_EQ(XlsReader::generalText(0), QStringLiteral("0"));
    EXPECT_EQ(XlsReader::generalText(-2), QStringLiteral("-2"));
    EXPECT_EQ(XlsReader::generalText(15234.987), QStringLiteral("15234.987"));
    // 0.1 + 0.2 prints as "0.3", and 123456789012 prints without an exponent.
    EXPECT_EQ(XlsReader::generalText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(XlsReader::generalText(123456789012.0), QStringLiteral("123456789012"));
    // The ending is matched without regard to case.
    EXPECT_TRUE(XlsReader::hasXlsEnding(QStringLiteral("a.XlS")));
}

TEST_F(XlsReaderTest, RefusesWhatIsNoReadableWorkbook) {
    XlsReader r;
    const QString wrongEnding = QStringLiteral("format file harus dalam .xls, cari file lainnya");
    const QString names[] = {QStringLiteral("data.xlsx"), QStringLiteral("data.xls.txt"), QStringLiteral("xls"),
                             QString()};
    for (const QString& n : names) {
        // Each name that lacks a .xls ending, the empty one included, gets the same message and
        // leaves the reader closed.
        EXPECT_FALSE(r.open(n.isEmpty() ? n : path(n))) << n.toStdString();
        EXPECT_EQ(r.errorText(), wrongEnding) << n.toStdString();
        EXPECT_FALSE(r.isOpen());
    }
    // The bare relative name "xls" is refused as well.
    EXPECT_FALSE(r.open(QStringLiteral("xls")));
    EXPECT_EQ(r.errorText(), wrongEnding);

    EXPECT_FALSE(r.open(path(QStringLiteral("tidak-ada.xls"))));
    EXPECT_TRUE(r.errorText().contains(QStringLiteral("tidak ditemukan")));

    // A folder with a .xls ending still fails.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("folder.xls"))));
    EXPECT_FALSE(r.open(path(QStringLiteral("folder.xls"))));
    EXPECT_FALSE(r.errorText().isEmpty());

    const QString text = path(QStringLiteral("teks.xls"));
    // A text file with the right ending is refused as no Excel 97-2003 workbook.
    ASSERT_TRUE(writeFile(text, "Uraian;Volume\nGalian;12,5\n"));
    EXPECT_FALSE(r.open(text));
    EXPECT_TRUE(r.errorText().contains(QStringLiteral("bukan workbook Excel 97-2003")));

    const QString empty = path(QStringLiteral("kosong.xls"));
    ASSERT_TRUE(writeFile(empty, QByteArray()));
    EXPECT_FALSE(r.open(empty));

    // A compound file without a workbook stream.
    const QString noBook = path(QStringLiteral("dokumen.xls"));
    // A valid compound file that has no "Workbook" stream fails, and afterwards the reader holds
    // no rows or cells.
    ASSERT_TRUE(writeFile(noBook, cfb::build({{QStringLiteral("WordDocument"), QByteArray(5000, 'x')}},
                                             cfb::kExcelWorkbookClsid)));
    EXPECT_FALSE(r.open(noBook));
    EXPECT_FALSE(r.errorText().isEmpty());
    EXPECT_EQ(r.rowCount(), 0);
    EXPECT_EQ(r.cellCount(), 0);
}

TEST_F(XlsReaderTest, RefusesDamagedRecords) {
    const Damage damages[] = {Damage::SstIndexOutOfTable, Damage::ShortNumberRecord,  Damage::XfIndexOutOfList,
                              Damage::SheetOffsetMissesBof, Damage::CellOutsideDimensions, Damage::SstCountTooHigh,
                              Damage::RecordRunsPastEnd};
    const QString file = path(QStringLiteral("rusak.xls"));
    XlsReader r;
    for (Damage d : damages) {
        ASSERT_TRUE(writeFile(file, handMadeWorkbook(d)));
        EXPECT_FALSE(r.open(file)) << int(d);
        // Every damage gives the same message, naming the file.
        EXPECT_EQ(r.errorText(),
                  QStringLiteral("File \"%1\" bukan workbook Excel 97-2003 yang dapat dibaca, atau file itu rusak.")
                      .arg(file))
            << int(d);
    }
    // The same reader then opens the good file, so a failed open leaves it usable.
    ASSERT_TRUE(writeFile(file, handMadeWorkbook(Damage::None)));
    EXPECT_TRUE(r.open(file));
}

TEST_F(XlsReaderTest, TruncatedWorkbooksFailCleanly) {
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Data"));
    for (int r = 0; r < 300; ++r) {
        s.writeText(r, 0, QStringLiteral("Item %1").arg(r));
        s.writeNumber(r, 1, r * 1.5);
    }
    const QByteArray full = book.toBytes();
    ASSERT_GT(full.size(), 4096);
    const QString file = path(QStringLiteral("potong.xls"));
    XlsReader r;
    // Cuts come every 61 bytes below 1024 and every 509 above, starting from the empty file. Every
    // shorter prefix must fail with a message.
    for (qsizetype cut = 0; cut < full.size(); cut += (cut < 1024 ? 61 : 509)) {
        ASSERT_TRUE(writeFile(file, full.left(cut)));
        EXPECT_FALSE(r.open(file)) << "cut at " << cut;
        EXPECT_FALSE(r.errorText().isEmpty());
    }
    ASSERT_TRUE(writeFile(file, full));
    EXPECT_TRUE(r.open(file));
    // Only the whole file reads, down to its last row.
    EXPECT_EQ(r.text(299, 0), QStringLiteral("Item 299"));
}

TEST_F(XlsReaderTest, CorruptedWorkbooksNeverCrash) {
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Data"));
    for (int r = 0; r < 200; ++r) {
        s.writeText(r, 0, QStringLiteral("Item %1 ✓").arg(r));
        s.writeNumber(r, 1, r * 1.5, NumberFormat::Thousands2);
    }
    const QByteArray full = book.toBytes();
    const QString file = path(QStringLiteral("rusak.xls"));
    // The fixed seed makes every run damage the same bytes.
    QRandomGenerator gen(20240611);
    int opened = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bad = full;
        const int flips = 1 + int(gen.bounded(12));
        for (int k = 0; k < flips; ++k) {
            // Mostly inside the workbook stream, sometimes in the container.
            const qsizetype at = gen.bounded(4) == 0 ? qsizetype(gen.bounded(512))
                                                      : qsizetype(gen.bounded(quint32(full.size())));
            bad[at] = char(gen.bounded(256));
        }
        ASSERT_TRUE(writeFile(file, bad));
        XlsReader r;
        // Files that still open are read in full through touchAll; no count of openings is
        // expected.
        if (r.open(file)) {
            ++opened;
            touchAll(r);
            r.cellCount();
        } else {
            EXPECT_FALSE(r.errorText().isEmpty());
        }
    }
    SUCCEED() << opened << " of 300 damaged files could still be read";
}

// Long texts read back exactly: shared strings continued over several
// records, compressed or with wider characters.
namespace {

QString longLatinText(int n) {
    const QString pattern = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789 ");
    // Gives exactly n characters, the last always 'Z', so a lost or added final character shows.
    return pattern.repeated(n / pattern.size() + 1).left(n - 1) + QLatin1Char('Z');
}

// The en dash repeated in the pattern is outside Latin-1, so these texts need two-byte characters.
QString dashText(int n) {
    const QString pattern = QStringLiteral("Galian tanah – urugan pasir ");
    return pattern.repeated(n / pattern.size() + 1).left(n);
}

}  // namespace

TEST_F(XlsReaderTest, LongTextsReadBackExactly) {
    const QString full = longLatinText(32767), dashes = dashText(9000);
    // Our own workbook: short texts before the long ones, so that these
    // start in the middle of a record.
    {
        XlsWorkbook book;
        XlsWorksheet& s = book.addWorksheet(QStringLiteral("Panjang"));
        for (int r = 0; r < 300; ++r) s.writeText(r, 0, QStringLiteral("Uraian pekerjaan %1").arg(r));
        s.writeText(300, 0, full);
        s.writeText(301, 0, dashes);
        // 9000 dash-text characters plus 32767 - 9000 Latin ones make 32767 characters, mixing
        // both character widths in one string.
        s.writeText(302, 0, dashes + full.left(32767 - 9000));
        s.writeText(303, 0, QStringLiteral("Sesudahnya"));
        const QString file = path(QStringLiteral("panjang.xls"));
        book.save(file);
        XlsReader r;
        ASSERT_TRUE(r.open(file)) << r.errorText().toStdString();
        EXPECT_EQ(r.text(299, 0), QStringLiteral("Uraian pekerjaan 299"));
        EXPECT_EQ(r.text(300, 0), full);
        EXPECT_EQ(r.text(301, 0), dashes);
        EXPECT_EQ(r.text(302, 0), dashes + full.left(32767 - 9000));
        EXPECT_EQ(r.text(303, 0), QStringLiteral("Sesudahnya"));
    }
    // Gnumeric's workbook.
    {
        const QString file = path(QStringLiteral("gnumeric_panjang.xls"));
        QString error;
        // The first row holds "Kode" and the long text, and the second row holds the dash text
        // alone.
        ASSERT_TRUE(otherwb::MakeXlsWithGnumeric(file, {{QStringLiteral("Kode"), full}, {dashes}}, &error))
            << error.toStdString();
        XlsReader r;
        ASSERT_TRUE(r.open(file)) << r.errorText().toStdString();
        EXPECT_EQ(r.text(0, 1), full);
        EXPECT_EQ(r.text(1, 0), dashes);
    }
}

// LibreOffice's workbook (kept in the tests' data folder): formula results
// of every kind, dates and times by their formats, long texts and a long
// text result of a formula.
TEST_F(XlsReaderTest, ReadsALibreOfficeWorkbook) {
    XlsReader r;
    // BG_SOURCE_DIR leads to the source tree, where the workbook is kept.
    const QString file = QStringLiteral(BG_SOURCE_DIR "/tests/data/xls/lo_cells.xls");
    ASSERT_TRUE(r.open(file)) << r.errorText().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList{QStringLiteral("Sel")});
    using T = XlsReader::CellType;
    const struct {
        int row, col;
        T type;
        const char* text;
        double number;
    } cases[] = {
        {0, 0, T::Text, "Teks", 0},
        {0, 1, T::Number, "1500.75", 1500.75},
        {0, 2, T::Date, "2023-03-15", 45000},
        {0, 3, T::Time, "12:00:00", 0.5},
        {0, 4, T::DateTime, "15.03.2023 18:00", 45000.75},  // dd\.mm\.yyyy\ hh:mm
        {0, 5, T::Number, "1", 1},  // LibreOffice keeps a boolean as a number
        {1, 0, T::Number, "3", 3},  // =1+2
        {1, 1, T::Text, "ab", 0},   // ="a"&"b"
        {1, 2, T::Boolean, "TRUE", 1},
        {1, 3, T::Error, "#DIV/0!", 0},
        {1, 4, T::Error, "#N/A", 0},
        {1, 5, T::Text, "", 0},  // =""
        {1, 6, T::Date, "2024-01-31", 45322},
    };
    for (const auto& c : cases) {
        const XlsReader::CellValue v = r.cell(c.row, c.col);
        EXPECT_EQ(v.type, c.type) << c.row << "," << c.col;
        EXPECT_EQ(r.text(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
        // Number values of text cells are not compared.
        if (c.type != T::Text) {
            EXPECT_DOUBLE_EQ(v.number, c.number) << c.row << "," << c.col;
        }
    }
    bool ok = true;
    EXPECT_EQ(r.number(1, 3, &ok), 0);  // an error value is no number
    EXPECT_FALSE(ok);
    EXPECT_EQ(r.number(1, 2, &ok), 1);  // TRUE
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.text(2, 0), longLatinText(32767));
    EXPECT_EQ(r.text(2, 1), dashText(9000));
    // Nine thousand en dashes.
    EXPECT_EQ(r.text(2, 2), QString(9000, QChar(0x2013)));  // =REPT("–";9000), a continued STRING record
}

// Gnumeric's workbook, made at test time: formula results of every kind.
TEST_F(XlsReaderTest, ReadsFormulaResultsOfGnumeric) {
    const QString file = path(QStringLiteral("gnumeric.xls"));
    QString error;
    ASSERT_TRUE(otherwb::MakeXlsWithGnumeric(
        file,
        {{QStringLiteral("=12.5*4"), QStringLiteral("=\"A.\"&\"1\""), QStringLiteral("=1>2"),
          QStringLiteral("=1/0"), QStringLiteral("=\"\""), QStringLiteral("=A1*2"), QStringLiteral("'12,5")},
         {QStringLiteral("=REPT(\"ab–\",4000)"), QStringLiteral("=SQRT(-1)"), QStringLiteral("=NA()")}},
        &error))
        << error.toStdString();
    XlsReader r;
    ASSERT_TRUE(r.open(file)) << r.errorText().toStdString();
    using T = XlsReader::CellType;
    const struct {
        int row, col;
        T type;
        QString text;
    } cases[] = {
        {0, 0, T::Number, QStringLiteral("50")},
        {0, 1, T::Text, QStringLiteral("A.1")},
        {0, 2, T::Boolean, QStringLiteral("FALSE")},
        {0, 3, T::Error, QStringLiteral("#DIV/0!")},
        {0, 4, T::Text, QString()},
        {0, 5, T::Number, QStringLiteral("100")},
        {0, 6, T::Text, QStringLiteral("12,5")},
        {1, 0, T::Text, QStringLiteral("ab–").repeated(4000)},
        {1, 1, T::Error, QStringLiteral("#NUM!")},
        {1, 2, T::Error, QStringLiteral("#N/A")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.cell(c.row, c.col).type, c.type) << c.row << "," << c.col;
        EXPECT_EQ(r.text(c.row, c.col), c.text) << c.row << "," << c.col;
    }
    EXPECT_DOUBLE_EQ(r.number(0, 0), 50);
    EXPECT_EQ(r.number(0, 2), 0);  // FALSE
}

// Records built by hand for what other programs may write and the files
// above need not hold: characters that change between one and two bytes at
// each continuation, formatting runs cut by a record boundary, a text result
// continued after a shared-formula record, formats that make dates and
// times, the 1904 date system.
TEST_F(XlsReaderTest, ReadsContinuedTextsAndFormatsBuiltByHand) {
    QByteArray sheet;
    sheet += bof(0x0010);
    // The ranges cover rows 0..3 and columns 0..7.
    sheet += record(0x0200, Rec().u32(0).u32(3).u16(0).u16(7).u16(0));
    sheet += record(0x00FD, Rec().u16(0).u16(0).u16(15).u32(0));  // A1: the continued text
    // B1: a formula with a text result, then a shared formula, then the text
    // in a STRING record and a CONTINUE record with wider characters.
    sheet += record(0x0006, Rec().u16(0).u16(1).u16(15).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u16(0xFFFF).u16(8).u32(0).u16(0));
    // A record stands between the formula and its STRING, so the reader must skip it.
    sheet += record(0x04BC, Rec().u16(0).u16(0).u8(1).u8(1).u16(0).u16(0));
    // The STRING announces 6 characters but holds only "abc"; the CONTINUE supplies "–de" with
    // flag 1, two bytes each.
    sheet += record(0x0207, Rec().u16(6).u8(0).latin("abc"));
    sheet += record(0x003C, Rec().u8(1).u16(0x2013).u16('d').u16('e'));
    // C1: TRUE, D1: #N/A, E1: the empty text, F1: 2.5, all formula results.
    auto formulaOf = [](int col, int type, int value) {
        return record(0x0006, Rec().u16(0).u16(col).u16(15).u8(type).u8(0).u8(value).u8(0).u8(0).u8(0).u16(0xFFFF)
                                  .u16(0).u32(0).u16(0));
    };
    sheet += formulaOf(2, 1, 1);
    sheet += formulaOf(3, 2, 0x2A);
    sheet += formulaOf(4, 3, 0);
    // The eight result bytes here are the double 2.5 itself.
    sheet += record(0x0006, Rec().u16(0).u16(5).u16(15).f64(2.5).u16(0).u32(0).u16(0));
    sheet += record(0x00FD, Rec().u16(1).u16(0).u16(15).u32(1));              // A2 "Semen" with a run
    sheet += record(0x00FD, Rec().u16(1).u16(1).u16(15).u32(2));              // B2 "Z"
    // Under the 1904 system the reader adds 1462 days. Serial 45000.75 is therefore reported as
    // 46462.75, and it shows as 16/03/2027 18:00, four years and a day after 15/03/2023.
    sheet += record(0x0203, Rec().u16(1).u16(2).u16(16).f64(45000.75));       // C2 "dd/mm/yyyy hh:mm"
    // 1.25 days is 30 hours, which [h]:mm shows as 30:00 rather than wrapping at 24.
    sheet += record(0x0203, Rec().u16(1).u16(3).u16(17).f64(1.25));           // D2 "[h]:mm"
    // RK 100 under the 1904 system is day 100 after 1 January 1904, which is 10/04/1904, reported
    // as 100 + 1462 = 1562.
    sheet += record(0x027E, Rec().u16(1).u16(4).u16(18).u32((100u << 2) | 2u));  // E2 built-in date, 1904
    // This record holds two RK values for F2 and G2, with 6 as the last column. The second value's
    // low bit is also set, and 5 is read as 5 / 100 = 0.05.
    sheet += record(0x00BD, Rec().u16(1).u16(5).u16(19).u32((7u << 2) | 2u).u16(15).u32((5u << 2) | 3u).u16(6));
    // A3 gets the error #DIV/0!.
    sheet += record(0x0205, Rec().u16(2).u16(0).u16(15).u8(0x07).u8(1));     // A3 #DIV/0!
    sheet += record(0x000A, Rec());

    QByteArray g;
    g += bof(0x0005);
    g += record(0x0022, Rec().u16(1));  // the 1904 date system
    for (int i = 0; i < 4; ++i)
        g += record(0x0031, Rec().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0).u8(5).u8(0).latin("Arial"));
    // The custom formats are numbered 164, 165 and 166, and XFs 16, 17 and 19 refer to them.
    g += record(0x041E, Rec().u16(164).u16(16).u8(0).latin("dd/mm/yyyy hh:mm"));
    g += record(0x041E, Rec().u16(165).u16(6).u8(0).latin("[h]:mm"));
    g += record(0x041E, Rec().u16(166).u16(8).u8(0).latin("0.00E+00"));
    for (int i = 0; i < 15; ++i) g += xf(0, 0, 0xFFF5);
    g += xf(0, 0, 0x0001);    // 15 general
    g += xf(0, 164, 0x0001);  // 16 date and time
    g += xf(0, 165, 0x0001);  // 17 elapsed time
    g += xf(0, 14, 0x0001);   // 18 built-in date
    g += xf(0, 166, 0x0001);  // 19 scientific: no date for its "E"
    // The sheet offset is not known until the strings are written, so the record's place is kept
    // for the patch below.
    const int boundSheetAt = int(g.size());
    g += record(0x0085, Rec().u32(0).u8(0).u8(0).u8(3).u8(0).latin("Sel"));
    // The shared strings: "abcde" + "–fghi" (wide) + "jklmn" + "opqrs"
    // (wide) over four records, then "Semen" whose formatting run is cut by
    // the next record, then "Z".
    g += record(0x00FC, Rec().u32(4).u32(3).u16(20).u8(0).latin("abcde"));
    g += record(0x003C, Rec().u8(1).u16(0x2013).u16('f').u16('g').u16('h').u16('i'));
    g += record(0x003C, Rec().u8(0).latin("jklmn"));
    // After "opqrs" begins "Semen": flag 0x08 with a run count of 1, its characters, then only
    // half of its run.
    g += record(0x003C, Rec().u8(1).u16('o').u16('p').u16('q').u16('r').u16('s').u16(5).u8(0x08).u16(1).latin("Semen").u16(0));
    // The other half of the run opens this record without a flag byte, and "Z" follows.
    g += record(0x003C, Rec().u16(0).u16(1).u8(0).latin("Z"));
    g += record(0x000A, Rec());
    const int sheetPos = int(g.size());
    // Writes the low two bytes of the offset just past the four-byte record header; the upper two
    // stay zero, which holds while the globals are under 65536 bytes.
    g[boundSheetAt + 4] = char(sheetPos & 0xFF);
    g[boundSheetAt + 5] = char((sheetPos >> 8) & 0xFF);
    const QString file = path(QStringLiteral("sambung.xls"));
    ASSERT_TRUE(writeFile(file, cfb::build({{QStringLiteral("Workbook"), g + sheet}}, cfb::kExcelWorkbookClsid)));

    XlsReader r;
    ASSERT_TRUE(r.open(file)) << r.errorText().toStdString();
    using T = XlsReader::CellType;
    const struct {
        int row, col;
        T type;
        QString text;
        double number;
    } cases[] = {
        {0, 0, T::Text, QStringLiteral("abcde–fghijklmnopqrs"), 0},
        {0, 1, T::Text, QStringLiteral("abc–de"), 0},
        {0, 2, T::Boolean, QStringLiteral("TRUE"), 1},
        {0, 3, T::Error, QStringLiteral("#N/A"), 0},
        {0, 4, T::Text, QString(), 0},
        {0, 5, T::Number, QStringLiteral("2.5"), 2.5},
        {1, 0, T::Text, QStringLiteral("Semen"), 0},
        {1, 1, T::Text, QStringLiteral("Z"), 0},
        {1, 2, T::DateTime, QStringLiteral("16/03/2027 18:00"), 45000.75 + 1462},
        {1, 3, T::Time, QStringLiteral("30:00"), 1.25 + 1462},  // [h]:mm counts the hours
        {1, 4, T::Date, QStringLiteral("10/04/1904"), 1562},
        {1, 5, T::Number, QStringLiteral("7"), 7},
        {1, 6, T::Number, QStringLiteral("0.05"), 0.05},
        {2, 0, T::Error, QStringLiteral("#DIV/0!"), 0},
    };
    for (const auto& c : cases) {
        const XlsReader::CellValue v = r.cell(c.row, c.col);
        EXPECT_EQ(v.type, c.type) << c.row << "," << c.col;
        EXPECT_EQ(r.text(c.row, c.col), c.text) << c.row << "," << c.col;
        // Text cases expect 0 as their number.
        EXPECT_DOUBLE_EQ(v.number, c.number) << c.row << "," << c.col;
    }
}

// A directory entry whose name length runs past its 64-byte field is
// refused before the library below ever reads it.
TEST_F(XlsReaderTest, RefusesADirectoryEntryWithAnOverlongName) {
    XlsWorkbook book;
    book.addWorksheet(QStringLiteral("Lembar1")).writeText(0, 0, QStringLiteral("Kode"));
    const QString good = path(QStringLiteral("baik.xls"));
    book.save(good);
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    in.close();
    XlsReader r;
    ASSERT_TRUE(r.open(good)) << r.errorText().toStdString();

    // The sector size is 1 shifted by the header's shift field; the directory begins after the
    // one-sector header.
    const int shift = quint8(bytes[0x1E]) | (quint8(bytes[0x1F]) << 8);
    const qsizetype sector = qsizetype(1) << shift;
    const quint32 dirStart = quint32(quint8(bytes[0x30])) | (quint32(quint8(bytes[0x31])) << 8) |
                             (quint32(quint8(bytes[0x32])) << 16) | (quint32(quint8(bytes[0x33])) << 24);
    const qsizetype root = sector + qsizetype(dirStart) * sector;
    // The root name's length field is tried with a high byte added, with 66 (just past the 64-byte
    // field) and with the odd value 17.
    for (int len : {0x4000 | quint8(bytes[root + 0x40]), 66, 17}) {
        QByteArray damaged = bytes;
        damaged[root + 0x40] = char(len & 0xFF);
        damaged[root + 0x41] = char((len >> 8) & 0xFF);
        const QString file = path(QStringLiteral("nama_rusak.xls"));
        ASSERT_TRUE(writeFile(file, damaged));
        // The reader that opened the good file must refuse each damaged copy.
        EXPECT_FALSE(r.open(file)) << len;
    }
}

// Dates and times read as text show as their number format shows them.
TEST(XlsDateText, ShowsTheCellsOwnFormat) {
    const struct {
        double serial;
        const char* format;
        const char* text;
    } cases[] = {
        {45363, "dd-mm-yyyy", "12-03-2024"},
        {45363, "d/m/yy", "12/3/24"},
        {45363, "dd mmmm yyyy", "12 March 2024"},
        {45363, "ddd, d-mmm-yy", "Tue, 12-Mar-24"},
        {45363, "dddd mmmmm", "Tuesday M"},
        {45363, "yyyy\\-mm\\-dd", "2024-03-12"},
        {45363, "[$-421]dd/mm/yyyy;@", "12/03/2024"},
        {45363.75, "dd/mm/yyyy hh:mm", "12/03/2024 18:00"},
        {45363.75, "h:mm AM/PM", "6:00 PM"},
        {0.5 + 5.0 / 86400, "hh:mm:ss", "12:00:05"},
        {0.25, "h \"jam\" m \"menit\"", "6 jam 0 menit"},
        {1.25, "[h]:mm", "30:00"},
        {0.5 + 1.5 / 86400, "mm:ss.0", "00:01.5"},
        {45363, "", "12/03/2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xls::XlsReader::dateText(c.serial, QString::fromUtf8(c.format)), QString::fromUtf8(c.text))
            << c.format;
}
