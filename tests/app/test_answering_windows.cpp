// Windows that answer the user, through the assembled program: title clicks
// that sort up and down in every table, cut texts shown whole as tooltips in
// every table, number fields that take select-all and typing, a delivery
// that empties a material, the calendars in Indonesian and the names that
// prints propose.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <set>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "documents/paper/print_frame.h"
#include "documents/recap/recap_detail_window.h"
#include "documents/recap/recap_window.h"
#include "documents/tender/mobilisasi_window.h"
#include "documents/tender/spesifikasi_window.h"
#include "estimate/project_window.h"
#include "prices/analysis_copy_window.h"
#include "prices/catalogue_window.h"
#include "prices/coefficient_window.h"
#include "prices/price_list_window.h"
#include "prices/units_window.h"
#include "progress/date_field.h"
#include "progress/deliveries_window.h"
#include "progress/main_data_window.h"
#include "progress/progress_window.h"
#include "progress/records.h"
#include "schedule/start_duration_window.h"
#include "tests/app/program_fixture.h"
#include "tools/rebar_window.h"
#include "ui/grid_util.h"
#include "ui/whole_text_tips.h"

using programfx::Activate;
using programfx::Program;
using programfx::SelectAllAndType;

// Readable texts in the failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Every table of every window of the program.
QList<QTableWidget*> EveryTable() {
    QList<QTableWidget*> all;
    for (QWidget* w : QApplication::topLevelWidgets())
        for (QTableWidget* g : w->findChildren<QTableWidget*>())
            if (!all.contains(g)) all << g;
    return all;
}

// The first column the table shows, at least `width` pixels wide (it is
// made so when narrower); -1 when it shows none.
int ShownColumn(QTableWidget* g, int width) {
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c)) continue;
        if (g->columnWidth(c) < width) g->setColumnWidth(c, width);
        return c;
    }
    return -1;
}

QString TableName(const QTableWidget* g) {
    return g->window()->metaObject()->className() + QStringLiteral(" ") + g->objectName() + QStringLiteral(" @") +
           QString::number(quintptr(g), 16);
}

// The texts of a column, top to bottom.
QStringList Column(const QTableWidget* g, int col) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << CellText(g, r, col);
    return out;
}

void ClickTitle(QTableWidget* g, int col) {
    QHeaderView* h = g->horizontalHeader();
    const QPoint at(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
}

// The tooltip a resting mouse gets at `pos` of `viewport` (the last one
// taken away at once: hideText would let it linger a moment).
QString TipAt(QWidget* viewport, const QPoint& pos) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label")) w->hide();
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

const QString kLong = QStringLiteral(
    "Instalasi listrik titik lampu dan stop kontak, kabel NYM 3 x 2,5 mm² dalam pipa PVC ⌀ 20 mm, "
    "termasuk saklar, fitting, kotak sambung dan pengujian tahanan isolasi ≥ 1 MΩ – sesuai PUIL 2011 "
    "dan spesifikasi teknis; pekerjaan dinyatakan selesai setelah diperiksa oleh pengawas lapangan.");

}  // namespace

