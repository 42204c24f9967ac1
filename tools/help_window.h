#pragma once
// The help window: short usage instructions for the part of the program
// chosen by HelpTopic (core/globals.h), filled each time the window is shown.
#include <QWidget>

#include "ui/scaling.h"

class QLabel;
class QPlainTextEdit;

class TForm26 : public QWidget {
    Q_OBJECT
public:
    explicit TForm26(QWidget* parent = nullptr);

    QLabel* Label29;          // heading
    QPlainTextEdit* Memo1;    // the instructions (read-only)

    // Clears the text and fills it for HelpTopic.
    void FillHelpText();

public slots:
    void FormShow();
    void FormResize();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    ScaleLayout layout_;
};

extern TForm26* Form26;
