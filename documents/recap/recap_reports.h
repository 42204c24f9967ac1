#pragma once
// The printed list and the workbook of the recapitulation and lump-sum
// window (Form5). Both take the rows exactly as the window's table shows
// them (filtered by its search, in the order of a column-title sort):
//
//   TRekapDoc doc{ViewMode, Label1->text(), Label3->text(), rowsAsShown};
//   PrintRekapList(doc, this);      // "Cetak": print dialog, paper checks, one job
//   SaveRekapWorkbook(doc, this);   // "Simpan ke Excel": save dialog, .xls
//
// A row holds the texts of the table's columns 1 to 9 (RekapGridColumn of
// documents/recap/recap_list.h, index = column - 1): the print uses the formatted
// texts of columns 1 to 6, the workbook reads the plain numbers of columns
// 7 to 9 back as numbers. An empty list gives the empty-list message and no
// output. The project's name (and, for the workbook's file name, its code)
// come from Proyek.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

struct TRekapDoc {
    int mode = 0;                   // ViewMode, 1..6
    QString heading;                // Label1
    QString totalText;              // Label3: the recap total in the money format
    std::vector<QStringList> rows;  // columns 1..9 of the table
    double total = 0;               // the recap total totalText shows
};

// A figure of an output as the window's text shows it, or "?????" when the
// figure is wider than the columns show (ShownFigure, core/number_limits.h):
// the figure itself from its plain text (a cell of `cells`, columns from 1),
// or given.
QString ShownCellFigure(const QStringList& cells, int shownColumn, int plainColumn);
QString ShownTextFigure(const QString& shown, double figure);

// The figures of both outputs follow ShownCellFigure; the print names a
// figure shown "?????" once after the job, the workbook before its save
// dialog (SaveXlsBook).

// ---- The printed list ------------------------------------------------------------------------
// Layout in 1/300 inch from MarginLeft; see recap_print.cpp.
QString RekapPrintTitlePrefix(int mode);   // "Rekap Peralatan " ...
QString RekapTotalLabelText();             // before the total of a recap
void PrintRekapList(const TRekapDoc& doc, QWidget* parent = nullptr);

// ---- The workbook ------------------------------------------------------------------------------
// One sheet "Rekapitulasi" (modes 1..3) or "Borongan" (4..6); returns true
// when a file was written.
QString RekapSheetName(int mode);
QString RekapFileSuffix(int mode);         // after the project code in the proposed name
QString RekapXlsDefaultName(int mode);     // ProjectCodeForFileName() + RekapFileSuffix(mode)
// Builds the workbook into XlsBook (XlsSheet its sheet) without saving it.
void BuildRekapWorkbook(const TRekapDoc& doc);
bool SaveRekapWorkbook(const TRekapDoc& doc, QWidget* parent = nullptr);
