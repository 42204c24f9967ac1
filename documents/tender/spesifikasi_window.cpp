/*
 * Shows one row per material of RekapList with its stored type and quality texts, lets the user
 * edit those two columns, and prints the table or saves it as a workbook. ShowSpesifikasiWindow
 * disables the opener and shows the single Form30. Each show driven by the program rebuilds
 * SpecList, creates the file when needed and reloads the grid from it. Each changed cell is stored
 * through StoreSpecTexts, queued until the delegate has returned. Printing and the workbook read
 * the grid cells, not SpecList. Closing enables the opener again.
 */
#include "documents/tender/spesifikasi_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "core/globals.h"
#include "core/messages.h"
#include "documents/paper/collectors.h"
#include "documents/paper/print_frame.h"
#include "documents/tender/spesifikasi_file.h"
#include "documents/tender/spesifikasi_xls.h"
#include "documents/paper/xls_setup.h"
#include "estimate/main_window.h"
#include "platform/application.h"
#include "ui/grid_util.h"
#include "ui/scaling.h"

// Created once by CreateForm30; nothing here deletes it.
TForm30* Form30 = nullptr;

namespace {

// Design of the window (640 x 480).
constexpr Design dLabel1{8, 6, 370, 30}, dButton1{392, 6, 110, 30}, dButton2{510, 6, 122, 30};
// The grid starts below the label and the buttons, which sit at the top of the window.
constexpr int kGridTop = 44;
constexpr int kGridBaseFont = 12, kGridFixedRowHeight = 30;
// Column widths in the design, for a table 640 pixels wide.
constexpr int kColumnDesign[][2] = {
    {TForm30::ColKode, 100}, {TForm30::ColUraian, 250}, {TForm30::ColJenis, 150}, {TForm30::ColKualitas, 120}};

bool IsTextColumn(int col) { return col == TForm30::ColJenis || col == TForm30::ColKualitas; }

// Opens an editor only in the two text columns; the row is stored once the
// editor has closed and the cell holds the new text.
class TextDelegate : public QStyledItemDelegate {
public:
    // Parenting the delegate to the window means it is deleted together with the window.
    explicit TextDelegate(TForm30* window) : QStyledItemDelegate(window), window_(window) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Returning no editor blocks editing in every other column, whatever edit trigger fired.
        if (!IsTextColumn(index.column())) return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The text before and after the edit is compared, so an edit that changes nothing writes
        // nothing to the file.
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() == before) return;
        // A persistent index and a QPointer are used because the store runs later, when the row
        // may have moved or the window may be gone.
        const QPersistentModelIndex cell(index);
        const QPointer<TForm30> window(window_);
        // The queued call runs after setModelData has returned, once the cell holds the new text.
        QMetaObject::invokeMethod(
            window_,
            Guarded([window, cell] {
                if (window && cell.isValid()) window->StringGrid1ValidateEntry(cell.row());
            }),
            Qt::QueuedConnection);
    }

private:
    TForm30* window_;
};

}  // namespace

// No parent together with Qt::Window makes this a top-level window of its own.
TForm30::TForm30(QWidget* mainWindow) : QWidget(nullptr, Qt::Window), MainWindow(mainWindow) {
    resize(ScaleBaseWidth, ScaleBaseHeight);
    Label1 = new QLabel(QStringLiteral("Klik 2x pada kolom Jenis/Type atau Kualitas untuk mengisi"), this);
    Place(Label1, dLabel1);
    Label1->setWordWrap(true);
    Button1 = new QPushButton(QStringLiteral("Cetak"), this);
    Place(Button1, dButton1);
    Button2 = new QPushButton(QStringLiteral("Simpan ke xls"), this);
    Place(Button2, dButton2);

    // Column 0 has an empty title, and the last title names the hidden RecNo column.
    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("Kode"), QStringLiteral("Uraian"),
                                  QStringLiteral("Jenis/Type"), QStringLiteral("Kualitas"), QStringLiteral("ur")},
                           kGridBaseFont);
    StringGrid1->setGeometry(0, kGridTop, ScaleBaseWidth, ScaleBaseHeight - kGridTop);
    StringGrid1->setColumnHidden(ColRecNo, true);
    for (const auto& c : kColumnDesign) StringGrid1->setColumnWidth(c[0], c[1]);
    StringGrid1->setItemDelegate(new TextDelegate(this));
    // Typing in any cell can start an edit, but the delegate allows one only in the two text
    // columns.
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                 QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    SortOnTitle(StringGrid1);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    FormCreate();
}

void TForm30::FormCreate() {
    setWindowTitle(QStringLiteral("Spesifikasi Teknis"));
    AlternateRows(StringGrid1);
    PaintWindow(this);
}

