#pragma once
// "Spesifikasi Teknis" on paper: the title and the work name, then a table
// of three columns ("Uraian", "Jenis/Type", "Kualitas") with one row per
// material in the order given, its header repeated on every page, and the
// company's closing block.
//
//   ViewMode = 10;
//   if (!ChoosePrinter(window)) return;
//   PrintSpesifikasi(rows);
//
// Lengths in 1/300 inch, converted by ScaleToPrinter (S). The column rules
// stand at MarginLeft, MarginLeft + S(800), MarginLeft + S(1600) and
// PageRight (ColPos[0..3]). A text wider than its column is wrapped at
// blanks into lines of at most the column width less LineThick, RowHeight1
// apart; the next text of the row starts on the line where the previous one
// ended. Each row gets a rule across the table above its first line. A new page begins when a row ends at or below the page height less
// BottomReserve.
#include <QString>
#include <vector>

struct TSpesifikasiRow {
    QString Uraian;
    QString Jenis;
    QString Kualitas;
};

// The print job "Spesifikasi Teknis" on Printer. False, with nothing
// printed, when the paper is too short or too narrow.
bool PrintSpesifikasi(const std::vector<TSpesifikasiRow>& rows);

// The steps of the table, on the print frame (exposed for tests).
void CenterSpecText(int column, const QString& text);  // text centred in table column 0..2 at CurY
void PrintSpecHeader();
void DrawSpecColumnRules();
void CheckSpecPageBreak();
