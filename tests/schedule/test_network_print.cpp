// The printed node-and-arrow diagram at 300 dpi (one dot per 1/300 inch) on
// the recording canvas: node positions, texts and circles, the arrows with
// their labels and heads worked out from the layout values, the rows, the
// legend over several pages, and the command's refusals.
#include "tests/estimate/price_bill_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "documents/paper/print_frame.h"
#include "schedule/network.h"
#include "schedule/network_diagram.h"
#include "schedule/network_print.h"
#include "schedule/timesch_command.h"
#include "tests/support/recording_canvas.h"

using namespace pbfx;

namespace {

TVorb Act(const QString& number, const QString& list, int32_t durasi) {
    TVorb v;
    v.Kind = dkRabItem;
    v.NoKegiatan = number;
    v.Pendahulu = list;
    v.Durasi = durasi;
    v.Uraian = QStringLiteral("Pekerjaan ") + number;
    v.RecNo = 10 + number.toInt();
    v.Nomor = number.toInt();
    return v;
}

// The bill in memory and a printer answering the print dialog.
struct Diagram {
    Folder f;
    RecordingCanvas* canvas = nullptr;

    Diagram(std::vector<TVorb> items, const QString& akhir, int width = 2550, int height = 3300) {
        AppTitle = QStringLiteral("Bangrava");
        RabItems = std::move(items);
        PendahuluAkhir = akhir;
        f.dialogs.printer = [this, width, height] {
            auto c = std::make_unique<RecordingCanvas>(300, width, height);
            canvas = c.get();
            return c;
        };
    }
    void Print() { mncpmAonClick(nullptr); }
    QStringList Messages() const { return f.dialogs.messages; }

    // The placed event of a number.
    const TVorb& Event(int nomor) const {
        for (const TVorb& e : NetworkEvents)
            if (e.Nomor == nomor) return e;
        static const TVorb none;
        return none;
    }
    QPoint At(int nomor) const { return {Event(nomor).Durasi, Event(nomor).Mulai}; }
    // The texts of page `page` in red, blue or green, at their corners.
    const CanvasCall* TextAt(const QString& s, int x, int y) const {
        for (const CanvasCall* t : canvas->findTexts(s))
            if (t->x() == x && t->y() == y) return t;
        return nullptr;
    }
    const CanvasCall* PolygonWith(QPoint tip) const {
        for (const CanvasCall* p : canvas->ofKind(CanvasCall::Polygon))
            if (p->v.size() == 6 && p->v[2] == tip.x() && p->v[3] == tip.y()) return p;
        return nullptr;
    }
};

}  // namespace

// On Letter across (3300 x 2550 dots) the diagram fits at its full size.
constexpr int kAcross = 3300, kDown = 2550;

