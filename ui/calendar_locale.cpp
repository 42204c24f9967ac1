#include "ui/calendar_locale.h"

#include <QCalendarWidget>
#include <QLocale>

void UseIndonesianCalendar(QCalendarWidget* calendar) {
    if (!calendar) return;
    // A popup is a window of its own and takes no locale from its field.
    calendar->setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
}
