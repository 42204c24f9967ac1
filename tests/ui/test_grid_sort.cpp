/*
 * Tests the value-aware row sorting from ui/grid_util on QTableWidget, both through
 * SortRowsByColumn and through SortOnTitle, which sorts when a column title is clicked. Cells that
 * read as numbers come first and are ordered by value: thousands commas, decimals, a sign and a
 * trailing " %" all still count as numbers. Other texts follow and are compared as text. Whole
 * rows move together, rows with equal values keep their order, and the current cell follows its
 * row. Each test builds a fresh table whose second column records every row's first position, so
 * every move can be seen.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include "ui/grid_util.h"

namespace {

// A two-column table: the texts to sort and, beside each, its first position.
std::unique_ptr<QTableWidget> Table(const QStringList& texts) {
    auto g = std::make_unique<QTableWidget>(int(texts.size()), 2);
    for (int r = 0; r < texts.size(); ++r) {
        g->setItem(r, 0, new QTableWidgetItem(texts[r]));
        g->setItem(r, 1, new QTableWidgetItem(QString::number(r)));
    }
    return g;
}

QStringList Column(const QTableWidget& g, int col) {
    QStringList out;
    // A missing item reads as an empty string, so a cell lost during a sort shows up in the
    // comparison instead of crashing it.
    for (int r = 0; r < g.rowCount(); ++r) out << (g.item(r, col) ? g.item(r, col)->text() : QString());
    return out;
}

// ",5" and "1,,2" are not numbers, so both go after 5. Between them ",5" comes first, because as
// text ',' sorts before '1'.
TEST(GridSort, NumbersSortByValueTextsAsText) {
    struct Case {
        const char* rule;
        QStringList texts;
        Qt::SortOrder order;
        QStringList sorted;
    } cases[] = {
        {"amounts by value, not as text", {"1,432,296", "116,100", "9", "2,684,900.50"}, Qt::AscendingOrder,
         {"9", "116,100", "1,432,296", "2,684,900.50"}},
        {"descending turns the order round", {"1,432,296", "116,100", "9"}, Qt::DescendingOrder,
         {"1,432,296", "116,100", "9"}},
        {"signs, decimals and percentages", {"51.50 %", "-12.5", "0.75", "100.00 %"}, Qt::AscendingOrder,
         {"-12.5", "0.75", "51.50 %", "100.00 %"}},
        {"texts after the numbers, among themselves as text", {"beton", "12", "Alat", "3"}, Qt::AscendingOrder,
         {"3", "12", "Alat", "beton"}},
        {"a stray comma is text", {"1,,2", "5", ",5"}, Qt::AscendingOrder, {"5", ",5", "1,,2"}},
    };
    for (const Case& c : cases) {
        // Each case sorts its own new table, so no case sees another's order.
        auto g = Table(c.texts);
        SortRowsByColumn(g.get(), 0, c.order);
        EXPECT_EQ(Column(*g, 0), c.sorted) << c.rule;
    }
}

TEST(GridSort, RowsMoveWholeAndEqualCellsKeepTheirOrder) {
    // 1,000 and 1,000.00 are equal values. Ascending therefore gives original rows 1, 3, 0, 2,
    // with equal rows in their first order. The current cell starts on row 1, which becomes row 0.
    auto g = Table({"2,000", "1,000", "2,000", "1,000.00"});
    g->setCurrentCell(1, 1);
    SortRowsByColumn(g.get(), 0, Qt::AscendingOrder);
    EXPECT_EQ(Column(*g, 0), QStringList({"1,000", "1,000.00", "2,000", "2,000"}));
    EXPECT_EQ(Column(*g, 1), QStringList({"1", "3", "0", "2"}));
    // the current cell follows its row
    EXPECT_EQ(g->currentRow(), 0);
    SortRowsByColumn(g.get(), 0, Qt::DescendingOrder);
    // Descending keeps equal rows in their first order too (0 before 2, 1 before 3) rather than
    // reversing them.
    EXPECT_EQ(Column(*g, 1), QStringList({"0", "2", "1", "3"}));
}

TEST(GridSort, TitleClickSortsByValueAndTurnsRound) {
    auto g = Table({"1,432,296", "116,100", "9"});
    SortOnTitle(g.get());
    g->show();
    auto click = [&](int col) {
        // The click lands 5 pixels inside the section's left edge and 5 below the header's top, in
        // viewport coordinates, so it hits that column's title wherever the header has scrolled.
        const int x = g->horizontalHeader()->sectionViewportPosition(col) + 5;
        QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    // Each click as the header gets it: the header turns its own sort arrow
    // before the sorting runs.
    const QStringList up = {"9", "116,100", "1,432,296"}, down = {"1,432,296", "116,100", "9"};
    click(0);
    EXPECT_EQ(Column(*g, 0), up);
    click(0);
    EXPECT_EQ(Column(*g, 0), down);
    EXPECT_EQ(g->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    click(0);
    EXPECT_EQ(Column(*g, 0), up);
    // Another title sorts ascending first; back on the first title too.
    click(1);
    // After the first column's ascending sort the second column reads 2, 1, 0. The first click on
    // its title sorts it ascending.
    EXPECT_EQ(Column(*g, 1), QStringList({"0", "1", "2"}));
    click(0);
    EXPECT_EQ(Column(*g, 0), up);
    // A refilled table starts ascending again.
    click(0);
    // The click just before left the first column descending. The ascending result below shows
    // that the refill made the sort forget that direction.
    ClearRows(g.get());
    g->setRowCount(2);
    g->setItem(0, 0, new QTableWidgetItem("5"));
    g->setItem(1, 0, new QTableWidgetItem("3"));
    click(0);
    EXPECT_EQ(Column(*g, 0), QStringList({"3", "5"}));
}

}  // namespace
