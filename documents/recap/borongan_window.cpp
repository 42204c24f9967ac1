/*
 * Builds and drives Form4, the lump-sum window. The constructor places the widgets at fixed design
 * positions. OpenBoronganItem reads the selected row of the main window's StringGrid4, turns away
 * heading and remark rows and finds the item in RabItems by the RecNo in column 14. It then
 * computes the item's lump sum and passes it to Fill, which loads the fields and the resource
 * rows. Fill keeps the computed price and total in harga_ and total_, so Button1Click can apply
 * the SubKon percentage to them even when the fields show a figure too wide to read. figures_
 * starts a new opening with each Fill.
 */
#include "documents/recap/borongan_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTableWidget>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/numfmt.h"
#include "estimate/main_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "ui/grid_util.h"
#include "ui/numfield.h"

// Cleared by the destructor; OpenBoronganItem does nothing while it is null.
TForm4* Form4 = nullptr;

namespace {

constexpr Design dLabel4{8, 8, 384, 21};
constexpr Design dLabel1{8, 36, 60, 21}, dEdit1{70, 34, 120, 24}, dLabel10{194, 36, 200, 21};
constexpr Design dLabel2{8, 64, 60, 21}, dEdit2{70, 62, 120, 24};
constexpr Design dLabel3{8, 92, 60, 21}, dEdit3{70, 90, 120, 24};
constexpr Design dLabel5{8, 124, 60, 21}, dEdit4{70, 122, 50, 24}, dLabel7{124, 124, 16, 21},
    dButton1{150, 120, 60, 28};
constexpr Design dLabel6{8, 156, 90, 21}, dEdit5{100, 154, 120, 24};
constexpr Design dLabel8{8, 184, 90, 21}, dEdit6{100, 182, 120, 24};
constexpr Design dGrid{0, 214, 400, 206};
constexpr int kDesignWidth = 400, kDesignHeight = 420;

// Grid columns.
constexpr int ColKode = 1, ColUraian = 2, ColVolume = 3, ColSatuan = 4;

}  // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window) {
    resize(kDesignWidth, kDesignHeight);
    auto label = [this](const QString& text, const Design& d) {
        auto* l = new QLabel(text, this);
        Place(l, d);
        return l;
    };
    auto edit = [this](const Design& d) {
        auto* e = new QLineEdit(this);
        Place(e, d);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    Label4 = label(QString(), dLabel4);
    Label1 = label(QStringLiteral("Harga"), dLabel1);
    Edit1 = edit(dEdit1);
    Label10 = label(QStringLiteral("%"), dLabel10);
    Label2 = label(QStringLiteral("Volume"), dLabel2);
    Edit2 = edit(dEdit2);
    Label3 = label(QStringLiteral("Total"), dLabel3);
    Edit3 = edit(dEdit3);
    Edit3->setEnabled(false);
    Label5 = label(QStringLiteral("SubKon"), dLabel5);
    Edit4 = edit(dEdit4);
    Label7 = label(QStringLiteral("%"), dLabel7);
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Place(Button1, dButton1);
    Button1->setAutoDefault(false);
    Label6 = label(QStringLiteral("Harga Satuan"), dLabel6);
    Edit5 = edit(dEdit5);
    Label8 = label(QStringLiteral("Harga Total"), dLabel8);
    Edit6 = edit(dEdit6);
    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Volume"), QStringLiteral("Satuan")});
    Place(StringGrid1, dGrid);
    StringGrid1->setColumnWidth(ColKode, 60);
    StringGrid1->setColumnWidth(ColVolume, 100);
    StringGrid1->setColumnWidth(ColSatuan, 60);
    StringGrid1->horizontalHeader()->setSectionResizeMode(ColUraian, QHeaderView::Stretch);
    AlternateRows(StringGrid1);

    // Enter in the percentage runs "Ok"; other keys pass the number filter.
    InstallNumberFilter(Edit4, false, [this] { RunGuarded([this] { Button1Click(); }); });
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    FormCreate();
}

TForm4::~TForm4() {
    // Clears the global only when it points to this window, so destroying another TForm4 leaves it
    // alone.
    if (Form4 == this) Form4 = nullptr;
}

void TForm4::FormCreate() {
    setWindowTitle(AppTitle);
    Edit4->setText(QStringLiteral("80"));
}

void TForm4::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The resource table takes the window's width and the height below the fields.
    StringGrid1->setGeometry(0, dGrid.top, width(), std::max(height() - dGrid.top, 0));
}

void TForm4::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored,
    // and skip FormShow, so the last results stay. A show() call from the program clears them.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm4::FormShow() {
    Edit5->clear();
    Edit6->clear();
    figures_.sayOnce(this);
}

std::optional<double> ReadAmountText(const QString& text) {
    if (const std::optional<double> v = ParseNumber(text)) return v;
    QString plain = text;
    plain.remove(ThousandsSeparator());
    return ParseNumber(plain);
}

