#pragma once
// The concrete-grade converter: K (kg/cm2) to fc' (MPa) and back, with a
// table of common grades on either scale.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm33 : public QWidget {
    Q_OBJECT
public:
    explicit TForm33(QWidget* parent = nullptr);

    QLabel* Label1;             // heading
    QLabel* Label2;             // "K (Kg/m2)"
    QLineEdit* Edit1;           // K to convert
    QPushButton* Button1;       // "=  Fc' (MPa atau N/mm2)"
    QLineEdit* Edit2;           // fc' result (read-only)
    QLabel* Label3;             // "Fc' (MPa atau N/mm2)"
    QLineEdit* Edit3;           // fc' to convert
    QPushButton* Button2;       // "=  K (Kg/m2)"
    QLineEdit* Edit4;           // K result (read-only)
    QTableWidget* StringGrid1;  // the conversion table

    // Which table is shown: true the K table, false the fc' table.
    bool showsKTable() const { return kTableShown_; }
    // Fills the K table (or the fc' table) and notes which one is shown.
    void FillMutuBetonTable(bool kTable = true);

public slots:
    void FormShow();
    void Button1Click();
    void Button2Click();
    void StringGrid1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool kTableShown_ = true;
    bool centred_ = false;
};

extern TForm33* Form33;