TEST(NetworkPrint, OneItemOnOneRow) {
    Diagram d({Act("1", "+0", 4)}, "+1", kAcross, kDown);
    d.Print();
    ASSERT_TRUE(d.Messages().isEmpty()) << d.Messages().join(" | ").toStdString();
    ASSERT_NE(d.canvas, nullptr);
    EXPECT_EQ(d.canvas->title(), "Bangrava PERT-CPM");
    EXPECT_EQ(d.canvas->jobsEnded(), 1);
    // W = (round(3 events / 1 row) + 1) x 600 = 2400; all on the middle row y0 = 600.
    EXPECT_EQ(d.At(1), QPoint(200, 600));
    EXPECT_EQ(d.At(2), QPoint(200 + 2400, 600));

    // Node 2: number red at (x - 30, y - 60), earliest blue at (x - 60, y),
    // latest green at (x + 30, y); diameter, lower radius, circle of 108.
    const CanvasCall* number = d.TextAt("2", 2570, 540);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->font.color, QColor(255, 0, 0));
    EXPECT_EQ(number->font.size, 11);
    const CanvasCall* earliest = d.TextAt("4", 2540, 600);
    ASSERT_NE(earliest, nullptr);
    EXPECT_EQ(earliest->font.color, QColor(0, 0, 255));
    const CanvasCall* latest = d.TextAt("4", 2630, 600);
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->font.color, QColor(0, 128, 0));
    EXPECT_TRUE(d.canvas->hasLine(2492, 600, 2708, 600));
    EXPECT_TRUE(d.canvas->hasLine(2600, 600, 2600, 708));
    bool circle = false;
    for (const CanvasCall* e : d.canvas->ofKind(CanvasCall::Ellipse))
        circle = circle || e->v == QVector<int>{2492, 492, 2708, 708};
    EXPECT_TRUE(circle);
    // The start event is not drawn.
    EXPECT_EQ(d.canvas->ofKind(CanvasCall::Ellipse).size(), 2u);

    // The arrow, horizontal: ends moved in by 108, label 2r from the tail's
    // centre and 45 above, turned a full circle; head 36 long, 12 to each side.
    EXPECT_TRUE(d.canvas->hasLine(308, 600, 2492, 600));
    const CanvasCall* label = d.TextAt("K1 = 4", 416, 555);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font.orientation, 3600);
    const CanvasCall* head = d.PolygonWith({2492, 600});
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->v, (QVector<int>{2456, 612, 2492, 600, 2456, 588}));
    EXPECT_EQ(head->pen.color, QColor(255, 0, 0));  // the only item is critical
    EXPECT_TRUE(head->brushClear);

    // Page 2: the legend.
    const CanvasCall* title = d.canvas->findText("Keterangan:");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->page, 2);
    EXPECT_EQ(title->x(), 200);
    EXPECT_EQ(title->y(), 200);
    const CanvasCall* line = d.canvas->findText("K1 = Pekerjaan 1");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->y(), 255);
}

TEST(NetworkPrint, BranchOnTwoRowsWithADiagonalArrow) {
    Diagram d({Act("1", "+0", 3), Act("2", "+1", 2), Act("3", "+1", 4), Act("4", "+2+3", 1)}, "+4", kAcross, kDown);
    d.Print();
    ASSERT_TRUE(d.Messages().isEmpty()) << d.Messages().join(" | ").toStdString();
    ASSERT_NE(d.canvas, nullptr);
    // Two rows (two activities leave event 2); durations of 1 and 2 weeks
    // widen the columns to 750: W = (round(5 / 2) + 1) x 750 = 2250, the
    // half rounded to even; length 8.
    EXPECT_EQ(d.At(1), QPoint(200, 900));                 // x0, middle height
    EXPECT_EQ(d.At(2), QPoint(200 + 844, 600));           // 3 x 2250 / 8 = 843.75
    EXPECT_EQ(d.At(3), QPoint(200 + 1969, 1200));         // 7 x 2250 / 8 = 1968.75, next row
    EXPECT_EQ(d.At(4), QPoint(200 + 2250, 900));          // last: middle height

    // Arrow K1 from (200, 900) to (1044, 600): angle atan2(-300, 844).
    EXPECT_TRUE(d.canvas->hasLine(302, 864, 942, 636));
    const CanvasCall* label = d.TextAt("K1 = 3", 404, 783);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font.orientation, 3796);
    const CanvasCall* head = d.PolygonWith({942, 636});
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->v, (QVector<int>{912, 659, 942, 636, 904, 637}));
    EXPECT_EQ(head->pen.color, QColor(255, 0, 0));

    // K2 and K3 both run from event 2 to event 3: K2 (3 + 2 < 7) straight
    // and black, K3 red beside it as the tooth of a comb, its own label on
    // its middle leg; the pen is black again after each.
    const QPoint from2 = d.At(2), to3 = d.At(3);
    const TDiagramMetrics m = PrintedDiagramMetrics(RabItems, 1.0f);
    const TArrowShape k2 = NetworkArrowShape(from2.x(), from2.y(), to3.x(), to3.y(), m);
    std::vector<QColor> colours;
    for (const CanvasCall* l : d.canvas->lines())
        if (l->v == QVector<int>{k2.from.x(), k2.from.y(), k2.to.x(), k2.to.y()}) colours.push_back(l->pen.color);
    EXPECT_EQ(colours, (std::vector<QColor>{QColor(Qt::black)}));
    // K3 leaves along K2's line and turns off it: a red leg from the same
    // point that ends short of event 3, then legs beside K2's line.
    int stubs = 0, reds = 0;
    for (const CanvasCall* l : d.canvas->lines()) {
        if (l->pen.color != QColor(255, 0, 0)) continue;
        ++reds;
        if (l->v.size() == 4 && l->v[0] == k2.from.x() && l->v[1] == k2.from.y() &&
            QPoint(l->v[2], l->v[3]) != k2.to)
            ++stubs;
    }
    EXPECT_EQ(stubs, 1);
    EXPECT_EQ(reds, 1 + 5 + 1);  // K1; K3's five legs; K4
    EXPECT_EQ(d.canvas->calls.back().pen.color, QColor(Qt::black));
    // Arrows K1 .. K4, once each.
    for (const char* s : {"K1 = 3", "K2 = 2", "K3 = 4", "K4 = 1"}) EXPECT_EQ(d.canvas->findTexts(s).size(), 1u) << s;
}

