#pragma once
// The calendars of the date fields speak Indonesian, as the dialogs do:
// month and day names ("Maret", "Senin") from the Indonesian locale. Only
// the calendar takes it; the fields keep the program's own date formats.
//
//   UseIndonesianCalendar(dateEdit->calendarWidget());
//   UseIndonesianCalendar(new QCalendarWidget(field));   // a popup of our own
class QCalendarWidget;

void UseIndonesianCalendar(QCalendarWidget* calendar);
