#pragma once
// The whole text of a table cell or a column title that the table shows
// cut ("Instalasi listrik titik la…", "Sat…"), as a tooltip when the mouse
// rests on it. One filter on the application serves every table the
// program makes, whenever it is made; a cell or title with a tooltip of its
// own keeps it, and one shown whole gets none.
//
//   InstallWholeTextTips();                  // once, when the windows are made
//   QString t = ElidedCellText(table, idx);  // what the tooltip would say
#include <QString>

class QHeaderView;
class QModelIndex;
class QTableView;

void InstallWholeTextTips();

// The text of the cell when the table cannot show it whole in its cell
// (wider than the cell, or on more lines than the cell is high); empty
// otherwise.
QString ElidedCellText(const QTableView* table, const QModelIndex& index);
// The same for the title of `section` of a header.
QString ElidedTitleText(const QHeaderView* header, int section);
