#pragma once
// The geometry calculator for quantity take-off: area and perimeter of a
// rectangle, a circle and a triangle by its three sides, and the third side
// of a triangle by the law of cosines or of sines. Each tool is drawn as its
// shape with the input fields on its sides. Pi is 22/7 throughout.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm23 : public QWidget {
    Q_OBJECT
public:
    explicit TForm23(QWidget* parent = nullptr);

    // rectangle
    QLineEdit* Edit1;       // side at the left
    QLineEdit* Edit2;       // side at the top
    QPushButton* Button1;   // "Luas/Keliling"
    // circle
    QLineEdit* Edit5;       // "Diameter"
    QPushButton* Button2;   // "Luas/Keliling"
    // triangle by its sides
    QLineEdit* Edit9;       // side "C"
    QLineEdit* Edit10;      // side "B"
    QLineEdit* Edit11;      // side "A"
    QPushButton* Button4;   // "Luas/Keliling"
    // shared results of the three area tools
    QLineEdit* Edit3;       // "Luas" (red)
    QLineEdit* Edit4;       // "Keliling" (yellow)
    // law of cosines
    QLineEdit* Edit15;      // side a
    QLineEdit* Edit17;      // side b
    QLineEdit* Edit19;      // angle between them, degrees
    QLineEdit* Edit16;      // the third side
    QPushButton* Button6;   // "Panjang sisi"
    // law of sines
    QLineEdit* Edit18;      // a side
    QLineEdit* Edit21;      // the angle opposite it
    QLineEdit* Edit22;      // the angle opposite the side sought
    QLineEdit* Edit20;      // the side sought
    QPushButton* Button7;   // "Panjang sisi"

public slots:
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button6Click();
    void Button7Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool centred_ = false;
};

extern TForm23* Form23;