void TForm4::Button1Click() {
    // A blank percentage counts as 0, so Ok then gives zero results instead of the not-a-number
    // message.
    if (Edit4->text().isEmpty()) Edit4->setText(QStringLiteral("0"));
    const auto fail = [this] {
        ShowNotNumberMsg(this);
        Edit4->setFocus();
    };
    const std::optional<double> percent = ParseNumber(Edit4->text());
    if (!percent) return fail();
    // Example: 80 gives 0.8, so a price of 55000 and a total of 165000 give 44000 and 132000.
    const double share = *percent / 100.0;
    // An amount shown "?????" (too wide for the field) is the one computed.
    const std::optional<double> harga = FieldFigure(Edit1->text(), harga_, ReadAmountText);
    if (!harga) return fail();
    // Edit5 is written before the total is read, so when the total fails, Edit5 holds the new
    // result and Edit6 the previous one.
    Edit5->setText(figures_(AmountDisplayFormat(), *harga * share));
    const std::optional<double> total = FieldFigure(Edit3->text(), total_, ReadAmountText);
    if (!total) return fail();
    Edit6->setText(figures_(AmountDisplayFormat(), *total * share));
    figures_.sayOnce(this);
}

void TForm4::Fill(BoronganGroup group, const TVorb& item, const QString& volumeText, const TBoronganItem& b,
                  int mainWidth) {
    setWindowTitle(BoronganCaption(group));
    // The width scales with the main window at 400 per 640: a main window 1280 wide gives 800. The
    // height is kept.
    resize(mainWidth * 400 / 640, height());
    Label4->setText(BoronganItemPrefix() + item.KodeAnalisis + QLatin1Char(' ') + item.Uraian);
    // A new item shown is a new opening: a figure too wide is said again.
    figures_.newOpening();
    // These exact computed values back Button1Click, whatever the fields display.
    harga_ = b.Harga;
    total_ = b.Total;
    Edit1->setText(figures_(AmountDisplayFormat(), b.Harga));
    Edit2->setText(volumeText);
    Edit3->setText(figures_(AmountDisplayFormat(), b.Total));
    // Reads like "/ m3 (25 %)": the share is given in percent of the item's unit price.
    Label10->setText(QStringLiteral("/ ") + item.Satuan + QStringLiteral(" (") +
                     figures_(AmountDisplayFormat(), b.Share) + QStringLiteral(" %)"));
    ClearRows(StringGrid1);
    StringGrid1->setRowCount(int(b.Lines.size()));
    for (int r = 0; r < int(b.Lines.size()); ++r) {
        const TBoronganLine& l = b.Lines[size_t(r)];
        StringGrid1->setItem(r, ColKode, Cell(l.Kode));
        StringGrid1->setItem(r, ColUraian, Cell(l.Uraian));
        // Quantities use the lump-sum quantity format, not the amount format.
        StringGrid1->setItem(r, ColVolume,
                             Cell(figures_(BoronganQuantityFormat(), l.Jumlah), Qt::AlignRight | Qt::AlignVCenter));
        StringGrid1->setItem(r, ColSatuan, Cell(l.Satuan));
    }
    if (isVisible()) figures_.sayOnce(this);  // else once it shows
}

void OpenBoronganItem(TForm1* form1, BoronganGroup group) {
    if (!form1 || !Form4) return;
    QTableWidget* grid = form1->StringGrid4;
    if (grid->rowCount() < 1) return;
    // The row last chosen; the first item row when none is.
    const int row = grid->currentRow() >= 0 ? grid->currentRow() : 0;
    // ResultFlag ends at 1 only for heading and remark rows; the failure and success paths leave
    // it at 0.
    ResultFlag = 0;
    // Column 13 marks the row kind: "1" is a sub-division heading and "3" a remark; any other
    // value goes on to the computation.
    const QString sub = CellText(grid, row, 13);
    if (sub == QLatin1String("1")) {
        Dialogs::message(BoronganSubDivisiMsgText(), form1);
        ResultFlag = 1;
        return;
    }
    if (sub == QLatin1String("3")) {
        Dialogs::message(BoronganKeteranganMsgText(), form1);
        ResultFlag = 1;
        return;
    }
    const std::optional<int> recNo = ParseInteger(CellText(grid, row, 14));
    // A RecNo that does not parse, or is not in RabItems, gives -1 and then the failure message.
    const int index = recNo ? FindRabItemByRecNo(*recNo) : -1;
    TBoronganItem b;
    if (index < 0 || !ComputeBoronganItem(group, RabItems[size_t(index)], &b)) {
        Dialogs::message(BoronganFailedMsgText(), form1);
        return;
    }
    // The volume is passed as the table's text from column 4, while the resource lines use the
    // stored Volume.
    Form4->Fill(group, RabItems[size_t(index)], CellText(grid, row, 4), b, form1->width());
    // show, raise and activateWindow bring the window forward even when it is already open, and
    // the main window is not blocked.
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}
