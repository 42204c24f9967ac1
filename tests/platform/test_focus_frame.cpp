// A table with the focus shows it on its frame, also when it is empty and
// has no current cell to show it on (the program's style).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/shown_text_style.h"

TEST(FocusFrame, AnEmptyTableWithTheFocusShowsIt) {
    SetShownTextStyle();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* table = new QTableWidget(0, 2, &window);
    column->addWidget(field);
    column->addWidget(table);
    window.resize(300, 240);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();

    const QColor highlight = table->palette().color(QPalette::Active, QPalette::Highlight);
    // The middle of the frame's left edge, on the table's own picture.
    const auto edge = [&] { return table->grab().toImage().pixelColor(0, table->height() / 2); };

    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(table->hasFocus());
    EXPECT_NE(edge(), highlight);

    table->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(table->hasFocus());
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(edge(), highlight);
}
