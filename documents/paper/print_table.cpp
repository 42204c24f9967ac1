#include "documents/paper/print_table.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/cell_text.h"
#include "core/globals.h"
#include "core/numfmt.h"
#include "core/textutil.h"
#include "documents/paper/print_frame.h"
#include "platform/wrap_lines.h"

#include <QHash>
#include <map>

namespace {

int32_t S(int32_t n) { return ScaleToPrinter(n); }

PrintCanvas& Canvas() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    return *Printer;
}

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { Canvas().line(x1, y1, x2, y2); }

// A single rule across the inside of the frame at y.
void InnerRule(int32_t y) { Line(MarginLeft + LineThick, y, PageRight - LineThick, y); }

// Vertical rules at ColPos[first..last] from y1 to y2.
void ColumnRules(int first, int last, int32_t y1, int32_t y2) {
    for (int i = first; i <= last; ++i) Line(ColPos[i], y1, ColPos[i], y2);
}

// A heading centred in column i.
void Cell(int i, const QString& text) {
    WrapText = text;
    PrintCellCentered(i);
}

// Where the four headers used across pages start.
void StartHeader() {
    if (PageState == 2) {
        CurY = MarginTop;
        RowTop = MarginTop;
    } else {
        CurY += S(100);
        RowTop = CurY;
    }
}

// The widths of texts and the wrapped lines of descriptions on the current
// printer, by font: a print that lays out the same names on every page (a
// daily report of a year) shapes each word once and wraps each name once.
// Forgotten when the printer changes, and when it grows large.
class LayoutCache {
public:
    int width(PrintCanvas& p, const QString& text) {
        Font& f = font(p);
        const auto it = f.widths.constFind(text);
        if (it != f.widths.constEnd()) return *it;
        const int w = p.textWidth(text);
        f.widths.insert(text, w);
        return w;
    }

    QStringList lines(PrintCanvas& p, const QString& text, int32_t width, WrapJoin join) {
        Font& f = font(p);
        const QString key = QString::number(width) + QLatin1Char(char('0' + int(join))) + text;
        const auto it = f.lines.constFind(key);
        if (it != f.lines.constEnd()) return *it;
        // Each part's rounding (a dot) and the kerning at its join (a few
        // hundredths of the font's size) stay below this.
        const double slack = 1 + p.textHeight(QStringLiteral("X")) / 16.0;
        QStringList wrapped =
            WrapLines(text, width, [&](const QString& t) { return double(this->width(p, t)); }, join, slack);
        if (join == WrapJoin::Tables) {
            // A word wider than the whole column (a code or a name typed
            // without a blank) is broken where the column ends, so that it
            // stays inside.
            for (qsizetype i = 0; i < wrapped.size(); ++i) {
                if (this->width(p, wrapped[i].trimmed()) <= width) continue;
                const QStringList pieces =
                    WrapLines(wrapped[i], std::max<int32_t>(width, 1),
                              [&](const QString& t) { return double(this->width(p, t)); }, WrapJoin::OneBlank);
                wrapped.removeAt(i);
                for (qsizetype k = 0; k < pieces.size(); ++k) wrapped.insert(i + k, pieces[k]);
                i += pieces.size() - 1;
            }
            wrapped.removeIf([&](const QString& l) { return l.trimmed().isEmpty(); });
            if (wrapped.isEmpty()) wrapped << QString();
        }
        font(p).lines.insert(key, wrapped);
        return wrapped;
    }

private:
    struct Font {
        QHash<QString, int> widths;
        QHash<QString, QStringList> lines;  // by width, rule and text
    };
    static constexpr int kMaxEntries = 100000;

    Font& font(PrintCanvas& p) {
        const PrintFontState& f = p.font();
        if (&p != canvas_ || p.horizontalResolution() != resolution_) {
            fonts_.clear();
            canvas_ = &p;
            resolution_ = p.horizontalResolution();
            current_ = nullptr;
        }
        if (current_ && f.name == name_ && f.size == size_ && f.bold == bold_) {
            if (current_->widths.size() + current_->lines.size() < kMaxEntries) return *current_;
            current_->widths.clear();
            current_->lines.clear();
            return *current_;
        }
        name_ = f.name;
        size_ = f.size;
        bold_ = f.bold;
        current_ = &fonts_[f.name + QLatin1Char('\n') + QString::number(f.size) + (f.bold ? u'b' : u'r')];
        return *current_;
    }

