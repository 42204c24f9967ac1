// Workbook writer: every feature is written and read back by two readers
// that share no code with the writer: FreeXL (its C API, for values) and
// python3-xlrd (formatting, merges, widths, heights, formulas, names, and
// the page-layout records decoded from the raw stream). Some records are
// also compared byte by byte with records built by hand.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <freexl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/xls_text_layout.h"
#include "platform/xls_writer.h"

#include "tests/support/plain_user.h"
#include "tests/support/test_files.h"

using testfiles::ReadBytes;

using namespace xls;

namespace {

// ---- helpers ----------------------------------------------------------------

QJsonObject runPython(const char* script, const QStringList& args, int timeoutMs = 120000) {
    // Runs the script with python3 -c, so the extra args arrive as sys.argv[1:]. Failures are
    // recorded with EXPECT rather than ASSERT because gtest ASSERT only works in void functions.
    // The caller therefore always gets an object; when the output is not valid JSON, doc.object()
    // is empty and every field read from it comes back as 0 or an empty string.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    // The default two minutes covers every dump here; the large-workbook test passes 300000
    // because xlrd reads its 60000 rows slowly.
    EXPECT_TRUE(p.waitForFinished(timeoutMs));
    const QByteArray out = p.readAllStandardOutput();
    // Standard error is shown only on a non-zero exit code; the scripts send xlrd's own log there
    // with logfile=sys.stderr, so stdout holds nothing but the JSON.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(out, &err);
    // Only the first 500 bytes are printed so that a broken dump of a large sheet does not flood
    // the test log.
    EXPECT_EQ(err.error, QJsonParseError::NoError) << out.left(500).toStdString();
    return doc.object();
}

// Everything xlrd tells about a workbook, plus the page-layout records and
// the formulas (decompiled by xlrd's formula module) read from the raw
// stream, which xlrd's compound-document reader extracts.
const char* kDumpScript = R"PY(
import sys, json, struct, hashlib
import xlrd
from xlrd import compdoc, formula
path = sys.argv[1]
book = xlrd.open_workbook(path, formatting_info=True, logfile=sys.stderr)
def rgb(i):
    c = book.colour_map.get(i)
    return list(c) if c else None
out = {'names': book.sheet_names(), 'sheets': [], 'codepage': book.codepage, 'biff': book.biff_version}
for sh in book.sheets():
    cells = {}
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            xf = book.xf_list[cell.xf_index]
            f = book.font_list[xf.font_index]
            cells['%d,%d' % (r, c)] = {
                't': cell.ctype, 'v': cell.value, 'xf': cell.xf_index,
                'font': [f.name, f.height, f.bold, f.italic, f.underline_type, rgb(f.colour_index), f.colour_index],
                'fmt': book.format_map[xf.format_key].format_str,
                'brd': [xf.border.top_line_style, xf.border.left_line_style,
                        xf.border.right_line_style, xf.border.bottom_line_style],
                'fill': [xf.background.fill_pattern, rgb(xf.background.pattern_colour_index)],
                'ha': xf.alignment.hor_align, 'va': xf.alignment.vert_align,
                'wrap': xf.alignment.text_wrapped, 'rot': xf.alignment.rotation,
            }
    out['sheets'].append({
        'name': sh.name, 'nrows': sh.nrows, 'ncols': sh.ncols, 'cells': cells,
        'merged': sorted([list(m) for m in sh.merged_cells]),
        'cols': {str(k): [v.width, v.hidden] for k, v in sh.colinfo_map.items()},
        'rows': {str(k): [v.height, v.hidden] for k, v in sh.rowinfo_map.items()},
        'defrow': sh.default_row_height,
    })
default_font = book.font_list[0]
out['default_font'] = [default_font.name, default_font.height]
data = open(path, 'rb').read()
stream = compdoc.CompDoc(data, logfile=sys.stderr).get_named_stream('Workbook')
out['stream'] = [len(stream), hashlib.sha256(stream).hexdigest()]
raw = []
pos = 0
while pos + 4 <= len(stream):
    rc, ln = struct.unpack('<HH', stream[pos:pos + 4])
    d = stream[pos + 4:pos + 4 + ln]
    pos += 4 + ln
    if rc == 0x0809:
        if struct.unpack('<H', d[2:4])[0] == 0x10:
            raw.append({'formulas': {}})
        continue
    if not raw:
        continue
    s = raw[-1]
    if rc in (0x26, 0x27, 0x28, 0x29):
        s[{0x26: 'left', 0x27: 'right', 0x28: 'top', 0x29: 'bottom'}[rc]] = struct.unpack('<d', d)[0]
    elif rc == 0xA1:
        paper, scale, start, fw, fh, flags, res, vres, hdr, ftr, copies = struct.unpack('<HHHHHHHHddH', d)
        s['setup'] = {'paper': paper, 'scale': scale, 'fitw': fw, 'fith': fh, 'flags': flags,
                      'header': hdr, 'footer': ftr}
    elif rc == 0x81:
        s['wsbool'] = struct.unpack('<H', d)[0]
    elif rc == 0x06:
        r, c = struct.unpack('<HH', d[:4])
        cce = struct.unpack('<H', d[20:22])[0]
        s['formulas']['%d,%d' % (r, c)] = formula.decompile_formula(
            book, d[22:22 + cce], cce, formula.FMLA_TYPE_CELL, browx=r, bcolx=c)
out['raw'] = raw
print(json.dumps(out))
)PY";

// The path is the script's sys.argv[1]. The result has the keys names, sheets, codepage, biff,
// default_font, stream and raw, all built by kDumpScript.
QJsonObject dump(const QString& path) { return runPython(kDumpScript, {path}); }

// The key "row,col" matches the '%d,%d' key the script builds, with both indices zero-based. A
// cell xlrd reports as empty is absent from the dump, so the lookup yields an empty object and
// toInt() on any field gives 0.
QJsonObject cellOf(const QJsonObject& d, int sheet, int row, int col) {
    return d[QStringLiteral("sheets")].toArray()[sheet].toObject()[QStringLiteral("cells")].toObject()
        [QStringLiteral("%1,%2").arg(row).arg(col)].toObject();
}

QJsonObject sheetOf(const QJsonObject& d, int sheet) {
    return d[QStringLiteral("sheets")].toArray()[sheet].toObject();
}

// The raw array gets one entry for each BOF record whose second field is 0x10, in stream order.
// Records before the first such BOF are skipped, so index 0 is the first sheet's page layout and
// formulas.
QJsonObject rawOf(const QJsonObject& d, int sheet) { return d[QStringLiteral("raw")].toArray()[sheet].toObject(); }

// A cell read with FreeXL's C API.
struct FxCell {
    // FREEXL_CELL_NULL is the default; cell() sets -1 only when FreeXL refuses the read, so an
    // empty cell and a failed read stay distinct.
    int type = FREEXL_CELL_NULL;
    double number = 0;
    QString text;
};

// Owns one FreeXL handle for the life of the object; the destructor closes it only when it is not
// null.
class FreeXlFile {
public:
    explicit FreeXlFile(const QString& path) {
        // The return code is kept so that ok() can report whether the open worked; the other
        // methods use h_ without checking it.
        rc_ = freexl_open(QFile::encodeName(path).constData(), &h_);
    }
    ~FreeXlFile() {
        if (h_) freexl_close(h_);
    }
    bool ok() const { return rc_ == FREEXL_OK; }
    // The return code of freexl_get_info is ignored, so a failed query reads as 0.
    unsigned info(unsigned short what) const {
        unsigned v = 0;
        freexl_get_info(h_, what, &v);
        return v;
    }
    // Returns an empty string both when FreeXL fails and when it gives no name.
    QString sheetName(int i) const {
        const char* n = nullptr;
        if (freexl_get_worksheet_name(h_, static_cast<unsigned short>(i), &n) != FREEXL_OK || !n) return {};
        return QString::fromUtf8(n);
    }
    // dimensions() and cell() act on the active worksheet, so each test calls select() before
    // them.
    bool select(int i) { return freexl_select_active_worksheet(h_, static_cast<unsigned short>(i)) == FREEXL_OK; }
    // FreeXL gives the row count as unsigned and the column count as unsigned short; both are
    // counts, so a last cell at (200, 255) gives 201 and 256.
    std::pair<unsigned, unsigned> dimensions() const {
        unsigned rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(h_, &rows, &cols);
        return {rows, cols};
    }
    // Integer and double cells both fill number, and plain text and shared-string text both fill
    // text, decoded as UTF-8. Any other FreeXL type keeps number 0 and an empty text, so callers
    // must check type.
    FxCell cell(int r, int c) const {
        FreeXL_CellValue v;
        FxCell out;
        if (freexl_get_cell_value(h_, unsigned(r), static_cast<unsigned short>(c), &v) != FREEXL_OK) {
            out.type = -1;
            return out;
        }
        out.type = v.type;
        if (v.type == FREEXL_CELL_INT) out.number = v.value.int_value;
        else if (v.type == FREEXL_CELL_DOUBLE) out.number = v.value.double_value;
        else if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
            out.text = QString::fromUtf8(v.value.text_value);
        return out;
    }

private:
    const void* h_ = nullptr;
    int rc_ = -1;
};

// One BIFF record as split by records(); data is the payload without its 4-byte header.
struct Record {
    std::uint16_t id;
    int pos;  // of the header in the stream
    QByteArray data;
};

