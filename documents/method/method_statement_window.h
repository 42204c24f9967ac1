#pragma once
// The method-statement viewer (Form16, "Metode Pelaksanaan"): the method
// statement of the project assembled by the main window's "Cetak" >
// "Metode Pelaksanaan" (documents/method/method_statement.h), printed as the view
// shows it ("Cetak") or copied to the clipboard for a word processor
// ("Salin ke Pengolah kata"). The main window is disabled while it is open.
//
//   MetodeStatementCommand(Form1);   // TForm1.mnMetodecClick
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class TForm1;

class TForm16 : public QWidget {
    Q_OBJECT
public:
    explicit TForm16(QWidget* parent = nullptr);
    ~TForm16() override;

    QPushButton* Button1 = nullptr;  // "Cetak"
    QPushButton* Button2 = nullptr;  // "Salin ke Pengolah kata"
    QPlainTextEdit* Memo1 = nullptr;

    void FormCreate();
    void FormShow();
    void FormClose();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

extern TForm16* Form16;

// "Cetak" > "Metode Pelaksanaan": no division in the bill gives the no-data
// message; the schedule check must pass; then the statement fills Memo1
// (one message lists the missing method-statement files), Form16 is shown
// and the main window disabled.
void MetodeStatementCommand(TForm1* form1);
