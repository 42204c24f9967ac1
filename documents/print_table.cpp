/*
 * Draws the bordered tables of the printed documents on Printer through shared globals. CurY is
 * the pen's row, RowTop the current table's top, ColPos the column edges, and WrapText the text a
 * cell routine prints. Each header routine places its table, draws its double top border and
 * centred titles, and leaves CurY under its inner rule. After the caller's rows, a Close routine
 * draws the side borders, column rules and bottom border from RowTop to CurY. Text widths and
 * wrapped lines come from one cache keyed by canvas, resolution and font.
 */
#include "documents/print_table.h"

#include "core/globals.h"
#include "core/textutil.h"
#include "documents/print_frame.h"

#include <QHash>
#include <map>

namespace {

int32_t S(int32_t n) { return ScaleToPrinter(n); }

// Every drawing goes through here, so printing with no Printer chosen throws PrintError.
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

// PrintCellCentered reads its text from WrapText, so this overwrites whatever WrapText held.
void Cell(int i, const QString& text) {
    WrapText = text;
    PrintCellCentered(i);
}

// Where the four headers used across pages start.
void StartHeader() {
    // With PageState 2 the header starts at the top margin. Otherwise it starts S(100) below the
    // current row.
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
    // A text is measured once per font; later calls return the stored width.
    int width(PrintCanvas& p, const QString& text) {
        Font& f = font(p);
        const auto it = f.widths.constFind(text);
        if (it != f.widths.constEnd()) return *it;
        const int w = p.textWidth(text);
        f.widths.insert(text, w);
        return w;
    }

    QStringList lines(PrintCanvas& p, const QString& text, int32_t width) {
        Font& f = font(p);
        // The width is part of the key, so one text wrapped to two widths is stored twice. The
        // newline separates the number from the text.
        const QString key = QString::number(width) + QLatin1Char('\n') + text;
        const auto it = f.lines.constFind(key);
        if (it != f.lines.constEnd()) return *it;
        // Each part's rounding (a dot) and the kerning at its join (a few
        // hundredths of the font's size) stay below this.
        const double slack = 1 + p.textHeight(QStringLiteral("X")) / 16.0;
        // Words are measured through this cache, so their widths are shared across texts. For an X
        // 48 dots high the slack is 1 + 48/16 = 4 dots.
        const QStringList wrapped = WrapWordLines(SplitWordsKeepingBlank(text), width,
                                                  [&](const QString& t) { return double(this->width(p, t)); }, slack);
        font(p).lines.insert(key, wrapped);
        return wrapped;
    }

private:
    struct Font {
        QHash<QString, int> widths;
        QHash<QString, QStringList> lines;  // by width and text
    };
    static constexpr int kMaxEntries = 100000;

    Font& font(PrintCanvas& p) {
        const PrintFontState& f = p.font();
        // Widths in dots depend on the canvas and its resolution, so a change in either drops the
        // entries of every font.
        if (&p != canvas_ || p.horizontalResolution() != resolution_) {
            fonts_.clear();
            canvas_ = &p;
            resolution_ = p.horizontalResolution();
            current_ = nullptr;
        }
        // For the same font, entries are kept until widths plus lines reach 100000. Then both
        // tables of that font are emptied and refilled.
        if (current_ && f.name == name_ && f.size == size_ && f.bold == bold_) {
            if (current_->widths.size() + current_->lines.size() < kMaxEntries) return *current_;
            current_->widths.clear();
            current_->lines.clear();
            return *current_;
        }
        name_ = f.name;
        size_ = f.size;
        bold_ = f.bold;
        // The entry is found or created under name, size and b or r for bold or regular.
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
    // One cache for the whole program, built on first use.
    static LayoutCache cache;
    return cache;
}

}  // namespace

int PrintTextWidth(const QString& text) { return Layouts().width(Canvas(), text); }

QStringList WrapPrintLines(const QString& text, int32_t width) { return Layouts().lines(Canvas(), text, width); }

void SplitTextWords() {
    WrapWords = SplitWordsKeepingBlank(WrapText);
    WrapText.clear();
}

void PrintWrappedText(int32_t x0, int32_t width, int32_t step, const std::function<void()>& afterBreak) {
    PrintCanvas& p = Canvas();
    // A text that fits is printed whole on the current row; WrapText and WrapWords stay unchanged.
    if (PrintTextWidth(WrapText) <= width) {
        p.textOut(x0, CurY, WrapText);
        return;
    }
    WrapWords = SplitWordsKeepingBlank(WrapText);
    const QStringList lines = WrapPrintLines(WrapText, width);
    // Every line but the last is printed, followed by a step down and afterBreak. The last line is
    // left in WrapText and printed at the final CurY.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        p.textOut(x0, CurY, lines[i]);
        CurY += step;
        if (afterBreak) afterBreak();
    }
    WrapText = lines.back();
    p.textOut(x0, CurY, WrapText);
}

