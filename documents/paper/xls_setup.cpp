#include "documents/paper/xls_setup.h"

#include "platform/work_progress.h"

#include <QFileInfo>

#include <cmath>

#include "core/globals.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "platform/dialogs.h"
#include "platform/shown_text.h"

using namespace xls;

namespace {

XlsWorksheet& sheet() {
    if (!XlsSheet) throw XlsError(QStringLiteral("Belum ada lembar kerja untuk ditulisi."));
    return *XlsSheet;
}

QString projectField(QString TVorb::*field) {
    return Proyek.empty() ? QString() : Proyek.front().*field;
}

QString firstUraian(const std::vector<TATM>& list) { return list.empty() ? QString() : list.front().Uraian; }

// A figure as a number in its format, however wide: a cell holds any
// double, and the spreadsheet shows it as its column and format allow (the
// reader widens the column), so the user's copy keeps every figure. Only a
// value no double holds (an infinity, no number) has no number to write:
// "?????" stands there as a text, named with the output's other figures.
void writeFigure(int row, int col, double value, NumberFormat number) {
    XlsWorksheet& s = sheet();
    if (std::isfinite(value)) {
        s.writeNumber(row, col, value, number);
        return;
    }
    NoteTooWideFigure();
    s.writeText(row, col, NoFigureText());
    s.setHAlign(row, col, HAlign::Right);
}

}  // namespace

// ---- The workbook and its sheets ------------------------------------------------------------

void CreateXlsBook() {
    FreeXlsBook();
    XlsBook = new XlsWorkbook();
}

void CreateXlsBook(const QString& fontName, double size) {
    CreateXlsBook();
    XlsBook->setDefaultFont(fontName, size);
}

XlsWorksheet& AddXlsSheet(const QString& name) {
    if (!XlsBook) throw XlsError(QStringLiteral("Belum ada workbook untuk ditambah lembar kerja."));
    XlsWorksheet& s = XlsBook->addWorksheet(name);
    XlsSheet = &s;
    return s;
}

void FreeXlsBook() {
    XlsSheet = nullptr;
    delete XlsBook;
    XlsBook = nullptr;
}

// ---- Cell vocabulary --------------------------------------------------------------------------

QString XlsDefaultFontName() { return QStringLiteral("Calibri"); }

Font XlsTitleFont(double size) {
    Font f;
    f.name = XlsDefaultFontName();
    f.size = size;
    f.style = Bold;
    f.colour = colours::Black;
    return f;
}

void XlsText(int row, int col, const QString& text) { sheet().writeText(row, col, text); }
void XlsNumber(int row, int col, double value) { writeFigure(row, col, value, NumberFormat::General); }
void XlsMoney(int row, int col, double value) { writeFigure(row, col, value, NumberFormat::Thousands); }
void XlsNumber2(int row, int col, double value) { writeFigure(row, col, value, NumberFormat::Thousands2); }
void XlsNumber4(int row, int col, double value) { writeFigure(row, col, value, NumberFormat::Thousands4); }

void XlsTitle(int row, int col, const QString& text, double size) {
    XlsWorksheet& s = sheet();
    s.writeText(row, col, text);
    s.setFont(row, col, XlsTitleFont(size));
}

void XlsFontSize(int row, int col, double size) { sheet().setFontSize(row, col, size); }

void XlsBoldUnderline(int row, int col) { sheet().setFontStyle(row, col, Bold | Underline); }

void XlsBorders(int row, int col, unsigned sides) {
    sheet().setBorders(row, col, Borders::sides(sides, LineStyle::Thin));
}

void XlsAllBorders(int row, int col) { XlsBorders(row, col, AllSides); }

void XlsYellow(int row, int col) { sheet().setBackground(row, col, colours::Yellow); }

void XlsHAlign(int row, int col, HAlign align) { sheet().setHAlign(row, col, align); }
void XlsVAlign(int row, int col, VAlign align) { sheet().setVAlign(row, col, align); }
void XlsCenter(int row, int col) { XlsHAlign(row, col, HAlign::Center); }
void XlsWrap(int row, int col) { sheet().setWordWrap(row, col, true); }

void XlsMerge(int row1, int col1, int row2, int col2) { sheet().mergeCells(row1, col1, row2, col2); }

void XlsColumnWidth(int col, double characters) { sheet().setColumnWidth(col, characters); }
void XlsRowHeight(int row, double lines) { sheet().setRowHeight(row, lines); }

// ---- Page margins ---------------------------------------------------------------------------------

void SetSheetMargins() {
    PageSetup& p = sheet().pageSetup();
    p.leftMm = 20;
    p.rightMm = 10;
    p.topMm = 20;
    p.bottomMm = 20;
    p.headerMm = 2;
}

// ---- Blocks ------------------------------------------------------------------------------------

