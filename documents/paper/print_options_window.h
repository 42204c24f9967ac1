#pragma once
// The RAB print options window (Form6): print the RAB document set with or
// without the letterhead, and pick the letterhead picture, which is copied
// into the working folder under the company's name.
//
//   CreateForm6();                     // once, at start-up (window order)
//   OpenRabPrintOptions(Form1);        // the "RAB model 1/2" commands, after
//                                      // setting StandardVariant and refreshing
//   // "Cetak": PrintWithKop, ViewMode := 10, then PrintRabDocumentsHook().
//
// While the window exists, the printed letterhead (PrintKop, ViewMode 10)
// is its picture panel as it stands (KopPanelSource, documents/paper/print_frame.h).
//
// The letterhead picker (PickKopPicture) serves the bid letter window too.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QFrame;
class QPushButton;
class QRadioButton;

// Prints the RAB document set in the variant of ViewMode (installed by the
// RAB printing; unset, "Cetak" only sets PrintWithKop and ViewMode).
extern std::function<void()> PrintRabDocumentsHook;

// ---- The letterhead picture ---------------------------------------------------------

// Reads a picture file of any format the program reads (JPEG through
// libjpeg, others through Qt). False with a message when it cannot be read.
bool LoadPictureFile(const QString& path, QImage* out, QString* error = nullptr);

// Copies the chosen letterhead file `source` to KopPicturePath(companyText)
// in the working folder, replacing an existing copy. The new copy is written
// to a temporary file in that folder first and then put in place, so a
// failure leaves the old copy as it was; choosing the file that already is
// the copy changes nothing. False with an Indonesian message in `error` when
// the company text is empty or the file cannot be read or written.
bool CopyKopPicture(const QString& source, const QString& companyText, QString* error = nullptr);

// The letterhead picture of a panel: as large as the label allows with the
// picture's own proportions, centred on the panel's white (FitPictureRect,
// documents/paper/print_frame.h), so that what is shown and printed is the
// picture as drawn, never stretched into the panel's shape.
class KopPictureLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Cari File Kop Surat" of the print options and bid letter windows: the
// hint message, the picture dialog, the chosen picture shown in `picture`
// (in its own proportions), its path in `pathLabel`, and for a ".jpg" file (any letter
// case) the copy under the company text (PerusahaanRec). True when a
// picture was chosen and shown.
bool PickKopPicture(QWidget* window, QLabel* picture, QLabel* pathLabel);

// The hint shown before the picture dialog.
QString KopPickHintText();

// ---- The window -----------------------------------------------------------------------------

class TForm6 : public QWidget {
    Q_OBJECT
public:
    // `mainWindow`: the window that the close handler enables (Form1 when unset).
    explicit TForm6(QWidget* mainWindow = nullptr);

    QFrame* Panel1 = nullptr;              // white, 600 x 130, holds Image2
    QLabel* Image2 = nullptr;              // the letterhead, in its own proportions
    QRadioButton* RadioButton1 = nullptr;  // "Cetak dengan Kop " (chosen at start)
    QRadioButton* RadioButton2 = nullptr;  // "Cetak Tanpa Kop "
    QPushButton* Button1 = nullptr;        // "Cetak"
    QPushButton* Button2 = nullptr;        // "Cari File Kop Surat"
    QLabel* Label8 = nullptr;              // hidden: the path of the picture chosen last

    QPointer<QWidget> MainWindow;

    void FormCreate();
    void FormClose();
    void Button1Click();
    void Button2Click();

    // Loads the company's letterhead picture (company text + ".jpg" in the
    // working folder) into Image2; a missing or unreadable file leaves the
    // picture as it was. False when nothing was loaded.
    bool LoadKopPicture();
    // Shows `image` in Image2 (a null image empties it).
    void SetKopImage(const QImage& image);
    // The panel painted with its picture, at the panel's size in pixels.
    QImage PaintPanel() const;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TForm6* Form6;

// Creates Form6 when it does not exist yet.
void CreateForm6();

// Loads the company's letterhead into Form6, disables `mainWindow` and
// shows Form6 (creating it when needed).
void OpenRabPrintOptions(QWidget* mainWindow);
