// The display pass of the workbook writer: XlsWorksheet::keepTextsInsideColumns
// (its rules are stated where it is declared, in xls_writer.h). It reads and
// changes the sheet model only: formats, merged ranges and, by moving a
// centred text, a cell's place.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/xls_sheet_model.h"
#include "platform/xls_text_layout.h"
#include "platform/work_progress.h"

namespace xls {

namespace {

using Merge = XlsWorksheet::Merge;

// Whether a text is cut is judged with the room LibreOffice leaves at a
// cell's sides (next to none; a point a side is counted) for a centred
// text, not the wider padding of a wrapped line: a heading that the
// programs show whole in its table cell stays as it is.
constexpr double kCentredMarginsPoints = 2;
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
// No text is set smaller than the prints' smallest font. A text that would
// need less wraps, and a word wider than its line is broken between its
// characters inside its cell, as the programs break it.
constexpr double kSmallestPoints = 6;

// A text without blanks (a code, a unit, a figure or a Roman numeral) is
// not wrapped: the programs would break it between its characters.
bool OneWord(const QString& text) {
    return !text.contains(QLatin1Char('\n')) && !text.trimmed().contains(QLatin1Char(' '));
}

// One sheet's pass, its columns measured once by the narrowest measure of
// the columns: a text that stays inside by it stays inside by the others' too.
class TextFitting {
public:
    explicit TextFitting(XlsWorksheet::Impl& s)
        : s_(s), defaultFont_(s.book.defaultFont), lastCol_(s.lastUsedColumn()), widths_{s.columnWidths},
          givenMerges_(s.merges.size()) {
        left_.assign(std::size_t(std::max(lastCol_, 0)) + 2, 0);
        for (int col = 0; col <= lastCol_; ++col)
            left_[std::size_t(col) + 1] =
                left_[std::size_t(col)] + NarrowestColumnWidthPoints(widths_.chars(col), defaultFont_);
        // A row looks at its own ranges only, through the sheet's index of them.
        s_.indexMerges();
    }

    void run() {
        if (lastCol_ < 0) return;
        wrapTextsLeavingTheSheet();
        fitTextsInTheirRoom();
    }

private:
    // ---- what a row holds ------------------------------------------------------------------------
    bool shows(const Cell& c) const {
        return c.kind != CellKind::Blank && !(c.kind == CellKind::Text && s_.book.strings[c.index].isEmpty());
    }
    double edge(int col) const { return left_[std::size_t(col)]; }  // left edge of column col
    // The widths of a cell's text in its font, measured once per text and
    // format in the workbook (the same texts recur on many sheets).
    const TextEms& ems(const Cell& c) {
        const std::uint64_t key = (std::uint64_t(c.index) << 32) | c.fmt;
        auto it = s_.book.textEms.find(key);
        if (it == s_.book.textEms.end()) {
            const CellFormat& f = s_.book.formats[c.fmt];
            it = s_.book.textEms.emplace(key, MeasureTextEms(s_.book.strings[c.index], f.font ? *f.font : defaultFont_))
                     .first;
        }
        return it->second;
    }
    double fontSizeOf(const Cell& c) const {
        const CellFormat& f = s_.book.formats[c.fmt];
        return f.font ? f.font->size : defaultFont_.size;
    }
    // A text's line with the room kept at its cell's sides.
    double textPoints(const Cell& c, double margins) { return EmPoints(ems(c).line, fontSizeOf(c)) + margins; }
    // Whether a wrapped text fits a line of `width` points and `height`
    // points (none: the row grows) in `font`, judged with the margins `margins`.
    bool wrappedFits(const Cell& c, const Font& font, double width, std::optional<double> height, double margins) {
        if (EmPoints(ems(c).widestWord, font.size) + margins > width) return false;
        return !height ||
               WrappedLineCount(s_.book.strings[c.index], font, width - margins) * LineHeightPoints(font) <= *height;
    }
    void mergeAdded(const Merge& m) {
        s_.merges.push_back(m);
        s_.indexMerges();
    }
    // The first given merge of row r that `pick` takes, or null.
    template <typename Pick>
    const Merge* givenMergeOf(int r, Pick pick) const {
        for (const std::uint32_t k : s_.mergesAt(r))
            if (k < givenMerges_ && pick(s_.merges[k])) return &s_.merges[k];
        return nullptr;
    }
    // On row r: the range over column `col`, or null.
    const Merge* mergeAt(int r, int col) const {
        for (const std::uint32_t k : s_.mergesAt(r))
            if (s_.merges[k].col1 <= col && col <= s_.merges[k].col2) return &s_.merges[k];
        return nullptr;
    }
    // Whether the cell is free: no value shown, under no range.
    bool openAt(int r, int col) const {
        const Cell* c = s_.find(r, col);
        return !(c && shows(*c)) && !mergeAt(r, col);
    }
    // Whether a vertical line stands right of the cell.
    bool lineAfter(int r, int col) const {
        return s_.formatOf(r, col).borders.right != LineStyle::None ||
               s_.formatOf(r, col + 1).borders.left != LineStyle::None;
    }
    // The height of rows row1..row2 in points when each has a height of its
    // own; none when one of them grows with its lines.
    std::optional<double> fixedPoints(int row1, int row2) const {
        const int lineTwips = s_.book.lineTwips();
        double points = 0;
        for (int r = row1; r <= row2; ++r) {
            if (r >= int(s_.rows.size()) || s_.rows[std::size_t(r)].heightLines < 0) return std::nullopt;
            points += std::lround(s_.rows[std::size_t(r)].heightLines * lineTwips) / 20.0;
        }
        return points;
    }