// Each record is a 4-byte header holding the id and the payload length, both little-endian,
// followed by the payload. For example, the bytes 0A 00 00 00 give one record with id 0x000A, pos
// 0 and empty data. The loop stops when fewer than 4 bytes remain, and a payload cut short by the
// end of the stream is kept as far as it goes.
std::vector<Record> records(const QByteArray& stream) {
    std::vector<Record> out;
    int pos = 0;
    while (pos + 4 <= stream.size()) {
        std::uint16_t id = std::uint16_t(std::uint8_t(stream[pos]) | (std::uint8_t(stream[pos + 1]) << 8));
        int len = std::uint8_t(stream[pos + 2]) | (std::uint8_t(stream[pos + 3]) << 8);
        out.push_back({id, pos, stream.mid(pos + 4, len)});
        pos += 4 + len;
    }
    return out;
}

// Spaces only group the digits for reading; "B004" becomes the two bytes 0xB0 0x04.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// Writes the low byte first, as in the file; 260 becomes 04 01.
QByteArray le16(int v) {
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

// Copies the host's bytes of the double, so the result matches the file's little-endian doubles on
// a little-endian host.
QByteArray f64(double d) {
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &d, 8);
    return b;
}

// Lower-case hex, the same form as Python's hexdigest(), so the two hashes compare as strings.
QString sha256(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// Reads a little-endian 32-bit value; the bytes from pos to pos + 3 must lie inside b, since
// nothing checks the bounds.
std::uint32_t u32At(const QByteArray& b, qsizetype pos) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(b[pos + i])) << (8 * i);
    return v;
}

// Each test gets a fresh temporary directory, which is removed with the fixture. That is why the
// save tests can expect the directory to list exactly one file.
class XlsWriterTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const QString& name) const { return tmp.filePath(name); }
};

}  // namespace

// ---- values -----------------------------------------------------------------

TEST_F(XlsWriterTest, ValuesReadBackByFreeXlAndXlrd) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Nilai"));
    const QString unicode = QStringLiteral("Pekerjaan Galian Tanah — ±1 m³ “Ø” 中文 ✓");
    s.writeText(0, 0, QStringLiteral("Uraian"));
    s.writeText(1, 0, unicode);
    // An empty text is expected to come back as a blank cell (checked below with xlrd), not as a
    // shared string.
    s.writeText(2, 0, QString());
    s.writeText(3, 0, QStringLiteral("Uraian"));  // the same string again
    s.writeNumber(0, 1, 0);
    s.writeNumber(1, 1, 15234.987);
    s.writeNumber(2, 1, -2.5, NumberFormat::Thousands2);
    s.writeNumber(3, 1, 1e12, NumberFormat::Thousands);
    s.writeNumber(4, 1, 0.0001, NumberFormat::Thousands4);
    // Row 200 and column 255 are the last indices, so FreeXL reports 201 rows and 256 columns.
    s.writeNumber(200, 255, 42);  // far corner of a wide sheet
    CellFormat framed;
    framed.borders = Borders::all();
    s.writeBlank(5, 2, framed);
    // A value replaces a value; the cell keeps its format.
    s.writeNumber(6, 0, 1);
    s.setBorders(6, 0, Borders::all());
    s.writeText(6, 0, QStringLiteral("diganti"));
    const QString file = path(QStringLiteral("nilai.xls"));
    book.save(file);

    FreeXlFile fx(file);
    ASSERT_TRUE(fx.ok());
    EXPECT_EQ(fx.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
    EXPECT_EQ(fx.info(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_UTF16LE));
    EXPECT_EQ(fx.info(FREEXL_BIFF_SHEET_COUNT), 1u);
    EXPECT_EQ(fx.sheetName(0), QStringLiteral("Nilai"));
    ASSERT_TRUE(fx.select(0));
    auto [rows, cols] = fx.dimensions();
    EXPECT_EQ(rows, 201u);
    EXPECT_EQ(cols, 256u);
    EXPECT_EQ(fx.cell(0, 0).text, QStringLiteral("Uraian"));
    EXPECT_EQ(fx.cell(1, 0).text, unicode);
    EXPECT_EQ(fx.cell(3, 0).text, QStringLiteral("Uraian"));
    EXPECT_EQ(fx.cell(6, 0).text, QStringLiteral("diganti"));
    // Each entry pairs a (row, column) with its value. FreeXL may report a whole number such as 0
    // or 42 as an INT cell, so both numeric types are accepted below.
    const std::pair<std::pair<int, int>, double> numbers[] = {
        {{0, 1}, 0}, {{1, 1}, 15234.987}, {{2, 1}, -2.5}, {{3, 1}, 1e12}, {{4, 1}, 0.0001}, {{200, 255}, 42}};
    for (const auto& [rc, v] : numbers) {
        FxCell c = fx.cell(rc.first, rc.second);
        EXPECT_TRUE(c.type == FREEXL_CELL_DOUBLE || c.type == FREEXL_CELL_INT) << rc.first << "," << rc.second;
        EXPECT_DOUBLE_EQ(c.number, v);
    }
    // The bordered blank at (5,2) has no value, so FreeXL reports it as NULL just like the
    // untouched (7,7); the format is checked with xlrd instead.
    EXPECT_EQ(fx.cell(5, 2).type, FREEXL_CELL_NULL);
    EXPECT_EQ(fx.cell(7, 7).type, FREEXL_CELL_NULL);

    const QJsonObject d = dump(file);
    // The same version and code page as the FreeXL checks above, in xlrd's own numbering.
    EXPECT_EQ(d[QStringLiteral("biff")].toInt(), 80);
    EXPECT_EQ(d[QStringLiteral("codepage")].toInt(), 1200);
    EXPECT_EQ(cellOf(d, 0, 1, 0)[QStringLiteral("v")].toString(), unicode);
    EXPECT_EQ(cellOf(d, 0, 2, 0)[QStringLiteral("t")].toInt(), 6);  // an empty text is a blank cell
    EXPECT_EQ(cellOf(d, 0, 2, 0)[QStringLiteral("v")].toString(), QString());
    EXPECT_DOUBLE_EQ(cellOf(d, 0, 1, 1)[QStringLiteral("v")].toDouble(), 15234.987);
    EXPECT_EQ(cellOf(d, 0, 5, 2)[QStringLiteral("t")].toInt(), 6);  // blank, formatted
    EXPECT_EQ(cellOf(d, 0, 5, 2)[QStringLiteral("brd")].toArray(), (QJsonArray{1, 1, 1, 1}));
    EXPECT_EQ(cellOf(d, 0, 6, 0)[QStringLiteral("brd")].toArray(), (QJsonArray{1, 1, 1, 1}));
    EXPECT_EQ(sheetOf(d, 0)[QStringLiteral("nrows")].toInt(), 201);
    // The stream in the file is the writer's stream.
    const QByteArray stream = book.workbookStream();
    EXPECT_EQ(d[QStringLiteral("stream")].toArray()[0].toInteger(), stream.size());
    EXPECT_EQ(d[QStringLiteral("stream")].toArray()[1].toString(), sha256(stream));
}

// ---- formatting ------------------------------------------------------------------

