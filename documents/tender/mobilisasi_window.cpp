/*
 * Lists the equipment needed for mobilisation, one row per code from RekapList, with its quantity
 * and an editable unit cost. The red label shows the total. Showing the window derives the list
 * and fills the grid. An edit in "Harga Satuan" is passed through the queue to
 * StringGrid1ValidateEntry. That method checks the entry, stores it with StoreMobilisasiCost,
 * re-derives RekapList and updates the total. A stored record that no longer matches its row
 * triggers a full rebuild. The opener is disabled by ShowMobilisasiWindow and enabled again on
 * close.
 */
#include "documents/tender/mobilisasi_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "core/bill_entry.h"
#include "core/globals.h"
#include "core/loaders.h"
#include "core/messages.h"
#include "core/number_limits.h"
#include "core/numfmt.h"
#include "documents/tender/mobilisasi.h"
#include "documents/tender/mobilisasi_xls.h"
#include "documents/paper/xls_setup.h"
#include "estimate/main_window.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "ui/grid_util.h"
#include "ui/scaling.h"

// Created on first use by CreateForm31 and kept afterwards.
TForm31* Form31 = nullptr;

namespace {

// Design of the window (640 x 480).
constexpr Design dButton1{8, 6, 90, 30}, dButton2{104, 6, 120, 30}, dLabel1{392, 6, 240, 30};
constexpr int kGridTop = 44;
constexpr int kLabelFont = 12;
// The grid's base font and fixed row height at the design size. FormResize scales both.
constexpr int kGridBaseFont = 12, kGridFixedRowHeight = 30;
// Column widths in the design, for a table 640 pixels wide.
constexpr int kColumnDesign[][2] = {{TForm31::ColKode, 80}, {TForm31::ColUraian, 280}, {TForm31::ColSatuan, 60},
                                    {TForm31::ColVolume, 80}, {TForm31::ColHarga, 100}};

// The plain number behind a cell of the "Harga Satuan" column.
constexpr int PlainRole = Qt::UserRole + 1;


// Opens an editor only in the "Harga Satuan" column, starting with the
// plain number; a finished edit is checked and stored once the editor has
// closed, so that its messages do not disturb the editor's focus handling.
class PriceDelegate : public QStyledItemDelegate {
public:
    explicit PriceDelegate(TForm31* window) : QStyledItemDelegate(window), window_(window) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Returning no editor keeps every other column read-only, whatever the item flags say.
        if (index.column() != TForm31::ColHarga) return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(index.data(PlainRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        const auto* edit = qobject_cast<const QLineEdit*>(editor);
        if (!edit) return;
        const QString newText = edit->text();
        // An edit left as it started does nothing, so reopening and closing an editor stores
        // nothing.
        if (newText == index.data(PlainRole).toString()) return;
        // The formatted text is captured now, so a rejected entry can restore exactly what the
        // cell showed.
        const QString oldText = index.data(Qt::DisplayRole).toString();
        // The persistent index and the QPointer let the queued call do nothing if the row has gone
        // or the window was destroyed before it runs. The model itself is never written here: the
        // cell changes only when StringGrid1ValidateEntry accepts the value.
        const QPersistentModelIndex cell(index);
        const QPointer<TForm31> window(window_);
        QMetaObject::invokeMethod(
            window_,
            Guarded([window, cell, oldText, newText] {
                if (window && cell.isValid()) window->StringGrid1ValidateEntry(cell.row(), oldText, newText);
            }),
            Qt::QueuedConnection);
    }

private:
    TForm31* window_;
};

}  // namespace

TForm31::TForm31(QWidget* mainWindow) : QWidget(nullptr, Qt::Window), MainWindow(mainWindow) {
    resize(ScaleBaseWidth, ScaleBaseHeight);
    Button1 = new QPushButton(QStringLiteral("Bantuan"), this);
    Place(Button1, dButton1);
    Button2 = new QPushButton(QStringLiteral("Simpan ke xls"), this);
    Place(Button2, dButton2);
    Label1 = new QLabel(QStringLiteral("0"), this);
    Place(Label1, dLabel1);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The red background needs autofill; without it the palette's Window colour is not painted.
    Label1->setAutoFillBackground(true);
    QPalette red = Label1->palette();
    red.setColor(QPalette::Window, Qt::red);
    Label1->setPalette(red);
    QFont lf = Label1->font();
    lf.setPointSize(kLabelFont);
    Label1->setFont(lf);

    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("Kode"), QStringLiteral("Uraian"), QStringLiteral("Satuan"),
                                  QStringLiteral("Volume"), QStringLiteral("Harga Satuan"), QStringLiteral("ur")},
                           kGridBaseFont);
    StringGrid1->setGeometry(0, kGridTop, ScaleBaseWidth, ScaleBaseHeight - kGridTop);
    // The hidden column keeps each row's database record number, used when storing its cost.
    StringGrid1->setColumnHidden(ColRecNo, true);
    for (const auto& c : kColumnDesign) StringGrid1->setColumnWidth(c[0], c[1]);
    StringGrid1->setItemDelegate(new PriceDelegate(this));
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    SortOnTitle(StringGrid1);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    FormCreate();
}