TEST(NetworkPrint, PitchesRowsAndEqualTimes) {
    // All durations 3 weeks or more: pitch 600; one of 2: 750.
    EXPECT_EQ(PrintedDiagramMetrics({Act("1", "+0", 3), Act("2", "+1", 5)}, 1.0f).colPitch, 600);
    EXPECT_EQ(PrintedDiagramMetrics({Act("1", "+0", 3), Act("2", "+1", 2)}, 1.0f).colPitch, 750);
    EXPECT_EQ(PrintedDiagramMetrics({Act("1", "+0", 3)}, 2.0f).radius, 216);  // 600 dpi
    EXPECT_EQ(ScreenDiagramMetrics({Act("1", "+0", 2)}).colPitch, 250);

    // Three items after the start: their events have the same earliest time
    // and follow each other down the rows in event order.
    Diagram d({Act("1", "+0", 3), Act("2", "+0", 3), Act("3", "+0", 3), Act("4", "+1", 3), Act("5", "+2", 3),
               Act("6", "+3", 3)},
              "+4+5+6");
    d.Print();
    ASSERT_TRUE(d.Messages().isEmpty()) << d.Messages().join(" | ").toStdString();
    EXPECT_EQ(NetworkRows, 3);
    EXPECT_EQ(d.At(2).y(), 600);   // "+1"
    EXPECT_EQ(d.At(3).y(), 1200);  // "+2"
    EXPECT_EQ(d.At(4).y(), 1800);  // "+3"
    EXPECT_EQ(d.At(2).x(), d.At(3).x());
}

TEST(NetworkPrint, LegendRunsOntoFurtherPages) {
    std::vector<TVorb> chain;
    for (int i = 1; i <= 40; ++i) chain.push_back(Act(QString::number(i), "+" + QString::number(i - 1), 3));
    // A page 2400 dots high: legend lines stop before 2400 - 300.
    Diagram d(std::move(chain), "+40", 2550, 2400);
    d.Print();
    ASSERT_TRUE(d.Messages().isEmpty()) << d.Messages().join(" | ").toStdString();
    // The long chain takes the first pages (its pieces one below the other);
    // the legend follows them.
    const CanvasCall* legend = d.canvas->findText("Keterangan:");
    ASSERT_NE(legend, nullptr);
    const int first = legend->page;
    EXPECT_GT(first, 1);
    for (const CanvasCall* t : d.canvas->texts())
        if (t->text.contains(QLatin1String(" = ")) && !t->text.contains(QLatin1String("Pekerjaan"))) {
            EXPECT_LT(t->page, first) << t->describe().toStdString();
        }
    const CanvasCall* last2 = d.canvas->findText("K34 = Pekerjaan 34");
    ASSERT_NE(last2, nullptr);
    EXPECT_EQ(last2->page, first);
    EXPECT_EQ(last2->y(), 200 + 34 * 55);
    const CanvasCall* first3 = d.canvas->findText("K35 = Pekerjaan 35");
    ASSERT_NE(first3, nullptr);
    EXPECT_EQ(first3->page, first + 1);
    EXPECT_EQ(first3->y(), 150);
    EXPECT_EQ(d.canvas->findText("K40 = Pekerjaan 40")->y(), 150 + 5 * 55);
}

