#pragma once
// Reading Excel 97-2003 (".xls") workbooks, through the FreeXL library.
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
#include <QString>
#include <QStringList>
#include <memory>

namespace xls {

class XlsReader {
public:
    enum class CellType { Empty, Number, Text, Date, DateTime, Time };

    struct CellValue {
        CellType type = CellType::Empty;
        double number = 0;   // Number; the day count since 30-12-1899 for dates and times
        QString text;        // Text; "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "HH:MM:SS" for dates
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
    // a date as FreeXL gives it, "" for an empty cell.
    QString text(int row, int col) const;
    // The cell as a number: a number, a date's day count, a text converted
    // as a plain number ("." as decimal separator, no thousands grouping),
    // 0 for an empty cell. `ok` is false when a text does not convert (the
    // result is then 0) and for an empty cell.
    double number(int row, int col, bool* ok = nullptr) const;

    // General form of a number as text() gives it.
    static QString generalText(double v);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace xls
