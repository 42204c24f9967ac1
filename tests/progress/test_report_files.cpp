// The progress reports written to files, read back by independent readers:
// the weekly and daily workbooks and the cover page (xlrd with formatting,
// FreeXL through our reader, ssconvert), the realised S-curve as workbooks
// (FreeXL) and as PDF (pdfinfo, pdftotext).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "documents/paper/xls_setup.h"
#include "platform/xls_reader.h"
#include "platform/xls_text_layout.h"
#include "progress/cover_page.h"
#include "progress/daily_xls.h"
#include "progress/report_run.h"
#include "progress/scurve_outputs.h"
#include "progress/weekly_xls.h"
#include "tests/progress/report_fixture.h"
#include "tests/schedule/schedule_export_fixture.h"

using namespace reportfx;

namespace {

// Every cell xlrd reads (with formatting): value, borders, font, alignment;
// and the merged ranges, per sheet.
const char* kDump = R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = []
for s in b.sheets():
    cells = []
    for r in range(s.nrows):
        for c in range(s.row_len(r)):
            cell = s.cell(r, c)
            xf = b.xf_list[cell.xf_index]
            f = b.font_list[xf.font_index]
            bo = xf.border
            sides = (1 if bo.top_line_style else 0) | (2 if bo.left_line_style else 0) | \
                    (4 if bo.right_line_style else 0) | (8 if bo.bottom_line_style else 0)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) and sides == 0:
                continue
            cells.append([r, c, cell.ctype, cell.value, sides, f.height // 20, f.bold, f.underline_type,
                          xf.alignment.hor_align, xf.alignment.text_wrapped])
    out.append({"name": s.name, "cells": cells, "merges": [list(m) for m in s.merged_cells]})
print(json.dumps(out))
)PY";

// Holds one cell as kDump outputs it. sides is the mask kDump builds (1 top, 2 left, 4 right, 8
// bottom, so 15 means a full box), and size is the font height in points.
struct XCell {
    int type = 0;  // xlrd: 0 empty, 1 text, 2 number, 6 blank
    QVariant value;
    unsigned sides = 0;
    int size = 0;
    bool bold = false, underline = false;
    int hAlign = 0;
    bool wrap = false;
};

struct XSheet {
    QString name;
    std::map<std::pair<int, int>, XCell> cells;
    QList<QList<int>> merges;
    // Cells that kDump skipped (empty and without borders) come back as a default XCell: type 0
    // and no sides.
    XCell at(int r, int c) const {
        const auto it = cells.find({r, c});
        return it == cells.end() ? XCell{} : it->second;
    }
    // A cell that is not a number returns -1e9, a value no equality check expects, and one that
    // falls below any threshold check.
    double number(int r, int c) const { return at(r, c).type == 2 ? at(r, c).value.toDouble() : -1e9; }
    QString text(int r, int c) const { return at(r, c).type == 1 ? at(r, c).value.toString() : QString(); }
    bool empty(int r, int c) const { return at(r, c).type == 0 || at(r, c).type == 6; }
    // xlrd lists merged ranges as first row, row after last, first column, column after last. The
    // inclusive corners are shifted by one here, so merged(0, 0, 0, 10) looks for {0, 1, 0, 11}.
    bool merged(int r1, int c1, int r2, int c2) const {
        return merges.contains(QList<int>{r1, r2 + 1, c1, c2 + 1});
    }
};

std::vector<XSheet> ReadBack(const QString& file) {
    // Runs kDump under xlrd on the file. If xlrd fails, the output does not parse, and the empty
    // array gives no sheets.
    const schedfx::ToolResult r = schedfx::Xlrd(QString::fromLatin1(kDump), file);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<XSheet> out;
    for (const QJsonValue& sv : QJsonDocument::fromJson(r.out).array()) {
        XSheet s;
        const QJsonObject o = sv.toObject();
        s.name = o["name"].toString();
        for (const QJsonValue& cv : o["cells"].toArray()) {
            const QJsonArray a = cv.toArray();
            XCell x;
            // These array positions follow the order of kDump's append: row, column, type, value,
            // sides, size, bold, underline, alignment, wrap.
            x.type = a[2].toInt();
            x.value = a[3].toVariant();
            x.sides = unsigned(a[4].toInt());
            x.size = a[5].toInt();
            x.bold = a[6].toInt() != 0;
            x.underline = a[7].toInt() != 0;
            x.hAlign = a[8].toInt();
            x.wrap = a[9].toInt() != 0;
            // Cells are keyed by (row, column), so at() can find any cell directly.
            s.cells[{a[0].toInt(), a[1].toInt()}] = x;
        }
        for (const QJsonValue& m : o["merges"].toArray()) {
            QList<int> l;
            // Each merged range is read as its four xlrd bounds, in the order merged() compares
            // them.
            for (const QJsonValue& v : m.toArray()) l << v.toInt();
            s.merges << l;
        }
        out.push_back(s);
    }
    return out;
}

