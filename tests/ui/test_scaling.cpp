/*
 * Tests ui/scaling, which fits a window designed for a base size to its current size.
 * ComputeScaleFactors divides width by base width and height by base height, and raises each
 * factor to at least 1. ScaleWindow applies the factors to a ScaleLayout of design values: lefts
 * and widths follow the horizontal factor, and tops, heights and fonts follow the vertical one.
 * Every result is truncated and computed from the design values, and only the properties a control
 * lists are set. ScaleWindow also scales grid fonts and rows, sets column widths as fractions of a
 * table's width, and updates ScaleFactor1 and ScaleFactor2. The last tests cover fitting columns
 * to their widest texts, the cached widest width, and widths summed from glyph advances and pair
 * kerning.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>

#include "core/globals.h"
#include "platform/glyph_pair_widths.h"
#include "ui/scaling.h"

namespace {

TEST(ScaleFactors, AgainstTheBaseSizeAndNeverBelowOne) {
    struct Case {
        int w, h, bw, bh;
        float v, hz;
    };
    // Each case is window width and height, base width and height, then the expected vertical and
    // horizontal factors. For 1000 by 960 against 640 by 480, horizontal is 1000 / 640 = 1.5625
    // and vertical is 960 / 480 = 2. For 600 by 400, the 0.9375 and 0.833 are both raised to 1.
    const Case cases[] = {
        {640, 480, 640, 480, 1.0f, 1.0f},    {600, 400, 640, 480, 1.0f, 1.0f},
        {1280, 480, 640, 480, 1.0f, 2.0f},   {640, 600, 640, 480, 1.25f, 1.0f},
        {640, 720, 640, 480, 1.5f, 1.0f},    {1000, 960, 640, 480, 2.0f, 1.5625f},
        {580, 240, 580, 240, 1.0f, 1.0f},    {1160, 480, 580, 240, 2.0f, 2.0f},
        {300, 120, 580, 240, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const ScaleFactors f = ComputeScaleFactors(c.w, c.h, c.bw, c.bh);
        EXPECT_FLOAT_EQ(f.vertical, c.v) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(f.horizontal, c.hz) << c.w << "x" << c.h;
    }
}

TEST(ScaleFactors, ValuesAreTruncated) {
    EXPECT_EQ(ScaleValue(1.25f, 13), 16);   // 16.25
    EXPECT_EQ(ScaleValue(1.5f, 13), 19);    // 19.5
    EXPECT_EQ(ScaleValue(1.0f, 37), 37);
    // 1.75 × 10 = 17.5 also loses its fraction, so no product is rounded up.
    EXPECT_EQ(ScaleValue(1.75f, 10), 17);
    EXPECT_EQ(ScaleValue(2.0f, -5), -10);
}

// A small window with a table, a label and a button, design 640 x 480.
struct TestWindow {
    QWidget window;
    QTableWidget* grid = new QTableWidget(3, 4, &window);
    QLabel* label = new QLabel(QStringLiteral("Label"), &window);
    QPushButton* button = new QPushButton(QStringLiteral("Simpan"), &window);
    ScaleLayout layout;

    // Each control entry gives the widget, its scaled properties, then left, top, width, height
    // and design point size. The grid lists no SpFont, and its point size comes from gridBaseFont.
    // The grids entry pairs the table with its fixed row height. The columns entry gives column 0
    // a tenth and the Uraian column half of the table's width, which is 60 and 300 of 600 pixels
    // at base size.
    TestWindow() {
        grid->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Uraian"),
                                         QStringLiteral("Volume"), QStringLiteral("Satuan")});
        layout.gridBaseFont = 10;
        layout.grids = {{grid, 30}};
        layout.controls = {
            {grid, SpTop | SpLeft | SpHeight | SpWidth, 8, 10, 600, 200, 0},
            {label, SpTop | SpLeft | SpFont, 20, 250, 100, 20, 12},
            {button, SpAll, 104, 300, 120, 48, 14},
        };
        layout.columns = {{grid, {{0, 0.1}, {ColumnByTitle(grid, QStringLiteral("Uraian")), 0.5}}}};
    }
    void resize(int w, int h) {
        // ScaleWindow reads the window's new size, so it must run after the resize.
        window.resize(w, h);
        ScaleWindow(&window, layout);
    }
};

TEST(ScaleWindow, BaseSizeOrSmallerKeepsTheDesignValues) {
    // 500 by 300 gives factors below 1, which are raised to 1, so both sizes must give the same
    // design values. At factor 1 the rows are 20 high, not the 30 from the grids entry.
    for (QSize size : {QSize(640, 480), QSize(500, 300)}) {
        TestWindow t;
        t.resize(size.width(), size.height());
        EXPECT_EQ(t.grid->geometry(), QRect(8, 10, 600, 200));
        EXPECT_EQ(t.label->pos(), QPoint(20, 250));
        EXPECT_EQ(t.label->font().pointSize(), 12);
        EXPECT_EQ(t.button->geometry(), QRect(104, 300, 120, 48));
        EXPECT_EQ(t.button->font().pointSize(), 14);
        EXPECT_EQ(t.grid->font().pointSize(), 10);
        EXPECT_EQ(t.grid->verticalHeader()->defaultSectionSize(), 20);
        EXPECT_EQ(t.grid->columnWidth(0), 60);
        EXPECT_EQ(t.grid->columnWidth(1), 300);
        EXPECT_FLOAT_EQ(ScaleFactor1, 1.0f);
        EXPECT_FLOAT_EQ(ScaleFactor2, 1.0f);
    }
}

TEST(ScaleWindow, DoublingTheWidthDoublesLeftsAndWidthsOnly) {
    TestWindow t;
    // Horizontal factor 2 and vertical factor 1: lefts and widths double (8 to 16, 600 to 1200),
    // while tops, heights and every font stay. Column 1 takes half of 1200. ScaleFactor1 keeps the
    // vertical factor and ScaleFactor2 takes the horizontal one.
    t.resize(1280, 480);
    EXPECT_EQ(t.grid->geometry(), QRect(16, 10, 1200, 200));
    EXPECT_EQ(t.label->pos(), QPoint(40, 250));
    EXPECT_EQ(t.label->font().pointSize(), 12);
    EXPECT_EQ(t.button->geometry(), QRect(208, 300, 240, 48));
    EXPECT_EQ(t.button->font().pointSize(), 14);
    EXPECT_EQ(t.grid->font().pointSize(), 10);
    EXPECT_EQ(t.grid->columnWidth(1), 600);
    EXPECT_FLOAT_EQ(ScaleFactor1, 1.0f);
    EXPECT_FLOAT_EQ(ScaleFactor2, 2.0f);
}

TEST(ScaleWindow, HeightScalesTopsHeightsAndFontsTruncated) {
    TestWindow t;
    t.resize(640, 600);  // vertical factor 1.25
    // Heights scale exactly, 200 to 250 and 48 to 60, as do the button's top (300 to 375) and the
    // label's font (12 to 15).
    EXPECT_EQ(t.grid->geometry(), QRect(8, 12, 600, 250));   // 12.5 -> 12
    EXPECT_EQ(t.label->pos(), QPoint(20, 312));              // 312.5 -> 312
    EXPECT_EQ(t.label->font().pointSize(), 15);
    EXPECT_EQ(t.button->geometry(), QRect(104, 375, 120, 60));
    EXPECT_EQ(t.button->font().pointSize(), 17);             // 17.5 -> 17
}

TEST(ScaleWindow, RepeatedResizesDoNotAccumulate) {
    // Scaling from current geometry instead of design values would let the truncation losses of
    // each step add up. Returning to the base size here must give back the exact design values.
    TestWindow t;
    t.resize(1300, 970);
    t.resize(900, 700);
    t.resize(640, 480);
    EXPECT_EQ(t.grid->geometry(), QRect(8, 10, 600, 200));
    EXPECT_EQ(t.button->geometry(), QRect(104, 300, 120, 48));
    EXPECT_EQ(t.button->font().pointSize(), 14);
    EXPECT_EQ(t.grid->verticalHeader()->defaultSectionSize(), 20);
}

TEST(ScaleWindow, UnlistedPropertiesKeepTheirValues) {
    TestWindow t;
    // The label's size is set by hand and is not among its scaled properties. At 1280 by 960 (both
    // factors 2) it moves to 40, 500 and its font doubles to 24, but the size stays 77 by 33.
    t.label->resize(77, 33);
    t.resize(1280, 960);
    EXPECT_EQ(t.label->size(), QSize(77, 33));  // only T L F are listed for the label
    EXPECT_EQ(t.label->pos(), QPoint(40, 500));
    EXPECT_EQ(t.label->font().pointSize(), 24);
}

// The main window's four tables: grid base size 10, fixed rows 30/25/30/25.
struct MainGrids {
    QWidget window;
    QTableWidget* g[4];
    MainGrids() {
        // Four 5 by 3 tables owned by the window. UpdateScaleFactors takes the factors from the
        // window's size, and ScaleGrids applies them with base font 10 and each table's fixed row
        // height.
        for (auto& p : g) p = new QTableWidget(5, 3, &window);
    }
    ScaleFactors resize(int w, int h) {
        window.resize(w, h);
        const ScaleFactors f = UpdateScaleFactors(&window);
        ScaleGrids(f, 10, {{g[0], 30}, {g[1], 25}, {g[2], 30}, {g[3], 25}});
        return f;
    }
};

// At 1.25 the font is 10 × 1.25 = 12.5, truncated to 12, and rows are 20 × 1.25 = 25, existing
// rows included. At 960 by 720 both factors are 1.5: the font stops at 14, not 15, and rows take
// the fixed heights. At 960 by 719 the vertical factor is 719 / 480 ≈ 1.498, so rows are 29.96,
// truncated to 29, and the font is 14.98, truncated to 14. This shows the grids follow the
// vertical factor, and the fixed heights apply only from 1.5 on.
TEST(ScaleGrids, MainWindowTablesGrowUntilFourteenPoints) {
    MainGrids m;
    m.resize(800, 600);  // factor 1.25
    for (auto* g : m.g) {
        EXPECT_EQ(g->font().pointSize(), 12);
        EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 25);
        EXPECT_EQ(g->rowHeight(0), 25);
    }
    m.resize(960, 720);  // factor 1.5: the fixed layout
    const int rows[] = {30, 25, 30, 25};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.g[i]->font().pointSize(), 14);
        EXPECT_EQ(m.g[i]->verticalHeader()->defaultSectionSize(), rows[i]);
        EXPECT_EQ(m.g[i]->rowHeight(4), rows[i]);
    }
    m.resize(960, 719);  // just below 1.5: 14 points still grow with the window
    for (auto* g : m.g) {
        EXPECT_EQ(g->font().pointSize(), 14);
        EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 29);
    }
}

TEST(SetColumnWidths, FractionsOfTheTableWidth) {
    // StringGrid4 of the main window, 1000 pixels wide
    QTableWidget grid(1, 9);
    grid.setHorizontalHeaderLabels({"No", "Analisis", "Uraian", "Volume", "Satuan", "Harga_Satuan",
                                    "Sub_Total", "Durasi", "Mulai"});
    // Each width is its fraction times the 1000 pixel table width: 0.25 gives 250, 0.02 gives 20
    // and 0.08 gives 80.
    grid.resize(1000, 300);
    const std::pair<const char*, double> fractions[] = {
        {"No", 0.02},     {"Analisis", 0.1},      {"Uraian", 0.25},
        {"Volume", 0.08}, {"Satuan", 0.04},       {"Harga_Satuan", 0.1},
        {"Sub_Total", 0.1}, {"Durasi", 0.04},     {"Mulai", 0.04},
    };
    std::vector<ColumnWidth> cols;
    for (const auto& [title, fr] : fractions) cols.push_back({ColumnByTitle(&grid, title), fr});
    SetColumnWidths(&grid, cols);
    EXPECT_EQ(grid.columnWidth(ColumnByTitle(&grid, "Uraian")), 250);
    EXPECT_EQ(grid.columnWidth(ColumnByTitle(&grid, "No")), 20);
    EXPECT_EQ(grid.columnWidth(ColumnByTitle(&grid, "Volume")), 80);
    EXPECT_EQ(ColumnByTitle(&grid, "Tidak ada"), -1);
}

TEST(SetColumnWidths, SixtiethsOfTheNetworkEditorTable) {
    // TForm17's StringGrid1, 640 pixels wide: k / 60 of the width
    QTableWidget grid(1, 6);
    grid.resize(640, 300);
    const double k[] = {4, 8, 30, 4, 4, 8};
    std::vector<ColumnWidth> cols;
    // The third ColumnWidth field is a divisor, so each width is 640 × k / 60, truncated. So 4
    // gives 42.67, truncated to 42; 8 gives 85.33, truncated to 85; and 30 gives 320.
    for (int c = 0; c < 6; ++c) cols.push_back({c, k[c], 60});
    cols.push_back({-1, 10, 60});  // a title that was not found: skipped
    SetColumnWidths(&grid, cols);
    EXPECT_EQ(grid.columnWidth(0), 42);   // "Kegiatan": 42.67
    EXPECT_EQ(grid.columnWidth(2), 320);  // "Uraian"
    EXPECT_EQ(grid.columnWidth(1), 85);   // 85.33
}

TEST(ScaleWindow, YaTidakWindowUsesItsDesignSize) {
    QWidget window;
    auto* label = new QLabel(&window);
    auto* ya = new QPushButton(QStringLiteral("Ya"), &window);
    auto* tidak = new QPushButton(QStringLiteral("Tidak"), &window);
    ScaleLayout layout;
    // The base size comes from YaTidakDesignWidth and YaTidakDesignHeight instead of the default.
    // Factors of 1.5 at 870 by 360 mean that base is 580 by 240.
    layout.baseWidth = YaTidakDesignWidth;
    layout.baseHeight = YaTidakDesignHeight;
    layout.controls = {
        {label, SpAll, 0, 32, 580, 120, 12},
        {ya, SpAll, 104, 168, 120, 48, 20},
        {tidak, SpAll, 360, 168, 135, 48, 20},
    };
    window.resize(580, 240);
    ScaleWindow(&window, layout);
    EXPECT_EQ(label->geometry(), QRect(0, 32, 580, 120));
    EXPECT_EQ(tidak->geometry(), QRect(360, 168, 135, 48));
    EXPECT_EQ(ya->font().pointSize(), 20);

    window.resize(870, 360);  // both factors 1.5
    const ScaleFactors f = ScaleWindow(&window, layout);
    EXPECT_FLOAT_EQ(f.vertical, 1.5f);
    EXPECT_FLOAT_EQ(f.horizontal, 1.5f);
    EXPECT_EQ(label->geometry(), QRect(0, 48, 870, 180));
    // Both factors 1.5 apply: Ya moves to 104 × 1.5 = 156 and 168 × 1.5 = 252, and fonts go from
    // 12 to 18 and from 20 to 30.
    EXPECT_EQ(ya->geometry(), QRect(156, 252, 180, 72));
    EXPECT_EQ(tidak->geometry(), QRect(540, 252, 202, 72));  // 202.5
    EXPECT_EQ(label->font().pointSize(), 18);
    EXPECT_EQ(ya->font().pointSize(), 30);
}

TEST(DesignOf, TakesTheCurrentGeometryAndFont) {
    QWidget window;
    auto* b = new QPushButton(&window);
    b->setGeometry(10, 20, 30, 40);
    QFont f = b->font();
    f.setPointSize(11);
    b->setFont(f);
    // DesignOf copies the widget's current geometry and point size into a ScaledControl with the
    // given flags. A third argument replaces the point size read from the font.
    const ScaledControl c = DesignOf(b, SpTop | SpFont);
    EXPECT_EQ(c.widget, b);
    EXPECT_EQ(c.props, unsigned(SpTop | SpFont));
    EXPECT_EQ(QRect(c.left, c.top, c.width, c.height), QRect(10, 20, 30, 40));
    EXPECT_EQ(c.fontSize, 11);
    EXPECT_EQ(DesignOf(b, SpFont, 14).fontSize, 14);
}

}  // namespace

// Columns whose texts must show whole are widened to their widest cell; the
// room comes from the unused width, then from the description, which keeps
// its minimum; columns that fit keep their widths.
TEST(FitColumnsToText, WidensWhatDoesNotFitAndTakesTheRoomFromTheDescription) {
    struct Case {
        const char* name;
        int tableWidth;
        int amountWidth;   // before
        int minimum;       // the description's
        bool descriptionGives;
    };
    const QString amount = QStringLiteral("191,540,719");
    // Table widths of 600, 260 and 200 pixels, the last with the description's minimum raised to
    // 100. Beforehand the columns take 10 + 150 + 40 + 40 = 240 pixels.
    for (const Case& c : {Case{"room to spare", 600, 40, 50, false}, Case{"the description gives", 260, 40, 50, true},
                          Case{"down to its minimum", 200, 40, 100, true}}) {
        SCOPED_TRACE(c.name);
        QTableWidget grid(2, 4);
        grid.resize(c.tableWidth, 120);
        grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("Galian tanah biasa sedalam 1 m")));
        grid.setItem(0, 2, new QTableWidgetItem(amount));
        grid.setItem(1, 2, new QTableWidgetItem(QStringLiteral("7")));
        grid.setItem(1, 3, new QTableWidgetItem(QStringLiteral("2")));
        grid.setColumnWidth(0, 10);
        grid.setColumnWidth(1, 150);
        grid.setColumnWidth(2, c.amountWidth);
        grid.setColumnWidth(3, 40);
        const int need = CellTextWidth(&grid, 0, 2);
        // CellTextWidth gives the width the amount needs in this table. The assertion makes sure
        // each case starts with the amount cut off, otherwise there would be nothing to widen.
        ASSERT_GT(need, c.amountWidth);
        // The fields are: the table, the columns whose texts must show whole, the description
        // column and its minimum width.
        FitColumnsToText({&grid, {2, 3}, 1, c.minimum});
        EXPECT_EQ(grid.columnWidth(2), need);
        EXPECT_EQ(grid.columnWidth(3), 40);  // "2" fits
        if (!c.descriptionGives) {
            EXPECT_EQ(grid.columnWidth(1), 150);
        } else {
            EXPECT_LT(grid.columnWidth(1), 150);
            EXPECT_GE(grid.columnWidth(1), c.minimum);
        }
    }
}

// The widest text of a column is kept between resizes and follows every
// change of what it was measured from: a cell written, a row added or
// removed, the table emptied, the table's font.
TEST(WidestCellText, FollowsTheCellsRowsAndFont) {
    QTableWidget grid(3, 2);
    // The lambda measures every row afresh with CellTextWidth, so each comparison sets the kept
    // value against a new measurement.
    auto widest = [&](int c) {
        int w = 0;
        for (int r = 0; r < grid.rowCount(); ++r) w = std::max(w, CellTextWidth(&grid, r, c));
        return w;
    };
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("7")));
    grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("1.250,00")));
    grid.setItem(2, 1, new QTableWidgetItem(QStringLiteral("1.250,00")));
    // Column 0 has no items at all. The repeated call must give the same value with nothing
    // changed in between.
    EXPECT_EQ(WidestCellText(&grid, 0), 0);  // no text
    EXPECT_EQ(WidestCellText(&grid, 1), widest(1));
    EXPECT_EQ(WidestCellText(&grid, 1), widest(1));  // kept

    // Rewriting an existing item's text must replace the kept width, and the new text is now the
    // widest.
    grid.item(0, 1)->setText(QStringLiteral("191.540.719.000,00"));
    EXPECT_EQ(WidestCellText(&grid, 1), widest(1));
    EXPECT_EQ(WidestCellText(&grid, 1), CellTextWidth(&grid, 0, 1));

    grid.insertRow(3);
    grid.setItem(3, 1, new QTableWidgetItem(QStringLiteral("1.191.540.719.000,00 m³")));
    EXPECT_EQ(WidestCellText(&grid, 1), CellTextWidth(&grid, 3, 1));
    // Removing the added widest row must bring back row 0's width rather than keep the larger one.
    grid.removeRow(3);
    EXPECT_EQ(WidestCellText(&grid, 1), CellTextWidth(&grid, 0, 1));

    QFont font = grid.font();
    font.setPointSize(font.pointSize() + 5);
    const int before = WidestCellText(&grid, 1);
    // A larger font must renew the kept width even though no cell changed.
    grid.setFont(font);
    EXPECT_GT(WidestCellText(&grid, 1), before);
    EXPECT_EQ(WidestCellText(&grid, 1), widest(1));

    grid.setRowCount(0);
    EXPECT_EQ(WidestCellText(&grid, 1), 0);
}

// A figure, a code or a number measured from its characters' advances and
// its pairs' kerning is as wide as the same text laid out whole, in every
// size and weight of the fonts at hand; texts that may form ligatures or
// need shaping are left to the layout.
TEST(PairTextWidths, AsWideAsTheTextLaidOutWhole) {
    // Handles decides which texts may be measured from pairs. All of these must be accepted, and
    // the five below refused.
    const QStringList texts = {
        QStringLiteral("7"),           QStringLiteral("1,234,567.89"),      QStringLiteral("-2,500,000,000.00"),
        QStringLiteral("191.540.719.000,00"), QStringLiteral("A.2.2.1.4"), QStringLiteral("AV.TY-7 LT.01"),
        QStringLiteral("(12.5%)"),     QStringLiteral("Y/W 'T' \"A\""),   QStringLiteral("P.01.VA/7"),
        QStringLiteral("XXVII"),       QStringLiteral("1 1  1"),            QStringLiteral("L'AT_{X}|~"),
    };
    for (const QString& t : texts) EXPECT_TRUE(GlyphPairWidths::Handles(t)) << t.toStdString();
    for (const QString& t : {QStringLiteral("m\u00B2"), QStringLiteral("office"), QStringLiteral("kg"),
                             QStringLiteral("A\u2013B"), QStringLiteral("1\t2")})
        EXPECT_FALSE(GlyphPairWidths::Handles(t)) << t.toStdString();

    // The default family is always checked, plus whichever listed families are installed. A
    // missing family narrows the check instead of failing it. Every size from 6 to 16 points,
    // regular and bold, is compared with QFontMetrics::horizontalAdvance of the whole text.
    QStringList families = {QFont().family()};
    for (const char* f : {"DejaVu Sans", "Liberation Sans", "Carlito", "Nimbus Sans"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(f))) families << QString::fromLatin1(f);
    for (const QString& family : families)
        for (int size = 6; size <= 16; ++size)
            for (const bool bold : {false, true}) {
                QFont font(family, size);
                font.setBold(bold);
                GlyphPairWidths pairs(font);
                const QFontMetrics whole(font);
                for (const QString& t : texts)
                    EXPECT_EQ(pairs.width(t), whole.horizontalAdvance(t))
                        << family.toStdString() << " " << size << (bold ? " bold: " : ": ") << t.toStdString();
            }
}
