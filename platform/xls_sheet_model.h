#pragma once
// The in-memory model of a workbook that the writer's parts share: the
// cells of each row, the formats and texts kept once each, the merged
// ranges with their index by row, the column widths and page setup. The
// public face is XlsWorkbook / XlsWorksheet (xls_writer.h); the parts
// reading this model are the worksheet calls (xls_writer.cpp), the display
// pass keeping texts inside their columns (xls_text_fitting.cpp), the
// layout measures of a written sheet (xls_sheet_measures.cpp) and the
// stream writer (xls_workbook_stream.cpp).
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/xls_text_layout.h"
#include "platform/xls_writer.h"

namespace xls {

inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxCols = 256;
inline constexpr double kDefaultColumnChars = 8;  // as DEFCOLWIDTH states

inline std::uint32_t rgbOf(Colour c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }

inline std::size_t hashCombine(std::size_t seed, std::size_t v) {
    return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

struct FormatHash {
    std::size_t operator()(const CellFormat& f) const {
        std::size_t h = 0;
        if (f.font) {
            h = hashCombine(h, qHash(f.font->name));
            h = hashCombine(h, std::hash<double>()(f.font->size));
            h = hashCombine(h, f.font->style);
            h = hashCombine(h, f.font->colour ? rgbOf(*f.font->colour) + 1 : 0);
        }
        h = hashCombine(h, std::size_t(f.number));
        h = hashCombine(h, std::size_t(f.hAlign) | (std::size_t(f.vAlign) << 4) | (std::size_t(f.wrap) << 8) |
                               (std::size_t(f.rotation) << 12));
        h = hashCombine(h, std::size_t(f.borders.top) | (std::size_t(f.borders.left) << 4) |
                               (std::size_t(f.borders.right) << 8) | (std::size_t(f.borders.bottom) << 12));
        h = hashCombine(h, f.fill ? rgbOf(*f.fill) + 1 : 0);
        return h;
    }
};

enum class CellKind : std::uint8_t { Blank, Number, Text, Formula, Error };

struct Cell {
    std::uint16_t col = 0;
    CellKind kind = CellKind::Blank;
    std::uint32_t fmt = 0;
    union {
        double number;
        std::uint32_t index;  // string, formula or error code
    };
    Cell() : number(0) {}
};

struct Row {
    std::vector<Cell> cells;  // sorted by column
    float heightLines = -1;   // negative: default height
};

// Throws XlsError for a cell outside the sheet.
void checkCell(int row, int col);

struct XlsWorkbook::Impl {
    Font defaultFont;
    std::vector<std::unique_ptr<XlsWorksheet>> sheets;
    QSet<QString> sheetNames;  // the names case-folded, for the uniqueness check
    std::vector<CellFormat> formats{CellFormat{}};
    std::unordered_map<CellFormat, std::uint32_t, FormatHash> formatIds{{CellFormat{}, 0}};
    std::vector<QString> strings;
    std::vector<std::uint64_t> stringSlots;
    // The widths of each text in the font of each format showing it (key:
    // string id << 32 | format id), for the display pass; forgotten when
    // the default font changes.
    std::unordered_map<std::uint64_t, TextEms> textEms;

    std::uint32_t formatId(const CellFormat& f) {
        auto it = formatIds.find(f);
        if (it != formatIds.end()) return it->second;
        std::uint32_t id = std::uint32_t(formats.size());
        formats.push_back(f);
        formatIds.emplace(f, id);
        return id;
    }
    // Texts are kept once each. The index is an open-addressing table of
    // (hash, position + 1) pairs, which stays small and compares a stored
    // text only when its hash matches.
    std::uint32_t stringId(const QString& s) {
        if ((strings.size() + 1) * 2 > stringSlots.size()) growStringSlots();
        const std::uint32_t h = std::uint32_t(qHash(s));
        const std::size_t mask = stringSlots.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const std::uint64_t slot = stringSlots[i];
            if (slot == 0) {
                strings.push_back(s);
                stringSlots[i] = (std::uint64_t(h) << 32) | std::uint64_t(strings.size());
                return std::uint32_t(strings.size() - 1);
            }
            if (std::uint32_t(slot >> 32) == h) {
                const std::uint32_t id = std::uint32_t(slot) - 1;
                if (strings[id] == s) return id;
            }
        }
    }
    void growStringSlots() {
        std::vector<std::uint64_t> old = std::move(stringSlots);
        stringSlots.assign(std::max<std::size_t>(64, old.size() * 2), 0);
        const std::size_t mask = stringSlots.size() - 1;
        for (std::uint64_t slot : old) {
            if (slot == 0) continue;
            std::size_t i = std::uint32_t(slot >> 32) & mask;
            while (stringSlots[i] != 0) i = (i + 1) & mask;
            stringSlots[i] = slot;
        }
    }
    int lineTwips() const {
        // One text line is 1.3 times the font size, in whole quarter points.
        return std::max(20, int(std::lround(defaultFont.size * 1.3 * 4)) * 5);
    }
    QByteArray stream() const;
};

struct XlsWorksheet::Impl {
    XlsWorkbook::Impl& book;
    QString name;
    std::vector<Row> rows;
    std::vector<CompiledFormula> formulas;
    std::vector<QString> formulaTexts;
    std::vector<Merge> merges;
    // For each row, the merges that cover it (indices into merges), up to
    // date for the first `indexedMerges` of them: a new range is checked
    // against the ranges of its own rows only.
    std::vector<std::vector<std::uint32_t>> mergesOfRow;
    std::size_t indexedMerges = 0;
    std::vector<std::pair<int, double>> columnWidths;  // sorted by column
    PageSetup page;