// Column widths (1/256 character) and row heights (1/20 point) of every
// sheet, by xlrd.
const char* kRoom = R"PY(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
print(json.dumps([{'cols': {str(c): i.width for c, i in s.colinfo_map.items()},
                   'rows': {str(r): i.height for r, i in s.rowinfo_map.items()}} for s in b.sheets()]))
)PY";

QJsonArray Room(const QString& file) {
    // The JSON has one object per sheet. Its column and row keys are strings, so callers look them
    // up with QString::number.
    const schedfx::ToolResult r = schedfx::Xlrd(QString::fromLatin1(kRoom), file);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).array();
}

// ssconvert opens the workbook without complaint.
void OpensInGnumeric(const QString& file, const QString& csv) {
    // ssconvert writes a CSV copy; a zero exit code and the CSV file existing count as the
    // workbook opening.
    const schedfx::ToolResult r = schedfx::Run(QStringLiteral("ssconvert"), {file, csv});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(csv));
}

void Prepare() {
    Harian1();
    // Because this is an ASSERT inside a void helper, a failed balance ends only this helper, not
    // the test that called it.
    ASSERT_TRUE(ComputeMaterialBalance());
}

}  // namespace

TEST_F(Reports, WeeklyWorkbooks) {
    Prepare();
    // One workbook is written per week, named by the chosen base, the week's Roman numeral and its
    // first day, and the function returns the last file.
    const QString last = WriteWeeklyWorkbooks(path(QStringLiteral("Laporan")), MainData());
    EXPECT_EQ(QFileInfo(last).fileName(), QStringLiteral("Laporan_II Mar-11-2024.xls"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Laporan_I Mar-04-2024.xls"))));
    // The run leaves the last file in TempText2 and the chosen base in ProgressTitle.
    EXPECT_EQ(TempText2, last);
    EXPECT_EQ(ProgressTitle, path(QStringLiteral("Laporan")));

    // FreeXL, through our reader: the first sheet.
    xls::XlsReader reader;
    ASSERT_TRUE(reader.open(last)) << reader.errorText().toStdString();
    EXPECT_EQ(reader.sheetNames(), QStringList({"Mgg Utama", "Mgg Material", "Pengantar Mingguan"}));
    const double row11[] = {2, 5, 4, 10, 6, 15};
    // These are columns 5 to 10 of the first item row on the main sheet.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(reader.number(11, 5 + i), row11[i]) << i;
    for (const auto& [col, v] : std::vector<std::pair<int, double>>{{4, 100}, {6, 25}, {8, 30}, {10, 55}})
        EXPECT_EQ(reader.number(14, col), v) << col;
    // In the same column, the division's numeral is written as text and the item row's number as a
    // number.
    EXPECT_EQ(reader.text(10, 0), QStringLiteral("I"));  // a division's Roman numeral stays text
    EXPECT_EQ(reader.cell(11, 0).type, xls::XlsReader::CellType::Number);

    // xlrd, with formatting: all three sheets.
    const std::vector<XSheet> book = ReadBack(last);
    ASSERT_EQ(book.size(), 3u);
    const XSheet& main = book[0];
    EXPECT_EQ(main.text(0, 0), QStringLiteral("LAPORAN KEMAJUAN PROYEK MINGGUAN"));
    EXPECT_EQ(main.at(0, 0).size, 16);
    EXPECT_TRUE(main.at(0, 0).bold);
    EXPECT_TRUE(main.merged(0, 0, 0, 10));
    // Week II runs from 11 to 13 March, the three days the rain table lists below.
    EXPECT_EQ(main.text(6, 2), QStringLiteral(": II Tgl. 11 Maret 2024 s/d 13 Maret 2024"));
    EXPECT_TRUE(main.merged(8, 2, 9, 3));
    EXPECT_EQ(main.at(8, 0).sides, 15u);
    EXPECT_EQ(main.at(14, 10).sides, 15u);
    EXPECT_EQ(main.text(14, 1), QStringLiteral("Jumlah"));
    // The signature block two rows below the total.
    EXPECT_EQ(main.text(16, 8), QStringLiteral("Sleman, 13 Maret 2024"));
    EXPECT_EQ(main.text(22, 1), QStringLiteral("Budi"));
    EXPECT_TRUE(main.at(22, 1).bold && main.at(22, 1).underline);
    EXPECT_EQ(main.text(31, 8), QStringLiteral("Direktur"));

    const XSheet& material = book[1];
    // This is the first material row, read across the week's columns; column 5 is blank.
    EXPECT_EQ(material.number(11, 2), 44);
    EXPECT_EQ(material.number(11, 4), 19);
    EXPECT_TRUE(material.empty(11, 5));
    EXPECT_EQ(material.number(11, 6), 12);
    EXPECT_EQ(material.number(11, 7), 7);
    EXPECT_EQ(material.number(11, 8), 30);
    EXPECT_EQ(material.at(12, 9).sides, 15u);  // the row after the last material is bordered too
    // Labour two rows further down: title 14, headings 15-16, rows from 17.
    EXPECT_EQ(material.text(14, 0), QStringLiteral("DAFTAR TENAGA KERJA DALAM SEMINGGU"));
    EXPECT_EQ(material.number(16, 2), 11);
    EXPECT_EQ(material.number(16, 4), 13);
    EXPECT_TRUE(material.empty(16, 5));
    EXPECT_EQ(material.text(17, 1), QStringLiteral("Pekerja"));
    EXPECT_EQ(material.number(17, 2), 2);
    EXPECT_EQ(material.number(17, 3), 3);
    EXPECT_TRUE(material.empty(17, 4));
    EXPECT_EQ(material.number(17, 9), 5);
    EXPECT_EQ(material.text(18, 1), QStringLiteral("Pelaksana"));
    EXPECT_EQ(material.number(18, 9), 2);
    // Rain: title 21, headings 22-23, three days from 24.
    EXPECT_EQ(material.text(21, 0), QStringLiteral("DAFTAR CURAH HUJAN"));
    EXPECT_EQ(material.at(22, 4).size, 8);
    EXPECT_EQ(material.text(24, 1), QStringLiteral("11-03-2024"));
    EXPECT_EQ(material.text(26, 3), QStringLiteral("Rabu"));
    // Only the three days of week II fill rows 24 to 26, so row 27 is empty.
    EXPECT_TRUE(material.empty(27, 1));
    EXPECT_TRUE(material.merged(24, 1, 24, 2));

    const XSheet& letter = book[2];
    EXPECT_EQ(letter.text(21, 6), QStringLiteral("II Tgl. 11-03-2024 s/d 13-03-2024"));
    // The third figure is the first minus the second: 55.00 - 73.33 = -18.33.
    EXPECT_EQ(letter.text(22, 6), QStringLiteral("55.00 %"));
    EXPECT_EQ(letter.text(23, 6), QStringLiteral("73.33 %"));
    EXPECT_EQ(letter.text(24, 6), QStringLiteral("-18.33 %"));
    EXPECT_EQ(letter.text(24, 7), QStringLiteral("(- berarti Keterlambat)"));
    // This cell has a top border only.
    EXPECT_EQ(letter.at(24, 1).sides, unsigned(xls::Top));
    EXPECT_EQ(letter.at(22, 6).hAlign, 3);  // right
    EXPECT_TRUE(letter.text(20, 0).contains(QStringLiteral("\"Gedung Kantor Desa\" yang dilaksanakan CV Karya Mandiri untuk")));
    EXPECT_EQ(letter.text(41, 0), QStringLiteral("1. Kepala Dinas PU"));
    EXPECT_TRUE(letter.at(35, 8).bold && letter.at(35, 8).underline);

    OpensInGnumeric(last, path(QStringLiteral("mgg.csv")));

    // The print scaling of the first two sheets.
    Prepare();
    SizeWeeklyStock();
    BuildWeeklyRows();
    CurWeek = 0;
    // XlsBookScope provides the XlsBook that the builder fills and the checks below read.
    XlsBookScope scope;
    BuildWeeklyWorkbook(MainData());
    EXPECT_EQ(XlsBook->worksheet(0).pageSetup().scalePercent, 77);
    EXPECT_EQ(XlsBook->worksheet(1).pageSetup().scalePercent, 83);
    EXPECT_EQ(XlsBook->worksheet(2).pageSetup().scalePercent, 100);
}

TEST_F(Reports, DailyWorkbooks) {
    Prepare();
    const QString last = WriteDailyWorkbooks(path(QStringLiteral("Harian P01")), MainData());
    EXPECT_EQ(QFileInfo(last).fileName(), QStringLiteral("Harian P01_Mar-13-2024.xls"));
    // One workbook per day from 4 to 13 March gives ten files.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.xls")}).size(), 10);

    const std::vector<XSheet> wed = ReadBack(path(QStringLiteral("Harian P01_Mar-06-2024.xls")));
    ASSERT_EQ(wed.size(), 1u);
    const XSheet& s = wed[0];
    EXPECT_EQ(s.name, QStringLiteral("Lap Harian"));
    // Excel rows from 1: G13 is (12, 6).
    EXPECT_EQ(s.text(1, 0), QStringLiteral("LAPORAN HARIAN: CV KARYA MANDIRI"));
    EXPECT_EQ(s.text(4, 8), QStringLiteral("Rabu"));
    EXPECT_EQ(s.text(12, 4), QStringLiteral("Semen"));
    // The remaining stock follows previous rest + arrived - used: 29 + 0 - 10 = 19.
    EXPECT_EQ(s.number(12, 6), 29);
    EXPECT_EQ(s.number(12, 7), 0);
    EXPECT_TRUE(s.empty(12, 8));
    EXPECT_EQ(s.number(12, 9), 10);
    EXPECT_EQ(s.number(12, 10), 19);
    EXPECT_EQ(s.number(12, 3), 2);   // D13: the workers
    EXPECT_EQ(s.text(13, 1), QStringLiteral("Pelaksana"));
    EXPECT_EQ(s.number(13, 3), 1);
    // S = 28: the middle block's heading; the equipment and the work below it.
    EXPECT_EQ(s.text(27, 0), QStringLiteral("NO"));
    EXPECT_EQ(s.at(27, 0).sides, 15u);
    EXPECT_EQ(s.text(28, 1), QStringLiteral("Molen"));
    EXPECT_EQ(s.text(28, 4), QStringLiteral("Pekerjaan B.1"));
    // F = 37: the working hours, all cells bordered.
    EXPECT_EQ(s.number(36, 3), 8);
    EXPECT_EQ(s.number(36, 9), 16);
    EXPECT_EQ(s.at(36, 5).sides, 15u);
    EXPECT_TRUE(s.merged(39, 0, 41, 6));
    EXPECT_EQ(s.text(47, 1), QStringLiteral("Budi"));
    EXPECT_TRUE(s.at(48, 1).underline);
    // The title cell is bordered on top, left and bottom, with no right side.
    EXPECT_EQ(s.at(1, 0).sides, unsigned(xls::Top | xls::Left | xls::Bottom));
    EXPECT_EQ(s.at(10, 3).sides, 15u);

    // 7-3: nothing done, "Tidak ada kegiatan" in E of S + 2, no working hours.
    const XSheet idle = ReadBack(path(QStringLiteral("Harian P01_Mar-07-2024.xls")))[0];
    EXPECT_EQ(idle.text(29, 4), NoActivityText());
    EXPECT_EQ(idle.number(12, 3), 0);
    EXPECT_TRUE(idle.empty(36, 3));
    EXPECT_TRUE(idle.empty(13, 1));  // no executor row without workers

    OpensInGnumeric(path(QStringLiteral("Harian P01_Mar-06-2024.xls")), path(QStringLiteral("harian.csv")));
}

TEST_F(Reports, DailyWorkbookManyLabourKindsMoveTheMiddleBlock) {
    // Each added labour kind gets a coefficient on B.1, so it appears in the daily labour rows and
    // pushes the middle block down one row.
    for (int i = 0; i < 14; ++i) {
        const QString kode = QStringLiteral("L%1").arg(i + 10);
        TenagaList.push_back(Price(akTenaga, kode, QStringLiteral("Tukang %1").arg(i), QStringLiteral("OH"), 1000));
        KoefTenagaList.push_back(Koef(akKoefTenaga, QStringLiteral("B.1"), kode, 0.2));
    }
    Prepare();
    WriteDailyWorkbooks(path(QStringLiteral("H")), MainData());
    const XSheet s = ReadBack(path(QStringLiteral("H_Mar-06-2024.xls")))[0];
    EXPECT_EQ(s.text(28, 0), QStringLiteral("NO"));         // S = 29 with fifteen labour kinds
    EXPECT_EQ(s.text(27, 1), QStringLiteral("Pelaksana"));  // the executor row is row 28
}

// Quantities of six digits and more (a delivery of 1,234,567.50 zak) show
// whole in the daily "DATANG" and "SISA" columns and in the weekly
// material sheet: each column is at least as wide as its widest number.
TEST_F(Reports, LargeQuantitiesFitTheirColumns) {
    LoadReportProject(1234567.5);
    Prepare();
    WriteDailyWorkbooks(path(QStringLiteral("Harian P01")), MainData());
    WriteWeeklyWorkbooks(path(QStringLiteral("Laporan")), MainData());
    const xls::Font calibri{QStringLiteral("Calibri"), 10};
    // Works out the columns a number needs: the width of its text in Calibri 10 plus cell padding,
    // divided by the width of one character column.
    auto needed = [&](double value) {
        return (xls::TextWidthPoints(xls::NumberText(value, xls::NumberFormat::Thousands2), calibri) +
                xls::kCellPaddingPoints) /
               xls::ColumnWidthPoints(1, calibri);
    };
    const struct {
        const char* file;
        int sheet, row;
        std::vector<int> cols;
    } cases[] = {
        {"Harian P01_Mar-04-2024.xls", 0, 12, {7, 10}},         // DATANG, SISA
        {"Harian P01_Mar-05-2024.xls", 0, 12, {6, 9, 10}},      // SISA YG LALU, DIPAKAI, SISA
        {"Laporan_I Mar-04-2024.xls", 1, 11, {4, 5, 6, 7, 8}},  // the week's material columns
    };
    for (const auto& c : cases) {
        const QString file = path(QString::fromLatin1(c.file));
        const XSheet s = ReadBack(file)[std::size_t(c.sheet)];
        // Column widths are stored in 1/256 of a character, hence the division by 256 below.
        const QJsonObject cols = Room(file)[c.sheet].toObject()[QStringLiteral("cols")].toObject();
        int large = 0;
        for (int col : c.cols) {
            const double value = s.number(c.row, col);
            // Small values fit any column, so only numbers of six digits or more are checked.
            if (value < 1e5) continue;
            ++large;
            EXPECT_GE(cols[QString::number(col)].toInt() / 256.0, needed(value)) << c.file << " column " << col;
        }
        // At least one large number must have been checked in each file.
        EXPECT_GT(large, 0) << c.file;
    }
}

TEST_F(Reports, CoverWorkbook) {
    const struct {
        const char* chosen;
        const char* written;
    } names[] = {{"Sampul P01", "Sampul P01.xls"}, {"Sampul.XLS", "Sampul.XLS"}};
    // A name without an extension gets ".xls" added, and "Sampul.XLS" is kept unchanged, so the
    // existing extension is matched regardless of case.
    for (const auto& n : names) EXPECT_EQ(QFileInfo(WriteCoverWorkbook(path(QString::fromLatin1(n.chosen)))).fileName(),
                                          QString::fromLatin1(n.written));
    const XSheet s = ReadBack(path(QStringLiteral("Sampul P01.xls")))[0];
    EXPECT_EQ(s.name, QStringLiteral("Sampul"));
    EXPECT_EQ(s.text(3, 3), QStringLiteral("LAPORAN KEMAJUAN PROYEK"));
    EXPECT_EQ(s.at(3, 3).size, 20);
    EXPECT_EQ(s.text(8, 3), QStringLiteral("Gedung Kantor Desa"));
    EXPECT_TRUE(s.at(8, 3).bold);
    EXPECT_EQ(s.text(20, 3), QStringLiteral("KONTRAKTOR PELAKSANA"));
    EXPECT_EQ(s.at(20, 3).size, 14);
    EXPECT_EQ(s.text(23, 3), QStringLiteral("CV Karya Mandiri"));
    EXPECT_EQ(s.text(36, 3), QStringLiteral("2024"));
    EXPECT_EQ(s.at(36, 3).size, 32);
    EXPECT_EQ(s.at(36, 3).hAlign, 2);
    // The box around rows 0..37, columns 0..6.
    const struct {
        int r, c;
        unsigned sides;
    } box[] = {{0, 0, xls::Top | xls::Left}, {0, 3, xls::Top},   {0, 6, xls::Top | xls::Right},
               {20, 0, xls::Left},           {20, 6, xls::Right}, {37, 0, xls::Bottom | xls::Left},
               {37, 4, xls::Bottom},         {37, 6, xls::Bottom | xls::Right}, {20, 3, 0}};
    // Corners carry two sides and edges one, while the interior cell (20, 3) has none.
    for (const auto& b : box) EXPECT_EQ(s.at(b.r, b.c).sides, b.sides) << b.r << "," << b.c;
    // The rows of the 20- and 32-point lines are one line of their font
    // high (1.3 times its size), not cut to the default line of 14 points.
    const QJsonObject rows = Room(path(QStringLiteral("Sampul P01.xls")))[0].toObject()[QStringLiteral("rows")].toObject();
    // Row heights are in 1/20 point, so 1.3 lines of a 20-point font is 20 * 1.3 * 20 = 520 = 20 *
    // 26.
    for (const auto& [row, size] : std::vector<std::pair<int, int>>{{3, 20}, {23, 20}, {36, 32}})
        EXPECT_GE(rows[QString::number(row)].toInt(), size * 26) << row;
    // So high, the box is taller than A4 between the margins: the sheet is
    // fitted to one page.
    XlsBookScope scope;
    // The cover is rebuilt in memory to read its page setup.
    BuildCoverWorkbook();
    const xls::PageSetup& page = XlsBook->worksheet(0).pageSetup();
    EXPECT_TRUE(page.fitToPage);
    EXPECT_EQ(page.fitWidth, 1);
    EXPECT_EQ(page.fitHeight, 1);
}

TEST_F(Reports, ScheduleFilesPlanThenEachWeek) {
    Harian1();
    ViewMode = 100;
    const QString chosen = path(QStringLiteral("TS P01"));
    // The plan is written first, as week " 0" dated 4 March, then one file per week; the function
    // returns the last one.
    const QString lastPdf = WriteProgressSchedules(TScheduleFile::Pdf, chosen);
    EXPECT_EQ(QFileInfo(lastPdf).fileName(), QStringLiteral("TS P01_II Mar-11-2024.pdf"));
    const QString plan = path(QStringLiteral("TS P01_ 0 Mar-04-2024.pdf"));
    const QString week1 = path(QStringLiteral("TS P01_I Mar-04-2024.pdf"));
    ASSERT_TRUE(QFileInfo::exists(plan));
    ASSERT_TRUE(QFileInfo::exists(week1));
    const QString info = schedfx::PdfInfo(lastPdf);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // 1020 points wide; as tall as the bill, or taller where the chart grows
    // to hold the caption down its scale column.
    const auto size = QRegularExpression(QStringLiteral("1020 x (\\d+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GE(size.captured(1).toInt(), 609) << info.toStdString();
    // The realised 30 of week II and the 55 to its end, in week II only.
    const QRegularExpression realised(QStringLiteral("\\b30[.,]00\\b.*\\b55[.,]00\\b"),
                                      QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(schedfx::PdfText(lastPdf).contains(realised));
    EXPECT_FALSE(schedfx::PdfText(week1).contains(QRegularExpression(QStringLiteral("\\b55[.,]00\\b"))));
    EXPECT_FALSE(schedfx::PdfText(plan).contains(QRegularExpression(QStringLiteral("\\b25[.,]00\\b"))));

    // The workbooks follow the same naming as the PDFs.
    const QString lastXls = WriteProgressSchedules(TScheduleFile::Workbook, chosen);
    EXPECT_EQ(QFileInfo(lastXls).fileName(), QStringLiteral("TS P01_II Mar-11-2024.xls"));
    xls::XlsReader reader;
    ASSERT_TRUE(reader.open(lastXls)) << reader.errorText().toStdString();
    // Row 18 holds week I's 25 and week II's 30, and row 19 holds the running total 55.
    EXPECT_EQ(reader.number(18, 6), 25);
    EXPECT_EQ(reader.number(18, 7), 30);
    EXPECT_EQ(reader.number(19, 7), 55);
}