TEST_F(XlsWriterTest, FormattingReadBackByXlrd) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Format"));
    // Title: Calibri 16 bold black, merged and centred.
    s.writeText(10, 0, QStringLiteral("DAFTAR HARGA"));
    // The fields are name, size in points, style and colour; xlrd reports the size in twentieths
    // of a point, so 16 becomes 320.
    s.setFont(10, 0, Font{QStringLiteral("Calibri"), 16, Bold, colours::Black});
    // Row 10, columns 0 to 5; xlrd lists this range as [10, 11, 0, 6] because its ends are
    // exclusive.
    s.mergeCells(10, 0, 10, 5);
    s.setHAlign(10, 0, HAlign::Center);
    // Header cells: all borders, yellow, size 11, centred, top.
    for (int c = 0; c <= 5; ++c) {
        s.writeText(13, c, QStringLiteral("H%1").arg(c));
        s.setBorders(13, c, Borders::all());
        s.setBackground(13, c, colours::Yellow);
        s.setFontSize(13, c, 11);
        s.setHAlign(13, c, HAlign::Center);
        s.setVAlign(13, c, VAlign::Top);
    }
    // Heights are given in lines of the default font, so 2 lines are expected below as 2 * 260 =
    // 520 twips.
    s.setRowHeight(13, 2);
    // Signer: bold + underline, kept value.
    s.writeText(20, 3, QStringLiteral("Ir. Budi"));
    s.setFontStyle(20, 3, Bold | Underline);
    s.setHAlign(20, 3, HAlign::Right);
    // Number formats.
    s.writeNumber(14, 4, 1234567.89, NumberFormat::Thousands);
    s.writeNumber(15, 4, 2.5, NumberFormat::Thousands2);
    s.writeNumber(16, 4, 0.1234, NumberFormat::Thousands4);
    s.writeNumber(17, 4, 7);
    // Borders per side and style; a custom fill colour; wrap; rotation.
    s.writeText(14, 1, QStringLiteral("Uraian panjang yang dilipat"));
    s.setWordWrap(14, 1, true);
    s.setVAlign(14, 1, VAlign::Center);
    s.setBorders(15, 1, Borders::sides(Top | Bottom));
    s.setBorders(16, 1, Borders{LineStyle::Medium, LineStyle::Thin, LineStyle::None, LineStyle::Double});
    // A colour outside the basic set; xlrd resolves it through the palette to (220, 220, 22).
    s.setBackground(17, 6, colours::ScheduleWeek);
    s.writeNumber(17, 6, 3.33, NumberFormat::Thousands2);
    s.writeText(13, 8, QStringLiteral("Keterangan"));
    s.setRotation(13, 8, Rotation::Down90);
    s.setHAlign(13, 8, HAlign::Right);
    s.setVAlign(13, 8, VAlign::Center);
    s.writeText(14, 8, QStringLiteral("Naik"));
    s.setRotation(14, 8, Rotation::Up90);
    s.writeText(15, 8, QStringLiteral("Merah"));
    s.setFont(15, 8, Font{QStringLiteral("Arial"), 8.5, Italic, colours::Red});
    // Formatting an empty cell leaves an empty formatted cell.
    s.setBackground(18, 6, colours::LightGrey);
    // Merges: a range replaced by an overlapping one, a single cell ignored.
    s.mergeCells(30, 0, 30, 2);
    s.mergeCells(30, 1, 31, 3);
    // A one-cell range is not a merge; it adds nothing to the list.
    s.mergeCells(32, 0, 32, 0);
    // The corners are swapped and stored as rows 33 to 34 and columns 2 to 4, which xlrd shows as
    // [33, 35, 2, 5].
    s.mergeCells(34, 4, 33, 2);  // corners in any order
    // Widths (0 hides) and heights.
    const double widths[] = {5, 35, 10, 9, 15, 15, 0};
    for (int c = 0; c < 7; ++c) s.setColumnWidth(c, widths[c]);
    // 3 lines of 260 twips gives 780; row 22 is set to 0 and checked only for its hidden flag.
    s.setRowHeight(19, 3);
    s.setRowHeight(22, 0);  // hidden row
    XlsWorksheet& second = book.addWorksheet(QStringLiteral("Kedua (2)"));
    second.writeText(0, 0, QStringLiteral("x"));
    const QString file = path(QStringLiteral("format.xls"));
    book.save(file);

    const QJsonObject d = dump(file);
    EXPECT_EQ(d[QStringLiteral("names")].toArray(), (QJsonArray{"Format", "Kedua (2)"}));
    // Calibri 10 is stored as 200 twentieths of a point in the first FONT record.
    EXPECT_EQ(d[QStringLiteral("default_font")].toArray(), (QJsonArray{"Calibri", 200}));

    QJsonObject title = cellOf(d, 0, 10, 0);
    EXPECT_EQ(title[QStringLiteral("font")].toArray()[0].toString(), QStringLiteral("Calibri"));
    EXPECT_EQ(title[QStringLiteral("font")].toArray()[1].toInt(), 320);
    EXPECT_EQ(title[QStringLiteral("font")].toArray()[2].toInt(), 1);
    EXPECT_EQ(title[QStringLiteral("font")].toArray()[5].toArray(), (QJsonArray{0, 0, 0}));
    // In xlrd's alignment codes, 2 is centred and 3 is right; for vertical alignment, 0 is top and
    // 1 is centre.
    EXPECT_EQ(title[QStringLiteral("ha")].toInt(), 2);

    for (int c = 0; c <= 5; ++c) {
        QJsonObject h = cellOf(d, 0, 13, c);
        EXPECT_EQ(h[QStringLiteral("v")].toString(), QStringLiteral("H%1").arg(c));
        EXPECT_EQ(h[QStringLiteral("brd")].toArray(), (QJsonArray{1, 1, 1, 1}));
        // Fill pattern 1 is solid; the second element is the pattern colour resolved to RGB.
        EXPECT_EQ(h[QStringLiteral("fill")].toArray(), (QJsonArray{1, QJsonArray{255, 255, 0}}));
        EXPECT_EQ(h[QStringLiteral("font")].toArray()[1].toInt(), 220);
        EXPECT_EQ(h[QStringLiteral("font")].toArray()[2].toInt(), 0);
        EXPECT_EQ(h[QStringLiteral("ha")].toInt(), 2);
        EXPECT_EQ(h[QStringLiteral("va")].toInt(), 0);
    }
    QJsonObject signer = cellOf(d, 0, 20, 3);
    EXPECT_EQ(signer[QStringLiteral("v")].toString(), QStringLiteral("Ir. Budi"));
    EXPECT_EQ(signer[QStringLiteral("font")].toArray()[0].toString(), QStringLiteral("Calibri"));
    EXPECT_EQ(signer[QStringLiteral("font")].toArray()[1].toInt(), 200);
    EXPECT_EQ(signer[QStringLiteral("font")].toArray()[2].toInt(), 1);
    // setFontStyle keeps the cell's Calibri 10 (size 200) and only adds bold and a single
    // underline.
    EXPECT_EQ(signer[QStringLiteral("font")].toArray()[4].toInt(), 1);  // single underline
    EXPECT_EQ(signer[QStringLiteral("ha")].toInt(), 3);

    EXPECT_EQ(cellOf(d, 0, 14, 4)[QStringLiteral("fmt")].toString(), QStringLiteral("#,##0"));
    EXPECT_DOUBLE_EQ(cellOf(d, 0, 14, 4)[QStringLiteral("v")].toDouble(), 1234567.89);
    EXPECT_EQ(cellOf(d, 0, 15, 4)[QStringLiteral("fmt")].toString(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(cellOf(d, 0, 16, 4)[QStringLiteral("fmt")].toString(), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(cellOf(d, 0, 17, 4)[QStringLiteral("fmt")].toString(), QStringLiteral("General"));

    EXPECT_EQ(cellOf(d, 0, 14, 1)[QStringLiteral("wrap")].toInt(), 1);
    EXPECT_EQ(cellOf(d, 0, 14, 1)[QStringLiteral("va")].toInt(), 1);
    // The border list is top, left, right, bottom, as the script builds it. Top | Bottom gives [1,
    // 0, 0, 1], and with no value written the cell is a blank (type 6).
    EXPECT_EQ(cellOf(d, 0, 15, 1)[QStringLiteral("brd")].toArray(), (QJsonArray{1, 0, 0, 1}));
    EXPECT_EQ(cellOf(d, 0, 15, 1)[QStringLiteral("t")].toInt(), 6);
    // The test expects the Borders fields in the same order as the dump: top Medium (2), left Thin
    // (1), right None (0), bottom Double (6).
    EXPECT_EQ(cellOf(d, 0, 16, 1)[QStringLiteral("brd")].toArray(), (QJsonArray{2, 1, 0, 6}));
    EXPECT_EQ(cellOf(d, 0, 17, 6)[QStringLiteral("fill")].toArray(), (QJsonArray{1, QJsonArray{220, 220, 22}}));
    EXPECT_EQ(cellOf(d, 0, 17, 6)[QStringLiteral("fmt")].toString(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(cellOf(d, 0, 18, 6)[QStringLiteral("t")].toInt(), 6);
    // setBackground on a cell that was never written still produces a blank cell carrying the
    // fill.
    EXPECT_EQ(cellOf(d, 0, 18, 6)[QStringLiteral("fill")].toArray(), (QJsonArray{1, QJsonArray{192, 192, 192}}));
    EXPECT_EQ(cellOf(d, 0, 13, 8)[QStringLiteral("rot")].toInt(), 180);  // 90 degrees clockwise
    EXPECT_EQ(cellOf(d, 0, 13, 8)[QStringLiteral("ha")].toInt(), 3);
    EXPECT_EQ(cellOf(d, 0, 13, 8)[QStringLiteral("va")].toInt(), 1);
    EXPECT_EQ(cellOf(d, 0, 14, 8)[QStringLiteral("rot")].toInt(), 90);
    QJsonArray red = cellOf(d, 0, 15, 8)[QStringLiteral("font")].toArray();
    EXPECT_EQ(red[0].toString(), QStringLiteral("Arial"));
    // 8.5 points is 170 twentieths, so fractional sizes survive the conversion.
    EXPECT_EQ(red[1].toInt(), 170);
    EXPECT_EQ(red[3].toInt(), 1);
    EXPECT_EQ(red[5].toArray(), (QJsonArray{255, 0, 0}));

    // xlrd gives (first row, row after last, first column, column after last).
    const QJsonObject sh = sheetOf(d, 0);
    EXPECT_EQ(sh[QStringLiteral("merged")].toArray(),
              (QJsonArray{QJsonArray{10, 11, 0, 6}, QJsonArray{30, 32, 1, 4}, QJsonArray{33, 35, 2, 5}}));
    const QJsonObject cols = sh[QStringLiteral("cols")].toObject();
    for (int c = 0; c < 7; ++c) {
        QJsonArray ci = cols[QString::number(c)].toArray();
        EXPECT_EQ(ci[0].toInt(), int(widths[c] * 256)) << c;
        EXPECT_EQ(ci[1].toInt(), c == 6 ? 1 : 0) << c;
    }
    // The line height comes from the default font; every row height below is written in terms of
    // it, so a change of font changes the expectations with it.
    const int line = book.lineHeightTwips();
    EXPECT_EQ(line, 260);  // Calibri 10: 13 points
    EXPECT_EQ(sh[QStringLiteral("defrow")].toInt(), line);
    const QJsonObject rows = sh[QStringLiteral("rows")].toObject();
    // Rows with explicit heights appear in xlrd's rowinfo_map with [height, hidden].
    EXPECT_EQ(rows[QStringLiteral("13")].toArray(), (QJsonArray{2 * line, 0}));
    EXPECT_EQ(rows[QStringLiteral("19")].toArray(), (QJsonArray{3 * line, 0}));
    EXPECT_EQ(rows[QStringLiteral("22")].toArray()[1].toInt(), 1);
    // Row 14's wrapped text fits on one line in the 35-character column B, so its row keeps the
    // plain line height of 260.
    EXPECT_EQ(rows[QStringLiteral("14")].toArray(), (QJsonArray{line, 0}));
}

TEST_F(XlsWriterTest, PageLayoutRecords) {
    XlsWorkbook book;
    XlsWorksheet& a = book.addWorksheet(QStringLiteral("Margin"));
    a.writeText(0, 0, QStringLiteral("a"));
    // The margins are given in millimetres and stored in inches; 20 mm becomes 20 / 25.4, about
    // 0.787.
    PageSetup& p = a.pageSetup();
    p.leftMm = 20;
    p.rightMm = 10;
    p.topMm = 20;
    p.bottomMm = 20;
    p.headerMm = 2;
    p.scalePercent = 93;
    XlsWorksheet& b = book.addWorksheet(QStringLiteral("Jadwal"));
    b.writeText(0, 0, QStringLiteral("b"));
    b.pageSetup().landscape = true;
    b.pageSetup().fitToPage = true;
    b.pageSetup().bottomMm = 10;
    XlsWorksheet& c = book.addWorksheet(QStringLiteral("Bawaan"));
    c.writeText(0, 0, QStringLiteral("c"));
    const QString file = path(QStringLiteral("page.xls"));
    book.save(file);

    const QJsonObject d = dump(file);
    // rawOf follows sheet order: 0 is "Margin", 1 is "Jadwal", 2 is "Bawaan".
    const QJsonObject ra = rawOf(d, 0);
    EXPECT_NEAR(ra[QStringLiteral("left")].toDouble(), 20 / 25.4, 1e-12);
    EXPECT_NEAR(ra[QStringLiteral("right")].toDouble(), 10 / 25.4, 1e-12);
    EXPECT_NEAR(ra[QStringLiteral("top")].toDouble(), 20 / 25.4, 1e-12);
    EXPECT_NEAR(ra[QStringLiteral("bottom")].toDouble(), 20 / 25.4, 1e-12);
    QJsonObject sa = ra[QStringLiteral("setup")].toObject();
    EXPECT_NEAR(sa[QStringLiteral("header")].toDouble(), 2 / 25.4, 1e-12);
    EXPECT_NEAR(sa[QStringLiteral("footer")].toDouble(), 0.5, 1e-12);  // default kept
    EXPECT_EQ(sa[QStringLiteral("scale")].toInt(), 93);
    EXPECT_EQ(sa[QStringLiteral("paper")].toInt(), 9);
    EXPECT_EQ(sa[QStringLiteral("flags")].toInt() & 0x06, 0x02);  // portrait, settings valid
    // Bit 0x0100 of WSBOOL is the fit-to-page bit (see sheet "Jadwal" below), so it must be clear
    // when fitToPage is not set.
    EXPECT_EQ(ra[QStringLiteral("wsbool")].toInt() & 0x0100, 0);

    const QJsonObject rb = rawOf(d, 1);
    QJsonObject sb = rb[QStringLiteral("setup")].toObject();
    EXPECT_EQ(sb[QStringLiteral("flags")].toInt() & 0x06, 0x00);  // landscape
    // Fitting to the page is expected to be one page wide and one page tall.
    EXPECT_EQ(sb[QStringLiteral("fitw")].toInt(), 1);
    EXPECT_EQ(sb[QStringLiteral("fith")].toInt(), 1);
    EXPECT_EQ(rb[QStringLiteral("wsbool")].toInt() & 0x0100, 0x0100);  // fit to page
    EXPECT_NEAR(rb[QStringLiteral("bottom")].toDouble(), 10 / 25.4, 1e-12);

    // "Bawaan" sets nothing, so it shows the writer's defaults: 0.75 inch side margins, 1 inch top
    // margin and a scale of 100.
    const QJsonObject rc = rawOf(d, 2);
    EXPECT_NEAR(rc[QStringLiteral("left")].toDouble(), 0.75, 1e-12);
    EXPECT_NEAR(rc[QStringLiteral("top")].toDouble(), 1.0, 1e-12);
    EXPECT_EQ(rc[QStringLiteral("setup")].toObject()[QStringLiteral("scale")].toInt(), 100);
}

// ---- formulas --------------------------------------------------------------------

TEST_F(XlsWriterTest, FormulasWithCachedResults) {
    XlsWorkbook book;
    // A 12-point default font gives a larger line height than the 10-point books; nothing below
    // depends on its value.
    book.setDefaultFont(QStringLiteral("Calibri"), 12);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("mobilisasi"));
    CellFormat money;
    money.number = NumberFormat::Thousands;
    money.borders = Borders::all();
    const double qty[] = {3, 1, 12};
    const double price[] = {1500000.5, 250000, 75000};
    // The total formula is written before the rows it adds up.
    s.writeFormula(8, 5, QStringLiteral("=SUM(F6:F8)"), money);
    for (int i = 0; i < 3; ++i) {
        const int r = 5 + i;
        s.writeNumber(r, 3, qty[i], money);
        s.writeNumber(r, 4, price[i], money);
        // Rows are zero-based in the API but one-based in A1 references, so row index 5 gets
        // "=D6*E6".
        s.writeFormula(r, 5, QStringLiteral("=D%1*E%1").arg(r + 1), money);
    }
    s.writeText(9, 0, QStringLiteral("x"));
    s.writeFormula(9, 1, QStringLiteral("=A10*2"));      // text: #VALUE!
    s.writeFormula(9, 2, QStringLiteral("=D6/(D7-D7)"));  // #DIV/0!
    // D10 and E10 refer to each other; the dump still expects a numeric cached result (type 2) for
    // D10.
    s.writeFormula(9, 3, QStringLiteral("=E10+1"));      // cycle through E10
    s.writeFormula(9, 4, QStringLiteral("=D10+1"));
    // The sheet keeps the formula text with its leading '=', as written.
    EXPECT_EQ(s.cellType(6, 5), XlsWorksheet::CellType::Formula);
    EXPECT_EQ(s.text(6, 5), QStringLiteral("=D7*E7"));
    // "**" is not valid formula syntax, so the call throws XlsError.
    EXPECT_THROW(s.writeFormula(0, 0, QStringLiteral("=D6**E6")), XlsError);
    const QString file = path(QStringLiteral("rumus.xls"));
    book.save(file);

    const QJsonObject d = dump(file);
    double total = 0;
    for (int i = 0; i < 3; ++i) {
        QJsonObject f = cellOf(d, 0, 5 + i, 5);
        // xlrd type 2 is a number, read from the FORMULA record's cached result.
        EXPECT_EQ(f[QStringLiteral("t")].toInt(), 2);
        EXPECT_DOUBLE_EQ(f[QStringLiteral("v")].toDouble(), qty[i] * price[i]);
        EXPECT_EQ(f[QStringLiteral("fmt")].toString(), QStringLiteral("#,##0"));
        EXPECT_EQ(f[QStringLiteral("brd")].toArray(), (QJsonArray{1, 1, 1, 1}));
        total += qty[i] * price[i];
    }
    EXPECT_DOUBLE_EQ(cellOf(d, 0, 8, 5)[QStringLiteral("v")].toDouble(), total);
    // Type 5 is an error cell; 0x0F is #VALUE! and 0x07 is #DIV/0!, as the comments at the
    // writeFormula calls say.
    EXPECT_EQ(cellOf(d, 0, 9, 1)[QStringLiteral("t")].toInt(), 5);  // error
    EXPECT_EQ(cellOf(d, 0, 9, 1)[QStringLiteral("v")].toInt(), 0x0F);
    EXPECT_EQ(cellOf(d, 0, 9, 2)[QStringLiteral("v")].toInt(), 0x07);
    EXPECT_EQ(cellOf(d, 0, 9, 3)[QStringLiteral("t")].toInt(), 2);

    const QJsonObject f = rawOf(d, 0)[QStringLiteral("formulas")].toObject();
    EXPECT_EQ(f[QStringLiteral("5,5")].toString(), QStringLiteral("D6*E6"));
    EXPECT_EQ(f[QStringLiteral("7,5")].toString(), QStringLiteral("D8*E8"));
    EXPECT_EQ(f[QStringLiteral("8,5")].toString(), QStringLiteral("SUM(F6:F8)"));
    EXPECT_EQ(f[QStringLiteral("9,2")].toString(), QStringLiteral("D6/(D7-D7)"));
}

// ---- records built by hand ---------------------------------------------------------

TEST_F(XlsWriterTest, RecordsByteExact) {
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("A"));
    s.writeText(0, 0, QStringLiteral("Hi"));
    s.writeNumber(1, 2, 1.5);
    s.writeNumber(5, 3, 3);
    s.writeNumber(5, 4, 4);
    s.writeFormula(5, 5, QStringLiteral("=D6*E6"));
    CellFormat f;
    f.font = Font{QStringLiteral("Arial"), 10, Bold};
    f.number = NumberFormat::Thousands;
    f.hAlign = HAlign::Center;
    f.vAlign = VAlign::Top;
    f.wrap = true;
    f.borders = Borders::all();
    f.fill = colours::Yellow;
    s.writeBlank(2, 0, f);
    const QByteArray stream = book.workbookStream();
    const std::vector<Record> recs = records(stream);
    ASSERT_FALSE(recs.empty());

    // Returns the record with the given id after skipping `skip` earlier matches, or nullptr when
    // there are not enough. skip is only decremented on an id match because of short-circuit
    // evaluation, so first(0x00E0, 21) is the 22nd XF record, which is XF index 21.
    auto first = [&](std::uint16_t id, int skip = 0) -> const Record* {
        for (const Record& r : recs)
            if (r.id == id && skip-- == 0) return &r;
        return nullptr;
    };
    // Globals BOF: BIFF8, workbook globals.
    EXPECT_EQ(stream.left(20), hex("0908 1000 0006 0500 BB0D CC07 00000000 06000000"));
    EXPECT_EQ(first(0x0042)->data, hex("B004"));  // CODEPAGE 1200
    // SST: one reference, one string, "Hi" in one-byte characters.
    EXPECT_EQ(first(0x00FC)->data, hex("01000000 01000000 0200 00 4869"));
    // BOUNDSHEET points at the sheet's BOF.
    const Record* bs = first(0x0085);
    ASSERT_NE(bs, nullptr);
    // The first four bytes of BOUNDSHEET hold the stream offset of the sheet's BOF; the rest is
    // compared as bytes, ending in the name "A".
    const std::uint32_t sheetPos = u32At(bs->data, 0);
    EXPECT_EQ(bs->data.mid(4), hex("0000 01 00 41"));
    // The sheet's BOF differs from the globals BOF only in its type field, which is what
    // kDumpScript keys on.
    EXPECT_EQ(stream.mid(sheetPos, 8), hex("0908 1000 0006 1000"));
    // Cells.
    EXPECT_EQ(first(0x00FD)->data, hex("0000 0000 0F00 00000000"));
    // The double is appended with f64 so that the expected bytes do not spell out the bit pattern
    // of 1.5.
    EXPECT_EQ(first(0x0203)->data, hex("0100 0200 0F00") + f64(1.5));
    const Record* formula = first(0x0006);
    ASSERT_NE(formula, nullptr);
    // The cached result 12 is D6 * E6 = 3 * 4, taken from the numbers written at (5,3) and (5,4).
    EXPECT_EQ(formula->data, hex("0500 0500 0F00") + f64(12) + hex("0200 00000000 0B00") +
                                 hex("44 0500 03C0 44 0500 04C0 05"));
    // The formatted blank uses the first cell XF (21), whose record is:
    // font 5 (the first font after the four default ones), format 3,
    // centred + wrap + top, all attributes its own, thin borders in the
    // automatic colour, solid fill with palette entry 13 (yellow).
    EXPECT_EQ(first(0x0201)->data, hex("0200 0000 1500"));
    const Record* xf21 = first(0x00E0, 21);
    ASSERT_NE(xf21, nullptr);
    EXPECT_EQ(xf21->data, hex("0500 0300 0100 0A 00 00 FC 11114020 40200004 0D20"));
    // FONT index 4 is not used in this format, so the fifth record has index 5 (see the comment
    // above).
    const Record* font5 = first(0x0031, 4);  // fifth FONT record = index 5
    ASSERT_NE(font5, nullptr);
    // The font name follows as one-byte characters, so "Arial" is appended as plain Latin-1 bytes.
    EXPECT_EQ(font5->data, hex("C800 0100 FF7F BC02 0000 00 00 00 00 05 00") + QByteArray("Arial"));
    // DIMENSIONS: rows 0..5, columns 0..5.
    EXPECT_EQ(first(0x0200)->data, hex("00000000 06000000 0000 0600 0000"));
    // ROW of row 5: columns 3..5, default height, default flags.
    const Record* row5 = nullptr;
    for (const Record& r : recs)
        if (r.id == 0x0208 && r.data.left(2) == hex("0500")) row5 = &r;
    ASSERT_NE(row5, nullptr);
    // The height is built from lineHeightTwips(), so the check does not depend on the default
    // font's line height.
    EXPECT_EQ(row5->data, hex("0500 0300 0600") + le16(book.lineHeightTwips()) + hex("0000 0000 00010F00"));
    // INDEX points at DEFCOLWIDTH and at the one DBCELL.
    const Record* index = first(0x020B);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->data.left(12), hex("00000000 00000000 06000000"));
    EXPECT_EQ(stream.mid(u32At(index->data, 12), 6), hex("5500 0200 0800"));
    // 16 bytes of fixed fields plus one 4-byte DBCELL offset; a second row block would make it 24.
    ASSERT_EQ(index->data.size(), 20);
    EXPECT_EQ(stream.mid(u32At(index->data, 16), 2), hex("D700"));
    EXPECT_EQ(recs.back().id, 0x000A);  // EOF
}

TEST_F(XlsWriterTest, LargeSharedStringTableUsesContinue) {
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Teks"));
    QStringList expected;
    // 3000 texts of about 45 characters are far more than one record can hold, so the table has to
    // continue into CONTINUE records.
    for (int i = 0; i < 3000; ++i)
        expected << QStringLiteral("Bahan bangunan nomor %1 untuk pekerjaan beton").arg(i);
    for (int i = 0; i < 400; ++i) expected << QStringLiteral("Ūraian %1 — mutu K-225 ✓").arg(i);
    // Long texts split across records; up to two records' worth FreeXL reads
    // them too.
    expected << QString(16000, QLatin1Char('a')) << QString(8000, QChar(0x4E2D));
    expected << QString(9000, QLatin1Char('c')) << QStringLiteral("pendek");
    expected << QString();
    // The count is taken before the three longest texts are added, so it includes the empty text
    // at index 3404 but none of the texts that FreeXL cannot read.
    const int freeXlRows = int(expected.size());
    // 32767 characters is the longest text accepted (see the limits test).
    expected << QString(20000, QLatin1Char('a')) << QString(32767, QLatin1Char('b'));
    expected << QString(10000, QChar(0x4E2D));
    for (int i = 0; i < expected.size(); ++i) s.writeText(i, 0, expected[i]);
    // 100 more references to the first seven texts, all non-empty; they add references without
    // adding strings.
    for (int i = 0; i < 100; ++i) s.writeText(i, 1, expected[i % 7]);  // repeats
    const QString file = path(QStringLiteral("sst.xls"));
    book.save(file);

    const QByteArray stream = book.workbookStream();
    const std::vector<Record> recs = records(stream);
    int continues = 0;
    std::size_t sst = 0;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].id == 0x00FC) sst = i;
        if (recs[i].id == 0x003C) ++continues;
        // No record payload may exceed 8224 bytes, including the SST and each of its CONTINUE
        // records.
        EXPECT_LE(recs[i].data.size(), 8224);
    }
    EXPECT_GT(continues, 10);
    // The empty text is a blank cell, not a shared string.
    EXPECT_EQ(u32At(recs[sst].data, 0), std::uint32_t(expected.size() - 1 + 100));
    EXPECT_EQ(u32At(recs[sst].data, 4), std::uint32_t(expected.size() - 1));
    // EXTSST: every bucket points at the start of a string whose character
    // count is that of the string it stands for, and back at its record.
    const Record* ext = nullptr;
    for (const Record& r : recs)
        if (r.id == 0x00FF) ext = &r;
    ASSERT_NE(ext, nullptr);
    // EXTSST starts with the number of strings per bucket, and each bucket takes 8 bytes after it.
    const int perBucket = std::uint8_t(ext->data[0]) | (std::uint8_t(ext->data[1]) << 8);
    const int buckets = int(ext->data.size() - 2) / 8;
    // Ceiling division: with 3407 unique strings and, say, 27 per bucket, (3407 + 26) / 27 = 127
    // buckets. This must stay at or below the 128 checked next.
    EXPECT_EQ(buckets, (int(expected.size()) - 1 + perBucket - 1) / perBucket);
    EXPECT_LE(buckets, 128);
    // Bucket b stands for string b * perBucket in the order of first writing; without the empty
    // text those indices match the table's order.
    QStringList inTable = expected;  // the table holds no empty text
    inTable.removeAll(QString());
    for (int b = 0; b < buckets; ++b) {
        const std::uint32_t at = u32At(ext->data, 2 + 8 * b);
        const int offset = std::uint8_t(ext->data[6 + 8 * b]) | (std::uint8_t(ext->data[7 + 8 * b]) << 8);
        const QString& str = inTable[b * perBucket];
        // A string in the table starts with its character count. All texts here are in the Basic
        // Multilingual Plane, so QString::size() equals that count.
        EXPECT_EQ(std::uint8_t(stream[at]) | (std::uint8_t(stream[at + 1]) << 8), str.size()) << b;
        // The bucket's second field is the distance back from the string to the header of the
        // record holding it, which must be the SST (FC00) or a CONTINUE (3C00).
        const QByteArray header = stream.mid(at - offset, 2);
        EXPECT_TRUE(header == hex("FC00") || header == hex("3C00")) << b;
    }

    // FreeXL: the same strings, without those too long for it.
    XlsWorkbook shorter;
    XlsWorksheet& s2 = shorter.addWorksheet(QStringLiteral("Teks"));
    for (int i = 0; i < freeXlRows; ++i) s2.writeText(i, 0, expected[i]);
    for (int i = 0; i < 100; ++i) s2.writeText(i, 1, expected[i % 7]);
    const QString file2 = path(QStringLiteral("sst2.xls"));
    shorter.save(file2);
    FreeXlFile fx(file2);
    ASSERT_TRUE(fx.ok());
    // FreeXL counts shared strings, and the empty text is not one.
    EXPECT_EQ(fx.info(FREEXL_BIFF_STRING_COUNT), unsigned(freeXlRows - 1));  // not the empty one
    ASSERT_TRUE(fx.select(0));
    for (int i = 0; i < freeXlRows; ++i) {
        FxCell c = fx.cell(i, 0);
        ASSERT_EQ(c.text, expected[i]) << "row " << i;
    }
    // Row 99 of column 1 repeats expected[99 % 7], which is expected[1].
    EXPECT_EQ(fx.cell(99, 1).text, expected[99 % 7]);

    static const char* script = R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], logfile=sys.stderr)
