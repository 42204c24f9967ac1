/*
 * Public face of the BIFF8 writer. Cell writers and format setters store values, string ids,
 * compiled formulas and format ids in each sheet's Impl model. Merges, column widths, row heights
 * and page setup are kept there too, for the stream builder to read later. XlsWorkbook owns the
 * sheets and keeps a case-folded set of their names to refuse duplicates. workbookStream(),
 * toBytes() and save() all start from Impl::stream(), so any content error is thrown before bytes
 * are wrapped into a compound file or a file is opened.
 */
#include "platform/xls_writer.h"
#include "platform/safe_save.h"
#include "platform/file_errors.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/shown_text.h"
#include "platform/cfb.h"
#include "platform/xls_sheet_model.h"
#include "platform/work_progress.h"

namespace xls {

// The message reaches std::runtime_error as the bytes ErrorTextBytes makes of it, so what()
// returns those bytes rather than the QString.
XlsError::XlsError(const QString& text) : std::runtime_error(ErrorTextBytes(text)) {}

namespace {

// The longest cell text writeText accepts, counted in UTF-16 units after control characters are
// removed; a character outside the BMP counts as two.
constexpr int kMaxTextLength = 32767;

QString invalidSheetName(const QString& name) {
    return QStringLiteral("\"%1\" is not a valid worksheet name.").arg(name);
}

// A cell's text without control characters other than tab and line feed:
// spreadsheet programs show the others as boxes, or drop them with a
// warning. A carriage return ends a line: before a line feed it goes, on
// its own it becomes one, so that the lines stay apart.
QString withoutControlCharacters(const QString& text) {
    // A carriage return also satisfies this test, so the loop below checks for it first and turns
    // it into a line feed instead of dropping it.
    auto isDropped = [](char16_t c) { return c < 0x20 && c != u'\t' && c != u'\n'; };
    // Most texts have no such character, and those are returned as they are without building a
    // copy.
    const auto first = std::find_if(text.begin(), text.end(), [&](QChar c) { return isDropped(c.unicode()); });
    if (first == text.end()) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Worked cases: "a\r\nb" and "a\rb" both become "a\nb", and "a\x01b" becomes "ab".
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) continue;
            out += QLatin1Char('\n');
        } else if (!isDropped(c)) {
            out += QChar(c);
        }
    }
    return out;
}

}  // namespace

// Rows and columns are 0-based here but reported 1-based, so row 65536 is refused as "baris
// 65537".
void checkCell(int row, int col) {
    if (row < 0 || row >= kMaxRows || col < 0 || col >= kMaxCols)
        throw XlsError(QStringLiteral("Sel (baris %1, kolom %2) di luar batas lembar kerja Excel 97-2003 "
                                      "(65536 baris, 256 kolom).")
                           .arg(row + 1)
                           .arg(col + 1));
}

// ---------------------------------------------------------------------------
// Worksheet

XlsWorksheet::XlsWorksheet(XlsWorkbook& book, const QString& name)
    : d(std::make_unique<Impl>(*book.d, name)) {}
XlsWorksheet::~XlsWorksheet() = default;

const QString& XlsWorksheet::name() const { return d->name; }

void XlsWorksheet::writeText(int row, int col, const QString& text) {
    // A workbook of many rows answers "Batal" between its cells (nothing
    // when no run with the progress bar is under way).
    WorkStep();
    // A stored text's kept bytes are lone surrogates, which a reader refuses
    // ("illegal encoding") or shows as nothing: the cell holds the shown form.
    const QString clean = withoutControlCharacters(DisplayText(text));
    // The limit is checked on the cleaned text. A text just over 32767 units passes if enough
    // control characters were dropped from it.
    if (clean.size() > kMaxTextLength)
        throw XlsError(QStringLiteral("Teks sel (baris %1, kolom %2) terlalu panjang: paling banyak 32767 karakter.")
                           .arg(row + 1)
                           .arg(col + 1));
    // The cell keeps only the book's string id; text() reads it back through book.strings.
    Cell& c = d->cell(row, col);
    c.kind = CellKind::Text;
    c.index = d->book.stringId(clean);
}

