// The shared workbook setup of the documents: the cell vocabulary, the sheet
// margins, the project header, the two signature blocks and the save rule.
// The cells are checked in memory, and a whole workbook is written and read
// back by FreeXL (values) and python3-xlrd (fonts, fills, borders, formats,
// merges, widths, heights, and the margin records of the raw stream).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "core/globals.h"
#include "documents/paper/xls_setup.h"
#include "platform/xls_reader.h"
#include "tests/core/import_fixture.h"
#include "tests/support/scripted_dialogs.h"

using namespace xls;

namespace {

// Each test runs inside its own temporary directory with one company, signer, title and project
// record, so the save tests and the signature writers see known data; TearDown frees the workbook
// and restores every global it touched.
class Setup : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = QDir::currentPath();
        // Saves write relative names, so this keeps every file the tests produce inside dir_ and
        // lets the checks list the directory.
        QDir::setCurrent(dir_.path());
        TanggalLine = QStringLiteral("Makassar, 5 Maret 2014");
        PerusahaanRec.assign(1, TATM{});
        PerusahaanRec[0].Uraian = QStringLiteral("CV Maju Jaya");
        PenandaTanganRec.assign(1, TATM{});
        PenandaTanganRec[0].Uraian = QStringLiteral("Budi Santoso");
        JabatanRec.assign(1, TATM{});
        JabatanRec[0].Uraian = QStringLiteral("Direktur");
        Proyek.assign(1, TVorb{});
        ViewMode = 10;
        CurY = CurX = 0;
    }
    void TearDown() override {
        FreeXlsBook();
        ProgressSignersProvider = nullptr;
        ViewMode = 0;
        TanggalLine.clear();
        // Puts back one empty entry per record list, undoing both SetUp's names and the cleared
        // lists of EmptyCompanyRecordsKeepTheShape.
        for (auto* l : {&PerusahaanRec, &PenandaTanganRec, &JabatanRec}) l->assign(1, TATM{});
        Proyek.assign(1, TVorb{});
        QDir::setCurrent(old_);
    }
    // Creates the book and one sheet named Lembar, so XlsSheet is set before any writer runs.
    static void NewSheet() {
        CreateXlsBook(XlsDefaultFontName(), 10);
        AddXlsSheet(QStringLiteral("Lembar"));
    }
    static QString Text(int r, int c) { return XlsSheet->text(r, c); }
    static HAlign HA(int r, int c) { return XlsSheet->format(r, c).hAlign; }
    // A cell without its own font uses the book's default, so Style reports the style it will be
    // shown in either way.
    static unsigned Style(int r, int c) {
        const CellFormat f = XlsSheet->format(r, c);
        return f.font ? f.font->style : XlsBook->defaultFont().style;
    }

    ScriptedDialogs dialogs;
    QTemporaryDir dir_;
    QString old_;
};

}  // namespace

TEST_F(Setup, SignatureBlockOfTheCompany) {
    NewSheet();
    // With CurY at 20 the block fills rows 22 to 28: date, company, three empty rows for the
    // signature, signer and title; CurY ends on the last row written.
    CurY = 20;
    CurX = 3;
    WriteSheetSignature();
    EXPECT_EQ(Text(22, 3), "Makassar, 5 Maret 2014");  // D23
    EXPECT_EQ(Text(23, 3), "CV Maju Jaya");            // D24
    EXPECT_EQ(Text(27, 3), "Budi Santoso");            // D28
    EXPECT_EQ(Text(28, 3), "Direktur");                // D29
    EXPECT_EQ(Style(27, 3), unsigned(Bold | Underline));
    EXPECT_EQ(Style(28, 3), unsigned(Regular));
    for (int r = 22; r <= 28; ++r) EXPECT_EQ(HA(r, 3), HAlign::Center) << r;
    EXPECT_EQ(XlsSheet->cellType(24, 3), XlsWorksheet::CellType::Blank);  // centred, empty
    // Column 7 stays untouched in this view mode; only the progress view adds signer columns
    // beside the company block.
    EXPECT_EQ(XlsSheet->cellType(22, 7), XlsWorksheet::CellType::None);   // no progress columns
    EXPECT_EQ(XlsSheet->cellType(29, 3), XlsWorksheet::CellType::None);
    EXPECT_EQ(CurY, 28);
    EXPECT_EQ(CurX, 3);
}

