#include "ui/grid_util.h"
#include "platform/application.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QScreen>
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

void SortOnTitle(QTableWidget* g) {
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, g, Guarded([g](int col) {
        QHeaderView* h = g->horizontalHeader();
        const bool again = h->isSortIndicatorShown() && h->sortIndicatorSection() == col &&
                           h->sortIndicatorOrder() == Qt::AscendingOrder;
        const Qt::SortOrder order = again ? Qt::DescendingOrder : Qt::AscendingOrder;
        h->setSortIndicatorShown(true);
        h->setSortIndicator(col, order);
        g->sortItems(col, order);
    }));
}

void ClearRows(QTableWidget* g) {
    g->clearSelection();
    g->setRowCount(0);
    g->horizontalHeader()->setSortIndicatorShown(false);
    g->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void CentreOnScreen(QWidget* window) {
    QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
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
    window->setAutoFillBackground(true);
}
