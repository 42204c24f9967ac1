/*
 * Builds and runs the units window: a table of SatuanList on the left, and one entry field with
 * save and delete buttons on the right. A show from code refills the table, and a click on a row
 * copies its unit into the field. Save and delete go through AddSatuan and DeleteSatuan, then
 * refill the table and ask the main window to refill its unit combo boxes. ShowUnitsWindow creates
 * the single instance on first use and points it at the main window it is given.
 */
#include "prices/units_window.h"
#include "platform/application.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTableWidget>

#include "estimate/main_window.h"
#include "core/globals.h"
#include "ui/grid_util.h"
#include "ui/stored_text_fields.h"
#include "platform/dialogs.h"
#include "prices/units.h"

TForm29* Form29 = nullptr;

TForm29::TForm29(TForm1* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), main_(mainWindow) {
    resize(600, 400);
    setMaximumWidth(600);
    PaintWindow(this);

    QFont big = font();
    big.setPixelSize(27);

    StringGrid1 = new QTableWidget(0, 4, this);
    StringGrid1->setGeometry(8, 8, 260, 384);
    QFont gridFont = StringGrid1->font();
    gridFont.setPixelSize(19);
    StringGrid1->setFont(gridFont);
    StringGrid1->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("No"), QStringLiteral("Satuan"), QStringLiteral("Title")});
    // Column 0 is an empty placeholder. Column 3 carries each unit's record number; both stay
    // hidden.
    StringGrid1->setColumnWidth(0, 0);
    StringGrid1->setColumnHidden(0, true);
    StringGrid1->setColumnWidth(1, 60);
    StringGrid1->setColumnWidth(2, 150);
    StringGrid1->setColumnHidden(3, true);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(30);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->horizontalHeader()->setSectionsClickable(true);
    StringGrid1->horizontalHeader()->setSortIndicatorShown(true);
    // A section of -1 shows no sort arrow until a title is clicked.
    StringGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

    Label1 = new QLabel(QStringLiteral("Satuan"), this);
    Label1->setFont(big);
    Label1->setGeometry(300, 40, 200, 36);
    Text3 = new QLineEdit(this);
    Text3->setFont(big);
    Text3->setGeometry(300, 80, 150, 40);
    // The field takes at most six characters. Saving and deleting still pass the text through
    // StoredSatuan, which cuts it to the record's capacity.
    Text3->setMaxLength(6);
    Button1 = new QPushButton(QStringLiteral("Simpan"), this);
    Button1->setFont(big);
    Button1->setGeometry(300, 150, 130, 48);
    Button2 = new QPushButton(QStringLiteral("Hapus"), this);
    Button2->setFont(big);
    Button2->setGeometry(440, 150, 130, 48);

    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this]() { StringGrid1Click(); }));
    // A click on a column title sorts the table by that column (the order
    // shown only; the next fill lists the units by their text again).
    SortOnTitle(StringGrid1);
    connect(Button1, &QPushButton::clicked, this, Guarded([this]() { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this]() { Button2Click(); }));

    // It runs after the table exists, because it sets up that table's row colours.
    FormCreate();
}

void TForm29::FormCreate() {
    AlternateRows(StringGrid1);
}

void TForm29::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The table keeps to the top, left and bottom edges.
    StringGrid1->resize(StringGrid1->width(), std::max(0, height() - 16));
}

void TForm29::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shows that the system raises on its own, such as a restore, skip the centring and the
    // refill.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    RunGuarded([this] { FormShow(); });
}

void TForm29::FormShow() { FillSatuanGrid(); }

void TForm29::FillSatuanGrid() {
    StringGrid1->setRowCount(0);
    // Any sort made through a title click is dropped, so the refilled rows follow SatuanList and
    // "No" runs 1, 2, 3 in that order.
    ForgetSortOrder(StringGrid1);
    StringGrid1->setRowCount(int(SatuanList.size()));
    for (size_t i = 0; i < SatuanList.size(); ++i) {
        const int row = int(i);
        StringGrid1->setItem(row, 0, new QTableWidgetItem(QString()));
        StringGrid1->setItem(row, 1, new QTableWidgetItem(QString::number(row + 1)));
        StringGrid1->setItem(row, 2, new QTableWidgetItem(SatuanList[i].Satuan));
        StringGrid1->setItem(row, 3, new QTableWidgetItem(QString::number(SatuanList[i].RecNo)));
    }
}

void TForm29::StringGrid1Click() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    // The unit is read from the row's own cell rather than by index into SatuanList, so a row
    // still gives the right unit after the table has been sorted.
    const QTableWidgetItem* item = StringGrid1->item(row, 2);
    ShowStoredText(Text3, item ? item->text() : QString());
}

void TForm29::refreshUnitLists() {
    if (main_) main_->FillSatuanCombos();
}

void TForm29::Button1Click() {
    // AddSatuan fails only when the unit already exists, so this message covers every failure.
    if (!AddSatuan(StoredText(Text3))) {
        Dialogs::message(SatuanExistsMsgText(), this);
        return;
    }
    Dialogs::message(SatuanAddedMsgText(), this);
    FillSatuanGrid();
    // Without a main window this step does nothing.
    refreshUnitLists();
}

void TForm29::Button2Click() {
    if (!DeleteSatuan(StoredText(Text3))) {
        Dialogs::message(NothingDeletedMsgText(), this);
        return;
    }
    FillSatuanGrid();
    refreshUnitLists();
}

void ShowUnitsWindow(TForm1* mainWindow) {
    // A first call with a null main window falls back to Form1. Later calls with null keep the
    // main window set earlier.
    if (!Form29) Form29 = new TForm29(mainWindow ? mainWindow : Form1);
    if (mainWindow) Form29->setMainWindow(mainWindow);
    Form29->show();
    Form29->raise();
    Form29->activateWindow();
}
