// What the user reads: the application font, and labels that show their
// whole caption in the main window (both layouts of its tables), the
// project data window, the history window, the price lists and the
// catalogue, at the base size and enlarged; the bill's codes, amounts,
// units and numbers whole on the common laptop and office screens, and the
// recapitulation's at its opening size.
#include "tests/app/program_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QHeaderView>
#include <QStyle>
#include <cmath>

#include "core/bill_entry.h"
#include "core/numfmt.h"
#include "core/pricing.h"
#include "documents/recap/recap_window.h"
#include "estimate/history_window.h"
#include "estimate/project_window.h"
#include "platform/application.h"
#include "prices/catalogue_window.h"
#include "prices/price_list_window.h"
#include "ui/scaling.h"

namespace {

using programfx::Program;

// The width a label's caption takes in the label's font: its widest line,
// with the label's margins.
int CaptionWidth(const QLabel* l) {
    const QFontMetrics fm(l->font());
    int widest = 0;
    for (const QString& line : l->text().split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    const QMargins m = l->contentsMargins();
    return widest + m.left() + m.right() + 2 * l->margin() + std::max(0, l->indent());
}

QString Describe(const QWidget* window, const QWidget* w) {
    return window->metaObject()->className() + QStringLiteral(" ") + w->objectName() + QStringLiteral(" \"") +
           (qobject_cast<const QLabel*>(w) ? static_cast<const QLabel*>(w)->text() : QString()) +
           QStringLiteral("\"");
}

// Every label shown in `window` is as wide and as tall as its caption, and
// no other control shown lies over it.
void ExpectLabelsReadable(QWidget* window) {
    int checked = 0;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->text().isEmpty()) continue;
        ++checked;
        EXPECT_GE(l->width(), CaptionWidth(l)) << Describe(window, l).toStdString();
        EXPECT_GE(l->height(), QFontMetrics(l->font()).height()) << Describe(window, l).toStdString();
        const QRect mine(l->mapTo(window, QPoint(0, 0)), l->size());
        for (QWidget* other : window->findChildren<QWidget*>()) {
            if (other == l || qobject_cast<QLabel*>(other) || !other->isVisibleTo(window)) continue;
            if (other->isAncestorOf(l) || l->isAncestorOf(other)) continue;
            if (other->parentWidget() != l->parentWidget()) continue; // siblings only
            const QRect theirs(other->mapTo(window, QPoint(0, 0)), other->size());
            EXPECT_FALSE(mine.intersects(theirs))
                << Describe(window, l).toStdString() << " overlaps " << Describe(window, other).toStdString();
        }
    }
    EXPECT_GT(checked, 0) << window->metaObject()->className();
    // Buttons show their captions too.
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
        EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text()) + 4)
            << window->metaObject()->className() << " button \"" << b->text().toStdString() << "\"";
    }
}

// The window at its design size and enlarged (as maximised on a 1280 x 1024 screen).
void ExpectReadableAtBothSizes(QWidget* window) {
    for (const QSize size : {QSize(640, 480), QSize(1280, 1024)}) {
        SCOPED_TRACE(testing::Message() << window->metaObject()->className() << " " << size.width() << "x"
                                        << size.height());
        window->resize(size);
        QCoreApplication::processEvents();
        ExpectLabelsReadable(window);
    }
}

// The text of every cell of the listed columns shows whole: its width in
// the table's font, with the item view's text margins and the grid line,
// is within the column's width.
void ExpectCellsWhole(const QTableWidget* grid, const std::vector<int>& columns) {
    const QFontMetrics fm(grid->font());
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
    int checked = 0;
    for (int c : columns) {
        ASSERT_FALSE(grid->isColumnHidden(c)) << c;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QTableWidgetItem* item = grid->item(r, c);
            if (!item || item->text().isEmpty()) continue;
            ++checked;
            EXPECT_LE(fm.horizontalAdvance(item->text()) + margins, grid->columnWidth(c))
                << grid->objectName().toStdString() << " row " << r << " \""
                << grid->horizontalHeaderItem(c)->text().toStdString() << "\" \"" << item->text().toStdString()
                << "\"";
        }
    }
    EXPECT_GT(checked, 0);
}