void XlsWorksheet::writeText(int row, int col, const QString& text, const CellFormat& format) {
    writeText(row, col, text);
    // The whole format id is replaced, including any number format the cell had before.
    d->cell(row, col).fmt = d->book.formatId(format);
}

void XlsWorksheet::writeNumber(int row, int col, double value, NumberFormat number) {
    WorkStep();
    Cell& c = d->cell(row, col);
    // NaN and infinities cannot be stored as a NUMBER record, so the cell becomes a #NUM! error
    // cell. cellType() then reports it as Number.
    if (std::isfinite(value)) {
        c.kind = CellKind::Number;
        c.number = value;
    } else {
        c.kind = CellKind::Error;  // not storable as a number
        c.index = std::uint32_t(ErrorCode::Num);
    }
    // setNumberFormat changes only the number part of the cell's current format, so its font,
    // borders and fill stay.
    setNumberFormat(row, col, number);
}

void XlsWorksheet::writeNumber(int row, int col, double value, const CellFormat& format) {
    writeNumber(row, col, value, format.number);
    // This replaces the format set just above entirely, and that format carries the same number
    // format.
    d->cell(row, col).fmt = d->book.formatId(format);
}

void XlsWorksheet::writeFormula(int row, int col, const QString& formula) {
    WorkStep();
    // The range is checked before compiling, so an out-of-range cell fails with the range message
    // even if the formula is also invalid.
    checkCell(row, col);
    CompiledFormula compiled;
    QString error;
    if (!compileFormula(formula, compiled, &error)) throw XlsError(error);
    Cell& c = d->cell(row, col);
    // A cell that already holds a formula reuses its slot. formulas and formulaTexts stay
    // parallel, both indexed by c.index.
    if (c.kind == CellKind::Formula) {
        d->formulas[c.index] = std::move(compiled);
        d->formulaTexts[c.index] = formula;
        return;
    }
    c.kind = CellKind::Formula;
    c.index = std::uint32_t(d->formulas.size());
    d->formulas.push_back(std::move(compiled));
    d->formulaTexts.push_back(formula);
}

void XlsWorksheet::writeFormula(int row, int col, const QString& formula, const CellFormat& format) {
    writeFormula(row, col, formula);
    d->cell(row, col).fmt = d->book.formatId(format);
}

void XlsWorksheet::writeBlank(int row, int col, const CellFormat& format) {
    WorkStep();
    Cell& c = d->cell(row, col);
    c.kind = CellKind::Blank;
    // A blank whose format id is 0 is skipped by the stream writer. Only a formatted blank gets a
    // BLANK record.
    c.number = 0;
    c.fmt = d->book.formatId(format);
}

CellFormat XlsWorksheet::format(int row, int col) const { return d->formatOf(row, col); }

void XlsWorksheet::setFormat(int row, int col, const CellFormat& format) {
    d->cell(row, col).fmt = d->book.formatId(format);
}

void XlsWorksheet::setFont(int row, int col, const Font& font) {
    d->modify(row, col, [&](CellFormat& f) { f.font = font; });
}

void XlsWorksheet::setFontSize(int row, int col, double size) {
    // The cell's current font is read and one field changed, so its name, colour and the other
    // field carry over. The same holds for setFontStyle.
    Font font = d->fontOf(row, col);
    font.size = size;
    setFont(row, col, font);
}

void XlsWorksheet::setFontStyle(int row, int col, unsigned style) {
    Font font = d->fontOf(row, col);
    font.style = style;
    setFont(row, col, font);
}

void XlsWorksheet::setNumberFormat(int row, int col, NumberFormat number) {
    d->modify(row, col, [&](CellFormat& f) { f.number = number; });
}

void XlsWorksheet::setBorders(int row, int col, const Borders& borders) {
    d->modify(row, col, [&](CellFormat& f) { f.borders = borders; });
}

void XlsWorksheet::setBackground(int row, int col, Colour colour) {
    d->modify(row, col, [&](CellFormat& f) { f.fill = colour; });
}

void XlsWorksheet::setHAlign(int row, int col, HAlign align) {
    d->modify(row, col, [&](CellFormat& f) { f.hAlign = align; });
}

void XlsWorksheet::setVAlign(int row, int col, VAlign align) {
    d->modify(row, col, [&](CellFormat& f) { f.vAlign = align; });
}

