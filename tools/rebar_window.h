#pragma once
// The rebar table: weight and price of a bar of a given diameter and length,
// the length that a weight of bars makes, and a reference table of bar
// weights and prices for 1 to 21 mm in lengths of 1 m and 12 m.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm22 : public QWidget {
    Q_OBJECT
public:
    explicit TForm22(QWidget* parent = nullptr);

    QLineEdit* Edit8;    // "Diameter Besi Tulangan (mm)"
    QLineEdit* Edit9;    // "Panjang (m)"
    QLineEdit* Edit11;   // "Harga per kg"
    QLineEdit* Edit10;   // "Berat Besi Tulangan (kg)" (read-only)
    QLineEdit* Edit12;   // "Total" (read-only)
    QLineEdit* Edit13;   // "Berat Besi Total (kg)"
    QLineEdit* Edit14;   // the length found (read-only), followed by "m"
    QPushButton* Button8;   // "Bersih"
    QPushButton* Button9;   // "Cari Berat, Harga Besi"
    QPushButton* Button10;  // "Segarkan Tabel"
    QPushButton* Button11;  // "Cari panjang Besi"
    QTableWidget* StringGrid2;

    // The number field entered last (8, 9, 11 or 13): decides what Enter does.
    int BesiActiveField = 8;

    void FillBesiTable();

public slots:
    void Button9Click();
    void Button11Click();
    void Button8Click();
    void Button10Click();
    void StringGrid2Click();
    void FormShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Edit12Enter();  // Enter in a number field, by BesiActiveField
    bool centred_ = false;
};

extern TForm22* Form22;