void TForm31::FormCreate() {
    setWindowTitle(AppTitle);
    AlternateRows(StringGrid1);
    PaintWindow(this);
}

void TForm31::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring. Only a show()
    // call reloads the list, so a restored window keeps its rows.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm31::FormShow() {
    // figures_ is reset for this opening before the grid is filled. FillMobilisasiGrid notes the
    // total and calls sayOnce on it.
    figures_.newOpening();
    DeriveAlatNeeds();
    FillMobilisasiGrid();
}

void TForm31::FormClose() {
    if (QWidget* main = OpenerOrMainWindow(MainWindow)) main->setEnabled(true);
}

void TForm31::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

void TForm31::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm31::FormResize() {
    const ScaleFactors f = UpdateScaleFactors(this);
    ScaleGrids(f, kGridBaseFont, {{StringGrid1, kGridFixedRowHeight}});
    auto control = [](QWidget* w, const Design& d, int font) {
        return ScaledControl{w, SpAll, d.left, d.top, d.width, d.height, font};
    };
    const int font = QApplication::font().pointSize();
    ScaleControls(f, {ScaledControl{StringGrid1, SpTop, 0, kGridTop, ScaleBaseWidth, 0, 0},
                      control(Label1, dLabel1, kLabelFont), control(Button1, dButton1, font),
                      control(Button2, dButton2, font)});
    // The table fills the window below its top.
    StringGrid1->setGeometry(0, StringGrid1->y(), width(), std::max(0, height() - StringGrid1->y()));
    std::vector<ColumnWidth> columns;
    // Each width is given with the 640-pixel base, so columns keep their share of the design as
    // the window scales.
    for (const auto& c : kColumnDesign) columns.push_back({c[0], double(c[1]), double(ScaleBaseWidth)});
    SetColumnWidths(StringGrid1, columns);
}

QString TForm31::TotalText(double total) { return ShownFigure(AmountDisplayFormat(), total); }

QString TForm31::NegativeCostMsgText() {
    return QStringLiteral("Isian harus berupa angka 0 atau lebih (tanpa pemisah ribuan)");
}

QString TForm31::ChangedRecordMsgText() {
    return QStringLiteral("Data alat di database sudah berubah (dihapus atau diganti). "
                          "Daftar mobilisasi disusun ulang, ulangi pengisian harganya.");
}