TEST(NetworkPrint, RefusalsPrintNothing) {
    struct Case {
        const char* rule;
        std::vector<TVorb> items;
        int width, height;
        QString message;
        bool asked;  // the print dialog was shown
    } cases[] = {
        {"a network of 0 weeks cannot be laid out", {Act("1", "+0", 0)}, 2550, 3300, NetworkLengthZeroMsgText(), false},
        {"a bill without items: the check of the network says so", {}, 2550, 3300, {}, false},
        {"an activity without successor", {Act("1", "+0", 3), Act("2", "+0", 3)}, 2550, 3300, {}, false},
        {"paper shorter than 21 cm", {Act("1", "+0", 3)}, 2550, 2349, JadwalPaperShortMsgText(), true},
        {"paper narrower than the frame", {Act("1", "+0", 3)}, 2349, 3300, {}, true},
    };
    for (const Case& c : cases) {
        Diagram d(c.items, "+1", c.width, c.height);
        d.Print();
        ASSERT_EQ(d.Messages().size(), 1) << c.rule;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(d.Messages().front(), c.message) << c.rule;
        }
        EXPECT_EQ(d.canvas != nullptr, c.asked) << c.rule;
        if (d.canvas) {
            EXPECT_EQ(d.canvas->jobsBegun(), 0) << c.rule;
        }
    }
    // A cancelled print dialog: nothing, no message.
    Diagram d({Act("1", "+0", 3)}, "+1");
    d.f.dialogs.printer = nullptr;
    d.Print();
    EXPECT_TRUE(d.Messages().isEmpty());
}

TEST(NetworkPrint, AnActivityNamedByTwoSetsHasAnArrowToEach) {
    // K1 ends at event 2 ("+1") and at event 3 ("+1+2"); only the first is
    // on the critical path (3 weeks to the event of time 3).
    Diagram d({Act("1", "+0", 3), Act("2", "+1", 2), Act("3", "+1+2", 4)}, "+3");
    d.Print();
    ASSERT_TRUE(d.Messages().isEmpty()) << d.Messages().join(" | ").toStdString();
    EXPECT_EQ(JadwalMinggu, 9);
    const std::vector<const CanvasCall*> labels = d.canvas->findTexts("K1 = 3");
    ASSERT_EQ(labels.size(), 2u);
    const std::vector<const CanvasCall*> heads = d.canvas->ofKind(CanvasCall::Polygon);
    ASSERT_EQ(heads.size(), 4u);  // K1 twice, K2, K3
    EXPECT_EQ(heads[0]->pen.color, QColor(255, 0, 0));
    EXPECT_EQ(heads[1]->pen.color, QColor(Qt::black));
}

