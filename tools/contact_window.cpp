/*
 * Shows a fixed-size window with a large heading letter, a read-only text about the program and an
 * underlined line at the bottom that turns blue while the pointer is over it. The three texts come
 * from static functions and are written into the widgets on every show. The window filters
 * Label2's events to do the colouring.
 */
#include "tools/contact_window.h"
#include "ui/grid_util.h"
#include "platform/application.h"

#include "tools/tools_windows.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>

TForm11* Form11 = nullptr;

TForm11::TForm11(QWidget* parent) : QWidget(parent) {
    // CustomizeWindowHint turns off the default title-bar buttons, so only the title, system menu
    // and close button listed here appear. Together with setFixedSize, the window cannot be
    // resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Kontak"));
    setFixedSize(620, 350);
    PaintWindow(this, QColor(215, 228, 242));  // gradient inactive caption

    Label1 = new QLabel(this);
    QFont hf(QStringLiteral("Times New Roman"));
    hf.setPointSize(72);
    hf.setBold(true);
    Label1->setFont(hf);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(16, 16, 130, 150);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    QFont mf = font();
    mf.setPointSize(10);
    Memo1->setFont(mf);
    Memo1->setGeometry(160, 16, 444, 272);

    Label2 = new QLabel(this);
    QFont uf = font();
    uf.setPointSize(11);
    uf.setUnderline(true);
    Label2->setFont(uf);
    Label2->setGeometry(160, 304, 444, 26);
    // Lets eventFilter see the label's Enter and Leave events, which drive the hover colour.
    Label2->installEventFilter(this);
    FormCreate();
}

// Together with the underline and the hover colour, the pointing-hand cursor makes the label look
// like a link.
void TForm11::FormCreate() { Label2->setCursor(Qt::PointingHandCursor); }

QString TForm11::HeadingText() { return QStringLiteral("B"); }

QString TForm11::MemoText() {
    return QStringLiteral(
        "Bangrava\n"
        "\n"
        "Program penyusun Rencana Anggaran Biaya (RAB) pekerjaan bangunan gedung dan "
        "pekerjaan sipil.\n"
        "\n"
        "Dengan program ini dapat disusun daftar harga tenaga kerja, material dan alat, "
        "analisa harga satuan pekerjaan (AHSP), RAB dengan rekapitulasi dan PPN, dokumen "
        "penawaran dan lelang, metode pelaksanaan, spesifikasi teknis, time schedule dengan "
        "kurva S, jalur kritis (CPM), serta laporan kemajuan pekerjaan harian dan mingguan.\n"
        "\n"
        "Dilengkapi kalkulator, terbilang, tabel besi tulangan, perhitungan panjang, luas dan "
        "keliling, serta konversi mutu beton.");
}

QString TForm11::BottomText() {
    return QStringLiteral("Petunjuk pemakaian ada pada menu Bantuan");
}

// The texts are written again on every show, not just once. Centring happens on the first show
// only, so a window the user has moved stays where it is afterwards.
void TForm11::showEvent(QShowEvent* event) {
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    Label1->setText(HeadingText());
    Memo1->setPlainText(MemoText());
    Label2->setText(BottomText());
    QWidget::showEvent(event);
}

// Only WindowText changes. Label2MouseLeave sets it to black, not back to whatever palette the
// label had before.
void TForm11::Label2MouseEnter() {
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label2->setPalette(p);
}

void TForm11::Label2MouseLeave() {
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    Label2->setPalette(p);
}

bool TForm11::eventFilter(QObject* watched, QEvent* event) {
    // The window's own work runs guarded: no exception crosses Qt's frames.
    return RunGuardedResult([&]() -> bool {
        if (watched == Label2) {
            if (event->type() == QEvent::Enter) Label2MouseEnter();
            else if (event->type() == QEvent::Leave) Label2MouseLeave();
        }
        // The event is passed on to the base filter after the colour change, so the label still
        // receives Enter and Leave unless the base filter consumes them.
        return QWidget::eventFilter(watched, event);
    });
}
