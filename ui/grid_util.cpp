/*
 * Helpers for the list tables and windows. Cells are made read-only by clearing their editable
 * flag, and the grid is set up with a hidden zero-width first column. SortOnTitle keeps the last
 * clicked column and order as properties on the table, which ForgetSortOrder and ClearRows reset,
 * and passes each click to SortRowsByColumn. That function stable-sorts one key per row and then
 * moves whole rows of items, keeping the current cell on its row.
 */
#include "ui/grid_util.h"
#include "platform/application.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>

void Place(QWidget* w, const Design& d) { w->setGeometry(d.left, d.top, d.width, d.height); }

QTableWidgetItem* PlainCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString CellText(const QTableWidget* g, int row, int col) {
    if (row < 0 || row >= g->rowCount()) return {};
    const QTableWidgetItem* item = g->item(row, col);
    return item ? item->text() : QString();
}

void SetCellText(QTableWidget* g, int row, int col, const QString& text) {
    if (QTableWidgetItem* item = g->item(row, col))
        item->setText(text);
    else
        g->setItem(row, col, Cell(text));
}

QTableWidget* MakeGrid(QWidget* parent, const QStringList& titles, int pointSize) {
    auto* g = new QTableWidget(parent);
    g->setColumnCount(titles.size());
    g->setHorizontalHeaderLabels(titles);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setWordWrap(false);
    g->horizontalHeader()->setMinimumSectionSize(0);
    g->horizontalHeader()->setSectionsClickable(true);
    // The minimum section size of 0 set above is what lets this width be 0.
    g->setColumnWidth(0, 0);
    g->setColumnHidden(0, true);
    if (pointSize > 0) {
        QFont gf = g->font();
        gf.setPointSize(pointSize);
        g->setFont(gf);
    }
    return g;
}

void AlternateRows(QTableWidget* g) {
    g->setAlternatingRowColors(true);
    QPalette p = g->palette();
    p.setColor(QPalette::AlternateBase, kAlternateRowColour);
    g->setPalette(p);
}

namespace {

// The column and order of the last title click, kept on the table itself:
// the header turns its own sort indicator round on a click before the
// click's handler runs, so the indicator cannot tell a second click.
constexpr char kSortColumn[] = "bgSortColumn";  // column + 1; 0 or none: not sorted
constexpr char kSortOrder[] = "bgSortOrder";

}  // namespace

void SortOnTitle(QTableWidget* g) {
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, g, Guarded([g](int col) {
        // A first click on column 2 finds no stored 3, so it sorts ascending. A second click finds
        // 3 and ascending, so it sorts descending. A third finds descending stored and goes back
        // to ascending.
        const bool again = g->property(kSortColumn).toInt() == col + 1 &&
                           g->property(kSortOrder).toInt() == int(Qt::AscendingOrder);
        const Qt::SortOrder order = again ? Qt::DescendingOrder : Qt::AscendingOrder;
        g->setProperty(kSortColumn, col + 1);
        g->setProperty(kSortOrder, int(order));
        QHeaderView* h = g->horizontalHeader();
        h->setSortIndicatorShown(true);
        h->setSortIndicator(col, order);
        SortRowsByColumn(g, col, order);
    }));
}

void ForgetSortOrder(QTableWidget* g) {
    g->setProperty(kSortColumn, 0);
    g->setProperty(kSortOrder, int(Qt::AscendingOrder));
    g->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

namespace {

// The value of a cell that shows a number as the tables format it: thousands
// separated by commas, an optional sign, decimals after a point, an optional
// percent sign.
std::optional<double> DisplayedNumber(const QString& text) {
    QString t = text.trimmed();
    // The percent sign and the blanks before it are dropped, so "51.50 %" becomes "51.50".
    if (t.endsWith(QLatin1Char('%'))) t.chop(1);
    t = t.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QString plain;
    plain.reserve(t.size());
    bool digit = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char(',')) {
            // a thousands separator stands between digits
            if (i == 0 || !t[i - 1].isDigit() || i + 1 >= t.size() || !t[i + 1].isDigit()) return std::nullopt;
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
        } else if (!(c == QLatin1Char('.') || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0))) {
            return std::nullopt;
        }
        plain.append(c);
    }
    if (!digit) return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

