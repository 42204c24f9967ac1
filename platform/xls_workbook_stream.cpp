// The BIFF8 "Workbook" stream of a workbook: the globals (fonts, formats,
// XFs, sheet list, shared strings), then one substream per worksheet (its
// settings, page setup, column widths, rows in blocks of 32 with their cells,
// window and merged ranges). The records are framed by the record layer
// (xls_records.h); the look is resolved by xls_styles.h; the widths and
// heights a sheet is written with come from xls_sheet_measures.h.
#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/xls_records.h"
#include "platform/xls_sheet_measures.h"
#include "platform/xls_sheet_model.h"
#include "platform/xls_styles.h"
#include "platform/xls_text_layout.h"
#include "platform/work_progress.h"

namespace xls {

using namespace biff;

namespace {

double inches(double mm) { return mm / 25.4; }

// Formula results of one sheet, worked out when they are first asked for,
// with a guard against cycles and very deep chains (their result is left
// at 0; spreadsheet programs compute formulas again when they open the file).
class SheetFormulas {
public:
    explicit SheetFormulas(const XlsWorksheet::Impl& s) : s_(s), evals_(s.formulas.size()) {}

    FormulaResult result(std::uint32_t formula) { return evaluate(formula, 0); }

private:
    struct Eval {
        FormulaResult result;
        std::uint8_t state = 0;  // 0 not yet, 1 busy, 2 done
    };

    FormulaCellValue lookupAt(int r, int c, int depth) {
        FormulaCellValue v;
        const Cell* cell = s_.find(r, c);
        if (!cell) return v;
        switch (cell->kind) {
            case CellKind::Blank: break;
            case CellKind::Number:
                v.kind = FormulaCellValue::Kind::Number;
                v.number = cell->number;
                break;
            case CellKind::Text:
                v.kind = FormulaCellValue::Kind::Text;
                v.text = s_.book.strings[cell->index];
                break;
            case CellKind::Error:
                v.kind = FormulaCellValue::Kind::Error;
                v.error = ErrorCode(cell->index);
                break;
            case CellKind::Formula: {
                FormulaResult fr = evaluate(cell->index, depth + 1);
                if (fr.isError) {
                    v.kind = FormulaCellValue::Kind::Error;
                    v.error = fr.error;
                } else {
                    v.kind = FormulaCellValue::Kind::Number;
                    v.number = fr.number;
                }
                break;
            }
        }
        return v;
    }

    FormulaResult evaluate(std::uint32_t f, int depth) {
        Eval& e = evals_[f];
        if (e.state == 2) return e.result;
        if (e.state == 1 || depth > 200) return FormulaResult{};
        e.state = 1;
        FormulaResult r = evaluateFormula(s_.formulas[f], [&](int row, int col) { return lookupAt(row, col, depth); });
        evals_[f].result = r;
        evals_[f].state = 2;
        return r;
    }