// A first click on a title sorts ascending, a second on the same title
// descending, a first click on another title ascending again: in every
// table that sorts by its titles. The tables named here must sort: one that
// stops sorting fails by its name.
TEST_F(Program, TitleClicksSortUpAndDownInEveryTable) {
    const std::vector<std::pair<const char*, QTableWidget*>> mustSort = {
        {"main window: divisions of the catalogue", Form1->StringGrid1},
        {"main window: analyses of the catalogue", Form1->StringGrid2},
        {"main window: bill divisions", Form1->StringGrid3},
        {"main window: bill items", Form1->StringGrid4},
        {"price list", Form2->StringGrid1},
        {"catalogue: divisions", Form3->StringGrid1},
        {"catalogue: analyses", Form3->StringGrid2},
        {"recapitulation", Form5->StringGrid1},
        {"starts and durations", Form9->StringGrid1},
        {"coefficients: analyses", Form12->StringGrid1},
        {"coefficients: price list of the group", Form12->StringGrid3},
        {"coefficients: lines of the analysis", Form12->StringGrid4},
        {"recapitulation detail", Form13->StringGrid1},
        {"analysis copy: divisions", Form20->StringGrid1},
        {"analysis copy: analyses", Form20->StringGrid2},
        {"reinforcement table", Form22->StringGrid2},
        {"progress: divisions", Form24->StringGrid1},
        {"progress: items", Form24->StringGrid2},
        {"progress: days", Form24->StringGrid3},
        {"progress: entries", Form24->StringGrid4},
        {"deliveries: materials", Form25->StringGrid1},
        {"deliveries: dates", Form25->StringGrid3},
        {"deliveries: deliveries", Form25->StringGrid4},
        {"units", Form29->StringGrid1},
        {"Spesifikasi Teknis", Form30->StringGrid1},
        {"mobilisation", Form31->StringGrid1},
    };
    const QList<QTableWidget*> every = EveryTable();
    std::set<QTableWidget*> sorting;
    for (QTableWidget* g : every) {
        const int col = ShownColumn(g, 60);
        if (col < 0 || !g->horizontalHeader()->sectionsClickable()) continue;
        SCOPED_TRACE(TableName(g).toStdString());
        {
            const QSignalBlocker quiet(g);
            g->setRowCount(3);
            g->clearContents();
            const char* texts[] = {"2", "10", "1"};
            for (int r = 0; r < 3; ++r) g->setItem(r, col, PlainCell(QString::fromLatin1(texts[r])));
        }
        ClickTitle(g, col);
        const QStringList first = Column(g, col);
        if (first == QStringList({"2", "10", "1"})) continue;  // the table does not sort by its titles
        sorting.insert(g);
        EXPECT_EQ(first, QStringList({"1", "2", "10"}));
        ClickTitle(g, col);
        EXPECT_EQ(Column(g, col), QStringList({"10", "2", "1"}));
        ClickTitle(g, col);
        EXPECT_EQ(Column(g, col), QStringList({"1", "2", "10"}));
        ClickTitle(g, col);
        EXPECT_EQ(Column(g, col), QStringList({"10", "2", "1"}));
        EXPECT_EQ(g->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }
    for (const auto& [name, g] : mustSort) {
        ASSERT_NE(g, nullptr) << name;
        EXPECT_TRUE(every.contains(g)) << name << ": not among the program's tables";
        EXPECT_TRUE(sorting.count(g)) << name << ": does not sort by its titles";
    }
}

// A cell or a title shown cut gets its whole text as a tooltip, in every
// table; one shown whole gets none.
TEST_F(Program, CutTextsAreWholeInTooltipsInEveryTable) {
    int tables = 0;
    for (QTableWidget* g : EveryTable()) {
        const int col = ShownColumn(g, 60);
        if (col < 0) continue;
        SCOPED_TRACE(TableName(g).toStdString());
        ++tables;
        {
            const QSignalBlocker quiet(g);
            g->setRowCount(2);
            g->setItem(0, col, PlainCell(kLong));
            g->setItem(1, col, PlainCell(QStringLiteral("1")));
            g->setHorizontalHeaderItem(col, new QTableWidgetItem(QStringLiteral("Uraian Pekerjaan dan Satuan Volume")));
        }
        g->resize(std::max(g->width(), 400), std::max(g->height(), 200));
        const QRect cut = g->visualItemRect(g->item(0, col));
        const QRect whole = g->visualItemRect(g->item(1, col));
        EXPECT_EQ(TipAt(g->viewport(), cut.center()), kLong);
        // a cell shown whole: the table's own tooltip, when it has one
        EXPECT_EQ(TipAt(g->viewport(), whole.center()), g->toolTip());
        QHeaderView* h = g->horizontalHeader();
        if (h->isHidden()) continue;
        h->setSectionResizeMode(col, QHeaderView::Interactive);
        h->setStretchLastSection(false);
        h->resizeSection(col, 60);
        const QPoint title(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
        EXPECT_EQ(TipAt(h->viewport(), title), QStringLiteral("Uraian Pekerjaan dan Satuan Volume"));
        h->resizeSection(col, 600);
        EXPECT_EQ(TipAt(h->viewport(), title), g->toolTip());
    }
    EXPECT_GE(tables, 30);
}

namespace {

// Opens the progress main data (its "Realita Pelaksanaan" empty is what it
// is opened for: that message is forgotten).
void OpenMainData(programfx::CountingDialogs& dialogs) {
    Form1->setEnabled(true);
    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form27->isVisible());
    Activate(Form27);
    dialogs.messages.clear();
}

// A day field typed over: select all and type, delete it all (no message
// while it is empty), type again with a letter among the digits.
void TypeOver(QLineEdit* days, const programfx::CountingDialogs& dialogs) {
    SelectAllAndType(days, QStringLiteral("63"));
    EXPECT_EQ(days->text(), "63");
    for (int i = 0; i < 2; ++i) QTest::keyClick(days, Qt::Key_Backspace);
    EXPECT_TRUE(days->text().isEmpty());
    QTest::keyClicks(days, QStringLiteral("5x8"));
    EXPECT_EQ(days->text(), "58");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
}

}  // namespace

// "Lama Pelaksanaan": select all and type, delete it all and type again;
// the empty field is named only when it is left. Esc closes the window.
// The progress main data's "Realita Pelaksanaan" takes the same keys.
TEST_F(Program, DurationFieldsTakeSelectAllAndTyping) {
    Form1->mnRevisi->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form7->isVisible());
    Activate(Form7);
    QLineEdit* days = Form7->Edit12;
    EXPECT_EQ(days->text(), "70");
    TypeOver(days, dialogs);
    QTest::keyClick(days, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form7->DateEdit1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    // Emptied and left: named now, not while typing.
    SelectAllAndType(days, QString());
    QTest::keyClick(days, Qt::Key_Delete);
    EXPECT_TRUE(days->text().isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    QTest::keyClick(days, Qt::Key_Tab);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Lama Pelaksanaan masih kosong, isi dulu.")});
    dialogs.messages.clear();
    SelectAllAndType(days, QStringLiteral("84"));
    QTest::keyClick(days, Qt::Key_Escape);
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    QCoreApplication::processEvents();

    OpenMainData(dialogs);
    QLineEdit* real = Form27->Edit9;
    real->setText(QStringLiteral("20"));
    TypeOver(real, dialogs);
    QTest::keyClick(real, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), real);
    real->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(real, Qt::Key_Escape);
    EXPECT_FALSE(Form27->isVisible());
}

// 19.96 of the 20 M01 the bill needs delivered: 0.04 remain, shown and
// taken as 0.04; after it nothing remains, shown as 0.
TEST_F(Program, ADeliveryEmptiesAMaterial) {
    OpenMainData(dialogs);
    Form27->Edit5->setText(QStringLiteral("Andi"));
    Form27->Edit8->setText(QStringLiteral("Joko"));
    Form27->Edit4->setText(QStringLiteral("Budi"));
    Form27->Edit10->setText(QStringLiteral("Dinas PU"));
    Form27->Edit9->setText(QStringLiteral("20"));
    Form27->DateEdit2->setDate(QDate(2024, 3, 1));
    Form27->Button6->click();
    ASSERT_EQ(dialogs.messages, QStringList{SavedMsgText()});
    Form27->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form24->isVisible());
    Form24->MenuItem7->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form25->isVisible());
    Activate(Form25);
    QTableWidget* materials = Form25->StringGrid1;
    int row = -1;
    for (int r = 0; r < materials->rowCount(); ++r)
        if (CellText(materials, r, 2) == QStringLiteral("M01")) row = r;
    ASSERT_GE(row, 0);

    auto deliver = [&](const QString& volume, int day) {
        dialogs.messages.clear();
        materials->setCurrentCell(row, 2);
        emit materials->cellClicked(row, 2);
        Form25->DateEdit1->setDate(QDate(2024, 3, day));
        SelectAllAndType(Form25->Edit3, volume);
        Form25->Button1->click();
    };
    deliver(QStringLiteral("19.96"), 2);
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    materials->setCurrentCell(row, 2);
    emit materials->cellClicked(row, 2);
    EXPECT_EQ(Form25->Edit4->text(), "0.04");
    EXPECT_EQ(CellText(materials, row, 7), "0.04");
    deliver(QStringLiteral("0.04"), 3);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(" | ").toStdString();
    EXPECT_EQ(PengirimanList.size(), 2u);
    EXPECT_EQ(CellText(materials, row, 7), "0.00");
    materials->setCurrentCell(row, 2);
    emit materials->cellClicked(row, 2);
    EXPECT_EQ(Form25->Edit4->text(), "0");
    // Nothing more is taken.
    deliver(QStringLiteral("0.0001"), 4);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Maximum volume yang dikerjakan 0")});
    EXPECT_EQ(PengirimanList.size(), 2u);
}