    // ---- texts leaving the sheet -----------------------------------------------------------------
    void wrapTextsLeavingTheSheet() {
        for (int r = 0; r < int(s_.rows.size()); ++r) {
            WorkStep();  // a sheet of thousands of rows answers "Batal" between them
            if (s_.rows[std::size_t(r)].heightLines >= 0) continue;
            const bool centred = wrapCentredTexts(r);
            if (!wrapLastText(r) && !centred) continue;
            alignToFirstLine(r);
        }
    }

    // A centred text spreads evenly to both sides of its cell, over empty
    // cells only: where it would leave the sheet's columns or reach a
    // neighbour's value, the programs cut it. It is wrapped instead, centred
    // in a range merged over the empty columns around it, but not across a
    // vertical line between two of them (the range would wipe out a table's
    // column line): the widest such range whose middle stays within the
    // middle half of the text's cell, so that the text keeps its place (a
    // signature block's lines stay under each other), unless that range is
    // less than half as wide as the room around it and would stack the
    // text in more than three lines. The range shows its first cell, so the text moves there.
    bool wrapCentredTexts(int r) {
        std::vector<int> wide;
        for (const Cell& c : s_.rows[std::size_t(r)].cells) {
            if (!shows(c) || c.kind != CellKind::Text || c.col > lastCol_ || widths_.chars(c.col) == 0) continue;
            const CellFormat& f = s_.book.formats[c.fmt];
            if (f.hAlign != HAlign::Center || f.wrap || f.rotation != Rotation::None) continue;
            if (OneWord(s_.book.strings[c.index])) continue;  // never broken: shrunk below
            if (textPoints(c, kCentredMarginsPoints) > edge(c.col + 1) - edge(c.col)) wide.push_back(c.col);
        }
        bool wrapped = false;
        for (const int col : wide) {
            if (mergeAt(r, col)) continue;
            if (wrapCentredText(r, col)) wrapped = true;
        }
        return wrapped;
    }

    bool wrapCentredText(int r, int col) {
        int from = col, to = col;
        while (from > 0 && openAt(r, from - 1)) --from;
        while (to < lastCol_ && openAt(r, to + 1)) ++to;
        const Cell text = *s_.find(r, col);
        CellFormat f = s_.book.formats[text.fmt];
        const double half = textPoints(text, kCentredMarginsPoints) / 2;
        const double centre = (edge(col) + edge(col + 1)) / 2;
        if (centre - half >= edge(from) && centre + half <= edge(to + 1)) return false;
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
        // A block at the sheet's edge (a signature beside the last column)
        // has no centred room wider than its own narrow column, where its
        // words would stack in many lines: it takes the room beside it.
        constexpr double kMostStackedLines = 3;
        const double chosen = edge(last + 1) - edge(first);
        if (2 * half > kMostStackedLines * chosen && 2 * chosen < edge(to + 1) - edge(from)) {
            first = from;
            last = to;
        }
        f.wrap = true;
        if (first < col) {
            Cell& old = s_.cell(r, col);  // keeps its format: its lines and fill
            old.kind = CellKind::Blank;
            old.number = 0;
            const CellFormat underneath = s_.formatOf(r, first);
            f.borders = underneath.borders;
            f.fill = underneath.fill;
            Cell& moved = s_.cell(r, first);
            moved.kind = CellKind::Text;
            moved.index = text.index;
            moved.fmt = s_.book.formatId(f);
        } else {
            s_.cell(r, col).fmt = s_.book.formatId(f);
        }
        if (first < last) mergeAdded({r, first, r, last});
        return true;
    }

