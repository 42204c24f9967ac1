#include "progress/date_field.h"

#include "core/records.h"

namespace {
// The lowest date stands for "no date"; it shows as a blank.
const QDate kNoDate(1800, 1, 1);
}  // namespace

TDateField::TDateField(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kNoDate);
    setSpecialValueText(QStringLiteral(" "));
    setToolTip(QStringLiteral("Klik Cepat 2x untuk mengganti tanggal"));
    clearDate();
}

bool TDateField::isEmpty() const { return date() == minimumDate(); }

void TDateField::clearDate() { setDate(minimumDate()); }

void TDateField::setDays(double days) {
    const QDate d = DaysToDate(days);
    if (d.isValid() && d > minimumDate())
        setDate(d);
    else
        clearDate();
}

double TDateField::days() const { return isEmpty() ? 0.0 : DateToDays(date()); }

void TDateField::focusInEvent(QFocusEvent* event) {
    if (isEmpty()) setDate(QDate::currentDate());
    QDateEdit::focusInEvent(event);
}
