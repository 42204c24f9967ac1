#include "platform/xls_writer.h"
#include "platform/safe_save.h"
#include "platform/file_errors.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/shown_text.h"
#include "platform/cfb.h"
#include "platform/xls_text_layout.h"

namespace xls {

XlsError::XlsError(const QString& text) : std::runtime_error(ErrorTextBytes(text)) {}

namespace {

constexpr int kMaxRows = 65536;
constexpr int kMaxCols = 256;
constexpr int kMaxTextLength = 32767;
constexpr int kMaxRecordData = 8224;
constexpr int kMaxXfs = 4050;
constexpr int kFirstCellXf = 21;
constexpr int kDefaultCellXf = 15;
constexpr std::uint16_t kFormatThousands4 = 164;

// Record ids.
enum : std::uint16_t {
    kRecFormula = 0x0006, kRecEof = 0x000A, kRecCalcCount = 0x000C, kRecCalcMode = 0x000D,
    kRecPrecision = 0x000E, kRecRefMode = 0x000F, kRecDelta = 0x0010, kRecIteration = 0x0011,
    kRecProtect = 0x0012, kRecPassword = 0x0013, kRecHeader = 0x0014, kRecFooter = 0x0015,
    kRecWindowProtect = 0x0019, kRecDateMode = 0x0022, kRecLeftMargin = 0x0026,
    kRecRightMargin = 0x0027, kRecTopMargin = 0x0028, kRecBottomMargin = 0x0029,
    kRecPrintHeaders = 0x002A, kRecPrintGridlines = 0x002B, kRecFont = 0x0031,
    kRecContinue = 0x003C, kRecWindow1 = 0x003D, kRecBackup = 0x0040, kRecCodepage = 0x0042,
    kRecDefColWidth = 0x0055, kRecWriteAccess = 0x005C, kRecSaveRecalc = 0x005F,
    kRecColInfo = 0x007D, kRecGuts = 0x0080, kRecWsBool = 0x0081, kRecGridSet = 0x0082,
    kRecHCenter = 0x0083, kRecVCenter = 0x0084, kRecBoundSheet = 0x0085, kRecCountry = 0x008C,
    kRecHideObj = 0x008D, kRecPalette = 0x0092, kRecFnGroupCount = 0x009C, kRecSetup = 0x00A1,
    kRecMms = 0x00C1, kRecDbCell = 0x00D7, kRecBookBool = 0x00DA, kRecXf = 0x00E0,
    kRecInterfaceHdr = 0x00E1, kRecInterfaceEnd = 0x00E2, kRecMergedCells = 0x00E5,
    kRecSst = 0x00FC, kRecLabelSst = 0x00FD, kRecExtSst = 0x00FF, kRecUsesElfs = 0x0160,
    kRecDsf = 0x0161, kRecTabId = 0x013D, kRecProt4Rev = 0x01AF, kRecRefreshAll = 0x01B7,
    kRecProt4RevPass = 0x01BC, kRecDimensions = 0x0200, kRecBlank = 0x0201, kRecNumber = 0x0203,
    kRecBoolErr = 0x0205, kRecRow = 0x0208, kRecIndex = 0x020B, kRecDefaultRowHeight = 0x0225, kRecWindow2 = 0x023E,
    kRecStyle = 0x0293, kRecFormat = 0x041E, kRecBof = 0x0809,
};

// The standard palette, entries 8 to 63.
constexpr std::array<std::uint32_t, 56> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

std::uint32_t rgbOf(Colour c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }

// Appends little-endian values and whole records to a byte buffer. The
// buffer grows in large steps and is cut to its length by finish().
class Biff {
public:
    // Writes after the bytes `out` holds, into its reserved capacity as far
    // as it goes.
    explicit Biff(QByteArray& out) : b_(out), len_(int(out.size())) { b_.resize(b_.capacity()); }
    int pos() const { return len_; }
    void finish() { b_.resize(len_); }
    void u8(std::uint8_t v) { *room(1) = char(v); }
    void u16(std::uint16_t v) {
        char* p = room(2);
        p[0] = char(v & 0xFF);
        p[1] = char(v >> 8);
    }
    void u32(std::uint32_t v) {
        char* p = room(4);
        for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
    }
    void f64(double v) { std::memcpy(room(8), &v, 8); }  // the platforms built for are little-endian
    void bytes(const char* p, int n) {
        if (n > 0) std::memcpy(room(n), p, std::size_t(n));
    }
    void zeros(int n) {
        if (n > 0) std::memset(room(n), 0, std::size_t(n));
    }
    void patch16(int at, std::uint16_t v) {
        char* p = b_.data() + at;
        p[0] = char(v & 0xFF);
        p[1] = char(v >> 8);
    }
    void patch32(int at, std::uint32_t v) {
        char* p = b_.data() + at;
        for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
    }
    // Record framing: begin() writes the header, end() fills in the length.
    void begin(std::uint16_t id) {
        start_ = pos();
        u16(id);
        u16(0);
    }
    void end() {
        int len = pos() - start_ - 4;
        Q_ASSERT(len <= kMaxRecordData);
        patch16(start_ + 2, std::uint16_t(len));
    }
    void record16(std::uint16_t id, std::uint16_t v) {
        begin(id);
        u16(v);
        end();
    }
    void empty(std::uint16_t id) {
        begin(id);
        end();
    }
    // Unicode string with a 1- or 2-byte character count, compressed (one
    // byte per character) when every character fits in Latin-1.
    void string(const QString& s, bool longCount) {
        if (longCount) u16(std::uint16_t(s.size()));
        else u8(std::uint8_t(s.size()));
        stringBody(s);
    }
    void stringBody(const QString& s) {
        bool wide = needsWide(s);
        u8(wide ? 1 : 0);
        chars(s, 0, int(s.size()), wide);
    }
    void chars(const QString& s, int from, int count, bool wide) {
        const QChar* src = s.constData() + from;
        char* p = room(wide ? 2 * count : count);
        if (wide) {
            for (int i = 0; i < count; ++i) {
                p[2 * i] = char(src[i].unicode() & 0xFF);
                p[2 * i + 1] = char(src[i].unicode() >> 8);
            }
        } else {
            for (int i = 0; i < count; ++i) p[i] = char(src[i].unicode());
        }
    }
    static bool needsWide(const QString& s) {
        for (QChar c : s)
            if (c.unicode() > 0xFF) return true;
        return false;
    }

private:
    char* room(int n) {
        if (len_ + n > b_.size()) b_.resize(std::max<qsizetype>(b_.size() * 2, len_ + n + 65536));  // beyond the bound
        char* p = b_.data() + len_;
        len_ += n;
        return p;
    }
    QByteArray& b_;
    int len_ = 0;
    int start_ = 0;
};

std::size_t hashCombine(std::size_t seed, std::size_t v) {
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

void checkCell(int row, int col) {
    if (row < 0 || row >= kMaxRows || col < 0 || col >= kMaxCols)
        throw XlsError(QStringLiteral("Sel (baris %1, kolom %2) di luar batas lembar kerja Excel 97-2003 "
                                      "(65536 baris, 256 kolom).")
                           .arg(row + 1)
                           .arg(col + 1));
}

QString invalidSheetName(const QString& name) {
    return QStringLiteral("\"%1\" is not a valid worksheet name.").arg(name);
}

// A cell's text without control characters other than tab and line feed:
// spreadsheet programs show the others as boxes, or drop them with a
// warning. A carriage return ends a line: before a line feed it goes, on
// its own it becomes one, so that the lines stay apart.
QString withoutControlCharacters(const QString& text) {
    auto isDropped = [](char16_t c) { return c < 0x20 && c != u'\t' && c != u'\n'; };
    const auto first = std::find_if(text.begin(), text.end(), [&](QChar c) { return isDropped(c.unicode()); });
    if (first == text.end()) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) continue;
            out += QLatin1Char('\n');
        } else if (!isDropped(c)) {
            out += QChar(c);
        }
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------

struct XlsWorkbook::Impl {
    Font defaultFont;
    std::vector<std::unique_ptr<XlsWorksheet>> sheets;
    QSet<QString> sheetNames;  // the names case-folded, for the uniqueness check
    std::vector<CellFormat> formats{CellFormat{}};
    std::unordered_map<CellFormat, std::uint32_t, FormatHash> formatIds{{CellFormat{}, 0}};
    std::vector<QString> strings;
    std::vector<std::uint64_t> stringSlots;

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

// ---------------------------------------------------------------------------
// Worksheet

XlsWorksheet::XlsWorksheet(XlsWorkbook& book, const QString& name)
    : d(std::make_unique<Impl>(*book.d, name)) {}
XlsWorksheet::~XlsWorksheet() = default;

const QString& XlsWorksheet::name() const { return d->name; }

void XlsWorksheet::writeText(int row, int col, const QString& text) {
    // A stored text's kept bytes are lone surrogates, which a reader refuses
    // ("illegal encoding") or shows as nothing: the cell holds the shown form.
    const QString clean = withoutControlCharacters(DisplayText(text));
    if (clean.size() > kMaxTextLength)
        throw XlsError(QStringLiteral("Teks sel (baris %1, kolom %2) terlalu panjang: paling banyak 32767 karakter.")
                           .arg(row + 1)
                           .arg(col + 1));
    Cell& c = d->cell(row, col);
    c.kind = CellKind::Text;
    c.index = d->book.stringId(clean);
}

void XlsWorksheet::writeText(int row, int col, const QString& text, const CellFormat& format) {
    writeText(row, col, text);
    d->cell(row, col).fmt = d->book.formatId(format);
}

void XlsWorksheet::writeNumber(int row, int col, double value, NumberFormat number) {
    Cell& c = d->cell(row, col);
    if (std::isfinite(value)) {
        c.kind = CellKind::Number;
        c.number = value;
    } else {
        c.kind = CellKind::Error;  // not storable as a number
        c.index = std::uint32_t(ErrorCode::Num);
    }
    setNumberFormat(row, col, number);
}

void XlsWorksheet::writeNumber(int row, int col, double value, const CellFormat& format) {
    writeNumber(row, col, value, format.number);
    d->cell(row, col).fmt = d->book.formatId(format);
}

void XlsWorksheet::writeFormula(int row, int col, const QString& formula) {
    checkCell(row, col);
    CompiledFormula compiled;
    QString error;
    if (!compileFormula(formula, compiled, &error)) throw XlsError(error);
    Cell& c = d->cell(row, col);
    if (c.kind == CellKind::Formula) {
        d->formulas[c.index] = std::move(compiled);
        d->formulaTexts[c.index] = formula;
        return;
    }
    c.kind = CellKind::Formula;
    c.index = std::uint32_t(d->formulas.size());
    d->formulas.push_back(std::move(compiled));
    d->formulaTexts.push_back(formula);
}

void XlsWorksheet::writeFormula(int row, int col, const QString& formula, const CellFormat& format) {
    writeFormula(row, col, formula);
    d->cell(row, col).fmt = d->book.formatId(format);
}

void XlsWorksheet::writeBlank(int row, int col, const CellFormat& format) {
    Cell& c = d->cell(row, col);
    c.kind = CellKind::Blank;
    c.number = 0;
    c.fmt = d->book.formatId(format);
}

CellFormat XlsWorksheet::format(int row, int col) const { return d->formatOf(row, col); }

void XlsWorksheet::setFormat(int row, int col, const CellFormat& format) {
    d->cell(row, col).fmt = d->book.formatId(format);
}

void XlsWorksheet::setFont(int row, int col, const Font& font) {
    d->modify(row, col, [&](CellFormat& f) { f.font = font; });
}

void XlsWorksheet::setFontSize(int row, int col, double size) {
    Font font = d->fontOf(row, col);
    font.size = size;
    setFont(row, col, font);
}

void XlsWorksheet::setFontStyle(int row, int col, unsigned style) {
    Font font = d->fontOf(row, col);
    font.style = style;
    setFont(row, col, font);
}

void XlsWorksheet::setNumberFormat(int row, int col, NumberFormat number) {
    d->modify(row, col, [&](CellFormat& f) { f.number = number; });
}

void XlsWorksheet::setBorders(int row, int col, const Borders& borders) {
    d->modify(row, col, [&](CellFormat& f) { f.borders = borders; });
}

void XlsWorksheet::setBackground(int row, int col, Colour colour) {
    d->modify(row, col, [&](CellFormat& f) { f.fill = colour; });
}

void XlsWorksheet::setHAlign(int row, int col, HAlign align) {
    d->modify(row, col, [&](CellFormat& f) { f.hAlign = align; });
}

void XlsWorksheet::setVAlign(int row, int col, VAlign align) {
    d->modify(row, col, [&](CellFormat& f) { f.vAlign = align; });
}

void XlsWorksheet::setWordWrap(int row, int col, bool wrap) {
    d->modify(row, col, [&](CellFormat& f) { f.wrap = wrap; });
}

void XlsWorksheet::setRotation(int row, int col, Rotation rotation) {
    d->modify(row, col, [&](CellFormat& f) { f.rotation = rotation; });
}

void XlsWorksheet::mergeCells(int row1, int col1, int row2, int col2) {
    checkCell(row1, col1);
    checkCell(row2, col2);
    if (row2 < row1) std::swap(row1, row2);
    if (col2 < col1) std::swap(col1, col2);
    if (row1 == row2 && col1 == col2) return;
    auto& m = d->merges;
    const auto overlaps = [&](const Merge& o) {
        return o.row1 <= row2 && row1 <= o.row2 && o.col1 <= col2 && col1 <= o.col2;
    };
    d->indexMerges();
    bool overlapping = false;
    for (int r = row1; r <= row2 && !overlapping; ++r)
        overlapping = std::any_of(d->mergesAt(r).begin(), d->mergesAt(r).end(),
                                  [&](std::uint32_t k) { return overlaps(m[k]); });
    // A range laid over others replaces them.
    if (overlapping) {
        m.erase(std::remove_if(m.begin(), m.end(), overlaps), m.end());
        d->indexedMerges = 0;
    }
    m.push_back({row1, col1, row2, col2});
}

void XlsWorksheet::setColumnWidth(int col, double characters) {
    checkCell(0, col);
    if (!(characters >= 0) || characters > 255)
        throw XlsError(QStringLiteral("Lebar kolom %1 tidak sah: harus antara 0 dan 255 karakter.").arg(col + 1));
    auto& w = d->columnWidths;
    auto it = std::lower_bound(w.begin(), w.end(), col,
                               [](const std::pair<int, double>& p, int c) { return p.first < c; });
    if (it != w.end() && it->first == col) it->second = characters;
    else w.insert(it, {col, characters});
}

void XlsWorksheet::setRowHeight(int row, double lines) {
    checkCell(row, 0);
    if (!(lines >= 0) || lines > 100)
        throw XlsError(QStringLiteral("Tinggi baris %1 tidak sah.").arg(row + 1));
    if (row >= int(d->rows.size())) d->rows.resize(std::size_t(row) + 1);
    d->rows[std::size_t(row)].heightLines = float(lines);
}

PageSetup& XlsWorksheet::pageSetup() { return d->page; }
const PageSetup& XlsWorksheet::pageSetup() const { return d->page; }

XlsWorksheet::CellType XlsWorksheet::cellType(int row, int col) const {
    const Cell* c = d->find(row, col);
    if (!c) return CellType::None;
    switch (c->kind) {
        case CellKind::Blank: return CellType::Blank;
        case CellKind::Number: return CellType::Number;
        case CellKind::Text: return CellType::Text;
        case CellKind::Formula: return CellType::Formula;
        case CellKind::Error: return CellType::Number;
    }
    return CellType::None;
}

double XlsWorksheet::number(int row, int col) const {
    const Cell* c = d->find(row, col);
    return c && c->kind == CellKind::Number ? c->number : 0;
}

QString XlsWorksheet::text(int row, int col) const {
    const Cell* c = d->find(row, col);
    if (!c) return {};
    if (c->kind == CellKind::Text) return d->book.strings[c->index];
    if (c->kind == CellKind::Formula) return d->formulaTexts[c->index];
    return {};
}

const std::vector<XlsWorksheet::Merge>& XlsWorksheet::merges() const { return d->merges; }

// ---------------------------------------------------------------------------
// Workbook

XlsWorkbook::XlsWorkbook() : d(std::make_unique<Impl>()) {}
XlsWorkbook::~XlsWorkbook() = default;

void XlsWorkbook::setDefaultFont(const QString& name, double size) {
    d->defaultFont.name = name;
    d->defaultFont.size = size;
}

const Font& XlsWorkbook::defaultFont() const { return d->defaultFont; }

bool XlsWorkbook::isValidWorksheetName(const QString& name) {
    if (name.isEmpty() || name.size() > 31) return false;
    for (QChar c : name) {
        switch (c.unicode()) {
            case '[': case ']': case ':': case '*': case '?': case '/': case '\\': return false;
            default: break;
        }
        if (c.unicode() < 0x20) return false;
    }
    // A leading or trailing apostrophe cannot be told apart from the quoting
    // of sheet names in references; spreadsheet programs refuse such files.
    if (name.front() == QLatin1Char('\'') || name.back() == QLatin1Char('\'')) return false;
    return true;
}

XlsWorksheet& XlsWorkbook::addWorksheet(const QString& name) {
    if (!isValidWorksheetName(name)) throw XlsError(invalidSheetName(name));
    // A workbook of one sheet per bill item holds thousands of names: look
    // them up, letter case ignored, instead of comparing with each.
    const QString folded = name.toCaseFolded();
    if (d->sheetNames.contains(folded)) throw XlsError(invalidSheetName(name));
    d->sheets.push_back(std::unique_ptr<XlsWorksheet>(new XlsWorksheet(*this, name)));
    d->sheetNames.insert(folded);
    return *d->sheets.back();
}

int XlsWorkbook::worksheetCount() const { return int(d->sheets.size()); }
XlsWorksheet& XlsWorkbook::worksheet(int index) { return *d->sheets.at(std::size_t(index)); }
const XlsWorksheet& XlsWorkbook::worksheet(int index) const { return *d->sheets.at(std::size_t(index)); }
int XlsWorkbook::lineHeightTwips() const { return d->lineTwips(); }

QByteArray XlsWorkbook::workbookStream() const { return d->stream(); }

QByteArray XlsWorkbook::toBytes() const {
    const QByteArray stream = d->stream();
    return cfb::build({{QStringLiteral("Workbook"), stream}}, cfb::kExcelWorkbookClsid);
}

void XlsWorkbook::save(const QString& path) const {
    // Everything that can fail on the content fails here, before the file
    // is touched.
    const QByteArray stream = d->stream();
    const QString what = QStringLiteral("Workbook tidak dapat disimpan ke \"%1\"").arg(path);
    SafeSave file(path);
    if (!file.open()) throw XlsError(file.failureText(what));
    QString error;
    if (!cfb::write(*file.device(), {{QStringLiteral("Workbook"), stream}}, cfb::kExcelWorkbookClsid, &error)) {
        // A write the disk refused names its cause (a full disk its own
        // message); a fault of the content keeps the writer's words.
        file.cancel();
        throw XlsError(file.failed() ? file.failureText(what) : what + QStringLiteral(": ") + error);
    }
    if (!file.commit()) throw XlsError(file.failureText(what));
}

// ---------------------------------------------------------------------------
// Serialisation

namespace {

// Resolved look of the workbook: palette, fonts, formats and XF records.
struct Styles {
    std::array<std::uint32_t, 56> palette = kDefaultPalette;
    bool paletteChanged = false;
    std::unordered_map<std::uint32_t, std::uint8_t> colourIndex;  // rgb -> palette index

