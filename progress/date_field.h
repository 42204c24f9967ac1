#pragma once
// The date fields of the progress windows ("Tanggal Dikerjakan", "Tanggal
// SPMK", "Tgl Pengiriman"). The field holds what the user typed, in the
// places of "dd-mm-yyyy": typing writes over the digit at the cursor (Home
// and "08" give the day 08), a selection typed over or deleted is replaced
// or emptied, a paste fills the places from the cursor on. Nothing is put
// back or filled in behind the user's back: an emptied field stays empty
// and a half-typed one stays as typed, so that the save checks can say
// "masih kosong" or "bermasalah". A fast double click (or F4, Alt+Down)
// opens the calendar, from the date shown or from today. An empty field
// is typed from its first place, wherever it was clicked.
//
//   if (f->isEmpty()) ...                 // no digit typed
//   else if (!f->hasDate()) ...           // incomplete or no such day
//   else use(f->date(), f->days());
#include <QDate>
#include <QLineEdit>

class TDateField : public QLineEdit {
public:
    explicit TDateField(QWidget* parent = nullptr);

    bool isEmpty() const;             // no digit in the field
    bool hasDate() const;             // every place typed, and a day of the calendar
    QDate date() const;               // the date typed; invalid unless hasDate()
    void setDate(const QDate& date);  // shows it; an invalid date (or one before 1800) empties the field
    void clearDate();                 // back to the empty field
    void setDays(double days);        // a stored date (days since 30-12-1899); invalid: empty
    double days() const;              // the date as whole days; 0 unless hasDate()
    void showCalendar();              // the calendar under the field; a chosen day becomes the date

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The message of a save whose date field holds an incomplete or impossible
// date (the progress and deliveries windows).
QString DateInvalidText();
