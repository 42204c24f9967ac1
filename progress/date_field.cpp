/*
 * A line edit masked to dd-MM-yyyy that turns its text into a QDate or a stored day number and
 * back. Only a fully typed date after kNoDate counts as a date. isEmpty (no digit typed), hasDate
 * (a readable date) and date() give the states a save check tells apart. setDate and setDays write
 * through the same format and empty the field when given anything out of range. The calendar popup
 * writes its chosen day back through setDate.
 */
#include "progress/date_field.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/records.h"
#include "platform/application.h"
#include "ui/calendar_locale.h"

namespace {
// The day before the first a field can hold: a stored date up to it stands
// for "no date" and shows as an empty field.
const QDate kNoDate(1800, 1, 1);
// Used both to read and to write the text, and matches the mask's two, two and four digit places.
const QString kFormat = QStringLiteral("dd-MM-yyyy");
}  // namespace

QString DateInvalidText() {
    return QStringLiteral("Tanggal bermasalah. Tulis tanggal sebagai hari-bulan-tahun, misalnya 08-12-2026.");
}

TDateField::TDateField(QWidget* parent) : QLineEdit(parent) {
    // "_" marks the places still to type.
    setInputMask(QStringLiteral("99-99-9999;_"));
    setToolTip(QStringLiteral("Klik Cepat 2x untuk mengganti tanggal"));
    clearDate();
}

bool TDateField::isEmpty() const {
    // Only a digit marks a typed place, so the mask's separators and blanks never make the field
    // non-empty.
    for (const QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

bool TDateField::hasDate() const { return date().isValid(); }

QDate TDateField::date() const {
    // hasAcceptableInput stays false until every digit place of the mask is filled, so a
    // half-typed field reads as no date.
    if (!hasAcceptableInput()) return {};
    const QDate d = QDate::fromString(text(), kFormat);
    // "31-02-2026" parses to an invalid date and "01-01-1800" equals kNoDate, so both give
    // QDate().
    return d.isValid() && d > kNoDate ? d : QDate();
}

void TDateField::setDate(const QDate& date) {
    // A year above 9999 cannot fit the four year places of the mask, so it empties the field like
    // an invalid date.
    if (date.isValid() && date > kNoDate && date.year() <= 9999)
        setText(date.toString(kFormat));
    else
        clearDate();
}

void TDateField::clearDate() {
    setText(QString());
    setCursorPosition(0);
}

void TDateField::setDays(double days) { setDate(DaysToDate(days)); }

double TDateField::days() const {
    const QDate d = date();
    return d.isValid() ? DateToDays(d) : 0.0;
}

void TDateField::showCalendar() {
    if (isReadOnly() || !isEnabled()) return;
    auto* calendar = new QCalendarWidget(this);
    // The popup closes when the user clicks outside it, and WA_DeleteOnClose then deletes it, so
    // each opening builds a new calendar.
    calendar->setWindowFlags(Qt::Popup);
    UseIndonesianCalendar(calendar);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    // The earliest pick is the first day setDate accepts, so any clicked day is kept.
    calendar->setMinimumDate(kNoDate.addDays(1));
    calendar->setSelectedDate(hasDate() ? date() : QDate::currentDate());
    QObject::connect(calendar, &QCalendarWidget::clicked, this, Guarded([this, calendar](const QDate& d) {
        setDate(d);
        calendar->close();
    }));
    // activated covers a day chosen from the keyboard with Enter, and clicked covers a mouse pick;
    // both close the popup.
    QObject::connect(calendar, &QCalendarWidget::activated, this, Guarded([this, calendar](const QDate& d) {
        setDate(d);
        calendar->close();
    }));
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

void TDateField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // An empty field is typed from its first place, wherever it was entered.
    if (isEmpty()) setCursorPosition(0);
}

void TDateField::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (isEmpty()) setCursorPosition(0);
}

void TDateField::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the left button opens the calendar; other buttons keep the line edit's own double-click
    // handling.
    if (event->button() == Qt::LeftButton) {
        RunGuarded([this] { showCalendar(); });
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void TDateField::keyPressEvent(QKeyEvent* event) {
    const bool open = (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
                      (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (open) {
        RunGuarded([this] { showCalendar(); });
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
