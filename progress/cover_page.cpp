#include "progress/cover_page.h"

#include <algorithm>
#include <utility>

#include "core/globals.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/paper/xls_setup.h"
#include "progress/report_run.h"

using namespace xls;

namespace {

// ---- Printed page, in 1/300 inch ----------------------------------------------------------------
constexpr int32_t kTitleTop = 300, kAfterTitle = 200, kLineStep = 100, kAfterName = 200;
constexpr int32_t kOrnamentGap = 50, kOrnamentTop = 150, kOrnamentReserve = 1900, kAfterOrnament = 200;
constexpr int32_t kOuterFrame = 20;
constexpr int kFontSize = 20;
constexpr int kThinPen = 4, kThickPen = 9, kFramePen = 4;  // dots

// ---- Workbook (rows and columns from 0) --------------------------------------------------------
constexpr double kBookFont = 14;
constexpr int kCol = 3, kLastRow = 37, kLastCol = 6;
constexpr int kTitleRow = 3, kNameRow = 8, kContractorRow = 20, kCompanyRow = 23, kYearRow = 36;

int32_t S(int32_t n) { return ScaleToPrinter(n); }

QString ProjectName() { return Proyek.empty() ? QString() : Proyek.front().Uraian; }
QString BudgetYear() { return Proyek.empty() ? QString() : Proyek.front().Satuan; }
QString CompanyName() { return PerusahaanRec.empty() ? QString() : PerusahaanRec.front().Uraian; }

void Centred(const QString& text) { PrintCenteredText(text, MarginLeft, PageRight); }

void Rectangle(PrintCanvas& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    p.line(x1, y1, x2, y1);
    p.line(x2, y1, x2, y2);
    p.line(x2, y2, x1, y2);
    p.line(x1, y2, x1, y1);
}

}  // namespace

QString CoverSheetName() { return QStringLiteral("Sampul"); }
QString CoverReportTitle() { return QStringLiteral("LAPORAN KEMAJUAN PROYEK"); }
QString CoverContractorText() { return QStringLiteral("KONTRAKTOR PELAKSANA"); }

namespace {

// From the year's top to its last line's foot: a long one wraps inside the frame.
int32_t YearHeight(PrintCanvas& p) {
    const QString year = BudgetYear();
    const int32_t room = PageRight - MarginLeft;
    const int32_t lines = p.textWidth(year) <= room ? 1 : int32_t(WrapToWidth(year, room).size());
    return (lines - 1) * TextLineStep() + p.textHeight(year);
}

// The size of the cover's texts and the step of their lines: its own, or
// smaller as far as a long name and company need for the year to stay
// inside the frame beside the shortest ornament. The font is left at it.
std::pair<int, int32_t> CoverFontSize(PrintCanvas& p, int32_t inner) {
    const int32_t d = S(kOrnamentGap);
    for (int size = kFontSize;; --size) {
        p.setFontSize(size);
        const int32_t step = S(kLineStep) * size / kFontSize;
        const int32_t nameLines = int32_t(WrapToWidth(ProjectName() + QLatin1Char(' '), inner).size());
        const int32_t companyLines = int32_t(WrapToWidth(CompanyName(), inner).size());
        const int32_t yearBottom = MarginTop + S(kTitleTop) + S(kAfterTitle) + (nameLines - 1) * step + S(kAfterName) +
                                   S(kOrnamentTop) + 3 * d + S(kAfterOrnament) + (companyLines + 1) * step +
                                   YearHeight(p);
        if (yearBottom <= PageBottom - d || size <= kMinFittedFontSize) return {size, step};
    }
}

}  // namespace

