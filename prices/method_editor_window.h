#pragma once
// The method-statement editor (Form28): the text file of one analysis's
// method statement (prices/method_files.h) in a memo. Form3's "Metode
// Pelaksanaan" leaves the file's path in TempText and shows the window; the
// show handler disables Form3, takes the path and reads every line of the
// file into the memo; " Simpan" replaces the file with the memo's lines and
// shows "Data sudah tersimpan."; closing enables Form3 again.
//
// The editor always saves to the file it read when it was shown, whatever
// TempText holds afterwards; when that file could not be read, nothing is
// saved over it.
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TForm28 : public QWidget {
    Q_OBJECT
public:
    explicit TForm28(QWidget* parent = nullptr);
    ~TForm28() override;

    QPushButton* Button2 = nullptr;  // " Simpan"
    QPlainTextEdit* Memo1 = nullptr; // the text

    // The file the editor works on (empty until shown, or when it could not
    // be read).
    QString FilePath() const { return path_; }

    void FormShow();
    void FormClose();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString path_;
    QStringList readLines_, readEnds_;  // the file's lines and their ends as read
};

extern TForm28* Form28;
TForm28* Form28Instance();

QString MetodeSavedText();       // "Data sudah tersimpan."
QString MetodeNotLoadedMsgText(); // the file was not read: nothing saved
