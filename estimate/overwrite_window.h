#pragma once
// The overwrite question of File > "Baru" ("File akan ditimpa?"): shown,
// not modal, when the new document's name belongs to an existing file.
// "Ya" empties that file and opens it, "Tidak" opens it as it is. The
// question remembers the file it asks about, so that an answer given after
// another document was opened in the meantime still acts on that file.
#include <QString>
#include <QWidget>

class TForm1;
class QLabel;
class QPushButton;

class TForm14 : public QWidget {
public:
    explicit TForm14(TForm1* mainWindow = nullptr);

    void setMainWindow(TForm1* mainWindow) { main_ = mainWindow; }

    QLabel* Label1 = nullptr;       // "File akan ditimpa?"
    QPushButton* Button1 = nullptr; // "Ya"
    QPushButton* Button2 = nullptr; // "Tidak"

    // Shows the question about `path`.
    void Ask(const QString& path);
    // The file the question is about ("" when none is pending).
    QString PendingPath() const { return pending_; }

    void Button1Click(); // "Ya": empty the file, open it
    void Button2Click(); // "Tidak": open the file unchanged

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm1* main_ = nullptr;
    QString pending_;
};

extern TForm14* Form14;
