/*
 * Prints the weekly cover letter on the open Printer: an optional letterhead, the subject and
 * addressee, a paragraph naming the project and contractor, and the period with realised, planned
 * and difference percentages. A signature block and a copy list follow. Each line moves the shared
 * CurY down by RowHeight2, or by RowHeight1 in the copy list. Horizontal positions are in 1/300
 * inch from MarginLeft, scaled by S. The signature block and the copy list are each measured
 * before they are printed and moved whole to a new page when they would reach PageLimit.
 */
#include "progress/cover_letter_print.h"

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "progress/report_rows.h"

namespace {

// ---- Layout, in 1/300 inch (x from MarginLeft unless noted) ------------------------------
constexpr int32_t kTop = 500;
constexpr int32_t kTextX = 150, kAddressX = 250, kCityX = 300;
constexpr int32_t kLabelX = 250, kColonX = 950, kValueRight = 1150, kLateX = 1200, kRuleRight = 1250;
constexpr int32_t kSignatureLeft = 1000;  // the right column: MarginLeft + 1000 .. PageRight
constexpr int32_t kContinuationTop = 150;  // a block moved to the next page starts here
constexpr int kFontSize = 11, kCopyFontSize = 8;

// Converts a length in 1/300 inch to printer units.
int32_t S(int32_t n) { return ScaleToPrinter(n); }

// An empty list gives empty text rather than reading front() of an empty vector.
QString FirstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }
QString ProjectText() { return Proyek.empty() ? QString() : Proyek.front().Uraian; }

}  // namespace

QString CoverLetterSubject() { return QStringLiteral("Laporan Kemajuan Proyek (Mingguan)."); }

QString CoverLetterParagraph(bool quoted) {
    // The quoted form puts the project in double quotes and ends with " untuk" instead of "
    // untuk:".
    const QString work = quoted ? QLatin1Char('"') + ProjectText() + QLatin1Char('"') : ProjectText();
    return QStringLiteral("Dengan ini kami sampaikan dengan hormat Laporan Kemajuan Proyek Mingguan pekerjaan ") +
           work + QStringLiteral(" yang dilaksanakan ") + FirstUraian(PerusahaanRec) +
           (quoted ? QStringLiteral(" untuk") : QStringLiteral(" untuk:"));
}

QString CoverLetterPercent(double v) { return ShownFigure(QStringLiteral("##0.#0"), v) + QStringLiteral(" %"); }

QString LateNoteText() { return QStringLiteral("(- berarti Keterlambat)"); }

