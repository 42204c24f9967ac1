#include "documents/tender/bid_letter_print.h"

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"

namespace {

// Layout, in 1/300 inch.
constexpr int32_t kTextIndent = 100, kFirstLine = 500;
constexpr int kFontSize = 12;

int32_t S(int32_t n) { return ScaleToPrinter(n); }

// Where the closing block of the letter starts: its last two paragraphs
// with the blank lines between them (place and date and the company, the
// space for the signature, the signer and the position), which belong
// together on one page. lines.size() when the letter has no such block.
qsizetype ClosingBlockStart(const QStringList& lines) {
    qsizetype i = lines.size();
    auto skip = [&](bool blank) {
        while (i > 0 && lines.at(i - 1).trimmed().isEmpty() == blank) --i;
    };
    skip(true);
    skip(false);  // signer and position
    skip(true);   // the space for the signature
    if (i == 0) return lines.size();
    skip(false);  // place and date, company
    return i;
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
    const int32_t width = PageRight - x;
    // A line fits on the page when it ends above the frame's bottom edge.
    const int32_t lineHeight = p.textHeight(QStringLiteral("Xg"));
    auto fits = [&](int32_t top) { return top + lineHeight <= PageBottom; };
    const qsizetype closing = ClosingBlockStart(lines);
    CurY = S(kFirstLine);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == closing) {
            // The closing block goes to the next page whole only when its
            // last line would not fit on this one (and it fits on a fresh page).
            int count = 0;
            for (qsizetype k = closing; k < lines.size(); ++k) count += int(FitLineToWidth(lines.at(k), width).size());
            const int32_t span = (count - 1) * RowHeight2;
            if (!fits(CurY + span) && fits(MarginTop + span) && CurY > MarginTop) {
                p.newPage();
                CurY = MarginTop;
            }
        }
        for (const QString& line : FitLineToWidth(lines.at(i), width)) {
            if (!fits(CurY) && CurY > MarginTop) {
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