// Uses the same fit test as PrintWrappedText, so the count matches the lines it prints. A text
// that fits gives 1.
int CountWrappedLines(const QString& text, int32_t width) {
    if (PrintTextWidth(text) <= width) return 1;
    return int(WrapPrintLines(text, width).size());
}

// An outer rule across the page and an inner one LineThick lower, inset LineThick at each side.
void DrawTableTopBorder() {
    Line(MarginLeft, CurY, PageRight, CurY);
    Line(MarginLeft + LineThick, CurY + LineThick, PageRight - LineThick, CurY + LineThick);
}

void DrawTableBottomBorder() {
    Line(MarginLeft + LineThick, CurY - LineThick, PageRight - LineThick, CurY - LineThick);
    Line(MarginLeft, CurY, PageRight, CurY);
}

// Runs from RowTop to CurY, so RowTop must still hold the table's top set by its header.
void DrawTableSideBorders() {
    Line(MarginLeft, RowTop, MarginLeft, CurY);
    Line(PageRight, RowTop, PageRight, CurY);
    Line(MarginLeft + LineThick, RowTop + LineThick, MarginLeft + LineThick, CurY - LineThick);
    Line(PageRight - LineThick, RowTop + LineThick, PageRight - LineThick, CurY - LineThick);
}

// Column rules 1..5 stop LineThick inside the double border.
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

// Ends with a single inner rule instead of the double bottom border; column rules 1..6 reach down
// to it.
void CloseRabTable() {
    DrawTableSideBorders();
    InnerRule(CurY);
    ColumnRules(1, 6, RowTop + LineThick, CurY);
}

void PrintCellCentered(int i) {
    PrintCanvas& p = Canvas();
    // Centred between ColPos[i] and ColPos[i + 1]. The x is kept in CellTextX, where PrintUnitText
    // starts.
    const int32_t x = CenteredX(ColPos[i], ColPos[i + 1], p.textWidth(WrapText));
    CellTextX = x;
    p.textOut(x, CurY, WrapText);
}

void PrintUnitText() {
    PrintCanvas& p = Canvas();
    // Only these units get a raised digit. "m3" prints "m", then "3" two points smaller, raised a
    // sixth of the letter's height. Any other unit is printed whole.
    static const QStringList raised = {"M1", "m1", "M2", "m2", "M3", "m3"};
    if (!raised.contains(WrapText)) {
        p.textOut(CellTextX, CurY, WrapText);
        return;
    }
    const QString letter = WrapText.left(1);
    const QString digit = WrapText.mid(1, 1);
    p.textOut(CellTextX, CurY, letter);
    const int32_t w = p.textWidth(letter);
    const int32_t h = p.textHeight(letter) / 6;
    // Afterwards the font is PrintFontSize, whatever size was in use before.
    p.setFontSize(PrintFontSize - 2);
    p.textOut(CellTextX + w, CurY - h, digit);
    p.setFontSize(PrintFontSize);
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
    // ViewMode 11 titles the last column "Merk/Spesifikasi".
    Cell(5, ViewMode == 11 ? QStringLiteral("Merk/Spesifikasi") : QStringLiteral("Keterangan"));
    CurY += S(80);
    InnerRule(CurY);
    CurY += S(20);
    // Titles are printed at 12 points; the rows that follow get 10.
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
    // The two-line titles of columns 3 and 4 start S(30) above the one-line titles, and their
    // second lines go S(60) lower.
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
    // "Jumlah Harga" goes S(30) above the one-line titles and "(Rupiah)" S(30) below them.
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
    // Keeps the header's top, so the column 2 and 3 rules drawn at the end can start there.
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
    // StandardVariant 0 titles column 2 "Kode mata Pembayaran" at 8 points. Any other value gives
    // "Kode Analisis".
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
    // Starts S(30) above CurY and spans from ColPos[1], not MarginLeft, to the right edge.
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
    // Below the titles only the inner rule is drawn, LineThick under CurY.
    Line(ColPos[1] + LineThick, CurY + LineThick, PageRight - LineThick, CurY + LineThick);
    p.setFontSize(10);
}

void DrawAnalisisFormRule() {
    // SegmentTop must already hold the form's top, since the column 2..4 rules start there.
    CurY += RowHeight2;
    Line(ColPos[1], CurY, ColPos[6], CurY);
    ColumnRules(2, 4, SegmentTop, CurY);
}