// A bill of 15 numbered lines in four divisions (a sub-division with its
// items, a remark line, hand-priced items) totalling 191,540,719.
void LoadBill191540719() {
    struct Line {
        int no;
        const char* div;
        const char* code;
        const char* text;
        const char* unit;
        double volume, price;
        int sub;
    };
    const Line lines[] = {
        {1, "A", "A.2.2.1.1", "Pembersihan lapangan", "m2", 1250.50, 8750, 0},
        {2, "A", "A.2.3.1.4", "Pengukuran dan bouwplank", "m'", 184.00, 42500, 0},
        {3, "A", "ls", "Mobilisasi", "ls", 1, 7500000, 0},
        {4, "B", "A.3.1.1.10", "Galian tanah biasa", "m3", 284.94, 96250, 0},
        {5, "B", "A.3.2.1.2", "Urugan pasir", "m3", 36.25, 312400, 0},
        {6, "C", "", "Balok B1", "", 0, 0, 1},
        {7, "C", "A.4.1.1.7", "Beton K-225", "m3", 24.36, 1755250, 2},
        {8, "C", "A.4.1.1.17", "Pembesian", "kg", 1024.80, 17850, 2},
        {9, "C", "A.4.1.1.21", "Bekisting balok", "m2", 48.60, 286300, 2},
        {10, "C", "", "Lantai 2", "", 0, 0, 3},
        {11, "C", "Taksir", "Kolom praktis", "titik", 36, 185000, 0},
        {12, "D", "A.5.1.1.3", "Pasangan bata merah", "m2", 112.75, 134900, 0},
        {13, "D", "A.5.1.1.6", "Plesteran", "m2", 225.50, 64200, 0},
        {14, "D", "dihit", "Kusen pintu", "unit", 12, 1250000, 0},
        {15, "D", "A.5.2.1.1", "Pengecatan", "m2", 9.60, 22608.75, 0},
    };
    RabDivisi.clear();
    int n = 0;
    for (const char* d : {"A", "B", "C", "D"}) {
        TVorb v;
        v.Kind = dkDivisi;
        v.Nomor = ++n;
        v.KodeDivisi = QString::fromUtf8(d);
        v.Uraian = QStringLiteral("Pekerjaan ") + v.KodeDivisi;
        v.RecNo = n;
        RabDivisi.push_back(v);
    }
    RabItems.clear();
    for (const Line& l : lines) {
        TVorb v;
        v.Kind = dkRabItem;
        v.Nomor = l.no;
        v.KodeDivisi = QString::fromUtf8(l.div);
        v.KodeAnalisis = QString::fromUtf8(l.code);
        v.Uraian = QString::fromUtf8(l.text);
        v.Satuan = QString::fromUtf8(l.unit);
        v.Volume = l.volume;
        v.HargaSatuan = l.price;
        v.SubDivisi = uint16_t(l.sub);
        v.Durasi = 2 + l.no % 3;
        v.Mulai = 1 + l.no;
        v.RecNo = 10 + l.no;
        RabItems.push_back(v);
    }
    ComputeTotalRab();
    ASSERT_EQ(FormatFloat(AmountDisplayFormat(), TotalRab), QStringLiteral("191,540,719"));
    Form1->FillRabDivisiGrid();
    Form1->FillRabItemGrid();
}

} // namespace

TEST(ApplicationFont, LiberationSansAtNinePoints) {
    const QFont f = QApplication::font();
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(f.pointSize(), 9);
}

TEST_F(Program, LabelsOfTheMainWindowShowTheirWholeCaption) {
    Form1->showNormal();
    // Both layouts of the tables (vertical factor below 1.5, and from 1.5 on).
    ExpectReadableAtBothSizes(Form1);
    // A large bill total still fits its label.
    Form1->Label2->setText(QStringLiteral("1,234,567,890,123"));
    ExpectReadableAtBothSizes(Form1);
}

TEST_F(Program, LabelsOfTheProjectDataWindowShowTheirWholeCaption) {
    Form1->mnRevisi->trigger();
    ASSERT_TRUE(Form7->isVisible());
    ExpectLabelsReadable(Form7);
}

TEST_F(Program, TheHistoryHintReadsFromItsStart) {
    Form1->mnSejarah->trigger();
    ASSERT_TRUE(Fsejarah->isVisible());
    const QTableWidgetItem* hint = Fsejarah->StringGrid1->horizontalHeaderItem(1);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Tekan[Enter] atau Klik cepat 2x untuk membuka file"));
    EXPECT_TRUE(Qt::Alignment(hint->textAlignment()) & Qt::AlignLeft);
    // The window has no labels; its buttons show their captions.
    for (QPushButton* b : {Fsejarah->Button1, Fsejarah->Button2})
        EXPECT_GE(b->width(), QFontMetrics(b->font()).horizontalAdvance(b->text())) << b->text().toStdString();
}