    const PrintCanvas* canvas_ = nullptr;
    int resolution_ = 0;
    QString name_;
    int size_ = 0;
    bool bold_ = false;
    Font* current_ = nullptr;
    std::map<QString, Font> fonts_;  // by face, size and weight; a Font stays where it is
};

LayoutCache& Layouts() {
    static LayoutCache cache;
    return cache;
}

}  // namespace

int PrintTextWidth(const QString& text) { return Layouts().width(Canvas(), text); }

QStringList WrapPrintLines(const QString& text, int32_t width) {
    return Layouts().lines(Canvas(), text, width, WrapJoin::Tables);
}

void SplitTextWords() {
    WrapWords = SplitWordsKeepingBlank(WrapText);
    WrapText.clear();
}

void PrintWrappedText(int32_t x0, int32_t width, int32_t step, const std::function<void()>& afterBreak) {
    PrintCanvas& p = Canvas();
    if (PrintTextWidth(WrapText) <= width) {
        p.textOut(x0, CurY, WrapText);
        return;
    }
    WrapWords = SplitWordsKeepingBlank(WrapText);
    const QStringList lines = WrapPrintLines(WrapText, width);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        p.textOut(x0, CurY, lines[i]);
        CurY += step;
        if (afterBreak) {
            // A page break prints the table header through WrapText and its
            // own font: the lines still to come were laid out before it, and
            // the row's font comes back.
            const PrintFontState font = p.font();
            afterBreak();
            if (p.font().name != font.name) p.setFontName(font.name);
            if (p.font().size != font.size) p.setFontSize(font.size);
            if (p.font().bold != font.bold) p.setFontBold(font.bold);
            if (p.font().underline != font.underline) p.setFontUnderline(font.underline);
        }
    }
    WrapText = lines.back();
    p.textOut(x0, CurY, WrapText);
}

int CountWrappedLines(const QString& text, int32_t width) {
    if (PrintTextWidth(text) <= width) return 1;
    return int(WrapPrintLines(text, width).size());
}

int32_t PageLimit() { return Canvas().pageHeight() - BottomReserve; }

bool RowCrossesPageLimit(int lines, int32_t step) {
    return lines > 1 && CurY + (lines - 1) * step >= PageLimit();
}

int ShrinkFontToFit(const QString& text, int32_t width) {
    PrintCanvas& p = Canvas();
    while (p.font().size > kMinFittedFontSize && p.textWidth(text) > width) p.setFontSize(p.font().size - 1);
    return p.font().size;
}

namespace {

// The lines `text` takes in `width`: one in the largest font up to the
// current one that keeps it within `width`, or, when even
// kMinFittedFontSize is too wide, broken at its blanks (inside a word where
// it must) in that size. The font is left at the size the lines take.
QStringList FitLines(const QString& text, int32_t width) {
    PrintCanvas& p = Canvas();
    if (p.textWidth(text) <= width) return {text};
    ShrinkFontToFit(text, width);
    if (p.textWidth(text) <= width) return {text};
    // The wrap measures a line as the sum of its parts (within a dot or two
    // of the whole): narrowed until every whole line is inside the width.
    QStringList lines;
    for (int32_t w = std::max<int32_t>(width, 1);; w = std::max<int32_t>(1, w - 1 - w / 50)) {
        lines = WrapToWidth(text, w);
        for (QString& l : lines) l = l.trimmed();
        if (w == 1 || std::all_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return p.textWidth(l) <= width; }))
            return lines;
    }
}

// `text` at CurY, each line starting where `place` says for its width, set
// as FitLines has it, further lines RowHeight1 apart below CurY (CurY
// stays); the font comes back. Where the first line starts and the number
// of lines.
std::pair<int32_t, int> PrintFitted(const QString& text, int32_t width, const std::function<int32_t(int32_t)>& place) {
    PrintCanvas& p = Canvas();
    const int size = p.font().size;
    const QStringList lines = FitLines(text, width);
    int32_t first = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int32_t x = place(p.textWidth(lines[i]));
        if (i == 0) first = x;
        p.textOut(x, CurY + int32_t(i) * RowHeight1, lines[i]);
    }
    if (p.font().size != size) p.setFontSize(size);
    return {first, int(lines.size())};
}

}  // namespace

