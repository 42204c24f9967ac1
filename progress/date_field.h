#pragma once
// The date fields of the progress windows ("Tanggal Dikerjakan", "Tanggal
// SPMK", "Tgl Pengiriman"). They start empty, as the checks that say "masih
// kosong" expect; an empty field that takes the focus (a click, Tab) gets
// today's date, from which the user types or picks (the calendar) the day.
// Dates are shown as "dd-mm-yyyy".
#include <QDateEdit>

class TDateField : public QDateEdit {
public:
    explicit TDateField(QWidget* parent = nullptr);

    bool isEmpty() const;
    void clearDate();                 // back to the empty state
    void setDays(double days);        // a stored date (days since 30-12-1899); invalid: empty
    double days() const;              // the date shown as whole days; 0 when empty

protected:
    void focusInEvent(QFocusEvent* event) override;
};