s = b.sheet_by_index(0)
print(json.dumps({'a': [s.cell_value(r, 0) for r in range(s.nrows)],
                  'b': [s.cell_value(r, 1) for r in range(100)]}))
)PY";
    // xlrd reads the first file, with the three longest texts as well.
    const QJsonObject d = runPython(script, {file});
    const QJsonArray a = d[QStringLiteral("a")].toArray();
    ASSERT_EQ(a.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) ASSERT_EQ(a[i].toString(), expected[i]) << "row " << i;
    const QJsonArray bcol = d[QStringLiteral("b")].toArray();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(bcol[i].toString(), expected[i % 7]);
}

// A sheet whose stream is far above 7 MB: the compound file needs DIFAT
// sectors; both readers read it whole.
TEST_F(XlsWriterTest, LargeWorkbookAboveSevenMegabytes) {
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Besar"));
    // 60000 rows of ten formatted numbers and one text give a stream well above 7 MB.
    const int rows = 60000;
    CellFormat money;
    money.number = NumberFormat::Thousands2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 10; ++c) s.writeNumber(r, c, r * 10.0 + c + 0.25, money);
        s.writeText(r, 10, QStringLiteral("Item %1").arg(r % 50));
    }
    const QString file = path(QStringLiteral("besar.xls"));
    book.save(file);
    const QByteArray bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 7 * 1024 * 1024);
    // The header lists at most 109 FAT sectors, so more than 109 need at least one DIFAT sector,
    // checked next.
    EXPECT_GT(u32At(bytes, 0x2C), 109u);  // FAT sectors
    EXPECT_GE(u32At(bytes, 0x48), 1u);    // DIFAT sectors

    FreeXlFile fx(file);
    ASSERT_TRUE(fx.ok());
    ASSERT_TRUE(fx.select(0));
    auto [nr, nc] = fx.dimensions();
    EXPECT_EQ(nr, unsigned(rows));
    EXPECT_EQ(nc, 11u);
    double sum = 0;
    for (int r = 0; r < rows; ++r) sum += fx.cell(r, 9).number;
    // Column 9 holds r * 10 + 9.25, so the sum is 10 * rows * (rows - 1) / 2 + rows * 9.25; for
    // 60000 rows that is 17999700000 + 555000 = 18000255000.
    EXPECT_DOUBLE_EQ(sum, 10.0 * (double(rows) * (rows - 1) / 2) + rows * 9.25);
    EXPECT_EQ(fx.cell(rows - 1, 10).text, QStringLiteral("Item %1").arg((rows - 1) % 50));

    static const char* script = R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], logfile=sys.stderr)