int PrintFittedRight(const QString& text, int32_t left, int32_t right) {
    return PrintFigureInCell(text, left + LineThick, right, CurY, RowHeight1);
}

int32_t FigureColumnRoom(const QStringList& figures) {
    PrintCanvas& p = Canvas();
    const int size = p.font().size;
    if (size != kMinFittedFontSize) p.setFontSize(kMinFittedFontSize);
    int32_t widest = 0;
    for (const QString& f : figures) widest = std::max(widest, p.textWidth(f));
    if (size != kMinFittedFontSize) p.setFontSize(size);
    return widest + 2 * LineThick;
}

namespace {

int32_t CenteredWidth(int32_t left, int32_t right) { return right - left - LineThick; }

std::pair<int32_t, int> PrintCentered(const QString& text, int32_t left, int32_t right) {
    return PrintFitted(text, CenteredWidth(left, right), [left, right](int32_t w) { return CenteredX(left, right, w); });
}

int FittedLineCount(const QString& text, int32_t width) {
    PrintCanvas& p = Canvas();
    const int size = p.font().size;
    const int lines = int(FitLines(text, width).size());
    if (p.font().size != size) p.setFontSize(size);
    return lines;
}

}  // namespace

int PrintFittedCentered(const QString& text, int32_t left, int32_t right) { return PrintCentered(text, left, right).second; }

int FittedCenteredLines(const QString& text, int32_t left, int32_t right) {
    return FittedLineCount(text, CenteredWidth(left, right));
}

int PrintFittedLeft(const QString& text, int32_t x, int32_t right) {
    return PrintFitted(text, right - LineThick - x, [x](int32_t) { return x; }).second;
}

int FittedLeftLines(const QString& text, int32_t x, int32_t right) { return FittedLineCount(text, right - LineThick - x); }

QStringList WrapToWidth(const QString& field, int32_t width) {
    // A report of a year of days wraps the same names every day: each is
    // wrapped once per font and width.
    return Layouts().lines(Canvas(), field, width, WrapJoin::OneBlank);
}

int PrintWrappedLines(const QString& text, int32_t x, int32_t width, int32_t step, bool centred) {
    PrintCanvas& p = Canvas();
    const QStringList lines = WrapToWidth(text, width);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) CurY += step;
        p.textOut(centred ? CenteredX(x, x + width, p.textWidth(lines[i])) : x, CurY, lines[i]);
    }
    return int(lines.size());
}

void PrintCenteredSpans(std::initializer_list<CenteredSpan> spans, int32_t step) {
    const int32_t top = CurY;
    int32_t bottom = top;
    for (const CenteredSpan& s : spans) {
        CurY = top;
        PrintWrappedLines(s.text, s.left, s.right - s.left, step, true);
        bottom = std::max(bottom, CurY);
    }
    CurY = bottom;
}

int CenteredSpanLines(std::initializer_list<CenteredSpan> spans) {
    qsizetype lines = 1;
    for (const CenteredSpan& s : spans) lines = std::max(lines, WrapToWidth(s.text, s.right - s.left).size());
    return int(lines);
}

QStringList FitLineToWidth(const QString& line, int32_t width) {
    PrintCanvas& p = Canvas();
    return WrapLines(line, width, [&p](const QString& s) { return double(p.textWidth(s)); }, WrapJoin::AsTyped);
}

void PrintColonValue(int32_t x, const QString& colon, const QString& value, int32_t step) {
    PrintColonValueWithin(x, colon, value, PageRight, step);
}

void PrintColonValueWithin(int32_t x, const QString& colon, const QString& value, int32_t rightEdge, int32_t step) {
    PrintCanvas& p = Canvas();
    const int32_t right = rightEdge - LineThick;
    if (x + p.textWidth(colon + value) <= right) {
        p.textOut(x, CurY, colon + value);
        return;
    }
    p.textOut(x, CurY, colon);
    const int32_t valueX = x + p.textWidth(colon);
    PrintWrappedLines(value, valueX, right - valueX, step);
}

