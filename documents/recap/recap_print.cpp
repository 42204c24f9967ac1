// The printed recapitulation and lump-sum list: a title block and one ruled
// table of code, description, unit price, quantity (or volume), unit and
// amount, continued over as many pages as the rows need.
#include "documents/recap/recap_reports.h"
#include "platform/work_progress.h"

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "documents/paper/print_frame.h"
#include "documents/paper/print_table.h"
#include "documents/recap/recap_list.h"
#include "platform/dialogs.h"

namespace {

// ---- Layout, 1/300 inch from MarginLeft ----------------------------------------------------------
constexpr int kKodeX = 15;           // code, left-aligned
constexpr int kUraianLeft = 250;     // ColPos[1]: description column
constexpr int kHargaRight = 1442;    // unit price, right-aligned
constexpr int kVolumeRight = 1670;   // quantity or volume, right-aligned
constexpr int kSatuanX = 1700;       // unit, left-aligned
constexpr int kTotalRight = 2140;    // amount, right-aligned
// Column rules: code | description | unit price | quantity | unit | amount.
constexpr int kRules[] = {240, 1200, 1450, 1670, 1840};
// Headings.
constexpr int kHeadKodeX = 15, kHeadUraianX = 250, kHeadHargaX = 1200, kHeadJumlahX = 1470,
              kHeadVolumeX = 1500, kHeadSatuanX = 1700, kHeadTotalX = 1890;
// Vertical steps.
constexpr int kTableGap = 125;       // title block to the table on the first page
constexpr int kHeadTextGap = 25;     // top rule to the headings
constexpr int kHeadHeight = 100;     // headings to the rule under them
constexpr int kAfterRule = 25;       // below a rule before the text
constexpr int kTitleFont = 12, kTableFont = 10;

int32_t S(int32_t n) { return ScaleToPrinter(n); }
int32_t X(int32_t n) { return MarginLeft + S(n); }

PrintCanvas& P() { return *Printer; }

// The rule on the left and on the right of column k (0 code ... 5 amount).
int32_t RuleLeft(int k) { return k == 0 ? MarginLeft + LineThick : X(kRules[k - 1]); }
int32_t RuleRight(int k) { return k == 5 ? PageRight - LineThick : X(kRules[k]); }

// A heading at its place, or right of its column's rule when its place is
// on the rule, set smaller when it would reach the next rule.
void Heading(int k, int x, const QString& text) {
    PrintFittedLeft(text, std::max(X(x), RuleLeft(k) + LineThick), RuleRight(k));
}

void PrintRekapListHeader(int mode) {
    if (PageState == 2) {
        CurY = MarginTop;
        RowTop = MarginTop;
    } else {
        CurY += S(kTableGap);
        RowTop = CurY;
    }
    P().setFontSize(kTableFont);
    DrawTableTopBorder();
    CurY += S(kHeadTextGap);
    Heading(0, kHeadKodeX, QStringLiteral("Kode"));
    Heading(1, kHeadUraianX, QStringLiteral("Uraian"));
    Heading(2, kHeadHargaX, QStringLiteral("Harga Satuan"));
    if (IsRekapMode(mode))
        Heading(3, kHeadJumlahX, QStringLiteral("Jumlah"));
    else
        Heading(3, kHeadVolumeX, QStringLiteral("Volume"));
    Heading(4, kHeadSatuanX, QStringLiteral("Satuan"));
    Heading(5, kHeadTotalX, QStringLiteral("   Total Biaya"));
    CurY += S(kHeadHeight);
    P().line(MarginLeft, CurY, PageRight, CurY);
    CurY += S(kAfterRule);
}

void CloseRekapTable() {
    DrawTableBottomBorder();
    DrawTableSideBorders();
    for (int r : kRules) P().line(X(r), RowTop + LineThick, X(r), CurY - LineThick);
}

// The description's lines: whole when it fits its column, else
// word-wrapped, every line clear of the column's rules.
QStringList DescriptionLines(const QString& text) {
    const int32_t width = RuleRight(1) - ColPos[1] - 2 * LineThick;
    return PrintTextWidth(text) <= width ? QStringList{text} : WrapPrintLines(text, width);
}

// One row from CurY; CurY ends on its last line. The figures stand on the
// description's last line, each inside its column (set smaller, or over a
// second line, when it is wider).
void PrintRekapRow(const QStringList& cells, const QStringList& description) {
    const int32_t top = CurY;
    const int codeLines = PrintFittedLeft(cells.value(RekapColKode - 1), X(kKodeX), RuleRight(0));
    for (qsizetype i = 0; i < description.size(); ++i) {
        if (i > 0) CurY += RowHeight1;
        P().textOut(ColPos[1] + LineThick, CurY, description[i]);
    }
    int lines = PrintFittedRight(ShownCellFigure(cells, RekapColHarga, RekapColHargaPlain), RuleLeft(2), X(kHargaRight));
    lines = std::max(lines, PrintFittedRight(ShownCellFigure(cells, RekapColVolume, RekapColVolumePlain), RuleLeft(3),
                                             X(kVolumeRight)));
    PrintFontSize = kTableFont;
    lines = std::max(lines, PrintUnitInCell(QString(), cells.value(RekapColSatuan - 1), RuleLeft(4), RuleRight(4), X(kSatuanX)));
    lines = std::max(lines,
                     PrintFittedRight(ShownCellFigure(cells, RekapColTotal, RekapColTotalPlain), RuleLeft(5), X(kTotalRight)));
    CurY = std::max(CurY + (lines - 1) * RowHeight1, top + (codeLines - 1) * RowHeight1);
}

}  // namespace

