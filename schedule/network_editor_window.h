#pragma once
// The network editor (Form17, "Jalur Kritis(CPM)"): the activities (the
// start, the bill items of sub-division code 0 or 2, the end) with their
// numbers and predecessor lists in one table, and for the activity chosen
// there the activities that may precede it in a second table; every change
// is in the document at once (schedule/network_edit.h). Its menu starts the
// network's outputs: the printed diagram (schedule/network_print.h), the
// diagram on screen (Form32), the bar model as PDF
// (schedule/network_bar_pdf.h) and the start-and-duration editor (Form9,
// durations only, starts fitted to the network when it closes).
//
//   mnCPMClick(Form1);   // checks, then Form17 shown with the main window disabled
//
// Only the activity numbers of the bill items can be edited in the table;
// the start and end rows are fixed.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class DeferredCellEdits;
class QTableWidget;

// Columns of the activity table (0 is the empty indicator column).
constexpr int KegColNomor = 1, KegColKode = 2, KegColUraian = 3, KegColDurasi = 4, KegColMulai = 5,
              KegColRecNo = 6, KegColPendahulu = 7;
// Columns of the predecessor table.
constexpr int PreColNomor = 1, PreColKode = 2, PreColUraian = 3, PreColRecNo = 4, PreColMulai = 5;

class TForm17 : public QWidget {
    Q_OBJECT
public:
    explicit TForm17(QWidget* parent = nullptr);
    ~TForm17() override;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* mnJalur = nullptr;       // "Metode Jalur Kritis(CPM)"
    QAction* mncpmAon = nullptr;    // "Cetakmodel Node dan panah "
    QAction* mnTampil1 = nullptr;   // "Tampilkan Model Node dan Panah"
    QAction* mnexgaris = nullptr;   // "Export Model Batang ke pdf"
    QAction* mnDurasi = nullptr;    // "Ubah_Durasi"
    QAction* mnBantu = nullptr;     // "Bantuan"

    QWidget* Client = nullptr;      // everything below the menu
    QTableWidget* StringGrid1 = nullptr;  // the activities
    QTableWidget* StringGrid2 = nullptr;  // the predecessors offered
    QLabel* Label1 = nullptr;       // "Pilih Kegiatan yang diinginkan"
    QLineEdit* Edit1 = nullptr;     // number of the chosen activity
    QPushButton* Button5 = nullptr; // "Hapus Semua Pendahulu pada Kegiatan ini"
    QLabel* Label2 = nullptr;       // "Pilih Kegiatan Pendahulu (Predecessor)"
    QLineEdit* Edit2 = nullptr;     // number of the chosen predecessor
    QPushButton* Button1 = nullptr; // "Tambahkan"
    QPushButton* Button2 = nullptr; // "Hapus Kegiatan"
    QPushButton* Button3 = nullptr; // "segarkan data"

    // The record position of the activity row last clicked (-1 start, -2
    // end), and the finish week its predecessors must end before.
    int32_t SelectedKegiatanRecNo = 0;
    int32_t PendahuluLimit = 0;

    // The main window, enabled again when this window closes.
    QPointer<QWidget> MainWindow;
    // Shows a help topic (the program installs the help window).
    std::function<void(int topic)> ShowHelp;

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void FillKegiatanGrid();
    // FillKegiatanGrid, the chosen activity staying the current row.
    void RefillKeepingRow();
    void FillPendahuluChoices();
    void StringGrid1Click(int row);
    void StringGrid2Click(int row);
    // Checks and stores a number typed into column 1 of `row`.
    void StringGrid1ValidateEntry(int row, int col, const QString& oldText, const QString& newText);
    void Button1Click();   // "Tambahkan"
    void Button2Click();   // "Hapus Kegiatan"
    void Button3Click();   // "segarkan data"
    void Button5Click();   // "Hapus Semua Pendahulu pada Kegiatan ini"
    void mncpmAonClick();
    void mnTampil1Click();
    void mnexgarisClick();
    void mnDurasiClick();
    void mnBantuClick();

    // Can the cell be edited? Column 1 of a bill item's row only.
    bool IsEditableCell(int row, int col) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void buildActivityGrid();
    void buildChoices();
    void buildPredecessorGrid();
    void connectGrids();
    void connectCommands();
    // The number edits, checked once their editor has closed; closing the
    // window stores one still open first.
    DeferredCellEdits* edits_ = nullptr;
};

extern TForm17* Form17;

// Creates Form17 when it does not exist yet (start-up), and connects the
// start-and-duration editor's return to it.
void CreateForm17();