void TForm30::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows, such as a restore from minimised, skip the reload; only a show the
    // program asks for rebuilds the grid.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm30::FormShow() {
    // The list is rebuilt on each show, so it follows RekapList as it stands now, with every RecNo
    // reset to -2 before the merge.
    SpecList = BuildSpecList(RekapList);
    // The file is created before it is read, so a missing file reads as an empty one.
    OpenSpecFile();
    LoadSpecRecords();
}

void TForm30::FormClose() {
    if (QWidget* main = OpenerOrMainWindow(MainWindow)) main->setEnabled(true);
}

void TForm30::closeEvent(QCloseEvent* event) {
    RunGuarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

void TForm30::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm30::FormResize() {
    const ScaleFactors f = UpdateScaleFactors(this);
    ScaleGrids(f, kGridBaseFont, {{StringGrid1, kGridFixedRowHeight}});
    auto control = [](QWidget* w, const Design& d, int font) {
        return ScaledControl{w, SpAll, d.left, d.top, d.width, d.height, font};
    };
    const int font = QApplication::font().pointSize();
    ScaleControls(f, {ScaledControl{StringGrid1, SpTop, 0, kGridTop, ScaleBaseWidth, 0, 0},
                      control(Button1, dButton1, font), control(Button2, dButton2, font)});
    // The table fills the window below its top.
    StringGrid1->setGeometry(0, StringGrid1->y(), width(), std::max(0, height() - StringGrid1->y()));
    std::vector<ColumnWidth> columns;
    // Each width is given as a share of the 640-pixel design width.
    for (const auto& c : kColumnDesign) columns.push_back({c[0], double(c[1]), double(ScaleBaseWidth)});
    SetColumnWidths(StringGrid1, columns);
}

void TForm30::LoadSpecRecords() {
    // ReadSpecFile can throw TFileError; when called from FormShow, that happens inside
    // RunGuarded.
    MergeSpecRecords(SpecList, ReadSpecFile());
    ClearRows(StringGrid1);
    StringGrid1->setRowCount(int(SpecList.size()));
    for (int r = 0; r < int(SpecList.size()); ++r) {
        const TSP& e = SpecList[size_t(r)];
        StringGrid1->setItem(r, 0, Cell(QString()));
        StringGrid1->setItem(r, ColKode, Cell(e.Kode));
        StringGrid1->setItem(r, ColUraian, Cell(e.Uraian));
        for (int c : {int(ColJenis), int(ColKualitas)}) {
            QTableWidgetItem* item = Cell(c == ColJenis ? e.Jenis : e.Kualitas);
            // Only these two columns are made editable.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            StringGrid1->setItem(r, c, item);
        }
        // The RecNo is kept as text, -2 when the material has no stored record.
        StringGrid1->setItem(r, ColRecNo, Cell(QString::number(e.RecNo)));
    }
}

void TForm30::StringGrid1ValidateEntry(int row) {
    // The code and both texts are read from the grid row, so both texts are written even when only
    // one of them changed; the record is found by its code, and the grid's RecNo cell is left as
    // it was.
    StoreSpecTexts(CellText(StringGrid1, row, ColKode), CellText(StringGrid1, row, ColJenis),
                   CellText(StringGrid1, row, ColKualitas));
}

std::vector<TSpesifikasiRow> TForm30::GridRows() const {
    std::vector<TSpesifikasiRow> rows;
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        rows.push_back({CellText(StringGrid1, r, ColUraian), CellText(StringGrid1, r, ColJenis),
                        CellText(StringGrid1, r, ColKualitas)});
    return rows;
}

void TForm30::Button1Click() {
    // The empty check comes before the printer dialog, so an empty table never opens it.
    if (StringGrid1->rowCount() == 0) {
        ShowEmptyGridMsg(this);
        return;
    }
    // ViewMode is set to 10 before ChoosePrinter, as the print header asks.
    ViewMode = 10;
    if (!ChoosePrinter(this, QStringLiteral("Spesifikasi Teknis"))) return;
    PrintSpesifikasi(GridRows());
}

void TForm30::Button2Click() {
    if (StringGrid1->rowCount() == 0) {
        ShowEmptyGridMsg(this);
        return;
    }
    // The scope spans writing and saving, so both work on the same workbook.
    XlsBookScope scope;
    WriteSpesifikasiWorkbook(GridRows());
    SaveXlsBook(SpesifikasiXlsName(), this);
}

void CreateForm30() {
    // The opener defaults to Form1 when the window is created here.
    if (!Form30) Form30 = new TForm30(Form1);
}

void ShowSpesifikasiWindow(QWidget* mainWindow) {
    // Runs before the window is shown, because FormShow builds its list from RekapList.
    CollectMaterialQuantities();
    CreateForm30();
    // A null opener leaves MainWindow as it was and disables nothing.
    if (mainWindow) {
        Form30->MainWindow = mainWindow;
        mainWindow->setEnabled(false);
    }
    // show() on a window that is already visible sends no show event, so the grid reloads only
    // when the window was hidden.
    Form30->show();
    Form30->raise();
    Form30->activateWindow();
}