    // The last value of a row running on past the last column, and a text
    // merged over its row's columns but wider than them.
    bool wrapLastText(int r) {
        Row& row = s_.rows[std::size_t(r)];
        auto last = std::find_if(row.cells.rbegin(), row.cells.rend(), [&](const Cell& c) { return shows(c); });
        if (last == row.cells.rend() || last->kind != CellKind::Text) return false;
        const int col = last->col;
        CellFormat f = s_.book.formats[last->fmt];
        if (f.wrap || f.rotation != Rotation::None || f.hAlign == HAlign::Right) return false;
        if (widths_.chars(col) == 0 || OneWord(s_.book.strings[last->index])) return false;
        const double text = textPoints(*last, kCellPaddingPoints);
        // A text merged over its row's columns is cut at the range's edges.
        const Merge* own = givenMergeOf(r, [&](const Merge& m) { return m.row1 == r && m.row2 == r && m.col1 == col; });
        int to = col;
        if (own) {
            if (text <= edge(own->col2 + 1) - edge(col)) return false;
        } else {
            if (f.hAlign == HAlign::Center) return false;  // the rule above keeps it inside
            const bool inMerge = givenMergeOf(r, [&](const Merge& m) { return m.col2 >= col; }) != nullptr;
            if (inMerge || edge(col) + text <= edge(lastCol_ + 1)) return false;
            to = lastCol_;
        }
        f.wrap = true;
        last->fmt = s_.book.formatId(f);
        if (col < to) mergeAdded({r, col, r, to});
        return true;
    }

    // The row's other values stand on its first line, beside the start of
    // the wrapped text.
    void alignToFirstLine(int r) {
        for (Cell& c : s_.rows[std::size_t(r)].cells) {
            if (!shows(c)) continue;
            CellFormat g = s_.book.formats[c.fmt];
            if (g.vAlign != VAlign::Bottom) continue;
            g.vAlign = VAlign::Top;
            c.fmt = s_.book.formatId(g);
        }
    }

    // ---- every text in its room ------------------------------------------------------------------
    // The room of a text is its merged range (where the programs cut it),
    // else its cell with the empty columns it runs on into (to the side its
    // alignment takes, on both sides alike when centred) up to a shown
    // value, a merged range or the sheet's last column. A text of several
    // words that does not fit its room wraps (a left-aligned one in a range
    // merged over the empty columns it ran on into, up to a vertical line
    // between two columns, which the range would wipe out); a text of one
    // word, such as a code, a unit, a figure or a Roman numeral, is set in a
    // smaller font that fits it on one line inside those lines; and a
    // wrapped text whose longest word is wider than its line, or whose lines
    // do not fit the height of a row (or rows) with a height of their own,
    // is set in the largest smaller font, in half points, that fits: down to
    // 4 points for a text of several words (a longer word the programs break
    // as before), as small as it takes for one word. A text whose wrapped
    // lines would not fit a row of its own height at any such size is not
    // wrapped.
    void fitTextsInTheirRoom() {
        for (int r = 0; r < int(s_.rows.size()); ++r) {
            WorkStep();
            if (s_.rows[std::size_t(r)].heightLines == 0) continue;
            for (std::size_t i = 0; i < s_.rows[std::size_t(r)].cells.size(); ++i) fitCell(r, i);
        }
    }

    // The room an unwrapped text is shown in, over the empty columns to its
    // side(s); and the part of it inside the column lines.
    struct LineRoom {
        double room, lined;
        int to;  // the last column it runs on into
    };
    LineRoom lineRoom(int r, const Cell& c, const CellFormat& f, const Merge* own, double width) const {
        LineRoom out{width, width, c.col};
        if (own) return out;
        const bool leftwards = f.hAlign == HAlign::Right || f.hAlign == HAlign::Center;
        const bool rightwards = f.hAlign != HAlign::Right;
        auto roomOf = [&](bool keepLines, int& first, int& last) {
            first = last = c.col;
            while (leftwards && first > 0 && openAt(r, first - 1) && !(keepLines && lineAfter(r, first - 1))) --first;
            while (rightwards && last < lastCol_ && openAt(r, last + 1) && !(keepLines && lineAfter(r, last))) ++last;
            if (f.hAlign != HAlign::Center) return edge(last + 1) - edge(first);
            return width + 2 * std::min(edge(c.col) - edge(first), edge(last + 1) - edge(c.col + 1));
        };
        int from = c.col;
        out.room = roomOf(false, from, out.to);
        out.lined = roomOf(true, from, out.to);
        return out;
    }