s = b.sheet_by_index(0)
print(json.dumps({'rows': s.nrows, 'cols': s.ncols, 'sum0': sum(s.col_values(0)),
                  'last': s.row_values(s.nrows - 1)}))
)PY";
    // Five minutes, since xlrd is slow over 60000 rows.
    const QJsonObject d = runPython(script, {file}, 300000);
    EXPECT_EQ(d[QStringLiteral("rows")].toInt(), rows);
    EXPECT_EQ(d[QStringLiteral("cols")].toInt(), 11);
    // Column 0 holds r * 10 + 0.25, with the same sum form as column 9.
    EXPECT_DOUBLE_EQ(d[QStringLiteral("sum0")].toDouble(), 10.0 * (double(rows) * (rows - 1) / 2) + rows * 0.25);
    const QJsonArray last = d[QStringLiteral("last")].toArray();
    // The last row is 59999, so column 3 holds 599990 + 3.25 = 599993.25.
    EXPECT_DOUBLE_EQ(last[3].toDouble(), (rows - 1) * 10.0 + 3.25);
    EXPECT_EQ(last[10].toString(), QStringLiteral("Item %1").arg((rows - 1) % 50));
}

// A workbook smaller than 4096 bytes lives in the mini stream.
TEST_F(XlsWriterTest, SmallWorkbookInMiniStream) {
    XlsWorkbook book;
    book.addWorksheet(QStringLiteral("Kecil")).writeText(0, 0, QStringLiteral("a"));
    const QByteArray stream = book.workbookStream();
    ASSERT_LT(stream.size(), 4096);
    const QString file = path(QStringLiteral("kecil.xls"));
    book.save(file);
    const QByteArray bytes = ReadBytes(file);
    // A mini-FAT sector of 512 bytes maps 128 mini sectors of 64 bytes, 8192 bytes in all; any
    // stream under 4096 bytes needs exactly one, since for example (1500 + 8191) / 8192 = 1.
    EXPECT_EQ(u32At(bytes, 0x40), std::uint32_t((stream.size() + 64 * 128 - 1) / (64 * 128)));  // mini FAT sectors
    FreeXlFile fx(file);
    ASSERT_TRUE(fx.ok());
    ASSERT_TRUE(fx.select(0));
    EXPECT_EQ(fx.cell(0, 0).text, QStringLiteral("a"));
    const QJsonObject d = dump(file);
    EXPECT_EQ(cellOf(d, 0, 0, 0)[QStringLiteral("v")].toString(), QStringLiteral("a"));
    EXPECT_EQ(d[QStringLiteral("stream")].toArray()[1].toString(), sha256(stream));
}

