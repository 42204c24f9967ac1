/*
 * Reads the document history from the settings file and lists it in a window kept on top of the
 * main window. LoadRiwayat collects the hkRiwayat records into RiwayatList, takes the print line
 * width from an hkTebalGaris record and sorts the list newest first. FormShow fills the table with
 * at most RiwayatMax paths and disables the main window, and FormClose enables it again. Enter or
 * a double click opens the chosen path through OpenDocument. The two buttons run DocumentBuka and
 * DocumentBaru with this window as dialog parent.
 */
#include "estimate/history_window.h"
#include "platform/application.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/datafiles.h"
#include "estimate/document_ops.h"
#include "estimate/main_window.h"
#include "estimate/project_window.h"
#include "core/globals.h"
#include "ui/grid_util.h"
#include "core/loaders.h"
#include "platform/dialogs.h"

TFsejarah* Fsejarah = nullptr;

// ---- History entries --------------------------------------------------------------

void SortRiwayat(std::vector<THis>& list, int last) {
    // `last` is the highest index to sort, so a list of 0 or 1 entries is left alone.
    if (last < 1) return;
    // Clipped to the list, so last = 5 with three entries sorts those three.
    const size_t end = std::min(list.size(), size_t(last) + 1);
    // A date that is not a number sorts as the oldest.
    auto key = [](const THis& h) {
        return std::isnan(h.Nilai) ? -std::numeric_limits<double>::infinity() : h.Nilai;
    };
    // Descending by date; stable, so entries with equal dates keep their order in the file.
    // Mapping NaN to minus infinity keeps the comparison a strict weak ordering.
    std::stable_sort(list.begin(), list.begin() + std::ptrdiff_t(end),
                     [&key](const THis& a, const THis& b) { return key(a) > key(b); });
}

void LoadRiwayat() {
    ResultFlag = 0;
    RiwayatList.clear();
    OpenSettingsFile();
    const std::vector<THis> records = ReadSettingsFile();
    for (const THis& r : records) {
        if (r.Kind == hkRiwayat) {
            THis e;
            e.Nilai = r.Nilai;
            e.Teks = r.Teks;
            RiwayatList.push_back(e);
        } else if (r.Kind == hkTebalGaris) {
            const double t = std::trunc(r.Nilai);
            // Truncated toward zero, so 3.7 becomes 3. Values that are not finite or do not fit in
            // 32 bits give 0. With several such records the last one wins.
            PrintLineWidth = std::isfinite(t) && t >= -2147483648.0 && t <= 2147483647.0 ? int32_t(t) : 0;
            ResultFlag = 1;
        }
    }
    // No line-width record means a width of 0.
    if (ResultFlag == 0) PrintLineWidth = 0;
    SortRiwayat(RiwayatList, int(RiwayatList.size()) - 1);
}

// ---- The window ---------------------------------------------------------------------

TFsejarah::TFsejarah(TForm1* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(mainWindow) {
    resize(600, 462);

    QFont big = font();
    big.setPixelSize(27);
    Button1 = new QPushButton(QStringLiteral("Buka file"), this);
    Button1->setFont(big);
    Button1->setGeometry(56, 8, 136, 36);
    Button2 = new QPushButton(QStringLiteral("Baru"), this);
    Button2->setFont(big);
    Button2->setGeometry(352, 8, 136, 36);

    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setGeometry(0, 48, 600, 415);
    QFont cell = StringGrid1->font();
    cell.setPixelSize(16);
    StringGrid1->setFont(cell);
    StringGrid1->horizontalHeader()->setFont(cell);
    StringGrid1->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Tekan[Enter] atau Klik cepat 2x untuk membuka file")});
    // The hint reads from its start, also when the window is narrower than
    // its 1,200-pixel column.
    StringGrid1->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Column 0 is hidden and empty; the path lives in column 1, which CurrentPath reads.
    StringGrid1->setColumnWidth(0, 0);
    StringGrid1->setColumnHidden(0, true);
    StringGrid1->setColumnWidth(1, 1200);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(30);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    StringGrid1->setShowGrid(true);
    // The table itself gets key presses, but mouse double clicks arrive at its viewport, hence
    // both filters.
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, Guarded([this]() { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guarded([this]() { Button2Click(); }));

    FormCreate();
}

void TFsejarah::FormCreate() {
    AlternateRows(StringGrid1);
    PaintWindow(this);
    setWindowTitle(AppTitle);
}

void TFsejarah::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The table keeps to all four sides of the window.
    StringGrid1->setGeometry(0, 48, width(), std::max(0, height() - 48));
}

void TFsejarah::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show from the window system, such as a restore, does not reload the list or move the
    // window.
    if (event->spontaneous()) return;
    CentreOnScreen(this);
    RunGuarded([this] { FormShow(); });
}