QString ShownCellFigure(const QStringList& cells, int shownColumn, int plainColumn) {
    const std::optional<double> figure = ParseNumber(cells.value(plainColumn - 1));
    return figure ? ShownTextFigure(cells.value(shownColumn - 1), *figure) : cells.value(shownColumn - 1);
}

QString ShownTextFigure(const QString& shown, double figure) {
    return IsShownFigure(figure) ? shown : ShownFigure(QString(), figure);
}

QString RekapPrintTitlePrefix(int mode) {
    switch (mode) {
    case 1: return QStringLiteral("Rekap Peralatan ");
    case 2: return QStringLiteral("Rekap Tenaga Kerja ");
    case 3: return QStringLiteral("Rekap Material ");
    case 4: return QStringLiteral("Borongan Tenaga Kerja ");
    case 5: return QStringLiteral("Borongan Material ");
    case 6: return QStringLiteral("Borongan Alat ");
    default: return {};
    }
}

QString RekapTotalLabelText() { return QStringLiteral("Jumlah Total Biaya : Rp "); }

namespace {

void PrintRekapJob(const TRekapDoc& doc, const QString& project) {
    if (!BeginPrintJob(RekapPrintTitlePrefix(doc.mode) + project)) return;
    ColPos[1] = X(kUraianLeft);
    ColPos[2] = RuleRight(1);

    P().setFontSize(kTitleFont);
    // The title lines wrap inside the frame.
    const int32_t step = TextLineStep();
    PrintColonValue(MarginLeft, QString(), doc.heading, step);
    CurY += RowHeight2;
    PrintColonValue(MarginLeft, QStringLiteral("Pekerjaan : "), project, step);
    CurY += RowHeight2;
    PrintColonValue(MarginLeft, QString(),
                    IsRekapMode(doc.mode) ? RekapTotalLabelText() + ShownTextFigure(doc.totalText, doc.total) : BoronganNoteText(),
                    step);

    RowTop = CurY;
    PrintRekapListHeader(doc.mode);
    P().setFontSize(kTableFont);
    CurY += S(kAfterRule);
    const int32_t limit = P().pageHeight() - BottomReserve;
    auto breakPage = [&] {
        PageState = 2;
        // Closed below the last row's last line, as at the table's end.
        CurY += S(kAfterRule);
        CloseRekapTable();
        P().newPage();
        CurY = MarginTop;
        PrintRekapListHeader(doc.mode);
    };
    for (const QStringList& row : doc.rows) {
        // A row whose wrapped description would reach the bottom reserve
        // goes to the next page whole.
        const QStringList description = DescriptionLines(row.value(RekapColUraian - 1));
        const int unitLines = UnitLinesInCell(QString(), row.value(RekapColSatuan - 1), RuleLeft(4), RuleRight(4));
        const int codeLines = FittedLeftLines(row.value(RekapColKode - 1), X(kKodeX), RuleRight(0));
        if (RowCrossesPageLimit(std::max(int(description.size()) + unitLines - 1, codeLines), RowHeight1)) breakPage();
        PrintRekapRow(row, description);
        CurY += RowHeight1;
        if (CurY >= limit) breakPage();
    }
    CurY += S(kAfterRule);
    CloseRekapTable();
    P().endDoc();
}

}  // namespace

void PrintRekapList(const TRekapDoc& doc, QWidget* parent) {
    if (doc.rows.empty()) {
        Dialogs::message(RekapEmptyListMsgText(), parent);
        return;
    }
    const QString project = Proyek.empty() ? QString() : Proyek.front().Uraian;
    if (!ChoosePrinter(parent, RekapPrintTitlePrefix(doc.mode) + project)) return;
    const TOutputFigureRun figures;
    // A list of thousands of rows shows the progress bar; "Batal" drops the
    // job, so that an earlier file of the same name stays as it was.
    const bool whole = RunWithWorkProgress(QStringLiteral("Mencetak ..."), parent, [&] {
        try {
            PrintRekapJob(doc, project);
        } catch (...) {
            if (Printer && Printer->printing()) Printer->abort();
            throw;
        }
    });
    if (!whole) {
        Dialogs::message(PrintStoppedText(Printer ? Printer->writtenFiles() : QStringList()), parent);
        return;
    }
    NameTooWideFigures(parent);
}
