// The main window's resize handler: its two layouts of the tables, the
// scaled bounds and fonts, the column widths and the initial view.
#include "tests/estimate/main_window_support.h"

#include "estimate/main_window_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

using namespace form1test;

namespace {

class Scaling : public ::testing::Test {
protected:
    void SetUp() override {
        // The work folder is created before the windows, and TearDown releases it after each test,
        // so every test starts from a freshly built form.
        w = std::make_unique<WorkFolder>();
        CreateWindows(); // not shown: the handler is run for the sizes chosen
        f = Form1;
    }
    void TearDown() override { w.reset(); }
    // Calls FormResize directly after resize, so the handler runs at once and does not wait for a
    // resize event to be delivered.
    void ResizeTo(int width, int height) {
        f->resize(width, height);
        f->FormResize();
    }
    // Reads the vertical header's default section size, which applies to rows added later; rows
    // that already exist are checked separately with rowHeight.
    static int RowHeight(QTableWidget* g) { return g->verticalHeader()->defaultSectionSize(); }
    static int FontSize(QWidget* w) { return w->font().pointSize(); }
    // Looks a column up by its header title, so the checks do not depend on column order.
    static int Col(QTableWidget* g, const char* title) {
        return g->columnWidth(ColumnByTitle(g, QString::fromUtf8(title)));
    }

    std::unique_ptr<WorkFolder> w;
    TForm1* f = nullptr;
};

}  // namespace

// Sizes at or below 640 x 480 leave both factors at 1.0. Every design-table entry must keep its
// designed top, left and font. Width and height are compared only where SpWidth or SpHeight is
// set.
TEST_F(Scaling, BaseSizeAndSmallerKeepTheDesignValues) {
    for (const QSize s : {QSize(640, 480), QSize(500, 400)}) {
        ResizeTo(s.width(), s.height());
        EXPECT_FLOAT_EQ(ScaleFactor1, 1.0f);
        EXPECT_FLOAT_EQ(ScaleFactor2, 1.0f);
        for (const TForm1Design& d : Form1DesignTable(f)) {
            const QRect g = d.widget->geometry();
            const QString name = d.widget->objectName();
            EXPECT_EQ(g.y(), d.top) << name.toStdString();
            EXPECT_EQ(g.x(), d.left) << name.toStdString();
            if (d.props & SpWidth) { EXPECT_EQ(g.width(), d.width) << name.toStdString(); }
            if (d.props & SpHeight) { EXPECT_EQ(g.height(), d.height) << name.toStdString(); }
            if (d.fontSize > 0) { EXPECT_EQ(FontSize(d.widget), d.fontSize) << name.toStdString(); }
        }
        // At base scale every table cell font is 10 points and every row is 20 pixels high.
        for (QTableWidget* g : {f->StringGrid1, f->StringGrid2, f->StringGrid3, f->StringGrid4}) {
            EXPECT_EQ(FontSize(g), 10);
            EXPECT_EQ(RowHeight(g), 20);
        }
    }
    // the values that differ from the form's design
    EXPECT_EQ(f->StringGrid1->y(), 0);
    // These checks run after the loop, so they see the layout from the last size, 500 x 400, which
    // is still base scale.
    EXPECT_EQ(f->StringGrid2->height(), 238);
    EXPECT_EQ(f->StringGrid3->height(), 99);
    EXPECT_EQ(f->StringGrid4->geometry(), QRect(269, 352, 373, 99));
    EXPECT_EQ(f->Label2->y(), 283);
    EXPECT_EQ(f->Label16->x(), 506);
    EXPECT_EQ(f->Combo2->x(), 368);
    EXPECT_EQ(f->Combo2->width(), 56);
    EXPECT_EQ(f->Text7->y(), 257);
    EXPECT_EQ(f->Text8->y(), 256);
    EXPECT_EQ(f->Button3->y(), 319);
    EXPECT_EQ(f->Button10->x(), 496);
    EXPECT_EQ(f->Combo1->height(), 21);
    // base font sizes that differ from the design
    EXPECT_EQ(FontSize(f->Label6), 8);
    EXPECT_EQ(FontSize(f->Label7), 8);
    EXPECT_EQ(FontSize(f->Label88), 8);
    EXPECT_EQ(FontSize(f->Label15), 12);
    EXPECT_EQ(FontSize(f->Label16), 12);
    EXPECT_EQ(FontSize(f->Label2), 14);
    EXPECT_EQ(FontSize(f->tampak1), 28);
}