// Events of the same or a close earliest time never share a place: more of
// them than the diagram has rows, or a long network whose weeks lie closer
// than a circle, each get a row of their own where they stand.
TEST(NetworkPrint, EventsOfTheSameTimeAreNotDrawnOverEachOther) {
    struct Case {
        const char* rule;
        std::vector<uint16_t> hari;  // the sorted events' earliest times (the first is the start)
        int32_t rows, length;
        bool crowded;                // more events share a time than there are rows
    } cases[] = {
        {"more equal times than rows", {0, 3, 3, 3, 3, 3, 6}, 2, 6, true},
        {"close times in one row", {0, 2, 3, 4, 5, 6}, 1, 50, false},
        {"the last in the middle row beside an equal time", {0, 1, 4, 4, 4, 4}, 3, 4, true},
        {"a chain of durations 0 after one week", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1, true},
    };
    const TDiagramMetrics m = PrintedDiagramMetrics({}, 1.0f);
    for (const Case& c : cases) {
        std::vector<TVorb> events;
        for (size_t i = 0; i < c.hari.size(); ++i) {
            TVorb e;
            e.Nomor = int32_t(i + 1);
            e.Hari = c.hari[i];
            events.push_back(e);
        }
        PlaceNetworkNodes(events, m, c.rows, c.length);
        for (size_t a = 1; a < events.size(); ++a)
            for (size_t b = a + 1; b < events.size(); ++b) {
                const double d = std::hypot(double(events[a].Durasi - events[b].Durasi),
                                            double(events[a].Mulai - events[b].Mulai));
                EXPECT_GE(d, 2 * m.radius) << c.rule << ": events " << a << " and " << b;
            }
        // the pictures are made high enough for every row taken
        const int32_t taken = PlacedNetworkRows(events, m, c.rows);
        EXPECT_GE(taken, c.rows);
        for (size_t a = 1; a < events.size(); ++a) EXPECT_LE(events[a].Mulai, taken * m.rowPitch) << c.rule;
        // an event keeps its place on the time axis, unless more events share
        // its time than the diagram has rows: then its group fills a block of
        // columns from its place on, and later events move right by as much
        std::map<uint16_t, int> sharing;
        for (size_t a = 2; a < events.size(); ++a) ++sharing[events[a].Hari];
        const bool crowded = std::any_of(sharing.begin(), sharing.end(), [&](const auto& g) { return g.second > c.rows; });
        EXPECT_EQ(crowded, c.crowded) << c.rule;
        for (size_t a = 2; a < events.size(); ++a) {
            if (!crowded) {
                EXPECT_EQ(events[a].Durasi,
                          m.left + int32_t(std::nearbyint(double(events[a].Hari) *
                                                          ((std::nearbyint(double(events.size()) / c.rows) + 1) * m.colPitch) /
                                                          c.length)))
                    << c.rule;
                continue;
            }
            // later times stand further right
            for (size_t b = 2; b < events.size(); ++b)
                if (events[b].Hari > events[a].Hari) {
                    EXPECT_GT(events[b].Durasi, events[a].Durasi) << c.rule << ": " << a << ", " << b;
                }
        }
        if (crowded) {
            // a block of the group's events: as many columns as needed for rows of about its square root
            std::map<uint16_t, std::set<int32_t>> columns, rowsTaken;
            for (size_t a = 2; a < events.size(); ++a) {
                columns[events[a].Hari].insert(events[a].Durasi);
                rowsTaken[events[a].Hari].insert(events[a].Mulai);
            }
            for (const auto& [hari, n] : sharing) {
                const auto high = int(rowsTaken[hari].size()), wide = int(columns[hari].size());
                EXPECT_LE(wide, std::max(1, int(std::ceil(double(n) / c.rows)))) << c.rule;
                EXPECT_LE(high, std::max(c.rows, int(std::ceil(std::sqrt(double(n)))))) << c.rule;
            }
        }
    }

    // Printed: four events at week 5 in a diagram of two rows.
    Diagram d({Act("1", "+0", 3), Act("2", "+0", 3), Act("3", "+1", 2), Act("4", "+1", 2), Act("5", "+2", 2),
               Act("6", "+2", 2), Act("7", "+3", 1), Act("8", "+4", 1), Act("9", "+5", 1), Act("10", "+6", 1)},
              "+7+8+9+10");
    d.Print();
    ASSERT_TRUE(d.Messages().isEmpty()) << d.Messages().join(" | ").toStdString();
    const auto circles = d.canvas->ofKind(CanvasCall::Ellipse);
    ASSERT_GE(circles.size(), 8u);
    for (size_t a = 0; a < circles.size(); ++a)
        for (size_t b = a + 1; b < circles.size(); ++b) {
            const CanvasCall* p = circles[a];
            const CanvasCall* q = circles[b];
            const bool apart = p->x2() <= q->x() || q->x2() <= p->x() || p->y2() <= q->y() || q->y2() <= p->y();
            EXPECT_TRUE(apart) << p->describe().toStdString() << " / " << q->describe().toStdString();
        }
}