// The calendars of the date fields name the months and days in Indonesian.
TEST_F(Program, CalendarsSpeakIndonesian) {
    Form1->mnRevisi->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form7->isVisible());
    Form7->DateEdit1->setDate(QDate(2024, 3, 4));
    QCalendarWidget* offer = Form7->DateEdit1->calendarWidget();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->locale().language(), QLocale::Indonesian);
    Form7->close();
    Form1->setEnabled(true);

    Form1->mnProgrss->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form27->isVisible());
    Form27->DateEdit2->setDate(QDate(2024, 3, 4));
    QTest::mouseDClick(Form27->DateEdit2, Qt::LeftButton);
    auto* spmk = Form27->DateEdit2->findChild<QCalendarWidget*>();
    ASSERT_NE(spmk, nullptr);
    for (QCalendarWidget* c : {offer, spmk}) {
        c->setSelectedDate(QDate(2024, 3, 4));
        c->setCurrentPage(2024, 3);
        auto* month = c->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text(), QStringLiteral("Maret"));
        EXPECT_EQ(c->locale().dayName(1, QLocale::ShortFormat), QLocale(QLocale::Indonesian).dayName(1, QLocale::ShortFormat));
    }
}

// A print proposes its file from the project code and the paper's name, as
// the exports do.
TEST_F(Program, PrintsProposeTheProjectCodeAndThePaper) {
    ChoosePrinter(Form1, AppTitle + QStringLiteral(" Rab"));
    ChoosePrinter(Form1, QStringLiteral("Spesifikasi Teknis"));
    ChoosePrinter(Form1, QStringLiteral("Mgg PRJ-01"));
    EXPECT_EQ(dialogs.printerNames,
              QStringList({"PRJ-01_Rab", "PRJ-01_Spesifikasi Teknis", "Mgg PRJ-01"}));
}
