/*
 * Converts concrete grade between K and fc' in both directions and shows a table of common grades
 * on the scale last converted from. Each button reads its input field, writes the converted value
 * into the read-only field beside it and refills the table from MutuBetonTable. kTableShown_
 * records which table is up, so a row click copies its two cells into the matching input/result
 * pair. Each show the program triggers resets the table to the K list, and the window centres
 * itself on its first show only.
 */
#include "tools/concrete_grade_window.h"
#include "platform/application.h"

#include "core/messages.h"
#include "ui/numfield.h"
#include "tools/calc_logic.h"
#include "tools/tools_windows.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

TForm33* Form33 = nullptr;

namespace {
// Grid placement shared by the constructor and resizeEvent, so both give the table the same
// top-left corner and the same right and bottom margin.
constexpr int GridLeft = 16;
constexpr int GridTop = 150;
constexpr int Margin = 16;
}  // namespace

TForm33::TForm33(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Koversi"));
    resize(640, 480);

    QFont f = font();
    f.setPointSize(10);
    QFont head = f;
    head.setPointSize(14);
    head.setBold(true);

    Label1 = new QLabel(QStringLiteral("Konversi satuan mutu beton"), this);
    Label1->setFont(head);
    Label1->setGeometry(16, 8, 400, 30);

    Label2 = new QLabel(QStringLiteral("K (Kg/m2)"), this);
    Label2->setGeometry(16, 52, 160, 26);
    Edit1 = new QLineEdit(QStringLiteral("100"), this);
    Edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1->setGeometry(180, 52, 120, 26);
    Button1 = new QPushButton(QStringLiteral("=  Fc' (MPa atau N/mm2)"), this);
    Button1->setGeometry(308, 50, 190, 30);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    Edit2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit2->setGeometry(506, 52, 118, 26);

    Label3 = new QLabel(QStringLiteral("Fc' (MPa atau N/mm2)"), this);
    Label3->setGeometry(16, 96, 160, 26);
    Edit3 = new QLineEdit(this);
    Edit3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit3->setGeometry(180, 96, 120, 26);
    Button2 = new QPushButton(QStringLiteral("=  K (Kg/m2)"), this);
    Button2->setGeometry(308, 94, 190, 30);
    Edit4 = new QLineEdit(this);
    Edit4->setReadOnly(true);
    Edit4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit4->setGeometry(506, 96, 118, 26);

    // The 16 rows are only a start: FillMutuBetonTable at the end of the constructor resets the
    // row count to the real table length. At the initial 640×480 the grid is 608 wide (640 − 16 −
    // 16) and 314 high (480 − 150 − 16).
    StringGrid1 = new QTableWidget(16, 2, this);
    // Cells are read-only and one whole row is selected at a time, so a click picks a single grade
    // pair for StringGrid1Click.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->setColumnWidth(0, 220);
    StringGrid1->setColumnWidth(1, 220);
    StringGrid1->setGeometry(GridLeft, GridTop, 640 - GridLeft - Margin, 480 - GridTop - Margin);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    // The row and column carried by the signal are dropped; StringGrid1Click reads currentRow
    // instead.
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid1Click(); }));
    // Edit1KeyPress, Edit3KeyPress: number keys; Enter presses the field's button.
    InstallNumberFilter(Edit1, false, [this] { Button1->click(); });
    // Enter in the fc' field clicks Button2, so keyboard entry runs the same checks and conversion
    // as a mouse click.
    InstallNumberFilter(Edit3, false, [this] { Button2->click(); });
    // Tab goes from each input to its button, then to the other input and its button, and last to
    // the table.
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Edit3);
    setTabOrder(Edit3, Button2);
    setTabOrder(Button2, StringGrid1);
    // Starts on the K table, which agrees with the initial value of kTableShown_.
    FillMutuBetonTable(true);
}

// Each row is a pair: the first value goes in column 0 and the second in column 1, and setItem
// replaces any item left from the previous fill. kTableShown_ is set last so StringGrid1Click
// knows which fields a row belongs to.
void TForm33::FillMutuBetonTable(bool kTable) {
    const std::vector<MutuBetonRow> rows = MutuBetonTable(kTable);
    StringGrid1->setHorizontalHeaderLabels(MutuBetonTitles(kTable));
    StringGrid1->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        StringGrid1->setItem(r, 0, new QTableWidgetItem(rows[static_cast<size_t>(r)].first));
        StringGrid1->setItem(r, 1, new QTableWidgetItem(rows[static_cast<size_t>(r)].second));
    }
    kTableShown_ = kTable;
}

void TForm33::FormShow() { FillMutuBetonTable(true); }

// An empty field gets its own message and the focus returns to it. A non-empty value that
// ReadNumberField cannot read gives no value, and the click ends with Edit2 unchanged. On success
// the K table is shown.
void TForm33::Button1Click() {
    if (Edit1->text().isEmpty()) {
        ShowEmptyFieldMsg(this);
        Edit1->setFocus();
        return;
    }
    const auto k = ReadNumberField(this, Edit1);
    if (!k) return;
    Edit2->setText(FormatGeneral(KToFc(*k)));
    FillMutuBetonTable(true);
}

// Mirror of Button1Click for fc' to K. It switches the table to the fc' list, so later row clicks
// fill Edit3 and Edit4.
void TForm33::Button2Click() {
    if (Edit3->text().isEmpty()) {
        ShowEmptyFieldMsg(this);
        Edit3->setFocus();
        return;
    }
    const auto fc = ReadNumberField(this, Edit3);
    if (!fc) return;
    Edit4->setText(FormatGeneral(FcToK(*fc)));
    FillMutuBetonTable(false);
}

// A click with no current row does nothing, and a missing cell copies as an empty string. The
// cells overwrite the fields as text, with no conversion.
void TForm33::StringGrid1Click() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    const QTableWidgetItem* first = StringGrid1->item(row, 0);
    const QTableWidgetItem* second = StringGrid1->item(row, 1);
    const QString a = first ? first->text() : QString();
    const QString b = second ? second->text() : QString();
    if (kTableShown_) {
        Edit1->setText(a);
        Edit2->setText(b);
    } else {
        Edit3->setText(a);
        Edit4->setText(b);
    }
}

// Only non-spontaneous show events, the ones raised by a call inside the program rather than by
// the window system, run FormShow. The table therefore resets to K when the window is opened, but
// not when the system merely shows it again.
void TForm33::showEvent(QShowEvent* event) {
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

// The table keeps its top-left corner and stretches with the window, but never gets narrower than
// 100 or shorter than 60 pixels.
void TForm33::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The table is anchored to all four sides.
    StringGrid1->setGeometry(GridLeft, GridTop, qMax(100, width() - GridLeft - Margin),
                             qMax(60, height() - GridTop - Margin));
}
