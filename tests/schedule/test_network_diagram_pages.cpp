// The diagram on paper: the size it is printed at and the pages a diagram
// too large for one is cut into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "tests/schedule/network_activity.h"
#include "tests/support/recording_canvas.h"

namespace {

// About the printer's font at 300 dpi: 2 dots a point for each character, 4 for the height.
QSize Measured(const QString& text, int points) { return QSize(int(text.size()) * points * 2, points * 4); }

// `strands` parallel chains of `items` activities in all, 1 to 3 weeks each:
// as many node rows as strands.
TCpmNetwork Strands(int items, int strands) {
    std::vector<TVorb> list;
    QString akhir;
    for (int i = 0; i < items; ++i)
        list.push_back(Act(i + 1, i < strands ? QStringLiteral("+0") : QStringLiteral("+%1").arg(i + 1 - strands),
                           1 + i % 3));
    for (int i = items - strands; i < items; ++i) akhir += QStringLiteral("+%1").arg(i + 1);
    TCpmNetwork n = BuildCpmNetwork(list, akhir, 13);
    SortNetworkNodes(n.events);
    return n;
}


}  // namespace

TEST(NetworkDiagramPaper, ScaleFitAndPages) {
    const TDiagramMetrics full = PrintedDiagramMetrics({Act(1, "+0", 2)}, 1.0f);
    const TDiagramMetrics six = ScaleDiagramMetrics(full, 6);
    EXPECT_EQ(six.fontSize, 6);
    EXPECT_EQ(six.radius, 59);     // 108 x 6/11
    EXPECT_EQ(six.colPitch, 409);  // 750 x 6/11
    EXPECT_EQ(six.rowPitch, 327);
    EXPECT_EQ(ScaleDiagramMetrics(full, 11).radius, full.radius);

    EXPECT_TRUE(DiagramFitsPage(QRect(0, 0, 2480, 3508), QSize(2480, 3508)));
    EXPECT_FALSE(DiagramFitsPage(QRect(0, 0, 2481, 100), QSize(2480, 3508)));
    EXPECT_FALSE(DiagramFitsPage(QRect(-1, 0, 10, 10), QSize(2480, 3508)));

    // Three rows of nodes 100 high, 300 apart, on pages 1000 x 450: cut
    // down in the middle of each gap between the rows, the page's height
    // allowing; across where the page ends, which falls between two nodes.
    const std::vector<QRect> nodes = {QRect(100, 100, 100, 100), QRect(700, 400, 100, 100),
                                      QRect(1300, 700, 100, 100)};
    const std::vector<QRect> pages = DiagramPageRegions(nodes, QRect(100, 100, 1300, 700), QSize(1000, 450));
    const std::vector<QRect> expected = {QRect(0, 0, 1000, 300), QRect(1000, 0, 400, 300),
                                         QRect(0, 300, 1000, 300), QRect(1000, 300, 400, 300),
                                         QRect(0, 600, 1000, 200), QRect(1000, 600, 400, 200)};
    EXPECT_EQ(pages, expected);
}

// A 1-row network keeps its size where it fits; on a page too narrow for
// its last node it is drawn a point smaller, still on one page.
TEST(NetworkDiagramPaper, ASmallNetworkOnOnePage) {
    struct Case {
        const char* rule;
        QSize page;
        int fontSize;
    } cases[] = {
        {"Letter across: full size", {3300, 2550}, 11},
        {"Letter: the last node would stand off the paper", {2550, 3300}, 10},
        {"A4", {2480, 3508}, 10},
    };
    for (const Case& c : cases) {
        TCpmNetwork n = Strands(1, 1);
        const TDiagramMetrics full = PrintedDiagramMetrics({Act(1, "+0", 4)}, 1.0f);
        const TPrintedDiagram p = LayOutPrintedDiagram({n.kegiatan, n.heads, n.rows, n.length, Measured}, n.events, full, c.page);
        EXPECT_EQ(p.drawing.m.fontSize, c.fontSize) << c.rule;
        ASSERT_EQ(p.pages.size(), 1u) << c.rule;
        EXPECT_EQ(p.pages[0], QRect(QPoint(0, 0), c.page)) << c.rule;
        EXPECT_TRUE(DiagramFitsPage(p.drawing.bounds, c.page)) << c.rule;
        // the events are placed at the size chosen
        EXPECT_EQ(n.events[1].Durasi, p.drawing.m.left) << c.rule;
    }
}

