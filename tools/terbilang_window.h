#pragma once
// The number-to-words window: a typed number is shown with its thousands
// grouped and in Indonesian words (Terbilang, core/textutil.h).
#include <QWidget>

#include "ui/scaling.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TForm21 : public QWidget {
    Q_OBJECT
public:
    explicit TForm21(QWidget* parent = nullptr);

    QLabel* Label1;          // "Masukkan Angka"
    QLineEdit* Edit1;        // the number as typed
    QLabel* Label2;          // the number grouped, "###,##0"
    QPushButton* Button1;    // "Terbilang"
    QPlainTextEdit* Memo1;   // the words

public slots:
    void Button1Click();
    void Edit1Change();
    void FormResize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool Edit1KeyPress(QKeyEvent* key);  // true when the key is dropped
    ScaleLayout layout_;
    bool centred_ = false;
};

extern TForm21* Form21;
