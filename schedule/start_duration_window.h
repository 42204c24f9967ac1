#pragma once
// The start-and-duration editor (Form9): the counted bill items (SubDivisi 0
// or 2) with their duration and start in weeks, both edited in place; every
// accepted edit is in the document at once (schedule/start_duration.h).
//
// Opened three ways, each with its opener disabled:
//   mnBuatTSClick(Form1);   // popup "Perbaharui Mulai dan Durasi" of the bill table;
//                           // the schedule check runs the same command
//   ShowForm9FromNetwork(Form17);   // the network editor's "Ubah_Durasi"
// Closing it enables the opener again: the main window after its item table
// is refilled; or, when opened from the network editor (DurasiFromCpm 1),
// after the network has been recomputed with the new durations, the items'
// starts moved to fit it and the document read again. The network code
// installs Form9Network for that; when its computation fails, the starts are
// left as they are.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/records.h"

class DeferredCellEdits;
class QTableWidget;
class TForm1;

// 1 while Form9 was opened from the network editor (only the durations are
// offered, and closing it fits the starts to the network); 0 otherwise.
extern uint8_t DurasiFromCpm;

// The network editor's side of Form9's close, installed by the network code.
struct TForm9NetworkSeam {
    // Recomputes the network (ComputeCpmNetwork) with the items' current
    // durations. True with the activity list (KegiatanList) in `activities`;
    // false when the computation stopped with its own message.
    std::function<bool(std::vector<TVorb>& activities)> RecomputeNetwork;
    // After the document has been read again: refill the network editor's
    // activity grid (FillKegiatanGrid).
    std::function<void()> RefillEditor;
};
extern TForm9NetworkSeam Form9Network;

class TForm9 : public QWidget {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);
    ~TForm9() override;

    // Columns: 1 "No", 2 "Kode", 3 "Uraian", 4 "Durasi", 5 "Mulai", 6 the
    // item's record position (hidden); column 0 is empty and hidden.
    QTableWidget* StringGrid1 = nullptr;

    // The main window (Form1 when unset) and the network editor that opened
    // it; the one it returns to is enabled on close.
    QPointer<QWidget> MainWindow;
    QPointer<QWidget> NetworkEditor;

    void FormCreate();
    void FormShow();
    void Tampil4();
    void FormClose();
    void FormResize();
    // Checks and stores the edit of cell (row, col) that ended with `newText`.
    void StringGrid1ValidateEntry(int row, int col, const QString& oldText, const QString& newText);


protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The cell edits, checked once their editor has closed; closing the
    // window stores one still open first.
    DeferredCellEdits* edits_ = nullptr;
};

extern TForm9* Form9;

// Creates Form9 when it does not exist yet (start-up, in the window order).
void CreateForm9();

// "Perbaharui Mulai dan Durasi": shows Form9 and disables the main window.
void mnBuatTSClick(TForm1* mainWindow);

// The network editor's "Ubah_Durasi" after its own checks: DurasiFromCpm :=
// 1, the editor disabled, Form9 shown.
void ShowForm9FromNetwork(QWidget* networkEditor);
