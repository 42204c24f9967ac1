/*
 * Form8, the agency list window, shows the hkKepada texts in a grid and saves or deletes the text
 * typed in Edit2. Picking a row copies its text into every registered field and closes the window.
 * The grid is reloaded from the settings file on each show that the program asks for, and after
 * each save or delete. Click and key handlers run inside Guarded or RunGuarded.
 */
#include "documents/tender/agency_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

#include "core/globals.h"
#include "core/numfmt.h"
#include "documents/tender/agency_list.h"
#include "platform/application.h"
#include "ui/grid_util.h"
#include "ui/stored_text_fields.h"

// This is the single window, created by ShowAgencyList on first use.
TForm8* Form8 = nullptr;

TForm8::TForm8() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    resize(600, 420);
    auto* label = new QLabel(QStringLiteral("Kepada"), this);
    Place(label, {8, 10, 60, 24});
    Edit2 = new QLineEdit(this);
    Place(Edit2, {8, 36, 568, 26});
    Button1 = new QPushButton(QStringLiteral("Simpan"), this);
    Place(Button1, {8, 70, 100, 30});
    Button2 = new QPushButton(QStringLiteral("Hapus"), this);
    Place(Button2, {116, 70, 100, 30});
    // Column 0 stays empty, column 1 holds the text and column 2 holds Nilai (hidden below).
    StringGrid1 = MakeGrid(this, {QString(), QStringLiteral("Tekan[Enter] atau Klik cepat 2x"), QStringLiteral("Title")});
    Place(StringGrid1, {0, 108, 600, 312});
    // Column 1 is set wider than the 600-pixel window, so a long text is not cut off at the
    // window's width.
    StringGrid1->setColumnWidth(1, 1200);
    StringGrid1->setColumnHidden(2, true);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The filter below turns Enter on the grid into a pick.
    StringGrid1->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this] { Button2Click(); }));
    connect(StringGrid1, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid1Click(); }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, Guarded([this] { Pick(); }));
    FormCreate();
}

void TForm8::FormCreate() {
    AlternateRows(StringGrid1);
    PaintWindow(this);
    setWindowTitle(AppTitle);
}

void TForm8::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows, those coming from the window system, do not reload the grid. Only shows
    // called by the program do.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm8::FormShow() { FillKepadaGrid(); }

void TForm8::FillKepadaGrid() {
    const std::vector<TKepadaEntry> list = ReadKepadaList();
    ClearRows(StringGrid1);
    // The row count follows the list exactly, so an empty list leaves a grid with no rows.
    StringGrid1->setRowCount(int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        SetCellText(StringGrid1, i, 0, QString());
        SetCellText(StringGrid1, i, 1, list[size_t(i)].Teks);
        SetCellText(StringGrid1, i, 2, FloatToText(list[size_t(i)].Nilai));
    }
}

void TForm8::Button1Click() {
    SaveKepada(StoredText(Edit2));
    FillKepadaGrid();
}

void TForm8::Button2Click() {
    DeleteKepada(StoredText(Edit2));
    FillKepadaGrid();
}

void TForm8::StringGrid1Click() {
    const int row = StringGrid1->currentRow();
    // currentRow is -1 when no row is current, and then Edit2 is left as it is.
    if (row >= 0) ShowStoredText(Edit2, CellText(StringGrid1, row, 1));
}

void TForm8::Pick() {
    const int row = StringGrid1->currentRow();
    if (row < 0) return;
    const QString text = CellText(StringGrid1, row, 1);
    // A QPointer becomes null once its field is destroyed, so deleted target fields are skipped.
    for (const QPointer<QLineEdit>& field : targets_)
        if (field) ShowStoredText(field, text);
    close();
}

void TForm8::RegisterPickTarget(QLineEdit* field) {
    // Duplicates are not checked here. TForm15 avoids registering twice by remembering which Form8
    // it registered with.
    if (field) targets_.emplace_back(field);
}

bool TForm8::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                RunGuarded([this] { Pick(); });
                // Returning true consumes Enter, so the grid never handles it itself.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

void ShowAgencyList() {
    // The window is created lazily, then shown, raised and activated on every call, even when
    // already open.
    if (!Form8) Form8 = new TForm8;
    Form8->show();
    Form8->raise();
    Form8->activateWindow();
}
