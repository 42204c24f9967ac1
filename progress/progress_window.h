#pragma once
// The progress window (Form24, "Pelaksanaan" > "Progress Report (Laporan
// Kemajuan Proyek)"): realised work per bill item and day, one dkRealisasi
// record per entry; the lists of divisions, items with what remains of
// them, the days worked and the entries; the realised share of the project
// total; and the menus of the progress reports.
//
//   Form24 = new TForm24;           // once, at start-up (after Form19)
//   InstallProgressMenu(Form1);     // mnProgrss: checks, then Form24
//   Form24->Bukaprog();             // reload the progress lists from the document
//   InstallProgressReportMenus(Form24);  // the report outputs
//
// The entries of the outputs (Cetak, Export ke spreadsheet, Export ke pdf)
// are shown by InstallProgressReportMenus(Form24) (progress/report_commands.cpp);
// every output starts with RunProgressOutputHead (progress/output_head.h).
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "ui/scaling.h"

#include "ui/shown_figures.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TDateField;
class TForm1;

class TForm24 : public QMainWindow {
    Q_OBJECT
public:
    TForm24();
    ~TForm24() override;

    // ---- Entry ------------------------------------------------------------------
    TDateField* DateEdit1 = nullptr; // "Tanggal Dikerjakan"
    QLabel* Label1 = nullptr;        // chosen item: analysis code
    QLabel* Label2 = nullptr;        // chosen item: description
    QLabel* Label5 = nullptr;        // chosen item: record position (hidden)
    QLineEdit* Edit3 = nullptr;      // "Volume Dikerjakan"
    QLineEdit* Edit4 = nullptr;      // "Volume Max" (read-only)
    QLineEdit* Edit5 = nullptr;      // "Prosentase Terlaksana" (read-only)
    QLabel* Label3 = nullptr;        // the report period
    QPushButton* Button1 = nullptr;  // "Simpan"
    QPushButton* Button2 = nullptr;  // "Tampilkan Tabel 4  Semua"
    QTableWidget* StringGrid1 = nullptr; // divisions: No, Divisi, Uraian
    QTableWidget* StringGrid2 = nullptr; // items: No, Analisis, Uraian, Volume, vol2*, urut*, Kurang
    QTableWidget* StringGrid3 = nullptr; // days: No, Tanggal 1, Tanggal 2, Title*
    QTableWidget* StringGrid4 = nullptr; // entries: No, Analisis, Uraian, Volume, vol*, Title*, Tanggal
    QProgressBar* ProgressBar1 = nullptr; // hidden; the outputs show the shared bar (platform/work_progress.h)
    QMenu* PopupMenu1 = nullptr;     // of StringGrid4
    QAction* MnHapus4 = nullptr;     // "Hapus"
    // The letterhead of the weekly cover letters: the picture holder Image2
    // in the panel Panel1 (600 x 130), kept out of sight.
    QWidget* Panel1 = nullptr;
    QLabel* Image2 = nullptr;

    // ---- Menus --------------------------------------------------------------------
    QAction* MenuItem1 = nullptr;    // "Data_Utama"
    QAction* MenuItem7 = nullptr;    // "Pengiriman_Material"
    QMenu* mnCetak = nullptr;        // "Cetak"
    QAction* MenuItem6 = nullptr;    //   "Atur tebal garis"
    QAction* MnCHarian = nullptr;    //   "Laporan Harian"
    QAction* MnCMgg = nullptr;       //   "Laporan Mingguan"
    QAction* MenuItem10 = nullptr;   //   "Penjadwalan Proyek/Kurva S"
    QAction* mnSampulC = nullptr;    //   "Sampul"
    QMenu* mnExport = nullptr;       // "Export ke spreadsheet"
    QAction* MnXlHarian = nullptr;   //   "Laporan Harian"
    QAction* MnXlMgg = nullptr;      //   "Laporan Mingguan"
    QAction* MenuItem11 = nullptr;   //   "Penjadwalan Proyek/Kurva S"
    QAction* mnSAmpulxl = nullptr;   //   "Sampul"
    QMenu* Menupdf = nullptr;        // "Export ke pdf"
    QAction* MenuItem4 = nullptr;    //   "Penjadwalan Proyek/Kurva S"
    QAction* mnBahtu = nullptr;      // "Bantuan"