void WriteSheetSignature() {
    const int y0 = CurY;
    const int x = CurX;
    XlsText(y0 + 2, x, TanggalLine);
    XlsText(y0 + 3, x, firstUraian(PerusahaanRec));
    XlsText(y0 + 7, x, firstUraian(PenandaTanganRec));
    XlsBoldUnderline(y0 + 7, x);
    XlsText(y0 + 8, x, firstUraian(JabatanRec));
    for (int r = y0 + 2; r <= y0 + 8; ++r) XlsCenter(r, x);
    CurY = y0 + 8;
    CurX = x;
    if (ViewMode != 100) return;

    const TProgressSigners p = ProgressSigners();
    const struct {
        int col;
        QString title, name, nip;
    } blocks[] = {
        {x + 4, QStringLiteral("PPTK"), p.PptkNama, p.PptkNip},
        {x + 8, QStringLiteral("Pengawas Lapangan"), p.PengawasNama, p.PengawasNip},
    };
    for (const auto& b : blocks) {
        XlsText(y0 + 3, b.col, b.title);
        XlsText(y0 + 7, b.col, b.name);
        XlsBoldUnderline(y0 + 7, b.col);
        XlsText(y0 + 8, b.col, b.nip);
        for (int r : {y0 + 3, y0 + 7, y0 + 8}) XlsCenter(r, b.col);
    }
    CurX = x + 8;
}

QString BidderTitleText() { return QStringLiteral("Direktur"); }

void WriteSheetBidderSignature() {
    const int y0 = CurY;
    const int x = CurX;
    XlsText(y0 + 2, x, QString(9, QLatin1Char('.')) + QLatin1Char(',') + QString(16, QLatin1Char('.')));
    XlsText(y0 + 3, x, QStringLiteral("CV/PT ") + QString(22, QLatin1Char('.')));
    XlsText(y0 + 7, x, QString(26, QLatin1Char('.')));
    XlsText(y0 + 8, x, BidderTitleText());
    for (int r = y0 + 2; r <= y0 + 8; ++r) XlsCenter(r, x);
    CurY = y0 + 8;
}

void WriteSheetProjectHeader(int labelCol) {
    const QString kegiatan = projectField(&TVorb::Pendahulu);
    if (!kegiatan.isEmpty()) {
        XlsText(CurY, labelCol, QStringLiteral("Kegiatan"));
        XlsText(CurY, CurX, QStringLiteral(": ") + kegiatan);
        ++CurY;
    }
    XlsText(CurY, labelCol, QStringLiteral("Pekerjaan"));
    XlsText(CurY, CurX, QStringLiteral(": ") + projectField(&TVorb::Uraian));
    ++CurY;
    XlsText(CurY, labelCol, QStringLiteral("Lokasi"));
    XlsText(CurY, CurX, QStringLiteral(": ") + projectField(&TVorb::Ekstra2));
}

// ---- Saving ---------------------------------------------------------------------------------------

QString XlsExtension() { return QStringLiteral(".xls"); }

QString WithXlsExtension(const QString& path) {
    if (path.right(4).toLower() == XlsExtension().toLower()) return path;
    return path + XlsExtension();
}

QString XlsSavedMsgText() { return QStringLiteral("File sudah tersimpan: "); }

QString XlsSaveTitle() { return QStringLiteral("Simpan workbook"); }

void WriteXlsBookTo(const QString& path) {
    if (!XlsBook) throw XlsError(QStringLiteral("Belum ada workbook untuk disimpan."));
    // A header value longer than its sheet is wide (a long activity, work or
    // company name) would be cut off at the last column: it wraps inside.
    for (int i = 0; i < XlsBook->worksheetCount(); ++i) {
        WorkStep();
        XlsBook->worksheet(i).keepTextsInsideColumns();
    }
    // The platform writes the new file completely before it takes the place
    // of an existing one, so a failure keeps the earlier file.
    XlsBook->save(path);
}

void WriteXlsBookAsWritten(const QString& path) {
    if (!XlsBook) throw XlsError(QStringLiteral("Belum ada workbook untuk disimpan."));
    XlsBook->save(path);
}

bool SaveXlsBook(const QString& defaultName, QWidget* parent) {
    XlsBookScope scope;
    // The workbook is whole: a figure it shows "?????" is said before the
    // user chooses where it goes.
    NameTooWideFigures(parent);
    const QString chosen = Dialogs::saveFile(XlsSaveTitle(),
                                             QStringLiteral("Workbook Excel 97-2003 (*.xls)"),
                                             defaultName, parent);
    if (chosen.isEmpty()) return false;
    const QString path = WithXlsExtension(chosen);
    // Fitting the texts and writing a workbook of many sheets shows the
    // progress bar; "Batal" leaves an earlier file of that name as it was.
    if (!RunWithWorkProgress(QStringLiteral("Menyimpan workbook ..."), parent, [&] { WriteXlsBookTo(path); })) {
        Dialogs::message(SaveStoppedText(), parent);
        return false;
    }
    Dialogs::message(XlsSavedMsgText() + EscapedControlText(QFileInfo(path).absoluteFilePath()), parent);
    return true;
}