// A 200-character name wraps inside the page frame under its first letter,
// on A4 and Letter, and no word of it is lost; an entry stays on one page.
TEST(NetworkPrint, LongLegendNamesWrapInsideTheFrame) {
    for (int width : {2480, 2550}) {
        std::vector<TVorb> chain;
        for (int i = 1; i <= 30; ++i) {
            chain.push_back(Act(QString::number(i), "+" + QString::number(i - 1), 3));
            chain.back().Uraian = QStringLiteral("Pekerjaan beton bertulang mutu fc' ≥ 19,3 MPa lantai dasar termasuk "
                                                 "bekisting, perancah, pembesian dan perawatan selama dua puluh "
                                                 "delapan hari kalender sesuai gambar kerja nomor %1 akhir")
                                      .arg(i);
        }
        Diagram d(std::move(chain), "+30", width, 3300);
        d.Print();
        ASSERT_TRUE(d.Messages().isEmpty()) << d.Messages().join(" | ").toStdString();
        QString printed;
        std::map<int, int> pageOfEntry;
        const CanvasCall* legend = d.canvas->findText("Keterangan:");
        ASSERT_NE(legend, nullptr);
        for (const CanvasCall* t : d.canvas->texts()) {
            if (t->page < legend->page) continue;
            EXPECT_GE(t->x(), MarginLeft) << t->describe().toStdString();
            EXPECT_LE(t->x() + d.canvas->textWidth(t->text), PageRight - LineThick) << t->describe().toStdString();
            EXPECT_LT(t->y(), d.canvas->pageHeight() - BottomReserve) << t->describe().toStdString();
            printed += t->text + QLatin1Char(' ');
        }
        for (int i = 1; i <= 30; ++i) {
            const QString entry = QStringLiteral("K%1 = ").arg(i) + RabItems[size_t(i - 1)].Uraian;
            EXPECT_TRUE(printed.simplified().contains(entry.simplified())) << entry.toStdString();
        }
    }
}

// "Batal" on the progress bar: the hook says stop, the job is dropped and
// nothing more is printed; going on to the end prints everything.
TEST(NetworkPrint, TheProgressBarsBatalDropsTheJob) {
    std::vector<TVorb> chain;
    for (int i = 1; i <= 300; ++i) chain.push_back(Act(QString::number(i), "+" + QString::number(i - 1), 3));
    struct Case {
        const char* rule;
        int stopAt;  // the first position answered with "stop"; 101: never
        bool printed;
    } cases[] = {
        {"stopped during the layout", 1, false},
        {"stopped during the pages", 75, false},
        {"stopped right after the layout", 50, false},
        {"never stopped", 101, true},
    };
    for (const Case& c : cases) {
        Diagram d(chain, "+300", 2480, 3508);
        ValidateCpmInput(nullptr);
        ComputeCpmNetwork(nullptr);
        ASSERT_EQ(ResultFlag, 0) << c.rule;
        SortNetworkNodes(NetworkEvents);
        auto canvas = std::make_unique<RecordingCanvas>(300, 2480, 3508);
        RecordingCanvas* rc = canvas.get();
        Printer = std::move(canvas);
        std::vector<int> seen;
        NetworkPrintProgressHook = [&](int position) {
            seen.push_back(position);
            return position < c.stopAt;
        };
        EXPECT_EQ(PrintNetworkDiagram(), c.printed) << c.rule;
        NetworkPrintProgressHook = {};
        EXPECT_EQ(rc->jobsEnded(), c.printed ? 1 : 0) << c.rule;
        EXPECT_EQ(rc->jobsAborted(), c.printed ? 0 : 1) << c.rule;
        EXPECT_EQ(rc->findText("Keterangan:") != nullptr, c.printed) << c.rule;
        ASSERT_FALSE(seen.empty()) << c.rule;
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << c.rule;
        if (c.printed) {
            EXPECT_EQ(seen.back(), 100) << c.rule;
        }
        Printer.reset();
    }
}
