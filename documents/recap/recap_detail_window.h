#pragma once
// The recap detail window (Form13, "Rincian Rekapitulasi"): every bill item
// whose analysis uses one resource of a recapitulation, with the item's
// volume, the coefficient and their product (documents/recap/recap_detail.h),
// printed or saved as a workbook. The recapitulation window fills Label5
// (code) and Label6 (description), shows this window and hides itself;
// closing this window shows the recapitulation window again.
#include <QWidget>

#include "documents/recap/recap_detail.h"

#include "ui/shown_figures.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TForm13 : public QWidget {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);
    ~TForm13() override;

    QLabel* Label8 = nullptr;   // "Kode :"
    QLabel* Label5 = nullptr;   // the resource code
    QLabel* Label7 = nullptr;   // "Uraian :"
    QLabel* Label6 = nullptr;   // its description
    QPushButton* Button1 = nullptr;  // "Cetak"
    QPushButton* Button2 = nullptr;  // "Simpan ke Excel"
    QTableWidget* StringGrid1 = nullptr;

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormResize();
    void Tampil1();
    void Button1Click();
    void Button2Click();

    TRekapDetailDoc Document() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TShownFigures figures_;  // what the tables and labels show of stored figures
    void setColumnWidths();
};

extern TForm13* Form13;