// ---- sheet names -------------------------------------------------------------------

TEST(XlsWriterNames, SheetNameRule) {
    struct Case {
        QString name;
        bool valid;
    };
    const Case cases[] = {
        {QStringLiteral("Rekap"), true},
        {QStringLiteral("12-A.2.2.1"), true},
        {QStringLiteral("Tolvena_RAB"), true},
        {QStringLiteral("Pengantar Mingguan"), true},
        {QString(31, QLatin1Char('x')), true},
        {QStringLiteral("Ünïcödé ✓"), true},
        {QStringLiteral("it's"), true},
        {QString(), false},
        {QString(32, QLatin1Char('x')), false},
        {QStringLiteral("a[b"), false},
        {QStringLiteral("a]b"), false},
        {QStringLiteral("a:b"), false},
        {QStringLiteral("a*b"), false},
        {QStringLiteral("a?b"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("'awal"), false},
        {QStringLiteral("akhir'"), false},
        {QStringLiteral("tab\there"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XlsWorkbook::isValidWorksheetName(c.name), c.valid) << c.name.toStdString();
        // A fresh workbook for each case, so a name added earlier cannot clash with the next one.
        XlsWorkbook book;
        if (c.valid) {
            EXPECT_NO_THROW(book.addWorksheet(c.name)) << c.name.toStdString();
        } else {
            try {
                book.addWorksheet(c.name);
                ADD_FAILURE() << "accepted " << c.name.toStdString();
            } catch (const XlsError& e) {
                // The message quotes the name exactly as given.
                EXPECT_EQ(e.text(), QStringLiteral("\"%1\" is not a valid worksheet name.").arg(c.name));
            }
            // A refused name leaves the workbook without any worksheet.
            EXPECT_EQ(book.worksheetCount(), 0);
        }
    }
    // Unique in the workbook, letter case ignored; names are never altered.
    XlsWorkbook book;
    book.addWorksheet(QStringLiteral("Rekap"));
    // Names clash regardless of letter case, so "REKAP" is refused after "Rekap".
    EXPECT_THROW(book.addWorksheet(QStringLiteral("Rekap")), XlsError);
    EXPECT_THROW(book.addWorksheet(QStringLiteral("REKAP")), XlsError);
    EXPECT_NO_THROW(book.addWorksheet(QStringLiteral("Rekap 2")));
    EXPECT_EQ(book.worksheet(1).name(), QStringLiteral("Rekap 2"));
}

// ---- errors and limits --------------------------------------------------------------

TEST(XlsWriterLimits, RefusedInputAndCellRules) {
    XlsWorkbook book;
    // A workbook needs at least one worksheet before any bytes can be built.
    EXPECT_THROW(book.toBytes(), XlsError);  // no worksheet
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Batas"));
    // Rows run from 0 to 65535 and columns from 0 to 255; negative indices are refused too.
    EXPECT_THROW(s.writeText(65536, 0, QStringLiteral("x")), XlsError);
    EXPECT_THROW(s.writeNumber(0, 256, 1), XlsError);
    EXPECT_THROW(s.writeNumber(-1, 0, 1), XlsError);
    // 32768 characters are refused and 32767 are accepted, the same limit the shared-string test
    // reaches.
    EXPECT_THROW(s.writeText(0, 0, QString(32768, QLatin1Char('x'))), XlsError);
    EXPECT_NO_THROW(s.writeText(0, 0, QString(32767, QLatin1Char('x'))));
    EXPECT_THROW(s.setColumnWidth(0, -1), XlsError);
    EXPECT_THROW(s.mergeCells(0, 0, 70000, 1), XlsError);
    try {
        s.writeFormula(1, 1, QStringLiteral("=A1+"));
        ADD_FAILURE();
    } catch (const XlsError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Rumus \"=A1+\" tidak sah")));
    }
    // The scale is only checked when the stream is built, not when it is assigned, so it is set
    // back to 100 before the next check.
    s.pageSetup().scalePercent = 5;
    EXPECT_THROW(book.workbookStream(), XlsError);
    s.pageSetup().scalePercent = 100;
    s.writeText(9, 9, QStringLiteral("f"));
    // A font with an empty name, or one of 500 points, is likewise only refused at build time; 409
    // points is accepted.
    s.setFont(9, 9, Font{QString(), 10});
    EXPECT_THROW(book.workbookStream(), XlsError);
    s.setFont(9, 9, Font{QStringLiteral("Calibri"), 500});
    EXPECT_THROW(book.workbookStream(), XlsError);
    s.setFont(9, 9, Font{QStringLiteral("Calibri"), 409});
    EXPECT_NO_THROW(book.workbookStream());

    // Formatting keeps values; values keep formatting.
    s.writeNumber(3, 3, 12.5, NumberFormat::Thousands2);
    s.setBackground(3, 3, colours::Yellow);
    s.setFontSize(3, 3, 14);
    EXPECT_EQ(s.cellType(3, 3), XlsWorksheet::CellType::Number);
    EXPECT_DOUBLE_EQ(s.number(3, 3), 12.5);
    // Writing a number without a format sets the format back to General but keeps the fill and the
    // font size.
    s.writeNumber(3, 3, 13);  // General again, fill and font stay
    EXPECT_EQ(s.format(3, 3).number, NumberFormat::General);
    EXPECT_EQ(s.format(3, 3).fill, colours::Yellow);
    EXPECT_EQ(s.format(3, 3).font->size, 14);
    s.setFontStyle(4, 4, Bold);
    EXPECT_EQ(s.cellType(4, 4), XlsWorksheet::CellType::Blank);
    // setFontStyle on an empty cell creates a blank whose font starts from Arial, since this book
    // has no setDefaultFont call.
    EXPECT_EQ(s.format(4, 4).font->name, QStringLiteral("Arial"));
    EXPECT_EQ(s.cellType(5, 5), XlsWorksheet::CellType::None);

    // A number that cannot be stored becomes the error value #NUM!.
    s.writeNumber(6, 0, std::nan(""));
    EXPECT_NO_THROW(book.workbookStream());
}

