// The print setup ("Properti") of the print dialog shows the paper and the
// orientation that will print, OK there prints on them, and a paper's name
// typed into its paper list picks that paper.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/paper_choice.h"
#include "platform/print_canvas.h"
#include "platform/qt_print_canvas.h"

namespace {

TEST(PaperChoice, ATypedNameIsThePaperOfThatName) {
    const QStringList list = {QStringLiteral("Letter / ANSI A"), QStringLiteral("Legal"), QStringLiteral("A4"),
                              QStringLiteral("A4 Ekstra"), QStringLiteral("Ledger / ANSI B"),
                              QStringLiteral("Legal Ekstra"), QStringLiteral("Letter Ekstra"),
                              QStringLiteral("Lipat Kipas German Legal (8.5 x 13 in)"),
                              QStringLiteral("F4 (215 x 330 mm)"), QStringLiteral("Folio (210 x 330 mm)")};
    const struct {
        const char* typed;
        const char* picked;  // nullptr: none
    } cases[] = {
        {"Legal", "Legal"},
        {"legal", "Legal"},
        {"LEGAL", "Legal"},
        {"Leg", "Legal"},
        {"Legal E", "Legal Ekstra"},
        {"Letter", "Letter / ANSI A"},
        {"Letter E", "Letter Ekstra"},
        {"Le", "Letter / ANSI A"},
        {"Led", "Ledger / ANSI B"},
        {"A4", "A4"},
        {"A4 E", "A4 Ekstra"},
        {"F4", "F4 (215 x 330 mm)"},
        {"F", "F4 (215 x 330 mm)"},
        {"Fo", "Folio (210 x 330 mm)"},
        {"Lipat", "Lipat Kipas German Legal (8.5 x 13 in)"},
        {"B5", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const int at = PaperEntryTyped(list, QString::fromUtf8(c.typed));
        if (!c.picked) {
            EXPECT_EQ(at, -1) << c.typed;
            continue;
        }
        ASSERT_GE(at, 0) << c.typed;
        EXPECT_EQ(list[at], QString::fromUtf8(c.picked)) << c.typed;
    }
}

// Runs a print dialog; `inSetup` acts in its print setup once it shows, then
// the setup and the dialog are accepted. The printer the dialog returns.
std::unique_ptr<PrintCanvas> PrintThroughSetup(const std::function<void(QDialog* setup)>& inSetup) {
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
        ASSERT_NE(properties, nullptr);
        QTimer::singleShot(0, [&] {
            auto* setup = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr);
            if (inSetup) inSetup(setup);
            setup->accept();
        });
        properties->click();
        dialog->accept();
    });
    return chooseQtPrinter(nullptr, QStringLiteral("RAB"));
}

QPageLayout LayoutOf(const std::unique_ptr<PrintCanvas>& c) {
    auto* qt = dynamic_cast<QtPrintCanvas*>(c.get());
    return qt ? qt->printer()->pageLayout() : QPageLayout();
}

class PaperChoiceDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ForgetChosenPaper();
    }
    void TearDown() override {
        ForgetChosenPaper();
        QDir::setCurrent(old_);
    }
    // The last print was on `size`, `orientation`.
    static void PrintedOn(const QPageSize& size, QPageLayout::Orientation orientation) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(size);
        printer.setPageOrientation(orientation);
        RememberChosenPaper(printer);
    }
    QTemporaryDir dir_;
    QString old_;
};

// After a print on F4 (a size Qt's list lacks) or on Legal, in either
// orientation, "Properti" shows that paper and orientation, and OK there
// prints on them.
TEST_F(PaperChoiceDialog, PropertiShowsThePaperThatWillPrint) {
    const struct {
        QPageSize size;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {F4PageSize(), QPageLayout::Portrait},
        {F4PageSize(), QPageLayout::Landscape},
        {QPageSize(QPageSize::Legal), QPageLayout::Landscape},
        {QPageSize(QPageSize::A4), QPageLayout::Portrait},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.name().toStdString() + (c.orientation == QPageLayout::Landscape ? " landscape" : ""));
        PrintedOn(c.size, c.orientation);
        QPageSize shown;
        bool landscape = false;
        const std::unique_ptr<PrintCanvas> printed = PrintThroughSetup([&](QDialog* setup) {
            auto* papers = setup->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            ASSERT_NE(papers, nullptr);
            shown = papers->currentData().value<QPageSize>();
            auto* across = setup->findChild<QRadioButton*>(QStringLiteral("landscape"));
            ASSERT_NE(across, nullptr);
            landscape = across->isChecked();
        });
        ASSERT_NE(printed, nullptr);
        EXPECT_TRUE(shown.isEquivalentTo(c.size)) << "Properti shows " << shown.name().toStdString();
        EXPECT_EQ(landscape, c.orientation == QPageLayout::Landscape);
        const QPageLayout layout = LayoutOf(printed);
        EXPECT_TRUE(layout.pageSize().isEquivalentTo(c.size)) << "prints on " << layout.pageSize().name().toStdString();
        EXPECT_EQ(layout.orientation(), c.orientation);
    }
}

// "Legal" typed into the paper list picks Legal, "Letter" Letter, "F4" F4,
// as a user picks a paper by its name; the print is on it.
TEST_F(PaperChoiceDialog, APaperNameTypedInTheListPicksThatPaper) {
    const struct {
        const char* typed;
        QPageSize size;
    } cases[] = {
        {"Legal", QPageSize(QPageSize::Legal)},
        {"Letter", QPageSize(QPageSize::Letter)},
        {"F4", F4PageSize()},
        {"A4", QPageSize(QPageSize::A4)},
    };
    for (const bool open : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (open ? ", the list open" : ", the list closed"));
            ForgetChosenPaper();
            QString picked;
            const std::unique_ptr<PrintCanvas> printed = PrintThroughSetup([&](QDialog* setup) {
                auto* papers = setup->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                ASSERT_NE(papers, nullptr);
                papers->setFocus();
                if (open) {
                    // Typed into the open list, taken with Enter.
                    papers->showPopup();
                    QTest::keyClicks(papers->view(), QString::fromLatin1(c.typed));
                    QTest::keyClick(papers->view(), Qt::Key_Return);
                } else {
                    QTest::keyClicks(papers, QString::fromLatin1(c.typed));
                }
                picked = papers->currentText();
            });
            ASSERT_NE(printed, nullptr);
            EXPECT_TRUE(LayoutOf(printed).pageSize().isEquivalentTo(c.size))
                << "picked \"" << picked.toStdString() << "\", prints on "
                << LayoutOf(printed).pageSize().name().toStdString();
        }
    }
}

}  // namespace
