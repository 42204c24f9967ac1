#include "documents/bid_letter_print.h"

#include "core/globals.h"
#include "documents/print_frame.h"

namespace {

// Layout, in 1/300 inch.
constexpr int32_t kKopLeft = 200, kKopTop = 50, kKopRightInset = 20, kKopWidthUnits = 4, kKopHeightUnits = 3;
constexpr int32_t kTextIndent = 100, kFirstLine = 500;
constexpr int kFontSize = 12;

int32_t S(int32_t n) { return ScaleToPrinter(n); }

}  // namespace

bool PrintPenawaranLetter(const QStringList& lines, const QImage& kop) {
    if (!BeginPrintJob(AppTitle + QStringLiteral(" Penawaran"))) return false;
    PrintCanvas& p = *Printer;
    p.setBrushClear();
    p.setFontName(QStringLiteral("calibri"));
    p.setFontSize(kFontSize);

    if (!kop.isNull())
        p.stretchDraw(S(kKopLeft), S(kKopTop), kop.width() * S(kKopWidthUnits) - S(kKopRightInset),
                      kop.height() * S(kKopHeightUnits) + S(kKopTop), kop);

    const int32_t x = MarginLeft + S(kTextIndent);
    CurY = S(kFirstLine);
    for (const QString& line : lines) {
        if (CurY >= p.pageHeight() - BottomReserve) {
            p.newPage();
            CurY = MarginTop;
        }
        p.textOut(x, CurY, line);
        CurY += RowHeight2;
    }
    p.endDoc();
    return true;
}