    // Connects an entry to its handler and shows it (and its menu).
    void InstallMenuHandler(QAction* entry, std::function<void()> handler);

    // ---- Operations ----------------------------------------------------------------
    void Bukaprog();   // the progress loader
    void Tampil1();    // divisions
    void Tampil2K();   // items of SelDivisiKode
    void Tampil3();    // days worked
    void Tampil4();    // every entry, and the realised percentage
    void Tam4msql();   // the entries of the chosen day
    void RefreshKurangCell();
    void Bersih();
    void Harian1();    // the daily tables (progress/daily.h)

    // ---- Handlers -------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    // The end of the show: without a realised duration in the main data,
    // its message and the main-data window.
    void AskRealita();
    void FormClose();
    void FormResize();
    void StringGrid1Click();
    void StringGrid2Click();
    void StringGrid3Click();
    void StringGrid3DblClick();
    void StringGrid4Click();
    void Button1Click();  // "Simpan"
    void Button2Click();  // "Tampilkan Tabel 4  Semua"
    void MnHapus4Click(); // "Hapus"
    void Edit4Click();
    void MenuItem1Click(); // "Data_Utama"
    void MenuItem7Click(); // "Pengiriman_Material"
    void MenuItem6Click(); // "Atur tebal garis"
    void mnBahtuClick();   // "Bantuan"
    // The report outputs (progress/report_commands.cpp).
    void MnCHarianClick();    // "Cetak" > "Laporan Harian"
    void MnCMggClick();       // "Cetak" > "Laporan Mingguan"
    void MenuItem10Click();   // "Cetak" > "Penjadwalan Proyek/Kurva S"
    void mnSampulCClick();    // "Cetak" > "Sampul"
    void MnXlHarianClick();   // "Export ke spreadsheet" > "Laporan Harian"
    void MnXlMggClick();      // "Export ke spreadsheet" > "Laporan Mingguan"
    void MenuItem11Click();   // "Export ke spreadsheet" > "Penjadwalan Proyek/Kurva S"
    void mnSAmpulxlClick();   // "Export ke spreadsheet" > "Sampul"
    void MenuItem4Click();    // "Export ke pdf" > "Penjadwalan Proyek/Kurva S"
    // The cover letter of week CurWeek on the weekly report's open job.
    void Pengantar();
    // Loads the company's letterhead picture into Image2 (cleared when
    // there is none); false when it cannot be read.
    bool LoadLetterhead();
    // Panel1 painted into a picture of its size; a null picture when Image2
    // holds no letterhead.
    QImage LetterheadPicture();

    // The main window that opened the window (enabled again on close).
    QPointer<TForm1> MainWindow;
    // The day chosen in the days grid (its date value text).
    QString ChosenDate;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TShownFigures figures_;  // what the tables and labels show of stored figures
    double remaining_ = 0.0;  // what Edit4 shows, as computed
    void sayFiguresOnceShown();
    QString namedDamage_;  // the document and its damaged record last named by Bukaprog
    void buildControls();
    void buildMenus();
    void FillEntryRows(bool onlyChosenDate);
    ScaleLayout layout_;
};

extern TForm24* Form24;

// The volume format of the items grid ("Volume", "Kurang").
QString ProgressVolumeFormat();
// The select-first message of "Hapus".
QString SelectEntryFirstText();

// "Data_Utama": shows the main-data window (which hides the progress window).
void ShowMainDataWindow();
// "Progress Report (Laporan Kemajuan Proyek)" of the main window: an open
// document, the project data, the price up/down percentage and the
// schedule items must pass their checks; then Form24 is shown and the main
// window disabled.
void mnProgrssClick(TForm1* mainWindow);
// Connects mnProgrss of the main window.
void InstallProgressMenu(TForm1* mainWindow);
// Connects and shows the report outputs of the progress window (Cetak,
// Export ke spreadsheet, Export ke pdf).
void InstallProgressReportMenus(TForm24* form);
