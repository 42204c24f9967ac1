#pragma once
// The bid letter window (Form15): the letter data of the open document (its
// first dkPenawaran record), the letter composed in a text view in the
// standard or the PL variant, printed from the view under the letterhead,
// and written as the "Penawaran" workbook.
//
//   Form15 = new TForm15;          // once, at start-up (window order)
//   ShowPenawaranWindow(Form1);    // the "Penawaran" commands, after their checks
//
// Showing the window loads the document's letter into the fields; a
// document without one gets empty fields and the default addressee, so a
// letter never passes from one document to another. The view is emptied
// when another document is open than the one it was composed for.
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "documents/tender/bid_letter.h"

class QCalendarWidget;
class QDate;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TForm8;

class TForm15 : public QWidget {
    Q_OBJECT
public:
    // `mainWindow`: the window that showing disables and closing enables
    // (Form1 when unset).
    explicit TForm15(QWidget* mainWindow = nullptr);

    QLineEdit* Edit1 = nullptr;   // "No Surat"
    QLineEdit* Edit7 = nullptr;   // "Kepada"
    QLineEdit* Edit2 = nullptr;   // "Dinas" (also filled by the agency list)
    QLineEdit* Edit3 = nullptr;   // "Di"
    QLineEdit* Edit4 = nullptr;   // "Masa Berlakunya surat penawaran (hari)", digits only
    QLineEdit* Edit5 = nullptr;   // "No Dok. Pengadaan"
    QLineEdit* Edit6 = nullptr;   // "Tgl No Dok. Pengadaan", filled from the calendar
    QCalendarWidget* DBCalendar1 = nullptr;
    QPushButton* Button7 = nullptr;   // "---": the agency list
    QPushButton* Button1 = nullptr;   // "Simpan"
    QPushButton* Button3 = nullptr;   // "Tampilkan Penawaran Std "
    QPushButton* Button9 = nullptr;   // "Tampilkan Penawaran PL"
    QPushButton* Button4 = nullptr;   // "Cetak dari Tampilan"
    QPushButton* Button6 = nullptr;   // "Ke xls std"
    QPushButton* Button10 = nullptr;  // "Ke xls PL"
    QPushButton* Button5 = nullptr;   // "Cari File Kop Surat"
    QPlainTextEdit* Memo1 = nullptr;  // the letter view
    QFrame* Panel1 = nullptr;         // white, 600 x 130, holds Image2
    QLabel* Image2 = nullptr;         // the letterhead, in its own proportions
    QLabel* Label8 = nullptr;         // hidden: the path of the picture chosen last

    QPointer<QWidget> MainWindow;

    void FormCreate();
    void FormShow();
    void FormClose();
    void LoadPenawaranData();
    void Button1Click();
    void CheckPenawaranValue();
    void ComposePenawaranLetter();
    void Button3Click();
    void Button9Click();
    void Button4Click();
    void Button6Click();
    void Button10Click();
    void ExportPenawaranXls();
    void Button5Click();
    void Button7Click();
    void DBCalendar1Click(const QDate& date);

    // The seven fields as they stand.
    TPenawaranData Data() const;
    // The fields of a document without a letter: the default addressee,
    // everything else empty.
    void ClearFields();
    // Shows `image` in Image2 (a null image empties it).
    void SetKopImage(const QImage& image);
    // The panel painted with its picture, at the panel's size in pixels.
    QImage PaintPanel() const;

    // The text of the message for printing an empty view.
    static QString EmptyViewMsgText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void registerWithAgencyList();
    QPointer<TForm8> agencyList_;
    QString composedFor_;  // the document the view was composed for
};

extern TForm15* Form15;

// Creates Form15 when it does not exist yet.
void CreateForm15();
// Shows Form15 (creating it when needed); its show handler disables
// `mainWindow` and loads the letter.
void ShowPenawaranWindow(QWidget* mainWindow);