TEST_F(Program, LabelsOfThePriceListsShowTheirWholeCaption) {
    for (QAction* list : {Form1->mnTenaga, Form1->mnMaterial, Form1->mnAlat}) {
        list->trigger();
        ASSERT_TRUE(Form2->isVisible());
        ExpectReadableAtBothSizes(Form2);
    }
}

TEST_F(Program, LabelsOfTheCatalogueShowTheirWholeCaption) {
    Form1->MnAHSBaru->trigger();
    ASSERT_TRUE(Form3->isVisible());
    ExpectReadableAtBothSizes(Form3);
}

// A maximised main window on a 1366 x 768 laptop screen (with and without a
// panel and title bar) and on a 1280 x 1024 screen: in both views every
// number, code, amount and unit of the bill shows whole, also in the list
// of one division; the columns whose texts fit keep their shares.
TEST_F(Program, TheBillShowsItsAmountsUnitsAndNumbersWholeOnCommonScreens) {
    LoadBill191540719();
    Form1->showNormal();
    QTableWidget* items = Form1->StringGrid4;
    QTableWidget* divisions = Form1->StringGrid3;
    auto col = [](QTableWidget* g, const char* title) { return ColumnByTitle(g, QString::fromUtf8(title)); };
    const std::vector<int> whole = {col(items, "No"),        col(items, "Analisis"),  col(items, "Volume"),
                                    col(items, "Satuan"),    col(items, "Harga_Satuan"), col(items, "Sub_Total"),
                                    col(items, "Durasi"),    col(items, "Mulai"),     col(items, "Sub Devisi")};
    for (const QSize size : {QSize(1366, 768), QSize(1366, 705), QSize(1280, 1024), QSize(1280, 961)}) {
        Form1->resize(size);
        QCoreApplication::processEvents();
        for (QAction* view : {Form1->MenuItem4, Form1->MenuItem3}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " "
                                            << view->text().toStdString());
            view->trigger();
            QCoreApplication::processEvents();
            ExpectCellsWhole(items, whole);
            ExpectCellsWhole(divisions, {col(divisions, "No"), col(divisions, "Divisi")});
            // No other table covers the item table's left edge, where the numbers stand.
            const QPoint leftEdge =
                items->geometry().topLeft() + QPoint(2, items->horizontalHeader()->height() + items->rowHeight(0) / 2);
            const QWidget* there = items->parentWidget()->childAt(leftEdge);
            EXPECT_TRUE(there == items || items->isAncestorOf(there))
                << (there ? there->metaObject()->className() : "nothing") << " "
                << (there ? there->objectName().toStdString() : std::string());
            // The red "X" of the one-screen view covers no cell of the first row.
            if (Form1->Panel1->isVisible())
                for (int c : whole) {
                    const QRect cell = items->visualRect(items->model()->index(0, c));
                    const QRect shown(items->viewport()->mapTo(Form1->Panel1->parentWidget(), cell.topLeft()),
                                      cell.size());
                    EXPECT_FALSE(shown.intersects(Form1->Panel1->geometry())) << c;
                }
            // The short texts keep the shares of the layout.
            for (const char* t : {"Durasi", "Mulai"})
                EXPECT_EQ(items->columnWidth(col(items, t)), int(std::trunc(items->width() * 0.04))) << t;
            // The description gives room but keeps at least half its share.
            EXPECT_GE(items->columnWidth(col(items, "Uraian")), int(items->width() * 0.25 / 2));
        }
    }
    // The list of one division shows its prices with decimals.
    Form1->resize(1366, 705);
    QCoreApplication::processEvents();
    divisions->setCurrentCell(2, 2);
    Form1->StringGrid3Click();
    ASSERT_EQ(items->rowCount(), 6);
    ExpectCellsWhole(items, whole);
}

// The recapitulation at its opening size shows quantities and totals whole.
TEST_F(Program, TheRecapitulationShowsItsAmountsWholeAtItsOpeningSize) {
    // 2,684.9375 man-days of labour: the item of B.1 (0.75 per m3).
    for (TVorb& item : RabItems)
        if (item.KodeAnalisis == QLatin1String("B.1")) item.Volume = 3578.58333;
    OpenRekapWindow(Form1, 2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form5->isVisible());
    EXPECT_EQ(Form5->size(), QSize(ScaleBaseWidth, ScaleBaseHeight));
    ExpectCellsWhole(Form5->StringGrid1,
                     {RekapColKode, RekapColHarga, RekapColVolume, RekapColSatuan, RekapColTotal});
}
