#pragma once
// The material deliveries window (Form25, the progress window's
// "Pengiriman_Material"): the need of every material of the bill, what is
// still to come, and one dkPengiriman record per material and day
// (progress/records.h: AppendPengiriman, FreePengiriman).
//
//   Form25 = new TForm25;      // once, at start-up
//   ShowDeliveriesWindow();     // the menu command; hides the progress window
//
// The lists are those of the progress loader (TForm24::Bukaprog), run again
// after every change; the material need is the material recapitulation
// (BuildRekapMaterial, RekapList).
#include <QWidget>

#include "core/records.h"
#include "ui/scaling.h"

#include "ui/shown_figures.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;
class TDateField;

class TForm25 : public QWidget {
    Q_OBJECT
public:
    TForm25();
    ~TForm25() override;

    TDateField* DateEdit1 = nullptr;  // "Tgl Pengiriman"
    QLabel* Label1 = nullptr;         // chosen material code ("Kode Material")
    QLabel* Label2 = nullptr;         // chosen material name
    QLineEdit* Edit3 = nullptr;       // "Volume Dikirim"
    QLineEdit* Edit4 = nullptr;       // "Volume Max" (read-only)
    QLabel* Label3 = nullptr;         // the report period (set by the progress loader)
    QPushButton* Button1 = nullptr;   // "Simpan pengiriman material"
    QPushButton* Button2 = nullptr;   // "Bantuan"
    QTableWidget* StringGrid1 = nullptr; // materials: No, Kode, Uraian, Volume, Satuan, Title*, Kurang
    QTableWidget* StringGrid3 = nullptr; // dates: No, Tanggal1, Tanggal2, Title*
    QTableWidget* StringGrid4 = nullptr; // deliveries: No, Kode, Uraian, Volume, vol1*, tam4urut*, Tanggal, urut*
    QMenu* PopupMenu1 = nullptr;      // of StringGrid4
    QAction* MenuItem1 = nullptr;     // "Hapus"

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void Tampil1();
    void Tampil3();
    void Tampil4();
    void Tam4msql();
    void FillPengirimanRow(const TVorb& delivery, int number);
    void RefreshMaterialKurang();
    void StringGrid1Click();
    void StringGrid3Click();
    void StringGrid3DblClick();
    void Edit4Click();
    void Button1Click();   // "Simpan pengiriman material"
    void MenuItem1Click(); // "Hapus"
    void Button2Click();   // "Bantuan"
    void Bersih();

    // The day chosen in the dates grid (its day number).
    QString ChosenDay;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TShownFigures figures_;  // what the tables and labels show of stored figures
    double remaining_ = 0.0;  // what Edit4 shows, as computed
    void buildControls();
    ScaleLayout layout_;
};

extern TForm25* Form25;

// The number format of the need and "Kurang" columns.
QString DeliveryAmountFormat();
// The save's messages.
QString VolumeEmptyText();        // "volume masih kosong"
QString DeliveryExceededText();   // "Volume material yang dikirim sudah melebihi ..."
QString AlreadyDeliveredText();   // "Material sudah dikirim pada tanggal tersebut...."

// "Pengiriman_Material": shows Form25 (creating it when needed).
void ShowDeliveriesWindow();
