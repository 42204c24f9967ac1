#pragma once
// The two-operand calculator: each operand has its own keypad, four
// operation buttons combine the first operand with the second into the
// result field, and a red label shows the result with thousands grouped.
#include <QWidget>

#include "tools/calc_logic.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TForm18 : public QWidget {
    Q_OBJECT
public:
    explicit TForm18(QWidget* parent = nullptr);

    QLineEdit* Edit3;   // first operand
    QLineEdit* Edit4;   // second operand
    QLineEdit* Edit5;   // result as plain text, or an error text
    QLabel* Label1;     // the result, grouped, on red

    // left keypad (first operand)
    QPushButton* Button1;   // 7
    QPushButton* Button2;   // 8
    QPushButton* Button3;   // 9
    QPushButton* Button6;   // 4
    QPushButton* Button7;   // 5
    QPushButton* Button8;   // 6
    QPushButton* Button11;  // 1
    QPushButton* Button12;  // 2
    QPushButton* Button13;  // 3
    QPushButton* Button16;  // 0
    QPushButton* Button17;  // +/-
    QPushButton* Button18;  // ,
    QPushButton* Button28;  // Bersih
    QPushButton* Button31;  // V   V
    // right keypad (second operand)
    QPushButton* Button4;   // 7
    QPushButton* Button5;   // 8
    QPushButton* Button9;   // 9
    QPushButton* Button10;  // 4
    QPushButton* Button14;  // 5
    QPushButton* Button15;  // 6
    QPushButton* Button19;  // 1
    QPushButton* Button20;  // 2
    QPushButton* Button21;  // 3
    QPushButton* Button22;  // 0
    QPushButton* Button23;  // +/-
    QPushButton* Button30;  // ,
    QPushButton* Button29;  // Bersih
    QPushButton* Button32;  // V   V
    // operations
    QPushButton* Button24;  // /
    QPushButton* Button25;  // x
    QPushButton* Button26;  // -
    QPushButton* Button27;  // +

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button16Click();
    void Button4Click();
    void Button5Click();
    void Button9Click();
    void Button10Click();
    void Button14Click();
    void Button15Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();
    void Button17Click();
    void Button23Click();
    void Button18Click();
    void Button30Click();
    void Button28Click();
    void Button29Click();
    void Button31Click();
    void Button32Click();
    void Button24Click();
    void Button25Click();
    void Button26Click();
    void Button27Click();
    void Edit3Change();
    void Edit5Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void appendDigit(QLineEdit* edit, char digit);
    void toggleSign(QLineEdit* edit);
    void appendDecimal(QLineEdit* edit);
    void operate(CalcOp op);
    // Edit3KeyPress / Edit4KeyPress; true when the key is dropped.
    bool operandKeyPress(QLineEdit* edit, QKeyEvent* key);

    QString lastValidEdit3_;
    bool centred_ = false;
};

extern TForm18* Form18;