    void fitCell(int r, std::size_t i) {
        const Cell c = s_.rows[std::size_t(r)].cells[i];
        if (!shows(c) || c.kind != CellKind::Text || c.col > lastCol_ || widths_.chars(c.col) == 0) return;
        CellFormat f = s_.book.formats[c.fmt];
        if (f.rotation != Rotation::None) return;
        const Merge* own = mergeAt(r, c.col);
        if (own && (own->row1 != r || own->col1 != c.col)) return;  // hidden under a range
        const QString text = s_.book.strings[c.index];
        Font font = f.font ? *f.font : defaultFont_;
        int lastOfRoom = own ? own->col2 : c.col;
        double width = edge(lastOfRoom + 1) - edge(c.col);
        const std::optional<double> height = own ? fixedPoints(own->row1, own->row2) : fixedPoints(r, r);
        if (!f.wrap) {
            const double need = textPoints(c, f.hAlign == HAlign::Center ? kCentredMarginsPoints : kLineMarginsPoints);
            const LineRoom room = lineRoom(r, c, f, own, width);
            if (need <= room.room) return;
            if (OneWord(text) && shrinkOntoOneLine(r, i, c, f, font, room.lined)) return;
            f.wrap = true;
            if (!own && room.to > c.col && f.hAlign != HAlign::Center) {
                lastOfRoom = room.to;
                width = edge(room.to + 1) - edge(c.col);
            }
        } else if (EmPoints(ems(c).widestWord, font.size) + kWrappedMarginsPoints <= width &&
                   (!height || WrappedLineCount(text, font, width - kWrappedMarginsPoints) * font.size *
                                       kShownLineHeight <= *height)) {
            return;
        }
        setWrapped(r, i, c, text, f, font, width, height, own ? nullptr : &lastOfRoom);
    }

    // A text of one word on one line inside the column lines, in half
    // points down to the smallest font; false when it does not fit even so.
    bool shrinkOntoOneLine(int r, std::size_t i, const Cell& c, CellFormat f, Font font, double lined) {
        double size = std::floor(font.size * 2) / 2;
        const double full = EmPoints(ems(c).line, font.size) / font.size;  // points per point of size
        while (size > kSmallestPoints && full * size + kSmallerMarginsPoints > lined) size -= 0.5;
        if (full * size + kSmallerMarginsPoints > lined) return false;
        if (size >= font.size) return true;
        font.size = size;
        f.font = font;
        s_.rows[std::size_t(r)].cells[i].fmt = s_.book.formatId(f);
        return true;
    }

    // A wrapped text (wrapped here, or already) in the largest font, down
    // to the smallest one, in which its words fit its lines whole (and its
    // lines a row of its own height); merged over the columns it wraps in
    // (`lastOfRoom`, when not under a range of its own). A word that fits
    // at no such size is broken between its characters: the text is set in
    // the largest of those sizes whose lines, so broken, fit the row's own
    // height (the row without one grows with them).
    void setWrapped(int r, std::size_t i, const Cell& c, const QString& text, CellFormat f, Font font, double width,
                    std::optional<double> height, const int* lastOfRoom) {
        const double smallest = std::min(font.size, kSmallestPoints);
        std::optional<double> fitting;
        for (double size = std::floor(font.size * 2) / 2; size >= smallest && !fitting; size -= 0.5) {
            Font smaller = font;
            smaller.size = size;
            if (wrappedFits(c, smaller, width, height, kCellPaddingPoints)) fitting = size;
        }
        for (double size = std::floor(font.size * 2) / 2; size >= smallest && !fitting && height; size -= 0.5) {
            Font smaller = font;
            smaller.size = size;
            if (WrappedLineCount(text, smaller, width - kCellPaddingPoints) * LineHeightPoints(smaller) <= *height)
                fitting = size;
        }
        const bool wrappedHere = !s_.book.formats[c.fmt].wrap;
        // Wrapped lines that overrun a row of its own height would be
        // drawn over the rows around it: such a text stays on one line (a
        // word in the smallest font, as near to fitting as it comes).
        if (wrappedHere && height && !fitting) {
            if (!OneWord(text) || font.size <= smallest) return;
            font.size = smallest;
            f = s_.book.formats[c.fmt];
            f.font = font;
            s_.rows[std::size_t(r)].cells[i].fmt = s_.book.formatId(f);
            return;
        }
        if (fitting) font.size = std::min(font.size, *fitting);
        else if (height) font.size = smallest;
        if (f.font || font.size != defaultFont_.size) f.font = font;
        s_.rows[std::size_t(r)].cells[i].fmt = s_.book.formatId(f);
        if (wrappedHere && lastOfRoom && *lastOfRoom > c.col) mergeAdded({r, c.col, r, *lastOfRoom});
    }

    XlsWorksheet::Impl& s_;
    const Font& defaultFont_;
    const int lastCol_;
    const ColumnWidths widths_;
    const std::size_t givenMerges_;
    std::vector<double> left_;  // left edge of each column, points
};

}  // namespace

void XlsWorksheet::keepTextsInsideColumns() { TextFitting(*d).run(); }

}  // namespace xls