    const XlsWorksheet::Impl& s_;
    std::vector<Eval> evals_;
};

// The rows of a sheet that get a ROW record, in blocks of up to 32 rows (by
// row number / 32), each closed by DBCELL; and the extent of the cells.
struct SheetRows {
    std::vector<int> list;
    std::vector<std::pair<std::size_t, std::size_t>> blocks;  // [begin, end) in list
    int firstRow = -1, lastRow = -1, firstCol = kMaxCols, lastCol = -1;
};

// A row needs a record when it holds a cell, has a height of its own, or
// gets one from `autoHeight` (the height its lines need, 0 for none).
SheetRows ListRows(int rowCount, const std::function<const Row&(int)>& rowAt,
                   const std::function<int(int)>& autoHeight) {
    SheetRows rows;
    for (int r = 0; r < rowCount; ++r) {
        const Row& row = rowAt(r);
        bool hasCells = false;
        for (const Cell& c : row.cells)
            if (c.kind != CellKind::Blank || c.fmt != 0) {
                hasCells = true;
                rows.firstCol = std::min(rows.firstCol, int(c.col));
                rows.lastCol = std::max(rows.lastCol, int(c.col));
            }
        if (hasCells) {
            if (rows.firstRow < 0) rows.firstRow = r;
            rows.lastRow = r;
        }
        if (hasCells || row.heightLines >= 0 || autoHeight(r) > 0) rows.list.push_back(r);
    }
    for (std::size_t i = 0; i < rows.list.size();) {
        std::size_t j = i;
        while (j < rows.list.size() && rows.list[j] / 32 == rows.list[i] / 32) ++j;
        rows.blocks.push_back({i, j});
        i = j;
    }
    return rows;
}

// BOF of a worksheet substream.
void WriteSheetBof(Writer& w) {
    w.begin(kRecBof);
    w.u16(0x0600);
    w.u16(0x0010);
    w.u16(0x0DBB);
    w.u16(0x07CC);
    w.u32(0);
    w.u32(6);
    w.end();
}

// Where the INDEX record waits for the positions known only later.
struct IndexRefs {
    int defColWidth = 0;  // the stream offset of DEFCOLWIDTH
    int dbCells = 0;      // the stream offsets of the DBCELL records
};

IndexRefs WriteIndex(Writer& w, const SheetRows& rows) {
    IndexRefs refs;
    w.begin(kRecIndex);
    w.u32(0);
    w.u32(rows.list.empty() ? 0 : std::uint32_t(rows.list.front()));
    w.u32(rows.list.empty() ? 0 : std::uint32_t(rows.list.back() + 1));
    refs.defColWidth = w.pos();
    w.u32(0);
    refs.dbCells = w.pos();
    w.zeros(int(rows.blocks.size()) * 4);
    w.end();
    return refs;
}

// Calculation settings, print options and the default row height.
void WriteSheetSettings(Writer& w, int lineTwips) {
    w.record16(kRecCalcMode, 1);
    w.record16(kRecCalcCount, 100);
    w.record16(kRecRefMode, 1);
    w.record16(kRecIteration, 0);
    w.begin(kRecDelta);
    w.f64(0.001);
    w.end();
    w.record16(kRecSaveRecalc, 1);
    w.record16(kRecPrintHeaders, 0);
    w.record16(kRecPrintGridlines, 0);
    w.record16(kRecGridSet, 1);
    w.begin(kRecGuts);
    w.zeros(8);
    w.end();
    w.begin(kRecDefaultRowHeight);
    w.u16(0);
    w.u16(std::uint16_t(lineTwips));
    w.end();
}

// The page setup records, the sheet fitted to the paper's width where it
// would otherwise spill its last columns onto pages of their own.
void WritePageSetup(Writer& w, const XlsWorksheet::Impl& s, const MergeIndex& merges, const ColumnWidths& widths,
                    int lastCol) {
    const PageSetup& page = s.page;
    // A sheet wider than the paper between its margins at its scaling
    // would spill its last columns onto pages of their own. When even the
    // narrowest measure (LibreOffice's) finds it too wide, it is fitted to
    // one page wide and as many pages tall as it needs, which every program
    // works out by its own measure. When only the wider measures (Gnumeric's,
    // Excel's) do, its scaling is lowered to what the widest one needs:
    // fitted, LibreOffice would print it larger than its own scaling and so
    // on more pages.
    const double printable = (PaperWidthMm(page) - page.leftMm - page.rightMm) / 25.4 * 72 * kPrintedWidthShare;
    bool fitToWidth = false;
    int scalePercent = page.scalePercent;
    if (!page.fitToPage) {
        const double widest = PrintedWidthPoints(s, merges, widths, lastCol, PrintedColumnWidthPoints);
        if (widest * scalePercent / 100 > printable) {
            if (PrintedWidthPoints(s, merges, widths, lastCol, ColumnWidthPoints) * scalePercent / 100 > printable)
                fitToWidth = true;
            else
                scalePercent = std::max(10, int(std::floor(printable * 100 / widest)));
        }
    }
    w.record16(kRecWsBool, page.fitToPage || fitToWidth ? 0x05C1 : 0x04C1);
    w.empty(kRecHeader);
    w.empty(kRecFooter);
    w.record16(kRecHCenter, 0);
    w.record16(kRecVCenter, 0);
    const std::pair<std::uint16_t, double> margins[] = {{kRecLeftMargin, page.leftMm},
                                                         {kRecRightMargin, page.rightMm},
                                                         {kRecTopMargin, page.topMm},
                                                         {kRecBottomMargin, page.bottomMm}};
    for (const auto& m : margins) {
        w.begin(m.first);
        w.f64(inches(m.second));
        w.end();
    }
    w.begin(kRecSetup);
    w.u16(std::uint16_t(page.paper));
    w.u16(std::uint16_t(scalePercent));
    w.u16(1);  // first page number
    w.u16(std::uint16_t(fitToWidth ? 1 : page.fitWidth));
    w.u16(std::uint16_t(fitToWidth ? 0 : page.fitHeight));
    w.u16(page.landscape ? 0x0000 : 0x0002);
    w.u16(600);
    w.u16(600);
    w.f64(inches(page.headerMm));
    w.f64(inches(page.footerMm));
    w.u16(1);
    w.end();
}

// DEFCOLWIDTH and the width of every column up to the last one shown: the
// programs read the default width each in its own way (Gnumeric took a
// default column a character wider, so that a sheet measured to fit went
// onto two pages across), a given one alike.
void WriteColumnWidths(Writer& w, const XlsWorksheet::Impl& s, const ColumnWidths& widths,
                       const IndexRefs& refs) {
    w.patch32(refs.defColWidth, std::uint32_t(w.pos()));
    w.record16(kRecDefColWidth, 8);
    const int lastShownCol = s.lastUsedColumn();
    std::vector<std::pair<int, double>> columnInfos;
    for (int col = 0; col <= lastShownCol; ++col) columnInfos.push_back({col, widths.chars(col)});
    for (const auto& given : widths.list)
        if (given.first > lastShownCol) columnInfos.push_back(given);
    for (const auto& [col, chars] : columnInfos) {
        w.begin(kRecColInfo);
        w.u16(std::uint16_t(col));
        w.u16(std::uint16_t(col));
        w.u16(std::uint16_t(std::lround(chars * 256)));
        w.u16(kDefaultCellXf);
        w.u16(chars == 0 ? 0x0001 : 0x0000);  // hidden
        w.u16(0);
        w.end();
    }
}

void WriteDimensions(Writer& w, const SheetRows& rows) {
    const bool none = rows.firstRow < 0;
    w.begin(kRecDimensions);
    w.u32(none ? 0 : std::uint32_t(rows.firstRow));
    w.u32(none ? 0 : std::uint32_t(rows.lastRow + 1));
    w.u16(none ? 0 : std::uint16_t(rows.firstCol));
    w.u16(none ? 0 : std::uint16_t(rows.lastCol + 1));
    w.u16(0);
    w.end();
}

// The ROW record of row r: its cells' extent, its height and how it got it.
void WriteRowRecord(Writer& w, int r, const Row& row, int autoHeight, int lineTwips) {
    int c1 = -1, c2 = -1;
    for (const Cell& c : row.cells)
        if (c.kind != CellKind::Blank || c.fmt != 0) {
            if (c1 < 0) c1 = c.col;
            c2 = c.col;
        }
    std::uint32_t flags = 0x000F0100;  // default XF 15, reserved bit
    int height = lineTwips;
    if (row.heightLines > 0) {
        height = std::clamp(int(std::lround(row.heightLines * lineTwips)), 1, 8190);
        flags |= 0x40;  // height set by hand
    } else if (row.heightLines == 0) {
        flags |= 0x60;  // hidden
    } else if (autoHeight > 0) {
        height = autoHeight;
        flags |= 0x40;  // kept as stored, not recomputed by the reader
    }
    w.begin(kRecRow);
    w.u16(std::uint16_t(r));
    w.u16(c1 < 0 ? 0 : std::uint16_t(c1));
    w.u16(c1 < 0 ? 0 : std::uint16_t(c2 + 1));
    w.u16(std::uint16_t(height));
    w.u16(0);
    w.u16(0);
    w.u32(flags);
    w.end();
}

// The record of one cell (row r) of XF `xf`.
void WriteCellRecord(Writer& w, int r, const Cell& c, std::uint16_t xf, const XlsWorksheet::Impl& s,
                     const std::vector<std::uint32_t>& sstIndex, SheetFormulas& formulas) {
    // An empty text is stored as a blank cell: readers such as FreeXL
    // refuse a workbook with an empty shared string.
    const bool emptyText = c.kind == CellKind::Text && sstIndex[c.index] == UINT32_MAX;
    switch (emptyText ? CellKind::Blank : c.kind) {
        case CellKind::Blank:
            w.begin(kRecBlank);
            w.u16(std::uint16_t(r));
            w.u16(c.col);
            w.u16(xf);
            w.end();
            break;
        case CellKind::Number:
            w.begin(kRecNumber);
            w.u16(std::uint16_t(r));
            w.u16(c.col);
            w.u16(xf);
            w.f64(c.number);
            w.end();
            break;
        case CellKind::Text:
            w.begin(kRecLabelSst);
            w.u16(std::uint16_t(r));
            w.u16(c.col);
            w.u16(xf);
            w.u32(sstIndex[c.index]);
            w.end();
            break;
        case CellKind::Error:
            w.begin(kRecBoolErr);
            w.u16(std::uint16_t(r));
            w.u16(c.col);
            w.u16(xf);
            w.u8(std::uint8_t(c.index));
            w.u8(1);
            w.end();
            break;
        case CellKind::Formula: {
            const FormulaResult res = formulas.result(c.index);
            const QByteArray& tokens = s.formulas[c.index].tokens;
            w.begin(kRecFormula);
            w.u16(std::uint16_t(r));
            w.u16(c.col);
            w.u16(xf);
            if (res.isError) {
                w.u8(2);
                w.u8(0);
                w.u8(std::uint8_t(res.error));
                w.zeros(3);
                w.u16(0xFFFF);
            } else {
                w.f64(res.number);
            }
            w.u16(0x0002);  // compute when the file is opened
            w.u32(0);
            w.u16(std::uint16_t(tokens.size()));
            w.bytes(tokens.constData(), int(tokens.size()));
            w.end();
            break;
        }
    }
}

// WINDOW2: the first sheet is the selected, active one.
void WriteWindow2(Writer& w, bool first) {
    w.begin(kRecWindow2);
    w.u16(first ? 0x06B6 : 0x00B6);
    w.u16(0);
    w.u16(0);
    w.u16(64);
    w.u16(0);
    w.u16(0);
    w.u16(0);
    w.u32(0);
    w.end();
}

// MERGEDCELLS records of up to 1,026 ranges each.
void WriteMergedCells(Writer& w, const std::vector<XlsWorksheet::Merge>& merges) {
    for (std::size_t i = 0; i < merges.size(); i += 1026) {
        std::size_t n = std::min<std::size_t>(1026, merges.size() - i);
        w.begin(kRecMergedCells);
        w.u16(std::uint16_t(n));
        for (std::size_t k = i; k < i + n; ++k) {
            const auto& m = merges[k];
            w.u16(std::uint16_t(m.row1));
            w.u16(std::uint16_t(m.row2));
            w.u16(std::uint16_t(m.col1));
            w.u16(std::uint16_t(m.col2));
        }
        w.end();
    }
}

// Writes one worksheet substream.
void WriteSheet(Writer& w, const XlsWorksheet::Impl& s, const Styles& st, const std::vector<std::uint32_t>& sstIndex,
                bool first, int lineTwips) {
    SheetFormulas formulas(s);

    // Columns as wide as their numbers; the heights the rows need (a row
    // with a height of its own keeps it).
    const MergeIndex merges(s);
    const ColumnWidths widths = ShownColumnWidths(s, merges, [&](const Cell& c) -> std::optional<double> {
        if (c.kind == CellKind::Number) return c.number;
        if (c.kind != CellKind::Formula) return std::nullopt;
        const FormulaResult res = formulas.result(c.index);
        return res.isError ? std::nullopt : std::optional<double>(res.number);
    });
    const std::vector<int> wrappedHeights = NeededRowHeights(s, merges, widths, lineTwips);
    static const Row noRow;
    auto rowAt = [&](int r) -> const Row& { return r < int(s.rows.size()) ? s.rows[std::size_t(r)] : noRow; };
    auto autoHeight = [&](int r) {
        return r < int(wrappedHeights.size()) && rowAt(r).heightLines < 0 ? wrappedHeights[std::size_t(r)] : 0;
    };
    const SheetRows rows =
        ListRows(int(std::max(s.rows.size(), wrappedHeights.size())), rowAt, autoHeight);

    WriteSheetBof(w);
    const IndexRefs refs = WriteIndex(w, rows);
    WriteSheetSettings(w, lineTwips);
    WritePageSetup(w, s, merges, widths, rows.lastCol);
    WriteColumnWidths(w, s, widths, refs);
    WriteDimensions(w, rows);

    // Row blocks: the ROW records, then the cells row by row, then DBCELL
    // with the offsets of each row's first cell.
    std::vector<int> dbCellPos;
    for (const auto& [bBegin, bEnd] : rows.blocks) {
        WorkStep();
        const int firstRowRecord = w.pos();
        for (std::size_t i = bBegin; i < bEnd; ++i) {
            const int r = rows.list[i];
            WriteRowRecord(w, r, rowAt(r), autoHeight(r), lineTwips);
        }
        std::vector<int> firstCellPos;
        for (std::size_t i = bBegin; i < bEnd; ++i) {
            const int r = rows.list[i];
            firstCellPos.push_back(w.pos());
            for (const Cell& c : rowAt(r).cells) {
                if (c.kind == CellKind::Blank && c.fmt == 0) continue;
                WriteCellRecord(w, r, c, std::uint16_t(st.xfOfFormat[c.fmt]), s, sstIndex, formulas);
            }
        }
        dbCellPos.push_back(w.pos());
        w.begin(kRecDbCell);
        w.u32(std::uint32_t(dbCellPos.back() - firstRowRecord));
        int prev = firstRowRecord + 20;  // start of the second ROW record
        for (int p : firstCellPos) {
            w.u16(std::uint16_t(std::min(p - prev, 0xFFFF)));
            prev = p;
        }
        w.end();
    }
    for (std::size_t i = 0; i < dbCellPos.size(); ++i)
        w.patch32(refs.dbCells + int(i) * 4, std::uint32_t(dbCellPos[i]));

    WriteWindow2(w, first);
    WriteMergedCells(w, s.merges);
    w.empty(kRecEof);
}

// A page setup the file cannot hold is refused before anything is written.
void CheckPageSetups(const std::vector<std::unique_ptr<XlsWorksheet>>& sheets) {
    for (const auto& sheet : sheets) {
        const PageSetup& p = sheet->pageSetup();
        const double ms[] = {p.leftMm, p.rightMm, p.topMm, p.bottomMm, p.headerMm, p.footerMm};
        for (double m : ms)
            if (!(m >= 0 && m <= 1000))
                throw XlsError(QStringLiteral("Margin halaman lembar \"%1\" tidak sah.").arg(sheet->name()));
        if (p.scalePercent < 10 || p.scalePercent > 400)
            throw XlsError(QStringLiteral("Skala cetak lembar \"%1\" harus antara 10 dan 400 persen.").arg(sheet->name()));
        if (p.fitWidth < 0 || p.fitWidth > 32767 || p.fitHeight < 0 || p.fitHeight > 32767)
            throw XlsError(QStringLiteral("Jumlah halaman cetak lembar \"%1\" tidak sah.").arg(sheet->name()));
    }
}

// What the cells of a workbook use: the formats (an XF each, in order of
// first use) and the shared strings (in order of first use, with the count
// of cells showing them), and an upper bound of the stream's size, so that
// its buffer is allocated once.
struct UsedByCells {
    std::vector<std::uint32_t> sstIndex;  // string id -> index in the table, UINT32_MAX unused
    std::vector<const QString*> sstStrings;
    std::uint32_t sstTotal = 0;
    std::size_t bound = 0;
};

UsedByCells CollectUsed(const std::vector<QString>& strings, const std::vector<const XlsWorksheet::Impl*>& impls,
                        Styles& st) {
    UsedByCells used;
    used.sstIndex.assign(strings.size(), UINT32_MAX);
    // The globals, and per sheet its fixed records, the rows with their
    // blocks, the cells, the widths and the merges.
    std::size_t bound = 8192 + impls.size() * 80;
    for (const XlsWorksheet::Impl* sheet : impls) {
        WorkStep();  // a workbook of many sheets answers "Batal" between them
        const XlsWorksheet::Impl& sd = *sheet;
        const std::size_t blocks = sd.rows.size() / 32 + 1;
        bound += 1024 + sd.rows.size() * 20 + blocks * (12 + 4 + 64) + sd.columnWidths.size() * 16 +
                 sd.merges.size() * 8 + (sd.merges.size() / 1026 + 1) * 6;
        // A width record for each column up to the last one shown.
        bound += std::size_t(sd.lastUsedColumn() + 1) * 16;
        for (const Row& row : sd.rows) {
            WorkStep();
            for (const Cell& c : row.cells) {
                switch (c.kind) {
                    case CellKind::Blank: bound += 10; break;
                    case CellKind::Number: bound += 18; break;
                    case CellKind::Text: bound += 14; break;
                    case CellKind::Error: bound += 12; break;
                    case CellKind::Formula: bound += 24 + std::size_t(sd.formulas[c.index].tokens.size()); break;
                }
                if (st.xfOfFormat[c.fmt] < 0) {
                    st.xfOfFormat[c.fmt] = kFirstCellXf + int(st.cellFormats.size());
                    st.cellFormats.push_back(c.fmt);
                }
                if (c.kind == CellKind::Text && !strings[c.index].isEmpty()) {
                    ++used.sstTotal;
                    if (used.sstIndex[c.index] == UINT32_MAX) {
                        used.sstIndex[c.index] = std::uint32_t(used.sstStrings.size());
                        used.sstStrings.push_back(&strings[c.index]);
                    }
                }
            }
        }
    }
    used.bound = bound;
    return used;
}

// Refuses a font the file cannot hold, before anything is written.
void CheckFont(const Font& f) {
    if (f.name.isEmpty() || f.name.size() > 31 || !(f.size >= 1 && f.size <= 409))
        throw XlsError(QStringLiteral("Font \"%1\" ukuran %2 tidak dapat dipakai dalam workbook.")
                           .arg(f.name)
                           .arg(f.size));
}

// The palette and font list of the used formats; the font index of each
// cell XF.
std::vector<std::uint16_t> ResolveLook(const Font& defaultFont, const std::vector<CellFormat>& formats, Styles& st) {
    CheckFont(defaultFont);
    for (std::uint32_t f : st.cellFormats)
        if (formats[f].font) CheckFont(*formats[f].font);

    std::vector<Colour> used;
    for (std::uint32_t f : st.cellFormats) {
        const CellFormat& cf = formats[f];
        if (cf.font && cf.font->colour) used.push_back(*cf.font->colour);
        if (cf.fill) used.push_back(*cf.fill);
    }
    st.resolveColours(used);
    st.fonts.push_back(st.keyOf(defaultFont));
    std::vector<std::uint16_t> xfFont(st.cellFormats.size());
    for (std::size_t i = 0; i < st.cellFormats.size(); ++i) {
        const CellFormat& cf = formats[st.cellFormats[i]];
        xfFont[i] = cf.font ? std::uint16_t(st.fontIndex(st.keyOf(*cf.font))) : 0;
    }
    return xfFont;
}

// The globals up to the fonts: BOF, the writer's name, code page, sheet
// tabs, protection and window settings.
void WriteGlobalsHead(Writer& w, std::size_t sheetCount) {
    w.begin(kRecBof);
    w.u16(0x0600);
    w.u16(0x0005);
    w.u16(0x0DBB);
    w.u16(0x07CC);
    w.u32(0);
    w.u32(6);
    w.end();
    w.record16(kRecInterfaceHdr, 1200);
    w.record16(kRecMms, 0);
    w.empty(kRecInterfaceEnd);
    w.begin(kRecWriteAccess);
    {
        int start = w.pos();
        w.string(QStringLiteral("Bangrava"), true);
        const int pad = 112 - (w.pos() - start);
        w.bytes(QByteArray(pad, ' ').constData(), pad);
    }
    w.end();
    w.record16(kRecCodepage, 1200);
    w.record16(kRecDsf, 0);
    w.begin(kRecTabId);
    for (std::size_t i = 0; i < sheetCount; ++i) w.u16(std::uint16_t(i + 1));
    w.end();
    w.record16(kRecFnGroupCount, 14);
    w.record16(kRecWindowProtect, 0);
    w.record16(kRecProtect, 0);
    w.record16(kRecPassword, 0);
    w.record16(kRecProt4Rev, 0);
    w.record16(kRecProt4RevPass, 0);
    w.begin(kRecWindow1);
    w.u16(360);
    w.u16(270);
    w.u16(14940);
    w.u16(9150);
    w.u16(0x0038);
    w.u16(0);  // active sheet
    w.u16(0);  // first visible tab
    w.u16(1);  // selected tabs
    w.u16(600);
    w.end();
    w.record16(kRecBackup, 0);
    w.record16(kRecHideObj, 0);
    w.record16(kRecDateMode, 0);
    w.record16(kRecPrecision, 1);
    w.record16(kRecRefreshAll, 0);
    w.record16(kRecBookBool, 0);
}

// The BOUNDSHEET records; returns where each waits for its sheet's offset.
std::vector<int> WriteSheetList(Writer& w, const std::vector<std::unique_ptr<XlsWorksheet>>& sheets) {
    std::vector<int> refs;
    for (const auto& sheet : sheets) {
        w.begin(kRecBoundSheet);
        refs.push_back(w.pos());
        w.u32(0);
        w.u8(0);  // visible
        w.u8(0);  // worksheet
        w.string(sheet->name(), false);
        w.end();
    }
    return refs;
}

}  // namespace

QByteArray XlsWorkbook::Impl::stream() const {
    if (sheets.empty()) throw XlsError(QStringLiteral("Workbook tidak berisi lembar kerja."));
    CheckPageSetups(sheets);
    std::vector<const XlsWorksheet::Impl*> impls;
    for (const auto& sheet : sheets) impls.push_back(sheet->d.get());

    Styles st;
    st.xfOfFormat.assign(formats.size(), -1);
    st.xfOfFormat[0] = kDefaultCellXf;
    const UsedByCells used = CollectUsed(strings, impls, st);
    if (kFirstCellXf + int(st.cellFormats.size()) > kMaxXfs)
        throw XlsError(QStringLiteral("Workbook memakai terlalu banyak format sel yang berbeda (paling banyak %1).")
                           .arg(kMaxXfs - kFirstCellXf));
    const std::vector<std::uint16_t> xfFont = ResolveLook(defaultFont, formats, st);

    std::size_t bound = used.bound + SstBound(used.sstStrings);
    bound += (st.cellFormats.size() + 21) * 24 + (st.fonts.size() + 4) * 80 + 256 + 1024;
    QByteArray out;
    out.reserve(qsizetype(bound));
    Writer w(out);

    WriteGlobalsHead(w, sheets.size());
    WriteStyleRecords(w, st, formats, xfFont);
    w.record16(kRecUsesElfs, 0);
    const std::vector<int> boundSheetRefs = WriteSheetList(w, sheets);
    w.begin(kRecCountry);
    w.u16(1);
    w.u16(62);  // Indonesia
    w.end();
    WriteSst(w, used.sstStrings, used.sstTotal);
    w.empty(kRecEof);

    const int lineTwipsValue = lineTwips();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        w.patch32(boundSheetRefs[i], std::uint32_t(w.pos()));
        WorkStep();
        WriteSheet(w, *impls[i], st, used.sstIndex, i == 0, lineTwipsValue);
    }
    w.finish();
    return out;
}

}  // namespace xls