void TFsejarah::FormShow() {
    LoadRiwayat();
    StringGrid1->setRowCount(0);
    // Capped at RiwayatMax even if the settings file holds more entries.
    const int n = std::min<int>(int(RiwayatList.size()), RiwayatMax);
    for (int i = 0; i < n; ++i) {
        StringGrid1->insertRow(i);
        StringGrid1->setItem(i, 0, new QTableWidgetItem(QString()));
        StringGrid1->setItem(i, 1, new QTableWidgetItem(RiwayatList[size_t(i)].Teks));
    }
    // The list has the focus, so that Enter opens the chosen file as its
    // title says (on a button Enter would press the button).
    if (n > 0) {
        StringGrid1->setCurrentCell(0, 1);
        StringGrid1->setFocus(Qt::OtherFocusReason);
    }
    // Disabled while the list is up; FormClose enables it again.
    if (main_) main_->setEnabled(false);
}

void TFsejarah::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    RunGuarded([this] { FormClose(); });
}

void TFsejarah::FormClose() {
    // An opened document may have brought up the project data window, which
    // keeps the main window disabled until it is closed itself.
    if (main_ && !(Form7 && Form7->isVisible())) main_->setEnabled(true);
}

void TFsejarah::Button1Click() {
    // This window is passed as dialog parent so the questions appear above this stay-on-top
    // window. The window closes whatever the outcome, unless the command throws.
    DocumentBuka(main_, this);
    close();
}

void TFsejarah::Button2Click() {
    DocumentBaru(main_, this);
    close();
}

QString TFsejarah::CurrentPath() const {
    const int row = StringGrid1->currentRow();
    // Empty when no row is current. OpenDocument then treats the empty path as a missing file.
    if (row < 0 || row >= StringGrid1->rowCount()) return QString();
    const QTableWidgetItem* item = StringGrid1->item(row, 1);
    return item ? item->text() : QString();
}

void TFsejarah::SBuka() {
    try {
        // A refused path shows its message and the window still closes. A thrown error shows the
        // general message here and leaves the window open.
        DocFileName = CurrentPath();
        OpenDocument(main_, this);
        close();
    } catch (...) {
        Dialogs::message(QStringLiteral("File tidak dapat dibuka"), this);
    }
}

void TFsejarah::StringGrid1DblClick() { SBuka(); }

void TFsejarah::StringGrid1KeyPress(QChar key) {
    // Character 13 is the carriage return that the event filter passes for Return and Enter.
    if (key == QChar(13)) SBuka();
}

bool TFsejarah::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                StringGrid1KeyPress(QChar(13));
                // Consuming the key keeps the table from also moving the current row.
                return true;
            }
        } else if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            StringGrid1DblClick();
            return true;
        }
        // Other events go the usual way. RunGuardedResult keeps exceptions from reaching Qt.
        return QWidget::eventFilter(watched, event);
    });
}

void ShowHistoryWindow(TForm1* mainWindow) {
    // Created once; later calls only hand it the given main window.
    if (!Fsejarah) Fsejarah = new TFsejarah(mainWindow);
    if (mainWindow) Fsejarah->setMainWindow(mainWindow);
    Fsejarah->show();
    Fsejarah->raise();
    Fsejarah->activateWindow();
}
