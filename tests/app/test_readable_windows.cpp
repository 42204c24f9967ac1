// What the user reads: the application font, and labels that show their
// whole caption in the main window (both layouts of its tables), the
// project data window, the history window, the price lists and the
// catalogue, at the base size and enlarged.
#include "tests/app/program_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QHeaderView>

#include "estimate/history_window.h"
#include "estimate/project_window.h"
#include "platform/application.h"
#include "prices/catalogue_window.h"
#include "prices/price_list_window.h"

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