int PrintNumberInCell(const QString& text, int32_t x, int32_t right, int32_t step) {
    PrintCanvas& p = Canvas();
    const int32_t width = right - x - LineThick;
    if (p.textWidth(text) <= width) {
        p.textOut(x, CurY, text);
        return 1;
    }
    const int size = p.font().size;
    ShrinkFontToFit(text, width);
    qsizetype printed = 1;
    if (p.textWidth(text) <= width) {
        p.textOut(x, CurY, text);
    } else {
        // Two lines split where they come out most even ("XX" over "IV."),
        // more only when even those do not fit.
        qsizetype best = 1;
        int32_t bestWidth = INT32_MAX;
        for (qsizetype k = 1; k < text.size(); ++k) {
            const int32_t w = std::max(p.textWidth(text.left(k)), p.textWidth(text.mid(k)));
            if (w < bestWidth) {
                bestWidth = w;
                best = k;
            }
        }
        QStringList lines{text.left(best), text.mid(best)};
        if (bestWidth > width) lines = WrapToWidth(text, width);
        for (int i = 0; i < lines.size(); ++i) p.textOut(x, CurY + i * step, lines[i]);
        printed = lines.size();
    }
    p.setFontSize(size);
    return int(printed);
}

int PrintFigureInCell(const QString& text, int32_t left, int32_t right, int32_t y, int32_t step) {
    PrintCanvas& p = Canvas();
    // A cell at the edge of the coordinates (a damaged position) must not
    // wrap its width or its lines' places around.
    const auto clamp32 = [](int64_t v) {
        return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    const int32_t width = clamp32(int64_t(right) - left);
    const int size = p.font().size;
    if (p.textWidth(text) > width) ShrinkFontToFit(text, width);
    QStringList lines{text};
    if (p.textWidth(text) > width) {
        const qsizetype sep = text.lastIndexOf(DecimalSeparator());
        if (sep > 0 && p.textWidth(text.left(sep + 1)) <= width && p.textWidth(text.mid(sep + 1)) <= width)
            lines = {text.left(sep + 1), text.mid(sep + 1)};
        else
            lines = WrapToWidth(text, std::max<int32_t>(width, 1));
    }
    for (int i = 0; i < lines.size(); ++i)
        p.textOut(clamp32(int64_t(right) - p.textWidth(lines[i])), clamp32(int64_t(y) + int64_t(i) * step), lines[i]);
    if (p.font().size != size) p.setFontSize(size);
    return int(lines.size());
}

void DrawTableTopBorder() {
    Line(MarginLeft, CurY, PageRight, CurY);
    Line(MarginLeft + LineThick, CurY + LineThick, PageRight - LineThick, CurY + LineThick);
}

void DrawTableBottomBorder() {
    Line(MarginLeft + LineThick, CurY - LineThick, PageRight - LineThick, CurY - LineThick);
    Line(MarginLeft, CurY, PageRight, CurY);
}

void DrawTableSideBorders() {
    Line(MarginLeft, RowTop, MarginLeft, CurY);
    Line(PageRight, RowTop, PageRight, CurY);
    Line(MarginLeft + LineThick, RowTop + LineThick, MarginLeft + LineThick, CurY - LineThick);
    Line(PageRight - LineThick, RowTop + LineThick, PageRight - LineThick, CurY - LineThick);
}

void CloseResourceTable() {
    ColumnRules(1, 5, RowTop + LineThick, CurY - LineThick);
    DrawTableSideBorders();
    DrawTableBottomBorder();
}

void CloseHargaSatuanTable() {
    DrawTableBottomBorder();
    DrawTableSideBorders();
    ColumnRules(1, 5, RowTop + LineThick, CurY - LineThick);
}

void CloseRabTable() {
    DrawTableSideBorders();
    InnerRule(CurY);
    ColumnRules(1, 6, RowTop + LineThick, CurY);
}

int PrintCellCentered(int i) {
    // A text wider than its column is set smaller, and broken when even the
    // smallest size is too wide, so that it stays between the column's rules.
    const auto [x, lines] = PrintCentered(WrapText, ColPos[i], ColPos[i + 1]);
    CellTextX = x;
    return lines;
}

int CellCenteredLines(int i, const QString& text) { return FittedCenteredLines(text, ColPos[i], ColPos[i + 1]); }

void PrintUnitText() {
    PrintCanvas& p = Canvas();
    static const QStringList raised = {"M1", "m1", "M2", "m2", "M3", "m3"};
    if (!raised.contains(WrapText)) {
        p.textOut(CellTextX, CurY, WrapText);
        return;
    }
    const QString letter = WrapText.left(1);
    const QString digit = WrapText.mid(1, 1);
    p.textOut(CellTextX, CurY, letter);
    const int32_t w = p.textWidth(letter);
    // Two points smaller and its top on the line's top: raised by the
    // difference of the ascents, and clear of the line above.
    p.setFontSize(PrintFontSize - 2);
    p.textOut(CellTextX + w, CurY, digit);
    p.setFontSize(PrintFontSize);
}

namespace {

// The lines of a unit after its prefix in a cell `width` wide and the font
// size they take (the current font made smaller as far as the widest word
// needs, when that keeps it whole); the font comes back.
struct UnitLayout {
    QStringList lines;
    int size = 0;
};
UnitLayout LayOutUnit(const QString& text, int32_t width) {
    PrintCanvas& p = Canvas();
    const int size = p.font().size;
    UnitLayout out{{text}, size};
    if (PrintTextWidth(text) <= width) return out;
    int32_t widest = 0;
    QString widestWord;
    for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (const int32_t ww = PrintTextWidth(w); ww > widest) {
            widest = ww;
            widestWord = w;
        }
    // Smaller only when that keeps its widest word whole; a word too wide
    // even then is broken in the row's font.
    if (widest > width) {
        out.size = ShrinkFontToFit(widestWord, width);
        if (PrintTextWidth(widestWord) > width) {
            p.setFontSize(size);
            out.size = size;
        }
    }
    out.lines = WrapPrintLines(text, width);
    for (QString& l : out.lines) l = l.trimmed();
    if (p.font().size != size) p.setFontSize(size);
    return out;
}

int32_t UnitWidth(int32_t left, int32_t right) { return std::max<int32_t>(right - left - 2 * LineThick, 1); }

}  // namespace

int UnitLinesInCell(const QString& prefix, const QString& unit, int32_t left, int32_t right) {
    return int(LayOutUnit(prefix + unit, UnitWidth(left, right)).lines.size());
}

int PrintUnitInCell(const QString& prefix, const QString& unit, int32_t left, int32_t right, int32_t at) {
    PrintCanvas& p = Canvas();
    const QString text = prefix + unit;
    const bool fromLeft = at >= left;
    // A unit set from the left keeps its start while it fits; a wider one
    // uses the whole cell.
    const int32_t width = fromLeft && p.textWidth(text) <= right - LineThick - at ? right - LineThick - at
                                                                                     : UnitWidth(left, right);
    auto place = [&](int32_t w) {
        if (!fromLeft) return CenteredX(left, right, w);
        return std::max(left + LineThick, std::min(at, right - LineThick - w));
    };
    if (PrintTextWidth(text) <= width) {
        // One line: the prefix, and the unit with its raised digit.
        const int32_t x = place(p.textWidth(text));
        if (!prefix.isEmpty()) p.textOut(x, CurY, prefix);
        CellTextX = x + (prefix.isEmpty() ? 0 : p.textWidth(prefix));
        WrapText = unit;
        PrintUnitText();
        return 1;
    }
    const int size = p.font().size;
    const UnitLayout layout = LayOutUnit(text, width);
    if (layout.size != size) p.setFontSize(layout.size);
    for (qsizetype i = 0; i < layout.lines.size(); ++i)
        p.textOut(std::max(left + LineThick, place(p.textWidth(layout.lines[i]))), CurY + int32_t(i) * RowHeight1,
                  layout.lines[i]);
    if (p.font().size != size) p.setFontSize(size);
    return int(layout.lines.size());
}

void PrintResourceTableHeader() {
    PrintCanvas& p = Canvas();
    StartHeader();
    p.setFontSize(12);
    DrawTableTopBorder();
    CurY += S(20);
    Cell(0, QStringLiteral("No."));
    Cell(1, QStringLiteral("Uraian"));
    Cell(2, QStringLiteral("Kode"));
    Cell(3, QStringLiteral("Satuan"));
    Cell(4, QStringLiteral("Harga (Rp)"));
    Cell(5, ViewMode == 11 ? QStringLiteral("Merk/Spesifikasi") : QStringLiteral("Keterangan"));
    CurY += S(80);
    InnerRule(CurY);
    CurY += S(20);
    p.setFontSize(10);
}

void PrintHargaSatuanTableHeader() {
    PrintCanvas& p = Canvas();
    StartHeader();
    RowTop = CurY;
    p.setFontSize(10);
    DrawTableTopBorder();
    CurY += S(40);
    Cell(0, QStringLiteral("No."));
    Cell(1, QStringLiteral("Uraian Pekerjaan"));
    Cell(2, QStringLiteral("Satuan"));
    Cell(5, QStringLiteral("Keterangan"));
    CurY -= S(30);
    Cell(3, QStringLiteral("Kode"));
    Cell(4, QStringLiteral("Harga Satuan"));
    CurY += S(60);
    Cell(3, QStringLiteral("Analisis"));
    Cell(4, QStringLiteral("(Rupiah)"));
    CurY += S(60);
    InnerRule(CurY);
    CurY += S(20);
}

void PrintRekapTableHeader() {
    PrintCanvas& p = Canvas();
    StartHeader();
    p.setFontSize(12);
    DrawTableTopBorder();
    CurY += S(20);
    Cell(2, QStringLiteral("Jumlah Harga"));
    CurY += S(30);
    Cell(0, QStringLiteral("No."));
    Cell(1, QStringLiteral("Uraian Pekerjaan"));
    CurY += S(30);
    Cell(2, QStringLiteral("(Rupiah)"));
    CurY += S(70);
    InnerRule(CurY);
}

void PrintRabTableHeader() {
    PrintCanvas& p = Canvas();
    StartHeader();
    SegmentTop = CurY;
    p.setFontSize(10);
    DrawTableTopBorder();
    CurY += S(40);
    Cell(0, QStringLiteral("No."));
    Cell(1, QStringLiteral("Uraian Pekerjaan"));
    Cell(3, QStringLiteral("Satuan"));
    CurY -= S(20);
    Cell(4, QStringLiteral("Perkiraan"));
    Cell(5, QStringLiteral("Harga Satuan"));
    Cell(6, QStringLiteral("Jumlah Harga"));
    if (StandardVariant == 0) {
        p.setFontSize(8);
        Cell(2, QStringLiteral("Kode mata"));
        CurY += S(60);
        Cell(2, QStringLiteral("Pembayaran"));
        p.setFontSize(10);
    } else {
        Cell(2, QStringLiteral("Kode"));
        CurY += S(60);
        Cell(2, QStringLiteral("Analisis"));
    }
    Cell(4, QStringLiteral("Kuantitas"));
    Cell(5, QStringLiteral("(Rupiah)"));
    Cell(6, QStringLiteral("(Rupiah)"));
    CurY += S(60);
    InnerRule(CurY);
    ColumnRules(2, 3, SegmentTop, CurY);
}

void PrintAnalisisTableHeader() {
    PrintCanvas& p = Canvas();
    CurY -= S(30);
    RowTop = CurY;
    p.setFontSize(11);
    Line(ColPos[1], CurY, PageRight, CurY);
    Line(ColPos[1] + LineThick, CurY + LineThick, PageRight - LineThick, CurY + LineThick);
    CurY += S(30);
    Cell(1, QStringLiteral("No"));
    Cell(2, QStringLiteral("Uraian"));
    Cell(3, QStringLiteral("Kode"));
    Cell(4, QStringLiteral("Satuan"));
    Cell(5, QStringLiteral("Koef"));
    CurY -= S(25);
    Cell(6, QStringLiteral("Harga"));
    Cell(7, QStringLiteral("Jumlah Harga"));
    CurY += S(50);
    Cell(6, QStringLiteral("Satuan"));
    Cell(7, QStringLiteral("(Rupiah)"));
    CurY += S(70);
    Line(ColPos[1] + LineThick, CurY + LineThick, PageRight - LineThick, CurY + LineThick);
    p.setFontSize(10);
}

void DrawAnalisisFormRule() {
    CurY += RowHeight2;
    Line(ColPos[1], CurY, ColPos[6], CurY);
    ColumnRules(2, 4, SegmentTop, CurY);
}
