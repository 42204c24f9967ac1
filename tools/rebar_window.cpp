/*
 * Lays out the rebar calculator, with typed fields and buttons on the left and a reference grid on
 * the right. Button9 turns diameter, length and price into a weight and a total. Button11 turns
 * diameter and total weight into a length. The grid is refilled from BesiTable, at the price in
 * Edit11, on every non-spontaneous show and on Button10. Clicking a row copies its diameter,
 * length and weight back into the fields. Focus-in on the four typed fields records
 * BesiActiveField, which Edit12Enter uses to move Enter on to the next field or to press the
 * matching button.
 */
#include "tools/rebar_window.h"
#include "platform/application.h"
#include "ui/grid_util.h"

#include "core/messages.h"
#include "ui/numfield.h"
#include "core/numfmt.h"
#include "tools/calc_logic.h"
#include "tools/tools_windows.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>

TForm22* Form22 = nullptr;

namespace {

// A right-aligned 150 by 26 field; read-only ones show results.
QLineEdit* numberField(QWidget* parent, int x, int y, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setGeometry(x, y, 150, 26);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(readOnly);
    return e;
}

// A 190-pixel caption placed to the left of its field.
QLabel* caption(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, 190, 26);
    return l;
}

}  // namespace

TForm22::TForm22(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Tabel  Berat Besi"));
    resize(962, 560);

    // lx is the caption column and fx the field column; buttons are placed relative to fx.
    const int lx = 12, fx = 200;
    caption(this, QStringLiteral("Diameter Besi Tulangan (mm)"), lx, 16);
    Edit8 = numberField(this, fx, 16, false);
    caption(this, QStringLiteral("Panjang (m)"), lx, 48);
    Edit9 = numberField(this, fx, 48, false);
    caption(this, QStringLiteral("Harga per kg"), lx, 80);
    Edit11 = numberField(this, fx, 80, false);
    Button9 = new QPushButton(QStringLiteral("Cari Berat, Harga Besi"), this);
    Button9->setGeometry(fx - 40, 114, 190, 30);
    caption(this, QStringLiteral("Berat Besi Tulangan (kg)"), lx, 154);
    Edit10 = numberField(this, fx, 154, true);
    caption(this, QStringLiteral("Total"), lx, 186);
    Edit12 = numberField(this, fx, 186, true);

    caption(this, QStringLiteral("Berat Besi Total (kg)"), lx, 240);
    Edit13 = numberField(this, fx, 240, false);
    Button11 = new QPushButton(QStringLiteral("Cari panjang Besi"), this);
    Button11->setGeometry(fx - 40, 274, 190, 30);
    Edit14 = numberField(this, fx, 314, true);
    auto* meter = new QLabel(QStringLiteral("m"), this);
    meter->setGeometry(fx + 156, 314, 20, 26);

    Button8 = new QPushButton(QStringLiteral("Bersih"), this);
    Button8->setGeometry(lx, 370, 160, 30);
    Button10 = new QPushButton(QStringLiteral("Segarkan Tabel"), this);
    Button10->setGeometry(fx - 10, 370, 160, 30);

    // The starting 42 rows are replaced by FillBesiTable, which sets the row count to what
    // BesiTable returns.
    StringGrid2 = new QTableWidget(42, 4, this);
    StringGrid2->setHorizontalHeaderLabels({QStringLiteral("Diameter (mm)"), QStringLiteral("Panjang(m)"),
                                            QStringLiteral("Berat(kg)"), QStringLiteral("Harga")});
    StringGrid2->setColumnWidth(0, 130);
    StringGrid2->setColumnWidth(1, 100);
    StringGrid2->setColumnWidth(2, 120);
    StringGrid2->setColumnWidth(3, 200);
    StringGrid2->verticalHeader()->setVisible(false);
    StringGrid2->verticalHeader()->setDefaultSectionSize(30);
    // Cells cannot be edited, and one whole row is selected at a time, so currentRow names the row
    // that was clicked.
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid2->horizontalHeader()->setSectionsClickable(true);
    StringGrid2->setGeometry(370, 12, 580, 536);

    connect(Button8, &QPushButton::clicked, this, Guarded([this] { Button8Click(); }));
    connect(Button9, &QPushButton::clicked, this, Guarded([this] { Button9Click(); }));
    connect(Button10, &QPushButton::clicked, this, Guarded([this] { Button10Click(); }));
    connect(Button11, &QPushButton::clicked, this, Guarded([this] { Button11Click(); }));
    // The clicked row and column arguments are ignored; StringGrid2Click reads currentRow instead.
    connect(StringGrid2, &QTableWidget::cellClicked, this, Guarded([this] { StringGrid2Click(); }));
    SortOnTitle(StringGrid2);

    // Edit12KeyPress: the key filter of every number field; Edit8Enter ...
    // Edit13Enter note the field entered last.
    for (QLineEdit* e : {Edit8, Edit9, Edit11, Edit12, Edit13})
        InstallNumberFilter(e, false, [this] { Edit12Enter(); });
    // Only these four fields report focus to eventFilter. Focus on Edit12 is not recorded, so
    // BesiActiveField keeps the value of the last of these four that was entered.
    for (QLineEdit* e : {Edit8, Edit9, Edit11, Edit13}) e->installEventFilter(this);

    // The tab order leaves out the read-only result fields.
    setTabOrder(Edit8, Edit9);
    setTabOrder(Edit9, Edit11);
    setTabOrder(Edit11, Button9);
    setTabOrder(Button9, Edit13);
    setTabOrder(Edit13, Button11);
}

