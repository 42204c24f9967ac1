#pragma once
// The lump-sum window of one bill item (Form4): the labour, material or
// equipment part of the item's price, its volume and total, the resources
// with their quantities (filled by the popup commands of the bill table),
// and the subcontract percentage "SubKon" applied to the price and the
// total ("Ok"). It stores nothing and never disables the main window.
//
//   OpenBoronganItem(Form1, BoronganGroup::Material);  // "Borongan Material"
#include <QString>
#include <QWidget>
#include <optional>

#include "documents/recap/borongan_item.h"

#include "ui/shown_figures.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TForm1;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    QLabel* Label4 = nullptr;      // analysis code and description of the item
    QLabel* Label1 = nullptr;      // "Harga"
    QLineEdit* Edit1 = nullptr;    // the price the percentage applies to
    QLabel* Label10 = nullptr;     // "/ unit (share %)"
    QLabel* Label2 = nullptr;      // "Volume"
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;      // "Total"
    QLineEdit* Edit3 = nullptr;    // disabled
    QLabel* Label5 = nullptr;      // "SubKon"
    QLineEdit* Edit4 = nullptr;    // the percentage, "80" at start
    QLabel* Label7 = nullptr;      // "%"
    QPushButton* Button1 = nullptr;  // "Ok"
    QLabel* Label6 = nullptr;      // "Harga Satuan"
    QLineEdit* Edit5 = nullptr;
    QLabel* Label8 = nullptr;      // "Harga Total"
    QLineEdit* Edit6 = nullptr;
    QTableWidget* StringGrid1 = nullptr;  // "Kode", "Uraian", "Volume", "Satuan"

    void FormCreate();
    void FormShow();
    void Button1Click();

    // Fills the window for an item (caption, labels, fields, rows and width).
    void Fill(BoronganGroup group, const TVorb& item, const QString& volumeText,
              const TBoronganItem& b, int mainWidth);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TShownFigures figures_;  // what the tables and labels show of stored figures
    double harga_ = 0.0, total_ = 0.0;  // what Edit1 and Edit3 show, as computed
};

extern TForm4* Form4;

// An amount typed or shown in a field: the text as a number in the locale's
// notation; when it does not read so, the same without the thousands
// separators of the money format. No value for a text without a number.
std::optional<double> ReadAmountText(const QString& text);

// The three popup commands of the bill table ("Borongan Tenaga Kerja",
// "Borongan Material", "Borongan Alat"): nothing on an empty table; a
// sub-division heading or a remark row gets its message; otherwise the lump
// sum of the selected item is computed into Form4, which is shown (the
// failure message instead when it cannot be computed).
void OpenBoronganItem(TForm1* form1, BoronganGroup group);
