#include "documents/bid_letter_print.h"

#include "core/globals.h"
#include "documents/print_frame.h"

namespace {

// Layout, in 1/300 inch.
constexpr int32_t kTextIndent = 100, kFirstLine = 500;
constexpr int kFontSize = 12;

int32_t S(int32_t n) { return ScaleToPrinter(n); }

// `line` as it fits between the text's left edge and the frame's right edge:
// a line wider than `width` is broken after its last blank that fits (a word
// wider than the whole width stands alone on its line).
QStringList FitToWidth(PrintCanvas& p, const QString& line, int32_t width) {
    const QChar blank(QLatin1Char(' '));
    QStringList out;
    QString rest = line;
    while (p.textWidth(rest) > width) {
        qsizetype indent = 0;
        while (indent < rest.size() && rest.at(indent) == blank) ++indent;
        qsizetype cut = rest.indexOf(blank, indent);  // at least the first word
        if (cut < 0) break;                           // one word: as it is
        for (qsizetype next = rest.indexOf(blank, cut + 1); next >= 0 && p.textWidth(rest.left(next)) <= width;
             next = rest.indexOf(blank, next + 1))
            cut = next;
        out << rest.left(cut);
        rest = rest.mid(cut + 1);
    }
    out << rest;
    return out;
}

}  // namespace

bool PrintPenawaranLetter(const QStringList& lines, const QImage& kop) {
    if (!BeginPrintJob(AppTitle + QStringLiteral(" Penawaran"))) return false;
    PrintCanvas& p = *Printer;
    p.setBrushClear();
    p.setFontName(QStringLiteral("calibri"));
    p.setFontSize(kFontSize);

    DrawKopPicture(kop);

    const int32_t x = MarginLeft + S(kTextIndent);
    CurY = S(kFirstLine);
    for (const QString& shown : lines) {
        for (const QString& line : FitToWidth(p, shown, PageRight - x)) {
            if (CurY >= p.pageHeight() - BottomReserve) {
                p.newPage();
                CurY = MarginTop;
            }
            p.textOut(x, CurY, line);
            CurY += RowHeight2;
        }
    }
    p.endDoc();
    return true;
}