// ---- the save rule -------------------------------------------------------------------

namespace {

// Each row holds "<text> <row>", so "baru" gives "baru 0" in row 0.
void makeBook(XlsWorkbook& book, const QString& text, int rows = 1) {
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Data"));
    for (int r = 0; r < rows; ++r) s.writeText(r, 0, QStringLiteral("%1 %2").arg(text).arg(r));
}

// Hidden entries are listed too, so a leftover temporary file starting with a dot would still
// show.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST_F(XlsWriterTest, SaveReplacesAnExistingFile) {
    const QString file = path(QStringLiteral("RAB.xls"));
    XlsWorkbook first;
    makeBook(first, QStringLiteral("lama"));
    first.save(file);
    XlsWorkbook second;
    makeBook(second, QStringLiteral("baru"));
    second.save(file);
    FreeXlFile fx(file);
    ASSERT_TRUE(fx.ok());
    ASSERT_TRUE(fx.select(0));
    EXPECT_EQ(fx.cell(0, 0).text, QStringLiteral("baru 0"));
    // Only the target remains, so any temporary file used while replacing it is gone.
    EXPECT_EQ(entries(tmp.path()), QStringList{QStringLiteral("RAB.xls")});
}

TEST_F(XlsWriterTest, FailedSaveIntoADirectoryPathKeepsEverything) {
    const QString dir = path(QStringLiteral("folder.xls"));
    ASSERT_TRUE(QDir().mkdir(dir));
    QFile marker(dir + QStringLiteral("/isi.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("isi");
    marker.close();
    XlsWorkbook book;
    makeBook(book, QStringLiteral("x"));
    // A directory stands at the target path; the save must throw and leave both the directory and
    // its contents alone.
    EXPECT_THROW(book.save(dir), XlsError);
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("isi.txt")});
    // The parent folder "tidak-ada" does not exist, so the save cannot create the file.
    EXPECT_THROW(book.save(path(QStringLiteral("tidak-ada/RAB.xls"))), XlsError);
}

// A folder the user may read but not write into (the superuser too, whose
// override of the permissions is lowered for the save): the save is
// refused, the old workbook stays and no temporary file is left.
TEST_F(XlsWriterTest, FailedSaveIntoReadOnlyFolderKeepsOldFile) {
    const QString dir = path(QStringLiteral("baca"));
    ASSERT_TRUE(QDir().mkdir(dir));
    const QString file = dir + QStringLiteral("/RAB.xls");
    XlsWorkbook old;
    makeBook(old, QStringLiteral("lama"));
    old.save(file);
    const QByteArray before = ReadBytes(file);
    ASSERT_FALSE(before.isEmpty());
    // The folder loses its write permission before the save, so any new entry in it fails.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    XlsWorkbook book;
    makeBook(book, QStringLiteral("baru"));
    {
        // The checks inside the block run under plain's lowered permissions; ok() reports whether
        // lowering them worked.
        PlainUserPermissions plain;
        ASSERT_TRUE(plain.ok()) << std::strerror(errno);
        // The folder is read-only for this thread now, whoever runs the test.
        QFile probe(dir + QStringLiteral("/coba.txt"));
        // If this probe could open a file, a failing save would not show the read-only case, so
        // the folder is proven unwritable first.
        EXPECT_FALSE(probe.open(QIODevice::WriteOnly));
        EXPECT_THROW(book.save(file), XlsError);
    }
    // Write permission is given back so that the temporary directory and the file in it can be
    // removed after the test.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("RAB.xls")});
}

// A write that fails half way (the file-size limit stops it) leaves the
// previous workbook as it was and no temporary file behind.
TEST_F(XlsWriterTest, WriteFailingHalfWayKeepsOldFile) {
    const QString file = path(QStringLiteral("RAB.xls"));
    XlsWorkbook old;
    makeBook(old, QStringLiteral("lama"));
    old.save(file);
    const QByteArray before = ReadBytes(file);
    ASSERT_FALSE(before.isEmpty());

    XlsWorkbook big;
    makeBook(big, QStringLiteral("baris yang cukup panjang untuk membuat file besar"), 20000);
    // A stream above 256 KB cannot fit under the 64 KB limit set below, so the write must stop
    // part way.
    ASSERT_GT(big.workbookStream().size(), 256 * 1024);

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again at the end.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    QString message;
    try {
        big.save(file);
    } catch (const XlsError& e) {
        threw = true;
        message = e.text();
    }
    // The limit and the handler are restored before any check, so a failing expectation cannot
    // leave later tests under the 64 KB limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    // The save reports its own error message, not just any exception.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Workbook tidak dapat disimpan ke"))) << message.toStdString();
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(entries(tmp.path()), QStringList{QStringLiteral("RAB.xls")});
}

// ---- rows with wrapped text ------------------------------------------------------------------

namespace {

// A word of a wrapped text that the PDF shows: its page and box (points,
// y growing downwards).
struct PdfWord {
    // Page index from 0; x1/y1 is the top-left corner and x2/y2 the bottom-right, in points.
    int page;
    double x1, y1, x2, y2;
};

// The words of a PDF with their boxes, by pdftotext.
QMultiHash<QString, PdfWord> pdfWords(const QString& pdf) {
    QProcess p;
    // "-bbox" writes an HTML page with each word's box, and "-" sends it to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QMultiHash<QString, PdfWord> out;
    // One alternation matches either a page start or a word with its four coordinates (groups 1 to
    // 4) and its text (group 5). The text is not HTML-unescaped; the words checked here are
    // letters and digits only.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // Starts at -1 so that the first page tag makes it 0.
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // A multi-hash, since filler words and repeated markers may appear more than once.
        out.insert(m.captured(5), {page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                   m.captured(4).toDouble()});
    }
    return out;
}

}  // namespace