void XlsWorksheet::setWordWrap(int row, int col, bool wrap) {
    d->modify(row, col, [&](CellFormat& f) { f.wrap = wrap; });
}

void XlsWorksheet::setRotation(int row, int col, Rotation rotation) {
    d->modify(row, col, [&](CellFormat& f) { f.rotation = rotation; });
}

void XlsWorksheet::mergeCells(int row1, int col1, int row2, int col2) {
    checkCell(row1, col1);
    checkCell(row2, col2);
    // The corners are put in order, so (3,3)-(1,1) is stored as rows 1..3 and columns 1..3. A
    // single cell is not a merge and is ignored.
    if (row2 < row1) std::swap(row1, row2);
    if (col2 < col1) std::swap(col1, col2);
    if (row1 == row2 && col1 == col2) return;
    auto& m = d->merges;
    const auto overlaps = [&](const Merge& o) {
        return o.row1 <= row2 && row1 <= o.row2 && o.col1 <= col2 && col1 <= o.col2;
    };
    // The per-row index is brought up to date so that only the merges touching rows row1..row2 are
    // tested.
    d->indexMerges();
    bool overlapping = false;
    for (int r = row1; r <= row2 && !overlapping; ++r)
        overlapping = std::any_of(d->mergesAt(r).begin(), d->mergesAt(r).end(),
                                  [&](std::uint32_t k) { return overlaps(m[k]); });
    // A range laid over others replaces them.
    if (overlapping) {
        // Every stored range overlapping the new one is removed. For example, (0,0)-(1,1) goes
        // when (1,1)-(3,3) is added. The index then goes stale and indexedMerges = 0 has it
        // rebuilt on next use.
        m.erase(std::remove_if(m.begin(), m.end(), overlaps), m.end());
        d->indexedMerges = 0;
    }
    m.push_back({row1, col1, row2, col2});
}

void XlsWorksheet::setColumnWidth(int col, double characters) {
    checkCell(0, col);
    // Writing the test as !(characters >= 0) also refuses NaN. A width of 0 is allowed and hides
    // the column.
    if (!(characters >= 0) || characters > 255)
        throw XlsError(QStringLiteral("Lebar kolom %1 tidak sah: harus antara 0 dan 255 karakter.").arg(col + 1));
    auto& w = d->columnWidths;
    // columnWidths stays sorted by column with one entry each, so setting a column again
    // overwrites its width rather than adding a second entry.
    auto it = std::lower_bound(w.begin(), w.end(), col,
                               [](const std::pair<int, double>& p, int c) { return p.first < c; });
    if (it != w.end() && it->first == col) it->second = characters;
    else w.insert(it, {col, characters});
}

void XlsWorksheet::setRowHeight(int row, double lines) {
    checkCell(row, 0);
    // Height is given in lines of the default line height, from 0 to 100; NaN is refused. A height
    // of 0 hides the row, and a negative height, as left by resize, means none of its own.
    if (!(lines >= 0) || lines > 100)
        throw XlsError(QStringLiteral("Tinggi baris %1 tidak sah.").arg(row + 1));
    // The rows vector grows to reach the row, so a height can be given to a row that has no cells.
    if (row >= int(d->rows.size())) d->rows.resize(std::size_t(row) + 1);
    d->rows[std::size_t(row)].heightLines = float(lines);
}

PageSetup& XlsWorksheet::pageSetup() { return d->page; }
const PageSetup& XlsWorksheet::pageSetup() const { return d->page; }

XlsWorksheet::CellType XlsWorksheet::cellType(int row, int col) const {
    const Cell* c = d->find(row, col);
    if (!c) return CellType::None;
    switch (c->kind) {
        case CellKind::Blank: return CellType::Blank;
        case CellKind::Number: return CellType::Number;
        case CellKind::Text: return CellType::Text;
        case CellKind::Formula: return CellType::Formula;
        // An error cell is reported as Number, while number() returns 0 for it because its kind is
        // not Number.
        case CellKind::Error: return CellType::Number;
    }
    return CellType::None;
}

double XlsWorksheet::number(int row, int col) const {
    const Cell* c = d->find(row, col);
    return c && c->kind == CellKind::Number ? c->number : 0;
}