void TForm31::FillMobilisasiGrid() {
    ClearRows(StringGrid1);
    // Sorting is turned off while filling, because a sorted QTableWidget can move a row as its
    // items are set.
    StringGrid1->setSortingEnabled(false);
    StringGrid1->setRowCount(int(RekapList.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < int(RekapList.size()); ++r) {
        const TATM& e = RekapList[size_t(r)];
        StringGrid1->setItem(r, 0, Cell(QString()));
        StringGrid1->setItem(r, ColKode, Cell(e.Kode));
        StringGrid1->setItem(r, ColUraian, Cell(e.Uraian));
        StringGrid1->setItem(r, ColSatuan, Cell(QStringLiteral("Unit")));
        // A figure no column shows is "?????"; its editor starts with
        // "?????" too, and left so the cost stays as stored.
        StringGrid1->setItem(r, ColVolume, Cell(figures_(QStringLiteral("#,##0"), e.Koefisien), right));
        QTableWidgetItem* harga = Cell(figures_(AmountDisplayFormat(), e.Harga), right);
        // Only this column is marked editable. PriceDelegate still refuses editors elsewhere.
        harga->setFlags(harga->flags() | Qt::ItemIsEditable);
        harga->setData(PlainRole, figures_.plain(e.Harga));
        StringGrid1->setItem(r, ColHarga, harga);
        StringGrid1->setItem(r, ColRecNo, Cell(QString::number(e.RecNo)));
    }
    const double total = SumMobilisasiTotal(RekapList);
    Label1->setText(TotalText(total));
    figures_.note(total);
    figures_.sayOnce(this);
}

// The checks run in order: a number, then not below zero, then within the price limit. Each
// rejection restores the old text and stores nothing.
void TForm31::StringGrid1ValidateEntry(int row, const QString& oldText, const QString& newText) {
    QTableWidgetItem* cell = StringGrid1->item(row, ColHarga);
    if (!cell) return;
    const std::optional<double> value = ParseNumber(newText);
    if (!value) {
        ShowNotNumberMsg(this);
        cell->setText(oldText);
        return;
    }
    // A negative cost would lower the mobilisation total without a word.
    if (*value < 0) {
        Dialogs::message(NegativeCostMsgText(), this);
        cell->setText(oldText);
        return;
    }
    if (!IsWithinPrice(*value)) {
        Dialogs::message(PriceTooLargeText(), this);
        cell->setText(oldText);
        return;
    }
    bool ok = false;
    const int32_t recNo = CellText(StringGrid1, row, ColRecNo).toInt(&ok);
    // A row whose record number will not parse is treated like a record that has changed. The
    // database is reloaded and the list rebuilt, since the rows may no longer match the records.
    if (!ok || !StoreMobilisasiCost(recNo, CellText(StringGrid1, row, ColKode), *value)) {
        Dialogs::message(ChangedRecordMsgText(), this);
        ReloadDatabase();
        DeriveAlatNeeds();
        FillMobilisasiGrid();
        return;
    }
    // The cell keeps the text as typed, and the plain role is updated so the next edit starts from
    // it.
    cell->setText(newText);
    cell->setData(PlainRole, newText);
    // StoreMobilisasiCost has already reloaded the database, so re-deriving picks up the new cost.
    // Example: cost 150000 on a quantity of 3 adds 450000 to the total. Other rows are left as
    // shown.
    DeriveAlatNeeds();
    Label1->setText(TotalText(SumMobilisasiTotal(RekapList)));
}

void TForm31::Button1Click() {
    HelpTopic = 31;
    // ShowHelp is checked because it may be unset; HelpTopic is set either way.
    if (ShowHelp) ShowHelp(31);
}

void TForm31::Button2Click() {
    if (StringGrid1->rowCount() == 0) {
        ShowEmptyGridMsg(this);
        return;
    }
    // The scope spans both writing the sheet and saving it.
    XlsBookScope scope;
    WriteMobilisasiWorkbook(RekapList);
    SaveXlsBook(MobilisasiXlsName(), this);
}

void CreateForm31() {
    if (!Form31) Form31 = new TForm31(Form1);
}

void ShowMobilisasiWindow(QWidget* mainWindow) {
    CreateForm31();
    // Without a window given, the opener kept from before stays, and nothing is disabled.
    // FormClose enables whichever opener OpenerOrMainWindow finds.
    if (mainWindow) {
        Form31->MainWindow = mainWindow;
        mainWindow->setEnabled(false);
    }
    Form31->show();
    Form31->raise();
    Form31->activateWindow();
}