// 91 activities in 13 strands (13 node rows, 26 inches high at full size)
// on A4 and Letter: at 6 pt over pages across then down, no node and no
// label cut by a page edge, and every label clear of the nodes and of
// each other.
TEST(NetworkDiagramPaper, ThirteenRowsOverSeveralPages) {
    for (const auto paper : {RecordingCanvas::Paper::A4, RecordingCanvas::Paper::Letter}) {
        RecordingCanvas printer(300, paper);
        const QSize page(printer.pageWidth(), printer.pageHeight());
        TCpmNetwork n = Strands(91, 13);
        ASSERT_EQ(n.rows, 13);
        std::vector<TVorb> items;
        for (int i = 0; i < 91; ++i) items.push_back(Act(i + 1, {}, 1 + i % 3));
        printer.setFontSize(11);
        const TPrintedDiagram p = LayOutPrintedDiagram({n.kegiatan, n.heads, n.rows, n.length, DiagramCanvasMeasure(printer)},
                                                       n.events, PrintedDiagramMetrics(items, 1.0f), page);
        const TNetworkDrawing& d = p.drawing;
        EXPECT_EQ(d.m.fontSize, kSmallestDiagramFont);
        ASSERT_GT(p.pages.size(), 1u);
        for (size_t i = 0; i < p.pages.size(); ++i) {
            const QRect& r = p.pages[i];
            EXPECT_LE(r.width(), page.width());
            EXPECT_LE(r.height(), page.height());
            if (i > 0) {  // across, then down
                const QRect& before = p.pages[i - 1];
                EXPECT_TRUE(r.top() > before.top() || (r.top() == before.top() && r.left() > before.left()));
            }
        }
        // Every node and every label lies whole on exactly one page: the one
        // where it stands (the page less the strip it shows of its neighbours).
        ASSERT_EQ(p.items.size(), p.pages.size());
        auto pagesHolding = [&](const QRect& box) {
            int n = 0;
            for (size_t i = 0; i < p.pages.size(); ++i)
                if (p.items[i].own.contains(box.center()) && p.pages[i].contains(box)) ++n;
            return n;
        };
        for (const TDiagramNode& node : d.nodes) EXPECT_EQ(pagesHolding(node.box), 1) << node.number.toStdString();
        ASSERT_EQ(d.arrows.size(), 91u);
        for (const TDiagramArrow& a : d.arrows)
            EXPECT_EQ(pagesHolding(a.placed.box.bounds()), 1) << a.label.toStdString();
        // Clear of every node and of every other label.
        for (size_t k = 0; k < d.arrows.size(); ++k) {
            TDiagramSpace others;
            for (const TDiagramNode& node : d.nodes) {
                others.addCircle(node.centre, d.m.radius);
                for (const TTextBox* b : {&node.numberBox, &node.earliestBox, &node.latestBox}) others.addText(*b);
            }
            for (size_t j = 0; j < d.arrows.size(); ++j)
                if (j != k) others.addText(d.arrows[j].placed.box);
            const TDiagramArrow& a = d.arrows[k];
            EXPECT_TRUE(others.isFree(a.placed.box)) << a.label.toStdString() << " from " << a.shape.from.x() << ","
                << a.shape.from.y() << " to " << a.shape.to.x() << "," << a.shape.to.y() << " at "
                << a.placed.box.corner.x() << "," << a.placed.box.corner.y() << " size " << a.placed.box.size.width()
                << "x" << a.placed.box.size.height() << " pt " << a.placed.fontSize << " turn " << a.placed.box.orientation;
            EXPECT_GE(d.arrows[k].placed.fontSize, kSmallestDiagramFont);
        }

        // Drawn page by page: every text inside its page, each label once.
        printer.beginDoc(QStringLiteral("jaringan"));
        printer.setBrushClear();
        EXPECT_TRUE(DrawPrintedDiagram(printer, p));
        printer.endDoc();
        std::map<QString, int> labels;
        for (const CanvasCall* t : printer.texts()) {
            if (t->text.startsWith(QLatin1Char('K'))) ++labels[t->text];
            EXPECT_GE(t->x(), 0) << t->describe().toStdString();
            EXPECT_GE(t->y(), 0) << t->describe().toStdString();
            if (t->font.orientation % 3600 == 0) {
                EXPECT_LE(t->x() + printer.textWidth(t->text), page.width()) << t->describe().toStdString();
                EXPECT_LE(t->y() + printer.textHeight(t->text), page.height()) << t->describe().toStdString();
            }
        }
        EXPECT_EQ(labels.size(), 91u);
        for (const auto& [text, count] : labels) EXPECT_EQ(count, 1) << text.toStdString();
        EXPECT_EQ(printer.pageCount(), PrintedSheetCount(p));
    }
}