void PrintCoverPage() {
    if (!Printer) throw PrintError("Printer belum dipilih.");
    PrintCanvas& p = *Printer;
    ProgressTitle = CoverTitle();
    TempText2 = ProgressTitle;
    SetupPrintPage();
    p.beginDoc(TempText2);
    try {
        p.setBrushClear();
        p.setFontName(QStringLiteral("Calibri"));
        const int32_t inner = PageRight - MarginLeft - 2 * S(kOuterFrame);
        const int32_t step = CoverFontSize(p, inner).second;
        CurY = MarginTop + S(kTitleTop);
        Centred(CoverReportTitle());
        CurY += S(kAfterTitle);

        // The name (and the company) wrap inside the frame, a word wider
        // than the frame cut where it must.
        const QString name = ProjectName() + QLatin1Char(' ');
        const QStringList nameLines = p.textWidth(name) <= PageRight - MarginLeft ? QStringList{name}
                                                                                   : WrapToWidth(name, inner);
        const QStringList companyLines = WrapToWidth(CompanyName(), inner);
        for (int i = 0; i < nameLines.size(); ++i) {
            if (i > 0) CurY += step;
            Centred(nameLines[i]);
        }
        CurY += S(kAfterName);

        const int32_t x0 = CenteredX(MarginLeft, PageRight, p.textWidth(QStringLiteral(" ")));
        const int32_t d = S(kOrnamentGap);
        int32_t h = PageBottom - S(kOrnamentReserve);
        CurY += S(kOrnamentTop);
        // The ornament gives up what a long name or company takes, so that
        // the year still stands inside the frame.
        const int32_t yearBottom = CurY + h + d + S(kAfterOrnament) + (int32_t(companyLines.size()) + 1) * step +
                                   YearHeight(p);
        if (yearBottom > PageBottom - d) h = std::max(2 * d, h - (yearBottom - (PageBottom - d)));
        p.setPenWidth(kThinPen);
        p.line(x0 - d, CurY + d, x0 - d, CurY + h);
        p.setPenWidth(kThickPen);
        p.line(x0, CurY, x0, CurY + h + d);
        p.setPenWidth(kThinPen);
        p.line(x0 + d, CurY + d, x0 + d, CurY + h);
        CurY = CurY + h + d + S(kAfterOrnament);

        Centred(CoverContractorText());
        CurY += step;
        for (int i = 0; i < companyLines.size(); ++i) {
            if (i > 0) CurY += step;
            Centred(companyLines[i]);
        }
        CurY += step;
        Centred(BudgetYear());

        p.setPenWidth(kFramePen);
        Rectangle(p, MarginLeft, MarginTop, PageRight, PageBottom);
        const int32_t o = S(kOuterFrame);
        Rectangle(p, MarginLeft - o, MarginTop - o, PageRight + o, PageBottom + o);
        p.endDoc();
    } catch (...) {
        if (p.printing()) p.abort();
        throw;
    }
}

void BuildCoverWorkbook() {
    CreateXlsBook(XlsDefaultFontName(), kBookFont);
    AddXlsSheet(CoverSheetName());
    SetSheetMargins();
    // The cover is one page: with its rows as high as their 20- and
    // 32-point lines it is a little taller than A4 between the margins.
    XlsSheet->pageSetup().fitToPage = true;  // one page wide and tall
    const QString font = XlsDefaultFontName();
    XlsText(kTitleRow, kCol, CoverReportTitle());
    XlsSheet->setFont(kTitleRow, kCol, Font(font, 20));
    XlsText(kNameRow, kCol, ProjectName());
    XlsSheet->setFont(kNameRow, kCol, Font(font, 14, Bold));
    XlsText(kContractorRow, kCol, CoverContractorText());
    XlsText(kCompanyRow, kCol, CompanyName());
    XlsSheet->setFont(kCompanyRow, kCol, Font(font, 20));
    XlsText(kYearRow, kCol, BudgetYear());
    XlsSheet->setFont(kYearRow, kCol, Font(font, 32));
    for (int r : {kTitleRow, kNameRow, kContractorRow, kCompanyRow, kYearRow}) XlsCenter(r, kCol);

    for (int r = 0; r <= kLastRow; ++r)
        for (int c = 0; c <= kLastCol; ++c) {
            unsigned sides = 0;
            if (r == 0) sides |= Top;
            if (r == kLastRow) sides |= Bottom;
            if (c == 0) sides |= Left;
            if (c == kLastCol) sides |= Right;
            if (sides) XlsBorders(r, c, sides);
        }
}

QString WriteCoverWorkbook(const QString& chosenName) {
    ProgressTitle = chosenName;
    XlsBookScope scope;
    BuildCoverWorkbook();
    TempText2 = WithXlsExtension(ProgressTitle);
    WriteXlsBookTo(TempText2);
    return TempText2;
}
