#include "platform/xls_sheet_measures.h"
#include "platform/work_progress.h"

#include <cmath>

#include "platform/xls_text_layout.h"

namespace xls {

// The widths the columns are written with: those given, each column widened
// where a number it shows is wider than the column, as spreadsheet programs
// show such a number as "###". A number merged over several columns widens
// the last visible one of them; hidden columns stay hidden. Numbers under a
// merged range, in hidden rows and rotated do not count.
ColumnWidths ShownColumnWidths(const XlsWorksheet::Impl& s, const MergeIndex& merges,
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
        WorkStep();  // a sheet of thousands of rows answers "Batal" between them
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
std::vector<int> NeededRowHeights(const XlsWorksheet::Impl& s, const MergeIndex& merges, const ColumnWidths& widths,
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
        WorkStep();  // a sheet of thousands of rows answers "Batal" between them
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
double PaperWidthMm(const PageSetup& page) {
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
double PrintedWidthPoints(const XlsWorksheet::Impl& s, const MergeIndex& merges, const ColumnWidths& widths,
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

}  // namespace xls