TEST_F(Setup, SignatureBlockOfTheProgressReports) {
    NewSheet();
    // View mode 100 adds two signer columns, at CurX plus 4 and plus 8, each with a title on the
    // block's second row and name and number on its last two.
    ViewMode = 100;
    ProgressSignersProvider = [] {
        return TProgressSigners{"Andi PPTK", "19700101 1", "Rudi Pengawas", "19800202 2"};
    };
    CurY = 20;
    CurX = 3;
    WriteSheetSignature();
    const struct {
        int row, col;
        const char* text;
        bool boldUnderline;
    } cells[] = {
        {23, 7, "PPTK", false},  {27, 7, "Andi PPTK", true},      {28, 7, "19700101 1", false},
        {23, 11, "Pengawas Lapangan", false}, {27, 11, "Rudi Pengawas", true}, {28, 11, "19800202 2", false},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(Text(c.row, c.col), c.text);
        EXPECT_EQ(HA(c.row, c.col), HAlign::Center);
        EXPECT_EQ(Style(c.row, c.col), c.boldUnderline ? unsigned(Bold | Underline) : unsigned(Regular));
    }
    EXPECT_EQ(Text(27, 3), "Budi Santoso");
    EXPECT_EQ(CurY, 28);
    // CurX ends on the rightmost column written, 3 + 8 = 11.
    EXPECT_EQ(CurX, 11);

    // without the progress window the four texts are empty; the block keeps its shape
    ProgressSignersProvider = nullptr;
    // From CurY 40 and CurX 0 the titles land on row 43 and the columns at 4 and 8.
    CurY = 40;
    CurX = 0;
    WriteSheetSignature();
    EXPECT_EQ(Text(43, 4), "PPTK");
    EXPECT_EQ(Text(47, 4), "");
    EXPECT_EQ(Text(48, 8), "");
    EXPECT_EQ(CurX, 8);
}

TEST_F(Setup, EmptyCompanyRecordsKeepTheShape) {
    NewSheet();
    // Cleared lists and an empty date still give the full block: the signer's row 7 is written
    // empty but keeps its bold underlined style, and CurY still advances by 8.
    for (auto* l : {&PerusahaanRec, &PenandaTanganRec, &JabatanRec}) l->clear();
    TanggalLine.clear();
    CurY = 0;
    CurX = 1;
    WriteSheetSignature();
    EXPECT_EQ(Text(7, 1), "");
    EXPECT_EQ(Style(7, 1), unsigned(Bold | Underline));
    EXPECT_EQ(CurY, 8);
}

TEST_F(Setup, BidderSignatureBlock) {
    NewSheet();
    CurY = 20;
    CurX = 2;
    WriteSheetBidderSignature();
    // The bidder block leaves dotted blanks for place and date, company, and name, all centred and
    // regular, on the same rows as the company block.
    EXPECT_EQ(Text(22, 2), ".........,................");
    EXPECT_EQ(Text(23, 2), "CV/PT ......................");
    EXPECT_EQ(Text(27, 2), "..........................");
    EXPECT_EQ(Text(28, 2), BidderTitleText());
    EXPECT_FALSE(BidderTitleText().isEmpty());
    for (int r = 22; r <= 28; ++r) {
        EXPECT_EQ(HA(r, 2), HAlign::Center) << r;
        EXPECT_EQ(Style(r, 2), unsigned(Regular)) << r;
    }
    EXPECT_EQ(CurY, 28);
    EXPECT_EQ(CurX, 2);
}

TEST_F(Setup, ProjectHeaderRows) {
    // Each case lists the label and value rows expected from row 12; Kegiatan appears only when
    // Pendahulu is filled, so the block is three rows or two.
    const struct {
        const char* kegiatan;
        int endY;
        std::vector<std::pair<const char*, const char*>> rows;  // from row 12
    } cases[] = {
        {"Rehab Sekolah", 14, {{"Kegiatan", ": Rehab Sekolah"}, {"Pekerjaan", ": Gedung A"}, {"Lokasi", ": Gowa"}}},
        {"", 13, {{"Pekerjaan", ": Gedung A"}, {"Lokasi", ": Gowa"}}},
    };
    for (const auto& c : cases) {
        NewSheet();
        Proyek[0].Pendahulu = c.kegiatan;
        Proyek[0].Uraian = "Gedung A";
        Proyek[0].Ekstra2 = "Gowa";
        CurY = 12;
        CurX = 2;
        // Labels go one column left of CurX and the values, prefixed with a colon, into CurX; CurY
        // ends on the last row written, 14 for three rows and 13 for two.
        WriteSheetProjectHeader(1);
        for (int i = 0; i < int(c.rows.size()); ++i) {
            EXPECT_EQ(Text(12 + i, 1), c.rows[i].first);
            EXPECT_EQ(Text(12 + i, 2), c.rows[i].second);
            EXPECT_EQ(XlsSheet->format(12 + i, 2), CellFormat{});  // no font or alignment
        }
        // The row just past the block stays empty, so a blank Kegiatan shifts the rows up instead
        // of leaving a gap.
        EXPECT_EQ(XlsSheet->cellType(12 + int(c.rows.size()), 1), XlsWorksheet::CellType::None);
        EXPECT_EQ(CurY, c.endY);
    }
}

