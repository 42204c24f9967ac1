#pragma once
// Small helpers shared by the windows: placing controls from a design
// rectangle, read-only table cells and the common set-up of a list table.
#include <QColor>
#include <QString>
#include <QStringList>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

// A control's place in the window's design: left, top, width, height.
struct Design {
    int left, top, width, height;
};

// Puts a control at its design rectangle.
void Place(QWidget* w, const Design& d);

// A table cell the user cannot edit, with its text aligned as given.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// A table cell the user cannot edit, its alignment left to the table.
QTableWidgetItem* PlainCell(const QString& text);

// The text of a cell; empty for a row outside the table or a cell without an item.
QString CellText(const QTableWidget* g, int row, int col);

// Sets the text of a cell, making a read-only cell where there is none yet.
void SetCellText(QTableWidget* g, int row, int col, const QString& text);

// A list table: one selectable cell at a time, no editing, no row titles,
// no word wrap, clickable column titles; column 0 carries no text and is
// hidden. A pointSize above 0 sets the size of the table's font.
QTableWidget* MakeGrid(QWidget* parent, const QStringList& titles, int pointSize = 0);

// The windows' background colour (12639424, "money green").
inline const QColor kWindowColour(0xC0, 0xDC, 0xC0);
// Fills the window's background with `colour`.
void PaintWindow(QWidget* window, const QColor& colour = kWindowColour);

// The pale colour of every other row in the lists.
inline const QColor kAlternateRowColour(225, 250, 250);

// Every other row of the table in kAlternateRowColour.
void AlternateRows(QTableWidget* g);

// Sorting by a click on a column title: the first click on a title sorts
// ascending, each further click on the same title turns the order round.
void SortOnTitle(QTableWidget* g);
// The next title click sorts ascending again (the table was refilled).
void ForgetSortOrder(QTableWidget* g);

// Reorders the rows of the table by the texts of one column, keeping the
// order of equal cells. Cells that show a number ("1,432,296", "-12.50",
// "51.50 %") compare by value and come before the other texts, which compare
// as text: amounts, prices and volumes sort by what they are worth.
void SortRowsByColumn(QTableWidget* g, int col, Qt::SortOrder order);

// Empties the table and forgets the sorted column.
void ClearRows(QTableWidget* g);

// Moves a window to the middle of its screen; one larger than the screen
// keeps its top-left corner on it.
void CentreOnScreen(QWidget* window);