struct RowKey {
    int row;
    std::optional<double> number;
    QString text;
};

bool KeyLess(const RowKey& a, const RowKey& b) {
    // Numbers compare by value, and any number comes before any text. Two texts compare with
    // QString's operator<, by character codes rather than by locale.
    if (a.number && b.number) return *a.number < *b.number;
    if (a.number != std::nullopt || b.number != std::nullopt) return a.number.has_value();
    return a.text < b.text;
}

}  // namespace

void SortRowsByColumn(QTableWidget* g, int col, Qt::SortOrder order) {
    const int rows = g->rowCount();
    const int cols = g->columnCount();
    // An empty or one-row table, or a column outside the table, is left as it is.
    if (col < 0 || col >= cols || rows < 2) return;
    std::vector<RowKey> keys;
    keys.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const QTableWidgetItem* item = g->item(r, col);
        const QString text = item ? item->text() : QString();
        keys.push_back({r, DisplayedNumber(text), text});
    }
    // Swapping KeyLess's arguments reverses the order, so descending puts texts before numbers;
    // stable_sort keeps equal keys in row order either way.
    if (order == Qt::AscendingOrder)
        std::stable_sort(keys.begin(), keys.end(), KeyLess);
    else
        std::stable_sort(keys.begin(), keys.end(), [](const RowKey& a, const RowKey& b) { return KeyLess(b, a); });
    bool moved = false;
    for (int r = 0; r < rows && !moved; ++r) moved = keys[r].row != r;
    // Rows already in order are left untouched, and so is the current cell.
    if (!moved) return;

    // The table's signals are blocked while items are taken and set, so no handler sees a
    // half-moved table.
    const QSignalBlocker quiet(g);
    const int currentRow = g->currentRow();
    const int currentCol = g->currentColumn();
    std::vector<std::vector<QTableWidgetItem*>> taken(rows, std::vector<QTableWidgetItem*>(cols, nullptr));
    // Every item is taken before any is set, because setItem deletes an item already in its cell
    // and a row not yet moved would lose its items.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) taken[r][c] = g->takeItem(r, c);
    int newCurrent = -1;
    for (int r = 0; r < rows; ++r) {
        const int from = keys[r].row;
        if (from == currentRow) newCurrent = r;
        for (int c = 0; c < cols; ++c)
            if (taken[from][c]) g->setItem(r, c, taken[from][c]);
    }
    if (newCurrent >= 0 && currentCol >= 0) g->setCurrentCell(newCurrent, currentCol);
}

void ClearRows(QTableWidget* g) {
    g->clearSelection();
    g->setRowCount(0);
    g->horizontalHeader()->setSortIndicatorShown(false);
    ForgetSortOrder(g);
}

void CentreOnScreen(QWidget* window) {
    // A window without a screen falls back to the primary one; with no screen at all the window
    // stays where it is.
    QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    // On an area of 1920 by 1040 at 0,0, center() is 959,519, so an 800 by 600 window goes to
    // 559,219. A window 2000 wide gets x -41, which is raised to 0 below.
    QPoint at = area.center() - QPoint(window->width() / 2, window->height() / 2);
    // A window larger than the screen keeps its top-left corner on it: its
    // caption and the labels at its left stay readable.
    at.setX(std::max(at.x(), area.left()));
    at.setY(std::max(at.y(), area.top()));
    window->move(at);
}

void PaintWindow(QWidget* window, const QColor& colour) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, colour);
    window->setPalette(pal);
    // Auto-fill makes the widget paint its background in the Window colour set above.
    window->setAutoFillBackground(true);
}
