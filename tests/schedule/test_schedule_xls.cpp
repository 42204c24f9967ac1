/*
 * Exports the schedule workbook through the fixture's scripted dialogs, then reads the written
 * .xls back with xlrd through a Python script. The tests check cell values, solid fills, text
 * rotation and merged ranges at fixed rows and columns. ReadBack turns the script's JSON into one
 * SheetDump per sheet, keyed by (row, column), which the tests query through text, number, fill
 * and rowOf. One test inspects the in-memory sheet from BuildJadwalXls instead of a file, and two
 * run ssconvert to confirm the file also loads outside xlrd. Each export follows the ViewMode,
 * TanggalMulai and MingguRealisasi values the test assigns just before it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <stdexcept>

#include "core/globals.h"
#include "documents/paper/xls_setup.h"
#include "schedule/schedule_export.h"
#include "schedule/schedule_xls.h"
#include "tests/schedule/schedule_export_fixture.h"
#include "tests/support/scripted_dialogs.h"

using namespace schedfx;
using xls::PageSetup;

namespace {

// What xlrd (with formatting info) reads back: every cell with a value or a
// fill, and the merged ranges, per sheet.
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
            fill = None
            if xf.background.fill_pattern == 1:
                fill = b.colour_map.get(xf.background.pattern_colour_index)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK) and fill is None and xf.alignment.rotation == 0:
                continue
            cells.append([r, c, cell.value, list(fill) if fill else None, xf.alignment.rotation])
    out.append({"name": s.name, "cells": cells, "merges": [list(m) for m in s.merged_cells]})
print(json.dumps(out))
)PY";

// One cell as read back; fill is set only when xlrd reports a solid pattern, and rotation is
// xlrd's raw value, 0 when the text is not turned.
struct Cell {
    QVariant value;
    QString fill;  // "r,g,b" or empty
    int rotation = 0;
};

// Cells sit in a std::map keyed by (row, column), so iteration runs row by row, left to right;
// cells the script skipped (empty, unfilled, unrotated) are simply absent.
struct SheetDump {
    QString name;
    std::map<std::pair<int, int>, Cell> cells;
    QList<QList<int>> merges;  // rlo, rhi (exclusive), clo, chi (exclusive)

    // Returns null for an absent cell, which the accessors below turn into a default value.
    const Cell* at(int r, int c) const {
        auto it = cells.find({r, c});
        return it == cells.end() ? nullptr : &it->second;
    }
    QString text(int r, int c) const {
        const Cell* x = at(r, c);
        return x ? x->value.toString() : QString();
    }
    double number(int r, int c) const {
        const Cell* x = at(r, c);
        return x ? x->value.toDouble() : -1;
    }
    QString fill(int r, int c) const {
        const Cell* x = at(r, c);
        return x ? x->fill : QString();
    }
    // Scans in map order, so it returns the topmost row whose cell in column col matches text
    // exactly, or -1 when none does.
    int rowOf(const QString& text, int col) const {
        for (const auto& [rc, cell] : cells)
            if (rc.second == col && cell.value.toString() == text) return rc.first;
        return -1;
    }
};

// Runs kDump on the file and rebuilds each sheet from the JSON entries [row, col, value,
// fill-or-null, rotation].
std::vector<SheetDump> ReadBack(const QString& file) {
    const ToolResult r = Xlrd(QString::fromLatin1(kDump), file);
    // EXPECT rather than ASSERT, so a failed run still returns; output that is not a JSON array
    // yields an empty vector.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    std::vector<SheetDump> out;
    for (const QJsonValue& sv : QJsonDocument::fromJson(r.out).array()) {
        const QJsonObject so = sv.toObject();
        SheetDump s;
        s.name = so.value("name").toString();
        for (const QJsonValue& cv : so.value("cells").toArray()) {
            const QJsonArray a = cv.toArray();
            Cell c;
            c.value = a[2].toVariant();
            if (a[3].isArray()) {
                const QJsonArray f = a[3].toArray();
                // Builds the same "r,g,b" text as kWeekFill, so fills compare as plain strings.
                c.fill = QStringLiteral("%1,%2,%3").arg(f[0].toInt()).arg(f[1].toInt()).arg(f[2].toInt());
            }
            c.rotation = a[4].toInt();
            s.cells[{a[0].toInt(), a[1].toInt()}] = c;
        }
        for (const QJsonValue& mv : so.value("merges").toArray()) {
            QList<int> m;
            for (const QJsonValue& v : mv.toArray()) m << v.toInt();
            s.merges << m;
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Converts the workbook to CSV with ssconvert inside the test directory; a zero exit code is taken
// as the file opening.
bool OpensInGnumeric(const QString& file, const QString& dirPath) {
    const ToolResult r = Run(QStringLiteral("ssconvert"),
                             {file, dirPath + QStringLiteral("/check.csv")});
    return r.exitCode == 0;
}

// Fill expected on every week cell an item is scheduled in, in the "r,g,b" form ReadBack produces.
const QString kWeekFill = QStringLiteral("220,220,22");

class ScheduleXls : public ScheduleDocs {
protected:
    // Queues name as the save dialog's answer, runs the export and expects exactly one message;
    // the returned path has the .xls extension applied, so "jadwal" comes back as "jadwal.xls".
    QString Export(const QString& name) {
        ScriptedDialogs d;
        d.files.push_back(path(name));
        ExportJadwalXls(nullptr);
        EXPECT_EQ(d.messages.size(), 1);
        return WithXlsExtension(path(name));
    }
};

}  // namespace

// 35 days make five week columns, G (6) to K (10), with remarks in L (11); weights are out of 1250
// + 8750 = 10000, so Pengukuran shows 12.5 in column E.
TEST_F(ScheduleXls, AnItemsWeeksAreColouredAndHoldTheirShares) {
    Project(35);
    Division(1, QStringLiteral("A"), QStringLiteral("Persiapan"));
    Item(1, QStringLiteral("A"), QStringLiteral("Pengukuran"), 1250, 2, 3);  // weeks 3..5: I, J, K
    Item(2, QStringLiteral("A"), QStringLiteral("Pagar"), 8750, 0, 1);
    Prepare();
    ViewMode = 1;
    const QString file = Export(QStringLiteral("jadwal"));
    EXPECT_TRUE(file.endsWith(QStringLiteral("jadwal.xls")));
    const std::vector<SheetDump> book = ReadBack(file);
    ASSERT_EQ(book.size(), 1u);
    const SheetDump& s = book[0];
    EXPECT_EQ(s.name, QStringLiteral("Jadwal"));
    const int row = s.rowOf(QStringLiteral("Pengukuran"), 1);
    // Header rows end at 12, division row "I" is 13, and the two items follow at 14 and 15.
    ASSERT_EQ(row, 14);
    EXPECT_EQ(s.text(13, 0), QStringLiteral("I"));
    EXPECT_EQ(s.number(row, 0), 1);
    EXPECT_DOUBLE_EQ(s.number(row, 4), 12.5);
    EXPECT_EQ(s.fill(row, 7), QString());
    // 12.5 over three weeks is 4.1666...; the expected split 4.16, 4.17, 4.17 still sums to
    // exactly 12.50.
    const double shares[] = {4.16, 4.17, 4.17};
    for (int c = 8; c <= 10; ++c) {
        EXPECT_EQ(s.fill(row, c), kWeekFill) << c;
        EXPECT_DOUBLE_EQ(s.number(row, c), shares[c - 8]) << c;
    }
    EXPECT_EQ(s.fill(row, 11), QString());
    EXPECT_EQ(s.fill(row + 1, 6), kWeekFill);  // the second item, week 1 in G

    // Summary rows: 100 in E, the 0 in F, the planned values per week.
    const int r0 = s.rowOf(JadwalSummaryLabel(0), 0);
    ASSERT_EQ(r0, 16);
    EXPECT_EQ(s.number(r0, 4), 100);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.number(r0 + i, 5), 0) << i;
    // The second summary row reaches 100 in the last week (K); the 0.011 tolerance allows for the
    // two-decimal week shares.
    EXPECT_NEAR(s.number(r0 + 1, 10), 100, 0.011);
    // The remarks column (5 weeks: L) down the body rows, turned clockwise.
    EXPECT_EQ(s.text(12, 11), QStringLiteral("Ket"));
    EXPECT_TRUE(s.merges.contains(QList<int>({13, 16, 11, 12})));
    // xlrd reports 180 for text turned 90 degrees downwards (values above 90 mean 90 plus the
    // downward angle); the merge above spans rows 13 to 15, exactly the body rows.
    EXPECT_EQ(s.at(13, 11) ? s.at(13, 11)->rotation : -1, 180);
    // The signature two rows below the summary, in E.
    EXPECT_EQ(s.text(r0 + 5, 4), TanggalLine);
    EXPECT_EQ(s.text(r0 + 10, 4), QStringLiteral("Budi Santoso"));
    EXPECT_TRUE(OpensInGnumeric(file, dir.path()));
}

// 71 days are ten full weeks plus one day, so eleven week columns G..Q, the last labelled by its
// day count, and remarks at 6 + 11 = 17 (R).
TEST_F(ScheduleXls, WeekHeaderOfAProjectWithAPartialLastWeek) {
    Bill(71, 1, 2);
    Prepare();
    ViewMode = 1;
    const SheetDump s = ReadBack(Export(QStringLiteral("jadwal71.xls")))[0];
    for (int w = 1; w <= 10; ++w) EXPECT_EQ(s.number(12, w + 5), w) << w;
    EXPECT_EQ(s.text(12, 16), QStringLiteral("1 hr"));          // Q: the eleventh week, 1 day
    EXPECT_EQ(s.text(12, 17), QStringLiteral("Ket"));           // R
    EXPECT_EQ(s.text(10, 6), JadwalDurasiText(71));
    EXPECT_EQ(s.text(11, 6), QStringLiteral("Minggu Ke"));
    EXPECT_TRUE(s.merges.contains(QList<int>({0, 1, 0, 18})));   // the title over A..R
    // "Minggu Ke" on row 11 is merged across all eleven week columns, G (6) through Q (16).
    EXPECT_TRUE(s.merges.contains(QList<int>({11, 12, 6, 17})));
    EXPECT_EQ(s.text(2, 1), QStringLiteral("Kegiatan"));
    EXPECT_EQ(s.text(5, 4), QStringLiteral(": 2024"));
}

TEST_F(ScheduleXls, WithoutBodyRowsNoRemarksMergeIsMade) {
    // Items under no division are not written; with no division the body
    // is empty and the remarks range would run upwards into the header.
    Project(14);
    Item(1, QStringLiteral("X"), QStringLiteral("Tanpa divisi"), 1000, 0, 2);
    Prepare();
    ViewMode = 1;
    // Builds the workbook in memory with no dialog, so the sheet and its page setup are inspected
    // directly through XlsSheet.
    BuildJadwalXls();
    XlsBookScope scope;
    // 14 days give week columns G and H, so remarks fall in column 8 (I); no merge may lie wholly
    // inside that column.
    for (const auto& m : XlsSheet->merges()) EXPECT_FALSE(m.col1 == 8 && m.col2 == 8) << m.row1 << ".." << m.row2;
    EXPECT_EQ(XlsSheet->text(13, 0), JadwalSummaryLabel(0));
    EXPECT_EQ(XlsSheet->text(12, 8), QStringLiteral("Ket"));
    // Landscape, fitted to the page's width and as long as it needs, the
    // sheet margins with 10 mm at the bottom.
    const PageSetup& page = XlsSheet->pageSetup();
    EXPECT_TRUE(page.landscape);
    EXPECT_TRUE(page.fitToPage);
    EXPECT_EQ(page.fitWidth, 1);
    // A fit height of 0 leaves the page count down the sheet open while the width is held to one
    // page.
    EXPECT_EQ(page.fitHeight, 0);
    EXPECT_EQ(page.leftMm, 20);
    EXPECT_EQ(page.bottomMm, 10);
}

// ViewMode 100 takes the progress path: no save dialog and no message, and the file name joins
// ProgressTitle, a week label and that week's start date.
TEST_F(ScheduleXls, ProgressModeNamesTheFileAndWritesTheRealisedRows) {
    Bill(28, 1, 3);
    Prepare();
    ViewMode = 100;
    TanggalMulai = QDate(2024, 1, 5);
    ProgressTitle = path(QStringLiteral("TS P01"));

    MingguRealisasi = -5;
    ScriptedDialogs d;
    ExportJadwalXls(nullptr);
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_TRUE(d.fileTitles.isEmpty());
    const QString plan = path(QStringLiteral("TS P01_ 0 Jan-05-2024.xls"));
    ASSERT_TRUE(QFile::exists(plan));
    EXPECT_EQ(TempText2, path(QStringLiteral("TS P01_ 0 Jan-05-2024")));
    SheetDump s = ReadBack(plan)[0];
    // Here the header sits one row higher than in plan mode: "Minggu Ke" on row 10, week numbers
    // on 11, and on 12 date ranges of seven days each counted from TanggalMulai.
    EXPECT_EQ(s.text(10, 6), QStringLiteral("Minggu Ke"));
    EXPECT_EQ(s.number(11, 6), 1);
    EXPECT_EQ(s.text(12, 6), QStringLiteral("5 Jan-11 Jan"));
    EXPECT_EQ(s.text(12, 9), QStringLiteral("26 Jan-1 Feb"));
    const int r0 = s.rowOf(JadwalSummaryLabel(0), 0);
    // With a negative realised week both realised rows stay empty in all four week columns; r0 is
    // reused below for the second export.
    for (int c = 6; c <= 9; ++c) {
        EXPECT_EQ(s.text(r0 + 2, c), QString()) << c;
        EXPECT_EQ(s.text(r0 + 3, c), QString()) << c;
    }
    EXPECT_EQ(s.number(r0 + 2, 5), 0);
    // Column 10 is the remarks column, 6 + 4 weeks.
    EXPECT_EQ(s.text(13, 10), QStringLiteral("Pelaks 28 hari"));
    EXPECT_EQ(s.text(r0 + 6, 8), QStringLiteral("PPTK"));

    // Week II with the realised values of weeks 1 and 2.
    RealisasiMingguan[0] = 10;
    RealisasiMingguan[1] = 15;
    RealisasiKumulatif[0] = 10;
    RealisasiKumulatif[1] = 25;
    MingguRealisasi = 1;
    // Week index 1 gives the label II and a start of 5 Jan + 7 days, hence Jan-12-2024 in the
    // name; realised values fill weeks 1 and 2 (G, H) and stop before I.
    CurWeek = 1;
    ExportJadwalXls(nullptr);
    s = ReadBack(path(QStringLiteral("TS P01_II Jan-12-2024.xls")))[0];
    EXPECT_DOUBLE_EQ(s.number(r0 + 2, 6), 10);
    EXPECT_DOUBLE_EQ(s.number(r0 + 2, 7), 15);
    EXPECT_DOUBLE_EQ(s.number(r0 + 3, 7), 25);
    EXPECT_EQ(s.text(r0 + 3, 8), QString());
}

TEST_F(ScheduleXls, CancelledDialogWritesNothingAndAFailureKeepsTheEarlierFile) {
    Bill(28, 1, 2);
    Prepare();
    ViewMode = 1;
    {
        ScriptedDialogs d;
        // An empty file name is the cancelled dialog: no message, no file, and no workbook left
        // behind.
        d.files.push_back(QString());
        ExportJadwalXls(nullptr);
        EXPECT_TRUE(d.messages.isEmpty());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(XlsBook, nullptr);

    ViewMode = 100;
    TanggalMulai = QDate(2024, 1, 5);
    ProgressTitle = path(QStringLiteral("TS"));
    MingguRealisasi = -5;
    const QString file = path(QStringLiteral("TS_ 0 Jan-05-2024.xls"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    // A failure while reading the signers must leave the export as an exception, with the earlier
    // file's bytes untouched and XlsBook reset even on that path.
    ProgressSignersProvider = []() -> TProgressSigners { throw std::runtime_error("data utama tidak terbaca"); };
    EXPECT_THROW(ExportJadwalXls(nullptr), std::runtime_error);
    EXPECT_EQ(ReadAll(file), QByteArray("earlier"));
    EXPECT_EQ(XlsBook, nullptr);
}

// 2100 days are 300 weeks. A .xls sheet has 256 columns, so after six fixed columns and one
// remarks column a sheet holds 249 weeks (columns 6..254, remarks 255); weeks 250..300 continue on
// "Jadwal 2" in columns 6..56 with remarks at 57.
TEST_F(ScheduleXls, ThreeHundredWeeksContinueOnASecondSheet) {
    Bill(300 * 7, 40, 50);
    Prepare();
    ViewMode = 1;
    const QString file = Export(QStringLiteral("besar.xls"));
    const std::vector<SheetDump> book = ReadBack(file);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].name, QStringLiteral("Jadwal"));
    EXPECT_EQ(book[1].name, QStringLiteral("Jadwal 2"));
    EXPECT_EQ(book[0].number(12, 6), 1);
    EXPECT_EQ(book[0].number(12, 254), 249);
    EXPECT_EQ(book[0].text(12, 255), QStringLiteral("Ket"));
    EXPECT_EQ(book[1].number(12, 6), 250);
    EXPECT_EQ(book[1].number(12, 56), 300);
    EXPECT_EQ(book[1].text(12, 57), QStringLiteral("Ket"));
    for (const SheetDump& s : book) {
        // 13 header rows, 40 division rows and 2000 item rows put item 2000 on row 2052 and the
        // summary on 2053, the same on both sheets.
        EXPECT_EQ(s.rowOf(QStringLiteral("Item pekerjaan nomor 2000"), 1), 13 + 40 + 2000 - 1);
        EXPECT_EQ(s.rowOf(JadwalSummaryLabel(0), 0), 13 + 40 + 2000);
    }
    EXPECT_TRUE(OpensInGnumeric(file, dir.path()));
}
