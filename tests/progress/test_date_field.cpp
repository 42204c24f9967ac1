// The progress windows' date field on its own: what it reads from the
// places typed, stored dates shown and read back, and the calendar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>

#include "core/records.h"
#include "progress/date_field.h"

TEST(DateField, ReadsOnlyAWholeRealDate) {
    struct Case {
        const char* typed;
        bool empty;
        QDate date;  // invalid: no date
    } cases[] = {
        {"", true, {}},
        {"08-12-2026", false, QDate(2026, 12, 8)},
        {"08122026", false, QDate(2026, 12, 8)},
        {"08-12-20", false, {}},
        {"8-12-2026", false, {}},   // the day needs its two places
        {"29-02-2024", false, QDate(2024, 2, 29)},
        {"29-02-2023", false, {}},
        {"00-01-2024", false, {}},
        {"01-01-1800", false, {}},  // the stored "no date"
    };
    for (const Case& c : cases) {
        TDateField f;
        f.show();
        QApplication::setActiveWindow(&f);
        // clicked at its right end: typing still starts at the first place
        QTest::mouseClick(&f, Qt::LeftButton, Qt::NoModifier, QPoint(f.width() - 4, f.height() / 2));
        QTest::keyClicks(&f, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.isEmpty(), c.empty) << c.typed;
        EXPECT_EQ(f.date(), c.date) << c.typed;
        EXPECT_EQ(f.hasDate(), c.date.isValid()) << c.typed;
        EXPECT_EQ(f.days(), c.date.isValid() ? DateToDays(c.date) : 0.0) << c.typed;
    }
}

TEST(DateField, StoredDatesShowAndReadBack) {
    TDateField f;
    EXPECT_TRUE(f.isEmpty());
    f.setDays(DateToDays(QDate(2024, 3, 4)));
    EXPECT_EQ(f.text(), QStringLiteral("04-03-2024"));
    EXPECT_EQ(f.days(), DateToDays(QDate(2024, 3, 4)));
    f.setDays(DateToDays(QDate(1800, 1, 1)));  // the stored "no date"
    EXPECT_TRUE(f.isEmpty());
    f.setDate(QDate(2024, 3, 4));
    f.clearDate();
    EXPECT_TRUE(f.isEmpty());
    EXPECT_FALSE(f.hasDate());
}

TEST(DateField, ADoubleClickOpensTheCalendarWhoseDayIsTaken) {
    TDateField f;
    f.show();
    f.setDate(QDate(2024, 3, 4));
    QTest::mouseDClick(&f, Qt::LeftButton);
    auto* calendar = f.findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 4));
    emit calendar->clicked(QDate(2024, 3, 9));
    EXPECT_EQ(f.date(), QDate(2024, 3, 9));
    EXPECT_FALSE(calendar->isVisible());
}