TEST_F(Setup, SheetNamesAreNeverAltered) {
    CreateXlsBook();
    AddXlsSheet("RAB");
    // Brackets, a slash, an empty name, 32 characters and a name equal to RAB apart from case are
    // each refused with an XlsError naming the input, never altered into a valid name.
    for (const char* bad : {"Data[1]", "a/b", "", "1234567890123456789012345678901x", "rab"}) {
        try {
            AddXlsSheet(bad);
            ADD_FAILURE() << bad;
        } catch (const XlsError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("\"%1\" is not a valid worksheet name.").arg(bad));
        }
    }
    // The refusals add no sheet and leave the current sheet on RAB.
    EXPECT_EQ(XlsBook->worksheetCount(), 1);
    EXPECT_EQ(XlsSheet->name(), "RAB");
    // FreeXlsBook clears both globals, after which writing a cell throws rather than touching a
    // freed sheet.
    FreeXlsBook();
    EXPECT_EQ(XlsBook, nullptr);
    EXPECT_EQ(XlsSheet, nullptr);
    EXPECT_THROW(XlsText(0, 0, "x"), XlsError);  // no sheet
}

// ---- The save rule ------------------------------------------------------------------------------

TEST_F(Setup, TheExtensionRule) {
    // The .xls suffix is added unless the name already ends in .xls in any letter case; .xlsx and
    // .xl get it appended, and a dot in a folder name does not count.
    const std::pair<const char*, const char*> cases[] = {
        {"rab", "rab.xls"},          {"rab.xls", "rab.xls"},       {"RAB.XLS", "RAB.XLS"},
        {"rab.Xls", "rab.Xls"},      {"rab.xlsx", "rab.xlsx.xls"}, {"rab.xl", "rab.xl.xls"},
        {"xl", "xl.xls"},            {".xls", ".xls"},             {"a/b.c/rab", "a/b.c/rab.xls"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WithXlsExtension(in), out) << in;
    EXPECT_EQ(XlsExtension(), ".xls");
}

TEST_F(Setup, CancelledSaveWritesNothing) {
    NewSheet();
    dialogs.files = {""};
    // An empty name from the dialog counts as cancelling: the save returns false without a
    // message, still frees the book, and writes no file.
    EXPECT_FALSE(SaveXlsBook("P-01_RAB"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(XlsBook, nullptr);
    EXPECT_EQ(XlsSheet, nullptr);
    EXPECT_TRUE(QDir().entryList(QDir::Files).isEmpty());
}

TEST_F(Setup, SavingReplacesAnEarlierFile) {
    // hasil.xls already exists with other bytes, so reading back baru proves the save replaced it.
    impfx::WriteFileBytes("hasil.xls", "earlier");
    NewSheet();
    XlsText(0, 0, "baru");
    dialogs.files = {"hasil"};
    EXPECT_TRUE(SaveXlsBook("P-01_RAB"));
    // The confirmation is the saved text followed by the absolute path, including the added
    // extension.
    EXPECT_EQ(dialogs.messages, QStringList{XlsSavedMsgText() + QFileInfo("hasil.xls").absoluteFilePath()});
    EXPECT_EQ(XlsBook, nullptr);
    XlsReader r;
    ASSERT_TRUE(r.open("hasil.xls")) << r.errorText().toStdString();
    EXPECT_EQ(r.text(0, 0), "baru");
}

TEST_F(Setup, AFailedSaveKeepsTheEarlierFile) {
    const QByteArray earlier = "the user's earlier workbook";
    impfx::WriteFileBytes("keep.xls", earlier);
    QDir().mkdir("folder.xls");
    const struct {
        const char* what;
        const char* path;
        std::function<void()> build;
    } cases[] = {
        {"no sheet", "keep.xls", [] { CreateXlsBook(); }},
        {"bad margins", "keep.xls", [] { NewSheet(); XlsSheet->pageSetup().leftMm = -5; }},
        {"a folder", "folder.xls", [] { NewSheet(); }},
    };
    // Each failing build throws XlsError out of SaveXlsBook, frees the book, shows no message and
    // leaves keep.xls byte for byte as it was.
    for (const auto& c : cases) {
        c.build();
        dialogs.files = {c.path};
        EXPECT_THROW(SaveXlsBook("x"), XlsError) << c.what;
        EXPECT_EQ(XlsBook, nullptr) << c.what;
        EXPECT_EQ(impfx::FileBytes("keep.xls"), earlier) << c.what;
        EXPECT_TRUE(dialogs.messages.isEmpty()) << c.what;
    }
    // The failed write into folder.xls leaves it a directory.
    EXPECT_TRUE(QFileInfo("folder.xls").isDir());
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{"keep.xls"});  // no temporary left
}

// ---- A whole workbook through two readers ---------------------------------------------------------------

namespace {

// xlrd with formatting_info reports, for each non-empty cell, its type, value, font name, height
// in twentieths of a point, bold, underline and colour, number format, the top, left, right and
// bottom borders, fill, alignment and wrap, then the merges, column widths and row heights of each
// sheet. The raw Workbook stream is walked record by record: a new dict starts at each 0x0809
// record whose second field is 0x10, and the margin and setup records after it fill that dict, so
// raw[0] and raw[1] belong to the two sheets.
const char* kDump = R"PY(
import sys, json, struct
import xlrd
from xlrd import compdoc
path = sys.argv[1]
book = xlrd.open_workbook(path, formatting_info=True)
def rgb(i):
    c = book.colour_map.get(i)
    return list(c) if c else None
out = {'names': book.sheet_names(), 'sheets': []}
f0 = book.font_list[0]
out['default_font'] = [f0.name, f0.height]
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
                't': cell.ctype, 'v': cell.value,
                'font': [f.name, f.height, f.bold, f.underline_type, rgb(f.colour_index)],
                'fmt': book.format_map[xf.format_key].format_str,
                'brd': [xf.border.top_line_style, xf.border.left_line_style,
                        xf.border.right_line_style, xf.border.bottom_line_style],
                'fill': [xf.background.fill_pattern, rgb(xf.background.pattern_colour_index)],
                'ha': xf.alignment.hor_align, 'va': xf.alignment.vert_align,
                'wrap': xf.alignment.text_wrapped,
            }
    out['sheets'].append({
        'cells': cells,
        'merged': sorted([list(m) for m in sh.merged_cells]),
        'cols': {str(k): v.width for k, v in sh.colinfo_map.items()},
        'rows': {str(k): v.height for k, v in sh.rowinfo_map.items()},
    })
stream = compdoc.CompDoc(open(path, 'rb').read()).get_named_stream('Workbook')
raw = []
pos = 0
while pos + 4 <= len(stream):
    rc, ln = struct.unpack('<HH', stream[pos:pos + 4])
    d = stream[pos + 4:pos + 4 + ln]
    pos += 4 + ln
    if rc == 0x0809:
        if struct.unpack('<H', d[2:4])[0] == 0x10:
            raw.append({})
        continue
    if not raw:
        continue
    if rc in (0x26, 0x27, 0x28, 0x29):
        raw[-1][{0x26: 'left', 0x27: 'right', 0x28: 'top', 0x29: 'bottom'}[rc]] = struct.unpack('<d', d)[0]
    elif rc == 0xA1:
        fields = struct.unpack('<HHHHHHHHddH', d)
        raw[-1]['header'] = fields[8]
        raw[-1]['footer'] = fields[9]
        raw[-1]['scale'] = fields[1]
out['raw'] = raw
print(json.dumps(out))
)PY";

// Cells are keyed "r,c"; an absent cell yields an empty object, so a missing cell fails the checks
// by comparing as zero or empty.
QJsonObject CellOf(const QJsonObject& d, int sheet, int r, int c) {
    return d["sheets"].toArray()[sheet].toObject()["cells"].toObject()[QStringLiteral("%1,%2").arg(r).arg(c)].toObject();
}

}  // namespace