// Each case gives a window height at width 640 and the expected cell font and default row height
// for each of the four tables.
TEST_F(Scaling, TheTwoLayoutsOfTheTables) {
    struct Case {
        int height;
        int font;
        int rows[4];
    };
    // Below a factor of 1.5 the values grow with the factor and are truncated: 671/480 is about
    // 1.398, so the font is 10 x 1.398 = 13.98, which becomes 13, and the rows are 20 x 1.398 =
    // 27.96, which becomes 27. From 1.5 upward the fixed values hold, even at 1080.
    for (const Case& c : std::vector<Case>{{600, 12, {25, 25, 25, 25}},   // factor 1.25
                                           {671, 13, {27, 27, 27, 27}},   // 1.398: still growing
                                           {720, 14, {30, 25, 30, 25}},   // 1.5: the fixed layout
                                           {1080, 14, {30, 25, 30, 25}}}) {
        ResizeTo(640, c.height);
        const QTableWidget* grids[4] = {f->StringGrid1, f->StringGrid2, f->StringGrid3, f->StringGrid4};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(grids[i]->font().pointSize(), c.font) << c.height << " grid " << i + 1;
            EXPECT_EQ(grids[i]->verticalHeader()->defaultSectionSize(), c.rows[i]) << c.height << " grid " << i + 1;
        }
    }
    // rows already in a table follow as well
    ResizeTo(640, 480);
    // A row added at base scale must also take the new height when the window grows to 720.
    f->StringGrid1->setRowCount(2);
    ResizeTo(640, 720);
    EXPECT_EQ(f->StringGrid1->rowHeight(1), 30);
}

// Only the height changes, so ScaleFactor1 carries the vertical factor and ScaleFactor2 stays 1.
// The StringGrid4 top is 352 x 1.25 = 440, its height is 99 x 1.25 = 123.75, which becomes 123,
// and its left and width are unchanged. Label2's font is 14 x 1.25 = 17.5, which becomes 17.
TEST_F(Scaling, VerticalFactorScalesTopsHeightsAndFonts) {
    ResizeTo(640, 600); // 1.25
    EXPECT_FLOAT_EQ(ScaleFactor1, 1.25f);
    EXPECT_FLOAT_EQ(ScaleFactor2, 1.0f);
    EXPECT_EQ(f->StringGrid4->geometry(), QRect(269, 440, 373, 123));
    EXPECT_EQ(f->StringGrid2->geometry(), QRect(224, 0, 416, 297));
    EXPECT_EQ(f->Label2->geometry(), QRect(462, 353, 174, 32));
    EXPECT_EQ(FontSize(f->Label2), 17);
    EXPECT_EQ(FontSize(f->Label6), 10);
    EXPECT_EQ(FontSize(f->tampak1), 35);
    EXPECT_EQ(f->Button3->geometry(), QRect(204, 398, 80, 35));
    EXPECT_EQ(f->Text8->y(), 320);
    EXPECT_EQ(f->Text8->width(), 52);
    // the panel keeps its top, the progress bar its left
    EXPECT_EQ(f->Panel1->geometry(), QRect(600, 0, 40, 27));
    EXPECT_EQ(f->ProgressBar1->geometry(), QRect(290, 407, 150, 20));
}

// The width doubles while the height stays at 480. Entries flagged SpLeft move to twice their
// left, SpWidth entries double their width, and tops, heights and fonts stay at their design
// values. Table fonts and rows also stay at base, so they follow only the vertical factor.
TEST_F(Scaling, DoublingOnlyTheWidth) {
    ResizeTo(1280, 480);
    for (const TForm1Design& d : Form1DesignTable(f)) {
        const QRect g = d.widget->geometry();
        const std::string name = d.widget->objectName().toStdString();
        EXPECT_EQ(g.y(), d.top) << name;
        EXPECT_EQ(g.x(), (d.props & SpLeft) ? 2 * d.left : d.left) << name;
        if (d.props & SpWidth) { EXPECT_EQ(g.width(), 2 * d.width) << name; }
        if (d.props & SpHeight) { EXPECT_EQ(g.height(), d.height) << name; }
        if (d.fontSize > 0) { EXPECT_EQ(FontSize(d.widget), d.fontSize) << name; }
    }
    for (QTableWidget* g : {f->StringGrid1, f->StringGrid2, f->StringGrid3, f->StringGrid4}) {
        EXPECT_EQ(FontSize(g), 10);
        EXPECT_EQ(RowHeight(g), 20);
    }
}

