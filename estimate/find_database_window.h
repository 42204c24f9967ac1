#pragma once
// The find-database window: shown at start-up when the price and analysis
// database is missing (the main window stays disabled). The user either
// picks a database file, which is copied under the database file name into
// the working folder where start-up looks for it, or has an empty database
// created there. Both end the program, as does closing the window; the
// next start finds the database.
#include <QString>
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;

// The texts of the window.
QString MissingDbNoticeText();   // followed directly by DbFileName
QString LocateDbCaption();       // caption of Button4
QString DbFilter();              // filter of the file question
QString WrongDbFileMsgText();    // the picked file is not named like the database
QString DbReadyMsgText();        // the database is in place; start again

// Where start-up looks for the database: DbFileName in the working folder.
QString DbTargetPath();
// Copies `source` to DbTargetPath(), replacing a file there only as a whole
// once the copy is complete; the file that is already there is left as it
// is. Throws TFileError.
void CopyDatabaseInto(const QString& source);
// Creates an empty database DbFileName in the working folder; an existing
// file is left as it is. Throws TFileError.
void CreateEmptyDatabase();

class TFCariDb : public QWidget {
public:
    TFCariDb();

    QPlainTextEdit* Memo2 = nullptr; // the notice
    QPushButton* Button4 = nullptr;  // locate a database
    QPushButton* Button5 = nullptr;  // "Buat Databe baru"

    void FormShow();
    void FormClose();
    void Button4Click();
    void Button5Click();

    // How the window ends the program: TerminateApplication (estimate/startup.h)
    // unless replaced.
    void setTerminate(std::function<void()> terminate) { terminate_ = std::move(terminate); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Terminate();
    std::function<void()> terminate_;
    bool ending_ = false;
};

extern TFCariDb* FCariDb;