void PrintWeeklyCoverLetter(const QImage& letterhead, const TReportMainData& mainData) {
    // The function throws before any page is started when no printer has been chosen.
    if (!Printer) throw PrintError("Printer belum dipilih.");
    PrintCanvas& p = *Printer;
    SetupPrintPage();
    p.newPage();

    if (!letterhead.isNull()) {
        KopBitmap = letterhead;
        DrawKopPicture(KopBitmap);
    }

    // Both the margin and the pen start below the letterhead area.
    MarginTop = CurY = S(kTop);
    p.setFontSize(kFontSize);
    auto at = [&](int32_t x, const QString& text) { p.textOut(MarginLeft + S(x), CurY, text); };
    // A text that may be long (the work, the city, the copy to the agency)
    // wraps inside the frame; what follows moves down by its further lines.
    auto wrapped = [&](int32_t x, const QString& text, int32_t step) {
        PrintWrappedLines(text, MarginLeft + S(x), PageRight - MarginLeft - S(x), step);
    };

    at(kTextX, QStringLiteral("Perihal\t: ") + CoverLetterSubject());
    CurY += 2 * RowHeight2;
    at(kAddressX, QStringLiteral("Kepada"));
    CurY += RowHeight2;
    at(kAddressX, QStringLiteral("Yth Pejabat Pembuat Komitmen Pekerjaan "));
    CurY += RowHeight2;
    wrapped(kAddressX, ProjectText() + QLatin1Char('.'), RowHeight2);
    CurY += RowHeight2;
    at(kAddressX, QStringLiteral("Di "));
    CurY += RowHeight2;
    wrapped(kCityX, FirstUraian(KotaRec), RowHeight2);
    CurY += 2 * RowHeight2;
    at(kTextX, QStringLiteral("Dengan Hormat,"));
    CurY += 2 * RowHeight2;
    wrapped(kTextX, CoverLetterParagraph(false), RowHeight2);
    CurY += RowHeight2;

    const TWeeklyLetterValues v = WeeklyLetterValues();
    auto valueRow = [&](const QString& label, double value) {
        at(kLabelX, label);
        at(kColonX, QStringLiteral(": "));
        const QString text = CoverLetterPercent(value);
        // The right edge of the value is set at kValueRight by subtracting the text's width, so
        // the percentages line up on the right.
        p.textOut(MarginLeft + S(kValueRight) - p.textWidth(text), CurY, text);
    };
    at(kLabelX, QStringLiteral("Periode ke "));
    at(kColonX, QStringLiteral(": ") + v.period);
    CurY += RowHeight2;
    valueRow(QStringLiteral("Pelaksanaan"), v.realised);
    CurY += RowHeight2;
    valueRow(QStringLiteral("Rencana Penjadwalan Proyek"), v.planned);
    CurY += RowHeight2;
    // The rule is drawn at the CurY of the difference row, with no advance between them.
    p.line(MarginLeft + S(kLabelX), CurY, MarginLeft + S(kRuleRight), CurY);
    valueRow(QStringLiteral("Kemajuan / Keterlambatan Proyek"), v.difference);
    // The note is printed only for a negative difference, to the right of the value.
    if (v.difference < 0.0) at(kLateX, QLatin1Char(' ') + LateNoteText());

    CurY += 2 * RowHeight2;
    at(kTextX, QStringLiteral("Demikian harap menjadikan maklum."));
    CurY += 2 * RowHeight2;

    // The signature block and the copies each stay on one page: a block
    // whose wrapped lines would reach the page limit goes to the next page.
    const int32_t signatureLeft = MarginLeft + S(kSignatureLeft);
    auto right = [&](const QString& text) { PrintCenteredSpans({{text, signatureLeft, PageRight}}, RowHeight2); };
    auto keepOnPage = [&](int32_t height) {
        // A block that fits returns false and leaves CurY as it is. Otherwise a new page starts,
        // with the margin and pen both at the continuation top.
        if (CurY + height < PageLimit()) return false;
        p.newPage();
        MarginTop = CurY = S(kContinuationTop);
        return true;
    };
    const auto linesRight = [&](const QString& text, bool bold) {
        // The signer's name is printed bold, and bold text is wider, so it is measured in bold.
        // The font is then set back to regular.
        p.setFontBold(bold);
        const int lines = CenteredSpanLines({{text, signatureLeft, PageRight}});
        p.setFontBold(false);
        return lines;
    };
    const int signatureLines = linesRight(v.placeDate, false) + linesRight(QStringLiteral("Hormat Kami"), false) +
                               linesRight(FirstUraian(PerusahaanRec), false) +
                               linesRight(FirstUraian(PenandaTanganRec), true) +
                               linesRight(FirstUraian(JabatanRec), false);
    // With the five texts on one line each, this checks 8 rows, the sum of the advances 1 + 1 + 5
    // + 1. Each extra wrapped line adds a row; a company name on two lines gives 6 - 5 + 8 = 9
    // rows.
    keepOnPage((signatureLines - 5 + 8) * RowHeight2);
    right(v.placeDate);
    CurY += RowHeight2;
    right(QStringLiteral("Hormat Kami"));
    CurY += RowHeight2;
    right(FirstUraian(PerusahaanRec));
    // The five empty rows leave room for the signature.
    CurY += 5 * RowHeight2;
    p.setFontBold(true);
    p.setFontUnderline(true);
    right(FirstUraian(PenandaTanganRec));
    p.setFontBold(false);
    p.setFontUnderline(false);
    CurY += RowHeight2;
    right(FirstUraian(JabatanRec));

    // The letter ends with this size still set.
    p.setFontSize(kCopyFontSize);
    const QStringList copies = {QStringLiteral("Tembusan disampaikan Kepada :"),
                                QStringLiteral("1. ") + mainData.Pimpinan + mainData.Instansi,
                                QStringLiteral("2. PPTK"), QStringLiteral("3. Pengawas Lapangan"),
                                QStringLiteral("4. Arsip")};
    // This is the same width that wrapped uses at kTextX, so the line count matches what is
    // printed.
    const int32_t copyWidth = PageRight - MarginLeft - S(kTextX);
    int copyLines = 0;
    for (const QString& line : copies) copyLines += int(WrapToWidth(line, copyWidth).size());
    // The check covers the 5-row gap plus every copy line but the last; five one-line copies give
    // 9 rows. On a new page the gap is skipped and the list starts at the continuation top.
    if (!keepOnPage((5 + copyLines - 1) * RowHeight1)) CurY += 5 * RowHeight1;
    for (const QString& line : copies) {
        wrapped(kTextX, line, RowHeight1);
        CurY += RowHeight1;
    }
    // Taking back the last advance leaves CurY on the last line of the copy list.
    CurY -= RowHeight1;
}