    Impl(XlsWorkbook::Impl& b, const QString& n) : book(b), name(n) {}

    const Cell* find(int row, int col) const {
        if (row < 0 || row >= int(rows.size())) return nullptr;
        const auto& cells = rows[std::size_t(row)].cells;
        auto it = std::lower_bound(cells.begin(), cells.end(), col,
                                   [](const Cell& c, int v) { return c.col < v; });
        return it != cells.end() && it->col == col ? &*it : nullptr;
    }
    // The last column holding a value, a formatted cell or a merged range;
    // -1 for an empty sheet.
    int lastUsedColumn() const {
        int last = -1;
        for (const Row& row : rows)
            for (const Cell& c : row.cells)
                if (c.kind != CellKind::Blank || c.fmt != 0) last = std::max(last, int(c.col));
        for (const Merge& m : merges) last = std::max(last, m.col2);
        return last;
    }
    // Brings mergesOfRow up to date with merges (after a removal, anew).
    void indexMerges() {
        if (indexedMerges > merges.size()) indexedMerges = 0;
        if (indexedMerges == 0) mergesOfRow.clear();
        for (; indexedMerges < merges.size(); ++indexedMerges) {
            const Merge& g = merges[indexedMerges];
            if (mergesOfRow.size() <= std::size_t(g.row2)) mergesOfRow.resize(std::size_t(g.row2) + 1);
            for (int r = g.row1; r <= g.row2; ++r) mergesOfRow[std::size_t(r)].push_back(std::uint32_t(indexedMerges));
        }
    }
    // The merges covering `row` (indices into merges), as last indexed.
    const std::vector<std::uint32_t>& mergesAt(int row) const {
        static const std::vector<std::uint32_t> none;
        return row >= 0 && std::size_t(row) < mergesOfRow.size() ? mergesOfRow[std::size_t(row)] : none;
    }
    Cell& cell(int row, int col) {
        checkCell(row, col);
        if (row >= int(rows.size())) {
            if (std::size_t(row) >= rows.capacity()) rows.reserve(std::max<std::size_t>(64, std::size_t(row) * 2));
            rows.resize(std::size_t(row) + 1);
        }
        auto& cells = rows[std::size_t(row)].cells;
        // A new row is usually as wide as the one before it.
        if (cells.empty() && row > 0) cells.reserve(std::max<std::size_t>(4, rows[std::size_t(row) - 1].cells.size()));
        if (cells.empty() || cells.back().col < col) {
            cells.emplace_back();
            cells.back().col = std::uint16_t(col);
            return cells.back();
        }
        auto it = std::lower_bound(cells.begin(), cells.end(), col,
                                   [](const Cell& c, int v) { return c.col < v; });
        if (it != cells.end() && it->col == col) return *it;
        it = cells.emplace(it);
        it->col = std::uint16_t(col);
        return *it;
    }
    CellFormat formatOf(int row, int col) const {
        const Cell* c = find(row, col);
        return c ? book.formats[c->fmt] : CellFormat{};
    }
    void modify(int row, int col, const std::function<void(CellFormat&)>& change) {
        Cell& c = cell(row, col);
        CellFormat f = book.formats[c.fmt];
        change(f);
        c.fmt = book.formatId(f);
    }
    Font fontOf(int row, int col) const {
        CellFormat f = formatOf(row, col);
        return f.font ? *f.font : book.defaultFont;
    }
};

inline std::uint32_t cellKey(int row, int col) { return (std::uint32_t(row) << 8) | std::uint32_t(col); }

// The merged ranges of a sheet by their top-left cell, and the cells hidden
// under them.
struct MergeIndex {
    const std::vector<XlsWorksheet::Merge>& merges;
    std::unordered_map<std::uint32_t, std::size_t> at;
    std::unordered_set<std::uint32_t> hidden;

    explicit MergeIndex(const XlsWorksheet::Impl& s) : merges(s.merges) {
        for (std::size_t m = 0; m < merges.size(); ++m) {
            const auto& mg = merges[m];
            at[cellKey(mg.row1, mg.col1)] = m;
            for (int r = mg.row1; r <= mg.row2 && r < int(s.rows.size()); ++r)
                for (const Cell& c : s.rows[std::size_t(r)].cells)
                    if (c.col >= mg.col1 && c.col <= mg.col2 && !(r == mg.row1 && c.col == mg.col1))
                        hidden.insert(cellKey(r, c.col));
        }
    }
    bool isHidden(int row, int col) const { return hidden.count(cellKey(row, col)) != 0; }
    // The bottom-right cell of the range a cell shows in (the cell itself
    // when it starts no merged range).
    std::pair<int, int> lastOf(int row, int col) const {
        const auto it = at.find(cellKey(row, col));
        if (it == at.end()) return {row, col};
        return {merges[it->second].row2, merges[it->second].col2};
    }
};

// Column widths in characters, by column.
struct ColumnWidths {
    std::vector<std::pair<int, double>> list;  // sorted by column
    double chars(int col) const {
        auto it = std::lower_bound(list.begin(), list.end(), col,
                                   [](const std::pair<int, double>& p, int c) { return p.first < c; });
        return it != list.end() && it->first == col ? it->second : kDefaultColumnChars;
    }
};

}  // namespace xls
