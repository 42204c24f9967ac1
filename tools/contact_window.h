#pragma once
// The contact window: the program's name and what it is for.
#include <QWidget>

class QLabel;
class QPlainTextEdit;

class TForm11 : public QWidget {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    QLabel* Label1;          // large heading letter
    QPlainTextEdit* Memo1;   // the text (read-only)
    QLabel* Label2;          // underlined line at the bottom

    // The texts the window shows (filled when it is shown).
    static QString HeadingText();
    static QString MemoText();
    static QString BottomText();

public slots:
    void Label2MouseEnter();
    void Label2MouseLeave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    bool centred_ = false;
};

extern TForm11* Form11;