bool TForm22::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        // Focus is only recorded here, and the event then goes on to the base filter, so the field
        // still receives it.
        if (event->type() == QEvent::FocusIn) {
            if (watched == Edit8) BesiActiveField = 8;
            else if (watched == Edit9) BesiActiveField = 9;
            else if (watched == Edit11) BesiActiveField = 11;
            else if (watched == Edit13) BesiActiveField = 13;
        }
        return QWidget::eventFilter(watched, event);
    });
}

void TForm22::Edit12Enter() {
    // Entering a value, Enter, a value, Enter runs as follows: Edit8 (8) moves to Edit9, whose
    // focus sets 9; Enter there moves to Edit11 (11); Enter there presses Button9. Enter after
    // Edit13 presses Button11.
    switch (BesiActiveField) {
    case 8: Edit9->setFocus(); break;
    case 9: Edit11->setFocus(); break;
    case 11: Button9->click(); break;
    case 13: Button11->click(); break;
    default: break;
    }
}

void TForm22::Button9Click() {
    // Diameter and length are required; on a bad value, the message is shown and focus goes back
    // to that field.
    const auto d = ParseNumber(Edit8->text());
    if (!d) {
        ShowNotNumberMsg(this);
        Edit8->setFocus();
        return;
    }
    const auto len = ParseNumber(Edit9->text());
    if (!len) {
        ShowNotNumberMsg(this);
        Edit9->setFocus();
        return;
    }
    // The price is optional: an empty or unreadable price counts as 0, with no message, and the
    // weight is still shown.
    const double price = ParseNumber(Edit11->text()).value_or(0.0);
    Edit10->setText(BesiBeratText(BesiBerat(*d, *len)));
    Edit12->setText(BesiHargaText(BesiHarga(*d, *len, price)));
}

void TForm22::Button11Click() {
    const auto d = ParseNumber(Edit8->text());
    if (!d) {
        ShowNotNumberMsg(this);
        Edit8->setFocus();
        return;
    }
    const auto w = ParseNumber(Edit13->text());
    if (!w) {
        ShowNotNumberMsg(this);
        Edit13->setFocus();
        return;
    }
    const auto len = BesiPanjang(*d, *w);
    if (!len) {
        // a diameter of 0 has no length to give: refused as bad input
        ShowNotNumberMsg(this);
        Edit8->setFocus();
        return;
    }
    Edit14->setText(BesiPanjangText(*len));
}

void TForm22::Button8Click() {
    // Empties every field, including the results; the grid keeps its rows.
    for (QLineEdit* e : {Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14}) e->clear();
}

void TForm22::Button10Click() { FillBesiTable(); }

void TForm22::FillBesiTable() {
    // Uses the same price rule as Button9, so an unreadable price gives a table priced at 0.
    const double price = ParseNumber(Edit11->text()).value_or(0.0);
    const std::vector<BesiRow> rows = BesiTable(price);
    // The table takes ownership of each new item set below.
    StringGrid2->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const BesiRow& row = rows[static_cast<size_t>(r)];
        const QString cells[4] = {row.diameter, row.panjang, row.berat, row.harga};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Diameter and length are centred; weight and price are right-aligned like the number
            // fields.
            item->setTextAlignment(c < 2 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
            StringGrid2->setItem(r, c, item);
        }
    }
    // The new rows come in BesiTable's order, so no sort indicator is shown for them.
    StringGrid2->horizontalHeader()->setSortIndicatorShown(false);
    ForgetSortOrder(StringGrid2);
}

void TForm22::StringGrid2Click() {
    // A value below 0 means no row is current, and nothing is copied.
    const int row = StringGrid2->currentRow();
    if (row < 0) return;
    // A missing cell reads as empty text.
    auto cell = [&](int c) {
        const QTableWidgetItem* it = StringGrid2->item(row, c);
        return it ? it->text() : QString();
    };
    // Only the diameter, length and weight are copied; the price field and the Total field keep
    // their old values.
    Edit8->setText(cell(0));
    Edit9->setText(cell(1));
    Edit10->setText(cell(2));
}

void TForm22::FormShow() { FillBesiTable(); }

void TForm22::showEvent(QShowEvent* event) {
    // The window is centred on its first show only; later shows keep the position the user left it
    // in.
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
    // Each programmatic show refreshes the grid, so it reflects the price typed in Edit11.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm22::closeEvent(QCloseEvent* event) {
    // FormClose: the main window is usable again.
    if (ToolsMainWindow) ToolsMainWindow->setEnabled(true);
    QWidget::closeEvent(event);
}