// Column widths are fractions of the table width, truncated: 224 x 0.2 = 44.8 gives 44, and 272 x
// 0.12 = 32.64 gives 32. A column titled "Title" gets width 0.
TEST_F(Scaling, ColumnWidthsFollowTheTableWidth) {
    ResizeTo(640, 480);
    EXPECT_EQ(Col(f->StringGrid1, "Divisi"), 44);      // 224 x 0.2
    EXPECT_EQ(Col(f->StringGrid1, "Keterangan"), 156); // 224 x 0.7
    EXPECT_EQ(Col(f->StringGrid2, "Analisis"), 62);    // 416 x 0.15
    EXPECT_EQ(Col(f->StringGrid2, "Keterangan"), 249);
    EXPECT_EQ(Col(f->StringGrid2, "Satuan"), 54);
    EXPECT_EQ(Col(f->StringGrid3, "No"), 32);          // 272 x 0.12
    EXPECT_EQ(Col(f->StringGrid3, "Divisi"), 54);
    EXPECT_EQ(Col(f->StringGrid3, "Uraian"), 146);
    EXPECT_EQ(Col(f->StringGrid3, "Title"), 0);
    // the item table 1000 pixels wide: "Uraian" 250, "No" 20
    f->StringGrid4->resize(1000, 99);
    for (const GridColumns& gc : Form1ScaleLayout(f).columns)
        if (gc.grid == f->StringGrid4) SetColumnWidths(gc.grid, gc.columns);
    EXPECT_EQ(Col(f->StringGrid4, "Uraian"), 250);
    EXPECT_EQ(Col(f->StringGrid4, "No"), 20);
    EXPECT_EQ(Col(f->StringGrid4, "Harga_Satuan"), 100);
    EXPECT_EQ(Col(f->StringGrid4, "Mulai"), 40);
    // its other columns keep their widths
    EXPECT_EQ(Col(f->StringGrid4, "Sub Devisi"), 50);
    EXPECT_EQ(Col(f->StringGrid4, "Title"), 0);
    EXPECT_EQ(Col(f->StringGrid4, "Kode_SNI"), 0);
}

// InitialViewBounds derives both tables' top, height and width from the window size. Doubling the
// size doubles every value. Halving it truncates: 99/2 = 49.5 gives 49, and 373/2 = 186.5 gives
// 186.
TEST_F(Scaling, InitialViewArithmetic) {
    struct Case {
        int width, height;
        TInitialViewBounds b;
    };
    for (const Case& c : std::vector<Case>{
             {640, 480, {352, 99, 272, 352, 99, 373}},
             {1280, 960, {704, 198, 544, 704, 198, 746}},
             {320, 240, {176, 49, 136, 176, 49, 186}}, // not limited to at least 1 here
         }) {
        const TInitialViewBounds b = InitialViewBounds(c.width, c.height);
        EXPECT_EQ(b.grid3Top, c.b.grid3Top) << c.width;
        EXPECT_EQ(b.grid3Height, c.b.grid3Height) << c.width;
        EXPECT_EQ(b.grid3Width, c.b.grid3Width) << c.width;
        EXPECT_EQ(b.grid4Top, c.b.grid4Top) << c.width;
        EXPECT_EQ(b.grid4Height, c.b.grid4Height) << c.width;
        EXPECT_EQ(b.grid4Width, c.b.grid4Width) << c.width;
    }
    // on the window: "Tampilan Awal" at 640 x 480
    ResizeTo(640, 480);
    // The tables are moved away first so the menu action has something to change. Afterwards each
    // table keeps the left it was given, 300 and 0, while its top, height and width come from the
    // bounds.
    f->StringGrid3->setGeometry(0, 0, 100, 100);
    f->StringGrid4->setGeometry(300, 0, 100, 100);
    f->MenuItem4Click();
    EXPECT_EQ(f->StringGrid4->geometry(), QRect(300, 352, 373, 99));
    EXPECT_EQ(f->StringGrid3->geometry(), QRect(0, 352, 272, 99));
}

TEST_F(Scaling, AResizeEndsTheOneScreenView) {
    ResizeTo(640, 480);
    // The window is shown in its normal state so that resize arrives as a real event through
    // processEvents rather than a direct FormResize call.
    f->show();
    f->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    // MenuItem3Click switches to the one-screen view, which shows Panel1 and hides Text5.
    f->MenuItem3Click();
    ASSERT_TRUE(f->Panel1->isVisible());
    ASSERT_FALSE(f->Text5->isVisible());
    f->resize(700, 520);
    QApplication::processEvents();
    // The resize event alone ends that view: Panel1 is hidden again, Text5 and Button10 are shown,
    // and StringGrid4's top is 352 scaled by 520/480.
    EXPECT_FALSE(f->Panel1->isVisible());
    EXPECT_TRUE(f->Text5->isVisible());
    EXPECT_TRUE(f->Button10->isVisible());
    EXPECT_EQ(f->StringGrid4->y(), ScaleValue(520.0f / 480.0f, 352));
}

// Header fonts do not scale: they stay at 12 points for the first three tables and 10 for
// StringGrid4 at every height tested, while the cell fonts grow.
TEST_F(Scaling, TitleFontsStayAtTheirDesignSize) {
    for (int h : {480, 600, 720}) {
        ResizeTo(640, h);
        EXPECT_EQ(f->StringGrid1->horizontalHeader()->font().pointSize(), 12) << h;
        EXPECT_EQ(f->StringGrid2->horizontalHeader()->font().pointSize(), 12) << h;
        EXPECT_EQ(f->StringGrid3->horizontalHeader()->font().pointSize(), 12) << h;
        EXPECT_EQ(f->StringGrid4->horizontalHeader()->font().pointSize(), 10) << h;
    }
}