// Rows whose wrapped texts need more lines than one get the height of
// those lines, which LibreOffice and Gnumeric keep as stored; Gnumeric's
// own rendering (ssconvert to PDF) shows every word of every text inside
// its row: above the marker of the next row.
TEST_F(XlsWriterTest, WrappedRowsAreHighEnoughForTheirLines) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("RAB"));
    s.setColumnWidth(0, 4);
    s.setColumnWidth(1, 30);
    s.setColumnWidth(2, 12);
    s.setColumnWidth(3, 14);
    CellFormat wrap;
    wrap.wrap = true;
    wrap.vAlign = VAlign::Top;
    CellFormat marker;
    marker.vAlign = VAlign::Top;
    const QStringList fillers{QStringLiteral("pekerjaan"), QStringLiteral("galian"), QStringLiteral("tanah"),
                              QStringLiteral("biasa"), QStringLiteral("sedalam"), QStringLiteral("WWMMW"),
                              QStringLiteral("urugan"), QStringLiteral("pasir"), QStringLiteral("dipadatkan")};
    // Each word of row r is "r<row>w<k>" or a filler word; the markers
    // "M<row>" in column A stand at the top of every row.
    auto textOf = [&](int row, int words) {
        QStringList w;
        for (int k = 0; k < words; ++k)
            w << (k % 3 == 0 ? QStringLiteral("r%1w%2").arg(row).arg(k) : fillers[(row * 7 + k) % fillers.size()]);
        return w.join(QLatin1Char(' '));
    };
    struct Case {
        int row;
        QString text;
        int col = 1;
        std::optional<Font> font;
        bool merge = false;
    };
    std::vector<Case> cases;
    int row = 0;
    // A braced list is evaluated left to right, so row++ has run before textOf(row, ...): case 0
    // holds the words r1w..., case 1 holds r2w..., and so on. The tokens stay unique across cases
    // either way.
    for (int words : {3, 8, 15, 30, 55}) cases.push_back({row++, textOf(row, words), 1, std::nullopt, false});
    cases.push_back({row++, textOf(row, 12), 1, Font{QStringLiteral("Arial"), 12, Bold}, false});
    cases.push_back({row++, textOf(row, 20), 1, Font{QStringLiteral("Times New Roman"), 11}, false});
    // Explicit line feeds, including an empty line, must add lines of their own beyond the word
    // wrapping.
    cases.push_back({row++, textOf(row, 4) + QStringLiteral("\n") + textOf(row + 100, 3) + QStringLiteral("\n\nakhir"), 1,
                     std::nullopt, false});
    // A merged wrapped text gets the width of C and D together, 12 + 14 characters.
    cases.push_back({row++, textOf(row, 25), 2, std::nullopt, true});  // merged over C:D
    for (const Case& c : cases) {
        CellFormat f = wrap;
        f.font = c.font;
        s.writeText(c.row, c.col, c.text, f);
        if (c.merge) s.mergeCells(c.row, c.col, c.row, c.col + 1);
        // The markers are aligned to the top, so each marker's y1 in the PDF is the top of its
        // row.
        s.writeText(c.row, 0, QStringLiteral("M%1").arg(c.row), marker);
    }
    // One more marker below the last case gives that case a lower bound as well.
    s.writeText(row, 0, QStringLiteral("M%1").arg(row), marker);
    // A height given by the document stays, even when it is short.
    const int given = row + 1;
    s.writeText(given, 1, textOf(given, 30), wrap);
    s.setRowHeight(given, 2);

    const QString file = path(QStringLiteral("bungkus.xls"));
    book.save(file);

    // The stored heights, read by xlrd.
    const QJsonObject rows = sheetOf(dump(file), 0)[QStringLiteral("rows")].toObject();
    const int line = book.lineHeightTwips();
    // Three words fit on one line of the 30-character column, so row 0 keeps the default height.
    EXPECT_EQ(rows[QStringLiteral("0")].toArray()[0].toInt(), line);  // one line: the default height
    EXPECT_EQ(rows[QString::number(given)].toArray()[0].toInt(), 2 * line);
    // Rows 1 to 8 all need more than one line, so each must be taller than the default.
    for (int r = 1; r < row; ++r) EXPECT_GT(rows[QString::number(r)].toArray()[0].toInt(), line) << r;

    // Gnumeric's rendering.
    const QString pdf = path(QStringLiteral("bungkus.pdf"));
    QProcess p;
    p.start(QStringLiteral("ssconvert"), {QStringLiteral("-T"), QStringLiteral("Gnumeric_pdf:pdf_assistant"), file, pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QMultiHash<QString, PdfWord> words = pdfWords(pdf);
    for (const Case& c : cases) {
        const auto top = words.values(QStringLiteral("M%1").arg(c.row));
        const auto next = words.values(QStringLiteral("M%1").arg(c.row + 1));
        ASSERT_EQ(top.size(), 1) << c.row;
        ASSERT_EQ(next.size(), 1) << c.row;
        for (const QString& w : c.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            // Only the row tokens are looked up, since fillers repeat between rows; each token
            // must occur exactly once in the PDF.
            if (!w.startsWith(QLatin1Char('r'))) continue;  // the fillers repeat between rows
            const auto found = words.values(w);
            ASSERT_EQ(found.size(), 1) << "row " << c.row << " word " << w.toStdString();
            const PdfWord& pw = found.front();
            EXPECT_EQ(pw.page, top.front().page) << w.toStdString();
            // A 2-point allowance, since a word's box may start slightly above its row's marker.
            EXPECT_GE(pw.y1, top.front().y1 - 2) << w.toStdString();
            // When the next row starts on another page, there is no bound on the same page to
            // compare against.
            if (next.front().page == pw.page) {
                EXPECT_LE(pw.y2, next.front().y1) << "row " << c.row << " word " << w.toStdString();
            }
        }
    }
}

// A wrapped text merged over two rows: the rows without a height of their
// own share what the text needs beyond the others; rows with a height keep
// it.
TEST_F(XlsWriterTest, WrappedTextMergedOverRowsSharesTheHeight) {
    XlsWorkbook book;
    book.setDefaultFont(QStringLiteral("Calibri"), 10);
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Gabung"));
    s.setColumnWidth(1, 20);
    CellFormat wrap;
    wrap.wrap = true;
    // 48 characters repeated 6 times, 288 in all, need at least six lines in a 20-character column
    // (asserted below).
    const QString text = QStringLiteral("pekerjaan galian tanah biasa sedalam satu meter ").repeated(6);
    s.writeText(2, 1, text, wrap);
    s.mergeCells(2, 1, 3, 1);
    s.writeText(6, 1, text, wrap);
    s.mergeCells(6, 1, 7, 1);
    // Row 6 has a height of its own, 1.5 lines, which must stay; row 7 has to take the rest of
    // what the text needs.
    s.setRowHeight(6, 1.5);
    // Under a merge a wrapped text is hidden and needs no room.
    s.writeText(3, 1, text, wrap);
    const QString file = path(QStringLiteral("gabung.xls"));
    book.save(file);

    const int line = book.lineHeightTwips();
    const Font calibri{QStringLiteral("Calibri"), 10};
    // The line count uses the same text-layout functions as the writer: the column width in points
    // minus the cell padding.
    const int lines = WrappedLineCount(text, calibri, ColumnWidthPoints(20, calibri) - kCellPaddingPoints);
    ASSERT_GE(lines, 6);
    const QJsonObject rows = sheetOf(dump(file), 0)[QStringLiteral("rows")].toObject();
    auto height = [&](int r) { return rows[QString::number(r)].toArray()[0].toInt(); };
    // Together the two rows hold every line; the check after it requires that they split the
    // height evenly, differing by at most one twip.
    EXPECT_GE(height(2) + height(3), lines * line);
    EXPECT_LE(std::abs(height(2) - height(3)), 1);  // shared alike
    // 1.5 * 260 = 390, rounded with lround the same way the writer is expected to round it.
    EXPECT_EQ(height(6), int(std::lround(1.5 * line)));
    EXPECT_GE(height(6) + height(7), lines * line);
}

// Texts are written without control characters other than tab and line
// feed; a carriage return ends a line. Gnumeric takes them without a word.
TEST_F(XlsWriterTest, TextsAreWrittenWithoutControlCharacters) {
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Teks"));
    const struct {
        QString written, stored;
    } cases[] = {
        {QStringLiteral("a\x01" "b\x1F" "c"), QStringLiteral("abc")},
        {QStringLiteral("kolom\tkedua"), QStringLiteral("kolom\tkedua")},
        {QStringLiteral("baris 1\r\nbaris 2\rbaris 3\nbaris 4"), QStringLiteral("baris 1\nbaris 2\nbaris 3\nbaris 4")},
        {QString(QChar(0)) + QStringLiteral("\x07\x1B"), QString()},
        {QStringLiteral("Galian – tanah\x0B"), QStringLiteral("Galian – tanah")},
    };
    for (int r = 0; r < int(std::size(cases)); ++r) {
        s.writeText(r, 0, cases[r].written);
        EXPECT_EQ(s.text(r, 0), cases[r].stored) << r;
    }
    // The limit counts the characters that are stored.
    EXPECT_NO_THROW(s.writeText(10, 0, QString(32767, QLatin1Char('x')) + QStringLiteral("\x01\x02")));
    const QString file = path(QStringLiteral("kendali.xls"));
    book.save(file);

    const QJsonObject d = dump(file);
    for (int r = 0; r < int(std::size(cases)); ++r) {
        if (cases[r].stored.isEmpty()) continue;
        EXPECT_EQ(cellOf(d, 0, r, 0)[QStringLiteral("v")].toString(), cases[r].stored) << r;
    }
    // Gnumeric complains of a control character when it saves in its own
    // format.
    QProcess p;
    p.start(QStringLiteral("ssconvert"),
            {QStringLiteral("-T"), QStringLiteral("Gnumeric_XmlIO:sax"), file, path(QStringLiteral("kendali.gnumeric"))});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString messages = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    // Gnumeric's complaint is matched by its text in the combined error and normal output.
    EXPECT_FALSE(messages.contains(QStringLiteral("Unknown char"))) << messages.toStdString();
}

// Ranges merged in any order, some over others: each new range replaces the
// ranges it overlaps, whatever came before, as a plain search over every
// range would have it.
TEST(XlsMerges, ARangeReplacesTheRangesItOverlaps) {
    XlsWorkbook book;
    XlsWorksheet& s = book.addWorksheet(QStringLiteral("Data"));
    std::vector<XlsWorksheet::Merge> expected;
    // A fixed seed makes the 3000 ranges the same on every run.
    std::uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of this linear congruential generator
        // repeat with a short period.
        return int((seed >> 16) % std::uint32_t(n));
    };
    for (int i = 0; i < 3000; ++i) {
        // Mostly one row and a few columns, going down the sheet as a
        // document does; now and then a tall range or one back up the sheet.
        const int row1 = i % 50 == 0 ? next(400) : i / 4 + next(3);
        const int row2 = row1 + (i % 37 == 0 ? next(6) : 0);
        const int col1 = next(8), col2 = col1 + next(3);
        // One-cell ranges are skipped, since the writer ignores them (see the formatting test) and
        // the model would otherwise add them.
        if (row1 == row2 && col1 == col2) continue;
        s.mergeCells(row1, col1, row2, col2);
        // Two closed ranges overlap when their row spans and column spans both intersect; every
        // overlapped range is dropped, just as the writer must do.
        std::erase_if(expected, [&](const XlsWorksheet::Merge& o) {
            return o.row1 <= row2 && row1 <= o.row2 && o.col1 <= col2 && col1 <= o.col2;
        });
        // The new range goes to the end, so the model keeps the surviving ranges in their order
        // followed by the newest; merges() is compared against that order below.
        expected.push_back({row1, col1, row2, col2});
        // The size is checked after every range so that the first divergence stops the test with
        // its index.
        ASSERT_EQ(s.merges().size(), expected.size()) << "after range " << i;
    }
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const XlsWorksheet::Merge& a = s.merges()[k];
        const XlsWorksheet::Merge& b = expected[k];
        EXPECT_TRUE(a.row1 == b.row1 && a.col1 == b.col1 && a.row2 == b.row2 && a.col2 == b.col2) << "range " << k;
    }
}