QString XlsWorksheet::text(int row, int col) const {
    const Cell* c = d->find(row, col);
    if (!c) return {};
    if (c->kind == CellKind::Text) return d->book.strings[c->index];
    // A formula cell yields the formula text as written, not its computed result.
    if (c->kind == CellKind::Formula) return d->formulaTexts[c->index];
    return {};
}

const std::vector<XlsWorksheet::Merge>& XlsWorksheet::merges() const { return d->merges; }

// ---------------------------------------------------------------------------
// Workbook

XlsWorkbook::XlsWorkbook() : d(std::make_unique<Impl>()) {}
XlsWorkbook::~XlsWorkbook() = default;

void XlsWorkbook::setDefaultFont(const QString& name, double size) {
    d->defaultFont.name = name;
    d->defaultFont.size = size;
    d->textEms.clear();
}

const Font& XlsWorkbook::defaultFont() const { return d->defaultFont; }

bool XlsWorkbook::isValidWorksheetName(const QString& name) {
    // Example: "Q1/Q2" is refused for its slash, and "'Draft" for its leading apostrophe; names of
    // 1 to 31 characters otherwise pass.
    if (name.isEmpty() || name.size() > 31) return false;
    for (QChar c : name) {
        switch (c.unicode()) {
            case '[': case ']': case ':': case '*': case '?': case '/': case '\\': return false;
            default: break;
        }
        if (c.unicode() < 0x20) return false;
    }
    // A leading or trailing apostrophe cannot be told apart from the quoting
    // of sheet names in references; spreadsheet programs refuse such files.
    if (name.front() == QLatin1Char('\'') || name.back() == QLatin1Char('\'')) return false;
    return true;
}

XlsWorksheet& XlsWorkbook::addWorksheet(const QString& name) {
    if (!isValidWorksheetName(name)) throw XlsError(invalidSheetName(name));
    // A workbook of one sheet per bill item holds thousands of names: look
    // them up, letter case ignored, instead of comparing with each.
    const QString folded = name.toCaseFolded();
    if (d->sheetNames.contains(folded)) throw XlsError(invalidSheetName(name));
    d->sheets.push_back(std::unique_ptr<XlsWorksheet>(new XlsWorksheet(*this, name)));
    // The name is recorded only after the sheet is added, so a failed push_back leaves the name
    // free.
    d->sheetNames.insert(folded);
    return *d->sheets.back();
}

int XlsWorkbook::worksheetCount() const { return int(d->sheets.size()); }
// at() throws std::out_of_range for an index outside 0..worksheetCount()-1.
XlsWorksheet& XlsWorkbook::worksheet(int index) { return *d->sheets.at(std::size_t(index)); }
const XlsWorksheet& XlsWorkbook::worksheet(int index) const { return *d->sheets.at(std::size_t(index)); }
int XlsWorkbook::lineHeightTwips() const { return d->lineTwips(); }

QByteArray XlsWorkbook::workbookStream() const { return d->stream(); }

QByteArray XlsWorkbook::toBytes() const {
    const QByteArray stream = d->stream();
    // The BIFF8 stream becomes the single "Workbook" stream of a compound file carrying the Excel
    // workbook class id.
    return cfb::build({{QStringLiteral("Workbook"), stream}}, cfb::kExcelWorkbookClsid);
}

void XlsWorkbook::save(const QString& path) const {
    // Everything that can fail on the content fails here, before the file
    // is touched.
    const QByteArray stream = d->stream();
    const QString what = QStringLiteral("Workbook tidak dapat disimpan ke \"%1\"").arg(path);
    // SafeSave works on the path only after the stream has been built successfully.
    SafeSave file(path);
    if (!file.open()) throw XlsError(file.failureText(what));
    QString error;
    if (!cfb::write(*file.device(), {{QStringLiteral("Workbook"), stream}}, cfb::kExcelWorkbookClsid, &error)) {
        // A write the disk refused names its cause (a full disk its own
        // message); a fault of the content keeps the writer's words.
        file.cancel();
        throw XlsError(file.failed() ? file.failureText(what) : what + QStringLiteral(": ") + error);
    }
    // Even after all bytes are written, a failed commit is reported with the disk's own failure
    // text.
    if (!file.commit()) throw XlsError(file.failureText(what));
}

}  // namespace xls