TEST_F(Setup, AWholeWorkbookReadsBack) {
    Proyek[0].Pendahulu = "Rehab";
    Proyek[0].Uraian = "Gedung";
    Proyek[0].Ekstra2 = "Makassar";
    CreateXlsBook(XlsDefaultFontName(), 10);
    AddXlsSheet("RAB");
    // Only this first sheet gets SetSheetMargins; the second keeps the writer's defaults, checked
    // at the end.
    SetSheetMargins();
    XlsTitle(0, 0, "RENCANA ANGGARAN BIAYA", 14);
    // Row 0 columns 0 to 7 merged; xlrd reports it with exclusive ends as 0, 1, 0, 8.
    XlsMerge(0, 0, 0, 7);
    XlsCenter(0, 0);
    CurY = 2;
    CurX = 2;
    // From CurY 2 the header fills rows 2 to 4 with labels in column 1 and values in column 2.
    WriteSheetProjectHeader(1);
    XlsText(6, 0, "No");
    XlsYellow(6, 0);
    XlsAllBorders(6, 0);
    XlsWrap(6, 0);
    XlsVAlign(6, 0, VAlign::Center);
    // Only the top and bottom edges, which xlrd lists in the order top, left, right, bottom as 1,
    // 0, 0, 1.
    XlsBorders(7, 0, Top | Bottom);
    XlsNumber(7, 0, 1);
    XlsNumber2(7, 4, 2.5);
    XlsNumber4(7, 5, 0.12345);
    XlsMoney(7, 7, 1234567.891);
    XlsHAlign(7, 7, HAlign::Right);
    XlsText(8, 0, "besar");
    XlsFontSize(8, 0, 12);
    XlsColumnWidth(1, 35);
    XlsRowHeight(6, 2);
    // Read before saving, so row 6's height, set to two lines, can be compared with twice this
    // value.
    const int lineTwips = XlsBook->lineHeightTwips();
    CurY = 10;
    CurX = 5;
    // The company block from CurY 10 fills rows 12 to 18 in column 5.
    WriteSheetSignature();
    AddXlsSheet("Lelang");
    CurY = 0;
    CurX = 2;
    WriteSheetBidderSignature();
    dialogs.files = {"hasil"};
    ASSERT_TRUE(SaveXlsBook("P-01_RAB"));
    const QString path = QFileInfo("hasil.xls").absoluteFilePath();

    // FreeXL
    XlsReader freexl;
    ASSERT_TRUE(freexl.open(path)) << freexl.errorText().toStdString();
    EXPECT_EQ(freexl.sheetNames(), (QStringList{"RAB", "Lelang"}));
    EXPECT_EQ(freexl.text(0, 0), "RENCANA ANGGARAN BIAYA");
    EXPECT_EQ(freexl.text(2, 1), "Kegiatan");
    EXPECT_EQ(freexl.text(4, 2), ": Makassar");
    EXPECT_EQ(freexl.number(7, 7), 1234567.891);
    EXPECT_EQ(freexl.number(7, 5), 0.12345);
    EXPECT_EQ(freexl.text(12, 5), "Makassar, 5 Maret 2014");
    EXPECT_EQ(freexl.text(13, 5), "CV Maju Jaya");
    EXPECT_EQ(freexl.text(17, 5), "Budi Santoso");
    EXPECT_EQ(freexl.text(18, 5), "Direktur");
    freexl.close();

    // python3-xlrd
    const QJsonObject d = impfx::RunPython(kDump, {path});
    EXPECT_EQ(d["default_font"].toArray()[0].toString(), "Calibri");
    // Height in twentieths of a point: 10 points is 200, and the 14-point title below is 280.
    EXPECT_EQ(d["default_font"].toArray()[1].toInt(), 200);
    const QJsonArray titleFont = CellOf(d, 0, 0, 0)["font"].toArray();
    EXPECT_EQ(titleFont[0].toString(), "Calibri");
    EXPECT_EQ(titleFont[1].toInt(), 280);
    EXPECT_EQ(titleFont[2].toInt(), 1);
    EXPECT_EQ(titleFont[4].toArray(), (QJsonArray{0, 0, 0}));
    // In xlrd's alignment codes 2 is centred and, below, 3 is right.
    EXPECT_EQ(CellOf(d, 0, 0, 0)["ha"].toInt(), 2);
    // One merged range: a list holding one list (spelled out, as braces
    // around a single QJsonArray may also read as a copy of it).
    QJsonArray merged;
    merged.append(QJsonArray{0, 1, 0, 8});
    EXPECT_EQ(d["sheets"].toArray()[0].toObject()["merged"].toArray(), merged);

    const QJsonObject head = CellOf(d, 0, 6, 0);
    // Fill pattern 1 with a pure yellow pattern colour, as XlsYellow set.
    EXPECT_EQ(head["fill"].toArray(), (QJsonArray{1, QJsonArray{255, 255, 0}}));
    EXPECT_EQ(head["brd"].toArray(), (QJsonArray{1, 1, 1, 1}));
    EXPECT_EQ(head["wrap"].toInt(), 1);
    EXPECT_EQ(head["va"].toInt(), 1);
    EXPECT_EQ(CellOf(d, 0, 7, 0)["brd"].toArray(), (QJsonArray{1, 0, 0, 1}));
    EXPECT_EQ(CellOf(d, 0, 7, 0)["fmt"].toString(), "General");
    EXPECT_EQ(CellOf(d, 0, 7, 4)["fmt"].toString(), "#,##0.00");
    EXPECT_EQ(CellOf(d, 0, 7, 5)["fmt"].toString(), "#,##0.0000");
    // XlsMoney shows whole thousands-separated figures while the stored value keeps 1234567.891,
    // as FreeXL read it.
    EXPECT_EQ(CellOf(d, 0, 7, 7)["fmt"].toString(), "#,##0");
    EXPECT_EQ(CellOf(d, 0, 7, 7)["ha"].toInt(), 3);
    EXPECT_EQ(CellOf(d, 0, 8, 0)["font"].toArray()[1].toInt(), 240);
    EXPECT_EQ(CellOf(d, 0, 8, 0)["font"].toArray()[0].toString(), "Calibri");

    const QJsonObject sheet0 = d["sheets"].toArray()[0].toObject();
    const int width = sheet0["cols"].toObject()["1"].toInt();
    // xlrd widths are in 1/256 of a character, so 35 characters is about 8960, within one
    // character.
    EXPECT_NEAR(width, 35 * 256, 256);
    EXPECT_EQ(sheet0["rows"].toObject()["6"].toInt(), 2 * lineTwips);

    // the signature block: centred, the signer bold and underlined
    for (int r = 12; r <= 18; ++r) EXPECT_EQ(CellOf(d, 0, r, 5)["ha"].toInt(), 2) << r;
    const QJsonArray signer = CellOf(d, 0, 17, 5)["font"].toArray();
    // The signer row's font is bold and single-underlined; the title row below is not bold.
    EXPECT_EQ(signer[2].toInt(), 1);
    EXPECT_EQ(signer[3].toInt(), 1);
    EXPECT_EQ(CellOf(d, 0, 18, 5)["font"].toArray()[2].toInt(), 0);
    EXPECT_EQ(CellOf(d, 1, 3, 2)["v"].toString(), "CV/PT ......................");
    EXPECT_EQ(CellOf(d, 1, 8, 2)["ha"].toInt(), 2);

    // margins in inches: left 20, right 10, top 20, bottom 20, header 2 mm
    const QJsonObject raw = d["raw"].toArray()[0].toObject();
    // The margin records hold inches, so each millimetre value is divided by 25.4.
    EXPECT_NEAR(raw["left"].toDouble(), 20 / 25.4, 1e-9);
    EXPECT_NEAR(raw["right"].toDouble(), 10 / 25.4, 1e-9);
    EXPECT_NEAR(raw["top"].toDouble(), 20 / 25.4, 1e-9);
    EXPECT_NEAR(raw["bottom"].toDouble(), 20 / 25.4, 1e-9);
    EXPECT_NEAR(raw["header"].toDouble(), 2 / 25.4, 1e-9);
    EXPECT_NEAR(raw["footer"].toDouble(), 0.5, 1e-9);  // default kept
    // SetSheetMargins keeps the scaling of 100 %; the writer lowers it as
    // this sheet's 91 characters of Calibri 10 are wider than A4 between
    // the margins as Gnumeric counts them (6 points a character: 546 > 510).
    EXPECT_LT(raw["scale"].toInt(), 100);
    EXPECT_GE(raw["scale"].toInt(), 90);
    // the second sheet kept the platform's margins
    const QJsonObject raw1 = d["raw"].toArray()[1].toObject();
    // Without SetSheetMargins the header margin stays at half an inch.
    EXPECT_NEAR(raw1["header"].toDouble(), 0.5, 1e-9);
}