    struct FontKey {
        QString name;
        int twips;
        unsigned style;
        std::uint16_t colour;
        bool operator==(const FontKey&) const = default;
    };
    std::vector<FontKey> fonts;  // fonts[0] is the default font

    std::vector<int> xfOfFormat;            // format id -> XF index, -1 unused
    std::vector<std::uint32_t> cellFormats;  // XF index - 21 -> format id

    std::uint8_t colour(Colour c) const { return colourIndex.at(rgbOf(c)); }

    void resolveColours(const std::vector<Colour>& used) {
        std::array<bool, 56> taken{};
        std::vector<Colour> custom;
        for (Colour c : used) {
            std::uint32_t rgb = rgbOf(c);
            if (colourIndex.count(rgb)) continue;
            auto it = std::find(kDefaultPalette.begin(), kDefaultPalette.end(), rgb);
            if (it != kDefaultPalette.end()) {
                std::size_t i = std::size_t(it - kDefaultPalette.begin());
                colourIndex[rgb] = std::uint8_t(8 + i);
                taken[i] = true;
            } else if (std::find(custom.begin(), custom.end(), c) == custom.end()) {
                custom.push_back(c);
            }
        }
        // Colours outside the standard palette take unused entries from the
        // end; when none is left, the nearest colour stands in.
        int slot = 55;
        for (Colour c : custom) {
            while (slot >= 0 && taken[std::size_t(slot)]) --slot;
            if (slot >= 0) {
                palette[std::size_t(slot)] = rgbOf(c);
                taken[std::size_t(slot)] = true;
                colourIndex[rgbOf(c)] = std::uint8_t(8 + slot);
                paletteChanged = true;
                continue;
            }
            int best = 0;
            long bestDist = -1;
            for (int i = 0; i < 56; ++i) {
                std::uint32_t p = palette[std::size_t(i)];
                long dr = long((p >> 16) & 0xFF) - c.r, dg = long((p >> 8) & 0xFF) - c.g, db = long(p & 0xFF) - c.b;
                long dist = dr * dr + dg * dg + db * db;
                if (bestDist < 0 || dist < bestDist) bestDist = dist, best = i;
            }
            colourIndex[rgbOf(c)] = std::uint8_t(8 + best);
        }
    }