// The printed layout tells how far it has come, the figure only growing,
// and stops with no pages as soon as it is told to.
TEST(NetworkDiagramPaper, TheLayoutTellsHowFarItHasComeAndStops) {
    const TCpmNetwork n = Strands(600, 13);
    const TDiagramMetrics full = PrintedDiagramMetrics({Act(1, "+0", 4)}, 1.0f);
    std::vector<int> told;
    std::vector<TVorb> events = n.events;
    const TDiagramNetwork net{n.kegiatan, n.heads, n.rows, n.length, Measured};
    const TPrintedDiagram whole = LayOutPrintedDiagram(net, events, full, QSize(2480, 3508), [&](int percent) {
        told.push_back(percent);
        return true;
    });
    EXPECT_FALSE(whole.pages.empty());
    ASSERT_GE(told.size(), 2u);  // a layout at each size tried, and the page cuts
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.front(), 0);
    EXPECT_LE(told.back(), 99);
    for (const size_t stopAt : {size_t(0), size_t(1)}) {
        size_t asked = 0;
        events = n.events;
        const TPrintedDiagram stopped =
            LayOutPrintedDiagram(net, events, full, QSize(2480, 3508), [&](int) { return asked++ < stopAt; });
        EXPECT_TRUE(stopped.pages.empty()) << "stopped at " << stopAt;
        EXPECT_EQ(asked, stopAt + 1) << "stopped at " << stopAt;
    }
}

// What each sheet says of its place: every page it holds, by row and
// column; where that is wider than the sheet, the rows and columns it
// spans; nothing on a diagram printed on one page.
TEST(NetworkDiagramPages, EachSheetNamesItsPlace) {
    TPrintedDiagram p;
    p.sheet = {0, 0, 1, 2};
    p.place = {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(3, 12)};
    p.captionTop = 3400;
    const auto letters = [](const QString& s) { return int32_t(s.size()); };
    struct Case {
        int sheet;
        int32_t width;
        const char16_t* said;
    } cases[] = {
        {0, 0, u"Lembar 1 / 3 (Baris 1, Kolom 1; Baris 1, Kolom 2)"},
        {0, 100, u"Lembar 1 / 3 (Baris 1, Kolom 1; Baris 1, Kolom 2)"},
        {0, 40, u"Lembar 1 / 3 (Baris 1, Kolom 1\u20132)"},
        {1, 40, u"Lembar 2 / 3 (Baris 2, Kolom 1)"},
        {2, 10, u"Lembar 3 / 3 (Baris 12, Kolom 3)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedSheetCaption(p, c.sheet, c.width, c.width > 0 ? letters : std::function<int32_t(const QString&)>()),
                  QString::fromUtf16(c.said))
            << c.sheet << " " << c.width;
    // several rows and columns on one sheet, too wide to list
    p.sheet = {0, 0, 0};
    p.place = {QPoint(1, 1), QPoint(2, 1), QPoint(2, 3)};
    EXPECT_EQ(PrintedSheetCaption(p, 0, 20, letters), QString::fromUtf16(u"Lembar 1 / 1 (Baris 1\u20133, Kolom 1\u20132)"));
    p.captionTop = -1;  // one page
    EXPECT_TRUE(PrintedSheetCaption(p, 0).isEmpty());
}
