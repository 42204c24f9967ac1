#pragma once
// Reading Excel 97-2003 (".xls") workbooks.
//
// open() takes a path ending in ".xls" (any letter case), reads the file
// and selects its first worksheet; cells are then read by row and column,
// both counted from 0. A file that cannot be read (wrong ending, not a
// workbook, truncated or damaged, protected by a password) gives false and an
// Indonesian text in errorText(); nothing is ever thrown or crashes.
//
//     XlsReader reader;
//     if (!reader.open(path)) { Dialogs::message(reader.errorText()); return; }
//     for (int r = 1; r < reader.rowCount(); ++r) {
//         QString code = reader.text(r, 0);
//         bool ok;
//         double price = reader.number(r, 3, &ok);
//     }
//
// The reader is our own: the whole workbook stream is checked record by
// record before anything is taken from it, then the cells of the first
// worksheet are kept in memory. A cell that holds a formula reads as the
// result its spreadsheet program stored with it (a number, a text, a
// boolean or an error value); shared strings of any length, continued over
// several records, read whole.
#include <QString>
#include <QStringList>
#include <memory>

namespace xls {

class XlsReader {
public:
    enum class CellType { Empty, Number, Text, Date, DateTime, Time, Boolean, Error };

    struct CellValue {
        CellType type = CellType::Empty;
        // Number; the day count since 30-12-1899 for dates and times; 1 or 0
        // for a boolean; 0 for an error value.
        double number = 0;
        // Text; for dates and times, the value as the cell's number format
        // shows it ("15/03/2023", "15.03.2023 18:00", "12:00:00");
        // "TRUE" / "FALSE" for a boolean; the error value ("#DIV/0!", "#N/A",
        // "#VALUE!" ...) for an error.
        QString text;
    };

    XlsReader();
    ~XlsReader();
    XlsReader(const XlsReader&) = delete;
    XlsReader& operator=(const XlsReader&) = delete;

    // True when the last four characters of the path are ".xls" in any case.
    static bool hasXlsEnding(const QString& path);

    // Opens the workbook and selects its first worksheet. An earlier open
    // workbook is closed first.
    bool open(const QString& path);
    void close();
    bool isOpen() const;
    QString errorText() const;

    // The names of the worksheets, in the order of their tabs.
    QStringList sheetNames() const;
    // Rows and columns of the first worksheet (the last used row and column,
    // plus one); 0 when nothing is open.
    int rowCount() const;
    int columnCount() const;
    // The number of cells that hold a value.
    int cellCount() const;

    // The cell; Empty outside the sheet.
    CellValue cell(int row, int col) const;
    // The cell as text: a text as it is, a number in its general form
    // (up to 15 significant digits, "." as decimal separator, no grouping),
    // a date as described at CellValue, "TRUE" / "FALSE", an error value as
    // its text, "" for an empty cell.
    QString text(int row, int col) const;
    // A date or time serial shown by a number format, as a spreadsheet shows
    // it: d, dd, ddd, dddd; m, mm, mmm, mmmm, mmmmm (a minute next to an hour
    // or a second); yy, yyyy; h, hh, [h], [mm], [ss]; s, ss, with ".0"
    // tenths; AM/PM and A/P; quoted and escaped text. Only the first section
    // of the format counts.
    static QString dateText(double serial, const QString& format);
    // The cell as a number: a number, a date's day count, 1 or 0 for a
    // boolean, a text converted as a plain number ("." as decimal separator,
    // no thousands grouping), 0 for an empty cell or an error. `ok` is false
    // when a text does not convert (the result is then 0), for an empty cell
    // and for an error value.
    double number(int row, int col, bool* ok = nullptr) const;

    // General form of a number as text() gives it.
    static QString generalText(double v);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace xls