    FontKey keyOf(const Font& f) const {
        return FontKey{f.name, int(std::lround(f.size * 20)), f.style & (Bold | Italic | Underline),
                       f.colour ? std::uint16_t(colour(*f.colour)) : std::uint16_t(0x7FFF)};
    }

    // BIFF font index of a font list position: index 4 does not exist.
    static int biffFontIndex(int listIndex) { return listIndex < 4 ? listIndex : listIndex + 1; }

    int fontIndex(const FontKey& k) {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == k) return biffFontIndex(i == 0 ? 0 : int(i) + 3);
        fonts.push_back(k);
        return biffFontIndex(int(fonts.size()) - 1 + 3);
    }
};

void writeFontRecord(Biff& w, const Styles::FontKey& f) {
    w.begin(kRecFont);
    w.u16(std::uint16_t(f.twips));
    // Option bits (bold and underline repeat the weight and underline fields).
    w.u16(std::uint16_t(((f.style & Bold) ? 0x0001 : 0) | ((f.style & Italic) ? 0x0002 : 0) |
                        ((f.style & Underline) ? 0x0004 : 0)));
    w.u16(f.colour);
    w.u16((f.style & Bold) ? 700 : 400);
    w.u16(0);                                  // no super/subscript
    w.u8((f.style & Underline) ? 0x01 : 0x00);  // single underline
    w.u8(0);                                   // family
    w.u8(0);                                   // character set
    w.u8(0);
    w.string(f.name.left(255), false);
    w.end();
}

void writeXf(Biff& w, std::uint16_t font, std::uint16_t format, std::uint16_t typeProt, std::uint8_t align,
             std::uint8_t rotation, std::uint8_t used, std::uint32_t border1, std::uint32_t border2,
             std::uint16_t fill) {
    w.begin(kRecXf);
    w.u16(font);
    w.u16(format);
    w.u16(typeProt);
    w.u8(align);
    w.u8(rotation);
    w.u8(0);  // indent, shrink, reading order
    w.u8(used);
    w.u32(border1);
    w.u32(border2);
    w.u16(fill);
    w.end();
}

std::uint16_t formatIndex(NumberFormat n) {
    switch (n) {
        case NumberFormat::General: return 0;
        case NumberFormat::Thousands: return 3;   // built-in "#,##0"
        case NumberFormat::Thousands2: return 4;  // built-in "#,##0.00"
        case NumberFormat::Thousands4: return kFormatThousands4;
    }
    return 0;
}

double inches(double mm) { return mm / 25.4; }

struct SheetRefs {
    int boundSheetPos = 0;  // position of the stream offset in BOUNDSHEET
};

constexpr double kDefaultColumnChars = 8;  // as DEFCOLWIDTH states
// Share of the paper's printable width a sheet may take at its own scaling;
// the rest allows for the rounding of the spreadsheet programs.
constexpr double kPrintedWidthShare = 0.99;

std::uint32_t cellKey(int row, int col) { return (std::uint32_t(row) << 8) | std::uint32_t(col); }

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

// The widths the columns are written with: those given, each column widened
// where a number it shows is wider than the column, as spreadsheet programs
// show such a number as "###". A number merged over several columns widens
// the last visible one of them; hidden columns stay hidden. Numbers under a
// merged range, in hidden rows and rotated do not count.
ColumnWidths shownColumnWidths(const XlsWorksheet::Impl& s, const MergeIndex& merges,
                               const std::function<std::optional<double>(const Cell&)>& shownNumber) {
    const Font& defaultFont = s.book.defaultFont;
    const double digit = ColumnWidthPoints(1, defaultFont);
    ColumnWidths widths{s.columnWidths};
    if (!(digit > 0)) return widths;
    std::vector<double> singleNeeds(kMaxCols, 0);  // points, by column
    struct Need {
        int col1, col2;
        double points;
    };
    std::vector<Need> mergedNeeds;
    for (int r = 0; r < int(s.rows.size()); ++r) {
        const Row& row = s.rows[std::size_t(r)];
        if (row.heightLines == 0) continue;
        for (const Cell& c : row.cells) {
            if (c.kind != CellKind::Number && c.kind != CellKind::Formula) continue;
            const CellFormat& f = s.book.formats[c.fmt];
            if (f.rotation != Rotation::None || merges.isHidden(r, c.col)) continue;
            const std::optional<double> value = shownNumber(c);
            if (!value) continue;
            const Font& font = f.font ? *f.font : defaultFont;
            const int col2 = merges.lastOf(r, c.col).second;
            // Most numbers have room to spare: a bound of their width (0.6
            // of the font size a character, more than any digit, sign or
            // separator of the document fonts) spares measuring them.
            if (col2 == c.col && std::fabs(*value) < 1e15) {
                const int decimals = f.number == NumberFormat::Thousands2   ? 2
                                     : f.number == NumberFormat::Thousands4 ? 4
                                                                            : 0;
                // Whole digits, one more for a value that rounds up to the
                // next power of ten.
                const double magnitude = std::fabs(*value);
                int whole = 2;
                for (double ten = 10; magnitude >= ten && whole < 17; ten *= 10) ++whole;
                const int characters = 1 + whole + (whole - 1) / 3 + (decimals ? decimals + 1 : 0);
                if (characters * 0.6 * font.size + kCellPaddingPoints <= widths.chars(c.col) * digit) continue;
            }
            const double points = NumberWidthPoints(*value, f.number, font) + kCellPaddingPoints;
            if (col2 == c.col) singleNeeds[c.col] = std::max(singleNeeds[c.col], points);
            else mergedNeeds.push_back({c.col, col2, points});
        }
    }
    auto widen = [&](int col, double points) {
        const double have = widths.chars(col);
        if (have == 0) return;
        const double need = std::min(255.0, std::ceil(points / digit * 4) / 4);
        if (need <= have) return;
        auto it = std::lower_bound(widths.list.begin(), widths.list.end(), col,
                                   [](const std::pair<int, double>& p, int c) { return p.first < c; });
        if (it != widths.list.end() && it->first == col) it->second = need;
        else widths.list.insert(it, {col, need});
    };
    for (int col = 0; col < kMaxCols; ++col)
        if (singleNeeds[std::size_t(col)] > 0) widen(col, singleNeeds[std::size_t(col)]);
    for (const Need& n : mergedNeeds) {
        double have = 0;
        int last = -1;
        for (int col = n.col1; col <= n.col2; ++col) {
            have += widths.chars(col) * digit;
            if (widths.chars(col) > 0) last = col;
        }
        if (last >= 0 && have < n.points) widen(last, widths.chars(last) * digit + n.points - have);
    }
    return widths;
}

// Heights the rows without a height of their own need, in 1/20 point (0:
// the default height will do): one line of the largest font that a value
// of the row shows, or the lines of a wrapped text (estimated with the
// cell's font in the width of its column or merged range, by the narrowest
// measure of the columns). When a merged
// range spans several rows, the rows of the range that have no height of
// their own share what it needs beyond their heights. Cells hidden under a
// merged range or in hidden columns, and rotated values, do not count.
std::vector<int> neededRowHeights(const XlsWorksheet::Impl& s, const MergeIndex& merges, const ColumnWidths& widths,
                                  int lineTwips) {
    const auto& book = s.book;
    const Font& defaultFont = book.defaultFont;
    auto columnPoints = [&](int col) { return NarrowestColumnWidthPoints(widths.chars(col), defaultFont); };

    std::vector<int> need(s.rows.size(), 0);
    struct Span {
        int row1, row2, twips;
    };
    std::vector<Span> spans;
    for (int r = 0; r < int(s.rows.size()); ++r) {
        for (const Cell& c : s.rows[std::size_t(r)].cells) {
            if (c.kind == CellKind::Blank) continue;
            if (c.kind == CellKind::Text && book.strings[c.index].isEmpty()) continue;
            const CellFormat& f = book.formats[c.fmt];
            const Font& font = f.font ? *f.font : defaultFont;
            const bool wrapped = c.kind == CellKind::Text && f.wrap;
            if (!wrapped && font.size <= defaultFont.size) continue;  // one default line will do
            if (f.rotation != Rotation::None || merges.isHidden(r, c.col)) continue;
            const auto [row2, col2] = merges.lastOf(r, c.col);
            double width = 0;
            for (int col = c.col; col <= col2; ++col) width += columnPoints(col);
            if (width <= 0) continue;  // a hidden column shows nothing
            int twips = 0;
            if (wrapped) {
                const int lines = WrappedLineCount(book.strings[c.index], font, width - kCellPaddingPoints);
                twips = std::min(8190, int(std::ceil(lines * LineHeightPoints(font) * 20)));
            }
            // One line of a font larger than the default one, in whole
            // quarter points (as the default line is counted), rounded up.
            if (font.size > defaultFont.size)
                twips = std::max(twips, std::min(8190, int(std::ceil(LineHeightPoints(font) * 4 - 1e-9)) * 5));
            if (twips <= lineTwips) continue;
            if (row2 == r) need[std::size_t(r)] = std::max(need[std::size_t(r)], twips);
            else spans.push_back({r, row2, twips});
        }
    }
    for (const Span& sp : spans) {
        if (std::size_t(sp.row2) >= need.size()) need.resize(std::size_t(sp.row2) + 1, 0);
        int have = 0;
        std::vector<int> free;
        for (int r = sp.row1; r <= sp.row2; ++r) {
            const float given = r < int(s.rows.size()) ? s.rows[std::size_t(r)].heightLines : -1;
            if (given >= 0) {
                have += int(std::lround(given * lineTwips));
            } else {
                have += std::max(lineTwips, need[std::size_t(r)]);
                free.push_back(r);
            }
        }
        if (have >= sp.twips || free.empty()) continue;
        const int share = (sp.twips - have + int(free.size()) - 1) / int(free.size());
        for (int r : free)
            need[std::size_t(r)] = std::min(8190, std::max(lineTwips, need[std::size_t(r)]) + share);
    }
    return need;
}

// Width of the paper across the page, in millimetres.
double paperWidthMm(const PageSetup& page) {
    double width = 210, height = 297;  // A4, also for a size the writer does not know
    switch (page.paper) {
        case PaperSize::Letter: width = 215.9, height = 279.4; break;
        case PaperSize::Legal: width = 215.9, height = 355.6; break;
        case PaperSize::F4: width = 215.9, height = 330.2; break;
        case PaperSize::A4: break;
    }
    return page.landscape ? height : width;
}

// Width of what a sheet prints, in points at full size, with the columns
// as wide as `columnPoints` counts them: its columns up to the last one
// holding a cell or a merged range, and beyond them a text that runs on
// from the last value of its row (spreadsheet programs print it whole).
double printedWidthPoints(const XlsWorksheet::Impl& s, const MergeIndex& merges, const ColumnWidths& widths,
                          int lastCol, double (*columnPoints)(double, const Font&)) {
    const Font& defaultFont = s.book.defaultFont;
    for (const auto& m : s.merges) lastCol = std::max(lastCol, m.col2);
    std::vector<double> left(std::size_t(std::max(lastCol, 0) + 2), 0);  // left edge of each column
    for (int col = 0; col <= lastCol; ++col)
        left[std::size_t(col) + 1] = left[std::size_t(col)] + columnPoints(widths.chars(col), defaultFont);
    double width = lastCol < 0 ? 0 : left[std::size_t(lastCol) + 1];
    for (int r = 0; r < int(s.rows.size()); ++r) {
        const Row& row = s.rows[std::size_t(r)];
        if (row.heightLines == 0) continue;
        auto last = std::find_if(row.cells.rbegin(), row.cells.rend(), [&](const Cell& c) {
            return c.kind != CellKind::Blank && !(c.kind == CellKind::Text && s.book.strings[c.index].isEmpty());
        });
        if (last == row.cells.rend() || last->kind != CellKind::Text) continue;
        const CellFormat& f = s.book.formats[last->fmt];
        if (f.wrap || f.rotation != Rotation::None || f.hAlign == HAlign::Right) continue;
        if (merges.isHidden(r, last->col) || merges.lastOf(r, last->col).second != last->col) continue;
        if (last->col > lastCol || widths.chars(last->col) == 0) continue;
        const double text = TextWidthPoints(s.book.strings[last->index], f.font ? *f.font : defaultFont) +
                            kCellPaddingPoints;
        const double colLeft = left[last->col], colWidth = left[std::size_t(last->col) + 1] - colLeft;
        const double right = f.hAlign == HAlign::Center ? colLeft + (colWidth + text) / 2 : colLeft + text;
        width = std::max(width, right);
    }
    return width;
}

// Writes one worksheet substream.
void writeSheet(Biff& w, const XlsWorksheet::Impl& s, const Styles& st, const std::vector<std::uint32_t>& sstIndex,
                bool first, int lineTwips) {
    const PageSetup& page = s.page;

    // Formula results are worked out here, with a guard against cycles and
    // very deep chains (their result is left at 0; spreadsheet programs
    // compute formulas again when they open the file).
    struct Eval {
        FormulaResult result;
        std::uint8_t state = 0;  // 0 not yet, 1 busy, 2 done
    };
    std::vector<Eval> evals(s.formulas.size());
    std::function<FormulaResult(std::uint32_t, int)> evaluate;
    std::function<FormulaCellValue(int, int, int)> lookupAt = [&](int r, int c, int depth) {
        FormulaCellValue v;
        const Cell* cell = s.find(r, c);
        if (!cell) return v;
        switch (cell->kind) {
            case CellKind::Blank: break;
            case CellKind::Number:
                v.kind = FormulaCellValue::Kind::Number;
                v.number = cell->number;
                break;
            case CellKind::Text:
                v.kind = FormulaCellValue::Kind::Text;
                v.text = s.book.strings[cell->index];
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
    };
    evaluate = [&](std::uint32_t f, int depth) -> FormulaResult {
        Eval& e = evals[f];
        if (e.state == 2) return e.result;
        if (e.state == 1 || depth > 200) return FormulaResult{};
        e.state = 1;
        FormulaResult r = evaluateFormula(s.formulas[f], [&](int row, int col) { return lookupAt(row, col, depth); });
        evals[f].result = r;
        evals[f].state = 2;
        return r;
    };

    // Columns as wide as their numbers; the heights the rows need (a row
    // with a height of its own keeps it).
    const MergeIndex merges(s);
    const ColumnWidths widths = shownColumnWidths(s, merges, [&](const Cell& c) -> std::optional<double> {
        if (c.kind == CellKind::Number) return c.number;
        if (c.kind != CellKind::Formula) return std::nullopt;
        const FormulaResult res = evaluate(c.index, 0);
        return res.isError ? std::nullopt : std::optional<double>(res.number);
    });
    const std::vector<int> wrappedHeights = neededRowHeights(s, merges, widths, lineTwips);
    static const Row noRow;
    auto rowAt = [&](int r) -> const Row& { return r < int(s.rows.size()) ? s.rows[std::size_t(r)] : noRow; };
    auto autoHeight = [&](int r) {
        return r < int(wrappedHeights.size()) && rowAt(r).heightLines < 0 ? wrappedHeights[std::size_t(r)] : 0;
    };

    // Rows that need a ROW record, and the extent of the cells.
    std::vector<int> rowList;
    int firstRow = -1, lastRow = -1, firstCol = kMaxCols, lastCol = -1;
    for (int r = 0; r < int(std::max(s.rows.size(), wrappedHeights.size())); ++r) {
        const Row& row = rowAt(r);
        bool hasCells = false;
        for (const Cell& c : row.cells)
            if (c.kind != CellKind::Blank || c.fmt != 0) {
                hasCells = true;
                firstCol = std::min(firstCol, int(c.col));
                lastCol = std::max(lastCol, int(c.col));
            }
        if (hasCells) {
            if (firstRow < 0) firstRow = r;
            lastRow = r;
        }
        if (hasCells || row.heightLines >= 0 || autoHeight(r) > 0) rowList.push_back(r);
    }

    // Row blocks of up to 32 rows (by row number / 32), each closed by DBCELL.
    std::vector<std::pair<std::size_t, std::size_t>> blocks;  // [begin, end) in rowList
    for (std::size_t i = 0; i < rowList.size();) {
        std::size_t j = i;
        while (j < rowList.size() && rowList[j] / 32 == rowList[i] / 32) ++j;
        blocks.push_back({i, j});
        i = j;
    }

    // BOF
    w.begin(kRecBof);
    w.u16(0x0600);
    w.u16(0x0010);
    w.u16(0x0DBB);
    w.u16(0x07CC);
    w.u32(0);
    w.u32(6);
    w.end();

    // INDEX, completed once the positions are known.
    w.begin(kRecIndex);
    w.u32(0);
    w.u32(rowList.empty() ? 0 : std::uint32_t(rowList.front()));
    w.u32(rowList.empty() ? 0 : std::uint32_t(rowList.back() + 1));
    const int defColWidthRef = w.pos();
    w.u32(0);
    const int dbCellRefs = w.pos();
    w.zeros(int(blocks.size()) * 4);
    w.end();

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
    // A sheet wider than the paper between its margins at its scaling
    // would spill its last columns onto pages of their own. When even the
    // narrowest measure (LibreOffice's) finds it too wide, it is fitted to
    // one page wide and as many pages tall as it needs, which every program
    // works out by its own measure. When only the wider measures (Gnumeric's,
    // Excel's) do, its scaling is lowered to what the widest one needs:
    // fitted, LibreOffice would print it larger than its own scaling and so
    // on more pages.
    const double printable = (paperWidthMm(page) - page.leftMm - page.rightMm) / 25.4 * 72 * kPrintedWidthShare;
    bool fitToWidth = false;
    int scalePercent = page.scalePercent;
    if (!page.fitToPage) {
        const double widest = printedWidthPoints(s, merges, widths, lastCol, PrintedColumnWidthPoints);
        if (widest * scalePercent / 100 > printable) {
            if (printedWidthPoints(s, merges, widths, lastCol, ColumnWidthPoints) * scalePercent / 100 > printable)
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

    w.patch32(defColWidthRef, std::uint32_t(w.pos()));
    w.record16(kRecDefColWidth, 8);
    // Every column up to the last one shown has a width of its own: the
    // programs read the default width each in its own way (Gnumeric took a
    // default column a character wider, so that a sheet measured to fit
    // went onto two pages across), a given one alike.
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

    w.begin(kRecDimensions);
    w.u32(firstRow < 0 ? 0 : std::uint32_t(firstRow));
    w.u32(firstRow < 0 ? 0 : std::uint32_t(lastRow + 1));
    w.u16(firstRow < 0 ? 0 : std::uint16_t(firstCol));
    w.u16(firstRow < 0 ? 0 : std::uint16_t(lastCol + 1));
    w.u16(0);
    w.end();

    auto xfOf = [&](std::uint32_t fmt) { return std::uint16_t(st.xfOfFormat[fmt]); };

    // Row blocks.
    std::vector<int> dbCellPos;
    for (const auto& [bBegin, bEnd] : blocks) {
        const int firstRowRecord = w.pos();
        for (std::size_t i = bBegin; i < bEnd; ++i) {
            const int r = rowList[i];
            const Row& row = rowAt(r);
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
            } else if (autoHeight(r) > 0) {
                height = autoHeight(r);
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
        std::vector<int> firstCellPos;
        for (std::size_t i = bBegin; i < bEnd; ++i) {
            const int r = rowList[i];
            firstCellPos.push_back(w.pos());
            for (const Cell& c : rowAt(r).cells) {
                if (c.kind == CellKind::Blank && c.fmt == 0) continue;
                const std::uint16_t xf = xfOf(c.fmt);
                // An empty text is stored as a blank cell: readers such as
                // FreeXL refuse a workbook with an empty shared string.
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
                        const FormulaResult res = evaluate(c.index, 0);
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
        w.patch32(dbCellRefs + int(i) * 4, std::uint32_t(dbCellPos[i]));

    // WINDOW2: the first sheet is the selected, active one.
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

    for (std::size_t i = 0; i < s.merges.size(); i += 1026) {
        std::size_t n = std::min<std::size_t>(1026, s.merges.size() - i);
        w.begin(kRecMergedCells);
        w.u16(std::uint16_t(n));
        for (std::size_t k = i; k < i + n; ++k) {
            const auto& m = s.merges[k];
            w.u16(std::uint16_t(m.row1));
            w.u16(std::uint16_t(m.row2));
            w.u16(std::uint16_t(m.col1));
            w.u16(std::uint16_t(m.col2));
        }
        w.end();
    }

    w.empty(kRecEof);
}

// Writes the shared string table with its CONTINUE records, and EXTSST.
void writeSst(Biff& w, const std::vector<const QString*>& strings, std::uint32_t total) {
    const std::uint32_t perBucket = std::max<std::uint32_t>(8, std::uint32_t((strings.size() + 127) / 128));
    struct Bucket {
        std::uint32_t streamPos;
        std::uint16_t recordOffset;
    };
    std::vector<Bucket> buckets;

    w.begin(kRecSst);
    int recStart = w.pos() - 4;
    w.u32(total);
    w.u32(std::uint32_t(strings.size()));
    auto room = [&]() { return kMaxRecordData - (w.pos() - recStart - 4); };
    auto nextRecord = [&]() {
        w.end();
        w.begin(kRecContinue);
        recStart = w.pos() - 4;
    };
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const QString& s = *strings[i];
        const bool wide = Biff::needsWide(s);
        const int charSize = wide ? 2 : 1;
        const int bytes = 3 + int(s.size()) * charSize;
        // The count and flags must not be split from the first character.
        // A text that would run over two record boundaries but fits in two
        // records starts a new one: FreeXL misreads a text split twice.
        if (room() < 3 + (s.isEmpty() ? 0 : charSize) ||
            (bytes > room() + kMaxRecordData - 1 && bytes <= 2 * kMaxRecordData - 1))
            nextRecord();
        if (i % perBucket == 0)
            buckets.push_back({std::uint32_t(w.pos()), std::uint16_t(w.pos() - recStart)});
        w.u16(std::uint16_t(s.size()));
        w.u8(wide ? 1 : 0);
        int done = 0;
        for (;;) {
            int fit = std::min<int>(int(s.size()) - done, room() / charSize);
            w.chars(s, done, fit, wide);
            done += fit;
            if (done >= s.size()) break;
            // Continue the characters in the next record, which starts with
            // the flags byte again.
            nextRecord();
            w.u8(wide ? 1 : 0);
        }
    }
    w.end();

    w.begin(kRecExtSst);
    w.u16(std::uint16_t(perBucket));
    for (const Bucket& b : buckets) {
        w.u32(b.streamPos);
        w.u16(b.recordOffset);
        w.u16(0);
    }
    w.end();
}

}  // namespace

void XlsWorksheet::keepTextsInsideColumns() {
    Impl& s = *d;
    const Font& defaultFont = s.book.defaultFont;
    auto shows = [&](const Cell& c) {
        return c.kind != CellKind::Blank && !(c.kind == CellKind::Text && s.book.strings[c.index].isEmpty());
    };
    const int lastCol = s.lastUsedColumn();
    if (lastCol < 0) return;
    // Measured by the narrowest measure of the columns: a text that stays
    // inside by it stays inside by the others' too.
    const ColumnWidths widths{s.columnWidths};
    std::vector<double> left(std::size_t(lastCol) + 2, 0);
    for (int col = 0; col <= lastCol; ++col)
        left[std::size_t(col) + 1] =
            left[std::size_t(col)] + NarrowestColumnWidthPoints(widths.chars(col), defaultFont);
    // A text's line with the room kept at its cell's sides.
    auto textPoints = [&](const Cell& c, const CellFormat& f, double margins) {
        return TextWidthPoints(s.book.strings[c.index], f.font ? *f.font : defaultFont) + margins;
    };
    // A text without blanks (a code, a unit, a figure or a Roman numeral) is
    // not wrapped: the programs would break it between its characters.
    auto oneWord = [](const QString& text) {
        return !text.contains(QLatin1Char('\n')) && !text.trimmed().contains(QLatin1Char(' '));
    };
    const std::size_t givenMerges = s.merges.size();
    // A row looks at its own ranges only, through the sheet's index of them.
    s.indexMerges();
    auto mergeAdded = [&](const Merge& m) {
        s.merges.push_back(m);
        s.indexMerges();
    };
    // The first given merge of row r that `pick` takes, or null.
    auto givenMergeOf = [&](int r, auto pick) -> const Merge* {
        for (const std::uint32_t k : s.mergesAt(r))
            if (k < givenMerges && pick(s.merges[k])) return &s.merges[k];
        return nullptr;
    };
    // On row r: the range over column `col`, or null; whether the cell is
    // free (no value shown, under no range); whether a vertical line stands
    // right of it.
    auto mergeAt = [&](int r, int col) -> const Merge* {
        for (const std::uint32_t k : s.mergesAt(r))
            if (s.merges[k].col1 <= col && col <= s.merges[k].col2) return &s.merges[k];
        return nullptr;
    };
    auto openAt = [&](int r, int col) {
        const Cell* c = s.find(r, col);
        return !(c && shows(*c)) && !mergeAt(r, col);
    };
    auto lineAfter = [&](int r, int col) {
        return s.formatOf(r, col).borders.right != LineStyle::None ||
               s.formatOf(r, col + 1).borders.left != LineStyle::None;
    };

    // A centred text spreads evenly to both sides of its cell, over empty
    // cells only: where it would leave the sheet's columns or reach a
    // neighbour's value, the programs cut it. It is wrapped instead, centred
    // in a range merged over the empty columns around it, but not across a
    // vertical line between two of them (the range would wipe out a table's
    // column line): the widest such range whose middle stays within the
    // middle half of the text's cell, so that the text keeps its place (a
    // signature block's lines stay under each other). The range shows its
    // first cell, so the text moves there.
    // Whether it is cut is judged with the room LibreOffice leaves at a
    // cell's sides (next to none; a point a side is counted), not the wider
    // padding of a wrapped line: a heading that the programs show whole in
    // its table cell stays as it is.
    constexpr double kCentredMarginsPoints = 2;
    auto wrapCentredTexts = [&](int r) {
        std::vector<int> wide;
        for (const Cell& c : s.rows[std::size_t(r)].cells) {
            if (!shows(c) || c.kind != CellKind::Text || c.col > lastCol || widths.chars(c.col) == 0) continue;
            const CellFormat& f = s.book.formats[c.fmt];
            if (f.hAlign != HAlign::Center || f.wrap || f.rotation != Rotation::None) continue;
            if (oneWord(s.book.strings[c.index])) continue;  // never broken: shrunk below
            if (textPoints(c, f, kCentredMarginsPoints) > left[std::size_t(c.col) + 1] - left[c.col]) wide.push_back(c.col);
        }
        bool wrapped = false;
        for (const int col : wide) {
            if (mergeAt(r, col)) continue;
            int from = col, to = col;
            while (from > 0 && openAt(r, from - 1)) --from;
            while (to < lastCol && openAt(r, to + 1)) ++to;
            const Cell text = *s.find(r, col);
            CellFormat f = s.book.formats[text.fmt];
            auto edge = [&](int k) { return left[std::size_t(k)]; };  // left edge of column k
            const double half = textPoints(text, f, kCentredMarginsPoints) / 2;
            const double centre = (edge(col) + edge(col + 1)) / 2;
            if (centre - half >= edge(from) && centre + half <= edge(to + 1)) continue;
            for (int k = from; k < col; ++k)
                if (lineAfter(r, k)) from = k + 1;
            for (int k = to; k > col; --k)
                if (lineAfter(r, k - 1)) to = k - 1;
            const double shift = (edge(col + 1) - edge(col)) / 4;
            int first = col, last = col;
            for (int a = from; a <= col; ++a)
                for (int b = col; b <= to; ++b)
                    if (std::fabs((edge(a) + edge(b + 1)) / 2 - centre) <= shift &&
                        edge(b + 1) - edge(a) > edge(last + 1) - edge(first)) {
                        first = a;
                        last = b;
                    }
            f.wrap = true;
            if (first < col) {
                Cell& old = s.cell(r, col);  // keeps its format: its lines and fill
                old.kind = CellKind::Blank;
                old.number = 0;
                const CellFormat underneath = s.formatOf(r, first);
                f.borders = underneath.borders;
                f.fill = underneath.fill;
                Cell& moved = s.cell(r, first);
                moved.kind = CellKind::Text;
                moved.index = text.index;
                moved.fmt = s.book.formatId(f);
            } else {
                s.cell(r, col).fmt = s.book.formatId(f);
            }
            if (first < last) mergeAdded({r, first, r, last});
            wrapped = true;
        }
        return wrapped;
    };

    // The last value of a row running on past the last column, and a text
    // merged over its row's columns but wider than them.
    auto wrapLastText = [&](int r) {
        Row& row = s.rows[std::size_t(r)];
        auto last = std::find_if(row.cells.rbegin(), row.cells.rend(), shows);
        if (last == row.cells.rend() || last->kind != CellKind::Text) return false;
        const int col = last->col;
        CellFormat f = s.book.formats[last->fmt];
        if (f.wrap || f.rotation != Rotation::None || f.hAlign == HAlign::Right) return false;
        if (widths.chars(col) == 0 || oneWord(s.book.strings[last->index])) return false;
        const double text = textPoints(*last, f, kCellPaddingPoints);
        // A text merged over its row's columns is cut at the range's edges.
        const Merge* own = givenMergeOf(r, [&](const Merge& m) { return m.row1 == r && m.row2 == r && m.col1 == col; });
        int to = col;
        if (own) {
            if (text <= left[std::size_t(own->col2) + 1] - left[std::size_t(col)]) return false;
        } else {
            if (f.hAlign == HAlign::Center) return false;  // the rule above keeps it inside
            const bool inMerge = givenMergeOf(r, [&](const Merge& m) { return m.col2 >= col; }) != nullptr;
            if (inMerge || left[std::size_t(col)] + text <= left[std::size_t(lastCol) + 1]) return false;
            to = lastCol;
        }
        f.wrap = true;
        last->fmt = s.book.formatId(f);
        if (col < to) mergeAdded({r, col, r, to});
        return true;
    };

    for (int r = 0; r < int(s.rows.size()); ++r) {
        if (s.rows[std::size_t(r)].heightLines >= 0) continue;
        const bool centred = wrapCentredTexts(r);
        if (!wrapLastText(r) && !centred) continue;
        // The row's other values stand on its first line, beside the start
        // of the wrapped text.
        for (Cell& c : s.rows[std::size_t(r)].cells) {
            if (!shows(c)) continue;
            CellFormat g = s.book.formats[c.fmt];
            if (g.vAlign != VAlign::Bottom) continue;
            g.vAlign = VAlign::Top;
            c.fmt = s.book.formatId(g);
        }
    }

    // Then no text is cut at the edges of its room and no word is broken
    // between its characters, in any row. The room of a text is its merged
    // range (where the programs cut it), else its cell with the empty
    // columns it runs on into (to the side its alignment takes, on both
    // sides alike when centred) up to a shown value, a merged range or the
    // sheet's last column. A text of several words that does not fit its
    // room wraps (a left-aligned one in a range merged over the empty
    // columns it ran on into, up to a vertical line between two columns,
    // which the range would wipe out); a text of one word, such as a code,
    // a unit, a figure or a Roman numeral, is set in a smaller font that
    // fits it on one line inside those lines; and a wrapped text whose
    // longest word is wider than its line, or whose lines do not fit the
    // height of a row (or rows) with a height of their own, is set in the
    // largest smaller font, in half points, that fits: down to 4 points for
    // a text of several words (a longer word the programs break as before),
    // as small as it takes for one word. A text whose wrapped lines would
    // not fit a row of its own height at any such size is not wrapped.
    // LibreOffice shows a line whole in a cell with 1.9 points to spare and
    // cuts it with 1.6; it breaks the word of a wrapped line with 4.1 and
    // keeps it whole with 4.6. A text set smaller is given 3 points on one
    // line and kCellPaddingPoints wrapped (with which the writer counts the
    // lines of wrapped texts).
    constexpr double kLineMarginsPoints = 1.75;
    constexpr double kWrappedMarginsPoints = 4.4;
    // The lines of the document fonts stand 1.22 times their size apart
    // (the writer counts 1.3 for the rows it sizes).
    constexpr double kShownLineHeight = 1.22;
    constexpr double kSmallerMarginsPoints = 3;
    // A text of several words is set no smaller than this; where its
    // longest word needs less, the programs break that word as before.
    constexpr double kSmallestWrappedPoints = 4;
    const int lineTwips = s.book.lineTwips();
    auto fixedPoints = [&](int row1, int row2) -> std::optional<double> {
        double points = 0;
        for (int r = row1; r <= row2; ++r) {
            if (r >= int(s.rows.size()) || s.rows[std::size_t(r)].heightLines < 0) return std::nullopt;
            points += std::lround(s.rows[std::size_t(r)].heightLines * lineTwips) / 20.0;
        }
        return points;
    };
    auto widestWord = [](const QString& text, const Font& font) {
        double widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, TextWidthPoints(word, font));
        return widest;
    };
    // Whether a wrapped text fits a line of `width` points and `height`
    // points (none: the row grows), judged with the margins `margins`.
    auto wrappedFits = [&](const QString& text, const Font& font, double width, std::optional<double> height,
                           double margins) {
        if (widestWord(text, font) + margins > width) return false;
        return !height || WrappedLineCount(text, font, width - margins) * LineHeightPoints(font) <= *height;
    };
    for (int r = 0; r < int(s.rows.size()); ++r) {
        if (s.rows[std::size_t(r)].heightLines == 0) continue;
        for (std::size_t i = 0; i < s.rows[std::size_t(r)].cells.size(); ++i) {
            const Cell c = s.rows[std::size_t(r)].cells[i];
            if (!shows(c) || c.kind != CellKind::Text || c.col > lastCol || widths.chars(c.col) == 0) continue;
            CellFormat f = s.book.formats[c.fmt];
            if (f.rotation != Rotation::None) continue;
            const Merge* own = mergeAt(r, c.col);
            if (own && (own->row1 != r || own->col1 != c.col)) continue;  // hidden under a range
            const QString text = s.book.strings[c.index];
            Font font = f.font ? *f.font : defaultFont;
            int lastOfRoom = own ? own->col2 : c.col;
            double width = left[std::size_t(lastOfRoom) + 1] - left[c.col];
            const std::optional<double> height = own ? fixedPoints(own->row1, own->row2) : fixedPoints(r, r);
            if (!f.wrap) {
                const double need =
                    textPoints(c, f, f.hAlign == HAlign::Center ? kCentredMarginsPoints : kLineMarginsPoints);
                // The room the programs show it in, over the empty columns
                // to its side(s); and the part of it inside the column lines.
                double room = width, lined = width;
                int to = c.col;
                if (!own) {
                    const bool leftwards = f.hAlign == HAlign::Right || f.hAlign == HAlign::Center;
                    const bool rightwards = f.hAlign != HAlign::Right;
                    auto roomOf = [&](bool keepLines, int& first, int& last) {
                        first = last = c.col;
                        while (leftwards && first > 0 && openAt(r, first - 1) && !(keepLines && lineAfter(r, first - 1))) --first;
                        while (rightwards && last < lastCol && openAt(r, last + 1) && !(keepLines && lineAfter(r, last))) ++last;
                        if (f.hAlign != HAlign::Center) return left[std::size_t(last) + 1] - left[std::size_t(first)];
                        return width + 2 * std::min(left[c.col] - left[std::size_t(first)],
                                                    left[std::size_t(last) + 1] - left[std::size_t(c.col) + 1]);
                    };
                    int from = c.col;
                    room = roomOf(false, from, to);
                    lined = roomOf(true, from, to);
                }
                if (need <= room) continue;
                if (oneWord(text)) {
                    // One line inside the column lines.
                    double size = std::floor(font.size * 2) / 2;
                    const double full = TextWidthPoints(text, font) / font.size;  // points per point of size
                    while (size > 1 && full * size + kSmallerMarginsPoints > lined) size -= 0.5;
                    if (size >= font.size) continue;
                    font.size = size;
                    f.font = font;
                    s.rows[std::size_t(r)].cells[i].fmt = s.book.formatId(f);
                    continue;
                }
                f.wrap = true;
                if (!own && to > c.col && f.hAlign != HAlign::Center) {
                    lastOfRoom = to;
                    width = left[std::size_t(to) + 1] - left[c.col];
                }
            } else if (widestWord(text, font) + kWrappedMarginsPoints <= width &&
                       (!height || WrappedLineCount(text, font, width - kWrappedMarginsPoints) *
                                           font.size * kShownLineHeight <= *height)) {
                continue;
            }
            const double smallest = oneWord(text) ? 1 : kSmallestWrappedPoints;
            std::optional<double> fitting;
            for (double size = std::floor(font.size * 2) / 2; size >= smallest && !fitting; size -= 0.5) {
                Font smaller = font;
                smaller.size = size;
                if (wrappedFits(text, smaller, width, height, kCellPaddingPoints)) fitting = size;
            }
            const bool wrappedHere = !s.book.formats[c.fmt].wrap;
            // Wrapped lines that overrun a row of its own height would be
            // drawn over the rows around it: such a text stays on one line.
            if (wrappedHere && height && !fitting) continue;
            if (fitting) font.size = std::min(font.size, *fitting);
            if (f.font || font.size != defaultFont.size) f.font = font;
            s.rows[std::size_t(r)].cells[i].fmt = s.book.formatId(f);
            if (wrappedHere && lastOfRoom > c.col && !own) mergeAdded({r, c.col, r, lastOfRoom});
        }
    }
}

QByteArray XlsWorkbook::Impl::stream() const {
    if (sheets.empty()) throw XlsError(QStringLiteral("Workbook tidak berisi lembar kerja."));
    for (const auto& sheet : sheets) {
        const PageSetup& p = sheet->d->page;
        const double ms[] = {p.leftMm, p.rightMm, p.topMm, p.bottomMm, p.headerMm, p.footerMm};
        for (double m : ms)
            if (!(m >= 0 && m <= 1000))
                throw XlsError(QStringLiteral("Margin halaman lembar \"%1\" tidak sah.").arg(sheet->name()));
        if (p.scalePercent < 10 || p.scalePercent > 400)
            throw XlsError(QStringLiteral("Skala cetak lembar \"%1\" harus antara 10 dan 400 persen.").arg(sheet->name()));
        if (p.fitWidth < 0 || p.fitWidth > 32767 || p.fitHeight < 0 || p.fitHeight > 32767)
            throw XlsError(QStringLiteral("Jumlah halaman cetak lembar \"%1\" tidak sah.").arg(sheet->name()));
    }

    // Formats in use, in order of first use; strings in order of first use.
    Styles st;
    st.xfOfFormat.assign(formats.size(), -1);
    st.xfOfFormat[0] = kDefaultCellXf;
    std::vector<std::uint32_t> sstIndex(strings.size(), UINT32_MAX);
    std::vector<const QString*> sstStrings;
    std::uint32_t sstTotal = 0;
    // An upper bound of the stream's size, so that its buffer is allocated
    // once: the globals, and per sheet its fixed records, the rows with
    // their blocks, the cells, the widths and the merges.
    std::size_t bound = 8192 + sheets.size() * 80;
    for (const auto& sheet : sheets) {
        const XlsWorksheet::Impl& sd = *sheet->d;
        const std::size_t blocks = sd.rows.size() / 32 + 1;
        bound += 1024 + sd.rows.size() * 20 + blocks * (12 + 4 + 64) + sd.columnWidths.size() * 16 +
                 sd.merges.size() * 8 + (sd.merges.size() / 1026 + 1) * 6;
        // A width record for each column up to the last one shown.
        bound += std::size_t(sd.lastUsedColumn() + 1) * 16;
        for (const Row& row : sd.rows) {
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
                    ++sstTotal;
                    if (sstIndex[c.index] == UINT32_MAX) {
                        sstIndex[c.index] = std::uint32_t(sstStrings.size());
                        sstStrings.push_back(&strings[c.index]);
                    }
                }
            }
        }
    }
    if (kFirstCellXf + int(st.cellFormats.size()) > kMaxXfs)
        throw XlsError(QStringLiteral("Workbook memakai terlalu banyak format sel yang berbeda (paling banyak %1).")
                           .arg(kMaxXfs - kFirstCellXf));

    auto checkFont = [](const Font& f) {
        if (f.name.isEmpty() || f.name.size() > 31 || !(f.size >= 1 && f.size <= 409))
            throw XlsError(QStringLiteral("Font \"%1\" ukuran %2 tidak dapat dipakai dalam workbook.")
                               .arg(f.name)
                               .arg(f.size));
    };
    checkFont(defaultFont);
    for (std::uint32_t f : st.cellFormats)
        if (formats[f].font) checkFont(*formats[f].font);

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

    // Shared strings: each with its count and flags, every record boundary
    // with a header and a flags byte, and the index of EXTSST.
    std::size_t stringBytes = 0;
    for (const QString* str : sstStrings) stringBytes += 3 + std::size_t(str->size()) * (Biff::needsWide(*str) ? 2 : 1);
    bound += 12 + stringBytes + (sstStrings.size() + stringBytes / 4096 + 2) * 5 + 8 + 128 * 8;
    bound += (st.cellFormats.size() + 21) * 24 + (st.fonts.size() + 4) * 80 + 256 + 1024;

    QByteArray out;
    out.reserve(qsizetype(bound));
    Biff w(out);

    // --- workbook globals ---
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
    for (std::size_t i = 0; i < sheets.size(); ++i) w.u16(std::uint16_t(i + 1));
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

    // Fonts 0 to 3 are the default font; index 4 does not exist.
    for (int i = 0; i < 4; ++i) writeFontRecord(w, st.fonts[0]);
    for (std::size_t i = 1; i < st.fonts.size(); ++i) writeFontRecord(w, st.fonts[i]);

    w.begin(kRecFormat);
    w.u16(kFormatThousands4);
    w.string(QStringLiteral("#,##0.0000"), true);
    w.end();

    // Style XFs 0 to 14, the default cell XF 15, style XFs 16 to 20.
    writeXf(w, 0, 0, 0xFFF5, 0x20, 0, 0x00, 0, 0, 0x20C0);
    for (int i = 1; i <= 14; ++i) writeXf(w, i <= 2 ? 1 : (i <= 4 ? 2 : 0), 0, 0xFFF5, 0x20, 0, 0xF4, 0, 0, 0x20C0);
    writeXf(w, 0, 0, 0x0001, 0x20, 0, 0x00, 0, 0, 0x20C0);
    const std::uint16_t styleFormats[] = {0x2B, 0x29, 0x2C, 0x2A, 0x09};
    for (std::uint16_t f : styleFormats) writeXf(w, 1, f, 0xFFF5, 0x20, 0, 0xF8, 0, 0, 0x20C0);
    // Cell XFs.
    for (std::size_t i = 0; i < st.cellFormats.size(); ++i) {
        const CellFormat& f = formats[st.cellFormats[i]];
        std::uint8_t align = std::uint8_t(std::uint8_t(f.hAlign) | (f.wrap ? 0x08 : 0) | (std::uint8_t(f.vAlign) << 4));
        std::uint8_t rot = f.rotation == Rotation::Up90 ? 90 : (f.rotation == Rotation::Down90 ? 180 : 0);
        const Borders& b = f.borders;
        auto lineColour = [](LineStyle s) -> std::uint32_t { return s == LineStyle::None ? 0 : 64; };
        std::uint32_t border1 = std::uint32_t(b.left) | (std::uint32_t(b.right) << 4) | (std::uint32_t(b.top) << 8) |
                                (std::uint32_t(b.bottom) << 12) | (lineColour(b.left) << 16) |
                                (lineColour(b.right) << 23);
        std::uint32_t border2 = lineColour(b.top) | (lineColour(b.bottom) << 7);
        std::uint16_t fill = 0x20C0;
        if (f.fill) {
            border2 |= 1u << 26;  // solid pattern
            fill = std::uint16_t(st.colour(*f.fill) | (64 << 7));
        }
        writeXf(w, xfFont[i], formatIndex(f.number), 0x0001, align, rot, 0xFC, border1, border2, fill);
    }

    // Built-in styles: Normal, Comma, Comma [0], Currency, Currency [0], Percent.
    const std::uint8_t builtins[][2] = {{0x10, 3}, {0x11, 6}, {0x12, 4}, {0x13, 7}, {0x00, 0}, {0x14, 5}};
    for (const auto& b : builtins) {
        w.begin(kRecStyle);
        w.u16(std::uint16_t(0x8000 | b[0]));
        w.u8(b[1]);
        w.u8(0xFF);
        w.end();
    }
    if (st.paletteChanged) {
        w.begin(kRecPalette);
        w.u16(56);
        for (std::uint32_t rgb : st.palette) {
            w.u8(std::uint8_t(rgb >> 16));
            w.u8(std::uint8_t(rgb >> 8));
            w.u8(std::uint8_t(rgb));
            w.u8(0);
        }
        w.end();
    }
    w.record16(kRecUsesElfs, 0);

    std::vector<int> boundSheetRefs;
    for (const auto& sheet : sheets) {
        w.begin(kRecBoundSheet);
        boundSheetRefs.push_back(w.pos());
        w.u32(0);
        w.u8(0);  // visible
        w.u8(0);  // worksheet
        w.string(sheet->name(), false);
        w.end();
    }
    w.begin(kRecCountry);
    w.u16(1);
    w.u16(62);  // Indonesia
    w.end();
    writeSst(w, sstStrings, sstTotal);
    w.empty(kRecEof);

    // --- worksheets ---
    const int lineTwipsValue = lineTwips();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        w.patch32(boundSheetRefs[i], std::uint32_t(w.pos()));
        writeSheet(w, *sheets[i]->d, st, sstIndex, i == 0, lineTwipsValue);
    }
    w.finish();
    return out;
}

}  // namespace xls
